#include "cli/write_plan.h"

#include "cli/controller_session.h"
#include "cli/value_listing.h"
#include "params/changes.h"
#include "params/conversions.h"
#include "params/number_text.h"
#include "protocol/bitmaps.h"

#include <map>

namespace {

// The word a change leaves in the controller: for a check-box row the file's boxes with the
// controller's bits 8..15.
quint16 WordAfter(const ControllerSession& session, int row, const QString& value) {
    if (const std::optional<Bitmap> bitmap = BitmapOfRow(row)) {
        return static_cast<quint16>(StateOf(session.State(), *bitmap).highBits |
                                    SplitBitmapWord(value.toFloat()).boxes.to_ulong());
    }
    // Taken lines passed the same check, so a word is there.
    return CheckedDeviceWord(session.Params()[row], value).value_or(0);
}

QString ShownText(const ParamDef& row, quint16 word) {
    float wert = word;
    return DisplayText(Klarschrift(row, wert));
}

}  // namespace

std::vector<FileLine> FailingLines(const std::vector<FileLine>& lines) {
    std::vector<FileLine> failing;
    for (const FileLine& line : lines) {
        if (line.verdict != LineVerdict::Taken) {
            failing.push_back(line);
        }
    }
    return failing;
}

QString FailingLineText(const FileLine& line, const ParamTable& params) {
    return QStringLiteral("line %1: %2: %3 (%4)")
        .arg(line.number)
        .arg(line.key, line.value, VerdictText(line, params));
}

std::vector<PlannedChange> ChangesToWrite(const std::vector<FileLine>& lines,
                                          const ControllerSession& session) {
    std::map<int, QString> last;
    for (const LoadedValue& value : TakenValues(lines)) {
        last[value.row] = value.value;
    }
    std::vector<PlannedChange> changes;
    for (const auto& [row, value] : last) {
        PlannedChange change;
        change.row = row;
        change.value = value;
        change.word = WordAfter(session, row, value);
        change.before = ValueText(session, row);
        change.after = BitmapOfRow(row) ? QString::number(change.word)
                                        : ShownText(session.Params()[row], change.word);
        if (!HoldsChange(session, change)) {
            changes.push_back(change);
        }
    }
    return changes;
}

bool HoldsChange(const ControllerSession& session, const PlannedChange& change) {
    if (const std::optional<Bitmap> bitmap = BitmapOfRow(change.row)) {
        return session.View().CheckBoxes(*bitmap) == SplitBitmapWord(change.word).boxes;
    }
    return DeviceWordForText(session.Params()[change.row], session.View().FieldText(change.row)) ==
           change.word;
}
