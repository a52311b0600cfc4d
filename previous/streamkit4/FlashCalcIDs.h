// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dummy streams of the flash calculator: scratch streams with records of their own in the
/// job, on no flowsheet. Their count is the system setting "DSCount"; their record ids, eight
/// slots with 0 for an empty one, the current case's job setting "DSIDs".
#pragma once

#include <array>

class NkUIntArray;

namespace vq4 {

constexpr int DummyStreamSlots = 8;
using DummyStreamIDs = std::array<unsigned, DummyStreamSlots>;

/// The eight slots of the current case; the numbers missing from the setting read 0.
DummyStreamIDs ReadDummyStreamIDs();
/// Writes the eight slots as "%u, %u, %u, %u, %u, %u, %u, %u".
void WriteDummyStreamIDs(const DummyStreamIDs& ids);

/// Appends the ids of the dummy streams in use, slot by slot, to both arrays; nothing when the
/// count is 0 or the case has no slots.
void AppendFlashCalcStreamIDs(NkUIntArray& recIDs, NkUIntArray& userIDs);

} // namespace vq4
