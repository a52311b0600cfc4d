// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// An adiabatic vessel of ethane gas blown down through a control valve in an equation-based run,
/// run as a user's batch run ("VQ5 /R"): the gas it holds expands on its isentrope whatever it
/// draws, and its step never ends it colder than that.
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_equation_blowdown_test {

using DynamicVesselEquationBlowdownJob = tav::test::JobRun;

std::string jobFile(const tav::test::TempHome& home, const std::string& name)
{
    std::string text;
    tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
    return text;
}

/// The isentrope of ethane from 150 F and 300 psia by Peng-Robinson (Tc 305.32 K, Pc 48.72 bar,
/// omega 0.099, its ideal-gas heat capacity): the temperature [F] of the gas at the same molar
/// entropy at pressure P [psia], interpolated in ln P between the states worked out by hand.
double isentropeF(double P)
{
    struct Point
    {
        double P, F;
    };
    const Point points[] = {
        {300.0, 150.0}, {160.28, 86.3}, {88.09, 31.5}, {50.71, -15.6}, {50.0, -16.8}};
    for (std::size_t k = 0; k + 1 < std::size(points); ++k) {
        const Point a = points[k], b = points[k + 1];
        if (P <= a.P && P >= b.P) {
            const double w = std::log(a.P / P) / std::log(a.P / b.P);
            return a.F + w * (b.F - a.F);
        }
    }
    return std::nan("");
}

// 2.96154 lbmol of ethane at 150 F and 300 psia fill a vessel of 3 ft by 8 ft (56.5486 ft3)
// that neither takes nor gives heat (thermal mode 1, no duty); its vapour outlet runs through a
// fully open valve of Cv 5 to 50 psia. With no heat and no feed each mole left behind keeps its
// molar entropy: the end's temperature at the end's pressure is the isentrope's (above). The
// step closes the balance on its end (backward Euler, first order), which lags the expansion
// and leaves the gas a few degrees warm at steps of 1 min (the run says so by its warning on the
// first-order step); the gas drawn at the start's molar enthalpy alone took more than the held
// gas gives up and ended it 12 F below its isentrope after 1 min, 24 F after 2, 30 F after 4.
TEST_F(DynamicVesselEquationBlowdownJob, HeldGasEndsNoColderThanItsIsentrope)
{
    struct Case
    {
        const char* segment;
    };
    const Case cases[] = {{"segment 1 step 1"}, {"segment 2 step 1"}, {"segment 4 step 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        const std::string job =
            std::string("components ethane\nmodel PR PR\n"
                        "stream 1 T 150F P 400psia flows 0\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=8 19=3 26=7 32=3\n"
                        "unit 2 CVAL in 2 out 4 set 2=5 20=1 11=100 4=1 6=50psia\n"
                        "charge 1 T 150F P 300psia vf 1 flows 1\n"
                        "dynamic equation\n") +
            c.segment + "\n";
        ASSERT_EQ(runProgramFresh(job), 0) << log << jobFile(home, "ErrSum.Txt");
        const std::string errors = jobFile(home, "ErrSum.Txt");
        EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
        const double P = param(1, 42);
        const double F = param(1, 41) - 459.67;
        const double isentrope = isentropeF(P);
        ASSERT_TRUE(std::isfinite(isentrope)) << P << " psia";
        // Never colder than the isentrope beyond what the hand values resolve.
        EXPECT_GT(F, isentrope - 2.0) << P << " psia";
        // Warm by at most the first-order step's lag.
        EXPECT_LT(F, isentrope + 8.0) << P << " psia";
    }
}

} // namespace dynamic_vessel_equation_blowdown_test
