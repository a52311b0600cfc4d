// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's binary T-x-y diagram on a previous job started as a user starts it:
/// benzene and toluene at 1 atm with Raoult's law against bubble points solved here from the
/// published Antoine constants (log10 P[mmHg] = A - B / (C + t[C]); benzene 6.90565, 1211.033,
/// 220.790; toluene 6.95464, 1344.8, 219.482); the point count and range defaults, the plots and
/// the inputs that calculate nothing.
#include "previous/legacycalc/tools/TxyDiagram.h"

#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "plots/PlotCalls.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "services/tests/CapturedCharts.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

/// Antoine vapour pressure in mmHg at t in C.
double antoine(double A, double B, double C, double t)
{
    return std::pow(10.0, A - B / (C + t));
}
double benzeneMmHg(double t)
{
    return antoine(6.90565, 1211.033, 220.790, t);
}
double tolueneMmHg(double t)
{
    return antoine(6.95464, 1344.8, 219.482, t);
}
/// The Raoult's-law bubble temperature in C of benzene fraction x at 760 mmHg, by bisection.
double raoultBubble(double x)
{
    double lo = 60.0, hi = 130.0;
    for (int k = 0; k < 200; ++k) {
        const double t = 0.5 * (lo + hi);
        const double p = x * benzeneMmHg(t) + (1.0 - x) * tolueneMmHg(t);
        (p > 760.0 ? hi : lo) = t;
    }
    return 0.5 * (lo + hi);
}

/// A point of the T-x-y plot: liquid and vapour fractions of the first component at the
/// bubble temperature (user units).
struct Point
{
    double x = 0, y = 0, T = 0;
};
/// The points of the T-x-y plot: curve "X1" holds (x, T), curve "Y1" (y, T).
std::vector<Point> txyPoints(const tav::test::CapturedChart& chart)
{
    std::vector<Point> points;
    const int n = chart.plot.n_points[0];
    if (chart.plot.n_curves != 2 || chart.plot.n_points[1] != n ||
        chart.values.size() < std::size_t(4 * n))
        return points;
    for (int k = 0; k < n; ++k) {
        Point p;
        p.x = chart.values[std::size_t(2 * k)];
        p.T = chart.values[std::size_t(2 * k + 1)];
        p.y = chart.values[std::size_t(2 * (n + k))];
        EXPECT_FLOAT_EQ(chart.values[std::size_t(2 * (n + k) + 1)], float(p.T));
        points.push_back(p);
    }
    return points;
}

class PreviousTxyDiagram : public vq4::test::PreviousRunFixture
{
protected:
    PreviousTxyDiagram()
    {
        tav::headlessFormRunner().clear();
        tav::test::capturedCharts.clear();
        tav::plots::setChartWindowOpener(&tav::test::captureChart);
        // The form "BINX" is read from the program folder.
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
    }
    ~PreviousTxyDiagram() override
    {
        tav::plots::setChartWindowOpener(nullptr);
        tav::headlessFormRunner().clear();
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    char m_savedProgramPath[sizeof prog_path] = {};
    /// The two components at 1 atm with the K-value model given.
    void load(const char* first, const char* second, int kModel)
    {
        const short a = JobFixture::componentId(first), b = JobFixture::componentId(second);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        writeJob("job JOB1\ncomponents " + std::to_string(a) + " " + std::to_string(b) +
                 "\nmodel 3 3\nstream 1 T 540 P 14.696 flows 50 50\nunit 1 MIXE in 1 out 2\n");
        start();
        vq4::SetModeK(kModel);
        vq4::ReloadRellCOMPDB();
    }
    static void answer(std::vector<std::pair<int, std::string>> values, long a = 1)
    {
        tav::HeadlessFormRunner::Step s;
        s.values = std::move(values);
        s.answer = a;
        tav::headlessFormRunner().queue(s);
    }
    /// The diagram inside a report that is not shown; its result.
    static void diagram(short* result)
    {
        ::Set_Rpt_Dest('N');
        ::Open_Report(nullptr, nullptr);
        *result = vq4::build_tpxy();
        ::Close_Report();
    }
};

TEST_F(PreviousTxyDiagram, BenzeneTolueneBubblePointsFollowRaoultsLawWithAntoinePressures)
{
    load("71-43-2", "108-88-3", 8);
    // Constant pressure at the default 1 atm; "No. of points" 0 and "X mole frac. to" 0 mean
    // 20 intervals from 0 to 1.
    answer({{6001, "1"}, {6002, "2"}, {6003, "0"}, {6006, "0"}, {6007, "0"}, {6008, "0"}});
    short result = 1;
    diagram(&result);
    EXPECT_EQ(result, 0);
    auto& charts = tav::test::capturedCharts;
    ASSERT_EQ(charts.size(), 2u);
    const std::vector<Point> points = txyPoints(charts[1]);
    ASSERT_EQ(points.size(), 21u);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double x = 0.05 * double(k);
        const double t = raoultBubble(x);
        const double y = x * benzeneMmHg(t) / 760.0;
        EXPECT_NEAR(points[k].x, x, 1e-5) << k;
        EXPECT_NEAR(Put_Temperature(points[k].T) / 1.8 - 273.15, t, 0.3) << "x = " << x;
        EXPECT_NEAR(points[k].y, y, 0.005) << "x = " << x;
    }
    // The x-y plot (calculated curve and the diagonal over the values met), then the T-x-y.
    EXPECT_EQ(charts[0].plot.n_curves, 2);
    EXPECT_EQ(charts[0].plot.n_points[0], 21);
    EXPECT_EQ(charts[0].plot.n_points[1], 2);
    EXPECT_STREQ(charts[1].plot.legend[0], "X1");
    EXPECT_STREQ(charts[1].plot.legend[1], "Y1");
    EXPECT_EQ(charts[1].plot.n_points[1], 21);
}

TEST_F(PreviousTxyDiagram, InvalidComponentsOrACancelledFormCalculateNothing)
{
    load("71-43-2", "108-88-3", 8);
    short result = 0;
    answer({{6001, "1"}, {6002, "3"}});
    diagram(&result);
    EXPECT_EQ(result, 1);
    answer({{6001, "1"}, {6002, "2"}}, 0);
    diagram(&result);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(tav::test::capturedCharts.empty());
}

} // namespace
