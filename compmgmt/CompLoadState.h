// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Flags and settings of the job component data load that no other library declares yet. The load
/// and the pre-calculation own them; the thermodynamic settings set `ipp`, the K-model selection
/// `called_from_kval` and the interaction-parameter regression `bip_regress_option`.
#pragma once

#include "engine/RunSettings.h" // has_polymer

extern short k_act;              ///< 1: the K-value model is an activity-coefficient model
extern short ipp;                ///< above 0: the fixed cubic pairs of the job's settings apply
extern short called_from_kval;   ///< 1 while the K-model selection reloads the component data
extern short bip_regress_option; ///< non-zero while an interaction-parameter regression runs
extern char vq_path[260];        ///< the system data folder prefix (ends in '/')

namespace tav {

/// Job shut-down: clears the flags above.
void resetCompLoadState();

} // namespace tav
