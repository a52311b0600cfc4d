// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The MPERF0 dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/MPERF0.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits a compressor curve as a speed and a grid of eighteen points, each with flow, efficiency
// and head. The record stores the curve as three separate arrays while the dialog shows it point
// by point, and the field list maps one onto the other. Unlike a dialog built from rows, this one
// has an empty row table: InstallGenMPERF0 places each control by hand, and the ids alone tie the
// controls to the fields. MPERF0Dlg passes on the template number and fields, and DoMPERF0Dlg
// opens it.
constexpr unsigned Mperf0RecordSize = 244;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

// Empty, so layoutRows gets no rows to place and fieldsOf yields nothing to append. A row added
// here would show up in both the template and the field list, but would have to fit around the
// controls placed by hand.
const std::vector<gen::Row>& mperf0Rows1()
{
    static const std::vector<gen::Row> rows = {};
    return rows;
}

// The lambda runs once, on the first call, and the finished vector then stays in place. That
// matters because the dialog's constructor calls this function twice, for data() and for size(),
// and both must refer to the same vector.
const std::vector<GenField>& mperf0Fields1()
{
    // The fields laid out by hand before or after the rows, in the exchange order.
    static const std::vector<GenField> fields = [] {
        // The speed is at offset 0, followed by three arrays of 80 bytes: flow from 4, efficiency
        // from 84, head from 164. Point n, counted from 1, has its flow at 4n, efficiency at 80 +
        // 4n and head at 160 + 4n, with ids 8388 + 3n and the two after it. Point 18 thus uses
        // offsets 72, 152 and 232 and ids 8442 to 8444. Each array has room for twenty floats, so
        // the last two places of each have no field.
        std::vector<GenField> f = {
            {0, kF, kText, 8390, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {4, kF, kText, 8391, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {84, kF, kText, 8392, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {164, kF, kText, 8393, "%12.4f", EUI_LENGTH, kFloatEdit},
            {8, kF, kText, 8394, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {88, kF, kText, 8395, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {168, kF, kText, 8396, "%12.4f", EUI_LENGTH, kFloatEdit},
            {12, kF, kText, 8397, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {92, kF, kText, 8398, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {172, kF, kText, 8399, "%12.4f", EUI_LENGTH, kFloatEdit},
            {16, kF, kText, 8400, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {96, kF, kText, 8401, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {176, kF, kText, 8402, "%12.4f", EUI_LENGTH, kFloatEdit},
            {20, kF, kText, 8403, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {100, kF, kText, 8404, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {180, kF, kText, 8405, "%12.4f", EUI_LENGTH, kFloatEdit},
            {24, kF, kText, 8406, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {104, kF, kText, 8407, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {184, kF, kText, 8408, "%12.4f", EUI_LENGTH, kFloatEdit},
            {28, kF, kText, 8409, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {108, kF, kText, 8410, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {188, kF, kText, 8411, "%12.4f", EUI_LENGTH, kFloatEdit},
            {32, kF, kText, 8412, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {112, kF, kText, 8413, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {192, kF, kText, 8414, "%12.4f", EUI_LENGTH, kFloatEdit},
            {36, kF, kText, 8415, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {116, kF, kText, 8416, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {196, kF, kText, 8417, "%12.4f", EUI_LENGTH, kFloatEdit},
            {40, kF, kText, 8418, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {120, kF, kText, 8419, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {200, kF, kText, 8420, "%12.4f", EUI_LENGTH, kFloatEdit},
            {44, kF, kText, 8421, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {124, kF, kText, 8422, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {204, kF, kText, 8423, "%12.4f", EUI_LENGTH, kFloatEdit},
            {48, kF, kText, 8424, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {128, kF, kText, 8425, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {208, kF, kText, 8426, "%12.4f", EUI_LENGTH, kFloatEdit},
            {52, kF, kText, 8427, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {132, kF, kText, 8428, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {212, kF, kText, 8429, "%12.4f", EUI_LENGTH, kFloatEdit},
            {56, kF, kText, 8430, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {136, kF, kText, 8431, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {216, kF, kText, 8432, "%12.4f", EUI_LENGTH, kFloatEdit},
            {60, kF, kText, 8433, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {140, kF, kText, 8434, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {220, kF, kText, 8435, "%12.4f", EUI_LENGTH, kFloatEdit},
            {64, kF, kText, 8436, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {144, kF, kText, 8437, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {224, kF, kText, 8438, "%12.4f", EUI_LENGTH, kFloatEdit},
            {68, kF, kText, 8439, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {148, kF, kText, 8440, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {228, kF, kText, 8441, "%12.4f", EUI_LENGTH, kFloatEdit},
            {72, kF, kText, 8442, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {152, kF, kText, 8443, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {232, kF, kText, 8444, "%12.4f", EUI_LENGTH, kFloatEdit},
        };
        // Fields from rows would follow the ones listed by hand, so the order of the list is
        // speed, points, then rows.
        const std::vector<GenField> rows = gen::fieldsOf(mperf0Rows1());
        f.insert(f.end(), rows.begin(), rows.end());
        return f;
    }();
    return fields;
}

} // namespace

// Adds 95 controls by hand: the speed's label and edit, three column headings, and five controls
// for each of the eighteen points. An id used here without a matching entry in mperf0Fields1, or
// the other way round, would leave a control without data or a field without a control.
bool InstallGenMPERF0()
{
    {
        // The height of 294 is set by the grid: the last line of edits starts at 275, so a further
        // point at the same spacing, at 288, would need a taller dialog.
        auto t = gen::dialog(839, " Compressor Performance Curve ", 317, 294);
        gen::layoutRows(t, mperf0Rows1(), 26, 16);
        t.controls.push_back(gen::label(6, 24, 30, "RPM"));
        t.controls.push_back(gen::edit(8390, 40, 24, 60));
        // The headings start at 6, 120 and 180, the same x positions as the edits below them.
        // Moving a column means changing its heading and all eighteen lines.
        t.controls.push_back(gen::label(6, 42, 70, "Vol. flowrate"));
        t.controls.push_back(gen::label(120, 42, 60, "Efficiency"));
        t.controls.push_back(gen::label(180, 42, 60, "Head"));
        // Every point repeats this pattern of five: flow and its unit, efficiency, head and its
        // unit. Line n is at y = 54 + 13(n - 1), so the second is at 67 and the eighteenth at 54 +
        // 221 = 275.
        t.controls.push_back(gen::edit(8391, 6, 54, 60));
        // The unit label must name the same quantity as the field beside it, here the flow in
        // 8391. The two are set separately, so a change to only one would show a unit that does
        // not fit the number.
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 54));
        // The efficiency has no unit label because its field is declared without units.
        t.controls.push_back(gen::edit(8392, 120, 54, 50));
        t.controls.push_back(gen::edit(8393, 180, 54, 60));
        // Head is treated as a length, both here and in the field list.
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 54));
        t.controls.push_back(gen::edit(8394, 6, 67, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 67));
        t.controls.push_back(gen::edit(8395, 120, 67, 50));
        t.controls.push_back(gen::edit(8396, 180, 67, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 67));
        t.controls.push_back(gen::edit(8397, 6, 80, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 80));
        t.controls.push_back(gen::edit(8398, 120, 80, 50));
        t.controls.push_back(gen::edit(8399, 180, 80, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 80));
        t.controls.push_back(gen::edit(8400, 6, 93, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 93));
        t.controls.push_back(gen::edit(8401, 120, 93, 50));
        t.controls.push_back(gen::edit(8402, 180, 93, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 93));
        t.controls.push_back(gen::edit(8403, 6, 106, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 106));
        t.controls.push_back(gen::edit(8404, 120, 106, 50));
        t.controls.push_back(gen::edit(8405, 180, 106, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 106));
        t.controls.push_back(gen::edit(8406, 6, 119, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 119));
        t.controls.push_back(gen::edit(8407, 120, 119, 50));
        t.controls.push_back(gen::edit(8408, 180, 119, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 119));
        t.controls.push_back(gen::edit(8409, 6, 132, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 132));
        t.controls.push_back(gen::edit(8410, 120, 132, 50));
        t.controls.push_back(gen::edit(8411, 180, 132, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 132));
        t.controls.push_back(gen::edit(8412, 6, 145, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 145));
        t.controls.push_back(gen::edit(8413, 120, 145, 50));
        t.controls.push_back(gen::edit(8414, 180, 145, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 145));
        t.controls.push_back(gen::edit(8415, 6, 158, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 158));
        t.controls.push_back(gen::edit(8416, 120, 158, 50));
        t.controls.push_back(gen::edit(8417, 180, 158, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 158));
        t.controls.push_back(gen::edit(8418, 6, 171, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 171));
        t.controls.push_back(gen::edit(8419, 120, 171, 50));
        t.controls.push_back(gen::edit(8420, 180, 171, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 171));
        t.controls.push_back(gen::edit(8421, 6, 184, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 184));
        t.controls.push_back(gen::edit(8422, 120, 184, 50));
        t.controls.push_back(gen::edit(8423, 180, 184, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 184));
        t.controls.push_back(gen::edit(8424, 6, 197, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 197));
        t.controls.push_back(gen::edit(8425, 120, 197, 50));
        t.controls.push_back(gen::edit(8426, 180, 197, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 197));
        t.controls.push_back(gen::edit(8427, 6, 210, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 210));
        t.controls.push_back(gen::edit(8428, 120, 210, 50));
        t.controls.push_back(gen::edit(8429, 180, 210, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 210));
        t.controls.push_back(gen::edit(8430, 6, 223, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 223));
        t.controls.push_back(gen::edit(8431, 120, 223, 50));
        t.controls.push_back(gen::edit(8432, 180, 223, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 223));
        t.controls.push_back(gen::edit(8433, 6, 236, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 236));
        t.controls.push_back(gen::edit(8434, 120, 236, 50));
        t.controls.push_back(gen::edit(8435, 180, 236, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 236));
        t.controls.push_back(gen::edit(8436, 6, 249, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 249));
        t.controls.push_back(gen::edit(8437, 120, 249, 50));
        t.controls.push_back(gen::edit(8438, 180, 249, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 249));
        t.controls.push_back(gen::edit(8439, 6, 262, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 262));
        t.controls.push_back(gen::edit(8440, 120, 262, 50));
        t.controls.push_back(gen::edit(8441, 180, 262, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 262));
        // Last point of the grid. To add another, continue the ids from 8445 and the offsets from
        // 76, 156 and 236, and put matching entries in mperf0Fields1.
        t.controls.push_back(gen::edit(8442, 6, 275, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 275));
        t.controls.push_back(gen::edit(8443, 120, 275, 50));
        t.controls.push_back(gen::edit(8444, 180, 275, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 275));
        // Comes after the last push_back, so the template is handed over with its whole grid.
        AddGenTemplate(t);
    }
    return BindGenDialog("DoMPERF0Dlg", DoMPERF0Dlg);
}

// The number 839 must be the one given to gen::dialog in InstallGenMPERF0, since the fields find
// their controls by that template's ids.
MPERF0Dlg::MPERF0Dlg(int unitId, unsigned accessMode)
    : GenDlg(839, accessMode, unitId, mperf0Fields1().data(), mperf0Fields1().size())
{}

} // namespace vq4

// The caller's record must hold the full 244 bytes, as the head array alone starts at 164 and
// takes 80.
int DoMPERF0Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::MPERF0Dlg>(record, unitId, accessMode);
}

// The size covers all three arrays, 4 + 3 * 80 = 244, and not just the part with fields, which
// ends at 232 + 4 = 236.
int DoMPERF0Test()
{
    return vq4::RunGenTest(DoMPERF0Dlg, vq4::Mperf0RecordSize);
}
