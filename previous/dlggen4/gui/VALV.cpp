// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The VALV dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/VALV.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned ValvRecordSize = 20;

const std::vector<gen::Row>& valvRows()
{
    using gen::kF;
    using gen::kText;
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 11520, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Pressure out",
         false,
         "Enter one of the options:"},
        {{12, kF, kText, 11521, "%12.4f", EUI_DELTA_P, gen::kFloatEdit}, "Pressure drop"},
        {{4, kF, kText, 11522, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Dew point temp"},
        {{8, kF, kText, 11523, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Bubble point temp"},
        {{16, kF, gen::kIndex, 11524}, "On/Off:"},
    };
    return rows;
}

const std::vector<GenField>& valvFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(valvRows());
    return fields;
}

} // namespace

bool InstallGenVALV()
{
    auto t = gen::dialog(1152, " VALVE (VALV) ", 218, 102);
    gen::layoutRows(t, valvRows(), 26, 6);
    AddGenTemplate(t, {{11524, {"0 On", "1 Off"}}});
    return BindGenDialog("DoVALVDlg", DoVALVDlg);
}

VALVDlg::VALVDlg(int unitId, unsigned accessMode)
    : GenDlg(1152, accessMode, unitId, valvFields().data(), valvFields().size())
{}

} // namespace vq4

int DoVALVDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::VALVDlg>(record, unitId, accessMode);
}

int DoVALVTest()
{
    return vq4::RunGenTest(DoVALVDlg, vq4::ValvRecordSize);
}
