// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's run commands for the loaded job and case: the whole flowsheet, one unit
/// operation, one recycle loop or a list of units; the bracket around a run (report level, saved
/// model choice, the simulation mark), the run-series counter, the recycle convergence settings
/// and the saving of the run results.
#pragma once

#include "previous/legacycalc/ReportObject.h"

namespace vq4 {

/// Results of the run commands.
enum RunResult : int
{
    RunFailed = 0,  ///< the run control returned a status other than 0
    RunDone = 1,    ///< the run finished and the user did not stop it
    RunStopped = 8, ///< the user stopped the run
    RunAborted = 16 ///< an exception of the engine ended the run; it was caught
};

void PrepareRellForRun();
void CleanupRellAfterRun();
/// Sets the run-series counter of a study (the number of the run in its series).
void SetRellsRunSens(int counter);
int RellRunAllUnitOps();
int RellRunOneUnitOp(unsigned unitID);
int RellRunRecycle(short ids[], unsigned count);
int RellRunSelectUnitOps(short ids[], unsigned count);
/// Judges the stored data of every drawn feed (feedStreamRecordFault) before a whole-flowsheet
/// run's feed points take them: 1 when each is a feed's; 0, with a box and the run's reasons
/// naming each fault, when one is not.
int RellCheckFeedRecords();
/// Judges the input of every unit a run is to calculate (the listed ones; none listed: every
/// unit of the case) before the first is run: 1 when the run may go ahead, its units then not
/// judged again until it ends; 0 when the check refused it or its warnings were answered No.
int RellCheckRunInput(short* ids, int count);
void RellSaveResults();
/// Lets the user edit the recycle convergence settings, from and back into the job's settings.
void RellSetConvergence();
/// The recycle iteration counter less one; 0 when it is 0 or negative.
int GetRellsRecycleLoopCounter();
void ResetRellsFirstUnitOpFlag();
/// Gives the flowsheet's calculation sequences this engine's run entries. Each start-up of a job
/// installs them again: a job closed before may have taken them away.
void InstallRellRunEntries();

} // namespace vq4
