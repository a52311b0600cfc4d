// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The COMPHC dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/COMPHC.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned ComphcRecordSize = 106;
constexpr int ComphcFirstId = 6424;

/// The fields in the order of their exchange: the graphics box, the zone cut, the plot box,
/// then the 50 id slots.
const std::vector<GenField>& comphcFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {{0, gen::kI16, gen::kCheck, 6420},
                                   {102, gen::kI16, gen::kIndex, 6421},
                                   {104, gen::kI16, gen::kCheck, 6423}};
        for (unsigned k = 0; k < 50; ++k)
            f.push_back({2 + 2 * k, gen::kI16, gen::kIntText, ComphcFirstId + int(k), "%4d", 0,
                         GenControl::Int});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenCOMPHC()
{
    auto t = gen::dialog(642, " Composite Heat Curves ", 240, 260);
    t.controls.push_back(gen::check(6420, 9, 26, 160, "Select from flowsheet graphics ?"));
    t.controls.push_back(gen::group(9, 42, 120, 40, "Zone cut option:"));
    t.controls.push_back(gen::radio(6421, 17, 54, 100, "Temperature cut", true));
    t.controls.push_back(gen::radio(6422, 17, 66, 100, "Enthalpy cut", false));
    t.controls.push_back(gen::check(6423, 9, 90, 160, "Plot individual heat curve ?    "));
    t.controls.push_back(gen::label(9, 111, 160, "Enter the unit op. ID's:"));
    // Five columns of ten, filled column by column.
    const int columns[] = {9, 32, 54, 77, 99};
    for (int k = 0; k < 50; ++k) {
        auto e = gen::edit(ComphcFirstId + k, columns[k / 10], 125 + 13 * (k % 10), 20);
        e.cy = 12;
        t.controls.push_back(e);
    }
    AddGenTemplate(t);
    return BindGenDialog("DoCOMPHCDlg", DoCOMPHCDlg);
}

COMPHCDlg::COMPHCDlg(int unitId, unsigned accessMode)
    : GenDlg(642, accessMode, unitId, comphcFields().data(), comphcFields().size())
{}

} // namespace vq4

int DoCOMPHCDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::COMPHCDlg>(record, unitId, accessMode);
}

int DoCOMPHCTest()
{
    return vq4::RunGenTest(DoCOMPHCDlg, vq4::ComphcRecordSize);
}
