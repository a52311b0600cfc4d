// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The BIPSET dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/BIPSET.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq4 {
namespace {

constexpr unsigned BipsetRecordSize = 2;

const std::vector<gen::Row>& bipsetRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIntText, 5380, "%1d", 0, GenControl::Int}, "Bip Set"},
    };
    return rows;
}

const std::vector<GenField>& bipsetFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(bipsetRows());
    return fields;
}

} // namespace

bool InstallGenBIPSET()
{
    auto t = gen::dialog(538, " Bip Set ", 220, 70);
    t.controls.push_back(gen::label(6, 22, 200, "Specify which BIP set to be updated or"));
    t.controls.push_back(gen::label(6, 32, 200, "enter 0 to ignore the regressed results."));
    gen::layoutRows(t, bipsetRows(), 48, 6);
    AddGenTemplate(t);
    return BindGenDialog("DoBIPSETDlg", DoBIPSETDlg);
}

BIPSETDlg::BIPSETDlg(int unitId, unsigned accessMode)
    : GenDlg(538, accessMode, unitId, bipsetFields().data(), bipsetFields().size())
{}

} // namespace vq4

int DoBIPSETDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::BIPSETDlg>(record, unitId, accessMode);
}

int DoBIPSETTest()
{
    return vq4::RunGenTest(DoBIPSETDlg, vq4::BipsetRecordSize);
}
