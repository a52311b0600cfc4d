// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's time integration through previous jobs run by the previous
/// engine's run command: its step records written as the previous engine stores them (from the
/// description's "batchstep" statements, `writePreviousBatchSteps`), its results read back from the
/// unit's records "B" and "D", its history "$BHIS" and profile "$BPRF" files, the receiving tanks
/// and the outlets.
#include "basekit/RunFlags.h"
#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "engine/props/MixtureMass.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/columns/BatchUnit.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/legacycalc/tools/BatchColumnReports.h"
#include "previous/testing/PreviousBatchSteps.h"
#include "services/batch/BatchHistory.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vq4::batch::driver_test {

/// Polynomial K-values K = exp(a0 + 0.01 T) with the same slope for propane and isobutane (ids
/// 4, 5): the volatility of the first to the second is exp(-5.106853 + 5.8) = 2.0000 at every
/// temperature.
const char* PolyK = "3 0 0\n4 -5.106853 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n";

/// One record of a history file.
struct History
{
    float time = 0;
    short kind = 0, number = 0, phase = 0;
    float ten[10] = {};
    std::vector<float> values = std::vector<float>(200, 0.0f);
};

/// One stage of a step's end profile.
struct Tray
{
    float T = 0, P = 0;
    std::vector<float> v = std::vector<float>(200, 0.0f), l = std::vector<float>(200, 0.0f);
};

/// ln(W0/W) of the Rayleigh equation for a binary of constant volatility a: the pot's mole
/// fraction falls from x0 to x as its amount falls from W0 to W.
double rayleighLog(double x0, double x, double a)
{
    return (std::log(x0 / x) + a * std::log((1 - x) / (1 - x0))) / (a - 1);
}

/// The pot fraction at which the pot holds W/W0 = ratio of its charge, by bisection.
double rayleighFraction(double x0, double ratio, double a)
{
    double lo = 1e-9, hi = x0;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (rayleighLog(x0, mid, a) > std::log(1 / ratio) ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

class PreviousBatchDriver : public vq4::test::PreviousRunFixture
{
protected:
    /// Writes the job and its step records and starts it; with `polynomial` the K-values of
    /// `PolyK` (the enthalpies stay the job's).
    void startJob(const std::string& text, bool polynomial)
    {
        writeJob(text);
        start();
        if (polynomial) {
            std::ofstream(Get_Job_File("POLYK")) << PolyK;
            vq4::SetModeK(1);
            vq4::ReloadRellCOMPDB();
        }
        tav::test::writePreviousBatchSteps(tav::jobtool::readDescription(m_description));
    }

    /// Record n of the unit's file of that kind.
    template <class R>
    static R recordOf(const char* kind, int n, short unit = 1)
    {
        R r {};
        const int fd = vq4::KVDIRopen(unit, kind, O_RDONLY, 0);
        EXPECT_GE(fd, 0) << kind;
        if (fd >= 0) {
            EXPECT_EQ(read_rec(short(fd), n, int(sizeof r), &r), 0) << kind << " " << n;
            ::close(fd);
        }
        return r;
    }

    /// Every record of the history of step `step` of unit 1.
    static std::vector<History> history(int step)
    {
        std::vector<History> out;
        const int fd = ::open(Get_Job_File(("$BHIS1." + std::to_string(step)).c_str()), O_RDONLY);
        if (fd < 0)
            return out;
        for (long r = 0;; ++r) {
            History h;
            if (get_batch_record(short(fd), r, &h.time, &h.kind, &h.number, &h.phase, h.ten,
                                 h.values.data()) != 0)
                break;
            out.push_back(h);
        }
        ::close(fd);
        return out;
    }

    /// The end profile of step `step` of unit 1 (`stages` stages).
    static std::vector<Tray> profile(int step, int stages)
    {
        std::vector<Tray> out;
        const int fd = ::open(Get_Job_File(("$BPRF1." + std::to_string(step)).c_str()), O_RDONLY);
        if (fd < 0)
            return out;
        for (int s = 1; s <= stages; ++s) {
            Tray t;
            float eff = 0;
            if (gettray(short(fd), nc, short(s), &t.T, &t.P, &eff, t.v.data(), t.l.data()) != 0)
                break;
            out.push_back(t);
        }
        ::close(fd);
        return out;
    }

    /// The detailed history report of unit 1, in one text.
    static std::string historyReport()
    {
        vq4::Open_Report(nullptr, 0);
        batch_detailed_history(1, 1, 1, 0);
        std::string all;
        for (const std::string& l : *vq4::currentReport()->GetRptArray())
            all += l + "\n";
        vq4::Close_Report(0);
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        return all;
    }
};

// One equilibrium stage (the pot under a total condenser that holds nothing): 100 lbmol of an
// equimolar binary of volatility 2 distilled at 25 lbmol/h for 2 h in increments of 0.01 h.
// Simple batch distillation follows the Rayleigh equation
//   ln(W0/W) = [ln(x0/x) + a ln((1 - x)/(1 - x0))] / (a - 1).
// At W = 50 (a = 2, x0 = 0.5): ln 2 = ln(0.5/x) + 2 ln(2(1 - x)), so x^2 - 3x + 1 = 0 and
// x = (3 - sqrt 5)/2 = 0.381966; the distillate collected holds 1 - x = 0.618034 of the light
// component. Each increment solves the balance implicitly, which lags the equation by a fraction
// of one increment's change of x (about 0.0013 here): 5e-4 allows for that and still catches a
// wrong volatility (a = 2.05 moves x by 0.004) or a lost amount. Both forms of the driver (the
// inside-out tower and the simultaneous-correction column, parameter 13).
TEST_F(PreviousBatchDriver, OneStageFollowsTheRayleighEquation)
{
    for (const char* form : {"13=0", "13=1"}) {
        SCOPED_TRACE(form);
        startJob(std::string("job JOB1\ncomponents 4 5\nmodel 3 3\n"
                             "unit 1 BATC out 2 3 set 2=2 3=1 4=0 5=0 6=1 8=0 9=14.696 ") +
                     form +
                     "\nbatchstep 1 1 startup 2 first 0 1 second 0 25 dt 0.01 time 2 record 10 "
                     "charge 530 14.696 50 50\n",
                 true);
        EXPECT_EQ(runAll(), vq4::RunDone);
        ASSERT_EQ(unit(1).run_error, 0);
        EXPECT_FALSE(logged("not available"));
        const B_OPER op = recordOf<B_OPER>("B", 1);
        EXPECT_NEAR(op.elapsed, 2.0, 1e-5);
        EXPECT_NEAR(op.dtUsed, 0.01, 1e-7);
        const ::ACCUM a = recordOf<::ACCUM>("D", 1);
        const float* pot = a.v + 410;
        const double x = pot[0] / (pot[0] + pot[1]);
        EXPECT_NEAR(rayleighFraction(0.5, 0.5, 2.0), 0.381966, 1e-6);
        EXPECT_NEAR(x, 0.381966, 5e-4);
        EXPECT_NEAR(a.v[0] / (a.v[0] + a.v[1]), 0.618034, 5e-4);
        // Nothing is lost: the receiver and the pot hold the charge, component by component.
        EXPECT_NEAR(pot[0] + a.v[0], 50.0, 1e-3);
        EXPECT_NEAR(pot[1] + a.v[1], 50.0, 1e-3);
        // The distillate of the last increment leaves as its rate, 25 lbmol/h.
        EXPECT_NEAR(stream(2).total_flow, 25.0, 1e-3);
        // Along the way: every recorded pot against the equation at its amount.
        int checked = 0;
        for (const History& h : history(1)) {
            if (h.kind != 2 || h.time <= 0)
                continue;
            const double W = h.ten[0];
            EXPECT_NEAR(h.values[0] / W, rayleighFraction(0.5, W / 100.0, 2.0), 5e-4)
                << "t = " << h.time;
            EXPECT_NEAR(W, 100.0 - 25.0 * h.time, 1e-3);
            ++checked;
        }
        EXPECT_GE(checked, 20);
    }
}

// Five stages at constant reflux 3 (condenser 2 lbmol, three trays of 1 lbmol each, the pot),
// 10 lbmol/h of distillate, two steps of 1 h; step 2 sends its distillate to another tank.
// After every recorded increment, and after each step, the receivers, the pot and the holdups
// make up the 40/60 lbmol charge, component by component; step 2's receiver starts empty, and
// each tank holds its own step's distillate.
TEST_F(PreviousBatchDriver, StagesKeepTheChargeAndAChangedReceiverStartsEmpty)
{
    const std::string step = " first 0 3 second 0 10 dt 0.05 time 1 record 1 history 1 0 "
                             "history 2 0 history 3 0 history 4 0";
    startJob("job JOB1\ncomponents 4 5\nmodel 3 3\n"
             "unit 1 BATC out 2 3 set 2=5 3=2 4=1 5=2 6=1 8=0 9=14.696 13=1\n"
             "unit 4 TANK out 5\nunit 6 TANK out 7\n"
             "batchstep 1 1 startup 2 tank 4" +
                 step + " charge 530 14.696 40 60\nbatchstep 1 2 startup 0 tank 6" + step + "\n",
             true);
    EXPECT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const double charge[2] = {40, 60}, held[4] = {2, 1, 1, 1};
    double firstTank[2] = {0, 0};
    for (int s = 1; s <= 2; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        // Each recorded time: step values, receiver, pot, distillate, then the four stages.
        const std::vector<History> h = history(s);
        int times = 0;
        for (std::size_t r = 0; r + 7 < h.size(); ++r) {
            if (h[r].kind != 0 || h[r].time <= 0)
                continue;
            double total[2] = {firstTank[0], firstTank[1]};
            for (int i = 0; i < 2; ++i)
                total[i] += h[r + 1].values[std::size_t(i)] + h[r + 2].values[std::size_t(i)];
            for (int st = 0; st < 4; ++st) {
                const History& rec = h[r + 4 + std::size_t(st)];
                ASSERT_EQ(rec.kind, 6);
                ASSERT_EQ(rec.number, st + 1);
                const double L = rec.values[0] + rec.values[1];
                ASSERT_GT(L, 0);
                for (int i = 0; i < 2; ++i)
                    total[i] += held[st] * rec.values[std::size_t(i)] / L;
            }
            EXPECT_NEAR(total[0], charge[0], 1e-3) << "t = " << h[r].time;
            EXPECT_NEAR(total[1], charge[1], 1e-3) << "t = " << h[r].time;
            // The distillate is richer in the light component than the pot.
            EXPECT_GT(h[r + 3].values[0] / h[r + 3].ten[0], h[r + 2].values[0] / h[r + 2].ten[0]);
            ++times;
        }
        EXPECT_EQ(times, 20);
        // At the step's end: the receiver record, the pot and the end profile's holdups.
        const ::ACCUM a = recordOf<::ACCUM>("D", s);
        EXPECT_NEAR(a.v[200], 10.0, 1e-3) << "this step's 10 lbmol only";
        const std::vector<Tray> prof = profile(s, 5);
        ASSERT_EQ(prof.size(), 5u);
        for (int i = 0; i < 2; ++i) {
            double total = firstTank[i] + a.v[i] + a.v[410 + i];
            for (int st = 0; st < 4; ++st)
                total += held[st] * prof[std::size_t(st)].l[std::size_t(i)] /
                         (prof[std::size_t(st)].l[0] + prof[std::size_t(st)].l[1]);
            EXPECT_NEAR(total, charge[i], 1e-3) << "component " << i;
        }
        firstTank[0] = a.v[0];
        firstTank[1] = a.v[1];
    }
}

// A side draw of the liquid of stage 3 of the five-stage column at 100 lb/h (the previous
// record's mass rate) for 1 h: its receiver holds 100 lb, the unit's second outlet carries the
// draw at 100 lb/h, and the receivers, the side draw, the pot and the holdups still hold the
// charge. The draw lies between the distillate and the pot in its light component.
TEST_F(PreviousBatchDriver, ASideDrawAtItsMassRate)
{
    startJob("job JOB1\ncomponents 4 5\nmodel 3 3\n"
             "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 13=1 19=3\n"
             "unit 9 TANK out 10\n"
             "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 side 9 0 1 100 "
             "charge 530 14.696 40 60\n",
             true);
    EXPECT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const ::ACSIDE side = recordOf<::ACSIDE>("Q", 1);
    EXPECT_EQ(side.stage[0], 3);
    std::vector<float> drawn(side.comp[0], side.comp[0] + 200);
    EXPECT_NEAR(fmass(drawn.data()), 100.0, 1e-2);
    const SBUFFER out = stream(3);
    std::vector<float> rate(out.comp_flow, out.comp_flow + 200);
    EXPECT_NEAR(fmass(rate.data()), 100.0, 1e-2) << "the last increment's draw as a rate";
    const ::ACCUM a = recordOf<::ACCUM>("D", 1);
    const std::vector<Tray> prof = profile(1, 5);
    ASSERT_EQ(prof.size(), 5u);
    const double charge[2] = {40, 60}, held[4] = {2, 1, 1, 1};
    for (int i = 0; i < 2; ++i) {
        double total = a.v[i] + a.v[410 + i] + side.comp[0][i];
        for (int st = 0; st < 4; ++st)
            total += held[st] * prof[std::size_t(st)].l[std::size_t(i)] /
                     (prof[std::size_t(st)].l[0] + prof[std::size_t(st)].l[1]);
        EXPECT_NEAR(total, charge[i], 1e-3) << "component " << i;
    }
    const double xd = a.v[0] / a.v[200], xs = side.comp[0][0] / side.total[0],
                 xp = a.v[410] / a.v[610];
    EXPECT_GT(xd, xs);
    EXPECT_GT(xs, xp);
}

// A decanter on the total condenser (parameter 8 = 2, two receivers): n-hexane, n-heptane and
// water in three stages at 30 psia, 1 lbmol held on the condenser and the tray, reflux ratio 2,
// 10 lbmol/h of distillate for 0.5 h. The water that rises leaves the decanter as the second
// distillate into the second receiver; the unit's second outlet carries the decanter's product
// of the last increment as a rate; the first receiver, the second, the pot and the holdups hold
// the charge, component by component.
TEST_F(PreviousBatchDriver, ADecanterFillsTheSecondReceiver)
{
    startJob("job JOB1\ncomponents 53 58 62\nmodel 3 3\n"
             "unit 1 BATC out 2 3 set 2=3 3=1 4=1 5=1 6=1 8=2 9=30\n"
             "unit 8 TANK out 9\n"
             "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 record 1 "
             "decantertank 8 charge 600 30 45 45 10\n",
             false);
    EXPECT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const ::ACCUM a = recordOf<::ACCUM>("D", 1);
    const float* second = a.v + 615;
    const float* last = a.v + 820;
    ASSERT_GT(second[200], 0.05f) << "the water forms a second liquid";
    EXPECT_GT(second[2] / second[200], 0.99f) << "nearly pure water";
    const SBUFFER out = stream(3);
    EXPECT_NEAR(out.total_flow, last[200] / 0.05, 1e-3 * out.total_flow + 1e-6);
    EXPECT_NEAR(out.comp_flow[2], last[2] / 0.05, 1e-3 * out.total_flow + 1e-6);
    const std::vector<Tray> prof = profile(1, 3);
    ASSERT_EQ(prof.size(), 3u);
    const double charge[3] = {45, 45, 10};
    for (int i = 0; i < 3; ++i) {
        double total = a.v[i] + second[i] + a.v[410 + i];
        for (int st = 0; st < 2; ++st) {
            const Tray& t = prof[std::size_t(st)];
            total += t.l[std::size_t(i)] / (t.l[0] + t.l[1] + t.l[2]);
        }
        EXPECT_NEAR(total, charge[i], 1e-3) << "component " << i;
    }
}

// The stop test on the first receiver's amount (kind 0) at 10 lbmol/h in increments of 0.5
// lbmol: a target of 20 is met within the tolerance after 40 increments (2 h); a target of 20.2
// is crossed by the 41st (20.5 lbmol, 2.05 h); with an earliest stop time of 2.975 h the step
// runs on to the first increment after it (3 h). The history ends at the step's end, and the
// detailed history report prints each recorded time of it, the last with the receiver's total
// of the history.
TEST_F(PreviousBatchDriver, StepsEndOnTheStopTestAndItsEarliestTime)
{
    struct Case
    {
        const char* stop;
        double elapsed, received;
    };
    for (const Case& c : {Case {"stop 1 0 20", 2.0, 20.0}, Case {"stop 1 0 20.2", 2.05, 20.5},
                          Case {"stop 1 0 20.2 mintime 2.975", 3.0, 30.0}}) {
        SCOPED_TRACE(c.stop);
        startJob(std::string("job JOB1\ncomponents 4 5\nmodel 3 3\n"
                             "unit 1 BATC out 2 3 set 2=2 3=1 4=0 5=0 6=1 8=0 9=14.696\n"
                             "batchstep 1 1 startup 2 first 0 1 second 0 10 dt 0.05 record 4 ") +
                     c.stop + " charge 530 14.696 50 50\n",
                 true);
        EXPECT_EQ(runAll(), vq4::RunDone);
        ASSERT_EQ(unit(1).run_error, 0);
        const B_OPER op = recordOf<B_OPER>("B", 1);
        EXPECT_NEAR(op.elapsed, c.elapsed, 1e-4);
        const ::ACCUM a = recordOf<::ACCUM>("D", 1);
        EXPECT_NEAR(a.v[200], c.received, 1e-3);
        const std::vector<History> h = history(1);
        ASSERT_FALSE(h.empty());
        EXPECT_NEAR(h.back().time, c.elapsed, 1e-4) << "recorded when the step ends";
        int times = 0;
        for (const History& r : h)
            times += r.kind == 0 ? 1 : 0;
        const std::string report = historyReport();
        int printed = 0;
        for (std::size_t at = report.find("Time "); at != std::string::npos;
             at = report.find("Time ", at + 1))
            ++printed;
        EXPECT_EQ(printed, times - 1) << "every recorded time after the start\n" << report;
        // The last time's table: the receiver's total as its last record holds it.
        float receiver = -1;
        for (const History& r : h)
            if (r.kind == 1)
                receiver = r.ten[0];
        EXPECT_NEAR(receiver, c.received, 1e-3);
        const std::size_t at = report.rfind("Total lbmol/h");
        ASSERT_NE(at, std::string::npos) << report;
        EXPECT_NEAR(std::stod(report.substr(at + 13)), receiver, 1e-4);
    }
}

// Step 2 run on its own (parameter 34) in a job whose step 1 never ran: its start, the profile
// step 1 leaves, is missing, so the unit stops with message 812 before any increment and leaves
// no history of the step.
TEST_F(PreviousBatchDriver, ALaterStepWithoutTheEarlierProfileStops)
{
    startJob("job JOB1\ncomponents 4 5\nmodel 3 3\n"
             "unit 1 BATC out 2 3 set 2=2 3=2 4=0 5=0 6=1 8=0 9=14.696 34=2\n"
             "batchstep 1 1 startup 2 first 0 1 second 0 10 dt 0.05 time 1 "
             "charge 530 14.696 50 50\nbatchstep 1 2 first 0 1 second 0 10 dt 0.05 time 1\n",
             true);
    runAll();
    EXPECT_EQ(unit(1).run_error, 812);
    EXPECT_TRUE(logged("the profile of the previous step cannot be read"));
    EXPECT_TRUE(history(2).empty());
    EXPECT_NEAR(recordOf<B_OPER>("B", 2).elapsed, 0.0, 1e-9) << "no time passed";
}

// The user's stop request (the Escape key) while step 1 of two runs: the step ends after the
// increment in which it came, its records are stored, and step 2 is not run.
TEST_F(PreviousBatchDriver, TheUsersStopEndsTheStepAndTheSteps)
{
    startJob("job JOB1\ncomponents 4 5\nmodel 3 3\n"
             "unit 1 BATC out 2 3 set 2=2 3=2 4=0 5=0 6=1 8=0 9=14.696\n"
             "batchstep 1 1 startup 2 first 0 1 second 0 10 dt 0.05 time 1 "
             "charge 530 14.696 50 50\nbatchstep 1 2 first 0 1 second 0 10 dt 0.05 time 1\n",
             true);
    static int driven = 0;
    driven = 0;
    batch_step_driver() = [](short unit, bool second) {
        ++driven;
        SetAbortFlag(1);
        batch_column_step_driver(unit, second);
    };
    runAll();
    batch_step_driver() = nullptr;
    ClearAbortFlag();
    vq4::Esc_Calc = 0;
    EXPECT_EQ(driven, 1);
    EXPECT_NEAR(recordOf<B_OPER>("B", 1).elapsed, 0.05, 1e-6);
    EXPECT_NEAR(recordOf<::ACCUM>("D", 1).v[200], 0.5, 1e-4) << "one increment's distillate";
}

// The same column written by tavjob and run by the program: SRK propane and n-butane, five
// stages at 100 psia, reflux 2, 10 lbmol/h of distillate for 1 h. The last increment's
// distillate of both engines agrees component by component, and so does its temperature.
TEST_F(PreviousBatchDriver, TheProgramsColumnGivesTheSameDistillate)
{
    const std::string text = "job JOB1\ncomponents 4 6\nmodel 3 3\n"
                             "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=1 6=1 8=0 9=100 13=1\n"
                             "unit 4 TANK out 5\n"
                             "batchstep 1 1 startup 1 tank 4 first 0 2 second 0 10 dt 0.05 "
                             "time 1 charge 560 100 40 60\n";
    startJob(text, false);
    EXPECT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const SBUFFER mine = stream(2);
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_TRUE(twin.count(2));
    const SBUFFER& theirs = twin.at(2);
    EXPECT_NEAR(mine.total_flow, 10.0, 1e-3);
    EXPECT_NEAR(theirs.total_flow, 10.0, 1e-3);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(mine.comp_flow[i], theirs.comp_flow[i], 1e-3) << "component " << i;
    EXPECT_NEAR(mine.temperature, theirs.temperature, 0.05);
    // A column that separates: the distillate is mostly propane.
    EXPECT_GT(mine.comp_flow[0], 6.0);
}

} // namespace vq4::batch::driver_test
