// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The main menu's "Perform regression" and "Plot initial guess results" on a loaded analysis of
/// two experiments of water decaying at 600 and 660 R (closed form in the fixture), the
/// experiments and variables picked in their dialogs: A and E regressed within 1 %, the run
/// lines in the message window, the result box; an analysis without reactions stops after the
/// variable choice is saved; a single-choice experiment list closes on its first click; a
/// declined removal keeps the experiment.
#include "previous/kineticfit4/gui/RateFitRun.h"

#include "previous/automation4/MsgWin4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/kineticfit4/gui/SelDDlg.h"
#include "previous/kineticfit4/gui/SelEDlg.h"
#include "previous/kineticfit4/tests/FitJobFixture.h"

#include <QAbstractButton>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace vq4;
using namespace vq4::test;

void checkRow(QListWidget* list, const std::string& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().toStdString().find(text) == 0)
            list->item(i)->setCheckState(Qt::Checked);
}

class RateFitRun : public FitRegression
{
protected:
    RateFitRun()
    {
        vq4::test::app();
        vq4::InstallRateFitWindows();
        vq4::InstallRateFitWindows();
    }
    ~RateFitRun() override { DeleteLoadedAnalysis(); }

    /// Loads the fixture's analysis and answers the two choices: both experiments; time,
    /// temperature and water given, water fitted.
    RawRateRegObj* loadAndAnswer()
    {
        auto* analysis = new RawRateRegObj(m_raw);
        analysis->m_name = "Decay";
        SetLoadedAnalysis(analysis);
        onDialog<SelEDlg>([this](SelEDlg* d) {
            m_experimentRows = d->list()->count();
            for (int i = 0; i < d->list()->count(); ++i)
                d->list()->item(i)->setCheckState(Qt::Checked);
            d->itemAs<QAbstractButton>(998)->click();
        });
        onDialog<SelDDlg>([](SelDDlg* d) {
            checkRow(d->independentList(), "Time");
            checkRow(d->independentList(), "Temperature");
            checkRow(d->independentList(), "Component value");
            checkRow(d->dependentList(), "Component value");
            d->itemAs<QAbstractButton>(998)->click();
        });
        return analysis;
    }

    void regressionSettings()
    {
        firstOrderKinetics();
        key(KeyMode, 2);
        key(KeySamplings, 2);
        real(KeyDeltaTime, 0.002);
        real(KeyFunctionTolerance, 1e-12);
        real(KeyVariablesTolerance, 1e-12);
        parameters({{0, 0, 10.0 * TrueA, 1e3, 1e9}, {1, 0, 0.8 * TrueE, 5000.0, 30000.0}});
        SetRateFitSeed(7);
    }

    int m_experimentRows = 0;
};

TEST_F(RateFitRun, PerformRegressionFromTheMenu)
{
    addExperiment(600.0);
    addExperiment(660.0);
    regressionSettings();
    RawRateRegObj* analysis = loadAndAnswer();
    tav::headlessHost().clear();
    GetRateMenuHandler(9)(); // "Perform regression"
    EXPECT_EQ(m_experimentRows, 2);
    const auto* list =
        dynamic_cast<const Nka*>(analysis->m_settings.GetData(KeyRegressedParameters, 1));
    ASSERT_TRUE(list && list->GetArray() && list->GetArray()->GetSize() == 2);
    const double a = double(static_cast<const Nkf*>(list->GetArray()->GetAt(0))->GetValue());
    const double e = double(static_cast<const Nkf*>(list->GetArray()->GetAt(1))->GetValue());
    EXPECT_NEAR(a, TrueA, 0.01 * TrueA);
    EXPECT_NEAR(e, TrueE, 0.01 * TrueE);
    // One run line per sampling that ran (the first reaches the data and ends the loop), and
    // the parameters told in one box.
    ASSERT_TRUE(MsgWinGet());
    EXPECT_NE(MsgWinGet()->GetText().find("REGR"), std::string::npos);
    bool told = false;
    for (const auto& box : tav::headlessHost().boxes())
        told = told || (box.text.find("A<rxn> of reaction 1 = ") != std::string::npos &&
                        box.text.find("Standard deviation is") != std::string::npos);
    EXPECT_TRUE(told);
}

TEST_F(RateFitRun, InitialGuessAndAnalysisWithoutReactions)
{
    addExperiment(600.0);
    regressionSettings();
    key(KeyMode, 0);
    parameters({{0, 0, 0.1, 0.01, 1.0}});
    RawRateRegObj* analysis = loadAndAnswer();
    GetRateMenuHandler(8)(); // "Plot initial guess results"
    double deviation = 1.0;
    ASSERT_TRUE(analysis->m_settings.UnloadFloatObj(
        deviation, AnalysisKeyRecord(KeyInitialStandardDeviation), 0));
    EXPECT_LT(deviation, 2e-3);
    EXPECT_EQ(analysis->m_settings.GetData(KeyRegressedParameters, 1), nullptr);

    // Without reactions: the choice is kept in the analysis, then 32837 and no run.
    analysis->m_settings.LoadIntObj(AnalysisKeyRecord(KeyReactionCount), 0);
    analysis->m_settings.DeleteData(KeyInitialStandardDeviation);
    onDialog<SelEDlg>([](SelEDlg* d) {
        d->list()->item(0)->setCheckState(Qt::Checked);
        d->itemAs<QAbstractButton>(998)->click();
    });
    onDialog<SelDDlg>([](SelDDlg* d) {
        checkRow(d->independentList(), "Time");
        checkRow(d->dependentList(), "Component value");
        d->itemAs<QAbstractButton>(998)->click();
    });
    tav::headlessHost().clear();
    GetRateMenuHandler(8)();
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text, "No reactions specified on\nReactions screen");
    EXPECT_EQ(analysis->m_settings.GetData(KeyInitialStandardDeviation, 1), nullptr);
    int independentColumns = 0;
    for (POSITION pos = analysis->GetExperiment(0)->m_columns.GetHeadPosition(); pos;)
        independentColumns +=
            static_cast<RawColumnObj*>(analysis->GetExperiment(0)->m_columns.GetNext(pos))
                ->m_independent;
    EXPECT_EQ(independentColumns, 1);
}

TEST_F(RateFitRun, SingleChoiceClosesOnItsClickAndRemovalAsks)
{
    addExperiment(600.0);
    addExperiment(660.0);
    std::vector<std::string> names;
    m_raw.GetExperimentNames(names);
    SelEDlg dlg(1, names, "Decay", 33085, 33086);
    onDialog<SelEDlg>([](SelEDlg* d) {
        d->list()->setCurrentRow(0); // the focus moving to an entry is not a pick
        emit d->list()->itemClicked(d->list()->item(1));
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.GetCurrentEntry(), 1);
    NkBOOLVector picked;
    EXPECT_EQ(dlg.GetSelection(picked), 1);
    EXPECT_TRUE(picked[1]);
    EXPECT_EQ(dlg.windowTitle().toStdString(), " View / Edit Experiment ");

    tav::headlessHost().queueAnswer(tav::IdNo);
    EXPECT_EQ(RemoveExperiment(m_raw, 0), 0);
    EXPECT_EQ(m_raw.GetExperimentCount(), 2);
    tav::headlessHost().queueAnswer(tav::IdYes);
    EXPECT_EQ(RemoveExperiment(m_raw, 0), 1);
    EXPECT_EQ(m_raw.GetExperimentCount(), 1);
}

} // namespace

#include "basekit/DocHelpers.h"
#include "basekit/NkRptDoc.h"
#include "previous/kineticfit4/FitReport.h"
#include "previous/kineticfit4/gui/RateFitResults.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/testing/gui/DrawingViewHost.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "previous/viewframe4/gui/NkXYView.h"

namespace {

// Draws the plot document in a plot window and saves its picture; every measured point (the sets
// drawn as points) is dark where the window maps it.
void drawPlot(NkXYDoc* doc, const char* picture)
{
    auto* view = new NkXYView;
    DrawingViewHost host(view, 800, 500);
    view->AttachXYDocument(doc);
    view->OnResetZoom();
    QApplication::processEvents();
    const QImage image = host.picture(picture);
    const PlotVals* shown = view->GetPlotVals();
    ASSERT_NE(shown, nullptr);
    for (int c = 0; c < shown->GetPlotSetCount(); ++c) {
        const PlotSet* set = shown->GetSet(c);
        if (set->drawStyle != 1)
            continue;
        for (int i = 0; i < set->Points(); ++i) {
            CPoint p;
            double x = set->x[i];
            double y = set->y[i];
            view->TranslatePoint(p, x, y);
            EXPECT_TRUE(host.darkAt(image, p, 3)) << picture << " set " << c << " point " << i;
        }
    }
}

TEST_F(RateFitRun, ResultPlotsAndReport)
{
    addExperiment(600.0);
    addExperiment(660.0);
    regressionSettings();
    RawRateRegObj* analysis = loadAndAnswer();
    // Before any run: 33112; the regression plot of a run of the initial guess only: 33131.
    tav::headlessHost().clear();
    GetRateMenuHandler(10)();
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text, "Please do regression first, then plot");
    GetRateMenuHandler(8)(); // the initial guess, then its plot
    auto* guess = dynamic_cast<NkXYDoc*>(GetNewDocument());
    ASSERT_TRUE(guess);
    // Two experiments of one dependent column: two measured sets (points) and two curves.
    ASSERT_EQ(guess->GetPlotVals()->GetSetCount(), 4);
    EXPECT_EQ(guess->GetPlotVals()->GetSet(0)->drawStyle, 1);
    EXPECT_EQ(guess->GetPlotVals()->GetSet(2)->name.rfind("Inital guess ", 0), 0u);
    EXPECT_EQ(guess->GetPlotVals()->title, "Rate Regression Plot");
    EXPECT_NE(guess->GetPlotVals()->subtitle.find("Standard deviation ="), std::string::npos);
    drawPlot(guess, "kineticfit4_initial_guess_plot");
    delete guess;
    tav::headlessHost().clear();
    GetRateMenuHandler(10)();
    EXPECT_EQ(tav::headlessHost().boxes().back().text, "No available plot data");

    // After the regression: its plot and the report with the regressed parameters and data.
    onDialog<SelEDlg>([](SelEDlg* d) {
        for (int i = 0; i < d->list()->count(); ++i)
            d->list()->item(i)->setCheckState(Qt::Checked);
        d->itemAs<QAbstractButton>(998)->click();
    });
    onDialog<SelDDlg>([](SelDDlg* d) {
        checkRow(d->independentList(), "Time");
        checkRow(d->independentList(), "Temperature");
        checkRow(d->independentList(), "Component value");
        checkRow(d->dependentList(), "Component value");
        d->itemAs<QAbstractButton>(998)->click();
    });
    GetRateMenuHandler(9)();
    GetRateMenuHandler(10)();
    auto* regressed = dynamic_cast<NkXYDoc*>(GetNewDocument());
    ASSERT_TRUE(regressed && regressed->GetPlotVals()->GetSetCount() == 4);
    EXPECT_EQ(regressed->GetPlotVals()->GetSet(3)->name.rfind("Regressed ", 0), 0u);
    drawPlot(regressed, "kineticfit4_regressed_plot");
    delete regressed;
    tav::headlessHost().queueAnswer(tav::IdYes); // include the data table
    GetRateMenuHandler(11)();
    auto* report = dynamic_cast<NkRptDoc*>(GetNewDocument());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->GetTitle(), "Rate Regression Report");
    const std::vector<std::string>& lines = *report->GetRptArray();
    auto has = [&](const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Non isothermal reactor"));
    EXPECT_TRUE(has("Levenberg-Marquardt") || has("Least median square"));
    EXPECT_TRUE(has("A<rxn>"));
    EXPECT_TRUE(has("E<rxn>"));
    EXPECT_TRUE(has("Expr1 - "));
    EXPECT_TRUE(has("Experimental Data"));
    EXPECT_TRUE(has("Regressed Data"));
    // The regressed frequency factor as the report prints it ("%12.4g"), within 1 % of A.
    double printedA = 0.0;
    for (const std::string& l : lines)
        if (const std::size_t at = l.find("A<rxn>");
            at != std::string::npos && l.find("Name") == std::string::npos)
            printedA = std::atof(l.c_str() + at + 6);
    EXPECT_NEAR(printedA, TrueA, 0.01 * TrueA);
    delete report;
    (void)analysis;
}

TEST(RateFitLabels, ColumnLabelsByCategory)
{
    // A temperature column: "Temperature" and its units; an X value column (no category):
    // "Y value" and a blank, the last kind of that category.
    EXPECT_EQ(GetColumnLabel(18, 0, 0), "Temperature R");
    EXPECT_EQ(GetColumnLabel(0, 0, 0), "Y value ");
}

} // namespace
