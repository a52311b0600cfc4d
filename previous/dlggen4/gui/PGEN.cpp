// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PGEN dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/PGEN.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits the settings of a phase generator: a flash mode, the lower and upper bounds of two
// parameters and a point count. One row table drives both the layout and the transfer to the
// record. InstallGenPGEN registers template 861 with the mode texts, and PGENDlg opens that
// template by number.
constexpr unsigned PgenRecordSize = 24;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndexPlus1;
using gen::kText;

const std::vector<gen::Row>& pgenRows1()
{
    // Six 4-byte floats make up the 24 bytes, so even the mode and the point count are stored as
    // floats. The bounds carry no unit because the mode decides what they measure: parameter 1 is
    // a vapour fraction in mode 1 but a temperature in mode 2.
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndexPlus1, 8610, nullptr, 0, GenControl::Plain}, "                Flash Mode"},
        {{4, kF, kText, 8611, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Param 1 lower",
         false,
         "Lower Bound                                 Upper Bound"},
        {{8, kF, kText, 8612, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Param 1 upper"},
        {{12, kF, kText, 8613, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Param 2 lower"},
        {{16, kF, kText, 8614, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Param 2 upper"},
        {{20, kF, kText, 8615, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No of points"},
    };
    return rows;
}

const std::vector<GenField>& pgenFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pgenRows1());
    return fields;
}

} // namespace

bool InstallGenPGEN()
{
    {
        auto t = gen::dialog(861, " Phase Generator (PGEN)", 300, 100);
        gen::layoutRows(t, pgenRows1(), 26, 8);
        // The number printed in each text equals the stored mode, since the index is saved plus
        // one: the fourth text, at index 3, is stored as 4.0. Keep the order and the printed
        // numbers together.
        AddGenTemplate(
            t, {
                   {8610,
                    {"1  Specify V/F(Par 1) & P(Par 2)", "2  Specify   T(Par 1) & P(Par 2)",
                     "3  Specify   T(Par 1) & H(Par 2)", "4  Specify V/F(Par 1) & T(Par 2)",
                     "5  Specify   P(Par 1) & H(Par 2)", "6  Specify   P(Par 1) [Isentropic]",
                     "7  Specify   T(Par 1) [Isentropic]"}},
               });
    }
    return BindGenDialog("DoPGENDlg", DoPGENDlg);
}

PGENDlg::PGENDlg(int unitId, unsigned accessMode)
    : GenDlg(861, accessMode, unitId, pgenFields1().data(), pgenFields1().size())
{}

} // namespace vq4

int DoPGENDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::PGENDlg>(record, unitId, accessMode);
}

int DoPGENTest()
{
    return vq4::RunGenTest(DoPGENDlg, vq4::PgenRecordSize);
}
