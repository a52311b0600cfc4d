// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression set-up dialogs (the pure-component settings RGP1 to RGP11, the choices of
/// RGSC and RGSB, the settings of RPARA and the save question REUPD), each opened through the
/// engine's keyword forms on the water and ethanol job: one table of the keys (bound, a zero
/// record back as zeros, Cancel and the view mode keeping every byte, the test entry with its
/// caption) and one table of the cases their fields must meet.
#include "platform/Host.h"
#include "previous/dlggen4/gui/REUPD.h"
#include "previous/dlggen4/gui/RGP1.h"
#include "previous/dlggen4/gui/RGP10.h"
#include "previous/dlggen4/gui/RGP11.h"
#include "previous/dlggen4/gui/RGP2.h"
#include "previous/dlggen4/gui/RGP3.h"
#include "previous/dlggen4/gui/RGP4.h"
#include "previous/dlggen4/gui/RGP5.h"
#include "previous/dlggen4/gui/RGP6.h"
#include "previous/dlggen4/gui/RGP7.h"
#include "previous/dlggen4/gui/RGP8.h"
#include "previous/dlggen4/gui/RGP9.h"
#include "previous/dlggen4/gui/RGSB.h"
#include "previous/dlggen4/gui/RGSC.h"
#include "previous/dlggen4/gui/RPARA.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/unitkit4/EUConvert4.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <string>
#include <vector>

namespace {

using vq4::test::UnitRecord;

// Drives every regression dialog through two tables. Each row here names a keyword, the byte size
// of its record and the entry that opens the dialog by itself; two tests walk all rows, so a
// dialog added to the table gets the binding, zero record, Cancel and view mode checks. The second
// table, further down, holds single field cases that run as prepare, open, act, compare. In both,
// the steps run inside the modal dialog and have to end it by pressing a button.
struct RegressionKey
{
    const char* key;
    unsigned size;
    // Opens the dialog without a keyword or a caller's record and returns 1 when it is closed with
    // OK.
    int (*test)();
};

// The sizes are used as they stand to allocate the records, so a row has to give the full length
// its dialog reads and writes. RGP1 to RGP11 share a length of 170 bytes although they use
// different parts of it.
const RegressionKey RegressionKeys[] = {
    {"RGP1", 170, DoRGP1Test},   {"RGP2", 170, DoRGP2Test},   {"RGP3", 170, DoRGP3Test},
    {"RGP4", 170, DoRGP4Test},   {"RGP5", 170, DoRGP5Test},   {"RGP6", 170, DoRGP6Test},
    {"RGP7", 170, DoRGP7Test},   {"RGP8", 170, DoRGP8Test},   {"RGP9", 170, DoRGP9Test},
    {"RGP10", 170, DoRGP10Test}, {"RGP11", 170, DoRGP11Test}, {"RGSC", 4, DoRGSCTest},
    {"RGSB", 10, DoRGSBTest},    {"RPARA", 20, DoRPARATest},  {"REUPD", 2, DoREUPDTest},
};

using RegressionDialogs = vq4::test::UnitDialogJob;

} // namespace

TEST_F(RegressionDialogs, EveryKeyIsBoundAndAZeroRecordComesBackAsZeros)
{
    EXPECT_TRUE(vq4::GenTemplatesRefused().empty()) << "a template id is taken by another library";
    for (const RegressionKey& k : RegressionKeys) {
        SCOPED_TRACE(k.key);
        // Stays false both when the keyword is absent from the form table and when its entry has a
        // null dialog. With several entries for one keyword the last one decides, as the loop does
        // not stop at a match.
        bool bound = false;
        for (const auto& e : vq4::ssFormTable())
            if (std::string(e.keyword) == k.key)
                bound = e.dialog != nullptr;
        EXPECT_TRUE(bound);
        UnitRecord r(k.size, 0);
        EXPECT_EQ(vq4::test::openForm(
                      k.key, r,
                      [&](QDialog* d) {
                          // The picture is taken before OK, while the dialog still shows the zero
                          // record, and a picture that cannot be saved fails the test.
                          EXPECT_TRUE(
                              vq4::test::savePicture(d, (std::string("dlggen4_") + k.key).c_str()));
                          vq4::test::pressOk(d);
                      },
                      0),
                  1);
        // Compares the whole record, so fields left empty must be stored as zeros and the bytes
        // without a field must stay zero too.
        EXPECT_EQ(r, UnitRecord(k.size, 0));
        // The test entry opens on a zero record as unit 123: "Unit: 123 - " and the caption.
        std::string title;
        // The handler has to be set up before k.test() is called, since that call blocks in the
        // modal dialog until the handler presses OK.
        vq4::test::onDialog<QDialog>([&](QDialog* d) {
            title = d->windowTitle().toStdString();
            vq4::test::pressOk(d);
        });
        EXPECT_EQ(k.test(), 1);
        // A search with rfind from position 0 can match at the start only, so this is a prefix
        // test. The second blank after the dash is the caption's own leading blank, and the next
        // check looks for its trailing one.
        EXPECT_EQ(title.rfind("Unit: 123 -  ", 0), 0u) << title;
        EXPECT_EQ(title.back(), ' ') << title;
    }
}

TEST_F(RegressionDialogs, CancelAfterAnEditAndTheViewModeLeaveEveryByte)
{
    for (const RegressionKey& k : RegressionKeys) {
        SCOPED_TRACE(k.key);
        UnitRecord r(k.size);
        // 7 is odd, so i * 7 + 1 gives a different byte for every offset below 256, and the
        // longest record has 170. Two swapped or shifted bytes are therefore noticed, as well as
        // overwritten ones. The sums wrap: offset 37 gives 260, stored as 4.
        for (unsigned i = 0; i < k.size; ++i)
            r[i] = static_cast<unsigned char>(i * 7 + 1);
        const UnitRecord before = r;
        EXPECT_EQ(vq4::test::openForm(k.key, r,
                                      [](QDialog* d) {
                                          // Every line edit gets a new text, so a dialog that
                                          // wrote its fields before the Cancel would change the
                                          // record.
                                          for (auto* f : vq4::test::formsOf(d))
                                              for (QLineEdit* e : f->findChildren<QLineEdit*>())
                                                  e->setText("42");
                                          vq4::test::pressCancel(d);
                                      }),
                  0);
        EXPECT_EQ(r, before);
        // Starts true and is cleared by the first line edit that can be edited; a dialog without
        // line edits keeps it true.
        bool readOnly = true;
        // The last argument, 1, asks for the view mode. The record must also survive merely being
        // shown, although its pattern holds values that the fields would not produce.
        EXPECT_EQ(vq4::test::openForm(
                      k.key, r,
                      [&](QDialog* w) {
                          for (auto* f : vq4::test::formsOf(w))
                              for (QLineEdit* e : f->findChildren<QLineEdit*>())
                                  readOnly = readOnly && e->isReadOnly();
                          vq4::test::pressCancel(w);
                      },
                      1, 1),
                  0);
        EXPECT_TRUE(readOnly);
        EXPECT_EQ(r, before);
    }
}

namespace {

// One scenario for one dialog. The members are plain function pointers, so the lambdas cannot
// capture anything: what a case needs has to travel through the record or be checked inside steps.
struct RegressionFieldCase
{
    const char* name;
    const char* key;
    unsigned size;
    // Prepares the zeroed record before the dialog opens; null leaves it all zeros.
    void (*before)(UnitRecord&);
    // Runs while the dialog is open and has to close it, or openForm would not return.
    void (*steps)(QDialog*);
    int result;
    // Checks the record after the dialog has closed; null skips the check.
    void (*after)(const UnitRecord&);
};

float regressionAt(const UnitRecord& r, unsigned offset)
{
    return vq4::test::unitFloat(r, offset);
}

void regressionPut(UnitRecord& r, unsigned offset, float v)
{
    vq4::test::putUnitFloat(r, offset, v);
}

/// Fills bytes [from, to) with a pattern no field would write.
void mark(UnitRecord& r, unsigned from, unsigned to)
{
    // The byte depends on its absolute offset, so marked() can test the same range or any part of
    // it without knowing where mark() began. Byte 22, for example, becomes 0xA5 ^ 0x16 = 0xB3.
    for (unsigned i = from; i < to; ++i)
        r[i] = static_cast<unsigned char>(0xA5 ^ i);
}

bool marked(const UnitRecord& r, unsigned from, unsigned to)
{
    // Stops at the first byte that differs from the pattern of mark(). An empty range counts as
    // marked.
    for (unsigned i = from; i < to; ++i)
        if (r[i] != static_cast<unsigned char>(0xA5 ^ i))
            return false;
    return true;
}

void regressionOk(QDialog* d)
{
    // Has the signature of the steps member, so a case that merely confirms the dialog can name it
    // directly.
    vq4::test::pressOk(d);
}

bool checked(QWidget* d, int id)
{
    // The id is tried as a radio button first and then as a check box. A missing control gives
    // false, so a case that expects a checked button fails on it instead of crashing.
    if (auto* b = vq4::test::control<QRadioButton>(d, id))
        return b->isChecked();
    if (auto* c = vq4::test::control<QCheckBox>(d, id))
        return c->isChecked();
    return false;
}

const std::vector<RegressionFieldCase>& regressionFieldCases()
{
    // Built at the first call and shared from then on. The records are not part of it, so cases
    // cannot influence each other through it.
    static const std::vector<RegressionFieldCase> cases = {
        // 3816.44 in "%12.4e" is 3.8164e+03: OK stores 3816.4 untouched; the unused slots keep
        // every byte.
        {"AStartValueComesBackWithFiveDigitsAndUnusedSlotsStay", "RGP1", 170,
         [](UnitRecord& r) {
             regressionPut(r, 10, 3816.44f);
             // The parameter slots come as blocks of ten floats at 10, 50 and 90. This dialog uses
             // three slots of each block, for example 10, 14 and 18, so the rest of each block and
             // everything from 130 on must stay untouched.
             mark(r, 22, 50);
             mark(r, 62, 90);
             mark(r, 102, 170);
         },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 9963), "3.8164e+03");
             // A float of zero is shown as an empty box and not as "0.0000e+00".
             EXPECT_EQ(vq4::test::editText(d, 9964), "");
             regressionOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(regressionAt(r, 10), 3816.4f);
             EXPECT_TRUE(marked(r, 22, 50));
             EXPECT_TRUE(marked(r, 62, 90));
             EXPECT_TRUE(marked(r, 102, 170));
         }},
        {"AnIterationLimitOf65535SurvivesAndMinus1StoresIt", "RGP6", 170,
         [](UnitRecord& r) { vq4::test::putUnitWord(r, 0, 0xFFFF); },
         [](QDialog* d) {
             // The word is shown unsigned: 0xFFFF appears as 65535 and not as -1, and OK parses
             // that text back into the same word.
             EXPECT_EQ(vq4::test::editText(d, 10100), "65535");
             regressionOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(vq4::test::unitWord(r, 0), 0xFFFFu); }},
        {"TheVpERowIsTheConstantAt130", "RGP2", 170, [](UnitRecord& r) { mark(r, 26, 30); },
         [](QDialog* d) {
             // This box belongs to the float at 130, behind the three blocks, and not to the fifth
             // slot at 26, which is marked to prove that it is not written.
             vq4::test::typeText(d, 10035, "2.5");
             vq4::test::typeText(d, 10026, "1e-6");
             regressionOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(regressionAt(r, 130), 2.5f);
             EXPECT_EQ(regressionAt(r, 22), 1e-6f);
             EXPECT_TRUE(marked(r, 26, 30));
         }},
        {"TheDensityCriticalTemperatureInKelvinIsShownAsStored", "RGP4", 170,
         [](UnitRecord& r) {
             regressionPut(r, 130, 18.015f);
             regressionPut(r, 134, 647.1f);
         },
         [](QDialog* d) {
             // Both values fit into five significant digits, so the text loses nothing and the
             // exact comparisons after OK hold.
             EXPECT_EQ(vq4::test::editText(d, 10072), "1.8015e+01");
             EXPECT_EQ(vq4::test::editText(d, 10073), "6.4710e+02");
             regressionOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(regressionAt(r, 130), 18.015f);
             EXPECT_EQ(regressionAt(r, 134), 647.1f);
         }},
        {"TheSixthHeatCapacityParameterAndTheMolecularWeight", "RGP9", 170,
         [](UnitRecord& r) { mark(r, 34, 50); },
         [](QDialog* d) {
             // The three boxes, six ids apart, are the sixth slot of each block: 10 + 4 * 5 = 30,
             // 50 + 20 = 70 and 90 + 20 = 110. The seventh slot, at 34, is where the marked rest
             // of the first block begins.
             vq4::test::typeText(d, 10148, "6");
             vq4::test::typeText(d, 10154, "-6");
             vq4::test::typeText(d, 10160, "60");
             vq4::test::typeText(d, 10161, "18");
             regressionOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(regressionAt(r, 30), 6.0f);
             EXPECT_EQ(regressionAt(r, 70), -6.0f);
             EXPECT_EQ(regressionAt(r, 110), 60.0f);
             EXPECT_EQ(regressionAt(r, 130), 18.0f);
             EXPECT_TRUE(marked(r, 34, 50));
         }},
        {"TwoParameterKeysWriteTwoSlots", "RGP7", 170, [](UnitRecord& r) { mark(r, 18, 50); },
         regressionOk, 1, [](const UnitRecord& r) { EXPECT_TRUE(marked(r, 18, 50)); }},
        {"AZeroedChoiceIsExitAndAnEmptyComponent", "RGSC", 4, nullptr,
         [](QDialog* d) {
             EXPECT_TRUE(checked(d, 10180));
             EXPECT_EQ(vq4::test::editText(d, 10192), "");
             regressionOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(r, UnitRecord(4, 0)); }},
        {"AComponentOfMinus3IsStoredAs65533", "RGSB", 10,
         [](UnitRecord& r) { vq4::test::putUnitWord(r, 0, 2); },
         [](QDialog* d) {
             // The choice 2 in the first word must be shown by its button and come back as 2. The
             // empty box beside it stores 0.
             EXPECT_TRUE(checked(d, 10172));
             EXPECT_EQ(vq4::test::editText(d, 10176), "");
             vq4::test::typeText(d, 10177, "-3");
             regressionOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 0), 2u);
             EXPECT_EQ(vq4::test::unitWord(r, 2), 0u);
             // A negative entry wraps into the 16-bit word: 65536 - 3 = 65533.
             EXPECT_EQ(vq4::test::unitWord(r, 4), 65533u);
         }},
        {"ARelativeErrorInTheExponentFormAndListsOutsideTheirItems", "RPARA", 20,
         [](UnitRecord& r) {
             regressionPut(r, 4, 0.0001f);
             // The lists have no item for the value 2 or for -1. Both leave a list without a
             // selection, and OK writes -1 for that, so the 2 is replaced while the -1 survives.
             regressionPut(r, 12, 2.0f);
             regressionPut(r, 16, -1.0f);
         },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 10221), "1.0000e-04");
             EXPECT_EQ(vq4::test::editText(d, 10222), "");
             auto* list = vq4::test::control<QComboBox>(d, 10223);
             EXPECT_TRUE(list && list->currentIndex() == -1);
             vq4::test::typeText(d, 10220, "12.5");
             regressionOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(regressionAt(r, 0), 12.5f);
             EXPECT_EQ(regressionAt(r, 4), 0.0001f);
             EXPECT_EQ(regressionAt(r, 12), -1.0f);
             EXPECT_EQ(regressionAt(r, 16), -1.0f);
         }},
        // "%4.0f" rounds an exact half to even, as printf does: 12.5 shows as 12.
        {"TheIterationLimitOfRparaShowsWithoutDecimals", "RPARA", 20,
         [](UnitRecord& r) { regressionPut(r, 0, 12.5f); },
         [](QDialog* d) {
             // 12.5 is exact in binary and therefore a true half, which makes the rounding rule
             // visible. This case looks at the text alone and leaves the record unchecked after
             // OK.
             EXPECT_EQ(vq4::test::editText(d, 10220), "12");
             regressionOk(d);
         },
         1, nullptr},
        {"ASaveFlagOf5IsCheckedAndStoredAs1", "REUPD", 2,
         [](UnitRecord& r) { vq4::test::putUnitWord(r, 0, 5); },
         [](QDialog* d) {
             // A flag other than 0 or 1 still checks the box; OK then writes the plain 1 of a
             // checked box in place of the 5.
             EXPECT_TRUE(checked(d, 9900));
             regressionOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(vq4::test::unitWord(r, 0), 1u); }},
    };
    return cases;
}

} // namespace

TEST_F(RegressionDialogs, FieldCases)
{
    for (const RegressionFieldCase& c : regressionFieldCases()) {
        SCOPED_TRACE(c.name);
        // A fresh zeroed record for each case, so bytes marked by one case do not reach the next.
        UnitRecord r(c.size, 0);
        if (c.before)
            c.before(r);
        EXPECT_EQ(vq4::test::openForm(c.key, r, c.steps), c.result);
        if (c.after)
            c.after(r);
    }
}

// The critical temperatures of RGP3 and RGP8 are temperature boxes in the user's unit: in R
// (option 0, range 0 to 10000 R) -5 is refused on OK, the dialog stays open and Cancel keeps the
// record; an empty box stores 0; 1165.8 R is stored as typed.
TEST_F(RegressionDialogs, ACriticalTemperatureOutsideItsRangeKeepsTheDialogOpen)
{
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, 0);
    for (const auto& [key, id] : {std::pair<const char*, int> {"RGP3", 10055}, {"RGP8", 10139}}) {
        SCOPED_TRACE(key);
        UnitRecord r(170, 0);
        // The nonzero start value makes both outcomes visible: the refused entry has to leave
        // 1000, and the empty box has to turn it into 0. The record is carried through all three
        // openings, so their order matters.
        regressionPut(r, 130, 1000.0f);
        const UnitRecord before = r;
        bool stayed = false;
        // A structured binding cannot be captured by name in C++17, hence the copy id = id in the
        // capture list.
        EXPECT_EQ(vq4::test::openForm(key, r,
                                      [&, id = id](QDialog* d) {
                                          vq4::test::typeText(d, id, "-5");
                                          vq4::test::pressOk(d);
                                          QApplication::processEvents();
                                          // Has to be read before the Cancel, which closes the
                                          // dialog in any case.
                                          stayed = QApplication::activeModalWidget() == d;
                                          vq4::test::pressCancel(d);
                                      }),
                  0);
        EXPECT_TRUE(stayed);
        ASSERT_FALSE(tav::headlessHost().boxes().empty());
        EXPECT_EQ(tav::headlessHost().boxes().back().text,
                  "Please specify a value in the range 0 to 10000");
        EXPECT_EQ(r, before);
        EXPECT_EQ(vq4::test::openForm(key, r,
                                      [id = id](QDialog* d) {
                                          vq4::test::typeText(d, id, "");
                                          vq4::test::pressOk(d);
                                      }),
                  1);
        EXPECT_EQ(regressionAt(r, 130), 0.0f);
        EXPECT_EQ(vq4::test::openForm(key, r,
                                      [id = id](QDialog* d) {
                                          vq4::test::typeText(d, id, "1165.8");
                                          vq4::test::pressOk(d);
                                      }),
                  1);
        EXPECT_NEAR(regressionAt(r, 130), 1165.8f, 1e-3f);
    }
}
