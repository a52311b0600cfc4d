// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte input of a job in the report: method, species, precipitating species,
/// reactions with their constants and stoichiometry, Henry's-law components and the parameters
/// of the electrolyte model (electrolyte NRTL parameters other than the defaults, Pitzer pairs).
#pragma once

/// Prints the electrolyte input; nothing for a job without species.
void pr_elec_input();
/// The electrolyte NRTL molecule pairs and molecule-cation-anion triplets that are not defaults.
void PrintElecNRTLParameters();
/// The Pitzer binary parameters of every species pair that has them (Pitzer method only).
void print_elec_pairs();
