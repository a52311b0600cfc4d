// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/legacycalc/inputs/UnitInputCommand.h"

#include "basekit/MsgBoxes.h"
#include "engine/records.h"
#include "platform/Host.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/SpreadsheetForms.h"
#include "previous/legacycalc/UnitReprints4.h"
#include "previous/legacycalc/inputs/SideFiles.h"
#include "previous/legacycalc/inputs/UnitInputChecks.h"
#include "previous/legacycalc/inputs/UnitInputUnits.h"

#include <string>

namespace vq4 {

namespace {

// The form of a unit: the code of its type; a heat exchanger with one inlet has a form of its own.
std::string unitFormName(const EBUFFER& u)
{
    std::string code = unit_type_code(u.type);
    while (!code.empty() && code.back() == ' ')
        code.pop_back();
    if (code == "HTXR") {
        int inlets = 0;
        for (short s : u.streams) {
            if (s == 0)
                break;
            inlets += s > 0 ? 1 : 0;
        }
        if (inlets == 1)
            code = "HTX1";
    }
    return code;
}

} // namespace

void RellUnitOpInput(short unit)
{
    EBUFFER u {};
    if (unit <= 0 || readUnitRecord(unit, &u) != 0)
        return;
    if (u.type == 12) {
        edit_crude_tower(&u);
        return;
    }
    if (u.type == 50) {
        BeepMsgBox("The batch column's own input editor is not available in this program",
                   tav::MbOk, tav::MbIconInformation, 0);
        return;
    }
    const std::string form = unitFormName(u);
    for (;;) {
        unload_unit_values(&u);
        if (Do_SS_Form(form.c_str(), &u.params[1], unit, 0) != 1)
            return; // cancelled: nothing stored
        load_unit_values(&u);
        switch (u.type) {
        case 17:
        case 19:
            edit_performance_curves(&u);
            break;
        case 25:
            edit_kinetic_reactions(&u);
            break;
        case 28:
            edit_gibbs_atoms(&u);
            break;
        case 20:
        case 21:
        case 27:
            edit_column_extras(&u);
            break;
        case 29:
            edit_equilibrium_reactions(&u);
            break;
        default:
            break;
        }
        if (check_unit_in_window(&u) == 0) {
            Put_Unit_Rec(&u, unit);
            Clear_Unit_Rec_Cache();
            return;
        }
    }
}

} // namespace vq4
