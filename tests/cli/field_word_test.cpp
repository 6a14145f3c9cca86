// velto-cli takes a row's word back from the text the cycle shows (for --json and to find the
// rows a file changes). That holds only while every word survives the way through the field.

#include "params/bitmaps.h"
#include "params/conversions.h"
#include "params/number_text.h"
#include "params/param_defs.h"
#include "support/scoped_locale.h"

#include <gtest/gtest.h>

TEST(FieldWord, EveryWordOfEveryRowComesBackFromItsFieldText) {
    ParamTable params;
    InitParamDefs(params);
    // Every word in one locale; the other differs only in its decimal separator.
    const std::pair<QLocale, int> passes[] = {{ScopedLocale::English(), 1},
                                              {ScopedLocale::German(), 7}};
    for (const auto& [locale, step] : passes) {
        for (int row = 1; row < kParamCount; ++row) {
            if (BitmapOfRow(row)) {
                continue;
            }
            int wrong = 0;
            for (int word = 0; word <= 0xFFFF; word += step) {
                float wert = static_cast<float>(word);
                const QString text = DisplayText(Klarschrift(params[row], wert), locale);
                wrong += DeviceWordForText(params[row], text, locale) != word ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0) << "row " << row << " in " << locale.name().toStdString();
        }
    }
}
