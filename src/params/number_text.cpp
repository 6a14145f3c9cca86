#include "params/number_text.h"

#include <cmath>
#include <limits>

namespace {
constexpr int kSignificantDigits = 7;
}

std::optional<float> ParseNumber(const QString& text, const QLocale& locale) {
    if (HasGroupSeparator(text, locale)) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

bool HasGroupSeparator(const QString& text, const QLocale& locale) {
    return text.contains(locale.groupSeparator());
}

QString DisplayText(float value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Seven significant digits of a float's exact value round back to its shortest form
    // whenever that form has at most seven digits; 'g' drops the trailing zeros.
    return plain.toString(static_cast<double>(value), 'g', kSignificantDigits);
}
