// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The HCUR dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/HCUR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned HcurRecordSize = 4;

using gen::kI16;
using gen::kIndex;
using gen::kIntText;

const std::vector<gen::Row>& hcurRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kI16, kIntText, 7710, "%2d", EUI_NO_UNITS, GenControl::Int}, "No. of points"},
        {{2, kI16, kIndex, 7711, nullptr, 0, GenControl::Plain},
         "Zone cut option:",
         false,
         nullptr,
         false,
         nullptr,
         "Temperature cut|H cut with dew/bubble points|Equal H cut"},
    };
    return rows;
}

const std::vector<GenField>& hcurFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(hcurRows1());
    return fields;
}

} // namespace

bool InstallGenHCUR()
{
    {
        auto t = gen::dialog(771, " Heat Curves ", 300, 100);
        gen::layoutRows(t, hcurRows1(), 26, 6);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoHCURDlg", DoHCURDlg);
}

HCURDlg::HCURDlg(int unitId, unsigned accessMode)
    : GenDlg(771, accessMode, unitId, hcurFields1().data(), hcurFields1().size())
{}

} // namespace vq4

int DoHCURDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::HCURDlg>(record, unitId, accessMode);
}

int DoHCURTest()
{
    return vq4::RunGenTest(DoHCURDlg, vq4::HcurRecordSize);
}
