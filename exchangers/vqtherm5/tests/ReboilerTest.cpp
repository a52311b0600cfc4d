// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reboilers' pieces on the module blocks, against their formulas worked here: the kettle's
/// defaults and first bundle (8 ft tubes at 400 Btu/hr-ft2-F), its shell diameter from the
/// vapour load limit 2290 rho_v (sigma / (rho_l - rho_v))^0.5, the thermosyphon defaults, the
/// segment-height fit of the bundle's static head, and how the circuit losses scale with the
/// nozzles, the shells in parallel and the return line's length and height.
#include "exchangers/vqtherm5/Reboiler.h"

#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ShellTwoPhase.h"
#include "exchangers/vqtherm5/Thermosyphon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace reboiler_test {

using namespace vqt;

constexpr double Pi = 3.14159;

class Reboiler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AllocateBlocks();
        module().userPPDataID = 1;
        blocks().htSpec.set<std::int16_t>(curveset::nCutPts, 11);
    }
    void TearDown() override
    {
        module().userPPDataID = 0;
        module().shellPType = 0;
        FreeBlocks();
    }
    static void setShell(int i, std::size_t field, double v)
    {
        blocks().htCurve.set(curve::shellPoints + curve::pointSize * std::size_t(i) + field, v);
    }
    static void setTube(int i, std::size_t field, double v)
    {
        blocks().htCurve.set(curve::tubePoints + curve::pointSize * std::size_t(i) + field, v);
    }
    /// Water boiling on the shell at 671.67 R from 3,000 lb/h of liquid to 20 % vapour over a
    /// duty of 582,000 Btu/h; hot water in the tubes at 760 R.
    static void boilingWater()
    {
        for (int i = 0; i < 11; ++i) {
            setShell(i, HX_CURVE_POINT::temp, 671.67);
            setShell(i, HX_CURVE_POINT::enthalpy, 58200.0 * i);
            setShell(i, HX_CURVE_POINT::vapFlow, 60.0 * i);
            setShell(i, HX_CURVE_POINT::liqFlow, 3000.0 - 60.0 * i);
            setShell(i, HX_CURVE_POINT::liqDens, 59.8);
            setShell(i, HX_CURVE_POINT::vapDens, 0.0373);
            setShell(i, HX_CURVE_POINT::surfTension, 58.9);
            setShell(i, HX_CURVE_POINT::liqVisc, 0.28);
            setShell(i, HX_CURVE_POINT::vapVisc, 0.012);
            blocks().htCurve.set<std::int16_t>(
                curve::shellPoints + curve::pointSize * std::size_t(i), 5);
            setTube(i, HX_CURVE_POINT::temp, 760.0);
        }
    }
};

TEST_F(Reboiler, KettleDefaultsSizeTheBundleFromTheDuty)
{
    // A kettle boiling on the shell: 8 ft tubes, as many 1 in tubes as 582,000 / (400 x 88.33)
    // ft2 needs at pi x 1 x 8 / 12 ft2 each, ceil(16.47 / 2.0944) = 8; their square layout on a
    // 1.25 in pitch fits an 8 in shell, the smallest, which the bundle takes.
    Blocks& b = blocks();
    boilingWater();
    module().shellPType = 5;
    b.general.set<std::int16_t>(HX_GENERAL::shellProcessType, 4);
    b.general.set<std::int16_t>(HX_GENERAL::heatExchangeClass, 2);
    b.info.set<std::int16_t>(info::reboilerType, 1);
    b.tube.set(HX_TUBES::tubeOutDiameter, 1.0);
    b.tube.set(HX_TUBES::tubePitch, 1.25);
    b.tube.set<std::int16_t>(HX_TUBES::tubeLayout, 2);
    b.clearance.set(HX_CLEARANCE::bottomNozzleSpaceToBundle, 2.0);
    KettleReboilerDefaults();
    EXPECT_EQ(b.tube.f64(HX_TUBES::tubeLength), 8.0);
    const double area = 582000.0 / (400.0 * (760.0 - 671.67));
    EXPECT_EQ(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes),
              std::int32_t(std::ceil(area * 12.0 / (Pi * 1.0 * 8.0))));
    EXPECT_EQ(b.tube.f64(HX_TUBES::bundleDiameter), 8.0);
    const Block& k = b.kettle;
    EXPECT_EQ(k.get<std::int32_t>(HX_REBOILER::inletNozzleCount), 1);
    EXPECT_EQ(k.get<std::int32_t>(HX_REBOILER::outletNozzleCount), 2);
    EXPECT_EQ(k.get<std::int32_t>(HX_REBOILER::inletElbowCount), 2);
    EXPECT_EQ(k.get<std::int32_t>(HX_REBOILER::outletElbowCount), 2);
    EXPECT_EQ(k.f64(HX_REBOILER::kettleWeirHeight), 2.0 + 8.0 + 1.0);
    EXPECT_EQ(k.f64(HX_REBOILER::kettleBundleLength), 8.0);
    EXPECT_DOUBLE_EQ(b.clearance.f64(HX_CLEARANCE::channelID), 8.0 / 0.65);
    EXPECT_DOUBLE_EQ(k.f64(HX_REBOILER::kettleInletPipeDiameter), 1.6);
    EXPECT_DOUBLE_EQ(k.f64(HX_REBOILER::kettleOutletPipeDiameter), 6.4);
    EXPECT_EQ(k.f64(HX_REBOILER::kettleInletPipeLength), 25.0);
    EXPECT_EQ(k.f64(HX_REBOILER::kettleOutletPipeThickness), 0.175);
    EXPECT_EQ(k.f64(HX_REBOILER::kettleSafetyFactor), 1.5);
    EXPECT_EQ(k.f64(HX_REBOILER::kettleLoopDP), 0.0);
    // Without a pool-boiling kettle the sizing leaves no bundle diameter: the lines take 4 and
    // 12 in.
    b.kettle.clear();
    b.tube.set(HX_TUBES::bundleDiameter, 0.0);
    b.info.set<std::int16_t>(info::reboilerType, 0);
    KettleReboilerDefaults();
    EXPECT_EQ(b.kettle.f64(HX_REBOILER::kettleInletPipeDiameter), 4.0);
    EXPECT_EQ(b.kettle.f64(HX_REBOILER::kettleOutletPipeDiameter), 12.0);
    // No temperature difference: one tube stands for the bundle rather than an unbounded count.
    for (int i = 0; i < 11; ++i)
        setTube(i, HX_CURVE_POINT::temp, 671.67);
    double bundle = 0.0, shellD = 0.0;
    EXPECT_EQ(KettleBundleEstimate(&bundle, &shellD), 1);
    EXPECT_EQ(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes), 1);
}

TEST_F(Reboiler, KettleShellFromTheVapourLoad)
{
    // The middle point's 300 lb/h of vapour at 2290 x 0.0373 (58.9 / 59.7627)^0.5 lb/hr-ft2
    // over the pool: the area over 8 ft of tubes, the shell whose segment above the bundle
    // (0.3334 - 3^0.5 / (4 pi)) pi D^2 holds it; a bundle wider than that keeps D / 0.65.
    Blocks& b = blocks();
    boilingWater();
    b.tube.set(HX_TUBES::tubeLength, 8.0);
    const double g = 2290.0 * 0.0373 * std::sqrt(58.9 / (59.8 - 0.0373));
    EXPECT_NEAR(KettleVaporLoadLimit(58.9, 0.0373, 59.8), g, 1e-12 * g);
    const double w = 300.0 / g / 8.0;
    const double k = (0.3334 - std::sqrt(3.0) / 4.0 / Pi) * Pi;
    const double d = 12.0 * std::sqrt(w / k);
    EXPECT_NEAR(KettleShellDiameter(2.0), d, 1e-9 * d);
    EXPECT_DOUBLE_EQ(KettleShellDiameter(d + 1.0), (d + 1.0) / 0.65);
    b.tube.set(HX_TUBES::tubeLength, 0.0);
    EXPECT_DOUBLE_EQ(KettleShellDiameter(2.0), 2.0 / 0.65);
    b.tube.set(HX_TUBES::tubeLength, 8.0);
    b.htCurve.set<std::int16_t>(curve::shellPoints + curve::pointSize * 5, 2);
    EXPECT_DOUBLE_EQ(KettleShellDiameter(2.0), 2.0 / 0.65) << "no phase change at the middle";
}

TEST_F(Reboiler, ThermosyphonDefaults)
{
    // The specified outlet vapour fraction is kept inside (1e-12, 1 - 1e-12), else 0.2.
    Blocks& b = blocks();
    b.shell.set(HX_SHELL::shellInsideDiameter, 20.0);
    for (const auto& [vf, kept] :
         {std::pair {0.0, 0.2}, std::pair {1.0, 0.2}, std::pair {1.5, 0.2}, std::pair {0.5, 0.5}}) {
        b.info.set(info::processVFout, vf);
        VertThermosyphonDefaults();
        EXPECT_EQ(b.thermosyphon.f64(HX_THERMOSYPHON::processOutletVF), kept) << vf;
    }
    const Block& s = b.thermosyphon;
    EXPECT_EQ(b.general.i16(HX_GENERAL::TEMAStyle), 0);
    EXPECT_EQ(s.get<std::int32_t>(HX_THERMOSYPHON::orientation), 1);
    EXPECT_EQ(s.get<std::int32_t>(HX_THERMOSYPHON::solveCirculation), 1);
    EXPECT_EQ(s.get<std::int32_t>(HX_THERMOSYPHON::outletElbowCount), 1);
    EXPECT_EQ(s.f64(HX_THERMOSYPHON::inletPipeLength), 15.0);
    EXPECT_EQ(s.f64(HX_THERMOSYPHON::outletPipeLength), 10.0);
    EXPECT_EQ(s.f64(HX_THERMOSYPHON::outletElevation), 4.0);
    EXPECT_EQ(s.f64(HX_THERMOSYPHON::inletPipeDiameter), 10.0);
    EXPECT_EQ(s.f64(HX_THERMOSYPHON::outletPipeDiameter), 14.0);
    EXPECT_EQ(s.f64(HX_THERMOSYPHON::safetyFactor), 1.5);
    HorizThermosyphonDefaults();
    EXPECT_EQ(b.general.i16(HX_GENERAL::TEMAStyle), 6);
    EXPECT_EQ(s.get<std::int32_t>(HX_THERMOSYPHON::orientation), 0);
    EXPECT_EQ(s.get<std::int32_t>(HX_THERMOSYPHON::solveCirculation), -1);
    EXPECT_EQ(s.get<std::int32_t>(HX_THERMOSYPHON::outletElbowCount), 2);
    EXPECT_EQ(s.f64(HX_THERMOSYPHON::inletPipeLength), 25.0);
    EXPECT_EQ(s.f64(HX_THERMOSYPHON::outletElevation), 10.0);
    EXPECT_EQ(s.f64(HX_THERMOSYPHON::safetyFactor), 1.25);
    EXPECT_EQ(s.f64(HX_THERMOSYPHON::inletStaticHead), 8.0);
}

TEST_F(Reboiler, SegmentHeightFit)
{
    EXPECT_NEAR(SegmentHeightFraction(0.0), 0.00153756, 1e-12);
    EXPECT_NEAR(SegmentHeightFraction(0.5), 0.5, 1e-3);
    EXPECT_NEAR(SegmentHeightFraction(1.0), 1.0, 1e-3);
    // The height of a circle's segment of area fraction a, from a = (t - sin t) / (2 pi),
    // h = (1 - cos(t / 2)) / 2: the fit within 1 % of the diameter.
    for (double t : {0.8, 1.6, 2.4, 3.2, 4.0, 4.8, 5.6}) {
        const double a = (t - std::sin(t)) / (2.0 * M_PI), h = (1.0 - std::cos(t / 2.0)) / 2.0;
        EXPECT_NEAR(SegmentHeightFraction(a), h, 0.01) << a;
    }
}

TEST_F(Reboiler, CircuitLossesScaleWithNozzlesShellsAndLine)
{
    Blocks& b = blocks();
    boilingWater();
    b.shell.set(HX_SHELL::shellInsideDiameter, 17.25);
    b.tube.set(HX_TUBES::tubeOutDiameter, 1.0);
    b.tube.set(HX_TUBES::tubePitch, 1.25);
    b.tube.set(HX_TUBES::tubeLength, 12.0);
    b.nozzle.set(HX_NOZZLE::shellID, 6.065);
    b.nozzle.set(HX_NOZZLE::shellOD, 6.065);
    // The horizontal thermosyphon's inlet nozzle loss falls with the square of the nozzles'
    // split of the flow.
    b.thermosyphon.set<std::int32_t>(HX_THERMOSYPHON::inletNozzleCount, 1);
    const double one = HorizThermosyphonInletNozzleLoss();
    b.thermosyphon.set<std::int32_t>(HX_THERMOSYPHON::inletNozzleCount, 2);
    EXPECT_GT(one, 0.0);
    EXPECT_NEAR(HorizThermosyphonInletNozzleLoss(), one / 4.0, 1e-12 * one);
    // The kettle's vapour nozzle does not scale with the shells in parallel; its vapour line
    // carries all of them.
    b.clearance.set(HX_CLEARANCE::channelID, 24.0);
    b.kettle.set(HX_REBOILER::kettleOutletPipeDiameter, 12.0);
    b.kettle.set(HX_REBOILER::kettleOutletPipeThickness, 0.175);
    b.kettle.set(HX_REBOILER::kettleOutletPipeLength, 25.0);
    b.shell.set<std::int16_t>(HX_SHELL::shellsInParallel, 1);
    const double nozzle1 = KettleOutletNozzleLoss(), line1 = KettleOutletLineFriction();
    b.shell.set<std::int16_t>(HX_SHELL::shellsInParallel, 2);
    EXPECT_EQ(KettleOutletNozzleLoss(), nozzle1);
    EXPECT_GT(KettleOutletLineFriction(), 3.0 * line1);
    // A return line of no length and no height has no loss.
    b.shell.set<std::int16_t>(HX_SHELL::shellsInParallel, 1);
    for (int i = 0; i < 11; ++i) {
        setTube(i, HX_CURVE_POINT::liqFlow, 3000.0);
        setTube(i, HX_CURVE_POINT::liqDens, 59.8);
        setTube(i, HX_CURVE_POINT::vapDens, 0.0373);
        setTube(i, HX_CURVE_POINT::liqVisc, 0.28);
        setTube(i, HX_CURVE_POINT::vapVisc, 0.012);
        setTube(i, HX_CURVE_POINT::surfTension, 58.9);
    }
    b.thermosyphon.set(HX_THERMOSYPHON::outletMassVaporFraction, 0.1);
    b.thermosyphon.set(HX_THERMOSYPHON::outletPipeDiameter, 6.0);
    b.thermosyphon.set(HX_THERMOSYPHON::outletPipeThickness, 0.28);
    EXPECT_EQ(VertThermosyphonOutletLinePressureDrop(), 0.0);
    b.thermosyphon.set(HX_THERMOSYPHON::outletPipeLength, 10.0);
    const double friction = VertThermosyphonOutletLinePressureDrop();
    EXPECT_GT(friction, 0.0);
    b.thermosyphon.set(HX_THERMOSYPHON::outletElevation, 4.0);
    EXPECT_GT(VertThermosyphonOutletLinePressureDrop(), friction);
}

TEST_F(Reboiler, KettleLiquidZoneIsKernsCrossflowOverTheEnlargedShell)
{
    // A single-phase liquid zone in a TEMA K shell: Kern's method whatever method is asked,
    // over the enlarged shell (30 in) crossed once along the 8 ft bundle (spacings 96 in), no
    // flow-along-the-tubes blend however long the spacing, and the zone's drop the whole drop
    // (not per foot). Kern's equations worked here in SI: crossflow area Ds (Pt - Do) B / Pt,
    // De = 4 (Pt^2 - pi Do^2 / 4) / (pi Do) on a square pitch, h = 0.36 (k / De) Re^0.55
    // Pr^1/3 (no wall correction on user data), the drop 2 f G^2 Ds (N + 1) / (rho De) with f =
    // 10^(-0.186806 log Re - 0.40145) above Re 1600.
    Blocks& b = blocks();
    for (int i = 0; i < 11; ++i) {
        setShell(i, HX_CURVE_POINT::temp, 600.0 + i);
        setShell(i, HX_CURVE_POINT::liqDens, 60.0);
        setShell(i, HX_CURVE_POINT::liqVisc, 0.3);
        setShell(i, HX_CURVE_POINT::liqCond, 0.38);
        setShell(i, HX_CURVE_POINT::liqCp, 1.0);
        setShell(i, HX_CURVE_POINT::liqMW, 18.0);
        blocks().htCurve.set<std::int16_t>(curve::shellPoints + curve::pointSize * std::size_t(i),
                                           3);
    }
    STREAM_INFO s {};
    s.massFlow = 100000.0;
    packStreamInfo(s, b.shellStream);
    b.general.set<std::int16_t>(HX_GENERAL::TEMAStyle, 5);
    b.general.set<std::int16_t>(HX_GENERAL::shellSinglePhaseMethod, 0);
    b.tube.set(HX_TUBES::tubePitch, 1.25);
    b.tube.set(HX_TUBES::tubeOutDiameter, 1.0);
    b.tube.set<std::int16_t>(HX_TUBES::tubeLayout, 2);
    b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, 100);
    b.tube.set(HX_TUBES::tubeLength, 8.0);
    b.tube.set(HX_TUBES::bundleDiameter, 15.0);
    b.shell.set(HX_SHELL::shellInsideDiameter, 15.0);
    b.clearance.set(HX_CLEARANCE::channelID, 30.0);
    for (std::size_t at : {HX_BAFFLES::inletBaffleSpacing, HX_BAFFLES::centerBaffleSpacing,
                           HX_BAFFLES::outletBaffleSpacing})
        b.baffles.set(at, 96.0);
    double h = 0.0, dp = 0.0;
    ASSERT_EQ(ShellSideCalc(0, 2, &h, &dp, 600.0), 0);

    const double pt = 1.25 * 0.0254, d0 = 0.0254, ds = 30.0 * 0.0254, lb = 96.0 * 0.0254;
    const double ss = ds * (pt - d0) * lb / pt;
    const double de = 4.0 * (pt * pt - Pi * d0 * d0 / 4.0) / (Pi * d0);
    const double g = 100000.0 / 7936.632 / ss;
    const double mu = 0.3e-3, k = 0.38 * 1.72958, cp = 4186.82, rho = 60.0 * 16.0185;
    const double re = g * de / mu;
    ASSERT_GT(re, 1600.0);
    const double hKern = 0.36 * k / de * std::pow(re, 0.55) * std::cbrt(cp * mu / k) / 5.6782;
    const double f = std::pow(10.0, -0.186806 * std::log10(re) - 0.40145);
    // Baffles N = ceil(L / B - 1) with the module's foot of 1/3.28083 m, a hair above 12 in:
    // N = 1, so N + 1 = 2 crossings (the inlet and outlet spaces).
    const int nb = int(std::ceil(8.0 / 3.28083 / lb - 1.0));
    ASSERT_EQ(nb, 1);
    const double dpKern = 2.0 * f * g * g * ds * (nb + 1) / (rho * de) / 6894.76;
    EXPECT_NEAR(h, hKern, 1e-6 * hKern);
    EXPECT_NEAR(dp, dpKern, 1e-6 * dpKern);
    EXPECT_NEAR(b.zones.f64(HX_ZONES::shellFlowArea), ss * 10.76, 1e-6 * ss * 10.76);
}

} // namespace reboiler_test
