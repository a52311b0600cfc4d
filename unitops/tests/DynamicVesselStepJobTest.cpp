// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed dynamic vessel of nitrogen heated hard, run as a user's batch run ("VQ5 /R") in time
/// steps of 1, 5 and 30 min: the same heat brings it to the same state whatever the step, the
/// state a separate Peng-Robinson calculation written here gives (its internal energy the
/// charge's plus the heat, at the vessel's volume).
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace dynamic_vessel_step_test {

using DynamicVesselSteps = tav::test::JobRun;

constexpr double PaPerPsia = 6894.757293168361;
constexpr double M3PerFt3 = 0.028316846592, MolPerLbmol = 453.59237, JPerBtu = 1055.05585;
constexpr double R = 8.314462618;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

// A vertical vessel 6 ft across and 20 ft long with 2:1 elliptical heads (pi 9 x 20 + 2 pi 6^3
// / 24 = 622.04 ft3) charged with nitrogen gas at 100 F and 100 psia, closed, heated for 83,333
// Btu: 1e6 Btu/h for 5 min in steps of 1 and of 5 min, 166,667 Btu/h for 30 min in steps of 5
// and of 30 min. By the own Peng-Robinson equation (Tc 126.2 K, Pc 3.398 MPa, w 0.037) and
// Poling's ideal-gas heat capacity of nitrogen, the end is about 1581 F and 368 psia in each.
TEST_F(DynamicVesselSteps, SameHeatGivesTheSameStateWhateverTheStep)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({{126.2, 3.398e6, 0.037, 28.014}}, {{0.0}}, true);
    const double volume = std::numbers::pi * 9.0 * 20.0 + 2.0 * std::numbers::pi * 216.0 / 24.0;
    const double T0 = (100.0 + 459.67) / 1.8, P0 = 100.0 * PaPerPsia;
    double H = 0.0, S = 0.0, Z = 0.0;
    pr.departure({1.0}, T0, P0, H, S, Z);
    const double v = Z * R * T0 / P0; // m3/mol
    const double n = volume * M3PerFt3 / v / MolPerLbmol;
    const auto cpIdeal = [](double T) {
        return R * (3.539 - 0.261e-3 * T + 0.007e-5 * T * T + 0.157e-8 * T * T * T -
                    0.099e-11 * T * T * T * T);
    };
    cubic::Vec lnf;
    // The internal energy [J/mol] at T [K] at the vessel's molar volume, from the charge's.
    const auto internal = [&](double T) {
        constexpr int Steps = 400;
        const double step = (T - T0) / Steps;
        double ig = 0.0;
        for (int k = 0; k <= Steps; ++k)
            ig += (k == 0 || k == Steps ? 1.0
                   : k % 2 == 1         ? 4.0
                                        : 2.0) *
                  (cpIdeal(T0 + k * step) - R);
        const auto departure = [&](double t) {
            const double P = pr.atVolume({1.0}, t, v, lnf);
            double h = 0.0, s = 0.0, z = 0.0;
            pr.departure({1.0}, t, P, h, s, z);
            return h - R * t * (z - 1.0);
        };
        return ig * step / 3.0 + departure(T) - departure(T0);
    };
    const double heat = 1e6 * 5.0 / 60.0; // Btu
    const double given = heat * JPerBtu / (n * MolPerLbmol);
    double lo = T0, hi = T0 + 2000.0;
    for (int it = 0; it < 60; ++it)
        (internal(0.5 * (lo + hi)) < given ? lo : hi) = 0.5 * (lo + hi);
    const double T = 0.5 * (lo + hi);
    const double tF = T * 1.8 - 459.67, pPsia = pr.atVolume({1.0}, T, v, lnf) / PaPerPsia;
    ASSERT_NEAR(tF, 1581.2, 2.0) << "the own calculation";

    struct Case
    {
        const char* duty;
        int minutes, step;
    };
    const Case cases[] = {
        {"1000000", 5, 1}, {"1000000", 5, 5}, {"166666.67", 30, 5}, {"166666.67", 30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duty << " Btu/h, steps of " << c.step << " min");
        ASSERT_EQ(runProgramFresh("components nitrogen\nmodel PR PR\n"
                                  "stream 1 T 100F P 100psia flows 0\n"
                                  "unit 1 DVSL in 1 out 2 3 set 2=1 3=" +
                                  std::string(c.duty) +
                                  " 16=6 17=20 26=7 32=0 33=0\n"
                                  "charge 1 T 100F P 100psia vf 1 flows 1\ndynamic\n"
                                  "segment " +
                                  std::to_string(c.minutes) + " step " + std::to_string(c.step) +
                                  "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), tF, 1.5);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), pPsia, 0.003 * pPsia);
        EXPECT_NEAR(reported(report, "Heat added since time zero  MMBtu"), heat / 1e6, 1e-4);
    }
}

} // namespace dynamic_vessel_step_test
