// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Charts built from plot records: ranges, reversed and swapped axes, logarithmic widening, the
/// binodal tie lines, the layout of long legends and notes, the curve colours, the dialog's
/// category labels, and the data exports. Expected values are worked out by hand in each case.
#include "plots/ChartModel.h"

#include "engine/PlotFlags.h"
#include "plots/PlotCalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tav::plots;

/// A zero-filled record with curves of the given points (x, y pairs per curve).
struct Plot
{
    std::unique_ptr<PLOT_WK> record = std::make_unique<PLOT_WK>();
    std::vector<float> values;

    explicit Plot(const std::vector<std::vector<std::pair<float, float>>>& curves)
    {
        std::memset(record.get(), 0, sizeof(PLOT_WK));
        std::strcpy(record->title, "T");
        std::strcpy(record->x_label, "X");
        std::strcpy(record->y_label, "Y");
        record->n_curves = short(curves.size());
        for (std::size_t c = 0; c < curves.size(); ++c) {
            record->n_points[c] = int(curves[c].size());
            std::snprintf(record->legend[c], 81, "curve %zu", c);
            for (auto [x, y] : curves[c]) {
                values.push_back(x);
                values.push_back(y);
            }
        }
    }
    ChartModel build(short type, ChartHost host = ChartHost::Window) const
    {
        return buildChartModel(type, *record, values.data(), host);
    }
};

struct Flags
{
    Flags(bool x, bool y)
    {
        x_reverse = x;
        y_reverse = y;
    }
    ~Flags() { x_reverse = y_reverse = 0; }
    Flags(const Flags&) = delete;
    Flags& operator=(const Flags&) = delete;
};

const std::vector<std::vector<std::pair<float, float>>> line3 = {{{2, 2}, {4, 5}, {6, 8}}};

TEST(ChartModel, RangesFixedOnlyWhenABoundIsSet)
{
    Plot plot(line3);
    ChartModel automatic = plot.build(XyChart);
    EXPECT_FALSE(automatic.horizontal.fixed);
    EXPECT_FALSE(automatic.vertical.fixed);
    // One non-zero bound fixes both bounds of that axis.
    plot.record->x_max = 5;
    plot.record->y_min = -1;
    plot.record->y_max = 9;
    ChartModel fixed = plot.build(XyChart);
    EXPECT_TRUE(fixed.horizontal.fixed);
    EXPECT_EQ(fixed.horizontal.min, 0);
    EXPECT_EQ(fixed.horizontal.max, 5);
    EXPECT_TRUE(fixed.vertical.fixed);
    EXPECT_EQ(fixed.vertical.min, -1);
    EXPECT_EQ(fixed.vertical.max, 9);
}

TEST(ChartModel, ReversedXRunsOverNegatedRangeAndExportsCallerValues)
{
    Flags flags(true, false);
    Plot plot(line3);
    plot.record->x_max = 10;
    ChartModel chart = plot.build(XyChart);
    EXPECT_TRUE(chart.horizontal.reversed);
    EXPECT_EQ(chart.horizontal.min, -10);
    EXPECT_EQ(chart.horizontal.max, 0);
    EXPECT_EQ(chart.curves[0].horizontal[1], -4);
    double x, y;
    chart.callerPoint(0, 1, x, y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 5);
}

TEST(ChartModel, SwappedAxesExchangeLabelsAndValues)
{
    Plot plot(line3);
    plot.record->swap_xy = 1;
    ChartModel chart = plot.build(XyChart);
    EXPECT_EQ(chart.horizontal.title, "Y");
    EXPECT_EQ(chart.vertical.title, "X");
    EXPECT_EQ(chart.curves[0].horizontal[1], 5);
    EXPECT_EQ(chart.curves[0].vertical[1], 4);
    // The export gives the caller's x first and the labels in x, y order.
    const std::string csv = chartDataExport(chart, ',');
    EXPECT_NE(csv.find("Axis Labels:, ,X,Y,\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(" , ,4, 5,\n"), std::string::npos) << csv;
    // A label with the separator in it stays one cell; a quote in it is doubled.
    chart.xLabel = "Temperature, C";
    chart.yLabel = "Duty \"net\"";
    const std::string quoted = chartDataExport(chart, ',');
    EXPECT_NE(quoted.find("Axis Labels:, ,\"Temperature, C\",\"Duty \"\"net\"\"\",\n"),
              std::string::npos)
        << quoted;
    EXPECT_NE(
        chartDataExport(chart, ';').find("Axis Labels:; ;Temperature, C;\"Duty \"\"net\"\"\";\n"),
        std::string::npos);
}

TEST(ChartModel, NarrowLogRangesAreWidened)
{
    // y from 2 to 8: 8 < 10 x 2, so the axis shows 2 / 4 = 0.5 to 8 x 3 = 24.
    Plot plot(line3);
    plot.record->log_y = 1;
    ChartModel chart = plot.build(XyChart);
    EXPECT_TRUE(chart.vertical.log);
    EXPECT_TRUE(chart.vertical.fixed);
    EXPECT_DOUBLE_EQ(chart.vertical.min, 0.5);
    EXPECT_DOUBLE_EQ(chart.vertical.max, 24);
    // y from 1 to 10 keeps the automatic range (10 is not below 10 x 1).
    Plot wide({{{1, 1}, {2, 10}}});
    wide.record->log_y = 1;
    EXPECT_FALSE(wide.build(XyChart).vertical.fixed);
    // The Log Y command on data 10..50 sets 2.5 to 150.
    Plot command({{{1, 10}, {2, 50}}});
    ChartModel linear = command.build(XyChart);
    setAxisLog(linear, true);
    EXPECT_TRUE(linear.vertical.log);
    EXPECT_DOUBLE_EQ(linear.vertical.min, 2.5);
    EXPECT_DOUBLE_EQ(linear.vertical.max, 150);
    setAxisLinear(linear, true);
    EXPECT_FALSE(linear.vertical.log);
    EXPECT_DOUBLE_EQ(linear.vertical.min, 2.5);
}

TEST(ChartModel, BinodalRunsFrom0To100WithTieLines)
{
    Plot plot({{{10, 80}, {20, 60}, {30, 45}}, {{90, 5}, {75, 15}, {60, 30}}});
    ChartModel chart = plot.build(BinodalChart);
    EXPECT_TRUE(chart.horizontal.fixed);
    EXPECT_EQ(chart.horizontal.min, 0);
    EXPECT_EQ(chart.horizontal.max, 100);
    EXPECT_EQ(chart.vertical.max, 100);
    ASSERT_EQ(chart.tieLines.size(), 3u);
    // Tie line 1 joins (20, 60) of curve 0 and (75, 15) of curve 1.
    EXPECT_EQ(chart.tieLines[1].horizontal, (std::vector<double> {20, 75}));
    EXPECT_EQ(chart.tieLines[1].vertical, (std::vector<double> {60, 15}));
    EXPECT_TRUE(chart.tieLines[1].tiePattern);
    EXPECT_FALSE(chart.tieLines[1].markers);
    // Tie lines are no data: they are not exported.
    EXPECT_NE(chartDataExport(chart, ',').find("Data Points:, , ,3, ,3, ,\n"), std::string::npos);
}

TEST(ChartModel, LayoutAndColoursByCurveCount)
{
    std::vector<std::vector<std::pair<float, float>>> curves(16, {{1, 1}, {2, 2}});
    Plot plot(curves);
    ChartModel chart = plot.build(XyChart);
    EXPECT_EQ(chart.plotArea.bottom, 76);
    EXPECT_EQ(chart.legendPlace.top, 82);
    EXPECT_EQ(chart.legendRows, 6); // 16 / 5 + 3
    EXPECT_EQ(chart.curves[10].colour, (Rgb {255, 0, 0}));
    EXPECT_EQ(chart.curves[10].colour, chart.curves[0].colour);
    EXPECT_EQ(chart.curves[1].colour, (Rgb {0, 128, 128}));
    EXPECT_TRUE(chart.curves[10].coloured);
    EXPECT_EQ(plot.build(XyChart, ChartHost::Dialog).legendRows, 4);
    Plot few(line3);
    EXPECT_EQ(few.build(XyChart).plotArea.bottom, 82);
    EXPECT_EQ(few.build(XyChart).legendRows, 4);
}

TEST(ChartModel, NotesChartHasNoLegendAndPrintsItsNotes)
{
    Plot plot(line3);
    std::strcpy(plot.record->legend[0], "Feed 100 kmol/h");
    std::strcpy(plot.record->legend[1], "");
    std::strcpy(plot.record->legend[2], "Reflux 2.5");
    std::strcpy(plot.record->legend[4], "Stages 12");
    std::strcpy(plot.record->legend[10], "Condenser total");
    ChartModel chart = plot.build(NotesChart);
    EXPECT_FALSE(chart.legend);
    EXPECT_EQ(chart.notes1, "Feed 100 kmol/h\nReflux 2.5");
    EXPECT_EQ(chart.notes2, "Stages 12\nCondenser total");
    EXPECT_EQ(chart.plotArea.bottom, 76);
    EXPECT_EQ(chart.curves[0].name, "");
    EXPECT_NE(chartDataExport(chart, ',').find("Set Name:, , ,, ,\n"), std::string::npos);
}

TEST(ChartModel, BarChartLabelsAndClearsReverse)
{
    Flags flags(true, false);
    Plot plot({{{1.7f, 3}, {2.2f, 4}}});
    ChartModel window = plot.build(BarChart);
    EXPECT_EQ(x_reverse, 0);
    EXPECT_EQ(window.curves[0].categories, (std::vector<std::string> {"1.7", "2.2"}));
    ChartModel dialog = plot.build(BarChart, ChartHost::Dialog);
    EXPECT_EQ(dialog.curves[0].categories, (std::vector<std::string> {"1", "2"}));
    plot.record->swap_xy = 1;
    EXPECT_TRUE(plot.build(BarChart).horizontalBars);
}

TEST(ChartExports, CurvesOfThreeAndFivePoints)
{
    Plot plot(
        {{{1, 10}, {2, 20}, {3, 30}}, {{0.5f, 1}, {1.5f, 2}, {2.5f, 3}, {3.5f, 4}, {4.5f, 5}}});
    std::strcpy(plot.record->legend[0], "A");
    std::strcpy(plot.record->legend[1], "B");
    const ChartModel chart = plot.build(XyChart);
    EXPECT_EQ(chartDataExport(chart, ','), "Plot Title:, ,T,\n"
                                           "Set Name:, , ,A, ,B, ,\n"
                                           "Data Points:, , ,3, ,5, ,\n"
                                           "Axis Labels:, ,X,Y,X,Y,\n"
                                           " , ,1, 10,0.5, 1,\n"
                                           " , ,2, 20,1.5, 2,\n"
                                           " , ,3, 30,2.5, 3,\n"
                                           " , , , ,3.5, 4,\n"
                                           " , , , ,4.5, 5,\n"
                                           "\n");
    EXPECT_EQ(chartDataExport(chart, ';'), "Plot Title:; ;T;\n"
                                           "Set Name:; ; ;A; ;B; ;\n"
                                           "Data Points:; ; ;3; ;5; ;\n"
                                           "Axis Labels:; ;X;Y;X;Y;\n"
                                           " ; ;1; 10;0.5; 1;\n"
                                           " ; ;2; 20;1.5; 2;\n"
                                           " ; ;3; 30;2.5; 3;\n"
                                           " ; ; ; ;3.5; 4;\n"
                                           " ; ; ; ;4.5; 5;\n"
                                           "\n");
}

TEST(PlotCalls, WithoutChartWindowsNothingIsShown)
{
    setChartWindowOpener(nullptr);
    Plot plot(line3);
    EXPECT_EQ(plotxy(plot.record.get(), plot.values.data()), 1);
    EXPECT_EQ(ppxy(plot.record.get(), plot.values.data()), 1);
    EXPECT_EQ(pendingPlotRequest().plot, nullptr);
    EXPECT_EQ(pendingPlotRequest().type, XyChart);
    EXPECT_EQ(plot_bar_chart(plot.record.get(), plot.values.data()), 1);
    EXPECT_EQ(pendingPlotRequest().type, BarChart);
}

} // namespace

namespace {

// Ticks of ranges a user sets: the steps worked out by hand as the largest of 1, 2, 2.5 and 5
// times a power of ten that gives at least 4 intervals, the first tick the step's least multiple
// at or above the low end.
TEST(RoundTicks, ManualRangesGetRoundStepsFromTheFirstMultipleInside)
{
    struct Case
    {
        double low, high, first, step;
    };
    const Case cases[] = {
        {-158.993, 500, -100, 100},    // span 659: 200 gives 3.3 intervals, 100 gives 6.6
        {0, 1, 0, 0.25},               // 0.5 gives 2, 0.25 gives 4
        {-3, 7, -2.5, 2.5},            // 10 / 2.5 = 4
        {0.013, 0.0171, 0.013, 0.001}, // 4.1 intervals of 0.001
        {1e5, 9.99e5, 2e5, 2e5},       // 8.99e5 / 2e5 = 4.5
        {-0.7, -0.1, -0.7, 0.1},       // 6 intervals of 0.1
        {-1e-3, 4e-3, -1e-3, 1e-3},    // 5 intervals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const tav::plots::AxisTicks t = tav::plots::roundTicks(c.low, c.high);
        EXPECT_NEAR(t.step, c.step, 1e-12 * std::fabs(c.step));
        EXPECT_NEAR(t.first, c.first, 1e-9 * c.step);
        const double intervals = (c.high - c.low) / t.step;
        EXPECT_GE(intervals, 4 - 1e-9);
        EXPECT_LE(intervals, 10 + 1e-9);
    }
    // An empty or broken range: step 1 from its low end.
    for (const auto& [low, high] :
         {std::pair {5.0, 5.0}, std::pair {7.0, 2.0}, std::pair {0.0, std::nan("")}}) {
        const tav::plots::AxisTicks t = tav::plots::roundTicks(low, high);
        EXPECT_EQ(t.step, 1);
        EXPECT_EQ(t.first, low);
    }
}

} // namespace
