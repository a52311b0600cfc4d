// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels relieving through a relief valve, run as a user's batch run ("VQ5 /R") with
/// time steps from well below to far above the holdup's time constants: the valve's discharge is
/// solved within each step, so the answer is the vessel's whatever the step.
/// - Water heated at 2e6 Btu/h in a closed 3 ft x 6 ft drum, its valve (0.01 ft2) set at 200
///   psia and the churn-turbulent swell regime: the valve passes far more vapour than the
///   boil-off, so it lifts only as far as holds the set pressure, venting the boil-off at the
///   saturation temperature there.
/// - The same drum in the bubbly swell regime (parameter 34 = 0): the boil-off's vapour velocity
///   through the liquid, 0.2 ft/s, is above the bubbly regime's onset of swell at its void
///   fraction, so the liquid swells into the valve as it lifts; the vessel's internal steps keep
///   each discharge within a small share of the holdup, and it vents its boil-off at its set
///   pressure as in the churn-turbulent regime, in 1-min steps as in 0.01-min ones.
/// - Nitrogen fed at 100 lbmol/h into a 15.7 ft3 drum held at 100 F, its valve (0.001 ft2) set at
///   150 psia too small to pass the feed there: the pressure rises until the valve's choked
///   flow carries the feed, and its closed vapour outlet passes nothing.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace dynamic_vessel_relief_step_test {

using DynamicVesselReliefStep = tav::test::JobRun;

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

TEST_F(DynamicVesselReliefStep, DischargesWhatHoldsTheVesselAtAnyStep)
{
    // Saturated water at 200 psia (steam tables): 381.80 F, hfg 843.3 Btu/lb, vf 0.01839 and
    // vg 2.288 ft3/lb. Held at its pressure, and so its temperature, the vessel's heat leaves
    // with the vapour that takes the room of the liquid it came from: W = Q vfg / (hfg vg).
    const double boilOff = 2.0e6 * (2.288 - 0.01839) / (843.3 * 2.288);
    // Nitrogen's choked flow [lb/h] through the valve at P psia (ideal gas, k 1.40, 100 F):
    // Kd A P sqrt(gc k M / (R T) (2 / (k + 1))^((k + 1) / (k - 1))), 0.953 x 0.001 ft2.
    const double k = 1.40;
    const double perPsia = 0.953 * 0.001 * 144.0 * 3600.0 *
                           std::sqrt(32.174 * k * 28.0134 / (1545.35 * 559.67) *
                                     std::pow(2.0 / (k + 1.0), (k + 1.0) / (k - 1.0)));
    const double feedMass = 100.0 * 28.0134;
    struct Case
    {
        const char* name;
        const char* job;
        const char* step;
        double p, tF, relief; ///< psia, F and lb/h the vessel ends with
        double tolP, tolRelief;
        bool fails = false;
    };
    const std::string water =
        "components water\nmodel PR PR\nsteamtables\nstream 1 T 100F P 300psia flows 0\n"
        "unit 1 DVSL in 1 out 3 4 5 set 2=1 3=2000000 16=3ft 17=6ft 19=3 26=7 32=0 33=0 34=1 "
        "36=0.01 39=200psia 40=14.7psia\ncharge 1 level T 100F P 14.7psia flows 100\n";
    std::string bubbly = water;
    bubbly.replace(bubbly.find(" 34=1"), 5, "");
    const std::string gas =
        "components nitrogen\nmodel PR PR\nstream 1 T 100F P 300psia flows 100\n"
        "unit 1 DVSL in 1 out 3 4 5 set 2=3 23=100F 16=2ft 17=5ft 19=3 26=7 32=0 33=0 "
        "36=0.001 39=150psia 40=14.7psia\ncharge 1 T 100F P 100psia vf 1 flows 1\n";
    // The nozzle's flow with an ideal gas's k and Z = 1 is within 1.5 % of the real gas's at
    // 250 psia (its cp/cv about 1.43 there).
    const Case cases[] = {
        {"boiling, step 0.25", water.c_str(), "0.25", 200.0, 381.80, boilOff, 2e-4, 0.005},
        {"boiling, step 5", water.c_str(), "5", 200.0, 381.80, boilOff, 2e-4, 0.005},
        {"boiling, bubbly swell", bubbly.c_str(), "1", 200.0, 381.80, boilOff, 2e-4, 0.005},
        {"gas, step 0.1", gas.c_str(), "0.1", feedMass / perPsia, 100.0, feedMass, 0.015, 1e-3},
        {"gas, step 5", gas.c_str(), "5", feedMass / perPsia, 100.0, feedMass, 0.015, 1e-3},
    };
    double gasP = std::nan("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc =
            runProgramFresh(std::string(c.job) + "dynamic\nsegment 30 step " + c.step + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        if (c.fails) {
            EXPECT_EQ(rc, 1) << log;
            EXPECT_NE(summary.find("Error: Dynamic vessel 1: the relief discharges"),
                      std::string::npos)
                << summary;
            continue;
        }
        ASSERT_EQ(rc, 0) << log << summary;
        const double p = reported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(p, c.p, c.tolP * c.p);
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), c.tF, 0.3);
        // The relief stream (outlet 4, the table's third column).
        EXPECT_NEAR(streamValue(report, "Mass flow lb/h", 3), c.relief, c.tolRelief * c.relief);
        if (c.relief == feedMass) {
            // The gas's pressure is the same at either step.
            if (std::isnan(gasP))
                gasP = p;
            EXPECT_NEAR(p, gasP, 1e-3 * gasP);
            // Its vapour outlet (stream 3, the second column) is given no flow: it passes none,
            // the relief all the feed.
            EXPECT_NEAR(streamValue(report, "Mass flow lb/h", 2), 0.0, 1e-6 * feedMass);
        } else {
            // The valve vents vapour: its stream, flashed to 14.7 psia, is all vapour (the first
            // value of the row: the feed and the vapour outlet carry nothing).
            EXPECT_NEAR(streamValue(report, "Mole fraction vapor", 1), 1.0, 1e-3);
        }
    }
}

} // namespace dynamic_vessel_relief_step_test

namespace dynamic_vessel_relief_step_test {

TEST_F(DynamicVesselReliefStep, HeatedLiquidStartedAboveItsSetPressureRidesOnItsRelief)
{
    // 60 lbmol of n-hexane charged at 250 F into a closed 5 ft x 10 ft drum (2:1 heads) heated
    // at 1e6 Btu/h, its relief (0.05 ft2) set at 50 psia: the charge starts at its vapour
    // pressure, 59.5 psia, vents down to 50 psia and rides there on the relief. By hand: hexane
    // boils at 50 psia at 236.7 F (log10 P/bar = 4.00266 - 1171.53 / (T/K - 48.784)); its heat
    // of vaporisation there 25.58 kJ/mol = 11000 Btu/lbmol (28.85 kJ/mol at 68.7 C, Watson's
    // 0.38 power to Tc 507.6 K); the boil-off leaves by the relief less the room its liquid
    // vacates, 1e6 / 11000 x (1 - 2.30 / 131.5) = 89.3 lbmol/h (liquid 37.5 lb/ft3, vapour at
    // Z 0.88). Without swell into the relief (the churn-turbulent regime, 34=1) the liquid left
    // after 20 min is the charge less its vapour (0.7 lbmol), what cooling from 250 to 236.7 F
    // boils (60 x 86.18 lb x 0.60 Btu/(lb F) x 13.3 F / 11000 = 3.8 lbmol) and 1e6 / 3 Btu /
    // 11000 = 30.3 lbmol: 25.2 lbmol. In the bubbly regime (34 not given) the swelling liquid
    // first vents into the relief and the drum has boiled dry by 20 min, still held at 50 psia.
    // Each runs in steps of 0.1 to 5 min, the relief's discharge found within each.
    struct Case
    {
        const char* name;
        const char* regime;
        const char* step;
        double liquid; ///< lbmol at 20 min by hand; NaN: none left
    };
    const double dry = std::nan("");
    const Case cases[] = {
        {"churn-turbulent, 1-min steps", " 34=1", "1", 25.2},
        {"churn-turbulent, 0.1-min steps", " 34=1", "0.1", 25.2},
        {"churn-turbulent, 5-min steps", " 34=1", "5", 25.2},
        {"bubbly, 1-min steps", "", "1", dry},
        {"bubbly, 0.1-min steps", "", "0.1", dry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components n-hexane\nmodel PR PR\nstream 1 T 100F P 50 flows 0\n"
                        "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=1000000 16=5 17=10 32=0 33=0 26=7 "
                        "36=0.05 39=50 40=14.7") +
            c.regime + "\ncharge 1 level T 250F P 50 vf 0 flows 60\ndynamic\nsegment 20 step " +
            c.step + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_EQ(summary.find("Error"), std::string::npos) << summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 50.0, 0.02);
        EXPECT_NEAR(reported(report, "Highest pressure reached  psia"), 59.5, 0.1);
        const double held = reported(report, "Light-liquid holdup  lbmol");
        if (std::isnan(c.liquid)) {
            EXPECT_NEAR(held, 0.0, 1e-3);
            continue;
        }
        EXPECT_NEAR(held, c.liquid, 1.0);
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), 236.7, 0.5);
        // The relief (outlet 4, the table's third column), in lb/h of 86.18 lb/lbmol.
        EXPECT_NEAR(streamValue(report, "Mass flow lb/h", 3) / 86.18, 89.3, 0.03 * 89.3);
    }
}

} // namespace dynamic_vessel_relief_step_test
