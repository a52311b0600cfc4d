// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's configuration record.
#include "services/batch/BreaRecords.h"

#include "engine/casefiles.h"
#include "engine/records.h"
#include "engine/thermo/KineticRxnTable.h"
#include "services/BreaStepData.h"
#include "services/batch/UnitRecordFile.h"
#include "services/checks/KineticReactionSet.h"
#include "unitops/reactors/BreaParams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

std::vector<BREA_SAVE> rgs_mem;

namespace tav::batch {

bool readBreaRecord(short unit, BREA_INPUT& rec)
{
    return readUnitRecordFile(unit, "BR_C", &rec, sizeof rec);
}

bool writeBreaRecord(short unit, const BREA_INPUT& rec)
{
    return writeUnitRecordFile(unit, "BR_C", &rec, sizeof rec);
}

} // namespace tav::batch

// The record's fields sit where those of an old job's batch-reactor record do.
void Copy_BR_C_To_Params(const BREA_INPUT* rec, EBUFFER* unit)
{
    if (rec)
        move_brea_step_data(reinterpret_cast<const unsigned char*>(rec), unit);
}

// The unit record holds parameter k at params[k - 1]; the zones' initial pressure, temperature
// and fill fraction are the floats 24, 25 and 34 of a zone, the agitator speed the float 14 of
// the vessel block.
void Copy_Params_To_BR_C(BREA_INPUT* rec, const EBUFFER* unit)
{
    if (!rec || !unit)
        return;
    rec->chargeT = unit->params[tav::brea::ChargeTemperature];
    rec->chargeP = unit->params[tav::brea::ChargePressure];
    rec->initialWallT = unit->params[tav::brea::InitialWallTemperature];
    rec->vessel[14] = unit->params[tav::brea::AgitatorSpeed];
    for (int i = 0; i < 7; ++i) {
        rec->zones[i].values[25] = unit->params[65 + 5 * i];
        rec->zones[i].values[24] = unit->params[66 + 5 * i];
        rec->zones[i].values[34] = unit->params[67 + 5 * i];
    }
}

void Update_BR_TQ_Profile(const EBUFFER* unit, double minutes)
{
    if (!unit)
        return;
    // The unit record holds parameter k at params[k - 1].
    const int mode = int(unit->params[tav::brea::ThermalMode]);
    if (mode != 4 && mode != 6)
        return;
    tav::checks::KineticReactionSet set;
    tav::checks::loadKineticReactionSet(
        unit->id, std::max(0, int(unit->params[tav::brea::NumberOfReactions])), set);
    std::vector<std::pair<float, float>> points;
    for (const auto& [time, value] : set.table.pairs())
        if (value != 0.0f)
            points.emplace_back(float(time - minutes / 60.0), value);
    set.table.setPairs(std::move(points));
    (void)tav::checks::writeKineticReactionSet(unit->id, set.table);
}
