// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The thin commands of a flowsheet job's menus.
#include "flowsheet/SimulatorMenus.h"

#include "engine/UpCalls.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "flowsheet/FlowsheetCommands.h"
#include "forms/CopyUnits.h"
#include "services/jobfiles/EngUnitSets.h"
#include "services/network/RunErrors.h"
#include "services/reports/ReportDriver.h"
#include "services/thermo/BipEntry.h"
#include "services/thermo/CapeOpenImport.h"
#include "services/thermo/ModelSelection.h"
#include "simulation/runcontrol/EditUop.h"

#include <vector>

namespace tav {

namespace {

constexpr short MaxPicked = 32000;

/// Opens the unit editor of every unit of the job, in record order.
void editAllUnits()
{
    short* ids = nullptr;
    short n = 0;
    Get_All_Unit_Ids(&ids, &n);
    // The editor may change the records: work on a copy of the list.
    const std::vector<short> list(ids, ids + (ids ? n : 0));
    dfree(ids);
    for (short id : list)
        Edit_Uop(id);
}

/// Lets the user pick units on the drawing and opens the editor of each, in picking order.
void editPickedUnits()
{
    std::vector<short> ids(MaxPicked, 0);
    const short n = Select_Uops(ids.data(), MaxPicked);
    for (short i = 0; i < n; ++i)
        Edit_Uop(ids[std::size_t(i)]);
}

} // namespace

bool IsSimulatorMenuCommand(unsigned id, const CLoggerDoc* doc, bool idDialogOpen, bool& enabled)
{
    switch (id) {
    case KValuesCommand:
    case EnthalpyCommand:
    case EditBipsCommand:
    case ImportCapeOpenCommand:
    case CopyStreamCommand:
    case AllUnitOpsCommand:
    case SelectUnitOpsCommand:
    case CopyUnitOpsCommand:
    case ConvergenceCommand:
    case ReportCommand:
    case JobNoteCommand:
        enabled = UpdateFrame(doc, idDialogOpen);
        return true;
    case EngineeringUnitsCommand:
        // Its menu item keeps the state the menu gives it.
        enabled = true;
        return true;
    default:
        return false;
    }
}

bool RunSimulatorMenuCommand(unsigned id)
{
    switch (id) {
    case KValuesCommand:
        K_option();
        return true;
    case EnthalpyCommand:
        H_option();
        return true;
    case EditBipsCommand:
        bip_in();
        return true;
    case ImportCapeOpenCommand:
        CO_importPackage();
        return true;
    case CopyStreamCommand:
        On_Copy_Stream();
        return true;
    case AllUnitOpsCommand:
        editAllUnits();
        return true;
    case SelectUnitOpsCommand:
        editPickedUnits();
        return true;
    case CopyUnitOpsCommand:
        On_Copy_UnitOp();
        return true;
    case ConvergenceCommand:
        set_convergence();
        return true;
    case EngineeringUnitsCommand:
        EngUnit_Selection();
        return true;
    case ReportCommand:
        ::report();
        return true;
    case JobNoteCommand:
        JobNote();
        return true;
    default:
        return false;
    }
}

} // namespace tav
