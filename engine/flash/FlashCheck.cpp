// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Verification of flash answers with the cubic equation of state in double precision.
#include "engine/flash/FlashCheck.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/Lanes.h"
#include "engine/SimState.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/TrialVectors.h"
#include "engine/formstate.h"
#include "engine/props/PropertyRanges.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/Poynting.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/thermo/WaterSolubility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tav::flash {

namespace {

constexpr int MaxN = 200;
// Components from which the loops over them take four at a time (Rachford-Rice, the phases of
// a split): below, the call and the sums' stores cost more than the quotients they share.
constexpr int LanesFrom = 8;
constexpr double KTol = 1e-11;       // change of ln K at which a split has converged
constexpr double TrivialK = 1e-8;    // sum z (ln K)^2 below which K-values are the trivial ones
constexpr double UnstableTm = -1e-8; // tangent-plane distance below which a phase splits
// Components present up to which Newton steps finish a split, and up to which the slope steps of
// the enthalpy and entropy searches (stepSplit) take them. Counted instructions per
// temperature-pressure flash (bench/flashcost.cpp, SRK feeds of 2 to 40 components): the Newton
// finish is the cheaper up to 10 components present (53.6k against 56.9k by substitution alone at
// 10); from 11 on the substitution, whose steps cost the square of the count where the
// factorisation costs its cube, is, by 1k at 11 to 4k at 15. The switch stays at 15 all the same:
// the substitution ends within its tolerance of the split, the Newton steps at the split itself,
// and below 15 some answers of 11 to 15 components would move in their last bits.
constexpr int NewtonMax = 15;

// Components present up to which a Newton step near the split takes a new Hessian rather than the
// last one where that saves an evaluation of the phases. Counted per step (bench/flashcost.cpp):
// the Hessian of the composition derivatives with its factorisation costs about 0.8k
// instructions at 2 components, 1.4k at 4 and 2.8k at 8, an evaluation of both phases with the
// logarithms of the residual 1.7k, 1.8k and 2.5k.
constexpr int FullStepMax = 4;

/// The equation of state at one temperature and pressure.
struct State
{
    CubicTerms t;
    double P = 0.0;
    int n = 0;

    bool at(double T, double p, bool freeWaterAside = false)
    {
        P = p;
        n = nc;
        return cubicTermsAt(T, t, freeWaterAside);
    }

    /// ln phi of the root of lower Gibbs energy; false when there is no root.
    bool lnphi(const double* x, double* out, double* g = nullptr, double* Z = nullptr) const
    {
        double z = 0.0, gres = 0.0;
        const bool ok = cubicLnPhi(t, x, P, 0, out, &z, &gres);
        if (g)
            *g = gres;
        if (Z)
            *Z = z;
        return ok;
    }

    /// ln phi on the root asked for (1 the largest, -1 the smallest, 0 the one of lower Gibbs
    /// energy); false when there is no root.
    bool lnphiOn(const double* x, int root, double* out, double* Z = nullptr) const
    {
        double z = 0.0, gres = 0.0;
        const bool ok = cubicLnPhi(t, x, P, root, out, &z, &gres);
        if (Z)
            *Z = z;
        return ok;
    }

    /// ln phi of the vapour over free water: on the equation's largest root. Where the equation
    /// has a denser root of lower Gibbs energy for the same composition, that root is a liquid
    /// holding the water, which the free-water description sets aside (water dissolves in no
    /// liquid but its own): methanol's vapour over free water at 80 C and 2 bar, whose
    /// composition as one liquid would lie below its bubble point. Below water's triple point
    /// (491.67 R) no free water is liquid: the root of lower Gibbs energy, as for any phase.
    bool lnphiVapour(const double* y, double* out, double* Z = nullptr) const
    {
        double z = 0.0, gres = 0.0;
        const bool ok = cubicLnPhi(t, y, P, t.T >= 491.67 ? 1 : 0, out, &z, &gres);
        if (Z)
            *Z = z;
        return ok;
    }
};

/// Dominant-eigenvalue extrapolation of a successive substitution (Michelsen and Mollerup,
/// Thermodynamic Models, chapter 10): applied every fifth step while the steps shrink steadily.
struct Accelerator
{
    double prev[MaxN]; // the step before an extrapolating one
    int count = 0;

    /// Records the step and extrapolates u when due; true when u was changed. Only the step
    /// before each fifth one is kept: the extrapolation reads that and the fifth.
    bool step(int n, const double* z, double* u, const double* delta)
    {
        ++count;
        if (count % 5 == 4) {
            std::copy(delta, delta + n, prev);
            return false;
        }
        if (count < 3 || count % 5 != 0)
            return false;
        double num = 0.0, den = 0.0;
        for (int i = 0; i < n; ++i) {
            if (z[i] <= 0.0)
                continue;
            num += delta[i] * prev[i];
            den += prev[i] * prev[i];
        }
        if (den <= 0.0)
            return false;
        const double lambda = num / den;
        if (lambda <= 0.0 || lambda >= 0.98)
            return false;
        const double f = lambda / (1.0 - lambda);
        for (int i = 0; i < n; ++i)
            u[i] += f * delta[i];
        return true;
    }
};

#if TAV_LANES
/// The terms of rachfordRiceK's sum four components at a time, each lane formed as the sum's
/// loop forms its component (four quotients in one instruction) and added in component order:
/// the same sums to the last bit. Returns the number of components taken.
__attribute__((target("avx2"))) int
rachfordRiceLanes(int n, const double* z, const double* km1, double w, double& s, double& d)
{
    const __m256d one = _mm256_set1_pd(1.0), ww = _mm256_set1_pd(w);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d k = _mm256_loadu_pd(km1 + i);
        const __m256d t = _mm256_div_pd(k, _mm256_add_pd(one, _mm256_mul_pd(ww, k)));
        const __m256d zt = _mm256_mul_pd(_mm256_loadu_pd(z + i), t);
        alignas(32) double a[4], b[4];
        _mm256_store_pd(a, zt);
        _mm256_store_pd(b, _mm256_mul_pd(zt, t));
        s += a[0];
        d -= b[0];
        s += a[1];
        d -= b[1];
        s += a[2];
        d -= b[2];
        s += a[3];
        d -= b[3];
    }
    return i;
}

/// rachfordRiceK's K - 1 (0 for a component not present) and the largest and smallest K of the
/// components present, four components at a time; returns the number of components taken.
__attribute__((target("avx2"))) int
bracketLanes(int n, const double* z, const double* K, double* km1, double& kmax, double& kmin)
{
    const __m256d zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1.0);
    __m256d hi = _mm256_set1_pd(kmax), lo = _mm256_set1_pd(kmin);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d present = _mm256_cmp_pd(_mm256_loadu_pd(z + i), zero, _CMP_GT_OQ);
        const __m256d k = _mm256_loadu_pd(K + i);
        const __m256d d = _mm256_and_pd(_mm256_sub_pd(k, one), present);
        _mm256_storeu_pd(km1 + i, d);
        // K as (K - 1) + 1, as the loop forms it; a component not present leaves both as they
        // were (an undefined K is passed over as std::max and std::min pass it over).
        const __m256d back = _mm256_add_pd(d, one);
        hi = _mm256_blendv_pd(hi, _mm256_max_pd(back, hi), present);
        lo = _mm256_blendv_pd(lo, _mm256_min_pd(back, lo), present);
    }
    alignas(32) double h[4], l[4];
    _mm256_store_pd(h, hi);
    _mm256_store_pd(l, lo);
    for (int j = 0; j < 4; ++j) {
        kmax = std::max(kmax, h[j]);
        kmin = std::min(kmin, l[j]);
    }
    return i;
}
#endif

} // namespace

/// Rachford-Rice solution for ln K, allowing vapour fractions outside [0, 1] (negative flash)
/// within the bracket of the K-values. Returns false when every K lies on one side of 1 (v is then
/// set to 2 or -1).
bool rachfordRiceK(int n, const double* z, const double* K, double& v)
{
    // K - 1 of the components present; 0 for the others, whose terms are then 0 (z is 0), so that
    // the sum may take every component.
    double km1[MaxN];
    double kmax = 0.0, kmin = 1e300;
    // Four components at a time where there are enough of them to repay the call.
#if TAV_LANES
    const bool lanes = n >= LanesFrom && tav::lanes::available;
#endif
    int first = 0;
#if TAV_LANES
    if (lanes)
        first = bracketLanes(n, z, K, km1, kmax, kmin);
#endif
    for (int i = first; i < n; ++i) {
        if (z[i] <= 0.0) {
            km1[i] = 0.0;
            continue;
        }
        km1[i] = K[i] - 1.0;
        kmax = std::max(kmax, km1[i] + 1.0);
        kmin = std::min(kmin, km1[i] + 1.0);
    }
    if (kmin >= 1.0) {
        v = 2.0;
        return false;
    }
    if (kmax <= 1.0) {
        v = -1.0;
        return false;
    }
    double lo = 1.0 / (1.0 - kmax), hi = 1.0 / (1.0 - kmin);
    auto f = [&](double w, double& df) {
        double s = 0.0, d = 0.0;
        int i = 0;
#if TAV_LANES
        if (lanes)
            i = rachfordRiceLanes(n, z, km1, w, s, d);
#endif
        for (; i < n; ++i) {
            const double t = km1[i] / (1.0 + w * km1[i]);
            s += z[i] * t;
            d -= z[i] * t * t;
        }
        df = d;
        return s;
    };
    double w = v;
    if (!(w > lo && w < hi))
        w = 0.5 * (lo + hi);
    double newtonStep = 0.0; // the step before, where it was a Newton step
    for (int it = 0; it < 100; ++it) {
        double df = 0.0;
        const double s = f(w, df);
        if (s > 0.0)
            lo = w;
        else
            hi = w;
        double next = df != 0.0 ? w - s / df : 0.5 * (lo + hi);
        // A Newton step below the tolerance ends the search where it lands: at the root w has
        // just become one end of the bracket, so that the step would otherwise count as leaving
        // it and be replaced by a bisection back across the whole bracket.
        const double tol = 1e-14 * std::max(1.0, std::fabs(w));
        if (df != 0.0 && std::fabs(next - w) < tol) {
            w = next;
            break;
        }
        const double step = next - w;
        if (df != 0.0 && next > lo && next < hi && newtonStep != 0.0) {
            // Newton's steps shrink with the square of the one before: where the step after this
            // one would fall below a hundredth of the rounding of w, it would leave w as it is.
            const double rate = step / newtonStep;
            if (std::fabs(rate * rate * step) < 1e-18 * std::fabs(next)) {
                w = next;
                break;
            }
        }
        newtonStep = df != 0.0 && next > lo && next < hi ? step : 0.0;
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        const bool done = std::fabs(next - w) < tol;
        w = next;
        if (done || s == 0.0)
            break;
    }
    v = w;
    return true;
}

#if TAV_LANES
namespace {

/// phasesK's first loop four components at a time (each lane as the loop forms its component,
/// the sums added in component order); returns the number of components taken.
__attribute__((target("avx2"))) int phasesLanes(
    int n, const double* z, const double* K, double v, double* x, double* y, double& sx, double& sy)
{
    const __m256d one = _mm256_set1_pd(1.0), vv = _mm256_set1_pd(v);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d k = _mm256_loadu_pd(K + i);
        const __m256d xi = _mm256_div_pd(
            _mm256_loadu_pd(z + i), _mm256_add_pd(one, _mm256_mul_pd(vv, _mm256_sub_pd(k, one))));
        const __m256d yi = _mm256_mul_pd(k, xi);
        _mm256_storeu_pd(x + i, xi);
        _mm256_storeu_pd(y + i, yi);
        sx += x[i];
        sy += y[i];
        sx += x[i + 1];
        sy += y[i + 1];
        sx += x[i + 2];
        sy += y[i + 2];
        sx += x[i + 3];
        sy += y[i + 3];
    }
    return i;
}

/// x /= sx and y /= sy, four components at a time.
__attribute__((target("avx2"))) void scaleLanes(int n, double* x, double* y, double sx, double sy)
{
    const __m256d a = _mm256_set1_pd(sx), b = _mm256_set1_pd(sy);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        _mm256_storeu_pd(x + i, _mm256_div_pd(_mm256_loadu_pd(x + i), a));
        _mm256_storeu_pd(y + i, _mm256_div_pd(_mm256_loadu_pd(y + i), b));
    }
    for (; i < n; ++i) {
        x[i] /= sx;
        y[i] /= sy;
    }
}

} // namespace
#endif

void phasesK(int n, const double* z, const double* K, double v, double* x, double* y)
{
    double sx = 0.0, sy = 0.0;
#if TAV_LANES
    if (n >= LanesFrom && tav::lanes::available) {
        for (int i = phasesLanes(n, z, K, v, x, y, sx, sy); i < n; ++i) {
            x[i] = z[i] / (1.0 + v * (K[i] - 1.0));
            y[i] = K[i] * x[i];
            sx += x[i];
            sy += y[i];
        }
        scaleLanes(n, x, y, sx, sy);
        return;
    }
#endif
    for (int i = 0; i < n; ++i) {
        x[i] = z[i] / (1.0 + v * (K[i] - 1.0));
        y[i] = K[i] * x[i];
        sx += x[i];
        sy += y[i];
    }
    for (int i = 0; i < n; ++i) {
        x[i] /= sx;
        y[i] /= sy;
    }
}

namespace {

void phases(int n, const double* z, const double* lnK, double v, double* x, double* y)
{
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i < n; ++i) {
        const double K = std::exp(lnK[i]);
        x[i] = z[i] / (1.0 + v * (K - 1.0));
        y[i] = K * x[i];
        sx += x[i];
        sy += y[i];
    }
    for (int i = 0; i < n; ++i) {
        x[i] /= sx;
        y[i] /= sy;
    }
}

double mixGibbs(int n, const double* x, const double* lnphi)
{
    double g = 0.0;
    for (int i = 0; i < n; ++i)
        if (x[i] > 0.0)
            g += x[i] * (std::log(x[i]) + lnphi[i]);
    return g;
}

/// ln z_i of the feed z (0 for a component not present), kept for the feed asked for last: a
/// flash takes them in each of its checks of the feed's Gibbs energy and stability, an enthalpy
/// or entropy search in those of each of its trials, all of one feed. The values stand until
/// the next call (for another feed).
const double* feedLogs(int n, const double* z)
{
    struct Kept
    {
        int n = 0;
        double z[MaxN], lz[MaxN];
    };
    static Kept kept;
    if (kept.n != n || !std::equal(z, z + n, kept.z)) {
        for (int i = 0; i < n; ++i) {
            kept.z[i] = z[i];
            kept.lz[i] = z[i] > 0.0 ? std::log(z[i]) : 0.0;
        }
        kept.n = n;
    }
    return kept.lz;
}

/// mixGibbs of the feed z, its logarithms from feedLogs.
double feedMixGibbs(int n, const double* z, const double* lnphi)
{
    const double* lz = feedLogs(n, z);
    double g = 0.0;
    for (int i = 0; i < n; ++i)
        if (z[i] > 0.0)
            g += z[i] * (lz[i] + lnphi[i]);
    return g;
}

/// The Gibbs energy v mixGibbs(y) + (1 - v) mixGibbs(x) of a split whose ln(y / x) r is at hand
/// (from the fugacity residual): ln y is formed as ln x + r, one logarithm per component.
double splitGibbs(int n,
                  double v,
                  const double* x,
                  const double* y,
                  const double* r,
                  const double* lnL,
                  const double* lnV)
{
    double g = 0.0;
    for (int i = 0; i < n; ++i)
        if (x[i] > 0.0 && y[i] > 0.0) {
            const double lx = std::log(x[i]);
            g += v * y[i] * (lx + r[i] + lnV[i]) + (1.0 - v) * x[i] * (lx + lnL[i]);
        }
    return g;
}

/// Mean molar mass of the composition x; at one temperature and pressure the mass density of a
/// phase is proportional to it over the phase's Z.
double molarMass(int n, const double* x)
{
    double m = 0.0;
    for (int i = 0; i < n; ++i)
        if (x[i] > 0.0 && cmp[i])
            m += x[i] * cmp[i]->mw;
    return m;
}

/// Whether phase a (composition, Z) is denser by mass than phase b at the same temperature and
/// pressure; by moles when the molar masses are not known.
bool denser(int n, const double* a, double Za, const double* b, double Zb)
{
    const double ma = molarMass(n, a), mb = molarMass(n, b);
    if (ma > 0.0 && mb > 0.0)
        return ma / Za > mb / Zb;
    return Za < Zb;
}

enum class Split
{
    Converged,
    Trivial,
    Outside,
    Failed
};

int liquidLike(const State& s, const double* x, double Z, double T);

/// The first phase of the last split converged, and of the last stored as an answer: whether it
/// is liquid-like, for its enthalpy (onLiquidRoot), known from its root without evaluating the
/// equation again.
template <class Real>
struct TopPhaseOf
{
    double T = -1.0, P = -1.0;
    int n = 0;
    Real y[MaxN];
    bool liquid = false;
};
using TopPhase = TopPhaseOf<double>;
using StoredTopPhase = TopPhaseOf<float>;
TopPhase s_settledTop;
StoredTopPhase s_storedTop;

/// The converged split's Gibbs energy g (not formed where g is null; from ln(y / x) where
/// lnRatio holds it); when the phase called vapour is the denser one (a start from a liquid-like
/// trial, or a heavy gas over a light liquid at high pressure) the liquid is the denser phase by
/// mass, so the names are exchanged.
void settleSplit(const State& s,
                 double* lnK,
                 double& v,
                 double* x,
                 double* y,
                 const double* lnL,
                 const double* lnV,
                 double Zx,
                 double Zy,
                 double* g,
                 const double* lnRatio = nullptr)
{
    const int n = s.n;
    if (g)
        *g = lnRatio ? splitGibbs(n, v, x, y, lnRatio, lnL, lnV)
                     : v * mixGibbs(n, y, lnV) + (1.0 - v) * mixGibbs(n, x, lnL);
    const bool swap = denser(n, y, Zy, x, Zx);
    if (swap) {
        v = 1.0 - v;
        for (int i = 0; i < n; ++i) {
            std::swap(x[i], y[i]);
            lnK[i] = -lnK[i];
        }
    }
    TopPhase& top = s_settledTop;
    top.T = s.t.T;
    top.P = s.P;
    top.n = n;
    std::copy(y, y + n, top.y);
    top.liquid = liquidLike(s, y, swap ? Zx : Zy, s.t.T) == 1;
}

#if TAV_LANES
/// dot for rows of eight terms or more: four running sums in one 256-bit register, the rest of
/// the terms after them.
__attribute__((target("avx2"))) double dotLanes(const double* a, const double* b, int n)
{
    __m256d s = _mm256_mul_pd(_mm256_loadu_pd(a), _mm256_loadu_pd(b));
    int k = 4;
    for (; k + 4 <= n; k += 4)
        s = _mm256_add_pd(s, _mm256_mul_pd(_mm256_loadu_pd(a + k), _mm256_loadu_pd(b + k)));
    const __m128d h = _mm_add_pd(_mm256_castpd256_pd128(s), _mm256_extractf128_pd(s, 1));
    double sum = _mm_cvtsd_f64(_mm_add_sd(h, _mm_unpackhi_pd(h, h)));
    for (; k < n; ++k)
        sum += a[k] * b[k];
    return sum;
}

/// r_k -= u a_k for k < n, four at a time.
__attribute__((target("avx2"))) void subtractLanes(double* r, const double* a, double u, int n)
{
    const __m256d uu = _mm256_set1_pd(u);
    int k = 0;
    for (; k + 4 <= n; k += 4)
        _mm256_storeu_pd(r + k, _mm256_sub_pd(_mm256_loadu_pd(r + k),
                                              _mm256_mul_pd(_mm256_loadu_pd(a + k), uu)));
    for (; k < n; ++k)
        r[k] -= a[k] * u;
}
#endif

/// sum_k a_k b_k over k < n: a short row (a few terms) by one running sum, which takes the fewest
/// instructions there; with lanes (a large matrix, where the processor has them) a row of four
/// terms or more by four (dotLanes).
template <bool Lanes>
inline double dot(const double* a, const double* b, int n)
{
#if TAV_LANES
    if constexpr (Lanes)
        if (n >= 4)
            return dotLanes(a, b, n);
#endif
    double sum = 0.0;
#pragma GCC unroll 4
    for (int k = 0; k < n; ++k)
        sum += a[k] * b[k];
    return sum;
}

/// Whether the factorisation of an m x m matrix takes its long rows four terms at a time: above
/// eight rows, where they outnumber the short ones.
inline bool lanesFor(int m)
{
#if TAV_LANES
    return m > 8 && tav::lanes::available;
#else
    (void)m;
    return false;
#endif
}

/// cholesky, its rows summed as dot<Lanes> sums them; Rows, where not 0, the number of rows m
/// known when compiled (a small matrix, whose loops then unroll: the same operations in the same
/// order without the loops' own instructions, which cost as much as the arithmetic there).
template <bool Lanes, int Rows = 0>
bool choleskyOf(double* H, int rows)
{
    const int m = Rows > 0 ? Rows : rows;
#pragma GCC unroll 4
    for (int j = 0; j < m; ++j) {
        double* rj = H + static_cast<std::ptrdiff_t>(j) * m;
        const double d2 = rj[j] - dot<Lanes>(rj, rj, j);
        if (!(d2 > 1e-14 * rj[j]))
            return false;
        const double d = std::sqrt(d2);
        rj[j] = d;
#pragma GCC unroll 4
        for (int i = j + 1; i < m; ++i) {
            double* ri = H + static_cast<std::ptrdiff_t>(i) * m;
            ri[j] = (ri[j] - dot<Lanes>(ri, rj, j)) / d;
        }
    }
    return true;
}

/// choleskySolve, its rows summed as dot<Lanes> sums them; Rows as for choleskyOf.
template <bool Lanes, int Rows = 0>
void choleskySolveOf(const double* L, int rows, double* r)
{
    const int m = Rows > 0 ? Rows : rows;
#pragma GCC unroll 4
    for (int i = 0; i < m; ++i) {
        const double* ri = L + static_cast<std::ptrdiff_t>(i) * m;
        r[i] = (r[i] - dot<Lanes>(ri, r, i)) / ri[i];
    }
    // L^T u = r by the rows of L: each u_i, once known, is taken out of the rows above.
#pragma GCC unroll 4
    for (int i = m - 1; i >= 0; --i) {
        const double* ri = L + static_cast<std::ptrdiff_t>(i) * m;
        const double u = r[i] / ri[i];
        r[i] = u;
#if TAV_LANES
        if constexpr (Lanes)
            if (i >= 4) {
                subtractLanes(r, ri, u, i);
                continue;
            }
#endif
#pragma GCC unroll 4
        for (int k = 0; k < i; ++k)
            r[k] -= ri[k] * u;
    }
}

/// The rows up to which the factorisation and its solution take the row count as known when
/// compiled (choleskyOf).
constexpr int FixedRowsMax = 8;

/// cholesky for m rows from Rows on: the instantiation of m where it is at most FixedRowsMax.
template <int Rows>
bool choleskyFrom(double* H, int m)
{
    if constexpr (Rows > FixedRowsMax)
        return lanesFor(m) ? choleskyOf<true>(H, m) : choleskyOf<false>(H, m);
    else
        return m == Rows ? choleskyOf<false, Rows>(H, m) : choleskyFrom<Rows + 1>(H, m);
}

/// choleskySolve for m rows from Rows on, as choleskyFrom.
template <int Rows>
void choleskySolveFrom(const double* L, int m, double* r)
{
    if constexpr (Rows > FixedRowsMax) {
        if (lanesFor(m))
            choleskySolveOf<true>(L, m, r);
        else
            choleskySolveOf<false>(L, m, r);
    } else if (m == Rows) {
        choleskySolveOf<false, Rows>(L, m, r);
    } else {
        choleskySolveFrom<Rows + 1>(L, m, r);
    }
}

/// Cholesky factorisation in place of the symmetric m x m matrix H (rows of m, lower triangle
/// read and overwritten by the factor); false when H is not positive definite (a pivot not above
/// 1e-14 of its diagonal element: the test of the matrix scaled to a unit diagonal, whose
/// factorisation differs from H's only by that scaling).
bool cholesky(double* H, int m)
{
    return choleskyFrom<1>(H, m);
}

/// Solves L L^T u = r with the factor of cholesky; r receives u.
void choleskySolve(const double* L, int m, double* r)
{
    choleskySolveFrom<1>(L, m, r);
}

/// The evaluations of the phases that steps cutting the residual r by the factor rate each take
/// to end: a step whose point lies below a hundredth of tol ends without one, a point evaluated
/// below tol ends with it.
int evaluationsToEnd(double r, double rate, double tol)
{
    int evaluations = 0;
    for (; evaluations < 8; ++evaluations) {
        r *= rate;
        if (r < 1e-2 * tol)
            return evaluations;
        if (r < tol)
            return evaluations + 1;
    }
    return evaluations;
}

/// Whether, after a full step (one converging with its square: the next residual is rate^2
/// times the present one), a full step with a new Hessian ends the steps in fewer evaluations
/// than chord steps (each cutting the residual by the rate of the last step) and is worth its
/// Hessian: always where it ends them at once, else for mixtures of up to FullStepMax components
/// present, where a Hessian costs less than an evaluation of the two phases.
bool fullSaves(int m, double dmax, double rate, double tol)
{
    const double afterFull = dmax * rate * rate;
    const int fullEvaluations = afterFull < 1e-2 * tol ? 0 : afterFull < tol ? 1 : 2;
    const int chordEvaluations = evaluationsToEnd(dmax, rate, tol);
    return fullEvaluations < chordEvaluations && (fullEvaluations == 0 || m <= FullStepMax);
}

/// Newton's method on the equality of the fugacities from the split of ln K: the vapour's mole
/// numbers are the unknowns, the gradient of the Gibbs energy ln f_V - ln f_L the residual and
/// its Hessian, with the composition derivatives of the equation of state, the Jacobian
/// (Michelsen, Fluid Phase Equilib. 9 (1982) 21). It converges in a few steps from a point
/// near the split; Failed, with lnK, v, x and y not to be used, whenever a step does not bring
/// the residual down or leaves the two-phase region, so that the caller goes on by
/// substitution. On Converged: as converge.
/// maxSteps: the steps within which the split must converge (Failed otherwise). g: null where
/// the split's Gibbs energy is not wanted. tol: the residual of ln K at which it has converged.
/// Kstart: where not null, the K-values of the start themselves (lnK is then not read), so that
/// they need not be formed from their logarithms. fall: each step must cut the residual below
/// fall times the one before (Failed otherwise).
/// Once the steps converge at their full rate, the residual after a step is known from the
/// residuals before it: where that bound lies far below tol, the step's point is the split
/// without an evaluation spent only to confirm it. byRatio: where not null, set to true where
/// the split's ln K are those of y / x at its point (its K-values are then y / x themselves),
/// left as it is otherwise.
Split newtonSplit(const State& s,
                  const double* z,
                  double* lnK,
                  double& v,
                  double* x,
                  double* y,
                  double* g,
                  int maxSteps = 12,
                  double tol = KTol,
                  const double* Kstart = nullptr,
                  double fall = 1.0,
                  bool* byRatio = nullptr)
{
    const int n = s.n;
    int idx[MaxN];
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (z[i] > 0.0)
            idx[m++] = i;
    // The factorisation grows with the cube of the components present; above NewtonMax the
    // substitution is the cheaper finish.
    if (m > NewtonMax)
        return Split::Failed;
    double K[MaxN], nv[MaxN], lnL[MaxN], lnV[MaxN], grad[MaxN], step[MaxN];
    double ratio[MaxN]; // ln(y / x)
    for (int i = 0; i < n; ++i)
        K[i] = Kstart ? Kstart[i] : std::exp(lnK[i]);
    double beta = v;
    if (!rachfordRiceK(n, z, K, beta) || !(beta > 0.0 && beta < 1.0))
        return Split::Failed;
    phasesK(n, z, K, beta, x, y);
    for (int i = 0; i < n; ++i)
        nv[i] = z[i] > 0.0 ? beta * y[i] : 0.0;
    // The Hessian over the components present (at most NewtonMax), on the stack.
    double H[NewtonMax * NewtonMax];
    // The derivatives are formed only for the steps taken, not at the converged point.
    CubicDerivatives dL, dV;
    dL.deferred = dV.deferred = true;
    // The converged split with its ln K, ln(y / x) in ratio and ln phi of the phases at roots Zx
    // and Zy: Trivial where the K-values are the trivial ones.
    const auto settled = [&](double Zx, double Zy) {
        double triv = 0.0;
        for (int i = 0; i < n; ++i)
            triv += z[i] * lnK[i] * lnK[i];
        if (triv < TrivialK)
            return Split::Trivial;
        v = beta;
        settleSplit(s, lnK, v, x, y, lnL, lnV, Zx, Zy, g, ratio);
        return Split::Converged;
    };
    double last = HUGE_VAL;
    bool factored = false;
    bool lastFull = false; // the step before was a full Newton step
    for (int it = 0; it < 12; ++it) {
        double Zx = 0.0, Zy = 0.0, gx = 0.0, gy = 0.0;
        if (!cubicLnPhi(s.t, x, s.P, 0, lnL, &Zx, &gx, nullptr, &dL) ||
            !cubicLnPhi(s.t, y, s.P, 0, lnV, &Zy, &gy, nullptr, &dV))
            return Split::Failed;
        double dmax = 0.0;
        for (int a = 0; a < m; ++a) {
            const int i = idx[a];
            if (!(x[i] > 0.0 && y[i] > 0.0))
                return Split::Failed;
            ratio[i] = std::log(y[i] / x[i]);
            grad[a] = ratio[i] + lnV[i] - lnL[i];
            dmax = std::max(dmax, std::fabs(grad[a]));
        }
        if (!std::isfinite(dmax))
            return Split::Failed;
        if (dmax < tol) {
            for (int i = 0; i < n; ++i)
                lnK[i] = lnL[i] - lnV[i];
            return settled(Zx, Zy);
        }
        if (!(dmax < fall * last) || it >= maxSteps)
            return Split::Failed;
        const double before = last;
        const double rate = dmax / before;
        // Near the split, where a step has cut the residual to a few hundredths, the Hessian
        // factored for it serves the next step as well: it differs from the present one by about
        // the step's size, so that the step still cuts the residual by as much, at the cost of
        // one evaluation of the phases instead of a new Hessian. Not after a full step where a
        // full one, cutting the residual with its square, ends the steps in fewer evaluations
        // (fullSaves): at once, or for a small mixture, whose Hessian costs less than an
        // evaluation, one evaluation sooner.
        const bool fullEnds = it > 0 && lastFull && rate * rate * dmax < 1e-2 * tol;
        const bool chord = factored && dmax < 3e-6 && dmax < 3e-2 * last &&
                           !(lastFull && fullSaves(m, dmax, rate, tol));
        last = dmax;
        if (!chord) {
            cubicFormDerivatives(s.t, s.P, dL);
            cubicFormDerivatives(s.t, s.P, dV);
            // The Hessian over the components present.
            const double fv = 1.0 / beta, fl = 1.0 / (1.0 - beta);
            for (int a = 0; a < m; ++a)
                std::fill_n(H + static_cast<std::ptrdiff_t>(a) * m, a + 1, 0.0);
            cubicDerivativeSum(s.t, s.P, dV, fv, dL, fl, idx, m, H);
            for (int a = 0; a < m; ++a) {
                const int i = idx[a];
                double* h = H + static_cast<std::ptrdiff_t>(a) * m;
                h[a] += fv / y[i] + fl / x[i];
                if (!(h[a] > 0.0))
                    return Split::Failed;
            }
            if (!cholesky(H, m))
                return Split::Failed;
            factored = true;
        }
        for (int a = 0; a < m; ++a)
            step[a] = -grad[a];
        choleskySolve(H, m, step);
        // The step is shortened so that every component stays in both phases.
        double t = 1.0;
        for (int a = 0; a < m; ++a) {
            const int i = idx[a];
            if (nv[i] + t * step[a] <= 0.0)
                t = 0.5 * nv[i] / -step[a];
            if (nv[i] + t * step[a] >= z[i])
                t = 0.5 * (z[i] - nv[i]) / step[a];
        }
        beta = 0.0;
        for (int a = 0; a < m; ++a) {
            const int i = idx[a];
            nv[i] += t * step[a];
            beta += nv[i];
        }
        if (!(beta > 0.0 && beta < 1.0))
            return Split::Failed;
        for (int a = 0; a < m; ++a) {
            const int i = idx[a];
            y[i] = nv[i] / beta;
            x[i] = (z[i] - nv[i]) / (1.0 - beta);
        }
        // The residual falls by the rate of the last step or faster (a chord step keeps that
        // rate, a full one improves on it; a full one after a full one falls by the rate's square,
        // the residual's own square over the one before): below a hundredth of tol, with the rate
        // itself below a hundredth, the full step's point has converged. Its ln K are ln(y / x)
        // there (equal to the fugacity ratio to that residual); the Gibbs energy takes ln phi of
        // the point before, which differ from the point's own only to second order in the step
        // (sum x d ln phi = 0).
        lastFull = !chord && t == 1.0;
        const double bound = chord || !fullEnds ? rate * dmax : rate * rate * dmax;
        if (it > 0 && t == 1.0 && rate < 1e-2 && bound < 1e-2 * tol) {
            for (int i = 0; i < n; ++i) {
                lnK[i] = z[i] > 0.0 ? std::log(y[i] / x[i]) : lnL[i] - lnV[i];
                ratio[i] = lnK[i];
            }
            if (byRatio)
                *byRatio = true;
            return settled(Zx, Zy);
        }
    }
    return Split::Failed;
}

/// newtonSplit from lnK and v, whose results are taken only when it did not fail (Converged or
/// Trivial); on Failed lnK, v, x, y and g are as they were.
Split newtonFinish(
    const State& s, const double* z, double* lnK, double& v, double* x, double* y, double& g)
{
    const int n = s.n;
    double nk[MaxN], nx[MaxN], ny[MaxN];
    std::copy(lnK, lnK + n, nk);
    double nvf = v, ng = 0.0;
    const Split r = newtonSplit(s, z, nk, nvf, nx, ny, &ng);
    if (r == Split::Failed)
        return r;
    std::copy(nk, nk + n, lnK);
    std::copy(nx, nx + n, x);
    std::copy(ny, ny + n, y);
    v = nvf;
    g = ng;
    return r;
}

int present(int n, const double* z, int& which);

/// Arguments below which expSmall holds exp to the rounding of a double.
constexpr double SmallExp = 1.0 / 128.0;

/// exp(d) for |d| below SmallExp by its Taylor series to d^6 (the remainder below 4e-19 of the
/// value).
inline double expSmall(double d)
{
    return 1.0 +
           d * (1.0 + d * (0.5 + d * (1.0 / 6.0 +
                                      d * (1.0 / 24.0 + d * (1.0 / 120.0 + d * (1.0 / 720.0))))));
}

#if TAV_LANES
/// followStep four components at a time, each lane's series formed as expSmall forms it;
/// returns the number of components taken.
__attribute__((target("avx2"))) int
followStepLanes(int n, double* K, const double* lnK, const double* delta)
{
    const __m256d limit = _mm256_set1_pd(SmallExp);
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d c720 = _mm256_set1_pd(1.0 / 720.0), c120 = _mm256_set1_pd(1.0 / 120.0),
                  c24 = _mm256_set1_pd(1.0 / 24.0), c6 = _mm256_set1_pd(1.0 / 6.0),
                  c2 = _mm256_set1_pd(0.5), one = _mm256_set1_pd(1.0);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d d = _mm256_loadu_pd(delta + i);
        __m256d u = _mm256_mul_pd(d, c720);
        u = _mm256_mul_pd(d, _mm256_add_pd(c120, u));
        u = _mm256_mul_pd(d, _mm256_add_pd(c24, u));
        u = _mm256_mul_pd(d, _mm256_add_pd(c6, u));
        u = _mm256_mul_pd(d, _mm256_add_pd(c2, u));
        u = _mm256_mul_pd(d, _mm256_add_pd(one, u));
        u = _mm256_add_pd(one, u);
        _mm256_storeu_pd(K + i, _mm256_mul_pd(_mm256_loadu_pd(K + i), u));
        const int small =
            _mm256_movemask_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, d), limit, _CMP_LT_OQ));
        if (small != 0xf)
            for (int l = 0; l < 4; ++l)
                if (!(small & (1 << l)))
                    K[i + l] = std::exp(lnK[i + l]);
    }
    return i;
}
#endif

/// K_i = K_i exp(delta_i), from exp(lnK_i) where delta_i is not small (the K-values following
/// a step of ln K by delta).
void followStep(int n, double* K, const double* lnK, const double* delta)
{
    int i = 0;
#if TAV_LANES
    if (n >= LanesFrom && tav::lanes::available)
        i = followStepLanes(n, K, lnK, delta);
#endif
    for (; i < n; ++i)
        K[i] = std::fabs(delta[i]) < SmallExp ? K[i] * expSmall(delta[i]) : std::exp(lnK[i]);
}

/// The arrays of one substitution (substitute): z and the ln phi of the phases read, ln K
/// replaced, the change of ln K written.
struct Substitution
{
    const double* z;
    const double* lnL;
    const double* lnV;
    double* lnK;
    double* delta;
};

#if TAV_LANES
/// substitute four components at a time, each lane as its loop forms its component, triv added
/// in component order; returns the number of components taken.
__attribute__((target("avx2"))) int
substituteLanes(int n, const Substitution& a, double& dmax, double& triv)
{
    const __m256d zero = _mm256_setzero_pd(), sign = _mm256_set1_pd(-0.0);
    __m256d largest = zero;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d nk = _mm256_sub_pd(_mm256_loadu_pd(a.lnL + i), _mm256_loadu_pd(a.lnV + i));
        const __m256d d = _mm256_sub_pd(nk, _mm256_loadu_pd(a.lnK + i));
        _mm256_storeu_pd(a.delta + i, d);
        _mm256_storeu_pd(a.lnK + i, nk);
        const __m256d zi = _mm256_loadu_pd(a.z + i);
        // |delta| of the components present, 0 of the others; an undefined one is passed over as
        // std::max passes it over.
        const __m256d size =
            _mm256_and_pd(_mm256_andnot_pd(sign, d), _mm256_cmp_pd(zi, zero, _CMP_GT_OQ));
        largest = _mm256_max_pd(size, largest);
        alignas(32) double t[4];
        _mm256_store_pd(t, _mm256_mul_pd(_mm256_mul_pd(zi, nk), nk));
        triv += t[0];
        triv += t[1];
        triv += t[2];
        triv += t[3];
    }
    alignas(32) double m[4];
    _mm256_store_pd(m, largest);
    for (int l = 0; l < 4; ++l)
        dmax = std::max(dmax, m[l]);
    return i;
}
#endif

/// One substitution of ln K by ln phi_L - ln phi_V: delta receives the change, dmax the largest
/// over the components present, triv (added to) sum z (ln K)^2 of the new ln K in component order.
void substitute(int n, const Substitution& a, double& dmax, double& triv)
{
    int i = 0;
#if TAV_LANES
    if (n >= LanesFrom && tav::lanes::available)
        i = substituteLanes(n, a, dmax, triv);
#endif
    for (; i < n; ++i) {
        const double nk = a.lnL[i] - a.lnV[i];
        a.delta[i] = nk - a.lnK[i];
        if (a.z[i] > 0.0)
            dmax = std::max(dmax, std::fabs(a.delta[i]));
        a.lnK[i] = nk;
        triv += a.z[i] * nk * nk;
    }
}

/// The damping of a successive substitution that swings: a step turned back against the one
/// before without even halving it, twice running (from the fifteenth step on), jumps across the
/// point the substitution circles (the liquid of a strongly attracting pair, water and ammonia,
/// whose fugacity coefficients fall faster with its share than the share rises, swings for ever
/// between two compositions either side of it, neither the answer). From then on only a share of
/// each step is taken, halved at each further such step, so that the steps come down onto the
/// point; the extrapolation, which needs whole steps, is then left out.
struct SwingDamping
{
    /// The steps passed over before the first is looked at: most substitutions have ended (or
    /// handed over to Newton steps) by then, and cost nothing more.
    static constexpr int Unwatched = 15;
    double share = 1.0;
    double dmaxLast = 0.0; // the largest change of the step before (0: no step yet)
    int swings = 0;        // the steps in a row that turned back
    int steps = 0;
    double last[MaxN];

    /// Takes the share of the step delta (of largest size dmax) that u was moved by in full:
    /// u and delta are moved back by the rest.
    void take(int n, double* u, double* delta, double dmax)
    {
        if (++steps < Unwatched)
            return;
        if (dmaxLast > 0.0) {
            double turn = 0.0;
            for (int i = 0; i < n; ++i)
                turn += delta[i] * last[i];
            swings = turn < 0.0 && dmax > 0.5 * dmaxLast ? swings + 1 : 0;
            if (swings >= 2 && share > 1.0 / 64.0)
                share *= 0.5;
        }
        dmaxLast = dmax;
        std::copy(delta, delta + n, last);
        if (share < 1.0)
            for (int i = 0; i < n; ++i) {
                u[i] -= (1.0 - share) * delta[i];
                delta[i] *= share;
            }
    }
    bool whole() const { return share == 1.0; }
    void reset()
    {
        share = 1.0;
        dmaxLast = 0.0;
        swings = 0;
        steps = 0;
    }
};

/// Successive substitution of ln K on the fugacity equations, from lnK, with the vapour fraction
/// of each step from Rachford-Rice; once the substitution has come near a split inside the
/// two-phase region, Newton steps finish it (newtonSplit), and the substitution goes on where they
/// fail. nearSplit: lnK comes from a converged flash, and the Newton steps start at once.
/// Kstart: where not null, the K-values whose logarithms lnK holds, so that the first step need
/// not form them again. On Converged: v, x, y, lnK the split and g its Gibbs energy.
Split converge(const State& s,
               const double* z,
               double* lnK,
               double& v,
               double* x,
               double* y,
               double& g,
               bool nearSplit = false,
               int limit = 2000,
               const double* Kstart = nullptr)
{
    const int n = s.n;
    // Newton steps finish the split only for the mixtures whose Hessian they factor.
    int last = 0;
    const bool newton = present(n, z, last) <= NewtonMax;
    if (nearSplit && newton) {
        const Split r = newtonFinish(s, z, lnK, v, x, y, g);
        if (r != Split::Failed)
            return r;
    }
    double lnL[MaxN], lnV[MaxN], delta[MaxN];
    Accelerator acc;
    int outside = 0;
    double K[MaxN];
    for (int i = 0; i < n; ++i)
        K[i] = Kstart ? Kstart[i] : std::exp(lnK[i]);
    // Change of ln K below which Newton steps are tried; after a failed try, only much closer.
    double newtonFrom = newton ? 1e-2 : 0.0;
    SwingDamping damping;
    for (int it = 0; it < limit; ++it) {
        if (!rachfordRiceK(n, z, K, v))
            return Split::Outside;
        phasesK(n, z, K, v, x, y);
        double Zx = 0.0, Zy = 0.0;
        if (!s.lnphi(x, lnL, nullptr, &Zx) || !s.lnphi(y, lnV, nullptr, &Zy))
            return Split::Failed;
        double dmax = 0.0, triv = 0.0;
        substitute(n, {z, lnL, lnV, lnK, delta}, dmax, triv);
        if (triv < TrivialK)
            return Split::Trivial;
        damping.take(n, lnK, delta, dmax);
        if (v <= 0.0 || v >= 1.0) {
            // A negative flash may still return inside; one that stays out is one phase.
            if (++outside > 30)
                return Split::Outside;
        } else {
            outside = 0;
        }
        if (dmax < KTol) {
            if (v <= 0.0 || v >= 1.0)
                return Split::Outside;
            // x and y are those of the ln K before this last change, below the tolerance: y / x is
            // K (the K-values of that ln K) over sum K x, whose logarithms give ln(y / x).
            double kx = 0.0;
            for (int i = 0; i < n; ++i)
                kx += K[i] * x[i];
            const double lnKx = std::log(kx);
            double ratio[MaxN];
            for (int i = 0; i < n; ++i)
                ratio[i] = lnK[i] - delta[i] - lnKx;
            settleSplit(s, lnK, v, x, y, lnL, lnV, Zx, Zy, &g, ratio);
            return Split::Converged;
        }
        if (dmax < newtonFrom && v > 0.0 && v < 1.0) {
            const Split r = newtonFinish(s, z, lnK, v, x, y, g);
            if (r != Split::Failed)
                return r;
            newtonFrom = 1e-3 * dmax;
        }
        // The K-values follow ln K: by the factor of the step where it is small, anew where the
        // extrapolation moved ln K.
        if (damping.whole() && acc.step(n, z, lnK, delta))
            for (int i = 0; i < n; ++i)
                K[i] = std::exp(lnK[i]);
        else
            followStep(n, K, lnK, delta);
    }
    return Split::Failed;
}

/// Wilson's K-values from the critical constants.
void wilson(int n, double T, double P, double* lnK)
{
    for (int i = 0; i < n; ++i) {
        const double tc = cmp[i] ? cmp[i]->tc : T;
        const double pc = cmp[i] ? cmp[i]->pc : P;
        const double w = cmp[i] ? cmp[i]->omega : 0.0;
        lnK[i] = std::log(pc / P) + 5.373 * (1.0 + w) * (1.0 - tc / T);
    }
}

/// Tangent-plane test of z from one trial (ln W start), one substitution step at a time (advance),
/// so that independent trials may be taken in turns: the modified distance tm = 1 - sum W at the
/// stationary point reached and the trial's ln K = ln w - ln z (vapour-like sign convention).
/// trivial is set when the trial returns to the feed. ownPlane: dz is z's own tangent plane
/// (ln z + ln phi(z)), so that a trial closing in on z is seen on its way there.
struct TangentPlaneTrial
{
    const State* s = nullptr;
    const double* z = nullptr;
    const double* lz = nullptr;
    const double* dz = nullptr;
    bool ownPlane = false;
    double lnW[MaxN], W[MaxN], w[MaxN], lnphi[MaxN], delta[MaxN];
    Accelerator acc;
    SwingDamping damping;
    double sw = 0.0;         // the sum of the mole numbers, carried from the step that formed them
    double rLast = HUGE_VAL; // r of the step before
    double lead = 0.0;       // lead of the last step and the sum of the mole numbers of its
    double leadSum = 0.0;    // shares w: the distance of w is lead - ln leadSum
    double tm = 0.0;         // the result once done
    int it = 0;
    bool trivial = false, failed = false, done = false;

    /// Starts the trial from the ln W set in lnW.
    void start(
        const State& state, const double* feed, const double* lnFeed, const double* plane, bool own)
    {
        s = &state;
        z = feed;
        lz = lnFeed;
        dz = plane;
        ownPlane = own;
        const int n = s->n;
        acc.count = 0;
        rLast = HUGE_VAL;
        damping.reset();
        lead = leadSum = 0.0;
        tm = 0.0;
        it = 0;
        trivial = failed = done = false;
        sw = trialMoleNumbers(n, z, lnW, W);
    }

    /// Ends the trial with tm = value; returns true.
    bool finish(double value)
    {
        tm = value;
        done = true;
        return true;
    }

    /// One substitution step; true when the trial has ended (tm, trivial and failed set).
    bool advance() { return prepare() || evaluated(s->lnphi(w, lnphi)) || update(); }

    /// The start of a step: the shares w of the mole numbers, whose fugacity coefficients the
    /// step evaluates next into lnphi (evaluated); true when the trial has ended (after 400 steps).
    /// A trial that ends so has reached no stationary point, where alone 1 - sum W is a distance:
    /// it proves the feed unstable only by the tangent-plane distance of its last composition,
    /// and otherwise it has failed (it proves nothing either way).
    bool prepare()
    {
        if (it++ >= 400) {
            const double tpd = leadSum > 0.0 ? lead - std::log(leadSum) : 1.0;
            if (tpd < UnstableTm)
                return finish(tpd);
            failed = true;
            return finish(1.0);
        }
        trialShares(s->n, W, sw, w);
        return false;
    }

    /// The end of the evaluation of the fugacity coefficients at w (ok: a root was found); true
    /// when the trial has ended (failed where there is no root).
    bool evaluated(bool ok)
    {
        if (!ok) {
            failed = true;
            return finish(1.0);
        }
        return false;
    }

    /// The rest of the step from the coefficients evaluate formed: the new ln W and mole
    /// numbers and the tests of the trial's end; true when it has ended.
    bool update()
    {
        const int n = s->n;
        // lead = sum w (ln W + ln phi(w) - d): the tangent-plane distance of w plus ln sum W,
        // as ln w = ln W - ln sum W and the w sum to one.
        const TrialStep step = trialStep(n, z, lz, dz, W, w, lnphi, lnW, delta);
        const double dmax = step.dmax, r = step.r, beta = step.beta;
        lead = step.lead;
        leadSum = sw;
        // A trial that swings about its stationary point (aqueous ammonia's liquid about the
        // feed itself) is damped onto it.
        damping.take(n, lnW, delta, dmax);
        if (r < 1e-8) {
            trivial = true;
            return finish(0.0);
        }
        // Near z the modified distance tm* = 1 + sum W (ln W + ln phi(w) - d - 1) of the mole
        // numbers W is half of beta = sum (W - z)(ln W - ln z): where both have become small
        // together the trial is on its way to z itself (Michelsen and Mollerup, Thermodynamic
        // Models, chapter 9: beta below 1e-4, 2 tm* / beta within 0.2 of 1). beta weighs each
        // component by its amount, so that a trace far from its share in z (a heavy trace's
        // incipient liquid near its dew point) hardly counts in it. Where also the next step's
        // ln W all lie within about 0.05 of ln z (r below 3e-3), so that the quadratic form holds
        // for every component, and the step has cut that distance at least threefold (r to a
        // tenth: no slow approach, as near a critical point), beta below 3e-2 suffices.
        const bool closing = r < 3e-3 && r < 0.1 * rLast;
        rLast = r;
        if (ownPlane && (beta < 1e-4 || (beta < 3e-2 && closing))) {
            const double tmStar = 1.0 - sw + sw * lead;
            if (std::fabs(2.0 * tmStar / beta - 1.0) < 0.2) {
                trivial = true;
                return finish(0.0);
            }
        }
        // The tangent-plane distance of the trial composition itself, lead - ln sum W: a clearly
        // negative one proves the feed unstable without converging the trial (1 - sum W away
        // from the stationary point proves nothing). As ln sum W <= sum W - 1, it is formed only
        // where lead - (sum W - 1) leaves it room to be below the bound.
        if (r > 1e-3 && lead - (sw - 1.0) < -1e-3) {
            const double tpd = lead - std::log(sw);
            if (tpd < -1e-3)
                return finish(tpd);
        }
        // The new mole numbers: not needed by a trial back at the feed.
        sw = trialMoleNumbers(n, z, lnW, W);
        tm = 1.0 - sw;
        // A stationary point far above the tangent plane needs no tight convergence.
        if (dmax < 1e-9 || (dmax < 1e-6 && tm > 1e-3))
            return finish(tm);
        if (damping.whole() && acc.step(n, z, lnW, delta))
            sw = trialMoleNumbers(n, z, lnW, W);
        return false;
    }
};

/// Tangent-plane test of z from one trial (ln W start, receiving the stationary point's ln W):
/// TangentPlaneTrial's distance, taken to its end.
double tangentPlane(const State& s,
                    const double* z,
                    const double* lz,
                    const double* dz,
                    double* lnW,
                    bool& trivial,
                    bool& failed,
                    bool ownPlane = false)
{
    TangentPlaneTrial t;
    std::copy(lnW, lnW + s.n, t.lnW);
    t.start(s, z, lz, dz, ownPlane);
    while (!t.advance()) {
    }
    std::copy(t.lnW, t.lnW + s.n, lnW);
    trivial = t.trivial;
    failed = t.failed;
    return t.tm;
}

/// The logarithms of the shares that start a trial of a nearly pure component: ln 0.999 of the
/// component, ln 0.001 of every other one's share in the feed.
constexpr double LnNearlyPure = -1.0005003335835344e-3;
constexpr double LnTrace = -6.907755278982137;

/// Stability of z: the smallest distance over the two Wilson trials (vapour-like, liquid-like)
/// and, when given, one more trial from ln K (extra); where these find no distance below
/// UnstableTm, trials of the nearly pure water, most polar and heaviest components present (the
/// Wilson trials miss a liquid rich in one component: water beside hydrocarbons, a heavy
/// component at high pressure). A trial counts where it lowers the smallest distance; none
/// after one below -1e-3. lnKtrial receives ln(w/z) of the most unstable one.
/// phiz: ln phi of z with s when the caller has formed it already, else null. feed: z is the
/// flash's feed, whose logarithms feedLogs keeps. heavyBesideWater: the heavy trial is the
/// heaviest component other than water (a vapour over a hydrocarbon liquid and a water liquid).
/// The trials are independent of each other and are taken in turns, one substitution step each,
/// so that the equation-of-state evaluations of one overlap those of the next; a trial is given
/// up once the trials before it decide the result without it, which is thus the result of
/// taking them one after the other.
double stability(const State& s,
                 const double* z,
                 double T,
                 double* lnKtrial,
                 const double* extra,
                 const double* phiz = nullptr,
                 bool feed = false,
                 bool heavyBesideWater = false)
{
    const int n = s.n;
    double own[MaxN], dz[MaxN], logs[MaxN], lnK[MaxN];
    if (!phiz && !s.lnphi(z, own))
        return 1.0;
    const double* lnphi = phiz ? phiz : own;
    if (!feed)
        for (int i = 0; i < n; ++i)
            logs[i] = z[i] > 0.0 ? std::log(z[i]) : 0.0;
    const double* lz = feed ? feedLogs(n, z) : logs;
    for (int i = 0; i < n; ++i)
        dz[i] = lz[i] + lnphi[i];
    wilson(n, T, s.P, lnK);
    TangentPlaneTrial trials[6];
    int count = 0;
    for (int trial = 0; trial < (extra ? 3 : 2); ++trial) {
        double* lnW = trials[count].lnW;
        for (int i = 0; i < n; ++i) {
            const double k = trial == 2 ? extra[i] : lnK[i];
            lnW[i] = z[i] > 0.0 ? lz[i] + (trial == 1 ? -k : k) : 0.0;
        }
        trials[count++].start(s, z, lz, dz, true);
    }
    const int wilsonTrials = count;
    int polar = -1, heavy = -1;
    // With heavyBesideWater, water having a trial of its own, the heavy trial is the heaviest of
    // the others (n-heptane's liquid beside water's, whose critical temperature is the higher).
    const int ownWater =
        heavyBesideWater && posit.p62 >= 0 && posit.p62 < n && z[posit.p62] > 0.0 ? posit.p62 : -1;
    for (int i = 0; i < n; ++i) {
        if (z[i] <= 0.0 || !cmp[i])
            continue;
        if (polar < 0 || cmp[i]->dipole > cmp[polar]->dipole)
            polar = i;
        if (i != ownWater && (heavy < 0 || cmp[i]->tc > cmp[heavy]->tc))
            heavy = i;
    }
    // Without a dipole moment among the components present there is no polar liquid to look
    // for: the most polar component would merely be the first one listed.
    if (polar >= 0 && !(cmp[polar]->dipole > 0.0f))
        polar = -1;
    const int water = posit.p62 >= 0 && posit.p62 < n && z[posit.p62] > 0.0 ? posit.p62 : -1;
    const int pure[3] = {water, polar, heavy};
    for (int t = 0; t < 3; ++t) {
        const int k = pure[t];
        if (k < 0 || (t > 0 && k == pure[0]) || (t > 1 && k == pure[1]))
            continue;
        // ln(0.001 z) as ln 0.001 + ln z, beside ln 0.999.
        double* lnW = trials[count].lnW;
        for (int i = 0; i < n; ++i)
            lnW[i] = z[i] > 0.0 ? (i == k ? LnNearlyPure : LnTrace + lz[i]) : 0.0;
        trials[count++].start(s, z, lz, dz, true);
    }
    // The result of the trials in their order as far as they have ended: best and the trial
    // that gave it; counted, the number of trials that still count. True once it is decided.
    double best = 1.0;
    int from = -1, counted = count;
    auto decided = [&] {
        best = 1.0;
        from = -1;
        for (int t = 0; t < counted; ++t) {
            if (t == wilsonTrials && best < UnstableTm) {
                counted = t;
                return true;
            }
            const TangentPlaneTrial& r = trials[t];
            if (!r.done)
                return false;
            if (!r.failed && !r.trivial && r.tm < best) {
                best = r.tm;
                from = t;
            }
            if (best < -1e-3) {
                counted = t + 1;
                return true;
            }
        }
        return true;
    };
    // The evaluations of a turn side by side (cubicLnPhiSideBySide), then the updates, which need
    // not wait for each other.
    do {
        const double* shares[6];
        double* coefficients[6];
        double Z[6], g[6];
        bool ok[6];
        int which[6], m = 0;
        for (int t = 0; t < counted; ++t)
            if (!trials[t].done && !trials[t].prepare()) {
                shares[m] = trials[t].w;
                coefficients[m] = trials[t].lnphi;
                which[m++] = t;
            }
        cubicLnPhiSideBySide(s.t, m, shares, s.P, 0, coefficients, Z, g, ok);
        for (int k = 0; k < m; ++k)
            trials[which[k]].evaluated(ok[k]);
        for (int t = 0; t < counted; ++t)
            if (!trials[t].done)
                trials[t].update();
    } while (!decided());
    if (from >= 0)
        for (int i = 0; i < n; ++i)
            lnKtrial[i] = z[i] > 0.0 ? trials[from].lnW[i] - lz[i] : 0.0;
    return best;
}

void toDouble(int n, const float* f, double* d)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i) {
        d[i] = std::max(0.0, static_cast<double>(f[i]));
        s += d[i];
    }
    if (s > 0.0)
        for (int i = 0; i < n; ++i)
            d[i] /= s;
}

void toFloat(int n, const double* d, float* f)
{
    for (int i = 0; i < n; ++i)
        f[i] = static_cast<float>(d[i]);
}

/// The double-precision split (vapour fraction w, phases xd, yd, ln K) as the flash's outputs.
/// byRatio: the ln K of the components in both phases are ln(yd / xd) (newtonSplit), whose
/// K-values are yd / xd without forming their exponentials.
void storeSplit(int n,
                double w,
                const double* xd,
                const double* yd,
                const double* lnK,
                double& v,
                float* x,
                float* y,
                float* K,
                bool byRatio = false)
{
    v = w;
    toFloat(n, xd, x);
    toFloat(n, yd, y);
    if (byRatio)
        for (int i = 0; i < n; ++i)
            K[i] =
                static_cast<float>(xd[i] > 0.0 && yd[i] > 0.0 ? yd[i] / xd[i] : std::exp(lnK[i]));
    else
        for (int i = 0; i < n; ++i)
            K[i] = static_cast<float>(std::exp(lnK[i]));
    // The first phase's kind goes with the answer when the split is the one converged last.
    const TopPhase& top = s_settledTop;
    StoredTopPhase& stored = s_storedTop;
    stored.n = 0;
    if (top.n == n && std::equal(yd, yd + n, top.y)) {
        stored.T = top.T;
        stored.P = top.P;
        stored.n = n;
        std::copy(y, y + n, stored.y);
        stored.liquid = top.liquid;
    }
}

/// The number of components present and the last of them.
int present(int n, const double* z, int& which)
{
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (z[i] > 0.0) {
            ++count;
            which = i;
        }
    return count;
}

/// With water in the feed: out of which phase of the split x, y a third phase forms (an aqueous
/// liquid beside a hydrocarbon liquid and a vapour), which two phases cannot hold: 0 none, 1 out
/// of x, 2 out of y (x tested first); trial receives ln(w / phase) of the phase forming.
int thirdPhaseFrom(
    const State& s, const double* z, double T, const double* x, const double* y, double* trial)
{
    const int iw = posit.p62;
    if (iw < 0 || iw >= s.n || z[iw] <= 0.0)
        return 0;
    // Water having a trial of its own, the heavy trial is the heaviest of the others: out of a
    // vapour over the water liquid it is the hydrocarbon liquid that condenses (n-heptane's
    // beside water's, whose critical temperature is the higher). Out of two liquids a vapour
    // forms where their vapour pressures add up beyond P though each lies below its own bubble
    // point: the vapour holds water and the rest together, which no trial out of either liquid
    // alone reaches (each falls back onto its liquid), so the vapour the Wilson K-values give the
    // feed is a trial of each phase too.
    double lnK[MaxN], extra[MaxN];
    wilson(s.n, T, s.P, lnK);
    const auto fromFeed = [&](const double* phase) {
        for (int i = 0; i < s.n; ++i)
            extra[i] =
                z[i] > 0.0 && phase[i] > 0.0 ? std::log(z[i]) + lnK[i] - std::log(phase[i]) : 0.0;
        return extra;
    };
    if (stability(s, x, T, trial, fromFeed(x), nullptr, false, true) < UnstableTm)
        return 1;
    return stability(s, y, T, trial, fromFeed(y), nullptr, false, true) < UnstableTm ? 2 : 0;
}

bool thirdPhase(const State& s, const double* z, double T, const double* x, const double* y)
{
    double trial[MaxN];
    return thirdPhaseFrom(s, z, T, x, y, trial) != 0;
}

/// A converged split x, y out of one of whose phases a third phase w forms (`from` and `trial` as
/// thirdPhaseFrom gives them) is a stationary point, not the feed's equilibrium: where the feed
/// splits into two phases, w is one of them and the other is one of the split's (two liquids,
/// water and hydrocarbon, beside a vapour over-saturated with water, or a vapour from which a
/// hydrocarbon liquid condenses beside the water). The split is converged again from w paired
/// with the phase that stays, then with the phase w forms out of, and, where yet another phase
/// forms out of that split, from there once more (depth). True, with v, x, y and lnK the split,
/// when it holds: its Gibbs energy below the feed's gz and no third phase out of either phase.
bool pairWithThirdPhase(const State& s,
                        const double* z,
                        double T,
                        double gz,
                        int from,
                        const double* trial,
                        double& v,
                        double* x,
                        double* y,
                        double* lnK,
                        int depth = 2)
{
    const int n = s.n;
    const double* left = from == 1 ? x : y;
    // The forming phase w = left exp(trial), normalised.
    double w[MaxN], sw = 0.0;
    for (int i = 0; i < n; ++i) {
        w[i] = z[i] > 0.0 ? left[i] * std::exp(trial[i]) : 0.0;
        sw += w[i];
    }
    if (!(sw > 0.0) || !std::isfinite(sw))
        return false;
    for (int i = 0; i < n; ++i)
        w[i] /= sw;
    const double* kept = from == 1 ? y : x;
    for (const double* other : {kept, left}) {
        double nk[MaxN], nx[MaxN], ny[MaxN], next[MaxN];
        for (int i = 0; i < n; ++i)
            nk[i] = z[i] > 0.0 ? std::clamp(std::log(std::max(w[i], 1e-300)) -
                                                std::log(std::max(other[i], 1e-300)),
                                            -300.0, 300.0)
                               : 0.0;
        double f = 0.5, g = 0.0;
        if (converge(s, z, nk, f, nx, ny, g) != Split::Converged || !(g < gz - 1e-12))
            continue;
        const int again = thirdPhaseFrom(s, z, T, nx, ny, next);
        if (again == 0 ||
            (depth > 1 && pairWithThirdPhase(s, z, T, gz, again, next, f, nx, ny, nk, depth - 1))) {
            v = f;
            std::copy(nx, nx + n, x);
            std::copy(ny, ny + n, y);
            std::copy(nk, nk + n, lnK);
            return true;
        }
    }
    return false;
}

int liquidLike(const State& s, const double* x, double Z, double T);
int singlePhaseLiquid(const State& s, const double* x, double Z, double T);

/// The double-precision equilibrium at (T, P) from ln K (used when trusted): Single, Split or
/// Failed; on Split v, x, y and lnK hold the split.
/// kind (optional) receives on Single the phase of z as singlePhaseKind names it, from the
/// equation of state and the root of z formed here.
TpCheck equilibrium(const double* z,
                    double T,
                    double P,
                    double* lnK,
                    bool trusted,
                    double& v,
                    double* x,
                    double* y,
                    int* kind = nullptr)
{
    State s;
    // With free water on only feeds without water come here: the equation of state describes
    // all of them.
    if (!s.at(T, P, imms != 0))
        return TpCheck::Failed;
    const int n = s.n;
    double phiz[MaxN];
    double Zz = 0.0;
    if (!s.lnphi(z, phiz, nullptr, &Zz))
        return TpCheck::Failed;
    // The feed's Gibbs energy, formed only where a split is compared with it.
    double gz = 0.0;
    bool gzFormed = false;
    auto feedGibbs = [&] {
        if (!gzFormed) {
            gz = feedMixGibbs(n, z, phiz);
            gzFormed = true;
        }
        return gz;
    };
    auto single = [&] {
        if (kind) {
            const int liquid = singlePhaseLiquid(s, z, Zz, T);
            *kind = liquid < 0 ? -1 : 1 - liquid;
        }
        return TpCheck::Single;
    };
    int only = 0;
    if (present(n, z, only) < 2)
        return single(); // a pure component at a given T and P is one phase
    double g = 0.0;
    bool failed = false;
    if (trusted) {
        double v0 = v;
        double k0[MaxN];
        std::copy(lnK, lnK + n, k0);
        const Split r = converge(s, z, lnK, v0, x, y, g, true);
        if (r == Split::Converged && g < feedGibbs() - 1e-12) {
            v = v0;
            const int from = thirdPhaseFrom(s, z, T, x, y, k0);
            return from == 0 || pairWithThirdPhase(s, z, T, feedGibbs(), from, k0, v, x, y, lnK)
                       ? TpCheck::Split
                       : TpCheck::Failed;
        }
        failed = r == Split::Failed;
        std::copy(k0, k0 + n, lnK);
    }
    double trial[MaxN];
    const double tm = stability(s, z, T, trial, trusted ? lnK : nullptr, phiz, true);
    // A split from the flash's K-values that did not converge decides nothing where the feed's
    // own test, which takes those K-values as one of its trials, finds a stationary point on or
    // above the tangent plane and none below it: the feed is that one phase (a liquid at its
    // bubble point, whose substitution left a spurious hair of vapour). Where every trial went
    // back to the feed itself (close to a critical point) nothing is established.
    if (tm >= UnstableTm)
        return failed && !(tm < 1.0) ? TpCheck::Failed : single();
    // The stationary point of the trial starts the split: ln K = ln(w / z) when the trial is the
    // lighter phase; the sign is settled by the Rachford-Rice solution either way.
    double w = 0.5;
    std::copy(trial, trial + n, lnK);
    // A split lowers the feed's Gibbs energy by about its smaller phase's amount times the
    // trial's tangent-plane distance. Where that product is small, the split counts as lower by
    // a hundredth of it, though not below ten times the rounding of the energies: a heavy trace
    // condensing out of a gas (a phase of less than 1e-9 of the feed), and a feed on or within
    // rounding of its bubble or dew point, whose incipient phase is both small and barely
    // unstable (a bubble-point liquid re-flashed at its own state: some 1e-7 of vapour at a
    // distance of some -1e-7, a decrease of some 1e-14). Other splits keep the 1e-12.
    auto expected = [&](double split) {
        const double trace = std::min(split, 1.0 - split);
        return 0.01 * trace * std::fabs(tm);
    };
    auto lower = [&](double split) {
        return g < feedGibbs() - std::clamp(expected(split), 1e-15, 1e-12);
    };
    // Where even that is below the rounding of the energies (1e-15), the split and the feed have
    // one energy: a split converged on the fugacities out of the unstable feed stands where its
    // energy lies within a hundred times that rounding of the feed's, unless the other trial
    // finds a lower one.
    auto sameEnergy = [&](double split) {
        return expected(split) < 1e-15 && g < feedGibbs() + 1e-13;
    };
    Split r = converge(s, z, lnK, w, x, y, g);
    if (!(r == Split::Converged && lower(w))) {
        const bool keep = r == Split::Converged && sameEnergy(w);
        double kw = w, kx[MaxN], ky[MaxN], kK[MaxN];
        if (keep) {
            std::copy(x, x + n, kx);
            std::copy(y, y + n, ky);
            std::copy(lnK, lnK + n, kK);
        }
        for (int i = 0; i < n; ++i)
            lnK[i] = -trial[i];
        w = 0.5;
        r = converge(s, z, lnK, w, x, y, g);
        if (keep && !(r == Split::Converged && lower(w))) {
            std::copy(kx, kx + n, x);
            std::copy(ky, ky + n, y);
            std::copy(kK, kK + n, lnK);
            w = kw;
            v = w;
            const int from = thirdPhaseFrom(s, z, T, x, y, trial);
            return from == 0 || pairWithThirdPhase(s, z, T, feedGibbs(), from, trial, v, x, y, lnK)
                       ? TpCheck::Split
                       : TpCheck::Failed;
        }
    }
    if (r == Split::Converged && lower(w)) {
        v = w;
        const int from = thirdPhaseFrom(s, z, T, x, y, trial);
        return from == 0 || pairWithThirdPhase(s, z, T, feedGibbs(), from, trial, v, x, y, lnK)
                   ? TpCheck::Split
                   : TpCheck::Failed;
    }
    return TpCheck::Failed;
}

// ---------------------------------------------------------------------------------------------
// Phase boundaries.

/// The fixed and the unknown variable of a boundary search.
struct Axis
{
    bool pressureUnknown;
    double fixed;
    double T(double u) const { return pressureUnknown ? fixed : std::exp(u); }
    double P(double u) const { return pressureUnknown ? std::exp(u) : fixed; }
};

/// Saturation of a pure component at the axis point u: the difference of ln phi between the
/// smallest and the largest root, and their Z. Returns -2 when only a liquid-like root exists, 2
/// when only a vapour-like one, 0 with two roots, 1 when no root.
int pureSaturation(
    const Axis& ax, double u, int only, double& diff, double& dZ, bool freeWaterAside = false)
{
    State s;
    if (!s.at(ax.T(u), ax.P(u), freeWaterAside))
        return 1;
    double x[MaxN] = {};
    x[only] = 1.0;
    double lnL[MaxN], lnV[MaxN], zl = 0, zv = 0, g = 0;
    int roots = 0;
    if (!cubicLnPhi(s.t, x, s.P, -1, lnL, &zl, &g, &roots))
        return 1;
    cubicLnPhi(s.t, x, s.P, 1, lnV, &zv, &g, &roots);
    if (roots < 2 || zv - zl < 1e-7) {
        const double zc = s.t.eosflag ? 0.3074 : 1.0 / 3.0;
        return zl < zc ? -2 : 2;
    }
    diff = lnL[only] - lnV[only];
    dZ = zl - zv;
    return 0;
}

/// Saturation temperature or pressure of a pure component by Newton on ln phi_L = ln phi_V;
/// freeWaterAside: the equation as the free water's flash sets it (the component not water).
bool pureBoundary(const Axis& ax, int only, double& u, bool freeWaterAside = false)
{
    const double tc = cmp[only] ? cmp[only]->tc : 0.0;
    const double pc = cmp[only] ? cmp[only]->pc : 0.0;
    if (ax.pressureUnknown ? ax.fixed >= tc : ax.fixed >= pc)
        return false; // at and above the critical point there is no boundary
    const double w = cmp[only]->omega;
    // Start from the corresponding-states estimate ln(Psat/Pc) = 5.373 (1 + w)(1 - Tc/T).
    if (!(std::isfinite(u)) || u == 0.0) {
        if (ax.pressureUnknown)
            u = std::log(pc) + 5.373 * (1.0 + w) * (1.0 - tc / ax.fixed);
        else
            u = std::log(tc / (1.0 - std::log(ax.fixed / pc) / (5.373 * (1.0 + w))));
    }
    double diff = 0.0, dZ = 0.0;
    double step = ax.pressureUnknown ? 0.2 : 0.02;
    for (int it = 0; it < 200; ++it) {
        const int r = pureSaturation(ax, u, only, diff, dZ, freeWaterAside);
        if (r == 1)
            return false;
        if (r != 0) {
            // One root only: a liquid-like root means a pressure too high or a temperature too
            // low.
            const bool liquid = r == -2;
            u += (ax.pressureUnknown ? (liquid ? -1.0 : 1.0) : (liquid ? 1.0 : -1.0)) * step;
            step *= 0.7;
            if (step < 1e-12)
                return false;
            continue;
        }
        double du;
        if (ax.pressureUnknown) {
            du = -diff / dZ;
        } else {
            const double h = 1e-6;
            double d2 = 0.0, z2 = 0.0;
            if (pureSaturation(ax, u + h, only, d2, z2, freeWaterAside) != 0)
                return false;
            const double der = (d2 - diff) / h;
            if (der == 0.0)
                return false;
            du = -diff / der;
        }
        const double limit = ax.pressureUnknown ? 0.5 : 0.05;
        du = std::clamp(du, -limit, limit);
        u += du;
        if (std::fabs(du) < 1e-12 && std::fabs(diff) < 1e-10)
            return pureSaturation(ax, u, only, diff, dZ, freeWaterAside) == 0;
    }
    return false;
}

/// One substitution pass of the incipient phase w of a bubble (vapour, dew false) or dew point
/// (liquid) of z with the equation of state s (phiz the feed's ln phi there), from ln K (vapour
/// over liquid); g = ln sum z K (bubble) or ln sum z / K (dew) of the new K-values, 0 on the
/// boundary, dmax the largest change of ln K; root: that of w (as State::lnphiOn). Returns false
/// without a root.
bool incipient(const State& s,
               const double* z,
               const double* phiz,
               bool dew,
               double* lnK,
               double& g,
               double& dmax,
               int root = 0)
{
    const int n = s.n;
    double phiw[MaxN], w[MaxN];
    double sw = 0.0;
    for (int i = 0; i < n; ++i) {
        w[i] = z[i] > 0.0 ? z[i] * std::exp(dew ? -lnK[i] : lnK[i]) : 0.0;
        sw += w[i];
    }
    for (int i = 0; i < n; ++i)
        w[i] /= sw;
    if (!s.lnphiOn(w, root, phiw))
        return false;
    dmax = 0.0;
    sw = 0.0;
    for (int i = 0; i < n; ++i) {
        const double nk = dew ? phiw[i] - phiz[i] : phiz[i] - phiw[i];
        if (z[i] > 0.0) {
            dmax = std::max(dmax, std::fabs(nk - lnK[i]));
            sw += z[i] * std::exp(dew ? -nk : nk);
        }
        lnK[i] = nk;
    }
    g = std::log(sw);
    return true;
}

/// The equation of state at a boundary point with the feed's ln phi and root there, as the
/// incipient phase's passes formed them: the tests of the point found read them instead of
/// forming them again at the same state.
struct BoundaryPoint
{
    State s;
    double phiz[MaxN];
    double Zz = 0.0;
};

/// The incipient phase converged at u (successive substitution with extrapolation); g as above.
/// The equation of state at u and the feed's ln phi are formed once for all the passes (in keep
/// where given, for the tests of the point). byKind: the feed on the root of its kind (the
/// liquid's at a bubble point, the vapour's at a dew point) and the incipient phase on the other,
/// instead of each on its root of lower Gibbs energy.
bool incipientConverged(const Axis& ax,
                        double u,
                        const double* z,
                        bool dew,
                        double* lnK,
                        double& g,
                        BoundaryPoint* keep = nullptr,
                        bool byKind = false)
{
    BoundaryPoint own;
    BoundaryPoint& p = keep ? *keep : own;
    State& s = p.s;
    double* phiz = p.phiz;
    const int feedRoot = byKind ? (dew ? 1 : -1) : 0;
    if (!s.at(ax.T(u), ax.P(u)) || !s.lnphiOn(z, feedRoot, phiz, &p.Zz))
        return false;
    const int n = s.n;
    double before[MaxN], delta[MaxN];
    Accelerator acc;
    for (int it = 0; it < 300; ++it) {
        std::copy(lnK, lnK + n, before);
        double dmax = 0.0;
        if (!incipient(s, z, phiz, dew, lnK, g, dmax, -feedRoot))
            return false;
        if (dmax < 1e-12)
            return true;
        for (int i = 0; i < n; ++i)
            delta[i] = lnK[i] - before[i];
        acc.step(n, z, lnK, delta);
    }
    return false;
}

/// The share of a feed's fractions z outside its largest one: the sum of its traces, which sets
/// the width of a nearly pure feed's two-phase band. Between its bubble and dew points ln P moves
/// by about the traces' mole fraction times (a - 1)^2 / a, a a trace's volatility against the
/// main component, and ln T by a seventh to a tenth of that: 8e-6 for benzene holding 1e-4 of
/// toluene (a 2.4), 1.5e-6 for isobutane holding 1.7e-4 of n-butane (a 1.28). The band is as
/// wide as the traces together, not as narrow as the least of them. 1 for a feed of one
/// component, whose points are found apart.
double traceShare(int n, const double* z)
{
    double total = 0.0, largest = 0.0;
    for (int i = 0; i < n; ++i)
        if (z[i] > 0.0) {
            total += z[i];
            largest = std::max(largest, z[i]);
        }
    const double share = total > 0.0 ? (total - largest) / total : 0.0;
    return share > 0.0 ? share : 1.0;
}

/// Bubble (vf 0) or dew point (vf 1): a secant search on the axis of the equation g = 0 with
/// the incipient phase converged at each point. rise (optional) receives, when found, the slope of
/// g along the axis there (0 where not known): the incipient phase forms where g rises. at
/// receives the equation of state at the point found with the feed's ln phi there.
bool mixtureBoundary(const Axis& ax,
                     const double* z,
                     bool dew,
                     double& u,
                     double* lnK,
                     BoundaryPoint& at,
                     double* rise = nullptr)
{
    const int n = nc;
    // The trivial root of the incipient phase is the feed itself, every ln K near 0. A nearly
    // pure feed's point also has a small sum z (ln K)^2 (its main component's ln K is about 0 on
    // its saturation), but its traces part between the two roots by ln K of order one (a 4e-11
    // share of hydrogen in carbon dioxide at its dew point, ln K 3.7): a point is trivial only
    // where no component present has |ln K| above TraceLnK.
    constexpr double TraceLnK = 1e-3;
    auto trivial = [&](const double* k) {
        double t = 0.0, largest = 0.0;
        for (int i = 0; i < n; ++i) {
            t += z[i] * k[i] * k[i];
            if (z[i] > 0.0)
                largest = std::max(largest, std::fabs(k[i]));
        }
        return t < TrivialK && largest < TraceLnK;
    };
    double g = 0.0;
    // A nearly pure feed (traces below a thousandth) is the same fluid as its incipient phase
    // but for its traces: on its saturation the two roots of its main component have the same
    // Gibbs energy, and the incipient phase taken on the root of lower Gibbs energy may be the
    // feed's own, where it falls back to the feed (nitrogen holding 2e-6 of methane at its bubble
    // point, carbon dioxide holding 4e-11 of hydrogen at its dew point). Such a feed's point is
    // then looked for with each phase on the root of its kind.
    bool byKind = false;
    {
        double start[MaxN];
        std::copy(lnK, lnK + n, start);
        if (!incipientConverged(ax, u, z, dew, lnK, g, &at) || trivial(lnK)) {
            if (!(traceShare(n, z) < 1e-3))
                return false;
            byKind = true;
            std::copy(start, start + n, lnK);
            if (!incipientConverged(ax, u, z, dew, lnK, g, &at, true) || trivial(lnK))
                return false;
        }
    }
    const double limit = ax.pressureUnknown ? 0.3 : 0.05;
    // The secant's second point lies within the two-phase band, which the traces of a nearly
    // pure feed narrow (traceShare): a thousandth of their share in ln T or ln P (a step from the
    // least trace alone, 1e-17 beside a trace of 1e-4, would not move ln T at all). Next to such
    // a boundary the incipient phase's iteration falls to the feed itself a little way from the
    // point it starts from (isobutane holding 1.7e-4 of n-butane: beyond 5e-7 in ln T), where
    // the secant has no slope: the step then shrinks tenfold until the incipient phase holds.
    double step = std::min(ax.pressureUnknown ? 1e-4 : 1e-5, 1e-3 * traceShare(n, z));
    double uPrev = u, kPrev[MaxN], gPrev = 0.0;
    for (;;) {
        uPrev = u + step;
        std::copy(lnK, lnK + n, kPrev);
        if (!incipientConverged(ax, uPrev, z, dew, kPrev, gPrev, nullptr, byKind))
            return false;
        if (!trivial(kPrev))
            break;
        step *= 0.1;
        if (step < 1e-11)
            return false;
    }
    for (int it = 0; it < 60; ++it) {
        const double der = (g - gPrev) / (u - uPrev);
        if (std::fabs(g) < 1e-11) {
            if (rise)
                *rise = std::isfinite(der) ? der : 0.0;
            return true;
        }
        if (der == 0.0 || !std::isfinite(der))
            return false;
        const double next = u - std::clamp(g / der, -limit, limit);
        uPrev = u;
        gPrev = g;
        u = next;
        if (!incipientConverged(ax, u, z, dew, lnK, g, &at, byKind) || trivial(lnK))
            return false;
    }
    return false;
}

/// The verified equilibrium at axis point u for the scans: -1 failed, 0 one phase, 1 split
/// (v, lnK of the split). On one phase v is 1 where the feed is vapour-like, 0 where it is
/// liquid-like, and -1 where that is not known.
int scanPoint(const Axis& ax, double u, const double* z, double& v, double* lnK)
{
    double x[MaxN], y[MaxN];
    v = 0.5;
    int kind = -1;
    const TpCheck r = equilibrium(z, ax.T(u), ax.P(u), lnK, false, v, x, y, &kind);
    if (r == TpCheck::Single)
        v = kind < 0 ? -1.0 : kind;
    return r == TpCheck::Failed ? -1 : r == TpCheck::Split ? 1 : 0;
}

/// The feed is stable at the boundary u found by mixtureBoundary (at: its state there): no trial
/// phase has a negative distance beyond the numerical noise of the incipient one.
bool stableAt(const Axis& ax, double u, const double* z, const BoundaryPoint& at)
{
    double trial[MaxN];
    return stability(at.s, z, ax.T(u), trial, nullptr, at.phiz, true) > -1e-7;
}

/// The incipient phase of a dew point (liquid) is denser than the feed, that of a bubble point
/// (vapour) lighter: otherwise the point found is the boundary of the other kind. at: the state
/// at the point as mixtureBoundary found it.
bool incipientOrdered(const double* z, const double* lnK, bool dew, const BoundaryPoint& at)
{
    const State& s = at.s;
    const int n = s.n;
    double w[MaxN], lnphi[MaxN], sw = 0.0;
    for (int i = 0; i < n; ++i) {
        w[i] = z[i] > 0.0 ? z[i] * std::exp(dew ? -lnK[i] : lnK[i]) : 0.0;
        sw += w[i];
    }
    if (!(sw > 0.0))
        return false;
    for (int i = 0; i < n; ++i)
        w[i] /= sw;
    const double Zz = at.Zz;
    double Zw = 0.0;
    if (!s.lnphi(w, lnphi, nullptr, &Zw))
        return false;
    // Without molar masses there is no mass density to tell the kinds apart (near a critical
    // point the molar densities can order the other way).
    if (!(molarMass(n, z) > 0.0 && molarMass(n, w) > 0.0))
        return true;
    return dew ? denser(n, w, Zw, z, Zz) : denser(n, z, Zz, w, Zw);
}

/// The vapour fraction of the verified split at u minus vf, from lnK; false when not two-phase.
bool splitFraction(const Axis& ax, double u, const double* z, double* lnK, double& v)
{
    double x[MaxN], y[MaxN];
    const TpCheck r = equilibrium(z, ax.T(u), ax.P(u), lnK, true, v, x, y);
    return r == TpCheck::Split;
}

/// Scan of the axis from lo to hi with the verified flash: the boundaries between one phase and a
/// split, each narrowed by bisection; the preferred one of the kind asked for starts the Newton
/// solution.
bool scanRange(const Axis& ax,
               const double* z,
               double vf,
               double lo,
               double hi,
               double& u,
               double* lnK,
               double* rise,
               double* change = nullptr)
{
    const int n = nc;
    constexpr int Points = 48;
    double us[Points], vs[Points];
    int state[Points];
    double ks[Points][MaxN];
    for (int k = 0; k < Points; ++k) {
        us[k] = lo + (hi - lo) * k / (Points - 1);
        state[k] = scanPoint(ax, us[k], z, vs[k], ks[k]);
    }
    // Two neighbours of one phase, one liquid-like and one vapour-like: a band of splits narrower
    // than the spacing may lie between them (or the critical point).
    if (change)
        for (int k = 0; k + 1 < Points; ++k)
            if (state[k] == 0 && state[k + 1] == 0 && vs[k] >= 0.0 && vs[k + 1] >= 0.0 &&
                vs[k] != vs[k + 1]) {
                change[0] = us[k];
                change[1] = us[k + 1];
                break;
            }
    const bool dew = vf >= 1.0;
    const bool bubble = vf <= 0.0;
    // A temperature below the main component's triple point is no answer: the scan's crossings
    // there are passed over, so that one above it is found.
    const double uTriple =
        ax.pressureUnknown ? -1e30 : std::log(std::max(mainTriplePoint(z), 1e-30));
    // Preferred order: a bubble temperature is the lowest, a dew temperature the highest; a
    // bubble pressure the highest, a dew pressure the lowest.
    const bool ascending = ax.pressureUnknown ? dew : bubble || !dew;
    // A vapour fraction inside (0, 1) is looked for first between two splits, then between a
    // split and one phase.
    const int passes = bubble || dew ? 1 : 2;
    for (int pass = 0; pass < passes; ++pass)
        for (int step = 0; step < Points - 1; ++step) {
            const int k = ascending ? step : Points - 2 - step;
            const int a = state[k], b = state[k + 1];
            if (a < 0 || b < 0 || us[k + 1] < uTriple)
                continue;
            if (bubble || dew) {
                if (a == b)
                    continue;
                // Bisect between the one-phase point and the split.
                double uin = a == 1 ? us[k] : us[k + 1];
                double uout = a == 1 ? us[k + 1] : us[k];
                double kin[MaxN];
                std::copy(ks[a == 1 ? k : k + 1], ks[a == 1 ? k : k + 1] + n, kin);
                double vin = a == 1 ? vs[k] : vs[k + 1];
                for (int it = 0; it < 40 && std::fabs(uin - uout) > 1e-6; ++it) {
                    const double um = 0.5 * (uin + uout);
                    double vm = 0.5, km[MaxN];
                    const int sm = scanPoint(ax, um, z, vm, km);
                    if (sm == 1) {
                        uin = um;
                        vin = vm;
                        std::copy(km, km + n, kin);
                    } else if (sm == 0) {
                        uout = um;
                    } else {
                        break;
                    }
                }
                if ((vin < 0.5) != bubble)
                    continue; // the other kind of boundary
                double trial = uin;
                double kt[MaxN];
                std::copy(kin, kin + n, kt);
                BoundaryPoint at;
                if (mixtureBoundary(ax, z, dew, trial, kt, at, rise) && trial >= uTriple &&
                    stableAt(ax, trial, z, at) && incipientOrdered(z, kt, dew, at)) {
                    u = trial;
                    std::copy(kt, kt + n, lnK);
                    return true;
                }
            } else {
                // The vapour fraction vf lies between the two points; in the second pass one of
                // them is one phase (vapour fraction 0 or 1 by its kind): a split region narrow
                // beside the scan's spacing.
                if ((pass == 0 ? a != 1 || b != 1 : a + b != 1) || vs[k] < 0.0 || vs[k + 1] < 0.0 ||
                    (vs[k] - vf) * (vs[k + 1] - vf) > 0.0)
                    continue;
                // The end at the split (a when both are) is kept as ua; ub is the other end.
                const int sa = a == 1 ? k : k + 1, sb = a == 1 ? k + 1 : k;
                double ua = us[sa], ub = us[sb], va = vs[sa] - vf;
                double ka[MaxN];
                std::copy(ks[sa], ks[sa] + n, ka);
                bool lost = false;
                for (int it = 0; it < 60 && std::fabs(ub - ua) > 1e-10; ++it) {
                    const double um = 0.5 * (ua + ub);
                    double vm = 0.5, km[MaxN];
                    std::copy(ka, ka + n, km);
                    if (!splitFraction(ax, um, z, km, vm)) {
                        if (pass == 0)
                            break;
                        // Not a split from the K-values carried: the verified flash of the point.
                        const int sm = scanPoint(ax, um, z, vm, km);
                        if (sm < 0 || vm < 0.0 || (sm == 0 && (vm - vf) * va > 0.0)) {
                            lost = true; // no crossing to follow
                            break;
                        }
                        if (sm == 0) {
                            ub = um;
                            continue;
                        }
                    }
                    if ((vm - vf) * va > 0.0) {
                        ua = um;
                        va = vm - vf;
                        std::copy(km, km + n, ka);
                    } else {
                        ub = um;
                    }
                }
                // The split may vanish at a jump of its vapour fraction past vf (one kind of split
                // giving way to one phase): no crossing either.
                if (lost || (pass == 1 && std::fabs(va) > 1e-3))
                    continue;
                u = pass == 0 ? 0.5 * (ua + ub) : ua;
                std::copy(ka, ka + n, lnK);
                return true;
            }
        }
    return false;
}

/// scanRange over the whole axis; where that finds nothing, over a window of 3 % about the
/// saturation point of the main component of a feed it makes up nine tenths of, narrowed onto a
/// change from liquid-like to vapour-like: a trace of a second component opens a two-phase band
/// there narrower than the whole scan's spacing (carbon dioxide with 0.1 % methane near its
/// critical point, a band of a few tenths of a degree).
bool scanBoundary(
    const Axis& ax, const double* z, double vf, double& u, double* lnK, double* rise = nullptr)
{
    const int n = nc;
    double lo, hi;
    if (ax.pressureUnknown) {
        lo = std::log(1e-3);
        hi = std::log(15000.0);
    } else {
        double tmin = 1e30, tmax = 0.0;
        for (int i = 0; i < n; ++i)
            if (z[i] > 0.0 && cmp[i]) {
                tmin = std::min(tmin, static_cast<double>(cmp[i]->tc));
                tmax = std::max(tmax, static_cast<double>(cmp[i]->tc));
            }
        lo = std::log(std::max(0.25 * tmin, 5.0));
        hi = std::log(1.3 * tmax);
    }
    if (scanRange(ax, z, vf, lo, hi, u, lnK, rise))
        return true;
    int main = 0;
    for (int i = 1; i < n; ++i)
        if (z[i] > z[main])
            main = i;
    double us = 0.0;
    if (!(z[main] >= 0.9 && cmp[main] && pureBoundary(ax, main, us) && std::isfinite(us)))
        return false;
    // A change of kind between two neighbours is scanned again between them, thrice at most.
    double a = us - 0.03, b = us + 0.03;
    for (int level = 0; level < 4; ++level) {
        double change[2] = {0.0, 0.0};
        if (scanRange(ax, z, vf, a, b, u, lnK, rise, change))
            return true;
        if (change[1] <= change[0])
            return false;
        a = change[0];
        b = change[1];
    }
    return false;
}

/// A split near u0, where the feed is one phase and the splits a step of 1e-6 to 1e-4 away
/// missed the band of two phases between (a nearly pure feed's, some 1e-5 wide in ln P for water
/// holding 1e-6 of methanol, may lie between two such steps): the nearest step at which the feed
/// is one phase of the other kind (vapour-like where it is liquid-like) brackets the band with
/// the last step of its own kind, and bisection of that bracket finds a point inside it. u, lnK
/// and v receive the split; false where no step changes the kind or no split is found.
bool splitBetweenKinds(
    const Axis& ax, const double* z, double u0, double& u, double* lnK, double& v)
{
    const int n = nc;
    double k0[MaxN], k[MaxN];
    std::copy(lnK, lnK + n, k0);
    double kind0 = 0.0;
    std::copy(k0, k0 + n, k);
    if (scanPoint(ax, u0, z, kind0, k) != 0 || kind0 < 0.0)
        return false;
    for (const double side : {-1.0, 1.0}) {
        double same = u0;
        for (double d = 1e-6; d <= 1e-2 * 1.0001; d *= 2.0) {
            double other = u0 + side * d, kind = 0.0;
            std::copy(k0, k0 + n, k);
            const int at = scanPoint(ax, other, z, kind, k);
            if (at < 0)
                break;
            if (at == 0 && kind == kind0) {
                same = other;
                continue;
            }
            if (at == 0 && kind < 0.0)
                break;
            // [same, other] holds the band (other splits, or is of the other kind).
            for (int pass = 0; pass < 60; ++pass) {
                const double mid = at == 1 && pass == 0 ? other : 0.5 * (same + other);
                std::copy(k0, k0 + n, lnK);
                if (splitFraction(ax, mid, z, lnK, v)) {
                    u = mid;
                    return true;
                }
                std::copy(k0, k0 + n, k);
                double km = 0.0;
                if (scanPoint(ax, mid, z, km, k) != 0 || km < 0.0 ||
                    std::fabs(other - same) < 1e-13)
                    break;
                (km == kind0 ? same : other) = mid;
            }
            break;
        }
    }
    std::copy(k0, k0 + n, lnK);
    return false;
}

/// Secant solution of the split's vapour fraction = vf from u and lnK.
bool fractionBoundary(const Axis& ax, const double* z, double vf, double& u, double* lnK)
{
    const int n = nc;
    double v = vf;
    if (!splitFraction(ax, u, z, lnK, v)) {
        // The flash's own answer for a fraction just beside a bubble or dew point (1e-5 of
        // vapour, 2e-6 of the pressure from the bubble point) may lie a hair across it, where
        // the feed is one phase: the search starts from the nearest point that splits.
        const double u0 = u;
        double k0[MaxN];
        std::copy(lnK, lnK + n, k0);
        bool split = false;
        for (const double d : {1e-6, 1e-5, 1e-4})
            for (const double side : {-1.0, 1.0}) {
                if (split)
                    break;
                std::copy(k0, k0 + n, lnK);
                v = vf;
                u = u0 + side * d;
                split = splitFraction(ax, u, z, lnK, v);
            }
        if (!split) {
            std::copy(k0, k0 + n, lnK);
            split = splitBetweenKinds(ax, z, u0, u, lnK, v);
        }
        if (!split) {
            u = u0;
            std::copy(k0, k0 + n, lnK);
            return false;
        }
    }
    double last = HUGE_VAL;
    for (int it = 0; it < 60; ++it) {
        const double f = v - vf;
        if (std::fabs(f) < 1e-11)
            return true;
        // Near the critical point, where the vapour fraction moves steeply with the K-values, the
        // splits' own convergence leaves it some 1e-10 of noise, which the steps would chase to
        // and fro: a step that no longer brings it down tenfold ends the search there.
        if (std::fabs(f) < 1e-9 && std::fabs(f) > 0.1 * last)
            return true;
        last = std::fabs(f);
        // The difference step is taken away from the nearer boundary when the other side has
        // no split there: a fraction just above a trace (1.1e-5 of vapour beside a subcooled
        // liquid's bubble point, where 1e-6 in ln P moves the fraction by 5e-6) would lose its
        // vapour a step up the pressure. A band narrower than the step on both sides (2e-6 in
        // ln P for methanol holding 2e-6 of ethanol) takes a step a tenth as long, down to 1e-9.
        double h = 1e-6;
        double k2[MaxN];
        double v2 = v;
        bool beside = false;
        for (double length = 1e-6; length > 5e-10 && !beside; length *= 0.1)
            for (const double side : {1.0, -1.0}) {
                if (beside)
                    break;
                h = side * length;
                std::copy(lnK, lnK + n, k2);
                v2 = v;
                beside = splitFraction(ax, u + h, z, k2, v2);
            }
        if (!beside)
            return false;
        const double der = (v2 - v) / h;
        if (der == 0.0)
            return false;
        // A nearly pure feed's band of two phases is narrow (2e-5 in ln P for water holding 2e-6
        // of methanol), where the splits' noise in the fraction (1e-8) is more than the search's
        // own test asks: a step that moves the logarithm by less than 1e-10, a thousandth of the
        // single-precision resolution the pressure or temperature is given in, has found it.
        if (std::fabs(f / der) < 1e-10)
            return true;
        const double limit = ax.pressureUnknown ? 0.2 : 0.02;
        // A step that leaves the band of two phases (a nearly pure feed's is some 1e-6 wide in
        // ln P, and a Newton step from a curved fraction overshoots it) is halved from the
        // last split until it lands inside, as a step that no longer splits says it went too far.
        // Where no part of a step of less than 6e-8 (2^-24) splits, the fraction lies between
        // the last split and the band's edge, closer than the single-precision pressure or
        // temperature resolves: the last split's point is the answer.
        const double full = std::clamp(f / der, -limit, limit);
        double step = full;
        const double uFrom = u, vFrom = v;
        double kFrom[MaxN];
        std::copy(lnK, lnK + n, kFrom);
        bool inside = false;
        for (int half = 0; half < 40 && !inside && std::fabs(step) > 1e-13; ++half, step *= 0.5) {
            std::copy(kFrom, kFrom + n, lnK);
            u = uFrom - step;
            inside = splitFraction(ax, u, z, lnK, v);
        }
        if (!inside && std::fabs(full) < std::ldexp(1.0, -24)) {
            u = uFrom;
            v = vFrom;
            std::copy(kFrom, kFrom + n, lnK);
            return true;
        }
        if (!inside)
            return false;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Free water: a vapour and a hydrocarbon liquid described by the equation of state beside a
// liquid of pure water, whose fugacity is that of pure liquid water at the temperature and
// pressure (its vapour pressure, the fugacity coefficient of its saturated vapour and the
// Poynting factor). The hydrocarbon liquid carries no water, but in the split of a vapour found
// unstable against a liquid holding water: there it holds the water the equation gives it (beside
// free water the fraction at which its water's fugacity is pure water's, with less water the
// equation's share of it between the vapour and that liquid).

/// ln(f / P) of pure liquid water at (T, P); +infinity at and above water's critical temperature,
/// where no free water forms.
double pureWaterLnFugacity(int iw, double T, double P)
{
    if (!cmp[iw] || T >= cmp[iw]->tc)
        return HUGE_VAL;
    const double ps = vp(static_cast<short>(iw), T);
    if (!(ps > 0.0))
        return -HUGE_VAL;
    float f = 0.0f;
    poynting(static_cast<short>(iw), T, P, ps, &f);
    return std::log(std::max(static_cast<double>(f), 1e-300) / P);
}

/// The most water a hydrocarbon liquid beside free water holds: a liquid that would hold more
/// beside pure water is the free water itself (which holds what Henry's law dissolves in it),
/// and the hydrocarbon liquid is taken dry.
constexpr double MostHeldWater = 0.5;
/// A water K-value from which the water is taken to stay in the vapour.
constexpr double MostWaterK = 1e12;

/// Whether the hydrocarbon liquid of feed z beside free water holds the water the equation gives
/// it: where the feed holds no component that goes largely with water, which the free water set
/// apart pure leaves out.
bool heldWaterDescribed(int n, const double* z, int iw)
{
    for (int i = 0; i < n; ++i)
        if (i != iw && z[i] > 0.0 && tav::goesLargelyWithWater(idcom[i]))
            return false;
    return true;
}

/// Whether the job gives the equation an interaction parameter (a k_ij, or a term of its
/// temperature dependence) between water and every other component of z: with none (k_ij 0) the
/// equation's liquid dissolves water far beyond what it does (carbon tetrachloride by
/// Peng-Robinson a tenth of water at 153 F, published some hundredth of that), no liquid whose
/// water the equation describes where the solubility correlation gives the liquid its water
/// (below its top; above it the equation's water is the liquid's only measure).
bool waterPairsGiven(int n, const double* z, int iw)
{
    if (!bipA_ptr || n != nc)
        return false;
    const auto given = [](const float* p, int at) { return p && p[at] != 0.0f; };
    for (int i = 0; i < n; ++i) {
        if (i == iw || !(z[i] > 0.0))
            continue;
        const int ij = i * n + iw, ji = iw * n + i;
        if (!given(bipA_ptr, ij) && !given(bipA_ptr, ji) &&
            !(TbipSRKPR == 1 && (given(bipB_ptr, ij) || given(bipB_ptr, ji) ||
                                 given(bipC_ptr, ij) || given(bipC_ptr, ji))))
            return false;
    }
    return true;
}

/// How far the water of a liquid held at the equation's water may stand beyond what the solubility
/// correlation dissolves in it and the two measures still be taken to agree: the correlation's
/// scatter about the published solubilities, some tenths of its value.
constexpr double EquationWaterAgrees = 1.25;

/// Whether a hydrocarbon liquid x (mole fractions, water included) at (T, P) may hold the water
/// the equation of state gives it where water's pairs have no k_ij: where pure water boils there
/// (below its vapour pressure, or above its critical temperature), so that no free water stands
/// and the correlation of the water dissolved beside liquid water has no value, or where the
/// equation's water is no more than that correlation's by a quarter. Taken at k_ij 0 beyond both,
/// the liquid dissolves water far beyond what it does (carbon tetrachloride by Peng-Robinson a
/// tenth of water at 153 F, the correlation some hundredth of that). n-decane and water by the
/// Soave equation at 440 F and 300 psia, where water boils below 381.4 psia, are a vapour over
/// the wet decane liquid the equation gives, its missing pair warned of by the model's range.
bool equationWaterBelievable(int n, const double* x, int iw, double T, double P)
{
    if (!cmp[iw] || T >= cmp[iw]->tc)
        return true;
    const double ps = vp(static_cast<short>(iw), T);
    if (std::isfinite(ps) && ps > P)
        return true;
    float xf[MaxN] = {};
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        xf[i] = static_cast<float>(std::max(0.0, x[i]));
        sum += std::max(0.0, x[i]);
    }
    if (!(sum > 0.0) || !(x[iw] > 0.0))
        return true;
    float held = 0.0f;
    solwtr(xf, T, &held);
    return held > 0.0f && x[iw] / sum <= EquationWaterAgrees * double(held);
}

/// Rachford-Rice of a feed whose component iw stays in the vapour (infinite K): the vapour
/// fraction in (z_w, 1], or 1 when the feed is all vapour.
double vapourOnlyRachfordRice(int n, const double* z, const double* K, int iw)
{
    auto f = [&](double v) {
        double s = z[iw] / v;
        for (int i = 0; i < n; ++i)
            if (i != iw && z[i] > 0.0)
                s += z[i] * (K[i] - 1.0) / (1.0 + v * (K[i] - 1.0));
        return s;
    };
    if (f(1.0) >= 0.0)
        return 1.0;
    // f decreases in v from +infinity at 0.
    double lo = 1e-14, hi = 1.0;
    for (int it = 0; it < 200 && hi - lo > 1e-15; ++it) {
        const double m = 0.5 * (lo + hi);
        (f(m) > 0.0 ? lo : hi) = m;
    }
    return 0.5 * (lo + hi);
}

/// The free-water split of z at (T, P): vapour fraction bV, hydrocarbon liquid bL, free water
/// bW, the vapour y and the hydrocarbon liquid x (both with their water), from the ln K in lnK.
struct FreeWaterSplit
{
    double bV = 0.0, bL = 0.0, bW = 0.0;
    double x[MaxN] = {}, y[MaxN] = {};
};

/// Whether composition x at compressibility Z is denser than the equation's own critical point
/// (v_c / b = Z_c / B_c: 3.847 for SRK, 3.951 for Peng-Robinson), that is liquid-like.
/// -1 when the covolume is not positive.
int liquidLike(const State& s, const double* x, double Z, double T)
{
    double bm = 0.0;
    for (int i = 0; i < s.n; ++i)
        bm += x[i] * s.t.covol[i];
    if (!(bm > 0.0))
        return -1;
    const double volume = Z * 10.731 * T / s.P;
    const double critical = s.t.eosflag ? 0.30740 / 0.07780 : (1.0 / 3.0) / 0.08664;
    return volume / bm > critical ? 0 : 1;
}

/// The name of a single phase x at compressibility Z. Above its pseudo-critical temperature (the
/// critical temperatures averaged over the critical-volume fractions, which follows the true
/// critical temperature of a mixture of light and heavy components where the molar average falls
/// far below it) no liquid boils, and the fluid is gas-like below the vapour-pressure curve
/// carried past the critical point (Edmister's ln(P / Pc) = 5.373 (1 + omega) (1 - Tc / T), the
/// line across which a supercritical fluid turns from gas-like to liquid-like): a gas there (0),
/// however dense (methane at 100 F and 3000 psia, Z = 0.89). Elsewhere a liquid when denser than
/// the equation's critical point (liquidLike), as carbon dioxide at 100 F and 1500 psia is.
/// -1 when that cannot be judged.
int singlePhaseLiquid(const State& s, const double* x, double Z, double T)
{
    float xf[MaxN];
    double sum = 0.0;
    for (int i = 0; i < s.n; ++i)
        sum += std::max(0.0, x[i]);
    if (!(sum > 0.0))
        return liquidLike(s, x, Z, T);
    for (int i = 0; i < s.n; ++i)
        xf[i] = static_cast<float>(std::max(0.0, x[i]) / sum);
    float Tc = 0.0f, Pc = 0.0f, w = 0.0f;
    critical(xf, &Tc, &Pc, &w);
    if (Tc > 0.0f && Pc > 0.0f && T > Tc) {
        const double line = Pc * std::exp(5.373 * (1.0 + w) * (1.0 - Tc / T));
        if (s.P < line)
            return 0;
    }
    return liquidLike(s, x, Z, T);
}

/// Whether the water pairs the job gives the equation leave the hydrocarbon liquid z (its water's
/// entry left out) beside free water at T short of the water the solubility correlation
/// dissolves in it by more than that correlation's scatter (`EquationWaterAgrees`), taken at
/// water's vapour pressure, where the liquid meets free water and its vapour. The published
/// solubilities of water in benzene and toluene (some 2 % at 212 F, 5.5 % at 300 F and 13 % at
/// 392 F) lie near the correlation's (2.0, 6.4 and 17 %), where the pairs of the Peng-Robinson
/// bank give a third to a half of them (benzene 0.5 % at 212 F, 2.2 % at 300 F, 8.4 % at 400 F):
/// their liquid holds the correlation's water. Taken on the K-values with the correlation's water
/// and split with the equation's, benzene holding 5 % water at 400 F had been printed boiling at
/// 298.2 psia and all liquid down to 286 psia, its vapour jumping to a fifth of the feed there.
bool pairWaterFallsShort(int n, const double* z, int iw, double T)
{
    if (!waterPairsGiven(n, z, iw))
        return false;
    double dry[MaxN] = {};
    float zf[MaxN] = {};
    for (int i = 0; i < n && i < MaxN; ++i)
        if (i != iw) {
            dry[i] = std::max(0.0, z[i]);
            zf[i] = static_cast<float>(dry[i]);
        }
    const double ps = vp(static_cast<short>(iw), T);
    if (!(ps > 0.0) || !std::isfinite(ps))
        return false;
    const double equation = waterBesideFreeWater(T, ps, dry);
    float held = 0.0f;
    solwtr(zf, T, &held);
    return equation > 0.0 && double(held) > EquationWaterAgrees * equation;
}

/// Whether the feed zf's water is no more than the solubility correlation dissolves in its
/// liquid at T, the liquid's water that correlation's (within its range, with no pair of water's
/// given, or pairs whose water falls short of it, `pairWaterFallsShort`): its liquid at the
/// bubble point holds it all, with no free water beside it. Where the pairs' water stands the
/// split's liquid holds the equation's water and the K-values' point stands.
bool feedWaterDissolved(const float* zf, double T)
{
    const int iw = posit.p62;
    if (iw < 0 || iw >= nc || !waterSolubilityInRange(T))
        return false;
    float z[MaxN] = {};
    double zd[MaxN] = {};
    double sum = 0.0;
    for (int i = 0; i < nc && i < MaxN; ++i) {
        z[i] = std::max(0.0f, zf[i]);
        zd[i] = z[i];
        sum += z[i];
    }
    if (!(sum > 0.0) || liquidTakesEquationWater(zd, T) ||
        (waterPairsGiven(nc, zd, iw) && !pairWaterFallsShort(nc, zd, iw, T)))
        return false;
    float held = 0.0f;
    solwtr(z, T, &held);
    return held > 0.0f && double(z[iw]) / sum <= double(held);
}

/// ln phi of the water of the hydrocarbon liquid x (mole fractions, water included) at T where
/// its water is the solubility correlation's: its fugacity pure water's (ln(f / P) lnf0) times
/// the liquid's water over what the correlation dissolves in it, as the K-values of the
/// free-water model hold it (the bubble point found on them); NaN where the correlation gives
/// nothing. Below the correlation's top the equation with no interaction parameter of water's
/// pairs gives the water of a hydrocarbon liquid a fugacity of its own, far below this: benzene
/// holding 5 % water at 400 F by the Soave equation had been printed all liquid down to some
/// 250 psia, where the feed boils at 302.2 psia.
double correlationWaterLnPhi(const double* x, double T, double lnf0)
{
    double xd[MaxN] = {};
    for (int i = 0; i < nc && i < MaxN; ++i)
        xd[i] = std::max(0.0, x[i]);
    // In double precision: the split's substitution converges on this to 1e-10, which the
    // rounding of single-precision amounts had kept it from at scattered pressures below the
    // bubble point (toluene holding 5 % water at 400 F by the Soave equation: 9 of 200).
    const double held = waterSolubility(xd, T);
    if (!(held > 0.0) || !std::isfinite(lnf0))
        return std::numeric_limits<double>::quiet_NaN();
    return lnf0 - std::log(held);
}

/// The tangent-plane distance from the vapour y (dy its ln y + ln phi) of a liquid whose water is
/// the solubility correlation's (correlationWaterLnPhi), by successive substitution from the
/// trial lnW (receiving the stationary point's ln W, sw their sum); +inf where it finds no such
/// liquid (no root, no water fugacity, the trial run back onto the vapour).
double correlationLiquidTrial(
    const State& s, const double* y, const double* dy, double T, double* lnW, double& sw)
{
    const int n = s.n;
    const int iw = posit.p62;
    const double lnf0 = pureWaterLnFugacity(iw, T, s.P);
    // The vapour's water, as the split holds it: by the correlation of a gas's water over free
    // water where the equation does not describe it.
    double dw = dy[iw];
    if (!cubicDescribesGasWater(y, iw) && T >= 419.67 && T <= 919.67 && std::isfinite(lnf0)) {
        const double held = freeWaterGasWater(T, s.P);
        if (!(held > 0.0) || !(y[iw] > 0.0))
            return HUGE_VAL;
        dw = std::log(y[iw]) + lnf0 - std::log(held);
    }
    double w[MaxN], lnphiW[MaxN], tm = HUGE_VAL;
    for (int it = 0; it < 500; ++it) {
        sw = 0.0;
        for (int i = 0; i < n; ++i) {
            w[i] = y[i] > 0.0 ? std::exp(lnW[i]) : 0.0;
            sw += w[i];
        }
        if (!(sw > 0.0) || !std::isfinite(sw))
            return HUGE_VAL;
        for (int i = 0; i < n; ++i)
            w[i] /= sw;
        if (!s.lnphiOn(w, -1, lnphiW))
            return HUGE_VAL;
        lnphiW[iw] = correlationWaterLnPhi(w, T, lnf0);
        if (!std::isfinite(lnphiW[iw]))
            return HUGE_VAL;
        double dmax = 0.0, next = 0.0, far = 0.0;
        for (int i = 0; i < n; ++i) {
            if (!(y[i] > 0.0))
                continue;
            const double lw = (i == iw ? dw : dy[i]) - lnphiW[i];
            dmax = std::max(dmax, std::fabs(lw - lnW[i]));
            lnW[i] = lw;
            next += std::exp(lw);
            far = std::max(far, std::fabs(std::log(w[i]) - std::log(y[i])));
        }
        tm = 1.0 - next;
        if (far < 1e-4)
            return HUGE_VAL; // back on the vapour itself
        if (dmax < 1e-10)
            break;
    }
    sw = 0.0;
    for (int i = 0; i < n; ++i)
        sw += y[i] > 0.0 ? std::exp(lnW[i]) : 0.0;
    return tm;
}

/// lnf0: ln(f / P) of pure liquid water; lnYwHeld: where finite, ln of the vapour's water
/// fraction over free water by the correlation (the equation has no say in the gas's water).
/// wetLiquid: the hydrocarbon liquid holds the water the equation gives it (the split of a vapour
/// found unstable against such a liquid), else none; lnK[iw] is then the water's ln K between the
/// vapour and that liquid, which counts where no free water forms. heldByCorrelation: that
/// liquid's water is the solubility correlation's (`correlationWaterLnPhi`), not the
/// equation's.
bool solveFreeWater(const State& s,
                    const double* z,
                    int iw,
                    double lnf0,
                    double* lnK,
                    FreeWaterSplit& r,
                    double lnYwHeld,
                    bool* clamped = nullptr,
                    bool wetLiquid = false,
                    bool heldByCorrelation = false)
{
    const int n = s.n;
    const double zw = z[iw];
    const double d = 1.0 - zw;
    double zd[MaxN], K[MaxN], Kd[MaxN], lnL[MaxN], lnV[MaxN], before[MaxN], delta[MaxN];
    for (int i = 0; i < n; ++i)
        zd[i] = i == iw || d <= 0.0 ? 0.0 : z[i] / d;
    const bool byCorrelation = std::isfinite(lnf0) && std::isfinite(lnYwHeld);
    double lnYw = byCorrelation ? lnYwHeld : std::isfinite(lnf0) ? lnf0 : 0.0;
    // ln of the hydrocarbon liquid's water beside free water, from none at the start. A liquid
    // of a component that goes largely with water (methanol, ammonia, the glycols: the job is
    // warned of each) is kept dry, as the free water set apart pure leaves it.
    double lnXw = -HUGE_VAL;
    const bool holdsWater = wetLiquid && heldWaterDescribed(n, z, iw);
    if (!holdsWater)
        lnK[iw] = HUGE_VAL;
    bool final = false;
    Accelerator acc;
    double windowBest = HUGE_VAL, previousBest = HUGE_VAL;
    int windowStart = 0;
    // Whether a step of the current window had its fraction outside [0, 1].
    bool windowOutside = false;
    // A phase's mole fractions scaled to sum to one.
    const auto normalise = [n](double* f) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += f[i];
        for (int i = 0; i < n; ++i)
            f[i] /= sum;
    };
    for (int it = 0; it < 3000; ++it) {
        const double Yw = std::isfinite(lnf0) ? std::min(std::exp(lnYw), 1.0 - 1e-12) : 2.0;
        const double Xw = std::isfinite(lnf0) ? std::min(std::exp(lnXw), MostHeldWater) : 0.0;
        for (int i = 0; i < n; ++i)
            K[i] = std::exp(lnK[i]);
        bool freeWater = false, outside = false, noRoot = false;
        if (Yw < 1.0 && d > 0.0) {
            // Water saturated: y_w = Yw, x_w = Xw; the dry parts split on K (1 - Xw) / (1 - Yw).
            for (int i = 0; i < n; ++i)
                Kd[i] = K[i] * (1.0 - Xw) / (1.0 - Yw);
            // A fraction outside [0, 1] (negative flash) keeps the compositions moving toward
            // the split; only the amounts are clamped.
            double psi = 0.5;
            if (!rachfordRiceK(n, zd, Kd, psi)) {
                // Every K-value on one side of 1: one phase, with no fraction to extrapolate.
                noRoot = true;
                psi = psi > 1.0 ? 1.0 : 0.0;
            }
            const double held = std::clamp(psi, 0.0, 1.0);
            r.bV = held * d / (1.0 - Yw);
            r.bL = (1.0 - held) * d / (1.0 - Xw);
            r.bW = zw - r.bV * Yw - r.bL * Xw;
            if (r.bW >= 0.0) {
                freeWater = true;
                // Once converged, a phase that is absent leaves the other with the dry feed.
                const double f = final ? held : psi;
                outside = psi != held;
                double sx = 0.0, sy = 0.0;
                // A component the feed does not hold takes no part: at a vapour fraction of 1
                // and a K-value below the resolution of 1 its quotient would be 0 over 0.
                for (int i = 0; i < n; ++i) {
                    r.x[i] = i == iw || !(zd[i] > 0.0) ? 0.0 : zd[i] / (1.0 + f * (Kd[i] - 1.0));
                    r.y[i] = i == iw ? 0.0 : Kd[i] * r.x[i];
                    sx += r.x[i];
                    sy += r.y[i];
                }
                for (int i = 0; i < n; ++i) {
                    r.x[i] = i == iw ? Xw : (1.0 - Xw) * r.x[i] / sx;
                    r.y[i] = i == iw ? Yw : (1.0 - Yw) * r.y[i] / sy;
                }
            }
        } else if (d <= 0.0) {
            return false; // water alone: no split to solve here
        }
        if (!freeWater && !(K[iw] < MostWaterK)) {
            // Undersaturated, the liquid holding no water: all water in the vapour.
            const double v = vapourOnlyRachfordRice(n, z, K, iw);
            r.bV = std::min(v, 1.0);
            r.bL = 1.0 - r.bV;
            r.bW = 0.0;
            for (int i = 0; i < n; ++i) {
                r.x[i] = i == iw || !(z[i] > 0.0) ? 0.0 : z[i] / (1.0 + v * (K[i] - 1.0));
                r.y[i] = i == iw ? zw / v : K[i] * r.x[i];
            }
            normalise(r.x);
            normalise(r.y);
        } else if (!freeWater) {
            // Undersaturated: the water parts between the vapour and the hydrocarbon liquid on
            // its own K-value, as every other component does; a phase outside [0, 1] is absent,
            // the other holding the feed, its incipient partner converged beside it.
            double v = 0.5;
            if (!rachfordRiceK(n, z, K, v))
                v = v > 1.0 ? 1.0 : 0.0;
            v = std::clamp(v, 0.0, 1.0);
            r.bV = v;
            r.bL = 1.0 - v;
            r.bW = 0.0;
            for (int i = 0; i < n; ++i) {
                r.x[i] = !(z[i] > 0.0) ? 0.0 : z[i] / (1.0 + v * (K[i] - 1.0));
                r.y[i] = K[i] * r.x[i];
            }
            normalise(r.x);
            normalise(r.y);
        }
        if (!s.lnphi(r.x, lnL) || !s.lnphiVapour(r.y, lnV))
            return false;
        if (holdsWater && heldByCorrelation) {
            // The liquid's water by the correlation: its fugacity pure water's times its share
            // of what the liquid dissolves, so that it holds that much beside free water.
            lnL[iw] = correlationWaterLnPhi(r.x, s.t.T, lnf0);
            if (!std::isfinite(lnL[iw]))
                return false;
        }
        std::copy(lnK, lnK + n, before);
        double dmax = 0.0;
        for (int i = 0; i < n; ++i) {
            if (i == iw) {
                delta[i] = 0.0;
                continue;
            }
            lnK[i] = lnL[i] - lnV[i];
            delta[i] = lnK[i] - before[i];
            if (zd[i] > 0.0)
                dmax = std::max(dmax, std::fabs(delta[i]));
        }
        const double nextYw = byCorrelation ? lnYwHeld : std::isfinite(lnf0) ? lnf0 - lnV[iw] : 0.0;
        double nextXw = std::isfinite(lnf0) ? lnf0 - lnL[iw] : -HUGE_VAL;
        // The water's K-value: the vapour's water over the liquid's where both are saturated
        // (the correlation's water in the gas over the equation's in the liquid).
        lnK[iw] = byCorrelation ? lnYwHeld - nextXw : lnL[iw] - lnV[iw];
        // Without free water the liquid's own water decides: one that would hold more than half
        // water beside pure water may hold less at the vapour's fugacity (n-decane and water at
        // 470 F and 300 psia by Soave's equation without their interaction parameter: 30 %).
        const bool heldBelowMost = !freeWater && r.x[iw] <= MostHeldWater;
        if (holdsWater && !freeWater && heldBelowMost && nextXw > std::log(MostHeldWater)) {
            nextXw = -HUGE_VAL;
            lnK[iw] = lnL[iw] - lnV[iw];
        } else if (!holdsWater || nextXw > std::log(MostHeldWater)) {
            nextXw = -HUGE_VAL;
            lnK[iw] = HUGE_VAL;
        }
        dmax = std::max(dmax, std::fabs(nextYw - lnYw));
        if (std::isfinite(nextXw))
            dmax = std::max(dmax, std::isfinite(lnXw) ? std::fabs(nextXw - lnXw) : 1.0);
        if (!freeWater && zw > 0.0 && std::isfinite(lnK[iw]))
            dmax =
                std::max(dmax, std::isfinite(before[iw]) ? std::fabs(lnK[iw] - before[iw]) : 1.0);
        if (dmax < 1e-10) {
            if (final || !outside)
                return true;
            // Converged outside [0, 1]: a phase is absent. The other holds the dry feed, and the
            // water and the incipient phase are converged once more with it.
            final = true;
            windowBest = previousBest = HUGE_VAL;
            windowStart = it + 1;
            windowOutside = false;
        }
        // A substitution that no longer halves its largest change in 200 steps (one swinging
        // between two splits, its changes of order 1 for thousands of steps) finds no answer
        // in the steps left: it fails now, not after them (a line's march flashes each of its
        // segments, and it took minutes of such failures).
        // One whose fraction fell outside [0, 1] on the way swings on the compositions of the
        // negative flash (far from the feed near a bubble or dew point, where the absent phase's
        // composition moves the coefficients by more than the step gains, and the fraction jumps
        // across both bounds): it is tried once more with the amounts held inside [0, 1], the
        // phase outside them taken as absent and the incipient one converged beside the dry
        // feed, as after a converged negative flash (the same answer wherever the split has its
        // fraction inside); the stability tests of the caller judge the answer.
        windowBest = std::min(windowBest, dmax);
        windowOutside = windowOutside || (freeWater && (outside || noRoot));
        if (it - windowStart == 199) {
            if (windowBest > 0.5 * previousBest && !final && windowOutside) {
                final = true;
                if (clamped)
                    *clamped = true;
                acc = Accelerator {};
                windowBest = previousBest = HUGE_VAL;
                windowStart = it + 1;
                windowOutside = false;
                lnYw = nextYw;
                lnXw = nextXw;
                continue;
            }
            if (windowBest > 0.5 * previousBest)
                return false;
            previousBest = windowBest;
            windowBest = HUGE_VAL;
            windowStart = it + 1;
            windowOutside = false;
        }
        lnYw = nextYw;
        lnXw = nextXw;
        acc.step(n, zd, lnK, delta);
    }
    return false;
}

/// Whether the vapour y (water and all) is stable against every liquid free of water: the
/// tangent-plane test from the two Wilson trials over the other components and from a nearly pure
/// liquid of the heaviest of them; and against a hydrocarbon liquid holding the water the
/// equation gives it: the test of y itself from that heavy liquid, whose stationary point counts
/// where it is mostly not water (a water liquid is the free water's, judged by pure water's
/// fugacity), where `wet` (a vapour with no hydrocarbon liquid beside it). A vapour with much
/// water lies below the dew point of that wet liquid before it reaches the dry liquid's.
/// dissolvedFeed: the flash's feed holds its water dissolved in a liquid of the correlation's
/// water (`feedWaterDissolved`), whose liquid the wet trial is then.
bool vapourStableDry(const State& s,
                     const double* y,
                     int iw,
                     double T,
                     double* lnKtrial = nullptr,
                     bool wet = false,
                     bool* wetTrial = nullptr,
                     double* nearestDry = nullptr,
                     bool dissolvedFeed = false)
{
    if (wetTrial)
        *wetTrial = false;
    if (nearestDry)
        *nearestDry = HUGE_VAL;
    const int n = s.n;
    double lnphi[MaxN];
    if (!s.lnphiVapour(y, lnphi))
        return false;
    double dry[MaxN], lz[MaxN], dz[MaxN], lnK[MaxN], lnW[MaxN];
    double sd = 0.0;
    for (int i = 0; i < n; ++i) {
        dry[i] = i == iw ? 0.0 : y[i];
        sd += dry[i];
    }
    if (sd <= 0.0)
        return true; // water alone: no other liquid can form
    for (int i = 0; i < n; ++i) {
        dry[i] /= sd;
        lz[i] = dry[i] > 0.0 ? std::log(dry[i]) : 0.0;
        dz[i] = dry[i] > 0.0 ? std::log(y[i]) + lnphi[i] : 0.0;
    }
    wilson(n, T, s.P, lnK);
    int heavy = -1;
    for (int i = 0; i < n; ++i)
        if (dry[i] > 0.0 && cmp[i] && (heavy < 0 || cmp[i]->tc > cmp[heavy]->tc))
            heavy = i;
    for (const double sign : {-1.0, 1.0, 0.0}) {
        if (sign == 0.0 && heavy < 0)
            continue;
        for (int i = 0; i < n; ++i)
            lnW[i] = !(dry[i] > 0.0) ? 0.0
                     : sign != 0.0   ? lz[i] + sign * lnK[i]
                     : i == heavy    ? LnNearlyPure
                                     : LnTrace + lz[i];
        bool trivial = false, failed = false;
        const double tm = tangentPlane(s, dry, lz, dz, lnW, trivial, failed);
        // The heavy trial adds a liquid where it finds one; it fails no vapour by itself.
        if (failed && sign == 0.0)
            continue;
        if (failed)
            return false;
        if (nearestDry && !trivial) {
            // The largest |ln(w / y)| of the stationary liquid w over the vapour's dry part.
            double sw = 0.0, far = 0.0;
            for (int i = 0; i < n; ++i)
                sw += dry[i] > 0.0 ? std::exp(lnW[i]) : 0.0;
            for (int i = 0; i < n; ++i)
                if (dry[i] > 0.0)
                    far = std::max(far, std::fabs(lnW[i] - std::log(sw) - lz[i]));
            *nearestDry = std::min(*nearestDry, far);
        }
        if (tm < UnstableTm) {
            if (lnKtrial) {
                // ln(y / w) of the trial liquid w.
                double sw = 0.0;
                for (int i = 0; i < n; ++i)
                    sw += dry[i] > 0.0 ? std::exp(lnW[i]) : 0.0;
                for (int i = 0; i < n; ++i)
                    lnKtrial[i] = dry[i] > 0.0 ? std::log(y[i]) - (lnW[i] - std::log(sw)) : 0.0;
            }
            return false;
        }
    }
    const bool pairsGiven = waterPairsGiven(n, y, iw) || liquidTakesEquationWater(y, T);
    if (wet && heavy >= 0 && y[iw] > 0.0 && heldWaterDescribed(n, y, iw)) {
        double ly[MaxN], dy[MaxN];
        for (int i = 0; i < n; ++i) {
            ly[i] = y[i] > 0.0 ? std::log(y[i]) : 0.0;
            dy[i] = y[i] > 0.0 ? ly[i] + lnphi[i] : 0.0;
            lnW[i] = !(y[i] > 0.0) ? 0.0 : i == heavy ? LnNearlyPure : LnTrace + ly[i];
        }
        bool trivial = false, failed = false;
        const double tm = tangentPlane(s, y, ly, dy, lnW, trivial, failed);
        double sw = 0.0;
        for (int i = 0; i < n; ++i)
            sw += y[i] > 0.0 ? std::exp(lnW[i]) : 0.0;
        const bool watery = sw > 0.0 && std::exp(lnW[iw]) > 0.5 * sw;
        double w[MaxN];
        for (int i = 0; i < n; ++i)
            w[i] = y[i] > 0.0 && sw > 0.0 ? std::exp(lnW[i]) / sw : 0.0;
        // Within the solubility correlation's range, with no pair of water's given, the liquid
        // holds the correlation's water: the trial is converged once more with its water so.
        // (Only a vapour alone is tested so: with no free water beside it, the liquid that
        // forms out of it holds its water dissolved.) So does that of a feed holding its water
        // dissolved whose pairs' water falls short of the correlation's (`feedWaterDissolved`),
        // as its split's liquid does: tested on the pairs' drier liquid, benzene's vapour
        // holding 5 % water at 400 F by Peng-Robinson had stood whole 2.5 psi above where the
        // split's liquid forms, its vapour fraction then jumping from 1 to 0.8.
        const bool byCorrelation = (!pairsGiven && waterSolubilityInRange(T)) || dissolvedFeed;
        double tmHeld = tm;
        if (!failed && !trivial && !watery && byCorrelation)
            tmHeld = correlationLiquidTrial(s, y, dy, T, lnW, sw);
        if (byCorrelation ? tmHeld < UnstableTm
                          : !failed && !trivial && tm < UnstableTm && !watery &&
                                (pairsGiven || equationWaterBelievable(n, w, iw, T, s.P))) {
            if (lnKtrial)
                for (int i = 0; i < n; ++i)
                    lnKtrial[i] = y[i] > 0.0 ? ly[i] - (lnW[i] - std::log(sw)) : 0.0;
            if (wetTrial)
                *wetTrial = true;
            return false;
        }
    }
    return true;
}

/// Whether the water-free liquid x over free water (ln f / P of the water lnf0) is stable against
/// a vapour: the tangent-plane distance of the vapour-like stationary point, water included, at
/// least `least`.
bool liquidStableOverFreeWater(const State& s,
                               const double* x,
                               int iw,
                               double T,
                               double lnf0,
                               double least = UnstableTm,
                               double lnphiVapourWater = std::numeric_limits<double>::quiet_NaN())
{
    const int n = s.n;
    double lnphiL[MaxN], d[MaxN], lnK[MaxN], lnW[MaxN], w[MaxN], lnphiW[MaxN];
    if (!s.lnphi(x, lnphiL))
        return false;
    for (int i = 0; i < n; ++i)
        d[i] = i == iw ? lnf0 : x[i] > 0.0 ? std::log(x[i]) + lnphiL[i] : -HUGE_VAL;
    wilson(n, T, s.P, lnK);
    for (int i = 0; i < n; ++i)
        lnW[i] = i == iw ? lnf0 : x[i] > 0.0 ? std::log(x[i]) + lnK[i] : -HUGE_VAL;
    double tm = 1.0;
    bool vapourLike = true;
    for (int it = 0; it < 400; ++it) {
        double sw = 0.0;
        for (int i = 0; i < n; ++i) {
            w[i] = std::isfinite(lnW[i]) ? std::exp(lnW[i]) : 0.0;
            sw += w[i];
        }
        if (!(sw > 0.0))
            return false;
        for (int i = 0; i < n; ++i)
            w[i] /= sw;
        double z = 0.0, g = 0.0;
        if (!cubicLnPhi(s.t, w, s.P, 1, lnphiW, &z, &g))
            return false;
        // The vapour's water by the correlation of the water a gas holds over free water, as
        // the split holds it (where lnphiVapourWater is finite).
        if (std::isfinite(lnphiVapourWater))
            lnphiW[iw] = lnphiVapourWater;
        double dmax = 0.0, sW = 0.0, tpd = 0.0;
        for (int i = 0; i < n; ++i) {
            if (!std::isfinite(d[i]))
                continue;
            if (w[i] > 0.0)
                tpd += w[i] * (std::log(w[i]) + lnphiW[i] - d[i]);
            const double nw = d[i] - lnphiW[i];
            dmax = std::max(dmax, std::fabs(nw - lnW[i]));
            lnW[i] = nw;
            sW += std::exp(nw);
        }
        tm = 1.0 - sW;
        // A trial at a liquid's density is no vapour: mostly water, it is the free water itself
        // on the liquid root of the equation, whose fugacity differs a little from pure water's.
        vapourLike = liquidLike(s, w, z, T) == 0;
        if (tpd < -1e-3 && vapourLike)
            return false; // a vapour of this composition lies below the liquids' tangent plane
        if (dmax < 1e-9 || (dmax < 1e-6 && tm > 1e-3))
            break;
    }
    return tm >= least || !vapourLike;
}

/// How close (the largest |ln(w / y)| over the components) the dry stationary liquid w of a
/// vapour's dry part y over free water lies to it for the two to be taken as the near-critical
/// phases of one fluid, which hold alike the water the equation gives them.
constexpr double NearCriticalDry = 0.5;

/// Whether a fluid of the vapour y's components, water included, splits off y over free water:
/// the tangent-plane test of y (water and all) from the two Wilson trials and a nearly pure liquid
/// of its heaviest component other than water, a stationary point counting where it is mostly not
/// water (a water liquid is the free water's) and its water believed. Near the critical point of
/// y's dry part its liquid and its vapour are alike and hold about the same water: a liquid taken
/// dry beside the vapour's water had no split at all, propane and n-butane 25/25 with 50 water at
/// 550 psia printed all liquid at 244 F (a dense fluid holding 2.2 % water) and all vapour at
/// 246 F, where the equation splits them into a vapour of 3.9 % water and a liquid of 2.1 %.
/// lnKtrial receives ln(vapour / liquid) of the split it finds, the lighter of y and the
/// stationary point taken as the vapour.
bool wetPhaseSplitsOff(const State& s, const double* y, int iw, double T, double* lnKtrial)
{
    const int n = s.n;
    double lnphi[MaxN], ly[MaxN], dy[MaxN], lnK[MaxN], lnW[MaxN], w[MaxN], lnphiW[MaxN];
    double Zy = 0.0;
    if (!(y[iw] > 0.0) || !s.lnphiVapour(y, lnphi, &Zy))
        return false;
    int heavy = -1;
    for (int i = 0; i < n; ++i) {
        ly[i] = y[i] > 0.0 ? std::log(y[i]) : 0.0;
        dy[i] = y[i] > 0.0 ? ly[i] + lnphi[i] : 0.0;
        if (i != iw && y[i] > 0.0 && cmp[i] && (heavy < 0 || cmp[i]->tc > cmp[heavy]->tc))
            heavy = i;
    }
    if (heavy < 0)
        return false;
    const bool pairsGiven = waterPairsGiven(n, y, iw) || liquidTakesEquationWater(y, T);
    wilson(n, T, s.P, lnK);
    for (const double sign : {-1.0, 1.0, 0.0}) {
        for (int i = 0; i < n; ++i)
            lnW[i] = !(y[i] > 0.0) ? 0.0
                     : sign != 0.0 ? ly[i] + sign * lnK[i]
                     : i == heavy  ? LnNearlyPure
                                   : LnTrace + ly[i];
        bool trivial = false, failed = false;
        const double tm = tangentPlane(s, y, ly, dy, lnW, trivial, failed);
        if (failed || trivial || !(tm < UnstableTm))
            continue;
        double sw = 0.0;
        for (int i = 0; i < n; ++i)
            sw += y[i] > 0.0 ? std::exp(lnW[i]) : 0.0;
        if (!(sw > 0.0))
            continue;
        for (int i = 0; i < n; ++i)
            w[i] = y[i] > 0.0 ? std::exp(lnW[i]) / sw : 0.0;
        if (w[iw] > 0.5 || !(pairsGiven || equationWaterBelievable(n, w, iw, T, s.P)))
            continue;
        double Zw = 0.0;
        if (!s.lnphi(w, lnphiW, nullptr, &Zw))
            continue;
        // The lighter of the two is the vapour, which the split's K-values put over the liquid.
        const bool trialLighter = denser(n, y, Zy, w, Zw);
        for (int i = 0; i < n; ++i) {
            const double k = y[i] > 0.0 ? ly[i] - std::log(w[i]) : 0.0;
            lnKtrial[i] = trialLighter ? -k : k;
        }
        return true;
    }
    return false;
}

/// Whether the hydrocarbon liquid of x's components other than water, holding the water the
/// solubility correlation dissolves in it beside free water, stands there against every vapour.
bool correlationLiquidStands(const State& s, const double* x, int iw, double T, double lnf0)
{
    const int n = s.n;
    float xf[MaxN] = {};
    double dry = 0.0;
    for (int i = 0; i < n; ++i)
        if (i != iw) {
            xf[i] = static_cast<float>(std::max(0.0, x[i]));
            dry += std::max(0.0, x[i]);
        }
    float held = 0.0f;
    solwtr(xf, T, &held);
    if (!(dry > 0.0) || !(held > 0.0f) || !(held < 1.0f) || !std::isfinite(lnf0))
        return false;
    double xc[MaxN] = {};
    for (int i = 0; i < n; ++i)
        xc[i] = i == iw ? double(held) : (1.0 - double(held)) * std::max(0.0, x[i]) / dry;
    return liquidStableOverFreeWater(s, xc, iw, T, lnf0);
}

/// Whether the feed z stands as one liquid holding all its water dissolved, no free water and no
/// vapour beside it: its water no more than the solubility correlation gives the liquid (below
/// that correlation's top, where the liquid's water is the correlation's, not the equation's), the
/// feed liquid-like on the equation's root, and stable against every vapour, its water's
/// fugacity pure water's times its share of the saturated liquid's (the water of a liquid below
/// its solubility boils by that share of its vapour pressure). The free-water split holds its
/// other liquid dry: at the bubble point of n-hexane holding 0.2 % water (147.6 F at 1 atm) it
/// had given a vapour of 1.3 % carrying all the water where the liquid stands whole.
/// The share of the pressure by which a liquid's trial vapour may stand below its tangent plane
/// and the liquid still be one on its bubble point.
constexpr double BubbleMargin = 1e-3;
/// How far beyond the solubility a liquid's water may stand and be the saturated liquid: the
/// correlation moves by half a per cent between the state at which a vessel split its liquids
/// and the one its draw is flashed at (chloroform at 80 F), the excess a trace of free water.
constexpr double SaturatedShareMargin = 1e-2;

bool dissolvedWaterLiquidStands(
    const State& s, const double* z, int iw, double T, double lnf0, double lnYwHeld)
{
    if (!std::isfinite(lnf0) || !(z[iw] > 0.0) || liquidTakesEquationWater(z, T))
        return false;
    float zf[MaxN] = {};
    for (int i = 0; i < s.n; ++i)
        zf[i] = static_cast<float>(std::max(0.0, z[i]));
    float held = 0.0f;
    solwtr(zf, T, &held);
    // A liquid holding just what it dissolves (a vessel's liquid split from its free water by that
    // correlation) is the saturated one.
    if (!(held > 0.0f) || !(z[iw] <= double(held) * (1.0 + SaturatedShareMargin)))
        return false;
    double lnphi[MaxN], Z = 0.0;
    if (!s.lnphi(z, lnphi, nullptr, &Z) || singlePhaseLiquid(s, z, Z, T) != 1)
        return false;
    // On its own bubble point within a thousandth of the pressure (a few hundredths of a degree
    // of its boiling point; a vessel's liquid drawn at its three-phase state), it stands.
    const double share = std::min(1.0, z[iw] / double(held));
    return liquidStableOverFreeWater(s, z, iw, T, lnf0 + std::log(share), -BubbleMargin,
                                     lnf0 - lnYwHeld);
}

} // namespace

bool checkAvailable(const float* z)
{
    if (cubicCheckAvailable())
        return true;
    const int iw = posit.p62;
    return z && imms && cubicCheckAvailable(true) && (iw < 0 || iw >= nc || z[iw] <= 0.0f);
}

bool vapourStableOverFreeWater(const float* yf, double T, double P)
{
    const int iw = posit.p62;
    State s;
    if (iw < 0 || iw >= nc || !s.at(T, P, true))
        return false;
    double y[MaxN];
    toDouble(s.n, yf, y);
    return vapourStableDry(s, y, iw, T);
}

StopCheck::StopCheck()
    : m_flag(Esc_Calc)
    , m_reports(unavailableModelCount())
{}

bool StopCheck::stopped() const
{
    return (Esc_Calc != 0 && m_flag == 0) || unavailableModelCount() != m_reports;
}

bool freeWaterSplitVerified(const float* x, const float* y, double T, double P)
{
    const int iw = posit.p62;
    if (!imms || iw < 0 || iw >= nc)
        return false;
    double sum = 0.0;
    for (int i = 0; i < nc; ++i)
        sum += x[i];
    return sum > 0.0 && x[iw] >= 0.99 * sum && vapourStableOverFreeWater(y, T, P);
}

TpCheck
checkTp(const float* zf, double T, double P, double& v, float* x, float* y, float* K, int* kind)
{
    const int n = nc;
    double z[MaxN], lnK[MaxN], xd[MaxN], yd[MaxN];
    toDouble(n, zf, z);
    const bool trusted = v > 0.0 && v < 1.0;
    for (int i = 0; i < n; ++i)
        lnK[i] = trusted && x[i] > 0.0f && y[i] > 0.0f ? std::log(static_cast<double>(y[i]) / x[i])
                                                       : 0.0;
    double w = v;
    const TpCheck r = equilibrium(z, T, P, lnK, trusted, w, xd, yd, kind);
    if (r == TpCheck::Split)
        storeSplit(n, w, xd, yd, lnK, v, x, y, K);
    return r;
}

namespace {

/// The start of a split from the single-precision K-values K of the normalised feed zf at (T, P):
/// z, ln K (where lnK is not null; else Kd, the K-values in double precision, 1 for a component
/// not present) and the equation of state there; false when v lies outside (0, 1), fewer than two
/// or more than `most` components are present, a K-value of one present is not positive or there
/// is no equation.
bool splitStart(const float* zf,
                double T,
                double P,
                double v,
                const float* K,
                int most,
                double* z,
                double* lnK,
                State& s,
                double* Kd = nullptr)
{
    if (!(v > 0.0 && v < 1.0))
        return false;
    const int n = nc;
    toDouble(n, zf, z);
    int only = 0;
    const int m = present(n, z, only);
    if (m < 2 || m > most)
        return false;
    for (int i = 0; i < n; ++i) {
        if (z[i] > 0.0 && !(K[i] > 0.0f))
            return false;
        if (lnK)
            lnK[i] = z[i] > 0.0 ? std::log(static_cast<double>(K[i])) : 0.0;
        else
            Kd[i] = z[i] > 0.0 ? static_cast<double>(K[i]) : 1.0;
    }
    return s.at(T, P, imms != 0);
}

} // namespace

bool finishTp(
    const float* zf, double T, double P, double& v, float* x, float* y, float* K, bool early)
{
    const int n = nc;
    double z[MaxN], Kd[MaxN], lnK[MaxN], xd[MaxN], yd[MaxN];
    State s;
    if (!splitStart(zf, T, P, v, K, MaxN, z, nullptr, s, Kd))
        return false;
    // Newton steps from the loop's K-values, or where they fail (for a large mixture at once) the
    // substitution in double precision from their logarithms, whose steps cost less than the
    // single-precision loop's. An early try takes only steps that converge at once.
    double w = v, g = 0.0;
    bool byRatio = false;
    Split r = early ? newtonSplit(s, z, lnK, w, xd, yd, &g, 6, KTol, Kd, 0.1, &byRatio)
                    : newtonSplit(s, z, lnK, w, xd, yd, &g, 12, KTol, Kd, 1.0, &byRatio);
    int last = 0;
    if (r == Split::Failed && !(early && present(n, z, last) <= NewtonMax)) {
        byRatio = false;
        w = v;
        for (int i = 0; i < n; ++i)
            lnK[i] = z[i] > 0.0 ? std::log(Kd[i]) : 0.0;
        r = converge(s, z, lnK, w, xd, yd, g, false, early ? 30 : 100, Kd);
    }
    if (r != Split::Converged)
        return false;
    // The same acceptance as the check of a converged loop: below the feed's Gibbs energy, and
    // no third phase out of either phase.
    double phiz[MaxN];
    if (!s.lnphi(z, phiz) || !(g < feedMixGibbs(n, z, phiz) - 1e-12) || thirdPhase(s, z, T, xd, yd))
        return false;
    storeSplit(n, w, xd, yd, lnK, v, x, y, K, byRatio);
    return true;
}

bool stepSplit(const float* zf,
               double T,
               double P,
               int steps,
               double& v,
               float* x,
               float* y,
               float* K,
               double tol)
{
    const int n = nc;
    double z[MaxN], lnK[MaxN], start[MaxN], xd[MaxN], yd[MaxN];
    State s;
    // Newton steps only: where they would not be taken the trial is a flash.
    if (!splitStart(zf, T, P, v, K, NewtonMax, z, lnK, s))
        return false;
    std::copy(lnK, lnK + n, start);
    // The split's Gibbs energy is not wanted here: the steps start from a verified split.
    double w = v;
    bool byRatio = false;
    if (newtonSplit(s, z, lnK, w, xd, yd, nullptr, steps, tol, nullptr, 1.0, &byRatio) !=
        Split::Converged)
        return false;
    // The phases keep their names: a converged split whose vapour turned out the denser phase
    // is not the split the steps started from.
    double same = 0.0;
    for (int i = 0; i < n; ++i)
        same += z[i] * start[i] * lnK[i];
    if (!(same > 0.0) || !(w > 0.0 && w < 1.0))
        return false;
    storeSplit(n, w, xd, yd, lnK, v, x, y, K, byRatio);
    return true;
}

int singlePhaseKind(const float* zf, double T, double P)
{
    State s;
    if (!s.at(T, P, imms != 0))
        return -1;
    const int n = s.n;
    double z[MaxN], lnphi[MaxN], Z = 0.0;
    toDouble(n, zf, z);
    if (!s.lnphi(z, lnphi, nullptr, &Z))
        return -1;
    const int liquid = singlePhaseLiquid(s, z, Z, T);
    return liquid < 0 ? -1 : 1 - liquid;
}

namespace {

/// The share of the vapour pressure within which a partial pressure counts as on the saturation:
/// about a hundredth of a degree on the three-phase temperature of propane at 550 psia, beyond
/// the single-precision flows and temperature a flash's answer is judged on again by (propane and
/// water at 450 psia stood 1.1e-5 above it at both ends of its three-phase point).
constexpr double SaturationBand = 1e-4;
/// The reduced temperature from which a single component's phase is named by its saturation.
constexpr double NearCritical = 0.9;

} // namespace

int saturationKind(const float* zf, double T, double P)
{
    const int n = nc;
    double z[MaxN];
    toDouble(n, zf, z);
    int only = 0;
    // One component near its critical temperature is a vapour up to the equation's own vapour
    // pressure and a liquid above it, whatever its volume: there a compressed liquid can be less
    // dense than the volume by which a single phase is named. Farther below it the two roots lie
    // far apart and the volume names them, as it names a fluid above its critical pressure, which
    // has no saturation; there the pure component's vapour pressure is not the equilibrium of a
    // vapour holding water (toluene's over free water at 80 F stands 0.15 % above it, a vapour
    // the stability test keeps).
    if (!(present(n, z, only) == 1 && cmp[only] && T < cmp[only]->tc &&
          T >= NearCritical * cmp[only]->tc && P < cmp[only]->pc && cubicCheckAvailable(true)))
        return -1;
    double u = 0.0;
    if (!pureBoundary(Axis {true, T}, only, u, imms != 0) || !std::isfinite(u))
        return -1;
    // On the saturation itself (a vapour at its three-phase point, within the rounding of the
    // flows that set its partial pressure) the saturation does not decide.
    const double psat = std::exp(u);
    if (std::fabs(P - psat) <= SaturationBand * psat)
        return -1;
    return P > psat ? 0 : 1;
}

namespace {

/// Whether a vapour's water fraction yw at T [R] and P [psia] lies short of what a gas holds over
/// free water there (by the gas's water correlation, within its range), by more than the
/// rounding of a printed vapour's flows: no free water stands beside it.
bool vapourBelowFreeWaterSaturation(double yw, double T, double P)
{
    if (!(T >= 419.67 && T <= 919.67))
        return false;
    const double held = std::min(freeWaterGasWater(T, P), 1.0);
    return held > 0.0 && yw < (1.0 - SaturatedShareMargin) * held;
}

} // namespace

bool onLiquidRoot(const float* yf, double T, double P)
{
    // A pure component's two phases at its saturation are its vapour and its liquid.
    const int n = nc;
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += yf[i] > 0.0f ? 1 : 0;
    if (count < 2)
        return false;
    // The first phase of the answer just stored is known from its split.
    const StoredTopPhase& stored = s_storedTop;
    if (stored.n == n && stored.T == T && stored.P == P && std::equal(yf, yf + n, stored.y))
        return stored.liquid;
    State s;
    if (!s.at(T, P, imms != 0))
        return false;
    double y[MaxN], lnphi[MaxN], Z = 0.0;
    toDouble(n, yf, y);
    // Over free water, where a hydrocarbon liquid holds the solubility correlation's water
    // dissolved, the vapour beside it, mostly hydrocarbon and holding less water than a gas over
    // free water does, is the free-water flash's, on the equation's largest root: the equation's
    // denser root of lower Gibbs energy holds the water as no liquid but its own does (benzene's
    // vapour of 17 % water at 400 F and 280 psia beside its liquid of 3.5 %). A vapour mostly
    // water (whose denser root is the free water's), or saturated over free water, is named as
    // every other phase is: n-decane's vapour of 74 % water beside free water, let down to 400
    // psia by the Soave equation, had been taken on its largest root into a three-phase point
    // of 423 F, where the steam tables put it near 434 F.
    const int iw = posit.p62;
    if (imms && iw >= 0 && iw < n && y[iw] > 0.0 && waterSolubilityInRange(T) &&
        freeWaterCheckApplies(yf) && !waterPairsGiven(n, y, iw) &&
        !liquidTakesEquationWater(y, T) && y[iw] <= 0.5 &&
        vapourBelowFreeWaterSaturation(y[iw], T, P))
        return s.lnphiVapour(y, lnphi, &Z) && liquidLike(s, y, Z, T) == 1;
    // The root of lower Gibbs energy, named by its molar volume over its covolume as a single
    // phase is: where the equation has two roots the denser is the liquid's.
    if (!s.lnphi(y, lnphi, nullptr, &Z))
        return false;
    return liquidLike(s, y, Z, T) == 1;
}

bool liquidInTheVapoursPlace(const float* y, double T, double P)
{
    return onLiquidRoot(y, T, P) && singlePhaseKind(y, T, P) == 0;
}

bool freeWaterCheckApplies(const float* zf)
{
    const int iw = posit.p62;
    if (!imms || iw < 0 || iw >= nc || !cubicCheckAvailable(true))
        return false;
    double sum = 0.0;
    for (int i = 0; i < nc; ++i)
        sum += std::max(0.0f, zf[i]);
    // However little of the other components the feed holds (a trace of gas beside much water,
    // 99.97 % water), its split is the check's, as at every other share of water: the loop of
    // two liquids under the three-phase option had found none there, and the feed was refused.
    // Beside a liquid water mixes with in all proportions (a glycol, a brine) no free water
    // forms: the feed is the equation's alone.
    return sum > 0.0 && zf[iw] > 0.0f && zf[iw] < sum && !liquidHoldsItsWater(zf);
}

TpCheck checkFreeWaterTp(
    const float* zf, double T, double P, double& v, float* x, float* y, float* K, double* freeWater)
{
    if (freeWater)
        *freeWater = 0.0;
    const int iw = posit.p62;
    State s;
    if (!freeWaterCheckApplies(zf) || !s.at(T, P, true))
        return TpCheck::Failed;
    const int n = s.n;
    double z[MaxN], lnK[MaxN];
    toDouble(n, zf, z);
    int dryComponents = 0;
    for (int i = 0; i < n; ++i)
        dryComponents += i != iw && z[i] > 0.0 ? 1 : 0;
    const double lnf0 = pureWaterLnFugacity(iw, T, P);
    if (lnf0 == -HUGE_VAL)
        return TpCheck::Failed;
    // The water a vapour holds over free water: by the equation where its interaction set
    // describes water in this gas, else by the free-water correlation of the published water
    // contents, as the water dew point and the free-water K-values take it, within the contents'
    // range (-40 to 460 F; outside it the equation's answer, where it finds one).
    double lnYwHeld = std::numeric_limits<double>::quiet_NaN();
    if (!cubicDescribesGasWater(z, iw) && T >= 419.67 && T <= 919.67) {
        const double held = freeWaterGasWater(T, P);
        if (!(held > 0.0))
            return TpCheck::Failed;
        lnYwHeld = std::log(held);
    }
    if (dissolvedWaterLiquidStands(s, z, iw, T, lnf0, lnYwHeld)) {
        v = 0.0;
        return TpCheck::Single;
    }
    // Whether a solve found its answer only with its amounts held inside their bounds.
    bool clamped = false;
    // Whether the hydrocarbon liquid holds its equation's water: in the split that starts from a
    // trial liquid holding water, which the vapour alone was found unstable against.
    bool wetLiquid = false;
    // Whether that liquid's water is the solubility correlation's rather than the equation's:
    // only where the feed's water is no more than that liquid dissolves, no free water beside
    // it at its bubble point. A feed of free water beside the hydrocarbon (n-decane and water
    // 50/50 at 440 F, chlorobenzene and water 40/10 boiling at 1 atm) keeps the equation's
    // water in its split, as its three-phase point is found.
    const bool dissolvedFeed = feedWaterDissolved(zf, T);
    bool heldByCorrelation = false;
    const auto solve = [&](double* k, FreeWaterSplit& split) {
        return solveFreeWater(s, z, iw, lnf0, k, split, lnYwHeld, &clamped, wetLiquid,
                              wetLiquid && heldByCorrelation);
    };
    FreeWaterSplit r;
    bool solved = false;
    // From the flash's own hydrocarbon K-values when it has a hydrocarbon liquid, else (or when
    // that fails) from Wilson's.
    const double xw = x[iw];
    if (v > 0.0 && v < 1.0 && xw < 0.99f) {
        for (int i = 0; i < n; ++i)
            lnK[i] = i != iw && x[i] > 0.0f && y[i] > 0.0f
                         ? std::log(static_cast<double>(y[i]) * (1.0 - xw) / x[i])
                         : 0.0;
        solved = solve(lnK, r);
    }
    if (!solved) {
        wilson(n, T, P, lnK);
        solved = solve(lnK, r);
    }
    if (!solved && std::isfinite(lnf0) && std::isfinite(lnYwHeld)) {
        // Near the dry gas's critical point the hydrocarbon K-values creep towards 1 without
        // settling: the answer tried is the dry feed as one fluid over the free water, holding
        // the water a gas holds there, which the stability test below must confirm.
        double sd = 0.0;
        for (int i = 0; i < n; ++i)
            sd += i == iw ? 0.0 : z[i];
        const double Yw = std::exp(lnYwHeld);
        if (sd > 0.0 && Yw < 1.0) {
            // Saturated, the fluid holds Yw and the rest of the water is free; else all of it.
            const bool saturated = z[iw] > Yw * sd / (1.0 - Yw);
            r.bV = saturated ? sd / (1.0 - Yw) : sd + z[iw];
            r.bL = 0.0;
            r.bW = saturated ? z[iw] - r.bV * Yw : 0.0;
            const double yw = saturated ? Yw : z[iw] / r.bV;
            for (int i = 0; i < n; ++i)
                r.y[i] = i == iw ? yw : (1.0 - yw) * z[i] / sd;
            std::fill(r.x, r.x + n, 0.0);
            solved = true;
        }
    }
    if (!solved)
        return TpCheck::Failed;
    constexpr double Absent = 1e-12;
    // A hydrocarbon liquid beside a vapour holding water with no free water beside them (the
    // water undersaturated) holds the water its equation gives it at the vapour's fugacity: the
    // split is solved once more with that liquid wet, from the dry split's K-values. Taken dry,
    // n-decane and water 50/50 at 470 F and 560 psia had been printed as a decane liquid holding
    // no water beside a vapour of three quarters water.
    if (!wetLiquid && r.bV > Absent && r.bL > Absent && !(r.bW > Absent) && z[iw] > 0.0 &&
        heldWaterDescribed(n, z, iw)) {
        const bool pairsGiven = waterPairsGiven(n, z, iw) || liquidTakesEquationWater(z, T);
        wetLiquid = true;
        // Within the solubility correlation's range, with no pair of water's given or pairs
        // whose water falls short of the correlation's (`feedWaterDissolved`), the liquid
        // holds the correlation's water, as the K-values and the test of the feed as one liquid
        // holding its water dissolved hold it: the split then begins at the bubble point they
        // find, its vapour fraction rising from 0 as the pressure falls.
        heldByCorrelation = dissolvedFeed;
        FreeWaterSplit wet;
        double k[MaxN];
        std::copy(lnK, lnK + n, k);
        if (!solve(k, wet))
            return TpCheck::Failed;
        // Over-wet at k_ij 0, the wet split is taken for the phases it finds, two liquids and no
        // vapour, only where the liquid holding the correlation's water stands beside the free
        // water against every vapour (its liquid's water the correlation's, as the free water
        // beside it gives it); else the dry split stands. n-decane and water by the Soave equation
        // at 400 F and 300 psia (the equation's liquid 42 % water, the correlation's 10.2 %) stand
        // so, as water's vapour pressure 247.2 psia and n-decane's 30.1 add up below the pressure,
        // where the liquid taken dry had left a vapour of 62 % of the feed.
        const bool believed = pairsGiven || heldByCorrelation || !(wet.bL > Absent) ||
                              equationWaterBelievable(n, wet.x, iw, T, P) ||
                              (!(wet.bV > Absent) && wet.bW > Absent &&
                               correlationLiquidStands(s, wet.x, iw, T, lnf0));
        if (believed) {
            r = wet;
            std::copy(k, k + n, lnK);
        } else {
            wetLiquid = false;
            heldByCorrelation = false;
        }
    }
    // A dry feed left whole in the "hydrocarbon liquid" (a solve that ended on the trivial
    // solution, its liquid and vapour one composition) is one phase over the free water, named
    // by its density as a single phase is: at a gas's density it is the vapour, holding the
    // water the equation allows it beside pure water (all the water where that is more), which
    // the stability test below must confirm. Named a liquid, nitrogen at 78 K and 15 psia (its
    // vapour pressure 15.6 psia) had been printed all liquid.
    if (!(r.bV > Absent) && r.bL > Absent) {
        double lnX[MaxN], Zx = 0.0;
        if (!s.lnphi(r.x, lnX, nullptr, &Zx))
            return TpCheck::Failed;
        const int kind = singlePhaseLiquid(s, r.x, Zx, T);
        if (kind < 0)
            return TpCheck::Failed;
        if (kind == 0) {
            double sd = 0.0;
            for (int i = 0; i < n; ++i)
                sd += i == iw ? 0.0 : z[i];
            if (!(sd > 0.0))
                return TpCheck::Failed;
            // The water the vapour holds: by the correlation where it holds, else pure water's
            // fugacity over the vapour's coefficient, converged with the vapour it sets.
            double yw = 0.0;
            for (int it = 0; it < 50; ++it) {
                const double held = std::isfinite(lnYwHeld) ? std::exp(lnYwHeld)
                                    : std::isfinite(lnf0)   ? std::exp(lnf0 - lnX[iw])
                                                            : 1.0;
                const bool saturated = held < 1.0 && z[iw] > held * sd / (1.0 - held);
                const double next = saturated ? held : z[iw] / (sd + z[iw]);
                r.bV = saturated ? sd / (1.0 - held) : sd + z[iw];
                r.bW = saturated ? z[iw] - r.bV * held : 0.0;
                for (int i = 0; i < n; ++i)
                    r.y[i] = i == iw ? next : (1.0 - next) * z[i] / sd;
                const bool settled = std::fabs(next - yw) <= 1e-9 * std::max(next, 1e-30);
                yw = next;
                if (settled || std::isfinite(lnYwHeld) || !std::isfinite(lnf0))
                    break;
                if (!s.lnphiVapour(r.y, lnX))
                    return TpCheck::Failed;
            }
            r.bL = 0.0;
            std::fill(r.x, r.x + n, 0.0);
        }
    }
    // A dense fluid alone over free water (liquid-like: denser than the equation's critical
    // volume, and not a gas above its pseudo-critical temperature): one phase holding the water a
    // gas there holds, named a liquid as a single phase is (else it is the gas over the water). The
    // water it holds is the vapour's (the water dew point finds it saturated where the gas would
    // be); only the rest is free water.
    bool denseFluid = false;
    if (r.bV > Absent) {
        // A "vapour" at a liquid's density is a liquid: mostly water, the free water itself,
        // found on the liquid root of the equation; alone beside the free water, the dense
        // fluid above (a phase is named by its density, as a single phase is).
        double lnV[MaxN], Zv = 0.0;
        if (!s.lnphiVapour(r.y, lnV, &Zv))
            return TpCheck::Failed;
        const bool dense = singlePhaseLiquid(s, r.y, Zv, T) != 0;
        if (dense && r.y[iw] <= 0.5 && !(r.bL > Absent) && std::isfinite(lnf0)) {
            denseFluid = true;
        } else if ((r.y[iw] > 0.5 || !(r.bL > Absent)) && dense) {
            // No vapour, then: the dry feed is the liquid over the free water, which the
            // stability test below must confirm (a vapour it finds fails the check).
            r.bV = 0.0;
            r.bW = z[iw];
            r.bL = 1.0 - z[iw];
            for (int i = 0; i < n; ++i) {
                r.x[i] = i == iw || !(r.bL > 0.0) ? 0.0 : z[i] / r.bL;
                r.y[i] = 0.0;
            }
        }
    }
    // Nothing may form beside the phases found: no hydrocarbon liquid (or a second one) out of
    // the vapour, no vapour out of the liquids; the vapour holds no more water than pure water's
    // fugacity allows. A hydrocarbon liquid found by the test starts the split once more.
    for (int attempt = 0;; ++attempt) {
        const bool vapour = r.bV > Absent;
        double trial[MaxN];
        bool fromWet = false;
        // A vapour alone, with no free water beside it, is tested against a hydrocarbon liquid
        // holding water too: beside free water the stationary points of water-rich liquids are
        // the free water's, which pure water's fugacity judges.
        // So is a vapour of carbon dioxide or hydrogen sulphide beside free water: their
        // liquid holds the water the equation gives it there (some 0.5 %, ten times a
        // hydrocarbon liquid's), and forms 7 psi below where the same liquid taken dry would
        // (carbon dioxide at 60 F: 742.7 psia against 750.2).
        const bool alone = (!(r.bL > Absent) && !(r.bW > Absent)) || acidGasLiquid(r.y);
        double nearestDry = HUGE_VAL;
        if (vapour &&
            !vapourStableDry(s, r.y, iw, T, trial, alone, &fromWet, &nearestDry, dissolvedFeed)) {
            if (attempt > 0)
                return TpCheck::Failed;
            const bool wasWet = wetLiquid;
            const bool wasHeldByCorrelation = heldByCorrelation;
            wetLiquid = fromWet;
            // The wet trial's liquid holds the correlation's water where that trial did.
            heldByCorrelation = fromWet && dissolvedFeed;
            FreeWaterSplit next;
            double k[MaxN];
            std::copy(trial, trial + n, k);
            if (!solve(k, next))
                return TpCheck::Failed;
            // A liquid holding the equation's water that stands beside free water is, below the
            // solubility correlation's top, the liquid of that correlation's water, which the dry
            // trials above judged: the vapour they found stable stands. Held wet beside the free
            // water, carbon tetrachloride by Peng-Robinson with no interaction parameter (a tenth
            // of water at 153 F, published some hundredth of that) had turned the vapour over the
            // two liquids above their three-phase point into liquids alone.
            if (fromWet && next.bW > Absent && next.bL > Absent &&
                !liquidTakesEquationWater(next.x, T)) {
                wetLiquid = wasWet;
                heldByCorrelation = wasHeldByCorrelation;
                break;
            }
            r = next;
            std::copy(k, k + n, lnK);
            continue;
        }
        // Stable against a dry liquid that lies close to its own dry part, a vapour over free
        // water of two components or more besides the water is near that part's critical point:
        // there the liquid holds about the vapour's water, and it is tested against phases
        // holding water as well. Where one splits off, the split is solved with the liquid
        // holding the equation's water beside the free water, as the dense fluid holds it.
        if (vapour && r.bW > Absent && nearestDry < NearCriticalDry && dryComponents >= 2 &&
            heldWaterDescribed(n, z, iw) && wetPhaseSplitsOff(s, r.y, iw, T, trial)) {
            if (attempt > 0)
                return TpCheck::Failed;
            wetLiquid = true;
            heldByCorrelation = false;
            FreeWaterSplit next;
            double k[MaxN];
            // From the stationary point's K-values, and where the substitution falls back onto
            // the vapour itself (near the critical point the stationary point lies close to it),
            // from their doubled logarithms, a start beyond the split's liquid: propane and
            // n-butane over water at 550 psia and 247 F had ended so at the vapour alone.
            bool split = false;
            for (const double stretch : {1.0, 2.0}) {
                for (int i = 0; i < n; ++i)
                    k[i] = stretch * trial[i];
                split = solve(k, next) && next.bV > Absent && next.bL > Absent;
                if (split)
                    break;
            }
            if (!split)
                return TpCheck::Failed;
            r = next;
            std::copy(k, k + n, lnK);
            denseFluid = false;
            continue;
        }
        break;
    }
    // Free water is pure water: below its melting point (past a numerical allowance) it is ice,
    // which the split does not describe. A split found only with its amounts held inside their
    // bounds gives no such answer.
    if (clamped && r.bW > Absent &&
        T / RankinePerKelvin < tav::lowestLiquidTemperature(short(iw), 1.0, P))
        return TpCheck::Failed;
    if (denseFluid) {
        // The fluid may hold no more water than the gas would over free water.
        double lnV[MaxN];
        const double lnYw = std::log(r.y[iw]);
        if (r.bL > Absent ||
            (std::isfinite(lnYwHeld) ? lnYw > lnYwHeld + 1e-7
                                     : !s.lnphiVapour(r.y, lnV) || lnYw + lnV[iw] > lnf0 + 1e-7))
            return TpCheck::Failed;
        v = 0.0;
        return TpCheck::Single;
    }
    const bool vapour = r.bV > Absent, liquid = r.bL > Absent;
    if (vapour && liquid) {
        // The vapour, which holds the water, must be the lighter of the two: a split of the
        // other orientation is solved once more from the K-values turned round.
        double lnV[MaxN], lnL[MaxN], Zv = 0.0, Zl = 0.0;
        if (!s.lnphiVapour(r.y, lnV, &Zv) || !s.lnphi(r.x, lnL, nullptr, &Zl))
            return TpCheck::Failed;
        if (denser(n, r.y, Zv, r.x, Zl)) {
            for (int i = 0; i < n; ++i)
                lnK[i] = -lnK[i];
            FreeWaterSplit turned;
            if (!solve(lnK, turned))
                return TpCheck::Failed;
            if (turned.bV > Absent && turned.bL > Absent) {
                if (!s.lnphiVapour(turned.y, lnV, &Zv) || !s.lnphi(turned.x, lnL, nullptr, &Zl) ||
                    denser(n, turned.y, Zv, turned.x, Zl))
                    return TpCheck::Failed;
            }
            if (turned.bV > Absent && !vapourStableDry(s, turned.y, iw, T))
                return TpCheck::Failed;
            r = turned;
        }
    }
    if (!(r.bV > Absent) && r.bL > Absent) {
        // Beside free water the liquid's water is at pure water's fugacity; a liquid that holds
        // all the feed's water, no free water beside it, boils by its own water's fugacity.
        // Taken at pure water's, toluene holding 1 % water at 450 F (the equation's water above
        // the solubility correlation's top) boiled at 300 psia: the vapour pressures of toluene
        // and of water, 187 and 422 psia, add up past it, where its bubble point is 222 psia.
        double lnfw = lnf0;
        if (!(r.bW > Absent) && r.x[iw] > 0.0) {
            double lnL[MaxN];
            if (!s.lnphi(r.x, lnL))
                return TpCheck::Failed;
            if (wetLiquid && heldByCorrelation)
                lnL[iw] = correlationWaterLnPhi(r.x, T, lnf0);
            lnfw = std::log(r.x[iw]) + lnL[iw];
            if (!std::isfinite(lnfw))
                return TpCheck::Failed;
            // (Past pure water's it would have free water beside it: no answer of this split.)
            if (lnfw > lnf0 + 1e-7)
                return TpCheck::Failed;
        }
        if (!liquidStableOverFreeWater(s, r.x, iw, T, lnfw, UnstableTm,
                                       wetLiquid && heldByCorrelation
                                           ? lnf0 - lnYwHeld
                                           : std::numeric_limits<double>::quiet_NaN()))
            return TpCheck::Failed;
    }
    if (r.bV > Absent && std::isfinite(lnf0)) {
        double lnV[MaxN];
        const double lnYw = std::log(r.y[iw]);
        if (std::isfinite(lnYwHeld) ? lnYw > lnYwHeld + 1e-7
                                    : !s.lnphiVapour(r.y, lnV) || lnYw + lnV[iw] > lnf0 + 1e-7)
            return TpCheck::Failed;
    }
    if (freeWater)
        *freeWater = std::max(r.bW, 0.0);
    if (!(r.bV > Absent)) {
        v = 0.0;
        return TpCheck::Single; // hydrocarbon liquid and free water: all liquid
    }
    if (r.bL + r.bW <= Absent) {
        v = 1.0;
        return TpCheck::Single;
    }
    v = std::min(r.bV, 1.0);
    const double lt = r.bL + r.bW;
    for (int i = 0; i < n; ++i) {
        const double xi = (r.bL * r.x[i] + (i == iw ? r.bW : 0.0)) / lt;
        x[i] = static_cast<float>(xi);
        y[i] = static_cast<float>(r.y[i]);
        K[i] = xi > 0.0 ? static_cast<float>(std::min(r.y[i] / xi, 1e10)) : 1e10f;
    }
    return TpCheck::Split;
}

bool waterHoldsTheRest(const float* zf, double T, double P, double& v)
{
    const int iw = posit.p62;
    if (!freeWaterCheckApplies(zf) ||
        T / RankinePerKelvin < tav::lowestLiquidTemperature(short(iw), 1.0, P))
        return false;
    const int n = nc;
    double z[MaxN], lnK[MaxN] = {}, x[MaxN], y[MaxN];
    toDouble(n, zf, z);
    if (!(z[iw] > MostHeldWater))
        return false;
    // The feed whole by the equation, its water one component as every other's: one phase
    // against every trial of the tangent-plane test, a vapour or a second liquid among them.
    double w = 0.0;
    int kind = -1;
    if (equilibrium(z, T, P, lnK, false, w, x, y, &kind) != TpCheck::Single || kind < 0)
        return false;
    // A gas-like phase holds no more water than beside pure water: else the water condenses.
    if (kind == 1) {
        State s;
        double lnV[MaxN];
        const double lnf0 = pureWaterLnFugacity(iw, T, P);
        if (!s.at(T, P, true) || !s.lnphiVapour(z, lnV) || lnf0 == -HUGE_VAL ||
            std::log(z[iw]) + lnV[iw] > lnf0 + 1e-7)
            return false;
    }
    v = kind;
    return true;
}

namespace {

/// A feed of water and one other component over free water: at a given pressure (or temperature)
/// its vapour, its liquid of the other component and the free water stand together at one
/// temperature (pressure) only, across which the vapour fraction jumps from that of no vapour to
/// that of all the other component in the vapour. The answer of a vapour fraction vf inside the
/// jump is that point: the saturated vapour of `past` (the split just beyond it, all the other
/// component in the vapour) beside the pure liquid of the other component and the free water, in
/// the amounts that make vf. It stands only where the liquid's fugacity there is the vapour's.
template <class P>
bool threePhasePoint(const float* zf, double vf, const Axis& ax, const P& past, P& r)
{
    const int iw = posit.p62;
    const int n = nc;
    if (iw < 0 || iw >= n)
        return false;
    double z[MaxN], sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += std::max(0.0f, zf[i]);
    if (!(sum > 0.0))
        return false;
    int other = -1, count = 0;
    for (int i = 0; i < n; ++i) {
        z[i] = std::max(0.0f, zf[i]) / sum;
        if (i != iw && z[i] > 0.0) {
            other = i;
            ++count;
        }
    }
    if (count != 1 || !(past.v > vf))
        return false;
    const double yw = past.y[iw], yo = past.y[other];
    // The other component's liquid and the free water left beside the vapour.
    const double lo = z[other] - yo * vf, lw = z[iw] - yw * vf;
    if (!(yw > 0.0 && yo > 0.0 && lo > 0.0 && lw > 0.0))
        return false;
    State s;
    if (!s.at(ax.T(past.u), ax.P(past.u), true))
        return false;
    double pure[MaxN] = {}, y[MaxN], lnL[MaxN], lnV[MaxN], gres = 0.0, Z = 0.0;
    pure[other] = 1.0;
    for (int i = 0; i < n; ++i)
        y[i] = past.y[i];
    if (!cubicLnPhi(s.t, pure, s.P, -1, lnL, &Z, &gres) || !s.lnphiVapour(y, lnV))
        return false;
    if (std::fabs(lnL[other] - std::log(yo) - lnV[other]) > 1e-4)
        return false;
    r = past;
    r.v = vf;
    for (int i = 0; i < n; ++i) {
        const double xi = (i == iw ? lw : i == other ? lo : 0.0) / (1.0 - vf);
        r.x[i] = static_cast<float>(xi);
        r.K[i] = xi > 0.0 ? static_cast<float>(std::min(y[i] / xi, 1e10)) : 1e10f;
    }
    return true;
}

} // namespace

bool freeWaterLiquidPast(const float* zf, double T, double P)
{
    if (!freeWaterCheckApplies(zf))
        return false;
    double v = 1.0;
    float x[MaxN] = {}, y[MaxN] = {}, K[MaxN] = {};
    const TpCheck r = checkFreeWaterTp(zf, T, P, v, x, y, K);
    // No vapour at all there (the liquid and the free water): the dew point lies hotter. The water
    // dew point of n-hexane and water 80/20 at 1 atm (140.5 F by Peng-Robinson), below their
    // three-phase point (142.0 F), had been printed as the dew point, the vapour all liquid there.
    if (r == TpCheck::Single && v <= 0.0)
        return true;
    if (r != TpCheck::Split)
        return false;
    // The liquid's components other than water, as a share of the feed.
    const int iw = posit.p62;
    double sum = 0.0;
    for (int i = 0; i < nc; ++i)
        sum += x[i];
    return sum > 0.0 && (1.0 - v) * (1.0 - x[iw] / sum) > 5e-3;
}

bool freeWaterBubbleStands(
    const float* zf, double T, double P, bool pressureUnknown, bool* liquidSide)
{
    if (liquidSide)
        *liquidSide = false;
    if (!freeWaterCheckApplies(zf) || !(T > 0.0) || !(P > 0.0))
        return false;
    // Below the solubility correlation's top beside free water the K-values' point stands
    // unless the free-water flash holds no vapour just past it: the search on the K-values may
    // end on a trivial split there, its "vapour" a second liquid (benzene and water 100/30 at
    // 400 F by Peng-Robinson had been printed boiling at 1058.7 psia, where the pure liquids'
    // vapour pressures add up to 470.5 psia, n-hexane and water at 250 F at 2162 psia, their
    // sum 89.3). Elsewhere it stands where that flash is all liquid just on its liquid side and
    // holds vapour just past it. A liquid holding all its water dissolved is bounded so: its
    // hydrocarbons' fugacities are the equation's of the liquid holding that water, the K-values'
    // those of the liquid taken dry (benzene holding 5 % water at 400 F by the Soave equation:
    // 305.7 psia on the K-values, where the split's vapour begins at 302.2 psia). Above the top the
    // split's liquid holds the equation's water and the K-values' the correlation's at its top. The
    // liquid lies at higher pressures and lower temperatures.
    constexpr double Side = 1e-4;
    const double step = pressureUnknown ? Side : -Side;
    const auto vapourAt = [&](double d, bool& vapour) {
        double v = 0.0;
        float x[MaxN] = {}, y[MaxN] = {}, K[MaxN] = {};
        const double Tat = pressureUnknown ? T : T * std::exp(d);
        const double Pat = pressureUnknown ? P * std::exp(d) : P;
        const TpCheck r = checkFreeWaterTp(zf, Tat, Pat, v, x, y, K);
        vapour = r == TpCheck::Split || (r == TpCheck::Single && v > 0.0);
        return r != TpCheck::Failed;
    };
    bool above = true, below = false;
    // Below the top beside free water the point stands where the split just past it holds
    // vapour or cannot be judged (water boiling off a salt); its liquid side is not asked for,
    // the split's liquid there holding its pairs' water where the K-values' holds the
    // correlation's (chloroform and water by the Soave equation at 1 atm: the split's vapour
    // begins 0.4 F below the three phases' point). Where the split finds no vapour past it the
    // point is searched for on the split, and fails by name where not found.
    if (T <= WaterSolubilityTop && !feedWaterDissolved(zf, T))
        return !vapourAt(-step, below) || below;
    const bool liquid = vapourAt(step, above) && !above;
    // Below the top the K-values' point of a liquid holding its water dissolved is no bound of
    // the split where the split's own is not found: the search fails by name.
    if (liquidSide)
        *liquidSide = liquid && T > WaterSolubilityTop;
    return liquid && vapourAt(-step, below) && below;
}

bool freeWaterFraction(const float* zf,
                       double vf,
                       bool pressureUnknown,
                       double fixed,
                       double& X,
                       float* x,
                       float* y,
                       float* K)
{
    if (!(vf >= 0.0 && vf <= 1.0) || !freeWaterCheckApplies(zf) || !(X > 0.0) || !(fixed > 0.0))
        return false;
    const int n = nc;
    // The dew point (vf 1): the bound between the splits with a liquid and the vapour alone; the
    // bubble point (vf 0) that between the liquids alone and the splits with a vapour.
    const bool dew = vf >= 1.0, bubble = vf <= 0.0;
    const Axis ax {pressureUnknown, fixed};
    struct Point
    {
        double u = 0.0, v = 0.0, water = 0.0;
        bool split = false;
        float x[MaxN], y[MaxN], K[MaxN];
    };
    // The verified free-water flash at u, started from the split of `from` when it has one.
    auto at = [&](double u, Point& p, const Point& from) {
        p.u = u;
        p.v = from.v;
        std::copy(from.x, from.x + n, p.x);
        std::copy(from.y, from.y + n, p.y);
        std::copy(from.K, from.K + n, p.K);
        const TpCheck r = checkFreeWaterTp(zf, ax.T(u), ax.P(u), p.v, p.x, p.y, p.K, &p.water);
        p.split = r == TpCheck::Split;
        return r != TpCheck::Failed;
    };
    // The vapour fraction rises with the temperature and falls with the pressure: whether a point
    // lies past the one sought in the direction of more vapour.
    auto past = [&](const Point& p) { return dew ? !p.split && p.v >= 1.0 : p.v > vf; };
    const double rising = pressureUnknown ? -1.0 : 1.0;
    const double lo = pressureUnknown ? std::log(1e-3) : std::log(100.0);
    const double hi = pressureUnknown ? std::log(2e4) : std::log(2000.0);
    Point start;
    start.v = 0.5;
    std::copy(x, x + n, start.x);
    std::copy(y, y + n, start.y);
    std::copy(K, K + n, start.K);
    Point a, b; // a before the point sought, b past it
    {
        Point p0;
        const double u0 = std::clamp(std::log(X), lo, hi);
        if (!at(u0, p0, start))
            return false;
        const bool p0past = past(p0);
        (p0past ? b : a) = p0;
        // Outward in steps that grow, towards less vapour from a point past it, else more.
        const double dir = p0past ? -rising : rising;
        Point last = p0, p;
        double h = 0.01;
        bool bracketed = false;
        for (int k = 0; k < 60 && !bracketed; ++k, h *= 1.5) {
            const double u = last.u + dir * h;
            if (u < lo || u > hi)
                return false;
            if (!at(u, p, last))
                continue;
            if (past(p) != p0past) {
                (p0past ? a : b) = p;
                (p0past ? b : a) = last;
                bracketed = true;
            }
            last = p;
        }
        if (!bracketed)
            return false;
    }
    for (int it = 0; it < 80 && std::fabs(b.u - a.u) > 1e-11; ++it) {
        double u = 0.5 * (a.u + b.u);
        // Between two splits, by the secant of their vapour fractions.
        if (a.split && b.split && b.v != a.v) {
            const double w = (vf - a.v) / (b.v - a.v);
            if (w > 0.05 && w < 0.95)
                u = a.u + w * (b.u - a.u);
        }
        Point p;
        if (!at(u, p, a.split ? a : b)) {
            // Beside the three phases' point of a bubble the split may have no answer within a
            // hair of it: a bracket already within a thousandth in ln T or ln P of it, or one
            // within a hundredth whose vapour side holds no more than a hundredth of the feed (a
            // vapour vanishing towards the liquid side), stands as narrowed so far.
            if (bubble && (std::fabs(b.u - a.u) < 1e-3 ||
                           (std::fabs(b.u - a.u) < 1e-2 && b.split && b.v <= 1e-2)))
                break;
            return false;
        }
        if (!bubble && p.split && std::fabs(p.v - vf) < 1e-10) {
            a = b = p;
            break;
        }
        (past(p) ? b : a) = p;
    }
    if (dew) {
        // The vapour is the feed; the incipient liquid that of the split just short of it.
        if (!a.split || a.v < 1.0 - 1e-6)
            return false;
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += std::max(0.0f, zf[i]);
        X = std::exp(b.u);
        for (int i = 0; i < n; ++i) {
            x[i] = a.x[i];
            y[i] = float(std::max(0.0f, zf[i]) / sum);
            K[i] = x[i] > 0.0f ? std::min(y[i] / x[i], 1e10f) : 1e10f;
        }
        return true;
    }
    if (bubble) {
        // The liquid is the feed; the incipient vapour that of the split just past it. Where
        // the vapour fraction jumps there (more than a thousandth of the feed at once) the
        // liquids must hold free water, whose vapour forms with the hydrocarbon liquid's at
        // their three-phase point; a liquid holding all its water boils by degrees, and a jump
        // there is no bubble point of the split.
        // A liquid holding its water dissolved stands as one liquid to a thousandth of the
        // pressure below its own bubble point (`BubbleMargin`): the split just past that holds
        // the vapour of that thousandth, some tenths of a per cent of the feed.
        constexpr double Jump = 1e-3;
        constexpr double DissolvedJump = 1e-2;
        const double Tb = ax.T(b.u);
        const bool dissolved = Tb <= WaterSolubilityTop && feedWaterDissolved(zf, Tb);
        // Where the vapour fraction climbs steeply (a liquid mostly of one component near its
        // vapour pressure: benzene holding 1 % water at 430 F gains 3.6 % of the feed a psi), the
        // split a thousandth of the pressure past the point holds more than that hundredth: it
        // still begins there where the line through it and the split one margin further on
        // reaches 0 within two margins of the point, as a vapour growing by degrees does.
        const auto growsFromThePoint = [&]() {
            Point c;
            if (!at(b.u + rising * BubbleMargin, c, b) || !c.split || !(c.v > b.v))
                return false;
            const double zero = b.u - b.v * (c.u - b.u) / (c.v - b.v);
            return std::fabs(zero - a.u) <= 2.0 * BubbleMargin;
        };
        // A jump beside no free water is the split's own bubble point where the split stands all
        // liquid a hundredth of the axis on the liquid side and holds vapour as far past it (as
        // the model's drums there find it): n-heptane holding 1 % water at 300 F by
        // Peng-Robinson, whose vapour begins at 0.5 % of the feed, its water over its own
        // liquid's and no free water's.
        const auto boundedBySplits = [&]() {
            constexpr double Side = 0.01;
            Point l, v;
            return at(a.u - rising * Side, l, a) && !l.split && !(l.v > 0.0) &&
                   at(b.u + rising * Side, v, b) && v.split && v.v > 0.0;
        };
        if (!b.split || a.split || a.v > 0.0 ||
            (b.v > (dissolved ? DissolvedJump : Jump) && !(a.water > 1e-12) &&
             !(dissolved && growsFromThePoint()) && !boundedBySplits()))
            return false;
        double sum = 0.0, sy = 0.0;
        for (int i = 0; i < n; ++i) {
            sum += std::max(0.0f, zf[i]);
            sy += std::max(0.0f, b.y[i]);
        }
        if (!(sum > 0.0) || !(sy > 0.0))
            return false;
        X = std::exp(a.u);
        for (int i = 0; i < n; ++i) {
            x[i] = float(std::max(0.0f, zf[i]) / sum);
            y[i] = float(std::max(0.0f, b.y[i]) / sy);
            K[i] = x[i] > 0.0f ? std::min(y[i] / x[i], 1e10f) : 1e10f;
        }
        return true;
    }
    // The split nearer the vapour fraction sought (a one-phase end is no answer).
    Point r = std::fabs(a.v - vf) <= std::fabs(b.v - vf) ? a : b;
    if ((!r.split || std::fabs(r.v - vf) > 1e-6) && !(b.split && threePhasePoint(zf, vf, ax, b, r)))
        return false;
    X = std::exp(r.u);
    std::copy(r.x, r.x + n, x);
    std::copy(r.y, r.y + n, y);
    std::copy(r.K, r.K + n, K);
    return true;
}

int feedStableOnePhase(const float* zf, double T, double P)
{
    const short saved = i3pf;
    i3pf = 0;
    int result = -1;
    State s;
    // With the job's free water set aside the equation still describes the water liquid (its
    // interactions hold water's immiscibility with hydrocarbons), so that a vapour below its
    // water dew point is found unstable against a water-rich trial as against a hydrocarbon one.
    if (s.at(T, P) || (imms != 0 && s.at(T, P, true))) {
        double z[MaxN], trial[MaxN];
        toDouble(s.n, zf, z);
        result = stability(s, z, T, trial, nullptr, nullptr, true, true) >= UnstableTm ? 1 : 0;
    }
    i3pf = saved;
    return result;
}

namespace {

template <class Real>
double mainTripleOf(const Real* z)
{
    int main = -1;
    for (int i = 0; i < nc; ++i)
        if (z[i] > 0 && (main < 0 || z[i] > z[main]))
            main = i;
    if (main < 0 || !chc[main])
        return 0.0;
    // The lower end of the component's vapour pressure row of the job's range table (its
    // database's triple point), past the row's margin.
    if (const tav::PropertyRange* row =
            tav::propertyRange(tav::RangeProperty::VapourPressure, static_cast<short>(main)))
        return std::max((row->lo - row->margin) * tav::RankinePerKelvin, 0.0);
    return std::max(static_cast<double>(chc[main]->dvp_tmin), 0.0);
}

} // namespace

double mainTriplePoint(const float* z)
{
    return mainTripleOf(z);
}

double mainTriplePoint(const double* z)
{
    return mainTripleOf(z);
}

namespace {

template <class Real>
double mainMeltingOf(const Real* z)
{
    int main = -1;
    for (int i = 0; i < nc; ++i)
        if (z[i] > 0 && (main < 0 || z[i] > z[main]))
            main = i;
    if (main >= 0)
        if (const tav::PropertyRange* row =
                tav::propertyRange(tav::RangeProperty::LiquidPhase, static_cast<short>(main));
            row && row->lo > 0.0)
            return row->lo * tav::RankinePerKelvin;
    return mainTripleOf(z);
}

} // namespace

double mainMeltingPoint(const float* z)
{
    return mainMeltingOf(z);
}

double mainMeltingPoint(const double* z)
{
    return mainMeltingOf(z);
}

bool checkBoundary(const float* zf,
                   double vf,
                   bool pressureUnknown,
                   double fixed,
                   double& X,
                   bool converged,
                   float* x,
                   float* y,
                   float* K)
{
    const int n = nc;
    if (!cubicCheckAvailable())
        return false;
    double z[MaxN], lnK[MaxN];
    toDouble(n, zf, z);
    const Axis ax {pressureUnknown, fixed};
    int only = 0;
    if (present(n, z, only) == 1) {
        double u = converged && X > 0.0 ? std::log(X) : 0.0;
        if (!pureBoundary(ax, only, u))
            return false;
        X = std::exp(u);
        for (int i = 0; i < n; ++i) {
            x[i] = y[i] = static_cast<float>(z[i]);
            K[i] = 1.0f;
        }
        return true;
    }
    // A fraction of a vapour or liquid within 1e-5 of none (a bubble or dew point asked for as a
    // trace of the other phase) sets its temperature or pressure within the searches' own
    // tolerance of the boundary's, where a search of the split itself crosses into one phase at
    // every trial step: the boundary is found, and the trace split beside it.
    constexpr double Trace = 1e-5;
    const bool nearBubble = vf > 0.0 && vf < Trace, nearDew = vf < 1.0 && vf > 1.0 - Trace;
    const bool bubble = vf <= 0.0 || nearBubble, dew = vf >= 1.0 || nearDew;
    double u = std::log(std::max(X, 1e-12));
    bool ok = false;
    double rise = 0.0;
    if (converged && X > 0.0) {
        for (int i = 0; i < n; ++i)
            lnK[i] = x[i] > 0.0f && y[i] > 0.0f ? std::log(static_cast<double>(y[i]) / x[i]) : 0.0;
        BoundaryPoint at;
        if (bubble || dew)
            ok = mixtureBoundary(ax, z, dew, u, lnK, at, &rise) &&
                 (ax.pressureUnknown || std::exp(u) >= mainTriplePoint(z)) &&
                 stableAt(ax, u, z, at) && incipientOrdered(z, lnK, dew, at);
        else
            ok = fractionBoundary(ax, z, vf, u, lnK);
    }
    if (!ok) {
        ok = scanBoundary(ax, z, nearBubble ? 0.0 : nearDew ? 1.0 : vf, u, lnK, &rise);
        if (ok && !(bubble || dew))
            ok = fractionBoundary(ax, z, vf, u, lnK);
    }
    // A boundary of the two-phase region has a split beside it, on one side or the other (a dew
    // point may bound the region from below as well as from above): an incipient phase found
    // where the feed is one phase on both sides is no bubble or dew point. The side where the
    // incipient phase forms (where g rises) is looked at first, and nearest first: next to a
    // critical point the band of two phases is narrow (0.04 R at 0.9 % below carbon dioxide's
    // critical pressure with a trace of methane, narrower than a step of 1e-4 in ln T).
    // The traces of a nearly pure feed narrow the band further (traceShare: 1.5e-6 in ln T for
    // isobutane holding 1.7e-4 of n-butane, 8e-6 for benzene holding 1e-4 of toluene): steps
    // from a ten-thousandth of the traces' share up, by threes, are looked at first, so that the
    // band of traces as close in volatility as 1.1 to the main component is met.
    if (ok && (bubble || dew)) {
        bool beside = false;
        const double first = rise > 0.0 ? 1.0 : -1.0;
        std::vector<double> steps;
        for (double d = std::min(1e-5, 1e-4 * traceShare(n, z)); d < 1e-5; d *= 3.0)
            steps.push_back(d);
        for (const double d : {1e-5, 1e-4, 1e-3})
            steps.push_back(d);
        for (const double d : steps)
            for (const double side : {first, -first}) {
                double v = 0.5, k[MaxN];
                if (!beside && scanPoint(ax, u + side * d, z, v, k) == 1)
                    beside = true;
            }
        // Traces below a thousandth narrow the band below what a verified split resolves
        // (carbon dioxide holding 4e-11 of hydrogen: some 1e-10 in ln T), where no step finds
        // it: a point within max(1e-6, 100 x the traces' share) in ln T or ln P of its main
        // component's own saturation on the equation is that fluid's boundary, moved by its
        // traces.
        if (!beside && traceShare(n, z) < 1e-3) {
            int main = 0;
            for (int i = 1; i < n; ++i)
                if (z[i] > z[main])
                    main = i;
            double us = 0.0;
            beside = cmp[main] && pureBoundary(ax, main, us) && std::isfinite(us) &&
                     std::fabs(u - us) < std::max(1e-6, 100.0 * traceShare(n, z));
        }
        ok = beside;
    }
    if (!ok)
        return false;
    X = std::exp(u);
    double xd[MaxN], yd[MaxN];
    if (bubble || dew) {
        double sw = 0.0;
        for (int i = 0; i < n; ++i) {
            const double wi = z[i] * std::exp(dew ? -lnK[i] : lnK[i]);
            (dew ? xd : yd)[i] = wi;
            (dew ? yd : xd)[i] = z[i];
            sw += wi;
        }
        for (int i = 0; i < n; ++i)
            (dew ? xd : yd)[i] /= sw;
        if (nearBubble || nearDew) {
            // The trace phase is the incipient one; the other holds the rest of the feed, so
            // that the split balances.
            const double w = nearBubble ? vf : 1.0 - vf;
            double* trace = nearBubble ? yd : xd;
            double* bulk = nearBubble ? xd : yd;
            double sb = 0.0;
            for (int i = 0; i < n; ++i) {
                bulk[i] = std::max(z[i] - w * trace[i], 0.0) / (1.0 - w);
                sb += bulk[i];
            }
            for (int i = 0; i < n; ++i) {
                bulk[i] /= sb;
                lnK[i] = xd[i] > 0.0 && yd[i] > 0.0 ? std::log(yd[i] / xd[i]) : lnK[i];
            }
        }
    } else {
        phases(n, z, lnK, vf, xd, yd);
    }
    toFloat(n, xd, x);
    toFloat(n, yd, y);
    for (int i = 0; i < n; ++i)
        K[i] = static_cast<float>(std::exp(lnK[i]));
    return true;
}

} // namespace tav::flash

namespace tav::flash {

bool splitBeyondCritical(const float* x, const float* y, double T, double P, std::string& what)
{
    if (!x || !y || !(T > 0.0) || !(P > 0.0))
        return false;
    int main = -1;
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i < nc; ++i) {
        sx += std::max(x[i], 0.0f);
        sy += std::max(y[i], 0.0f);
        if (main < 0 || x[i] > x[main])
            main = i;
    }
    if (main < 0 || !(sx > 0.0) || !(sy > 0.0) || !cmp[main])
        return false;
    const double inLiquid = x[main] / sx, inVapour = y[main] / sy;
    // A fluid of about one component is one fluid in both phases: beyond that component's
    // critical point (moved by the few others) no second phase of it exists.
    constexpr double Main = 0.99, Shift = 30.0;
    if (inLiquid < Main || inVapour < Main)
        return false;
    // The fluid's critical point is that of the feed, which lies between the phases: the phase
    // poorer in the others (the feed itself at a bubble or dew point) bounds what they hold.
    const double others = 1.0 - std::max(inLiquid, inVapour);
    const double tc = cmp[main]->tc, pc = cmp[main]->pc;
    const double reach = 1.0 + Shift * others;
    const bool pressure = pc > 0.0 && P > pc * reach;
    const bool temperature = tc > 0.0 && T > tc * reach;
    if (!pressure && !temperature)
        return false;
    char share[32];
    std::snprintf(share, sizeof share, "%.4g %%", 100.0 * std::min(inLiquid, inVapour));
    what = std::string("both phases are ") + share + " " + tav::componentName(main) + ", " +
           (pressure ? "above its critical pressure " + tav::jobUnitText(pc, 4, 6)
                     : "above its critical temperature " + tav::jobUnitText(tc, 2, 6));
    return true;
}

bool onePhaseKValues(const float* zf, bool vapour, double T, double P, float* K)
{
    const int n = std::clamp<int>(nc, 0, MaxN);
    if (n <= 0 || !(T > 0.0) || !(P > 0.0))
        return false;
    double z[MaxN] = {}, sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += std::max(0.0f, zf[i]);
    if (!(sum > 0.0))
        return false;
    for (int i = 0; i < n; ++i)
        z[i] = std::max(0.0f, zf[i]) / sum;
    constexpr int MostSteps = 200;
    constexpr double Settled = 1e-10;
    // The incipient phase's composition from K-values: y = K z for a vapour over the liquid z,
    // x = z / K for a liquid under the vapour z, over its sum.
    auto incipient = [&](const double* k, double* w) {
        double total = 0.0;
        for (int i = 0; i < n; ++i) {
            w[i] = z[i] > 0.0 ? (vapour ? z[i] / k[i] : z[i] * k[i]) : 0.0;
            total += w[i];
        }
        if (!(total > 0.0) || !std::isfinite(total))
            return false;
        for (int i = 0; i < n; ++i)
            w[i] /= total;
        return true;
    };
    float Kf[MaxN] = {};
    kideal(T, P, Kf);
    double k[MaxN], w[MaxN];
    for (int i = 0; i < n; ++i)
        k[i] = Kf[i] > 0.0f && std::isfinite(Kf[i]) ? double(Kf[i]) : 1.0;
    if (checkAvailable(zf)) {
        State s;
        if (!s.at(T, P, imms != 0))
            return false;
        double lnz[MaxN], Zz = 0.0;
        if (!s.lnphi(z, lnz, nullptr, &Zz))
            return false;
        // The substitution runs on the incipient phase's own root (the largest for a vapour,
        // the smallest for a liquid), whatever the kind of its first trials; the settled phase
        // must be of its kind and no copy of the phase present. It starts from the ideal
        // K-values, and where those settle on the phase present, from the incipient phase of
        // the component that goes most into it alone (the heaviest under a gas, the lightest
        // over a liquid): a gas's ideal liquid may have no root of a liquid.
        const auto settle = [&](double* kk, double* ww) {
            double Zw = 0.0;
            bool settled = false;
            for (int step = 0; step < MostSteps && !settled; ++step) {
                if (!incipient(kk, ww))
                    return false;
                double lnw[MaxN], gres = 0.0;
                if (!cubicLnPhi(s.t, ww, P, vapour ? -1 : 1, lnw, &Zw, &gres))
                    return false;
                double change = 0.0;
                for (int i = 0; i < n; ++i) {
                    if (!(z[i] > 0.0))
                        continue;
                    const double lnK = vapour ? lnw[i] - lnz[i] : lnz[i] - lnw[i];
                    if (!std::isfinite(lnK))
                        return false;
                    change = std::max(change, std::fabs(lnK - std::log(kk[i])));
                    kk[i] = std::exp(lnK);
                }
                settled = change < Settled;
            }
            // (A liquid's vapour where the cubic has the liquid's root alone is none.)
            const int liquid = settled ? liquidLike(s, ww, Zw, T) : -1;
            return liquid >= 0 && (liquid == 1) == vapour && std::fabs(Zw - Zz) > 1e-6 * Zz;
        };
        double start[MaxN];
        std::copy(k, k + n, start);
        if (!settle(k, w)) {
            int most = -1;
            for (int i = 0; i < n; ++i)
                if (z[i] > 0.0 &&
                    (most < 0 || (vapour ? start[i] < start[most] : start[i] > start[most])))
                    most = i;
            if (most < 0)
                return false;
            // The trial of that component nearly alone, the others at a millionth of their
            // ideal share.
            for (int i = 0; i < n; ++i)
                k[i] = vapour ? (i == most ? 1e-6 : 1.0) : (i == most ? 1e6 : 1.0);
            if (!settle(k, w))
                return false;
        }
        // Components absent from the state take the ratio of their fugacity coefficients too.
        double lnw[MaxN], Zw = 0.0, gres = 0.0;
        (void)incipient(k, w);
        if (!cubicLnPhi(s.t, w, P, vapour ? -1 : 1, lnw, &Zw, &gres))
            return false;
        for (int i = 0; i < n; ++i) {
            const double kv = std::exp(vapour ? lnw[i] - lnz[i] : lnz[i] - lnw[i]);
            if (!std::isfinite(kv) || !(kv > 0.0))
                return false;
            K[i] = float(kv);
        }
        return true;
    }
    // The job's own K-value model: the liquid and the vapour it is handed, the incipient phase
    // settled by successive substitution. K-values the model substituted for a phase it could
    // not describe are not the state's.
    const int before = cubicSubstitutionCount();
    float x[MaxN] = {}, y[MaxN] = {}, species[MaxN] = {};
    bool settled = false;
    for (int step = 0; step < MostSteps && !settled; ++step) {
        if (!incipient(k, w))
            break;
        for (int i = 0; i < n; ++i) {
            x[i] = float(vapour ? w[i] : z[i]);
            y[i] = float(vapour ? z[i] : w[i]);
        }
        std::fill_n(Kf, n, 0.0f);
        MDL_KVL(y, x, T, P, Kf, species);
        double change = 0.0;
        bool sound = true;
        for (int i = 0; i < n && sound; ++i) {
            sound = std::isfinite(Kf[i]) && Kf[i] > 0.0f && Kf[i] < 1e6f;
            if (sound && z[i] > 0.0)
                change = std::max(change, std::fabs(std::log(double(Kf[i]) / k[i])));
            if (sound)
                k[i] = Kf[i];
        }
        if (!sound)
            break;
        settled = change < 1e-6;
    }
    const bool substituted = cubicSubstitutionCount() != before;
    restoreCubicSubstitutionCount(before);
    bool trivial = true, floor = true;
    for (int i = 0; i < n; ++i) {
        trivial = trivial && std::fabs(k[i] - 1.0) < 1e-6;
        floor = floor && Kf[i] == 1e-10f;
    }
    if (!settled || substituted || trivial || floor)
        return false;
    for (int i = 0; i < n; ++i)
        K[i] = float(k[i]);
    return true;
}

} // namespace tav::flash
