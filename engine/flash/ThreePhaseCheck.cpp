// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Verification of vapour-liquid-liquid answers by the equality of the fugacities in all phases.
#include "engine/flash/ThreePhaseCheck.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/matinv.h"
#include "engine/flash/tpflash.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tav::flash {

namespace {

constexpr int MaxN = 200;
constexpr double Present = 1e-6;

int components()
{
    return std::clamp<int>(nc, 0, MaxN);
}

/// One phase of the answer: its mole fractions and ln f_i (up to a common ln P).
struct Phase
{
    std::array<double, MaxN> x {};
    std::array<double, MaxN> lnf {};
};

std::array<double, MaxN> normalizedCopy(const float* v)
{
    std::array<double, MaxN> out {};
    double s = 0.0;
    for (int i = 0; i < components(); ++i)
        s += std::max(0.0f, v[i]);
    for (int i = 0; i < components() && s > 0.0; ++i)
        out[std::size_t(i)] = std::max(0.0f, v[i]) / s;
    return out;
}

double gapBetween(const Phase& a, const Phase& b)
{
    double gap = 0.0;
    for (int i = 0; i < components(); ++i) {
        const std::size_t u = std::size_t(i);
        if (a.x[u] >= Present && b.x[u] >= Present)
            gap = std::max(gap, std::fabs(a.lnf[u] - b.lnf[u]));
    }
    return gap;
}

/// The cubic check needs the kernel's terms, which it gives only outside the three-phase option:
/// the option is off while they are made.
bool cubicTerms(double T, CubicTerms& t)
{
    const short saved = i3pf;
    i3pf = 0;
    const bool ok = cubicTermsAt(T, t);
    i3pf = saved;
    return ok;
}

/// Without the double-precision cubic: the answer against the model's own equilibrium relations
/// at its compositions, y = K1 x1 = K2 x2 (activity models: gamma1 x1 = gamma2 x2 and y = K x1).
double modelGap(const float* y, double v, double T, double P)
{
    const int n = components();
    const double s = p3f[0];
    std::array<float, MaxN> x1 {}, x2 {}, z {}, K1 {}, K2 {}, yv {};
    std::copy_n(p3f + 1, n, x1.data());
    std::copy_n(p3f + 201, n, x2.data());
    for (int i = 0; i < n; ++i)
        z[std::size_t(i)] = float(s * x1[std::size_t(i)] + (1.0 - s) * x2[std::size_t(i)]);
    threePhaseLiquidK(y, z.data(), T, P, x1.data(), x2.data(), K1.data(), K2.data());
    const auto yn = normalizedCopy(y);
    const auto a = normalizedCopy(x1.data()), b = normalizedCopy(x2.data());
    const bool activity = activityCoefficientLiquid();
    std::array<float, MaxN> Kv {};
    if (activity && v > 0.0) {
        std::copy_n(y, n, yv.data());
        MDL_KVLX(yv.data(), s > 0.0 ? x1.data() : x2.data(), T, P, Kv.data());
    }
    double gap = 0.0;
    auto compare = [&](double p, double q) {
        if (p > 0.0 && q > 0.0)
            gap = std::max(gap, std::fabs(std::log(p) - std::log(q)));
    };
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        const bool in1 = s > 0.0 && a[u] >= Present, in2 = s < 1.0 && b[u] >= Present;
        const double f1 = K1[u] * a[u], f2 = K2[u] * b[u];
        if (in1 && in2)
            compare(f1, f2);
        if (v > 0.0 && yn[u] >= Present) {
            if (activity)
                compare(yn[u], Kv[u] * (s > 0.0 ? a[u] : b[u]));
            else if (in1)
                compare(yn[u], f1);
            else if (in2)
                compare(yn[u], f2);
        }
    }
    return gap;
}

/// The Gibbs energy over RT of one mole of the liquid x, sum x_i (ln x_i + ln phi_i), on the
/// cubic's root `root` (cubicLnPhi's: 0 the one of lower Gibbs energy, -1 the smallest), up to
/// the common ln P.
bool liquidGibbs(
    const CubicTerms& terms, const std::array<double, MaxN>& x, double P, int root, double& g)
{
    double lnphi[MaxN], Z = 0.0, gres = 0.0;
    if (!cubicLnPhi(terms, x.data(), P, root, lnphi, &Z, &gres))
        return false;
    g = 0.0;
    for (int i = 0; i < components(); ++i) {
        const std::size_t u = std::size_t(i);
        if (x[u] > 0.0)
            g += x[u] * (std::log(x[u]) + lnphi[i]);
    }
    return std::isfinite(g);
}

} // namespace

int liquidSplitLowersGibbs(double T, double P)
{
    if (!p3f || singleLiquidKept())
        return -1;
    CubicTerms terms;
    if (!cubicTerms(T, terms))
        return -1;
    const double s = p3f[0];
    const auto x1 = normalizedCopy(p3f + 1), x2 = normalizedCopy(p3f + 201);
    std::array<double, MaxN> z {};
    for (int i = 0; i < components(); ++i) {
        const std::size_t u = std::size_t(i);
        z[u] = s * x1[u] + (1.0 - s) * x2[u];
    }
    double g1 = 0.0, g2 = 0.0, gz = 0.0;
    // The liquids on the roots their fugacities were converged on; their one liquid on its
    // liquid root (where a vapour would form out of it, the vapour tests judge that).
    if (!liquidGibbs(terms, x1, P, 0, g1) || !liquidGibbs(terms, x2, P, 0, g2) ||
        !liquidGibbs(terms, z, P, -1, gz))
        return -1;
    // The lever rule makes the split's rounding a second-order change of its Gibbs energy:
    // a real split lies below the one liquid by more than the energies' own rounding.
    return s * g1 + (1.0 - s) * g2 < gz - SplitGibbsMargin * (1.0 + std::fabs(gz)) ? 1 : 0;
}

void keepOneLiquid(const float* x)
{
    if (!p3f)
        return;
    const auto z = normalizedCopy(x);
    p3f[0] = 1.0f;
    for (int i = 0; i < components(); ++i) {
        p3f[1 + i] = float(z[std::size_t(i)]);
        p3f[201 + i] = float(z[std::size_t(i)]);
    }
}

double threePhaseFugacityGap(const float* y, double v, double T, double P)
{
    if (!p3f)
        return -1.0;
    const int n = components();
    const double s = p3f[0];
    std::vector<Phase> phases;
    auto add = [&](const float* comp) {
        Phase p;
        p.x = normalizedCopy(comp);
        phases.push_back(p);
    };
    if (v > 0.0)
        add(y);
    if (s > 0.0)
        add(p3f + 1);
    if (s < 1.0)
        add(p3f + 201);

    CubicTerms terms;
    if (cubicTerms(T, terms)) {
        for (auto& p : phases) {
            double lnphi[MaxN], Z = 0.0, g = 0.0;
            if (!cubicLnPhi(terms, p.x.data(), P, 0, lnphi, &Z, &g))
                return -1.0;
            for (int i = 0; i < n; ++i) {
                const std::size_t u = std::size_t(i);
                p.lnf[u] = p.x[u] > 0.0 ? std::log(p.x[u]) + lnphi[i] : -1e300;
            }
        }
    } else {
        return modelGap(y, v, T, P);
    }
    double gap = 0.0;
    for (std::size_t a = 0; a < phases.size(); ++a)
        for (std::size_t b = a + 1; b < phases.size(); ++b)
            gap = std::max(gap, gapBetween(phases[a], phases[b]));
    return gap;
}

bool threePhaseVapourIsLiquid(const float* y, double T, double P)
{
    const short saved = i3pf;
    i3pf = 0;
    int kind = singlePhaseKind(y, T, P);
    // Over free water a vapour holding water beside other components is named by its part free
    // of water at its own partial pressure, as the first phase of a split over free water is
    // (flashTopOnLiquidRoot): at the three-phase point of water and a liquid that does not mix
    // with it (chloroform) the whole vapour's composition is a liquid's on the equation's lower
    // root, though its water and the rest each stand below their own saturation.
    const int iw = posit.p62;
    if (kind == 0 && imms && iw >= 0 && iw < nc && y[iw] > 0.0f && y[iw] < 0.5f &&
        !tav::previousEngineRules()) {
        float dry[MaxN] = {};
        double sum = 0.0;
        for (int i = 0; i < nc; ++i)
            if (i != iw)
                sum += std::max(0.0f, y[i]);
        if (sum > 0.0) {
            for (int i = 0; i < nc; ++i)
                dry[i] = i == iw ? 0.0f : static_cast<float>(std::max(0.0f, y[i]) / sum);
            kind = singlePhaseKind(dry, T, P * std::min(sum, 1.0));
        }
    }
    i3pf = saved;
    return kind == 0;
}

bool polishLiquidSplit(const float* x, double T, double P)
{
    if (!p3f)
        return false;
    const int n = components();
    const double s0 = p3f[0];
    if (!(s0 > 0.0 && s0 < 1.0))
        return false;
    CubicTerms terms;
    if (!cubicTerms(T, terms))
        return false;
    const auto a = normalizedCopy(p3f + 1), b = normalizedCopy(p3f + 201);
    const auto z = normalizedCopy(x);
    std::array<double, MaxN> x1 {}, x2 {}, K {}, lnphi1 {}, lnphi2 {};
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        x1[u] = a[u];
        x2[u] = b[u];
    }
    double s = s0, Z = 0.0, g = 0.0;
    for (int it = 0; it < 500; ++it) {
        if (!cubicLnPhi(terms, x1.data(), P, 0, lnphi1.data(), &Z, &g) ||
            !cubicLnPhi(terms, x2.data(), P, 0, lnphi2.data(), &Z, &g))
            return false;
        double gap = 0.0;
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            if (z[u] <= 0.0)
                continue;
            if (x1[u] > 0.0 && x2[u] > 0.0)
                gap = std::max(
                    gap, std::fabs(std::log(x1[u]) + lnphi1[u] - std::log(x2[u]) - lnphi2[u]));
            K[u] = std::exp(lnphi2[u] - lnphi1[u]);
        }
        if (it > 0 && gap < 1e-9)
            break;
        if (it == 499 || !rachfordRiceK(n, z.data(), K.data(), s) || !(s > 0.0 && s < 1.0)) {
            // The substitution lost its split (the feed outside its liquids, K-values falling
            // onto 1): where the split it started from does not lower the Gibbs energy of the
            // one liquid either, the liquid is one.
            if (liquidSplitLowersGibbs(T, P) == 0)
                keepOneLiquid(x);
            return false;
        }
        phasesK(n, z.data(), K.data(), s, x2.data(), x1.data());
    }
    // Two distinct liquids, not the trivial solution; and a split that lowers the Gibbs energy
    // of the one liquid (equal fugacities alone also hold where the two liquids' common tangent
    // lies above the one liquid's energy). Otherwise the liquid is one.
    double apart = 0.0;
    for (int i = 0; i < n; ++i)
        apart = std::max(apart, std::fabs(x1[std::size_t(i)] - x2[std::size_t(i)]));
    if (apart < 1e-4) {
        keepOneLiquid(x);
        return false;
    }
    p3f[0] = float(s);
    for (int i = 0; i < n; ++i) {
        p3f[1 + i] = float(x1[std::size_t(i)]);
        p3f[201 + i] = float(x2[std::size_t(i)]);
    }
    if (liquidSplitLowersGibbs(T, P) == 0) {
        keepOneLiquid(x);
        return false;
    }
    return true;
}

namespace {

/// A vapour-liquid answer (vapour fraction w, liquid xs, vapour ys, K-values Ks) into the
/// flash's v, x, y and K, its one liquid kept in the record's second block (second) or first.
void storeVapourLiquid(double w,
                       const float* xs,
                       const float* ys,
                       const float* Ks,
                       bool second,
                       double& v,
                       float* x,
                       float* y,
                       float* K)
{
    const int n = components();
    v = w;
    std::copy_n(xs, n, x);
    std::copy_n(ys, n, y);
    std::copy_n(Ks, n, K);
    p3f[0] = second ? 0.0f : 1.0f;
    for (int i = 0; i < n; ++i) {
        p3f[1 + i] = second ? 0.0f : x[i];
        p3f[201 + i] = second ? x[i] : 0.0f;
    }
}

} // namespace

bool settleVanishingLiquid(
    const float* z, double T, double P, double& v, float* x, float* y, float* K)
{
    constexpr double Vanishing = 1e-3;
    if (!p3f || !(v > 0.0 && v < 1.0))
        return false;
    const double s = p3f[0];
    bool firstGone = s<Vanishing, secondGone = s> 1.0 - Vanishing;
    // Two liquids whose fugacities do not agree with the vapour's are no answer of three
    // phases: past the point where one liquid runs out, the loop's split may keep a remnant of
    // it. The two-phase answer below stands only when no third phase forms out of it.
    // (The two-phase check tests both its phases for a third only with water in the feed.)
    const bool water = posit.p62 >= 0 && posit.p62 < components() && z[posit.p62] > 0.0f;
    bool unsettled = false;
    if (water && !firstGone && !secondGone && s > 0.0 && s < 1.0) {
        const double gap = threePhaseFugacityGap(y, v, T, P);
        unsettled = !(gap >= 0.0 && gap <= ThreePhaseLnFugacityTolerance);
    }
    if (!firstGone && !secondGone && !unsettled)
        return false;
    const short saved = i3pf;
    i3pf = 0;
    double w = v;
    const int n = components();
    std::array<float, MaxN> xs {}, ys {}, Ks {};
    std::copy_n(x, n, xs.data());
    std::copy_n(y, n, ys.data());
    bool split = cubicCheckAvailable() &&
                 checkTp(z, T, P, w, xs.data(), ys.data(), Ks.data()) == TpCheck::Split;
    // From the whole liquid, a mixture of two, the check may converge to the liquids' own
    // split: it starts again from each liquid beside the vapour.
    for (int k = 0; k < 2 && unsettled && !split && cubicCheckAvailable(); ++k) {
        w = v;
        std::copy_n(k == 0 ? p3f + 1 : p3f + 201, n, xs.data());
        std::copy_n(y, n, ys.data());
        split = checkTp(z, T, P, w, xs.data(), ys.data(), Ks.data()) == TpCheck::Split &&
                singlePhaseKind(ys.data(), T, P) != 0;
    }
    i3pf = saved;
    if (!split)
        return false;
    if (unsettled) {
        // The liquid that stays is the one of the split nearer to the answer's liquid.
        double d1 = 0.0, d2 = 0.0;
        for (int i = 0; i < n; ++i) {
            d1 += std::fabs(double(xs[std::size_t(i)]) - p3f[1 + i]);
            d2 += std::fabs(double(xs[std::size_t(i)]) - p3f[201 + i]);
        }
        firstGone = d2 <= d1;
    }
    storeVapourLiquid(w, xs.data(), ys.data(), Ks.data(), firstGone, v, x, y, K);
    return true;
}

bool settleUnstableOnePhase(
    const float* z, double T, double P, double& v, float* x, float* y, float* K)
{
    if (!p3f || feedStableOnePhase(z, T, P) != 0)
        return false;
    const short saved = i3pf;
    i3pf = 0;
    const int n = components();
    std::array<float, MaxN> xs {}, ys {}, Ks {};
    // No start from the answer that is none: the split from the feed's own tangent-plane test.
    double w = 0.0;
    const bool split = cubicCheckAvailable() &&
                       checkTp(z, T, P, w, xs.data(), ys.data(), Ks.data()) == TpCheck::Split;
    // The lighter phase of the split is a liquid where it is denser than the equation's critical
    // point (as a single phase is named).
    const bool twoLiquids = split && singlePhaseKind(ys.data(), T, P) == 0;
    i3pf = saved;
    if (!split)
        return false;
    const int iw = posit.p62;
    auto water = [&](const std::array<float, MaxN>& c) {
        return iw >= 0 && iw < n ? double(c[std::size_t(iw)]) : 0.0;
    };
    if (twoLiquids) {
        // Two liquids without vapour: the first of the record the organic one (the less watery,
        // or without water the lighter), the whole liquid the feed.
        const bool lighterFirst = water(ys) <= water(xs);
        const std::array<float, MaxN>& first = lighterFirst ? ys : xs;
        const std::array<float, MaxN>& second = lighterFirst ? xs : ys;
        v = 0.0;
        p3f[0] = float(lighterFirst ? w : 1.0 - w);
        for (int i = 0; i < n; ++i) {
            p3f[1 + i] = first[std::size_t(i)];
            p3f[201 + i] = second[std::size_t(i)];
            x[i] = z[i];
            y[i] = 0.0f;
        }
        return true;
    }
    // A vapour and one liquid: the liquid in the record's second block when aqueous.
    const bool aqueous = iw >= 0 && iw < n && water(xs) > 0.5;
    storeVapourLiquid(w, xs.data(), ys.data(), Ks.data(), aqueous, v, x, y, K);
    return true;
}

bool relabelLiquidVapour(const float* z, double T, double P, double& v, float* x, float* y)
{
    if (!p3f || !(v > 0.0 && v < 1.0) || !singleLiquidKept())
        return false;
    const int n = components();
    const short saved = i3pf;
    i3pf = 0;
    const bool liquids =
        cubicCheckAvailable() && singlePhaseKind(y, T, P) == 0 && singlePhaseKind(x, T, P) == 0;
    i3pf = saved;
    if (!liquids)
        return false;
    // Both phases lie on the liquid side of the equation's critical point: two liquids without
    // vapour (a water-rich liquid beside carbon dioxide compressed past its critical pressure,
    // which the vapour-liquid split named by mass density may have called the vapour when the
    // equation's water is the lighter). The first of the record is the less watery one.
    const int iw = posit.p62;
    const auto water = [&](const float* c) { return iw >= 0 && iw < n ? double(c[iw]) : 0.0; };
    const bool vapourFirst = water(y) <= water(x);
    const float* first = vapourFirst ? y : x;
    const float* second = vapourFirst ? x : y;
    std::array<float, MaxN> a {}, b {};
    std::copy_n(first, n, a.data());
    std::copy_n(second, n, b.data());
    p3f[0] = float(vapourFirst ? v : 1.0 - v);
    for (int i = 0; i < n; ++i) {
        p3f[1 + i] = a[std::size_t(i)];
        p3f[201 + i] = b[std::size_t(i)];
        x[i] = z[i];
        y[i] = 0.0f;
    }
    v = 0.0;
    return true;
}

bool mergeVapourIntoItsLiquid(const float* z, double T, double P, double& v, float* x, float* y)
{
    constexpr double SameComposition = 1e-3;
    if (!p3f || !(v > 0.0 && v < 1.0) || singleLiquidKept())
        return false;
    const int n = components();
    const double s = p3f[0];
    const auto yn = normalizedCopy(y), a = normalizedCopy(p3f + 1), b = normalizedCopy(p3f + 201);
    double apartA = 0.0, apartB = 0.0;
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        apartA = std::max(apartA, std::fabs(yn[u] - a[u]));
        apartB = std::max(apartB, std::fabs(yn[u] - b[u]));
    }
    if (std::min(apartA, apartB) >= SameComposition)
        return false;
    // The liquid of the vapour's composition (the first or the second block) and the other.
    const bool first = apartA <= apartB;
    const auto& other = first ? b : a;
    const double same = v + (1.0 - v) * (first ? s : 1.0 - s);
    const short saved = i3pf;
    i3pf = 0;
    const bool liquid = cubicCheckAvailable() && singlePhaseKind(y, T, P) == 0;
    i3pf = saved;
    if (liquid) {
        // Two liquids, the merged phase in its own block.
        const double shareFirst = first ? same : 1.0 - same;
        std::array<float, MaxN> m {}, o {};
        for (int i = 0; i < n; ++i) {
            m[std::size_t(i)] = float(yn[std::size_t(i)]);
            o[std::size_t(i)] = float(other[std::size_t(i)]);
        }
        p3f[0] = float(shareFirst);
        for (int i = 0; i < n; ++i) {
            p3f[1 + i] = first ? m[std::size_t(i)] : o[std::size_t(i)];
            p3f[201 + i] = first ? o[std::size_t(i)] : m[std::size_t(i)];
            x[i] = z[i];
            y[i] = 0.0f;
        }
        v = 0.0;
        return true;
    }
    // A vapour beside the other liquid alone, kept in that liquid's block.
    p3f[0] = first ? 0.0f : 1.0f;
    for (int i = 0; i < n; ++i) {
        const float o = float(other[std::size_t(i)]);
        p3f[1 + i] = first ? 0.0f : o;
        p3f[201 + i] = first ? o : 0.0f;
        x[i] = o;
    }
    v = same;
    return true;
}

bool stableVapourIsLiquid(const float* z, double T, double P, double& v, float* x, float* y)
{
    if (!p3f || v < 1.0)
        return false;
    const int n = components();
    const short saved = i3pf;
    i3pf = 0;
    const bool liquid = cubicCheckAvailable() && singlePhaseKind(z, T, P) == 0;
    i3pf = saved;
    if (!liquid)
        return false;
    // One liquid, in the record's second block when aqueous.
    const int iw = posit.p62;
    const bool aqueous = iw >= 0 && iw < n && z[iw] > 0.5f;
    p3f[0] = aqueous ? 0.0f : 1.0f;
    for (int i = 0; i < n; ++i) {
        p3f[1 + i] = aqueous ? 0.0f : z[i];
        p3f[201 + i] = aqueous ? z[i] : 0.0f;
        x[i] = z[i];
        y[i] = 0.0f;
    }
    v = 0.0;
    return true;
}

bool singleLiquidKept()
{
    if (!p3f)
        return false;
    const double s = p3f[0];
    if (!(s > 0.0 && s < 1.0))
        return true;
    double apart = 0.0;
    for (int i = 0; i < components(); ++i)
        apart = std::max(apart, double(std::fabs(p3f[1 + i] - p3f[201 + i])));
    return apart < 1e-4;
}

namespace {

/// The unknowns of the three-phase vapour-fraction equations: ln K of the first and the second
/// liquid against the vapour per component, the first liquid's share a of the feed and ln X (the
/// temperature or pressure found).
struct ThreePhaseUnknowns
{
    std::vector<double> lnK1, lnK2;
    double a = 0.0, lnX = 0.0;
};

/// Phase compositions of the unknowns at vapour fraction v: y_i = z_i / (v + a/K1_i + b/K2_i)
/// with b = 1 - v - a, x1_i = y_i/K1_i, x2_i = y_i/K2_i (not normalised).
void threePhaseCompositions(const std::array<double, MaxN>& z,
                            double v,
                            const ThreePhaseUnknowns& u,
                            std::array<double, MaxN>& y,
                            std::array<double, MaxN>& x1,
                            std::array<double, MaxN>& x2)
{
    const double b = 1.0 - v - u.a;
    for (int i = 0; i < components(); ++i) {
        const std::size_t k = std::size_t(i);
        const double r1 = std::exp(-u.lnK1[k]), r2 = std::exp(-u.lnK2[k]);
        y[k] = z[k] > 0.0 ? z[k] / (v + u.a * r1 + b * r2) : 0.0;
        x1[k] = y[k] * r1;
        x2[k] = y[k] * r2;
    }
}

/// Residuals of the unknowns: ln K_i + ln phi_V,i - ln phi_L,i of each liquid for every component
/// of the feed (0 for the others), then sum x1 - sum y and sum x2 - sum y. False when the equation
/// of state cannot be evaluated there.
bool threePhaseResiduals(const std::array<double, MaxN>& z,
                         double v,
                         bool temperatureFound,
                         double other,
                         const ThreePhaseUnknowns& u,
                         std::vector<double>& r)
{
    const int n = components();
    const double X = std::exp(u.lnX);
    const double T = temperatureFound ? X : other, P = temperatureFound ? other : X;
    CubicTerms terms;
    if (!(T > 0.0 && P > 0.0) || !cubicTerms(T, terms))
        return false;
    std::array<double, MaxN> y {}, x1 {}, x2 {};
    threePhaseCompositions(z, v, u, y, x1, x2);
    double sy = 0.0, s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < n; ++i) {
        sy += y[std::size_t(i)];
        s1 += x1[std::size_t(i)];
        s2 += x2[std::size_t(i)];
    }
    if (!(sy > 0.0 && s1 > 0.0 && s2 > 0.0) || !std::isfinite(sy + s1 + s2))
        return false;
    std::array<double, MaxN> yn {}, an {}, bn {};
    for (int i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(i);
        yn[k] = y[k] / sy;
        an[k] = x1[k] / s1;
        bn[k] = x2[k] / s2;
    }
    double phiV[MaxN], phi1[MaxN], phi2[MaxN], Z = 0.0, g = 0.0;
    if (!cubicLnPhi(terms, yn.data(), P, 1, phiV, &Z, &g) ||
        !cubicLnPhi(terms, an.data(), P, -1, phi1, &Z, &g) ||
        !cubicLnPhi(terms, bn.data(), P, -1, phi2, &Z, &g))
        return false;
    r.assign(std::size_t(2 * n + 2), 0.0);
    for (int i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(i);
        if (z[k] <= 0.0)
            continue;
        r[k] = u.lnK1[k] + phiV[i] - phi1[i];
        r[std::size_t(n) + k] = u.lnK2[k] + phiV[i] - phi2[i];
    }
    r[std::size_t(2 * n)] = s1 - sy;
    r[std::size_t(2 * n + 1)] = s2 - sy;
    return true;
}

} // namespace

bool settleThreePhaseVapourFraction(const float* zf,
                                    double v,
                                    bool temperatureFound,
                                    double other,
                                    double& X,
                                    float* x,
                                    float* y,
                                    float* K)
{
    if (!p3f || !(v >= 0.0 && v < 1.0) || !(X > 0.0))
        return false;
    const int n = components();
    const double s0 = p3f[0];
    if (!(s0 > 1e-6 && s0 < 1.0 - 1e-6))
        return false;
    const auto z = normalizedCopy(zf);
    const auto a0 = normalizedCopy(p3f + 1), b0 = normalizedCopy(p3f + 201);
    auto y0 = normalizedCopy(y);
    if (std::all_of(y0.begin(), y0.begin() + n, [](double q) { return q <= 0.0; })) {
        // No vapour yet: the incipient vapour of the first liquid as an ideal gas, y_i ~ x_i
        // phi_i of the liquid.
        CubicTerms terms;
        double lnphi[MaxN], Z = 0.0, g = 0.0, sum = 0.0;
        if (!cubicTerms(temperatureFound ? X : other, terms) ||
            !cubicLnPhi(terms, a0.data(), temperatureFound ? other : X, -1, lnphi, &Z, &g))
            return false;
        for (int i = 0; i < n; ++i)
            sum += y0[std::size_t(i)] = a0[std::size_t(i)] * std::exp(std::min(lnphi[i], 300.0));
        for (int i = 0; i < n && sum > 0.0; ++i)
            y0[std::size_t(i)] /= sum;
    }
    ThreePhaseUnknowns u;
    u.lnK1.assign(std::size_t(n), 0.0);
    u.lnK2.assign(std::size_t(n), 0.0);
    u.a = (1.0 - v) * s0;
    u.lnX = std::log(X);
    constexpr double Floor = 1e-30;
    for (int i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(i);
        // Without a vapour the incipient vapour follows from the liquids' K-values: start from
        // the flash's y where it has one, else from equal fugacity in the first liquid.
        const double yi = std::max(y0[k], Floor);
        u.lnK1[k] = std::log(yi / std::max(a0[k], Floor));
        u.lnK2[k] = std::log(yi / std::max(b0[k], Floor));
    }
    const int m = 2 * n + 2;
    std::vector<double> r, rp, J(std::size_t(m * m)), step;
    if (!threePhaseResiduals(z, v, temperatureFound, other, u, r))
        return false;
    auto norm = [](const std::vector<double>& e) {
        double worst = 0.0;
        for (double q : e)
            worst = std::max(worst, std::fabs(q));
        return worst;
    };
    bool converged = false;
    for (int it = 0; it < 40 && !converged; ++it) {
        // Forward-difference Jacobian, column after column.
        for (int j = 0; j < m; ++j) {
            ThreePhaseUnknowns w = u;
            double h = 1e-7;
            if (j < n)
                w.lnK1[std::size_t(j)] += h;
            else if (j < 2 * n)
                w.lnK2[std::size_t(j - n)] += h;
            else if (j == 2 * n)
                w.a += (h = 1e-8 * std::max(1.0, u.a));
            else
                w.lnX += h;
            if (!threePhaseResiduals(z, v, temperatureFound, other, w, rp))
                return false;
            for (int i = 0; i < m; ++i)
                J[std::size_t(j * m + i)] = (rp[std::size_t(i)] - r[std::size_t(i)]) / h;
        }
        // Components absent from the feed keep their K-values.
        for (int i = 0; i < n; ++i)
            if (z[std::size_t(i)] <= 0.0)
                for (int c : {i, n + i}) {
                    for (int j = 0; j < m; ++j)
                        J[std::size_t(j * m + c)] = j == c ? 1.0 : 0.0;
                }
        step = r;
        short ier = 0;
        std::vector<double> A = J;
        dgelg(step.data(), A.data(), short(m), 1, 1e-14, &ier);
        if (ier < 0)
            return false;
        // Damped: ln K by at most 2, ln X by at most 0.05, a kept within its bounds, and the
        // residual brought down.
        double scale = 1.0;
        for (int j = 0; j < 2 * n; ++j)
            scale = std::min(scale, 2.0 / std::max(2.0, std::fabs(step[std::size_t(j)])));
        scale = std::min(scale, 0.05 / std::max(0.05, std::fabs(step[std::size_t(m - 1)])));
        const double before = norm(r);
        bool moved = false;
        for (int half = 0; half < 12 && !moved; ++half, scale *= 0.5) {
            ThreePhaseUnknowns w = u;
            for (int j = 0; j < n; ++j) {
                w.lnK1[std::size_t(j)] -= scale * step[std::size_t(j)];
                w.lnK2[std::size_t(j)] -= scale * step[std::size_t(n + j)];
            }
            w.a -= scale * step[std::size_t(2 * n)];
            w.lnX -= scale * step[std::size_t(m - 1)];
            if (!(w.a > 0.0 && w.a < 1.0 - v))
                continue;
            if (threePhaseResiduals(z, v, temperatureFound, other, w, rp) &&
                norm(rp) < std::max(before, 1e-14)) {
                u = w;
                r = rp;
                moved = true;
            }
        }
        if (!moved)
            return false;
        converged = norm(r) < 1e-10;
    }
    if (!converged)
        return false;
    const double b = 1.0 - v - u.a;
    if (!(u.a > 1e-9 && b > 1e-9))
        return false;
    std::array<double, MaxN> yv {}, x1 {}, x2 {};
    threePhaseCompositions(z, v, u, yv, x1, x2);
    double apart = 0.0, vapourApart = 0.0;
    for (int i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(i);
        apart = std::max(apart, std::fabs(x1[k] - x2[k]));
        vapourApart = std::max(vapourApart, std::min(std::fabs(yv[k] - x1[k]), 1.0));
    }
    if (apart < 1e-4 || (v > 0.0 && vapourApart < 1e-4))
        return false;
    const double s = u.a / (1.0 - v);
    X = std::exp(u.lnX);
    p3f[0] = float(s);
    for (int i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(i);
        p3f[1 + i] = float(x1[k]);
        p3f[201 + i] = float(x2[k]);
        const double xl = s * x1[k] + (1.0 - s) * x2[k];
        x[i] = float(xl);
        y[i] = float(yv[k]);
        K[i] = xl > 0.0 ? float(yv[k] / xl) : K[i];
    }
    return true;
}

int activityLiquidStability(const float* x, double T, float* trial)
{
    if (!activityCoefficientLiquid())
        return -1;
    const int n = components();
    const auto xn = normalizedCopy(x);
    std::array<float, MaxN> xf {}, wf {}, lng {};
    for (int i = 0; i < n; ++i)
        xf[std::size_t(i)] = float(xn[std::size_t(i)]);
    getact(xf.data(), T, lng.data());
    // d_i = ln x_i + ln gamma_i(x): the tangent plane at the liquid.
    std::array<double, MaxN> d {};
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        d[u] = xn[u] > 0.0 ? std::log(xn[u]) + lng[u] : 0.0;
    }
    // Below this the distance is a second liquid, above float noise in ln gamma.
    constexpr double Unstable = -1e-5;
    for (int start = 0; start < n; ++start) {
        if (xn[std::size_t(start)] <= 0.0)
            continue;
        std::array<double, MaxN> W {};
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            if (xn[u] > 0.0)
                W[u] = i == start ? 0.98 : 0.02 * xn[u];
        }
        double tm = 1.0;
        for (int it = 0; it < 300; ++it) {
            double sum = 0.0;
            for (int i = 0; i < n; ++i)
                sum += W[std::size_t(i)];
            if (!(sum > 0.0) || !std::isfinite(sum))
                break;
            for (int i = 0; i < n; ++i)
                wf[std::size_t(i)] = float(W[std::size_t(i)] / sum);
            getact(wf.data(), T, lng.data());
            double change = 0.0;
            tm = 1.0;
            for (int i = 0; i < n; ++i) {
                const std::size_t u = std::size_t(i);
                if (xn[u] <= 0.0)
                    continue;
                const double lnW = std::log(W[u]);
                tm += W[u] * (lnW + lng[u] - d[u] - 1.0);
                const double next = d[u] - lng[u];
                change = std::max(change, std::fabs(next - lnW));
                W[u] = std::exp(std::clamp(next, -700.0, 50.0));
            }
            if (change < 1e-9)
                break;
        }
        // The trial that returned to the liquid itself is the trivial solution.
        double sum = 0.0, apart = 0.0;
        for (int i = 0; i < n; ++i)
            sum += W[std::size_t(i)];
        for (int i = 0; i < n && sum > 0.0; ++i)
            apart = std::max(apart, std::fabs(W[std::size_t(i)] / sum - xn[std::size_t(i)]));
        if (std::isfinite(tm) && tm < Unstable && apart > 1e-3) {
            for (int i = 0; i < n && trial; ++i)
                trial[i] = float(W[std::size_t(i)] / sum);
            return 0;
        }
    }
    return 1;
}

namespace {

/// Whether the vapour z (mole fractions) is stable against every liquid at T and P under the
/// job's K model: the trial liquid W_i = z_i / K_i(w), K the model's K-values against the trial's
/// composition w = W / sum W, converged by successive substitution from each nearly pure
/// component present; a liquid forms where sum W exceeds 1 (the tangent-plane distance 1 - sum W
/// below 0).
bool vapourStableAgainstLiquids(const std::array<double, MaxN>& z, double T, double P)
{
    const int n = components();
    std::array<float, MaxN> yf {}, wf {}, Kf {};
    for (int start = 0; start < n; ++start) {
        if (z[std::size_t(start)] <= 0.0)
            continue;
        std::array<double, MaxN> w {};
        for (int i = 0; i < n; ++i)
            w[std::size_t(i)] =
                z[std::size_t(i)] > 0.0 ? (i == start ? 0.98 : 0.02 * z[std::size_t(i)]) : 0.0;
        double sum = 0.0;
        for (int it = 0; it < 300; ++it) {
            for (int i = 0; i < n; ++i) {
                yf[std::size_t(i)] = float(z[std::size_t(i)]);
                wf[std::size_t(i)] = float(w[std::size_t(i)]);
            }
            MDL_KVLX(yf.data(), wf.data(), T, P, Kf.data());
            std::array<double, MaxN> W {};
            sum = 0.0;
            for (int i = 0; i < n; ++i) {
                const std::size_t u = std::size_t(i);
                W[u] = z[u] > 0.0 ? z[u] / std::max(double(Kf[u]), 1e-30) : 0.0;
                sum += W[u];
            }
            if (!(sum > 0.0) || !std::isfinite(sum))
                break;
            double change = 0.0;
            for (int i = 0; i < n; ++i) {
                const std::size_t u = std::size_t(i);
                change = std::max(change, std::fabs(W[u] / sum - w[u]));
                w[u] = W[u] / sum;
            }
            if (change < 1e-9)
                break;
        }
        if (std::isfinite(sum) && sum > 1.0 + 1e-5)
            return false;
    }
    return true;
}

} // namespace

namespace {

/// The vapour and two liquids of the feed z under the job's K model, from a vapour-liquid answer
/// (vapour fraction w, vapour y, liquid x) whose liquid the stability test splits towards the
/// trial liquid t: successive substitution of the K-values of both liquids against the vapour,
/// K1 = K(x1) and K2 = K(x2) (the two-phase model's, with the vapour y = K1 x1 = K2 x2), around
/// Newton steps on the three-phase Rachford-Rice equations for the vapour and first-liquid
/// fractions. True with a converged answer of three distinct phases of positive amounts in v (the
/// vapour fraction), b1 (the first liquid's fraction of the feed), y, x1 and x2.
bool threeActivityPhases(const std::array<double, MaxN>& z,
                         double T,
                         double P,
                         double w,
                         const std::array<double, MaxN>& ys,
                         const std::array<double, MaxN>& xs,
                         const std::array<double, MaxN>& t,
                         double& v,
                         double& b1,
                         std::array<double, MaxN>& y,
                         std::array<double, MaxN>& x1,
                         std::array<double, MaxN>& x2)
{
    const int n = components();
    y = ys;
    x1 = t;
    x2 = xs;
    v = w;
    b1 = 0.05 * (1.0 - w);
    std::array<float, MaxN> yf {}, af {}, Ka {}, Kb {};
    std::array<double, MaxN> Kv {}, E {};
    for (int it = 0; it < 500; ++it) {
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            yf[u] = float(y[u]);
            af[u] = float(x1[u]);
        }
        MDL_KVLX(yf.data(), af.data(), T, P, Ka.data());
        for (int i = 0; i < n; ++i)
            af[std::size_t(i)] = float(x2[std::size_t(i)]);
        for (int i = 0; i < n; ++i)
            yf[std::size_t(i)] = float(y[std::size_t(i)]);
        MDL_KVLX(yf.data(), af.data(), T, P, Kb.data());
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            Kv[u] = std::max(double(Kb[u]), 1e-30);
            E[u] = Kv[u] / std::max(double(Ka[u]), 1e-30);
        }
        // x2 = z / D, D = 1 + v (Kv - 1) + b1 (E - 1): sum x2 (Kv - 1) = sum x2 (E - 1) = 0.
        for (int step = 0; step < 50; ++step) {
            double f1 = 0.0, f2 = 0.0, j11 = 0.0, j12 = 0.0, j22 = 0.0;
            for (int i = 0; i < n; ++i) {
                const std::size_t u = std::size_t(i);
                if (z[u] <= 0.0)
                    continue;
                const double D = 1.0 + v * (Kv[u] - 1.0) + b1 * (E[u] - 1.0);
                const double a = Kv[u] - 1.0, b = E[u] - 1.0, q = z[u] / D;
                f1 += q * a;
                f2 += q * b;
                j11 -= q * a * a / D;
                j12 -= q * a * b / D;
                j22 -= q * b * b / D;
            }
            const double det = j11 * j22 - j12 * j12;
            if (!(std::fabs(det) > 1e-300))
                return false;
            double dv = -(f1 * j22 - f2 * j12) / det, db = -(j11 * f2 - j12 * f1) / det;
            // Damped to keep every denominator positive.
            double scale = 1.0;
            for (int k = 0; k < 60; ++k) {
                bool ok = true;
                for (int i = 0; i < n && ok; ++i) {
                    const std::size_t u = std::size_t(i);
                    ok = z[u] <= 0.0 ||
                         1.0 + (v + scale * dv) * (Kv[u] - 1.0) + (b1 + scale * db) * (E[u] - 1.0) >
                             0.0;
                }
                if (ok)
                    break;
                scale *= 0.5;
            }
            v += scale * dv;
            b1 += scale * db;
            if (std::fabs(scale * dv) + std::fabs(scale * db) < 1e-12)
                break;
        }
        double change = 0.0, s2 = 0.0;
        std::array<double, MaxN> n2 {};
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            const double D = 1.0 + v * (Kv[u] - 1.0) + b1 * (E[u] - 1.0);
            n2[u] = z[u] > 0.0 ? z[u] / D : 0.0;
            s2 += n2[u];
        }
        if (!(s2 > 0.0))
            return false;
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            const double a2 = n2[u] / s2, a1 = a2 * E[u], av = a2 * Kv[u];
            change = std::max(
                {change, std::fabs(a2 - x2[u]), std::fabs(a1 - x1[u]), std::fabs(av - y[u])});
            x2[u] = a2;
            x1[u] = a1;
            y[u] = av;
        }
        // (The model's K-values are single precision.)
        if (change < 1e-6)
            break;
        if (it == 499)
            return false;
    }
    double apart = 0.0;
    for (int i = 0; i < n; ++i)
        apart = std::max(apart, std::fabs(x1[std::size_t(i)] - x2[std::size_t(i)]));
    return v > 0.0 && v < 1.0 && b1 > 0.0 && v + b1 < 1.0 && apart > 1e-3;
}

} // namespace

int settleActivityVapourLiquid(
    const float* z, double T, double P, double& v, float* x, float* y, float* K)
{
    if (!p3f || !activityCoefficientLiquid())
        return -1;
    const int n = components();
    const auto zd = normalizedCopy(z);
    std::array<double, MaxN> xd {}, yd {}, Kd {};
    std::array<float, MaxN> xf {}, yf {}, Kf {};
    double w = 0.0;
    // The two-phase K-values of the model: the option is off while they are formed, so that
    // they neither split the liquid nor touch the record.
    const short saved = i3pf;
    i3pf = 0;
    bool settled = false, allVapour = false, allLiquid = false;
    // Started from the flash's liquid, else from either liquid of its split (the K-values of a
    // mixture of both liquids as one liquid may leave no vapour-liquid split at all).
    const float* starts[] = {x, p3f + 1, p3f + 201};
    for (const float* start : starts) {
        if (vadd(start, n) <= 0.0f)
            continue;
        xd = normalizedCopy(start);
        yd = normalizedCopy(y);
        w = std::clamp(v, 1e-6, 1.0 - 1e-6);
        settled = allVapour = allLiquid = false;
        for (int it = 0; it < 500 && !settled; ++it) {
            for (int i = 0; i < n; ++i) {
                xf[std::size_t(i)] = float(xd[std::size_t(i)]);
                yf[std::size_t(i)] = float(yd[std::size_t(i)]);
            }
            MDL_KVLX(yf.data(), xf.data(), T, P, Kf.data());
            for (int i = 0; i < n; ++i)
                Kd[std::size_t(i)] = std::max(double(Kf[std::size_t(i)]), 1e-30);
            if (!rachfordRiceK(n, zd.data(), Kd.data(), w) || !(w > 0.0 && w < 1.0)) {
                allVapour = w >= 1.0;
                allLiquid = w <= 0.0;
                break;
            }
            std::array<double, MaxN> xn {}, yn {};
            phasesK(n, zd.data(), Kd.data(), w, xn.data(), yn.data());
            double change = 0.0;
            for (int i = 0; i < n; ++i) {
                const std::size_t u = std::size_t(i);
                change = std::max(change, std::fabs(xn[u] - xd[u]) + std::fabs(yn[u] - yd[u]));
            }
            xd = xn;
            yd = yn;
            settled = change < 1e-6;
        }
        if (settled)
            break;
    }
    for (int i = 0; i < n && settled; ++i)
        xf[std::size_t(i)] = float(xd[std::size_t(i)]);
    std::array<float, MaxN> trial {};
    const bool liquidStable = settled && activityLiquidStability(xf.data(), T, trial.data()) == 1;
    // A liquid that splits: the three phases from the vapour-liquid answer and the trial liquid.
    double v3 = 0.0, b1 = 0.0;
    std::array<double, MaxN> y3 {}, x1 {}, x2 {};
    if (settled && !liquidStable &&
        threeActivityPhases(zd, T, P, w, yd, xd, normalizedCopy(trial.data()), v3, b1, y3, x1,
                            x2)) {
        i3pf = saved;
        // The first liquid of the record is the organic one (the less watery, or the lighter).
        const int iw = posit.p62;
        const bool swap = iw >= 0 && iw < n && x1[std::size_t(iw)] > x2[std::size_t(iw)];
        const double s1 = b1 / (1.0 - v3);
        v = v3;
        p3f[0] = float(swap ? 1.0 - s1 : s1);
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            const double a = swap ? x2[u] : x1[u], b = swap ? x1[u] : x2[u];
            p3f[1 + i] = float(a);
            p3f[201 + i] = float(b);
            const double xl = s1 * x1[u] + (1.0 - s1) * x2[u];
            x[i] = float(xl);
            y[i] = float(y3[u]);
            K[i] = xl > 0.0 ? float(y3[u] / xl) : K[i];
        }
        return 1;
    }
    // Where there is no vapour-liquid answer whose liquid is one phase, the feed may be a vapour
    // that no liquid forms out of.
    if (!liquidStable && (allVapour || settled) && vapourStableAgainstLiquids(zd, T, P)) {
        i3pf = saved;
        std::array<float, MaxN> zf {}, Kc {};
        for (int i = 0; i < n; ++i)
            zf[std::size_t(i)] = float(zd[std::size_t(i)]);
        std::copy_n(K, n, Kc.data());
        storeVapourLiquid(1.0, zf.data(), zf.data(), Kc.data(), false, v, x, y, K);
        return 1;
    }
    i3pf = saved;
    // No vapour: the feed one liquid, or two where the stability test splits it (also where the
    // vapour-liquid answer's liquid splits and no three phases are found: two liquids below
    // their bubble point).
    std::array<float, MaxN> zf {};
    for (int i = 0; i < n; ++i)
        zf[std::size_t(i)] = float(zd[std::size_t(i)]);
    if ((allLiquid || (settled && !liquidStable)) && settleActivityLiquids(zf.data(), T, P, x, y)) {
        v = 0.0;
        return 1;
    }
    if (allLiquid) {
        // One liquid that the test leaves whole, below its bubble point at the K-values that
        // ended the substitution.
        double bubble = 0.0;
        for (int i = 0; i < n; ++i)
            bubble += zd[std::size_t(i)] * Kd[std::size_t(i)];
        if (bubble <= 1.0 && activityLiquidStability(zf.data(), T) == 1) {
            const int iw = posit.p62;
            const bool aqueous = iw >= 0 && iw < n && zd[std::size_t(iw)] > 0.5;
            std::array<float, MaxN> none {}, Kc {};
            std::copy_n(K, n, Kc.data());
            storeVapourLiquid(0.0, zf.data(), none.data(), Kc.data(), aqueous, v, x, y, K);
            return 1;
        }
    }
    if (!settled)
        return -1;
    if (!liquidStable)
        return 0;
    // The liquid of a vapour and one liquid is the aqueous one where it is mostly water.
    const int iw = posit.p62;
    const bool aqueous = iw >= 0 && iw < n && xd[std::size_t(iw)] > 0.5;
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        yf[u] = float(yd[u]);
        Kf[u] = float(Kd[u]);
    }
    storeVapourLiquid(w, xf.data(), yf.data(), Kf.data(), aqueous, v, x, y, K);
    return 1;
}

bool settleActivityLiquids(const float* z, double T, double P, float* x, float* y)
{
    if (!p3f || !activityCoefficientLiquid())
        return false;
    const int n = components();
    std::array<float, MaxN> trial {};
    if (activityLiquidStability(z, T, trial.data()) != 0)
        return false;
    const auto zd = normalizedCopy(z);
    std::array<double, MaxN> x1 = normalizedCopy(trial.data()), x2 = zd, E {};
    std::array<float, MaxN> af {}, g1 {}, g2 {};
    double b = 0.05;
    bool settled = false;
    // (Near the liquids' plait point the substitution converges slowly: many passes.)
    for (int it = 0; it < 5000 && !settled; ++it) {
        for (int i = 0; i < n; ++i)
            af[std::size_t(i)] = float(x1[std::size_t(i)]);
        getact(af.data(), T, g1.data());
        for (int i = 0; i < n; ++i)
            af[std::size_t(i)] = float(x2[std::size_t(i)]);
        getact(af.data(), T, g2.data());
        // Equal activities: x1 / x2 = gamma2 / gamma1.
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            E[u] = std::exp(std::clamp(double(g2[u]) - g1[u], -700.0, 700.0));
        }
        if (!rachfordRiceK(n, zd.data(), E.data(), b) || !(b > 0.0 && b < 1.0))
            return false;
        std::array<double, MaxN> a2 {}, a1 {};
        phasesK(n, zd.data(), E.data(), b, a2.data(), a1.data());
        double change = 0.0;
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            change = std::max({change, std::fabs(a1[u] - x1[u]), std::fabs(a2[u] - x2[u])});
        }
        x1 = a1;
        x2 = a2;
        // (The model's activity coefficients are single precision.)
        settled = change < 1e-6;
    }
    double apart = 0.0;
    for (int i = 0; i < n; ++i)
        apart = std::max(apart, std::fabs(x1[std::size_t(i)] - x2[std::size_t(i)]));
    if (!settled || apart < 1e-3)
        return false;
    // No vapour forms out of the liquids where their bubble pressure (the same for both, their
    // activities being equal) lies below P: sum x1 K(x1) at most 1.
    {
        std::array<float, MaxN> yf {}, Kf {};
        for (int i = 0; i < n; ++i) {
            af[std::size_t(i)] = float(x1[std::size_t(i)]);
            yf[std::size_t(i)] = af[std::size_t(i)];
        }
        const short saved = i3pf;
        i3pf = 0;
        MDL_KVLX(yf.data(), af.data(), T, P, Kf.data());
        i3pf = saved;
        double bubble = 0.0;
        for (int i = 0; i < n; ++i)
            bubble += x1[std::size_t(i)] * Kf[std::size_t(i)];
        if (!(bubble <= 1.0 + 1e-5))
            return false;
    }
    // The first liquid of the record is the organic one (the less watery, or the lighter).
    const int iw = posit.p62;
    const bool swap = iw >= 0 && iw < n && x1[std::size_t(iw)] > x2[std::size_t(iw)];
    p3f[0] = float(swap ? 1.0 - b : b);
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        p3f[1 + i] = float(swap ? x2[u] : x1[u]);
        p3f[201 + i] = float(swap ? x1[u] : x2[u]);
        x[i] = float(zd[u]);
        y[i] = 0.0f;
    }
    return true;
}

namespace {

/// The phase amounts (b1, b2 of the first and second liquid, the vapour 1 - b1 - b2) of feed z
/// over K-values K1 = y/x1 and K2 = y/x2: the minimum of -sum z ln D_i, D_i = 1 + b1 (1/K1_i - 1)
/// + b2 (1/K2_i - 1), which is convex, by Newton steps kept where every D_i is positive and the
/// amounts are not negative (a phase held at 0 where it would go below). False where the steps
/// do not settle.
bool threePhaseAmounts(const std::array<double, MaxN>& z,
                       const std::array<double, MaxN>& K1,
                       const std::array<double, MaxN>& K2,
                       double& b1,
                       double& b2)
{
    const int n = components();
    for (int it = 0; it < 100; ++it) {
        double g1 = 0.0, g2 = 0.0, h11 = 0.0, h12 = 0.0, h22 = 0.0;
        for (int i = 0; i < n; ++i) {
            const std::size_t k = std::size_t(i);
            if (!(z[k] > 0.0))
                continue;
            const double a = 1.0 / K1[k] - 1.0, c = 1.0 / K2[k] - 1.0;
            const double D = 1.0 + b1 * a + b2 * c;
            if (!(D > 0.0))
                return false;
            g1 -= z[k] * a / D;
            g2 -= z[k] * c / D;
            h11 += z[k] * a * a / (D * D);
            h12 += z[k] * a * c / (D * D);
            h22 += z[k] * c * c / (D * D);
        }
        // A liquid held at 0 whose gradient would take it further below stays there.
        const bool hold1 = b1 <= 0.0 && g1 > 0.0, hold2 = b2 <= 0.0 && g2 > 0.0;
        double d1 = 0.0, d2 = 0.0;
        if (hold1 && hold2) {
            return true;
        } else if (hold1) {
            d2 = h22 > 0.0 ? -g2 / h22 : 0.0;
        } else if (hold2) {
            d1 = h11 > 0.0 ? -g1 / h11 : 0.0;
        } else {
            const double det = h11 * h22 - h12 * h12;
            if (!(std::fabs(det) > 1e-300))
                return false;
            d1 = (-g1 * h22 + g2 * h12) / det;
            d2 = (-g2 * h11 + g1 * h12) / det;
        }
        // Halved until every D_i stays positive and the amounts within [0, 1].
        double step = 1.0;
        for (int k = 0; k < 60; ++k, step *= 0.5) {
            const double n1 = std::max(0.0, b1 + step * d1), n2 = std::max(0.0, b2 + step * d2);
            bool ok = n1 + n2 <= 1.0;
            for (int i = 0; i < n && ok; ++i) {
                const std::size_t u = std::size_t(i);
                if (z[u] > 0.0)
                    ok = 1.0 + n1 * (1.0 / K1[u] - 1.0) + n2 * (1.0 / K2[u] - 1.0) > 0.0;
            }
            if (ok) {
                const double moved = std::fabs(n1 - b1) + std::fabs(n2 - b2);
                b1 = n1;
                b2 = n2;
                if (moved < 1e-14)
                    return true;
                break;
            }
        }
    }
    return true;
}

} // namespace

bool settleThreePhases(const float* zf, double T, double P, double& v, float* x, float* y, float* K)
{
    const int n = components();
    const int iw = posit.p62;
    if (!p3f || iw < 0 || iw >= n || !(zf[iw] > 0.0f) || activityCoefficientLiquid())
        return false;
    CubicTerms terms;
    if (!cubicTerms(T, terms))
        return false;
    const auto z = normalizedCopy(zf);
    // The start: Wilson's K-values of the vapour over the hydrocarbon liquid, and a water liquid
    // of nearly pure water (its K-values those of the first liquid, water's a thousandth of
    // theirs relative to the others').
    std::array<double, MaxN> lnK1 {}, lnK2 {}, K1 {}, K2 {}, yv {}, x1 {}, x2 {};
    for (int i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(i);
        if (!cmp[i] || !(cmp[i]->tc > 0.0f) || !(cmp[i]->pc > 0.0f))
            return false;
        lnK1[k] = std::log(double(cmp[i]->pc) / P) +
                  5.373 * (1.0 + double(cmp[i]->omega)) * (1.0 - double(cmp[i]->tc) / T);
        lnK2[k] = i == iw ? lnK1[k] : lnK1[k] + std::log(1e4);
    }
    lnK1[std::size_t(iw)] += std::log(1e3);
    double b1 = 0.01, b2 = z[std::size_t(iw)] * 0.9;
    bool settled = false;
    for (int it = 0; it < 1000 && !settled; ++it) {
        for (int i = 0; i < n; ++i) {
            K1[std::size_t(i)] = std::exp(lnK1[std::size_t(i)]);
            K2[std::size_t(i)] = std::exp(lnK2[std::size_t(i)]);
        }
        b1 = std::max(b1, 1e-6);
        b2 = std::max(b2, 1e-6);
        if (b1 + b2 >= 1.0)
            b1 = b2 = 0.25;
        if (!threePhaseAmounts(z, K1, K2, b1, b2))
            return false;
        const double bv = 1.0 - b1 - b2;
        double sy = 0.0, s1 = 0.0, s2 = 0.0;
        for (int i = 0; i < n; ++i) {
            const std::size_t k = std::size_t(i);
            const double D = bv + b1 / K1[k] + b2 / K2[k];
            yv[k] = z[k] > 0.0 ? z[k] / D : 0.0;
            x1[k] = yv[k] / K1[k];
            x2[k] = yv[k] / K2[k];
            sy += yv[k];
            s1 += x1[k];
            s2 += x2[k];
        }
        if (!(sy > 0.0 && s1 > 0.0 && s2 > 0.0))
            return false;
        for (int i = 0; i < n; ++i) {
            yv[std::size_t(i)] /= sy;
            x1[std::size_t(i)] /= s1;
            x2[std::size_t(i)] /= s2;
        }
        double phiV[MaxN], phi1[MaxN], phi2[MaxN], Z = 0.0, g = 0.0;
        if (!cubicLnPhi(terms, yv.data(), P, 1, phiV, &Z, &g) ||
            !cubicLnPhi(terms, x1.data(), P, -1, phi1, &Z, &g) ||
            !cubicLnPhi(terms, x2.data(), P, -1, phi2, &Z, &g))
            return false;
        double change = 0.0;
        for (int i = 0; i < n; ++i) {
            const std::size_t k = std::size_t(i);
            const double n1 = phi1[i] - phiV[i], n2 = phi2[i] - phiV[i];
            change = std::max({change, std::fabs(n1 - lnK1[k]), std::fabs(n2 - lnK2[k])});
            lnK1[k] = n1;
            lnK2[k] = n2;
        }
        settled = change < 1e-10;
    }
    const double bv = 1.0 - b1 - b2;
    // Three phases, each more than a trace, and its two liquids apart.
    double apart = 0.0;
    for (int i = 0; i < n; ++i)
        apart = std::max(apart, std::fabs(x1[std::size_t(i)] - x2[std::size_t(i)]));
    if (!settled || !(bv > 1e-6 && b1 > 1e-6 && b2 > 1e-6) || apart < 1e-3)
        return false;
    // The first liquid of the record the less watery.
    const bool swap = x1[std::size_t(iw)] > x2[std::size_t(iw)];
    const std::array<double, MaxN>& first = swap ? x2 : x1;
    const std::array<double, MaxN>& second = swap ? x1 : x2;
    const double bFirst = swap ? b2 : b1, bSecond = swap ? b1 : b2;
    v = bv;
    p3f[0] = float(bFirst / (bFirst + bSecond));
    for (int i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(i);
        const double liquid = (bFirst * first[k] + bSecond * second[k]) / (bFirst + bSecond);
        p3f[1 + i] = float(first[k]);
        p3f[201 + i] = float(second[k]);
        x[i] = float(liquid);
        y[i] = float(yv[k]);
        K[i] = liquid > 0.0 ? float(std::min(yv[k] / liquid, 1e10)) : 1e10f;
    }
    return true;
}

namespace {

/// The hydrocarbon liquid of the three-phase record beside free water (the less watery of its two
/// liquids, mostly not water and present) and the equation's terms at T with the water set aside,
/// as the free-water K-values take them; false where the record holds no such liquid or the
/// equation does not describe the job at T.
bool freeWaterHydrocarbonLiquid(double v,
                                double T,
                                std::array<double, MaxN>& liquid,
                                CubicTerms& terms)
{
    const int iw = posit.p62;
    if (!imms || iw < 0 || iw >= components() || !(v > 0.0) || !p3f)
        return false;
    const double s = p3f[0];
    const auto a = normalizedCopy(p3f + 1), b = normalizedCopy(p3f + 201);
    const std::size_t w = std::size_t(iw);
    const bool first = a[w] <= b[w];
    liquid = first ? a : b;
    const double amount = first ? s : 1.0 - s;
    if (!(amount > 0.0) || !(liquid[w] < 0.5))
        return false;
    const short saved = i3pf;
    i3pf = 0;
    const bool described = cubicTermsAt(T, terms, true);
    i3pf = saved;
    return described;
}

} // namespace

double freeWaterHydrocarbonGap(const float* y, double v, double T, double P)
{
    std::array<double, MaxN> liquid {};
    CubicTerms terms;
    if (!freeWaterHydrocarbonLiquid(v, T, liquid, terms))
        return 0.0;
    const int iw = posit.p62;
    const std::size_t w = std::size_t(iw);
    // The vapour with its water, the liquid without its own, as the free-water K-values
    // take them (the water the liquid holds beside free water is the free water's affair).
    const auto vapour = normalizedCopy(y);
    std::array<double, MaxN> dry = liquid;
    dry[w] = 0.0;
    double sum = 0.0;
    for (int i = 0; i < components(); ++i)
        sum += dry[std::size_t(i)];
    if (!(sum > 0.0))
        return 0.0;
    for (int i = 0; i < components(); ++i)
        dry[std::size_t(i)] /= sum;
    double phiV[MaxN], phiL[MaxN], Z = 0.0, g = 0.0;
    if (!cubicLnPhi(terms, vapour.data(), P, 1, phiV, &Z, &g) ||
        !cubicLnPhi(terms, dry.data(), P, -1, phiL, &Z, &g))
        return -1.0;
    double gap = 0.0;
    for (int i = 0; i < components(); ++i) {
        const std::size_t u = std::size_t(i);
        if (i == iw || !(vapour[u] >= Present && dry[u] >= Present))
            continue;
        gap = std::max(gap, std::fabs(std::log(vapour[u]) + phiV[i] - std::log(dry[u]) - phiL[i]));
    }
    return gap;
}

double freeWaterHeldWaterGap(const float* y, double v, double T, double P)
{
    std::array<double, MaxN> liquid {};
    CubicTerms terms;
    if (!freeWaterHydrocarbonLiquid(v, T, liquid, terms))
        return 0.0;
    const int iw = posit.p62;
    const std::size_t w = std::size_t(iw);
    const auto vapour = normalizedCopy(y);
    if (!(vapour[w] >= Present && liquid[w] >= Present))
        return 0.0;
    double phiV[MaxN], phiL[MaxN], Z = 0.0, g = 0.0;
    if (!cubicLnPhi(terms, vapour.data(), P, 1, phiV, &Z, &g) ||
        !cubicLnPhi(terms, liquid.data(), P, -1, phiL, &Z, &g))
        return -1.0;
    const double gap = std::fabs(std::log(vapour[w]) + phiV[iw] - std::log(liquid[w]) - phiL[iw]);
    return gap;
}

bool threePhaseSplitVerified(const float* y, const float* x, double v, double T, double P)
{
    if (!p3f)
        return false;
    const double gap = threePhaseFugacityGap(y, v, T, P);
    if (gap < 0.0 || gap > ThreePhaseLnFugacityTolerance)
        return false;
    if (v >= 1.0)
        return true;
    // Two liquids stand only where their split lowers the Gibbs energy of the one liquid.
    if (liquidSplitLowersGibbs(T, P) == 0)
        return false;
    const double s = p3f[0];
    const auto xn = normalizedCopy(x);
    const auto x1 = normalizedCopy(p3f + 1), x2 = normalizedCopy(p3f + 201);
    for (int i = 0; i < components(); ++i) {
        const std::size_t u = std::size_t(i);
        if (std::fabs(s * x1[u] + (1.0 - s) * x2[u] - xn[u]) > 1e-3)
            return false;
    }
    return true;
}

double vapourTrialOverLiquids(
    const float* x1, const float* x2, double T, double P, float* trial, bool ownPureLiquids)
{
    const int n = components();
    CubicTerms terms;
    if (!x1 || !(T > 0.0 && P > 0.0) || !cubicTerms(T, terms))
        return -1.0;
    // Each component's fugacity (over P) in the liquids: equal in both where they are in
    // equilibrium, taken from the liquid that holds more of it (its trace in the other is the
    // less exact).
    const auto a = normalizedCopy(x1);
    const auto b = x2 ? normalizedCopy(x2) : a;
    double phiA[MaxN], phiB[MaxN], Z = 0.0, g = 0.0;
    if (!cubicLnPhi(terms, a.data(), P, 0, phiA, &Z, &g) ||
        !cubicLnPhi(terms, b.data(), P, 0, phiB, &Z, &g))
        return -1.0;
    std::array<double, MaxN> lnf {}, w {};
    std::array<bool, MaxN> present {};
    std::vector<double> pure(std::size_t(n), 0.0), dried;
    double lnPure[MaxN];
    const int iw = posit.p62;
    if (ownPureLiquids && iw >= 0 && iw < n &&
        std::max(a[std::size_t(iw)], b[std::size_t(iw)]) >= SteamWaterLiquid) {
        // The liquid beside the water liquid, holding no more water than a hydrocarbon liquid
        // dissolves at T (its solubility by the liquid's Watson factor): the liquids judged as
        // the immiscible pair they are, not as the equation dissolves them in each other.
        const auto& other = a[std::size_t(iw)] >= b[std::size_t(iw)] ? b : a;
        dried.assign(other.begin(), other.begin() + n);
        std::vector<float> amounts(200, 0.0f);
        for (int i = 0; i < n; ++i)
            amounts[std::size_t(i)] = float(dried[std::size_t(i)]);
        float xs = 0.0f;
        solwtr(amounts.data(), T, &xs);
        double& xw = dried[std::size_t(iw)];
        if (xw > double(xs) && xw < 1.0) {
            const double keep = double(xs) / (1.0 - double(xs)) * (1.0 - xw);
            xw = keep;
            double total = 0.0;
            for (double q : dried)
                total += q;
            for (double& q : dried)
                q /= total;
        }
    }
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        present[u] = a[u] > 0.0 || b[u] > 0.0;
        if (!present[u])
            continue;
        lnf[u] = a[u] >= b[u] ? std::log(a[u]) + phiA[i] : std::log(b[u]) + phiB[i];
        // Each component below its critical point as its liquid's ideal solution at the
        // equation's own pure liquid: its mole fraction (in the other liquid freed of the water
        // beyond what it dissolves) times that pure liquid's fugacity.
        if (ownPureLiquids && !dried.empty() && cmp[i] && T < 0.95 * double(cmp[i]->tc)) {
            std::fill(pure.begin(), pure.end(), 0.0);
            pure[u] = 1.0;
            const double xi = i == posit.p62 ? std::max(a[u], b[u]) : dried[u];
            if (xi > 0.0 && cubicLnPhi(terms, pure.data(), P, -1, lnPure, &Z, &g) &&
                std::isfinite(lnPure[i]))
                lnf[u] = std::log(xi) + lnPure[i];
        }
        // The ideal gas over the liquids starts the trial.
        sum += w[u] = std::exp(std::min(lnf[u], 300.0));
    }
    if (!(sum > 0.0) || !std::isfinite(sum))
        return -1.0;
    // The trial vapour's stationary point: W_i = f_i / (phi_i(w) P), w = W / sum W, on the
    // equation's vapour root.
    for (int it = 0; it < 200; ++it) {
        std::array<double, MaxN> wn {};
        for (int i = 0; i < n; ++i)
            wn[std::size_t(i)] = w[std::size_t(i)] / sum;
        double phiV[MaxN];
        if (!cubicLnPhi(terms, wn.data(), P, 1, phiV, &Z, &g))
            return -1.0;
        double next = 0.0, change = 0.0;
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i);
            if (!present[u])
                continue;
            const double W = std::exp(std::clamp(lnf[u] - phiV[i], -700.0, 300.0));
            change = std::max(change, std::fabs(W - w[u]));
            next += w[u] = W;
        }
        sum = next;
        if (!(sum > 0.0) || !std::isfinite(sum))
            return -1.0;
        if (change < 1e-12)
            break;
    }
    std::array<float, MaxN> wf {};
    double fromA = 0.0, fromB = 0.0;
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        wf[u] = float(w[u] / sum);
        fromA = std::max(fromA, std::fabs(wf[u] - a[u]));
        fromB = std::max(fromB, std::fabs(wf[u] - b[u]));
    }
    const double apart = std::min(fromA, fromB);
    // A trial that falls onto a liquid (one root, or the liquid's own composition) finds no
    // vapour: the liquids are their own tangent plane there.
    if (apart < 1e-4 || threePhaseVapourIsLiquid(wf.data(), T, P))
        return 0.0;
    if (trial)
        std::copy_n(wf.data(), n, trial);
    return sum;
}

int settleVapourOverLiquids(
    const float* z, double T, double P, double& v, float* x, float* y, float* K)
{
    if (!p3f || v != 0.0 || singleLiquidKept())
        return 0;
    const int n = components();
    std::array<float, MaxN> trial {};
    const double sum = vapourTrialOverLiquids(p3f + 1, p3f + 201, T, P, trial.data());
    if (!(sum > 1.0 + VapourTrialMargin))
        return 0;
    // A vapour forms out of the liquids together (their vapour pressures add up beyond P): the
    // answer is the split the two-phase check converges from that vapour and the liquid in
    // excess, tested there against a third phase forming out of either phase, or the feed all
    // vapour where the check finds it one stable phase of a vapour (a feed near the vapour of
    // the liquids' three-phase point).
    const double s = p3f[0];
    const short saved = i3pf;
    i3pf = 0;
    bool split = false, vapour = false;
    double w = 0.0;
    std::array<float, MaxN> xs {}, ys {}, Ks {};
    for (int first = 0; first < 2 && !split && !vapour; ++first) {
        const bool organic = (first == 0) == (s >= 0.5);
        w = 0.5;
        std::copy_n(organic ? p3f + 1 : p3f + 201, n, xs.data());
        std::copy_n(trial.data(), n, ys.data());
        int kind = -1;
        const TpCheck r = cubicCheckAvailable()
                              ? checkTp(z, T, P, w, xs.data(), ys.data(), Ks.data(), &kind)
                              : TpCheck::Failed;
        split = r == TpCheck::Split && w > 0.0 && w < 1.0 && singlePhaseKind(ys.data(), T, P) != 0;
        vapour = r == TpCheck::Single && kind == 1;
    }
    i3pf = saved;
    if (vapour) {
        std::array<float, MaxN> zf {}, Kc {};
        std::copy_n(z, n, zf.data());
        std::copy_n(K, n, Kc.data());
        storeVapourLiquid(1.0, zf.data(), zf.data(), Kc.data(), false, v, x, y, K);
        return 1;
    }
    if (!split)
        return -1;
    const int iw = posit.p62;
    const bool aqueous = iw >= 0 && iw < n && xs[std::size_t(iw)] > 0.5f;
    storeVapourLiquid(w, xs.data(), ys.data(), Ks.data(), aqueous, v, x, y, K);
    return 1;
}

} // namespace tav::flash
