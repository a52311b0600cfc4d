// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP3 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP3.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp3Layout()
{
    static const rgp::Layout layout = {1004,
                                       " Heat of Vaporization Parameters ",
                                       188,
                                       {"Hvp_A", "Hvp_B", "Hvp_C", "Hvp_D"},
                                       {{"Critical Temp", 9, 171, 60, 73, 169, true}},
                                       "Required Parameter:",
                                       158};
    return layout;
}

const std::vector<GenField>& rgp3Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp3Layout());
    return fields;
}

} // namespace

bool InstallGenRGP3()
{
    AddGenTemplate(rgp::dialogTemplate(rgp3Layout()));
    return BindGenDialog("DoRGP3Dlg", DoRGP3Dlg);
}

RGP3Dlg::RGP3Dlg(int unitId, unsigned accessMode)
    : GenDlg(1004, accessMode, unitId, rgp3Fields().data(), rgp3Fields().size())
{}

} // namespace vq4

int DoRGP3Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP3Dlg>(record, unitId, accessMode);
}

int DoRGP3Test()
{
    return vq4::RunGenTest(DoRGP3Dlg, vq4::rgp::RecordSize);
}
