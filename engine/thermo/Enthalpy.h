// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Enthalpy, entropy, compressibility and density dispatchers: one entry per property, choosing
/// the model by the job's enthalpy code `modeh` (and K-value code `modek` for Z and entropy).
/// Amounts in lbmol, T in R, P in psia; enthalpies in Btu, entropies in Btu/R, densities lb/ft3.
#pragma once

/// Total enthalpy of the amounts f in the phase (1 vapour, 0 liquid); also stored in *h.
double enthalpy(float* f, double T, double P, short phase, float* h);
/// Enthalpy of a flash product; for an electrolyte liquid the species amounts are updated.
double flash_enthalpy(float* f, double T, double P, short phase, float* h, float* species);
/// The correlation and equation-of-state enthalpy models with free water and solids.
void hxstream(float* f, double T, double P, short phase, double* H);
/// Total entropy of the amounts f in the phase.
void entropy(float* f, double T, double P, short phase, float* S);
/// Compressibility factor of the composition x in the phase; err from the equation of state.
void zfactor(float* x, double T, double P, short phase, float* Z, short* err);
/// Vapour density [lb/ft3].
void vdense(float* x, double T, double P, float* rho);
/// Liquid density [lb/ft3].
void ldense(float* x, double T, double P, float* rho);
/// Liquid density of a non-electrolyte liquid [lb/ft3].
void ldensex(float* x, double T, double P, float* rho);
/// Ideal-gas enthalpy of the amounts f, with solids and ions [Btu].
void Ideal_H(float* f, double T, float* H);
/// Hypothetical liquid enthalpy: ideal-gas enthalpy less the latent heats [Btu].
double HypoLiqEnth(float* f, double T, double P, double d);
/// Mixed model: latent-heat model for the components of `latecomp`, cubic model for the rest.
void mixh(float* f, double T, double P, short phase, double* H);
/// Switches the internal-energy result (H - PV) of the enthalpy models on or off.
void SetInternalEnergyFlag(short on);
short GetInternalEnergyFlag();
