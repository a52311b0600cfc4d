// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's equipment-cost command on the current costing: the previous records are
/// handed to the engine's record store first, and the cost files run on the previous engine's
/// rules.
#include "previous/legacycalc/sizing/EquipmentCost4.h"

#include "engine/CostIndex.h"
#include "engine/MessageFile.h"
#include "engine/idnames.h"
#include "engine/utilities.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/sizing/SizingUnits4.h"
#include "services/sizing/EquipmentCost.h"

namespace vq4 {

namespace {

constexpr short EcPickPrompt = 2758;
constexpr int EcReportDest = 83;

/// The previous engine's cost-index table: the engine's table points to it when the job has
/// given it none (the previous job input does not), loaded from `$INDEX` and the job's ".idx".
void ecIndexTable()
{
    static COST_INDEX previousTable {};
    if (cindex == nullptr) {
        cindex = reinterpret_cast<unsigned char*>(&previousTable);
        ::Load_Cost_Index();
    }
}

} // namespace

void cost_menu()
{
    tav::PreviousEngineRules rules;
    EngineJobFolder folder;
    ecIndexTable();
    ::Sel_Equip_Cost(&unit_cost_report);
}

void edit_cost_indices()
{
    tav::PreviousEngineRules rules;
    EngineJobFolder folder;
    ecIndexTable();
    ::Load_Cost_Index();
    ::Edit_Cost_Indices();
}

void unit_cost_report()
{
    char prompt[100] = {};
    Get_Stri(EcPickPrompt, prompt);
    short ids[1] = {0};
    if (::Sel_Unit_Ids(ids, 1, 0, nullptr, prompt) <= 0 || ids[0] <= 0)
        return;
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest(EcReportDest);
    Open_Report(nullptr, 0);
    Equip_Cost(ids[0]);
    Close_Report(0);
    Set_Rpt_Dest(saved);
}

void Equip_Cost(short unit)
{
    tav::PreviousEngineRules rules;
    {
        EngineJobFolder folder;
        ecIndexTable();
    }
    loadEngineRecords();
    // The report lines are collected under a job code of their own: the job's files are found
    // under the previous job's inside.
    rptEngineLines([unit] {
        EngineJobFolder folder;
        ::Equip_Cost(unit);
    });
}

} // namespace vq4
