// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous dialog library's windows on the offscreen display, driven by their commands: the
/// dialog base's keys and modes, the typed edits, the object selection, the copy-object and
/// run-time dialogs, the column grid and the popup list of lookup tables. Each dialog is also
/// saved as a picture, which must not be blank.
#include "basekit/FileNames.h"
#include "basekit/NkBOOLVector.h"
#include "basekit/NkObArray.h"
#include "basekit/SysSettings.h"
#include "compdb/NkAtomicTable.h"
#include "compdb/NkCompArray.h"
#include "compdb/NkPAccessRec.h"
#include "platform/Files.h"
#include "platform/WindowMessages.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/StreamDataBox4.h"
#include "previous/dialogkit4/gui/About4.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Choosers4.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/DriveView4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/dialogkit4/gui/HandyFilesDlg.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "previous/dialogkit4/gui/RunDialogs4.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"
#include "previous/dialogkit4/gui/SelObjects.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/dialogkit4/gui/StreamDataBoxDlgs4.h"
#include "previous/dialogkit4/gui/ToolTips4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using vq4::test::app;
using vq4::test::onDialog;
using vq4::test::savePicture;
using vq4::test::View;

namespace {

/// Types the characters one by one as key presses.
void typeInto(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c == QLatin1Char('\b') ? Qt::Key_Backspace : 0,
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
}

/// The dialog base on the run-time template, in any access mode.
class Probe : public vq4::BaseDlg
{
public:
    explicit Probe(unsigned mode)
        : BaseDlg(299, mode)
    {}
};

class PreviousDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        app();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        vq4::DeleteJobEUProfile();
    }

    /// The text of the last message box.
    std::string lastBox() const
    {
        const auto& boxes = tav::headlessHost().boxes();
        return boxes.empty() ? std::string() : boxes.back().text;
    }
    size_t boxCount() const { return tav::headlessHost().boxes().size(); }
    size_t beeps() const
    {
        size_t n = 0;
        for (const std::string& line : tav::headlessHost().log())
            n += line == "beep";
        return n;
    }

    tav::test::ModalWatchdog m_watchdog;
};

/// Runs the command and lets the posted commands run; the dialog's result, or -1 while open.
int afterCommand(vq4::BaseDlg& dlg, int command)
{
    dlg.OnCommand(command);
    QApplication::processEvents();
    QApplication::processEvents();
    return dlg.isVisible() ? -1 : dlg.result();
}

} // namespace

TEST_F(PreviousDialogs, ReadOnlyModeHidesOKAndClosesWithCtrlReturn)
{
    Probe readOnly(0);
    readOnly.Create();
    EXPECT_TRUE(readOnly.item(998)->isHidden());
    EXPECT_EQ(readOnly.itemText(999), "&Close");
    EXPECT_EQ(readOnly.focusWidget(), readOnly.item(999));
    EXPECT_TRUE(readOnly.itemAs<QLineEdit>(1810)->isReadOnly());
    EXPECT_TRUE(savePicture(&readOnly, "dialogkit4-readonly"));
    EXPECT_EQ(afterCommand(readOnly, 996), 2); // Ctrl+Return: Cancel

    Probe editable(2);
    editable.Create();
    EXPECT_FALSE(editable.item(998)->isHidden());
    EXPECT_EQ(editable.itemText(999), "&Cancel");
    EXPECT_FALSE(editable.itemAs<QLineEdit>(1810)->isReadOnly());
    // Ctrl+Return typed into a field goes through the accelerator table: OK.
    editable.item(1810)->setFocus();
    pressKey(editable.item(1810), Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(editable.isVisible());
    EXPECT_EQ(editable.result(), 1);
}

TEST_F(PreviousDialogs, ReturnAndEscFollowTheirSettings)
{
    {
        // "Enter" not yes: Return moves to the next field, never to OK or Cancel.
        Probe dlg(2);
        dlg.Create();
        dlg.item(1812)->setFocus();
        EXPECT_EQ(afterCommand(dlg, 995), -1);
        const int id = tav::res::ResourceDialog::controlId(QApplication::focusWidget());
        EXPECT_NE(id, 998);
        EXPECT_NE(id, 999);
        EXPECT_EQ(id, 1810); // after the last field and the buttons, the first field
        // Esc is on unless the setting says no.
        EXPECT_EQ(afterCommand(dlg, 997), 2);
    }
    SetSysString("Misc", "Enter", "Yes");
    SetSysString("Misc", "Esc", "No");
    tav::resetSettingsCaches();
    {
        Probe dlg(2);
        dlg.Create();
        EXPECT_EQ(afterCommand(dlg, 997), -1); // Esc does nothing
        EXPECT_EQ(afterCommand(dlg, 995), 1);  // Return ends as OK
    }
}

TEST_F(PreviousDialogs, CancelAfterAChangeAsks)
{
    struct Case
    {
        tav::MsgAnswer answer;
        int result; // -1: still open
    };
    for (const Case c : {Case {tav::IdCancel, -1}, Case {tav::IdNo, 2}, Case {tav::IdYes, 1}}) {
        Probe dlg(2);
        dlg.Create();
        EXPECT_EQ(afterCommand(dlg, 999), 2) << "not modified: no question";
        Probe changed(2);
        changed.Create();
        changed.SetModified();
        const size_t before = boxCount();
        host().queueAnswer(c.answer);
        EXPECT_EQ(afterCommand(changed, 999), c.result);
        EXPECT_EQ(boxCount(), before + 1);
        EXPECT_EQ(lastBox(), "Save your update?");
        if (changed.isVisible())
            changed.EndDialog(2);
    }
}

TEST_F(PreviousDialogs, UnitLabelsShowTheJobsUnits)
{
    // Time options of the previous unit table: 0 "h", 1 "min"; dynamic time interval: 2 "sec".
    vq4::SetCurEUOpt(vq4::EUI_TIME, 1);
    vq4::SetCurEUOpt(vq4::EUI_DYN_TIMEINTERVAL, 2);
    vq4::DynRunInfoDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.itemText(42006), "min");
    EXPECT_EQ(dlg.itemText(42055), "sec");
    EXPECT_EQ(dlg.windowTitle().toStdString(), " Dynamic Simulation Run Time Specifications ");
    EXPECT_TRUE(savePicture(&dlg, "dialogkit4-dynruninfo"));
    dlg.EndDialog(2);

    // A negative total time is refused on OK: message 42957, the dialog stays open, the string is
    // emptied.
    vq4::DynRunInfoDlg run;
    run.m_totalTime = "-1";
    run.m_stepTime = "0.5";
    run.m_stepCount = "10";
    run.Create();
    EXPECT_EQ(afterCommand(run, 998), -1);
    EXPECT_EQ(lastBox(), "Please specify a value in the range 0 to 3.40282e+38");
    EXPECT_EQ(run.m_totalTime, "");
    run.setItemText(1810, "2.5");
    EXPECT_EQ(afterCommand(run, 998), 1);
    EXPECT_EQ(run.m_totalTime, "2.5");
    EXPECT_EQ(run.m_stepCount, "10");
}

TEST_F(PreviousDialogs, TypedEditsFilterAndCheckAsTheirKindSays)
{
    struct TypeCase
    {
        const char* kind;
        std::function<vq4::NkEdit*()> make;
        const char* typed;
        const char* shown;
        int beeps;
    };
    const TypeCase typing[] = {
        {"PosInt -", [] { return new vq4::NkPosIntEdit; }, "-", "", 1},
        {"PosInt . e space", [] { return new vq4::NkPosIntEdit; }, "1.e 2", "12", 3},
        {"PosInt backspace", [] { return new vq4::NkPosIntEdit; }, "12\b", "1", 0},
        {"UserID", [] { return new vq4::NkUserIDEdit; }, "1-5 8", "1-5 8", 0},
        {"Float", [] { return new vq4::NkFloatEdit(0); }, "1.5e-3,", "1.5e-3", 1},
        {"IRange", [] { return new vq4::NkIRangeEdit(1, 10); }, "-1.", "-1", 1},
        {"FileName 8", [] { return new vq4::NkFileNameEdit; }, "ABCDEFGHIJ", "ABCDEFGH", 0},
        {"FileName . \\", [] { return new vq4::NkFileNameEdit; }, "A.\\B", "AB", 2},
        {"FileSpec", [] { return new vq4::NkFileSpecEdit; }, "steam.tables.txt", "steam.tables", 0},
        {"PathSpec", [] { return new vq4::NkPathSpecEdit; }, "C:\\data/x.t", "C:\\data/x.t", 0},
    };
    for (const TypeCase& c : typing) {
        std::unique_ptr<vq4::NkEdit> edit(c.make());
        const size_t before = beeps();
        typeInto(edit.get(), QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.kind;
        EXPECT_EQ(beeps() - before, size_t(c.beeps)) << c.kind;
    }

    struct CheckCase
    {
        const char* kind;
        std::function<vq4::NkEdit*()> make;
        const char* text;
        bool valid;
        const char* message; // the box shown when refused
    };
    const CheckCase checks[] = {
        {"IRange empty", [] { return new vq4::NkIRangeEdit(1, 10); }, "", true, ""},
        {"IRange 0", [] { return new vq4::NkIRangeEdit(1, 10); }, "0", false,
         "Please specify a value in the range 1 to 10"},
        {"IRange 11", [] { return new vq4::NkIRangeEdit(1, 10); }, "11", false,
         "Please specify a value in the range 1 to 10"},
        {"IRange 10", [] { return new vq4::NkIRangeEdit(1, 10); }, "10", true, ""},
        {"PosFloat -1", [] { return new vq4::NkPosFloatEdit(0); }, "-1", false,
         "Please specify a value in the range 0 to 3.40282e+38"},
        {"PosFloat 0", [] { return new vq4::NkPosFloatEdit(0); }, "0", true, ""},
        {"Fraction 1.01", [] { return new vq4::NkFractionEdit; }, "1.01", false,
         "Please specify a value in the range 0 to 1"},
        {"Percent 100", [] { return new vq4::NkPercentEdit; }, "100", true, ""},
        {"GTZeroInt empty", [] { return new vq4::NkGTZeroIntEdit; }, "", false,
         "You MUST specify a value greater than zero"},
        {"GTZeroInt 0", [] { return new vq4::NkGTZeroIntEdit; }, "0", false,
         "You MUST specify a value greater than zero"},
        {"GTZeroFloat 0.001", [] { return new vq4::NkGTZeroFloatEdit(0); }, "0.001", true, ""},
        {"Date", [] { return new vq4::NkDateEdit; }, "not a date", false,
         "Invalid date\r\nTry again!"},
        {"Date empty", [] { return new vq4::NkDateEdit; }, "", true, ""},
    };
    for (const CheckCase& c : checks) {
        std::unique_ptr<vq4::NkEdit> edit(c.make());
        edit->setText(QString::fromLatin1(c.text));
        const size_t before = boxCount();
        EXPECT_EQ(edit->Validate(), c.valid) << c.kind;
        EXPECT_EQ(boxCount(), before + (c.valid ? 0 : 1)) << c.kind;
        if (!c.valid) {
            EXPECT_EQ(lastBox(), c.message) << c.kind;
        }
        // Made read-only, every text passes without a message.
        edit->setReadOnly(true);
        EXPECT_TRUE(edit->Validate()) << c.kind;
        EXPECT_EQ(boxCount(), before + (c.valid ? 0 : 1)) << c.kind;
    }

    // A valid date is shown again in the user's short date form (mm/dd/yy by default).
    vq4::NkDateEdit date;
    date.setText("3/7/2026");
    EXPECT_TRUE(date.Validate());
    EXPECT_EQ(date.text().toStdString(), "03/07/26");
    EXPECT_TRUE(date.IsValidDate());
}

TEST_F(PreviousDialogs, TemperatureLimitsAreTakenInTheUnitOfConstruction)
{
    // Temperature options: 0 "R", 1 "K", 2 "F", 3 "C". 0 R is -459.67 F; 10000 R is 9540.33 F.
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, 2);
    ASSERT_STREQ(vq4::GetEUString(vq4::EUI_TEMPERATURE, -1), "F");
    vq4::NkTemperatureEdit edit;
    EXPECT_NEAR(edit.GetMin(), -459.67, 1e-9);
    EXPECT_NEAR(edit.GetMax(), 9540.33, 1e-9);
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, 0);
    EXPECT_NEAR(edit.GetMax(), 9540.33, 1e-9);
    // In psia (option 0) the limits are the internal values.
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, 0);
    vq4::NkPressureEdit pressure;
    EXPECT_NEAR(pressure.GetMax(), 50000.0, 1e-6);
}

TEST_F(PreviousDialogs, CombosFillThemselvesAndTranslateTheirSelection)
{
    vq4::BIPComboBox bip;
    bip.InitContents();
    ASSERT_EQ(bip.count(), 8);
    bip.SetCurSel(114);
    EXPECT_EQ(bip.currentText(), "SRK");
    bip.SetCurSel(2);
    EXPECT_EQ(bip.currentText(), "SRK");
    EXPECT_EQ(bip.GetCurSel(), 114);
    bip.setCurrentIndex(-1);
    EXPECT_EQ(bip.GetCurSel(), -1);

    vq4::UnitkitComboBox temperature(vq4::EUI_TEMPERATURE);
    temperature.InitContents();
    ASSERT_GE(temperature.count(), 4);
    EXPECT_EQ(temperature.itemText(0), "R");
    EXPECT_EQ(temperature.itemText(1), "K");
    EXPECT_EQ(temperature.itemText(2), "F");
    EXPECT_EQ(temperature.itemText(3), "C");

    QRect area;
    EXPECT_FALSE(temperature.Visible(area, true)); // already visible: nothing changes
    EXPECT_TRUE(area.isNull());
}

TEST_F(PreviousDialogs, HelpContextsOfControlsAndTheDialog)
{
    Probe dlg(2);
    dlg.Create();
    auto* edit = new vq4::NkPosIntEdit;
    edit->SubclassDlgItem(1812, &dlg);
    EXPECT_EQ(dlg.GetCtrlHelpContext(edit), 1812u + 0x50000u); // help number 0: the id
    edit->SetHelpContext(2015);
    EXPECT_EQ(dlg.GetCtrlHelpContext(edit), 2015u + 0x50000u);
    EXPECT_EQ(dlg.GetCtrlHelpContext(dlg.item(999)), 999u + 0x50000u);
    EXPECT_EQ(dlg.GetDialogHelpContext(), 299u + 0x20000u);
    dlg.EndDialog(2);
}

/// The run-time template with a typed edit whose help number is a string of the resources, and
/// a hidden edit.
class TipProbe : public vq4::BaseDlg
{
public:
    TipProbe()
        : BaseDlg(299, 2)
    {}
    vq4::NkPosIntEdit* m_steps = new vq4::NkPosIntEdit;

protected:
    bool OnInitDialog() override
    {
        m_steps->SubclassDlgItem(1812, this);
        m_steps->SetHelpContext(42798);
        item(1811)->hide();
        return BaseDlg::OnInitDialog();
    }
};

TEST_F(PreviousDialogs, ToolTipsAndHelpFollowTheHelpContexts)
{
    std::vector<std::pair<unsigned, long>> posted;
    tav::setMessageSink([&](unsigned m, long, long l) { posted.emplace_back(m, l); });
    TipProbe dlg;
    dlg.Create();
    const vq4::NkToolTipCtrl& tips = dlg.toolTip();
    EXPECT_EQ(tips.GetAutoPopDelay(), 30000);

    // Every control with an id is a tool whose text is asked when shown: the string of its help
    // number; a control without such a string shows no tip; a label with id -1 is no tool.
    const vq4::NkToolInfo* steps = tips.FindWindowTool(dlg.item(1812));
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->lpszText, vq4::LPSTR_TEXTCALLBACK);
    EXPECT_EQ(steps->hwnd, &dlg);
    EXPECT_EQ(tips.TipText(*steps), "Save your update?");
    ASSERT_NE(tips.FindWindowTool(dlg.item(1810)), nullptr);
    EXPECT_EQ(tips.TipText(*tips.FindWindowTool(dlg.item(1810))), "");
    for (QLabel* label : dlg.findChildren<QLabel*>()) {
        if (tav::res::ResourceDialog::controlId(label) == 65535) {
            EXPECT_EQ(tips.FindWindowTool(label), nullptr);
        }
    }
    // The tip is shown by the tool's own help event.
    dlg.show();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), dlg.item(1812)->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(dlg.item(1812), &tip);
    EXPECT_EQ(QToolTip::text(), "Save your update?");
    QToolTip::hideText();

    // F1 on a control posts the help of its context, on the dialog that of the dialog.
    dlg.item(1812)->setFocus();
    pressKey(dlg.item(1812), Qt::Key_F1);
    dlg.item(1810)->setFocus();
    pressKey(dlg.item(1810), Qt::Key_F1);
    EXPECT_TRUE(dlg.OnHelpInfo(-1, nullptr));
    EXPECT_TRUE(dlg.OnCommandHelp()); // nothing pending: the focused control's
    EXPECT_EQ(posted, (std::vector<std::pair<unsigned, long>> {{0x365, 42798 + 0x50000},
                                                               {0x365, 1810 + 0x50000},
                                                               {0x365, 299 + 0x20000},
                                                               {0x365, 1810 + 0x50000}}));

    // The help cursor: the control under the point, none on a bare spot or a hidden control.
    const QPoint onSteps = dlg.item(1812)->geometry().center();
    EXPECT_EQ(dlg.OnHelpHitTest(onSteps), 42798u + 0x50000u);
    EXPECT_EQ(dlg.OnHelpHitTest(dlg.item(1810)->geometry().center()), 1810u + 0x50000u);
    EXPECT_EQ(dlg.OnHelpHitTest(dlg.item(1811)->geometry().center()), 0u);
    EXPECT_EQ(dlg.OnHelpHitTest(QPoint(dlg.width() - 2, 2)), 0u);
    vq4::EnumHitTest hit(dlg.mapToGlobal(onSteps));
    hit.EnumChildWindows(&dlg, false);
    EXPECT_EQ(hit.GetHitCtrlID(), 1812);
    vq4::EnumHitTest miss(dlg.mapToGlobal(QPoint(dlg.width() - 2, 2)));
    miss.EnumChildWindows(&dlg, false);
    EXPECT_EQ(miss.GetHitCtrlHWND(), nullptr);
    EXPECT_EQ(miss.GetHitCtrlID(), -1);
    tav::setMessageSink(nullptr);
    dlg.EndDialog(2);

    // The sheet's buttons are its tools, asked by their control ids.
    vq4::BaseSheet sheet("Tips", 2);
    vq4::BasePage page(299, 2);
    sheet.AddPage(&page, "Run");
    sheet.Create();
    ASSERT_NE(sheet.toolTip().FindWindowTool(sheet.cancelButton()), nullptr);
    ASSERT_NE(sheet.toolTip().FindWindowTool(sheet.okButton()), nullptr);
    EXPECT_NE(page.toolTip().FindWindowTool(page.item(1812)), nullptr);
    sheet.OnCommand(999);
    QApplication::processEvents();
}

TEST_F(PreviousDialogs, ObjectsAreSelectedByTypingAndClicking)
{
    View view;
    NkUIntArray records;
    NkUIntArray users;
    for (unsigned u : {1u, 2u, 3u, 5u, 7u, 8u}) {
        users.Add(u);
        records.Add(100 + u);
    }
    {
        vq4::SelObjects dlg(43260, std::string("Type stream IDs"), 1486, &view,
                            NkUIntArray::KeepSorted, records, users, "SelStreams");
        dlg.parsedIDs = users;
        dlg.RefreshSelectedList();
        EXPECT_EQ(dlg.itemText(1483), "1-3 5 7 8");
        EXPECT_TRUE(savePicture(&dlg, "dialogkit4-selobjects"));

        // A typed backward range with flag 1 gives 1, 2, 3; OK posts 1 with their record IDs.
        dlg.setItemText(1483, "3-1");
        dlg.OnCommand(998);
        QApplication::processEvents();
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0], std::make_pair(1486u, 1L));
        ASSERT_EQ(dlg.selectedIDs.GetSize(), 3);
        EXPECT_EQ(dlg.selectedIDs.GetAt(0), 101u);
        EXPECT_EQ(dlg.selectedIDs.GetAt(2), 103u);
        EXPECT_TRUE(dlg.isVisible()); // the view ends the dialog
        dlg.OnCommand(999);
        QApplication::processEvents();
        EXPECT_EQ(view.messages.back(), std::make_pair(1486u, 2L));
        // The typed text is kept in this generation's job settings, the only ones of the job.
        std::string kept;
        EXPECT_EQ(vq4::GetJobString(kept, "SelStreams", GetJobCode()), 1);
        EXPECT_EQ(kept, "3-1");
        EXPECT_FALSE(tav::fileExists(GetJobPathPrefix() + "TVRNJOB.CFG"));
    }
    {
        // Flag 4: a click on a listed ID removes it; an unknown ID only beeps. The typed text of
        // this job comes back.
        vq4::SelObjects dlg(43260, std::string("Type stream IDs"), 1486, &view,
                            NkUIntArray::KeepSorted | NkUIntArray::Toggle, records, users,
                            "SelStreams");
        EXPECT_EQ(dlg.itemText(1483), "3-1");
        dlg.setItemText(1483, "");
        dlg.AddToSelectedList(5);
        dlg.AddToSelectedList(2);
        EXPECT_EQ(dlg.itemText(1483), "2 5");
        dlg.AddToSelectedList(5);
        EXPECT_EQ(dlg.itemText(1483), "2");
        const size_t before = beeps();
        dlg.AddToSelectedList(4);
        EXPECT_EQ(beeps(), before + 1);
        EXPECT_EQ(dlg.itemText(1483), "2");

        // A selected part of the text is replaced by the click.
        dlg.setItemText(1483, "1 2 8");
        dlg.itemAs<QLineEdit>(1483)->setSelection(4, 1);
        dlg.AddToSelectedList(3);
        EXPECT_EQ(dlg.itemText(1483), "1-3");
    }
    {
        // Without flags 2 and 4 a repeated click lists the ID twice and OK returns it twice.
        vq4::SelObjects dlg(43260, std::string("Type stream IDs"), 1486, &view, 0, records, users,
                            nullptr);
        dlg.AddToSelectedList(7);
        dlg.AddToSelectedList(7);
        EXPECT_EQ(dlg.itemText(1483), "7 7");
        dlg.OnCommand(998);
        ASSERT_EQ(dlg.selectedIDs.GetSize(), 2);
        EXPECT_EQ(dlg.selectedIDs.GetAt(1), 107u);
    }
}

TEST_F(PreviousDialogs, CopyObjectFillsFromAndTo)
{
    View view;
    vq4::CopyObject dlg(43260, 43262, 1486, &view);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Copy Stream Data");
    dlg.UpdateIDs(11, 1); // A
    dlg.UpdateIDs(12, 2); // B
    dlg.UpdateIDs(13, 3); // C
    EXPECT_EQ(dlg.itemText(1095), "1");
    EXPECT_EQ(dlg.itemText(1096), "3");
    dlg.UpdateIDs(11, 1); // A again: "from" empties
    EXPECT_EQ(dlg.m_fromRecID, 0u);
    EXPECT_EQ(dlg.itemText(1095), "");
    dlg.UpdateIDs(13, 3); // the "to" object moves to "from"
    EXPECT_EQ(dlg.m_fromRecID, 13u);
    EXPECT_EQ(dlg.m_toRecID, 0u);
    EXPECT_EQ(dlg.itemText(1096), "");
    dlg.UpdateIDs(14, 0); // user ID 0: the slot is filled, the field empty
    EXPECT_EQ(dlg.m_toRecID, 14u);
    EXPECT_EQ(dlg.itemText(1096), "");
    EXPECT_TRUE(savePicture(&dlg, "dialogkit4-copyobject"));
    dlg.OnCommand(998);
    QApplication::processEvents();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], std::make_pair(1486u, 1L));
}

TEST_F(PreviousDialogs, ColumnGridShowsWhatFitsAndWritesTheBlock)
{
    std::vector<std::string> rows;
    for (int r = 0; r < 30; ++r)
        rows.push_back("Stage " + std::to_string(r + 1));
    NkObArray specs;
    for (int c = 0; c < 8; ++c)
        specs.Add(new vq4::ColSpecs("Col" + std::to_string(c), "%10.2f", 0, c != 0, 0.0, 0.0));
    std::vector<double> values(30 * 8, 0.0);
    values[1] = 2.5;
    values[8 * 29 + 7] = 42.0;
    {
        vq4::NkColDlg dlg("Profile", &rows, &specs, values.data(), 1);
        dlg.Create();
        EXPECT_EQ(dlg.GetVisibleRows(), 14);
        EXPECT_EQ(dlg.GetVisibleColumns(), 5);
        ASSERT_NE(dlg.GetVScrollBar(), nullptr);
        ASSERT_NE(dlg.GetHScrollBar(), nullptr);
        EXPECT_EQ(dlg.GetVScrollBar()->minimum(), 0);
        EXPECT_EQ(dlg.GetVScrollBar()->maximum(), 16);
        EXPECT_EQ(dlg.GetHScrollBar()->minimum(), 0);
        EXPECT_EQ(dlg.GetHScrollBar()->maximum(), 3);
        // Show-zero 0 (column 0) hides an exact zero, show-zero 1 shows it; blanks are trimmed.
        EXPECT_EQ(dlg.GetCtrlObject(0, 0)->text(), "");
        EXPECT_EQ(dlg.GetCtrlObject(0, 1)->text(), "2.50");
        EXPECT_EQ(dlg.GetCtrlObject(1, 1)->text(), "0.00");
        EXPECT_TRUE(savePicture(&dlg, "dialogkit4-colgrid"));

        // End: the last row and column, in the bottom-right visible cell.
        dlg.GetCtrlObject(0, 1)->setFocus();
        dlg.GetCtrlObject(0, 1)->setText("7.25");
        pressKey(dlg.GetCtrlObject(0, 1), Qt::Key_End);
        EXPECT_EQ(values[1], 7.25); // saved before moving
        EXPECT_EQ(dlg.GetTopRow(), 16);
        EXPECT_EQ(dlg.GetLeftColumn(), 3);
        EXPECT_EQ(dlg.GetCtrlObject(13, 4)->text(), "42.00");
        // Down on the last row of the table does nothing.
        dlg.OnKeyDown(Qt::Key_Down, 1);
        EXPECT_EQ(dlg.GetTopRow(), 16);
        dlg.OnKeyDown(Qt::Key_Home, 1);
        EXPECT_EQ(dlg.GetTopRow(), 0);
        EXPECT_EQ(dlg.GetLeftColumn(), 0);
        // Cancel keeps what was saved.
        dlg.OnCommand(999);
        QApplication::processEvents();
        EXPECT_EQ(dlg.result(), 2);
        EXPECT_EQ(values[1], 7.25);
    }
    specs.Empty();
}

TEST_F(PreviousDialogs, PopupListRefusesBadDefinitionsAndNamesMissingFiles)
{
    // Looked up as the user level's file of the work folder.
    const std::string defs = m_work + "/HANDYDEF" + GetUserExt();
    // No definitions file: named by the message.
    vq4::PopupHandyFiles();
    EXPECT_EQ(lastBox(), "Unable to locate the\r\nPopup Definitions File\r\n>> HANDYDEF");

    for (const char* bad : {" RO steam.txt Steam tables\n", "ro steam.txt Steam tables\n"}) {
        ASSERT_TRUE(tav::writeFileAtomic(defs, bad));
        const size_t before = boxCount();
        vq4::PopupHandyFiles();
        EXPECT_EQ(boxCount(), before + 1);
        EXPECT_NE(lastBox().find("contains invalid information"), std::string::npos) << bad;
        EXPECT_NE(lastBox().find(defs), std::string::npos);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr); // nothing opened
    }

    // The second entry names a table that does not exist: its file and its entry number (empty
    // lines do not count) are named.
    ASSERT_TRUE(
        tav::writeFileAtomic(defs, "RO steam.txt Steam tables\n\nRO gone.txt Lost table\n"));
    QTimer::singleShot(0, [] {
        auto* dlg = dynamic_cast<vq4::SelItemDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* list = dlg->itemAs<QListWidget>(1370);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(1)->text(), "Lost table");
        EXPECT_TRUE(savePicture(dlg, "dialogkit4-handyfiles"));
        list->setCurrentRow(1);
        dlg->OnCommand(998);
    });
    vq4::PopupHandyFiles();
    EXPECT_EQ(lastBox(), "Unable to locate the Popup Table\r\n>> gone.txt\r\nspecified on line 2 "
                         "of the\r\nPopup Definitions File\r\n>> " +
                             defs);
}

TEST_F(PreviousDialogs, NameTextAndDrawingSwitchDialogs)
{
    vq4::NkNameDlg name(42919, 42920);
    name.Create();
    typeInto(name.item(vq4::NkNameDlg::IdName), "ABCDEFGHIJKLMNOPQ"); // 17 characters
    EXPECT_EQ(name.itemText(vq4::NkNameDlg::IdName), "ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(savePicture(&name, "dialogkit4-name"));
    name.OnCommand(1);
    EXPECT_EQ(name.result(), 1);
    EXPECT_EQ(name.m_name, "ABCDEFGHIJKLMNOP");

    struct TextCase
    {
        const char* typed;
        int result;
        const char* text;
    };
    for (const TextCase c : {TextCase {"", 2, ""}, TextCase {"one\ntwo", 1, "one\r\ntwo"}}) {
        vq4::NkTxtDlg dlg("before");
        QTimer::singleShot(0, [&dlg, c] {
            dlg.setItemText(vq4::NkTxtDlg::IdText, c.typed);
            if (*c.typed) {
                EXPECT_TRUE(savePicture(&dlg, "dialogkit4-text"));
            }
            dlg.OnCommand(1);
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.m_text, c.text);
    }

    vq4::PFDSwitchesDlg switches;
    switches.m_border = 1;
    switches.m_unitLines = 1;
    switches.Create();
    EXPECT_TRUE(switches.itemAs<QAbstractButton>(1455)->isChecked());
    EXPECT_FALSE(switches.itemAs<QAbstractButton>(1456)->isChecked());
    EXPECT_TRUE(switches.itemAs<QAbstractButton>(1461)->isChecked());
    EXPECT_TRUE(savePicture(&switches, "dialogkit4-pfdswitches"));
    switches.itemAs<QAbstractButton>(1457)->setChecked(true);
    EXPECT_EQ(switches.m_streamBorders, 0); // only OK takes the change
    EXPECT_EQ(afterCommand(switches, 998), 1);
    EXPECT_EQ(switches.m_streamBorders, 1);
    EXPECT_EQ(switches.m_border, 1);
}

TEST_F(PreviousDialogs, AboutBoxAndNetworkBrowser)
{
    vq4::CAboutDlg about;
    about.Create();
    EXPECT_NE(about.itemText(1639).find("< MSC - 1010 >"), std::string::npos);
    EXPECT_FALSE(about.itemText(1767).empty());
    EXPECT_FALSE(about.itemText(1644).empty());
    EXPECT_EQ(about.focusWidget(), about.item(999));
    EXPECT_TRUE(savePicture(&about, "dialogkit4-about"));
    about.EndDialog(2);

    vq4::NetBrowseDlg browser;
    browser.Create();
    QTreeWidget* tree = browser.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Network");
    EXPECT_EQ(root->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(browser.itemText(1772), "CONTAINER "); // the root's usage
    root->setExpanded(true);
    const int children = root->childCount();
    if (children == 0) {
        EXPECT_EQ(root->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    }
    // A second expansion does not enumerate again.
    root->setExpanded(false);
    root->setExpanded(true);
    EXPECT_EQ(root->childCount(), children);
    EXPECT_TRUE(savePicture(&browser, "dialogkit4-netbrowse"));
    browser.EndDialog(2);
}

namespace {
/// A tree of folders that records the folders chosen in it.
class PathView : public vq4::CDriveView
{
public:
    std::vector<std::string> chosen;

protected:
    void OnSelectionChanged(const std::string& path) override { chosen.push_back(path); }
};

std::vector<std::string> childTexts(const QTreeWidgetItem* item)
{
    std::vector<std::string> out;
    for (int i = 0; i < item->childCount(); ++i)
        out.push_back(item->child(i)->text(0).toStdString());
    return out;
}

/// Lets the file-system watcher report until the condition holds (at most three seconds).
bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 300 && !condition(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return condition();
}
} // namespace

TEST_F(PreviousDialogs, DriveViewOpensFoldersAndFollowsTheDisk)
{
    const std::string base = m_home.makeDir("tree");
    for (const char* dir : {"/JOBS", "/JOBS/TEST", "/JOBS/TEST/RUN1", "/JOBS/EMPTY", "/Alpha"})
        ASSERT_TRUE(tav::createDirectory(base + dir));
    PathView view;
    view.resize(300, 400);
    EXPECT_GE(view.InitTree(), 1);
    EXPECT_EQ(view.topLevelItem(0)->text(0), "/");

    EXPECT_FALSE(view.ExpandPath(base + "/jobs/TEST", false)); // names compared exactly
    EXPECT_FALSE(view.ExpandPath("C:", false));
    ASSERT_TRUE(view.ExpandPath(base + "/JOBS/TEST", true));
    ASSERT_FALSE(view.chosen.empty());
    EXPECT_EQ(view.chosen.back(), base + "/JOBS/TEST");
    QTreeWidgetItem* test = view.currentItem();
    std::string path;
    vq4::CDriveView::GetPathFromItem(path, test);
    EXPECT_EQ(path, base + "/JOBS/TEST");
    QTreeWidgetItem* jobs = test->parent();
    EXPECT_EQ(childTexts(jobs), (std::vector<std::string> {"EMPTY", "TEST"}));
    EXPECT_EQ(childTexts(test), (std::vector<std::string> {"RUN1"}));

    // A folder without subfolders has no button and does not open.
    QTreeWidgetItem* empty = vq4::CDriveView::FindItem(jobs, "EMPTY");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->childCount(), 0);
    empty->setExpanded(true);
    EXPECT_FALSE(empty->isExpanded());

    // Folders made and removed by another program appear (sorted) and disappear.
    ASSERT_TRUE(tav::createDirectory(base + "/JOBS/MIDDLE"));
    EXPECT_TRUE(waitFor([&] { return jobs->childCount() == 3; }));
    EXPECT_EQ(childTexts(jobs), (std::vector<std::string> {"EMPTY", "MIDDLE", "TEST"}));
    ASSERT_TRUE(QDir(QString::fromStdString(base + "/JOBS/MIDDLE")).removeRecursively());
    EXPECT_TRUE(waitFor([&] { return jobs->childCount() == 2; }));
    EXPECT_EQ(childTexts(jobs), (std::vector<std::string> {"EMPTY", "TEST"}));

    // Collapsing drops the folders read; the button stays.
    jobs->setExpanded(false);
    EXPECT_EQ(jobs->childCount(), 1);
    EXPECT_TRUE(view.ExpandPath(base + "/JOBS", true));
    EXPECT_TRUE(savePicture(&view, "dialogkit4-driveview"));
}

TEST_F(PreviousDialogs, FolderAndFileDialogs)
{
    const std::string base = m_home.makeDir("dirs");
    ASSERT_TRUE(tav::createDirectory(base + "/WORK"));
    vq4::NkDirDialog dir(base, 43321, 0);
    EXPECT_EQ(dir.windowTitle().toStdString(), "Specify the new Work Folder");
    dir.open();
    vq4::test::chooseFile(&dir, base + "/WORK");
    EXPECT_TRUE(savePicture(&dir, "dialogkit4-dirdialog"));
    QMetaObject::invokeMethod(&dir, "accept"); // the OK button
    std::string folder;
    ASSERT_TRUE(dir.GetSelectedDirectory(folder));
    EXPECT_EQ(folder, base + "/WORK");

    EXPECT_EQ(vq4::NkFileDialog::GetDirectoryPrefix("/jobs/a/report.txt"), "/jobs/a");
    EXPECT_EQ(vq4::NkFileDialog::GetDirectoryPrefix("report.txt"), "");
    EXPECT_EQ(vq4::NkFileDialog::filterList(" All Files  *.* |*.*||"),
              QStringList {"All Files  *.* (*.*)"});
    vq4::NkFileDialog file(base + "/WORK/out.txt", 43321, false, " Text  *.txt |*.txt||", "txt", 6,
                           nullptr);
    EXPECT_EQ(file.windowTitle().toStdString(), "Specify the new Work Folder");
    EXPECT_EQ(QDir(file.directory()).absolutePath().toStdString(), base + "/WORK");
    EXPECT_EQ(file.defaultSuffix(), "txt");
    EXPECT_FALSE(file.testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(PreviousDialogs, SheetsEndByTheirKeysAndSkipDisabledTabs)
{
    {
        // Read-only: one Close button; Ctrl+Return ends as Cancel.
        vq4::BaseSheet sheet("Read only", 0);
        vq4::BasePage page(299, 0);
        sheet.AddPage(&page, "Run");
        sheet.Create();
        EXPECT_EQ(sheet.okButton(), nullptr);
        ASSERT_NE(sheet.cancelButton(), nullptr);
        EXPECT_EQ(sheet.cancelButton()->text(), "&Close");
        EXPECT_TRUE(page.itemAs<QLineEdit>(1810)->isReadOnly());
        sheet.OnCommand(996);
        QApplication::processEvents();
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.modalResult(), 2);
    }
    {
        // Editable: Return without the "Enter" setting moves to the next field of the page; with
        // it, Return ends the sheet as OK.
        vq4::BaseSheet sheet("Editable", 2);
        vq4::BasePage first(299, 2), second(299, 2), third(299, 2);
        sheet.AddPage(&first, "One");
        sheet.AddPage(&second, "Two");
        sheet.AddPage(&third, "Three");
        sheet.Create();
        EXPECT_EQ(sheet.cancelButton()->text(), "&Cancel");
        EXPECT_TRUE(savePicture(&sheet, "dialogkit4-sheet"));
        first.item(1810)->setFocus();
        pressKey(first.item(1810), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(sheet.isVisible());
        const int id = tav::res::ResourceDialog::controlId(first.focusWidget());
        EXPECT_NE(id, 998);
        EXPECT_NE(id, 999);

        // Tabs: the disabled one is skipped, Ctrl+Tab wraps, Right on the last tab stays.
        vq4::BaseTabCtrl& tabs = sheet.tabCtrl();
        EXPECT_TRUE(tabs.EnableTab(1, false));
        EXPECT_FALSE(tabs.EnableTab(1, false)); // same state: the old one
        EXPECT_EQ(tabs.NextEnabledTab(0, true), 2);
        EXPECT_EQ(tabs.PrevEnabledTab(0, false), -1);
        EXPECT_FALSE(tabs.SetActiveTab(1));
        QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_TRUE(tabs.TranslatePropSheetMsg(&ctrlTab));
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        EXPECT_TRUE(tabs.PreTranslateMessage(&right));
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        EXPECT_TRUE(tabs.TranslatePropSheetMsg(&ctrlTab));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);

        // Apply clears the active page's modified state only.
        first.SetPageModified(true);
        third.SetPageModified(true);
        sheet.OnCommand(vq4::BaseSheet::IdApplyNow);
        EXPECT_FALSE(first.IsPageModified());
        EXPECT_TRUE(third.IsPageModified());

        SetSysString("Misc", "Enter", "Yes");
        tav::resetSettingsCaches();
        pressKey(first.item(1810), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.modalResult(), 1);
    }
}

namespace {
/// A list object with a text of its own.
class Named : public CObject
{
public:
    explicit Named(std::string n)
        : name(std::move(n))
    {}
    std::string name;
};

void nameOf(std::string& out, CObject* item)
{
    out = static_cast<Named*>(item)->name;
}
} // namespace

TEST_F(PreviousDialogs, IDModelEquationOfStateAndListChoosers)
{
    {
        vq4::NkIDDlg id(42919, 42920);
        id.SetID(0);
        id.Create();
        EXPECT_EQ(id.itemText(vq4::NkIDDlg::IdID), "");
        typeInto(id.item(vq4::NkIDDlg::IdID), "4-2"); // digits only
        EXPECT_EQ(id.itemText(vq4::NkIDDlg::IdID), "42");
        EXPECT_TRUE(savePicture(&id, "dialogkit4-id"));
        id.OnCommand(1);
        EXPECT_EQ(id.GetID(), 42);
        vq4::NkIDDlg empty(42919, 42920);
        empty.Create();
        empty.OnCommand(1);
        EXPECT_EQ(empty.GetID(), 0);
    }
    {
        vq4::NkModelArray none;
        vq4::SelModelDlg models(43467, &none, "SRK");
        EXPECT_EQ(models.DoModal(), 3);
        EXPECT_EQ(lastBox(), "Your DLL Model Database is empty");

        vq4::NkModelArray table;
        table.Add(new vq4::NkModel("/opt/k/nrtl.so", "NRTL"));
        table.Add(new vq4::NkModel("/opt/k/srk.so", "SRK"));
        EXPECT_EQ(vq4::SelModelDlg(43467, &table, "srk").m_index, 0); // case counts
        vq4::SelModelDlg chooser(43467, &table, "SRK");
        EXPECT_EQ(chooser.m_index, 1);
        QTimer::singleShot(0, [&chooser] {
            auto* list = chooser.dialog().itemAs<QListWidget>(vq4::SelItemDlg::IdList);
            EXPECT_EQ(list->item(1)->text().toStdString(), "SRK\t/opt/k/srk.so");
            EXPECT_EQ(list->currentRow(), 1);
            chooser.dialog().OnCommand(998);
        });
        EXPECT_EQ(chooser.DoModal(), 1);
        EXPECT_EQ(chooser.m_name, "SRK");
    }
    {
        vq4::SelEOSDlg eos;
        eos.Create();
        EXPECT_EQ(eos.combo()->count(), 8);
        EXPECT_TRUE(savePicture(&eos, "dialogkit4-eos"));
        EXPECT_EQ(afterCommand(eos, 999), 2);
        EXPECT_EQ(eos.GetBIPName(), "");
        vq4::SelEOSDlg chosen;
        chosen.Create();
        chosen.combo()->SetCurSel(114);
        EXPECT_EQ(afterCommand(chosen, 998), 1);
        EXPECT_EQ(chosen.GetBIPName(), "SRK");
    }
    {
        // Five objects, rows 2 and 4 checked: those two stay in order, the others are deleted.
        NkObArray items;
        for (const char* n : {"one", "two", "three", "four", "five"})
            items.Add(new Named(n));
        vq4::SelListDlg list(&items, &nameOf, 43467, 43468, 0);
        list.Create();
        auto* rows = list.itemAs<QListWidget>(vq4::SelListDlg::IdList);
        ASSERT_EQ(rows->count(), 5);
        EXPECT_EQ(rows->item(2)->text().toStdString(), "    three");
        rows->item(1)->setCheckState(Qt::Checked);
        rows->item(3)->setCheckState(Qt::Checked);
        EXPECT_TRUE(savePicture(&list, "dialogkit4-sellist"));
        EXPECT_EQ(afterCommand(list, 998), 1);
        ASSERT_EQ(items.GetSize(), 2);
        EXPECT_EQ(static_cast<Named*>(items.GetAt(0))->name, "two");
        EXPECT_EQ(static_cast<Named*>(items.GetAt(1))->name, "four");
        items.Empty();
    }
}

TEST_F(PreviousDialogs, LineSelectionFlipsAllLinesAndScrolls)
{
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += i == 2 ? std::string("\n") : "Line " + std::to_string(i) + "\n";
    const std::string file = m_home.makeDir("lines") + "/rows.txt";
    ASSERT_TRUE(tav::writeFileAtomic(file, text));
    NkBOOLVector chosen;
    vq4::SelLinesDlg dlg(chosen, 43467, file);
    ASSERT_EQ(chosen.GetSize(), 30);
    EXPECT_EQ(chosen.GetTRUECount(), 29);
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.GetVisibleRows(), 18);
    EXPECT_TRUE(savePicture(&dlg, "dialogkit4-sellines"));
    dlg.OnCommand(vq4::SelLinesDlg::IdFlip);
    EXPECT_EQ(chosen.GetTRUECount(), 1); // every line, the hidden and the empty ones too
    EXPECT_EQ(chosen[1], 1);
    // Down on the last visible row scrolls by one line and keeps the last row.
    dlg.row(17)->setFocus();
    dlg.OnKeyDown(Qt::Key_Down, 1);
    EXPECT_EQ(dlg.GetTopLine(), 1);
    EXPECT_EQ(dlg.focusWidget(), static_cast<QWidget*>(dlg.row(17)));
    // A click inverts that line's flag.
    dlg.OnCommand(vq4::SelLinesDlg::IdFirstRow + 0); // line 2 (the empty one)
    EXPECT_EQ(chosen[1], 0);
    dlg.EndDialog(2);

    const std::string empty = m_home.makeDir("nolines") + "/empty.txt";
    ASSERT_TRUE(tav::writeFileAtomic(empty, ""));
    NkBOOLVector none;
    vq4::SelLinesDlg nothing(none, 43467, empty);
    EXPECT_EQ(nothing.DoModal(), 2);
    EXPECT_EQ(lastBox(), "The ASCII file " + empty + "\r\ncontains zero lines");
}

namespace {
/// A component list of the given IDs, named C<id>.
NkCompArray components(std::initializer_list<unsigned> ids)
{
    NkCompArray list;
    for (unsigned id : ids) {
        NkPAccessRec access(id);
        access.m_name = "C" + std::to_string(id);
        list.Append(access);
    }
    return list;
}
} // namespace

TEST_F(PreviousDialogs, ComponentCombosAndComponentChecks)
{
    NkCompArray list = components({3, 5, 7, 9});
    vq4::CompIDComboBox withNone(&list, true);
    withNone.InitContents();
    ASSERT_EQ(withNone.count(), 5);
    EXPECT_EQ(withNone.itemText(0), "No selection");
    withNone.setCurrentIndex(-1);
    EXPECT_EQ(withNone.GetCurSel(), 0u); // nothing selected: 0, never -1
    withNone.setCurrentIndex(0);
    EXPECT_EQ(withNone.GetCurSel(), 0u);
    withNone.setCurrentIndex(1);
    EXPECT_EQ(withNone.GetCurSel(), 3u);
    withNone.SetCurSel(42); // unknown: "No selection"
    EXPECT_EQ(withNone.currentIndex(), 0);
    vq4::CompIDComboBox plain(&list, false);
    plain.InitContents();
    plain.SetCurSel(9);
    EXPECT_EQ(plain.currentIndex(), 3);
    plain.SetCurSel(42); // unknown: nothing
    EXPECT_EQ(plain.currentIndex(), -1);
    vq4::CompPosComboBox positions(&list);
    positions.InitContents();
    EXPECT_EQ(positions.count(), 5);
    EXPECT_EQ(positions.itemText(2), "C5");

    // IDs {5, 9}: rows 2 and 4 checked; Flip Selection then OK gives {3, 7}.
    CUIntArray ids;
    ids.Add(5);
    ids.Add(9);
    vq4::SDBSelCompDlg dlg(43371, &ids, &list);
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Select Component List");
    auto* rows = dlg.itemAs<QListWidget>(vq4::SDBSelCompDlg::IdList);
    ASSERT_EQ(rows->count(), 4);
    EXPECT_EQ(rows->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(rows->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(rows->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(savePicture(&dlg, "dialogkit4-sdbselcomp"));
    dlg.OnCommand(vq4::SDBSelCompDlg::IdFlip);
    EXPECT_EQ(afterCommand(dlg, 998), 1);
    ASSERT_EQ(ids.GetSize(), 2);
    EXPECT_EQ(ids.GetAt(0), 3u);
    EXPECT_EQ(ids.GetAt(1), 7u);
}

TEST_F(PreviousDialogs, DataBoxStreamsPropertiesAndEntryKinds)
{
    vq4::SelSDBStreamsDlg streams(11, 4, 6);
    streams.Create();
    EXPECT_FALSE(streams.item(1523)->isEnabled()); // 11 streams
    EXPECT_TRUE(streams.item(1524)->isEnabled());
    EXPECT_TRUE(streams.item(1525)->isEnabled());
    EXPECT_TRUE(streams.item(1526)->isEnabled()); // 4 + 6 = 10
    EXPECT_EQ(streams.itemText(1634), "Streams");
    EXPECT_EQ(streams.itemText(1635), "%20s - %s");
    // "&&" is how a button shows one ampersand.
    EXPECT_EQ(streams.itemText(1526), "All Feed && Product Streams");
    EXPECT_TRUE(savePicture(&streams, "dialogkit4-sdbstreams"));
    streams.EndDialog(2);

    vq4::SDBSelPropDlg props(3);
    props.Create();
    EXPECT_TRUE(props.itemAs<QAbstractButton>(1535 + 3)->isChecked());
    EXPECT_TRUE(props.item(1535 + 21)->isHidden()); // an unused place
    EXPECT_EQ(props.itemText(1535 + 17), "Total Std Vapor");
    EXPECT_TRUE(savePicture(&props, "dialogkit4-sdbprop"));
    props.OnCommand(1535 + 51); // a click is OK at once
    QApplication::processEvents();
    EXPECT_EQ(props.result(), 1);
    EXPECT_EQ(props.m_propIndex, 51);

    vq4::SelSDBPropDlg kind(0);
    kind.Create();
    EXPECT_TRUE(savePicture(&kind, "dialogkit4-sdbkind"));
    kind.OnCommand(1534);
    EXPECT_EQ(kind.result(), 1);
    EXPECT_EQ(kind.m_entryType, 2);
}

TEST_F(PreviousDialogs, DataBoxGridScrollsAndChangesEntriesInPlace)
{
    NkObArray entries;
    for (int i = 0; i < 50; ++i)
        entries.Add(new vq4::SDBObject);
    auto* first = static_cast<vq4::SDBObject*>(entries.GetAt(0));
    first->entryType = vq4::SDBObject::StreamProperty;
    first->propIndex = 3;
    first->text = "%9.2f";
    first->euKind = 20;
    auto* comps = static_cast<vq4::SDBObject*>(entries.GetAt(1));
    comps->entryType = vq4::SDBObject::ComponentList;
    comps->euKind = 4;
    comps->euOption = 7;
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, 0);
    {
        vq4::NkSDBPropDlg grid(&entries, 43467);
        grid.Create();
        ASSERT_EQ(grid.GetVisibleRows(), 18);
        ASSERT_NE(grid.scrollBar(), nullptr);
        EXPECT_EQ(grid.scrollBar()->maximum(), 32);
        EXPECT_EQ(qobject_cast<QLineEdit*>(grid.cell(0, 0))->text(), "Pressure");
        EXPECT_EQ(qobject_cast<QPushButton*>(grid.cell(0, 2))->text(), "psia");
        EXPECT_EQ(qobject_cast<QLineEdit*>(grid.cell(0, 3))->text(), "%9.2f");
        // A component list with option 7 shows the current vapour-volume-rate unit.
        EXPECT_EQ(qobject_cast<QPushButton*>(grid.cell(1, 2))->text().toStdString(),
                  vq4::GetEUString(vq4::EUI_VAP_VOL_RATE, -1));
        EXPECT_FALSE(grid.cell(2, 2)->isEnabled()); // a title has no unit
        EXPECT_TRUE(savePicture(&grid, "dialogkit4-sdbgrid"));

        // A title typed in the first cell lands in its entry when the cell is left.
        auto* title = qobject_cast<QLineEdit*>(grid.cell(2, 0));
        title->setFocus();
        typeInto(title, "Feeds");
        pressKey(title, Qt::Key_Down);
        EXPECT_EQ(static_cast<vq4::SDBObject*>(entries.GetAt(2))->text, "Feeds");
        EXPECT_TRUE(grid.IsModified());

        // End: the last entry, top row 32, the focus on the last row.
        pressKey(grid.focusWidget(), Qt::Key_End);
        EXPECT_EQ(grid.GetTopRow(), 32);
        EXPECT_EQ(grid.focusWidget(), grid.cell(17, 0));

        // "Section title" for the property entry empties its text and disables its unit.
        grid.AdjustTopRow(0);
        onDialog<vq4::SelSDBPropDlg>([](vq4::SelSDBPropDlg* d) { d->OnCommand(1534); });
        grid.cell(0, 1)->setFocus();
        grid.OnCommand(vq4::NkSDBPropDlg::IdFirstButton);
        EXPECT_EQ(first->entryType, vq4::SDBObject::SectionTitle);
        EXPECT_EQ(first->text, "");
        EXPECT_FALSE(grid.cell(0, 2)->isEnabled());
        grid.EndDialog(2);
    }
    {
        NkObArray few;
        for (int i = 0; i < 5; ++i)
            few.Add(new vq4::SDBObject);
        vq4::NkSDBPropDlg grid(&few, 43467);
        grid.Create();
        EXPECT_EQ(grid.GetVisibleRows(), 5);
        EXPECT_EQ(grid.scrollBar(), nullptr);
        grid.EndDialog(2);
        few.Empty();
    }
    entries.Empty();
}

TEST_F(PreviousDialogs, FormulaEditWritesTheTablesSymbols)
{
    // Atomic numbers, symbols and weights of four elements.
    const std::string file = m_home.makeDir("atoms") + "/NKATOMS.SF";
    ASSERT_TRUE(tav::writeFileAtomic(file, "1 H 1.008\n6 C 12.011\n8 O 15.999\n17 Cl 35.45\n"));
    const NkAtomicTable atoms(file);
    vq4::NkFormulaEdit edit(&atoms);
    const size_t before = boxCount();
    typeInto(&edit, "ch4");
    EXPECT_EQ(edit.text(), "CH4");
    edit.clear();
    typeInto(&edit, "ccl4");
    EXPECT_EQ(edit.text(), "CCl4");
    typeInto(&edit, "-.");
    EXPECT_EQ(edit.text(), "CCl4"); // letters and digits only
    EXPECT_EQ(boxCount(), before);
    // An unknown symbol is reported; the field keeps no selection.
    typeInto(&edit, "Qq");
    EXPECT_GT(boxCount(), before);
    EXPECT_NE(lastBox().find("unknown atomic symbol"), std::string::npos) << lastBox();
    EXPECT_FALSE(edit.hasSelectedText());
}

TEST_F(PreviousDialogs, FolderBrowserListScrollingAndControlFont)
{
    const std::string base = m_home.makeDir("browse");
    ASSERT_TRUE(tav::createDirectory(base + "/JOB2"));
    vq4::CDirInfo info(base, 43321, nullptr);
    EXPECT_EQ(info.title(), "Specify the new Work Folder");
    std::string folder = "kept";
    EXPECT_FALSE(info.GetSelectedDirectory(folder));
    onDialog<QFileDialog>([base](QFileDialog* d) {
        vq4::test::chooseFile(d, base + "/JOB2");
        QMetaObject::invokeMethod(d, "accept");
    });
    ASSERT_TRUE(info.SelectFolder());
    ASSERT_TRUE(info.GetSelectedDirectory(folder));
    EXPECT_EQ(folder, base + "/JOB2");

    // A list of 40 rows that shows about ten: a row below becomes the last visible row, a row
    // above the top becomes the top; a row past the end scrolls nothing.
    QListWidget list;
    for (int i = 0; i < 40; ++i)
        list.addItem(QStringLiteral("row %1").arg(i));
    list.resize(200, 10 * list.sizeHintForRow(0) + 2 * list.frameWidth());
    list.show();
    QApplication::processEvents();
    EXPECT_FALSE(vq4::BaseDlg::MakeVisible(&list, 40));
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    ASSERT_TRUE(vq4::BaseDlg::MakeVisible(&list, 25));
    const int top = list.verticalScrollBar()->value();
    EXPECT_GE(top, 15);
    EXPECT_LE(top, 16);
    ASSERT_TRUE(vq4::BaseDlg::MakeVisible(&list, 3));
    EXPECT_EQ(list.verticalScrollBar()->value(), 3);

    Probe dlg(2);
    dlg.Create();
    dlg.CreateCtrlFont();
    dlg.CreateCtrlFont(); // a second call changes nothing
    // What the dialog asks for: a fixed-pitch typewriter face. Which face the machine's font
    // configuration then substitutes (and whether it flags it fixed-pitch) is not the dialog's.
    const QFont controlFont = dlg.item(1810)->font();
    EXPECT_TRUE(controlFont.fixedPitch());
    EXPECT_EQ(controlFont.styleHint(), QFont::TypeWriter);
    EXPECT_EQ(controlFont.family(), QStringLiteral("Courier New"));
    dlg.EndDialog(2);
}
