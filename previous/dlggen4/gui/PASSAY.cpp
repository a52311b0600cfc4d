// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PASSAY dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/PASSAY.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Asks which distillation curve to plot and keeps the answer in one 16-bit word. The single row
// supplies both the template and the transfer field, and the entry point runs the dialog under
// template number 860, which InstallGenPASSAY has to register under that same number.
constexpr unsigned PassayRecordSize = 2;

const std::vector<gen::Row>& passayRows()
{
    // The choices travel in the row itself, separated by bars, so AddGenTemplate gets no list.
    // Their order is the stored code: TBP 10 mmHg is at index 2 and is stored as 3, so inserting a
    // choice would change the meaning of saved records.
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIndexPlus1, 8600},
         "Select one:",
         false,
         nullptr,
         false,
         nullptr,
         "TBP 1 atm|ASTM D86 at 1 atm|TBP 10 mmHg|D1160 10 mmHg|D1160 1 atm|D86 with cracking"},
    };
    return rows;
}

const std::vector<GenField>& passayFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(passayRows());
    return fields;
}

} // namespace

bool InstallGenPASSAY()
{
    auto t = gen::dialog(860, "Plot Distillation Curve Options", 200, 120);
    gen::layoutRows(t, passayRows(), 26, 8);
    AddGenTemplate(t);
    return BindGenDialog("DoPASSAYDlg", DoPASSAYDlg);
}

PASSAYDlg::PASSAYDlg(int unitId, unsigned accessMode)
    : GenDlg(860, accessMode, unitId, passayFields().data(), passayFields().size())
{}

} // namespace vq4

int DoPASSAYDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::PASSAYDlg>(record, unitId, accessMode);
}

int DoPASSAYTest()
{
    return vq4::RunGenTest(DoPASSAYDlg, vq4::PassayRecordSize);
}
