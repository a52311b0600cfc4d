// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RP1 dialog: its template, the three exclusion flags and the entries.
#include "previous/dlggen4/gui/RP1.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// Binds three adjacent flag bytes to three check boxes, with the field table written by hand and
// the controls made in a loop. Template 1021 and the constructor share that number, and the table
// and the loop share the control ids.
constexpr unsigned Rp1RecordSize = 3;

const GenField Rp1Fields[] = {
    {0, GenStore::Byte, GenTransfer::Check, 10210},
    {1, GenStore::Byte, GenTransfer::Check, 10211},
    {2, GenStore::Byte, GenTransfer::Check, 10212},
};

} // namespace

bool InstallGenRP1()
{
    auto t = gen::dialog(1021, " Topo/Conv/Therm ", 142, 109);
    const char* headings[] = {"Topology:", "Convergence:", "Thermodynamics:"};
    const char* boxes[] = {"Exclude topology", "Exclude convergence", "Exclude thermodynamics"};
    // Control ids rise with the byte offsets in Rp1Fields, so both must change together. For i = 2
    // the heading lands at y = 80 and its box, id 10212, at y = 92, which serves byte 2.
    for (int i = 0; i < 3; ++i) {
        t.controls.push_back(gen::label(9, 24 + 28 * i, 80, headings[i]));
        t.controls.push_back(gen::check(10210 + i, 17, 36 + 28 * i, 110, boxes[i]));
    }
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoRP1Dlg", DoRP1Dlg);
}

RP1Dlg::RP1Dlg(int unitId, unsigned accessMode)
    : GenDlg(1021, accessMode, unitId, Rp1Fields, std::size(Rp1Fields))
{}

RP1Dlg::~RP1Dlg() = default;

} // namespace vq4

int DoRP1Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RP1Dlg>(record, unitId, accessMode);
}

int DoRP1Test()
{
    return vq4::RunGenTest(DoRP1Dlg, vq4::Rp1RecordSize);
}
