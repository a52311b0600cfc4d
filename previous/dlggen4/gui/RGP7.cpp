// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP7 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP7.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp7Layout()
{
    static const rgp::Layout layout = {
        1012, " Liquid Therm Cond. Parameters ", 122, {"LTC_A", "LTC_B"}, {}, nullptr, 0};
    return layout;
}

const std::vector<GenField>& rgp7Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp7Layout());
    return fields;
}

} // namespace

bool InstallGenRGP7()
{
    AddGenTemplate(rgp::dialogTemplate(rgp7Layout()));
    return BindGenDialog("DoRGP7Dlg", DoRGP7Dlg);
}

RGP7Dlg::RGP7Dlg(int unitId, unsigned accessMode)
    : GenDlg(1012, accessMode, unitId, rgp7Fields().data(), rgp7Fields().size())
{}

} // namespace vq4

int DoRGP7Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP7Dlg>(record, unitId, accessMode);
}

int DoRGP7Test()
{
    return vq4::RunGenTest(DoRGP7Dlg, vq4::rgp::RecordSize);
}
