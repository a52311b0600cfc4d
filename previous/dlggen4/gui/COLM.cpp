// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The COLM dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/COLM.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned ColmRecordSize = 64;

const std::vector<gen::Row>& colmRows()
{
    using gen::kF;
    using gen::kFloatEdit;
    using gen::kText;
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 6360, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Colm No. of stgs"},
        {{4, kF, kText, 6361, "%12.4f", EUI_PRESSURE, P}, "Press of colm top"},
        {{8, kF, kText, 6362, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Column press drop"},
        {{12, kF, kText, 6363, "%12.4f", EUI_MOLE_RATE, kFloatEdit},
         "Bottom steam rate",
         false,
         "Steam:"},
        {{16, kF, kText, 6364, "%12.4f", EUI_TEMPERATURE, T}, "Steam temperature"},
        {{20, kF, kText, 6365, "%12.4f", EUI_PRESSURE, P}, "Steam pressure"},
        {{24, kF, kText, 6366, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "1st feed stage #",
         false,
         "Feed stages:"},
        {{28, kF, kText, 6367, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "2nd feed stage #"},
        {{32, kF, kText, 6368, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "3rd feed stage #"},
        {{36, kF, kText, 6369, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "4th feed stage #"},
        {{40, kF, kText, 6370, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "5th feed stage #"},
        {{44, kF, kText, 6371, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "6th feed stage #"},
        {{48, kF, kText, 6372, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "7th feed stage #"},
        {{52, kF, kText, 6373, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "8th feed stage #"},
        {{56, kF, kText, 6374, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "9th feed stage #"},
        {{60, kF, kText, 6375, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "10th feed stage #"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& colmFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(colmRows());
    return fields;
}

} // namespace

bool InstallGenCOLM()
{
    auto t = gen::dialog(636, " MAIN COLUMN ", 300, 100);
    gen::layoutRows(t, colmRows(), 26, 12);
    AddGenTemplate(t);
    return BindGenDialog("DoCOLMDlg", DoCOLMDlg);
}

COLMDlg::COLMDlg(int unitId, unsigned accessMode)
    : GenDlg(636, accessMode, unitId, colmFields().data(), colmFields().size())
{}

} // namespace vq4

int DoCOLMDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::COLMDlg>(record, unitId, accessMode);
}

int DoCOLMTest()
{
    return vq4::RunGenTest(DoCOLMDlg, vq4::ColmRecordSize);
}
