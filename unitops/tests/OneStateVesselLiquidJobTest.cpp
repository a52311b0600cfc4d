// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed dynamic vessel's liquid near its critical temperature, as a user's run takes it
/// (tavjob, then "VQ5 /R"): held at a temperature (thermal mode 3) and heated at a duty (thermal
/// mode 1) it is one state, its volume the stream's liquid volume and its enthalpy the one that
/// volume gives it. So a vessel heated at the heat the held one took ends at the held one's
/// temperature, and both print the published saturated liquid density.
#include "platform/Files.h"
#include "testing/HelmholtzReference.h"
#include "testing/ReferenceTable.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/RecordedHistories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace one_state_vessel_liquid_test {

using OneStateVesselLiquid = tav::test::JobRun;

constexpr double PaPerPsia = 6894.757293168361;
constexpr double KgM3PerLbFt3 = 16.01846337;
constexpr double BtuPerPsiaFt3 = 144.0 / 778.169;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// A closed vessel (`geometry`, its parameters 16 on) of `component` charged with `amount` lbmol
/// of liquid at chargeT and 300 psia, for `minutes` in steps of `step`: held at heldR [R]
/// (mode 3) where duty is 0, else heated at duty [Btu/h] (mode 1).
std::string closedVessel(const std::string& component,
                         const std::string& geometry,
                         const std::string& chargeT,
                         double amount,
                         double heldR,
                         double duty,
                         const std::string& minutes,
                         const std::string& step)
{
    const std::string mode =
        duty == 0.0 ? "2=3 23=" + std::to_string(heldR) : "2=1 3=" + std::to_string(duty);
    return "components " + component + "\nmodel PR PR\nstream 1 T " + chargeT +
           " P 300psia flows 0\nunit 1 DVSL in 1 out 2 3 set " + mode + " " + geometry +
           " 19=3 26=7 32=0 33=0\ncharge 1 level T " + chargeT + " P 300psia vf 0 flows " +
           std::to_string(amount) + "\ndynamic\nsegment " + minutes + " step " + step + "\n";
}

/// The end of one run: its temperature [F], pressure [psia], liquid density [kg/m3] (NaN
/// where it holds none), vapour space [ft3] and the heat its internal energy took [Btu], U = H -
/// P V of the vessel's volume worked from its first and last records.
struct End
{
    double F = 0.0, P = 0.0, liquid = 0.0, vapour = 0.0, heat = 0.0, printedHeat = 0.0;
};

// Each case holds its vessel at a temperature near the critical one, then heats the same charge
// at the heat the held vessel took over the hour, U(end) - U(start) = H1 - H0 - V (P1 - P0)
// (1 psia ft3 = 144 / 778.169 Btu), worked from its records: the heated vessel ends within 0.3 F
// of the held one's temperature and takes the same internal energy. Both print the liquid's
// published saturated density within 2 %: carbon dioxide (Tc 304.13 K) 861.1 kg/m3 at 10 C,
// 821.2 at 15 C and 773.4 at 20 C (0.964 Tc; the saturation table of the Span-Wagner equation);
// propane (Tc 369.89 K) at 330 K and 350 K (0.946 Tc) by the project's reference table of its
// reference equation. Ethane (Tc 305.32 K) at 60 F (0.946 Tc) ends where its held vessel does.
// A charge whose liquid fills the vessel (40 lbmol of propane, 499.7 kg/m3, in 56.55 ft3) held
// at 120 F (0.87 Tc, compressed to some 2300 psia) is at the reference equation's density at
// the pressure printed within 1 %, and heated at its heat ends there too.
TEST_F(OneStateVesselLiquid, HeatedAtTheHeldVesselsHeatEndsAtItsTemperature)
{
    const auto propane = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                       "/saturation/sat_npropane.tsv");
    const auto saturated = [&](double K) {
        for (std::size_t row = 0; row < propane.rows.size(); ++row)
            if (std::abs(tav::test::referenceNumber(propane, row, "T_K") - K) < 1e-6)
                return tav::test::referenceNumber(propane, row, "rhoL_kg_m3");
        return std::nan("");
    };
    const std::string horizontal = "15=1 16=4 17=10 18=0";
    const std::string vertical = "15=1 16=3 17=8";
    struct Case
    {
        const char* component;
        double M; ///< lb/lbmol
        std::string geometry;
        const char* chargeT;
        double amount; ///< lbmol
        double heldK;
        double published; ///< kg/m3, 0 where the liquid fills the vessel, NaN where not checked
    };
    const Case cases[] = {
        {"\"carbon dioxide\"", 44.0095, horizontal, "0F", 127.15, 283.15, 861.1},
        {"\"carbon dioxide\"", 44.0095, horizontal, "0F", 127.15, 288.15, 821.2},
        {"\"carbon dioxide\"", 44.0095, horizontal, "0F", 127.15, 293.15, 773.4},
        {"propane", 44.0956, horizontal, "60F", 60.0, 330.0, saturated(330.0)},
        {"propane", 44.0956, horizontal, "60F", 60.0, 350.0, saturated(350.0)},
        {"ethane", 30.069, horizontal, "0F", 110.0, (60.0 + 459.67) / 1.8, std::nan("")},
        {"propane", 44.0956, vertical, "60F", 40.0, (120.0 + 459.67) / 1.8, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.component << " at " << c.heldK << " K");
        const auto run = [&](double duty) {
            End e;
            fresh();
            const int rc = runProgramFresh(closedVessel(c.component, c.geometry, c.chargeT,
                                                        c.amount, c.heldK * 1.8, duty, "60", "5"));
            std::string report;
            EXPECT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
            EXPECT_EQ(rc, 0) << log;
            e.F = reported(report, "Vessel temperature  F");
            e.P = reported(report, "Vessel pressure reached  psia");
            e.vapour = reported(report, "Vapour-space volume  ft3");
            e.liquid = reported(report, "Light-liquid holdup  lbmol") * c.M /
                       reported(report, "Light-liquid volume  ft3") * KgM3PerLbFt3;
            e.printedHeat = reported(report, "Heat added since time zero  MMBtu") * 1e6;
            const double V = reported(report, "Vessel volume  ft3");
            const auto h = tav::test::vesselRecords(1);
            EXPECT_GE(h.size(), 2u);
            if (h.size() >= 2)
                e.heat = h.back().values[7] - h.front().values[7] -
                         V * (h.back().values[1] - h.front().values[1]) * BtuPerPsiaFt3;
            return e;
        };
        const End held = run(0.0);
        const double heldF = c.heldK * 1.8 - 459.67;
        ASSERT_NEAR(held.F, heldF, 0.01);
        ASSERT_GT(held.heat, 0.0);
        EXPECT_NEAR(held.printedHeat, held.heat, 0.005 * held.heat);
        const End heated = run(held.heat);
        EXPECT_NEAR(heated.F, heldF, 0.3);
        EXPECT_NEAR(heated.heat, held.heat, 0.005 * held.heat);
        EXPECT_NEAR(heated.printedHeat, held.heat, 0.005 * held.heat);
        if (c.published > 0.0) {
            EXPECT_GT(held.vapour, 1.0);
            EXPECT_NEAR(held.liquid / c.published, 1.0, 0.02);
            EXPECT_NEAR(heated.liquid / c.published, 1.0, 0.02);
        } else if (c.published == 0.0) {
            EXPECT_LT(held.vapour, 1e-3);
            EXPECT_LT(heated.vapour, 1e-3);
            namespace ref = tav::test::helmholtz;
            const double reference = ref::Propane.liquidKgM3(c.heldK, held.P * PaPerPsia);
            EXPECT_NEAR(held.liquid / reference, 1.0, 0.01) << held.P << " psia";
            EXPECT_NEAR(heated.P / held.P, 1.0, 0.02);
        }
    }
}

} // namespace one_state_vessel_liquid_test
