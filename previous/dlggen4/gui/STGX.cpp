// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The STGX dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/STGX.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned StgxRecordSize = 128;

const std::vector<gen::Row>& stgxRows()
{
    using gen::kF;
    using gen::kFloatEdit;
    using gen::kText;
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 10920, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Tray number",
         false,
         "If you wish to specify the tray condition, please enter the tray number:"},
        {{4, kF, kText, 10921, "%12.4f", EUI_TEMPERATURE, T},
         "Tray temp",
         false,
         "Please enter one of the options:"},
        {{72, kF, kText, 10922, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "% Overflash"},
        {{60, kF, kText, 10923, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "V/L ratio"},
        {{8, kF, kText, 10924, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Liq mole flow"},
        {{36, kF, kText, 10925, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Liq mass flow"},
        {{32, kF, kText, 10926, "%12.4f", EUI_CRUDE_RATE, kFloatEdit}, "Liq vol.flow"},
        {{80, kF, kText, 10927, "%12.4f", EUI_PRESSURE, P}, "Liq TVP 100F"},
        {{124, kF, kText, 10928, "%12.4f", EUI_PRESSURE, P}, "Liq RVP"},
        {{44, kF, kText, 10929, "%12.4f", EUI_TEMPERATURE, T}, "Liq TBP temp"},
        {{48, kF, kText, 10930, "%12.4f", EUI_TEMPERATURE, T}, "Liq D86 temp"},
        {{84, kF, kText, 10931, "%12.4f", EUI_TEMPERATURE, T}, "Liq TBP 10mmHg"},
        {{116, kF, kText, 10932, "%12.4f", EUI_TEMPERATURE, T}, "Liq D1160 temp"},
        {{104, kF, kText, 10933, "%12.4f", EUI_TEMPERATURE, T}, "Liq flash point"},
        {{112, kF, kText, 10934, "%12.4f", EUI_TEMPERATURE, T}, "Liq pour point"},
        {{52, kF, kText, 10935, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liq mol. weight"},
        {{56, kF, kText, 10936, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liq API gravity"},
        {{12, kF, kText, 10937, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Liq comp flow"},
        {{16, kF, kText, 10938, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Liq mole frac"},
        {{40, kF, kText, 10939, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Liq weight frac"},
        {{20, kF, kText, 10940, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Vap mole flow"},
        {{76, kF, kText, 10941, "%12.4f", EUI_PRESSURE, P}, "Vap TVP 100F"},
        {{120, kF, kText, 10942, "%12.4f", EUI_PRESSURE, P}, "Vap RVP"},
        {{64, kF, kText, 10943, "%12.4f", EUI_TEMPERATURE, T}, "Vap TBP temp"},
        {{68, kF, kText, 10944, "%12.4f", EUI_TEMPERATURE, T}, "Vap D86 temp"},
        {{100, kF, kText, 10945, "%12.4f", EUI_TEMPERATURE, T}, "Vap flash point"},
        {{108, kF, kText, 10946, "%12.4f", EUI_TEMPERATURE, T}, "Vap pour point"},
        {{24, kF, kText, 10947, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Vap comp flow"},
        {{28, kF, kText, 10948, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Vap mole frac"},
        {{96, kF, kText, 10949, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Curve volume %",
         false,
         "If TBP/D86/TBP10/D1160 spec. only:"},
        {{88, kF, GenTransfer::Index, 10950, nullptr, 0, C},
         "Comp i",
         false,
         "If comp flow/frac is selected:"},
        {{92, kF, GenTransfer::Index, 10951, nullptr, 0, C}, "Comp j"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& stgxFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(stgxRows());
    return fields;
}

} // namespace

bool InstallGenSTGX()
{
    auto t = gen::dialog(1092, " Tray Condition %u ", 369, 260);
    gen::layoutRows(t, stgxRows(), 26, 18);
    AddGenTemplate(t);
    return BindGenDialog("DoSTGXDlg", DoSTGXDlg);
}

STGXDlg::STGXDlg(int unitId, unsigned accessMode)
    : GenDlg(1092, accessMode, unitId, stgxFields().data(), stgxFields().size())
{}

} // namespace vq4

int DoSTGXDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::STGXDlg>(record, unitId, accessMode);
}

int DoSTGXTest()
{
    return vq4::RunGenTest(DoSTGXDlg, vq4::StgxRecordSize);
}
