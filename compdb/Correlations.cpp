// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Evaluation of the DIPPR equations, the Henry's-law constant and the ideal-gas heat-capacity
/// polynomial. Equation forms as in the DIPPR 801 project documentation (Rowley et al., "DIPPR
/// Data Compilation of Pure Chemical Properties", BYU, equations 100 to 107 and 114).
#include "compdb/Correlations.h"

#include "basekit/NkDippr.h"

#include <cmath>

namespace {

// Reduced temperatures at or above 1 - 2^-23 count as critical for the equations 106 and 114.
constexpr double TrCritical = 1.0 - 1.0 / 8388608.0;

double horner(double x, const double* c, int n)
{
    double y = 0.0;
    for (int k = n - 1; k >= 0; --k)
        y = y * x + c[k];
    return y;
}

const char* const DipprNames[] = {"LIBRARY Solid Density",
                                  "LIBRARY Liquid Density",
                                  "LIBRARY Vapor Pressure",
                                  "LIBRARY Heat of Vaporization",
                                  "LIBRARY Solid Heat Capacity",
                                  "LIBRARY Liquid Heat Capacity",
                                  "LIBRARY IG Heat Capacity",
                                  "LIBRARY Unused",
                                  "LIBRARY Liquid Viscosity",
                                  "LIBRARY Vapor Viscosity",
                                  "LIBRARY Liquid Thermal Conductivity",
                                  "LIBRARY Vapor Thermal Conductivity",
                                  "LIBRARY Surface Tension"};

} // namespace

double CalcDippr100(const double& T, double A, double B, double C, double D, double E)
{
    const double c[5] = {A, B, C, D, E};
    return horner(T, c, 5);
}

double CalcDippr101(const double& T, double A, double B, double C, double D, double E)
{
    return std::exp(A + B / T + C * std::log(T) + D * std::pow(T, E));
}

double CalcDippr102(const double& T, double A, double B, double C, double D)
{
    return A * std::pow(T, B) / (1.0 + C / T + D / (T * T));
}

double CalcDippr103(const double& T, double A, double B, double C, double D)
{
    return A + B * std::exp(-C / std::pow(T, D));
}

double CalcDippr104(const double& T, double A, double B, double C, double D, double E)
{
    const double t3 = T * T * T;
    const double t8 = t3 * t3 * T * T;
    return A + B / T + C / t3 + D / t8 + E / (t8 * T);
}

double CalcDippr105(const double& T, double A, double B, double C, double D)
{
    const double tau = C != 0.0 ? 1.0 - T / C : 0.0;
    if (tau < 0.0)
        return 0.0;
    const double p = std::pow(tau, D);
    if (std::isnan(p))
        return p;
    if (B < 0.0)
        return 0.0;
    const double q = std::pow(B, 1.0 + p);
    if (std::isnan(q))
        return q;
    return A / q;
}

double
CalcDippr106(const double& T, const double& Tc, double A, double B, double C, double D, double E)
{
    const double tr = T / Tc;
    if (!(tr < TrCritical))
        return 0.0;
    return A * std::pow(1.0 - tr, B + tr * (C + tr * (D + tr * E)));
}

double CalcDippr107(const double& T, double A, double B, double C, double D, double E)
{
    // (x/sinh x) tends to 1 as x goes to 0; the limit keeps C = 0 from giving 0/0.
    const double x = C / T;
    const double s = x != 0.0 ? x / std::sinh(x) : 1.0;
    const double z = E / T;
    const double c = z / std::cosh(z);
    return A + B * s * s + D * c * c;
}

double CalcDippr114(const double& T, const double& Tc, double A, double B, double C, double D)
{
    if (!(T / Tc < TrCritical))
        return 0.0;
    const double t = 1.0 - T / Tc;
    const double t2 = t * t;
    return A * A / t + B - 2.0 * A * C * t - A * D * t2 - C * C * t2 * t / 3.0 -
           C * D * t2 * t2 / 2.0 - D * D * t2 * t2 * t / 5.0;
}

double CalcHenry(const double& T, double A, double B, double C, double D)
{
    const double tR = T * 9.0 / 5.0;
    return std::exp(A / tR + B * std::log(tR) + C * tR + D);
}

int GetDIPPRName(std::string& text, unsigned dataId)
{
    if (dataId < 65 || dataId > 77)
        return 0;
    text = DipprNames[dataId - 65];
    return 1;
}

double CalcDippr(const Nkv* item, const double& T, const double& Tc)
{
    if (item == nullptr || item->GetLength() < 18)
        return 0.0;
    // Items read back from a record file are plain variable items; view their bytes as DIPPR.
    NkDippr view(item->GetDataID(), 0);
    static_cast<Nkv&>(view) = *item;
    unsigned eq = 0;
    double lo, vlo, hi, vhi, A, B, C, D, E;
    const int n = view.Unload(eq, lo, vlo, hi, vhi, A, B, C, D, E);
    if (n == 0)
        return 0.0;
    switch (eq) {
    case 100:
        return CalcDippr100(T, A, B, C, D, E);
    case 101:
        return CalcDippr101(T, A, B, C, D, E);
    case 102:
        return CalcDippr102(T, A, B, C, D);
    case 103:
        return CalcDippr103(T, A, B, C, D);
    case 104:
        return CalcDippr104(T, A, B, C, D, E);
    case 105:
        return CalcDippr105(T, A, B, C, D);
    case 106:
        return CalcDippr106(T, Tc, A, B, C, D, E);
    case 107:
        return CalcDippr107(T, A, B, C, D, E);
    case 114:
        return CalcDippr114(T, Tc, A, B, C, D);
    default:
        return 0.0;
    }
}

double CalcHenry(const Nkv* item, const double& T, const double&)
{
    float c[4] = {0, 0, 0, 0};
    if (item && item->GetLength() <= static_cast<int>(sizeof c))
        item->GetFloatData(c, 4);
    return CalcHenry(T, c[0], c[1], c[2], c[3]);
}

double CalcIGHC(const Nkv* item, const double& T, const double&)
{
    float c[6] = {0, 0, 0, 0, 0, 0};
    if (item && item->GetLength() <= static_cast<int>(sizeof c))
        item->GetFloatData(c, 6);
    const double d[6] = {c[0], c[1], c[2], c[3], c[4], c[5]};
    return horner(T, d, 6);
}
