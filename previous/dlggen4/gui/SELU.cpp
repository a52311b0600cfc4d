// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SELU dialog: its template, the id list's fields and the entries.
#include "previous/dlggen4/gui/SELU.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned SeluRecordSize = 104;

const std::vector<GenField>& seluFields()
{
    static const std::vector<GenField> fields = gen::idListFields(10640, 10641, 10642);
    return fields;
}

} // namespace

bool InstallGenSELU()
{
    AddGenTemplate(gen::idListTemplate(1064, " Select Unit Ops ", 127, 199, 10640,
                                       "Print ALL unit operations ?     ", 10641, 10642,
                                       "Enter the unit op. ID's:"));
    return BindGenDialog("DoSELUDlg", DoSELUDlg);
}

SELUDlg::SELUDlg(int unitId, unsigned accessMode)
    : GenDlg(1064, accessMode, unitId, seluFields().data(), seluFields().size())
{}

SELUDlg::~SELUDlg() = default;

} // namespace vq4

int DoSELUDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::SELUDlg>(record, unitId, accessMode);
}

int DoSELUTest()
{
    return vq4::RunGenTest(DoSELUDlg, vq4::SeluRecordSize);
}
