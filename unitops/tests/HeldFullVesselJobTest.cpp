// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed dynamic vessel held at its temperature (thermal mode 3) and full of liquid near the
/// liquid's critical temperature, as a user's run takes it (tavjob, then "VQ5 /R"): the liquid
/// is compressed to the pressure at which the holdup fills the vessel, set by the liquid's own
/// compressibility. Propane against its reference equation of state (Lemmon, McLinden and
/// Wagner 2009, testing/HelmholtzReference.h); n-butane and carbon dioxide, for which the tests
/// hold no reference equation, by what any liquid does: it fills the vessel above its vapour
/// pressure and a larger holdup in the same vessel is at a higher pressure. The heat the
/// vessel takes is its internal energy's rise, worked by hand from the holdup's enthalpy and
/// pressure.
#include "platform/Files.h"
#include "testing/HelmholtzReference.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/RecordedHistories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace held_full_vessel_test {

using HeldFullVessel = tav::test::JobRun;

constexpr double PaPerPsia = 6894.757293168361;
constexpr double KgM3PerLbFt3 = 16.01846337;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The closed 3 ft x 8 ft vessel (56.55 ft3) of `component`, charged by its level at chargeT
/// with `amount` lbmol of liquid, held at heldR [R] for two hours in steps of `step` minutes.
std::string heldVessel(const std::string& component,
                       const std::string& chargeT,
                       double heldR,
                       double amount,
                       const std::string& step)
{
    return "components " + component +
           "\nmodel PR PR\nstream 1 T 60F P 300psia flows 0\n"
           "unit 1 DVSL in 1 out 2 3 set 2=3 23=" +
           std::to_string(heldR) +
           " 15=1 16=3 17=8 19=3 26=7 32=0 33=0\n"
           "charge 1 level T " +
           chargeT + " P 300psia vf 0 flows " + std::to_string(amount) +
           "\ndynamic\nsegment 120 step " + step + "\n";
}

// 40 lbmol of propane (44.0956 lb/lbmol, 1763.8 lb) in 56.55 ft3 is 31.19 lb/ft3 (499.7 kg/m3),
// denser than its saturated liquid at 80 F (489.4 kg/m3 at 997.7 kPa, 144.7 psia, by the
// reference equation at 300 K) and at 100 F: the vessel is full of liquid compressed to fit.
// The reference equation puts 499.7 kg/m3 at about 630 psia at 80 F and 1520 psia at 100 F
// (0.81 and 0.84 of the critical temperature). At the pressure the run reaches, the reference
// liquid's density is the holdup's within 0.75 %: a liquid taken at its saturated volume finds
// no pressure, the equation of state's own liquid (4 % dense at 80 F) would leave vapour at
// 144 psia (2 % off), and a volume blended towards it puts 100 F at 850 psia (2.5 % off). The
// answer does not follow the step (0.5 to 60 min). 30 lbmol at 80 F (23.4 lb/ft3) is two
// phases at the vapour pressure, 144.7 psia within 1 %.
TEST_F(HeldFullVessel, PropaneFullOfLiquidIsCompressedToTheReferenceDensity)
{
    namespace ref = tav::test::helmholtz;
    const double held = 40.0 * 44.0956; // lb
    struct Case
    {
        double F;
        const char* step;
    };
    for (const Case c : {Case {80.0, "30"}, Case {100.0, "0.5"}, Case {100.0, "60"}}) {
        SCOPED_TRACE(testing::Message() << c.F << " F, steps of " << c.step << " min");
        const int rc = runProgramFresh(heldVessel("propane", "60F", c.F + 459.67, 40.0, c.step));
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        EXPECT_EQ(log.find("no pressure found"), std::string::npos) << log;
        const double V = reported(report, "Vessel volume  ft3");
        const double P = reported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(V, 3.14159265 * 1.5 * 1.5 * 8.0, 0.01);
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), c.F, 0.01);
        EXPECT_LT(reported(report, "Vapour-space volume  ft3"), 1e-3 * V);
        const double density = held / V * KgM3PerLbFt3;
        const double reference = ref::Propane.liquidKgM3((c.F + 459.67) / 1.8, P * PaPerPsia);
        EXPECT_NEAR(reference / density, 1.0, 0.0075) << P << " psia";
        EXPECT_GT(P, c.F < 90.0 ? 450.0 : 1100.0);
    }
    ASSERT_EQ(runProgramFresh(heldVessel("propane", "60F", 539.67, 30.0, "30")), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
    EXPECT_NEAR(reported(report, "Vessel pressure reached  psia") / 144.70, 1.0, 0.01);
}

// The heat the vessel held at 100 F takes from its charge at 60 F is its internal energy's rise,
// U = H - P V of the vessel's volume: Q = H(end) - H(start) - V (P(end) - P(start)), with
// 1 psia ft3 = 144 / 778.169 Btu, from the holdup's enthalpy and pressure in its first and last
// records (within 0.5 % of the heat).
TEST_F(HeldFullVessel, HeldVesselTakesItsInternalEnergysRise)
{
    ASSERT_EQ(runProgramFresh(heldVessel("propane", "60F", 559.67, 40.0, "30")), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
    const auto h = tav::test::vesselRecords(1);
    ASSERT_GE(h.size(), 2u);
    const double V = reported(report, "Vessel volume  ft3");
    const double H0 = h.front().values[7], H1 = h.back().values[7];
    const double P0 = h.front().values[1], P1 = h.back().values[1];
    EXPECT_NEAR(P1, reported(report, "Vessel pressure reached  psia"), 1e-3 * P1);
    const double hand = (H1 - H0 - V * (P1 - P0) * 144.0 / 778.169) / 1e6; // MMBtu
    const double heat = reported(report, "Heat added since time zero  MMBtu");
    EXPECT_GT(heat, 0.0);
    EXPECT_NEAR(heat, hand, 0.005 * std::abs(hand) + 1e-5)
        << H0 << " to " << H1 << " Btu, " << P0 << " to " << P1 << " psia";
}

// n-butane held at 180 F (0.84 of its critical temperature, 765.3 R) and carbon dioxide at 0 F
// (0.84 of 547.4 R), two holdups each that fill the vessel with liquid: each is found (no "no
// pressure found"), full of liquid above the vapour pressure a holdup that leaves vapour has
// there, and the larger holdup at the higher pressure.
TEST_F(HeldFullVessel, ButaneAndCarbonDioxideFullOfLiquidAreCompressed)
{
    struct Case
    {
        const char* component;
        const char* chargeT;
        double heldR;
        double twoPhase, full, fuller; // lbmol
    };
    const Case cases[] = {{"n-butane", "60F", 639.67, 30.0, 31.0, 31.5},
                          {"49", "0F", 459.67, 60.0, 84.0, 85.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const auto pressureOf = [&](double amount, bool liquidFull) {
            SCOPED_TRACE(amount);
            const int rc =
                runProgramFresh(heldVessel(c.component, c.chargeT, c.heldR, amount, "30"));
            std::string report;
            EXPECT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
            EXPECT_EQ(rc, 0) << log;
            EXPECT_EQ(log.find("no pressure found"), std::string::npos) << log;
            const double V = reported(report, "Vessel volume  ft3");
            const double vapour = reported(report, "Vapour-space volume  ft3");
            if (liquidFull)
                EXPECT_LT(vapour, 1e-3 * V);
            else
                EXPECT_GT(vapour, 0.05);
            return reported(report, "Vessel pressure reached  psia");
        };
        const double saturated = pressureOf(c.twoPhase, false);
        const double full = pressureOf(c.full, true), fuller = pressureOf(c.fuller, true);
        EXPECT_GT(full, 1.5 * saturated);
        EXPECT_GT(fuller, full + 100.0);
    }
}

} // namespace held_full_vessel_test

namespace held_full_vessel_test {

// The same 40 lbmol of propane heated at 20000 Btu/h (thermal mode 1) instead of held: its liquid
// is the one the held vessel has, so through 0.80 to 0.88 of its critical temperature (73 to
// 126 F) each record's holdup (499.7 kg/m3) is the reference liquid's density at the record's
// temperature and pressure within 1 %. Heated on, from some 0.95 of the critical temperature
// (173 F) the full vessel's liquid takes no more heat at its volume (its heat capacity at
// constant volume would fall below 0): the run fails by that name (not "no pressure found"),
// the report prints the vessel's state as not calculated, and the records end above 0.93 Tc.
TEST_F(HeldFullVessel, HeatedOnTowardsItsCriticalPointFailsByName)
{
    namespace ref = tav::test::helmholtz;
    const int rc = runProgramFresh(
        "components propane\nmodel PR PR\nstream 1 T 60F P 300psia flows 0\n"
        "unit 1 DVSL in 1 out 2 3 set 2=1 3=20000 15=1 16=3 17=8 19=3 26=7 32=0 33=0\n"
        "charge 1 level T 60F P 300psia vf 0 flows 40\ndynamic\nsegment 600 step 30\n");
    EXPECT_EQ(rc, 1) << log;
    EXPECT_NE(log.find("Volume flash: a full vessel's liquid cools when heated; not calculated."),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("no pressure found"), std::string::npos) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    EXPECT_NE(report.find("Vessel pressure reached  psia not calculated"), std::string::npos)
        << report;
    auto h = tav::test::vesselRecords(1);
    while (!h.empty() && !std::isfinite(h.back().values[0]))
        h.pop_back();
    ASSERT_FALSE(h.empty());
    constexpr double TcR = 369.89 * 1.8;
    EXPECT_GT(h.back().values[0], 0.93 * TcR);
    const double V = 3.14159265 * 1.5 * 1.5 * 8.0;
    const double density = 40.0 * 44.0956 / V * KgM3PerLbFt3;
    int inBand = 0;
    for (const auto& q : h) {
        const double T = q.values[0], P = q.values[1];
        if (T < 0.80 * TcR || T > 0.88 * TcR)
            continue;
        ++inBand;
        const double reference = ref::Propane.liquidKgM3(T / 1.8, P * PaPerPsia);
        EXPECT_NEAR(reference / density, 1.0, 0.01) << T << " R, " << P << " psia";
    }
    EXPECT_GE(inBand, 2);
}

} // namespace held_full_vessel_test
