// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's component records: class number from the class bytes, and the record layouts
/// that the CAPE-OPEN package file stores byte for byte.
#include "engine/thermo/CompRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CompRecords, ClassNumberIsLowestSetBitPlusOne)
{
    struct Case
    {
        CLASSBITS bits;
        short classno;
    };
    const Case cases[] = {
        {{{0, 0, 0, 0}}, 0},    // no class
        {{{1, 0, 0, 0}}, 1},    // bit 0
        {{{0, 0, 4, 0}}, 19},   // bit 2 of byte 2: class bit 18
        {{{0, 0x81, 0, 1}}, 9}, // lowest wins: bit 8
        {{{0, 0, 0, 0x80}}, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tav::classNoFromBits(c.bits), c.classno);
}

TEST(CompRecords, PackedRecordsReadTheirBytesAtTheFileOffsets)
{
    // COMP_MISC keeps its floats at offsets 2, 6, ...: a float written at byte 22 is the melting
    // point, and byte 30 starts the solid heat-capacity coefficients.
    unsigned char bytes[70] = {};
    const float tm = 491.67f, a = 1.5f;
    std::memcpy(bytes + 22, &tm, 4);
    std::memcpy(bytes + 30, &a, 4);
    COMP_MISC m;
    std::memcpy(&m, bytes, sizeof m);
    EXPECT_EQ(float(m.tm), tm);
    EXPECT_EQ(float(m.dshc[0]), a);
    unsigned char ion[50] = {};
    const float p58 = 18.0f;
    std::memcpy(ion + 46, &p58, 4);
    ION_DATA d;
    std::memcpy(&d, ion, sizeof d);
    EXPECT_EQ(float(d.p58), p58);
}

} // namespace
