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

} // namespace controllerfailingtrial
} // namespace
