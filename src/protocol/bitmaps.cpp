/*
 * Splits a controller word for a bitmap row into the check-box bits of its low byte and its high
 * byte, which is kept as received, and joins the two again for the write frame.
 */
#include "protocol/bitmaps.h"

#include "params/param_def.h"
#include "protocol/frames.h"

#include <algorithm>
#include <cmath>

int RowOf(Bitmap bitmap) { return bitmap == Bitmap::Options ? kRowOptions : kRowInverts; }

BitmapWord SplitBitmapWord(float Wert) {
    // NaN gives 0, and any other value is rounded and clamped to 0..65535: 12.6 gives 13, and
    // 70000 gives 65535.
    const double rounded = std::isnan(Wert) ? 0.0 : std::clamp(std::nearbyint(static_cast<double>(Wert)), 0.0, 65535.0);
    const auto word = static_cast<quint16>(rounded);
    return BitmapWord{CheckBoxBits(word & 0xFFU), static_cast<quint16>(word & 0xFF00U)};
}

Frame BitmapWriteFrame(CheckBoxBits boxes, quint16 highBits) {
    return WriteFrame(static_cast<quint16>((highBits & 0xFF00U) | boxes.to_ulong()));
}

// The row counts as unwritten again, so the cycle writes it on the row's next visit once it is
// read.
void CheckBoxChanged(ParamTable& table, Bitmap bitmap) { table[RowOf(bitmap)].WriteDone = false; }
