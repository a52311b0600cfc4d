// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run view's Run menu: steady-state runs of the whole flowsheet, of a recycle loop and of
/// chosen unit operations under the control window, the sensitivity-study commands, the reset
/// of the cut streams and the saving of the results.
#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/NkUIntArray.h"
#include "basekit/RunFlags.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "previous/dialogkit4/gui/SelObjects.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/SequenceBuilders.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/paramstudy4/SensitivityStudy.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/viewframe4/gui/RunView.h"
#include "previous/viewframe4/gui/SensitivityRun.h"
#include "previous/viewframe4/gui/SimCtrlDlg.h"

#include <algorithm>
#include <memory>

namespace vq4 {

const char* const CalculationsFailedText = "Calculations ended with errors";
const char* const CalculationsStoppedText = "Calculations stopped: the simulation was aborted";

namespace {

/// The control window of a study's runs: opened with the number of runs, its bar moved after
/// each run, closed at the end (which clears the run flags).
class StudyRunControl : public SensitivityRunControl
{
public:
    explicit StudyRunControl(QWidget* parent)
        : m_parent(parent)
    {}
    void Open(int runCount) override
    {
        m_dialog = std::make_unique<SimCtrlDlg>(&SetAbortFlag, &SetPauseFlag, m_parent,
                                                static_cast<unsigned long>(std::max(runCount, 0)));
    }
    void UpdateProgress(int run) override
    {
        if (m_dialog)
            m_dialog->UpdateProgress(static_cast<unsigned long>(std::max(run, 0)));
    }
    void Close() override { m_dialog.reset(); }

private:
    QWidget* m_parent;
    std::unique_ptr<SimCtrlDlg> m_dialog;
};

} // namespace

void NkRunView::runStudy(CalcSequence* sequence, int mode, const NkUIntArray& userIDs)
{
    StudyRunControl control(this);
    const bool complete = SensitivityRun(sequence, mode, userIDs, &control);
    control.Close();
    if (complete)
        SetPane0Text(43612);
    else if (GetAbortFlag() != 0)
        SetPane0Text(std::string(CalculationsStoppedText));
    else
        SetPane0Text(std::string(CalculationsFailedText));
}

void NkRunView::runSteadyState(CalcSequence* sequence, int mode, const NkUIntArray& userIDs)
{
    SimCtrlDlg control(&SetAbortFlag, &SetPauseFlag, this, 0);
    // A run that a unit failed is no completed calculation; one the user stopped (a box of the
    // run answered with its abort, which stands until the next command) is said to be stopped.
    const int result = sequence->SteadyStateRun(mode, userIDs);
    if (result == CalcDone)
        SetPane0Text(43612);
    else if (result == CalcAborted || GetAbortFlag() != 0)
        SetPane0Text(std::string(CalculationsStoppedText));
    else
        SetPane0Text(std::string(CalculationsFailedText));
}

bool NkRunView::OnUpdateRunAll() const
{
    // Not while the flowsheet is being edited in its own view.
    return FindFSheetView(nullptr) == nullptr;
}

void NkRunView::OnRunAll()
{
    CalcSequence* sequence = GetCalcSequence();
    if (!sequence) {
        // A flowsheet that could not be read (its box said why) has nothing to run: the run
        // did not take place, and the program's exit status says so.
        noteRunFailureReason("the run was not started: the job's flowsheet was not read");
        noteFailedRun();
        SetPane0Text(std::string(CalculationsFailedText));
        return;
    }
    runSteadyState(sequence, 0, NkUIntArray());
}

void NkRunView::RunRecycleFns()
{
    SelectUnitOpsFns(43196);
    excludeFeedsAndProducts = UseRellCalcSequence();
}

void NkRunView::RunSelectUnitOpsFns()
{
    SelectUnitOpsFns(43195);
    excludeFeedsAndProducts = UseRellCalcSequence();
}

void NkRunView::OnRunRecycle()
{
    SetHilite(nullptr);
    if (!CheckForComponents())
        return;
    openSelection(false, 43255, 43257, std::string(), 1491, 0, GetRunRecycleKey());
    RunRecycleFns();
}

void NkRunView::OnRunSelectUnitOps()
{
    SetHilite(nullptr);
    if (!CheckForComponents())
        return;
    openSelection(false, 43255, 43257, std::string(), 1490, 0, GetRunSelectUnitOpsKey());
    RunSelectUnitOpsFns();
}

void NkRunView::endRunSelection(long result, bool recycle, bool study)
{
    if (result == 1 && selectionDialog) {
        // The picks in their order, repeats included.
        const NkUIntArray recIDs = selectionDialog->selectedIDs;
        const NkUIntArray userIDs = selectionDialog->parsedIDs;
        std::unique_ptr<CalcSequence> sequence(recycle ? BuildRecycleSequence(recIDs, userIDs)
                                                       : BuildOneShotSequence(recIDs, userIDs));
        if (sequence) {
            SelObjects* dialog = selectionDialog;
            selectionDialog = nullptr;
            delete dialog;
            delete mouseCursor;
            mouseCursor = nullptr;
            if (study)
                runStudy(sequence.get(), recycle ? 1 : 2, userIDs);
            else
                runSteadyState(sequence.get(), recycle ? 1 : 2, userIDs);
        }
    }
    endSelection();
    if (study)
        RestoreSensAnalysisMenu();
}

void NkRunView::OnEndRunRecycle(long result)
{
    endRunSelection(result, true, false);
}

void NkRunView::OnEndRunSelectUnitOps(long result)
{
    endRunSelection(result, false, false);
}

void NkRunView::OnEndSensRunRecycle(long result)
{
    endRunSelection(result, true, true);
}

void NkRunView::OnEndSensRunSelectUnitOps(long result)
{
    endRunSelection(result, false, true);
}

void NkRunView::RestoreSensAnalysisMenu()
{
    // Alt+R, S: the main frame opens "&Run" and then "&Sensitivity Analysis".
    tav::postWindowMessage(0x0106, 'R', 0x20000001);
    tav::postWindowMessage(0x0102, 'S', 1);
}

void NkRunView::OnNewSensitivity()
{
    NewSensitivity();
    RestoreSensAnalysisMenu();
}

void NkRunView::OnEditSensitivity()
{
    EditSensitivity();
    RestoreSensAnalysisMenu();
}

void NkRunView::OnCopySensitivity()
{
    CopySensitivity();
    RestoreSensAnalysisMenu();
}

void NkRunView::OnRenameSensitivity()
{
    RenameSensitivity();
    RestoreSensAnalysisMenu();
}

void NkRunView::OnDeleteSensitivity()
{
    DeleteSensitivity();
    RestoreSensAnalysisMenu();
}

void NkRunView::OnLoadSensitivity()
{
    LoadSensitivity();
    RestoreSensAnalysisMenu();
}

std::string NkRunView::OnUpdateCurSAName() const
{
    return GetCurSAName();
}

void NkRunView::OnSensRunAll()
{
    if (CalcSequence* sequence = GetCalcSequence())
        runStudy(sequence, 0, NkUIntArray());
    RestoreSensAnalysisMenu();
}

void NkRunView::OnSensRunSelectUnitOps()
{
    SetHilite(nullptr);
    if (!CheckForComponents())
        return;
    openSelection(false, 43255, 43257, std::string(), 1823, 0, GetRunSelectUnitOpsKey());
    RunSelectUnitOpsFns();
}

void NkRunView::OnSensRunRecycle()
{
    SetHilite(nullptr);
    if (!CheckForComponents())
        return;
    openSelection(false, 43255, 43257, std::string(), 1824, 0, GetRunRecycleKey());
    RunRecycleFns();
}

void NkRunView::OnSensRunCalcSequence()
{
    // Never enabled, as the run of the calculation sequence itself.
    RestoreSensAnalysisMenu();
}

void NkRunView::OnSensPlot()
{
    PlotSensitivity();
}

void NkRunView::OnSensReport()
{
    ReportSensitivity();
}

void NkRunView::OnResetCutStreams()
{
    NkObArray ids;
    if (GetCutStreamIDs(ids) == 0)
        return;
    NkStreamList* streams = GetStreamList();
    StreamInput store(2);
    for (int i = 0; i < ids.GetSize(); ++i) {
        const auto* id = dynamic_cast<const StreamID*>(ids.GetAt(i));
        if (!id || !streams)
            continue;
        if (NkStream* s = streams->FindStreamByRecID(id->m_recID))
            store.DeleteStreamData(id->m_recID, s);
    }
}

void NkRunView::OnSaveResults()
{
    RellSaveResults();
}

} // namespace vq4
