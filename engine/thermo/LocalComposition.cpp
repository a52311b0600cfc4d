// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Local-composition activity-coefficient kernels.
#include "engine/thermo/LocalComposition.h"

#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/props/LiquidVolume.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <cmath>
#include <vector>

namespace {

using Vec = std::vector<double>;

inline size_t at(int i, int j)
{
    return static_cast<size_t>(i * nc + j);
}

inline float parm(const float* m, int i, int j)
{
    return m ? m[at(i, j)] : 0.0f;
}

void zero(float* lngam)
{
    for (short i = 0; i < nc; ++i)
        lngam[i] = 0.0f;
}

/// Liquid molar volumes from `getv` at T and 1 atm.
Vec liquidVolumes(double T)
{
    Vec v(static_cast<size_t>(nc), 0.0);
    for (short i = 0; i < nc; ++i) {
        float vi = 0.0f;
        getv(T, 14.696, i, &vi);
        v[static_cast<size_t>(i)] = vi;
    }
    return v;
}

/// The Wilson Lambda matrix: from interaction energies [cal/mol] and the liquid volumes when the
/// work record says so, else `para` itself with a unit diagonal.
Vec wilsonLambda(double T, const Vec* volumes)
{
    const double tk = T / tav::RankinePerKelvin;
    const size_t n = static_cast<size_t>(nc);
    Vec lam(n * n, 1.0);
    if (wils_ptr && wils_ptr->energies) {
        const Vec v = volumes ? *volumes : liquidVolumes(T);
        for (short i = 0; i < nc; ++i)
            for (short j = 0; j < nc; ++j) {
                const double a = parm(para, i, j);
                if (i != j && v[static_cast<size_t>(i)] != 0.0 && a != 0.0)
                    lam[at(i, j)] = pexp(-a / (1.987 * tk)) * v[static_cast<size_t>(j)] /
                                    v[static_cast<size_t>(i)];
            }
    } else {
        for (short i = 0; i < nc; ++i)
            for (short j = 0; j < nc; ++j)
                lam[at(i, j)] = i == j ? 1.0 : parm(para, i, j);
    }
    return lam;
}

bool flaggedIdeal(short i)
{
    return wils_ptr && wils_ptr->ideal[i] == 1;
}

} // namespace

void nrtl(float* x, double T, float* lngam)
{
    zero(lngam);
    if (nc < 2)
        return;
    const double tk = T / tav::RankinePerKelvin, lntk = std::log(tk);
    const size_t n = static_cast<size_t>(nc);
    Vec tau(n * n), G(n * n);
    // The previous engine's NRTL has tau = c + a / T and a constant alpha = b.
    const double full = tav::previousEngineRules() ? 0.0 : 1.0;
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j) {
            const double t = parm(para, i, j) / tk + parm(parc, i, j) +
                             full * (parm(pard, i, j) * lntk + parm(pare, i, j) * tk);
            const double alpha = parm(parb, i, j) + full * parm(parf, i, j) * (tk - 273.15);
            tau[at(i, j)] = t;
            G[at(i, j)] = pexp(-alpha * t);
        }
    Vec D(n, 0.0), N(n, 0.0);
    for (short j = 0; j < nc; ++j)
        for (short k = 0; k < nc; ++k) {
            D[static_cast<size_t>(j)] += x[k] * G[at(k, j)];
            N[static_cast<size_t>(j)] += x[k] * G[at(k, j)] * tau[at(k, j)];
        }
    bool anyZero = false;
    for (short j = 0; j < nc; ++j)
        anyZero = anyZero || D[static_cast<size_t>(j)] == 0.0;
    if (anyZero)
        return;
    for (short i = 0; i < nc; ++i) {
        double s = N[static_cast<size_t>(i)] / D[static_cast<size_t>(i)];
        for (short j = 0; j < nc; ++j) {
            const double dj = D[static_cast<size_t>(j)];
            s += x[j] * G[at(i, j)] / dj * (tau[at(i, j)] - N[static_cast<size_t>(j)] / dj);
        }
        lngam[i] = static_cast<float>(s);
    }
}

void actwilson(float* x, double T, float* lngam)
{
    zero(lngam);
    if (nc < 2)
        return;
    const size_t n = static_cast<size_t>(nc);
    const bool tk = modek == 27;
    Vec v;
    if (tk || (wils_ptr && wils_ptr->energies))
        v = liquidVolumes(T);
    const Vec lam = wilsonLambda(T, v.empty() ? nullptr : &v);

    Vec xs(x, x + nc), c(n, 1.0);
    const short s = static_cast<short>(isalt - 1);
    const bool salt = isalt >= 1 && s < nc;
    if (salt) {
        const double xsalt = x[s];
        double sum = 0.0;
        for (short i = 0; i < nc; ++i)
            if (i != s)
                sum += x[i];
        for (short i = 0; i < nc; ++i)
            xs[static_cast<size_t>(i)] = i == s ? 0.0 : (sum > 0.0 ? x[i] / sum : 0.0);
        for (short i = 0; i < nc; ++i) {
            double ci = wils_ptr ? wils_ptr->c[i] : 0.0;
            if (i == s) {
                ci = 1.0;
            } else if (ci != 0.0) {
                const double b = parm(parb, s, i);
                if (b > 0.0)
                    ci = (ci - 1.0) * xsalt / b + 1.0;
            } else {
                // Boiling-point elevation by the salt: the component boils at Tm instead of Tb.
                const double tb = cmp[i]->tb;
                const double lambda = xlatent(i, tb);
                ci = 1.0;
                if (tb > 0.0 && lambda > 0.0 && xsalt < 1.0) {
                    const double tm = tb / (std::log(1.0 - xsalt) * (1.987 / lambda) * tb + 1.0);
                    const double pb = vp(i, tb);
                    if (pb > 0.0 && tm > 0.0)
                        ci = vp(i, tm) / pb;
                }
            }
            c[static_cast<size_t>(i)] = ci;
        }
    }

    Vec S(n, 0.0), A(n, 0.0), B(n, 0.0);
    for (short i = 0; i < nc; ++i) {
        for (short j = 0; j < nc; ++j)
            S[static_cast<size_t>(i)] += xs[static_cast<size_t>(j)] * lam[at(i, j)];
        A[static_cast<size_t>(i)] = S[static_cast<size_t>(i)] +
                                    (c[static_cast<size_t>(i)] - 1.0) * xs[static_cast<size_t>(i)];
    }
    for (short i = 0; i < nc; ++i)
        for (short k = 0; k < nc; ++k)
            if (A[static_cast<size_t>(k)] != 0.0)
                B[static_cast<size_t>(i)] +=
                    xs[static_cast<size_t>(k)] * lam[at(k, i)] / A[static_cast<size_t>(k)];

    double vm = 0.0;
    if (tk)
        for (short j = 0; j < nc; ++j)
            vm += xs[static_cast<size_t>(j)] * v[static_cast<size_t>(j)];
    for (short i = 0; i < nc; ++i) {
        const size_t ui = static_cast<size_t>(i);
        if (A[ui] <= 0.0)
            continue;
        if (!tk) {
            lngam[i] = static_cast<float>(S[ui] / A[ui] - std::log(A[ui]) - B[ui]);
        } else if (v[ui] > 0.0 && vm > 0.0) {
            double e = 0.0;
            for (short j = 0; j < nc; ++j)
                e += v[ui] * xs[static_cast<size_t>(j)] / vm;
            lngam[i] = static_cast<float>(std::log(vm / v[ui]) + e - std::log(A[ui]) - B[ui]);
        }
    }
    if (!salt)
        for (short i = 0; i < nc; ++i)
            if (flaggedIdeal(i))
                lngam[i] = 0.0f;
}

namespace {

/// The previous engine's Hiranuma coefficient of component i, by its molecular weight: 2 for
/// water, 1 for ethanol, 1.1 for any other.
double previousHiranumaC(short i)
{
    const double mw = cmp[i] ? double(cmp[i]->mw) : 0.0;
    if (std::fabs(mw - 18.02) <= 0.01)
        return 2.0;
    if (std::fabs(mw - 46.069) <= 0.01)
        return 1.0;
    return 1.1;
}

} // namespace

void acthrnm(float* x, double T, float* lngam)
{
    zero(lngam);
    if (nc < 2)
        return;
    const size_t n = static_cast<size_t>(nc);
    const Vec lam = wilsonLambda(T, nullptr);
    Vec c(n, 0.0), S(n, 0.0), B(n, 0.0);
    double C = 0.0;
    for (short i = 0; i < nc; ++i) {
        c[static_cast<size_t>(i)] = tav::previousEngineRules() ? previousHiranumaC(i)
                                    : HRNM_Cx                  ? HRNM_Cx[i]
                                                               : 0.0;
        C += x[i] * c[static_cast<size_t>(i)];
        for (short j = 0; j < nc; ++j)
            S[static_cast<size_t>(i)] += x[j] * lam[at(i, j)];
    }
    for (short i = 0; i < nc; ++i)
        for (short k = 0; k < nc; ++k)
            if (S[static_cast<size_t>(k)] != 0.0)
                B[static_cast<size_t>(i)] +=
                    c[static_cast<size_t>(k)] * x[k] * lam[at(k, i)] / S[static_cast<size_t>(k)];
    for (short i = 0; i < nc; ++i) {
        const size_t ui = static_cast<size_t>(i);
        if (S[ui] > 0.0 && !flaggedIdeal(i))
            lngam[i] = static_cast<float>(C - c[ui] * std::log(S[ui]) - B[ui]);
    }
}

void uniquac(float* x, double T, float* lngam)
{
    zero(lngam);
    if (nc < 2 || !ufc_ptr)
        return;
    const size_t n = static_cast<size_t>(nc);
    const UFC& u = *ufc_ptr;
    double sq = 0.0, sr = 0.0, sl = 0.0;
    for (short i = 0; i < nc; ++i) {
        sq += static_cast<double>(u.q[i]) * x[i];
        sr += static_cast<double>(u.r[i]) * x[i];
        sl += static_cast<double>(u.l[i]) * x[i];
    }
    Vec theta(n, 0.0), lnc(n, 0.0);
    for (short i = 0; i < nc; ++i) {
        if (u.r[i] == 0.0f || u.q[i] == 0.0f || sq == 0.0 || sr == 0.0)
            continue;
        const double phix = u.r[i] / sr, thetax = u.q[i] / sq;
        theta[static_cast<size_t>(i)] = static_cast<double>(u.q[i]) * x[i] / sq;
        lnc[static_cast<size_t>(i)] =
            std::log(phix) + 5.0 * u.q[i] * std::log(thetax / phix) + u.l[i] - phix * sl;
    }
    const double tk = T / tav::RankinePerKelvin, lntk = std::log(tk);
    Vec tau(n * n);
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j) {
            const double a = parm(para, i, j), b = parm(parb, i, j);
            // The previous engine's UNIQUAC has tau = exp(b - a / (1.987 T)) alone.
            if (tav::previousEngineRules())
                tau[at(i, j)] = pexp(b - a / (1.987 * tk));
            else
                tau[at(i, j)] = UCUNIQ == 1 ? pexp(-(a / tk + b) / (1.987 * tk))
                                            : pexp(b - a / (1.987 * tk) + parm(parc, i, j) * lntk +
                                                   parm(pard, i, j) * tk);
        }
    Vec S(n, 0.0), R(n, 0.0);
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j)
            S[static_cast<size_t>(i)] += theta[static_cast<size_t>(j)] * tau[at(j, i)];
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j)
            if (S[static_cast<size_t>(j)] != 0.0)
                R[static_cast<size_t>(i)] +=
                    theta[static_cast<size_t>(j)] * tau[at(i, j)] / S[static_cast<size_t>(j)];
    for (short i = 0; i < nc; ++i) {
        const size_t ui = static_cast<size_t>(i);
        double lnr = 0.0;
        if (S[ui] > 0.0)
            lnr = -u.q[i] * (std::log(S[ui]) - 1.0 + R[ui]);
        lngam[i] = static_cast<float>(lnc[ui] + lnr);
    }
}
