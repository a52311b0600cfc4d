// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tray column dialog: its template with plain OK and Cancel, the record's fields and the
/// entry (there is no test entry).
#include "previous/dlggen4/gui/MTTRAY.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

// Presents the tray data of a two-section column through a single list of rows that feeds both the
// field table and the template. The installer lays the rows out, gives the two buttons their plain
// ids, attaches the choice texts and binds the entry. The entry opens the dialog on the caller's
// record, using the static field table.
const std::vector<gen::Row>& mttrayRows()
{
    // Rows are grouped by section for the reader, while the record mostly keeps the two sections'
    // values side by side: the diameters are at 8 and 12, the passes at 20 and 24, the weir
    // heights at 60 and 64. The four weirs per section instead form blocks at 28 to 43 and 44 to
    // 59. Ids don't follow the offsets either, and no row covers bytes 72 to 75.
    static const std::vector<gen::Row> rows = {
        {{0, kF, GenTransfer::Index, 11697}, "Tray type"},
        {{4, kF, GenTransfer::Index, 11690}, "Tray model"},
        {{8, kF, kText, 11670, "%12.4f", EUI_LENGTH, kFloatEdit}, "Diameter", false, "Section 1"},
        {{20, kF, kText, 11672, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of passes"},
        {{28, kF, kText, 11673, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Side weir"},
        {{32, kF, kText, 11674, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Center weir"},
        {{36, kF, kText, 11675, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Off-center weir"},
        {{40, kF, kText, 11676, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Off-side weir"},
        {{60, kF, kText, 11677, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Weir height"},
        {{76, kF, kText, 11678, "%12.4f", EUI_NO_UNITS, GenControl::Plain}, "Hole Area/Act."},
        {{12, kF, kText, 11671, "%12.4f", EUI_LENGTH, kFloatEdit}, "Diameter", false, "Section 2"},
        {{24, kF, kText, 11691, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of passes"},
        {{44, kF, kText, 11692, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Side weir"},
        {{48, kF, kText, 11693, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Center weir"},
        {{52, kF, kText, 11694, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Off-center weir"},
        {{56, kF, kText, 11695, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Off-side weir"},
        {{64, kF, kText, 11696, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Weir height"},
        {{80, kF, kText, 11679, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Hole pitch"},
        {{16, kF, kText, 11698, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "First Stage of Section 2 "},
        {{68, kF, kText, 11699, "%12.4f", EUI_NO_UNITS, GenControl::Plain}, "System factor"},
    };
    return rows;
}

// Derived from the rows once, so a changed offset or format there needs no second edit here.
const std::vector<GenField>& mttrayFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(mttrayRows());
    return fields;
}

} // namespace

bool InstallGenMTTRAY()
{
    auto t = gen::dialog(1169, "Tray Column", 300, 100);
    gen::layoutRows(t, mttrayRows(), 22, 11);
    // The platform's own OK and Cancel ids: plain dialog behaviour, OK kept in view mode.
    for (auto& c : t.controls) {
        // The buttons are found by their ids 998 and 999, so this works after layoutRows has added
        // its controls, wherever the buttons stand in the list. The loop variable must be a
        // reference, or the changes would be made to copies.
        if (c.id == 998) {
            c.id = 1;
            c.text = "OK";
        } else if (c.id == 999) {
            c.id = 2;
            c.text = "Cancel";
        }
    }
    // Each list belongs to the control id in front of it, and a text's place is its index: a tray
    // type of 2 means the sieve tray, a model of 0 the first text. New texts belong at the end, so
    // that stored indexes keep their meaning.
    AddGenTemplate(t, {{11697, {" Valve tray", " Bubble cap tray", " Sieve tray"}},
                       {11690, {"Chan-Fair ", "AICheE   ", "Zuiderweg"}}});
    return BindGenDialog("DoMTTrayDlg", DoMTTrayDlg);
}

// Number 1169 links the dialog to the template built in InstallGenMTTRAY.
MTTRAYDlg::MTTRAYDlg(int unitId, unsigned accessMode)
    : GenDlg(1169, accessMode, unitId, mttrayFields().data(), mttrayFields().size())
{}

} // namespace vq4

int DoMTTrayDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::MTTRAYDlg>(record, unitId, accessMode);
}
