// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Batch-reactor step data of old jobs.
#include "services/BreaStepData.h"

#include "engine/layouts/BreaParams.h"
#include "engine/records.h"

#include <cstring>

namespace {

float at(const unsigned char* record, int offset)
{
    float v = 0.0f;
    std::memcpy(&v, record + offset, sizeof v);
    return v;
}

} // namespace

void move_brea_step_data(const unsigned char* oldRecord, EBUFFER* unit)
{
    if (!oldRecord || !unit)
        return;
    unit->params[tav::brea::ChargeTemperature] = at(oldRecord, 804);
    unit->params[tav::brea::ChargePressure] = at(oldRecord, 812);
    unit->params[tav::brea::InitialWallTemperature] = at(oldRecord, 1872);
    unit->params[tav::brea::AgitatorSpeed] = at(oldRecord, 1736);
    for (int i = 0; i < 7; ++i) {
        unit->params[65 + 5 * i] = at(oldRecord, 1980 + 200 * i);
        unit->params[66 + 5 * i] = at(oldRecord, 1976 + 200 * i);
        unit->params[67 + 5 * i] = at(oldRecord, 2016 + 200 * i);
    }
}
