// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP2 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP2.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp2Layout()
{
    static const rgp::Layout layout = {1002,
                                       " Library Vap Pressure Parameters ",
                                       162,
                                       {"Vp_A", "Vp_B", "Vp_C", "Vp_D"},
                                       {{"Vp_E", 9, 145, 28, 81, 143, false, true}},
                                       nullptr,
                                       0};
    return layout;
}

const std::vector<GenField>& rgp2Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp2Layout());
    return fields;
}

} // namespace

bool InstallGenRGP2()
{
    AddGenTemplate(rgp::dialogTemplate(rgp2Layout()));
    return BindGenDialog("DoRGP2Dlg", DoRGP2Dlg);
}

RGP2Dlg::RGP2Dlg(int unitId, unsigned accessMode)
    : GenDlg(1002, accessMode, unitId, rgp2Fields().data(), rgp2Fields().size())
{}

} // namespace vq4

int DoRGP2Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP2Dlg>(record, unitId, accessMode);
}

int DoRGP2Test()
{
    return vq4::RunGenTest(DoRGP2Dlg, vq4::rgp::RecordSize);
}
