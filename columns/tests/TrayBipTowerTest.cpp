// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction-parameter sets by stage range (the unit's "$BTRAY", tavjob's "traybip") on the
/// inside-out tower, steady and in the batch column's inside-out steps, run as a user's job runs
/// ("VQ5 <job> /R").
#include "columns/tests/ColumnJobRun.h"
#include "engine/SimState.h"
#include "services/tests/BatchHistoryRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

/// The binary (propane, isobutane) on polynomial K-values K = exp(a0 + 0.01 T) with one slope:
/// the volatility a of the first relative to the second is exp(a0,1 - a0,2) at every
/// temperature. The heavy component has a0 = -5.8 in every set, so a liquid of light fraction x
/// is at its bubble point where K(heavy) (1 + (a - 1) x) = 1, T = (5.8 - ln(1 + (a - 1) x)) /
/// 0.01 [R].
double trayBipBubbleT(double a, double x)
{
    return (5.8 - std::log(1.0 + (a - 1.0) * x)) / 0.01;
}

/// The light component's fraction of a stage's liquid flows.
double trayBipLightFraction(const std::vector<double>& l)
{
    return l[0] / (l[0] + l[1]);
}

/// The job files of the binary on the two sets of the steady tower tests: volatility 2.5 in the
/// job's set, 4 in set 2, constant molar overflow by the polynomial enthalpies.
const std::vector<std::pair<std::string, std::string>> TrayBipFiles = {
    {"POLYK", "3 0 0\n4 -4.883709 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n"},
    {"POLYK.2", "3 0 0\n4 -4.413705 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n"},
    {"POLYHL", "0 0\n0\n4 100 0 0 0 0\n5 100 0 0 0 0\n"},
    {"POLYHV", "0 0\n0\n4 5100 0 0 0 0\n5 5100 0 0 0 0\n"}};

class TrayBipTower : public tav::test::ColumnJobRun
{
protected:
    TrayBipTower()
        : ColumnJobRun("TBIPTWR", "TAV_TOWER_LOG")
    {}
};

// The steady distillation tower, and the same column as a crude tower (its input record "C"
// without strippers and pumparounds): 100 lbmol/h of liquid (50 % propane) on stage 5 of 10,
// total condenser, reflux ratio 2, bottoms 50 lbmol/h, constant molar overflow by the
// polynomial enthalpies. The job's set has a volatility of 2.5 (a0 = -4.883709); set 2 ("POLYK.2")
// one of 4 (a0 = ln 4 - 5.8 = -4.413705). The ranges give set 2 to the condenser and to stages 6 to
// 10, and set 1 back to stage 8 by a later range: stages 1, 6, 7, 9 and 10 take set 2, stages
// 2 to 5 (outside every range) and 8 the job's set. Every stage is an equilibrium stage, so the
// tower converges only when every stage's liquid is at its bubble point by its own set's
// K-values (0.02 R; the two sets' bubble points lie 10 to 30 R apart). The distillate then goes
// to a flash drum at its bubble point (mode 1, vapour fraction 0, 100 psia): the drum takes the
// job's set again, its temperature the bubble point at volatility 2.5 of the distillate, not
// the condenser's. Without "$BTRAY" every stage is at the job's set and the drum at the
// condenser's temperature.
TEST_F(TrayBipTower, SteadyTowerStagesTakeTheirSets)
{
    const double first = std::exp(double(float(-4.883709)) - double(float(-5.8)));
    const double second = std::exp(double(float(-4.413705)) - double(float(-5.8)));
    EXPECT_NEAR(first, 2.5, 1e-5);
    EXPECT_NEAR(second, 4.0, 1e-5);
    const char* towers[] = {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=100 13=0 14=0 15=0 16=1 "
                            "17=2 21=4 22=50\n",
                            "unit 1 TPLS in 1 out 2 3\ncrude 1 column stages 10 pressure 100 "
                            "drop 0\ncrude 1 feed 5\ncrude 1 condenser total pressure 100 target "
                            "1 2\ncrude 1 reboiler target 4 50\n"};
    for (const auto& [tower, ranges] :
         {std::pair {towers[0], false}, {towers[0], true}, {towers[1], false}, {towers[1], true}}) {
        SCOPED_TRACE(std::string(tower) + (ranges ? " with ranges" : ""));
        open(std::string("components 4 5\nmodel 1 1\nstream 1 T 450 P 110 flows 50 50\n") + tower +
                 "unit 2 FLAS in 2 out 4 5 set 2=1 3=0 4=100\n" +
                 (ranges ? "traybip 1 1 1 2 6 10 2 8 8 1\n" : ""),
             TrayBipFiles);
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0.0) << m_output;
        EXPECT_NEAR(stream(3).total_flow, 50.0, 1e-3);
        const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 2);
        ASSERT_EQ(st.size(), 10u) << m_output;
        for (std::size_t j = 0; j < st.size(); ++j) {
            const bool setTwo = ranges && (j == 0 || (j >= 5 && j != 7));
            const double x = trayBipLightFraction(st[j].l);
            EXPECT_NEAR(st[j].T, trayBipBubbleT(setTwo ? second : first, x), 0.02)
                << "stage " << j + 1;
        }
        // The distillate is the condenser's liquid; the drum is at its bubble point by the
        // job's set.
        const double xd = trayBipLightFraction(st[0].l);
        ASSERT_EQ(status(2), 0.0) << m_output;
        EXPECT_NEAR(stream(5).temperature, trayBipBubbleT(first, xd), 0.02);
        if (ranges) {
            EXPECT_GT(stream(5).temperature - st[0].T, 10.0);
        }
    }
}

// The batch column's inside-out steps: the binary of volatility 2 (the job's set, a0 =
// ln 2 - 5.8) in five stages (the condenser, three trays, the pot), two operation steps of
// 0.5 h at reflux ratio 3 and 10 lbmol/h of distillate, with a second set of volatility 3
// (a0 = ln 3 - 5.8) on the condenser, trays 2 and 3 and the pot, and the first set again on
// tray 2 by a later range: the condenser, tray 3 and the pot take set 2, tray 2 set 1, tray 4
// (outside every range) the job's set. After every time step of both steps each recorded
// stage's liquid is at its bubble point by its own set (0.01 R). The pot is the stage the
// tower evaluates last: the second step finds the job's set in force again only because the
// first one put it back (else tray 4 would take the pot's set in the second step). Without
// "$BTRAY" every stage is at the job's set.
TEST_F(TrayBipTower, BatchInsideOutStepsTakeTheirSets)
{
    const std::string recorded =
        " dt 0.05 time 0.5 record 1 history 1 0 history 2 0 history 3 0 history 4 0";
    for (const bool ranges : {true, false}) {
        SCOPED_TRACE(ranges);
        open(std::string("components 4 5\nmodel 1 3\n"
                         "unit 1 BATC out 2 3 set 2=5 3=2 4=1 5=2 6=1 8=0 9=14.696\n") +
                 (ranges ? "traybip 1 1 1 2 2 3 2 2 2 1 5 5 2\n" : "") +
                 "batchstep 1 1 startup 2 first 0 3 second 0 10" + recorded +
                 " charge 530 14.696 40 60\nbatchstep 1 2 startup 0 first 0 3 second 0 10" +
                 recorded + "\n",
             {{"POLYK", "3 0 0\n4 -5.106853 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n"},
              {"POLYK.2", "3 0 0\n4 -4.701388 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n"}});
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0.0) << m_output;
        int times = 0;
        for (short step = 1; step <= 2; ++step) {
            const std::vector<tav::test::BatchHistoryRecord> h =
                tav::test::batchStepHistory(1, step);
            for (std::size_t r = 0; r < h.size(); ++r) {
                if (h[r].kind != 0 || h[r].time <= 0)
                    continue;
                // One recording time: step values, accumulator, pot, distillate, then the four
                // recorded stages.
                ASSERT_LT(r + 7, h.size());
                for (int s = 0; s < 4; ++s) {
                    const tav::test::BatchHistoryRecord& rec = h[r + 4 + std::size_t(s)];
                    ASSERT_EQ(rec.number, s + 1);
                    const double x = rec.values[0] / (rec.values[0] + rec.values[1]);
                    const double a = ranges && (s == 0 || s == 2) ? 3.0 : 2.0;
                    EXPECT_NEAR(rec.ten[1], trayBipBubbleT(a, x), 0.01)
                        << "step " << step << " stage " << s + 1 << " t = " << h[r].time;
                }
                ++times;
            }
        }
        EXPECT_EQ(times, 20);
    }
}

// In a dynamic run each time step's tower takes the stage ranges' sets as the steady tower
// does: the tower of the steady test (set 2 on the condenser and on stages 6 to 10, set 1 on
// stage 8 by a later range), the inside-out tower and the simultaneous-correction column,
// solved steady and then run for 5 min in steps of 0.5 min with 2 lbmol in the condenser, 1 on
// each tray and 5 in the reboiler, its inputs unchanged: every stage stays at the steady
// profile (1e-4 of its temperature, of its liquid flow), which is at the bubble points of the
// stages' own sets (the steady test). A step that took the job's set on every stage would move
// the stages of set 2 by 10 to 30 R at once.
TEST_F(TrayBipTower, DynamicStepsKeepTheSteadyProfileOfTheSets)
{
    const char* columns[] = {"TOWR in 1 out 2 3 set 2=10 3=5 12=100 13=0 14=0 15=0 16=1 17=2 21=4 "
                             "22=50",
                             "SCDS in 1 out 2 3 set 2=10 3=5 8=0 10=1 11=2 13=4 14=50 24=0 25=0 "
                             "34=100"};
    for (const char* column : columns) {
        SCOPED_TRACE(column);
        open(std::string("components 4 5\nmodel 1 1\nstream 1 T 450 P 110 flows 50 50\nunit 1 ") +
                 column +
                 "\ntraybip 1 1 1 2 6 10 2 8 8 1\n"
                 "dyncolumn 1 condenser 2 tray 1 reboiler 5 basis moles\n"
                 "dynamic\nsegment 5 step 0.5\nrecord streams 2 3\n",
             TrayBipFiles);
        Dynamics = 0;
        system_time = 0.0f;
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0.0) << m_output;
        const std::vector<tav::test::TrayRecord> steady = tav::test::trayProfile(1, 2);
        ASSERT_EQ(steady.size(), 10u);
        EXPECT_NEAR(steady[0].T, trayBipBubbleT(4.0, trayBipLightFraction(steady[0].l)), 0.02);
        Dynamics = 1;
        system_time = 0.0f;
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0.0) << m_output;
        const std::vector<tav::test::TrayRecord> end = tav::test::trayProfile(1, 2);
        ASSERT_EQ(end.size(), 10u);
        for (std::size_t j = 0; j < end.size(); ++j) {
            EXPECT_NEAR(end[j].T, steady[j].T, 1e-4 * steady[j].T) << "stage " << j + 1;
            const double L = steady[j].l[0] + steady[j].l[1];
            EXPECT_NEAR(end[j].l[0], steady[j].l[0], 1e-4 * L) << "stage " << j + 1;
        }
    }
}

} // namespace
