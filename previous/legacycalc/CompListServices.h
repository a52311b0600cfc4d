// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's component and electrolyte species lists as plain id arrays for the previous engine,
/// the database's access flags in the engine's bits, and the thermodynamic add-on model in use.
#pragma once

namespace vq4 {

/// Points ids at an array of the job's component ids (at most 200) and returns their number.
int Get_Comp_IDs(short** ids);
/// The same for the electrolyte species list.
int Get_Species_IDs(short** ids);
/// Makes the job's component list the database components of the ids; the store's result.
int Update_Component_List(short* ids, int count);
void Update_Species_List(short* ids, short count);
/// The database's access flags in the engine's bits (1: system, 4: pool, 8: user).
short Get_Access_Flags();
unsigned Set_Access_Flags(short flags);
/// -1 when the database holds the component, else 0.
int Component_In_Database(unsigned id);
/// 3 for "esdmodel4", 18 for "saftmodel4", -1 for any other K-value model name.
int Get_KModel_AddOn();
/// 3 for "esdmodel4", 11 for "saftmodel4", -1 for any other enthalpy model name.
int Get_HModel_AddOn();

} // namespace vq4
