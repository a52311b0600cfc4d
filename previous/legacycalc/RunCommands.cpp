// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's run commands over its run control.
#include "previous/legacycalc/RunCommands.h"

#include "basekit/MsgBoxes.h"
#include "basekit/ProductDirs.h"
#include "basekit/RunFlags.h"
#include "basekit/Warnings.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "platform/Error.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/sequencer/Sequencer.h"
#include "services/network/RunErrors.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vq4 {

namespace {

/// The shared procedure of the four run commands.
int runCommand(short* ids, short count, short sequenceFlag)
{
    int result = RunDone;
    short status = 0;
    // The run writes the case's record files in place through the handles the engine holds
    // open: they change together or not at all, kept by copies.
    tav::JobChange change(GetJobPathPrefix() + GetJobCode(), tav::JobChange::Keep::Copies);
    Clear_Unit_Rec_Cache();
    try {
        status = run_units(ids, count, sequenceFlag);
    } catch (const tav::Error& e) {
        // The engine told the user why it abandoned the run.
        result = RunAborted;
        noteRunFailureReason(std::string("the engine abandoned the run: ") + e.what());
    }
    if (status != 0)
        result = RunFailed;
    else if (GetAbortFlag() != 0) {
        result = RunStopped;
        noteRunFailureReason("the run was stopped before it completed");
    }
    // What the run left undone is kept for the program's exit status; a whole flowsheet
    // calculated clears what earlier runs left.
    if (result != RunDone)
        noteFailedRun();
    else if (!ids || count == 0)
        clearRunFailures();
    return result;
}

short listCount(unsigned count)
{
    return short(std::min<unsigned>(count, 500));
}

/// The flowsheet's calculation sequences run the previous engine through these entries.
RellRunEntries runEntries()
{
    RellRunEntries e;
    e.PrepareRellForRun = PrepareRellForRun;
    e.CleanupRellAfterRun = CleanupRellAfterRun;
    e.ResetRellsFirstUnitOpFlag = ResetRellsFirstUnitOpFlag;
    e.SetRellsRunSens = SetRellsRunSens;
    e.RellRunOneUnitOp = RellRunOneUnitOp;
    e.RellRunAllUnitOps = RellRunAllUnitOps;
    e.RellRunRecycle = [](short* ids, int count) {
        return RellRunRecycle(ids, unsigned(std::max(count, 0)));
    };
    e.RellRunSelectUnitOps = [](short* ids, int count) {
        return RellRunSelectUnitOps(ids, unsigned(std::max(count, 0)));
    };
    e.RellCheckFeedRecords = RellCheckFeedRecords;
    e.RellCheckRunInput = RellCheckRunInput;
    return e;
}

} // namespace

void InstallRellRunEntries()
{
    setRellRunEntries(runEntries());
}

void PrepareRellForRun()
{
    // A run writes the job's results: from here the job's warnings file is its warnings.
    tav::releaseWarnings();
    Open_Report(nullptr, 0);
    SaveOrigRellThermo();
    SetSimulationInProgress(1);
}

void CleanupRellAfterRun()
{
    setRunInputChecked(false);
    RestoreOrigRellThermo();
    Close_Report(0);
    SetSimulationInProgress(0);
}

int RellCheckFeedRecords()
{
    std::vector<std::string> faults;
    short* ids = nullptr;
    short count = 0;
    Get_All_Stream_Ids(&ids, &count);
    for (int i = 0; ids && i < count; ++i) {
        STREAM_REC s;
        if (ids[i] <= 0 || Get_Stream_Rec(&s, ids[i]) != 0 || s.from_unit > 0 || s.to_unit <= 0)
            continue;
        if (std::string fault = feedStreamRecordFault(ids[i]); !fault.empty())
            faults.push_back(" Error: " + fault + ".");
    }
    dfree(ids);
    if (faults.empty())
        return 1;
    std::string text = engineMessage(9);
    for (const std::string& line : faults) {
        text += "\n" + line;
        tav::host().printMessage(line);
        noteRunFailureReason(line);
    }
    BeepMsgBox(text, tav::MbOk, tav::MbIconWarning, 0);
    return 0;
}

int RellCheckRunInput(short* ids, int count)
{
    setRunInputChecked(false);
    std::vector<short> units;
    if (ids && count > 0) {
        for (int i = 0; i < std::min(count, 500); ++i)
            if (ids[i] != 0 &&
                std::find(units.begin(), units.end(), short(std::abs(ids[i]))) == units.end())
                units.push_back(short(std::abs(ids[i])));
    } else {
        short* all = nullptr;
        short n = 0;
        Get_All_Unit_Ids(&all, &n);
        for (short i = 0; all && i < n; ++i)
            units.push_back(all[i]);
        dfree(all);
    }
    // Its boxes are the run's: a question answered No stops the simulation.
    SetSimulationInProgress(1);
    const bool accepted = checkInput(units);
    SetSimulationInProgress(0);
    if (!accepted)
        return 0;
    setRunInputChecked(true);
    return 1;
}

void SetRellsRunSens(int counter)
{
    set_run_series(short(counter));
}

int RellRunAllUnitOps()
{
    MsgWinClear();
    return runCommand(nullptr, 0, 0);
}

int RellRunOneUnitOp(unsigned unitID)
{
    short ids[1] = {short(unitID)};
    return runCommand(ids, 1, 0);
}

int RellRunRecycle(short ids[], unsigned count)
{
    return runCommand(ids, listCount(count), -1);
}

int RellRunSelectUnitOps(short ids[], unsigned count)
{
    return runCommand(ids, listCount(count), 0);
}

void RellSaveResults()
{
    // The case's files change together or not at all (a change of the job's files).
    tav::JobChange change(GetJobPathPrefix() + GetJobCode(), tav::JobChange::Keep::Copies);
    save_psd();
}

void RellSetConvergence()
{
    try {
        RunSettings& r = runSettings();
        r.tempTol = float(GetTemperatureTolerance());
        r.presTol = float(GetPressureTolerance());
        r.vfTol = float(GetMoleVaporFracTolerance());
        r.enthTol = float(GetHeatRateTolerance());
        r.flowTol = float(GetFlowRateTolerance());
        r.maxIterations = short(GetMaxRecycleIterations());
        r.method = short(int(GetRecycleConvergenceMethod()) - 1);
        unsigned frequency = 0, eigenFrequency = 0;
        double lower = 0.0, upper = 0.0, limit = 0.0;
        GetWegsteinConvergenceValues(frequency, lower, upper);
        GetEigenValueConvergenceValues(eigenFrequency, limit);
        r.speedUp = short(frequency);
        r.wegLower = float(lower);
        r.wegUpper = float(upper);
        r.eigenDamping = float(limit);

        // The engine's convergence form edits the values as the run globals hold them.
        {
            const RunGlobals globals;
            float values[30] = {};
            tav::convergenceSettingsToForm(values);
            (void)Do_SS_Form("CONV", values, 0, 0, sizeof values);
            tav::convergenceSettingsFromForm(values);
            globals.keep();
        }

        SetTemperatureTolerance(r.tempTol);
        SetPressureTolerance(r.presTol);
        SetMoleVaporFracTolerance(r.vfTol);
        SetHeatRateTolerance(r.enthTol);
        SetFlowRateTolerance(r.flowTol);
        SetMaxRecycleIterations(unsigned(std::max<short>(r.maxIterations, 0)));
        SetRecycleConvergenceMethod(unsigned(r.method + 1));
        const auto shared = unsigned(std::max<short>(r.speedUp, 0));
        SetWegsteinConvergenceValues(shared, r.wegLower, r.wegUpper);
        SetEigenValueConvergenceValues(shared, r.eigenDamping);
    } catch (const tav::Error&) {
        // Told to the user where it was raised.
    }
}

int GetRellsRecycleLoopCounter()
{
    const int counter = recycleIteration();
    return counter > 0 ? counter - 1 : 0;
}

void ResetRellsFirstUnitOpFlag()
{
    set_first_unit_flag(1);
}

} // namespace vq4
