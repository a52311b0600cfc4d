// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP5 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP5.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp5Layout()
{
    static const rgp::Layout layout = {1008,
                                       " Liq. Heat Capacity Parameters ",
                                       201,
                                       {"LCP_A", "LCP_B", "LCP_C", "LCP_D", "LCP_E"},
                                       {{"Molecular weight", 9, 184, 72, 85, 182}},
                                       "Required Parameters:",
                                       171};
    return layout;
}

const std::vector<GenField>& rgp5Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp5Layout());
    return fields;
}

} // namespace

bool InstallGenRGP5()
{
    AddGenTemplate(rgp::dialogTemplate(rgp5Layout()));
    return BindGenDialog("DoRGP5Dlg", DoRGP5Dlg);
}

RGP5Dlg::RGP5Dlg(int unitId, unsigned accessMode)
    : GenDlg(1008, accessMode, unitId, rgp5Fields().data(), rgp5Fields().size())
{}

} // namespace vq4

int DoRGP5Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP5Dlg>(record, unitId, accessMode);
}

int DoRGP5Test()
{
    return vq4::RunGenTest(DoRGP5Dlg, vq4::rgp::RecordSize);
}
