// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Items of the system records that the generator derives beside the converted constants: the
/// element list (data id 64: pairs of atomic number and count, from the formula) and the
/// component's own UNIQUAC r and q (data ids 45 and 44), the two parameters of the modified-SRK
/// alpha function (data id 102, fitted to the Mathias-Copeman constants) and the ESD and SAFT
/// parameters of eos_association.tsv (data ids 181 to 186 and 191 to 196).
#pragma once

#include <array>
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

/// p1 and p2 of alpha = 1 + (1 - Tr) (p1 + p2 / Tr), least squares against the Mathias-Copeman
/// alpha with the constants c1, c2, c3 over reduced temperatures 0.40 to 1.
std::array<double, 2> modifiedSrkAlpha(double c1, double c2, double c3);

/// Reads atoms.tsv and components.tsv of the folder: the items above of every component by CAS
/// number, kept for addExtraItems, and eos_association.tsv when the folder holds it. Throws
/// tav::Error naming the file for a value that is not a number or a component that is unknown.
void loadExtraItems(const std::string& folder);

/// Adds the items of the component with this CAS number to its record.
void addExtraItems(NkCOMPDBArray& record, const std::string& cas);

} // namespace tav::sysdb
