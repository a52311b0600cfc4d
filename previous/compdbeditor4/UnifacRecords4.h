// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The UNIFAC tables beside the components: sub-groups (main group and three parameters) and
/// main groups (interaction parameters towards other main groups), edited, created and deleted.
#pragma once

namespace vq4 {

/// The sub-group form (template 248): 1375 the main group's index in the list ("-1" none),
/// 1374 the name, 1373 P1 (above 0), 1371 P2 and 1372 P3 (not negative).
void EditUnifacSubGroupData();
unsigned CreateNewUnifacSubGroup();
void DeleteUnifacSG();
/// The main-group pair form (template 249): 2067/1376 the owner (the group later in the
/// list), 2068/1377 the partner, 1378 to 1389 the six parameter pairs.
void EditUnifacMainGroupData();
unsigned CreateNewUnifacMainGroup();
void DeleteUnifacMG();
void DeleteSubGroupData(unsigned id);
void DeleteMainGroupData(unsigned id);

} // namespace vq4
