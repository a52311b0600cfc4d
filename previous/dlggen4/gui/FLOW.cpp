// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The FLOW dialog: its template, the twelve basis flags and the entries.
#include "previous/dlggen4/gui/FLOW.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// Shows twelve one-byte flags as a single column of check boxes. One generated field table drives
// both the template's grid and the dialog's binding, so the ids agree without being written twice.
// The install function supplies the captions by position, which makes their order part of the
// record's layout.
constexpr unsigned FlowRecordSize = 12;

const std::vector<GenField>& flowFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        // Byte k goes with control 7600 + k: byte 7 is control 7607, whose caption is the eighth
        // label, "Std vap. vol. frac.".
        for (int k = 0; k < 12; ++k)
            f.push_back({unsigned(k), GenStore::Byte, GenTransfer::Check, 7600 + k});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenFLOW()
{
    auto t = gen::dialog(760, " Flow/Composition Options ", 159, 199);
    t.controls.push_back(gen::label(9, 22, 80, "Select options:"));
    // With 12 rows to a column there is no second column, so its step is 0. The last box sits at
    // 36 + 11 * 13 = 179.
    gen::grid(t, flowFields(),
              {"Mole flow rate", "Mass flow rate", "Std. liq. vol. flow", "Std. vap. vol. flow",
               "Mole fractions", "Mass fractions", "Std liq. vol. frac.", "Std vap. vol. frac.",
               "Mole %", "Mass %", "Std liq. vol. %", "Std vap. vol. %"},
              17, 36, 12, 0, 110, 0, 13);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoFLOWDlg", DoFLOWDlg);
}

FLOWDlg::FLOWDlg(int unitId, unsigned accessMode)
    : GenDlg(760, accessMode, unitId, flowFields().data(), flowFields().size())
{}

FLOWDlg::~FLOWDlg() = default;

} // namespace vq4

int DoFLOWDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::FLOWDlg>(record, unitId, accessMode);
}

int DoFLOWTest()
{
    return vq4::RunGenTest(DoFLOWDlg, vq4::FlowRecordSize);
}
