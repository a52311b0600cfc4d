// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flash calculator: the user enters the conditions and compositions of "dummy" streams in
/// the stream dialog and has the engine flash them; the dummy streams keep their record ids from
/// one use to the next.
#pragma once

namespace vq4 {

class NkFSheetAssembly;

/// Runs the calculator for the flowsheet of the current run view: "DSCount" (1 to 8, default 4)
/// dummy streams, fresh record ids for the empty slots, the stream dialog over them; afterwards
/// the slots whose streams were not stored are released.
void FlashCalc(NkFSheetAssembly* assembly);

} // namespace vq4
