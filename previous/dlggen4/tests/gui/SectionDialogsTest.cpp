// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude tower's section dialogs (stripper, pumparound, side product, reboiler) opened
/// through the engine's keyword forms on a job of water and ethanol: captions by item number,
/// the zeroed records, fields that are not shown, the presence check box, the typed component
/// number, the duty in exponent form and a temperature out of range.
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/ASKTRAY.h"
#include "previous/dlggen4/gui/BRZERO.h"
#include "previous/dlggen4/gui/COLM.h"
#include "previous/dlggen4/gui/COND.h"
#include "previous/dlggen4/gui/EDCR.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/gui/PHIST.h"
#include "previous/dlggen4/gui/PLTW.h"
#include "previous/dlggen4/gui/PMPA.h"
#include "previous/dlggen4/gui/REBL.h"
#include "previous/dlggen4/gui/SIDE.h"
#include "previous/dlggen4/gui/STGX.h"
#include "previous/dlggen4/gui/STRP.h"
#include "previous/legacycalc/SpreadsheetForms.h"
#include "previous/streamkit4/tests/WaterEthanolJob.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using SectionRecord = std::vector<unsigned char>;

// Writes the float's four bytes into the record at byte offset at, with no bounds check, so at + 4
// must not pass the record's size. The parameter type matters: a call such as putSection(r, 36,
// 600) converts the integer first and stores 600.0f, not the bytes of an int.
void putSection(SectionRecord& r, unsigned at, float v)
{
    std::memcpy(r.data() + at, &v, 4);
}

// Reads back what putSection wrote. The bytes are copied both ways, so a field the dialog leaves
// alone compares equal bit for bit, and the tests can use EXPECT_EQ on floats.
float sectionAt(const SectionRecord& r, unsigned at)
{
    float v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}

// Fixture for forms that edit a raw byte record in place. A test fills a record, opens the form
// with a step that plays the user, then looks at the record and the returned value. The job's two
// components decide which component numbers the lists can show.
class SectionDialogs : public vq4::test::WaterEthanolJob
{
protected:
    // Runs before each test. The application comes first because Qt widgets can't be created
    // without it, and the unit profile is loaded before a form opens because the dialogs show and
    // check values in the user's units.
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        vq4::LoadJobEUProfile();
        m_watchdog.start();
    }
    // Undoes SetUp in reverse: the watchdog stops first, then the profile that SetUp loaded is
    // deleted, so each load has its delete.
    void TearDown() override
    {
        m_watchdog.stop();
        vq4::DeleteJobEUProfile();
    }
    // Opens the form named by key on r and returns its result: 1 after an accepted OK, 0 after
    // Cancel. The form writes straight into r.data(), so r must already have the form's full
    // record size and a step must not resize it. The step has to end the dialog itself with IdOK4
    // or IdCancel4.
    int open(const char* key, SectionRecord& r, int id, vq4::test::DialogStep<vq4::GenDlg> step)
    {
        // The step is registered before the form opens because Do_SS_Form doesn't return until the
        // dialog is closed; registering it afterwards would be too late to answer it.
        vq4::test::onDialog<vq4::GenDlg>(step);
        return vq4::Do_SS_Form(key, r.data(), id, 0);
    }
    tav::test::ModalWatchdog m_watchdog;
};

} // namespace

TEST_F(SectionDialogs, EachOpensOnItsZeroedRecordTitledForItsItem)
{
    // One row for each form: its keyword, the function that opens it on its own test record as
    // item 123, the record's size in bytes, and the captions expected for item 123 and for id 0.
    struct Case
    {
        const char* key;
        int (*test)();
        unsigned size;
        const char* titled123;
        const char* titled0;
    };
    const Case cases[] = {
        {"STRP", DoSTRPTest, 96, " Stripper 123 ", " Stripper %u "},
        {"PMPA", DoPMPATest, 60, " Pumparound 123 ", " Pumparound %u "},
        {"SIDE", DoSIDETest, 84, " Side Product 123 ", " Side Product %u "},
        {"REBL", DoREBLTest, 116, "Unit: 123 - REBOILER ", "REBOILER "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string title;
        // Starts true and is cleared by the first edit that shows text. It is declared inside the
        // loop, so one form's result doesn't carry over to the next.
        bool empty = true;
        // Registered directly instead of through open(), because c.test() supplies the record and
        // the id itself. The captured locals are still alive when the step runs, since the dialog
        // opens and closes within c.test().
        vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
            title = d->windowTitle().toStdString();
            for (QLineEdit* e : d->findChildren<QLineEdit*>())
                empty = empty && e->text().isEmpty();
            EXPECT_TRUE(vq4::test::savePicture(d, (std::string("dlggen4_") + c.key).c_str()));
            d->OnCommand(vq4::IdOK4);
        });
        EXPECT_EQ(c.test(), 1);
        EXPECT_EQ(title, c.titled123);
        EXPECT_TRUE(empty);
        // Unit id 0 keeps the template's caption, placeholder included; zeros come back zero.
        SectionRecord zero(c.size, 0);
        // The same title variable is filled again here, which is why the caption for item 123 has
        // to be checked before this second opening.
        EXPECT_EQ(open(c.key, zero, 0,
                       [&](vq4::GenDlg* d) {
                           title = d->windowTitle().toStdString();
                           d->OnCommand(vq4::IdOK4);
                       }),
                  1);
        EXPECT_EQ(title, c.titled0);
        EXPECT_EQ(zero, SectionRecord(c.size, 0));
    }
}

TEST_F(SectionDialogs, FieldsNotShownStayAndTheParticularFieldsTravelAsTheyShould)
{
    // Pumparound: 28, 32, 48 and 52 are not shown; the duty is in exponent form.
    SectionRecord p(60, 0);
    // A third has no short decimal form, so a field that went through an edit's text would come
    // back changed. Adding the offset gives each field its own value, 28.333334 at byte 28 for
    // example, so an exchange of two fields would show as well.
    for (unsigned at : {28u, 32u, 48u, 52u})
        putSection(p, at, 1.0f / 3.0f + float(at));
    putSection(p, 36, 12345.0f);
    std::string duty;
    EXPECT_EQ(open("PMPA", p, 2,
                   [&](vq4::GenDlg* d) {
                       // Read before OK, while the dialog still exists. 12345 appears with one
                       // digit before the point and four after it, which loses nothing of this
                       // value.
                       duty = d->itemAs<QLineEdit>(8867)->text().toStdString();
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(duty, "1.2345e+04");
    for (unsigned at : {28u, 32u, 48u, 52u})
        EXPECT_EQ(sectionAt(p, at), 1.0f / 3.0f + float(at)) << at;

    // Stripper: the component is a number typed at byte 60, not a list choice.
    SectionRecord s(96, 0);
    // The record starts as zeros, so the 3.0 found at byte 60 can only have come from the typed
    // text.
    EXPECT_EQ(open("STRP", s, 1,
                   [&](vq4::GenDlg* d) {
                       d->itemAs<QLineEdit>(10998)->setText("3");
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(sectionAt(s, 60), 3.0f);

    // Reboiler: a presence of 2.0 is checked and comes back 1.0; 76 to 96 are not shown; the
    // components are positions in the job's list.
    SectionRecord b(116, 0);
    putSection(b, 4, 2.0f);
    // Six floats, 81.5 at byte 76 up to 101.5 at byte 96. Each is exact in binary and differs from
    // its neighbours.
    for (unsigned at = 76; at <= 96; at += 4)
        putSection(b, at, 5.5f + float(at));
    // Component positions in the record count from 1, with 0 for no choice, while GetCompName
    // counts from 0. Positions 1 and 2 are therefore checked below against names 0 and 1.
    putSection(b, 104, 1);
    putSection(b, 108, 2);
    bool checked = false;
    std::string ci, cj;
    EXPECT_EQ(open("REBL", b, 8,
                   [&](vq4::GenDlg* d) {
                       checked = d->itemAs<QAbstractButton>(9380)->isChecked();
                       ci = d->itemAs<QComboBox>(9400)->currentText().toStdString();
                       cj = d->itemAs<QComboBox>(9401)->currentText().toStdString();
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(ci, GetCompArray()->GetCompName(0));
    EXPECT_EQ(cj, GetCompArray()->GetCompName(1));
    // Any nonzero presence seems the same on screen, so the stored value is checked too: OK writes
    // the state of the box, not the 2.0 it was opened with.
    EXPECT_EQ(sectionAt(b, 4), 1.0f);
    EXPECT_EQ(sectionAt(b, 104), 1.0f);
    EXPECT_EQ(sectionAt(b, 108), 2.0f);
    for (unsigned at = 76; at <= 96; at += 4)
        EXPECT_EQ(sectionAt(b, at), 5.5f + float(at)) << at;

    // Side product: 44 to 68 are not shown.
    SectionRecord sp(84, 0);
    // Seven floats, bytes 44 to 71. 9.25 is exact in binary, so the check after OK can ask for
    // equality.
    for (unsigned at = 44; at <= 68; at += 4)
        putSection(sp, at, 9.25f);
    EXPECT_EQ(open("SIDE", sp, 3, [](vq4::GenDlg* d) { d->OnCommand(vq4::IdOK4); }), 1);
    for (unsigned at = 44; at <= 68; at += 4)
        EXPECT_EQ(sectionAt(sp, at), 9.25f) << at;
}

TEST_F(SectionDialogs, ATemperatureBelowAbsoluteZeroKeepsTheDialogOpen)
{
    // Temperatures in R (option 0): the range is 0 to 10000 R, so -5 is refused.
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, 0);
    SectionRecord r(84, 0);
    // A nonzero field makes the final comparison meaningful: on an all-zero record, a dialog that
    // cleared its fields would go unnoticed.
    putSection(r, 36, 600);
    const SectionRecord before = r;
    bool stayed = false;
    EXPECT_EQ(open("SIDE", r, 1,
                   [&](vq4::GenDlg* d) {
                       d->itemAs<QLineEdit>(10737)->setText("-5");
                       // This OK is expected to be refused. Pending events are processed before
                       // the active modal widget is read, so that a dialog on its way to closing
                       // isn't taken for one that stayed.
                       d->OnCommand(vq4::IdOK4);
                       QApplication::processEvents();
                       stayed = QApplication::activeModalWidget() == d;
                       // Needed to end the dialog after the refused OK; without it open() would
                       // not return. It is also why the expected result is 0.
                       d->OnCommand(vq4::IdCancel4);
                   }),
              0);
    EXPECT_TRUE(stayed);
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "Please specify a value in the range 0 to 10000");
    EXPECT_EQ(r, before);
}

TEST_F(SectionDialogs, TheTowerEditMenuChoosesOneOptionOfEleven)
{
    // Joins the captions of all checked buttons among the eleven ids 7260 to 7270. Two checked at
    // once would give a joined text that matches no expected caption, and none checked gives an
    // empty string, so one comparison also proves that the choice is single.
    const auto checkedOption = [](vq4::GenDlg* d) {
        std::string text;
        for (int id = 7260; id <= 7270; ++id)
            if (d->itemAs<QAbstractButton>(id)->isChecked())
                text += d->itemAs<QAbstractButton>(id)->text().toStdString();
        return text;
    };
    // The question mark is no option's caption, so a step that never ran can't pass for a dialog
    // with nothing checked.
    std::string shown = "?";
    vq4::test::onDialog<vq4::GenDlg>([&](vq4::GenDlg* d) {
        shown = checkedOption(d);
        EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_EDCR"));
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoEDCRTest(), 1);
    EXPECT_EQ(shown, "Column Configuration");

    // Braces make a record of two bytes, 10 and 0, which is the 16-bit word 10 with its low byte
    // first. Parentheses, as in SectionRecord r(10, 0), would make ten zero bytes.
    SectionRecord r = {10, 0};
    EXPECT_EQ(open("EDCR", r, 0,
                   [&](vq4::GenDlg* d) {
                       shown = checkedOption(d);
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(shown, "Estimations");
    // The parentheses around the braced record are required: the preprocessor would otherwise
    // split the macro's arguments at the comma inside the braces.
    EXPECT_EQ(r, (SectionRecord {10, 0}));

    // 11 is no option: nothing checked, and OK without a choice stores 0xFFFF.
    SectionRecord none = {11, 0};
    EXPECT_EQ(open("EDCR", none, 0,
                   [&](vq4::GenDlg* d) {
                       shown = checkedOption(d);
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(none, (SectionRecord {0xFF, 0xFF}));

    // A choice made and cancelled leaves the record.
    SectionRecord kept = {3, 0};
    EXPECT_EQ(open("EDCR", kept, 0,
                   [&](vq4::GenDlg* d) {
                       // A click changes the dialog's choice but not the record, which is written
                       // on OK. The option stored as 3 must therefore survive the Cancel that
                       // follows.
                       d->itemAs<QAbstractButton>(7265)->click();
                       d->OnCommand(vq4::IdCancel4);
                   }),
              0);
    EXPECT_EQ(kept, (SectionRecord {3, 0}));
}

TEST_F(SectionDialogs, TheMainColumnAndCondenserDialogs)
{
    // A zeroed condenser: box clear, "0 Total", no components, every edit empty; OK keeps the
    // zeros and bytes 100 to 119, which the dialog does not own.
    SectionRecord c(136, 0);
    for (unsigned at = 100; at < 120; at += 4)
        putSection(c, at, 3.5f);
    // The copy is taken after the loop, so it holds 3.5 at bytes 100 to 119 as well as the zeros
    // elsewhere. One comparison with it covers both the fields shown and those kept.
    const SectionRecord zeros = c;
    bool clear = false, empty = true;
    std::vector<std::string> lists;
    std::string title;
    EXPECT_EQ(open("COND", c, 9,
                   [&](vq4::GenDlg* d) {
                       title = d->windowTitle().toStdString();
                       clear = !d->itemAs<QAbstractButton>(6480)->isChecked();
                       // The order of the ids fixes the order of the expected texts: 6481 gives "0
                       // Total", and the component lists 6507 and 6508 give "No selection".
                       for (int id : {6481, 6507, 6508})
                           lists.push_back(d->itemAs<QComboBox>(id)->currentText().toStdString());
                       for (QLineEdit* e : d->findChildren<QLineEdit*>())
                           empty = empty && e->text().isEmpty();
                       EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_COND"));
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(title, "Unit: 9 -  CONDENSER ");
    EXPECT_TRUE(clear);
    EXPECT_TRUE(empty);
    EXPECT_EQ(lists, (std::vector<std::string> {"0 Total", "No selection", "No selection"}));
    EXPECT_EQ(c, zeros);
    // 1.5 in the presence field checks the box and comes back 1.0.
    putSection(c, 20, 1.5f);
    // Reopens the record the first OK left, with just the presence field changed.
    EXPECT_EQ(open("COND", c, 9, [](vq4::GenDlg* d) { d->OnCommand(vq4::IdOK4); }), 1);
    EXPECT_EQ(sectionAt(c, 20), 1.0f);

    // Main column: feed stages shown as whole numbers and returned.
    SectionRecord m(64, 0);
    putSection(m, 24, 3.0f);
    putSection(m, 60, 3.0f);
    std::string first, last;
    EXPECT_EQ(open("COLM", m, 9,
                   [&](vq4::GenDlg* d) {
                       first = d->itemAs<QLineEdit>(6366)->text().toStdString();
                       last = d->itemAs<QLineEdit>(6375)->text().toStdString();
                       EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_COLM"));
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(first, "3");
    EXPECT_EQ(last, "3");
    EXPECT_EQ(sectionAt(m, 24), 3.0f);
    EXPECT_EQ(sectionAt(m, 60), 3.0f);
    // Cancel leaves either record.
    const SectionRecord keptM = m;
    // Uses the record as the OK above returned it. The typed 12 must be dropped on Cancel, so the
    // whole record is compared with its copy.
    EXPECT_EQ(open("COLM", m, 9,
                   [](vq4::GenDlg* d) {
                       d->itemAs<QLineEdit>(6360)->setText("12");
                       d->OnCommand(vq4::IdCancel4);
                   }),
              0);
    EXPECT_EQ(m, keptM);
}

TEST_F(SectionDialogs, TheRecirculationAndBatchPlotDialogs)
{
    SectionRecord z(20, 0);
    bool empty = true;
    EXPECT_EQ(open("BRZERO", z, 5,
                   [&](vq4::GenDlg* d) {
                       for (QLineEdit* e : d->findChildren<QLineEdit*>())
                           empty = empty && e->text().isEmpty();
                       EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_BRZERO"));
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_TRUE(empty);
    EXPECT_EQ(z, SectionRecord(20, 0));

    // A zeroed plot record: all steps, the first items, no components.
    SectionRecord p(32, 0);
    std::vector<std::string> lists;
    EXPECT_EQ(open("PHIST", p, 5,
                   [&](vq4::GenDlg* d) {
                       // Texts are collected in the order of these ids, which the expected list
                       // below follows.
                       for (int id : {8631, 8632, 8634, 8635, 8636, 8645})
                           lists.push_back(d->itemAs<QComboBox>(id)->currentText().toStdString());
                       EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_PHIST"));
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(lists,
              (std::vector<std::string> {"0. Mole fractions", "0. Not needed", "Liquid phase",
                                         "Time", "No selection", "No selection"}));
    EXPECT_EQ(p, SectionRecord(32, 0));

    // A component beyond the job's two shows nothing and is stored as 65535; object 6 with
    // stage 0 is kept; ethanol (2) stays.
    p[4] = 6;
    // The fields here are 16-bit words with the low byte first. Setting p[12] to 2 and leaving
    // p[13] at 0 makes the word 2; likewise p[14] makes the word 3, one past the job's last
    // component.
    p[12] = 2;
    p[14] = 3;
    EXPECT_EQ(open("PHIST", p, 5, [](vq4::GenDlg* d) { d->OnCommand(vq4::IdOK4); }), 1);
    EXPECT_EQ(p[4], 6);
    EXPECT_EQ(p[6], 0);
    EXPECT_EQ(p[12], 2);
    // Both bytes are checked, since 65535 fills the word where 3 used only its low byte.
    EXPECT_EQ(p[14], 0xFF);
    EXPECT_EQ(p[15], 0xFF);
    // Cancel leaves every byte.
    const SectionRecord kept = p;
    // The record now holds the 65535 stored by the last OK, so this also shows that opening such a
    // record and cancelling doesn't alter it.
    EXPECT_EQ(open("PHIST", p, 5,
                   [](vq4::GenDlg* d) {
                       d->itemAs<QLineEdit>(8630)->setText("4");
                       d->OnCommand(vq4::IdCancel4);
                   }),
              0);
    EXPECT_EQ(p, kept);
}

TEST_F(SectionDialogs, TrayConditionsTraySelectionAndProfileOptions)
{
    // A tray number shown "%4.0f": 12 shows "12"; a typed 12.6 is stored as 12.6. Fractions keep
    // five significant digits. A component beyond the job's list is stored as -1.0.
    SectionRecord g(128, 0);
    putSection(g, 0, 12.0f);
    putSection(g, 16, 0.000123456f);
    putSection(g, 88, 7);
    std::string tray, fraction, title;
    EXPECT_EQ(open("STGX", g, 3,
                   [&](vq4::GenDlg* d) {
                       // The shown texts are read before 12.6 is typed, because setText replaces
                       // the 12 that the test wants to see.
                       title = d->windowTitle().toStdString();
                       tray = d->itemAs<QLineEdit>(10920)->text().toStdString();
                       fraction = d->itemAs<QLineEdit>(10938)->text().toStdString();
                       d->itemAs<QLineEdit>(10920)->setText("12.6");
                       EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_STGX"));
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(title, " Tray Condition 3 ");
    EXPECT_EQ(tray, "12");
    EXPECT_EQ(fraction, "0.00012346");
    EXPECT_EQ(sectionAt(g, 0), 12.6f);
    // OK stores what the edit shows even when nobody typed in it: 0.000123456 was displayed as
    // 0.00012346, and that shorter value is what comes back.
    EXPECT_EQ(sectionAt(g, 16), 0.00012346f);
    EXPECT_EQ(sectionAt(g, 88), -1.0f);

    // Tray range: an empty edit stores 0, "3.9" stores 3.
    SectionRecord t(4, 0);
    // The record is two 16-bit words. The edit left empty gives the first word, and the typed one
    // gives the second, where the fraction is cut off and not rounded: 3.9 becomes the bytes 3, 0.
    EXPECT_EQ(open("ASKTRAY", t, 2,
                   [](vq4::GenDlg* d) {
                       d->itemAs<QLineEdit>(5231)->setText("3.9");
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(t, (SectionRecord {0, 0, 3, 0}));

    // Profile options: flags of 2 and 65535 are checked and stored as 1; a component beyond
    // the list stores 65535.
    SectionRecord w(40, 0);
    // Flags and component are 16-bit words, low byte first: 2 at byte 0, 65535 at byte 2, and 9 at
    // byte 20 in a job of two components.
    w[0] = 2;
    w[2] = 0xFF;
    w[3] = 0xFF;
    w[20] = 9;
    bool first = false, second = false;
    EXPECT_EQ(open("PLTW", w, 2,
                   [&](vq4::GenDlg* d) {
                       first = d->itemAs<QAbstractButton>(8840)->isChecked();
                       second = d->itemAs<QAbstractButton>(8841)->isChecked();
                       EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_PLTW"));
                       d->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[2], 1);
    // The high byte was 0xFF before, so it must be seen to return to 0 for the word to be 1.
    EXPECT_EQ(w[3], 0);
    EXPECT_EQ(w[20], 0xFF);
    EXPECT_EQ(w[21], 0xFF);
}
