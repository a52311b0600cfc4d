// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Binary diffusion coefficients of every pair of the job's components, in the vapour (Wilke-Lee
/// form of the Chapman-Enskog theory) and in the liquid (Wilke-Chang at infinite dilution,
/// combined by the Vignes rule; Stokes-Einstein and Nernst-Haskell values for water and ions in
/// electrolyte jobs). Results are nc x nc matrices in m2/s, row by row; the diagonal is not
/// written. T in R, P in psia.
#pragma once

/// The vapour diffusivity of the pair i, j (symmetric) by the Wilke-Lee form with the Neufeld
/// collision integral [m2/s].
double gas_diffusivity_pair(short i, short j, double T, double P);

/// The Wilke-Chang diffusivity of solute i infinitely dilute in solvent j of viscosity muj [cP]
/// [m2/s], with the association factor of water, methanol and ethanol as solvent.
double liquid_diffusivity_pair(short i, short j, double T, double muj);

/// Vapour binary diffusivities: D[i * nc + j] = D[j * nc + i] for every pair i < j.
void G_Diff(double T, double P, double* D);

/// Liquid binary diffusivities at the composition x (component flows or fractions):
/// D[i * nc + j] is the diffusion coefficient of i in j.
void L_Diff(double T, double P, float* x, double* D);
