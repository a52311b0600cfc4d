// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Symbolic help-context names of resource numbers, read from the resource header files beside the
/// program when "HelpTips" is on, for the tool tips that help writers use.
#pragma once

/// Loads the names from "Resource.H" and "AuxRes.H" of the program folder when "HelpTips" of
/// "Misc" is "Yes".
void LoadResStrings();
/// Releases the table.
void UnloadResStrings();
/// 1 when the table holds entries.
int ResStringsAreLoaded();
/// The name of a resource number ("H" + its symbol); "NOT FOUND" when the table holds entries but
/// not this one, empty when it holds none.
const char* GetStringFromResourceID(unsigned id);
