// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The iteration of a recycle loop: the loop's units repeated in calculation order until none of
/// them changes an outlet by more than the tolerances, with Wegstein or dominant-eigenvalue
/// acceleration of the streams the job names.
#pragma once

#include <string>

/// Iterates loop i of `rseq` over the positions of list (32000 entries, zero after the last) from
/// the first to the last position that a unit of the loop occupies. The result is in `iconvg`:
/// 0 converged, 1 not converged within `loopmax` iterations or stopped. done, when given, is the
/// pass's done mark of each list position; every calculated position gets its mark.
void RunRecycleLoop(int i, short* list, short* done = nullptr);

/// Iterates the units of list (count entries; signs dropped, entries of 0 skipped) as a recycle
/// loop of their own within `loopmax` iterations and the current tolerances, without stream
/// recording, done marks, data maps or data boxes. 1 when they did not converge or a stop was
/// requested, 0 when they converged.
short LoopCalcIterate(short* list, short count);

/// Wegstein step on the accelerated outlets of unit after its calculation in iteration k, on the
/// outlet slots of the loaded working set; keeps the history of the accelerated streams.
void WegsteinAccelerate(short unit, short k);

/// Dominant-eigenvalue step on the stream records of the accelerated streams after iteration k.
void DominantEigenvalueAccelerate(short k);

namespace tav {
/// Iterations of the last recycle loop that ran (its last iteration number).
int lastLoopIterations();
/// The run's message of the last recycle loop that did not converge in its passes ("Error: the
/// recycle loop of units 1, 2, 3 did not converge in 3 passes; in the last pass stream 6 changed
/// most: ..."); empty when none did since the job was opened.
const std::string& loopNonConvergence();
/// Forgets it: the state it was of was replaced by a loaded one (a snap shot).
void forgetLoopNonConvergence();
/// After a steady run's units were judged: each recycle loop that holds a unit that ended with
/// an error has no converged answer, however still its cut streams stood (its units read the
/// failed unit's trial in every pass). The loop is noted as not converged, by a run message
/// naming the failed unit, and so is the pass (iconvg 1). True when a loop held one.
bool failLoopsHoldingFailedUnits();
/// While on, a steady run's loops that settled keep their "converged" progress line back until
/// the run has judged its units (announceLoopVerdicts): a loop holding a unit the judgement
/// fails is announced as not converged only. Turning it on forgets lines kept back before.
void deferLoopVerdicts(bool on);
/// Drops the "converged" line kept back of the loop (its index in the run's loop list), which
/// the run has since found not converged.
void withdrawLoopVerdict(int loop);
/// Prints the "converged" lines kept back, of the loops that still hold no failed unit.
void announceLoopVerdicts();
/// While one lives, a recycle loop that does not converge in its passes is not yet the run's
/// verdict: a feedback controller's trial ran it, and the search decides whether that run stands
/// (noteHeldLoopFailures). Holds nest.
class LoopVerdictHold
{
public:
    LoopVerdictHold();
    ~LoopVerdictHold();
    LoopVerdictHold(const LoopVerdictHold&) = delete;
    LoopVerdictHold& operator=(const LoopVerdictHold&) = delete;
};
/// The run's message of loop i's latest run (its index in the run's loop list) when that run did
/// not converge; empty when it converged or has not run.
std::string latestLoopFailure(int loop);
/// With no hold open: notes each loop whose latest run did not converge under a hold as the run's
/// verdict, as a loop that does not converge is noted (its units "not converged", the run's
/// message). True when it noted one.
bool noteHeldLoopFailures();
} // namespace tav
