// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/RodBaffle.h"

#include "engine/EngUnits.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace vqt;

// The flow areas and De rest on this rounded value, so a finer constant would shift the results
// slightly.
constexpr double Pi = 3.14159;

// Picks the property set for a curve point: the two codes tested here select liquid properties,
// and any other code falls to the vapour set.
bool liquidCode(int code)
{
    return code == LIQCOOLING || code == LIQHEATING;
}

/// Runs the branch of the object's Reynolds number and hands out the three results.
int runObject(RodBaffleShellSide& o, double* h, double* dp, double* velocity)
{
    // The branch must run before the getters, because either one ends in finishCoef, which sets
    // the film coefficient and then the pressure drop.
    if (o.Re < 2100.0)
        o.LaminarCoef();
    else
        o.TurbulentCoef();
    *h = o.GetFilmCoef();
    *dp = o.GetPressureDrop();
    *velocity = o.GetVelocity();
    // The results are handed out even when the rings do not fit; only this return value tells the
    // caller.
    return o.fits ? 1 : 0;
}

} // namespace

RodBaffleShellData::RodBaffleShellData() = default;

// Diameters, pitch and baffle spacing are in inches, but the tube length L and laneLength are in
// feet. With Ds 24, Pt 1 and Db 23, laneLength is 0.85 * 12 * 23 / 12 = 19.55 ft.
void RodBaffleShellData::loadGeometry()
{
    const Blocks& b = blocks();
    Ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    Db = Ds - b.clearance.f64(HX_CLEARANCE::baffleToShellID);
    Dotl = Ds - b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance);
    D0 = b.tube.f64(HX_TUBES::tubeOutDiameter);
    Pt = b.tube.f64(HX_TUBES::tubePitch);
    gap = Pt - D0;
    B = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
    L = b.tube.f64(HX_TUBES::tubeLength);
    laneLength = 0.85 * (Ds / Pt / 2.0) * Db / 12.0;
    // Whole spaces only: 20 ft of tube at a 6 in spacing gives 40. A zero spacing gives 0 instead
    // of a division by zero, and PressureDrop then chooses its own count.
    nBaffleSpaces = B > 1e-12 ? int(std::floor(12.0 * L / B)) : 0;
    nTubes = int(std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
}

void RodBaffleShellData::loadPoint(int point, bool liquid)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    temp = shellPoint(point, HX_CURVE_POINT::temp);
    pres = shellPoint(point, HX_CURVE_POINT::pres);
    // The flow is that of the whole shell stream, whichever point is loaded; LoadPhaseFlow
    // replaces it with a phase's share.
    massFlow = streamInfoMassFlow(blocks().shellStream);
    visc = shellPoint(point, liquid ? liqVisc : vapVisc);
    dens = shellPoint(point, liquid ? liqDens : vapDens);
    cond = shellPoint(point, liquid ? liqCond : vapCond);
    cp = shellPoint(point, liquid ? liqCp : vapCp);
    checkInputs();
    // The factor 2.42 turns cP into lb/ft-hr, which makes the Prandtl number dimensionless.
    Pr = visc * 2.42 * cp / cond;
    loadGeometry();
}

// Each input below 1e-12, negative ones included, posts its own message; loading then carries on.
void RodBaffleShellData::checkInputs() const
{
    const std::pair<double, int> inputs[] = {{temp, 25478}, {pres, 25479}, {massFlow, 25480},
                                             {cond, 25481}, {cp, 25483},   {dens, 25484},
                                             {visc, 25482}};
    for (const auto& [value, code] : inputs)
        if (value < 1e-12)
            PostErrorMsg(code);
}

int RodBaffleShellData::LoadFromCurve()
{
    loadPoint(0, liquidCode(module().shellPType));
    return 1;
}

int RodBaffleShellData::LoadFromPoint(int point)
{
    loadPoint(point, liquidCode(shellPointType(point)));
    return 1;
}

// Averages the interval from point to point + 1, so a following point must exist. Phase 0 takes
// the liquid flow, 1 the vapour flow and 2 the total flow with liquid properties; any other value
// takes the total with vapour properties. Geometry, temperature and pressure are left as loaded
// earlier.
int RodBaffleShellData::LoadPhaseFlow(int point, int phase)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    auto mean = [point](std::size_t f) {
        return (shellPoint(point, f) + shellPoint(point + 1, f)) / 2.0;
    };
    // With the user's property data the curve's flows are mass flows already.
    const bool massFlows = module().userPPDataID == 1;
    auto flow = [point, massFlows](std::size_t n, std::size_t mw) {
        if (massFlows)
            return (shellPoint(point, n) + shellPoint(point + 1, n)) / 2.0;
        // The products are averaged, not the factors: flows 10 and 30 with weights 20 and 40 give
        // (200 + 1200) / 2 = 700, where the product of the means would be 600.
        return (shellPoint(point, n) * shellPoint(point, mw) +
                shellPoint(point + 1, n) * shellPoint(point + 1, mw)) /
               2.0;
    };
    const double liquidFlow = flow(liqFlow, liqMW), vapourFlow = flow(vapFlow, vapMW);
    const bool liquid = phase == 0 || phase == 2;
    massFlow = phase == 0 ? liquidFlow : (phase == 1 ? vapourFlow : liquidFlow + vapourFlow);
    visc = mean(liquid ? liqVisc : vapVisc);
    dens = mean(liquid ? liqDens : vapDens);
    cond = mean(liquid ? liqCond : vapCond);
    cp = mean(liquid ? liqCp : vapCp);
    Pr = visc * 2.42 * cp / cond;
    return 1;
}

// Needs Ds and Db loaded, and must precede ComputeAreas, which reads ringID. A 30 in shell with Db
// 29.5 gets 1 in rings and a ringID of 27.5.
int RodBaffleShellData::SetRingDimensions()
{
    shellClass = Ds < 17.992 ? 0 : 1;
    if (shellClass == 0)
        ringWidth = 0.3752;
    else if (Ds <= 72.0078)
        ringWidth = 1.0;
    else if (Ds <= 84.016)
        ringWidth = 1.5;
    else
        ringWidth = 2.0;
    ringID = Db - 2.0 * ringWidth;
    return 1;
}

int RodBaffleShellData::ComputeAreas()
{
    const double n = nTubes;
    freeArea = (Ds * Ds - n * D0 * D0) * Pi / 576.0;
    // The shell-to-bundle annulus less the ring's own annulus; it turns negative when the ring
    // takes more area than the gap offers. Dividing by 576 combines the quarter of the circle
    // formula with 144 in2 per ft2.
    bypassArea = (Ds * Ds - Dotl * Dotl - (Db * Db - ringID * ringID)) * Pi / 576.0;
    int fits = 1;
    // A negative area counts as a misfit only when calcMode is nonzero.
    if (bypassArea < 0.0 && blocks().general.i16(HX_GENERAL::calcMode) != 0) {
        PostErrorMsg(25781);
        fits = 0;
    }
    ringFreeArea =
        freeArea - ((Db * Db - ringID * ringID) * Pi / 4.0 + gap * laneLength * 12.0) / 144.0;
    // Four times the free area of one square pitch cell over the tube's perimeter, in inches: Pt 1
    // and D0 0.75 give about 0.948.
    De = 4.0 * (Pt * Pt - Pi * D0 * D0 / 4.0) / (Pi * D0);
    // The whole shell's hydraulic diameter, with the shell wall in the wetted perimeter; pi
    // cancels out.
    Dh = (Ds * Ds - n * D0 * D0) / (Ds + n * D0);
    areaRatio = std::sqrt(bypassArea / freeArea + 0.1);
    return fits;
}

RodBaffleShellSide::RodBaffleShellSide()
{
    LoadFromCurve();
    finish();
}

RodBaffleShellSide::RodBaffleShellSide(int point)
{
    LoadFromPoint(point);
    finish();
    hydraulicRe = ReH;
}

RodBaffleShellSide::RodBaffleShellSide(int point, int phase)
{
    // The point load comes first because it supplies the geometry; the phase load then overwrites
    // flow, properties and Pr.
    LoadFromPoint(point);
    LoadPhaseFlow(point, phase);
    finish();
    hydraulicRe = ReH;
}

// Ring dimensions feed the areas, the areas feed the velocities, and the velocities feed the
// Reynolds numbers, so the order is fixed. Velocities are in ft/s, hence the 3600 in each Reynolds
// number.
void RodBaffleShellSide::finish()
{
    SetRingDimensions();
    fits = ComputeAreas() == 1;
    ringVelocity = massFlow / 3600.0 / (dens * ringFreeArea);
    velocity = massFlow / 3600.0 / (dens * freeArea);
    ringRe = dens * (Dh / 12.0) * ringVelocity * 3600.0 / (visc * 2.42);
    Re = dens * (De / 12.0) * velocity * 3600.0 / (visc * 2.42);
    ReH = dens * (Dh / 12.0) * velocity * 3600.0 / (visc * 2.42);
}

int RodBaffleShellSide::LaminarCoef()
{
    const double x = areaRatio;
    Cinf = 0.182 - 0.172 * x;
    C0 = 0.12 - 0.0533 * x + Cinf;
    Cb = C0 + (C0 - Cinf) * std::exp(-0.00615 * 25.4 * B);
    return finishCoef(0.2697, 0.01705, 0.6);
}

int RodBaffleShellSide::TurbulentCoef()
{
    const double x = areaRatio;
    Cinf = 0.042 - 0.0417 * x;
    C0 = 0.023 - 0.00117 * x + Cinf;
    Cb = Cinf + (C0 - Cinf) * std::exp(-0.00496 * 25.4 * B);
    return finishCoef(0.2437, 0.01614, 0.8);
}

int RodBaffleShellSide::finishCoef(double lengthGain, double lengthDecay, double reExponent)
{
    if (Db < 1e-12)
        return 0;
    const double r = 12.0 * L / Db - 1.0;
    // The length correction peaks where the tube length equals the bundle diameter (r = 0) and
    // decays to 0.96 for long bundles; the laminar constants give 1.2297 at the peak.
    CL = 0.96 + lengthGain * std::exp(-lengthDecay * r * r);
    C = Cb * CL;
    Nu = C * std::pow(Re, reExponent) * std::pow(Pr, 0.4);
    filmCoef = cond * Nu * 12.0 / De;
    PressureDrop();
    return 1;
}

// Adds the loss at the rings, based on the ring velocity, to the friction along the tubes, based
// on the free-area velocity. The sum is worked in SI units and converted to psi at the end.
int RodBaffleShellSide::PressureDrop()
{
    const double s = ringFreeArea / freeArea;
    const double r = 12.0 * L / Db - 1.0;
    const double k = (48732.0 * std::exp(-6.8815 * s) / ringRe + 1.2053 * std::exp(-1.6229 * s)) *
                     (1.0 + 0.22 * std::exp(-0.02015 * r * r));
    int n = nBaffleSpaces;
    if (n <= 0)
        n = B > 1e-12 ? int(std::floor(12.0 * L / B)) : 1;
    const double rho = 16.02 * dens;
    const double vr = 0.3048 * ringVelocity, v = 0.3048 * velocity;
    const double rings = n * k * rho * vr * vr / 2.0;
    double f = 0.0;
    if (ReH < 2100.0)
        f = 3.28 / std::pow(ReH, 0.696);
    else if (ReH < 11000.0)
        f = 0.000339 / std::pow(ReH, 0.42);
    else
        f = 0.1086 / std::pow(ReH, 0.22);
    const double friction = 2.0 * f * rho * (0.3048 * L) * v * v / (0.0254 * Dh);
    pressureDrop = (rings + friction) / tav::PaPerPsia;
    return 1;
}

int RodBaffleShellCoef(double* h, double* dp, double* velocity)
{
    RodBaffleShellSide o;
    return runObject(o, h, dp, velocity);
}

// Returns the drop per foot of tube rather than the total: 2 psi over 20 ft becomes 0.1. It also
// stores the hydraulic Reynolds number in the shared results, which the phase variant does not.
int RodBaffleShellCoefAt(double* h, double* dpdx, double* velocity, int point)
{
    RodBaffleShellSide o(point);
    const int fits = runObject(o, h, dpdx, velocity);
    *dpdx /= o.L;
    blocks().results.set(HX_RESULTS::shellRe, o.GetHydraulicReynolds());
    return fits;
}

int RodBaffleShellCoefPhase(double* h, double* dpdx, double* velocity, int point, int phase)
{
    RodBaffleShellSide o(point, phase);
    const int fits = runObject(o, h, dpdx, velocity);
    *dpdx /= o.L;
    return fits;
}
