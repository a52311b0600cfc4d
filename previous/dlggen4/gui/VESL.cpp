// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The VESL dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/VESL.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits a vessel record of 39 floats through a sheet of two pages that write separate byte ranges
// of it. For each page a row table gives the template's controls and, through gen::fieldsOf, the
// list of record fields, so the two agree on ids and offsets. InstallGenVESL adds templates 1155
// and 1157, and the page constructors refer to them by the same numbers. DoVESLDlg then runs the
// sheet, which owns both pages, on the caller's record.
constexpr unsigned VeslRecordSize = 156;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& veslRows1()
{
    // Covers bytes 0 to 75 with 19 floats. Liquid stream n sits at byte 24 + 4 * (n - 1), so
    // stream 1 is at 24 and stream 13 at 72. The two parameters use %14.6g because their meaning
    // changes with the flash mode and so does their size: six significant digits show 1234567 as
    // 1.23457e+06, and that text reads back as 1234570.
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 11550, nullptr, 0, GenControl::Plain}, "Flash Mode:"},
        {{4, kF, kText, 11551, "%14.6g", EUI_NO_UNITS, kFloatEdit}, "Param 1"},
        {{8, kF, kText, 11552, "%14.6g", EUI_NO_UNITS, kFloatEdit}, "Param 2"},
        {{12, kF, kText, 11553, "%14.6g", EUI_HEAT_RATE, kFloatEdit}, "Heat duty"},
        {{16, kF, kIndex, 11554, nullptr, 0, GenControl::Plain}, "Liquid split based on"},
        {{20, kF, kIndex, 11555, nullptr, 0, GenControl::Plain}, "Liquid flow rate units"},
        {{24, kF, kText, 11556, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Liquid stream #1",
         false,
         "Liquid flow ratio/rate"},
        {{28, kF, kText, 11557, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #2"},
        {{32, kF, kText, 11558, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #3"},
        {{36, kF, kText, 11559, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #4"},
        {{40, kF, kText, 11560, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #5"},
        {{44, kF, kText, 11561, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #6"},
        {{48, kF, kText, 11562, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #7"},
        {{52, kF, kText, 11563, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #8"},
        {{56, kF, kText, 11564, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #9"},
        {{60, kF, kText, 11565, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #10"},
        {{64, kF, kText, 11566, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #11"},
        {{68, kF, kText, 11567, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #12"},
        {{72, kF, kText, 11568, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid stream #13"},
    };
    return rows;
}

const std::vector<GenField>& veslFields1()
{
    // Built once, on the first call, and kept until the program ends. VESLPage1 passes data() and
    // size() to its base, so the vector must neither die nor change while a page is open.
    static const std::vector<GenField> fields = gen::fieldsOf(veslRows1());
    return fields;
}

const std::vector<gen::Row>& veslRows2()
{
    // Covers bytes 92 to 155 with 16 floats, in an order made for the screen: the flag at byte 148
    // comes first, and the straight flange at 116 stands before the head type at 112. When a row
    // is moved, its offset has to move with it unchanged. The costs use %12.0f, so 12345.6 is
    // shown as 12346 and stored as that whole number once the text is read back.
    static const std::vector<gen::Row> rows = {
        {{148, kF, kIndex, 11570, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{92, kF, kIndex, 11571, nullptr, 0, GenControl::Plain}, "Type"},
        {{96, kF, kText, 11572, "%12.4f", EUI_LENGTH, kFloatEdit}, "Diameter"},
        {{100, kF, kText, 11573, "%12.4f", EUI_LENGTH, kFloatEdit}, "Length"},
        {{104, kF, kText, 11574, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Vessel thickness"},
        {{108, kF, kText, 11575, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Head thickness"},
        {{116, kF, kText, 11576, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Straight flange"},
        {{112, kF, kIndex, 11577, nullptr, 0, GenControl::Plain}, "Head type"},
        {{120, kF, kIndex, 11578, nullptr, 0, GenControl::Plain}, "Vessel material"},
        {{124, kF, kText, 11579, "%12.4f", EUI_LIQ_DEN, kFloatEdit}, "Metal density"},
        {{144, kF, kText, 11580, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{132, kF, kIndex, 11581, nullptr, 0, GenControl::Plain}, "Storage tank material"},
        {{128, kF, kText, 11582, "%12.4f", EUI_MASS, kFloatEdit}, "Total weight"},
        {{152, kF, kText, 11583, "%12.4f", EUI_LIQ_VOL, kFloatEdit}, "Total volume"},
        {{136, kF, kText, 11584, "%12.0f", EUI_NO_UNITS, kFloatEdit}, "Purchase cost  $"},
        {{140, kF, kText, 11585, "%12.0f", EUI_NO_UNITS, kFloatEdit}, "Installed cost $"},
    };
    return rows;
}

const std::vector<GenField>& veslFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(veslRows2());
    return fields;
}

} // namespace

bool InstallGenVESL()
{
    {
        auto t = gen::page(1155, "Page 1", 300, 100);
        gen::layoutRows(t, veslRows1(), 6, 11);
        // The lists are matched to their boxes by control id, so 11550, 11554 and 11555 must equal
        // the ids in veslRows1. The number that opens each text is also the item's position from
        // 0, which is what an index field stores: "3 Flow units defined below" is stored as 3.0.
        // Inserting or sorting items would change what existing records mean.
        AddGenTemplate(
            t, {
                   {11550,
                    {"0    Use inlet T(Par1) & P(Par2); calculate V/F & Heat",
                     "1    Specify V/F(Par1) & P(Par2); calculate T   & Heat",
                     "2    Specify   T(Par1) & P(Par2); calculate V/F & Heat",
                     "3    Specify   T(Par1) & H(Par2); calculate V/F & P",
                     "4    Specify V/F(Par1) & T(Par2); calculate P   & Heat",
                     "5    Specify   P(Par1) & H(Par2); calculate V/F & T",
                     "6    Specify   P(Par1)          ; isentropic flash",
                     "7    Specify   T(Par1)          ; isentropic flash",
                     "8    Specify   P(Par1)          ; water dew pt T (H2O/HC)",
                     "9    Specify   T(Par1)          ; water dew pt P (H2O/HC)"}},
                   {11554,
                    {"0 Flow ratio", "1 Molar flowrate", "2 Mass flowrate",
                     "3 Flow units defined below"}},
                   {11555,
                    {"0 Lbmol/hr", "1 kmol/hr", "2 mol/hr", "3 Lb/hr", "4 Kg/hr", "5 g/hr",
                     "6 SCFH vapor", "7 ft3/hr vapor", "8 m3/hr vapor", "9 gpm liquid at STP",
                     "10 gph liquid at STP", "11 BPSD", "12 m3/hr liquid at STP", "13 scmh vapor"}},
               });
    }
    {
        auto t = gen::page(1157, "Page 2", 300, 100);
        gen::layoutRows(t, veslRows2(), 6, 9);
        // These texts carry no numbers, so their order alone fixes the stored code. The two
        // material lists differ: for the vessel (11578) Stainless steel 304 is 1 and 316 is 2,
        // while for the storage tank (11581) 316 is 1 and 304 is 2. One list therefore cannot
        // stand in for the other.
        AddGenTemplate(
            t,
            {
                {11570, {"Off", "On"}},
                {11571,
                 {"Horizontal pressure vessel", "Vertical pressure vessel", "Storage tanks"}},
                {11577, {"Ellipsoidal", "Hemispherical", "Bumped (F&D)", "Flat"}},
                {11578,
                 {"Carbon steel", "Stainless steel 304", "Stainless steel 316", "Carpenter 20CB-3",
                  "Nickel 200", "Monel 400", "Inconel 600", "Incoloy 825", "Titanium"}},
                {11581,
                 {"Carbon steel", "Stainless steel 316", "Stainless steel 304",
                  "Stainless steel 347", "Nickel", "Monel", "Inconel", "Zirconium", "Titanium",
                  "Brick and rubber", "Rubber or lead-lined steel",
                  "Polyester, fiberglass-reinforced", "Aluminum", "Copper", "Concrete"}},
            });
    }
    return BindGenDialog("DoVESLDlg", DoVESLDlg);
}

// The template number must be the one given to gen::page for the first page in InstallGenVESL.
VESLPage1::VESLPage1()
    : GenPage(1155, veslFields1().data(), veslFields1().size())
{}

VESLPage2::VESLPage2()
    : GenPage(1157, veslFields2().data(), veslFields2().size())
{}

VESLSheet::VESLSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Vessel (VESL) ", unsigned(unitId), std::string(), accessMode)
{
    // The pages are members, built after the UnitOpSheet part, so they can be added only here in
    // the body and not from the initializer list. pages() returns page 1 and then page 2, and that
    // is the order in which they are added. Each page has its access mode before the sheet
    // receives it. The sheet is given pointers to its own members, so it must stay where it was
    // built.
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

VESLSheet::~VESLSheet() = default;

} // namespace vq4

int DoVESLDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::VESLSheet>(record, unitId, accessMode);
}

int DoVESLTest()
{
    return vq4::RunGenTest(DoVESLDlg, vq4::VeslRecordSize);
}
