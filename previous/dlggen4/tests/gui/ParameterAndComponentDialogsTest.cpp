// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialogs of the model parameter tables (KPOLYX, HPOLYX, BIPSET, UNIQRQ, UPLM, ACTXT), of
/// the component data (PROP, LDENS, SOLID, HENRY, ELEG) and of the electrolyte regression set-up
/// (RELEP, RELEPP), each opened through the engine's keyword forms on the water and ethanol job:
/// one table of the keys (bound, a zero record back as its zero pattern, Cancel and the view mode
/// keeping every byte, the test entry) and one table of the cases their fields must meet.
#include "platform/Host.h"
#include "previous/dlggen4/gui/ACTXT.h"
#include "previous/dlggen4/gui/BIPSET.h"
#include "previous/dlggen4/gui/ELEG.h"
#include "previous/dlggen4/gui/HENRY.h"
#include "previous/dlggen4/gui/HPOLYX.h"
#include "previous/dlggen4/gui/KPOLYX.h"
#include "previous/dlggen4/gui/LDENS.h"
#include "previous/dlggen4/gui/PROP.h"
#include "previous/dlggen4/gui/RELEP.h"
#include "previous/dlggen4/gui/RELEPP.h"
#include "previous/dlggen4/gui/SOLID.h"
#include "previous/dlggen4/gui/UNIQRQ.h"
#include "previous/dlggen4/gui/UPLM.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cstring>
#include <string>
#include <vector>

namespace {

using vq4::test::UnitRecord;

// Checks dialogs by the bytes they leave behind: a test builds a UnitRecord of the key's size,
// openForm shows the dialog on it and hands the QDialog to a callback, the callback edits and
// closes it, and the record is then compared. Rows of this type feed the two tests that treat the
// keys alike, while PcCase rows feed FieldCases with a record set-up, user steps and a check of
// the result. The callback has to close the dialog itself, since openForm reports how it ended: 1
// for OK, 0 for Cancel.
struct PcKey
{
    const char* key;
    // Length of the record in bytes. The expected record is built with the same length and
    // compared whole, so bytes that belong to no field are checked too.
    unsigned size;
    int (*test)();
    /// The record a zero record becomes after OK: the lists whose record holds the index plus
    /// one give back 1 for their first item.
    void (*zeroAfterOk)(UnitRecord&);
};

void pcPutWord(UnitRecord& r, unsigned at, unsigned v)
{
    vq4::test::putUnitWord(r, at, v);
}

// Built on the first call and then shared by both key tests. A null zeroAfterOk means that a zero
// record must come back as zeros throughout; the lambdas capture nothing, which lets them convert
// to the plain function pointer in PcKey.
const std::vector<PcKey>& pcKeys()
{
    static const std::vector<PcKey> keys = {
        {"KPOLYX", 12, DoKPOLYXTest, [](UnitRecord& r) { vq4::test::putUnitFloat(r, 0, 1.0f); }},
        {"HPOLYX", 8, DoHPOLYXTest,
         [](UnitRecord& r) {
             // Both enthalpy forms are words counted from 1, so the first item of either list is
             // written as 1. KPOLYX keeps the same kind of position as a float, hence its 1.0f.
             pcPutWord(r, 0, 1);
             pcPutWord(r, 2, 1);
         }},
        {"BIPSET", 2, DoBIPSETTest, nullptr},
        {"UNIQRQ", 48, DoUNIQRQTest, nullptr},
        {"UPLM", 12, DoUPLMTest, nullptr},
        {"ACTXT", 2, DoACTXTTest, nullptr},
        {"PROP", 92, DoPROPTest, nullptr},
        {"LDENS", 18, DoLDENSTest, [](UnitRecord& r) { pcPutWord(r, 0, 1); }},
        {"SOLID", 40, DoSOLIDTest, nullptr},
        {"HENRY", 40, DoHENRYTest, nullptr},
        {"ELEG", 28, DoELEGTest, nullptr},
        {"RELEP", 730, DoRELEPTest, nullptr},
        {"RELEPP", 730, DoRELEPPTest, nullptr},
    };
    return keys;
}

using ParameterTableDialogs = vq4::test::UnitDialogJob;

} // namespace

TEST_F(ParameterTableDialogs, EveryKeyIsBoundAndAZeroRecordComesBackAsItsZeroPattern)
{
    EXPECT_TRUE(vq4::GenTemplatesRefused().empty()) << "a template id is taken by another library";
    for (const PcKey& k : pcKeys()) {
        SCOPED_TRACE(k.key);
        bool bound = false;
        // The loop runs through the whole form table without stopping at a match. A keyword that
        // is absent leaves bound false, just as one with a null dialog does, so both show up as
        // the same failure under the key's trace.
        for (const auto& e : vq4::ssFormTable())
            if (std::string(e.keyword) == k.key)
                bound = e.dialog != nullptr;
        EXPECT_TRUE(bound);
        UnitRecord r(k.size, 0);
        EXPECT_EQ(vq4::test::openForm(
                      k.key, r,
                      [&](QDialog* d) {
                          // The picture has to be taken before OK is pressed, while the dialog is
                          // still on screen.
                          EXPECT_TRUE(
                              vq4::test::savePicture(d, (std::string("dlggen4_") + k.key).c_str()));
                          vq4::test::pressOk(d);
                      },
                      0),
                  1);
        UnitRecord expected(k.size, 0);
        if (k.zeroAfterOk)
            k.zeroAfterOk(expected);
        // Compares whole records, so a stray write to any offset fails here even if the fields
        // themselves read back correctly.
        EXPECT_EQ(r, expected);
        // The test entry opens a zero record as item 123 and is confirmed.
        bool shown = false;
        // The handler is registered before the test entry is called, because the entry opens its
        // dialog and does not return until that is closed. The flag shown proves that the handler
        // really ran, which the return value alone would not.
        vq4::test::onDialog<QDialog>([&](QDialog* d) {
            shown = true;
            vq4::test::pressOk(d);
        });
        EXPECT_EQ(k.test(), 1);
        EXPECT_TRUE(shown);
    }
}

TEST_F(ParameterTableDialogs, CancelAfterAnEditAndTheViewModeLeaveEveryByte)
{
    for (const PcKey& k : pcKeys()) {
        SCOPED_TRACE(k.key);
        UnitRecord r(k.size);
        // Gives neighbouring bytes different values: byte 0 is 1, byte 1 is 8, byte 36 is 253 and
        // byte 37 wraps to 4. As 7 is odd, a value comes back only after 256 bytes, so a moved or
        // rewritten field is easily noticed.
        for (unsigned i = 0; i < k.size; ++i)
            r[i] = static_cast<unsigned char>(i * 7 + 1);
        const UnitRecord before = r;
        EXPECT_EQ(vq4::test::openForm(k.key, r,
                                      [](QDialog* d) {
                                          // Puts the same text into the line edits of every form,
                                          // pages not in front included, so that Cancel has real
                                          // changes to throw away. Without the edits the
                                          // comparison below would prove little.
                                          for (auto* f : vq4::test::formsOf(d))
                                              for (QLineEdit* e : f->findChildren<QLineEdit*>())
                                                  e->setText("42");
                                          vq4::test::pressCancel(d);
                                      }),
                  0);
        EXPECT_EQ(r, before);
        // Starts true and is narrowed by each edit found, so one writable edit on any form makes
        // it false for good. A dialog without line edits leaves it true.
        bool readOnly = true;
        // The two trailing ones ask for the view mode. Closing such a view must give 0 and leave
        // the patterned record as it was, although its bytes are mostly no sensible field values.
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

// One scripted visit to a dialog. The callbacks are plain function pointers, so the lambdas in the
// table cannot capture; whatever they share must have static storage, as stayed does in pcCases.
struct PcCase
{
    const char* name;
    const char* key;
    unsigned size;
    // Changes a record that is already zero; null leaves it at zero.
    void (*before)(UnitRecord&);
    // Plays the user and must end by closing the dialog, through pcOk or through pcRefused, which
    // cancels.
    void (*steps)(QDialog*);
    // What openForm must return: 1 when the steps end in an accepted OK, 0 when the OK was refused
    // and the dialog cancelled.
    int result;
    void (*after)(const UnitRecord&);
};

float pcFloat(const UnitRecord& r, unsigned offset)
{
    return vq4::test::unitFloat(r, offset);
}

// Reads eight bytes in the machine's own order, so offset + 8 must not pass the end of the record.
// In the 48 bytes of UNIQRQ the last double therefore starts at 40.
double pcDouble(const UnitRecord& r, unsigned offset)
{
    double v;
    // Copies instead of casting the pointer, since an offset into a byte array need not be aligned
    // for a double.
    std::memcpy(&v, r.data() + offset, sizeof v);
    return v;
}

unsigned pcWord(const UnitRecord& r, unsigned offset)
{
    return vq4::test::unitWord(r, offset);
}

/// Fills bytes [from, to) with a pattern no field would write.
void pcMark(UnitRecord& r, unsigned from, unsigned to)
{
    // The value depends on the absolute offset, not on the distance from the start of the range:
    // byte 42 gets 0x5A ^ 0x2A = 0x70. Offsets above 255 keep their low byte, so byte 640 (0x280)
    // gets 0xDA. A block copied to another place would thus not pass as untouched.
    for (unsigned i = from; i < to; ++i)
        r[i] = static_cast<unsigned char>(0x5A ^ i);
}

// Recomputes the pattern of pcMark from the offsets, so any part of a marked range can be tested
// by itself. The end is exclusive, and an empty range counts as marked.
bool pcMarked(const UnitRecord& r, unsigned from, unsigned to)
{
    for (unsigned i = from; i < to; ++i)
        if (r[i] != static_cast<unsigned char>(0x5A ^ i))
            return false;
    return true;
}

void pcOk(QDialog* d)
{
    vq4::test::pressOk(d);
}

/// The shown item of a list ("<none>" without a selection).
std::string pcShown(QDialog* d, int id)
{
    auto* c = vq4::test::control<QComboBox>(d, id);
    if (!c)
        return "<no list>";
    return c->currentIndex() >= 0 ? c->currentText().toStdString() : std::string("<none>");
}

// Selects by position from 0, which is not always the stored value: lists stored from 1 write
// index + 1. The assertion leaves this helper alone, so after a missing list the calling steps go
// on and can still close the dialog.
void pcChoose(QDialog* d, int id, int index)
{
    auto* c = vq4::test::control<QComboBox>(d, id);
    ASSERT_NE(c, nullptr) << id;
    c->setCurrentIndex(index);
}

// Looks for a radio button first and then for a check box with that id. An id that fits neither
// gives false, the same answer as an unticked control.
bool pcChecked(QDialog* d, int id)
{
    if (auto* b = vq4::test::control<QRadioButton>(d, id))
        return b->isChecked();
    if (auto* c = vq4::test::control<QCheckBox>(d, id))
        return c->isChecked();
    return false;
}

/// Opens the page of the sheet that holds the control, as the user opens it.
void pcShowPage(QDialog* d, int id)
{
    // Gives null for a dialog that is not a sheet with pages, and the assertion then ends the
    // helper before any page is looked for.
    auto* s = dynamic_cast<vq4::BaseSheet*>(static_cast<QWidget*>(d));
    ASSERT_NE(s, nullptr);
    const auto forms = vq4::test::formsOf(d);
    for (std::size_t p = 0; p < forms.size(); ++p)
        if (forms[p] && forms[p]->item(id))
            s->SetActivePage(int(p));
}

/// The OK is refused (the dialog stays up, a message box is shown); then Cancel.
void pcRefused(QDialog* d, bool& stayed)
{
    // The host keeps adding to its list of boxes, so the count before OK is needed to tell a new
    // message from those of earlier cases.
    const std::size_t boxes = tav::headlessHost().boxes().size();
    vq4::test::pressOk(d);
    // Lets pending events run first, so that a dialog which did accept the OK has gone before the
    // active modal widget is read.
    QApplication::processEvents();
    // Both signs are required: the same dialog is still the modal one, and at least one more box
    // was shown. The Cancel that follows ends the dialog, so that openForm returns 0.
    stayed = QApplication::activeModalWidget() == d && tav::headlessHost().boxes().size() > boxes;
    vq4::test::pressCancel(d);
}

const char* const PcPolyRight = " = A + B*T + C*T*T + D*T*T*T + E*T*T*T*T";

// Adds the common right side to a left side that must bring its own padding. The KPOLYX lists pad
// to 15 characters and the HPOLYX lists to 16, and the texts are compared character by character,
// blanks and spelling included.
std::string pcPoly(const char* left)
{
    return std::string(left) + PcPolyRight;
}

const std::vector<PcCase>& pcCases()
{
    // Static so that the captureless lambdas can reach it. pcRefused assigns it before a case
    // reads it, so a value left by an earlier case does no harm.
    static bool stayed = false;
    static const std::vector<PcCase> cases = {
        {"KpolyxZeroShowsTheFirstFormDegRAndAnEmptyPressure", "KPOLYX", 12, nullptr,
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 7960), pcPoly("K              "));
             EXPECT_EQ(pcShown(d, 7961), "Deg R");
             EXPECT_EQ(vq4::test::editText(d, 7962), "");
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcFloat(r, 0), 1.0f);
             EXPECT_EQ(pcFloat(r, 4), 0.0f);
             EXPECT_EQ(pcFloat(r, 8), 0.0f);
         }},
        {"KpolyxTypeOf3Point9ShowsLnKAndStores3", "KPOLYX", 12,
         [](UnitRecord& r) {
             // The type is a float cut to its whole part and counted from 1: 3.9 becomes 3, which
             // is list index 2, and OK writes 3.0 back. The temperature unit at offset 4 counts
             // from 0 instead, where 0 is Deg R and 3 is Deg C.
             vq4::test::putUnitFloat(r, 0, 3.9f);
             vq4::test::putUnitFloat(r, 4, 3.0f);
         },
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 7960), pcPoly("Ln(K)          "));
             EXPECT_EQ(pcShown(d, 7961), "Deg C");
             auto* forms = vq4::test::control<QComboBox>(d, 7960);
             ASSERT_NE(forms, nullptr);
             ASSERT_EQ(forms->count(), 7);
             EXPECT_EQ(forms->itemText(6).toStdString(), pcPoly("Cubic roor(K/T)"));
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcFloat(r, 0), 3.0f);
             EXPECT_EQ(pcFloat(r, 4), 3.0f);
         }},
        {"KpolyxTypeOf8SelectsNothingAndStores0", "KPOLYX", 12,
         [](UnitRecord& r) { vq4::test::putUnitFloat(r, 0, 8.0f); },
         [](QDialog* d) {
             // The list has seven forms, so 8 selects nothing. The index is then -1, and index + 1
             // gives the 0 that is stored.
             EXPECT_EQ(pcShown(d, 7960), "<none>");
             pcOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(pcFloat(r, 0), 0.0f); }},
        // The reference pressure is a pressure box: -5 psia is refused and nothing is written.
        {"KpolyxRefusesANegativeReferencePressure", "KPOLYX", 12,
         [](UnitRecord& r) { pcMark(r, 0, 12); },
         [](QDialog* d) {
             vq4::test::typeText(d, 7962, "-5");
             pcRefused(d, stayed);
             EXPECT_TRUE(stayed);
         },
         0, [](const UnitRecord& r) { EXPECT_TRUE(pcMarked(r, 0, 12)); }},
        {"HpolyxFormsAndUnits", "HPOLYX", 8,
         [](UnitRecord& r) {
             // The words at 0 and 2 count their forms from 1, so 7 is the last item, while the
             // unit words at 4 and 6 count from 0. Choosing index 1 below therefore stores 2, and
             // the 11 for Mw-h comes back as it was.
             pcPutWord(r, 0, 7);
             pcPutWord(r, 2, 7);
             pcPutWord(r, 6, 11);
         },
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 7770), pcPoly("Cubic root(HL/T)"));
             EXPECT_EQ(pcShown(d, 7771), pcPoly("Cubic roor(HV/T)"));
             EXPECT_EQ(pcShown(d, 7772), "Deg R");
             EXPECT_EQ(pcShown(d, 7773), "Mw-h");
             auto* liquid = vq4::test::control<QComboBox>(d, 7770);
             ASSERT_NE(liquid, nullptr);
             EXPECT_EQ(liquid->itemText(0).toStdString(), pcPoly("HL              "));
             pcChoose(d, 7770, 1);
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcWord(r, 0), 2u);
             EXPECT_EQ(pcWord(r, 2), 7u);
             EXPECT_EQ(pcWord(r, 4), 0u);
             EXPECT_EQ(pcWord(r, 6), 11u);
         }},
        {"BipsetMinus1Shows65535AndTypedMinus1StoresIt", "BIPSET", 2,
         [](UnitRecord& r) { pcPutWord(r, 0, 0xFFFF); },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 5380), "65535");
             // The edit shows the word without sign but accepts one on input: -1 kept in 16 bits
             // is 0xFFFF again.
             vq4::test::typeText(d, 5380, "-1");
             pcOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(pcWord(r, 0), 0xFFFFu); }},
        {"BipsetEmptyStores0", "BIPSET", 2, [](UnitRecord& r) { pcPutWord(r, 0, 2); },
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 5380), "2");
             vq4::test::typeText(d, 5380, "");
             pcOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(pcWord(r, 0), 0u); }},
        // R2 and Q1 in their boxes land at offsets 8 and 24, with all their digits (doubles).
        {"UniqrqKeepsEveryDigitInItsDoubles", "UNIQRQ", 48, nullptr,
         [](QDialog* d) {
             EXPECT_EQ(vq4::test::editText(d, 11502), "");
             vq4::test::typeText(d, 11502, "1.2345678");
             vq4::test::typeText(d, 11501, "0.875");
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             // Exact equality holds only if the typed text reaches the record as a double. A
             // passage through a float would already change 1.2345678 in its later digits.
             EXPECT_EQ(pcDouble(r, 8), 1.2345678);
             EXPECT_EQ(pcDouble(r, 24), 0.875);
             EXPECT_EQ(pcDouble(r, 0), 0.0);
         }},
        {"UniqrqShowsFourDecimals", "UNIQRQ", 48,
         [](UnitRecord& r) {
             const double v = 1.2345678;
             std::memcpy(r.data() + 40, &v, sizeof v);
         },
         [](QDialog* d) {
             EXPECT_EQ(QString::fromStdString(vq4::test::editText(d, 11505)).trimmed(), "1.2346");
             pcOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_NEAR(pcDouble(r, 40), 1.2346, 1e-12); }},
        // The job has two components: position 5 selects nothing and OK stores -1.
        {"UplmPositionBeyondTheComponentsStoresMinus1", "UPLM", 12,
         [](UnitRecord& r) {
             vq4::test::putUnitFloat(r, 0, 5.0f);
             vq4::test::putUnitFloat(r, 4, 1.28f);
             vq4::test::putUnitFloat(r, 8, 1.1f);
         },
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 11510), "<none>");
             EXPECT_EQ(QString::fromStdString(vq4::test::editText(d, 11511)).trimmed(), "1.2800");
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcFloat(r, 0), -1.0f);
             EXPECT_EQ(pcFloat(r, 4), 1.28f);
             EXPECT_EQ(pcFloat(r, 8), 1.1f);
         }},
        {"UplmNoSelectionFirstThenTheComponents", "UPLM", 12, nullptr,
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 11510), "No selection");
             auto* c = vq4::test::control<QComboBox>(d, 11510);
             ASSERT_NE(c, nullptr);
             // Three items: "No selection" and the two components. With that entry at index 0, the
             // list index is the component's position itself and needs no plus one.
             EXPECT_EQ(c->count(), 3);
             pcChoose(d, 11510, 2);
             pcOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(pcFloat(r, 0), 2.0f); }},
        {"ActxtTwoChecksFAndAValueAbove3ChecksNone", "ACTXT", 2,
         [](UnitRecord& r) { pcPutWord(r, 0, 2); },
         [](QDialog* d) {
             // Buttons are counted from 0 starting at id 5210, so a stored 2 is the third button,
             // 5212.
             EXPECT_TRUE(pcChecked(d, 5212));
             EXPECT_FALSE(pcChecked(d, 5210));
             pcOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(pcWord(r, 0), 2u); }},
        {"ActxtNoButtonStoresMinus1", "ACTXT", 2, [](UnitRecord& r) { pcPutWord(r, 0, 7); },
         [](QDialog* d) {
             for (int id = 5210; id <= 5213; ++id)
                 EXPECT_FALSE(pcChecked(d, id)) << id;
             pcOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(pcWord(r, 0), 0xFFFFu); }},
        // Flag bytes of 2 and 255 are ticked and come back as 1; the two-byte flags as 1; the
        // bytes no field holds keep what they held.
        {"PropFlagsComeBackAsOneAndTheGapsStay", "PROP", 92,
         [](UnitRecord& r) {
             // Sets both bytes of the two-byte flag. Any nonzero value ticks the box, and OK
             // writes a plain 1 over the whole word.
             pcPutWord(r, 0, 0x0102);
             r[5] = 2;
             r[91] = 0xFF;
             pcPutWord(r, 24, 12);
             pcMark(r, 42, 47);
             pcMark(r, 63, 67);
         },
         [](QDialog* d) {
             EXPECT_TRUE(pcChecked(d, 8900));
             EXPECT_TRUE(pcChecked(d, 8905));
             EXPECT_FALSE(pcChecked(d, 8901));
             EXPECT_EQ(pcShown(d, 8923), "Std. Vap. %");
             // Control 8984 belongs to byte 91 and is looked at on its own page, so that page is
             // brought to the front first.
             pcShowPage(d, 8984);
             EXPECT_TRUE(pcChecked(d, 8984));
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcWord(r, 0), 1u);
             EXPECT_EQ(r[5], 1);
             EXPECT_EQ(r[91], 1);
             EXPECT_EQ(pcWord(r, 24), 12u);
             EXPECT_TRUE(pcMarked(r, 42, 47));
             EXPECT_TRUE(pcMarked(r, 63, 67));
         }},
        {"PropZeroShowsNoCompositions", "PROP", 92, nullptr,
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 8923), "No compostions");
             vq4::test::control<QCheckBox>(d, 8922)->setChecked(true);
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             UnitRecord expected(92, 0);
             // Box 8922 is the one-byte flag at offset 26. Ticking it must change this byte and
             // nothing else in the 92.
             expected[26] = 1;
             EXPECT_EQ(r, expected);
         }},
        {"LdensZeroShowsTheFirstItems", "LDENS", 18, nullptr,
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 8140), "API Lu's Method");
             EXPECT_EQ(pcShown(d, 8146), "No Correction");
             EXPECT_EQ(pcShown(d, 8147), "Library");
             EXPECT_EQ(vq4::test::editText(d, 8148), "");
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             UnitRecord expected(18, 0);
             pcPutWord(expected, 0, 1);
             EXPECT_EQ(r, expected);
         }},
        {"LdensRackettAndModelsOutsideTheirLists", "LDENS", 18,
         [](UnitRecord& r) {
             // Three kinds of field in one record: the method at 0 counts from 1, the model at 2
             // counts from 0, and the word at 12 is a flag. So 4 is a valid method, 4 as a model
             // selects nothing and becomes -1, and a flag of 3 becomes 1.
             pcPutWord(r, 0, 4);
             pcPutWord(r, 2, 4);
             pcPutWord(r, 12, 3);
         },
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 8140), "Rackett");
             EXPECT_EQ(pcShown(d, 8141), "<none>");
             EXPECT_TRUE(pcChecked(d, 8143));
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcWord(r, 0), 4u);
             EXPECT_EQ(pcWord(r, 2), 0xFFFFu);
             EXPECT_EQ(pcWord(r, 12), 1u);
         }},
        {"LdensDensityModelOf5Stores0", "LDENS", 18, [](UnitRecord& r) { pcPutWord(r, 0, 5); },
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 8140), "<none>");
             pcOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(pcWord(r, 0), 0u); }},
        {"SolidPositionsOf0And9", "SOLID", 40,
         [](UnitRecord& r) {
             pcPutWord(r, 2, 9);
             pcPutWord(r, 38, 2);
         },
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 10790), "No selection");
             EXPECT_EQ(pcShown(d, 10791), "<none>");
             // List ids go up by one where offsets go up by two, so 10792 is the word at 4.
             // Position 9 in the second list has no item and comes back as 0xFFFF, while the 0 of
             // the first stays 0 because "No selection" is a real item.
             pcChoose(d, 10792, 2);
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcWord(r, 0), 0u);
             EXPECT_EQ(pcWord(r, 2), 0xFFFFu);
             EXPECT_EQ(pcWord(r, 4), 2u);
             EXPECT_EQ(pcWord(r, 38), 2u);
         }},
        {"HenryTheSameComponentInTwoLists", "HENRY", 40, nullptr,
         [](QDialog* d) {
             pcChoose(d, 7740, 1);
             // The id follows the offset at two bytes a list: (7759 - 7740) * 2 = 38, the last
             // word of the 40. Choosing the same component twice is accepted.
             pcChoose(d, 7759, 1);
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcWord(r, 0), 1u);
             EXPECT_EQ(pcWord(r, 38), 1u);
             EXPECT_EQ(pcWord(r, 2), 0u);
         }},
        // The species lists hold the job's electrolyte species (ethanol, water, methane).
        {"ElegReactionsAbove30AreRefusedAndBytes2To5Stay", "ELEG", 28,
         [](UnitRecord& r) { pcMark(r, 0, 28); },
         [](QDialog* d) {
             vq4::test::typeText(d, 7281, "31");
             pcRefused(d, stayed);
             EXPECT_TRUE(stayed);
         },
         0, [](const UnitRecord& r) { EXPECT_TRUE(pcMarked(r, 0, 28)); }},
        {"ElegSpeciesAndMethod", "ELEG", 28,
         [](UnitRecord& r) {
             pcPutWord(r, 0, 4);
             pcMark(r, 2, 6);
             pcPutWord(r, 6, 3);
             pcPutWord(r, 26, 1);
         },
         [](QDialog* d) {
             EXPECT_EQ(QString::fromStdString(vq4::test::editText(d, 7281)).trimmed(), "4");
             auto* c = vq4::test::control<QComboBox>(d, 7282);
             ASSERT_NE(c, nullptr);
             // Four items: "No selection" and the three species, so the stored 3 is the last one.
             // Emptying the reaction count stores 0, and the method list counts from 0, so index 2
             // is stored as 2.
             EXPECT_EQ(c->count(), 4);
             EXPECT_EQ(pcShown(d, 7283), "No selection");
             EXPECT_EQ(pcShown(d, 7280), "NRTL");
             vq4::test::typeText(d, 7281, "");
             pcChoose(d, 7280, 2);
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcWord(r, 0), 0u);
             EXPECT_TRUE(pcMarked(r, 2, 6));
             EXPECT_EQ(pcWord(r, 6), 3u);
             EXPECT_EQ(pcWord(r, 26), 2u);
         }},
        // Types 26 to 29 are offered in the first eight rows only: 27 in row 8 becomes -1, in
        // row 0 it stays; an identifier of -1 shows 65535 and stays; 70000 keeps its low 16 bits.
        {"RelepTypesIdentifiersAndFiveDigits", "RELEP", 730,
         [](UnitRecord& r) {
             pcPutWord(r, 0, 27);
             // A row takes 20 bytes and seven control ids, so offset 160 is row 8 and its type
             // list is 9570 + 8 * 7. Id 9577 is in the same way the type of row 1, whose zero
             // shows as "None".
             pcPutWord(r, 160, 27);
             pcPutWord(r, 2, 0xFFFF);
             vq4::test::putUnitFloat(r, 8, 0.1234567f);
             vq4::test::putUnitFloat(r, 722, 1.234567e-7f);
         },
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 9570), "27. Den A_ca");
             EXPECT_EQ(pcShown(d, 9570 + 56), "<none>");
             EXPECT_EQ(pcShown(d, 9577), "None");
             EXPECT_EQ(QString::fromStdString(vq4::test::editText(d, 9571)).trimmed(), "65535");
             EXPECT_EQ(vq4::test::editText(d, 9572), "");
             vq4::test::typeText(d, 9572, "70000");
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcWord(r, 0), 27u);
             EXPECT_EQ(pcWord(r, 160), 0xFFFFu);
             EXPECT_EQ(pcWord(r, 2), 0xFFFFu);
             // 70000 - 65536 = 4464. The two floats below return rounded to five digits after the
             // point, the second one in exponent form, because OK stores the text that was shown.
             EXPECT_EQ(pcWord(r, 4), 4464u);
             EXPECT_EQ(pcFloat(r, 8), 0.12346f);
             EXPECT_EQ(pcFloat(r, 722), 1.23457e-7f);
         }},
        // Page rows 4 and 5 are slots 4 and 3; a name of three letters and blanks comes back
        // zero-filled; one of 30 characters or more keeps its first 30 with no terminator.
        {"RelepDataSetNamesAndTheirSlots", "RELEP", 730,
         [](UnitRecord& r) {
             // Copies exactly 30 bytes, the length of a name slot, and so leaves out the literal's
             // terminator. Names start at 400, which puts slot 3 at 490, slot 4 at 520 and slot 9
             // at 670; the matching words start at 700, two bytes each, so slot 4 has its word at
             // 708.
             std::memcpy(r.data() + 400, "abc                           ", 30);
             pcPutWord(r, 708, 2);
         },
         [](QDialog* d) {
             pcShowPage(d, 9716);
             EXPECT_EQ(vq4::test::editText(d, 9710), "abc");
             EXPECT_EQ(pcShown(d, 9717), "<none>");
             EXPECT_EQ(pcShown(d, 9719), "Mole fractions");
             vq4::test::typeText(d, 9716, "row4.dat");
             vq4::test::typeText(d, 9718, "gamma.dat");
             vq4::test::typeText(d, 9728, "0123456789012345678901234567890123456789");
             pcChoose(d, 9719, 1);
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(std::memcmp(r.data() + 400, "abc\0\0\0", 6), 0);
             EXPECT_EQ(r[429], 0);
             EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 520)), "row4.dat");
             EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 490)), "gamma.dat");
             // Slot 9 is full and ends at 700 with no terminator, so it is compared by length. The
             // shorter names above can be read as C strings because zeros follow them in their
             // slots.
             EXPECT_EQ(std::memcmp(r.data() + 670, "012345678901234567890123456789", 30), 0);
             EXPECT_EQ(pcWord(r, 708), 0xFFFFu);
             EXPECT_EQ(pcWord(r, 706), 1u);
         }},
        // The Pitzer twin: 16 types in every row; the slots 8 and 9 are never touched.
        {"ReleppTypesAndTheUntouchedSlots", "RELEPP", 730,
         [](UnitRecord& r) {
             pcPutWord(r, 0, 15);
             // Types run from 0 to 15, so 15 is kept and 16 selects nothing. Offset 380 is row 19,
             // and 19 * 7 = 133 gives its list id.
             pcPutWord(r, 380, 16);
             // Bytes 640 to 699 are the names of slots 8 and 9, and 716 to 719 their two words.
             // The marks prove that OK passes over both parts.
             pcMark(r, 640, 700);
             pcMark(r, 716, 720);
         },
         [](QDialog* d) {
             EXPECT_EQ(pcShown(d, 9740), "15. Rxn_E");
             EXPECT_EQ(pcShown(d, 9740 + 133), "<none>");
             pcShowPage(d, 9894);
             vq4::test::typeText(d, 9888, "nacl.gam");
             vq4::test::typeText(d, 9896, "1000");
             vq4::test::typeText(d, 9897, "1e-7");
             pcOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(pcWord(r, 0), 15u);
             EXPECT_EQ(pcWord(r, 380), 0xFFFFu);
             EXPECT_TRUE(pcMarked(r, 640, 700));
             EXPECT_TRUE(pcMarked(r, 716, 720));
             EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 490)), "nacl.gam");
             EXPECT_EQ(pcWord(r, 720), 1000u);
             EXPECT_EQ(pcFloat(r, 722), 1e-7f);
         }},
    };
    return cases;
}

} // namespace

TEST_F(ParameterTableDialogs, FieldCases)
{
    for (const PcCase& c : pcCases()) {
        SCOPED_TRACE(c.name);
        // Starts every case from a fresh zero record, so a case sets just the bytes it cares about
        // and cannot see those of the case before it.
        UnitRecord r(c.size, 0);
        if (c.before)
            c.before(r);
        // The steps run while the dialog is open, and the record is read only after openForm has
        // returned. Steps that end in a refused OK therefore expect 0 here and an unchanged record
        // in after.
        EXPECT_EQ(vq4::test::openForm(c.key, r, c.steps, 0), c.result);
        if (c.after)
            c.after(r);
    }
}
