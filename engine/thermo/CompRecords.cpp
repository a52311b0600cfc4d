// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine tables of component records and their job reset.
#include "engine/thermo/CompRecords.h"

#include "engine/utilities.h"

CP_RECORD* cmp[MaxComps] = {};
CHEMC_RECORD* chc[MaxComps] = {};
COMP_MISC* chd[MaxComps] = {};
ION_DATA* ion_prop[MaxComps] = {};

namespace tav {

short classNoFromBits(const CLASSBITS& bits)
{
    for (int i = 0; i < 32; ++i)
        if (bits.bits[i / 8] & (1u << (i % 8)))
            return static_cast<short>(i + 1);
    return 0;
}

void freeComponentRecords()
{
    for (int i = 0; i < MaxComps; ++i) {
        dfree(cmp[i]);
        dfree(chc[i]);
        dfree(chd[i]);
        dfree(ion_prop[i]);
        cmp[i] = nullptr;
        chc[i] = nullptr;
        chd[i] = nullptr;
        ion_prop[i] = nullptr;
    }
}

} // namespace tav
