// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window's placement text: read, written and scaled to another screen, against
/// placements worked out by hand.
#include "previous/msgwindow4/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase
{
    const char* name;
    const char* saved;
    int width, height;
    int left, top, right, bottom;
};

class Placement : public testing::TestWithParam<PlacementCase>
{
};

} // namespace

TEST_P(Placement, ScalesToTheScreenItIsRestoredOn)
{
    const PlacementCase& c = GetParam();
    const vq4::WindowPlacement p =
        vq4::ScalePlacement(vq4::ParsePlacement(c.saved), c.width, c.height);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
    EXPECT_EQ(p.right, c.right);
    EXPECT_EQ(p.bottom, c.bottom);
    EXPECT_EQ(p.screenWidth, c.width);
    EXPECT_EQ(p.screenHeight, c.height);
}

// No setting: the left half and the top quarter, 0, 0, 50, 25 of a 100 by 100 screen.
// 1024 by 768 to 1280 by 1024: 100 x 1280 / 1024 = 125, 612 x 1280 / 1024 = 765,
// 200 x 1024 / 768 = 266.67 -> 266, 584 x 1024 / 768 = 778.67 -> 778.
INSTANTIATE_TEST_SUITE_P(
    MsgWin,
    Placement,
    testing::Values(
        PlacementCase {"FirstStart", "", 1280, 1024, 0, 0, 640, 256},
        PlacementCase {"OtherScreen", "100, 200, 612, 584, 1024, 768", 1280, 1024, 125, 266, 765,
                       778},
        PlacementCase {"SameScreen", "10, 20, 300, 400, 1280, 1024", 1280, 1024, 10, 20, 300, 400},
        PlacementCase {"MissingNumbersKeepDefaults", "10, 20", 100, 100, 10, 20, 50, 25}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Placement, IsWrittenAsSixNumbers)
{
    vq4::WindowPlacement p;
    p.left = 1;
    p.top = 2;
    p.right = 3;
    p.bottom = 4;
    p.screenWidth = 1280;
    p.screenHeight = 1024;
    EXPECT_EQ(vq4::FormatPlacement(p), "1, 2, 3, 4, 1280, 1024");
    const vq4::WindowPlacement back = vq4::ParsePlacement(vq4::FormatPlacement(p));
    EXPECT_EQ(back.bottom, 4);
    EXPECT_EQ(back.screenHeight, 1024);
}
