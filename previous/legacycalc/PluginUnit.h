// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's calculation of a unit operation that a unit-operation plug-in serves:
/// the plug-in calculates the drawn unit on the flowsheet's stream data, and the outlet streams
/// it returns are copied into the engine's outlet slots, from which the run stores them like the
/// results of any other unit.
#pragma once

namespace vq4 {

/// Calculates the loaded unit (its user id in parameter 1) by its plug-in, passing the recycle
/// iteration, and copies the returned outlet streams into the outlet slots: slot by slot while
/// the slot holds a stream and the plug-in returned that stream, its state and the flows of the
/// job's components (flows of other components are dropped, positions without a flow keep their
/// values). A plug-in that cannot be loaded is reported to the user and no slot changes.
void Calc_Plugin_Unit();

/// Whether a plug-in serves the drawn unit of that user id and previous unit type: a unit whose
/// model the engine does not know (a user-added type), or one whose model is registered in the
/// plug-in table.
bool pluginServesUnit(short unit, short type);

} // namespace vq4
