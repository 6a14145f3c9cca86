/*
 * Checks how numbers are written and read in the user's locale. DisplayText writes a float in its
 * shortest form with the locale's decimal separator, no digit grouping and at most seven
 * significant digits. ParseNumber accepts only the locale's decimal separator and returns nullopt
 * for group separators, lone signs or separators, letters, inner minus signs and exponents outside
 * the float range.
 */
#include "params/number_text.h"
#include "support/scoped_locale.h"

#include <gtest/gtest.h>

struct DisplayCase {
    float value;
    const char* german;
    const char* english;
};

TEST(DisplayText, ShortestFormInTheUsersLocale) {
    // 123456.78 has more than seven significant digits, so it is cut to 123456.8.
    const DisplayCase cases[] = {
        {12.5F, "12,5", "12.5"},
        {1680.38F, "1680,38", "1680.38"},
        {-0.1F, "-0,1", "-0.1"},
        {0.0F, "0", "0"},
        {65531.0F, "65531", "65531"},  // never grouped
        {25.4F, "25,4", "25.4"},
        {0.01F, "0,01", "0.01"},
        {1.0F / 3.0F, "0,3333333", "0.3333333"},  // at most seven significant digits
        {123456.78F, "123456,8", "123456.8"},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(DisplayText(c.value, ScopedLocale::German()), c.german);
        EXPECT_EQ(DisplayText(c.value, ScopedLocale::English()), c.english);
    }
}

struct ParseCase {
    const char* text;
    std::optional<float> german;
    std::optional<float> english;
};

// "1.000" under German, or "1,000" under English, holds a group separator and parses as nothing,
// while in the other locale it is simply 1.0. Surrounding spaces are accepted.
TEST(ParseNumber, TheLocalesDecimalSeparatorOnly) {
    // A group separator makes no number: "1,5" under English is never 15.
    const ParseCase cases[] = {
        {"1.5", std::nullopt, 1.5F},
        {"1,5", 1.5F, std::nullopt},
        {"1.000", std::nullopt, 1.0F},
        {"1,000", 1.0F, std::nullopt},
        {"12", 12.0F, 12.0F},
        {"-7", -7.0F, -7.0F},
        {" 3 ", 3.0F, 3.0F},
        {"99999999", 99999999.0F, 99999999.0F},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {",", std::nullopt, std::nullopt},
        {"1-2", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
    };
    // Each text is parsed under both locales, so every row of the table checks German and English
    // side by side.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseNumber(c.text, ScopedLocale::German()), c.german);
        EXPECT_EQ(ParseNumber(c.text, ScopedLocale::English()), c.english);
    }
}
