// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The MPERFX dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/MPERFX.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Ties a raw 244-byte record to an on-screen form through two tables that meet only in their
// control ids: a field table giving each value's byte offset, format and unit, and a template
// giving each control's place. InstallGenMPERFX registers the template as dialog 845 and binds the
// entry function to its name. The entry then runs an MPERFXDlg, whose constructor hands GenDlg the
// same dialog number and the field table. An edit added to one table therefore needs a partner
// with the same id in the other.
constexpr unsigned MperfxRecordSize = 244;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

// This list is empty because the dialog's controls are placed one by one in InstallGenMPERFX and
// its fields are spelled out in mperfxFields1. Both functions still pass the list to the row
// helpers, so a row added here would be seen by the field table and by the template alike.
const std::vector<gen::Row>& mperfxRows1()
{
    static const std::vector<gen::Row> rows = {};
    return rows;
}

// The table is built on the first call and then kept unchanged until the program ends. The
// constructor of MPERFXDlg takes a bare pointer and a count from it, and both stay good because
// nothing adds to the vector afterwards.
const std::vector<GenField>& mperfxFields1()
{
    // The fields laid out by hand before or after the rows, in the exchange order.
    static const std::vector<GenField> fields = [] {
        // After the speed at offset 0 the record holds three arrays of twenty four-byte values:
        // flow from 4, efficiency from 84 and head from 164. Point n thus sits at 4n, 80 + 4n and
        // 160 + 4n, with ids 8448 + 3n and the two after it. Point 10, for example, uses offsets
        // 40, 120 and 200 and ids 8478, 8479 and 8480. Points 19 and 20 would lie at 76 to 83, 156
        // to 163 and 236 to 243, and no field here covers those bytes.
        std::vector<GenField> f = {
            {0, kF, kText, 8450, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {4, kF, kText, 8451, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {84, kF, kText, 8452, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {164, kF, kText, 8453, "%12.4f", EUI_LENGTH, kFloatEdit},
            {8, kF, kText, 8454, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {88, kF, kText, 8455, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {168, kF, kText, 8456, "%12.4f", EUI_LENGTH, kFloatEdit},
            {12, kF, kText, 8457, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {92, kF, kText, 8458, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {172, kF, kText, 8459, "%12.4f", EUI_LENGTH, kFloatEdit},
            {16, kF, kText, 8460, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {96, kF, kText, 8461, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {176, kF, kText, 8462, "%12.4f", EUI_LENGTH, kFloatEdit},
            {20, kF, kText, 8463, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {100, kF, kText, 8464, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {180, kF, kText, 8465, "%12.4f", EUI_LENGTH, kFloatEdit},
            {24, kF, kText, 8466, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {104, kF, kText, 8467, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {184, kF, kText, 8468, "%12.4f", EUI_LENGTH, kFloatEdit},
            {28, kF, kText, 8469, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {108, kF, kText, 8470, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {188, kF, kText, 8471, "%12.4f", EUI_LENGTH, kFloatEdit},
            {32, kF, kText, 8472, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {112, kF, kText, 8473, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {192, kF, kText, 8474, "%12.4f", EUI_LENGTH, kFloatEdit},
            {36, kF, kText, 8475, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {116, kF, kText, 8476, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {196, kF, kText, 8477, "%12.4f", EUI_LENGTH, kFloatEdit},
            {40, kF, kText, 8478, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {120, kF, kText, 8479, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {200, kF, kText, 8480, "%12.4f", EUI_LENGTH, kFloatEdit},
            {44, kF, kText, 8481, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {124, kF, kText, 8482, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {204, kF, kText, 8483, "%12.4f", EUI_LENGTH, kFloatEdit},
            {48, kF, kText, 8484, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {128, kF, kText, 8485, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {208, kF, kText, 8486, "%12.4f", EUI_LENGTH, kFloatEdit},
            {52, kF, kText, 8487, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {132, kF, kText, 8488, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {212, kF, kText, 8489, "%12.4f", EUI_LENGTH, kFloatEdit},
            {56, kF, kText, 8490, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {136, kF, kText, 8491, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {216, kF, kText, 8492, "%12.4f", EUI_LENGTH, kFloatEdit},
            {60, kF, kText, 8493, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {140, kF, kText, 8494, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {220, kF, kText, 8495, "%12.4f", EUI_LENGTH, kFloatEdit},
            {64, kF, kText, 8496, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {144, kF, kText, 8497, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {224, kF, kText, 8498, "%12.4f", EUI_LENGTH, kFloatEdit},
            {68, kF, kText, 8499, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {148, kF, kText, 8500, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {228, kF, kText, 8501, "%12.4f", EUI_LENGTH, kFloatEdit},
            {72, kF, kText, 8502, "%12.2f", EUI_VAP_VOL_RATE, kFloatEdit},
            {152, kF, kText, 8503, "%12.4f", EUI_NO_UNITS, kFloatEdit},
            {232, kF, kText, 8504, "%12.4f", EUI_LENGTH, kFloatEdit},
        };
        // Row fields go after the hand-written ones, so any added later would be exchanged last.
        // With the present empty list nothing is appended.
        const std::vector<GenField> rows = gen::fieldsOf(mperfxRows1());
        f.insert(f.end(), rows.begin(), rows.end());
        return f;
    }();
    return fields;
}

} // namespace

// Fills the whole template first and registers it afterwards. The result is that of the binding
// step alone.
bool InstallGenMPERFX()
{
    {
        // The number 845 is written again in the constructor of MPERFXDlg, and the two must stay
        // equal for the dialog to use this template.
        auto t = gen::dialog(845, " Compressor Performance Curve ", 317, 294);
        // With no rows to lay out, the visible data controls come from the explicit pushes that
        // follow.
        gen::layoutRows(t, mperfxRows1(), 26, 16);
        t.controls.push_back(gen::label(6, 24, 30, "RPM"));
        // Edit 8450 is the speed, the one value outside the point grid. It has no unit control
        // because its field carries EUI_NO_UNITS; the label names the unit instead.
        t.controls.push_back(gen::edit(8450, 40, 24, 60));
        // The three headings start at x 6, 120 and 180, the same positions as the edit columns
        // beneath them, so moving a column means moving its heading too.
        t.controls.push_back(gen::label(6, 42, 70, "Vol. flowrate"));
        t.controls.push_back(gen::label(120, 42, 60, "Efficiency"));
        t.controls.push_back(gen::label(180, 42, 60, "Head"));
        // Each point takes five controls on one line: flow, flow unit, efficiency, head and head
        // unit. Lines are 13 units apart, so point n is at y = 54 + 13(n - 1), which gives 54 for
        // the first and 275 for the eighteenth.
        t.controls.push_back(gen::edit(8451, 6, 54, 60));
        // The unit code shown beside an edit is given separately from the one in its field entry.
        // If only one of them is changed, the label no longer describes the number next to it.
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 54));
        // Efficiency has no unit control, in keeping with EUI_NO_UNITS in its field entry.
        t.controls.push_back(gen::edit(8452, 120, 54, 50));
        t.controls.push_back(gen::edit(8453, 180, 54, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 54));
        t.controls.push_back(gen::edit(8454, 6, 67, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 67));
        t.controls.push_back(gen::edit(8455, 120, 67, 50));
        t.controls.push_back(gen::edit(8456, 180, 67, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 67));
        t.controls.push_back(gen::edit(8457, 6, 80, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 80));
        t.controls.push_back(gen::edit(8458, 120, 80, 50));
        t.controls.push_back(gen::edit(8459, 180, 80, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 80));
        t.controls.push_back(gen::edit(8460, 6, 93, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 93));
        t.controls.push_back(gen::edit(8461, 120, 93, 50));
        t.controls.push_back(gen::edit(8462, 180, 93, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 93));
        t.controls.push_back(gen::edit(8463, 6, 106, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 106));
        t.controls.push_back(gen::edit(8464, 120, 106, 50));
        t.controls.push_back(gen::edit(8465, 180, 106, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 106));
        t.controls.push_back(gen::edit(8466, 6, 119, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 119));
        t.controls.push_back(gen::edit(8467, 120, 119, 50));
        t.controls.push_back(gen::edit(8468, 180, 119, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 119));
        t.controls.push_back(gen::edit(8469, 6, 132, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 132));
        t.controls.push_back(gen::edit(8470, 120, 132, 50));
        t.controls.push_back(gen::edit(8471, 180, 132, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 132));
        t.controls.push_back(gen::edit(8472, 6, 145, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 145));
        t.controls.push_back(gen::edit(8473, 120, 145, 50));
        t.controls.push_back(gen::edit(8474, 180, 145, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 145));
        t.controls.push_back(gen::edit(8475, 6, 158, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 158));
        t.controls.push_back(gen::edit(8476, 120, 158, 50));
        t.controls.push_back(gen::edit(8477, 180, 158, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 158));
        // Point 10 shows how the numbers go together: 8448 + 30 = 8478 is its flow edit, and 54 +
        // 13 * 9 = 171 is its line.
        t.controls.push_back(gen::edit(8478, 6, 171, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 171));
        t.controls.push_back(gen::edit(8479, 120, 171, 50));
        t.controls.push_back(gen::edit(8480, 180, 171, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 171));
        t.controls.push_back(gen::edit(8481, 6, 184, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 184));
        t.controls.push_back(gen::edit(8482, 120, 184, 50));
        t.controls.push_back(gen::edit(8483, 180, 184, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 184));
        t.controls.push_back(gen::edit(8484, 6, 197, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 197));
        t.controls.push_back(gen::edit(8485, 120, 197, 50));
        t.controls.push_back(gen::edit(8486, 180, 197, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 197));
        t.controls.push_back(gen::edit(8487, 6, 210, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 210));
        t.controls.push_back(gen::edit(8488, 120, 210, 50));
        t.controls.push_back(gen::edit(8489, 180, 210, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 210));
        t.controls.push_back(gen::edit(8490, 6, 223, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 223));
        t.controls.push_back(gen::edit(8491, 120, 223, 50));
        t.controls.push_back(gen::edit(8492, 180, 223, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 223));
        t.controls.push_back(gen::edit(8493, 6, 236, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 236));
        t.controls.push_back(gen::edit(8494, 120, 236, 50));
        t.controls.push_back(gen::edit(8495, 180, 236, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 236));
        t.controls.push_back(gen::edit(8496, 6, 249, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 249));
        t.controls.push_back(gen::edit(8497, 120, 249, 50));
        t.controls.push_back(gen::edit(8498, 180, 249, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 249));
        t.controls.push_back(gen::edit(8499, 6, 262, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 262));
        t.controls.push_back(gen::edit(8500, 120, 262, 50));
        t.controls.push_back(gen::edit(8501, 180, 262, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 262));
        // This is the last point shown, ending with id 8504. Its line at 275 leaves 19 units to
        // the dialog's height of 294, so a further point at 288 would need a taller dialog as well
        // as three more field entries.
        t.controls.push_back(gen::edit(8502, 6, 275, 60));
        t.controls.push_back(gen::unit(EUI_VAP_VOL_RATE, 68, 275));
        t.controls.push_back(gen::edit(8503, 120, 275, 50));
        t.controls.push_back(gen::edit(8504, 180, 275, 60));
        t.controls.push_back(gen::unit(EUI_LENGTH, 242, 275));
        // Registration comes after the last push, when the template holds its full set of
        // controls.
        AddGenTemplate(t);
    }
    // The string has to match the exported function name letter by letter, since the compiler
    // doesn't check one against the other.
    return BindGenDialog("DoMPERFXDlg", DoMPERFXDlg);
}

// Data pointer and count come from two calls of mperfxFields1, which is sound because both calls
// return the same static vector.
MPERFXDlg::MPERFXDlg(int unitId, unsigned accessMode)
    : GenDlg(845, accessMode, unitId, mperfxFields1().data(), mperfxFields1().size())
{}

} // namespace vq4

// The definition carries no extern "C" of its own and takes C linkage from the declaration in the
// header. Without that include the function would get a C++ linkage name instead.
int DoMPERFXDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::MPERFXDlg>(record, unitId, accessMode);
}

int DoMPERFXTest()
{
    // The size passed is that of the whole record, 4 + 3 * 20 * 4 = 244, and not the end of the
    // last field, which is 232 + 4 = 236.
    return vq4::RunGenTest(DoMPERFXDlg, vq4::MperfxRecordSize);
}
