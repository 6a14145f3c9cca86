#pragma once

#include "params/param_def.h"

#include <QString>

#include <bitset>
#include <optional>

// The options word (row 14) and the inverted-inputs word (row 15) are shown as eight check
// boxes each, box n for bit n. Bits 8..15 have no box: they are kept from the last word the
// controller sent and written back unchanged, so writing the boxes never clears them.
using CheckBoxBits = std::bitset<8>;

enum class Bitmap { Options, Inverts };

int RowOf(Bitmap bitmap);
// The bitmap shown by a row, for rows 14 and 15.
std::optional<Bitmap> BitmapOfRow(int row);

struct BitmapWord {
    CheckBoxBits boxes;
    quint16 highBits = 0;  // bits 8..15 of the word, in place
};

BitmapWord SplitBitmapWord(quint16 word);

// The boxes a change of a bitmap row holds, as decimal text of the boxes' word ("5": boxes 0
// and 2); none set when the text is no such number.
CheckBoxBits BoxesOfText(const QString& text);

// The boxes as digits, box 0 first: "0 0 1 0 0 0 0 0".
QString BoxDigits(CheckBoxBits boxes);

// The word of the boxes as shown, with the kept high bits.
quint16 BitmapDeviceWord(CheckBoxBits boxes, quint16 highBits);
