// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property correlations and liquids taken below their range as a user's run has them: written by
/// tavjob and run with "VQ5 <job> /R", the run's summary read back.
#include "engine/tests/ProgramJobRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
// 0.051293 / 34.554) = 133.216 K, less the margin of a solution's bound (0.05 K and half the
// depression, 0.05 + 0.5 x 1.644 = 0.872 K) 132.344 K (238.219 R); benzene with 5 % toluene
// (9870 J/mol at 278.68 K) freezes at 275.364 K at 1 atm, at 200 kPa 0.011 K higher by the least
// of its melting line's estimates (278.68 K x 0.046 x 87.4 cm3/mol / 9870 J/mol = 0.114 K/MPa,
// its melting point 278.691 K), 275.375 K less 0.05 + 0.5 x 3.316 = 1.708 K, 273.667 K (492.601
// R), and a chiller taking it to 255 K had printed a liquid; water with 40 % ethanol at 300 R
// (166.7 K, by Grayson-Streed) holds no more than 0.18 water, and its 0.6 is refused. A solution
// above its bound stands (water in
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
         238.219, 3},
        {"BENZ",
         "components benzene toluene\nmodel PR PR\nstream 1 T 300K P 200kPa flows 95 5\n"
         "unit 1 HTXR in 1 out 2 set 4=255K\n",
         1,
         "Error: unit 1 gave its outlet stream 2 a liquid of 0.95 mole fraction Benzene at 459 "
         "R, below ",
         492.601, 2},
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

// A flash finds the equilibrium state, and a pure substance below its melting point is solid
// there (a supercooled liquid is no equilibrium): a pure liquid stands only a numerical allowance
// below its melting point. Liquid methane at -300 F (88.7 K) and 1 atm, 2 K below its triple
// point, and benzene at 38.83 F had been printed with "Normal termination.". Published melting
// points at 1 atm (CRC Handbook of Chemistry and Physics; methane's and benzene's the triple
// points of the NIST Chemistry WebBook, water's the air-free ice point of IAPWS): methane 90.694
// K, benzene 278.674 K, p-xylene 286.40 K, cyclohexane 279.74 K, acetic acid 289.79 K, toluene
// 178.2 K, water 273.1525 K. Each case lies 0.4 K below (refused, the melting point named within
// 0.1 K of the published one) or 0.3 K above (a liquid). Below benzene's triple point (278.674 K,
// 4.785 kPa = 0.694 psia) no liquid exists: a drum half vapour at 0.68 psia is refused, one at
// 0.75 psia stands; at 0.5 psia the flash's search falls below the triple point, which it names.
TEST_F(PropertyRangeJobRun, APureLiquidStandsOnlyANumericalAllowanceBelowItsMeltingPoint)
{
    constexpr double RankinePerKelvin = 1.8;
    struct Case
    {
        const char* name;
        const char* components;
        const char* model;
        double meltK;     ///< the published melting (triple) point
        double offsetK;   ///< a drum's outlet at 1 atm this far from it, where unit is nullptr
        const char* feed; ///< the feed's state
        const char* unit; ///< the unit's line after "unit 1 "
        int exit;         ///< VQ5's exit status (0: the liquid stands)
        const char* says; ///< followed by the melting point [R]; nullptr: nothing is solid
    };
    constexpr const char* Melting = "below its melting point of ";
    constexpr const char* Warm = "T 540 P 14.696";
    const Case cases[] = {
        {"MET", "methane", "PR PR", 90.694, -0.4, Warm, nullptr, 1, Melting},
        {"METW", "methane", "PR PR", 90.694, 0.3, Warm, nullptr, 0, nullptr},
        {"BZ", "benzene", "SRK SRK", 278.674, -0.4, Warm, nullptr, 1, Melting},
        {"BZW", "benzene", "SRK SRK", 278.674, 0.3, Warm, nullptr, 0, nullptr},
        {"PX", "p-xylene", "SRK SRK", 286.40, -0.4, Warm, nullptr, 1, Melting},
        {"PXW", "p-xylene", "SRK SRK", 286.40, 0.3, Warm, nullptr, 0, nullptr},
        {"CH", "cyclohexane", "PR PR", 279.74, -0.4, Warm, nullptr, 1, Melting},
        {"CHW", "cyclohexane", "PR PR", 279.74, 0.3, Warm, nullptr, 0, nullptr},
        {"AA", "acetic_acid", "PR PR", 289.79, -0.4, Warm, nullptr, 1, Melting},
        {"AAW", "acetic_acid", "PR PR", 289.79, 0.3, Warm, nullptr, 0, nullptr},
        {"TOL", "toluene", "PR PR", 178.2, -0.4, Warm, nullptr, 1, Melting},
        {"WPR", "water", "PR PR", 273.1525, -0.4, Warm, nullptr, 1, Melting},
        {"WST", "water", "PR PR\nsteamtables", 273.1525, -0.4, Warm, nullptr, 1, Melting},
        // A heater cooling benzene to 40 F; a valve letting liquid benzene at 43 F down to 0.6
        // psia, where it boils down to 35.65 F, its outlet 98 % liquid.
        {"BZHX", "benzene", "SRK SRK", 278.674, 0.0, Warm, "HTXR in 1 out 2 set 4=499.67", 1,
         Melting},
        {"BZVL", "benzene", "SRK SRK", 278.674, 0.0, "T 43F P 100", "VALV in 1 out 2 set 2=0.6", 1,
         Melting},
        // Drums half vapour below and above the triple point's pressure.
        {"BZ68", "benzene", "SRK SRK", 278.674, 0.0, Warm, "FLAS in 1 out 2 3 set 2=1 3=0.5 4=0.68",
         1, Melting},
        {"BZ75", "benzene", "SRK SRK", 278.674, 0.0, Warm, "FLAS in 1 out 2 3 set 2=1 3=0.5 4=0.75",
         0, nullptr},
        {"BZ50", "benzene", "SRK SRK", 278.674, 0.0, Warm, "FLAS in 1 out 2 3 set 2=1 3=0.5 4=0.5",
         1, ", below the triple point of Benzene ("},
        // A feed of liquid methane at -300 F is refused by the data check.
        {"METF", "methane", "PR PR", 90.694, 0.0, "T -300F P 14.696",
         "FLAS in 1 out 2 3 set 2=2 3=170 4=14.696", 4, Melting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char drum[96];
        std::snprintf(drum, sizeof drum, "FLAS in 1 out 2 3 set 2=2 3=%.3f 4=14.696",
                      (c.meltK + c.offsetK) * RankinePerKelvin);
        writeJob(c.name, std::string("job ") + c.name + "\ncomponents " + c.components +
                             "\nmodel " + c.model + "\nstream 1 " + c.feed + " flows 100\nunit 1 " +
                             (c.unit ? c.unit : drum) + "\n");
        EXPECT_EQ(run(), c.exit) << log;
        if (!c.says) {
            EXPECT_EQ(log.find("would be solid"), std::string::npos) << log;
            EXPECT_EQ(log.find("triple point"), std::string::npos) << log;
            continue;
        }
        const std::size_t at = log.find(c.says);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_NEAR(std::stod(log.substr(at + std::string(c.says).size())) / RankinePerKelvin,
                    c.meltK, 0.1)
            << log;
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

/// The number (in the job's first unit) printed after `says` in the log; NaN where absent.
double meltingNumberAfter(const std::string& log, const std::string& says)
{
    const std::size_t at = log.find(says);
    return at == std::string::npos ? std::nan("") : std::stod(log.substr(at + says.size()));
}

// Every component's melting point moves with the pressure. Cyclohexane follows its published
// Simon-Glatzel line (Penoncello, Jacobsen and Goodwin 1995), p = 383.4 MPa ((T / 279.7 K)^1.41
// - 1), from the database's 279.69 K at 1 atm: at 60 MPa 310.1 K, where it had been printed
// liquid at 290 K. Benzene and p-xylene have no published line shipped: their melting point is
// estimated by Clausius-Clapeyron, dTm/dp = Tm dV / dH, from the heat of fusion (9870 and 17110
// J/mol) and the liquid's volume at the melting point (87.33 cm3/mol from benzene's 0.8945
// g/cm3, 122.6 from p-xylene's 0.866), the volume of fusion 4.6 % to 15 % of it, in the
// Simon-Glatzel form of exponent 1.5: benzene at 50 MPa freezes at 284.3 to 296.8 K, about its
// 292 K (19 C) from its measured volume of fusion; p-xylene at 40 MPa at 290.4 to 298.6 K,
// about its measured 297 to 300 K. A liquid below the least estimate, less the 2 K margin, is
// refused; one between that and the most is warned of by name, state and span, as it may be
// solid.
TEST_F(PropertyRangeJobRun, AMeltingPointMovesWithThePressureForEveryComponent)
{
    const auto simon = [](double tm, double a, double c, double mpa) {
        return tm * std::pow(1.0 + mpa / a, 1.0 / c);
    };
    const double cyclohexane =
        279.69 + simon(279.7, 383.4, 1.41, 60.0) - simon(279.7, 383.4, 1.41, 0.101325);
    ASSERT_GT(cyclohexane, 305.0);
    ASSERT_LT(cyclohexane, 315.0);
    // The estimated band: slope s = Tm v f / dH at 1 atm, a = Tm / (1.5 s).
    const auto estimated = [&](double tm, double heat, double cm3, double share, double mpa) {
        const double s = tm * cm3 * 1e-6 * share / heat * 1e6; // K/MPa
        return simon(tm, tm / (1.5 * s), 1.5, mpa - 0.101325);
    };
    const double benzeneLo = estimated(278.68, 9870.0, 87.33, 0.046, 50.0),
                 benzeneHi = estimated(278.68, 9870.0, 87.33, 0.15, 50.0);
    const double xyleneLo = estimated(286.41, 17110.0, 122.6, 0.046, 40.0),
                 xyleneHi = estimated(286.41, 17110.0, 122.6, 0.15, 40.0);
    // The reviewer's values from measured volumes of fusion lie within the estimates' spans.
    ASSERT_LT(benzeneLo, 292.15 - 2.0);
    ASSERT_GT(benzeneHi, 292.15 + 2.0);
    ASSERT_LT(xyleneLo, 297.0);
    ASSERT_GT(xyleneHi, 298.5);
    struct Case
    {
        const char* name;
        const char* component;
        double feedC, megapascal, outletK;
        int exit;           ///< VQ5's exit status
        const char* says;   ///< printed, followed by the value checked (C)
        double celsius;     ///< that value
        const char* second; ///< and a second value after it (C), or nullptr
        double secondCelsius;
    };
    const Case cases[] = {
        {"CYCLO", "cyclohexane", 50.0, 60.0, 290.0, 1, "below its melting point of ",
         cyclohexane - 273.15, nullptr, 0.0},
        {"CYCLOW", "cyclohexane", 50.0, 60.0, cyclohexane + 0.5, 0, nullptr, 0.0, nullptr, 0.0},
        {"BENZ50", "benzene", 25.0, 50.0, 288.15, 0, "may be solid: freezes ", benzeneLo - 273.15,
         " to ", benzeneHi - 273.15},
        {"BENZ50S", "benzene", 25.0, 50.0, 278.15, 1, "below its melting point of ",
         benzeneLo - 273.15, nullptr, 0.0},
        {"BENZ50W", "benzene", 25.0, 50.0, benzeneHi + 0.5, 0, nullptr, 0.0, nullptr, 0.0},
        {"PXYL40", "p-xylene", 40.0, 40.0, 293.0, 0, "may be solid: freezes ", xyleneLo - 273.15,
         " to ", xyleneHi - 273.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char job[512];
        std::snprintf(job, sizeof job,
                      "job %s\ncomponents %s\nmodel PR PR\nunits SI\nstream 1 T %gC P %gMPa "
                      "flows kmol/h 100\nunit 1 FLAS in 1 out 2 3 set 2=2 3=%.3fK 4=%gMPa\n",
                      c.name, c.component, c.feedC, c.megapascal, c.outletK, c.megapascal);
        writeJob(c.name, job);
        EXPECT_EQ(run(), c.exit) << log;
        if (!c.says) {
            EXPECT_EQ(log.find("would be solid"), std::string::npos) << log;
            EXPECT_EQ(log.find("may be solid"), std::string::npos) << log;
            continue;
        }
        EXPECT_NEAR(meltingNumberAfter(log, c.says), c.celsius, 0.3) << log;
        if (c.second) {
            const std::size_t at = log.find(c.says);
            ASSERT_NE(at, std::string::npos) << log;
            EXPECT_NEAR(meltingNumberAfter(log.substr(at), c.second), c.secondCelsius, 0.3) << log;
            // Warned once, for the outlet the run printed.
            EXPECT_EQ(log.find(c.says, at + 1), std::string::npos) << log;
        }
    }
}

// A solution's liquidus is judged for every component that can crystallise, each by its own heat
// of fusion (ideal solubility, T = Tm / (1 - R ln x / dS)): n-hexadecane (53358 J/mol at
// 291.308 K, dS 183.17 J/(mol K)) in n-decane had taken the database's lowest entropy of
// fusion, 3.3 J/(mol K), for want of a listed heat, and half and half was pumped as a liquid at
// 265 K where it is a wax below 282.42 K. Hand liquidus: hexadecane at 0.5 282.42 K, at 0.2
// 271.47 K, at 0.8 288.39 K; n-octadecane (61986 J/mol at 301.33 K, dS 205.71) at 0.3 in toluene
// 287.35 K. A liquid below the liquidus less its margin (0.05 K and half the depression, at most
// 2 K) is refused naming the component; one above the liquidus stands.
TEST_F(PropertyRangeJobRun, EveryComponentOfASolutionIsJudgedByItsOwnLiquidus)
{
    constexpr double R = 8.314462618;
    const auto liquidus = [&](double tm, double heat, double x) {
        return tm / (1.0 - R * std::log(x) / (heat / tm));
    };
    struct Case
    {
        const char* name;
        const char* components;
        double x;          ///< the mole fraction of the crystallising (first) component
        double tm, heat;   ///< its melting point [K] and heat of fusion [J/mol]
        double aboveK;     ///< the outlet's temperature above (+) or below (-) the liquidus
        const char* named; ///< the component the refusal names
    };
    const Case cases[] = {
        {"WAX50", "n-hexadecane n-decane", 0.5, 291.308, 53358.0, -2.5, "N-hexadecane"},
        {"WAX50W", "n-hexadecane n-decane", 0.5, 291.308, 53358.0, 0.5, nullptr},
        {"WAX20", "n-hexadecane n-decane", 0.2, 291.308, 53358.0, -3.0, "N-hexadecane"},
        {"WAX20W", "n-hexadecane n-decane", 0.2, 291.308, 53358.0, 0.5, nullptr},
        {"WAX80", "n-hexadecane n-decane", 0.8, 291.308, 53358.0, -3.0, "N-hexadecane"},
        {"C18TOL", "n-octadecane toluene", 0.3, 301.33, 61986.0, -3.0, "N-octadecane"},
        {"C18TOLW", "n-octadecane toluene", 0.3, 301.33, 61986.0, 0.5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double T = liquidus(c.tm, c.heat, c.x) + c.aboveK;
        char job[512];
        std::snprintf(job, sizeof job,
                      "job %s\ncomponents %s\nmodel PR PR\nunits SI\nstream 1 T 330K P "
                      "101.325kPa flows kmol/h %g %g\nunit 1 FLAS in 1 out 2 3 set 2=2 3=%.3fK "
                      "4=101.325kPa\n",
                      c.name, c.components, 100.0 * c.x, 100.0 * (1.0 - c.x), T);
        writeJob(c.name, job);
        EXPECT_EQ(run(), c.named ? 1 : 0) << log;
        if (!c.named) {
            EXPECT_EQ(log.find("would be solid"), std::string::npos) << log;
            continue;
        }
        char says[96];
        std::snprintf(says, sizeof says, "mole fraction %s at ", c.named);
        ASSERT_NE(log.find(says), std::string::npos) << log;
        // The bound printed: the liquidus less the margin.
        const std::size_t below = log.find(", below ", log.find(says));
        ASSERT_NE(below, std::string::npos) << log;
        const double ideal = liquidus(c.tm, c.heat, c.x);
        const double margin = std::min(2.0, 0.05 + 0.5 * (c.tm - ideal));
        EXPECT_NEAR(std::stod(log.substr(below + 8)), ideal - margin - 273.15, 0.02) << log;
    }
    // The reviewer's pump: half and half at 265 K refused at the data check by hexadecane's.
    writeJob("WAXPUMP", "job WAXPUMP\ncomponents n-decane n-hexadecane\nmodel PR PR\nunits SI\n"
                        "stream 1 T 265K P 1MPa flows kmol/h 50 50\n"
                        "unit 1 PUMP in 1 out 2 set 2=20MPa\n");
    EXPECT_EQ(run(), 4) << log;
    EXPECT_NE(log.find("a liquid of 0.5 mole fraction N-hexadecane at -8.15 C"), std::string::npos)
        << log;
}

} // namespace
