// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The MIXH dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/MIXH.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Shows template 834 over a 40-byte record of twenty 16-bit component choices. The row table is
// the single source for the layout in InstallGenMIXH and for the field list passed to the dialog
// base, and DoMIXHDlg opens the dialog. The class adds no behaviour of its own.
constexpr unsigned MixhRecordSize = 40;

using gen::kI16;
using gen::kIndex;

// Component n sits at offset 2(n - 1) and has control id 8339 + n. Component 20 is therefore at
// offset 38 with id 8359, and its two bytes end the record at 40.
const std::vector<gen::Row>& mixhRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kI16, kIndex, 8340, nullptr, 0, GenControl::Components},
         "Component 1",
         false,
         "Define Heat of Vaporization Components  Enter component:"},
        {{2, kI16, kIndex, 8341, nullptr, 0, GenControl::Components}, "Component 2"},
        {{4, kI16, kIndex, 8342, nullptr, 0, GenControl::Components}, "Component 3"},
        {{6, kI16, kIndex, 8343, nullptr, 0, GenControl::Components}, "Component 4"},
        {{8, kI16, kIndex, 8344, nullptr, 0, GenControl::Components}, "Component 5"},
        {{10, kI16, kIndex, 8345, nullptr, 0, GenControl::Components}, "Component 6"},
        {{12, kI16, kIndex, 8346, nullptr, 0, GenControl::Components}, "Component 7"},
        {{14, kI16, kIndex, 8347, nullptr, 0, GenControl::Components}, "Component 8"},
        {{16, kI16, kIndex, 8348, nullptr, 0, GenControl::Components}, "Component 9"},
        {{18, kI16, kIndex, 8349, nullptr, 0, GenControl::Components}, "Component 10"},
        {{20, kI16, kIndex, 8350, nullptr, 0, GenControl::Components}, "Component 11", false, " "},
        {{22, kI16, kIndex, 8351, nullptr, 0, GenControl::Components}, "Component 12"},
        {{24, kI16, kIndex, 8352, nullptr, 0, GenControl::Components}, "Component 13"},
        {{26, kI16, kIndex, 8353, nullptr, 0, GenControl::Components}, "Component 14"},
        {{28, kI16, kIndex, 8354, nullptr, 0, GenControl::Components}, "Component 15"},
        {{30, kI16, kIndex, 8355, nullptr, 0, GenControl::Components}, "Component 16"},
        {{32, kI16, kIndex, 8356, nullptr, 0, GenControl::Components}, "Component 17"},
        {{34, kI16, kIndex, 8357, nullptr, 0, GenControl::Components}, "Component 18"},
        {{36, kI16, kIndex, 8358, nullptr, 0, GenControl::Components}, "Component 19"},
        {{38, kI16, kIndex, 8359, nullptr, 0, GenControl::Components}, "Component 20"},
    };
    return rows;
}

// The dialog passes on a pointer into this vector, so it must outlive the dialog. The function
// static sees to that and is built on the first call.
const std::vector<GenField>& mixhFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(mixhRows1());
    return fields;
}

} // namespace

bool InstallGenMIXH()
{
    {
        // The number 834 must match the one in the MIXHDlg constructor, which is how the dialog
        // names its template.
        auto t = gen::dialog(834, " Mixed H Option ", 300, 100);
        gen::layoutRows(t, mixhRows1(), 26, 11);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoMIXHDlg", DoMIXHDlg);
}

MIXHDlg::MIXHDlg(int unitId, unsigned accessMode)
    : GenDlg(834, accessMode, unitId, mixhFields1().data(), mixhFields1().size())
{}

} // namespace vq4

int DoMIXHDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::MIXHDlg>(record, unitId, accessMode);
}

// The record size given here must cover the last row, 38 + 2 = 40 bytes.
int DoMIXHTest()
{
    return vq4::RunGenTest(DoMIXHDlg, vq4::MixhRecordSize);
}
