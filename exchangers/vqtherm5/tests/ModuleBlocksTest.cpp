// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The module blocks and the kept messages: each block's field list fills the block's size, laid
/// out with natural alignment it fits between the record starts of the earlier unit-file
/// layout; the binding and side records pack to their block sizes; the limits of the report
/// values; a flowsheet run keeps at most five distinct messages, other modes show every one.
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/UnitDataFile.h"
#include "platform/Host.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(ModuleBlocks, FieldListsFillTheBlocksAndFitTheEarlierLayout)
{
    // Block, its size in the current unit file, the start of the block in the earlier file and
    // the start of the next record there (the earlier file is 56048 bytes long).
    const struct
    {
        const char* block;
        std::size_t size, earlier, next;
    } cases[] = {
        {"info", 88, 8, 120},
        {"general", 198, 120, 328},
        {"tube", 162, 336, 512},
        {"fin", 332, 512, 856},
        {"shell", 132, 856, 1000},
        {"clearance", 196, 1000, 1216},
        {"baffles", 148, 1216, 1376},
        {"nozzle", 182, 1376, 1568},
        {"conductivity", 375, 1568, 1952},
        {"material", 140, 1952, 2104},
        {"misc", 140, 2104, 2256},
        {"kettle", 304, 2256, 2560},
        {"thermosyphon", 272, 2560, 2832},
        {"tubeInfo", 1218, 2832, 4056},
        {"shellInfo", 1218, 4056, 5280},
        {"curve settings", 76, 5280, 5368},
        {"curves", 20610, 5368, 27336},
        {"results", 592, 31168, 31760},
        {"zones", 23684, 31760, 55444},
        {"names", 573, 55444, 56048},
    };
    for (const auto& c : cases) {
        const char* fields = vqt::earlierFields(c.block);
        ASSERT_NE(fields, nullptr) << c.block;
        EXPECT_EQ(vqt::packedSize(fields), c.size) << c.block;
        EXPECT_LE(c.earlier + vqt::alignedSize(fields), c.next) << c.block;
    }
    // The general block ends exactly where the side types start (328): its last fields are
    // three doubles at 288, 296, 304 (from 120) and eight 16-bit settings up to 328.
    EXPECT_EQ(120 + vqt::alignedSize(vqt::earlierFields("general")), 328u);
    EXPECT_EQ(336 + vqt::alignedSize(vqt::earlierFields("tube")), 512u);
    EXPECT_EQ(2832 + vqt::alignedSize(vqt::earlierFields("tubeInfo")), 4056u);
}

TEST(ModuleBlocks, BindingAndSideRecordsPackToTheirBlocks)
{
    vqt::Block info(vqt::HtxrInfoSize), side(vqt::StreamInfoSize);
    HTXR_INFO h;
    h.exType = TWOSIDE;
    h.utilityPressureDrop = 7.5;
    h.streamID[3] = 44;
    h.fixQID = 2;
    EXPECT_EQ(vqt::packInfo(h, info), 88u);
    EXPECT_EQ(info.i16(2), TWOSIDE);
    EXPECT_EQ(info.f64(8), 7.5);
    EXPECT_EQ(info.i16(66), 44);
    EXPECT_EQ(info.i16(86), 2);
    STREAM_INFO s;
    s.streamID = 3;
    s.compFlow[199] = 2.5f;
    s.moduleValue = 9.0;
    s.mvfOut = 0.25;
    s.massFlow = 1234.5;
    s.compFlow[0] = 6.0f;
    EXPECT_EQ(vqt::packStreamInfo(s, side), 1218u);
    const STREAM_INFO back = vqt::unpackStreamInfo(side);
    EXPECT_EQ(back.streamID, 3);
    EXPECT_EQ(back.compFlow[199], 2.5f);
    EXPECT_EQ(back.moduleValue, 9.0);
    // The mass flow follows the stream id (2 bytes) and ten temperatures, pressures,
    // enthalpies and fractions (8 bytes each), and reads the same on its own.
    EXPECT_EQ(back.massFlow, 1234.5);
    EXPECT_EQ(side.f64(2 + 10 * 8), 1234.5);
    EXPECT_EQ(vqt::streamInfoMassFlow(side), 1234.5);
}

TEST(ModuleBlocks, ReportLimits)
{
    const struct
    {
        double x, expected;
    } reals[] = {{1e15, 1e15},
                 {-1e15, 0.0},
                 {-9.9e14, -9.9e14},
                 {1.0000001e15, 0.0},
                 {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (auto c : reals)
        EXPECT_EQ(UpLowLimit(c.x), c.expected) << c.x;
    const struct
    {
        int x, expected;
    } ints[] = {
        {1000000000, 1000000000}, {-1000000000, 0}, {-999999999, -999999999}, {1000000001, 0}};
    for (auto c : ints)
        EXPECT_EQ(UpLowLimitInt(c.x), c.expected) << c.x;
}

/// With the program's start-up, so that the numbered texts are there to show.
class KeptMessages : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        vqt::AllocateBlocks();
        tav::headlessHost().clear();
    }
    void TearDown() override
    {
        vqt::module().moduleRunFlag = 0;
        vqt::FreeBlocks();
        JobRun::TearDown();
    }
};

TEST_F(KeptMessages, ARunKeepsFiveDistinctNumbersInOrder)
{
    vqt::module().moduleRunFlag = 1;
    for (int code : {25440, 25440, 25456})
        PostErrorMsg(code);
    EXPECT_EQ(vqt::keptMessage(0), 25440);
    EXPECT_EQ(vqt::keptMessage(1), 25456);
    EXPECT_EQ(vqt::keptMessage(2), 0);
    for (int code : {25441, 25480, 25486, 25516})
        PostErrorMsg(code);
    const int kept[5] = {25440, 25456, 25441, 25480, 25486};
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(vqt::keptMessage(slot), kept[slot]) << slot;
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    EXPECT_TRUE(tav::headlessHost().log().empty());
}

// A scope notes every number posted while it lives, in order and with repeats, whether or not
// the run keeps it; the innermost of nested scopes takes them, and the one around it again
// after it ends.
TEST_F(KeptMessages, PostedNumbersAreNotedInTheirOrder)
{
    vqt::module().moduleRunFlag = 1;
    PostErrorMsg(25440);
    const vqt::PostedCodes outer;
    PostErrorMsg(25456);
    {
        const vqt::PostedCodes inner;
        for (int code : {25440, 25441, 25440})
            PostErrorMsg(code);
        EXPECT_EQ(inner.codes(), (std::vector<int> {25440, 25441, 25440}));
    }
    PostErrorMsg(25480);
    EXPECT_EQ(outer.codes(), (std::vector<int> {25456, 25480}));
    const int kept[5] = {25440, 25456, 25441, 25480, 0};
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(vqt::keptMessage(slot), kept[slot]) << slot;
}

TEST_F(KeptMessages, OtherModesShowEveryMessage)
{
    for (int flag : {0, 3, 4}) {
        vqt::module().moduleRunFlag = flag;
        tav::headlessHost().clear();
        PostErrorMsg(25440);
        PostErrorMsg(25440);
        EXPECT_EQ(vqt::keptMessage(0), 0) << flag;
        std::size_t shown = 0;
        for (const std::string& line : tav::headlessHost().log())
            shown += line.find("No flow on tube side.") != std::string::npos ? 1 : 0;
        EXPECT_GE(shown, 2u) << "run flag " << flag;
    }
}

} // namespace
