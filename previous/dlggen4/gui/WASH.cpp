// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The WASH dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/WASH.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits a solids washer's record of eight floats, which the rows cover completely. washRows1
// supplies the controls of template 1166 in InstallGenWASH and, through washFields1, the fields
// that WASHDlg gives to its base. DoWASHDlg then runs the dialog on the caller's record.
constexpr unsigned WashRecordSize = 32;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& washRows1()
{
    // The solid loss fraction is shown fourth but lies last in the record, at byte 28. The
    // temperature has its own quantity, which matters for a typed zero: 0 in degrees F is stored
    // as 459.67 R, while an empty box stores 0. The heat duty uses %12.4g, so 1234567 is shown as
    // 1.235e+06 and reads back as 1235000.
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 11660, nullptr, 0, GenControl::Plain}, "Select Thermal mode:"},
        {{4, kF, kText, 11661, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "LS-Ratio"},
        {{8, kF, kText, 11662, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Mixing efficiency"},
        {{28, kF, kText, 11663, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Solid loss fraction"},
        {{12, kF, kText, 11664, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Pressure out"},
        {{16, kF, kText, 11665, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure drop",
         false,
         nullptr,
         false,
         "(default=0)"},
        {{20, kF, kText, 11666, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature out",
         false,
         nullptr,
         false,
         "(for mode=1, only)"},
        {{24, kF, kText, 11667, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Heat duty",
         false,
         nullptr,
         false,
         "(calc in mode1, spec in mode2)"},
    };
    return rows;
}

const std::vector<GenField>& washFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(washRows1());
    return fields;
}

} // namespace

bool InstallGenWASH()
{
    {
        auto t = gen::dialog(1166, " SOLIDS WASHER (WASH) ", 300, 100);
        gen::layoutRows(t, washRows1(), 26, 10);
        // The leading digits repeat the stored index, and the notes beside temperature and heat
        // duty refer to these modes by number. Reordering the items would make both the notes and
        // existing records wrong.
        AddGenTemplate(t, {
                              {11660,
                               {"0 Adiabatic (no heat load)", "1 Isothermal, specify temperature",
                                "2 Specify heat load"}},
                          });
    }
    return BindGenDialog("DoWASHDlg", DoWASHDlg);
}

WASHDlg::WASHDlg(int unitId, unsigned accessMode)
    : GenDlg(1166, accessMode, unitId, washFields1().data(), washFields1().size())
{}

} // namespace vq4

int DoWASHDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::WASHDlg>(record, unitId, accessMode);
}

int DoWASHTest()
{
    return vq4::RunGenTest(DoWASHDlg, vq4::WashRecordSize);
}
