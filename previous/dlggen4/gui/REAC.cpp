// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The REAC dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/REAC.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// A sheet of two pages edits one record, and both pages address it by offsets from its start, so
// they never need to know of each other. Each page has its own row table, from which come both its
// fields and its template, 932 for the first and 934 for the second. The first page adds a
// hand-made group of radio buttons for the mode, which has no row in the table. InstallGenREAC
// adds both templates and binds DoREACDlg, which then runs a REACSheet that owns the two pages.
constexpr unsigned ReacRecordSize = 372;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kIndexPlus1;
using gen::kText;

// Control ids run with the components, but the step changes between the pages: component i has id
// 9329 + i here and 9330 + i on the second page. Component 9 is 9338 and component 10 is 9340, so
// 9339 belongs to no field.
const std::vector<gen::Row>& reacRows1()
{
    // The key component is a list selection and yet is stored as a float, unlike the two-byte
    // component indexes of RDISK. Code that reads byte 12 as an integer would get the bit pattern
    // of the float instead of the index.
    static const std::vector<gen::Row> rows = {
        {{4, kF, kText, 9323, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "Isothermal T"},
        {{8, kF, kText, 9324, "%12.4g", EUI_HEAT_RATE, kFloatEdit}, "Heat Duty"},
        {{12, kF, kIndex, 9325, nullptr, 0, GenControl::Components}, "Key Component"},
        {{16, kF, kText, 9326, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Frac. Conversion"},
        {{20, kF, kText, 9327, "%12.4g", EUI_MOLAR_SPECIFIC_ENTHALPY, kFloatEdit},
         "Heat of Reaction"},
        {{24, kF, kText, 9328, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Reactor Pressure"},
        {{28, kF, kText, 9329, "%12.4g", EUI_MOLAR_SPECIFIC_ENTHALPY, kFloatEdit},
         "Calc H of Reac."},
        {{192, kF, kText, 9330, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Comp 1",
         false,
         "Stoichiometric Coefficients:"},
        {{196, kF, kText, 9331, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 2"},
        {{200, kF, kText, 9332, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 3"},
        {{204, kF, kText, 9333, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 4"},
        {{208, kF, kText, 9334, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 5"},
        {{212, kF, kText, 9335, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 6"},
        {{216, kF, kText, 9336, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 7"},
        {{220, kF, kText, 9337, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 8"},
        {{224, kF, kText, 9338, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 9"},
    };
    return rows;
}

const std::vector<GenField>& reacFields1()
{
    // The fields laid out by hand come first in the exchange.
    static const std::vector<GenField> fields = [] {
        // The mode is bound to the first radio button, 9320, which stands for the group of three.
        // Its transfer stores the position plus one, as a float: the second button, Isothermal T,
        // has position 1 and gives 2.0 at byte 0.
        std::vector<GenField> f = {
            {0, kF, kIndexPlus1, 9320, nullptr, 0, GenControl::Plain},
        };
        // Held in a named vector because both iterators of the insert have to come from the same
        // container. With the 16 rows appended, the page exchanges 17 fields.
        const std::vector<GenField> rows = gen::fieldsOf(reacRows1());
        f.insert(f.end(), rows.begin(), rows.end());
        return f;
    }();
    return fields;
}

// Holds the other 36 coefficients, components 10 to 45. The last one starts at byte 368 and ends
// exactly at the record size of 372.
const std::vector<gen::Row>& reacRows2()
{
    static const std::vector<gen::Row> rows = {
        {{228, kF, kText, 9340, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Comp 10",
         false,
         "Stoichiometric Coefficients:  continued..."},
        {{232, kF, kText, 9341, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 11"},
        {{236, kF, kText, 9342, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 12"},
        {{240, kF, kText, 9343, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 13"},
        {{244, kF, kText, 9344, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 14"},
        {{248, kF, kText, 9345, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 15"},
        {{252, kF, kText, 9346, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 16"},
        {{256, kF, kText, 9347, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 17"},
        {{260, kF, kText, 9348, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 18"},
        {{264, kF, kText, 9349, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 19"},
        {{268, kF, kText, 9350, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 20"},
        {{272, kF, kText, 9351, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 21"},
        {{276, kF, kText, 9352, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 22"},
        {{280, kF, kText, 9353, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 23"},
        {{284, kF, kText, 9354, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 24"},
        {{288, kF, kText, 9355, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 25"},
        {{292, kF, kText, 9356, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 26"},
        {{296, kF, kText, 9357, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 27"},
        {{300, kF, kText, 9358, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 28"},
        {{304, kF, kText, 9359, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 29"},
        {{308, kF, kText, 9360, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 30"},
        {{312, kF, kText, 9361, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 31"},
        {{316, kF, kText, 9362, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 32"},
        {{320, kF, kText, 9363, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 33"},
        {{324, kF, kText, 9364, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 34"},
        {{328, kF, kText, 9365, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 35"},
        {{332, kF, kText, 9366, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 36"},
        {{336, kF, kText, 9367, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 37"},
        {{340, kF, kText, 9368, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 38"},
        {{344, kF, kText, 9369, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 39"},
        {{348, kF, kText, 9370, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 40"},
        {{352, kF, kText, 9371, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 41"},
        {{356, kF, kText, 9372, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 42"},
        {{360, kF, kText, 9373, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 43"},
        {{364, kF, kText, 9374, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 44"},
        {{368, kF, kText, 9375, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp 45"},
    };
    return rows;
}

// No control of this page is placed by hand, so the fields are just those of the rows.
const std::vector<GenField>& reacFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(reacRows2());
    return fields;
}

} // namespace

bool InstallGenREAC()
{
    {
        auto t = gen::page(932, "Page 1", 311, 234);
        gen::layoutRows(t, reacRows1(), 62, 10);
        t.controls.push_back(gen::group(6, 4, 200, 54, "Specify thermal mode:"));
        // The order of these three buttons is part of the record format, since the stored mode
        // comes from the position of the chosen one. A new mode can only go at the end without
        // changing the meaning of existing records.
        t.controls.push_back(gen::radio(9320, 12, 16, 120, "Adiabatic", true));
        t.controls.push_back(gen::radio(9321, 12, 28, 120, "Isothermal T -->", false));
        t.controls.push_back(gen::radio(9322, 12, 40, 120, "Heat Duty    -->", false));
        t.controls.push_back(gen::label(220, 4, 120, "(more comp. coeffs. next page)"));
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(934, "Page 2", 311, 234);
        gen::layoutRows(t, reacRows2(), 6, 13);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoREACDlg", DoREACDlg);
}

// Takes no access mode, because the sheet holds the pages as plain members and sets the mode on
// each of them in its own constructor. The number 932 has to match the template made in
// InstallGenREAC.
REACPage1::REACPage1()
    : GenPage(932, reacFields1().data(), reacFields1().size())
{}

REACPage2::REACPage2()
    : GenPage(934, reacFields2().data(), reacFields2().size())
{}

REACSheet::REACSheet(int unitId, unsigned accessMode)
    : UnitOpSheet("Stoichiometric Reactor", unsigned(unitId), std::string(), accessMode)
{
    // The pages are members and fully built by the time this body runs, so their addresses are
    // valid. They belong to the sheet and must not be deleted through these pointers. The order of
    // pages() is the order in which they are added, and each page gets its access mode before it
    // joins the sheet.
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

// The two pages are destroyed after this body and before the UnitOpSheet base, so by the time the
// base destructor runs the page objects are already gone.
REACSheet::~REACSheet() = default;

} // namespace vq4

// Goes through RunGenSheet, not RunGenDialog, since the class is a sheet with pages. The caller's
// record has to hold all 372 bytes, as the second page writes up to its end.
int DoREACDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::REACSheet>(record, unitId, accessMode);
}

int DoREACTest()
{
    return vq4::RunGenTest(DoREACDlg, vq4::ReacRecordSize);
}
