// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component and species id lists, access flags and add-on models of the previous engine.
#include "previous/legacycalc/CompListServices.h"

#include "basekit/JobConfig.h"
#include "compdb/ClassBits.h"
#include "compdb/NkCompArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"

#include <algorithm>

namespace vq4 {

namespace {

constexpr int MaxIds = 200;

int fillIds(const NkCompArray* list, short (&array)[MaxIds], short** ids)
{
    const int n = list ? std::min(list->GetSize(), MaxIds) : 0;
    for (int i = 0; i < n; ++i)
        array[i] = short(list->GetCompID(i));
    *ids = array;
    return n;
}

int storeList(NkCompArray* list, const short* ids, int count)
{
    if (list == nullptr)
        return 0;
    list->Empty();
    const PPDataBase* db = GetCOMPDB();
    for (int i = 0; i < std::clamp(count, 0, MaxIds); ++i)
        if (const NkPAccessRec* access = db ? db->GetPPAccessRec(unsigned(ids[i])) : nullptr)
            list->Append(*access);
    return list->Store();
}

// Engine flag and database bit of each access level.
constexpr struct
{
    short engine;
    unsigned database;
} AccessBits[] = {{1, 0x40}, {4, 0x20}, {8, 0x08}};

} // namespace

int Get_Comp_IDs(short** ids)
{
    static short array[MaxIds];
    return fillIds(GetCompArray(), array, ids);
}

int Get_Species_IDs(short** ids)
{
    static short array[MaxIds];
    return fillIds(GetElecArray(), array, ids);
}

int Update_Component_List(short* ids, int count)
{
    return storeList(GetCompArray(), ids, count);
}

void Update_Species_List(short* ids, short count)
{
    storeList(GetElecArray(), ids, count);
}

short Get_Access_Flags()
{
    const unsigned bits = GetAccessCOMPDB();
    short flags = 0;
    for (const auto& a : AccessBits)
        if (bits & a.database)
            flags = short(flags | a.engine);
    return flags;
}

unsigned Set_Access_Flags(short flags)
{
    unsigned bits = 0;
    for (const auto& a : AccessBits)
        if (flags & a.engine)
            bits |= a.database;
    return SetAccessCOMPDB(bits);
}

int Component_In_Database(unsigned id)
{
    const PPDataBase* db = GetCOMPDB();
    return db && db->ComponentExists(id) ? -1 : 0;
}

int Get_KModel_AddOn()
{
    const std::string& name = GetKModelName();
    return name == "esdmodel4" ? 3 : name == "saftmodel4" ? 18 : -1;
}

int Get_HModel_AddOn()
{
    const std::string& name = GetHModelName();
    return name == "esdmodel4" ? 3 : name == "saftmodel4" ? 11 : -1;
}

} // namespace vq4
