// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of a reactor of the open job as its editor runs it (warnings shown): the
/// errors and warnings it counts.
#pragma once

#include "engine/formstate.h"
#include "engine/recstore.h"
#include "services/checks/UnitChecks.h"

#include <utility>

namespace tav::test {

/// Errors and warnings that the check of unit `id` counts; (-1, -1) when it has no record.
inline std::pair<int, int> reactorCheckCounts(short id)
{
    EBUFFER record {};
    if (Get_Unit_Rec(&record, id) != 0)
        return {-1, -1};
    const short breaks = no_breaks;
    no_breaks = 0;
    nerr = nwar = 0;
    ckunit(&record);
    no_breaks = breaks;
    return {nerr, nwar};
}

} // namespace tav::test
