// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A feedback controller whose adjusted unit fails at a trial (its second law, its pressure
/// rule) takes that trial as out of reach: a target reachable only there fails the controller by
/// name and the unit keeps the input given; a reachable one converges. Run as a user's batch run
/// (tavjob, then "VQ5 /R").
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace controllerunitfails {

class ControllerUnitFailsJob : public tav::test::JobRun
{
};

// Methane at 100 F, 1000 and 500 psia, 50 lbmol/h each, mixed at a pressure a controller sets
// (400 psia given, limits 100 to 1500 psia) for the mixed stream's temperature. Ideal gas,
// isenthalpic: a mixed 100 F needs the mixture near 747 psia, where the entropy changes by
// 50 x 1.986 x (ln(500/747) + ln(1000/747)) = -10.9 Btu/(h R): the second law allows it no more
// than some 98 F (ideal gas: the mixture's entropy rises above ln(P) = (ln 1000 + ln 500)/2,
// 707 psia, where the real gas is cooled less). 93.33 F at 616 psia is reachable
// (Peng-Robinson isenthalpic mix by hand: 93.32 F at 616.13 psia).
TEST_F(ControllerUnitFailsJob, ATargetTheMixerCannotLegallyReachFailsByNameAndKeepsItsInput)
{
    const std::string head = "components methane\nmodel PR PR\n"
                             "stream 1 T 100F P 1000psia flows 50\n"
                             "stream 2 T 100F P 500psia flows 50\n"
                             "unit 1 MIXE in 1 2 out 3 set 2=400psia\n"
                             "unit 2 CONT in 3 out 4 set 2=2 3=2 4=1 5=100 6=1500 8=1 10=0 11=3 "
                             "24=0.0001 ";
    struct Case
    {
        const char* setPoint; ///< R
        int exit;
        double pressure; ///< the mixer's outlet pressure the job keeps, psia
        double tolerance;
    } const cases[] = {
        {"17=559.67", 1, 400.0, 1e-3},
        {"17=553", 0, 616.13, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setPoint);
        ASSERT_EQ(runProgramFresh(head + c.setPoint + "\n"), c.exit) << log;
        EXPECT_NEAR(param(1, 2), c.pressure, c.tolerance) << log;
        if (c.exit == 0) {
            EXPECT_NEAR(stream(3).temperature, 553.0, 0.06) << log;
        } else {
            EXPECT_NE(log.find("controller 2"), std::string::npos) << log;
            EXPECT_NE(log.find("keeps the value given, 400"), std::string::npos) << log;
            EXPECT_NE(log.find("set point 100"), std::string::npos) << log;
        }
    }
}

// The same kind on other units, each given a pressure its controller would move past its
// feed's for a warmer outlet (methane's Joule-Thomson coefficient is positive here): a valve
// from 5 MPa (given 3 MPa) to 310 K, a CSEP overhead of propane to its dew point of 150 F
// (propane's vapour pressure there some 345 psia, above its 150 psia feed), an adiabatic drum
// from 1000 psia (given 500) to 110 F. Each controller fails by name and its unit keeps the
// pressure given, the controller naming the value it reached.
TEST_F(ControllerUnitFailsJob, APressureOnlyAboveTheFeedsFailsTheControllerAndIsNotKept)
{
    struct Case
    {
        std::string job;
        short unit, param;
        double given; ///< as the record holds it (psia)
    } const cases[] = {
        {"components methane\nmodel PR PR\nunits SI\n"
         "stream 1 T 300K P 5MPa flows kmol/h 100\nunit 1 VALV in 1 out 2 set 2=3MPa\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=2 4=1 5=10 6=1400 8=1 10=0 11=2 17=558\n",
         1, 2, 3000.0 / 6.894757},
        {"components propane n-heptane\nmodel PR PR\nstream 1 T 100F P 150psia flows 40 60\n"
         "unit 1 CSEP in 1 out 2 3 set 2=100psia 3=2 7=0 8=0 50=1 51=0\n"
         "unit 2 CONT in 2 out 4 set 2=2 3=2 4=1 5=10 6=400 8=1 10=0 11=2 17=609.67 24=0.0001\n",
         1, 2, 100.0},
        {"components methane\nmodel PR PR\nstream 1 T 100F P 1000psia flows 100\n"
         "unit 1 FLAS in 1 out 2 3 set 2=5 3=500psia 4=0\n"
         "unit 2 CONT in 2 out 4 set 2=2 3=3 4=1 5=100 6=1500 8=1 10=0 11=2 17=569.67 "
         "24=0.0001\n",
         1, 3, 500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        ASSERT_EQ(runProgramFresh(c.job), 1) << log;
        EXPECT_NEAR(param(c.unit, c.param), c.given, 1e-3 * c.given) << log;
        EXPECT_NE(log.find("keeps the value given"), std::string::npos) << log;
        EXPECT_NE(log.find("controller 2"), std::string::npos) << log;
        EXPECT_NE(log.find("measured value reached"), std::string::npos) << log;
    }
}

// Water and n-pentane with the steam tables asked for under the three-phase option, water in
// the model's liquids: that flash takes water from the equation of state, and the job is told
// the steam tables are not used there.
TEST_F(ControllerUnitFailsJob, SteamTablesUnderThreePhaseAreNamedAsNotUsed)
{
    ASSERT_EQ(runProgramFresh("components water n-pentane\nmodel PR PR\nsteamtables\n"
                              "threephase\nunits SI\n"
                              "stream 1 T 120C P 101.325kPa flows kmol/h 100 0\n"
                              "unit 1 FLAS in 1 out 2 3 set 2=1 3=1 4=101.325kPa\n"),
              0)
        << log;
    EXPECT_NE(log.find("steamtables is not used under threephase"), std::string::npos) << log;
}

} // namespace controllerunitfails
} // namespace
