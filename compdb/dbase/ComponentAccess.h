// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine side's entry to the component database: loading the job's components into the
/// engine's record tables, names, formulas and element counts of components, writing edited data
/// back, the job's component and species list files, and local copies of pool and user components.
#pragma once

#include "engine/thermo/CompRecords.h"

/// Kopp's rule: the heat capacity of a solid compound near room temperature [J/(mol K)], the sum
/// of its atoms' contributions (C 7.5, H 9.6, B 11, Si 16, O 17, F 20, P 23, S 22, every other
/// element 26 J/(g-atom K); Felder and Rousseau, Elementary Principles of Chemical Processes,
/// Table B.10) over an element list of (atomic number, count) pairs, ten at most; 0 when empty.
double koppSolidHeatCapacity(const short* elements);

/// Allocates (engine allocator) and fills one property, chemistry and miscellaneous record per
/// position, and the texts `CFormula` and `CCasNo`. The caller frees what the tables held before.
void Read_PP_Data(short count, short* ids, CP_RECORD** cp, CHEMC_RECORD** chem, COMP_MISC** misc);
/// Allocates and fills one species record per position.
void Read_Species_Data(short count, short* ids, ION_DATA** ion);
/// Fills a species record of a component (id above 0).
void Read_SpeciesX_Data(short id, ION_DATA* ion);
/// Element counts (10 pairs of atomic number and count, 20 shorts) of each id into out.
void Get_Element_Matrix(short* ids, short count, short* out);
/// The first 10 element pairs of a component; out untouched for an id not above 0.
void Get_Atoms(short id, short* out);
/// Read-modify-write of a component's property record; a new id (0 or less) is numbered by the
/// user's authority inside the caller's Prepare_COMPDB bracket. Returns the id used.
short Write_PP_Data(CP_RECORD* cp, short id);
short Write_PP_Data(CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short id);
short Write_PP_chc_Data(CHEMC_RECORD* chem, short id);
short Write_PP_chd_Data(COMP_MISC* misc, short id);
short Read_PP_classBits_Data(CLASSBITS* bits, short id);
short Write_PP_classBits_Data(CLASSBITS* bits, short id);
/// Name (17 bytes with terminator) of a component; 1 found, 0 not.
short DB_Get_Comp_Name(short id, char* name);
/// Name and the four formulas of a component; 1 found, 0 not. Each formula buffer holds 40 bytes.
short DB_Get_Comp_NameFormula(short id, char* name, char* f1, char* f2, char* f3, char* f4);
/// Molecular weight and critical temperature [R]; 1 read, 0 not read.
short DB_Get_Comp_MwTc(short id, float* mw, float* tc);
int CompExists(short id);
/// Reloads the species records of `ion_prop` and keeps the job's ".SL" list file.
void Update_Species_List(short* ids, short count);
/// Writes the job's ".CL" component list file.
void Update_Component_List(short* ids, short count);
/// The access flags of the database pick, kept as the caller sets them (the pick offers every
/// database whatever they hold).
short Get_COMPDB_Selection();
void Set_COMPDB_Selection(short selection);
/// Copies the pool and user components of the list into the job's pseudo-component database as
/// local components 5501..6000 and replaces their ids in the list, `solid_ID` and `id_henry`.
void CreateLocalComponents(short count, short* ids);
int Copy_Formulas(unsigned target, unsigned source);
int Copy_Synonyms(unsigned target, unsigned source);
