// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Values of typed component data items.
#include "compdb/ItemValues.h"

#include "basekit/NkDippr.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkUnifac.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "basekit/Warnings.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace tav::compdb {

// The runtime type of the item decides the result: an Nkf or an Nkw has its value widened to
// double. A null item or one of another type returns false and leaves v as it was, so v must not
// be read without testing the result.
bool scalarValue(const NkData* item, double& v)
{
    if (const auto* f = dynamic_cast<const Nkf*>(item)) {
        v = f->GetValue();
        return true;
    }
    if (const auto* w = dynamic_cast<const Nkw*>(item)) {
        v = w->GetValue();
        return true;
    }
    return false;
}

DipprValues dipprValues(const Nkv& item, unsigned dataId)
{
    NkDippr d(dataId);
    d.Init(item);
    DipprValues v;
    d.Unload(v.equation, v.lower, v.lowerValue, v.upper, v.upperValue, v.coef[0], v.coef[1],
             v.coef[2], v.coef[3], v.coef[4]);
    return v;
}

int unifacGroups(const Nkv& item, unsigned compId, std::int32_t (&groups)[8][2])
{
    NkUnifac u;
    u.Init(item);
    std::vector<std::string> names;
    NkIntVector counts;
    const int n = u.Unload(names, counts, 0);
    if (n > 8)
        PutWarning(55025u, compId, static_cast<unsigned>(n));
    // The array has room for 8 pairs, so a component with 11 groups is reported above and only
    // indices 0 to 7 are filled. Pairs from kept onwards are not written and keep what the caller
    // put there.
    const int kept = n > 8 ? 8 : n;
    for (int k = 0; k < kept; ++k) {
        // The count goes first and the subgroup number, held as text, second: a count of 2 with
        // the name "15" gives {2, 15}. An index past the end of either list gives 0.
        groups[k][0] = k < counts.GetSize() ? counts[k] : 0;
        groups[k][1] = k < static_cast<int>(names.size())
                           ? std::atoi(names[static_cast<std::size_t>(k)].c_str())
                           : 0;
    }
    return kept > 0 ? kept : 0;
}

} // namespace tav::compdb
