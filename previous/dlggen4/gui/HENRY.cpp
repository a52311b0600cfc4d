// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The HENRY dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/HENRY.h"

#include "previous/dlggen4/gui/GenInstalls.h"

#include <algorithm>
#include <vector>

namespace vq4 {
namespace {

constexpr unsigned HenryRecordSize = 40;

const std::vector<GenField>& henryFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        for (unsigned k = 0; k < 20; ++k)
            f.push_back(
                {2 * k, gen::kI16, gen::kIndex, int(7740 + k), nullptr, 0, GenControl::Components});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenHENRY()
{
    auto t = gen::dialog(774, " Henry's Components ", 300, 200);
    t.controls.push_back(gen::label(6, 8, 200, "Enter Henry's components"));
    const std::vector<GenField>& f = henryFields();
    gen::grid(t, std::vector<GenField>(f.begin(), f.begin() + 11), {}, 6, 26, 11, 0, 120, 140);
    gen::grid(t, std::vector<GenField>(f.begin() + 11, f.end()), {}, 146, 26, 11, 0, 120, 140);
    t.cy = std::max(t.cy, 26 + 11 * 13 + 8);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoHENRYDlg", DoHENRYDlg);
}

HENRYDlg::HENRYDlg(int unitId, unsigned accessMode)
    : GenDlg(774, accessMode, unitId, henryFields().data(), henryFields().size())
{}

} // namespace vq4

int DoHENRYDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::HENRYDlg>(record, unitId, accessMode);
}

int DoHENRYTest()
{
    return vq4::RunGenTest(DoHENRYDlg, vq4::HenryRecordSize);
}
