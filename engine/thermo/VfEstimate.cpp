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

/// The terms of a step that are the same at every step, per component: K - 1 and the numerators
/// z (K - 1) and z (K - 1)^2 of the residual's and the derivative's terms.
struct EstimateTerms
{
    double km1[MaxComps], zk[MaxComps], zkk[MaxComps];
};

/// Component i's terms formed once, as every step would form them.
[[gnu::always_inline]] inline void
estimateTerms(int i, const float* z, const float* K, EstimateTerms& t)
{
    const double km1 = static_cast<double>(K[i]) - 1.0;
    t.km1[i] = km1;
    t.zk[i] = z[i] * km1;
    t.zkk[i] = t.zk[i] * km1;
}

/// Component i's terms of a step at x, added to the residual g and its derivative dg.
[[gnu::always_inline]] inline void
estimateStepTerms(int i, double x, const EstimateTerms& t, double& g, double& dg)
{
    double d = 1.0 + x * t.km1[i];
    if (d == 0.0)
        d = 1e-20;
    g -= t.zk[i] / d;
    dg += t.zkk[i] / (d * d);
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
/// estv with the components by fours, each lane formed as estimateTerms and estimateStepTerms
/// form its component.
__attribute__((target("avx2"))) double estvLanes(const float* z, const float* K)
{
    using namespace tav::lanes;
    EstimateTerms t;
    const int n = nc;
    const int m = n / 4 * 4;
    const __m256d one = _mm256_set1_pd(1.0), tiny = _mm256_set1_pd(1e-20);
    for (int i = 0; i < m; i += 4) {
        const __m256d k = _mm256_sub_pd(load4(K + i), one);
        const __m256d zk = _mm256_mul_pd(load4(z + i), k);
        _mm256_storeu_pd(t.km1 + i, k);
        _mm256_storeu_pd(t.zk + i, zk);
        _mm256_storeu_pd(t.zkk + i, _mm256_mul_pd(zk, k));
    }
    for (int i = m; i < n; ++i)
        estimateTerms(i, z, K, t);
    double x = 0.5;
    for (int s = 0; s < EstimateSteps; ++s) {
        double g = 0.0, dg = 0.0;
        const __m256d vx = _mm256_set1_pd(x);
        for (int i = 0; i < m; i += 4) {
            const __m256d d =
                nonZero(_mm256_add_pd(one, _mm256_mul_pd(vx, load4(t.km1 + i))), tiny);
            alignas(32) double q[4], dq[4];
            _mm256_store_pd(q, _mm256_div_pd(load4(t.zk + i), d));
            _mm256_store_pd(dq, _mm256_div_pd(load4(t.zkk + i), _mm256_mul_pd(d, d)));
            for (int j = 0; j < 4; ++j) {
                g -= q[j];
                dg += dq[j];
            }
        }
        for (int i = m; i < n; ++i)
            estimateStepTerms(i, x, t, g, dg);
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
    // (Below four components there is no lane group; from four the steps take fewer
    // instructions by lanes in the same time, bound as they are by the steps' latency.)
    if (tav::lanes::available && nc >= 4) {
        *v = estvLanes(z, K);
        return;
    }
#endif
    EstimateTerms t;
    const int n = nc;
    for (int i = 0; i < n; ++i)
        estimateTerms(i, z, K, t);
    double x = 0.5;
    for (int s = 0; s < EstimateSteps; ++s) {
        double g = 0.0, dg = 0.0;
        for (int i = 0; i < n; ++i)
            estimateStepTerms(i, x, t, g, dg);
        if (!estimateStep(x, g, dg))
            break;
    }
    *v = x;
}
