// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PLLE dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/PLLE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned PlleRecordSize = 36;

const std::vector<gen::Row>& plleRows()
{
    constexpr GenControl C = GenControl::Components;
    constexpr GenControl F = GenControl::Float;
    static const std::vector<gen::Row> rows = {
        {{0, gen::kF, gen::kIndex, 8830, nullptr, 0, C}, "1st component"},
        {{4, gen::kF, gen::kIndex, 8831, nullptr, 0, C}, "2nd component"},
        {{8, gen::kF, gen::kIndex, 8832, nullptr, 0, C}, "3rd component"},
        {{12, gen::kF, gen::kText, 8833, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature"},
        {{16, gen::kF, gen::kText, 8834, "%12.4f", 0, F}, "Step length"},
        {{20, gen::kF, gen::kText, 8835, "%12.4f", 0, F}, "Y1"},
        {{24, gen::kF, gen::kText, 8836, "%12.4f", 0, F}, "Y3"},
        {{28, gen::kF, gen::kCheck, 8837}, "Plot exprmnt data "},
        {{32, gen::kF, gen::kIndex, 8838}, "Flow units"},
    };
    return rows;
}

const std::vector<GenField>& plleFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(plleRows());
    return fields;
}

} // namespace

bool InstallGenPLLE()
{
    auto t = gen::dialog(883, " Binodal Curve Construction ", 240, 150);
    gen::layoutRows(t, plleRows(), 26, 9);
    AddGenTemplate(t, {{8838, {"Mole percent", "Weight percent"}}});
    return BindGenDialog("DoPLLEDlg", DoPLLEDlg);
}

PLLEDlg::PLLEDlg(int unitId, unsigned accessMode)
    : GenDlg(883, accessMode, unitId, plleFields().data(), plleFields().size())
{}

} // namespace vq4

int DoPLLEDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::PLLEDlg>(record, unitId, accessMode);
}

int DoPLLETest()
{
    return vq4::RunGenTest(DoPLLEDlg, vq4::PlleRecordSize);
}
