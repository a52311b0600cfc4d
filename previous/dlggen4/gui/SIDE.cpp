// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SIDE dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/SIDE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned SideRecordSize = 84;

const std::vector<gen::Row>& sideRows()
{
    using gen::kF;
    using gen::kFloatEdit;
    using gen::kText;
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 10730, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Withdrawal stage", true},
        {{4, kF, kText, 10731, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Phase (0=L,1=V)", true},
        {{80, kF, kText, 10732, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Estimated draw rate"},
        {{12, kF, kText, 10733, "%12.4f", EUI_MOLE_RATE, kFloatEdit},
         "Total mole rate",
         false,
         "Enter no more than one of the specs:"},
        {{28, kF, kText, 10734, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Total mass rate"},
        {{24, kF, kText, 10735, "%12.4f", EUI_CRUDE_RATE, kFloatEdit}, "Total volume rate"},
        {{8, kF, kText, 10736, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Draw ratio"},
        {{36, kF, kText, 10737, "%12.4f", EUI_TEMPERATURE, T}, "TBP temperature"},
        {{40, kF, kText, 10738, "%12.4f", EUI_TEMPERATURE, T}, "D86 temperature"},
        {{16, kF, kText, 10739, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Component flow rate"},
        {{20, kF, kText, 10740, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component mole fraction"},
        {{32, kF, kText, 10741, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component mass fraction"},
        {{76, kF, kText, 10742, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Curve volume percent",
         false,
         "If TBP/D86 temp is specified:"},
        {{72, kF, GenTransfer::Index, 10743, nullptr, 0, C},
         "Component i",
         false,
         "If comp flow/frac is specified:"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& sideFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(sideRows());
    return fields;
}

} // namespace

bool InstallGenSIDE()
{
    auto t = gen::dialog(1073, " Side Product %u ", 300, 100);
    gen::layoutRows(t, sideRows(), 26, 16);
    AddGenTemplate(t);
    return BindGenDialog("DoSIDEDlg", DoSIDEDlg);
}

SIDEDlg::SIDEDlg(int unitId, unsigned accessMode)
    : GenDlg(1073, accessMode, unitId, sideFields().data(), sideFields().size())
{}

} // namespace vq4

int DoSIDEDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::SIDEDlg>(record, unitId, accessMode);
}

int DoSIDETest()
{
    return vq4::RunGenTest(DoSIDEDlg, vq4::SideRecordSize);
}
