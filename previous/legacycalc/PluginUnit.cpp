// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calculation of a unit operation by its plug-in, into the engine's outlet slots.
#include "previous/legacycalc/PluginUnit.h"

#include "basekit/NkObArray.h"
#include "compdb/NkCompArray.h"
#include "engine/UnitType.h"
#include "engine/workset.h"
#include "previous/basekit4/NkResource.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>
#include <string>

using tav::UnitType;

namespace vq4 {

namespace {

/// Component positions an outlet slot holds.
constexpr int SlotComponents = 200;

/// The returned outlet stream of that user id, or null.
const StreamDataArray* outletOf(const NkObArray& outlets, short userID)
{
    for (int i = 0; i < outlets.GetSize(); ++i) {
        const auto* data = dynamic_cast<const StreamDataArray*>(outlets.GetAt(i));
        const StreamID* id = data ? data->GetStreamID() : nullptr;
        if (id && id->m_userID == userID)
            return data;
    }
    return nullptr;
}

/// The stream's state and component flows into outlet slot k.
void fillSlot(int k, const StreamDataArray& data, const NkCompArray* comps)
{
    sout->flow[k] = float(data.GetTotalFlow());
    sout->temp[k] = float(data.GetTemperature());
    sout->pres[k] = float(data.GetPressure());
    sout->vfrac[k] = float(data.GetMoleVaporFrac());
    sout->enth[k] = float(data.GetHeatRate());
    for (int i = 0; i < data.GetSize(); ++i) {
        const NkData* item = data.GetAt(i);
        const unsigned id = item ? item->GetDataID() : 0;
        if (id == StreamIDDataID)
            continue;
        if (id > MaxCompDataID)
            break;
        const auto* flow = dynamic_cast<const StreamData*>(item);
        const int pos = comps ? comps->GetArrayPos(id) : -1;
        if (flow && pos >= 0 && pos < SlotComponents)
            sout->comp[k][pos] = float(flow->GetValue());
    }
}

} // namespace

void Calc_Plugin_Unit()
{
    const int userID = static_cast<int>(uspec[1]);
    NkUnitOp* unit = userID > 0 ? FindUnitOpByUserID(unsigned(userID)) : nullptr;
    if (!unit)
        return;
    UnitOpDLL dll(unit);
    if (dll.Failed()) {
        dll.DispError();
        return;
    }
    const std::unique_ptr<NkObArray> outlets(
        dll.RellCalculate(unit, unsigned(GetRellsRecycleLoopCounter())));
    if (!outlets || !sout)
        return;
    const NkCompArray* comps = GetCompArray();
    for (int k = 0; k < NumSlots && sout->id[k] != 0; ++k) {
        const StreamDataArray* data = outletOf(*outlets, sout->id[k]);
        if (!data)
            break;
        fillSlot(k, *data, comps);
    }
    // The array owns the returned streams and deletes them with itself.
}

bool pluginServesUnit(short unit, short type)
{
    const NkUnitOp* drawn = unit > 0 ? FindUnitOpByUserID(unsigned(unit)) : nullptr;
    if (tav::isAdd1ToAd10(type)) {
        // A unit drawn under its slot's own code ("ADD2") runs in the engine's slot; any other
        // user-added model is its plug-in's.
        const char* code = GetEquipCategory(int(type));
        return !(drawn && code && drawn->GetModelName() == code);
    }
    const UnitOpObjectHooks& h = unitOpObjectHooks();
    if (!drawn || !h.modelName)
        return false;
    const std::string model = h.modelName(drawn);
    const NkModelTable* table = model.empty() ? nullptr : GetUopModelTable();
    return table && table->FindModel(model);
}

} // namespace vq4
