// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ternary liquid-liquid binodal of water (A), methanol (B) and 1-butanol (C) at 25 C with
/// NRTL (the program's own parameter file) on a job loaded as the program loads it: every tie line
/// has equal activities of all three components in its two liquids (evaluated here with the
/// job's own activity coefficients), the first tie line on the water-butanol edge meets a
/// separate NRTL solution from the published pair parameters, the curve closes at its plait
/// point, and bad input is refused with its message and no chart.
#include "services/phase/BinodalDiagram.h"

#include "engine/EngUnits.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/JobComponents.h"
#include "forms/FormRunner.h"
#include "plots/PlotCalls.h"
#include "services/phase/ResidueCurves.h"
#include "services/tests/CapturedCharts.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace binodal_diagram_test {

using Chart = tav::test::CapturedChart;
auto& charts = tav::test::capturedCharts;

class BinodalDiagram : public testing::Test
{
protected:
    void SetUp() override
    {
        charts.clear();
        tav::plots::setChartWindowOpener(&tav::test::captureChart);
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        tav::plots::setChartWindowOpener(nullptr);
        tav::headlessFormRunner().clear();
    }
    static void load(tav::test::JobFixture& job, std::vector<short> ids)
    {
        tav::test::JobSettings s;
        s.kModel = 10;
        s.idealVapour = true;
        job.writeJob(ids, s);
        job.load();
    }
    static void answer(std::vector<std::pair<int, std::string>> values, long a = 1)
    {
        tav::HeadlessFormRunner::Step s;
        s.form = "PLLE";
        s.values = std::move(values);
        s.answer = a;
        tav::headlessFormRunner().queue(s);
    }
    static std::string user(double kelvin)
    {
        char t[40];
        std::snprintf(t, sizeof t, "%.6f", double(Get_Temperature(kelvin * 1.8)));
        return t;
    }
    static short id(const char* cas)
    {
        const short i = tav::test::JobFixture::componentId(cas);
        EXPECT_GT(i, 0) << cas;
        return i;
    }
};

TEST_F(BinodalDiagram, WaterMethanolButanolTieLinesHaveEqualActivities)
{
    tav::test::JobFixture job;
    load(job, {id("7732-18-5"), id("67-56-1"), id("71-36-3")});
    answer({{6001, "1"},
            {6002, "2"},
            {6003, "3"},
            {6004, user(298.15)},
            {6005, "0.02"},
            {6006, "60"},
            {6007, "0.5"}});
    short result = 1;
    const std::vector<std::string> lines = tav::test::reportLines([&] { result = plot_lle_run(); });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(charts.size(), 1u);
    const Chart& c = charts[0];
    EXPECT_EQ(c.type, tav::plots::BinodalChart);
    ASSERT_EQ(c.plot.n_curves, 2);
    const int n = c.plot.n_points[0];
    ASSERT_EQ(c.plot.n_points[1], n);
    ASSERT_GE(n, 5);
    EXPECT_STREQ(c.plot.legend[0], "Liquid 1");
    EXPECT_STREQ(c.plot.x_label, "Mole % (1-butanol)");

    // Every tie line: (x_C, x_B) in percent of each liquid; a_i = x_i gamma_i equal in both.
    const double T = 298.15 * 1.8;
    double lastGap = 1.0;
    for (int k = 0; k < n; ++k) {
        const double cI = c.values[std::size_t(2 * k)] / 100.0;
        const double bI = c.values[std::size_t(2 * k + 1)] / 100.0;
        const double cII = c.values[std::size_t(2 * (n + k))] / 100.0;
        const double bII = c.values[std::size_t(2 * (n + k) + 1)] / 100.0;
        std::vector<float> x1(200, 0.0f), x2(200, 0.0f), g1(200), g2(200);
        x1[0] = float(1.0 - bI - cI);
        x1[1] = float(bI);
        x1[2] = float(cI);
        x2[0] = float(1.0 - bII - cII);
        x2[1] = float(bII);
        x2[2] = float(cII);
        actcal(x1.data(), T, g1.data());
        actcal(x2.data(), T, g2.data());
        for (int i = 0; i < 3; ++i) {
            const double a1 = x1[std::size_t(i)] * g1[std::size_t(i)];
            const double a2 = x2[std::size_t(i)] * g2[std::size_t(i)];
            EXPECT_NEAR(a1, a2, 1e-3 + 2e-3 * std::max(a1, a2))
                << "tie line " << k + 1 << " component " << i + 1;
        }
        lastGap = std::fabs(cI - cII) + std::fabs(bI - bII);
    }
    // Methanol joins both liquids along the curve, and the curve ends at the plait point, where
    // the two liquids are one.
    EXPECT_EQ(c.values[1], 0.0f);
    EXPECT_GT(c.values[std::size_t(2 * (n - 1) + 1)], 1.0f);
    EXPECT_LT(lastGap, 1e-3);

    // The first tie line is the water-butanol pair's, against a separate NRTL solution from the
    // published parameters of the file (ChemSep's DECHEMA set: tau(water, butanol) =
    // 1325.32682 K / T, tau(butanol, water) = 253.6418175 K / T, alpha = 0.4447): 0.00553 and
    // 0.3991 mole fraction of butanol. (Measured, 0.019 and 0.49, IUPAC-NIST Solubility Data
    // Series 82; this pair is fitted to vapour-liquid data.)
    EXPECT_NEAR(c.values[0] / 100.0, 0.005528, 0.01 * 0.005528);
    EXPECT_NEAR(c.values[std::size_t(2 * n)] / 100.0, 0.39915, 0.01 * 0.39915);
    int rows = 0;
    for (const std::string& l : lines) {
        double v[6];
        if (std::sscanf(l.c_str(), "%lf %lf %lf %lf %lf %lf", v, v + 1, v + 2, v + 3, v + 4,
                        v + 5) == 6)
            ++rows;
    }
    EXPECT_EQ(rows, n);
}

TEST_F(BinodalDiagram, FewerThanThreeOrEqualComponentsAreRefused)
{
    tav::test::JobFixture job;
    load(job, {id("7732-18-5"), id("67-56-1"), id("71-36-3")});
    const auto refused = [](const std::vector<std::string>& lines) {
        for (const std::string& l : lines)
            if (l.find("choose three different components") != std::string::npos)
                return true;
        return false;
    };
    answer({{6001, "1"}, {6002, "1"}, {6003, "3"}});
    short result = 1;
    std::vector<std::string> lines = tav::test::reportLines([&] { result = plot_lle_run(); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(refused(lines));
    EXPECT_TRUE(charts.empty());

    tav::test::JobFixture pair;
    load(pair, {id("7732-18-5"), id("71-36-3")});
    answer({{6001, "1"}, {6002, "2"}, {6003, "3"}});
    lines = tav::test::reportLines([&] { result = plot_lle_run(); });
    EXPECT_TRUE(refused(lines));
    EXPECT_TRUE(charts.empty());
}

// The measured tie lines of the components' regression data set over the curve: the data-set
// index "$BIPTBL" names set 1 for tie lines (option 4) of water, methanol and 1-butanol, whose
// file holds two rows: the water/1-butanol mutual solubilities at 25 C (CRC Handbook: water mole
// fractions 0.98095 and 0.51479) and a row at 40 C, which is not at the diagram's temperature.
TEST_F(BinodalDiagram, MeasuredTieLinesAtTheTemperatureAreOverlaid)
{
    tav::test::JobFixture job;
    load(job, {id("7732-18-5"), id("67-56-1"), id("71-36-3")});
    {
        std::ofstream index(job.jobFolder() + "$BIPTBL", std::ios::binary);
        const std::int16_t record[10] = {4, 3, idcom[0], idcom[1], idcom[2]};
        for (std::int16_t w : record) {
            index.put(char(std::uint16_t(w) & 0xFF));
            index.put(char(std::uint16_t(w) >> 8));
        }
        std::ofstream set(job.jobFolder() + "$BRGS1");
        set << "10 2 1000 1.0e-05 1.0e-05 0 0\n"
            << "1.0e+03 1.0e+02 1.5e+03 B12\n"
            << "5.0e+02 1.0e+02 1.5e+03 B21\n";
        set << "1.0 " << 298.15 * 1.8 << " 0.98095 0.0 0.51479 0.0\n";
        set << "1.0 " << 313.15 * 1.8 << " 0.97 0.0 0.55 0.0\n";
    }
    answer({{6001, "1"},
            {6002, "2"},
            {6003, "3"},
            {6004, user(298.15)},
            {6005, "0.05"},
            {6006, "60"},
            {6007, "0.5"},
            {6008, "1"}});
    short result = 1;
    (void)tav::test::reportLines([&] { result = plot_lle_run(); });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(charts.size(), 1u);
    const Chart& c = charts[0];
    ASSERT_EQ(c.plot.n_curves, 4);
    const int n = c.plot.n_points[0];
    ASSERT_EQ(c.plot.n_points[2], 1);
    ASSERT_EQ(c.plot.n_points[3], 1);
    EXPECT_EQ(c.plot.curve_style[2], 1);
    EXPECT_EQ(c.plot.curve_style[3], 1);
    EXPECT_STREQ(c.plot.legend[2], "Measured liquid 1");
    EXPECT_STREQ(c.plot.legend[3], "Measured liquid 2");
    // (x_C, x_B) in mole percent: 100 - 98.095 and 100 - 51.479 percent of 1-butanol.
    const std::size_t at = std::size_t(4 * n);
    EXPECT_NEAR(c.values[at], 1.905, 1e-3);
    EXPECT_NEAR(c.values[at + 1], 0.0, 1e-6);
    EXPECT_NEAR(c.values[at + 2], 48.521, 1e-3);
    EXPECT_NEAR(c.values[at + 3], 0.0, 1e-6);
}

// The binodal and the residue curve map in one chart (Plot > Binodal/Residue Curves): the
// binodal's two branches as the binodal command traces them, in fractions; one tie line per
// point joining its two liquids; then the curves of the residue map of the same components at
// 1 atm with the binodal's C on the x axis, as the map alone gives them.
TEST_F(BinodalDiagram, CombinedChartHoldsTheBinodalItsTieLinesAndTheResidueMap)
{
    tav::test::JobFixture job;
    load(job, {id("7732-18-5"), id("67-56-1"), id("71-36-3")});
    answer({{6001, "1"},
            {6002, "2"},
            {6003, "3"},
            {6004, user(298.15)},
            {6005, "0.05"},
            {6006, "60"},
            {6007, "0.5"}});
    (void)tav::test::reportLines([&] { (void)plot_lle_run(); });
    ASSERT_EQ(charts.size(), 1u);
    const Chart alone = charts[0];
    const int n = alone.plot.n_points[0];
    ASSERT_GE(n, 5);

    charts.clear();
    tav::HeadlessFormRunner::Step s;
    s.form = "BNRS";
    s.values = {{6002, "1"},          {6003, "2"},    {6004, "3"},  {6008, "3"},
                {6024, user(298.15)}, {6025, "0.05"}, {6026, "60"}, {6027, "0.5"}};
    s.answer = 1;
    tav::headlessFormRunner().queue(s);
    short result = 1;
    const auto lines = tav::test::reportLines([&] { result = bnrs_run(); });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(charts.size(), 1u);
    const Chart& c = charts[0];
    EXPECT_EQ(c.type, tav::plots::NotesChart);
    EXPECT_STREQ(c.plot.title, "Water/Methanol/1-butanol By NRTL");
    EXPECT_EQ(std::string(c.plot.legend[0]).rfind("Residue curves at", 0), 0u) << c.plot.legend[0];

    // The residue map alone, on the values the combined chart hands it.
    float map[20] = {0, 3, 2, 1, 0, 14.696f, 0, 3, 0.02f, 0};
    PLOT_WK plot {};
    std::vector<float> buffer(10000000);
    long stored = 0;
    ASSERT_EQ(rd_curve_map(map, &plot, buffer.data(), long(buffer.size()), &stored), 0);
    ASSERT_EQ(c.plot.n_curves, 2 + n + plot.n_curves);
    EXPECT_STREQ(c.plot.x_label, plot.x_label);
    for (int k = 1; k < 4; ++k)
        EXPECT_STREQ(c.plot.legend[k], plot.legend[k]);

    ASSERT_EQ(c.plot.n_points[0], n);
    ASSERT_EQ(c.plot.n_points[1], n);
    for (int k = 0; k < 4 * n; ++k)
        EXPECT_FLOAT_EQ(c.values[std::size_t(k)], alone.values[std::size_t(k)] / 100.0f) << k;
    std::size_t at = std::size_t(4 * n);
    for (int k = 0; k < n; ++k) {
        ASSERT_EQ(c.plot.n_points[2 + k], 2);
        EXPECT_EQ(c.plot.curve_style[2 + k], -2);
        EXPECT_FLOAT_EQ(c.values[at], c.values[std::size_t(2 * k)]);
        EXPECT_FLOAT_EQ(c.values[at + 1], c.values[std::size_t(2 * k + 1)]);
        EXPECT_FLOAT_EQ(c.values[at + 2], c.values[std::size_t(2 * (n + k))]);
        EXPECT_FLOAT_EQ(c.values[at + 3], c.values[std::size_t(2 * (n + k) + 1)]);
        at += 4;
    }
    std::size_t from = 0;
    for (int k = 0; k < plot.n_curves; ++k) {
        ASSERT_EQ(c.plot.n_points[2 + n + k], plot.n_points[k]);
        EXPECT_EQ(c.plot.curve_style[2 + n + k], plot.curve_style[k]);
        for (int q = 0; q < 2 * plot.n_points[k]; ++q)
            ASSERT_FLOAT_EQ(c.values[at++], buffer[from++]) << "map curve " << k;
    }
    int rows = 0;
    for (const std::string& l : lines) {
        double v[6];
        if (std::sscanf(l.c_str(), "%lf %lf %lf %lf %lf %lf", v, v + 1, v + 2, v + 3, v + 4,
                        v + 5) == 6)
            ++rows;
    }
    EXPECT_EQ(rows, n);

    // Equal components: message 3272 and no chart.
    charts.clear();
    s.values = {{6002, "1"}, {6003, "1"}, {6004, "3"}};
    tav::headlessFormRunner().queue(s);
    (void)tav::test::reportLines([&] { result = bnrs_run(); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(charts.empty());
}

} // namespace binodal_diagram_test
