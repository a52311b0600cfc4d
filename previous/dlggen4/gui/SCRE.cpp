// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SCRE dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/SCRE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>

namespace vq4 {
namespace {

// Describes a two-page sheet over a screen's record, with most controls generated from row tables
// and a twenty-line efficiency table placed by hand. InstallGenSCRE registers both templates and
// binds the entry, while the page constructors pass the matching field lists to GenPage; control
// ids tie a field to its edit box. The hand-placed table has its fields in screFields1 and its
// boxes in InstallGenSCRE, so a change to one needs the same change in the other. The record ends
// with the installed cost: 212 + 4 = 216 bytes.
constexpr unsigned ScreRecordSize = 216;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

// Gives the six single values at the top of page 1. The separation strength row fills the last
// place of a row, a note about the model it applies to, and must therefore spell out the default
// values in between.
const std::vector<gen::Row>& screRows1()
{
    // The opening size has its unit written in the label and carries EUI_NO_UNITS, so the number
    // is in microns whatever unit system is chosen. The pressure drop does have a unit kind.
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 10520, nullptr, 0, GenControl::Plain}, "Select Model:"},
        {{4, kF, kText, 10521, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Opening size <microns>"},
        {{8, kF, kText, 10522, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Separation strength",
         false,
         nullptr,
         false,
         "(for model=0, only)"},
        {{12, kF, kText, 10523, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Fluid frac. overflow"},
        {{16, kF, kText, 10524, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure drop"},
        {{20, kF, kText, 10525, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Calculated efficiency",
         false,
         nullptr,
         true},
    };
    return rows;
}

// Joins the six generated fields with the forty of the efficiency table, 46 in total. The lambda
// is called on the spot and runs once, when the static vector is first needed; afterwards the
// finished list is only read.
const std::vector<GenField>& screFields1()
{
    // The fields laid out by hand before or after the rows, in the exchange order.
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {};
        const std::vector<GenField> rows = gen::fieldsOf(screRows1());
        // The table fields are stored by column, not by line: for line r from 0 to 19 the size is
        // at 36 + 4r with id 10526 + r, and the efficiency at 116 + 4r with id 10546 + r. The last
        // line, r = 19, gives 112 with 10545 and 192 with 10565.
        f.insert(f.end(), rows.begin(), rows.end());
        // The fields laid out by hand after the rows.
        const std::vector<GenField> after = {
            {36, kF, kText, 10526, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {40, kF, kText, 10527, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {44, kF, kText, 10528, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {48, kF, kText, 10529, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {52, kF, kText, 10530, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {56, kF, kText, 10531, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {60, kF, kText, 10532, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {64, kF, kText, 10533, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {68, kF, kText, 10534, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {72, kF, kText, 10535, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {76, kF, kText, 10536, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {80, kF, kText, 10537, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {84, kF, kText, 10538, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {88, kF, kText, 10539, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {92, kF, kText, 10540, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {96, kF, kText, 10541, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {100, kF, kText, 10542, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {104, kF, kText, 10543, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {108, kF, kText, 10544, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {112, kF, kText, 10545, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {116, kF, kText, 10546, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {120, kF, kText, 10547, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {124, kF, kText, 10548, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {128, kF, kText, 10549, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {132, kF, kText, 10550, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {136, kF, kText, 10551, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {140, kF, kText, 10552, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {144, kF, kText, 10553, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {148, kF, kText, 10554, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {152, kF, kText, 10555, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {156, kF, kText, 10556, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {160, kF, kText, 10557, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {164, kF, kText, 10558, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {168, kF, kText, 10559, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {172, kF, kText, 10560, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {176, kF, kText, 10561, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {180, kF, kText, 10562, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {184, kF, kText, 10563, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {188, kF, kText, 10564, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {192, kF, kText, 10565, "%12.4f", EUI_NO_UNITS, kFloatEdit},
        };
        f.insert(f.end(), after.begin(), after.end());
        return f;
    }();
    return fields;
}

// The costing values start at 196, directly after the last table efficiency at 192. Screen order
// differs from record order here, as the area (204) is shown before the install factor (200).
const std::vector<gen::Row>& screRows2()
{
    static const std::vector<gen::Row> rows = {
        {{196, kF, kIndex, 10570, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{204, kF, kText, 10571, "%12.4f", EUI_AREA, kFloatEdit}, "Screen area"},
        {{200, kF, kText, 10572, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{208, kF, kText, 10573, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Purchase cost  $",
         false,
         "Calculated cost:",
         true},
        {{212, kF, kText, 10574, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Installed cost $",
         false,
         nullptr,
         true},
    };
    return rows;
}

// Page 2 has no hand-placed controls, so its rows alone supply the field list.
const std::vector<GenField>& screFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(screRows2());
    return fields;
}

} // namespace

// Each page is built in its own block, which lets both use the name t and ends the first
// template's life before the second begins.
bool InstallGenSCRE()
{
    {
        auto t = gen::page(1052, "Page 1", 329, 290);
        gen::layoutRows(t, screRows1(), 6, 10);
        // The generated rows come first and the table is appended below them at fixed positions,
        // starting at 150. Adding rows to screRows1 may therefore require moving the table down.
        t.controls.push_back(gen::label(6, 150, 200, "For model=1, use table:"));
        t.controls.push_back(gen::label(6, 162, 200, "Size, micron  Efficiency"));
        // Line r of the table sits at 174 + 13r, with the size box at 6 and the efficiency box at
        // 62, that is 6 + 50 wide + 6 of gap. Boxes are added line by line, because Windows takes
        // the tab order from the order of controls in the template: Tab goes from a size to its
        // efficiency.
        t.controls.push_back(gen::edit(10526, 6, 174, 50));
        t.controls.push_back(gen::edit(10546, 62, 174, 50));
        t.controls.push_back(gen::edit(10527, 6, 187, 50));
        t.controls.push_back(gen::edit(10547, 62, 187, 50));
        t.controls.push_back(gen::edit(10528, 6, 200, 50));
        t.controls.push_back(gen::edit(10548, 62, 200, 50));
        t.controls.push_back(gen::edit(10529, 6, 213, 50));
        t.controls.push_back(gen::edit(10549, 62, 213, 50));
        t.controls.push_back(gen::edit(10530, 6, 226, 50));
        t.controls.push_back(gen::edit(10550, 62, 226, 50));
        t.controls.push_back(gen::edit(10531, 6, 239, 50));
        t.controls.push_back(gen::edit(10551, 62, 239, 50));
        t.controls.push_back(gen::edit(10532, 6, 252, 50));
        t.controls.push_back(gen::edit(10552, 62, 252, 50));
        t.controls.push_back(gen::edit(10533, 6, 265, 50));
        t.controls.push_back(gen::edit(10553, 62, 265, 50));
        t.controls.push_back(gen::edit(10534, 6, 278, 50));
        t.controls.push_back(gen::edit(10554, 62, 278, 50));
        t.controls.push_back(gen::edit(10535, 6, 291, 50));
        t.controls.push_back(gen::edit(10555, 62, 291, 50));
        t.controls.push_back(gen::edit(10536, 6, 304, 50));
        t.controls.push_back(gen::edit(10556, 62, 304, 50));
        t.controls.push_back(gen::edit(10537, 6, 317, 50));
        t.controls.push_back(gen::edit(10557, 62, 317, 50));
        t.controls.push_back(gen::edit(10538, 6, 330, 50));
        t.controls.push_back(gen::edit(10558, 62, 330, 50));
        t.controls.push_back(gen::edit(10539, 6, 343, 50));
        t.controls.push_back(gen::edit(10559, 62, 343, 50));
        t.controls.push_back(gen::edit(10540, 6, 356, 50));
        t.controls.push_back(gen::edit(10560, 62, 356, 50));
        t.controls.push_back(gen::edit(10541, 6, 369, 50));
        t.controls.push_back(gen::edit(10561, 62, 369, 50));
        t.controls.push_back(gen::edit(10542, 6, 382, 50));
        t.controls.push_back(gen::edit(10562, 62, 382, 50));
        t.controls.push_back(gen::edit(10543, 6, 395, 50));
        t.controls.push_back(gen::edit(10563, 62, 395, 50));
        t.controls.push_back(gen::edit(10544, 6, 408, 50));
        t.controls.push_back(gen::edit(10564, 62, 408, 50));
        t.controls.push_back(gen::edit(10545, 6, 421, 50));
        t.controls.push_back(gen::edit(10565, 62, 421, 50));
        // Makes the page tall enough for the table: 174 + 13 * 20 + 6 = 440, while the last line
        // starts at 421. Taking the maximum keeps a height that is already larger. A change in the
        // number of lines must be carried into the factor 20.
        t.cy = std::max(t.cy, 174 + 13 * 20 + 6);
        // The position of a text is the value of the model: 0 selects the formula and 1 the table,
        // in line with the notes "model=0" and "model=1" on the page.
        AddGenTemplate(t,
                       {
                           {10520, {"0 Use separation strength formula", "1 Use efficiency table"}},
                       });
    }
    {
        auto t = gen::page(1057, "Page 2", 329, 290);
        gen::layoutRows(t, screRows2(), 6, 10);
        AddGenTemplate(t, {
                              {10570, {"Off", "On"}},
                          });
    }
    // Binding follows both registrations, and its result is what the caller receives.
    return BindGenDialog("DoSCREDlg", DoSCREDlg);
}

// The number 1052 must equal the one given to gen::page for page 1, as 1057 must for page 2.
// Pointer and count come from one static vector that outlives the page.
SCREPage1::SCREPage1()
    : GenPage(1052, screFields1().data(), screFields1().size())
{}

SCREPage2::SCREPage2()
    : GenPage(1057, screFields2().data(), screFields2().size())
{}

SCRESheet::SCRESheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" SCREEN (SCRE) ", unsigned(unitId), std::string(), accessMode)
{
    // Sets the access mode on a page before adding it, page 1 first. The pages are members of the
    // sheet, which therefore has to exist for as long as they are in use.
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

SCRESheet::~SCRESheet() = default;

} // namespace vq4

// The caller must pass a record of 216 bytes, since the pointer carries no length and the costing
// fields reach to its very end.
int DoSCREDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::SCRESheet>(record, unitId, accessMode);
}

int DoSCRETest()
{
    // Uses the normal dialog entry with the size of this record; the constant has to grow along
    // with the fields if any are added past offset 212.
    return vq4::RunGenTest(DoSCREDlg, vq4::ScreRecordSize);
}
