// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The results view of the batch units.
#include "services/batch/BatchResults.h"

#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/idnames.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "platform/Host.h"
#include "services/batch/BatchColumnViews.h"
#include "services/batch/BreaHistory.h"
#include "services/batch/DvslHistory.h"
#include "services/reports/PropertyTableCommands.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr short BatchColumnUnit = tav::unitCode(tav::UnitType::BatchColumn);
constexpr short BatchReactorUnit = tav::unitCode(tav::UnitType::BatchReactor);
constexpr short DynamicVesselUnit = tav::unitCode(tav::UnitType::DynamicVessel);

} // namespace

void view_batch()
{
    short types[3] = {BatchColumnUnit, BatchReactorUnit, DynamicVesselUnit};
    short ids[1] = {0};
    char prompt[100] = {};
    std::strncpy(prompt, tav::messageText(1804).c_str(), sizeof prompt - 1);
    if (Sel_Unit_Ids(ids, 1, 3, types, prompt) < 1 || ids[0] <= 0)
        return;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, ids[0]) != 0)
        return;
    if (Dynamics >= 2) {
        std::vector<short> streams;
        for (short s : e.streams) {
            if (s == 0)
                break;
            streams.push_back(short(std::abs(s)));
        }
        if (!streams.empty())
            view_streams(short(streams.size()), streams.data());
        return;
    }
    if (e.type == BatchReactorUnit)
        print_brea_history(ids[0], 1);
    else if (e.type == DynamicVesselUnit)
        Print_DVSL_History(ids[0], 1);
    else
        View_Batch_Column(ids[0], short(std::clamp(Get_Global_Comp_Flow() + 1, 1, 12)), 1, 0);
}
