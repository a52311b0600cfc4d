// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Drums at 1 atm boiling water beside a liquid that does not mix with it, under the free water
/// set aside by default with Peng-Robinson and Soave: at their three-phase point, past the point
/// where one of the two liquids runs out, and at the bubble point of a liquid holding less water
/// than it dissolves. Jobs written by tavjob and run by "VQ5 /R", as a user's run has them.
///
/// Outside values, by hand: Raoult's law for liquids that do not mix, the vapour over them at
/// P = Pw(T) + Po(T), with the Antoine equations (log10 mmHg, C): water 8.07131 / 1730.63 /
/// 233.426, carbon tetrachloride 6.84083 / 1177.91 / 220.576, chloroform 6.95465 / 1170.966 /
/// 226.232, 1,2-dichloroethane 7.0253 / 1271.3 / 222.9, chlorobenzene 6.97808 / 1431.83 / 217.55,
/// n-hexane 6.87601 / 1171.17 / 224.41, benzene 6.90565 / 1211.033 / 220.79.
///   carbon tetrachloride: 66.99 C = 152.6 F, the vapour's water y_w = Pw / P = 0.269;
///   chloroform: 55.90 C = 132.6 F;
///   1,2-dichloroethane: 71.57 C = 160.8 F, y_w = 0.328, the water running out of 40/10 at a
///   vapour fraction of 10 / 0.328 / 50 = 0.61: 0.3 lies on the three-phase point;
///   chlorobenzene: 90.89 C = 195.6 F, y_w = 0.715, the water running out of 40/10 at 0.28: at 0.3
///   the vapour holds all 10 of water and 5 of chlorobenzene over chlorobenzene alone, which
///   boils at y P = P / 3, 95.46 C = 203.8 F;
///   n-hexane: 61.43 C = 142.6 F; a vapour of 80/20 n-hexane and water has its dew point where
///   the hexane condenses, y P = Ph, 61.79 C = 143.2 F, above that point (water's own dew point
///   there, 140.8 F, lies below it, where the whole condenses).
/// The equations' own vapour pressures move these by up to some 2 F.
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace freewaterboiling {

class FreeWaterBoilingJob : public tav::test::JobRun
{
};

double fahrenheit(const SBUFFER& s)
{
    return s.temperature - 459.67;
}

// The drum asked a vapour fraction (mode 1) finds the temperature, which its own judge of the
// printed phases confirms. Water beside a liquid heavier than it (carbon tetrachloride, chloroform,
// 1,2-dichloroethane, chlorobenzene) had been refused at its three-phase point by the judge's
// flash of the printed vapour, which found it all liquid there and 2 R hotter (the equation's
// liquid holding a tenth of water beside the free water); 1,2-dichloroethane had been printed at
// 168.8 F, its water liquid printed beside a vapour holding water at two thirds of its vapour
// pressure and the two liquids boiling; chlorobenzene's water boiling out first had been refused;
// n-hexane's dew point had been its water's, 2.8 F below it, the vapour all liquid there.
TEST_F(FreeWaterBoilingJob, DrumBoilsWaterBesideAnotherLiquidWhereTheirVapourPressuresSay)
{
    const struct
    {
        const char* other;
        const char* model;
        const char* flows; ///< other, water [lbmol/h]
        const char* vf;
        double F, tolF; ///< by hand
        double water;   ///< the vapour's water fraction by hand
    } cases[] = {
        {"\"carbon tetrachloride\"", "PR PR", "50 50", "0.01", 152.6, 2.0, 0.269},
        {"\"carbon tetrachloride\"", "PR PR", "50 50", "0.3", 152.6, 2.0, 0.269},
        {"\"carbon tetrachloride\"", "SRK SRK", "50 50", "0.01", 152.6, 2.0, 0.269},
        {"chloroform", "PR PR", "50 50", "0.01", 132.6, 2.0, 0.162},
        {"1,2-dichloroethane", "PR PR", "40 10", "0.3", 160.8, 1.5, 0.328},
        {"1,2-dichloroethane", "SRK SRK", "40 10", "0.3", 160.8, 1.5, 0.328},
        {"chlorobenzene", "PR PR", "40 10", "0.3", 203.8, 2.5, 10.0 / 15.0},
        {"chlorobenzene", "SRK SRK", "40 10", "0.3", 203.8, 2.5, 10.0 / 15.0},
        {"n-hexane", "PR PR", "40 10", "1", 143.2, 1.5, 0.2},
        {"n-hexane", "SRK SRK", "40 10", "1", 143.2, 1.5, 0.2},
    };
    for (const auto& c : cases) {
        const std::string job = std::string("components ") + c.other + " water\nmodel " + c.model +
                                "\nstream 1 T 50F P 14.696psia flows lbmol/h " + c.flows +
                                "\nunit 1 FLAS in 1 out 2 3 4 set 2=1 3=" + c.vf +
                                " 4=14.696psia\n";
        SCOPED_TRACE(job);
        ASSERT_EQ(runProgramFresh(job), 0) << log;
        const SBUFFER vapour = stream(2);
        EXPECT_NEAR(fahrenheit(vapour), c.F, c.tolF);
        const double fed = vapour.total_flow + stream(3).total_flow + stream(4).total_flow;
        EXPECT_NEAR(vapour.total_flow / fed, std::stod(c.vf), 1e-3);
        // (A degree moves water's vapour pressure by some 4 %: 0.013 of the water fraction.)
        EXPECT_NEAR(vapour.comp_flow[1] / vapour.total_flow, c.water, 0.015);
    }
}

// The three-phase vapour of carbon tetrachloride and water (26.2/73.8, y_w near the 0.269 above)
// flashed at 1 atm: at 155 F, above the three-phase point, each component stands below its vapour
// pressure (water 3.85 psia against 4.19, carbon tetrachloride 10.85 against 11.22): all vapour;
// at 150 F both stand above theirs (against 3.71 and 10.25), below the three-phase point, where no
// vapour stands beside the two liquids: all liquid. The flash at 153 and 155 F had printed it all
// liquid and nine tenths vapour, a liquid holding the equation's tenth of water.
TEST_F(FreeWaterBoilingJob, ThreePhaseVapourIsAVapourAboveItsPointAndLiquidsBelow)
{
    const struct
    {
        const char* model;
        const char* F;
        double vf;
    } cases[] = {{"PR PR", "155F", 1.0},
                 {"PR PR", "153F", 1.0},
                 {"SRK SRK", "155F", 1.0},
                 {"PR PR", "150F", 0.0}};
    for (const auto& c : cases) {
        const std::string job = std::string("components \"carbon tetrachloride\" water\nmodel ") +
                                c.model + "\nstream 1 T 50F P 14.696psia flows lbmol/h 73.8 26.2" +
                                "\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=" + c.F + " 4=14.696psia\n";
        SCOPED_TRACE(job);
        ASSERT_EQ(runProgramFresh(job), 0) << log;
        EXPECT_NEAR(stream(2).total_flow / 100.0, c.vf, 1e-3);
    }
}

// A liquid holding 0.2 % water, below what it dissolves, boils as one liquid: its bubble point at
// 1 atm is where x_o Po + (x_w / x_sat) Pw = P. For n-hexane, whose published water solubility
// near 64 C is x_sat 2.5e-3 to 3.6e-3, 144.9 to 147.8 F; for the others between where its water
// would boil at its whole vapour pressure and where it would not boil at all (x_o Po = P):
// benzene 156.5 to 176.3 F, carbon tetrachloride 152.7 to 170.5 F, chloroform 132.7 to 142.3 F,
// each widened by the 2 F of the equations' own vapour pressures (n-hexane's by 0.5 F: its
// equations' boiling point at 1 atm lies within 0.4 F of Antoine's 155.8 F). The drum prints no
// vapour and one liquid holding all the water, which its judge confirms: the free-water flash
// had found a vapour of 1 to 3 % holding all the water there beside a dry liquid and refused
// the drum.
TEST_F(FreeWaterBoilingJob, LiquidHoldingLessWaterThanItDissolvesBoilsAsOneLiquid)
{
    const struct
    {
        const char* other;
        const char* model;
        double lo, hi; ///< F
    } cases[] = {
        {"n-hexane", "PR PR", 144.9 - 0.5, 147.8 + 0.5},
        {"benzene", "PR PR", 156.5 - 2.0, 176.3 + 2.0},
        {"benzene", "SRK SRK", 156.5 - 2.0, 176.3 + 2.0},
        {"\"carbon tetrachloride\"", "PR PR", 152.7 - 2.0, 170.5 + 2.0},
        {"chloroform", "SRK SRK", 132.7 - 2.0, 142.3 + 2.0},
    };
    for (const auto& c : cases) {
        const std::string job = std::string("components water ") + c.other + "\nmodel " + c.model +
                                "\nstream 1 T 80F P 14.696psia flows lbmol/h 0.2 99.8\n"
                                "unit 1 FLAS in 1 out 2 3 4 set 2=1 3=0 4=14.696psia\n";
        SCOPED_TRACE(job);
        ASSERT_EQ(runProgramFresh(job), 0) << log;
        // The one liquid leaves by the outlet of its kind beside water (the second for a liquid
        // lighter than water, the third for a heavier one); the other carries nothing.
        const SBUFFER second = stream(3), third = stream(4);
        const SBUFFER& liquid = second.total_flow > third.total_flow ? second : third;
        const SBUFFER& none = second.total_flow > third.total_flow ? third : second;
        EXPECT_GT(fahrenheit(liquid), c.lo);
        EXPECT_LT(fahrenheit(liquid), c.hi);
        EXPECT_LT(stream(2).total_flow, 1e-3f) << "no vapour";
        EXPECT_LT(none.total_flow, 1e-4f) << "no free water";
        EXPECT_NEAR(liquid.comp_flow[0], 0.2, 1e-4);
        EXPECT_NEAR(liquid.total_flow, 100.0, 1e-3);
    }
}

} // namespace freewaterboiling
} // namespace
