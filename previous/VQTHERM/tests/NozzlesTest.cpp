// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The nozzles of the previous exchanger module on Kern's kerosene/crude-oil exchanger (Process
/// Heat Transfer, 1950, Example 7.3; the book's liquid densities, kerosene s = 0.73, crude
/// s = 0.83, and viscosities): the standard bores of a design, the losses of a rated nozzle
/// against a hand calculation, the shell inlet's impingement plate, and the side totals.
#include "previous/VQTHERM/Nozzles.h"

#include "platform/Host.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

constexpr double CrudeRho = 0.83 * 62.5, KeroseneRho = 0.73 * 62.5;
constexpr double CrudeFlow = 149000.0, KeroseneFlow = 43800.0;

class Nozzles : public testing::Test
{
protected:
    Nozzles()
    {
        AllocateWorkRecords();
        tav::headlessHost().clear();
        WorkRecords& r = records();
        state().userSuppliedPPData = 1;
        state().tubePType = LIQHEATING;
        state().shellPType = LIQCOOLING;
        r.General.set<i16>(general::CALCUL_MODE, 1);
        r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 158);
        r.TubeGeo.set<i16>(tubes::TUB_PASSES, 4);
        r.TubeGeo.set<double>(tubes::TUB_IN_DIAM, 0.81);
        r.TubeGeo.set<double>(tubes::TUB_LENGTH, 16.0);
        r.ShellGeo.set<double>(shell::SHL_IN_DIAM, 21.25);
        r.Baffles.set<double>(baffles::BAF_INLET_SPACE, 5.0);
        r.Baffles.set<double>(baffles::BAF_OUT_SPACE, 5.0);
        r.TubeSideData.set<double>(side::TUB_FLOW_RATE, CrudeFlow);
        r.ShellSideData.set<double>(side::TUB_FLOW_RATE, KeroseneFlow);
        r.HeatCurveSpec.set<i16>(curvesettings::NCUT_PTS, 11);
        r.htCrvProp.set<i16>(curves::tubeHeat, 1);
        for (int i = 0; i < 11; ++i) {
            liquidPoint(0, i, CrudeRho, 3.6, 3);
            liquidPoint(1, i, KeroseneRho, 0.40, 2);
        }
        for (std::size_t at : {nozzle::tubeID, nozzle::tubeOD, nozzle::shellID, nozzle::shellOD})
            r.Nozzle.set<double>(at, 6.0);
    }
    ~Nozzles() override { FreeWorkRecords(); }
    static void liquidPoint(int s, int i, double rho, double mu, int regime)
    {
        Record& c = records().htCrvProp;
        const std::size_t at = curves::point(s, i);
        c.set<i16>(at + curves::regimeID, i16(regime));
        c.set<double>(at + curves::pointLiquid, 100.0);
        c.set<double>(at + curves::pointVapour, 0.0);
        c.set<double>(at + curves::rhoLiq, rho);
        c.set<double>(at + curves::viscLiq, mu);
    }
    static double result(std::size_t at) { return records().HtxResults.f64(at); }
    static bool shown(const std::string& text)
    {
        for (const auto& b : tav::headlessHost().boxes())
            if (b.text.find(text) != std::string::npos)
                return true;
        return false;
    }
};

/// Mass flow (lb/h) whose required bore at density rho and velocity v is d (in).
double flowForBore(double d, double rho, double v)
{
    return (d / 12.0) * (d / 12.0) * rho * v * 11309.724 / 4.0;
}

// Hand forms written out: the nozzle velocity, the Darcy factor of the smooth-pipe fits, and
// the sudden expansion loss (1 - sigma)^2 rho v^2 / 2 in SI.
double nozzleVelocity(double w, double d, double rho)
{
    return w / 3600.0 / rho / (M_PI / 4.0 * (d / 12.0) * (d / 12.0));
}

double shortNeckFriction(double v, double rho, double d, double mu)
{
    const double re = (d / 12.0) * rho * v * 3600.0 / (2.42 * mu);
    double f = 64.0 / re;
    if (re > 20000.0)
        f = 0.3964 * std::pow(re, -0.3) + 0.0054;
    else if (re > 2300.0)
        f = 0.3164 * std::pow(re, -0.25);
    return f * rho * v * v / 144.0 / 32.174 / 2.0;
}

double expansionLoss(double v, double a1, double a2, double rho)
{
    const double s = a1 / a2, vSI = 0.3048 * v;
    return 16.0185 * rho * vSI * vSI * (1.0 - s) * (1.0 - s) / 2.0 / 6894.76;
}

TEST(NozzleBores, StandardBoresAboveTheRequiredOne)
{
    // The required bore of the flow set to 12, 12.5 and 50 in; the current bore raises it.
    struct Case
    {
        double current, required, bore;
    } cases[] = {{0, 12.0, 12.0},     {0, 12.5, 13.25}, {0, 50.0, 50.0},
                 {14.0, 12.0, 15.25}, {0, 0.6, 1.0},    {1.1, 0.5, 1.25}};
    for (const Case& c : cases) {
        double bore = -1;
        ASSERT_EQ(
            SizeNozzleToStandard(c.current, 8.0, 50.0, flowForBore(c.required, 50.0, 8.0), bore),
            0);
        EXPECT_NEAR(bore, c.bore, 1e-9) << c.current << " " << c.required;
    }
    double untouched = 7.0;
    EXPECT_EQ(SizeNozzleToStandard(0, 0.0, 50.0, 1000.0, untouched), -1);
    EXPECT_EQ(SizeNozzleToStandard(0, 8.0, 0.0, 1000.0, untouched), -1);
    EXPECT_EQ(untouched, 7.0);
}

TEST_F(Nozzles, RatedTubeInletAgainstAHandCalculation)
{
    // Crude oil 149,000 lb/h through a 6 in short-neck nozzle into a 21.25 in channel.
    ASSERT_EQ(TubeInletNozzlePressureDrop(), 0);
    const double v = nozzleVelocity(CrudeFlow, 6.0, CrudeRho);
    EXPECT_NEAR(v, 4.063, 0.001);
    const double an = M_PI / 4.0 * 36.0 / 144.0, ac = M_PI / 4.0 * 21.25 * 21.25 / 144.0;
    const double dp = shortNeckFriction(v, CrudeRho, 6.0, 3.6) + expansionLoss(v, an, ac, CrudeRho);
    EXPECT_NEAR(result(results::nozzleTubeDin), 6.0, 1e-12);
    EXPECT_NEAR(result(results::nozzleTubedP), dp, 1e-3 * dp);
    // A long neck counts its friction in full.
    records().Nozzle.set<i16>(nozzle::tLongneck, 1);
    ASSERT_EQ(TubeInletNozzlePressureDrop(), 0);
    EXPECT_NEAR(result(results::nozzleTubedP), dp + shortNeckFriction(v, CrudeRho, 6.0, 3.6),
                1e-3 * dp);
}

TEST_F(Nozzles, DesignSizesTheBoreAndARatingKeepsAStoredOne)
{
    // Design: the liquid limit sqrt(1500 / rho) = 5.377 ft/s needs 5.22 in: the 6 in bore.
    WorkRecords& r = records();
    r.General.set<i16>(general::CALCUL_MODE, 0);
    r.Nozzle.set<double>(nozzle::tubeID, 0.0);
    ASSERT_EQ(TubeInletNozzlePressureDrop(), 0);
    EXPECT_NEAR(r.Nozzle.f64(nozzle::tubeID), 6.0, 1e-12);
    EXPECT_NEAR(result(results::nozzleTubeDin), 6.0, 1e-12);

    // Rating: a tube bore of 0.5 in is used; a shell bore of 0.5 in is sized (it must exceed
    // 0.5).
    r.General.set<i16>(general::CALCUL_MODE, 1);
    r.Nozzle.set<double>(nozzle::tubeID, 0.5);
    r.Nozzle.set<double>(nozzle::shellID, 0.5);
    ASSERT_EQ(TubeInletNozzlePressureDrop(), 0);
    EXPECT_NEAR(result(results::nozzleTubeDin), 0.5, 1e-12);
    // The expansion alone from 0.5 in into the channel: about 1900 psi, kept.
    const double v = nozzleVelocity(CrudeFlow, 0.5, CrudeRho);
    const double an = M_PI / 4.0 * 0.25 / 144.0, ac = M_PI / 4.0 * 21.25 * 21.25 / 144.0;
    const double dp = shortNeckFriction(v, CrudeRho, 0.5, 3.6) + expansionLoss(v, an, ac, CrudeRho);
    EXPECT_NEAR(result(results::nozzleTubedP), dp, 1e-3 * dp);
    // Ten times the flow gives a hundred times the loss, above 50000 psi: stored as 0.
    r.TubeSideData.set<double>(side::TUB_FLOW_RATE, 10.0 * CrudeFlow);
    ASSERT_EQ(TubeInletNozzlePressureDrop(), 0);
    EXPECT_EQ(result(results::nozzleTubedP), 0.0);
    r.Baffles.set<i16>(baffles::IMPING_PROTECTION, 2);
    ASSERT_EQ(ShellInletNozzlePressureDrop(), 0);
    // With plate code 2 the limit is sqrt(1500 / rho) = 5.73 ft/s: 2.92 in, the 3 in bore.
    EXPECT_NEAR(r.Nozzle.f64(nozzle::shellID), 3.0, 1e-12);
    EXPECT_NEAR(result(results::nozzleShellDin), 3.0, 1e-12);
}

TEST_F(Nozzles, ShellInletImpingementPlate)
{
    WorkRecords& r = records();
    // Liquid kerosene at rho v2 = 600 lb/ft s2 asks for the plate, and the loss takes 1.3
    // velocity heads of the nozzle flow besides friction and expansion into the inlet space.
    const double v600 = std::sqrt(600.0 / KeroseneRho);
    const double d600 = 12.0 * std::sqrt(KeroseneFlow / 3600.0 / KeroseneRho / v600 / (M_PI / 4.0));
    r.Nozzle.set<double>(nozzle::shellID, d600);
    ASSERT_EQ(ShellInletNozzlePressureDrop(), 0);
    EXPECT_NEAR(result(results::rhoV2Inlet), 600.0, 0.5);
    EXPECT_EQ(r.Baffles.i16(baffles::IMPING_PROTECTION), 1);
    const double vSI = 0.3048 * v600, rhoSI = 16.0185 * KeroseneRho;
    const double an = M_PI / 4.0 * d600 * d600 / 144.0, as = 21.25 * 5.0 / 144.0;
    const double dp = shortNeckFriction(v600, KeroseneRho, d600, 0.40) +
                      expansionLoss(v600, an, as, KeroseneRho) +
                      1.3 * rhoSI * vSI * vSI / 2.0 * 0.000145038;
    EXPECT_NEAR(result(results::nozzleShelldP), dp, 2e-3 * dp);

    // Two-phase flow (vapour and liquid above 0.08) at rho v2 = 1200 leaves the plate unset.
    r.Baffles.set<i16>(baffles::IMPING_PROTECTION, 0);
    Record& c = r.htCrvProp;
    const std::size_t at = curves::point(1, 10); // the cooled side's inlet: the last point
    c.set<double>(at + curves::pointVapour, 50.0);
    c.set<double>(at + curves::pointLiquid, 50.0);
    c.set<double>(at + curves::rhoGas, 0.5);
    c.set<double>(at + curves::viscGas, 0.01);
    c.set<double>(at + curves::surfTension, 15.0);
    const double rhoH = 1.0 / (0.5 / KeroseneRho + 0.5 / 0.5);
    const double v1200 = std::sqrt(1200.0 / rhoH);
    r.Nozzle.set<double>(nozzle::shellID,
                         12.0 * std::sqrt(KeroseneFlow / 3600.0 / rhoH / v1200 / (M_PI / 4.0)));
    ASSERT_EQ(ShellInletNozzlePressureDrop(), 0);
    EXPECT_NEAR(result(results::rhoV2Inlet), 1200.0, 1.0);
    EXPECT_EQ(r.Baffles.i16(baffles::IMPING_PROTECTION), 0);
    EXPECT_GT(result(results::nozzleShelldP), 0.0);
}

TEST_F(Nozzles, TubeOutletWithoutDensityTellsTheUser)
{
    // The heated tube side leaves at its last point.
    records().htCrvProp.set<double>(curves::point(0, 10) + curves::rhoLiq, 0.0);
    records().HtxResults.set<double>(results::nozzleTubedPout, 9.0);
    EXPECT_EQ(TubeOutletNozzlePressureDrop(), -1);
    EXPECT_TRUE(shown("No fluid density on tube-side \noutlet nozzle calculation."));
    EXPECT_EQ(result(results::nozzleTubedPout), 9.0);
    // Without a stored bore it cannot be sized either.
    records().Nozzle.set<double>(nozzle::tubeOD, 0.0);
    EXPECT_EQ(TubeOutletNozzlePressureDrop(), -1);
    EXPECT_TRUE(shown("Calculation of tube-side\n outlet nozzle diameter failed."));
    EXPECT_EQ(result(results::nozzleTubedPout), 9.0);
}

TEST_F(Nozzles, TotalsAreNozzlesBundleAndReturns)
{
    WorkRecords& r = records();
    Record& res = r.HtxResults;
    res.set<double>(results::dPShellBundle, 2.5);
    res.set<double>(results::dPTubeBundle, 5.6);
    res.set<double>(results::velTubeTotal, 5.0);
    PressureDropTotals();
    const double shellSum = res.f64(results::nozzleShelldP) + res.f64(results::nozzleShelldPout);
    EXPECT_GT(shellSum, 0.0);
    EXPECT_NEAR(res.f64(results::dPShellTotal), shellSum + 2.5, 1e-12);
    // Four passes turn three times, each an expansion from the pass's tubes into the channel
    // share and a contraction back: (1 - sigma)^2 / 2 + (0.5 - 0.4 sigma) / 2 velocity heads.
    const double at = 158.0 * M_PI * 0.81 * 0.81 / 576.0 / 4.0;
    const double ach = M_PI * 21.25 * 21.25 / 288.0 / 3.0;
    const double s = at / ach, vSI = 0.3048 * 5.0, rhoSI = 16.0185 * CrudeRho;
    const double turn = rhoSI * vSI * vSI * ((1 - s) * (1 - s) + 0.5 - 0.4 * s) / 2.0 / 6894.76;
    EXPECT_NEAR(TubeReturnPressureDrop(), 3.0 * turn, 1e-3 * turn);
    const double tubeSum = res.f64(results::nozzleTubedP) + res.f64(results::nozzleTubedPout);
    EXPECT_GT(tubeSum, 0.0);
    EXPECT_NEAR(res.f64(results::dPTubeTotal), tubeSum + 5.6 + 3.0 * turn, 1e-3 * turn);

    // A single pass has no return loss; a U-tube bundle turns in its tubes (0.15 heads).
    r.TubeGeo.set<i16>(tubes::TUB_PASSES, 1);
    PressureDropTotals();
    EXPECT_NEAR(res.f64(results::dPTubeTotal), tubeSum + 5.6, 1e-9);
    r.TubeGeo.set<i16>(tubes::TUB_PASSES, 2);
    r.General.set<i16>(general::TEMA_RHEAD, 6);
    EXPECT_NEAR(TubeReturnPressureDrop(), 2.0 * 0.15 * rhoSI * vSI * vSI / 2.0 / 6894.76, 1e-9);
}

} // namespace
