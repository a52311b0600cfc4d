// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PPRO dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/PPRO.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned PproRecordSize = 16;

const std::vector<gen::Row>& pproRows()
{
    constexpr GenControl T = GenControl::Temperature;
    static const std::vector<gen::Row> rows = {
        {{0, gen::kF, gen::kIndex, 8880},
         "Select one:",
         false,
         nullptr,
         false,
         nullptr,
         "Vapor pressure|Vapor density|Liquid density|Vapor viscosity|Liquid viscosity|"
         "Vapor thermal conductivity|Liquid thermal conductivity|Liquid surface tension|"
         "Liquid heat capacity|Vapor heat capacity"},
        {{4, gen::kF, gen::kText, 8890, "%11.3f", EUI_TEMPERATURE, T},
         "T min",
         false,
         "Temperature range:"},
        {{8, gen::kF, gen::kText, 8891, "%11.3f", EUI_TEMPERATURE, T}, "T max"},
        {{12, gen::kF, gen::kText, 8892, "%3.0f", 0, GenControl::Float}, "No. of points"},
    };
    return rows;
}

const std::vector<GenField>& pproFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pproRows());
    return fields;
}

} // namespace

bool InstallGenPPRO()
{
    auto t = gen::dialog(888, "Properties Options", 230, 220);
    gen::layoutRows(t, pproRows(), 26, 16);
    AddGenTemplate(t);
    return BindGenDialog("DoPPRODlg", DoPPRODlg);
}

PPRODlg::PPRODlg(int unitId, unsigned accessMode)
    : GenDlg(888, accessMode, unitId, pproFields().data(), pproFields().size())
{}

} // namespace vq4

int DoPPRODlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::PPRODlg>(record, unitId, accessMode);
}

int DoPPROTest()
{
    return vq4::RunGenTest(DoPPRODlg, vq4::PproRecordSize);
}
