// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The VERVES dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/VERVES.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits the vertical vessel's sizing criteria inside a packed 88-byte record. One table of rows
// drives both halves: InstallGenVERVES lays it out as template 1154, and VERVESDlg passes the
// fields taken from the same rows to GenDlg, so a box and its field share one id. DoVERVESDlg
// opens the dialog on the caller's record.
constexpr unsigned VervesRecordSize = 88;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

const std::vector<gen::Row>& vervesRows1()
{
    // Rows stand in screen order; the first number of each is its byte offset in the record. The
    // offsets 6, 10, 14 and so on to 30 are not multiples of 4, so a plain aligned float struct
    // would not match this layout.
    static const std::vector<gen::Row> rows = {
        {{22, kF, kText, 11540, "%12.4f", EUI_LENGTH, kFloatEdit}, "Minimum disengaging height"},
        {{26, kF, kText, 11541, "%12.4f", EUI_LENGTH, kFloatEdit}, "Minimum Inlet nozzle to HLL"},
        {{30, kF, kText, 11542, "%12.4f", EUI_LENGTH, kFloatEdit}, "Mist eliminator"},
        {{14, kF, kText, 11543, "%12.4f", EUI_LENGTH, kFloatEdit},
         "HLL (High Liquid Level)",
         false,
         "Specify HLL/NLL or retention time/surge time:"},
        {{18, kF, kText, 11544, "%12.4f", EUI_LENGTH, kFloatEdit}, "NLL (Normal Liquid Level)"},
        {{10, kF, kText, 11545, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Retention time (min.)"},
        {{6, kF, kText, 11546, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Surge time (min.)"},
    };
    return rows;
}

const std::vector<GenField>& vervesFields1()
{
    // Static because VERVESDlg hands GenDlg a raw pointer into this vector; a local one would
    // leave that pointer dangling.
    static const std::vector<GenField> fields = gen::fieldsOf(vervesRows1());
    return fields;
}

} // namespace

bool InstallGenVERVES()
{
    {
        auto t = gen::dialog(1154, " Vertical Vessel Sizing ", 300, 100);
        gen::layoutRows(t, vervesRows1(), 26, 9);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoVERVESDlg", DoVERVESDlg);
}

VERVESDlg::VERVESDlg(int unitId, unsigned accessMode)
    : GenDlg(1154, accessMode, unitId, vervesFields1().data(), vervesFields1().size())
{}

} // namespace vq4

int DoVERVESDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::VERVESDlg>(record, unitId, accessMode);
}

int DoVERVESTest()
{
    return vq4::RunGenTest(DoVERVESDlg, vq4::VervesRecordSize);
}
