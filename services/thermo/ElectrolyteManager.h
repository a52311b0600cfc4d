// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte system manager: finds the species the job's components form, proposes the
/// reactions between them from the reaction databanks, fills in their equilibrium constants and
/// the Henry's-law constants of dissolved gases, lets the engineer edit them and the model's
/// parameters, and keeps the result in the job's electrolyte file "<job>.ELE".
#pragma once

#include "services/thermo/ElectrolyteBanks.h"

#include <cstdio>
#include <string>
#include <vector>

/// The general record of the manager (17 values of form "ELEG").
struct ElecGeneral
{
    short reactions = 0;
    short listed = 0; ///< precipitating species listed
    short henry = 0;
    short species[10] = {}; ///< the listed species, positions from 1
    short model = 0;        ///< electrolyte method
    short trueSpecies = 0;  ///< 1: convert the job to true species after the edit
    short extra[2] = {};
};

/// One Henry's-law record: the component's position from 1 (below 1: empty) and its coefficients.
struct ElecHenry
{
    float position = 0.0f;
    float c[4] = {};
};

/// The job's electrolyte system as the manager edits it.
struct ElecSystem
{
    ElecGeneral general;
    std::vector<ElecReaction> reactions;
    std::vector<ElecHenry> henry; ///< one per job component
};

/// The form variable in which forms "ELEG" and "ELER" show the job's species with their positions.
inline constexpr int ElecSpeciesListVariable = 8100;

/// Puts the job's species, one a line with its position and id, into that variable.
void elec_show_species();

/// Menu command "&Electrolytes": species search, species review, then the manager.
void Build_Species_List();
/// The species search (only while the job has no species): species of the species maps whose
/// components are in the job become the job's species list.
void elec_search_species();
/// Writes a new "<job>.ELE" with the databank reactions between the species and the default model.
void elec_propose_reactions(const short* ids, short count);
/// Reads the job's electrolyte file into the records; false when it cannot be read.
bool elec_read_ele(std::FILE* f, ElecSystem& system);
/// Writes the records as the job's electrolyte file.
bool elec_write_ele(const ElecSystem& system);
/// The manager proper (after the species search and review).
void elec_manager();
/// Fills the missing equilibrium constants and Henry's-law constants from the databanks.
void elec_fill_constants(ElecSystem& system);
/// The parameter editors of the electrolyte NRTL and Pitzer methods.
void elec_edit_enrtl();
/// The grid editor on a job's parameter file: its lines read into `rows` rows of as many values
/// as `columns` names, the sheet `sheet` opened on them, and the file rewritten with the rows
/// that are not all zero.
void elec_edit_table(const std::string& path,
                     const char* sheet,
                     short rows,
                     const std::vector<std::string>& columns);
void elec_edit_pitzer();
/// Writes each row of the table whose values are not all 0 ("%g " per value and a line end).
void write_nonzero_rows(std::FILE* f, const float* table, short cols, short rows);
