// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Air and water properties by code against handbook values, and the steam and liquid-water
/// functions of the engine, by its own formulas and through the steam-table library, against the
/// IAPWS-IF97 reference tables (testing/reference/steam): bases, limits and the report of a
/// state outside the tables.
#include "engine/props/AirWaterSteam.h"

#include "engine/SimState.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/SteamIf97.h"
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/VapourPressure.h"
#include "platform/Host.h"
#include "testing/If97Region1.h"
#include "testing/If97Region2.h"
#include "testing/If97Region3.h"
#include "testing/If97Region5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double JPerKgPerBtuPerLb = 2326.0;
constexpr double JPerKgKPerBtuPerLbR = 4186.8;
constexpr double PaPerPsia = 6894.757293168361;
constexpr double Mw = 18.016;

/// A job of water alone (steam-table basis) or of water and methane (mixture basis).
class WaterProperties : public testing::Test
{
protected:
    void SetUp() override
    {
        water = job.add(62, 647.096, 22064000, 0.3443);
        posit.p62 = water;
        Esc_Calc = 0;
        tav::resetModelAvailability();
        tav::headlessHost().clear();
    }
    void TearDown() override
    {
        Usesteamtables = 0;
        HwtrP = 0;
        Esc_Calc = 0;
        tav::resetModelAvailability();
    }
    void addMethane() { job.add(2, 190.56, 4599000, 0.011); }

    tav::test::ThermoTestJob job;
    short water = 0;
};

TEST(AirWaterByCode, HandbookValuesAndLimits)
{
    // Air at 25 C and one atmosphere: ideal-gas density 0.0739 lb/ft3, heat capacity 1.006
    // kJ/(kg K) = 0.2403 Btu/(lb F), thermal conductivity 0.0261 W/(m K) = 0.0151 Btu/(h ft F),
    // viscosity 0.0184 cP (Incropera, table A.4).
    const double t25 = 536.67;
    EXPECT_NEAR(airPP(0, t25), 0.0739, 0.0001);
    EXPECT_NEAR(airPP(1, t25), 0.2403, 0.002);
    EXPECT_NEAR(airPP(2, t25), 0.0151, 0.0003);
    EXPECT_NEAR(airPP(3, t25), 0.0184, 0.0003);
    // Liquid water at 25 C: 997.0 kg/m3 = 62.24 lb/ft3, 4.18 kJ/(kg K) = 0.998 Btu/(lb F),
    // 0.607 W/(m K) = 0.351 Btu/(h ft F), 0.890 cP (the viscosity equation's fixed coefficients
    // give 0.923 cP there, within 4 %).
    EXPECT_NEAR(waterPP(0, t25), 62.24, 0.15);
    EXPECT_NEAR(waterPP(1, t25), 0.998, 0.005);
    EXPECT_NEAR(waterPP(2, t25), 0.351, 0.004);
    EXPECT_NEAR(waterPP(3, t25), 0.890, 0.036);
    // Water's temperature is raised to 273.15 K and lowered to each code's upper limit.
    EXPECT_EQ(waterPP(0, 400.0), waterPP(0, 273.15 * 1.8));
    EXPECT_EQ(waterPP(0, 700.0), waterPP(0, 333.15 * 1.8));
    EXPECT_EQ(waterPP(3, 2000.0), waterPP(3, 643.15 * 1.8));
    EXPECT_EQ(airPP(3, 10.0), airPP(3, 80.0 * 1.8));
    for (short code : {-1, 4}) {
        EXPECT_EQ(airPP(code, t25), 0.0);
        EXPECT_EQ(waterPP(code, t25), 0.0);
    }
}

TEST_F(WaterProperties, OwnFormulasAgreeWithTheSteamTables)
{
    // Water alone: the steam-table basis. Saturated states at 212 F (373.15 K, 101.418 kPa) from
    // the reference table: h_liq 419.0992, h_vap 2675.572 kJ/kg, s_liq 1.307014, s_vap 7.354077
    // kJ/(kg K); the steam volume 1.671861 m3/kg = 26.78 ft3/lb.
    const double T = 373.15 * 1.8, P = 101418.0 / PaPerPsia;
    double h = 0;
    float s = 0;
    hsteam(P, T, &h);
    EXPECT_NEAR(h / Mw, 2675572.0 / JPerKgPerBtuPerLb, 0.5);
    hwtr(P, T, &h);
    EXPECT_NEAR(h / Mw, 419099.2 / JPerKgPerBtuPerLb, 0.5);
    sstm(P, T, &s);
    EXPECT_NEAR(s / Mw, 7354.077 / JPerKgKPerBtuPerLbR, 0.002);
    swtr(P, T, &s);
    EXPECT_NEAR(s / Mw, 1307.014 / JPerKgKPerBtuPerLbR, 0.002);
    EXPECT_NEAR(vol_steam(T, P), 1.671861 * 16.018463, 0.05);
    // Liquid water at 32 F is the zero of the basis.
    hwtr(14.696, 491.67, &h);
    EXPECT_NEAR(h, 0.0, 1.0);
    // Below 273.15 K, where IF97 begins, steam is the 273.15 K value less 8.1072 Btu/(lbmol R),
    // and its entropy less 8.1072 ln(491.67 / T).
    double h0 = 0, h20 = 0;
    float s0 = 0, s20 = 0;
    hsteam(0.05, 491.67, &h0);
    hsteam(0.05, 471.67, &h20);
    EXPECT_NEAR(h20, h0 - 20 * 8.1072, 1e-6);
    sstm(0.05, 491.67, &s0);
    sstm(0.05, 471.67, &s20);
    EXPECT_NEAR(s20, s0 - 8.1072 * std::log(491.67 / 471.67), 1e-4);
    // Below the critical temperature the vapour is IF97's as well (region 2 at 500 K and 1 MPa:
    // 2891.28 kJ/kg and 6.8235 kJ/(kg K) by the tests' own equations).
    const tav::test::if97r2::State v500 = tav::test::if97r2::at(500.0, 1.0);
    hsteam(1.0 / 0.00689476, 900.0, &h);
    sstm(1.0 / 0.00689476, 900.0, &s);
    EXPECT_NEAR(h / Mw * 2.326, v500.h, 1e-6 * v500.h);
    EXPECT_NEAR(s / Mw * 4.1868, v500.s, 1e-6 * v500.s);

    // Water vapour alone: Z from the steam volume, P v M / (R T); IAPWS-IF97 at 373.15 K and
    // 101.418 kPa gives p v / (R T) = 101418 x 1.671861 / (461.526 x 373.15) = 0.98453.
    float y[1] = {1.0f}, Z = 0.0f;
    short err = 0;
    zfactor(y, T, P, 1, &Z, &err);
    EXPECT_NEAR(Z, 0.98453, 0.002);
    EXPECT_EQ(Esc_Calc, 0);

    // With more components the values move onto the mixture basis.
    addMethane();
    double hm = 0;
    float sm = 0;
    hsteam(P, T, &hm);
    double h1 = 0;
    nc = 1;
    hsteam(P, T, &h1);
    nc = 2;
    EXPECT_NEAR(hm, h1 - 123777.6, 1e-6);
    swtr(P, T, &sm);
    nc = 1;
    swtr(P, T, &s);
    nc = 2;
    EXPECT_NEAR(sm, s - 40.4963, 1e-4);
}

// The liquid's entropy is that of its enthalpy: T dS = dH at constant pressure by central
// differences (the entropy table it replaces departed from the enthalpy's heat capacity by up to
// 2 % in T dS), above the boiling point at the pressure as well, where the enthalpy goes on
// rising. Against the saturated liquid of IAPWS-IF97 (testing/reference/steam) from 280 K, s(T)
// - s(280 K) within 0.01 % up to 550 K (the heat-capacity integral the liquid was before missed
// it by 1.2 %: h(T) - h(280 K) was 0.9 % high at 550 K).
TEST_F(WaterProperties, LiquidEntropyIsThatOfItsEnthalpy)
{
    for (short n : {1, 2}) {
        if (n == 2)
            addMethane();
        for (double tK : {280.0, 320.0, 373.15, 420.0, 500.0, 550.0, 600.0})
            for (double P : {14.696, 3000.0}) {
                const double T = tK * 1.8, d = 0.5;
                double h1 = 0, h2 = 0;
                float s1 = 0, s2 = 0;
                hwtr(P, T - d, &h1);
                hwtr(P, T + d, &h2);
                swtr(P, T - d, &s1);
                swtr(P, T + d, &s2);
                EXPECT_NEAR(T * (s2 - s1), h2 - h1, 2e-4 * (h2 - h1)) << tK << " K, " << P;
            }
    }
    const double tK[] = {280.0, 300.0, 325.0, 350.0, 373.15, 400.0, 450.0, 500.0, 550.0};
    const double sIf97[] = {104.1158, 393.1236, 727.655,  1037.815, 1307.014,
                            1601.225, 2108.946, 2581.133, 3039.059}; // J/(kg K)
    const double psat[] = {991.8164, 3536.589, 13530.77,  41681.8,  101418.0,
                           245753.2, 932041.1, 2638898.0, 6117056.0}; // Pa
    float s0 = 0;
    swtr(psat[0] / PaPerPsia, tK[0] * 1.8, &s0);
    for (int k = 1; k < 9; ++k) {
        float s = 0;
        swtr(psat[k] / PaPerPsia, tK[k] * 1.8, &s);
        const double ref = Mw * (sIf97[k] - sIf97[0]) / JPerKgKPerBtuPerLbR;
        EXPECT_NEAR(s - s0, ref, 1e-4 * ref) << tK[k] << " K";
    }
}

// Steam past its saturation pressure (water dissolved in a dense gas, at its partial pressure):
// the volume equation's terms in the 12th and 13th powers of the pressure ran away there
// (-1.15e6 Btu/lbmol at 450 K and five times the saturation pressure). The enthalpy is the
// saturated vapour's, 2774.410 kJ/kg at 450 K (IAPWS-IF97, 932.041 kPa), and the entropy falls by
// the ideal gas's R ln(P / Psat).
TEST_F(WaterProperties, SteamPastItsSaturationPressureIsTheSaturatedVapour)
{
    const double T = 450.0 * 1.8, psat = 932041.1 / PaPerPsia;
    float sSat = 0.0f;
    sstm(psat, T, &sSat);
    for (const double k : {1.0, 2.0, 5.0, 20.0}) {
        SCOPED_TRACE(k);
        double h = 0;
        float s = 0;
        hsteam(k * psat, T, &h);
        EXPECT_NEAR(h / Mw, 2774410.0 / JPerKgPerBtuPerLb, 1.5);
        sstm(k * psat, T, &s);
        EXPECT_NEAR(s, sSat - 1.98588 * std::log(k), 0.01);
    }
}

// Above the critical temperature steam follows IAPWS-IF97 (its verification table 33 of region
// 3: 750 K and 500 kg/m3 at 78.3095639 MPa, 2258.68845 kJ/kg, 4.46971906 kJ/(kg K)); the Keenan
// and Keyes equation gave 183,000 kJ/kg there. Along isobars up to 100 MPa the enthalpy and the
// entropy rise with the temperature up to 1500 K, across the change to the Keenan and Keyes
// equation of the hot gas above 1073.15 K, and the volume stays near IF97's at the change
// (1073.15 K and 50 MPa: 0.0090741 m3/kg by region 2). Beyond 100 MPa no formulation holds: the
// calculation stops, naming the state (its enthalpy was held at the 100 MPa value: 1000 K and
// 150 MPa, 3440.4 kJ/kg where region 2 carried on gives 3272.6).
TEST_F(WaterProperties, SupercriticalSteamFollowsIf97)
{
    double h = 0;
    float s = 0;
    const double P783 = 78.3095639e6 / PaPerPsia;
    hsteam(P783, 750.0 * 1.8, &h);
    sstm(P783, 750.0 * 1.8, &s);
    EXPECT_NEAR(h / Mw, 2258688.45 / JPerKgPerBtuPerLb, 0.5);
    EXPECT_NEAR(s / Mw, 4469.71906 / JPerKgKPerBtuPerLbR, 5e-4);
    EXPECT_NEAR(vol_steam(750.0 * 1.8, P783), 16.018463 / 500.0, 1e-5);
    EXPECT_NEAR(vol_steam(1073.15 * 1.8, 50e6 / PaPerPsia), 0.0090741 * 16.018463, 1e-6);
    for (double PMPa : {1.0, 10.0, 30.0, 50.0, 100.0}) {
        const double P = PMPa * 1e6 / PaPerPsia;
        double lastH = -1e30;
        float lastS = -1e30f;
        for (double TK = 650.0; TK <= 1500.0; TK += 5.0) {
            hsteam(P, TK * 1.8, &h);
            sstm(P, TK * 1.8, &s);
            EXPECT_GT(h, lastH) << TK << " K " << PMPa << " MPa";
            EXPECT_GT(s, lastS) << TK << " K " << PMPa << " MPa";
            lastH = h;
            lastS = s;
        }
    }
    const double P100 = 1e8 / PaPerPsia;
    double h100 = 0, h150 = 0;
    hsteam(P100, 1800.0, &h100);
    EXPECT_EQ(Esc_Calc, 0) << "100 MPa is within the range";
    hsteam(1.5 * P100, 1800.0, &h150);
    EXPECT_EQ(Esc_Calc, 1);
    EXPECT_EQ(tav::lastUnavailableModel(),
              "Error: Steam at 1000 K and 150 MPa: past the range of IAPWS-IF97 (100 MPa); its "
              "properties are not calculated.");
    Esc_Calc = 0;
}

// Region 5 of IF97, the hot vapour from 1073.15 K to 2273.15 K up to 50 MPa: the engine's and the
// test's own evaluation against the verification table of the formulation (IAPWS R7-97(2012),
// table 42), and the two against each other across the region.
TEST(If97Region5, VerificationTableAndTheRegion)
{
    struct Point
    {
        double tK, pMPa, v, h, s, cp;
    };
    const Point table42[] = {
        {1500.0, 0.5, 0.138455090e1, 0.521976855e4, 0.965408875e1, 0.261609445e1},
        {1500.0, 30.0, 0.230761299e-1, 0.516723514e4, 0.772970133e1, 0.272724317e1},
        {2000.0, 30.0, 0.311385219e-1, 0.657122604e4, 0.853640523e1, 0.288569882e1},
    };
    for (const Point& p : table42) {
        SCOPED_TRACE(p.tK);
        const tav::SteamState e = tav::steamIf97Region5(p.tK, p.pMPa);
        const tav::test::if97r5::State r = tav::test::if97r5::at(p.tK, p.pMPa);
        EXPECT_NEAR(e.v, p.v, 1e-8 * p.v);
        EXPECT_NEAR(e.h, p.h, 1e-8 * p.h);
        EXPECT_NEAR(e.s, p.s, 1e-8 * p.s);
        EXPECT_NEAR(r.v, p.v, 1e-8 * p.v);
        EXPECT_NEAR(r.h, p.h, 1e-8 * p.h);
        EXPECT_NEAR(r.s, p.s, 1e-8 * p.s);
        EXPECT_NEAR(r.cp, p.cp, 1e-8 * p.cp);
    }
}

// Steam of the engine above 1073.15 K, from 1 to 400 bar: its enthalpy, its heat capacity (the
// slope of the enthalpy), its entropy and its volume within 0.1 % of region 5, and no step at
// 1073.15 K, where region 2 hands over (the heat capacity stepped by 1.4 % at 400 bar on the ideal
// gas with its Lee-Kesler departure that carried the steam on before).
TEST_F(WaterProperties, HotSteamFollowsIf97RegionFive)
{
    for (double pBar : {1.0, 10.0, 100.0, 250.0, 400.0}) {
        const double P = pBar * 1e5 / PaPerPsia;
        for (double tK : {1100.0, 1300.0, 1500.0, 1800.0, 2000.0, 2200.0, 2272.0}) {
            SCOPED_TRACE(testing::Message() << pBar << " bar " << tK << " K");
            const tav::test::if97r5::State r = tav::test::if97r5::at(tK, pBar / 10.0);
            double h = 0, hUp = 0, hDown = 0;
            float s = 0;
            const double T = tK * 1.8, dT = 0.5;
            hsteam(P, T, &h);
            hsteam(P, T + dT, &hUp);
            hsteam(P, T - dT, &hDown);
            sstm(P, T, &s);
            const double cp = (hUp - hDown) / (2.0 * dT) / Mw * JPerKgKPerBtuPerLbR / 1000.0;
            EXPECT_NEAR(h / Mw * JPerKgPerBtuPerLb / 1000.0, r.h, 1e-3 * r.h);
            EXPECT_NEAR(cp, r.cp, 1e-3 * r.cp);
            EXPECT_NEAR(s / Mw * JPerKgKPerBtuPerLbR / 1000.0, r.s, 1e-3 * r.s);
            EXPECT_NEAR(vol_steam(T, P) / 16.018463, r.v, 1e-3 * r.v);
        }
        // Across 1073.15 K: the enthalpy rises by Cp dT over 0.2 K, and the heat capacity on the
        // two sides agrees within the formulation's own consistency.
        const double tEnd = 1073.15 * 1.8, dT = 0.18;
        double below = 0, above = 0, belowLow = 0, aboveHigh = 0;
        hsteam(P, tEnd - dT, &below);
        hsteam(P, tEnd + dT, &above);
        hsteam(P, tEnd - 3.0 * dT, &belowLow);
        hsteam(P, tEnd + 3.0 * dT, &aboveHigh);
        const double cpBelow = (below - belowLow) / (2.0 * dT);
        const double cpAbove = (aboveHigh - above) / (2.0 * dT);
        EXPECT_NEAR(above - below, 2.0 * dT * cpBelow, 0.02 * 2.0 * dT * cpBelow) << pBar;
        EXPECT_NEAR(cpAbove, cpBelow, 2e-3 * cpBelow) << pBar;
    }
    // Past region 5's end and past its pressure the steam goes on without a step.
    for (double pBar : {1.0, 400.0}) {
        const double P = pBar * 1e5 / PaPerPsia, tEnd = tav::If97Region5EndK * 1.8;
        double below = 0, above = 0;
        hsteam(P, tEnd - 0.09, &below);
        hsteam(P, tEnd + 0.09, &above);
        EXPECT_GT(above, below);
        EXPECT_LT(above - below, 0.18 * 20.0) << pBar;
    }
    for (double tK : {1200.0, 2000.0}) {
        double h40 = 0, h45 = 0, h50 = 0, h55 = 0;
        hsteam(400e5 / PaPerPsia, tK * 1.8, &h40);
        hsteam(450e5 / PaPerPsia, tK * 1.8, &h45);
        hsteam(500e5 / PaPerPsia, tK * 1.8, &h50);
        hsteam(550e5 / PaPerPsia, tK * 1.8, &h55);
        // Monotone and without a jump in pressure across the band where the two are weighted.
        EXPECT_LT(std::fabs(h45 - h40), 0.01 * std::fabs(h40)) << tK;
        EXPECT_LT(std::fabs(h50 - h45), 0.01 * std::fabs(h40)) << tK;
        EXPECT_LT(std::fabs(h55 - h50), 0.01 * std::fabs(h40)) << tK;
    }
}

TEST_F(WaterProperties, SteamTableLibraryGivesTheReferenceValues)
{
    Usesteamtables = 1;
    // Compressed liquid at 350 K and 10 MPa, superheated vapour at 550 K and 1 MPa (reference
    // table), per lbmol of 18.016 lb on the steam-table basis.
    struct Case
    {
        double tK, pPa;
        bool vapour;
        double h, s;
    };
    const Case cases[] = {
        {350.0, 1e7, false, 329726.1, 1031.501},
        {550.0, 1e6, true, 3001901.0, 7036.014},
        {1000.0, 2e7, true, 3878357.0, 6870.585},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tK);
        const double T = c.tK * 1.8, P = c.pPa / PaPerPsia;
        double h = 0;
        float s = 0;
        (c.vapour ? hsteam : hwtr)(P, T, &h);
        (c.vapour ? sstm : swtr)(P, T, &s);
        EXPECT_NEAR(h, Mw * c.h / JPerKgPerBtuPerLb, 1e-5 * std::fabs(h));
        EXPECT_NEAR(s, Mw * c.s / JPerKgKPerBtuPerLbR, 2e-5 * std::fabs(s));
    }
    EXPECT_EQ(Esc_Calc, 0);
    // On the mixture basis the same shifts as the engine's own formulas.
    addMethane();
    double h = 0;
    hwtr(1e7 / PaPerPsia, 630.0, &h);
    EXPECT_NEAR(h, Mw * 329726.1 / JPerKgPerBtuPerLb - 123777.6, 0.05);
}

TEST_F(WaterProperties, StateOutsideTheTablesStopsTheCalculationWithItsMessage)
{
    Usesteamtables = 1;
    // Liquid water at 0 F lies below the tables: no number, the run stops, the message says why.
    double h = 99.0;
    hwtr(14.696, 459.67, &h);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(Esc_Calc, 1);
    const std::string text = tav::lastUnavailableModel();
    EXPECT_NE(text.find("outside the tables"), std::string::npos) << text;
    EXPECT_NE(text.find("the calculation is stopped"), std::string::npos) << text;
    bool shown = false;
    for (const auto& line : tav::headlessHost().messages())
        shown = shown || line == text;
    EXPECT_TRUE(shown);
    // Steam above 3632 F (2273.15 K, the end of the hot vapour's region 5) likewise.
    Esc_Calc = 0;
    float s = 1.0f;
    sstm(14.696, 4200.0, &s);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(Esc_Calc, 1);
}

TEST_F(WaterProperties, LiquidPressureCorrection)
{
    // Own formula: HwtrP adds the Lee-Kesler departure between P and the vapour pressure, which
    // raises the liquid enthalpy at 2000 psia and 200 F by about v (P - Pv) = 0.0166 ft3/lb x 1988
    // psi = 6.1 Btu/lb less the thermal term, i.e. by a few Btu/lb (steam tables: 6.0 - 1.6),
    // above the liquid at 10 psia, below its vapour pressure (11.5 psia).
    // Without the option IF97 region 1 compresses it by a few Btu/lb as well.
    CP_RECORD& w = job.rec(water);
    const float dvp[5] = {73.649f, -7258.2f, -7.3037f, 4.1653e-06f, 2.0f};
    for (int k = 0; k < 5; ++k)
        w.dvp[k] = dvp[k];
    job.chem(water).dvp_eq = 101;
    double h0 = 0, h1 = 0, hIf97 = 0;
    hwtr(10.0, 659.67, &h0);
    hwtr(2000.0, 659.67, &hIf97);
    EXPECT_GT((hIf97 - h0) / Mw, 0.5);
    EXPECT_LT((hIf97 - h0) / Mw, 8.0);
    HwtrP = 1;
    hwtr(2000.0, 659.67, &h1);
    EXPECT_GT((h1 - h0) / Mw, 0.5);
    EXPECT_LT((h1 - h0) / Mw, 8.0);
}

// Isothermal compression of the liquid, against region 1 by the tests' own equations: the rise
// of the enthalpy [kJ/kg] and of the entropy [kJ/(kg K)] from a low pressure to a high one at
// the same temperature; at 300 K and 50 MPa region 1 gives h = 157.77 kJ/kg against 112.57 at
// 0.1 MPa.
TEST_F(WaterProperties, LiquidCompressionFollowsRegion1)
{
    namespace r1 = tav::test::if97r1;
    struct Case
    {
        double tK, pLow, pHigh; // K, MPa
    };
    const Case cases[] = {{300.0, 0.1, 50.0},
                          {400.0, 0.5, 25.0},
                          {300.0, 0.1, 100.0},
                          {500.0, 3.0, 40.0},
                          {600.0, 13.0, 30.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tK);
        SCOPED_TRACE(c.pHigh);
        const double T = c.tK * 1.8, lo = c.pLow / 0.00689476, hi = c.pHigh / 0.00689476;
        double h0 = 0, h1 = 0;
        float s0 = 0, s1 = 0;
        hwtr(lo, T, &h0);
        hwtr(hi, T, &h1);
        swtr(lo, T, &s0);
        swtr(hi, T, &s1);
        const double dh = (h1 - h0) / Mw * 2.326, ds = (s1 - s0) / Mw * 4.1868;
        const double dhRef = r1::at(c.tK, c.pHigh).h - r1::at(c.tK, c.pLow).h;
        const double dsRef = r1::at(c.tK, c.pHigh).s - r1::at(c.tK, c.pLow).s;
        EXPECT_NEAR(dh, dhRef, 0.002 * std::abs(dhRef) + 0.01);
        EXPECT_NEAR(ds, dsRef, 0.002 * std::abs(dsRef) + 2e-4);
    }
}

// Region 3 of IAPWS-IF97 against its verification table (table 33 of the release: T and density
// give p, h, s and cp), by the engine's liquid of region 3 at the table's pressure (its density
// found from it) and by the tests' own evaluation, both to 1e-8. Outside region 3 (below the
// boundary with region 2, below 623.15 K, above 863.15 K or 100 MPa) the engine gives no liquid.
TEST(If97Region3, VerificationTableAndTheLiquidsRange)
{
    struct Point
    {
        double tK, rho, pMPa, h, s, cp;
    };
    const Point table33[] = {
        {650.0, 500.0, 0.255837018e2, 0.186343019e4, 0.405427273e1, 0.138935717e2},
        {650.0, 200.0, 0.222930643e2, 0.237512401e4, 0.485438792e1, 0.446579342e2},
        {750.0, 500.0, 0.783095639e2, 0.225868845e4, 0.446971906e1, 0.634165359e1},
    };
    for (const Point& q : table33) {
        SCOPED_TRACE(q.rho);
        tav::SteamState e;
        double cp = 0.0, p = 0.0;
        ASSERT_TRUE(tav::waterIf97Region3Liquid(q.tK, q.pMPa, e, &cp));
        EXPECT_NEAR(1.0 / e.v, q.rho, 1e-7 * q.rho);
        EXPECT_NEAR(e.h, q.h, 1e-8 * q.h);
        EXPECT_NEAR(e.s, q.s, 1e-8 * q.s);
        EXPECT_NEAR(cp, q.cp, 1e-7 * q.cp);
        const tav::test::if97r3::State r = tav::test::if97r3::atDensity(q.tK, q.rho, &p);
        EXPECT_NEAR(p, q.pMPa, 1e-8 * q.pMPa);
        EXPECT_NEAR(r.h, q.h, 1e-8 * q.h);
        EXPECT_NEAR(r.s, q.s, 1e-8 * q.s);
        EXPECT_NEAR(r.cp, q.cp, 1e-7 * q.cp);
        const tav::test::if97r3::State byP = tav::test::if97r3::at(q.tK, q.pMPa);
        EXPECT_NEAR(1.0 / byP.v, q.rho, 1e-7 * q.rho);
    }
    // (Boundary pressure at 640 K 18.56 MPa, at 700 K 30.4 MPa, at 650 K 20.0 MPa.)
    const double outside[][2] = {{640.0, 18.5}, {700.0, 30.0},  {623.0, 30.0},
                                 {870.0, 90.0}, {750.0, 101.0}, {650.0, 19.9}};
    for (const auto& q : outside) {
        tav::SteamState e;
        double cp = 0.0;
        EXPECT_FALSE(tav::waterIf97Region3Liquid(q[0], q[1], e, &cp)) << q[0] << " K " << q[1];
    }
}

// Liquid water past region 1's 623.15 K in region 3: the heat capacity is region 3's (the
// liquid's heat capacity was held at 124.4 kJ/(kmol K) where IF97 has 250.3 at 650 K and
// 25.58 MPa), within 0.01 %; from 623.15 K the enthalpy and entropy rise as region 3's, within
// 1e-4, and T dS = dH holds.
TEST_F(WaterProperties, LiquidInRegionThreeFollowsIf97)
{
    namespace r3 = tav::test::if97r3;
    const double psia = 1.0 / 0.00689476;
    struct Case
    {
        double tK, pMPa;
    };
    for (const Case& c :
         {Case {630.0, 20.0}, Case {640.0, 21.0}, Case {645.0, 23.0}, Case {650.0, 25.5837018},
          Case {660.0, 24.0}, Case {750.0, 78.3095639}, Case {800.0, 100.0}}) {
        SCOPED_TRACE(testing::Message() << c.tK << " K " << c.pMPa << " MPa");
        const double T = c.tK * 1.8, P = c.pMPa * psia;
        const r3::State ref = r3::at(c.tK, c.pMPa), from = r3::at(623.15, c.pMPa);
        double cp = 0.0;
        ASSERT_TRUE(waterLiquidCp(T, P, &cp));
        EXPECT_NEAR(cp / Mw * 4.1868, ref.cp, 1e-4 * ref.cp);
        double h = 0, h0 = 0;
        float s = 0, s0 = 0;
        hwtr(P, T, &h);
        hwtr(P, 623.15 * 1.8, &h0);
        swtr(P, T, &s);
        swtr(P, 623.15 * 1.8, &s0);
        EXPECT_NEAR((h - h0) / Mw * 2.326, ref.h - from.h, 1e-4 * (ref.h - from.h));
        EXPECT_NEAR((s - s0) / Mw * 4.1868, ref.s - from.s, 1e-4 * (ref.s - from.s) + 1e-5);
        double hA = 0, hB = 0;
        float sA = 0, sB = 0;
        hwtr(P, T - 0.05, &hA);
        hwtr(P, T + 0.05, &hB);
        swtr(P, T - 0.05, &sA);
        swtr(P, T + 0.05, &sB);
        EXPECT_NEAR(T * (sB - sA), hB - hA, 2e-3 * (hB - hA));
    }
    EXPECT_EQ(tav::unavailableModelCount(), 0);
}

// Liquid water along isobars of 1, 10, 25, 50 and 100 MPa from 273.16 K to its saturation
// temperature, or past 623.15 K through region 3 to that region's boundary with region 2 (and
// 5 K beyond it, where the one fluid of the steam functions carries it on), against IAPWS-IF97
// by the tests' own regions 1 and 3, on the steam-table basis the liquid and the steam share
// (the formulation's own: internal energy and entropy of the liquid at the triple point zero).
// Enthalpy within 0.1 % (and 0.002 kJ/kg where it is near zero), density within 0.01 %, the
// heat capacity within 0.1 % and the enthalpy's slope within 0.5 % of it (the heat-capacity
// integral of the saturated liquid that the enthalpy rose by was 0.2 % low at 298 K and 0.6 %
// high from 520 K, and its join to region 1 left it 8.6 kJ/kg apart above 562.6 K). At 623.15 K
// and at the region-3 boundary the liquid has no step in enthalpy, entropy or volume.
TEST_F(WaterProperties, LiquidFollowsIf97AlongIsobars)
{
    namespace r1 = tav::test::if97r1;
    namespace r3 = tav::test::if97r3;
    job.rec(water).mw = 18.015f;
    const double psia = 1.0 / 0.00689476;
    // The temperature [K] of the boundary between regions 2 and 3 at p [MPa] (IF97 equation 6).
    const auto boundaryK = [](double p) {
        return 0.57254459862746e3 + std::sqrt((p - 0.13918839778870e2) / 0.10192970039326e-2);
    };
    // The saturation temperature [K] at p by bisection on the tests' own saturation pressure.
    const auto saturationK = [](double p) {
        double lo = 273.16, hi = 647.0;
        for (int it = 0; it < 80; ++it)
            ((r1::saturationMPa(0.5 * (lo + hi)) < p) ? lo : hi) = 0.5 * (lo + hi);
        return 0.5 * (lo + hi);
    };
    struct Liquid
    {
        double h, s, v, cp, slope; // kJ/kg, kJ/(kg K), m3/kg, kJ/(kg K), kJ/(kg K)
    };
    const auto engine = [&](double tK, double pMPa) {
        const double T = tK * 1.8, P = pMPa * psia, d = 0.05;
        double h = 0, hA = 0, hB = 0, cp = 0;
        float s = 0, v = 0;
        hwtr(P, T, &h);
        hwtr(P, T - d, &hA);
        hwtr(P, T + d, &hB);
        swtr(P, T, &s);
        getv(T, P, water, &v);
        if (!waterLiquidCp(T, P, &cp))
            cp = 0.0;
        return Liquid {h / Mw * 2.326, s / Mw * 4.1868, v / 18.015 / 16.018463, cp / Mw * 4.1868,
                       (hB - hA) / (2.0 * d) / Mw * 4.1868};
    };
    for (double p : {1.0, 10.0, 25.0, 50.0, 100.0}) {
        const bool subcritical = p < r1::saturationMPa(623.15);
        const double end = subcritical ? saturationK(p) - 0.05 : boundaryK(p);
        int states = 0;
        for (double tK = 273.16; tK < end; tK += tK < 600.0 ? 7.5 : 1.5) {
            SCOPED_TRACE(testing::Message() << tK << " K " << p << " MPa");
            const r1::State ref = tK <= 623.15 ? r1::at(tK, p) : r3::at(tK, p);
            const Liquid own = engine(tK, p);
            EXPECT_NEAR(own.h, ref.h, 1e-3 * std::fabs(ref.h) + 0.002);
            EXPECT_NEAR(own.v, ref.v, 1e-4 * ref.v);
            EXPECT_NEAR(own.cp, ref.cp, 1e-3 * ref.cp);
            EXPECT_NEAR(own.slope, ref.cp, 5e-3 * ref.cp);
            ++states;
        }
        EXPECT_GT(states, 20) << p;
        // No step at 623.15 K nor at the region-3 boundary (within the rise over 0.002 K).
        for (double at : {623.15, subcritical ? 0.0 : boundaryK(p)}) {
            if (!(at > 0.0) || (subcritical && at > end))
                continue;
            SCOPED_TRACE(testing::Message() << "across " << at << " K at " << p << " MPa");
            const Liquid below = engine(at - 0.001, p), above = engine(at + 0.001, p);
            const double rise = 0.002 * std::max(below.slope, above.slope);
            EXPECT_NEAR(above.h, below.h, 2.0 * rise + 1e-3);
            EXPECT_NEAR(above.s, below.s, 2.0 * rise / at + 1e-6);
            EXPECT_NEAR(above.v, below.v, 2e-4 * below.v);
        }
    }
    EXPECT_EQ(tav::unavailableModelCount(), 0);
}

// Liquid-labelled water where no liquid exists: from 623.15 K to the critical temperature below
// the least pressure at which region 3 has a liquid, it is that liquid with region 1's change at
// 623.15 K to the pressure; above the critical temperature outside region 3, the one fluid of
// the steam functions. It meets region 1 at 623.15 K and region 3's liquid at that pressure
// without a step, and its enthalpy and entropy rise with the temperature at every pressure. Below
// 273.15 K the liquid carries region 1 on without a step.
TEST_F(WaterProperties, LiquidLabelledWaterWithoutALiquidMeetsItsNeighbours)
{
    job.rec(water).mw = 18.015f;
    const double psia = 1.0 / 0.00689476;
    for (double p : {0.1, 5.0, 15.0, 18.0, 20.0}) {
        SCOPED_TRACE(testing::Message() << p << " MPa");
        const double P = p * psia;
        double hA = 0, hB = 0;
        float sA = 0, sB = 0;
        hwtr(P, 623.149 * 1.8, &hA);
        hwtr(P, 623.151 * 1.8, &hB);
        swtr(P, 623.149 * 1.8, &sA);
        swtr(P, 623.151 * 1.8, &sB);
        // (The rise over 0.0036 R at a heat capacity of some 45 Btu/(lbmol R) is 0.16.)
        EXPECT_NEAR(hB, hA, 0.4);
        EXPECT_NEAR(sB, sA, 6e-4);
        double last = -1e30;
        for (double tK = 600.0; tK < 646.5; tK += 0.5) {
            double h = 0;
            hwtr(P, tK * 1.8, &h);
            EXPECT_GT(h, last) << tK << " K";
            last = h;
        }
    }
    // Along the isotherm of 628 K, across the least pressure of its liquid (the boundary with
    // region 2, 17.07 MPa, below the saturation pressure, 17.54 MPa), the enthalpy and entropy
    // fall with the pressure without a step: no change over 0.002 MPa beyond 1 Btu/lbmol.
    double last = 0;
    float lastS = 0;
    for (double p = 16.8; p < 17.4; p += 0.002) {
        double h = 0;
        float s = 0;
        hwtr(p * psia, 628.0 * 1.8, &h);
        swtr(p * psia, 628.0 * 1.8, &s);
        if (p > 16.8) {
            EXPECT_LT(h, last) << p << " MPa";
            EXPECT_GT(h, last - 1.0) << p << " MPa";
            EXPECT_LE(s, lastS) << p << " MPa";
            EXPECT_GT(s, lastS - 0.001f) << p << " MPa";
        }
        last = h;
        lastS = s;
    }
    // Below 273.15 K the heat-capacity integral carries region 1 on: no step there in the
    // enthalpy, the entropy or the slope (region 1's heat capacity, 4.22 kJ/(kg K) at 1 MPa,
    // 3.91 at 100 MPa).
    for (double p : {1.0, 100.0}) {
        SCOPED_TRACE(testing::Message() << "273.15 K, " << p << " MPa");
        const double P = p * psia, T0 = 273.15 * 1.8, d = 0.002;
        double hA = 0, hB = 0, hLow = 0, hHigh = 0;
        float sA = 0, sB = 0;
        hwtr(P, T0 - d, &hA);
        hwtr(P, T0 + d, &hB);
        hwtr(P, T0 - 1.0, &hLow);
        hwtr(P, T0 + 1.0, &hHigh);
        swtr(P, T0 - d, &sA);
        swtr(P, T0 + d, &sB);
        const double cp = tav::test::if97r1::at(273.15, p).cp * Mw / 4.1868; // Btu/(lbmol R)
        EXPECT_NEAR(hB - hA, 2.0 * d * cp, 1e-3 * cp);
        EXPECT_NEAR(T0 * (sB - sA), 2.0 * d * cp, 0.05 * cp);
        EXPECT_NEAR(hA - hLow, hHigh - hB, 0.01 * (hHigh - hB)) << "the rise over 1 R either side";
    }
    // Above the critical temperature below the boundary with region 2 the liquid is the steam's.
    for (double tK : {660.0, 900.0}) {
        double h = 0, hs = 0;
        hwtr(15.0 * psia, tK * 1.8, &h);
        hsteam(15.0 * psia, tK * 1.8, &hs);
        EXPECT_EQ(h, hs) << tK;
    }
    EXPECT_EQ(tav::unavailableModelCount(), 0);
}

// The heat of vaporisation the steam and liquid functions give at saturation, h_v - h_l, against
// IAPWS-IF97's by the tests' own regions 1, 2 and 3 within 0.05 %, from 273.16 K to 645 K, and
// the entropy's T (s_v - s_l) equal to it within 0.1 %.
TEST_F(WaterProperties, HeatOfVaporisationIsIf97s)
{
    namespace r1 = tav::test::if97r1;
    namespace r2 = tav::test::if97r2;
    namespace r3 = tav::test::if97r3;
    for (double tK : {273.16, 300.0, 373.15, 450.0, 500.0, 550.0, 600.0, 620.0, 630.0, 645.0}) {
        SCOPED_TRACE(tK);
        const double p = r1::saturationMPa(tK), P = p / 0.00689476, T = tK * 1.8;
        const double hv = tK <= 623.15 ? r2::at(tK, p).h : r3::vapourAt(tK, p).h;
        const double hl = tK <= 623.15 ? r1::at(tK, p).h : r3::at(tK, p).h;
        double h1 = 0, h2 = 0;
        float s1 = 0, s2 = 0;
        hsteam(P, T, &h2);
        hwtr(P, T, &h1);
        sstm(P, T, &s2);
        swtr(P, T, &s1);
        const double latent = (h2 - h1) / Mw * 2.326;
        EXPECT_NEAR(latent, hv - hl, 5e-4 * (hv - hl));
        EXPECT_NEAR(tK * (s2 - s1) / Mw * 4.1868, latent, 1e-3 * latent);
    }
}

} // namespace
