// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's plot record as plot values: the curve list walked for exactly its count, points
/// widened, labels without trailing blanks, pen styles of the line patterns, colours, and the
/// settings in their order with the axis limits only when given.
#include "previous/plotviews4/XYPlotRecord.h"

#include "basekit/ColorTables.h"
#include "previous/plotviews4/PlotVals.h"

#include <gtest/gtest.h>

#include <memory>

TEST(XYPlotRecord, CurvesTitlesAndSettings)
{
    using namespace vq4;
    float a[] = {1.0f, 10.0f, 2.0f, 20.0f, 3.5f, 30.25f};
    float b[] = {0.5f, -1.0f};
    char labelA[] = "Feed   ";
    char title[] = "Profile";
    char xt[] = "Stage";
    XY_CURVE_REC third {nullptr, b, nullptr, 1, 0xFF00, 1, 0}; // beyond the count: not taken
    XY_CURVE_REC second {&third, b, nullptr, 1, 0x1234, 3, 0};
    XY_CURVE_REC first {&second, a, labelA, 3, 0x4444, 2, 1};
    XY_PLOT_REC rec {};
    rec.first = &first;
    rec.curves = 2;
    rec.title = title;
    rec.xTitle = xt;
    rec.limits[0] = 0.0f;
    rec.limits[1] = 5.0f;
    rec.limits[2] = -2.0f;
    rec.limits[3] = 40.0f;
    rec.optionA = 1;
    rec.optionB = 2;
    rec.ownPens = 1;
    rec.flagD = 1; // tick marks only
    rec.flagE = 1; // swap axes
    rec.flagH = 1;

    // Byte 38 clear: the limits are not copied.
    std::unique_ptr<PlotVals> v(MakeXYPlotVals(rec, 5));
    ASSERT_EQ(v->GetSetCount(), 2);
    EXPECT_EQ(v->plotKind, 5);
    EXPECT_EQ(v->title, "Profile");
    EXPECT_EQ(v->xLabel, "Stage");
    EXPECT_EQ(v->yLabel, "");
    EXPECT_EQ(v->useFixedRanges, 0);
    EXPECT_EQ(v->xMax, 0.0);
    EXPECT_EQ(v->penStylesSet, 1);
    EXPECT_EQ(v->colorsSet, 0);
    EXPECT_EQ(v->xScale, 1);
    EXPECT_EQ(v->yScale, 2);
    EXPECT_EQ(v->tickMarksOnly, 1);
    EXPECT_EQ(v->swapAxes, 1);
    EXPECT_EQ(v->reverseX, 0);
    EXPECT_EQ(v->noJobBox, 1);
    const PlotSet* c0 = v->GetSet(0);
    EXPECT_EQ(c0->name, "Feed");
    ASSERT_EQ(c0->x.GetSize(), 3);
    EXPECT_EQ(c0->x[2], 3.5);
    EXPECT_EQ(c0->y[2], 30.25);
    EXPECT_EQ(c0->penStyle, 2) << "0x4444 dotted";
    EXPECT_EQ(v->GetSet(1)->penStyle, 0) << "0x1234 solid";
    EXPECT_EQ(c0->drawStyle, 1);
    EXPECT_EQ(c0->penColor, GetCOLORREF(2));
    EXPECT_EQ(v->GetSet(1)->penColor, GetCOLORREF(3));

    // Byte 38 set: the four limits widened.
    rec.limitsGiven = 1;
    std::unique_ptr<PlotVals> limited(MakeXYPlotVals(rec, 0));
    EXPECT_EQ(limited->useFixedRanges, 1);
    EXPECT_EQ(limited->xMin, 0.0);
    EXPECT_EQ(limited->xMax, 5.0);
    EXPECT_EQ(limited->yMin, -2.0);
    EXPECT_EQ(limited->yMax, 40.0);

    struct Pattern
    {
        std::uint16_t mask;
        int style;
    };
    for (const Pattern& p :
         {Pattern {0xFF00, 1}, Pattern {0xCCCC, 2}, Pattern {0x4444, 2}, Pattern {0xF0F0, 3},
          Pattern {0xFFF0, 3}, Pattern {0xFF18, 4}, Pattern {0x1234, 0}, Pattern {0xFFFF, 0}})
        EXPECT_EQ(PenStyleOfPattern(p.mask), p.style) << std::hex << p.mask;
}
