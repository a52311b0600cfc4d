// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's tables of the job's components: the count, and a pointer to each component's
/// database record by position.
#pragma once

#include <cstdint>

/// Component database record as the engine holds it, 756 bytes. Only the fields the engine reads
/// are named; the rest is carried whole.
#pragma pack(push, 1)
struct CP_RECORD
{
    float mw;                 ///< molecular weight (byte 0)
    std::uint8_t res4[12];    ///< carried whole
    float tboil;              ///< normal boiling temperature [R] (byte 16)
    std::uint8_t res20[128];  ///< carried whole
    float tboil2;             ///< boiling temperature used when not 0 [R] (byte 148)
    std::uint8_t res152[176]; ///< carried whole
    char name[16];            ///< component name, not terminated (byte 328)
    std::uint8_t res344[412]; ///< carried whole
};
#pragma pack(pop)
static_assert(sizeof(CP_RECORD) == 756, "component record is 756 bytes");

/// Most components a job can hold.
inline constexpr int MaxComponents = 200;

// Owner: the component loader of the job (job start); cleared by the job shut-down.

/// Number of components of the job (at most 200).
extern short nc;
/// Number of true species of the job (electrolytes); 0 when none.
extern short nspecies;
/// The component records by position 0..nc-1; the records belong to the component loader.
extern CP_RECORD* cmp[MaxComponents];
