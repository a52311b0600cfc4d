// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ASKTRAY dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/ASKTRAY.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned AsktrayRecordSize = 4;

const std::vector<gen::Row>& asktrayRows()
{
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIntText, 5230, "%3d", 0, GenControl::Int},
         "Starting tray",
         false,
         "Specify trays:"},
        {{2, gen::kI16, gen::kIntText, 5231, "%3d", 0, GenControl::Int}, "Ending tray"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& asktrayFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(asktrayRows());
    return fields;
}

} // namespace

bool InstallGenASKTRAY()
{
    auto t = gen::dialog(523, " Select Trays ", 120, 85);
    gen::layoutRows(t, asktrayRows(), 26, 4);
    AddGenTemplate(t);
    return BindGenDialog("DoASKTRAYDlg", DoASKTRAYDlg);
}

ASKTRAYDlg::ASKTRAYDlg(int unitId, unsigned accessMode)
    : GenDlg(523, accessMode, unitId, asktrayFields().data(), asktrayFields().size())
{}

} // namespace vq4

int DoASKTRAYDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::ASKTRAYDlg>(record, unitId, accessMode);
}

int DoASKTRAYTest()
{
    return vq4::RunGenTest(DoASKTRAYDlg, vq4::AsktrayRecordSize);
}
