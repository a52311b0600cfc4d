// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The module's heating curves on hand-built working sets: the duties that put a boundary on a
/// point (worked by hand: one boundary at 0.3 Q of 11 points gives 0, 0.15, 0.3, 0.3875, ...,
/// 0.9125, 1 times Q), co-current ends, boundaries at an end or shared by both sides, the zone
/// codes of the bubble-dew method, the filling of missing properties, and a curve from the
/// user's property data equal to the table worked here from the user's terminal values, bubble
/// and dew temperatures and heat capacities (sensible and latent heat balances).
#include "exchangers/vqtherm5/HeatCurves.h"

#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using vqt::CurveWork;

class Curves : public testing::Test
{
protected:
    void SetUp() override
    {
        vqt::AllocateBlocks();
        vqt::module().moduleRunFlag = 1;
        w = std::make_unique<CurveWork>();
        w->settings.nCutPts = 11;
        w->settings.ctCurrentID = 1;
        w->tube.hIn = 1000;
        w->tube.hOut = 2000;
    }
    void TearDown() override
    {
        vqt::module() = vqt::HX_MODULE {};
        vqt::FreeBlocks();
    }
    std::unique_ptr<CurveWork> w;
};

TEST_F(Curves, BoundariesFallOnPoints)
{
    const double Q = 1000, sH0 = -5000;
    w->curve.sdewID = 1;
    w->curve.shellDewH = sH0 + 0.3 * Q;
    ASSERT_EQ(vqt::CutCurveAtPhaseBoundaries(*w, 1000, sH0, Q), 0);
    const double expected[] = {0, 0.15, 0.3, 0.3875, 0.475, 0.5625, 0.65, 0.7375, 0.825, 0.9125, 1};
    for (int k = 0; k < 11; ++k) {
        EXPECT_NEAR(w->curve.deltaH[k], expected[k] * Q, 1e-9) << k;
        EXPECT_NEAR(w->curve.shellPt[k].h, sH0 + expected[k] * Q, 1e-9) << k;
        EXPECT_NEAR(w->curve.tubePt[k].h, 1000 + expected[k] * Q, 1e-9) << k;
    }
    // The same duty on both sides gives one point; a boundary within 1e-4 Q of an end none.
    w->curve.tdewID = 1;
    w->curve.tubeDewH = 1000 + 0.3 * Q;
    w->curve.tbubbleID = 1;
    w->curve.tubeBubH = 1000 + 0.99995 * Q;
    ASSERT_EQ(vqt::CutCurveAtPhaseBoundaries(*w, 1000, sH0, Q), 0);
    for (int k = 0; k < 11; ++k)
        EXPECT_NEAR(w->curve.deltaH[k], expected[k] * Q, 1e-9) << k;
    // Outside the side's range: no point either.
    w->curve.tdewID = w->curve.tbubbleID = 0;
    w->curve.shellDewH = sH0 - 10;
    ASSERT_EQ(vqt::CutCurveAtPhaseBoundaries(*w, 1000, sH0, Q), 0);
    for (int k = 0; k < 11; ++k)
        EXPECT_NEAR(w->curve.deltaH[k], k * Q / 10, 1e-9) << k;
}

TEST_F(Curves, CoCurrentEndsWithTheTubeSideCooled)
{
    // Co-current: point 0 holds both inlets; the cooled tube side runs down from its inlet.
    w->settings.ctCurrentID = 0;
    w->tube.hIn = 3000;
    w->tube.hOut = 2000;
    const int n = 11;
    vqt::SpreadCurvePoints(*w, n, 500, 600, 520, 580, 30, 40, 50, 45, 2000, 100, 1000);
    EXPECT_EQ(w->curve.tubePt[0].t, 600);
    EXPECT_EQ(w->curve.tubePt[0].p, 40);
    EXPECT_EQ(w->curve.tubePt[0].h, 3000);
    EXPECT_EQ(w->curve.tubePt[n - 1].h, 2000);
    EXPECT_EQ(w->curve.shellPt[0].t, 520);
    EXPECT_EQ(w->curve.shellPt[0].h, 100);
    EXPECT_EQ(w->curve.shellPt[n - 1].h, 1100);
    EXPECT_EQ(w->curve.deltaH[n - 1], 1000);
    EXPECT_NEAR(w->curve.deltaH[3], 300, 1e-12);
    // A shell bubble point 0.3 Q from its inlet is a point of the co-current cut as well.
    w->curve.sbubbleID = 1;
    w->curve.shellBubH = 100 + 300;
    vqt::CutCurveAtPhaseBoundaries(*w, 2000, 100, 1000);
    EXPECT_NEAR(w->curve.shellPt[2].h, 400, 1e-9);
    EXPECT_NEAR(w->curve.tubePt[2].h, 3000 - 300, 1e-9);
}

TEST_F(Curves, ZoneCodesAndMissingProperties)
{
    // A condensing shell side in counter-current order (outlet liquid at point 0, inlet vapour
    // at the last point), its bubble point at point 2 and its dew point at point 8.
    const int n = 11;
    HEAT_CURVE& c = w->curve;
    c.shellHeat = 0;
    c.sbubbleID = c.sdewID = 1;
    for (int k = 0; k < n; ++k) {
        HTCURVE_POINT& p = c.shellPt[k];
        p.h = 100.0 * k;
        p.t = 500 + 10 * k;
        const double x = k <= 2 ? 0.0 : k >= 8 ? 1.0 : (k - 2) / 6.0;
        p.vapFlow = x;
        p.liqFlow = 1 - x;
        if (x > 0) {
            p.rhoVap = 1 + k;
            p.cpVap = 0.5;
        }
        if (x < 1)
            p.rhoLiq = 40 - k;
        p.latentHeat = k >= 3 && k <= 8 ? 150.0 + k : 0.0;
    }
    c.shellBubH = 200;
    c.shellDewH = 800;
    // A liquid heated on the tube side.
    c.tubeHeat = 1;
    for (int k = 0; k < n; ++k) {
        c.tubePt[k].liqFlow = 10;
        c.tubePt[k].t = 450 + k;
    }
    vqt::ClassifyZonePhases(*w);
    for (int k = 0; k + 1 < n; ++k) {
        EXPECT_EQ(c.tubePt[k].zoneID, 3) << k;
        EXPECT_EQ(c.shellPt[k].zoneID, k < 2 ? 2 : k >= 8 ? 0 : 4) << k;
    }
    // The bubble-dew method codes the zone ending at the bubble point liquid and the one
    // starting at the dew point vapour, whatever the fractions say.
    c.shellPt[2].vapFlow = 0.01;
    c.shellPt[8].liqFlow = 0.01;
    vqt::ClassifyZonePhases(*w);
    EXPECT_EQ(c.shellPt[1].zoneID, 2);
    EXPECT_EQ(c.shellPt[8].zoneID, 0);
    w->settings.cutMethod = 1;
    vqt::ClassifyZonePhases(*w);
    EXPECT_EQ(c.shellPt[1].zoneID, 4) << "equal-enthalpy cut: by the fractions";

    // Missing properties of the condensing side: liquid-only points take the vapour values of
    // the nearest point that has vapour, vapour-only points the liquid values of the nearest
    // earlier point; latent heats spread to both single-phase ends. The sensible tube side is
    // left alone.
    vqt::module().shellPType = vqt::CONDENSING;
    vqt::module().tubePType = vqt::LIQHEATING;
    c.shellPt[2].vapFlow = 0;
    c.shellPt[8].liqFlow = 0;
    vqt::FillMissingPointProperties(*w);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c.shellPt[k].rhoVap, 4.0) << k;
        EXPECT_EQ(c.shellPt[k].cpVap, 0.5) << k;
        EXPECT_EQ(c.shellPt[k].latentHeat, 153.0) << k;
    }
    for (int k = 8; k < n; ++k) {
        EXPECT_EQ(c.shellPt[k].rhoLiq, 40.0 - 7) << k;
        EXPECT_EQ(c.shellPt[k].latentHeat, 158.0) << k;
    }
    EXPECT_EQ(c.tubePt[3].rhoVap, 0.0);
}

TEST_F(Curves, CurveFromUserDataEqualsTheUsersTable)
{
    // The user's data: 10000 lb/hr of vapour condensing in the shell from 660 R to 560 R, dew
    // point 640 R, bubble point 600 R, vapour Cp 0.5 and liquid Cp 0.6 Btu/lb-F, latent heat
    // 150 Btu/lb; 50000 lb/hr of water heated in the tubes from 530 R to 580 R. Duty by the
    // heat balance Q = m (cV (660 - 640) + latent + cL (600 - 560)) = 10000 x (10 + 150 + 24) =
    // 1.84e6 Btu/hr. Bubble point at B = (600 - 560) x 10000 x 0.6 = 240000 Btu/hr from the
    // cold end, dew point at D = Q - (660 - 640) x 10000 x 0.5 = 1.74e6 Btu/hr.
    const double Q = 1.84e6, m = 10000, Hb = 240000, Hd = 1.74e6;
    vqt::module().userPPDataID = 1;
    CurveWork& u = *w;
    u.heatLoad = Q;
    STREAM_INFO& s = u.shell;
    s.massFlow = m;
    s.tIn = 660;
    s.tOut = 560;
    s.pIn = 100;
    s.pOut = 98;
    s.mvfIn = 1;
    s.mvfOut = 0;
    s.vapMassIn = m;
    s.liqMassOut = m;
    s.cpVap[0] = s.cpVap[1] = 0.5;
    s.cpLiq[0] = s.cpLiq[1] = 0.6;
    s.latentHeat[0] = s.latentHeat[1] = 150;
    s.rhoLiq[0] = 38; // inlet
    s.rhoLiq[1] = 40; // outlet
    s.rhoVap[0] = 1.2;
    s.surfTension[1] = 12; // only at the outlet: 0 at every point
    u.curve.shellDewT = 640;
    u.curve.shellBubT = 600;
    STREAM_INFO& t = u.tube;
    t.massFlow = 50000;
    t.tIn = 530;
    t.tOut = 580;
    t.pIn = 60;
    t.pOut = 55;
    t.liqMassIn = t.liqMassOut = 50000;
    t.cpLiq[0] = t.cpLiq[1] = 1.0;
    t.rhoLiq[0] = 62.3;
    t.rhoLiq[1] = 61.5;
    ASSERT_EQ(vqt::PrepareHeatCurve(u), 0);
    EXPECT_EQ(vqt::module().tubePType, vqt::LIQHEATING);
    EXPECT_EQ(vqt::module().shellPType, vqt::CONDENSING);
    EXPECT_EQ(u.curve.tubeHeat, 1);
    EXPECT_EQ(u.curve.shellHeat, 0);
    EXPECT_EQ(u.curve.shellBubH, Hb);
    EXPECT_EQ(u.curve.shellDewH, Hd);
    EXPECT_EQ(vqt::keptMessage(0), 0) << "no pinch";

    // The duties: positions 240000 and 1.74e6 give the intervals 240000, 1.5e6, 100000; the
    // largest is halved until there are ten: 1.5e6 into eight of 187500. The bubble point is
    // point 1, the dew point point 9.
    const double steps[] = {240000, 187500, 187500, 187500, 187500,
                            187500, 187500, 187500, 187500, 100000};
    const int n = 11;
    double q = 0;
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(u.curve.deltaH[k], q, 1e-6) << k;
        const HTCURVE_POINT& p = u.curve.shellPt[k];
        double T = 0, vap = 0;
        if (q < Hb) {
            T = 560 + (600 - 560) * q / Hb;
        } else if (q > Hd) {
            T = 660 - (660 - 640) * (Q - q) / (Q - Hd);
            vap = m;
        } else {
            T = 600 + (640 - 600) * (q - Hb) / (Hd - Hb);
            vap = m * (q - Hb) / (Hd - Hb);
        }
        EXPECT_NEAR(p.t, T, 1e-9) << k;
        EXPECT_NEAR(p.vapFlow, vap, 1e-6) << k;
        EXPECT_NEAR(p.liqFlow, m - vap, 1e-6) << k;
        EXPECT_NEAR(p.h, q, 1e-6) << k;
        EXPECT_NEAR(p.p, 98 + 2.0 * k / 10, 1e-12) << k;
        EXPECT_NEAR(p.rhoLiq, 40 - 2.0 * k / 10, 1e-12) << "by index from the cold end " << k;
        EXPECT_EQ(p.surfTension, 0.0) << k;
        EXPECT_EQ(p.latentHeat, 150.0) << k;
        const HTCURVE_POINT& tp = u.curve.tubePt[k];
        EXPECT_NEAR(tp.t, 530 + 50 * q / Q, 1e-9) << k;
        EXPECT_NEAR(tp.liqFlow, 50000, 1e-9) << k;
        EXPECT_EQ(tp.vapFlow, 0.0) << k;
        EXPECT_NEAR(tp.rhoLiq, 62.3 - 0.8 * k / 10, 1e-12) << k;
        if (k + 1 < n)
            q += steps[k];
    }
    // The relative enthalpies of the terminals; the user's mass flows stay as given.
    EXPECT_EQ(u.tube.hIn, 0.0);
    EXPECT_EQ(u.tube.hOut, Q);
    EXPECT_EQ(u.shell.hIn, Q);
    EXPECT_EQ(u.shell.hOut, 0.0);
    EXPECT_EQ(u.shell.massFlow, m);
    EXPECT_EQ(u.tube.massFlow, 50000);
    // Zones: liquid below the bubble point, vapour above the dew point, condensing between.
    EXPECT_EQ(u.curve.shellPt[0].zoneID, 2);
    for (int k = 1; k < 9; ++k)
        EXPECT_EQ(u.curve.shellPt[k].zoneID, 4) << k;
    EXPECT_EQ(u.curve.shellPt[9].zoneID, 0);
    // Zone averages read the user's vapour flows as mass flows.
    vqt::ZoneAverageProperties(u);
    const vqt::Block& z = vqt::blocks().zones;
    const double x5 = (u.curve.shellPt[5].vapFlow + u.curve.shellPt[6].vapFlow) / 2 / m;
    EXPECT_NEAR(z.f64(vqt::ZoneSize * 5 + vqt::HX_ZONES::vapMassFraction), x5, 1e-12);
    EXPECT_NEAR(z.f64(vqt::ZoneSize * 5 + vqt::HX_ZONES::shellMeanT),
                (u.curve.shellPt[5].t + u.curve.shellPt[6].t) / 2, 1e-12);
}

TEST_F(Curves, UserDataBoundaryHelpers)
{
    // One boiling temperature from the heat balance Q = m (cL (T - TL) + latent + cV (TH - T)):
    // 10000 lb/hr between 560 and 660 R, latent 150, cL 0.6, cV 0.5 and Q = 2.05e6 Btu/hr:
    // 0.1 T = 0.6 x 560 + (205 - 150) - 0.5 x 660 = 61, T = 610 R.
    double Tb = 0, Hb = 0, Hd = 0;
    vqt::SingleBoilingPoint(2.05e6, 1e4, 560, 660, 150, 0.6, 0.5, &Tb, &Hb, &Hd);
    EXPECT_NEAR(Tb, 610, 1e-9);
    EXPECT_NEAR(Hb, 50 * 1e4 * 0.6, 1e-6);
    EXPECT_NEAR(Hd, 2.05e6 - 50 * 1e4 * 0.5, 1e-6);
    // From the duty: the vapour mass at the vapour-rich end condenses at the bubble point.
    vqt::BubblePointFromDuty(1.84e6, 1e4, 1e4, 560, 660, 150, 0.6, &Tb, &Hb);
    EXPECT_NEAR(Tb, 560 + (1.84e6 - 1.5e6) / 6000, 1e-9);
    EXPECT_NEAR(Hb, 340000, 1e-6);
    vqt::BubblePointFromDuty(1e6, 1e4, 1e4, 560, 660, 150, 0.6, &Tb, &Hb);
    EXPECT_EQ(Tb, 0.0) << "below the cold end";
    double Td = 0;
    vqt::DewPointFromDuty(1.84e6, 1e4, 1e4, 560, 660, 150, 0.5, &Td, &Hd);
    EXPECT_NEAR(Td, 660 - (1.84e6 - 1.5e6) / 5000, 1e-9);
    EXPECT_NEAR(Hd, 1.84e6 - 340000, 1e-6);
    double v[5];
    vqt::InterpolateAlongCurve(5, 0.0, 4.0, v);
    EXPECT_EQ(v[2], 0.0);
    vqt::InterpolateAlongCurve(5, 2.0, 4.0, v);
    EXPECT_EQ(v[2], 3.0);
}

TEST_F(Curves, SideWithoutFlowStopsThePreparation)
{
    vqt::module().userPPDataID = 1;
    w->shell.massFlow = 5;
    EXPECT_EQ(vqt::PrepareHeatCurve(*w), -1);
    EXPECT_EQ(vqt::keptMessage(0), 25440);
    w->tube.massFlow = 5;
    w->shell.massFlow = 0;
    vqt::module().userPPDataID = 0;
    EXPECT_EQ(vqt::PrepareHeatCurve(*w), -1);
    EXPECT_EQ(vqt::keptMessage(1), 25441);
}

} // namespace
