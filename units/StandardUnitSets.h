// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The standard engineering-unit sets ENGLISH, SI and METRIC, the quantities of the job's unit
/// settings with the names of their units, and setting one quantity by the name of its unit. The
/// job tool's "units" statement and the Engineering Units form both take their sets from here.
#pragma once

#include "engine/EngUnits.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tav {

/// One unit code of the settings: its field, the number of codes of its table, the name the job
/// tool gives the quantity ("" where the tool does not set it) and the function that names the
/// unit the field selects.
struct UnitSettingQuantity
{
    const char* name;
    std::int16_t ENGU::*field;
    int codes;
    const char* (*label)();
};

/// The 28 unit codes of the settings record, in record order (time to packing pressure drop).
const std::vector<UnitSettingQuantity>& unitSettingQuantities();

/// The name of unit `code` of a quantity, as the engine's unit tables name it in reports: the
/// amount for flows and the energy for heat rates (their time unit is the time setting), the
/// power for the heat-rate and work codes that are powers. "" for a code outside the table.
std::string unitCodeName(const UnitSettingQuantity& quantity, int code);

/// A standard set: its name and the unit of each quantity that differs from a fresh job's.
struct StandardUnitSet
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> quantities;
};

/// ENGLISH, SI and METRIC, in that order.
const std::vector<StandardUnitSet>& standardUnitSets();

/// The set of that name (upper case), or null.
const StandardUnitSet* findStandardUnitSet(const std::string& name);

/// Sets the unit of one quantity (by the job tool's quantity name) from the unit's name, blanks,
/// '-' and '_', letter case, "sec"/"s" and "hr"/"h" aside. False with `why` naming the units
/// offered when the unit is not one of the quantity's; `u` is then unchanged.
bool setQuantityUnit(ENGU& u,
                     const std::string& quantity,
                     const std::string& unit,
                     std::string& why);

/// Makes `u` a fresh job's settings with the set's name and units. False with `why` when the set
/// is unknown.
bool applyStandardUnitSet(ENGU& u, const std::string& name, std::string& why);

} // namespace tav
