// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous solve of the electrolyte flash: the phase split of every volatile component
/// and the unknown of the flash's condition (temperature, or pressure at a given temperature)
/// found together by a damped Newton iteration, the liquid's true species solved afresh by its
/// chemistry at every evaluation. Internal units: R, psia, lbmol/h, Btu/h.
#pragma once

#include "engine/flash/ElectrolyteFlash.h"

#include <vector>

namespace tav::flash {

/// A split of the electrolyte solve: the phases, temperature, pressure and liquid species.
struct ElectrolyteSplit
{
    double ef_T = 0.0, ef_P = 0.0;    ///< temperature [R] and pressure [psia]
    std::vector<float> V, L, species; ///< `nc`, `nc` and `nspecies` amounts
};

/// Solves the split of `feed` for the condition of `goal` (modes 1 and 4 a vapour fraction of the
/// feed without its solid components, 2 temperature and pressure, 5 enthalpy Hin, 6 entropy Hin
/// at pressure). `start` gives the starting T, P and, when its vapour is between none and all of
/// the volatile feed, the starting split; with `fixed` T (modes 1, 2, 5, 6: P) the value the mode
/// holds. Returns true with the split in `out` when every phase equilibrium and the condition hold
/// to the solve's tolerance; the caller checks the answer independently before using it.
bool E_Flashx(const ElectrolyteGoal& goal,
              const float* feed,
              double Hin,
              const ElectrolyteSplit& start,
              ElectrolyteSplit& out);

} // namespace tav::flash
