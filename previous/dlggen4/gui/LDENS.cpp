// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The LDENS dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/LDENS.h"

#include "previous/dlggen4/gui/GenInstalls.h"

#include <algorithm>
#include <vector>

namespace vq4 {
namespace {

constexpr unsigned LdensRecordSize = 18;

const std::vector<gen::Row>& ldensRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIndexPlus1, 8140}, "Liquid Density Model"},
        {{2, gen::kI16, gen::kIndex, 8141}, "Liquid Viscosity Model"},
        {{4, gen::kI16, gen::kIndex, 8142}, "Vapor Viscosity Model"},
        {{6, gen::kI16, gen::kIndex, 8144}, "Liquid Thermal Conductivity Model"},
        {{8, gen::kI16, gen::kIndex, 8145}, "Vapor Thermal Conductivity Model"},
        {{10, gen::kI16, gen::kIndex, 8147}, "Liquid Surface Tension Model"},
        {{12, gen::kI16, gen::kCheck, 8143}, "Dean-Stiel pressure correction ?"},
        {{14, gen::kI16, gen::kIndex, 8146}, "Vap. Cond. High Press. Corr. Model"},
        {{16, gen::kI16, gen::kIntText, 8148, "%4d", 0, GenControl::Int}, "Reserved"},
    };
    return rows;
}

const std::vector<GenField>& ldensFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(ldensRows());
    return fields;
}

} // namespace

bool InstallGenLDENS()
{
    auto t = gen::dialog(814, " Transport Properties ", 300, 160);
    gen::layoutRows(t, ldensRows(), 26, 10);
    AddGenTemplate(t, {{8140, {"API Lu's Method", "Cavett", "Library", "Rackett"}},
                       {8141, {"Library", "Two_term", "Letsou & Stiel", "ASME"}},
                       {8142, {"Library", "Chapman-Euskog", "Thodos"}},
                       {8144, {"Library", "API procedure", "Hydrocarbon correlation"}},
                       {8145, {"Library", "API procedure"}},
                       {8146, {"No Correction", "API", "Stiel-Thodos"}},
                       {8147, {"Library", "Hakim", "Miller", "Hydrocarbon correlation"}}});
    return BindGenDialog("DoLDENSDlg", DoLDENSDlg);
}

LDENSDlg::LDENSDlg(int unitId, unsigned accessMode)
    : GenDlg(814, accessMode, unitId, ldensFields().data(), ldensFields().size())
{}

} // namespace vq4

int DoLDENSDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::LDENSDlg>(record, unitId, accessMode);
}

int DoLDENSTest()
{
    return vq4::RunGenTest(DoLDENSDlg, vq4::LdensRecordSize);
}
