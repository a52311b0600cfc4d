// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The VTRAY section sheet: its two page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/VTRAY.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits one section of valve trays in a 92-byte packed record that mixes 16-bit integers and
// floats. Small helpers build the rows of two pages, and from those rows come both the page
// templates, 1162 and 1165, and the field lists. The sheet owns the two pages and adds them in
// order, and DoVTRAYDlg runs it on the record of the section whose number it is given.
constexpr unsigned VtRecordSize = 92;

using gen::kF;
using gen::kText;

// Makes a row for a two-byte whole number. The blanks after %3d stay in the box's text, so 7 is
// shown as "7   ".
gen::Row vtInt(unsigned at, int id, const char* label, const char* heading = nullptr)
{
    return {
        {at, gen::kI16, gen::kIntText, id, "%3d   ", 0, GenControl::Int}, label, false, heading};
}

// Like vtInt but with limits for the entry, such as 1 to 5 for the number of passes; it takes no
// heading.
gen::Row vtIRange(unsigned at, int id, const char* label, double low, double high)
{
    return {{at, gen::kI16, gen::kIntText, id, "%3d   ", 0, GenControl::IRange, low, high}, label};
}

// Makes a float row with limits. They are plain numbers that do not name a unit, so check them
// against the row's quantity when changing either.
gen::Row vtRange(unsigned at, int id, const char* label, int quantity, double low, double high)
{
    return {{at, kF, kText, id, "%12.4f", quantity, GenControl::FRange, low, high}, label};
}

gen::Row vtFloat(unsigned at,
                 int id,
                 const char* label,
                 int quantity,
                 GenControl control = gen::kFloatEdit,
                 const char* heading = nullptr)
{
    return {{at, kF, kText, id, "%12.4f", quantity, control}, label, false, heading};
}

const std::vector<gen::Row>& vtPage1Rows()
{
    // The step between offsets depends on the field: 2 bytes after a 16-bit number, 4 after a
    // float. No row claims bytes 22 to 25, between the passes at 20 and the hole area at 26. The
    // deck thickness is written out in full because vtRange cannot carry a heading. The last row,
    // at byte 88, lies beyond the fields of page 2, which take 72 to 87.
    static const std::vector<gen::Row> rows = {
        vtInt(0, 11620, "Starting Stage"),
        vtInt(2, 11621, "Ending Stage"),
        vtRange(4, 11622, "System factor", EUI_NO_UNITS, 1e-05, 1),
        vtFloat(8, 11623, "Tray diameter", EUI_LENGTH),
        vtRange(12, 11624, "Tray Spacing", EUI_DIAMETER, 0.001, 10000),
        vtRange(16, 11625, "Flood percent", EUI_NO_UNITS, 1, 100),
        vtIRange(20, 11626, "No. of passes", 1, 5),
        vtRange(26, 11627, "Hole A /Act A", EUI_NO_UNITS, 0.001, 0.99),
        vtRange(30, 11628, "Weir height", EUI_DIAMETER, 0.0001, 1000),
        vtRange(34, 11629, "Downcomer clear", EUI_DIAMETER, 0.0001, 1000),
        vtFloat(50, 11630, "Side", EUI_DIAMETER, gen::kFloatEdit, "Downcomer width"),
        vtFloat(54, 11631, "Center", EUI_DIAMETER),
        vtFloat(58, 11632, "Off-Center", EUI_DIAMETER),
        vtFloat(62, 11633, "Off-Side", EUI_DIAMETER),
        {{46, gen::kI16, gen::kIndexPlus1, 11634}, "Valve type "},
        {{48, gen::kI16, gen::kIndexPlus1, 11635}, "Valve material"},
        {{38, kF, kText, 11636, "%12.4f", EUI_NO_UNITS, GenControl::FRange, 0.0001, 1000},
         "Deck thckness",
         false,
         "Thickness in gage"},
        vtRange(42, 11637, "Valve thickness", EUI_NO_UNITS, 0.0001, 1000),
        vtInt(66, 11638, "Light Key", "Efficiency for Fractionator"),
        vtInt(68, 11639, "Heavy Key"),
        vtInt(70, 11640, "Solute", "Efficiency for Absorbers"),
        vtFloat(88, 11641, "DC flow area", EUI_AREA, gen::kFloatEdit,
                "Optional downcomer flow area"),
    };
    return rows;
}

const std::vector<gen::Row>& vtPage2Rows()
{
    static const std::vector<gen::Row> rows = {
        vtFloat(72, 11650, "Design pressure", EUI_PRESSURE, GenControl::Pressure,
                "Optional for thickness calc."),
        vtFloat(76, 11651, "Joint efficiency", EUI_NO_UNITS),
        vtFloat(80, 11652, "Allowable stress", EUI_PRESSURE, GenControl::Pressure),
        vtFloat(84, 11653, "Corrosion allow.", EUI_DIAMETER),
    };
    return rows;
}

// Takes the page number counted from 1, so page 1 reads fields[0]. Only 1 and 2 are valid, and
// nothing checks this. The first call builds the lists of both pages.
const std::vector<GenField>& vtFields(int page)
{
    static const std::vector<GenField> fields[2] = {gen::fieldsOf(vtPage1Rows()),
                                                    gen::fieldsOf(vtPage2Rows())};
    return fields[page - 1];
}

} // namespace

bool InstallGenVTRAY()
{
    auto p1 = gen::page(1162, "Page 1", 342, 218);
    gen::layoutRows(p1, vtPage1Rows(), 6, 15);
    // Both lists feed fields that store the index plus 1: "V1 type" is stored as 1, "V4 type" as 2
    // and "Lead", the ninth material, as 9. A stored 0 also selects the first item and goes back
    // as 1.
    AddGenTemplate(p1, {{11634, {"V1 type", "V4 type"}},
                        {11635,
                         {"C.S.", "S.S.", "Nickel", "Monel", "Titanium", "Hastelloy", "Aluminum",
                          "Copper", "Lead"}}});
    auto p2 = gen::page(1165, "Page 2", 342, 218);
    gen::layoutRows(p2, vtPage2Rows(), 6, 10);
    AddGenTemplate(p2);
    return BindGenDialog("DoVTRAYDlg", DoVTRAYDlg);
}

VTRAYPage1::VTRAYPage1()
    : GenPage(1162, vtFields(1).data(), vtFields(1).size())
{}

VTRAYPage2::VTRAYPage2()
    : GenPage(1165, vtFields(2).data(), vtFields(2).size())
{}

// The section takes the place of a unit number; the cast to unsigned matches the %u in the title.
VTRAYSheet::VTRAYSheet(int section, unsigned accessMode)
    : UnitOpSheet(" Section %u: Valve Tray ", unsigned(section), std::string(), accessMode)
{
    // By now both page members are built. Each gets its access mode before it is added.
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

VTRAYSheet::~VTRAYSheet() = default;

} // namespace vq4

int DoVTRAYDlg(void* record, int section, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::VTRAYSheet>(record, section, accessMode);
}

int DoVTRAYTest()
{
    return vq4::RunGenTest(DoVTRAYDlg, vq4::VtRecordSize);
}
