// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's cost-index table: per entry a unit-type key with its base and current cost index.
/// The job input gives the engine the (zeroed) record when a job opens; the costing code fills it.
#pragma once

#include <cstdint>

/// Cost-index table, 1008 bytes; the layout of the engine's record.
#pragma pack(push, 1)
struct COST_INDEX
{
    std::int16_t key[100];     ///< unit-type code of each entry; 0 marks an unused entry
    std::int16_t base_date[2]; ///< the date of the base index, as the index file gives it
    float base[100];           ///< base cost index of entry i
    std::int16_t current_date[2];
    float current[100]; ///< current cost index of entry i
};
#pragma pack(pop)
static_assert(sizeof(COST_INDEX) == 1008, "the cost-index record is 1008 bytes");

/// The cost-index record (sizeof(COST_INDEX) bytes) while a job is open, else null. Owner: the job
/// input; set back to null at job shut-down.
extern unsigned char* cindex;
