// The receive path fed arbitrary chunks of bytes, with timer ticks, user edits and box clicks
// in between. The cycle must never crash, hang or leave its row range.

#include "params/changes.h"
#include "support/scripted_cycle.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    ScriptedCycle rig;
    rig.cycle.Start();

    while (input.remaining_bytes() > 0) {
        // Each step, chosen by the input, does one of four things: feeds 0 to 16 bytes to the
        // port, fires the timer, types 8 bytes of Latin-1 text into a row, or clicks boxes in one
        // of the two bitmaps.
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                rig.port.Feed(QByteArray::fromStdString(
                    input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 16))));
                break;
            case 1:
                // Advancing to the due time, never backwards, makes the fire happen when the
                // cycle's own clock says it is due.
                rig.clock.AdvanceTo(std::max(rig.clock.Now(), rig.timer.Due()));
                rig.timer.Fire();
                break;
            case 2: {
                // Drawn from the same 1 to kLastRow range that the check below requires of
                // CurrentIndex.
                const int row = input.ConsumeIntegralInRange<int>(1, kLastRow);
                const QString text =
                    QString::fromLatin1(QByteArray::fromStdString(input.ConsumeBytesAsString(8)));
                rig.controller.MarkChange(row, text, ChangeSource::Typed);
                break;
            }
            default: {
                const Bitmap bitmap = input.ConsumeBool() ? Bitmap::Options : Bitmap::Inverts;
                const CheckBoxBits boxes(input.ConsumeIntegral<quint8>());
                rig.controller.ClickBoxes(bitmap, boxes);
                break;
            }
        }
        // Checked after every step, so the abort happens at the very action that left the range.
        if (rig.state.CurrentIndex < 1 || rig.state.CurrentIndex > kLastRow) {
            std::abort();
        }
    }
    return 0;
}
