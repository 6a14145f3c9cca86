#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// Fields and numbers of a CSV file as the user's spreadsheet program reads them: numbers in
// the locale's form without group separators, and where the locale writes a decimal comma,
// fields separated by ";" rather than ",".
class CsvFormat {
public:
    explicit CsvFormat(const QLocale& locale);

    QChar Separator() const { return separator_; }
    // Seven significant digits: more than any value of the line has.
    QString Number(double value) const;

private:
    QLocale locale_;
    QChar separator_;
};
