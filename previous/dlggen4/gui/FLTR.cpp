// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The FLTR dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/FLTR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Lays out an 80-byte record over two pages from row tables that hold field, caption, heading and
// note together. The same rows feed layoutRows, which places the controls, and fieldsOf, which
// yields the bindings, so both use the same ids. The install function adds the list texts and
// binds the entry's name. The sheet owns the two pages, sets their access mode and adds them in
// page order.
constexpr unsigned FltrRecordSize = 80;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

// Rows stand in display order, which is not offset order: the solid loss fraction at offset 24
// comes after the moisture at 40. Moving a row moves it on screen only, while changing its offset
// changes the record. After the field come the caption, the required mark, a heading printed above
// the row, the read-only mark and a note at the right.
const std::vector<gen::Row>& fltrRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 7620, nullptr, 0, GenControl::Plain}, "Select filter type:"},
        {{4, kF, kIndex, 7621, nullptr, 0, GenControl::Plain}, "Select calculation mode:"},
        {{8, kF, kText, 7622, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure drop",
         false,
         nullptr,
         false,
         " (For mode > 0)"},
        {{12, kF, kText, 7623, "%12.4f", EUI_AREA, kFloatEdit},
         "Filter area",
         false,
         nullptr,
         false,
         " (For mode = 0 or 2)"},
        {{16, kF, kText, 7624, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Cake form angle deg",
         false,
         "FILTER CHARACTERISTICS:"},
        {{20, kF, kText, 7625, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Drum speed, RPM"},
        {{28, kF, kText, 7626, "%12.4f", EUI_INVERSE_LENGTH, kFloatEdit}, "Medium resistance"},
        {{32, kF, kText, 7627, "%12.4f", EUI_CAKE_RESISTANCE, kFloatEdit},
         "Spec resistance",
         false,
         "CAKE CHARACTERISTICS:"},
        {{36, kF, kText, 7628, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Compressibility"},
        {{40, kF, kText, 7629, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Moisture frac."},
        {{24, kF, kText, 7630, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Solid loss frac."},
        {{44, kF, kText, 7631, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Particle size, micron",
         false,
         "OPTIONAL CAKE PROPERTIES:",
         false,
         " (default=10)   "},
        {{48, kF, kText, 7632, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Sphericity",
         false,
         nullptr,
         false,
         " (default=0.75) "},
        {{52, kF, kText, 7633, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Cake porosity",
         false,
         nullptr,
         false,
         " (default=0.45) "},
        {{56, kF, kText, 7634, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Shape constant",
         false,
         nullptr,
         false,
         " (default=4.167)"},
    };
    return rows;
}

// Built once, on first use, from the rows. The table is static, so the data pointer given to the
// page constructor stays valid for the life of the process.
const std::vector<GenField>& fltrFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(fltrRows1());
    return fields;
}

// The second page takes the remaining offsets, 60 to 76. Both calculated costs set the read-only
// mark, so layoutRows gives them boxes that cannot be typed in.
const std::vector<gen::Row>& fltrRows2()
{
    static const std::vector<gen::Row> rows = {
        {{60, kF, kIndex, 7640, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{68, kF, kIndex, 7641, nullptr, 0, GenControl::Plain}, "Cost model"},
        {{64, kF, kText, 7642, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{72, kF, kText, 7643, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Purchase cost  $",
         false,
         "Calculated cost:",
         true},
        {{76, kF, kText, 7644, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Installed cost $",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& fltrFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(fltrRows2());
    return fields;
}

} // namespace

bool InstallGenFLTR()
{
    {
        auto t = gen::page(762, "Page 1", 347, 215);
        // Fifteen rows and three headings make 18 lines, which fit one column of 20. The notes
        // widen the column to 330, and 12 + 330 = 342 leaves the width at 347; the height grows
        // from 215 to 6 + 18 * 14 + 8 = 266.
        gen::layoutRows(t, fltrRows1(), 6, 20);
        // The leading digits repeat the item positions, and the notes on the page refer to them:
        // "mode > 0" means the second and third line of list 7621. Keep digits, order and notes in
        // step.
        AddGenTemplate(t, {
                              {7620,
                               {"0 Rotary drum filter", "1 General constant pressure filter",
                                "2 Simple material balance"}},
                              {7621,
                               {"0 Specify filter area, calculate pressure drop",
                                "1 Specify pressure drop, calculate filter area",
                                "2 specify P drop & filter area, calc input flow rate"}},
                          });
    }
    {
        auto t = gen::page(764, "Page 2", 347, 215);
        // Five rows and two headings give 7 lines, needing a height of 6 + 7 * 14 + 8 = 112, so
        // the page keeps its 215.
        gen::layoutRows(t, fltrRows2(), 6, 10);
        AddGenTemplate(t, {
                              {7640, {"Off", "On"}},
                              {7641,
                               {"Rotary vacuum belt discharge",
                                "Rotary vacuum drum scraper discharge", "Rotary vacuum disk",
                                "Horizontal vacuum belt", "Pressure leaf", "Plate and frame"}},
                          });
    }
    return BindGenDialog("DoFLTRDlg", DoFLTRDlg);
}

FLTRPage1::FLTRPage1()
    : GenPage(762, fltrFields1().data(), fltrFields1().size())
{}

FLTRPage2::FLTRPage2()
    : GenPage(764, fltrFields2().data(), fltrFields2().size())
{}

FLTRSheet::FLTRSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" FILTER (FLTR) ", unsigned(unitId), std::string(), accessMode)
{
    // The mode is set before AddPage, because the pages were constructed with mode 2 and not with
    // the caller's.
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

FLTRSheet::~FLTRSheet() = default;

} // namespace vq4

int DoFLTRDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::FLTRSheet>(record, unitId, accessMode);
}

int DoFLTRTest()
{
    return vq4::RunGenTest(DoFLTRDlg, vq4::FltrRecordSize);
}
