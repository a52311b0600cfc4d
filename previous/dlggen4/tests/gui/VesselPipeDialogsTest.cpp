// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vessel, tank, vessel sizing, pipe and reaction-data dialogs: list values truncated or
/// beyond their items, costs and counts rounded by their formats, the tank's range checks,
/// the packed records' kept bytes, and the reaction captions.
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"

#include <QAbstractButton>

namespace {

// Drives the unit dialogs end to end: a test fills a packed byte record, opens a form on it by
// name, acts on the live dialog in a callback and then compares the record. openForm is expected
// to return 1 after OK and 0 after Cancel. Controls are read inside the callback, while the dialog
// is open, and stored bytes are checked after it closes. Marker values in fields that a dialog
// does not own show that OK leaves them as they were.
class VesselPipeDialogs : public vq4::test::UnitDialogJob
{
protected:
    /// Opens every page of a sheet, then presses OK.
    static void visitAndOk(QDialog* d)
    {
        // Pages are walked from last to first, so the sheet ends on page 0 with each page having
        // been active once. A dialog that is not a sheet fails the cast and goes straight to OK.
        if (auto* s = dynamic_cast<vq4::BaseSheet*>(d))
            for (int p = s->GetPageCount() - 1; p >= 0; --p)
                s->SetActivePage(p);
        vq4::test::pressOk(d);
    }
};

} // namespace

TEST_F(VesselPipeDialogs, TheVesselsListsCostsAndKeptBytes)
{
    vq4::test::UnitRecord r(156, 0);
    vq4::test::putUnitFloat(r, 0, 2.7f); // flash mode 2
    vq4::test::putUnitFloat(r, 20, 14);  // no flow-rate unit 14
    vq4::test::putUnitFloat(r, 132, -1); // no storage material -1
    vq4::test::putUnitFloat(r, 136, 1234.56f);
    // The four floats at 76, 80, 84 and 88 carry a half, such as 76.5, which would be lost if OK
    // treated them as counts or list positions.
    for (unsigned at = 76; at < 92; at += 4)
        vq4::test::putUnitFloat(r, at, float(at) + 0.5f);
    std::string mode;
    EXPECT_EQ(vq4::test::openForm("VESL", r,
                                  [&](QDialog* d) {
                                      // The text is copied out before OK, because the list belongs
                                      // to the open dialog. The stored 2.7 is cut to 2 and not
                                      // rounded to 3, so the entry shown is number 2.
                                      mode = vq4::test::listText(d, 11550);
                                      visitAndOk(d);
                                  }),
              1);
    EXPECT_EQ(mode, "2    Specify   T(Par1) & P(Par2); calculate V/F & Heat");
    EXPECT_EQ(vq4::test::unitFloat(r, 0), 2.0f);
    // A list value without a matching item leaves the list unselected, and OK then stores -1 in
    // place of the old 14.
    EXPECT_EQ(vq4::test::unitFloat(r, 20), -1.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 132), -1.0f);
    // Four significant digits turn 1234.56 into 1235.
    EXPECT_EQ(vq4::test::unitFloat(r, 136), 1235.0f);
    for (unsigned at = 76; at < 92; at += 4)
        EXPECT_EQ(vq4::test::unitFloat(r, at), float(at) + 0.5f) << at;

    // The vertical vessel sizing touches only its seven floats at 6 to 33.
    vq4::test::UnitRecord v(88);
    // Multiplying by 3 modulo 256 gives 88 different bytes (byte 85 wraps to 0), so a field
    // written at a shifted offset cannot match by chance.
    for (unsigned i = 0; i < 88; ++i)
        v[i] = static_cast<unsigned char>(i * 3 + 1);
    vq4::test::putUnitFloat(v, 10, 5);    // retention time, minutes
    vq4::test::putUnitFloat(v, 14, 4.5f); // HLL, ft
    // Copied after the two floats are set, so the copy is exactly what the dialog is given.
    const vq4::test::UnitRecord before = v;
    std::string retention;
    EXPECT_EQ(vq4::test::openForm("VERVES", v,
                                  [&](QDialog* d) {
                                      retention = vq4::test::editText(d, 11545);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(retention, "5.0000");
    for (unsigned i = 0; i < 88; ++i) {
        // The seven floats take 28 bytes from 6, so 34 is the first byte past them. The bytes
        // inside may change through formatting and are left out here.
        if (i < 6 || i >= 34) {
            EXPECT_EQ(v[i], before[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(vq4::test::unitFloat(v, 10), 5.0f);
    EXPECT_EQ(vq4::test::unitFloat(v, 14), 4.5f);
}

TEST_F(VesselPipeDialogs, TheTanksPressureAbove50000IsRefused)
{
    // Fixes the pressure unit first, so that the typed 60000 does not depend on whichever unit was
    // current before.
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, vq4::test::unitOption(vq4::EUI_PRESSURE, "psia"));
    vq4::test::UnitRecord r(16, 0);
    const vq4::test::UnitRecord before = r;
    bool stayed = false;
    std::string title;
    EXPECT_EQ(vq4::test::openForm(
                  "TANK", r,
                  [&](QDialog* d) {
                      title = d->windowTitle().toStdString();
                      vq4::test::typeText(d, 11093, "60000");
                      vq4::test::pressOk(d);
                      // Lets pending events run first, so a dialog that had accepted the value
                      // would have closed before the next line looks for it.
                      QApplication::processEvents();
                      stayed = QApplication::activeModalWidget() == d;
                      // The refused OK leaves the dialog open, so Cancel is what ends openForm and
                      // yields the expected 0.
                      vq4::test::pressCancel(d);
                  },
                  7),
              0);
    EXPECT_EQ(title, "Unit: 7 -  TANK ");
    EXPECT_TRUE(stayed);
    // A fatal check, since back() on an empty list is undefined behaviour.
    ASSERT_FALSE(host().boxes().empty());
    // rfind from position 0 that returns 0 is a prefix test, which leaves the limits quoted later
    // in the message free.
    EXPECT_EQ(host().boxes().back().text.rfind("Please specify a value in the range", 0), 0u)
        << host().boxes().back().text;
    EXPECT_EQ(r, before);
}

TEST_F(VesselPipeDialogs, ThePipesMethodOptionsCountsAndKeptBytes)
{
    struct MethodCase
    {
        float stored;
        const char* shown;
        float back;
    };
    // Methods count from 1. Stored 0 and -2 fall back to the first entry, 3.7 is cut to 3, and 7
    // lies past the list, so nothing is shown and 0 comes back.
    for (const MethodCase& m : {MethodCase {0, "1  Isothermal gas flow-long pipe", 1},
                                {-2, "1  Isothermal gas flow-long pipe", 1},
                                {3.7f, "3  Two Phase-Baker's method", 3},
                                {7, "", 0}}) {
        SCOPED_TRACE(m.stored);
        vq4::test::UnitRecord r(416, 0);
        vq4::test::putUnitFloat(r, 0, m.stored);
        vq4::test::putUnitFloat(r, 28, 6);              // no sizing option 6
        vq4::test::putUnitFloat(r, 84, 2);              // no thermal mode 2
        // Entry 26 of the float table at 196, at byte 300. Counts are rounded, so 2.6 becomes 3,
        // whereas the list value 3.7 above is cut to 3.
        vq4::test::putUnitFloat(r, 196 + 4 * 26, 2.6f); // 3 standard elbows
        vq4::test::putUnitFloat(r, 48, 0.000012f);      // "%12.4f": 0.0000
        vq4::test::putUnitFloat(r, 36, 1.23456f);       // "%12.4g": 1.235
        for (unsigned at : {184u, 188u})
            vq4::test::putUnitFloat(r, at, float(at) + 0.5f);
        std::string method;
        bool noneChecked = false;
        EXPECT_EQ(vq4::test::openForm(
                      "PIPE", r,
                      [&](QDialog* d) {
                          method = vq4::test::listText(d, 8700);
                          // The stored thermal mode 2 matches neither of the two buttons, so both
                          // start unchecked and OK stores -1.
                          noneChecked =
                              !vq4::test::control<QAbstractButton>(d, 8702)->isChecked() &&
                              !vq4::test::control<QAbstractButton>(d, 8703)->isChecked();
                          visitAndOk(d);
                      }),
                  1);
        EXPECT_EQ(method, m.shown);
        EXPECT_TRUE(noneChecked);
        EXPECT_EQ(vq4::test::unitFloat(r, 0), m.back);
        EXPECT_EQ(vq4::test::unitFloat(r, 28), -1.0f);
        EXPECT_EQ(vq4::test::unitFloat(r, 84), -1.0f);
        EXPECT_EQ(vq4::test::unitFloat(r, 196 + 4 * 26), 3.0f);
        EXPECT_EQ(vq4::test::unitFloat(r, 48), 0.0f);
        EXPECT_EQ(vq4::test::unitFloat(r, 36), 1.235f);
        for (unsigned at : {184u, 188u})
            EXPECT_EQ(vq4::test::unitFloat(r, at), float(at) + 0.5f) << at;
    }
    // A stream-property flag outside 0 to 1 is refused; the sheet stays open.
    vq4::test::UnitRecord r(416, 0);
    bool stayed = false;
    EXPECT_EQ(vq4::test::openForm("PIPE", r,
                                  [&](QDialog* d) {
                                      vq4::test::typeText(d, 8720, "2");
                                      vq4::test::pressOk(d);
                                      QApplication::processEvents();
                                      stayed = QApplication::activeModalWidget() == d;
                                      vq4::test::pressCancel(d);
                                  }),
              0);
    EXPECT_TRUE(stayed);
    // OK would have turned the zero method into 1, so an all-zero record also shows that the
    // refused OK stored nothing before Cancel.
    EXPECT_EQ(r, vq4::test::UnitRecord(416, 0));
}

TEST_F(VesselPipeDialogs, TheEquilibriumReactorsModesAndKeptBytes)
{
    vq4::test::UnitRecord r(120, 0);
    vq4::test::putUnitFloat(r, 0, 2.9f);          // "2 Isothermal T -->", back as 2
    vq4::test::putUnitFloat(r, 24, 3);            // no calculation mode 3: -1
    vq4::test::putUnitFloat(r, 28, 2.6f);         // reactions: 3
    vq4::test::putUnitFloat(r, 104, 1.234567e5f); // "%12.4e"
    // Nine floats: 40 to 56, 68 to 76, and 112.
    std::vector<unsigned> kept;
    for (unsigned at = 40; at < 60; at += 4)
        kept.push_back(at);
    for (unsigned at = 68; at < 80; at += 4)
        kept.push_back(at);
    kept.push_back(112);
    for (unsigned at : kept)
        vq4::test::putUnitFloat(r, at, float(at) + 0.5f);
    // -2 is no button index, so it survives when no button is checked and the test then fails
    // visibly.
    int thermal = -2;
    EXPECT_EQ(vq4::test::openForm(
                  "EREA", r,
                  [&](QDialog* d) {
                      // Modes count from 1 and buttons from 0: the stored 2.9 is cut to mode 2,
                      // which is button index 1.
                      for (int b = 0; b < 3; ++b)
                          if (vq4::test::control<QAbstractButton>(d, 7414 + b)->isChecked())
                              thermal = b;
                      visitAndOk(d);
                  }),
              1);
    EXPECT_EQ(thermal, 1);
    EXPECT_EQ(vq4::test::unitFloat(r, 0), 2.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 24), -1.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 28), 3.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 104), 1.2346e5f);
    for (unsigned at : kept)
        EXPECT_EQ(vq4::test::unitFloat(r, at), float(at) + 0.5f) << at;
}

TEST_F(VesselPipeDialogs, ReactionDataCaptionsComponentsAndKeptBytes)
{
    // Equilibrium data of a column's reaction: bytes 78 on are the kinetic dialog's.
    vq4::test::UnitRecord e(238, 0);
    vq4::test::putUnitWord(e, 18, 65535); // -1: no selection, back as -1
    vq4::test::putUnitWord(e, 20, 1);
    // The offsets 78 to 237 fit in a byte, so each byte holds its own address and a moved one
    // shows up.
    for (unsigned at = 78; at < 238; ++at)
        e[at] = static_cast<unsigned char>(at);
    std::string title, second;
    EXPECT_EQ(vq4::test::openForm(
                  "RDISE", e,
                  [&](QDialog* d) {
                      title = d->windowTitle().toStdString();
                      second = vq4::test::listText(d, 9227);
                      vq4::test::pressOk(d);
                  },
                  5),
              1);
    // The 5 is the number passed as the last argument of openForm.
    EXPECT_EQ(title, " Reaction 5: Equilibrium Data ");
    EXPECT_NE(second.find("Water"), std::string::npos) << second;
    EXPECT_EQ(vq4::test::unitWord(e, 18), 65535u);
    EXPECT_EQ(vq4::test::unitWord(e, 20), 1u);
    for (unsigned at = 78; at < 238; ++at)
        EXPECT_EQ(e[at], static_cast<unsigned char>(at)) << at;

    // Kinetic data: four significant digits in the rows, five in the header; bytes 12 to 15.
    vq4::test::UnitRecord k(240, 0);
    // The header value 1234.56 keeps five digits and returns as 1234.6, while the row value
    // 1.23456 keeps four and returns as 1.235.
    vq4::test::putUnitFloat(k, 0, 1234.56f);
    vq4::test::putUnitFloat(k, 40, 1.23456f);
    vq4::test::putUnitFloat(k, 12, 99.5f);
    std::string kineticTitle;
    EXPECT_EQ(vq4::test::openForm(
                  "KRXN", k,
                  [&](QDialog* d) {
                      kineticTitle = d->windowTitle().toStdString();
                      vq4::test::pressOk(d);
                  },
                  0),
              1);
    // With reaction number 0 the caption is expected to keep its %u unfilled.
    EXPECT_EQ(kineticTitle, " Reaction %u: Kinetic Data ");
    EXPECT_EQ(vq4::test::unitFloat(k, 0), 1234.6f);
    EXPECT_EQ(vq4::test::unitFloat(k, 40), 1.235f);
    EXPECT_EQ(vq4::test::unitFloat(k, 12), 99.5f);

    // Tray reaction volumes: a stage typed as -3 is stored as the word 65533; entries 16 to 20
    // of both lists are kept.
    vq4::test::UnitRecord v(240, 0);
    // Two lists, at 0 and 120, each hold 20 words followed by 20 floats. Entry 16 has its word at
    // 30 and its float at 100, entry 20 at 38 and 116; the second list adds 120. The marks thus
    // sit on both ends of each kept run.
    for (unsigned at : {30u, 38u, 100u, 116u, 150u, 158u, 220u, 236u})
        v[at] = 0x5A;
    const vq4::test::UnitRecord before = v;
    std::string caption;
    EXPECT_EQ(vq4::test::openForm(
                  "RVOL", v,
                  [&](QDialog* d) {
                      caption = d->windowTitle().toStdString();
                      vq4::test::typeText(d, 10320, "-3");
                      vq4::test::typeText(d, 10321, "2.5");
                      vq4::test::pressOk(d);
                  },
                  123),
              1);
    EXPECT_EQ(caption, "Unit: 123 -  Tray Reaction Volume ");
    // -3 wraps to 65536 - 3 in an unsigned 16-bit word.
    EXPECT_EQ(vq4::test::unitWord(v, 0), 65533u);
    EXPECT_EQ(vq4::test::unitFloat(v, 40), 2.5f);
    for (unsigned at : {30u, 38u, 100u, 116u, 150u, 158u, 220u, 236u})
        EXPECT_EQ(v[at], before[at]) << at;
    std::string shownAgain;
    // Opening the stored record again shows that the word is read back unsigned, so the -3 that
    // was typed does not reappear.
    EXPECT_EQ(vq4::test::openForm("RVOL", v,
                                  [&](QDialog* d) {
                                      shownAgain = vq4::test::editText(d, 10320);
                                      vq4::test::pressCancel(d);
                                  }),
              0);
    EXPECT_EQ(shownAgain, "65533");
}
