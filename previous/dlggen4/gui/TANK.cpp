// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TANK dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/TANK.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits a 16-byte record of four floats, an outlet flow with its unit, a temperature and a
// pressure, in one dialog. A single table of rows yields both the template that InstallGenTANK
// registers and the fields that TANKDlg hands to its base, so control ids and offsets stay in
// step. The template number 1109 joins the two halves, and installation binds the C entry
// DoTANKDlg by name.
constexpr unsigned TankRecordSize = 16;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& tankRows1()
{
    // The flow at offset 4 has no fixed quantity, because the unit code at offset 0 says what it
    // is measured in.
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 11090, nullptr, 0, GenControl::Plain}, "Output flow rate units"},
        {{4, kF, kText, 11091, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Output flow rate"},
        {{8, kF, kText, 11092, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Output temperature"},
        {{12, kF, kText, 11093, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Output pressure"},
    };
    return rows;
}

const std::vector<GenField>& tankFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(tankRows1());
    return fields;
}

} // namespace

bool InstallGenTANK()
{
    {
        auto t = gen::dialog(1109, " TANK ", 300, 100);
        gen::layoutRows(t, tankRows1(), 26, 6);
        // The record keeps the position in this list, so "9 gpm liquid at STP" is stored as 9.
        // Reordering entries would change the meaning of existing records.
        AddGenTemplate(
            t, {
                   {11090,
                    {"0 Lbmol/hr", "1 kmol/hr", "2 mol/hr", "3 Lb/hr", "4 Kg/hr", "5 g/hr",
                     "6 SCFH vapor", "7 ft3/hr vapor", "8 m3/hr vapor", "9 gpm liquid at STP",
                     "10 gph liquid at STP", "11 BPSD", "12 m3/hr liquid at STP", "13 scmh vapor"}},
               });
    }
    return BindGenDialog("DoTANKDlg", DoTANKDlg);
}

TANKDlg::TANKDlg(int unitId, unsigned accessMode)
    : GenDlg(1109, accessMode, unitId, tankFields1().data(), tankFields1().size())
{}

} // namespace vq4

int DoTANKDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::TANKDlg>(record, unitId, accessMode);
}

int DoTANKTest()
{
    return vq4::RunGenTest(DoTANKDlg, vq4::TankRecordSize);
}
