// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The history plots of the PID controller and the control valve, asked in their dialogs: the
/// records of a short run plotted every n-th record and saved as a picture, the settings kept
/// with the unit, and the messages of a zero range and of a unit without history.
#include "basekit/JobConfig.h"
#include "basekit/NkObArray.h"
#include "basekit/Nkv.h"
#include "platform/DynLib.h"
#include "plots/gui/ChartBuilder.h"
#include "previous/basekit4/NkResource.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/pidcontrol4/gui/HistoryDlgs.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <QAbstractButton>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs a PID controller for a few steps by calling its plug-in directly, then has the same plug-in
// plot the records through its history dialog. The unit's data array is built by pidData() and
// passed on to both runPID() and plot(). The dialog is answered by a callback queued with
// onDialog, which must be set before plot() is called. Results are read from three places: the
// plot document found by its title, the settings stored with the unit, and the message boxes
// collected by the host.
class HistoryPlots : public vq4::test::PreviousRunFixture
{
protected:
    HistoryPlots()
    {
        writeJob("job JOB1\ncomponents 62 2\nmodel 3 3\n"
                 "stream 1 T 560 P 125 flows 100 0\n"
                 "unit 1 ADD1 in 1 out 2\n");
        model(1, "PID CONTROLLER");
        start();
        SetDynamicTotalTime(1.0);
        vq4::test::app();
    }
    ~HistoryPlots() override
    {
        // The dynamic times are set through free functions, not held in the fixture, so they are
        // put back to zero for whatever runs next.
        SetDynamicCurrentTime(0.0);
        SetDynamicTotalTime(0.0);
    }
    /// Steps of a PID controller measuring stream 1's temperature.
    void runPID(vq4::UnitOpDataArray& d, int steps)
    {
        tav::DynLib lib;
        ASSERT_TRUE(lib.open(TAV_PROGRAM_DIR "/PID CONTROLLER.DLL")) << lib.error();
        const auto calculate = reinterpret_cast<UOPDLLCalculateFn>(lib.symbol("UOPDLLCalculate"));
        for (int k = 0; k < steps; ++k) {
            // The current time is the start of the step: call k covers 0.1 k to 0.1 k + 0.1, so
            // the fifth call ends at 0.5.
            SetDynamicCurrentTime(0.1 * k);
            vq4::StreamInput s(0);
            std::unique_ptr<vq4::StreamDataArray> in(s.LoadData(1, 1, ""));
            vq4::StreamDataArray out(2, 2, "");
            NkObArray ins, outs;
            ins.Add(in.get());
            outs.Add(&out);
            double step = 0.1;
            EXPECT_EQ(calculate(1, 1, "PID1", &d, &ins, &outs, unsigned(k), step), 1);
            // The arrays hold bare pointers to in and out, which both go out of scope at the end
            // of the pass, so they are emptied first.
            ins.RemoveAll();
            outs.RemoveAll();
        }
    }
    int plot(vq4::UnitOpDataArray& d)
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(TAV_PROGRAM_DIR "/PID CONTROLLER.DLL")) << lib.error();
        const auto plot = reinterpret_cast<UOPDLLPlotHistoryFn>(lib.symbol("UOPDLLPlotHistory"));
        return plot(1, 1, "PID1", &d);
    }
    // Leaves out the boxes that begin with the message window's load failure, so that the tests
    // count only what the plug-in has to say.
    std::vector<std::string> boxes()
    {
        std::vector<std::string> texts;
        for (const auto& b : host().boxes())
            if (b.text.rfind("Failed to load the Tavrino Message Window", 0) != 0)
                texts.push_back(b.text);
        return texts;
    }
};

// The kind goes with the loader used: 0 for LoadBoolObj, 1 for LoadUIntObj, 3 for LoadFloatObj.
vq4::UnitOpData row(unsigned id, int kind, int units = 0)
{
    return {id, 0, kind, units, nullptr};
}

vq4::UnitOpDataArray pidData()
{
    vq4::UnitOpDataArray d(1, 1, "PID1", "PID CONTROLLER");
    d.LoadBoolObj(row(1, 0), 1);
    d.LoadFloatObj(row(7, 3), 100.0, 0);
    d.LoadFloatObj(row(10, 3), 12.0, 0);
    d.LoadFloatObj(row(11, 3), 600.0, 0);
    d.LoadUIntObj(row(15, 1), 1);
    d.LoadUIntObj(row(16, 1), 65002);
    // The top of the measured range, put on signals 4 to 20: the feed's 560 R gives 4 + 16 x 560 /
    // 1120 = 12, the value expected on the curve.
    d.LoadFloatObj(row(23, 3), 1120.0, 0);
    for (unsigned f = 37; f <= 41; ++f)
        d.LoadBoolObj(row(f, 0), 1);
    return d;
}

} // namespace

TEST_F(HistoryPlots, EveryNthRecordOfTheUnitIsPlotted)
{
    vq4::UnitOpDataArray d = pidData();
    runPID(d, 5); // the time-0 record and five steps: records 1 to 6
    vq4::test::onDialog<vq4::HistoryDlg>([](vq4::HistoryDlg* dlg) {
        EXPECT_EQ(dlg->itemText(vq4::HistoryDlg::PIDFrequency), "1") << "without settings";
        EXPECT_EQ(dlg->itemText(vq4::HistoryDlg::PIDYMax), "1");
        dlg->itemAs<QAbstractButton>(vq4::HistoryDlg::PIDFirstFlag + 4)->click();
        dlg->setItemText(vq4::HistoryDlg::PIDFrequency, "3");
        dlg->setItemText(vq4::HistoryDlg::PIDYMax, "20");
        dlg->OnCommand(998);
    });
    // This plug-in answers 0 even though the plot is made; the document and the absence of boxes
    // show the success.
    EXPECT_EQ(plot(d), 0);
    EXPECT_TRUE(boxes().empty());
    // Deleting the document at the end of the test matters: the other test expects a lookup of
    // this same title to find nothing.
    std::unique_ptr<vq4::NkXYDoc> doc(vq4::FindNkXYDoc("PID Controller <1> -PID1 Dynamic Plot"));
    ASSERT_NE(doc, nullptr);
    const vq4::PlotSet* curve = doc->GetPlotVals()->GetSet(0);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->name, "Ctrlr input");
    // Six records taken every third leave 3 and 6. Record 1 stands at time 0, so record n stands
    // at 0.1 (n - 1): 0.2 and 0.5.
    ASSERT_EQ(curve->Points(), 2) << "records 3 and 6";
    EXPECT_NEAR(curve->x[0], vq4::GetTime(0.2, -1), 1e-6) << "record 3 ends the second step";
    EXPECT_NEAR(curve->x[1], vq4::GetTime(0.5, -1), 1e-6);
    EXPECT_NEAR(curve->y[1], 12.0, 1e-5) << "the signal of 560 R";
    EXPECT_EQ(doc->GetPlotVals()->yMax, 20.0);

    tav::plots::gui::ChartView view;
    view.resize(640, 480);
    view.showModel(doc->GetChartModel());
    view.settleLayout();
    const std::string png = m_home.path() + "/pid-history.png";
    ASSERT_TRUE(view.savePicture(QString::fromStdString(png)));
    EXPECT_EQ(QImage(QString::fromStdString(png)).width(), 640);

    // The settings were kept with the unit: 28 bytes, frequency 3, the fifth flag.
    vq4::UnitOpInput units(0);
    // Loaded anew from the job and not taken from d, so the check proves that the settings were
    // stored.
    std::unique_ptr<vq4::UnitOpDataArray> stored(units.LoadData(vq4::FindUnitOpByUserID(1)));
    ASSERT_NE(stored, nullptr);
    // The cast gives null both for a missing item and for one of another type, so the assertion
    // below covers the two cases.
    const auto* settings = dynamic_cast<const Nkv*>(stored->GetData(57, 1));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetLength(), 28);
    EXPECT_EQ(settings->GetBuffer()[0], 3);
    EXPECT_EQ(settings->GetBuffer()[26], 1);
}

TEST_F(HistoryPlots, AZeroRangeOrNoHistoryIsToldAndNothingPlotted)
{
    vq4::UnitOpDataArray d = pidData();
    // No record yet.
    vq4::test::onDialog<vq4::HistoryDlg>([](vq4::HistoryDlg* dlg) {
        dlg->itemAs<QAbstractButton>(vq4::HistoryDlg::PIDFirstFlag)->click();
        dlg->OnCommand(998);
    });
    plot(d);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front(), "No history available for\ncontrol valve 1 PID1");
    // Drops the first message, so that the count of one below means the second message alone.
    host().clear();
    // One step is enough to give the unit a history, so the plot gets past the first message and
    // the equal limits are what stops it.
    runPID(d, 1);
    vq4::test::onDialog<vq4::HistoryDlg>([](vq4::HistoryDlg* dlg) {
        dlg->setItemText(vq4::HistoryDlg::PIDYMin, "5");
        dlg->setItemText(vq4::HistoryDlg::PIDYMax, "5");
        dlg->OnCommand(998);
    });
    plot(d);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front(), "You specified a zero plot range\n5  -->  5");
    EXPECT_EQ(vq4::FindNkXYDoc("PID Controller <1> -PID1 Dynamic Plot"), nullptr);
}
