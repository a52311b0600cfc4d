// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Data files of special K-value models read by the pre-calculation: the TSRK pair parameters,
/// the PRSV pure-component parameters, the vapour-association list and the HRNM
/// per-component constants.
#pragma once

/// TSRK (24): the pair parameters of the searched file "TSRK" into `tsrka` ... `tsrkd`; without
/// the file message 688 and the K model falls back to SRK (3).
void gettsrk();

/// PRSV (39): kappa1 (always), Tc, Pc and omega (when given) of the job's components from the
/// searched file "PRSV" into their property records.
void LoadPRSV();

/// HRNM (28): the constant c of each component from the job file "$HRNM", then the defaults
/// (water 2, component 134 1, every other 1.1).
void Load_HRNM_C();

/// Vapour association: `vassp` always (zero-filled); when `mvass` is on, up to five associating
/// components of the job from the searched file "VASS". Without the file message 689; without
/// a component of the job association is switched off.
void vassin();

/// The association constants of the job's components from the searched file "VASS", whatever the
/// vapour-association option: the liquid of a component whose saturated vapour associates lies
/// below its monomer's ideal gas by the heat of that association as well as by its latent heat
/// (tav::saturatedAssociation). None under the previous engine's rules.
void loadSelfAssociation();

/// Loads the published liquid standard states (program file "LSTD": component id, heat and
/// Gibbs energy of formation of the liquid at 298.15 K [kJ/mol], its heat capacity [J/(mol K)])
/// of the job's components; none under the previous engine's rules.
void loadLiquidStandardStates();

namespace tav {

/// Forgets the TSRK matrices (the engine's pointers are cleared by the caller).
void clearAuxModelData();

} // namespace tav
