// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tray sizing command.
#include "services/internals/TraySizing.h"

#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/UnitType.h"
#include "engine/idnames.h"
#include "engine/recstore.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "services/internals/TrayRating.h"
#include "services/internals/TraySections.h"

#include <cstring>

using tav::UnitType;

namespace {

constexpr short SelectPrompt = 1595;

void dispatch(short type, short id, short sections, short step, short table)
{
    if (type == 0)
        valve_tray_calc(id, sections, step, table);
    else if (type == 1)
        sieve_tray_calc(id, sections, step, table);
    else if (type == 2)
        bubble_cap_tray_calc(id, sections, step, table);
}

TraySectionEditor& sectionEditor()
{
    static TraySectionEditor editor = nullptr;
    return editor;
}

} // namespace

void setTraySectionEditor(TraySectionEditor editor)
{
    sectionEditor() = editor;
}

int edit_tray_sizing(const EBUFFER& unit, short* type, short* sections, short* step, short* table)
{
    *type = *sections = *step = *table = 0;
    if (!sectionEditor())
        return 0;
    EBUFFER e = unit;
    return sectionEditor()(&e, type, sections, step, table);
}

short pick_sizing_column(EBUFFER* unit)
{
    short types[] = {tav::unitCode(tav::UnitType::TowerPlus), tav::unitCode(tav::UnitType::Scds),
                     tav::unitCode(tav::UnitType::Tower),
                     tav::unitCode(tav::UnitType::BatchColumn)};
    short ids[50] = {};
    char prompt[100] = {};
    Get_Stri(SelectPrompt, prompt);
    if (Sel_Unit_Ids(ids, 1, 4, types, prompt) < 1 || ids[0] <= 0)
        return 0;
    if (Get_Unit_Rec(unit, ids[0]) != 0)
        return 0;
    return ids[0];
}

void tray_sizing()
{
    EBUFFER unit;
    const short id = pick_sizing_column(&unit);
    if (id <= 0)
        return;
    short type = 0, sections = 0, step = 0, table = 0;
    const int confirmed = edit_tray_sizing(unit, &type, &sections, &step, &table);
    if (confirmed <= 0 || sections <= 0)
        return;
    SetExcelWorkSheetName("TRAYSIZE");
    dispatch(type, id, sections, step, table);
}

bool rate_column_trays(short unit, short step)
{
    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0 || !(e.params[59] <= 0.01f))
        return false;
    const tav::TraySizingFile f = tav::readTraySizingFile(unit);
    if (f.sections <= 0)
        return false;
    dispatch(f.type, unit, f.sections, e.type == UnitType::BatchColumn ? step : short(0), f.table);
    return true;
}
