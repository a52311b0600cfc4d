// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger correlations' edge cases, each against values worked by hand here: window
/// shares and cuts, pass lanes, rows and flow areas of the bundle, the correction factor F and
/// its clamps, the transition blending and entry length of the tube side, the ideal tube bank's
/// ranges, and the module's root finder with a starting point outside its bracket.
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/MeanTemperature.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/RootSolver.h"
#include "exchangers/vqtherm5/ShellSide.h"
#include "exchangers/vqtherm5/TemperatureDifference.h"
#include "exchangers/vqtherm5/TubeSide.h"
#include "exchangers/vqtherm5/TwoPhaseFlow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr double Pi = 3.14159;

class Correlations : public ::testing::Test
{
protected:
    void SetUp() override { vqt::AllocateBlocks(); }
    void TearDown() override { vqt::FreeBlocks(); }
};

TEST_F(Correlations, WindowSharesCutsAndLanes)
{
    // A half cut of a single segmental baffle leaves half the shell open (with pi taken as
    // 3.14159: 100 acos(0)/3.14159); a full-circle baffle cut^2/100; a rod baffle 40.
    EXPECT_NEAR(BaffleWindowFraction(50.0, 0), 100.0 * std::acos(0.0) / Pi, 1e-9);
    EXPECT_NEAR(BaffleWindowFraction(50.0, 0), 50.0, 1e-4);
    EXPECT_DOUBLE_EQ(BaffleWindowFraction(25.0, 4), 6.25);
    EXPECT_DOUBLE_EQ(BaffleWindowFraction(25.0, 5), 40.0);
    // The cut back from its window share.
    const double w = BaffleWindowFraction(25.0, 0);
    EXPECT_NEAR(BaffleCutFromWindow(w, 0), 25.0, 1e-3);
    const int lanes[][2] = {{1, 0}, {2, 0}, {4, 1}, {6, 1}, {10, 2}, {16, 2}, {32, 2}};
    for (const auto& [passes, factor] : lanes)
        EXPECT_EQ(PassLaneFactor(passes), factor) << passes;
}

TEST_F(Correlations, RowsAndFlowAreasOfTheBundle)
{
    vqt::Blocks& b = vqt::blocks();
    b.tube.set(vqt::HX_TUBES::tubePitch, 0.0);
    double sm = -7.0, pitch = -7.0;
    EXPECT_EQ(ShellSideFlowArea(0, &sm, &pitch), -1);
    EXPECT_EQ(sm, -7.0) << "outputs untouched";
    EXPECT_EQ(FinnedShellSideFlowArea(0, &sm, &pitch), -1);
    // A 4 in shell of 1 in tubes on a 1.25 in triangular pitch: 0.78 x 3.5 / (2 x 1.25/sqrt 5)
    // is 1.2 rows, reported as 2.
    b.tube.set(vqt::HX_TUBES::tubePitch, 1.25);
    b.tube.set(vqt::HX_TUBES::tubeOutDiameter, 1.0);
    b.tube.set<std::int16_t>(vqt::HX_TUBES::tubeLayout, 0);
    b.shell.set(vqt::HX_SHELL::shellInsideDiameter, 4.0);
    b.clearance.set(vqt::HX_CLEARANCE::shellIDToOTLClearance, 0.5);
    EXPECT_EQ(CrossflowTubeRows(), 2);
    // Kern's 21 1/4 in shell on a square 1 1/4 in pitch, 5 in spacing, no clearance: the book's
    // a_s = 21.25 x 0.25 x 5/(144 x 1.25) = 0.1476 ft2 less one tube row's share at the wall,
    // worked by the centreline formula: Lb (Dotl - Do)(p - Do)/p in ft.
    b.tube.set<std::int16_t>(vqt::HX_TUBES::tubeLayout, 2);
    b.shell.set(vqt::HX_SHELL::shellInsideDiameter, 21.25);
    b.clearance.set(vqt::HX_CLEARANCE::shellIDToOTLClearance, 0.0);
    b.baffles.set(vqt::HX_BAFFLES::centerBaffleSpacing, 5.0);
    ASSERT_EQ(ShellSideFlowArea(0, &sm, &pitch), 0);
    EXPECT_NEAR(sm, 5.0 / 12.0 * ((21.25 - 1.0) / 12.0) * (0.25 / 12.0) / (1.25 / 12.0), 1e-12);
    EXPECT_EQ(pitch, 1.25);
    // Crossflow area of the leakage model: rows (20.75 - 2)/1.25 = 15, 5 (0.5 + 0.25 x 15)/144.
    EXPECT_NEAR(ShellCrossflowArea(0, 0, 21.25, 20.75, 25, 0, 5.0, 1.0, 0.0, 1, 1, 0.25, 1.25),
                5.0 * (0.5 + 0.25 * 15.0) / 144.0, 1e-12);
    // A bundle whose row formula gives 1 or less still gets one tube gap.
    EXPECT_NEAR(ShellCrossflowArea(0, 0, 3.0, 2.5, 25, 0, 5.0, 1.0, 0.0, 1, 1, 0.25, 1.25),
                5.0 * (0.5 + 0.25) / 144.0, 1e-12);
    // Bypass: sealing strips suppress the spaces; without them only the excess over Ds - Dotl.
    EXPECT_NEAR(BundleBypassArea(2.0, 20.75, 5.0, 21.25, 3.0, 3.0), 5.0 * 0.5 / 144.0, 1e-12);
    EXPECT_NEAR(BundleBypassArea(0.0, 20.75, 5.0, 21.25, 3.0, 0.25),
                5.0 * 0.5 / 144.0 + 5.0 * 2.5 / 144.0, 1e-12);
    // No tubes in the window: every tube passes each baffle.
    EXPECT_NEAR(TubeBaffleLeakageArea(0, 3, 25, 21.25, 20.75, 1.03125, 1.0, 158.0),
                (1.03125 * 1.03125 - 1.0) * Pi * 158.0 / 576.0, 1e-12);
    // The net window of a no-tubes-in-window baffle is the gross segment: a 25 % cut subtends
    // 120 deg at the shell centre, Ds^2/8 (2.094395 - 0.866025) = 69.3357 in2.
    EXPECT_NEAR(TotalNetWindowFlowArea(3, 1.0, 25.0, 0.0, 21.25, 20.75, 158.0, 1.0) * 144.0,
                69.3357, 1e-3);
    // A 45 deg layout at a pitch ratio of exactly 1.7 takes 0.707 p across.
    double smt = 0, xltrp = 0, xltrf = 0;
    b.tube.set<std::int16_t>(vqt::HX_TUBES::tubeLayout, 3);
    b.tube.set(vqt::HX_TUBES::tubePitch, 1.7);
    TubeLayoutPitches(&smt, &xltrp, &xltrf);
    EXPECT_DOUBLE_EQ(xltrp, 0.707 * 1.7);
    b.tube.set(vqt::HX_TUBES::tubePitch, 1.71);
    TubeLayoutPitches(&smt, &xltrp, &xltrf);
    EXPECT_DOUBLE_EQ(xltrp, 1.414 * 1.71);
}

TEST_F(Correlations, WindowAndLeakageAreasOfKernsBundleByHand)
{
    // Kern's Example 7.3 bundle: Ds 21.25 in, 158 tubes of 1 in, Dotl 20.75 in (Lbb 0.5 in),
    // Lsb 0.175 in, Ltb 1/32 in, a 25 % cut. Worked by hand with the Bell-Delaware relations:
    // shell angle theta_ds = 2 acos(1 - 2 x 0.25) = 120 deg; tube-centre circle
    // Dctl = 20.75 - 1 = 19.75 in, theta_ctl = 2 acos(21.25/19.75 x 0.5) = 2 acos(0.537975)
    // = 2.005527 rad, sin = 0.906983, so Fw = (2.005527 - 0.906983)/(2 pi) = 0.17484 of the
    // tubes lie in a window (27.62 of 158).
    // Ssb = 0.00436 Ds Lsb (360 - 120) = 3.8913 in2 (the code takes the exact annulus
    //   pi/4 (21.25^2 - 21.075^2) x 240/360 = 3.8782 in2);
    // Stb = pi/4 (1.03125^2 - 1) 158 (1 - 0.17484) = 6.4998 in2;
    // Sw = Ds^2/8 (theta_ds - sin theta_ds) - 158 Fw pi/4 = 69.3357 - 21.6962 = 47.6395 in2.
    constexpr double ds = 21.25, dotl = 20.75, dt = 1.0, nt = 158.0, cut = 25.0;
    EXPECT_NEAR(2.0 * ShellCutAngle(cut), 2.094395, 1e-6) << "120 deg, not 151 deg";
    EXPECT_NEAR(TubesInWindow(nt, cut, ds, dotl - dt) / nt, 0.17484, 2e-5);
    EXPECT_NEAR(ShellBaffleLeakageArea(0, 0.0, 1, ds, ds - 0.175, cut) * 144.0, 3.8782, 1e-3);
    EXPECT_NEAR(ShellBaffleLeakageArea(0, 0.0, 1, ds, ds - 0.175, cut) * 144.0, 3.8913, 0.02);
    EXPECT_NEAR(TubeBaffleLeakageArea(0, 0, cut, ds, dotl, dt + 0.03125, dt, nt) * 144.0, 6.4998,
                1e-3);
    EXPECT_NEAR(TotalNetWindowFlowArea(0, 1.0, cut, 0.0, ds, dotl, nt, dt) * 144.0, 47.6395, 2e-3);
    // The window share of the shell section shown for a cut: 19.55 % at 25 %, none without a
    // cut, 9.406 % at 15 % (theta = acos 0.7 = 0.795399, (0.795399 - 0.714143 x 0.7)/pi).
    EXPECT_NEAR(BaffleWindowFraction(25.0, 0), 19.5501, 1e-3);
    EXPECT_NEAR(BaffleWindowFraction(0.0, 0), 0.0, 1e-9);
    EXPECT_NEAR(BaffleWindowFraction(15.0, 0), 9.4060, 1e-3);
    // A cut line outside the bundle leaves no tube in the window; one across it, the far side.
    EXPECT_EQ(TubesInWindow(nt, 1.0, ds, 10.0), 0.0);
    EXPECT_NEAR(TubesInWindow(nt, 50.0, ds, dotl - dt), nt / 2.0, 1e-3);
}

TEST_F(Correlations, TerminalTemperaturesWithoutAMeanDifference)
{
    // Hot T1 -> T2 against cold t1 -> t2 (R), one E shell with one tube pass (F 1 where a mean
    // exists). Where none exists the factor is 1e-6 and the mean 1e-6 of the inlet-to-inlet
    // difference (at least 1 R): finite, and an area without bound.
    vqt::Blocks& b = vqt::blocks();
    b.general.set<std::int16_t>(vqt::HX_GENERAL::TEMAStyle, 0);
    b.tube.set<std::int16_t>(vqt::HX_TUBES::tubePasses, 1);
    b.shell.set<std::int16_t>(vqt::HX_SHELL::shellsInSeries, 1);
    struct Row
    {
        const char* name;
        int coCurrent;
        double T1, T2, t1, t2, mtd, F;
    };
    const Row rows[] = {
        {"counter: end differences 100 and 100", 0, 300, 200, 100, 200, 100.0, 1.0},
        {"counter: 50 and 100, 50/ln 2", 0, 300, 200, 100, 250, 50.0 / std::log(2.0), 1.0},
        {"counter: hot outlet below the cold inlet", 0, 300, 90, 100, 250, 2e-4, 1e-6},
        {"counter: hot outlet at the cold inlet", 0, 300, 100, 100, 250, 2e-4, 1e-6},
        {"counter: all four at 200", 0, 200, 200, 200, 200, 1e-6, 1e-6},
        {"co-current: 200 and 50, 150/ln 4", 1, 300, 200, 100, 150, 150.0 / std::log(4.0), 1.0},
        {"co-current: end differences 40 and 40", 1, 300, 260, 260, 220, 40.0, 1.0},
        {"co-current: outlets crossed", 1, 300, 200, 100, 250, 2e-4, 1e-6},
        {"co-current: cold inlet above the hot one", 1, 300, 280, 320, 250, 2e-5, 1e-6},
    };
    for (const Row& r : rows) {
        b.htSpec.set<std::int16_t>(vqt::curveset::ctCurrentID, std::int16_t(1 - r.coCurrent));
        // The tube side cools (process type 0): it is the hot side.
        vqt::module().tubePType = 0;
        vqt::module().shellPType = 1;
        STREAM_INFO tube = vqt::unpackStreamInfo(b.tubeStream),
                    shell = vqt::unpackStreamInfo(b.shellStream);
        tube.tIn = r.T1;
        tube.tOut = r.T2;
        shell.tIn = r.t1;
        shell.tOut = r.t2;
        vqt::packStreamInfo(tube, b.tubeStream);
        vqt::packStreamInfo(shell, b.shellStream);
        const double mtd = ExchangerMTD();
        EXPECT_NEAR(mtd, r.mtd, 1e-9 * r.mtd) << r.name;
        EXPECT_NEAR(b.results.f64(vqt::HX_RESULTS::factorF), r.F, 1e-12) << r.name;
    }
}

// The zone-by-zone rating's 1-2 factor from one shell's temperatures: Kern's example by the
// Bowman-Mueller-Nagle formula; at R = 1 (hot 300 -> 200, cold 100 -> 200, P = 0.5) the
// formula's limit sqrt 2 P / (1 - P) / ln((2 - P (2 - sqrt 2)) / (2 - P (2 + sqrt 2))) =
// 0.80228, not 1; a cross the shell cannot reach (hot 300 -> 150, cold 100 -> 250) nearly 0,
// not 1; and one below one half (P = 0.38, R = 2: 0.4151) the formula's own.
TEST_F(Correlations, OneTwoShellFactorOfTheZoneRating)
{
    vqt::Blocks& b = vqt::blocks();
    b.htSpec.set<std::int16_t>(vqt::curveset::ctCurrentID, 1);
    b.tube.set<std::int16_t>(vqt::HX_TUBES::tubePasses, 2);
    for (std::size_t at : {vqt::HX_SHELL::shellPasses, vqt::HX_SHELL::shellsInParallel,
                           vqt::HX_SHELL::shellsInSeries})
        b.shell.set<std::int16_t>(at, 1);
    b.htCurve.set<std::int16_t>(vqt::curve::tubeHeat, 0);
    vqt::module().tubePType = 0;
    vqt::module().shellPType = 1;
    const auto bmn = [](double P, double R) {
        const double S = std::sqrt(R * R + 1.0);
        return S / (R - 1.0) * std::log((1.0 - P) / (1.0 - R * P)) /
               std::log((2.0 - P * (R + 1.0 - S)) / (2.0 - P * (R + 1.0 + S)));
    };
    struct Row
    {
        double T1, T2, t1, t2, F, tol;
    };
    const Row rows[] = {
        {390, 200, 100, 170, bmn(70.0 / 290.0, 190.0 / 70.0), 1e-9},
        {300, 200, 100, 200, 0.80228, 1e-5},
        {300, 148, 100, 176, 0.4151, 1e-4},
        {300, 150, 100, 250, 1e-6, 1e-9},
    };
    for (const Row& r : rows) {
        STREAM_INFO tube = vqt::unpackStreamInfo(b.tubeStream),
                    shell = vqt::unpackStreamInfo(b.shellStream);
        tube.tIn = r.T1;
        tube.tOut = r.T2;
        shell.tIn = r.t1;
        shell.tOut = r.t2;
        vqt::packStreamInfo(tube, b.tubeStream);
        vqt::packStreamInfo(shell, b.shellStream);
        EXPECT_NEAR(FtFactor(), r.F, r.tol) << r.T1 << " " << r.T2 << " " << r.t1 << " " << r.t2;
    }
}

TEST_F(Correlations, CorrectionFactorAndItsClamps)
{
    vqt::Blocks& b = vqt::blocks();
    b.htSpec.set<std::int16_t>(vqt::curveset::ctCurrentID, 1);
    b.tube.set<std::int16_t>(vqt::HX_TUBES::tubePasses, 2);
    b.shell.set<std::int16_t>(vqt::HX_SHELL::shellsInSeries, 1);
    // Kern's 1-2 example temperatures: F by the Bowman-Mueller-Nagle formula, worked here.
    const double P = 70.0 / 290.0, R = 190.0 / 70.0, S = std::sqrt(R * R + 1.0);
    const double F = S / (R - 1.0) * std::log((1.0 - P) / (1.0 - R * P)) /
                     std::log((2.0 - P * (R + 1.0 - S)) / (2.0 - P * (R + 1.0 + S)));
    const double lmtd = (220.0 - 100.0) / std::log(2.2);
    EXPECT_NEAR(CorrectedLMTD(390, 200, 100, 170), F * lmtd, 1e-9);
    EXPECT_NEAR(b.results.f64(vqt::HX_RESULTS::factorF), F, 1e-12);
    // An F shell with two tube passes is pure counter-current; a K shell always 1; a style
    // above 6 gives 1.
    for (int style : {1, 5, 9}) {
        b.general.set<std::int16_t>(vqt::HX_GENERAL::TEMAStyle, std::int16_t(style));
        CorrectedLMTD(390, 200, 100, 170);
        EXPECT_EQ(b.results.f64(vqt::HX_RESULTS::factorF), 1.0) << style;
    }
    // A factor below one half is the formula's own (hot 300 -> 148, cold 100 -> 176: P = 0.38,
    // R = 2, near the 1-2 shell's limit P = 2 / (1 + R + sqrt(1 + R^2)) = 0.382, where the
    // formula gives 0.4151); where no factor exists (a temperature cross
    // deeper than the 1-2 shell allows: P = 0.75, R = 1) the factor is nearly 0, so that the
    // area needed has no bound.
    b.general.set<std::int16_t>(vqt::HX_GENERAL::TEMAStyle, 0);
    {
        const double p2 = 0.38, r2 = 2.0, s2 = std::sqrt(5.0);
        const double f2 = s2 / (r2 - 1.0) * std::log((1.0 - p2) / (1.0 - r2 * p2)) /
                          std::log((2.0 - p2 * (r2 + 1.0 - s2)) / (2.0 - p2 * (r2 + 1.0 + s2)));
        EXPECT_NEAR(f2, 0.4151, 1e-4);
        CorrectedLMTD(300, 148, 100, 176);
        EXPECT_NEAR(b.results.f64(vqt::HX_RESULTS::factorF), f2, 1e-12);
    }
    CorrectedLMTD(300, 150, 100, 250);
    EXPECT_LT(b.results.f64(vqt::HX_RESULTS::factorF), 1e-5);
    EXPECT_GT(b.results.f64(vqt::HX_RESULTS::factorF), 0.0);
    // The G and J shells' factors reproduce their own effectiveness: the J shell with one tube
    // pass at R = 1: P = 1 - (2R - 1)/(2R + 1) (2R + e^(-(R + 1/2)N)) / (2R - e^(-(R - 1/2)N)),
    // N = 1/(F c), c = (1 - P)/P.
    const double pj = 0.5, rj = 1.0;
    const double fj = JShellF(pj, rj, 1);
    const double n = 1.0 / (fj * (1.0 - pj) / pj);
    const double p = 1.0 - (1.0 / 3.0) * (2.0 + std::exp(-1.5 * n)) / (2.0 - std::exp(-0.5 * n));
    EXPECT_NEAR(p, pj, 1e-7);
    EXPECT_GT(fj, 0.5);
    EXPECT_LT(fj, 1.0);
    // Near the J shell's largest effectiveness at R = 1 (P = 2/3 as N grows) its factor lies
    // below 0.3: P = 0.665 needs N = 9.2205, F = 1 / (N (1 - P) / P) = 0.21529; beyond it
    // (P = 0.67) there is none.
    const double low = JShellF(0.665, 1.0, 1);
    const double nLow = 1.0 / (low * (1.0 - 0.665) / 0.665);
    EXPECT_NEAR(1.0 - (1.0 / 3.0) * (2.0 + std::exp(-1.5 * nLow)) / (2.0 - std::exp(-0.5 * nLow)),
                0.665, 1e-7);
    EXPECT_NEAR(low, 0.21529, 1e-4);
    EXPECT_LT(JShellF(0.67, 1.0, 1), 1e-5);
}

TEST_F(Correlations, TubeSideRangesAndBlending)
{
    // Laminar at exactly 2000, turbulent at exactly 4000, linear between.
    EXPECT_EQ(BlendTubeNusselt(2000.0, 5.0, 50.0), 5.0);
    EXPECT_EQ(BlendTubeNusselt(4000.0, 5.0, 50.0), 50.0);
    EXPECT_DOUBLE_EQ(BlendTubeNusselt(3000.0, 5.0, 50.0), 27.5);
    // Entry length: D max(0.05 Re Pr, 0.05 Re); a shorter tube is its own length.
    EXPECT_DOUBLE_EQ(TubeEntryLength(1000.0, 0.5, 100.0, 12.0), 50.0);
    EXPECT_DOUBLE_EQ(TubeEntryLength(1000.0, 5.0, 100.0, 12.0), 100.0);
    // Program select: a liquid at Re 39,999 and Pr 5 takes Dittus-Boelter, at 40,000 the liquid
    // correlation; a vapour at Pr 0.6 takes Seider-Tate.
    EXPECT_DOUBLE_EQ(TubeTurbulentNusselt(0, true, 39999.0, 5.0, 1, 1, 1, 10),
                     0.023 * std::pow(39999.0, 0.8) * std::pow(5.0, 0.4));
    EXPECT_DOUBLE_EQ(TubeTurbulentNusselt(0, true, 40000.0, 5.0, 1, 1, 1, 10),
                     0.0225 * std::pow(40000.0, 0.795) * std::pow(5.0, 0.495) *
                         std::exp(-0.0225 * std::log(5.0) * std::log(5.0)));
    EXPECT_DOUBLE_EQ(TubeTurbulentNusselt(0, false, 50000.0, 0.6, 1, 1, 1, 10),
                     0.2 * std::pow(50000.0, 0.6) * std::cbrt(0.6));
    // Horizontal tubes have no gravity part; vertical downward liquid flow can be negative.
    double g = 0, fr = 0;
    const double total = TubeDPDXSplit(0, 1, 0.005, 3600.0 * 3.281, 62.4, 1.0, &g, &fr);
    EXPECT_DOUBLE_EQ(total, fr);
    EXPECT_EQ(g, 0.0);
    // 1 m/s of water-like 62.4 lb/ft3 in a 1 in tube with f 0.005: 2 f rho u^2 / d in Pa/m,
    // over 22625.9 to psi/ft.
    EXPECT_NEAR(fr, 2.0 * 0.005 * 62.4 * 16.0185 / 0.0254 / 22625.9, 1e-12);
    EXPECT_LT(TubeDPDXTotal(1, 0, 0.005, 36.0, 62.4, 1.0), 0.0);
    // Mixed convection at Tw = Tb, laminar aiding flow at uniform wall temperature: 3.657.
    EXPECT_NEAR(
        MixedConvectionNusselt(1, 0, 0.02, 2, 1000, 9.8, 1e-3, 4186, 2e-4, 300, 300, 0.6, 1, 500),
        3.657, 1e-6);
}

TEST_F(Correlations, TubeBankRangesAndFinFactor)
{
    // Re exactly 300 is in the first range, exactly 200,000 in the middle one.
    EXPECT_DOUBLE_EQ(IdealTubeBankNusselt(2, 300.0, 1.0, 1.0), 0.742 * std::pow(300.0, 0.431));
    EXPECT_DOUBLE_EQ(IdealTubeBankNusselt(0, 200000.0, 1.0, 1.0),
                     0.273 * std::pow(200000.0, 0.635));
    // Kern's friction factor takes the band that begins at 1600.
    EXPECT_DOUBLE_EQ(KernFrictionFactor(1600.0),
                     std::pow(10.0, -0.186806 * std::log10(1600.0) - 0.40145));
    // The Briggs-Katz-Young factor is continuous through its knots.
    EXPECT_NEAR(BriggsKatzYoungFactor(100.0), 0.66, 1e-3);
    EXPECT_NEAR(BriggsKatzYoungFactor(200.0), 0.74, 1e-3);
    EXPECT_NEAR(BriggsKatzYoungFactor(700.0), 0.98, 1e-3);
    EXPECT_NEAR(BriggsKatzYoungFactor(999.999), 1.0, 1e-3);
    EXPECT_EQ(BriggsKatzYoungFactor(10.0), 0.58);
}

TEST_F(Correlations, RootFinderAcceptsAStartOutsideItsBracket)
{
    // F^2 = 0.49 between 1.0 and 0.3 from 1e10, as the correction-factor solvers start.
    int calls = 0;
    const double x = vqt::rtNewBis(
        [&](double v, double* f, double* df, double, double) {
            ++calls;
            *f = v * v - 0.49;
            *df = 2.0 * v;
        },
        1.0, 0.3, 1.0e10, 1e-9);
    EXPECT_NEAR(x, 0.7, 1e-8);
    // A root at the first end returns that end without iterating.
    calls = 0;
    EXPECT_EQ(vqt::rtNewBis(
                  [&](double v, double* f, double* df, double, double) {
                      ++calls;
                      *f = v - 1.0;
                      *df = 1.0;
                  },
                  1.0, 1.0, 0.5, 1e-9),
              1.0);
    EXPECT_EQ(calls, 2);
}

} // namespace

namespace {

TEST_F(Correlations, TwoPhaseFlowOfTheModulesSettings)
{
    vqt::Blocks& b = vqt::blocks();
    // Under every model: no vapour gives 0, all vapour 1, no liquid density 1, no vapour
    // density 0.
    for (std::int16_t model : {1, 2, 3}) {
        b.general.set(vqt::HX_GENERAL::voidFractID, model);
        EXPECT_EQ(VoidFraction(500, 0.02, 0.0, 800, 10, 1e-3, 1e-5, 0.02), 0.0) << model;
        EXPECT_EQ(VoidFraction(500, 0.02, 1.0, 800, 10, 1e-3, 1e-5, 0.02), 1.0) << model;
        EXPECT_EQ(VoidFraction(500, 0.02, 0.5, 0.0, 10, 1e-3, 1e-5, 0.02), 1.0) << model;
        EXPECT_EQ(VoidFraction(500, 0.02, 0.5, 800, 0.0, 1e-3, 1e-5, 0.02), 0.0) << model;
    }
    // Homogeneous: x / (x + rhoG (1 - x) / rhoL).
    b.general.set<std::int16_t>(vqt::HX_GENERAL::voidFractID, 1);
    EXPECT_DOUBLE_EQ(VoidFraction(500, 0.02, 0.2, 800, 10, 1e-3, 1e-5, 0.02),
                     0.2 / (0.2 + 10.0 * 0.8 / 800.0));
    // The momentum term: end 2 has more vapour; no change of void fraction, no term.
    const double a1 = 0.5, a2 = 0.8;
    const double v1 = 0.64 / (0.5 * 800.0) + 0.04 / (0.5 * 10.0);
    const double v2 = 0.25 / (0.2 * 800.0) + 0.25 / (0.8 * 10.0);
    EXPECT_NEAR(AccelerationPressureGradient(2.0, a1, a2, 800, 800, 10, 10, 0.2, 0.5, 300.0),
                -300.0 * 300.0 * (v2 - v1) / 2.0, 1e-9);
    EXPECT_EQ(AccelerationPressureGradient(2.0, 0.5, 0.50005, 800, 800, 10, 10, 0.2, 0.5, 300.0),
              0.0);
}

TEST_F(Correlations, LongitudinallyFinnedDoublePipeAnnulus)
{
    // A 3 in schedule 40 outer pipe (3.068 in ID) round one 1.9 in inner tube (0.145 in wall,
    // 20 ft) with 24 fins 0.5 in high and 0.035 in thick. By hand (pi = 3.14159): root spacing
    // pi 1.9 / 24 - 0.035 = 0.2137092 in; flow area pi 3.068^2 / 4 - (pi 1.9^2 / 4 +
    // (0.2137092 / 2 + 0.5) 24 x 0.035) = 4.0476085 in2; hydraulic diameter 4 A / (pi 3.068 +
    // pi 1.9 + 2 x 24 x 0.5 - 24 x 0.035) = 0.4176299 in; fin share 24 / (24 + pi 1.9 - 0.84) =
    // 0.8239206; outside to inside (pi 1.9 + 24) / (pi 1.61) = 5.9251203; outside area
    // (pi 1.9 + 24) 20 / 12 = 49.948368 ft2.
    using namespace vqt;
    Blocks& b = blocks();
    b.shell.set(HX_SHELL::shellInsideDiameter, 3.068);
    b.tube.set(HX_TUBES::tubeOutDiameter, 1.9);
    b.tube.set(HX_TUBES::tubeWallThickness, 0.145);
    b.tube.set(HX_TUBES::tubeLength, 20.0);
    b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, 1);
    b.fin.set(HX_FINTUBE::nFins, 24.0);
    b.fin.set(HX_FINTUBE::Lft, 0.035);
    b.fin.set(HX_FINTUBE::finHeight, 0.5);
    DoublePipeFinGeometry();
    const Block& f = b.fin;
    EXPECT_NEAR(f.f64(HX_FINTUBE::Lfs), 0.2137092, 1e-7);
    EXPECT_NEAR(f.f64(HX_FINTUBE::AIntFlow), 4.0476085, 1e-7);
    EXPECT_NEAR(f.f64(HX_FINTUBE::Dreq), 0.4176299, 1e-7);
    EXPECT_NEAR(f.f64(HX_FINTUBE::ARatioFB), 0.8239206, 1e-7);
    EXPECT_NEAR(f.f64(HX_FINTUBE::ARatioOI), 5.9251203, 1e-7);
    EXPECT_NEAR(f.f64(HX_FINTUBE::areaOut), 49.948368, 1e-6);
    EXPECT_EQ(f.f64(HX_FINTUBE::Dfr), 1.9);

    // Its film coefficient for a liquid of 2 cP, 0.08 Btu/hr-ft-F, 0.5 Btu/lb-F (Pr = 2.42 x 2 x
    // 0.5 / 0.08 = 30.25), the double-pipe turbulent method 3 (0.023 Re^0.8 Pr^0.4). The flow
    // W = Re A 2.41909 mu / (12 De) for Re 2000 and 4000. At Re 2000 the laminar mean over the
    // thermal entrance alone: Le = min(20, 0.05 x 2000 x 30.25 x De / 12) = 20 ft, Nu = ((1.953
    // (2000 x 30.25 x (De / 12) / 20)^(1/3) - 0.6)^3 + 0.6^3 + 4.364^3)^(1/3) = 8.98030, h = Nu
    // k 12 / De = 20.6429; at Re 4000 the turbulent value alone: 0.023 x 4000^0.8 x 30.25^0.4
    // = 68.49, h = 157.451.
    b.general.set<std::int16_t>(HX_GENERAL::pipeTurbulent, 3);
    const double A = f.f64(HX_FINTUBE::AIntFlow), De = f.f64(HX_FINTUBE::Dreq);
    const struct
    {
        double re, h;
    } cases[] = {{2000.0, 20.642896}, {4000.0, 157.451068}};
    for (const auto& c : cases) {
        const double w = c.re * A * 2.41909 * 2.0 / (12.0 * De);
        double h = 0.0, dpdl = 0.0;
        EXPECT_EQ(FinnedAnnulusCoefficient(&h, &dpdl, 20.0, De, A, w, 2.0, 2.0, 0.08, 0.5, 55.0),
                  0);
        EXPECT_NEAR(h, c.h, 1e-5 * c.h) << c.re;
        EXPECT_GT(dpdl, 0.0);
    }
    // Re 3000 blends halfway between the laminar and the turbulent values of 3000.
    double h3 = 0.0, dp3 = 0.0;
    const double w3 = 3000.0 * A * 2.41909 * 2.0 / (12.0 * De);
    FinnedAnnulusCoefficient(&h3, &dp3, 20.0, De, A, w3, 2.0, 2.0, 0.08, 0.5, 55.0);
    const double pr = 30.25, le = 20.0;
    const double lam =
        std::cbrt(std::pow(1.953 * std::cbrt(3000.0 * pr * (De / 12.0) / le) - 0.6, 3.0) + 0.216 +
                  std::pow(4.364, 3.0));
    const double turb = 0.023 * std::pow(3000.0, 0.8) * std::pow(pr, 0.4);
    EXPECT_NEAR(h3, (lam + turb) / 2.0 * 0.08 * 12.0 / De, 1e-9 * h3);
}

} // namespace
