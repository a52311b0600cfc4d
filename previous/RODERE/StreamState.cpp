// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream state snapshots and the group-contribution sums.
#include "previous/RODERE/StreamState.h"

#include "basekit/NkIntVector.h"
#include "basekit/NkObArray.h"
#include "basekit/NkVector.h"
#include "compdb/CompPPData.h"
#include "compdb/PPData.h"
#include "compdb/Regression.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"

#include <cmath>
#include <memory>

namespace vq4 {

namespace {

/// The stream's values as the job's stream store holds them.
bool fromStore(unsigned streamRecID, std::vector<StreamStateItem>& items)
{
    // The array that LoadData returns is owned here and freed on return, so the values are copied
    // out into items. A null result means the stream has none, and items stays as it was.
    StreamInput store(0);
    std::unique_ptr<StreamDataArray> data(store.LoadData(streamRecID, 0, std::string()));
    if (!data)
        return false;
    // Entries that are not StreamData are skipped rather than treated as a failure. Values are
    // narrowed to float, the type of StreamStateItem.
    for (int i = 0; i < data->GetSize(); ++i)
        if (const auto* item = dynamic_cast<const StreamData*>(data->GetAt(i)))
            items.push_back(
                {item->GetDataID(), static_cast<float>(item->GetValue()), item->IsSpecified()});
    return true;
}

} // namespace

StreamStateSource& GetStreamStateSource()
{
    // One source is shared by the whole program. Callers get a reference, so assigning to it
    // redirects later loads; an emptied function makes Load leave a zeroed state.
    static StreamStateSource source = fromStore;
    return source;
}

StreamStateComp::StreamStateComp(unsigned id,
                                 double componentFlow,
                                 double fraction,
                                 double storedTemperature)
    : compID(id)
    , flow(componentFlow)
    , moleFraction(fraction)
    , reducedTemperature(0.0)
    , position(GetPPDataAddress().GetCompPos(id))
    , record(GetPPDataAddress().GetCompPPData(id))
{
    // The ratio uses the temperature in its stored unit, not in K, so it has to match the unit of
    // m_TcR. It stays 0 without a record or a positive critical temperature, which also avoids
    // dividing by zero.
    if (record && record->m_TcR > 0.0)
        reducedTemperature = storedTemperature / record->m_TcR;
}

StreamState::StreamState(unsigned streamRecID)
{
    Load(streamRecID);
}

StreamState::~StreamState()
{
    if (components)
        components->Empty();
    delete components;
}

int StreamState::GetCount() const
{
    return components ? components->GetSize() : 0;
}

StreamStateComp* StreamState::GetComp(int i) const
{
    // The cast relies on Load adding nothing but StreamStateComp entries. The index is passed on
    // unchecked, so callers stay below GetCount.
    return static_cast<StreamStateComp*>(components->GetAt(i));
}

void StreamState::Load(unsigned streamRecID)
{
    // Everything from an earlier load is dropped before the source is asked, so a failed read
    // leaves an empty state instead of the previous stream's values.
    if (components)
        components->Empty();
    delete components;
    components = new NkObArray;
    flags = 0;
    temperature = temperatureK = pressure = pressureBar = vaporFraction = 0.0;
    heatRate = heatRateJ = totalFlow = 0.0;
    std::vector<StreamStateItem> items;
    const StreamStateSource& source = GetStreamStateSource();
    if (!source || !source(streamRecID, items))
        return;
    // The first pass takes the stream-wide values. They follow the components in id order, yet the
    // total flow must be known before a mole fraction can be formed, hence two passes over the
    // items.
    for (const StreamStateItem& item : items) {
        const double v = item.value;
        switch (item.id) {
        case 65002:
            temperature = v;
            temperatureK = GetTemperature(v, 1);
            flags |= item.flag == 1 ? 0x2u : 0u;
            break;
        case 65003:
            pressure = v;
            pressureBar = GetPressure(v, 4);
            flags |= item.flag == 1 ? 0x4u : 0u;
            break;
        case 65004:
            vaporFraction = v;
            flags |= item.flag == 1 ? 0x8u : 0u;
            break;
        case 65005:
            heatRate = v;
            heatRateJ = GetHeatRate(v, 3, 0);
            flags |= item.flag == 1 ? 0x10u : 0u;
            break;
        case 65006:
            totalFlow = v;
            break;
        default:
            break;
        }
    }
    bool hydrocarbons = true;
    // The second pass builds the components; stopping at the first id above 10000 depends on
    // ascending ids. With a total flow of 200, a component flow of 50 gives the fraction 0.25.
    for (const StreamStateItem& item : items) {
        if (item.id == 0)
            continue;
        if (item.id > 10000)
            break;
        // A stream without flow has no composition: its fractions stay 0.
        const double fraction = totalFlow > 0.0 ? item.value / totalFlow : 0.0;
        auto* comp = new StreamStateComp(item.id, item.value, fraction, temperature);
        components->Add(comp);
        // One component without property data, or one that is no hydrocarbon, clears the result
        // for good. A stream read without components still gets bit 0x1.
        hydrocarbons = hydrocarbons && comp->record && comp->record->IsHydrocarbon();
    }
    if (hydrocarbons)
        flags |= 0x1u;
}

StreamStateComp* StreamState::FindComp(unsigned compID) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetComp(i)->compID == compID)
            return GetComp(i);
    return nullptr;
}

int UseREGCFactors(double& first, double& second, const NkIntVector& groupCounts)
{
    NkVector f[17];
    if (!GetREGCFactors(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11],
                        f[12], f[13], f[14], f[15], f[16]))
        return 0;
    double S = 0.0, T = 0.0;
    for (int k = 0; k < groupCounts.GetSize() && k < f[6].GetSize(); ++k) {
        S += groupCounts[k] * f[6][k];
        T += groupCounts[k] * f[8][k];
    }
    // Written as a negation so that NaN is turned away along with zero and negative sums, before
    // the square root and the division.
    if (!(S > 0.0))
        return 0;
    // For S = 100 the denominator is 0.5 + 6.6 + 1000 / 258, about 10.98, so first becomes about
    // 91.1.
    first = 1000.0 / (0.5 + 66.0 / std::sqrt(S) + 1000.0 / (S + 158.0));
    second = T;
    return 1;
}

} // namespace vq4
