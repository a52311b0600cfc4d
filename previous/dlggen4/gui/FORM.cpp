// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The FORM dialog: its template, the two digit counts and formats, and the entries.
#include "previous/dlggen4/gui/FORM.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// Edits an 8-byte record of four 16-bit values: a digit count and a format choice for flow rates,
// then the same pair for fractions. The template is placed by hand, and its ids must match the
// field table. The dialog class only joins template and table; loading, exchange and storing are
// left to the GenDlg binding.
constexpr unsigned FormRecordSize = 8;

const GenField FormFields[] = {
    {0, GenStore::Int16, GenTransfer::IntText, 7650, "%1d", 0, GenControl::Int},
    {2, GenStore::Int16, GenTransfer::Index, 7651},
    {4, GenStore::Int16, GenTransfer::IntText, 7652, "%1d", 0, GenControl::Int},
    {6, GenStore::Int16, GenTransfer::Index, 7653},
};

} // namespace

bool InstallGenFORM()
{
    auto t = gen::dialog(765, " Flow rate / Fraction format ", 177, 141);
    t.controls.push_back(
        gen::label(9, 26, 180, "No. of digits after the decimal point for flow rate"));
    t.controls.push_back(gen::edit(7650, 190, 24, 16));
    t.controls.push_back(gen::label(9, 44, 80, "Flow rate format"));
    t.controls.push_back(gen::list(7651, 9, 56, 70, 50));
    t.controls.push_back(
        gen::label(9, 80, 180, "No. of digits after the decimal point for fractions"));
    t.controls.push_back(gen::edit(7652, 190, 78, 16));
    t.controls.push_back(gen::label(9, 98, 80, "Fraction format "));
    t.controls.push_back(gen::list(7653, 9, 110, 70, 50));
    // The digit boxes end at 190 + 16 = 206, beyond the first width of 177. The buttons were
    // placed for 177, so fitButtons must follow the new width and moves OK from 67 to 104 and
    // Cancel from 122 to 159.
    t.cx = 214;
    gen::fitButtons(t);
    // Both lists share these items, so an index means the same format in either.
    const std::vector<std::string> formats = {"F format", "E format", "G format"};
    gen::buttonsLast(t);
    AddGenTemplate(t, {{7651, formats}, {7653, formats}});
    return BindGenDialog("DoFORMDlg", DoFORMDlg);
}

FORMDlg::FORMDlg(int unitId, unsigned accessMode)
    : GenDlg(765, accessMode, unitId, FormFields, std::size(FormFields))
{}

FORMDlg::~FORMDlg() = default;

} // namespace vq4

int DoFORMDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::FORMDlg>(record, unitId, accessMode);
}

int DoFORMTest()
{
    return vq4::RunGenTest(DoFORMDlg, vq4::FormRecordSize);
}
