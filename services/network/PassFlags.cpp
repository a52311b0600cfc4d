// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Flags of the unit being calculated.
#include "services/network/PassFlags.h"

#include "engine/jobreset.h"

short SkipCopyPSD = 0;
short species_calculated = 0;
short eqp_type = 0;
short klp = 0;

namespace {
void resetPassFlags()
{
    SkipCopyPSD = species_calculated = eqp_type = batch_colm = klp = 0;
}
[[maybe_unused]] const bool registered = (tav::registerJobReset(&resetPassFlags), true);
} // namespace
