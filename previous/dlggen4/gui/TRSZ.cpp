// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TRSZ dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/TRSZ.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned TrszRecordSize = 4;

const std::vector<gen::Row>& trszRows()
{
    static const std::vector<gen::Row> rows = {
        {{2, gen::kI16, gen::kIntText, 11463, "%2d", 0, GenControl::IRange, 1, 10},
         "No. of sections",
         true},
    };
    return rows;
}

const std::vector<GenField>& trszFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {{0, gen::kI16, gen::kIndex, 11460}};
        for (const GenField& g : gen::fieldsOf(trszRows()))
            f.push_back(g);
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenTRSZ()
{
    auto t = gen::dialog(1146, " Tray Sizing ", 180, 110);
    t.controls.push_back(gen::group(6, 22, 120, 46, "Tray Type:"));
    const char* kinds[] = {"Valve Tray", "Sieve Tray", "Bubble Cap Tray"};
    for (int i = 0; i < 3; ++i)
        t.controls.push_back(gen::radio(11460 + i, 14, 32 + 11 * i, 100, kinds[i], i == 0));
    gen::layoutRows(t, trszRows(), 76, 1);
    AddGenTemplate(t);
    return BindGenDialog("DoTRSZDlg", DoTRSZDlg);
}

TRSZDlg::TRSZDlg(int unitId, unsigned accessMode)
    : GenDlg(1146, accessMode, unitId, trszFields().data(), trszFields().size())
{}

} // namespace vq4

int DoTRSZDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::TRSZDlg>(record, unitId, accessMode);
}

int DoTRSZTest()
{
    return vq4::RunGenTest(DoTRSZDlg, vq4::TrszRecordSize);
}
