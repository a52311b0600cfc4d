// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The VSCR dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/VSCR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits a venturi scrubber's 28-byte record in a single dialog. The row table is used twice, for
// the controls of template 1161 and for the fields that tie those controls to the record.
// InstallGenVSCR adds the template and binds the entry, and DoVSCRDlg runs the dialog on the
// caller's record.
constexpr unsigned VscrRecordSize = 28;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& vscrRows1()
{
    // Six floats are listed, and no row claims bytes 4 to 7. The members are positional, so a row
    // with a closing note must spell out the nullptr and false before it. The heading "CALCULATED
    // RESULTS:" belongs to the first result row only, while the flag after it is set on both
    // results. "(default=1000)" is text beside the box; the row itself carries no such value.
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 11610, nullptr, 0, GenControl::Plain}, "Select simulation or design:"},
        {{8, kF, kText, 11611, "%12.4f", EUI_LENGTH, kFloatEdit}, "Venturi diameter", true},
        {{12, kF, kText, 11612, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Venturi constant",
         false,
         nullptr,
         false,
         "(default=1000)"},
        {{16, kF, kText, 11613, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Required efficiency",
         true,
         nullptr,
         false,
         "(For mode=1, design)"},
        {{20, kF, kText, 11614, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Overall efficiency",
         false,
         "CALCULATED RESULTS:",
         true},
        {{24, kF, kText, 11615, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure drop",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& vscrFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(vscrRows1());
    return fields;
}

} // namespace

bool InstallGenVSCR()
{
    {
        auto t = gen::dialog(1161, " VENTURI SCRUBBER (VSCR) ", 300, 100);
        gen::layoutRows(t, vscrRows1(), 26, 16);
        // The list belongs to the box with id 11610. An item's position is the stored mode, so
        // design, the second item, is 1.0.
        AddGenTemplate(t, {
                              {11610,
                               {"0 Simulation; specify flow, dia.; calculate eff.",
                                "1 Design; specify eff., dia.; calculate flow"}},
                          });
    }
    return BindGenDialog("DoVSCRDlg", DoVSCRDlg);
}

VSCRDlg::VSCRDlg(int unitId, unsigned accessMode)
    : GenDlg(1161, accessMode, unitId, vscrFields1().data(), vscrFields1().size())
{}

} // namespace vq4

int DoVSCRDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::VSCRDlg>(record, unitId, accessMode);
}

int DoVSCRTest()
{
    return vq4::RunGenTest(DoVSCRDlg, vq4::VscrRecordSize);
}
