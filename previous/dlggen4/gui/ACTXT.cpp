// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ACTXT dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/ACTXT.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq4 {
namespace {

constexpr unsigned ActxtRecordSize = 2;

const std::vector<gen::Row>& actxtRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIndex, 5210},
         "Temp. Unit in ACTX model:",
         false,
         nullptr,
         false,
         nullptr,
         "R|K|F|C"},
    };
    return rows;
}

const std::vector<GenField>& actxtFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(actxtRows());
    return fields;
}

} // namespace

bool InstallGenACTXT()
{
    auto t = gen::dialog(521, " ACTX ", 200, 90);
    gen::layoutRows(t, actxtRows(), 26, 6);
    AddGenTemplate(t);
    return BindGenDialog("DoACTXTDlg", DoACTXTDlg);
}

ACTXTDlg::ACTXTDlg(int unitId, unsigned accessMode)
    : GenDlg(521, accessMode, unitId, actxtFields().data(), actxtFields().size())
{}

} // namespace vq4

int DoACTXTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::ACTXTDlg>(record, unitId, accessMode);
}

int DoACTXTTest()
{
    return vq4::RunGenTest(DoACTXTDlg, vq4::ActxtRecordSize);
}
