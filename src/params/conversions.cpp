/*
 * Converts between the 16-bit words the controller holds and the numbers and texts a row shows.
 * Reading goes word, then signed reading for signed rows, then division by the row's factor, then
 * rounding to two decimals. Writing goes display value, then times factor in double, then rounding
 * half to even, then clamping to the row's kind, then negatives as two's complement. ParseNumber
 * and DisplayText handle the locale on either side.
 */
#include "params/conversions.h"

#include "params/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kWordRange = 65536.0F;
constexpr float kSignedMin = -32768.0F;
constexpr float kSignedMax = 32767.0F;
constexpr float kUnsignedMax = 65535.0F;

// The default floating-point environment rounds to nearest, ties to even.
double RoundHalfEven(double x) {
    return std::nearbyint(x);
}

}  // namespace

WordKind KindOf(const ParamDef& row) {
    return row.IsSigned ? WordKind::Signed : WordKind::Unsigned;
}

float ClampToWord(float x, WordKind kind) {
    // A NaN would pass every comparison below unclamped, so it is mapped to 0 first.
    if (std::isnan(x)) {
        return 0.0F;
    }
    auto v = static_cast<float>(RoundHalfEven(x));
    const float max = kind == WordKind::Signed ? kSignedMax : kUnsignedMax;
    if (v > max) {
        v = max;
    }
    // This lower bound holds for both kinds, so an unsigned row also turns a negative number into
    // its two's complement rather than 0.
    if (v < kSignedMin) {
        v = kSignedMin;
    }
    // -1 gives 65536 - 1 = 65535; MakeHi and MakeLo then split that into 255 and 255.
    return v < 0 ? kWordRange + v : v;
}

quint8 MakeHi(float InWertHi, WordKind kind) {
    const auto w = static_cast<quint32>(ClampToWord(InWertHi, kind));
    return static_cast<quint8>(w / 256);
}

quint8 MakeLo(float InWertLo, WordKind kind) {
    const auto w = static_cast<quint32>(ClampToWord(InWertLo, kind));
    return static_cast<quint8>(w % 256);
}

float DisplayValue(const ParamDef& row, quint16 word) {
    float wert = word;
    return Klarschrift(row, wert);
}

float Klarschrift(const ParamDef& row, float& Wert) {
    // A signed row's word 65535 reads as -1, and with factor 100 it shows as -0.01.
    if (KindOf(row) == WordKind::Signed && Wert > kSignedMax) {
        Wert -= kWordRange;
    }
    const auto q = static_cast<float>(static_cast<double>(Wert) / static_cast<double>(row.Factor));
    return static_cast<float>(RoundHalfEven(static_cast<double>(q) * 100.0) / 100.0);
}

quint16 DeviceWord(const ParamDef& row, float displayValue) {
    // The factor is a 32-bit float and the product is taken in double: 50 x 2.55F stays just
    // below 127.5 and gives 127.
    const double product = static_cast<double>(displayValue) * static_cast<double>(row.Factor);
    const double clamped = std::clamp(product, -1.0e6, 1.0e6);
    return static_cast<quint16>(
        ClampToWord(static_cast<float>(RoundHalfEven(clamped)), KindOf(row)));
}

std::optional<quint16> DeviceWordForText(const ParamDef& row, const QString& text,
                                         const QLocale& locale) {
    const std::optional<float> value = ParseNumber(text, locale);
    if (!value) {
        return std::nullopt;
    }
    return DeviceWord(row, *value);
}

QString WordDisplayText(const ParamDef& row, quint16 word, const QLocale& locale) {
    float wert = word;
    return DisplayText(Klarschrift(row, wert), locale);
}

QString WordDisplayTextWithUnit(const ParamDef& row, quint16 word, const QLocale& locale) {
    const QString value = WordDisplayText(row, word, locale);
    const QString unit = row.Unit.trimmed();
    return unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}
