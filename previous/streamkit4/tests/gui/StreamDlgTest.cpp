// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream dialog and the flash calculator headless, over a job written as a user's job is
/// and the previous engine started for it: the grid of three components and two streams, the
/// navigation, values typed into a dummy stream and flashed by the engine as its
/// temperature-pressure flash does, and the dummy stream ids kept by the flash calculator.
#include "previous/streamkit4/gui/StreamDlg.h"

#include "basekit/NkObArray.h"
#include "basekit/NkUIntArray.h"
#include "basekit/SysSettings.h"
#include "compdb/NkCompArray.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/complist4/gui/CompListDlgs4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/streamkit4/FlashCalcIDs.h"
#include "previous/streamkit4/gui/FlashCalc.h"
#include "previous/streamkit4/tests/StreamEngineJob.h"
#include "previous/unitkit4/EUConvert4.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using vq4::test::onDialog;
using vq4::test::savePicture;

std::string userText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

/// Types a value into a numeric cell and leaves it, as the user does.
void type(vq4::StreamDlg* d, int row, int column, const std::string& text)
{
    auto* cell = dynamic_cast<vq4::SpreadSheetEdit*>(d->GetCtrlObject(row, column));
    ASSERT_NE(cell, nullptr) << row << ", " << column;
    cell->setText(QString::fromStdString(text));
    ASSERT_TRUE(d->LeaveCell(cell));
}

void press(QWidget* w, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

/// Temperature (user units), pressure and the three component flows of a two-phase state.
void typeState(vq4::StreamDlg* d, int column)
{
    type(d, 1, column, userText(vq4::GetTemperature(400.0, -1)));
    type(d, 2, column, userText(vq4::GetPressure(300.0, -1)));
    type(d, 8, column, "60");
    type(d, 9, column, "30");
    type(d, 10, column, "10");
}

class StreamDialog : public StreamEngineJob
{
protected:
    StreamDialog() { vq4::test::app(); }

    /// Methane, propane and n-butane; a feed, two mixers and a splitter give streams 1 to 5.
    void startRecycleJob()
    {
        startJob("components 2 4 6\n"
                 "stream 1 T 540 P 100 flows 60 30 10\n"
                 "unit 1 MIXE in 1 4 out 2\n"
                 "unit 2 DIVI in 2 out 4 3 set 2=0 3=0.6 4=0.4\n"
                 "unit 3 MIXE in 3 out 5\n");
    }

    static std::string dummySlots()
    {
        std::string text;
        vq4::GetJobString(text, "DSIDs");
        return text;
    }
};

} // namespace

TEST_F(StreamDialog, TwoStreamsOfThreeComponentsAreEditedAndFlashedAsTheTPFlashDoes)
{
    startRecycleJob();
    ASSERT_EQ(GetCompArray()->GetSize(), 3);
    NkObArray list;
    list.Add(new vq4::StreamID(1, 1, "feed"));
    list.Add(new vq4::StreamID(20, 20, "scratch")); // a stream without record, on no flowsheet
    bool ran = false;
    onDialog<vq4::StreamDlg>([&](vq4::StreamDlg* d) {
        ran = true;
        EXPECT_EQ(d->GetRows(), 11);
        EXPECT_EQ(d->GetCount(), 2);
        EXPECT_EQ(d->GetVScrollBar(), nullptr);
        EXPECT_EQ(d->GetHScrollBar(), nullptr);
        EXPECT_EQ(d->windowTitle().toStdString(), "Flash these");
        EXPECT_EQ(d->GetColumnHeader(1), "Stream 20");
        EXPECT_EQ(d->GetRowLabel(0), "Label");
        EXPECT_EQ(d->GetRowLabel(3), "Vapor mole fraction");
        EXPECT_EQ(d->GetRowLabel(5), "Total flowRate units");
        EXPECT_EQ(d->GetRowLabel(7), "Component flow units");
        EXPECT_EQ(d->GetRowLabel(8), GetCompArray()->GetCompName(0));
        EXPECT_EQ(d->GetRowLabel(10), GetCompArray()->GetCompName(2));
        // The feed's stored values. Flashed as the user entered it, it is all vapour at 540 R and
        // 100 psia: n-butane's partial pressure of 10 psia and propane's of 30 psia lie below
        // their vapour pressures at 80 F (about 37 and 144 psia).
        auto* t = dynamic_cast<QLineEdit*>(d->GetCtrlObject(1, 0));
        ASSERT_NE(t, nullptr);
        char shownT[32];
        std::snprintf(shownT, sizeof shownT, "%.5g", vq4::GetTemperature(540.0, -1));
        EXPECT_EQ(t->text().toStdString(), shownT);
        EXPECT_EQ(dynamic_cast<QLineEdit*>(d->GetCtrlObject(0, 0))->text(), "feed");
        EXPECT_EQ(dynamic_cast<QLineEdit*>(d->GetCtrlObject(3, 0))->text(), "1");
        EXPECT_EQ(dynamic_cast<QLineEdit*>(d->GetCtrlObject(8, 0))->text(), "60");
        EXPECT_EQ(dynamic_cast<QLineEdit*>(d->GetCtrlObject(1, 1))->text(), "");
        int row = -1, column = -1;
        ASSERT_TRUE(d->GetFocusCoords(row, column));
        EXPECT_EQ(row, 1) << "the focus starts on the first temperature";
        EXPECT_EQ(column, 0);

        // Down from the component-flow units goes to the first component, Up back to them.
        d->GetCtrlObject(7, 0)->setFocus();
        d->OnKeyDown(Qt::Key_Down, 1);
        ASSERT_TRUE(d->GetFocusCoords(row, column));
        EXPECT_EQ(row, 8);
        d->OnKeyDown(Qt::Key_Up, 1);
        ASSERT_TRUE(d->GetFocusCoords(row, column));
        EXPECT_EQ(row, 7);
        // The total-flow units are disabled for flows in amounts: Down from the enthalpy steps
        // over them to the total flow, which is read-only.
        EXPECT_FALSE(d->GetCtrlObject(5, 0)->isEnabled());
        d->GetCtrlObject(4, 0)->setFocus();
        press(d->GetCtrlObject(4, 0), Qt::Key_Down);
        ASSERT_TRUE(d->GetFocusCoords(row, column));
        EXPECT_EQ(row, 6);
        EXPECT_TRUE(dynamic_cast<QLineEdit*>(d->GetCtrlObject(6, 0))->isReadOnly());

        // Typed into the scratch stream: the total follows the component flows, and a typed
        // value is a user value.
        typeState(d, 1);
        auto* total = dynamic_cast<QLineEdit*>(d->GetCtrlObject(6, 1));
        EXPECT_EQ(total->text(), "100");
        auto* typed = dynamic_cast<vq4::SpreadSheetEdit*>(d->GetCtrlObject(1, 1));
        EXPECT_EQ(typed->userValue, 1);
        const unsigned long fg = GetUserFgColor();
        EXPECT_EQ(typed->palette().color(QPalette::Text),
                  QColor(int(fg & 0xFF), int((fg >> 8) & 0xFF), int((fg >> 16) & 0xFF)))
            << "a typed value in the user-value colours";
        // A value out of range is refused and not stored.
        auto* vf = dynamic_cast<vq4::SpreadSheetEdit*>(d->GetCtrlObject(3, 1));
        vf->setText("1.0002");
        EXPECT_FALSE(d->LeaveCell(vf));
        vf->setText("");
        EXPECT_TRUE(d->LeaveCell(vf));

        EXPECT_TRUE(savePicture(d, "streamkit4-stream-dialog"));
        d->OnCommand(vq4::StreamDlg::IdFlash);
        // The flash stored and reflashed the stream: its split is shown.
        const std::string shown =
            dynamic_cast<QLineEdit*>(d->GetCtrlObject(3, 1))->text().toStdString();
        EXPECT_FALSE(shown.empty());
        EXPECT_NE(shown, "0");
        EXPECT_FALSE(dynamic_cast<QLineEdit*>(d->GetCtrlObject(4, 1))->text().isEmpty());
        d->OnCommand(998);
    });
    vq4::StreamDlg dialog(list, nullptr, 0, 0);
    dialog.SetDlgTitle("Flash these");
    EXPECT_EQ(dialog.DoModal(), 1);
    ASSERT_TRUE(ran);

    // What the engine's temperature-pressure flash gives for the stored flows at the typed
    // conditions.
    auto scratch = stored(20);
    ASSERT_TRUE(scratch);
    EXPECT_NEAR(scratch->GetTemperature(), 400.0, 1e-3);
    EXPECT_NEAR(scratch->GetPressure(), 300.0, 1e-3);
    std::vector<float> feed(200, 0.0f), vap(200), liq(200), k(200), species(200);
    for (int i = 0; i < 3; ++i)
        feed[std::size_t(i)] = float(scratch->GetCompFlowRate(GetCompArray()->GetCompID(i)));
    EXPECT_FLOAT_EQ(feed[0], 60.0f);
    float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0;
    ASSERT_EQ(vq4::TPFlash(feed.data(), 10.0, 400.0, 300.0, vap.data(), liq.data(), &vflow, &lflow,
                           &hv, &hl, &htot, &vfrac, k.data(), &dh, species.data()),
              0u);
    ASSERT_GT(vfrac, 0.01f);
    ASSERT_LT(vfrac, 0.99f);
    EXPECT_NEAR(scratch->GetMoleVaporFrac(), vfrac, 1e-5);
    EXPECT_NEAR(scratch->GetHeatRate(), htot, 1e-4 * std::fabs(htot) + 1e-3);
    EXPECT_EQ(list.GetSize(), 2);
    list.Empty();
}

TEST_F(StreamDialog, TheFlashCalculatorKeepsTheDummyStreamsThatWereStored)
{
    startRecycleJob();
    vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->GetNextStreamRecID(), 6u) << "streams 1 to 5 on the flowsheet";

    // First use: four dummy streams 6 to 9; Cancel stores nothing and releases them.
    onDialog<vq4::StreamDlg>([](vq4::StreamDlg* d) {
        EXPECT_EQ(d->GetCount(), 4);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(d->GetColumnHeader(c), "Stream " + std::to_string(6 + c));
            EXPECT_EQ(dynamic_cast<QLineEdit*>(d->GetCtrlObject(0, c))->text(), "Dummy Stream");
        }
        d->OnCommand(999);
    });
    vq4::FlashCalc(sheet);
    EXPECT_EQ(dummySlots(), "0, 0, 0, 0, 0, 0, 0, 0");

    // Only stream 8 flashed, then Cancel: its flashed values stay stored, but the next free id
    // is 6, so all four slots are released.
    onDialog<vq4::StreamDlg>([](vq4::StreamDlg* d) {
        typeState(d, 2);
        d->OnCommand(vq4::StreamDlg::IdFlash);
        d->OnCommand(999);
    });
    vq4::FlashCalc(sheet);
    EXPECT_EQ(dummySlots(), "0, 0, 0, 0, 0, 0, 0, 0");
    {
        auto eight = stored(8);
        ASSERT_TRUE(eight);
        EXPECT_GT(eight->GetMoleVaporFrac(), 0.0) << "flashed before the Cancel";
        EXPECT_FALSE(stored(6));
    }

    // Values in all four and OK: their records exist, flashed, and the ids stay.
    onDialog<vq4::StreamDlg>([](vq4::StreamDlg* d) {
        for (int c = 0; c < 4; ++c)
            typeState(d, c);
        d->OnCommand(998);
    });
    vq4::FlashCalc(sheet);
    EXPECT_EQ(dummySlots(), "6, 7, 8, 9, 0, 0, 0, 0");
    for (unsigned id = 6; id <= 9; ++id) {
        auto data = stored(id);
        ASSERT_TRUE(data) << id;
        double vf = -1;
        EXPECT_TRUE(data->GetMoleVaporFrac(vf)) << id;
        EXPECT_GT(vf, 0.0) << id;
    }
    // The run view's choices take them once a count is set (an unset count is no dummy stream).
    NkUIntArray recIDs, userIDs;
    vq4::AppendFlashCalcStreamIDs(recIDs, userIDs);
    EXPECT_EQ(recIDs.GetSize(), 0);
    vq4::SetSysInt("DSCount", 3);
    vq4::AppendFlashCalcStreamIDs(recIDs, userIDs);
    ASSERT_EQ(recIDs.GetSize(), 3);
    ASSERT_EQ(userIDs.GetSize(), 3);
    EXPECT_EQ(recIDs[0], 6u);
    EXPECT_EQ(userIDs[2], 8u);
    recIDs.RemoveAll();
    userIDs.RemoveAll();
    vq4::SetSysInt("DSCount", 4);
    vq4::AppendFlashCalcStreamIDs(recIDs, userIDs);
    ASSERT_EQ(recIDs.GetSize(), 4);
    EXPECT_EQ(recIDs[0], 6u);
    EXPECT_EQ(userIDs[3], 9u);

    // A count of 12 is brought to 8 and written back; the stored ids are shown unchanged.
    vq4::SetSysInt("DSCount", 12);
    onDialog<vq4::StreamDlg>([](vq4::StreamDlg* d) {
        EXPECT_EQ(d->GetCount(), 5);
        ASSERT_NE(d->GetHScrollBar(), nullptr);
        EXPECT_EQ(d->GetHScrollBar()->maximum(), 3);
        EXPECT_EQ(d->GetColumnHeader(0), "Stream 6");
        d->OnCommand(999);
    });
    vq4::FlashCalc(sheet);
    EXPECT_EQ(vq4::GetSysInt("DSCount", 0), 8);
    EXPECT_EQ(dummySlots(), "6, 7, 8, 9, 0, 0, 0, 0");

    // A count of 0: the calculator shows one stream, the list of dummy streams is empty.
    vq4::SetSysInt("DSCount", 0);
    NkUIntArray none, noUsers;
    vq4::AppendFlashCalcStreamIDs(none, noUsers);
    EXPECT_EQ(none.GetSize(), 0);
    onDialog<vq4::StreamDlg>([](vq4::StreamDlg* d) {
        EXPECT_EQ(d->GetCount(), 1);
        d->OnCommand(999);
    });
    vq4::FlashCalc(sheet);
    EXPECT_EQ(vq4::GetSysInt("DSCount", 0), 1);
}

TEST_F(StreamDialog, TwentyComponentsAndNineStreamsScrollAndBatchChargesKeepTheirNames)
{
    // Twenty light gases and hydrocarbons, each flowing at its position's number.
    const int ids[] = {1, 2, 3, 4, 5, 6, 22, 23, 34, 35, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55};
    std::string components = "components", flows = " flows";
    for (int i = 0; i < 20; ++i) {
        components += " " + std::to_string(ids[i]);
        flows += " " + std::to_string(i + 1);
    }
    startJob(components + "\nstream 1 T 540 P 100" + flows + "\nunit 1 MIXE in 1 out 2\n");
    NkObArray list;
    for (unsigned id = 1; id <= 9; ++id)
        list.Add(new vq4::StreamID(id == 1 ? 1 : 20 + id, int(id == 1 ? 1 : 20 + id), ""));
    bool ran = false;
    onDialog<vq4::StreamDlg>([&](vq4::StreamDlg* d) {
        ran = true;
        EXPECT_EQ(d->GetRows(), 16);
        EXPECT_EQ(d->GetCount(), 5);
        ASSERT_NE(d->GetVScrollBar(), nullptr);
        ASSERT_NE(d->GetHScrollBar(), nullptr);
        EXPECT_EQ(d->GetVScrollBar()->maximum(), 12);
        EXPECT_EQ(d->GetHScrollBar()->maximum(), 4);
        // Page Down in the last visible component row scrolls by 7 rows, then stops at the last
        // component.
        d->GetCtrlObject(15, 0)->setFocus();
        d->OnKeyDown(Qt::Key_PageDown, 1);
        EXPECT_EQ(d->GetTopRow(), 7);
        d->OnKeyDown(Qt::Key_PageDown, 1);
        EXPECT_EQ(d->GetTopRow(), 12);
        EXPECT_EQ(d->GetRowLabel(15), GetCompArray()->GetCompName(19));
        EXPECT_EQ(dynamic_cast<QLineEdit*>(d->GetCtrlObject(15, 0))->text(), "20");
        // Up from the first component row with the list scrolled moves the list, not the focus.
        d->AdjustTopRow(3);
        d->GetCtrlObject(8, 0)->setFocus();
        d->OnKeyDown(Qt::Key_Up, 1);
        int row = -1, column = -1;
        ASSERT_TRUE(d->GetFocusCoords(row, column));
        EXPECT_EQ(row, 8);
        EXPECT_EQ(d->GetTopRow(), 2);
        // Right from the last column scrolls the columns: the stream that was left stays stored.
        type(d, 1, 4, userText(vq4::GetTemperature(600.0, -1)));
        d->GetCtrlObject(1, 4)->setFocus();
        d->OnKeyDown(Qt::Key_Right, 1);
        EXPECT_EQ(d->GetLeftColumn(), 1);
        EXPECT_EQ(d->GetColumnHeader(4), "Stream 26");
        d->OnHScroll(vq4::StreamDlg::SB_PAGEUP, 0);
        EXPECT_EQ(d->GetLeftColumn(), 0);
        // A fraction option for the component flows lets the total flow be entered.
        auto* comp = dynamic_cast<QComboBox*>(d->GetCtrlObject(7, 0));
        ASSERT_NE(comp, nullptr);
        ASSERT_GT(comp->count(), 6);
        EXPECT_FALSE(d->GetCtrlObject(5, 0)->isEnabled());
        d->SaveCurrentCell(static_cast<vq4::FlowUnitsComboBox*>(comp), 6);
        EXPECT_TRUE(d->GetCtrlObject(5, 0)->isEnabled());
        EXPECT_FALSE(dynamic_cast<QLineEdit*>(d->GetCtrlObject(6, 0))->isReadOnly());
        d->SaveCurrentCell(static_cast<vq4::FlowUnitsComboBox*>(comp), 0);
        EXPECT_FALSE(d->GetCtrlObject(5, 0)->isEnabled());
        EXPECT_TRUE(dynamic_cast<QLineEdit*>(d->GetCtrlObject(6, 0))->isReadOnly());
        // A cleared cell removes the stream's value.
        type(d, 2, 0, "");
        EXPECT_FALSE(d->GetColumn(0)->GetData(vq4::StreamPressureID, 1));
        EXPECT_TRUE(savePicture(d, "streamkit4-stream-dialog-scrolled"));
        d->OnCommand(999);
    });
    {
        vq4::StreamDlg dialog(list, nullptr, 0, 0);
        EXPECT_EQ(dialog.DoModal(), 2);
    }
    ASSERT_TRUE(ran);
    auto left = stored(25);
    ASSERT_TRUE(left) << "stored when its column scrolled away";
    EXPECT_NEAR(left->GetTemperature(), 600.0, 1e-3);
    auto feed = stored(1);
    ASSERT_TRUE(feed);
    EXPECT_NEAR(feed->GetPressure(), 100.0, 1e-3) << "Cancel stores nothing more";

    // Batch charges: no column headers, names that cannot be edited, batch amounts as units.
    ran = false;
    onDialog<vq4::StreamDlg>([&](vq4::StreamDlg* d) {
        ran = true;
        EXPECT_EQ(d->GetColumnHeader(0), "");
        EXPECT_TRUE(dynamic_cast<QLineEdit*>(d->GetCtrlObject(0, 0))->isReadOnly());
        auto* total = dynamic_cast<QComboBox*>(d->GetCtrlObject(5, 0));
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->count(), vq4::GetEUTableEntry(vq4::EUI_BATCH_VOL)->optionCount);
        d->OnCommand(999);
    });
    {
        vq4::StreamDlg dialog(list, nullptr, 1, 1);
        EXPECT_EQ(dialog.DoModal(), 2);
    }
    EXPECT_TRUE(ran);
    list.Empty();
}

TEST_F(StreamDialog, WithoutComponentsTheListIsAskedForOnceAndNothingIsShown)
{
    startRecycleJob();
    vq4::RellShutdown();
    DeleteJobCompArray();
    ASSERT_EQ(GetCompArray(), nullptr);
    NkObArray list;
    list.Add(new vq4::StreamID(1, 1, "feed"));
    bool asked = false;
    onDialog<vq4::EditCompListDlg>([&](vq4::EditCompListDlg* d) {
        asked = true;
        d->OnCommand(999);
    });
    {
        vq4::StreamDlg dialog(list, nullptr, 0, 0);
        EXPECT_TRUE(asked) << "the component list is asked for";
        EXPECT_TRUE(shown("You must first specify\r\nthe component list"));
        EXPECT_EQ(dialog.DoModal(), 3);
    }
    EXPECT_TRUE(stored(1)) << "the feed is left as it was";
    list.Empty();
}
