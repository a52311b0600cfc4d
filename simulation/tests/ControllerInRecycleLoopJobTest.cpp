// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A feedback controller after a recycle loop that adjusts a unit inside it, with no list of
/// units to recalculate: its trials run the loop from the adjusted unit on, and the run ends on
/// a pass whose every unit read what its upstream unit wrote in it, so the duty the adjusted
/// unit prints is the one its printed streams balance. Run as a user's batch run ("VQ5 /R").
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace controller_in_recycle_loop_test {

using ControllerInRecycleLoopJob = tav::test::JobRun;

// Feed 1 (100 lbmol/h) joins the recycle in a mixer; the adjusted unit 2 takes the mix; a
// divider purges 0.3 of what reaches it (stream 5) and sends 0.7 back. The controller after the
// loop moves the adjusted unit's parameter `adjusted` until its measured value is the set point.
//  - A component splitter sends all propane to stream 3, the share (parameter 51) of n-butane
//    the controller finds, and all n-pentane to stream 4 (then purged and recycled): its duty
//    (parameter 41) is brought to -6000 Btu/h.
//  - A heater (duty, parameter 9) brings its outlet (stream 3, all of it then purged and
//    recycled) to 150 F.
// Hand checks from the records:
//  - the adjusted unit's duty is its outlets' enthalpy minus its inlet's, within 20 Btu/h (the
//    round-off of the float enthalpies of some 1.4e7 Btu/h, and the loop's cut stream is the
//    recycle, not the unit's inlet); the trial's duty beside another pass's outlets was 1831
//    Btu/h off;
//  - with the splitter, n-pentane leaves only by the purge: 30 = 0.3 x its flow in stream 4, so
//    stream 4 carries 100 lbmol/h of it; n-butane's 40 in leave by stream 3 and the purge, so
//    with share s to stream 3 its flow in stream 2 is 40 / (1 - 0.7 (1 - s));
//  - with the heater, the purge is the feed's composition at 150 F: 30 lbmol/h of propane in
//    100 lbmol/h, and feed plus duty is the purge's enthalpy (the whole loop's balance, which
//    closes as the loop's flows converge: within 5e-4 of the purge's enthalpy, 3000 Btu/h of a
//    duty of 182,000).
TEST_F(ControllerInRecycleLoopJob, AdjustedUnitsDutyBalancesItsPrintedStreams)
{
    struct Case
    {
        const char* name;
        const char* unit2;
        const char* streams4; // unit 3's outlets: purge, recycle
        const char* controller;
        int duty;
        double setPoint, tolerance;
    };
    const Case cases[] = {
        {"component splitter", "unit 2 CSEP in 2 out 3 4 label SEP set 7=0 50=1 51=0.5 52=0\n",
         "unit 3 DIVI in 4 out 5 6 label PURGE set 2=0 3=0.3 4=0.7\n",
         "unit 4 CONT in 5 out 7 label FC set 2=2 3=51 4=2 5=0.01 6=0.99 8=41 10=1 11=2 "
         "17=-6000\n",
         41, -6000.0, 0.001 * 6000.0},
        {"heater", "unit 2 HTXR in 2 out 3 label HX set 9=100000\n",
         "unit 3 DIVI in 3 out 5 6 label PURGE set 2=0 3=0.3 4=0.7\n",
         "unit 4 CONT in 5 out 7 label FC set 2=2 3=9 4=2 5=1 6=1e7 8=1 10=0 11=3 17=609.67\n", 9,
         609.67, 0.001 * 609.67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(std::string("components propane n-butane n-pentane\n"
                                              "model PR PR\n"
                                              "stream 1 T 100F P 200psia flows lbmol/h 30 40 30\n"
                                              "stream 6 T 100F P 200psia flows lbmol/h 5 5 5\n"
                                              "unit 1 MIXE in 1 6 out 2 label MIX\n") +
                                  c.unit2 + c.streams4 + c.controller),
                  0)
            << log;
        const bool splitter = c.duty == 41;
        const double duty = param(2, c.duty);
        const double measured = splitter ? duty : stream(3).temperature;
        EXPECT_NEAR(measured, c.setPoint, c.tolerance);
        const double in = stream(2).enthalpy;
        const double out = stream(3).enthalpy + (splitter ? stream(4).enthalpy : 0.0);
        EXPECT_NEAR(out - in, duty, 20.0);
        if (splitter) {
            EXPECT_NEAR(stream(4).comp_flow[2], 100.0, 0.1);
            const double s = param(2, 51);
            EXPECT_NEAR(stream(2).comp_flow[1], 40.0 / (1.0 - 0.7 * (1.0 - s)), 0.05);
        } else {
            EXPECT_NEAR(stream(5).total_flow, 100.0, 0.1);
            EXPECT_NEAR(stream(5).comp_flow[0], 30.0, 0.03);
            EXPECT_NEAR(stream(1).enthalpy + duty, stream(5).enthalpy,
                        5e-4 * std::abs(stream(5).enthalpy));
        }
    }
}

// A controller inside the loop it measures: the divider's purge split (parameter 3, outlet 4)
// is adjusted between 0.01 and 0.99 until the recycle (stream 5, passed on as stream 3) carries
// 40 lbmol/h. The divider scales its splits to add up to 1, so with purge split s beside the
// recycle's 0.5 the purge takes s / (s + 0.5), and the converged loop recycles F (1 - share) /
// share of the 10 lbmol/h fed: 40 at a share of 0.2, s = 0.125; at the lower limit (share
// 0.01 / 0.51) 500. On the first passes the recycle is far from its answer and 40 lies beyond
// what the limit gives; the loop's verdict is its last pass's. A set point beyond 500 is beyond
// the limit at the loop's answer too, and the run fails by name.
TEST_F(ControllerInRecycleLoopJob, AControllerInsideItsLoopJudgesTheLoopsLastPass)
{
    const auto job = [](const char* setPoint) {
        return std::string("components nitrogen methane\nmodel SRK SRK\n"
                           "stream 1 T 540 P 100 flows 5 5\n"
                           "stream 3 T 540 P 100 flows 10 10\n"
                           "unit 1 MIXE in 1 3 out 2\n"
                           "unit 2 DIVI in 2 out 4 5 set 2=0 3=0.5 4=0.5\n"
                           "unit 3 CONT in 5 out 3 set 2=2 3=3 4=2 5=0.01 6=0.99 8=5 10=0 11=5 "
                           "17=") +
               setPoint + " 24=0.0001\ncut 3\n";
    };
    ASSERT_EQ(runProgramFresh(job("40")), 0) << log;
    EXPECT_NEAR(stream(5).total_flow, 40.0, 40.0 * 2e-4);
    EXPECT_NEAR(stream(4).total_flow, 10.0, 10.0 * 5e-4) << "the purge takes what is fed";
    EXPECT_NEAR(param(2, 3), 0.125, 2e-4);
    EXPECT_NE(runProgramFresh(job("600")), 0) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("the target lies beyond the adjusted variable's limit"),
              std::string::npos)
        << summary;
}

// A controller after a mixer/divider loop that moves a unit inside it, or upstream of it, until a
// stream of the loop meets its set point. Feed 1: 50 + 50 lbmol/h of methane and ethane at 100 F,
// 500 psia. Every trial iterates the loop to its convergence, and a trial whose loop does not
// converge in its passes is one that failed: the search goes back toward a value that ran, and
// the run stands on the loop at the value it settles on.
// Hand values:
//  - the divider scales its fractions: with outlet 1's fraction s beside outlet 2's 0.5 the
//    product takes s / (s + 0.5); the mixer's flow is 100 / share, so 400 lbmol/h needs share
//    0.25, s = 1/6 (inside the limits 0.01-0.99); the product is the feed, 100 lbmol/h;
//  - a heater in the loop with the share 0.25: 100 lbmol/h at 100 F and 300 at the heater's
//    outlet T3 mix to 150 F, so with a constant heat capacity T3 = 150 + 50 / 3 = 166.67 F
//    (626.34 R; the heat capacity of the gas changes by some 1 % over the range, 0.3 R); the
//    duty is what the product carries out above the feed;
//  - a heater on the feed outside the loop: the loop only mixes and splits one composition, so
//    at its answer the mixer's outlet is at the feed's temperature: 150 F = 609.67 R.
// The loop at a trial of s = 0.01 returns 0.98 of its flow each pass and does not converge in
// 40 passes: the search at its limit (set point 400, started there or stepping there) must not
// leave that trial's pass as the run's verdict.
TEST_F(ControllerInRecycleLoopJob, AControllerAfterALoopSettlesWithTheLoop)
{
    struct Case
    {
        const char* name;
        const char* units;
        const char* settings;
        double split;     // the divider's outlet-1 fraction sought (0: not adjusted)
        double heaterOut; // the heater's outlet temperature sought, R (0: no heater)
    };
    const char* feed = "components methane ethane\nmodel PR PR\n"
                       "stream 1 T 100F P 500psia flows 50 50\n";
    const char* splitToFlow = "unit 3 CONT in 3 out 5 label ADJ set 2=2 3=3 4=2 8=5 10=0 11=2 "
                              "17=400 5=0.01 6=0.99 24=0.0001\n";
    const Case cases[] = {
        {"divider split to the loop's flow",
         "stream 4 T 100F P 500psia flows 50 50\nunit 1 MIXE in 1 4 out 2 label MIX\n"
         "unit 2 DIVI in 2 out 3 4 label SPLIT set 2=0 3=0.5 4=0.5\n",
         "cut 4\n", 1.0 / 6.0, 0.0},
        {"started at the limit, where the loop does not converge",
         "stream 4 T 100F P 500psia flows 50 50\nunit 1 MIXE in 1 4 out 2 label MIX\n"
         "unit 2 DIVI in 2 out 3 4 label SPLIT set 2=0 3=0.01 4=0.5\n",
         "cut 4\n", 1.0 / 6.0, 0.0},
        {"Wegstein",
         "stream 4 T 100F P 500psia flows 50 50\nunit 1 MIXE in 1 4 out 2 label MIX\n"
         "unit 2 DIVI in 2 out 3 4 label SPLIT set 2=0 3=0.5 4=0.5\n",
         "cut 4\nconvergence method wegstein passes 120\n", 1.0 / 6.0, 0.0},
        {"heater duty to the mixer's temperature",
         "stream 5 T 100F P 500psia flows 150 150\nunit 1 MIXE in 1 5 out 2 label MIX\n"
         "unit 2 HTXR in 2 out 3 label HEAT set 9=100000\n"
         "unit 3 DIVI in 3 out 4 5 label SPLIT set 2=0 3=0.25 4=0.75\n"
         "unit 4 CONT in 4 out 6 label ADJT set 2=2 3=9 4=2 8=1 10=0 11=2 17=609.67 "
         "5=-2000000 6=2000000 24=0.0001\n",
         "cut 5\n", 0.0, 626.34},
        {"two controllers",
         "stream 5 T 100F P 500psia flows 50 50\nunit 1 MIXE in 1 5 out 2 label MIX\n"
         "unit 2 HTXR in 2 out 3 label HEAT set 9=100000\n"
         "unit 3 DIVI in 3 out 4 5 label SPLIT set 2=0 3=0.5 4=0.5\n"
         "unit 4 CONT in 4 out 6 label ADJF set 2=2 3=3 4=3 8=5 10=0 11=2 17=400 5=0.01 "
         "6=0.99 24=0.0001\n"
         "unit 5 CONT in 6 out 7 label ADJT set 2=2 3=9 4=2 8=1 10=0 11=2 17=609.67 "
         "5=-2000000 6=2000000 24=0.0001\n",
         "cut 5\n", 1.0 / 6.0, 626.34},
        {"feed heater outside the loop",
         "stream 4 T 100F P 500psia flows 150 150\n"
         "unit 5 HTXR in 1 out 6 label FEEDHT set 4=120F\n"
         "unit 1 MIXE in 6 4 out 2 label MIX\n"
         "unit 2 DIVI in 2 out 3 4 label SPLIT set 2=0 3=0.25 4=0.75\n"
         "unit 3 CONT in 3 out 7 label ADJ set 2=2 3=4 4=5 8=1 10=0 11=2 17=609.67 5=500 "
         "6=700 24=0.0001\n",
         "cut 4\n", 0.0, 609.67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool splitAdjusted = c.split > 0.0 && c.heaterOut == 0.0;
        ASSERT_EQ(runProgramFresh(std::string(feed) + c.units + (splitAdjusted ? splitToFlow : "") +
                                  c.settings),
                  0)
            << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        EXPECT_EQ(summary.find("did not converge"), std::string::npos) << summary;
        const bool outside = c.heaterOut == 609.67 && c.split == 0.0;
        if (c.split > 0.0) {
            const short divider = splitAdjusted ? 2 : 3;
            EXPECT_NEAR(param(divider, 3), c.split, 2e-4);
            EXPECT_NEAR(stream(2).total_flow, 400.0, 0.05);
        }
        // The product leaves as much as is fed.
        const short product = splitAdjusted || outside ? 3 : 4;
        EXPECT_NEAR(stream(product).total_flow, 100.0, 0.01);
        if (c.heaterOut > 0.0) {
            EXPECT_NEAR(stream(2).temperature, 609.67, 0.1) << "the set point";
            const short heaterOutlet = outside ? 6 : 3;
            EXPECT_NEAR(stream(heaterOutlet).temperature, c.heaterOut, outside ? 0.1 : 0.3);
            // The duty is what the product carries out above the feed (the loop's balance).
            const double duty = outside ? param(5, 21) : param(2, 9);
            EXPECT_NEAR(stream(1).enthalpy + duty, stream(product).enthalpy,
                        2e-4 * std::abs(stream(product).enthalpy));
        }
    }
}

// The same split search where no value of its limits gives the set point: 20000 lbmol/h needs a
// share of 0.005, below the 0.01 / 0.51 that the lower limit gives (5100 lbmol/h); and a loop
// that at the set point 3000 (s = 0.5 / 29 = 0.01724, 0.967 of its flow back each pass) needs more
// than the 40 passes given, where its 400 passes reach it. Each fails by name, not calculated.
TEST_F(ControllerInRecycleLoopJob, AControllerWhoseLoopCannotGiveItsTargetFailsByName)
{
    struct Case
    {
        const char* setPoint;
        const char* passes;
        const char* said; // empty: the run reaches the set point
    };
    const Case cases[] = {
        {"20000", "convergence passes 3000\n",
         "the target lies beyond the adjusted variable's limit"},
        {"3000", "", "its recycle loop of units 1, 2 did not converge in 40 passes"},
        {"3000", "convergence passes 400\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setPoint) + " " + c.passes);
        const int status = runProgramFresh(
            std::string("components methane ethane\nmodel PR PR\n"
                        "stream 1 T 100F P 500psia flows 50 50\n"
                        "stream 4 T 100F P 500psia flows 50 50\n"
                        "unit 1 MIXE in 1 4 out 2 label MIX\n"
                        "unit 2 DIVI in 2 out 3 4 label SPLIT set 2=0 3=0.5 4=0.5\n"
                        "unit 3 CONT in 3 out 5 label ADJ set 2=2 3=3 4=2 8=5 10=0 11=2 17=") +
            c.setPoint + " 5=0.01 6=0.99 24=0.0001\ncut 4\n" + c.passes);
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        if (*c.said == '\0') {
            EXPECT_EQ(status, 0) << log;
            EXPECT_NEAR(param(2, 3), 0.5 / 29.0, 2e-5);
            EXPECT_NEAR(stream(2).total_flow, 3000.0, 0.3);
            continue;
        }
        EXPECT_NE(status, 0) << log;
        EXPECT_NE(summary.find(c.said), std::string::npos) << summary;
        EXPECT_NE(summary.find("not calculated"), std::string::npos) << summary;
        EXPECT_FLOAT_EQ(param(2, 3), 0.5f) << "the split keeps the value given";
    }
}

} // namespace controller_in_recycle_loop_test
