// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TOCC dialog: its template, the component lists and the entries.
#include "previous/dlggen4/gui/TOCC.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// Lets the user take all components or pick up to 48 of them, editing a 102-byte record of 16-bit
// values. toccSlots supplies the slots both to the grid in the template and to the field list
// behind the check box, so the ids match on both sides. InstallGenTOCC registers template 1120,
// which TOCCDlg names in its constructor.
constexpr unsigned ToccRecordSize = 102;

std::vector<GenField> toccSlots()
{
    std::vector<GenField> f;
    // Counting starts at 1 because offset 0 holds the flag: slot 1 is at offset 2 with id 11201,
    // slot 48 at offset 96 with id 11248.
    for (int k = 1; k <= 48; ++k)
        f.push_back({unsigned(2 * k), GenStore::Int16, GenTransfer::Index, 11200 + k, nullptr, 0,
                     GenControl::Components});
    return f;
}

const std::vector<GenField>& toccFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {{0, GenStore::Int16, GenTransfer::Check, 11200}};
        for (const GenField& s : toccSlots())
            f.push_back(s);
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenTOCC()
{
    auto t = gen::dialog(1120, " Select Components ", 271, 250);
    t.controls.push_back(gen::check(11200, 7, 22, 120, "Include ALL components ?  "));
    t.controls.push_back(gen::label(7, 36, 140, "Otherwise, select components:"));
    gen::grid(t, toccSlots(), {}, 7, 50, 16, 0, 80, 86, 12);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoTOCCDlg", DoTOCCDlg);
}

TOCCDlg::TOCCDlg(int unitId, unsigned accessMode)
    : GenDlg(1120, accessMode, unitId, toccFields().data(), toccFields().size())
{}

TOCCDlg::~TOCCDlg() = default;

} // namespace vq4

int DoTOCCDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::TOCCDlg>(record, unitId, accessMode);
}

int DoTOCCTest()
{
    return vq4::RunGenTest(DoTOCCDlg, vq4::ToccRecordSize);
}
