// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Taking the solid components out of a composition before a fluid-phase calculation and putting
/// them back afterwards.
#pragma once

/// Clears the solids vector (one entry per solid component, nsolid entries), then moves the amount
/// of every solid component into its entry and sets it to 0 in flows. A solid that is an
/// electrolyte species of an active electrolyte job is left where it is.
void rmvsol(float* flows, float* solids);

/// Writes the set-aside solid amounts back into flows.
void backsol(float* flows, float* solids);
