// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flash calculator of dummy streams.
#include "previous/streamkit4/gui/FlashCalc.h"

#include "basekit/NkObArray.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/streamkit4/FlashCalcIDs.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/gui/StreamDlg.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>

namespace vq4 {

void FlashCalc(NkFSheetAssembly* assembly)
{
    const int read = GetSysInt("DSCount", 4);
    const int n = std::clamp(read, 1, DummyStreamSlots);
    if (n != read)
        SetSysInt("DSCount", n);
    DummyStreamIDs ids = ReadDummyStreamIDs();
    unsigned next = assembly ? assembly->GetNextStreamRecID() : 1u;
    for (int i = 0; i < n; ++i) {
        if (ids[std::size_t(i)] != 0)
            continue;
        while (FindStreamByRecID(next))
            ++next;
        ids[std::size_t(i)] = next++;
    }
    {
        NkObArray list;
        const std::string label = tav::res::loadString(43736);
        for (int i = 0; i < n; ++i)
            list.Add(new StreamID(ids[std::size_t(i)], int(ids[std::size_t(i)]), label));
        // The dialog closes its stream store when it goes, so that what it stored is seen below.
        StreamDlg dialog(list, nullptr, 0, 0);
        dialog.DoModal();
    }
    // Slots whose streams were not stored lie at or above the next free record id.
    next = assembly ? assembly->GetNextStreamRecID() : 1u;
    for (unsigned& id : ids)
        if (id >= next)
            id = 0;
    WriteDummyStreamIDs(ids);
}

} // namespace vq4
