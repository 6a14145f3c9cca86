/*
 * Sets up the CSV form of a locale: ";" separates fields where the decimal point is a comma, and
 * numbers carry no group separators.
 */
#include "monitor/csv_format.h"

CsvFormat::CsvFormat(const QLocale& locale)
    : locale_(locale),
      separator_(locale.decimalPoint() == QLatin1String(",") ? QLatin1Char(';')
                                                             : QLatin1Char(',')) {
    locale_.setNumberOptions(QLocale::OmitGroupSeparator);
}

QString CsvFormat::Number(double value) const {
    return locale_.toString(value, 'g', 7);
}
