// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The HPOLYX dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/HPOLYX.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq4 {
namespace {

constexpr unsigned HpolyxRecordSize = 8;

const std::vector<gen::Row>& hpolyxRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIndexPlus1, 7770}, "Liq. H Equation Type:"},
        {{2, gen::kI16, gen::kIndexPlus1, 7771}, "Vap. H Equation Type:"},
        {{4, gen::kI16, gen::kIndex, 7772}, "Temperature Unit:"},
        {{6, gen::kI16, gen::kIndex, 7773}, "Enthalpy unit /mole"},
    };
    return rows;
}

const std::vector<GenField>& hpolyxFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(hpolyxRows());
    return fields;
}

/// The seven equation forms of an enthalpy, the last one's name as each list has it.
std::vector<std::string> hpolyxForms(const std::string& h, const char* last)
{
    const char* rhs = " = A + B*T + C*T*T + D*T*T*T + E*T*T*T*T";
    const std::string forms[] = {h,
                                 "Log10(" + h + ")",
                                 "Ln(" + h + ")",
                                 "Sqrt(" + h + ")",
                                 "Cubic root(" + h + ")",
                                 "Sqrt(" + h + "/T)",
                                 std::string(last) + "(" + h + "/T)"};
    std::vector<std::string> items;
    for (const std::string& f : forms)
        items.push_back(f + std::string(16 - f.size(), ' ') + rhs);
    return items;
}

} // namespace

bool InstallGenHPOLYX()
{
    auto t = gen::dialog(777, " HPOLY ", 340, 100);
    gen::layoutRows(t, hpolyxRows(), 26, 6);
    for (auto& c : t.controls)
        if (c.id == 7770 || c.id == 7771)
            c.cx = 240;
    t.cx = std::max(t.cx, 350);
    gen::fitButtons(t);
    AddGenTemplate(t, {{7770, hpolyxForms("HL", "Cubic root")},
                       {7771, hpolyxForms("HV", "Cubic roor")},
                       {7772, {"Deg R", "Deg K", "Deg F", "Deg C"}},
                       {7773,
                        {"Btu", "KBtu", "MMBtu", "J", "kJ", "MJ", "cal", "Kcal", "Mcal", "hp-h",
                         "Kw-h", "Mw-h"}}});
    return BindGenDialog("DoHPOLYXDlg", DoHPOLYXDlg);
}

HPOLYXDlg::HPOLYXDlg(int unitId, unsigned accessMode)
    : GenDlg(777, accessMode, unitId, hpolyxFields().data(), hpolyxFields().size())
{}

} // namespace vq4

int DoHPOLYXDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::HPOLYXDlg>(record, unitId, accessMode);
}

int DoHPOLYXTest()
{
    return vq4::RunGenTest(DoHPOLYXDlg, vq4::HpolyxRecordSize);
}
