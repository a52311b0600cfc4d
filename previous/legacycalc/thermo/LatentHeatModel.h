// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's latent-heat enthalpy model (enthalpy code 7): each component's liquid
/// heat capacity, heat of vaporization and ideal-gas heat capacity on a common datum, with
/// hydrogen fluoride's heat of vaporization from a fixed table and its vapour enthalpy
/// correction from the job's "HFDELH" table. Temperatures in R, pressures in psia, enthalpies in
/// Btu/lbmol.
#pragma once

namespace vq4 {

/// Heat of vaporization of component i at T.
float xlatent(short i, double T);
/// Vapour enthalpy correction of hydrogen fluoride at T and its partial pressure pp.
void Get_HF_DelH(double T, double pp, float* dh);
/// Molar enthalpy of the mole fractions x in the phase (1 vapour, any other value liquid).
void hlatent(float* x, double T, double P, short phase, double* h);

/// Makes the engine's latent-heat routines these while the previous engine's rules hold.
void installLatentHeatModel();

} // namespace vq4
