// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The recycle loops of the flowsheet and the calculation order of its units, from the
/// connections held in the record store.
#pragma once

#include <string>

/// Writes the loop list (the units of every recycle loop, loop after loop, the first unit of each
/// loop after the first negated, 0 after the last) into seq and its length into nseq; each loop
/// is entered so that the job's cut streams, and as few further streams as the order needs, are
/// the streams guessed at the start of a pass. Writes nothing when the job has no units.
void Get_Loops(short* seq, short* nseq);
/// Fills the loop bounds of `rseq` from its loop list and writes the calculation order (32000
/// entries, zero after the last) into order: every unit after the units that feed it, each loop
/// entered where its list starts. A given order whose first entry is positive is taken as it is.
/// In a steady run a feedback controller outside the loops goes after the units it adjusts and
/// reads (and after the whole loop of any of them), the units its outlets feed behind it.
void Order(short* given, short* order);
/// Why a steady feedback controller outside the recycle loops cannot be placed after the units it
/// adjusts and reads (an outlet of it feeds one of them, or a unit upstream of one), or empty.
std::string FeedbackControllerPlacementRefusal(short controller);

/// Removes from the list every stream that does not run between two units of a recycle loop;
/// the kept streams move to the front and count becomes their number.
void CutStreamFilter(short* ids, short* count);
/// Chooses all cut streams of the job automatically (`cuts`).
void AutoCut();
/// Lets the user pick the cut streams on the flowsheet; the picks, completed by the streams the
/// loops still need, become the job's cut streams (at most 100). Nothing changes on a cancel.
void SelectCutStreams();
/// Asks the main window for the cut streams the user fixed on the flowsheet (a buffer of 100 ids
/// and a count, filled before the answer comes back); without any, the job's present cut streams
/// are taken. The list, completed by the streams the loops still need, becomes `cuts`.
void RefreshCut();
/// A new array (500 entries, engine allocator, freed by the caller) with the job's cut streams.
void Get_Cut_Stream_IDs(short** ids, short* count);
