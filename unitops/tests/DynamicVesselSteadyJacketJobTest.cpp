// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel heated or cooled through its jacket (thermal mode 2) in a steady run, in
/// jobs written by tavjob and run by "VQ5 <job> /R": the utility (the last inlet and outlet)
/// keeps its own side, its components and pressure, and gives the contents the heat of the
/// jacket's law, Q = U A (Tout - T), each side's energy balance closing by itself.
#include "engine/records.h"
#include "testing/ReferenceTable.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace dynamic_vessel_steady_jacket_job {

using DynamicVesselSteadyJacketJob = tav::test::JobRun;

constexpr double JPerKgPerBtuPerLb = 2326.0;
constexpr double BtuPerLbmolF = 4.1868; // J/(mol K)
constexpr double LbPerLbmolWater = 18.0153;
constexpr double PaPerPsia = 6894.757;

/// Ideal-gas heat capacities [J/(mol K)] at 300, 400 and 500 K (JANAF and Poling, Prausnitz and
/// O'Connell's tables): methane 35.7, 40.6, 46.3; propane 73.6, 94.0, 112.6. Linear between.
double idealCp(const double (&at)[3], double TK)
{
    const double x = std::clamp((TK - 300.0) / 100.0, 0.0, 2.0);
    const int k = x < 1.0 ? 0 : 1;
    return at[k] + (x - k) * (at[k + 1] - at[k]);
}

/// The steam tables' saturated liquid enthalpy [J/kg] at T [K], linear between their rows.
double liquidEnthalpy(const tav::test::ReferenceTable& table, double TK)
{
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const double T0 = tav::test::referenceNumber(table, r - 1, "T_K");
        const double T1 = tav::test::referenceNumber(table, r, "T_K");
        if (TK <= T1 || r + 1 == table.rows.size()) {
            const double h0 = tav::test::referenceNumber(table, r - 1, "h_liq_J_per_kg");
            const double h1 = tav::test::referenceNumber(table, r, "h_liq_J_per_kg");
            return h0 + (TK - T0) / (T1 - T0) * (h1 - h0);
        }
    }
    return 0.0;
}

/// The steam tables' saturation temperature [K] at P [Pa]: ln P linear in 1/T between rows.
double saturationT(const tav::test::ReferenceTable& table, double P)
{
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const double P1 = tav::test::referenceNumber(table, r, "Psat_Pa");
        if (P <= P1) {
            const double P0 = tav::test::referenceNumber(table, r - 1, "Psat_Pa");
            const double T0 = tav::test::referenceNumber(table, r - 1, "T_K");
            const double T1 = tav::test::referenceNumber(table, r, "T_K");
            const double w = std::log(P / P0) / std::log(P1 / P0);
            return 1.0 / (1.0 / T0 + w * (1.0 / T1 - 1.0 / T0));
        }
    }
    return 0.0;
}

// Methane and propane, 10 lbmol/h each at 30 psia, in a vessel whose jacket (U 50, A 100 ft2:
// U A 5000 Btu/(h F)) carries water at its own pressure. By hand each side keeps its own
// components: outlets 2 and 3 carry 10, 10, 0 and outlet 5 the utility's water at its inlet's
// pressure. The duty Q printed (parameter 3) is the contents' enthalpy gain, H2 + H3 - H1, and
// the utility's loss, H4 - H5, and meets the law Q = U A (T5 - T2). Its size by hand: the gas
// takes Q = 10 (Cp methane + Cp propane) (T2 - T1), the ideal-gas heat capacities at the mean
// temperature (heating from 100 F, 311 K, to about 245 F: 38.2 + 84.0 = 122.2 J/(mol K), 29.2
// Btu/(lbmol F)); liquid water gives up m (h(T4) - h(T5)) by the steam tables' liquid enthalpy
// (300 F to about 254 F: 1.03 Btu/(lb F)). Cooling 300 F gas with 60 F water runs the same
// balances the other way (about 30.6 Btu/(lbmol F) for the pair between 300 F and 129 F, 1.00
// Btu/(lb F) for the water). Steam of 50 psia at 320 F (under steamtables), 5 lbmol/h,
// condenses in part in the jacket: it leaves two-phase at its saturation temperature at 50 psia
// (411.6 K, 281.3 F, the tables' pressures interpolated), the contents below it.
TEST_F(DynamicVesselSteadyJacketJob, TheUtilityKeepsItsSideAndGivesTheJacketsHeat)
{
    const auto steam = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                     "/steam/steam_saturation.tsv");
    const std::string head = "components methane propane water\nmodel PR PR\n";
    const std::string vessel = "unit 1 DVSL in 1 4 out 2 3 5 set 2=2 4=50 5=100 6=30 16=3 17=10\n";
    struct Case
    {
        const char* name;
        std::string job;
        double sign;      ///< +1 the jacket heats, -1 it cools
        bool liquidWater; ///< the utility stays liquid: its heat by the steam tables' liquid
        bool condensing;  ///< the utility leaves at its saturation temperature
    };
    const Case cases[] = {
        {"hot water heats the gas",
         head + "stream 1 T 100F P 30psia flows 10 10 0\n" +
             "stream 4 T 300F P 150psia flows 0 0 50\n" + vessel,
         1.0, true, false},
        {"cold water cools the gas",
         head + "stream 1 T 300F P 30psia flows 10 10 0\n" +
             "stream 4 T 60F P 50psia flows 0 0 50\n" + vessel,
         -1.0, true, false},
        {"steam condensing under steamtables heats the gas",
         head + "steamtables\nstream 1 T 100F P 30psia flows 10 10 0\n" +
             "stream 4 T 320F P 50psia flows 0 0 5\n" + vessel,
         1.0, false, true},
    };
    const double UA = 50.0 * 100.0;
    const double methane[3] = {35.7, 40.6, 46.3}, propane[3] = {73.6, 94.0, 112.6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        const SBUFFER feed = stream(1), vapour = stream(2), liquid = stream(3);
        const SBUFFER utilityIn = stream(4), utilityOut = stream(5);
        // Each side keeps its components.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(vapour.comp_flow[i] + liquid.comp_flow[i], feed.comp_flow[i], 1e-4)
                << "contents, component " << i + 1;
            EXPECT_NEAR(utilityOut.comp_flow[i], utilityIn.comp_flow[i], 1e-4)
                << "utility, component " << i + 1;
        }
        EXPECT_NEAR(utilityOut.pressure, utilityIn.pressure, 1e-3);
        EXPECT_NEAR(vapour.pressure, 30.0, 1e-3);
        // Each side's energy, and the law.
        const double Q = param(1, 3);
        EXPECT_GT(c.sign * Q, 1e4);
        const double tolerance = 1e-3 * std::fabs(Q) + 1.0;
        EXPECT_NEAR(vapour.enthalpy + liquid.enthalpy - feed.enthalpy, Q, tolerance);
        EXPECT_NEAR(utilityIn.enthalpy - utilityOut.enthalpy, Q, tolerance);
        EXPECT_NEAR(UA * (utilityOut.temperature - vapour.temperature), Q, 0.01 * UA + 1e-4 * Q);
        EXPECT_NEAR(param(1, 41), vapour.temperature, 1e-3);
        // The contents: an ideal gas at 30 psia, its heat capacity at the mean temperature.
        const double meanK = (feed.temperature + vapour.temperature) / 2.0 / 1.8;
        const double cpPair = (idealCp(methane, meanK) + idealCp(propane, meanK)) / BtuPerLbmolF;
        EXPECT_NEAR(Q / (10.0 * cpPair * (vapour.temperature - feed.temperature)), 1.0, 0.03);
        const double mass = utilityIn.comp_flow[2] * LbPerLbmolWater;
        if (c.liquidWater) {
            const double dh = liquidEnthalpy(steam, utilityIn.temperature / 1.8) -
                              liquidEnthalpy(steam, utilityOut.temperature / 1.8);
            EXPECT_NEAR(Q / (mass * dh / JPerKgPerBtuPerLb), 1.0, 0.03);
            EXPECT_EQ(utilityOut.vapor_fraction, 0.0f);
        }
        if (c.condensing) {
            EXPECT_NEAR(utilityOut.temperature / 1.8,
                        saturationT(steam, utilityIn.pressure * PaPerPsia), 0.6);
            EXPECT_GT(utilityOut.vapor_fraction, 0.05f);
            EXPECT_LT(utilityOut.vapor_fraction, 0.95f);
            EXPECT_LT(vapour.temperature, utilityOut.temperature);
        }
    }
}

// A jacket without a coefficient moves no heat by its law: the data check refuses it by name
// in a steady run as in a dynamic one.
TEST_F(DynamicVesselSteadyJacketJob, AJacketWithoutCoefficientIsRefused)
{
    EXPECT_NE(runProgramFresh("components methane propane water\nmodel PR PR\n"
                              "stream 1 T 100F P 30psia flows 10 10 0\n"
                              "stream 4 T 300F P 150psia flows 0 0 50\n"
                              "unit 1 DVSL in 1 4 out 2 3 5 set 2=2 4=0 5=100 6=30 16=3 17=10\n"),
              0);
    EXPECT_NE(log.find("the jacket has no heat-transfer coefficient"), std::string::npos) << log;
}

} // namespace dynamic_vessel_steady_jacket_job
