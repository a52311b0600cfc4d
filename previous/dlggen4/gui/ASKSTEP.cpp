// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ASKSTEP dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/ASKSTEP.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned AskstepRecordSize = 2;

const std::vector<gen::Row>& askstepRows()
{
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIntText, 5220, "%3d", 0, GenControl::Int},
         "Specify batch operation step no"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& askstepFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(askstepRows());
    return fields;
}

} // namespace

bool InstallGenASKSTEP()
{
    auto t = gen::dialog(522, " Operation Step ", 220, 60);
    gen::layoutRows(t, askstepRows(), 26, 4);
    AddGenTemplate(t);
    return BindGenDialog("DoASKSTEPDlg", DoASKSTEPDlg);
}

ASKSTEPDlg::ASKSTEPDlg(int unitId, unsigned accessMode)
    : GenDlg(522, accessMode, unitId, askstepFields().data(), askstepFields().size())
{}

} // namespace vq4

int DoASKSTEPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::ASKSTEPDlg>(record, unitId, accessMode);
}

int DoASKSTEPTest()
{
    return vq4::RunGenTest(DoASKSTEPDlg, vq4::AskstepRecordSize);
}
