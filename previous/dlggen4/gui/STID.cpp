// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The STID dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/STID.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned StidRecordSize = 40;

std::vector<GenField> stidStreams()
{
    std::vector<GenField> f;
    for (unsigned i = 0; i < 20; ++i)
        f.push_back({2 * i, gen::kI16, gen::kIntText, int(10960 + i), "%4d", 0, GenControl::Int});
    return f;
}

const std::vector<GenField>& stidFields()
{
    static const std::vector<GenField> fields = stidStreams();
    return fields;
}

} // namespace

bool InstallGenSTID()
{
    auto t = gen::dialog(1096, " Dist Curve Characterization ", 200, 200);
    t.controls.push_back(gen::label(10, 26, 120, "Enter stream numbers"));
    t.controls.push_back(gen::label(10, 36, 120, "to be characterized:"));
    gen::grid(t, stidFields(), {}, 10, 50, 10, 0, 50, 60, 14);
    AddGenTemplate(t);
    return BindGenDialog("DoSTIDDlg", DoSTIDDlg);
}

STIDDlg::STIDDlg(int unitId, unsigned accessMode)
    : GenDlg(1096, accessMode, unitId, stidFields().data(), stidFields().size())
{}

} // namespace vq4

int DoSTIDDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::STIDDlg>(record, unitId, accessMode);
}

int DoSTIDTest()
{
    return vq4::RunGenTest(DoSTIDDlg, vq4::StidRecordSize);
}
