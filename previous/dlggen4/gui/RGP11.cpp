// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP11 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP11.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp11Layout()
{
    static const rgp::Layout layout = {
        1000, " Vapor Therm Cond. Parameters ", 135, {"VTC_A", "VTC_B", "VTC_C"}, {}, nullptr, 0};
    return layout;
}

const std::vector<GenField>& rgp11Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp11Layout());
    return fields;
}

} // namespace

bool InstallGenRGP11()
{
    AddGenTemplate(rgp::dialogTemplate(rgp11Layout()));
    return BindGenDialog("DoRGP11Dlg", DoRGP11Dlg);
}

RGP11Dlg::RGP11Dlg(int unitId, unsigned accessMode)
    : GenDlg(1000, accessMode, unitId, rgp11Fields().data(), rgp11Fields().size())
{}

} // namespace vq4

int DoRGP11Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP11Dlg>(record, unitId, accessMode);
}

int DoRGP11Test()
{
    return vq4::RunGenTest(DoRGP11Dlg, vq4::rgp::RecordSize);
}
