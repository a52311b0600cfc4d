// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Water and methanol under the default free water with Peng-Robinson, as a user's run has them:
/// jobs written by tavjob, flash drums run with "VQ5 <job> /R". Between the three-phase point and
/// the water's boiling, methanol's vapour over the free water has, as one composition, a liquid
/// root of lower Gibbs energy (the mixture lies below its bubble point): the flash took that root
/// for the vapour and ended "reached its iteration limit" at 78 to 90 C. Each drum is held against
/// a free-water flash by hand: the vapour holds water at its saturation pressure (IAPWS-IF97
/// equation 30, the tests' own), methanol's at most its vapour pressure (Antoine's constants of
/// the NIST Chemistry WebBook, 288 to 357 K: log10 P/bar = 5.20409 - 1581.341 / (T/K - 33.5)).
#include "engine/tests/ProgramJobRun.h"
#include "testing/If97Region1.h"

#include <cmath>
#include <sstream>
#include <string>

namespace free_water_flash_run {

constexpr double P = 200.0;                     // kPa
constexpr double Water = 80.0, Methanol = 20.0; // kmol/h

double waterSaturationKPa(double tC)
{
    return 1000.0 * tav::test::if97r1::saturationMPa(tC + 273.15);
}

double methanolVapourKPa(double tC)
{
    return 100.0 * std::pow(10.0, 5.20409 - 1581.341 / (tC + 273.15 - 33.5));
}

class FreeWaterFlashRun : public tav::test::ProgramJobRun
{
protected:
    /// Runs one drum of the feed (80 water, 20 methanol kmol/h at 25 C and 2 bar) with `set`.
    void drum(const std::string& name, const std::string& set)
    {
        writeJob(name, "job " + name +
                           "\ncomponents water methanol\nmodel PR PR\nunits SI\n"
                           "stream 1 T 25C P 2bar flows kmol/h 80 20\n"
                           "unit 1 FLAS in 1 out 2 3 label B1 set " +
                           set + "\n");
        ASSERT_EQ(run(), 0) << set << "\n" << log;
        const auto records = streams();
        vapour = records.at(2);
        liquid = records.at(3);
    }
    SBUFFER vapour {}, liquid {};
};

constexpr double KmolPerLbmol = 0.45359237;

// Above the three-phase point all the methanol is vapour (its partial pressure under its vapour
// pressure) beside free water: y_w = Ps_w / P, V = 20 / (1 - y_w), the free water 80 - y_w V. At
// 80 C: Ps_w 47.41 kPa, y_w 0.2370, V 26.21 kmol/h, free water 73.79. The equation's water in the
// vapour stands within 2.5 % of the ideal one (its fugacity coefficients at 2 bar).
TEST_F(FreeWaterFlashRun, TemperaturePressureFlashPutsTheMethanolInTheVapourOverFreeWater)
{
    for (const double tC : {78.0, 80.0, 85.0, 90.0}) {
        std::ostringstream set;
        set << "2=2 3=" << tC << "C 4=2bar";
        drum("FWM" + std::to_string(int(tC)), set.str());
        const double yw = waterSaturationKPa(tC) / P;
        ASSERT_LT((1.0 - yw) * P, methanolVapourKPa(tC)) << tC;
        const double V = Methanol / (1.0 - yw), free = Water - yw * V;
        SCOPED_TRACE(tC);
        EXPECT_NEAR(vapour.total_flow * KmolPerLbmol, V, 0.01 * V);
        EXPECT_NEAR(vapour.comp_flow[1] * KmolPerLbmol, Methanol, 1e-4 * Methanol);
        EXPECT_NEAR(vapour.comp_flow[0] / vapour.total_flow, yw, 0.025 * yw);
        EXPECT_NEAR(liquid.total_flow * KmolPerLbmol, free, 0.005 * free);
        EXPECT_NEAR(liquid.comp_flow[1], 0.0f, 1e-6f);
    }
}

// Inside the jump of the vapour fraction, vapour fractions of 0.02 and 0.1 lie at the one
// temperature where methanol's liquid, its vapour and the free water stand together: Ps_w(T) +
// Ps_m(T) = P, 76.44 C by hand (the equation's 75.99: its fugacity coefficients). Both drums are
// at that one temperature, the vapour holding the water at its saturation pressure, and the
// methanol the vapour does not hold is liquid (a vapour fraction of 0.02 had been found 1 C above
// it, where the flash of the drum's own temperature puts all the methanol in the vapour).
TEST_F(FreeWaterFlashRun, VapourFractionInsideTheJumpLiesAtTheThreePhasePoint)
{
    double lo = 60.0, hi = 90.0;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (waterSaturationKPa(mid) + methanolVapourKPa(mid) < P ? lo : hi) = mid;
    }
    const double t3 = 0.5 * (lo + hi);
    ASSERT_NEAR(t3, 76.44, 0.02);
    double first = 0.0;
    for (const double vf : {0.02, 0.1}) {
        std::ostringstream set;
        set << "2=1 3=" << vf << " 4=2bar";
        drum(vf < 0.05 ? "FWV02" : "FWV10", set.str());
        SCOPED_TRACE(vf);
        const double tC = vapour.temperature / 1.8 - 273.15;
        EXPECT_NEAR(tC, t3, 0.5);
        if (first == 0.0)
            first = tC;
        EXPECT_NEAR(tC, first, 0.01);
        const double V = vf * (Water + Methanol);
        EXPECT_NEAR(vapour.total_flow * KmolPerLbmol, V, 1e-4 * V);
        const double yw = waterSaturationKPa(tC) / P;
        EXPECT_NEAR(vapour.comp_flow[0] / vapour.total_flow, yw, 0.025 * yw);
        EXPECT_NEAR((vapour.comp_flow[1] + liquid.comp_flow[1]) * KmolPerLbmol, Methanol,
                    1e-4 * Methanol);
        EXPECT_GT(liquid.comp_flow[1] * KmolPerLbmol, 0.5 * Methanol);
    }
}

} // namespace free_water_flash_run
