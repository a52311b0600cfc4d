// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The saturation line, the boundary between the vapour and near-critical regions and the three
/// region equations of water and steam, from the IAPWS Industrial Formulation 1997 (Revised
/// Release IAPWS R7-97(2012)): region 1 (Gibbs function, equation 7, table 2), region 2 (Gibbs
/// function, equations 15 to 17, tables 10 and 11), region 3 (Helmholtz function, equation 28,
/// table 30), region 4 (saturation-pressure equation 30, table 34) and the B23 boundary
/// (equation 5, table 1).
#include "capeopen/steam/steam1.h"

#include "engine/props/If97Tables.h"

#include <algorithm>
#include <cmath>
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

// Region 1: exponents I, J and coefficients n of table 2.
constexpr Term Region1[] = {
    {0, -2, 0.14632971213167},        {0, -1, -0.84548187169114},
    {0, 0, -0.37563603672040e1},      {0, 1, 0.33855169168385e1},
    {0, 2, -0.95791963387872},        {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},     {0, 5, 0.81214629983568e-3},
    {1, -9, 0.28319080123804e-3},     {1, -7, -0.60706301565874e-3},
    {1, -1, -0.18990068218419e-1},    {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},     {1, 3, -0.52838357969930e-4},
    {2, -3, -0.47184321073267e-3},    {2, 0, -0.30001780793026e-3},
    {2, 1, 0.47661393906987e-4},      {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15},   {3, -4, -0.31679644845054e-4},
    {3, 0, -0.28270797985312e-5},     {3, 6, -0.85205128120103e-9},
    {4, -5, -0.22425281908000e-5},    {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12},   {5, -8, -0.40516996860117e-6},
    {8, -11, -0.12734301741641e-8},   {8, -6, -0.17424871230634e-9},
    {21, -29, -0.68762131295531e-18}, {23, -31, 0.14478307828521e-19},
    {29, -38, 0.26335781662795e-22},  {30, -39, -0.11947622640071e-22},
    {31, -40, 0.18228094581404e-23},  {32, -41, -0.93537087292458e-25},
};

// Regions 2 and 3: the tables of the formulation shared with the engine's own steam formulas.
using if97::Region2Ideal;
using if97::Region2Residual;
using if97::Region3;
constexpr double Region3Log = if97::Region3LogTerm;

// Region 4: coefficients n1..n10 of table 34.
constexpr double Sat[10] = {
    0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,
    -0.32325550322333e7, 0.14915108613530e2,  -0.48232657361591e4, 0.40511340542057e6,
    -0.23855557567849,   0.65017534844798e3,
};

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
    const double th = tK + Sat[8] / (tK - Sat[9]);
    const double a = th * th + Sat[0] * th + Sat[1];
    const double b = Sat[2] * th * th + Sat[3] * th + Sat[4];
    const double c = Sat[5] * th * th + Sat[6] * th + Sat[7];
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
    const double e = beta * beta + Sat[2] * beta + Sat[5];
    const double f = Sat[0] * beta * beta + Sat[3] * beta + Sat[6];
    const double g = Sat[1] * beta * beta + Sat[4] * beta + Sat[7];
    const double d = 2.0 * g / (-f - std::sqrt(f * f - 4.0 * e * g));
    const double tK =
        (Sat[9] + d - std::sqrt((Sat[9] + d) * (Sat[9] + d) - 4.0 * (Sat[8] + Sat[9] * d))) / 2.0;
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
    double g = 0.0, gPi = 0.0, gTau = 0.0;
    for (const Term& c : Region1) {
        const double ai = std::pow(a, c.i), bj = std::pow(b, c.j);
        g += c.n * ai * bj;
        gPi -= c.n * c.i * std::pow(a, c.i - 1) * bj;
        gTau += c.n * ai * c.j * std::pow(b, c.j - 1);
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

double shvpt2(double p, double t, int prop)
{
    if (failed())
        return 0.0;
    const double tK = kelvin(t);
    const double pi = p * MPaPerPsia, tau = 540.0 / tK;
    double g0 = std::log(pi), g0Tau = 0.0;
    for (const if97::Term& c : Region2Ideal) {
        g0 += c.n * std::pow(tau, c.J);
        g0Tau += c.n * c.J * std::pow(tau, c.J - 1);
    }
    const double b = tau - 0.5;
    double gr = 0.0, grPi = 0.0, grTau = 0.0;
    for (const if97::Term& c : Region2Residual) {
        const double pii = std::pow(pi, c.I), bj = std::pow(b, c.J);
        gr += c.n * pii * bj;
        grPi += c.n * c.I * std::pow(pi, c.I - 1) * bj;
        grTau += c.n * pii * c.J * std::pow(b, c.J - 1);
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
    for (const if97::Term& c : Region3) {
        const double di = std::pow(d, c.I), tj = std::pow(tau, c.J);
        f.phi += c.n * di * tj;
        f.phiD += c.n * c.I * std::pow(d, c.I - 1) * tj;
        f.phiDD += c.n * c.I * (c.I - 1) * std::pow(d, c.I - 2) * tj;
        f.phiT += c.n * di * c.J * std::pow(tau, c.J - 1);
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
