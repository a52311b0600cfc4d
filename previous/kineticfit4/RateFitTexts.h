// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rate regression's own string table.
#pragma once

namespace vq4 {

/// Joins the rate regression's texts to the resource chain (once; later calls do nothing).
void JoinRateFitTexts();

} // namespace vq4
