// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pipe-line unit operation (unit type 26, "PIPE"): rates a line of given
/// size, schedule, length, roughness, elevation change and fittings, sizes it, finds the inlet
/// pressure or the flow that meets a given outlet pressure, evaluates two alternative sizes and
/// checks for sonic and choked flow. Works on the loaded working set (`uspec`, `sinp`, `sout`).
#pragma once

namespace vq4 {

/// Calculates the pipe of the loaded working set; the run control's entry for unit type 26.
/// Status in `uspec[0]`: 0, or the last message raised (3253, 3254, 1914, 1915, 2970, 678, 406,
/// 407).
void pipe();

/// One pass of the line's hydraulics over the current inlet state: results in `uspec`, the line
/// results and the outlet slot.
void pipe_hydraulics();

/// Choke (sonic) pressure [psia] of component flows at T [R] and P [psia] in a line of diameter
/// d [in]: sqrt(T R' / k / (k + 1)) W / (d^2 11400), with R' = 1544 / MW and W the mass flow;
/// 0 when it cannot be formed.
double pipe_choke_pressure(float* flows, double T, double P, double d);

} // namespace vq4
