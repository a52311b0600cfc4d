// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DPLOT dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/DPLOT.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned DplotRecordSize = 32;

std::vector<GenField> dplotComponents()
{
    std::vector<GenField> f;
    for (int k = 0; k < 10; ++k)
        f.push_back({unsigned(12 + 2 * k), GenStore::Int16, GenTransfer::Index, 6934 + k, nullptr,
                     0, GenControl::Components});
    return f;
}

const std::vector<GenField>& dplotFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {
            {2, GenStore::Int16, GenTransfer::Index, 6930},
            {4, GenStore::Int16, GenTransfer::Index, 6931},
            {6, GenStore::Int16, GenTransfer::IntText, 6932, "%3d", 0, GenControl::Int},
            {8, GenStore::Int16, GenTransfer::Index, 6933},
        };
        for (const GenField& c : dplotComponents())
            f.push_back(c);
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenDPLOT()
{
    auto t = gen::dialog(693, " Run Time Information ", 318, 230);
    t.controls.push_back(gen::label(7, 22, 160, "Display dynamic run time information:"));
    t.controls.push_back(gen::label(7, 38, 150, "Enter the variable to be plotted"));
    t.controls.push_back(gen::label(7, 52, 40, "Variable"));
    t.controls.push_back(gen::list(6930, 50, 50, 100, 120));
    t.controls.push_back(gen::label(7, 72, 150, "Enter the location to be plotted"));
    t.controls.push_back(gen::label(7, 86, 40, "Object"));
    t.controls.push_back(gen::list(6931, 50, 84, 100, 100));
    t.controls.push_back(gen::label(7, 106, 150, "Specify stage and phase if the plot"));
    t.controls.push_back(gen::label(7, 114, 150, "is stage."));
    t.controls.push_back(gen::label(7, 130, 40, "Stage no."));
    t.controls.push_back(gen::edit(6932, 50, 128, 24));
    t.controls.push_back(gen::label(7, 146, 40, "Phase"));
    t.controls.push_back(gen::list(6933, 50, 144, 80, 40));
    t.controls.push_back(gen::label(180, 38, 120, "Components to be plotted:"));
    gen::grid(t, dplotComponents(), {}, 180, 52, 10, 0, 100, 0, 15);
    gen::buttonsLast(t);
    AddGenTemplate(t,
                   {
                       {6930,
                        {"0. Mole fractions", "1. Mass fractions", "2. Volume fractions", "3. Mole",
                         "4. Mass", "5. Volume", "6. Reflux ratio", "7. Condenser duty",
                         "8. Reboiler duty", "9. Temperature", "10 Pressure"}},
                       {6931,
                        {"0. Not needed", "1. Accumulator", "2. Bottom", "3. Distillate",
                         "4. Decanter", "5. Decanter distillate", "6. Stage"}},
                       {6933, {"Liquid phase", "Vapor phase"}},
                   });
    return BindGenDialog("DoDPLOTDlg", DoDPLOTDlg);
}

DPLOTDlg::DPLOTDlg(int unitId, unsigned accessMode)
    : GenDlg(693, accessMode, unitId, dplotFields().data(), dplotFields().size())
{}

DPLOTDlg::~DPLOTDlg() = default;

} // namespace vq4

int DoDPLOTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::DPLOTDlg>(record, unitId, accessMode);
}

int DoDPLOTTest()
{
    return vq4::RunGenTest(DoDPLOTDlg, vq4::DplotRecordSize);
}
