// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's step services: reaction heats from heats of formation, draw-rate factors,
/// the contents copy and the two charge stream records of the unit.
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "previous/compdb4/HeatCapacity4.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>

namespace vq4 {

namespace {

/// The record number kept in item id, a new free one stored there while it is 0.
unsigned chargeStreamRecID(UnitOpDataArray* data, unsigned id)
{
    unsigned rec = 0;
    if (data)
        data->UnloadUIntObj(rec, BatchParam(id));
    if (rec != 0 || !data)
        return rec;
    StreamInput store(0);
    rec = store.GetNextRecID();
    if (rec == 0)
        rec = 1;
    unsigned other = 0;
    data->UnloadUIntObj(other, BatchParam(id == 12 ? 250u : 12u));
    while (FindStreamByRecID(rec) || rec == other)
        ++rec;
    data->LoadUIntObj(BatchParam(id), rec);
    return rec;
}

void writeContents(StreamDataArray& s, BatchCharge& c, const NkCompArray* comps)
{
    s.PutPressure(c.m_Pressure);
    s.PutTemperature(c.m_Temperature);
    s.PutHeatRate(c.m_Enthalpy);
    s.PutTotalFlow(c.m_Moles);
    if (c.m_VapFraction < 0.0)
        c.m_VapFraction = 0.0;
    s.PutMoleVaporFrac(c.m_VapFraction);
    for (std::size_t i = 0; comps && i < c.m_CompMoles.size(); ++i)
        s.PutCompFlowRate(comps->GetCompID(int(i)), double(c.m_CompMoles[i]));
}

} // namespace

unsigned InitChargeStreamID(UnitOpDataArray* data)
{
    return chargeStreamRecID(data, 12);
}

unsigned CurrentChargeStreamID(UnitOpDataArray* data)
{
    return chargeStreamRecID(data, 250);
}

double TotalLHOF(unsigned numComps,
                 int liquidCpChoice,
                 double t,
                 double,
                 const PPData& data,
                 const std::vector<std::unique_ptr<ReactionCompData>>& reaction)
{
    double sum = 0.0;
    for (unsigned i = 0; i < numComps && i < reaction.size(); ++i) {
        const CompPPData* rec = int(i) < data.GetSize() ? data.GetAt(int(i)) : nullptr;
        if (!rec)
            continue;
        const double h = CalcLHOF(rec, data.GetCompID(int(i)), t, liquidCpChoice == 1 ? 1 : 0);
        sum += h * reaction[i]->m_Stoich;
    }
    return sum;
}

double DrawRateFactor(int code, double mw, double rho)
{
    switch (code) {
    case 0:
        return 1.0;
    case 1:
        return mw != 0.0 ? 1.0 / mw : 0.0;
    case 3:
        return 0.0;
    default:
        return mw != 0.0 ? rho / mw : 0.0;
    }
}

void DyBatRxt::CopyCharge(const BatchCharge& source, BatchCharge& destination) const
{
    destination.m_ChargeID = source.m_ChargeID;
    destination.m_Temperature = source.m_Temperature;
    destination.m_Pressure = source.m_Pressure;
    destination.m_VapFraction = source.m_VapFraction;
    destination.m_Enthalpy = source.m_Enthalpy;
    destination.m_Moles = source.m_Moles;
    destination.m_VapMoles = source.m_VapMoles;
    destination.m_LiqMoles = source.m_LiqMoles;
    destination.m_VapEnthalpy = source.m_VapEnthalpy;
    destination.m_LiqEnthalpy = source.m_LiqEnthalpy;
    for (unsigned i = 0; i < m_NumComps; ++i) {
        destination.m_FlashWork[i] = source.m_FlashWork[i];
        destination.m_CompMoles[i] = source.m_CompMoles[i];
        destination.m_VapCompMoles[i] = source.m_VapCompMoles[i];
        destination.m_LiqCompMoles[i] = source.m_LiqCompMoles[i];
    }
    for (unsigned i = 0; i < m_NumSpecies; ++i)
        destination.m_Species[i] = source.m_Species[i];
}

int DyBatRxt::UpdateChargeStreams(UnitOpDataArray* data)
{
    const unsigned current = CurrentChargeStreamID(data);
    StreamInput store(2);
    if (m_FirstStep == 1) {
        const unsigned initial = InitChargeStreamID(data);
        std::unique_ptr<StreamDataArray> rec(store.LoadData(initial, -int(initial), ""));
        if (rec) {
            writeContents(*rec, *m_Charge, comps());
            store.StoreData(rec.get(), 0, nullptr);
            std::unique_ptr<StreamDataArray> now(store.LoadData(current, -int(current), ""));
            if (now) {
                *now = *rec;
                store.StoreData(now.get(), 0, nullptr);
            }
        }
        m_FirstStep = 0;
    } else {
        std::unique_ptr<StreamDataArray> now(store.LoadData(current, -int(current), ""));
        if (now) {
            writeContents(*now, *m_Charge, comps());
            store.StoreData(now.get(), 0, nullptr);
        }
    }
    store.Close();
    return 0;
}

} // namespace vq4
