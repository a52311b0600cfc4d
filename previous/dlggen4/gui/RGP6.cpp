// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP6 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP6.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp6Layout()
{
    static const rgp::Layout layout = {
        1010, " Liquid Viscosity Parameters ", 135, {"Vis A", "Vis B", "Vis C"}, {}, nullptr, 0};
    return layout;
}

const std::vector<GenField>& rgp6Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp6Layout());
    return fields;
}

} // namespace

bool InstallGenRGP6()
{
    AddGenTemplate(rgp::dialogTemplate(rgp6Layout()));
    return BindGenDialog("DoRGP6Dlg", DoRGP6Dlg);
}

RGP6Dlg::RGP6Dlg(int unitId, unsigned accessMode)
    : GenDlg(1010, accessMode, unitId, rgp6Fields().data(), rgp6Fields().size())
{}

} // namespace vq4

int DoRGP6Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP6Dlg>(record, unitId, accessMode);
}

int DoRGP6Test()
{
    return vq4::RunGenTest(DoRGP6Dlg, vq4::rgp::RecordSize);
}
