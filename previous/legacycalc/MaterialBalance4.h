// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's overall material balance report: per component the sums over the feed
/// streams (no source unit) and the product streams (no destination unit) on mole and mass bases,
/// the water that columns take in as stripping steam or give off as water draws without streams
/// of their own added to the water row, and the totals.
#pragma once

namespace vq4 {

/// Prints the balance through the previous engine's report output.
void pr_mbal();

/// The sums pr_mbal prints, in internal mole flows per component position (nc each).
struct MbalSums
{
    float feed[200] = {};
    float product[200] = {};
};
/// Forms the sums of the current flowsheet, the column water included.
MbalSums mbal_sums();

} // namespace vq4
