// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The REBL dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/REBL.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// A single dialog edits the reboiler record from one row table, which gives both the controls of
// template 938 and the fields that REBLDlg exchanges. InstallGenREBL adds the template and binds
// DoREBLDlg, the entry that runs the dialog over the caller's bytes. The size fits the field with
// the highest offset, the curve volume percent at byte 112, plus its four bytes.
constexpr unsigned ReblRecordSize = 116;

// The rows stand in screen order, not in record order: the check box at byte 4 comes before the
// temperature at byte 0, and the curve volume percent at byte 112 before the component at 104.
// Rows can be moved freely as long as each keeps its offset. Bytes 76 to 99 have no row.
const std::vector<gen::Row>& reblRows()
{
    using gen::kF;
    using gen::kFloatEdit;
    using gen::kText;
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    // A heading is the last element of the row it introduces, so moving or removing that row takes
    // the heading with it. The mole, mass and volume fractions use %12.5g so that traces stay
    // visible: 0.0000123 shows as 1.23e-05, where %12.4f would show 0.0000.
    static const std::vector<gen::Row> rows = {
        {{4, kF, GenTransfer::Check, 9380}, "Have a reboiler?    "},
        {{0, kF, kText, 9381, "%12.4f", EUI_TEMPERATURE, T}, "Estimated temperature"},
        {{8, kF, kText, 9382, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "V/B ratio",
         false,
         "If reboiler exists, enter no more than one of the specs:"},
        {{12, kF, kText, 9383, "%12.4f", EUI_HEAT_RATE, kFloatEdit}, "Heat duty"},
        {{16, kF, kText, 9384, "%12.4f", EUI_TEMPERATURE, T}, "Bottom temperature"},
        {{20, kF, kText, 9385, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Bottom mole rate"},
        {{48, kF, kText, 9386, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Bottom mass rate"},
        {{44, kF, kText, 9387, "%12.4f", EUI_CRUDE_RATE, kFloatEdit}, "Bottom volume rate"},
        {{36, kF, kText, 9388, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Total recovery"},
        {{56, kF, kText, 9389, "%12.4f", EUI_TEMPERATURE, T}, "TBP temperature"},
        {{60, kF, kText, 9390, "%12.4f", EUI_TEMPERATURE, T}, "D86 temperature"},
        {{64, kF, kText, 9391, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Molecular weight"},
        {{68, kF, kText, 9392, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "API gravity"},
        {{24, kF, kText, 9393, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Component flow rate"},
        {{32, kF, kText, 9394, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component recovery"},
        {{28, kF, kText, 9395, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Component mole fraction"},
        {{52, kF, kText, 9396, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Component mass fraction"},
        {{72, kF, kText, 9397, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Component volume fraction"},
        {{40, kF, kText, 9398, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Ratio of i to j"},
        {{112, kF, kText, 9399, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Curve volume percent",
         false,
         "If TBP/D86 temp is specified:"},
        {{104, kF, GenTransfer::Index, 9400, nullptr, 0, C},
         "Component i",
         false,
         "If comp flow/frac is specified:"},
        {{108, kF, GenTransfer::Index, 9401, nullptr, 0, C}, "Component j"},
        {{100, kF, kText, 9402, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Vapor fraction out",
         false,
         "Thermosyphon reboiler:"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& reblFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(reblRows());
    return fields;
}

} // namespace

bool InstallGenREBL()
{
    // The number 938 is repeated in the REBLDlg constructor, and the two have to agree for the
    // dialog to find its controls.
    auto t = gen::dialog(938, "REBOILER ", 300, 100);
    gen::layoutRows(t, reblRows(), 26, 16);
    AddGenTemplate(t);
    return BindGenDialog("DoREBLDlg", DoREBLDlg);
}

REBLDlg::REBLDlg(int unitId, unsigned accessMode)
    : GenDlg(938, accessMode, unitId, reblFields().data(), reblFields().size())
{}

} // namespace vq4

int DoREBLDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::REBLDlg>(record, unitId, accessMode);
}

int DoREBLTest()
{
    return vq4::RunGenTest(DoREBLDlg, vq4::ReblRecordSize);
}
