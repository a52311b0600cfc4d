// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Hengstebeck diagram of a calculated column: the user picks one column, its tray profile
/// (the unit's "P" file of the case's record directory) is read into tray records and handed to
/// the thermo library's Hengstebeck plot.
#pragma once

#include <memory>
#include <vector>

namespace vq4 {

class TrayInfo;

/// The equipment types of the columns that have a tray profile: crude, SCDS, inside-out column
/// and extractor, in this order.
std::vector<short> HengstebeckColumnTypes();

/// Reads the unit's tray profile for n components: one record of 12 + 8 n bytes a tray (three
/// floats, then two vectors of n floats), in file order: the number of trays. -1, with trays
/// empty, when the unit has no profile or the file is not a whole number of records.
int ReadHengstebeckProfile(short unitID, int n, std::unique_ptr<TrayInfo[]>& trays);

/// The command: pick one column of the flowsheet (string 43885 as the prompt), read its profile
/// and plot it. Every failure ends it silently. Built in the window library (gui/).
void Hengstebeck();

} // namespace vq4
