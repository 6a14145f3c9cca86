#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// A number typed by the user, read from a field or from a parameter file, in the user's locale:
// the locale's decimal separator only. A text with the locale's group separator is no number:
// "1,5" under English would otherwise read as 15, and "1.5" under German as well. Nothing when
// the text is not a number.
std::optional<float> ParseNumber(const QString& text, const QLocale& locale = QLocale());

// Whether a text holds the locale's group separator, which no number the program reads has.
bool HasGroupSeparator(const QString& text, const QLocale& locale = QLocale());

// A value as a field shows it: the shortest text that keeps the value, at most seven
// significant digits, in the user's locale and without group separators.
QString DisplayText(float value, const QLocale& locale = QLocale());
