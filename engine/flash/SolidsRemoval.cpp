// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Taking the solid components out of a composition and putting them back.
#include "engine/flash/SolidsRemoval.h"

#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"

#include <algorithm>

int solidEntries()
{
    // A negative nsolid gives 0 entries, 25 gives 20.
    return std::clamp<int>(nsolid, 0, 20);
}

int setAsideComponent(int j)
{
    // isolid counts from 1: 3 gives c = 2, and 0 gives -1, which the range check rejects.
    const int c = isolid[j] - 1;
    if (c < 0 || c >= nc)
        return -1;
    if (nspecies > 0 && ignore_elec == 0 && comp_map[c] >= 0)
        return -1;
    return c;
}

void rmvsol(float* flows, float* solids)
{
    const int n = solidEntries();
    // Cleared first, so entries skipped below read 0 rather than a stale amount.
    for (int j = 0; j < n; ++j)
        solids[j] = 0.0f;
    for (int j = 0; j < n; ++j) {
        const int c = setAsideComponent(j);
        if (c < 0)
            continue;
        solids[j] = flows[c];
        flows[c] = 0.0f;
    }
}

void backsol(float* flows, float* solids)
{
    for (int j = 0, n = solidEntries(); j < n; ++j) {
        const int c = setAsideComponent(j);
        // Overwrites rather than adds; it matches rmvsol's choice only while nsolid, isolid and
        // the electrolyte globals stay unchanged in between.
        if (c >= 0)
            flows[c] = solids[j];
    }
}
