/*
 * RunSoak runs the cycle against the simulated controller with every BadLine fault on, while
 * random edits of numbers and check boxes are made on virtual time. Each edit records the word or
 * boxes the controller should end up with, keeping only the last per row. The faults are then
 * stopped, the cycle settles, and the simulator's words are compared with those expectations and
 * with what each field shows. The logger lambda and the loop body share `result`, `lastSent` and
 * the clock. The default locale is C for the whole run and is restored before returning.
 */
#include "support/soak.h"

#include "params/changes.h"
#include "params/conversions.h"
#include "params/number_text.h"
#include "support/sim_fixture.h"
#include "support/write_invariant.h"

#include <QLocale>

#include <map>
#include <random>

namespace {

// Rows a technician edits as numbers, and the faults of a bad line.
const int kEditableRows[] = {1,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                             13, 17, 18, 19, 20, 21, 23, 24, 25, 27};

// The same seed drives these faults and the scripted edits in RunSoak.
FaultSettings BadLine(quint32 seed) {
    FaultSettings faults;
    faults.corruptRate = 0.05;
    faults.dropRate = 0.05;
    faults.splitRate = 0.2;
    faults.refuseRate = 0.10;
    faults.delayRate = 0.005;
    faults.delayMs = 1500;
    faults.silenceRate = 0.001;
    faults.silenceMs = 2000;
    faults.rebootRate = 0.0005;
    faults.seed = seed;
    return faults;
}

}  // namespace

SoakResult RunSoak(qint64 exchanges, quint32 seed) {
    // The previous default must be captured before setDefault, so it can be restored at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    SimBench bench;
    SoakResult result;
    qint64 lastSent = 0;
    // Each piece the model receives counts as one exchange, and the gap since the last one is
    // measured. `lastSent` starts at 0, so the first gap runs from virtual time zero.
    bench.model.SetLogger([&](Qx57Model::Direction direction, const QByteArray&) {
        if (direction == Qx57Model::Direction::In) {
            result.longestSilenceMs =
                std::max(result.longestSilenceMs, bench.clock.Now() - lastSent);
            lastSent = bench.clock.Now();
            ++result.exchanges;
        }
    });
    // The invariant watches the link before any fault is set, so every write of the run is
    // checked.
    WriteInvariant invariant(bench.model);
    invariant.Watch(bench.link);
    bench.model.SetFaults(BadLine(seed));
    std::mt19937 random(seed);
    std::map<int, quint16> expectedWords;
    std::map<int, CheckBoxBits> expectedBoxes;
    // The first edit comes no earlier than 500 ms of virtual time. Later ones come 50 to 300 ms
    // apart: at 620 ms a draw of 100 gives 720 ms.
    qint64 nextEdit = 500;

    bench.cycle.Start();
    // The run ends once enough exchanges are counted, or when Step returns false.
    while (result.exchanges < exchanges && bench.loop.Step()) {
        if (bench.clock.Now() < nextEdit) {
            continue;
        }
        // The next slot is set before any skip, so a skipped turn waits for the next slot.
        nextEdit = bench.clock.Now() + std::uniform_int_distribution<int>(50, 300)(random);
        if (bench.state.NoDevice) {
            continue;
        }
        // One draw in six (0 of 0..5) clicks a check box instead of typing.
        if (std::uniform_int_distribution<int>(0, 5)(random) == 0) {
            const Bitmap bitmap = std::uniform_int_distribution<int>(0, 1)(random) == 0
                                      ? Bitmap::Options
                                      : Bitmap::Inverts;
            if (!bench.params[RowOf(bitmap)].ReadDone) {
                continue;
            }
            const int box = std::uniform_int_distribution<int>(0, 7)(random);
            // A box the controller's mode locks cannot be clicked.
            if (!bench.controller.BoxEditable(bitmap, box)) {
                continue;
            }
            CheckBoxBits boxes = bench.controller.Boxes(bitmap);
            boxes.flip(static_cast<std::size_t>(box));
            bench.controller.ClickBoxes(bitmap, boxes);
            // A later click on the same bitmap overwrites the expectation.
            expectedBoxes[RowOf(bitmap)] = boxes;
            continue;
        }
        const int row = kEditableRows[std::uniform_int_distribution<std::size_t>(
            0, std::size(kEditableRows) - 1)(random)];
        if (!bench.params[row].ReadDone) {
            continue;
        }
        const ParamDef& def = bench.params[row];
        const float value =
            std::uniform_real_distribution<float>(def.MinValue, def.MaxValue)(random);
        // The value is rounded to one decimal, e.g. 12.34 becomes 123.4, then 123, then 12.3.
        const QString text = DisplayText(std::round(value * 10.0F) / 10.0F);
        bench.controller.MarkChange(row, text, ChangeSource::Typed);
        invariant.Changed(row, WriteInvariant::Origin::Typed);
        // The dereference relies on every rounded in-range text having a device word.
        expectedWords[row] = *DeviceWordForText(def, text);
    }

    // Silence is ended too, so settling has a clean line for up to 60 000 ms.
    bench.model.SetFaults({});
    bench.model.SilenceUntil(0);
    result.settled = bench.RunUntilAllRead(60'000);
    if (qEnvironmentVariableIsSet("SOAK_DEBUG")) {
        qDebug() << "exchanges" << result.exchanges << "time" << bench.clock.Now() << "settled"
                 << result.settled << "resets" << bench.view.resets;
    }
    result.writes = invariant.WritesChecked();
    result.uncheckedWrites = invariant.Broken();
    if (qEnvironmentVariableIsSet("SOAK_DEBUG")) {
        for (const QString& report : invariant.Reports()) {
            qDebug() << report;
        }
    }
    // Each distinct row counts once, however often it was changed.
    result.confirmedValues = static_cast<int>(expectedWords.size() + expectedBoxes.size());
    for (const auto& [row, word] : expectedWords) {
        result.lostValues +=
            bench.model.Word(static_cast<quint16>(bench.params[row].Address)) == word ? 0 : 1;
        if (qEnvironmentVariableIsSet("SOAK_DEBUG") &&
            bench.model.Word(static_cast<quint16>(bench.params[row].Address)) != word) {
            qDebug() << "lost row" << row << "expected" << word << "got"
                     << bench.model.Word(static_cast<quint16>(bench.params[row].Address))
                     << bench.controller.Text(row);
        }
    }
    for (const auto& [row, boxes] : expectedBoxes) {
        const quint16 word = bench.model.Word(static_cast<quint16>(bench.params[row].Address));
        // Only the low eight bits of the word hold the boxes.
        result.lostValues += CheckBoxBits(word & 0xFFU) == boxes ? 0 : 1;
        if (qEnvironmentVariableIsSet("SOAK_DEBUG") && CheckBoxBits(word & 0xFFU) != boxes) {
            qDebug() << "lost bitmap" << row << QString::fromStdString(boxes.to_string()) << word;
        }
    }
    for (int i = 1; i < kParamCount; ++i) {
        // The live values, the reserve and the bitmap rows are not compared as numbers.
        if (i == kRowSetDistance || i == kRowSetVoltage || i == kRowReserve || BitmapOfRow(i)) {
            continue;
        }
        float word = bench.model.Word(static_cast<quint16>(bench.params[i].Address));
        const QString shown = DisplayText(Klarschrift(bench.params[i], word));
        // A field counts if its text differs from the word's display text, or if it is not black.
        if (bench.controller.Text(i) != shown || bench.controller.Colour(i) != FieldColour::Black) {
            ++result.fieldsNotShowingDevice;
        }
    }
    QLocale::setDefault(previous);
    return result;
}
