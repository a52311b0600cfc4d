// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The multipurpose flash dialog: its two page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/FLAS.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Describes an 80-byte record as two dialog pages and opens them together as one sheet. Two field
// tables tie record offsets to control ids, and the install function builds a template for either
// page from the same ids, so a table and its template have to change together. The pages hand
// their tables to the GenPage binding, and the sheet passes the caller's access mode on to them.
// Templates must exist before a page is constructed, which GenPage ensures by calling GenTemplate.
// The two entries run the sheet on a caller's record or on a zeroed test record.
constexpr unsigned FlasRecordSize = 80;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

// Offsets are four bytes apart: this table takes 0 to 12 and the second page takes 16 to 76, so
// the two pages never write the same field.
const GenField FlasPage1Fields[] = {
    {0, kF, kIndex, 7570},
    {4, kF, kText, 7571, "%14.6g", EUI_NO_UNITS, kFloatEdit},
    {8, kF, kText, 7572, "%14.6g", EUI_NO_UNITS, kFloatEdit},
    {12, kF, kText, 7573, "%14.6g", EUI_HEAT_RATE, kFloatEdit},
};

// Offsets rise through the table but control ids do not: 36 belongs to 7587 and 40 to 7586, while
// the flag at 72 has id 7580 and the first input row of the page. Match a field to its template
// control by id, not by position.
const GenField FlasPage2Fields[] = {
    {16, kF, kIndex, 7581},
    {20, kF, kText, 7582, "%12.4f", EUI_LENGTH, kFloatEdit},
    {24, kF, kText, 7583, "%12.4f", EUI_LENGTH, kFloatEdit},
    {28, kF, kText, 7584, "%12.4f", EUI_DIAMETER, kFloatEdit},
    {32, kF, kText, 7585, "%12.4f", EUI_DIAMETER, kFloatEdit},
    {36, kF, kIndex, 7587},
    {40, kF, kText, 7586, "%12.4f", EUI_DIAMETER, kFloatEdit},
    {44, kF, kIndex, 7588},
    {48, kF, kText, 7589, "%12.4f", EUI_LIQ_DEN, kFloatEdit},
    {52, kF, kText, 7592, "%12.4f", EUI_MASS, kFloatEdit},
    {56, kF, kIndex, 7591},
    {60, kF, kText, 7594, "%12.0f", EUI_NO_UNITS, kFloatEdit},
    {64, kF, kText, 7595, "%12.0f", EUI_NO_UNITS, kFloatEdit},
    {68, kF, kText, 7590, "%12.4f", EUI_NO_UNITS, kFloatEdit},
    {72, kF, kIndex, 7580},
    {76, kF, kText, 7593, "%12.4f", EUI_LIQ_VOL, kFloatEdit},
};

} // namespace

bool InstallGenFLAS()
{
    using namespace gen;
    auto p1 = page(757, "Page 1", 300, 150);
    p1.controls = {
        label(8, 6, 200, "                Flash Mode"),
        list(7570, 8, 18, 284, 140),
        label(8, 40, 60, "Param 1", true),
        edit(7571, 80, 40, 80),
        label(8, 56, 60, "Param 2", true),
        edit(7572, 80, 56, 80),
        label(8, 80, 60, "Heat duty"),
        edit(7573, 80, 80, 80),
        unit(EUI_HEAT_RATE, 164, 80),
    };
    // The choice exchanged is the item's position, and the number in front of the text repeats it:
    // the line starting with 4 is the fifth item, index 4. Inserting or reordering lines changes
    // which calculation a stored mode selects.
    AddGenTemplate(p1, {{7570,
                         {"0    Use inlet T(Par1) & P(Par2); calculate V/F & Heat",
                          "1    Specify V/F(Par1) & P(Par2); calculate T   & Heat",
                          "2    Specify   T(Par1) & P(Par2); calculate V/F & Heat",
                          "3    Specify   T(Par1) & H(Par2); calculate V/F & P",
                          "4    Specify V/F(Par1) & T(Par2); calculate P   & Heat",
                          "5    Specify   P(Par1) & H(Par2); calculate V/F & T",
                          "6    Specify   P(Par1)          ; isentropic flash",
                          "7    Specify   T(Par1)          ; isentropic flash",
                          "8    Specify   P(Par1)          ; water dew pt T (H2O/HC)",
                          "9    Specify   T(Par1)          ; water dew pt P (H2O/HC)",
                          "10  Specify   T(Par1) & P(Par2); for total drying process"}}});

    auto p2 = page(758, "Page 2", 340, 220);
    // Column positions of the left group: a box at 80 is 50 wide and ends at 130, so its unit
    // starts at 132. The right group keeps the same step, 250 + 50 + 2 = 302.
    const int lx = 6, ex = 80, ux = 132;
    const int rx = 180, rex = 250, rux = 302;
    p2.controls = {
        label(lx, 4, 120, "For cost estimations:"),
        label(lx, 16, 70, "Cost estimation flag"),
        list(7580, ex, 16, 60),
        label(lx, 32, 70, "Type"),
        list(7581, ex, 32, 96),
        label(lx, 48, 70, "Diameter"),
        edit(7582, ex, 48, 50),
        unit(EUI_LENGTH, ux, 48),
        label(lx, 64, 70, "Length"),
        edit(7583, ex, 64, 50),
        unit(EUI_LENGTH, ux, 64),
        label(lx, 80, 70, "Vessel thickness"),
        edit(7584, ex, 80, 50),
        unit(EUI_DIAMETER, ux, 80),
        label(lx, 96, 70, "Head thickness"),
        edit(7585, ex, 96, 50),
        unit(EUI_DIAMETER, ux, 96),
        label(lx, 112, 70, "Straight flange"),
        edit(7586, ex, 112, 50),
        unit(EUI_DIAMETER, ux, 112),
        label(lx, 128, 70, "Head type"),
        list(7587, ex, 128, 96),
        label(lx, 144, 70, "Vessel material"),
        list(7588, ex, 144, 96),
        label(lx, 160, 70, "Metal density"),
        edit(7589, ex, 160, 50),
        unit(EUI_LIQ_DEN, ux, 160),
        label(lx, 176, 70, "Install factor"),
        edit(7590, ex, 176, 50),
        label(rx, 16, 150, "Storage tank material"),
        list(7591, rx, 28, 150),
        label(rx, 128, 70, "Total weight"),
        edit(7592, rex, 128, 50),
        unit(EUI_MASS, rux, 128),
        label(rx, 144, 70, "Total volume"),
        edit(7593, rex, 144, 50),
        unit(EUI_LIQ_VOL, rux, 144),
        label(rx, 160, 70, "Purchase cost  $"),
        edit(7594, rex, 160, 50),
        label(rx, 176, 70, "Installed cost $"),
        edit(7595, rex, 176, 50),
    };
    // The two material lists are ordered differently: index 1 is stainless steel 304 for the
    // vessel (7588) but 316 for the storage tank (7591). They cannot share one list without
    // changing the meaning of stored choices.
    AddGenTemplate(
        p2, {
                {7580, {"Off", "On"}},
                {7581, {"Horizontal pressure vessel", "Vertical pressure vessel", "Storage tanks"}},
                {7587, {"Ellipsoidal", "Hemispherical", "Bumped (F&D)", "Flat"}},
                {7588,
                 {"Carbon steel", "Stainless steel 304", "Stainless steel 316", "Carpenter 20CB-3",
                  "Nickel 200", "Monel 400", "Inconel 600", "Incoloy 825", "Titanium"}},
                {7591,
                 {"Carbon steel", "Stainless steel 316", "Stainless steel 304",
                  "Stainless steel 347", "Nickel", "Monel", "Inconel", "Zirconium", "Titanium",
                  "Brick and rubber", "Rubber or lead-lined steel",
                  "Polyester, fiberglass-reinforced", "Aluminum", "Copper", "Concrete"}},
            });
    // The result tells of the binding alone. A template id that was refused is noted by
    // AddGenTemplate and can be read from GenTemplatesRefused.
    return BindGenDialog("DoFLASDlg", DoFLASDlg);
}

FLASPage1::FLASPage1()
    : GenPage(757, FlasPage1Fields, std::size(FlasPage1Fields))
{}

FLASPage2::FLASPage2()
    : GenPage(758, FlasPage2Fields, std::size(FlasPage2Fields))
{}

// Both page members are constructed before this body runs, so pages() can hand out their
// addresses, and they live as long as the sheet that uses them.
FLASSheet::FLASSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Multipurpose Flash (FLAS)", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        // GenPage starts every page with access mode 2; the caller's mode replaces it before the
        // page joins the sheet.
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

FLASSheet::~FLASSheet() = default;

} // namespace vq4

int DoFLASDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::FLASSheet>(record, unitId, accessMode);
}

int DoFLASTest()
{
    return vq4::RunGenTest(DoFLASDlg, vq4::FlasRecordSize);
}
