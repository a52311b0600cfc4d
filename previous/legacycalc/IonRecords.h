// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A stream's electrolyte species as the previous engine's flat species record, by position in
/// the job's species list, over the case's species store.
#pragma once

#include "engine/records.h"

namespace vq4 {

/// Fills the record of stream `id` (a user id, else taken as the record id): 0, or -1 with a zero
/// record when the stream has no species data.
int Get_Species_Rec(ELEB* record, unsigned id);
/// Stores the record's values above 1e-30 as the stream's species data (none: the stream's
/// species record is deleted).
void Put_Species_Rec(ELEB* record, unsigned id);

} // namespace vq4
