// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PHIST dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/PHIST.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Chooses what to plot from the history of a batch column: an operation step, a variable, the
// object it belongs to, the x-axis and up to ten components. Sixteen 16-bit words are listed in
// one row table, from which both the layout and the transfer fields are made. InstallGenPHIST adds
// the texts of the four fixed lists, tied to their rows by control id, and PHISTDlg opens the
// result as template 863.
constexpr unsigned PhistRecordSize = 32;

const std::vector<gen::Row>& phistRows()
{
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    // Component n is at offset 12 + 2 * (n - 1) and has id 8635 + n, so component 10 is at 30 with
    // id 8645 and ends the 32-byte record. The stage number and phase matter when the object is a
    // stage, which the heading tells the user; the table itself does not link these rows.
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIntText, 8630, "%3d", 0, GenControl::Int},
         "Operation Step",
         false,
         "Enter the operation step to be plotted or leave zero for all operation steps."},
        {{2, gen::kI16, gen::kIndex, 8631, nullptr, 0, GenControl::Plain},
         "Variable",
         false,
         "Enter the variable to be plotted"},
        {{4, gen::kI16, gen::kIndex, 8632, nullptr, 0, GenControl::Plain},
         "Object",
         false,
         "Enter the object to be plotted"},
        {{6, gen::kI16, gen::kIntText, 8633, "%3d", 0, GenControl::Int},
         "Stage no.",
         false,
         "Specify stage and phase if the plot is stage."},
        {{8, gen::kI16, gen::kIndex, 8634, nullptr, 0, GenControl::Plain}, "Phase"},
        {{10, gen::kI16, gen::kIndex, 8635, nullptr, 0, GenControl::Plain}, "X-Variable"},
        {{12, gen::kI16, gen::kIndex, 8636, nullptr, 0, C},
         "Component 1",
         false,
         "Components to be plotted:"},
        {{14, gen::kI16, gen::kIndex, 8637, nullptr, 0, C}, "Component 2"},
        {{16, gen::kI16, gen::kIndex, 8638, nullptr, 0, C}, "Component 3"},
        {{18, gen::kI16, gen::kIndex, 8639, nullptr, 0, C}, "Component 4"},
        {{20, gen::kI16, gen::kIndex, 8640, nullptr, 0, C}, "Component 5"},
        {{22, gen::kI16, gen::kIndex, 8641, nullptr, 0, C}, "Component 6"},
        {{24, gen::kI16, gen::kIndex, 8642, nullptr, 0, C}, "Component 7"},
        {{26, gen::kI16, gen::kIndex, 8643, nullptr, 0, C}, "Component 8"},
        {{28, gen::kI16, gen::kIndex, 8644, nullptr, 0, C}, "Component 9"},
        {{30, gen::kI16, gen::kIndex, 8645, nullptr, 0, C}, "Component 10"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& phistFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(phistRows());
    return fields;
}

} // namespace

bool InstallGenPHIST()
{
    auto t = gen::dialog(863, " Batch Column Options ", 300, 100);
    gen::layoutRows(t, phistRows(), 26, 11);
    // These lists are stored from 0, so their order is part of the record format. "9. Temperature"
    // is at index 9 and is stored as 9, matching its printed number. The phase and x-variable
    // texts print no number but follow the same rule: vapor is 1 and time is 0. The component rows
    // get no texts here; they use the Components control type instead.
    AddGenTemplate(t, {{8631,
                        {"0. Mole fractions", "1. Mass fractions", "2. Volume fractions", "3. Mole",
                         "4. Mass", "5. Volume", "6. Reflux ratio", "7. Condenser duty",
                         "8. Reboiler duty", "9. Temperature", "10. Pressure"}},
                       {8632,
                        {"0. Not needed", "1. Accumulator", "2. Bottom", "3. Distillate",
                         "4. Decanter", "5. Decanter distillate", "6. Stage"}},
                       {8634, {"Liquid phase", "Vapor phase"}},
                       {8635, {"Time", "Fraction distillated"}}});
    return BindGenDialog("DoPHISTDlg", DoPHISTDlg);
}

PHISTDlg::PHISTDlg(int unitId, unsigned accessMode)
    : GenDlg(863, accessMode, unitId, phistFields().data(), phistFields().size())
{}

} // namespace vq4

int DoPHISTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::PHISTDlg>(record, unitId, accessMode);
}

int DoPHISTTest()
{
    return vq4::RunGenTest(DoPHISTDlg, vq4::PhistRecordSize);
}
