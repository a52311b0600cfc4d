// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's component-list, electrolyte-list and component-selection dialogs.
#include "previous/legacycalc/gui/CompListDialogs.h"

#include "compdb/NkCompArray.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdb4/gui/CompSelect4.h"
#include "previous/complist4/gui/CompListDlgs4.h"

#include <algorithm>

namespace vq4 {

int Edit_Component_List(short* ids, short* count, int maximum)
{
    // Written before the dialog runs, so ids needs room for one entry even when maximum is 0.
    ids[0] = 0;
    *count = 0;
    NkCompArray list;
    if (EditComponentClassesList(list, 42926) != 1)
        return 0;
    // A negative maximum counts as 0; ids chosen beyond the maximum are dropped without a message.
    const int n = std::clamp(list.GetSize(), 0, std::max(maximum, 0));
    for (int i = 0; i < n; ++i)
        ids[i] = short(list.GetCompID(i));
    *count = short(n);
    return 1;
}

void Popup_Elec_List()
{
    PopupElecList();
}

short Select_Component()
{
    // GetSelCompID is read only after the answer 1.
    return PopupSelComp(42972) == 1 ? short(GetSelCompID()) : short(0);
}

} // namespace vq4
