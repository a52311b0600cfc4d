// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Flags and settings of the job component data load.
#include "compmgmt/CompLoadState.h"

#include "engine/jobreset.h"

short k_act = 0;
short ipp = 0;
short called_from_kval = 0;
short bip_regress_option = 0;
char vq_path[260] = {};

namespace {
const bool registered = (tav::registerJobReset(&tav::resetCompLoadState), true);
} // namespace

namespace tav {

void resetCompLoadState()
{
    has_polymer = 0; // the engine owns it; the load sets it
    k_act = ipp = called_from_kval = bip_regress_option = 0;
    vq_path[0] = '\0';
}

} // namespace tav
