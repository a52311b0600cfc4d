// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's time tables turned into one value per integration step: feed rate
/// schedules, draw schedules and the temperature and heat-duty profiles.
#pragma once

#include "basekit/NkVector.h"

#include <vector>

class Nkv;

namespace vq4 {

/// One row of a time table: time (h) and value (base units).
struct ScheduleRow
{
    double time;
    double value;
};

/// A schedule record: units word, row count and rows from byte 16 (time, value doubles).
struct ScheduleRecord
{
    unsigned units = 0;
    std::vector<ScheduleRow> rows;
};

/// The record of an Nkv block; false when the block is missing or shorter than its header.
bool ReadScheduleRecord(const Nkv* block, ScheduleRecord& out);

/// The kinds of table, which differ in where a row lands and how the first segment starts.
enum class ScheduleKind
{
    Feed,
    Draw,
    TempProfile,
    DutyProfile
};

/// The per-step values of a table over steps steps of length dt. Feeds convert their values by
/// their units (0 molar, 1 mass: / mw, 2 volume: x rho, 3-5 the same for cumulative amounts);
/// start is the value at time 0 of the temperature profile.
NkVector BuildScheduleSteps(ScheduleKind kind,
                            const ScheduleRecord& record,
                            double dt,
                            unsigned steps,
                            double mw = 1.0,
                            double rho = 1.0,
                            double start = 0.0);

} // namespace vq4
