// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Grayson-Streed K-values (H. G. Grayson and C. W. Streed, 6th World Petroleum Congress, 1963,
/// after K. C. Chao and J. D. Seader, AIChE J. 7 (1961) 598) and the Redlich-Kwong enthalpy,
/// entropy and compressibility factor (O. Redlich and J. N. S. Kwong, Chem. Rev. 44 (1949) 233).
#include "engine/thermo/GraysonStreed.h"

#include "engine/props/LiquidVolume.h"
#include "engine/thermo/CompVector.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>

namespace {

/// The work record is filled by the component pre-calculation of the job; without it the models
/// have no constants, which is reported instead of reading a null record.
bool workRecordReady()
{
    if (gs_ptr)
        return true;
    tav::reportModelUnavailable(
        "Grayson-Streed work record (the component pre-calculation has not run)");
    return false;
}

/// T^1.25, which the mixture terms and the fugacity coefficients of one K evaluation both take:
/// formed once per temperature.
double tPow125(double T)
{
    static double lastT = std::nan(""), lastPow = 0.0;
    if (T != lastT) {
        lastPow = std::pow(T, 1.25);
        lastT = T;
    }
    return lastPow;
}

// Mixture terms need the normalised composition; the models pass normalised arrays.
void mixTerms(const float* x, double T, double* g, double* f)
{
    *g = prodsum(x, gs_ptr->sqa, nc) / tPow125(T);
    *f = prodsum(x, gs_ptr->b, nc) / T;
}

/// The pure-liquid terms of gslqvi at one temperature and pressure, kept with the constants they
/// were formed from: a flash evaluates its K-values at one state many times.
struct PureLiquidTerms
{
    double T = std::nan(""), P = std::nan("");
    int n = 0;
    float tc[MaxComps], pc[MaxComps], omega[MaxComps];
    short id[MaxComps];
    float lognu[MaxComps];

    bool holds(double t, double p) const
    {
        if (t != T || p != P || n != nc)
            return false;
        for (int i = 0; i < n; ++i) {
            const CP_RECORD& c = *cmp[i];
            if (c.tc != tc[i] || c.pc != pc[i] || c.p43 != omega[i] || idcom[i] != id[i])
                return false;
        }
        return true;
    }
};

} // namespace

void zrk(float* x, double T, double P, short phase, float* Z, float* g, float* f)
{
    double gg = 0.0, ff = 0.0;
    if (!workRecordReady()) {
        *g = *f = 0.0f;
        *Z = 1.0f;
        return;
    }
    mixTerms(x, T, &gg, &ff);
    *g = static_cast<float>(gg);
    *f = static_cast<float>(ff);
    if (phase == 0) {
        densl(x, T, P, Z);
        return;
    }
    const double A = gg * gg * P;
    const double B = ff * P;
    const double c1 = A - B - B * B;
    double z = 1.0;
    for (int it = 0; it < 20; ++it) {
        const double fz = ((z - 1.0) * z + c1) * z - A * B;
        if (std::fabs(fz) <= 1e-6)
            break;
        const double d = (3.0 * z - 2.0) * z + c1;
        if (d == 0.0)
            break;
        z -= fz / d;
    }
    if (z < 0.3)
        z = 0.3;
    *Z = static_cast<float>(z);
}

void rkphi(double T, double P, double g, double f, double Z, float* lnphi, short* fail)
{
    *fail = 0;
    if (!workRecordReady()) {
        *fail = 1;
        return;
    }
    const double B = f * P;
    if (B >= Z) {
        *fail = 1;
        return;
    }
    const double As = g * tPow125(T);
    const double Bs = f * T;
    const double lnzb = std::log(Z - B);
    const double l1 = std::log(1.0 + B / Z);
    for (short i = 0; i < nc; ++i) {
        const double ai = gs_ptr->sqa[i];
        const double bi = gs_ptr->b[i];
        lnphi[i] = static_cast<float>(bi * (Z - 1.0) / Bs - lnzb -
                                      (2.0 * ai / As - bi / Bs) * (g * g / f) * l1);
    }
}

void gslqvi(double T, double P, float* lognu)
{
    static PureLiquidTerms kept;
    if (kept.holds(T, P)) {
        std::copy(kept.lognu, kept.lognu + nc, lognu);
        return;
    }
    kept.n = 0;
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD& c = *cmp[i];
        const double tr = T / c.tc;
        const double pr = P / c.pc;
        double l0 = 0.0;
        if (idcom[i] == 1) {
            l0 = 1.50709 + 2.74283 / tr - 0.0211 * tr + 0.00011 * tr * tr + 0.008585 * pr;
        } else if (idcom[i] == 2) {
            l0 = 1.36822 - 1.54831 / tr + 0.02889 * tr * tr - 0.01076 * tr * tr * tr +
                 (0.10486 - 0.02529 * tr) * pr;
        } else {
            l0 = 2.05135 - 2.10899 / tr - 0.19396 * tr * tr + 0.02282 * tr * tr * tr +
                 (0.08852 - 0.00872 * tr * tr) * pr + (0.00203 * tr - 0.00353) * pr * pr;
        }
        // Hydrogen and methane have correlations of their own without the acentric term (their
        // p43 is the general acentric factor the pre-calculation copies into an empty one).
        double l1 = 0.0;
        if (idcom[i] != 1 && idcom[i] != 2) {
            const double t1 = std::min(tr, 1.0);
            l1 =
                -4.23893 + 8.65808 * t1 - 1.2206 / t1 - 3.15224 * t1 * t1 * t1 - 0.025 * (pr - 0.6);
        }
        lognu[i] = static_cast<float>(l0 - std::log10(pr) + c.p43 * l1);
        kept.tc[i] = c.tc;
        kept.pc[i] = c.pc;
        kept.omega[i] = c.p43;
        kept.id[i] = idcom[i];
        kept.lognu[i] = lognu[i];
    }
    kept.T = T;
    kept.P = P;
    kept.n = nc;
}

void gslqri(float* x, double T, float* lngam)
{
    if (!workRecordReady()) {
        for (short j = 0; j < nc; ++j)
            lngam[j] = 0.0f;
        return;
    }
    double sa = 0.0, sad = 0.0;
    for (short i = 0; i < nc; ++i) {
        const double a = x[i] * gs_ptr->vl[i];
        sa += a;
        sad += a * cmp[i]->solpar;
    }
    const double dbar = sa != 0.0 ? sad / sa : 0.0;
    for (short j = 0; j < nc; ++j) {
        const double d = cmp[j]->solpar - dbar;
        lngam[j] = static_cast<float>(std::min(gs_ptr->vl[j] * d * d / (1.10333 * T), 100.0));
    }
}

void kgscs(float* y, float* x, double T, double P, float* K)
{
    // On the stack: the cubic K-values fall back to these where a phase has no root, inside
    // every flash iteration. Each is written over the job's components before it is read.
    tav::CompVector lnphi, lognu, lngam;
    if (!workRecordReady()) {
        for (short i = 0; i < nc; ++i)
            K[i] = 1.0f;
        return;
    }
    float Z = 0.0f, g = 0.0f, f = 0.0f;
    zrk(y, T, P, 1, &Z, &g, &f);
    short fail = 0;
    rkphi(T, P, g, f, Z, lnphi.data(), &fail);
    if (fail) {
        kideal(T, P, K);
        return;
    }
    gslqvi(T, P, lognu.data());
    gslqri(x, T, lngam.data());
    for (short i = 0; i < nc; ++i)
        K[i] = pexp(lngam[i] + 2.302585 * lognu[i] - lnphi[i]);
}

void hrk(float* x, double T, double P, short phase, double* h)
{
    float Z = 0.0f, g = 0.0f, f = 0.0f;
    zrk(x, T, P, phase, &Z, &g, &f);
    double D = 0.0;
    if (f > 0.0f && Z > 0.0f) {
        const double gg = g, ff = f;
        D = (std::log(ff * P / Z + 1.0) * 1.5 * gg * gg / ff + 1.0 - Z) * T * 1.986;
    }
    float hid = 0.0f;
    hideal(x, T, &hid);
    *h = hid - D;
}

void sbyrk(float* x, double T, double P, short phase, float* s)
{
    float Z = 0.0f, g = 0.0f, f = 0.0f;
    zrk(x, T, P, phase, &Z, &g, &f);
    float sid = 0.0f;
    sideal(x, T, &sid);
    if (f <= 0.0f || Z <= 0.0f) {
        *s = static_cast<float>(sid - 1.986 * std::log(P / 14.696));
        return;
    }
    double pp = P;
    // Halve the pressure used for the co-volume term until Z - B is clear of zero, so the
    // logarithm stays defined (the guard on pp keeps the loop finite for any input).
    while (Z - f * pp < 1e-8 && pp > 1e-30)
        pp *= 0.5;
    const double B = f * pp;
    const double gg = g, ff = f;
    *s = static_cast<float>(sid - 1.986 * (std::log(pp / 14.696) +
                                           std::log(1.0 + B / Z) * gg * gg / (2.0 * ff) -
                                           std::log(Z - B)));
}
