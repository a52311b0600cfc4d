// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The profile table of a column: stage by stage its temperature, pressure, the liquid and vapour
/// flows leaving the stage, feeds and products, and the heat added, on a molar or mass basis,
/// from the column's stored tray profile.
#pragma once

/// Prints the profile of the column unit; step is the batch operation step (0 otherwise), basis 1
/// prints mass flows and anything else molar flows. Distillation towers (type 20), crude towers
/// (type 12: side strippers, pumparounds, steam and free water), simultaneous-correction
/// columns (type 21: feeds, side draws, condenser and reboiler), extractors (type 27) and batch
/// columns (type 50, the profile of an operation step as rates over its last time step) are
/// profiled; other unit types print that they are not columns.
void pr_column_profile(short unit, short step, short basis);
