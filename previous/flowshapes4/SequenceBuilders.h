// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Calculation sequences for special runs: a recycle loop of units the user chose, a straight
/// pass through chosen units, and the part of the flowsheet's sequence a feedback controller
/// recalculates.
#pragma once

class NkUIntArray;

namespace vq4 {

class CalcSequence;

/// One loop: the stream from the last unit back to the first, then the units with the streams
/// between neighbours. Null (after message 43639) without such a stream, or for no units.
CalcSequence* BuildRecycleSequence(const NkUIntArray& recIDs, const NkUIntArray& userIDs);
/// The units in order (record id 0 skipped) with the streams between neighbours; null for none.
CalcSequence* BuildOneShotSequence(const NkUIntArray& recIDs, const NkUIntArray& userIDs);
/// The entries of the flowsheet's stored sequence from the first that holds a target unit to the
/// one that holds the last; null when a target is missing. Each reference is an id, the user id
/// shown in messages and whether the id is a stream's record id.
CalcSequence* BuildFBControllerSequence(unsigned controllerRecID,
                                        unsigned controllerUserID,
                                        unsigned adjustID,
                                        unsigned adjustUserID,
                                        unsigned adjustIsStream,
                                        unsigned untilID,
                                        unsigned untilUserID,
                                        unsigned untilIsStream,
                                        unsigned until2ID,
                                        unsigned until2UserID,
                                        unsigned until2IsStream,
                                        unsigned isEqToID,
                                        unsigned isEqToUserID,
                                        unsigned isEqToIsStream);

} // namespace vq4
