/*
 * Turns what the session's model holds into output: one padded line per listed row for people, and
 * a JSON object with row, address, text, unit and raw word for scripts. WordOf supplies the raw
 * word, taken from the check boxes for bitmap rows and by converting the field text back
 * otherwise; ValueText and both listings build on it.
 */
#include "cli/value_listing.h"

#include "cli/controller_session.h"
#include "params/bitmaps.h"
#include "params/conversions.h"
#include "params/number_text.h"

#include <QJsonArray>

namespace {

// The longest name, "number of corrected data sets:", and a blank.
constexpr int kNameColumn = 31;

}  // namespace

quint16 WordOf(const ControllerSession& session, int row) {
    if (const std::optional<Bitmap> bitmap = BitmapOfRow(row)) {
        return session.Model().BoxWord(*bitmap);
    }
    // A text that does not convert to a word gives 0 rather than a failure.
    return DeviceWordForText(session.Params()[row], session.Model().Text(row)).value_or(0);
}

bool IsListedRow(int row) {
    return row != kRowReserve;
}

QString ValueText(const ControllerSession& session, int row) {
    if (BitmapOfRow(row)) {
        return QString::number(WordOf(session, row));
    }
    return session.Model().Text(row);
}

QString ValueLine(const QString& name, const QString& value, const QString& unit) {
    // The negative width left-aligns "name:" in 31 columns, so "gain:" is followed by 26 blanks,
    // then the value and the unit after one blank; the final trim drops that blank when the unit
    // is empty.
    return QStringLiteral("%1%2 %3")
        .arg(name + QLatin1Char(':'), -kNameColumn)
        .arg(value, unit.trimmed())
        .trimmed();
}

QStringList ValueLines(const ControllerSession& session) {
    QStringList lines;
    for (int row = 0; row < kParamCount; ++row) {
        if (IsListedRow(row)) {
            const ParamDef& def = session.Params()[row];
            lines.append(ValueLine(def.Name, ValueText(session, row), def.Unit));
        }
    }
    return lines;
}

QJsonObject ValuesJson(const ControllerSession& session) {
    QJsonArray rows;
    // Begins at row 1, so row 0, which ValueLines lists, is not among the parameters; the object
    // carries the version text on its own.
    for (int row = 1; row < kParamCount; ++row) {
        if (!IsListedRow(row)) {
            continue;
        }
        const ParamDef& def = session.Params()[row];
        const quint16 word = WordOf(session, row);
        QJsonObject entry{
            {QStringLiteral("row"), row},
            {QStringLiteral("name"), def.Name},
            {QStringLiteral("address"),
             QStringLiteral("0x%1").arg(static_cast<quint16>(def.Address), 4, 16,
                                        QLatin1Char('0'))},
            {QStringLiteral("text"), ValueText(session, row)},
            {QStringLiteral("unit"), def.Unit.trimmed()},
            {QStringLiteral("word"), word},
        };
        // Check-box rows give the word as their value plus each box's bit in order; other rows get
        // a value key only when their text parses as a number.
        if (const std::optional<Bitmap> bitmap = BitmapOfRow(row)) {
            QJsonArray boxes;
            const CheckBoxBits bits = session.Model().Boxes(*bitmap);
            for (std::size_t n = 0; n < bits.size(); ++n) {
                boxes.append(bits[n]);
            }
            entry.insert(QStringLiteral("value"), word);
            entry.insert(QStringLiteral("boxes"), boxes);
        } else if (const std::optional<float> value = ParseNumber(ValueText(session, row))) {
            // The number as the field shows it, not the float's binary neighbour.
            entry.insert(QStringLiteral("value"), DisplayText(*value, QLocale::c()).toDouble());
        }
        rows.append(entry);
    }
    return {
        {QStringLiteral("version"), session.Model().Text(kRowVersion)},
        {QStringLiteral("parameters"), rows},
    };
}
