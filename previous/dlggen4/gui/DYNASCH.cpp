// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DYNASCH sheet: its two templates, the schedule's fields and the entries.
#include "previous/dlggen4/gui/DYNASCH.h"

#include "previous/dlggen4/gui/GenInstalls.h"

#include <cstdio>

namespace vq4 {
namespace {

constexpr unsigned DynaschRecordSize = 608;

GenField dynaschFloat(unsigned offset, int id, const char* format)
{
    return {offset, GenStore::Float, GenTransfer::Text, id, format, 0, GenControl::Float};
}

GenField dynaschWhole(unsigned offset, int id)
{
    return {offset, GenStore::Int16, GenTransfer::IntText, id, "%3d", 0, GenControl::Int};
}

GenField dynaschList(unsigned offset, int id)
{
    return {offset, GenStore::Int16, GenTransfer::Index, id};
}

// Page 1 in control order: the step count (1 to 20), the system time and ten rows of a step's
// run time, step size and stop condition. The record keeps each column as an array of 20.
const std::vector<GenField>& dynaschFields1()
{
    static const std::vector<GenField> fields = [] {
        GenField steps = dynaschWhole(0, 7130);
        steps.control = GenControl::IRange;
        steps.low = 1;
        steps.high = 20;
        std::vector<GenField> f = {steps, dynaschFloat(2, 7131, "%12.4f")};
        for (unsigned i = 0; i < 10; ++i) {
            const int id = 7132 + 8 * int(i);
            f.push_back(dynaschFloat(8 + 4 * i, id, "%9.2f"));
            f.push_back(dynaschFloat(88 + 4 * i, id + 1, "%8.4f"));
            f.push_back(dynaschList(168 + 2 * i, id + 2));
            f.push_back(dynaschWhole(248 + 2 * i, id + 3));
            f.push_back(dynaschWhole(288 + 2 * i, id + 4));
            f.push_back(dynaschList(408 + 2 * i, id + 5));
            f.push_back(dynaschList(208 + 2 * i, id + 6));
            f.push_back(dynaschFloat(328 + 4 * i, id + 7, "%12.4e"));
        }
        return f;
    }();
    return fields;
}

const std::vector<GenField>& dynaschFields2()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        for (unsigned i = 0; i < 10; ++i)
            f.push_back(dynaschFloat(448 + 4 * i, 7220 + int(i), "%12.4g"));
        for (unsigned i = 0; i < 10; ++i)
            f.push_back(dynaschFloat(528 + 4 * i, 7230 + int(i), "%12.4g"));
        return f;
    }();
    return fields;
}

std::string dynaschRowLabel(int i)
{
    char text[8];
    std::snprintf(text, sizeof text, "%2d.", i + 1);
    return text;
}

} // namespace

bool InstallGenDYNASCH()
{
    {
        auto t = gen::page(713, "Page 1", 351, 205);
        t.controls.push_back(gen::label(7, 8, 90, "No. of operation steps", true));
        t.controls.push_back(gen::edit(7130, 98, 6, 20));
        t.controls.push_back(gen::label(140, 8, 70, "System time (min)"));
        t.controls.push_back(gen::edit(7131, 212, 6, 52));
        // Column x positions and widths of the eight controls of a row.
        const int xs[8] = {24, 66, 104, 146, 172, 198, 250, 286};
        const int ws[8] = {40, 36, 40, 24, 24, 50, 34, 56};
        const char* top[9] = {"No.",  "RunTime",  "StepSize", "Stop", "Stop",
                              "Var.", "Variable", "Stop",     "Stop"};
        const char* bottom[9] = {"", "(minutes)", "", "When", "ID", "No.", "Unit", "Mode", "Value"};
        for (int c = 0; c < 9; ++c) {
            const int x = c == 0 ? 7 : xs[c - 1];
            t.controls.push_back(gen::label(x, 24, 44, top[c]));
            t.controls.push_back(gen::label(x, 32, 44, bottom[c]));
        }
        for (int i = 0; i < 10; ++i) {
            const int y = 46 + 15 * i;
            t.controls.push_back(gen::label(7, y, 16, dynaschRowLabel(i).c_str()));
            for (int c = 0; c < 8; ++c) {
                const int id = 7132 + 8 * i + c;
                if (c == 2 || c == 5 || c == 6)
                    t.controls.push_back(gen::list(id, xs[c], y, ws[c], 100));
                else
                    t.controls.push_back(gen::edit(id, xs[c], y, ws[c]));
            }
        }
        std::vector<GenListData> lists;
        for (int i = 0; i < 10; ++i) {
            lists.push_back({7134 + 8 * i, {"Time", "Stream", "Equip."}});
            lists.push_back(
                {7137 + 8 * i,
                 {"Internal", "Mole/Mass", "Temp.",      "Delta T",    "Pressure",  "Delta P",
                  "Enthalpy", "Work",      "L.Vol rate", "V.Vol rate", "Liq dens.", "Vap dens.",
                  "Entropy",  "Heat val.", "Viscosity",  "Therm cond", "Sur.tens.", "Area",
                  "Length",   "Diameter",  "Volume",     "U"}});
            lists.push_back({7138 + 8 * i, {" =", " >", " <", "Min.", "Max."}});
        }
        AddGenTemplate(t, lists);
    }
    {
        auto t = gen::page(722, "Page 2", 351, 205);
        t.controls.push_back(gen::label(7, 8, 20, "No."));
        t.controls.push_back(gen::label(30, 8, 70, "Stop tolerance"));
        t.controls.push_back(gen::label(110, 4, 70, "Calc Run Time"));
        t.controls.push_back(gen::label(110, 12, 70, "(min)"));
        for (int i = 0; i < 10; ++i) {
            const int y = 26 + 15 * i;
            t.controls.push_back(gen::label(7, y, 16, dynaschRowLabel(i).c_str()));
            t.controls.push_back(gen::edit(7220 + i, 30, y, 60));
            t.controls.push_back(gen::edit(7230 + i, 110, y, 60));
        }
        AddGenTemplate(t);
    }
    return BindGenDialog("DoDYNASCHDlg", DoDYNASCHDlg);
}

DYNASCHPage1::DYNASCHPage1()
    : GenPage(713, dynaschFields1().data(), dynaschFields1().size())
{}

DYNASCHPage2::DYNASCHPage2()
    : GenPage(722, dynaschFields2().data(), dynaschFields2().size())
{}

DYNASCHSheet::DYNASCHSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Dynamic Run Time Schedule ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

DYNASCHSheet::~DYNASCHSheet() = default;

} // namespace vq4

int DoDYNASCHDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::DYNASCHSheet>(record, unitId, accessMode);
}

int DoDYNASCHTest()
{
    return vq4::RunGenTest(DoDYNASCHDlg, vq4::DynaschRecordSize);
}
