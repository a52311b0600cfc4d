// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The EREA dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/EREA.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned EreaRecordSize = 120;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kIndexPlus1;
using gen::kText;

const std::vector<gen::Row>& ereaRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndexPlus1, 7414, nullptr, 0, GenControl::Plain},
         "Specify thermal mode:",
         false,
         nullptr,
         false,
         nullptr,
         "1 Adiabatic|2 Isothermal T -->|3 Heat duty    -->"},
        {{12, kF, kText, 7417, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "Isothermal T"},
        {{16, kF, kText, 7418, "%12.4e", EUI_HEAT_RATE, kFloatEdit}, "Heat duty"},
        {{28, kF, kText, 7410, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No of Reactions"},
        {{8, kF, kText, 7411, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure Drop",
         false,
         nullptr,
         false,
         "(default=0)"},
        {{4, kF, kIndex, 7412, nullptr, 0, GenControl::Plain}, "Specify reactor type:"},
        {{20, kF, kIndex, 7413, nullptr, 0, GenControl::Plain}, "Specify reaction phase"},
        {{24, kF, kIndex, 7419, nullptr, 0, GenControl::Plain},
         "Specify calc. mode:",
         false,
         nullptr,
         false,
         nullptr,
         "Reaction conversion|Approach delta T -->|Approach fraction"},
        {{32, kF, kText, 7422, "%12.4f", EUI_DELTA_T, kFloatEdit},
         "Approach delta T",
         false,
         "Enter for shift/methanation only: (not allowed for shift/methanation)",
         false,
         "(defaults to equilibrium)"},
        {{80, kF, kIndex, 7423, nullptr, 0, GenControl::Plain},
         "Temperature Units:",
         false,
         "Units Selection:"},
        {{84, kF, kIndex, 7424, nullptr, 0, GenControl::Plain}, "Pressure Units:"},
        {{88, kF, kIndex, 7425, nullptr, 0, GenControl::Plain}, "Heat of Reaction Units:"},
        {{92, kF, kIndex, 7426, nullptr, 0, GenControl::Plain}, "Molar Flow Units:"},
    };
    return rows;
}

const std::vector<GenField>& ereaFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(ereaRows1());
    return fields;
}

const std::vector<gen::Row>& ereaRows2()
{
    static const std::vector<gen::Row> rows = {
        {{96, kF, kText, 7430, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "No. of Iterations",
         false,
         "Micellaneous Data:"},
        {{36, kF, kText, 7431, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Reference Temp"},
        {{100, kF, kText, 7432, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Tolerance"},
        {{116, kF, kText, 7433, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Conv. method"},
        {{108, kF, kText, 7434, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Edit Reaction No."},
        {{60, kF, kText, 7435, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Frac. approach 1",
         false,
         "For shift or methanation reactor only:"},
        {{64, kF, kText, 7436, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Frac. approach 2"},
        {{104, kF, kText, 7437, "%12.4e", EUI_HEAT_RATE, kFloatEdit},
         "Calc Overall Ht of Rxn",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& ereaFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(ereaRows2());
    return fields;
}

} // namespace

bool InstallGenEREA()
{
    {
        auto t = gen::page(741, "Page 1", 300, 100);
        gen::layoutRows(t, ereaRows1(), 6, 20);
        AddGenTemplate(
            t, {
                   {7412,
                    {"0 General Equilibrium Reactor", "1 Shift Reactor", "2 Methanation Reactor"}},
                   {7413,
                    {"0 liquid", "1 vapor", "2 mixed phase,liq phase react",
                     "3 mixed phase,vap phase react"}},
                   {7423,
                    {"0 Degrees Rankine", "1 Degrees Kelvin", "2 Degrees Farenheit",
                     "3 Degrees Celsius"}},
                   {7424,
                    {"0 Psia", "1 Atm", "2 Psig", "3 mmHg", "4 Bar", "5 K Pascal", "6 M Pascal",
                     "7 Pascal", "8 Kg/cm2"}},
                   {7425,
                    {"0 Btu", "1 KBtu", "2 MMBtu", "3 Joules", "4 K Joules", "5 M Joules", "6 Cal",
                     "7 KCal", "8 MCal"}},
                   {7426, {"0 Lb-moles", "1 K-moles", "2 Gm-moles"}},
               });
    }
    {
        auto t = gen::page(743, "Page 2", 300, 100);
        gen::layoutRows(t, ereaRows2(), 6, 10);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoEREADlg", DoEREADlg);
}

EREAPage1::EREAPage1()
    : GenPage(741, ereaFields1().data(), ereaFields1().size())
{}

EREAPage2::EREAPage2()
    : GenPage(743, ereaFields2().data(), ereaFields2().size())
{}

EREASheet::EREASheet(int unitId, unsigned accessMode)
    : UnitOpSheet("Equlibrium Reactor(EREA)", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

EREASheet::~EREASheet() = default;

} // namespace vq4

int DoEREADlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::EREASheet>(record, unitId, accessMode);
}

int DoEREATest()
{
    return vq4::RunGenTest(DoEREADlg, vq4::EreaRecordSize);
}
