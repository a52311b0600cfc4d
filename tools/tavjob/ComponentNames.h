// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Components of the system database found by id, name, formula or synonym, for the job
/// description and for `tavjob --components`.
#pragma once

#include <string>
#include <vector>

namespace tav::jobtool {

struct ComponentEntry
{
    short id = 0;
    std::string name;
    std::vector<std::string> formulas; ///< the formulas the database gives, first the main one
    std::vector<std::string> synonyms;
};

/// Every component of the open component database in id order (read once, then kept).
const std::vector<ComponentEntry>& componentCatalogue();

/// The id of the component that `text` names: a database id, or a name, formula or synonym
/// compared without regard to case ('_' standing for a blank). Returns 0 with `why` set when no
/// component or more than one matches.
short findComponent(const std::string& text, std::string& why);

/// The catalogue lines ("id  name  formula") whose id, name, formula or synonym holds `filter`
/// (without regard to case); every component for an empty filter. When none holds it, the lines
/// of the names a few typing slips away from it ("propnae": propane), with `near` set.
std::vector<std::string> componentLines(const std::string& filter, bool* near = nullptr);

} // namespace tav::jobtool
