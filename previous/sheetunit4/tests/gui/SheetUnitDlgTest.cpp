// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook unit's input through the plug-in's input export as the host calls it: the dialog
/// opens on the unit's entries, OK stores what was entered (an empty entry removed, the profile
/// the one selected), Cancel stores nothing.
#include "previous/sheetunit4/gui/SheetUnitDlg.h"

#include "platform/DynLib.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The first call builds the application and later calls return the same object, since Qt allows
// one QApplication per process. It is held by a plain pointer and not deleted here, so no widget
// code runs from a static destructor at exit.
QApplication& sheetApp()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these must
    // be static rather than locals.
    static int argc = 1;
    static char name[] = "sheetunit4_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

// Must be called before the dialog opens, because the modal call blocks the test. The timer then
// fires inside the dialog's own event loop, looks every 5 ms for an active modal SheetUnitDlg, and
// hands it to step once.
void onSheetDialog(std::function<void(vq4::SheetUnitDlg*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* d = dynamic_cast<vq4::SheetUnitDlg*>(QApplication::activeModalWidget())) {
            // Stopping first keeps step from being started again if it runs events itself.
            // Deletion is deferred because this code is running from the timer's own signal.
            timer->stop();
            timer->deleteLater();
            step(d);
        }
    });
    timer->start();
}

class SheetUnitInput : public PreviousHome
{
protected:
    // Fatal gtest assertions cannot be used in a constructor, so a failed open is recorded with
    // EXPECT and construction carries on.
    SheetUnitInput()
    {
        sheetApp();
        useProfile();
        useJob();
        useSystemFolder();
        EXPECT_TRUE(m_lib.open(TAV_PROGRAM_DIR "/EXCEL WORKBOOK.DLL")) << m_lib.error();
        m_input = reinterpret_cast<UOPDLLGetUserInputFn>(m_lib.symbol("UOPDLLGetUserInput"));
    }

    // Arms the poller, then makes the blocking call. The fallback -1 differs from the 1 and 2 the
    // test expects, so an export that was not found shows up as a failed comparison.
    int input(vq4::UnitOpDataArray& data, std::function<void(vq4::SheetUnitDlg*)> step)
    {
        onSheetDialog(std::move(step));
        return m_input ? m_input(5, 5, "SHEET", &data, nullptr, nullptr) : -1;
    }

    static std::string entry(const vq4::UnitOpDataArray& data, unsigned id)
    {
        // The preset text stays in v when there is no entry to unload, which tells a removed entry
        // from one stored as an empty string.
        std::string v = "<none>";
        data.UnloadStringData(v, id);
        return v;
    }

    // Kept as a member so that the library stays open while m_input points into it.
    tav::DynLib m_lib;
    UOPDLLGetUserInputFn m_input = nullptr;
};

} // namespace

TEST_F(SheetUnitInput, OkStoresTheEntriesAndCancelNothing)
{
    vq4::UnitOpDataArray data(5, 5, "SHEET", "EXCEL WORKBOOK");
    data.LoadStringData(1, "plant.ods");
    data.LoadStringData(3, "OUT");
    EXPECT_EQ(input(data,
                    [](vq4::SheetUnitDlg* d) {
                        EXPECT_EQ(d->itemText(vq4::SheetUnitDlg::IdWorkBook), "plant.ods");
                        EXPECT_EQ(d->itemText(vq4::SheetUnitDlg::IdInletSheet), "");
                        EXPECT_EQ(d->itemText(vq4::SheetUnitDlg::IdOutletSheet), "OUT");
                        EXPECT_TRUE(
                            d->windowTitle().startsWith("Use Excel WorkBook to Model UnitOp"));
                        d->setItemText(vq4::SheetUnitDlg::IdOutletSheet, "");
                        d->setItemText(vq4::SheetUnitDlg::IdCalcSheet, "MYCALCS");
                        // Command 998 ends the dialog with result 1 and keeps the edits; command
                        // 999 below ends it with 2 and drops them.
                        d->OnCommand(998);
                    }),
              1);
    EXPECT_EQ(entry(data, 1), "plant.ods");
    EXPECT_EQ(entry(data, 3), "<none>");
    EXPECT_EQ(entry(data, 5), "MYCALCS");
    // No profile is stored here: none is selected, so none is named.
    EXPECT_EQ(entry(data, 6), "<none>");

    // Runs on the same array, so the dialog must now show what the first run stored.
    EXPECT_EQ(input(data,
                    [](vq4::SheetUnitDlg* d) {
                        EXPECT_EQ(d->itemText(vq4::SheetUnitDlg::IdCalcSheet), "MYCALCS");
                        d->setItemText(vq4::SheetUnitDlg::IdWorkBook, "other.ods");
                        d->OnCommand(999);
                    }),
              2);
    EXPECT_EQ(entry(data, 1), "plant.ods");
}
