// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Definitions of the job's component and species lists and the component position look-ups.
#include "engine/thermo/JobComponents.h"

#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

short idcom[MaxComps] = {};
short id_species[MaxComps] = {};
short comp_map[MaxComps] = {};
short true_species = 0;
short solid_ID[20] = {};
short id_henry[20] = {};
short LocCompID[MaxComps] = {};
short LocCompSource[MaxComps] = {};
short nLocComps = 0;
short LocalUserDataBase = 0;
char CFormula[MaxComps][40] = {};
char CCasNo[MaxComps][20] = {};

namespace {

// No component is an electrolyte species until the species list is loaded.
const bool compMapCleared = (std::fill(std::begin(comp_map), std::end(comp_map), short {-1}), true);

} // namespace

short CompPosition(short id, short* ids, short n)
{
    const short p = member(id, ids, n);
    if (p >= 0 || id <= 6000)
        return p;
    for (int k = nLocComps - 1; k >= 0; --k)
        if (LocCompSource[k] == id)
            return member(LocCompID[k], ids, n);
    return -1;
}

short NewCompInOldPosition(short id, short* ids, short n)
{
    const short a = static_cast<short>(std::abs(id));
    const int m = n < MaxComps ? n : MaxComps;
    const short p = member(a, ids, m);
    if (p >= 0 || a < 5501 || a > 6000)
        return p;
    for (int k = 0; k < nLocComps; ++k)
        if (LocCompID[k] == a)
            return member(LocCompSource[k], ids, m);
    return -1;
}

namespace tav {

void resetJobComponents()
{
    std::memset(idcom, 0, sizeof(idcom));
    std::memset(id_species, 0, sizeof(id_species));
    for (short& m : comp_map)
        m = -1;
    true_species = 0;
    std::memset(solid_ID, 0, sizeof(solid_ID));
    std::memset(id_henry, 0, sizeof(id_henry));
    std::memset(LocCompID, 0, sizeof(LocCompID));
    std::memset(LocCompSource, 0, sizeof(LocCompSource));
    nLocComps = 0;
    LocalUserDataBase = 0;
    std::memset(CFormula, 0, sizeof(CFormula));
    std::memset(CCasNo, 0, sizeof(CCasNo));
}

bool listedSolid(short i)
{
    for (short s = 0; s < nsolid && s < 20; ++s)
        if (isolid[s] - 1 == i)
            return true;
    return false;
}

} // namespace tav
