// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The grid's graphic: which lines it draws for a clip box, its pen when shown and hidden, its
/// extent and its copy.
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/tests/RecordingDC.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tav::test::RecordingDC;
using Lines = std::vector<std::vector<CPoint>>;

class GridGraphic : public testing::Test
{
protected:
    Lines draw(DI_Grid& grid, CRect clip)
    {
        RecordingDC dc(clip);
        grid.Draw(&dc);
        Lines lines;
        for (const auto& call : dc.calls) {
            EXPECT_EQ(call.what, "line");
            EXPECT_EQ(call.penColor, RGB(180, 180, 180));
            lines.push_back(call.points);
        }
        return lines;
    }

    tav::test::TempHome home;
    DI_Document document; // the shared catalogue and the hollow pen
};

TEST_F(GridGraphic, LinesCoverTheClipBoxFromTheOrigin)
{
    // Grid 100 x 60, cells of 20. Clip (5,5)-(50,45): the first lines right of and below the
    // clip corner are at 0 + ((5 - 0 - 1) / 20 + 1) x 20 = 20, then 40; vertical lines run from
    // clip top + 1 to clip bottom - 1, horizontal ones from clip left + 1 to clip right - 1.
    DI_Grid grid(100, 60, 20, 20);
    EXPECT_TRUE(grid.IsVisible());
    EXPECT_EQ(
        draw(grid, CRect(5, 5, 50, 45)),
        (Lines {
            {{20, 6}, {20, 44}}, {{40, 6}, {40, 44}}, {{6, 20}, {49, 20}}, {{6, 40}, {49, 40}}}));
    // The extent does not limit the lines: clip (90,0)-(200,10) past the width 100 gets the
    // vertical lines 100 to 180 and the horizontal line at 0.
    const Lines beyond = draw(grid, CRect(90, 0, 200, 10));
    ASSERT_EQ(beyond.size(), 6u);
    EXPECT_EQ(beyond.front(), (std::vector<CPoint> {{100, 1}, {100, 9}}));
    EXPECT_EQ(beyond[4], (std::vector<CPoint> {{180, 1}, {180, 9}}));
    EXPECT_EQ(beyond[5], (std::vector<CPoint> {{91, 0}, {199, 0}}));
    // Magnified by 2, the step is 40: only x = 40 and y = 40 in (5,5)-(50,45).
    grid.GetGraphic()->Scale(2, 2, 0, 0);
    EXPECT_EQ(draw(grid, CRect(5, 5, 50, 45)), (Lines {{{40, 6}, {40, 44}}, {{6, 40}, {49, 40}}}));
    // Cells of less than a pixel draw nothing (and do not loop).
    grid.GetGraphic()->Scale(0.01f, 0.01f, 0, 0);
    EXPECT_TRUE(draw(grid, CRect(0, 0, 50, 50)).empty());
}

TEST_F(GridGraphic, HiddenGridHasTheHollowPen)
{
    DI_Grid grid(100, 60, 20, 20);
    CPen* shown = grid.GetGraphic()->GetPen();
    ASSERT_NE(shown, nullptr);
    LOGPEN lp;
    ASSERT_TRUE(shown->GetLogPen(&lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<std::uint32_t>(PS_DOT));
    grid.SetVisible(false);
    EXPECT_FALSE(grid.IsVisible());
    EXPECT_EQ(grid.GetGraphic()->GetPen(), DI_Document::GetDefaultHollowPen());
    EXPECT_TRUE(draw(grid, CRect(0, 0, 50, 50)).empty());
    grid.SetVisible(true);
    EXPECT_EQ(grid.GetGraphic()->GetPen(), shown);
    EXPECT_EQ(draw(grid, CRect(0, 0, 30, 30)).size(), 4u); // lines at 0 and 20 each way
}

TEST_F(GridGraphic, ExtentSpacingAndCopy)
{
    // Extent (0,0)-(99,59), no widening for a pen of width 1; the integer box adds one unit.
    DI_Grid grid(100, 60, 20, 10);
    CRect box;
    grid.GetGraphic()->GetBoundingRect(box);
    EXPECT_EQ(box, CRect(-1, -1, 100, 60));
    float x = 0, y = 0;
    grid.GetSpacing(x, y);
    EXPECT_FLOAT_EQ(x, 20.0f);
    EXPECT_FLOAT_EQ(y, 10.0f);
    grid.SetSpacing(25, 5);
    EXPECT_FLOAT_EQ(grid.GetSpacingX(), 25.0f);
    std::unique_ptr<DI_Graphic> copy(grid.GetGraphic()->Copy());
    auto* g = dynamic_cast<DI_GridGraphic*>(copy.get());
    ASSERT_NE(g, nullptr);
    float w = 0, h = 0, sx = 0, sy = 0;
    g->GetValues(w, h, sx, sy);
    EXPECT_EQ(std::vector<float>({w, h, sx, sy}), std::vector<float>({100, 60, 25, 5}));
    EXPECT_EQ(g->GetPen(), grid.GetGraphic()->GetPen());
    EXPECT_EQ(g->GetGrid(), &grid);
}

} // namespace
