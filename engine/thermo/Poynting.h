// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pure-liquid fugacity with the Poynting factor, pure-component SRK fugacity coefficients and the
/// pressure correction of solutes in water.
#pragma once

/// Liquid fugacity [psia] of pure component i at T [R] and P [psia] from its vapour pressure ps
/// [psia]: ps times the saturated-vapour fugacity coefficient times the Poynting factor; ps itself
/// for Henry components, the polymer and vapour pressures below 1e-6 psia.
void poynting(short i, double T, double P, double ps, float* f);

/// SRK fugacity coefficient of pure component i (phase 1 vapour root, 0 liquid root), with the
/// association of hydrogen fluoride; 1 when the root does not exceed B.
float fugc(short i, double T, double P, short phase);

/// Partial molar volume [ft3/lbmol] of component i at infinite dilution in water at T [R];
/// 0 outside the range of the correlation. Brelvi and O'Connell, AIChE J. 18 (1972) 1239.
double pmolv(short i, double T);

/// Poynting factor of solute i in water at T [R] and P [psia]; 1 without water in the job.
double E_poynt(short i, double T, double P);
