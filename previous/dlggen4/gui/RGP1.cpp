// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP1 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP1.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp1Layout()
{
    static const rgp::Layout layout = {
        996, " Antoine Parameters ", 135, {"Ant A", "Ant B", "Ant C"}, {}, nullptr, 0};
    return layout;
}

const std::vector<GenField>& rgp1Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp1Layout());
    return fields;
}

} // namespace

bool InstallGenRGP1()
{
    AddGenTemplate(rgp::dialogTemplate(rgp1Layout()));
    return BindGenDialog("DoRGP1Dlg", DoRGP1Dlg);
}

RGP1Dlg::RGP1Dlg(int unitId, unsigned accessMode)
    : GenDlg(996, accessMode, unitId, rgp1Fields().data(), rgp1Fields().size())
{}

} // namespace vq4

int DoRGP1Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP1Dlg>(record, unitId, accessMode);
}

int DoRGP1Test()
{
    return vq4::RunGenTest(DoRGP1Dlg, vq4::rgp::RecordSize);
}
