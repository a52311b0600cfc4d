// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Properties of one side of the heating curves between its points: the vapour's sensible heat
/// between two enthalpy positions and the phase viscosities at a temperature (the wall
/// temperature of the film coefficients' viscosity corrections). side 0 the tube side, any
/// other the shell side; R, Btu/hr, cP.
#pragma once

float VapourPhaseHeat(int side, double tStart, double hStart, double hEnd);
double VapourViscosityAt(int side, double t);
double LiquidViscosityAt(int side, double t);
