// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fluid state at one end of each side, from the heat-curve points: the vapour mass
/// fraction, the density and the conductivity, heat capacity and density of the phase there.
/// The end is the last point for vapour cooling, liquid cooling and condensing, else the first.
#pragma once

namespace vq4::hx {

double TubeEndVaporFraction();
double ShellEndVaporFraction();
/// The end point's density (lb/ft3): one phase's, or the homogeneous one of both.
double TubeEndDensity();
double ShellEndDensity();
/// k (Btu/(h ft F)), Cp (Btu/(lb F)) and rho (lb/ft3) of the phase at the end; 1.
int TubeEndProperties(double& k, double& cp, double& rho);
int ShellEndProperties(double& k, double& cp, double& rho);

} // namespace vq4::hx
