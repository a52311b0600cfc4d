// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Taking the solid components out of a composition and putting them back.
#include "engine/flash/SolidsRemoval.h"

#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"

void rmvsol(float* x, float* solids)
{
    for (short i = 0; i < nc; ++i)
        solids[i] = 0.0f;
    for (short s = 0; s < nsolid && s < 20; ++s) {
        const short i = static_cast<short>(isolid[s] - 1);
        if (i < 0 || i >= nc)
            continue;
        if (nspecies > 0 && comp_map[i] >= 0)
            continue;
        solids[i] = x[i];
        x[i] = 0.0f;
    }
}

void backsol(float* x, float* solids)
{
    for (short s = 0; s < nsolid && s < 20; ++s) {
        const short i = static_cast<short>(isolid[s] - 1);
        if (i >= 0 && i < nc)
            x[i] += solids[i];
    }
}
