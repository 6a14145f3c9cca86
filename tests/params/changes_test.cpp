/*
 * Checks the change bookkeeping on ParamDef rows. CheckedDeviceWord turns typed text into a device
 * word only when the text parses in the given locale and falls within the row's limits. MarkChange
 * records a pending edit with its source, and UnconfirmedRows lists the rows still pending.
 * DropUnconfirmedEdits, ConfirmChange and DropChange end pending changes in different ways. Rows
 * come from InitParamDefs, so each row number picks a real parameter with its own scale and
 * limits.
 */
#include "params/changes.h"
#include "params/param_defs.h"
#include "support/scoped_locale.h"

#include <gtest/gtest.h>

TEST(Changes, OnlyNumbersWithinTheLimitsGiveAWord) {
    ParamTable table;
    InitParamDefs(table);
    struct Case {
        QLocale locale;
        int row;
        const char* text;
        std::optional<quint16> word;
    };
    // Row 4 scales by 10.24: 50 gives 512 and 1000 gives 10240, while 1000.1 and -0.1 fall outside
    // its limits. Row 7 is signed, so -100 gives -1024, stored as 65536 - 1024 = 64512. Row 17
    // scales by 10, so "25,4" gives 254.
    const Case cases[] = {
        {ScopedLocale::English(), 4, "50", 512},     {ScopedLocale::English(), 4, "1000", 10240},
        {ScopedLocale::English(), 4, "1000.1", {}},  {ScopedLocale::English(), 4, "-0.1", {}},
        {ScopedLocale::English(), 7, "-100", 64512}, {ScopedLocale::German(), 17, "25,4", 254},
        {ScopedLocale::German(), 17, "25.4", {}},  // the point groups digits: 254
        {ScopedLocale::English(), 11, "", {}},       {ScopedLocale::English(), 11, "-", {}},
        {ScopedLocale::English(), 27, "0", {}},      {ScopedLocale::English(), 16, "65531", 65531},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckedDeviceWord(table[c.row], c.text, c.locale), c.word)
            << c.text << " in row " << c.row;
    }
}

TEST(Changes, ClosingDropsEveryChangeAndAPortGoneKeepsWhatWasLoaded) {
    for (const PortEnd end : {PortEnd::Closed, PortEnd::Gone}) {
        ParamTable table;
        InitParamDefs(table);
        MarkChange(table[4], "50", ChangeSource::Typed);
        MarkChange(table[kRowOptions], "9", ChangeSource::CheckBox);
        MarkChange(table[5], "20", ChangeSource::Compare);
        MarkChange(table[6], "30", ChangeSource::File);  // shown already, not yet written
        MarkChange(table[7], "-5", ChangeSource::File);
        table[7].FileValue = "-5";  // not read yet
        // Rows are listed by row number, not in the order they were marked.
        EXPECT_EQ(UnconfirmedRows(table), (std::vector<int>{4, 5, 6, 7, kRowOptions}));

        // Each pass uses a fresh table, so the Closed pass leaves nothing behind for the Gone
        // pass.
        DropUnconfirmedEdits(table, end);
        for (const int i : {4, 5, kRowOptions}) {
            EXPECT_TRUE(table[i].WriteDone) << i;
            EXPECT_TRUE(table[i].PendingText.isEmpty()) << i;
        }
        // A plain close drops file-sourced changes as well, together with their FileValue.
        if (end == PortEnd::Closed) {
            EXPECT_TRUE(UnconfirmedRows(table).empty());
            EXPECT_TRUE(table[7].FileValue.isEmpty());
            continue;
        }
        // A lost port keeps the loaded rows pending with their file values, so they can still be
        // written once the link is back.
        EXPECT_EQ(UnconfirmedRows(table), (std::vector<int>{6, 7}));
        EXPECT_EQ(table[6].FileValue, "30");
        EXPECT_EQ(table[7].FileValue, "-5");
        EXPECT_FALSE(table[6].WriteDone);
    }
}

TEST(Changes, EveryMarkCountsAndConfirmingEndsIt) {
    ParamDef row;
    // Each mark counts, even when it repeats the same text.
    MarkChange(row, "1", ChangeSource::Typed);
    MarkChange(row, "1", ChangeSource::Typed);
    EXPECT_EQ(row.ChangeCount, 2U);
    EXPECT_FALSE(row.WriteDone);
    // Confirming clears the source but keeps WriteDone false; only DropChange sets it true, and it
    // leaves ReadDone false so the row is read again.
    ConfirmChange(row);
    EXPECT_EQ(row.Source, ChangeSource::None);
    DropChange(row);
    EXPECT_TRUE(row.WriteDone);
    EXPECT_FALSE(row.ReadDone);
}
