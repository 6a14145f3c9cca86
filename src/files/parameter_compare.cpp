#include "files/parameter_compare.h"

#include "model/controller_model.h"
#include "params/changes.h"
#include "params/conversions.h"
#include "params/number_text.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>

namespace {

// Beyond this many lines with an unknown key, a file is hardly a parameter file; one line
// tells how many more there are, so a stray log file gives no endless list.
constexpr int kMaxUnknownListed = 50;

// What keeps a line that holds a value from being ticked, in the order it is asked. A value the
// controller holds already needs no editing: such a line is equal, editable or not.
std::optional<std::pair<CompareStatus, QString>> Hindrance(const FileLine& line,
                                                           const ParamTable& params,
                                                           const ShownParameters& shown,
                                                           bool editable, bool equal) {
    if (line.verdict != LineVerdict::Taken) {
        return std::pair{CompareStatus::NotTaken, VerdictText(line, params)};
    }
    if (shown.changedMeanwhile[static_cast<std::size_t>(line.row)]) {
        return std::pair{CompareStatus::ChangedMeanwhile,
                         QCoreApplication::translate("Compare", "changed meanwhile")};
    }
    if (!editable && !equal) {
        return std::pair{CompareStatus::NotEditable,
                         QCoreApplication::translate("Compare", "not editable")};
    }
    return std::nullopt;
}

void Settle(CompareLine& line, const std::optional<std::pair<CompareStatus, QString>>& hindrance,
            bool equal) {
    if (hindrance) {
        line.status = hindrance->first;
        line.reason = hindrance->second;
    } else {
        line.status = equal ? CompareStatus::Equal : CompareStatus::Differ;
        // The lines of one row's boxes are made one after the other from the same start.
        line.reason.clear();
    }
}

CompareLine UnknownKeyLine(const FileLine& source, const ParamTable& params) {
    CompareLine line;
    line.number = source.number;
    line.caption = Printable(source.key);
    line.sourceText = Printable(source.value);
    line.reason = VerdictText(source, params);
    return line;
}

CompareLine FieldLine(const FileLine& source, const ParamTable& params,
                      const ShownParameters& shown, const QLocale& locale) {
    const ShownField& field = shown.fields[static_cast<std::size_t>(source.row)];
    CompareLine line;
    line.number = source.number;
    line.row = source.row;
    line.caption = field.caption;
    line.unit = field.unit.trimmed();
    // A change that waits is shown beside the word the controller holds, never in its place.
    line.controllerText =
        field.held.isEmpty() || field.held == field.text
            ? field.text
            : QCoreApplication::translate("Compare", "%1 (%2 pending)").arg(field.held, field.text);
    const std::optional<float> number = ParseNumber(source.value, locale);
    line.sourceText = number && source.verdict != LineVerdict::NoNumber
                          ? DisplayText(*number, locale)
                          : Printable(source.value);
    line.value = source.value;
    // Equal means the same device word, not the same text: the controller holds words, so a
    // text that differs from the field only in a digit below the word's resolution (100.01 %
    // against 100 % at 10.24 words per %) changes nothing, and writing it would only send the
    // word the controller holds. A difference in the last shown digit that gives another word
    // is a change like any other and is ticked.
    const ParamDef& row = params[source.row];
    const std::optional<quint16> sourceWord = CheckedDeviceWord(row, source.value, locale);
    const std::optional<quint16> shownWord = DeviceWordForText(row, field.text, locale);
    const bool equal = sourceWord && shownWord && *sourceWord == *shownWord;
    Settle(line, Hindrance(source, params, shown, field.editable, equal), equal);
    return line;
}

void AppendBitmapLines(const FileLine& source, Bitmap bitmap, const ParamTable& params,
                       const ShownParameters& shown, std::vector<CompareLine>& lines) {
    const auto slot = static_cast<std::size_t>(bitmap);
    const CheckBoxBits controller = SplitBitmapWord(shown.words[slot]).boxes;
    // The file's digits may add up to more than eight bits; as for a load, only the boxes count.
    const CheckBoxBits wanted = BoxesOfText(source.value);
    CompareLine line;
    line.number = source.number;
    line.row = source.row;
    const CheckBoxBits differing = controller ^ wanted;
    if (differing.none() || source.verdict != LineVerdict::Taken) {
        line.caption = shown.fields[static_cast<std::size_t>(source.row)].caption;
        line.controllerText = BoxDigits(controller);
        line.sourceText =
            source.verdict == LineVerdict::Taken ? BoxDigits(wanted) : Printable(source.value);
        Settle(line, Hindrance(source, params, shown, true, true), true);
        lines.push_back(line);
        return;
    }
    for (std::size_t n = 0; n < differing.size(); ++n) {
        if (!differing[n]) {
            continue;
        }
        const ShownBox& box = shown.boxes[slot][n];
        line.box = static_cast<int>(n);
        line.caption = BoxChangeText(box.caption, line.box, controller[n], wanted[n]);
        line.controllerText = OnOffText(controller[n]);
        line.sourceText = OnOffText(wanted[n]);
        line.boxOn = wanted[n];
        Settle(line, Hindrance(source, params, shown, box.editable, false), false);
        lines.push_back(line);
    }
}

}  // namespace

Comparison CompareWithShown(const std::vector<FileLine>& source, const ParamTable& params,
                            const ShownParameters& shown, const QLocale& locale) {
    Comparison result;
    int unknown = 0;
    // A row given again is listed on each of its lines: the later ones as not taken.
    for (const FileLine& line : source) {
        if (line.row < 0) {
            if (++unknown <= kMaxUnknownListed) {
                result.lines.push_back(UnknownKeyLine(line, params));
            }
        } else if (const std::optional<Bitmap> bitmap = BitmapOfRow(line.row)) {
            AppendBitmapLines(line, *bitmap, params, shown, result.lines);
        } else {
            result.lines.push_back(FieldLine(line, params, shown, locale));
        }
    }
    for (const CompareLine& line : result.lines) {
        switch (line.status) {
            case CompareStatus::Differ:
                ++result.differ;
                break;
            case CompareStatus::Equal:
                ++result.equal;
                break;
            case CompareStatus::NotTaken:
            case CompareStatus::NotEditable:
            case CompareStatus::ChangedMeanwhile:
                ++result.notTaken;
                break;
        }
    }
    if (unknown > kMaxUnknownListed) {
        CompareLine more;
        more.caption = QStringLiteral("\u2026");
        more.reason = QCoreApplication::translate("Compare", "%1 more lines with an unknown key")
                          .arg(unknown - kMaxUnknownListed);
        result.lines.push_back(more);
        result.notTaken += unknown - kMaxUnknownListed;
    }
    return result;
}

QString CountsText(const Comparison& comparison) {
    return QCoreApplication::translate("Compare", "%1 differ, %2 equal, %3 not taken")
        .arg(comparison.differ)
        .arg(comparison.equal)
        .arg(comparison.notTaken);
}

QString OnOffText(bool on) {
    return on ? QCoreApplication::translate("Compare", "on")
              : QCoreApplication::translate("Compare", "off");
}

QString BoxName(const QString& caption, int box) {
    const QString name = caption.trimmed();
    return name.isEmpty() || name == QLatin1String("-")
               ? QCoreApplication::translate("Compare", "box %1").arg(box + 1)
               : name;
}

QString BoxChangeText(const QString& caption, int box, bool from, bool to) {
    return BoxName(caption, box) + QStringLiteral(": ") + OnOffText(from) +
           QStringLiteral(" \u2192 ") + OnOffText(to);
}

void HandOverComparedValues(ControllerModel& model, const std::vector<CompareLine>& ticked) {
    const ControllerModel::Step step(model);
    // Boxes first: the feature set they bring styles the fields anew, and the fields' red
    // then stays.
    bool boxesSet = false;
    for (const Bitmap bitmap : {Bitmap::Options, Bitmap::Inverts}) {
        CheckBoxBits boxes = model.Boxes(bitmap);
        bool set = false;
        for (const CompareLine& line : ticked) {
            if (line.Tickable() && line.row == RowOf(bitmap)) {
                boxes.set(static_cast<std::size_t>(line.box), line.boxOn);
                set = true;
            }
        }
        if (set) {
            // As a click does: the boxes as they are now wait to be written; a loaded value not
            // yet taken up no longer waits.
            model.SetBoxes(bitmap, boxes);
            model.MarkChange(RowOf(bitmap), QString::number(boxes.to_ulong()),
                             ChangeSource::Compare);
            boxesSet = true;
        }
    }
    if (boxesSet) {
        model.ApplyFeatureSet();
    }
    for (const CompareLine& line : ticked) {
        if (!line.Tickable() || BitmapOfRow(line.row)) {
            continue;
        }
        // A value the controller holds already is no change.
        model.MarkChange(line.row, line.value, ChangeSource::Compare);
    }
}
