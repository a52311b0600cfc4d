// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ions and molecules of an electrolyte liquid. The electrolyte reaction solver is not in
/// this build: resolving a liquid reports itself as not available and fails, and its callers take
/// their non-electrolyte fall-backs.
#include "engine/thermo/ElectrolyteSolution.h"

#include "engine/jobreset.h"
#include "engine/thermo/ModelAvailability.h"

short elec_simple = 0;

namespace {

const bool s_resetRegistered = [] {
    tav::registerJobReset([] { elec_simple = 0; });
    return true;
}();

} // namespace

short Get_species(float*, double, double*, float*)
{
    tav::reportModelUnavailable("electrolyte solution chemistry (Get_species)");
    return 1;
}
