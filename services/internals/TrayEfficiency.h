// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Overall tray efficiencies of fractionators and absorbers, and the liquid viscosity of a column
/// that the tray ratings pass to them.
#pragma once

#include <cstdio>

struct EBUFFER;

/// Fractionator efficiencies from the liquid viscosity mu [cP] and the key components' relative
/// volatility alpha: E1 by O'Connell's correlation, E2 with the liquid-to-vapour ratio L/V (molar,
/// one unit) and a height term h. Both within 1e-5..1.
void trayeff(double mu, double alpha, double L, double V, double h, float* E1, float* E2);

/// Absorber efficiencies from the liquid viscosity [cP], the solute's K-value, the liquid density
/// [lb/ft3] and molecular weight, L/V and the height term h. Both within 1e-5..1.
void absorber_tray_efficiency(
    double mu, double K, double rho, double mw, double L, double V, double h, float* E1, float* E2);

/// Liquid viscosity [cP] of a column unit: for the batch column (type 50) the liquid of stage N
/// of its profile file at that stage's temperature and pressure; otherwise all inlet streams
/// summed at the mean temperature of the first two outlet streams and the second one's pressure.
/// 0 when the data are missing.
double column_liquid_viscosity(const EBUFFER& unit, std::FILE* profile, short N);
