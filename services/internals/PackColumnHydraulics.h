// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The hydraulics of a packed column for the column solvers and the spreadsheet link: the
/// packing method its `$PKSEC` names runs with its report silenced, and gives per stage the
/// molar hold-up, a pressure profile built from the packing's stage pressure drops and the
/// percent of flood.
#pragma once

/// Fills holdup, pressure [psia] and flood of the column's N stages (its parameter 2); 0 when
/// filled, 1 (the arrays untouched) for a unit id of 0 or less, a unit that is not a column of
/// type 12, 20, 21 or 50, or a `$PKSEC` without sections (a missing one has none).
short PackColumnHydraulics(short unit, float* holdup, float* pressure, float* flood);

/// Fills the packing library's own draw-data buffer (side draws, pumparound and side-stripper
/// draws) of the column whose unit record is loaded in `ebuff`; nothing without one or for a
/// unit id below 1.
void load_towr_draw_data(short unit);
/// The gross liquid of a stage from its net liquid flow: the net flow plus the draws that leave
/// at that stage, from the buffer load_towr_draw_data filled (the net flow before any load).
void get_gross_liquid(short stage, double net, float* gross);
