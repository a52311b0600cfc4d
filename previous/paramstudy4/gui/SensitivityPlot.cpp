// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plot of a study's results: the plot dialog of the last analysis block's head, the plot
/// values of the choice, and a new XY plot window.
#include "basekit/DocHelpers.h"
#include "basekit/NkObArray.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/paramstudy4/SAPlotValues.h"
#include "previous/paramstudy4/SensitivityStudy.h"
#include "previous/paramstudy4/StudyTexts.h"
#include "previous/paramstudy4/gui/SAPlotDlgs.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <memory>

namespace vq4 {

// Turns the results file of the current study into an XY plot. The command loads the file into an
// array and checks that it begins with a study head. The last head then fills a dialog, whose
// choices become the plot values of a new document. That head is edited inside the loaded array,
// so storing the array afterwards is what saves new labels and scale factors.
PlotVals* BuildSAPlotVals(NkObArray& results)
{
    int points = 0;
    SAObject* head = GetLastSAHead(results, points);
    if (!head)
        return nullptr;
    if (points == 0) {
        saMessage(SaResultsEmpty, head->name.c_str());
        return nullptr;
    }
    if (head->indepVar.objType == 0) {
        saMessage(SaSpecifiesNo, head->name.c_str(), saString(SaIndepVarText).c_str());
        return nullptr;
    }
    if (!head->HasDepVar()) {
        saMessage(SaSpecifiesNo, head->name.c_str(), saString(SaDepVarsText).c_str());
        return nullptr;
    }
    SAPlotSetup setup;
    setup.title = saString(SaAnalysis);
    setup.parameter = head->HasParamVar();
    setup.subtitle = setup.parameter ? saFormat(SaParamPlotFor, head->paramVar.label.c_str())
                                     : saFormat(SaXYPlotFor, head->name.c_str());
    if (!setup.parameter) {
        XYPlotDlg dlg(*head, setup.title, setup.subtitle, setup.xLabel, setup.yLabel);
        if (dlg.DoModal() != 1)
            return nullptr;
        setup.xChoice = dlg.m_xChoice;
        // The Y boxes start at the independent variable but the X index starts at the run number,
        // so dependent variable 2 is 3 in xChoice and 2 in yChecks.
        for (int k = 0; k < 11; ++k)
            setup.yChecks[k] = dlg.m_yChecks[k];
    } else {
        ParamPlotDlg dlg(*head, setup.title, setup.subtitle, setup.xLabel, setup.yLabel,
                         setup.legendFormat);
        if (dlg.DoModal() != 1)
            return nullptr;
        setup.xChoice = dlg.m_xChoice;
        setup.yChoice = dlg.m_yChoice;
    }
    return MakeSAPlotVals(results, *head, setup);
}

void PlotSensitivity()
{
    GetParamStudyResourceHandle();
    std::unique_ptr<SAObject> study(LoadCurSAObject());
    if (!study)
        return;
    const std::string base = GetSAResultsBaseName(*study);
    const std::string path = GetSAResultsPath(*study);
    NkObArray results;
    results.Load(path);
    if (results.GetSize() == 0) {
        saMessage(SaResultsEmpty, base.c_str());
        return;
    }
    // The array mixes heads and points, so the type is tested: a file that begins with a point has
    // no head to describe it.
    if (!dynamic_cast<SAObject*>(results.GetAt(0))) {
        saMessage(SaResultsCorrupt, base.c_str());
        return;
    }
    PlotVals* values = BuildSAPlotVals(results);
    // Null also stands for Cancel and for OK without a Y variable; the texts typed in the dialog
    // are then dropped with the array.
    if (!values)
        return;
    // The labels and scale factors entered stay in the results file's last head.
    results.Store(path);
    auto* doc = new NkXYDoc(values);
    doc->SetTitle(saString(SaPlotWindow));
    LaunchNewDocument(doc);
}

} // namespace vq4
