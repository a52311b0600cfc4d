// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGP8 dialog: its layout on the regression grid and the entries.
#include "previous/dlggen4/gui/RGP8.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4 {
namespace {

const rgp::Layout& rgp8Layout()
{
    static const rgp::Layout layout = {1013,
                                       " Surface Tension Parameters ",
                                       159,
                                       {"ST_A", "ST_B"},
                                       {{"Critical Temp", 9, 142, 64, 77, 140, true}},
                                       "Required Parameter:",
                                       128};
    return layout;
}

const std::vector<GenField>& rgp8Fields()
{
    static const std::vector<GenField> fields = rgp::fields(rgp8Layout());
    return fields;
}

} // namespace

bool InstallGenRGP8()
{
    AddGenTemplate(rgp::dialogTemplate(rgp8Layout()));
    return BindGenDialog("DoRGP8Dlg", DoRGP8Dlg);
}

RGP8Dlg::RGP8Dlg(int unitId, unsigned accessMode)
    : GenDlg(1013, accessMode, unitId, rgp8Fields().data(), rgp8Fields().size())
{}

} // namespace vq4

int DoRGP8Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGP8Dlg>(record, unitId, accessMode);
}

int DoRGP8Test()
{
    return vq4::RunGenTest(DoRGP8Dlg, vq4::rgp::RecordSize);
}
