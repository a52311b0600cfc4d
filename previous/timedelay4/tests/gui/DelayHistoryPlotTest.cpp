// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The history plots of the time delay and the stream recorder through their plug-in exports:
/// the messages of an empty history and of histories of single points, and the delay's plot of
/// one stream, whose series are the recorded temperatures against the recorded times, drawn to
/// a picture.
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/NkObArray.h"
#include "platform/CFile.h"
#include "platform/DynLib.h"
#include "platform/WindowMessages.h"
#include "plots/gui/ChartBuilder.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamHistory.h"
#include "previous/streamkit4/gui/PlotPropertyDlg.h"
#include "previous/streamkit4/tests/WaterEthanolJob.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <QAbstractButton>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<CObject*>& delayPlots()
{
    static std::vector<CObject*> documents;
    return documents;
}

class DelayHistoryPlot : public vq4::test::WaterEthanolJob
{
protected:
    DelayHistoryPlot()
    {
        vq4::test::app();
        delayPlots().clear();
        tav::setMessageSink([](unsigned, long, long) { delayPlots().push_back(GetNewDocument()); });
    }
    ~DelayHistoryPlot() override
    {
        tav::setMessageSink(nullptr);
        for (CObject* d : delayPlots())
            delete d;
        delayPlots().clear();
    }
    int plotHistory(const char* file)
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(std::string(TAV_PROGRAM_DIR) + file)) << lib.error();
        auto plot = reinterpret_cast<UOPDLLPlotHistoryFn>(lib.symbol("UOPDLLPlotHistory"));
        EXPECT_NE(plot, nullptr);
        return plot ? plot(3, 3, "U3", nullptr) : -1;
    }
    std::string lastBox() { return host().boxes().empty() ? "" : host().boxes().back().text; }
};

} // namespace

TEST_F(DelayHistoryPlot, MessagesWithoutTwoPoints)
{
    EXPECT_EQ(plotHistory("/TIME DELAY.DLL"), 0);
    EXPECT_EQ(lastBox(), "No stream history records\r\nare available for plotting");
    {
        vq4::StreamHistory h(GetTimeDelayIndexExt(), GetTimeDelayRecExt(), CFile::modeReadWrite);
        vq4::StreamDataArray a(3, 13, "A");
        a.PutTemperature(500.0);
        h.Add(&a, 1.0);
    }
    EXPECT_EQ(plotHistory("/TIME DELAY.DLL"), 0);
    EXPECT_EQ(lastBox(), "Time delay histories can not\nbe plotted because all histories\n"
                         "have no more than one data point");
    {
        vq4::StreamHistory h(GetStrRecorderIndexExt(), GetStrRecorderRecExt(),
                             CFile::modeReadWrite);
        vq4::StreamDataArray a(3, 13, "A");
        a.PutTemperature(500.0);
        h.Add(&a, 1.0);
    }
    EXPECT_EQ(plotHistory("/STREAM RECORDER.DLL"), 0);
    EXPECT_EQ(lastBox(), "Stream recorder histories can not\nbe plotted because all histories\n"
                         "have no more than one data point");
    EXPECT_TRUE(delayPlots().empty());
}

TEST_F(DelayHistoryPlot, TheSeriesAreTheRecords)
{
    // Stream 3 recorded at 500, 520, 530 R at times 1, 2, 3.
    const double temps[3] = {500.0, 520.0, 530.0}, times[3] = {1.0, 2.0, 3.0};
    {
        vq4::StreamHistory h(GetTimeDelayIndexExt(), GetTimeDelayRecExt(), CFile::modeReadWrite);
        for (int i = 0; i < 3; ++i) {
            vq4::StreamDataArray a(3, 13, "A");
            a.PutTemperature(temps[i]);
            a.PutCompFlowRate(Water, 10.0);
            h.Add(&a, times[i]);
        }
    }
    // The temperature chosen, then the property dialog cancelled.
    vq4::test::onDialog<vq4::PlotPropertyDlg>([](vq4::PlotPropertyDlg* d) {
        vq4::test::onDialog<vq4::PlotPropertyDlg>(
            [](vq4::PlotPropertyDlg* again) { again->OnCommand(999); });
        d->itemAs<QAbstractButton>(vq4::PlotPropertyDlg::IdFirstProperty + 1)->setChecked(true);
        d->OnCommand(998);
    });
    EXPECT_EQ(plotHistory("/TIME DELAY.DLL"), 0);
    ASSERT_EQ(delayPlots().size(), 1u);
    auto* doc = dynamic_cast<vq4::NkXYDoc*>(delayPlots()[0]);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Time Delay History Plot");
    const vq4::PlotVals* v = doc->GetPlotVals();
    EXPECT_EQ(v->xLabel, std::string("Time <") + vq4::GetDynTimeIntervalStr(-1) + ">");
    ASSERT_EQ(v->GetSetCount(), 1);
    ASSERT_EQ(v->GetSet(0)->y.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v->GetSet(0)->y[i], vq4::GetUserValue(temps[i], vq4::EUI_TEMPERATURE, -1),
                    1e-3);
        EXPECT_NEAR(v->GetSet(0)->x[i], vq4::GetDynTimeInterval(times[i], -1), 1e-6);
    }
    tav::plots::gui::ChartView view;
    view.resize(640, 480);
    view.showModel(doc->GetChartModel());
    view.settleLayout();
    const std::string png = m_home.path() + "/delay.png";
    ASSERT_TRUE(view.savePicture(QString::fromStdString(png)));
    QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.width(), 640);
}
