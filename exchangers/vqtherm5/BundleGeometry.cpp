// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/BundleGeometry.h"

#include "exchangers/vqtherm5/Construction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using vqt::blocks;
namespace HX_GENERAL = vqt::HX_GENERAL;
namespace HX_TUBES = vqt::HX_TUBES;
namespace HX_SHELL = vqt::HX_SHELL;
namespace HX_CLEARANCE = vqt::HX_CLEARANCE;
namespace HX_BAFFLES = vqt::HX_BAFFLES;

// Kept to five decimals, while std::acos returns full-precision angles. A full circle therefore
// gives a segmentShare of about 1.0000008, and any change here shifts the areas slightly.
constexpr double Pi = 3.14159;
// Tests are written as !(x > Zero), so zero, negative and NaN inputs all take the same branch.
constexpr double Zero = 1e-12;

double tubeCount()
{
    return double(std::uint32_t(blocks().tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
}

/// The two shell counts of the arrangement, at least 1 each.
double shellCount()
{
    const vqt::Block& s = blocks().shell;
    return double(std::max<int>(1, s.i16(HX_SHELL::shellsInSeries))) *
           double(std::max<int>(1, s.i16(HX_SHELL::shellsInParallel)));
}

/// The tubesheet allowance of both ends (ft).
double tubesheetAllowance()
{
    const vqt::Blocks& b = blocks();
    // The allowance is divided by 12 to match tubeLength, which is in feet; diameters and
    // clearances in the blocks are in inches.
    return TemaMinTubesheetThickness(b.general.i16(HX_GENERAL::TEMAClass),
                                     b.tube.f64(HX_TUBES::tubeOutDiameter)) /
           12.0;
}

/// The finned outside surface over the plain one: ARatioFB Dti / OD for finned tubes rated by a
/// fin method, and for a finned double pipe ARatioFB (Dfr - 2 Lwt) / Dfr besides.
double finFactor()
{
    const vqt::Blocks& b = blocks();
    // Plain tubes leave before the fin block is read, so values left in it cannot alter their
    // areas.
    if (b.tube.i16(HX_TUBES::tubeCode) == 0)
        return 1.0;
    const vqt::Block& f = b.fin;
    const double ratio = f.f64(vqt::HX_FINTUBE::ARatioFB);
    double factor = 1.0;
    // With ARatioFB 3, Dti 0.8 and an outside diameter of 1.0 the factor is 2.4. Finned tubes with
    // sMethod 0 outside a double pipe keep 1.0.
    if (f.i16(vqt::HX_FINTUBE::sMethod) != 0)
        factor *= ratio * f.f64(vqt::HX_FINTUBE::Dti) / b.tube.f64(HX_TUBES::tubeOutDiameter);
    if (b.misc.i16(vqt::HX_BUNDLE::doublePipe) == 1) {
        const double dfr = f.f64(vqt::HX_FINTUBE::Dfr);
        factor *= ratio * (dfr - 2.0 * f.f64(vqt::HX_FINTUBE::Lwt)) / dfr;
    }
    return factor;
}

// The target and baffle type of a cut search.
double g_windowTarget = 0.0;
// windowResidual takes only the cut, so BaffleCutFromWindow passes it the target and type through
// these two variables. Both must be set before a search and stay unchanged until it ends.
int g_windowBaffle = 0;

/// The share of a circle's area beyond a chord whose half angle at the centre is a:
/// (a - sin a cos a) / pi.
double segmentShare(double a)
{
    // The half angle runs from 0 (no segment) through pi/2 (half the circle) to pi (the whole
    // circle). A 25 % cut has a = pi/3 and a share of 0.1955.
    return (a - std::sin(a) * std::cos(a)) / Pi;
}

double windowResidual(double cut)
{
    // The residual is relative to the target, positive while the cut gives too small a window. The
    // 1e-6 keeps the divisor above zero for a target of 0.
    return (g_windowTarget - BaffleWindowFraction(cut, g_windowBaffle)) / (g_windowTarget + 1e-6);
}

} // namespace

namespace {

/// The crossflow area at the shell centreline and the effective pitch, over plain tubes (with
/// the tubesheet allowance in the unbaffled shells' length) or over finned ones (their
/// equivalent diameter, the whole tube length, the pitch parallel to the flow).
int centrelineFlowArea(int style, bool finned, double* sm, double* pitch)
{
    const vqt::Blocks& b = blocks();
    const double p = b.tube.f64(HX_TUBES::tubePitch);
    // On this return neither output has been written, so a caller must check for -1 before using
    // them.
    if (!(p > Zero))
        return -1;
    double ds = b.shell.f64(HX_SHELL::shellInsideDiameter) / 12.0;
    double dotl = ds - b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance) / 12.0;
    double lb = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing) / 12.0;
    const double wholeLength =
        b.tube.f64(HX_TUBES::tubeLength) - (finned ? 0.0 : tubesheetAllowance());
    // These styles take the flow over the tube length instead of one central baffle spacing. Style
    // 4 does so for plain tubes only; its finned form keeps the spacing.
    if (style == 6 || style == 5 || (!finned && style == 4))
        lb = wholeLength;
    // Style 5 swaps both circles: channelID becomes the outer one and kettleDiameter the bundle.
    // EffectiveOutsideArea likewise takes kettleDiameter as the bundle diameter for this style.
    if (style == 5) {
        ds = b.clearance.f64(HX_CLEARANCE::channelID) / 12.0;
        dotl = b.shell.f64(HX_SHELL::kettleDiameter) / 12.0;
    }
    const vqt::Block& f = b.fin;
    const double dfo = f.f64(vqt::HX_FINTUBE::Dfo), dfr = f.f64(vqt::HX_FINTUBE::Dfr);
    // The fins' added diameter is spread over the tube length, with nFins * Lft as the fraction
    // they occupy. Dfr 0.75, Dfo 1.0 and a fraction of 0.2 give 0.80 in.
    const double d = finned ? (dfr + 2.0 * ((dfo - dfr) / 2.0) * f.f64(vqt::HX_FINTUBE::nFins) *
                                         f.f64(vqt::HX_FINTUBE::Lft)) /
                                  12.0
                            : b.tube.f64(HX_TUBES::tubeOutDiameter) / 12.0;
    const double pf = p / 12.0;
    const double gap = ds - dotl;
    // The free width is the gap around the bundle plus the gaps between tubes. Shell 24.5 in,
    // bundle 24 in, tube 0.75 in, pitch 1 in and across 1 give 0.5 + 23.25 * 0.25 = 6.31 in, or
    // 0.526 sq ft per foot of lb.
    const double r = (dotl - d) * (pf - d);
    // Per pattern: the share of the pitch across the flow and the effective pitch.
    double across = 1.0, effective = finned ? 0.866 : 1.0;
    // The tube gaps are divided by the across share, so layout 1 doubles them and layout 3 raises
    // them by about 1.41. Layouts not listed keep the defaults and differ from layout 2 only in
    // the finned pitch, 0.866 against 1.
    switch (b.tube.i16(HX_TUBES::tubeLayout)) {
    case 1:
        across = 0.5;
        effective = finned ? 0.5 : 0.866;
        break;
    case 2:
        effective = 1.0;
        break;
    case 3:
        across = 0.707;
        effective = 0.707;
        break;
    default:
        break;
    }
    *sm = lb * (gap + r / (across * pf));
    *pitch = effective * p;
    // The area is in square feet, but the effective pitch stays in inches like the stored pitch.
    return 0;
}

} // namespace

int ShellSideFlowArea(int style, double* sm, double* pitch)
{
    return centrelineFlowArea(style, false, sm, pitch);
}

int FinnedShellSideFlowArea(int style, double* sm, double* pitch)
{
    return centrelineFlowArea(style, true, sm, pitch);
}

namespace {

double rowPitch()
{
    const vqt::Blocks& b = blocks();
    const double p = b.tube.f64(HX_TUBES::tubePitch);
    const int pattern = b.tube.i16(HX_TUBES::tubeLayout);
    // Layouts 0 and 1 give 0.894 of the pitch, so 1.25 in becomes 1.118 in. A zero pitch passes
    // through as zero, which both callers test before dividing.
    return (pattern == 0 || pattern == 1) ? 2.0 * p / std::sqrt(5.0) : p;
}

} // namespace

int CrossflowTubeRows()
{
    const vqt::Blocks& b = blocks();
    const double a = rowPitch();
    const double span = b.shell.f64(HX_SHELL::shellInsideDiameter) -
                        b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance) -
                        b.clearance.f64(HX_CLEARANCE::topNozzleSpaceToBundle) -
                        b.clearance.f64(HX_CLEARANCE::bottomNozzleSpaceToBundle);
    // A span of 21.5 in at a row pitch of 1 in gives floor(16.77) = 16 rows. A pitch of zero or a
    // negative span still ends as 2 rows because of the minimum below.
    const int rows = a > Zero ? int(std::floor(0.78 * span / a)) : 0;
    return std::max(rows, 2);
}

int TubeRowsPerShell()
{
    const vqt::Blocks& b = blocks();
    const double a = rowPitch();
    const double span = b.shell.f64(HX_SHELL::shellInsideDiameter) -
                        b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance);
    // Here 0 means no usable count, unlike CrossflowTubeRows with its minimum of 2. A caller that
    // divides by the result must test it first. The nozzle spaces are not deducted either.
    if (!(span > Zero) || !(a > Zero))
        return 0;
    const double rows = std::floor(0.78 * span / a);
    // The limit is tested while the count is still a double, so a tiny pitch cannot overflow the
    // conversion to int.
    return rows >= 1000.0 ? 0 : int(rows);
}

int PassLaneFactor(int passes)
{
    if (passes == 1 || passes == 2)
        return 0;
    if (passes == 10 || passes == 16 || passes == 32)
        return 2;
    // Any other count lands here, for example 4, 6 or 8 passes.
    return 1;
}

double EffectiveOutsideArea()
{
    const vqt::Blocks& b = blocks();
    const double od = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double length = b.tube.f64(HX_TUBES::tubeLength);
    const double ts = tubesheetAllowance();
    const double nb = double(b.results.get<std::int32_t>(vqt::HX_RESULTS::baffleCount));
    const double tb = b.baffles.f64(HX_BAFFLES::baffleThickness);
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    const int reboiler = b.info.i16(vqt::info::reboilerType);
    // Only the length exposed between tubesheets and baffles counts: 16 ft with 20 baffles of 0.25
    // in and a 0.2 ft allowance leaves 16 - 0.417 - 0.2 = 15.38 ft.
    double perTube = Pi * od / 12.0 * (length - nb * tb / 12.0 - ts);
    // For these styles and reboiler types the baffle thickness is not deducted.
    if (style == 5 || style == 6 || (reboiler >= 1 && reboiler <= 3))
        perTube = Pi * od / 12.0 * (length - ts);
    // This test must stay after the one above, since a double pipe replaces either length with the
    // tube length less a fixed 2 in.
    if (b.misc.i16(vqt::HX_BUNDLE::doublePipe) == 1)
        perTube = Pi * od / 12.0 * (length - 1.0 / 6.0);
    const double n = tubeCount();
    double area = perTube * n;
    if (b.general.i16(HX_GENERAL::TEMARHead) == 6) {
        // The bend term uses the bundle diameter, whereas GrossOutsideArea uses the full shell
        // diameter. ubendEff scales the term, and 0 removes it.
        const double db = style == 5 ? b.shell.f64(HX_SHELL::kettleDiameter)
                                     : b.shell.f64(HX_SHELL::shellInsideDiameter) -
                                           b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance);
        area += 0.62924 * n * Pi * od * db * b.misc.f64(vqt::HX_BUNDLE::ubendEff) / 28800.0;
    }
    // The shell count and fin factor multiply the sum, so they apply to the bends as well as the
    // straight length.
    return area * shellCount() * finFactor();
}

double GrossOutsideArea()
{
    const vqt::Blocks& b = blocks();
    const double od = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double n = tubeCount();
    // The gross area takes the whole tube length, without the tubesheet, baffle or double-pipe
    // deductions of EffectiveOutsideArea.
    double area = Pi * od / 12.0 * b.tube.f64(HX_TUBES::tubeLength) * n;
    if (b.general.i16(HX_GENERAL::TEMARHead) == 6)
        area += 0.62924 * n * Pi * od * b.shell.f64(HX_SHELL::shellInsideDiameter) *
                b.misc.f64(vqt::HX_BUNDLE::ubendEff) / 28800.0;
    return area * shellCount() * finFactor();
}

double TubeWallResistance(double od, double id, double k)
{
    // The resistance refers to the outside surface. The 24 is the 2 of the cylindrical wall
    // formula times 12 in per ft, so od and id are in inches and must be above zero, as must k.
    // With 0.75, 0.62 and k = 26 it is 0.000229.
    return std::log(od / id) * od / (24.0 * k);
}

double BaffleWindowFraction(double cut, int baffleType)
{
    switch (baffleType) {
    case 0:
    case 3:
        // Cut and result are both percentages: a 25 % cut opens 19.55 % of the shell's
        // cross-section.
        return 100.0 * segmentShare(ShellCutAngle(cut));
    case 4:
        // The cut acts as a diameter in percent of the shell's, so the area goes with its square:
        // 50 gives 25 %.
        return cut * cut / 100.0;
    case 1:
    case 2: {
        // Here the cut is the width of a central strip, and the two side segments are subtracted
        // from the circle. A cut of 50 leaves 25 on each side and gives 100 - 2 * 19.55 = 60.9 %.
        const double c2 = (100.0 - cut) / 2.0;
        return 100.0 - 2.0 * 100.0 * segmentShare(ShellCutAngle(c2));
    }
    default:
        // Other types have a fixed window whatever the cut, so BaffleCutFromWindow has no single
        // answer for them.
        return 40.0;
    }
}

double BaffleCutFromWindow(double window, int baffleType)
{
    g_windowTarget = window;
    g_windowBaffle = baffleType;
    // The search covers cuts of 1 to 50 %, so a target needs its root there: about 0.17 to 50 %
    // for types 0 and 3, and 0.01 to 25 % for type 4. A target of 19.55 with type 0 leads back to
    // 25.
    return BisectRoot(windowResidual, 1.0, 50.0, 1e-6);
}

int TubeLayoutPitches(double* smt, double* xltrp, double* xltrf)
{
    const vqt::Blocks& b = blocks();
    const double plainOd = b.tube.f64(HX_TUBES::tubeOutDiameter);
    double d = plainOd;
    double p = b.tube.f64(HX_TUBES::tubePitch);
    // The finned tube's diameter of the crossflow (the Finned Tube block's Dreq).
    const double dreq = b.fin.f64(vqt::HX_FINTUBE::Dreq);
    // A finned tube's pitch is raised to at least 1.25 Dreq, which keeps the gap at a quarter of
    // Dreq or more. Pitch 1.0 and Dreq 0.9 give 1.125 and a gap of 0.225.
    if (b.tube.i16(HX_TUBES::tubeCode) != 0 && dreq > 0.5) {
        d = dreq;
        p = std::max(p, 1.25 * dreq);
    }
    *smt = p - d;
    switch (b.tube.i16(HX_TUBES::tubeLayout)) {
    case 1:
        *xltrp = 0.866 * p;
        *xltrf = 0.5 * p;
        break;
    case 2:
        *xltrp = p;
        *xltrf = p;
        break;
    case 3:
        // The ratio uses the plain diameter even when p was raised for fins. With 0.75 in tubes, a
        // 1.25 in pitch (1.67) takes the lower branch and 1.3125 in (1.75) the upper.
        if (p / plainOd > 1.7) {
            *xltrp = 1.414 * p;
            *xltrf = 0.707 * p;
        } else {
            *xltrp = 0.707 * p;
            *xltrf = 0.707 * p;
        }
        break;
    default:
        *xltrp = p;
        *xltrf = 0.866 * p;
        break;
    }
    return 0;
}

int FlowDivision(int style)
{
    // The result divides flow areas: styles 1 to 3 send half of the flow through each part of the
    // shell.
    return (style == 1 || style == 2 || style == 3) ? 2 : 1;
}

double ShellCrossflowArea(int,
                          int,
                          double ds,
                          double dotl,
                          double,
                          double,
                          double lb,
                          double dt,
                          double lpl,
                          int ndiv,
                          int ntpc,
                          double smt,
                          double xltrp)
{
    // The bundle width left after the pass lanes, in transverse pitches. The count may be
    // fractional.
    double rows = (dotl - dt - (dt + lpl) * ntpc) / xltrp;
    // The negated test also turns a NaN count into 1, so at least one gap is counted.
    if (!(rows > 1.0))
        rows = 1.0;
    // The open width is the bundle gap, the tube gaps and the pass lanes. With ds 25, dotl 24.5,
    // smt 0.25, 23.75 rows, no lanes and lb 10 it is 6.4375 in, giving 0.447 sq ft.
    return lb * (ds - dotl + smt * rows + lpl * ntpc) / (144.0 * ndiv);
}

double BundleBypassArea(
    double rowsPerStrip, double dotl, double lb, double ds, double topSpace, double bottomSpace)
{
    const double gap = ds - dotl;
    double sb = lb * gap / 144.0;
    // Only with exactly zero rows per strip does the open space above and below the bundle count,
    // and then just the part beyond the gap already included. Gap 0.5, both spaces 2 and lb 10
    // give (5 + 15 + 15) / 144 = 0.243 sq ft.
    if (rowsPerStrip == 0.0) {
        for (double space : {topSpace, bottomSpace})
            if (space > gap)
                sb += lb * (space - gap) / 144.0;
    }
    return sb;
}

// Returns the half angle in radians, so 25 gives pi/3. The clamp turns cuts below 0 into 0 and
// cuts above 100 into pi instead of NaN.
double ShellCutAngle(double bc)
{
    // The cut line lies Ds/2 - Bc Ds/100 from the centre: cos(theta/2) = 1 - 2 Bc/100.
    return std::acos(std::clamp(1.0 - 2.0 * bc / 100.0, -1.0, 1.0));
}

double BundleCutAngle(double bc, double ds, double d)
{
    // The same cut line seen from a circle of diameter d; a line outside the circle leaves no
    // segment (0), one beyond its far side the whole circle (pi).
    if (!(d > Zero))
        return 0.0;
    // The cut line's distance from the centre is rescaled to the smaller circle. A 25 % cut of a
    // 25 in shell seen from a 24 in circle gives acos(0.5208) = 1.023, less than the shell's own
    // 1.047.
    return std::acos(std::clamp((1.0 - 2.0 * bc / 100.0) * ds / d, -1.0, 1.0));
}

double
ShellBaffleLeakageArea(int baffleType, double overlap, int ndiv, double ds, double db, double bc)
{
    // ShellCutAngle gives half the angle, so it is doubled to the full arc of the cut.
    const double th = 2.0 * ShellCutAngle(bc);
    const double f = (baffleType == 0 || baffleType == 3)
                         ? 1.0 - th / (2.0 * Pi)
                         : (Pi + ShellCutAngle(bc + 100.0 * overlap / ds) - th) / (2.0 * Pi);
    // The ring between shell and baffle, in square feet (576 = 4 * 144), times the share f of the
    // circumference. For type 0 with a 25 % cut f is 2/3; diameters of 25 and 24.8 in then give
    // 0.036.
    return (ds * ds - db * db) * Pi * f / (576.0 * ndiv);
}

double TubesInWindow(double nt, double bc, double ds, double d)
{
    // The tubes are taken as spread evenly over the circle d, so the count may be fractional. Of
    // 400 tubes, a 25 % cut with ds 25 and d 24 places about 73.6 in the window.
    return nt * segmentShare(BundleCutAngle(bc, ds, d));
}

double TubesBetweenCuts(double nt, double bc, double overlap, double ds, double d)
{
    // The overlap is a length and is added to the cut as a percentage of ds: 2 in on a 25 in shell
    // moves a 25 % cut to 33 %. A segment is then removed on each side.
    return nt * (1.0 - 2.0 * segmentShare(BundleCutAngle(bc + 100.0 * overlap / ds, ds, d)));
}

double TubeBaffleLeakageArea(int style,
                             int baffleType,
                             double bc,
                             double ds,
                             double dotl,
                             double dhole,
                             double dt,
                             double nt)
{
    const double typeFactor = (baffleType == 1 || baffleType == 2) ? 2.0 : 1.0;
    // Type 3 has no tubes in its window, so all of them pass through the baffle. The circle dotl -
    // dt runs through the centres of the outermost tubes.
    const double ntw = baffleType == 3 ? 0.0 : TubesInWindow(nt, bc, ds, dotl - dt);
    const double n = nt / typeFactor - ntw;
    // One ring per hole, in square feet. With 326.4 tubes in the baffle, 0.78 in holes and 0.75 in
    // tubes, the area is 0.082 before the flow division.
    return (dhole * dhole - dt * dt) * Pi * n / (576.0 * FlowDivision(style));
}

double CrossflowRowsByBaffleType(int style,
                                 int baffleType,
                                 double ds,
                                 double dotl,
                                 double overlap,
                                 double topSpace,
                                 double bottomSpace,
                                 int ntpc,
                                 double bc,
                                 double dt,
                                 double lpl,
                                 double xltrf)
{
    if (style == 6)
        return ((ds / 2.0 - topSpace) + (ds / 2.0 - bottomSpace)) / xltrf;
    // For these types the crossflow runs only over the strip where the baffles overlap.
    if (baffleType == 1 || baffleType == 2)
        return overlap / xltrf;
    // The distance between the cut edges, less the pass lanes in proportion to the part of the
    // bundle lying there. Shell 25, cut 25 % and no lanes leave 12.5 in, or 14.4 rows at 0.866 in;
    // a 50 % cut leaves none.
    return (ds - 2.0 * ds * bc / 100.0 - (lpl + dt) * ntpc * ds * (1.0 - 2.0 * bc / 100.0) / dotl) /
           xltrf;
}

double CrossflowChordWidth(
    int style, int baffleType, double d, double ds, double bc, double overlap, double dt)
{
    if (style == 6) {
        const vqt::Blocks& b = blocks();
        auto width = [&](double v) {
            // v is a divisor below, so a clearance that is not above zero is replaced by the
            // distance from the centre to the cut edge.
            if (!(v > Zero))
                v = ds * (0.5 - bc / 100.0);
            if (d / 2.0 > v) {
                const double s = std::sqrt(d * d / 4.0 - v * v);
                // The mean chord between the centreline and the distance v: the area of that band
                // of the circle divided by v.
                return (d * d / 4.0) * std::atan(v / s) / v + s - dt;
            }
            // Once v reaches the circle's edge the band is the half circle, whose mean chord is pi
            // d / 4.
            return Pi * d / 4.0;
        };
        return (width(b.clearance.f64(HX_CLEARANCE::topNozzleSpaceToBundle)) +
                width(b.clearance.f64(HX_CLEARANCE::bottomNozzleSpaceToBundle))) /
               2.0;
    }
    // The mean of the chords at the two baffle edges, each d times the sine of its half angle.
    if (baffleType == 1 || baffleType == 2)
        return (std::sin(BundleCutAngle(bc, ds, d)) +
                std::sin(BundleCutAngle(bc + 100.0 * overlap / ds, ds, d))) *
                   d / 2.0 -
               dt;
    // The limit 0.1 in inside the circle keeps s, a divisor below, above zero. The result is also
    // divided by y, so the cut must stay below 50 %.
    const double y = std::min(d / 2.0 - 0.1, ds * (0.5 - bc / 100.0));
    const double s = std::sqrt(1.0 - (2.0 * y / d) * (2.0 * y / d));
    // The same mean chord as for style 6, written with s relative to the radius. With d 24, ds 25,
    // cut 25 % and dt 0.75, y is 6.25 and the width 22.86 - 0.75 = 22.11 in.
    return ((d * d / 4.0) * std::atan((2.0 * y / d) / s) + y * d * s / 2.0) / y - dt;
}

double BaffleEdgeCrossflowArea(int style,
                               int baffleType,
                               double lb,
                               int ndiv,
                               int ntpc,
                               double lpl,
                               double smt,
                               double xltrp,
                               double d,
                               double ds,
                               double bc,
                               double overlap,
                               double dt)
{
    // Unlike ShellCrossflowArea, this sets no minimum on the rows and leaves out the bypass gap,
    // so lanes wider than the chord make the area negative.
    const double rows =
        (CrossflowChordWidth(style, baffleType, d, ds, bc, overlap, dt) - (lpl + dt) * ntpc) /
        xltrp;
    return rows * lb * smt / (144.0 * ndiv);
}

double TotalNetWindowFlowArea(int bType,
                              double nsp,
                              double bc,
                              double overlap,
                              double ds,
                              double dotl,
                              double nTubes,
                              double dt3)
{
    const double bca = ShellCutAngle(bc);
    const double cbb = (bType == 1 || bType == 2) ? 2.0 : 1.0;
    // The segment's area follows from the half angle without Pi: ds 25 and a 25 % cut give 96.0 sq
    // in.
    const double gross = ds * ds * (bca - std::sin(bca) * std::cos(bca)) / 4.0;
    const double inWindow = bType == 3 ? 0.0 : TubesInWindow(nTubes, bc, ds, dotl - dt3);
    // The net window area directly: the gross segment less the tubes in it.
    const double sw1 = (gross - Pi * dt3 * dt3 * inWindow / 4.0) / (144.0 * nsp * cbb);
    // The single window is complete here; types 1 and 2 go on to average it with the window of the
    // other baffle.
    if (bType != 1 && bType != 2)
        return sw1;
    const double bc2 = bc + 100.0 * overlap / ds;
    const double bct2 = BundleCutAngle(bc2, ds, dotl);
    const double swg2 = dotl * dotl * (Pi - bct2 + std::sin(bct2) * std::cos(bct2)) / 4.0;
    const double between = TubesBetweenCuts(nTubes, bc, overlap, ds, dotl - dt3);
    const double snwb2 = (swg2 - between * Pi * dt3 * dt3 / 4.0) / 144.0 / nsp;
    const double bca2 = ShellCutAngle(bc2);
    // The part of the second window outside the bundle circle: the shell's area beyond the shifted
    // cut less the bundle's part, swg2. No tubes are deducted from it.
    double snwc2 = (ds * ds * (Pi - bca2 + std::sin(bca2) * std::cos(bca2)) / 4.0 - swg2) / 144.0;
    if (nsp > Zero)
        snwc2 /= nsp;
    return (sw1 + snwb2 + snwc2) / 2.0;
}
