// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The set-up of a column that runs dynamically (types 20, 21 and 12): its editor (menu "@DC00",
/// one form per entry over a slice of the set-up record "INIT", the holdups of "$BFG" with the
/// holdup profile "$DC", the recorded stages of "B", the chart selection "$PHIST", the wall
/// block), the tray sizing of a column whose holdups follow its trays (header "$TRSZ", sections
/// in "$VT", "$ST" or "$BT"), and the set-up check that the data check runs for every dynamic
/// column.
#pragma once

#include <cstdint>

/// The set-up editor of column `unit`.
void edit_dcolm_setup(short unit);
/// The tray sizing of the column: form "DTRSZ" over the header, then one form a section.
void edit_dcolm_tray_sizing(short unit);
/// The set-up check of the column; the unit id.
short check_dcolm_setup(short unit);

namespace tav::dcolm {

/// Byte size of a tray section record of tray type 0 valve, 1 sieve, 2 bubble cap.
int traySectionBytes(int type);
/// The file key of the section records of the tray type.
const char* traySectionKey(int type);
/// The defaults that the editor gives the condenser and reboiler block of the set-up record
/// (`init`, its 1518 bytes) where the record holds none: the controller's output range 4 to 20,
/// the valve's rangeability 10 and recovery factor 0.98, its gain 0.0625 and offset -0.25.
void condenserBlockDefaults(std::uint8_t* init);

} // namespace tav::dcolm
