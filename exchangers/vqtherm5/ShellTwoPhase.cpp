// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/ShellTwoPhase.h"

#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "exchangers/common/Dimensionless.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/TubePhaseChange.h"
#include "exchangers/common/TubeTwoPhase.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/Friction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/PhaseChangeCorrelations.h"
#include "exchangers/vqtherm5/PropertyFits.h"
#include "exchangers/vqtherm5/RodBaffle.h"
#include "exchangers/vqtherm5/ShellSide.h"
#include "exchangers/vqtherm5/TubeTwoPhaseZone.h"
#include "exchangers/vqtherm5/TwoPhaseFlow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using namespace vqt;

// Zero is the smallest magnitude taken as a real value. Tests written as !(v > Zero) are true for
// zero, for negative numbers and for NaN, so turning one into v <= Zero would let NaN through.
constexpr double Zero = 1e-12, Pi = 3.14159, G = 9.80665;
// Pa/m to psi/ft.
constexpr double PaMToPsiFt = 0.3048 / tav::PaPerPsia;

// Zone i lies between curve points i and i + 1, so the mean reads both and i + 1 must exist. Other
// code here reads point i alone, so a zone mean and a point value of one property can differ.
double mean(int i, std::size_t field)
{
    return (shellPoint(i, field) + shellPoint(i + 1, field)) / 2.0;
}
double shellFlow()
{
    return streamInfoMassFlow(blocks().shellStream);
}
// The code numbers are compared directly below: 0 is the E shell and 5 the K shell. The other
// numbers select how flow, length and tube count are divided.
int style()
{
    return blocks().general.i16(HX_GENERAL::TEMAStyle);
}
// With property source 1 the curve holds mass flows, so the molecular weights must be left out of
// the products. With other sources the curve flows are multiplied by molecular weight to give
// lb/hr.
bool userMassFlows()
{
    return module().userPPDataID == 1;
}
/// Mean vapour and liquid mass flows of a shell zone (lb/hr).
double vapourMass(int i)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    // The product of two means, not the mean of two products. Flows of 100 and 60 with molecular
    // weights 40 and 44 give 80 x 42 = 3360 lb/hr, where averaging the point masses would give
    // 3320.
    return userMassFlows() ? mean(i, vapFlow) : mean(i, vapFlow) * mean(i, vapMW);
}
double liquidMass(int i)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    return userMassFlows() ? mean(i, liqFlow) : mean(i, liqFlow) * mean(i, liqMW);
}
/// The split-flow divisor of the condensation methods.
double splitDivisor()
{
    const int s = style();
    // Style 3 divides the flow by 4, styles 2 and 4 by 2, and the rest carry it whole. A shell
    // flow of 40000 lb/hr is thus rated as 10000 lb/hr in style 3.
    return (s == 2 || s == 4) ? 2.0 : (s == 3 ? 4.0 : 1.0);
}
double centralSpacing()
{
    const Blocks& b = blocks();
    const int s = style();
    // Styles 4 and 6 are treated as one open crossflow space, so the spacing is the whole tube
    // length in inches: 20 ft gives 240. The other styles use the entered central spacing.
    return (s == 4 || s == 6) ? 12.0 * b.tube.f64(HX_TUBES::tubeLength)
                              : b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
}
bool rodBaffles()
{
    // Baffle type 5 selects the rod-baffle methods, where the flow runs along the tubes instead of
    // across them. The callers combine this test with the shell style, and not with the same
    // styles everywhere.
    return blocks().baffles.i16(HX_BAFFLES::baffleType) == 5;
}
/// The whole flow through the bundle method at one property set, with the flow along the tubes
/// blended in when `longFlow` is set; its code.
int methodCoef(bool longFlow,
               double* h,
               double* dp,
               double* velocity,
               double* area,
               double lbc,
               double ds,
               double l,
               double m,
               double nt,
               double cut,
               double mu,
               double muW,
               double k,
               double cp,
               double rho)
{
    const Blocks& b = blocks();
    // A K shell's bundle clears the enlarged shell by the difference of the two diameters.
    const double lbb = style() == 5 ? b.clearance.f64(HX_CLEARANCE::channelID) -
                                          b.tube.f64(HX_TUBES::bundleDiameter)
                                    : b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance);
    // The two functions share one argument list, so a pointer can choose between them.
    // ShellLiquidAloneCoef passes false because it does the blending itself and also replaces the
    // pressure drop, which the blended method leaves as the crossflow one.
    auto method = longFlow ? ShellSideCoefWithLongFlow : ShellSideMethodCoef;
    // Spacing, shell diameter, length, flow, tube count and cut come from the caller because the
    // shell style changes them. The remaining geometry is read from the blocks unchanged, and the
    // tube rows per sealing strip are cut to a whole number.
    return method(h, dp, velocity, area, b.tube.f64(HX_TUBES::tubePitch),
                  b.tube.f64(HX_TUBES::tubeOutDiameter), ds,
                  b.baffles.f64(HX_BAFFLES::inletBaffleSpacing), lbc,
                  b.baffles.f64(HX_BAFFLES::outletBaffleSpacing),
                  b.baffles.f64(HX_BAFFLES::baffleThickness), b.baffles.i16(HX_BAFFLES::baffleType),
                  cut, b.baffles.f64(HX_BAFFLES::baffleOverlap), l, m, mu, muW, k, cp, rho,
                  b.clearance.f64(HX_CLEARANCE::tubeToBaffleHole),
                  b.clearance.f64(HX_CLEARANCE::baffleToShellID), lbb,
                  b.clearance.f64(HX_CLEARANCE::verticalPassPartitionWidth),
                  std::trunc(b.misc.f64(HX_BUNDLE::tubeRowsPerSealingStrip)), nt,
                  b.tube.i16(HX_TUBES::tubeLayout));
}

} // namespace

// Crossflow area in ft2 for a central spacing in inches. The layout pitches are worked out first,
// and the bundle's outer limit is the shell diameter less its clearance. The condensation methods
// divide the shell flow by this area to get their mass flux.
double ZoneCrossflowArea(double lbc)
{
    const Blocks& b = blocks();
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    double smt = 0.0, xltrp = 0.0, xltrf = 0.0;
    TubeLayoutPitches(&smt, &xltrp, &xltrf);
    const int s = style();
    return ShellCrossflowArea(
        s, b.baffles.i16(HX_BAFFLES::baffleType), ds,
        ds - b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance),
        b.baffles.f64(HX_BAFFLES::baffleCut), b.baffles.f64(HX_BAFFLES::baffleOverlap), lbc,
        b.tube.f64(HX_TUBES::tubeOutDiameter),
        b.clearance.f64(HX_CLEARANCE::verticalPassPartitionWidth), FlowDivision(s),
        PassLaneFactor(b.tube.i16(HX_TUBES::tubePasses)), smt, xltrp);
}

// Single-phase film of one zone from the properties at its first point. Mode 0 takes the whole
// shell flow and other modes the zone's mean vapour flow. The shell style is first reduced to an
// equivalent simple shell, then the bundle method runs and the velocity, Reynolds number, Prandtl
// number and gradients go into the zone. The drop comes back in psi/ft.
int ShellSideCalcAt(int mode, int point, int phase, double* h, double* dp, double tWall)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    Blocks& b = blocks();
    const int i = point;
    double m = mode == 0 ? shellFlow() : vapourMass(i);
    // A zone without flow posts a message, while the property test further down returns -1
    // silently. In both cases h and dp stay unwritten.
    if (!(m > Zero)) {
        PostErrorMsg(25441);
        return -1;
    }
    const int pt = shellPointType(i);
    // Phase 1 forces vapour and phase 2 liquid. With another value the point type decides, and
    // types 2 and 3 count as liquid.
    const bool liquid = phase == 2 || (phase != 1 && (pt == 2 || pt == 3));
    const double rho = shellPoint(i, liquid ? liqDens : vapDens);
    const double mu = shellPoint(i, liquid ? liqVisc : vapVisc);
    const double k = shellPoint(i, liquid ? liqCond : vapCond);
    const double cp = shellPoint(i, liquid ? liqCp : vapCp);
    const double mw = shellPoint(i, liquid ? liqMW : vapMW);
    // With user mass flows the wall viscosity is set to the bulk one, so the viscosity ratio
    // becomes 1 and the wall temperature has no effect on the film. Otherwise the viscosity is
    // evaluated at tWall.
    const double muW =
        userMassFlows() ? mu : (liquid ? LiquidViscosityAt(1, tWall) : VapourViscosityAt(1, tWall));
    if (!(rho > Zero) || !(mu > Zero) || !(k > Zero) || !(cp > Zero) || !(mw > Zero) ||
        !(muW > Zero))
        return -1;
    const int s = style();
    // Rod baffles in an E shell leave here with the rod method's own coefficient and drop. The
    // velocity goes to the overall results, and the zone values set further down are not touched
    // on this path.
    if (rodBaffles() && s == 0) {
        double v = 0.0;
        RodBaffleShellCoefAt(h, dp, &v, i);
        b.results.set(HX_RESULTS::shellVelocity, v);
        return 0;
    }
    double hOut = 0.0, perFoot = 0.0, re = 0.0;
    int code = 0;
    if (b.misc.i16(HX_BUNDLE::doublePipe) == 1) {
        // The annulus between the outer pipe and the inner tubes, with flow along the tubes.
        const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter),
                     d0 = b.tube.f64(HX_TUBES::tubeOutDiameter);
        // A tube count of zero is raised to 1, so the annulus is always rated with at least one
        // inner tube.
        const unsigned n =
            std::max(1u, std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
        const bool finned = b.tube.i16(HX_TUBES::tubeCode) != 0;
        const double a =
            finned ? b.fin.f64(HX_FINTUBE::AIntFlow) : (ds * ds - n * d0 * d0) * 0.785398;
        // Four times the flow area over the wetted perimeter. A 4 in shell round one 2 in tube has
        // (16 - 4) / (4 + 2) = 2 in, the same as the short form ds - d0 used for a single tube.
        // Finned tubes bring their own diameter and area from the fin data.
        const double deq = finned   ? b.fin.f64(HX_FINTUBE::Dreq)
                           : n == 1 ? ds - d0
                                    : (ds * ds - n * d0 * d0) / (ds + n * d0);
        if (finned)
            FinnedAnnulusCoefficient(&hOut, &perFoot, b.tube.f64(HX_TUBES::tubeLength), deq, a, m,
                                     mu, muW, k, cp, rho);
        else
            LongitudinalFlowCoef(&hOut, &perFoot, b.tube.f64(HX_TUBES::tubeLength), ds, d0, m, mu,
                                 muW, k, cp, rho, n);
        const std::size_t z = ZoneSize * std::size_t(i);
        // The area is in in2 and the flow in lb/hr, so 144 and 3600 bring the velocity to ft/s.
        b.zones.set(z + HX_ZONES::shellVel, 144.0 * m / rho / a / 3600.0);
        setZoneValue(i, HX_ZONES::shellFricDPDX, perFoot);
        // The factor 12 is what remains of 144 in2/ft2 after the diameter is turned from inches to
        // feet, and 2.41909 takes cP to lb/ft-hr.
        re = 12.0 * deq * m / (a * mu * 2.41909);
        setZoneValue(i, HX_ZONES::shellRe, re);
        setZoneValue(i, HX_ZONES::shellPr, mu * 2.42 * cp / k);
    } else {
        double nt = bundleTubeCount();
        double l = b.tube.f64(HX_TUBES::tubeLength), cut = b.baffles.f64(HX_BAFFLES::baffleCut);
        double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
        double lbc = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
        // per is the length in feet that the method's drop is spread over. It has to follow l
        // where a style shortens the flow path, or the gradient would come out too small.
        double per = l;
        switch (s) {
        // Half the tubes and half the baffle cut stand for one side of the shell. Flow, length and
        // shell diameter stay whole.
        case 1:
            nt = std::floor(nt / 2.0);
            cut /= 2.0;
            break;
        case 2:
        // One part of a divided shell: half the tubes in a shell of ds / sqrt(2), which has half
        // the cross-section. In style 3, 80000 lb/hr over 20 ft becomes 20000 lb/hr over 5 ft, and
        // a 24 in shell becomes 16.97 in.
        case 3:
            nt = std::floor(nt / 2.0);
            m /= s == 2 ? 2.0 : 4.0;
            l /= s == 2 ? 2.0 : 4.0;
            per = l;
            cut /= 2.0;
            ds /= std::sqrt(2.0);
            break;
        // The flow and the length are halved, while the shell, the tube count, the cut and the
        // central spacing stay as entered.
        case 4:
            m /= 2.0;
            l /= 2.0;
            per = l;
            break;
        case 5:
            // The kettle's enlarged shell, crossed over the bundle's whole length; its zone drop
            // is the bundle's whole drop.
            ds = b.clearance.f64(HX_CLEARANCE::channelID);
            lbc = 12.0 * l;
            per = 1.0;
            break;
        // One crossflow pass over the whole length, so the spacing is the tube length in inches.
        // The drop is still divided by the full length, because per was set before.
        case 6:
            lbc = 12.0 * l;
            break;
        default:
            break;
        }
        const std::size_t z = ZoneSize * std::size_t(i);
        double dpOut = 0.0, vel = 0.0, area = 0.0;
        // The return code is kept and tested at the end, so the zone receives the velocity, area
        // and numbers of this pass even when the method fails.
        code = methodCoef(true, &hOut, &dpOut, &vel, &area, lbc, ds, l, m, nt, cut, mu, muW, k, cp,
                          rho);
        b.zones.set(z + HX_ZONES::shellVel, vel);
        b.zones.set(z + HX_ZONES::shellFlowArea, area);
        perFoot = per > Zero ? dpOut / per : 0.0;
        // Every style's zone carries its friction (the kettle's enlarged shell has its own
        // bundle pass): a liquid zone of an F, G, H or J shell is no zone without a drop.
        if (s != 5)
            setZoneValue(i, HX_ZONES::shellFricDPDX, perFoot);
        const double d0 = b.tube.f64(HX_TUBES::tubeOutDiameter);
        // Mass flux in lb/s-ft2 times the tube diameter in ft, with 0.00067197 turning cP into
        // lb/ft-s. At 36000 lb/hr through 1 ft2 round 0.75 in tubes at 1 cP this is 10 x 0.0625 /
        // 0.00067197 = 930. A zero area gives 0.
        re = area > Zero ? (m / 3600.0 / area) * (d0 / 12.0) / mu / 0.00067197 : 0.0;
        setZoneValue(i, HX_ZONES::shellRe, re);
        // The factor 2.42 takes cP to lb/ft-hr so that the units cancel with cp and k. A liquid of
        // 1 cP, cp 1 and k 0.35 gives about 6.9.
        setZoneValue(i, HX_ZONES::shellPr, mu * 2.42 * cp / k);
    }
    const int process = b.general.i16(HX_GENERAL::shellProcessType);
    // For processes other than 1 and 2 the absent phase's values are cleared and the Reynolds
    // number is filed under the phase present. Without this, a zone rated earlier as two-phase
    // would keep the old numbers.
    if (process != 1 && process != 2) {
        if (!liquid) {
            setZoneValue(i, HX_ZONES::liqVelocity, 0.0);
            setZoneValue(i, HX_ZONES::vapReynolds, re);
            setZoneValue(i, HX_ZONES::filmReynolds, 0.0);
        } else {
            setZoneValue(i, HX_ZONES::vapVelocity, 0.0);
            setZoneValue(i, HX_ZONES::filmReynolds, re);
            setZoneValue(i, HX_ZONES::vapReynolds, 0.0);
        }
    }
    // This matters for style 5, whose friction was held back above. The other styles already have
    // the same value in the zone.
    if (pt == VAPCOOLING)
        setZoneValue(i, HX_ZONES::shellFricDPDX, perFoot);
    double gravity = 0.0;
    // Density over 144 is the static gradient in psi/ft: 62.4 lb/ft3 gives 0.433. It applies to an
    // E shell that is not horizontal, and its sign is reversed for process 2.
    if (b.general.i16(HX_GENERAL::orientation) != 0 && s == 0)
        gravity = process == 2 ? -rho / 144.0 : rho / 144.0;
    setZoneValue(i, HX_ZONES::shellGravDPDX, gravity);
    setZoneValue(i, HX_ZONES::shellAccelDPDX, 0.0);
    // The caller's h and dp are written after this test, so on failure they keep what they held
    // before, while the zone values above have already changed.
    if (code != 0) {
        PostErrorMsg(25425);
        return -1;
    }
    *h = hOut;
    *dp = perFoot;
    return 0;
}

// Rates the whole shell flow as one phase, whatever vapour fraction the curve shows for the zone.
int ShellSideCalc(int point, int phase, double* h, double* dp, double tWall)
{
    return ShellSideCalcAt(0, point, phase, h, dp, tWall);
}

// Rates the zone's mean vapour flow, whichever phase's properties are chosen. The mean reads point
// + 1, so the last curve point cannot be passed here.
int ShellSideCalcZoneMean(int point, int phase, double* h, double* dp, double tWall)
{
    return ShellSideCalcAt(1, point, phase, h, dp, tWall);
}

// The liquid part of the shell flow rated as if it ran alone, which the boiling and McNaught films
// build on. Both outputs are set to 0 first, so an early failure leaves zeros and the code must be
// read to tell that from a result.
int ShellLiquidAloneCoef(int i, double* h, double* dp, double x, double tWall)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    *h = 0.0;
    *dp = 0.0;
    // With x = 0.3 and 100000 lb/hr the liquid alone is 70000 lb/hr. At x = 1 nothing is left and
    // the test below returns -1.
    const double mL = (1.0 - x) * shellFlow();
    const double lbc = centralSpacing();
    const double d0 = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double mu = shellPoint(i, liqVisc);
    if (!(std::fabs(mL * d0) > Zero) || !(std::fabs(mu) > Zero))
        return -1;
    const double t0 = shellPoint(i, HX_CURVE_POINT::temp),
                 t1 = shellPoint(i + 1, HX_CURVE_POINT::temp);
    const double r0 = shellPoint(i, liqDens), r1 = shellPoint(i + 1, liqDens);
    const double dT = std::fabs(t1 - t0);
    const double beta = (std::fabs(r0 * r1 * dT) < Zero || r0 == r1)
                            ? 1.0 / t0
                            : std::fabs(r0 - r1) / (r0 * r1 * dT);
    if (!(std::fabs(beta) > Zero) || !(std::fabs(shellPoint(i, liqCond)) > Zero) ||
        !(std::fabs(shellPoint(i, liqMW)) > Zero) || !(std::fabs(shellPoint(i, liqCp)) > Zero))
        return -1;
    const double muW = userMassFlows() ? mu : LiquidViscosityAt(1, tWall);
    // Phase 0 of the rod-baffle method is the liquid flowing alone. That method works from the
    // zone index and takes neither x nor the wall viscosity found above.
    if (rodBaffles() && style() == 0) {
        double v = 0.0;
        RodBaffleShellCoefPhase(h, dp, &v, i, 0);
        return 0;
    }
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    double vel = 0.0, area = 0.0;
    const double l = b.tube.f64(HX_TUBES::tubeLength), nt = bundleTubeCount();
    const double kL = shellPoint(i, liqCond), cpL = shellPoint(i, liqCp),
                 rhoL = shellPoint(i, liqDens);
    // Here the bundle is rated with its full diameter, length, tube count and cut. The style
    // reductions of ShellSideCalcAt are not applied, and the style enters through the spacing and
    // the shell clearance.
    const int code = methodCoef(false, h, dp, &vel, &area, lbc, ds, l, mL, nt,
                                b.baffles.f64(HX_BAFFLES::baffleCut), mu, muW, kL, cpL, rhoL);
    // The weight is 0 up to a spacing of 0.8 shell diameters and then rises. At 1.8 diameters it
    // is 1, so the crossflow and along-tube coefficients count half each: (hL x 1 + h) / (1 + 1).
    const double w = LongFlowWeight(lbc, ds);
    if (code == 0 && w > 0.0) {
        // Baffles far apart: the liquid's flow along the tubes, with its own pressure drop.
        const unsigned n = (style() >= 1 && style() <= 3) ? 2u : 1u;
        double hL = 0.0;
        LongitudinalFlowCoef(&hL, dp, l, ds / std::sqrt(double(n)),
                             b.tube.f64(HX_TUBES::tubeOutDiameter), mL, mu, muW, kL, cpL, rhoL,
                             unsigned(nt) / n);
        *h = hL * w / (1.0 + w) + *h / (1.0 + w);
    }
    return code == 0 ? 0 : -1;
}

namespace {

/// Gravity share of a vertical E shell (Pa/m): the column of two-phase mixture over the baffle
/// spaces; 0 otherwise.
double shellGravity(double alpha, double rhoL, double rhoG)
{
    const Blocks& b = blocks();
    const int s = style();
    // Styles 1 to 6 and orientations other than 1 carry no static term.
    if (b.general.i16(HX_GENERAL::orientation) != 1 || (s >= 1 && s <= 6))
        return 0.0;
    // The count comes from the results block. ShellTwoPhaseDPDX stores it just before calling
    // here, while the rod-baffle path uses the count already there.
    const double nb = b.results.get<std::int32_t>(HX_RESULTS::baffleCount);
    const double l = b.tube.f64(HX_TUBES::tubeLength);
    // Baffle spaces times spacing over the tube length is the share of the length filled by the
    // column. With 9 baffles at 24 in on 20 ft tubes it is 10 x 24 / 240 = 1, so the full density
    // times g results.
    return (nb + 1.0) * std::fabs(rhoG * alpha + (1.0 - alpha) * rhoL) * G *
           b.baffles.f64(HX_BAFFLES::centerBaffleSpacing) * 0.0254 / (l * 0.3048);
}

} // namespace

// Two-phase gradient across a baffled bundle. The whole flow is rated by Bell-Delaware once as
// liquid and once as vapour, multipliers in x interpolate between the two for crossflow and
// window, and gravity and momentum change are added. Viscosities come in cP and the rest in SI.
// dpdx is the total in Pa/m, while the zone keeps each share in psi/ft. On -1 dpdx stays
// unwritten.
int ShellTwoPhaseDPDX(int i,
                      int orientation,
                      double* dpdx,
                      double Gm,
                      double x,
                      double D,
                      double muL,
                      double muG,
                      double rhoL,
                      double rhoG,
                      double sigma)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    Blocks& b = blocks();
    const int s = style();
    // Style 4 splits the flow in two, so the mass flux used for the Reynolds number, the flow
    // pattern and the void fraction is halved. The single-phase drops below still take the whole
    // shell flow.
    if (s == 4)
        Gm /= 2.0;
    const double muTP = 1.0 / (x / muL + (1.0 - x) / muG);
    setZoneValue(i, HX_ZONES::shellRe, Gm * D / (0.001 * muTP));
    double B = 1.0, n = 0.37;
    if (orientation != 1) {
        const double a =
            std::cbrt(rhoL * muL / sigma) * (1.0 - x) * Gm / (std::cbrt(bundleTubeCount()) * rhoL);
        const double bb = std::sqrt(rhoG / rhoL) * x * Gm / rhoG;
        // a measures the liquid load and bb the vapour load. A heavy liquid load, or a light one
        // with bb above 0.5, takes 0.75, and otherwise 0.25 applies. Orientation 1 keeps B = 1 and
        // n = 0.37 from above.
        B = ((a < 7.0 && bb > 0.5) || a > 7.0) ? 0.75 : 0.25;
        n = 0.46;
    }
    if (!(std::fabs(shellPoint(i, liqVisc)) > Zero) ||
        !(std::fabs(shellPoint(i, liqCond)) > Zero) || !(std::fabs(shellPoint(i, liqMW)) > Zero) ||
        !(std::fabs(shellPoint(i, liqCp)) > Zero))
        return -1;
    const double l = b.tube.f64(HX_TUBES::tubeLength);
    const double lbc =
        (s == 4 || s == 6) ? l * 12.0 : b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
    // Both drops are zeroed first because the method leaves them unwritten when it fails. The wall
    // viscosity slot receives the caller's viscosity of the same phase, so no wall temperature
    // enters the pressure drop.
    auto drops = [&](bool liquidSet, double* cross, double* win) {
        double h = 0.0, total = 0.0, v = 0.0, sm = 0.0;
        *cross = *win = 0.0;
        BellDelawareShellSide(
            cross, win, &h, &total, &v, &sm, b.tube.f64(HX_TUBES::tubePitch),
            b.tube.f64(HX_TUBES::tubeOutDiameter), b.shell.f64(HX_SHELL::shellInsideDiameter),
            b.baffles.f64(HX_BAFFLES::inletBaffleSpacing), lbc,
            b.baffles.f64(HX_BAFFLES::outletBaffleSpacing),
            b.baffles.f64(HX_BAFFLES::baffleThickness), b.baffles.i16(HX_BAFFLES::baffleType),
            b.baffles.f64(HX_BAFFLES::baffleCut), l, shellFlow(),
            liquidSet ? shellPoint(i, liqVisc) : shellPoint(i, vapVisc), liquidSet ? muL : muG,
            liquidSet ? shellPoint(i, liqCond) : shellPoint(i, vapCond),
            liquidSet ? shellPoint(i, liqCp) : shellPoint(i, vapCp),
            (liquidSet ? rhoL : rhoG) * 0.062427886,
            b.clearance.f64(HX_CLEARANCE::tubeToBaffleHole),
            b.clearance.f64(HX_CLEARANCE::baffleToShellID),
            b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance),
            b.clearance.f64(HX_CLEARANCE::verticalPassPartitionWidth),
            std::trunc(b.misc.f64(HX_BUNDLE::tubeRowsPerSealingStrip)), bundleTubeCount(),
            b.tube.i16(HX_TUBES::tubeLayout));
        // The method's drops (psi over the tube length) per metre.
        *cross *= 6894.8 / (l * 0.3048);
        *win *= 6894.8 / (l * 0.3048);
    };
    double lc = 0.0, lw = 0.0, gc = 0.0, gw = 0.0;
    // Both calls use the same whole flow and differ in the property set alone. The ratios below
    // depend on that.
    drops(true, &lc, &lw);
    drops(false, &gc, &gw);
    // A bundle the method cannot rate gives no gradient rather than a gradient of no number.
    if (!std::isfinite(lc + lw + gc + gw))
        return -1;
    const double Y = lc > Zero ? std::sqrt(gc / lc) : 0.0;
    const double e = (2.0 - n) / 2.0;
    // At x = 0 the multiplier is 1 and at x = 1 it is Y squared, so the gradient runs from the
    // liquid drop to the vapour drop. For x = 0.5, Y squared = 9, B = 0.25 and n = 0.46 it is 1 +
    // 8 x (0.25 x 0.344 + 0.344) = 4.44.
    const double phic =
        1.0 + (Y * Y - 1.0) * (B * std::pow(x, e) * std::pow(1.0 - x, e) + std::pow(x, 2.0 - n));
    setZoneValue(i, HX_ZONES::Xtt, phic);
    double dpc = phic * lc;
    const int bt = b.baffles.i16(HX_BAFFLES::baffleType);
    // Baffle types 1, 2 and 4 take 80 percent of the crossflow drop. The window drop is not
    // reduced.
    if (bt == 1 || bt == 2 || bt == 4)
        dpc *= 0.8;
    // Baffles that fit between the two end spaces, plus one. On 20 ft tubes with 24 in for every
    // space: (240 - 48) / 24 + 1 = 9. It has to be stored before shellGravity runs below, since
    // that reads the count back.
    const double nb = std::trunc(12.0 *
                                     (l - (b.baffles.f64(HX_BAFFLES::inletBaffleSpacing) +
                                           b.baffles.f64(HX_BAFFLES::outletBaffleSpacing)) /
                                              12.0) /
                                     b.baffles.f64(HX_BAFFLES::centerBaffleSpacing) +
                                 1.0);
    b.results.set<std::int32_t>(HX_RESULTS::baffleCount, std::int32_t(nb));
    const double Yw = lw > Zero ? std::sqrt(gw / lw) : 0.0;
    const double Bw = orientation == 0 ? 0.25 : 2.0 / (Yw + 1.0);
    // The window multiplier has the same end values as the crossflow one: 1 for liquid and Yw
    // squared for vapour.
    double phiw = 1.0 + (Yw * Yw - 1.0) * (x * x + Bw * x * (1.0 - x));
    double friction = dpc;
    // Without a liquid window drop there is nothing to multiply, so the friction is the crossflow
    // part alone and the multiplier is recorded as 0.
    if (lw <= Zero)
        phiw = 0.0;
    else
        friction = dpc + phiw * lw;
    setZoneValue(i, HX_ZONE_PHASE::shellWindowMultiplier, phiw);
    const double alpha = VoidFraction(Gm, D, x, rhoL, rhoG, 0.001 * muL, 0.001 * muG, sigma);
    double gravity = shellGravity(alpha, rhoL, rhoG);
    setZoneValue(i, HX_ZONES::shellTwoPhaseDensity,
                 ((1.0 - alpha) * rhoL + alpha * rhoG) / 16.0185);
    const double sm = ZoneCrossflowArea(b.baffles.f64(HX_BAFFLES::centerBaffleSpacing));
    // The momentum change comes back in psi. Dividing by the tube length in metres and by
    // 0.000145038 psi per Pa gives Pa/m, the unit of the friction and gravity terms.
    const double accel = ShellTwoPhaseMomentumDP(i, i + 1, sm) / (l * 0.3048) / 0.000145038;
    // shellGravity returns a positive size, so the direction is decided here: process 2 turns the
    // static term negative.
    if (b.general.i16(HX_GENERAL::shellProcessType) == 2)
        gravity = -gravity;
    const double total = friction + gravity + accel;
    const double toPsiFt = 0.000145038 / 3.28084;
    setZoneValue(i, HX_ZONES::shellAccelDPDX, accel * toPsiFt);
    setZoneValue(i, HX_ZONES::shellGravDPDX, gravity * toPsiFt);
    setZoneValue(i, HX_ZONES::shellFricDPDX, friction * toPsiFt);
    setZoneValue(i, HX_ZONES::shellDPDX, total * toPsiFt);
    *dpdx = total;
    return 0;
}

// Momentum flux at point k2 less that at k1, in psi, through the crossflow area Sm in ft2. It is
// positive when the flux grows from k1 to k2 and negative when it falls. A point without flow
// counts as zero flux.
double ShellTwoPhaseMomentumDP(int k1, int k2, double Sm)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    auto flux = [&](int k) {
        const double mwV = userMassFlows() ? 1.0 : shellPoint(k, vapMW);
        const double mwL = userMassFlows() ? 1.0 : shellPoint(k, liqMW);
        const double mv = shellPoint(k, vapFlow) * mwV, m = mv + shellPoint(k, liqFlow) * mwL;
        if (!(m > Zero) || !(Sm > Zero))
            return 0.0;
        const double x = mv / m, gin = m / Sm / 144.0;
        const double de = std::sqrt(4.0 * Sm / Pi);
        const double rhoV = shellPoint(k, vapDens), rhoL = shellPoint(k, liqDens);
        // Close to a single phase the density of that phase is used. The separated form below
        // divides by alpha and by 1 - alpha, one of which approaches zero there.
        if (x <= 0.001 || x >= 0.999)
            return gin * gin / (x > 0.5 ? rhoV : rhoL);
        // The flux is in lb/hr-in2, and 0.1953 takes it to kg/s-m2. The diameter is that of a
        // circle with the area Sm.
        const double alpha =
            VoidFraction(0.1953 * gin, de * 12.0 * 0.0254, x, rhoL * 16.0185, rhoV * 16.0185,
                         shellPoint(k, liqVisc) * 0.001, shellPoint(k, vapVisc) * 0.001,
                         shellPoint(k, surfTension) * 0.001);
        return gin * gin *
               (x * x / (alpha * rhoV) + (1.0 - x) * (1.0 - x) / ((1.0 - alpha) * rhoL));
    };
    // The flux in lb/hr-in2 becomes lb/s-ft2 on dividing by 25, squared 625. With 144 in2/ft2 that
    // gives the 90000, and 32.174 turns pound mass into pound force.
    return (flux(k2) - flux(k1)) / 32.174 / 90000.0;
}

// Two-phase gradient along a rod-baffle bundle. It returns friction alone in Pa/m, where
// ShellTwoPhaseDPDX hands back the total; the total here goes to the zone in psi/ft. Inputs are SI
// with viscosities in Pa-s, and the parameter G is the mass flux and hides the constant of
// gravity.
double ShellTwoPhaseFrictionDPDX(int i,
                                 double G,
                                 double x,
                                 double D,
                                 double muL,
                                 double muG,
                                 double rhoL,
                                 double rhoG,
                                 double sigma,
                                 double* reTP,
                                 double* phi2)
{
    const Blocks& b = blocks();
    // Keeping x off 0 and 1 leaves both phase Reynolds numbers above zero and the ratio of the
    // phases finite.
    x = std::clamp(x, 1e-12, 0.999999999999);
    const double reL = (1.0 - x) * G * D / muL, reG = x * G * D / muG;
    const double reLO = G * D / muL, reGO = G * D / muG;
    *reTP = G * D / (0.001 * TwoPhaseViscosity(x, 1000.0 * muL, 1000.0 * muG));
    const double fLO = TubeSideFrictionFactor(reLO), fGO = TubeSideFrictionFactor(reGO);
    // The rod-baffle method's single-phase gradients (psi/ft): the liquid alone, the vapour
    // alone, the whole flow as liquid and as vapour.
    double dp[4] = {}, hPhase = 0.0, velocity = 0.0;
    for (int phase = 0; phase < 4; ++phase)
        RodBaffleShellCoefPhase(&hPhase, &dp[phase], &velocity, i, phase);
    // The negated test below also replaces NaN, as from 0 / 0, by the lower limit of 0.01.
    double X = std::sqrt(dp[0] / dp[1]);
    if (!(X > 0.01))
        X = 0.01;
    const double Y = std::sqrt(dp[3] / dp[2]);
    double friction = 0.0;
    // A multiplier belongs to the gradient it was defined on: cases 1 and 2 scale the whole flow
    // taken as liquid, dp[2], and the default scales the liquid alone, dp[0]. Changing one without
    // the other gives a wrong friction.
    switch (b.general.i16(HX_GENERAL::grad2PseID)) {
    case 1:
        *phi2 = FriedelPhi2(x, rhoL, rhoG, fGO, fLO, muG, muL, G, D, sigma);
        friction = *phi2 * dp[2];
        break;
    case 2:
        *phi2 = ChisholmBPhi2(reLO, x, Y, G);
        friction = *phi2 * dp[2];
        break;
    default:
        *phi2 = LockhartMartinelliPhi2(reL, reG, X);
        friction = *phi2 * dp[0];
        break;
    }
    // From psi/ft to Pa/m. The zone values below are turned back to psi/ft.
    friction *= tav::PaPerPsia * 3.28084;
    const double alpha = VoidFraction(G, D, x, rhoL, rhoG, muL, muG, sigma);
    double gravity = shellGravity(alpha, rhoL, rhoG);
    if (b.general.i16(HX_GENERAL::shellProcessType) == 2)
        gravity = -gravity;
    setZoneValue(i, HX_ZONES::shellTwoPhaseDensity, TwoPhaseDensity(alpha, rhoL, rhoG) / 16.0185);
    // Complete vaporisation's momentum change spread over the tube length.
    const double accel =
        (1.0 / rhoG - 1.0 / rhoL) * G * G / (b.tube.f64(HX_TUBES::tubeLength) * 0.3048);
    const double toPsiFt = 0.000145038 / 3.28084;
    setZoneValue(i, HX_ZONES::shellAccelDPDX, accel * toPsiFt);
    setZoneValue(i, HX_ZONES::shellGravDPDX, gravity * toPsiFt);
    setZoneValue(i, HX_ZONES::shellFricDPDX, friction * toPsiFt);
    setZoneValue(i, HX_ZONES::shellDPDX, (friction + gravity + accel) * toPsiFt);
    return friction;
}

// Mean velocity in ft/s of the mixture in a zone. It reads the phase velocities from the zone, so
// a method that stores them has to run first. With one phase absent, the other's flow and density
// are used.
double ShellTwoPhaseMeanVelocity(int i)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double mV = vapourMass(i), mL = liquidMass(i);
    double m = 0.0, rho = 0.0;
    if (mean(i, vapFlow) > Zero && mean(i, liqFlow) > Zero) {
        const double x = mV / (mV + mL);
        const double vl = zoneValue(i, HX_ZONES::liqVelocity);
        // Without a stored liquid velocity the phases are taken to move together.
        const double S = vl > Zero ? zoneValue(i, HX_ZONES::vapVelocity) / vl : 1.0;
        // Even a small vapour mass fills much of the space. With x = 0.1, S = 1 and a density
        // ratio of 0.01, alpha is 0.1 / (0.1 + 0.9 x 0.01) = 0.917.
        const double alpha = x / (x + (1.0 - x) * S * mean(i, vapDens) / mean(i, liqDens));
        rho = (1.0 - alpha) * mean(i, liqDens) + alpha * mean(i, vapDens);
        setZoneValue(i, HX_ZONES::shellTwoPhaseDensity, rho);
        m = mV + mL;
    } else if (mean(i, vapFlow) > Zero) {
        m = mV;
        rho = mean(i, vapDens);
    } else {
        m = mL;
        rho = mean(i, liqDens);
    }
    // The full rectangle of shell diameter by baffle spacing, with nothing taken off for the
    // tubes.
    const double A = b.shell.f64(HX_SHELL::shellInsideDiameter) *
                     b.baffles.f64(HX_BAFFLES::centerBaffleSpacing) / 144.0;
    return rho > Zero && A > Zero ? m / (3600.0 * rho * A) : 0.0;
}

double BundleReynolds(int i, double w)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    double db = b.tube.f64(HX_TUBES::bundleDiameter);
    if (!(db > Zero))
        db = b.shell.f64(HX_SHELL::shellInsideDiameter);
    const double L = b.tube.f64(HX_TUBES::tubeLength), pt = b.tube.f64(HX_TUBES::tubePitch);
    const double d0 = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double muL = mean(i, liqVisc) * 2.41884;
    double pn = 0.5 * pt, pp = 1.732 * pt;
    // pn and pp are the row pitches normal and parallel to the flow. The starting values serve
    // layout 0 and unlisted codes.
    switch (b.tube.i16(HX_TUBES::tubeLayout)) {
    case 1:
        pn = 0.866 * pt;
        pp = pt;
        break;
    case 2:
        pn = pp = pt;
        break;
    case 3:
        pn = 0.707 * pt;
        pp = pt / 0.707;
        break;
    default:
        break;
    }
    // phi is the share of the bundle filled by tubes. The normal pitch enters when it is below a
    // tube diameter: layout 3 with 1 in pitch and 0.75 in tubes has pn / d0 = 0.943, so phi =
    // 0.416 / 0.943 = 0.442. Layout 2 at the same sizes stays at 0.589.
    double phi = 0.7853975 / (pp / d0);
    if (pn / d0 < 1.0)
        phi /= pn / d0;
    const double re = w * (Pi * d0 / 2.0) * mean(i, liqDens) / (db * L * (1.0 - phi) * muL);
    setZoneValue(i, HX_ZONES::shellRe, re);
    return re;
}

int ShellBoilingCoef(int i, double* h, double* dpdx, double tWall)
{
    const int s = style();
    // Styles 5 and 6 are rated in crossflow even when rod baffles are set. The two condensation
    // choosers make the same exception.
    if (rodBaffles() && s != 5 && s != 6)
        return RodBaffleBoilingCoef(i, h, dpdx, tWall);
    return SegmentalBoilingCoef(i, h, dpdx, tWall);
}

namespace {

/// The boiling film of a shell zone: the convective part (liquid alone times Chen's F) and the
/// nucleate part (Forster-Zuber times the suppression S); across a baffled bundle's crossflow
/// area, or along the tubes of a rod-baffle bundle.
int boilingCoef(int i, double* h, double* dpdx, double tWall, bool rod)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double mv = vapourMass(i), ml = liquidMass(i), W = mv + ml;
    const double x = W > Zero ? mv / W : 0.0;
    double A = 0.0, pitch = 0.0;
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter),
                 d0in = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double nt = bundleTubeCount();
    // The rod-baffle bundle's flow area along the tubes (in2).
    const double alongTubes = 0.7853975 * (ds * ds - nt * d0in * d0in);
    if (rod) {
        // Velocities and the mass flux of the suppression factor on the area in ft2, as across
        // a baffled bundle.
        A = alongTubes / 144.0;
    } else {
        // Tubes with a nonzero code and fin method 3 take the finned flow area. A failure code is
        // passed on before a film is formed.
        const int code =
            (b.tube.i16(HX_TUBES::tubeCode) != 0 && b.fin.i16(HX_FINTUBE::sMethod) == 3)
                ? FinnedShellSideFlowArea(style(), &A, &pitch)
                : ShellSideFlowArea(style(), &A, &pitch);
        if (code != 0)
            return code;
    }
    const double rhoL = mean(i, liqDens), rhoG = mean(i, vapDens);
    const double muL = mean(i, liqVisc), muG = mean(i, vapVisc);
    if (rhoG > Zero && A > Zero)
        setZoneValue(i, HX_ZONES::vapVelocity, W / (rhoG * A) / 3600.0);
    // Since ml is (1 - x) W, this equals W / (rhoL A), the whole flow moving at liquid density.
    // The test on x keeps the divisor from becoming zero.
    if (rhoL > Zero && A > Zero && x < 1.0)
        setZoneValue(i, HX_ZONES::liqVelocity, ml / (rhoL * (1.0 - x) * A) / 3600.0);
    setZoneValue(i, HX_ZONES::shellVel,
                 x * zoneValue(i, HX_ZONES::vapVelocity) +
                     (1.0 - x) * zoneValue(i, HX_ZONES::liqVelocity));
    const double Gm = A > Zero ? W / A : 0.0;
    const double ptf = b.tube.f64(HX_TUBES::tubePitch) / 12.0, d0 = d0in / 12.0;
    const int pattern = b.tube.i16(HX_TUBES::tubeLayout);
    // Four times the free area per tube over the tube perimeter, in ft. Layouts 0 and 1 have the
    // smaller cell of 0.86 pitch squared. A square 1 in pitch with 0.75 in tubes gives 0.948 in.
    const double De = (pattern == 0 || pattern == 1)
                          ? 4.0 * (0.86 * ptf * ptf - Pi * d0 * d0 / 4.0) / (Pi * d0)
                          : 4.0 * (ptf * ptf - Pi * d0 * d0 / 4.0) / (Pi * d0);
    double hL = 0.0, dpL = 0.0;
    const int liquid = ShellLiquidAloneCoef(i, &hL, &dpL, x, tWall);
    if (liquid != 0)
        return liquid;
    if (!(rhoL > Zero) || !(muG > Zero))
        return 0;
    // The inverse of the Martinelli parameter, which grows with the vapour share. At x = 0 the
    // ratio is infinite in IEEE arithmetic, inv becomes 0 and F falls back to 1.
    const double inv = 1.0 / (std::pow(muL / muG, 0.125) * std::sqrt(rhoG / rhoL) *
                              std::pow((1.0 - x) / x, 0.875));
    // The two branches meet closely: at inv = 0.1 the power law gives 2.35 x 0.313^0.736, about
    // 1.0. At inv = 1 it gives about 2.71.
    const double F = std::fabs(inv) >= 0.1 ? 2.35 * std::pow(inv + 0.213, 0.736) : 1.0;
    if (!(muL > Zero))
        return 0;
    // S drops from 1 towards 0 as the two-phase Reynolds number rises, so nucleate boiling fades
    // while F strengthens the convective part.
    const double S =
        1.0 / (1.0 + 2.53e-6 * std::pow(std::pow(F, 1.25) * (1.0 - x) * Gm * De / muL, 1.17));
    const double Tsat = mean(i, HX_CURVE_POINT::temp);
    const double dT = std::fabs(tWall - Tsat);
    double lambda = mean(i, latentHeat);
    // A latent heat of exactly zero is replaced by a tiny value so that it cannot become a zero
    // divisor.
    if (lambda == 0.0)
        lambda = Zero;
    // The saturation-pressure rise takes the liquid's own molecular weight, also where the
    // curve's flows are mass flows; at the zone's first point across a baffled bundle, at its
    // mean pressure along a rod-baffle bundle.
    const double mwL = mean(i, liqMW);
    const double p0 = rod ? mean(i, HX_CURVE_POINT::pres) : shellPoint(i, HX_CURVE_POINT::pres);
    // Clausius-Clapeyron with absolute temperatures in degrees Rankine and the gas constant in
    // Btu/lbmol-R. Water at 14.7 psia with Tsat 671.7, wall 681.7 and 970 Btu/lb gives exp(0.192)
    // - 1 = 0.212, a rise of about 3.1 psi.
    const double dPsat =
        (std::exp(std::fabs(1.0 / Tsat - 1.0 / tWall) * lambda * mwL / 1.9872) - 1.0) * p0;
    const double pool = ForsterZuber(dT, dPsat, mean(i, liqCp), rhoL, mean(i, liqCond),
                                     mean(i, surfTension), lambda, muL, rhoG);
    *h = F * hL + S * pool;
    double gradient = 0.0;
    int dpCode = 0;
    if (rod) {
        double reTP = 0.0, phi2 = 0.0;
        // 0.1016 is 4 x 0.0254: four times the area over the wetted perimeter of tubes and shell,
        // turned from inches to metres.
        const double dh = 0.1016 * alongTubes / (Pi * (nt * d0in + ds));
        gradient = ShellTwoPhaseFrictionDPDX(
            i, W / alongTubes * 0.000126 / 0.0254 / 0.0254, x, dh, muL * 0.001, muG * 0.001,
            rhoL * 16.0185, rhoG * 16.0185, shellPoint(i, surfTension) * 0.001, &reTP, &phi2);
        // The film coefficient is already in h at this point, and the boiling state is still
        // stored, so a failed gradient shows in the return code alone.
        if (!std::isfinite(gradient))
            dpCode = -1;
    } else {
        dpCode =
            ShellTwoPhaseDPDX(i, b.general.i16(HX_GENERAL::orientation), &gradient,
                              Gm * 0.001356297093649085, x, De * 0.3048, muL, muG, rhoL * 16.0185,
                              rhoG * 16.0185, shellPoint(i, surfTension) * 0.001);
    }
    *dpdx = gradient * 4.42076e-5;
    StoreBoilingState(i, x, Tsat, tWall, p0, F * hL, S * pool);
    setZoneValue(i, HX_ZONE_PHASE::deltaPsat, dPsat);
    return dpCode;
}

} // namespace

// Shares its film with the rod-baffle version. The two differ in flow area, in the pressure used
// for the saturation rise and in the gradient, which is the total here and friction alone for
// rods.
int SegmentalBoilingCoef(int i, double* h, double* dpdx, double tWall)
{
    return boilingCoef(i, h, dpdx, tWall, false);
}

int RodBaffleBoilingCoef(int i, double* h, double* dpdx, double tWall)
{
    return boilingCoef(i, h, dpdx, tWall, true);
}

double NusseltFilmCoef(double kL,
                       double tWall,
                       double tSat,
                       double Do,
                       double hLG,
                       double muL,
                       double rhoL,
                       double rhoG)
{
    const double k = kL * 1.72958, T1 = tWall / 1.8, T2 = tSat / 1.8, D = Do * 0.0254;
    const double lambda = hLG * 2324.398, mu = muL * 0.001;
    const double rl = rhoL * 16.0185, rg = rhoG * 16.0185;
    // With wall and saturation temperature equal there is no driving force and the formula would
    // divide by zero, so -1 is returned in place of a coefficient.
    if (std::fabs(mu * D * (T2 - T1)) <= Zero)
        return -1.0;
    // A wall hotter than saturation would put a negative number under the fourth root. A
    // difference of 5 K is used instead.
    const double dT = T2 - T1 < Zero ? 5.0 : T2 - T1;
    const double group = lambda * k * k * k * rl * (rl - rg) * G;
    double h = 0.0;
    // Orientation 1 lets the film run down the tube length, while the other orientations let it
    // run round the tube diameter. The film thickens with the distance, so the coefficient falls
    // with its fourth root.
    if (blocks().general.i16(HX_GENERAL::orientation) != 1)
        h = 0.7081686 * std::pow(group / (mu * D * dT), 0.25);
    else
        h = 0.943 *
            std::pow(group / (mu * blocks().tube.f64(HX_TUBES::tubeLength) * 0.3048 * dT), 0.25);
    return h / 5.6782;
}

// Combines a vapour-shear and a gravity Nusselt number and keeps both as coefficients in the zone.
// GV is the vapour mass flux in lb/hr-ft2. It returns Btu/hr-ft2-F, or -1 when wall and saturation
// temperature coincide.
double ShearGravityCondensationCoef(int i, double GV, double tWall, double tSat)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double kL = shellPoint(i, liqCond) * 1.72958, T1 = tWall / 1.8, T2 = tSat / 1.8;
    const double D = b.tube.f64(HX_TUBES::tubeOutDiameter) * 0.0254;
    const double lambda = shellPoint(i, latentHeat) * 2324.398;
    const double muL = shellPoint(i, liqVisc) * 0.001, muG = shellPoint(i, vapVisc) * 0.001;
    const double rhoL = shellPoint(i, liqDens) * 16.0185, rhoG = shellPoint(i, vapDens) * 16.0185;
    const double cpL = shellPoint(i, liqCp) * 4186.82;
    const double gv = GV * 0.001356297093649085, dT = T2 - T1;
    if (std::fabs(muL * D * dT) <= Zero)
        return -1.0;
    const double F0 = 0.276 * D * D * D * rhoL * (rhoL - rhoG) * G * lambda / (muL * kL * dT);
    const double prL = cpL * muL / kL;
    const double R = std::sqrt(rhoL * muL / (rhoG * muG));
    const double H = dT * cpL / (prL * lambda);
    // The vapour's velocity, flux over vapour density, is combined with the liquid's density and
    // viscosity, because it drives a liquid film.
    const double re = D * gv * rhoL / (muL * rhoG);
    const double X = 0.9 * std::cbrt(1.0 + 1.0 / (R * H));
    const int pattern = b.tube.i16(HX_TUBES::tubeLayout);
    const double K = (pattern == 1 || pattern == 2) ? 0.8 : 1.0;
    const double nuS = K * X * std::sqrt(re);
    // The row count lowers the gravity term alone, through condensate dripping from tube to tube:
    // 64 rows halve it.
    const double nuG = K * std::pow(F0, 0.25) * std::pow(double(CrossflowTubeRows()), -1.0 / 6.0);
    setZoneValue(i, HX_ZONES::shellShearCoef, kL * nuS / D / 5.6782);
    setZoneValue(i, HX_ZONES::shellGravityCoef, kL * nuG / D / 5.6782);
    // The fourth powers let the larger term rule. Shear 200 with gravity 100 gives a root of 203.
    const double nu = K * std::pow(std::pow(nuS, 4.0) + std::pow(nuG, 4.0), 0.25);
    return kL * nu / D / 5.6782;
}

double TaborekSimplifiedCoef(int i, double ReG)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const double prG =
        std::fabs(shellPoint(i, vapCp) * shellPoint(i, vapVisc) / shellPoint(i, vapCond));
    // The vapour Reynolds and Prandtl numbers and the density ratio are the sole inputs, so
    // neither the wall temperature nor the tube rows affect this method.
    return 0.3 * std::pow(std::fabs(ReG), 0.6) * std::pow(prG, 0.4) *
           std::sqrt(std::fabs(shellPoint(i, liqDens) / shellPoint(i, vapDens)) - 1.0);
}

namespace {

/// McNaught's film on a condensing bundle: the gravity term aG and the shear term
/// 1.26 h_L (1/Xtt)^0.78 of the liquid flowing alone, root of the sum of squares. The
/// liquid-alone coefficient's code through *code; Xtt and both terms into the zone.
/// McNaught's film: the shear term 1.26 hLiq (1/Xtt)^0.78 of the liquid-alone coefficient hLiq
/// and the gravity term aG combined as sqrt(aG^2 + aS^2); Xtt and both terms kept in the zone.
double mcNaughtOn(
    int i, double x, double rhoL, double rhoG, double muL, double muG, double aG, double hLiq)
{
    const double xtt =
        std::sqrt(std::pow((1.0 - x) / x, 1.75) * (rhoG / rhoL) * std::sqrt(muL / muG));
    setZoneValue(i, HX_ZONES::Xtt, xtt);
    // With Xtt = 0.5 and hLiq = 100 the shear term is 1.26 x 100 x 2^0.78 = 216, and with a
    // gravity term of 200 the film is 295. Xtt of 0, as at x = 1, gives no shear term.
    const double aS = std::fabs(xtt) > Zero ? 1.26 * hLiq * std::pow(1.0 / xtt, 0.78) : 0.0;
    setZoneValue(i, HX_ZONES::shellShearCoef, aS);
    setZoneValue(i, HX_ZONES::shellGravityCoef, aG);
    return std::sqrt(aG * aG + aS * aS);
}

double mcNaught(int i,
                double x,
                double rhoL,
                double rhoG,
                double muL,
                double muG,
                double aG,
                double tWall,
                int* code)
{
    // When the liquid-alone rating stops early, hLiq stays 0 and the result is the gravity term
    // alone. It looks like an ordinary coefficient, so *code is what tells the two apart.
    double hLiq = 0.0, dpLiq = 0.0;
    *code = ShellLiquidAloneCoef(i, &hLiq, &dpLiq, x, tWall);
    return mcNaughtOn(i, x, rhoL, rhoG, muL, muG, aG, hLiq);
}

/// The phase velocities of a horizontal condensing zone through the area A (ft2) from the
/// vapour and liquid mass flows (lb/hr) and the void fraction; its vapour Reynolds number, also
/// returned.
double horizontalVelocities(int i,
                            double x,
                            double mV,
                            double mL,
                            double rhoL,
                            double rhoG,
                            double alpha,
                            double A,
                            double Do,
                            double muG)
{
    // The volume flow of a phase over its own share of the area, in ft/hr. A phase with no share
    // gets velocity 0 instead of a division by zero.
    const double uG = alpha > Zero ? (mV / rhoG) / (alpha * A) : 0.0;
    const double uL = alpha < 1.0 ? (mL / rhoL) / ((1.0 - alpha) * A) : 0.0;
    setZoneValue(i, HX_ZONES::vapVelocity, uG / 3600.0);
    setZoneValue(i, HX_ZONES::liqVelocity, uL / 3600.0);
    setZoneValue(i, HX_ZONES::shellVel, (x * uG + (1.0 - x) * uL) / 3600.0);
    // Built on the full area and not on the vapour's share. muG must come in as lb/ft-hr, which is
    // why the callers pass 2.42 times the cP value.
    const double reG = (mV / A) * (Do / 12.0) / muG;
    setZoneValue(i, HX_ZONES::vapReynolds, reG);
    return reG;
}

/// The gravity term of a horizontal bundle: Nusselt's film on the top tube with the row
/// correction of the settings; the film Reynolds number of the condensate loading into the zone.
double horizontalGravityTerm(int i, double tWall, double tSat)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double hLG = mean(i, latentHeat);
    const double hNu =
        NusseltFilmCoef(mean(i, liqCond), tWall, tSat, b.tube.f64(HX_TUBES::tubeOutDiameter), hLG,
                        shellPoint(i, liqVisc), mean(i, liqDens), mean(i, vapDens));
    const double nr = CrossflowTubeRows();
    const int n = cutPoints();
    // Condensate per tube and foot from the duty over the entire curve, not this zone's. A duty of
    // 9.7e6 Btu/hr at 970 Btu/lb on 500 tubes of 20 ft gives 1 lb/hr-ft.
    const double gamma = (cumulativeDuty(n - 1) - cumulativeDuty(0)) /
                         b.tube.f64(HX_TUBES::tubeLength) / hLG / bundleTubeCount();
    setZoneValue(i, HX_ZONES::filmReynolds, 4.0 * gamma / (2.42 * mean(i, liqVisc)));
    // More rows mean thicker films on the lower tubes. For 16 rows the factor is 0.63 in case 0,
    // 0.5 in case 1 and 0.81 by default.
    switch (b.general.i16(HX_GENERAL::condRowCorrection)) {
    case 0:
        return hNu * std::pow(nr, -1.0 / 6.0);
    case 1:
        return hNu * std::pow(nr, -0.25);
    default:
        return hNu * (0.6 + 0.42 * std::pow(nr, -0.25));
    }
}

/// The flow area along the tubes of a rod-baffle bundle (in2) and its hydraulic diameter (m).
void alongTubes(double* area, double* dh)
{
    const Blocks& b = blocks();
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter),
                 d0 = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double nt = bundleTubeCount();
    *area = 0.7853975 * (ds * ds - nt * d0 * d0);
    *dh = 0.1016 * *area / (Pi * ds + Pi * nt * d0);
}

} // namespace

int HorizCrossflowCondensation(int i, double tWall, double tSat, double* h, double* dp)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double rhoL = mean(i, liqDens), rhoG = mean(i, vapDens);
    const double muG = 2.42 * mean(i, vapVisc), muL = 2.42 * mean(i, liqVisc);
    // The phase flows and the shell flow are divided by the same number, so the vapour fraction is
    // unaffected and the mass flux is that of one part of the shell.
    const double s = splitDivisor();
    const double nV = mean(i, vapFlow) / s, nL = mean(i, liqFlow) / s;
    double MV = mean(i, vapMW), ML = mean(i, liqMW);
    const double sigma = mean(i, surfTension);
    const double m = shellFlow() / s;
    // Cleared because the method of option 2 does not write them, and values from an earlier
    // rating would otherwise remain in the zone.
    setZoneValue(i, HX_ZONES::shellShearCoef, 0.0);
    setZoneValue(i, HX_ZONES::shellGravityCoef, 0.0);
    if (std::fabs(m) <= Zero)
        return -1;
    if (userMassFlows())
        MV = ML = 1.0;
    const double x = nV * MV / m;
    setZoneValue(i, HX_ZONES::vapMassFraction, x);
    const double A = ZoneCrossflowArea(centralSpacing());
    const double Gm = m / A;
    const double Do = b.tube.f64(HX_TUBES::tubeOutDiameter);
    // Inputs in SI: 334.44 is 3600 s/hr times 0.0929 m2/ft2, and 0.000413378 takes the viscosities
    // from lb/ft-hr to Pa-s.
    const double alpha =
        VoidFraction(Gm * 0.4536 / 334.44, Do * 0.0254, x, rhoL * 16.0184, rhoG * 16.0184,
                     muL * 0.000413378, muG * 0.000413378, sigma * 0.001);
    const double reG = horizontalVelocities(i, x, nV * MV, nL * ML, rhoL, rhoG, alpha, A, Do, muG);
    // Needed by option 1 alone, but worked out for the other options too because it also stores
    // the film Reynolds number.
    const double aG = horizontalGravityTerm(i, tWall, tSat);
    double a2Ph = 0.0;
    int liquidCode = 0;
    switch (b.general.i16(HX_GENERAL::shellCondensingOption)) {
    case 1:
        a2Ph = mcNaught(i, x, rhoL, rhoG, muL, muG, aG, tWall, &liquidCode);
        break;
    case 2:
        a2Ph = TaborekSimplifiedCoef(i, reG);
        break;
    default:
        a2Ph = ShearGravityCondensationCoef(i, x * Gm, tWall, tSat);
        break;
    }
    // It starts at 0 since a failed gradient call leaves it unwritten. *dp is then 0, and *h is
    // set solely when both the liquid rating and the gradient succeed.
    double gradient = 0.0;
    const int dpCode =
        ShellTwoPhaseDPDX(i, b.general.i16(HX_GENERAL::orientation), &gradient,
                          Gm * 0.001356297093649085, x, Do * 0.0254, muL / 2.42, muG / 2.42,
                          rhoL * 16.0185, rhoG * 16.0185, shellPoint(i, surfTension) * 0.001);
    *dp = gradient * PaMToPsiFt;
    // A zone whose two-phase gradient cannot be formed is not rated on a gradient of 0.
    if (liquidCode == -1 || dpCode != 0)
        return dpCode != 0 ? dpCode : -1;
    *h = a2Ph;
    return 0;
}

int HorizRodBaffleCondensation(int i, double tWall, double tSat, double* h, double* dp)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double rhoL = mean(i, liqDens), rhoG = mean(i, vapDens);
    const double muG = 2.42 * mean(i, vapVisc), muL = 2.42 * mean(i, liqVisc);
    const double nV = mean(i, vapFlow), nL = mean(i, liqFlow);
    const double MV = userMassFlows() ? 1.0 : mean(i, vapMW);
    const double ML = userMassFlows() ? 1.0 : mean(i, liqMW);
    const double sigma = mean(i, surfTension);
    setZoneValue(i, HX_ZONES::shellShearCoef, 0.0);
    setZoneValue(i, HX_ZONES::shellGravityCoef, 0.0);
    // The whole flow runs along the tubes: the zone's own flow from the curve.
    const double m = nL * ML + nV * MV;
    if (std::fabs(m) <= Zero)
        return -1;
    const double x = nV * MV / m;
    setZoneValue(i, HX_ZONES::vapMassFraction, x);
    double area = 0.0, dh = 0.0;
    alongTubes(&area, &dh);
    // From lb/hr-in2 to kg/s-m2. This G is the mass flux and hides the constant of gravity of the
    // same name.
    const double G = m / area * 0.000126 / 0.0254 / 0.0254;
    const double Do = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double alpha = VoidFraction(G, Do * 0.0254, x, rhoL * 16.0184, rhoG * 16.0184,
                                      muL * 0.000413378, muG * 0.000413378, sigma * 0.001);
    horizontalVelocities(i, x, nV * MV, nL * ML, rhoL, rhoG, alpha, area / 144.0, Do, muG);
    const double aG = horizontalGravityTerm(i, tWall, tSat);
    // McNaught's film whatever the condensation method.
    int liquidCode = 0;
    *h = mcNaught(i, x, rhoL, rhoG, muL, muG, aG, tWall, &liquidCode);
    double reTP = 0.0, phi2 = 0.0;
    // The gradient is friction alone, with gravity and momentum change kept in the zone. Unlike
    // the crossflow method, *h is already written when the test below returns -1.
    const double gradient = ShellTwoPhaseFrictionDPDX(
        i, G, x, dh, muL / 2.42 * 0.001, muG / 2.42 * 0.001, rhoL * 16.0185, rhoG * 16.0185,
        shellPoint(i, surfTension) * 0.001, &reTP, &phi2);
    *dp = gradient * PaMToPsiFt;
    // A zone whose two-phase gradient cannot be formed is not rated on it.
    if (liquidCode == -1 || !std::isfinite(gradient))
        return -1;
    return 0;
}

namespace {

/// A vertical condensing zone in SI: the zone means, the condensate's and the whole mass flow
/// (kg/s), the vapour fraction (held at 1e-12 at the least) and the film Reynolds number.
struct VerticalZone
{
    // nL and nV are the exception to SI: they stay in the curve's flow units and become lb/hr when
    // multiplied by ML and MV.
    double D, rhoL, rhoG, muL, muG, kL, cpL, nL, nV, ML, MV, lambda, mL, mT, x, reF;
};

/// The zone with the condensate's and the whole flow given in lb/hr.
VerticalZone verticalZone(int i, double condensate, double whole)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    VerticalZone v {};
    v.D = blocks().tube.f64(HX_TUBES::tubeOutDiameter) * 0.0254;
    v.rhoL = mean(i, liqDens) * 16.0185;
    v.rhoG = mean(i, vapDens) * 16.0185;
    v.muL = mean(i, liqVisc) * 0.001;
    v.muG = mean(i, vapVisc) * 0.001;
    v.kL = mean(i, liqCond) * 1.73035;
    v.cpL = mean(i, liqCp) * 4186.82;
    v.nL = mean(i, liqFlow);
    v.nV = mean(i, vapFlow);
    v.ML = userMassFlows() ? 1.0 : mean(i, liqMW);
    v.MV = userMassFlows() ? 1.0 : mean(i, vapMW);
    v.lambda = shellPoint(i, latentHeat) * 2326.0;
    v.mL = condensate * 0.4536 / 3600.0;
    v.mT = whole * 0.4536 / 3600.0;
    v.x = v.mT > 0.0 ? 1.0 - v.mL / v.mT : 0.0;
    // A condensate flow above the whole flow would make x negative, so it is raised to 1e-12,
    // which keeps (1 - x) / x finite in McNaught's film.
    if (v.x < Zero)
        v.x = Zero;
    // Four times the condensate per length of tube perimeter, over the viscosity. 2 kg/s on 500
    // tubes of 0.01905 m at 0.0003 Pa-s gives 891, below the turbulent limit of 1700.
    v.reF = 4.0 * (v.mL / (bundleTubeCount() * Pi * v.D)) / v.muL;
    return v;
}

/// The phase velocities through A (ft2) at the void fraction alpha into the zone, and the
/// falling-film coefficient (W/m2-K): turbulent from a film Reynolds number of 1700, else laminar
/// over the zone's effective condensing length. The vapour Reynolds number through reG.
double verticalFilm(
    int i, const VerticalZone& v, double alpha, double A, double tSat, double tWall, double* reG)
{
    double uG = 16.0185 * v.nV * v.MV / v.rhoG / (alpha * A);
    double uL = 16.0185 * v.nL * v.ML / v.rhoL / ((1.0 - alpha) * A);
    // At either end one void share can vanish and its velocity lose meaning, so the absent phase
    // takes the other's velocity. The limit lies just above the 1e-12 floor, so a floored zone is
    // caught.
    if (v.x < 1.1e-12)
        uG = uL;
    if (1.0 - v.x < 1.1e-12)
        uL = uG;
    setZoneValue(i, HX_ZONES::vapVelocity, uG / 3600.0);
    setZoneValue(i, HX_ZONES::liqVelocity, uL / 3600.0);
    *reG = blocks().tube.f64(HX_TUBES::tubeOutDiameter) * (v.nV * v.MV / A) / 12.0 /
           (v.muG / 0.000413378);
    // The result is in W/m2-K and the callers divide by 5.678 before using it. The laminar branch
    // needs the condensing length, turned from feet to metres.
    if (v.reF >= 1700.0)
        return TurbulentFilmNusselt(v.muL, v.rhoL, v.rhoG, v.kL, v.reF, v.cpL * v.muL / v.kL);
    const double leff = EffectiveCondensingLength(i, false);
    return LocalFilmCondCoef(v.kL, v.rhoL, v.rhoG, v.muL, v.lambda, leff * 0.3048, tSat / 1.8,
                             tWall / 1.8);
}

/// The zone's film coefficient and Reynolds numbers kept; the coefficient into h.
void storeVerticalFilm(int i, double a2Ph, double reF, double reG, double* h)
{
    setZoneValue(i, HX_ZONES::shellCoef, a2Ph);
    *h = a2Ph;
    setZoneValue(i, HX_ZONES::filmReynolds, reF);
    setZoneValue(i, HX_ZONES::vapReynolds, reG);
    // In the crossflow method ShellTwoPhaseDPDX runs later and overwrites this with its own
    // two-phase Reynolds number.
    setZoneValue(i, HX_ZONES::shellRe, reF);
}

} // namespace

int VertCrossflowCondensation(int i, double* h, double* dp, double tSat, double tWall)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double s = splitDivisor();
    const double ML = userMassFlows() ? 1.0 : mean(i, liqMW);
    const VerticalZone v = verticalZone(i, mean(i, liqFlow) * ML / s, shellFlow() / s);
    const double A = ZoneCrossflowArea(centralSpacing());
    const double Gm = v.mT / (A * 0.0254 * 12.0 * 12.0 * 0.0254);
    const double alpha =
        VoidFraction(Gm, v.D, v.x, v.rhoL, v.rhoG, v.muL, v.muG, mean(i, surfTension) * 0.001);
    double reG = 0.0;
    // Called for every option, as it also stores the phase velocities and delivers the vapour
    // Reynolds number that option 2 and the zone need.
    const double hF = verticalFilm(i, v, alpha, A, tSat, tWall, &reG);
    double a2Ph = 0.0;
    switch (b.general.i16(HX_GENERAL::shellCondensingOption)) {
    case 1: {
        int liquidCode = 0;
        a2Ph = mcNaught(i, v.x, v.rhoL, v.rhoG, v.muL, v.muG, hF / 5.678, tWall, &liquidCode);
        break;
    }
    case 2:
        a2Ph = TaborekSimplifiedCoef(i, reG);
        break;
    default:
        // 737.3 takes kg/m2-s back to lb/hr-ft2, the unit that function expects for the vapour
        // flux.
        a2Ph = ShearGravityCondensationCoef(i, v.x * Gm * 737.3, tWall, tSat);
        break;
    }
    storeVerticalFilm(i, a2Ph, v.reF, reG, h);
    double gradient = 0.0;
    // The film is stored before this call, so a nonzero code refers to the gradient and h already
    // holds the coefficient.
    const int dpCode = ShellTwoPhaseDPDX(i, b.general.i16(HX_GENERAL::orientation), &gradient, Gm,
                                         v.x, v.D, v.muL * 1000.0, v.muG * 1000.0, v.rhoL, v.rhoG,
                                         shellPoint(i, surfTension) * 0.001);
    *dp = gradient * PaMToPsiFt;
    return dpCode;
}

int VertRodBaffleCondensation(int i, double* h, double* dp, double tSat, double tWall)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    // The whole flow along the tubes, from the curve.
    const double ML = userMassFlows() ? 1.0 : mean(i, liqMW);
    const double MV = userMassFlows() ? 1.0 : mean(i, vapMW);
    const double condensate = mean(i, liqFlow) * ML;
    // The whole flow is the sum of the curve's phase flows here, while the crossflow method takes
    // it from the shell stream.
    const VerticalZone v = verticalZone(i, condensate, condensate + mean(i, vapFlow) * MV);
    double area = 0.0, dh = 0.0;
    alongTubes(&area, &dh);
    const double G = v.mT / (area * 0.0254 * 0.0254);
    const double alpha =
        VoidFraction(G, v.D, v.x, v.rhoL, v.rhoG, v.muL, v.muG, mean(i, surfTension) * 0.001);
    double reG = 0.0;
    const double hF = verticalFilm(i, v, alpha, area / 144.0, tSat, tWall, &reG);
    // McNaught's film on the rod-baffle method's liquid-alone coefficient.
    double hLiq = 0.0, dpLiq = 0.0, velocity = 0.0;
    // The rod method is called directly for its liquid-alone phase, so mcNaughtOn is used in place
    // of mcNaught, which would rate the liquid through ShellLiquidAloneCoef.
    RodBaffleShellCoefPhase(&hLiq, &dpLiq, &velocity, i, 0);
    storeVerticalFilm(i, mcNaughtOn(i, v.x, v.rhoL, v.rhoG, v.muL, v.muG, hF / 5.678, hLiq), v.reF,
                      reG, h);
    double reTP = 0.0, phi2 = 0.0;
    const double gradient =
        ShellTwoPhaseFrictionDPDX(i, G, v.x, dh, v.muL, v.muG, v.rhoL, v.rhoG,
                                  shellPoint(i, surfTension) * 0.001, &reTP, &phi2);
    *dp = gradient * PaMToPsiFt;
    return std::isfinite(gradient) ? 0 : -1;
}

int VertShellCondensation(int i, double tWall, double tSat, double* h, double* dp)
{
    const int s = style();
    // The two methods take tSat before tWall, the reverse of this function's own order. Both are
    // doubles, so the compiler would not notice a swap.
    if (rodBaffles() && s != 5 && s != 6)
        return VertRodBaffleCondensation(i, h, dp, tSat, tWall);
    return VertCrossflowCondensation(i, h, dp, tSat, tWall);
}

int ShellCondensationCoef(int i, double tWall, double tSat, double* h, double* dp)
{
    const int orientation = blocks().general.i16(HX_GENERAL::orientation);
    // Orientation 1 is vertical and 0 horizontal. Another value posts an error and returns -1 with
    // h and dp untouched.
    if (orientation == 1)
        return VertShellCondensation(i, tWall, tSat, h, dp);
    if (orientation != 0) {
        Disp_Error_String("Unknown orientation.");
        return -1;
    }
    const int s = style();
    if (rodBaffles() && s != 5 && s != 6)
        return HorizRodBaffleCondensation(i, tWall, tSat, h, dp);
    return HorizCrossflowCondensation(i, tWall, tSat, h, dp);
}
