// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Jobs of methane, n-butane and water, and of water alone, whose components come from the system
/// database through the engine's component loading and pre-calculation: temperature-pressure and
/// enthalpy-pressure flashes complete with the water's enthalpy from the steam functions, by the
/// engine's own formulas and by the steam-table library, and close their balances.
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/precalc.h"
#include "engine/SimState.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobpaths.h"
#include "engine/props/AirWaterSteam.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/workset.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double PaPerPsia = 6894.757293168361;
constexpr double JPerKgPerBtuPerLb = 2326.0;
constexpr short WaterFlashMethane = 2, WaterFlashButane = 6, WaterFlashWater = 62;

struct Flash
{
    short status = -1;
    std::vector<float> V = std::vector<float>(3), L = std::vector<float>(3),
                       K = std::vector<float>(3), species = std::vector<float>(3);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, T = 0;
};

class HydrocarbonWaterJob : public testing::TestWithParam<short>
{
protected:
    void SetUp() override
    {
        home = std::make_unique<tav::test::TempHome>();
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR); // the system database of the build
        env.pool = home->makeDir("pool");
        env.work = home->makeDir("work");
        const std::string job = home->makeDir("job");
        env.job = job;
        env.caseCode = "A";
        env.authority = 3;
        talk_infile((job + "/A").c_str());
        LoadCOMPDB();
        tav::resetJobComponents();
        tav::resetThermoState();
        if (!GetCOMPDB()->SystemPPExists())
            GTEST_FAIL() << "no system database in " << TAV_PROGRAM_DIR
                         << " (target compdb_systemdb)";
        // The job's components, as the job start loads them, then its pre-calculation, with the
        // default models: SRK K-values and enthalpies, free water immiscible.
        nc = static_cast<short>(components().size());
        for (short i = 0; i < nc; ++i)
            idcom[i] = components()[static_cast<size_t>(i)];
        Read_PP_Data(nc, idcom, cmp, chc, chd);
        modek = 3;
        modeh = 3;
        imms = 1;
        Usesteamtables = GetParam();
        precalc();
        Esc_Calc = 0;
        tav::resetModelAvailability();
        tav::headlessHost().clear();
    }
    virtual std::vector<short> components() const
    {
        return {WaterFlashMethane, WaterFlashButane, WaterFlashWater};
    }

    /// The three-phase option without free water for one test: the job's pre-calculation made
    /// again with it; the option is set back when the returned guard goes.
    struct ThreePhaseOption
    {
        ~ThreePhaseOption() { i3pf = 0; }
    };
    ThreePhaseOption threePhaseOption()
    {
        imms = 0;
        i3pf = 1;
        precalc();
        return {};
    }

    void TearDown() override
    {
        free_cpdata();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        nc = 0;
        Usesteamtables = 0;
        tav::resetThermoState();
        tav::resetJobComponents();
        tav::resetModelAvailability();
        Esc_Calc = 0;
        home.reset();
    }

    Flash tp(std::vector<float> feed, double Hin, double T, double P)
    {
        Flash f;
        f.status = tpflash(feed.data(), Hin, T, P, f.V.data(), f.L.data(), &f.Vt, &f.Lt, &f.Hv,
                           &f.Hl, &f.Ht, &f.vf, f.K.data(), &f.dH, f.species.data());
        f.T = static_cast<float>(T);
        return f;
    }

    Flash ph(std::vector<float> feed, double P, double H, double Tstart)
    {
        Flash f;
        f.status = hspflash(feed.data(), P, H, 0, Tstart, f.V.data(), f.L.data(), &f.Vt, &f.Lt,
                            &f.T, &f.Hv, &f.Hl, &f.Ht, f.K.data(), &f.vf, f.species.data());
        return f;
    }

    /// Enthalpy of a phase's amounts with the water left out [Btu/h].
    double dryEnthalpy(std::vector<float> amounts, double T, double P, short phase)
    {
        amounts[2] = 0.0f;
        float h = 0.0f;
        return enthalpy(amounts.data(), T, P, phase, &h);
    }

    void expectMassBalance(const std::vector<float>& feed, const Flash& f)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(f.V[i] + f.L[i], feed[i], 1e-4 * feed[i]) << "component " << i;
        EXPECT_NEAR(f.Vt + f.Lt, 100.0f, 1e-3);
    }

    void expectCompleted(const Flash& f)
    {
        EXPECT_EQ(f.status, 0);
        EXPECT_EQ(Esc_Calc, 0) << tav::lastUnavailableModel();
        EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
    }

    std::unique_ptr<tav::test::TempHome> home;
};

TEST_P(HydrocarbonWaterJob, TpFlashSplitsFreeWaterWithItsSteamTableEnthalpy)
{
    ASSERT_EQ(posit.p62, 2);
    // 300 K and 1 MPa: a gas of methane and n-butane over liquid water.
    const std::vector<float> feed {50.0f, 20.0f, 30.0f};
    const double T = 300.0 * 1.8, P = 1e6 / PaPerPsia;
    const Flash f = tp(feed, 1.0, T, P);
    expectCompleted(f);
    expectMassBalance(feed, f);
    ASSERT_GT(f.vf, 0.3f);
    ASSERT_LT(f.vf, 0.9f);
    EXPECT_GT(f.L[2], 29.0f); // nearly all the water condensed
    EXPECT_FLOAT_EQ(f.Ht, f.Hv + f.Hl);
    EXPECT_NEAR(f.dH, f.Ht - 1.0f, 1e-5f * std::fabs(f.Ht));

    // The liquid's water carries the liquid-water enthalpy at 300 K and 1 MPa: 113.4923 kJ/kg
    // (IAPWS-IF97 reference table) = 48.79 Btu/lb, on the mixture basis (123777.6 Btu/lbmol
    // lower). The library agrees to its rounding; the engine's own formula, a heat-capacity
    // integral without the pressure term (v dP = 0.43 Btu/lb at 1 MPa), within 0.6 Btu/lb.
    const double wl = (f.Hl - dryEnthalpy(f.L, T, P, 0)) / f.L[2];
    const double tol = GetParam() ? 0.01 : 0.6;
    EXPECT_NEAR((wl + 123777.6) / 18.016, 113492.3 / JPerKgPerBtuPerLb, tol);
    // Its entropy likewise: 392.8489 J/(kg K) (reference table) = 0.09383 Btu/(lb R), 40.4963
    // Btu/(lbmol R) lower on the mixture basis; the own interpolation within 0.002 Btu/(lb R).
    std::vector<float> liquid = f.L, dry = f.L;
    dry[2] = 0.0f;
    float sAll = 0.0f, sDry = 0.0f;
    entropy(liquid.data(), T, P, 0, &sAll);
    entropy(dry.data(), T, P, 0, &sDry);
    EXPECT_EQ(liquid[2], f.L[2]); // the water amount is put back
    const double swl = (static_cast<double>(sAll) - sDry) / f.L[2];
    EXPECT_NEAR((swl + 40.4963) / 18.016, 392.8489 / 4186.8, GetParam() ? 2e-5 : 0.002);
    EXPECT_EQ(Esc_Calc, 0);

    // The vapour's water: steam at its partial pressure (below 3.54 kPa, the saturation pressure
    // at 300 K, where the saturated vapour has 2549.893 kJ/kg; at lower pressure the enthalpy is
    // higher by less than 1.2 kJ/kg, 0.5 Btu/lb).
    ASSERT_GT(f.V[2], 0.0f);
    const double wv = (f.Hv - dryEnthalpy(f.V, T, P, 1)) / f.V[2];
    EXPECT_NEAR((wv + 123777.6) / 18.016, 2549893.0 / JPerKgPerBtuPerLb + 0.25, 0.6);
}

// Gibbs's theorem for a mixture of ideal gases: its entropy is the sum of its components'
// entropies, each alone at its partial pressure. A wet gas at 600 R and 5 psia (50 methane, 20
// n-butane, 30 water lbmol/h: the water at 1.5 psia, under its saturation pressure of 2.89 psia)
// stands near enough to the ideal gas for it: the entropy of the vapour is that of the dry gas at
// 3.5 psia and of the steam at 1.5 psia, to 0.01 Btu/(lbmol R) (the gases' departures at these
// pressures). Taking the dry gas at the whole 5 psia would put it 70 R ln(1 / 0.7) = 49.6 Btu/(h
// R) lower, which had made a drum that evaporates water beside a gas seem to lose entropy.
TEST_P(HydrocarbonWaterJob, WetGasEntropyIsItsGasesEachAtItsPartialPressure)
{
    const double T = 600.0, P = 5.0;
    std::vector<float> wet {50.0f, 20.0f, 30.0f}, dry {50.0f, 20.0f, 0.0f},
        steam {0.0f, 0.0f, 30.0f};
    float sWet = 0.0f, sDry = 0.0f, sSteam = 0.0f;
    entropy(wet.data(), T, P, 1, &sWet);
    entropy(dry.data(), T, 0.7 * P, 1, &sDry);
    entropy(steam.data(), T, 0.3 * P, 1, &sSteam);
    EXPECT_EQ(Esc_Calc, 0);
    EXPECT_NEAR(sWet, double(sDry) + sSteam, 0.01 * 100.0);
    // The dry gas alone from 3.5 to 5 psia: R ln(5 / 3.5) = 0.709 Btu/(lbmol R) lower, as an
    // ideal gas, which the dry gas at these pressures is to its departures.
    float sDryAtP = 0.0f;
    entropy(dry.data(), T, P, 1, &sDryAtP);
    EXPECT_NEAR(double(sDry) - sDryAtP, 70.0 * 1.98588 * std::log(1.0 / 0.7), 0.01 * 70.0);
}

TEST_P(HydrocarbonWaterJob, PhFlashFindsTheTemperatureAndClosesTheEnthalpyBalance)
{
    const std::vector<float> feed {50.0f, 20.0f, 30.0f};
    const double P = 1e6 / PaPerPsia;
    // The enthalpy of the feed at 300 K: the PH flash at that enthalpy returns 300 K.
    const Flash at300 = tp(feed, 1.0, 540.0, P);
    expectCompleted(at300);
    const Flash back = ph(feed, P, at300.Ht, 600.0);
    expectCompleted(back);
    EXPECT_NEAR(back.T, 540.0, 0.05);
    EXPECT_NEAR(back.Ht, at300.Ht, 1e-4 * std::fabs(at300.Ht));
    expectMassBalance(feed, back);

    // Heating by 400000 Btu/h evaporates part of the water: the flash finds the temperature
    // whose enthalpy is the feed's plus the duty, and a TP flash there agrees.
    const double target = at300.Ht + 400000.0;
    const Flash hot = ph(feed, P, target, 600.0);
    expectCompleted(hot);
    expectMassBalance(feed, hot);
    EXPECT_NEAR(hot.Ht, target, 1e-4 * std::fabs(target));
    EXPECT_GT(hot.T, 560.0f);
    EXPECT_GT(hot.V[2], 2.0f * at300.V[2]);
    const Flash check = tp(feed, 1.0, hot.T, P);
    expectCompleted(check);
    EXPECT_NEAR(check.Ht, target, 2e-4 * std::fabs(target));
    EXPECT_NEAR(check.vf, hot.vf, 1e-3);
}

TEST_P(HydrocarbonWaterJob, SplitOverFreeWaterIsVerifiedWhereTheHydrocarbonLiquidHasNoRoot)
{
    // At 400 K and 1 MPa the hydrocarbons are all vapour (n-butane boils at 0.26 MPa at 300 K
    // and its partial pressure here is below 0.25 MPa) over free water; the would-be hydrocarbon
    // liquid of the K-value iteration has no liquid root, and the model substitutes its K-values.
    // The split stands without them: the flash verifies that the vapour forms no water-free
    // liquid and reports it converged. The water in the vapour follows its saturation pressure,
    // 245753 Pa at 400 K (IAPWS-IF97 saturation table).
    const std::vector<float> feed {50.0f, 20.0f, 30.0f};
    const double T = 400.0 * 1.8, P = 1e6 / PaPerPsia;
    const int before = cubicSubstitutionCount();
    const Flash f = tp(feed, 1.0, T, P);
    EXPECT_GT(cubicSubstitutionCount(), before) << "the case no longer substitutes K-values";
    expectCompleted(f);
    expectMassBalance(feed, f);
    EXPECT_LT(f.L[0] + f.L[1], 0.01f * f.L[2]);
    // y P phi = Psat: the fugacity coefficient of water in the gas at 1 MPa lies between 0.9
    // (pure steam, second virial coefficient about -0.36 L/mol at 400 K: exp(B P / R T)) and 1.
    const double yw = f.V[2] / f.Vt;
    EXPECT_GT(yw, 245753.0 / 1e6);
    EXPECT_LT(yw, 245753.0 / 1e6 / 0.9);
    EXPECT_TRUE(tav::flash::vapourStableOverFreeWater(f.V.data(), T, P));
    EXPECT_TRUE(tav::flash::freeWaterSplitVerified(f.L.data(), f.V.data(), T, P));

    // A vapour of 80 % n-butane at 300 K and 1 MPa, 0.8 MPa partial pressure against a
    // saturation pressure of 0.26 MPa, must form a hydrocarbon liquid: not verified.
    const std::vector<float> rich {0.1f, 0.8f, 0.1f};
    EXPECT_FALSE(tav::flash::vapourStableOverFreeWater(rich.data(), 540.0, P));
    // Nor is a liquid with more than traces besides the water.
    const std::vector<float> wet {0.0f, 0.05f, 0.95f};
    EXPECT_FALSE(tav::flash::freeWaterSplitVerified(wet.data(), f.V.data(), T, P));
}

TEST_P(HydrocarbonWaterJob, PhFlashPastTheWaterDewPointEndsInTheVapour)
{
    // Heated from 300 K by 1.2e6 Btu/h, more than the water's latent heat (30 lbmol/h x about
    // 18000 Btu/lbmol) and the sensible heat to the dew point, the feed becomes all vapour. The
    // water's dew point at 1 MPa with 30 % water in the vapour is near its saturation temperature
    // at 0.3 MPa, 406.67 K = 732.0 R (IAPWS-IF97 saturation table): the answer lies above it, and a
    // TP flash there agrees. On the way the search crosses states where the hydrocarbons'
    // would-be liquid has no root of the equation of state.
    const std::vector<float> feed {50.0f, 20.0f, 30.0f};
    const double P = 1e6 / PaPerPsia;
    const Flash at300 = tp(feed, 1.0, 540.0, P);
    expectCompleted(at300);
    for (const double duty : {200000.0, 1200000.0}) {
        SCOPED_TRACE(duty);
        const double target = at300.Ht + duty;
        const Flash hot = ph(feed, P, target, 600.0);
        expectCompleted(hot);
        expectMassBalance(feed, hot);
        EXPECT_NEAR(hot.Ht, target, 1e-4 * std::fabs(target));
        const Flash check = tp(feed, 1.0, hot.T, P);
        expectCompleted(check);
        EXPECT_NEAR(check.Ht, target, 2e-4 * std::fabs(target));
        EXPECT_NEAR(check.vf, hot.vf, 1e-3);
        if (duty > 1e6) {
            EXPECT_GT(hot.T, 732.0f);
            EXPECT_EQ(hot.vf, 1.0f);
        } else {
            EXPECT_GT(hot.T, 540.0f);
            EXPECT_LT(hot.T, 732.0f);
            EXPECT_GT(hot.L[2], 20.0f);
        }
    }
}

TEST_P(HydrocarbonWaterJob, FlashBelowTheTablesStopsWithTheirMessage)
{
    // At 0 F liquid water lies below the steam tables (32 F): with the library the flash stops
    // the calculation with the tables' message and gives no enthalpy (not one without the
    // water); the engine's own formulas
    // carry on (their liquid-water heat capacity integral has no lower limit).
    const std::vector<float> feed {50.0f, 20.0f, 30.0f};
    if (GetParam()) {
        // An enthalpy flash taken below the tables by a cooling of 1.5e6 Btu/h from 300 K gives
        // no answer: cooling the feed to 32 F takes far less (about 45000 Btu/h for the gas and
        // 43000 for the liquid water over 48 R, under 200000 for condensing the n-butane).
        const Flash at300 = tp(feed, 1.0, 540.0, 1e6 / PaPerPsia);
        expectCompleted(at300);
        const Flash cold = ph(feed, 1e6 / PaPerPsia, at300.Ht - 1.5e6, 540.0);
        EXPECT_EQ(cold.status, 1);
        EXPECT_EQ(Esc_Calc, 1);
        Esc_Calc = 0;
        tav::resetModelAvailability();
    }
    uspec[0] = 0.0f;
    const Flash f = tp(feed, 1.0, 459.67, 1e6 / PaPerPsia);
    if (GetParam()) {
        // A stopped calculation is no answer: the flash's failure status and code.
        EXPECT_EQ(f.status, 1);
        EXPECT_EQ(uspec[0], -690.0f);
        EXPECT_EQ(Esc_Calc, 1);
        const std::string text = tav::lastUnavailableModel();
        EXPECT_NE(text.find("outside the tables"), std::string::npos) << text;
        EXPECT_EQ(f.Hl, 0.0f);
        EXPECT_EQ(f.Hv, 0.0f);
    } else {
        expectCompleted(f);
    }
}

// With free water the vapour-fraction flashes took the water's K-values of the substitution
// alone: at a vapour fraction of a verified temperature-pressure split they returned temperatures
// up to 129 K away (10 MPa, 340 K: 211 K) with status 0. The temperature (or pressure) found must
// be the one of the split.
TEST_P(HydrocarbonWaterJob, VapourFractionFlashesFindTheFreeWaterSplit)
{
    struct State
    {
        double water, TK, MPa;
    };
    for (const State c : {State {0.6, 500.0, 10.0}, State {0.3, 450.0, 10.0},
                          State {0.1, 300.0, 1.0}, State {0.6, 420.0, 3.0}}) {
        const std::vector<float> feed {float(70 * (1 - c.water)), float(30 * (1 - c.water)),
                                       float(100 * c.water)};
        const double T = c.TK * 1.8, P = c.MPa * 1e6 / PaPerPsia;
        const std::string where = std::to_string(c.TK) + " K, " + std::to_string(c.MPa) + " MPa";
        const Flash f = tp(feed, 1.0, T, P);
        expectCompleted(f);
        ASSERT_GT(f.vf, 0.01f) << where;
        ASSERT_LT(f.vf, 0.99f) << where;
        ASSERT_GT(f.L[2], 0.0f) << where; // free water
        Flash v;
        std::vector<float> in = feed;
        v.status = vpflash(in.data(), f.vf, P, 1.0, 0.0, 0, v.V.data(), v.L.data(), &v.Vt, &v.Lt,
                           &v.T, &v.Hv, &v.Hl, &v.Ht, v.K.data(), &v.dH, v.species.data());
        EXPECT_EQ(v.status, 0) << where;
        EXPECT_NEAR(v.T, T, 0.05) << where;
        EXPECT_NEAR(v.L[2], f.L[2], 1e-3 * feed[2]) << where;
        float Pfound = 0.0f;
        in = feed;
        const short st =
            vtflash(in.data(), f.vf, T, 1.0, P, 0, v.V.data(), v.L.data(), &v.Vt, &v.Lt, &Pfound,
                    &v.Hv, &v.Hl, &v.Ht, v.K.data(), &v.dH, v.species.data());
        EXPECT_EQ(st, 0) << where;
        EXPECT_NEAR(Pfound, P, 1e-3 * P) << where;
    }
}

// Under the three-phase option (free water off) the temperature-pressure flash reported an
// all-vapour answer of 30 % water at 10 MPa and 405 to 450 K as converged without testing it: its
// water's partial pressure, 3 MPa, is seven times the vapour pressure of water at 420 K (437.3 kPa,
// IAPWS-IF97), and its enthalpy, of the vapour branch at a liquid's density, was up to eighty times
// too large. An all-vapour answer stands only when the vapour is stable against every liquid.
TEST_P(HydrocarbonWaterJob, ThreePhaseOptionReportsNoUnstableVapour)
{
    const ThreePhaseOption option = threePhaseOption();
    const std::vector<float> feed {49.0f, 21.0f, 30.0f};
    const double P = 10e6 / PaPerPsia;
    for (const double TK : {405.0, 420.0, 435.0}) {
        const Flash f = tp(feed, 1.0, TK * 1.8, P);
        if (f.status == 0) {
            EXPECT_LT(f.vf, 1.0f) << TK << " K";
            EXPECT_GT(f.L[2], 20.0f) << TK << " K"; // the water's liquid
        }
    }
}

// Under the three-phase option n-butane and water (30 and 50 lbmol/h, with or without 1 of
// methane) came out as one phase at 400 K: the whole feed as one liquid at 2 MPa (at a vapour's
// density, status 0), a failure at 1 MPa. The hydrocarbons are a vapour over liquid water there,
// which holds the water at its vapour pressure (245.753 kPa at 400 K, IAPWS-IF97): y_w = 0.2458/P,
// the vapour the hydrocarbons with n_w = n_hc y_w / (1 - y_w) of water (within 0.015 of the
// equation of state's answer, which dissolves a little butane in the water). At 380 K and 3 MPa
// the feed is two liquids, not the one liquid it was reported as: the organic one nearly all the
// butane (a liquid fraction of 30/80), the other nearly pure water.
TEST_P(HydrocarbonWaterJob, ThreePhaseOptionSplitsOnePhaseAnswersThatAreUnstable)
{
    const ThreePhaseOption option = threePhaseOption();
    const double pw = 245753.2 / PaPerPsia;
    struct Case
    {
        float methane;
        double PMPa;
    };
    for (const Case c : {Case {1.0f, 2.0}, Case {0.0f, 1.0}}) {
        SCOPED_TRACE(c.PMPa);
        const std::vector<float> feed {c.methane, 30.0f, 50.0f};
        const double P = c.PMPa * 1e6 / PaPerPsia;
        const Flash f = tp(feed, 1.0, 400.0 * 1.8, P);
        ASSERT_EQ(f.status, 0);
        const double hc = c.methane + 30.0, yw = pw / P;
        const double byHand = (hc + hc * yw / (1.0 - yw)) / (hc + 50.0);
        EXPECT_NEAR(f.vf, byHand, 0.015);
        EXPECT_GT(f.L[2], 0.99f * f.Lt) << "the liquid is water";
        EXPECT_NEAR(f.V[0], c.methane, 1e-3f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(f.V[i] + f.L[i], feed[i], 1e-4f * 50.0f) << "component " << i;
    }
    const Flash two = tp({0.0f, 30.0f, 50.0f}, 1.0, 380.0 * 1.8, 3e6 / PaPerPsia);
    ASSERT_EQ(two.status, 0);
    EXPECT_EQ(two.vf, 0.0f);
    ASSERT_NE(p3f, nullptr);
    EXPECT_NEAR(p3f[0], 30.0 / 80.0, 0.01);
    EXPECT_LT(p3f[1 + 2], 0.05f) << "the organic liquid";
    EXPECT_GT(p3f[201 + 2], 0.99f) << "the water liquid";
}

class PureWaterJob : public HydrocarbonWaterJob
{
protected:
    std::vector<short> components() const override { return {WaterFlashWater}; }
};

TEST_P(PureWaterJob, PhFlashBoilsAtTheSaturationTemperature)
{
    // Water alone is on the steam-table basis. At its saturation pressure at 450 K (932.0411 kPa)
    // a specific enthalpy of 1400 kJ/kg lies between the saturated liquid's 749.2933 and the
    // vapour's 2774.410 kJ/kg (reference table): the flash boils it at 450 K = 810 R with the
    // vapour fraction (1400 - 749.2933) / (2774.410 - 749.2933) = 0.321314. The engine's own
    // formulas take the boiling point from the vapour-pressure correlation of the database.
    ASSERT_EQ(posit.p62, 0);
    const double P = 932041.1 / PaPerPsia;
    const double H = 10.0 * 18.016 * 1400000.0 / JPerKgPerBtuPerLb;
    const Flash f = ph({10.0f}, P, H, 700.0);
    expectCompleted(f);
    EXPECT_NEAR(f.T, 810.0, GetParam() ? 0.05 : 0.5);
    EXPECT_NEAR(f.vf, 0.321314, GetParam() ? 2e-4 : 5e-3);
    EXPECT_NEAR(f.Ht, H, 1e-4 * H);
    EXPECT_NEAR(f.V[0] + f.L[0], 10.0f, 1e-4);
    // Steam at 550 K and 1 MPa: 3001.901 kJ/kg (reference table); the own formula within 1
    // Btu/lb.
    const Flash steam = tp({10.0f}, 1.0, 550.0 * 1.8, 1e6 / PaPerPsia);
    expectCompleted(steam);
    EXPECT_EQ(steam.vf, 1.0f);
    EXPECT_NEAR(steam.Ht / 10.0 / 18.016, 3001901.0 / JPerKgPerBtuPerLb, GetParam() ? 0.01 : 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    SteamFunctions, PureWaterJob, testing::Values(short {0}, short {1}), [](const auto& param) {
        return param.param ? std::string("SteamTableLibrary") : std::string("OwnFormulas");
    });

INSTANTIATE_TEST_SUITE_P(SteamFunctions,
                         HydrocarbonWaterJob,
                         testing::Values(short {0}, short {1}),
                         [](const auto& param) {
                             return param.param ? std::string("SteamTableLibrary")
                                                : std::string("OwnFormulas");
                         });

} // namespace
