// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's result views and run summaries, written as lines of the open report:
/// the convergence summary with the units' run-time messages, the thermodynamic summary, the
/// flowsheet topology, the unit-operation results grouped by type and the column views. Where
/// the current engine prints the same summary from the same records, the previous records are
/// handed to its record store and its printout is written into the previous report.
#pragma once

#include <vector>

namespace vq4 {

/// The ids an allocating id function of the flowsheet lists (all streams, feed streams ...),
/// copied and the engine's list released.
std::vector<short> previousIdList(void (*get)(short**, short*));

/// The previous records of the listed streams (units) put into the current engine's record
/// store, so that the current printouts read the same values.
void loadEngineStreams(const std::vector<short>& ids);
void loadEngineUnits(const std::vector<short>& ids);
/// All streams and units of the loaded flowsheet.
void loadEngineRecords();

/// The convergence summary; outputReport leaves out the recycle trace (the report writer prints
/// its own).
void view_convergence(bool outputReport);
/// The run-time messages of the units of a run: all units, or the given list.
void unit_run_messages(const std::vector<short>* units);
/// The thermodynamic summary: components, models and options, the units' own models and the
/// interaction parameters in use.
void view_thermo();
/// The units with their connections and the stream connectivity table.
void view_topology();
/// The results of the listed units, grouped by type in list order (the list is restored).
void view_unit_results(std::vector<short>& units, int columns = 4);
/// The column views of one picked column: its profile, or its tray properties.
void view_tower_profile();
void view_tray_properties();

} // namespace vq4
