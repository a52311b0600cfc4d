// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engineering-unit sets of the "units" statement, put into the engine's unit settings.
#include "engine/EngUnits.h"
#include "tools/tavjob/JobDescription.h"
#include "units/StandardUnitSets.h"

namespace tav::jobtool {

std::vector<std::string> unitSetNames()
{
    std::vector<std::string> names;
    for (const tav::StandardUnitSet& s : tav::standardUnitSets())
        names.emplace_back(s.name);
    return names;
}

std::vector<std::string> unitQuantityNames()
{
    std::vector<std::string> names;
    for (const tav::UnitSettingQuantity& q : tav::unitSettingQuantities())
        if (q.name[0] != '\0')
            names.emplace_back(q.name);
    return names;
}

bool applyUnitSet(const UnitSetChoice& choice, std::string& why)
{
    ENGU u;
    tav::freshEngUnits(u);
    if (tav::findStandardUnitSet(choice.set) != nullptr &&
        !tav::applyStandardUnitSet(u, choice.set, why))
        return false;
    for (const auto& [quantity, unit] : choice.quantities)
        if (!tav::setQuantityUnit(u, quantity, unit, why))
            return false;
    Ux = u;
    Set_Rate_Str();
    return true;
}

} // namespace tav::jobtool
