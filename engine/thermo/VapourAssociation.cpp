// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapour-phase association by the chemical theory: the apparent components of the vapour are
/// split into monomers and polymers whose equilibrium constants follow log10 K = B/T - A (T in K,
/// K in mmHg^(1 - d) for a polymer of degree d); dimers of two different components form with the
/// geometric-mean constant 2 sqrt(K_pp K_qq).
#include "engine/thermo/VapourAssociation.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/flash/FlashSettings.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int MaxAssoc = 5;
constexpr double MmHgPerPsi = 51.71475;

} // namespace

bool vapourAssociationActive()
{
    return mvass > 0 && vassp != nullptr && vassp->n > 0;
}

void vapass(float* y, double T, double P, float* phi, float* zcorr)
{
    *zcorr = 1.0f;
    if (!vassp || vassp->n <= 0 || !y)
        return;
    const int n = std::min<int>(vassp->n, MaxAssoc);
    const float total = vadd(y, nc);
    if (!(total > 0.0f))
        return;

    // Apparent fractions of the associating components and, last, of the lumped rest.
    std::array<double, MaxAssoc + 1> z {}, z1 {}, znew {}, S1 {}, S2 {}, w {};
    std::array<double, MaxAssoc + 1> d {};
    double sumAssoc = 0.0;
    for (int q = 0; q < n; ++q) {
        const short p = vassp->pos[q];
        z[static_cast<size_t>(q)] = (p >= 0 && p < nc) ? y[p] / total : 0.0;
        d[static_cast<size_t>(q)] = vassp->degree[q];
        sumAssoc += z[static_cast<size_t>(q)];
    }
    z[static_cast<size_t>(n)] = std::clamp(1.0 - sumAssoc, 0.0, 1.0);
    d[static_cast<size_t>(n)] = 1.0;

    // Equilibrium constants, made dimensionless with the pressure in mmHg.
    std::array<std::array<double, MaxAssoc + 1>, MaxAssoc + 1> K {};
    const double tk = T / tav::RankinePerKelvin, pm = MmHgPerPsi * P;
    for (int q = 0; q < n; ++q) {
        const double lg = std::clamp(vassp->b[q] / tk - vassp->a[q], -15.0, 15.0);
        K[static_cast<size_t>(q)][static_cast<size_t>(q)] =
            std::pow(10.0, lg) * std::pow(pm, d[static_cast<size_t>(q)] - 1.0);
    }
    for (int q = 0; q < n; ++q)
        for (int p = 0; p < n; ++p)
            if (p != q && vassp->degree[q] == 2 && vassp->degree[p] == 2)
                K[static_cast<size_t>(q)][static_cast<size_t>(p)] =
                    2.0 * std::sqrt(K[static_cast<size_t>(q)][static_cast<size_t>(q)] *
                                    K[static_cast<size_t>(p)][static_cast<size_t>(p)]);

    // Start values: the closed-form monomer fraction of a pure dimer, or of a cross dimer with the
    // first associating component.
    for (int q = 0; q <= n; ++q) {
        const auto uq = static_cast<size_t>(q);
        const double k = K[uq][0], kqq = K[uq][uq];
        if (k < 0.5)
            z1[uq] = z[uq];
        else if (kqq >= 0.5)
            z1[uq] = (std::sqrt(8.0 * kqq * z[uq] + 1.0) - 1.0) / (4.0 * kqq);
        else if (z[0] >= z[uq])
            z1[uq] = z[uq] / (k * z[0] + 1.0);
        else {
            const double g = z[0] / (k * z[uq] + 1.0);
            z1[uq] = z[uq] / (k * g + 1.0);
        }
    }

    const int limit = static_cast<int>(80.0 / (double(xdamp) + 0.01));
    bool converged = false;
    double S = 0.0;
    for (int pass = 0; pass < limit && !converged; ++pass) {
        for (int p = 0; p <= n; ++p) {
            const auto up = static_cast<size_t>(p);
            w[up] = (d[up] > 2.0 && z1[up] > 0.0) ? std::pow(z1[up], d[up] - 1.0) : z1[up];
        }
        S = 0.0;
        for (int q = 0; q <= n; ++q) {
            const auto uq = static_cast<size_t>(q);
            S1[uq] = S2[uq] = 0.0;
            for (int p = 0; p <= q; ++p)
                S1[uq] += K[uq][static_cast<size_t>(p)] * w[static_cast<size_t>(p)];
            for (int p = q; p <= n; ++p)
                S2[uq] += K[static_cast<size_t>(p)][uq] * w[static_cast<size_t>(p)];
            S += (d[uq] - 1.0) * z1[uq] * (S1[uq] + S2[uq]);
        }
        converged = true;
        for (int q = 0; q <= n; ++q) {
            const auto uq = static_cast<size_t>(q);
            znew[uq] = z[uq] * (1.0 + S / 2.0) / (1.0 + d[uq] / 2.0 * (S1[uq] + S2[uq]));
            double change = znew[uq] - z1[uq];
            if (znew[uq] > 1e-6)
                change /= znew[uq];
            if (std::fabs(change) > 0.001)
                converged = false;
        }
        if (converged) {
            z1 = znew;
            break;
        }
        for (int q = 0; q <= n; ++q) {
            const auto uq = static_cast<size_t>(q);
            const double next = std::clamp(znew[uq], 0.0, 1.0);
            z1[uq] = (1.0 - xdamp) * z1[uq] + xdamp * next;
        }
    }
    if (!converged)
        DLL_prnmsg(619);

    if (phi) {
        for (short i = 0; i < nc; ++i) {
            int q = n;
            for (int k = 0; k < n; ++k)
                if (vassp->pos[k] == i)
                    q = k;
            const auto uq = static_cast<size_t>(q);
            if (z[uq] > 0.0)
                phi[i] = static_cast<float>(phi[i] * z1[uq] / z[uq]);
        }
    }
    *zcorr = static_cast<float>(1.0 / (1.0 + S / 2.0));
}

namespace {

/// The association constants of each component of the job, by position (degree 0: none).
struct SelfAssociation
{
    short degree = 0;
    double a = 0.0, b = 0.0;
};
std::array<SelfAssociation, MaxComps>& selfAssociation()
{
    static std::array<SelfAssociation, MaxComps> table {};
    return table;
}

} // namespace

void tav::setSelfAssociation(short i, short degree, double a, double b)
{
    if (i >= 0 && i < MaxComps)
        selfAssociation()[std::size_t(i)] = {degree, a, b};
}

void tav::clearSelfAssociation()
{
    selfAssociation().fill({});
}

tav::SaturatedAssociation tav::saturatedAssociation(short i, double T, double pv)
{
    SaturatedAssociation r;
    r.monomerPressure = pv;
    if (i < 0 || i >= MaxComps || !(pv > 0.0) || !(T > 0.0))
        return r;
    const SelfAssociation& c = selfAssociation()[std::size_t(i)];
    if (c.degree < 2)
        return r;
    const double d = c.degree, Tk = T / RankinePerKelvin;
    const double K = std::pow(10.0, std::clamp(c.b / Tk - c.a, -15.0, 15.0));
    // The monomer's partial pressure p1 [mmHg] of the saturated vapour: p1 + K p1^d = pv, by
    // bisection (the left side rises with p1).
    const double Pm = pv * MmHgPerPsi;
    double lo = 0.0, hi = Pm;
    for (int it = 0; it < 200 && hi - lo > 1e-12 * Pm; ++it) {
        const double mid = 0.5 * (lo + hi);
        (mid + K * std::pow(mid, d) > Pm ? hi : lo) = mid;
    }
    const double p1 = 0.5 * (lo + hi), pd = K * std::pow(p1, d);
    // The share of the apparent molecules held in polymers, and the heat of forming a polymer
    // [Btu/lbmol of polymer]: -R ln 10 B, B in K (R in J/(mol K); 1 J/mol is 0.429923
    // Btu/lbmol).
    const double inPolymers = d * pd / (p1 + d * pd);
    const double heat = -8.314462618 * std::log(10.0) * c.b * 0.429923;
    r.enthalpy = inPolymers * heat / d;
    r.monomerPressure = p1 / MmHgPerPsi;
    return r;
}
