#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// A number typed by the user or read from a field, in the user's locale: the locale's decimal
// separator; its group separator is accepted anywhere and ignored. Nothing when the text is
// not a number.
std::optional<float> ParseNumber(const QString& text, const QLocale& locale = QLocale());

// A value as a field shows it: the shortest text that keeps the value, at most seven
// significant digits, in the user's locale and without group separators.
QString DisplayText(float value, const QLocale& locale = QLocale());
