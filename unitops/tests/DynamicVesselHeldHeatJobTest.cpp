// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heat that holds a dynamic vessel's temperature (thermal mode 3) while its outlets draw,
/// run as a user's batch run: one long step books the integral of what its draw carried over
/// the step, as many short steps do, not the draw at the step's end's state. Outside values:
/// integrations of the cubic equations (worked apart from the program) and, at low pressure,
/// the ideal gas drawn at a held temperature, whose heat is the work of the gas left expanding
/// into the room the draw frees, Q = integral of P dV_drawn = R T n_drawn (u and h of an ideal
/// gas do not move with its pressure: Q = U1 - U0 + n_drawn h = n_drawn (h - u)).
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_held_heat_test {

using DynamicVesselHeldHeat = tav::test::JobRun;

TEST_F(DynamicVesselHeldHeat, OneLongStepBooksTheHeatOfWhatItsDrawCarried)
{
    constexpr double R = 1.98588; // Btu/(lbmol R)
    struct Case
    {
        const char* name;
        const char* job; ///< without its dynamic section
        double Q;        ///< Btu over the hour, from outside the program
        double tolerance;
    };
    const Case cases[] = {
        // 50 ft3 drawn 100 ft3/h of its vapour: n = n0 exp(-2), 8.7546 to 1.1848 lbmol, 1000 to
        // 136.72 psia; Peng-Robinson integration of U1 - U0 + integral of h dn: 8800 Btu (the
        // draw at the end's state would book 9500).
        {"nitrogen, volume draw, 1000 psia",
         "components nitrogen\nmodel PR PR\nstream 1 T 540R P 1100psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=2 17=15.9155 19=3 26=7 32=2 33=100\n"
         "charge 1 T 540R P 1000psia vf 1 flows 1\n",
         8800.0, 0.015},
        // The same draw of hydrogen at 90 R (Soave): 35.31 to 4.779 lbmol, 87.25 psia at the
        // end; integrated, 6490 Btu (the end's state: 8788).
        {"hydrogen, volume draw, 90 R",
         "components hydrogen\nmodel SRK SRK\nstream 1 T 90R P 600psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=90 16=2 17=15.9155 19=3 26=7 32=2 33=100\n"
         "charge 1 T 90R P 500psia vf 1 flows 1\n",
         6490.0, 0.015},
        // 1801.5 lb/h of water drained for an hour from under a cushion of 5.04 lbmol of
        // nitrogen at 427 psia: the gas expands to 300.2 psia. By hand: its isothermal work
        // (Peng-Robinson) 1902.6, its internal energy's departure 119.6, the water that
        // evaporates into the room 49 and the liquid's decompression 80: 2150 Btu.
        {"water drained under nitrogen",
         "components nitrogen water\nmodel PR PR\nsteamtables\nstream 1 T 80F P 500psia flows "
         "0 0\nunit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=4 17=10 19=3 26=1 29=1801.5 32=0 "
         "33=0\ncharge 1 level T 540R P 427psia flows 5 200\n",
         2150.0, 0.025},
        // Low pressure, near the ideal gas: 50 ft3 at 100 psia and 540 R hold 0.8628 lbmol;
        // 0.5 lbmol/h drawn, or its 14.0067 lb/h: Q = R T n_drawn = 536.2 Btu, and the second
        // virial coefficient of nitrogen at 300 K (B = -4.2 cm3/mol, T dB/dT = 60 cm3/mol: u_dep
        // = -P T dB/dT, h_dep = P (B - T dB/dT)) adds n1 u_dep1 - n0 u_dep0 = +12.6 and the
        // integral of h_dep over the draw -6.6: 542.2 Btu.
        {"nitrogen, mole draw, 100 psia",
         "components nitrogen\nmodel PR PR\nstream 1 T 540R P 110psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=2 17=15.9155 19=3 26=7 32=0 33=0.5\n"
         "charge 1 T 540R P 100psia vf 1 flows 1\n",
         R * 540.0 * 0.5 + 6.0, 0.01},
        {"nitrogen, mass draw, 100 psia",
         "components nitrogen\nmodel PR PR\nstream 1 T 540R P 110psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=2 17=15.9155 19=3 26=7 32=1 "
         "33=14.0067\ncharge 1 T 540R P 100psia vf 1 flows 1\n",
         R * 540.0 * 0.5 + 6.0, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double heat[2] = {0.0, 0.0};
        for (const int k : {0, 1}) {
            SCOPED_TRACE(k == 0 ? "one step of 60 min" : "60 steps of 1 min");
            const std::string job =
                std::string(c.job) + "dynamic\nsegment 60 step " + (k == 0 ? "60" : "1") + "\n";
            ASSERT_EQ(runProgramFresh(job), 0) << log;
            DVESL_INPUT r {};
            ASSERT_TRUE(readDvslRecord(1, r));
            heat[k] = double(r.params[49]);
            EXPECT_NEAR(heat[k], c.Q, c.tolerance * c.Q);
        }
        EXPECT_NEAR(heat[0], heat[1], 0.01 * heat[1]);
    }
}

} // namespace dynamic_vessel_held_heat_test
