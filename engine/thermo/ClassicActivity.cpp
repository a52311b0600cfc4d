// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Margules, van Laar and GMAC activity coefficients.
#include "engine/thermo/ClassicActivity.h"

#include "engine/EngUnits.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"

#include <algorithm>
#include <vector>

namespace {

using Vec = std::vector<double>;

inline size_t at(int i, int j)
{
    return static_cast<size_t>(i * nc + j);
}

inline double parm(const float* m, int i, int j)
{
    return m ? m[at(i, j)] : 0.0;
}

void zero(float* lngam)
{
    for (short i = 0; i < nc; ++i)
        lngam[i] = 0.0f;
}

} // namespace

void marg(float* x, double, float* lngam)
{
    zero(lngam);
    if (nc < 2)
        return;
    for (short i = 0; i < nc; ++i) {
        // A pure component is its own standard state; the others keep their limits beside it.
        const double xi = x[i], om = 1.0 - xi;
        if (om <= 0.0)
            continue;
        double A = 0.0, B = 0.0, C = 0.0;
        for (short j = 0; j < nc; ++j) {
            A += x[j] * parm(para, i, j);
            B += x[j] * parm(para, j, i);
            C += x[j] * parm(parb, i, j);
        }
        A /= om;
        B /= om;
        C /= om;
        lngam[i] = static_cast<float>(om * om * (A + 2.0 * xi * (B - A - C) + 3.0 * C * xi * xi));
    }
}

void vanlaar(float* x, double, float* lngam)
{
    zero(lngam);
    if (nc < 2)
        return;
    const size_t n = static_cast<size_t>(nc);
    const auto A = [](int i, int j) { return parm(para, i, j); };
    Vec z(n, 0.0);
    for (short i = 0; i < nc; ++i) {
        double s = 0.0;
        for (short j = 0; j < nc; ++j) {
            if (j == i)
                s += x[i];
            else if (A(i, j) != 0.0)
                s += x[j] * A(j, i) / A(i, j);
        }
        z[static_cast<size_t>(i)] = s != 0.0 ? x[i] / s : 0.0;
    }
    for (short i = 0; i < nc; ++i) {
        const size_t ui = static_cast<size_t>(i);
        double U = 0.0, V = 0.0, W = 0.0;
        for (short j = 0; j < nc; ++j) {
            U += A(i, j) * z[static_cast<size_t>(j)];
            V += A(i, j) * z[ui] * z[static_cast<size_t>(j)];
        }
        for (short j = 0; j < nc; ++j) {
            if (j == i || A(j, i) == 0.0)
                continue;
            double Y = 0.0;
            for (short k = 0; k < nc; ++k)
                if (k != i)
                    Y += A(j, k) * z[static_cast<size_t>(k)];
            W += (A(i, j) / A(j, i)) * z[static_cast<size_t>(j)] * Y;
        }
        lngam[i] = static_cast<float>(U - V - 0.5 * W);
    }
}

void gmac(float* x, double T, float* lngam)
{
    zero(lngam);
    if (nc < 2 || !A_gmac || !R_gmac || !S_gmac || !V_gmac)
        return;
    const double tk = T / tav::RankinePerKelvin;
    std::vector<size_t> written;
    // A component with itself: A = 0, R = S = V = 1 (tau = 0, G = 1), unless the data give it.
    for (short i = 0; i < nc; ++i) {
        const size_t ii = at(i, i);
        if (V_gmac[ii] != 0.0f)
            continue;
        A_gmac[ii] = 0.0f;
        R_gmac[ii] = S_gmac[ii] = V_gmac[ii] = 1.0f;
        written.push_back(ii);
    }
    for (short i = 0; i < nc; ++i)
        for (short j = static_cast<short>(i + 1); j < nc; ++j) {
            if (V_gmac[at(i, j)] != 0.0f)
                continue;
            const double tij = parm(para, i, j) / tk + parm(parc, i, j);
            const double tji = parm(para, j, i) / tk + parm(parc, j, i);
            const double gij = pexp(-parm(parb, i, j) * tij), gji = pexp(-parm(parb, j, i) * tji);
            const double aij = 2.0 * tij * gij, aji = 2.0 * tji * gji;
            V_gmac[at(i, j)] = static_cast<float>(gij);
            V_gmac[at(j, i)] = static_cast<float>(gji);
            A_gmac[at(i, j)] = static_cast<float>(aij);
            A_gmac[at(j, i)] = static_cast<float>(aji);
            if (aji != 0.0)
                S_gmac[at(i, j)] = R_gmac[at(i, j)] = static_cast<float>(aij / aji);
            if (aij != 0.0)
                S_gmac[at(j, i)] = R_gmac[at(j, i)] = static_cast<float>(aji / aij);
            written.push_back(at(i, j));
            written.push_back(at(j, i));
        }
    const size_t n = static_cast<size_t>(nc);
    Vec xs(n);
    for (short i = 0; i < nc; ++i)
        xs[static_cast<size_t>(i)] = std::max(static_cast<double>(x[i]), 1e-7);
    Vec SA(n, 0.0), SR(n, 0.0), SS(n, 0.0), SV(n, 0.0), F(n, 1.0);
    for (short i = 0; i < nc; ++i) {
        const size_t ui = static_cast<size_t>(i);
        for (short j = 0; j < nc; ++j) {
            const double xj = xs[static_cast<size_t>(j)];
            SA[ui] += A_gmac[at(j, i)] * xj;
            SR[ui] += R_gmac[at(j, i)] * xj;
            SS[ui] += S_gmac[at(j, i)] * xj;
            SV[ui] += V_gmac[at(j, i)] * xj;
        }
        if (SV[ui] != 0.0 && SS[ui] != 0.0)
            F[ui] = SA[ui] * SR[ui] / (SV[ui] * SS[ui]);
    }
    const auto ratio = [](double a, double d) { return d != 0.0 ? a / d : 1.0; };
    for (short i = 0; i < nc; ++i) {
        double L = 0.0;
        for (short k = 0; k < nc; ++k) {
            const size_t uk = static_cast<size_t>(k);
            L += xs[uk] * F[uk] *
                 (ratio(A_gmac[at(i, k)], SA[uk]) + ratio(R_gmac[at(i, k)], SR[uk]) -
                  ratio(S_gmac[at(i, k)], SS[uk]) - ratio(V_gmac[at(i, k)], SV[uk]));
        }
        lngam[i] = static_cast<float>(0.5 * (F[static_cast<size_t>(i)] + L));
    }
    for (const size_t k : written)
        A_gmac[k] = R_gmac[k] = S_gmac[k] = V_gmac[k] = 0.0f;
}
