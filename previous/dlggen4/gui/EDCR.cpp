// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tower edit menu dialog: eleven options in one radio group.
#include "previous/dlggen4/gui/EDCR.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned EdcrRecordSize = 2;

const GenField EdcrFields[] = {
    {0, gen::kI16, gen::kIndex, 7260},
};

} // namespace

bool InstallGenEDCR()
{
    static const char* const options[] = {"Column Configuration",
                                          "Main Column",
                                          "Condenser",
                                          "Reboiler",
                                          "Side Strippers",
                                          "Pumparounds",
                                          "Side Exchangers",
                                          "Side Products",
                                          "Stage Specifications",
                                          "Convergence Parameters",
                                          "Estimations"};
    auto t = gen::dialog(726, " Dozod Aviz Edit Menu ", 230, 180);
    t.controls.push_back(gen::group(6, 22, 160, 150, "Edit Option:"));
    for (int i = 0; i < 11; ++i)
        t.controls.push_back(gen::radio(7260 + i, 14, 34 + 12 * i, 140, options[i], i == 0));
    AddGenTemplate(t);
    return BindGenDialog("DoEDCRDlg", DoEDCRDlg);
}

EDCRDlg::EDCRDlg(int unitId, unsigned accessMode)
    : GenDlg(726, accessMode, unitId, EdcrFields, std::size(EdcrFields))
{}

} // namespace vq4

int DoEDCRDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::EDCRDlg>(record, unitId, accessMode);
}

int DoEDCRTest()
{
    return vq4::RunGenTest(DoEDCRDlg, vq4::EdcrRecordSize);
}
