// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A feedback controller whose bisection tries a value at which a unit it recalculates fails
/// takes that value as beyond the unit's reach and narrows its bracket from that side: a target
/// that a running value brackets converges, one that none does fails by name and the unit keeps
/// the input given. Run as a user's batch run (tavjob, then "VQ5 /R").
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace controllerfailingtrial {

class ControllerFailingTrialJob : public tav::test::JobRun
{
};

// Water, 100 lbmol/h (1801.5 lb/h) at 60 F and 1 atm, heated by the steam tables to a set
// outlet temperature by a controller on the heater's duty (given 1 MMBtu/h: a boiling mixture,
// a flat slope), limits 0.1 to 30 MMBtu/h, where the steam tables do not reach the top.
// Steam tables by hand: h(150 C = 302 F, 1 atm, steam) 2776.6 kJ/kg, h(15.6 C liquid)
// 65.5 kJ/kg, so 300.33 F needs 1801.5 lb/h x 2711.1 kJ/kg / 2.326 (kJ/kg)/(Btu/lb)
// = 1801.5 x 1165.6 Btu/h, less 0.8 Btu/lb (steam's cp 0.48 Btu/(lb F)) for the 1.7 F short
// of 302 F: 1801.5 x 1164.8 = 2.10 MMBtu/h.
// A set point of 5000 R (4540 F) lies past every duty at which the heater runs: the steam
// tables end at 2000 C (3632 F), the hottest outlet the search reaches.
TEST_F(ControllerFailingTrialJob, ABisectionTrialThatFailsTheHeaterTurnsBack)
{
    const std::string head = "components water\nmodel PR PR\nsteamtables\n"
                             "stream 1 T 60F P 14.696psia flows lbmol/h 100\n"
                             "unit 1 HTXR in 1 out 2 set 9=1000000\n"
                             "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 8=1 10=0 11=2 24=0.0001 "
                             "5=1e5 6=3e7 ";
    struct Case
    {
        const char* setPoint; ///< R
        int exit;
        double duty;      ///< the heater's duty the job keeps, Btu/h
        double tolerance; ///< on it
    } const cases[] = {
        {"17=760", 0, 2.10e6, 0.02 * 2.10e6},
        {"17=5000", 1, 1.0e6, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setPoint);
        ASSERT_EQ(runProgramFresh(head + c.setPoint + "\n"), c.exit) << log;
        EXPECT_NEAR(param(1, 9), c.duty, c.tolerance) << log;
        if (c.exit == 0) {
            EXPECT_NEAR(stream(2).temperature, 760.0, 0.1) << log;
            EXPECT_EQ(log.find("fails unit 1"), std::string::npos) << log;
        } else {
            EXPECT_NE(log.find("controller 2"), std::string::npos) << log;
            EXPECT_NE(log.find("fails unit 1, which it recalculates"), std::string::npos) << log;
            EXPECT_NE(log.find("measured value reached 3632 F"), std::string::npos) << log;
            EXPECT_NE(log.find("not calculated"), std::string::npos) << log;
        }
    }
}

// A water line's diameter (100 t/h at 20 C and 3000 kPa, 1000 m rising 50 m, roughness
// 0.045 mm; given 4 in, limits 2 and 12 in, one secant iteration) for an outlet of 2000 kPa: the
// bisection's trial of a 2 in line drops more than the inlet pressure and fails the pipe.
// By hand at D = 116.7 mm: v = 0.027834 m3/s / 0.010704 m2 = 2.60 m/s, Re = 998 x 2.60 x
// 0.1167 / 1.0e-3 = 3.03e5, Colebrook f = 0.0176 (e/D 3.9e-4), friction 0.0176 x 1000 / 0.1167
// x 998 x 2.60^2 / 2 = 509 kPa, rise 998 x 9.807 x 50 = 489 kPa: 998 kPa dropped.
TEST_F(ControllerFailingTrialJob, ABisectionEndThatFailsThePipeTurnsBack)
{
    ASSERT_EQ(runProgramFresh("components water\nmodel PR PR\nunits SI\n"
                              "stream 1 T 20C P 3000kPa flows kg/h 100000\n"
                              "unit 1 PIPE in 1 out 2 set 2=2 3=4in 5=1000m 6=0.00015 7=50m 9=0 "
                              "23=0 168=0 25=1 26=0 27=220462 28=0.1 29=62.3 30=0.01 31=1.0 "
                              "32=72 33=440.6\n"
                              "unit 2 CONT in 2 out 3 set 2=2 3=3 4=1 5=2 6=12 8=2 10=0 11=2 "
                              "17=290.075 24=1e-6 25=1 7=0.0001\n"),
              0)
        << log;
    EXPECT_NEAR(param(1, 3) * 25.4, 116.7, 1.2) << log;
    EXPECT_NEAR(stream(2).pressure, 290.075, 0.05) << log;
}

// A bisection whose two ends both fail a unit it recalculates narrows from the value the secant
// search stood at toward each end until it brackets the set point with values that run:
//  - water, 100 lbmol/h (1801.5 lb/h) at 60 F and 1 atm, heated on its duty between -1 MMBtu/h
//    (below the steam tables' 0.01 C) and 30 MMBtu/h (past their 2000 C), started at 1 MMBtu/h
//    on the boiling plateau, to 760 R (300.33 F): the steam tables give h(150 C, 1 atm, steam)
//    2776.4 kJ/kg and h(15.56 C) 65.3 kJ/kg, (2711.1 / 2.326) Btu/lb x 1801.5 = 2.0998 MMBtu/h;
//  - water at 350 F and 200 psia let down by a valve whose outlet pressure lies between 0.01
//    psia (below water's triple point, 0.08871 psia) and 500 psia (above its inlet), after one
//    secant iteration, to 212 F: the saturation pressure of 100 C, 101.418 kPa (14.7095 psia),
//    boiling (hf 321.8 - 180.1 Btu/lb) / hfg 970.2 = 0.1460 of the water.
TEST_F(ControllerFailingTrialJob, ABisectionWhoseEndsBothFailBracketsFromTheSearch)
{
    struct Case
    {
        const char* name;
        std::string job;
        short adjusted;    ///< the parameter of unit 1 it adjusts
        double value, tol; ///< its value by hand
        double vapour;     ///< the outlet's vapour fraction by hand
    } const cases[] = {
        {"heater duty on steam",
         "stream 1 T 60F P 14.696psia flows lbmol/h 100\n"
         "unit 1 HTXR in 1 out 2 set 9=1000000\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 8=1 10=0 11=2 "
         "24=0.0001 5=-1e6 6=3e7 17=760\n",
         9, 2.0998e6, 0.005 * 2.0998e6, 1.0},
        {"valve outlet pressure",
         "stream 1 T 350F P 200psia flows lbmol/h 100\n"
         "unit 1 VALV in 1 out 2 set 2=100\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=2 4=1 8=1 10=0 11=2 "
         "24=0.00001 5=0.01 6=500 17=671.67 25=1\n",
         2, 14.7095, 0.005, 0.1460},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh("components water\nmodel PR PR\nsteamtables\n" + c.job), 0)
            << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        EXPECT_NEAR(param(1, c.adjusted), c.value, c.tol) << log;
        EXPECT_NEAR(stream(2).vapor_fraction, c.vapour, 0.002) << log;
        // Within the controller's tolerance of its set point, relative to it in R.
        EXPECT_NEAR(stream(2).temperature, param(2, 17), param(2, 24) * param(2, 17)) << log;
    }
}

// A bisection whose midpoint fails a unit it recalculates seeks a value that runs between that
// midpoint and the ends of its bracket: the heater above, on its duty between 0.1 and 3 MMBtu/h
// after one secant iteration, feeds a line sized for one phase (typical sizing), which fails on
// the boiling water of the duties between 0.27 MMBtu/h (1801.5 lb/h x (180.2 - 28.1) Btu/lb to
// boil at 1 atm) and 2.02 MMBtu/h (with hfg 970.3 Btu/lb more): the bisection's first midpoint,
// 1.55 MMBtu/h, is one. The steam at 760 R takes 2.0998 MMBtu/h, at which the line runs.
TEST_F(ControllerFailingTrialJob, ABisectionMidpointThatFailsALineSeeksAValueThatRuns)
{
    ASSERT_EQ(runProgramFresh("components water\nmodel PR PR\nsteamtables\n"
                              "stream 1 T 60F P 14.696psia flows lbmol/h 100\n"
                              "unit 1 HTXR in 1 out 2 set 9=1000000\n"
                              "unit 3 PIPE in 2 out 5 set 2=2 5=10 6=0.00015 7=0 9=1\n"
                              "unit 2 CONT in 5 out 3 set 2=2 3=9 4=1 8=1 10=0 11=2 24=0.0001 "
                              "5=1e5 6=3e6 17=760 25=1\n"),
              0)
        << log;
    EXPECT_NEAR(param(1, 9), 2.0998e6, 0.005 * 2.0998e6) << log;
    EXPECT_NEAR(stream(2).temperature, 760.0, 0.076) << log;
    EXPECT_EQ(unit(3).run_error, 0) << log;
    EXPECT_FLOAT_EQ(stream(5).vapor_fraction, 1.0f) << log;
    EXPECT_EQ(log.find("fails unit 3"), std::string::npos) << log;
}

// A set point no value that runs reaches, 400 R (-59.67 F), for the valve above, its outlet
// pressure between 0.001 and 150 psia: every pressure below water's triple point (0.08871 psia,
// 32.02 F) fails the valve, and those above it all boil the water warmer. The bisection after
// the secant search, of one iteration or of twenty, finds that: the controller fails naming the
// trials that fail beyond the last value that ran, not its iterations, which more would not
// mend, and the valve keeps the 100 psia given.
TEST_F(ControllerFailingTrialJob, ATargetPastTrialsThatFailNamesThemAfterTheIterationLimit)
{
    for (const char* iterations : {" 25=1", ""}) {
        SCOPED_TRACE(*iterations ? "one iteration" : "twenty iterations");
        ASSERT_EQ(runProgramFresh(std::string("components water\nmodel PR PR\nsteamtables\n"
                                              "stream 1 T 350F P 200psia flows lbmol/h 100\n"
                                              "unit 1 VALV in 1 out 2 set 2=100\n"
                                              "unit 2 CONT in 2 out 3 set 2=2 3=2 4=1 8=1 10=0 "
                                              "11=2 24=0.00001 5=0.001 6=150 17=400") +
                                  iterations + "\n"),
                  1)
            << log;
        EXPECT_NEAR(param(1, 2), 100.0, 1e-4) << log;
        const std::string says = "controller 2: every trial of its adjusted variable beyond ";
        const std::size_t at = log.find(says);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_NEAR(std::stod(log.substr(at + says.size())), 0.08871, 0.01 * 0.08871) << log;
        EXPECT_NE(log.find("fails unit 1, which it recalculates"), std::string::npos) << log;
        EXPECT_EQ(log.find("within the iteration limit"), std::string::npos) << log;
    }
}

} // namespace controllerfailingtrial
} // namespace
