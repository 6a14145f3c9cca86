/*
 * Maps the two bitmap rows to and from their enum. It also splits a bitmap word into eight box
 * bits and its high byte, and joins them back into a word for writing.
 */
#include "params/bitmaps.h"

#include "params/param_def.h"

#include <QStringList>

int RowOf(Bitmap bitmap) {
    // Any value other than Options maps to the inverted-inputs row.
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

BitmapWord SplitBitmapWord(quint16 word) {
    return BitmapWord{CheckBoxBits(word & 0xFFU), static_cast<quint16>(word & 0xFF00U)};
}

CheckBoxBits BoxesOfText(const QString& text) {
    bool ok = false;
    const uint word = text.toUInt(&ok);
    // Only the low byte gives boxes: "261" gives boxes 0 and 2. Text that is not a number gives no
    // boxes set.
    return ok ? SplitBitmapWord(static_cast<quint16>(word)).boxes : CheckBoxBits();
}

QString BoxDigits(CheckBoxBits boxes) {
    QStringList digits;
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        digits << (boxes[n] ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return digits.join(QLatin1Char(' '));
}

quint16 BitmapDeviceWord(CheckBoxBits boxes, quint16 highBits) {
    // For example, high bits 0x0300 with boxes 0 and 2 give 0x0305.
    return static_cast<quint16>((highBits & 0xFF00U) | boxes.to_ulong());
}
