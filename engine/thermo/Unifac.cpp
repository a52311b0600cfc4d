// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// UNIFAC, polymer UNIFAC and modified UNIFAC activity coefficients.
#include "engine/thermo/Unifac.h"

#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"

#include <cmath>
#include <vector>

namespace {

using Vec = std::vector<double>;

void zero(float* lngam)
{
    for (short i = 0; i < nc; ++i)
        lngam[i] = 0.0f;
}

bool haveData()
{
    return ufc_ptr && ufc_ptr->ncomp >= 1 && ufc_ptr->ngroup >= 1 && nvki_ptr;
}

int groups()
{
    return ufc_ptr->ngroup;
}

double nu(int k, int i)
{
    return nvki_ptr[k * nc + i];
}

/// psi(m, n) = exp(-(a + b T + c T^2)/T), T in K.
Vec interactions(double tk)
{
    const int G = groups();
    Vec psi(static_cast<size_t>(G * G), 1.0);
    for (int m = 0; m < G; ++m)
        for (int n = 0; n < G; ++n) {
            const size_t k = static_cast<size_t>(m * G + n);
            const double a = ufbip ? ufbip[k] : 0.0, b = ufbip_b ? ufbip_b[k] : 0.0,
                         c = ufbip_c ? ufbip_c[k] : 0.0;
            psi[k] = pexp(-(a + b * tk + c * tk * tk) / tk);
        }
    return psi;
}

/// Group molecular weight of component i, or its molecular weight when the groups give none.
double groupMass(short i)
{
    double m = 0.0;
    for (int k = 0; k < groups(); ++k)
        m += nu(k, i) * ufc_ptr->Mg[k];
    return m > 0.0 ? m : cmp[i]->mw;
}

/// ln gamma R for every component: mixture group activities less those of each pure component.
Vec residualPart(const float* x, const Vec& composition, const Vec& psi, bool massBased)
{
    const int G = groups();
    Vec mix(static_cast<size_t>(G)), pure(static_cast<size_t>(G));
    unifac_residual(composition.data(), psi.data(), massBased, mix.data());
    Vec lnr(static_cast<size_t>(nc), 0.0);
    Vec unit(static_cast<size_t>(nc), 0.0);
    for (short i = 0; i < nc; ++i) {
        if (ufc_ptr->q[i] == 0.0f || ufc_ptr->r[i] == 0.0f)
            continue;
        (void)x;
        std::fill(unit.begin(), unit.end(), 0.0);
        unit[static_cast<size_t>(i)] = 1.0;
        unifac_residual(unit.data(), psi.data(), massBased, pure.data());
        double s = 0.0;
        for (int k = 0; k < G; ++k)
            if (nu(k, i) != 0.0)
                s += nu(k, i) * (mix[static_cast<size_t>(k)] - pure[static_cast<size_t>(k)]);
        lnr[static_cast<size_t>(i)] = s;
    }
    return lnr;
}

void polymerUnifac(float* x, double T, float* lngam)
{
    const UFC& u = *ufc_ptr;
    const short p = static_cast<short>(polym) - 1;
    const double M = mweight(x);
    if (M <= 1e-15)
        return;
    for (short i = 0; i < nc; ++i)
        if (x[i] < 1e-15f)
            x[i] = 1e-15f;
    const size_t n = static_cast<size_t>(nc);
    Vec w(n), mg(n), rp(n, 0.0), qp(n, 0.0);
    double srw = 0.0, sqw = 0.0;
    for (short i = 0; i < nc; ++i) {
        const size_t ui = static_cast<size_t>(i);
        w[ui] = static_cast<double>(cmp[i]->mw) * x[i] / M;
        mg[ui] = groupMass(i);
        rp[ui] = u.r[i] / mg[ui];
        qp[ui] = u.q[i] / mg[ui];
        srw += rp[ui] * w[ui];
        sqw += qp[ui] * w[ui];
    }
    const Vec lnr = residualPart(x, w, interactions(T / tav::RankinePerKelvin), true);

    // Free volume of the solvents in the polymer, only for a polymer-rich liquid.
    Vec fv(n, 0.0);
    if (p >= 0 && p < nc && w[static_cast<size_t>(p)] >= 0.1 && bx != 0.0f && srw > 0.0) {
        double vmix = 0.0;
        for (short i = 0; i < nc; ++i)
            if (cmp[i]->sg > 0.0f)
                vmix += w[static_cast<size_t>(i)] / cmp[i]->sg;
        const double vm = vmix / (bx * 15.17 * srw);
        const double a = std::pow(vm, 0.333333);
        for (short i = 0; i < nc; ++i) {
            const size_t ui = static_cast<size_t>(i);
            if (rp[ui] == 0.0 || cmp[i]->sg <= 0.0f || a <= 1.0 || idcom[i] == 62)
                continue;
            const double vi = (1.0 / cmp[i]->sg) / (bx * 15.17 * rp[ui]);
            if (vi <= 1.0)
                continue;
            const double c3 = std::pow(vi, 0.333333);
            const double t = (c3 - 1.0) / (a - 1.0);
            if (t > 0.0)
                fv[ui] = 3.0 * cx * std::log(t) +
                         cx * (1.0 / vi - 1.0 / vm) * std::pow(vi, 1.333333) / (c3 - 1.0);
        }
    }
    for (short i = 0; i < nc; ++i) {
        const size_t ui = static_cast<size_t>(i);
        double comb = 0.0;
        if (qp[ui] != 0.0 && rp[ui] != 0.0 && x[i] != 0.0f && srw > 0.0 && sqw > 0.0) {
            const double phi = rp[ui] * w[ui] / srw, theta = qp[ui] * w[ui] / sqw;
            comb = std::log(phi) + 1.0 - phi / x[i] +
                   5.0 * mg[ui] * qp[ui] * std::log(theta / phi) -
                   5.0 * mg[ui] * qp[ui] * (1.0 - phi / theta);
        }
        double g = comb + lnr[ui] + fv[ui];
        if (u.q[i] != 0.0f)
            g -= std::log(static_cast<double>(x[i]));
        lngam[i] = static_cast<float>(g);
    }
}

} // namespace

void unifac_residual(const double* z, const double* psi, bool massBased, double* lnGamma)
{
    const int G = groups();
    const UFC& u = *ufc_ptr;
    Vec X(static_cast<size_t>(G), 0.0), theta(static_cast<size_t>(G), 0.0);
    double sx = 0.0;
    for (int m = 0; m < G; ++m) {
        double s = 0.0;
        for (short i = 0; i < nc; ++i) {
            if (nu(m, i) == 0.0)
                continue;
            s += massBased ? z[i] * u.Mg[m] * nu(m, i) / groupMass(i) : nu(m, i) * z[i];
        }
        X[static_cast<size_t>(m)] = s;
        sx += s;
    }
    double st = 0.0;
    for (int m = 0; m < G; ++m) {
        const size_t um = static_cast<size_t>(m);
        if (sx > 0.0)
            X[um] /= sx;
        if (massBased)
            theta[um] = u.Mg[m] != 0.0f ? u.Q[m] * X[um] / u.Mg[m] : 0.0;
        else
            theta[um] = u.Q[m] * X[um];
        st += theta[um];
    }
    if (st > 0.0)
        for (double& t : theta)
            t /= st;
    Vec S(static_cast<size_t>(G), 0.0);
    for (int m = 0; m < G; ++m)
        for (int n = 0; n < G; ++n)
            S[static_cast<size_t>(m)] += theta[static_cast<size_t>(n)] * psi[n * G + m];
    for (int m = 0; m < G; ++m) {
        double s = 0.0;
        for (int n = 0; n < G; ++n)
            if (S[static_cast<size_t>(n)] != 0.0)
                s += theta[static_cast<size_t>(n)] * psi[m * G + n] / S[static_cast<size_t>(n)];
        const double sm = S[static_cast<size_t>(m)];
        lnGamma[m] = sm > 0.0 ? u.Q[m] * (1.0 - std::log(sm) - s) : 0.0;
    }
}

void m_actres(const double* z, const double* psi, double* lnGamma)
{
    unifac_residual(z, psi, false, lnGamma);
}

bool unifacDataLoaded()
{
    return haveData();
}

bool unifacGroupsPaired(short i, short j)
{
    if (!haveData() || i < 0 || j < 0 || i >= nc || j >= nc)
        return false;
    const int G = groups();
    const auto has = [&](int k) {
        for (const float* m : {ufbip, ufbip_b, ufbip_c})
            if (m && std::fabs(m[k]) >= 1e-20f)
                return true;
        return false;
    };
    bool iGroups = false, jGroups = false;
    for (int m = 0; m < G; ++m) {
        iGroups = iGroups || nu(m, i) > 0.0;
        jGroups = jGroups || nu(m, j) > 0.0;
    }
    if (!iGroups || !jGroups)
        return false;
    for (int m = 0; m < G; ++m) {
        if (!(nu(m, i) > 0.0))
            continue;
        for (int n = 0; n < G; ++n)
            if (n != m && nu(n, j) > 0.0 && !has(m * G + n) && !has(n * G + m))
                return false;
    }
    return true;
}

bool modelTakesUnifacGroups(short code)
{
    switch (code) {
    case 3:
    case 4:
    case 5:
    case 9:
    case 12:
    case 14:
    case 21:
    case 29:
    case 31:
    case 32:
    case 34:
    case 39:
        return true;
    default:
        return false;
    }
}

void unifac(float* x, double T, float* lngam)
{
    zero(lngam);
    if (!haveData())
        return;
    if (modek == 21 && polym >= 1.0f) {
        polymerUnifac(x, T, lngam);
        return;
    }
    const UFC& u = *ufc_ptr;
    double sq = 0.0, sr = 0.0, sl = 0.0;
    for (short i = 0; i < nc; ++i) {
        sq += static_cast<double>(u.q[i]) * x[i];
        sr += static_cast<double>(u.r[i]) * x[i];
        sl += static_cast<double>(u.l[i]) * x[i];
    }
    if (sq == 0.0 || sr == 0.0)
        return;
    const Vec z(x, x + nc);
    const Vec lnr = residualPart(x, z, interactions(T / tav::RankinePerKelvin), false);
    for (short i = 0; i < nc; ++i) {
        if (u.q[i] == 0.0f || u.r[i] == 0.0f)
            continue;
        const double V = u.r[i] / sr, F = u.q[i] / sq;
        const double comb = std::log(V) + 5.0 * u.q[i] * std::log(F / V) + u.l[i] - V * sl;
        lngam[i] = static_cast<float>(comb + lnr[static_cast<size_t>(i)]);
    }
}

void m_unifac(float* x, double T, float* lngam)
{
    zero(lngam);
    if (!haveData())
        return;
    const UFC& u = *ufc_ptr;
    double sq = 0.0, sr = 0.0, sr34 = 0.0;
    for (short i = 0; i < nc; ++i) {
        sq += static_cast<double>(u.q[i]) * x[i];
        sr += static_cast<double>(u.r[i]) * x[i];
        sr34 += std::pow(static_cast<double>(u.r[i]), 0.75) * x[i];
    }
    if (sq == 0.0 || sr == 0.0 || sr34 == 0.0)
        return;
    const Vec z(x, x + nc);
    const Vec lnr = residualPart(x, z, interactions(T / tav::RankinePerKelvin), false);
    for (short i = 0; i < nc; ++i) {
        if (u.q[i] == 0.0f || u.r[i] == 0.0f)
            continue;
        const double V = u.r[i] / sr, F = u.q[i] / sq;
        const double Vp = std::pow(static_cast<double>(u.r[i]), 0.75) / sr34;
        const double comb =
            std::log(Vp) + 1.0 - Vp - 5.0 * u.q[i] * (std::log(V / F) + 1.0 - V / F);
        lngam[i] = static_cast<float>(comb + lnr[static_cast<size_t>(i)]);
    }
}
