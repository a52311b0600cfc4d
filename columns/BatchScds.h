// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A time step of the batch column (or a pass of its total-reflux start-up) solved on the
/// simultaneous-correction column: the step's tower description (feeds, draws, heaters and
/// targets as amounts per time step) becomes the Newton column's work state, and its solution is
/// written back into the description as the inside-out tower would leave it.
#pragma once

#include "columns/TowerWork.h"
#include "columns/TrayBips.h"

#include <optional>
#include <string>
#include <vector>

namespace tav::batch {

/// What the simultaneous-correction time step needs beyond the tower description, and what it
/// gives back besides it.
struct BatchScdsStep
{
    // Settings of the step.
    bool decanter = false;   ///< the condenser's decanter splits the condensed liquid
    double drawLight = 0.0;  ///< part of the light liquid the decanter draws off
    double drawHeavy = 0.0;  ///< part of the heavy liquid the decanter draws off
    double subcooling = 0.0; ///< degrees of subcooling of a total condenser
    double effTop = 0.0;     ///< efficiency of stage 2 (0: 1)
    double effBottom = 0.0;  ///< efficiency of the stage above the pot (0: the top one)
    double tolFactor = 1.0;  ///< factor on the solve tolerance
    /// The interaction-parameter sets of stage ranges the stages' K-values take (none: the
    /// set in force on every stage).
    std::optional<column::TrayBipSets> trayBips;
    /// The unit's stage reactions (its reaction file) take place over a time step of this
    /// length [h], their rates as amounts of the time step; the column is solved by the
    /// continuation on the reaction volumes. 0: no reactions.
    double reactionTime = 0.0;
    /// A stage (1-based, the condenser 1) whose temperature [R] the step holds, and what is
    /// varied for it: 0 the top pressure (the whole profile shifted), 1 the first target, 2 the
    /// second (which then takes the place of a second target on the distillate).
    int holdStage = 0;
    double holdTemp = 0.0;
    int holdMode = 0;

    // The profile the next solve starts from (kept from the last solve).
    bool warm = false;
    std::vector<double> t, fv, fl;

    // Results of the solve: the top product, the decanter's product, the liquid returned as
    // reflux and its mass, each an amount of the time step; why a solve failed.
    std::vector<double> top, heavy;
    double reflux = 0.0, reflux_mass = 0.0;
    std::string why;
};

/// Solves the time step that `w` describes on the simultaneous-correction column and writes the
/// solution into `w` (profile, molar enthalpies, the distillate factor of a total condenser, the
/// draws' rates and factors, the duties; `status` 0, or -1 when not solved). False, with
/// `s.why`, when the description asks for what this column does not take or it is not solved.
bool batch_scds_step(tower::TOWR_WK& w, BatchScdsStep& s);

} // namespace tav::batch
