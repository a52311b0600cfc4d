// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The control, convergence, dynamic-run, report and economics dialogs, each opened through the
/// engine's keyword forms on the water and ethanol job: one table of the keys (bound, a zero
/// record back as the key's zero pattern, Cancel and the view mode keeping every byte, the test
/// entry, a picture of every page) and one table of the cases their fields must meet.
#include "basekit/SysSettings.h"
#include "previous/dlggen4/gui/ACFEED1.h"
#include "previous/dlggen4/gui/BREP.h"
#include "previous/dlggen4/gui/CALC.h"
#include "previous/dlggen4/gui/CEINDEX.h"
#include "previous/dlggen4/gui/CINDEX.h"
#include "previous/dlggen4/gui/CONF.h"
#include "previous/dlggen4/gui/CONT.h"
#include "previous/dlggen4/gui/CONV.h"
#include "previous/dlggen4/gui/CONX.h"
#include "previous/dlggen4/gui/DPLOT.h"
#include "previous/dlggen4/gui/DVPHIST.h"
#include "previous/dlggen4/gui/DVPRHIST.h"
#include "previous/dlggen4/gui/DYNASCH.h"
#include "previous/dlggen4/gui/ECDATA.h"
#include "previous/dlggen4/gui/EQPHIST.h"
#include "previous/dlggen4/gui/EQPRHIST.h"
#include "previous/dlggen4/gui/FLOW.h"
#include "previous/dlggen4/gui/FORM.h"
#include "previous/dlggen4/gui/LOOP.h"
#include "previous/dlggen4/gui/OP_COST.h"
#include "previous/dlggen4/gui/PARSER.h"
#include "previous/dlggen4/gui/RECORD_P.h"
#include "previous/dlggen4/gui/RECORD_S.h"
#include "previous/dlggen4/gui/RECORD_U.h"
#include "previous/dlggen4/gui/REVENUE.h"
#include "previous/dlggen4/gui/RP1.h"
#include "previous/dlggen4/gui/SELS.h"
#include "previous/dlggen4/gui/SELU.h"
#include "previous/dlggen4/gui/SREF.h"
#include "previous/dlggen4/gui/TCOST.h"
#include "previous/dlggen4/gui/TOCC.h"
#include "previous/dlggen4/gui/TOCS.h"
#include "previous/dlggen4/gui/TSWT.h"
#include "previous/dlggen4/gui/VARSU.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

using vq4::test::UnitRecord;

// One row of the table that the first two tests walk through: the keyword, the length of its
// record in bytes and the form's test entry. Without a zeroPattern a zero record is expected back
// as zeros.
struct ControlKey
{
    const char* key;
    unsigned size;
    int (*test)();
    /// What a zero record holds after OK where it is not 0.
    void (*zeroPattern)(UnitRecord&) = nullptr;
};

// A new dialog needs only a row here to get the checks of binding, zero record, Cancel, view mode
// and pictures. The size has to be that of the form's record, because the form works directly on a
// buffer of this length and the tests compare every byte of it.
const ControlKey ControlKeys[] = {
    {"CONT", 392, DoCONTTest},
    {"CONX", 124, DoCONXTest},
    {"CONV", 72, DoCONVTest},
    {"CONF", 8, DoCONFTest},
    {"LOOP", 240, DoLOOPTest},
    {"CALC", 40, DoCALCTest},
    {"PARSER", 30, DoPARSERTest},
    {"VARSU", 2, DoVARSUTest},
    {"TSWT", 96, DoTSWTTest},
    // An option of 0 is the first option, stored as 1.
    {"SREF", 44, DoSREFTest, [](UnitRecord& r) { vq4::test::putUnitFloat(r, 12, 1.0f); }},
    {"SELU", 104, DoSELUTest},
    {"SELS", 104, DoSELSTest},
    {"TOCS", 104, DoTOCSTest},
    {"RECORD_S", 104, DoRECORD_STest},
    {"RECORD_U", 104, DoRECORD_UTest},
    {"TOCC", 102, DoTOCCTest},
    {"DYNASCH", 608, DoDYNASCHTest},
    {"DPLOT", 32, DoDPLOTTest},
    {"BREP", 34, DoBREPTest},
    {"RP1", 3, DoRP1Test},
    {"FLOW", 12, DoFLOWTest},
    {"FORM", 8, DoFORMTest},
    {"RECORD_P", 160, DoRECORD_PTest},
    {"EQPHIST", 84, DoEQPHISTTest},
    {"EQPRHIST", 84, DoEQPRHISTTest},
    {"DVPHIST", 80, DoDVPHISTTest},
    {"DVPRHIST", 120, DoDVPRHISTTest},
    {"ACFEED1", 802, DoACFEED1Test},
    {"ECDATA", 56, DoECDATATest},
    {"REVENUE", 200, DoREVENUETest},
    {"OP_COST", 200, DoOP_COSTTest},
    // A month of 0 shows January and is stored as 1.
    {"CEINDEX", 52, DoCEINDEXTest, [](UnitRecord& r) { vq4::test::putUnitWord(r, 2, 1); }},
    {"TCOST", 404, DoTCOSTTest},
    {"CINDEX", 228, DoCINDEXTest, [](UnitRecord& r) { vq4::test::putUnitWord(r, 2, 1); }},
};

class ControlDialogs : public vq4::test::UnitDialogJob
{
protected:
    // Some tests write settings and read them through caches. The caches are reset before the base
    // class cleans up, so that values cached by one test are not used by the next.
    void TearDown() override
    {
        tav::resetSettingsCaches();
        vq4::test::UnitDialogJob::TearDown();
    }
};

/// Sends a typed character to the edit as the keyboard does.
void typeKey(QWidget* edit, char c)
{
    const QString text(QChar::fromLatin1(c));
    // The event carries the character as text with key code 0, so it is the text that an edit's
    // character filter has to judge.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the caller can read the edit right after the call.
    QApplication::sendEvent(edit, &press);
}

} // namespace

TEST_F(ControlDialogs, EveryKeyIsBoundGivesItsZeroPatternAndHasAPictureOfEachPage)
{
    // Checked once before the table, since a template id claimed elsewhere could make a keyword
    // open the wrong dialog.
    EXPECT_TRUE(vq4::GenTemplatesRefused().empty()) << "a template id is taken by another library";
    for (const ControlKey& k : ControlKeys) {
        SCOPED_TRACE(k.key);
        bool bound = false;
        // A keyword that is in the table without a dialog counts as unbound, just like one that is
        // missing.
        for (const auto& e : vq4::ssFormTable())
            if (std::string(e.keyword) == k.key)
                bound = e.dialog != nullptr;
        EXPECT_TRUE(bound);

        UnitRecord r(k.size, 0);
        EXPECT_EQ(vq4::test::openForm(
                      k.key, r,
                      [&](QDialog* d) {
                          const std::string name = std::string("dlggen4_") + k.key;
                          if (auto* s = dynamic_cast<vq4::BaseSheet*>(d)) {
                              // Walks from the last page to the first, so that the sheet is back
                              // on page 1 when OK is pressed. With three pages the order is 3, 2,
                              // 1.
                              for (int p = s->GetPageCount() - 1; p >= 0; --p) {
                                  s->SetActivePage(p);
                                  EXPECT_TRUE(vq4::test::savePicture(
                                      s, (name + "_page" + std::to_string(p + 1)).c_str()));
                              }
                          } else {
                              EXPECT_TRUE(vq4::test::savePicture(d, name.c_str()));
                          }
                          vq4::test::pressOk(d);
                      },
                      0),
                  1);
        // The expected record starts as zeros and gets only the exceptions of its row, so a stray
        // write anywhere else in the record fails the comparison.
        UnitRecord want(k.size, 0);
        if (k.zeroPattern)
            k.zeroPattern(want);
        EXPECT_EQ(r, want);

        // The test entry opens on a zero record of the key's size as unit 123.
        std::string title;
        vq4::test::onDialog<QDialog>([&](QDialog* d) {
            title = d->windowTitle().toStdString();
            vq4::test::pressOk(d);
        });
        EXPECT_EQ(k.test(), 1);
        // The caption is searched for the number only, because the wording around it differs
        // between the dialogs.
        EXPECT_NE(title.find("123"), std::string::npos) << title;
    }
}

TEST_F(ControlDialogs, CancelAfterAnEditAndTheViewModeLeaveEveryByte)
{
    for (const ControlKey& k : ControlKeys) {
        SCOPED_TRACE(k.key);
        UnitRecord r(k.size);
        // Fills the record with changing bytes: 1, 8, 15 and so on, wrapping at 256, so that byte
        // 37 is 260 - 256 = 4. Neighbours always differ, so bytes that were cleared, moved or
        // rewritten would show.
        for (unsigned i = 0; i < k.size; ++i)
            r[i] = static_cast<unsigned char>(i * 7 + 1);
        const UnitRecord before = r;
        EXPECT_EQ(vq4::test::openForm(k.key, r,
                                      [](QDialog* d) {
                                          // Puts "42" into the edits of every page, not just the
                                          // visible one, so that Cancel has real changes to
                                          // discard.
                                          for (auto* f : vq4::test::formsOf(d))
                                              for (QLineEdit* e : f->findChildren<QLineEdit*>())
                                                  e->setText("42");
                                          vq4::test::pressCancel(d);
                                      }),
                  0);
        EXPECT_EQ(r, before);

        // View only: no OK, "&Close", every edit read-only; Close (or Ctrl+Enter) gives 0.
        bool okHidden = false, readOnly = true;
        std::string close;
        EXPECT_EQ(vq4::test::openForm(
                      k.key, r,
                      [&](QDialog* w) {
                          // One edit that can still be written to turns the result false,
                          // whichever page it is on.
                          for (auto* f : vq4::test::formsOf(w))
                              for (QLineEdit* e : f->findChildren<QLineEdit*>())
                                  readOnly = readOnly && e->isReadOnly();
                          // Sheets and plain dialogs keep their buttons in different places, so
                          // each kind is read in its own way. A missing OK button counts as
                          // hidden.
                          if (auto* s = dynamic_cast<vq4::BaseSheet*>(w)) {
                              okHidden = s->okButton() == nullptr || s->okButton()->isHidden();
                              close =
                                  s->cancelButton() ? s->cancelButton()->text().toStdString() : "";
                              vq4::test::pressCancel(w);
                          } else if (auto* d = dynamic_cast<vq4::GenDlg*>(w)) {
                              okHidden =
                                  d->item(vq4::IdOK4) == nullptr || d->item(vq4::IdOK4)->isHidden();
                              close = d->itemText(vq4::IdCancel4);
                              // Plain dialogs are left through this command and sheets through
                              // Cancel, so both ways out of the view mode are exercised; each must
                              // return 0.
                              d->OnCommand(996);
                          }
                      },
                      1, 1),
                  0);
        EXPECT_TRUE(okHidden);
        EXPECT_TRUE(readOnly);
        EXPECT_EQ(close, "&Close");
        EXPECT_EQ(r, before);
    }
}

namespace {

/// One case: a record made before the dialog opens, the user's steps (ending in OK or
/// Cancel), the result and what the record holds afterwards.
struct FieldCase
{
    const char* name;
    const char* key;
    unsigned size;
    // May be null, in which case the dialog opens on a zero record.
    void (*before)(UnitRecord&);
    // A plain function pointer, so the lambdas in the table cannot capture anything. The steps
    // must close the dialog, because the call that opens it waits for that.
    void (*steps)(QDialog*);
    int result;
    // May be null when only the result and the checks made inside the steps matter.
    void (*after)(const UnitRecord&);
    // The last member with a default, so a row names the unit only when the caption depends on it.
    int unitId = 1;
};

float at(const UnitRecord& r, unsigned offset)
{
    return vq4::test::unitFloat(r, offset);
}

void put(UnitRecord& r, unsigned offset, float v)
{
    vq4::test::putUnitFloat(r, offset, v);
}

// Returns -2 when the control is missing, to keep that apart from the -1 Qt gives for a list with
// nothing selected. A check for -1 therefore fails on a wrong id.
int listIndex(QWidget* d, int id)
{
    auto* c = vq4::test::control<QComboBox>(d, id);
    return c ? c->currentIndex() : -2;
}

// Does nothing when the list is missing; the check of the stored record then shows that no choice
// was made.
void choose(QWidget* d, int id, int index)
{
    if (auto* c = vq4::test::control<QComboBox>(d, id))
        c->setCurrentIndex(index);
}

// A function of the same signature as a case's steps, so a row that only presses OK can name it
// directly.
void ok(QDialog* d)
{
    vq4::test::pressOk(d);
}

/// Presses OK and tells whether the dialog stayed open with that message; then cancels.
void okRefused(QDialog* d, const char* message)
{
    vq4::test::pressOk(d);
    // Lets a pending close happen first, so that a dialog found active afterwards has really
    // refused the OK.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), d) << "the dialog closed";
    // The newest message is read with back(), which is undefined on an empty list, so there must
    // be at least one box.
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_EQ(tav::headlessHost().boxes().back().text, message);
    vq4::test::pressCancel(d);
}

// Built on the first call and shared from then on. Each row stands alone with its own record, so
// the rows can be reordered or extended freely.
const std::vector<FieldCase>& fieldCases()
{
    static const std::vector<FieldCase> cases = {
        {"ZeroShowsEmptyAndEmptyStoresZero", "ECDATA", 56,
         [](UnitRecord& r) { put(r, 0, 5000.0f); },
         [](QDialog* d) {
             // A stored zero is shown as an empty edit, and an emptied edit is stored as zero. The
             // edit 7240 belongs to byte 40 and 7241 to byte 0, so the order of the ids is not
             // that of the bytes.
             EXPECT_EQ(vq4::test::editText(d, 7240), "");
             EXPECT_EQ(vq4::test::editText(d, 7241), "5000");
             vq4::test::typeText(d, 7241, "");
             ok(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(r, UnitRecord(56, 0)); }},
        {"ANumberFollowedByLettersStoresTheNumber", "ECDATA", 56, nullptr,
         [](QDialog* d) {
             // Reading stops at the first character that is not part of a number: "12abc" gives
             // 12, and "abc", which has no number at its start, gives 0 without a message.
             vq4::test::typeText(d, 7240, "12abc");
             vq4::test::typeText(d, 7241, "abc");
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(at(r, 40), 12.0f);
             EXPECT_EQ(at(r, 0), 0.0f);
         }},
        // 1234.56 in "%12.0f" comes back as 1235, 7.12345 in "%12.3f" as 7.123.
        {"ValuesComeBackAsShown", "ECDATA", 56,
         [](UnitRecord& r) {
             put(r, 40, 1234.56f);
             put(r, 24, 7.12345f);
         },
         ok, 1,
         [](const UnitRecord& r) {
             EXPECT_EQ(at(r, 40), 1235.0f);
             EXPECT_EQ(at(r, 24), 7.123f);
         }},
        {"AMinusOneIn16BitsShows65535AndBack", "CONF", 8,
         [](UnitRecord& r) { vq4::test::putUnitWord(r, 0, 0xFFFF); },
         [](QDialog* d) {
             // The word is shown unsigned, so 0xFFFF reads as 65535, while a typed "-1" is still
             // accepted and wraps round to the same 0xFFFF.
             EXPECT_EQ(vq4::test::editText(d, 6510), "65535");
             vq4::test::typeText(d, 6511, "-1");
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 0), 0xFFFFu);
             EXPECT_EQ(vq4::test::unitWord(r, 2), 0xFFFFu);
         }},
        {"AListValueOf1Point9SelectsItem1AndStores1", "TSWT", 96,
         [](UnitRecord& r) { put(r, 8, 1.9f); },
         [](QDialog* d) {
             // The float is cut to a whole number before it is used as a list position: 1.9 gives
             // 1, not 2, and the whole 1 is what OK stores.
             EXPECT_EQ(vq4::test::listText(d, 11472), "Off");
             ok(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(at(r, 8), 1.0f); }},
        {"AValueOutsideItsListSelectsNothingAndStoresMinus1", "TSWT", 96,
         [](UnitRecord& r) {
             // One value lies past the end of its list and one before its start; both leave the
             // list without a selection.
             put(r, 20, 2.0f);
             put(r, 32, -1.0f);
         },
         [](QDialog* d) {
             EXPECT_EQ(listIndex(d, 11475), -1);
             EXPECT_EQ(listIndex(d, 11478), -1);
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(at(r, 20), -1.0f);
             EXPECT_EQ(at(r, 32), -1.0f);
         }},
        {"TheOptionOfAStreamReferenceIsStoredPlus1", "SREF", 44,
         [](UnitRecord& r) {
             // 2.7 is cut to option 2, which is the second item at position 1. OK adds the one
             // again and stores 2.
             put(r, 12, 2.7f);
             put(r, 8, 12.0f);
             put(r, 4, 7.0f);
             put(r, 36, 1234.56789f);
         },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::listText(d, 10901),
                       "2 Transfer component and total flowrates only");
             EXPECT_EQ(vq4::test::editText(d, 10902), "12");
             EXPECT_EQ(vq4::test::editText(d, 10903), "7");
             EXPECT_EQ(vq4::test::editText(d, 10909), "1234.5679");
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(at(r, 12), 2.0f);
             EXPECT_EQ(at(r, 8), 12.0f);
             EXPECT_EQ(at(r, 4), 7.0f);
             // The field shows four decimals, so 1234.56789 is stored again as 1234.5679.
             EXPECT_EQ(at(r, 36), 1234.5679f);
         }},
        // A month beyond December shows none, and none is stored as 0.
        {"AMonthBeyondDecemberStoresZero", "CINDEX", 228,
         [](UnitRecord& r) {
             // Month 13 would be position 12, while December is at 11, so nothing is selected.
             // Storing adds one to the position -1 and gives 0.
             vq4::test::putUnitWord(r, 2, 13);
             vq4::test::putUnitWord(r, 0, 1998);
             put(r, 4, 356.4f);
             put(r, 204, 0.0004f);
         },
         [](QDialog* d) {
             EXPECT_EQ(listIndex(d, 6301), -1);
             EXPECT_EQ(vq4::test::editText(d, 6300), "1998");
             EXPECT_EQ(vq4::test::editText(d, 6302), "356.400");
             EXPECT_EQ(vq4::test::editText(d, 6352), "0.000");
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 2), 0u);
             EXPECT_EQ(vq4::test::unitWord(r, 0), 1998u);
             EXPECT_EQ(at(r, 4), 356.4f);
             // 0.0004 was shown as "0.000" and is stored from that text, so a small index is lost
             // by OK alone.
             EXPECT_EQ(at(r, 204), 0.0f);
         }},
        // Page 2 is never opened: its loop item of 12.7 comes back through "%4.0f" too.
        {"OkRoundsToTheFormatAlsoOnAPageNeverOpened", "CONT", 392,
         [](UnitRecord& r) {
             // 2.9 tests the mode, which is cut to 2, and 12.7 the numeric fields, which are
             // rounded to 13. The offsets reach from the start of the record to its last float at
             // byte 388.
             put(r, 0, 2.9f);
             put(r, 4, 12.7f);
             put(r, 108, 12.7f);
             put(r, 388, 12.7f);
         },
         [](QDialog* d) {
             auto* mode = vq4::test::control<QRadioButton>(d, 6522);
             EXPECT_TRUE(mode && mode->isChecked());
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(at(r, 0), 2.0f);
             EXPECT_EQ(at(r, 4), 13.0f);
             EXPECT_EQ(at(r, 108), 13.0f);
             EXPECT_EQ(at(r, 388), 13.0f);
         }},
        {"AFeedPageNeverOpenedComesBackRoundedToFourDecimals", "ACFEED1", 802,
         [](UnitRecord& r) {
             // The record is a two-byte word followed by two arrays of 100 floats, at bytes 2 and
             // 402. Index 99 is the last of each: 2 + 396 = 398 and 402 + 396 = 798, which ends at
             // byte 802, the size of the record.
             put(r, 2 + 4 * 99, 1.23456f);
             put(r, 402 + 4 * 99, 0.00004f);
         },
         ok, 1,
         [](const UnitRecord& r) {
             EXPECT_EQ(at(r, 2 + 4 * 99), 1.2346f);
             // 0.00004 is less than half of the fourth decimal, so it is shown as zero and stored
             // as zero.
             EXPECT_EQ(at(r, 402 + 4 * 99), 0.0f);
         }},
        // The engine's bytes keep every bit, also a NaN pattern no float field would keep.
        {"TheControllersUnnamedBytesKeepEveryBit", "CONT", 392,
         [](UnitRecord& r) {
             // Bytes 192 to 311 get a pattern made from their own position; the cast keeps the low
             // eight bits. A block that was shifted would therefore fail as well as one that was
             // cleared.
             for (unsigned i = 192; i < 312; ++i)
                 r[i] = static_cast<unsigned char>(0xA5 ^ i);
         },
         [](QDialog* d) {
             vq4::test::typeText(d, 6580, "5");
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             for (unsigned i = 192; i < 312; ++i)
                 ASSERT_EQ(r[i], static_cast<unsigned char>(0xA5 ^ i)) << i;
             // The typed 5 lands in the float right behind the protected block. This proves that
             // OK did store the fields and that the block was not kept merely because nothing was
             // written.
             EXPECT_EQ(at(r, 312), 5.0f);
         }},
        {"TheCostSheetsUnnamedBytesKeepEveryBit", "TCOST", 404,
         [](UnitRecord& r) {
             // Two separate ranges are marked, bytes 52 to 55 and 176 to 203; the rest stays zero.
             for (unsigned i = 0; i < 404; ++i)
                 if ((i >= 52 && i < 56) || (i >= 176 && i < 204))
                     r[i] = static_cast<unsigned char>(0x5A ^ i);
         },
         [](QDialog* d) {
             auto* s = dynamic_cast<vq4::BaseSheet*>(d);
             // Turns to every page before OK, so that storing on a page change is tested along
             // with storing on OK.
             for (int p = 0; s && p < s->GetPageCount(); ++p)
                 s->SetActivePage(p);
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             for (unsigned i = 0; i < 404; ++i) {
                 // The same two ranges as in the preparation. Outside them the record must still
                 // be zero, so this also finds a field that was written without having been typed.
                 const bool engines = (i >= 52 && i < 56) || (i >= 176 && i < 204);
                 ASSERT_EQ(r[i], engines ? static_cast<unsigned char>(0x5A ^ i) : 0) << i;
             }
         }},
        {"TheCostIndexsLastBytesKeepEveryBit", "CINDEX", 228,
         [](UnitRecord& r) {
             // Marks the last 20 bytes of the record, behind the float at byte 204. A store that
             // ran past that float would change them.
             for (unsigned i = 208; i < 228; ++i)
                 r[i] = static_cast<unsigned char>(0xC3 ^ i);
         },
         ok, 1,
         [](const UnitRecord& r) {
             for (unsigned i = 208; i < 228; ++i)
                 ASSERT_EQ(r[i], static_cast<unsigned char>(0xC3 ^ i)) << i;
         }},
        {"AFlashToleranceOf0Point5IsRefused", "CONV", 72, nullptr,
         [](QDialog* d) {
             // 0.5 is above the upper limit of 0.1. The refusal leaves the dialog open, Cancel
             // closes it with 0 and the record stays zero.
             vq4::test::typeText(d, 6626, "0.5");
             okRefused(d, "Please specify a value in the range 1e-10 to 0.1");
         },
         0, [](const UnitRecord& r) { EXPECT_EQ(r, UnitRecord(72, 0)); }},
        {"ThreeSectionsAreRefused", "TCOST", 404, nullptr,
         [](QDialog* d) {
             vq4::test::typeText(d, 11115, "3");
             okRefused(d, "Please specify a value in the range 0 to 2");
         },
         0, [](const UnitRecord& r) { EXPECT_EQ(r, UnitRecord(404, 0)); }},
        {"TwentyOneStepsAreRefused", "DYNASCH", 608, nullptr,
         [](QDialog* d) {
             // One more than the limit of 20, so the check catches a bound that is off by one.
             vq4::test::typeText(d, 7130, "21");
             okRefused(d, "Please specify a value in the range 1 to 20");
         },
         0, [](const UnitRecord& r) { EXPECT_EQ(r, UnitRecord(608, 0)); }},
        // An empty range edit passes even where 0 lies below its range.
        {"AnEmptyFlashToleranceStoresZero", "CONV", 72,
         [](UnitRecord& r) {
             // Gives the record a valid tolerance first, so that the zero found afterwards must
             // come from the emptied edit.
             put(r, 48, 0.001f);
             put(r, 56, 2.0f);
         },
         [](QDialog* d) {
             vq4::test::typeText(d, 6626, "");
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             // Zero is stored although the smallest accepted number is 1e-10: the range applies to
             // typed numbers, not to an empty edit. The 2 at byte 56 comes back as 1.
             EXPECT_EQ(at(r, 48), 0.0f);
             EXPECT_EQ(at(r, 56), 1.0f);
         }},
        {"LettersAreRefusedByTheTypedEdits", "CINDEX", 228, nullptr,
         [](QDialog* d) {
             QWidget* year = vq4::test::control<QLineEdit>(d, 6300);
             QWidget* index = vq4::test::control<QLineEdit>(d, 6302);
             ASSERT_TRUE(year && index);
             // The characters are sent one by one because the filter works on typed keys. The year
             // drops the letter and the point but takes a minus even in the middle, so "1a9.9-8"
             // becomes "199-8".
             for (const char c : std::string("1a9.9-8"))
                 typeKey(year, c);
             for (const char c : std::string("3x5.e2"))
                 typeKey(index, c);
             EXPECT_EQ(vq4::test::editText(d, 6300), "199-8");
             // The float edit drops the "x" but keeps the point and the "e", which a number such
             // as 35.e2 needs.
             EXPECT_EQ(vq4::test::editText(d, 6302), "35.e2");
             vq4::test::pressCancel(d);
         },
         0, nullptr},
        {"The40CharacterParserNameKeepsItsFirst30", "PARSER", 30,
         [](UnitRecord& r) { std::memcpy(r.data(), "ABC", 3); },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 8590), "ABC");
             vq4::test::typeText(d, 8590, "0123456789012345678901234567890123456789");
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             // The name fills all 30 bytes and leaves no room for a closing zero, so the string is
             // built from the record's range and not read as a C string.
             EXPECT_EQ(std::string(r.begin(), r.end()), "012345678901234567890123456789");
         }},
        {"TheComponentListsNameTheJobsComponentsByPosition", "TOCC", 102,
         [](UnitRecord& r) {
             // Position 2 exists in the job of two components, position 7 does not. The words at
             // 98 and 100 are outside the lists and must come back unchanged.
             vq4::test::putUnitWord(r, 2, 2);
             vq4::test::putUnitWord(r, 4, 7);
             vq4::test::putUnitWord(r, 98, 5);
             vq4::test::putUnitWord(r, 100, 6);
         },
         [](QDialog* d) {
             auto* list = vq4::test::control<QComboBox>(d, 11201);
             ASSERT_TRUE(list);
             // "No selection" takes position 0, so the two components stand at 1 and 2 and the
             // stored word is the list position itself.
             EXPECT_EQ(list->count(), 3);
             EXPECT_EQ(list->itemText(0).toStdString(), "No selection");
             EXPECT_EQ(list->currentIndex(), 2);
             EXPECT_EQ(listIndex(d, 11202), -1);
             choose(d, 11233, 1);
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 2), 2u);
             EXPECT_EQ(vq4::test::unitWord(r, 4), 0xFFFFu);
             // The lists follow one another in steps of two bytes from byte 2: list 11233 is 32
             // places after 11201, hence byte 2 + 2 * 32 = 66.
             EXPECT_EQ(vq4::test::unitWord(r, 66), 1u);
             EXPECT_EQ(vq4::test::unitWord(r, 98), 5u);
             EXPECT_EQ(vq4::test::unitWord(r, 100), 6u);
         }},
        // Slots 1, 3 and 11 filled: the slots keep their places, the count is not written.
        {"IdsKeepTheirSlots", "RECORD_S", 104,
         [](UnitRecord& r) {
             // A value in the count's word that no real count would have, so that an OK which
             // recounted the slots would be noticed.
             vq4::test::putUnitWord(r, 0, 0x1234);
             vq4::test::putUnitWord(r, 10, 0xFFFB);
         },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 9455), "65531");
             // Leaves slot 2 empty between two filled ones and uses 3 twice, to show that the
             // slots are neither packed together nor freed of duplicates.
             vq4::test::typeText(d, 9451, "3");
             vq4::test::typeText(d, 9453, "8");
             vq4::test::typeText(d, 9461, "3");
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 0), 0x1234u);
             EXPECT_EQ(vq4::test::unitWord(r, 2), 3u);
             EXPECT_EQ(vq4::test::unitWord(r, 4), 0u);
             EXPECT_EQ(vq4::test::unitWord(r, 6), 8u);
             EXPECT_EQ(vq4::test::unitWord(r, 10), 0xFFFBu);
             // Edit 9461 is slot 11, and slot n lies at byte 2n, which gives 22. The empty slot 2
             // at byte 4 stayed zero.
             EXPECT_EQ(vq4::test::unitWord(r, 22), 3u);
         }},
        // The first box of each middle group stores to the later byte of its pair.
        {"TheReactorsOperationResultsGoToByte8", "BREP", 34,
         [](UnitRecord& r) {
             // A word of 2 comes back as 1, the value of a checked box; the word at byte 12 is
             // marked because no control owns it.
             vq4::test::putUnitWord(r, 0, 2);
             vq4::test::putUnitWord(r, 12, 0x7777);
         },
         [](QDialog* d) {
             if (auto* box = vq4::test::control<QAbstractButton>(d, 5533))
                 box->setChecked(true);
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 0), 1u);
             EXPECT_EQ(vq4::test::unitWord(r, 8), 1u);
             // The word at byte 6 is checked as well, because the boxes exchanged within the pair
             // would otherwise go unnoticed.
             EXPECT_EQ(vq4::test::unitWord(r, 6), 0u);
             EXPECT_EQ(vq4::test::unitWord(r, 12), 0x7777u);
         }},
        {"TheFirstVesselVolumeGoesToByte20", "DVPHIST", 80,
         [](UnitRecord& r) { vq4::test::putUnitWord(r, 8, 0x4321); },
         [](QDialog* d) {
             if (auto* box = vq4::test::control<QAbstractButton>(d, 6997))
                 box->setChecked(true);
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(vq4::test::unitWord(r, 20), 1u);
             // The first byte pair stays zero, which shows that the box wrote to byte 20 and not
             // to the field before it.
             EXPECT_EQ(vq4::test::unitWord(r, 18), 0u);
             EXPECT_EQ(vq4::test::unitWord(r, 8), 0x4321u);
         }},
        // The vapor-fraction tolerance at byte 16 is the fourth edit, the enthalpy's the fifth.
        {"TheLoopsVaporFractionToleranceIsTheFourthEdit", "LOOP", 240,
         [](UnitRecord& r) {
             put(r, 16, 0.001f);
             // A value that no edit shows: 8274 stays empty although byte 20 holds 9, and OK must
             // leave the 9 in place.
             put(r, 20, 9.0f);
             put(r, 36, 25.6f);
             put(r, 40, 0.3f);
         },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 8273), "1.0000e-03");
             EXPECT_EQ(vq4::test::editText(d, 8274), "");
             EXPECT_EQ(vq4::test::editText(d, 8275), "26");
             // 0.3 is shown as "0", while a stored zero would leave the edit empty. The test for
             // zero is made on the value, before it is rounded for display.
             EXPECT_EQ(vq4::test::editText(d, 8276), "0");
             ok(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(at(r, 16), 0.001f);
             EXPECT_EQ(at(r, 20), 9.0f);
             EXPECT_EQ(at(r, 36), 26.0f);
             EXPECT_EQ(at(r, 40), 0.0f);
         }},
        {"AFinancingCaptionTakesTheUnitPrefix", "ECDATA", 56, nullptr,
         [](QDialog* d) {
             // The prefix "Unit: 7 - " is put in front of the template's caption, which brings its
             // own blanks; that is why two blanks follow the dash.
             EXPECT_EQ(d->windowTitle().toStdString(), "Unit: 7 -  Financing Data ");
             vq4::test::pressCancel(d);
         },
         0, nullptr, 7},
        {"UnitZeroKeepsTheCaption", "CINDEX", 228, nullptr,
         [](QDialog* d) {
             // For unit 0 the caption stays exactly as in the template, with its blanks at both
             // ends.
             EXPECT_EQ(d->windowTitle().toStdString(), " Cost Index ");
             vq4::test::pressCancel(d);
         },
         0, nullptr, 0},
    };
    return cases;
}

} // namespace

TEST_F(ControlDialogs, FieldCases)
{
    for (const FieldCase& c : fieldCases()) {
        SCOPED_TRACE(c.name);
        // A fresh zero record for each case, so a row describes only the bytes that matter to it.
        UnitRecord r(c.size, 0);
        if (c.before)
            c.before(r);
        EXPECT_EQ(vq4::test::openForm(c.key, r, c.steps, c.unitId), c.result);
        if (c.after)
            c.after(r);
    }
}

// "Sequential Secant" is offered only when runs do not take the previous engine's own
// sequence: the setting "OldCalc" reads no. A record on the secant keeps it while greyed.
TEST_F(ControlDialogs, TheSequentialSecantFollowsTheOldCalcSetting)
{
    struct Setting
    {
        const char* value;
        bool enabled;
    };
    for (const Setting& s : {Setting {"No", true}, Setting {"Yes", false}}) {
        SCOPED_TRACE(s.value);
        SetSysString("Misc", "OldCalc", s.value);
        // Settings are cached once read, so the new value takes effect only after this reset; it
        // must come before the dialog opens.
        tav::resetSettingsCaches();
        UnitRecord r(72, 0);
        // 3 is the value of the secant option, so its button must be checked in both runs,
        // including the one where it is greyed.
        put(r, 4, 3.0f);
        // Starts at the opposite of the expected state, so the test fails if the callback never
        // reads the button.
        bool enabled = !s.enabled, checked = false;
        EXPECT_EQ(vq4::test::openForm(
                      "CONV", r,
                      [&](QDialog* d) {
                          auto* b = vq4::test::control<QRadioButton>(d, 6614);
                          ASSERT_TRUE(b);
                          enabled = b->isEnabled();
                          checked = b->isChecked();
                          ok(d);
                      },
                      0),
                  1);
        EXPECT_EQ(enabled, s.enabled);
        EXPECT_TRUE(checked);
        // A disabled button that is checked still counts when the record is stored, so OK does not
        // move such a record to another method.
        EXPECT_EQ(at(r, 4), 3.0f);
    }
}

// In SI units the cost sheet's lengths are typed in metres, pressures in kPa and densities in
// kg/m3; the record keeps feet, psia and lb/ft3 (NIST SP 811: 1 ft = 0.3048 m,
// 1 psi = 6.894757 kPa, 1 lb/ft3 = 16.01846 kg/m3). The unit labels show the units and the
// required labels stand in the required colour; the pictures show the SI sheets.
TEST_F(ControlDialogs, TheCostSheetTakesSIUnitsAndColoursItsLabels)
{
    const struct
    {
        int quantity;
        const char* unit;
    } si[] = {{vq4::EUI_LENGTH, "m"},      {vq4::EUI_DIAMETER, "mm"}, {vq4::EUI_PRESSURE, "kPa"},
              {vq4::EUI_LIQ_DEN, "kg/m3"}, {vq4::EUI_AREA, "m2"},     {vq4::EUI_MASS, "kg"},
              {vq4::EUI_LIQ_VOL, "m3"}};
    for (const auto& q : si) {
        // Finds the option by the name of the unit, so the test does not depend on the order of
        // the options. A negative result means the unit is not offered, and the message names it.
        const int option = vq4::test::unitOption(q.quantity, q.unit);
        ASSERT_GE(option, 0) << q.unit;
        // The options are set before the sheet opens, since its labels and conversions are to
        // follow them.
        vq4::SetCurEUOpt(q.quantity, option);
    }
    UnitRecord r(404, 0);
    std::string lengthLabel, pressureLabel, densityLabel;
    QColor required, unitColour, plain;
    EXPECT_EQ(vq4::test::openForm(
                  "TCOST", r,
                  [&](QDialog* d) {
                      auto* s = dynamic_cast<vq4::BaseSheet*>(d);
                      ASSERT_TRUE(s);
                      auto* page1 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(0));
                      auto* page2 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(1));
                      ASSERT_TRUE(page1 && page2);
                      // The unit labels have ids derived from their quantity, 42001 plus its
                      // number, so a label can be found without knowing its place on the page.
                      lengthLabel = page1->itemText(42001 + vq4::EUI_LENGTH);
                      densityLabel = page1->itemText(42001 + vq4::EUI_LIQ_DEN);
                      s->SetActivePage(1);
                      pressureLabel = page2->itemText(42001 + vq4::EUI_PRESSURE);
                      // These labels are looked up by their text. If a caption changes, its colour
                      // stays invalid and the comparison with red fails for the required one.
                      for (QLabel* l : page1->findChildren<QLabel*>()) {
                          if (l->text() == "Column diameter")
                              required = l->palette().color(QPalette::WindowText);
                          if (l->text() == "Column length")
                              plain = l->palette().color(QPalette::WindowText);
                      }
                      if (auto* u = page1->itemAs<QLabel>(42001 + vq4::EUI_LENGTH))
                          unitColour = u->palette().color(QPalette::WindowText);
                      for (int p = s->GetPageCount() - 1; p >= 0; --p) {
                          s->SetActivePage(p);
                          EXPECT_TRUE(vq4::test::savePicture(
                              s, ("dlggen4_TCOST_SI_page" + std::to_string(p + 1)).c_str()));
                      }
                      // Typed as the SI equivalents of round numbers: 1.524 / 0.3048 = 5 ft,
                      // 16.01846 kg/m3 = 1 lb/ft3 and 689.4757 / 6.894757 = 100 psi.
                      vq4::test::typeText(d, 11106, "1.524");
                      vq4::test::typeText(d, 11111, "16.01846");
                      vq4::test::typeText(d, 11123, "689.4757");
                      ok(d);
                  },
                  0),
              1);
    EXPECT_EQ(lengthLabel, "m");
    EXPECT_EQ(pressureLabel, "kPa");
    EXPECT_EQ(densityLabel, "kg/m3");
    EXPECT_EQ(required, QColor(255, 0, 0));
    EXPECT_EQ(unitColour, QColor(128, 0, 0));
    EXPECT_NE(plain, required);
    // The conversions run in floating point, so the results are compared within a small tolerance
    // and not exactly.
    EXPECT_NEAR(at(r, 16), 5.0, 1e-5);
    EXPECT_NEAR(at(r, 36), 1.0, 1e-5);
    EXPECT_NEAR(at(r, 124), 100.0, 1e-4);

    // The convergence parameters and the cost index under the same units.
    for (const char* key : {"CONV", "CINDEX"}) {
        // The buffer must have the length of the record behind the keyword: 72 bytes for CONV and
        // 228 for CINDEX.
        UnitRecord q(std::string(key) == "CONV" ? 72 : 228, 0);
        EXPECT_EQ(vq4::test::openForm(
                      key, q,
                      [&](QDialog* d) {
                          EXPECT_TRUE(vq4::test::savePicture(
                              d, (std::string("dlggen4_") + key + "_SI").c_str()));
                          vq4::test::pressCancel(d);
                      },
                      0),
                  0);
    }
}

// The suite's settings as the dialogs use them: Enter accepts only when "Enter" reads yes (else
// it moves to the next field), Escape cancels unless "Esc" reads no, and the required and unit
// labels take the colours "ReqLabels" and "EULabels" give.
TEST_F(ControlDialogs, EnterEscapeAndTheLabelColoursFollowTheSettings)
{
    struct Setting
    {
        const char* enter;
        const char* esc;
        int result; ///< after Enter, then Escape, then Cancel
        bool stayedAfterEnter;
        bool stayedAfterEscape;
    };
    // In the first row Enter already accepts, so Escape is never sent and its setting has no
    // effect. In the last row neither key closes the dialog and only the final Cancel does.
    for (const Setting& s :
         {Setting {"Yes", "No", 1, false, false}, Setting {"No", "Yes", 0, true, false},
          Setting {"No", "No", 0, true, true}}) {
        SCOPED_TRACE(std::string("Enter ") + s.enter + ", Esc " + s.esc);
        SetSysString("Misc", "Enter", s.enter);
        SetSysString("Misc", "Esc", s.esc);
        tav::resetSettingsCaches();
        UnitRecord r(56, 0);
        bool afterEnter = false, afterEscape = false;
        EXPECT_EQ(vq4::test::openForm(
                      "ECDATA", r,
                      [&](QDialog* d) {
                          // Typed before any key is sent, so the record shows afterwards whether
                          // the dialog was accepted.
                          vq4::test::typeText(d, 7240, "250");
                          auto* dlg = dynamic_cast<vq4::GenDlg*>(d);
                          ASSERT_TRUE(dlg);
                          // Command 995 stands for Enter and 997 further down for Escape; they are
                          // given to the dialog directly instead of through key events.
                          dlg->OnCommand(995);
                          QApplication::processEvents();
                          // Still open means visible and without an accepting result. Result 0
                          // alone is not enough, because a cancelled dialog has it too.
                          afterEnter = d->isVisible() && d->result() == 0;
                          // The dialog has been accepted and is closing, so no further command may
                          // be sent to it.
                          if (!afterEnter)
                              return;
                          dlg->OnCommand(997);
                          QApplication::processEvents();
                          afterEscape = d->isVisible() && d->result() == 0;
                          // Escape may have closed the dialog; only one that is still open needs
                          // Cancel, so that the form call can return.
                          if (afterEscape)
                              vq4::test::pressCancel(d);
                      },
                      0),
                  s.result);
        EXPECT_EQ(afterEnter, s.stayedAfterEnter);
        EXPECT_EQ(afterEscape, s.stayedAfterEscape);
        // The typed 250 reaches the record only when Enter accepted; both ways of cancelling leave
        // the zero.
        EXPECT_EQ(at(r, 40), s.result == 1 ? 250.0f : 0.0f);
    }

    // The colours are given as red, green and blue in decimal and separated by commas. They differ
    // from the default red and dark red, so a setting that was ignored would show.
    SetSysString("Misc", "ReqLabels", "0, 128, 255");
    SetSysString("Misc", "EULabels", "10, 20, 30");
    tav::resetSettingsCaches();
    UnitRecord r(72, 0);
    QColor required, plain;
    EXPECT_EQ(vq4::test::openForm(
                  "CONV", r,
                  [&](QDialog* d) {
                      for (QLabel* l : d->findChildren<QLabel*>()) {
                          if (l->text() == "Flash tolerance")
                              required = l->palette().color(QPalette::WindowText);
                          if (l->text() == "Speed up frequency")
                              plain = l->palette().color(QPalette::WindowText);
                      }
                      vq4::test::pressCancel(d);
                  },
                  0),
              0);
    EXPECT_EQ(required, QColor(0, 128, 255));
    // An ordinary label must not take the colour, which shows that it goes to the required labels
    // and not to the whole dialog.
    EXPECT_NE(plain, QColor(0, 128, 255));
    UnitRecord t(404, 0);
    QColor unitColour;
    EXPECT_EQ(vq4::test::openForm(
                  "TCOST", t,
                  [&](QDialog* d) {
                      // The colour of the unit labels is checked on the cost sheet's length label,
                      // the same control whose default colour is checked in the SI test.
                      if (auto* u = vq4::test::control<QLabel>(d, 42001 + vq4::EUI_LENGTH))
                          unitColour = u->palette().color(QPalette::WindowText);
                      vq4::test::pressCancel(d);
                  },
                  0),
              0);
    EXPECT_EQ(unitColour, QColor(10, 20, 30));
}
