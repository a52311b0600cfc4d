// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's heat capacities and ideal-gas functions.
#include "previous/legacycalc/MixtureHeat4.h"

#include "engine/CompData.h"
#include "engine/props/HeatCapacity.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <cmath>

namespace vq4 {

namespace {

/// J/(kmol K) to Btu/(lbmol R).
constexpr double MhJToBtu = 0.000238845;
constexpr double MhReferenceK = 298.15;

double mhPolyEntropy(const double* a, double TK)
{
    const double r = MhReferenceK;
    return a[0] * std::log(TK / r) + a[1] * (TK - r) + a[2] / 2.0 * (TK * TK - r * r) +
           a[3] / 3.0 * (std::pow(TK, 3) - std::pow(r, 3)) +
           a[4] / 4.0 * (std::pow(TK, 4) - std::pow(r, 4)) +
           a[5] / 5.0 * (std::pow(TK, 5) - std::pow(r, 5));
}

double mhPolyCp(const double* a, double TK)
{
    double cp = 0.0, t = 1.0;
    for (int k = 0; k < 6; ++k, t *= TK)
        cp += a[k] * t;
    return cp;
}

/// Whether component i has the hyperbolic correlation: its A is not 0, and its record holds that
/// equation (107) with a C to divide by; the database also keeps other equations in the same
/// coefficients, which the hyperbolic form would misread.
bool mhHyperbolic(short i)
{
    const CHEMC_RECORD* c = chc[i];
    return c && c->dighc[0] != 0.0f && c->dighc_eq == 107 && c->dighc[2] != 0.0f;
}

void mhCoefficients(short i, double* a)
{
    for (int k = 0; k < 6; ++k)
        a[k] = cmp[i]->ighc[k];
}

} // namespace

double cp_flash(float* x, double T, double P, short phase, float* species)
{
    return E_cp(x, T, P, phase, species);
}

double isen_exp(float* x, double T, double P, short phase)
{
    // The current engine's exponent: the same finite difference, with the slope's volume and
    // pressure taken at the middle of the pressure step, so that an ideal gas gives its Cp/Cv.
    return Kapa(x, T, P, phase);
}

double hideal_molar(float* x, double T)
{
    return h_idealgas(x, T);
}

double dippr_cp_comp(short i, double T)
{
    const double TK = T / 1.8;
    if (mhHyperbolic(i)) {
        const float* d = chc[i]->dighc;
        const double c = d[2] / TK / std::sinh(d[2] / TK);
        const double e = d[4] / TK / std::cosh(d[4] / TK);
        return MhJToBtu * (d[0] + d[1] * c * c + d[3] * e * e);
    }
    double a[6];
    mhCoefficients(i, a);
    return mhPolyCp(a, TK);
}

double dippr_s_comp(short i, double T)
{
    const double TK = T / 1.8;
    if (mhHyperbolic(i) && chc[i]->dighc[2] > 0.0f) {
        const float* d = chc[i]->dighc;
        const auto F = [d](double t) {
            const double c = d[2] / t, e = d[4] / t;
            return d[0] * std::log(t) + d[1] * (c / std::tanh(c) - std::log(std::sinh(c))) -
                   d[3] * (e * std::tanh(e) - std::log(std::cosh(e)));
        };
        return MhJToBtu * (F(TK) - F(MhReferenceK));
    }
    double a[6];
    mhCoefficients(i, a);
    return mhPolyEntropy(a, TK);
}

double dippr_hideal_mix(float* x, double T)
{
    double h = 0.0;
    for (short i = 0; i < nc; ++i)
        if (x[i] != 0.0f)
            h += x[i] * DIPPR_Comp_Hideal(i, T, cmp[i]->hoffset);
    return h;
}

double dippr_sideal_mix(float* x, double T)
{
    double s = 0.0;
    for (short i = 0; i < nc; ++i)
        if (x[i] != 0.0f)
            s += x[i] * dippr_s_comp(i, T);
    return s;
}

void cp_coef_sum(float* x, double* sums)
{
    idealcp(x, sums);
}

double cpideal(float* x, double T)
{
    float y[MaxComps] = {};
    float total = 0.0f;
    normalize(x, nc, y, &total);
    if (total <= 0.0f)
        return 0.0;
    if (CP_option == 1) {
        double cp = 0.0;
        for (short i = 0; i < nc; ++i)
            if (y[i] != 0.0f)
                cp += y[i] * dippr_cp_comp(i, T);
        return cp;
    }
    double a[6];
    cp_coef_sum(y, a);
    return mhPolyCp(a, T / 1.8);
}

} // namespace vq4
