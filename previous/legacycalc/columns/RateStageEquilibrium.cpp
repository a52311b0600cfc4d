// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equilibrium side of the previous engine's rate-based stage: the vapour in equilibrium with
/// a stage's liquid, the equilibrium slope and thermodynamic-factor matrices by forward
/// differences of the K-value routine, the liquid diffusivities and the Runge-Kutta step the
/// efficiency integrations take.
#include "engine/CompData.h"
#include "engine/props/Diffusivity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/thermo/KValues.h"
#include "engine/utilities.h"
#include "previous/legacycalc/columns/RateStage.h"
#include "services/network/RungeKutta.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq4::scd {

short mt_trace = 0;
short mt_thermo_factor = 0;

namespace {

/// Room for every component and every species the K-value routine may read.
constexpr std::size_t RsComponents = 200, RsSpecies = 1000;

std::vector<float> rsPadded(const float* z, int n, std::size_t size)
{
    std::vector<float> v(size, 0.0f);
    if (z)
        std::copy(z, z + n, v.begin());
    return v;
}

/// x normalised, its sum in total.
std::vector<float> rsNormalised(const float* z, float* total)
{
    std::vector<float> in = rsPadded(z, nc, RsComponents), out(RsComponents, 0.0f);
    normalize(in.data(), nc, out.data(), total);
    return out;
}

/// The K-values of the liquid xn with the vapour y and the species s at T, P.
std::vector<float>
rsKValues(std::vector<float>& xn, const float* y, const float* s, double T, double P)
{
    std::vector<float> yy = rsPadded(y, nc, RsComponents), K(RsComponents, 1.0f);
    std::vector<float> species = rsPadded(s, nspecies, RsSpecies);
    MDL_KVL(yy.data(), xn.data(), T, P, K.data(), species.data());
    return K;
}

Rk4Derivatives rsDerivatives = nullptr;

short rsDerivativesThatCannotFail(double x, double* y, short n, double* dydx)
{
    rsDerivatives(x, y, n, dydx);
    return 0;
}

} // namespace

float MT_EquilVap(const float* x, const float* y, float* s, double T, double P, float* K, float* ys)
{
    float Sx = 0.0f;
    std::vector<float> xn = rsNormalised(x, &Sx);
    if (Sx < 1e-15f)
        return float(P);
    const std::vector<float> k = rsKValues(xn, y, s, T, P);
    float S = 0.0f;
    for (int i = 0; i < nc; ++i) {
        K[i] = k[std::size_t(i)];
        ys[i] = xn[std::size_t(i)] * K[i];
        S += ys[i];
    }
    if (!(S > 0.0f))
        return 0.0f;
    for (int i = 0; i < nc; ++i) {
        ys[i] /= S;
        if (xn[std::size_t(i)] > 0.0f)
            K[i] = ys[i] / xn[std::size_t(i)];
    }
    return float(S * P);
}

float MT_EquilVapD(
    const float* x, const float* y, float* s, double T, double P, float* K, double* ys)
{
    float Sx = 0.0f;
    std::vector<float> xn = rsNormalised(x, &Sx);
    if (Sx < 1e-15f)
        return float(P);
    const std::vector<float> k = rsKValues(xn, y, s, T, P);
    double S = 0.0;
    for (int i = 0; i < nc; ++i) {
        K[i] = k[std::size_t(i)];
        ys[i] = double(xn[std::size_t(i)]) * K[i];
        S += ys[i];
    }
    if (S > 0.0)
        for (int i = 0; i < nc; ++i)
            ys[i] /= S;
    return float(S * P);
}

void MT_SlopeMatrix(
    const float* x, const float* y, float* s, double T, double P, double* M, double* Gi)
{
    const int ni = nc - 1;
    float Sx = 0.0f, Sy = 0.0f;
    std::vector<float> xn = rsNormalised(x, &Sx);
    const std::vector<float> yn = rsNormalised(y, &Sy);
    if (!(Sx > 0.0f))
        return;
    if (!pos_fixed) {
        // The reference is the component richest in both phases; the first of equals wins.
        maxy_pos = 0;
        float best = -100.0f;
        for (int i = 0; i < nc; ++i)
            if (xn[std::size_t(i)] + yn[std::size_t(i)] > best) {
                best = xn[std::size_t(i)] + yn[std::size_t(i)];
                maxy_pos = short(i);
            }
    }
    if (ni < 1)
        return;
    std::vector<float> sp(RsSpecies, 0.0f);
    for (int k = 0; k < nspecies && s; ++k)
        sp[std::size_t(k)] = s[k] / Sx;
    for (float& v : xn)
        v = std::max(v, 1e-20f);
    {
        float total = 0.0f;
        std::vector<float> again(RsComponents, 0.0f);
        normalize(xn.data(), nc, again.data(), &total);
        xn = again;
    }
    const std::vector<float> x0 = xn;
    const int r = maxy_pos;
    std::vector<float> K0(RsComponents, 1.0f), K1(RsComponents, 1.0f);
    std::vector<double> y0(RsComponents, 0.0), y1(RsComponents, 0.0);
    (void)MT_EquilVapD(x0.data(), yn.data(), sp.data(), T, P, K0.data(), y0.data());
    std::vector<double> Q(std::size_t(ni * ni), 0.0);
    int c = 0;
    for (int k = 0; k < nc; ++k) {
        if (k == r)
            continue;
        std::vector<float> xp = x0;
        const std::size_t kk = std::size_t(k), rr = std::size_t(r);
        // A step of half a percent of the component, up to a twentieth of the reference (never
        // more than the reference holds); a component far richer than the reference steps down.
        double d = 0.005 * x0[kk];
        if (d <= 0.05 * x0[rr]) {
            d = std::max(d, 1e-6);
            if (xp[rr] < d)
                d = xp[rr];
        } else {
            d = -std::max(0.05 * x0[rr], 5e-21);
        }
        xp[kk] = float(xp[kk] + d);
        xp[rr] = float(xp[rr] - d);
        (void)MT_EquilVapD(xp.data(), yn.data(), sp.data(), T, P, K1.data(), y1.data());
        int m = 0;
        for (int j = 0; j < nc; ++j) {
            if (j == r)
                continue;
            const std::size_t jj = std::size_t(j), e = std::size_t(m * ni + c);
            M[e] = (y1[jj] - y0[jj]) / d;
            Q[e] = (std::log(double(xp[jj])) - std::log(double(x0[jj]))) * x0[jj] / d +
                   (double(K1[jj]) - K0[jj]) * x0[jj] / d / (K0[jj] + 1e-20);
            ++m;
        }
        ++c;
    }
    if (mt_thermo_factor == 1) {
        Inv_M(Q.data(), ni, Gi);
    } else {
        for (int a = 0; a < ni; ++a)
            for (int b = 0; b < ni; ++b)
                Gi[a * ni + b] = a == b ? 1.0 : 0.0;
    }
}

void L_Diff(double T, double P, const float* x, double* D)
{
    const int n = nc;
    float total = 0.0f;
    const std::vector<float> xn = rsNormalised(x, &total);
    // The pure liquids' viscosities, without the pressure correction and without species.
    std::vector<double> mu(std::size_t(n), 0.0);
    {
        const short keptTable = ntvis, keptSpecies = nspecies;
        ntvis = 0;
        nspecies = 0;
        std::vector<float> unit(RsComponents, 0.0f);
        for (int j = 0; j < n; ++j) {
            unit[std::size_t(j)] = 1.0f;
            mu[std::size_t(j)] = lvisco(unit.data(), T, P);
            unit[std::size_t(j)] = 0.0f;
        }
        ntvis = keptTable;
        nspecies = keptSpecies;
    }
    std::vector<double> D0(std::size_t(n * n), 0.0);
    for (short i = 0; i < n; ++i)
        for (short j = 0; j < n; ++j)
            if (i != j)
                D0[std::size_t(i * n + j)] = liquid_diffusivity_pair(i, j, T, mu[std::size_t(j)]);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (i == j)
                continue;
            const double xi = xn[std::size_t(i)], xj = xn[std::size_t(j)];
            D[i * n + j] = std::pow(D0[std::size_t(i * n + j)], (1.0 + xj - xi) / 2.0) *
                           std::pow(D0[std::size_t(j * n + i)], (1.0 + xi - xj) / 2.0);
        }
}

void rk4_step(double x, const double* y, double h, double* y_out, int n, Rk4Derivatives deriv)
{
    if (n < 1)
        return;
    // This engine's integrator: the derivative cannot fail, so the step is never subdivided.
    const Rk4Derivatives kept = rsDerivatives;
    rsDerivatives = deriv;
    std::vector<double> state(y, y + n);
    (void)RungeKutta4(x, state.data(), h, y_out, n, &rsDerivativesThatCannotFail);
    rsDerivatives = kept;
}

} // namespace vq4::scd
