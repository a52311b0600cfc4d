// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Mass and mean molecular weight of a composition over the job's components.
#include "engine/props/MixtureMass.h"

#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"

float fmass(float* x)
{
    // Accumulated in single precision, every partial sum rounded to a float.
    float m = 0.0f;
    for (short i = 0; i < nc; ++i)
        m = m + x[i] * cmp[i]->mw;
    return m;
}

float mweight(float* x)
{
    const float total = vadd(x, nc);
    return total > 0.0f ? fmass(x) / total : 0.0f;
}
