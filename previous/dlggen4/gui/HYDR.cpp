// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The HYDR dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/HYDR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned HydrRecordSize = 16;

const std::vector<gen::Row>& hydrRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kF, gen::kText, 7900, "%11.3f", EUI_TEMPERATURE, GenControl::Temperature},
         "Fix temperature",
         false,
         "Case studies (optional):"},
        {{4, gen::kF, gen::kText, 7901, "%11.3f", EUI_PRESSURE, GenControl::Pressure},
         "Fix pressure"},
        {{8, gen::kF, gen::kIndex, 7902},
         "Inhibitor (optional):",
         false,
         nullptr,
         false,
         nullptr,
         "No inhibitor|Methanol|EG|DEG|TEG"},
        {{12, gen::kF, gen::kText, 7907, "%11.3f", 0, GenControl::Float},
         "Weight percent of inhibitor"},
    };
    return rows;
}

const std::vector<GenField>& hydrFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(hydrRows());
    return fields;
}

} // namespace

bool InstallGenHYDR()
{
    auto t = gen::dialog(790, "Hydrate Options", 230, 150);
    gen::layoutRows(t, hydrRows(), 26, 11);
    AddGenTemplate(t);
    return BindGenDialog("DoHYDRDlg", DoHYDRDlg);
}

HYDRDlg::HYDRDlg(int unitId, unsigned accessMode)
    : GenDlg(790, accessMode, unitId, hydrFields().data(), hydrFields().size())
{}

} // namespace vq4

int DoHYDRDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::HYDRDlg>(record, unitId, accessMode);
}

int DoHYDRTest()
{
    return vq4::RunGenTest(DoHYDRDlg, vq4::HydrRecordSize);
}
