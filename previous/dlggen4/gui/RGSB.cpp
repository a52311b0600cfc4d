// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGSB dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/RGSB.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned RgsbRecordSize = 10;

const std::vector<gen::Row>& rgsbRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIndex, 10170},
         "Options:",
         false,
         nullptr,
         false,
         nullptr,
         "Exit|Regress from UNIFAC|Regress TPXY VLE data|Regress TPX VLE data|Regress LLE "
         "data|Regress activity data"},
        {{2, gen::kI16, gen::kIntText, 10176, "%4d", 0, GenControl::Int}, "Component ID", true},
        {{4, gen::kI16, gen::kIntText, 10177, "%4d", 0, GenControl::Int}, "Component ID", true},
        {{6, gen::kI16, gen::kIntText, 10178, "%4d", 0, GenControl::Int}, "Component ID"},
        {{8, gen::kI16, gen::kIntText, 10179, "%4d", 0, GenControl::Int}, "Component ID"},
    };
    return rows;
}

const std::vector<GenField>& rgsbFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(rgsbRows());
    return fields;
}

} // namespace

bool InstallGenRGSB()
{
    auto t = gen::dialog(1017, " BIP Regression ", 220, 190);
    gen::layoutRows(t, rgsbRows(), 26, 20);
    AddGenTemplate(t);
    return BindGenDialog("DoRGSBDlg", DoRGSBDlg);
}

RGSBDlg::RGSBDlg(int unitId, unsigned accessMode)
    : GenDlg(1017, accessMode, unitId, rgsbFields().data(), rgsbFields().size())
{}

} // namespace vq4

int DoRGSBDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGSBDlg>(record, unitId, accessMode);
}

int DoRGSBTest()
{
    return vq4::RunGenTest(DoRGSBDlg, vq4::RgsbRecordSize);
}
