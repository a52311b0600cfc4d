// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The text and binary files that some unit operations of the previous engine keep beside their
/// unit record in the case directory, and their editors: kinetic reactions ("U"), atom matrices
/// ("G", 14 columns for the equilibrium reactor, 25 for the Gibbs reactor), reactive-distillation
/// data ("W"), the crude tower's column record ("C") and stage estimates ("E"), stage
/// efficiencies ("OEFF"), compressor curves ("O" and "MP"), and the mass-transfer data of a
/// simultaneous-correction column kept in its unit record.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct CRUDE_IN;
struct EBUFFER;

namespace vq4 {

#pragma pack(push, 1)
/// One reaction as the reaction forms edit it (240 bytes): five head values, ten component
/// places (0 unused) and five values for each place.
struct RXN_REC
{
    float head[5];
    std::int16_t comp[10];
    float val[5][10];
};
#pragma pack(pop)
static_assert(sizeof(RXN_REC) == 240);

/// Reactions of one unit (kinetic and reactive distillation together).
inline constexpr int MaxUnitReactions = 300;
/// Points of the kinetic rate table.
inline constexpr int MaxRatePoints = 20;

/// The kinetic reaction file "U" of a unit.
struct KineticReactionFile
{
    short count = 0;    ///< reactions of the header
    short rateForm = 0; ///< the rate form of the header
    std::vector<RXN_REC> reactions;
    std::vector<short> entries; ///< component lines read for each reaction
    std::array<float, MaxRatePoints> x {}, y {};
};

/// Reads the unit's "U" file; false when there is none (the data stay empty).
bool readKineticReactions(short unit, KineticReactionFile& file);
/// Writes the unit's "U" file: n reactions (each with its places whose component lies in 1 to the
/// component count) and the rate points whose value is above 1e-20 in size.
void writeKineticReactions(short unit,
                           short n,
                           short rateForm,
                           const std::vector<RXN_REC>& reactions,
                           const std::array<float, MaxRatePoints>& x,
                           const std::array<float, MaxRatePoints>& y);

/// An atom matrix: per component of the job (in job order) the atoms of each column.
struct AtomMatrix
{
    int columns = 14;
    std::vector<std::array<float, 25>> atoms; ///< one row per component
};
/// Reads the unit's atom file into a matrix of `columns` (14 or 25) columns, one row per
/// component of the job; false when there is no file. Lines of unknown components are ignored; a
/// 25-column read of an older 14-column file puts its columns 1 to 9 into 1 to 9 and 10 to 14
/// into 21 to 25.
bool readAtomFile(short unit, int columns, AtomMatrix& m);
/// Writes the unit's atom file with the two header lines and the components' rows.
void writeAtomFile(short unit, const AtomMatrix& m, const char* header1, const char* header2);

/// @name Editors of the unit input command and of the column extras
/// @{
void edit_kinetic_reactions(EBUFFER* record);
void edit_atom_matrix(EBUFFER* record);
void edit_gibbs_atoms(EBUFFER* record);
/// 1 when the unit's atom file is missing or a component of the job has no atoms in it, else 0.
short atoms_missing(short unit);
void edit_reactive_distillation(EBUFFER* record);
void edit_crude_tower(EBUFFER* record);
void edit_stage_efficiencies(short unit);
void edit_performance_curves(EBUFFER* record);
void edit_mt_packing(EBUFFER* record);
void edit_mt_tray(EBUFFER* record);
/// The column extras of a tower, a simultaneous-correction column or an extractor (types 20, 21
/// and 27) after its main form: the stage reactions of a reactive column, the overall stage
/// efficiencies when the column takes them, the packing or tray data of a rate-based column.
void edit_column_extras(EBUFFER* record);
/// The equilibrium reactor's follow-up input (type 29): the 14-column atom matrix when the
/// reactor minimises the free energy over its elements.
void edit_equilibrium_reactions(EBUFFER* record);
/// @}

/// Reads the crude tower record of the unit (5594 bytes) from its "C" file: 0, or -1 (the record
/// unchanged) when there is none.
short read_tower_record(short unit, CRUDE_IN* record);
/// Reads the record whole: false, with the record zeroed, when there is none or it is shorter than
/// its layout (such a record is as good as none).
bool read_whole_tower_record(short unit, CRUDE_IN& record);

} // namespace vq4
