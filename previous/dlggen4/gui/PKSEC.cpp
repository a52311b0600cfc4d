// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PKSEC dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/PKSEC.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned PksecRecordSize = 4;

const std::vector<gen::Row>& pksecRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIntText, 8820, "%2d", 0, GenControl::IRange, 1, 10},
         "No. of sections"},
    };
    return rows;
}

const std::vector<GenField>& pksecFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = gen::fieldsOf(pksecRows());
        f.push_back({2, gen::kI16, gen::kIndex, 8821});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenPKSEC()
{
    auto t = gen::dialog(882, " Packing ", 184, 79);
    gen::layoutRows(t, pksecRows(), 22, 1);
    t.controls.push_back(gen::group(6, 38, 172, 34, "Correlation:"));
    t.controls.push_back(
        gen::radio(8821, 14, 48, 160, "Sherwood-Eckert for Random Packings", true));
    t.controls.push_back(
        gen::radio(8822, 14, 59, 160, "Mackowiak for Structured/Random Packings", false));
    AddGenTemplate(t);
    return BindGenDialog("DoPKSECDlg", DoPKSECDlg);
}

PKSECDlg::PKSECDlg(int unitId, unsigned accessMode)
    : GenDlg(882, accessMode, unitId, pksecFields().data(), pksecFields().size())
{}

} // namespace vq4

int DoPKSECDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::PKSECDlg>(record, unitId, accessMode);
}

int DoPKSECTest()
{
    return vq4::RunGenTest(DoPKSECDlg, vq4::PksecRecordSize);
}
