// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TRAYBIP dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/TRAYBIP.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned TraybipRecordSize = 30;

// Row r: the tray range from element r of the first array to element r of the second, and the
// BIP set of element r of the third.
const std::vector<GenField>& traybipFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        for (unsigned r = 0; r < 5; ++r) {
            const int id = 11440 + 3 * int(r);
            f.push_back({2 * r, gen::kI16, gen::kIntText, id, "%3d", 0, GenControl::Int});
            f.push_back({10 + 2 * r, gen::kI16, gen::kIntText, id + 1, "%3d", 0, GenControl::Int});
            f.push_back({20 + 2 * r, gen::kI16, gen::kIntText, id + 2, "%2d", 0, GenControl::Int});
        }
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenTRAYBIP()
{
    auto t = gen::dialog(1144, " Tray BIP Options: ", 220, 110);
    const char* headings[] = {"From tray #", "To Tray #", "Bip Set #"};
    for (int c = 0; c < 3; ++c)
        t.controls.push_back(gen::label(10 + 60 * c, 26, 56, headings[c]));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            t.controls.push_back(gen::edit(11440 + 3 * r + c, 10 + 60 * c, 40 + 14 * r, 50));
    AddGenTemplate(t);
    return BindGenDialog("DoTRAYBIPDlg", DoTRAYBIPDlg);
}

TRAYBIPDlg::TRAYBIPDlg(int unitId, unsigned accessMode)
    : GenDlg(1144, accessMode, unitId, traybipFields().data(), traybipFields().size())
{}

} // namespace vq4

int DoTRAYBIPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::TRAYBIPDlg>(record, unitId, accessMode);
}

int DoTRAYBIPTest()
{
    return vq4::RunGenTest(DoTRAYBIPDlg, vq4::TraybipRecordSize);
}
