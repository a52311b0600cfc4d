// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Methane, water and n-decane (20/60/20 lbmol/h) under the default free water with
/// Peng-Robinson, as a user's run has them (tavjob, then "VQ5 <job> /R"): a vapour with much
/// water, too little for free water to form, whose first liquid is a decane-rich liquid holding
/// water. The same liquid taken dry would not form until some 9 F lower, so the drum had printed
/// the feed all vapour at 470 F and its dew point 477.09 F.
///
/// Outside values, Peng-Robinson worked by hand (a short script of the standard equation:
/// Tc/Pc/omega 190.56 K/45.99 bar/0.011 for methane, 647.1 K/220.64 bar/0.3449 for water,
/// 617.7 K/21.1 bar/0.4923 for n-decane; k_ij 0.5 methane-water, 0.0411 methane-decane, 0.5
/// water-decane; the two-phase flash of all three components by successive substitution, no
/// free water forming since water's partial pressure stays below its vapour pressure):
///   dew point at 600 psia 485.58 F; dew pressure at 470 F 471.18 psia;
///   at 470 F and 600 psia a liquid of 4.48 % of the feed, x = 0.0386 / 0.1406 / 0.8208;
///   at 480 F and 600 psia a liquid of 1.72 % of the feed, x water 0.1401;
///   at 482 F and 600 psia a liquid of 1.12 % of the feed, x water 0.1401.
/// A drum below that dew point holds that liquid, or fails by name; never the vapour alone.
#include "engine/tests/ProgramJobRun.h"
#include "testing/IndependentCubic.h"

#include <cmath>
#include <sstream>
#include <string>

namespace free_water_other_liquid {

class FreeWaterOtherLiquid : public tav::test::ProgramJobRun
{
};

constexpr double Rankine = 459.67; // the records hold R

std::string feed(int id)
{
    return "stream " + std::to_string(id) + " T 520F P 600psia flows lbmol/h 20 60 20\n";
}

const char* const Head = "components methane water n-decane\nmodel PR PR\n";

TEST_F(FreeWaterOtherLiquid, DewPointIsWhereTheWaterHoldingLiquidEnds)
{
    writeJob("FWDEW", std::string("job FWDEW\n") + Head + feed(1) +
                          "unit 1 FLAS in 1 out 2 3 set 2=1 3=1 4=600psia\n" + feed(11) +
                          "unit 2 FLAS in 11 out 12 13 set 2=4 3=1 4=470F\n" + feed(21) +
                          "unit 3 FLAS in 21 out 22 23 set 2=2 3=500F 4=600psia\n");
    ASSERT_EQ(run(), 0) << log;
    const auto s = streams();
    struct Row
    {
        short vapour, liquid;
        double T, P; ///< F, psia, the hand calculation's where found
        double tolT, tolP;
    };
    const Row rows[] = {
        {2, 3, 485.58, 600.0, 1.5, 1e-3},   // dew point by temperature
        {12, 13, 470.0, 471.18, 1e-3, 2.5}, // dew pressure (0.5 %)
        {22, 23, 500.0, 600.0, 1e-3, 1e-3}, // above the dew point: the feed is the vapour
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("stream " + std::to_string(r.vapour));
        const SBUFFER& v = s.at(r.vapour);
        EXPECT_NEAR(v.temperature, r.T + Rankine, r.tolT);
        EXPECT_NEAR(v.pressure, r.P, r.tolP);
        EXPECT_NEAR(v.total_flow, 100.0, 1e-3);
        EXPECT_NEAR(v.comp_flow[1], 60.0, 1e-3);
        EXPECT_LT(s.at(r.liquid).total_flow, 1e-4f);
    }
    // The dew points of the liquid taken dry lie 8 to 9 F (and 130 psia) short of these.
    EXPECT_GT(s.at(2).temperature, 477.09 + 6.0 + Rankine);
}

TEST_F(FreeWaterOtherLiquid, DrumBelowItsDewPointHoldsTheLiquidOrFailsByName)
{
    writeJob("FWBELOW", std::string("job FWBELOW\n") + Head + feed(1) +
                            "unit 1 FLAS in 1 out 2 3 set 2=2 3=470F 4=600psia\n" + feed(11) +
                            "unit 2 FLAS in 11 out 12 13 set 2=2 3=480F 4=600psia\n");
    run();
    const auto s = streams();
    struct Row
    {
        int unit;
        short vapour, liquid;
        double share, water; ///< the hand calculation's liquid share of the feed, its x water
    };
    const Row rows[] = {{1, 2, 3, 0.0448, 0.1406}, {2, 12, 13, 0.0172, 0.1401}};
    for (const Row& r : rows) {
        SCOPED_TRACE("unit " + std::to_string(r.unit));
        const bool calculated = s.count(r.vapour) && s.at(r.vapour).total_flow > 0.0f;
        if (!calculated) {
            EXPECT_NE(log.find("unit " + std::to_string(r.unit) + " (FLAS)"), std::string::npos)
                << log;
            EXPECT_NE(log.find("not calculated"), std::string::npos) << log;
            continue;
        }
        const SBUFFER& v = s.at(r.vapour);
        const SBUFFER& l = s.at(r.liquid);
        EXPECT_NEAR(v.total_flow + l.total_flow, 100.0, 1e-3);
        EXPECT_NEAR(l.total_flow / 100.0, r.share, 0.1 * r.share);
        ASSERT_GT(l.total_flow, 0.0f);
        EXPECT_NEAR(l.comp_flow[1] / l.total_flow, r.water, 0.1 * r.water);
        EXPECT_GT(l.comp_flow[2], 0.75f * l.total_flow) << "decane-rich";
        EXPECT_NEAR(v.temperature, (r.unit == 1 ? 470.0 : 480.0) + Rankine, 1e-3);
    }
}

// Under "threephase freewater" the feed at 482 F holds its decane-rich liquid too, and a drum
// cooling it to 470 F runs: with the feed taken all vapour its entropy had been a vapour's, and
// the drum failed its second law.
TEST_F(FreeWaterOtherLiquid, ThreePhaseDrumCoolingTheFeedBelowItsDewPointRuns)
{
    writeJob("FWCOOL",
             std::string("job FWCOOL\n") + Head +
                 "threephase freewater\nstream 1 T 482F P 600psia flows lbmol/h 20 60 20\n"
                 "unit 1 FLAS in 1 out 2 3 set 2=2 3=470F 4=600psia\n");
    ASSERT_EQ(run(), 0) << log;
    const auto s = streams();
    const SBUFFER& in = s.at(1);
    EXPECT_NEAR(1.0 - in.vapor_fraction, 0.0112, 0.1 * 0.0112);
    const SBUFFER& v = s.at(2);
    const SBUFFER& l = s.at(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(v.comp_flow[i] + l.comp_flow[i], in.comp_flow[i], 1e-4) << i;
    ASSERT_GT(l.total_flow, 1.0f);
    EXPECT_GT(l.comp_flow[2], 0.75f * l.total_flow) << "decane-rich";
}

// The same gas cooled to 470 F and 480 F at 600 psia under "threephase freewater" holds the
// liquid the equation gives it, not the one its K-values' solubility correlation of water gives:
// the drum had printed 2.42 % of its feed as liquid holding 9 % water at 470 F, and at 480 F a
// dry liquid beside 0.24 lbmol/h of free water under a vapour whose water stood at two thirds of
// water's vapour pressure. The outside value is this test's own Peng-Robinson flash of the
// three components (testing/IndependentCubic.h: the constants of its header, k_ij as above),
// held where no free water forms: the vapour's water fugacity below water's vapour pressure
// (Wagner and Pruss) by a tenth and more.
TEST_F(FreeWaterOtherLiquid, ThreePhaseDrumHoldsTheEquationsLiquid)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos eos({cubic::Methane, cubic::Water, cubic::Decane},
                         {{0.0, 0.5, 0.0411}, {0.5, 0.0, 0.5}, {0.0411, 0.5, 0.0}}, true);
    int k = 0;
    for (const double F : {470.0, 480.0}) {
        SCOPED_TRACE(std::to_string(F) + " F");
        const double T = (F + Rankine) / 1.8, P = 600.0 * cubic::PaPerPsia;
        const cubic::Eos::Split hand = eos.flash({0.2, 0.6, 0.2}, T, P);
        ASSERT_TRUE(hand.twoPhase);
        const double share = 1.0 - hand.beta;
        cubic::Vec lnphi;
        double Z = 0.0;
        eos.lnphi(hand.y, T, P, 1, lnphi, Z);
        ASSERT_LT(hand.y[1] * std::exp(lnphi[1]) * P, 0.9 * cubic::waterVapourPressure(T));
        // By hand: 4.45 % of the feed holding 14.06 % water at 470 F, 1.69 % holding 14.02 % at
        // 480 F.
        EXPECT_NEAR(share, F < 475.0 ? 0.0445 : 0.0169, 0.001);
        const std::string name = "FWTPL" + std::to_string(k++);
        std::ostringstream set;
        set << "3=" << F << "F 4=600psia";
        writeJob(name, "job " + name + "\n" + Head +
                           "threephase freewater\nstream 1 T 520F P 600psia flows lbmol/h 20 60 "
                           "20\nunit 1 FLAS in 1 out 2 3 4 set 2=2 " +
                           set.str() + "\n");
        ASSERT_EQ(run(), 0) << log;
        const auto s = streams();
        const SBUFFER& l = s.at(3);
        EXPECT_LT(s.at(4).total_flow, 1e-4f) << "no free water";
        EXPECT_NEAR(l.total_flow / 100.0, share, 0.03 * share);
        ASSERT_GT(l.total_flow, 0.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(l.comp_flow[i] / l.total_flow, hand.x[std::size_t(i)],
                        0.03 * hand.x[std::size_t(i)])
                << i;
    }
}

} // namespace free_water_other_liquid
