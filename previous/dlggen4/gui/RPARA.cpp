// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RPARA dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/RPARA.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// Edits five 4-byte slots, three typed as numbers and two picked from lists, through one row table
// that yields both the layout of template 1022 and the dialog's field list.
constexpr unsigned RparaRecordSize = 20;

const std::vector<gen::Row>& rparaRows()
{
    // The two choices at 12 and 16 are stored as kF like the numbers, not as 16-bit words, so code
    // reading the record must take the index from a floating-point value.
    static const std::vector<gen::Row> rows = {
        {{0, gen::kF, gen::kText, 10220, "%4.0f", 0, gen::kFloatEdit}, "Max. iterations"},
        {{4, gen::kF, gen::kText, 10221, "%12.4e", 0, gen::kFloatEdit}, "Relative error"},
        {{8, gen::kF, gen::kText, 10222, "%12.4e", 0, gen::kFloatEdit}, "Absolute error"},
        {{12, gen::kF, gen::kIndex, 10223}, "Unit selection"},
        {{16, gen::kF, gen::kIndex, 10224}, "Object function"},
    };
    return rows;
}

// Must return the same static vector on each call, since the dialog receives a pointer to its
// elements and a separate count.
const std::vector<GenField>& rparaFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(rparaRows());
    return fields;
}

} // namespace

bool InstallGenRPARA()
{
    auto t = gen::dialog(1022, " Regress Parameters ", 260, 110);
    gen::layoutRows(t, rparaRows(), 26, 14);
    // Lists are matched to rows by control id; the position of a text is the index the record
    // holds, so "Mass fraction" is 1.
    AddGenTemplate(
        t, {{10223, {"Mole fraction", "Mass fraction"}},
            {10224, {"Minimize SUM(Xcalc - Xexp)**2", "Minimize SUM((Xcalc / Xexp) - 1)**2"}}});
    return BindGenDialog("DoRPARADlg", DoRPARADlg);
}

RPARADlg::RPARADlg(int unitId, unsigned accessMode)
    : GenDlg(1022, accessMode, unitId, rparaFields().data(), rparaFields().size())
{}

} // namespace vq4

int DoRPARADlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RPARADlg>(record, unitId, accessMode);
}

int DoRPARATest()
{
    return vq4::RunGenTest(DoRPARADlg, vq4::RparaRecordSize);
}
