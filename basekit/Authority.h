// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Access levels of the component database's users and files: the level table, the user's level,
/// the level of objects being read from files, and whether the database files of the user's level
/// can be written.
#pragma once

#include <string>

/// The user's access level, from "Authority" of "Authorization" (3 when absent or unknown).
int GetUserAuthority();
/// The level of a name, exactly as written ("SysMax" 6); 3 for a name not in the table.
int GetSysAuthority(const std::string& name);
/// The one-character mark of a level 0 to 7 ('*' for a level outside the table).
char GetAuthorityAppendChar(int level);
/// The level of objects being read from files (0 at start).
int GetLoadAuthority();
/// Sets the load level; the previous one.
int SetLoadAuthority(int level);
/// 1 when the database files of the user's level may be changed; 0 with message filled.
int InspectNkDataFileStatus(std::string& message);
/// 1 when any of the count bytes is not zero.
int AnyBitIsSet(const void* bytes, unsigned count);

namespace tav {

/// Forgets the cached user level.
void resetAuthority();

} // namespace tav
