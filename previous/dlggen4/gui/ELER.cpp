// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ELER dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/ELER.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned ElerRecordSize = 82;

using gen::kF;
using gen::kFloatEdit;
using gen::kI16;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& elerRows1()
{
    static const std::vector<gen::Row> rows = {
        {{80, kI16, kIndex, 7300, nullptr, 0, GenControl::Plain}, "K equation base"},
        {{0, kF, kText, 7301, "%12.4e", EUI_NO_UNITS, kFloatEdit},
         "A",
         false,
         "Ln K = A + B / T + C ln T + D * T + E * T * T "},
        {{4, kF, kText, 7302, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "B"},
        {{8, kF, kText, 7303, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "C"},
        {{12, kF, kText, 7304, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "D"},
        {{16, kF, kText, 7305, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "E"},
        {{20, kI16, kIndex, 7306, nullptr, 0, GenControl::Species},
         "Species 1",
         false,
         "Species and Stoich.:"},
        {{40, kF, kText, 7307, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 1"},
        {{22, kI16, kIndex, 7308, nullptr, 0, GenControl::Species}, "Species 2"},
        {{44, kF, kText, 7309, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 2"},
        {{24, kI16, kIndex, 7310, nullptr, 0, GenControl::Species}, "Species 3"},
        {{48, kF, kText, 7311, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 3"},
        {{26, kI16, kIndex, 7312, nullptr, 0, GenControl::Species}, "Species 4"},
        {{52, kF, kText, 7313, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 4"},
        {{28, kI16, kIndex, 7314, nullptr, 0, GenControl::Species}, "Species 5"},
        {{56, kF, kText, 7315, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 5"},
        {{30, kI16, kIndex, 7316, nullptr, 0, GenControl::Species}, "Species 6"},
        {{60, kF, kText, 7317, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 6"},
        {{32, kI16, kIndex, 7318, nullptr, 0, GenControl::Species}, "Species 7"},
        {{64, kF, kText, 7319, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 7"},
        {{34, kI16, kIndex, 7320, nullptr, 0, GenControl::Species}, "Species 8"},
        {{68, kF, kText, 7321, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 8"},
        {{36, kI16, kIndex, 7322, nullptr, 0, GenControl::Species}, "Species 9"},
        {{72, kF, kText, 7323, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 9"},
        {{38, kI16, kIndex, 7324, nullptr, 0, GenControl::Species}, "Species 10"},
        {{76, kF, kText, 7325, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 10"},
    };
    return rows;
}

const std::vector<GenField>& elerFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(elerRows1());
    return fields;
}

} // namespace

bool InstallGenELER()
{
    {
        auto t = gen::dialog(730, " Reaction %u: Equilibrium Data ", 300, 100);
        gen::layoutRows(t, elerRows1(), 26, 14);
        AddGenTemplate(t, {
                              {7300, {"Molal", "Mole fraction"}},
                          });
    }
    return BindGenDialog("DoELERDlg", DoELERDlg);
}

ELERDlg::ELERDlg(int unitId, unsigned accessMode)
    : GenDlg(730, accessMode, unitId, elerFields1().data(), elerFields1().size())
{}

} // namespace vq4

int DoELERDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::ELERDlg>(record, unitId, accessMode);
}

int DoELERTest()
{
    return vq4::RunGenTest(DoELERDlg, vq4::ElerRecordSize);
}
