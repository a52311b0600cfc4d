// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-value and enthalpy option dialogs (KVAL, ENTH, LOCH, LOCKBIP, TRAYBIP, KHEXP), each
/// opened through the engine's keyword forms on the water and ethanol job: one table of the keys
/// (bound, a zero record back as zeros but for the model code, a valid record back unchanged
/// after OK, Cancel and the view mode keeping every byte) and one table of the cases of the
/// global model codes and of the fields.
#include "basekit/JobConfig.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"
#include "previous/dlggen4/gui/ENTH.h"
#include "previous/dlggen4/gui/KHEXP.h"
#include "previous/dlggen4/gui/KVAL.h"
#include "previous/dlggen4/gui/LOCH.h"
#include "previous/dlggen4/gui/LOCKBIP.h"
#include "previous/dlggen4/gui/TRAYBIP.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <string>
#include <vector>

namespace {

using vq4::test::UnitRecord;

// Offsets count bytes, not words, so neighbouring 16-bit fields lie 2 apart: offset 14 is the
// eighth word of a record.
void thermoPut(UnitRecord& r, unsigned offset, unsigned v)
{
    vq4::test::putUnitWord(r, offset, v);
}

// One row per keyword. The size is the record's exact length in bytes, so whatever valid writes
// must end within it: the five 4-byte floats of KHEXP fill its 20 bytes. The fillers are plain
// function pointers, so the lambdas in the table cannot capture anything.
struct ThermoKey
{
    const char* key;
    unsigned size;
    int (*test)();
    /// A record every field of which holds a value its control shows exactly.
    void (*valid)(UnitRecord&);
};

const std::vector<ThermoKey>& thermoKeys()
{
    static const std::vector<ThermoKey> keys = {
        {"KVAL", 30, DoKVALTest,
         [](UnitRecord& r) {
             thermoPut(r, 0, 9); // Peng-Robinson
             // The order of the offsets has no meaning. Words 18 and 24 are not set here or below
             // and stay 0.
             for (unsigned o : {2u, 4u, 6u, 8u, 10u, 28u, 16u, 26u})
                 thermoPut(r, o, 1);
             thermoPut(r, 12, 2);
             thermoPut(r, 14, 3);
             thermoPut(r, 22, 2);
             // Non-zero bytes make the whole-record comparison fail if OK clears or rewrites them;
             // zeros would hide that.
             r[20] = 0x5A; // bytes 20 and 21 are not the dialog's
             r[21] = 0xC3;
         }},
        {"ENTH", 14, DoENTHTest,
         [](UnitRecord& r) {
             thermoPut(r, 0, 6); // Lee-Kesler
             thermoPut(r, 2, 1);
             thermoPut(r, 8, 1);
             thermoPut(r, 12, 1);
         }},
        {"LOCH", 2, DoLOCHTest, [](UnitRecord& r) { thermoPut(r, 0, 13); }},
        {"LOCKBIP", 10, DoLOCKBIPTest,
         [](UnitRecord& r) {
             // 33 is the code the BWRS item of this list stores, as the field cases below show.
             thermoPut(r, 0, 33);
             thermoPut(r, 2, 4);
             thermoPut(r, 4, 1);
             thermoPut(r, 6, 2);
             thermoPut(r, 8, 1);
         }},
        {"TRAYBIP", 30, DoTRAYBIPTest,
         [](UnitRecord& r) {
             // The record is three arrays of five words, at bytes 0, 10 and 20. For i = 2 the loop
             // writes 21 at 4, 30 at 14 and 3 at 24, so the first two arrays form the adjoining
             // ranges 1 to 10, 11 to 20 and on to 41 to 50.
             for (unsigned i = 0; i < 5; ++i) {
                 thermoPut(r, 2 * i, 1 + 10 * i);
                 thermoPut(r, 10 + 2 * i, 10 + 10 * i);
                 thermoPut(r, 20 + 2 * i, 1 + i);
             }
         }},
        {"KHEXP", 20, DoKHEXPTest,
         [](UnitRecord& r) {
             // The values have exact binary forms and are shown in base units, so no rounding or
             // conversion can change a byte on the way through the edits.
             vq4::test::putUnitFloat(r, 0, 500.0f);
             vq4::test::putUnitFloat(r, 4, 800.0f);
             vq4::test::putUnitFloat(r, 8, 14.5f);
             vq4::test::putUnitFloat(r, 12, 300.0f);
             vq4::test::putUnitFloat(r, 16, 0.25f);
         }},
    };
    return keys;
}

/// The zero record after OK: the global model code 0 ("SRK") comes back as 3.
UnitRecord zeroAfterOk(const ThermoKey& k)
{
    UnitRecord r(k.size, 0);
    // The key is a char pointer; wrapping it in std::string compares the text and not the
    // addresses. The local model keys LOCH and LOCKBIP also begin with a model code, but their 0
    // stays 0.
    if (std::string(k.key) == "KVAL" || std::string(k.key) == "ENTH")
        thermoPut(r, 0, 3);
    return r;
}

// Pressing OK in KVAL or ENTH can rename the job's global models, so the fixture keeps both names
// before a test and puts them back after it. Nothing is restored between two openings inside one
// test.
class ThermoOptionDialogs : public vq4::test::UnitDialogJob
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and the base tear-down last, so the model names are read and
        // restored while the base fixture's job is in place.
        UnitDialogJob::SetUp();
        m_k = GetKModelName();
        m_h = GetHModelName();
        // In base units a number typed into an edit is the number stored, which the float
        // comparisons rely on.
        vq4::test::useBaseUnits();
    }
    void TearDown() override
    {
        SetKModelName(m_k);
        SetHModelName(m_h);
        UnitDialogJob::TearDown();
    }
    std::string m_k, m_h;
};

} // namespace

// Each key is opened three times: with a zero record, with a valid one, and through its own test
// entry, which takes no record from here.
TEST_F(ThermoOptionDialogs, EveryKeyIsBoundAndAZeroOrValidRecordComesBackAfterOk)
{
    EXPECT_TRUE(vq4::GenTemplatesRefused().empty()) << "a template id is taken by another library";
    for (const ThermoKey& k : thermoKeys()) {
        SCOPED_TRACE(k.key);
        // A keyword absent from the table leaves this false. The loop does not stop at a match, so
        // with a repeated keyword the last entry would decide.
        bool bound = false;
        for (const auto& e : vq4::ssFormTable())
            if (std::string(e.keyword) == k.key)
                bound = e.dialog != nullptr;
        EXPECT_TRUE(bound);
        UnitRecord r(k.size, 0);
        // The callback works on the open dialog, so the picture has to be taken before OK closes
        // it. A result of 1 means OK and 0 means Cancel.
        EXPECT_EQ(vq4::test::openForm(
                      k.key, r,
                      [&](QDialog* d) {
                          EXPECT_TRUE(
                              vq4::test::savePicture(d, (std::string("dlggen4_") + k.key).c_str()));
                          vq4::test::pressOk(d);
                      },
                      0),
                  1);
        EXPECT_EQ(r, zeroAfterOk(k));
        // A second record keeps the fields OK changed in the first, such as the 3 of KVAL, out of
        // this comparison.
        UnitRecord v(k.size, 0);
        k.valid(v);
        const UnitRecord before = v;
        EXPECT_EQ(vq4::test::openForm(k.key, v, [](QDialog* d) { vq4::test::pressOk(d); }), 1);
        EXPECT_EQ(v, before);
        std::string title;
        // The handler must be set before k.test() opens its dialog, because it is what reads the
        // title and presses OK there.
        vq4::test::onDialog<QDialog>([&](QDialog* d) {
            title = d->windowTitle().toStdString();
            vq4::test::pressOk(d);
        });
        EXPECT_EQ(k.test(), 1);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the same text further on gives npos.
        EXPECT_EQ(title.rfind("Unit: 123 -  ", 0), 0u) << title;
    }
}

TEST_F(ThermoOptionDialogs, CancelAfterAnEditAndTheViewModeLeaveEveryByteAndTheJobsModels)
{
    // Both names are set once before the loop and compared once after it, so they cover the
    // cancelled and viewed openings of all the keys.
    SetKModelName("NRTL");
    SetHModelName("Lee-Kesler");
    for (const ThermoKey& k : thermoKeys()) {
        SCOPED_TRACE(k.key);
        UnitRecord r(k.size);
        // With sizes up to 30 the pattern runs 1, 8, 15 up to 204 without wrapping, so no two
        // bytes are equal and a moved byte shows as well as a changed one. The first word is also
        // far above 35, the last K-value code, so an unknown model code must survive Cancel too.
        for (unsigned i = 0; i < k.size; ++i)
            r[i] = static_cast<unsigned char>(i * 7 + 1);
        const UnitRecord before = r;
        EXPECT_EQ(vq4::test::openForm(k.key, r,
                                      [](QDialog* d) {
                                          // Edits and lists are all changed before Cancel, so a
                                          // dialog that wrote to the record on a change, and not
                                          // on OK, would be caught.
                                          for (auto* f : vq4::test::formsOf(d)) {
                                              for (QLineEdit* e : f->findChildren<QLineEdit*>())
                                                  e->setText("42");
                                              for (QComboBox* c : f->findChildren<QComboBox*>())
                                                  c->setCurrentIndex(1);
                                          }
                                          vq4::test::pressCancel(d);
                                      }),
                  0);
        EXPECT_EQ(r, before);
        // The flag is and-ed over the line edits and starts true, so a dialog that has none passes
        // with nothing checked.
        bool readOnly = true;
        // The two trailing ones ask for the view mode; the dialog is then left by Cancel, hence
        // the result 0.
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
    EXPECT_EQ(GetKModelName(), "NRTL");
    EXPECT_EQ(GetHModelName(), "Lee-Kesler");
}

namespace {

// One case runs as a sequence: set the job's models, fill the zero record with before, open the
// dialog and run steps, then check with after. A null before leaves the record all zeros and a
// null after checks only the result. The steps must close the dialog themselves.
struct ThermoFieldCase
{
    const char* name;
    const char* key;
    unsigned size;
    const char* kModel; ///< the job's K-value and enthalpy models before (null: as they are)
    const char* hModel;
    void (*before)(UnitRecord&);
    void (*steps)(QDialog*);
    int result;
    void (*after)(const UnitRecord&);
};

std::string thermoList(QDialog* d, int id)
{
    auto* c = vq4::test::control<QComboBox>(d, id);
    return c && c->currentIndex() >= 0 ? c->currentText().toStdString() : std::string("<none>");
}

// Trimming keeps the comparison free of any padding around the number in the edit.
std::string thermoTrimmed(QDialog* d, int id)
{
    return QString::fromStdString(vq4::test::editText(d, id)).trimmed().toStdString();
}

// A failed ASSERT returns from this helper only, so the calling steps go on and still press OK,
// and the dialog does not stay open.
void thermoChoose(QDialog* d, int id, const char* text)
{
    auto* c = vq4::test::control<QComboBox>(d, id);
    ASSERT_NE(c, nullptr);
    // The whole text must match, so "SRK" cannot land on "PSRK" or "USRK".
    const int at = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(at, 0) << text;
    c->setCurrentIndex(at);
}

unsigned thermoWord(const UnitRecord& r, unsigned offset)
{
    return vq4::test::unitWord(r, offset);
}

const std::vector<ThermoFieldCase>& thermoFieldCases()
{
    static const std::vector<ThermoFieldCase> cases = {
        // Code 34 is the modified UNIFAC model; SRK chosen over it is stored as 3 (never 0),
        // becomes the job's model, and the other fields follow unchanged.
        {"SrkChosenOverModifiedUnifacStores3AndRenamesTheJobsModel", "KVAL", 30, "Modified UNIFAC",
         nullptr,
         [](UnitRecord& r) {
             thermoPut(r, 0, 34);
             thermoPut(r, 14, 2);
             // Byte 20 lies outside the dialog's fields, so it has to survive a save that changes
             // the model word.
             r[20] = 0x77;
         },
         [](QDialog* d) {
             EXPECT_EQ(thermoList(d, 8120), "Modified UNIFAC");
             EXPECT_EQ(thermoTrimmed(d, 8134), "2");
             thermoChoose(d, 8120, "SRK");
             vq4::test::pressOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(thermoWord(r, 0), 3u);
             EXPECT_EQ(thermoWord(r, 14), 2u);
             EXPECT_EQ(r[20], 0x77);
             EXPECT_EQ(GetKModelName(), "SRK");
         }},
        {"AnOutOfRangeKCodeShowsSrkAndIsStoredAs3", "KVAL", 30, "NRTL", nullptr,
         [](UnitRecord& r) { thermoPut(r, 0, 36); },
         [](QDialog* d) {
             // 36 is one past the last code, 35. The list falls back to SRK and not to the job's
             // NRTL, and OK then gives the job that fallback.
             EXPECT_EQ(thermoList(d, 8120), "SRK");
             vq4::test::pressOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(thermoWord(r, 0), 3u);
             EXPECT_EQ(GetKModelName(), "SRK");
         }},
        // Code 18 shows the job's model: a known one is stored by its own code.
        {"TheAddedKCodeShowsTheJobsModel", "KVAL", 30, "Wilson", nullptr,
         [](UnitRecord& r) { thermoPut(r, 0, 18); },
         [](QDialog* d) {
             // With Wilson as the job's model, the 18 read from the record becomes 7 on OK.
             EXPECT_EQ(thermoList(d, 8120), "Wilson");
             vq4::test::pressOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(thermoWord(r, 0), 7u); }},
        // A job model no item matches (a plug-in no longer there): nothing selected, OK
        // empties the job's model (which then reads back as the job's default) and stores the
        // added code.
        {"AnUnknownJobModelSelectsNothingAndOkStores18", "KVAL", 30, "GONE PLUGIN", nullptr,
         [](UnitRecord& r) { thermoPut(r, 0, 18); },
         [](QDialog* d) {
             EXPECT_EQ(thermoList(d, 8120), "<none>");
             vq4::test::pressOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(thermoWord(r, 0), 18u);
             // The name that replaces the old one is the job's default, so only the loss of the
             // old name is checked.
             EXPECT_NE(GetKModelName(), "GONE PLUGIN");
         }},
        // Names differ in case: "USRK" is 35, the last entry.
        {"TheLastKCodeComesBack", "KVAL", 30, nullptr, nullptr,
         [](UnitRecord& r) { thermoPut(r, 0, 35); },
         [](QDialog* d) {
             // This case sets no job model, so the name left by the case before it is still in
             // force; 35 picks its own item regardless, unlike 18.
             EXPECT_EQ(thermoList(d, 8120), "USRK");
             vq4::test::pressOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(thermoWord(r, 0), 35u);
             EXPECT_EQ(GetKModelName(), "USRK");
         }},
        {"TheAddedHCodeShowsTheJobsModelAndOkStoresItsCode", "ENTH", 14, nullptr, "Lee-Kesler",
         [](UnitRecord& r) {
             // 11 plays the part here that 18 plays in KVAL: it shows the job's model.
             thermoPut(r, 0, 11);
             thermoPut(r, 12, 1);
         },
         [](QDialog* d) {
             EXPECT_EQ(thermoList(d, 7330), "Lee-Kesler");
             EXPECT_EQ(thermoList(d, 7331), "Library");
             thermoChoose(d, 7330, "Peng-Robinson");
             vq4::test::pressOk(d);
         },
         1,
         [](const UnitRecord& r) {
             // The enthalpy list has its own numbering: Peng-Robinson is 5 here but 9 in KVAL, so
             // codes cannot be carried from one record to the other.
             EXPECT_EQ(thermoWord(r, 0), 5u);
             EXPECT_EQ(thermoWord(r, 12), 1u);
             EXPECT_EQ(GetHModelName(), "Peng-Robinson");
         }},
        {"AnOutOfRangeHCodeIsStoredAs3", "ENTH", 14, nullptr, "Amine",
         [](UnitRecord& r) { thermoPut(r, 0, 0xFFFF); },
         [](QDialog* d) {
             // 0xFFFF is the largest 16-bit code and would be -1 if read as signed; either way it
             // is outside the list and ends as SRK, in the record and in the job.
             EXPECT_EQ(thermoList(d, 7330), "SRK");
             vq4::test::pressOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(thermoWord(r, 0), 3u);
             EXPECT_EQ(GetHModelName(), "SRK");
         }},
        {"TheLocalEnthalpyListShowsItsCodes", "LOCH", 2, nullptr, nullptr,
         [](UnitRecord& r) { thermoPut(r, 0, 11); },
         [](QDialog* d) {
             // In the local list 11 is an item of its own, whereas in ENTH the same code shows the
             // job's model.
             EXPECT_EQ(thermoList(d, 8250), "ADDH");
             thermoChoose(d, 8250, "Lee-Kesler");
             vq4::test::pressOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(thermoWord(r, 0), 6u); }},
        {"TheLocalKListAndSwitches", "LOCKBIP", 10, nullptr, nullptr,
         [](UnitRecord& r) { thermoPut(r, 0, 19); },
         [](QDialog* d) {
             // All words but the first are 0, so the 8262 list shows its entry for 0.
             EXPECT_EQ(thermoList(d, 8260), "Henry's law");
             EXPECT_EQ(thermoList(d, 8262), "Default global flag");
             thermoChoose(d, 8260, "BWRS");
             thermoChoose(d, 8263, "Vapor/liquid/liquid/solid");
             vq4::test::typeText(d, 8261, "3");
             vq4::test::pressOk(d);
         },
         1,
         [](const UnitRecord& r) {
             EXPECT_EQ(thermoWord(r, 0), 33u);
             EXPECT_EQ(thermoWord(r, 2), 3u);
             EXPECT_EQ(thermoWord(r, 8), 2u);
         }},
        // A unit's local modified UNIFAC model has no item: OK without a choice keeps it; a
        // choice replaces it.
        {"ALocalKModelWithoutAnItemIsKeptByOk", "LOCKBIP", 10, nullptr, nullptr,
         [](UnitRecord& r) { thermoPut(r, 0, 34); },
         [](QDialog* d) {
             // Nothing is selected, yet OK must not write that empty choice over the 34.
             EXPECT_EQ(thermoList(d, 8260), "<none>");
             vq4::test::pressOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(thermoWord(r, 0), 34u); }},
        {"ALocalKModelWithoutAnItemGivesWayToAChoice", "LOCKBIP", 10, nullptr, nullptr,
         [](UnitRecord& r) { thermoPut(r, 0, 35); },
         [](QDialog* d) {
             // 35 has no item here either, although the global list shows it as USRK. Choosing
             // PSRK replaces it with 29.
             thermoChoose(d, 8260, "PSRK");
             vq4::test::pressOk(d);
         },
         1, [](const UnitRecord& r) { EXPECT_EQ(thermoWord(r, 0), 29u); }},
        // Row 2 of the tray table is element 2 of each of the three arrays.
        {"ATrayRowWritesOneElementOfEachArray", "TRAYBIP", 30, nullptr, nullptr, nullptr,
         [](QDialog* d) {
             // Rows count from 0, so row 2 is the third. Its edits 11446, 11447 and 11448 write
             // bytes 4, 14 and 24, which is 2 * 2 past the starts 0, 10 and 20.
             vq4::test::typeText(d, 11446, "5");
             vq4::test::typeText(d, 11447, "12");
             vq4::test::typeText(d, 11448, "2");
             vq4::test::pressOk(d);
         },
         1,
         [](const UnitRecord& r) {
             // Comparing with a full expected record also proves that the other twelve words
             // stayed 0.
             UnitRecord want(30, 0);
             thermoPut(want, 4, 5);
             thermoPut(want, 14, 12);
             thermoPut(want, 24, 2);
             EXPECT_EQ(r, want);
         }},
        {"TheBipSetShowsInTwoPlaces", "TRAYBIP", 30, nullptr, nullptr,
         [](UnitRecord& r) {
             // This is row 0 in the loading direction: byte 20 starts the third array and shows in
             // 11442, byte 0 starts the first and shows in 11440.
             thermoPut(r, 20, 7);
             thermoPut(r, 0, 1);
         },
         [](QDialog* d) {
             EXPECT_EQ(thermoTrimmed(d, 11442), "7");
             EXPECT_EQ(thermoTrimmed(d, 11440), "1");
             vq4::test::pressOk(d);
         },
         1, nullptr},
    };
    return cases;
}

} // namespace

// The cases share one job and run in table order. A model name set or stored by one case stays
// until a later one changes it, so a case that depends on the job's model has to name it.
TEST_F(ThermoOptionDialogs, FieldCases)
{
    for (const ThermoFieldCase& c : thermoFieldCases()) {
        SCOPED_TRACE(c.name);
        if (c.kModel)
            SetKModelName(c.kModel);
        if (c.hModel)
            SetHModelName(c.hModel);
        UnitRecord r(c.size, 0);
        if (c.before)
            c.before(r);
        EXPECT_EQ(vq4::test::openForm(c.key, r, c.steps), c.result);
        if (c.after)
            c.after(r);
    }
}

// The expert system's range: a temperature below absolute zero keeps the dialog open with the
// typed edit's message and leaves the record; the minimum need not be below the maximum.
TEST_F(ThermoOptionDialogs, TheExpertRangeRefusesATemperatureOutOfRangeOnly)
{
    UnitRecord r(20, 0);
    vq4::test::putUnitFloat(r, 0, 600.0f);
    const UnitRecord before = r;
    bool stayed = false;
    // The host's list may already hold message boxes, so the refusal is recognised by growth from
    // this count.
    const std::size_t boxes = tav::headlessHost().boxes().size();
    EXPECT_EQ(vq4::test::openForm("KHEXP", r,
                                  [&](QDialog* d) {
                                      // In base units this is an absolute temperature, so -5 lies
                                      // below absolute zero.
                                      vq4::test::typeText(d, 7950, "-5");
                                      vq4::test::pressOk(d);
                                      // Pending events are handled first, so that a close still
                                      // waiting in the queue would be seen by the next check.
                                      QApplication::processEvents();
                                      stayed = QApplication::activeModalWidget() == d;
                                      // The refused OK left the dialog open, so it has to be
                                      // cancelled for openForm to return; that gives the 0
                                      // expected below.
                                      vq4::test::pressCancel(d);
                                  }),
              0);
    EXPECT_TRUE(stayed);
    EXPECT_GT(tav::headlessHost().boxes().size(), boxes);
    EXPECT_EQ(r, before);
    EXPECT_EQ(vq4::test::openForm("KHEXP", r,
                                  [](QDialog* d) {
                                      // The minimum 900 is above the maximum 400 and is still
                                      // accepted: each edit is checked against its own range and
                                      // not against the other.
                                      vq4::test::typeText(d, 7950, "900");
                                      vq4::test::typeText(d, 7951, "400");
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(vq4::test::unitFloat(r, 0), 900.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 4), 400.0f);
}

// Leaving the modified UNIFAC model reads the component database again (and it answers for the
// job's components afterwards); a change between two other models keeps the open database.
TEST_F(ThermoOptionDialogs, TheDatabaseIsReadAgainOnlyAroundModifiedUnifac)
{
    const auto chooseSrk = [](QDialog* d) {
        thermoChoose(d, 8120, "SRK");
        vq4::test::pressOk(d);
    };
    SetKModelName("NRTL");
    UnitRecord r(30, 0);
    thermoPut(r, 0, 10);
    // The pointer serves as the identity of the open database. Without the null check, a job with
    // no database before and after would pass the comparison.
    const PPDataBase* open = GetCOMPDB();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(vq4::test::openForm("KVAL", r, chooseSrk), 1);
    EXPECT_EQ(GetCOMPDB(), open);
    EXPECT_EQ(thermoWord(r, 0), 3u);

    // The first half left 3 in the record and SRK in the job, so both the name and the code are
    // set to modified UNIFAC before the second opening.
    SetKModelName("Modified UNIFAC");
    thermoPut(r, 0, 34);
    EXPECT_EQ(vq4::test::openForm("KVAL", r, chooseSrk), 1);
    EXPECT_EQ(thermoWord(r, 0), 3u);
    EXPECT_EQ(GetKModelName(), "SRK");
    // No pointer comparison is made here, since a database read again may land at the same
    // address; its answers for a component are checked instead. The assertion also guards the two
    // calls through the pointer.
    ASSERT_NE(GetCOMPDB(), nullptr);
    EXPECT_TRUE(GetCOMPDB()->ComponentExists(Water));
    // Water's molecular weight, 18.015 (IAPWS), from the database read again.
    EXPECT_NEAR(GetCOMPDB()->GetMW(Water), 18.015, 0.01);
}
