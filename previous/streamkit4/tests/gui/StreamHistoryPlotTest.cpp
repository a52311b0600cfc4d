// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream history plot of a dynamic run (".SHI"/".SHR") through its dialogs: two streams
/// chosen, the temperature plotted as one curve per stream and drawn to a picture, the property
/// dialog shown again until it is cancelled; component flows of two components plotted for the
/// first stream only; and the property dialog's own behaviour (its list, its selection, no
/// choice).
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkObArray.h"
#include "basekit/ProductDirs.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/CFile.h"
#include "platform/WindowMessages.h"
#include "plots/gui/ChartBuilder.h"
#include "previous/dialogkit4/gui/Choosers4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamHistory.h"
#include "previous/streamkit4/gui/PlotPropertyDlg.h"
#include "previous/streamkit4/tests/WaterEthanolJob.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <QAbstractButton>
#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vq4;

namespace {

std::vector<CObject*>& historyPlots()
{
    static std::vector<CObject*> documents;
    return documents;
}

/// Draws the document into a picture and counts the pixels unlike the background.
int inkedHistoryPixels(const vq4::NkXYDoc& doc, const std::string& png)
{
    tav::plots::gui::ChartView view;
    view.resize(640, 480);
    view.showModel(doc.GetChartModel());
    view.settleLayout();
    if (!view.savePicture(QString::fromStdString(png)))
        return -1;
    QImage image(QString::fromStdString(png));
    const QRgb background = image.pixel(2, 2);
    int inked = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            inked += image.pixel(x, y) != background;
    return inked;
}

class HistoryPlot : public vq4::test::WaterEthanolJob
{
protected:
    HistoryPlot()
    {
        vq4::test::app();
        historyPlots().clear();
        tav::setMessageSink(
            [](unsigned, long, long) { historyPlots().push_back(GetNewDocument()); });
    }
    ~HistoryPlot() override
    {
        tav::setMessageSink(nullptr);
        for (CObject* d : historyPlots())
            delete d;
        historyPlots().clear();
    }
    /// Stream 3 (user 13) at 500, 510, 520 R and stream 5 (user 15) at 600, 610 R, alternating,
    /// at times 1, 2, 3 and 1.5, 2.5; stream 3 holds water 10, 11, 12 and ethanol 1, 2, 3.
    static void writeHistory(vq4::StreamHistory& h)
    {
        for (int i = 0; i < 3; ++i) {
            vq4::StreamDataArray a(3, 13, "A");
            a.PutTemperature(500.0 + 10.0 * i);
            a.PutCompFlowRate(Water, 10.0 + i);
            a.PutCompFlowRate(Ethanol, 1.0 + i);
            h.Add(&a, 1.0 + i);
            if (i < 2) {
                vq4::StreamDataArray b(5, 15, "B");
                b.PutTemperature(600.0 + 10.0 * i);
                h.Add(&b, 1.5 + i);
            }
        }
    }
    static vq4::NkXYDoc* plot(std::size_t k)
    {
        return k < historyPlots().size() ? dynamic_cast<vq4::NkXYDoc*>(historyPlots()[k]) : nullptr;
    }
};

/// Checks the radio button of a property and the listed components, then OK.
void chooseProperty(vq4::PlotPropertyDlg* d, int property, std::vector<int> rows)
{
    if (auto* b = d->itemAs<QAbstractButton>(vq4::PlotPropertyDlg::IdFirstProperty + property))
        b->setChecked(true);
    auto* list = d->itemAs<QListWidget>(vq4::PlotPropertyDlg::IdComponents);
    for (int r : rows)
        list->item(r)->setCheckState(Qt::Checked);
    d->OnCommand(998);
}

} // namespace

TEST_F(HistoryPlot, OneCurvePerStreamUntilTheDialogIsCancelled)
{
    vq4::StreamHistory h(".SHI", ".SHR", CFile::modeReadWrite);
    writeHistory(h);
    std::unique_ptr<NkObArray> streams(h.LoadStreamIDArray(1));
    ASSERT_EQ(streams->GetSize(), 2);

    // Both streams chosen; the temperature, preselected "Total flowrate" first; then cancel.
    vq4::test::onDialog<vq4::SelListDlg>([](vq4::SelListDlg* d) {
        auto* list = d->itemAs<QListWidget>(vq4::SelListDlg::IdList);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text().trimmed().toStdString(), "Stream 13");
        for (int r = 0; r < 2; ++r)
            list->item(r)->setCheckState(Qt::Checked);
        d->OnCommand(998);
    });
    int preselected = -2;
    vq4::test::onDialog<vq4::PlotPropertyDlg>([&preselected](vq4::PlotPropertyDlg* d) {
        for (int p = 0; p < 6; ++p)
            if (d->itemAs<QAbstractButton>(vq4::PlotPropertyDlg::IdFirstProperty + p)->isChecked())
                preselected = p;
        vq4::test::onDialog<vq4::PlotPropertyDlg>(
            [](vq4::PlotPropertyDlg* again) { again->OnCommand(999); });
        chooseProperty(d, 1, {});
    });
    EXPECT_EQ(h.PlotHistory(streams.get(), "Stream History Plot", "Time <hr>"), 1);
    EXPECT_EQ(preselected, 0);
    ASSERT_EQ(historyPlots().size(), 1u);
    const vq4::NkXYDoc* doc = plot(0);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Stream History Plot");
    const vq4::PlotVals* v = doc->GetPlotVals();
    EXPECT_EQ(v->subtitle, "Temperature");
    EXPECT_EQ(v->xLabel, "Time <hr>");
    EXPECT_EQ(v->yLabel, GetEUString(EUI_TEMPERATURE, -1));
    ASSERT_EQ(v->GetSetCount(), 2);
    EXPECT_EQ(v->GetSet(0)->name, "Stream 13");
    EXPECT_EQ(v->GetSet(1)->name, "Stream 15");
    // The temperatures in the profile's unit, the times in its time-interval unit.
    const double y0[3] = {500, 510, 520}, t0[3] = {1, 2, 3};
    ASSERT_EQ(v->GetSet(0)->y.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v->GetSet(0)->y[i], GetUserValue(y0[i], EUI_TEMPERATURE, -1), 1e-3);
        EXPECT_NEAR(v->GetSet(0)->x[i], GetDynTimeInterval(t0[i], -1), 1e-6);
    }
    ASSERT_EQ(v->GetSet(1)->y.GetSize(), 2);
    EXPECT_NEAR(v->GetSet(1)->y[1], GetUserValue(610.0, EUI_TEMPERATURE, -1), 1e-3);
    EXPECT_GT(inkedHistoryPixels(*doc, m_home.path() + "/history.png"), 300);
}

TEST_F(HistoryPlot, ComponentFlowsOfTheFirstStreamAndTheDialogsOwnBehaviour)
{
    vq4::StreamHistory h(".SHI", ".SHR", CFile::modeReadWrite);
    writeHistory(h);
    std::unique_ptr<NkObArray> streams(h.LoadStreamIDArray(0));
    // Only stream 5 left in the list would be plotted with component flows of stream 3 no
    // more: the first stream of the list is 3 here, both streams kept.
    vq4::test::onDialog<vq4::SelListDlg>([](vq4::SelListDlg* d) {
        auto* list = d->itemAs<QListWidget>(vq4::SelListDlg::IdList);
        for (int r = 0; r < list->count(); ++r)
            list->item(r)->setCheckState(Qt::Checked);
        d->OnCommand(998);
    });
    vq4::test::onDialog<vq4::PlotPropertyDlg>([](vq4::PlotPropertyDlg* d) {
        auto* list = d->itemAs<QListWidget>(vq4::PlotPropertyDlg::IdComponents);
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text().toStdString(), "    " + GetCompArray()->GetCompName(0));
        EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
        vq4::test::onDialog<vq4::PlotPropertyDlg>([](vq4::PlotPropertyDlg* again) {
            // The components chosen last time are still checked, the choice kept.
            auto* rows = again->itemAs<QListWidget>(vq4::PlotPropertyDlg::IdComponents);
            EXPECT_EQ(rows->item(0)->checkState(), Qt::Checked);
            EXPECT_EQ(rows->item(1)->checkState(), Qt::Checked);
            EXPECT_TRUE(again->itemAs<QAbstractButton>(1978)->isChecked());
            again->OnCommand(999);
        });
        chooseProperty(d, 5, {0, 1});
    });
    EXPECT_EQ(h.PlotHistory(streams.get(), "History", "Time"), 1);
    ASSERT_EQ(historyPlots().size(), 1u);
    const vq4::PlotVals* v = plot(0)->GetPlotVals();
    EXPECT_EQ(v->subtitle, "FlowRates for Stream 13");
    ASSERT_EQ(v->GetSetCount(), 2);
    EXPECT_EQ(v->GetSet(0)->name, GetCompArray()->GetCompName(0));
    ASSERT_EQ(v->GetSet(1)->y.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v->GetSet(0)->y[i], GetUserValue(10.0 + i, EUI_FLOW_RATE, -1), 1e-6);
        EXPECT_NEAR(v->GetSet(1)->y[i], GetUserValue(1.0 + i, EUI_FLOW_RATE, -1), 1e-6);
    }

    // Component flows without a component: nothing plotted, the loop ends; no choice at all
    // (no radio button) neither.
    historyPlots().clear();
    std::unique_ptr<NkObArray> one(h.LoadStreamIDArray(0));
    one->DeleteAt(1); // a single stream: no stream selection
    vq4::test::onDialog<vq4::PlotPropertyDlg>([](vq4::PlotPropertyDlg* d) {
        auto* list = d->itemAs<QListWidget>(vq4::PlotPropertyDlg::IdComponents);
        for (int r = 0; r < list->count(); ++r)
            list->item(r)->setCheckState(Qt::Unchecked);
        chooseProperty(d, 5, {});
    });
    EXPECT_EQ(h.PlotHistory(one.get(), "History", "Time"), 0);
    EXPECT_TRUE(historyPlots().empty());
    std::unique_ptr<NkObArray> none(new NkObArray);
    EXPECT_EQ(h.PlotHistory(none.get(), "History", "Time"), 0);
}

TEST_F(HistoryPlot, ThePropertyDialogFillsTheCallersSelection)
{
    NkCompArray selection;
    // A selection holding ethanol: ethanol checked, water not; OK with none checked empties it.
    selection.Append(*GetCompArray()->GetPPAccessRec(1));
    {
        vq4::PlotPropertyDlg d(&selection, nullptr);
        vq4::test::onDialog<vq4::PlotPropertyDlg>([](vq4::PlotPropertyDlg* dlg) {
            auto* list = dlg->itemAs<QListWidget>(vq4::PlotPropertyDlg::IdComponents);
            EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
            EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
            list->item(1)->setCheckState(Qt::Unchecked);
            dlg->OnCommand(998);
        });
        EXPECT_EQ(d.DoModal(), 1);
        EXPECT_EQ(d.m_property, -1) << "no radio button checked";
    }
    EXPECT_EQ(selection.GetSize(), 0);
    // Cancel leaves the selection as it was.
    selection.Append(*GetCompArray()->GetPPAccessRec(0));
    {
        vq4::PlotPropertyDlg d(&selection, nullptr);
        vq4::test::onDialog<vq4::PlotPropertyDlg>([](vq4::PlotPropertyDlg* dlg) {
            dlg->itemAs<QListWidget>(vq4::PlotPropertyDlg::IdComponents)
                ->item(1)
                ->setCheckState(Qt::Checked);
            dlg->OnCommand(999);
        });
        d.DoModal();
    }
    ASSERT_EQ(selection.GetSize(), 1);
    EXPECT_EQ(selection.GetCompID(0), Water);
}
