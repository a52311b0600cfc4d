// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's model name and its table of 312 parameter items: data ID, label string,
/// value type, unit kind and print format of every item of the unit's container.
#pragma once

#include "previous/unitopbase4/UnitOpData.h"

class NkDataArray;

namespace vq4 {

/// The model name the plug-in serves.
constexpr const char* BatchModelName = "BATCH REAC";
/// Records in the parameter table (data IDs 0 to 311; record 0 names no item).
constexpr unsigned BatchParamCount = 312;

/// The key record of data ID id (record 0 for an id outside the table).
const UnitOpData& BatchParam(unsigned id);
/// The label text of data ID id (empty for record 0 and outside the table).
const char* BatchParamLabel(unsigned id);
/// A new array of the 312 item descriptors in data ID order; the caller owns it.
NkDataArray* LoadBatchXRefArray();

} // namespace vq4
