// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PLTW dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/PLTW.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned PltwRecordSize = 40;

const std::vector<gen::Row>& pltwRows()
{
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kCheck, 8840}, "Temperature profile  ?"},
        {{2, gen::kI16, gen::kCheck, 8841}, "Total vapor flow     ?", false, "Total flow: "},
        {{4, gen::kI16, gen::kCheck, 8842}, "Total liquid flow    ?"},
        {{6, gen::kI16, gen::kIndex, 8843, nullptr, 0, GenControl::Plain},
         "Phase",
         false,
         "Enter phase option if component flow/purity plot is desired."},
        {{8, gen::kI16, gen::kIndex, 8844, nullptr, 0, GenControl::Plain},
         "Flow rate units",
         false,
         "Enter the flow unit to be plotted"},
        {{10, gen::kI16, gen::kIndex, 8845, nullptr, 0, C},
         "Base component",
         false,
         "For plotting relative volatilities:"},
        {{20, gen::kI16, gen::kIndex, 8846, nullptr, 0, C},
         "Component 1",
         false,
         "Components to be plotted:"},
        {{22, gen::kI16, gen::kIndex, 8847, nullptr, 0, C}, "Component 2"},
        {{24, gen::kI16, gen::kIndex, 8848, nullptr, 0, C}, "Component 3"},
        {{26, gen::kI16, gen::kIndex, 8849, nullptr, 0, C}, "Component 4"},
        {{28, gen::kI16, gen::kIndex, 8850, nullptr, 0, C}, "Component 5"},
        {{30, gen::kI16, gen::kIndex, 8851, nullptr, 0, C}, "Component 6"},
        {{32, gen::kI16, gen::kIndex, 8852, nullptr, 0, C}, "Component 7"},
        {{34, gen::kI16, gen::kIndex, 8853, nullptr, 0, C}, "Component 8"},
        {{36, gen::kI16, gen::kIndex, 8854, nullptr, 0, C}, "Component 9"},
        {{38, gen::kI16, gen::kIndex, 8855, nullptr, 0, C}, "Component 10"},
        {{12, gen::kI16, gen::kIndex, 8856, nullptr, 0, GenControl::Plain},
         "Scale",
         false,
         "Plot Controls:"},
        {{14, gen::kI16, gen::kIndex, 8857, nullptr, 0, GenControl::Plain}, "Axes"},
        {{16, gen::kI16, gen::kIndex, 8858, nullptr, 0, GenControl::Plain}, "Stage No."},
        {{18, gen::kI16, gen::kIndex, 8859, nullptr, 0, GenControl::Plain}, "Type"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& pltwFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pltwRows());
    return fields;
}

} // namespace

bool InstallGenPLTW()
{
    auto t = gen::dialog(884, " Profile Options ", 333, 253);
    gen::layoutRows(t, pltwRows(), 26, 15);
    AddGenTemplate(t, {{8843,
                        {"0. Liquid phase", "1. Vapor phase", "2. Light liquid phase",
                         "3. Heavy liquid phase"}},
                       {8844, {"0. Mole", "1. Mass", "2. Mole fraction", "3. Mass fraction"}},
                       {8856, {"Linear", "Log"}},
                       {8857, {"X - Stage no, Y - Variable", "X - Variable, Y - Stage no."}},
                       {8858, {"Stage no. from min to max", "Stage no. from max to min"}},
                       {8859, {"XY plot", "Bar Chart"}}});
    return BindGenDialog("DoPLTWDlg", DoPLTWDlg);
}

PLTWDlg::PLTWDlg(int unitId, unsigned accessMode)
    : GenDlg(884, accessMode, unitId, pltwFields().data(), pltwFields().size())
{}

} // namespace vq4

int DoPLTWDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::PLTWDlg>(record, unitId, accessMode);
}

int DoPLTWTest()
{
    return vq4::RunGenTest(DoPLTWDlg, vq4::PltwRecordSize);
}
