#include "cli/write_plan.h"

#include "cli/controller_session.h"
#include "cli/value_listing.h"
#include "params/bitmaps.h"
#include "params/changes.h"
#include "params/conversions.h"

#include <map>

namespace {

// What the controller holds as the comparison takes it. velto-cli has no feature set: like a
// loaded file, a write may change every row a file may name.
ShownParameters Shown(const ControllerSession& session) {
    ShownParameters shown;
    for (int row = 0; row < kParamCount; ++row) {
        const ParamDef& def = session.Params()[row];
        shown.fields[static_cast<std::size_t>(row)] = {def.Name, def.Unit,
                                                       session.Model().Text(row), QString(), true};
    }
    for (const Bitmap bitmap : {Bitmap::Options, Bitmap::Inverts}) {
        const auto slot = static_cast<std::size_t>(bitmap);
        for (ShownBox& box : shown.boxes[slot]) {
            box.editable = true;
        }
        shown.words[slot] = WordOf(session, RowOf(bitmap));
    }
    return shown;
}

}  // namespace

WritePlan PlanWrite(const std::vector<FileLine>& lines, const ControllerSession& session) {
    WritePlan plan;
    plan.comparison = CompareWithShown(lines, session.Params(), Shown(session));
    std::map<int, quint16> words;
    for (const CompareLine& line : plan.comparison.lines) {
        if (!line.Tickable()) {
            continue;
        }
        if (line.box >= 0) {
            // Each differing box is a line of its own; the row's word gathers them.
            auto [word, added] = words.try_emplace(line.row, WordOf(session, line.row));
            const quint16 bit = 1U << line.box;
            word->second = line.boxOn ? word->second | bit : word->second & ~bit;
        } else {
            words[line.row] = CheckedDeviceWord(session.Params()[line.row], line.value).value_or(0);
        }
    }
    for (const auto& [row, word] : words) {
        const ParamDef& def = session.Params()[row];
        plan.changes.push_back(
            {row, word, ValueText(session, row),
             BitmapOfRow(row) ? QString::number(word) : WordDisplayText(def, word)});
    }
    return plan;
}

bool HoldsChange(const ControllerSession& session, const PlannedChange& change) {
    return WordOf(session, change.row) == change.word;
}
