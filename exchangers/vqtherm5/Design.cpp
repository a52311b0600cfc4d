// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/Design.h"

#include "basekit/MsgBoxes.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/vqtherm5/Construction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/Nozzles.h"
#include "exchangers/vqtherm5/Rating.h"
#include "exchangers/vqtherm5/Reboiler.h"
#include "exchangers/vqtherm5/SizingEstimates.h"
#include "exchangers/vqtherm5/TemperatureDifference.h"
#include "exchangers/vqtherm5/TubeCount.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace vqt {
namespace {

// Shared tolerance: a flow, a tubesheet thickness or a length difference smaller than this is
// treated as zero.
constexpr double Zero = 1e-12;
constexpr double Pi = 3.14159;

// ---- The inlet end of a side --------------------------------------------------------------

struct Side
{
    // Offset of the side's first point in the heat curve block. A field of point i lies at points
    // + pointSize * i + field, so one Side is enough to address both curves through the same code.
    std::size_t points;
    int ptype;
    double massFlow;
};

Side tubeSide()
{
    return {curve::tubePoints, module().tubePType, streamInfoMassFlow(blocks().tubeStream)};
}

Side shellSide()
{
    return {curve::shellPoints, module().shellPType, streamInfoMassFlow(blocks().shellStream)};
}

double pointValue(const Side& s, int i, std::size_t field)
{
    return blocks().htCurve.f64(s.points + curve::pointSize * std::size_t(i) + field);
}

int pointCode(const Side& s, int i)
{
    return blocks().htCurve.i16(s.points + curve::pointSize * std::size_t(i) +
                                HX_CURVE_POINT::pType);
}

/// The stream enters a cooled or condensing side at its hot end, the last point.
bool entersAtLast(int ptype)
{
    return ptype == 0 || ptype == 2 || ptype == 4;
}

// With no points at all the index falls back to 0, so the offset arithmetic never goes below the
// start of the side's curve.
int inletPoint(const Side& s)
{
    return entersAtLast(s.ptype) ? std::max(0, cutPoints() - 1) : 0;
}

// Mass fraction of vapour at the inlet. Process types 0 to 3 settle it without reading the curve.
// For the others the code of the inlet point decides, and just a code outside 0 to 3 needs the
// flows.
double inletFraction(const Side& s)
{
    if (s.ptype == 0 || s.ptype == 1)
        return 1.0;
    if (s.ptype == 2 || s.ptype == 3)
        return 0.0;
    const int i = inletPoint(s);
    const int code = pointCode(s, i);
    if (code == 0 || code == 1)
        return 1.0;
    if (code == 2 || code == 3)
        return 0.0;
    // Molar flow times molecular weight gives the vapour's mass flow: 2 at weight 30 is 60, and in
    // a stream of 100 that makes a fraction of 0.6. A stream with practically no flow counts as
    // liquid instead of dividing by zero.
    const double vapour =
        pointValue(s, i, HX_CURVE_POINT::vapFlow) * pointValue(s, i, HX_CURVE_POINT::vapMW);
    return std::fabs(s.massFlow) > Zero ? vapour / s.massFlow : 0.0;
}

// Density of the stream as it enters. A single-phase inlet takes its phase's own density; anything
// else goes through the homogeneous mixture formula.
double inletDensity(const Side& s)
{
    const int i = inletPoint(s);
    const int code = pointCode(s, i);
    // Which code means pure vapour or pure liquid depends on the end the stream enters: 0 and 2 at
    // the last point, 1 and 3 at the first.
    const int vapourCode = entersAtLast(s.ptype) ? 0 : 1;
    const int liquidCode = entersAtLast(s.ptype) ? 2 : 3;
    const double rv = pointValue(s, i, HX_CURVE_POINT::vapDens),
                 rl = pointValue(s, i, HX_CURVE_POINT::liqDens);
    if (code == vapourCode)
        return rv;
    if (code == liquidCode)
        return rl;
    const double x = inletFraction(s);
    // Specific volumes are averaged by mass, not densities. With x = 0.5, rv = 1 and rl = 50 this
    // is 1 / (0.5 + 0.01), about 1.96, so a little vapour dominates. Both densities must be
    // non-zero on this path, even when x is 0 or 1.
    return 1.0 / (x / rv + (1.0 - x) / rl);
}

int inletPhaseProperties(const Side& s, double* k, double* cp, double* mu)
{
    const int last = std::max(0, cutPoints() - 1);
    // Liquid at the first point is the starting choice; the cases below change just what differs
    // from it. The return value is 1 on every path, so it carries no error.
    int point = 0;
    bool vapour = false;
    switch (s.ptype) {
    case VAPHEATING:
        vapour = true;
        break;
    case LIQHEATING:
        break;
    case VAPCOOLING:
        point = last;
        vapour = true;
        break;
    case LIQCOOLING:
        point = last;
        break;
    case CONDENSING:
        point = last;
        // A condensing stream may enter superheated or already wet. Code 0 at its inlet selects
        // the vapour properties, any other code the liquid ones.
        vapour = pointCode(s, last) == 0;
        break;
    default:
        if (pointCode(s, 0) == 1) {
            point = last;
            vapour = true;
        }
        break;
    }
    *k = pointValue(s, point, vapour ? HX_CURVE_POINT::vapCond : HX_CURVE_POINT::liqCond);
    *cp = pointValue(s, point, vapour ? HX_CURVE_POINT::vapCp : HX_CURVE_POINT::liqCp);
    *mu = pointValue(s, point, vapour ? HX_CURVE_POINT::vapVisc : HX_CURVE_POINT::liqVisc);
    return 1;
}

// ---- Initial sizing ------------------------------------------------------------------------

bool kettleCase()
{
    // All four conditions must hold. This is narrower than the reboilerType test in
    // RunExchangerDesign, so a kettle type with another shell process type is sized like an
    // ordinary shell here.
    const Blocks& b = blocks();
    return b.general.i16(HX_GENERAL::shellProcessType) == 4 &&
           b.general.i16(HX_GENERAL::heatExchangeClass) == 2 &&
           b.info.i16(info::reboilerType) == 1 &&
           (module().shellPType == EVAPORATIN || module().shellPType == BOILING);
}

double designVelocity(int ptype, double liquid, double vapour, double other)
{
    if (ptype == LIQCOOLING || ptype == LIQHEATING)
        return liquid;
    if (ptype == VAPCOOLING || ptype == VAPHEATING)
        return vapour;
    return other;
}

// Upper bound on a side's velocity; side is 0 for the tubes and 1 for the shell. A single-phase
// vapour is held to half its sonic velocity, everything else to a bound that falls with density.
double velocityBound(int ptype, int side, double rho)
{
    if (ptype == VAPCOOLING || ptype == VAPHEATING)
        return 0.5 * SonicVelocity(side, 0, 1);
    // The bound is a whole number: rho = 60 gives sqrt(25) = 5, and rho = 62 gives 4.9, floored to
    // 4. A density above 1500 would floor to 0, and InitialSizing divides by the shell side's
    // bound.
    return std::floor(std::sqrt(1500.0 / rho));
}

} // namespace

double TubeInletVapourFraction()
{
    return inletFraction(tubeSide());
}
double ShellInletVapourFraction()
{
    return inletFraction(shellSide());
}
double TubeInletDensity()
{
    return inletDensity(tubeSide());
}
double ShellInletDensity()
{
    return inletDensity(shellSide());
}
int TubeInletPhaseProperties(double* k, double* cp, double* mu)
{
    return inletPhaseProperties(tubeSide(), k, cp, mu);
}
int ShellInletPhaseProperties(double* k, double* cp, double* mu)
{
    return inletPhaseProperties(shellSide(), k, cp, mu);
}

// Does the whole first estimate in the constructor: velocities, film coefficients, overall
// coefficient, area, shell, tubes and baffles, each step using the members set before it. It reads
// process types and layout from the blocks but stores its results in its own members;
// InitialDesignEstimate copies them to the blocks.
InitialSizing::InitialSizing(double duty,
                             double shellFlow,
                             double tubeFlow,
                             double kt,
                             double Cpt,
                             double mut,
                             double rhot,
                             double ks,
                             double Cps,
                             double mus,
                             double rhos,
                             double kw,
                             double Rft,
                             double Rfs,
                             double Di,
                             double Do,
                             double Pt,
                             double clearance,
                             double shell)
    : shellDiameter(shell)
    , bundleClearance(clearance)
{
    (void)tubeFlow;
    Blocks& b = blocks();
    const HX_MODULE& m = module();
    // The area further down is the duty divided by this difference, so it must not be zero.
    mtd = ExchangerMTD();
    // 1. Design velocities by the phase of each side, held below the erosion or sonic bound.
    tubeVelocity = designVelocity(m.tubePType, 16.0, 400.0, 40.0);
    shellVelocity = designVelocity(m.shellPType, 12.0, 400.0, 30.0);
    tubeVelocityBound = velocityBound(m.tubePType, 0, rhot);
    shellVelocityBound = velocityBound(m.shellPType, 1, rhos);
    // The Reynolds numbers below use the capped velocities, so this has to come first.
    tubeVelocity = std::min(tubeVelocity, tubeVelocityBound);
    shellVelocity = std::min(shellVelocity, shellVelocityBound);
    // 2.-4. Prandtl and Reynolds numbers on the tube diameter, the film coefficients.
    tubePrandtl = 2.42 * mut * Cpt / kt;
    shellPrandtl = 2.42 * mus * Cps / ks;
    tubeReynolds = 123.967 * tubeVelocity * Do * rhot / mut;
    shellReynolds = 123.967 * shellVelocity * Do * rhos / mus;
    const int tp = b.general.i16(HX_GENERAL::tubeProcessType),
              sp = b.general.i16(HX_GENERAL::shellProcessType);
    // Process type 0 gets a turbulent correlation in Re^0.8 and Pr^0.4. The other types start from
    // a flat value, 2000 for type 6 and 1000 for the rest, because a first guess is all the rating
    // needs.
    tubeCoefficient = tp == 0 ? 0.023 * (12.0 * kt / Do) * std::pow(tubeReynolds, 0.8) *
                                    std::pow(tubePrandtl, 0.4)
                      : tp == 6 ? 2000.0
                                : 1000.0;
    // Same scheme as the tube side, with types 4 and 5 taking the higher flat value.
    shellCoefficient = sp == 0 ? 0.36 * (12.0 * ks / Do) * std::pow(shellReynolds, 0.8) *
                                     std::pow(shellPrandtl, 0.4)
                       : (sp == 4 || sp == 5) ? 2000.0
                                              : 1000.0;
    // 5.-6. Overall coefficient on the outside area and the area.
    overallCoefficient = 1.0 / (1.0 / shellCoefficient + Rfs + (Do - Di) / (12.0 * kw) +
                                Rft * Do / Di + Do / (Di * tubeCoefficient));
    // The coefficient is referred to the outside tube surface, which is why the tube-side terms
    // above carry Do / Di. The area is therefore an outside area as well, matching the Do in the
    // tube length formula below.
    area = duty / (overallCoefficient * mtd);
    // 7. Shell from the shell-side flow at its velocity bound, tubes and length.
    shellDiameter = std::sqrt(shellFlow * Do / (18.75 * rhos * shellVelocityBound * (Pt - Do)));
    // Rounds the computed diameter up to a standard size in place, before the limits are applied.
    StepStandardShellDiameter(shellDiameter);
    // Written as a negated comparison so that a diameter that is no number, which the table step
    // leaves alone, ends up at 6 as well.
    if (!(shellDiameter > 6.0))
        shellDiameter = 6.0;
    // Catches an infinite diameter too, such as a zero velocity bound would give.
    if (!(shellDiameter < 120.0))
        shellDiameter = 120.0;
    const bool kettle = kettleCase();
    double bundle = shellDiameter - bundleClearance;
    // For a kettle the diameter found so far is that of the bundle port. The shell is then widened
    // around it, while the bundle is still taken from the port, so the tube count does not grow
    // with the vapour space.
    if (kettle) {
        bundlePortDiameter = shellDiameter;
        shellDiameter = KettleShellDiameter(bundlePortDiameter);
        bundle = bundlePortDiameter - bundleClearance;
    }
    // Tube diameter and pitch come from the blocks here, not from Do and Pt. The blocks must
    // therefore already hold usable tube data, including a pass count.
    TubeCount count(b.baffles.i16(HX_BAFFLES::baffleType), b.general.i16(HX_GENERAL::TEMARHead),
                    b.tube.i16(HX_TUBES::tubeLayout), b.tube.i16(HX_TUBES::tubePasses),
                    b.tube.f64(HX_TUBES::tubeOutDiameter), b.tube.f64(HX_TUBES::tubePitch), bundle,
                    kettle ? bundlePortDiameter : shellDiameter,
                    b.clearance.f64(HX_CLEARANCE::topNozzleSpaceToBundle),
                    b.clearance.f64(HX_CLEARANCE::bottomNozzleSpaceToBundle));
    count.Count();
    tubeCount = int(std::floor(kettle ? count.areaCount() : count.layoutCount()));
    // Length for 80 percent of the area on the tubes just counted. Area 1000 with 200 tubes of
    // 0.75 gives 0.8 * 12 * 1000 / (3.14159 * 200 * 0.75), about 20.4, which then goes to a
    // standard length. The 12 is there because lengths are held in a unit twelve times that of the
    // diameters.
    tubeLength = StandardTubeLength(0.8 * 12.0 * area / (Pi * count.layoutCount() * Do));
    // 8. Baffles and clearances.
    centralBaffleSpacing = inletBaffleSpacing = outletBaffleSpacing =
        std::max(0.5 * shellDiameter, 2.0);
    baffleCut = 35.0;
    tubeBaffleClearance = (centralBaffleSpacing <= 36.0 || Do >= 1.26) ? 0.0315 : 0.01575;
    // Replaces the clearance passed in. The bundle diameter above used the old value, so moving
    // this line up would change the tube count.
    bundleClearance = BundleShellClearance(shellDiameter, 0);
    // Thickness grows with the shell in four bands; a shell of 25 falls in the second and gets
    // 0.1875.
    baffleThickness = shellDiameter >= 6.0 && shellDiameter <= 17.0   ? 0.125
                      : shellDiameter > 17.0 && shellDiameter <= 39.0 ? 0.1875
                      : shellDiameter > 39.0 && shellDiameter <= 54.0 ? 0.25
                                                                      : 0.3125;
}

// Moves d up the table of standard shell diameters in place. The result is 1 whether or not d was
// changed.
int StepStandardShellDiameter(double& d)
{
    static const double T[30] = {8,  10, 12, 13.25, 15.25, 17.25, 19.25, 21.25, 23.25, 25,
                                 27, 29, 31, 33,    35,    37,    39,    42,    45,    48,
                                 54, 60, 66, 72,    78,    84,    90,    96,    108,   120};
    if (d < T[0]) {
        d = T[1];
        return 1;
    }
    // Takes the size after the upper end of the interval that holds d, leaving a margin: 20 lies
    // between 19.25 and 21.25 and becomes 23.25. Stopping at 28 keeps T[k + 1] inside the table.
    // Exactly 8, and sizes above 108, match no interval and stay as they are.
    for (int k = 1; k <= 28; ++k)
        if (T[k - 1] < d && d <= T[k]) {
            d = T[k + 1];
            return 1;
        }
    return 1;
}

// Gives the blocks a first geometry and first film results from the heat curve, using fixed tube
// dimensions, wall conductivity and fouling. The result is always 0.
int InitialDesignEstimate()
{
    Blocks& b = blocks();
    const int n = cutPoints();
    const std::size_t last = curve::tubePoints + curve::pointSize * std::size_t(std::max(0, n - 1));
    // The duty is the enthalpy change between the two ends of the tube-side curve. The absolute
    // value makes it positive whether the tubes are heated or cooled; a curve with a single point
    // gives 0.
    const double duty = std::fabs(b.htCurve.f64(last + HX_CURVE_POINT::enthalpy) -
                                  b.htCurve.f64(curve::tubePoints + HX_CURVE_POINT::enthalpy));
    double kt = 0, cpt = 0, mut = 0, ks = 0, cps = 0, mus = 0;
    TubeInletPhaseProperties(&kt, &cpt, &mut);
    ShellInletPhaseProperties(&ks, &cps, &mus);
    const double rhot = TubeInletDensity(), rhos = ShellInletDensity();
    // Pass and series counts must be at least 1 before InitialSizing runs, since its tube count
    // reads the passes from the blocks.
    if (b.tube.i16(HX_TUBES::tubePasses) < 1)
        b.tube.set<std::int16_t>(HX_TUBES::tubePasses, 1);
    if (b.shell.i16(HX_SHELL::shellsInSeries) < 1)
        b.shell.set<std::int16_t>(HX_SHELL::shellsInSeries, 1);
    // The constants are, in order, the wall conductivity, the tube and shell fouling resistances,
    // the inner and outer tube diameter, the pitch (1.25 times the outer diameter), the bundle
    // clearance and a starting shell diameter. They are all doubles, so a swapped pair would
    // compile.
    const InitialSizing s(duty, streamInfoMassFlow(b.shellStream), streamInfoMassFlow(b.tubeStream),
                          kt, cpt, mut, rhot, ks, cps, mus, rhos, 225.0, 0.001, 0.001, 0.62, 0.75,
                          0.9375, 0.0315, 6.0);
    Block& r = b.results;
    r.set(HX_RESULTS::serviceU, s.overallCoefficient);
    r.set(HX_RESULTS::tubeVelocity, s.tubeVelocity);
    r.set(HX_RESULTS::shellVelocity, s.shellVelocity);
    r.set(HX_RESULTS::tubeRe, s.tubeReynolds);
    r.set(HX_RESULTS::shellRe, s.shellReynolds);
    r.set(HX_RESULTS::tubeFilmCoef, s.tubeCoefficient);
    r.set(HX_RESULTS::shellFilmCoef, s.shellCoefficient);
    r.set(HX_RESULTS::exchangerMTD, s.mtd);
    r.set(HX_RESULTS::requiredArea, s.area);
    b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, s.tubeCount);
    b.shell.set(HX_SHELL::shellInsideDiameter, s.shellDiameter);
    b.tube.set(HX_TUBES::tubeLength, s.tubeLength);
    // Raised after the sizing, so the tube count stored above still belongs to the pass count the
    // sizing saw.
    if (kettleCase() && b.tube.i16(HX_TUBES::tubePasses) < 2)
        b.tube.set<std::int16_t>(HX_TUBES::tubePasses, 2);
    b.baffles.set(HX_BAFFLES::baffleCut, 35.0);
    // The stored spacing is three quarters of the shell diameter, not the half that InitialSizing
    // keeps in its own members.
    b.baffles.set(HX_BAFFLES::centerBaffleSpacing, 0.75 * s.shellDiameter);
    return 0;
}

// Replaces unusable allowances in the general block before they can steer a design, with a message
// for each one replaced. Values inside their range are left untouched.
void CheckDesignAllowances()
{
    Block& g = blocks().general;
    const int s = module().shellPType;
    // Tells the user first and then overwrites the entry; the test is made by the caller, so one
    // helper serves lower and upper limits.
    auto reset = [&g](std::size_t at, bool low, double value, unsigned code) {
        if (low) {
            BeepMsgBox(code, tav::MbOk, 0, 0);
            g.set(at, value);
        }
    };
    // "Below" is "not at least", so that a value that is no number is reset too.
    reset(HX_GENERAL::tubeAllowedDP, !(g.f64(HX_GENERAL::tubeAllowedDP) >= 0.1), 5.0, 25753);
    // A shell side with a single-phase liquid needs an allowance of at least 1.4; for the other
    // process types 0.1 is enough. Either way the replacement is 5.
    reset(
        HX_GENERAL::shellAllowedDP,
        !(g.f64(HX_GENERAL::shellAllowedDP) >= ((s == LIQCOOLING || s == LIQHEATING) ? 1.4 : 0.1)),
        5.0, 25754);
    reset(HX_GENERAL::tubeMaxVelocity, !(g.f64(HX_GENERAL::tubeMaxVelocity) >= 0.1), 250.0, 25755);
    reset(HX_GENERAL::shellMaxVelocity, !(g.f64(HX_GENERAL::shellMaxVelocity) >= 0.1), 250.0,
          25756);
    // Read once, so both tests judge the entered value. A ratio of 40 passes the first test and
    // becomes 30 in the second; one that is no number is caught by the first alone.
    const double ratio = g.f64(HX_GENERAL::lengthToDiameterRatio);
    reset(HX_GENERAL::lengthToDiameterRatio, !(ratio >= 0.8), 0.8, 25757);
    reset(HX_GENERAL::lengthToDiameterRatio, ratio > 30.0, 30.0, 25758);
}

// ---- The design iteration ------------------------------------------------------------------

namespace {

/// The step results: met, changed (rate again), a limit stops it, lengthen the tubes; 3 is
/// "not decided".
enum Step
{
    Met = 0,
    Changed = 1,
    Limit = 2,
    Undecided = 3,
    Lengthen = 4,
};

void showFormatted(unsigned code, int value)
{
    PrintfMsgBox(code, value);
}

} // namespace

/// The design's operations on the module blocks. Every change of geometry goes straight into
/// the blocks, so that they always describe the geometry the next rating will see.
class HxCalcBase
{
public:
    virtual ~HxCalcBase() = default;

    // A reference to the shared blocks, not a copy. The object itself keeps no geometry, so each
    // change made through it is at once visible to the rating.
    Blocks& b = blocks();

    // Accessors of the limits and of the last rating.
    virtual double MaxTubeLength()
    {
        // The entered limits count just in calculation mode 0. In other modes fixed bounds of 20
        // for the length and 90 for the shell diameter keep the search finite.
        return b.general.i16(HX_GENERAL::calcMode) == 0 ? module().limits.maxTubeLength : 20.0;
    }
    virtual double MaxShellDiameter()
    {
        return b.general.i16(HX_GENERAL::calcMode) == 0 ? module().limits.maxShellDiameter : 90.0;
    }
    // Three quarters of the allowed drop belong to the bundle and the remaining quarter to the
    // nozzles. With 10 allowed, the bundle may take 7.5 and the two nozzles together 2.5.
    virtual double TubeBundleDPLimit() { return 0.75 * b.general.f64(HX_GENERAL::tubeAllowedDP); }
    virtual double TubeNozzleDPLimit()
    {
        return (1.0 - 0.75) * b.general.f64(HX_GENERAL::tubeAllowedDP);
    }
    // The stored friction drop is multiplied by the number of shells in series, so it is compared
    // with the limit for the whole train.
    virtual double TubeSideDP() { return series() * b.results.f64(HX_RESULTS::tubeFricDP); }
    virtual double ShellBundleDPLimit() { return 0.75 * b.general.f64(HX_GENERAL::shellAllowedDP); }
    virtual double ShellNozzleDPLimit()
    {
        return (1.0 - 0.75) * b.general.f64(HX_GENERAL::shellAllowedDP);
    }
    virtual double ShellSideDP() { return series() * b.results.f64(HX_RESULTS::shellFricDP); }
    virtual double TubeVelocityLimit() { return b.general.f64(HX_GENERAL::tubeMaxVelocity); }
    virtual double ShellVelocityLimit() { return b.general.f64(HX_GENERAL::shellMaxVelocity); }
    virtual double LengthToDiameterTarget()
    {
        return b.general.f64(HX_GENERAL::lengthToDiameterRatio);
    }

    // Never below 1, so that an unset count cannot make the pressure drops or the required area
    // vanish.
    double series() const { return std::max<int>(1, b.shell.i16(HX_SHELL::shellsInSeries)); }
    double parallel() const { return std::max<int>(1, b.shell.i16(HX_SHELL::shellsInParallel)); }
    double L() const { return b.tube.f64(HX_TUBES::tubeLength); }
    double D() const { return b.shell.f64(HX_SHELL::shellInsideDiameter); }
    void setL(double v) { b.tube.set(HX_TUBES::tubeLength, v); }
    bool autoPasses() const { return b.tube.i16(HX_TUBES::autoTubePasses) != 0; }
    void countTubes()
    {
        b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, std::int32_t(std::floor(CountTubes())));
    }
    double maxSpan() const
    {
        return TemaMaxBaffleSpacing(
            b.tube.f64(HX_TUBES::tubeOutDiameter), b.baffles.f64(HX_BAFFLES::baffleThickness),
            b.baffles.i16(HX_BAFFLES::baffleType), b.material.i16(HX_OPTIONS::tubeMat));
    }

    // Lowers the pass count by one step when the tube side's drop or velocity is over its limit.
    // It changes the block but neither recounts the tubes nor rates; Iterate does both after
    // Changed.
    virtual int ReduceTubePasses()
    {
        if (TubeSideDP() <= TubeBundleDPLimit() && MaxTubeVelocity() <= TubeVelocityLimit())
            return Met;
        int passes = b.tube.i16(HX_TUBES::tubePasses);
        if (ChooseTubePassCount() == 1)
            passes = 1;
        else if (passes == 2 && b.general.i16(HX_GENERAL::TEMARHead) != 6)
            passes = 1;
        else
            passes -= 2;
        int result = Changed;
        // Stepping down from a single pass gives -1, which means nothing is left to take away: the
        // count goes back to 1 and the caller must turn to the shell.
        if (passes < 0) {
            passes = 1;
            result = Limit;
        } else if (passes < 1) {
            passes = 1;
        }
        b.tube.set<std::int16_t>(HX_TUBES::tubePasses, std::int16_t(passes));
        return result;
    }
    // Common answer to a limit that is not met: one shell size up, with the tubes cut back to the
    // standard length after "from". A wider shell brings more tubes, so the length is built up
    // again by the area check. On Limit the length is left as it was.
    int shellThenLength(bool test, double from)
    {
        if (test)
            return Met;
        const int r = EnlargeShell();
        if (r == Changed) {
            setL(NextStandardPipeSize(from));
            return Changed;
        }
        return Limit;
    }
    virtual int FixTubeSidePressureDrop()
    {
        return shellThenLength(TubeSideDP() <= TubeBundleDPLimit(), 5.0);
    }
    virtual int FixTubeSideVelocity()
    {
        return shellThenLength(MaxTubeVelocity() < TubeVelocityLimit(), 5.0);
    }
    virtual int FixShellSidePressureDropByShell()
    {
        // Restarts from a shorter length than the tube-side steps do, 0.1 instead of 5.
        return shellThenLength(ShellSideDP() < ShellBundleDPLimit(), 0.1);
    }
    virtual int FixShellSideVelocityByShell()
    {
        if (MaxShellVelocity() < ShellVelocityLimit())
            return Met;
        const int r = EnlargeShell();
        // Unlike shellThenLength, this shortens the tubes even when the shell could not grow.
        setL(NextStandardPipeSize(5.0));
        return r;
    }
    virtual int FixUnbaffledShellPressureDrop()
    {
        if (ShellSideDP() < ShellBundleDPLimit())
            return Met;
        // Just reports what to do. Iterate carries out the lengthening and the new rating.
        return MaxTubeLength() - Zero >= L() ? Lengthen : Limit;
    }
    /// Wider spacing or a larger cut, whichever lags behind its place inside its range.
    int baffleStep()
    {
        const double d = D();
        const double bmin = std::max(0.2 * d, 2.0);
        // Slope that maps the cut's range from 15 to 45 percent onto the spacing's range from bmin
        // to maxSpan. For d = 20, bmin = 4 and maxSpan = 40 it is 36 / 6 = 6; a cut of 25 percent
        // then matches a spacing of 4 + 0.10 * 6 * 20 = 16. A narrower spacing is widened,
        // otherwise the cut grows.
        const double k = (maxSpan() - bmin) / (0.3 * d);
        int spacing = Undecided, cut = Undecided;
        // A variable that reports Limit is dropped and the other one is tried. Both helpers return
        // either Changed or Limit, so the loop ends after two adjustments at most.
        for (;;) {
            if (spacing == Limit && cut == Limit)
                return Limit;
            int* which = nullptr;
            if (cut == Limit)
                which = &spacing;
            else if (spacing == Limit)
                which = &cut;
            else if (b.baffles.f64(HX_BAFFLES::centerBaffleSpacing) - bmin <
                     (b.baffles.f64(HX_BAFFLES::baffleCut) / 100.0 - 0.15) * k * d)
                which = &spacing;
            else
                which = &cut;
            *which = which == &spacing ? WidenBaffleSpacing() : IncreaseBaffleCut();
            if (*which == Changed)
                return Changed;
        }
    }
    virtual int FixShellSidePressureDropByBaffles()
    {
        return ShellSideDP() < ShellBundleDPLimit() ? Met : baffleStep();
    }
    virtual int FixShellSideVelocityByBaffles()
    {
        return MaxShellVelocity() < ShellVelocityLimit() ? Met : baffleStep();
    }
    // Compares the area of the last rating with what is needed and decides how to grow. Enlarging
    // the shell happens here, while Lengthen is carried out by the caller.
    virtual int CheckArea(int lastBaffleStep)
    {
        double sact = b.results.f64(HX_RESULTS::effectiveArea);
        // After a baffle change in the previous pass the area gets 5 percent credit, so a small
        // shortfall caused by wider baffles does not at once grow the exchanger again. With 1010
        // against 1000 the credit makes the excess about 6 percent instead of 1.
        if (lastBaffleStep == Changed)
            sact *= 1.05;
        const double sreq = parallel() * b.results.f64(HX_RESULTS::requiredArea);
        double excess = module().limits.designExcessArea;
        // An excess entered below 1 percent, zero included, is replaced by 5 percent.
        if (excess < 0.01)
            excess = 0.05;
        if ((sact - sreq) / sreq >= excess)
            return Met;
        const double lmax = MaxTubeLength(), dmax = MaxShellDiameter();
        const bool longest = L() >= lmax, widest = D() >= dmax;
        if (longest && widest)
            return Limit;
        if (longest) {
            const int r = EnlargeShell();
            setL(NextStandardPipeSize(5.0));
            return r;
        }
        if (widest)
            return Lengthen;
        // The tubes grow first, up to the wanted length-to-diameter ratio. With a target of 8 and
        // a shell of 12, lengthening goes on while the length is at most 8; after that the shell
        // takes a step and the length starts over.
        if (LengthToDiameterTarget() * D() / 12.0 >= L())
            return Lengthen;
        const int r = EnlargeShell();
        setL(NextStandardPipeSize(5.0));
        return r == Limit ? Lengthen : r;
    }
    // Moves the shell to its next standard size and brings everything that depends on it into
    // line: bundle, tube count, bend radius, baffles and, if automatic, the passes. The caller has
    // to rate again after Changed.
    virtual int EnlargeShell()
    {
        double standard = D();
        const double next = NextStandardShellID(standard);
        // Leaves before anything is written, so Limit means untouched blocks. The maximum itself
        // is not reached: with a limit of 90, a next size of 90 already stops here.
        if (next >= MaxShellDiameter() - 0.001 && std::fabs(next - standard) > 0.0001)
            return Limit;
        b.shell.set(HX_SHELL::shellInsideDiameter, next);
        // In a kettle the standard size belongs to the bundle as well, and the channel is the
        // bundle divided by 0.6: a bundle of 24 gives 40.
        if (kettleCase()) {
            b.tube.set(HX_TUBES::bundleDiameter, next);
            b.clearance.set(HX_CLEARANCE::channelID, next / 0.6);
        }
        // Needs the new shell and bundle diameters in the blocks, so it comes after them.
        countTubes();
        // Rear head type 6 has a bend radius, half of what the clearances and one tube diameter
        // leave of the shell. For 20, with clearances of 0.5, 1 and 1 and a tube of 0.75, that is
        // 8.375.
        if (b.general.i16(HX_GENERAL::TEMARHead) == 6)
            b.misc.set(HX_BUNDLE::ubendRad,
                       0.5 * (next - b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance) -
                              b.clearance.f64(HX_CLEARANCE::bottomNozzleSpaceToBundle) -
                              b.clearance.f64(HX_CLEARANCE::topNozzleSpaceToBundle) -
                              b.tube.f64(HX_TUBES::tubeOutDiameter)));
        // Spacing and cut go back to their lower ends, so that the baffle steps can open them
        // again for the wider shell.
        b.baffles.set(HX_BAFFLES::centerBaffleSpacing,
                      b.general.i16(HX_GENERAL::TEMAClass) == 6
                          ? 2.0
                          : std::max({0.2 * next, 2.0, module().limits.minBaffleSpacing}));
        b.baffles.set(HX_BAFFLES::baffleCut,
                      std::max(b.baffles.f64(HX_BAFFLES::minBaffleCut), 15.0));
        // The pressure drop tested here still belongs to the last rating, before the enlargement.
        // If it was within the limit, the wider shell may start again with many passes, which
        // ReduceTubePasses later lowers if needed.
        if (autoPasses() && TubeSideDP() < TubeBundleDPLimit()) {
            if (ChooseTubePassCount() == 1) {
                b.tube.set<std::int16_t>(HX_TUBES::tubePasses, 1);
            } else {
                std::int16_t passes = b.tube.i16(HX_TUBES::tubePasses);
                // The later tests override the earlier ones, so their order matters: 10 gives 8
                // passes, 17.25 gives 16, and a shell of 6 or less keeps its count.
                if (next > 6)
                    passes = 6;
                if (next > 8)
                    passes = 8;
                if (next > 16)
                    passes = 16;
                b.tube.set<std::int16_t>(HX_TUBES::tubePasses, passes);
            }
        }
        return Changed;
    }
    // Widens the central spacing just enough to drop one baffle, within the smaller of the TEMA
    // span and the entered maximum. Limit means the spacing has reached its end, though the block
    // may still have been changed.
    virtual int WidenBaffleSpacing()
    {
        const DesignLimits& lim = module().limits;
        const double t = b.baffles.f64(HX_BAFFLES::baffleThickness);
        const double p = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing) + t;
        double bmin = lim.minBaffleSpacing;
        double bmax = std::min(maxSpan(), lim.maxBaffleSpacing);
        // Equal entered limits mean a fixed spacing, and this then also overrides the TEMA span.
        if (std::fabs(lim.maxBaffleSpacing - lim.minBaffleSpacing) < 1e-5)
            bmin = bmax = lim.maxBaffleSpacing;
        if (bmin - t >= bmax) {
            b.baffles.set(HX_BAFFLES::centerBaffleSpacing, bmax);
            return Limit;
        }
        const double T = TemaMinTubesheetThickness(b.general.i16(HX_GENERAL::TEMAClass),
                                                   b.tube.f64(HX_TUBES::tubeOutDiameter));
        // Length left for central spans once both tubesheets, the end spans and one baffle
        // thickness are taken off.
        const double A = 12.0 * L() - 2.0 * T - b.baffles.f64(HX_BAFFLES::inletBaffleSpacing) -
                         b.baffles.f64(HX_BAFFLES::outletBaffleSpacing) - t;
        // n - 1 whole central spans of pitch p fit into A. The small addition keeps an exact
        // quotient from being floored one too low.
        const double n = std::floor(A / p + 1e-12) + 1.0;
        // Not even one central span fits, so the spacing becomes the whole distance between the
        // tubesheets.
        if (n < 1.001) {
            b.baffles.set(HX_BAFFLES::centerBaffleSpacing, 12.0 * L() - 2.0 * T);
            return Limit;
        }
        // With n at 2 the general formula below would divide by zero. The single central span
        // takes over the outlet span instead.
        if (n > 1.999 && n < 2.001) {
            b.baffles.set(HX_BAFFLES::centerBaffleSpacing,
                          A + b.baffles.f64(HX_BAFFLES::outletBaffleSpacing));
            return Changed;
        }
        // Spreads the same length over one span less: A = 100 with p = 10 gives n = 11, and the
        // new pitch is 100 / 9, about 11.1. The limits are then applied to the spacing, which is
        // the pitch less the thickness t.
        double pn = A / (n - 2.0);
        int result = Changed;
        if (pn - t < bmin) {
            pn = bmin + t;
        } else if (pn - t >= bmax) {
            pn = bmax + t;
            result = Limit;
        }
        b.baffles.set(HX_BAFFLES::centerBaffleSpacing, pn - t);
        return result;
    }
    // Opens the cut by 2 percentage points at a time, inside 15 to 50 or the narrower entered
    // range. A cut below the range jumps to its lower end; reaching the upper end sets it and
    // returns Limit, so 43 with a maximum of 45 becomes 45 and stops.
    virtual int IncreaseBaffleCut()
    {
        const double cmin = std::max(b.baffles.f64(HX_BAFFLES::minBaffleCut), 15.0);
        const double cmax = std::min(b.baffles.f64(HX_BAFFLES::maxBaffleCut), 50.0);
        if (cmin >= cmax) {
            b.baffles.set(HX_BAFFLES::baffleCut, cmax);
            return Limit;
        }
        const double c = b.baffles.f64(HX_BAFFLES::baffleCut) + 2.0;
        if (c < cmin) {
            b.baffles.set(HX_BAFFLES::baffleCut, cmin);
            return Changed;
        }
        if (c < cmax) {
            b.baffles.set(HX_BAFFLES::baffleCut, c);
            return Changed;
        }
        b.baffles.set(HX_BAFFLES::baffleCut, cmax);
        return Limit;
    }
    /// 2 when a multipass bundle keeps F above one half, else 1 (and always 1 for the
    /// vertical in-tube processes).
    virtual int ChooseTubePassCount()
    {
        const int tp = b.general.i16(HX_GENERAL::tubeProcessType);
        const std::int16_t passes = b.tube.i16(HX_TUBES::tubePasses);
        // Two passes are put in the blocks just for the CorrectedLMTD calls. The real count has to
        // be restored right after them, as the tube count and the rating use the same field.
        b.tube.set<std::int16_t>(HX_TUBES::tubePasses, 2);
        const int n = std::max(1, cutPoints());
        auto t = [this](bool shellSide, int i) {
            return b.htCurve.f64((shellSide ? curve::shellPoints : curve::tubePoints) +
                                 curve::pointSize * std::size_t(i) + HX_CURVE_POINT::temp);
        };
        double mtd = 0.0;
        // The hot side is passed first, from the last point to the first, then the cold side from
        // the first to the last. tubeHeat tells which side is which.
        if (b.htCurve.i16(curve::tubeHeat) == 1)
            mtd = CorrectedLMTD(t(true, n - 1), t(true, 0), t(false, 0), t(false, n - 1));
        else
            mtd = CorrectedLMTD(t(false, n - 1), t(false, 0), t(true, 0), t(true, n - 1));
        b.tube.set<std::int16_t>(HX_TUBES::tubePasses, passes);
        // A side effect to keep in mind: the stored mean temperature difference is now the
        // two-pass one, until the next rating or sizing replaces it.
        b.results.set(HX_RESULTS::exchangerMTD, mtd);
        if (tp == 2 || tp == 3 || tp == 5 || tp == 6 ||
            (tp == 4 && b.general.i16(HX_GENERAL::orientation) == 1))
            return 1;
        return b.results.f64(HX_RESULTS::factorF) >= 0.50001 ? 2 : 1;
    }
    virtual void RecordIteration(DesignRow& row)
    {
        const Block& r = b.results;
        row.Sact = r.f64(HX_RESULTS::effectiveArea);
        // Scaled as in CheckArea and the pressure drop limits, so that the logged numbers are the
        // ones the decisions were based on.
        row.Sreq = parallel() * r.f64(HX_RESULTS::requiredArea);
        row.Uall = r.f64(HX_RESULTS::serviceU);
        row.aS = r.f64(HX_RESULTS::shellFilmCoef);
        row.aT = r.f64(HX_RESULTS::tubeFilmCoef);
        row.dPS = series() * r.f64(HX_RESULTS::shellFricDP);
        row.dPT = series() * r.f64(HX_RESULTS::tubeFricDP);
        row.Lb = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
        row.Cut = b.baffles.f64(HX_BAFFLES::baffleCut);
        row.velS = MaxShellVelocity();
        row.velT = MaxTubeVelocity();
        row.diamS = D();
        row.Lt = L();
        row.nT = int(std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
        row.nTP = b.tube.i16(HX_TUBES::tubePasses);
    }
    // Just warns when the inlet and outlet nozzles of a side together exceed the quarter kept for
    // them; neither the geometry nor the state changes.
    virtual void CheckNozzleDPs()
    {
        const Block& r = b.results;
        if (r.f64(HX_RESULTS::shellInNozzleDP) + r.f64(HX_RESULTS::shellOutNozzleDP) >
            ShellNozzleDPLimit())
            BeepMsgBox(25655, tav::MbOk, 0, 0);
        if (r.f64(HX_RESULTS::tubeInNozzleDP) + r.f64(HX_RESULTS::tubeOutNozzleDP) >
            TubeNozzleDPLimit())
            BeepMsgBox(25656, tav::MbOk, 0, 0);
    }
    /// Sizes the flagged nozzles (shell inlet, shell outlet, tube inlet, tube outlet) for an
    /// eighth of their side's allowed drop, widened for a vapour; then the four drops again and
    /// the reboiler lines after the nozzles.
    void SizeNozzles(bool shellOut, bool shellIn, bool tubeOut, bool tubeIn)
    {
        const STREAM_INFO t = unpackStreamInfo(b.tubeStream), s = unpackStreamInfo(b.shellStream);
        // Pairs each flag with its search function, its field and its vapour fraction. The
        // signature takes each side's outlet flag before its inlet flag, unlike this table, and
        // four bools in the wrong order would still compile.
        const struct
        {
            bool on;
            double (*search)();
            std::size_t field;
            double x;
        } nozzles[] = {{shellIn, SizeShellInletNozzle, HX_NOZZLE::shellID, s.mvfIn},
                       {shellOut, SizeShellOutletNozzle, HX_NOZZLE::shellOD, s.mvfOut},
                       {tubeIn, SizeTubeInletNozzle, HX_NOZZLE::tubeID, t.mvfIn},
                       {tubeOut, SizeTubeOutletNozzle, HX_NOZZLE::tubeOD, t.mvfOut}};
        for (const auto& n : nozzles) {
            if (!n.on)
                continue;
            const double d = n.search();
            // Turns the mass fraction into a volume fraction for a density ratio of 2000, so even
            // x = 0.01 gives about 0.95. The factor on the next line then runs from 1.1 for all
            // vapour to 1.5 for all liquid; x = 0.01 gives about 1.12.
            const double a = n.x / (n.x + (1.0 - n.x) / 2000.0);
            b.nozzle.set(n.field, (1.1 + 0.4 * (1.0 - a)) * d);
        }
        // All four are run, flagged or not, since a fixed nozzle's drop changes with the
        // conditions too.
        TubeNozzlePressureDrop1();
        TubeNozzlePressureDrop2();
        ShellNozzlePressureDrop1();
        ShellNozzlePressureDrop2();
        const int tp = b.general.i16(HX_GENERAL::tubeProcessType),
                  sp = b.general.i16(HX_GENERAL::shellProcessType);
        // The reboiler's pipes take the diameters of the side that boils: the tube nozzles for
        // tube process 6, the shell nozzles for shell processes 5 and 4. Tube process 6 is tested
        // first and wins.
        if (tp == 6) {
            b.thermosyphon.set(HX_THERMOSYPHON::inletPipeDiameter, b.nozzle.f64(HX_NOZZLE::tubeID));
            b.thermosyphon.set(HX_THERMOSYPHON::outletPipeDiameter,
                               b.nozzle.f64(HX_NOZZLE::tubeOD));
        } else if (sp == 5) {
            b.thermosyphon.set(HX_THERMOSYPHON::inletPipeDiameter,
                               b.nozzle.f64(HX_NOZZLE::shellID));
            b.thermosyphon.set(HX_THERMOSYPHON::outletPipeDiameter,
                               b.nozzle.f64(HX_NOZZLE::shellOD));
        } else if (sp == 4) {
            b.kettle.set(HX_REBOILER::kettleInletPipeDiameter, b.nozzle.f64(HX_NOZZLE::shellID));
            b.kettle.set(HX_REBOILER::kettleOutletPipeDiameter, b.nozzle.f64(HX_NOZZLE::shellOD));
        }
    }
};

class HxDesignCalc : public HxCalcBase
{
public:
    int Iterate(int (*rate)());
};

// Starts from the smallest geometry and grows it. Each pass checks, in order, tube-side drop, tube
// velocity, area, shell-side drop and shell velocity; a step is reached just when the ones before
// it are met. A change is rated at once and the next pass begins again from the top. rate returns
// -1 when it fails. The result is 0 or -1.
int HxDesignCalc::Iterate(int (*rate)())
{
    Esc_Calc = 0;
    int state = Undecided;
    b.general.set<std::int16_t>(HX_GENERAL::designCase, 0);
    // The smallest standard geometry inside the limits.
    setL(NextStandardPipeSize(0.1));
    // TEMA class 4 starts from its own fixed length instead of a standard one.
    if (b.general.i16(HX_GENERAL::TEMAClass) == 4)
        setL(1.64042);
    double smallest = 0.1;
    b.shell.set(HX_SHELL::shellInsideDiameter, NextStandardShellID(smallest));
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    // Other styles have no baffle steps: their shell-side drop is handled by
    // FixUnbaffledShellPressureDrop.
    const bool baffled = style >= 0 && style <= 4;
    if (baffled) {
        // A spacing and a cut far below their ranges make the two step functions jump to the lower
        // ends, so the limits are worked out in one place. Length and shell must be set first, as
        // the spacing step uses the length.
        b.baffles.set(HX_BAFFLES::centerBaffleSpacing, 0.1);
        WidenBaffleSpacing();
        b.baffles.set(HX_BAFFLES::baffleCut, 0.1);
        IncreaseBaffleCut();
    }
    // Decided once for the whole run. At 1 the pass reduction is skipped in each iteration; with
    // automatic passes otherwise, the search starts from 4.
    int passKind = 2;
    if (autoPasses()) {
        passKind = ChooseTubePassCount();
        b.tube.set<std::int16_t>(HX_TUBES::tubePasses, passKind == 1 ? 1 : 4);
    }
    countTubes();
    // For single-phase method 0 the bundle clearance has to stay just under twice the height of
    // the baffle cut. A shell of 8 with a 15 percent cut allows a little less than 2.4.
    if (2.0 * (b.baffles.f64(HX_BAFFLES::baffleCut) / 100.0) * D() <
            b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance) &&
        b.general.i16(HX_GENERAL::shellSinglePhaseMethod) == 0)
        b.clearance.set(HX_CLEARANCE::shellIDToOTLClearance,
                        1.99999 * (b.baffles.f64(HX_BAFFLES::baffleCut) / 100.0) * D());

    // The sizing switches of the tube inlet, shell inlet, tube outlet and shell outlet nozzles.
    auto flag = [this](std::size_t field) { return b.nozzle.i16(field) > 0; };
    const bool sizeTubeIn = flag(HX_NOZZLE::sizeTubeInNozzle),
               sizeShellIn = flag(HX_NOZZLE::sizeShellInNozzle),
               sizeTubeOut = flag(HX_NOZZLE::sizeTubeOutNozzle),
               sizeShellOut = flag(HX_NOZZLE::sizeShellOutNozzle);
    // Flagged nozzles need some diameter for the first rating, because SizeNozzles runs after it.
    // The flags are read beforehand and hold for the whole run.
    if (sizeShellOut)
        b.nozzle.set(HX_NOZZLE::shellOD, 12.0);
    if (sizeShellIn)
        b.nozzle.set(HX_NOZZLE::shellID, 12.0);
    if (sizeTubeOut)
        b.nozzle.set(HX_NOZZLE::tubeOD, 12.0);
    if (sizeTubeIn)
        b.nozzle.set(HX_NOZZLE::tubeID, 12.0);

    // One row for each of the 1000 passes and one more for the closing state, which is written at
    // index 1000 when the loop runs out.
    std::vector<DesignRow> rows(1001);
    int it = 0;
    int r = rate();
    bool escaped = false;
    int lastBaffleStep = Undecided;
    if (r == -1)
        state = -1;
    for (; state != -1 && it < 1000; ++it) {
        SizeNozzles(sizeShellOut, sizeShellIn, sizeTubeOut, sizeTubeIn);
        // The end spans must at least take the shell nozzles, whose size may just have changed.
        if (b.baffles.f64(HX_BAFFLES::outletBaffleSpacing) < b.nozzle.f64(HX_NOZZLE::shellOD))
            b.baffles.set(HX_BAFFLES::outletBaffleSpacing, b.nozzle.f64(HX_NOZZLE::shellOD));
        if (b.baffles.f64(HX_BAFFLES::inletBaffleSpacing) < b.nozzle.f64(HX_NOZZLE::shellID))
            b.baffles.set(HX_BAFFLES::inletBaffleSpacing, b.nozzle.f64(HX_NOZZLE::shellID));
        const double spans = (b.baffles.f64(HX_BAFFLES::outletBaffleSpacing) +
                              b.baffles.f64(HX_BAFFLES::inletBaffleSpacing) +
                              b.baffles.f64(HX_BAFFLES::centerBaffleSpacing)) /
                             12.0;
        // Wider end spans may no longer fit the tubes, so the length follows them and need not be
        // a standard one any more.
        if (baffled && spans > L())
            setL(spans);
        char line[40];
        std::snprintf(line, sizeof line, "Iteration %d", it + 1);
        Display_One_Line_Message(line);
        RecordIteration(rows[std::size_t(it)]);

        // Leaves the rating's code in r, where the test for -11 at the end of the pass reads it.
        auto rerate = [&]() {
            r = rate();
            return r != -1;
        };
        // Has to be followed by a break: the end of the pass sets the state back to Undecided and
        // would erase the failure.
        auto fail = [&](unsigned code) {
            if (code != 0)
                BeepMsgBox(code, tav::MbOk, 0, 0);
            state = -1;
        };
        // passStep begins at Limit so that, with fixed passes or a single-pass process, the
        // pressure drop goes straight to the shell enlargement below.
        int passStep = Limit, tubeDPStep = Undecided, tubeVelStep = Undecided, areaStep = Undecided;
        if (autoPasses() && passKind != 1) {
            passStep = ReduceTubePasses();
            // tubeDPStep stays Undecided after a change, which skips the later checks until the
            // next pass has judged the new rating.
            if (passStep == Changed) {
                countTubes();
                if (!rerate()) {
                    fail(0);
                    break;
                }
            } else if (passStep == Met) {
                tubeDPStep = Met;
            }
        }
        if (passStep == Limit) {
            tubeDPStep = FixTubeSidePressureDrop();
            if (tubeDPStep == Changed && !rerate()) {
                fail(0);
                break;
            }
            if (tubeDPStep == Limit) {
                fail(25739);
                break;
            }
        }
        if (tubeDPStep == Met) {
            tubeVelStep = FixTubeSideVelocity();
            if (tubeVelStep == Changed && !rerate()) {
                fail(0);
                break;
            }
            if (tubeVelStep == Limit) {
                fail(25742);
                break;
            }
        }
        if (tubeDPStep == Met && tubeVelStep == Met) {
            areaStep = CheckArea(lastBaffleStep);
            if (areaStep == Changed && !rerate()) {
                fail(0);
                break;
            }
            if (areaStep == Lengthen) {
                setL(NextStandardPipeSize(L()));
                r = rate();
            } else if (areaStep == Limit) {
                fail(25744);
                break;
            } else if (areaStep == Met) {
                state = 0;
            }
        }
        // Cleared just after CheckArea has used the value from the previous pass. Moving this up
        // would lose the 5 percent credit.
        lastBaffleStep = Undecided;
        int shellStep = Undecided, unbaffledStep = Undecided;
        if (areaStep == Met) {
            // Last resort for the shell-side drop once baffles or length can give no more. It
            // shows its own message, so the callers end with fail(0) to avoid a second one.
            auto byShell = [&]() {
                shellStep = FixShellSidePressureDropByShell();
                if (shellStep == Changed && !rerate())
                    return false;
                if (shellStep == Limit) {
                    BeepMsgBox(25740, tav::MbOk, 0, 0);
                    return false;
                }
                if (shellStep == Met)
                    state = 0;
                return true;
            };
            if (baffled) {
                // Baffles come first, as they leave the shell size alone. The result also lives on
                // into the next pass for CheckArea.
                lastBaffleStep = FixShellSidePressureDropByBaffles();
                if (lastBaffleStep == Changed && !rerate()) {
                    fail(0);
                    break;
                }
                if (lastBaffleStep == Limit && !byShell()) {
                    fail(0);
                    break;
                }
            } else {
                unbaffledStep = FixUnbaffledShellPressureDrop();
                if (unbaffledStep == Lengthen) {
                    setL(NextStandardPipeSize(L()));
                    r = rate();
                } else if (unbaffledStep == Met) {
                    state = 0;
                } else if (unbaffledStep == Limit && !byShell()) {
                    fail(0);
                    break;
                }
            }
        }
        // The drop may have been met by any of three routes; the ones not taken stay Undecided and
        // do not count.
        const bool shellDPMet = lastBaffleStep == Met || shellStep == Met || unbaffledStep == Met;
        int shellVelStep = Undecided, shellVelShellStep = Undecided;
        if (areaStep == Met && shellDPMet) {
            if (baffled) {
                shellVelStep = FixShellSideVelocityByBaffles();
                if (shellVelStep == Changed && !rerate()) {
                    fail(0);
                    break;
                }
                if (shellVelStep == Limit) {
                    shellVelShellStep = FixShellSideVelocityByShell();
                    if (shellVelShellStep == Changed && !rerate()) {
                        fail(0);
                        break;
                    }
                    if (shellVelShellStep == Limit) {
                        fail(25743);
                        break;
                    }
                    if (shellVelShellStep == Met)
                        state = 0;
                }
            } else {
                // Without baffles the shell velocity does not steer the design, so this check
                // counts as met.
                shellVelShellStep = Met;
            }
        }
        // All limits have to be met within one pass. The zero states set earlier in the pass are
        // provisional: unless the loop ends here, the next statement withdraws them.
        if (areaStep == Met && shellDPMet && (shellVelStep == Met || shellVelShellStep == Met)) {
            state = 0;
            break;
        }
        state = Undecided;
        // For rating code -11 the shell alone is enlarged and rated again, until the code goes
        // away or the diameter reaches 120. The other checks resume in the next pass.
        if (r == -11) {
            do {
                b.shell.set(HX_SHELL::shellInsideDiameter, std::max(D(), 6.0));
                EnlargeShell();
                r = rate();
            } while (r == -11 && D() < 120.0);
            state = 1;
        }
        // A cancelled run keeps the geometry reached so far and is returned as 0, without a
        // closing message about convergence.
        if (iesc() || Esc_Calc) {
            escaped = true;
            break;
        }
    }
    if (!escaped && it >= 999)
        state = 2;
    // The closing steps.
    const int tp = b.general.i16(HX_GENERAL::tubeProcessType),
              sp = b.general.i16(HX_GENERAL::shellProcessType);
    // A thermosyphon whose inlet head differs from the minimum head by more than 1 turns even a
    // converged design into a failure.
    if ((sp == 5 || tp == 6) &&
        std::fabs(b.thermosyphon.f64(HX_THERMOSYPHON::inletStaticHead) -
                  b.thermosyphon.f64(HX_THERMOSYPHON::minimumStaticHead)) > 1.0) {
        BeepMsgBox(25745, tav::MbOk, 0, 0);
        state = -1;
    }
    b.results.set<std::int32_t>(HX_RESULTS::baffleCount, NumberOfBaffles());
    // After a break this is the row of the current pass, now overwritten with the final figures;
    // after a full run it is the extra row. The unused rows are cut off before the log is written.
    const int last = std::min(it, 1000);
    RecordIteration(rows[std::size_t(last)]);
    if (state == 0)
        showFormatted(25746, it + 1);
    else if (state == 2)
        showFormatted(25747, it);
    else if (state == -1)
        showFormatted(25748, it);
    if (tp == 0 && b.results.f64(HX_RESULTS::tubeVelocity) < 1.0)
        BeepMsgBox(25773, tav::MbOk, 0, 0);
    if (sp == 0 && b.results.f64(HX_RESULTS::shellVelocity) < 0.3)
        BeepMsgBox(25774, tav::MbOk, 0, 0);
    rows.resize(std::size_t(last) + 1);
    WriteDesignLog(rows);
    CheckNozzleDPs();
    // Running out of passes is reported to the user above but returned as success. This must stay
    // behind the messages, which need the 2.
    if (state == 2 || escaped)
        state = 0;
    Esc_Calc = 0;
    return state;
}

namespace {

// This class and the four below override nothing, so they all run the same loop. They are the
// places for steps that differ by exchanger kind.
class SinglePhaseDesignCalc : public HxDesignCalc
{
};
class PhaseChangeDesignCalc : public HxDesignCalc
{
};
class KettleDesignCalc : public HxDesignCalc
{
};
class HorizThermosyphonDesignCalc : public HxDesignCalc
{
};
class VertThermosyphonDesignCalc : public HxDesignCalc
{
};

} // namespace

// Picks the calculation by reboiler type first and by process type second, then runs it with the
// full rating. Process types above 3 on either side count as phase change.
int RunExchangerDesign()
{
    Blocks& b = blocks();
    const int kind = b.info.i16(info::reboilerType);
    std::unique_ptr<HxDesignCalc> calc;
    if (kind == 1)
        calc = std::make_unique<KettleDesignCalc>();
    else if (kind == 2)
        calc = std::make_unique<HorizThermosyphonDesignCalc>();
    else if (kind == 3)
        calc = std::make_unique<VertThermosyphonDesignCalc>();
    else if (module().tubePType > 3 || module().shellPType > 3)
        calc = std::make_unique<PhaseChangeDesignCalc>();
    else
        calc = std::make_unique<SinglePhaseDesignCalc>();
    const int result = calc->Iterate(RateExchanger);
    // Done whatever the result was, so the kettle block follows the last geometry. The weir stands
    // one tube diameter above the bundle: a clearance of 1, a bundle of 24 and a tube of 0.75 give
    // 25.75.
    if (kind == 1) {
        b.kettle.set(HX_REBOILER::kettleBundleLength, b.tube.f64(HX_TUBES::tubeLength));
        b.kettle.set(HX_REBOILER::kettleWeirHeight,
                     b.clearance.f64(HX_CLEARANCE::bottomNozzleSpaceToBundle) +
                         b.tube.f64(HX_TUBES::bundleDiameter) +
                         b.tube.f64(HX_TUBES::tubeOutDiameter));
    }
    return result;
}

// Derives the count from the current geometry. The result is 0 for no baffles, otherwise at least
// 2.
short NumberOfBaffles()
{
    const Blocks& b = blocks();
    const double center = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
    if (center == 0.0)
        return 0;
    // An entered tubesheet thickness is used if there is one, else the TEMA minimum.
    double T = b.baffles.f64(HX_BAFFLES::tubesheetThickness) >= Zero
                   ? b.baffles.f64(HX_BAFFLES::tubesheetThickness)
                   : TemaMinTubesheetThickness(b.general.i16(HX_GENERAL::TEMAClass),
                                               b.tube.f64(HX_TUBES::tubeOutDiameter));
    // Rear head type 6 is counted with one tubesheet; halving T lets the 2 * T below stay the same
    // for all heads.
    if (b.general.i16(HX_GENERAL::TEMARHead) == 6)
        T /= 2.0;
    const double L = b.tube.f64(HX_TUBES::tubeLength),
                 t = b.baffles.f64(HX_BAFFLES::baffleThickness);
    const double in = b.baffles.f64(HX_BAFFLES::inletBaffleSpacing),
                 out = b.baffles.f64(HX_BAFFLES::outletBaffleSpacing);
    // For L = 16, t = 0.25, end spans of 10, T = 1 and a spacing of 10 this is (192 - 0.25 - 22) /
    // 10.25 + 1, about 17.56, so 17 baffles.
    double n = (12.0 * L - t - (in + out + 2.0 * T)) / (center + t) + 1.0;
    if (n < 0.0 || 12.0 * L - 2.0 * T <= center + t + Zero)
        n = 0.0;
    short count = short(n + 1e-12);
    if (count == 1 || count == 0)
        count = 2;
    // The distance between the tubesheets must hold at least about a central and an inlet span,
    // otherwise the count falls back to 0.
    return (L - 2.0 * T / 12.0) * 12.0 > center + in - 0.1 ? count : 0;
}

namespace {

int parallelBranches()
{
    return blocks().shell.i16(HX_SHELL::shellsInParallel);
}

/// One more parallel branch of double pipes: Changed, or Limit once there are 500.
int addBranch()
{
    blocks().shell.set<std::int16_t>(HX_SHELL::shellsInParallel,
                                     std::int16_t(parallelBranches() + 1));
    // Tested after the increase, so at Limit the block already holds 500 branches.
    return parallelBranches() >= 500 ? Limit : Changed;
}

/// A branch more while the tube side's drop exceeds its allowed drop, else Met.
int AddBranchForTubeDP()
{
    // Compares the total drop with the full allowance; no quarter is set aside for nozzles as in
    // HxCalcBase.
    const Blocks& b = blocks();
    return b.results.f64(HX_RESULTS::tubeTotalDP) > b.general.f64(HX_GENERAL::tubeAllowedDP)
               ? addBranch()
               : int(Met);
}

/// A branch more while the shell side's drop exceeds its allowed drop, else Met.
int AddBranchForShellDP()
{
    const Blocks& b = blocks();
    return b.results.f64(HX_RESULTS::shellTotalDP) > b.general.f64(HX_GENERAL::shellAllowedDP)
               ? addBranch()
               : int(Met);
}

/// A branch more, with one unit in series, while the branches' area is short of the required
/// area, else Met.
int AddBranchForArea()
{
    Blocks& b = blocks();
    // The negated test makes an area that is no number count as met, so it adds no branches.
    if (!(b.results.f64(HX_RESULTS::effectiveArea) <
          parallelBranches() * b.results.f64(HX_RESULTS::requiredArea)))
        return Met;
    const int a = addBranch();
    // The series count was fitted to the old flow per branch, so it starts again from one unit for
    // the next rating.
    b.shell.set<std::int16_t>(HX_SHELL::shellsInSeries, 1);
    return a;
}

} // namespace

// Builds the exchanger from equal units. Parallel branches are added until both pressure drops
// fit, then units in series until the area suffices; if the drops do not admit enough of them,
// another branch is added and the fit starts over. The result is -1 on failure, and 0 even when
// the passes run out.
int DesignDoublePipe(int (*rate)())
{
    Blocks& b = blocks();
    Block& shells = b.shell;
    // Refers to the live results block, so values read through it change with each call of rate.
    // The order of ratings and reads below matters for that reason.
    const Block& r = b.results;
    auto parallel = parallelBranches;
    const double tubeAllowed = b.general.f64(HX_GENERAL::tubeAllowedDP);
    const double shellAllowed = b.general.f64(HX_GENERAL::shellAllowedDP);
    shells.set<std::int16_t>(HX_SHELL::shellsInParallel, 1);
    shells.set<std::int16_t>(HX_SHELL::shellsInSeries, 1);
    bool failed = rate() == -1, converged = false;
    int it = 0;
    for (; !failed && it < 500; ++it) {
        char line[40];
        std::snprintf(line, sizeof line, "Iteration %d", it + 1);
        Display_One_Line_Message(line);
        const int t = AddBranchForTubeDP();
        if (t == Limit) {
            failed = true;
            break;
        }
        if (t == Changed) {
            failed = rate() == -1;
            continue;
        }
        const int s = AddBranchForShellDP();
        if (s == Changed) {
            failed = rate() == -1;
            continue;
        }
        if (s == Limit)
            continue;
        // The units in series that both allowed pressure drops still admit.
        const double byShell = std::floor(shellAllowed / r.f64(HX_RESULTS::shellTotalDP));
        const double byTube = std::floor(tubeAllowed / r.f64(HX_RESULTS::tubeTotalDP));
        shells.set<std::int16_t>(HX_SHELL::shellsInSeries,
                                 std::int16_t(std::max(1.0, std::min(byShell, byTube))));
        // Rated with the longest admissible train, so the area check tells whether that many units
        // can be enough.
        rate();
        const int a = AddBranchForArea();
        if (a == Changed) {
            failed = rate() == -1;
            continue;
        }
        if (a == Limit) {
            failed = true;
            break;
        }
        // Back to a single unit to learn the area one unit gives. Two branches needing 100 each
        // against 90 give 200 / 90 = 2.2, floored and raised to 3; an exact multiple also gets one
        // unit more.
        shells.set<std::int16_t>(HX_SHELL::shellsInSeries, 1);
        rate();
        const double units = std::floor(parallel() * r.f64(HX_RESULTS::requiredArea) /
                                        r.f64(HX_RESULTS::effectiveArea)) +
                             1.0;
        shells.set<std::int16_t>(HX_SHELL::shellsInSeries, std::int16_t(units));
        rate();
        converged = true;
        break;
    }
    if (converged && parallel() * shells.i16(HX_SHELL::shellsInSeries) == 1) {
        // A single unit: its tubes stretched to the area it needs.
        for (int k = 0; k < 19; ++k) {
            // Each round scales the length by required over effective area, so an oversized unit
            // is shortened: 80 against 100 turns 20 into 16. The rating changes both areas, hence
            // the repetition. A ratio below 0.01 stops it early.
            const double q = r.f64(HX_RESULTS::requiredArea) / r.f64(HX_RESULTS::effectiveArea);
            b.tube.set(HX_TUBES::tubeLength, q * b.tube.f64(HX_TUBES::tubeLength));
            rate();
            if (q < 0.01)
                break;
        }
    }
    if (failed)
        PrintfMsgBox(25748, it + 1);
    else if (it >= 499)
        PrintfMsgBox(25747, it);
    else
        PrintfMsgBox(25746, it + 1);
    return failed ? -1 : 0;
}

// Builds the log as text, apart from the file handling. The column titles stand above and below
// the table, and the message texts with the codes 25680 to 25695 follow it.
std::string DesignLogText(const std::vector<DesignRow>& rows)
{
    const char* const header =
        "\nIter,     Sact,     Sreq,     Uall,       aS,       aT,      dPS,      dPT,       Lb,"
        "      Cut,     velS,     velT,    diamS,       Lt,     nT, nTP";
    std::string text = tav::res::loadString(25679);
    text += header;
    char line[300];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DesignRow& w = rows[i];
        // The order and widths must match the header string above. Rows are numbered from 0, while
        // the progress message counts from 1.
        std::snprintf(
            line, sizeof line,
            "\n%4d, %8.1f, %8.1f, %8.1f, %8.1f, %8.1f, %8.2f, %8.2f, %8.2f, %8.1f, %8.1f, "
            "%8.1f, %8.1f, %8.1f, %6d, %2d",
            int(i), w.Sact, w.Sreq, w.Uall, w.aS, w.aT, w.dPS, w.dPT, w.Lb, w.Cut, w.velS, w.velT,
            w.diamS, w.Lt, w.nT, w.nTP);
        text += line;
    }
    text += header;
    for (unsigned code = 25680; code <= 25695; ++code)
        text += tav::res::loadString(code);
    return text;
}

void WriteDesignLog(const std::vector<DesignRow>& rows)
{
    GoToJobDir();
    std::FILE* f = tav::openFileToWrite(Get_Job_File("design.dat"), "w+");
    // A log that cannot be opened is skipped silently; the design result does not depend on it.
    if (!f)
        return;
    const std::string text = DesignLogText(rows);
    std::fwrite(text.data(), 1, text.size(), f);
    tav::closeWrittenFile(f);
}

} // namespace vqt
