// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The parts of the rate-based stage model common to packings and trays (the column's rate data,
/// stage properties, equilibrium, the slope and thermodynamic-factor matrices, bootstrap
/// matrices, inversion and product) and the packed-segment correlations.
#include "columns/RateBased.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/flash/SolidsRemoval.h"
#include "engine/flash/matinv.h"
#include "engine/formstate.h"
#include "engine/props/Diffusivity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportProps.h"
#include "engine/thermo/CompVector.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/InputBits.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/ReportOutput.h"
#include "services/internals/PackingCorrelations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

short mt_print = 0;
short mt_stage = 0;
short maxy_pos = 0;
short pos_fixed = 0;
short MT_PackLiqModel = 0;
short iBackCondense = 0;

namespace {

constexpr double LbmolPerHourToMolPerSecond = 453.592 / 3600.0;
constexpr double LbPerFt3ToKgPerM3 = 16.0185;
constexpr double Pi = 3.14159;
/// At most this many evaluations of the K-values find the vapour in equilibrium with a liquid.
constexpr int EquilibriumPasses = 40;

/// A liquid at T, P whose properties were evaluated in the life of a RateRepeats scope: each
/// property is kept as it is first asked for.
struct LiquidRepeat
{
    std::vector<float> x; ///< its first nc mole fractions
    double T = 0, P = 0;
    std::optional<float> rho, sigma, mu;
    std::vector<double> D; ///< binary diffusivities; empty until asked for
};

/// An equilibrium of mt_equilibrium evaluated in the life of a RateRepeats scope: its liquid and
/// starting vapour (first nc entries), T, P and what it gave.
struct EquilibriumRepeat
{
    std::vector<float> x, y;
    double T = 0, P = 0;
    std::vector<float> K, ystar;
    double bubble = 0;
    std::vector<double> exact;
};

/// The vapour's binary diffusivities at T, P (they take no composition) evaluated in the life of
/// a RateRepeats scope.
struct DiffusivityRepeat
{
    double T = 0, P = 0;
    std::vector<double> D; ///< nc x nc, the diagonal 0
};

/// The store of the RateRepeats scopes (one stage's derivatives keep some hundred equilibria, a
/// column's solve some thousands), each entry found by the hash of its inputs' bits.
struct RepeatStore
{
    int scopes = 0;
    std::vector<LiquidRepeat> liquids;
    std::vector<EquilibriumRepeat> equilibria;
    std::vector<DiffusivityRepeat> diffusivities;
    std::unordered_multimap<std::uint64_t, std::size_t> liquidIndex, equilibriumIndex,
        diffusivityIndex;
    void clearLiquids()
    {
        liquids.clear();
        liquidIndex.clear();
    }
    void clearEquilibria()
    {
        equilibria.clear();
        equilibriumIndex.clear();
    }
    void clearDiffusivities()
    {
        diffusivities.clear();
        diffusivityIndex.clear();
    }
};

RepeatStore repeats;

/// At most this many liquids and equilibria are kept (some ten megabytes of fractions whatever
/// the number of components); past it the store starts again.
std::size_t repeatLimit()
{
    return std::clamp<std::size_t>(std::size_t(1 << 20) / std::size_t(std::max<int>(nc, 1)), 4096,
                                   32768);
}

std::uint64_t inputsHash(const float* x, const float* y, double T, double P)
{
    return tav::inputsHash(x, y, nc, T, P);
}

bool sameBits(double a, double b)
{
    return tav::sameBits(a, b);
}

bool sameBits(const std::vector<float>& kept, const float* z)
{
    return tav::sameBits(kept, z, nc);
}

/// The entry of liquid x at T, P while a scope lives (made when new), else null.
LiquidRepeat* liquidRepeat(const float* x, double T, double P)
{
    if (repeats.scopes == 0)
        return nullptr;
    const std::uint64_t h = inputsHash(x, nullptr, T, P);
    for (auto [at, end] = repeats.liquidIndex.equal_range(h); at != end; ++at) {
        LiquidRepeat& r = repeats.liquids[at->second];
        if (sameBits(r.T, T) && sameBits(r.P, P) && sameBits(r.x, x))
            return &r;
    }
    if (repeats.liquids.size() >= repeatLimit())
        repeats.clearLiquids();
    repeats.liquidIndex.emplace(h, repeats.liquids.size());
    LiquidRepeat& r = repeats.liquids.emplace_back();
    r.x.assign(x, x + nc);
    r.T = T;
    r.P = P;
    return &r;
}

/// The property `kept` of liquid x at T, P: the one kept within a scope, else what `evaluate`
/// gives (kept from then on).
template <class Evaluate>
float liquidProperty(
    std::optional<float> LiquidRepeat::*kept, float* x, double T, double P, Evaluate evaluate)
{
    LiquidRepeat* r = liquidRepeat(x, T, P);
    if (r && r->*kept)
        return *(r->*kept);
    const float value = evaluate();
    if (r)
        r->*kept = value;
    return value;
}

/// The liquid viscosity of lvisco [cP], reused within a scope.
float liquidViscosity(float* x, double T, double P)
{
    return liquidProperty(&LiquidRepeat::mu, x, T, P, [&] { return lvisco(x, T, P); });
}

/// The liquid's binary diffusivities of L_Diff into D (nc x nc), reused within a scope.
void liquidDiffusivities(float* x, double T, double P, double* D)
{
    LiquidRepeat* r = liquidRepeat(x, T, P);
    if (r && !r->D.empty()) {
        std::copy(r->D.begin(), r->D.end(), D);
        return;
    }
    L_Diff(T, P, x, D);
    if (r)
        r->D.assign(D, D + std::size_t(nc * nc));
}

/// The vapour's binary diffusivities of G_Diff into D (nc x nc, its diagonal 0), reused within
/// a scope.
void vapourDiffusivities(double T, double P, double* D)
{
    const std::size_t m = std::size_t(nc * nc);
    std::fill(D, D + m, 0.0);
    if (repeats.scopes == 0) {
        G_Diff(T, P, D);
        return;
    }
    const std::uint64_t h = tav::inputsHash(nullptr, nullptr, 0, T, P);
    for (auto [at, end] = repeats.diffusivityIndex.equal_range(h); at != end; ++at) {
        const DiffusivityRepeat& r = repeats.diffusivities[at->second];
        if (sameBits(r.T, T) && sameBits(r.P, P)) {
            std::copy(r.D.begin(), r.D.end(), D);
            return;
        }
    }
    G_Diff(T, P, D);
    if (repeats.diffusivities.size() >= repeatLimit())
        repeats.clearDiffusivities();
    repeats.diffusivityIndex.emplace(h, repeats.diffusivities.size());
    repeats.diffusivities.push_back({T, P, std::vector<double>(D, D + m)});
}

std::size_t at(int i, int j)
{
    return std::size_t(i * nc + j);
}

void normalise(tav::CompVector& z, int n)
{
    double s = 0;
    for (int i = 0; i < n; ++i)
        s += z[std::size_t(i)];
    if (s > 0.0)
        for (int i = 0; i < n; ++i)
            z[std::size_t(i)] = float(z[std::size_t(i)] / s);
}

/// The overall matrices of a packed segment from the binary coefficients: K_OV^-1 = B_V +
/// (c_V / c_L) M G^-1 B_L, N_OV = (c_V a dz A_c / V) K_OV and, for the report, H_OV.
std::vector<double>
packed_overall(const RateStage& s, const PackCoefficients& k, double d, double dz)
{
    const int n = nc - 1;
    const std::size_t m = std::size_t(n * n);
    const double cV = s.rhoV / s.MWV, cL = s.rhoL / s.MWL;
    const std::vector<double> KovInv = mt_overall_inverse(s, k.kV.data(), k.kL.data(), cV / cL);
    std::vector<double> Kov(m), Nov(m), Hov(m);
    Inv_M(KovInv.data(), n, Kov.data());
    const double Ac = Pi * (d / 2.0) * (d / 2.0);
    const double uV = s.V * s.MWV / (Ac * s.rhoV);
    for (std::size_t e = 0; e < m; ++e) {
        Nov[e] = cV * k.area * dz * Ac / s.V * Kov[e];
        Hov[e] = uV / k.area * KovInv[e];
    }
    if (mt_print) {
        print_matrix(k.kV.data(), nc, nc, "kv Matrix", "kv", 24, 3.28084);
        print_matrix(k.kL.data(), nc, nc, "kl Matrix", "kl", 24, 3.28084);
        prnmsg(3283, int(maxy_pos) + 1, tav::componentName(maxy_pos).c_str());
        newline();
        print_matrix(s.M.data(), n, n, "M Matrix", "M", 0, 1.0);
        print_matrix(Kov.data(), n, n, "Overall mass transfer coefficients", "Kov", 24, 3.28084);
        print_matrix(Hov.data(), n, n, "Overall heights of transfer units", "Hov", 11, 3.28084);
        print_hetp(n, s.M.data(), s.V, s.L, Hov.data());
    }
    return Nov;
}

} // namespace

RateColumn rate_column_data(const float* params, int n, bool condenser, bool reboiler)
{
    auto par = [&](int k) { return double(params[k]); };
    RateColumn c;
    c.mode = int(par(56));
    c.nstage = n;
    c.first = condenser ? 1 : 0;
    c.last = reboiler ? n - 2 : n - 1;
    RateSection s1, s2;
    s1.diameter = par(64) * 0.3048;
    s2.diameter = par(84) * 0.3048;
    s1.height = par(151) * 0.3048;
    s2.height = par(152) * 0.3048;
    s1.passes = short(std::max(1.0, par(163)));
    s2.passes = short(std::max(1.0, par(164)));
    for (int k = 0; k < 4; ++k) {
        s1.widths[k] = params[165 + k];
        s2.widths[k] = params[169 + k];
    }
    s1.weir = par(173) / 39.3701;
    s2.weir = par(174) / 39.3701;
    const int k150 = int(par(150));
    if (k150 >= 1) {
        c.boundary = k150 - 1;
        s1.segment = c.boundary > c.first ? s1.height / (c.boundary - c.first) : 0.0;
        s2.segment = c.last - c.boundary + 1 > 0 ? s2.height / (c.last - c.boundary + 1) : 0.0;
    } else {
        // One section: the second takes every value of the first.
        c.boundary = n + 1;
        s1.segment = c.last >= c.first ? s1.height / (c.last - c.first + 1) : 0.0;
        s2 = s1;
    }
    c.section[0] = s1;
    c.section[1] = s2;
    RatePacking& p = c.packing;
    p.correlation = short(par(153));
    p.size = par(154) * 0.001;
    p.area = par(155);
    p.crimp = par(156);
    p.base = par(157);
    p.side = par(158);
    p.voids = par(159);
    p.angle = par(160);
    p.CS = par(182);
    p.CFl = par(183);
    p.CL = par(184);
    p.CV = par(185);
    RateTrayData& t = c.trays;
    t.type = short(par(61));
    t.spacing = par(65) > 0.0 ? par(65) * 12.0 : 24.0;
    t.systemFactor = par(175) > 0.0 ? par(175) : 1.0;
    t.holeArea = par(177) > 0.0 ? par(177) : 0.11;
    t.holePitch = par(178) > 0.0 ? par(178) / 39.3701 : 0.0159;
    t.correlation = short(par(162));
    t.liquidModel = short(par(179));
    return c;
}

RateRepeats::RateRepeats()
{
    ++repeats.scopes;
}

RateRepeats::~RateRepeats()
{
    if (--repeats.scopes == 0) {
        repeats.clearLiquids();
        repeats.clearEquilibria();
        repeats.clearDiffusivities();
    }
}

float mt_liquid_density(float* x, double T, double P)
{
    return liquidProperty(&LiquidRepeat::rho, x, T, P, [&] {
        float rho = 0;
        ldense(x, T, P, &rho);
        return rho;
    });
}

float mt_surface_tension(float* x, double T, double P)
{
    return liquidProperty(&LiquidRepeat::sigma, x, T, P, [&] { return surften(x, T, P); });
}

void Inv_M(const double* A, int n, double* R)
{
    std::vector<double> w(std::size_t(n * n), 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            w[std::size_t(j * n + i)] = A[i * n + j];
    std::vector<short> pc(std::size_t(n), 0), pr(std::size_t(n), 0);
    double flag = 0;
    dminv(w.data(), short(n), &flag, pc.data(), pr.data());
    if (flag == 0.0) {
        dspmsg("Singular Matrix Inv_M");
        newline();
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            R[i * n + j] = w[std::size_t(j * n + i)];
}

void mat_mul(int n, const double* A, const double* B, double* C)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0;
            for (int k = 0; k < n; ++k)
                s += A[i * n + k] * B[k * n + j];
            C[i * n + j] = s;
        }
}

std::vector<double> mt_bootstrap(const double* k, const float* z)
{
    const int n = nc - 1, r = maxy_pos;
    std::vector<double> B(std::size_t(n * n), 0.0);
    int a = 0;
    for (int i = 0; i < nc; ++i) {
        if (i == r)
            continue;
        double diag = double(z[i]) / k[at(i, r)];
        for (int m = 0; m < nc; ++m)
            if (m != i)
                diag += double(z[m]) / k[at(i, m)];
        B[std::size_t(a * n + a)] = diag;
        int b = 0;
        for (int j = 0; j < nc; ++j) {
            if (j == r)
                continue;
            if (j != i)
                B[std::size_t(a * n + b)] = -double(z[i]) * (1.0 / k[at(i, j)] - 1.0 / k[at(i, r)]);
            ++b;
        }
        ++a;
    }
    return B;
}

std::vector<double>
mt_overall_inverse(const RateStage& s, const double* kV, const double* kL, double ratio)
{
    const int n = nc - 1;
    const std::size_t m = std::size_t(n * n);
    const std::vector<double> BV = mt_bootstrap(kV, s.y.data());
    const std::vector<double> BL = mt_bootstrap(kL, s.x.data());
    std::vector<double> MG(m), MGB(m), R(m);
    mat_mul(n, s.M.data(), s.Ginv.data(), MG.data());
    mat_mul(n, MG.data(), BL.data(), MGB.data());
    for (std::size_t e = 0; e < m; ++e)
        R[e] = BV[e] + ratio * MGB[e];
    return R;
}

void mt_equilibrium(const float* x,
                    const float* y,
                    double T,
                    double P,
                    float* K,
                    float* ystar,
                    double* bubble,
                    double* exact)
{
    EquilibriumRepeat* kept = nullptr;
    const std::uint64_t h = repeats.scopes > 0 ? inputsHash(x, y, T, P) : 0;
    if (repeats.scopes > 0) {
        for (auto [at, end] = repeats.equilibriumIndex.equal_range(h); at != end; ++at) {
            EquilibriumRepeat& r = repeats.equilibria[at->second];
            if (sameBits(r.T, T) && sameBits(r.P, P) && sameBits(r.x, x) && sameBits(r.y, y)) {
                kept = &r;
                break;
            }
        }
    }
    if (kept) {
        std::copy(kept->K.begin(), kept->K.end(), K);
        std::copy(kept->ystar.begin(), kept->ystar.end(), ystar);
        if (bubble)
            *bubble = kept->bubble;
        if (exact)
            std::copy(kept->exact.begin(), kept->exact.end(), exact);
        return;
    }
    tav::CompVector xn = tav::compVector(x, MaxComps), yn = tav::compVector(y, MaxComps),
                    k = tav::compVectorFilled(1.0f);
    tav::AuxVector aux {};
    double s = 0;
    for (int i = 0; i < nc; ++i)
        s += xn[std::size_t(i)];
    if (s < 1e-15)
        return;
    normalise(xn, nc);
    normalise(yn, nc);
    // The vapour in equilibrium with x is the one the K-values are evaluated for: y = K(x, y) x
    // normalised, by substitution from the vapour given. (Taken for the vapour entering, which
    // left the warmer stage below, the cubic may have no vapour root at this stage's T and its
    // pseudo-root would make K and the slopes jump.)
    double S = 0;
    for (int pass = 0; pass < EquilibriumPasses; ++pass) {
        MDL_KVL(yn.data(), xn.data(), T, P, k.data(), aux.data());
        S = 0;
        for (int i = 0; i < nc; ++i) {
            k[std::size_t(i)] = std::min(k[std::size_t(i)], 1e5f);
            S += double(xn[std::size_t(i)]) * k[std::size_t(i)];
        }
        if (!(S > 0.0))
            break;
        double change = 0;
        for (int i = 0; i < nc; ++i) {
            const float next = float(xn[std::size_t(i)] * k[std::size_t(i)] / S);
            change = std::max(change, double(std::fabs(next - yn[std::size_t(i)])));
            yn[std::size_t(i)] = next;
        }
        if (change < 1e-7)
            break;
    }
    if (bubble)
        *bubble = S;
    if (exact)
        for (int i = 0; i < nc; ++i)
            exact[i] = S > 0.0 ? double(xn[std::size_t(i)]) * k[std::size_t(i)] / S : 0.0;
    for (int i = 0; i < nc; ++i)
        ystar[i] = float(xn[std::size_t(i)] * k[std::size_t(i)]);
    for (int i = 0; i < nc; ++i) {
        ystar[i] = S > 0.0 ? float(ystar[i] / S) : 0.0f;
        K[i] = xn[std::size_t(i)] > 0.0f ? ystar[i] / xn[std::size_t(i)] : k[std::size_t(i)];
    }
    if (repeats.scopes > 0) {
        if (repeats.equilibria.size() >= repeatLimit())
            repeats.clearEquilibria();
        repeats.equilibriumIndex.emplace(h, repeats.equilibria.size());
        EquilibriumRepeat& r = repeats.equilibria.emplace_back();
        r.x.assign(x, x + nc);
        r.y.assign(y, y + nc);
        r.T = T;
        r.P = P;
        r.K.assign(K, K + nc);
        r.ystar.assign(ystar, ystar + nc);
        r.bubble = S;
        r.exact.assign(std::size_t(nc), 0.0);
        for (int i = 0; i < nc; ++i)
            r.exact[std::size_t(i)] =
                S > 0.0 ? double(xn[std::size_t(i)]) * k[std::size_t(i)] / S : 0.0;
    }
}

void mt_slope_matrix(const float* xin,
                     const float* yin,
                     double T,
                     double P,
                     std::vector<double>& M,
                     std::vector<double>& Ginv)
{
    const int n = nc - 1;
    M.assign(std::size_t(n * n), 0.0);
    Ginv.assign(std::size_t(n * n), 0.0);
    tav::CompVector x = tav::compVector(xin, MaxComps), y = tav::compVector(yin, MaxComps);
    double sx = 0;
    for (int i = 0; i < nc; ++i)
        sx += x[std::size_t(i)];
    if (sx <= 0.0)
        return;
    normalise(x, nc);
    normalise(y, nc);
    if (!pos_fixed) {
        double best = -100;
        maxy_pos = 0;
        for (int i = 0; i < nc; ++i)
            if (x[std::size_t(i)] > 0.005 && x[std::size_t(i)] + y[std::size_t(i)] > best) {
                best = x[std::size_t(i)] + y[std::size_t(i)];
                maxy_pos = short(i);
            }
    }
    const int r = maxy_pos;
    for (int i = 0; i < nc; ++i)
        x[std::size_t(i)] = std::max(x[std::size_t(i)], 1e-20f);
    normalise(x, nc);
    // The slopes from the equilibrium vapour in double precision: a step of 1e-4 in x would
    // leave the single-precision vapour's last digits in the slope's fourth.
    tav::CompVector K0 = tav::compVectorFilled(1.0f), y0 = tav::compVectorFilled(0.0f),
                    K1 = tav::compVectorFilled(1.0f), y1 = tav::compVectorFilled(0.0f);
    std::array<double, 200> e0 {}, e1 {};
    mt_equilibrium(x.data(), y.data(), T, P, K0.data(), y0.data(), nullptr, e0.data());
    // The thermodynamic factors d ln K / d x of the liquid alone: the K-values as the K-value
    // model gives them against one vapour (the base point's equilibrium vapour), not those
    // scaled to the bubble point, whose scale S = sum K x changes with x as well and would
    // make the factors, and with them the transfer, depend on the reference component (for a
    // binary the factor is one number whichever component is left out, by Gibbs-Duhem).
    tav::CompVector k0 = tav::compVectorFilled(1.0f), k1 = tav::compVectorFilled(1.0f);
    tav::AuxVector aux {};
    MDL_KVL(y0.data(), x.data(), T, P, k0.data(), aux.data());
    std::vector<double> G(std::size_t(n * n), 0.0);
    int c = 0;
    for (int ci = 0; ci < nc; ++ci) {
        if (ci == r)
            continue;
        const float h = K0[std::size_t(ci)] > 2000.0f ? 0.002f : 1e-4f;
        // A step each way where both fractions allow it (central differences: the equilibrium
        // vapour K x / sum K x bends strongly where the two components' K-values lie far
        // apart, and a one-sided step of 1e-4 would take a part of that bend into the slope),
        // else one step forward.
        auto at = [&](float step, std::array<double, 200>& ye, tav::CompVector& k) {
            tav::CompVector xs = x;
            xs[std::size_t(ci)] += step;
            xs[std::size_t(r)] -= step;
            mt_equilibrium(xs.data(), y0.data(), T, P, K1.data(), y1.data(), nullptr, ye.data());
            MDL_KVL(y0.data(), xs.data(), T, P, k.data(), aux.data());
            // The step as it stands in single precision.
            return double(xs[std::size_t(ci)]) - double(x[std::size_t(ci)]);
        };
        const bool both = x[std::size_t(ci)] > h && x[std::size_t(r)] > h;
        std::array<double, 200> ea = e0;
        tav::CompVector ka = k0;
        double hh = at(h, e1, k1);
        if (both)
            hh -= at(-h, ea, ka);
        int t = 0;
        for (int ti = 0; ti < nc; ++ti) {
            if (ti == r)
                continue;
            const std::size_t e = std::size_t(t * n + c);
            M[e] = (e1[std::size_t(ti)] - ea[std::size_t(ti)]) / hh;
            const double kl = std::min(double(ka[std::size_t(ti)]), 1e5),
                         kh = std::min(double(k1[std::size_t(ti)]), 1e5),
                         k00 = std::min(double(k0[std::size_t(ti)]), 1e5);
            G[e] = (kh - kl) * x[std::size_t(ti)] / hh / (k00 + 1e-20);
            if (t == c)
                G[e] += 1.0;
            ++t;
        }
        ++c;
    }
    Inv_M(G.data(), n, Ginv.data());
}

bool mt_stage_properties(const float* vapour, const float* liquid, double T, double P, RateStage& s)
{
    double V = 0, L = 0;
    for (int i = 0; i < nc; ++i) {
        V += vapour[i];
        L += liquid[i];
    }
    if (V < 1e-10 || L < 1e-10)
        return false;
    s.V = V * LbmolPerHourToMolPerSecond;
    s.y.assign(200, 0.0f);
    s.x.assign(200, 0.0f);
    for (int i = 0; i < nc; ++i)
        s.y[std::size_t(i)] = float(vapour[i] / V);
    tav::CompVector liq = tav::compVector(liquid, MaxComps);
    if (nsolid > 0) {
        tav::CompVector solids = tav::compVector();
        rmvsol(liq.data(), solids.data());
        double rest = 0;
        for (int i = 0; i < nc; ++i)
            rest += liq[std::size_t(i)];
        s.L = rest * LbmolPerHourToMolPerSecond;
        for (int i = 0; i < nc; ++i)
            s.x[std::size_t(i)] = float(liq[std::size_t(i)] / (rest + 1e-20));
    } else {
        s.L = L * LbmolPerHourToMolPerSecond;
        for (int i = 0; i < nc; ++i)
            s.x[std::size_t(i)] = float(liquid[i] / L);
    }
    s.muV = gvisco(s.y.data(), T, P) * 0.001;
    s.muL = liquidViscosity(s.x.data(), T, P) * 0.001;
    float rho = 0;
    vdense(s.y.data(), T, P, &rho);
    s.rhoV = rho * LbPerFt3ToKgPerM3;
    s.rhoL = mt_liquid_density(s.x.data(), T, P) * LbPerFt3ToKgPerM3;
    s.DV.assign(std::size_t(nc * nc), 0.0);
    s.DL.assign(std::size_t(nc * nc), 0.0);
    vapourDiffusivities(T, P, s.DV.data());
    liquidDiffusivities(s.x.data(), T, P, s.DL.data());
    s.sigma = mt_surface_tension(s.x.data(), T, P) * 0.001;
    s.MWV = mweight(s.y.data()) / 1000.0;
    s.MWL = mweight(s.x.data()) / 1000.0;
    s.K.assign(200, 1.0f);
    s.ystar.assign(200, 0.0f);
    mt_equilibrium(s.x.data(), s.y.data(), T, P, s.K.data(), s.ystar.data());
    mt_slope_matrix(s.x.data(), s.y.data(), T, P, s.M, s.Ginv);
    return true;
}

PackCoefficients pack_coefficients(const RateStage& s, const RatePacking& p, double d, double Z)
{
    PackCoefficients k;
    k.kV.assign(std::size_t(nc * nc), 0.0);
    k.kL.assign(std::size_t(nc * nc), 0.0);
    const double Ac = Pi * (d / 2.0) * (d / 2.0);
    if (!(Ac > 0.0))
        return k;
    const double uV = s.V * s.MWV / (Ac * s.rhoV), uL = s.L * s.MWL / (Ac * s.rhoL);
    const double nuV = s.muV / s.rhoV, nuL = s.muL / s.rhoL;
    auto pairs = [&](auto&& f) {
        for (int i = 0; i < nc; ++i)
            for (int j = i + 1; j < nc; ++j) {
                f(i, j);
                k.kV[at(j, i)] = k.kV[at(i, j)];
                k.kL[at(j, i)] = k.kL[at(i, j)];
            }
    };
    switch (p.correlation) {
    case 0: {
        // Onda, Takeuchi and Okumoto (1968) coefficients on the Bravo-Fair (1982) area.
        const double ap = p.area, dp = p.size;
        const double ReV = s.rhoV * uV / (ap * s.muV);
        const double CaL = s.muL * uL / s.sigma;
        const double ae =
            19.78 * ap * std::pow(CaL * ReV, 0.392) * std::sqrt(s.sigma) / std::pow(Z, 0.4);
        const double ReL = s.rhoL * uL / (ae * s.muL);
        const double CO = dp >= 0.012 ? 5.23 : 2.0;
        pairs([&](int i, int j) {
            const double ScV = nuV / s.DV[at(i, j)], ScL = nuL / s.DL[at(i, j)];
            k.kV[at(i, j)] = CO * std::pow(ReV, 0.7) * std::pow(ScV, 0.333) * ap * s.DV[at(i, j)] /
                             ((ap * dp) * (ap * dp));
            k.kL[at(i, j)] = 0.0051 * std::pow(ReL, 0.667) * std::pow(ap * dp, 0.4) *
                             std::pow(9.81 * nuL, 0.333) / std::sqrt(ScL);
        });
        k.area = ae;
        k.computed = true;
        break;
    }
    case 1: {
        // Bravo, Rocha and Fair (1985), structured packings.
        const double B = p.base, S = p.side, hc = p.crimp;
        const double deq = B * hc * (1.0 / (B + 2.0 * S) + 1.0 / (2.0 * S)) * 0.001;
        const double ag = (B + 4.0 * S) / (B * hc) * 1000.0;
        const double uVe = uV / (p.voids * std::sin(p.angle * 0.017453277777777776));
        const double Gamma = s.rhoL * uL / (ag * Ac);
        const double uLe = 3.0 * Gamma / (2.0 * s.rhoL) *
                           std::pow(9.81 * s.rhoL * s.rhoL / (3.0 * s.muL * Gamma), 0.333);
        const double ReV = s.rhoV * deq * (uVe + uLe) / s.muV;
        pairs([&](int i, int j) {
            const double ScV = nuV / s.DV[at(i, j)];
            k.kV[at(i, j)] =
                0.0338 * std::pow(ReV, 0.8) * std::pow(ScV, 0.333) * s.DV[at(i, j)] / deq;
            k.kL[at(i, j)] = 2.0 * std::sqrt(uLe / (S * 0.001 * Pi)) * std::sqrt(s.DL[at(i, j)]);
        });
        k.area = p.area;
        k.computed = true;
        break;
    }
    case 2: {
        // Billet and Schultes (1999): loading and flooding points, then the coefficients. The
        // flow parameter and the liquid load take the phases' mass flows [kg/h].
        const double WV = s.V * s.MWV * 3600.0, WL = s.L * s.MWL * 3600.0;
        double uS = 0, uFl = 0, ae = 0;
        loaVelBil(p.area, p.voids, p.CS, WV, WL, s.muV, s.muL, s.rhoV, s.rhoL, &uS);
        floVelBil(d, p.size, p.area, p.voids, p.CFl, uS, WV, WL, s.muV, s.muL, s.rhoV, s.rhoL,
                  &uFl);
        MasTraCoe(uV, uS, uFl, p.size, p.area, p.voids, p.CL, p.CV, WV, WL, nc, s.muV, s.muL,
                  s.rhoV, s.rhoL, s.DV.data(), s.DL.data(), s.sigma, s.sigma, k.kV.data(),
                  k.kL.data(), &ae);
        k.area = ae;
        k.computed = true;
        break;
    }
    default:
        // No other correlation exists: the data check and the column's own start refuse any
        // other code by name (parameter 153), so that no stage is left without its transfer.
        k.computed = false;
        break;
    }
    return k;
}

void mt_pack_transfer(double d,
                      double Z,
                      double dz,
                      const RatePacking& p,
                      const float* vapour,
                      const float* liquid,
                      double T,
                      double P,
                      double* Emv,
                      double* yout)
{
    for (int i = 0; i < nc; ++i)
        Emv[i] = 1.0;
    RateStage s;
    if (!mt_stage_properties(vapour, liquid, T, P, s))
        return;
    const PackCoefficients k = pack_coefficients(s, p, d, Z);
    std::vector<double> Nov(std::size_t((nc - 1) * (nc - 1)), 0.0);
    if (k.computed)
        Nov = packed_overall(s, k, d, dz);
    pack_segment_efficiency(s.V, s.L, s.x.data(), s.y.data(), s.K.data(), Nov, Emv, yout);
}

void mt_rate_stage(const RateColumn& c,
                   int j,
                   const float* vapour,
                   const float* liquid,
                   double T,
                   double P,
                   double* Emv,
                   double* yout)
{
    const RateSection& s = c.of(j);
    if (c.mode == RateTrays) {
        double uFl = 0, Aa = 0, lw = 0, fpl = 0;
        tray_flooding(c.trays.type, vapour, liquid, T, P, c.trays.spacing, s.passes,
                      c.trays.systemFactor, s.diameter / 0.3048, s.widths, &uFl, &Aa, &lw, &fpl);
        mt_tray_transfer(s.diameter, Aa / 10.7639, s.weir, lw / 39.3701, uFl / 3.28084,
                         fpl / 39.3701, c.trays, vapour, liquid, T, P, Emv, yout);
    } else {
        mt_pack_transfer(s.diameter, s.height, s.segment, c.packing, vapour, liquid, T, P, Emv,
                         yout);
    }
}

double mt_stage_flooding(
    const RateColumn& c, int j, const float* vapour, const float* liquid, double T, double P)
{
    RateStage s;
    if (!mt_stage_properties(vapour, liquid, T, P, s))
        return FloodingNotJudged;
    if (!(s.V > 0.0))
        return 0.0;
    if (!(s.rhoV > 0.0) || !(s.rhoL > 0.0))
        return FloodingNotJudged;
    const RateSection& section = c.of(j);
    if (c.mode == RateTrays) {
        double uFl = 0, Aa = 0, lw = 0, fpl = 0;
        tray_flooding(c.trays.type, vapour, liquid, T, P, c.trays.spacing, section.passes,
                      c.trays.systemFactor, section.diameter / 0.3048, section.widths, &uFl, &Aa,
                      &lw, &fpl);
        if (!(uFl > 0.0) || !(Aa > 0.0))
            return FloodingNotJudged;
        // The vapour velocity through the active area over the flooding velocity (SI).
        return s.V * s.MWV / (Aa / 10.7639 * s.rhoV) / (uFl / 3.28084);
    }
    const RatePacking& p = c.packing;
    const double d = section.diameter, Ac = Pi * (d / 2.0) * (d / 2.0);
    if (!(s.L > 0.0))
        return 0.0;
    if (!(Ac > 0.0))
        return FloodingNotJudged;
    const double uV = s.V * s.MWV / (Ac * s.rhoV);
    double uFl = 0.0;
    if (p.correlation == 2) {
        const double WV = s.V * s.MWV * 3600.0, WL = s.L * s.MWL * 3600.0;
        double uS = 0.0;
        loaVelBil(p.area, p.voids, p.CS, WV, WL, s.muV, s.muL, s.rhoV, s.rhoL, &uS);
        floVelBil(d, p.size, p.area, p.voids, p.CFl, uS, WV, WL, s.muV, s.muL, s.rhoV, s.rhoL,
                  &uFl);
    } else if (p.area > 0.0 && p.voids > 0.0 && p.voids < 1.0) {
        // Sawistowski's flooding line of packed columns (1963): ln(uFl^2 a rho_V mu_L^0.2 /
        // (g eps^3 rho_L)) = -4 (L/G)^(1/4) (rho_V/rho_L)^(1/8), mu_L in mPa s.
        const double LG = s.L * s.MWL / (s.V * s.MWV);
        const double right = -4.0 * std::pow(LG, 0.25) * std::pow(s.rhoV / s.rhoL, 0.125);
        uFl = std::sqrt(std::exp(right) * 9.81 * std::pow(p.voids, 3.0) * s.rhoL /
                        (p.area * s.rhoV * std::pow(s.muL * 1000.0, 0.2)));
    }
    // A packing without the data of its flooding velocity (Sawistowski's area and void fraction,
    // Billet and Schultes' constants) is not judged, which is not the same as not flooded.
    return uFl > 0.0 && std::isfinite(uFl) ? uV / uFl : FloodingNotJudged;
}
