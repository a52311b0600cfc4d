// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's column profile plot and stream property plot on previous jobs run as a
/// user runs them: the deethaniser's temperatures as its stored profile "P" records them, its
/// relative volatilities against n-butane equal to K_i / K_base worked out here from the stored
/// stage flows, the settings file of a first plot, the batch step divisor; water's liquid
/// density against IAPWS-IF97 (the saturated-liquid volumes of the reference table), the point
/// count and temperature range defaults.
#include "previous/legacycalc/tools/ColumnProfilePlot.h"

#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "plots/PlotCalls.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/legacycalc/tools/StreamPropertyPlot.h"
#include "services/tests/CapturedCharts.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace column_profile_plot_test {

using tav::test::JobFixture;

/// Ethane, propane, n-butane and n-pentane on stage 5 of 10 at 410 psia; stage 1 a partial
/// condenser at 400 psia; reflux ratio 2.5 and bottoms 70 lbmol/h; SRK.
const char* const Deethaniser = "job JOB1\ncomponents 2 3 4 6\nmodel 3 3\n"
                                "stream 1 T 560 P 410 flows 5 25 40 30\n"
                                "unit 1 TOWR in 1 out 2 3 label DEETHANISER set 2=10 3=5 12=400 "
                                "15=1 16=1 17=2.5 21=4 22=70\n";

struct Stage
{
    float T = 0, P = 0;
    std::vector<float> v, l;
};

class PreviousProfilePlots : public vq4::test::PreviousRunFixture
{
protected:
    PreviousProfilePlots()
    {
        tav::headlessFormRunner().clear();
        tav::test::capturedCharts.clear();
        tav::plots::setChartWindowOpener(&tav::test::captureChart);
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
    }
    ~PreviousProfilePlots() override
    {
        pFcnSelUop = nullptr;
        pFcnSelStr = nullptr;
        tav::plots::setChartWindowOpener(nullptr);
        tav::headlessFormRunner().clear();
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    char m_savedProgramPath[sizeof prog_path] = {};

    static void answer(const char* form, std::vector<std::pair<int, std::string>> values)
    {
        tav::HeadlessFormRunner::Step s;
        s.form = form;
        s.values = std::move(values);
        s.answer = 1;
        tav::headlessFormRunner().queue(s);
    }
    /// The stored profile of unit 1.
    static std::vector<Stage> profile(int stages)
    {
        std::vector<Stage> out;
        std::FILE* f = vq4::KVDIRfopen(1, "P", "rb");
        if (!f)
            return out;
        const short fd = short(fileno(f));
        for (int s = 1; s <= stages; ++s) {
            Stage st;
            st.v.assign(200, 0.0f);
            st.l.assign(200, 0.0f);
            float eff = 0;
            if (gettray(fd, nc, short(s), &st.T, &st.P, &eff, st.v.data(), st.l.data()) != 0)
                break;
            out.push_back(st);
        }
        std::fclose(f);
        return out;
    }
    /// The points of curve k of a chart.
    static std::vector<std::pair<float, float>> curve(const tav::test::CapturedChart& c, int k)
    {
        std::size_t at = 0;
        for (int j = 0; j < k; ++j)
            at += 2 * std::size_t(c.plot.n_points[j]);
        std::vector<std::pair<float, float>> points;
        for (int p = 0; p < c.plot.n_points[k]; ++p)
            points.emplace_back(c.values[at + 2 * std::size_t(p)],
                                c.values[at + 2 * std::size_t(p) + 1]);
        return points;
    }
};

TEST_F(PreviousProfilePlots, ColumnTemperaturesAsRecordedAndRelativeVolatilitiesAsKRatios)
{
    writeJob(Deethaniser);
    ASSERT_EQ(run(), vq4::RunDone);
    const std::vector<Stage> st = profile(10);
    ASSERT_EQ(st.size(), 10u);
    const std::string settings = tav::resolveCase("$PLTW1");
    std::remove(settings.c_str());

    // From the run view's command: the column picked, its first plot the temperature profile.
    pFcnSelUop = [](short* ids, short) -> short {
        ids[0] = 1;
        return 1;
    };
    answer("PLTW", {{7001, "1"}});
    vq4::RellPlotTowerProfiles();
    auto& charts = tav::test::capturedCharts;
    ASSERT_EQ(charts.size(), 1u);
    {
        const auto& c = charts[0];
        ASSERT_EQ(c.plot.n_curves, 1);
        const auto points = curve(c, 0);
        ASSERT_EQ(points.size(), 10u);
        for (std::size_t s = 0; s < 10; ++s) {
            EXPECT_EQ(points[s].first, float(s + 1));
            EXPECT_NEAR(points[s].second, Get_Temperature(st[s].T), 1e-3) << "stage " << s + 1;
        }
        // A first plot puts the stages on the vertical axis, top stage first, and keeps that.
        EXPECT_EQ(c.plot.swap_xy, 1);
        std::ifstream f(settings, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
        ASSERT_EQ(bytes.size(), 60u);
        EXPECT_EQ(bytes[0], 1);
        EXPECT_EQ(bytes[14], 1);
        EXPECT_EQ(bytes[16], 1);
    }

    // Relative volatilities of ethane, propane and n-pentane against n-butane (position 3).
    charts.clear();
    answer("PLTW", {{7001, "0"}, {7006, "3"}, {7011, "1"}, {7012, "2"}, {7013, "4"}, {7014, "9"}});
    vq4::build_tower_profile(1, 0);
    ASSERT_EQ(charts.size(), 1u);
    const auto& c = charts[0];
    // The slot beyond the job's components is left out.
    ASSERT_EQ(c.plot.n_curves, 3);
    const int comps[3] = {0, 1, 3};
    for (int k = 0; k < 3; ++k) {
        const auto points = curve(c, k);
        ASSERT_EQ(points.size(), 10u) << k;
        for (std::size_t s = 0; s < 10; ++s) {
            const Stage& g = st[s];
            double V = 0, L = 0;
            for (int i = 0; i < 4; ++i) {
                V += g.v[std::size_t(i)];
                L += g.l[std::size_t(i)];
            }
            const auto K = [&](int i) {
                return (g.v[std::size_t(i)] / V) / (g.l[std::size_t(i)] / L);
            };
            const double alpha = K(comps[k]) / K(2);
            EXPECT_NEAR(points[s].second, alpha, 1e-4 * alpha)
                << "component " << comps[k] << " stage " << s + 1;
        }
    }
    // Ethane is the most volatile, pentane less volatile than the base.
    EXPECT_GT(curve(c, 0)[4].second, curve(c, 1)[4].second);
    EXPECT_LT(curve(c, 2)[4].second, 1.0f);
}

TEST_F(PreviousProfilePlots, ABatchStepsDivisorIsOneWithoutItsRecord)
{
    writeJob(Deethaniser);
    ASSERT_EQ(run(), vq4::RunDone);
    EXPECT_EQ(vq4::get_brec_float(1, 1), 1.0f);
    EXPECT_EQ(vq4::get_brec_float(7, 2), 1.0f);
}

/// Saturated-liquid specific volumes of water, m3/kg, IAPWS-IF97 (reference table
/// steam_saturation.tsv): 280, 300, 325 and 350 K. At 1 atm the compressed liquid differs by
/// less than 0.01 %.
struct WaterRow
{
    double T, v;
};
constexpr WaterRow WaterIf97[] = {
    {280.0, 0.001000138}, {300.0, 0.001003498}, {325.0, 0.001013005}, {350.0, 0.001026994}};

TEST_F(PreviousProfilePlots, WaterLiquidDensityWithinTwoPercentOfIapwsIf97)
{
    const short water = JobFixture::componentId("7732-18-5");
    ASSERT_GT(water, 0);
    writeJob("job JOB1\ncomponents " + std::to_string(water) +
             "\nmodel 3 3\nstream 1 T 540 P 14.696 flows 100\nunit 1 MIXE in 1 out 2\n");
    ASSERT_EQ(run(), vq4::RunDone);
    // 280 K to 350 K in 15 points, 5 K apart.
    const auto user = [](double kelvin) {
        char t[40];
        std::snprintf(t, sizeof t, "%.6f", double(Get_Temperature(kelvin * 1.8)));
        return std::string(t);
    };
    answer("PPRO", {{6001, "2"}, {6002, user(280.0)}, {6003, user(350.0)}, {6004, "15"}});
    pFcnSelStr = [](short* ids, short) -> short {
        ids[0] = 1;
        return 1;
    };
    vq4::RellPlotStreamProps();
    auto& charts = tav::test::capturedCharts;
    ASSERT_EQ(charts.size(), 1u);
    const auto points = curve(charts[0], 0);
    ASSERT_EQ(points.size(), 15u);
    for (const WaterRow& r : WaterIf97) {
        const std::size_t k = std::size_t(std::lround((r.T - 280.0) / 5.0));
        EXPECT_NEAR(Put_Temperature(points[k].first) / 1.8, r.T, 1e-3);
        const double rho = Put_Liq_Den(points[k].second) * 16.018463; // kg/m3
        EXPECT_NEAR(rho, 1.0 / r.v, 0.02 / r.v) << r.T << " K";
    }
}

TEST_F(PreviousProfilePlots, PropertyPointCountAndRangeDefaults)
{
    const short water = JobFixture::componentId("7732-18-5");
    writeJob("job JOB1\ncomponents " + std::to_string(water) +
             "\nmodel 3 3\nstream 1 T 540 P 14.696 flows 100\nunit 1 MIXE in 1 out 2\n");
    ASSERT_EQ(run(), vq4::RunDone);
    const auto inReport = [] {
        ::Set_Rpt_Dest('N');
        ::Open_Report(nullptr, nullptr);
        vq4::build_stream_prop_curve(1);
        ::Close_Report();
    };
    auto& charts = tav::test::capturedCharts;
    // One point asked for: 20, the last exactly at T max; T min 0 is 0 in the user's scale.
    const double tMax = Get_Temperature(600.0);
    char top[40];
    std::snprintf(top, sizeof top, "%.6f", tMax);
    answer("PPRO", {{6001, "2"}, {6002, "0"}, {6003, top}, {6004, "1"}});
    inReport();
    ASSERT_EQ(charts.size(), 1u);
    auto points = curve(charts[0], 0);
    ASSERT_EQ(points.size(), 20u);
    EXPECT_NEAR(points.front().first, 0.0, 1e-4);
    EXPECT_NEAR(points.back().first, tMax, 1e-3);
    // T min above T max: every point at T max.
    charts.clear();
    answer("PPRO", {{6001, "2"}, {6002, top}, {6003, "50"}, {6004, "5"}});
    inReport();
    ASSERT_EQ(charts.size(), 1u);
    points = curve(charts[0], 0);
    ASSERT_EQ(points.size(), 5u);
    for (const auto& p : points)
        EXPECT_NEAR(p.first, 50.0, 1e-4);
    // Both ends not positive: nothing.
    charts.clear();
    answer("PPRO", {{6001, "2"}, {6002, "0"}, {6003, "0"}});
    inReport();
    EXPECT_TRUE(charts.empty());
}

} // namespace column_profile_plot_test
