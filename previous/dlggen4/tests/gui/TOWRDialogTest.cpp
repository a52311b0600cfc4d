// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rigorous distillation sheet opened through the engine's keyword forms on a job of water
/// and ethanol: the zeroed record, lists from code -1, stage numbers and duties at their display
/// precision, component positions within and beyond the job's list, the range of the number of
/// sections, the user's units, and a picture of every page.
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/gui/SCDS.h"
#include "previous/dlggen4/gui/SHOR.h"
#include "previous/dlggen4/gui/TOWR.h"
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

using Record = std::vector<unsigned char>;

// The offset counts bytes, not floats, and at + 4 must not pass the end of the record, as nothing
// here checks it. Copying the bytes avoids reading the byte array through a float pointer.
void putTowr(Record& r, unsigned at, float v)
{
    std::memcpy(r.data() + at, &v, 4);
}

float towrAt(const Record& r, unsigned at)
{
    float v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}

// Pages are counted from 0 here, while the comments and picture names count from 1. The result is
// null if the page is of another type.
tav::res::ResourceDialog* towrPage(vq4::BaseSheet* s, int index)
{
    return dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(index));
}

std::string comboText(vq4::BaseSheet* s, int page, int id)
{
    auto* c = towrPage(s, page)->itemAs<QComboBox>(id);
    return c ? c->currentText().toStdString() : "<none>";
}

class TowrSheet : public vq4::test::WaterEthanolJob
{
protected:
    // The application object comes first, since no widget can be made without it. The dialogs are
    // installed before a test asks for a form by its keyword.
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        vq4::LoadJobEUProfile();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        vq4::DeleteJobEUProfile();
    }
    // The step has to be registered before the form is opened, because Do_SS_Form returns only
    // once the sheet is closed. The step must therefore end with OK, which gives 1, or Cancel,
    // which gives 0. The record is changed in place.
    int open(Record& r, int id, vq4::test::DialogStep<vq4::BaseSheet> step)
    {
        vq4::test::onDialog<vq4::BaseSheet>(step);
        return vq4::Do_SS_Form("TOWR", r.data(), id, 0);
    }
    tav::test::ModalWatchdog m_watchdog;
};

} // namespace

TEST_F(TowrSheet, AZeroedRecordOpensOnTheFirstCodesAndComesBackZero)
{
    // The component positions used in these tests rest on this count: 1 and 2 name a component,
    // and 3 is the first position beyond the list.
    ASSERT_EQ(GetCompArray()->GetSize(), 2);
    std::vector<std::string> shown;
    std::string title;
    // This only registers the step; it runs when DoTOWRTest below opens the sheet.
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        title = s->windowTitle().toStdString();
        // The texts are read before any page is switched to, so the combos of the later pages must
        // already be filled when the sheet opens.
        shown = {comboText(s, 0, 11320), comboText(s, 1, 11350), comboText(s, 1, 11354),
                 comboText(s, 1, 11359), comboText(s, 3, 11390), comboText(s, 3, 11391),
                 comboText(s, 3, 11392), comboText(s, 3, 11393), comboText(s, 4, 11410),
                 comboText(s, 4, 11411), comboText(s, 0, 11334), comboText(s, 1, 11361)};
        for (int p = 0; p < 5; ++p) {
            s->SetActivePage(p);
            EXPECT_TRUE(
                vq4::test::savePicture(s, ("dlggen4_TOWR_page" + std::to_string(p + 1)).c_str()));
        }
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoTOWRTest(), 1);
    EXPECT_NE(title.find("RIGOROUS INSIDE-OUT DISTILLATION (TOWR)"), std::string::npos);
    EXPECT_NE(title.find("123"), std::string::npos);
    // The order is that of the combos read into shown. A zero selects the item coded 0, or "No
    // selection" for a component.
    const std::vector<std::string> want = {"0 TOTAL or NO condenser",
                                           "0  No condenser",
                                           "0  No reboiler",
                                           "0  NO tray specifi"
                                           "cation",
                                           "Off",
                                           "Tray column",
                                           "Valve tray",
                                           "Carbon steel",
                                           "Fixed head",
                                           "Carbon steel",
                                           "No selection",
                                           "No selection"};
    EXPECT_EQ(shown, want);

    // 444 bytes are 111 floats. Here OK is pressed without visiting any other page, and the lists
    // must still write 0 rather than -1.
    Record zero(444, 0);
    EXPECT_EQ(open(zero, 7, [](vq4::BaseSheet* s) { s->OnCommand(vq4::IdOK4); }), 1);
    EXPECT_EQ(zero, Record(444, 0));
}

TEST_F(TowrSheet, OkRoundsToWhatIsShownAndKeepsTheFieldsItDoesNotShow)
{
    Record r(444, 0);
    for (unsigned at = 0; at < 444; at += 4)
        putTowr(r, at, 0);        // every field given below
    putTowr(r, 0, 2.6f);          // stages "%4.0f": 3
    putTowr(r, 56, -1);           // condenser mode -1: the first item, back as -1
    putTowr(r, 76, 4);            // reboiler mode 4: "4  Bottom mole flowrate"
    putTowr(r, 152, -1234567.0f); // duty "%12.4g": -1.235e+06
    putTowr(r, 136, 2);           // ethanol on page 1
    putTowr(r, 140, 3);           // beyond the two components, on page 1 (shown): -1
    putTowr(r, 204, 9);           // beyond the list on page 2, never opened: kept
    putTowr(r, 292, 12345.6f);    // a cost "%12.0f": 12346
    // Each hidden field gets its own value, such as 253.25 at 176. These fractions are exact in
    // binary, and the fields are later compared byte by byte.
    for (unsigned at : {176u, 228u, 284u, 408u, 412u, 416u, 420u, 424u, 428u})
        putTowr(r, at, 77.25f + float(at)); // not shown: never written
    // The copy serves twice: as the reference for the hidden fields, and as the unchanged input of
    // the second opening.
    const Record before = r;
    std::string condenser, reboiler, comp1, comp2;
    EXPECT_EQ(open(r, 3,
                   [&](vq4::BaseSheet* s) {
                       comp1 = comboText(s, 0, 11334);
                       comp2 = comboText(s, 0, 11338);
                       // Reading a combo through GetPage does not count as opening its page; the
                       // position at 204 stays 9 after these two reads.
                       condenser = comboText(s, 1, 11350);
                       reboiler = comboText(s, 1, 11354);
                       s->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(comp1, GetCompArray()->GetCompName(1));
    // A position beyond the list leaves the combo without a selection, and on a page that has been
    // shown OK writes that back as -1.
    EXPECT_EQ(comp2, "");
    EXPECT_EQ(condenser, "-1 No condenser spec (see tray spec)");
    EXPECT_EQ(reboiler, "4  Bottom mole flowrate");
    EXPECT_EQ(towrAt(r, 0), 3.0f);
    EXPECT_EQ(towrAt(r, 56), -1.0f);
    EXPECT_EQ(towrAt(r, 76), 4.0f);
    EXPECT_EQ(towrAt(r, 152), -1.235e6f);
    EXPECT_EQ(towrAt(r, 136), 2.0f);
    EXPECT_EQ(towrAt(r, 140), -1.0f);
    EXPECT_EQ(towrAt(r, 204), 9.0f) << "page 2 was never opened";
    // The step does not switch pages, yet this cost is still rounded. The rule that an unopened
    // page keeps its value is checked here only for the component position at 204.
    EXPECT_EQ(towrAt(r, 292), 12346.0f);
    for (unsigned at : {176u, 228u, 284u, 408u, 412u, 416u, 420u, 424u, 428u})
        EXPECT_EQ(std::memcmp(r.data() + at, before.data() + at, 4), 0) << at;

    // Opened on page 2, the component beyond the list is stored as -1.
    Record q = before;
    EXPECT_EQ(open(q, 3,
                   [&](vq4::BaseSheet* s) {
                       // This switch is what makes the difference from the first opening, and it
                       // turns the 9 into -1.
                       s->SetActivePage(1);
                       s->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(towrAt(q, 204), -1.0f);
}

TEST_F(TowrSheet, TheNumberOfSectionsOutOfRangeKeepsTheSheetOpen)
{
    Record r(444, 0);
    // A value other than zero lets the final comparison notice if the refused OK had written to
    // this field.
    putTowr(r, 324, 1);
    const Record before = r;
    bool stayedOpen = false;
    std::string message;
    EXPECT_EQ(open(r, 3,
                   [&](vq4::BaseSheet* s) {
                       s->SetActivePage(3);
                       towrPage(s, 3)->itemAs<QLineEdit>(11405)->setText("3");
                       s->OnCommand(vq4::IdOK4);
                       // Events are handled first, so a sheet that was in fact closing would no
                       // longer be the active modal widget.
                       QApplication::processEvents();
                       stayedOpen = QApplication::activeModalWidget() == s;
                       // back() needs at least one box. Without one the message stays empty and
                       // the comparison below fails.
                       if (!host().boxes().empty())
                           message = host().boxes().back().text;
                       // The sheet is still open after the refusal, and the call to open() can end
                       // only when it is closed.
                       s->OnCommand(vq4::IdCancel4);
                   }),
              0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(message, "Please specify a value in the range 0 to 2");
    EXPECT_EQ(r, before);
}

TEST_F(TowrSheet, QuantitiesAreShownInTheUsersUnits)
{
    // Pressure option 0 is psia (internal); a top pressure of 14.6959 psia in kPa is
    // 14.6959 * 6.894757293168 = 101.32474 (NIST SP 811: 1 psi = 6.894757 kPa). A diameter of
    // 5 ft is 1.5240 m.
    int kpa = -1, metre = -1;
    // The options are found by their unit names, so the test does not depend on their order. The
    // first match is kept, and a null name is skipped.
    for (int o = 0; o < 40; ++o) {
        const char* p = vq4::GetEUString(vq4::EUI_PRESSURE, o);
        if (p && std::string(p) == "kPa" && kpa < 0)
            kpa = o;
        const char* l = vq4::GetEUString(vq4::EUI_LENGTH, o);
        if (l && std::string(l) == "m" && metre < 0)
            metre = o;
    }
    // If a unit was not found, its option is still -1, and the test stops before that is set as
    // the user's choice.
    ASSERT_GE(kpa, 0);
    ASSERT_GE(metre, 0);
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, kpa);
    vq4::SetCurEUOpt(vq4::EUI_LENGTH, metre);
    Record r(444, 0);
    putTowr(r, 40, 14.6959f);
    putTowr(r, 248, 5);
    std::string pressure, diameter, pressureUnit, diameterUnit;
    bool dutyReadOnly = false;
    EXPECT_EQ(open(r, 3,
                   [&](vq4::BaseSheet* s) {
                       pressure = towrPage(s, 0)->itemAs<QLineEdit>(11322)->text().toStdString();
                       // The static text that names a quantity's unit has the number 42001 plus
                       // the index of the quantity.
                       pressureUnit = towrPage(s, 0)->itemText(42001 + vq4::EUI_PRESSURE);
                       diameter = towrPage(s, 3)->itemAs<QLineEdit>(11396)->text().toStdString();
                       diameterUnit = towrPage(s, 3)->itemText(42001 + vq4::EUI_LENGTH);
                       dutyReadOnly = towrPage(s, 2)->itemAs<QLineEdit>(11385)->isReadOnly();
                       s->OnCommand(vq4::IdCancel4);
                   }),
              0);
    EXPECT_EQ(pressure, "101.3247");
    EXPECT_EQ(pressureUnit, "kPa");
    EXPECT_EQ(diameter, "1.5240");
    EXPECT_EQ(diameterUnit, "m");
    EXPECT_TRUE(dutyReadOnly) << "results are read-only";
    // The unit choice is not made on the sheet and would outlast it, so both quantities go back to
    // option 0.
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, 0);
    vq4::SetCurEUOpt(vq4::EUI_LENGTH, 0);
}

TEST_F(TowrSheet, TheShortcutColumnSheet)
{
    // A zeroed record: the rating mode, a total condenser, no keys; OK stores mode 1.0 only.
    std::vector<std::string> shown;
    bool resultsReadOnly = true;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        shown = {comboText(s, 0, 10700), comboText(s, 0, 10701), comboText(s, 0, 10704),
                 comboText(s, 0, 10706)};
        // One field that can be edited turns the flag false, and later fields cannot turn it back.
        for (QLineEdit* e : towrPage(s, 1)->findChildren<QLineEdit*>())
            resultsReadOnly = resultsReadOnly && e->isReadOnly();
        for (int p = 0; p < 2; ++p) {
            s->SetActivePage(p);
            EXPECT_TRUE(
                vq4::test::savePicture(s, ("dlggen4_SHOR_page" + std::to_string(p + 1)).c_str()));
        }
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoSHORTest(), 1);
    EXPECT_EQ(shown, (std::vector<std::string> {"1 Rating; Fenske-Underwood-Gilliland (FUG)",
                                                "0 Total", "No selection", "No selection"}));
    EXPECT_TRUE(resultsReadOnly);
    Record zero(80, 0);
    vq4::test::onDialog<vq4::BaseSheet>([](vq4::BaseSheet* s) { s->OnCommand(vq4::IdOK4); });
    EXPECT_EQ(vq4::Do_SS_Form("SHOR", zero.data(), 2, 0), 1);
    Record want(80, 0);
    // The codes of this list start at 1, so a stored 0 selects the first item and comes back as 1.
    // The other 19 floats must stay zero.
    putTowr(want, 0, 1);
    EXPECT_EQ(zero, want);

    // Modes: 3.0 the third entry, the second chosen stores 2.0; -5 and 0.5 the first; 4 none,
    // stored back as 0.
    struct Case
    {
        float mode;
        int choose; // -1: leave the selection
        const char* shown;
        float back;
    };
    // The rows cover a code in the list, a new choice, two values below 1 and one past the end.
    // Only the last has no item to show.
    const Case cases[] = {
        {3.0f, -1, "3 Design; FUG with Kirkbride feed tray location", 3.0f},
        {3.0f, 1, "3 Design; FUG with Kirkbride feed tray location", 2.0f},
        {-5.0f, -1, "1 Rating; Fenske-Underwood-Gilliland (FUG)", 1.0f},
        {0.5f, -1, "1 Rating; Fenske-Underwood-Gilliland (FUG)", 1.0f},
        {4.0f, -1, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Record r(80, 0);
        putTowr(r, 0, c.mode);
        putTowr(r, 4, 2); // ethanol as the light key
        std::string mode, light;
        vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
            // The text is read before a new item is chosen, so shown describes the stored mode
            // even in the row that stores another.
            mode = comboText(s, 0, 10700);
            light = comboText(s, 0, 10704);
            // The index counts from 0 and the code from 1, so choosing index 1 stores 2.0.
            if (c.choose >= 0)
                towrPage(s, 0)->itemAs<QComboBox>(10700)->setCurrentIndex(c.choose);
            s->OnCommand(vq4::IdOK4);
        });
        EXPECT_EQ(vq4::Do_SS_Form("SHOR", r.data(), 2, 0), 1);
        EXPECT_EQ(mode, c.shown);
        // Stored positions count from 1 and GetCompName from 0, so position 2 is name 1.
        EXPECT_EQ(light, GetCompArray()->GetCompName(1));
        EXPECT_EQ(towrAt(r, 0), c.back);
        EXPECT_EQ(towrAt(r, 4), 2.0f);
    }
}

TEST_F(TowrSheet, TheSimultaneousCorrectionColumnSheet)
{
    // This record is 32 bytes longer than that of TOWR: 476 bytes, or 119 floats.
    Record r(444 + 32, 0);
    for (unsigned at : {132u, 140u, 228u, 284u})
        putTowr(r, at, 6.125f + float(at)); // not shown: never written
    putTowr(r, 24, 2.7f);                   // condenser type: index 2, back as 2.0
    putTowr(r, 32, 20.0f);                  // condenser mode beyond the list: none, back as -1.0
    putTowr(r, 40, 2.0f);                   // ethanol
    putTowr(r, 292, 12345.6f);              // "%12.0f": 12346
    putTowr(r, 200, 0.25f);                 // reactive distillation: checked, back as 1.0
    const Record before = r;
    std::vector<std::string> shown;
    bool reactive = false;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        shown = {comboText(s, 0, 10380), comboText(s, 1, 10410), comboText(s, 1, 10412),
                 comboText(s, 1, 10415), comboText(s, 3, 10470)};
        // The stored 0.25 already counts as checked. OK then writes the plain 1.0 of a checked
        // button, so the fraction is lost.
        reactive = towrPage(s, 0)->itemAs<QAbstractButton>(10395)->isChecked();
        for (int p = 0; p < 5; ++p) {
            s->SetActivePage(p);
            EXPECT_TRUE(
                vq4::test::savePicture(s, ("dlggen4_SCDS_page" + std::to_string(p + 1)).c_str()));
        }
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("SCDS", r.data(), 5, 0), 1);
    // The empty text belongs to the condenser mode 20, which matches no item and is stored as -1
    // below.
    EXPECT_EQ(shown,
              (std::vector<std::string> {"2 Total with decant", "", GetCompArray()->GetCompName(1),
                                         "0  No reboiler", "Off"}));
    EXPECT_TRUE(reactive);
    EXPECT_EQ(towrAt(r, 24), 2.0f);
    EXPECT_EQ(towrAt(r, 32), -1.0f);
    EXPECT_EQ(towrAt(r, 40), 2.0f);
    EXPECT_EQ(towrAt(r, 292), 12346.0f);
    EXPECT_EQ(towrAt(r, 200), 1.0f);
    for (unsigned at : {132u, 140u, 228u, 284u})
        EXPECT_EQ(std::memcmp(r.data() + at, before.data() + at, 4), 0) << at;

    // Three sections are refused (0 to 2); Cancel then leaves all 476 bytes.
    const Record kept = r;
    bool stayed = false;
    // The second opening starts from the record the first OK has written, so the copy to compare
    // with was taken after that OK.
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        s->SetActivePage(3);
        towrPage(s, 3)->itemAs<QLineEdit>(10485)->setText("3");
        s->OnCommand(vq4::IdOK4);
        QApplication::processEvents();
        stayed = QApplication::activeModalWidget() == s;
        s->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("SCDS", r.data(), 5, 0), 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(r, kept);
}
