// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The results of the rate fit in windows: the measured points against the initial-guess or
/// regressed curves in an XY plot window, and the regression report in a report window; each
/// command waits until the user closes its window.
#include "previous/kineticfit4/gui/RateFitResults.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkRptDoc.h"
#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "basekit/StringFuncs.h"
#include "platform/Host.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/FitReport.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/RateFitRun.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vq4 {

namespace {

std::string columnLabel(const ColumnObj& c)
{
    return GetColumnLabel(c.m_unitCategory, c.m_units, c.m_component);
}

// The beep is separate from the box: the missing curves sound it, the missing x axis does not.
void fitResultsMessage(unsigned id, bool beep)
{
    if (beep)
        NkBeep(tav::MbIconWarning);
    tav::host().messageBox(tav::res::loadString(id), "", tav::MbOk | tav::MbIconWarning);
}

} // namespace

// Fills the menu's operations 8, 10 and 11. Operation 8 goes on to plot after RunRegression in any
// case, as that returns no result; after a cancelled selection the plot shows the curves already
// stored, or the message that there are none.
void OfferFitResults()
{
    SetRateMenuHandler(8, [] {
        RunRegression(0);
        PlotRegressionCurves(0);
    });
    SetRateMenuHandler(10, [] { PlotRegressionCurves(1); });
    SetRateMenuHandler(11, ReportRegressionResults);
}

// Collects measured points from a freshly prepared copy of the analysis and curves from the
// settings of the loaded one, then shows both in one plot. A nonzero argument picks the regressed
// curves with their statistics, 0 those of the initial guess.
void PlotRegressionCurves(int curves)
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    if (!analysis)
        return;
    JoinRateFitTexts();
    RateRegObj prepared(*analysis);
    if (prepared.m_experiments.GetSize() == 0)
        return;
    const ExperimentObj& first = *prepared.GetExperiment(0);
    // Positions of the dependent columns in the first experiment; the loop below applies them to
    // the others as well.
    std::vector<int> dependent;
    for (int c = 0; c < first.m_columns.GetSize(); ++c)
        if (first.GetColumn(c)->m_dependent)
            dependent.push_back(c);
    UnitOpDataArray& settings = analysis->m_settings;
    const auto* axis = dynamic_cast<const Nkv*>(settings.GetData(KeyXAxis, 1));
    // The record starts with the x column's position as a 32-bit integer, so fewer than 4 bytes
    // cannot hold it.
    if (!axis || axis->GetLength() < 4) {
        fitResultsMessage(33112, false);
        return;
    }
    std::int32_t xPos = 0;
    // Copied bytewise because the buffer has no guaranteed alignment for an integer.
    std::memcpy(&xPos, axis->GetBuffer(), 4);

    auto* sets = new NkObArray;
    std::string yLabel;
    for (int e = 0; e < prepared.m_experiments.GetSize(); ++e) {
        const ExperimentObj& ex = *prepared.GetExperiment(e);
        for (std::size_t d = 0; d < dependent.size(); ++d) {
            const int pos = dependent[d];
            // Checked for each experiment, since one may have fewer columns than the first. With 3
            // columns, positions 0 to 2 pass and position 3 is skipped.
            if (pos >= ex.m_columns.GetSize() || xPos < 0 || xPos >= ex.m_columns.GetSize())
                continue;
            const ColumnObj& yc = *ex.GetColumn(pos);
            const std::string label = columnLabel(yc);
            // Measured sets pass 1 as the last argument, the stored curves further down pass 0.
            sets->Add(
                new PlotSet(ex.GetColumn(xPos)->m_values, yc.m_values, ex.m_name + " " + label, 1));
            // One axis serves all dependent columns, so it takes the label of the first; among
            // several experiments the last one plotted decides.
            if (d == 0)
                yLabel = label;
        }
    }
    const auto* stored = dynamic_cast<const Nka*>(
        settings.GetData(curves ? KeyRegressedCurves : KeyInitialGuessCurves, 1));
    if (!stored || !stored->GetArray() || stored->GetArray()->GetSize() == 0) {
        // Nothing else holds the sets yet. Past this point PlotVals receives them, so a later
        // return must not delete them.
        delete sets; // with its curves
        fitResultsMessage(33131, true);
        return;
    }
    const auto* descriptions = dynamic_cast<const Nka*>(settings.GetData(KeyCurveDescriptions, 1));
    const std::string prefix = tav::res::loadString(curves ? 33047 : 33128);
    for (int k = 0; k < stored->GetArray()->GetSize(); ++k) {
        // The stored form is nested: an array of curves, each an array of points, each point a
        // record of two doubles. A curve of another type gives null and is plotted with no points.
        const auto* curve = dynamic_cast<const Nka*>(stored->GetArray()->GetAt(k));
        const NkObArray* points = curve ? curve->GetArray() : nullptr;
        ::NkVector x(points ? points->GetSize() : 0, 0.0);
        ::NkVector y(points ? points->GetSize() : 0, 0.0);
        // A point whose record is missing or shorter than 16 bytes keeps the 0, 0 that the vectors
        // were filled with, so the indexes still match.
        for (int i = 0; points && i < points->GetSize(); ++i)
            if (const auto* p = dynamic_cast<const Nkv*>(points->GetAt(i));
                p && p->GetLength() >= 16) {
                std::memcpy(&x[i], p->GetBuffer(), 8);
                std::memcpy(&y[i], p->GetBuffer() + 8, 8);
            }
        // Stays -1 when the curve has no usable description; the label is then the prefix alone.
        std::int32_t experiment = -1;
        std::int32_t column = -1;
        const NkObArray* list = descriptions ? descriptions->GetArray() : nullptr;
        // Descriptions match curves by index: entry k holds two 32-bit integers, the experiment
        // and then the column, in 8 bytes.
        if (const auto* r =
                list && k < list->GetSize() ? dynamic_cast<const Nkv*>(list->GetAt(k)) : nullptr;
            r && r->GetLength() >= 8) {
            std::memcpy(&experiment, r->GetBuffer(), 4);
            std::memcpy(&column, r->GetBuffer() + 4, 4);
        }
        std::string label = prefix;
        // Both stored indexes are checked against the prepared data before use. A valid experiment
        // with column -1 gives the prefix and the experiment's name, without a column label.
        if (experiment >= 0 && experiment < prepared.m_experiments.GetSize()) {
            const ExperimentObj& ex = *prepared.GetExperiment(experiment);
            label += ex.m_name;
            if (column >= 0 && column < ex.m_columns.GetSize())
                label += " " + columnLabel(*ex.GetColumn(column));
        }
        sets->Add(new PlotSet(x, y, label, 0));
    }
    auto* values = new PlotVals(sets);
    values->title = tav::res::loadString(33070);
    // Starts at 0 so that the subtitle has a defined number to print if the settings hold no
    // value.
    double deviation = 0.0;
    double norm = 0.0;
    settings.UnloadFloatObj(
        deviation, AnalysisKeyRecord(curves ? KeyStandardDeviation : KeyInitialStandardDeviation),
        0);
    settings.UnloadFloatObj(
        norm, AnalysisKeyRecord(curves ? KeyEuclideanNorm : KeyInitialEuclideanNorm), 0);
    char subtitle[200];
    std::snprintf(subtitle, sizeof subtitle, "%s = %12.5g  %s = %12.5g",
                  tav::res::loadString(33048).c_str(), deviation,
                  tav::res::loadString(33071).c_str(), norm);
    values->subtitle = subtitle;
    if (xPos >= 0 && xPos < first.m_columns.GetSize())
        values->xLabel = columnLabel(*first.GetColumn(xPos));
    values->yLabel = yLabel;
    auto* doc = new NkXYDoc(values);
    doc->SetTitle(tav::res::loadString(43071));
    if (!LaunchNewDocument(doc))
        return; // no main window (a headless run): the document stays with the caller
    tav::host().messageBox(tav::res::loadString(42955), "", tav::MbOk | tav::MbIconInformation);
    // The order matters: the user may close the window and so end the document, and the first test
    // keeps the other two from using a pointer that is no longer live.
    while (IsLiveNkXYDoc(doc) && doc->IsOpen() && doc->IsShown())
        ProcessMessages();
}

// Builds the whole report as lines of text from the format file, then hands them to a report
// window.
void ReportRegressionResults()
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    if (!analysis)
        return;
    JoinRateFitTexts();
    std::string path;
    // Fills in path on success, which BuildRateRegressionReport needs; without the format file no
    // report is started.
    if (!FindTavrinoFile(path, "RATERPT")) {
        char text[200];
        std::snprintf(text, sizeof text, "Missing report format file\r\n--> %s", "RATERPT");
        BeepMsgBox(text, tav::MbOk, tav::MbIconWarning, 0);
        return;
    }
    // Allocated on the heap because the document receives the pointer and goes on using the lines
    // after this method's own work is done.
    auto* lines = new std::vector<std::string>;
    BuildRateRegressionReport(*analysis, path, *lines);
    auto* doc = new NkRptDoc(lines, nullptr);
    doc->SetTitle("Rate Regression Report");
    if (!LaunchNewDocument(doc))
        return; // no main window (a headless run): the document stays with the caller
    // Pumps the messages until the report is closed. The pointer is passed on for the test and not
    // dereferenced here.
    while (IsOpenNkRptDoc(doc))
        ProcessMessages();
}

} // namespace vq4
