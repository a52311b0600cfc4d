// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The distillation report options dialog: its template, fields and entries.
#include "previous/dlggen4/gui/DSRP.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned DsrpRecordSize = 6;

const GenField DsrpFields[] = {
    {0, GenStore::Byte, gen::kCheck, 6960}, {1, GenStore::Byte, gen::kCheck, 6961},
    {2, GenStore::Byte, gen::kCheck, 6962}, {3, GenStore::Byte, gen::kCheck, 6963},
    {4, gen::kI16, gen::kIndex, 6964},
};

} // namespace

bool InstallGenDSRP()
{
    using namespace gen;
    auto t = dialog(696, " Distillation Options ", 220, 130);
    t.controls.insert(t.controls.end(), {
                                            label(8, 22, 100, "Select options:"),
                                            check(6960, 16, 36, 120, "Tray profile"),
                                            check(6961, 16, 50, 120, "Tray properties"),
                                            check(6962, 16, 64, 120, "Tray sizing"),
                                            check(6963, 16, 78, 120, "Packed column sizing"),
                                            label(8, 96, 100, "Tray compositions:"),
                                            list(6964, 8, 108, 130),
                                        });
    AddGenTemplate(t, {{6964,
                        {"No tray compositions", "Mole flow rate", "Mass flow rate",
                         "Mole fraction", "Mass fraction"}}});
    return BindGenDialog("DoDSRPDlg", DoDSRPDlg);
}

DSRPDlg::DSRPDlg(int unitId, unsigned accessMode)
    : GenDlg(696, accessMode, unitId, DsrpFields, std::size(DsrpFields))
{}

} // namespace vq4

int DoDSRPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::DSRPDlg>(record, unitId, accessMode);
}

int DoDSRPTest()
{
    return vq4::RunGenTest(DoDSRPDlg, vq4::DsrpRecordSize);
}
