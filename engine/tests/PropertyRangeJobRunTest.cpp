// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property correlations and liquids taken below their range as a user's run has them: written by
/// tavjob and run with "VQ5 <job> /R", the run's summary read back.
#include "engine/tests/ProgramJobRun.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

class PropertyRangeJobRun : public tav::test::ProgramJobRun
{
};

// Cyclopropane's vapour pressure correlation starts at 273 K, far above its melting point
// (145.7 K): its bubble point at 1 atm, 240.3 K (its published normal boiling point), lies below
// the correlation's end and was refused as below the triple point. The melting point ends the
// range: the drum finds the bubble point within 0.3 K of the published one.
TEST_F(PropertyRangeJobRun, ABubblePointAboveTheMeltingPointIsFoundBelowTheCorrelationsEnd)
{
    writeJob("CYCP", "job CYCP\ncomponents CycloPropane\nmodel PR PR\n"
                     "stream 1 T 520 P 14.696 flows 10\n"
                     "unit 1 FLAS in 1 out 2 3 set 2=1 3=0 4=14.696\n");
    ASSERT_EQ(run(), 0) << log;
    std::string csv;
    ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", csv)) << log;
    // The liquid outlet's row: table, id, molar flow, mass flow, temperature F.
    const std::size_t row = csv.find("Stream Properties,3,");
    ASSERT_NE(row, std::string::npos) << csv;
    std::istringstream fields(csv.substr(row, csv.find('\n', row) - row));
    std::string field;
    for (int k = 0; k < 5; ++k)
        std::getline(fields, field, ',');
    const double kelvin = (std::stod(field) + 459.67) / 1.8;
    EXPECT_NEAR(kelvin, 240.3, 0.3);
}

// A liquid below the temperature at which it would freeze is a solid, which no property model
// describes: propane at 40 R (22.2 K, a tower condenser's setting; it melts at 85.47 K) had a
// liquid viscosity of 1.8e18 mPa s with "Normal termination.". A feed there fails the data
// check; a unit's outlet there fails the unit, its outlets not calculated. A solution holds a
// component down to its ideal solubility's freezing temperature, ln x = -(dH / R)(1 / T - 1 / Tm),
// with the component's published heat of fusion (CRC Handbook): for 0.95 n-butane (4660 J/mol,
// melting at 134.86 K, dS 34.554 J/(mol K)) Tm / (1 - R ln 0.95 / dS) = 134.86 / (1 + 8.314463 x
// 0.051293 / 34.554) = 133.216 K, less the 2 K margin 131.216 K (236.189 R); benzene with 5 %
// toluene (9870 J/mol at 278.68 K) freezes at 275.364 K, 273.364 K (492.055 R) with the margin,
// and a chiller taking it to 255 K had printed a liquid; water with 40 % ethanol at 300 R (166.7
// K, by Grayson-Streed) holds no more than 0.18 water, and its 0.6 is refused. A pure liquid
// within 2 K of its melting point stands, and so does a solution above its bound (water in
// methanol, half and half, at 240 K: 273.15 / (1 + 8.314463 x 0.693147 / 22.003) = 216.3 K;
// the benzene solution at 277 K). A component without a heat of fusion takes the database's
// lowest entropy of fusion, 3.3 J/(mol K). Water, judged on its activity against ice's own
// melting curve, stands only to 0.05 K below it: pure water at 272 K and 1 atm is ice, at
// 273.15 K (a flash to the ice point) a liquid; air-free water melts at 273.1525 K (491.675 R)
// at 1 atm. Ice melts lower under pressure, on its melting
// line (IAPWS R14-08(2011)) at -0.1391 C at 2 MPa. The free water of a wet gas (methane 90,
// water 10, 2 MPa) holds water at activity 1, and is ice at -1 C, below -0.1391 - 0.05 =
// -0.1891 C; it stands at -0.1 C and 0.5 C.
TEST_F(PropertyRangeJobRun, ALiquidThatWouldBeSolidIsNoAnswer)
{
    struct Case
    {
        const char* name;
        const char* body;
        int exit;         ///< VQ5's exit status
        const char* says; ///< in the run's messages; nullptr: nothing would be solid
        double boundR; ///< the temperature the message names after "below " (the job's units), 0:
                       ///< not checked
        int notCalculated; ///< a stream printed "not calculated" (empty fields), 0: none
    };
    const Case cases[] = {
        {"FEED",
         "components propane\nmodel PR PR\nstream 1 T 40 P 14.696 flows 100\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=40 4=14.696\n",
         4,
         "Error: feed stream 1 is a liquid of Propane at 40 R, below its melting point of "
         "153.846 R: it would be solid, where no property model holds.",
         0.0, 0},
        {"DRUM",
         "components propane\nmodel PR PR\nstream 1 T 540 P 14.696 flows 100\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=40 4=14.696\n",
         1,
         "Error: unit 1 gave its outlet stream 3 a liquid of Propane at 40 R, below its melting "
         "point of 153.846 R: it would be solid, where no property model holds (the value of "
         "its parameter 3); its outlets are not calculated.",
         0.0, 3},
        {"TOWER",
         "components propane n-butane\nmodel PR PR\nstream 1 T 560 P 120 flows 50 50\n"
         "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=100 15=0 16=1 17=2 20=40 21=4 22=50\n",
         1, "Error: unit 1 gave its outlet stream 2 a liquid of 0.98", 0.0, 2},
        {"SOLN",
         "components n-butane propane\nmodel PR PR\nstream 1 T 540 P 14.696 flows 95 5\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=83K 4=14.696\n",
         1,
         "Error: unit 1 gave its outlet stream 3 a liquid of 0.95 mole fraction N-butane at "
         "149.4 R, below ",
         236.189, 3},
        {"BENZ",
         "components benzene toluene\nmodel PR PR\nstream 1 T 300K P 200kPa flows 95 5\n"
         "unit 1 HTXR in 1 out 2 set 4=255K\n",
         1,
         "Error: unit 1 gave its outlet stream 2 a liquid of 0.95 mole fraction Benzene at 459 "
         "R, below ",
         492.055, 2},
        {"ICE",
         "components 62 134\nmodel 2 2\nstream 1 T 640 P 60 flows 60 40\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=300 4=3000\n",
         1, "a liquid of 0.6 mole fraction Water at 300 R, below ", 0.0, 3},
        {"BENZW",
         "components benzene toluene\nmodel PR PR\nstream 1 T 300K P 200kPa flows 95 5\n"
         "unit 1 HTXR in 1 out 2 set 4=277K\n",
         0, nullptr, 0.0, 0},
        // Nitrogen boils off; the liquid at 100 K is nearly all n-butane.
        {"SPLIT",
         "components nitrogen n-butane\nmodel PR PR\nstream 1 T 540 P 14.696 flows 50 50\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=100K 4=14.696\n",
         1, "mole fraction N-butane at 180 R, below ", 0.0, 3},
        // Under the three-phase option free water is a liquid of its own: at 260 K it is ice.
        {"THREE",
         "components water n-hexane\nmodel PR PR\nthreephase\nstream 1 T 540 P 14.696 flows 50 "
         "50\nunit 1 FLAS in 1 out 2 3 set 2=2 3=260K 4=14.696\n",
         1,
         "gave its outlet stream 3 a liquid of Water at 468 R, below its melting point of "
         "491.675 R",
         0.0, 3},
        // Liquid nitrogen at 77 K beside a benzene feed of none: nothing is solid, and no range
        // of benzene's is said for a liquid that holds none of it.
        {"NITRO",
         "components nitrogen benzene\nmodel PR PR\nstream 1 T 77K P 20 flows 10 0\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=77K 4=20\n",
         0, nullptr, 0.0, 0},
        {"WARM",
         "components propane\nmodel PR PR\nstream 1 T 200K P 14.696 flows 100\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=200K 4=14.696\n",
         0, nullptr, 0.0, 0},
        {"WATER",
         "components water\nmodel PR PR\nstream 1 T 300K P 14.696 flows 100\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=272K 4=14.696\n",
         1,
         "gave its outlet stream 3 a liquid of Water at 489.6 R, below its melting point of "
         "491.675 R",
         0.0, 3},
        {"ICEPT",
         "components water\nmodel PR PR\nstream 1 T 300K P 14.696 flows 100\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=273.15K 4=14.696\n",
         0, nullptr, 0.0, 0},
        {"WETGAS",
         "components methane water\nmodel PR PR\nunits SI\nthreephase freewater\n"
         "stream 1 T 20C P 2MPa flows kmol/h 90 10\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=-1C 4=2MPa\n",
         1,
         "gave its outlet stream 3 a liquid of 0.9992 mole fraction Water at -1 C (489.87 R), "
         "below ",
         -0.1891, 3},
        {"WETCOLD",
         "components methane water\nmodel PR PR\nunits SI\nthreephase freewater\n"
         "stream 1 T 20C P 2MPa flows kmol/h 90 10\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=-0.1C 4=2MPa\n",
         0, nullptr, 0.0, 0},
        {"WETWARM",
         "components methane water\nmodel PR PR\nunits SI\nthreephase freewater\n"
         "stream 1 T 20C P 2MPa flows kmol/h 90 10\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=0.5C 4=2MPa\n",
         0, nullptr, 0.0, 0},
        {"ANTIF",
         "components water methanol\nmodel PR PR\nstream 1 T 540 P 14.696 flows 50 50\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=240K 4=14.696\n",
         0, nullptr, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeJob(c.name, std::string("job ") + c.name + "\n" + c.body);
        EXPECT_EQ(run(), c.exit) << log;
        if (!c.says) {
            EXPECT_EQ(log.find("would be solid"), std::string::npos) << log;
            if (std::string(c.name) == "NITRO")
                EXPECT_EQ(log.find("Benzene"), std::string::npos) << log;
            continue;
        }
        const std::size_t at = log.find(c.says);
        ASSERT_NE(at, std::string::npos) << log;
        if (c.boundR > 0.0)
            EXPECT_NEAR(std::stod(log.substr(at + std::string(c.says).size())), c.boundR, 0.01)
                << log;
        if (c.notCalculated > 0) {
            std::string csv;
            ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", csv)) << log;
            const std::string row = "Stream Properties," + std::to_string(c.notCalculated) + ",,";
            EXPECT_NE(csv.find(row), std::string::npos) << csv;
        }
    }
}

// Water's and carbon dioxide's melting points move with pressure on their published melting
// lines, which the test solves on its own: ice Ih's (IAPWS R14-08(2011)), p / 611.657 Pa = 1 +
// 1195393.37 (1 - t^3) + 80818.3159 (1 - t^25.75) + 3338.26860 (1 - t^103.75), t = T / 273.16 K;
// dry ice's (Span and Wagner 1996), p / 0.51795 MPa = 1 + 1955.5390 u + 2055.4593 u^2,
// u = T / 216.592 K - 1. Liquid carbon dioxide was printed at -54.5 C and 30 MPa (it melts at
// -50.44 C there) and at -55.5 C and 10 MPa (-54.55 C), a heater took it to -54 C at 20 MPa
// (-52.47 C); water at -8 C and 100 MPa, a liquid down to -8.94 C, was refused by a melting
// point taken linear in the pressure (-7.40 C). A pure liquid stands to 0.05 K below the line.
TEST_F(PropertyRangeJobRun, AMeltingPointMovesWithThePressureOnItsMeltingLine)
{
    const auto co2Melting = [](double pa) {
        const double a = 1955.5390, b = 2055.4593, c = 1.0 - pa / 0.51795e6;
        return 216.592 * (1.0 + (-a + std::sqrt(a * a - 4.0 * b * c)) / (2.0 * b)) - 273.15;
    };
    const auto waterMelting = [](double pa) {
        double lo = 251.165, hi = 273.16;
        for (int k = 0; k < 80; ++k) {
            const double T = 0.5 * (lo + hi), t = T / 273.16;
            const double p = 611.657 * (1.0 + 1195393.37 * (1.0 - std::pow(t, 3.0)) +
                                        80818.3159 * (1.0 - std::pow(t, 25.75)) +
                                        3338.26860 * (1.0 - std::pow(t, 103.75)));
            (p > pa ? lo : hi) = T;
        }
        return 0.5 * (lo + hi) - 273.15;
    };
    struct Case
    {
        const char* name;
        const char* component;
        const char* unit;  ///< the unit's line after "unit 1 "
        double celsius;    ///< the outlet's temperature
        double megapascal; ///< and pressure
        int exit;          ///< VQ5's exit status (0: the liquid stands)
    };
    const Case cases[] = {
        {"CO30", "49", "FLAS in 1 out 2 3 set 2=2 3=-54.5C 4=30MPa", -54.5, 30.0, 1},
        {"CO30W", "49", "FLAS in 1 out 2 3 set 2=2 3=-50.3C 4=30MPa", -50.3, 30.0, 0},
        {"CO10", "49", "FLAS in 1 out 2 3 set 2=2 3=-55.5C 4=10MPa", -55.5, 10.0, 1},
        {"CO10W", "49", "FLAS in 1 out 2 3 set 2=2 3=-54.4C 4=10MPa", -54.4, 10.0, 0},
        {"COHT", "49", "HTXR in 1 out 2 set 4=-54C", -54.0, 20.0, 1},
        {"COHTW", "49", "HTXR in 1 out 2 set 4=-52.3C", -52.3, 20.0, 0},
        {"W100", "62", "FLAS in 1 out 2 3 set 2=2 3=-8C 4=100MPa", -8.0, 100.0, 0},
        {"W100C", "62", "FLAS in 1 out 2 3 set 2=2 3=-9.2C 4=100MPa", -9.2, 100.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double pa = c.megapascal * 1e6;
        const double melting = std::string(c.component) == "49" ? co2Melting(pa) : waterMelting(pa);
        // The cases lie on the side of the line their exit says, beyond the 0.05 K allowance.
        ASSERT_EQ(c.celsius < melting - 0.05, c.exit != 0) << melting;
        writeJob(c.name, std::string("job ") + c.name + "\ncomponents " + c.component +
                             "\nmodel PR PR\nunits SI\nstream 1 T 20C P " +
                             std::to_string(c.megapascal) + "MPa flows kmol/h 100\nunit 1 " +
                             c.unit + "\n");
        EXPECT_EQ(run(), c.exit) << log;
        const std::string says = "below its melting point of ";
        const std::size_t at = log.find(says);
        if (c.exit == 0) {
            EXPECT_EQ(log.find("would be solid"), std::string::npos) << log;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_NEAR(std::stod(log.substr(at + says.size())), melting, 0.01) << log;
    }
}

} // namespace
