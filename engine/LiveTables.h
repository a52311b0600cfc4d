// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The record store's live tables as the record copies reach them. Private to the engine.
#pragma once

#include "engine/RecordTable.h"
#include "engine/records.h"

namespace tav {

extern RecordTable<SBUFFER> liveStreams; ///< over strids / strx
extern RecordTable<EBUFFER> liveUnits;   ///< over unitids / unitx
extern RecordTable<ELEB> liveSpecies;    ///< over speids / spcx

} // namespace tav
