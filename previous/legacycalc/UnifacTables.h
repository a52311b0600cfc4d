// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's readers of the UNIFAC subgroup and group-interaction tables of the
/// component property database (the modified tables when the job's K-value model is "Modified
/// UNIFAC", else the standard ones).
#pragma once

namespace vq4 {

/// For count subgroups: their three parameters into p1, p2, p3 (one entry per subgroup) and the
/// interaction values of their main groups into the count x count matrices m1, m2, m3 (row-major,
/// by position in the subgroup list). Only values that are not 0 are written. With firstSetOnly 0
/// an item's second parameter set takes precedence over its first when any of its values is not
/// 0; otherwise the first set is used alone.
void Read_UNIFAC_BIP(float* m1,
                     float* m2,
                     float* m3,
                     float* p1,
                     float* p2,
                     float* p3,
                     short count,
                     short* subgroups,
                     short firstSetOnly);

/// The main group of each of the count subgroups (0 for a subgroup the table does not hold).
void UFC_Groups(short* subgroups, short* mainGroups, short count);

} // namespace vq4
