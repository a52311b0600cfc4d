// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Free water ("threephase freewater") beside a gas and beside liquid carbon dioxide: the gases
/// it dissolves by their published Henry's constants from 25 C to 150 C, and water's bubble point
/// with a trace of nitrogen in it. Jobs written by tavjob and run with "VQ5 <job> /R", as a
/// user's run has them.
#include "engine/records.h"
#include "engine/tests/ProgramJobRun.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace free_water_liquid_gas {

class FreeWaterLiquidGasRun : public tav::test::ProgramJobRun
{
};

struct Dissolved
{
    int gas;         ///< the gas's position in "water nitrogen methane"
    double tF;       ///< drum temperature [F], at 500 psia
    double henry;    ///< published Henry's constant [atm per mole fraction]
    double poynting; ///< the Poynting factor over the gas's fugacity coefficient, by hand
};

// Henry's constants of nitrogen and methane in water (Fernandez-Prini, Alvarez and Harvey, J.
// Phys. Chem. Ref. Data 32 (2003) 903; nitrogen's passing its maximum near 100 C): nitrogen
// 8.45e4, 1.156e5 and 8.93e4 atm at 25, 100 and 150 C, methane 3.90e4 and 5.28e4 atm at 25 and
// 150 C. The free water at 500 psia holds x = p / H over the Poynting factor (partial molar
// volumes 33 and 37 cm3/mol: 1.047, 1.036, 1.028 for nitrogen; 1.053, 1.032 for methane) and
// times the gas's fugacity coefficient (nitrogen 1.0; methane 0.95 at 25 C and 0.98 at 150 C
// near 30 atm).
const Dissolved Cases[] = {
    {1, 77.0, 8.45e4, 1.047}, {1, 212.0, 1.156e5, 1.036},       {1, 302.0, 8.93e4, 1.028},
    {2, 77.0, 3.90e4, 1.108}, {2, 302.0, 5.28e4, 1.032 / 0.98},
};

TEST_F(FreeWaterLiquidGasRun, FreeWaterHoldsGasesByTheirHenrysConstantsWhenHot)
{
    std::ostringstream job;
    job << "job FWHOT\ncomponents water nitrogen methane\nmodel PR PR\nthreephase freewater\n";
    int k = 0;
    for (const Dissolved& c : Cases) {
        const int s = 10 * k + 1;
        job << "stream " << s << " T " << c.tF << "F P 500psia flows lbmol/h 100 "
            << (c.gas == 1 ? 10 : 0) << " " << (c.gas == 2 ? 10 : 0) << "\nunit " << k + 1
            << " FLAS in " << s << " out " << s + 1 << " " << s + 2 << " " << s + 3
            << " set 2=2 3=" << c.tF << "F 4=500psia\n";
        ++k;
    }
    // Water with 1e-5 of nitrogen at 100 psia boils where water's vapour pressure is 100 psia
    // less x H (H 1.0e5 atm near 160 C): 87.3 psia by the steam tables, 318.5 F.
    job << "stream 91 T 300F P 100psia flows lbmol/h 100 0.001 0\n"
           "unit 9 FLAS in 91 out 92 93 94 set 2=1 3=0 4=100psia\n";
    writeJob("FWHOT", job.str());
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    k = 0;
    for (const Dissolved& c : Cases) {
        const int s = 10 * k + 1;
        const std::string where = "gas " + std::to_string(c.gas) + " at " + std::to_string(c.tF);
        const SBUFFER& gas = records.at(short(s + 1));
        const SBUFFER& water = records.at(short(s + 3));
        ASSERT_GT(gas.total_flow, 1.0f) << where;
        ASSERT_GT(water.total_flow, 90.0f) << where;
        const double pAtm = 500.0 / 14.696 * gas.comp_flow[c.gas] / gas.total_flow;
        const double x = water.comp_flow[c.gas] / water.total_flow;
        const double published = pAtm / (c.henry * c.poynting);
        EXPECT_NEAR(x, published, 0.08 * published) << where;
        ++k;
    }
    EXPECT_NEAR(records.at(94).temperature, 318.5 + 459.67, 1.5);
}

// At its dew point a three-phase drum's K-values are the vapour's over the incipient toluene
// liquid (toluene y/x = 0.1, its share of the gas at its own dew point: both liquid outlets
// empty), and the report names that liquid's outlet, the second, as the stream of their x.
TEST_F(FreeWaterLiquidGasRun, DewPointKValuesNameTheLighterLiquidsOutlet)
{
    writeJob("FWDEW", "job FWDEW\ncomponents water nitrogen toluene\nmodel PR PR\n"
                      "threephase freewater\nstream 23 T 100F P 14.696psia flows lbmol/h 1 89 10\n"
                      "unit 8 FLAS in 23 out 24 25 26 set 2=4 3=1 4=100F\n");
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/FWDEW.doc", report)) << log;
    EXPECT_EQ(tav::test::printedNumber(report, "y/x with x of stream"), 25.0) << report;
    const std::string table = report.substr(std::min(report.find(" K-values\n"), report.size()));
    EXPECT_NEAR(tav::test::printedNumber(table, " Toluene"), 0.1, 0.01) << report;
}

} // namespace free_water_liquid_gas
