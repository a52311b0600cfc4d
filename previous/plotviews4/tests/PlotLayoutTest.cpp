// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Plot records and their layout: curve styles and colours by position, the triangular-plot
/// check, deep copies, the axis ranges, ticks and tick-label formats worked out by hand, the
/// refusals with their messages, the plot box, and the text dumps line for line.
#include "basekit/NkObArray.h"
#include "platform/Host.h"
#include "previous/SHAPES/NkShape.h"
#include "previous/plotviews4/PlotConfig.h"
#include "previous/plotviews4/PlotVals.h"
#include "spreadsheet/ExcelClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace vq4;

PlotSet* layoutSet(std::vector<double> xs, std::vector<double> ys, const std::string& name = "")
{
    auto* set = new PlotSet(static_cast<unsigned>(xs.size()));
    for (size_t i = 0; i < xs.size(); ++i) {
        set->x[static_cast<int>(i)] = xs[i];
        set->y[static_cast<int>(i)] = ys[i];
    }
    set->name = name;
    return set;
}

std::unique_ptr<PlotVals> layoutRecord(std::vector<PlotSet*> sets)
{
    auto* array = new NkObArray;
    for (PlotSet* s : sets)
        array->Add(s);
    return std::make_unique<PlotVals>(array);
}

/// A laid-out plot: the config after the view's order of calls (0 when refused).
struct LaidOut
{
    std::unique_ptr<PlotConfig> config;
    int drawn = 0;
};

LaidOut layOut(PlotVals& values)
{
    LaidOut out;
    out.config = std::make_unique<PlotConfig>(new AxisVals, new AxisVals);
    out.config->CountPlotSetNames(&values);
    out.drawn = out.config->InitMinMax(&values);
    if (!out.drawn)
        return out;
    out.config->InitPlotCoords(&values);
    out.config->horizontal->InitVals();
    out.config->vertical->InitVals();
    return out;
}

} // namespace

TEST(PlotRecordStyles, PenStylesColoursAndNullEntries)
{
    // Seven line curves with a points curve after the second: the points curve gets width 4
    // and the line curves run solid, dot, dash-dot-dot, dash-dot, dash, solid, dot.
    std::vector<PlotSet*> sets;
    for (int i = 0; i < 8; ++i)
        sets.push_back(layoutSet({1, 2}, {1, 2}));
    sets[2]->drawStyle = 1;
    auto values = layoutRecord(sets);
    values->InitPenStyles();
    const unsigned expected[] = {PS_SOLID, PS_DOT,   PS_DASHDOTDOT, PS_DASHDOT,
                                 PS_DASH,  PS_SOLID, PS_DOT};
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        if (i == 2) {
            EXPECT_EQ(values->GetSet(i)->penWidth, 4);
            continue;
        }
        EXPECT_EQ(values->GetSet(i)->penStyle, expected[k++]) << "curve " << i;
    }
    EXPECT_EQ(values->penStylesSet, 0);

    // Null entries are skipped but keep their position for the colours.
    auto* array = new NkObArray;
    array->Add(layoutSet({1}, {1}));
    array->Add(nullptr);
    array->Add(layoutSet({1}, {1}));
    PlotVals gaps(array);
    gaps.InitPenStyles();
    gaps.InitColors();
    EXPECT_EQ(gaps.GetPlotSetCount(), 3);
    EXPECT_EQ(gaps.GetSet(0)->penColor, 0x000000u);
    EXPECT_EQ(gaps.GetSet(2)->penColor, 0xFF0000u); // blue, position 2
    EXPECT_EQ(gaps.GetSet(2)->fillColor, 0xFFFFFFFFu);
    EXPECT_EQ(gaps.GetSet(2)->penStyle, PS_DOT);

    gaps.colorsSet = 1;
    gaps.GetSet(0)->penColor = 0x123456;
    gaps.InitColors();
    EXPECT_EQ(gaps.GetSet(0)->penColor, 0x123456u);

    EXPECT_EQ(GetPenColorTableIndex(0xFFFFFFFFu), -1);
    EXPECT_EQ(GetFillColorTableIndex(0x00FFFF), 1);
    EXPECT_EQ(GetPenColorTableSize(), 6);
    EXPECT_EQ(GetFillColorRef(4), 0xFFFF00u);
}

TEST(PlotRecordStyles, TriangularPlotCheck)
{
    struct Case
    {
        std::vector<int> points;
        int result;
    };
    const Case cases[] = {
        {{3, 3, 3}, 0}, {{10, 11}, 0}, {{4, 4, 2, 2}, 1}, {{4, 4, 2, 3}, 0}, {{5, 5}, 1}};
    for (const Case& c : cases) {
        std::vector<PlotSet*> sets;
        for (int n : c.points)
            sets.push_back(new PlotSet(static_cast<unsigned>(n)));
        auto values = layoutRecord(sets);
        values->plotKind = 5;
        EXPECT_EQ(values->CheckForTriangularPlots(), c.result) << c.points.size() << " sets";
        if (c.result == 1) {
            EXPECT_EQ(values->GetSet(0)->penStyle, 2);
            EXPECT_EQ(values->GetSet(1)->penStyle, 4);
            EXPECT_EQ(values->GetSet(0)->drawStyle, 0);
            EXPECT_EQ(values->penStylesSet, 1);
            if (c.points.size() == 4) {
                EXPECT_EQ(values->GetSet(2)->drawStyle, 1);
                EXPECT_EQ(values->GetSet(3)->penStyle, 0);
            }
        }
    }
    auto plain = layoutRecord({new PlotSet(3)});
    EXPECT_EQ(plain->CheckForTriangularPlots(), 1);
    EXPECT_EQ(plain->penStylesSet, 0);
}

TEST(PlotRecordStyles, CopiesAreDeepAndIndependent)
{
    auto source = layoutRecord({layoutSet({1, 2}, {3, 4}, "A"), nullptr});
    source->title = "T";
    source->xScale = 2;
    source->noJobBox = 1;
    {
        PlotVals copy(*source);
        copy.GetSet(0)->x[0] = 99.0;
        EXPECT_EQ(copy.title, "T");
        EXPECT_EQ(copy.xScale, 2);
        EXPECT_EQ(copy.noJobBox, 1);
        EXPECT_EQ(copy.GetPlotSetCount(), 2);
    }
    EXPECT_DOUBLE_EQ(source->GetSet(0)->x[0], 1.0);
    PlotVals assigned(nullptr);
    assigned = *source;
    assigned = assigned;
    EXPECT_EQ(assigned.GetSet(0)->name, "A");
    EXPECT_NE(assigned.GetSet(0), source->GetSet(0));
}

TEST(PlotLayout, RangesTicksAndFormats)
{
    // Each case worked out by hand from the layout rules (range, normalised step, ticks).
    struct Case
    {
        const char* what;
        std::vector<double> x, y;
        double xMin, xMax, yMin, yMax;
        int xTicks;
        double xFirstTick, xStep;
        const char* xFormat;
        int xExponent;
    };
    const Case cases[] = {
        // x 0.5..9: range 8.5, step 1, lo 0 not taken, ticks 0..9, "%.0f".
        {"x 0.5-9", {0.5, 9}, {3, 7}, 0.5, 9, 3, 7, 10, 0.0, 1.0, "%.0f", 0},
        // flat y of 5: [0, 2 x 5]; x 0..1 step 0.2 (range 1 < 2), six ticks, "%.1f".
        {"flat y", {0, 1}, {5, 5}, 0, 1, 0, 10, 6, 0.0, 0.2, "%.1f", 0},
        // y 100..101: 1/101 < 0.02 so the minimum becomes 101 - 4 = 97.
        {"narrow y", {1, 2}, {100, 101}, 1, 2, 97, 101, 6, 1.0, 0.2, "%.1f", 0},
        // tiny y 1e-9: [-1, 1].
        {"tiny y", {0, 4}, {0, 1e-9}, 0, 4, -1, 1, 9, 0.0, 0.5, "%.1f", 0},
        // x 0.0003..0.0011: range 0.0008 -> 8 (f 1e4), step 1e-4; m 0.0011 -> multiplier 1000;
        // d = 0.1 gives "%.1f". In binary 0.0003 / 0.0001 is 2.9999999999999996, so the floor
        // gives lo = 0.0002, which is taken: ticks 0.0002 .. 0.0011, ten of them.
        {"small x", {0.0003, 0.0011}, {0, 1}, 0.0002, 0.0011, 0, 1, 10, 0.0002, 0.0001, "%.1f", 3},
        // magnitude 0.001: exponent 3; range 0.001 -> 10 not above 10, step 1e-4 ... with
        // f = 1000 range 1 gives base 0.2, step 0.0002; ticks 0..0.001 six of them; d 0.2 "%.1f".
        {"magnitude 0.001", {0, 0.001}, {0, 1}, 0, 0.001, 0, 1, 6, 0.0, 0.0002, "%.1f", 3},
        // magnitude 20000: 20000 -> 2 after four divisions, exponent -4; range 20000 -> 2 ->
        // base 0.5, step 5000; d = 0.5 "%.1f".
        {"magnitude 20000", {0, 20000}, {0, 1}, 0, 20000, 0, 1, 5, 0.0, 5000.0, "%.1f", -4},
    };
    for (const Case& c : cases) {
        auto values = layoutRecord({layoutSet(c.x, c.y)});
        LaidOut l = layOut(*values);
        ASSERT_EQ(l.drawn, 1) << c.what;
        const AxisVals& h = *l.config->horizontal;
        const AxisVals& v = *l.config->vertical;
        EXPECT_NEAR(h.min, c.xMin, 1e-12) << c.what;
        EXPECT_NEAR(h.max, c.xMax, 1e-9 * std::max(1.0, c.xMax)) << c.what;
        EXPECT_NEAR(v.min, c.yMin, 1e-9) << c.what;
        EXPECT_NEAR(v.max, c.yMax, 1e-9) << c.what;
        EXPECT_EQ(h.tickCount, c.xTicks) << c.what;
        EXPECT_NEAR(h.ticks[0], c.xFirstTick, 1e-12) << c.what;
        EXPECT_NEAR(h.tickStep, c.xStep, 1e-12 * std::max(1.0, c.xStep)) << c.what;
        EXPECT_EQ(h.tickFormat, c.xFormat) << c.what;
        EXPECT_EQ(h.labelExponent, c.xExponent) << c.what;
        EXPECT_NEAR(h.labelMultiplier, std::pow(10.0, c.xExponent), 1e-9) << c.what;
        EXPECT_NEAR(h.scaleFactor, 1500.0 / (h.max - h.min), 1e-6 * h.scaleFactor) << c.what;
    }
}

TEST(PlotLayout, ScalesBoxesAndRefusals)
{
    tav::headlessHost().clear();
    // A logarithmic x axis over data starting at 0 falls back to linear.
    auto values = layoutRecord({layoutSet({0, 10}, {1, 2})});
    values->xScale = 2;
    LaidOut l = layOut(*values);
    EXPECT_EQ(values->xScale, 0);
    EXPECT_DOUBLE_EQ(l.config->horizontal->toScale(7.0), 7.0);
    // Above 0 it stays: decimal logarithm and its inverse.
    auto logs = layoutRecord({layoutSet({1, 1000}, {1, 2})});
    logs->xScale = 2;
    l = layOut(*logs);
    EXPECT_NEAR(l.config->horizontal->toScale(100.0), 2.0, 1e-12);
    EXPECT_NEAR(l.config->horizontal->fromScale(3.0), 1000.0, 1e-9);

    // Plot box: no legend and no job box takes the full width.
    values = layoutRecord({layoutSet({0, 10}, {1, 2})});
    values->noJobBox = 1;
    l = layOut(*values);
    EXPECT_EQ(l.config->noLegend, 1);
    EXPECT_EQ(l.config->plotRight, 2400);
    EXPECT_EQ(l.config->horizontal->length, 2400.0);
    values->noJobBox = 0;
    l = layOut(*values);
    EXPECT_EQ(l.config->plotRight, 1500);
    EXPECT_EQ(l.config->plotHeight, 1000u);

    // Swapped axes: x values on the vertical axis with the x label.
    values->swapAxes = 1;
    values->xLabel = "T";
    l = layOut(*values);
    EXPECT_EQ(l.config->vertical->label, "T");
    EXPECT_DOUBLE_EQ(l.config->vertical->max, 10.0);

    // Triangular plots: all within 0..0.8 gives both axes 0..1, linear; a value of 100.5 is
    // refused with its message.
    auto tri =
        layoutRecord({layoutSet({0.1, 0.8}, {0.2, 0.7}, "A"), layoutSet({0.3, 0.5}, {0.1, 0.6})});
    tri->plotKind = 5;
    tri->yScale = 1;
    l = layOut(*tri);
    ASSERT_EQ(l.drawn, 1);
    EXPECT_EQ(l.config->legendCount, 3);
    EXPECT_EQ(l.config->plotRight, 2000);
    EXPECT_DOUBLE_EQ(l.config->horizontal->max, 1.0);
    EXPECT_DOUBLE_EQ(l.config->vertical->min, 0.0);
    EXPECT_EQ(tri->yScale, 0);
    tri->GetSet(1)->y[0] = 100.5;
    tri->title = "Ternary";
    tri->subtitle = "Case 1";
    l = layOut(*tri);
    EXPECT_EQ(l.drawn, 0);
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_NE(tav::headlessHost().boxes().back().text.find(
                  "Triangular plot of Ternary - Case 1\r\nhas out-of-range <x,y> values"),
              std::string::npos);

    // No points, or one point: no x range.
    for (auto* set : {new PlotSet(0u), layoutSet({2}, {3})}) {
        auto empty = layoutRecord({set});
        empty->title = "P";
        EXPECT_EQ(layOut(*empty).drawn, 0);
        EXPECT_NE(tav::headlessHost().boxes().back().text.find("has no X-Axis range"),
                  std::string::npos);
    }

    // Fixed ranges are used when they differ.
    values = layoutRecord({layoutSet({0, 10}, {1, 2})});
    values->useFixedRanges = 1;
    values->xMin = 2;
    values->xMax = 4;
    values->yMin = values->yMax = 7; // equal: the data range stays
    l = layOut(*values);
    EXPECT_DOUBLE_EQ(l.config->horizontal->min, 2.0);
    EXPECT_DOUBLE_EQ(l.config->horizontal->max, 4.0);
    EXPECT_DOUBLE_EQ(l.config->vertical->max, 2.0);
}

TEST(PlotDumps, TextLinesOfTwoCurves)
{
    auto values = layoutRecord({layoutSet({1, 3}, {2, 4}, "A"), nullptr, layoutSet({5}, {6})});
    values->title = "T";
    values->xLabel = "X";
    values->yLabel = "Y";
    auto lines = values->BuildDumpArray(1, 1, 1);
    const std::vector<std::string> expected = {"\"T\"", "\"A\"",       "\"X\",\"Y\"", "1,2",
                                               "3,4",   "\"X\",\"Y\"", "5,6"};
    EXPECT_EQ(*lines, expected);
    lines = values->BuildDumpArray(0, 0, 0);
    const std::vector<std::string> tabs = {"1\t2", "3\t4", "5\t6"};
    EXPECT_EQ(*lines, tabs);
    values->GetSet(0)->x[0] = 1234567;
    lines = values->BuildDumpArray(0, 0, 0);
    EXPECT_EQ((*lines)[0], "1.23457e+06\t2");
    std::string out;
    PlotVals::BuildDumpString(out, "a", "b", 2);
    EXPECT_EQ(out, "ab");
}

TEST(PlotDumps, WorkbookCells)
{
    auto values = layoutRecord({layoutSet({1, 3}, {2, 4}, "A"), nullptr, layoutSet({5}, {6})});
    values->xLabel = "X";
    std::vector<std::unique_ptr<NkCell>> cells;
    values->BuildExcelCells(cells);
    EXPECT_EQ(values->title, "Untitled");
    // Each cell as its A1 name and value text.
    std::vector<std::pair<std::string, std::string>> got;
    for (auto& cell : cells) {
        std::string text;
        double number = 0;
        int count = 0;
        if (cell->GetValue(text))
            got.push_back({cell->GetName(), text});
        else if (cell->GetValue(count))
            got.push_back({cell->GetName(), "#" + std::to_string(count)});
        else if (cell->GetValue(number))
            got.push_back({cell->GetName(), std::to_string(number)});
    }
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(got[0], (std::pair<std::string, std::string> {"A1", "Plot Title:"}));
    EXPECT_EQ(got[1], (std::pair<std::string, std::string> {"C1", "Untitled"}));
    EXPECT_EQ(got[2].first, "A5");
    // The first curve in F and G, the second (after the empty slot, which takes no columns)
    // in I and J; the y label is empty and left out.
    auto has = [&](const std::string& name) {
        for (auto& [n, v] : got)
            if (n == name)
                return true;
        return false;
    };
    EXPECT_TRUE(has("F5"));
    EXPECT_TRUE(has("F7"));
    EXPECT_TRUE(has("F9"));
    EXPECT_FALSE(has("G9"));
    EXPECT_TRUE(has("F12"));
    EXPECT_TRUE(has("G12"));
    EXPECT_TRUE(has("I11"));
    EXPECT_TRUE(has("J11"));
    EXPECT_FALSE(has("I5")); // unnamed
    EXPECT_FALSE(has("L11"));
    // Five labels and the title; F5, F7, F9 and four values; I7, I9 and two values.
    EXPECT_EQ(cells.size(), 5u + 7u + 4u);
}
