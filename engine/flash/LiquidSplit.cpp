// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The liquid-liquid routines of the three-phase option as far as this build has them: callers
/// get a clear report that the routine is missing instead of a made-up split.
#include "engine/flash/LiquidSplit.h"

#include "engine/CompData.h"
#include "engine/thermo/ModelAvailability.h"

void llvkv(float*, float*, double, double, float* K, float*)
{
    tav::reportModelUnavailable("three-phase liquid-liquid K-values");
    for (int i = 0; i < nc && K; ++i)
        K[i] = 1.0f;
}

void Split_Two_Liqs(
    float* feed, double, double, double, float* liquid1, float* liquid2, float*, float*)
{
    double total = 0.0;
    for (int i = 0; i < nc && feed; ++i)
        total += feed[i];
    const bool empty = total < 1e-8;
    if (!empty)
        tav::reportModelUnavailable("liquid-liquid split of a liquid into two liquid phases");
    for (int i = 0; i < nc; ++i) {
        if (liquid1)
            liquid1[i] = empty || !feed ? 0.0f : feed[i];
        if (liquid2)
            liquid2[i] = 0.0f;
    }
}
