// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The separation and size-reduction dialogs: values shown in the user's units (US and SI,
/// converted here by the NIST SP 811 factors), what their formats and lists make of a stored
/// value after OK, the fields they keep, the component lists on the job's components and the
/// first entries of the test records.
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"

#include <cstdio>

namespace {

// Adds nothing to UnitDialogJob; the separate name groups these tests into a suite of their own.
class SeparatorDialogs : public vq4::test::UnitDialogJob
{
};

// Builds the text a dialog is expected to show, rounded to the given number of decimals:
// fixed(2.5, 4) gives "2.5000". The expected values are worked out in double from the conversion
// factors, independently of the engine's own conversion. snprintf is given the buffer's size, so a
// longer text would be cut and not overrun it.
std::string fixed(double v, int decimals)
{
    char s[64];
    std::snprintf(s, sizeof s, "%.*f", decimals, v);
    return s;
}

} // namespace

TEST_F(SeparatorDialogs, ValuesAreShownInTheUserUnits)
{
    // A unit system as the test needs it: the names by which the options are looked up, and the
    // factors that turn a stored value into the shown one. Records keep ft, in, psi and Btu/h
    // whatever the user's units are, so the US factors are 1 except for power.
    struct UnitSet
    {
        const char* name;
        const char* length;
        const char* diameter;
        const char* deltaP;
        const char* power;
        double lengthFactor, diameterFactor, deltaPFactor, powerFactor;
    };
    const UnitSet sets[] = {
        // Powers are kept in Btu/h.
        {"US", "ft", "in", "psi", "hp", 1, 1, 1, vq4::test::BtuPerHourToW / vq4::test::HpToW},
        {"SI", "m", "mm", "kPa", "kW", vq4::test::FtToM, vq4::test::InToMm, vq4::test::PsiToKPa,
         vq4::test::BtuPerHourToW / 1000},
    };
    for (const UnitSet& u : sets) {
        SCOPED_TRACE(u.name);
        // Looked up in the order length, diameter, pressure drop, power, which the indexes 0 to 3
        // below rely on.
        const int options[] = {vq4::test::unitOption(vq4::EUI_LENGTH, u.length),
                               vq4::test::unitOption(vq4::EUI_DIAMETER, u.diameter),
                               vq4::test::unitOption(vq4::EUI_DELTA_P, u.deltaP),
                               vq4::test::unitOption(vq4::EUI_POWER, u.power)};
        // A negative option means the unit's name wasn't found. The test stops here so that such a
        // value never reaches SetCurEUOpt.
        for (int o : options)
            ASSERT_GE(o, 0);
        // The options must be set before the forms open, because the texts are converted to the
        // units current at that time. The second round sets all four again, so nothing of the US
        // set remains.
        vq4::SetCurEUOpt(vq4::EUI_LENGTH, options[0]);
        vq4::SetCurEUOpt(vq4::EUI_DIAMETER, options[1]);
        vq4::SetCurEUOpt(vq4::EUI_DELTA_P, options[2]);
        vq4::SetCurEUOpt(vq4::EUI_POWER, options[3]);

        // Cyclone diameter 2.5 ft and allowable drop 0.75 psi.
        vq4::test::UnitRecord cycl(100, 0);
        // The cyclone's diameter is a length in ft and follows the length unit, not the diameter
        // unit: 2.5 ft is expected as "2.5000" in US units and "0.7620" in m.
        vq4::test::putUnitFloat(cycl, 28, 2.5f);
        vq4::test::putUnitFloat(cycl, 24, 0.75f);
        std::string diameter, drop;
        EXPECT_EQ(vq4::test::openForm("CYCL", cycl,
                                      [&](QDialog* d) {
                                          diameter = vq4::test::editText(d, 6847);
                                          drop = vq4::test::editText(d, 6846);
                                          vq4::test::pressOk(d);
                                      }),
                  1);
        EXPECT_EQ(diameter, fixed(2.5 * u.lengthFactor, 4));
        EXPECT_EQ(drop, fixed(0.75 * u.deltaPFactor, 4));
        // Compared with a tolerance because OK reads the value back from a text of four decimals
        // in the user's unit and converts it to ft, which can shift the last digits.
        EXPECT_NEAR(vq4::test::unitFloat(cycl, 28), 2.5, 2.5 * 1e-4);

        // Crusher: an open side setting of 4 in and a calculated power of 100000 Btu/h.
        vq4::test::UnitRecord crsh(56, 0);
        // Unlike the cyclone's diameter, this setting follows the diameter unit: 4 in is expected
        // as "101.6000" in mm.
        vq4::test::putUnitFloat(crsh, 4, 4.0f);
        vq4::test::putUnitFloat(crsh, 20, 100000.0f);
        std::string setting, power;
        EXPECT_EQ(vq4::test::openForm("CRSH", crsh,
                                      [&](QDialog* d) {
                                          setting = vq4::test::editText(d, 6681);
                                          power = vq4::test::editText(d, 6687);
                                          vq4::test::pressOk(d);
                                      }),
                  1);
        EXPECT_EQ(setting, fixed(4 * u.diameterFactor, 4));
        // The stored 100000 Btu/h is about 39.3 hp or 29.3 kW, so this is the one value here whose
        // text differs from the stored number in both unit sets.
        EXPECT_EQ(power, fixed(100000 * u.powerFactor, 4));
        EXPECT_NEAR(vq4::test::unitFloat(crsh, 20), 100000, 100000 * 1e-4);

        // The precipitator's pressure drop is an input: 0.2 psi.
        vq4::test::UnitRecord espt(36, 0);
        vq4::test::putUnitFloat(espt, 28, 0.2f);
        std::string esptDrop;
        // Starts true, the opposite of what is expected, so a step that never ran would fail the
        // check below.
        bool readOnly = true;
        EXPECT_EQ(vq4::test::openForm("ESPT", espt,
                                      [&](QDialog* d) {
                                          esptDrop = vq4::test::editText(d, 7486);
                                          readOnly =
                                              vq4::test::control<QLineEdit>(d, 7486)->isReadOnly();
                                          vq4::test::pressOk(d);
                                      }),
                  1);
        EXPECT_EQ(esptDrop, fixed(0.2 * u.deltaPFactor, 4));
        EXPECT_FALSE(readOnly);
    }
}

TEST_F(SeparatorDialogs, TheCycloneListsResultsAndCosts)
{
    vq4::test::UnitRecord r(100, 0);
    // The fraction is dropped when the list entry is chosen, so 2.9 picks entry 2 and not 3, and
    // OK then stores 2.0.
    vq4::test::putUnitFloat(r, 8, 2.9f); // a list value truncated: "2 User specified dimensions"
    vq4::test::putUnitFloat(r, 68, 0.987654f); // four decimals: 0.9877
    vq4::test::putUnitFloat(r, 92, 12345.67f); // a whole number: 12346
    vq4::test::putUnitFloat(r, 96, 1234.56f);  // 1235
    vq4::test::putUnitFloat(r, 88, 7);         // no such cost model: nothing chosen, -1 after OK
    std::string type, model;
    bool resultReadOnly = false;
    std::string title;
    EXPECT_EQ(vq4::test::openForm(
                  "CYCL", r,
                  [&](QDialog* d) {
                      // The captions, lists and read-only state are all read before OK, since the
                      // controls belong to the open dialog. The sheet was opened as unit 7, and
                      // the title is searched for the form's name instead of being compared whole.
                      title = d->windowTitle().toStdString();
                      // The second page opened: its list's empty choice is written back.
                      dynamic_cast<vq4::BaseSheet*>(d)->SetActivePage(1);
                      type = vq4::test::listText(d, 6842);
                      model = vq4::test::listText(d, 6861);
                      resultReadOnly = vq4::test::control<QLineEdit>(d, 6857)->isReadOnly();
                      vq4::test::pressOk(d);
                  },
                  7),
              1);
    EXPECT_NE(title.find(" GAS CYCLONE (CYCL) "), std::string::npos) << title;
    EXPECT_EQ(type, "2 User specified dimensions");
    EXPECT_EQ(model, "");
    EXPECT_TRUE(resultReadOnly);
    EXPECT_EQ(vq4::test::unitFloat(r, 8), 2.0f);
    // Rounded values replace the stored ones: after OK the record holds the number as displayed,
    // 0.9877 for 0.987654, and the digits beyond the format are gone.
    EXPECT_EQ(vq4::test::unitFloat(r, 68), 0.9877f);
    EXPECT_EQ(vq4::test::unitFloat(r, 92), 12346.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 96), 1235.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 88), -1.0f);
}

TEST_F(SeparatorDialogs, FieldsNotShownAreKeptAndOnePageCaptionsTakeTheUnit)
{
    // One row for each form: its keyword, the record's size in bytes, the offsets of floats the
    // dialog doesn't show, and the caption expected for unit 9. A null caption means the title
    // isn't checked.
    struct Kept
    {
        const char* key;
        unsigned size;
        std::vector<unsigned> kept;
        const char* caption;
    };
    std::vector<unsigned> extrKept;
    // Bytes 88 to 415, which are 82 floats, too many to list in the table.
    for (unsigned at = 88; at < 416; at += 4)
        extrKept.push_back(at);
    const Kept cases[] = {
        {"VSCR", 28, {4}, "Unit: 9 -  VENTURI SCRUBBER (VSCR) "},
        {"ESPT", 36, {4}, "Unit: 9 -  ELECTROSTATIC PRECIPITATOR (ESPT) "},
        {"CRYS", 168, {68, 72, 116, 120, 124}, nullptr},
        {"CSEP", 376, {}, nullptr},
        {"EXTR", 448, extrKept, "Unit: 9 -  Liquid/Liquid Extractor (EXTR) "},
    };
    for (const Kept& c : cases) {
        SCOPED_TRACE(c.key);
        vq4::test::UnitRecord r(c.size, 0);
        // A copy, because the table is const and the CSEP row gets its offsets added here: bytes
        // 32 to 191, 40 floats.
        std::vector<unsigned> kept = c.kept;
        // Converted to std::string so that the text is compared; == on two char pointers would
        // compare addresses.
        if (std::string(c.key) == "CSEP")
            for (unsigned at = 32; at < 192; at += 4)
                kept.push_back(at);
        // Values with more digits than an edit shows. A field at byte 4 holds about 7.1415927, and
        // had it gone through a four-decimal text it would come back as 7.1416 and fail the exact
        // comparison below.
        for (unsigned at : kept)
            vq4::test::putUnitFloat(r, at, 3.14159274f + float(at));
        std::string title;
        EXPECT_EQ(vq4::test::openForm(
                      c.key, r,
                      [&](QDialog* d) {
                          title = d->windowTitle().toStdString();
                          vq4::test::pressOk(d);
                      },
                      9),
                  1);
        // The guard is needed because a std::string can't be compared with a null pointer.
        if (c.caption) {
            EXPECT_EQ(title, c.caption);
        }
        for (unsigned at : kept)
            EXPECT_EQ(vq4::test::unitFloat(r, at), 3.14159274f + float(at)) << "byte " << at;
    }
}

TEST_F(SeparatorDialogs, TheCrystallizerPicksTheJobsComponents)
{
    // Water and ethanol: position 2 is ethanol; position 3 is beyond the list and comes back
    // as -1 (nothing chosen).
    vq4::test::UnitRecord r(168, 0);
    // Positions count from 1, and 0 stands for the entry "No selection". With three entries in the
    // list, 2 picks the last one and 3 has no entry to pick.
    vq4::test::putUnitFloat(r, 40, 2);
    vq4::test::putUnitFloat(r, 48, 3);
    std::string second, third, none, mode, type, material;
    int items = 0;
    EXPECT_EQ(vq4::test::openForm("CRYS", r,
                                  [&](QDialog* d) {
                                      second = vq4::test::listText(d, 6710);
                                      third = vq4::test::listText(d, 6712);
                                      none = vq4::test::listText(d, 6714);
                                      // Counted on the list whose field was left at 0, so the text
                                      // and the number of entries come from the same control.
                                      items = vq4::test::control<QComboBox>(d, 6714)->count();
                                      mode = vq4::test::listText(d, 6701);
                                      type = vq4::test::listText(d, 6700);
                                      material = vq4::test::listText(d, 6737);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(items, 3) << "No selection, water, ethanol";
    EXPECT_EQ(none, "No selection");
    EXPECT_NE(second.find("Ethanol"), std::string::npos) << second;
    EXPECT_EQ(third, "");
    EXPECT_EQ(mode, "0 Specify temperature");
    EXPECT_EQ(type, "0 No vapor phase; liquid+solid only");
    EXPECT_EQ(material, "Mild steel");
    EXPECT_EQ(vq4::test::unitFloat(r, 40), 2.0f);
    // Nothing chosen and "No selection" are different results: the position without an entry is
    // stored as -1, while the untouched 0 at byte 56 is a real entry and stays 0.
    EXPECT_EQ(vq4::test::unitFloat(r, 48), -1.0f);
    EXPECT_EQ(vq4::test::unitFloat(r, 56), 0.0f);
}

TEST_F(SeparatorDialogs, CrusherSeparatorAndExtractorFormats)
{
    // The crusher's solid flow with one decimal; type 3 and cost model 5 are their last items.
    vq4::test::UnitRecord crsh(56, 0);
    vq4::test::putUnitFloat(crsh, 32, 1234.56f);
    // List values count from 0, so 3 is the fourth crusher type and 5 the sixth cost model.
    vq4::test::putUnitFloat(crsh, 0, 3);
    vq4::test::putUnitFloat(crsh, 44, 5);
    std::string flow, type, model;
    EXPECT_EQ(vq4::test::openForm("CRSH", crsh,
                                  [&](QDialog* d) {
                                      flow = vq4::test::editText(d, 6688);
                                      type = vq4::test::listText(d, 6680);
                                      model = vq4::test::listText(d, 6691);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(flow, "1234.6");
    EXPECT_EQ(type, "3 User-specified D80 aperture & exponent");
    EXPECT_EQ(model, "Pulverizer");
    EXPECT_EQ(vq4::test::unitFloat(crsh, 32), 1234.6f);

    // The component separator: 0.99999 shows as 1.0000 and comes back 1.0, 0 shows empty,
    // component 12 (byte 236) is on the second page.
    vq4::test::UnitRecord csep(376, 0);
    vq4::test::putUnitFloat(csep, 192, 0.99999f);
    // The fractions start at byte 192, four bytes each, so component 12 is at 192 + 11 * 4 = 236.
    // The edit ids don't run in step with them: the first is 6758, but the twelfth is 6771, not
    // 6769.
    vq4::test::putUnitFloat(csep, 236, 0.25f);
    std::string first, second, twelfth;
    bool twelfthOnPage2 = false;
    EXPECT_EQ(vq4::test::openForm("CSEP", csep,
                                  [&](QDialog* d) {
                                      first = vq4::test::editText(d, 6758);
                                      second = vq4::test::editText(d, 6759);
                                      twelfth = vq4::test::editText(d, 6771);
                                      auto forms = vq4::test::formsOf(d);
                                      // The page count is tested first, so forms[1] is read only
                                      // when there is a second page. The edit must then be found
                                      // on that page itself, not just somewhere in the dialog.
                                      twelfthOnPage2 =
                                          forms.size() == 2 && forms[1]->itemAs<QLineEdit>(6771);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(first, "1.0000");
    EXPECT_EQ(second, "");
    EXPECT_EQ(twelfth, "0.2500");
    EXPECT_TRUE(twelfthOnPage2);
    // The shown text decides what is stored: 0.99999 rounds to "1.0000" at four decimals, so
    // exactly 1.0 comes back.
    EXPECT_EQ(vq4::test::unitFloat(csep, 192), 1.0f);
    EXPECT_EQ(vq4::test::unitFloat(csep, 236), 0.25f);

    // The extractor: whole numbers rounded, the tolerance with five significant digits.
    vq4::test::UnitRecord extr(448, 0);
    // 12.6 and 2.4 round to the nearest whole number, up to 13 and down to 2, unlike list values
    // and 16-bit tray numbers, which are cut off.
    vq4::test::putUnitFloat(extr, 0, 12.6f);
    vq4::test::putUnitFloat(extr, 416, 2.4f);
    vq4::test::putUnitFloat(extr, 76, 0.00001f);
    vq4::test::putUnitFloat(extr, 436, 55.5f);
    std::string stages, mode, tolerance, draw;
    EXPECT_EQ(vq4::test::openForm("EXTR", extr,
                                  [&](QDialog* d) {
                                      stages = vq4::test::editText(d, 7520);
                                      mode = vq4::test::editText(d, 7529);
                                      tolerance = vq4::test::editText(d, 7549);
                                      draw = vq4::test::editText(d, 7535);
                                      vq4::test::pressOk(d);
                                  }),
              1);
    EXPECT_EQ(stages, "13");
    EXPECT_EQ(mode, "2");
    EXPECT_EQ(tolerance, "1e-05");
    EXPECT_EQ(draw, "55.5000");
    EXPECT_EQ(vq4::test::unitFloat(extr, 0), 13.0f);
    EXPECT_EQ(vq4::test::unitFloat(extr, 416), 2.0f);
    // The exponent form keeps this small tolerance; with a fixed four decimals it would have been
    // shown as zero and lost on OK.
    EXPECT_EQ(vq4::test::unitFloat(extr, 76), 0.00001f);
    EXPECT_EQ(vq4::test::unitFloat(extr, 436), 55.5f);
}
