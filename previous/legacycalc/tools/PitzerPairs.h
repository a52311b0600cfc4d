// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Pitzer pair parameters of the job's species in the report of its electrolyte input.
#pragma once

namespace vq4 {

/// With the Pitzer method (`elec_method` 0) only: the headings (messages 2167, 2168), then one
/// line (message 2169) per species pair i <= j whose beta0 constant `b0a` is above 1e-20 in
/// magnitude: the two species ids, the form code and `b0a`, `b0b`, `b0c`, `b1`, `b2`, `c0`; a
/// blank line ends the list.
void print_pitzer_pairs();

} // namespace vq4
