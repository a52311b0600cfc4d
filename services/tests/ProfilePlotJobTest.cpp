// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The column profile plot of the tower example after a user's batch run ("VQ5 /R"), driven
/// through its menu command with the column picked and the form answered: the plotted points are
/// the stage values of the column's stored profile, read here straight from the profile file
/// (records of temperature, pressure, a third value, then the vapour and liquid flows).
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/PlotFlags.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "forms/FormRunner.h"
#include "plots/PlotCalls.h"
#include "services/reports/ProfilePlot.h"
#include "services/tests/CapturedCharts.h"
#include "services/tests/RunJobSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace profile_plot_job {

using Chart = tav::test::CapturedChart;
auto& charts = tav::test::capturedCharts;

short picked = 5;
short pick(short* ids, short)
{
    ids[0] = picked;
    return 1;
}

constexpr int Components = 5; // methane, ethane, propane, n-butane, n-pentane
constexpr int Stages = 20;

/// One stage record of the profile file.
struct Record
{
    float T = 0, P = 0, third = 0;
    float V[Components] = {}, L[Components] = {};
};

std::vector<Record> storedProfile(short unit)
{
    std::vector<Record> out;
    std::FILE* f = KVDIRfopen(unit, "P", "rb");
    if (!f)
        return out;
    Record r;
    float raw[2 * Components + 3];
    while (std::fread(raw, sizeof raw, 1, f) == 1) {
        r.T = raw[0];
        r.P = raw[1];
        r.third = raw[2];
        std::memcpy(r.V, raw + 3, sizeof r.V);
        std::memcpy(r.L, raw + 3 + Components, sizeof r.L);
        out.push_back(r);
    }
    std::fclose(f);
    return out;
}

class ProfilePlotJob : public testing::Test
{
protected:
    void SetUp() override
    {
        charts.clear();
        picked = 5;
        tav::plots::setChartWindowOpener(&tav::test::captureChart);
        tav::headlessFormRunner().clear();
        pFcnSelUop = &pick;
    }
    void TearDown() override
    {
        pFcnSelUop = nullptr;
        tav::plots::setChartWindowOpener(nullptr);
        tav::headlessFormRunner().clear();
    }
    static void answer(std::vector<std::pair<int, std::string>> values, long a = 1)
    {
        tav::HeadlessFormRunner::Step s;
        s.values = std::move(values);
        s.answer = a;
        tav::headlessFormRunner().queue(s);
    }
    static std::vector<short> settings(short unit)
    {
        std::vector<short> v(30, -1);
        std::FILE* f = KVDIRfopen(unit, "$PLTW", "rb");
        if (!f)
            return {};
        const std::size_t n = std::fread(v.data(), 2, 30, f);
        std::fclose(f);
        v.resize(n);
        return v;
    }
};

TEST_F(ProfilePlotJob, TheTowerExamplesPlotsAreItsStoredStageProfile)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(TAV_SOURCE_DIR "/examples/light-ends-tower.txt", "LIGHTENDS"));
    ASSERT_EQ(nc, Components);
    const std::vector<Record> profile = storedProfile(5);
    ASSERT_EQ(profile.size(), std::size_t(Stages));

    // The temperature profile: stage s at the stage's stored temperature in the user's unit.
    answer({{7001, "1"}});
    plot_profile();
    ASSERT_EQ(charts.size(), 1u);
    const Chart& t = charts[0];
    EXPECT_STREQ(t.plot.title, "Temperature profile of column 5");
    EXPECT_EQ(std::string(t.plot.y_label),
              std::string("Temperature (") + Get_Temperature_Str() + ")");
    ASSERT_EQ(t.plot.n_curves, 1);
    ASSERT_EQ(t.plot.n_points[0], Stages);
    double lo = 1e30, hi = -1e30;
    for (int s = 1; s <= Stages; ++s) {
        const double T = Get_Temperature(profile[std::size_t(s - 1)].T);
        EXPECT_EQ(t.values[std::size_t(2 * (s - 1))], float(s));
        EXPECT_FLOAT_EQ(t.values[std::size_t(2 * (s - 1) + 1)], float(T)) << "stage " << s;
        lo = std::min(lo, T);
        hi = std::max(hi, T);
    }
    // The condenser is the coldest stage and the reboiler the hottest.
    EXPECT_FLOAT_EQ(float(lo), float(Get_Temperature(profile.front().T)));
    EXPECT_FLOAT_EQ(float(hi), float(Get_Temperature(profile.back().T)));
    // A new settings file draws the stages down the vertical axis, top stage first; the value
    // axis spans the temperatures rounded out to whole degrees; the flag is reset afterwards.
    EXPECT_EQ(t.plot.swap_xy, 1);
    EXPECT_EQ(t.reversed, 1);
    EXPECT_EQ(x_reverse, 0);
    EXPECT_STREQ(t.plot.x_label, "Stage number, top stage first");
    EXPECT_EQ(t.plot.x_min, 1.0f);
    EXPECT_EQ(t.plot.x_max, float(Stages));
    EXPECT_EQ(t.plot.y_max, float(std::trunc(hi + 1.0)));
    EXPECT_EQ(t.plot.y_min, float(std::trunc(lo - 1.0)));
    // The choices are kept in the column's settings file.
    std::vector<short> kept = settings(5);
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(kept[0], 1);
    EXPECT_EQ(kept[7], 1);
    EXPECT_EQ(kept[8], 1);

    // Relative volatilities of ethane and propane to n-butane: (V_i L_k) / (L_i V_k) per stage,
    // from stage 1 (the partial condenser has a vapour).
    charts.clear();
    answer({{7001, "0"}, {7006, "4"}, {7009, "0"}, {7011, "2"}, {7012, "3"}});
    plot_profile();
    ASSERT_EQ(charts.size(), 1u);
    const Chart& a = charts[0];
    ASSERT_EQ(a.plot.n_curves, 2);
    EXPECT_STREQ(a.plot.legend[0], "Ethane");
    EXPECT_STREQ(a.plot.legend[1], "Propane");
    EXPECT_STREQ(a.plot.x_label, "Stage number");
    for (int k = 0; k < 2; ++k) {
        const int i = k + 1;
        ASSERT_EQ(a.plot.n_points[k], Stages);
        for (int s = 1; s <= Stages; ++s) {
            const Record& r = profile[std::size_t(s - 1)];
            const double alpha = double(r.V[i]) * r.L[3] / (double(r.L[i]) * r.V[3]);
            EXPECT_NEAR(a.values[std::size_t(2 * (k * Stages + s - 1) + 1)], alpha, 1e-5 * alpha)
                << "component " << i + 1 << " stage " << s;
        }
    }
    // Propane is more volatile than n-butane on every stage.
    for (int s = 1; s <= Stages; ++s)
        EXPECT_GT(a.values[std::size_t(2 * (Stages + s - 1) + 1)], 1.0f);

    // Liquid mole fractions of propane and n-butane: spread below 1, so no fixed value range.
    charts.clear();
    answer({{7006, "0"}, {7004, "0"}, {7005, "2"}, {7011, "3"}, {7012, "4"}});
    plot_profile();
    ASSERT_EQ(charts.size(), 1u);
    const Chart& x = charts[0];
    EXPECT_STREQ(x.plot.title, "Liquid profile of column 5");
    EXPECT_STREQ(x.plot.y_label, "Mole fraction");
    ASSERT_EQ(x.plot.n_curves, 2);
    for (int k = 0; k < 2; ++k)
        for (int s = 1; s <= Stages; ++s) {
            const Record& r = profile[std::size_t(s - 1)];
            double L = 0;
            for (float l : r.L)
                L += l;
            EXPECT_NEAR(x.values[std::size_t(2 * (k * Stages + s - 1) + 1)], r.L[k + 2] / L, 1e-6)
                << "stage " << s;
        }
    EXPECT_EQ(x.plot.y_min, 0.0f);
    EXPECT_EQ(x.plot.y_max, 0.0f);
}

TEST_F(ProfilePlotJob, AUnitThatIsNoColumnOrACancelledFormPlotsNothing)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(TAV_SOURCE_DIR "/examples/light-ends-tower.txt", "LIGHTENDS"));
    // The drum is no column: nothing is asked, plotted or written.
    picked = 3;
    plot_profile();
    EXPECT_TRUE(charts.empty());
    EXPECT_TRUE(settings(3).empty());
    EXPECT_TRUE(tav::headlessFormRunner().shown().empty());
    // A cancelled form draws nothing, but the column's settings file is written all the same:
    // a new one with the stages down the vertical axis, top stage first.
    picked = 5;
    EXPECT_TRUE(settings(5).empty());
    answer({{7001, "1"}, {7005, "3"}}, 0);
    plot_profile();
    EXPECT_TRUE(charts.empty());
    const std::vector<short> kept = settings(5);
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(kept[0], 0);
    EXPECT_EQ(kept[4], 0);
    EXPECT_EQ(kept[7], 1);
    EXPECT_EQ(kept[8], 1);
    EXPECT_EQ(x_reverse, 0);
    EXPECT_EQ(y_reverse, 0);
}

} // namespace profile_plot_job
