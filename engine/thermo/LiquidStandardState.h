// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Published standard states of liquids (their heats and Gibbs energies of formation at 298.15 K
/// and their own heat capacity), which a reaction among liquids takes in place of the estimate
/// from the gas and its vapour pressure.
#pragma once

namespace tav {

/// Records the liquid standard state of component i (by position): its enthalpy and Gibbs
/// energy of formation [kJ/mol] at 298.15 K and 1 bar, and its heat capacity [J/(mol K)].
void setLiquidStandardState(short i, double hfKJ, double gfKJ, double cpJ);

/// Forgets every liquid standard state (the set-up of each job loads them again).
void clearLiquidStandardStates();

/// The standard Gibbs energy [Btu/lbmol] of liquid component i at TK [K] on the heats and Gibbs
/// energies of formation, as tav::gasStandardState's: ΔfH + Cp (T - 298.15) - T (ΔfS + Cp
/// ln(T / 298.15)), its elements' terms left out (they cancel in every reaction that keeps its
/// atoms). False, and g untouched, where no published data is held for it.
bool liquidStandardGibbs(short i, double TK, double& g);

/// The published enthalpy and Gibbs energy of formation [Btu/lbmol] of liquid component i at
/// 298.15 K; false, and hf and gf untouched, where none is held.
bool liquidFormation(short i, double& hf, double& gf);

/// The enthalpy [Btu/lbmol] and entropy [Btu/(lbmol R)] of published liquid i at TK [K] from
/// 298.15 K on its own heat capacity; false where none is held.
bool liquidFromReference(short i, double TK, double& h, double& s);

} // namespace tav
