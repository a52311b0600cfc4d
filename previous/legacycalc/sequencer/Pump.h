// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's liquid pump (unit type 8): one liquid raised to its outlet pressure with
/// the shaft work of its compressibility factor and the efficiency.
#pragma once

namespace vq4 {

/// The pump on the loaded working set. Parameters: 2 outlet pressure (psia; when not positive
/// the inlet's plus parameter 3), 4 efficiency (1 when not positive, a percentage above 1.1);
/// results 5 work (Btu/h), 6 outlet pressure, 7 head (ft) and 8 volume flow (ft3/h), the last two
/// only when the liquid density is positive.
void old_liqpump();

} // namespace vq4
