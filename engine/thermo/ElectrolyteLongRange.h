// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The long-range (Debye-Hueckel) terms shared by the electrolyte activity models: the
/// Debye-Hueckel constant of water, the Pitzer-Debye-Hueckel term of the electrolyte NRTL model
/// with its Born correction for mixed solvents, and the dielectric constant of the solvent.
#pragma once

/// Debye-Hueckel constant A_phi of water (molality basis, kg^0.5 mol^-0.5) at T [R], capped at
/// 1121.67 R: mode 1 interpolates the tabulated values, any other mode uses the correlation.
float dhcx(double T, short mode);

/// Long-range terms (natural logarithms of activity-coefficient contributions, mole-fraction
/// basis) of the solvent (one value for every solvent), the cations and the anions for the solvent,
/// cation and anion mole fractions xs, xc, xa at T [R] and P [psia]. With more than one solvent
/// each ion term carries the Born correction from water to the mixed solvent.
void enrtl_long_range(const double* xs,
                      const double* xc,
                      const double* xa,
                      double T,
                      double P,
                      double* lrSolvent,
                      double* lrCation,
                      double* lrAnion);

/// Dielectric constant of the solvent mixture of mole fractions xs and of water at T [R], P [psia]
/// (the solvent mixture's value is the mole-fraction mean of the solvents' own values).
void solvent_dielectric(const double* xs, double T, double P, double* epsMix, double* epsWater);

/// Natural logarithms of the activity coefficients of the speciated liquid (species amounts, water
/// among them) at T [R], P [psia] by the job's electrolyte model: every species into lnGam (floats
/// of `nspecies`); the electrolyte NRTL model also fills the solvent, cation and anion arrays. A
/// liquid without water is taken as ideal (all 0).
void Update_Gamma(float* flows,
                  double* species,
                  double T,
                  double P,
                  double* lnSolvent,
                  double* lnCation,
                  double* lnAnion,
                  float* lnGam);
