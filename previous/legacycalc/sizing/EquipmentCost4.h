// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's equipment-cost command: its menu (editing the cost indexes, costing one
/// unit into a report of its own) and the cost of one unit by the cost equation file of its type
/// ("$$$" and the type's code; an exchanger by its costing kind), on the current costing over the
/// previous job's records. A type without a cost file prints message 2732 and changes nothing.
#pragma once

namespace vq4 {

/// The menu "@CS00" of the command, after the cost-index table is loaded: 1 edits the indexes,
/// 2 costs one unit, 0 or -1 leaves; any other answer shows the menu again.
void cost_menu();
/// Edits the current cost indexes into the table and the job's index file.
void edit_cost_indices();
/// Costs one picked unit into a report of its own; nothing when none is picked.
void unit_cost_report();
/// Costs the unit into the open report: its parameters handed to the cost file of its type.
/// Stops silently for an id below 1 or a unit that is not drawn.
void Equip_Cost(short unit);

} // namespace vq4
