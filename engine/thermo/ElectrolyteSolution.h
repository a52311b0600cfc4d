// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ions and molecules an electrolyte liquid holds in solution, found from the job's reactions.
#pragma once

/// Finds the ions and molecules of the liquid of the component flows at T [R]: `amounts` holds
/// the starting amounts and receives the result. 0 on success; non-zero when the liquid could not
/// be resolved.
short Get_species(float* flows, double T, double* amounts, float* work = nullptr);

/// Non-zero: the species activity coefficients are the fixed values `S_Ln_Gam` (natural
/// logarithms) instead of the electrolyte model's. Owner: the speciation.
extern short elec_simple;

/// Refreshes the temperature-dependent interaction parameters of the electrolyte model at T [R]:
/// the Pitzer beta0 of every species pair from its temperature function (Pitzer method only).
void get_tbip(double T);
