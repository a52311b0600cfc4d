// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Taking the solid components out of a composition before a fluid-phase model and putting them
/// back afterwards.
#pragma once

/// Zeroes solids, then moves the amount of every solid component that is not an electrolyte
/// species from x into solids (x becomes 0 there).
void rmvsol(float* x, float* solids);
/// Puts the solid amounts back into x.
void backsol(float* x, float* solids);
