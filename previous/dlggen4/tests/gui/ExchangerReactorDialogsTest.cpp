// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger, reactor and pressure-change dialogs: what their formats, lists and machine
/// types make of a stored value after OK, the fields they keep, the speed-line count refused
/// with the dialog open, a key component beyond the job's list, the reaction-type codes, and
/// values shown in the user's units (US and SI, converted here by the NIST SP 811 factors).
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"

#include <QAbstractButton>
#include <QPushButton>

#include <cstdio>

namespace {

// Each test below fills a zeroed byte record, opens one form on it through openForm, reads or
// types in the controls from a callback while the dialog is up, and then compares the record with
// what the exchange should have stored. Floats sit at fixed byte offsets, so the offsets in the
// tests are the record layout the dialogs must honour. openForm gives 1 after OK and 0 after
// Cancel. The class adds nothing to UnitDialogJob; it only gives the tests a group name and that
// fixture's job and message-box host.
class ExchangerReactorDialogs : public vq4::test::UnitDialogJob
{
};

using vq4::test::putUnitFloat;
using vq4::test::unitFloat;

/// Opens every page of a sheet (so that each runs its exchange), then presses OK.
void visitAllAndOk(QDialog* d)
{
    // A form that is a plain dialog and not a sheet fails the cast and simply gets OK, so the same
    // helper serves both kinds.
    if (auto* s = dynamic_cast<vq4::BaseSheet*>(d)) {
        // Going from the last page down to 0 activates each page once and leaves the first one in
        // front when OK is pressed.
        for (int p = s->GetPageCount() - 1; p >= 0; --p)
            s->SetActivePage(p);
    }
    vq4::test::pressOk(d);
}

} // namespace

// The values are chosen so that storing the shown text differs from leaving the float alone:
// 12345.678 is shown as 1.235e+04 and must come back as 12350, not as 12345.678.
TEST_F(ExchangerReactorDialogs, ThePumpRoundsResultsAndCostsAndNeverChecksItsCalculatedPressure)
{
    vq4::test::UnitRecord r(88, 0);
    putUnitFloat(r, 12, 12345.678f); // "%12.4g": 1.235e+04
    // The same 60000 is refused further down when it is typed into the editable pressure 8990;
    // here it must neither block OK nor change.
    putUnitFloat(r, 16, 60000);      // read-only calculated outlet pressure above 50000
    putUnitFloat(r, 68, 1234.56f);   // "%12.0f": 1235
    putUnitFloat(r, 36, 2);          // no such item
    // Two items of this list read "ISO B", so the text alone cannot tell which one is selected.
    // The 8 read back after OK shows that the position was kept.
    putUnitFloat(r, 48, 8);          // the second "ISO B"
    putUnitFloat(r, 28, 7.5f);       // not shown
    putUnitFloat(r, 60, 8.5f);
    putUnitFloat(r, 76, 9.5f);
    std::string power, material, flag;
    EXPECT_EQ(vq4::test::openForm("PUMP", r,
                                  [&](QDialog* d) {
                                      // The texts are read before OK, while the controls still
                                      // show what was loaded from the record.
                                      power = vq4::test::editText(d, 8993);
                                      material = vq4::test::listText(d, 9003);
                                      flag = vq4::test::listText(d, 9000);
                                      visitAllAndOk(d);
                                  }),
              1);
    EXPECT_EQ(power, "1.235e+04");
    EXPECT_EQ(material, "ISO B");
    EXPECT_EQ(flag, "");
    EXPECT_EQ(unitFloat(r, 12), 12350.0f);
    EXPECT_EQ(unitFloat(r, 16), 60000.0f);
    EXPECT_EQ(unitFloat(r, 68), 1235.0f);
    // A stored position without an item leaves the list empty, and the empty selection is written
    // back as -1, replacing the 2.
    EXPECT_EQ(unitFloat(r, 36), -1.0f);
    EXPECT_EQ(unitFloat(r, 48), 8.0f);
    EXPECT_EQ(unitFloat(r, 28), 7.5f);
    EXPECT_EQ(unitFloat(r, 60), 8.5f);
    EXPECT_EQ(unitFloat(r, 76), 9.5f);

    // The editable outlet pressure is checked: 60000 psia is refused, the sheet stays open.
    vq4::test::UnitRecord p(88, 0);
    const vq4::test::UnitRecord before = p;
    bool stayed = false;
    EXPECT_EQ(vq4::test::openForm("PUMP", p,
                                  [&](QDialog* d) {
                                      vq4::test::typeText(d, 8990, "60000");
                                      vq4::test::pressOk(d);
                                      // Pending events are handled first, so that a dialog that
                                      // had accepted the value would have had its chance to close
                                      // before the check.
                                      QApplication::processEvents();
                                      stayed = QApplication::activeModalWidget() == d;
                                      // The refused dialog is still modal, so it has to be
                                      // cancelled for openForm to return; that is why the expected
                                      // result is 0.
                                      vq4::test::pressCancel(d);
                                  }),
              0);
    EXPECT_TRUE(stayed);
    // The whole record is compared, so a partial write to a field other than the pressure would
    // show too.
    EXPECT_EQ(p, before);
}

TEST_F(ExchangerReactorDialogs, ASpeedLineCountOf11IsRefusedWithTheDialogOpen)
{
    // The record r serves two openings: the refused one must leave it untouched, and the second
    // then changes two fields and goes through with OK.
    vq4::test::UnitRecord r(104, 0);
    putUnitFloat(r, 8, 2);
    const vq4::test::UnitRecord before = r;
    bool stayed = false;
    std::string type;
    EXPECT_EQ(vq4::test::openForm("COMP", r,
                                  [&](QDialog* d) {
                                      type = vq4::test::listText(d, 6381);
                                      vq4::test::typeText(d, 6386, "11");
                                      vq4::test::pressOk(d);
                                      QApplication::processEvents();
                                      stayed = QApplication::activeModalWidget() == d;
                                      vq4::test::pressCancel(d);
                                  }),
              0);
    EXPECT_EQ(type, "2 Polytropic Compression");
    EXPECT_TRUE(stayed);
    // An assertion and not an expectation, because back() on an empty list of boxes would be
    // undefined.
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "Please specify a value in the range 0 to 10");
    EXPECT_EQ(r, before) << "nothing written";

    // Ten lines pass; the speed keeps one decimal; a type of 4 has no item and stores 0.
    putUnitFloat(r, 96, 3550.27f);
    putUnitFloat(r, 8, 4);
    std::string rpm;
    EXPECT_EQ(vq4::test::openForm("COMP", r,
                                  [&](QDialog* d) {
                                      rpm = vq4::test::editText(d, 6387);
                                      // 10 is the upper end of the accepted range 0 to 10, so
                                      // together with the refused 11 it pins the limit from both
                                      // sides.
                                      vq4::test::typeText(d, 6386, "10");
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(rpm, "3550.3");
    EXPECT_EQ(unitFloat(r, 92), 10.0f);
    EXPECT_EQ(unitFloat(r, 96), 3550.3f);
    // An empty selection is stored as 0 in this list, unlike the pump's lists, which store -1.
    EXPECT_EQ(unitFloat(r, 8), 0.0f);

    // The expander has two types: 3 selects nothing, 2 is "2 Polytropic".
    vq4::test::UnitRecord e(92, 0);
    // 3 is one past the expander's last type. It comes back as 0, and the same record is then
    // reused with the valid type 2.
    putUnitFloat(e, 8, 3);
    EXPECT_EQ(vq4::test::openForm("EXPN", e, [](QDialog* d) { vq4::test::pressOk(d); }), 1);
    EXPECT_EQ(unitFloat(e, 8), 0.0f);
    putUnitFloat(e, 8, 2);
    std::string etype;
    EXPECT_EQ(vq4::test::openForm("EXPN", e,
                                  [&](QDialog* d) {
                                      etype = vq4::test::listText(d, 7501);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(etype, "2 Polytropic");
    EXPECT_EQ(unitFloat(e, 8), 2.0f);
}

TEST_F(ExchangerReactorDialogs, TheExchangerTruncatesListsRoundsCountsAndKeepsElevenFloats)
{
    // Byte offsets of floats that must pass through OK unchanged. Each gets its own offset plus a
    // half, for example 92.5 at byte 92, so a value moved to another field is noticed; such halves
    // are exact in a float, which makes the equality test sound.
    const unsigned kept[] = {48, 92, 96, 100, 112, 116, 120, 144, 148, 152, 160};
    vq4::test::UnitRecord r(264, 0);
    for (unsigned at : kept)
        putUnitFloat(r, at, float(at) + 0.5f);
    // A list position is cut to a whole number, so 1.7 selects item 1, while the count below is
    // rounded, so 2.6 becomes 3. The two fields must not share one conversion.
    putUnitFloat(r, 156, 1.7f); // "1 Scale 1st input stream to duty"
    putUnitFloat(r, 64, 2.6f);  // shown 3, back 3.0
    putUnitFloat(r, 228, 5);    // no such cost model
    putUnitFloat(r, 76, 98766); // "%12.4g": 9.877e+04
    // The tie 4321.5 comes back as 4322, the result of rounding half up as well as half to even.
    putUnitFloat(r, 216, 4321.5f);
    std::string mode, passes;
    EXPECT_EQ(vq4::test::openForm("HTXR", r,
                                  [&](QDialog* d) {
                                      mode = vq4::test::listText(d, 7853);
                                      passes = vq4::test::editText(d, 7850);
                                      // The fields are spread over a sheet's pages, so every page
                                      // is opened before OK to put all of them through the
                                      // exchange.
                                      visitAllAndOk(d);
                                  }),
              1);
    EXPECT_EQ(mode, "1 Scale 1st input stream to duty");
    EXPECT_EQ(passes, "3");
    EXPECT_EQ(unitFloat(r, 156), 1.0f);
    EXPECT_EQ(unitFloat(r, 64), 3.0f);
    EXPECT_EQ(unitFloat(r, 228), -1.0f);
    EXPECT_EQ(unitFloat(r, 76), 98770.0f);
    EXPECT_EQ(unitFloat(r, 216), 4322.0f);
    for (unsigned at : kept)
        EXPECT_EQ(unitFloat(r, at), float(at) + 0.5f) << "byte " << at;
}

TEST_F(ExchangerReactorDialogs, TheExchangerShowsTheUserUnits)
{
    // One system of units: the option names to look up and the factors from the stored psi and ft2
    // to the values shown.
    struct UnitSet
    {
        const char* name;
        const char* deltaP;
        const char* area;
        double deltaPFactor, areaFactor;
    };
    // With SI the stored 5 psi must read about 34.4738 kPa and the stored 250 ft2 about 23.2258
    // m2, the area factor being 0.3048 squared; with US both factors are 1.
    const UnitSet sets[] = {
        {"US", "psi", "ft2", 1, 1},
        {"SI", "kPa", "m2", vq4::test::PsiToKPa, vq4::test::FtToM * vq4::test::FtToM},
    };
    for (const UnitSet& u : sets) {
        SCOPED_TRACE(u.name);
        const int dp = vq4::test::unitOption(vq4::EUI_DELTA_P, u.deltaP);
        const int area = vq4::test::unitOption(vq4::EUI_AREA, u.area);
        // A negative option means the unit's name was not found; the test stops there before such
        // a number is set as the current option.
        ASSERT_GE(dp, 0);
        ASSERT_GE(area, 0);
        // The options are set before the form opens, since the texts are converted when the dialog
        // loads the record.
        vq4::SetCurEUOpt(vq4::EUI_DELTA_P, dp);
        vq4::SetCurEUOpt(vq4::EUI_AREA, area);
        vq4::test::UnitRecord r(264, 0);
        putUnitFloat(r, 0, 5);
        putUnitFloat(r, 56, 250);
        std::string drop, shell;
        EXPECT_EQ(vq4::test::openForm("HTXR", r,
                                      [&](QDialog* d) {
                                          drop = vq4::test::editText(d, 7830);
                                          shell = vq4::test::editText(d, 7848);
                                          vq4::test::pressOk(d);
                                      }),
                  1);
        EXPECT_NEAR(std::stod(drop), 5 * u.deltaPFactor, 1e-4);
        EXPECT_NEAR(std::stod(shell), 250 * u.areaFactor, 1e-4);
        // The area went through a text with limited decimals and back, so it is compared within
        // 0.0025 and not exactly.
        EXPECT_NEAR(unitFloat(r, 56), 250.0f, 250 * 1e-5);
    }
}

TEST_F(ExchangerReactorDialogs, TheReactorsModeKeyComponentAndKeptFloats)
{
    // What one stored mode selects and what OK then writes: button b stands for mode b + 1, and no
    // button for 0.
    struct ModeCase
    {
        float stored;
        int checked; ///< -1: none
        float back;
    };
    // Values below 2 fall to the first button, so 0 and -3 come back as 1, and 1.5 is cut to 1.
    // The 4 has no button, so none is checked and 0 is written.
    const ModeCase modes[] = {{0, 0, 1}, {-3, 0, 1}, {1.5f, 0, 1},
                              {2, 1, 2}, {3, 2, 3},  {4, -1, 0}};
    for (const ModeCase& m : modes) {
        SCOPED_TRACE(m.stored);
        vq4::test::UnitRecord r(372, 0);
        putUnitFloat(r, 0, m.stored);
        // The 40 floats at bytes 32 to 188 each hold their own offset, so a write to a wrong place
        // among them shows up in the loop at the end.
        for (unsigned at = 32; at < 192; at += 4)
            putUnitFloat(r, at, float(at));
        putUnitFloat(r, 12, 3); // beyond water and ethanol
        // Starts at -1 for each case, which stays if the loop over the three buttons finds none
        // checked.
        int checked = -1;
        std::string key;
        EXPECT_EQ(vq4::test::openForm("REAC", r,
                                      [&](QDialog* d) {
                                          for (int b = 0; b < 3; ++b)
                                              if (auto* radio = vq4::test::control<QAbstractButton>(
                                                      d, 9320 + b);
                                                  radio && radio->isChecked())
                                                  checked = b;
                                          key = vq4::test::listText(d, 9325);
                                          vq4::test::pressOk(d);
                                      }),
                  1);
        EXPECT_EQ(checked, m.checked);
        EXPECT_EQ(unitFloat(r, 0), m.back);
        EXPECT_EQ(key, "");
        EXPECT_EQ(unitFloat(r, 12), -1.0f) << "a position beyond the job's list";
        for (unsigned at = 32; at < 192; at += 4)
            EXPECT_EQ(unitFloat(r, at), float(at)) << "byte " << at;
    }
}

TEST_F(ExchangerReactorDialogs, ReactionTypesAreSixteenBitCodesAndOnlyTwentyAreTouched)
{
    // 44 bytes: a caller's list longer than twenty codes keeps the rest.
    vq4::test::UnitRecord r(44, 0);
    // Each code takes two bytes with the low byte first, so reaction n starts at byte 2(n - 1):
    // reaction 2 at byte 2 and reaction 3 at byte 4.
    r[2] = 1; // reaction 2 equilibrium
    r[4] = 2; // reaction 3: no such code
    // Twenty codes fill bytes 0 to 39, so these two bytes belong to entries 21 and 22, which the
    // dialog must leave alone.
    r[40] = 0x55;
    r[42] = 0x66;
    std::string first, second, third, title;
    EXPECT_EQ(vq4::test::openForm(
                  "RTYPE", r,
                  [&](QDialog* d) {
                      title = d->windowTitle().toStdString();
                      first = vq4::test::listText(d, 10230);
                      second = vq4::test::listText(d, 10231);
                      third = vq4::test::listText(d, 10232);
                      vq4::test::pressOk(d);
                  },
                  4),
              1);
    EXPECT_EQ(title, "Unit: 4 -  Reaction Type ");
    EXPECT_EQ(first, "Kinetic");
    EXPECT_EQ(second, "Equlibrium");
    EXPECT_EQ(third, "");
    EXPECT_EQ(r[2], 1);
    // The unknown code 2 selects nothing, and the resulting -1 fills both bytes of the entry.
    EXPECT_EQ(r[4], 0xFF);
    EXPECT_EQ(r[5], 0xFF) << "65535";
    EXPECT_EQ(r[40], 0x55);
    EXPECT_EQ(r[42], 0x66);
}

TEST_F(ExchangerReactorDialogs, TheHeaterCoolerSeesTheExchangerRecordThroughItsOwnFields)
{
    // The 25 floats the heater/cooler does not edit, among them the two-stream exchanger's
    // stream-2 fields (4, 20, 24) and its zone count (72).
    const unsigned kept[] = {4,   20,  24,  40,  44,  48,  72,  88,  96,  104, 116, 120, 124,
                             128, 132, 136, 140, 144, 148, 152, 160, 164, 168, 172, 180};
    vq4::test::UnitRecord r(248, 0);
    for (unsigned at : kept)
        putUnitFloat(r, at, float(at) + 0.5f);
    putUnitFloat(r, 156, 2.9f);        // "2 Not allowed", back as 2.0
    putUnitFloat(r, 108, 125);         // the cost estimate's area, an input here
    // Floats near 1234 lie about 0.00012 apart, so four decimals are enough to bring back the same
    // float and the equality below holds.
    putUnitFloat(r, 100, 1234.56789f); // four decimals
    std::string option, area;
    // Starts as true, so the expectation of false also fails if the callback never runs.
    bool areaReadOnly = true;
    EXPECT_EQ(vq4::test::openForm("HTX1", r,
                                  [&](QDialog* d) {
                                      option = vq4::test::listText(d, 7787);
                                      area = vq4::test::editText(d, 7812);
                                      areaReadOnly =
                                          vq4::test::control<QLineEdit>(d, 7812)->isReadOnly();
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(option, "2 Not allowed");
    EXPECT_EQ(area, "125.0000");
    EXPECT_FALSE(areaReadOnly);
    EXPECT_EQ(unitFloat(r, 156), 2.0f);
    EXPECT_EQ(unitFloat(r, 108), 125.0f);
    EXPECT_EQ(unitFloat(r, 100), 1234.5679f);
    for (unsigned at : kept)
        EXPECT_EQ(unitFloat(r, at), float(at) + 0.5f) << "byte " << at;

    // A column exchanger: the number goes into the caption; 0 keeps the template's.
    for (const auto& [number, caption] :
         {std::pair<int, const char*> {12, " Exchanger 12 "}, {0, " Exchanger %u "}}) {
        vq4::test::UnitRecord e(8, 0);
        // The location is shown as a whole number, so 3.4 appears as 3 and is stored as 3.0 on OK
        // even though nobody typed in it.
        putUnitFloat(e, 0, 3.4f);
        putUnitFloat(e, 4, 25000);
        std::string title, duty, location;
        EXPECT_EQ(vq4::test::openForm(
                      "EXCH", e,
                      [&](QDialog* d) {
                          title = d->windowTitle().toStdString();
                          duty = vq4::test::editText(d, 7491);
                          location = vq4::test::editText(d, 7490);
                          vq4::test::pressOk(d);
                      },
                      number),
                  1);
        EXPECT_EQ(title, caption);
        EXPECT_EQ(duty, "2.5000e+04");
        EXPECT_EQ(location, "3");
        EXPECT_EQ(unitFloat(e, 0), 3.0f);
    }
}

TEST_F(ExchangerReactorDialogs, TheMultiStreamExchangersModesAndValuesAsTyped)
{
    // Kelvin is selected so that a temperature conversion of the 350 would be visible in the text;
    // the expected text is the plain 350.0000.
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, vq4::test::unitOption(vq4::EUI_TEMPERATURE, "K"));
    // Streams take 12 bytes each, with the mode of stream n at 4 + 12(n - 1) and its value four
    // bytes later. The duties follow from byte 88, four bytes per stream, which puts stream 7 at
    // byte 112, the last float of the 116 bytes.
    vq4::test::UnitRecord r(116, 0);
    putUnitFloat(r, 4, 3.9f);         // stream 1: "Spec. Heat duty"
    putUnitFloat(r, 8, 350);          // shown as typed whatever the temperature unit
    putUnitFloat(r, 12 + 4, 7);       // stream 2: no such mode
    putUnitFloat(r, 24 + 4, -1);      // stream 3: none either
    putUnitFloat(r, 88 + 24, 123456); // stream 7's duty, "%12.4g"
    std::string spec;
    bool duty = false, noneChecked2 = false;
    EXPECT_EQ(vq4::test::openForm(
                  "LNGH", r,
                  [&](QDialog* d) {
                      spec = vq4::test::editText(d, 8177);
                      duty = vq4::test::control<QAbstractButton>(d, 8173)->isChecked();
                      // Set to true only inside the callback and then cleared by any checked
                      // button among 8190 to 8196, so an unopened dialog cannot pass for one with
                      // no mode selected.
                      noneChecked2 = true;
                      for (int b = 0; b < 7; ++b)
                          noneChecked2 =
                              noneChecked2 &&
                              !vq4::test::control<QAbstractButton>(d, 8190 + b)->isChecked();
                      visitAllAndOk(d);
                  }),
              1);
    EXPECT_EQ(spec, "350.0000");
    EXPECT_TRUE(duty);
    EXPECT_TRUE(noneChecked2);
    EXPECT_EQ(unitFloat(r, 4), 3.0f);
    EXPECT_EQ(unitFloat(r, 8), 350.0f);
    // The unknown mode 7 is replaced by -1, whereas stream 3, already at -1, simply keeps it.
    EXPECT_EQ(unitFloat(r, 16), -1.0f);
    EXPECT_EQ(unitFloat(r, 28), -1.0f);
    EXPECT_EQ(unitFloat(r, 112), 123500.0f);
}

TEST_F(ExchangerReactorDialogs, TheFiredHeatersListsCostsAndKeptFloats)
{
    vq4::test::UnitRecord r(68, 0);
    putUnitFloat(r, 40, 3);          // no box design 3
    putUnitFloat(r, 60, 98765.4f);   // whole dollars
    // This format has four decimals after the leading digit, so five digits survive: 1.23456e6
    // becomes 1.2346e+06, where "%12.4g" would have left 1.235e+06.
    putUnitFloat(r, 20, 1.23456e6f); // "%12.4e"
    putUnitFloat(r, 28, 28.5f);
    putUnitFloat(r, 56, 56.5f);
    // The helper itself is the callback here, as no text is checked: only what OK writes back
    // matters.
    EXPECT_EQ(vq4::test::openForm("FIRE", r, visitAllAndOk), 1);
    EXPECT_EQ(unitFloat(r, 40), -1.0f);
    EXPECT_EQ(unitFloat(r, 60), 98765.0f);
    EXPECT_EQ(unitFloat(r, 20), 1.2346e6f);
    EXPECT_EQ(unitFloat(r, 28), 28.5f);
    EXPECT_EQ(unitFloat(r, 56), 56.5f);
}
