// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP4 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP4.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp4Layout()
{
    static const rgp::Layout layout = {
        1006,
        " Liquid Density Parameters ",
        189,
        {"Den_A", "Den_B", "Den_D"},
        {{"Molecular weight", 9, 158, 72, 85, 156}, {"Critical T (K)", 9, 171, 72, 85, 169}},
        "Required Parameters:",
        145};
    return layout;
}

const std::vector<GenField>& rgp4Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp4Layout());
    return fields;
}

} // namespace

bool InstallGenRGP4()
{
    AddGenTemplate(rgp::dialogTemplate(rgp4Layout()));
    return BindGenDialog("DoRGP4Dlg", DoRGP4Dlg);
}

RGP4Dlg::RGP4Dlg(int unitId, unsigned accessMode)
    : GenDlg(1006, accessMode, unitId, rgp4Fields().data(), rgp4Fields().size())
{}

} // namespace vq4

int DoRGP4Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP4Dlg>(record, unitId, accessMode);
}

int DoRGP4Test()
{
    return vq4::RunGenTest(DoRGP4Dlg, vq4::rgp::RecordSize);
}
