// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The mixing, solids, curve and option dialogs: the mixer's outlet phase offered only with
/// electrolyte species, the divider's and phase generator's lists, the tables of the screen,
/// baghouse and performance curves (rows kept in place, points 19 and 20 untouched), the
/// range-checked sedimentation fields, and the 16-bit option records.
#include "platform/Files.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"

#include <QAbstractButton>

#include <cstdio>

namespace {

// Each test builds a raw byte record and fills it at byte offsets. It then opens the form by its
// keyword and acts on the open dialog in a step given to openForm. openForm writes back into the
// same record and gives 1 after OK and 0 after Cancel. The component list and the message boxes
// read through host() come from the base fixture.
class SolidsMixingDialogs : public vq4::test::UnitDialogJob
{
};

} // namespace

// The record holds 2 in both runs, so the difference comes from the species alone. Without them
// the list falls back to its item 0 and OK writes that 0 over the stored 2.
TEST_F(SolidsMixingDialogs, TheMixersOutletPhaseIsGreyedWithoutElectrolytes)
{
    struct Case
    {
        const char* name;
        bool species;
        const char* shown;
        // The state expected of the list 8337 and of its label 8338 alike.
        bool enabled;
        float back;
    };
    // With the fixture's species list first, then without it.
    for (const Case& c : {Case {"species", true, "2 Vapor only", true, 2.0f},
                          Case {"no species", false, "0 Mixed phase", false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // The file removed here is not put back within the loop, so the case with species has to
        // run first.
        if (!c.species) {
            std::remove((m_work + "/JOB1/JOB1" + GetElecArrayExt()).c_str());
            // The list in memory was loaded while the file still existed, so it is loaded again
            // before the dialog opens.
            LoadJobCompArray();
        }
        vq4::test::UnitRecord r(32, 0);
        vq4::test::putUnitFloat(r, 28, 2);
        vq4::test::putUnitFloat(r, 4, 2.6f); // "%4.0f": 3
        std::string phase, inlet;
        // Both flags start at the opposite of the expected state, so a step that does not run
        // cannot pass the checks below.
        bool listEnabled = !c.enabled, labelEnabled = !c.enabled;
        EXPECT_EQ(vq4::test::openForm("MIXE", r,
                                      [&](QDialog* d) {
                                          phase = vq4::test::listText(d, 8337);
                                          inlet = vq4::test::editText(d, 8331);
                                          // Pending events are handled before the enabled states
                                          // are read, so that a change made through the event
                                          // queue is counted.
                                          QApplication::processEvents();
                                          auto* f = vq4::test::formsOf(d).front();
                                          listEnabled = f->item(8337)->isEnabled();
                                          labelEnabled = f->item(8338)->isEnabled();
                                          vq4::test::pressOk(d);
                                      }),
                  1);
        EXPECT_EQ(phase, c.shown);
        EXPECT_EQ(listEnabled, c.enabled);
        EXPECT_EQ(labelEnabled, c.enabled);
        EXPECT_EQ(inlet, "3");
        EXPECT_EQ(vq4::test::unitFloat(r, 28), c.back);
        // OK stores the number read back from the shown text. The 2.6 becomes 3.0 although nothing
        // was typed in that field.
        EXPECT_EQ(vq4::test::unitFloat(r, 4), 3.0f);
    }
}

TEST_F(SolidsMixingDialogs, TheDividerAndPhaseGeneratorLists)
{
    vq4::test::UnitRecord d(60, 0);
    vq4::test::putUnitFloat(d, 0, 2.9f);
    // This 14 does not survive: OK writes -1 in its place.
    vq4::test::putUnitFloat(d, 56, 14);
    // The offset is 52, the thirteenth float counted from offset 4.
    vq4::test::putUnitFloat(d, 4 + 4 * 12, 0.123456f); // "%12.4g": 0.1235, stored as typed
    std::string basis;
    EXPECT_EQ(vq4::test::openForm("DIVI", d,
                                  [&](QDialog* w) {
                                      basis = vq4::test::listText(w, 6900);
                                      vq4::test::pressOk(w);
                                  }),
              1);
    EXPECT_EQ(basis, "2 Back-calculate feed rate");
    // A list code is cut to its whole part, 2.9 to 2, unlike an edit field, where 2.6 is rounded
    // to 3.
    EXPECT_EQ(vq4::test::unitFloat(d, 0), 2.0f);
    EXPECT_EQ(vq4::test::unitFloat(d, 56), -1.0f);
    EXPECT_EQ(vq4::test::unitFloat(d, 52), 0.1235f);

    // The codes of this list start at 1. Stored values below 1 select the first item and come back
    // as 1. A value past the end, such as 8, selects nothing and comes back as 0, where the
    // divider's field at 56 and the washer's list write -1.
    struct ModeCase
    {
        float stored;
        const char* shown;
        float back;
    };
    for (const ModeCase& m : {ModeCase {0, "1  Specify V/F(Par 1) & P(Par 2)", 1},
                              {0.5f, "1  Specify V/F(Par 1) & P(Par 2)", 1},
                              {-3, "1  Specify V/F(Par 1) & P(Par 2)", 1},
                              {7, "7  Specify   T(Par 1) [Isentropic]", 7},
                              {8, "", 0}}) {
        SCOPED_TRACE(m.stored);
        // OK writes into the record, so each mode starts from a new one.
        vq4::test::UnitRecord p(24, 0);
        vq4::test::putUnitFloat(p, 0, m.stored);
        std::string mode;
        EXPECT_EQ(vq4::test::openForm("PGEN", p,
                                      [&](QDialog* w) {
                                          mode = vq4::test::listText(w, 8610);
                                          vq4::test::pressOk(w);
                                      }),
                  1);
        EXPECT_EQ(mode, m.shown);
        EXPECT_EQ(vq4::test::unitFloat(p, 0), m.back);
    }

    // The washer: 1.7 is isothermal, 3 no item; the solid loss is the last field.
    vq4::test::UnitRecord w(32, 0);
    vq4::test::putUnitFloat(w, 0, 1.7f);
    vq4::test::putUnitFloat(w, 28, 0.05f);
    std::string thermal, loss;
    EXPECT_EQ(vq4::test::openForm("WASH", w,
                                  [&](QDialog* dlg) {
                                      thermal = vq4::test::listText(dlg, 11660);
                                      loss = vq4::test::editText(dlg, 11663);
                                      vq4::test::pressOk(dlg);
                                  }),
              1);
    EXPECT_EQ(thermal, "1 Isothermal, specify temperature");
    EXPECT_EQ(loss, "0.0500");
    EXPECT_EQ(vq4::test::unitFloat(w, 0), 1.0f);
    // The record is the one the first opening has just written; only the thermal mode is changed
    // before it is opened again.
    vq4::test::putUnitFloat(w, 0, 3);
    EXPECT_EQ(vq4::test::openForm("WASH", w, [](QDialog* dlg) { vq4::test::pressOk(dlg); }), 1);
    EXPECT_EQ(vq4::test::unitFloat(w, 0), -1.0f);
}

TEST_F(SolidsMixingDialogs, TablesKeepTheirRowsInPlace)
{
    // The screen: row 20 is the pair at 112 and 192; a gap at row 2 survives.
    vq4::test::UnitRecord s(216, 0);
    // Sizes start at 36 and efficiencies at 116, four bytes a row, so row n is at 36 + 4(n - 1)
    // and 116 + 4(n - 1). Row 3 is at 44 and 124, and row 20 at 112 and 192. If rows were closed
    // up on OK, the 300 would move from 44 to 40.
    vq4::test::putUnitFloat(s, 36, 100);
    vq4::test::putUnitFloat(s, 116, 0.9f);
    vq4::test::putUnitFloat(s, 44, 300); // row 3 after an empty row 2
    vq4::test::putUnitFloat(s, 124, 0.5f);
    vq4::test::putUnitFloat(s, 112, 2000);
    vq4::test::putUnitFloat(s, 192, 0.01f);
    // Each offset gets its own value, 24.5, 28.5 and 32.5, so a field written to a neighbour's
    // place would show in the comparison.
    for (unsigned at : {24u, 28u, 32u})
        vq4::test::putUnitFloat(s, at, float(at) + 0.5f);
    vq4::test::putUnitFloat(s, 208, 12345.6f);
    // openForm changes the record in place, so the comparison needs a copy taken before it.
    const vq4::test::UnitRecord before = s;
    std::string row20size, row20eff, row2;
    EXPECT_EQ(vq4::test::openForm("SCRE", s,
                                  [&](QDialog* d) {
                                      // The edits are numbered in row order: sizes run from 10526
                                      // in row 1 to 10545 in row 20, and the efficiencies follow
                                      // from 10546 to 10565.
                                      row20size = vq4::test::editText(d, 10545);
                                      row20eff = vq4::test::editText(d, 10565);
                                      row2 = vq4::test::editText(d, 10527);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(row20size, "2000.0000");
    EXPECT_EQ(row20eff, "0.0100");
    EXPECT_EQ(row2, "");
    // All 54 floats are compared except the one at 208, which is shown without decimals and so
    // comes back rounded.
    for (unsigned at = 0; at < 216; at += 4) {
        if (at != 208) {
            EXPECT_EQ(vq4::test::unitFloat(s, at), vq4::test::unitFloat(before, at)) << at;
        }
    }
    EXPECT_EQ(vq4::test::unitFloat(s, 208), 12346.0f);

    // The baghouse: row 10 is the pair at 132 and 172 on the second page.
    vq4::test::UnitRecord b(176, 0);
    // The two columns lie 40 bytes apart, ten rows of four bytes each. Row 10 is therefore the
    // last float of each column, and 172 is also the last float of the 176-byte record.
    vq4::test::putUnitFloat(b, 132, 50);
    vq4::test::putUnitFloat(b, 172, 0.99f);
    for (unsigned at : {20u, 24u, 28u, 48u, 56u, 60u, 64u, 84u, 88u, 92u})
        vq4::test::putUnitFloat(b, at, float(at) + 0.5f);
    const vq4::test::UnitRecord bagBefore = b;
    bool onPage2 = false;
    EXPECT_EQ(vq4::test::openForm("BAGH", b,
                                  [&](QDialog* d) {
                                      // The pointer is turned into a bool: it is true only if the
                                      // second form itself holds an edit 5279.
                                      onPage2 = vq4::test::formsOf(d)[1]->itemAs<QLineEdit>(5279);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_TRUE(onPage2);
    // The whole record can be compared here, because none of the values put in loses digits when
    // it is shown and read back.
    EXPECT_EQ(b, bagBefore);

    // A performance curve: points 19 and 20 keep their bytes whatever is typed; an empty row
    // stays a zero point in its place; the flow typed in m3/h is stored in ft3/h.
    vq4::SetCurEUOpt(vq4::EUI_VAP_VOL_RATE, vq4::test::unitOption(vq4::EUI_VAP_VOL_RATE, "m3/h"));
    // Both forms store the same record layout and differ here only in the number of their first
    // edit.
    for (const auto& form : {std::pair<const char*, int> {"MPERF0", 8390}, {"MPERFX", 8450}}) {
        // A plain variable: the form's steps below refer to it.
        const char* const key = form.first;
        const int base = form.second;
        SCOPED_TRACE(key);
        // One float at 0 is followed by three columns of 20 points, at 4, 84 and 164, which makes
        // 61 floats or 244 bytes. Points 19 and 20 of each column are the six offsets filled
        // below: 4 + 4 * 18 = 76 and 80, then 156 and 160, then 236 and 240.
        vq4::test::UnitRecord c(244, 0);
        for (unsigned at : {76u, 80u, 156u, 160u, 236u, 240u})
            vq4::test::putUnitFloat(c, at, float(at) + 0.25f);
        EXPECT_EQ(vq4::test::openForm(key, c,
                                      [&](QDialog* d) {
                                          // This value goes to offset 0 and is expected back as
                                          // typed, with no conversion.
                                          vq4::test::typeText(d, base, "3600");
                                          // Row 1 and row 3, row 2 left empty; all 18 rows'
                                          // efficiencies filled.
                                          vq4::test::typeText(d, base + 1, "100");
                                          // Each row takes three edit numbers. The flow of row i,
                                          // counted from 0, is base + 1 + 3i, so base + 7 is the
                                          // third row and is stored at 12.
                                          vq4::test::typeText(d, base + 7, "50");
                                          for (int i = 0; i < 18; ++i)
                                              vq4::test::typeText(d, base + 2 + 3 * i, "0.75");
                                          vq4::test::pressOk(d);
                                      }),
                  1);
        EXPECT_EQ(vq4::test::unitFloat(c, 0), 3600.0f);
        // 1 m3 = 1 / 0.3048^3 ft3 (NIST SP 811).
        const double m3ToFt3 = 1.0 / (vq4::test::FtToM * vq4::test::FtToM * vq4::test::FtToM);
        // 100 m3/h is about 3531.47 ft3/h. The tolerance is relative, one part in 100000, as the
        // record keeps only a float.
        EXPECT_NEAR(vq4::test::unitFloat(c, 4), 100 * m3ToFt3, 100 * m3ToFt3 * 1e-5);
        EXPECT_EQ(vq4::test::unitFloat(c, 8), 0.0f) << "the empty row stays in its place";
        EXPECT_NEAR(vq4::test::unitFloat(c, 12), 50 * m3ToFt3, 50 * m3ToFt3 * 1e-5);
        // The last of the 18 rows: i = 17 in the loop above, edit base + 53, stored at 152.
        EXPECT_EQ(vq4::test::unitFloat(c, 84 + 4 * 17), 0.75f);
        for (unsigned at : {76u, 80u, 156u, 160u, 236u, 240u})
            EXPECT_EQ(vq4::test::unitFloat(c, at), float(at) + 0.25f) << "point 19 or 20, " << at;
    }
}

// A refused value must leave the dialog open and the record as it was, while a corrected value
// must go through in the same opening.
TEST_F(SolidsMixingDialogs, SedimentationRangesCaptionsAndTheDryersHeatLoss)
{
    vq4::test::UnitRecord r(40, 0);
    for (unsigned at : {0u, 24u, 28u, 32u})
        vq4::test::putUnitFloat(r, at, float(at) + 0.5f);
    const vq4::test::UnitRecord before = r;
    bool stayed = false;
    std::string title;
    EXPECT_EQ(vq4::test::openForm(
                  "CSED", r,
                  [&](QDialog* d) {
                      title = d->windowTitle().toStdString();
                      // This is above the upper limit of 1, so the OK that follows has to be
                      // refused.
                      vq4::test::typeText(d, 6742, "1.5");
                      vq4::test::pressOk(d);
                      // An accepted OK could finish closing only while events are handled, so they
                      // are processed before the dialog is looked for.
                      QApplication::processEvents();
                      stayed = QApplication::activeModalWidget() == d;
                      // The refused dialog is still modal. It has to be cancelled, or openForm
                      // would not return.
                      vq4::test::pressCancel(d);
                  },
                  12),
              0);
    EXPECT_EQ(title, "Unit: 12 -  Centrifugal Sedimentation (CSED) ");
    EXPECT_TRUE(stayed);
    // back() on an empty list is undefined, so the test stops here if no message was shown.
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "Please specify a value in the range 0 to 1");
    EXPECT_EQ(r, before);
    // 1 passes; a negative speed is refused.
    EXPECT_EQ(vq4::test::openForm("CSED", r,
                                  [&](QDialog* d) {
                                      vq4::test::typeText(d, 6742, "1");
                                      vq4::test::typeText(d, 6743, "-5");
                                      vq4::test::pressOk(d);
                                      QApplication::processEvents();
                                      stayed = QApplication::activeModalWidget() == d;
                                      // The negative speed is replaced in the dialog that is still
                                      // open, which shows that a refusal does not block a later
                                      // OK.
                                      vq4::test::typeText(d, 6743, "1200");
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(vq4::test::unitFloat(r, 12), 1.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 16), 1200.0f);
    for (unsigned at : {0u, 24u, 28u, 32u})
        EXPECT_EQ(vq4::test::unitFloat(r, at), float(at) + 0.5f) << at;

    // The dryer's heat loss keeps four significant digits; the hydrocyclone keeps its design
    // efficiency at 16 and particle diameter at 20 though their edits stand the other way.
    vq4::test::UnitRecord dr(28, 0);
    // Four significant digits turn 123456.7 into 1.235e+05, which is read back as 123500.
    vq4::test::putUnitFloat(dr, 16, 123456.7f);
    EXPECT_EQ(vq4::test::openForm("DRYE", dr, [](QDialog* d) { vq4::test::pressOk(d); }), 1);
    EXPECT_EQ(vq4::test::unitFloat(dr, 16), 123500.0f);
    vq4::test::UnitRecord h(76, 0);
    // The two values differ widely, so a swap of the fields would show both in the edits and in
    // the record.
    vq4::test::putUnitFloat(h, 16, 0.95f);
    vq4::test::putUnitFloat(h, 20, 40);
    std::string efficiency, particle;
    EXPECT_EQ(vq4::test::openForm("HCYC", h,
                                  [&](QDialog* d) {
                                      efficiency = vq4::test::editText(d, 7725);
                                      particle = vq4::test::editText(d, 7724);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(efficiency, "0.9500");
    EXPECT_EQ(particle, "40.0000");
    EXPECT_EQ(vq4::test::unitFloat(h, 16), 0.95f);
    EXPECT_EQ(vq4::test::unitFloat(h, 20), 40.0f);
}

TEST_F(SolidsMixingDialogs, HeatCurveAndMixedEnthalpyOptionsAreWords)
{
    vq4::test::UnitRecord p(6, 0);
    // These records hold unsigned 16-bit words, so offsets go up by two. The 2 at offset 2 must
    // check button 8623, and the 1 at offset 4 button 8625.
    vq4::test::putUnitWord(p, 2, 2);
    vq4::test::putUnitWord(p, 4, 1);
    bool equalH = false, length = false;
    EXPECT_EQ(vq4::test::openForm("PHCUR", p,
                                  [&](QDialog* d) {
                                      equalH =
                                          vq4::test::control<QAbstractButton>(d, 8623)->isChecked();
                                      length =
                                          vq4::test::control<QAbstractButton>(d, 8625)->isChecked();
                                      vq4::test::typeText(d, 8620, "25");
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_TRUE(equalH);
    EXPECT_TRUE(length);
    EXPECT_EQ(vq4::test::unitWord(p, 0), 25u);
    EXPECT_EQ(vq4::test::unitWord(p, 2), 2u);
    EXPECT_EQ(vq4::test::unitWord(p, 4), 1u);

    // Ethanol (position 2) chosen in combo 8345 is stored at offset 10; a position beyond the
    // list (3) comes back as 65535; the same component twice is kept twice.
    vq4::test::UnitRecord m(40, 0);
    vq4::test::putUnitWord(m, 0, 2);
    vq4::test::putUnitWord(m, 2, 3);
    std::string first;
    EXPECT_EQ(vq4::test::openForm("MIXH", m,
                                  [&](QDialog* d) {
                                      first = vq4::test::listText(d, 8340);
                                      // The index in the combo equals the stored position, so
                                      // index 2 is stored as 2. Combo 8340 belongs to offset 0 and
                                      // each further combo to the next word, which puts 8345 at 2
                                      // * 5 = 10.
                                      vq4::test::control<QComboBox>(d, 8345)->setCurrentIndex(2);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_NE(first.find("Ethanol"), std::string::npos) << first;
    EXPECT_EQ(vq4::test::unitWord(m, 0), 2u);
    // This is the -1 of an empty selection, kept in an unsigned 16-bit word.
    EXPECT_EQ(vq4::test::unitWord(m, 2), 65535u);
    EXPECT_EQ(vq4::test::unitWord(m, 10), 2u);
}
