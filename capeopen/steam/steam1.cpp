// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The saturation line, the boundary between the vapour and near-critical regions and the three
/// region equations of water and steam, from the IAPWS Industrial Formulation 1997 (Revised
/// Release IAPWS R7-97(2012)): region 1 (Gibbs function, equation 7, table 2), region 2 (Gibbs
/// function, equations 15 to 17, tables 10 and 11), region 3 (Helmholtz function, equation 28,
/// table 30), region 4 (saturation-pressure equation 30, table 34), region 5 (Gibbs function,
/// equations 32 to 34, tables 37 and 38) and the B23 boundary (equation 5, table 1).
#include "capeopen/steam/steam1.h"

#include "engine/props/If97Tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace tav::steam {

namespace {

constexpr double R = 0.461526; // specific gas constant [kJ/(kg K)]
constexpr double Tc = 647.096; // [K]
constexpr double RhoC = 322.0; // [kg/m3]

struct Term
{
    int i;
    int j;
    double n;
};

// Region 1 and the saturation line: the tables of the formulation shared with the engine.
using if97::Region1;
using if97::Saturation;

// Regions 2 and 3: the tables of the formulation shared with the engine's own steam formulas.
using if97::Region2Ideal;
using if97::Region2Residual;
using if97::Region3;
constexpr double Region3Log = if97::Region3LogTerm;

// The B23 boundary: n1..n3 of table 1 (pressure as a function of temperature).
constexpr double B23[3] = {0.34805185628969e3, -0.11671859879975e1, 0.10192970039326e-2};

std::string fmt(const char* format, double a, double b, double c)
{
    char buf[200];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

/// Saturation pressure [MPa] at T [K], equation 30.
double satPressureMPa(double tK)
{
    const double th = tK + Saturation[8] / (tK - Saturation[9]);
    const double a = th * th + Saturation[0] * th + Saturation[1];
    const double b = Saturation[2] * th * th + Saturation[3] * th + Saturation[4];
    const double c = Saturation[5] * th * th + Saturation[6] * th + Saturation[7];
    return std::pow(2.0 * c / (-b + std::sqrt(b * b - 4.0 * a * c)), 4);
}

/// Converts a specific property of the formulation's units into the library's units.
double toEnglish(double value, int prop)
{
    switch (prop) {
    case Entropy:
        return value / KJPerKgKPerBtuPerLbR;
    case Enthalpy:
        return value / KJPerKgPerBtuPerLb;
    default:
        return value * Ft3PerLbPerM3PerKg;
    }
}

} // namespace

SteamState& state()
{
    static SteamState s;
    return s;
}

void clearState()
{
    SteamState& s = state();
    s.error = 0;
    s.text.clear();
    s.liquidCached = false;
    s.vapourCached = false;
}

void setError(int code, const std::string& text)
{
    SteamState& s = state();
    if (s.error == 0) {
        s.error = code;
        s.text = text;
    }
}

bool failed()
{
    return state().error != 0;
}

double psl(double t, double* dpdt)
{
    if (dpdt)
        *dpdt = 0.0;
    if (failed())
        return 0.0;
    const double tK = kelvin(t);
    if (tK < 273.15 - 1e-9 || tK > Tc + 1e-9) {
        setError(
            ErrorOutOfRange,
            fmt("Steam tables: %.2f F is outside the saturation line of water (%.2f to %.2f F)", t,
                MinTempF, CritTempF));
        return 0.0;
    }
    const double p = satPressureMPa(tK) / MPaPerPsia;
    if (dpdt) {
        // Central difference of the explicit equation, one-sided at the ends of the line.
        const double h = 1e-4;
        const double lo = std::max(273.15, tK - h), hi = std::min(Tc, tK + h);
        *dpdt = (satPressureMPa(hi) - satPressureMPa(lo)) / (hi - lo) / MPaPerPsia / 1.8;
    }
    return p;
}

double tsl(double p)
{
    if (failed())
        return 0.0;
    const double pMPa = p * MPaPerPsia;
    if (!(pMPa >= 611.212677e-6 * (1.0 - 1e-9)) || pMPa > 22.064 * (1.0 + 1e-9)) {
        setError(ErrorOutOfRange,
                 fmt("Steam tables: %.6g psia is outside the saturation line of water (%.5f to "
                     "%.2f psia)",
                     p, 611.212677e-6 / MPaPerPsia, CritPressure));
        return 0.0;
    }
    // Equation 31 of the release.
    const double beta = std::pow(pMPa, 0.25);
    const double e = beta * beta + Saturation[2] * beta + Saturation[5];
    const double f = Saturation[0] * beta * beta + Saturation[3] * beta + Saturation[6];
    const double g = Saturation[1] * beta * beta + Saturation[4] * beta + Saturation[7];
    const double d = 2.0 * g / (-f - std::sqrt(f * f - 4.0 * e * g));
    const double tK = (Saturation[9] + d -
                       std::sqrt((Saturation[9] + d) * (Saturation[9] + d) -
                                 4.0 * (Saturation[8] + Saturation[9] * d))) /
                      2.0;
    return fahrenheit(tK);
}

double p23t(double t)
{
    const double tK = kelvin(t);
    return (B23[0] + B23[1] * tK + B23[2] * tK * tK) / MPaPerPsia;
}

double shvpt1(double p, double t, int prop)
{
    if (failed())
        return 0.0;
    const double tK = kelvin(t);
    const double pi = p * MPaPerPsia / 16.53, tau = 1386.0 / tK;
    const double a = 7.1 - pi, b = tau - 1.222;
    if97::Powers aTo(a), bTo(b);
    double g = 0.0, gPi = 0.0, gTau = 0.0;
    for (const if97::Term& c : Region1) {
        const double ai = aTo(c.I), bj = bTo(c.J);
        g += c.n * ai * bj;
        gPi -= c.n * c.I * aTo(c.I - 1) * bj;
        gTau += c.n * ai * c.J * bTo(c.J - 1);
    }
    double value = 0.0;
    switch (prop) {
    case Entropy:
        value = R * (tau * gTau - g);
        break;
    case Enthalpy:
        value = R * tK * tau * gTau;
        break;
    default:
        value = R * tK * pi * gPi / (p * MPaPerPsia) / 1000.0;
        break;
    }
    return toEnglish(value, prop);
}

namespace {

/// A vapour region's property from its dimensionless Gibbs energy gamma = ln pi + sum n tau^J
/// (the ideal gas) + sum n pi^I b^J (the residual, in b = tau - shift), at pi = p / 1 MPa and
/// tau = tStar / T.
template <std::size_t NI, std::size_t NR>
double vapourRegion(const if97::Term (&ideal)[NI],
                    const if97::Term (&residual)[NR],
                    double tStar,
                    double shift,
                    double p,
                    double t,
                    int prop)
{
    if (failed())
        return 0.0;
    const double tK = kelvin(t);
    const double pi = p * MPaPerPsia, tau = tStar / tK;
    const double b = tau - shift;
    if97::Powers tauTo(tau), piTo(pi), bTo(b);
    double g0 = std::log(pi), g0Tau = 0.0;
    for (const if97::Term& c : ideal) {
        g0 += c.n * tauTo(c.J);
        g0Tau += c.n * c.J * tauTo(c.J - 1);
    }
    double gr = 0.0, grPi = 0.0, grTau = 0.0;
    for (const if97::Term& c : residual) {
        const double pii = piTo(c.I), bj = bTo(c.J);
        gr += c.n * pii * bj;
        grPi += c.n * c.I * piTo(c.I - 1) * bj;
        grTau += c.n * pii * c.J * bTo(c.J - 1);
    }
    double value = 0.0;
    switch (prop) {
    case Entropy:
        value = R * (tau * (g0Tau + grTau) - (g0 + gr));
        break;
    case Enthalpy:
        value = R * tK * tau * (g0Tau + grTau);
        break;
    default:
        value = R * tK * pi * (1.0 / pi + grPi) / (p * MPaPerPsia) / 1000.0;
        break;
    }
    return toEnglish(value, prop);
}

} // namespace

double shvpt2(double p, double t, int prop)
{
    return vapourRegion(Region2Ideal, Region2Residual, 540.0, 0.5, p, t, prop);
}

double shvpt5(double p, double t, int prop)
{
    return vapourRegion(if97::Region5Ideal, if97::Region5Residual, 1000.0, 0.0, p, t, prop);
}

namespace {

/// Helmholtz function of region 3 and its derivatives at reduced density d and tau.
struct Helmholtz
{
    double phi = 0, phiD = 0, phiDD = 0, phiT = 0;
};

Helmholtz region3(double d, double tau)
{
    Helmholtz f;
    f.phi = Region3Log * std::log(d);
    f.phiD = Region3Log / d;
    f.phiDD = -Region3Log / (d * d);
    if97::Powers dTo(d), tauTo(tau);
    for (const if97::Term& c : Region3) {
        const double di = dTo(c.I), tj = tauTo(c.J);
        f.phi += c.n * di * tj;
        f.phiD += c.n * c.I * dTo(c.I - 1) * tj;
        f.phiDD += c.n * c.I * (c.I - 1) * dTo(c.I - 2) * tj;
        f.phiT += c.n * di * c.J * tauTo(c.J - 1);
    }
    return f;
}

} // namespace

double shpvt3(double v, double t, int prop)
{
    if (failed() || v <= 0.0)
        return 0.0;
    const double tK = kelvin(t);
    const double rho = Ft3PerLbPerM3PerKg / v; // kg/m3
    const double d = rho / RhoC, tau = Tc / tK;
    const Helmholtz f = region3(d, tau);
    switch (prop) {
    case Entropy:
        return R * (tau * f.phiT - f.phi) / KJPerKgKPerBtuPerLbR;
    case Enthalpy:
        return R * tK * (tau * f.phiT + d * f.phiD) / KJPerKgPerBtuPerLb;
    default:
        return rho * R * tK * d * f.phiD / 1000.0 / MPaPerPsia;
    }
}

double dpdv3(double v, double t)
{
    const double tK = kelvin(t);
    const double rho = Ft3PerLbPerM3PerKg / v;
    const double d = rho / RhoC, tau = Tc / tK;
    const Helmholtz f = region3(d, tau);
    const double dpdrho = R * tK * (2.0 * d * f.phiD + d * d * f.phiDD) / 1000.0 / MPaPerPsia;
    return -dpdrho * rho / v; // drho/dv = -rho/v
}

} // namespace tav::steam
