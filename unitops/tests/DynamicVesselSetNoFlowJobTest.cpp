// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels run as a user's batch run ("VQ5 /R") whose outlets are set at a flow of 0 (a
/// mole, mass or volume flow): they draw nothing, no trace either, and their streams print a
/// flow of 0 in the report and STREAMS.CSV, in both thermal modes a closed vessel takes and both
/// dynamic modes, while the vessel keeps the whole of its charge (judged against ammonia's
/// saturation tables). A vapour outlet that draws a little (from 1e-9 lbmol/h up) carries the
/// vessel's vapour at the vessel's temperature and pressure.
#include "platform/Files.h"
#include "testing/ReferenceTable.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_vessel_set_no_flow_test {

using DynamicVesselSetNoFlow = tav::test::JobRun;

constexpr double AmmoniaMw = 17.031;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.rfind(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The values of a row of the last stream summary, by stream in their order.
std::vector<double> summaryRow(const std::string& report, const std::string& label)
{
    const std::size_t table = report.rfind("STREAM SUMMARY");
    std::vector<double> values;
    if (table == std::string::npos)
        return values;
    const std::size_t at = report.find("\n" + label, table);
    if (at == std::string::npos)
        return values;
    const std::size_t end = report.find('\n', at + 1);
    std::istringstream row(report.substr(at + 1 + label.size(), end - at - 1 - label.size()));
    for (double v = 0.0; row >> v;)
        values.push_back(v);
    return values;
}

/// The cells of stream `id`'s row in STREAMS.CSV; empty where it is not there.
std::vector<std::string> csvRow(const std::string& table, const std::string& id)
{
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        if (cells.size() > 5 && cells[1] == id)
            return cells;
    }
    return {};
}

/// The molar and mass flows of stream `id` in STREAMS.CSV; empty where it is not there.
std::vector<double> csvFlows(const std::string& table, const std::string& id)
{
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        if (cells.size() > 3 && cells[1] == id)
            return {std::stod(cells[2]), std::stod(cells[3])};
    }
    return {};
}

// 100 lbmol of ammonia charged as liquid at 40 F into a closed 4 ft x 10 ft vessel (125.66 ft3),
// fed nothing, its vapour outlet (stream 2) and liquid outlet (stream 3) both set at a flow of 0
// of the same flow type, over an hour in 2-min steps: held at 80 F, or adiabatic (no duty), so
// that it stays at 40 F. Nothing leaves: both streams print 0, and the vessel stands at
// ammonia's saturation pressure at its temperature (tables: 73.32 psia at 40 F, 153.0 psia at
// 80 F), holding its 100 lbmol: the liquid holdup printed and the vapour its vapour space holds
// at the saturated vapour's specific volume (tables: 3.971 ft3/lb at 40 F, 1.955 ft3/lb at
// 80 F; the Peng-Robinson vapour lies within 3 % of it, 0.07 lbmol of the 1.2 to 2.4 lbmol of
// vapour).
TEST_F(DynamicVesselSetNoFlow, AnOutletSetAtNoFlowDrawsNothingAndPrintsZero)
{
    struct Thermal
    {
        const char* name;
        const char* set;
        double T;       ///< F
        double Psat;    ///< psia, tables
        double vSatVap; ///< ft3/lb, tables
    };
    const Thermal thermals[] = {{"held at 80 F", "2=3 23=80F", 80.0, 153.0, 1.955},
                                {"adiabatic", "2=1 3=0", 40.0, 73.32, 3.971}};
    // The flow types of parameters 32 (vapour) and 26 (liquid): mole, mass, volume flow.
    const int types[] = {0, 1, 2};
    for (const Thermal& t : thermals) {
        for (const char* mode : {"dynamic\n", "dynamic equation\n"}) {
            for (const int type : types) {
                const std::string flowType = std::to_string(type);
                SCOPED_TRACE(std::string(t.name) + ", " + mode + "flow type " + flowType);
                ASSERT_EQ(runProgramFresh("components ammonia\nmodel PR PR\n"
                                          "stream 1 T 40F P 73psia flows 0\n"
                                          "unit 1 DVSL in 1 out 2 3 set " +
                                          std::string(t.set) + " 16=4 17=10 19=3 32=" + flowType +
                                          " 33=0 26=" + flowType +
                                          " 29=0\n"
                                          "charge 1 level T 40F P 73.3psia vf 0 flows 100\n" +
                                          mode + "segment 60 step 2\n"),
                          0)
                    << log;
                std::string report, table;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", table)) << log;
                const std::vector<double> n = summaryRow(report, "Total lbmol/h");
                ASSERT_EQ(n.size(), 3u) << report;
                EXPECT_EQ(n[1], 0.0) << report;
                EXPECT_EQ(n[2], 0.0) << report;
                for (const char* id : {"2", "3"}) {
                    const std::vector<double> f = csvFlows(table, id);
                    ASSERT_EQ(f.size(), 2u) << id << "\n" << table;
                    EXPECT_EQ(f[0], 0.0) << id << "\n" << table;
                    EXPECT_EQ(f[1], 0.0) << id << "\n" << table;
                }
                EXPECT_NEAR(reported(report, "Vessel temperature  F"), t.T, 0.01) << report;
                const double P = reported(report, "Vessel pressure reached  psia");
                EXPECT_NEAR(P, t.Psat, 0.01 * t.Psat) << report;
                const double liquid = reported(report, "Light-liquid holdup  lbmol");
                const double vapour =
                    reported(report, "Vapour-space volume  ft3") / (t.vSatVap * AmmoniaMw);
                EXPECT_NEAR(liquid + vapour, 100.0, 0.1) << report;
            }
        }
    }
}

/// Water's saturation pressure [psia] at 298.15 K (77 F) from the steam tables'
/// saturation line (testing/reference/steam/steam_saturation.tsv): ln P is close to linear in
/// 1/T between its rows at 280 and 300 K, within 0.1 % at 298.15 K (the tables' 0.4594 psia).
double waterSaturationAt77F()
{
    const auto table = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                     "/steam/steam_saturation.tsv");
    double T1 = 0.0, P1 = 0.0, T2 = 0.0, P2 = 0.0;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const double T = tav::test::referenceNumber(table, row, "T_K");
        const double P = tav::test::referenceNumber(table, row, "Psat_Pa");
        if (T == 280.0)
            T1 = T, P1 = P;
        if (T == 300.0)
            T2 = T, P2 = P;
    }
    if (!(P1 > 0.0 && P2 > 0.0))
        return std::nan("");
    const double T = 298.15;
    const double lnP =
        std::log(P2) + (std::log(P1) - std::log(P2)) * (1.0 / T - 1.0 / T2) / (1.0 / T1 - 1.0 / T2);
    return std::exp(lnP) / 6894.757;
}

// 30 lbmol of water under 0.01 lbmol of nitrogen charged at 77 F into the closed 4 ft x 10 ft
// vessel with 2:1 heads, held at 77 F and fed 1 lbmol/h of nitrogen at 77 F over a minute, its
// vapour outlet drawing a little (1e-9, 1e-6, 1e-3 lbmol/h, at most a two-thousandth of its
// some 0.04 lbmol of vapour over the step): the charge starts at 0.89 psia and the nitrogen fed
// raises it to 1.61 psia. The vapour outlet carries the vessel's vapour at its end: at the
// vessel's temperature (within 0.01 F), all vapour, at the vessel's pressure, with the water
// the gas over the water holds, at its vapour pressure (steam tables, 0.4594 psia at 77 F;
// Peng-Robinson's lies within 0.3 % of it), not the vapour the step started with (0.46 of 0.89
// psia of water, which at 1.61 psia condenses a little and printed the outlet 18 F warmer).
TEST_F(DynamicVesselSetNoFlow, ALittleVapourDrawnIsTheVesselsVapour)
{
    const double Psat = waterSaturationAt77F();
    ASSERT_NEAR(Psat, 0.4594, 0.001);
    for (const char* mode : {"dynamic\n", "dynamic equation\n"}) {
        for (const char* draw : {"1e-9", "1e-6", "1e-3"}) {
            SCOPED_TRACE(std::string(mode) + "draw " + draw + " lbmol/h");
            ASSERT_EQ(runProgramFresh("components water nitrogen\nmodel PR PR\n"
                                      "threephase freewater\n"
                                      "stream 1 T 77F P 30psia flows 0 1\n"
                                      "unit 1 DVSL in 1 out 2 3 4 set 2=3 23=536.67 13=1 16=4 "
                                      "17=10 26=0 29=0 27=0 30=0 32=0 33=" +
                                      std::string(draw) +
                                      "\ncharge 1 level T 77F P 20psia flows 30 0.01\n" + mode +
                                      "segment 1 step 1\n"),
                      0)
                << log;
            std::string report;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
            const double T = reported(report, "Vessel temperature  F");
            const double P = reported(report, "Vessel pressure reached  psia");
            EXPECT_NEAR(T, 77.0, 0.01) << report;
            EXPECT_NEAR(P, 1.61, 0.02) << report;
            const SBUFFER gas = stream(2);
            EXPECT_NEAR(gas.total_flow, std::stod(draw), 1e-4 * std::stod(draw));
            EXPECT_NEAR(gas.temperature - 459.67, T, 0.01);
            EXPECT_NEAR(gas.pressure, P, 1e-4 * P);
            EXPECT_NEAR(gas.vapor_fraction, 1.0, 1e-6);
            const double total = double(gas.comp_flow[0]) + gas.comp_flow[1];
            ASSERT_GT(total, 0.0);
            EXPECT_NEAR(gas.comp_flow[0] / total * gas.pressure, Psat, 0.005 * Psat);
        }
    }
}

// Outlets that pass nothing: a shut relief valve (parameter 36 its area, set at 250 psia into
// 14.696 psia), a rupture disc not burst (56=2), a vapour outlet set at no flow, and liquid
// outlets whose draw rule gives nothing: an overflow (type 4) above the level, holdup limits (type
// 5 in lbmol, type 6 in lb) above what is held, a set draw below its lowest level (parameter 67),
// and a set draw from a vessel that holds no liquid. Each prints exactly 0 in STREAMS.CSV, at the
// vessel's temperature and pressure, in both run modes and at steps of 0.5 to 5 min, and the run
// warns of no property out of its range for a stream that carries nothing. The vessels fit
// outside values:
// - 1 lbmol of propane gas at 60 F (288.71 K) in the 4 ft x 10 ft flat-headed vessel's 125.664
//   ft3 (ideal gas 44.379 psia): Tsonopoulos' second virial coefficient (Tc 369.83 K, Pc 42.48
//   bar, acentric factor 0.152; Tr 0.7807, f0 -0.5353, f1 -0.3402) gives B = -0.5870 R Tc / Pc
//   = -424.9 cm3/mol, Z = 1 + B P / (R T) = 0.9488 at 42.0 psia: 42.11 psia. (No fire heat enters:
//   the fire case, 8=1, wets no area of a vessel that holds no liquid.)
// - 50 lbmol of liquid propane at 270 K (26.33 F), which takes 66 of the 125.664 ft3: it stands at
//   propane's vapour pressure there, 430429 Pa (testing/reference/saturation/sat_npropane.tsv).
TEST_F(DynamicVesselSetNoFlow, AnOutletThatPassesNothingPrintsZeroAtTheVesselsState)
{
    const auto saturation = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                          "/saturation/sat_npropane.tsv");
    double Psat = 0.0;
    for (std::size_t row = 0; row < saturation.rows.size(); ++row)
        if (tav::test::referenceNumber(saturation, row, "T_K") == 270.0)
            Psat = tav::test::referenceNumber(saturation, row, "p_sat_Pa") / 6894.757293168361;
    ASSERT_NEAR(Psat, 62.43, 0.01);
    const std::string gas = "charge 1 T 60F P 110psia flows 1\n";
    const std::string liquid = "charge 1 level T 26.33F P 65psia vf 0 flows 50\n";
    struct Case
    {
        const char* name;
        const char* set; ///< the vessel's outlets
        const std::string* charge;
        double T, P; ///< F, psia: the outside values above
    };
    const Case cases[] = {
        {"a gas's shut relief valve", "8=1 9=1 10=1 26=7", &gas, 60.0, 42.11},
        {"a gas's liquid outlet set at a flow", "26=0 29=5", &gas, 60.0, 42.11},
        {"a shut relief valve over a liquid", "26=7", &liquid, 26.33, Psat},
        {"a rupture disc not burst", "26=7 56=2", &liquid, 26.33, Psat},
        {"an overflow above the level", "26=4 57=9", &liquid, 26.33, Psat},
        {"a mole limit above the holdup", "26=5 68=1000", &liquid, 26.33, Psat},
        {"a mass limit above the holdup", "26=6 70=100000", &liquid, 26.33, Psat},
        {"a set draw below its lowest level", "26=0 29=5 67=8", &liquid, 26.33, Psat},
    };
    for (const Case& c : cases) {
        for (const char* mode : {"dynamic\n", "dynamic equation\n"}) {
            for (const char* step : {"0.5", "2", "5"}) {
                SCOPED_TRACE(std::string(c.name) + ", " + mode + "step " + step);
                ASSERT_EQ(runProgramFresh("components propane\nmodel PR PR\n"
                                          "stream 1 T 60F P 300psia flows 0\n"
                                          "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=0 16=4 17=10 "
                                          "19=3 32=0 33=0 36=0.01 39=250 40=14.696 " +
                                          std::string(c.set) + "\n" + *c.charge + mode +
                                          "segment 30 step " + step + "\n"),
                          0)
                    << log;
                std::string report, table, errors;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", table)) << log;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
                EXPECT_EQ(errors.find("outside its range"), std::string::npos) << errors;
                const double T = reported(report, "Vessel temperature  F");
                const double P = reported(report, "Vessel pressure reached  psia");
                EXPECT_NEAR(T, c.T, 0.01) << report;
                EXPECT_NEAR(P, c.P, 0.01 * c.P) << report;
                // Stream 2 the vapour outlet, 3 the relief's, 4 the liquid outlet.
                for (const char* id : {"2", "3", "4"}) {
                    const std::vector<std::string> row = csvRow(table, id);
                    ASSERT_GT(row.size(), 5u) << id << "\n" << table;
                    EXPECT_EQ(std::stod(row[2]), 0.0) << id << "\n" << table;
                    EXPECT_EQ(std::stod(row[3]), 0.0) << id << "\n" << table;
                    EXPECT_NEAR(std::stod(row[4]), T, 0.001) << id << "\n" << table;
                    EXPECT_NEAR(std::stod(row[5]), P, 0.001) << id << "\n" << table;
                }
            }
        }
    }
}

// A vapour or liquid outlet set at a slight flow (1e-13 lbmol/h, below the trace a valve's solve
// is given) carries that flow, no more, and prints the temperature its enthalpy has: the vessel's
// (the propane of the vessel above at 270 K, its vapour and its liquid saturated there).
TEST_F(DynamicVesselSetNoFlow, ASlightSetDrawCarriesWhatItIsSetAt)
{
    for (const char* mode : {"dynamic\n", "dynamic equation\n"}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(runProgramFresh("components propane\nmodel PR PR\n"
                                  "stream 1 T 60F P 300psia flows 0\n"
                                  "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=4 17=10 19=3 32=0 "
                                  "33=1e-13 26=0 29=1e-13\n"
                                  "charge 1 level T 26.33F P 65psia vf 0 flows 50\n" +
                                  std::string(mode) + "segment 10 step 2\n"),
                  0)
            << log;
        std::string table;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", table)) << log;
        for (const char* id : {"2", "3"}) {
            const std::vector<std::string> row = csvRow(table, id);
            ASSERT_GT(row.size(), 5u) << id << "\n" << table;
            EXPECT_NEAR(std::stod(row[2]), 1e-13, 1e-17) << id << "\n" << table;
            EXPECT_NEAR(std::stod(row[4]), 26.33, 0.01) << id << "\n" << table;
        }
    }
}

} // namespace dynamic_vessel_set_no_flow_test
