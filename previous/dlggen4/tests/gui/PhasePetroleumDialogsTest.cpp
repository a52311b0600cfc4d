// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase-behaviour tool, petroleum characterisation and composite heat curve dialogs, each
/// opened through the
/// engine's keyword forms on the water and ethanol job: one table of the keys (bound, a zero
/// record back as the key's zero pattern, Cancel and the view mode keeping every byte, the test
/// entry, a picture of each) and one table of the cases their fields must meet.
#include "basekit/SysSettings.h"
#include "previous/dlggen4/gui/BINX.h"
#include "previous/dlggen4/gui/COMPHC.h"
#include "previous/dlggen4/gui/CORR.h"
#include "previous/dlggen4/gui/CORRX.h"
#include "previous/dlggen4/gui/ENVL.h"
#include "previous/dlggen4/gui/HYDR.h"
#include "previous/dlggen4/gui/PASSAY.h"
#include "previous/dlggen4/gui/PLLE.h"
#include "previous/dlggen4/gui/PPRO.h"
#include "previous/dlggen4/gui/STID.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"

#include <QAbstractButton>
#include <QComboBox>

#include <cstdlib>

namespace {

using vq4::test::UnitRecord;

// Drives the tool dialogs from two tables: these rows give a keyword, a record size and a test
// entry to the tests that repeat the same checks for each key, and PhaseCase rows give single
// fields their set-up, steps and check. In both, openForm shows the dialog on a byte record and
// calls back while it is open, and the record is inspected after it has closed. The helpers
// between the tables read controls by id and turn a range of button ids into an index.
struct PhaseKey
{
    const char* key;
    // Bytes in the record. The patterned record of the second test has the same length, and the
    // largest, 106, is short enough that no byte value of that pattern repeats.
    unsigned size;
    int (*test)();
    /// What a zero record holds after OK where it is not 0.
    void (*zeroPattern)(UnitRecord&) = nullptr;
};

// Rows that stop after the test entry take the null zeroPattern, meaning that a zero record must
// return as zeros.
const PhaseKey PhaseKeys[] = {
    {"ENVL", 28, DoENVLTest},
    {"PLLE", 36, DoPLLETest},
    {"BINX", 48, DoBINXTest},
    {"HYDR", 16, DoHYDRTest},
    {"PPRO", 16, DoPPROTest},
    {"STID", 40, DoSTIDTest},
    // The groups stored from 1 take 1 for their first button; CORR's third group keeps 0.
    {"PASSAY", 2, DoPASSAYTest, [](UnitRecord& r) { vq4::test::putUnitWord(r, 0, 1); }},
    {"CORR", 6, DoCORRTest,
     [](UnitRecord& r) {
         vq4::test::putUnitWord(r, 0, 1);
         vq4::test::putUnitWord(r, 2, 1);
     }},
    {"COMPHC", 106, DoCOMPHCTest},
    {"CORRX", 4, DoCORRXTest,
     [](UnitRecord& r) {
         vq4::test::putUnitWord(r, 0, 1);
         vq4::test::putUnitWord(r, 2, 1);
     }},
};

class PhasePetroleumDialogs : public vq4::test::UnitDialogJob
{
protected:
    // Runs after each test of the fixture, a failed one included. The settings caches are reset
    // first, and the base class is called by name because this override replaces its clean-up.
    void TearDown() override
    {
        tav::resetSettingsCaches();
        vq4::test::UnitDialogJob::TearDown();
    }
};

float phaseAt(const UnitRecord& r, unsigned offset)
{
    return vq4::test::unitFloat(r, offset);
}

void phasePut(UnitRecord& r, unsigned offset, float v)
{
    vq4::test::putUnitFloat(r, offset, v);
}

int phaseListIndex(QWidget* d, int id)
{
    auto* c = vq4::test::control<QComboBox>(d, id);
    // Returns -2 for a missing list, because -1 is already Qt's answer for a list with nothing
    // selected.
    return c ? c->currentIndex() : -2;
}

bool phaseChecked(QWidget* d, int id)
{
    // QAbstractButton is the common base of radio buttons and check boxes, so one helper serves
    // both. A missing id reads as not checked.
    auto* b = vq4::test::control<QAbstractButton>(d, id);
    return b && b->isChecked();
}

/// The button of the group from `first` to `last` that is checked; -1 for none.
int phaseCheckedButton(QWidget* d, int first, int last)
{
    // Needs the ids of a group to be consecutive and returns the distance from the first: 7905 in
    // the group 7902 to 7906 gives 3. This is the index from 0, so groups stored from 1 hold one
    // more.
    for (int id = first; id <= last; ++id)
        if (phaseChecked(d, id))
            return id - first;
    return -1;
}

void phaseOk(QDialog* d)
{
    vq4::test::pressOk(d);
}

} // namespace

TEST_F(PhasePetroleumDialogs, EveryKeyIsBoundGivesItsZeroPatternAndHasAPicture)
{
    EXPECT_TRUE(vq4::GenTemplatesRefused().empty()) << "a template id is taken by another library";
    for (const PhaseKey& k : PhaseKeys) {
        SCOPED_TRACE(k.key);
        bool bound = false;
        for (const auto& e : vq4::ssFormTable())
            if (std::string(e.keyword) == k.key)
                bound = e.dialog != nullptr;
        EXPECT_TRUE(bound);

        // A zero record: every edit empty, nothing chosen in the component lists, the first
        // item of each list and the first button of each group, no box checked.
        UnitRecord r(k.size, 0);
        bool editsEmpty = true;
        EXPECT_EQ(vq4::test::openForm(
                      k.key, r,
                      [&](QDialog* d) {
                          // Visits the forms behind the front page as well, and a single edit that
                          // shows text makes the flag false.
                          for (auto* f : vq4::test::formsOf(d))
                              for (QLineEdit* e : f->findChildren<QLineEdit*>())
                                  editsEmpty = editsEmpty && e->text().isEmpty();
                          EXPECT_TRUE(
                              vq4::test::savePicture(d, (std::string("dlggen4_") + k.key).c_str()));
                          phaseOk(d);
                      },
                      0),
                  1);
        EXPECT_TRUE(editsEmpty);
        UnitRecord want(k.size, 0);
        if (k.zeroPattern)
            k.zeroPattern(want);
        EXPECT_EQ(r, want);

        // The test entry opens on a zero record of the key's size as unit 123.
        std::string title;
        vq4::test::onDialog<QDialog>([&](QDialog* d) {
            // Reads the title while the dialog still exists. If the handler never ran, the title
            // would stay empty and the search for 123 below would fail, so no separate flag is
            // needed.
            title = d->windowTitle().toStdString();
            phaseOk(d);
        });
        EXPECT_EQ(k.test(), 1);
        EXPECT_NE(title.find("123"), std::string::npos) << title;
    }
}

TEST_F(PhasePetroleumDialogs, CancelAfterAnEditAndTheViewModeLeaveEveryByte)
{
    for (const PhaseKey& k : PhaseKeys) {
        SCOPED_TRACE(k.key);
        UnitRecord r(k.size);
        for (unsigned i = 0; i < k.size; ++i)
            r[i] = static_cast<unsigned char>(i * 7 + 1);
        const UnitRecord before = r;
        EXPECT_EQ(vq4::test::openForm(k.key, r,
                                      [](QDialog* d) {
                                          for (auto* f : vq4::test::formsOf(d))
                                              for (QLineEdit* e : f->findChildren<QLineEdit*>())
                                                  e->setText("42");
                                          vq4::test::pressCancel(d);
                                      }),
                  0);
        EXPECT_EQ(r, before);

        bool readOnly = true;
        EXPECT_EQ(vq4::test::openForm(
                      k.key, r,
                      [&](QDialog* w) {
                          for (auto* f : vq4::test::formsOf(w))
                              for (QLineEdit* e : f->findChildren<QLineEdit*>())
                                  readOnly = readOnly && e->isReadOnly();
                          // The view is left through the dialog's own command 996 instead of the
                          // kit's Cancel, and openForm must again report 0 with the record
                          // unchanged.
                          if (auto* d = dynamic_cast<vq4::GenDlg*>(w))
                              d->OnCommand(996);
                      },
                      1, 1),
                  0);
        EXPECT_TRUE(readOnly);
        EXPECT_EQ(r, before);
    }
}

namespace {

/// One case: a record made before the dialog opens, the user's steps (ending in OK or
/// Cancel) and what the record holds afterwards.
struct PhaseCase
{
    const char* name;
    const char* key;
    unsigned size;
    // May be null, in which case the dialog opens on a zero record.
    void (*before)(UnitRecord&);
    // Has to end in an OK the dialog accepts, because the test below expects openForm to return 1
    // for every row.
    void (*steps)(QDialog*);
    // Called without a test for null, so each row must supply it.
    void (*after)(const UnitRecord&);
};

const std::vector<PhaseCase>& phaseCases()
{
    static const std::vector<PhaseCase> cases = {
        // 540 R is 300 K; 100 psia is 689.4757 kPa (NIST SP 811: 1 psi = 6.894757 kPa).
        {"EnvelopeTemperaturesAndPressureInTheUsersUnits", "ENVL", 28,
         [](UnitRecord& r) {
             // 540 / 1.8 = 300, shown with five decimals. The ids follow the offsets at four bytes
             // a field, so the pressure at 24 is edit 7346.
             phasePut(r, 0, 540.0f);
             phasePut(r, 24, 100.0f);
         },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 7340), "300.00000");
             // A stored 0 appears as an empty box and is not converted into a temperature.
             EXPECT_EQ(vq4::test::editText(d, 7341), "");
             EXPECT_NEAR(std::atof(vq4::test::editText(d, 7346).c_str()), 689.4757, 1e-3);
             auto* form = vq4::test::formsOf(d).front();
             EXPECT_EQ(form->itemText(42019), "K");
             EXPECT_EQ(form->itemText(42021), "kPa");
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             // Compared with a tolerance because the value went through the unit conversion and a
             // rounded text on its way back.
             EXPECT_NEAR(phaseAt(r, 0), 540.0, 1e-3);
             EXPECT_NEAR(phaseAt(r, 24), 100.0, 1e-3);
         }},
        {"EmptyingTheSecondVapourFractionLeavesTheOthers", "ENVL", 28,
         [](UnitRecord& r) {
             phasePut(r, 8, 0.2f);
             phasePut(r, 12, 0.4f);
             phasePut(r, 16, 0.6f);
             phasePut(r, 20, 0.8f);
         },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 7343), "0.40000");
             // Edit 7343 is the float at 12. Emptying it stores 0 in that place; the other three
             // fractions keep their positions and do not move up.
             vq4::test::typeText(d, 7343, "");
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             EXPECT_EQ(phaseAt(r, 8), 0.2f);
             EXPECT_EQ(phaseAt(r, 12), 0.0f);
             EXPECT_EQ(phaseAt(r, 16), 0.6f);
             EXPECT_EQ(phaseAt(r, 20), 0.8f);
         }},
        // The job has two components: 3 selects nothing and is stored as -1; 2.7 selects the
        // second; a check field of 0.5 or -1 shows a checked box, stored as 1.
        {"ComponentsBeyondTheJobsSelectNothingAndChecksStoreOne", "PLLE", 36,
         [](UnitRecord& r) {
             phasePut(r, 0, 3.0f);
             // The position is cut to its whole part: 2.7 selects index 2 behind "No selection"
             // and is stored as 2.0, so the fraction is lost on OK.
             phasePut(r, 4, 2.7f);
             phasePut(r, 28, 0.5f);
             phasePut(r, 32, 1.0f);
         },
         [](QDialog* d) {
             EXPECT_EQ(phaseListIndex(d, 8830), -1);
             EXPECT_EQ(phaseListIndex(d, 8831), 2);
             EXPECT_EQ(phaseListIndex(d, 8832), 0);
             EXPECT_EQ(vq4::test::listText(d, 8832), "No selection");
             EXPECT_TRUE(phaseChecked(d, 8837));
             EXPECT_EQ(vq4::test::listText(d, 8838), "Weight percent");
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             EXPECT_EQ(phaseAt(r, 0), -1.0f);
             EXPECT_EQ(phaseAt(r, 4), 2.0f);
             EXPECT_EQ(phaseAt(r, 8), 0.0f);
             EXPECT_EQ(phaseAt(r, 28), 1.0f);
             EXPECT_EQ(phaseAt(r, 32), 1.0f);
         }},
        {"ACheckOfMinusOneIsStoredAsOne", "BINX", 48, [](UnitRecord& r) { phasePut(r, 32, -1.0f); },
         [](QDialog* d) {
             EXPECT_TRUE(phaseChecked(d, 5368));
             phaseOk(d);
         },
         [](const UnitRecord& r) { EXPECT_EQ(phaseAt(r, 32), 1.0f); }},
        // The value of mode 1 is a temperature kept as typed; 7.6 points show as 8.
        {"TheDiagramsValueIsKeptAsTypedAndPointsRound", "BINX", 48,
         [](UnitRecord& r) {
             phasePut(r, 8, 1.0f);
             phasePut(r, 20, 7.6f);
         },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::listText(d, 5362), "1. Constant temperature");
             EXPECT_EQ(vq4::test::editText(d, 5365), "8");
             // The test has chosen K as the temperature unit, so a converted value would be stored
             // as 350 * 1.8 = 630. The 350 found afterwards shows that this field is left out of
             // the conversion.
             vq4::test::typeText(d, 5363, "350");
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             EXPECT_EQ(phaseAt(r, 8), 1.0f);
             EXPECT_EQ(phaseAt(r, 12), 350.0f);
             EXPECT_EQ(phaseAt(r, 20), 8.0f);
         }},
        {"AnInhibitorOutsideTheGroupChecksNoneAndStoresMinusOne", "HYDR", 16,
         [](UnitRecord& r) {
             // The group has five buttons, stored as 0 to 4, so 5 is the first value outside it.
             // With no button checked the index -1 is stored directly.
             phasePut(r, 8, 5.0f);
             phasePut(r, 12, 25.0f);
         },
         [](QDialog* d) {
             EXPECT_EQ(phaseCheckedButton(d, 7902, 7906), -1);
             EXPECT_EQ(vq4::test::editText(d, 7907), "25.000");
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             EXPECT_EQ(phaseAt(r, 8), -1.0f);
             EXPECT_EQ(phaseAt(r, 12), 25.0f);
         }},
        {"TheInhibitorsButtonIsItsIndex", "HYDR", 16, [](UnitRecord& r) { phasePut(r, 8, 3.0f); },
         [](QDialog* d) {
             EXPECT_EQ(phaseCheckedButton(d, 7902, 7906), 3);
             EXPECT_EQ(vq4::test::control<QAbstractButton>(d, 7905)->text().toStdString(), "DEG");
             phaseOk(d);
         },
         [](const UnitRecord& r) { EXPECT_EQ(phaseAt(r, 8), 3.0f); }},
        {"APropertyOfTenOrMinusOneChecksNone", "PPRO", 16,
         [](UnitRecord& r) { phasePut(r, 0, 10.0f); },
         [](QDialog* d) {
             EXPECT_EQ(phaseCheckedButton(d, 8880, 8889), -1);
             phaseOk(d);
         },
         [](const UnitRecord& r) { EXPECT_EQ(phaseAt(r, 0), -1.0f); }},
        {"APropertyOfMinusOneChecksNone", "PPRO", 16, [](UnitRecord& r) { phasePut(r, 0, -1.0f); },
         [](QDialog* d) {
             EXPECT_EQ(phaseCheckedButton(d, 8880, 8889), -1);
             phaseOk(d);
         },
         [](const UnitRecord& r) { EXPECT_EQ(phaseAt(r, 0), -1.0f); }},
        {"ThePropertyChosenIsStoredFromZero", "PPRO", 16, nullptr,
         [](QDialog* d) {
             EXPECT_EQ(phaseCheckedButton(d, 8880, 8889), 0);
             // The last of ten buttons: 8889 - 8880 = 9, stored without adding one. A zero record
             // opens with the first button checked, so 0 is a real choice here and -1 means none.
             vq4::test::control<QAbstractButton>(d, 8889)->click();
             phaseOk(d);
         },
         [](const UnitRecord& r) { EXPECT_EQ(phaseAt(r, 0), 9.0f); }},
        // A curve of 7 or a correlation of 5 selects none, stored as 0; CORR's third group of 2
        // selects none too, stored as 0xFFFF.
        {"ACurveBeyondTheGroupStoresZero", "PASSAY", 2,
         [](UnitRecord& r) { vq4::test::putUnitWord(r, 0, 7); },
         [](QDialog* d) {
             // Six buttons stored as 1 to 6. With none checked, -1 + 1 gives the 0 that is
             // written.
             EXPECT_EQ(phaseCheckedButton(d, 8600, 8605), -1);
             phaseOk(d);
         },
         [](const UnitRecord& r) { EXPECT_EQ(vq4::test::unitWord(r, 0), 0u); }},
        {"CorrelationsBeyondTheirGroupsStoreZeroAndMinusOne", "CORR", 6,
         [](UnitRecord& r) {
             // Three groups with two ways of counting: 5 is beyond the four buttons of the first
             // and becomes 0, 3 is the last button of the second and stays, and 2 is beyond the
             // two buttons of the third, which counts from 0 and so stores 0xFFFF.
             vq4::test::putUnitWord(r, 0, 5);
             vq4::test::putUnitWord(r, 2, 3);
             vq4::test::putUnitWord(r, 4, 2);
         },
         [](QDialog* d) {
             EXPECT_EQ(phaseCheckedButton(d, 6660, 6663), -1);
             EXPECT_EQ(phaseCheckedButton(d, 6664, 6666), 2);
             EXPECT_EQ(phaseCheckedButton(d, 6667, 6668), -1);
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 0), 0u);
             EXPECT_EQ(vq4::test::unitWord(r, 2), 3u);
             EXPECT_EQ(vq4::test::unitWord(r, 4), 0xFFFFu);
         }},
        {"TheInterconversionIsStoredAsItsIndex", "CORR", 6,
         [](UnitRecord& r) { vq4::test::putUnitWord(r, 4, 1); },
         [](QDialog* d) {
             EXPECT_EQ(phaseCheckedButton(d, 6667, 6668), 1);
             // The word at 0 is zero here and still shows the first button, just as a 1 would.
             // Clicking 6663, index 3, stores 4.
             EXPECT_EQ(phaseCheckedButton(d, 6660, 6663), 0);
             vq4::test::control<QAbstractButton>(d, 6663)->click();
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 0), 4u);
             EXPECT_EQ(vq4::test::unitWord(r, 4), 1u);
         }},
        {"TheSingleComponentsCorrelations", "CORRX", 4,
         [](UnitRecord& r) { vq4::test::putUnitWord(r, 2, 3); },
         [](QDialog* d) {
             EXPECT_EQ(phaseCheckedButton(d, 6674, 6676), 2);
             vq4::test::control<QAbstractButton>(d, 6671)->click();
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 0), 2u);
             EXPECT_EQ(vq4::test::unitWord(r, 2), 3u);
         }},
        // A flag of 5 comes back as 1; a zone cut of 2 checks neither button, stored as -1; a
        // slot of -1 shows 65535; edit 6434, the top of the second column, is slot 10.
        {"TheCompositeCurvesFlagsZoneCutAndIds", "COMPHC", 106,
         [](UnitRecord& r) {
             vq4::test::putUnitWord(r, 0, 5);
             vq4::test::putUnitWord(r, 102, 2);
             // Slot n lies at 2 + 2 * n and belongs to edit 6424 + n. Slot 0 is thus the word at
             // 2, slot 1 the word at 4, and edit 6434 writes slot 10 at offset 22.
             vq4::test::putUnitWord(r, 2, 0xFFFF);
             vq4::test::putUnitWord(r, 4, 31);
         },
         [](QDialog* d) {
             EXPECT_TRUE(phaseChecked(d, 6420));
             EXPECT_FALSE(phaseChecked(d, 6423));
             EXPECT_EQ(phaseCheckedButton(d, 6421, 6422), -1);
             EXPECT_EQ(vq4::test::editText(d, 6424), "65535");
             EXPECT_EQ(vq4::test::editText(d, 6426), "");
             vq4::test::typeText(d, 6434, "12");
             // Slot 1 held 31; an emptied edit must write 0 over it rather than leave the old
             // number.
             vq4::test::typeText(d, 6425, "");
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 0), 1u);
             EXPECT_EQ(vq4::test::unitWord(r, 102), 0xFFFFu);
             EXPECT_EQ(vq4::test::unitWord(r, 104), 0u);
             EXPECT_EQ(vq4::test::unitWord(r, 2), 0xFFFFu);
             EXPECT_EQ(vq4::test::unitWord(r, 4), 0u);
             EXPECT_EQ(vq4::test::unitWord(r, 22), 12u);
         }},
        {"TheEnthalpyCutAndTheIndividualCurves", "COMPHC", 106,
         [](UnitRecord& r) { vq4::test::putUnitWord(r, 104, 1); },
         [](QDialog* d) {
             EXPECT_EQ(phaseCheckedButton(d, 6421, 6422), 0);
             EXPECT_TRUE(phaseChecked(d, 6423));
             vq4::test::control<QAbstractButton>(d, 6422)->click();
             // Edit 6473 is slot 49, the last one: 2 + 2 * 49 = 100. The zone cut follows it at
             // 102, so a slot too far would overwrite that word.
             vq4::test::typeText(d, 6473, "7");
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 102), 1u);
             EXPECT_EQ(vq4::test::unitWord(r, 104), 1u);
             EXPECT_EQ(vq4::test::unitWord(r, 100), 7u);
         }},
        // 65535 is shown without sign and kept; "-5" is kept in 16 bits as 65531.
        {"StreamNumbersAreSixteenBitsWithoutSign", "STID", 40,
         [](UnitRecord& r) {
             vq4::test::putUnitWord(r, 0, 7);
             vq4::test::putUnitWord(r, 38, 65535);
         },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 10960), "7");
             EXPECT_EQ(vq4::test::editText(d, 10979), "65535");
             // Edit 10970 is the word at (10970 - 10960) * 2 = 20, and -5 in 16 bits is 65536 - 5
             // = 65531.
             vq4::test::typeText(d, 10970, "-5");
             phaseOk(d);
         },
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 0), 7u);
             EXPECT_EQ(vq4::test::unitWord(r, 20), 65531u);
             EXPECT_EQ(vq4::test::unitWord(r, 38), 65535u);
             EXPECT_EQ(vq4::test::unitWord(r, 2), 0u);
         }},
    };
    return cases;
}

} // namespace

TEST_F(PhasePetroleumDialogs, TheFieldsMeetTheirCases)
{
    // The units are chosen before any dialog opens and stay in force for the whole table. The
    // envelope case depends on them for its 300 K and its kPa figure, and the diagram case uses
    // them to show that its value is not converted.
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, vq4::test::unitOption(vq4::EUI_TEMPERATURE, "K"));
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, vq4::test::unitOption(vq4::EUI_PRESSURE, "kPa"));
    for (const PhaseCase& c : phaseCases()) {
        SCOPED_TRACE(c.name);
        UnitRecord r(c.size, 0);
        if (c.before)
            c.before(r);
        // Here 1 is fixed for all rows, so a refused or cancelled dialog is a failure, and the
        // trace names the case it belongs to.
        EXPECT_EQ(vq4::test::openForm(c.key, r, c.steps, 0), 1);
        c.after(r);
    }
}
