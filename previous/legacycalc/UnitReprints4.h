// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's unit input reprints: the row labels of a unit type's parameters (its
/// label table with the extra labels of the engine's message file), and the printers of the side
/// files in which some unit types keep part of their input (compressor curves, kinetic-reactor
/// data and kinetics, equilibrium-reactor reactions, power-generator points, column reactions,
/// stage estimates), and the reprint of the crude column's input record.
#pragma once

#include "engine/unitlabels.h"

struct CRUDE_IN;

namespace vq4 {

/// The four-letter code of a unit type (four blanks for 0 or a type without one).
const char* unit_type_code(short type);

/// Fills the label table of a unit type from the label file of its code; entries keep the number
/// of the parameter they label (0: unused).
void labels_for_type(short type, SS_LAB* labels);
/// Fills the label table from the label file named by the section, then applies the extra labels
/// of the type.
void labels_for_section(short type, const char* section, SS_LAB* labels);
/// The extra labels of a type from the engine's message file.
void extra_labels(short type, SS_LAB* labels);
/// Message n "p,text": every entry labelling parameter p gets the text after the comma (from its
/// second character) as its label.
void label_from_message(short n, SS_LAB* labels);
/// The user's unit string of an engineering-unit code; blank for a code of 0 or less.
void eng_unit_str(short code, char* out);
/// Converts values[positions[i] - 1] to user units by codes[i] for each i < n with both positive;
/// returns n.
short convert_fields(const short* codes, const short* positions, float* values, short n);

/// Side-file printers of a unit (unit ids).
void pr_comp_curves(short unit);
void pr_krea_data(short unit);
void pr_krea_kinetics(short unit);
void pr_erea_reactions(short unit);
/// Fills n reaction records of 68 floats from the unit's "R" file; 1 when the file is missing.
short load_unit_rxn_data(short unit, float* records, short n);
void pr_pgen_data(short unit);
/// The reactions of a simultaneous-correction column from its reaction file ("W"): the counts and
/// unit codes, the stage reaction volumes (ft3), the reactions switched off on stages, and per
/// reaction its kind and code, its rate constants (kinetic reactions, activation energy in
/// Btu/lbmol) and its component coefficients. Nothing without stages or without the file.
void pr_scds_reactions(short unit);
void pr_stage_estimates(short unit);

/// Reads the crude column's input record of a unit ("C" in the case directory, read whole); 0 when
/// read, else 1 with the record zeroed.
short column_record_of(short unit, CRUDE_IN* rec);

/// The crude column's input record of a TPLS unit, section by section; nothing for an id of 0 or
/// less or a unit of another type.
void pr_tpls_input(short unit);
/// Prints the record; per_block strippers, pumparounds, exchangers or stage blocks side by side.
void pr_column_record(const CRUDE_IN* rec, short per_block, short unit);

} // namespace vq4
