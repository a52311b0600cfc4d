// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pump: raises the pressure of one liquid stream to a given outlet pressure or by a given
/// increase, or along a quadratic head curve or tabulated head and efficiency curves (one speed
/// or up to ten); computes the shaft power, head, volumetric flow and the available net positive
/// suction head.
#pragma once

/// Calculates the pump of the working set.
void liqpump();
/// Reads the tabulated curves of every pump that uses them into the cache (at most 100 pumps).
void LoadAllPumpCurveData();
/// Empties the pump curve cache.
void FreeAllPumpCurveData();
