// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SOLID dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/SOLID.h"

#include "previous/dlggen4/gui/GenInstalls.h"

#include <algorithm>
#include <vector>

namespace vq4 {
namespace {

constexpr unsigned SolidRecordSize = 40;

const std::vector<GenField>& solidFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        for (unsigned k = 0; k < 20; ++k)
            f.push_back({2 * k, gen::kI16, gen::kIndex, int(10790 + k), nullptr, 0,
                         GenControl::Components});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenSOLID()
{
    auto t = gen::dialog(1079, " Solid Components ", 300, 200);
    t.controls.push_back(gen::label(6, 8, 200, "Enter solids in component list"));
    const std::vector<GenField>& f = solidFields();
    gen::grid(t, std::vector<GenField>(f.begin(), f.begin() + 10), {}, 6, 26, 10, 0, 120, 140);
    gen::grid(t, std::vector<GenField>(f.begin() + 10, f.end()), {}, 146, 26, 10, 0, 120, 140);
    t.cy = std::max(t.cy, 26 + 10 * 13 + 8);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoSOLIDDlg", DoSOLIDDlg);
}

SOLIDDlg::SOLIDDlg(int unitId, unsigned accessMode)
    : GenDlg(1079, accessMode, unitId, solidFields().data(), solidFields().size())
{}

} // namespace vq4

int DoSOLIDDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::SOLIDDlg>(record, unitId, accessMode);
}

int DoSOLIDTest()
{
    return vq4::RunGenTest(DoSOLIDDlg, vq4::SolidRecordSize);
}
