// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exponential of an array of doubles, four at a time where the processor has 256-bit
/// vectors.
#include "engine/flash/VectorExp.h"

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
constexpr double InvLn2 = 1.4426950408889634074;
/// ln 2 = Ln2High + Ln2Low, Ln2High with its last 21 bits zero, so that k Ln2High is exact for
/// every k formed here and x - k Ln2High loses nothing.
constexpr double Ln2High = 0x1.62e42feep-1;
constexpr double Ln2Low = 0x1.a39ef35793c76p-33;
/// 1.5 2^52: adding it rounds a number below 2^51 to an integer held in the low mantissa bits.
constexpr double RoundShift = 0x1.8p52;

/// The Taylor coefficients 1/k! of exp for k = 2 ... 13: for |r| <= ln 2 / 2 the remainder lies
/// below 5e-18 of exp(r).
constexpr double C2 = 1.0 / 2.0;
constexpr double C3 = 1.0 / 6.0;
constexpr double C4 = 1.0 / 24.0;
constexpr double C5 = 1.0 / 120.0;
constexpr double C6 = 1.0 / 720.0;
constexpr double C7 = 1.0 / 5040.0;
constexpr double C8 = 1.0 / 40320.0;
constexpr double C9 = 1.0 / 362880.0;
constexpr double C10 = 1.0 / 3628800.0;
constexpr double C11 = 1.0 / 39916800.0;
constexpr double C12 = 1.0 / 479001600.0;
constexpr double C13 = 1.0 / 6227020800.0;

/// The form of one argument, |x| <= ExpArgumentBound: x = k ln 2 + r, exp(x) = 2^k (1 + r + r^2
/// q(r)), q by Estrin's scheme (its pairs of terms need not wait for each other). The vector form
/// takes the same steps in the same order, so that both give the same bits.
inline double expScalar(double x)
{
    const double shifted = x * InvLn2 + RoundShift;
    const double k = shifted - RoundShift;
    const double r = (x - k * Ln2High) - k * Ln2Low;
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double r8 = r4 * r4;
    const double q = ((C2 + C3 * r) + (C4 + C5 * r) * r2) +
                     ((C6 + C7 * r) + (C8 + C9 * r) * r2) * r4 +
                     ((C10 + C11 * r) + (C12 + C13 * r) * r2) * r8;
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
    return std::fabs(x) <= ExpArgumentBound ? expScalar(x) : std::exp(x);
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
/// Whether the processor has 256-bit vectors, found once at load time.
const bool s_avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

/// a + b r in each lane.
__attribute__((target("avx2"), always_inline)) inline __m256d linear(double a, double b, __m256d r)
{
    return _mm256_add_pd(_mm256_set1_pd(a), _mm256_mul_pd(_mm256_set1_pd(b), r));
}

/// expScalar of four arguments in one register (multiply, then add: no fused multiply-add, as the
/// scalar form).
__attribute__((target("avx2"), always_inline)) inline __m256d expFour(__m256d x)
{
    const __m256d shift = _mm256_set1_pd(RoundShift);
    const __m256d shifted = _mm256_add_pd(_mm256_mul_pd(x, _mm256_set1_pd(InvLn2)), shift);
    const __m256d k = _mm256_sub_pd(shifted, shift);
    const __m256d r = _mm256_sub_pd(_mm256_sub_pd(x, _mm256_mul_pd(k, _mm256_set1_pd(Ln2High))),
                                    _mm256_mul_pd(k, _mm256_set1_pd(Ln2Low)));
    const __m256d r2 = _mm256_mul_pd(r, r);
    const __m256d r4 = _mm256_mul_pd(r2, r2);
    const __m256d r8 = _mm256_mul_pd(r4, r4);
    const __m256d q0 = _mm256_add_pd(linear(C2, C3, r), _mm256_mul_pd(linear(C4, C5, r), r2));
    const __m256d q1 = _mm256_add_pd(linear(C6, C7, r), _mm256_mul_pd(linear(C8, C9, r), r2));
    const __m256d q2 = _mm256_add_pd(linear(C10, C11, r), _mm256_mul_pd(linear(C12, C13, r), r2));
    const __m256d q =
        _mm256_add_pd(_mm256_add_pd(q0, _mm256_mul_pd(q1, r4)), _mm256_mul_pd(q2, r8));
    const __m256d p = _mm256_add_pd(_mm256_set1_pd(1.0), _mm256_add_pd(r, _mm256_mul_pd(r2, q)));
    const __m256i scale = _mm256_slli_epi64(
        _mm256_add_epi64(_mm256_castpd_si256(shifted), _mm256_set1_epi64x(1023)), 52);
    return _mm256_mul_pd(p, _mm256_castsi256_pd(scale));
}

/// The first components (by fours) of expArray; returns how many it formed.
__attribute__((target("avx2"))) int expArrayAvx2(int n, const double* x, double* out)
{
    const __m256d bound = _mm256_set1_pd(ExpArgumentBound);
    const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d v = _mm256_loadu_pd(x + i);
        // Ordered comparison: an undefined argument fails it too.
        const int inside =
            _mm256_movemask_pd(_mm256_cmp_pd(_mm256_and_pd(v, absMask), bound, _CMP_LE_OQ));
        if (inside == 0xf) {
            _mm256_storeu_pd(out + i, expFour(v));
        } else {
            for (int k = 0; k < 4; ++k)
                out[i + k] = expOne(x[i + k]);
        }
    }
    return i;
}
#endif

} // namespace

void expArray(int n, const double* x, double* out)
{
    int i = 0;
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    if (s_avx2)
        i = expArrayAvx2(n, x, out);
#endif
    for (; i < n; ++i)
        out[i] = expOne(x[i]);
}

} // namespace tav::flash
