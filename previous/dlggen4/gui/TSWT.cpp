// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TSWT dialog: its template, the eight outlets' fields and the entries.
#include "previous/dlggen4/gui/TSWT.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned TswtRecordSize = 96;

const std::vector<GenField>& tswtFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        for (int k = 0; k < 8; ++k) {
            const unsigned b = unsigned(12 * k);
            const int id = 11470 + 3 * k;
            f.push_back({b, gen::kF, gen::kText, id, "%12.4f", 0, gen::kFloatEdit});
            f.push_back({b + 4, gen::kF, gen::kText, id + 1, "%12.4f", 0, gen::kFloatEdit});
            f.push_back({b + 8, gen::kF, gen::kIndex, id + 2});
        }
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenTSWT()
{
    auto t = gen::dialog(1147, " Time Switch ", 303, 202);
    t.controls.push_back(
        gen::label(7, 22, 240, "If the system time falls within the right time interval, AND"));
    t.controls.push_back(
        gen::label(7, 31, 240, "if the switch is ON, the input stream will be directed to the"));
    t.controls.push_back(gen::label(7, 40, 240, "corresponding outlet."));
    t.controls.push_back(gen::label(7, 56, 40, "Outlet No."));
    t.controls.push_back(gen::label(90, 56, 70, "Starting time(min)"));
    t.controls.push_back(gen::label(184, 56, 60, "End time(min)"));
    t.controls.push_back(gen::label(256, 56, 30, "On/Off"));
    for (int k = 0; k < 8; ++k) {
        const int y = 70 + 15 * k;
        const int id = 11470 + 3 * k;
        const std::string n = std::to_string(k + 1);
        t.controls.push_back(gen::label(7, y, 36, ("Outlet " + n + " ").c_str()));
        t.controls.push_back(gen::label(48, y, 30, ("Start " + n).c_str()));
        t.controls.push_back(gen::edit(id, 80, y, 52));
        t.controls.push_back(gen::label(140, y, 30, ("End " + n).c_str()));
        t.controls.push_back(gen::edit(id + 1, 172, y, 52));
        t.controls.push_back(gen::list(id + 2, 256, y, 36, 40));
    }
    std::vector<GenListData> lists;
    for (int k = 0; k < 8; ++k)
        lists.push_back({11472 + 3 * k, {"On", "Off"}});
    gen::buttonsLast(t);
    AddGenTemplate(t, lists);
    return BindGenDialog("DoTSWTDlg", DoTSWTDlg);
}

TSWTDlg::TSWTDlg(int unitId, unsigned accessMode)
    : GenDlg(1147, accessMode, unitId, tswtFields().data(), tswtFields().size())
{}

TSWTDlg::~TSWTDlg() = default;

} // namespace vq4

int DoTSWTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::TSWTDlg>(record, unitId, accessMode);
}

int DoTSWTTest()
{
    return vq4::RunGenTest(DoTSWTDlg, vq4::TswtRecordSize);
}
