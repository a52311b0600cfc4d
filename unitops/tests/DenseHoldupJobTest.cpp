// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fluids above their critical point in a dynamic vessel and through a control valve, run as a
/// user's batch run ("VQ5 /R"): carbon dioxide charged as a liquid at 70 F into a closed vessel
/// (77.75 ft3, 3 ft x 10 ft with its heads) heated at 100000 Btu/h, its vapour outlet through a
/// linear control valve (Cv 2) into 500 psia moved by a proportional-integral loop on the vessel's
/// pressure (set point 1200 psia); and dense gases through the valve alone, rated by the gas
/// equation with the compressibility a separate Peng-Robinson calculation written here gives.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace dense_holdup_test {

using DenseHoldupJob = tav::test::JobRun;

namespace cubic = tav::test::cubic;

// Published critical constants (Poling, Prausnitz and O'Connell, 5th ed., App. A): carbon
// dioxide 304.12 K, 7.374 MPa, w 0.225 (its critical point by Span and Wagner, 304.13 K and
// 7.3773 MPa, 87.9 F and 1070.0 psia); ethane 305.32 K, 4.872 MPa, w 0.099.
constexpr cubic::Component CarbonDioxide {304.12, 7.374e6, 0.225, 44.010};
constexpr cubic::Component Ethane {305.32, 4.872e6, 0.099, 30.070};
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

/// Compressibility of x at T [R] and P [psia] by a Peng-Robinson calculation of its own.
double compressibility(const cubic::Eos& pr, const cubic::Vec& x, double T, double P)
{
    cubic::Vec lnphi;
    double Z = 0.0;
    pr.lnphi(x, T / 1.8, P * cubic::PaPerPsia, 0, lnphi, Z);
    return Z;
}

/// A choked gas through a linear valve of Cv 2 (FL 0.98) open x per cent, inlet at T [R] and P
/// [psia], molar mass M, compressibility Z: W = 2.8 FL Cv (x / 100) P sqrt(G 520 / (T Z)) lb/h,
/// G = M / 28.96 (the gas equation of the valve's standard form, its density the real gas's).
double chokedGas(double x, double T, double P, double M, double Z)
{
    return 2.8 * 0.98 * 2.0 * x / 100.0 * P * std::sqrt(M / 28.96 * 520.0 / (T * Z));
}

// Heated past its critical temperature the holdup is one fluid filling the vessel, a gas below
// the line across which a supercritical fluid turns liquid-like (Edmister's ln(P / Pc) = 5.373
// (1 + w) (1 - Tc / T)). The valve on the vapour outlet passes it and the loop holds the
// pressure at its set point: the vessel neither holds it as a liquid that no outlet draws nor
// climbs to thousands of psia. The valve's flow is the outlet's and that of the gas equation at
// the opening it prints.
TEST_F(DenseHoldupJob, SupercriticalHoldupVentsThroughItsValve)
{
    const cubic::Eos pr({CarbonDioxide}, {{0.0}}, true);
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
    const double T = tF + 459.67;
    const double line = CriticalPsia * std::exp(5.373 * 1.225 * (1.0 - 304.13 * 1.8 / T));
    ASSERT_LT(P, line);
    EXPECT_EQ(reported(report, "Light-liquid holdup  lbmol"), 0.0);
    // The valve passes what the vapour outlet draws, as the gas equation has it at its opening
    // and its inlet's state (choked: 500 psia lies below P - 0.48 P).
    const double W = reported(report, "Mass flow through the valve  lb/h");
    EXPECT_GT(W, 500.0);
    EXPECT_NEAR(streamValue(report, "Mass flow lb/h", 2), W, 1e-3 * W);
    const double Tin = streamValue(report, "Temperature F", 2) + 459.67;
    const double Pin = streamValue(report, "Pressure psia", 2);
    const double x = reported(report, "Valve position, per cent");
    const double expected = chokedGas(x, Tin, Pin, 44.0095, compressibility(pr, {1.0}, Tin, Pin));
    EXPECT_NEAR(W, expected, 0.015 * expected);
}

// Dense gases through a valve held 25 % open into 500 psia: carbon dioxide 15.5 F above its
// critical temperature at 1200 psia (below Edmister's line, 1285 psia there; its compressibility
// about 0.43), and a methane-ethane mixture (70/30) at 100 F and 1500 psia, far above its
// cricondentherm. Each is rated by the gas equation with its compressibility, not as a liquid
// flashing in the valve nor as an ideal gas (which passes sqrt(Z) of it).
TEST_F(DenseHoldupJob, DenseGasRatedByTheGasEquation)
{
    struct Case
    {
        const char* name;
        const char* components;
        const char* feed;
        cubic::Vec x;
        double tF, psia;
    };
    const Case cases[] = {
        {"carbon dioxide", "carbon_dioxide", "T 103.4F P 1200psia flows 1", {1.0}, 103.4, 1200.0},
        {"methane and ethane",
         "methane ethane",
         "T 100F P 1500psia flows 0.7 0.3",
         {0.7, 0.3},
         100.0,
         1500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool pure = c.x.size() == 1;
        const cubic::Eos pr(pure ? std::vector<cubic::Component> {CarbonDioxide}
                                 : std::vector<cubic::Component> {cubic::Methane, Ethane},
                            pure ? std::vector<cubic::Vec> {{0.0}}
                                 : std::vector<cubic::Vec> {{0.0, 0.0}, {0.0, 0.0}},
                            true);
        const int rc = runProgramFresh(std::string("components ") + c.components +
                                       "\nmodel PR PR\nstream 1 " + c.feed +
                                       "\nunit 1 CVAL in 1 out 2 set 2=2 4=1 6=500 11=25 20=1 "
                                       "37=4\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        const double T = c.tF + 459.67;
        const double M = pure ? 44.0095 : 0.7 * 16.043 + 0.3 * 30.070;
        const double Z = compressibility(pr, c.x, T, c.psia);
        ASSERT_LT(Z, 0.8);
        const double expected = chokedGas(25.0, T, c.psia, M, Z);
        const double W = reported(report, "Mass flow through the valve  lb/h");
        EXPECT_NEAR(W, expected, 0.015 * expected);
        // The choked gas leaves the valve at its choke pressure, P (1 - 0.98^2 / 2).
        EXPECT_NEAR(reported(report, "Outlet pressure used  psia"), c.psia * (1.0 - 0.4802),
                    0.01 * c.psia);
    }
}

} // namespace dense_holdup_test
