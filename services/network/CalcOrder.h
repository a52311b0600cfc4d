// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The recycle loops of the flowsheet and the calculation order of its units, from the
/// connections held in the record store.
#pragma once

/// Writes the loop list (the units of every recycle loop, loop after loop, the first unit of each
/// loop after the first negated, 0 after the last) into seq and its length into nseq; each loop
/// is entered so that the job's cut streams, and as few further streams as the order needs, are
/// the streams guessed at the start of a pass. Writes nothing when the job has no units.
void Get_Loops(short* seq, short* nseq);
/// Fills the loop bounds of `rseq` from its loop list and writes the calculation order (32000
/// entries, zero after the last) into order: every unit after the units that feed it, each loop
/// entered where its list starts. A given order whose first entry is positive is taken as it is.
void Order(short* given, short* order);
