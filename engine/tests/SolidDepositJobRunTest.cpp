// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ice and dry ice out of a gas, as a user's run has them: written by tavjob and run with
/// "VQ5 <job> /R". Below its triple point a component whose fugacity in a vapour exceeds its
/// solid's deposits the solid, which no model of the program describes; a water dew point below
/// the ice point is none, ice forming first at the frost point.
#include "engine/tests/ProgramJobRun.h"

#include <string>

namespace {

class SolidDepositJobRun : public tav::test::ProgramJobRun
{
};

/// The number that follows `after` in the text; NaN where `after` is not there.
double numberAfter(const std::string& text, const std::string& after)
{
    const std::size_t at = text.find(after);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(text.substr(at + after.size()));
}

// At 1 atm a gas is ideal to a few parts in ten thousand, so its water's fugacity is its partial
// pressure and the frost point is where that equals ice's (times ice's Poynting factor, exp(v
// (P - ps) / (R T)) = exp(19.65e-6 x 101325 / (8.314463 x 253.15)) = 1.00095). Ice at -20 C
// (253.15 K, 455.67 R) sublimes at 103.239 Pa by the IAPWS curve (whose own check value at 230 K,
// 8.94735 Pa, it meets), so nitrogen with 103.239 x 1.00095 / 101325 = 1.01985e-3 water has its
// frost point there at 14.696 psia, and at 455.67 R its frost-point pressure is 14.696 psia. Its
// liquid dew point (supercooled water's 125.6 Pa reached near 250.4 K) lies below the ice point:
// no dew point, the frost point named. 1 % in the fugacity moves the frost point by 0.1 K: the
// tolerances (0.3 K, 1.5 % of the pressure) catch a frost point of the liquid's curve (2.8 K
// colder, 21 % more pressure). A gas of 2 % water condenses water at 17.5 C: a dew point.
TEST_F(SolidDepositJobRun, AWaterDewPointBelowTheIcePointIsNoneAndNamesTheFrostPoint)
{
    const std::string gas = "components nitrogen water\nmodel PR PR\nthreephase freewater\n"
                            "stream 1 T 540 P 14.696 flows 0.99898015 0.00101985\n";
    struct Case
    {
        const char* name;
        const char* unit;
        const char* frostAfter; ///< the text before the frost point named; nullptr: no fault
        double frost;           ///< R or psia
        double tolerance;
    };
    const Case cases[] = {
        {"FROSTT", "unit 1 FLAS in 1 out 2 3 set 2=8 3=14.696\n", "below its frost point ", 455.67,
         0.54},
        {"FROSTP", "unit 1 FLAS in 1 out 2 3 set 2=9 3=455.67\n", "above its frost-point pressure ",
         14.696, 0.22},
        {"VESSEL", "unit 1 VESL in 1 out 2 3 set 2=8 3=14.696\n", "below its frost point ", 455.67,
         0.54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeJob(c.name, std::string("job ") + c.name + "\n" + gas + c.unit);
        EXPECT_EQ(run(), 1) << log;
        EXPECT_NE(
            log.find("Error: unit 1: a water dew point below the ice point: ice forms first."),
            std::string::npos)
            << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary)) << log;
        EXPECT_NEAR(numberAfter(summary, c.frostAfter), c.frost, c.tolerance) << summary;
        std::string csv;
        ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", csv)) << log;
        EXPECT_NE(csv.find("Stream Properties,2,,"), std::string::npos) << csv;
    }
    // Water's vapour pressure at 17.5 C is 1998 Pa (2 % of 1 atm is 2026.5 Pa): a liquid dew
    // point above the ice point stands.
    writeJob("WARMDEW", "job WARMDEW\ncomponents nitrogen water\nmodel PR PR\n"
                        "threephase freewater\nstream 1 T 540 P 14.696 flows 0.98 0.02\n"
                        "unit 1 FLAS in 1 out 2 3 set 2=8 3=14.696\n");
    EXPECT_EQ(run(), 0) << log;
    EXPECT_EQ(log.find("ice"), std::string::npos) << log;
}

// Carbon dioxide sublimes at 1 atm at 194.686 K (-78.464 C), and by its published curve at 180 K
// (324 R) at 27.557 kPa, 3.997 psia, at 182 K at 4.832 psia; ice at 230 K (414 R) at 8.94735 Pa,
// 0.0012977 psia (the IAPWS curve's own check value), at 232 K at 11.27 Pa. A vapour deposits the
// solid where it holds the component above the solid's fugacity 2 K warmer (the margin a liquid's
// melting point is judged with). At 1 atm a gas of 40 % carbon dioxide cooled to 180 K holds it
// at 5.88 psia, above the solid's: dry ice deposits, and the heater fails by name, its outlet
// not calculated; 20 % (2.94 psia) stays gas. Methane with 123.4 ppm water at 1 atm holds it at
// 12.5 Pa: at 230 K above ice's and below supercooled water's 14.7 Pa, so a gas that deposits
// ice and condenses no liquid; at 260 K (ice's 195.8 Pa) gas. A drum letting a 10 % carbon
// dioxide gas down reversibly from 3000 to 100 psia reaches some 178 K, where the solid's 3.2
// psia lies far below the gas's some 8.7 psia.
TEST_F(SolidDepositJobRun, AVapourAboveItsSolidsSublimationPressureDepositsIt)
{
    struct Case
    {
        const char* name;
        const char* body;
        const char* solid;  ///< the component deposited; nullptr: none
        double sublimation; ///< psia, the sublimation pressure the message names; 0: unchecked
    };
    const Case cases[] = {
        {"DRYICE",
         "components nitrogen carbon_dioxide\nmodel PR PR\nstream 1 T 540 P 14.696 flows 60 40\n"
         "unit 1 HTXR in 1 out 2 set 4=324\n",
         "Carbon dioxide", 3.997},
        {"CO2GAS",
         "components nitrogen carbon_dioxide\nmodel PR PR\nstream 1 T 540 P 14.696 flows 80 20\n"
         "unit 1 HTXR in 1 out 2 set 4=324\n",
         nullptr, 0.0},
        {"ICE",
         "components methane water\nmodel PR PR\nstream 1 T 540 P 14.696 flows 99.9876635 "
         "0.0123365\nunit 1 HTXR in 1 out 2 set 4=414\n",
         "Water", 0.0012977},
        {"NOICE",
         "components methane water\nmodel PR PR\nstream 1 T 540 P 14.696 flows 99.9876635 "
         "0.0123365\n"
         "unit 1 HTXR in 1 out 2 set 4=468\n",
         nullptr, 0.0},
        // Propane, n-butane and n-hexane liquids forced all vapour by a mixer under
        // Grayson-Streed K-values and Lee-Kesler enthalpies came out at 21.8 R (Z 1.92): far
        // below propane's melting point (85.5 K, 153.8 R), where its triple-point pressure (1.7e-4
        // Pa, 2.5e-8 psia) bounds any its solid has, the "vapour" holds it at 60 psia.
        {"FORCED",
         "components propane n-butane n-hexane\nmodel GS LEEK\n"
         "stream 1 T 520 P 300 flows 30 30 40\nstream 2 T 540 P 300 flows 10 50 40\n"
         "unit 1 MIXE in 1 2 out 3 set 9=2\n",
         "Propane", 0.0},
        {"EXPAND",
         "components nitrogen methane carbon_dioxide\nmodel PR PR\n"
         "stream 1 T 760 P 3000 flows 10 80 10\nunit 1 FLAS in 1 out 2 3 set 2=6 3=100\n",
         "Carbon dioxide", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeJob(c.name, std::string("job ") + c.name + "\n" + c.body);
        if (!c.solid) {
            EXPECT_EQ(run(), 0) << log;
            EXPECT_EQ(log.find("would deposit"), std::string::npos) << log;
            continue;
        }
        EXPECT_EQ(run(), 1) << log;
        if (c.sublimation > 0.0)
            EXPECT_NEAR(numberAfter(log, "(its sublimation pressure "), c.sublimation,
                        0.005 * c.sublimation)
                << log;
        const std::string deposit = std::string("it would deposit solid ") + c.solid;
        const std::string outlet = std::string(c.name) == "FORCED" ? "3" : "2";
        EXPECT_NE(log.find("Error: unit 1 gave its outlet stream " + outlet + " a vapour whose " +
                           std::string(c.solid)),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(deposit), std::string::npos) << log;
        std::string csv;
        ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", csv)) << log;
        EXPECT_NE(csv.find("Stream Properties," + outlet + ",,"), std::string::npos) << csv;
    }
}

} // namespace
