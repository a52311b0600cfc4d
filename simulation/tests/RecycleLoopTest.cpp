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
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/thermo/CompRecords.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "services/jobfiles/JobSettings.h"
#include "services/network/RunErrors.h"
#include "services/network/UnitStatus.h"
#include "services/reports/FlowsheetBalances.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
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
        const std::string command =
            "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" + folder + "\" > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        open();
    }
    void open()
    {
        talk_infile((folder + "/" + job).c_str());
        talk_startup();
        dbase(0, -1);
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
    static bool logHas(const std::string& text)
    {
        for (const std::string& line : tav::headlessHost().log())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    tav::test::TempHome home;
    std::string folder, job;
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
    ASSERT_GT(cut.total_flow, 1.0f);
    const long again = run();
    EXPECT_EQ(again, 1);
    EXPECT_EQ(tav::lastLoopIterations(), 1);
    const SBUFFER recomputed = stream(6);
    for (int i = 0; i < Nc; ++i)
        EXPECT_NEAR(recomputed.comp_flow[i], cut.comp_flow[i],
                    ftol * std::max<double>(cut.comp_flow[i], 1e-3))
            << "component " << i + 1;

    // The drum's K-values (its parameters 50 on) are the engine's, taken as given; everything
    // else comes from the loop's equations.
    std::array<double, Nc> K {};
    for (int i = 0; i < Nc; ++i)
        K[std::size_t(i)] = unit(2).params[49 + i];
    const LoopSolution want = solveLoop(K, Recycled);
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

TEST_F(ToolJob, LoopThatRunsOutOfPassesIsReportedNotConverged)
{
    write("RECY", LoopJob);
    float form[30];
    tav::convergenceSettingsToForm(form);
    form[0] = 3;
    form[1] = 0;
    tav::convergenceSettingsFromForm(form);
    reopen();
    ASSERT_EQ(loopmax, 3);

    EXPECT_EQ(run(), 0) << "the main window is told: not converged";
    EXPECT_EQ(iconvg, 1);
    EXPECT_EQ(tav::lastLoopIterations(), 3);
    EXPECT_TRUE(logHas("Recycle did NOT converge in 3 iterations"));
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
// Mixer and divider against hand calculations.

struct SplitCase
{
    const char* name;
    const char* settings; ///< the divider's parameters
    int outlets;
    std::vector<double> shares; ///< expected share of the inlet in each outlet
    short status;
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
        {"FractionsNormalised", "2=0 3=0.2 4=0.3 5=0.4", 3, {2.0 / 9, 3.0 / 9, 4.0 / 9}, 0},
        {"MoleFlowWithZeroRemainder", "2=1 3=30 4=0", 2, {0.3, 0.7}, 0},
        {"MoleFlowLastIsRemainder", "2=1 3=30 4=50", 2, {0.3, 0.7}, 0},
        {"MoleFlowAboveInlet", "2=1 3=120 4=0", 2, {1.0, 0.0}, 1984},
        {"NegativeFractionIsZero", "2=0 3=-0.5 4=1", 2, {0.0, 1.0}, 0},
        {"MassFlow", "2=3 3=751.7 4=0", 2, {0.25, 0.75}, 0},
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
    run();
    const SBUFFER in = stream(1);
    EXPECT_EQ(+unit(1).run_error, c.status) << tav::lastRunReport();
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
    EXPECT_GT(o.temperature, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pressures,
                         MixerCases,
                         testing::Values(MixCase {"LowestInletPressure", "",
                                                  10.0 / 0.06894757293168, -1},
                                         MixCase {"GivenPressure", "2=100", 100.0, -1},
                                         MixCase {"AllVapour", "2=50 9=2", 50.0, 1.0},
                                         MixCase {"AllLiquid", "2=600 9=1", 600.0, 0.0}),
                         [](const testing::TestParamInfo<MixCase>& i) { return i.param.name; });

} // namespace
