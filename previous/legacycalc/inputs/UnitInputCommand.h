// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's input editor of a unit operation that no plug-in serves: the unit's
/// form in the user's units, its side files, and the input check before the record is stored.
#pragma once

namespace vq4 {

/// Edits the unit's input; a cancelled form stores nothing.
void RellUnitOpInput(short unit);

} // namespace vq4
