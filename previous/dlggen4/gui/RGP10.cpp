// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP10 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP10.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp10Layout()
{
    static const rgp::Layout layout = {
        998, " Vapor Viscosity Parameters ", 135, {"Vvis_A", "Vvis_B", "Vvis_C"}, {}, nullptr, 0};
    return layout;
}

const std::vector<GenField>& rgp10Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp10Layout());
    return fields;
}

} // namespace

bool InstallGenRGP10()
{
    AddGenTemplate(rgp::dialogTemplate(rgp10Layout()));
    return BindGenDialog("DoRGP10Dlg", DoRGP10Dlg);
}

RGP10Dlg::RGP10Dlg(int unitId, unsigned accessMode)
    : GenDlg(998, accessMode, unitId, rgp10Fields().data(), rgp10Fields().size())
{}

} // namespace vq4

int DoRGP10Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP10Dlg>(record, unitId, accessMode);
}

int DoRGP10Test()
{
    return vq4::RunGenTest(DoRGP10Dlg, vq4::rgp::RecordSize);
}
