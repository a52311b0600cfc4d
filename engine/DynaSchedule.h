// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The schedule of a dynamic run (the job's ".SCH" record) as far as the engine reads it: the
/// number of entries, the current entry and the time step of each entry.
#pragma once

#include <cstdint>

/// Dynamic-run schedule, 808 bytes; the layout of the job's ".SCH" file.
#pragma pack(push, 1)
struct DYNA_SCHEDULE
{
    std::int16_t nentries; ///< number of schedule entries (byte 0)
    std::uint8_t res2[4];  ///< kept as read
    std::int16_t current;  ///< current entry number, from 0 (byte 6)
    std::uint8_t res8[80]; ///< kept as read
    float time_step[180];  ///< time step of each entry [min] (byte 88)
};
#pragma pack(pop)
static_assert(sizeof(DYNA_SCHEDULE) == 808, "the schedule record is 808 bytes");

/// The job's dynamic-run schedule, or null when the job has none. Owner: the batch and dynamic
/// data loader (job start); the record belongs to it. Set back to null at job shut-down.
extern DYNA_SCHEDULE* dyna_sch;
