// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The STRP dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/STRP.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned StrpRecordSize = 96;

const std::vector<gen::Row>& strpRows()
{
    using gen::kF;
    using gen::kFloatEdit;
    using gen::kText;
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 10980, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Number of stages",
         true,
         "Location:"},
        {{4, kF, kText, 10981, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Draw from stage", true},
        {{8, kF, kText, 10982, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Return to stage", true},
        {{12, kF, kText, 10983, "%12.4f", EUI_PRESSURE, P}, "Top pressure", false, "Pressure:"},
        {{16, kF, kText, 10984, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure drop"},
        {{20, kF, kText, 10985, "%12.4f", EUI_HEAT_RATE, kFloatEdit},
         "Reboiler duty",
         false,
         "If side reboiler exists:"},
        {{68, kF, kText, 10986, "%12.4f", EUI_MOLE_RATE, kFloatEdit},
         "Steam flow rate",
         true,
         "Steam input:"},
        {{72, kF, kText, 10987, "%12.4f", EUI_TEMPERATURE, T}, "Steam temperature", true},
        {{76, kF, kText, 10988, "%12.4f", EUI_PRESSURE, P}, "Steam pressure", true},
        {{24, kF, kText, 10989, "%12.4f", EUI_MOLE_RATE, kFloatEdit},
         "Bottom mole rate",
         false,
         "Enter no more than one of the options:"},
        {{48, kF, kText, 10990, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Bottom mass flow"},
        {{44, kF, kText, 10991, "%12.4f", EUI_CRUDE_RATE, kFloatEdit}, "Bottom volume flow"},
        {{36, kF, kText, 10992, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Draw rate"},
        {{40, kF, kText, 10993, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Draw ratio"},
        {{52, kF, kText, 10994, "%12.4f", EUI_TEMPERATURE, T}, "Bottom TBP temperature"},
        {{56, kF, kText, 10995, "%12.4f", EUI_TEMPERATURE, T}, "Bottom D86 temperature"},
        {{28, kF, kText, 10996, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Component i rate"},
        {{32, kF, kText, 10997, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Component i mole fraction"},
        {{60, kF, kText, 10998, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Component i",
         false,
         "If comp flow/frac is selected:"},
        {{64, kF, kText, 10999, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Curve volume percent",
         false,
         "If bottom TBP/D86 is selected:"},
        {{80, kF, kText, 11000, "%12.4f", EUI_MOLE_RATE, kFloatEdit},
         "Liquid draw",
         false,
         "Estimations <optional>:"},
        {{84, kF, kText, 11001, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Vapor return"},
        {{88, kF, kText, 11002, "%12.4f", EUI_TEMPERATURE, T}, "Top temperature"},
        {{92, kF, kText, 11003, "%12.4f", EUI_TEMPERATURE, T}, "Bottom temperature"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& strpFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(strpRows());
    return fields;
}

} // namespace

bool InstallGenSTRP()
{
    auto t = gen::dialog(1098, " Stripper %u ", 300, 100);
    gen::layoutRows(t, strpRows(), 26, 16);
    AddGenTemplate(t);
    return BindGenDialog("DoSTRPDlg", DoSTRPDlg);
}

STRPDlg::STRPDlg(int unitId, unsigned accessMode)
    : GenDlg(1098, accessMode, unitId, strpFields().data(), strpFields().size())
{}

} // namespace vq4

int DoSTRPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::STRPDlg>(record, unitId, accessMode);
}

int DoSTRPTest()
{
    return vq4::RunGenTest(DoSTRPDlg, vq4::StrpRecordSize);
}
