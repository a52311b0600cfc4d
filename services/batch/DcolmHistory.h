// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic column's history "$DCHIS" shown: one shared reader of the curve of a quantity code
/// (0-5 component values of the top, bottom or a stage, 6-22 scalars; the location forced for
/// codes 8-22), the history chart (selection "$PHIST" on form "PL_DCOLM") and the history
/// printout (selection "$DPRINT" on form "PR_DCOLM"), its tables in blocks by report width.
#pragma once

#include "services/batch/DcolmFiles.h"

#include <vector>

namespace tav::dcolm {

/// Floats the reader's point buffer holds.
inline constexpr long MaxHistoryFloats = 100000;

/// The location a quantity code forces: 0 top (11-16), 1 bottom (17-19), 2 stage (8-10,
/// 20-22); others keep `location`.
short forcedLocation(short code, short location);

/// Appends the (time, value) pairs of one curve to `buffer` (at most MaxHistoryFloats floats):
/// the records of the location (and for a stage of `stage` and, for codes 0-5 and 20-22, of
/// `phase`), the time in `timeUnit`, the value in the user's units; every `interval`-th pair
/// with the first and the last. Message 3566 when pairs had to be dropped; 1805 for a history of
/// another component count. The number of pairs appended.
long readHistoryCurve(short unit,
                      short code,
                      short location,
                      short component,
                      short stage,
                      short phase,
                      short timeUnit,
                      std::vector<float>& buffer,
                      long interval);

/// The printout tables of column `unit` for the 184-byte selection record on a report of
/// `width` characters: (width - 10) / 21 component columns and (width - 20) / 15 scalar
/// columns a block, each 1 to 6.
void printHistoryTables(short unit, const unsigned char* selection, int width);

} // namespace tav::dcolm

/// Opens the run-time chart of column `unit` for its chart selection "$PHIST" under the key
/// (unit, 0, 0): 0 when it was opened or is open already, 1 when the selection gives no curve or
/// no chart could be opened.
short Open_DD_Plot(short unit);
/// Appends the point of one recorded time (the history records written for it) to the
/// run-time chart; nothing while recording is off.
void Write_DD_XY_Plot(short unit, const std::vector<tav::dcolm::HistoryRecord>& records);
/// Ends the run-time chart's request; the chart stays open.
void Close_DD_Plot(short unit);

/// The dynamic column history chart command.
void plot_dcolm_history();
/// Draws the history chart of column `unit` for the 100-byte selection record.
void Plot_DCOLM_History(short unit, const unsigned char* selection);
/// The dynamic column history printout; with `showForm` the selection form first.
void Print_Dcolm_History(short showForm);
/// The printout of column `unit` for the 184-byte selection record at the report's width.
void Print_DCOLM_Tables(short unit, const unsigned char* selection);
/// The component holdups of every stage of column `unit` from its stage profile "P" and its
/// stage holdups "AH" (message 812 without a profile).
void Print_DCOLM_Holdups(short unit);
