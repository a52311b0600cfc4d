// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's exported commands of its thermodynamic option editors, each run in the
/// common frame of the interactive commands.
#pragma once

namespace vq4 {

/// The K-value and enthalpy model expert.
void RellKHExpert();
/// The enthalpy model selection.
void RellHOption();
/// The transport-property options.
void RellMiscTPOption();
/// The solid components.
void RellDefineSolids();
/// The particle-size distributions of the solids in picked streams.
void RellEditPSD();
/// The interaction-parameter matrices of the job's and the units' K-value models.
void RellBIPMatrices();

} // namespace vq4
