// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP9 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP9.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp9Layout()
{
    static const rgp::Layout layout = {1014,
                                       " Ideal Gas Heat Capacity Parameters ",
                                       213,
                                       {"CP_A", "CP_B", "CP_C", "CP_D", "CP_E", "CP_F"},
                                       {{"Molecular weight", 9, 197, 72, 85, 195}},
                                       "Required Parameters:",
                                       184};
    return layout;
}

const std::vector<GenField>& rgp9Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp9Layout());
    return fields;
}

} // namespace

bool InstallGenRGP9()
{
    AddGenTemplate(rgp::dialogTemplate(rgp9Layout()));
    return BindGenDialog("DoRGP9Dlg", DoRGP9Dlg);
}

RGP9Dlg::RGP9Dlg(int unitId, unsigned accessMode)
    : GenDlg(1014, accessMode, unitId, rgp9Fields().data(), rgp9Fields().size())
{}

} // namespace vq4

int DoRGP9Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP9Dlg>(record, unitId, accessMode);
}

int DoRGP9Test()
{
    return vq4::RunGenTest(DoRGP9Dlg, vq4::rgp::RecordSize);
}
