// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Forward elimination of one stage of the previous simultaneous-correction column's
/// block-tridiagonal Newton system.
#pragma once

namespace vq4::scd {

/// Removes the coupling to the stage above from stage j's pivot block `bc` and right-hand side
/// (column nc + 1 of its block) with the solved block of the stage above, then solves the stage:
/// its block (slot b, from 1) receives the stage's part of the solution (the bottom stage only its
/// right-hand side, into its row of `dc`). c is the slot (from 1) of stage j - 1. On stage 2
/// (j = 1) with a decanter the coupling runs through `split_ratio`. A singular pivot block prints
/// message 720 with the stage number and ends the program.
void scds_block_elim(short j, short b, short c);

} // namespace vq4::scd
