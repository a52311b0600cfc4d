// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// First estimate of the vapour fraction of a flash.
#include "engine/thermo/VfEstimate.h"

#include "engine/CompData.h"
#include "engine/Lanes.h"
#include "engine/thermo/CompRecords.h"

namespace {

/// Newton steps from x = 0.5 on the Rachford-Rice residual of the vapour fraction.
constexpr int EstimateSteps = 5;

/// Component i's terms of a step at x, added to the residual g and its derivative dg.
[[gnu::always_inline]] inline void
estimateStepTerms(int i, double x, const float* z, const float* K, double& g, double& dg)
{
    const double km1 = static_cast<double>(K[i]) - 1.0;
    double d = 1.0 + x * km1;
    if (d == 0.0)
        d = 1e-20;
    g -= z[i] * km1 / d;
    dg += z[i] * km1 * km1 / (d * d);
}

/// The step from x with the sums g and dg, kept within (0, 1); false where there is no slope.
[[gnu::always_inline]] inline bool estimateStep(double& x, double g, double dg)
{
    if (dg == 0.0)
        return false;
    const double next = x - g / dg;
    if (next < 0.0)
        x = x / 2.0;
    else if (next > 1.0)
        x = (x + 1.0) / 2.0;
    else
        x = next;
    return true;
}

#if TAV_LANES
/// estv with the components by fours, each lane formed as estimateStepTerms forms its component;
/// K - 1 and the numerators of the terms, the same at every step, formed once.
__attribute__((target("avx2"))) double estvLanes(const float* z, const float* K)
{
    using namespace tav::lanes;
    const int n = nc;
    const int m = n / 4 * 4;
    double km1[MaxComps], zk[MaxComps], zkk[MaxComps];
    const __m256d one = _mm256_set1_pd(1.0), tiny = _mm256_set1_pd(1e-20);
    for (int i = 0; i < m; i += 4) {
        const __m256d k = _mm256_sub_pd(load4(K + i), one);
        const __m256d t = _mm256_mul_pd(load4(z + i), k);
        _mm256_storeu_pd(km1 + i, k);
        _mm256_storeu_pd(zk + i, t);
        _mm256_storeu_pd(zkk + i, _mm256_mul_pd(t, k));
    }
    double x = 0.5;
    for (int s = 0; s < EstimateSteps; ++s) {
        double g = 0.0, dg = 0.0;
        const __m256d vx = _mm256_set1_pd(x);
        for (int i = 0; i < m; i += 4) {
            const __m256d d = nonZero(_mm256_add_pd(one, _mm256_mul_pd(vx, load4(km1 + i))), tiny);
            alignas(32) double t[4], dt[4];
            _mm256_store_pd(t, _mm256_div_pd(load4(zk + i), d));
            _mm256_store_pd(dt, _mm256_div_pd(load4(zkk + i), _mm256_mul_pd(d, d)));
            for (int j = 0; j < 4; ++j) {
                g -= t[j];
                dg += dt[j];
            }
        }
        for (int i = m; i < n; ++i)
            estimateStepTerms(i, x, z, K, g, dg);
        if (!estimateStep(x, g, dg))
            break;
    }
    return x;
}
#endif

} // namespace

void estv(double* v, float* z, float* K)
{
#if TAV_LANES
    // (A few components are bound by the steps' latency, not by their quotients.)
    if (tav::lanes::available && nc >= 8) {
        *v = estvLanes(z, K);
        return;
    }
#endif
    double x = 0.5;
    for (int s = 0; s < EstimateSteps; ++s) {
        double g = 0.0, dg = 0.0;
        for (int i = 0; i < nc; ++i)
            estimateStepTerms(i, x, z, K, g, dg);
        if (!estimateStep(x, g, dg))
            break;
    }
    *v = x;
}
