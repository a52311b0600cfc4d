// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reaction terms of the previous simultaneous-correction column's stage equations: the net
/// formation of a component by the stage's reaction extents, and the residuals that hold each
/// extent at its reaction's equilibrium (the column's equilibrium reactions, then in a
/// true-species column the electrolyte reactions).
#pragma once

namespace vq4::scd {

/// Net formation [lbmol/h] of component `component` (from 1) on stage `stage` (from 0) by the
/// stage's extents `er_rate`.
void rxn_extent_formation(short stage, short component, double* result);
/// One residual and one flag per extent of the stage, in extent order; flag 1 marks a residual
/// that is the extent itself (a reaction switched off, or one that cannot proceed).
void rxn_eq_residuals(short stage, float* residuals, short* linear);

} // namespace vq4::scd
