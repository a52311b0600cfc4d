// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RINT dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/RINT.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Maps nine consecutive 16-bit words to two range-checked counts and seven unit or flag choices.
// One row table feeds both the layout in the installer and the field list given to the dialog, so
// a control and its place in the record are stated together. The choice texts are supplied apart
// from the rows, when template 1020 is registered, and are tied to them by control id.
constexpr unsigned RintRecordSize = 18;

using gen::kI16;
using gen::kIndex;
using gen::kIntText;

const std::vector<gen::Row>& rintRows1()
{
    // The rows stand in screen order, which departs from record order near the end: the word at 16
    // is shown ahead of those at 12 and 14, so that it comes under the vapor heading. Offsets must
    // therefore be read from the rows, never counted from their position.
    static const std::vector<gen::Row> rows = {
        {{0, kI16, kIntText, 10200, "%3d", EUI_NO_UNITS, GenControl::IRange, 0, 100},
         "No. of liquid reactions"},
        {{2, kI16, kIntText, 10201, "%3d", EUI_NO_UNITS, GenControl::IRange, 0, 100},
         "No. of vapor reactions"},
        {{4, kI16, kIndex, 10202, nullptr, 0, GenControl::Plain},
         "Molar Flow Unit:",
         false,
         "Units selection for rate equations:"},
        {{6, kI16, kIndex, 10203, nullptr, 0, GenControl::Plain}, "Activation energy:"},
        {{8, kI16, kIndex, 10204, nullptr, 0, GenControl::Plain}, "Volume Unit:"},
        {{10, kI16, kIndex, 10205, nullptr, 0, GenControl::Plain}, "Time Unit:"},
        {{16, kI16, kIndex, 10206, nullptr, 0, GenControl::Plain},
         "Concentration Flag:",
         false,
         "For vapor phase reactions:"},
        {{12, kI16, kIndex, 10207, nullptr, 0, GenControl::Plain}, "Pressure Units:"},
        {{14, kI16, kIndex, 10208, nullptr, 0, GenControl::Plain},
         "Temperature Units:",
         false,
         "For Equilibrium reactions:"},
    };
    return rows;
}

// Built on first use and kept for the life of the program; the constructor calls this twice, for
// data() and size(), and both calls must see the same vector.
const std::vector<GenField>& rintFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(rintRows1());
    return fields;
}

} // namespace

bool InstallGenRINT()
{
    {
        auto t = gen::dialog(1020, " General Data - Reactive Dist. ", 300, 100);
        gen::layoutRows(t, rintRows1(), 26, 16);
        // The number at the start of a text equals its zero-based place in the list, so "4. Bar"
        // is the fifth pressure unit. Inserting or reordering texts would change what existing
        // records mean.
        AddGenTemplate(
            t,
            {
                {10202, {"0. Lb-moles", "1. K-moles", "2. Gm-moles"}},
                {10203,
                 {"0. Btu", "1. KBtu", "2. MMBtu", "3. Joules", "4. K Joules", "5. M Joules",
                  "6. Cal", "7. K Cal", "8. M Cal"}},
                {10204, {"0. Cubic feet", "1. Cubic meters", "2. Liters", "3. Cubic centimeters"}},
                {10205, {"0. Hours", "1. Minutes", "2. Seconds"}},
                {10206, {"0. moles/volume", "1. partial pressure"}},
                {10207,
                 {"0. Psia", "1. Atm", "2. Psig", "3. mmHg", "4. Bar", "5. K Pascal", "6. M Pascal",
                  "7. Pascal", "8. Kg/cm2"}},
                {10208,
                 {"0. Degrees Rankine", "1. Degrees Kelvin", "2. Degrees Farenheit",
                  "3. Degrees Celsius"}},
            });
    }
    return BindGenDialog("DoRINTDlg", DoRINTDlg);
}

RINTDlg::RINTDlg(int unitId, unsigned accessMode)
    : GenDlg(1020, accessMode, unitId, rintFields1().data(), rintFields1().size())
{}

} // namespace vq4

int DoRINTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RINTDlg>(record, unitId, accessMode);
}

int DoRINTTest()
{
    return vq4::RunGenTest(DoRINTDlg, vq4::RintRecordSize);
}
