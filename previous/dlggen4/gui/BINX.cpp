// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The BINX dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/BINX.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>

namespace vq4 {
namespace {

constexpr unsigned BinxRecordSize = 48;

const std::vector<gen::Row>& binxRows()
{
    constexpr GenControl C = GenControl::Components;
    constexpr GenControl F = GenControl::Float;
    static const std::vector<gen::Row> rows = {
        {{0, gen::kF, gen::kIndex, 5360, nullptr, 0, C}, "Comp i", false, "Enter Components:"},
        {{4, gen::kF, gen::kIndex, 5361, nullptr, 0, C}, "Comp j"},
        {{8, gen::kF, gen::kIndex, 5362}, "Mode"},
        // The value and its estimate are a pressure or a temperature by the mode: kept as typed,
        // the tool converts them.
        {{12, gen::kF, gen::kText, 5363, "%12.4f", 0, F},
         "Spec.",
         false,
         "If mode = 0, specify pressure.",
         false,
         "If mode = 1, specify temperature."},
        {{16, gen::kF, gen::kText, 5364, "%12.4f", 0, F},
         "Estimation",
         false,
         "If mode = 0, enter T estimation.",
         false,
         "If mode = 1, enter P estimation."},
        {{20, gen::kF, gen::kText, 5365, "%3.0f", 0, F}, "No. of points"},
        {{24, gen::kF, gen::kText, 5366, "%12.4f", 0, F}, "X mole frac. from"},
        {{28, gen::kF, gen::kText, 5367, "%12.4f", 0, F}, "X mole frac. to"},
        {{32, gen::kF, gen::kCheck, 5368}, "Plot exprmnt data "},
        {{36, gen::kF, gen::kIndex, 5369, nullptr, 0, C},
         "Comp k",
         false,
         "For ternary plot only:"},
        {{40, gen::kF, gen::kText, 5370, "%12.4f", 0, F}, "Comp k mole frac."},
        {{44, gen::kF, gen::kIndex, 5371}, "Scale"},
    };
    return rows;
}

const std::vector<GenField>& binxFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(binxRows());
    return fields;
}

} // namespace

bool InstallGenBINX()
{
    auto t = gen::dialog(536, "TPXY Options", 330, 200);
    gen::layoutRows(t, binxRows(), 26, 17);
    // The mode-1 texts beside the value and its estimate take their whole width.
    for (auto& c : t.controls)
        if (c.text.rfind("If mode = 1", 0) == 0) {
            c.cx = 150;
            t.cx = std::max(t.cx, c.x + c.cx + 6);
        }
    gen::fitButtons(t);
    AddGenTemplate(t, {{5362, {"0. Constant pressure", "1. Constant temperature"}},
                       {5371, {"Mole fraction", "Weight fraction"}}});
    return BindGenDialog("DoBINXDlg", DoBINXDlg);
}

BINXDlg::BINXDlg(int unitId, unsigned accessMode)
    : GenDlg(536, accessMode, unitId, binxFields().data(), binxFields().size())
{}

} // namespace vq4

int DoBINXDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::BINXDlg>(record, unitId, accessMode);
}

int DoBINXTest()
{
    return vq4::RunGenTest(DoBINXDlg, vq4::BinxRecordSize);
}
