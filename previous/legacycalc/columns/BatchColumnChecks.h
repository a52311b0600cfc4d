// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's input checks (its configuration and every operation step record)
/// and the display conversion of a step record for its editor. Each check message is printed
/// with the unit id and counted as an input error, message 2152 as a warning.
#pragma once

namespace vq4::batch {

struct B_OPER;

/// Checks the unit's 39 parameter floats (index as in `bfig`) against its inlet count.
void batch_check_configuration(const float* config, short inlets);
/// Checks one step record of a column of `stages` stages.
void batch_check_step_record(const B_OPER& op, short unit, int stages);
/// Checks every "B" record of the unit (a missing one as all zeros); config as above.
void batch_check_steps(short unit, const float* config);
/// The step record's values to the user's display units, and back to internal units.
void batch_to_display(B_OPER* op);
void batch_from_display(B_OPER* op);

} // namespace vq4::batch
