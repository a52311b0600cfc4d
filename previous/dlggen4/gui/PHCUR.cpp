// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PHCUR dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/PHCUR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Sets how the heat curves of an exchanger are cut into zones and plotted. Three 16-bit words are
// described by one row table, which gives PHCURDlg its fields and InstallGenPHCUR its layout; both
// use template number 862.
constexpr unsigned PhcurRecordSize = 6;

using gen::kI16;
using gen::kIndex;
using gen::kIntText;

const std::vector<gen::Row>& phcurRows1()
{
    // The two options are stored from 0, so "Equal H cut" is 2. The control ids jump from 8621 to
    // 8624, which leaves one number for each of the three zone cut choices; a fourth choice would
    // run into the id of the plot option.
    static const std::vector<gen::Row> rows = {
        {{0, kI16, kIntText, 8620, "%2d", EUI_NO_UNITS, GenControl::Int}, "No. of points"},
        {{2, kI16, kIndex, 8621, nullptr, 0, GenControl::Plain},
         "Zone cut option:",
         false,
         nullptr,
         false,
         nullptr,
         "Temperature cut|H cut with dew/bubble points|Equal H cut"},
        {{4, kI16, kIndex, 8624, nullptr, 0, GenControl::Plain},
         "Plot option:",
         false,
         nullptr,
         false,
         nullptr,
         "Plot X-axis = DelH, Y-axis = Temp|Plot X-axis = % Length, Y-axis = Temp"},
    };
    return rows;
}

const std::vector<GenField>& phcurFields1()
{
    // Built from the row table on first use and then kept for the life of the program, so the
    // pointer handed to GenDlg stays valid.
    static const std::vector<GenField> fields = gen::fieldsOf(phcurRows1());
    return fields;
}

} // namespace

bool InstallGenPHCUR()
{
    {
        auto t = gen::dialog(862, " Heat Curves ", 300, 100);
        gen::layoutRows(t, phcurRows1(), 26, 10);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoPHCURDlg", DoPHCURDlg);
}

PHCURDlg::PHCURDlg(int unitId, unsigned accessMode)
    : GenDlg(862, accessMode, unitId, phcurFields1().data(), phcurFields1().size())
{}

} // namespace vq4

int DoPHCURDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::PHCURDlg>(record, unitId, accessMode);
}

int DoPHCURTest()
{
    return vq4::RunGenTest(DoPHCURDlg, vq4::PhcurRecordSize);
}
