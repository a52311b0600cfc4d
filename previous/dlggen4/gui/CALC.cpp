// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CALC dialog: a placeholder on its template that moves no field, and the entries.
#include "previous/dlggen4/gui/CALC.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned CalcRecordSize = 40;

} // namespace

bool InstallGenCALC()
{
    auto t = gen::dialog(624, " Calulator Module (CALC) ", 146, 45);
    t.controls.push_back(gen::label(8, 26, 140, "You must define your own data entry fields"));
    t.cx = 150;
    gen::fitButtons(t);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoCALCDlg", DoCALCDlg);
}

CALCDlg::CALCDlg(int unitId, unsigned accessMode)
    : GenDlg(624, accessMode, unitId, nullptr, 0)
{}

CALCDlg::~CALCDlg() = default;

} // namespace vq4

int DoCALCDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CALCDlg>(record, unitId, accessMode);
}

int DoCALCTest()
{
    return vq4::RunGenTest(DoCALCDlg, vq4::CalcRecordSize);
}
