// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component list command.
#include "services/thermo/ComponentListSelection.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "forms/CompPickers.h"
#include "forms/ReportOutput.h"
#include "services/Init_All_Streams.h"
#include "services/jobfiles/CapeOpenOptions.h"
#include "services/jobfiles/JobSettings.h"
#include "services/thermo/CapeOpenImport.h"
#include "services/thermo/ModelExpert.h"

#include <algorithm>
#include <vector>

namespace {

/// Components the database marks as solids (critical temperature above 4999 R) join the solids
/// when the list holds a user solid; true when any was added.
bool markSolids()
{
    const bool userSolid = std::any_of(idcom, idcom + nc, [](short id) {
        const short i = CompPosition(id, idcom, nc);
        return id > 8000 && i >= 0 && cmp[i] && cmp[i]->tc == 5001.0f && cmp[i]->pc == 8000.0f;
    });
    if (!userSolid)
        return false;
    bool added = false;
    for (short i = 0; i < nc && nsolid < 20; ++i) {
        if (!cmp[i] || cmp[i]->tc <= 4999.0f)
            continue;
        if (std::find(isolid, isolid + nsolid, short(i + 1)) != isolid + nsolid)
            continue;
        isolid[nsolid] = short(i + 1);
        solid_ID[nsolid] = idcom[i];
        ++nsolid;
        added = true;
    }
    return added;
}

/// Every stream's flows under the new list: by component id from the old positions.
void carryStreams(const std::vector<short>& oldIds)
{
    short* list = nullptr;
    short n = 0;
    Get_All_Stream_Ids(&list, &n);
    const std::vector<short> ids(list, list + (list ? n : 0));
    dfree(list);
    std::vector<short> old(oldIds);
    for (short id : ids) {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        float flows[MaxComps];
        std::copy(s.comp_flow, s.comp_flow + MaxComps, flows);
        std::fill(s.comp_flow, s.comp_flow + MaxComps, 0.0f);
        double total = 0.0;
        for (short i = 0; i < nc; ++i) {
            const short p = NewCompInOldPosition(idcom[i], old.data(), short(old.size()));
            if (p >= 0) {
                s.comp_flow[i] = flows[p];
                total += flows[p];
            }
        }
        s.total_flow = float(total);
        Put_Stream_Rec(&s, id);
    }
}

} // namespace

void Select_Comp_List()
{
    if (Get_Dynamic_Time() > 0.0f) {
        Disp_Error_Message(3371);
        return;
    }
    const short oldCount = nc;
    const std::vector<short> oldIds(idcom, idcom + std::max<short>(nc, 0));
    nc = HVW_Select_Components(idcom, MaxComps);
    dbase(0, -1);
    bool changed = markSolids();
    if (oldCount == 0 && modek == 3)
        for (short i = 0; i < nc; ++i) {
            const short cls = chd[i] ? chd[i]->classno : 0;
            if (cls == 2 || cls == 3 || cls == 5 || cls == 6 || cls == 7 || cls == 8 || cls == 10 ||
                cls == 11 || cls == 12) {
                modek = 5;
                modeh = 7;
                imms = 0;
                break;
            }
        }
    if (oldCount == 0 && nc > 0)
        KH_expert(0);
    if (nc != oldCount || !std::equal(oldIds.begin(), oldIds.end(), idcom))
        changed = true;
    if (CO_chkInUse() == 1 && capeTPP && capeTMO)
        CO_createMO(COTPP_ProgId);
    if (changed) {
        Update_Component_List(idcom, nc);
        carryStreams(oldIds);
        reflash_streams_if_flowing();
        short* units = nullptr;
        short n = 0;
        Get_All_Unit_Ids(&units, &n);
        for (short k = 0; units && k < n; ++k) {
            EBUFFER e;
            Get_Unit_Rec(&e, units[k]);
            if (e.type > 0) {
                e.new_flag = 1;
                Put_Unit_Rec(&e, units[k]);
            }
        }
        dfree(units);
        RemoveSnapShotFiles();
    }
    Display_Kval_Status();
}
