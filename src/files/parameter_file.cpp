#include "files/parameter_file.h"

#include "protocol/cycle_view.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char* const kCodePage = "windows-1252";
constexpr int kValueColumn = 31;  // blanks fill up to here after "Name:"
constexpr qsizetype kReadChunk = 64 * 1024;
// No parameter line comes near this; longer lines are skipped without being kept in memory.
constexpr qsizetype kMaxLine = 4096;

bool NeverSaved(int row) {
    return row == kRowVersion || row == kRowSetDistance || row == kRowReserve ||
           row == kRowSerialNumber || row == kRowErrorCount || row == kRowSetVoltage;
}

QString BoxesText(CheckBoxBits boxes) {
    QString text;
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        text += boxes[n] ? QLatin1String(" 1 ") : QLatin1String(" 0 ");
    }
    return text;
}

// Box n of a saved bitmap row is its character n+1; each digit counts at its bit's weight.
QString BitmapWordText(const QString& digits) {
    int word = 0;
    for (int j = 0; j < 8 && j < digits.size(); ++j) {
        const int digit = digits[j].isDigit() ? digits[j].digitValue() : 0;
        word += digit << j;
    }
    return QString::number(word);
}

void HandleLine(const QString& line, const ParamTable& params, std::vector<LoadedValue>& values) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        return;
    }
    const QString key = line.left(colon);
    const qsizetype next = line.indexOf(QLatin1Char(':'), colon + 1);
    QString value = line.mid(colon + 1, next < 0 ? -1 : next - colon - 1);
    value.remove(QLatin1Char(' '));
    for (int i = 0; i < kParamCount; ++i) {
        if (params[i].Name != key) {
            continue;
        }
        values.push_back({i, BitmapOfRow(i) ? BitmapWordText(value) : value});
    }
}

}  // namespace

QByteArray ParameterFileBytes(const ParamTable& params, const ShownValues& shown) {
    QString text;
    for (int i = 1; i < kParamCount; ++i) {
        if (NeverSaved(i)) {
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

std::vector<LoadedValue> ReadParameterFile(QIODevice& in, const ParamTable& params) {
    std::vector<LoadedValue> values;
    QStringDecoder decode(kCodePage);
    QString line;
    bool overlong = false;
    bool afterCarriageReturn = false;
    const auto endLine = [&] {
        if (!overlong) {
            HandleLine(line, params, values);
        }
        line.clear();
        overlong = false;
    };
    while (true) {
        const QByteArray chunk = in.read(kReadChunk);
        if (chunk.isEmpty()) {
            break;
        }
        const QString text = decode(chunk);
        qsizetype pos = 0;
        // A line ends at a carriage return; a line feed right after it belongs to the end.
        if (afterCarriageReturn && text.startsWith(QLatin1Char('\n'))) {
            pos = 1;
        }
        afterCarriageReturn = false;
        while (pos < text.size()) {
            const qsizetype cr = text.indexOf(QLatin1Char('\r'), pos);
            const qsizetype end = cr < 0 ? text.size() : cr;
            if (line.size() + (end - pos) <= kMaxLine) {
                line += QStringView(text).mid(pos, end - pos);
            } else {
                overlong = true;
            }
            if (cr < 0) {
                break;
            }
            endLine();
            pos = cr + 1;
            if (pos == text.size()) {
                afterCarriageReturn = true;
            } else if (text[pos] == QLatin1Char('\n')) {
                ++pos;
            }
        }
    }
    if (!line.isEmpty() || overlong) {
        endLine();
    }
    return values;
}

void HandOverLoadedValues(ParamTable& params, const std::vector<LoadedValue>& values,
                          CycleView& view) {
    for (const LoadedValue& loaded : values) {
        ParamDef& row = params[loaded.row];
        row.WriteDone = false;
        const bool bitmap = BitmapOfRow(loaded.row).has_value();
        if (row.ReadDone && !bitmap && !loaded.value.isEmpty()) {
            // Written with the loaded value, not with the text the field had.
            view.SetFieldText(loaded.row, loaded.value);
            view.SetFieldColour(loaded.row, FieldColour::Red);
            row.FileValue.clear();
        } else {
            row.FileValue = loaded.value;
        }
    }
}
