// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Two-phase pressure gradients and mean velocities of one heat-curve zone of the previous
/// exchanger module: in the tubes (friction, gravity in vertical tubes, acceleration) and across
/// the shell's bundle (the Grant-Chisholm crossflow and window multipliers). The parts go to
/// the zone record in psi/ft; the totals are returned in Pa/m.
#pragma once

namespace vq4::hx {

/// Zone i of the tube side at mass flux g (kg/(m2 s)); direction 1 is upward flow. The
/// frictional and accelerational gradients (Pa/m) through the out arguments; the total.
double TubeZonePressureGradient(
    int orientation, int direction, int zone, double g, double* friction, double* acceleration);
/// The shell side's zone i across the bundle (vertical 1: the vertical flow coefficients);
/// SI inputs but the viscosities in cP. The total (Pa/m) through the out argument; 0.
int ShellZonePressureGradient(int zone,
                              int vertical,
                              double* total,
                              double g,
                              double x,
                              double od,
                              double muL,
                              double muV,
                              double rhoL,
                              double rhoV,
                              double sigma);
/// The mean two-phase velocity (ft/s) of the zone's tube side and shell side.
double TubeTwoPhaseVelocity(int zone);
double ShellTwoPhaseVelocity(int zone);

/// The frictional, accelerational and total tube gradients (Pa/m) of zone i at mass flux g.
double TubeZoneFrictionGradient(int orientation, int direction, int zone, double g);
double TubeZoneAccelerationGradient(int orientation, int direction, int zone, double g);
double TubeZoneTotalGradient(int orientation, int direction, int zone, double g);

} // namespace vq4::hx
