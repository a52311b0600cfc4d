// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The KRXN dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/KRXN.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned KrxnRecordSize = 240;

using gen::kF;
using gen::kFloatEdit;
using gen::kI16;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& krxnRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 8050, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Frequency factor"},
        {{4, kF, kText, 8051, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Activation energy"},
        {{8, kF, kText, 8052, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Beta"},
        {{16, kF, kText, 8053, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Heat of reaction"},
        {{20, kI16, kIndex, 8054, nullptr, 0, GenControl::Components}, "Component 1"},
        {{40, kF, kText, 8055, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stoich. 1"},
        {{80, kF, kText, 8056, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 1"},
        {{120, kF, kText, 8057, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 1"},
        {{160, kF, kText, 8058, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 1"},
        {{200, kF, kText, 8059, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 1"},
        {{22, kI16, kIndex, 8060, nullptr, 0, GenControl::Components}, "Component 2"},
        {{44, kF, kText, 8061, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stoich. 2"},
        {{84, kF, kText, 8062, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 2"},
        {{124, kF, kText, 8063, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 2"},
        {{164, kF, kText, 8064, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 2"},
        {{204, kF, kText, 8065, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 2"},
        {{24, kI16, kIndex, 8066, nullptr, 0, GenControl::Components}, "Component 3"},
        {{48, kF, kText, 8067, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stoich. 3"},
        {{88, kF, kText, 8068, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 3"},
        {{128, kF, kText, 8069, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 3"},
        {{168, kF, kText, 8070, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 3"},
        {{208, kF, kText, 8071, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 3"},
        {{26, kI16, kIndex, 8072, nullptr, 0, GenControl::Components}, "Component 4"},
        {{52, kF, kText, 8073, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stoich. 4"},
        {{92, kF, kText, 8074, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 4"},
        {{132, kF, kText, 8075, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 4"},
        {{172, kF, kText, 8076, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 4"},
        {{212, kF, kText, 8077, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 4"},
        {{28, kI16, kIndex, 8078, nullptr, 0, GenControl::Components}, "Component 5"},
        {{56, kF, kText, 8079, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stoich. 5"},
        {{96, kF, kText, 8080, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 5"},
        {{136, kF, kText, 8081, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 5"},
        {{176, kF, kText, 8082, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 5"},
        {{216, kF, kText, 8083, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 5"},
        {{30, kI16, kIndex, 8084, nullptr, 0, GenControl::Components}, "Component 6"},
        {{60, kF, kText, 8085, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stoich. 6"},
        {{100, kF, kText, 8086, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 6"},
        {{140, kF, kText, 8087, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 6"},
        {{180, kF, kText, 8088, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 6"},
        {{220, kF, kText, 8089, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 6"},
        {{32, kI16, kIndex, 8090, nullptr, 0, GenControl::Components}, "Component 7"},
        {{64, kF, kText, 8091, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stoich. 7"},
        {{104, kF, kText, 8092, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 7"},
        {{144, kF, kText, 8093, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 7"},
        {{184, kF, kText, 8094, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 7"},
        {{224, kF, kText, 8095, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 7"},
        {{34, kI16, kIndex, 8096, nullptr, 0, GenControl::Components}, "Component 8"},
        {{68, kF, kText, 8097, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stoich. 8"},
        {{108, kF, kText, 8098, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 8"},
        {{148, kF, kText, 8099, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 8"},
        {{188, kF, kText, 8100, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 8"},
        {{228, kF, kText, 8101, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 8"},
        {{36, kI16, kIndex, 8102, nullptr, 0, GenControl::Components}, "Component 9"},
        {{72, kF, kText, 8103, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stoich. 9"},
        {{112, kF, kText, 8104, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 9"},
        {{152, kF, kText, 8105, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 9"},
        {{192, kF, kText, 8106, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 9"},
        {{232, kF, kText, 8107, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 9"},
        {{38, kI16, kIndex, 8108, nullptr, 0, GenControl::Components}, "Component 10"},
        {{76, kF, kText, 8109, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stoich. 10"},
        {{116, kF, kText, 8110, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 10"},
        {{156, kF, kText, 8111, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 10"},
        {{196, kF, kText, 8112, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 10"},
        {{236, kF, kText, 8113, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 10"},
    };
    return rows;
}

const std::vector<GenField>& krxnFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(krxnRows1());
    return fields;
}

} // namespace

bool InstallGenKRXN()
{
    {
        auto t = gen::dialog(805, " Reaction %u: Kinetic Data ", 300, 100);
        gen::layoutRows(t, krxnRows1(), 26, 22);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoKRXNDlg", DoKRXNDlg);
}

KRXNDlg::KRXNDlg(int unitId, unsigned accessMode)
    : GenDlg(805, accessMode, unitId, krxnFields1().data(), krxnFields1().size())
{}

} // namespace vq4

int DoKRXNDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::KRXNDlg>(record, unitId, accessMode);
}

int DoKRXNTest()
{
    return vq4::RunGenTest(DoKRXNDlg, vq4::KrxnRecordSize);
}
