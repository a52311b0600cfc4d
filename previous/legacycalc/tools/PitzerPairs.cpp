// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Pitzer pair listing of the previous engine: the engine's own listing.
#include "previous/legacycalc/tools/PitzerPairs.h"

#include "compmgmt/ElectrolyteReport.h"

namespace vq4 {

void print_pitzer_pairs()
{
    print_elec_pairs();
}

} // namespace vq4
