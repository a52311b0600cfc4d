// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The COND dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/COND.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CondRecordSize = 136;

const std::vector<gen::Row>& condRows()
{
    using gen::kF;
    using gen::kFloatEdit;
    using gen::kText;
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{20, kF, GenTransfer::Check, 6480}, "Have a condenser  ? "},
        {{0, kF, GenTransfer::Index, 6481, nullptr, 0, GenControl::Plain}, "Condenser type"},
        {{132, kF, kText, 6482, "%12.4f", EUI_TEMPERATURE, T}, "Subcooled temp"},
        {{4, kF, kText, 6483, "%12.4f", EUI_PRESSURE, P}, "Cond. pressure"},
        {{8, kF, kText, 6484, "%12.4f", EUI_MOLE_RATE, kFloatEdit},
         "Est dist rate",
         false,
         "Estimations (recommended):"},
        {{12, kF, kText, 6485, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Est reflux rate"},
        {{16, kF, kText, 6486, "%12.4f", EUI_TEMPERATURE, T}, "Est condenser T"},
        {{24, kF, kText, 6487, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Reflux ratio",
         false,
         "Enter no more than two of the specifications:"},
        {{28, kF, kText, 6488, "%12.4e", EUI_HEAT_RATE, kFloatEdit}, "Heat duty"},
        {{32, kF, kText, 6489, "%12.4f", EUI_TEMPERATURE, T}, "Temperature"},
        {{36, kF, kText, 6490, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Dist. mole"},
        {{64, kF, kText, 6491, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Dist. mass"},
        {{60, kF, kText, 6492, "%12.4f", EUI_CRUDE_RATE, kFloatEdit}, "Dist. volume"},
        {{92, kF, kText, 6493, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Reflux mole"},
        {{96, kF, kText, 6494, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Reflux mass"},
        {{52, kF, kText, 6495, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Flow recovery"},
        {{72, kF, kText, 6496, "%12.4f", EUI_TEMPERATURE, T}, "TBP temp"},
        {{76, kF, kText, 6497, "%12.4f", EUI_TEMPERATURE, T}, "D86 temp"},
        {{80, kF, kText, 6498, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Mol. weight"},
        {{84, kF, kText, 6499, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "API gravity"},
        {{40, kF, kText, 6500, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Comp flow"},
        {{48, kF, kText, 6501, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Comp recovery"},
        {{44, kF, kText, 6502, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Comp mole frac"},
        {{68, kF, kText, 6503, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Comp mass frac"},
        {{88, kF, kText, 6504, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Comp vol. frac"},
        {{56, kF, kText, 6505, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Ratio i to j"},
        {{128, kF, kText, 6506, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Curve volume %",
         false,
         "If TBP/D86 temp is specified:"},
        {{120, kF, GenTransfer::Index, 6507, nullptr, 0, C},
         "Comp i",
         false,
         "If comp flow/frac is specified:"},
        {{124, kF, GenTransfer::Index, 6508, nullptr, 0, C}, "Comp j"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& condFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(condRows());
    return fields;
}

} // namespace

bool InstallGenCOND()
{
    auto t = gen::dialog(648, " CONDENSER ", 300, 100);
    gen::layoutRows(t, condRows(), 26, 17);
    AddGenTemplate(t, {{6481,
                        {"0 Total", "1 Partial", "2 Total with water decant",
                         "3 Partial with water decant"}}});
    return BindGenDialog("DoCONDDlg", DoCONDDlg);
}

CONDDlg::CONDDlg(int unitId, unsigned accessMode)
    : GenDlg(648, accessMode, unitId, condFields().data(), condFields().size())
{}

} // namespace vq4

int DoCONDDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CONDDlg>(record, unitId, accessMode);
}

int DoCONDTest()
{
    return vq4::RunGenTest(DoCONDDlg, vq4::CondRecordSize);
}
