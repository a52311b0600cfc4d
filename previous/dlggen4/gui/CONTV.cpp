// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CONTV dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/CONTV.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned ContvRecordSize = 18;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

const std::vector<gen::Row>& contvRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 6600, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Downstream pressure"},
        {{4, kF, kText, 6601, "%12.4f", EUI_NO_UNITS, GenControl::PosFloat},
         "Critical flow factor"},
        {{8, kF, kText, 6602, "%12.8f", EUI_NO_UNITS, GenControl::PosFloat}, "Correction factor"},
        {{14, kF, kText, 6605, "%12.4f", EUI_LENGTH, kFloatEdit}, "Static head"},
    };
    return rows;
}

const std::vector<GenField>& contvFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = gen::fieldsOf(contvRows());
        // The seat, 1 single and 2 double (0 taken as single), in the packed int16 at byte 12.
        f.push_back({12, gen::kI16, gen::kIndexPlus1, 6603});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenCONTV()
{
    auto t = gen::dialog(660, " Stream %u: Control Valve Sizing ", 240, 120);
    gen::layoutRows(t, contvRows(), 6, 4);
    t.controls.push_back(gen::group(6, 66, 160, 34, "Seat:"));
    t.controls.push_back(gen::radio(6603, 14, 76, 140, "Single-seat", true));
    t.controls.push_back(gen::radio(6604, 14, 87, 140, "Double-seat", false));
    AddGenTemplate(t);
    return BindGenDialog("DoCONTVDlg", DoCONTVDlg);
}

CONTVDlg::CONTVDlg(int id, unsigned accessMode)
    : GenDlg(660, accessMode, id, contvFields().data(), contvFields().size())
{}

} // namespace vq4

int DoCONTVDlg(void* record, int id, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CONTVDlg>(record, id, accessMode);
}

int DoCONTVTest()
{
    return vq4::RunGenTest(DoCONTVDlg, vq4::ContvRecordSize);
}
