// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Single-phase vapour coefficients of one heat-curve zone of the previous exchanger module,
/// for the condensing and reboiling zone calculations: the vapour film coefficient inside the
/// tubes, and the pairs of a vapour coefficient with the zone's heat-capacity ratio (the
/// vapour's sensible heat over the zone's duty) on either side. English units.
#pragma once

namespace vq4::hx {

/// The tube-side vapour coefficient of zone a at wall temperature tw: laminar by the Graetz
/// forms or Eubank-Proctor (floored at 4.46 k/D), turbulent the mean of Dittus-Boelter and the
/// log-Prandtl form. 0.
int TubeSideVapourZoneCoef(int a, double* h, double tw);
/// The tube-side vapour coefficient and the zone's ratio Z; 0.
int TubeVapourZoneTerms(int a, double* h, double tw, double* z);
/// The shell-side vapour coefficient of point a and the zone's ratio Z (0 when the zone has no
/// duty); 0.
int ShellVapourZoneTerms(int a, double* h, double* z, double tw);

} // namespace vq4::hx
