// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ACFEED1 sheet: its five templates, the schedule's fields and the entries.
#include "previous/dlggen4/gui/ACFEED1.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned Acfeed1RecordSize = 802;
constexpr unsigned Acfeed1Templates[5] = {500, 505, 509, 513, 517};
constexpr int Acfeed1FirstEdits[5] = {5001, 5050, 5090, 5130, 5170};

// The page's points: the times are one array of 100 from byte 2, the feeds one from byte 402;
// each row shows a time beside its feed.
std::vector<GenField> acfeed1Points(int page)
{
    std::vector<GenField> f;
    if (page == 0)
        f.push_back({0, GenStore::Int16, GenTransfer::Index, 5000});
    for (int r = 0; r < 20; ++r) {
        const unsigned j = unsigned(20 * page + r);
        const int id = Acfeed1FirstEdits[page] + 2 * r;
        f.push_back(
            {2 + 4 * j, GenStore::Float, GenTransfer::Text, id, "%12.4f", 0, GenControl::Float});
        f.push_back({402 + 4 * j, GenStore::Float, GenTransfer::Text, id + 1, "%12.4f", 0,
                     GenControl::Float});
    }
    return f;
}

const std::vector<GenField>& acfeed1Fields(int page)
{
    static const std::vector<GenField> fields[5] = {
        acfeed1Points(0), acfeed1Points(1), acfeed1Points(2), acfeed1Points(3), acfeed1Points(4)};
    return fields[page];
}

} // namespace

bool InstallGenACFEED1()
{
    for (int p = 0; p < 5; ++p) {
        const std::string caption = "Page " + std::to_string(p + 1);
        auto t = gen::page(Acfeed1Templates[p], caption.c_str(), 347, 221);
        if (p == 0) {
            t.controls.push_back(gen::label(45, 15, 40, "Feed Unit"));
            t.controls.push_back(gen::list(5000, 45, 26, 40, 40));
        }
        for (const int x : {45, 185})
            t.controls.push_back(gen::label(x, 50, 50, "Time(hr)"));
        for (const int x : {104, 243})
            t.controls.push_back(gen::label(x, 50, 50, "Feed  "));
        for (int r = 0; r < 20; ++r) {
            const int y = 65 + 13 * (r % 10);
            const int id = Acfeed1FirstEdits[p] + 2 * r;
            t.controls.push_back(gen::edit(id, r < 10 ? 45 : 185, y, 52));
            t.controls.push_back(gen::edit(id + 1, r < 10 ? 104 : 243, y, 52));
        }
        if (p == 0)
            AddGenTemplate(t, {{5000, {"Mole", "Mass", "Vol"}}});
        else
            AddGenTemplate(t);
    }
    return BindGenDialog("DoACFEED1Dlg", DoACFEED1Dlg);
}

ACFEED1Page1::ACFEED1Page1()
    : GenPage(500, acfeed1Fields(0).data(), acfeed1Fields(0).size())
{}

ACFEED1Page2::ACFEED1Page2()
    : GenPage(505, acfeed1Fields(1).data(), acfeed1Fields(1).size())
{}

ACFEED1Page3::ACFEED1Page3()
    : GenPage(509, acfeed1Fields(2).data(), acfeed1Fields(2).size())
{}

ACFEED1Page4::ACFEED1Page4()
    : GenPage(513, acfeed1Fields(3).data(), acfeed1Fields(3).size())
{}

ACFEED1Page5::ACFEED1Page5()
    : GenPage(517, acfeed1Fields(4).data(), acfeed1Fields(4).size())
{}

ACFEED1Sheet::ACFEED1Sheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Cumulative Feed Schedule ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

ACFEED1Sheet::~ACFEED1Sheet() = default;

} // namespace vq4

int DoACFEED1Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::ACFEED1Sheet>(record, unitId, accessMode);
}

int DoACFEED1Test()
{
    return vq4::RunGenTest(DoACFEED1Dlg, vq4::Acfeed1RecordSize);
}
