// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reaction dialogs: the equilibrium reactions listing the job's components or its
/// electrolyte species, the Gibbs and kinetic reactors' modes and kept floats, the reactive
/// distillation's counts refused out of range and its packed kinetic record.
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"

#include <QAbstractButton>

namespace {

// Fills raw unit records field by field, opens the dialog of a keyword on them and compares the
// bytes that OK or Cancel leaves behind. The lambda given to openForm runs while the modal dialog
// is up: it reads or types into the controls and has to press a button, since openForm returns (1
// for OK, 0 for Cancel) once the dialog ends. What it reads goes into captured locals that are
// checked after that return. Shown floats come back rounded to the text of their box, so the tests
// store more digits than the format keeps.
class ReactionDialogs : public vq4::test::UnitDialogJob
{
};

/// The index of the checked button of the group starting at that id (-1: none).
int checkedOf(QDialog* d, int first, int count)
{
    // An id without a button is passed over like an unchecked one, so -1 also covers a group whose
    // controls are missing. The result is an offset from first: with first 7660 and button 7661
    // checked it is 1.
    for (int b = 0; b < count; ++b)
        if (auto* radio = vq4::test::control<QAbstractButton>(d, first + b);
            radio && radio->isChecked())
            return b;
    return -1;
}

} // namespace

TEST_F(ReactionDialogs, EquilibriumReactionsListTheComponentsOrTheElectrolyteSpecies)
{
    // Position 2 is ethanol in the component list and water in the species list.
    vq4::test::UnitRecord erxn(152, 0);
    vq4::test::putUnitFloat(erxn, 32, 2);
    vq4::test::putUnitFloat(erxn, 36, 1.23456f); // four decimals: 1.2346
    vq4::test::putUnitFloat(erxn, 28, 6.5f);     // not shown
    std::string comp, title;
    int items = 0;
    // The last argument, 3, is the reaction number that the dialog title repeats.
    EXPECT_EQ(vq4::test::openForm(
                  "ERXN", erxn,
                  [&](QDialog* d) {
                      title = d->windowTitle().toStdString();
                      comp = vq4::test::listText(d, 7447);
                      items = vq4::test::control<QComboBox>(d, 7447)->count();
                      vq4::test::pressOk(d);
                  },
                  3),
              1);
    EXPECT_EQ(title, " Reaction 3: Equilibrium Data ");
    // The entry for no selection comes first, so position 2 is also item index 2 of the three.
    EXPECT_EQ(items, 3) << "No selection, water, ethanol";
    EXPECT_NE(comp.find("Ethanol"), std::string::npos) << comp;
    // OK parses the box text "1.2346" back into a float. Both sides are then the float nearest to
    // 1.2346, which is why exact equality holds.
    EXPECT_EQ(vq4::test::unitFloat(erxn, 36), 1.2346f);
    EXPECT_EQ(vq4::test::unitFloat(erxn, 28), 6.5f);

    vq4::test::UnitRecord eler(82, 0);
    vq4::test::putUnitWord(eler, 20, 2);
    vq4::test::putUnitWord(eler, 22, 3);
    vq4::test::putUnitWord(eler, 24, 4);     // beyond the three species
    vq4::test::putUnitFloat(eler, 40, 2.6f); // "%4.0f": 3
    // Word 80 fills the last two bytes of the 82-byte record; a slip in the offsets before it
    // would show here.
    vq4::test::putUnitWord(eler, 80, 1);
    std::string species, third, fourth, basis;
    EXPECT_EQ(vq4::test::openForm("ELER", eler,
                                  [&](QDialog* d) {
                                      // The lists 7306, 7308 and 7310 show the words at 20, 22 and
                                      // 24, so third receives position 3 and fourth the position 4
                                      // that has no species.
                                      species = vq4::test::listText(d, 7306);
                                      third = vq4::test::listText(d, 7308);
                                      fourth = vq4::test::listText(d, 7310);
                                      items = vq4::test::control<QComboBox>(d, 7306)->count();
                                      basis = vq4::test::listText(d, 7300);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(items, 4) << "No selection and the three species";
    EXPECT_NE(species.find("Water"), std::string::npos) << species;
    EXPECT_NE(third.find("Methane"), std::string::npos) << third;
    EXPECT_EQ(fourth, "");
    EXPECT_EQ(basis, "Mole fraction");
    EXPECT_EQ(vq4::test::unitWord(eler, 20), 2u);
    EXPECT_EQ(vq4::test::unitWord(eler, 22), 3u);
    // 65535 is the 16-bit word of -1. Position 4 selects nothing, and OK overwrites it with this
    // marker instead of keeping the 4.
    EXPECT_EQ(vq4::test::unitWord(eler, 24), 65535u) << "a species position beyond the list";
    EXPECT_EQ(vq4::test::unitFloat(eler, 40), 3.0f);
    EXPECT_EQ(vq4::test::unitWord(eler, 80), 1u);
}

TEST_F(ReactionDialogs, TheGibbsReactorsModesFormatsAndKeptFloats)
{
    // One round trip of the mode float at offset 0: the value put in, the button found checked (-1
    // for none) and the value after OK.
    struct ModeCase
    {
        float stored;
        int checked;
        float back;
    };
    // The modes count from 1 while the buttons count from 0, so button 0 writes 1 and button 1
    // writes 2. A stored 0 also shows as the first mode and returns as 1. The fraction is dropped:
    // 1.9 selects button 0, where rounding would give button 1. Mode 4 checks none of the three
    // buttons and returns as 0.
    for (const ModeCase& m :
         {ModeCase {0, 0, 1}, ModeCase {1.9f, 0, 1}, ModeCase {2, 1, 2}, ModeCase {4, -1, 0}}) {
        SCOPED_TRACE(m.stored);
        vq4::test::UnitRecord r(212, 0);
        vq4::test::putUnitFloat(r, 0, m.stored);
        vq4::test::putUnitFloat(r, 12, 123456.0f); // "%12.4g": 1.235e+05
        vq4::test::putUnitFloat(r, 24, -98765.4f); // "%12.3e": -9.877e+04
        vq4::test::putUnitFloat(r, 48, 49.6f);     // "%4.0f": 50
        // Each kept float holds its own offset, so a value written to the wrong place would be
        // noticed. Offset 208 is the last float of the 212 bytes.
        for (unsigned at : {44u, 144u, 160u, 180u, 208u})
            vq4::test::putUnitFloat(r, at, float(at));
        vq4::test::putUnitFloat(r, 184, 2); // solid component 4: ethanol
        // -2 is a value checkedOf cannot return, so a lambda that did not run is told apart from a
        // group with nothing checked.
        int checked = -2;
        std::string solid4;
        EXPECT_EQ(vq4::test::openForm("GIBS", r,
                                      [&](QDialog* d) {
                                          checked = checkedOf(d, 7660, 3);
                                          solid4 = vq4::test::listText(d, 7672);
                                          vq4::test::pressOk(d);
                                      }),
                  1);
        EXPECT_EQ(checked, m.checked);
        EXPECT_EQ(vq4::test::unitFloat(r, 0), m.back);
        EXPECT_NE(solid4.find("Ethanol"), std::string::npos) << solid4;
        // OK stores the number as displayed: 1.235e+05 reads back as 123500, and the 56 beyond it
        // is lost.
        EXPECT_EQ(vq4::test::unitFloat(r, 12), 123500.0f);
        EXPECT_EQ(vq4::test::unitFloat(r, 24), -98770.0f);
        EXPECT_EQ(vq4::test::unitFloat(r, 48), 50.0f);
        EXPECT_EQ(vq4::test::unitFloat(r, 184), 2.0f);
        for (unsigned at : {44u, 144u, 160u, 180u, 208u})
            EXPECT_EQ(vq4::test::unitFloat(r, at), float(at)) << "byte " << at;
    }
}

TEST_F(ReactionDialogs, TheKineticReactorsTypesModesAndResults)
{
    vq4::test::UnitRecord r(132, 0);
    vq4::test::putUnitFloat(r, 0, 3);            // no reactor type 3: 0 after OK
    vq4::test::putUnitFloat(r, 8, 6);            // no thermal mode 6: 0
    // The marker for a value without a button depends on the field: offsets 0 and 8 return as 0,
    // this one as -1.
    vq4::test::putUnitFloat(r, 48, 2);           // no calculation mode 2: -1
    vq4::test::putUnitFloat(r, 124, 1.23456e6f); // "%12.4e": 1.2346e+06
    vq4::test::putUnitFloat(r, 72, 2.6f);        // whole numbers
    vq4::test::putUnitFloat(r, 128, 1.4f);
    // Four floats from 96.25 to 108.25. A quarter is exact in binary, so any rounding through a
    // text box would have to show as a difference.
    for (unsigned at = 96; at <= 108; at += 4)
        vq4::test::putUnitFloat(r, at, float(at) + 0.25f);
    int thermal = -2, calc = -2;
    EXPECT_EQ(vq4::test::openForm("KREA", r,
                                  [&](QDialog* d) {
                                      thermal = checkedOf(d, 7975, 5);
                                      calc = checkedOf(d, 7983, 2);
                                      // Makes the page at index 1 active before OK, so the record
                                      // is written back with that page opened.
                                      dynamic_cast<vq4::BaseSheet*>(d)->SetActivePage(1);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(thermal, -1);
    EXPECT_EQ(calc, -1);
    EXPECT_EQ(vq4::test::unitFloat(r, 0), 0.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 8), 0.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 48), -1.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 124), 1.2346e6f);
    EXPECT_EQ(vq4::test::unitFloat(r, 72), 3.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 128), 1.0f);
    for (unsigned at = 96; at <= 108; at += 4)
        EXPECT_EQ(vq4::test::unitFloat(r, at), float(at) + 0.25f) << "byte " << at;

    // The temperature profile: a point's location without a unit, its temperature in the
    // user's unit (K here: 540 R is 300 K).
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, vq4::test::unitOption(vq4::EUI_TEMPERATURE, "K"));
    // Two arrays of 20 floats, the locations from byte 0 and the temperatures from byte 80. Index
    // 19 is the last point, at bytes 76 and 156, and the latter float ends the 160 bytes.
    vq4::test::UnitRecord p(160, 0);
    vq4::test::putUnitFloat(p, 4 * 19, 12.5f);
    vq4::test::putUnitFloat(p, 80 + 4 * 19, 540);
    std::string location, temperature;
    EXPECT_EQ(vq4::test::openForm("KRTP", p,
                                  [&](QDialog* d) {
                                      location = vq4::test::editText(d, 8048);
                                      temperature = vq4::test::editText(d, 8049);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(location, "12.5000");
    EXPECT_EQ(temperature, "300.0000");
    // The temperature goes from R to K for display and back on OK, so it is compared with a
    // tolerance instead of exactly.
    EXPECT_NEAR(vq4::test::unitFloat(p, 80 + 4 * 19), 540.0f, 1e-3f);
}

TEST_F(ReactionDialogs, ReactionCountsBeyond100AreRefusedAndTheKineticRecordIsPacked)
{
    // The two values lie one step outside either end of the range 0 to 100.
    for (const char* refused : {"101", "-1"}) {
        SCOPED_TRACE(refused);
        vq4::test::UnitRecord r(18, 0);
        const vq4::test::UnitRecord before = r;
        bool stayed = false;
        EXPECT_EQ(vq4::test::openForm("RINT", r,
                                      [&](QDialog* d) {
                                          vq4::test::typeText(d, 10200, refused);
                                          vq4::test::pressOk(d);
                                          // Pending events are handled before the active modal
                                          // widget is read, so that stayed reflects the outcome of
                                          // the OK. The Cancel after it ends the dialog and makes
                                          // openForm return 0.
                                          QApplication::processEvents();
                                          stayed = QApplication::activeModalWidget() == d;
                                          vq4::test::pressCancel(d);
                                      }),
                  0);
        EXPECT_TRUE(stayed);
        // An assertion and not an expectation, because calling back() on an empty list of boxes is
        // undefined.
        ASSERT_FALSE(host().boxes().empty());
        EXPECT_EQ(host().boxes().back().text, "Please specify a value in the range 0 to 100");
        EXPECT_EQ(r, before);
    }
    vq4::test::UnitRecord r(18, 0);
    vq4::test::putUnitWord(r, 12, 5); // kPa
    vq4::test::putUnitWord(r, 16, 1); // partial pressure
    std::string pressure, basis;
    EXPECT_EQ(vq4::test::openForm("RINT", r,
                                  [&](QDialog* d) {
                                      pressure = vq4::test::listText(d, 10207);
                                      basis = vq4::test::listText(d, 10206);
                                      // 100 and 0 are the two ends of the range, and both must be
                                      // accepted.
                                      vq4::test::typeText(d, 10200, "100");
                                      vq4::test::typeText(d, 10201, "0");
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(pressure, "5. K Pascal");
    EXPECT_EQ(basis, "1. partial pressure");
    EXPECT_EQ(vq4::test::unitWord(r, 0), 100u);
    EXPECT_EQ(vq4::test::unitWord(r, 2), 0u);
    EXPECT_EQ(vq4::test::unitWord(r, 12), 5u);
    EXPECT_EQ(vq4::test::unitWord(r, 16), 1u);

    // The kinetic data: floats at offsets 2, 6, 10 and the row arrays; bytes 14 to 17 kept.
    vq4::test::UnitRecord k(238, 0);
    vq4::test::putUnitFloat(k, 2, 1.234567e5f); // "%12.4e": 1.2346e+05
    // The row arrays hold ten entries: row 10 has its component word at 18 + 2 * 9 = 36 and its
    // float at 198 + 4 * 9 = 234, which ends the 238 bytes.
    vq4::test::putUnitWord(k, 18 + 2 * 9, 2);   // row 10: ethanol
    vq4::test::putUnitFloat(k, 198 + 4 * 9, 0.33333f);
    // The bytes 0xAE to 0xB1 differ from each other and from zero, so clearing or shifting them
    // would show.
    for (unsigned at = 14; at < 18; ++at)
        k[at] = static_cast<unsigned char>(0xA0 + at);
    std::string row10, title;
    EXPECT_EQ(vq4::test::openForm(
                  "RDISK", k,
                  [&](QDialog* d) {
                      title = d->windowTitle().toStdString();
                      // The control ids advance by six per row, so the component list of row 10 is
                      // 9254 + 54 = 9308.
                      row10 = vq4::test::listText(d, 9254 + 6 * 9);
                      vq4::test::pressOk(d);
                  },
                  2),
              1);
    EXPECT_EQ(title, " Reaction 2: Kinetic Data ");
    EXPECT_NE(row10.find("Ethanol"), std::string::npos) << row10;
    EXPECT_EQ(vq4::test::unitFloat(k, 2), 1.2346e5f);
    EXPECT_EQ(vq4::test::unitWord(k, 36), 2u);
    EXPECT_EQ(vq4::test::unitFloat(k, 234), 0.3333f);
    for (unsigned at = 14; at < 18; ++at)
        EXPECT_EQ(k[at], 0xA0 + at) << "byte " << at;
}
