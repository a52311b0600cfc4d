// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch distillation column run as a user's job runs: written by tavjob with its operation
/// steps, opened and run through the run control; its results read back from the unit's files.
#include "columns/tests/ColumnJobRun.h"
#include "columns/tests/DynamicColumnRun.h"
#include "columns/tests/ProfileReportRows.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/Enthalpy.h"
#include "plots/ChartModel.h"
#include "plots/PlotCalls.h"
#include "services/batch/BatchHistory.h"
#include "services/batch/BatchRecords.h"
#include "services/tests/BatchHistoryRun.h"
#include "unitops/tests/JobSoave.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

/// Polynomial K-values K = exp(a0 + 0.01 T) with the same slope for both components: the
/// volatility of the first relative to the second is exp(a0,1 - a0,2) = 2 at every temperature
/// (a0 = ln 2 - 5.8 = -5.106853 and -5.8).
const char* PolyK = "3 0 0\n4 -5.106853 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n";

/// One record of a step's history.
using HistoryRecord = tav::test::BatchHistoryRecord;

class BatchColumn : public tav::test::ColumnJobRun
{
protected:
    BatchColumn()
        : ColumnJobRun("BATCH1", "TAV_BATCH_LOG")
    {}
    void runJob(const std::string& description)
    {
        open("components 4 5\nmodel 1 3\n" + description, {{"POLYK", PolyK}});
        run();
    }
    /// The history of a step of a unit (unit 1 when not given).
    static std::vector<HistoryRecord> history(short step, short unit = 1)
    {
        return tav::test::batchStepHistory(unit, step);
    }
    static std::string log()
    {
        std::string all;
        for (const std::string& line : tav::headlessHost().log())
            all += line + "\n";
        return all;
    }
    static B_OPER stepRecord(short step)
    {
        B_OPER rec {};
        EXPECT_TRUE(tav::batch::readStepRecord(1, step, rec));
        return rec;
    }
    static ACCUM accumRecord(short step)
    {
        ACCUM rec {};
        EXPECT_TRUE(tav::batch::readAccumRecord(1, step, rec));
        return rec;
    }
    /// The three-component decanter jobs (charge 45, 45, 10 lbmol; 1 lbmol held on the condenser
    /// and the tray, both recorded): after every recorded time step distillate + second
    /// distillate + pot + holdups = the charge per component. The recording times checked; the
    /// record index of the last one in `last`.
    static int checkDecanterBalance(const std::vector<HistoryRecord>& h, std::size_t& last)
    {
        const double charge[3] = {45, 45, 10}, held[2] = {1, 1};
        int times = 0;
        for (std::size_t r = 0; r < h.size(); ++r) {
            if (h[r].kind != 0 || h[r].time <= 0)
                continue;
            // One recording time: step values, accumulator, pot, distillate, second distillate
            // collected and of the time step, then the two recorded stages.
            if (r + 7 >= h.size() || h[r + 4].kind != 4 || h[r + 6].kind != 6) {
                ADD_FAILURE() << "records of t = " << h[r].time;
                break;
            }
            for (int i = 0; i < 3; ++i) {
                const std::size_t u = std::size_t(i);
                double total = h[r + 1].values[u] + h[r + 2].values[u] + h[r + 4].values[u];
                for (int st = 0; st < 2; ++st) {
                    const HistoryRecord& rec = h[r + 6 + std::size_t(st)];
                    const double L = rec.values[0] + rec.values[1] + rec.values[2];
                    EXPECT_GT(L, 0);
                    total += held[st] * rec.values[u] / L;
                }
                EXPECT_NEAR(total, charge[i], 1e-3) << "component " << i << " at t = " << h[r].time;
            }
            last = r;
            ++times;
        }
        return times;
    }
    /// The decanter's light liquid x1 and heavy liquid x2 at the condenser's T and P (30 psia):
    /// the heavy one nearly pure water, the light one nearly free of it, and equal fugacities of
    /// every component both hold at 1e-4 or more (the water at least) by the test's own Soave
    /// equation.
    static void checkTwoLiquids(const std::vector<double>& x1,
                                const std::vector<double>& x2,
                                double T,
                                double P)
    {
        EXPECT_GT(x2[2], 0.99);
        EXPECT_LT(x1[2], 0.05);
        EXPECT_NEAR(P, 30.0, 1e-4);
        int compared = 0;
        EXPECT_LT(tav::test::soaveLiquidGap(x1, x2, T, P, 1e-4, compared), 2e-3);
        EXPECT_GE(compared, 1);
    }
    /// The "batchstep" statements `steps` (the first without its "batchstep" and unit, the later
    /// ones with UNIT for the unit) for the unit given.
    static std::string stepsOf(const char* unit, const std::string& steps)
    {
        std::string text = "batchstep " + std::string(unit) + steps;
        for (std::size_t at = text.find("UNIT"); at != std::string::npos; at = text.find("UNIT"))
            text.replace(at, 4, unit);
        return text;
    }
    /// The recording times of a run on the 40/60 lbmol binary charge with 2, 1, 1 and 1 lbmol
    /// held on stages 1 to 4, their liquids recorded, then `vapours` vapour records: distillate
    /// + pot + holdups = the charge per component, and stage 3 at the held temperature T within
    /// the adjustment's 1e-4 relative error; `tray` sees stage 3's liquid record and the last
    /// record. The count of recording times.
    static int
    checkHeldTray(const std::vector<HistoryRecord>& h,
                  double T,
                  int vapours,
                  const std::function<void(const HistoryRecord&, const HistoryRecord&)>& tray)
    {
        const double held[4] = {2, 1, 1, 1};
        int times = 0;
        for (std::size_t r = 0; r < h.size(); ++r) {
            if (h[r].kind != 0 || h[r].time <= 0)
                continue;
            const std::size_t end = r + 7 + std::size_t(vapours);
            if (end >= h.size()) {
                ADD_FAILURE() << "records of t = " << h[r].time;
                break;
            }
            double total[2] = {h[r + 1].values[0] + h[r + 2].values[0],
                               h[r + 1].values[1] + h[r + 2].values[1]};
            for (int st = 0; st < 4; ++st) {
                const HistoryRecord& rec = h[r + 4 + std::size_t(st)];
                EXPECT_EQ(rec.kind, 6);
                EXPECT_EQ(rec.number, st + 1);
                const double L = rec.values[0] + rec.values[1];
                EXPECT_GT(L, 0);
                for (int i = 0; i < 2; ++i)
                    total[i] += held[st] * rec.values[std::size_t(i)] / L;
            }
            const HistoryRecord& liquid = h[r + 6];
            EXPECT_NEAR(liquid.ten[1], T, T * 1e-4) << "t = " << h[r].time;
            tray(liquid, h[end]);
            EXPECT_NEAR(total[0], 40.0, 1e-3) << "t = " << h[r].time;
            EXPECT_NEAR(total[1], 60.0, 1e-3) << "t = " << h[r].time;
            ++times;
        }
        return times;
    }
    void checkRayleighStage(const std::string& method);
    void checkResumedRun(const std::string& method);
    void checkChargeKept(const std::string& method);
    void checkTotalRefluxStart(const std::string& method);
    void checkBothColumnsAgree(const std::string& targets);
    void checkLightReflux(int kind);
    void checkSideProduct(const std::string& method);
};

/// ln(W0/W) of the Rayleigh equation for a binary of constant volatility a: the pot's mole
/// fraction falls from x0 to x as its amount falls from W0 to W.
double rayleighLog(double x0, double x, double a)
{
    return (std::log(x0 / x) + a * std::log((1 - x) / (1 - x0))) / (a - 1);
}

/// The pot fraction x at which the pot holds W/W0 of its charge, by bisection.
double rayleighFraction(double x0, double ratio, double a)
{
    double lo = 1e-9, hi = x0;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (rayleighLog(x0, mid, a) > std::log(1 / ratio) ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// One equilibrium stage (the pot under a total condenser that holds nothing): 100 lbmol of an
// equimolar binary of volatility 2 distilled at 25 lbmol/h for 2 h in time steps of 0.01 h.
// Simple batch distillation follows the Rayleigh equation
//   ln(W0/W) = [ln(x0/x) + a ln((1 - x)/(1 - x0))] / (a - 1),
// whatever the reflux, since the reflux goes back to the one stage. At W = 50 (a = 2,
// x0 = 0.5): ln 2 = ln(0.5/x) + 2 ln(2(1 - x)), so 2 = 2 (1 - x)^2 / x, x^2 - 3x + 1 = 0 and
// x = (3 - sqrt 5)/2 = 0.381966; the distillate collected holds (50 - 50 x)/50 = 0.618034 of
// the light component. The time steps solve the balance implicitly, which lags the equation by
// a fraction of one step's change of x (0.0013 here): 5e-4 allows for it and would still catch
// a wrong volatility (a = 2.05 moves x by 0.004) or a lost amount. The same on the inside-out
// tower (method 0) and on the simultaneous-correction column (method 1).
TEST_F(BatchColumn, OneStageFollowsTheRayleighEquation)
{
    for (const char* method : {"13=0", "13=1"}) {
        SCOPED_TRACE(method);
        checkRayleighStage(method);
    }
}

void BatchColumn::checkRayleighStage(const std::string& method)
{
    runJob("unit 1 BATC out 2 3 set 2=2 3=1 4=0 5=0 6=1 8=0 9=14.696 " + method + "\n" +
           "batchstep 1 1 startup 2 first 0 1 second 0 25 dt 0.01 time 2 record 10 "
           "charge 530 14.696 50 50\n");
    ASSERT_EQ(status(1), 0) << log();
    EXPECT_EQ(Roll_Point, 200) << "201 time steps, at most 200 chart points";
    const B_OPER op = stepRecord(1);
    EXPECT_NEAR(op.elapsed, 2.0, 1e-5);
    EXPECT_NEAR(op.lastStep, 0.01, 1e-7);
    EXPECT_NEAR(op.potMoles, 50.0, 1e-3);
    EXPECT_NEAR(op.accumMoles, 50.0, 1e-3);

    const ACCUM a = accumRecord(1);
    const float* pot = a.block(ACCUM::Pot);
    const float* acc = a.block(ACCUM::Accumulator);
    const double x = pot[0] / (pot[0] + pot[1]);
    EXPECT_NEAR(rayleighFraction(0.5, 0.5, 2.0), 0.381966, 1e-6);
    EXPECT_NEAR(x, 0.381966, 5e-4);
    EXPECT_NEAR(acc[0] / (acc[0] + acc[1]), 0.618034, 5e-4);
    // Nothing is lost: pot and accumulator hold the charge, component by component.
    EXPECT_NEAR(pot[0] + acc[0], 50.0, 1e-3);
    EXPECT_NEAR(pot[1] + acc[1], 50.0, 1e-3);

    // Along the way: every recorded pot against the equation at its amount.
    int checked = 0;
    for (const HistoryRecord& h : history(1)) {
        if (h.kind != 2 || h.time <= 0)
            continue;
        const double W = h.ten[0];
        const double xp = h.values[0] / W;
        EXPECT_NEAR(xp, rayleighFraction(0.5, W / 100.0, 2.0), 5e-4) << "t = " << h.time;
        EXPECT_NEAR(W, 100.0 - 25.0 * h.time, 1e-3);
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

// Five stages at constant reflux (condenser 2 lbmol, three trays of 1 lbmol each, the pot): after
// every time step the distillate collected, the pot and the holdups make up the charge,
// component by component. The holdups' compositions are the stages' liquids, recorded each
// time step in the history. On both columns.
TEST_F(BatchColumn, MultiStageColumnKeepsItsChargeAfterEveryTimeStep)
{
    for (const char* method : {"13=0", "13=1"}) {
        SCOPED_TRACE(method);
        checkChargeKept(method);
    }
}

void BatchColumn::checkChargeKept(const std::string& method)
{
    runJob("unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 " + method + "\n" +
           "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 record 1 "
           "history 1 0 history 2 0 history 3 0 history 4 0 charge 530 14.696 40 60\n");
    ASSERT_EQ(status(1), 0) << log();
    const auto h = history(1);
    const double held[4] = {2, 1, 1, 1};
    int times = 0;
    for (std::size_t r = 0; r < h.size(); ++r) {
        if (h[r].kind != 0 || h[r].time <= 0)
            continue;
        double total[2] = {0, 0};
        // The records of one recording time: step values, accumulator, pot, distillate, then
        // the four stages.
        ASSERT_LT(r + 7, h.size());
        for (int i = 0; i < 2; ++i)
            total[i] += h[r + 1].values[std::size_t(i)] + h[r + 2].values[std::size_t(i)];
        for (int s = 0; s < 4; ++s) {
            const HistoryRecord& st = h[r + 4 + std::size_t(s)];
            ASSERT_EQ(st.kind, 6);
            ASSERT_EQ(st.number, s + 1);
            const double L = st.values[0] + st.values[1];
            ASSERT_GT(L, 0);
            for (int i = 0; i < 2; ++i)
                total[i] += held[s] * st.values[std::size_t(i)] / L;
        }
        EXPECT_NEAR(total[0], 40.0, 1e-3) << "t = " << h[r].time;
        EXPECT_NEAR(total[1], 60.0, 1e-3) << "t = " << h[r].time;
        // The distillate is richer in the light component than the pot.
        EXPECT_GT(h[r + 3].values[0] / h[r + 3].ten[0], h[r + 2].values[0] / h[r + 2].ten[0]);
        ++times;
    }
    EXPECT_EQ(times, 20);
    EXPECT_NEAR(stepRecord(1).accumMoles, 10.0, 1e-3);
}

// After the last step the column's contents go as liquid into the tank that parameter 39 names:
// the five-stage column's pot and holdups, the charge less the 10 lbmol of distillate, component
// by component. The step's chart rolls over at its 21 time-step points (1.001 / 0.05 + 1).
TEST_F(BatchColumn, FinalContentsGoIntoTheirTank)
{
    runJob("unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 39=9\n"
           "unit 9 TANK out 10\n"
           "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 "
           "charge 530 14.696 40 60\n");
    ASSERT_EQ(status(1), 0) << log();
    EXPECT_EQ(Roll_Point, 21);
    const ACCUM a = accumRecord(1);
    const float* acc = a.block(ACCUM::Accumulator);
    EXPECT_NEAR(param(9, 6), 40.0 - acc[0], 1e-3);
    EXPECT_NEAR(param(9, 7), 60.0 - acc[1], 1e-3);
    EXPECT_NEAR(param(9, 205), 90.0, 1e-3);
}

// The top product of each step also goes to its own outlet of the time switch (TSWT) that the
// column's distillate feeds: step 1's 10 lbmol/h to the switch's first outlet, step 2's 8 lbmol/h
// to its second, each the last distillate of its step.
TEST_F(BatchColumn, EachStepsTopProductGoesToItsOutletOfATimeSwitch)
{
    runJob("unit 1 BATC out 2 3 set 2=3 3=2 4=1 5=1 6=1 8=0 9=14.696\n"
           "unit 5 TSWT in 2 out 6 7\n"
           "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.2 "
           "charge 530 14.696 40 60\n"
           "batchstep 1 2 startup 0 first 0 2 second 0 8 dt 0.05 time 0.2\n");
    ASSERT_EQ(status(1), 0) << log();
    EXPECT_NEAR(stream(6).total_flow, 10.0, 1e-4);
    EXPECT_NEAR(stream(7).total_flow, 8.0, 1e-4);
    // Each the last distillate of its step, as a rate over the time step of 0.05 h.
    for (short step : {1, 2}) {
        const ACCUM a = accumRecord(step);
        const SBUFFER out = stream(short(5 + step));
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(out.comp_flow[i], a.block(ACCUM::Distillate)[i] / 0.05, 1e-4) << step;
    }
}

// The report of a "VQ5 /R" run prints the batch column's profile for each of its two operation
// steps ("Batch step 1" and "Batch step 2"), as rates over the step's last time step. Each step
// ends at reflux ratio 2 with 10 and then 8 lbmol/h of distillate: the condenser (stage 1, a
// total condenser) returns 2 x 10 = 20 (16) lbmol/h and passes the distillate on, so the vapour
// from stage 2 is 20 + 10 = 30 (16 + 8 = 24) lbmol/h; the pot passes no liquid on. Every stage
// is at the bubble point of its stored liquid by the polynomial K-values, K(i) = exp(a0(i) +
// 0.01 T): T = -100 ln(sum exp(a0(i)) x(i)) [R], printed in F (0.1 F digits). The condenser
// takes heat out, the pot's heater puts it in; the reflux ratio follows the table.
TEST_F(BatchColumn, ReportPrintsTheProfileOfEachOperationStep)
{
    open("components 4 5\nmodel 1 3\n"
         "unit 1 BATC out 2 3 set 2=3 3=2 4=1 5=1 6=1 8=0 9=14.696\n"
         "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.2 "
         "charge 530 14.696 40 60\n"
         "batchstep 1 2 startup 0 first 0 2 second 0 8 dt 0.05 time 0.2\n",
         {{"POLYK", PolyK}});
    ASSERT_EQ(runVq5(), 0) << m_output;
    std::string report;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/BATCH1/BATCH1.doc", report));
    EXPECT_EQ(report.find("Column profiles: not available"), std::string::npos) << report;
    const double a0[2] = {-5.106853, -5.8};
    for (const auto& [step, D] : {std::pair {1, 10.0}, std::pair {2, 8.0}}) {
        SCOPED_TRACE(step);
        const std::string heading = "Batch step " + std::to_string(step);
        const std::size_t at = report.find(heading);
        ASSERT_NE(at, std::string::npos) << report;
        EXPECT_NE(report.find(" F ", report.find("Stage Temp", at)), std::string::npos);
        const std::vector<tav::test::ProfileRow> rows = tav::test::profileRows(report, heading);
        ASSERT_EQ(rows.size(), 3u) << report.substr(at, 800);
        tav::batch::ColumnProfile stored;
        stored.resize(3, nc);
        ASSERT_EQ(Load_Batch_Profile(1, short(step), stored), 0);
        for (int j = 0; j < 3; ++j) {
            const tav::test::ProfileRow& r = rows[std::size_t(j)];
            EXPECT_EQ(r.stage, j + 1);
            const double x0 = stored.fl[std::size_t(j * stored.nc)] / stored.tfl[std::size_t(j)];
            const double TR = -100.0 * std::log(std::exp(a0[0]) * x0 + std::exp(a0[1]) * (1 - x0));
            EXPECT_NEAR(r.T, TR - 459.67, 0.06) << "stage " << j + 1;
            EXPECT_NEAR(r.P, 14.70, 0.006);
        }
        ASSERT_TRUE(rows[0].liquid && rows[0].product && rows[1].vapour && rows[2].product);
        EXPECT_NEAR(*rows[0].liquid, 2.0 * D, 0.006) << "the reflux";
        EXPECT_NEAR(*rows[0].product, D, 0.006) << "the distillate";
        EXPECT_FALSE(rows[0].vapour) << "no vapour enters the top stage";
        EXPECT_NEAR(*rows[1].vapour, 3.0 * D, 0.006);
        EXPECT_FALSE(rows[2].liquid);
        EXPECT_NEAR(*rows[2].product, 0.0, 1e-9) << "the pot passes no liquid on";
        ASSERT_TRUE(rows[0].duty && rows[2].duty);
        EXPECT_LT(*rows[0].duty, 0.0);
        EXPECT_GT(*rows[2].duty, 0.0);
        EXPECT_FALSE(rows[1].duty);
        EXPECT_NE(report.find("Reflux ratio     2.0000", at), std::string::npos);
    }
}

// A side product: 2 lbmol/h of the liquid of stage 3 of the five-stage column drawn into its
// receiver for 1 h. The receiver holds 2 lbmol, richer in the light component than the pot and
// poorer than the distillate collected; the side outlet carries 2 lbmol/h; and distillate, side
// product, pot and holdups hold the charge, component by component. The distillate's tank (unit
// 7) and the side product's (unit 9) take what their receivers collected.
TEST_F(BatchColumn, SideProductIsDrawnIntoItsReceiver)
{
    for (const char* method : {"13=0", "13=1"}) {
        SCOPED_TRACE(method);
        checkSideProduct(method);
    }
}

void BatchColumn::checkSideProduct(const std::string& method)
{
    open("components 4 5\nmodel 1 3\n"
         "unit 1 BATC out 2 3 4 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 19=3 " +
             method +
             "\n"
             "unit 7 TANK out 8\nunit 9 TANK out 10\n"
             "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 record 1 tank 7 "
             "history 1 0 history 2 0 history 3 0 history 4 0 side 9 0 0 2 charge 530 14.696 40 "
             "60\n",
         {{"POLYK", PolyK}});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    // The report's profile draws the 2 lbmol/h from stage 3, whose liquid and vapour flows
    // balance with it: L2 + V4 = L3 + V3 + 2.
    std::string report;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/BATCH1/BATCH1.doc", report));
    const std::vector<tav::test::ProfileRow> rows = tav::test::profileRows(report, "Batch step 1");
    ASSERT_EQ(rows.size(), 5u) << report;
    EXPECT_NE(rows[2].extra.find("side product       2.00"), std::string::npos) << rows[2].extra;
    ASSERT_TRUE(rows[1].liquid && rows[2].liquid && rows[2].vapour && rows[3].vapour);
    EXPECT_NEAR(*rows[1].liquid + *rows[3].vapour, *rows[2].liquid + *rows[2].vapour + 2.0, 0.02);
    ACSIDE side {};
    ASSERT_TRUE(tav::batch::readSideRecord(1, 1, side));
    EXPECT_NEAR(side.total[0], 2.0, 1e-4) << "2 lbmol/h for 1 h";
    EXPECT_NEAR(stream(4).total_flow, 2.0, 1e-4);
    const ACCUM a = accumRecord(1);
    const float* pot = a.block(ACCUM::Pot);
    const float* acc = a.block(ACCUM::Accumulator);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(param(7, 6 + i), acc[i], 1e-5) << "the distillate's tank";
        EXPECT_NEAR(param(9, 6 + i), side.comp[0][i], 1e-5) << "the side product's tank";
    }
    EXPECT_NEAR(param(7, 205), 10.0, 1e-3);
    EXPECT_NEAR(param(9, 205), 2.0, 1e-4);
    const double xs = side.comp[0][0] / side.total[0];
    EXPECT_GT(xs, pot[0] / (pot[0] + pot[1]));
    EXPECT_LT(xs, acc[0] / (acc[0] + acc[1]));
    const auto h = history(1);
    std::size_t r = h.size();
    for (std::size_t k = 0; k < h.size(); ++k)
        if (h[k].kind == 0)
            r = k; // the last recording time
    ASSERT_LT(r + 7, h.size());
    EXPECT_NEAR(h[r].time, 1.0, 1e-6);
    const double held[4] = {2, 1, 1, 1}, charge[2] = {40, 60};
    for (int i = 0; i < 2; ++i) {
        double total = acc[i] + pot[i] + side.comp[0][i];
        for (int st = 0; st < 4; ++st) {
            const HistoryRecord& rec = h[r + 4 + std::size_t(st)];
            total += held[st] * rec.values[std::size_t(i)] / (rec.values[0] + rec.values[1]);
        }
        EXPECT_NEAR(total, charge[i], 1e-3) << "component " << i;
    }
}

// A side product at a standard liquid volume rate: 0.5 ft3/h of the liquid of stage 3 for 1 h.
// Its receiver holds 0.5 ft3 of standard liquid (the job's standard volumes of what it holds,
// barrels a day x 0.233940952 ft3/h), and distillate, side product, pot and holdups still hold
// the charge.
TEST_F(BatchColumn, SideProductAtAVolumeRate)
{
    open("components 4 5\nmodel 1 3\n"
         "unit 1 BATC out 2 3 4 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 19=3\n"
         "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 record 1 "
         "history 1 0 history 2 0 history 3 0 history 4 0 side 0 0 2 0.5 charge 530 14.696 40 "
         "60\n",
         {{"POLYK", PolyK}});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    ACSIDE side {};
    ASSERT_TRUE(tav::batch::readSideRecord(1, 1, side));
    std::vector<float> held(side.comp[0], side.comp[0] + 200);
    float amount = 0;
    EXPECT_NEAR(bpsd(held.data(), &amount) * 0.233940952, 0.5, 1e-4);
    EXPECT_GT(side.total[0], 0.1f);
    const ACCUM a = accumRecord(1);
    const float* pot = a.block(ACCUM::Pot);
    const float* acc = a.block(ACCUM::Accumulator);
    EXPECT_NEAR(acc[0] + acc[1] + pot[0] + pot[1] + side.total[0] + 5.0, 100.0, 1e-3);

    // On the simultaneous-correction column (unit 4) the same, and a side product of a tenth
    // of the liquid stage 3 passes on: each column's receiver, distillate and pot within 1e-4
    // lbmol of the inside-out tower's (unit 1).
    for (const char* product : {"side 0 0 2 0.5", "side 0 0 3 0.1"}) {
        SCOPED_TRACE(product);
        const std::string step = std::string(" 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 ") +
                                 product + " charge 530 14.696 40 60\n";
        open("components 4 5\nmodel 1 3\n"
             "unit 1 BATC out 2 3 4 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 19=3\n"
             "unit 4 BATC out 5 6 7 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 19=3 13=1\n"
             "batchstep 1" +
                 step + "batchstep 4" + step,
             {{"POLYK", PolyK}});
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(4), 0) << m_output;
        ACSIDE io {}, newton {};
        ACCUM ioAcc {}, newtonAcc {};
        ASSERT_TRUE(tav::batch::readSideRecord(1, 1, io));
        ASSERT_TRUE(tav::batch::readSideRecord(4, 1, newton));
        ASSERT_TRUE(tav::batch::readAccumRecord(1, 1, ioAcc));
        ASSERT_TRUE(tav::batch::readAccumRecord(4, 1, newtonAcc));
        EXPECT_GT(newton.total[0], 0.1f);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(newton.comp[0][i], io.comp[0][i], 1e-4) << i;
            for (int b : {int(ACCUM::Accumulator), int(ACCUM::Pot)})
                EXPECT_NEAR(newtonAcc.block(b)[i], ioAcc.block(b)[i], 1e-4) << i;
        }
    }
}

// A side heater of 50000 Btu/h on stage 3 of the five-stage column, at constant reflux ratio
// and distillate rate: the vapour above stage 3 stays what the reflux and distillate make it,
// so the reboiler supplies that much less heat over the step's hour (within 3 %, the rest the
// column's changed profile).
TEST_F(BatchColumn, SideHeaterTakesOverPartOfTheReboilerHeat)
{
    auto reboilerHeat = [&](const std::string& method, const std::string& heater) {
        open("components 4 5\nmodel 1 3\n"
             "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 24=3 " +
                 method +
                 "\n"
                 "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 " +
                 heater + " charge 530 14.696 40 60\n",
             {{"POLYK", PolyK}});
        EXPECT_EQ(runVq5(), 0) << m_output;
        EXPECT_EQ(status(1), 0) << m_output;
        return double(stepRecord(1).rebHeat);
    };
    // On both columns.
    for (const char* method : {"13=0", "13=1"}) {
        const double without = reboilerHeat(method, "heater 0"),
                     with = reboilerHeat(method, "heater 50000");
        EXPECT_NEAR(without - with, 50000.0, 0.03 * 50000.0)
            << method << ": " << without << " " << with;
    }
}

// The reboiler heat of a step that starts at total reflux includes warming the charge: the
// binary's 40/60 charge boils at 14.696 psia where 1.4 K(isobutane) = 1, T = 580 + 100 ln(1/1.4)
// = 546.4 R; charged at 530 R or at 480 R the start-up reaches the same column, so the step's
// reboiler heats differ by the charges' enthalpies (the record's, to 1e-3 of it), which are
// their liquid's sensible heat over the 50 R: 100 lbmol at 20 to 45 Btu/lbmol-R, the liquid
// heat capacities of propane and isobutane there. On both columns.
TEST_F(BatchColumn, TotalRefluxStartUpHeatsTheCharge)
{
    for (const char* method : {"13=0", "13=1"}) {
        SCOPED_TRACE(method);
        auto step = [&](const char* T) {
            open("components 4 5\nmodel 1 3\n"
                 "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 " +
                     std::string(method) +
                     "\nbatchstep 1 1 startup 1 first 0 3 second 0 10 dt 0.05 time 0.5 charge " +
                     T + " 14.696 40 60\n",
                 {{"POLYK", PolyK}});
            EXPECT_EQ(runVq5(), 0) << m_output;
            EXPECT_EQ(status(1), 0) << m_output;
            return stepRecord(1);
        };
        const B_OPER warm = step("530"), cold = step("480");
        const double sensible = double(warm.chargeEnth) - double(cold.chargeEnth);
        EXPECT_GT(sensible, 100.0 * 50.0 * 20.0);
        EXPECT_LT(sensible, 100.0 * 50.0 * 45.0);
        EXPECT_NEAR(double(cold.rebHeat) - double(warm.rebHeat), sensible, 1e-3 * sensible);
        EXPECT_NEAR(cold.condHeat, warm.condHeat, 1e-4 * std::fabs(warm.condHeat));
    }
}

// A 40/60 charge at 550 R, above its bubble point of 546.4 R: by the polynomial K-values K =
// exp(a + 0.01 T), 1.48170 and 0.740818, the Rachford-Rice split 0.4 (K1 - 1)/(1 + V (K1 - 1)) +
// 0.6 (K2 - 1)/(1 + V (K2 - 1)) = 0 gives V = 0.037171/0.124849 = 0.2977 vapour. Spread over the
// holdups (start-up 2) or left in the pot (start-up 0) the charge would be the column's liquid
// at the enthalpy of that vapour: the column refuses it by name, with its vapour share, instead
// of failing to converge. The total-reflux start-up heats the column's contents from the charge
// as given and runs. On both columns.
TEST_F(BatchColumn, ChargePartlyVapourIsTakenOnlyByTheTotalRefluxStartUp)
{
    for (const char* method : {"13=0", "13=1"})
        for (const int startup : {2, 0, 1}) {
            SCOPED_TRACE(std::string(method) + ", start-up " + std::to_string(startup));
            open("components 4 5\nmodel 1 3\n"
                 "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 " +
                     std::string(method) + "\nbatchstep 1 1 startup " + std::to_string(startup) +
                     " first 0 3 second 0 10 dt 0.05 time 0.5 charge 550 14.696 40 60\n",
                 {{"POLYK", PolyK}});
            EXPECT_NEAR(stepRecord(1).chargeVf, 0.2977, 2e-4) << "Rachford-Rice by hand";
            if (startup == 1) {
                EXPECT_EQ(runVq5(), 0) << m_output;
                EXPECT_EQ(status(1), 0) << m_output;
            } else {
                EXPECT_EQ(runVq5(), 1) << m_output;
                EXPECT_EQ(status(1), -5806) << m_output;
                std::string summary;
                ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/BATCH1/ErrSum.Txt", summary));
                EXPECT_NE(summary.find("Error: batch column 1: its charge is partly vapour; not "
                                       "calculated."),
                          std::string::npos)
                    << summary;
                EXPECT_NE(summary.find("Batch column 1: its charge is 29.8 % vapour at its 550 R "
                                       "and 14.696 psia"),
                          std::string::npos)
                    << summary;
                EXPECT_EQ(summary.find("did not converge"), std::string::npos) << summary;
            }
            talk_shutdown();
            m_open = false;
        }
}

// Pot make-up: a 40/60 inlet on the pot keeps the pot at 100 lbmol. Each time step it brings
// the pot back to 100 lbmol, and the distillate of 10 lbmol/h takes 0.5 lbmol of it in the time
// step of 0.05 h (the holdups, in moles, stay as they are): the pot recorded after every time
// step holds 99.5 lbmol. The same step ramps its top pressure from 14.696 to 20 psia, with drops
// of 0.5 psi over the condenser and 1 psi over the column: after time step i the distillate
// leaves at 14.696 + i (20 - 14.696) / 10 psia and the pot stands 1.5 psi higher.
TEST_F(BatchColumn, PotMakeUpKeepsThePotAtItsTarget)
{
    open("components 4 5\nmodel 1 3\nstream 5 T 530 P 14.696 flows 20 30\n"
         "unit 1 BATC in 5 out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 10=0.5 11=1 14=5\n"
         "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 0.5 record 1 makeup 5 0 100 "
         "ramp 20 charge 530 14.696 40 60\n",
         {{"POLYK", PolyK}});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    int checked = 0;
    for (const HistoryRecord& h : history(1)) {
        if (h.time <= 0 || (h.kind != 2 && h.kind != 3))
            continue;
        const double top = 14.696 + h.time / 0.5 * (20.0 - 14.696);
        EXPECT_NEAR(h.ten[2], h.kind == 2 ? top + 1.5 : top, 1e-4) << "t = " << h.time;
        if (h.kind == 2) {
            EXPECT_NEAR(h.ten[0], 99.5, 1e-4) << "t = " << h.time;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 10);
}

// A step that stops when the pot's mole fraction of the light component falls to 0.35 within
// 0.01: it ends at the first time step whose recorded pot fraction meets the stop test's rules,
// worked here from the history (deviation d = x / 0.35 - 1; stop when |d| < 0.01, when |d| grows
// by more than 20 %, or when d changes sign while |d| was below 0.5).
TEST_F(BatchColumn, StepEndsOnItsStopTest)
{
    runJob("unit 1 BATC out 2 3 set 2=2 3=1 4=0 5=0 6=1 8=0 9=14.696\n"
           "batchstep 1 1 startup 2 first 0 1 second 0 25 dt 0.02 record 1 "
           "stop 3 3 0.35 range 1 1 tolerance 0.01 charge 530 14.696 50 50\n");
    ASSERT_EQ(status(1), 0) << log();
    EXPECT_EQ(Roll_Point, 30) << "the chart of a step without a duration rolls at 30 points";
    const auto h = history(1);
    double last = 1000;
    double expected = -1;
    for (const HistoryRecord& r : h) {
        if (r.kind != 2 || r.time <= 0)
            continue;
        const double d = r.values[0] / r.ten[0] / 0.35 - 1;
        const bool stop = std::fabs(d) < 0.01 ||
                          (std::fabs(d) > 1.001 * std::fabs(last) && std::fabs(last) < 0.5) ||
                          std::fabs(d) > 1.2 * std::fabs(last) ||
                          (d * last < 0 && std::fabs(last) < 0.5);
        last = d;
        if (stop) {
            expected = r.time;
            break;
        }
    }
    ASSERT_GT(expected, 0) << "the pot never met the stop test";
    const B_OPER op = stepRecord(1);
    EXPECT_NEAR(op.elapsed, expected, 1e-6);
    // The recorded history ends with the stopping time step.
    EXPECT_NEAR(h.back().time, expected, 1e-6);
    const ACCUM a = accumRecord(1);
    const float* pot = a.block(ACCUM::Pot);
    EXPECT_NEAR(pot[0] / (pot[0] + pot[1]), 0.35, 0.35 * 0.011);
}

// The same column with stop tests the charge cannot meet: a pot light-component fraction of
// 0.9999 (the pot of a 0.5 charge only loses its light component) and 200 lbmol in the
// accumulator (of a 100 lbmol charge). The 100 lbmol go overhead at 30 lbmol/h until the pot
// holds no more than one time step's distillate (0.02 h x 30 = 0.6 lbmol): 100 - 0.6 i <= 0.6
// first at i = 166 time steps, 3.32 h: the run fails, naming the step and the time it reached.
TEST_F(BatchColumn, StopTestsTheChargeCannotMeetFailByName)
{
    for (const char* stop : {"stop 3 3 0.9999 range 1 1 tolerance 0.01", "stop 1 0 200"}) {
        SCOPED_TRACE(stop);
        open(std::string("components 4 5\nmodel 1 3\n"
                         "unit 1 BATC out 2 3 set 2=2 3=1 4=0 5=0 6=1 8=0 9=14.696\n"
                         "batchstep 1 1 startup 2 first 0 1 second 0 30 dt 0.02 record 1 ") +
                 stop + " charge 530 14.696 50 50\n",
             {{"POLYK", PolyK}});
        EXPECT_NE(runVq5(), 0) << m_output;
        EXPECT_EQ(status(1), -5864.0) << m_output;
        std::string summary;
        ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/BATCH1/ErrSum.Txt", summary));
        EXPECT_NE(summary.find("Error: batch column 1, step 1: the pot ran dry at 3.32 h, before "
                               "the step's stop test was met; not calculated."),
                  std::string::npos)
            << summary;
    }
}

// Two steps in one run, and the same two steps run one at a time (the second from the files the
// first left): the second step's history is the same.
TEST_F(BatchColumn, ResumedRunGivesTheHistoryOfAnUninterruptedRun)
{
    // On both columns: the simultaneous-correction column's second step starts from the first
    // step's last solution in the uninterrupted run and from its stored profile in the resumed
    // one.
    for (const char* method : {"13=0", "13=1"}) {
        SCOPED_TRACE(method);
        checkResumedRun(method);
        talk_shutdown();
        m_open = false;
    }
}

void BatchColumn::checkResumedRun(const std::string& method)
{
    const std::string column = "unit 1 BATC out 2 3 set 2=4 3=2 4=1 5=1 6=1 8=0 9=14.696 " + method;
    const std::string steps =
        "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 record 2 "
        "history 2 0 charge 530 14.696 40 60\n"
        "batchstep 1 2 startup 0 first 0 4 second 0 8 dt 0.05 time 0.5 record 2 "
        "history 2 0 charge 530 14.696 5 5\n";
    runJob(column + "\n" + steps);
    ASSERT_EQ(status(1), 0) << log();
    const auto whole = history(2);
    ASSERT_FALSE(whole.empty());
    talk_shutdown();
    m_open = false;

    runJob(column + " 34=1\n" + steps);
    ASSERT_EQ(status(1), 0) << log();
    EXPECT_TRUE(history(2).empty());
    // The second step alone, from the first step's files.
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    e.params[33] = 2;
    e.new_flag = 1;
    Put_Unit_Rec(&e, 1);
    run();
    ASSERT_EQ(status(1), 0) << log();
    const auto resumed = history(2);
    ASSERT_EQ(resumed.size(), whole.size());
    for (std::size_t r = 0; r < whole.size(); ++r) {
        EXPECT_EQ(resumed[r].kind, whole[r].kind);
        EXPECT_FLOAT_EQ(resumed[r].time, whole[r].time);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(resumed[r].values[std::size_t(i)], whole[r].values[std::size_t(i)],
                        1e-4 * (1 + std::fabs(whole[r].values[std::size_t(i)])))
                << "record " << r;
    }
}

/// The pot's mole fraction of the light component at total reflux in a column of `stages`
/// stages (the total condenser first, the pot last) holding `held` lbmol on stages 1 to n - 1,
/// for a charge of F lbmol with `light` lbmol of the light component of volatility a: each
/// stage's liquid is the vapour of the stage below, so x/(1 - x) grows by a from stage to stage
/// above the pot, and the charge balance F z = (F - sum H) x_pot + sum H_s x_s fixes x_pot.
double totalRefluxPot(int stages, const std::vector<double>& held, double F, double light, double a)
{
    auto stageFraction = [&](double xp, int s) { // s = 0 the condenser
        const double r = xp / (1 - xp) * std::pow(a, stages - 1 - s);
        return r / (1 + r);
    };
    double lo = 1e-9, hi = 1 - 1e-9;
    for (int k = 0; k < 200; ++k) {
        const double xp = 0.5 * (lo + hi);
        double balance = -light, H = 0;
        for (int s = 0; s + 1 < stages; ++s) {
            balance += held[std::size_t(s)] * stageFraction(xp, s);
            H += held[std::size_t(s)];
        }
        balance += (F - H) * xp;
        (balance > 0 ? hi : lo) = xp;
    }
    return 0.5 * (lo + hi);
}

// Methane and propane 40/60 at 3000 psia have no dew point (the pressure lies above the
// mixture's critical locus at every temperature): the total-reflux start, which feeds the charge
// to the pot as vapour at its dew point, cannot be made. The column stops and says why, instead
// of solving the pass from the temperature and enthalpy of a flash that did not converge.
TEST_F(BatchColumn, TotalRefluxStartWithoutADewPointStops)
{
    open("components methane propane\nmodel SRK SRK\n"
         "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=3000\n"
         "batchstep 1 1 startup 1 first 0 3 second 0 10 dt 0.05 time 0.5 record 1 "
         "charge 610 3000 40 60\n");
    EXPECT_NE(runVq5(), 0) << m_output;
    EXPECT_LT(status(1), 0.0) << m_output;
    EXPECT_NE(m_output.find("pass 1 of the total-reflux start-up of step 1 is not solved (the "
                            "flash to the material's dew point did not converge)"),
              std::string::npos)
        << m_output;
}

// A step that starts at total reflux: five stages (condenser 2 lbmol, three trays of 1 lbmol,
// the pot) and 100 lbmol of 40 % of the light component (volatility 2). The start-up brings the
// column to total reflux: the pot holds the charge less the holdups (95 lbmol) at the fraction
// the balance above gives (0.3799), the condenser x/(1 - x) = 16 times the pot's (0.9075), each
// tray between; then the step's time steps keep the charge, component by component.
// The same on both columns.
TEST_F(BatchColumn, StepStartsAtTotalReflux)
{
    for (const char* method : {"13=0", "13=1"}) {
        SCOPED_TRACE(method);
        checkTotalRefluxStart(method);
    }
}

void BatchColumn::checkTotalRefluxStart(const std::string& method)
{
    open("components 4 5\nmodel 1 3\n"
         "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 " +
             method +
             "\n"
             "batchstep 1 1 startup 1 first 0 3 second 0 10 dt 0.05 time 0.5 record 1 "
             "history 1 0 history 2 0 history 3 0 history 4 0 charge 530 14.696 40 60\n",
         {{"POLYK", PolyK}});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    EXPECT_NE(m_output.find("Start with total reflux"), std::string::npos);
    EXPECT_NE(m_output.find("Total-reflux pass 1:"), std::string::npos) << "passes shown";
    const std::vector<double> held = {2, 1, 1, 1};
    const double xp = totalRefluxPot(5, held, 100, 40, 2);
    EXPECT_NEAR(xp, 0.3799, 1e-4);
    const auto h = history(1);
    ASSERT_GT(h.size(), 8u);
    // The records at time 0: step values, accumulator, pot, distillate, the four stages.
    ASSERT_EQ(h[0].kind, 0);
    EXPECT_NEAR(h[2].ten[0], 95.0, 1e-4) << "the pot";
    EXPECT_NEAR(h[2].values[0] / h[2].ten[0], xp, 1e-3);
    for (int s = 0; s < 4; ++s) {
        const HistoryRecord& st = h[4 + std::size_t(s)];
        ASSERT_EQ(st.kind, 6);
        const double r = xp / (1 - xp) * std::pow(2.0, 4 - s);
        EXPECT_NEAR(st.values[0] / (st.values[0] + st.values[1]), r / (1 + r), 1e-3)
            << "stage " << s + 1;
    }
    // After every time step distillate, pot and holdups hold the charge.
    int times = 0;
    for (std::size_t r = 0; r + 7 < h.size(); ++r) {
        if (h[r].kind != 0 || h[r].time <= 0)
            continue;
        double total[2] = {0, 0};
        for (int i = 0; i < 2; ++i)
            total[i] += h[r + 1].values[std::size_t(i)] + h[r + 2].values[std::size_t(i)];
        for (int s = 0; s < 4; ++s) {
            const HistoryRecord& st = h[r + 4 + std::size_t(s)];
            const double L = st.values[0] + st.values[1];
            for (int i = 0; i < 2; ++i)
                total[i] += held[std::size_t(s)] * st.values[std::size_t(i)] / L;
        }
        EXPECT_NEAR(total[0], 40.0, 1e-3) << "t = " << h[r].time;
        EXPECT_NEAR(total[1], 60.0, 1e-3) << "t = " << h[r].time;
        ++times;
    }
    EXPECT_EQ(times, 10);
}

// Without holdups the total-reflux start-up is one solve: no holdup draws, no passes shown, the
// pot holds the whole charge.
TEST_F(BatchColumn, TotalRefluxWithoutHoldupsIsOneSolve)
{
    open("components 4 5\nmodel 1 3\n"
         "unit 1 BATC out 2 3 set 2=3 3=1 4=0 5=0 6=1 8=0 9=14.696\n"
         "batchstep 1 1 startup 1 first 0 2 second 0 10 dt 0.05 time 0.1 record 1 "
         "charge 530 14.696 40 60\n",
         {{"POLYK", PolyK}});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    EXPECT_NE(m_output.find("Start with total reflux"), std::string::npos) << m_output;
    EXPECT_EQ(m_output.find("Total-reflux pass"), std::string::npos) << m_output;
    const auto h = history(1);
    ASSERT_GT(h.size(), 2u);
    EXPECT_NEAR(h[2].ten[0], 100.0, 1e-4) << "the pot holds the charge";
    EXPECT_NEAR(h[2].values[0], 40.0, 1e-4);
}

// The same job on both columns: five stages (condenser 2 lbmol, three trays of 1 lbmol, the
// pot), 100 lbmol of 40 % of the light component started at total reflux, then reflux ratio 3
// and 10 lbmol/h of distillate for 1 h. Both solve the same stage balances, equilibria and
// enthalpy balances with the holdups fed and drawn, so they agree within their solve
// tolerances: amounts and stage fractions within 1e-4, stage temperatures within 2e-3 R and
// heats within 1e-4 of each other (a column that lost a holdup or took the wrong target misses
// these by far).
TEST_F(BatchColumn, ScdsStepAgreesWithTheInsideOutStep)
{
    // The targets: reflux ratio and distillate amount; the reflux amount and the reboiler duty;
    // reflux ratio and distillate mass (the pot's liquid searched for it).
    for (const char* targets :
         {"first 0 3 second 0 10", "first 5 30 second 3 300000", "first 0 3 second 1 500"}) {
        SCOPED_TRACE(targets);
        checkBothColumnsAgree(targets);
    }
}

void BatchColumn::checkBothColumnsAgree(const std::string& targets)
{
    // A second step goes on from the first's end with a charge of its own.
    const std::string steps = " 1 startup 1 " + targets +
                              " dt 0.05 time 1 record 1 history 1 0 history 3 0 "
                              "charge 530 14.696 40 60\n"
                              "batchstep UNIT 2 startup 0 first 0 4 second 0 8 dt 0.05 time 0.5 "
                              "charge 530 14.696 5 5\n";
    open("components 4 5\nmodel 1 3\n"
         "unit 1 BATC out 2 3 set 2=5 3=2 4=1 5=2 6=1 8=0 9=14.696\n"
         "unit 4 BATC out 5 6 set 2=5 3=2 4=1 5=2 6=1 8=0 9=14.696 13=1\n" +
             stepsOf("1", steps) + stepsOf("4", steps),
         {{"POLYK", PolyK}});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    ASSERT_EQ(status(4), 0) << m_output;
    ACCUM io {}, newton {};
    for (short step : {2, 1}) {
        ASSERT_TRUE(tav::batch::readAccumRecord(1, step, io));
        ASSERT_TRUE(tav::batch::readAccumRecord(4, step, newton));
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(newton.block(ACCUM::Accumulator)[i], io.block(ACCUM::Accumulator)[i], 1e-4)
                << "step " << step;
            EXPECT_NEAR(newton.block(ACCUM::Pot)[i], io.block(ACCUM::Pot)[i], 1e-4)
                << "step " << step;
        }
    }
    if (targets == "first 0 3 second 0 10") {
        EXPECT_NEAR(newton.block(ACCUM::Accumulator)[ACCUM::Total], 10.0, 1e-4);
    }
    B_OPER a {}, b {};
    ASSERT_TRUE(tav::batch::readStepRecord(1, 1, a));
    ASSERT_TRUE(tav::batch::readStepRecord(4, 1, b));
    EXPECT_NEAR(b.rebHeat, a.rebHeat, 1e-4 * std::fabs(a.rebHeat));
    EXPECT_NEAR(b.condHeat, a.condHeat, 1e-4 * std::fabs(a.condHeat));
    const auto h1 = history(1, 1), h4 = history(1, 4);
    ASSERT_EQ(h1.size(), h4.size());
    int compared = 0;
    for (std::size_t r = 0; r < h1.size(); ++r) {
        if (h1[r].kind != 6)
            continue;
        ASSERT_EQ(h4[r].kind, 6);
        EXPECT_NEAR(h4[r].ten[1], h1[r].ten[1], 2e-3) << "stage " << h1[r].number;
        const double x1 = h1[r].values[0] / h1[r].ten[0], x4 = h4[r].values[0] / h4[r].ten[0];
        EXPECT_NEAR(x4, x1, 1e-4) << "stage " << h1[r].number << " at " << h1[r].time;
        ++compared;
    }
    EXPECT_EQ(compared, 42) << "two stages at time 0 and after each of 20 time steps";
}

// Both columns on a mixture of the job's own models: n-hexane, n-heptane and n-octane (Soave) in
// twelve stages (condenser 2 lbmol, trays 0.5 lbmol), started at total reflux, a first step at
// reflux ratio 3 and 10 lbmol/h of distillate, a second at 5 lbmol/h of reflux and 1000 lb/h of
// distillate. After the second step the distillate collected and the pot agree within 1e-4
// lbmol, and both hold the charge with the holdups (the collected distillate's state, found by
// its flash, does not fail the column).
TEST_F(BatchColumn, BothColumnsAgreeOnAHydrocarbonMixture)
{
    const std::string steps =
        " 1 startup 1 first 0 3 second 0 10 dt 0.05 time 1 charge 600 14.696 30 40 30\n"
        "batchstep UNIT 2 startup 0 first 5 5 second 1 1000 dt 0.05 time 1\n";
    const std::string column = " BATC out 2 3 set 2=12 3=2 4=0.5 5=2 6=1 8=0 9=14.696 10=0.5 11=2";
    open("components n-hexane n-heptane n-octane\nmodel 3 3\nunit 1" + column + "\nunit 4" +
             column + " 13=1\n" + stepsOf("1", steps) + stepsOf("4", steps),
         {});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    ASSERT_EQ(status(4), 0) << m_output;
    // The nearly pure hexane collected at its boiling point (boiling over a fraction of a
    // degree) is flashed at every time step.
    EXPECT_EQ(m_output.find("receiver's state cannot be flashed"), std::string::npos) << m_output;
    ACCUM io {}, newton {};
    ASSERT_TRUE(tav::batch::readAccumRecord(1, 2, io));
    ASSERT_TRUE(tav::batch::readAccumRecord(4, 2, newton));
    for (int b : {int(ACCUM::Accumulator), int(ACCUM::Pot)})
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(newton.block(b)[i], io.block(b)[i], 1e-4) << b << " " << i;
    const float* acc = newton.block(ACCUM::Accumulator);
    EXPECT_NEAR(acc[ACCUM::Total] + newton.block(ACCUM::Pot)[ACCUM::Total] + 7.0, 100.0, 1e-3);
    // The collected liquid near its bubble point: between the normal boiling points of n-hexane
    // (341.88 K, 615.38 R) and n-heptane (371.58 K, 668.84 R), with a trace of vapour.
    for (const ACCUM* record : {&io, &newton}) {
        const float* r = record->block(ACCUM::Accumulator);
        EXPECT_GT(r[ACCUM::Temperature], 614.5f);
        EXPECT_LT(r[ACCUM::Temperature], 668.84f);
        EXPECT_GE(r[ACCUM::VapourFraction], 0.0f);
        EXPECT_LT(r[ACCUM::VapourFraction], 0.01f);
    }
}

/// Equilibrium vapour of a binary of constant volatility a over the liquid fraction x.
double equilibriumVapour(double x, double a)
{
    return a * x / (1 + (a - 1) * x);
}

// A stage efficiency below 1 (parameter 37 = 0.5) takes the simultaneous-correction column: three
// stages (condenser 2 lbmol, one tray of 1 lbmol, the pot) brought to total reflux. Each stage's
// liquid is the vapour from below; the pot's vapour is in equilibrium, y(pot) = y*(x(pot)) with
// y*(x) = 2x / (1 + x); the tray's by its Murphree efficiency, y = y(pot) + 0.5 (y*(x tray) -
// y(pot)); the charge balance 40 = 97 x(pot) + x(tray) + 2 x(condenser) fixes x(pot). At an
// efficiency of 1 the condenser's fraction would be 0.036 higher.
TEST_F(BatchColumn, StageEfficiencyAtTotalReflux)
{
    auto profile = [](double E) {
        double lo = 1e-9, hi = 1 - 1e-9;
        std::array<double, 3> x {};
        for (int k = 0; k < 200; ++k) {
            x[2] = 0.5 * (lo + hi);
            const double yp = equilibriumVapour(x[2], 2);
            x[1] = yp;
            x[0] = yp + E * (equilibriumVapour(x[1], 2) - yp);
            (97 * x[2] + x[1] + 2 * x[0] > 40 ? hi : lo) = x[2];
        }
        return x;
    };
    const std::array<double, 3> x = profile(0.5), ideal = profile(1.0);
    EXPECT_GT(ideal[0] - x[0], 0.03);
    open("components 4 5\nmodel 1 3\n"
         "unit 1 BATC out 2 3 set 2=3 3=1 4=1 5=2 6=1 8=0 9=14.696 37=0.5\n"
         "unit 4 BATC out 5 6 set 2=3 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
         "batchstep 1 1 startup 1 first 0 3 second 0 10 dt 0.05 time 0.1 record 1 "
         "history 1 0 history 2 0 charge 530 14.696 40 60\n"
         "batchstep 4 1 startup 1 first 0 3 second 0 10 dt 0.05 time 0.1 record 1 "
         "efficiency 0.5 0 history 1 0 history 2 0 charge 530 14.696 40 60\n",
         {{"POLYK", PolyK}});
    ASSERT_EQ(runVq5(), 0) << m_output;
    // The efficiency of the unit (unit 1) or of the step (unit 4).
    for (short unit : {1, 4}) {
        ASSERT_EQ(status(unit), 0) << m_output;
        const auto h = history(1, unit);
        ASSERT_GT(h.size(), 5u);
        // At time 0: step values, accumulator, pot, distillate, the two stages.
        EXPECT_NEAR(h[2].ten[0], 97.0, 1e-4);
        EXPECT_NEAR(h[2].values[0] / h[2].ten[0], x[2], 2e-4) << "the pot of unit " << unit;
        for (int s = 0; s < 2; ++s) {
            const HistoryRecord& st = h[4 + std::size_t(s)];
            ASSERT_EQ(st.kind, 6);
            EXPECT_NEAR(st.values[0] / st.ten[0], x[std::size_t(s)], 2e-4)
                << "stage " << s + 1 << " of unit " << unit;
        }
    }
}

// A decanter that returns its light liquid as the reflux (the step draws off all of the heavy
// liquid and none of the light one), on the partial condenser (parameter 8 = 3) and on the total
// condenser (8 = 2 with the step's split factors): n-hexane, n-heptane and water (Soave,
// three-phase K-values) in three stages at 30 psia, 1 lbmol held on the condenser and the tray,
// reflux ratio 2 and 10 lbmol/h of distillate for 0.5 h. The condensed liquid splits in the
// decanter: the light liquid returns as the reflux (and is a total condenser's distillate), the
// heavy one leaves as the second distillate into its tank. Checked:
// - after every time step, per component: distillate + second distillate + pot + holdups =
//   the charge;
// - the last time step's light liquid (a partial condenser's: its condensed liquid less the
//   heavy one; a total condenser's: its distillate) and heavy liquid have equal fugacities by the
//   test's own Soave equation at the condenser's temperature and pressure;
// - the reflux ratio 2 is that of the light liquid alone.
TEST_F(BatchColumn, DecanterReturnsTheLightLiquid)
{
    for (int kind : {3, 2}) {
        SCOPED_TRACE(kind);
        checkLightReflux(kind);
    }
    // Without the three-phase option the column is refused with -1868.
    open("components n-hexane n-heptane water\nmodel 3 3\n"
         "unit 1 BATC out 2 3 set 2=3 3=1 4=1 5=1 6=1 8=3 9=30\n"
         "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 decanter 0 1 "
         "charge 600 30 45 45 10\n",
         {});
    (void)runVq5();
    EXPECT_EQ(status(1), -1868.0) << m_output;
    EXPECT_NE(m_output.find("needs the job's three-phase option"), std::string::npos) << m_output;
}

void BatchColumn::checkLightReflux(int kind)
{
    open("components n-hexane n-heptane water\nmodel 3 3\nthreephase\n"
         "unit 1 BATC out 2 3 set 2=3 3=1 4=1 5=1 6=1 8=" +
             std::to_string(kind) +
             " 9=30\n"
             "unit 8 TANK out 9\n"
             "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 record 1 "
             "decanter 0 1 decantertank 8 history 1 0 history 2 0 charge 600 30 45 45 10\n",
         {});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    const auto h = history(1);
    std::size_t last = 0;
    EXPECT_EQ(checkDecanterBalance(h, last), 10);
    ASSERT_GT(last, 0u);
    const HistoryRecord& distillate = h[last + 3];
    const HistoryRecord& heavy = h[last + 5];
    const HistoryRecord& condenser = h[last + 6];
    ASSERT_EQ(heavy.kind, 5);
    ASSERT_GT(heavy.ten[0], 0.01f) << "the water forms a second liquid";
    std::vector<double> x1(3), x2(3);
    double L1 = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t u = std::size_t(i);
        x1[u] = kind == 3 ? condenser.values[u] - heavy.values[u] : distillate.values[u];
        L1 += x1[u];
        x2[u] = heavy.values[u] / heavy.ten[0];
    }
    ASSERT_GT(L1, 0.01);
    for (double& x : x1)
        x /= L1;
    EXPECT_NEAR(condenser.ten[1], heavy.ten[1], 1e-4);
    checkTwoLiquids(x1, x2, heavy.ten[1], heavy.ten[2]);
    // The reflux ratio of the last time step: the light liquid returned over the distillate.
    EXPECT_NEAR(h[last].ten[1], 2.0, 1e-4);
    if (kind == 3) {
        EXPECT_NEAR(L1 / distillate.ten[0], 2.0, 2e-3);
    }
    const ACCUM a = accumRecord(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(param(8, 6 + i), a.block(ACCUM::Decanter)[i], 1e-5) << "the tank";
}

// The data check of the column's configuration refuses the run: a run from step 3 with no
// stage profile of step 2, stages of side draws or side heaters outside the column or out of
// order (each given after an empty or a lower one).
TEST_F(BatchColumn, ConfigurationCheckRefusesTheRun)
{
    const std::string step = "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.1 "
                             "charge 530 14.696 40 60\n";
    const struct
    {
        const char* set;
        const char* message;
    } cases[] = {
        {"3=3 34=3", "no stage profile of the step before step 3"},
        {"19=7", "a side-draw stage lies outside the column"},
        {"19=3 20=2", "side-draw stages out of order"},
        {"24=2 25=0 26=3", "side-heater stages out of order"},
        {"24=-1", "a side-heater stage lies outside the column"},
    };
    for (const auto& c : cases) {
        open(std::string("components 4 5\nmodel 1 3\n"
                         "unit 1 BATC out 2 3 4 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 ") +
                 c.set + "\n" + step,
             {{"POLYK", PolyK}});
        EXPECT_NE(runVq5(), 0) << c.set;
        EXPECT_NE(m_output.find(c.message), std::string::npos) << c.set << "\n" << m_output;
    }
}

// A step that holds a stage temperature in a way the column does not know (mode 3) is refused
// (-1868) rather than run without it.
TEST_F(BatchColumn, UnknownWayOfHoldingAStageTemperatureIsRefused)
{
    runJob("unit 1 BATC out 2 3 set 2=3 3=1 4=1 5=1 6=1 8=0 9=14.696\n"
           "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 holdtemp 2 540 3 "
           "charge 530 14.696 40 60\n");
    EXPECT_EQ(status(1), -1868.0) << log();
    EXPECT_NE(log().find("this way of holding the stage temperature"), std::string::npos) << log();
}

// A run that starts at step 2 without the first step's profile stops with message 812.
TEST_F(BatchColumn, MissingProfileOfThePreviousStepStopsTheColumn)
{
    runJob("unit 1 BATC out 2 3 set 2=3 3=2 4=1 5=1 6=1 8=0 9=14.696 34=2\n"
           "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 "
           "charge 530 14.696 40 60\n"
           "batchstep 1 2 first 0 2 second 0 10 dt 0.05 time 0.5\n");
    EXPECT_EQ(status(1), -812) << log();
    EXPECT_NE(log().find("profile file 1 cannot be opened"), std::string::npos) << log();
}

// Holdups larger than the charge stop the column with message 1787.
TEST_F(BatchColumn, HoldupsLargerThanTheChargeStopTheColumn)
{
    runJob("unit 1 BATC out 2 3 set 2=5 3=1 4=40 5=10 6=1 8=0 9=14.696\n"
           "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 "
           "charge 530 14.696 40 60\n");
    EXPECT_EQ(status(1), -1787) << log();
}

/// A roll chart that keeps its points, standing in for the chart window of the program.
class KeptRollChart : public tav::plots::RollChartDocument
{
public:
    tav::plots::ChartModel& rollModel() override { return model; }
    bool rollViewOpen() const override { return true; }
    void rollRedraw() override {}
    tav::plots::ChartModel model;
};

std::vector<std::unique_ptr<KeptRollChart>>& keptRollCharts()
{
    static std::vector<std::unique_ptr<KeptRollChart>> charts;
    return charts;
}

tav::plots::RollChartDocument* openKeptRollChart()
{
    const tav::plots::PlotRequest& r = tav::plots::pendingPlotRequest();
    auto chart = std::make_unique<KeptRollChart>();
    chart->model =
        tav::plots::buildChartModel(r.type, *r.plot, r.values, tav::plots::ChartHost::Window);
    keptRollCharts().push_back(std::move(chart));
    return keptRollCharts().back().get();
}

// The live chart of a run with chart windows: one per operation step, under the step's title,
// its default curves the current distillate's mole fractions, a point at time 0 and one per time
// increment, equal to what the step's history recorded.
TEST_F(BatchColumn, EachStepDrawsItsOwnLiveChart)
{
    ResetDplot();
    keptRollCharts().clear();
    tav::plots::setRollChartOpener(&openKeptRollChart);
    runJob("unit 1 BATC out 2 3 set 2=4 3=2 4=1 5=1 6=1 8=0 9=14.696\n"
           "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 record 2 "
           "charge 530 14.696 40 60\n"
           "batchstep 1 2 startup 0 first 0 4 second 0 8 dt 0.05 time 0.5 record 2 "
           "charge 530 14.696 5 5\n");
    tav::plots::setRollChartOpener(nullptr);
    ResetDplot();
    ASSERT_EQ(status(1), 0) << log();
    ASSERT_EQ(keptRollCharts().size(), 2u);
    for (int s = 1; s <= 2; ++s) {
        const tav::plots::ChartModel& m = keptRollCharts()[std::size_t(s - 1)]->model;
        EXPECT_EQ(m.title, "Batch column 1, step " + std::to_string(s) + ": current distillate");
        ASSERT_EQ(m.curves.size(), 2u);
        ASSERT_EQ(m.pointCount(0), 11) << "time 0 and ten increments of 0.05 h";
        int compared = 0;
        for (const HistoryRecord& r : history(short(s))) {
            if (r.kind != 3)
                continue;
            const auto k = std::size_t(r.time / 0.05f + 0.5f);
            ASSERT_LT(k, m.curves[0].vertical.size());
            // Fractions are 0 while there is no distillate (step 1 at time 0).
            const double total = r.values[0] + r.values[1];
            const double x = total > 0 ? r.values[0] / total : 0.0;
            EXPECT_NEAR(m.curves[0].vertical[k], x, 1e-6) << "step " << s << " at " << r.time;
            EXPECT_NEAR(m.curves[1].vertical[k], total > 0 ? 1.0 - x : 0.0, 1e-6);
            ++compared;
        }
        EXPECT_GE(compared, 6) << "time 0 and every second increment";
    }
    keptRollCharts().clear();
}

// A decanter on the total condenser (parameter 8 = 2): n-hexane, n-heptane and water (Soave,
// three-phase K-values) in three stages at 30 psia, 1 lbmol held on the condenser and the tray,
// reflux ratio 2 and 10 lbmol/h of distillate for 0.5 h. The water that rises condenses as a
// second liquid; the decanter passes the light liquid on as the distillate and draws the heavy
// one off as the second distillate into its own receiver (tank 8). Checked:
// - after every time step, per component: the distillate collected + the second distillate +
//   the pot + the holdups (the recorded stage liquids at their amounts) = the charge;
// - the last time step's two liquids have equal fugacities of every component both hold at
//   1e-4 or more (the water at least) by the test's own Soave equation, at the condenser's
//   temperature and pressure;
// - the heavy liquid is nearly pure water, the light one nearly free of it; the tank holds the
//   receiver's contents.
TEST_F(BatchColumn, DecanterDrawsTheSecondLiquidIntoItsReceiver)
{
    open("components n-hexane n-heptane water\nmodel 3 3\nthreephase\n"
         "unit 1 BATC out 2 3 set 2=3 3=1 4=1 5=1 6=1 8=2 9=30\n"
         "unit 8 TANK out 9\n"
         "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 record 1 "
         "decantertank 8 history 1 0 history 2 0 charge 600 30 45 45 10\n",
         {});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    std::size_t last = 0;
    EXPECT_EQ(checkDecanterBalance(history(1), last), 10);

    const ACCUM a = accumRecord(1);
    const float* light = a.block(ACCUM::Distillate);
    const float* heavy = a.block(ACCUM::DecanterLast);
    const float* second = a.block(ACCUM::Decanter);
    ASSERT_GT(heavy[ACCUM::Total], 0.05f) << "the water forms a second liquid";
    ASSERT_GT(light[ACCUM::Total], 0.05f);
    std::vector<double> x1(3), x2(3);
    for (int i = 0; i < 3; ++i) {
        x1[std::size_t(i)] = light[i] / light[ACCUM::Total];
        x2[std::size_t(i)] = heavy[i] / heavy[ACCUM::Total];
    }
    EXPECT_NEAR(light[ACCUM::Temperature], heavy[ACCUM::Temperature], 1e-4);
    checkTwoLiquids(x1, x2, heavy[ACCUM::Temperature], heavy[ACCUM::Pressure]);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(param(8, 6 + i), second[i], 1e-5) << "the second distillate's tank";
    EXPECT_NEAR(param(8, 205), second[ACCUM::Total], 1e-4);
}

// The decanter when only one liquid forms (no water): the column is the column without a
// decanter (condenser kind 0) to the stored digits and nothing leaves as the second distillate;
// so is a decanter on a partial condenser (kind 3) against the partial condenser (kind 1) on the
// same simultaneous-correction column, and that one agrees with the inside-out tower's partial
// condenser within 1e-3 lbmol.
TEST_F(BatchColumn, DecanterWithOneLiquidIsTheTotalCondenser)
{
    const std::string system = "components n-hexane n-heptane water\nmodel 3 3\nthreephase\n";
    const std::string step = " 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.3 "
                             "charge 600 30 50 50 0\n";
    open(system + "unit 1 BATC out 2 3 set 2=3 3=1 4=1 5=1 6=1 8=2 9=30\n" +
         "unit 4 BATC out 5 6 set 2=3 3=1 4=1 5=1 6=1 8=0 9=30\n" + "batchstep 1" + step +
         "batchstep 4" + step);
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    ASSERT_EQ(status(4), 0) << m_output;
    ACCUM with {}, without {};
    ASSERT_TRUE(tav::batch::readAccumRecord(1, 1, with));
    ASSERT_TRUE(tav::batch::readAccumRecord(4, 1, without));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(with.block(ACCUM::Accumulator)[i], without.block(ACCUM::Accumulator)[i], 1e-5)
            << i;
        EXPECT_NEAR(with.block(ACCUM::Pot)[i], without.block(ACCUM::Pot)[i], 1e-5) << i;
        EXPECT_EQ(with.block(ACCUM::Decanter)[i], 0.0f) << i;
    }
    EXPECT_NEAR(with.block(ACCUM::Accumulator)[ACCUM::Total], 3.0, 1e-4);

    const std::string partial = " 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.3 "
                                "decanter 0 1 charge 600 30 50 50 0\n";
    open(system + "unit 1 BATC out 2 3 set 2=3 3=1 4=1 5=1 6=1 8=3 9=30\n" +
         "unit 4 BATC out 5 6 set 2=3 3=1 4=1 5=1 6=1 8=1 9=30 13=1\n" +
         "unit 7 BATC out 8 9 set 2=3 3=1 4=1 5=1 6=1 8=1 9=30\n" + "batchstep 1" + partial +
         "batchstep 4" + partial + "batchstep 7" + partial);
    ASSERT_EQ(runVq5(), 0) << m_output;
    ACCUM io {};
    ASSERT_TRUE(tav::batch::readAccumRecord(1, 1, with));
    ASSERT_TRUE(tav::batch::readAccumRecord(4, 1, without));
    ASSERT_TRUE(tav::batch::readAccumRecord(7, 1, io));
    for (int i = 0; i < 3; ++i) {
        for (int b : {int(ACCUM::Accumulator), int(ACCUM::Pot)}) {
            EXPECT_NEAR(with.block(b)[i], without.block(b)[i], 1e-5) << i;
            EXPECT_NEAR(without.block(b)[i], io.block(b)[i], 1e-3) << i;
        }
        EXPECT_EQ(with.block(ACCUM::Decanter)[i], 0.0f) << i;
    }
    EXPECT_NEAR(with.block(ACCUM::Accumulator)[ACCUM::Total], 3.0, 1e-4);
}

// The same decanter without the three-phase option: the job's free water is the second liquid.
// The second distillate is pure water, and the collected distillate, the second distillate,
// the pot and the holdups hold the charge component by component at the step's end.
TEST_F(BatchColumn, DecanterWithoutThreePhaseDrawsTheFreeWater)
{
    open("components n-hexane n-heptane water\nmodel 3 3\n"
         "unit 1 BATC out 2 3 set 2=3 3=1 4=1 5=1 6=1 8=2 9=30\n"
         "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 record 1 "
         "history 1 0 history 2 0 charge 600 30 45 45 10\n");
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    const ACCUM a = accumRecord(1);
    const float* second = a.block(ACCUM::Decanter);
    ASSERT_GT(second[ACCUM::Total], 0.05f) << "free water leaves from the decanter";
    EXPECT_EQ(second[0], 0.0f);
    EXPECT_EQ(second[1], 0.0f);
    const auto h = history(1);
    std::size_t r = h.size();
    for (std::size_t k = 0; k < h.size(); ++k)
        if (h[k].kind == 0)
            r = k; // the last recording time
    ASSERT_LT(r + 7, h.size());
    const double charge[3] = {45, 45, 10};
    for (std::size_t i = 0; i < 3; ++i) {
        double total = h[r + 1].values[i] + h[r + 2].values[i] + h[r + 4].values[i];
        for (int st = 0; st < 2; ++st) {
            const HistoryRecord& rec = h[r + 6 + std::size_t(st)];
            total += rec.values[i] / (rec.values[0] + rec.values[1] + rec.values[2]);
        }
        EXPECT_NEAR(total, charge[i], 1e-3) << "component " << i;
    }
}

} // namespace

/// Bubble-point temperature [R] of the constant-volatility binary of `PolyK` at liquid fraction
/// x of the light component: x 2 K2 + (1 - x) K2 = 1 with K2 = exp(-5.8 + 0.01 T).
double polyBubbleTemperature(double x)
{
    return (5.8 - std::log(1.0 + x)) / 0.01;
}

// A step that holds a stage's temperature: five stages (condenser 2 lbmol, trays 1 lbmol, the pot)
// at reflux ratio 3, tray 3 held at 540 R (the column at ratio 3 would run it colder), by the
// reflux ratio with 10 lbmol/h of distillate (mode 1), or with 30 lbmol/h of reflux at 528 R
// after a total-reflux start by the boil-up or the distillate (mode 2: the boil-up of 40 lbmol/h
// or the distillate of 10 lbmol/h given would draw 10 lbmol of distillate, the held temperature
// far less). After every time step the recorded tray's
// temperature is the held one within the adjustment's 1e-4 relative error, its liquid is at its
// bubble point at that temperature by the test's own K-values, and distillate + pot + holdups = the
// charge per component.
TEST_F(BatchColumn, StepHoldsAStageTemperature)
{
    struct HeldCase
    {
        int mode;
        const char* settings;
        double T;
    };
    const HeldCase cases[] = {{1, "startup 2 first 0 3 second 0 10", 540.0},
                              {2, "startup 1 first 5 30 second 4 40", 528.0},
                              {2, "startup 1 first 5 30 second 0 10", 528.0}};
    for (const auto& [mode, settings, T] : cases) {
        SCOPED_TRACE(mode);
        runJob("unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
               "batchstep 1 1 " +
               std::string(settings) +
               " dt 0.05 time 1 record 1 "
               "history 1 0 history 2 0 history 3 0 history 4 0 charge 530 14.696 40 60 "
               "holdtemp 3 " +
               std::to_string(T) + " " + std::to_string(mode) + "\n");
        ASSERT_EQ(status(1), 0) << log();
        const int times =
            checkHeldTray(history(1), T, 0, [](const HistoryRecord& tray, const HistoryRecord&) {
                const double L = tray.values[0] + tray.values[1];
                EXPECT_NEAR(polyBubbleTemperature(tray.values[0] / L), tray.ten[1], 2e-3)
                    << "t = " << tray.time;
            });
        EXPECT_EQ(times, 20);
        const B_OPER rec = stepRecord(1);
        if (mode == 1)
            EXPECT_NEAR(rec.accumMoles, 10.0, 1e-3);
        else
            EXPECT_LT(rec.accumMoles, 5.0);
    }
}

// A stage temperature held through the top pressure (mode 0): n-hexane and n-heptane (Soave)
// in five stages at reflux ratio 3 and 10 lbmol/h of distillate, tray 3 held at 645 R, which the
// column at atmospheric pressure would run colder. After every time step the tray is at 645 R
// within the 1e-4 relative error of the iteration, its liquid and vapour have equal fugacities
// at the tray's temperature and pressure by the test's own Soave equation, the tray's pressure
// is above atmospheric, and distillate + pot + holdups = the charge per component.
TEST_F(BatchColumn, StepHoldsAStageTemperatureByThePressure)
{
    open("components n-hexane n-heptane\nmodel 3 3\n"
         "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
         "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 record 1 "
         "history 1 0 history 2 0 history 3 0 history 4 0 history 3 1 "
         "charge 600 14.696 40 60 holdtemp 3 645 0\n",
         {});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    auto fractions = [](const HistoryRecord& rec) {
        const double F = rec.values[0] + rec.values[1];
        return std::vector<double> {rec.values[0] / F, rec.values[1] / F};
    };
    const int times = checkHeldTray(
        history(1), 645.0, 1, [&](const HistoryRecord& tray, const HistoryRecord& vapour) {
            ASSERT_EQ(vapour.number, 3);
            ASSERT_EQ(vapour.phase, 1);
            const double T = tray.ten[1], P = tray.ten[2];
            EXPECT_GT(P, 14.696 + 0.5) << "t = " << tray.time;
            const std::vector<double> x = fractions(tray), y = fractions(vapour);
            const std::vector<double> pl = tav::test::soaveLnPhi(x, T, P),
                                      pv = tav::test::soaveLnPhi(y, T, P);
            for (std::size_t i = 0; i < 2; ++i)
                EXPECT_NEAR(std::log(x[i]) + pl[i], std::log(y[i]) + pv[i], 2e-3)
                    << i << " at t = " << tray.time;
        });
    EXPECT_EQ(times, 20);
}

// Parameter 35 chooses between the live chart and the trace: 0 draws the chart and the log has no
// iteration lines or stage profiles of the simultaneous-correction column; 1 (trace level 0) and
// 3 (level 2) draw no chart and log the column's iterations and profiles.
TEST_F(BatchColumn, PauseParameterTracesInsteadOfDrawing)
{
    struct TraceCase
    {
        const char* set;
        bool chart, traced;
    };
    const TraceCase cases[] = {{"35=0", true, false}, {"35=1", false, true}, {"35=3", false, true}};
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.set);
        ResetDplot();
        keptRollCharts().clear();
        tav::plots::setRollChartOpener(&openKeptRollChart);
        runJob("unit 1 BATC out 2 3 set 2=4 3=1 4=1 5=1 6=1 8=0 9=14.696 13=1 " +
               std::string(c.set) +
               "\nbatchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.2 "
               "charge 530 14.696 40 60\n");
        tav::plots::setRollChartOpener(nullptr);
        ResetDplot();
        ASSERT_EQ(status(1), 0) << log();
        EXPECT_EQ(keptRollCharts().size(), c.chart ? 1u : 0u);
        EXPECT_EQ(log().find(" Iteration ") != std::string::npos, c.traced) << log();
        EXPECT_EQ(log().find(" Stage   Temp") != std::string::npos, c.traced) << log();
    }
}

// With the recycle plot on (tavjob's "convergence plot on"), the recorded streams' histories take
// every time step's outlets at the batch time: the five-stage column at reflux ratio 3 and 10
// lbmol/h of distillate from the 100 lbmol charge (5 lbmol held on the stages) records at 0.05,
// 0.10, ..., 1 h the distillate at 10 lbmol/h and the pot's outlet at no flow (no stream draws
// the pot off; it holds 95 - 0.5 k lbmol after time step k, 85 at the end). With the plot off
// nothing is recorded.
TEST_F(BatchColumn, RecyclePlotRecordsTheOutletsOfEveryTimeStep)
{
    const std::string column = "record streams 2 3\n"
                               "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
                               "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 "
                               "charge 530 14.696 40 60\n";
    open("components 4 5\nmodel 1 3\nconvergence plot off\n" + column, {{"POLYK", PolyK}});
    ASSERT_EQ(runVq5(), 0) << m_output;
    EXPECT_TRUE(tav::test::streamHistory(2).empty());
    open("components 4 5\nmodel 1 3\nconvergence plot on\n" + column, {{"POLYK", PolyK}});
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0) << m_output;
    const auto top = tav::test::streamHistory(2), pot = tav::test::streamHistory(3);
    ASSERT_EQ(top.size(), 20u);
    ASSERT_EQ(pot.size(), 20u);
    for (std::size_t k = 0; k < 20; ++k) {
        const double t = 0.05 * double(k + 1);
        EXPECT_NEAR(top[k].hours, t, 1e-5);
        EXPECT_NEAR(pot[k].hours, t, 1e-5);
        EXPECT_NEAR(top[k].flow, 10.0, 1e-3) << "at " << t;
        EXPECT_EQ(pot[k].flow, 0.0) << "at " << t;
        EXPECT_EQ(pot[k].comps[0] + pot[k].comps[1], 0.0) << "at " << t;
    }
    const ACCUM a = accumRecord(1);
    EXPECT_NEAR(a.block(ACCUM::Pot)[0] + a.block(ACCUM::Pot)[1], 95.0 - 0.5 * 20.0, 1e-3);
}

/// The batch column's steps on the simultaneous-correction column: a stage temperature held
/// through a duty, interaction-parameter sets by stage range, reactions on the stages.
class BatchScdsSteps : public BatchColumn
{
};

// A stage temperature held through a duty: the binary of volatility 2 in five stages, tray 3
// held through the reboiler duty (mode 2, after a total-reflux start, 30 lbmol/h of reflux) or
// through the condenser duty (mode 1). The duty given would run the tray hotter; the step finds
// the duty at which the column holds the tray. After every time step the tray is at its
// temperature within 1e-4 and distillate + pot + holdups = the charge per component, and the
// column is the one that holds the tray through a flow target (the boil-up, the reflux ratio):
// the same distillate collected (1e-3 lbmol) and the same heats over the step (1e-3 relative).
TEST_F(BatchScdsSteps, StageTemperatureHeldThroughADuty)
{
    // Each job run in the program (the duty held by the reboiler also as a user's run).
    auto runHeld = [&](const std::string& settings, double T, int mode, bool user = false) {
        const std::string job = "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
                                "batchstep 1 1 " +
                                settings +
                                " dt 0.05 time 1 record 1 history 1 0 history 2 0 history 3 0 "
                                "history 4 0 charge 530 14.696 40 60 holdtemp 3 " +
                                std::to_string(T) + " " + std::to_string(mode) + "\n";
        if (user) {
            open("components 4 5\nmodel 1 3\n" + job, {{"POLYK", PolyK}});
            EXPECT_EQ(runVq5(), 0) << m_output;
        } else {
            runJob(job);
        }
        EXPECT_EQ(status(1), 0) << log() << m_output;
        EXPECT_EQ(
            checkHeldTray(history(1), T, 0, [](const HistoryRecord&, const HistoryRecord&) {}), 20)
            << settings;
        return stepRecord(1);
    };
    // Mode 2: the reboiler duty of 320000 Btu/h against the boil-up's column.
    const B_OPER byBoilUp = runHeld("startup 1 first 5 30 second 4 40", 528.0, 2);
    ASSERT_GT(byBoilUp.rebHeat, 0.0f);
    EXPECT_LT(byBoilUp.rebHeat, 300000.0f); // less heat than the duty given
    for (bool user : {false, true}) {
        const B_OPER byDuty = runHeld("startup 1 first 5 30 second 3 320000", 528.0, 2, user);
        EXPECT_NEAR(byDuty.accumMoles, byBoilUp.accumMoles, 1e-3);
        EXPECT_NEAR(byDuty.rebHeat, byBoilUp.rebHeat, 1e-3 * byBoilUp.rebHeat);
    }
    // Mode 1: a condenser duty of -250000 Btu/h with 10 lbmol/h of distillate, tray 3 at
    // 540 R, against the column that holds it through the reflux ratio.
    const B_OPER byRatio = runHeld("startup 2 first 0 3 second 0 10", 540.0, 1);
    const B_OPER byCondenser = runHeld("startup 2 first 1 -250000 second 0 10", 540.0, 1);
    EXPECT_LT(byRatio.condHeat, -250000.0f);
    EXPECT_NEAR(byCondenser.accumMoles, 10.0, 1e-3);
    EXPECT_NEAR(byCondenser.condHeat, byRatio.condHeat, 1e-3 * std::fabs(byRatio.condHeat));
    EXPECT_NEAR(byCondenser.rebHeat, byRatio.rebHeat, 1e-3 * byRatio.rebHeat);
}

// Interaction-parameter sets by stage range: the binary of volatility 2 (the job's set, "POLYK")
// in five stages on the simultaneous-correction column, two operation steps of 0.5 h, with a
// second set ("POLYK.2", volatility 3: a0 = ln 3 - 5.8) on the condenser and on trays 2 and 3,
// and the first set again on tray 2 by a later range ("traybip"): the condenser and tray 3 take
// set 2, tray 2 set 1 (the later of two overlapping ranges), tray 4 and the pot the job's set.
// Every stage is an equilibrium stage, so its liquid is at its bubble point by the K-values of
// its own set: with K(heavy) = exp(0.01 T - 5.8), K(heavy) (1 + (a - 1) x) = 1, and
// T = (5.8 - ln(1 + (a - 1) x)) / 0.01 (the two sets' bubble points lie about 20 R apart). The
// second step finds the job's set in force again (the condenser's set, the last one evaluated,
// would otherwise stand for its job's set on tray 4). Without "$BTRAY" every stage is at the
// job's set. (The inside-out tower's steps: columns/tests/TrayBipTowerTest.cpp.)
TEST_F(BatchScdsSteps, StageRangesTakeTheirInteractionParameterSets)
{
    const char* secondSet = "3 0 0\n4 -4.701388 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n";
    for (const auto& [ranges, method] : {std::pair {true, 1}, {false, 1}}) {
        SCOPED_TRACE(std::to_string(ranges) + " method " + std::to_string(method));
        const std::string recorded =
            " dt 0.05 time 0.5 record 1 history 1 0 history 2 0 history 3 0 history 4 0";
        open(std::string("components 4 5\nmodel 1 3\n"
                         "unit 1 BATC out 2 3 set 2=5 3=2 4=1 5=2 6=1 8=0 9=14.696 13=") +
                 std::to_string(method) + "\n" + (ranges ? "traybip 1 1 1 2 2 3 2 2 2 1\n" : "") +
                 "batchstep 1 1 startup 2 first 0 3 second 0 10" + recorded +
                 " charge 530 14.696 40 60\nbatchstep 1 2 startup 0 first 0 3 second 0 10" +
                 recorded + "\n",
             {{"POLYK", PolyK}, {"POLYK.2", secondSet}});
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0) << m_output;
        int times = 0;
        for (short step = 1; step <= 2; ++step) {
            const std::vector<HistoryRecord> h = history(step);
            for (std::size_t r = 0; r < h.size(); ++r) {
                if (h[r].kind != 0 || h[r].time <= 0)
                    continue;
                ASSERT_LT(r + 7, h.size());
                for (int st = 0; st < 4; ++st) {
                    const HistoryRecord& rec = h[r + 4 + std::size_t(st)];
                    ASSERT_EQ(rec.number, st + 1);
                    const double x = rec.values[0] / (rec.values[0] + rec.values[1]);
                    const double a = ranges && method == 1 && (st == 0 || st == 2) ? 3.0 : 2.0;
                    EXPECT_NEAR((5.8 - std::log(1.0 + (a - 1.0) * x)) / 0.01, rec.ten[1], 2e-3)
                        << "step " << step << " stage " << st + 1 << " t = " << h[r].time;
                }
                ++times;
            }
        }
        EXPECT_EQ(times, 20);
    }
}

// The steady simultaneous-correction column takes the sets of its stage ranges too: the binary
// of volatility 2.5 (K = exp(a0 + 0.01 T), a0 = -4.883709 and -5.8; constant molar overflow by
// the enthalpies) in ten stages, 100 lbmol/h of liquid on stage 5, reflux ratio 2, distillate
// 50 lbmol/h, with a second set of volatility 4 (a0 = ln 4 - 5.8) on stages 6 to 9 of the
// stripping section. The column converges (its solved profile holds by the check that takes each
// stage's set), and every stage's liquid is at its bubble point by its own set's K-values,
// K(heavy) (1 + (a - 1) x) = 1 (0.02 R); without the ranges stages 6 to 9 are at volatility 2.5.
TEST_F(BatchScdsSteps, SteadyColumnStagesTakeTheirSets)
{
    const double a0Heavy = -5.8;
    const double first = std::exp(double(float(-4.883709)) - double(float(a0Heavy)));
    const double second = std::exp(double(float(-4.413705)) - double(float(a0Heavy)));
    EXPECT_NEAR(first, 2.5, 1e-5);
    EXPECT_NEAR(second, 4.0, 1e-5);
    for (const bool ranges : {true, false}) {
        SCOPED_TRACE(ranges);
        open(std::string("components 4 5\nmodel 1 1\nstream 1 T 450 P 100 flows 50 50\n"
                         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=0 "
                         "25=0 34=100\n") +
                 (ranges ? "traybip 1 6 9 2\n" : ""),
             {{"POLYK", "3 0 0\n4 -4.883709 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n"},
              {"POLYK.2", "3 0 0\n4 -4.413705 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n"},
              {"POLYHL", "0 0\n0\n4 100 0 0 0 0\n5 100 0 0 0 0\n"},
              {"POLYHV", "0 0\n0\n4 5100 0 0 0 0\n5 5100 0 0 0 0\n"}});
        ASSERT_EQ(runVq5(), 0) << m_output;
        EXPECT_EQ(param(1, 35), 1.0) << m_output;
        const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 2);
        ASSERT_EQ(st.size(), 10u) << m_output;
        for (std::size_t j = 0; j < st.size(); ++j) {
            const double x = st[j].l[0] / (st[j].l[0] + st[j].l[1]);
            const double a = ranges && j >= 5 && j <= 8 ? second : first;
            const double T = (-std::log(1.0 + (a - 1.0) * x) - double(float(a0Heavy))) / 0.01;
            EXPECT_NEAR(st[j].T, T, 0.02) << "stage " << j + 1;
        }
    }
}

// Reactions on the stages of a batch step (parameter 39 of 1 or more: the continuation solve):
// isobutane and n-butane (volatility 2 by their polynomial K-values), 40 and 60 lbmol charged,
// five stages (2 lbmol held in the condenser, 1 on each tray) at reflux ratio 3 and 10 lbmol/h
// of distillate, with n-butane -> isobutane in the liquid, first order, k = 9 exp(-2000 /
// (1.987 T)) 1/h, 1 ft3 on the trays and in the pot ("W"). Each time step of 0.05 h the column
// holds more isobutane, and less n-butane, than before it (distillate collected, pot and
// holdups together) by what the reaction formed over the step: -k c V 0.05 lbmol on each
// reacting stage, c the stage liquid's n-butane over its volume (the job's liquid density), the
// rate law worked here on the step's end state (1e-5 lbmol); the butanes together are kept.
// Without the reaction file the step runs as before: the charge is kept per component; so it
// is on the inside-out tower, which tells the user so.
TEST_F(BatchScdsSteps, ReactionsFormTheirRateOverEachTimeStep)
{
    const char* butanes = "3 0 0\n5 -5.106853 0.01 0 0 0\n6 -5.8 0.01 0 0 0\n";
    // 1 ft3 on stages 2 to 5 (the condenser's filled in from them), the reaction off there.
    m_home.writeFile("w.txt", "1 0 0 0 0 0 0 1 0\n4\n2 1\n3 1\n4 1\n5 1\n1\n1 1\n"
                              "9 2000 0 0 0 0\n2\n2 -1 1 0 0 0\n1 1 0 0 0 0\n");
    for (const auto& [withFile, method] : {std::pair {true, 1}, {false, 1}, {true, 0}}) {
        SCOPED_TRACE(std::to_string(withFile) + " method " + std::to_string(method));
        const bool reacting = withFile && method == 1;
        open(std::string("components 5 6\nmodel 1 3\n"
                         "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 39=1 13=") +
                 std::to_string(method) + "\n" +
                 (withFile ? "unitfile 1 W " + m_home.path() + "/w.txt\n" : std::string()) +
                 "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 0.5 record 1 "
                 "history 1 0 history 2 0 history 3 0 history 4 0 history 5 0 "
                 "charge 530 14.696 40 60\n",
             {{"POLYK", butanes}});
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0) << m_output;
        EXPECT_EQ(m_output.find("runs without them") != std::string::npos, withFile && method == 0)
            << m_output;
        const std::vector<HistoryRecord> h = history(1);
        const double held[4] = {2, 1, 1, 1}, dt = 0.05;
        std::array<double, 2> before = {40.0, 60.0};
        double formedOverall = 0;
        int times = 0;
        for (std::size_t r = 0; r < h.size(); ++r) {
            if (h[r].kind != 0 || h[r].time <= 0)
                continue;
            ASSERT_LT(r + 8, h.size());
            // What the column holds: distillate collected, pot, holdups.
            std::array<double, 2> now = {h[r + 1].values[0] + h[r + 2].values[0],
                                         h[r + 1].values[1] + h[r + 2].values[1]};
            double formed = 0;
            for (int st = 0; st < 5; ++st) {
                const HistoryRecord& rec = h[r + 4 + std::size_t(st)];
                ASSERT_EQ(rec.number, st + 1);
                const double L = rec.values[0] + rec.values[1];
                ASSERT_GT(L, 0);
                for (std::size_t i = 0; i < 2 && st < 4; ++i)
                    now[i] += held[st] * rec.values[i] / L;
                if (st == 0 || !reacting)
                    continue;
                std::vector<float> l(200, 0.0f), x(200, 0.0f);
                for (std::size_t i = 0; i < 2; ++i) {
                    l[i] = rec.values[i];
                    x[i] = float(rec.values[i] / L);
                }
                float rho = 0;
                ldense(x.data(), rec.ten[1], rec.ten[2], &rho);
                const double Q = double(fmass(l.data())) / double(rho);
                formed += 9.0 * std::exp(-2000.0 / (1.987 * rec.ten[1])) * rec.values[1] / Q * dt;
            }
            EXPECT_NEAR(now[0] - before[0], formed, 1e-5) << "isobutane, t = " << h[r].time;
            EXPECT_NEAR(now[1] - before[1], -formed, 1e-5) << "n-butane, t = " << h[r].time;
            formedOverall += formed;
            before = now;
            ++times;
        }
        EXPECT_EQ(times, 10);
        EXPECT_GT(formedOverall, reacting ? 0.5 : -1.0) << "the reaction forms much isobutane";
    }
}

// A batch column's vapour rises from the pot to the condenser by the pressure falling, and no
// machine of the column lifts it: a step whose own pressures put a stage below the one above it
// fails naming the two stages, with its outlets not calculated, and the program exits 1.
TEST_F(BatchColumn, StepPressuresRisingUpTheColumnFailByName)
{
    struct Case
    {
        const char* pressure; ///< the step's top pressure, condenser drop and column drop
        const char* named;    ///< the message's stages
        const char* drop;     ///< the rise the message window states [psi]
    };
    const Case cases[] = {
        // Stage 2 10 psi below the condenser at 24.7 psia.
        {"pressure 24.7 -10 0", "stage 2 lies below stage 1", "stage 2 lies 10 psi below"},
        // Stage 2 0.5 psi above the top, the pot 4.5 psi below that: on the straight line from
        // stage 2 to the pot (4 stages), stage 3 lies 4.5 / 3 = 1.5 psi below stage 2.
        {"pressure 14.7 0.5 -4.5", "stage 3 lies below stage 2", "stage 3 lies 1.5 psi below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        open(std::string("components 4 5\nmodel 1 3\n"
                         "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
                         "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 0.5 ") +
                 c.pressure + " charge 530 14.696 40 60\n",
             {{"POLYK", PolyK}});
        EXPECT_EQ(runVq5(), 1) << m_output;
        EXPECT_EQ(status(1), -5865.0) << m_output;
        EXPECT_NE(m_output.find(c.named), std::string::npos) << m_output;
        EXPECT_NE(m_output.find(c.drop), std::string::npos) << m_output;
        EXPECT_EQ(m_output.find("ran to completion"), std::string::npos) << m_output;
        for (short id : {2, 3})
            EXPECT_TRUE(streamNotCalculated(stream(id))) << "outlet " << id;
    }
}

// The options that read a job file of the column's, the inner-stage holdups (7, "JOB.HPF") and the
// stage pressures (12, "JOB.PPF"): without their file the column ran as if they were off and said
// nothing. The data check now refuses each, naming the option, its parameter and the file. Given
// the pressure file, its pressures are the ones used: 20 psia at the top and 10 at the pot of 5
// stages put stage 2 on the straight line at 20 - 10 / 4 = 17.5 psia, 2.5 psi below stage 1,
// which the column refuses by name (its vapour would rise against the pressure).
TEST_F(BatchColumn, ProfileFileOptionsNeedTheirFiles)
{
    const std::string column = "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 ";
    const std::string step = "\nbatchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 0.5 "
                             "charge 530 14.696 40 60\n";
    const struct
    {
        const char* set;
        const char* says;
    } cases[] = {
        {"7=1", "batch column 1: holdup profile option 1 (parameter 7) takes its inner-stage "
                "holdups from the job's file BATCH1.HPF, which the job does not give"},
        {"12=1", "batch column 1: pressure profile option 1 (parameter 12) takes its stage "
                 "pressures from the job's file BATCH1.PPF, which the job does not give"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        open("components 4 5\nmodel 1 3\n" + column + c.set + step, {{"POLYK", PolyK}});
        EXPECT_EQ(runVq5(), 4) << m_output;
        EXPECT_NE(m_output.find(c.says), std::string::npos) << m_output;
        EXPECT_EQ(m_output.find("ran to completion"), std::string::npos) << m_output;
    }
    open("components 4 5\nmodel 1 3\n" + column + "12=1" + step, {{"POLYK", PolyK}});
    m_home.writeFile("jobs/BATCH1/BATCH1.PPF", "1 20\n5 10\n");
    EXPECT_EQ(runVq5(), 1) << m_output;
    EXPECT_EQ(m_output.find("pressure profile option"), std::string::npos) << m_output;
    EXPECT_NE(m_output.find("stage 2 lies 2.5 psi below stage 1"), std::string::npos) << m_output;
}

// The pot holds an amount, which no stream draws off while the batch runs: its outlet carries no
// flow, whatever the time step, and a mixer it feeds passes none on. The pot's amount is the
// charge of 100 lbmol less 3 h of distillate at 10 lbmol/h and the holdups (2 lbmol in the
// condenser, 0.5 on each of the 8 stages above the pot): 100 - 30 - 6 = 64 lbmol.
TEST_F(BatchColumn, PotOutletCarriesNoFlowAndThePotItsAmount)
{
    for (const char* dt : {"0.05", "0.1"}) {
        SCOPED_TRACE(dt);
        open(std::string("components 4 5\nmodel 1 3\n"
                         "unit 1 BATC out 2 3 set 2=10 3=1 4=0.5 5=2 6=1 8=0 9=14.696 10=0.5 11=2\n"
                         "batchstep 1 1 startup 2 first 0 3 second 0 10 time 3 dt ") +
                 dt + " charge 530 14.696 40 60\nunit 2 MIXE in 3 out 4\n",
             {{"POLYK", PolyK}});
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0) << m_output;
        EXPECT_NEAR(stream(2).total_flow, 10.0, 1e-3);
        EXPECT_EQ(stream(3).total_flow, 0.0f);
        EXPECT_EQ(stream(4).total_flow, 0.0f);
        const ACCUM a = accumRecord(1);
        const float* pot = a.block(ACCUM::Pot);
        EXPECT_NEAR(pot[0] + pot[1], 64.0, 1e-3);
        const float* acc = a.block(ACCUM::Accumulator);
        EXPECT_NEAR(acc[0] + acc[1], 30.0, 1e-3);
    }
}
