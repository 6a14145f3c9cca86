#include "params/param_defs.h"

#include <gtest/gtest.h>

// The catalogue's own checks run when it is compiled; here, only what filling a table adds.
TEST(Catalogue, UnitsAreShownTenCharactersWide) {
    ParamTable table;
    InitParamDefs(table);
    for (const ParamDef& row : table) {
        EXPECT_EQ(row.Unit.size(), 10) << row.Name.toStdString();
    }
    EXPECT_EQ(table[1].Unit, "%(vmax)   ");
    EXPECT_EQ(table[0].Unit, QString(10, u' '));
}

TEST(Catalogue, StartFlags) {
    ParamTable table;
    table[3].ReadDone = true;
    table[3].WriteDone = false;
    table[3].FileValue = "7";
    InitParamDefs(table);
    for (int i = 0; i < kParamCount; ++i) {
        const bool reserve = i == kRowReserve;
        EXPECT_EQ(table[i].ReadDone, reserve) << i;
        EXPECT_TRUE(table[i].WriteDone) << i;
        EXPECT_TRUE(table[i].FileValue.isEmpty()) << i;
    }
}
