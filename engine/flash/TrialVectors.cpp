// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The per-component arithmetic of the stability test's trials, four components at a time where
/// the processor has 256-bit vectors. Each vector form takes the scalar form's steps in its order
/// (multiply, then add: no fused multiply-add), so that both give the same bits, and stores its
/// results four at a time, as the equation of state then loads them.
#include "engine/flash/TrialVectors.h"

#include "engine/Lanes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#include <immintrin.h>
#endif

namespace tav::flash {

namespace {

/// Beyond this |x| the result leaves the normal numbers below 2^1022 or the form's exponent
/// bits (x / ln 2 rounded, within +-1021 here) no longer hold a normal power of two.
constexpr double ExpArgumentBound = 708.0;
constexpr double ExpInvLn2 = 1.4426950408889634074;
/// ln 2 = ExpLn2High + ExpLn2Low, the first with its last 21 bits zero, so that k ExpLn2High is
/// exact for every k formed here and x - k ExpLn2High loses nothing.
constexpr double ExpLn2High = 0x1.62e42feep-1;
constexpr double ExpLn2Low = 0x1.a39ef35793c76p-33;
/// 1.5 2^52: adding it rounds a number below 2^51 to an integer held in the low mantissa bits.
constexpr double ExpRoundShift = 0x1.8p52;
/// The Taylor coefficients 1/k! of exp for k = 2 ... 13: for |r| <= ln 2 / 2 the remainder lies
/// below 5e-18 of exp(r).
constexpr double ExpTaylor[12] = {1.0 / 2.0,        1.0 / 6.0,         1.0 / 24.0,
                                  1.0 / 120.0,      1.0 / 720.0,       1.0 / 5040.0,
                                  1.0 / 40320.0,    1.0 / 362880.0,    1.0 / 3628800.0,
                                  1.0 / 39916800.0, 1.0 / 479001600.0, 1.0 / 6227020800.0};

/// exp(x) for |x| <= ExpArgumentBound: x = k ln 2 + r, exp(x) = 2^k (1 + r + r^2 q(r)), q by
/// Estrin's scheme (its pairs of terms need not wait for each other).
inline double expReduced(double x)
{
    const double* c = ExpTaylor;
    const double shifted = x * ExpInvLn2 + ExpRoundShift;
    const double k = shifted - ExpRoundShift;
    const double r = (x - k * ExpLn2High) - k * ExpLn2Low;
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double r8 = r4 * r4;
    const double q = ((c[0] + c[1] * r) + (c[2] + c[3] * r) * r2) +
                     ((c[4] + c[5] * r) + (c[6] + c[7] * r) * r2) * r4 +
                     ((c[8] + c[9] * r) + (c[10] + c[11] * r) * r2) * r8;
    const double p = 1.0 + (r + r2 * q);
    std::uint64_t kbits = 0;
    std::memcpy(&kbits, &shifted, sizeof kbits);
    const std::uint64_t scaleBits = (kbits + 1023) << 52;
    double scale = 0.0;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    return p * scale;
}

inline double expOne(double x)
{
    return std::fabs(x) <= ExpArgumentBound ? expReduced(x) : std::exp(x);
}

/// One component of trialStep, added to the sums in s.
inline void stepOne(int i,
                    const double* z,
                    const double* lz,
                    const double* dz,
                    const double* W,
                    const double* w,
                    const double* lnphi,
                    double* lnW,
                    double* delta,
                    TrialStep& s)
{
    if (!(z[i] > 0.0)) {
        delta[i] = 0.0;
        return;
    }
    if (w[i] > 0.0)
        s.lead += w[i] * (lnW[i] + lnphi[i] - dz[i]);
    s.beta += (W[i] - z[i]) * (lnW[i] - lz[i]);
    const double nw = dz[i] - lnphi[i];
    delta[i] = nw - lnW[i];
    s.dmax = std::max(s.dmax, std::fabs(delta[i]));
    lnW[i] = nw;
    s.r += (nw - lz[i]) * (nw - lz[i]);
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
/// a + b r in each lane.
__attribute__((target("avx2"), always_inline)) inline __m256d
expLinear(double a, double b, __m256d r)
{
    return _mm256_add_pd(_mm256_set1_pd(a), _mm256_mul_pd(_mm256_set1_pd(b), r));
}

/// expReduced of four arguments in one register.
__attribute__((target("avx2"), always_inline)) inline __m256d expFour(__m256d x)
{
    const double* c = ExpTaylor;
    const __m256d shift = _mm256_set1_pd(ExpRoundShift);
    const __m256d shifted = _mm256_add_pd(_mm256_mul_pd(x, _mm256_set1_pd(ExpInvLn2)), shift);
    const __m256d k = _mm256_sub_pd(shifted, shift);
    const __m256d r = _mm256_sub_pd(_mm256_sub_pd(x, _mm256_mul_pd(k, _mm256_set1_pd(ExpLn2High))),
                                    _mm256_mul_pd(k, _mm256_set1_pd(ExpLn2Low)));
    const __m256d r2 = _mm256_mul_pd(r, r);
    const __m256d r4 = _mm256_mul_pd(r2, r2);
    const __m256d r8 = _mm256_mul_pd(r4, r4);
    const __m256d q0 =
        _mm256_add_pd(expLinear(c[0], c[1], r), _mm256_mul_pd(expLinear(c[2], c[3], r), r2));
    const __m256d q1 =
        _mm256_add_pd(expLinear(c[4], c[5], r), _mm256_mul_pd(expLinear(c[6], c[7], r), r2));
    const __m256d q2 =
        _mm256_add_pd(expLinear(c[8], c[9], r), _mm256_mul_pd(expLinear(c[10], c[11], r), r2));
    const __m256d q =
        _mm256_add_pd(_mm256_add_pd(q0, _mm256_mul_pd(q1, r4)), _mm256_mul_pd(q2, r8));
    const __m256d p = _mm256_add_pd(_mm256_set1_pd(1.0), _mm256_add_pd(r, _mm256_mul_pd(r2, q)));
    const __m256i scale = _mm256_slli_epi64(
        _mm256_add_epi64(_mm256_castpd_si256(shifted), _mm256_set1_epi64x(1023)), 52);
    return _mm256_mul_pd(p, _mm256_castsi256_pd(scale));
}

/// exp of the four arguments at x: expFour where all lie within the bound, else one by one.
__attribute__((target("avx2"), always_inline)) inline __m256d expBlock(const double* x)
{
    const __m256d v = _mm256_loadu_pd(x);
    const __m256d magnitude =
        _mm256_and_pd(v, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL)));
    // Ordered comparison: an undefined argument fails it too.
    if (_mm256_movemask_pd(
            _mm256_cmp_pd(magnitude, _mm256_set1_pd(ExpArgumentBound), _CMP_LE_OQ)) == 0xf)
        return expFour(v);
    return _mm256_setr_pd(expOne(x[0]), expOne(x[1]), expOne(x[2]), expOne(x[3]));
}

/// The four lanes of v added to sum in their order.
__attribute__((target("avx2"), always_inline)) inline double addInOrder(double sum, __m256d v)
{
    alignas(32) double t[4];
    _mm256_store_pd(t, v);
    return ((sum + t[0]) + t[1]) + t[2] + t[3];
}

/// Lanes where z > 0 (ordered: not where z is undefined).
__attribute__((target("avx2"), always_inline)) inline __m256d presentLanes(const double* z)
{
    return _mm256_cmp_pd(_mm256_loadu_pd(z), _mm256_setzero_pd(), _CMP_GT_OQ);
}

/// The first components (by fours) of each function below; each returns how many it formed.
__attribute__((target("avx2"))) int expArrayAvx2(int n, const double* x, double* out)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm256_storeu_pd(out + i, expBlock(x + i));
    return i;
}

__attribute__((target("avx2"))) int
trialMoleNumbersAvx2(int n, const double* z, const double* lnW, double* W, double& sum)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d v = _mm256_and_pd(expBlock(lnW + i), presentLanes(z + i));
        _mm256_storeu_pd(W + i, v);
        sum = addInOrder(sum, v);
    }
    return i;
}

__attribute__((target("avx2"))) int trialSharesAvx2(int n, const double* W, double sw, double* w)
{
    const __m256d s = _mm256_set1_pd(sw);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm256_storeu_pd(w + i, _mm256_div_pd(_mm256_loadu_pd(W + i), s));
    return i;
}

__attribute__((target("avx2"))) int trialStepAvx2(int n,
                                                  const double* z,
                                                  const double* lz,
                                                  const double* dz,
                                                  const double* W,
                                                  const double* w,
                                                  const double* lnphi,
                                                  double* lnW,
                                                  double* delta,
                                                  TrialStep& s)
{
    const __m256d zero = _mm256_setzero_pd();
    const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    __m256d dmax = _mm256_set1_pd(s.dmax);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d present = presentLanes(z + i);
        const __m256d vw = _mm256_loadu_pd(w + i), vlnW = _mm256_loadu_pd(lnW + i);
        const __m256d vphi = _mm256_loadu_pd(lnphi + i), vdz = _mm256_loadu_pd(dz + i);
        const __m256d vlz = _mm256_loadu_pd(lz + i);
        // The terms of the components left out are zeros, which leave the sums as they are.
        const __m256d lead =
            _mm256_and_pd(_mm256_and_pd(present, _mm256_cmp_pd(vw, zero, _CMP_GT_OQ)),
                          _mm256_mul_pd(vw, _mm256_sub_pd(_mm256_add_pd(vlnW, vphi), vdz)));
        const __m256d beta = _mm256_and_pd(
            present, _mm256_mul_pd(_mm256_sub_pd(_mm256_loadu_pd(W + i), _mm256_loadu_pd(z + i)),
                                   _mm256_sub_pd(vlnW, vlz)));
        const __m256d nw = _mm256_sub_pd(vdz, vphi);
        const __m256d d = _mm256_and_pd(present, _mm256_sub_pd(nw, vlnW));
        const __m256d off = _mm256_sub_pd(nw, vlz);
        const __m256d r = _mm256_and_pd(present, _mm256_mul_pd(off, off));
        _mm256_storeu_pd(delta + i, d);
        _mm256_storeu_pd(lnW + i, _mm256_blendv_pd(vlnW, nw, present));
        // max(|d|, dmax) keeps dmax where |d| is undefined, as std::max(dmax, |d|) does.
        dmax = _mm256_max_pd(_mm256_and_pd(d, absMask), dmax);
        s.lead = addInOrder(s.lead, lead);
        s.beta = addInOrder(s.beta, beta);
        s.r = addInOrder(s.r, r);
    }
    alignas(32) double m[4];
    _mm256_store_pd(m, dmax);
    s.dmax = std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
    return i;
}
#endif

} // namespace

void expArray(int n, const double* x, double* out)
{
    int i = 0;
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    if (tav::lanes::available)
        i = expArrayAvx2(n, x, out);
#endif
    for (; i < n; ++i)
        out[i] = expOne(x[i]);
}

double trialMoleNumbers(int n, const double* z, const double* lnW, double* W)
{
    double sum = 0.0;
    int i = 0;
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    if (tav::lanes::available)
        i = trialMoleNumbersAvx2(n, z, lnW, W, sum);
#endif
    for (; i < n; ++i) {
        W[i] = z[i] > 0.0 ? expOne(lnW[i]) : 0.0;
        sum += W[i];
    }
    return sum;
}

void trialShares(int n, const double* W, double sw, double* w)
{
    int i = 0;
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    if (tav::lanes::available)
        i = trialSharesAvx2(n, W, sw, w);
#endif
    for (; i < n; ++i)
        w[i] = W[i] / sw;
}

TrialStep trialStep(int n,
                    const double* z,
                    const double* lz,
                    const double* dz,
                    const double* W,
                    const double* w,
                    const double* lnphi,
                    double* lnW,
                    double* delta)
{
    TrialStep s;
    int i = 0;
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    if (tav::lanes::available)
        i = trialStepAvx2(n, z, lz, dz, W, w, lnphi, lnW, delta, s);
#endif
    for (; i < n; ++i)
        stepOne(i, z, lz, dz, W, w, lnphi, lnW, delta, s);
    return s;
}

} // namespace tav::flash
