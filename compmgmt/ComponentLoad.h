// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job component data load: the component records of the job's component list, the cubic
/// interaction-parameter matrices, the UNIFAC tables, the pre-calculation, the heating values and
/// the job's species, with progress and warnings in the message window.
#pragma once

/// Builds the engine's component data for the job's component list (`nc`, `idcom`). mode 0
/// reads the component records again; any other mode keeps them and rebuilds what depends on
/// the thermodynamic models. elec: the electrolyte method to impose, or -1 for the job's own.
/// Returns 0.
short dbase(short mode, short elec);

/// Frees the job's electrolyte data: of it this build loads only the species' list for the
/// thermal-conductivity mixing rule (`electhc_mix`).
void free_elec();

/// Allocates `bip_ptr`, `bipA_ptr`, `bipB_ptr`, `bipC_ptr` (nc x nc) and fills A, B, C from the
/// interaction-parameter files of the job's cubic family (PR, PRSV or SRK), each entry given in
/// one direction only mirrored; `bip_ptr` starts as a copy of A; `TbipSRKPR` is 1 when any B or
/// C is non-zero.
void load_bip_tables();

/// Net and gross heating values [Btu/lb] of every job component that the database gives none:
/// from its combustion (element counts and heat of formation), or for a petroleum fraction from
/// its API gravity.
void get_comp_hval();

/// Gross and net heating values [Btu/lb] of a petroleum fraction of the API gravity with the
/// given water, sulfur and inert contents [weight %].
void Hval_Petro(double api, double water, double sulfur, double inerts, float* gross, float* net);

namespace tav {

/// The component heating values of the previous engine, which the component load takes in place
/// of get_comp_hval while the previous engine's rules hold; none: get_comp_hval.
extern void (*previousComponentHeatingValues)();

/// True when the interaction matrices were built for the job's current component count.
bool bipTablesFitJob();

/// Releases the interaction matrices and clears the engine's pointers.
void releaseBipTables();

/// True when the user's copies of the interaction-parameter file (pool, work or job) give the
/// cubic interaction parameter of the pair at positions i and j: the built-in rules leave it as
/// given.
bool bipGivenByUser(short i, short j);

} // namespace tav
