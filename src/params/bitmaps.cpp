#include "params/bitmaps.h"

#include "params/changes.h"
#include "params/param_def.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

int RowOf(Bitmap bitmap) {
    return bitmap == Bitmap::Options ? kRowOptions : kRowInverts;
}

std::optional<Bitmap> BitmapOfRow(int row) {
    if (row == kRowOptions) {
        return Bitmap::Options;
    }
    if (row == kRowInverts) {
        return Bitmap::Inverts;
    }
    return std::nullopt;
}

BitmapWord SplitBitmapWord(float Wert) {
    const double rounded =
        std::isnan(Wert) ? 0.0
                         : std::clamp(std::nearbyint(static_cast<double>(Wert)), 0.0, 65535.0);
    const auto word = static_cast<quint16>(rounded);
    return BitmapWord{CheckBoxBits(word & 0xFFU), static_cast<quint16>(word & 0xFF00U)};
}

QString BoxDigits(CheckBoxBits boxes) {
    QStringList digits;
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        digits << (boxes[n] ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return digits.join(QLatin1Char(' '));
}

quint16 BitmapDeviceWord(CheckBoxBits boxes, quint16 highBits) {
    return static_cast<quint16>((highBits & 0xFF00U) | boxes.to_ulong());
}

void CheckBoxChanged(ParamTable& table, Bitmap bitmap) {
    table[RowOf(bitmap)].WriteDone = false;
}

void CheckBoxClicked(ParamTable& table, Bitmap bitmap, CheckBoxBits boxes) {
    MarkChange(table[RowOf(bitmap)], QString::number(boxes.to_ulong()), ChangeSource::CheckBox);
}
