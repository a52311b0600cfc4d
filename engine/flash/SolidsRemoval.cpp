// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Taking the solid components out of a composition and putting them back.
#include "engine/flash/SolidsRemoval.h"

#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"

namespace {

/// Component position of solid j, or -1 when it is not set aside.
int setAsidePosition(int j)
{
    const int c = isolid[j] - 1;
    if (c < 0 || c >= nc)
        return -1;
    if (nspecies > 0 && ignore_elec == 0 && comp_map[c] >= 0)
        return -1;
    return c;
}

} // namespace

void rmvsol(float* flows, float* solids)
{
    for (int j = 0; j < nsolid && j < 20; ++j)
        solids[j] = 0.0f;
    for (int j = 0; j < nsolid && j < 20; ++j) {
        const int c = setAsidePosition(j);
        if (c < 0)
            continue;
        solids[j] = flows[c];
        flows[c] = 0.0f;
    }
}

void backsol(float* flows, float* solids)
{
    for (int j = 0; j < nsolid && j < 20; ++j) {
        const int c = setAsidePosition(j);
        if (c >= 0)
            flows[c] = solids[j];
    }
}
