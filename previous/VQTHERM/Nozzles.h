// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger's four nozzles in the previous module: the bore of each (sized to a standard
/// bore in a design, or the stored one in a rating), its friction, area-change and (shell inlet)
/// impingement losses, and the totals of both sides with the bundle and the pass returns.
/// US customary units (lb/h, lb/ft3, ft/s, in, psi, cP).
#pragma once

namespace vq4::hx {

/// The standard bore (in) for mass flow w (lb/h) of density rho (lb/ft3) at the velocity vMax
/// (ft/s), not below the current bore; -1 (bore untouched) without velocity or density.
int SizeNozzleToStandard(double current, double vMax, double rho, double w, double& bore);

/// Speed of sound (ft/s) of a side's vapour (side 1 shell, else tube) at the mean of points i
/// and i+1; flag 1 takes Cp/Cv from the thermodynamic model.
double SonicVelocity(int side, int i, int flag);
/// Largest velocity (ft/s) of a liquid nozzle: sqrt(1500 / rho).
double LiquidNozzleVelocityLimit(double rho);
/// Largest shell inlet velocity (ft/s) by the Baffles record's impingement plate code.
double ImpingementVelocityLimit(double rho);
/// Single-phase friction of a nozzle (psi); a long neck counts in full, else half.
double NozzleFrictionDP(double v, double rho, double bore, int longNeck, double mu);
/// The loss (Pa) of a flow of v (m/s) and rho (kg/m3) turned by a plate, areas a1 and a2 (m2).
double ImpingementLoss(double a1, double a2, double v, double rho);

/// Each nozzle's bore and loss into HtxResults: 0, or -1 (nothing stored) when the bore cannot
/// be sized or the bore or the density is zero; the shell inlet always gives 0.
int ShellInletNozzlePressureDrop();
int ShellOutletNozzlePressureDrop();
int TubeInletNozzlePressureDrop();
int TubeOutletNozzlePressureDrop();

/// The loss (psi) of the flow turning between the tube passes: 0 for a single pass.
double TubeReturnPressureDrop();
/// The four nozzles, then dPShellTotal and dPTubeTotal from what the nozzle fields hold.
void PressureDropTotals();

} // namespace vq4::hx
