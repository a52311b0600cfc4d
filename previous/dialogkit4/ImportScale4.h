// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The scale with which drawings of the older product generation are imported (drawing units =
/// older units times the factor / 4), kept in the setting "ImpScale" of the previous generation.
#pragma once

namespace vq4 {

/// The factor: read once from "ImpScale" (8 when absent or not above 0), then cached.
int GetImportScaleFactor();
/// A factor not above 0 becomes 8; a change is cached and written ("ImpScale" removed for 8).
void SetImportScaleFactor(int factor);
/// Forgets the cached factor (for tests and a host that starts again).
void ResetImportScaleFactor();

} // namespace vq4
