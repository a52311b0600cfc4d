// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Steam by IAPWS-IF97 (IAPWS R7-97(2012)): the Gibbs energies of regions 2 and 5, the Helmholtz
/// energy of region 3 with its density found from the pressure, and the boundary between 2 and 3.
#include "engine/props/SteamIf97.h"

#include "engine/props/If97Tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tav {

namespace {

using if97::Region1;
using if97::Region2Ideal;
using if97::Region2Residual;
using if97::Region3;
using if97::Region3LogTerm;
using if97::Region5Ideal;
using if97::Region5Residual;
using if97::Saturation;
using If97Term = if97::Term;
using if97::Powers;

constexpr double If97R = 0.461526; // kJ/(kg K)
constexpr double CriticalT = 647.096;
constexpr double CriticalRho = 322.0;

/// Pressure [MPa] of the boundary between regions 2 and 3 at T [K].
double boundaryPressure(double tK)
{
    return 0.34805185628969e3 + tK * (-0.11671859879975e1 + tK * 0.10192970039326e-2);
}

/// A vapour region's state from its dimensionless Gibbs energy gamma = ln pi + sum n tau^J (the
/// ideal gas, `ideal`) + sum n pi^I t^J (`residual`, in t = tau - shift), at pi = p / 1 MPa and
/// tau = tStar / T: v = R T / p pi gamma_pi, h = R T tau gamma_tau, s = R (tau gamma_tau - gamma).
template <std::size_t NI, std::size_t NR>
SteamState vapourRegion(const If97Term (&ideal)[NI],
                        const If97Term (&residual)[NR],
                        double tStar,
                        double shift,
                        double tK,
                        double pMPa)
{
    const double tau = tStar / tK, t = tau - shift;
    Powers tauTo(tau), piTo(pMPa), tTo(t);
    double g = std::log(pMPa), gp = 1.0 / pMPa, gt = 0.0;
    for (const If97Term& k : ideal) {
        g += k.n * tauTo(k.J);
        gt += k.n * k.J * tauTo(k.J - 1);
    }
    for (const If97Term& k : residual) {
        const double pi = piTo(k.I - 1);
        g += k.n * pi * pMPa * tTo(k.J);
        gp += k.n * k.I * pi * tTo(k.J);
        if (k.J != 0)
            gt += k.n * pi * pMPa * k.J * tTo(k.J - 1);
    }
    return {If97R * tK * gp / 1000.0, If97R * tK * tau * gt, If97R * (tau * gt - g)};
}

/// Region 2: tau = 540 K / T, its residual part in tau - 0.5.
SteamState region2(double tK, double pMPa)
{
    return vapourRegion(Region2Ideal, Region2Residual, 540.0, 0.5, tK, pMPa);
}

/// Pressure [MPa] of region 3 at rho [kg/m3] and T [K], and its slope in rho.
double region3Pressure(double rho, double tK, double* dpdrho)
{
    const double d = rho / CriticalRho, t = CriticalT / tK;
    Powers dTo(d), tTo(t);
    double fd = Region3LogTerm / d, fdd = -Region3LogTerm / (d * d);
    for (const If97Term& k : Region3) {
        const double tj = tTo(k.J);
        fd += k.n * k.I * dTo(k.I - 1) * tj;
        fdd += k.n * k.I * (k.I - 1) * dTo(k.I - 2) * tj;
    }
    const double rt = If97R * tK / 1000.0; // MPa m3/kg
    *dpdrho = rt * (2.0 * d * fd + d * d * fdd);
    return rt * rho * d * fd;
}

/// Density [kg/m3] of region 3 at T [K], from the critical temperature up, and p [MPa], from the
/// boundary pressure to 100 MPa. Between 0.9 times the density of region 2 at the boundary and
/// 850 kg/m3 the pressure rises with the density; Newton's method is kept inside that bracket,
/// which it narrows.
double region3Density(double tK, double pMPa)
{
    double lo = 0.9 / region2(tK, boundaryPressure(tK)).v, hi = 850.0;
    double rho = 0.5 * (lo + hi);
    for (int it = 0; it < 100; ++it) {
        double slope = 0.0;
        const double f = region3Pressure(rho, tK, &slope) - pMPa;
        (f > 0.0 ? hi : lo) = rho;
        double next = slope > 0.0 ? rho - f / slope : 0.5 * (lo + hi);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::fabs(next - rho) < 1e-12 * rho)
            return next;
        rho = next;
    }
    return rho;
}

/// The Helmholtz energy of region 3, phi = n1 ln d + sum n d^I t^J, and its derivatives in
/// d = rho / 322 kg/m3 and t = 647.096 K / T.
struct Helmholtz
{
    double f = 0, fd = 0, fdd = 0, ft = 0, ftt = 0, fdt = 0;
};

Helmholtz region3Helmholtz(double d, double t)
{
    Helmholtz a;
    a.f = Region3LogTerm * std::log(d);
    a.fd = Region3LogTerm / d;
    a.fdd = -Region3LogTerm / (d * d);
    Powers dTo(d), tTo(t);
    for (const If97Term& k : Region3) {
        const double dI = dTo(k.I), tJ = tTo(k.J);
        a.f += k.n * dI * tJ;
        a.fd += k.n * k.I * dTo(k.I - 1) * tJ;
        a.fdd += k.n * k.I * (k.I - 1) * dTo(k.I - 2) * tJ;
        a.ft += k.n * k.J * dI * tTo(k.J - 1);
        a.ftt += k.n * k.J * (k.J - 1) * dI * tTo(k.J - 2);
        a.fdt += k.n * k.I * k.J * dTo(k.I - 1) * tTo(k.J - 1);
    }
    return a;
}

/// The density [kg/m3] of one side of region 3's isotherm at T [K] below the critical temperature
/// and p [MPa], by Newton's method: the liquid's from above it (from the density of region 1 at
/// 623.15 K and p, and 2 % more), the vapour's from below (from that of region 2 at the boundary
/// pressure). Along the liquid's branch the isotherm p(rho) is convex, along the vapour's
/// concave, so the steps come to the root from their side without passing it. 0 where they leave
/// the branch (the slope not positive, or the density past the critical): that phase has no state
/// there.
double region3SideDensity(double tK, double pMPa, bool liquid)
{
    double rho = 0.0;
    if (liquid) {
        const SteamState at = waterIf97Region1(If97Region1ToK, pMPa);
        if (!(at.v > 0.0))
            return 0.0;
        rho = 1.02 / at.v;
    } else {
        rho = 1.0 / region2(tK, boundaryPressure(tK)).v;
    }
    for (int it = 0; it < 100; ++it) {
        double slope = 0.0;
        const double f = region3Pressure(rho, tK, &slope) - pMPa;
        if (!(slope > 0.0))
            return 0.0;
        const double next = rho - f / slope;
        if (liquid ? !(next > CriticalRho) : !(next > 0.0 && next < CriticalRho))
            return 0.0;
        if (std::fabs(next - rho) < 1e-12 * rho)
            return next;
        rho = next;
    }
    return 0.0;
}

/// Region 3's state at T and p: below the critical temperature the vapour's (v 0 where it has
/// none), above it the one fluid's.
SteamState region3(double tK, double pMPa)
{
    const double rho =
        tK < CriticalT ? region3SideDensity(tK, pMPa, false) : region3Density(tK, pMPa);
    if (!(rho > 0.0))
        return {};
    const double d = rho / CriticalRho, t = CriticalT / tK;
    const Helmholtz a = region3Helmholtz(d, t);
    return {1.0 / rho, If97R * tK * (t * a.ft + d * a.fd), If97R * (t * a.ft - a.f)};
}

/// Region 5: tau = 1000 K / T, its residual part in tau itself.
SteamState region5(double tK, double pMPa)
{
    return vapourRegion(Region5Ideal, Region5Residual, 1000.0, 0.0, tK, pMPa);
}

} // namespace

SteamState waterIf97Region1(double tK, double pMPa)
{
    const double pi = pMPa / 16.53, tau = 1386.0 / tK;
    const double a = 7.1 - pi, b = tau - 1.222;
    Powers aTo(a), bTo(b);
    double g = 0.0, gp = 0.0, gt = 0.0;
    for (const If97Term& k : Region1) {
        const double ai = aTo(k.I), bj = bTo(k.J);
        g += k.n * ai * bj;
        if (k.I != 0)
            gp -= k.n * k.I * aTo(k.I - 1) * bj;
        if (k.J != 0)
            gt += k.n * ai * k.J * bTo(k.J - 1);
    }
    return {If97R * tK * pi * gp / pMPa / 1000.0, If97R * tK * tau * gt, If97R * (tau * gt - g)};
}

double waterIf97Region1Cp(double tK, double pMPa)
{
    const double tau = 1386.0 / tK;
    const double a = 7.1 - pMPa / 16.53, b = tau - 1.222;
    Powers aTo(a), bTo(b);
    double gtt = 0.0;
    for (const If97Term& k : Region1)
        if (k.J != 0 && k.J != 1)
            gtt += k.n * aTo(k.I) * k.J * (k.J - 1) * bTo(k.J - 2);
    return -If97R * tau * tau * gtt;
}

double waterIf97SaturationMPa(double tK)
{
    const double* n = Saturation;
    const double th = tK + n[8] / (tK - n[9]);
    const double a = th * th + n[0] * th + n[1];
    const double b = n[2] * th * th + n[3] * th + n[4];
    const double c = n[5] * th * th + n[6] * th + n[7];
    return std::pow(2.0 * c / (-b + std::sqrt(b * b - 4.0 * a * c)), 4);
}

double waterIf97SaturationK(double pMPa)
{
    const double* n = Saturation;
    const double beta = std::pow(pMPa, 0.25);
    const double e = beta * beta + n[2] * beta + n[5];
    const double f = n[0] * beta * beta + n[3] * beta + n[6];
    const double g = n[1] * beta * beta + n[4] * beta + n[7];
    const double d = 2.0 * g / (-f - std::sqrt(f * f - 4.0 * e * g));
    return (n[9] + d - std::sqrt((n[9] + d) * (n[9] + d) - 4.0 * (n[8] + n[9] * d))) / 2.0;
}

bool compressedWaterTerms(double tK, double pMPa, CompressedWater& out)
{
    out = {};
    if (!(tK >= If97Region1FromK && tK <= If97Region1ToK) || !(pMPa > 0.0))
        return false;
    const double ps = waterIf97SaturationMPa(tK);
    const SteamState sat = waterIf97Region1(tK, ps);
    if (!(sat.v > 0.0))
        return false;
    out.v = out.vSat = sat.v;
    if (!(pMPa > ps))
        return true;
    const SteamState at = waterIf97Region1(tK, std::min(pMPa, If97Region1MaxMPa));
    if (!(at.v > 0.0))
        return false;
    out.v = at.v;
    out.dh = at.h - sat.h;
    out.ds = at.s - sat.s;
    return true;
}

bool waterIf97Region3Liquid(double tK, double pMPa, SteamState& out, double* cp)
{
    if (!(tK >= If97Region1ToK && tK <= If97Region3ToK) || !(pMPa <= If97Region1MaxMPa) ||
        !(pMPa > boundaryPressure(tK)))
        return false;
    const bool below = tK < CriticalT;
    const double rho = below ? region3SideDensity(tK, pMPa, true) : region3Density(tK, pMPa);
    if (!(rho > 0.0))
        return false;
    // Table 31 of the release: h = R T (t phi_t + d phi_d), s = R (t phi_t - phi), cp = R (-t^2
    // phi_tt + (d phi_d - d t phi_dt)^2 / (2 d phi_d + d^2 phi_dd)).
    const double d = rho / CriticalRho, t = CriticalT / tK;
    const Helmholtz a = region3Helmholtz(d, t);
    out = {1.0 / rho, If97R * tK * (t * a.ft + d * a.fd), If97R * (t * a.ft - a.f)};
    const double m = d * a.fd - d * t * a.fdt;
    *cp = If97R * (-t * t * a.ftt + m * m / (2.0 * d * a.fd + d * d * a.fdd));
    return true;
}

SteamState steamIf97Region5(double tK, double pMPa)
{
    return region5(tK, pMPa);
}

SteamState steamIf97(double tK, double pMPa)
{
    if (tK <= 863.15 && pMPa > boundaryPressure(tK))
        return region3(tK, pMPa);
    return region2(tK, pMPa);
}

} // namespace tav
