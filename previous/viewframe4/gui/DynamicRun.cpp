// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run view's dynamic runs: the run time, the time-zero copy of the stream files and its
/// restoring, the loop of time steps; and the histories: the streams recorded after each step,
/// the stream-history plot, the unit operations' own history plots and a controller's function.
#include "basekit/BaseStrings.h"
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/NkObArray.h"
#include "basekit/NkUIntArray.h"
#include "basekit/ProductDirs.h"
#include "basekit/RunFlags.h"
#include "basekit/SysKeys.h"
#include "platform/Host.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "previous/dialogkit4/gui/RunDialogs4.h"
#include "previous/dialogkit4/gui/SelObjects.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamHistory.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/viewframe4/gui/RunView.h"
#include "previous/viewframe4/gui/SimCtrlDlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vq4 {

namespace {

// Carries a flowsheet through time in steps and records chosen streams on the way. The state lives
// in the case's files: `.SI` and `.SR` hold the present streams, `.SI0` and `.SR0` their copy from
// time zero, `.SHI` and `.SHR` the history, and `.HSA` the IDs of the streams to record. The run
// commands differ in which of these they copy, restore or delete before `DoDynamicRun` takes over.
// That loop advances the current time and calls `SaveHistoryStreams` after each successful step;
// the stream-history plot later reads what was recorded.
constexpr int kTotalTimeQuantity = 5;     // engineering-unit quantity of the total time
constexpr int kTimeIntervalQuantity = 54; // and of the time between steps
constexpr unsigned kStreamsRestored = 0x07B3;

bool exists(const std::string& path)
{
    return NkFile::Exists(path) != 0;
}

// Destination first, source second: `copyFile(si0, si)` saves the state, `copyFile(si, si0)`
// restores it.
void copyFile(const std::string& to, const std::string& from)
{
    // A failed copy removes its incomplete destination; the command goes on.
    NkFile::CopyFileA(to, from, 0);
}

/// The steps of a run: T, Δ and N of the job completed as the loop takes them; false when
/// nothing is defined.
bool completeRunTime(double& total, double& interval, int& steps)
{
    // Rounds up, so a time of 10 with an interval of 3 gives four steps, the last one shorter.
    const auto ceilSteps = [](double t, double d) { return int(std::ceil(t / d)); };
    if (steps == 0) {
        if (total == 0.0 && interval == 0.0)
            return false;
        // A total time or an interval alone makes a run of a single step of that length.
        if (total == 0.0) {
            total = interval;
            steps = 1;
        } else if (interval == 0.0) {
            interval = total;
            steps = 1;
        } else {
            steps = ceilSteps(total, interval);
        }
    } else if (total == 0.0 && interval == 0.0) {
        // A step count alone defines no length of time; the run becomes one step of 1.0, whatever
        // the count.
        interval = 1.0;
        total = 1.0;
        steps = 1;
    } else if (total == 0.0) {
        // The missing value follows from the other two: four steps of 0.5 make 2.0, and below, 2.0
        // in four steps gives 0.5.
        total = steps * interval;
    } else if (interval == 0.0) {
        interval = total / steps;
    } else {
        // With all three given, the time and the interval decide: 10 and 2.5 make four steps even
        // if seven were entered.
        steps = ceilSteps(total, interval);
    }
    return true;
}

} // namespace

// ---- Run time and the initial state ----

void NkRunView::SetRunTime()
{
    DynRunInfoDlg dialog;
    // The times are shown in the user's units and turned back with `GetBaseValue`, so both
    // directions must name the same quantity. The step count has no unit.
    BuildUserString(dialog.m_totalTime, GetDynamicTotalTime(), kTotalTimeQuantity, "%g");
    BuildUserString(dialog.m_stepTime, GetDynamicTimeInterval(), kTimeIntervalQuantity, "%g");
    BuildUserString(dialog.m_stepCount, GetDynamicSteps(), "%d");
    if (dialog.DoModal() != 1)
        return;
    SetDynamicTotalTime(GetBaseValue(dialog.m_totalTime, kTotalTimeQuantity));
    SetDynamicTimeInterval(GetBaseValue(dialog.m_stepTime, kTimeIntervalQuantity));
    // `atoi` yields 0 for an empty or non-numeric text, which `completeRunTime` treats as not
    // given.
    SetDynamicSteps(std::atoi(dialog.m_stepCount.c_str()));
}

void NkRunView::RestoreInitialState()
{
    const std::string si = caseFile(".SI"), sr = caseFile(".SR");
    const std::string si0 = caseFile(".SI0"), sr0 = caseFile(".SR0");
    // Both copies are required before either file is touched. They are deleted only after being
    // copied back; with them gone, the next run takes its time-zero copy afresh.
    if (exists(si0) && exists(sr0)) {
        copyFile(si, si0);
        copyFile(sr, sr0);
        NkFile::DeleteFileA(si0);
        NkFile::DeleteFileA(sr0);
        SetDynamicCurrentTime(0.0);
        PostMessage4(this, kStreamsRestored, 0, 0);
    }
    BeepMsgBox(43703, tav::MbOk, tav::MbIconInformation, 0);
}

void NkRunView::RunFromTimeZero()
{
    const std::string si = caseFile(".SI"), sr = caseFile(".SR");
    const std::string si0 = caseFile(".SI0"), sr0 = caseFile(".SR0");
    // Without a complete pair the present state is saved as time zero; otherwise the run goes back
    // to that copy and keeps it for further runs.
    if (!exists(si0) || !exists(sr0)) {
        copyFile(si0, si);
        copyFile(sr0, sr);
    } else {
        copyFile(si, si0);
        copyFile(sr, sr0);
        SetDynamicCurrentTime(0.0);
        PostMessage4(this, kStreamsRestored, 0, 0);
    }
    // The run starts over, so the history recorded by an earlier one must go.
    NkFile::DeleteFileA(caseFile(".SHI"));
    NkFile::DeleteFileA(caseFile(".SHR"));
    DoDynamicRun();
}

void NkRunView::RunFromCurrentState()
{
    const std::string si0 = caseFile(".SI0"), sr0 = caseFile(".SR0");
    // Only a run that makes a new time-zero copy clears the history. With both copies present the
    // run goes on from the current time and adds to the recorded steps.
    if (!exists(si0) || !exists(sr0)) {
        copyFile(si0, caseFile(".SI"));
        copyFile(sr0, caseFile(".SR"));
        NkFile::DeleteFileA(caseFile(".SHI"));
        NkFile::DeleteFileA(caseFile(".SHR"));
    }
    DoDynamicRun();
}

void NkRunView::DoDynamicRun()
{
    // 1 is the success value. It also stands when there is no calculation sequence or no time
    // left, so neither is noted as a failed run; an undefined run time sets 64.
    int status = 1;
    CalcSequence* sequence = GetCalcSequence();
    if (sequence) {
        double total = GetDynamicTotalTime();
        double interval = GetDynamicTimeInterval();
        int steps = GetDynamicSteps();
        if (!completeRunTime(total, interval, steps)) {
            status = 64;
            steps = 0;
        }
        double t = GetDynamicCurrentTime();
        if (steps == 0) {
            BeepMsgBox(43805, tav::MbOk, tav::MbIconWarning, 0);
        } else if (t != 0.0 && total - t <= 0.0) {
            BeepMsgBox(43744, tav::MbOk, tav::MbIconWarning, 0);
        } else {
            // Counts only the steps still to go: from t = 5 to 10 with an interval of 2 there are
            // three, of 2, 2 and 1.
            if (t != 0.0)
                steps = int(std::ceil((total - t) / interval));
            SimCtrlDlg control(&SetAbortFlag, &SetPauseFlag, this,
                               static_cast<unsigned long>(steps));
            // The flags are reset once for the whole run, not per step. `PrepareRellForRun` is
            // paired with the cleanup after the loop, which a failed step also reaches through the
            // `break`.
            sequence->ResetIsCalculatedFlags();
            PrepareRellForRun();
            // The plug-ins stay loaded from the first step to the last.
            const UnitOpDLL::LibraryScope libraries;
            for (int i = 0; i < steps; ++i) {
                control.UpdateProgress(static_cast<unsigned long>(i));
                // The last step is shortened so that the run ends exactly at the total time.
                const double h = std::min(interval, total - t);
                status = sequence->Run(CalcDynamic, i, h);
                if (status != 1)
                    break;
                // Time and history move on only after a successful step, so a failure leaves both
                // at the last completed one.
                t += h;
                SetDynamicCurrentTime(t);
                SaveHistoryStreams(t);
            }
            CleanupRellAfterRun();
            // A step that failed ends the run short of its total time: no completed calculation.
            if (status == 1)
                SetPane0Text(43612);
            else
                SetPane0Text(std::string(CalculationsFailedText));
        }
    }
    if (status != 1)
        noteFailedRun();
    if (status == 0)
        BeepMsgBox(43135, tav::MbOk, tav::MbIconInformation, 0);
}

// ---- Histories ----

void NkRunView::SelectHistoryStreams()
{
    SetHilite(nullptr);
    openSelection(true, 43254, 43256, std::string(), 0x07B4, 4, GetSelectHistoryStreamsKey());
    SelectStreamsFns(43924);
}

void NkRunView::OnEndSelectHistoryStreams(long result)
{
    // Result 2 leaves the stored selection as it was. An empty choice deletes the file instead of
    // storing an empty list.
    if (result != 2 && selectionDialog) {
        NkUIntArray chosen = selectionDialog->selectedIDs;
        if (chosen.GetSize() == 0)
            NkFile::DeleteFileA(caseFile(".HSA"));
        else
            chosen.Store(caseFile(".HSA"));
    }
    endSelection();
}

void NkRunView::SaveHistoryStreams(double time)
{
    NkUIntArray ids;
    // The selection is read again after each step, from the file written by
    // `OnEndSelectHistoryStreams`; an empty list records nothing.
    ids.Load(caseFile(".HSA"));
    if (ids.GetSize() == 0)
        return;
    StreamInput streams(0);
    StreamHistory history(".SHI", ".SHR", 2);
    for (int i = 0; i < ids.GetSize(); ++i) {
        std::unique_ptr<StreamDataArray> data(streams.LoadData(ids.GetAt(i), 0, std::string()));
        if (data)
            history.Add(data.get(), time);
    }
}

void NkRunView::OnPlotStreamHistory()
{
    StreamHistory history(".SHI", ".SHR", 0);
    // Two loads tell two empty cases apart, each with its own message; the second list is the one
    // plotted.
    std::unique_ptr<NkObArray> all(history.LoadStreamIDArray(0));
    if (!all || all->GetSize() == 0) {
        BeepMsgBox(43705, tav::MbOk, tav::MbIconInformation, 0);
        return;
    }
    std::unique_ptr<NkObArray> streams(history.LoadStreamIDArray(1));
    if (!streams || streams->GetSize() == 0) {
        BeepMsgBox(43713, tav::MbOk, tav::MbIconInformation, 0);
        return;
    }
    char label[128];
    std::snprintf(label, sizeof label, tav::baseString(43715).c_str(), GetDynTimeIntervalStr(-1));
    history.PlotHistory(streams.get(), tav::baseString(43714), label);
}

void NkRunView::OnPlotUnitOpHistory()
{
    openSelection(false, 43255, 43257, std::string(), 0x07B1, 4, GetSelectUnitOpsKey());
    SelectUnitOpsFns(43928);
}

void NkRunView::OnEndPlotUnitOpHistory(long result)
{
    if (result != 2 && selectionDialog && selectionDialog->selectedIDs.GetSize() > 0) {
        // The IDs are copied because the dialog is deleted before plotting starts. Clearing the
        // member first keeps `endSelection` from meeting a deleted dialog.
        const NkUIntArray chosen = selectionDialog->selectedIDs;
        SelObjects* dialog = selectionDialog;
        selectionDialog = nullptr;
        delete dialog;
        NkFSheetAssembly* sheet = GetCurFSheetAssembly();
        for (int i = 0; sheet && i < chosen.GetSize(); ++i) {
            // A typed ID that names no unit operation of the flowsheet has nothing to plot.
            NkUnitOp* unit = sheet->FindUnitOp(chosen.GetAt(i));
            if (!unit)
                continue;
            UnitOpDLL plugin(unit);
            if (!plugin.Failed())
                plugin.PlotHistory(unit);
        }
    }
    endSelection();
}

void NkRunView::OnEndViewUnitOpHistory(long)
{
    endSelection();
}

bool NkRunView::OnUpdatePlotControllerCurve() const
{
    NkFSheetAssembly* sheet = GetCurFSheetAssembly();
    return sheet && sheet->IncludesAController();
}

bool NkRunView::OnUpdatePlotStreamRecorderHistory() const
{
    NkFSheetAssembly* sheet = GetCurFSheetAssembly();
    NkUnitOp* recorder = nullptr;
    return sheet && sheet->GetUnitOpCount(recorder, GetStrRecorderModelName()) > 0;
}

void NkRunView::OnPlotStreamRecorderHistory()
{
    NkFSheetAssembly* sheet = GetCurFSheetAssembly();
    NkUnitOp* recorder = nullptr;
    // `GetUnitOpCount` also hands back a unit through `recorder`, which is the one plotted below.
    if (!sheet || sheet->GetUnitOpCount(recorder, GetStrRecorderModelName()) == 0 || !recorder)
        return;
    // Every recorder keeps its streams in the job's one recorder history: one plots them all.
    UnitOpDLL plugin(recorder);
    if (!plugin.Failed())
        plugin.PlotHistory(recorder);
}

void NkRunView::OnPlotControllerCurve()
{
    SetHilite(nullptr);
    NkFSheetAssembly* sheet = GetCurFSheetAssembly();
    if (!sheet)
        return;
    NkUnitOp* only = nullptr;
    // A single controller needs no choice and is plotted at once; otherwise the user picks one
    // with the mouse.
    if (sheet->GetUnitOpCount(only, GetControllerModelName()) == 1 && only) {
        PlotControllerCurve(only);
        return;
    }
    delete mouseCursor;
    mouseCursor = new MouseCursor(this, 256u, 0);
    PlotControllerCurveFns();
}

void NkRunView::PlotControllerCurveFns()
{
    UpdateMainHelpPane(43804);
    // Both left-button slots get the same handler, and the right-button slots cancel the pick.
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkRunView::LBDownPlotControllerCurve),
                Fn(&NkRunView::LBDownPlotControllerCurve), none, &NkBaseView::RBDownCancel,
                &NkBaseView::RBDownCancel, none);
}

void NkRunView::LBDownPlotControllerCurve(const CPoint& d, const CPoint&)
{
    NkUnitOp* unit = hitUnitOp(d);
    if (!unit)
        return;
    // A click that hits no unit does nothing and one on another kind of unit beeps; both leave the
    // pick active for another try.
    if (unit->GetModelName() != GetControllerModelName()) {
        NkBeep(tav::MbIconWarning);
        return;
    }
    SetHilite(unit);
    PlotControllerCurve(unit);
    DeactivateMouse();
}

void NkRunView::PlotControllerCurve(const NkUnitOp* unit)
{
    UnitOpDLL plugin(unit);
    plugin.PlotHistory(unit);
}

} // namespace vq4
