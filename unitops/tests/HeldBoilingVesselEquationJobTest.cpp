// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed vessel held at its temperature whose liquid boils as it is drawn, run as a user's
/// batch run ("VQ5 /R") in both dynamic modes: the equation-based step, whose solve closes the
/// vessel on its pressure, reaches the boiling pressure at that temperature and the heat that
/// holds it, as the flow-driven step does, at every step size.
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace held_boiling_vessel_equation_test {

using HeldBoilingVesselEquationJob = tav::test::JobRun;

std::string jobFile(const tav::test::TempHome& home, const std::string& name)
{
    std::string text;
    tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
    return text;
}

// The vessel: 4 ft across, 7.957747 ft long, flat heads, pi 2^2 7.957747 = 100 ft3, held at its
// temperature (thermal mode 3), charged with 30 lbmol of liquid at 100 psia, which it starts
// with at the pressure at which they fill it. It draws 100 lb/h of vapour (or of liquid), so its
// liquid boils to fill the room the draw leaves.
//
// Hand values. Vapour pressures: n-butane 37.4 psia at 80 F (NIST); propane at 60 F (288.706 K)
// 107.63 psia, ln P linear in 1/T between the reference equation's 430429.1 Pa at 270 K and
// 997682.62 Pa at 300 K (saturation/sat_npropane.tsv), and 144.03 psia at 80 F the same way. A
// 15/15 lbmol mixture of propane and n-butane at 80 F holds about 1 lbmol of vapour, rich in
// propane (y ~ 0.8), over a liquid of x ~ 0.49: by Raoult 0.49 x 144.03 + 0.51 x 37.4 = 89.6
// psia (the mixture's small non-ideality within 4 %).
// Heat: n-butane's latent heat at 80 F, 21.0 kJ/mol / 58.12 = 155.3 Btu/lb; its saturated
// vapour 37.4 x 58.12 / (0.93 x 10.7316 x 539.67) = 0.4036 lb/ft3 and liquid 35.7 lb/ft3. The
// vapour drawn, 100 lb/h, takes from the liquid 100 / (1 - 0.4036 / 35.7) = 101.14 lb/h (the
// vapour fills the room the liquid leaves): 101.14 x 155.3 = 15707 Btu/h at constant volume and
// temperature. Propane at 60 F (latent heat 152 Btu/lb, vapour 1.06 lb/ft3 at Z 0.85, liquid
// 31.9 lb/ft3): 100 / (1 - 1.06 / 31.9) x 152 = 15722 Btu/h.
// Holdup: 2 min at 100 lb/h draws 3.333 lb, 0.05735 lbmol, leaving 29.9427 lbmol of n-butane,
// of which the liquid is (29.9427 - 100 x 0.4036 / 58.12) / (1 - 0.4036 / 35.7) = 29.579 lbmol,
// whichever phase is drawn.
TEST_F(HeldBoilingVesselEquationJob, BoilsAtItsVapourPressureAndTakesItsLatentHeat)
{
    struct Case
    {
        const char* name;
        const char* components;
        const char* flows; ///< the charge, lbmol
        const char* T;
        const char* chargeP;
        const char* draw; ///< the outlets' settings
        const char* mode;
        const char* step;
        double P, Ptol; ///< psia, by hand above
        double Q, Qtol; ///< Btu/h, by hand above; 0 not judged
        double held;    ///< liquid holdup, lbmol, by hand above; 0 not judged
    };
    const char* vapour = "32=1 33=100 26=7";
    const char* liquid = "32=0 33=0 26=1 29=100";
    const Case cases[] = {
        {"n-butane, vapour drawn, 0.1 min", "n-butane", "30", "80F", "100psia", vapour,
         "dynamic equation", "0.1", 37.4, 0.37, 15707.0, 0.03, 29.579},
        {"n-butane, vapour drawn, 1 min", "n-butane", "30", "80F", "100psia", vapour,
         "dynamic equation", "1", 37.4, 0.37, 15707.0, 0.03, 29.579},
        {"n-butane, vapour drawn, flow-driven", "n-butane", "30", "80F", "100psia", vapour,
         "dynamic", "0.1", 37.4, 0.37, 15707.0, 0.03, 29.579},
        {"n-butane, liquid drawn, 0.1 min", "n-butane", "30", "80F", "100psia", liquid,
         "dynamic equation", "0.1", 37.4, 0.37, 0.0, 0.0, 29.579},
        {"n-butane, liquid drawn, 1 min", "n-butane", "30", "80F", "100psia", liquid,
         "dynamic equation", "1", 37.4, 0.37, 0.0, 0.0, 29.579},
        {"propane, vapour drawn, 0.1 min", "propane", "30", "60F", "150psia", vapour,
         "dynamic equation", "0.1", 107.63, 1.08, 15722.0, 0.04, 0.0},
        {"propane, vapour drawn, 1 min", "propane", "30", "60F", "150psia", vapour,
         "dynamic equation", "1", 107.63, 1.08, 15722.0, 0.04, 0.0},
        {"propane and n-butane, vapour drawn, 0.1 min", "propane n-butane", "15 15", "80F",
         "100psia", vapour, "dynamic equation", "0.1", 89.6, 3.6, 0.0, 0.0, 0.0},
        {"propane and n-butane, vapour drawn, 1 min", "propane n-butane", "15 15", "80F", "100psia",
         vapour, "dynamic equation", "1", 89.6, 3.6, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string none = std::string(c.flows).find(' ') == std::string::npos ? "0" : "0 0";
        const std::string job = std::string("components ") + c.components + "\nmodel PR PR\n" +
                                c.mode + "\nstream 1 T " + c.T + " P 100psia flows lbmol/h " +
                                none + "\nunit 1 DVSL in 1 out 2 3 set 2=3 23=" + c.T +
                                " 16=4 17=7.957747 18=0 19=3 " + c.draw + "\ncharge 1 level T " +
                                c.T + " P " + c.chargeP + " flows " + c.flows +
                                "\nsegment 2 step " + c.step + "\n";
        if (runProgramFresh(job) != 0) {
            ADD_FAILURE() << "the run failed: " << jobFile(home, "ErrSum.Txt");
            continue;
        }
        const std::string errors = jobFile(home, "ErrSum.Txt");
        EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
        EXPECT_NEAR(param(1, 42), c.P, c.Ptol) << "the vessel's pressure";
        if (c.Q > 0.0)
            EXPECT_NEAR(param(1, 50), c.Q, c.Qtol * c.Q) << "the heat that holds its temperature";
        if (c.held > 0.0)
            EXPECT_NEAR(param(1, 60), c.held, 0.003 * c.held) << "the liquid held";
        // The draw leaves as the phase it is drawn from, at the vessel's pressure.
        const SBUFFER drawn = stream(std::string(c.draw) == vapour ? 2 : 3);
        EXPECT_NEAR(drawn.pressure, param(1, 42), 1e-4 * c.P);
        EXPECT_NEAR(drawn.vapor_fraction, std::string(c.draw) == vapour ? 1.0 : 0.0, 1e-6);
    }
}

// The heat that holds the vessel's temperature as it draws liquid, at step sizes from 0.02 to
// 2 min, in both dynamic modes: the liquid drawn, 100 lb/h, leaves room that the liquid's
// evaporation fills with vapour, a few hundred Btu/h against a holdup enthalpy of some 1.9e6 Btu,
// a few hundredths of a Btu a short step.
// Hand value at 80 F (539.67 R) and the vessel's 37.17 psia: PR for n-butane (Tc 425.12 K, Pc
// 37.96 bar, omega 0.200) gives its saturated vapour Z = 0.9274, 37.17 x 58.123 / (0.9274 x
// 10.7316 x 539.67) = 0.4022 lb/ft3, and the latent heat from the two roots' enthalpy
// departures, 155.7 Btu/lb; the liquid takes the density the charge's message states, 30 x
// 58.123 / 48.762 ft3 = 35.76 lb/ft3. The room per lb drawn is filled by 0.4022 / 35.76 =
// 0.011247 lb of vapour evaporated from what is left, per lb drawn 0.011247 / (1 - 0.011247):
// Q = 100 x 155.7 x 0.011375 = 177.1 Btu/h. Drawing vapour, 100 lb/h: 100 / (1 - 0.011247) x
// 155.7 = 15747 Btu/h.
TEST_F(HeldBoilingVesselEquationJob, HeldTemperatureHeatIsTheSameAtEveryStepSize)
{
    struct Case
    {
        const char* draw;
        const char* mode;
        const char* step;
        double Q; ///< Btu/h, by hand above
    };
    const char* vapour = "32=1 33=100 26=7";
    const char* liquid = "32=0 33=0 26=1 29=100";
    std::vector<Case> cases;
    for (const char* mode : {"dynamic", "dynamic equation"})
        for (const char* step : {"0.02", "0.1", "0.5", "1", "2"}) {
            cases.push_back({liquid, mode, step, 177.1});
            cases.push_back({vapour, mode, step, 15747.0});
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + ", step " + c.step +
                     (std::string(c.draw) == vapour ? ", vapour drawn" : ", liquid drawn"));
        const std::string job =
            std::string("components n-butane\nmodel PR PR\n") + c.mode +
            "\nstream 1 T 80F P 100psia flows lbmol/h 0\nunit 1 DVSL in 1 out 2 3 set 2=3 23=80F "
            "16=4 17=7.957747 18=0 19=3 " +
            c.draw + "\ncharge 1 level T 80F P 100psia flows 30\nsegment 2 step " + c.step + "\n";
        if (runProgramFresh(job) != 0) {
            ADD_FAILURE() << "the run failed: " << jobFile(home, "ErrSum.Txt");
            continue;
        }
        EXPECT_NEAR(param(1, 42), 37.17, 0.37) << "the vessel's pressure";
        EXPECT_NEAR(param(1, 50), c.Q, 0.02 * c.Q) << "the heat that holds its temperature";
        EXPECT_NEAR(param(1, 3), c.Q, 0.02 * c.Q) << "the duty it prints";
    }
}

} // namespace held_boiling_vessel_equation_test

namespace held_boiling_vessel_equation_test {

// A run of one 2-min step: its heat is the change of the holdup's enthalpy from the charge's
// own state, some 5.9 Btu on 1.9e6 Btu (30 lbmol) or on 1.9e8 Btu (3000 lbmol in a vessel 20
// ft across and 20 ft long, 6283 ft3), which the charge's enthalpy and amount in single
// precision (an eighth of a Btu, 16 Btu on the larger holdup) do not resolve. The liquid drawn
// at 100 lb/h leaves the same room in either vessel, which the same evaporation fills: the hand
// value above, 177.1 Btu/h, holds for both.
TEST_F(HeldBoilingVesselEquationJob, FirstStepTakesItsHeatFromTheChargeItself)
{
    struct Case
    {
        const char* mode;
        const char* vessel; ///< diameter and length, ft
        const char* charge; ///< lbmol
    };
    const Case cases[] = {
        {"dynamic", "16=4 17=7.957747", "30"},
        {"dynamic equation", "16=4 17=7.957747", "30"},
        {"dynamic", "16=20 17=20", "3000"},
        {"dynamic equation", "16=20 17=20", "3000"},
    };
    const double Q = 177.1; // Btu/h, by hand above
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + ", " + c.charge + " lbmol");
        const std::string job =
            std::string("components n-butane\nmodel PR PR\n") + c.mode +
            "\nstream 1 T 80F P 100psia flows lbmol/h 0\nunit 1 DVSL in 1 out 2 3 set 2=3 23=80F " +
            c.vessel + " 18=0 19=3 32=0 33=0 26=1 29=100\ncharge 1 level T 80F P 100psia flows " +
            c.charge + "\nsegment 2 step 2\n";
        if (runProgramFresh(job) != 0) {
            ADD_FAILURE() << "the run failed: " << jobFile(home, "ErrSum.Txt");
            continue;
        }
        EXPECT_NEAR(param(1, 42), 37.17, 0.37) << "the vessel's pressure";
        EXPECT_NEAR(param(1, 3), Q, 0.02 * Q) << "the duty it prints";
    }
}

} // namespace held_boiling_vessel_equation_test
