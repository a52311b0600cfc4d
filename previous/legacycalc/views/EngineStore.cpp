// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous records handed to the current engine's record store for the current printouts.
/// (Kept apart: the store's record calls have the names of the previous engine's own, which the
/// other files of this library call unqualified.)
#include "previous/legacycalc/views/EngineStore.h"

#include "engine/recstore.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/RunControl.h"

#include <cstring>

namespace vq4 {

void loadEngineStreams(const std::vector<short>& ids)
{
    for (short id : ids) {
        STREAM_REC s;
        if (id > 0 && vq4::Get_Stream_Rec(&s, id) == 0)
            ::Put_Stream_Rec(&s, id);
    }
    Update_nstream_nunit();
}

void loadEngineUnits(const std::vector<short>& ids)
{
    for (short id : ids) {
        UNIT_REC u;
        if (id > 0 && readUnitRecord(id, &u) == 0 && u.type > 0)
            ::Put_Unit_Rec(&u, id);
    }
    Update_nstream_nunit();
}

void loadEngineRecords()
{
    loadEngineStreams(previousIdList(Get_All_Stream_Ids));
    loadEngineUnits(previousIdList(Get_All_Unit_Ids));
}

void loadEngineSpecies(const ELEB& species)
{
    if (::spbuff)
        std::memcpy(::spbuff, &species, sizeof(ELEB));
}

} // namespace vq4
