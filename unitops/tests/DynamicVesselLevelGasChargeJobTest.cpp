// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel charged by its level with vapour and liquid starts with each component's
/// amount as charged: where the space above the liquid would hold another amount of a component
/// at the charge's pressure, a charge given at its temperature is placed at the pressure that
/// holds it in the vessel (said), and one not placed so says what the vessel starts with; through
/// jobs as a user runs them (tavjob, then VQ5 /R).
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_level_gas_charge_job_test {

using DynamicVesselLevelGasCharge = tav::test::JobRun;

constexpr double Pi = 3.14159265358979;
constexpr double R = 10.7316; ///< psia ft3 / (lbmol R)

/// The number that follows `label` in `text` (NaN without it).
double numberAfter(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(text.substr(at + label.size()));
}

// 2000 lbmol of water and a little nitrogen at 100 F in a closed vessel 10 ft across and 15 ft
// long with 2:1 ellipsoidal heads: pi 5^2 15 + pi 10^3 / 12 = 1178.10 + 261.80 = 1439.90 ft3.
// The water (36030 lb, steam tables v_f = 0.016130 ft3/lb at 100 F) takes 581.2 ft3 and leaves
// 858.7 ft3 of vapour space; water's vapour pressure at 100 F is 0.9503 psia, and nitrogen barely
// dissolves. 1 lbmol of nitrogen there exerts 10.7316 x 559.67 / 858.7 = 6.994 psia (ideal gas),
// so the vessel starts at 7.945 psia, not the 14.696 psia given, where the space would hold
// (14.696 - 0.9503) x 858.7 / (10.7316 x 559.67) = 1.965 lbmol of nitrogen, 97 % more than
// charged: tavjob says the pressure it places the charge at. Charged with those 1.965 lbmol, the
// charge fills the vessel at 14.696 psia and nothing is said. No heat is given, so the vessel
// keeps its state for the 10 minutes run.
TEST_F(DynamicVesselLevelGasCharge, EachComponentStartsAsCharged)
{
    const double vessel = Pi * 25.0 * 15.0 + Pi * 1000.0 / 12.0;
    ASSERT_NEAR(vessel, 1439.90, 0.01);
    const double liquid = 2000.0 * 18.015 * 0.016130;
    const double space = vessel - liquid;
    const double T = 559.67, water = 0.9503;
    const double fills = (14.696 - water) * space / (R * T);
    struct Case
    {
        double nitrogen; ///< lbmol charged
        double pressure; ///< psia the vessel starts at (hand)
        bool placedByVolume;
    };
    const Case cases[] = {{1.0, 1.0 * R * T / space + water, true}, {fills, 14.696, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nitrogen);
        const std::string job = "components water nitrogen\nmodel PR PR\ndynamic\n"
                                "stream 1 T 100F P 50psia flows 0 1e-6\n"
                                "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=10 17=15 26=7 32=0 33=0\n"
                                "charge 1 level T 100F P 14.696psia flows 2000 " +
                                std::to_string(c.nitrogen) + "\nsegment 10 step 1\n";
        ASSERT_EQ(runProgramFresh(job), 0) << log;
        std::string words, report;
        tav::readFile(home.path() + "/tavjob.log", words);
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(numberAfter(report, "Vessel pressure reached  psia"), c.pressure,
                    0.005 * c.pressure)
            << report;
        if (!c.placedByVolume) {
            EXPECT_EQ(words.find("the vessel starts with"), std::string::npos) << words;
            continue;
        }
        EXPECT_NEAR(numberAfter(words, "lbmol of its vapour there, with "), fills, 0.005 * fills)
            << words;
        EXPECT_NE(words.find("of Nitrogen, not the 1 lbmol of it charged"), std::string::npos)
            << words;
        EXPECT_NEAR(numberAfter(words, "the vessel starts with the 2001 lbmol charged at "),
                    c.pressure, 0.005 * c.pressure)
            << words;
    }
}

// Charges not placed by the volume flash. 30 lbmol of propane at 150 psia and vapour fraction
// 0.05 (saturated at 82.9 F) in a closed vessel 3 ft by 10 ft with flat heads (pi 1.5^2 10 =
// 70.69 ft3): its 28.5 lbmol of liquid at 1.441 ft3/lbmol (30.6 lb/ft3) take 41.1 ft3, leaving
// 29.6 ft3, which hold 29.6 / 31.4 = 0.94 lbmol of its vapour (Z 0.81): one fluid, whose split
// leaves the vessel with 29.44 lbmol of the charge's own composition, is said. The water and 1
// lbmol of nitrogen above in a vessel held at its pressure (thermal mode 0) start with the
// 1.965 lbmol of nitrogen its space holds at the 14.696 psia it holds (parameter 6), which is
// said.
TEST_F(DynamicVesselLevelGasCharge, AChargeNotPlacedByVolumeSaysWhatTheVesselHolds)
{
    const double vessel = Pi * 25.0 * 15.0 + Pi * 1000.0 / 12.0;
    const double space = vessel - 2000.0 * 18.015 * 0.016130;
    const double nitrogen = (14.696 - 0.9503) * space / (R * 559.67);
    struct Case
    {
        const char* job;
        const char* label;
        double holds;
        double pressure;
    };
    const Case cases[] = {
        {"components propane\nmodel PR PR\nstream 1 T 80F P 150psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=10 19=3 26=7 32=0 33=0\n"
         "charge 1 level P 150psia vf 0.05 flows 30\ndynamic\nsegment 0.1 step 0.05\n",
         "so it would start with ", 29.44, 150.0},
        {"components water nitrogen\nmodel PR PR\ndynamic\n"
         "stream 1 T 100F P 50psia flows 0 1e-6\n"
         "unit 1 DVSL in 1 out 2 3 set 2=0 6=14.696 16=10 17=15 26=7 32=0 33=0\n"
         "charge 1 level T 100F P 14.696psia flows 2000 1\nsegment 10 step 1\n",
         "lbmol of its vapour there, with ", nitrogen, 14.696}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        std::string words, report;
        tav::readFile(home.path() + "/tavjob.log", words);
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(numberAfter(words, c.label), c.holds, 0.005 * c.holds) << words;
        EXPECT_NEAR(numberAfter(report, "Vessel pressure reached  psia"), c.pressure,
                    0.005 * c.pressure)
            << report;
    }
}

} // namespace dynamic_vessel_level_gas_charge_job_test
