// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The GIBS dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/GIBS.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits a 212-byte record in one long dialog that is generated from a row table. The rows give
// layoutRows the controls and fieldsOf the bindings, in the same order. Layout spreads them over
// three columns and widens the dialog to suit. The fixed list of the phase gets its items with the
// template, while the component lists are typed controls made by the binding, which fill
// themselves from the component array.
constexpr unsigned GibsRecordSize = 212;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kIndexPlus1;
using gen::kText;

// Offsets that no row names are neither loaded nor stored by the binding, because it walks over
// these fields alone. A new row therefore starts writing to bytes that were left untouched before.
// Keep each control id unique within the table, since values are looked up by id.
const std::vector<gen::Row>& gibsRows1()
{
    // The first row is a radio group: its three captions take the ids 7660, 7661 and 7662, so the
    // next field begins at 7663. The choice counts from 0 and the record from 1, so "2 Isothermal"
    // is choice 1 and mode 2. The solid components are split in the record, three at 28 to 36 and
    // six at 184 to 204, though they follow each other on screen. Inert component k is at offset
    // 60 + 4k with control 7677 + k: number 20 is at 140 with 7697.
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndexPlus1, 7660, nullptr, 0, GenControl::Plain},
         "Specify thermal mode:",
         false,
         nullptr,
         false,
         nullptr,
         "1 Adiabatic|2 Isothermal -->|3 Heat duty  -->"},
        {{8, kF, kText, 7663, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Isothermal temperature"},
        {{12, kF, kText, 7664, "%12.4g", EUI_HEAT_RATE, kFloatEdit}, "Heat duty"},
        {{4, kF, kIndex, 7665, nullptr, 0, GenControl::Plain}, "Reaction Phase:"},
        {{16, kF, kText, 7666, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Pressure",
         false,
         "Enter pressure or pressure drop:"},
        {{20, kF, kText, 7667, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure Drop"},
        {{40, kF, kText, 7668, "%12.4f", EUI_DELTA_T, kFloatEdit},
         "Approach DT",
         false,
         "Approach DT is Optional(Default=0)  "},
        {{24, kF, kText, 7702, "%12.3e", EUI_HEAT_RATE, kFloatEdit}, "Overall Heat of Rxn"},
        {{28, kF, kIndex, 7669, nullptr, 0, GenControl::Components},
         "Solid component 1",
         false,
         "If solids exist in outlet: Specify solid components"},
        {{32, kF, kIndex, 7670, nullptr, 0, GenControl::Components}, "Solid component 2"},
        {{36, kF, kIndex, 7671, nullptr, 0, GenControl::Components}, "Solid component 3"},
        {{184, kF, kIndex, 7672, nullptr, 0, GenControl::Components}, "Solid component 4"},
        {{188, kF, kIndex, 7673, nullptr, 0, GenControl::Components}, "Solid component 5"},
        {{192, kF, kIndex, 7674, nullptr, 0, GenControl::Components}, "Solid component 6"},
        {{196, kF, kIndex, 7675, nullptr, 0, GenControl::Components}, "Solid component 7"},
        {{200, kF, kIndex, 7676, nullptr, 0, GenControl::Components}, "Solid component 8"},
        {{204, kF, kIndex, 7677, nullptr, 0, GenControl::Components}, "Solid component 9"},
        {{48, kF, kText, 7698, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Iterations",
         false,
         "Convergence Parameters:"},
        {{52, kF, kText, 7699, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Tolerance"},
        {{56, kF, kText, 7700, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Min Allowable Temp"},
        {{60, kF, kText, 7701, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Max Allowable Temp"},
        {{64, kF, kIndex, 7678, nullptr, 0, GenControl::Components},
         "Inert component 1",
         false,
         "Specify any inert components"},
        {{68, kF, kIndex, 7679, nullptr, 0, GenControl::Components}, "Inert component 2"},
        {{72, kF, kIndex, 7680, nullptr, 0, GenControl::Components}, "Inert component 3"},
        {{76, kF, kIndex, 7681, nullptr, 0, GenControl::Components}, "Inert component 4"},
        {{80, kF, kIndex, 7682, nullptr, 0, GenControl::Components}, "Inert component 5"},
        {{84, kF, kIndex, 7683, nullptr, 0, GenControl::Components}, "Inert component 6"},
        {{88, kF, kIndex, 7684, nullptr, 0, GenControl::Components}, "Inert component 7"},
        {{92, kF, kIndex, 7685, nullptr, 0, GenControl::Components}, "Inert component 8"},
        {{96, kF, kIndex, 7686, nullptr, 0, GenControl::Components}, "Inert component 9"},
        {{100, kF, kIndex, 7687, nullptr, 0, GenControl::Components}, "Inert component 10"},
        {{104, kF, kIndex, 7688, nullptr, 0, GenControl::Components}, "Inert component 11"},
        {{108, kF, kIndex, 7689, nullptr, 0, GenControl::Components}, "Inert component 12"},
        {{112, kF, kIndex, 7690, nullptr, 0, GenControl::Components}, "Inert component 13"},
        {{116, kF, kIndex, 7691, nullptr, 0, GenControl::Components}, "Inert component 14"},
        {{120, kF, kIndex, 7692, nullptr, 0, GenControl::Components}, "Inert component 15"},
        {{124, kF, kIndex, 7693, nullptr, 0, GenControl::Components}, "Inert component 16"},
        {{128, kF, kIndex, 7694, nullptr, 0, GenControl::Components}, "Inert component 17"},
        {{132, kF, kIndex, 7695, nullptr, 0, GenControl::Components}, "Inert component 18"},
        {{136, kF, kIndex, 7696, nullptr, 0, GenControl::Components}, "Inert component 19"},
        {{140, kF, kIndex, 7697, nullptr, 0, GenControl::Components}, "Inert component 20"},
    };
    return rows;
}

const std::vector<GenField>& gibsFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(gibsRows1());
    return fields;
}

} // namespace

bool InstallGenGIBS()
{
    {
        auto t = gen::dialog(766, "Gibbs Free Energy Reactor (GIBS)", 300, 100);
        // The rows, headings and radio buttons make 49 lines of at most 20 a column, so three
        // columns: the width grows from 300 to 12 + 3 * 220 = 672 and the height from 100 to 26 +
        // 20 * 14 + 8 = 314. The top of 26 keeps the first row below the buttons, which end at 18.
        gen::layoutRows(t, gibsRows1(), 26, 20);
        // The component lists are left out here on purpose of the binding: items given for them
        // would be put in by Attach before the typed control takes over the box.
        AddGenTemplate(t, {
                              {7665, {"0 Liquid phase only", "1 Vapor or mixed phase"}},
                          });
    }
    return BindGenDialog("DoGIBSDlg", DoGIBSDlg);
}

// The field table is static, so pointer and count stay valid however often the dialog is opened.
GIBSDlg::GIBSDlg(int unitId, unsigned accessMode)
    : GenDlg(766, accessMode, unitId, gibsFields1().data(), gibsFields1().size())
{}

} // namespace vq4

int DoGIBSDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::GIBSDlg>(record, unitId, accessMode);
}

int DoGIBSTest()
{
    // The size has to reach past the last bound offset, 204, because the binding reads and writes
    // at fixed offsets without knowing the record's length.
    return vq4::RunGenTest(DoGIBSDlg, vq4::GibsRecordSize);
}
