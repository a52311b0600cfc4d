// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel far smaller than one time step's feed of gas (a 0.1 ft x 0.5 ft drum,
/// 0.0042 ft3, holding 3.5e-4 lbmol of methane at 20 C and 3000 kPa, fed 0.37 lbmol a step), run
/// as a user's batch run ("VQ5 /R"): a vapour outlet asking as much as the feed or more sweeps
/// it, and the vessel passes its feed at the feed's state, or with the heat given in the
/// outlet's enthalpy, at the temperature a separate Peng-Robinson calculation written here gives;
/// a draw below the feed fills the vessel past any pressure, which it says by name for a gas.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace dynamic_vessel_swept_test {

using DynamicVesselSwept = tav::test::JobRun;

constexpr double R = 8.314462618;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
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

/// Methane's ideal-gas heat capacity [J/(mol K)] (Poling, Prausnitz and O'Connell, 5th ed.,
/// appendix A: cp/R = 4.568 - 8.975e-3 T + 3.631e-5 T^2 - 3.407e-8 T^3 + 1.091e-11 T^4).
double cpMethane(double T)
{
    return R * (4.568 - 8.975e-3 * T + 3.631e-5 * T * T - 3.407e-8 * T * T * T +
                1.091e-11 * T * T * T * T);
}

TEST_F(DynamicVesselSwept, PassesItsFeedOfGasWhateverItsSize)
{
    namespace cubic = tav::test::cubic;
    // Methane: Tc 190.56 K, Pc 4.599 MPa, w 0.011.
    const cubic::Eos pr({{190.56, 4.599e6, 0.011, 16.043}}, {{0.0}}, true);
    // The molar enthalpy [J/mol] of methane at (T [K], P [Pa]) against the ideal gas at 293.15 K.
    const auto enthalpy = [&](double T, double P) {
        double ig = 0.0;
        constexpr int Steps = 100;
        for (int k = 0; k < Steps; ++k)
            ig += cpMethane(293.15 + (k + 0.5) * (T - 293.15) / Steps) * (T - 293.15) / Steps;
        double H = 0.0, S = 0.0, Z = 0.0;
        pr.departure({1.0}, T, P, H, S, Z);
        return ig + H;
    };
    // The temperature [K] at which methane at P [Pa] has the molar enthalpy h.
    const auto temperatureAt = [&](double h, double P) {
        double lo = 250.0, hi = 350.0;
        for (int it = 0; it < 60; ++it)
            (enthalpy(0.5 * (lo + hi), P) < h ? lo : hi) = 0.5 * (lo + hi);
        return 0.5 * (lo + hi);
    };
    // 1000 Btu/h into 10 kmol/h: 293.07 W over 2.7778 mol/s.
    const double perMole = 293.07107 / (10000.0 / 3600.0);

    struct Case
    {
        const char* name;
        const char* feed; ///< T and P of the feed
        const char* set;  ///< the thermal mode and the vapour draw
        double tC, pKPa;  ///< the feed's
        double heat;      ///< kW given
        bool fits;
        bool emptied = false; ///< the draw asks more than the feed
    };
    const Case cases[] = {
        // Adiabatic (a duty of 0), the draw at and above the feed: the feed passes unchanged.
        {"draw at the feed", "T 20C P 3000kPa", "2=1 3=0 33=10kmol/h", 20.0, 3000.0, 0.0, true},
        {"draw above the feed", "T 20C P 3000kPa", "2=1 3=0 33=1000", 20.0, 3000.0, 0.0, true,
         true},
        // Methane 3 K above its critical temperature and just above its critical pressure.
        {"near-critical feed", "T -80C P 4700kPa", "2=1 3=0 33=10kmol/h", -80.0, 4700.0, 0.0, true},
        // The temperature given: the feed's, so no heat is taken.
        {"temperature given", "T 20C P 3000kPa", "2=3 23=20C 33=10kmol/h", 20.0, 3000.0, 0.0, true},
        // A duty given: the outlet carries it.
        {"duty, draw above", "T 20C P 3000kPa", "2=1 3=1000 33=1000", 20.0, 3000.0, 0.29307, true,
         true},
        {"duty, draw at the feed", "T 20C P 3000kPa", "2=1 3=1000 33=10kmol/h", 20.0, 3000.0,
         0.29307, true},
        // 9 kmol/h drawn of 10 fed: 0.0367 lbmol more a step than 0.0042 ft3 holds at any
        // pressure (Peng-Robinson's co-volume, 0.0778 R Tc / Pc, packs at most 0.0113 lbmol).
        {"draw below the feed", "T 20C P 3000kPa", "2=1 3=0 33=9kmol/h", 20.0, 3000.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string feed = std::string(c.feed) + " flows kmol/h 10 0\n";
        const int rc = runProgramFresh("components methane propane\nmodel PR PR\nunits SI\n"
                                       "dynamic\nsegment 5 step 1\nstream 1 " +
                                       feed + "stream 2 " + feed +
                                       "unit 1 DVSL in 1 out 2 3 set 16=0.1ft 17=0.5ft 26=7 "
                                       "32=0 " +
                                       c.set + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_EQ(summary.find("liquid does not fit"), std::string::npos) << summary;
        if (!c.fits) {
            EXPECT_NE(rc, 0) << log;
            EXPECT_NE(summary.find("of gas (above its critical temperature"), std::string::npos)
                << summary;
            EXPECT_NE(summary.find("does not fit into its 0.004189 ft3 at any pressure"),
                      std::string::npos)
                << summary;
            continue;
        }
        ASSERT_EQ(rc, 0) << log << summary;
        const double tC = reported(report, "Vessel temperature  C");
        const double pKPa = reported(report, "Vessel pressure reached  kPa");
        // What is fed leaves: 10 kmol/h through the vapour outlet, none through the liquid one.
        EXPECT_NEAR(streamValue(report, "Molar flow kmol/h", 2), 10.0, 1e-3);
        EXPECT_NEAR(streamValue(report, "Molar flow kmol/h", 3), 0.0, 1e-6);
        // Its enthalpy is the feed's and the heat given.
        const double hIn = streamValue(report, "Enthalpy kW", 1);
        EXPECT_NEAR(streamValue(report, "Enthalpy kW", 2), hIn + c.heat, 0.011);
        if (c.heat == 0.0) {
            // No heat and no machine: the gas leaves as it came (the draw at the feed's rate
            // within the 1e-6 of its single-precision value, 0.05 % of the pressure in 5 min).
            EXPECT_NEAR(tC, c.tC, 0.01);
            EXPECT_NEAR(pKPa, c.pKPa, 5e-4 * c.pKPa);
            EXPECT_NEAR(streamValue(report, "Temperature C", 2), c.tC, 0.01);
        } else {
            // The outlet takes the heat: the temperature at which methane at the vessel's
            // pressure has the feed's enthalpy and the heat per mole (about 2.7 K more).
            const double hFeed = enthalpy(c.tC + 273.15, c.pKPa * 1e3);
            const double expected = temperatureAt(hFeed + perMole, pKPa * 1e3) - 273.15;
            ASSERT_GT(expected, c.tC + 2.0);
            EXPECT_NEAR(tC, expected, 0.15);
            EXPECT_NEAR(streamValue(report, "Temperature C", 2), expected, 0.15);
            // Swept empty, the vessel passes its feed at the feed's pressure; swept at the
            // feed's rate it holds what it held, warmer: its pressure at its start's molar
            // volume (methane's molar mass 16.043 g/mol).
            cubic::Vec lnf;
            const double v0 = 16.043e-3 / pr.density({1.0}, c.tC + 273.15, c.pKPa * 1e3);
            const double held = pr.atVolume({1.0}, expected + 273.15, v0, lnf) / 1e3;
            EXPECT_NEAR(pKPa, c.emptied ? c.pKPa : held, 0.002 * c.pKPa);
        }
    }
}

} // namespace dynamic_vessel_swept_test
