// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Hengstebeck command: the column picked on the flowsheet, its tray profile read and drawn
/// by the thermo library's Hengstebeck window.
#include "compdb/NkCompArray.h"
#include "engine/UpCalls.h"
#include "previous/RODERE/Hengstebeck.h"
#include "previous/RODERE/gui/PhaseWindows.h"
#include "previous/legacycalc/Hengstebeck.h"
#include "resources/sharedres/ResourceChain.h"

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

void Hengstebeck()
{
    std::vector<short> types = HengstebeckColumnTypes();
    std::string prompt = tav::res::loadString(43885);
    // The flowsheet's filtered pick: only units of the four column types can be chosen.
    short id = 0;
    if (SelectUnitOpsOnPFD(&id, 1, int(types.size()), types.data(), prompt.data()) != 1 || id <= 0)
        return;
    const NkCompArray* list = GetCompArray();
    const int n = list ? list->GetSize() : 0;
    std::unique_ptr<TrayInfo[]> trays;
    const int count = ReadHengstebeckProfile(id, n, trays);
    if (count < 0)
        return;
    HengstebeckPlot(id, count, trays.get());
}

} // namespace vq4
