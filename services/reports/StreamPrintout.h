// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream table of every report: blocks of streams side by side, their state and totals and
/// one row per component in a chosen composition basis, and the table of the electrolyte species
/// that follows it in jobs with ionic species.
#pragma once

#include "engine/records.h"
#include "services/network/PassFlags.h"

// Printing modes that other printouts set around their calls (with batch_colm of the network
// flags: 1 batch-column rows without the id row, 2 batch amounts). Owner: the stream printout;
// each caller sets and restores its mode, so they are never left set.
extern short diers_print; ///< non-zero while the relief report prints (no new pages)
extern short PFD_Flag;    ///< non-zero while a process-flow-diagram table is built

/// Composition bases of prnstr: 0 the header rows only; 1-4 mole, mass, standard liquid volume
/// and standard vapour volume flows; 5-8 the same as fractions; 9-12 in percent; 13-16 in ppm;
/// 17 component mass per actual volume.
inline constexpr short LastCompositionBasis = 17;

/// Prints the stream table of n streams (ids of 0 or less are skipped), `columns` streams per
/// block (0 or less: as many as the report width allows). A non-zero mark shows a "*" after
/// specified temperatures, pressures and vapour fractions; mark 1 also prints every total row.
/// mass_vf 1 shows the mass vapour fraction instead of the mole vapour fraction.
void prnstr(short n, short* ids, short columns, short basis, short mark, short mass_vf);
/// Splits the list into blocks and prints them, then the electrolyte species of the same streams.
void prnstr_blocks(short n, short* ids, short columns, short basis, short mark, short mass_vf);
/// Prints one block of copies of stream records and their species records.
void prnstr_block(
    SBUFFER* streams, ELEB* species, short count, short basis, short mark, short mass_vf);
/// The mark column after a value: "*" for a specified value while marks are shown, else a blank;
/// nothing on spreadsheet output.
void print_spec_mark(short mark);

/// Prints the ionic species of n streams, at most 30 streams per block, on species basis 1
/// (mole flows), 2 (mass flows), 3 (molalities), 4 (mole fractions) or 5 (mass fractions).
void prnele(short n, short* ids, short columns, short basis);
void prnele_block(SBUFFER* streams, ELEB* species, short count, short basis);
