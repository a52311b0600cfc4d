// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's tray sizing command: a picked column's tray kind and section count
/// ("$TRSZ", form "TRSZ": the kind and the count), its section records ("$VT" 92 bytes, "$ST" 96,
/// "$BT" 146, forms "VTRAY", "SIEVE", "BCAP") and the tray-by-tray rating of that kind over the
/// column's stage profile, on the current tray rating under the previous engine's rules.
#pragma once

namespace vq4 {

/// The command body: the column picked (prompt message 1595), its section editor (installed by
/// the window layer) and the rating into the open report; nothing without a column, a confirmed
/// form or a section.
void tray_sizing();

} // namespace vq4
