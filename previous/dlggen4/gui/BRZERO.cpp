// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The BRZERO dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/BRZERO.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned BrzeroRecordSize = 20;

const std::vector<gen::Row>& brzeroRows()
{
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIntText, 6120, "%4d", 0, GenControl::Int},
         "Stream 1",
         false,
         "The recirculation streams will be reset to zero "},
        {{2, gen::kI16, gen::kIntText, 6121, "%4d", 0, GenControl::Int}, "Stream 2"},
        {{4, gen::kI16, gen::kIntText, 6122, "%4d", 0, GenControl::Int}, "Stream 3"},
        {{6, gen::kI16, gen::kIntText, 6123, "%4d", 0, GenControl::Int}, "Stream 4"},
        {{8, gen::kI16, gen::kIntText, 6124, "%4d", 0, GenControl::Int}, "Stream 5"},
        {{10, gen::kI16, gen::kIntText, 6125, "%4d", 0, GenControl::Int}, "Stream 6"},
        {{12, gen::kI16, gen::kIntText, 6126, "%4d", 0, GenControl::Int}, "Stream 7"},
        {{14, gen::kI16, gen::kIntText, 6127, "%4d", 0, GenControl::Int}, "Stream 8"},
        {{16, gen::kI16, gen::kIntText, 6128, "%4d", 0, GenControl::Int}, "Stream 9"},
        {{18, gen::kI16, gen::kIntText, 6129, "%4d", 0, GenControl::Int}, "Stream 10"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& brzeroFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(brzeroRows());
    return fields;
}

} // namespace

bool InstallGenBRZERO()
{
    auto t = gen::dialog(612, " Recirculation Streams ", 240, 100);
    gen::layoutRows(t, brzeroRows(), 26, 12);
    AddGenTemplate(t);
    return BindGenDialog("DoBRZERODlg", DoBRZERODlg);
}

BRZERODlg::BRZERODlg(int unitId, unsigned accessMode)
    : GenDlg(612, accessMode, unitId, brzeroFields().data(), brzeroFields().size())
{}

} // namespace vq4

int DoBRZERODlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::BRZERODlg>(record, unitId, accessMode);
}

int DoBRZEROTest()
{
    return vq4::RunGenTest(DoBRZERODlg, vq4::BrzeroRecordSize);
}
