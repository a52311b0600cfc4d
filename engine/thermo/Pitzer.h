// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pitzer's equations for the activity coefficients of the true species of an electrolyte liquid
/// (molality scale) and the activity of water, with the temperature-dependent beta0 parameters.
#pragma once

// Informative results of the last evaluation. Owner: the Pitzer model; reset at job shut-down.
extern short Pitzer_OR; ///< 1 when some molality of the last evaluation exceeded 20
extern long p_count;    ///< number of full evaluations since the job started

/// Activity coefficients gam (one per species) of the species molalities m (water's entry 1) at
/// T [R]; water's entry receives the water activity. By Pitzer's equations with the parameters
/// `b0`, `b1`, `b2`, `c0` and `p_tip` of the job; ideal (all 1) under the ideal electrolyte method.
void G_pitzer(double* m, double T, float* gam);
