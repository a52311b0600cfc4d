// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The KPOLYX dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/KPOLYX.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq4 {
namespace {

constexpr unsigned KpolyxRecordSize = 12;

const std::vector<gen::Row>& kpolyxRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kF, gen::kIndexPlus1, 7960}, "Equation Type:"},
        {{4, gen::kF, gen::kIndex, 7961}, "Temperature Unit:"},
        {{8, gen::kF, gen::kText, 7962, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Reference pressure"},
    };
    return rows;
}

const std::vector<GenField>& kpolyxFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(kpolyxRows());
    return fields;
}

} // namespace

bool InstallGenKPOLYX()
{
    auto t = gen::dialog(796, " KPOLY ", 330, 80);
    gen::layoutRows(t, kpolyxRows(), 26, 6);
    // The equation forms are wide; their list takes the width of the dialog.
    for (auto& c : t.controls)
        if (c.id == 7960)
            c.cx = 240;
    t.cx = std::max(t.cx, 340);
    gen::fitButtons(t);
    const char* rhs = " = A + B*T + C*T*T + D*T*T*T + E*T*T*T*T";
    std::vector<std::string> forms;
    for (const char* k :
         {"K              ", "Log10(K)       ", "Ln(K)          ", "Sqrt(K)        ",
          "Cubic root(K)  ", "Sqrt(K/T)      ", "Cubic roor(K/T)"})
        forms.push_back(std::string(k) + rhs);
    AddGenTemplate(t, {{7960, forms}, {7961, {"Deg R", "Deg K", "Deg F", "Deg C"}}});
    return BindGenDialog("DoKPOLYXDlg", DoKPOLYXDlg);
}

KPOLYXDlg::KPOLYXDlg(int unitId, unsigned accessMode)
    : GenDlg(796, accessMode, unitId, kpolyxFields().data(), kpolyxFields().size())
{}

} // namespace vq4

int DoKPOLYXDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::KPOLYXDlg>(record, unitId, accessMode);
}

int DoKPOLYXTest()
{
    return vq4::RunGenTest(DoKPOLYXDlg, vq4::KpolyxRecordSize);
}
