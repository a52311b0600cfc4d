// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A steady unit's outlets carry the flows it reports: a vessel asked liquid its flash does not
/// give fails by name whatever the basis of its draws; a component splitter asked a recovery of
/// no keyed component separates nothing and says so; a scrubber that finds its liquid rate names
/// the feed flow it replaced. Jobs written by tavjob and run by "VQ5 /R", as a user's batch run
/// does; the values are worked out here by hand.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace drawn_flows_test {

using DrawnFlowsJob = tav::test::JobRun;

std::string summaryOf(const tav::test::TempHome& home)
{
    std::string text;
    (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", text);
    return text;
}

/// K of the Wilson correlation at T [K] and P [bar] of a component of critical point Tc [K],
/// Pc [bar] and acentric factor w.
double wilsonK(double Tc, double Pc, double w, double T, double P)
{
    return Pc / P * std::exp(5.373 * (1.0 + w) * (1.0 - Tc / T));
}

// Methane, ethane and propane 50/30/20 kmol/h. At 100 C all three are above their critical
// temperatures (190.6, 305.3 and 369.8 K): no liquid at any pressure, and at 2 bar the Wilson
// dew-point sum z/K is 0.0015 + 0.0042 + 0.0089 = 0.015, far below 1. Whatever basis the liquid
// outlets are given, a flow asked of them is more than the none there is; fractions of no liquid
// are the 0 the outlets carry.
// At -40 C and 20 bar the same feed is two-phase (Wilson sums z K = 3.2 and z/K = 4.4, both
// above 1), and the Rachford-Rice split by those K leaves some 44 kmol/h of liquid (worked out
// below): a single liquid outlet given 10 lbmol/h (4.536 kmol/h), or a fraction 0.5 of it, takes
// it all and says so, one given 200 lbmol/h (90.7 kmol/h) fails by name.
TEST_F(DrawnFlowsJob, AVesselDrawsOnlyTheLiquidItsFlashGives)
{
    const double z[3] = {0.5, 0.3, 0.2};
    const double Tc[3] = {190.56, 305.32, 369.83}, Pc[3] = {45.99, 48.72, 42.48},
                 w[3] = {0.012, 0.099, 0.152};
    double dew = 0.0;
    for (int i = 0; i < 3; ++i)
        dew += z[i] / wilsonK(Tc[i], Pc[i], w[i], 373.15, 2.0);
    ASSERT_LT(dew, 0.05) << "a far-superheated gas";
    // Rachford-Rice at -40 C, 20 bar by bisection on the vapour fraction.
    double K[3];
    for (int i = 0; i < 3; ++i)
        K[i] = wilsonK(Tc[i], Pc[i], w[i], 233.15, 20.0);
    double lo = 0.0, hi = 1.0;
    for (int it = 0; it < 60; ++it) {
        const double v = 0.5 * (lo + hi);
        double g = 0.0;
        for (int i = 0; i < 3; ++i)
            g += z[i] * (K[i] - 1.0) / (1.0 + v * (K[i] - 1.0));
        (g > 0.0 ? lo : hi) = v;
    }
    const double liquidByHand = 100.0 * (1.0 - lo); // kmol/h

    const std::string gas = "components methane ethane propane\nmodel PR PR\nunits SI\n"
                            "stream 1 T 100C P 200kPa flows kmol/h 50 30 20\n";
    const std::string cold = "components methane ethane propane\nmodel PR PR\nunits SI\n"
                             "stream 1 T -40C P 2000kPa flows kmol/h 50 30 20\n";
    const std::string coldVessel = "unit 1 VESL in 1 out 2 3 set 2=2 3=-40C 4=2000kPa 6=1 8=";
    const struct
    {
        std::string job;
        int status;
        const char* says; ///< in the run's summary; none: no warning
    } cases[] = {
        {gas + "unit 1 VESL in 1 out 2 3 4 set 2=0 6=1 8=10 9=5\n", 1,
         "Error: vessel 1: its liquid outlets (parameters 8 on) are asked 6.8039 kmol/h (15 "
         "lbmol/h), but its flash at 100 C"},
        {gas + "unit 1 VESL in 1 out 2 3 set 2=0 6=1 8=10\n", 1,
         "are asked 4.5359 kmol/h (10 lbmol/h), but its flash at 100 C"},
        {gas + "unit 1 VESL in 1 out 2 3 4 set 2=0 6=2 8=0 9=10\n", 1,
         "are asked 4.5359 kg/h (10 lb/h), but"},
        {gas + "unit 1 VESL in 1 out 2 3 4 set 2=0 6=3 7=9 8=10 9=0\n", 1,
         "are asked 10 in flow unit 9 (parameter 7), but"},
        {gas + "unit 1 VESL in 1 out 2 3 4 set 2=0 6=3 7=12 8=1 9=0\n", 1,
         "are asked 1 in flow unit 12 (parameter 7), but"},
        {gas + "unit 1 VESL in 1 out 2 3 4 set 2=0 6=0 8=0.5 9=0.5\n", 0, nullptr},
        {cold + coldVessel + "200\n", 1,
         "Error: vessel 1: its liquid outlets are asked 90.718 kmol/h (200 lbmol/h), more than "
         "the 44."},
        {cold + coldVessel + "10\n", 0,
         "Warning: vessel 1: its last liquid outlet takes the rest of the liquid, 44."},
        {cold + "unit 1 VESL in 1 out 2 3 set 2=2 3=-40C 4=2000kPa 6=0 8=0.5\n", 0,
         "Warning: vessel 1: the liquid fractions given add up to 0.5, not 1; they are taken "
         "over their sum: the liquid outlets take 1 of the liquid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        fresh();
        EXPECT_EQ(runProgram(c.job), c.status) << log;
        const std::string summary = summaryOf(home);
        if (c.says)
            EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
        else
            EXPECT_EQ(summary.find("Warning"), std::string::npos) << summary;
        if (c.status != 0) {
            EXPECT_EQ(stream(3).total_flow, 0.0f) << "its outlets are not calculated";
            continue;
        }
        // What the outlets carry is the feed (100 kmol/h = 220.46 lbmol/h) less the vapour.
        const double vapour = stream(2).total_flow, liquid = stream(3).total_flow;
        const double third =
            c.job.find("out 2 3 4") != std::string::npos ? stream(4).total_flow : 0.0;
        EXPECT_NEAR(vapour + liquid + third, 220.462, 0.01);
        if (c.job.find("100C") != std::string::npos) {
            EXPECT_EQ(liquid, 0.0) << "no liquid";
            continue;
        }
        EXPECT_NEAR(liquid * 0.45359237, liquidByHand, 0.15 * liquidByHand);
        EXPECT_NEAR(param(1, 41), 1.0, 1e-6) << "the share printed is the share drawn";
        if (std::string(c.says).find("rest of the liquid") == std::string::npos)
            continue;
        // The warning names the flow the outlet carries.
        char carried[32];
        std::snprintf(carried, sizeof carried, "%.5g kmol/h", liquid * 0.45359237);
        EXPECT_NE(summary.find(std::string("rest of the liquid, ") + carried), std::string::npos)
            << summary;
    }
}

// A recovery or separation factor splits the keyed components (key value 1: all of them to
// outlet 1) from the others: at a recovery of 99 per cent the factor is 100 / (100 - 99) = 100
// and a component of key value 0 sends 1 / 100 of itself to outlet 1. Methane keyed, of 50/30/20
// kmol/h of methane, ethane and propane, outlet 1 carries 50 + 0.3 + 0.2 = 50.5 kmol/h, and the
// fractions sent to outlet 1, 1 and 0.01, stand in the factor printed, 100. Keyed nothing, the
// same split would send 1 / A of every component alike: no separation, refused by name; keyed
// only on propane where the feed carries none (50/30/0), likewise. Ethane and the absent propane
// keyed, outlet 1 carries 30 + 0.5 = 30.5 kmol/h.
TEST_F(DrawnFlowsJob, AComponentSplitterRecoversOnlyTheComponentsItKeys)
{
    const std::string head = "components methane ethane propane\nmodel PR PR\nunits SI\n"
                             "stream 1 T 20C P 3000kPa flows kmol/h ";
    const struct
    {
        const char* set;
        const char* says; ///< none: the split runs
        const char* flows = "50 30 20";
        double top = 50.5;  ///< kmol/h to outlet 1, by hand
        int keyed = 0;      ///< the keyed component whose share is checked
        double fed = 100.0; ///< kmol/h fed
    } cases[] = {
        {"7=4 14=99.999",
         "Error: component splitter 1: its recovery per cent (parameter 7 = 4) keys no "
         "component: the key values, parameters 50 to 52, are all 0"},
        {"7=3 13=50", "Error: component splitter 1: its separation factor (parameter 7 = 3) keys "
                      "no component"},
        {"7=4 14=99 50=1", nullptr},
        {"7=4 14=99 52=1",
         "Error: component splitter 1: its recovery per cent (parameter 7 = 4) keys only "
         "components its feed does not carry (parameters 52), so that every component it is fed "
         "splits alike and none is separated; not calculated.",
         "50 30 0"},
        {"7=3 13=50 52=1", "its separation factor (parameter 7 = 3) keys only components its feed",
         "50 30 0"},
        {"7=4 14=99 51=1 52=1", nullptr, "50 30 0", 30.5, 1, 80.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " on " + c.flows);
        fresh();
        const int status =
            runProgram(head + c.flows + "\nunit 1 CSEP in 1 out 2 3 set " + c.set + "\n");
        const std::string summary = summaryOf(home);
        if (c.says) {
            EXPECT_EQ(status, 1) << log;
            EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
            EXPECT_EQ(stream(2).total_flow, 0.0f) << "its outlets are not calculated";
            continue;
        }
        ASSERT_EQ(status, 0) << log << summary;
        const double kmol = 1.0 / 0.45359237;
        EXPECT_NEAR(stream(2).total_flow, c.top * kmol, 1e-3);
        EXPECT_NEAR(stream(3).total_flow, (c.fed - c.top) * kmol, 1e-3);
        const SBUFFER top = stream(2), bottom = stream(3);
        const auto share = [&](int i) {
            return top.comp_flow[i] / (top.comp_flow[i] + bottom.comp_flow[i]);
        };
        const double keyShare = share(c.keyed), otherShare = share(c.keyed == 0 ? 1 : 0);
        EXPECT_NEAR(keyShare, 1.0, 1e-6);
        EXPECT_NEAR(otherShare, 0.01, 1e-6);
        EXPECT_NEAR(param(1, 13), keyShare / otherShare, 1e-3) << "the factor printed";
    }
    // Inside a recycle loop a keyed component may arrive only with a later pass: the splitter
    // calculates, and the run's warnings name the keys its feed lacked. Half its bottoms go back
    // to the mixer; what leaves by its top (stream 3) and the purge (stream 6) is the 80 kmol/h
    // fed, within the loop's tolerance of 1e-5 (the test allows 3e-5).
    fresh();
    ASSERT_EQ(runProgram(head + "50 30 0\nunit 1 MIXE in 1 5 out 2\n"
                                "unit 2 CSEP in 2 out 3 4 set 7=4 14=99 52=1\n"
                                "unit 3 DIVI in 4 out 5 6 set 2=0 3=0.5 4=0.5\ncut 5\n"
                                "convergence tolerance 1e-5\n"),
              0)
        << log;
    const std::string summary = summaryOf(home);
    EXPECT_NE(summary.find("Warning: component splitter 2: its recovery per cent (parameter 7 = "
                           "4) keys only components its feed does not carry (parameters 52)"),
              std::string::npos)
        << summary;
    EXPECT_NEAR((stream(3).total_flow + stream(6).total_flow) * 0.45359237, 80.0, 80.0 * 3e-5);
}

// A scrubber in design mode finds the liquid rate for its target efficiency and writes it into
// its liquid feed: the run names the 50 lbmol/h of water given and the rate found, which the feed
// then carries, at the target reached within the search's 0.001. Rating, the feed stays as given
// and nothing is said.
TEST_F(DrawnFlowsJob, AScrubberNamesTheLiquidRateItFoundInPlaceOfTheOneGiven)
{
    const std::string solids = "components water nitrogen naphthalene\nmodel SRK SRK\n"
                               "solids naphthalene\nsizes 1 5 10 50\n"
                               "stream 2 T 300F P 20psia flows 0 100 1\n"
                               "stream 7 T 80F P 20psia flows 50 0 0\n"
                               "psd 2 naphthalene 0.1 0.3 0.4 0.2\n";
    fresh();
    ASSERT_EQ(runProgram(solids + "unit 1 VSCR in 2 7 out 3 4 set 2=1 4=0.5 6=0.95\n"), 0) << log;
    std::string summary = summaryOf(home);
    const double found = stream(7).total_flow;
    EXPECT_GT(std::fabs(found - 50.0), 0.5) << "the design changed the rate";
    EXPECT_NEAR(param(1, 7), 0.95, 0.001);
    char text[200];
    std::snprintf(text, sizeof text,
                  "Warning: venturi scrubber 1 (design) replaced the flow of its liquid feed "
                  "stream 7, 50 lbmol/h given, with %.5g lbmol/h found for the target "
                  "efficiency 0.95 (parameter 6).",
                  found);
    EXPECT_NE(summary.find(text), std::string::npos) << summary;

    fresh();
    ASSERT_EQ(runProgram(solids + "unit 1 VSCR in 2 7 out 3 4 set 2=0 4=0.5\n"), 0) << log;
    summary = summaryOf(home);
    EXPECT_NEAR(stream(7).total_flow, 50.0, 1e-4);
    EXPECT_EQ(summary.find("replaced the flow"), std::string::npos) << summary;
}

} // namespace drawn_flows_test
