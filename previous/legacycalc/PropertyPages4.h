// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's stream property report with compositions: each stream with flow
/// reflashed at the thermodynamic set of the unit it leaves, its property record calculated and
/// printed on a page of its own (the property lines the report settings switch on, then the
/// component table of the total, vapour, liquid and solid flows on the chosen basis).
#pragma once

#include "previous/legacycalc/StreamProps4.h"

namespace vq4 {

/// One page per listed stream with flow, temperature and pressure; the property-range warnings
/// collected meanwhile are shown after the pages when the settings ask for them.
void pr_props_pages(const short* ids, short n);
/// The property lines of one record.
void pr_props_lines(STREAM_PROPS* rec);
/// The component table of the total, vapour, liquid and solid flows on basis 1 to 12.
void pr_comp_table(float* x, float* v, float* l, float* s, short basis);

} // namespace vq4
