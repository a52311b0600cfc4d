// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fluids above their critical point in a dynamic vessel and through a control valve, run as a
/// user's batch run ("VQ5 /R"): carbon dioxide charged as a liquid at 70 F into a closed vessel
/// (77.75 ft3, 3 ft x 10 ft with its heads) heated at 100000 Btu/h, its vapour outlet through a
/// linear control valve (Cv 2) into 500 psia moved by a proportional-integral loop on the vessel's
/// pressure (set point 1200 psia); and dense fluids through the valve alone, each rated as what it
/// is on its side of the line across which a supercritical fluid turns liquid-like.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace dense_holdup_test {

using DenseHoldupJob = tav::test::JobRun;

namespace cubic = tav::test::cubic;

// Published critical constants (Poling, Prausnitz and O'Connell, 5th ed., App. A): carbon
// dioxide 304.12 K, 7.374 MPa, w 0.225 (its critical point by Span and Wagner, 304.13 K and
// 7.3773 MPa, 87.9 F and 1070.0 psia).
constexpr cubic::Component CarbonDioxide {304.12, 7.374e6, 0.225, 44.010};
constexpr cubic::Component Methane {190.56, 4.599e6, 0.011, 16.043};
constexpr cubic::Component Ethane {305.32, 4.872e6, 0.099, 30.070};
constexpr cubic::Component Nitrogen {126.20, 3.398e6, 0.037, 28.014};
constexpr double CriticalF = 304.13 * 1.8 - 459.67;
constexpr double CriticalPsia = 7.3773e6 / cubic::PaPerPsia;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    std::istringstream in(report.substr(at + label.size(), 40));
    double v = std::nan("");
    in >> v;
    return v;
}

/// The column-th value of the row label of the report's first stream table.
double streamValue(const std::string& report, const std::string& label, int column)
{
    const std::size_t table = report.find("Stream ID");
    const std::size_t row = report.find(label, table);
    if (table == std::string::npos || row == std::string::npos)
        return std::nan("");
    std::istringstream in(report.substr(row + label.size(), 80));
    double v = std::nan("");
    for (int k = 0; k < column; ++k)
        in >> v;
    return v;
}

/// The compressibility of a gas of the mole fractions x of the components at T [R] and P [psia]
/// by a Peng-Robinson calculation of its own (no interaction parameters), its largest root.
double prZ(const std::vector<cubic::Component>& components, const cubic::Vec& x, double T, double P)
{
    const std::size_t n = components.size();
    const cubic::Eos pr(components, std::vector<cubic::Vec>(n, cubic::Vec(n, 0.0)), true);
    cubic::Vec lnphi;
    double Z = 0.0;
    pr.lnphi(x, T / 1.8, P * cubic::PaPerPsia, 1, lnphi, Z);
    return Z;
}

/// A choked gas through a linear valve of Cv 2 (FL 0.98) open x per cent, inlet at T [R] and P
/// [psia], molar mass M and compressibility Z: W = 2.8 FL Cv (x / 100) P sqrt(G 520 / (T Z))
/// lb/h, G = M / 28.96 (the gas equation at the gas's real density, P M / (Z R T)).
double chokedGas(double x, double T, double P, double M, double Z)
{
    return 2.8 * 0.98 * 2.0 * x / 100.0 * P * std::sqrt(M / 28.96 * 520.0 / (T * Z));
}

/// Edmister's vapour-pressure line of carbon dioxide carried past its critical point [psia] at
/// T [R]: ln(P / Pc) = 5.373 (1 + w) (1 - Tc / T), w 0.225.
double edmisterLine(double T)
{
    return CriticalPsia * std::exp(5.373 * 1.225 * (1.0 - 304.13 * 1.8 / T));
}

// Heated past its critical temperature the holdup is one fluid filling the vessel, a gas below
// the line across which a supercritical fluid turns liquid-like (Edmister's ln(P / Pc) = 5.373
// (1 + w) (1 - Tc / T)). The valve on the vapour outlet passes it and the loop holds the
// pressure at its set point: the vessel neither holds it as a liquid that no outlet draws nor
// climbs to thousands of psia. The valve's flow is the outlet's and that of the gas equation at
// the opening it prints.
TEST_F(DenseHoldupJob, SupercriticalHoldupVentsThroughItsValve)
{
    const int rc = runProgramFresh(
        "components carbon_dioxide\nmodel PR PR\nstream 1 T 70F P 900psia flows 0\n"
        "unit 1 DVSL in 1 out 2 3 set 2=1 3=100000 16=3 17=10 32=3 33=0 26=7\n"
        "unit 2 CVAL in 2 out 4 set 2=2 4=1 6=500 10=3 13=0.0625 14=-0.25 20=1\n"
        "unit 3 PIDC set 2=50 3=5 4=0 5=4 6=1200 7=0 9=2 10=1 11=1 13=42 18=1 25=0 26=2000 "
        "27=4 28=20\n"
        "charge 1 level T 70F P 900psia vf 0 flows 59\ndynamic\nsegment 60 step 1\n");
    std::string report, summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    ASSERT_EQ(rc, 0) << log << summary;
    const double tF = reported(report, "Vessel temperature  F");
    const double P = reported(report, "Vessel pressure reached  psia");
    // Above the critical point, held at the set point.
    EXPECT_GT(tF, CriticalF + 5.0);
    EXPECT_GT(P, CriticalPsia);
    EXPECT_NEAR(P, 1200.0, 20.0);
    EXPECT_LT(reported(report, "Highest pressure reached  psia"), 1400.0);
    // A gas there: below Edmister's line at its temperature, and held as no liquid.
    ASSERT_LT(P, edmisterLine(tF + 459.67));
    EXPECT_EQ(reported(report, "Light-liquid holdup  lbmol"), 0.0);
    // The valve passes what the vapour outlet draws, as the gas equation has it at its opening
    // and its inlet's state (choked: 500 psia lies below P - 0.48 P).
    const double W = reported(report, "Mass flow through the valve  lb/h");
    EXPECT_GT(W, 500.0);
    EXPECT_NEAR(streamValue(report, "Mass flow lb/h", 2), W, 1e-3 * W);
    const double Tin = streamValue(report, "Temperature F", 2) + 459.67;
    const double Pin = streamValue(report, "Pressure psia", 2);
    // The gas it draws has the density a Peng-Robinson calculation of its own gives there
    // (some 18.5 lb/ft3, Z about 0.47: a dense gas).
    const cubic::Eos pr({CarbonDioxide}, {{0.0}}, true);
    const double rho = pr.density({1.0}, Tin / 1.8, Pin * cubic::PaPerPsia) / 16.018463;
    // (Stream 1, the vessel's empty feed, prints no density: the row's first value is stream 2's.)
    EXPECT_NEAR(streamValue(report, "Actual dens lb/ft3", 1), rho, 0.01 * rho);
    // Its compressibility by the same calculation: the gas passes 1 / sqrt(Z), some 45 % more
    // than an ideal gas of its molar mass would.
    const double Z = prZ({CarbonDioxide}, {1.0}, Tin, Pin);
    ASSERT_GT(Z, 0.35);
    ASSERT_LT(Z, 0.6);
    const double x = reported(report, "Valve position, per cent");
    const double expected = chokedGas(x, Tin, Pin, 44.0095, Z);
    EXPECT_NEAR(W, expected, 0.01 * expected);
}

// Carbon dioxide charged as a liquid at 70 F (50 lbmol, 453 kg/m3 over the vessel, just below
// its critical density; the vessel's volume flash placing it with its vapour) and heated at
// 100000 Btu/h in the closed vessel, its liquid outlet drawing 5 lbmol/h: it turns one fluid,
// liquid-like and then (past Edmister's line) a gas, and the outlet draws it all through. After
// 60 min the vessel holds 50 - 5 = 45 lbmol in its 77.7543 ft3, at the pressure a Peng-Robinson
// calculation of its own gives at the temperature printed. (A denser charge fills the vessel
// with liquid below the critical temperature, where from some 0.95 of it that liquid takes no
// more heat at the vessel's volume: the run fails by that name.)
TEST_F(DenseHoldupJob, LiquidHeatedThroughItsCriticalPointKeepsItsOutletDrawing)
{
    const int rc = runProgramFresh(
        "components carbon_dioxide\nmodel PR PR\nstream 1 T 70F P 900psia flows 0\n"
        "unit 1 DVSL in 1 out 2 3 set 2=1 3=100000 16=3 17=10 32=0 33=0 26=0 29=5\n"
        "charge 1 level T 70F P 900psia vf 0 flows 50\ndynamic\nsegment 60 step 1\n");
    std::string report, summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    ASSERT_EQ(rc, 0) << log << summary;
    EXPECT_EQ(summary.find("finds 0 lbmol of liquid"), std::string::npos) << summary;
    const double tF = reported(report, "Vessel temperature  F");
    const double P = reported(report, "Vessel pressure reached  psia");
    ASSERT_GT(tF, CriticalF + 50.0);
    ASSERT_GT(P, CriticalPsia);
    // The liquid outlet (stream 3; streams 1 and 2 carry nothing) draws its 5 lbmol/h.
    EXPECT_NEAR(streamValue(report, "Molar flow lbmol/h", 3), 5.0, 1e-3);
    const cubic::Eos pr({CarbonDioxide}, {{0.0}}, true);
    const double v = 77.7543 * 0.0283168466 / (45.0 * 453.59237); // m3/mol
    cubic::Vec lnf;
    const double expected = pr.atVolume({1.0}, (tF + 459.67) / 1.8, v, lnf) / cubic::PaPerPsia;
    EXPECT_NEAR(P, expected, 0.005 * expected);
}

// Dense fluids through a valve held 25 % open into 500 psia. Carbon dioxide 15.5 F above its
// critical temperature (Edmister's line at 1284.6 psia there): at 1200 and 1280 psia a gas, rated
// by the gas equation at its real density (choked, it leaves at P (1 - 0.98^2 / 2)); at 1290 and
// 1600 psia liquid-like, rated as a liquid that flashes in the valve, which has no bubble point
// but chokes where its pressure falls through that line: the drop that passes flow is
// FL^2 (P - FF Pv), Pv the line's pressure and FF = 0.96 - 0.28 sqrt(min(Pv / Pc, 1)) = 0.68, and
// it passes W = 63.3 Cv (x / 100) sqrt(dP rho) at its inlet's density. A methane-ethane mixture
// (70/30) at 100 F and 1500 psia, far above its cricondentherm, methane at 5000 psia and 100 F
// and nitrogen at 3000 psia and 80 F (Z above 1) are the gases they are. Each gas's
// compressibility is that of a Peng-Robinson calculation of its own.
TEST_F(DenseHoldupJob, DenseFluidRatedAsWhatItIs)
{
    struct Case
    {
        const char* name;
        const char* components;
        const char* feed;
        double tF, psia, M;
        bool gas;
        std::vector<cubic::Component> eos;
        cubic::Vec x;
    };
    const Case cases[] = {
        {"carbon dioxide at 1200 psia, gas-like",
         "carbon_dioxide",
         "T 103.4F P 1200psia flows 1",
         103.4,
         1200.0,
         44.0095,
         true,
         {CarbonDioxide},
         {1.0}},
        {"carbon dioxide at 1280 psia, gas-like",
         "carbon_dioxide",
         "T 103.4F P 1280psia flows 1",
         103.4,
         1280.0,
         44.0095,
         true,
         {CarbonDioxide},
         {1.0}},
        {"carbon dioxide at 1290 psia, liquid-like",
         "carbon_dioxide",
         "T 103.4F P 1290psia flows 1",
         103.4,
         1290.0,
         44.0095,
         false,
         {},
         {}},
        {"carbon dioxide at 1600 psia, liquid-like",
         "carbon_dioxide",
         "T 103.4F P 1600psia flows 1",
         103.4,
         1600.0,
         44.0095,
         false,
         {},
         {}},
        {"methane and ethane",
         "methane ethane",
         "T 100F P 1500psia flows 0.7 0.3",
         100.0,
         1500.0,
         0.7 * 16.043 + 0.3 * 30.070,
         true,
         {Methane, Ethane},
         {0.7, 0.3}},
        {"methane at 5000 psia",
         "methane",
         "T 100F P 5000psia flows 1",
         100.0,
         5000.0,
         16.043,
         true,
         {Methane},
         {1.0}},
        {"nitrogen at 3000 psia",
         "nitrogen",
         "T 80F P 3000psia flows 1",
         80.0,
         3000.0,
         28.0134,
         true,
         {Nitrogen},
         {1.0}},
    };
    double gasSide = 0.0, liquidSide = 0.0; // carbon dioxide at 1280 and 1290 psia, lb/h
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(std::string("components ") + c.components +
                                       "\nmodel PR PR\nstream 1 " + c.feed +
                                       "\nunit 1 CVAL in 1 out 2 set 2=2 4=1 6=500 11=25 20=1 "
                                       "37=4\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        const double T = c.tF + 459.67;
        const double W = reported(report, "Mass flow through the valve  lb/h");
        const double out = reported(report, "Outlet pressure used  psia");
        if (c.gas) {
            if (c.M > 44.0)
                ASSERT_LT(c.psia, edmisterLine(T));
            const double Z = prZ(c.eos, c.x, T, c.psia);
            const double expected = chokedGas(25.0, T, c.psia, c.M, Z);
            EXPECT_NEAR(W, expected, 0.005 * expected) << "Z " << Z;
            EXPECT_NEAR(out, c.psia * (1.0 - 0.5 * 0.98 * 0.98), 0.002 * c.psia);
            if (c.psia == 1280.0)
                gasSide = W;
            continue;
        }
        const double Pv = edmisterLine(T);
        ASSERT_GT(c.psia, Pv);
        const double drop = 0.98 * 0.98 * (c.psia - 0.68 * Pv);
        EXPECT_NEAR(out, c.psia - drop, 0.003 * c.psia);
        const double rho = streamValue(report, "Actual dens lb/ft3", 1);
        ASSERT_GT(rho, 25.0);
        const double expected = 63.3 * 2.0 * 0.25 * std::sqrt(drop * rho);
        EXPECT_NEAR(W, expected, 0.01 * expected);
        if (c.psia == 1290.0)
            liquidSide = W;
    }
    // Across the line the flow changes by what the two equations give at the densities on its
    // two sides, a few per cent, not by the ideal gas's 1 / sqrt(Z) (some 70 % at Z 0.35).
    ASSERT_GT(gasSide, 0.0);
    EXPECT_NEAR(liquidSide / gasSide, 1.0, 0.1);
}

// Methane at 100 F, 1.63 times its critical temperature, and 6000 psia lies above Edmister's
// line (5460 psia there): liquid-like, yet with no vapour pressure, it cannot boil in the valve.
// Into 3000 and 1000 psia its outlet is one fluid still, so it is rated as a liquid that does not
// flash: a linear valve of Cv 1 fully open (FL 0.98) passes W = 63.3 Cv sqrt(dP rho) at its
// inlet's density (Peng-Robinson's, some 15.9 lb/ft3), the drop well within FL^2 P1 = 5762 psi,
// and it leaves at the pressure given (the flashing limit at that line, FF Pv = 0.68 x 5460 =
// 3715 psia, would choke it above 3000 psia).
TEST_F(DenseHoldupJob, SupercriticalLiquidLikeFluidDoesNotChokeByFlashing)
{
    const double T = 100.0 + 459.67, P1 = 6000.0, M = 16.043;
    const double Z = prZ({Methane}, {1.0}, T, P1);
    // rho = P M / (Z R T), R = 10.7316 psia ft3 / (lbmol R).
    const double rho = P1 * M / (Z * 10.7316 * T);
    ASSERT_NEAR(rho, 15.87, 0.2);
    for (const double P2 : {3000.0, 1000.0}) {
        SCOPED_TRACE(P2);
        char valve[120];
        std::snprintf(valve, sizeof valve, "unit 1 CVAL in 1 out 2 set 2=1 4=1 20=1 11=100 6=%g\n",
                      P2);
        const int rc = runProgramFresh(
            "components methane\nmodel PR PR\nstream 1 T 100F P 6000psia flows 1000\n" +
            std::string(valve));
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        EXPECT_EQ(report.find("choked"), std::string::npos) << report;
        const double expected = 63.3 * std::sqrt((P1 - P2) * rho);
        EXPECT_NEAR(reported(report, "Mass flow through the valve  lb/h"), expected,
                    0.01 * expected);
        EXPECT_NEAR(reported(report, "Outlet pressure used  psia"), P2, 1e-3);
    }
}

// The dense gas's opening for a flow (mode 0) and its outlet pressure for a flow (mode 2) are the
// inverses of the flow the equation gives at its real density: carbon dioxide at 103.4 F and 1280
// psia (Z by a Peng-Robinson calculation of its own) through the valve of Cv 2. Given the flow
// 25 % open passes choked, the valve opens 25 %; 25 % open and given 60 lbmol/h (2640.6 lb/h, less
// than choked), it leaves at P2 = sqrt(P1^2 - (W / (3.22 Cv x))^2 / (G 520 / (T Z))).
TEST_F(DenseHoldupJob, DenseGasOpeningAndOutletInvertItsFlow)
{
    const double T = 103.4 + 459.67, P = 1280.0, M = 44.0095;
    const double Z = prZ({CarbonDioxide}, {1.0}, T, P);
    ASSERT_LT(Z, 0.45);
    const double choked = chokedGas(25.0, T, P, M, Z);
    const double given = 60.0 * M;
    const double factor = M / 28.96 * 520.0 / (T * Z);
    const double outlet = std::sqrt(P * P - std::pow(given / (3.22 * 2.0 * 0.25), 2) / factor);
    ASSERT_GT(outlet, P * (1.0 - 0.5 * 0.98 * 0.98)) << "not choked";
    struct Case
    {
        const char* name;
        std::string feed, valve;
        double opening, flow, out;
    };
    char flows[40];
    std::snprintf(flows, sizeof flows, "%.6f", choked / M);
    const Case cases[] = {
        {"the opening for the choked flow", flows, "6=500 20=0", 25.0, choked, 0.0},
        {"the outlet for a flow", "60", "11=25 20=2", 25.0, given, outlet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            "components carbon_dioxide\nmodel PR PR\nstream 1 T 103.4F P 1280psia flows " + c.feed +
            "\nunit 1 CVAL in 1 out 2 set 2=2 4=1 " + c.valve + "\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        // (The hand compressibility and the job's differ by some 0.2 % this near the line.)
        EXPECT_NEAR(reported(report, "Valve position, per cent"), c.opening, 0.1);
        EXPECT_NEAR(reported(report, "Mass flow through the valve  lb/h"), c.flow, 1e-3 * c.flow);
        if (c.out > 0.0)
            EXPECT_NEAR(reported(report, "Outlet pressure used  psia"), c.out, 0.002 * c.out);
    }
}

} // namespace dense_holdup_test
