// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's tray and packing sizing commands: a picked column's tray kind and section
/// count ("$TRSZ", form "TRSZ": the kind and the count), its section records ("$VT" 92 bytes,
/// "$ST" 96, "$BT" 146, forms "VTRAY", "SIEVE", "BCAP") and the tray-by-tray rating of that kind
/// over the column's stage profile; its packed sections ("$PKSEC": the count and the correlation,
/// "$PK" 50 bytes for Sherwood-Eckert, "$MPK" 74 for Mackowiak, forms "PKSEC", "PACK", "MPACK")
/// rated stage by stage; on the current ratings under the previous engine's rules.
#pragma once

namespace vq4 {

/// The command body: the column picked (prompt message 1595), its section editor (installed by
/// the window layer) and the rating into the open report; nothing without a column, a confirmed
/// form or a section.
void tray_sizing();
/// The packing command body, in the same way.
void pack_sizing();

} // namespace vq4
