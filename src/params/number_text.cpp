#include "params/number_text.h"

#include <cmath>
#include <limits>

namespace {
constexpr int kSignificantDigits = 7;
}

std::optional<float> ParseNumber(const QString& text, const QLocale& locale) {
    QString plain = text.trimmed();
    plain.remove(locale.groupSeparator());
    bool ok = false;
    const double value = locale.toDouble(plain, &ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

QString DisplayText(float value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Seven significant digits of a float's exact value round back to its shortest form
    // whenever that form has at most seven digits; 'g' drops the trailing zeros.
    return plain.toString(static_cast<double>(value), 'g', kSignificantDigits);
}
