// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Per-job pre-calculation of the values the thermodynamic models read besides the component
/// records, and the release of the job's component data.
#pragma once

/// Runs, after the job's components are loaded, in a fixed order: positions of the specially
/// treated components and the model flags; the activity parameters (models that need them);
/// the solid and Henry maps; defaults and estimates of missing pure-component values; the
/// enthalpy base and the liquid enthalpy offsets; the built-in cubic interaction parameters of
/// light gases and hydrogen, the PRSV data, the cubic constants `srk_ptr` and cross terms
/// `bip_ptr` (TSRK: its pair file); the Grayson-Streed record and the Lee-Kesler pair volumes;
/// the BWRS constants; the UNIFAC group sums, UNIQUAC r, q, l, the Wilson flags and the van Laar
/// floor; the petroleum viscosities; the HRNM constants. Does nothing without components.
void precalc();

/// BWRS constants of every component in `c_bwrs` (the generalised correlation of Tc, the
/// critical volume, a volume above 150 taken as cm3/mol and divided by 62.43 in the record, and
/// the acentric factor; then the pure-component files "BWRSPure") and the pair factors 1 - k_ij
/// in `kbwrs`, for K model 33 or enthalpy model 13; without either model both are released.
void Calc_BWRS_Parameters();

/// Fills `para`, `parb`, `parc` from the interaction-parameter database and the library file of
/// the K-value model `modek` (allocating the pair matrices when they are empty).
void retract();

/// Releases the derived tables of the job's component data; with keep 0 also the component
/// records of `cmp`, `chc`, `chd`.
void free_cpdata(short keep = 0);

namespace tav {
/// True when the built-in rules of the cubic equations (the fixed pairs, light gases against
/// heavy components, hydrogen against every component) set the interaction parameter of the
/// pair at positions i and j in the job's last pre-calculation, in place of the database's zero.
bool bipFromBuiltInRule(short i, short j);
} // namespace tav
