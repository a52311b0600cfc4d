// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DRYE dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/DRYE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned DryeRecordSize = 28;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& dryeRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 6950, nullptr, 0, GenControl::Plain}, "Select mode:"},
        {{4, kF, kText, 6951, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Prod. moisture frac"},
        {{8, kF, kText, 6952, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Final vapor moisture",
         false,
         nullptr,
         false,
         "(for mode=0, only)"},
        {{12, kF, kText, 6953, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Final solid temp"},
        {{16, kF, kText, 6954, "%12.4g", EUI_HEAT_RATE, kFloatEdit}, "Heat loss"},
        {{20, kF, kText, 6955, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure drop"},
        {{24, kF, kText, 6956, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Moisture component"},
    };
    return rows;
}

const std::vector<GenField>& dryeFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(dryeRows1());
    return fields;
}

} // namespace

bool InstallGenDRYE()
{
    {
        auto t = gen::dialog(695, " Dryer (DRYE) ", 300, 100);
        gen::layoutRows(t, dryeRows1(), 26, 12);
        t.controls.push_back(gen::label(6, t.cy, 200, "NOTE:"));
        t.controls.push_back(gen::label(6, t.cy + 12, 200, "First  input stream = vapor"));
        t.controls.push_back(gen::label(6, t.cy + 24, 200, "Second input stream = wet solids"));
        t.cy += 40;
        AddGenTemplate(t, {
                              {6950,
                               {"0 Specify final vapor moisture, calculate vapor flow",
                                "1 Specify air flow, calculate final vapor moisture"}},
                          });
    }
    return BindGenDialog("DoDRYEDlg", DoDRYEDlg);
}

DRYEDlg::DRYEDlg(int unitId, unsigned accessMode)
    : GenDlg(695, accessMode, unitId, dryeFields1().data(), dryeFields1().size())
{}

} // namespace vq4

int DoDRYEDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::DRYEDlg>(record, unitId, accessMode);
}

int DoDRYETest()
{
    return vq4::RunGenTest(DoDRYEDlg, vq4::DryeRecordSize);
}
