#include "params/param_defs.h"
#include "support/scoped_locale.h"

#include <gtest/gtest.h>

#include <set>

TEST(Catalogue, RowsAreSane) {
    ParamTable table;
    InitParamDefs(table);
    std::set<qint16> addresses;
    for (int i = 1; i < kParamCount; ++i) {
        const ParamDef& row = table[i];
        SCOPED_TRACE(row.Name.toStdString());
        EXPECT_LE(row.MinValue, row.MaxValue);
        EXPECT_NE(row.Factor, 0.0F);
        EXPECT_EQ(row.Unit.size(), 10);
        EXPECT_TRUE(row.Signed == "J" || row.Signed == "N");
        EXPECT_TRUE(row.FileValue.isEmpty());
        if (i != kRowReserve) {
            EXPECT_TRUE(addresses.insert(row.Address).second) << "address used twice";
        }
    }
    // Only the reserve row shares its address, with the set distance.
    EXPECT_EQ(table[kRowReserve].Address, table[kRowSetDistance].Address);
}

TEST(Catalogue, ValuesAsListed) {
    ParamTable table;
    InitParamDefs(table);
    EXPECT_EQ(table[1].Address, 68);
    EXPECT_EQ(table[16].Address, 496);
    EXPECT_EQ(table[22].Address, 0x200);
    EXPECT_EQ(table[1].Factor, 2.55F);
    EXPECT_EQ(table[10].Factor, 16.069F);
    EXPECT_EQ(table[1].Unit, "%(vmax)   ");
    EXPECT_EQ(table[0].Unit, QString(10, u' '));
    EXPECT_EQ(table[27].Name, "kerf treshold");
    EXPECT_EQ(table[18].Name, "ign. hight factor");
    EXPECT_EQ(table[7].MinValue, -100.0F);
    EXPECT_EQ(table[10].MaxValue, 63.72F);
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

TEST(Catalogue, FactorsDoNotDependOnTheLocale) {
    const ScopedLocale german(ScopedLocale::German());
    ParamTable table;
    InitParamDefs(table);
    EXPECT_EQ(table[1].Factor, 2.55F);
    EXPECT_EQ(table[8].Factor, 27.31F);
}
