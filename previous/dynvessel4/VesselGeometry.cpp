// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's geometry and liquid levels. Heads lying horizontal hold their liquid by a
/// shape factor of the segment angle, and torispherical heads by fixed factors of the head depth;
/// every volume and level of the vessel follows these same formulas so that the set levels, the
/// level control and the reported levels agree with each other.
#include "previous/dynvessel4/VesselGeometry.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

namespace {

constexpr double VgPi = 3.14159265358979323846;
constexpr double VgTiny = 1e-14;
constexpr int VgMaxIterations = 150;

// Rounding can carry a ratio just past 1 or -1, where acos and asin return NaN; the clamp keeps
// such an end point at its limit angle.
double vgClampCos(double x)
{
    return std::clamp(x, -1.0, 1.0);
}

} // namespace

double VesselGeometry::CrossSection() const
{
    return VgPi * diameter * diameter / 4.0;
}

// Each formula equals HeadCap at the full head depth, so volumes stay continuous where the liquid
// passes from head to cylinder. The hemispherical formula takes the depth as the radius, which
// needs headRatio 1 for HeadDepth to agree. Change the two methods together.
double VesselGeometry::HeadVolume() const
{
    const double d = diameter, hd = HeadDepth(), dc = coneEndDiameter;
    switch (headType) {
    case HeadEllipsoidal:
        return VgPi * d * d * hd / 6.0;
    case HeadHemispherical:
        return VgPi * d * d * d / 12.0;
    case HeadTorispherical:
        return 0.2565 * headRatio * d * d * d;
    case HeadConical:
        return (dc * dc + d * dc + d * d) * (VgPi / 3.0) * hd / 4.0;
    default:
        return 0.0;
    }
}

double VesselGeometry::HeadCap(double g) const
{
    const double d = diameter, r = Radius(), hd = HeadDepth(), dc = coneEndDiameter;
    if (g <= 0.0)
        return 0.0;
    switch (headType) {
    case HeadEllipsoidal:
    case HeadTorispherical: {
        if (hd <= 0.0)
            return 0.0;
        // The angle for height g over the angle for the full depth: 0 at the end of the head and 1
        // at g = hd, where both formulas below give the whole head volume.
        const double a = std::acos(vgClampCos(1.0 - g / r)) / std::acos(vgClampCos(1.0 - hd / r));
        if (headType == HeadEllipsoidal)
            return (VgPi * g * d * d / 6.0) * a * a * a;
        return a * a * a * hd * d * d * 0.513;
    }
    case HeadHemispherical:
        return (1.5 * d - g) * (VgPi / 3.0) * g * g;
    case HeadConical: {
        if (headRatio <= 0.0)
            return 0.0;
        const double phi = std::atan(((d - dc) / 2.0) / hd);
        // The cone's diameter at height g, running from dc at the end to d at g = hd; the return
        // is the frustum between the two diameters.
        const double top = std::tan(phi) * g * 2.0 + dc;
        return (top * top + dc * top + dc * dc) * (VgPi / 3.0) * g / 4.0;
    }
    default:
        return 0.0;
    }
}

// The heads are equal, so the gas above the liquid fills the same cap as liquid of depth g in the
// bottom head. A gap of 0 or less gives a full head.
double VesselGeometry::TopLiquid(double g) const
{
    return headVolume - HeadCap(g);
}

// Later calls read the stored volumes and don't recompute them, so call this again after a change
// of diameter, length, headRatio, headType or coneEndDiameter.
double VesselGeometry::VesselVolume()
{
    headVolume = HeadVolume();
    vesselVolume = 2.0 * headVolume + CrossSection() * length;
    return vesselVolume;
}

void VesselGeometry::SetVolumes(double hHs,
                                double hLs,
                                double& heavyVolume,
                                double& lightVolume) const
{
    const double a = CrossSection(), hd = HeadDepth(), vh = headVolume;
    const double hTs = hHs + hLs;
    const double cylinderTop = length + hd, vesselTop = 2.0 * hd + length;
    if (horizontal) {
        heavyVolume = HorizontalLiquid(hHs);
        // The light liquid lies on the heavy, so its volume is the fill to the total height less
        // the fill to the heavy height. HorizontalLiquid limits both heights to the diameter.
        lightVolume = HorizontalLiquid(hTs) - heavyVolume;
        return;
    }
    if (hHs >= hd && hHs <= cylinderTop)
        heavyVolume = (hHs - hd) * a + vh;
    else if (hHs > cylinderTop)
        heavyVolume = length * a + vh + TopLiquid(vesselTop - hHs);
    else
        heavyVolume = HeadCap(hHs);

    if (hHs >= hd && hTs <= cylinderTop)
        lightVolume = hLs * a;
    else if (hTs < hd)
        lightVolume = std::max(0.0, HeadCap(hTs) - heavyVolume);
    else if (hHs < hd && hTs <= cylinderTop)
        lightVolume = a * (hLs - (hd - hHs)) + (vh - heavyVolume);
    else if (hHs <= cylinderTop)
        lightVolume = TopLiquid(vesselTop - hTs) + (cylinderTop - hHs) * a;
    else
        lightVolume = std::max(0.0, TopLiquid(vesselTop - hTs) - TopLiquid(vesselTop - hHs));
}

// Sums circular segments along the axis of one head and doubles the result. The branches follow
// the liquid surface past the lower edge of the small end, the axis and the upper edge of the
// small end.
double VesselGeometry::ConicalHorizontalHeads(double h) const
{
    const double r = Radius(), hd = HeadDepth(), dc = coneEndDiameter, d = diameter;
    if (hd <= 0.0 || h <= 0.0)
        return 0.0;
    // The growth of the cone's radius per unit of axial length. It is 0 when coneEndDiameter
    // equals the diameter, but then no h from 0 to d reaches the two branches that divide by it.
    const double k = (r - dc / 2.0) / hd;
    const double delta = r - h;
    double sum = 0.0;
    // The area of a circular segment with half-angle psi in a circle of radius rho.
    auto segment = [](double psi, double rho) {
        return (psi - std::cos(psi) * std::sin(psi)) * rho * rho;
    };
    if (h <= r - dc / 2.0) {
        // The surface is below the small end, so only the part next to the cylinder is wet: from
        // radius delta, where the surface meets the cone, over h / k to the full radius.
        const double span = h / k, dx = span / 150.0;
        for (double x = 0.0; x < span; x += dx) {
            const double rho = delta + k * x;
            if (rho > 0.0)
                sum += (rho * rho * std::acos(vgClampCos(delta / rho)) -
                        delta * std::sqrt(std::max(0.0, rho * rho - delta * delta))) *
                       dx;
        }
    } else if (h <= r) {
        const double dx = hd / 100.0;
        for (double x = 0.0; x < hd; x += dx) {
            const double rho = dc / 2.0 + k * x;
            sum += segment(std::acos(vgClampCos(delta / rho)), rho) * dx;
        }
    } else if (h <= r + dc / 2.0) {
        const double dx = hd / 200.0;
        for (double x = 0.0; x < hd; x += dx) {
            const double rho = dc / 2.0 + k * x;
            sum += segment(VgPi - std::acos(vgClampCos((h - r) / rho)), rho) * dx;
        }
    } else {
        // Above the small end it is shorter to sum the dry segments under the top of the cone and
        // take them from the full head. At h = d the dry span is 0 and the head is full.
        const double full = (d * dc + dc * dc + d * d) * headRatio * d * VgPi / 24.0;
        const double span = (d - h) / k, dx = span / 250.0;
        double empty = 0.0;
        for (double x = 0.0; span > 0.0 && x < span; x += dx) {
            const double rho = k * x + (h - r);
            if (rho > 0.0)
                empty += segment(std::acos(vgClampCos((h - r) / rho)), rho) * dx;
        }
        sum = full - empty;
    }
    return 2.0 * sum;
}

double VesselGeometry::HorizontalLiquid(double h) const
{
    const double d = diameter, r = Radius();
    h = std::clamp(h, 0.0, d);
    // The half-angle of the wetted arc: 0 when empty, pi/2 at half height, pi when full. With d =
    // 2, length = 3 and h = 1 the cylinder holds 1 x pi/2 x 3 = 4.71, half of its 9.42.
    const double theta =
        h <= r ? std::acos(vgClampCos(1.0 - h / r)) : VgPi - std::acos(vgClampCos(h / r - 1.0));
    const double cylinder = (d * d / 4.0) * (theta - std::cos(theta) * std::sin(theta)) * length;
    double heads = 0.0;
    switch (headType) {
    case HeadHemispherical:
        // The two hemispheres together form one sphere, so this is its cap of height h and already
        // counts both heads.
        heads = (1.5 * d - h) * h * h * VgPi / 3.0;
        break;
    case HeadEllipsoidal:
    case HeadTorispherical: {
        // The full volume of one head, by the same factors as HeadVolume. Both heads together hold
        // exactly this at half height, which is where the two formulas below meet.
        const double one = headType == HeadEllipsoidal ? headRatio * d * VgPi * d * d / 12.0
                                                       : headRatio * d * 0.5 * d * d * 0.513;
        const double alpha0 = VgPi / 2.0 - std::acos(vgClampCos(1.0 - headRatio));
        const double span = VgPi / 2.0 - alpha0;
        if (h >= d) {
            heads = 2.0 * one;
        } else if (h > r) {
            const double beta = VgPi / 2.0 + std::asin(vgClampCos(h / r - 1.0));
            const double share = (VgPi - beta - alpha0) / span;
            const double f = std::min(1.0, share * share * (VgPi - theta) / (VgPi / 2.0));
            heads = 2.0 * one - f * one;
        } else {
            const double beta = VgPi / 2.0 - std::asin(vgClampCos(1.0 - h / r));
            const double share = (beta - alpha0) / span;
            // The filled fraction of one head's volume, spread over both heads. With headRatio 1
            // and h = r/2, theta is pi/3, share is 2/3 and f is 4/9 x 2/3, about 0.30.
            const double f = std::min(1.0, share * share * theta / (VgPi / 2.0));
            heads = f * one;
        }
        break;
    }
    case HeadConical:
        heads = ConicalHorizontalHeads(h);
        break;
    default:
        break;
    }
    return cylinder + heads;
}

// Reads the volumes LevelsFromVolumes stored in m_light and m_heavy. In modes 2 and 3 the target
// is a gas volume and g is measured down from the top, which works because the heads are equal.
double VesselGeometry::HeadResidual(double g, int mode) const
{
    double target = 0.0;
    switch (mode) {
    case 0:
        target = m_light + m_heavy;
        break;
    case 1:
        target = m_heavy;
        break;
    case 2:
        target = vesselVolume - (m_light + m_heavy);
        break;
    default:
        target = vesselVolume - m_heavy;
        break;
    }
    return HeadCap(g) - target;
}

double VesselGeometry::HorizontalResidual(double h, int mode) const
{
    const double target = mode == 0 ? m_light + m_heavy : m_heavy;
    const double held = HorizontalLiquid(h);
    // Dividing by the target makes the residual relative; a target of 0 keeps the plain difference
    // to avoid the division.
    return target != 0.0 ? (target - held) / target : target - held;
}

double VesselGeometry::BrentRoot(Residual f, double a, double b, double fa, double fb, int mode)
{
    result = 0;
    // An end with a residual of exactly 0 passes this test and is returned as the root in the
    // first iteration; horizontalRoot depends on that.
    if ((fa > 0.0 && fb > 0.0) || (fa < 0.0 && fb < 0.0)) {
        result = RootNotBracketed;
        return -1.0;
    }
    const double tol = tolerance;
    double c = b, fc = fb, d = 0.0, e = 0.0;
    for (int iter = 0; iter < VgMaxIterations; ++iter) {
        if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
            c = a;
            fc = fa;
            e = d = b - a;
        }
        // Keeps b as the best estimate so far, with c on the other side of the root.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        // The accepted half-width of the bracket: with tolerance 1e-6 and b = 5 it is 1.05e-5. It
        // limits the error in height, not in volume.
        const double tol1 = 2.0 * tol * std::fabs(b) + 0.5 * tol;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol1 || fb == 0.0)
            return b;
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p = 0.0, q = 0.0;
            // Only two distinct points are known, so the step is a secant step; with three it is
            // inverse quadratic interpolation.
            if (a == c) {
                p = 2.0 * m * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0)
                q = -q;
            p = std::fabs(p);
            const double min1 = 3.0 * m * q - std::fabs(tol1 * q);
            const double min2 = std::fabs(e * q);
            // The interpolated step is taken only if it stays within about three quarters of the
            // way to c and is under half the step before last; otherwise the bracket is halved, so
            // convergence can't stall.
            if (2.0 * p < std::min(min1, min2)) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = d;
            }
        } else {
            d = m;
            e = d;
        }
        a = b;
        fa = fb;
        // Moves at least tol1 towards c, or tiny steps would use up the iterations without closing
        // the bracket.
        b += std::fabs(d) > tol1 ? d : (m > 0.0 ? tol1 : -tol1);
        fb = (this->*f)(b, mode);
    }
    result = RootNotConverged;
    return -1.0;
}

// A vertical vessel is solved by where the heavy and total surfaces lie: directly in the cylinder,
// by root finding in a head. A horizontal one is solved for both heights, and the light level is
// their difference. On a non-zero result the caller's levels are left unchanged.
int VesselGeometry::LevelsFromVolumes(double lightVolume,
                                      double heavyVolume,
                                      double& lightLevel,
                                      double& heavyLevel)
{
    m_light = lightVolume;
    m_heavy = heavyVolume;
    result = 0;
    const double d = diameter, r = Radius(), hd = HeadDepth(), vh = headVolume, v = vesselVolume;
    const double vs = lightVolume + heavyVolume;
    const double area4 = VgPi * d * d; // 4 x cross-section
    double hL = 0.0, hH = 0.0;
    // Searches within the depth of one head. The caller must test result before using the height,
    // since a failure returns -1.0.
    auto headRoot = [&](int mode) {
        const double fa = HeadResidual(0.0, mode), fb = HeadResidual(hd, mode);
        return BrentRoot(&VesselGeometry::HeadResidual, 0.0, hd, fa, fb, mode);
    };
    auto resetTiny = [](double x) { return (std::fabs(x) < VgTiny || x < 0.0) ? 0.0 : x; };

    if (!horizontal) {
        const double top = 2.0 * hd + length;
        if (heavyVolume >= vh) {
            // The gas is smaller than one head, so the total surface is in the top head. If vs
            // exceeds v, the gas target is negative and the root finder reports 101.
            if (v - vh < vs) {
                if (v - vh <= heavyVolume) {
                    const double gap = headRoot(3);
                    if (result)
                        return result;
                    hH = top - gap;
                } else {
                    hH = 4.0 * (heavyVolume - vh) / area4 + hd;
                }
                const double gap = headRoot(2);
                if (result)
                    return result;
                hL = resetTiny(top - hH - gap);
            } else {
                hH = 4.0 * (heavyVolume - vh) / area4 + hd;
                hL = 4.0 * lightVolume / area4;
            }
        } else {
            hH = headRoot(1);
            if (result)
                return result;
            if (vs < vh) {
                const double total = headRoot(0);
                if (result)
                    return result;
                hL = total - hH;
            } else if (v - vh < vs) {
                const double gap = headRoot(2);
                if (result)
                    return result;
                hL = top - hH - gap;
            } else {
                // The total surface is in the cylinder. With a cross-section of 3, vh = 2, vs = 8,
                // hd = 1 and hH = 0.5, the light level is 2 + 1 - 0.5 = 2.5.
                hL = 4.0 * (vs - vh) / area4 + hd - hH;
            }
            hL = resetTiny(hL);
        }
        // Reached with a negative value only from the branch with both surfaces in the cylinder,
        // when lightVolume is negative; the other branches have been through resetTiny.
        if (hL < 0.0) {
            result = LevelNegativeVertical;
            return result;
        }
        hH = std::min(hH, top);
        hL = std::min(hL, top - hH);
    } else {
        auto horizontalRoot = [&](int mode, double target) {
            // Half of the volume lies below the axis, so comparing with v / 2 picks the half of
            // the height to search.
            const double a = target > v / 2.0 ? r : 0.0, b = target > v / 2.0 ? d : r;
            double fa = HorizontalResidual(a, mode), fb = HorizontalResidual(b, mode);
            // Because the better end is taken, a volume beyond the vessel's gives the full height
            // d here and not 101 as in the vertical case.
            if ((fa > 0.0 && fb > 0.0) || (fa < 0.0 && fb < 0.0)) {
                // Slightly outside the bracket: the better end is the level.
                if (std::fabs(fa) <= std::fabs(fb))
                    fa = 0.0;
                else
                    fb = 0.0;
            }
            return BrentRoot(&VesselGeometry::HorizontalResidual, a, b, fa, fb, mode);
        };
        hH = horizontalRoot(1, heavyVolume);
        if (result)
            return result;
        if (hH < 0.0) {
            result = LevelNegativeHeavyHorizontal;
            return result;
        }
        const double total = horizontalRoot(0, vs);
        if (result)
            return result;
        if (total < 0.0) {
            result = LevelNegativeLightHorizontal;
            return result;
        }
        // The heights come from two separate searches, each within the tolerance, so a very thin
        // light layer can come out slightly negative and is set to 0.
        hL = resetTiny(total - hH);
        hH = std::min(hH, d);
        hL = std::min(hL, d - hH);
    }
    lightLevel = hL;
    heavyLevel = hH;
    return 0;
}

} // namespace vq4
