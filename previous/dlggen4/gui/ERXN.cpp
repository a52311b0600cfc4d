// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ERXN dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/ERXN.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned ErxnRecordSize = 152;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& erxnRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 7440, nullptr, 0, GenControl::Components}, "Base component"},
        {{16, kF, kText, 7441, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "A"},
        {{20, kF, kText, 7442, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "B"},
        {{4, kF, kText, 7443, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Heat of reaction"},
        {{8, kF, kText, 7444, "%12.4e", EUI_DELTA_T, kFloatEdit}, "Approach delta T"},
        {{12, kF, kText, 7445, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Frac.approach"},
        {{24, kF, kText, 7446, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Frac.conversion"},
        {{32, kF, kIndex, 7447, nullptr, 0, GenControl::Components},
         "Comp 1",
         false,
         "Comp, Stoich. and Exp.factor of each row:"},
        {{36, kF, kText, 7448, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 1"},
        {{40, kF, kText, 7449, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 1"},
        {{44, kF, kIndex, 7450, nullptr, 0, GenControl::Components}, "Comp 2"},
        {{48, kF, kText, 7451, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 2"},
        {{52, kF, kText, 7452, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 2"},
        {{56, kF, kIndex, 7453, nullptr, 0, GenControl::Components}, "Comp 3"},
        {{60, kF, kText, 7454, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 3"},
        {{64, kF, kText, 7455, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 3"},
        {{68, kF, kIndex, 7456, nullptr, 0, GenControl::Components}, "Comp 4"},
        {{72, kF, kText, 7457, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 4"},
        {{76, kF, kText, 7458, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 4"},
        {{80, kF, kIndex, 7459, nullptr, 0, GenControl::Components}, "Comp 5"},
        {{84, kF, kText, 7460, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 5"},
        {{88, kF, kText, 7461, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 5"},
        {{92, kF, kIndex, 7462, nullptr, 0, GenControl::Components}, "Comp 6"},
        {{96, kF, kText, 7463, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 6"},
        {{100, kF, kText, 7464, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 6"},
        {{104, kF, kIndex, 7465, nullptr, 0, GenControl::Components}, "Comp 7"},
        {{108, kF, kText, 7466, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 7"},
        {{112, kF, kText, 7467, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 7"},
        {{116, kF, kIndex, 7468, nullptr, 0, GenControl::Components}, "Comp 8"},
        {{120, kF, kText, 7469, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 8"},
        {{124, kF, kText, 7470, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 8"},
        {{128, kF, kIndex, 7471, nullptr, 0, GenControl::Components}, "Comp 9"},
        {{132, kF, kText, 7472, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 9"},
        {{136, kF, kText, 7473, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 9"},
        {{140, kF, kIndex, 7474, nullptr, 0, GenControl::Components}, "Comp 10"},
        {{144, kF, kText, 7475, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 10"},
        {{148, kF, kText, 7476, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 10"},
    };
    return rows;
}

const std::vector<GenField>& erxnFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(erxnRows1());
    return fields;
}

} // namespace

bool InstallGenERXN()
{
    {
        auto t = gen::dialog(744, " Reaction %u: Equilibrium Data ", 300, 100);
        gen::layoutRows(t, erxnRows1(), 26, 19);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoERXNDlg", DoERXNDlg);
}

ERXNDlg::ERXNDlg(int unitId, unsigned accessMode)
    : GenDlg(744, accessMode, unitId, erxnFields1().data(), erxnFields1().size())
{}

} // namespace vq4

int DoERXNDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::ERXNDlg>(record, unitId, accessMode);
}

int DoERXNTest()
{
    return vq4::RunGenTest(DoERXNDlg, vq4::ErxnRecordSize);
}
