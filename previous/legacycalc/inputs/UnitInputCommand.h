// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's input editor of a unit operation that no plug-in serves: the unit's
/// form in the user's units, its side files, and the input check before the record is stored.
#pragma once

#include "engine/records.h"

namespace vq4 {

/// Edits the unit's input; a cancelled form stores nothing.
void RellUnitOpInput(short unit);

/// The batch column's operation steps after its configuration form (type 50): steps 1 to the
/// record's count (parameter 3) through the step sheet "BOPER" and, when the column has side
/// products or side exchangers, their dialog "BOPER1", each stored in the unit's step file "B"
/// when confirmed; a cancelled step ends the walk.
void edit_batch_steps(EBUFFER* record);

} // namespace vq4
