// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's history plot through its plug-in export after a dynamic run of a
/// filling tank: the scale-factor grid and the options dialog, the options kept with the unit
/// and shown again, records 1, 5 and 10 of eleven for a frequency of 5, each point the recorded
/// level in the user's length unit at the recorded time, drawn to a picture; equal y limits give
/// the message and no plot.
#include "plots/gui/ChartBuilder.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dynvessel4/gui/VesselHistoryDlgs.h"
#include "previous/dynvessel4/tests/DynVesselRunFixture.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace dvtest;

namespace {

class DynVesselHistoryPlot : public DynVesselRun
{
protected:
    DynVesselHistoryPlot() { vq4::test::app(); }
    int plotHistory()
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(TAV_PROGRAM_DIR "/DYNAMIC VESSEL.DLL")) << lib.error();
        auto plot = reinterpret_cast<UOPDLLPlotHistoryFn>(lib.symbol("UOPDLLPlotHistory"));
        EXPECT_NE(plot, nullptr);
        std::unique_ptr<vq4::UnitOpDataArray> data = itemsOf(1);
        return plot ? plot(1, 1, "", data.get()) : -1;
    }
};

/// Answers the scale-factor grid with OK and the options dialog with the step, then OK.
void answer(vq4::test::DialogStep<vq4::HistoryPlotOptionsDlg> step)
{
    vq4::test::onDialog<vq4::NkColDlg>([step](vq4::NkColDlg* grid) {
        vq4::test::onDialog<vq4::HistoryPlotOptionsDlg>([step](vq4::HistoryPlotOptionsDlg* d) {
            step(d);
            d->OnCommand(998);
        });
        grid->OnCommand(998);
    });
}

} // namespace

TEST_F(DynVesselHistoryPlot, RecordsOfTheFrequencyDrawnAndTheOptionsKept)
{
    writeVesselJob("job JOB1\n"
                   "components 53 58\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 60 flows 60 40\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    items(1, [&](vq4::UnitOpDataArray& d) {
        heldVessel(d, 50.0, 540.0);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 6.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 12.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
        d.LoadIntObj(intItem(vq4::DV_HEAVY_FLOW_UNIT), 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAVY_FLOW_RATE), 20.0, 0);
    });
    charge(1, 100u, 540.0, 50.0, {27.0, 3.0});
    start();
    ASSERT_EQ(runDynamic(1.0, 0.1), vq4::CalcDone);
    const auto h = vesselHistory(1);
    ASSERT_EQ(h.size(), 11u);

    std::vector<std::unique_ptr<vq4::NkXYDoc>> launched;
    std::vector<std::unique_ptr<PlotWindowStandIn>> windows;
    tav::setMessageSink([&](unsigned, long wParam, long) {
        auto* doc = wParam == long(tav::kLaunchDocumentCommand)
                        ? dynamic_cast<vq4::NkXYDoc*>(GetNewDocument())
                        : nullptr;
        if (!doc)
            return;
        launched.emplace_back(doc);
        windows.push_back(std::make_unique<PlotWindowStandIn>(doc));
        doc->SetView(windows.back().get());
    });
    answer([](vq4::HistoryPlotOptionsDlg* d) {
        d->setItemText(vq4::HistoryPlotOptionsDlg::IdFrequency, "5");
        d->setItemText(vq4::HistoryPlotOptionsDlg::IdYMax, "12");
        d->itemAs<QAbstractButton>(vq4::HistoryPlotOptionsDlg::ItemControl(8))->setChecked(true);
    });
    EXPECT_EQ(plotHistory(), 0);
    ASSERT_EQ(launched.size(), 1u);
    vq4::NkXYDoc* plot = launched.front().get();
    EXPECT_EQ(plot->GetTitle(), "Dynamic Vessel <1> - Plot");
    const vq4::PlotVals* v = plot->GetPlotVals();
    EXPECT_EQ(v->yLabel, std::string("Heavy liq level ") + vq4::GetLengthStr(-1));
    EXPECT_EQ(v->yMax, 12.0);
    ASSERT_EQ(v->GetSetCount(), 1);
    const vq4::PlotSet* set = v->GetSet(0);
    EXPECT_EQ(set->name, std::string("Heavy liq level ") + vq4::GetLengthStr(-1));
    ASSERT_EQ(set->y.GetSize(), 3);
    const std::size_t records[3] = {0, 4, 9}; // records 1, 5 and 10
    for (int k = 0; k < 3; ++k) {
        const HistoryRecord& r = h[records[k]];
        EXPECT_NEAR(set->x[k], vq4::GetDynTimeInterval(r.time, -1), 1e-9);
        EXPECT_NEAR(set->y[k], vq4::GetUserValue(r.values.at(27), vq4::EUI_LENGTH, -1), 1e-9);
    }
    {
        tav::plots::gui::ChartView view;
        view.resize(640, 480);
        view.showModel(plot->GetChartModel());
        view.settleLayout();
        const QString png = QString(TAV_PROGRAM_DIR) + "/../dynvessel4-history-plot.png";
        ASSERT_TRUE(view.savePicture(png));
        const QImage image(png);
        ASSERT_EQ(image.width(), 640);
        const QRgb background = image.pixel(2, 2);
        int inked = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                inked += image.pixel(x, y) != background;
        EXPECT_GT(inked, 300);
    }

    // The options were kept: shown again; equal y limits give the message and no plot.
    std::string shownFrequency;
    int shownItem = 0;
    answer([&](vq4::HistoryPlotOptionsDlg* d) {
        shownFrequency = d->itemText(vq4::HistoryPlotOptionsDlg::IdFrequency);
        shownItem =
            d->itemAs<QAbstractButton>(vq4::HistoryPlotOptionsDlg::ItemControl(8))->isChecked();
        d->setItemText(vq4::HistoryPlotOptionsDlg::IdYMin, "3");
        d->setItemText(vq4::HistoryPlotOptionsDlg::IdYMax, "3");
    });
    host().clear();
    EXPECT_EQ(plotHistory(), 0);
    EXPECT_EQ(shownFrequency, "5");
    EXPECT_EQ(shownItem, 1);
    EXPECT_EQ(launched.size(), 1u) << "no second plot";
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text,
              "DVES1 : ERROR Max and min of Y-axis should not be equal in dynamic plot");
    tav::setMessageSink({});
    for (auto& doc : launched)
        doc->SetView(nullptr);
}
