// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Four double-precision lanes (256-bit vectors) for the engine's loops over the components, where
/// the processor has them: four quotients of a flash's inner loops in one instruction. Each lane
/// forms its value with the operations and in the order of the component-by-component form
/// (multiply, then add: no fused multiply-add), so that the results agree to the last bit; sums
/// over the components are added in component order by the callers.
#pragma once

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define TAV_LANES 1
#include <immintrin.h>

namespace tav::lanes {

/// Whether the processor has 256-bit vectors, found once at load time (false before then: the
/// component-by-component forms serve).
inline const bool available = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

/// Four values of an array in double precision (exact for single-precision ones).
__attribute__((target("avx2"), always_inline)) inline __m256d load4(const float* v)
{
    return _mm256_cvtps_pd(_mm_loadu_ps(v));
}

__attribute__((target("avx2"), always_inline)) inline __m256d load4(const double* v)
{
    return _mm256_loadu_pd(v);
}

/// Four values rounded to single precision, each as a cast rounds it.
__attribute__((target("avx2"), always_inline)) inline void store4(float* out, __m256d v)
{
    _mm_storeu_ps(out, _mm256_cvtpd_ps(v));
}

/// d, with `instead` in the lanes where d is zero (either sign).
__attribute__((target("avx2"), always_inline)) inline __m256d nonZero(__m256d d, __m256d instead)
{
    return _mm256_blendv_pd(d, instead, _mm256_cmp_pd(d, _mm256_setzero_pd(), _CMP_EQ_OQ));
}

} // namespace tav::lanes

#endif
