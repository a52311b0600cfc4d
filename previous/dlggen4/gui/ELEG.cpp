// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ELEG dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/ELEG.h"

#include "previous/dlggen4/gui/GenInstalls.h"

#include <algorithm>
#include <vector>

namespace vq4 {
namespace {

constexpr unsigned ElegRecordSize = 28;

const std::vector<GenField>& elegFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        GenField reactions {0, gen::kI16, gen::kIntText, 7281, "%2d", 0, GenControl::IRange};
        reactions.low = 0;
        reactions.high = 30;
        f.push_back(reactions);
        for (unsigned k = 0; k < 10; ++k)
            f.push_back({6 + 2 * k, gen::kI16, gen::kIndex, int(7282 + k), nullptr, 0,
                         GenControl::Species});
        f.push_back({26, gen::kI16, gen::kIndex, 7280});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenELEG()
{
    auto t = gen::dialog(728, " Electrolytes ", 300, 170);
    const std::vector<GenField>& f = elegFields();
    gen::grid(t, {f[0]}, {"No. of reactions"}, 6, 26, 1, 110, 40, 0);
    gen::grid(t, {f[11]}, {"Electrolyte method"}, 6, 42, 1, 110, 80, 0);
    t.controls.push_back(
        gen::label(6, 62, 260, "Enter the species which may form a solid in solution"));
    gen::grid(t, std::vector<GenField>(f.begin() + 1, f.begin() + 11), {}, 6, 76, 5, 0, 120, 140);
    t.cy = std::max(t.cy, 76 + 5 * 13 + 8);
    gen::buttonsLast(t);
    AddGenTemplate(t, {{7280, {"Pitzer", "NRTL", "Ideal"}}});
    return BindGenDialog("DoELEGDlg", DoELEGDlg);
}

ELEGDlg::ELEGDlg(int unitId, unsigned accessMode)
    : GenDlg(728, accessMode, unitId, elegFields().data(), elegFields().size())
{}

} // namespace vq4

int DoELEGDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::ELEGDlg>(record, unitId, accessMode);
}

int DoELEGTest()
{
    return vq4::RunGenTest(DoELEGDlg, vq4::ElegRecordSize);
}
