// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief flow models: the single-device areas of a vapour and of a
/// liquid relief valve, the liquid valve's overpressure factor, the ideal-gas and liquid mass
/// fluxes through a device and the omega method's two-phase flux. Areas in ft2, fluxes in
/// lb/(ft2 s), pressures psia, temperatures R, densities lb/ft3, rates lb/h.
#pragma once

namespace vq4 {

/// Vapour relief area at rate W: subcritical (back over relieving pressure above the critical
/// ratio) or critical flow, with the discharge coefficient Kd and back-pressure factor Kb.
double vapour_relief_area(
    double P1, double T, double Z, double k, double MW, double P2, double Kd, double Kb, double W);
/// Liquid relief area at rate W; certification 0 uses the overpressure factor Kp. Kv not above
/// 0 is found from the Reynolds number (messages 2892 and 2893 into the open report). 0 when P2
/// is not below P1.
double liquid_relief_area(short certification,
                          double P1,
                          double P2,
                          double rhoL,
                          double muL,
                          double Kp,
                          double Kw,
                          double Kv,
                          double Kd,
                          double W);
/// The liquid rate [lb/h] through area A by the same relation (Kv given, above 0).
double liquid_relief_capacity(short certification,
                              double P1,
                              double P2,
                              double rhoL,
                              double Kp,
                              double Kw,
                              double Kv,
                              double Kd,
                              double A);
/// The back-pressure factor of a vapour valve: balanced valves (type not 0) by their table at
/// the gauge back pressure in % of the gauge relieving pressure (above 50 %: message 2912 and
/// 50), conventional ones from the subcritical flow at half the relieving pressure and above
/// (message 2911 above 30 %); 1 at or above the relieving pressure and for a result outside
/// (0, 1].
double
vapour_back_pressure_factor(short valveType, double P0, double k, double Pb, double overpressure);
/// The back-pressure factor of a balanced liquid valve (above 15 % by its table, at most 50 %);
/// 1 for a conventional valve.
double liquid_back_pressure_factor(short valveType, double P0, double Pb);
/// The overpressure factor of a liquid valve, the overpressure in % limited to 10 to 50.
double liquid_overpressure_factor(double overpressure);
/// Ideal-gas mass flux from P0 into Pb; the throat pressure (the critical ratio times P0) and
/// the all-vapour critical flux through the pointers.
double ideal_gas_flux(double P0,
                      double T,
                      double Z,
                      double k,
                      double M,
                      double Pb,
                      double Kb,
                      double* throat,
                      double* Gv);
/// Liquid flux sqrt(2 (P1 - P2) / v) times the correction factor; 0 when P2 is not below P1.
double liquid_flux(double P1, double P2, double v, double factor);
/// The omega method's flux for the parameter omega, the vapour mass fraction x of the vent's
/// inlet fluid and the phase densities; the throat pressure through the pointer. A critical
/// ratio that does not converge in 100 passes prints message 2517 and the last value is used.
double
omega_flux(double omega, double x, double rhoV, double rhoL, double P0, double Pb, double* throat);
/// The coefficients c[0] + c[1] P + c[2] P^2 through three points (c[2] = 0 for a singular
/// set).
void quadratic_through_points(
    double P0, double y0, double P1, double y1, double P2, double y2, double c[3]);

} // namespace vq4
