// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RDISE dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/RDISE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned RdiseRecordSize = 238;

using gen::kF;
using gen::kFloatEdit;
using gen::kI16;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& rdiseRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kI16, kIndex, 9220, nullptr, 0, GenControl::Plain}, "Reaction phase: "},
        {{2, kF, kText, 9221, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "A"},
        {{6, kF, kText, 9222, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "B"},
        {{10, kF, kText, 9223, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "C"},
        {{14, kF, kText, 9224, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "D"},
        {{18, kI16, kIndex, 9225, nullptr, 0, GenControl::Components},
         "Comp 1",
         false,
         "Comp and Stoich.:"},
        {{38, kF, kText, 9226, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 1"},
        {{20, kI16, kIndex, 9227, nullptr, 0, GenControl::Components}, "Comp 2"},
        {{42, kF, kText, 9228, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 2"},
        {{22, kI16, kIndex, 9229, nullptr, 0, GenControl::Components}, "Comp 3"},
        {{46, kF, kText, 9230, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 3"},
        {{24, kI16, kIndex, 9231, nullptr, 0, GenControl::Components}, "Comp 4"},
        {{50, kF, kText, 9232, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 4"},
        {{26, kI16, kIndex, 9233, nullptr, 0, GenControl::Components}, "Comp 5"},
        {{54, kF, kText, 9234, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 5"},
        {{28, kI16, kIndex, 9235, nullptr, 0, GenControl::Components}, "Comp 6"},
        {{58, kF, kText, 9236, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 6"},
        {{30, kI16, kIndex, 9237, nullptr, 0, GenControl::Components}, "Comp 7"},
        {{62, kF, kText, 9238, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 7"},
        {{32, kI16, kIndex, 9239, nullptr, 0, GenControl::Components}, "Comp 8"},
        {{66, kF, kText, 9240, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 8"},
        {{34, kI16, kIndex, 9241, nullptr, 0, GenControl::Components}, "Comp 9"},
        {{70, kF, kText, 9242, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 9"},
        {{36, kI16, kIndex, 9243, nullptr, 0, GenControl::Components}, "Comp 10"},
        {{74, kF, kText, 9244, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 10"},
    };
    return rows;
}

const std::vector<GenField>& rdiseFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(rdiseRows1());
    return fields;
}

} // namespace

bool InstallGenRDISE()
{
    {
        auto t = gen::dialog(922, " Reaction %u: Equilibrium Data ", 300, 100);
        gen::layoutRows(t, rdiseRows1(), 26, 14);
        AddGenTemplate(t, {
                              {9220, {"Liquid phase reaction", "Vapor phase reaction"}},
                          });
    }
    return BindGenDialog("DoRDISEDlg", DoRDISEDlg);
}

RDISEDlg::RDISEDlg(int unitId, unsigned accessMode)
    : GenDlg(922, accessMode, unitId, rdiseFields1().data(), rdiseFields1().size())
{}

} // namespace vq4

int DoRDISEDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RDISEDlg>(record, unitId, accessMode);
}

int DoRDISETest()
{
    return vq4::RunGenTest(DoRDISEDlg, vq4::RdiseRecordSize);
}
