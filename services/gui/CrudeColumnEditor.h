// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude column's (unit type 12) input editor over its own record in the unit's file "C".
#pragma once

#include "engine/records.h"

/// The crude column's input editor: a new column runs through every section in order, then the
/// menu "@EC00" of the sections; the unit record's total stage count (parameter 2) and the
/// pressure-profile option (194) follow the sections, and the caller's record gets parameter 2.
void edit_crud(EBUFFER* unit);

/// The unit editor's entry for a crude column: `edit_crud` on unit `id`'s record.
void edit_crude_column(short id);
