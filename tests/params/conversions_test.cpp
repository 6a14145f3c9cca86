/*
 * Checks the conversions between shown values and 16-bit device words. ClampToWord rounds half to
 * even and clamps according to WordKind, and MakeHi and MakeLo split the result into its high and
 * low bytes. DeviceWord scales a shown value by its row's factor, and DeviceWordForText first
 * parses text in the current default locale. Klarschrift turns a word back into a shown value.
 */
#include "params/conversions.h"
#include "params/param_defs.h"
#include "support/scoped_locale.h"

#include <gtest/gtest.h>

struct ClampCase {
    float x;
    WordKind kind;
    float word;
    int hi;
    int lo;
};

TEST(ClampToWord, RoundsHalfToEvenAndClamps) {
    // Signed values clamp to -32768..32767 and negatives come out as two's complement words. For
    // example, 40000 gives 0x7FFF (hi 127, lo 255), -40000 gives 0x8000 = 32768, and -2.5 rounds
    // to -2, which is 65534.
    const ClampCase cases[] = {
        {40000, WordKind::Signed, 32767, 127, 255},
        {-1, WordKind::Signed, 65535, 255, 255},
        {-40000, WordKind::Signed, 32768, 128, 0},
        {2.5F, WordKind::Signed, 2, 0, 2},
        {3.5F, WordKind::Signed, 4, 0, 4},
        {-2.5F, WordKind::Signed, 65534, 255, 254},
        {0, WordKind::Signed, 0, 0, 0},
        {65531, WordKind::Unsigned, 65531, 255, 251},
        {70000, WordKind::Unsigned, 65535, 255, 255},
        {40000, WordKind::Unsigned, 40000, 0x9C, 0x40},
        {-1, WordKind::Unsigned, 65535, 255, 255},
    };
    for (const ClampCase& c : cases) {
        // Tags each failure with the input value, since one case makes three checks.
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ClampToWord(c.x, c.kind), c.word);
        EXPECT_EQ(MakeHi(c.x, c.kind), c.hi);
        EXPECT_EQ(MakeLo(c.x, c.kind), c.lo);
    }
}

struct WordCase {
    int row;
    float display;
    quint16 word;
};

TEST(DeviceWord, ScalesByTheRowsFactor) {
    ParamTable table;
    InitParamDefs(table);
    // Worked factors: row 4 uses 10.24 (1000 gives 10240), row 11 uses 73 (6 gives 438), row 27
    // uses 39 (100 gives 3900), and row 7 is signed (-100 gives -1024, that is 64512).
    const WordCase cases[] = {
        {1, 50, 127},                        // 2.55F is a little below 2.55: 127.4999..
        {17, 0.25F, 2},                      // 2.5 rounds to even
        {17, 0.75F, 8},                      // 7.5 rounds to even
        {16, 65531, 65531},                  // unsigned rows use the whole word
        {22, 40000, 40000}, {7, -1, 65526},  // -10.24 rounds to -10
        {7, -100, 64512},   {4, 1000, 10240}, {11, 6, 438}, {27, 100, 3900},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(DeviceWord(table[c.row], c.display), c.word);
    }
}

TEST(DeviceWord, ForTextInTheUsersLocale) {
    ParamTable table;
    InitParamDefs(table);
    {
        // Each ScopedLocale sets the default locale only within its block, and DeviceWordForText
        // reads it; the last two checks fail under any locale.
        const ScopedLocale german(ScopedLocale::German());
        EXPECT_EQ(DeviceWordForText(table[17], "0,25"), 2);
        EXPECT_EQ(DeviceWordForText(table[17], "1.5"), std::nullopt);  // grouped: no number
    }
    {
        const ScopedLocale english(ScopedLocale::English());
        EXPECT_EQ(DeviceWordForText(table[17], "0.25"), 2);
    }
    EXPECT_EQ(DeviceWordForText(table[17], ""), std::nullopt);
    EXPECT_EQ(DeviceWordForText(table[17], "-"), std::nullopt);
}

TEST(Klarschrift, ShowsTheSignedValueRoundedToHundredths) {
    ParamTable table;
    InitParamDefs(table);
    // Klarschrift takes the word by reference, and for a signed row it rewrites it to its signed
    // value before scaling: 65535 becomes -1, shown as -1 / 10.24, that is -0.1.
    float wert = 65535;
    EXPECT_FLOAT_EQ(Klarschrift(table[7], wert), -0.1F);
    EXPECT_EQ(wert, -1.0F);  // the caller's word is read as signed too

    wert = 65535;
    // Row 2 is unsigned, so the word stays 65535 and shows 65535 / 39 = 1680.38.
    EXPECT_FLOAT_EQ(Klarschrift(table[2], wert), 1680.38F);
    EXPECT_EQ(wert, 65535.0F);

    wert = 127;
    EXPECT_FLOAT_EQ(Klarschrift(table[1], wert), 49.8F);
    wert = 32767;
    // 32767 / 10.24 = 3199.9 and, read as signed, 32768 gives -32768 / 10.24 = -3200.
    EXPECT_FLOAT_EQ(Klarschrift(table[4], wert), 3199.9F);
    wert = 32768;
    EXPECT_FLOAT_EQ(Klarschrift(table[4], wert), -3200.0F);
}
