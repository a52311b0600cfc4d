// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Items of the system records that the generator derives beside the converted constants: the
/// element list (data id 64: pairs of atomic number and count, from the formula) and the
/// component's own UNIQUAC r and q (data ids 45 and 44).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class NkCOMPDBArray;

namespace tav::sysdb {

/// Element pairs (atomic number, count) of a formula such as "C2H6O" or "CHCl3", in the order of
/// the formula; empty when the text is not a plain formula (a mixture such as air, or a symbol
/// missing from the atomic table). Throws tav::Error for more than 10 elements.
std::vector<std::pair<int, int>> elementList(const std::string& formula,
                                             const std::map<std::string, int>& atomicNumbers);

/// Reads atoms.tsv and components.tsv of the folder: the items above of every component by CAS
/// number, kept for addExtraItems.
void loadExtraItems(const std::string& folder);

/// Adds the items of the component with this CAS number to its record.
void addExtraItems(NkCOMPDBArray& record, const std::string& cas);

} // namespace tav::sysdb
