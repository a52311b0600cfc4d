// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/legacycalc/inputs/UnitInputCommand.h"

#include "basekit/MsgBoxes.h"
#include "engine/UnitType.h"
#include "engine/records.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/SpreadsheetForms.h"
#include "previous/legacycalc/UnitReprints4.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/inputs/SideFiles.h"
#include "previous/legacycalc/inputs/UnitInputChecks.h"
#include "previous/legacycalc/inputs/UnitInputUnits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using tav::UnitType;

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

void stepFileFault(short unit)
{
    BeepMsgBox("Batch column " + std::to_string(unit) +
                   ": its operation step file \"B\" cannot be opened or written.",
               tav::MbOk, tav::MbIconWarning, 0);
}

} // namespace

void edit_batch_steps(EBUFFER* record)
{
    if (!record || record->id < 1 || record->type != UnitType::BatchColumn)
        return;
    const float* p = record->params - 1; // p[k] is parameter k
    const int steps = std::clamp(int(p[3]), 0, 9999);
    bool sides = false;
    for (int k = 19; k <= 28; ++k) // side product stages 19-23, side exchanger stages 24-28
        sides = sides || p[k] >= 1.0f;
    const short unit = record->id;
    const int fd = KVDIRopen(unit, "B", tav::OpenReadWrite | tav::OpenCreate, 0600);
    if (fd < 0) {
        stepFileFault(unit);
        return;
    }
    for (int step = 1; step <= steps; ++step) {
        batch::B_OPER op {};
        // A step not written yet starts empty.
        if (read_rec(short(fd), step, int(sizeof op), &op) != 0)
            op = batch::B_OPER {};
        if (Do_SS_Form("BOPER", &op, step, 0) != 1)
            break;
        // The side products' and side exchangers' record lies 206 bytes into the step's.
        if (sides) {
            batch::B_OPER withSides = op;
            if (Do_SS_Form("BOPER1", reinterpret_cast<char*>(&withSides) + 206, step, 0) == 1)
                op = withSides;
        }
        if (write_rec(short(fd), step, int(sizeof op), &op) != 0) {
            stepFileFault(unit);
            break;
        }
    }
    tav::fileClose(fd);
}

void RellUnitOpInput(short unit)
{
    EBUFFER u {};
    if (unit <= 0 || readUnitRecord(unit, &u) != 0)
        return;
    if (u.type == UnitType::TowerPlus) {
        edit_crude_tower(&u);
        return;
    }
    const std::string form = unitFormName(u);
    for (;;) {
        // A unit whose last calculation failed holds its last trial in its results: the form
        // shows them not calculated, and what the user leaves so is kept as the record held it.
        const EBUFFER held = u;
        const std::vector<bool> hidden = tav::resultsNotCalculated(u);
        unload_unit_values(&u);
        for (std::size_t k = 1; k < hidden.size() && k <= std::size(u.params); ++k)
            if (hidden[k])
                u.params[k - 1] = std::numeric_limits<float>::quiet_NaN();
        if (Do_SS_Form(form.c_str(), &u.params[1], unit, 0) != 1) {
            u = held;
            return; // cancelled: nothing stored
        }
        load_unit_values(&u);
        for (std::size_t k = 1; k < hidden.size() && k <= std::size(u.params); ++k)
            if (hidden[k] && !std::isfinite(u.params[k - 1]))
                u.params[k - 1] = held.params[k - 1];
        switch (u.type) {
        case unitCode(UnitType::Compressor):
        case unitCode(UnitType::Expander):
            edit_performance_curves(&u);
            break;
        case unitCode(UnitType::KineticReactor):
            edit_kinetic_reactions(&u);
            break;
        case unitCode(UnitType::GibsReactor):
            edit_gibbs_atoms(&u);
            break;
        case unitCode(UnitType::Tower):
        case unitCode(UnitType::Scds):
        case unitCode(UnitType::Extra):
            edit_column_extras(&u);
            break;
        case unitCode(UnitType::Equilibrium):
            edit_equilibrium_reactions(&u);
            break;
        case unitCode(UnitType::BatchColumn):
            edit_batch_steps(&u);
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
