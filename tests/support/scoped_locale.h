#pragma once

#include <QLocale>

// Sets the default locale for the lifetime of the object, as a user's system would.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(previous_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    static QLocale German() { return QLocale(QLocale::German, QLocale::Germany); }
    static QLocale English() { return QLocale(QLocale::English, QLocale::UnitedStates); }

private:
    QLocale previous_;
};
