// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tube-side single-phase film coefficient and pressure gradient of plain tubes: the laminar
/// (Eubank-Proctor or the VDI mean Nusselt number, floored at 4.46), transition and turbulent
/// forms by the Reynolds number and the user's method choices, and the friction and static-head
/// gradients. English units: tube diameters in in, lengths ft, lb/h, cP, Btu/(lb F),
/// Btu/(h ft F), R; coefficients Btu/(h ft2 F), gradients psi/ft.
#pragma once

namespace vq4::hx {

/// The whole tube side from the properties of the first heat-curve point at wall temperature
/// tw: film coefficient h and the pressure drop of all passes (psi). 0, or -1 without flow,
/// tubes or density (outputs unwritten).
int TubeSideSinglePhaseCoef(double* h, double* dP, double tw);

/// Zone i of the tube side, between heat-curve points i and i + 1, at wall temperature tw:
/// film coefficient and the pressure gradient of all passes (psi/ft); the zone's velocity,
/// Reynolds number and gradients into its zone record. 0, or -1 without tubes or density.
int TubeSideZoneCoef(int zone, double* h, double* dPdL, double tw);
/// Gnielinski's mean Nusselt number (Di in in, L in ft).
double GnielinskiNusselt(double pr, double re, double di, double length);
/// The VDI mean Nusselt number of laminar flow (Di in in, L in ft).
double VdiLaminarNusselt(double pr, double re, double di, double length);
/// (D/12) a b / c, D in in.
double ReynoldsNumber(double d, double a, double b, double c);

/// min(L, max(0.05 Re Pr, 0.05 Re)).
double ThermalEntryLength(double re, double pr, double length);
/// Fanning friction factor of pipe flow: 16/Re below 2300, 0.079 Re^-0.25 below 20000, then
/// 0.046 Re^-0.2 or, with the rough-pipe friction method, the explicit rough-pipe equation.
double pipeFricFact(double re);
double SmoothPipeFrictionFactor(double re);
/// Friction gradient (psi/ft) of Fanning f at velocity v (ft/h), density rho (lb/ft3) in a
/// tube of inside diameter di (in).
double
TubeFrictionGradient(int orientation, int direction, double f, double v, double rho, double di);
/// Static head (psi/ft): -rho/144 for upward flow (direction 1) in vertical tubes, +rho/144
/// downward, 0 in horizontal tubes.
double
TubeStaticHeadGradient(int orientation, int direction, double f, double v, double rho, double di);
double
TubePressureGradient(int orientation, int direction, double f, double v, double rho, double di);
/// Grashof number (Di in in, beta 1/R, cP, lb/ft3, dT in F).
double GrashofNumber(double di, double beta, double mu, double rho, double dT);

} // namespace vq4::hx
