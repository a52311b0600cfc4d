// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch distillation column sheet and the tray column dialog opened through the engine's
/// keyword forms: zeroed records, check boxes from any non-zero value, formats that round, a
/// temperature out of range, the bytes the tray dialog does not own, and its plain OK that
/// stays in view mode.
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/ASKSTEP.h"
#include "previous/dlggen4/gui/BATC.h"
#include "previous/dlggen4/gui/BOPER.h"
#include "previous/dlggen4/gui/BOPER1.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/gui/LLVF.h"
#include "previous/dlggen4/gui/MTTRAY.h"
#include "previous/legacycalc/SpreadsheetForms.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using ColumnRecord = std::vector<unsigned char>;

// Writes the four bytes of v at byte offset at, not at a field index. memcpy is used because the
// record is plain bytes and its floats need not be aligned: the side products record has one at
// byte 30. The caller keeps at + 4 within the record.
void putColumn(ColumnRecord& r, unsigned at, float v)
{
    std::memcpy(r.data() + at, &v, 4);
}

// Reads back the same four bytes unchanged, so a test can compare a stored float exactly instead
// of within a tolerance.
float columnAt(const ColumnRecord& r, unsigned at)
{
    float v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}

// Gives a page, counted from 0, as the dialog its controls are looked up on, or null when the page
// is of another class. The callers use the result directly, so the index must name a page the
// sheet has. It serves the step sheet as well as the column sheet.
tav::res::ResourceDialog* batcPage(vq4::BaseSheet* s, int index)
{
    return dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(index));
}

class BatchAndTray : public PreviousHome
{
protected:
    // The order matters: Qt needs its application object before a widget is made, the dialogs are
    // installed before a test opens one by keyword, and the unit profile is loaded once the
    // profile, job and system folder are set up. The watchdog starts last, just before the test
    // body.
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        m_watchdog.start();
    }
    // Undoes SetUp from its end: the watchdog is stopped first, then the unit profile loaded there
    // is deleted.
    void TearDown() override
    {
        m_watchdog.stop();
        vq4::DeleteJobEUProfile();
    }
    tav::test::ModalWatchdog m_watchdog;
};

} // namespace

// Opens the sheet three times: through its test entry, on a record of awkward values, and with a
// temperature that is refused. The callback is given to onDialog before each opening, because the
// call that opens a modal sheet returns only after the sheet has closed.
TEST_F(BatchAndTray, TheBatchColumnSheet)
{
    std::vector<std::string> lists;
    // boxesClear starts at the failing value, so a callback that never ran cannot pass. editsEmpty
    // has to start true because the loop combines the edits with "and"; the empty title and lists
    // would then expose a missing callback.
    bool boxesClear = false, editsEmpty = true;
    std::string title;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        title = s->windowTitle().toStdString();
        auto* p1 = batcPage(s, 0);
        for (int id : {5287, 5282, 5291})
            lists.push_back(p1->itemAs<QComboBox>(id)->currentText().toStdString());
        boxesClear = !p1->itemAs<QAbstractButton>(5286)->isChecked() &&
                     !p1->itemAs<QAbstractButton>(5290)->isChecked();
        // The edits of both pages are read before the callback activates a page, so the second
        // page must have its controls without being turned to first.
        for (int p = 0; p < 2; ++p)
            for (QLineEdit* e : batcPage(s, p)->findChildren<QLineEdit*>())
                editsEmpty = editsEmpty && e->text().isEmpty();
        for (int p = 0; p < 2; ++p) {
            s->SetActivePage(p);
            EXPECT_TRUE(
                vq4::test::savePicture(s, ("dlggen4_BATC_page" + std::to_string(p + 1)).c_str()));
        }
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoBATCTest(), 1);
    EXPECT_NE(title.find(" BATCH DISTILLATION COLUMN "), std::string::npos) << title;
    EXPECT_EQ(lists, (std::vector<std::string> {"0 Volume", "0 Total", "Inside-Out"}));
    EXPECT_TRUE(boxesClear);
    EXPECT_TRUE(editsEmpty);

    // The values are picked to change on the way through the sheet: 0.5 and -2 for two check
    // boxes, 0.0001 for an exponent format, 0.12345 for four decimals and 7.6 for a whole number.
    ColumnRecord r(148, 0);
    putColumn(r, 40, 0.5f);
    putColumn(r, 20, -2.0f);
    putColumn(r, 136, 0.0001f);
    putColumn(r, 112, 0.12345f);
    putColumn(r, 0, 7.6f);
    std::string tolerance, stages;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        tolerance = batcPage(s, 0)->itemAs<QLineEdit>(5294)->text().toStdString();
        stages = batcPage(s, 0)->itemAs<QLineEdit>(5280)->text().toStdString();
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("BATC", r.data(), 4, 0), 1);
    EXPECT_EQ(tolerance, "1.0000e-04");
    EXPECT_EQ(stages, "8");
    // Both boxes count as checked whatever the sign or size of the value, and a checked box is
    // stored as 1. The numbers are stored as they were shown: 0.12345 as 0.1235 and 7.6 as 8,
    // although nobody typed in them.
    EXPECT_EQ(columnAt(r, 40), 1.0f);
    EXPECT_EQ(columnAt(r, 20), 1.0f);
    EXPECT_EQ(columnAt(r, 136), 0.0001f);
    EXPECT_EQ(columnAt(r, 112), 0.1235f);
    EXPECT_EQ(columnAt(r, 0), 8.0f);

    // An ambient temperature below 0 R is refused; Cancel then leaves every byte.
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, 0);
    // Copied after the previous OK, so the record compared below holds real values and not just
    // zeros.
    const ColumnRecord before = r;
    bool stayed = false;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        s->SetActivePage(1);
        batcPage(s, 1)->itemAs<QLineEdit>(5317)->setText("-1");
        s->OnCommand(vq4::IdOK4);
        // Lets a pending close take effect before the sheet is looked for; without it a sheet on
        // its way out could still count as open.
        QApplication::processEvents();
        stayed = QApplication::activeModalWidget() == s;
        // The refused sheet is still modal, so it must be cancelled here or the form call below
        // would not return.
        s->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("BATC", r.data(), 4, 0), 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(r, before);
}

TEST_F(BatchAndTray, TheTrayColumnDialog)
{
    ColumnRecord r(120, 0);
    // Marks four places outside the dialog's own fields with 42.5, so that an OK which wrote over
    // them would show in the comparison of the whole record.
    for (unsigned at : {72u, 84u, 100u, 116u})
        putColumn(r, at, 42.5f);
    // Despite its name this copy also holds the four 42.5 marks; only the remaining bytes are
    // zero.
    const ColumnRecord zeros = r;
    std::string title, type, model;
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        title = d->windowTitle().toStdString();
        type = d->itemAs<QComboBox>(11697)->currentText().toStdString();
        model = d->itemAs<QComboBox>(11690)->currentText().toStdString();
        EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_MTTRAY"));
        d->OnCommand(1);
    });
    EXPECT_EQ(vq4::Do_SS_Form("MTTRAY", r.data(), 6, 0), 1);
    EXPECT_EQ(title, "Unit: 6 - Tray Column");
    EXPECT_EQ(type, " Valve tray");
    EXPECT_EQ(model, "Chan-Fair ");
    EXPECT_EQ(r, zeros) << "zeros back, and bytes 72 to 75 and 84 to 119 kept";

    // The type is the position in the list: 0 showed the valve tray, 2 shows the sieve tray, and
    // the 3 used further down is past the end.
    putColumn(r, 0, 2);
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        type = d->itemAs<QComboBox>(11697)->currentText().toStdString();
        d->itemAs<QLineEdit>(11672)->setText("2.4");
        // Text that does not begin with a number is accepted and stored as 0, which the check of
        // byte 68 shows.
        d->itemAs<QLineEdit>(11699)->setText("abc");
        d->OnCommand(1);
    });
    EXPECT_EQ(vq4::Do_SS_Form("MTTRAY", r.data(), 6, 0), 1);
    EXPECT_EQ(type, " Sieve tray");
    // A typed 2.4 is stored in full, although the next opening shows the same field as "2".
    // Rounding comes from showing a stored value, not from typing one.
    EXPECT_EQ(columnAt(r, 20), 2.4f) << "passes are a float";
    EXPECT_EQ(columnAt(r, 68), 0.0f);

    // No such tray type: nothing chosen, -1 after OK; in view mode OK stays and writes back.
    putColumn(r, 0, 3);
    bool okShown = false;
    std::string passes;
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        type = d->itemAs<QComboBox>(11697)->currentText().toStdString();
        okShown = d->item(1) && !d->item(1)->isHidden();
        passes = d->itemAs<QLineEdit>(11672)->text().toStdString();
        d->OnCommand(1);
    });
    // The last argument opens the form in view mode. OK still returns 1 here and stores the
    // fields, so merely viewing turns the unknown type 3 into -1 and the passes from 2.4 into 2.
    EXPECT_EQ(vq4::Do_SS_Form("MTTRAY", r.data(), 6, 1), 1);
    EXPECT_EQ(type, "");
    EXPECT_TRUE(okShown);
    EXPECT_EQ(passes, "2");
    EXPECT_EQ(columnAt(r, 0), -1.0f);
    EXPECT_EQ(columnAt(r, 20), 2.0f) << "rewritten at its display precision";

    // Cancel leaves every byte.
    const ColumnRecord kept = r;
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        d->itemAs<QLineEdit>(11670)->setText("9");
        d->OnCommand(2);
    });
    EXPECT_EQ(vq4::Do_SS_Form("MTTRAY", r.data(), 6, 0), 0);
    EXPECT_EQ(r, kept);
}

// Follows the mode and the flag through values that have a list item and values that have none;
// the two lists store a missing choice differently.
TEST_F(BatchAndTray, TheThreePhaseFlashDialog)
{
    std::string mode, flag, title;
    // Reads the caption and both lists into the outer strings. Those keep their last values, so an
    // opening that does not call it must not be judged by them.
    const auto look = [&](vq4::GenDlg* d) {
        title = d->windowTitle().toStdString();
        mode = d->itemAs<QComboBox>(8160)->currentText().toStdString();
        flag = d->itemAs<QComboBox>(8164)->currentText().toStdString();
    };
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        look(d);
        EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_LLVF"));
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoLLVFTest(), 1);
    EXPECT_EQ(title, "Unit: 123 - Three Phase Flash (LLVF)");
    EXPECT_EQ(mode, "1 Specify   T(Par1) & P(par2); calc. V/F & Heat");
    EXPECT_EQ(flag, "0 Program default");

    ColumnRecord zero(20, 0);
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) { d->OnCommand(vq4::IdOK4); });
    EXPECT_EQ(vq4::Do_SS_Form("LLVF", zero.data(), 2, 0), 1);
    // The mode is stored as the list position plus one: a zero record shows the first item, at
    // position 0, and comes back as 1. The flag is stored as the bare position and stays 0.
    EXPECT_EQ(columnAt(zero, 0), 1.0f) << "mode 1 from a zero";
    for (unsigned at : {4u, 8u, 12u, 16u})
        EXPECT_EQ(columnAt(zero, at), 0.0f) << at;

    // Mode 2.7 is mode 2; a heat duty in Btu/h (option 0, the internal unit) with four
    // significant digits; parameters pass unconverted.
    ASSERT_STREQ(vq4::GetEUString(vq4::EUI_HEAT_RATE, 0), vq4::GetEUString(vq4::EUI_HEAT_RATE, -1));
    ColumnRecord r(20, 0);
    // The fraction of the mode is cut off, not rounded, so 2.7 selects mode 2 and not mode 3.
    putColumn(r, 0, 2.7f);
    putColumn(r, 4, 373.15f);
    putColumn(r, 12, 1234567.0f);
    putColumn(r, 16, 5);
    std::string duty, param1;
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        look(d);
        duty = d->itemAs<QLineEdit>(8163)->text().toStdString();
        param1 = d->itemAs<QLineEdit>(8161)->text().toStdString();
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("LLVF", r.data(), 2, 0), 1);
    EXPECT_EQ(mode, "2 Specify V/F(Par1) & P(Par2); calc. T   & Heat");
    EXPECT_EQ(flag, "") << "flag 5 has no item";
    EXPECT_EQ(duty, "1.235e+06");
    EXPECT_EQ(param1, "373.1500");
    EXPECT_EQ(columnAt(r, 0), 2.0f);
    // The duty 1234567 was shown as "1.235e+06" and is stored from that text, so OK alone changes
    // it to 1235000.
    EXPECT_EQ(columnAt(r, 12), 1.235e6f);
    EXPECT_EQ(columnAt(r, 16), -1.0f);

    // Mode 9 has no item: nothing chosen, stored back as 0.
    ColumnRecord nine(20, 0);
    putColumn(nine, 0, 9);
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        look(d);
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("LLVF", nine.data(), 2, 0), 1);
    EXPECT_EQ(mode, "");
    // With nothing chosen the position is -1, and plus one that gives 0. The flag above, stored
    // without the added one, became -1 in the same situation.
    EXPECT_EQ(columnAt(nine, 0), 0.0f);
}

namespace {

// Reads a 16-bit field as unsigned, so a stored -1 is seen as 65535.
std::uint16_t wordAt(const ColumnRecord& r, unsigned at)
{
    std::uint16_t v;
    std::memcpy(&v, r.data() + at, 2);
    return v;
}

// The 16-bit partner of putColumn; it changes two bytes and leaves the neighbours alone, which
// matters in records that mix words and floats.
void putWord(ColumnRecord& r, unsigned at, std::uint16_t v)
{
    std::memcpy(r.data() + at, &v, 2);
}

} // namespace

TEST_F(BatchAndTray, TheBatchOperationStepSheet)
{
    // A zeroed step: first items, no components, boxes clear, edits empty; OK writes zeros to
    // the bound fields and leaves the bytes the sheet does not own.
    ColumnRecord r(204, 0);
    // (Bytes 8 and 14 are the upper halves of the target values at 6 and 12, so they are
    // written with those values.)
    const unsigned foreign[] = {0, 1, 18, 19, 150, 157, 165, 196, 201};
    // Marks bytes outside the bound fields with a value that is not zero, so that OK clearing the
    // record as a whole would be noticed.
    for (unsigned at : foreign)
        r[at] = 0x5A;
    const ColumnRecord before = r;
    std::vector<std::string> lists;
    bool clear = false, empty = true;
    std::string title;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        title = s->windowTitle().toStdString();
        for (int id : {5390, 5393, 5396, 5402, 5404, 5395})
            lists.push_back(batcPage(s, 0)->itemAs<QComboBox>(id)->currentText().toStdString());
        clear = !batcPage(s, 1)->itemAs<QAbstractButton>(5416)->isChecked() &&
                !batcPage(s, 1)->itemAs<QAbstractButton>(5419)->isChecked();
        for (int p = 0; p < 3; ++p) {
            for (QLineEdit* e : batcPage(s, p)->findChildren<QLineEdit*>())
                empty = empty && e->text().isEmpty();
            s->SetActivePage(p);
            EXPECT_TRUE(
                vq4::test::savePicture(s, ("dlggen4_BOPER_page" + std::to_string(p + 1)).c_str()));
        }
        s->OnCommand(vq4::IdOK4);
    });
    // The third argument is the step number here: 4 appears in the caption as "Step 4", where the
    // tray dialog shows it as the unit.
    EXPECT_EQ(vq4::Do_SS_Form("BOPER", r.data(), 4, 0), 1);
    EXPECT_EQ(title, "Step 4: Batch Operation Parameters ");
    EXPECT_EQ(lists, (std::vector<std::string> {"0. Start with current column content",
                                                "0. Reflux ratio", "0. Dist mole rate", "Time",
                                                "Total mole", "No selection"}));
    EXPECT_TRUE(clear);
    EXPECT_TRUE(empty);
    EXPECT_EQ(r, before);

    // Flags of 5 are checked and stored as 1; a start-up option of 9 has no item: 65535.
    putWord(r, 78, 5);
    putWord(r, 202, 5);
    putWord(r, 2, 9);
    vq4::test::onDialog<vq4::BaseSheet>([](vq4::BaseSheet* s) { s->OnCommand(vq4::IdOK4); });
    EXPECT_EQ(vq4::Do_SS_Form("BOPER", r.data(), 4, 0), 1);
    EXPECT_EQ(wordAt(r, 78), 1);
    EXPECT_EQ(wordAt(r, 202), 1);
    // An option without a list item gives position -1, which a 16-bit field holds as 65535.
    EXPECT_EQ(wordAt(r, 2), 65535);

    // Ranges: step size 0 to 100, record frequency 0 to 100, a recorded phase 0 or 1.
    struct Case
    {
        int page, id;
        const char* text;
        bool accepted;
    };
    // The refused values lie beyond the upper limits and the accepted ones on a limit, which shows
    // that the limits themselves are allowed.
    const Case cases[] = {
        {0, 5400, "150", false}, {0, 5400, "100", true}, {0, 5401, "101", false},
        {0, 5401, "0", true},    {1, 5431, "2", false},  {1, 5431, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        // Each case gets a fresh zero record, so that a value stored by an accepted case cannot
        // affect the next one.
        ColumnRecord q(204, 0);
        bool stayed = false;
        vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
            s->SetActivePage(c.page);
            batcPage(s, c.page)->itemAs<QLineEdit>(c.id)->setText(c.text);
            s->OnCommand(vq4::IdOK4);
            QApplication::processEvents();
            stayed = QApplication::activeModalWidget() == s;
            // Only a sheet that refused OK needs Cancel; an accepted one has already closed. The
            // form's result then follows: 0 for a refused value, 1 for an accepted one.
            if (stayed)
                s->OnCommand(vq4::IdCancel4);
        });
        EXPECT_EQ(vq4::Do_SS_Form("BOPER", q.data(), 1, 0), c.accepted ? 1 : 0);
        EXPECT_EQ(stayed, !c.accepted);
    }
}

TEST_F(BatchAndTray, TheSideProductsAndStepNumberDialogs)
{
    std::string title;
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        title = d->windowTitle().toStdString();
        EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_BOPER1"));
        d->OnCommand(vq4::IdOK4);
    });
    // The values all survive their display formats, so the record must come back byte for byte.
    // The callback given to onDialog above belongs to the form opened after these lines.
    ColumnRecord r(70, 0);
    putWord(r, 0, 2);             // side 1 tank 2
    putWord(r, 10, 1);            // vapour
    putColumn(r, 30, 12.5f);      // flow rate as typed
    putColumn(r, 50, -250000.0f); // exchanger duty, Btu/hr
    const ColumnRecord before = r;
    EXPECT_EQ(vq4::Do_SS_Form("BOPER1", r.data(), 4, 0), 1);
    EXPECT_EQ(title, " Step 4: Side Products and Exchangers ");
    EXPECT_EQ(r, before);
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        title = d->windowTitle().toStdString();
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("BOPER1", r.data(), 0, 0), 0);
    // For step 0 the caption is not filled in, and the "%u" stays visible as it stands in the
    // template.
    EXPECT_EQ(title, " Step %u: Side Products and Exchangers ");

    // Two bytes, 7 and 0, that form the 16-bit step number 7 with its low byte first; it is not a
    // list of seven zeros. The typed 12 comes back as the bytes 12 and 0.
    ColumnRecord step = {7, 0};
    std::string shown;
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        title = d->windowTitle().toStdString();
        shown = d->itemAs<QLineEdit>(5220)->text().toStdString();
        d->itemAs<QLineEdit>(5220)->setText("12");
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("ASKSTEP", step.data(), 0, 0), 1);
    EXPECT_EQ(title, " Operation Step ");
    EXPECT_EQ(shown, "7");
    EXPECT_EQ(step, (ColumnRecord {12, 0}));
}
