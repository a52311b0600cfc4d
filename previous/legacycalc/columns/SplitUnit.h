// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's user-added unit slots (types 22, 23, 24 and 43 to 49): nine do nothing,
/// type 23 is a two-outlet component splitter whose outlet temperatures are tied by an approach
/// and whose total enthalpy is conserved.
#pragma once

namespace vq4 {

/// The slot of a reserved type code: 23 runs `split_approach_unit`, the others leave the unit's
/// outlets and parameters as they are.
void user_added_unit_slot(short type);

/// The split unit on the loaded working set. Parameters: 2 and 3 reference temperatures of the
/// outlets (R; the inlet's when not positive), 4 pressure of outlet 1 (psia; the inlet's), 5 the
/// pressure drop of outlet 2 below the inlet (0 stores 2), 6 the approach T1 - T2 (0 stores -4),
/// 7 on the fraction of component k (k = 1..54) sent to outlet 1, clamped into [0, 1]; further
/// components go to outlet 2. T1 is found by a damped Newton iteration on
/// (T1 - T2 - approach) / Tin with outlet 2 at the enthalpy that keeps H1 + H2 equal to the
/// outlets' enthalpies at their reference temperatures. Failure: message 1354, status 1354, the
/// outlets of the last evaluation stored.
void split_approach_unit();

/// One evaluation of the outlets for a trial T1: outlet 1 flashed at (T1, P1) gives H1 and vf1;
/// outlet 2 takes H2 = H2ref - (H1 - H1ref) and its temperature at P2 (starting from T2), vf2.
void split_outlet_balance(float* z1,
                          float* z2,
                          double h1ref,
                          double h2ref,
                          double t1,
                          double p1,
                          double p2,
                          float* h1,
                          float* vf1,
                          float* t2,
                          float* h2,
                          float* vf2);

} // namespace vq4
