// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's history: one record per recorded time in the unit's own indexed record
/// files (job path prefix, case code and unit number with ".DVI" and ".DVR"), holding the unit's
/// identification, the time, the chosen results and the holdup of every component by phase.
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataFile.h"
#include "basekit/Nka.h"
#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "basekit/ProductDirs.h"
#include "compdb/NkCompArray.h"
#include "platform/CFile.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/dynvessel4/DynVesselKeys.h"
#include "previous/dynvessel4/DynVesselModel.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>
#include <string>

namespace vq4 {

namespace {

/// The recorded items: save flag, item.
const unsigned DvSavedItems[12][2] = {
    {DV_SAVE_TEMPERATURE, DV_CUR_TEMPERATURE},     {DV_SAVE_PRESSURE, DV_CUR_PRESSURE},
    {DV_SAVE_LIGHT_VOLUME, DV_CALC_LIGHT_VOLUME},  {DV_SAVE_HEAVY_VOLUME, DV_CALC_HEAVY_VOLUME},
    {DV_SAVE_VAPOR_VOLUME, DV_CALC_VAPOR_VOLUME},  {DV_SAVE_SET_LIGHT_LEVEL, DV_SET_LIGHT_LEVEL},
    {DV_SAVE_SET_HEAVY_LEVEL, DV_SET_HEAVY_LEVEL}, {DV_SAVE_LIGHT_LEVEL, DV_CALC_LIGHT_LEVEL},
    {DV_SAVE_HEAVY_LEVEL, DV_CALC_HEAVY_LEVEL},    {DV_SAVE_HEAT_DUTY, DV_CALC_HEAT_DUTY},
    {DV_SAVE_TOTAL_HEAT, DV_CALC_OVERALL_HEAT},    {DV_SAVE_CHARGE, DV_COMPONENT_DATA},
};

} // namespace

std::string DynVesselHistoryName(unsigned unit, const char* extension)
{
    return GetJobPathPrefix() + GetCaseCode() + std::to_string(unit) + extension;
}

int DynVesselModel::WriteHistoryRecord(UnitOpDataArray* data)
{
    if (!data)
        return 0;
    auto record = std::make_unique<UnitOpDataArray>();
    if (const UnitOpID* id = data->GetUnitOpID())
        record->AddData(static_cast<NkData*>(id->Clone()));
    record->AddData(new Nkf(DV_HISTORY_TIME_STAMP, m_Time));
    const NkCompArray* comps = GetCompArray();
    for (const auto& item : DvSavedItems) {
        if (!data->GetData(item[0], 1))
            continue;
        if (item[1] != DV_COMPONENT_DATA) {
            if (const NkData* value = data->GetData(item[1], 1))
                record->AddData(static_cast<NkData*>(value->Clone()));
            continue;
        }
        // Every component of the job: its moles in the whole charge, the light liquid, the
        // heavy liquid and the vapour.
        auto* list = new NkDataArray;
        const VesselCharge& c = *m_Charge;
        for (int i = 0; comps && i < comps->GetSize(); ++i) {
            const std::size_t k = std::size_t(i);
            const float v[4] = {c.m_CompMoles[k], c.m_LightCompMoles[k], c.m_HeavyCompMoles[k],
                                c.m_VapCompMoles[k]};
            auto* amounts = new Nkv(comps->GetCompID(i));
            amounts->SetBytes(v, int(sizeof v));
            list->AddData(amounts);
        }
        record->AddData(new Nka(DV_COMPONENT_DATA, list));
    }

    NkDataFile file(DynVesselHistoryName(m_UnitNumber, ".DVI"),
                    DynVesselHistoryName(m_UnitNumber, ".DVR"), CFile::modeReadWrite);
    if (m_Time == 0.0 && !file.IsEmpty()) {
        // A run from time zero: this unit's records of earlier runs go.
        for (unsigned id : file.GetRecIDs()) {
            ProcessMessages();
            std::unique_ptr<CObject> old(file.LoadObj(int(id)));
            const auto* rec = dynamic_cast<const UnitOpDataArray*>(old.get());
            const UnitOpID* owner = rec ? rec->GetUnitOpID() : nullptr;
            if (owner && owner->m_recID == m_UnitNumber)
                file.DeleteRec(int(id));
        }
    }
    file.StoreObj(record.get(), int(file.GetLastRecID() + 1));
    file.Close();
    return 0;
}

} // namespace vq4
