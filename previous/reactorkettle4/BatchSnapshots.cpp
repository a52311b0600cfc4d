// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's memory between calls: the state after each step in the unit's items
/// (scalars, the component, species, rate and extent tables) and the snapshots of the vapour and
/// liquid phases, and their reading back.
#include "basekit/JobConfig.h"
#include "basekit/Nka.h"
#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <vector>

namespace vq4 {

namespace {

const NkDataArray* snapshotTable(const UnitOpDataArray* data, unsigned id)
{
    const auto* set = data ? dynamic_cast<const Nka*>(data->GetData(id, 1)) : nullptr;
    return set ? dynamic_cast<const NkDataArray*>(set->GetArray()) : nullptr;
}

/// The value of an Nkf element of a table, or fallback.
double tableValue(const NkDataArray& table, unsigned id, double fallback)
{
    const auto* item = dynamic_cast<const Nkf*>(table.GetData(id, 0));
    return item ? double(item->GetValue()) : fallback;
}

void storeTable(UnitOpDataArray* data, unsigned id, NkDataArray* table)
{
    data->ReplaceData(new Nka(id, table));
}

void storeScalar(UnitOpDataArray* data, unsigned id, double v)
{
    data->LoadFloatObj(BatchParam(id), v, 0);
}

void loadScalar(const UnitOpDataArray* data, unsigned id, double& v)
{
    data->UnloadFloatObj(v, BatchParam(id), 0);
}

/// A table of one Nkf per value, data IDs 0, 1, 2 ...
NkDataArray* valueTable(const double* values, int n)
{
    auto* table = new NkDataArray;
    for (int i = 0; i < n; ++i)
        table->AddData(new Nkf(unsigned(i), values[i]));
    return table;
}

} // namespace

int DyBatRxt::GetComponentTriples(const UnitOpDataArray* data,
                                  NkVector& total,
                                  NkVector* liquid,
                                  NkVector* work)
{
    m_ErrorCode = 0;
    const NkDataArray* table = snapshotTable(data, 170);
    if (!table) {
        m_ErrorCode = 47;
        return 47;
    }
    for (int i = 0; i < int(m_NumComps); ++i) {
        const auto* entry = dynamic_cast<const Nkv*>(table->GetData(comps()->GetCompID(i), 0));
        if (!entry) {
            total[i] = 0.0;
            continue;
        }
        float triple[3];
        entry->GetFloatData(triple, 3);
        total[i] = double(triple[0]);
        if (liquid)
            (*liquid)[i] = double(triple[1]);
        if (work)
            (*work)[i] = double(triple[2]);
    }
    return m_ErrorCode;
}

int DyBatRxt::StoreReactorData(UnitOpDataArray* data)
{
    m_ErrorCode = 0;
    BatchCharge& c = *m_Charge;
    const int nc = int(m_NumComps);
    NkVector liquid(nc, 0.0);
    for (int i = 0; i < nc; ++i)
        liquid[i] = double(c.m_LiqCompMoles[std::size_t(i)]);
    m_LiquidMW = CalcMeanMolarMass(liquid, c.m_LiqMoles);

    storeScalar(data, 156, m_Time);
    storeScalar(data, 163, m_Vessel->m_LiquidVolume);
    storeScalar(data, 164, m_LiquidLevel);
    storeScalar(data, 162, m_ReactionHeatRate);
    storeScalar(data, 174, m_BulkViscosity);
    storeScalar(data, 175, m_WallViscosity);
    storeScalar(data, 160, m_Vessel->m_WallTemperature);
    storeScalar(data, 179, m_Vessel->m_HiJacket);
    storeScalar(data, 158, c.m_Temperature);
    storeScalar(data, 159, c.m_Pressure);
    if (c.m_VapFraction < 0.0)
        c.m_VapFraction = 0.0;
    storeScalar(data, 165, c.m_VapFraction);
    storeScalar(data, 166, c.m_Enthalpy);
    storeScalar(data, 169, c.m_LiqEnthalpy);
    storeScalar(data, 167, c.m_Moles);
    storeScalar(data, 168, c.m_LiqMoles);
    storeScalar(data, 161, m_Spec->m_HeatDuty);
    storeScalar(data, 251, m_LiquidDensity);

    // Liquid-only contents have no vapour amounts.
    if (m_Spec->m_TwoPhase == 0)
        c.m_LiqCompMoles = c.m_CompMoles;
    auto* compTable = new NkDataArray;
    for (int i = 0; i < nc; ++i) {
        const float triple[3] = {c.m_CompMoles[std::size_t(i)], c.m_LiqCompMoles[std::size_t(i)],
                                 c.m_FlashWork[std::size_t(i)]};
        auto* entry = new Nkv(comps()->GetCompID(i), 0);
        entry->PutFloatData(triple, 3);
        compTable->AddData(entry);
    }
    storeTable(data, 170, compTable);
    std::vector<double> species(c.m_Species.begin(), c.m_Species.end());
    storeTable(data, 171, valueTable(species.data(), int(species.size())));
    storeScalar(data, 177, m_CumReactionHeat);
    storeScalar(data, 173, m_CumHeatTransferred);
    storeTable(data, 248, valueTable(m_CompRates.ArrayPtr(), m_CompRates.GetSize()));
    const int nr = std::min(int(m_Spec->m_NumReactions), m_ReactionExtents.GetSize());
    storeTable(data, 249, valueTable(m_ReactionExtents.ArrayPtr(), nr));
    storeScalar(data, 176, m_Vessel->m_HeatTransArea);
    storeScalar(data, 261, m_HoldupCp);
    storeScalar(data, 262, m_SurfaceTension);
    storeScalar(data, 264, m_LiquidMW);
    return m_ErrorCode;
}

int DyBatRxt::LoadReactorData(const UnitOpDataArray* data)
{
    m_ErrorCode = 0;
    BatchCharge& c = *m_Charge;
    loadScalar(data, 2, m_Spec->m_ReactorVolume);
    loadScalar(data, 163, m_Vessel->m_LiquidVolume);
    loadScalar(data, 164, m_LiquidLevel);
    loadScalar(data, 251, m_LiquidDensity);
    loadScalar(data, 162, m_ReactionHeatRate);
    loadScalar(data, 174, m_BulkViscosity);
    loadScalar(data, 175, m_WallViscosity);
    loadScalar(data, 160, m_Vessel->m_WallTemperature);
    loadScalar(data, 179, m_Vessel->m_HiJacket);
    loadScalar(data, 158, c.m_Temperature);
    loadScalar(data, m_CalcPressure == 1 ? 159u : 10u, c.m_Pressure);
    loadScalar(data, 165, c.m_VapFraction);
    loadScalar(data, 166, c.m_Enthalpy);
    loadScalar(data, 169, c.m_LiqEnthalpy);
    c.m_VapEnthalpy = c.m_Enthalpy - c.m_LiqEnthalpy;
    loadScalar(data, 167, c.m_Moles);
    loadScalar(data, 168, c.m_LiqMoles);
    c.m_VapMoles = c.m_Moles - c.m_LiqMoles;

    const int nc = int(m_NumComps);
    NkVector total(nc, 0.0), liquid(nc, 0.0), work(nc, 0.0);
    for (int i = 0; i < nc; ++i) {
        total[i] = double(c.m_CompMoles[std::size_t(i)]);
        liquid[i] = double(c.m_LiqCompMoles[std::size_t(i)]);
        work[i] = double(c.m_FlashWork[std::size_t(i)]);
    }
    if (GetComponentTriples(data, total, &liquid, &work) != 0) {
        ReportBatchMessage(47, BatchNoValue, m_Time);
        return m_ErrorCode;
    }
    for (int i = 0; i < nc; ++i) {
        const std::size_t k = std::size_t(i);
        c.m_CompMoles[k] = float(total[i]);
        c.m_LiqCompMoles[k] = float(liquid[i]);
        c.m_FlashWork[k] = float(work[i]);
        const float vap = c.m_CompMoles[k] - c.m_LiqCompMoles[k];
        c.m_VapCompMoles[k] = vap < 0.0f ? 0.0f : vap;
    }
    if (const NkDataArray* species = snapshotTable(data, 171)) {
        for (unsigned i = 0; i < m_NumSpecies && i < c.m_Species.size(); ++i)
            c.m_Species[i] = float(tableValue(*species, i, double(c.m_Species[i])));
    } else {
        m_ErrorCode = 47;
    }
    if (GetDynamicCurrentTime() != 0.0) {
        loadScalar(data, 173, m_CumHeatTransferred);
        loadScalar(data, 177, m_CumReactionHeat);
    }
    if (const NkDataArray* rates = snapshotTable(data, 248))
        for (int i = 0; i < m_CompRates.GetSize(); ++i)
            m_CompRates[i] = tableValue(*rates, unsigned(i), m_CompRates[i]);
    if (const NkDataArray* extents = snapshotTable(data, 249))
        for (int r = 0; r < m_ReactionExtents.GetSize(); ++r)
            m_ReactionExtents[r] = tableValue(*extents, unsigned(r), m_ReactionExtents[r]);
    return m_ErrorCode;
}

int DyBatRxt::BuildReactorDataArray(UnitOpDataArray* data, unsigned kind)
{
    BatchCharge& c = *m_Charge;
    const bool vapour = kind == 299;
    const int nc = int(m_NumComps);
    const std::vector<float>& amounts = vapour ? c.m_VapCompMoles : c.m_LiqCompMoles;
    const double phase = vapour ? c.m_VapMoles : c.m_LiqMoles;
    const double enthalpy = vapour ? c.m_VapEnthalpy : c.m_LiqEnthalpy;

    auto* table = new NkDataArray;
    table->AddData(new Nkf(158, c.m_Temperature));
    table->AddData(new Nkf(159, c.m_Pressure));
    double molarH = 0.0, density = 0.0, mw = 0.0;
    if (!vapour) {
        m_LiquidMW = 0.0;
        m_LiquidDensity = 0.0;
    }
    if (phase != 0.0) {
        std::vector<float> v(amounts);
        NkVector n(nc, 0.0);
        for (int i = 0; i < nc; ++i)
            n[i] = double(v[std::size_t(i)]);
        float rho = 0.0f;
        if (vapour)
            VDense(v.data(), c.m_Temperature, m_Pressure, &rho);
        else
            LDense(v.data(), c.m_Temperature, m_Pressure, &rho);
        molarH = enthalpy / phase;
        density = double(rho);
        mw = CalcMeanMolarMass(n, phase);
        if (!vapour) {
            m_LiquidDensity = density;
            m_LiquidMW = mw;
        }
    }
    table->AddData(new Nkf(166, molarH));
    table->AddData(new Nkf(251, density));
    table->AddData(new Nkf(264, mw));
    for (int i = 0; i < nc; ++i) {
        const double x = phase != 0.0 ? double(amounts[std::size_t(i)]) / phase : 0.0;
        table->AddData(new Nkf(comps()->GetCompID(i), x));
    }
    storeTable(data, kind, table);
    return 0;
}

int DyBatRxt::LoadPhaseSnapshot(const UnitOpDataArray* data, unsigned kind)
{
    const NkDataArray* table = snapshotTable(data, kind);
    if (!table)
        return 0;
    PhaseProps& p = kind == 299 ? *m_PrevVapour : *m_PrevLiquid;
    p.m_Temperature = tableValue(*table, 158, p.m_Temperature);
    p.m_Pressure = tableValue(*table, 159, p.m_Pressure);
    p.m_MolarEnthalpy = tableValue(*table, 166, p.m_MolarEnthalpy);
    p.m_Density = tableValue(*table, 251, p.m_Density);
    p.m_MolarMass = tableValue(*table, 264, p.m_MolarMass);
    for (int i = 0; i < int(m_NumComps) && i < p.m_MoleFracs.GetSize(); ++i)
        p.m_MoleFracs[i] = tableValue(*table, comps()->GetCompID(i), p.m_MoleFracs[i]);
    return 0;
}

} // namespace vq4
