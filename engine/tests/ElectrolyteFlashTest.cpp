// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte flash on a sodium chloride and carbon dioxide brine of a job loaded as the
/// program loads it: its modes and their limits, the caller's feed left as it was, and the check
/// that refuses a split that does not hold (a balance, a reaction, the phase equilibrium or the
/// flash's condition off), so that no such split is ever reported as converged.
#include "engine/flash/ElectrolyteFlash.h"

#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/flash/ElectrolyteSolve.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/handovers.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/tests/BrineTestJob.h"
#include "engine/thermo/ElectrolyteK.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double WaterPerKg = 55.50837;

double rankine(double celsius)
{
    return (celsius + 273.15) * 1.8;
}

/// One flash's outputs.
struct Split
{
    short status = -9;
    float T = 0.0f, P = 0.0f, Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, vf = 0.0f,
          dH = 0.0f;
    std::vector<float> V, L, K, species;
};

/// The brine job of BrineTestJob.h.
class ElectrolyteFlashBrine : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::test::writeBrineJob(job);
        elec_method = 0;
        job.load();
    }
    Split flash(short mode, std::vector<float>& feed, double Hin, double a, double b, float T0 = 0)
    {
        Split s;
        s.V.assign(200, 0.0f);
        s.L.assign(200, 0.0f);
        s.K.assign(200, 0.0f);
        s.species.assign(200, 0.0f);
        s.T = T0;
        s.P = 14.696f;
        s.status = E_Flash(mode, feed.data(), Hin, a, b, &s.T, &s.P, s.V.data(), s.L.data(), &s.Vt,
                           &s.Lt, &s.Hv, &s.Hl, &s.Ht, &s.vf, s.K.data(), &s.dH, s.species.data());
        return s;
    }
    tav::test::JobFixture job;
};

TEST_F(ElectrolyteFlashBrine, ModesSolveTheBrineAndLeaveTheFeedAsItWas)
{
    ASSERT_EQ(nspecies, 9);
    ASSERT_EQ(nc, 3);
    // 3 mol/kg NaCl and 0.5 mol/kg CO2 per kg of water (amounts in lbmol per 1000 lb).
    std::vector<float> feed = {float(WaterPerKg), 0.5f, 3.0f};
    const std::vector<float> fed = feed;
    // (A reference enthalpy other than 0 asks the flash for the phase enthalpies.)
    const Split tp = flash(2, feed, 1.0, rankine(25.0), 14.696);
    ASSERT_EQ(tp.status, 0);
    EXPECT_EQ(feed, fed);
    EXPECT_FLOAT_EQ(tp.T, float(rankine(25.0)));
    // Nearly all the CO2 leaves (about 0.03 mol/kg stays under 1 atm); the water's share of the
    // vapour is its vapour pressure over the brine, about 3 % of 1 atm.
    EXPECT_GT(tp.Vt, 0.4f);
    EXPECT_LT(tp.L[1], 0.05f);
    EXPECT_NEAR(tp.V[0] / tp.Vt, 0.028, 0.006);

    // The adiabatic flash of that split's enthalpy at 1 atm returns to 25 C.
    std::vector<float> again = fed;
    const Split ph = flash(5, again, tp.Ht, 14.696, rankine(40.0));
    ASSERT_EQ(ph.status, 0);
    EXPECT_NEAR(ph.T, rankine(25.0), 0.05);
    EXPECT_NEAR(ph.Vt, tp.Vt, 1e-3 * tp.Vt);

    // Vapour fractions are held in [0.00001, 0.99995]: 0 gives the bubble point with a trace
    // of vapour.
    std::vector<float> brine = {float(WaterPerKg), 0.0f, 3.0f};
    const Split bubble = flash(1, brine, 0.0, 0.0, 14.696, float(rankine(90.0)));
    ASSERT_EQ(bubble.status, 0);
    EXPECT_NEAR(bubble.vf, 0.00001, 1e-7);
    EXPECT_GT(bubble.T, rankine(100.0));
    // The same vapour fraction at the bubble temperature gives back 1 atm.
    const Split vt = flash(4, brine, 0.0, 0.0, bubble.T);
    ASSERT_EQ(vt.status, 0);
    EXPECT_NEAR(vt.P, 14.696, 0.01);
    // All the water of a brine cannot evaporate: the salt stays, so 0.99995 is not reached and
    // the flash says so rather than giving a split.
    const Split dry = flash(1, brine, 0.0, 1.0, 14.696, float(rankine(110.0)));
    EXPECT_NE(dry.status, 0);
}

TEST_F(ElectrolyteFlashBrine, ASplitThatDoesNotHoldIsRefused)
{
    std::vector<float> feed = {float(WaterPerKg), 0.5f, 7.0f}; // above the NaCl solubility
    const double T = rankine(25.0), P = 14.696;
    const Split good = flash(2, feed, 0.0, T, P);
    ASSERT_EQ(good.status, 0);
    using tav::flash::electrolyteSplitHolds;
    auto check = [&](std::vector<float> V, std::vector<float> L, std::vector<float> sp,
                     const tav::flash::ElectrolyteGoal& s = tav::flash::ElectrolyteGoal {}) {
        return electrolyteSplitHolds(s, feed.data(), T, P, V.data(), L.data(), good.Ht, sp.data());
    };
    EXPECT_TRUE(check(good.V, good.L, good.species).holds)
        << check(good.V, good.L, good.species).fault;

    const short na = CompPosition(1021, id_species, nspecies);
    const short solid = CompPosition(1023, id_species, nspecies);
    ASSERT_GE(na, 0);
    ASSERT_GT(good.species[size_t(solid)], 0.5f); // salt precipitated
    // Water moved from the liquid into the vapour: the balances close, the equilibrium does not.
    std::vector<float> V = good.V, L = good.L;
    V[0] += 0.5f;
    L[0] -= 0.5f;
    EXPECT_FALSE(check(V, L, good.species).holds);
    // A component lost.
    L = good.L;
    L[1] *= 0.5f;
    EXPECT_FALSE(check(good.V, L, good.species).holds);
    // Species that are not the liquid's chemistry (sodium ions short by 1 %).
    std::vector<float> sp = good.species;
    sp[size_t(na)] *= 0.99f;
    EXPECT_FALSE(check(good.V, good.L, sp).holds);
    // A vapour fraction other than the one asked for.
    tav::flash::ElectrolyteGoal vfGoal;
    vfGoal.ef_mode = 1;
    vfGoal.ef_vf = 0.5;
    EXPECT_FALSE(check(good.V, good.L, good.species, vfGoal).holds);
    // A liquid above its bubble point offered as all liquid.
    std::vector<float> none(200, 0.0f);
    std::vector<float> all(feed);
    all.resize(200, 0.0f);
    EXPECT_FALSE(check(none, all, good.species).holds);
}

} // namespace

namespace {

/// Water and sodium chloride under the electrolyte NRTL model (the bank's NaCl parameters).
class ElectrolyteFlashNrtlBrine : public testing::Test
{
protected:
    void SetUp() override { tav::test::loadNrtlBrineJob(job); }
    tav::test::JobFixture job;
};

// The normal pressure search at a vapour fraction of 0, started from 1 atm far above the bubble
// point: the 3 and 6 mol/kg brines boil at 25 C at the water activity of Hamer and Wu, J. Phys.
// Chem. Ref. Data 1 (1972) 1047 (phi = 1.0453 and 1.2706, a_w = exp(-2 m phi M_w) = 0.8932 and
// 0.7595) times the vapour pressure of water, 0.4598 psia (3.1699 kPa, Wagner and Pruss 1993),
// within the model's 1.2 %; and the answer's own equilibrium holds (sum K x = 1 at its K-values).
TEST_F(ElectrolyteFlashNrtlBrine, TheNormalBubblePressureSearchFromOneAtmosphereSettles)
{
    std::vector<float> V(200), L(200), K(200), sp(200);
    for (const auto& [m, phi] : {std::pair {6.0, 1.2706}, std::pair {3.0, 1.0453}}) {
        std::vector<float> feed = {float(WaterPerKg), float(m)};
        float Vt = 0, Lt = 0, P = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
        const short st = vtflash(feed.data(), 0.0, rankine(25.0), 0.0, 14.696, 0, V.data(),
                                 L.data(), &Vt, &Lt, &P, &Hv, &Hl, &Ht, K.data(), &dH, sp.data());
        ASSERT_EQ(st, 0) << m;
        const double aw = std::exp(-2.0 * m * phi * 0.0180153);
        EXPECT_NEAR(P / 0.4598, aw, 0.012 * aw) << m;
        tav::flash::ElectrolyteGoal bubble;
        bubble.ef_mode = 4;
        bubble.ef_vf = 0.0;
        const auto check = tav::flash::electrolyteSplitHolds(bubble, feed.data(), rankine(25.0), P,
                                                             V.data(), L.data(), Ht, sp.data());
        EXPECT_TRUE(check.holds) << m << " mol/kg: " << check.fault;
        // The same liquid offered as its bubble point at 5 % more or less pressure is refused:
        // below it, it would boil; above it, it is not at its bubble point (sum K x < 1).
        for (const double by : {0.95, 1.05})
            EXPECT_FALSE(tav::flash::electrolyteSplitHolds(bubble, feed.data(), rankine(25.0),
                                                           by * P, V.data(), L.data(), Ht,
                                                           sp.data())
                             .holds)
                << m << " mol/kg at " << by << " P";
    }
}

/// Ammonia, carbon dioxide and hydrogen sulfide in water under the electrolyte NRTL defaults of
/// the electrolyte manager: Henry's constants and the reactions of Edwards, Maurer, Newman and
/// Prausnitz (1978).
const char* const SourWaterEle =
    "3 5 0\n"
    "63 -1.490060e+02 -1.575520e+02 2.810010e+01 -4.922700e-02\n"
    "49 9.449140e+01 -6.789040e+03 -1.145190e+01 -1.045400e-02\n"
    "50 3.425950e+02 -1.323680e+04 -5.505510e+01 5.956510e-02\n"
    "3\n"
    "1005  -1.00\n"
    "1002   1.00\n"
    "1003   1.00\n"
    "4\n"
    "1011  -1.00\n"
    "1005  -1.00\n"
    "1012   1.00\n"
    "1003   1.00\n"
    "4\n"
    "1013  -1.00\n"
    "1005  -1.00\n"
    "1014   1.00\n"
    "1002   1.00\n"
    "3\n"
    "1014  -1.00\n"
    "1015   1.00\n"
    "1002   1.00\n"
    "3\n"
    "1016  -1.00\n"
    "1018   1.00\n"
    "1002   1.00\n"
    "1.409320e+02 -1.344590e+04 -2.247730e+01 0.000000e+00 0.000000e+00\n"
    "2.760000e+00 -3.335700e+03 1.497100e+00 -3.705660e-02 0.000000e+00\n"
    "2.354820e+02 -1.209210e+04 -3.678160e+01 0.000000e+00 0.000000e+00\n"
    "2.200670e+02 -1.243170e+04 -3.548190e+01 0.000000e+00 0.000000e+00\n"
    "2.185990e+02 -1.299540e+04 -3.354710e+01 0.000000e+00 0.000000e+00\n"
    "3\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n";

// Ammonia, carbon dioxide and hydrogen sulfide in water (1 % each) at 320 K and 2 atm under the
// electrolyte NRTL defaults of the electrolyte manager. The normal flash's successive
// substitution swings before it settles; a split taken while the K-values still move has the
// liquid's species off its chemistry and the ammonia K-value 1 % off that of the answer's
// liquid. The answer must hold: balances, every reaction of a fresh speciation of the liquid,
// and y = K x at the K-values of the answer's own liquid.
TEST(ElectrolyteFlashSourWater, TheNormalSplitSatisfiesItsOwnChemistryAndEquilibrium)
{
    tav::test::JobFixture job;
    job.writeJob({63, 49, 50, 62}, {});
    job.writeJobFile("CASE.SL", "1005\n1002\n1003\n1011\n1012\n1013\n1014\n1015\n1016\n1018\n");
    job.writeJobFile("CASE.ELE", SourWaterEle);
    job.load();
    ASSERT_EQ(nspecies, 10);
    ASSERT_EQ(elec_method, 3);
    std::vector<float> feed = {1000, 1000, 1000, 97000};
    std::vector<float> V(200), L(200), K(200), sp(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0, vf = 0;
    const double T = 320.0 * 1.8, P = 29.3919;
    const short st = tpflash(feed.data(), 0.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht,
                             &vf, K.data(), &dH, sp.data());
    tav::flash::ElectrolyteGoal tp;
    tp.ef_mode = 2;
    const auto check =
        tav::flash::electrolyteSplitHolds(tp, feed.data(), T, P, V.data(), L.data(), Ht, sp.data());
    ASSERT_EQ(st, 0);
    EXPECT_TRUE(check.holds) << check.fault;
    // Nearly all the ammonia stays in the liquid as NH3 and NH4+, most of the CO2 and H2S leave.
    EXPECT_LT(V[0], 0.001f * feed[0]);
    EXPECT_GT(V[1], 0.3f * feed[1]);
    EXPECT_GT(V[2], 0.3f * feed[2]);
}

} // namespace

namespace {

/// Osmotic coefficient of aqueous NaCl at molality m by Pitzer's equations with the parameters of
/// Pitzer and Mayorga (beta0 0.0765, beta1 0.2664, Cphi 0.00127) and A_phi at the temperature
/// (0.3915 at 25 C; Pitzer, Activity Coefficients in Electrolyte Solutions, 2nd ed., 1991), and
/// the water activity ln a_w = -2 m phi M_w that follows.
double naclWaterActivity(double m, double Aphi)
{
    const double s = std::sqrt(m);
    const double phi = 1.0 - Aphi * s / (1.0 + 1.2 * s) +
                       m * (0.0765 + 0.2664 * std::exp(-2.0 * s)) + m * m * 0.00127;
    return std::exp(-2.0 * m * phi * 0.0180153);
}

// Vapour fractions of the brine at 1 atm and at a given temperature, where the split and its
// temperature or pressure must be found together with the liquid's chemistry: every case ends
// with its vapour fraction, its balances and the liquid's equilibria. Evaporating a 5 mol/kg
// brine at 25 C precipitates the salt once the liquid passes the solubility, 6.15 mol/kg (CRC
// Handbook of Chemistry and Physics, "Aqueous solubility of inorganic compounds", 26.45 mass %),
// and not before; the water's partial pressure over the unsaturated liquid is its activity
// times the vapour pressure of water, 0.4598 psia at 25 C (3.1699 kPa, Wagner and Pruss 1993).
TEST_F(ElectrolyteFlashBrine, VapourFractionsSolveWithTheirTemperatureOrPressure)
{
    const short na = CompPosition(1021, id_species, nspecies);
    const short solid = CompPosition(1023, id_species, nspecies);
    const short water = CompPosition(1005, id_species, nspecies);
    struct Case
    {
        short mode;
        float salt;
        double vf, given;
        bool precipitates;
    };
    for (const Case& c :
         {Case {1, 3.0f, 0.5, 14.696, false}, Case {4, 3.0f, 0.9, rankine(120.0), true},
          Case {4, 5.0f, 0.3, rankine(25.0), true}, Case {4, 5.0f, 0.05, rankine(25.0), false},
          Case {1, 5.0f, 0.3, 14.696, true}}) {
        std::vector<float> feed = {float(WaterPerKg) * 100, 50.0f, c.salt * 100};
        const Split s = c.mode == 1 ? flash(1, feed, 0.0, c.vf, c.given, float(rankine(90.0)))
                                    : flash(4, feed, 0.0, c.vf, c.given);
        const std::string what = "mode " + std::to_string(c.mode) + " vf " + std::to_string(c.vf);
        ASSERT_EQ(s.status, 0) << what;
        const double F = feed[0] + feed[1] + feed[2];
        // (Within the search's tolerance: at 120 C the pressure found for 0.9 leaves 1.3e-5.)
        EXPECT_NEAR(s.Vt / F, c.vf, 2e-5) << what;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(s.V[i] + s.L[i], feed[i], 1e-5 * feed[i]) << what << " component " << i;
        EXPECT_EQ(s.V[2], 0.0f) << what; // the salt stays in the liquid
        // Sodium is the salt's: dissolved plus precipitated, and the chloride balances the charge.
        const double kg = s.species[size_t(water)] / WaterPerKg;
        EXPECT_NEAR(s.species[size_t(na)] + s.species[size_t(solid)], s.L[2], 1e-5 * s.L[2])
            << what;
        const double m = s.species[size_t(na)] / kg;
        if (c.precipitates) {
            EXPECT_GT(s.species[size_t(solid)], 0.1f) << what;
        } else {
            EXPECT_LT(s.species[size_t(solid)], 1e-6f) << what;
            EXPECT_NEAR(m, s.L[2] / (s.L[0] / WaterPerKg), 2e-3 * m) << what;
        }
        if (c.precipitates && c.given == rankine(25.0)) {
            EXPECT_NEAR(m, 6.15, 0.1) << what;
        }
        if (!c.precipitates && c.given == rankine(25.0)) {
            // y_w P = a_w Psat (an ideal vapour at 0.4 psia).
            EXPECT_LT(m, 6.15) << what;
            const double yw = s.V[0] / s.Vt;
            const double aw = naclWaterActivity(m, 0.3915);
            EXPECT_NEAR(yw * s.P, aw * 0.4598, 0.005 * aw * 0.4598) << what;
        }
    }
    // More vapour than the water and the gas can make (the salt stays) has no split.
    std::vector<float> feed = {float(WaterPerKg), 0.5f, 3.0f};
    EXPECT_NE(flash(1, feed, 0.0, 0.95, 14.696, float(rankine(90.0))).status, 0);
}

// The simultaneous solve on its own, from a start well away from the answer: the split of the
// 3 mol/kg brine with CO2 at a vapour fraction of 0.3 and 1 atm, then its enthalpy and its entropy
// at 1 atm, and its temperature at 1 atm, each solved from 20 R too cold with every volatile
// component split half and half, gives back the same temperature and split.
TEST_F(ElectrolyteFlashBrine, TheSimultaneousSolveMeetsEachModesCondition)
{
    using tav::flash::ElectrolyteGoal;
    using tav::flash::ElectrolyteSplit;
    std::vector<float> feed = {float(WaterPerKg), 0.5f, 3.0f};
    const Split a = flash(1, feed, 1.0, 0.3, 14.696, float(rankine(90.0)));
    ASSERT_EQ(a.status, 0);
    std::vector<float> av = a.V, al = a.L;
    float S = 0.0f;
    sos(av.data(), al.data(), a.T, a.P, &S);
    ElectrolyteSplit start;
    start.ef_T = a.T - 20.0;
    start.ef_P = 14.696;
    start.V = {feed[0] / 2, feed[1] / 2, 0.0f};
    start.L = {feed[0] / 2, feed[1] / 2, feed[2]};
    struct Case
    {
        short mode;
        double target;
    };
    for (const Case& c :
         {Case {1, 0.0}, Case {5, double(a.Ht)}, Case {6, double(S)}, Case {2, 0.0}}) {
        ElectrolyteGoal goal;
        goal.ef_mode = c.mode;
        goal.ef_vf = 0.3;
        goal.ef_spec = c.target;
        ElectrolyteSplit s = start;
        if (c.mode == 2)
            s.ef_T = a.T;
        ElectrolyteSplit out;
        ASSERT_TRUE(tav::flash::E_Flashx(goal, feed.data(), c.target, s, out)) << "mode " << c.mode;
        EXPECT_NEAR(out.ef_T, a.T, 0.02) << "mode " << c.mode;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(out.V[i], a.V[i], 2e-4 * feed[i]) << "mode " << c.mode << " " << i;
        float Hv = 0.0f, Hl = 0.0f;
        std::vector<float> sp = out.species;
        enthalpy(out.V.data(), out.ef_T, out.ef_P, 1, &Hv);
        flash_enthalpy(out.L.data(), out.ef_T, out.ef_P, 0, &Hl, sp.data());
        EXPECT_TRUE(tav::flash::electrolyteSplitHolds(goal, feed.data(), out.ef_T, out.ef_P,
                                                      out.V.data(), out.L.data(), Hv + Hl,
                                                      out.species.data())
                        .holds)
            << "mode " << c.mode;
    }
}

// The aqueous dew point of water with a little carbon dioxide at 1 atm: the liquid water just
// vanishes where the water's partial pressure is its vapour pressure. With 0.5 mol of CO2 per
// 55.508 mol of water the vapour holds y_w = 0.99107, and the saturation equation of Wagner and
// Pruss (1993) gives Psat = 0.99107 atm at 372.87 K; the vapour's fugacity coefficient of about
// 0.99 lowers that by up to 0.4 K.
TEST_F(ElectrolyteFlashBrine, TheAqueousDewPointOfWaterWithCarbonDioxide)
{
    std::vector<float> feed = {float(WaterPerKg), 0.5f, 0.0f};
    const Split s = flash(7, feed, 0.0, 0.0, 14.696, float(rankine(90.0)));
    ASSERT_EQ(s.status, 0);
    EXPECT_NEAR(s.T / 1.8, 372.87, 0.4);
    EXPECT_LT(s.Lt, 1e-3f * (feed[0] + feed[1]));
}

} // namespace

namespace {

// The sour water's vapour fractions at 2 atm and at 90 C, found with their temperature or
// pressure, give back their temperature and split by the adiabatic flash of their enthalpy; its
// aqueous dew point at 2 atm is where water's partial pressure, y_w P with y_w = 0.97 of the feed,
// meets its vapour pressure: 392.8 K by the saturation equation of Wagner and Pruss (1993); the
// vapour's fugacity coefficient near 0.98 and the dissolved gases of the last liquid move that
// by less than 1 K.
TEST(ElectrolyteFlashSourWater, VapourFractionsAndTheAqueousDewPoint)
{
    tav::test::JobFixture job;
    job.writeJob({63, 49, 50, 62}, {});
    job.writeJobFile("CASE.SL", "1005\n1002\n1003\n1011\n1012\n1013\n1014\n1015\n1016\n1018\n");
    job.writeJobFile("CASE.ELE", SourWaterEle);
    job.load();
    ASSERT_EQ(nspecies, 10);
    std::vector<float> V(200), L(200), K(200), sp(200);
    float T = 0, P = 0, Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0, vf = 0;
    const auto run = [&](short mode, double Hin, double a, double b, float T0, float P0) {
        std::vector<float> feed = {1, 1, 1, 97};
        T = T0;
        P = P0;
        std::fill(sp.begin(), sp.end(), 0.0f);
        const short st = E_Flash(mode, feed.data(), Hin, a, b, &T, &P, V.data(), L.data(), &Vt, &Lt,
                                 &Hv, &Hl, &Ht, &vf, K.data(), &dH, sp.data());
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(V[i] + L[i], feed[i], 1e-5 * feed[i]) << "mode " << mode;
        return st;
    };
    const double P2 = 29.3919;
    for (const double v : {0.02, 0.1, 0.5}) {
        ASSERT_EQ(run(1, 1.0, v, P2, float(rankine(60.0)), 0.0f), 0) << v;
        EXPECT_NEAR(vf, v, 1e-5) << v;
        const float T1 = T, H1 = Ht;
        ASSERT_EQ(run(5, H1, P2, rankine(50.0), 0.0f, 0.0f), 0) << v;
        EXPECT_NEAR(T, T1, 0.02) << v;
        EXPECT_NEAR(vf, v, 1e-4) << v;
        ASSERT_EQ(run(4, 0.0, v, rankine(90.0), 0.0f, float(P2)), 0) << v;
        EXPECT_NEAR(vf, v, 1e-5) << v;
        EXPECT_LT(P, P2 * 1.5) << v;
    }
    ASSERT_EQ(run(7, 0.0, 0.0, P2, float(rankine(60.0)), 0.0f), 0);
    EXPECT_NEAR(T / 1.8, 392.8, 1.0);
    EXPECT_LT(Lt, 1e-3f * 100.0f);
}

// A temperature-pressure flash of a 3 mol/kg brine at 25 C. Its bubble pressure by hand: a_w =
// exp(-2 m phi M_w) with Pitzer's osmotic coefficient (Pitzer and Mayorga's NaCl parameters,
// A_phi 0.3915) times water's 3.1699 kPa (Wagner and Pruss, 1993), 0.411 psia. Above it (within
// the model's departure from that value) the whole feed stays liquid with all its salt as ions;
// below it water evaporates until the brine left has a_w Psat = P (its vapour is pure water).
TEST_F(ElectrolyteFlashBrine, ABrineAboveItsBubblePressureStaysLiquid)
{
    const double aw = tav::test::naclWaterActivity(3.0, 0.3915);
    const double Pb = aw * tav::test::waterPsatBar(298.15) / 1.01325 * 14.696;
    EXPECT_NEAR(Pb, 0.411, 0.002);
    const short na = CompPosition(1021, id_species, nspecies);
    const short cl = CompPosition(1022, id_species, nspecies);
    const short salt = CompPosition(1023, id_species, nspecies);
    const short water = CompPosition(1005, id_species, nspecies);
    // The flash's own bubble pressure of the brine, near the hand value; a pressure within 1e-4
    // below it is taken as the bubble pressure itself, so the brine stays liquid there too.
    std::vector<float> feed = {float(WaterPerKg), 0.0f, 3.0f}, Kb(200, 0.0f);
    std::vector<double> f(200, 0.0);
    get_tbip(rankine(25.0));
    ASSERT_EQ(Get_species(feed.data(), rankine(25.0), f.data()), 0);
    std::vector<float> est(f.begin(), f.end());
    const double PbFlash = Get_VP(feed.data(), est.data(), rankine(25.0), Kb.data());
    EXPECT_NEAR(PbFlash, Pb, 0.005 * Pb);
    for (const double P : {14.696, 1.003 * Pb, PbFlash / 1.00008}) {
        std::vector<float> brine = {float(WaterPerKg), 0.0f, 3.0f};
        const Split s = flash(2, brine, 1.0, rankine(25.0), P);
        ASSERT_EQ(s.status, 0) << P;
        EXPECT_EQ(s.vf, 0.0f) << P;
        EXPECT_EQ(s.Vt, 0.0f) << P;
        for (short c = 0; c < nc; ++c)
            EXPECT_EQ(s.L[size_t(c)], brine[size_t(c)]) << P;
        EXPECT_NEAR(s.species[size_t(na)], 3.0, 1e-5) << P;
        EXPECT_NEAR(s.species[size_t(cl)], 3.0, 1e-5) << P;
        EXPECT_LT(s.species[size_t(salt)], 1e-6f) << P;
        EXPECT_EQ(s.Ht, s.Hl) << P;
        EXPECT_FLOAT_EQ(s.dH, s.Ht - 1.0f) << P;
    }
    std::vector<float> brine = {float(WaterPerKg), 0.0f, 3.0f};
    const double P = 0.97 * Pb;
    const Split s = flash(2, brine, 1.0, rankine(25.0), P);
    ASSERT_EQ(s.status, 0);
    ASSERT_GT(s.Vt, 0.0f);
    EXPECT_NEAR(s.V[0], s.Vt, 1e-6 * s.Vt);
    const double m = s.species[size_t(na)] / (s.species[size_t(water)] / WaterPerKg);
    EXPECT_GT(m, 3.0);
    const double left = tav::test::naclWaterActivity(m, 0.3915) * tav::test::waterPsatBar(298.15) /
                        1.01325 * 14.696;
    EXPECT_NEAR(left, P, 0.005 * P) << "m " << m;
}

// Feeds that are one phase at the given conditions, decided before the flash proper and checked
// like any other answer, each worked by hand:
// - 1 lbmol water in 10 lbmol CO2 at 1 atm: water's partial pressure, 1/11 of 1.01325 bar =
//   0.092 bar, is far below its vapour pressure, 1.0142 bar at 100 C and 4.76 bar at 150 C
//   (Wagner and Pruss, 1993): all vapour at 100 C, and the enthalpy and entropy of the vapour at
//   150 C bring an enthalpy-pressure and an entropy-pressure flash back to 150 C.
// - The 3 mol/kg brine at 50 C and 1 atm: its bubble pressure a_w Psat = 0.894 x 12.35 kPa is
//   below 1 atm: all liquid; its enthalpy and entropy there bring the flashes back to 50 C.
TEST_F(ElectrolyteFlashBrine, SinglePhaseFeedsAreAnsweredAsOnePhase)
{
    EXPECT_LT(1.01325 / 11.0, tav::test::waterPsatBar(373.15));
    EXPECT_LT(0.894 * tav::test::waterPsatBar(323.15), 1.01325);
    const auto entropyOf = [](Split& s, double T) {
        float S = 0.0f;
        sos(s.V.data(), s.L.data(), T, 14.696, &S);
        return S;
    };
    for (const double celsius : {100.0, 150.0}) {
        std::vector<float> gas = {1.0f, 10.0f, 0.0f};
        const std::vector<float> fed = gas;
        Split tp = flash(2, gas, 1.0, rankine(celsius), 14.696);
        ASSERT_EQ(tp.status, 0) << celsius;
        EXPECT_EQ(tp.vf, 1.0f) << celsius;
        for (short c = 0; c < nc; ++c) {
            EXPECT_EQ(tp.V[size_t(c)], fed[size_t(c)]) << celsius;
            EXPECT_EQ(tp.L[size_t(c)], 0.0f) << celsius;
        }
        for (short s = 0; s < nspecies; ++s)
            EXPECT_EQ(tp.species[size_t(s)], 0.0f) << celsius;
        EXPECT_EQ(tp.Ht, tp.Hv);
        if (celsius < 120.0)
            continue;
        const float S = entropyOf(tp, rankine(celsius));
        for (const auto& [mode, target] : {std::pair {short(5), tp.Ht}, std::pair {short(6), S}}) {
            std::vector<float> again = fed;
            const Split s = flash(mode, again, target, 14.696, rankine(40.0));
            ASSERT_EQ(s.status, 0) << mode;
            EXPECT_NEAR(s.T, rankine(celsius), 0.05) << mode;
            EXPECT_EQ(s.vf, 1.0f) << mode;
            EXPECT_EQ(s.V[0], fed[0]) << mode;
            EXPECT_EQ(s.V[1], fed[1]) << mode;
        }
    }
    std::vector<float> brine = {float(WaterPerKg), 0.0f, 3.0f};
    const std::vector<float> fed = brine;
    Split tp = flash(2, brine, 1.0, rankine(50.0), 14.696);
    ASSERT_EQ(tp.status, 0);
    ASSERT_EQ(tp.vf, 0.0f);
    const float S = entropyOf(tp, rankine(50.0));
    for (const auto& [mode, target] : {std::pair {short(5), tp.Ht}, std::pair {short(6), S}}) {
        std::vector<float> again = fed;
        const Split s = flash(mode, again, target, 14.696, rankine(25.0));
        ASSERT_EQ(s.status, 0) << mode;
        EXPECT_NEAR(s.T, rankine(50.0), 0.05) << mode;
        EXPECT_EQ(s.vf, 0.0f) << mode;
        EXPECT_EQ(s.Vt, 0.0f) << mode;
        for (short c = 0; c < nc; ++c)
            EXPECT_EQ(s.L[size_t(c)], fed[size_t(c)]) << mode;
    }
}

// With the electrolyte trace on, the flash names its pre-checks by their numbered messages, in
// their order: the dew estimate and the dew check with chemistry of a gas at 150 C (all vapour),
// the bubble-pressure check of a brine at 50 C (all liquid), and for the enthalpy and entropy of
// a 1 atm brine at a vapour fraction of 0.3 the bubble estimates, the starting vapour fractions
// and the entropy's interpolated start; each of those flashes still gives back the temperature of
// the split it came from.
TEST_F(ElectrolyteFlashBrine, TheTracedFlashNamesItsPreChecksInOrder)
{
    // The brine's enthalpy at 30 % vapour; the entropy of water with CO2 (no salt, so that it has
    // a dew point to interpolate to) at 30 % vapour.
    const std::vector<float> fed = {float(WaterPerKg) * 100, 50.0f, 300.0f};
    const std::vector<float> sour = {float(WaterPerKg) * 100, 50.0f, 0.0f};
    std::vector<float> work = fed;
    const Split split = flash(1, work, 1.0, 0.3, 14.696, float(rankine(90.0)));
    ASSERT_EQ(split.status, 0);
    const float H = split.Ht;
    work = sour;
    Split sourSplit = flash(1, work, 0.0, 0.3, 14.696, float(rankine(90.0)));
    ASSERT_EQ(sourSplit.status, 0);
    float S = 0.0f;
    sos(sourSplit.V.data(), sourSplit.L.data(), sourSplit.T, 14.696, &S);
    const std::string path = testing::TempDir() + "/electrolyte-trace.txt";
    trace_file = std::fopen(path.c_str(), "w");
    reps_file = std::fopen((path + ".reps").c_str(), "w");
    ASSERT_TRUE(trace_file && reps_file);
    spec_file = 1;
    K_trace = 1;
    std::vector<float> gas = {1.0f, 10.0f, 0.0f};
    EXPECT_EQ(flash(2, gas, 1.0, rankine(150.0), 14.696).vf, 1.0f);
    std::vector<float> liquid = {float(WaterPerKg), 0.0f, 3.0f};
    EXPECT_EQ(flash(2, liquid, 1.0, rankine(50.0), 14.696).vf, 0.0f);
    std::vector<float> byH = fed, byS = sour;
    const Split h = flash(5, byH, H, 14.696, rankine(60.0));
    const Split e = flash(6, byS, S, 14.696, rankine(60.0));
    K_trace = 0;
    spec_file = 0;
    std::fclose(trace_file);
    std::fclose(reps_file);
    trace_file = reps_file = nullptr;
    ASSERT_EQ(h.status, 0);
    EXPECT_NEAR(h.T, split.T, 0.05);
    ASSERT_EQ(e.status, 0);
    EXPECT_NEAR(e.T, sourSplit.T, 0.05);
    std::string text;
    ASSERT_TRUE(tav::readFile(path, text));
    std::size_t at = 0;
    for (const char* step :
         {"dew temperature of the feed without chemistry", "dew temperature estimate",
          "dew temperature with chemistry", "bubble pressure", "dew estimate for the enthalpy",
          "bubble estimate for the enthalpy", "bubble temperature estimate",
          "starting vapour fraction", "bubble temperature", "starting temperature",
          "starting vapour fraction"}) {
        const std::size_t found = text.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " after " << at << ":\n" << text;
        at = found + 1;
    }
}

// The 1 mol/kg-water brine with 3 mol NaCl and 0.5 mol CO2 at 1 atm above its aqueous dew point
// (108.4 C, where the last brine dries up): at 112 and 170 C all the water and the CO2 are vapour
// and the salt stays as solid. By hand: the saturated brine (6.15 mol/kg, CRC) has the water
// activity exp(-2 m phi M_w) = 0.75 with phi = 1.28 (Hamer and Wu), so water would condense on
// the salt only where y_w P = 55.51/56.01 atm = 1.004 bar exceeds 0.75 Psat: Psat (Wagner and
// Pruss) is 1.53 bar at 112 C and 7.92 bar at 170 C, above 1.004/0.75 = 1.34 bar; at 104 C
// (1.17 bar) it is below, and a brine stays beside the salt.
TEST_F(ElectrolyteFlashBrine, AboveItsAqueousDewPointTheBrineDriesUpToItsSalt)
{
    for (const double celsius : {112.0, 170.0}) {
        std::vector<float> brine = {float(WaterPerKg), 0.5f, 3.0f};
        const Split s = flash(2, brine, 1.0, rankine(celsius), 14.696);
        ASSERT_EQ(s.status, 0) << celsius;
        EXPECT_NEAR(s.V[0], WaterPerKg, 1e-5 * WaterPerKg) << celsius;
        EXPECT_NEAR(s.V[1], 0.5, 1e-6) << celsius;
        EXPECT_EQ(s.V[2], 0.0f) << celsius;
        EXPECT_NEAR(s.L[2], 3.0, 1e-6) << celsius;
        EXPECT_LT(s.L[0], 1e-6f) << celsius;
    }
    std::vector<float> brine = {float(WaterPerKg), 0.5f, 3.0f};
    const Split wet = flash(2, brine, 1.0, rankine(104.0), 14.696);
    if (wet.status == 0) {
        EXPECT_GT(wet.L[0], 0.05f);
    }
}

} // namespace
