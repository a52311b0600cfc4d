// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Selection of a component's database, access record and property record by its id.
#include "compdb/ppx/PPXSelect.h"

#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"

namespace tav::ppx {

bool selectRecord(int id, SelectedRecord& out)
{
    out = {};
    if (id <= 0 || id > 10000)
        return false;
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return false;
    const unsigned uid = static_cast<unsigned>(id);
    out.access = db->GetPPAccessRec(uid);
    if (!out.access)
        return false;
    out.record.reset(db->LoadPPData(uid));
    return out.record != nullptr;
}

} // namespace tav::ppx
