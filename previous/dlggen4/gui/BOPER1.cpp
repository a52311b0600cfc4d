// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The BOPER1 dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/BOPER1.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned Boper1RecordSize = 70;

const std::vector<gen::Row>& boper1Rows()
{
    using gen::kF;
    using gen::kFloatEdit;
    using gen::kText;
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIntText, 5460, "%3d", 0, GenControl::Int},
         "Side 1 tank #",
         false,
         "Side Products Specifications:"},
        {{10, gen::kI16, gen::kIndex, 5461}, "Phase"},
        {{20, gen::kI16, gen::kIndex, 5462}, "Flowunit"},
        {{30, kF, kText, 5463, "%12.4f", 0, GenControl::FRange, 0, 1e10}, "Flowrate"},
        {{2, gen::kI16, gen::kIntText, 5464, "%3d", 0, GenControl::Int}, "Side 2 tank #"},
        {{12, gen::kI16, gen::kIndex, 5465}, "Phase"},
        {{22, gen::kI16, gen::kIndex, 5466}, "Flowunit"},
        {{34, kF, kText, 5467, "%12.4f", 0, GenControl::FRange, 0, 1e10}, "Flowrate"},
        {{4, gen::kI16, gen::kIntText, 5468, "%3d", 0, GenControl::Int}, "Side 3 tank #"},
        {{14, gen::kI16, gen::kIndex, 5469}, "Phase"},
        {{24, gen::kI16, gen::kIndex, 5470}, "Flowunit"},
        {{38, kF, kText, 5471, "%12.4f", 0, GenControl::FRange, 0, 1e10}, "Flowrate"},
        {{6, gen::kI16, gen::kIntText, 5472, "%3d", 0, GenControl::Int}, "Side 4 tank #"},
        {{16, gen::kI16, gen::kIndex, 5473}, "Phase"},
        {{26, gen::kI16, gen::kIndex, 5474}, "Flowunit"},
        {{42, kF, kText, 5475, "%12.4f", 0, GenControl::FRange, 0, 1e10}, "Flowrate"},
        {{8, gen::kI16, gen::kIntText, 5476, "%3d", 0, GenControl::Int}, "Side 5 tank #"},
        {{18, gen::kI16, gen::kIndex, 5477}, "Phase"},
        {{28, gen::kI16, gen::kIndex, 5478}, "Flowunit"},
        {{46, kF, kText, 5479, "%12.4f", 0, GenControl::FRange, 0, 1e10}, "Flowrate"},
        {{50, kF, kText, 5480, "%12.4e", EUI_HEAT_RATE, kFloatEdit},
         "Exchanger 1",
         false,
         "Side Exchanger Duty Specifications:"},
        {{54, kF, kText, 5481, "%12.4e", EUI_HEAT_RATE, kFloatEdit}, "Exchanger 2"},
        {{58, kF, kText, 5482, "%12.4e", EUI_HEAT_RATE, kFloatEdit}, "Exchanger 3"},
        {{62, kF, kText, 5483, "%12.4e", EUI_HEAT_RATE, kFloatEdit}, "Exchanger 4"},
        {{66, kF, kText, 5484, "%12.4e", EUI_HEAT_RATE, kFloatEdit}, "Exchanger 5"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& boper1Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(boper1Rows());
    return fields;
}

} // namespace

bool InstallGenBOPER1()
{
    auto t = gen::dialog(546, " Step %u: Side Products and Exchangers ", 300, 100);
    gen::layoutRows(t, boper1Rows(), 26, 14);
    AddGenTemplate(t, {{5461, {"Liquid", "Vapor"}},
                       {5462, {"Mole rate", "Mass rate", "Vol. rate"}},
                       {5465, {"Liquid", "Vapor"}},
                       {5466, {"Mole rate", "Mass rate", "Vol. rate"}},
                       {5469, {"Liquid", "Vapor"}},
                       {5470, {"Mole rate", "Mass rate", "Vol. rate"}},
                       {5473, {"Liquid", "Vapor"}},
                       {5474, {"Mole rate", "Mass rate", "Vol. rate"}},
                       {5477, {"Liquid", "Vapor"}},
                       {5478, {"Mole rate", "Mass rate", "Vol. rate"}}});
    return BindGenDialog("DoBOPER1Dlg", DoBOPER1Dlg);
}

BOPER1Dlg::BOPER1Dlg(int unitId, unsigned accessMode)
    : GenDlg(546, accessMode, unitId, boper1Fields().data(), boper1Fields().size())
{}

} // namespace vq4

int DoBOPER1Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::BOPER1Dlg>(record, unitId, accessMode);
}

int DoBOPER1Test()
{
    return vq4::RunGenTest(DoBOPER1Dlg, vq4::Boper1RecordSize);
}
