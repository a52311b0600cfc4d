// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The MTPACK dialog: its template, the record's fields and the entry. Its buttons are the
/// standard OK (1) and Cancel (2).
#include "previous/dlggen4/gui/MTPACK.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

using gen::kF;
using gen::kText;

// Describes a packed column's geometry as one list of rows, from which both the field table and
// the screen layout are derived, so offset, id, format and label are stated once. Two small
// helpers shorten the common kinds of row. The installer registers the template with its choice
// list and binds the entry, which runs the dialog on the caller's record.
gen::Row mtPlain(unsigned at, int id, const char* label, const char* heading = nullptr)
{
    return {{at, kF, kText, id, "%12.4f", EUI_NO_UNITS, GenControl::Plain}, label, false, heading};
}

// Suits values that carry the length unit code. The remaining members of the row are left at their
// defaults, so such a row has no heading.
gen::Row mtLength(unsigned at, int id, const char* label)
{
    return {{at, kF, kText, id, "%12.4f", EUI_LENGTH, gen::kFloatEdit}, label};
}

const std::vector<gen::Row>& mtpackRows()
{
    // Row order differs from record order: offset 24, with id 11675, comes last. The thirteen
    // offsets still cover bytes 0 to 51 without a gap, so the offset, not the place in the list,
    // decides where a value is stored.
    static const std::vector<gen::Row> rows = {
        mtLength(0, 11670, "Diameter of Section 1"),
        mtLength(4, 11671, "Diameter of Section 2"),
        {{8, kF, kText, 11672, "%4.0f", EUI_NO_UNITS, gen::kFloatEdit},
         "First Stage of Section 2 "},
        mtLength(12, 11673, "Packing Height Section 1"),
        mtLength(16, 11674, "Packing Height Section 2"),
        {{20, kF, gen::kIndex, 11682}, "Packing Type"},
        mtPlain(28, 11676, "Packing Surface (m2/m3)"),
        mtPlain(32, 11677, "Crimp height \t(mm)", "For random packing only:"),
        mtPlain(36, 11678, "Channel base \t(mm)"),
        mtPlain(40, 11679, "Channel side \t(mm)"),
        mtPlain(44, 11680, "Void fraction"),
        mtPlain(48, 11681, "Channel flow angle (deg)"),
        mtPlain(24, 11675, "Normal packing size (mm)", "For structured packing only:"),
    };
    return rows;
}

const std::vector<GenField>& mtpackFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(mtpackRows());
    return fields;
}

} // namespace

bool InstallGenMTPACK()
{
    auto t = gen::dialog(1167, "Packed Column", 299, 211);
    // The standard buttons in place of the generated ones.
    t.controls[0].id = 1;
    // The buttons are addressed by position, which relies on gen::dialog having put them first and
    // on this step running before other controls are added.
    t.controls[0].text = "OK";
    t.controls[1].id = 2;
    t.controls[1].text = "Cancel";
    gen::layoutRows(t, mtpackRows(), 26, 16);
    // The choice's place in the list is its index, so 0 is random and 1 is structured. Reordering
    // the texts would change the meaning of records already stored.
    AddGenTemplate(t, {{11682, {"0 Random packing", "1 Structured packing"}}});
    return BindGenDialog("DoMTPackDlg", DoMTPackDlg);
}

// Number 1167 must equal the one given to gen::dialog in the installer.
MTPackDlg::MTPackDlg(int unitId, unsigned accessMode)
    : GenDlg(1167, accessMode, unitId, mtpackFields().data(), mtpackFields().size())
{}

} // namespace vq4

int DoMTPackDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::MTPackDlg>(record, unitId, accessMode);
}
