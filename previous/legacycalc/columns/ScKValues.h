// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stage K-values of the previous engine's simultaneous-correction column: the stage-range
/// interaction-parameter sets, the extractor's liquid-liquid distribution coefficients (with the
/// amine correction) or the engine's K-value routine with the stage's three-phase switch.
#pragma once

#include <optional>

namespace tav::column {
struct TrayBipSets;
}

namespace vq4::scd {

/// The stage-range parameter sets of the column being solved (none: the job's set everywhere).
extern std::optional<tav::column::TrayBipSets> tbip;

/// K (nc values) of stage j (from 0) for its vapour (or light liquid) V and liquid L flows at T
/// [R] and P [psia], with the stage's species amounts from `fs_ion` (zeros without species).
void scds_stage_kvalues(short j, float* V, float* L, double T, double P, float* K);
/// The same with the species amounts given (`nspecies` values).
void scds_stage_kvalues2(short j, float* V, float* L, double T, double P, float* K, float* species);

} // namespace vq4::scd
