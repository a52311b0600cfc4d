// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CONF dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/CONF.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned ConfRecordSize = 8;

const std::vector<gen::Row>& confRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIntText, 6510, "%2d", 0, GenControl::Int},
         "No. of strippers",
         false,
         "Dozod Aviz Configuration:"},
        {{2, gen::kI16, gen::kIntText, 6511, "%2d", 0, GenControl::Int}, "No. of pumparounds"},
        {{4, gen::kI16, gen::kIntText, 6512, "%2d", 0, GenControl::Int}, "No. of exchangers"},
        {{6, gen::kI16, gen::kIntText, 6513, "%2d", 0, GenControl::Int}, "No. of side products"},
    };
    return rows;
}

const std::vector<GenField>& confFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(confRows());
    return fields;
}

} // namespace

bool InstallGenCONF()
{
    auto t = gen::dialog(651, " CONFIGURATION ", 200, 90);
    gen::layoutRows(t, confRows(), 24, 6);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoCONFDlg", DoCONFDlg);
}

CONFDlg::CONFDlg(int unitId, unsigned accessMode)
    : GenDlg(651, accessMode, unitId, confFields().data(), confFields().size())
{}

CONFDlg::~CONFDlg() = default;

} // namespace vq4

int DoCONFDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CONFDlg>(record, unitId, accessMode);
}

int DoCONFTest()
{
    return vq4::RunGenTest(DoCONFDlg, vq4::ConfRecordSize);
}
