// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The secant iterations of the simultaneous-correction column whose slope comes from a trial
/// solve: the target adjustment of the steady column (each of its varied targets: a condenser
/// or reboiler duty, the reflux ratio, the distillate, a side draw) and the top-pressure
/// iteration of the dynamic column with a floating pressure, run as a user runs them ("VQ5
/// <job> /R" on a job written by tavjob).
#include "columns/tests/ColumnJobRun.h"
#include "columns/tests/DynamicColumnRun.h"
#include "engine/SimState.h"
#include "engine/jobstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace {

using SlopeTray = tav::test::TrayRecord;

double slopeSum(const std::vector<double>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0);
}

/// The deethaniser (methane, ethane, propane, n-butane, SRK; 100 lbmol/h of liquid at 410 psia
/// to stage 5 of 10, partial condenser at 400 psia) with its condenser and reboiler targets and
/// further unit parameters; a side draw (16) leaves through a third outlet.
std::string slopeDeethaniser(const std::string& targets)
{
    const bool draw = (" " + targets).find(" 16=") != std::string::npos;
    return "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
           "unit 1 SCDS in 1 out 2 3" +
           std::string(draw ? " 4" : "") + " set 2=10 3=5 8=1 24=5 25=5 34=400 " + targets + "\n";
}

class AdjustSlope : public tav::test::ColumnJobRun
{
protected:
    AdjustSlope()
        : ColumnJobRun("ADJS", "TAV_ADJUST_LOG")
    {}
    /// The column's results after a run of the job.
    struct SlopeColumn
    {
        double status = 0, Qc = 0, Qr = 0, D = 0, R = 0;
        std::vector<SlopeTray> profile;
    };
    SlopeColumn solve(const std::string& targets)
    {
        open(slopeDeethaniser(targets));
        SlopeColumn s;
        EXPECT_EQ(runVq5(), 0) << m_output;
        s.status = status(1);
        s.Qc = param(1, 38);
        s.Qr = param(1, 39);
        s.D = stream(2).total_flow;
        s.profile = tav::test::trayProfile(1, nc);
        if (!s.profile.empty() && s.D > 0)
            s.R = slopeSum(s.profile[0].l) / s.D;
        return s;
    }
    /// Every stage's temperature and flows of `a` equal those of `b` within `tol` (relative).
    static void expectSameProfile(const std::vector<SlopeTray>& a,
                                  const std::vector<SlopeTray>& b,
                                  double tol,
                                  const char* what)
    {
        ASSERT_EQ(a.size(), b.size()) << what;
        for (std::size_t j = 0; j < a.size(); ++j) {
            EXPECT_NEAR(a[j].T, b[j].T, tol * b[j].T) << what << " stage " << j + 1;
            for (std::size_t i = 0; i < b[j].l.size(); ++i) {
                EXPECT_NEAR(a[j].l[i], b[j].l[i], tol * slopeSum(b[j].l))
                    << what << " stage " << j + 1 << " component " << i;
                EXPECT_NEAR(a[j].v[i], b[j].v[i], tol * slopeSum(b[j].v) + 1e-9)
                    << what << " stage " << j + 1 << " component " << i;
            }
        }
    }
};

} // namespace

// The target adjustment varies each of the column's targets until the top product holds the
// propane fraction (or a stage has the temperature) of a column solved first with plain
// targets (reflux ratio 0.5 or 2.5, bottoms 70 lbmol/h; with a side draw of 5 lbmol/h of stage
// 3's liquid for the draw's case): started 10 % off, the varied target must come back to that
// column's value (its condenser duty, its reboiler duty, its reflux ratio, its distillate, its
// draw). A duty changed by the
// adjustment's trial hundredth moves the scaled energy balances less than the solve's
// tolerance: the adjustment must still find the slope. Each adjusted run ends converged with
// the goal met within the adjustment's 1e-4, the target within 2e-3 of the plain column's, and
// the column solved again with the adjusted target as a plain target has the same profile
// within 1e-4. A duty that already meets the goal is left as given.
TEST_F(AdjustSlope, EveryVariedTargetMeetsTheGoal)
{
    for (double R : {0.5, 2.5}) {
        const std::string ratio = "10=1 11=" + std::to_string(R);
        const std::string draw = " 16=3 17=5 106=-2";
        const SlopeColumn plain = solve(ratio + " 13=4 14=70");
        ASSERT_EQ(plain.status, 0.0) << m_output;
        ASSERT_EQ(plain.profile.size(), 10u);
        const double x3 = stream(2).comp_flow[2] / plain.D;
        const SlopeColumn drawn = solve(ratio + " 13=4 14=70" + draw);
        ASSERT_EQ(drawn.status, 0.0) << m_output;
        const double x3drawn = stream(2).comp_flow[2] / drawn.D;
        EXPECT_NEAR(plain.D, 30.0, 1e-4);
        EXPECT_NEAR(drawn.D, 25.0, 1e-4);
        struct Case
        {
            const char* what;
            std::string targets;   ///< the adjusted column's targets and its varied one (114)
            std::string plainMode; ///< the mode and value parameters of the plain re-solve
            int param;             ///< the varied target's value parameter
            double expected;       ///< its value in the first column
            double goal;   ///< the top product's propane fraction, or the stage's temperature
            int stage = 0; ///< 0 the top product's propane fraction, else the stage (1-based)
        };
        auto num = [](double v) { return std::to_string(v); };
        const Case cases[] = {
            {"condenser duty", "10=2 11=" + num(0.9 * plain.Qc) + " 13=4 14=70 114=1",
             "10=2 11=", 11, plain.Qc, x3},
            {"reboiler duty", ratio + " 13=2 14=" + num(1.1 * plain.Qr) + " 114=2", "13=2 14=", 14,
             plain.Qr, x3},
            {"reflux ratio", "10=1 11=" + num(0.9 * R) + " 13=4 14=70 114=1", "10=1 11=", 11, R,
             x3},
            {"distillate", "10=4 11=27 13=2 14=" + num(plain.Qr) + " 114=1", "10=4 11=", 11, 30.0,
             x3},
            {"side draw", ratio + " 13=4 14=70 16=3 17=4.5 106=-2 114=3", "17=", 17, 5.0, x3drawn},
            {"condenser duty for stage 7's temperature",
             "10=2 11=" + num(1.1 * plain.Qc) + " 13=4 14=70 114=1", "10=2 11=", 11, plain.Qc,
             plain.profile[6].T, 7},
            {"reboiler duty for stage 3's temperature",
             ratio + " 13=2 14=" + num(0.9 * plain.Qr) + " 114=2", "13=2 14=", 14, plain.Qr,
             plain.profile[2].T, 3},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at reflux ratio " + num(R));
            char goal[100];
            if (c.stage == 0)
                std::snprintf(goal, sizeof goal, " 115=1 118=8 119=3 120=%.8f", c.goal);
            else
                std::snprintf(goal, sizeof goal, " 115=0 116=%d 118=1 120=%.6f", c.stage, c.goal);
            const SlopeColumn a = solve(c.targets + goal);
            ASSERT_EQ(a.status, 0.0) << m_output;
            EXPECT_EQ(param(1, 35), 1.0) << "converged";
            EXPECT_EQ(m_output.find("pslope"), std::string::npos);
            ASSERT_EQ(a.profile.size(), 10u);
            const double x =
                c.stage == 0 ? stream(2).comp_flow[2] / a.D : a.profile[std::size_t(c.stage - 1)].T;
            EXPECT_NEAR(x, c.goal, 1e-4 * c.goal);
            const double adjusted = param(1, c.param);
            EXPECT_NEAR(adjusted, c.expected, 2e-3 * std::fabs(c.expected));
            if (c.param == 11 && c.targets.rfind("10=2", 0) == 0) {
                EXPECT_NEAR(a.Qc, adjusted, 1e-4 * std::fabs(adjusted)) << "the duty removed";
            }
            if (c.param == 14) {
                EXPECT_NEAR(a.Qr, adjusted, 1e-4 * adjusted) << "the duty given";
            }
            // The adjusted target as a plain one (the adjustment off): the same column.
            char again[100];
            std::snprintf(again, sizeof again, " %s%.9g 114=0", c.plainMode.c_str(), adjusted);
            const SlopeColumn b = solve(c.targets + again);
            ASSERT_EQ(b.status, 0.0) << m_output;
            expectSameProfile(b.profile, a.profile, 1e-4, c.what);
        }
        // A goal the duty given already meets leaves the duty as it was given.
        char goal[100];
        std::snprintf(goal, sizeof goal, " 115=1 118=8 119=3 120=%.8f", x3);
        const std::string given = num(plain.Qc);
        const SlopeColumn met = solve("10=2 11=" + given + " 13=4 14=70 114=1" + goal);
        ASSERT_EQ(met.status, 0.0) << m_output;
        EXPECT_EQ(param(1, 11), double(std::stof(given)));
        EXPECT_EQ(m_output.find("target adjustment 1:"), std::string::npos) << "no iteration";
    }
}

namespace {

/// The deethaniser as a dynamic simultaneous-correction column (unit 2, 6 stages, a total
/// condenser vessel of 2 lbmol, 1 lbmol a tray, 5 in the reboiler, steps of 1 min) behind a
/// ramp that takes its feed from 100 lbmol/h to `after` over the first 10 minutes; its steady
/// start from a reflux estimate of 200 lbmol/h.
std::string slopeDynamicJob(double minutes, const std::string& extra, double after = 100)
{
    char text[1000];
    std::snprintf(text, sizeof text,
                  "components 2 3 4 6\nmodel 3 3\n"
                  "stream 1 T 560 P 410 flows 5 25 40 30\n"
                  "unit 1 RAMP in 1 out 4 set 2=1 3=5 5=1 6=0 11=0 12=1 13=10000 31=100 32=%g "
                  "33=%g\n"
                  "unit 2 SCDS in 4 out 2 3 set 2=6 3=3 8=0 10=1 11=2.5 13=4 14=70 24=5 25=5 "
                  "27=200 34=400\n"
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles\n"
                  "dynamic\nsegment %g step 1\nrecord streams 2 3 4\n%s",
                  after, after, minutes, extra.c_str());
    return text;
}

} // namespace

// The dynamic column's floating top pressure with a small change of the condenser's duty: a
// total condenser vessel given a duty 0.3 % above or below, or 1 % above, the steady column's,
// the reflux and the draws held. The iteration's slope comes from a move of the whole profile
// by 0.1 % of the top pressure, which the column resolves: no zero slope, and at every step the
// condenser removes the duty given within 1e-4 with the top pressure moved off the steady 400
// psia (down for more duty, up for less).
TEST_F(AdjustSlope, FloatingTopPressureMeetsASmallDutyChange)
{
    open(slopeDynamicJob(3, ""));
    Dynamics = 0;
    system_time = 0.0f;
    ASSERT_EQ(runVq5(), 0) << m_output;
    const std::vector<SlopeTray> p = tav::test::trayProfile(2, nc);
    ASSERT_EQ(p.size(), 6u);
    const double L = slopeSum(p[0].l), D = stream(2).total_flow, B = stream(3).total_flow;
    const double Qc = param(2, 38), Qr = param(2, 39);
    ASSERT_LT(Qc, 0.0);
    for (double f : {1.003, 0.997, 1.01}) {
        SCOPED_TRACE("duty " + std::to_string(f) + " times the steady one");
        char line[300];
        std::snprintf(line, sizeof line,
                      "unit 3 CVAL in 2 out 6 set 2=10 3=10 4=1 5=0.98 6=300 11=50 20=1\n"
                      "dyncolumn 2 pressure float reflux %.6f distillate %.6f bottoms %.6f\n",
                      L, D, B);
        open(slopeDynamicJob(3, line));
        Dynamics = 0;
        system_time = 0.0f;
        ASSERT_EQ(runVq5(), 0) << m_output;
        // The duties as the column's targets of the dynamic run, as the column's form sets them.
        EBUFFER e;
        Get_Unit_Rec(&e, 2);
        e.params[9] = 2.0f;
        e.params[10] = float(f * Qc);
        e.params[12] = 2.0f;
        e.params[13] = float(Qr);
        Put_Unit_Rec(&e, 2);
        Dynamics = 1;
        system_time = 0.0f;
        ASSERT_EQ(runVq5(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        EXPECT_EQ(m_output.find("pslope"), std::string::npos);
        EXPECT_NEAR(param(2, 38), f * Qc, 1e-4 * std::fabs(Qc)) << m_output;
        const std::vector<SlopeTray> end = tav::test::trayProfile(2, nc);
        ASSERT_EQ(end.size(), 6u);
        EXPECT_GT(f > 1.0 ? 400.0 - end[0].P : end[0].P - 400.0, 0.3) << "the top pressure floats";
    }
}

// The target adjustment of the dynamic column through its reboiler's duty: the duty varied
// until the top product carries 24 lbmol/h of ethane, over a feed step from 100 to 110 lbmol/h.
// At every step the top product's ethane stays at 24 lbmol/h (within the adjustment's 1e-4 of
// it) while the duty found moves with the feed; the duty found is the column's reboiler duty
// target (within 1e-4).
TEST_F(AdjustSlope, DynamicColumnMeetsItsGoalThroughADuty)
{
    open(slopeDynamicJob(3, ""));
    Dynamics = 0;
    system_time = 0.0f;
    ASSERT_EQ(runVq5(), 0) << m_output;
    const double Qr = param(2, 39);
    std::string job = slopeDynamicJob(20, "", 110);
    job.replace(job.find("13=4 14=70"), 10,
                "13=2 14=" + std::to_string(0.95 * Qr) + " 114=2 115=1 118=5 119=2 120=24");
    open(job);
    Dynamics = 0;
    system_time = 0.0f;
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(2), 0.0) << m_output;
    EXPECT_NEAR(stream(2).comp_flow[1], 24.0, 1e-3);
    const double steadyDuty = param(2, 14);
    Dynamics = 1;
    system_time = 0.0f;
    ASSERT_EQ(runVq5(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    EXPECT_EQ(m_output.find("pslope"), std::string::npos);
    const auto top = tav::test::streamHistory(2);
    ASSERT_EQ(top.size(), 21u);
    for (std::size_t k = 1; k < top.size(); ++k)
        EXPECT_NEAR(top[k].comps[1], 24.0, 24.0 * 1e-4) << "minute " << k;
    EXPECT_GT(std::fabs(param(2, 14) - steadyDuty), 1e-3 * steadyDuty) << "the duty moves";
    EXPECT_NEAR(param(2, 39), param(2, 14), 1e-4 * param(2, 14));
}
