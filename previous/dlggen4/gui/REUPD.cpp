// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The REUPD dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/REUPD.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned ReupdRecordSize = 2;

const std::vector<gen::Row>& reupdRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kCheck, 9900}, "Save regressed parameters ?"},
    };
    return rows;
}

const std::vector<GenField>& reupdFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(reupdRows());
    return fields;
}

} // namespace

bool InstallGenREUPD()
{
    auto t = gen::dialog(990, " Save Parameters ", 180, 50);
    gen::layoutRows(t, reupdRows(), 26, 14);
    AddGenTemplate(t);
    return BindGenDialog("DoREUPDDlg", DoREUPDDlg);
}

REUPDDlg::REUPDDlg(int unitId, unsigned accessMode)
    : GenDlg(990, accessMode, unitId, reupdFields().data(), reupdFields().size())
{}

} // namespace vq4

int DoREUPDDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::REUPDDlg>(record, unitId, accessMode);
}

int DoREUPDTest()
{
    return vq4::RunGenTest(DoREUPDDlg, vq4::ReupdRecordSize);
}
