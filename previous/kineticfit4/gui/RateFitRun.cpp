// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/gui/RateFitRun.h"

#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkBOOLVector.h"
#include "basekit/gui/NkProgress.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/FitWindows.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegr.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/kineticfit4/gui/SelDDlg.h"
#include "previous/kineticfit4/gui/SelEDlg.h"
#include "previous/mathkit4/NkColumnSet.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

// Names a column kind for the selection list. Component values and reaction rates add the
// component's name, so that several of one kind can be told apart; without a component database
// the kind's name stands alone.
std::string variableLabel(int kind, int component)
{
    std::string label = tav::res::loadString(RateColumnKindNameId(kind));
    if ((kind == RateColComponent || kind == RateColReactionRate) && GetCOMPDB())
        label += std::string(GetStringSeparator()) + GetCOMPDB()->GetCompName(unsigned(component));
    return label;
}

// The axis label of a plotted column: the component's name for a component value or a rate,
// else the kind's name, followed by the unit of its category.
std::string axisLabel(const ColumnObj& column)
{
    std::string label;
    if ((column.m_kind == RateColComponent || column.m_kind == RateColReactionRate) && GetCOMPDB())
        label = GetCOMPDB()->GetCompName(unsigned(column.m_component));
    else
        label = tav::res::loadString(RateColumnKindNameId(column.m_kind));
    // A category of 0 means that the kind has no unit, so the label ends with the name.
    if (const int category = RateColumnUnitCategory(column.m_kind))
        label += std::string(GetStringSeparator()) + GetEUString(category, column.m_units);
    return label;
}

void rateFitMessage(unsigned id)
{
    BeepMsgBox(tav::res::loadString(id), tav::MbOk, tav::MbIconWarning, 0);
}

// The windows of a fit: the wait cursor of its evaluations and the progress of its samplings.
std::unique_ptr<NkProgress>& fitProgressWindow()
{
    // Shared by the three progress hooks and created on first use. It holds null while no progress
    // is shown.
    static std::unique_ptr<NkProgress> window;
    return window;
}

} // namespace

void InstallRateFitRunWindows()
{
    // Without an application (a headless program) the fit shows no windows.
    RateFitWindowHooks& hooks = rateFitWindows();
    // Override cursors stack in Qt, so each beginWait needs its own endWait, or the wait cursor
    // stays.
    hooks.beginWait = [] {
        if (qApp)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    hooks.endWait = [] {
        if (qApp)
            QApplication::restoreOverrideCursor();
    };
    // Opening a second progress replaces the first, which the assignment destroys. Without an
    // application none is made, and setProgress then finds null and does nothing.
    hooks.openProgress = [](const std::string& message, unsigned total) {
        if (qApp)
            fitProgressWindow() = std::make_unique<NkProgress>(message, total);
    };
    hooks.setProgress = [](unsigned count) {
        // The bar starts empty: a count of 0 has nothing to draw.
        if (fitProgressWindow() && count > 0)
            fitProgressWindow()->UpdateProgress(count);
    };
    hooks.closeProgress = [] { fitProgressWindow().reset(); };
    SetRateMenuHandler(4, PlotRawData);
    // Operation 9 is the same run as operation 8 with the flag 1, and no plot follows it.
    SetRateMenuHandler(9, [] { RunRegression(1); });
}

// Returns 1 after OK, and 0 when there are no experiments or the dialog is cancelled; callers use
// this as their condition for going on. The selection goes by position, in the order of the names.
int SelectExperiments(RawRateRegObj& analysis)
{
    if (analysis.GetExperimentCount() == 0)
        return 0;
    JoinRateFitTexts();
    std::vector<std::string> names;
    analysis.GetExperimentNames(names);
    SelEDlg dlg(0, names, analysis.m_name, 33098, 33099);
    if (dlg.DoModal() != 1)
        return 0;
    NkBOOLVector selection;
    dlg.GetSelection(selection);
    analysis.SetExperimentsInUse(selection);
    return 1;
}

// Stores the chosen independent and dependent variables and returns 1. A cancelled dialog, or a
// choice lacking either sort, returns 0 and leaves the earlier selection in place.
int SelectVariables(RawRateRegObj& analysis,
                    const NkIntVector& kinds,
                    const NkIntVector& components,
                    int oneIndependentOnly,
                    int oneDependentOnly)
{
    JoinRateFitTexts();
    std::vector<std::string> labels;
    // One label for each kind, so the positions in the dialog's selections are also those in kinds
    // and components. A kind without a matching component entry uses component 0.
    for (int i = 0; i < kinds.GetSize(); ++i)
        labels.push_back(variableLabel(kinds[i], i < components.GetSize() ? components[i] : 0));
    SelDDlg dlg(oneIndependentOnly, oneDependentOnly, labels);
    if (dlg.DoModal() != 1)
        return 0;
    NkBOOLVector independent;
    NkBOOLVector dependent;
    if (dlg.GetIndependentSelection(independent) < 1 || dlg.GetDependentSelection(dependent) < 1)
        return 0;
    analysis.SetVariableSelection(kinds, components, independent, dependent);
    return 1;
}

// Two nested loops keep the dialogs coming: cancelling the variables goes back to the experiments,
// and cancelling the experiments ends the command.
void PlotRawData()
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    if (!analysis)
        return;
    JoinRateFitTexts();
    while (SelectExperiments(*analysis)) {
        NkIntVector kinds;
        NkIntVector components;
        // Asked again after each choice of experiments, because the variables they have in common
        // depend on that choice.
        if (analysis->GetCommonVariables(kinds, components) == 0) {
            rateFitMessage(33081);
            return;
        }
        while (SelectVariables(*analysis, kinds, components, 1, 1)) {
            analysis->Save();
            // Built anew in each round, after the selection is stored, so that its columns carry
            // the current independent and dependent marks.
            RateRegObj prepared(*analysis);
            auto* sets = new NkObArray;
            const ColumnObj* lastX = nullptr;
            const ColumnObj* lastY = nullptr;
            for (int e = 0; e < prepared.m_experiments.GetSize(); ++e) {
                const ExperimentObj& ex = *prepared.GetExperiment(e);
                const ColumnObj* xc = nullptr;
                const ColumnObj* yc = nullptr;
                for (int c = 0; c < ex.m_columns.GetSize(); ++c) {
                    if (ex.GetColumn(c)->m_independent)
                        xc = ex.GetColumn(c);
                    if (ex.GetColumn(c)->m_dependent)
                        yc = ex.GetColumn(c);
                }
                // An experiment lacking either column adds no points and does not affect the axis
                // labels.
                if (!xc || !yc)
                    continue;
                // Points into prepared, so it may be used for the labels only within this round of
                // the loop.
                lastX = xc;
                lastY = yc;
                // The rows both columns hold, by row key.
                NkColumnSet both(xc->m_keys, xc->m_values);
                // Measurements can be missing in one column, so the values are matched by key, not
                // by position. With x at keys 1, 2, 3 and y at keys 2, 3, 4, rows 2 and 3 remain,
                // x as column 0 and y as column 1.
                both &= NkColumnSet(yc->m_keys, yc->m_values);
                ::NkVector x;
                ::NkVector y;
                both.GetColumnVector(x, 0);
                both.GetColumnVector(y, 1);
                sets->Add(new PlotSet(x, y, ex.m_name, 0));
            }
            auto* values = new PlotVals(sets);
            values->title = tav::res::loadString(32834);
            values->subtitle = analysis->m_name;
            if (lastX)
                values->xLabel = axisLabel(*lastX);
            if (lastY)
                values->yLabel = axisLabel(*lastY);
            auto* doc = new NkXYDoc(values);
            doc->SetTitle(tav::res::loadString(32836));
            // Does not wait for the window to close: the variable dialog comes up again at once,
            // so several plots can be open side by side.
            LaunchNewDocument(doc);
        }
    }
}

// Goes through the selections, the preparation and the checks before it fits; any step that fails
// ends the run. The flag has no effect until it reaches FitWithRestarts.
void RunRegression(int flag)
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    if (!analysis)
        return;
    JoinRateFitTexts();
    if (!SelectExperiments(*analysis))
        return;
    NkIntVector kinds;
    NkIntVector components;
    if (analysis->GetCommonVariables(kinds, components) == 0) {
        rateFitMessage(33081);
        return;
    }
    // The two zeros lift the limit of one variable of each sort that PlotRawData sets.
    if (!SelectVariables(*analysis, kinds, components, 0, 0))
        return;
    analysis->Save();
    RateRegObj prepared(*analysis);
    int reactions = 0;
    // The count starts at 0, so an analysis without a stored count is turned away below like one
    // with no reactions.
    prepared.m_settings.UnloadIntObj(reactions, AnalysisKeyRecord(KeyReactionCount));
    if (reactions == 0) {
        rateFitMessage(32837);
        return;
    }
    // Receives pointers to both objects; prepared is declared first and is therefore destroyed
    // after regr.
    RATE_REGR regr(reactions, analysis, &prepared);
    // A nonzero status means that the setup failed. Its own message comes first, then the one for
    // code 12, and no fit is tried.
    if (const int status = regr.SetUpReactor()) {
        regr.ReportRunCode(status, 0);
        regr.ReportRunCode(12, 0);
        return;
    }
    if (regr.CheckParameterEntries() != 0)
        return;
    // A status of 0 ends the run without a message here.
    if (const int status = regr.FitWithRestarts(flag))
        regr.ReportRunCode(status, 0);
}

} // namespace vq4
