// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte data load of a job with ionic species: species records, Henry's-law
/// coefficients, reactions and their constants from the job's electrolyte file "<job>.ELE", the
/// element balance matrix (atom file "<job>.ATM"), the Pitzer and ion data files, the species map
/// with its checks and the electrolyte NRTL parameters. The tables are those of
/// engine/thermo/ElectrolyteTables.h.
#pragma once

#include <string>
#include <vector>

/// Builds the job's electrolyte tables; elec: the electrolyte method to impose, -1 to keep the
/// one of the job's file. Without species, without water or without the job's electrolyte file
/// the job is calculated without electrolytes (`nspecies` 0).
void load_elec(short elec);
/// Why the last load_elec left the job's species out (no water, no or a damaged electrolyte file,
/// a species without data, an unreadable atom file); empty when it did not. A run refuses such a
/// job in its data check: it would be calculated as water without its electrolytes.
const std::string& electrolyteLoadFault();

/// Frees the species records and every electrolyte table (the part of free_elec this file owns).
void free_elec_tables();

/// The element matrix of the components and species into the job's atom file, and the Kopp's-rule
/// heat capacity of each species (`cp_kopp`).
void write_atom_file();
/// Reads the job's atom file into `n_atom`, `id_atom`, `atom_comp`, `atom_species`; false when
/// the file cannot be opened.
bool read_atom_file();
/// Splits atom columns whose carriers the reactions do not connect, then marks the dependent
/// balances (`skip_atom`, `skip_comp_atom`).
void reduce_atoms();
/// Moves the counts of atom column `id` of the listed species (numbers from 1) and of their
/// components to a new column `id` + 1000.
void move_atom_column(short id, const short* species, short count);
void find_skip_atoms();
void find_skip_comp_atoms();
/// Diagnostic printout of the atom matrix.
void Print_Atom_Matrix();

/// The Pitzer binary (PITZER2 and the job's "<job>.PZ2") and ternary (PITZER3) parameters.
void read_pitzer_files();
/// The temperature tables of formation data (HF).
void read_hf_table();
/// The ion density (EDENS), viscosity (EVIS) and diffusivity (ELECDIFF) parameters.
void read_edens();
void read_evis();
void read_elecdiff();

/// Pairs species and components (`species_map`, `comp_map`, `true_species`) and reports the
/// true-species rules.
void map_species();
/// Heat of formation of species that have none from their liquid component.
void species_liquid_hf();
/// Checks the electrolyte input: 1 when a check failed (each failure is reported), else 0.
short check_elec_input();
/// Heat and Gibbs energy of formation of the components that stand for species.
void species_formation_to_components();
/// Appends the species that no component stands for to the component list (neutral species
/// first); 1 when anything was appended.
short ConvertToTrueSpecies();

/// The electrolyte NRTL solvent, cation and anion lists and parameter arrays.
void SetupElecNRTL();
/// The job's electrolyte NRTL parameter file: "<job>.<98 or 99><set - 1>" (99 for method 3).
std::string elecNrtlJobFileName();

/// Position among the solvents of the component at position `comp`, -1 when none.
short SolventPosition(int comp);

namespace tav {

/// The whitespace-separated fields of a text file ("" and false when it cannot be read).
bool readFields(const std::string& path, std::vector<std::string>& fields);

/// The installation's copy of a data file by its stem (user, pool or system copy); empty when
/// there is none.
std::string findDataFile(const char* stem);

/// Reads the job's electrolyte file (`infile` ".ELE") into the equilibrium tables, as load_elec
/// does after it has read the species; false, with a message naming the file, when there is none
/// or it cannot be read to the end of its equilibrium constants. free_elec_tables frees them.
bool readElectrolyteFile(short elec);

} // namespace tav
