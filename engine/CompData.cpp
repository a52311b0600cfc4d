// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Definitions of the engine's component and species counts.
#include "engine/CompData.h"

#include "engine/jobreset.h"

short nc = 0;
short nspecies = 0;

namespace {

const bool s_resetRegistered = [] {
    tav::registerJobReset([] { nc = nspecies = 0; });
    return true;
}();

} // namespace
