// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Recycle loops run headless from jobs written by tavjob: a feed, a mixer, a flash drum and a
/// divider closing a recycle, converged by direct substitution, Wegstein and the dominant
/// eigenvalue and compared with the loop's equations solved in the test; a loop that cannot
/// converge in its passes; the mixer and the divider against hand calculations.
//
// The system component database is loaded for the whole test program by the environment of
// RunFlowsheetTest.cpp.
#include "simulation/runcontrol/RecycleLoop.h"

#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/workset.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "services/RecordSetup.h"
#include "services/StreamHistoryRecords.h"
#include "services/jobfiles/JobSettings.h"
#include "services/network/RunErrors.h"
#include "services/network/UnitStatus.h"
#include "services/reports/FlowsheetBalances.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Nc = 4;

/// A job folder written by tavjob from a description, opened with its components loaded.
class ToolJob : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        static int frame = 0;
        SetpVQXFrame(&frame);
    }
    void TearDown() override
    {
        talk_shutdown();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        ctalkmsg_shutdown();
    }
    void write(const std::string& name, const std::string& description)
    {
        talk_shutdown();
        job = name;
        folder = home.makeDir("jobs") + "/" + name;
        const std::string file = home.writeFile(name + ".txt", description);
        ASSERT_TRUE(tav::test::tavjobWrote(
            tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder}, "/dev/null")))
            << "tavjob " << file << " " << folder;
        open();
    }
    void open()
    {
        talk_infile((folder + "/" + job).c_str());
        talk_startup();
        dbase(0, -1);
    }
    /// Closes the job, runs it by "VQ5 /R" as a user's batch run does and opens it again; the
    /// program's exit status, its output in `batchLog`.
    int runBatch()
    {
        talk_shutdown();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string out = home.path() + "/vq5.log";
        const int raw =
            tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder}, out, home.path());
        tav::readFile(out, batchLog);
        open();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    /// Saves the job and reads it again, so that settings go through the job's own files.
    void reopen()
    {
        talk_shutdown();
        open();
    }
    static SBUFFER stream(short id)
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        return s;
    }
    static EBUFFER unit(short id)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e;
    }
    static double mass(const SBUFFER& s)
    {
        double m = 0.0;
        for (int i = 0; i < Nc; ++i)
            m += double(s.comp_flow[i]) * cmp[i]->mw;
        return m;
    }
    /// Runs the whole flowsheet; returns the outcome the run sent to the main window.
    long run()
    {
        std::vector<long> outcome;
        tav::setMessageSink([&](unsigned, long, long l) { outcome.push_back(l); });
        tav::headlessHost().clear();
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
        tav::setMessageSink(nullptr);
        return outcome.empty() ? -1 : outcome.back();
    }
    /// The convergence settings as the convergence form applies them, saved with the job: the
    /// iteration limit, the method, the flow tolerance and the calculation mode.
    void convergence(float passes, short method, float tolerance, short mode = 0)
    {
        float form[30];
        tav::convergenceSettingsToForm(form);
        form[0] = passes;
        form[1] = method;
        form[3] = tolerance;
        form[13] = mode;
        tav::convergenceSettingsFromForm(form);
        reopen();
    }
    /// The K-values of the recycle job's drum (unit 2, its parameters 50 on).
    static std::array<double, Nc> drumK()
    {
        std::array<double, Nc> K {};
        for (int i = 0; i < Nc; ++i)
            K[std::size_t(i)] = unit(2).params[49 + i];
        return K;
    }
    static bool logHas(const std::string& text)
    {
        for (const std::string& line : tav::headlessHost().log())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    tav::test::TempHome home;
    std::string folder, job, batchLog;
};

// ---------------------------------------------------------------------------------------------
// The recycle loop: methane, ethane, propane and n-butane (40/30/20/10 lbmol/h at 250 K and
// 30 bar) mixed with the recycle, flashed at 430 R and 300 psia; 70 % of the drum's liquid goes
// back to the mixer through stream 6, the cut stream.

const char* const LoopJob = "job RECY\n"
                            "components 2 3 4 6\n"
                            "model 3 3\n"
                            "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                            "unit 1 MIXE in 1 6 out 2 label MIX\n"
                            "unit 2 FLAS in 2 out 3 4 label DRUM set 2=2 3=430 4=300\n"
                            "unit 3 DIVI in 4 out 5 6 label SPLIT set 2=0 3=0.3 4=0.7\n";
constexpr double Recycled = 0.7;
constexpr double Feed[Nc] = {40, 30, 20, 10};

struct Method
{
    const char* name;
    short ispd;
};

class RecycleMethods : public ToolJob, public testing::WithParamInterface<Method>
{
};

/// The loop solved from its own equations. With the drum's K-values K_i at its fixed T and P,
/// the drum sends a_i(psi) = (1 - psi) / (1 + psi (K_i - 1)) of each component's flow to the
/// liquid (psi its vapour fraction); the divider sends r of that back, so the drum's feed is
/// F_i = f_i + r a_i F_i, F_i = f_i / (1 - r a_i). psi then solves the Rachford-Rice equation
/// sum F_i (K_i - 1) / (1 + psi (K_i - 1)) = 0 of that feed, found here by bisection.
struct LoopSolution
{
    double psi = 0;
    std::array<double, Nc> drumFeed {}, vapour {}, recycle {}, product {};
};

LoopSolution solveLoop(const std::array<double, Nc>& K, double r)
{
    auto feedAt = [&](double psi, int i) {
        const double a = (1.0 - psi) / (1.0 + psi * (K[std::size_t(i)] - 1.0));
        return Feed[i] / (1.0 - r * a);
    };
    auto residual = [&](double psi) {
        double g = 0.0;
        for (int i = 0; i < Nc; ++i)
            g += feedAt(psi, i) * (K[std::size_t(i)] - 1.0) /
                 (1.0 + psi * (K[std::size_t(i)] - 1.0));
        return g;
    };
    double lo = 1e-9, hi = 1.0 - 1e-9;
    EXPECT_GT(residual(lo), 0.0) << "the drum is below its dew point";
    EXPECT_LT(residual(hi), 0.0) << "the drum is above its bubble point";
    for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        (residual(mid) > 0.0 ? lo : hi) = mid;
    }
    LoopSolution s;
    s.psi = 0.5 * (lo + hi);
    for (int i = 0; i < Nc; ++i) {
        const double k = K[std::size_t(i)];
        const double F = feedAt(s.psi, i);
        const double L = F * (1.0 - s.psi) / (1.0 + s.psi * (k - 1.0));
        s.drumFeed[std::size_t(i)] = F;
        s.vapour[std::size_t(i)] = F - L;
        s.recycle[std::size_t(i)] = r * L;
        s.product[std::size_t(i)] = (1.0 - r) * L;
    }
    return s;
}

TEST_P(RecycleMethods, LoopConvergesToTheSolutionOfItsEquations)
{
    const Method m = GetParam();
    write("RECY", LoopJob);
    // The convergence settings as the convergence form applies them, saved with the job: the
    // method, the recycle stream accelerated and named as the cut stream, a flow tolerance of
    // 1e-4.
    float form[30];
    tav::convergenceSettingsToForm(form);
    form[0] = 40;
    form[1] = m.ispd;
    form[2] = 4;
    form[3] = 1e-4f;
    tav::convergenceSettingsFromForm(form);
    iaccstrm[0] = 6;
    naccs = 1;
    cuts.ids[0] = 6;
    cuts.count = 1;
    reopen();
    ASSERT_EQ(ispd, m.ispd);
    ASSERT_EQ(iaccstrm[0], 6);
    ASSERT_EQ(cuts.count, 1);
    ASSERT_FLOAT_EQ(ftol, 1e-4f);

    EXPECT_EQ(run(), 1) << "the run reports convergence\n" << tav::lastRunReport();
    EXPECT_EQ(rseq.nloops, 1);
    EXPECT_EQ(iconvg, 0);
    const int passes = tav::lastLoopIterations();
    std::cout << "[ passes   ] " << m.name << ": " << passes << "\n";
    RecordProperty("passes", passes);
    EXPECT_TRUE(logHas("Recycle loop converged in " + std::to_string(passes) + " iterations"));
    char text[100] = {};
    Get_Stri(1207, text);
    EXPECT_NE(tav::lastRunReport().find(text), std::string::npos) << tav::lastRunReport();
    for (short u : {1, 2, 3})
        EXPECT_EQ(+unit(u).run_error, 0) << "unit " << u << "\n" << tav::lastRunReport();
    if (m.ispd == 0) {
        EXPECT_GT(passes, 8) << "direct substitution at a recycle ratio near 0.7 is slow";
    } else {
        EXPECT_LT(passes, 20) << m.name << " accelerates the loop";
    }

    // The cut stream equals its recomputed value: the loop's units once more from the converged
    // streams change no component by more than the flow tolerance.
    const SBUFFER cut = stream(6);
    ASSERT_GT(+cut.total_flow, 1.0f);
    const long again = run();
    EXPECT_EQ(again, 1);
    EXPECT_EQ(tav::lastLoopIterations(), 1);
    EXPECT_TRUE(logHas("Recycle loop converged in 1 iterations"));
    const SBUFFER recomputed = stream(6);
    for (int i = 0; i < Nc; ++i)
        EXPECT_NEAR(recomputed.comp_flow[i], cut.comp_flow[i],
                    ftol * std::max<double>(cut.comp_flow[i], 1e-3))
            << "component " << i + 1;

    // The drum's K-values (its parameters 50 on) are the engine's, taken as given; everything
    // else comes from the loop's equations.
    const LoopSolution want = solveLoop(drumK(), Recycled);
    const SBUFFER drumIn = stream(2), vapour = stream(3), product = stream(5);
    const double tol = 2e-3;
    for (int i = 0; i < Nc; ++i) {
        auto near = [&](double got, double expected, const char* what) {
            EXPECT_NEAR(got, expected, tol * expected + 1e-4) << what << ", component " << i + 1;
        };
        near(drumIn.comp_flow[i], want.drumFeed[std::size_t(i)], "drum feed");
        near(vapour.comp_flow[i], want.vapour[std::size_t(i)], "vapour");
        near(cut.comp_flow[i], want.recycle[std::size_t(i)], "recycle");
        near(product.comp_flow[i], want.product[std::size_t(i)], "liquid product");
    }
    EXPECT_NEAR(vapour.total_flow / drumIn.total_flow, want.psi, tol);

    // Overall mass balance: feed 1 against products 3 and 5, by hand and by the report's balance.
    const double in = mass(stream(1)), out = mass(vapour) + mass(product);
    EXPECT_NEAR(out, in, 1e-3 * in);
    std::array<double, 200> residues {};
    EXPECT_LT(std::fabs(pr_mbal(0, residues.data())), ftol);
    EXPECT_FALSE(logHas("Overall mass balance is not closed"));
}

INSTANTIATE_TEST_SUITE_P(Acceleration,
                         RecycleMethods,
                         testing::Values(Method {"DirectSubstitution", 0},
                                         Method {"Wegstein", 1},
                                         Method {"DominantEigenvalue", 2}),
                         [](const testing::TestParamInfo<Method>& i) { return i.param.name; });

TEST_F(ToolJob, AutomaticModeConvergesALoopWhoseRecycleStartsEmpty)
{
    // The automatic recalculation mode, chosen on the convergence form and saved with the job,
    // on a job never run: the mixer takes the empty recycle as no contribution, and the loop
    // comes to the solution of its equations as the normal mode does.
    write("RECY", LoopJob);
    convergence(100, 0, 1e-5f, 1);
    ASSERT_EQ(iauto, 1);
    EXPECT_EQ(run(), 1) << tav::lastRunReport();
    iauto = 0;
    EXPECT_GT(tav::lastLoopIterations(), 8);
    const LoopSolution want = solveLoop(drumK(), Recycled);
    const SBUFFER recycle = stream(6), product = stream(5), vapour = stream(3);
    for (int i = 0; i < Nc; ++i) {
        EXPECT_NEAR(recycle.comp_flow[i], want.recycle[std::size_t(i)],
                    1e-3 * want.recycle[std::size_t(i)])
            << "component " << i + 1;
        EXPECT_NEAR(vapour.comp_flow[i] + product.comp_flow[i], Feed[i], 1e-3 * Feed[i])
            << "component balance, component " << i + 1;
    }
    EXPECT_GT(+recycle.temperature, 0.0f);
    EXPECT_NE(recycle.enthalpy, 0.0f);
}

TEST_F(ToolJob, FailedSimultaneousSolveWithoutLoopsIsReportedNotConverged)
{
    // A controller solved with the flowsheet in the simultaneous mode, whose target (water
    // heated from 80 F to 150 F, 125 900 Btu/h) lies beyond its duty limit of 60 000 Btu/h.
    write("SIMC", "job SIMC\ncomponents 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
                  "unit 1 HTXR in 1 out 2 set 9=50000\n"
                  "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 5=1 6=60000 8=1 10=0 11=2 17=609.67 "
                  "24=0.0001 25=8 50=1\n");
    iauto = 2;
    const long outcome = run();
    iauto = 0;
    EXPECT_EQ(iconvg, 1);
    EXPECT_EQ(outcome, 0) << "the main window is told: not converged";
    EXPECT_LT(+stream(2).temperature, 609.67 - 20.0);
}

TEST_F(ToolJob, SlowLoopConvergesToItsSolutionNotToASmallChange)
{
    // 99 % of the drum's liquid returns: direct substitution closes in on the solution by about
    // 1 % an iteration, so the iterations change by less than the flow tolerance of 0.001 long
    // before the loop holds its material. The answer must still be the loop's own solution.
    std::string description = LoopJob;
    const std::string split = "3=0.3 4=0.7";
    description.replace(description.find(split), split.size(), "3=0.01 4=0.99");
    write("RECY", description);
    convergence(2000, 0, 1e-3f);
    EXPECT_EQ(run(), 1) << tav::lastRunReport();
    const LoopSolution want = solveLoop(drumK(), 0.99);
    const SBUFFER vapour = stream(3), product = stream(5);
    for (int i = 0; i < Nc; ++i) {
        EXPECT_NEAR(vapour.comp_flow[i] + product.comp_flow[i], Feed[i], 3e-3 * Feed[i])
            << "component balance, component " << i + 1;
        EXPECT_NEAR(product.comp_flow[i], want.product[std::size_t(i)],
                    5e-3 * want.product[std::size_t(i)])
            << "component " << i + 1;
    }
    std::array<double, 200> residues {};
    EXPECT_LT(std::fabs(pr_mbal(0, residues.data())), 1.1e-3);
}

// A feed-effluent exchanger: 100 lbmol/h of water at 540 R is preheated against the heater's
// outlet (U 100, 160 ft2: NTU about 9 at equal flows) and heated by 36 000 Btu/h. The heat comes
// round again and again: direct substitution closes in by about a tenth a pass, so the
// temperatures change by less than their tolerance from one pass to the next while still
// several tolerances from the solution. Run as a user's batch run, the loop must end at its
// heat balance (the product carries the feed's enthalpy plus the heater's duty) and where the
// same loop run to a thousand times tighter a tolerance ends.
TEST_F(ToolJob, FeedEffluentLoopConvergesToItsSolutionNotToASmallChange)
{
    const std::string loop = "components 62\nmodel 3 3\nstream 1 T 540 P 150 flows 100\n"
                             "unit 1 HTXR in 4 1 out 5 2 label FEHE set 15=100 16=160\n"
                             "unit 2 HTXR in 2 out 4 label HEATER set 9=36000\n";
    constexpr double Q = 36000.0;
    write("TIGHT", "job TIGHT\nconvergence tolerance 1e-6 passes 3000\n" + loop);
    ASSERT_EQ(runBatch(), 0) << batchLog;
    ASSERT_NE(batchLog.find("Recycle loop converged"), std::string::npos) << batchLog;
    const SBUFFER exact = stream(4);
    EXPECT_NEAR(stream(5).enthalpy - stream(1).enthalpy, Q, 1e-3 * Q);
    ASSERT_GT(exact.temperature, 540.0f + 150.0f) << "the heat recycles: T4 - T1 near 200 R";

    write("FEHE", "job FEHE\nconvergence passes 300\n" + loop);
    ASSERT_EQ(runBatch(), 0) << batchLog;
    EXPECT_NE(batchLog.find("Recycle loop converged"), std::string::npos) << batchLog;
    EXPECT_NEAR(stream(5).enthalpy - stream(1).enthalpy, Q, 0.01 * Q);
    // Within two temperature tolerances (0.001 of the temperature in R) of the solution.
    EXPECT_NEAR(stream(4).temperature, exact.temperature, 2e-3 * exact.temperature);
    EXPECT_NEAR(stream(2).temperature, stream(4).temperature - Q / exact.total_flow / 18.0,
                0.1 * Q / exact.total_flow / 18.0)
        << "the heater lifts the water by about Q / (F Cp), Cp 18 Btu/(lbmol R)";
}

// 97 % of a drum's liquid returns, accelerated by the dominant eigenvalue, in a batch run. Once
// the divider's recycle changes by less than the tolerance its unit reports no change and the
// stream's history stands still; a step on that history would throw the recycle back by the
// same jump every fourth iteration, round and round. The loop must end where direct
// substitution ends, within the flow tolerance, with the feed's mass leaving it.
TEST_F(ToolJob, EigenvalueLoopWithAStandingHistoryConverges)
{
    const std::string loop = "components 2 3 4 6\nmodel 3 3\n"
                             "stream 1 T 500 P 300 flows 40 30 20 10\n"
                             "unit 1 MIXE in 1 6 out 2\n"
                             "unit 2 HTXR in 2 out 7 set 9=-200000\n"
                             "unit 3 FLAS in 7 out 3 4 set 2=5 3=290 4=0\n"
                             "unit 4 DIVI in 4 out 5 6 set 2=0 3=0.03 4=0.97\n";
    write("DIRECT", "job DIRECT\nconvergence method direct tolerance 1e-5 passes 2000\n" + loop);
    ASSERT_EQ(runBatch(), 0) << batchLog;
    const SBUFFER direct = stream(6);
    write("EIGEN", "job EIGEN\nconvergence method eigenvalue accelerate 6 passes 2000\n" + loop);
    ASSERT_EQ(runBatch(), 0) << batchLog;
    EXPECT_NE(batchLog.find("Recycle loop converged"), std::string::npos) << batchLog;
    const SBUFFER recycle = stream(6), vapour = stream(3), product = stream(5);
    for (int i = 0; i < Nc; ++i) {
        EXPECT_NEAR(recycle.comp_flow[i], direct.comp_flow[i], 2e-3 * direct.comp_flow[i])
            << "component " << i + 1;
        EXPECT_NEAR(vapour.comp_flow[i] + product.comp_flow[i], Feed[i], 2e-3 * Feed[i])
            << "component " << i + 1;
    }
}

// A purge loop whose recycle closes in slowly along one direction: 50 kmol/h each of nitrogen
// and methane are mixed with the recycle, a separator sends all the nitrogen and a tenth of the
// methane overhead, and a divider purges a fixed 52 kmol/h of the overhead. By hand, the purge
// carries all 50 nitrogen and the 2 methane the bottoms (0.9 of the mixer's methane) do not:
// mixer methane 48 / 0.9 = 53.333, overhead methane 5.333, purge share 2 / 5.333 = 0.375, so the
// overhead nitrogen is 50 / 0.375 = 133.33 and the recycle carries 83.333 nitrogen and 3.333
// methane. An accelerated step may land near a point the loop does not keep; however a method
// ends, a loop it calls converged must hold that balance (the mixer's outlet the sum of what
// enters it), and one that does not must say so and not print success.
TEST_F(ToolJob, AcceleratedPurgeLoopConvergesOnlyAtItsBalance)
{
    const std::string loop = "components nitrogen methane\nmodel PR PR\nunits SI\n"
                             "stream 1 T 25C P 1MPa flows kmol/h 50 50\n"
                             "stream 6 T 25C P 1MPa flows kmol/h 50 5\n"
                             "unit 1 MIXE in 1 6 out 2\n"
                             "unit 2 CSEP in 2 out 3 4 set 50=1 51=0.1\n"
                             "unit 3 DIVI in 3 out 5 6 set 2=4 16=1 3=52kmol/h 4=0\ncut 6\n";
    struct Case
    {
        const char* convergence;
        bool mustConverge;
    };
    const Case cases[] = {
        {"convergence method eigenvalue\n", false},
        {"convergence method wegstein\n", false},
        {"convergence method eigenvalue passes 400\n", false},
        {"convergence method direct tolerance 1e-4 passes 5000\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.convergence);
        write("PURGE", std::string("job PURGE\n") + loop + c.convergence);
        const int status = runBatch();
        const bool said = batchLog.find("Recycle loop converged") != std::string::npos;
        if (c.mustConverge)
            ASSERT_TRUE(said) << batchLog;
        if (!said) {
            EXPECT_NE(status, 0) << batchLog;
            EXPECT_NE(batchLog.find("did not converge"), std::string::npos) << batchLog;
            continue;
        }
        EXPECT_EQ(status, 0) << batchLog;
        const SBUFFER feed = stream(1), mixed = stream(2), purge = stream(5), recycle = stream(6);
        // Ratios to the feed's 50 of each component, independent of the units stored.
        const double per = feed.comp_flow[0];
        EXPECT_NEAR(recycle.comp_flow[0] / per, 83.333 / 50.0, 2e-3 * 83.333 / 50.0);
        EXPECT_NEAR(recycle.comp_flow[1] / per, 3.3333 / 50.0, 5e-3 * 3.3333 / 50.0);
        EXPECT_NEAR(purge.comp_flow[0] / per, 1.0, 2e-3);
        EXPECT_NEAR(purge.comp_flow[1] / per, 2.0 / 50.0, 5e-3 * 2.0 / 50.0);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(mixed.comp_flow[i], feed.comp_flow[i] + recycle.comp_flow[i],
                        1e-3 * mixed.comp_flow[i])
                << "the mixer's outlet is the sum of its inlets, component " << i + 1;
    }
}

// A light-ends loop whose adiabatic drum is given 600 psia over its 435 psia feed: with no
// heat and no machine, at one enthalpy dS = -(v/T) dP, so the drum's streams lose entropy and
// no drum reaches that state. Inside the loop the drum's streams are written and read within
// one pass, so they are judged as closely as the same drum standing alone (only the units that
// read or write the cut stream take the loop's tolerance). Hand value of the fall: 164 lbmol/h
// of a two-phase feed (1.5 to 2.5 ft3/lbmol) raised 165 psi at about 455 R loses
// 164 * v * 165 * 144 / 778 / 455 = 16 to 27 Btu/(h R). At the loop's own 400 psia the job runs.
TEST_F(ToolJob, LoopsDrumThatRaisesItsFeedWithoutAMachineFailsTheSecondLaw)
{
    const auto loop = [](const char* pressure) {
        return std::string("components 2 3 4 6 34\nmodel 3 3\n"
                           "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                           "unit 1 MIXE in 1 7 out 2\nunit 2 HTXR in 2 out 3 set 4=450\n"
                           "unit 3 FLAS in 3 out 4 5 set 2=5 3=") +
               pressure + " 4=0\nunit 4 DIVI in 5 out 6 7 set 2=0 3=0.6 4=0.4\ncut 7\n";
    };
    write("LOOP400", "job LOOP400\n" + loop("400"));
    ASSERT_EQ(runBatch(), 0) << batchLog;
    EXPECT_NE(batchLog.find("Recycle loop converged"), std::string::npos) << batchLog;

    write("LOOP600", "job LOOP600\n" + loop("600"));
    EXPECT_EQ(runBatch(), 1) << batchLog;
    const std::string said = "unit 3 (FLAS) breaks the invariant of its type: second law: the "
                             "entropy of its streams changes by ";
    const auto at = batchLog.find(said);
    ASSERT_NE(at, std::string::npos) << batchLog;
    const double fall = std::atof(batchLog.c_str() + at + said.size());
    EXPECT_GT(fall, -27.0) << batchLog;
    EXPECT_LT(fall, -16.0) << batchLog;
    EXPECT_EQ(batchLog.find("ran to completion"), std::string::npos) << batchLog;
}

// A mixer that reads the loop's cut stream a pass before the divider last writes it, given
// 440 psia over its 400 psia fresh feed of methane (the recycle returns at 440): the fresh
// 100 lbmol/h is raised 10 % with no machine. At one enthalpy dS = -(v/T) dP: for an ideal gas
// -n R ln 1.1 = -100 * 1.98588 * 0.09531 = -18.93 Btu/(h R), for methane at Z about 0.9 some
// tenth less. The mixer's slack is what its own balances miss (the cut stream's last move),
// not a share of the loop's streams' own enthalpies, which had let it run to completion.
TEST_F(ToolJob, LoopsMixerThatRaisesItsFreshFeedWithoutAMachineFailsTheSecondLaw)
{
    write("MIXLOOP", "job MIXLOOP\ncomponents methane\nmodel PR PR\n"
                     "stream 1 T 100F P 400psia flows 100\nstream 4 T 100F P 400psia flows 50\n"
                     "unit 1 MIXE in 1 4 out 2 set 2=440\nunit 2 HTXR in 2 out 3 set 4=100F\n"
                     "unit 3 DIVI in 3 out 4 5 set 2=0 3=0.5 4=0.5\ncut 4\n");
    EXPECT_EQ(runBatch(), 1) << batchLog;
    const std::string said = "unit 1 (MIXE) breaks the invariant of its type: second law: the "
                             "entropy of its streams changes by ";
    const auto at = batchLog.find(said);
    ASSERT_NE(at, std::string::npos) << batchLog;
    const double fall = std::atof(batchLog.c_str() + at + said.size());
    EXPECT_GT(fall, -18.93) << batchLog;
    EXPECT_LT(fall, -0.8 * 18.93) << batchLog;
}

// A knock-out drum of one feed, the loop's cut stream, given 400 psia over the 250 psia its
// liquid recycle is let down to, with no heat: the liquid is raised 150 psi at one enthalpy.
// dS = -(v/T) dP: about 50 lbmol/h of propane to n-pentane liquid at 500 R (1.60 ft3/lbmol)
// loses 50 * 1.60 * 150 * 144 / 778 / 500 = 4.4 Btu/(h R). The drum answers the feed it read a
// pass before the loop last moved it: its entropy is judged per mole at its outlets' flow, not
// to the move of the feed's flow (whose molar entropy carries the model's zero).
TEST_F(ToolJob, LoopsDrumOnTheCutStreamThatRaisesItsLiquidFailsTheSecondLaw)
{
    write("KOLOOP",
          "job KOLOOP\ncomponents 4 6 34\nmodel 3 3\n"
          "stream 1 T 540 P 400 flows 20 15 15\nstream 8 T 500 P 250 flows 10 7 7\n"
          "unit 1 MIXE in 1 10 out 2\nunit 2 HTXR in 2 out 3 set 4=500\n"
          "unit 3 FLAS in 3 out 4 5 set 2=5 3=400 4=0\n"
          "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.5 4=0.5\n"
          "unit 5 VALV in 7 out 8 set 2=250\nunit 6 FLAS in 8 out 9 10 set 2=5 3=400 4=0\n"
          "cut 8\n");
    EXPECT_EQ(runBatch(), 1) << batchLog;
    const std::string said = "unit 6 (FLAS) breaks the invariant of its type: second law: the "
                             "entropy of its streams changes by ";
    const auto at = batchLog.find(said);
    ASSERT_NE(at, std::string::npos) << batchLog;
    const double fall = std::atof(batchLog.c_str() + at + said.size());
    EXPECT_NEAR(fall, -4.4, 0.5) << batchLog;
}

// The loop's feed cooled against 200 lbmol/h of water in an exchanger rated for its area and
// coefficient (U 50, 300 ft2), flashed adiabatically at 290 psia, 90 % of the liquid returned;
// the exchanger's outlet (stream 7) accelerated by Wegstein, in batch runs. The exchanger
// stores its trials in the records while it searches its duty: the count of changes and the
// Wegstein step must still compare what it calculated with what the iteration started from.
// Then Wegstein closes in faster than direct substitution, to the same answer.
TEST_F(ToolJob, WegsteinAcceleratesTheOutletOfARatedExchanger)
{
    const std::string loop = "components 2 3 4 6 62\nmodel 3 3\n"
                             "stream 1 T 520 P 300 flows 40 30 20 10 0\n"
                             "stream 8 T 500 P 100 flows 0 0 0 0 200\n"
                             "unit 1 MIXE in 1 6 out 2\n"
                             "unit 2 HTXR in 2 8 out 7 9 set 15=50 16=300\n"
                             "unit 3 FLAS in 7 out 3 4 set 2=5 3=290 4=0\n"
                             "unit 4 DIVI in 4 out 5 6 set 2=0 3=0.1 4=0.9\n";
    const auto passes = [&]() {
        const std::string said = "Recycle loop converged in ";
        const auto at = batchLog.find(said);
        return at == std::string::npos ? -1 : std::atoi(batchLog.c_str() + at + said.size());
    };
    write("DIRECT", "job DIRECT\nconvergence method direct tolerance 1e-4 passes 500\n" + loop);
    ASSERT_EQ(runBatch(), 0) << batchLog;
    const int direct = passes();
    const SBUFFER recycle = stream(6);
    ASSERT_GT(direct, 40) << batchLog;
    write("WEG",
          "job WEG\nconvergence method wegstein accelerate 7 tolerance 1e-4 passes 500\n" + loop);
    ASSERT_EQ(runBatch(), 0) << batchLog;
    EXPECT_GT(passes(), 0) << batchLog;
    EXPECT_LT(passes(), direct * 3 / 4) << "direct substitution: " << direct;
    for (int i = 0; i < Nc; ++i)
        EXPECT_NEAR(stream(6).comp_flow[i], recycle.comp_flow[i], 5e-4 * recycle.comp_flow[i])
            << "component " << i + 1;
    EXPECT_NEAR(mass(stream(3)) + mass(stream(5)), mass(stream(1)), 2e-4 * mass(stream(1)));
}

/// The record of a stream as the job's stream record file on disk holds it; the id is 0 when the
/// file has no record of the stream.
SBUFFER streamOnDisk(const std::string& file, short id)
{
    std::string bytes;
    tav::readFile(file, bytes);
    SBUFFER s {};
    for (std::size_t at = 0; at + sizeof s <= bytes.size(); at += sizeof s) {
        std::memcpy(&s, bytes.data() + at, sizeof s);
        if (s.id == id)
            return s;
    }
    s.id = 0;
    return s;
}

TEST_F(ToolJob, LoopThatRunsOutOfPassesIsReportedNotConverged)
{
    write("RECY", LoopJob);
    float form[30];
    tav::convergenceSettingsToForm(form);
    form[0] = 7;
    form[1] = 0;
    tav::convergenceSettingsFromForm(form);
    reopen();
    ASSERT_EQ(loopmax, 7);
    const std::string records = tav::resolveCase(folder + "/RECY.STR");
    ASSERT_EQ(+streamOnDisk(records, 6).total_flow, 0.0f) << "the recycle starts empty";

    EXPECT_EQ(run(), 0) << "the main window is told: not converged";
    EXPECT_EQ(iconvg, 1);
    EXPECT_EQ(tav::lastLoopIterations(), 7);
    EXPECT_TRUE(logHas("Recycle did NOT converge in 7 iterations"));
    // The record files were written during the loop (after its fifth iteration).
    EXPECT_GT(+streamOnDisk(records, 6).total_flow, 1.0f);
    char text[100] = {};
    Get_Stri(1208, text);
    ASSERT_GT(std::strlen(text), 10u);
    EXPECT_NE(tav::lastRunReport().find(text), std::string::npos) << tav::lastRunReport();
    Get_Stri(1207, text);
    EXPECT_EQ(tav::lastRunReport().find(text), std::string::npos) << "never reported converged";
    int converged = -1, below = 0, above = 0, waiting = 0;
    GetSimulationStatus(&converged, &below, &above, &waiting);
    EXPECT_EQ(converged, 0);
    // The report written afterwards says the same.
    Get_Stri(1208, text);
    EXPECT_NE(ShowRunTimeMessage().find(text), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// A feedback controller sets the drum temperature (unit 3, parameter 3) so that the liquid
// product (stream 6) is 50 lbmol/h: once placed after the loop on the product, once in the
// recycle path itself. The feed is heated, mixed with the recycle and flashed at 300 psia; 70 %
// of the liquid returns. At steady state the vapour and the liquid product leave the drum in
// equilibrium, so together they are the feed flashed at the drum's temperature: with the drum's
// K-values K_i, the Rachford-Rice sum of the feed z_i at the vapour fraction 0.5 of 50 lbmol/h of
// liquid out of 100 vanishes, and the product's flows are 100 z_i 0.5 / (1 + 0.5 (K_i - 1)).

struct ControllerPlace
{
    const char* name;
    const char* units; ///< the divider and the controller
    short recycle;     ///< the stream back to the mixer
};

class ControllerAroundLoop : public ToolJob, public testing::WithParamInterface<ControllerPlace>
{
};

TEST_P(ControllerAroundLoop, MeetsItsTargetWithTheLoopConverged)
{
    const ControllerPlace c = GetParam();
    write("CTLJ", std::string("job CTLJ\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                              "unit 1 MIXE in 1 ") +
                      std::to_string(c.recycle) +
                      " out 2 label MIX\n"
                      "unit 2 HTXR in 2 out 3 label HEAT set 4=470\n"
                      "unit 3 FLAS in 3 out 4 5 label DRUM set 2=2 3=440 4=300\n" +
                      c.units + "convergence method direct tolerance 1e-5 passes 200\n");
    EXPECT_EQ(run(), 1) << tav::lastRunReport();
    EXPECT_EQ(iconvg, 0);
    EXPECT_EQ(+unit(5).run_error, 0) << tav::lastRunReport();
    const SBUFFER feed = stream(1), vapour = stream(4), product = stream(6);
    EXPECT_NEAR(product.total_flow, 50.0, 0.01) << "the controller's target";
    for (int i = 0; i < Nc; ++i)
        EXPECT_NEAR(vapour.comp_flow[i] + product.comp_flow[i], feed.comp_flow[i],
                    2e-4 * feed.comp_flow[i])
            << "component balance, component " << i + 1;

    double rr = 0.0;
    for (int i = 0; i < Nc; ++i) {
        const double K = unit(3).params[49 + i], z = Feed[i] / 100.0;
        rr += z * (K - 1.0) / (1.0 + 0.5 * (K - 1.0));
        EXPECT_NEAR(product.comp_flow[i], 50.0 * z / (1.0 + 0.5 * (K - 1.0)),
                    2e-3 * product.comp_flow[i])
            << "component " << i + 1;
    }
    EXPECT_NEAR(rr, 0.0, 2e-3) << "the drum's temperature flashes the feed to half liquid";

    // Once more from the converged state: nothing moves.
    const SBUFFER recycle = stream(c.recycle);
    const float drumT = unit(3).params[2];
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(tav::lastLoopIterations(), 1);
    EXPECT_NEAR(unit(3).params[2], drumT, 0.01);
    EXPECT_NEAR(stream(c.recycle).total_flow, recycle.total_flow, 1e-4 * recycle.total_flow);
}

INSTANTIATE_TEST_SUITE_P(
    Places,
    ControllerAroundLoop,
    testing::Values(ControllerPlace {"AfterTheLoop",
                                     "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.3 4=0.7\n"
                                     "unit 5 CONT in 6 out 8 set 2=2 3=3 4=3 5=400 6=480 8=5 "
                                     "10=0 11=6 17=50 24=1e-5 25=40\n",
                                     7},
                    ControllerPlace {"InTheRecycle",
                                     "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.3 4=0.7\n"
                                     "unit 5 CONT in 7 out 8 set 2=2 3=3 4=3 5=400 6=480 8=5 "
                                     "10=0 11=6 17=50 24=1e-5 25=40\n",
                                     8}),
    [](const testing::TestParamInfo<ControllerPlace>& i) { return i.param.name; });

TEST_F(ToolJob, ControllersListOfPartOfALoopRunsTheWholeLoop)
{
    // The controller's own list recalculates the drum and the divider after the loop, not the
    // mixer: its trials run the whole loop, so the recycle the run leaves is the one the loop
    // converged on and the run converges, with no loop said to have changed after it converged.
    write("CTLJ", std::string("job CTLJ\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                              "unit 1 MIXE in 1 7 out 2 label MIX\n"
                              "unit 2 HTXR in 2 out 3 label HEAT set 4=470\n"
                              "unit 3 FLAS in 3 out 4 5 label DRUM set 2=2 3=440 4=300\n"
                              "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.3 4=0.7\n"
                              "unit 5 CONT in 6 out 8 set 2=2 3=3 4=3 5=400 6=480 8=5 10=0 11=6 "
                              "17=50 24=1e-5 25=40 29=3 30=4\n"
                              "convergence method direct tolerance 1e-5 passes 200\n"));
    EXPECT_EQ(run(), 1) << tav::lastRunReport();
    EXPECT_EQ(iconvg, 0);
    EXPECT_FALSE(logHas("changed after its loop converged")) << tav::lastRunReport();
    // Hand balances of the loop as the run leaves it: the divider sends 0.7 of the drum's liquid
    // back, and the mixer's outlet is the feed plus that recycle, component by component, within
    // the loop's tolerance (1e-5 of a flow; a recycle of a pass before the last is off by more).
    const SBUFFER liquid = stream(5), recycle = stream(7), feed = stream(1), mixed = stream(2);
    ASSERT_GT(recycle.total_flow, 1.0f);
    EXPECT_NEAR(recycle.total_flow, 0.7 * liquid.total_flow, 1e-4 * liquid.total_flow);
    for (int i = 0; i < Nc; ++i)
        EXPECT_NEAR(mixed.comp_flow[i], feed.comp_flow[i] + recycle.comp_flow[i],
                    1e-4 * mixed.total_flow)
            << "component " << i;
}

// ---------------------------------------------------------------------------------------------
// The loop calculator: unit 4 iterates the mixer, the drum and the divider of the recycle job
// with its own tolerance and limit, its list naming itself too; its own inlet 7 (a side stream)
// passes to its outlet 8.

std::string loopCalculatorJob(const std::string& settings)
{
    return std::string(LoopJob) + "stream 7 T 250K P 30bar flows 1 1 1 1\n" +
           "unit 4 LOOP in 7 out 8 label INNER set 12=1 13=4 14=2 15=3 " + settings + "\n";
}

/// The job's convergence as the convergence form sets it: direct substitution, at most 40
/// passes, a flow tolerance of 5 %.
void looseConvergence()
{
    float form[30];
    tav::convergenceSettingsToForm(form);
    form[0] = 40;
    form[1] = 0;
    form[3] = 0.05f;
    tav::convergenceSettingsFromForm(form);
}

TEST_F(ToolJob, LoopCalculatorConvergesItsLoopWithItsOwnTolerances)
{
    // The job's flow tolerance of 5 % alone leaves the recycle percent off its solution; the
    // loop calculator's 1e-6 brings it to the solution of the loop's equations.
    write("RECY", loopCalculatorJob("2=1e-6 11=300"));
    looseConvergence();
    reopen();
    ASSERT_FLOAT_EQ(ftol, 0.05f);
    ASSERT_EQ(loopmax, 40);
    (void)run();
    EXPECT_FLOAT_EQ(ftol, 0.05f) << "the job's tolerance is restored";
    EXPECT_EQ(loopmax, 40) << "the job's iteration limit is restored";
    EXPECT_TRUE(logHas("Recycle loop converged in")) << tav::lastRunReport();
    EXPECT_EQ(+unit(4).run_error, 0);

    const LoopSolution want = solveLoop(drumK(), Recycled);
    const SBUFFER cut = stream(6), product = stream(5);
    for (int i = 0; i < Nc; ++i) {
        EXPECT_NEAR(cut.comp_flow[i], want.recycle[std::size_t(i)],
                    2e-4 * want.recycle[std::size_t(i)] + 1e-5)
            << "recycle, component " << i + 1;
        EXPECT_NEAR(product.comp_flow[i], want.product[std::size_t(i)],
                    2e-4 * want.product[std::size_t(i)] + 1e-5)
            << "product, component " << i + 1;
    }
    // The side stream passes through unchanged.
    const SBUFFER in = stream(7), out = stream(8);
    for (int i = 0; i < Nc; ++i)
        EXPECT_FLOAT_EQ(out.comp_flow[i], in.comp_flow[i]);
    EXPECT_FLOAT_EQ(out.temperature, in.temperature);
    EXPECT_FLOAT_EQ(out.pressure, in.pressure);
    EXPECT_FLOAT_EQ(out.enthalpy, in.enthalpy);
}

TEST_F(ToolJob, LoopCalculatorReportsItsUnconvergedLoopAndKeepsTheJobsLimit)
{
    write("RECY", loopCalculatorJob("2=1e-7 11=3"));
    looseConvergence();
    reopen();
    (void)run();
    EXPECT_TRUE(logHas("Recycle did NOT converge in 3 iterations")) << tav::lastRunReport();
    EXPECT_EQ(loopmax, 40);
    EXPECT_FLOAT_EQ(ftol, 0.05f);
    EXPECT_EQ(+unit(4).run_error, 0) << "the inner loop's failure is not the unit's status";
}

TEST_F(ToolJob, LoopCalculatorAsAPassThrough)
{
    // Parameter 7 makes it pass its inlet through without iterating anything: the outer loop
    // alone, at its loose tolerance, decides the recycle.
    write("RECY", loopCalculatorJob("2=1e-7 7=1 11=3"));
    looseConvergence();
    reopen();
    (void)run();
    EXPECT_FALSE(logHas("Recycle did NOT converge in 3 iterations"));
    const SBUFFER in = stream(7), out = stream(8);
    for (int i = 0; i < Nc; ++i)
        EXPECT_FLOAT_EQ(out.comp_flow[i], in.comp_flow[i]);
    EXPECT_FLOAT_EQ(out.enthalpy, in.enthalpy);
}

// ---------------------------------------------------------------------------------------------
// The acceleration steps on a loaded working set, against hand calculations.

struct WegsteinCase
{
    const char* name;
    short ispd, ifreq, k;
    float wegl, wegu;
    float x, previous, y; ///< stream record value, history, calculated value of component 1
    float expected;       ///< the outlet slot's value afterwards
};

class AccelerationSteps : public ToolJob
{
protected:
    void SetUp() override
    {
        ToolJob::SetUp();
        write("RECY", LoopJob);
        tav::allocateSlotBuffers();
        std::memset(xpre->bytes, 0, sizeof xpre->bytes);
        ftol = 1e-3f;
        alpha = 0.7f;
        std::memset(iaccstrm, 0, sizeof iaccstrm);
        iaccstrm[0] = 6;
        naccs = 1;
    }
    void TearDown() override
    {
        tav::freeSlotBuffers();
        ToolJob::TearDown();
    }
    /// Stream 6's record with component 1 at x and the others at 1.
    void setRecycle(float x)
    {
        SBUFFER s = stream(6);
        s.comp_flow[0] = x;
        for (int i = 1; i < Nc; ++i)
            s.comp_flow[i] = 1.0f;
        s.total_flow = x + 3.0f;
        s.enthalpy = -100.0f;
        Put_Stream_Rec(&s, 6);
    }
    static void setHistory(int slot, int i, float v)
    {
        std::memcpy(xpre->bytes + std::size_t(slot * 200 + i) * sizeof v, &v, sizeof v);
    }
    static float history(int slot, int i)
    {
        float v = 0.0f;
        std::memcpy(&v, xpre->bytes + std::size_t(slot * 200 + i) * sizeof v, sizeof v);
        return v;
    }
};

class WegsteinSteps : public AccelerationSteps, public testing::WithParamInterface<WegsteinCase>
{
};

// Hand calculation of one step: d = x - previous; m = (y - x) / d; q = m / (m - 1) within
// [wegl, wegu] (not bounded when both are 0); new = q x + (1 - q) y, 0 when negative.
// a) 10, 8, 11: m = 0.5, q = -1, new = -10 + 22 = 12.
// b) 10, 9.5, 10.46875: m = 0.9375, q = -15 -> -5, new = -50 + 6 x 10.46875 = 12.8125.
// c) the same unbounded: new = -150 + 16 x 10.46875 = 17.5.
// d) 10, 9, 11: m = 1, no step. e) 1, -3.5, 10: m = 2, q = 2, new = 2 - 10 < 0 -> 0.
std::vector<WegsteinCase> wegsteinCases()
{
    return {
        {"SteadyApproach", 1, 4, 4, -5, 0, 10, 8, 11, 12},
        {"NotOnAFrequencyIteration", 1, 4, 6, -5, 0, 10, 8, 11, 11},
        {"FrequencyThree", 1, 3, 3, -5, 0, 10, 8, 11, 12},
        {"BeforeIterationThree", 1, 1, 2, -5, 0, 10, 8, 11, 11},
        {"FactorBounded", 1, 4, 8, -5, 0, 10, 9.5f, 10.46875f, 12.8125f},
        {"FactorUnbounded", 1, 4, 8, 0, 0, 10, 9.5f, 10.46875f, 17.5f},
        {"SlopeOne", 1, 4, 4, -5, 0, 10, 9, 11, 11},
        {"NegativeCutToZero", 1, 4, 4, 0, 0, 1, -3.5f, 10, 0},
        {"EigenvalueModeOnlyKeepsHistory", 2, 4, 4, -5, 0, 10, 8, 11, 11},
    };
}

TEST_P(WegsteinSteps, OutletSlotAndHistory)
{
    const WegsteinCase c = GetParam();
    ispd = c.ispd;
    ifreq = c.ifreq;
    wegl = c.wegl;
    wegu = c.wegu;
    setRecycle(c.x);
    setHistory(0, 0, 5.0f);        // latest value of component 1
    setHistory(10, 0, c.previous); // previous value of component 1
    // The divider (unit 3: inlet 4, outlets 5 and 6) has just calculated stream 6.
    nsin = 1;
    nsout = 2;
    sout->id[0] = 5;
    sout->id[1] = 6;
    sout->comp[1][0] = c.y;
    for (int i = 1; i < Nc; ++i)
        sout->comp[1][i] = 1.0f;
    sout->flow[1] = c.y + 3.0f;
    sout->enth[1] = -200.0f;
    WegsteinAccelerate(3, c.k);
    EXPECT_NEAR(sout->comp[1][0], c.expected, 1e-4f * (std::fabs(c.expected) + 1.0f));
    EXPECT_NEAR(sout->flow[1], c.expected + 3.0f, 1e-4f * (c.expected + 3.0f));
    EXPECT_NEAR(sout->enth[1], -200.0 * (c.expected + 3.0) / (c.y + 3.0), 1e-3);
    if (c.ispd == 2) {
        EXPECT_EQ(history(10, 0), 5.0f) << "previous takes the latest";
        EXPECT_EQ(history(0, 0), c.x) << "latest takes the stream's value";
    } else {
        EXPECT_EQ(history(10, 0), c.x);
        EXPECT_EQ(history(0, 0), c.y) << "the value before the step";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         WegsteinSteps,
                         testing::ValuesIn(wegsteinCases()),
                         [](const testing::TestParamInfo<WegsteinCase>& i) {
                             return i.param.name;
                         });

TEST_F(AccelerationSteps, OutletOfTheFirstConnectionIsNotAccelerated)
{
    // Wegstein works on connections 2 to 14: an accelerated stream that is the outlet of a unit's
    // first connection keeps its calculated value.
    short conns[14] = {-6, 4};
    ASSERT_EQ(Install_UOP(9, 3, conns), 0);
    ispd = 1;
    ifreq = 4;
    setRecycle(10.0f);
    setHistory(10, 0, 8.0f);
    nsout = 1;
    sout->id[0] = 6;
    sout->comp[0][0] = 11.0f;
    sout->flow[0] = 14.0f;
    WegsteinAccelerate(9, 4);
    EXPECT_EQ(sout->comp[0][0], 11.0f);
}

// Dominant eigenvalue: N = |x - latest| = |10 - 9| = 1, D = |latest - previous| = |9 - 7| = 2,
// lambda = 0.5; new = 9 + (10 - 9) x 0.7 / (1 - 0.5) = 10.4; the other components have no change.
TEST_F(AccelerationSteps, DominantEigenvalueStep)
{
    struct Case
    {
        short k, ifreq; ///< k below 0: the step of iteration -k, the history of the one before
        float previous;
        float expected;
    };
    // lambda = 1 / (9 - 8.5) = 2 is outside 0..0.9999: no step. A history that did not advance
    // in the step's own iteration (the divider reported no change then) gets no step either.
    for (const Case c :
         {Case {4, 4, 7.0f, 10.4f}, Case {3, 4, 7.0f, 10.0f}, Case {8, 4, 8.5f, 10.0f},
          Case {3, 3, 7.0f, 10.0f}, Case {-8, 4, 7.0f, 10.0f}}) {
        const short k = short(std::abs(c.k));
        ifreq = c.ifreq;
        ispd = 2;
        // The divider (unit 3) calculates stream 6 from its value 9: the history moves on, the
        // previous value to its latest and the latest to 9.
        setRecycle(9.0f);
        setHistory(0, 0, c.previous);
        for (int i = 1; i < Nc; ++i)
            setHistory(0, i, 1.0f);
        nsin = 1;
        nsout = 2;
        sout->id[0] = 5;
        sout->id[1] = 6;
        for (int i = 0; i < Nc; ++i)
            sout->comp[1][i] = i == 0 ? 10.0f : 1.0f;
        sout->flow[1] = 13.0f;
        WegsteinAccelerate(3, c.k < 0 ? short(k - 1) : k);
        ASSERT_EQ(history(0, 0), 9.0f);
        ASSERT_EQ(history(10, 0), c.previous);
        setRecycle(10.0f);
        DominantEigenvalueAccelerate(k);
        const SBUFFER s = stream(6);
        EXPECT_NEAR(s.comp_flow[0], c.expected, 1e-4) << "iteration " << c.k;
        EXPECT_NEAR(s.total_flow, c.expected + 3.0, 1e-4);
        EXPECT_NEAR(s.enthalpy, -100.0 * (c.expected + 3.0) / 13.0, 1e-3);
    }
}

// ---------------------------------------------------------------------------------------------
// Mixer and divider against hand calculations.

struct SplitCase
{
    const char* name;
    const char* settings; ///< the divider's parameters
    int outlets;
    std::vector<double> shares; ///< expected share of the inlet in each outlet
    short status;
    bool warned = false; ///< the run warns of the unit (its id box coloured without a status)
    /// Values tavjob refuses, written into the divider's record as an edit of its file leaves
    /// them: the calculation's own handling of them.
    std::vector<std::pair<int, float>> edits = {};
};

class DividerCases : public ToolJob, public testing::WithParamInterface<SplitCase>
{
};

// Mean molecular weight of the 40/30/20/10 feed by hand, from the component tables' molecular
// weights (methane 16.043, ethane 30.069, propane 44.096, n-butane 58.122):
// 0.4 x 16.043 + 0.3 x 30.069 + 0.2 x 44.096 + 0.1 x 58.122 = 30.069 lb/lbmol; 751.7 lb/h is
// 25.0 lbmol/h, a quarter of the 100 lbmol/h feed.
std::vector<SplitCase> splitCases()
{
    return {
        // Fractions adding up to 0.9, each scaled by 1/0.9: the run says so.
        {"FractionsNormalised", "2=0 3=0.2 4=0.3 5=0.4", 3, {2.0 / 9, 3.0 / 9, 4.0 / 9}, 0, true},
        {"MoleFlowWithZeroRemainder", "2=1 3=30 4=0", 2, {0.3, 0.7}, 0},
        // The last outlet takes the rest, 70 in place of the 50 given: the run says so.
        {"MoleFlowLastIsRemainder", "2=1 3=30 4=50", 2, {0.3, 0.7}, 0, true},
        // 80 and 50 given for 100 fed: the last cannot take the rest in place of its own.
        {"MoleFlowsGivenAboveInlet", "2=1 3=80 4=50", 2, {}, 1984},
        // 120 of the 100 lbmol/h fed: no split carries it; the unit fails (an empty share list:
        // its outlets are not calculated).
        {"MoleFlowAboveInlet", "2=1 3=120 4=0", 2, {}, 1984},
        {"MassFlowAboveInlet", "2=3 3=3500 4=0", 2, {}, 1984},
        {"NegativeFractionIsZero", "2=0 3=0 4=1", 2, {0.0, 1.0}, 0, false, {{3, -0.5f}}},
        {"MassFlow", "2=3 3=751.7 4=0", 2, {0.25, 0.75}, 0},
        // 340.97 kg/h / 0.45359237 kg/lb = 751.71 lb/h: again a quarter of the feed.
        {"FlowInAChosenUnit", "2=4 3=340.97 4=0 16=4", 2, {0.25, 0.75}, 0},
    };
}

TEST_P(DividerCases, SplitsAsSpecifiedWithTheInletState)
{
    const SplitCase c = GetParam();
    std::string description = "job DIVJ\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 250K P 30bar flows 40 30 20 10\nunit 1 DIVI in 1 out";
    for (int k = 0; k < c.outlets; ++k)
        description += " " + std::to_string(2 + k);
    description += std::string(" set ") + c.settings + "\n";
    write("DIVJ", description);
    if (!c.edits.empty()) {
        EBUFFER e;
        Get_Unit_Rec(&e, 1);
        for (const auto& [n, v] : c.edits)
            e.params[n - 1] = v;
        Put_Unit_Rec(&e, 1);
    }
    std::vector<std::pair<short, short>> coloured;
    static std::vector<std::pair<short, short>>* sink = nullptr;
    sink = &coloured;
    pColorIdBox = [](short kind, short id, short) { sink->emplace_back(kind, id); };
    run();
    pColorIdBox = nullptr;
    // A unit with a status has its id box coloured on the flowsheet.
    EXPECT_EQ(coloured.size(), c.status != 0 || c.warned ? 1u : 0u);
    const SBUFFER in = stream(1);
    EXPECT_EQ(+unit(1).run_error, c.status) << tav::lastRunReport();
    if (c.shares.empty()) {
        // The feed stays as it was given, the outlets hold no share of it.
        for (int i = 0; i < Nc; ++i)
            EXPECT_FLOAT_EQ(in.comp_flow[i], float(Feed[i])) << "component " << i + 1;
        for (int k = 0; k < c.outlets; ++k)
            EXPECT_TRUE(streamNotCalculated(stream(short(2 + k)))) << "outlet " << k + 1;
        return;
    }
    double flow = 0.0, enthalpy = 0.0;
    for (int k = 0; k < c.outlets; ++k) {
        const SBUFFER o = stream(short(2 + k));
        const double share = c.shares[std::size_t(k)];
        for (int i = 0; i < Nc; ++i)
            EXPECT_NEAR(o.comp_flow[i], share * Feed[i], 2e-4 * Feed[i] + 1e-6)
                << "outlet " << k + 1 << ", component " << i + 1;
        EXPECT_FLOAT_EQ(+o.temperature, +in.temperature);
        EXPECT_FLOAT_EQ(+o.pressure, +in.pressure) << "a divider drops no pressure";
        EXPECT_FLOAT_EQ(+o.vapor_fraction, +in.vapor_fraction);
        EXPECT_NEAR(o.enthalpy, share * in.enthalpy, 1e-5 * std::fabs(in.enthalpy) + 1e-3);
        flow += o.total_flow;
        enthalpy += o.enthalpy;
    }
    EXPECT_NEAR(flow, in.total_flow, 1e-4 * in.total_flow) << "mass balance";
    EXPECT_NEAR(enthalpy, in.enthalpy, 1e-5 * std::fabs(in.enthalpy) + 1e-3) << "enthalpy balance";
}

INSTANTIATE_TEST_SUITE_P(Modes,
                         DividerCases,
                         testing::ValuesIn(splitCases()),
                         [](const testing::TestParamInfo<SplitCase>& i) { return i.param.name; });

struct MixCase
{
    const char* name;
    const char* settings;  ///< the mixer's parameters
    double pressure;       ///< expected outlet pressure [psia]
    double vapourFraction; ///< expected, or -1 when the flash decides
    /// The invariant a refused answer breaks (the unit then fails with its outlets not
    /// calculated); null when the answer is kept.
    const char* refused = nullptr;
    /// A warning the kept answer's run gives; null for none.
    const char* said = nullptr;
    /// The refused unit's failure: the unit invariants' (5433), or the outlet check's (5292).
    short error = 5433;
};

class MixerCases : public ToolJob, public testing::WithParamInterface<MixCase>
{
};

// Feeds: 40/30/20/10 lbmol/h at 250 K and 30 bar (435.11 psia), and 0/0/5/15 lbmol/h of propane
// and n-butane at 300 K and 10 bar (145.04 psia).
TEST_P(MixerCases, AddsTheInletsAtTheOutletPressure)
{
    const MixCase c = GetParam();
    write("MIXJ", std::string("job MIXJ\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                              "stream 2 T 300K P 10bar flows 0 0 5 15\n"
                              "unit 1 MIXE in 1 2 out 3 label MIX") +
                      (c.settings[0] ? std::string(" set ") + c.settings : std::string()) + "\n");
    run();
    if (c.refused) {
        EXPECT_EQ(+unit(1).run_error, c.error) << tav::lastRunReport();
        std::string said;
        for (const std::string& w : tav::runWarnings())
            said += w + "\n";
        EXPECT_NE(said.find(c.refused), std::string::npos) << said;
        EXPECT_TRUE(streamNotCalculated(stream(3)));
        return;
    }
    if (c.said) {
        std::string said;
        for (const std::string& w : tav::runWarnings())
            said += w + "\n";
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    const SBUFFER a = stream(1), b = stream(2), o = stream(3);
    const double second[Nc] = {0, 0, 5, 15};
    for (int i = 0; i < Nc; ++i)
        EXPECT_NEAR(o.comp_flow[i], Feed[i] + second[i], 1e-5 * (Feed[i] + second[i]) + 1e-6);
    EXPECT_NEAR(o.total_flow, 120.0, 1e-3);
    EXPECT_NEAR(o.pressure, c.pressure, 1e-3 * c.pressure);
    EXPECT_NEAR(o.enthalpy, a.enthalpy + b.enthalpy,
                1e-5 * (std::fabs(a.enthalpy) + std::fabs(b.enthalpy)) + 1e-2)
        << "enthalpy balance";
    if (c.vapourFraction >= 0.0) {
        EXPECT_FLOAT_EQ(+o.vapor_fraction, float(c.vapourFraction));
    }
    EXPECT_GT(+o.temperature, 0.0f);
}

TEST_F(ToolJob, MixerBackCalculatesAnInletFromItsOutlet)
{
    // Outlet 3 is given (50/35/15/20 lbmol/h at 260 K and 25 bar); inlet 2 is what is missing
    // beside inlet 1 (40/30/20/10): 10, 5, -5 -> 0, 10, with the enthalpy that closes the balance.
    write("MIXB", "job MIXB\ncomponents 2 3 4 6\nmodel 3 3\n"
                  "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                  "stream 3 T 260K P 25bar flows 50 35 15 20\n"
                  "unit 1 MIXE in 1 2 out 3 label MIX set 3=2\n");
    const SBUFFER outlet = stream(3);
    run();
    const SBUFFER a = stream(1), b = stream(2), o = stream(3);
    const double want[Nc] = {10, 5, 0, 10};
    for (int i = 0; i < Nc; ++i)
        EXPECT_NEAR(b.comp_flow[i], want[i], 1e-4) << "component " << i + 1;
    EXPECT_NEAR(b.total_flow, 25.0, 1e-4);
    EXPECT_NEAR(b.enthalpy, outlet.enthalpy - a.enthalpy, 1e-4 * std::fabs(outlet.enthalpy) + 1e-2);
    EXPECT_FLOAT_EQ(+o.temperature, +outlet.temperature)
        << "without a given inlet temperature the outlet is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Pressures,
    MixerCases,
    testing::Values(MixCase {"LowestInletPressure", "", 10.0 / 0.06894757293168, -1},
                    MixCase {"GivenPressure", "2=100", 100.0, -1},
                    // Forced all vapour, the feeds' enthalpy leaves
                    // the outlet far below its dew point, at 177 R (98 K):
                    // below n-butane's triple point (134.9 K, 0.67 Pa,
                    // which bounds its solid's pressure) the "vapour"
                    // holds it at 10.4 psia, and the outlet check names
                    // the solid; forced all liquid at 140 psia, above its
                    // bubble point.
                    MixCase {"AllVapourBelowItsDewPoint", "2=50 9=2", 50.0, 1.0,
                             "it would deposit solid N-butane", nullptr, 5292},
                    MixCase {"AllLiquidAboveItsBubblePoint", "2=140 9=1", 140.0, 0.0,
                             "outlet stream 3 is printed all liquid at"},
                    // 400 psia lies between the feeds' 435.11 and 145.04:
                    // the run says that no machine raises the second.
                    MixCase {"BetweenItsFeeds", "2=400", 400.0, -1, nullptr,
                             "gives outlet stream 3 400 psia, above inlet "
                             "stream 2's 145.038 psia, which joins it"}),
    [](const testing::TestParamInfo<MixCase>& i) { return i.param.name; });

} // namespace

namespace {

TEST_F(ToolJob, RecyclePlotRecordsTheListedStreamsAtEveryIteration)
{
    write("RECY", LoopJob);
    float form[30];
    tav::convergenceSettingsToForm(form);
    form[1] = 0;     // direct substitution
    form[3] = 1e-4f; // flow tolerance
    form[22] = 1;    // plot the recycle convergence
    tav::convergenceSettingsFromForm(form);
    cuts.ids[0] = 6;
    cuts.count = 1;
    reopen();
    ASSERT_EQ(RecyclePlot, 1);

    // The record set-up lists the recycle stream and the product; an old history of the recycle
    // is started afresh.
    RECORD_SU setup {};
    setup.nstreams = 2;
    setup.streams[0] = 6;
    setup.streams[1] = 5;
    GoToJobDir();
    {
        std::FILE* f = std::fopen(GetRecordSUFileName(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(&setup, sizeof setup, 1, f), 1u);
        std::fclose(f);
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(6, "$STRH", &notEmpty);
        ASSERT_GE(fd, 0);
        const std::vector<char> old(5000, 1);
        ASSERT_EQ(::write(fd, old.data(), old.size()), ssize_t(old.size()));
        ::close(fd);
    }
    const SBUFFER before = stream(6);
    ASSERT_EQ(LoadRecordSU(), 1);
    EXPECT_EQ(LoadRecordSU(), 0) << "a loaded set-up is kept";
    FreeRecordSU();
    // The run loads the set-up itself while the recycle plot is on, and frees it afterwards.
    nstr_rec = 0;
    EXPECT_EQ(run(), 1) << tav::lastRunReport();
    EXPECT_EQ(rsu, nullptr) << "the run freed the set-up";
    const int passes = tav::lastLoopIterations();
    ASSERT_GT(passes, 2);
    EXPECT_EQ(nstr_rec, passes) << "one record per iteration";

    // One record of 84 + 4 nc bytes per iteration k at abscissa k: the first holds the recycle
    // as it was before the run, the last the state the converged iteration started from.
    const SBUFFER after = stream(6);
    GoToJobDir();
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(6, "$STRH", &notEmpty);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::lseek(fd, 0, SEEK_END), off_t(passes) * (84 + 4 * Nc));
    for (int k = 0; k < passes; ++k) {
        float x = 0, scalars[20] = {}, comps[Nc] = {};
        ASSERT_EQ(get_stream_hist(fd, Nc, k, 20, &x, scalars, comps), 0) << k;
        EXPECT_EQ(x, float(k + 1));
        const SBUFFER& want = k == 0 ? before : after;
        if (k == 0 || k == passes - 1) {
            EXPECT_NEAR(scalars[4], want.total_flow, 1e-3 * (want.total_flow + 1)) << k;
            EXPECT_NEAR(scalars[0], want.temperature, 1e-3 * (want.temperature + 1)) << k;
            for (int i = 0; i < Nc; ++i)
                EXPECT_NEAR(comps[i], want.comp_flow[i], 1e-3 * (want.comp_flow[i] + 1)) << k;
        }
    }
    ::close(fd);
}

// ---------------------------------------------------------------------------------------------
// Reports: topology, connectivity, overall mass balance, convergence messages and settings.

/// Methane only; divider 1 splits the feed 50/25/25 into streams 2, 3, 4; divider 2 splits
/// stream 2 in halves into products 5 and 6; the mixer joins 3 and 4 into product 7.
const char* const ReportJob = "job REPJ\n"
                              "components 2\n"
                              "model 3 3\n"
                              "stream 1 T 250K P 30bar flows 100\n"
                              "unit 1 DIVI in 1 out 2 3 4 label FIRST set 2=0 3=0.5 4=0.25 5=0.25\n"
                              "unit 2 DIVI in 2 out 5 6 label SECOND set 2=0 3=0.5 4=0.5\n"
                              "unit 3 MIXE in 3 4 out 7 label MIX\n";

class Reports : public ToolJob
{
protected:
    /// What the printing routine writes into the message window.
    template <class F>
    static std::string printed(F&& print)
    {
        initMSGWIN(" Report ", 1);
        msg_wndo = 1;
        print();
        std::string text = GetMsgCString();
        Rset_dcheck_MSGWIN();
        msg_wndo = 0;
        return text;
    }
    static std::string message(short n)
    {
        char text[100] = {};
        Get_Stri(n, text);
        std::string s(text);
        // The quotes that keep a label in one cell of a spreadsheet are not printed in the
        // text report.
        std::erase(s, '"');
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
};

TEST_F(Reports, TopologyAndConnectivity)
{
    write("REPJ", ReportJob);
    const std::string topology = printed([] { pr_topo(); });
    EXPECT_NE(topology.find(message(1067)), std::string::npos) << topology;
    EXPECT_NE(topology.find("   3  MIXE MIX             3   4  -7"), std::string::npos) << topology;
    EXPECT_NE(topology.find("   1  DIVI FIRST           1  -2  -3  -4"), std::string::npos);

    // Seven streams: three columns of three rows, filled column by column. A cell is the stream
    // (" %4d" and four blanks), its source (" %4d", five blanks for none) and its target
    // ("  %4d", six blanks for none); six blanks go between cells.
    const std::string conn = printed([] { pr_conn(); });
    EXPECT_NE(conn.find(message(1072)), std::string::npos) << conn;
    EXPECT_NE(conn.find("    1              1"
                        "      "
                        "    4        1     3"
                        "      "
                        "    7        3      "),
              std::string::npos)
        << conn;
    EXPECT_NE(conn.find("    3        1     3"
                        "      "
                        "    6        2      "),
              std::string::npos)
        << conn;
}

TEST_F(Reports, OverallMassBalance)
{
    write("REPJ", ReportJob);
    run();
    std::array<double, 200> residues {};
    EXPECT_NEAR(pr_mbal(0, residues.data()), 0.0, 1e-6) << "the run closes the balance";

    // Products of 99 against a feed of 100 (one component: mass and moles alike): 0.01, and a
    // residue of (99 - 100) / 100.
    SBUFFER p = stream(7);
    p.comp_flow[0] -= 1.0f;
    Put_Stream_Rec(&p, 7);
    EXPECT_NEAR(pr_mbal(0, residues.data()), 0.01, 1e-6);
    EXPECT_NEAR(residues[0], -0.01, 1e-6);
    // Product 5 (25) flowing backwards enters: in 125, out 74: (125 - 74) / 125 = 0.408.
    SBUFFER back = stream(5);
    back.reverse_flow = 1;
    Put_Stream_Rec(&back, 5);
    EXPECT_NEAR(pr_mbal(0, residues.data()), 0.408, 1e-6);
    back.reverse_flow = 0;
    Put_Stream_Rec(&back, 5);
    // Products above the feed: out 101: -0.01 and a positive residue.
    p.comp_flow[0] += 2.0f;
    Put_Stream_Rec(&p, 7);
    EXPECT_NEAR(pr_mbal(0, residues.data()), -0.01, 1e-6);
    EXPECT_NEAR(residues[0], 0.01, 1e-6);
    // The printed table shows the totals in the user's units.
    const std::string table = printed([&] { (void)pr_mbal(1, residues.data()); });
    EXPECT_NE(table.find("Methane"), std::string::npos) << table;
    // A dynamic job: 0 at once, residues untouched.
    Dynamics = 1;
    residues[0] = 7.0;
    EXPECT_EQ(pr_mbal(0, residues.data()), 0.0);
    EXPECT_EQ(residues[0], 7.0);
    Dynamics = 0;
    double a = 1, b = 2, c = 3, d = 4, e = 5, f = 6;
    EXPECT_EQ(pr_ebal(1, &a, &b, &c, &d, &e, &f), 0.0);
    EXPECT_EQ(a + b + c + d + e + f, 21.0);
}

TEST_F(Reports, ConvergenceMessagesAndSettings)
{
    write("REPJ", ReportJob);
    run();
    struct Case
    {
        short iconvg, iauto, message;
    };
    for (const Case c :
         {Case {0, 0, 1207}, Case {0, 1, 1918}, Case {1, 0, 1208}, Case {2, 0, 3599}}) {
        iconvg = c.iconvg;
        iauto = c.iauto;
        EXPECT_NE(printed([] { PrintConvergenceMessage(); }).find(message(c.message)),
                  std::string::npos)
            << "iconvg " << c.iconvg << ", mode " << c.iauto;
    }
    iauto = 0;
    iconvg = 0;

    auto anyNew = [] {
        for (short id = 1; id <= 7; ++id)
            if (stream(id).new_flag == 1)
                return true;
        return false;
    };
    auto allNew = [] {
        for (short id = 1; id <= 7; ++id)
            if (stream(id).new_flag != 1)
                return false;
        return true;
    };
    ASSERT_FALSE(anyNew());
    float form[30];
    tav::convergenceSettingsToForm(form);
    form[8] = -3.0f; // the Wegstein lower bound alone
    tav::convergenceSettingsFromForm(form);
    EXPECT_EQ(wegl, -3.0f);
    EXPECT_FALSE(anyNew()) << "a changed Wegstein bound needs no recalculation";
    form[4] = 0.002f; // the temperature tolerance
    tav::convergenceSettingsFromForm(form);
    EXPECT_FLOAT_EQ(ttol, 0.002f);
    EXPECT_TRUE(allNew()) << "a changed tolerance marks every stream";
    form[3] = 0.0f;
    form[12] = 0.0f;
    tav::convergenceSettingsFromForm(form);
    EXPECT_FLOAT_EQ(ftol, 0.001f) << "a tolerance of 0 is stored as 0.001";
    EXPECT_FLOAT_EQ(flash_tol, 0.00001f);

    // No cut streams: neither acceleration nor tolerance lines, but a damping factor other
    // than 1 is shown.
    xdamp = 0.5f;
    const std::string conv = printed([] { pr_conv(); });
    EXPECT_NE(conv.find(message(1749)), std::string::npos) << conv;
    EXPECT_EQ(conv.find(message(1089).substr(0, 10)), std::string::npos) << conv;
    EXPECT_EQ(conv.find(message(1083)), std::string::npos) << conv;
    EXPECT_NE(conv.find(message(1082).substr(0, 10)), std::string::npos) << conv;
    xdamp = 1.0f;
}

/// Message n formatted with one whole-number argument, without its leading blanks.
std::string formatted(short n, int value)
{
    char format[100] = {};
    Get_Stri(n, format);
    char text[200] = {};
    std::snprintf(text, sizeof text, format, value);
    std::string s(text);
    s.erase(0, s.find_first_not_of(' '));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

TEST_F(Reports, ConvergenceReportNamesUnitsWhoseMassDoesNotBalance)
{
    write("REPJ", ReportJob);
    run();
    const std::string clean = printed([] { pr_conv(); });
    EXPECT_EQ(clean.find(formatted(4180, 3)), std::string::npos) << clean;

    // The mixer's product loses 1 of its 25: (3 + 4 - 7) / (3 + 4 + 7) = 1 / 49, far above the
    // flow tolerance; the dividers still balance. Without true species no stream is checked for
    // its charges.
    SBUFFER p = stream(7);
    p.comp_flow[0] -= 1.0f;
    p.total_flow -= 1.0f;
    Put_Stream_Rec(&p, 7);
    const std::string conv = printed([] { pr_conv(); });
    for (short id = 1; id <= 3; ++id)
        EXPECT_EQ(conv.find(formatted(4180, id)) != std::string::npos, id == 3)
            << "unit " << id << "\n"
            << conv;
    for (short id = 1; id <= 7; ++id)
        EXPECT_EQ(conv.find(formatted(4177, id)), std::string::npos) << conv;
}

// The unit status list names each unit's status by its message: a text that names the unit
// ("Reactor %d") gets the unit id, a text without a conversion is printed as it stands.
TEST_F(Reports, UnitStatusMessagesNameTheirUnit)
{
    write("REPJ", ReportJob);
    run();
    for (const auto& [id, status] : {std::pair<short, short> {1, -4025}, {2, -668}}) {
        EBUFFER e = unit(id);
        e.run_error = status;
        Put_Unit_Rec(&e, id);
    }
    short ids[] = {1, 2};
    const std::string list = printed([&ids] { Print_Eqp_Error(ids, 2); });
    EXPECT_NE(list.find(formatted(4025, 1)), std::string::npos) << list;
    EXPECT_EQ(list.find("%d"), std::string::npos) << list;
    EXPECT_NE(list.find(message(668).substr(2)), std::string::npos) << list;
}

TEST_F(Reports, ConvergenceFormSetsTheRunsSettingsAndShowsThemAgain)
{
    write("REPJ", ReportJob);
    auto& forms = tav::headlessFormRunner();
    forms.clear();
    const float oldWegl = wegl, oldTtol = ttol;
    const int oldLoops = loopmax;
    ASSERT_NE(oldLoops, 25);
    // Cancelled: nothing changes, even what was typed.
    forms.queue({"CONV", {{7001, "25"}, {6005, "0.002"}}, 0});
    set_convergence();
    EXPECT_EQ(loopmax, oldLoops);
    EXPECT_FLOAT_EQ(ttol, oldTtol);
    ASSERT_EQ(forms.shown().size(), 1u);
    EXPECT_NE(forms.shown()[0].find("CONV"), std::string::npos) << forms.shown()[0];

    // Confirmed: the loop limit, Wegstein acceleration every third pass, a temperature
    // tolerance, a flow tolerance of 0 (kept at 0.001), the recalculate-changed-units mode and
    // the recycle plot.
    forms.queue({"CONV",
                 {{7001, "25"},
                  {7002, "1"},
                  {7003, "3"},
                  {6005, "0.002"},
                  {6004, "0"},
                  {7014, "1"},
                  {7023, "1"}},
                 1});
    set_convergence();
    EXPECT_EQ(loopmax, 25);
    EXPECT_EQ(rseq.loop_max, 25);
    EXPECT_EQ(ispd, 1);
    EXPECT_EQ(ifreq, 3);
    EXPECT_FLOAT_EQ(ttol, 0.002f);
    EXPECT_FLOAT_EQ(ftol, 0.001f);
    EXPECT_EQ(iauto, 1);
    EXPECT_EQ(RecyclePlot, 1);
    EXPECT_FLOAT_EQ(wegl, oldWegl) << "a field left alone keeps its value";
    EXPECT_EQ(stream(1).new_flag, 1) << "a changed tolerance marks the streams";

    // The settings go through the job's files and the form shows them again.
    reopen();
    EXPECT_EQ(loopmax, 25);
    EXPECT_EQ(ispd, 1);
    EXPECT_FLOAT_EQ(ttol, 0.002f);
    // (The recycle plot is switched off here, so that no set-up form follows and reloads the
    // form variables.)
    forms.queue({"CONV", {{7023, "0"}}, 1});
    set_convergence();
    ASSERT_FALSE(forms.shown().empty());
    EXPECT_NE(forms.shown().back().find("CONV"), std::string::npos)
        << "no other form follows: " << forms.shown().back();
    EXPECT_EQ(tav::formLong(7001), 25);
    EXPECT_EQ(tav::formLong(7002), 1);
    EXPECT_NEAR(tav::formDouble(6005), 0.002, 1e-9);
    EXPECT_EQ(loopmax, 25);
    forms.clear();
    iauto = 0;
}

RECORD_SU readRecordSetup()
{
    RECORD_SU r {};
    GoToJobDir();
    std::FILE* f = std::fopen(GetRecordSUFileName(), "rb");
    EXPECT_NE(f, nullptr);
    if (f) {
        EXPECT_EQ(std::fread(&r, 1, sizeof r + 1, f), sizeof r) << "the set-up is 572 bytes";
        std::fclose(f);
    }
    return r;
}

TEST_F(Reports, RecyclePlotAsksForTheStreamsToRecord)
{
    write("REPJ", ReportJob);
    RECORD_SU old {};
    old.nstreams = 4;
    old.streams[1] = 4;
    old.streams[3] = 6;
    old.stream_plot[1] = 1;
    old.stream_plot[3] = 7;
    GoToJobDir();
    {
        std::FILE* f = std::fopen(GetRecordSUFileName(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(&old, sizeof old, 1, f), 1u);
        std::fclose(f);
    }
    auto& forms = tav::headlessFormRunner();
    forms.clear();
    // The recycle plot switched on but the form cancelled: no set-up form.
    forms.queue({"CONV", {{7023, "1"}}, 0});
    set_convergence();
    EXPECT_EQ(forms.shown().size(), 1u);

    // Confirmed: the set-up form follows; stream 3 typed into the first place. The list is
    // packed to 3, 4, 6 with the plot switches moving with their streams.
    forms.queue({"CONV", {{7023, "1"}}, 1});
    forms.queue({"RECORD_S", {{7002, "3"}}, 1});
    set_convergence();
    // Then the live chart of each stream whose switch is on: streams 4 and 6.
    ASSERT_EQ(forms.shown().size(), 5u);
    EXPECT_NE(forms.shown()[2].find("RECORD_S"), std::string::npos) << forms.shown()[2];
    EXPECT_NE(forms.shown()[3].find("STRPHIST"), std::string::npos) << forms.shown()[3];
    EXPECT_NE(forms.shown()[4].find("STRPHIST"), std::string::npos) << forms.shown()[4];
    RECORD_SU r = readRecordSetup();
    EXPECT_EQ(r.nstreams, 3);
    EXPECT_EQ((std::array<short, 4> {r.streams[0], r.streams[1], r.streams[2], r.streams[3]}),
              (std::array<short, 4> {3, 4, 6, 0}));
    EXPECT_EQ((std::array<short, 4> {r.stream_plot[0], r.stream_plot[1], r.stream_plot[2],
                                     r.stream_plot[3]}),
              (std::array<short, 4> {0, 1, 7, 0}));
    ASSERT_EQ(LoadRecordSU(), 1);
    EXPECT_EQ(rsu->nstreams, 3);
    FreeRecordSU();

    // Picked on the flowsheet; a cancelled pick keeps the list.
    static short pickResult = 0;
    pFcnSelStr = [](short* ids, short) -> short {
        if (pickResult > 0) {
            ids[0] = 7;
            ids[1] = 2;
        }
        return pickResult;
    };
    pickResult = 2;
    forms.queue({"RECORD_S", {{7052, "1"}}, 1});
    DynRecordS();
    r = readRecordSetup();
    EXPECT_EQ(r.nstreams, 2);
    EXPECT_EQ(r.streams[0], 7);
    EXPECT_EQ(r.streams[1], 2);
    EXPECT_EQ(r.stream_pick, 0);
    pickResult = -1;
    forms.queue({"RECORD_S", {{7052, "1"}}, 1});
    DynRecordS();
    r = readRecordSetup();
    EXPECT_EQ(r.nstreams, 2);
    EXPECT_EQ(r.streams[0], 7);
    pFcnSelStr = nullptr;
    forms.clear();
    RecyclePlot = 0;
}

} // namespace
