// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Mass and mean molecular weight of a composition over the job's components.
#include "engine/props/MixtureMass.h"

#include "engine/thermo/JobComponents.h"

float fmass(float* x)
{
    float m = 0.0f;
    for (short i = 0; i < nc; ++i)
        m += x[i] * cmp[i]->mw;
    return m;
}

float mweight(float* x)
{
    float s = 0.0f;
    for (short i = 0; i < nc; ++i)
        s += x[i];
    return s > 0.0f ? fmass(x) / s : 0.0f;
}
