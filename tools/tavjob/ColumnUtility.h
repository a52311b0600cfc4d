// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The condenser and reboiler utility exchangers of a column, given in a description as
/// "utility U condenser|reboiler in S out S2 u UA area A [dp D] [steam]" and written into the
/// column's utility record (the unit's file "INIT"); the dynamic set-up of a column.
#pragma once

#include "tools/tavjob/UnitFiles.h"

#include <functional>
#include <string>
#include <vector>

namespace tav::jobtool {

/// Reads a "utility" statement into the unit's "INIT" file among files (made zero-filled on the
/// first statement of the unit); false when the statement is another one. Calls fail with what
/// is wrong.
bool readColumnUtilityStatement(const std::vector<std::string>& w,
                                std::vector<UnitFile>& files,
                                const std::function<void(const std::string&)>& fail);

/// Reads a "dyncolumn U [condenser C] [tray T] [reboiler R] [basis moles|volume|mass]
/// [reflux R] [distillate D] [bottoms B] [model quasisteady|flash] [pressure fixed|float]
/// [record N]" statement: the dynamic set-up of a column,
/// its stage holdups into the holdup figures (the unit's file "$BFG"), their source, the molar
/// draws of a condenser vessel (reflux, distillate) and of a reboiler vessel (bottoms) and the
/// record interval into its initial-state record "INIT". False when the statement is another
/// one.
bool readDynamicColumnStatement(const std::vector<std::string>& w,
                                std::vector<UnitFile>& files,
                                const std::function<void(const std::string&)>& fail);

/// Reads a "refluxloop U key value ..." statement: the control valve on the reflux line of the
/// column's condenser vessel (cv, rangeability, characteristic, recovery, upstream [psia], head
/// [ft], tau [min], gain, offset) and its controller (band [%], integral and derivative [min],
/// setpoint, action, measure flow|molar|volume|level|temperature, stage, range x1 x2, output y1
/// y2) into the column's "INIT" over the editor's fresh defaults, the vessel's reflux taken from
/// the loop. False when the statement is another one.
bool readRefluxLoopStatement(const std::vector<std::string>& w,
                             std::vector<UnitFile>& files,
                             const std::function<void(const std::string&)>& fail);

} // namespace tav::jobtool
