// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quick sheet, headless: its layout from a definition file of the system folder, values
/// shown in the user's units and written back in internal units as each cell is left, the
/// scrolling at the grid's edges, and the result of OK and Cancel.
#include "previous/legacycalc/gui/QuickSheetDlg.h"

#include "basekit/NkDataArray.h"
#include "platform/Files.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/legacycalc/QuickSheet.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "services/thermo/QuickSheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QApplication& sheetApp()
{
    static int argc = 1;
    static char name[] = "legacycalc_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Runs the step once the quick sheet is up.
void onSheet(std::function<void(vq4::QuickSheetDlg&)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* d = dynamic_cast<vq4::QuickSheetDlg*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(*d);
        }
    });
    timer->start();
}

void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
}

/// Binary parameters of 20 components, a temperature and a count per component.
constexpr const char* BipSheet = R"(TITLE "Binary parameters"
ORIENTATION HORIZONTAL
DEFAULT FLOAT FORMAT "%10.3F"
ARRAYSIZE 20 2

BEGIN FIELDS
FLOAT "Temperature" 10 "%8.2f" TEMP
INT "Count"; 5
ENDFIELDS
BEGIN LABELS
"Methane"
"Ethane"
"Propane"
ENDLABELS
)";

class QuickSheet : public PreviousHome
{
protected:
    QuickSheet()
    {
        sheetApp();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        for (int o = 0; o < 20; ++o)
            if (std::string(vq4::GetTemperatureStr(o)) == "C")
                vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, o);
        EXPECT_TRUE(tav::writeFileAtomic(m_system + "/BPFI.SF", BipSheet));
    }
    ~QuickSheet() override { vq4::DeleteJobEUProfile(); }
};

} // namespace

TEST_F(QuickSheet, EditedCellsGoBackInInternalUnits)
{
    ASSERT_STREQ(vq4::GetEUString(vq4::EUI_TEMPERATURE, -1), "C");
    std::vector<float> values(20 * 2, 0.0f);
    values[0] = 671.67f; // 100 C = (100 + 273.15) x 1.8 R
    values[1] = 2.9f;    // an integer field shows 2
    onSheet([&](vq4::QuickSheetDlg& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Binary parameters - Set 3");
        EXPECT_EQ(d.GetVisibleRows(), 14);
        EXPECT_EQ(d.GetVisibleColumns(), 2);
        EXPECT_EQ(d.GetHScrollBar(), nullptr);
        ASSERT_NE(d.GetVScrollBar(), nullptr);
        EXPECT_EQ(d.GetVScrollBar()->maximum(), 6);
        EXPECT_EQ(d.GetHeaderText(0), "Temperature");
        EXPECT_EQ(d.GetHeaderText(1), "Count");
        EXPECT_EQ(d.GetUnitText(0), "C");
        EXPECT_EQ(d.GetUnitText(1), "");
        // Three labels; the rows after them show their numbers.
        EXPECT_EQ(d.GetRowLabelText(2), "Propane");
        EXPECT_EQ(d.GetRowLabelText(3), "4");
        EXPECT_EQ(d.GetCell(0, 0)->text().toStdString(), "100.00");
        EXPECT_EQ(d.GetCell(0, 1)->text().toStdString(), "    2");
        EXPECT_EQ(d.GetCell(1, 0)->text().toStdString(), "") << "an exact zero";

        // 20 C = 293.15 K = 527.67 R, saved when the cell is left with Down.
        d.GetCell(1, 0)->setFocus();
        d.GetCell(1, 0)->setText("20");
        press(d.GetCell(1, 0), Qt::Key_Down);
        EXPECT_NEAR(values[2], 527.67f, 1e-3);
        EXPECT_EQ(QApplication::focusWidget(), d.GetCell(2, 0));
        // Leaving an untouched empty cell changes nothing.
        press(d.GetCell(2, 0), Qt::Key_Tab);
        EXPECT_EQ(values[4], 0.0f);
        EXPECT_EQ(QApplication::focusWidget(), d.GetCell(2, 1));
        // An integer cell takes the digits and 'm' only.
        for (const char c : {'x', '.', '5', 'm'}) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
            QApplication::sendEvent(d.GetCell(2, 1), &key);
        }
        EXPECT_EQ(d.GetCell(2, 1)->text().toStdString(), "5m");
        d.GetCell(2, 1)->setText("");

        // Page Down in the last visible row scrolls to the last top row (20 - 14) and keeps
        // the focus there.
        d.GetCell(13, 0)->setFocus();
        press(d.GetCell(13, 0), Qt::Key_PageDown);
        EXPECT_EQ(d.GetTopRow(), 6);
        EXPECT_EQ(d.GetVScrollBar()->value(), 6);
        EXPECT_EQ(QApplication::focusWidget(), d.GetCell(13, 0));
        EXPECT_EQ(d.GetRowLabelText(13), "20");
        // -40 C = 419.67 R into array row 19, saved by OK.
        d.GetCell(13, 0)->setText("-40");
        d.GetCell(13, 1)->setFocus(); // leaving saves
        d.GetCell(13, 1)->setText("7");
        d.OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::DoQuickSheet("BPFI", values.data(), 0, 0, 3), 1);
    EXPECT_NEAR(values[38], 419.67f, 1e-3);
    EXPECT_EQ(values[39], 7.0f);
    EXPECT_NEAR(values[0], 671.67f, 1e-3) << "a cell never changed keeps its value";
    EXPECT_FLOAT_EQ(values[1], 2.9f);

    // Cancel after an edit: the result is 0 and the saved value stays in the array.
    onSheet([&](vq4::QuickSheetDlg& d) {
        d.GetCell(0, 0)->setFocus();
        d.GetCell(0, 0)->setText("10");
        press(d.GetCell(0, 0), Qt::Key_Down);
        d.OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(vq4::quick_sheet("BPFI", values.data(), 0, 0, 0), 0);
    EXPECT_NEAR(values[0], 509.67f, 1e-3) << "10 C = 283.15 K = 509.67 R";
}

TEST_F(QuickSheet, ALargeSheetShowsWhatFitsAndScrollsBothWays)
{
    std::vector<float> values(200 * 10, 0.0f);
    values[199 * 10 + 9] = 42.0f;
    NkDataArray fields;
    std::vector<std::string> labels;
    vq4::QuickSheetDlg d("Activity parameters", values.data(), 200, 10, &fields, &labels, "%5d",
                         "%12g");
    d.Create();
    EXPECT_EQ(d.GetVisibleRows(), 14);
    EXPECT_EQ(d.GetVisibleColumns(), 5);
    ASSERT_NE(d.GetVScrollBar(), nullptr);
    ASSERT_NE(d.GetHScrollBar(), nullptr);
    EXPECT_EQ(d.GetVScrollBar()->maximum(), 186);
    EXPECT_EQ(d.GetHScrollBar()->maximum(), 5);
    EXPECT_EQ(fields.GetSize(), 10) << "default fields for the columns without one";
    EXPECT_EQ(d.AdjustTopRow(500), 1);
    EXPECT_EQ(d.GetTopRow(), 186);
    EXPECT_EQ(d.AdjustTopRow(186), 0);
    EXPECT_EQ(d.AdjustLeftColumn(5), 1);
    EXPECT_EQ(d.GetCell(13, 4)->text().toStdString(), "42");
    // The next-field command moves between the cells when columns are hidden.
    d.AdjustLeftColumn(0);
    d.GetCell(0, 4)->setFocus();
    d.OnCommand(vq4::CmdNextField);
    EXPECT_EQ(d.GetLeftColumn(), 1);
    EXPECT_EQ(d.focusWidget(), d.GetCell(0, 4));
}

TEST_F(QuickSheet, TheColumnSheetEditsOneColumnOfPercentages)
{
    const char* names[] = {"Light", "Middle", "Heavy"};
    float values[3] = {0.0f, 12.5f, 87.5f};
    bool ran = false;
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* d = dynamic_cast<vq4::NkColDlg*>(QApplication::activeModalWidget());
        if (d == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        ran = true;
        EXPECT_EQ(d->windowTitle().toStdString(), "Assay");
        EXPECT_EQ(d->GetVisibleRows(), 3);
        EXPECT_EQ(d->GetVisibleColumns(), 1);
        EXPECT_EQ(d->GetCtrlObject(1, 0)->text().toStdString(), "12.5");
        d->GetCtrlObject(0, 0)->setFocus();
        d->GetCtrlObject(0, 0)->setText("40");
        press(d->GetCtrlObject(0, 0), Qt::Key_Down);
        d->OnCommand(vq4::IdOK4);
    });
    timer->start();
    EXPECT_EQ(vq4::doColSheet("Assay", 3, "Vol. %", names, values), 1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(values[0], 40.0f);
    EXPECT_EQ(values[2], 87.5f);
}

namespace {

// Installed as the previous program installs it, the sheet is the one the engines' quick sheets
// open in: the binary-parameter sheet of 20 rows and 2 columns, its title from its definition
// file with the set number, and the value typed there is in the engine's table after OK.
TEST_F(QuickSheet, TheEnginesSheetsOpenInIt)
{
    vq4::InstallQuickSheetWindow();
    std::vector<float> values(40, 0.0f);
    std::string title;
    onSheet([&](vq4::QuickSheetDlg& d) {
        title = d.windowTitle().toStdString();
        d.GetCell(0, 1)->setFocus();
        d.GetCell(0, 1)->setText("7");
        // Leaving the cell saves it: by the key, which a window not yet active under a loaded
        // machine takes as it takes a focus change.
        press(d.GetCell(0, 1), Qt::Key_Down);
        d.OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(doQuickSheet("BPFI", values.data(), 20, 2, 3), 1);
    EXPECT_EQ(title, "Binary parameters - Set 3");
    EXPECT_EQ(values[1], 7.0f);
    tav::setQuickSheetEditor({});
}

} // namespace
