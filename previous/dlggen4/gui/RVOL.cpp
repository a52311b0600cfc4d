// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RVOL dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/RVOL.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits two equal blocks of 120 bytes, the first for liquid and the second for vapor, each pairing
// stage numbers with volumes. Within a block the numbers and volumes are separate arrays, while
// the screen shows them side by side as pairs. The row table bridges the two orders and supplies
// both the layout of template 1032 and the dialog's field list. The installer has no choice lists
// to add, since every control is a typed number.
constexpr unsigned RvolRecordSize = 240;

using gen::kF;
using gen::kFloatEdit;
using gen::kI16;
using gen::kIntText;
using gen::kText;

const std::vector<gen::Row>& rvolRows1()
{
    // For liquid pair n the stage word is at 2 * (n - 1) and the volume at 40 + 4 * (n - 1); the
    // vapor pair adds 120 to both. Pair 7 thus uses 12 and 64 for liquid, 132 and 184 for vapor.
    // Ids run in screen order, two per pair: 10332 and 10333 for liquid pair 7, and 30 more, 10362
    // and 10363, for vapor. A block has space for 20 pairs, as 20 * 2 + 20 * 4 = 120, but only 15
    // have rows, so bytes 30 to 39, 100 to 119, 150 to 159 and 220 to 239 have no control.
    static const std::vector<gen::Row> rows = {
        {{0, kI16, kIntText, 10320, "%3d", EUI_NO_UNITS, GenControl::Int},
         "Stage # 1",
         false,
         "Stage # and Liq. Volume"},
        {{40, kF, kText, 10321, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 1"},
        {{2, kI16, kIntText, 10322, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 2"},
        {{44, kF, kText, 10323, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 2"},
        {{4, kI16, kIntText, 10324, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 3"},
        {{48, kF, kText, 10325, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 3"},
        {{6, kI16, kIntText, 10326, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 4"},
        {{52, kF, kText, 10327, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 4"},
        {{8, kI16, kIntText, 10328, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 5"},
        {{56, kF, kText, 10329, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 5"},
        {{10, kI16, kIntText, 10330, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 6"},
        {{60, kF, kText, 10331, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 6"},
        {{12, kI16, kIntText, 10332, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 7"},
        {{64, kF, kText, 10333, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 7"},
        {{14, kI16, kIntText, 10334, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 8"},
        {{68, kF, kText, 10335, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 8"},
        {{16, kI16, kIntText, 10336, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 9"},
        {{72, kF, kText, 10337, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 9"},
        {{18, kI16, kIntText, 10338, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 10"},
        {{76, kF, kText, 10339, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 10"},
        {{20, kI16, kIntText, 10340, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 11"},
        {{80, kF, kText, 10341, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 11"},
        {{22, kI16, kIntText, 10342, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 12"},
        {{84, kF, kText, 10343, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 12"},
        {{24, kI16, kIntText, 10344, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 13"},
        {{88, kF, kText, 10345, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 13"},
        {{26, kI16, kIntText, 10346, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 14"},
        {{92, kF, kText, 10347, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 14"},
        {{28, kI16, kIntText, 10348, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 15"},
        {{96, kF, kText, 10349, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Liq. Volume 15"},
        {{120, kI16, kIntText, 10350, "%3d", EUI_NO_UNITS, GenControl::Int},
         "Stage # 1",
         false,
         "Stage # and Vap. Volume"},
        {{160, kF, kText, 10351, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 1"},
        {{122, kI16, kIntText, 10352, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 2"},
        {{164, kF, kText, 10353, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 2"},
        {{124, kI16, kIntText, 10354, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 3"},
        {{168, kF, kText, 10355, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 3"},
        {{126, kI16, kIntText, 10356, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 4"},
        {{172, kF, kText, 10357, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 4"},
        {{128, kI16, kIntText, 10358, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 5"},
        {{176, kF, kText, 10359, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 5"},
        {{130, kI16, kIntText, 10360, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 6"},
        {{180, kF, kText, 10361, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 6"},
        {{132, kI16, kIntText, 10362, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 7"},
        {{184, kF, kText, 10363, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 7"},
        {{134, kI16, kIntText, 10364, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 8"},
        {{188, kF, kText, 10365, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 8"},
        {{136, kI16, kIntText, 10366, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 9"},
        {{192, kF, kText, 10367, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 9"},
        {{138, kI16, kIntText, 10368, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 10"},
        {{196, kF, kText, 10369, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 10"},
        {{140, kI16, kIntText, 10370, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 11"},
        {{200, kF, kText, 10371, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 11"},
        {{142, kI16, kIntText, 10372, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 12"},
        {{204, kF, kText, 10373, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 12"},
        {{144, kI16, kIntText, 10374, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 13"},
        {{208, kF, kText, 10375, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 13"},
        {{146, kI16, kIntText, 10376, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 14"},
        {{212, kF, kText, 10377, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 14"},
        {{148, kI16, kIntText, 10378, "%3d", EUI_NO_UNITS, GenControl::Int}, "Stage # 15"},
        {{216, kF, kText, 10379, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Vap. Volume 15"},
    };
    return rows;
}

// Derived once from the rows and kept static, because the dialog takes the address of the elements
// and their count, 60, in two separate calls. Adding a pair to the table needs no change here or
// in the constructor.
const std::vector<GenField>& rvolFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(rvolRows1());
    return fields;
}

} // namespace

bool InstallGenRVOL()
{
    {
        auto t = gen::dialog(1032, " Tray Reaction Volume ", 300, 100);
        // Labels such as "Stage # 1" occur twice in the table, so only the headings on the first
        // row of each block tell liquid from vapor. Keep a block's rows together and its heading
        // on the first of them.
        gen::layoutRows(t, rvolRows1(), 26, 31);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoRVOLDlg", DoRVOLDlg);
}

// Uses the number under which the installer registered the template; the field ids are only
// meaningful for the controls of that template.
RVOLDlg::RVOLDlg(int unitId, unsigned accessMode)
    : GenDlg(1032, accessMode, unitId, rvolFields1().data(), rvolFields1().size())
{}

} // namespace vq4

// The record must span both blocks: the last vapor volume is written at 216, well beyond the
// liquid half. The result of RunGenDialog is passed on unchanged.
int DoRVOLDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RVOLDlg>(record, unitId, accessMode);
}

// Passes the full record size, 240, although the last row ends at byte 220, because the unused
// tail of the vapor block is still part of the record.
int DoRVOLTest()
{
    return vq4::RunGenTest(DoRVOLDlg, vq4::RvolRecordSize);
}
