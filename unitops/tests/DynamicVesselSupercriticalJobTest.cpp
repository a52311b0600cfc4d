// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel whose one-phase holdup lies above its (pseudo-)critical temperature holds a
/// gas that fills it, however dense: no level, its vapour space the vessel's volume, and no
/// "liquid does not fit", in the sequential dynamic run and in the equation-based one alike. A
/// dense liquid below its critical temperature stays a liquid. Run as a user's batch run.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dynamic_vessel_supercritical_test {

using DynamicVesselSupercritical = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

struct Critical
{
    double Tc, Pc, omega; ///< K, Pa, -
};

/// Soave-Redlich-Kwong by hand: P = R T / (v - b) - a / (v (v + b)) [psia] of the mole fractions
/// y of components c at T [F] and v [ft3/lbmol], a = sum y_i y_j sqrt(a_i a_j) (no interaction
/// parameters), b = sum y_i b_i, a_i = 0.42748 R^2 Tc^2 / Pc alpha, b_i = 0.08664 R Tc / Pc,
/// alpha = (1 + m (1 - sqrt(T / Tc)))^2, m = 0.480 + 1.574 omega - 0.176 omega^2.
double
srkPressure(const std::vector<Critical>& c, const std::vector<double>& y, double tF, double v)
{
    const double R = 8.314462618, T = (tF + 459.67) / 1.8;
    const double vSi = v * 0.0283168466 / 453.59237; // m3/mol
    double a = 0.0, b = 0.0;
    std::vector<double> ai;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double m = 0.480 + 1.574 * c[i].omega - 0.176 * c[i].omega * c[i].omega;
        const double alpha = std::pow(1.0 + m * (1.0 - std::sqrt(T / c[i].Tc)), 2);
        ai.push_back(0.42748 * R * R * c[i].Tc * c[i].Tc / c[i].Pc * alpha);
        b += y[i] * 0.08664 * R * c[i].Tc / c[i].Pc;
    }
    for (std::size_t i = 0; i < c.size(); ++i)
        for (std::size_t j = 0; j < c.size(); ++j)
            a += y[i] * y[j] * std::sqrt(ai[i] * ai[j]);
    return (R * T / (vSi - b) - a / (vSi * (vSi + b))) / 6894.757;
}

// The vessel of every case: vertical, 2 ft across, 12 ft between its 2:1 elliptical heads:
// pi 1^2 12 + 2 pi 2^3 / 24 = 37.699 + 2.094 = 39.7935 ft3, 13 ft high with its heads.
constexpr double VesselVolume = 39.7935;

// A closed adiabatic vessel charged with the gas at 100 F and 15 psia (15 x 39.7935 /
// (10.7316 x 559.67) = 0.0994 lbmol) and fed 50 lbmol/h at 300 F and 3000 psia for an hour ends
// with 50.0994 lbmol, 0.7943 ft3/lbmol, far above the critical temperature of its gas: hydrogen
// (33.19 K, 1.313 MPa, omega -0.216) near 641 F, argon/nitrogen 28/72 (150.86 K, 4.898 MPa,
// -0.002; 126.2 K, 3.398 MPa, 0.0377) near 721 F. At the printed temperature its pressure is SRK's
// by hand (about 23170 and 32120 psia): a gas filling the vessel. The flash names such a dense
// single phase a liquid by its volume; taken for the vessel's liquid it printed a full level with
// no vapour space, and the equation-based run failed with its liquid that does not fit.
// Held at 2000 psia and fed 20 lbmol/h of carbon dioxide (304.13 K, 7.3773 MPa, 0.2239) for
// 5 min, a vessel at 100 F (above the critical 87.76 F) holds a gas and one at 60 F a liquid of
// 30 + 20 x 5 / 60 = 31.667 lbmol below its vapour space. Held at 100 F, 37.8378 lbmol of carbon
// dioxide (SRK: 2000 psia in the vessel) stay a gas filling it; held at 60 F, 29.6 lbmol of
// propane compressed to fill the vessel stay a liquid (below its critical 206 F).
TEST_F(DynamicVesselSupercritical, OnePhaseAboveItsCriticalTemperatureIsAGasFillingTheVessel)
{
    const Critical hydrogen {33.19, 1.313e6, -0.216}, argon {150.86, 4.898e6, -0.002},
        nitrogen {126.2, 3.398e6, 0.0377}, co2 {304.13, 7.3773e6, 0.2239};
    struct Case
    {
        const char* name;
        std::string job;
        bool gas;
        std::vector<Critical> comps; ///< for the pressure by hand; empty where the vessel holds it
        std::vector<double> y;
        double n; ///< lbmol at the end (by the balance)
        double nTolerance;
    };
    const std::string fill = "model SRK SRK\nstream 1 T 300F P 3000 flows ";
    const std::string closed = "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=2 17=12 32=0 33=0 26=7\n"
                               "segment 60 step 1\n";
    const std::string held = "model SRK SRK\nunit 1 DVSL in 1 out 2 3 set 2=0 6=2000 16=2 17=12 "
                             "32=0 33=0 26=7\nsegment 5 step 1\n";
    const auto atT = [](const char* tR) {
        return std::string("model SRK SRK\nunit 1 DVSL in 1 out 2 3 set 2=3 23=") + tR +
               " 16=2 17=12 32=0 33=0 26=7\nsegment 5 step 1\n";
    };
    const Case cases[] = {
        {"hydrogen",
         "components hydrogen\n" + fill + "50\ncharge 1 T 100F P 15 vf 1 flows 1\n" + closed,
         true,
         {hydrogen},
         {1.0},
         50.0994,
         0.002},
        {"argon/nitrogen",
         "components 98 46\n" + fill + "14 36\ncharge 1 T 100F P 15 vf 1 flows 0.28 0.72\n" +
             closed,
         true,
         {argon, nitrogen},
         {0.28, 0.72},
         50.0994,
         0.002},
        {"CO2 at 2000 psia, 100 F",
         "components 49\nstream 1 T 100F P 2000 flows 20\ncharge 1 vf 1 T 100F P 2000 flows 1\n" +
             held,
         true,
         {},
         {},
         0.0,
         0.0},
        {"CO2 at 2000 psia, 60 F",
         "components 49\nstream 1 T 60F P 2000 flows 20\ncharge 1 level T 60F P 2000 flows 30\n" +
             held,
         false,
         {},
         {},
         31.6667,
         0.002},
        {"CO2 held at 100 F",
         "components 49\nstream 1 T 100F P 2000 flows 0.01\ncharge 1 vf 1 T 100F P 2000 flows "
         "37.8378\n" +
             atT("559.67"),
         true,
         {co2},
         {1.0},
         37.8386,
         0.0005},
        {"propane held at 60 F",
         "components propane\nstream 1 T 60F P 1000 flows 0.01\ncharge 1 level T 60F P 1000 flows "
         "29.6\n" +
             atT("519.67"),
         false,
         {},
         {},
         29.6008,
         0.0005},
    };
    for (const Case& c : cases) {
        double tFirst = 0.0, pFirst = 0.0;
        for (const char* run : {"dynamic\n", "dynamic equation\n"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + run);
            ASSERT_EQ(runProgramFresh(c.job + run), 0) << log;
            std::string report, summary;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
            EXPECT_EQ(summary.find("does not fit"), std::string::npos) << summary;
            const double tF = reported(report, "Vessel temperature  F");
            const double psia = reported(report, "Vessel pressure reached  psia");
            const double level = reported(report, "Liquid level  ft");
            const double space = reported(report, "Vapour-space volume  ft3");
            const double liquid = reported(report, "Light-liquid holdup  lbmol");
            ASSERT_TRUE(std::isfinite(tF) && std::isfinite(psia)) << report;
            if (c.gas) {
                EXPECT_EQ(level, 0.0) << report;
                EXPECT_NEAR(space, VesselVolume, 1e-3) << report;
                EXPECT_EQ(liquid, 0.0) << report;
                EXPECT_EQ(report.find("one dense fluid"), std::string::npos) << report;
            } else {
                EXPECT_GT(level, 1.0) << report;
                EXPECT_NEAR(liquid, c.n, c.nTolerance) << report;
            }
            if (!c.comps.empty()) {
                const double byHand = srkPressure(c.comps, c.y, tF, VesselVolume / c.n);
                EXPECT_NEAR(psia, byHand, 0.005 * byHand) << report;
            }
            // The two runs take the same step to the same state.
            if (tFirst == 0.0) {
                tFirst = tF;
                pFirst = psia;
            } else {
                EXPECT_NEAR(tF + 459.67, tFirst + 459.67, 0.005 * (tFirst + 459.67));
                EXPECT_NEAR(psia, pFirst, 0.005 * pFirst);
            }
        }
    }
}

} // namespace dynamic_vessel_supercritical_test
