// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's configuration record.
#include "services/batch/BreaRecords.h"

#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/layouts/BreaParams.h"
#include "engine/records.h"
#include "engine/thermo/KineticRxnTable.h"
#include "platform/FileHandles.h"
#include "services/BreaStepData.h"
#include "services/batch/UnitRecordFile.h"
#include "services/checks/KineticReactionSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

std::vector<BREA_SAVE> rgs_mem;

namespace tav::batch {

bool recordBreaNotCalculated(EBUFFER& e, float hours)
{
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(e.id, "$BRH", &notEmpty);
    if (fd < 0)
        return false;
    const std::int64_t bytes = 664 + 12 * std::int64_t(std::clamp<int>(nc, 0, 200));
    const std::int64_t length = tav::fileLength(fd);
    int n = length > 0 ? int(length / bytes) : 0;
    // The records the failed calculation wrote for this step are replaced, those before kept.
    BREA_SAVE rec {};
    while (n > 0) {
        if (Read_BREA_hist_rec(fd, n, &rec) != 0)
            break;
        float at = 0.0f;
        std::memcpy(&at, rec.head + 4 * BrhTime, sizeof at);
        if (at < hours - 1e-6f * std::max(1.0f, std::fabs(hours)))
            break;
        --n;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float head[sizeof rec.head / sizeof(float)];
    std::fill(std::begin(head), std::end(head), nan);
    head[BrhTime] = hours;
    std::memcpy(rec.head, head, sizeof rec.head);
    std::fill(std::begin(rec.first), std::end(rec.first), nan);
    std::fill(std::begin(rec.second), std::end(rec.second), nan);
    std::fill(std::begin(rec.third), std::end(rec.third), nan);
    Save_BREA_hist_rec(fd, n + 1, &rec);
    tav::fileClose(fd);
    e.params[42] = float(n + 2);
    return true;
}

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
