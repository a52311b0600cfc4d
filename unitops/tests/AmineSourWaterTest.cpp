// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The amine and sour-water models in jobs written with tavjob: equilibrium constants against
/// published dissociation constants, partial pressures of dilute gases over water against
/// published Henry's-law constants, the amine liquid's heat of absorption worked by hand, and a
/// flash drum run on the sour-water model.
#include "engine/thermo/AmineSourWater.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/props/AmineEquilibria.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class AmineSourWater : public tav::test::JobRun
{
};

/// Partial pressure [atm] of component i of the liquid x (mole amounts, water first) at T [R] and
/// P [psia] by the job's K-values: p = K x / sum(x) P.
double partialPressure(std::vector<float> x, int i, double T, double P)
{
    std::vector<float> y(x.size(), 0.0f), K(x.size(), 1.0f), species(200, 0.0f);
    y[std::size_t(i)] = 1.0f;
    double total = 0.0;
    for (float v : x)
        total += v;
    MDL_KVL(y.data(), x.data(), T, P, K.data(), species.data());
    return K[std::size_t(i)] * x[std::size_t(i)] / total * P / 14.696;
}

// The equilibrium constants of the amine model at 25 C (536.67 R) against the published
// dissociation constants at 25 C: H2S pKa1 7.0, carbonic acid pKa1 6.35 and pKa2 10.33, water
// pKw 14.00 (CRC Handbook of Chemistry and Physics, "Dissociation constants of inorganic acids
// and bases"), MDEA-H+ pKa 8.56 (Kamps and Maurer, J. Chem. Eng. Data 41 (1996) 1505); within a
// factor of 1.25, MDEA within 2.
TEST_F(AmineSourWater, EquilibriumConstantsAgainstPublishedDissociationConstants)
{
    open("components 62 250 744 49 50\nmodel 12 8\nstream 1 T 77F P 20psia flows 100 5 5 1 1\n");
    amsour_eqconst(536.67);
    const float* a = ams->a;
    const struct
    {
        const char* what;
        int element;
        double published, factor;
    } cases[] = {{"H2S first dissociation", 17, 1.0e-7, 1.25},
                 {"CO2 first dissociation", 18, std::pow(10.0, -6.35), 1.25},
                 {"CO2 second dissociation", 19, std::pow(10.0, -10.33), 1.25},
                 {"water ionisation", 21, 1.0e-14, 1.25},
                 {"MDEA-H+ dissociation", 29, std::pow(10.0, -8.56), 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(a[c.element], c.published * c.factor);
        EXPECT_GT(a[c.element], c.published / c.factor);
    }
    // Without the sour-water model or ammonia the ammonia constants stay unset.
    EXPECT_EQ(a[20], 0.0f);
    EXPECT_EQ(a[24], 0.0f);
}

// Dilute gases over water on the sour-water model at 25 C: the partial pressure of each follows
// Henry's law with the published constants H = c/p at 298.15 K (R. Sander, Atmos. Chem. Phys. 15
// (2015) 4399): NH3 59 mol/(kg atm), H2S 0.10, CO2 0.034, within 15 %. Ammonia at 0.1 mol/kg is
// 2 % ionised, so its free molality (from the model's speciation) is used; the acid gases are
// practically all molecular.
TEST_F(AmineSourWater, DiluteGasesOverSourWaterFollowHenrysLaw)
{
    open("components 62 63 50 49\nmodel 13 3\nstream 1 T 77F P 20psia flows 100 0.1 0.01 0.01\n");
    // 1 mol water (18.015 g) per 55.51 mol/kg; 0.0018 mol NH3 is 0.0999 mol/kg of solution.
    const double pNh3 = partialPressure({1.0f, 0.0018f, 0.0f, 0.0f}, 1, 536.67, 14.696);
    const double freeNh3 = ams->a[37];
    EXPECT_NEAR(freeNh3, 0.0999, 0.005);
    EXPECT_NEAR(pNh3, freeNh3 / 59.0, 0.15 * freeNh3 / 59.0);
    const double pH2s = partialPressure({1.0f, 0.0f, 0.00018f, 0.0f}, 2, 536.67, 14.696);
    EXPECT_NEAR(pH2s, ams->a[2] / 0.10, 0.15 * ams->a[2] / 0.10);
    const double pCo2 = partialPressure({1.0f, 0.0f, 0.0f, 0.00018f}, 3, 536.67, 14.696);
    EXPECT_NEAR(pCo2, ams->a[1] / 0.034, 0.15 * ams->a[1] / 0.034);
}

// The amine liquid's enthalpy (model 8) is the SRK enthalpy (model 3) less 0.9 times the heat of
// absorption of the absorbed acid gases: for MEA 825 Btu/lb of CO2 and 550 Btu/lb of H2S, for
// MDEA 600 and 522. Worked here: 3 lbmol CO2 of 44.01 lb/lbmol and 0.5 lbmol H2S of 34.08
// lb/lbmol, with the absorbed shares a = (total - free)/total of the model's chemistry.
TEST_F(AmineSourWater, AmineLiquidEnthalpyIsSrkLessTheHeatOfAbsorption)
{
    const struct
    {
        const char* amine;
        double qCo2, qH2s;
    } cases[] = {{"250", 825.0, 550.0}, {"744", 600.0, 522.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amine);
        open(std::string("components 62 ") + c.amine +
             " 49 50\nmodel 12 8\nstream 1 T 104F P 20psia flows 100 12 3 0.5\n");
        std::vector<float> liquid {100.0f, 12.0f, 3.0f, 0.5f};
        float h8 = 0.0f, h3 = 0.0f, v8 = 0.0f, v3 = 0.0f;
        enthalpy(liquid.data(), 563.67, 20.0, 0, &h8);
        const double absorbedCo2 = (double(ams->a[1]) - ams->a[35]) / ams->a[1];
        const double absorbedH2s = (double(ams->a[2]) - ams->a[36]) / ams->a[2];
        EXPECT_GT(absorbedCo2, 0.9);
        enthalpy(liquid.data(), 563.67, 20.0, 1, &v8);
        modeh = 3;
        enthalpy(liquid.data(), 563.67, 20.0, 0, &h3);
        enthalpy(liquid.data(), 563.67, 20.0, 1, &v3);
        modeh = 8;
        const double Q =
            0.9 * (absorbedCo2 * 3.0 * 44.01 * c.qCo2 + absorbedH2s * 0.5 * 34.08 * c.qH2s);
        EXPECT_NEAR(h8, h3 - Q, 1e-4 * std::fabs(h3) + 1.0);
        EXPECT_FLOAT_EQ(v8, v3); // a vapour keeps the SRK enthalpy
    }
}

// A sour-water flash drum at 200 F and 15 psia, run as a user's run does: the vapour takes
// hydrogen sulphide more readily than ammonia (the ionised share of both holds them in the
// water), the balances close.
TEST_F(AmineSourWater, SourWaterDrumRun)
{
    open("components 62 63 50\nmodel 13 3\nstream 1 T 200F P 20psia flows 100 1 1\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=659.67 4=15\n");
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    const SBUFFER feed = stream(1), v = stream(2), l = stream(3);
    ASSERT_GT(v.total_flow, 0.1f);
    ASSERT_GT(l.total_flow, 0.1f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(v.comp_flow[i] + l.comp_flow[i], feed.comp_flow[i], 1e-4 * feed.comp_flow[i]);
    const auto ratio = [&](int i) {
        return (v.comp_flow[i] / v.total_flow) / (l.comp_flow[i] / l.total_flow);
    };
    EXPECT_GT(ratio(2), ratio(1));
    EXPECT_GT(ratio(1), ratio(0));
    // The outlets carry the feed's enthalpy plus the duty.
    EXPECT_NEAR(v.enthalpy + l.enthalpy - feed.enthalpy, param(1, 5),
                1e-4 * std::fabs(feed.enthalpy));
}

} // namespace
