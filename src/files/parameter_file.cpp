/*
 * Writes parameter files and reads them back as checked lines. ParameterFileBytes builds one
 * "Name:" line per saved row, padded to a fixed column, holding the field text or the box digits,
 * with CR LF line ends, and encodes it in the code page. ReadParameterLines decodes the device in
 * chunks, splits lines at CR, LF or CR LF, and passes each line that has a colon through
 * HandleLine to CheckLine, which finds the row, turns box digits into a word and gives a verdict.
 * Repeated keys are marked only after every line is read. The rest turns checked lines into taken
 * values, reports or model changes.
 */
#include "files/parameter_file.h"

#include "model/controller_model.h"
#include "params/changes.h"
#include "params/conversions.h"
#include "params/number_text.h"
#include "params/parameter_groups.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

const char* const kCodePage = "windows-1252";
// name.size() blanks short of this column follow the colon, so the value starts at character 33; a
// name of 31 characters or more gets no blanks at all.
constexpr int kValueColumn = 31;  // blanks fill up to here after "Name:"
// A line may run across two chunks, so ReadParameterLines keeps the unfinished line between reads.
constexpr qsizetype kReadChunk = 64 * 1024;
// No parameter line comes near this; longer lines are skipped without being kept in memory.
constexpr qsizetype kMaxLine = 4096;
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Each box gives three characters; CheckLine removes the blanks, which leaves one digit per box,
// as IsBoxDigits expects.
QString BoxesText(CheckBoxBits boxes) {
    QString text;
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        text += boxes[n] ? QLatin1String(" 1 ") : QLatin1String(" 0 ");
    }
    return text;
}

// A saved bitmap row, blanks removed: one digit 0 or 1 per box, box 0 first.
bool IsBoxDigits(const QString& value) {
    return value.size() == kBoxesPerRow && std::all_of(value.begin(), value.end(), [](QChar c) {
               return c == QLatin1Char('0') || c == QLatin1Char('1');
           });
}

// Box n of a saved bitmap row is its character n+1.
QString BitmapWordText(const QString& digits) {
    // Precondition: IsBoxDigits accepted the text. Digit j becomes bit j, so "10100000" gives 1 +
    // 4 = "5".
    int word = 0;
    for (int j = 0; j < kBoxesPerRow; ++j) {
        word += digits[j].digitValue() << j;
    }
    return QString::number(word);
}

// A number too large for any field ("1e308") is out of range rather than no number.
bool OutOfEveryRange(const QString& value, const QLocale& locale) {
    bool ok = false;
    locale.toDouble(value, &ok);
    return ok;
}

// The checks run in this order: unknown key, rows no file writes, bitmap rows, then number and
// range. Bitmap rows are taken without a range check because CheckLine has already required their
// eight digits.
LineVerdict Check(int row, const QString& value, const ParamTable& params, const QLocale& locale) {
    if (row < 0) {
        return LineVerdict::UnknownKey;
    }
    // The live values are the controller's own, and row 12 shares the set distance's address.
    if (row == kRowVersion || row == kRowSetDistance || row == kRowReserve ||
        row == kRowSetVoltage) {
        return LineVerdict::NotWritable;
    }
    if (BitmapOfRow(row)) {
        return LineVerdict::Taken;
    }
    // Saved values never group digits. A group separator means the file was written under
    // another locale ("0.5" from an English machine would read as 5 under German): refused.
    if (!ParseNumber(value, locale)) {
        return !HasGroupSeparator(value, locale) && OutOfEveryRange(value, locale)
                   ? LineVerdict::OutOfRange
                   : LineVerdict::NoNumber;
    }
    return CheckedDeviceWord(params[row], value, locale) ? LineVerdict::Taken
                                                         : LineVerdict::OutOfRange;
}

// A key given twice is refused on its later lines: which value was meant is not known.
void MarkRepeatedKeys(std::vector<FileLine>& lines) {
    std::array<int, kParamCount> first{};
    for (FileLine& line : lines) {
        if (line.row < 0) {
            continue;
        }
        int& seen = first[static_cast<std::size_t>(line.row)];
        if (seen == 0) {
            seen = line.number;
            continue;
        }
        line.verdict = LineVerdict::Repeated;
        line.firstNumber = seen;
    }
}

void HandleLine(const QString& line, int number, const ParamTable& params, const QLocale& locale,
                std::vector<FileLine>& lines) {
    // The key is the text before the first colon. The value runs up to a second colon, and
    // anything after that is dropped: "Gain: 5 :x" gives the value " 5 ". A line without a colon
    // is skipped, yet it still counts toward the numbers of the lines after it.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        return;
    }
    const qsizetype next = line.indexOf(QLatin1Char(':'), colon + 1);
    lines.push_back(CheckLine(number, line.left(colon),
                              line.mid(colon + 1, next < 0 ? -1 : next - colon - 1), params,
                              locale));
}

}  // namespace

FileLine CheckLine(int number, const QString& key, const QString& value, const ParamTable& params,
                   const QLocale& locale) {
    FileLine checked;
    checked.number = number;
    checked.key = key;
    checked.value = value;
    // Only spaces go; this undoes both the padding and the blanks BoxesText puts between the
    // digits.
    checked.value.remove(QLatin1Char(' '));
    // The first row whose name matches exactly wins; case and spacing must match too.
    for (int i = 0; i < kParamCount; ++i) {
        if (params[i].Name == checked.key) {
            checked.row = i;
            break;
        }
    }
    if (checked.row >= 0 && BitmapOfRow(checked.row)) {
        // Only the saved form: the word velto-cli lists ("131") or a box missing would set
        // boxes nobody meant.
        if (!IsBoxDigits(checked.value)) {
            checked.verdict = LineVerdict::NotBoxes;
            return checked;
        }
        // From here on the row carries its word as decimal text, which is the form TakenValues
        // hands over.
        checked.value = BitmapWordText(checked.value);
    }
    checked.verdict = Check(checked.row, checked.value, params, locale);
    return checked;
}

// Two rows more than Check refuses are left out here, the serial number and the error count. A
// file can still give them, and LoadParameterFile decides whether they are taken.
bool SavedInParameterFile(int row) {
    return row != kRowVersion && row != kRowSetDistance && row != kRowReserve &&
           row != kRowSerialNumber && row != kRowErrorCount && row != kRowSetVoltage;
}

QByteArray ParameterFileBytes(const ParamTable& params, const ShownValues& shown) {
    QString text;
    // Row 0 is never written.
    for (int i = 1; i < kParamCount; ++i) {
        if (!SavedInParameterFile(i)) {
            continue;
        }
        const QString& name = params[i].Name;
        text += name + QLatin1Char(':') +
                QString(std::max<qsizetype>(0, kValueColumn - name.size()), QLatin1Char(' '));
        if (i == kRowOptions) {
            text += BoxesText(shown.options);
        } else if (i == kRowInverts) {
            text += BoxesText(shown.inverts);
        } else {
            text += shown.fieldText(i);
        }
        text += QLatin1String("\r\n");
    }
    QStringEncoder encode(kCodePage);
    return encode(text);
}

std::vector<FileLine> ReadParameterLines(QIODevice& in, const ParamTable& params,
                                         const QLocale& locale) {
    std::vector<FileLine> lines;
    int number = 0;
    QStringDecoder decode(kCodePage);
    QString line;
    bool overlong = false;
    // Set when a chunk ends with CR. If the next chunk starts with LF, that LF is skipped, so a CR
    // LF split between reads ends only one line and the line numbers stay right.
    bool afterCarriageReturn = false;
    const auto endLine = [&] {
        ++number;
        if (!overlong) {
            HandleLine(line, number, params, locale, lines);
        }
        line.clear();
        overlong = false;
    };
    bool start = true;
    while (true) {
        QByteArray chunk = in.read(kReadChunk);
        if (chunk.isEmpty()) {
            break;
        }
        // Only the first chunk can carry the byte order mark.
        if (std::exchange(start, false) && chunk.startsWith(kUtf8Bom)) {
            chunk.remove(0, kUtf8Bom.size());
        }
        const QString text = decode(chunk);
        qsizetype pos = 0;
        // A line ends at a carriage return, a line feed, or both: saved files end their lines
        // with CR LF, files from a Linux editor or printf with LF alone.
        if (afterCarriageReturn && text.startsWith(QLatin1Char('\n'))) {
            pos = 1;
        }
        afterCarriageReturn = false;
        while (pos < text.size()) {
            qsizetype end = pos;
            while (end < text.size() && text[end] != QLatin1Char('\r') &&
                   text[end] != QLatin1Char('\n')) {
                ++end;
            }
            // Once the line would pass kMaxLine, its text stops growing and overlong makes endLine
            // count the line without checking it.
            if (line.size() + (end - pos) <= kMaxLine) {
                line += QStringView(text).mid(pos, end - pos);
            } else {
                overlong = true;
            }
            // No line end in this chunk: the partial line waits for the next one.
            if (end == text.size()) {
                break;
            }
            endLine();
            const bool carriageReturn = text[end] == QLatin1Char('\r');
            pos = end + 1;
            if (!carriageReturn) {
                continue;
            }
            if (pos == text.size()) {
                afterCarriageReturn = true;
            } else if (text[pos] == QLatin1Char('\n')) {
                ++pos;
            }
        }
    }
    // A last line without a line end is still handled, and so is one that was too long.
    if (!line.isEmpty() || overlong) {
        endLine();
    }
    // Runs over the complete list, because a repeat can only be told once the first line for that
    // row has been seen.
    MarkRepeatedKeys(lines);
    return lines;
}

std::vector<LoadedValue> TakenValues(const std::vector<FileLine>& lines) {
    std::vector<LoadedValue> values;
    for (const FileLine& line : lines) {
        if (line.verdict == LineVerdict::Taken) {
            values.push_back({line.row, line.value});
        }
    }
    return values;
}

std::vector<LoadedValue> ReadParameterFile(QIODevice& in, const ParamTable& params) {
    return TakenValues(ReadParameterLines(in, params));
}

// OutOfRange comes only from Check with a row of 0 or more, so params[line.row] is a valid entry
// there.
QString VerdictText(const FileLine& line, const ParamTable& params) {
    switch (line.verdict) {
        case LineVerdict::Taken:
            return {};
        case LineVerdict::UnknownKey:
            return QCoreApplication::translate("ParameterFile", "unknown key");
        case LineVerdict::NoNumber:
            return QCoreApplication::translate("ParameterFile", "no number");
        case LineVerdict::OutOfRange:
            return QCoreApplication::translate("ParameterFile", "must be between ") +
                   DisplayText(params[line.row].MinValue) +
                   QCoreApplication::translate("ParameterFile", " and ") +
                   DisplayText(params[line.row].MaxValue);
        case LineVerdict::NotWritable:
            return QCoreApplication::translate("ParameterFile", "read only");
        case LineVerdict::Repeated:
            return QCoreApplication::translate("ParameterFile", "given again, first in line %1")
                .arg(line.firstNumber);
        case LineVerdict::ServiceOnly:
            return QCoreApplication::translate("ParameterFile", "kept by the controller");
        case LineVerdict::NotBoxes:
            return QCoreApplication::translate("ParameterFile",
                                               "eight check boxes 0 or 1 expected");
    }
    return {};
}

std::vector<FileLine> FailingLines(const std::vector<FileLine>& lines) {
    std::vector<FileLine> failing;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(failing),
                 [](const FileLine& line) { return line.verdict != LineVerdict::Taken; });
    return failing;
}

QString FailingLineText(const FileLine& line, const ParamTable& params) {
    return QCoreApplication::translate("ParameterFile", "line %1: %2: %3 (%4)")
        .arg(line.number)
        .arg(Printable(line.key), Printable(line.value), VerdictText(line, params));
}

QString FailingFileReport(const std::vector<FileLine>& failing, const ParamTable& params) {
    // Lines are joined with "\r". With 23 failing lines, 20 are listed and then "and 3 more".
    QString report =
        failing.size() == 1
            ? QCoreApplication::translate(
                  "ParameterFile", "nothing was taken from the file, 1 line fails the check:")
            : QCoreApplication::translate(
                  "ParameterFile", "nothing was taken from the file, %1 lines fail the check:")
                  .arg(failing.size());
    for (std::size_t k = 0; k < failing.size() && k < kListedLines; ++k) {
        report += QStringLiteral("\r") + FailingLineText(failing[k], params);
    }
    if (failing.size() > kListedLines) {
        report += QStringLiteral("\r") + MoreLinesText(failing.size() - kListedLines);
    }
    return report;
}

QString MoreLinesText(std::size_t more) {
    return QCoreApplication::translate("ParameterFile", "and %1 more").arg(more);
}

// A tab, for example, is shown as \x09, and other text passes unchanged.
QString Printable(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

void HandOverLoadedValues(ControllerModel& model, const std::vector<LoadedValue>& values,
                          const QString& fileName) {
    // One Step is held for the whole loop, so every value is loaded under it.
    const ControllerModel::Step step(model);
    for (const LoadedValue& loaded : values) {
        model.LoadValue(loaded.row, loaded.value, fileName);
    }
}
