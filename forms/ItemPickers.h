// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pickers of plain text lists: a line of a job list file, a line of a system list kept in the
/// program, pool and work folders, UNIFAC main groups; and running any form by file name.
#pragma once

#include <string>

/// Offers the lines of the job folder's list file listName in the form "Sitem.my" (or
/// "UsrElecDB.my" for "UsrElecDB.lst") and returns the chosen line; empty when cancelled or
/// nothing was chosen. The text lives in a buffer shared with Select_System_Item.
char* Select_Item(const char* listName);

/// As Select_Item for a list kept in up to three copies: the program folder's listName, then the
/// pool folder's "<stem>.PF", then the work folder's "<stem>.UF".
char* Select_System_Item(const char* listName);

/// Runs a form by file name modally; nothing is set before or read after.
void HVW_Form(const char* formName);

/// Lets the user choose UNIFAC main groups (modified = 1: the modified-UNIFAC list) in "UFMG.my".
/// Stores up to maxCount group numbers; the first group's name goes to firstName and each later
/// one's to otherName (both at least 84 characters). Returns the number stored (0 when cancelled).
short Select_UFC_MGroups(
    short* groups, char* firstName, char* otherName, short maxCount, short modified);

namespace tav {

/// The non-empty lines of a text file, each followed by CR LF; nothing for a missing file.
std::string readListFileLines(const std::string& path);

} // namespace tav
