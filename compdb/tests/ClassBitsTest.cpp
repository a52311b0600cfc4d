// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component classes, the shared class filter and the database access word.
#include "compdb/ClassBits.h"

#include <gtest/gtest.h>

TEST(ClassBits, NamesAndSizes)
{
    EXPECT_EQ(GetClassBitsSize(), 4);
    EXPECT_EQ(GetClassNamesCount(), 16);
    EXPECT_STREQ(GetClassNameA(0), "Miscellaneous");
    EXPECT_STREQ(GetClassNameA(8), "HydroCarbon");
    EXPECT_STREQ(GetClassNameA(14), "True Species");
    EXPECT_STREQ(GetClassNameA(15), "Thermal Fluids");
}

TEST(ClassBits, FilterRoundTripKeepsTheElectrolyteByte)
{
    unsigned char saved[4];
    GetClassBits(saved, GetClassBitsSize());
    const unsigned char electrolyte[4] = {0x00, 0x20, 0x00, 0x00}; // class 13 = byte 1, bit 5
    SetClassBits(electrolyte, 4);
    unsigned char back[4] = {1, 1, 1, 1};
    GetClassBits(back, 4);
    EXPECT_EQ(back[0], 0x00);
    EXPECT_EQ(back[1], 0x20);
    EXPECT_EQ(back[2], 0x00);
    SetClassBits(saved, 4);
}

TEST(ClassBits, AccessWordRestrictsAndRestores)
{
    const unsigned before = SetAccessCOMPDB(0);
    EXPECT_EQ(GetAccessCOMPDB(), 0u);
    EXPECT_EQ(GetAccessCOMPDBFlags(), 0xFFFFFFFFu);
    EXPECT_EQ(SetAccessCOMPDB(0x40), 0u);
    EXPECT_EQ(GetAccessCOMPDB(), 0x40u);
    EXPECT_EQ(GetAccessCOMPDBFlags(), 0x40u);
    EXPECT_EQ(SetAccessCOMPDB(0), 0x40u);
    EXPECT_EQ(GetAccessCOMPDBFlags(), 0xFFFFFFFFu);
    SetAccessCOMPDB(before);
}
