// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PMPA dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/PMPA.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned PmpaRecordSize = 60;

const std::vector<gen::Row>& pmpaRows()
{
    using gen::kF;
    using gen::kFloatEdit;
    using gen::kText;
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 8860, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "From stage", true, "Location:"},
        {{4, kF, kText, 8861, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "To stage", true},
        {{8, kF, kText, 8862, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Phase option", true},
        {{12, kF, kText, 8863, "%12.4f", EUI_MOLE_RATE, kFloatEdit},
         "Molar flow rate",
         false,
         "For flow rate, enter no more than one of the options:"},
        {{24, kF, kText, 8864, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Mass flow rate"},
        {{16, kF, kText, 8865, "%12.4f", EUI_CRUDE_RATE, kFloatEdit}, "Volume flow rate"},
        {{20, kF, kText, 8866, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Flow ratio"},
        {{36, kF, kText, 8867, "%12.4e", EUI_HEAT_RATE, kFloatEdit},
         "Heat duty",
         false,
         "For energy, enter no more than one of the options:"},
        {{40, kF, kText, 8868, "%12.4f", EUI_TEMPERATURE, T}, "Return temperature"},
        {{44, kF, kText, 8869, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Temperature difference"},
        {{56, kF, kText, 8870, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Estimated flow rate"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& pmpaFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pmpaRows());
    return fields;
}

} // namespace

bool InstallGenPMPA()
{
    auto t = gen::dialog(886, " Pumparound %u ", 300, 100);
    gen::layoutRows(t, pmpaRows(), 26, 16);
    AddGenTemplate(t);
    return BindGenDialog("DoPMPADlg", DoPMPADlg);
}

PMPADlg::PMPADlg(int unitId, unsigned accessMode)
    : GenDlg(886, accessMode, unitId, pmpaFields().data(), pmpaFields().size())
{}

} // namespace vq4

int DoPMPADlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::PMPADlg>(record, unitId, accessMode);
}

int DoPMPATest()
{
    return vq4::RunGenTest(DoPMPADlg, vq4::PmpaRecordSize);
}
