// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's feeds, draws and profiles per step: the schedule records of the unit
/// turned into per-step arrays, the circulation feeds refreshed from the reactor's phases.
#include "basekit/JobConfig.h"
#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/StreamReflash.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchSchedules.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <cstdint>
#include <vector>

namespace vq4 {

namespace {

constexpr std::size_t FeedRow = 200;

const Nkv* scheduleBlock(const NkDataArray* data, unsigned id)
{
    return data ? dynamic_cast<const Nkv*>(data->GetData(id, 1)) : nullptr;
}

double feedMolarDensity(DyBatRxt& rx, const StreamDataArray& s, double mw)
{
    const double flow = s.GetTotalFlow();
    if (flow == 0.0 || mw == 0.0)
        return 0.0;
    const unsigned nc = rx.m_NumComps;
    std::vector<float> v(FeedRow, 0.0f);
    for (unsigned i = 0; i < nc; ++i)
        v[i] = float(s.GetCompFlowRate(rx.comps()->GetCompID(int(i))));
    const double t = s.GetTemperature(), p = s.GetPressure(), vf = s.GetMoleVaporFrac();
    float rho = 0.0f;
    if (vf <= 1e-5) {
        LDense(v.data(), t, p, &rho);
        return double(rho) / mw;
    }
    if (vf >= 0.99999) {
        VDense(v.data(), t, p, &rho);
        return double(rho) / mw;
    }
    std::vector<float> vap(FeedRow), liq(FeedRow), work(FeedRow), species(FeedRow);
    float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0;
    if (TPFlash(v.data(), s.GetHeatRate(), t, p, vap.data(), liq.data(), &vflow, &lflow, &hv, &hl,
                &htot, &vfrac, work.data(), &dh, species.data()) != 0) {
        rx.m_ErrorCode = 14;
        ReportBatchMessage(14, BatchNoValue, 0.0);
    }
    auto phaseVolume = [&](std::vector<float>& x, double amount, bool vapour) {
        NkVector n(int(nc), 0.0);
        for (unsigned i = 0; i < nc; ++i)
            n[int(i)] = double(x[i]);
        const double m = rx.CalcMeanMolarMass(n, amount);
        float d = 0.0f;
        if (vapour)
            VDense(x.data(), t, p, &d);
        else
            LDense(x.data(), t, p, &d);
        return m != 0.0 && d > 0.0f ? amount * m / double(d) : 0.0;
    };
    const double volume = phaseVolume(liq, lflow, false) + phaseVolume(vap, vflow, true);
    return volume > 0.0 ? flow / volume : 0.0;
}

/// A schedule record of its header only: units and no rows.
class ScheduleHeader : public Nkv
{
public:
    ScheduleHeader(unsigned id, unsigned units)
        : Nkv(id, 16)
    {
        ExpandVArea(16);
        bytes()[0] = std::uint8_t(units & 0xFF);
        bytes()[1] = std::uint8_t((units >> 8) & 0xFF);
    }
};

} // namespace

int DyBatRxt::WriteBackStream(StreamDataArray* stream)
{
    const StreamID* id = stream ? stream->GetStreamID() : nullptr;
    if (!id)
        return 0;
    const unsigned rec = id->m_recID;
    const int user = id->m_userID;
    {
        StreamInput store(2);
        store.StoreData(stream, 3, FindStreamByRecID(rec));
        store.Close();
    }
    if (user > 0)
        RellReflashStream(unsigned(user));
    return 0;
}

void DyBatRxt::PrepareFeeds(UnitOpDataArray* data)
{
    const unsigned nc = m_NumComps;
    bool liquidPhase = false, vapourPhase = false;
    for (int j = 0; j < 10; ++j) {
        if (m_CircStreams[j] == 0)
            continue;
        (m_CircPhaseOpts[j] != 0 ? vapourPhase : liquidPhase) = true;
    }
    if (liquidPhase)
        LoadPhaseSnapshot(data, 300);
    if (vapourPhase)
        LoadPhaseSnapshot(data, 299);

    const bool timeZero = GetDynamicCurrentTime() == 0.0;
    for (StreamDataArray* feed : m_FeedStreams) {
        const StreamID* id = feed->GetStreamID();
        const int number = id ? id->m_userID : 0;
        int j = -1;
        for (int c = 0; c < 10 && j < 0; ++c)
            if (m_CircStreams[c] != 0 && m_CircStreams[c] == number)
                j = c;
        if (j < 0)
            continue;
        const PhaseProps& phase = m_CircPhaseOpts[j] != 0 ? *m_PrevVapour : *m_PrevLiquid;
        double flow = feed->GetTotalFlow();
        if (flow == 0.0)
            flow = 1e-7;
        for (unsigned i = 0; i < nc; ++i)
            feed->PutCompFlowRate(comps()->GetCompID(int(i)), phase.m_MoleFracs[int(i)] * flow);
        if (timeZero || flow == 1e-7) {
            feed->PutHeatRate(phase.m_MolarEnthalpy * flow);
            feed->PutTemperature(phase.m_Temperature);
            feed->PutPressure(phase.m_Pressure);
        }
        feed->PutTotalFlow(flow);
        WriteBackStream(feed);
    }

    const std::size_t nf = m_FeedStreams.size();
    std::vector<double> rho(nf, 0.0), mw(nf, 0.0);
    for (std::size_t k = 0; k < nf; ++k) {
        mw[k] = m_FeedStreams[k]->GetMW();
        rho[k] = feedMolarDensity(*this, *m_FeedStreams[k], mw[k]);
    }
    const unsigned steps = m_Spec->m_NumSteps;
    for (NkVector& rates : m_FeedRates)
        rates = NkVector(int(steps), 0.0);
    const auto* set = data ? dynamic_cast<const Nka*>(data->GetData(110, 1)) : nullptr;
    const auto* nested = set ? dynamic_cast<const NkDataArray*>(set->GetArray()) : nullptr;
    if (!nested)
        return;
    for (std::size_t k = 0; k < nf; ++k) {
        ScheduleRecord record;
        if (!ReadScheduleRecord(scheduleBlock(nested, unsigned(m_FeedSlot[int(k)])), record))
            continue;
        m_FeedUnits[k] = record.units > 4 ? 5u : record.units;
        m_FeedScheduled[int(k)] = record.rows.empty() ? 0 : 1;
        m_FeedRates[k] =
            BuildScheduleSteps(ScheduleKind::Feed, record, m_TimeStep, steps, mw[k], rho[k]);
    }
}

void DyBatRxt::LoadLiqDrawSchedule(UnitOpDataArray* data)
{
    const unsigned steps = m_Spec->m_NumSteps;
    m_LiqDrawRate = NkVector(int(steps), 0.0);
    ScheduleRecord record;
    if (!ReadScheduleRecord(scheduleBlock(data, 111), record))
        return;
    m_LiqDrawUnits = record.units <= 2 ? int(record.units) : 3;
    m_LiqDrawScheduled = record.rows.empty() ? 0 : 1;
    m_LiqDrawRate = BuildScheduleSteps(ScheduleKind::Draw, record, m_TimeStep, steps);
}

void DyBatRxt::LoadVapDrawSchedule(UnitOpDataArray* data)
{
    const unsigned steps = m_Spec->m_NumSteps;
    m_VapDrawRate = NkVector(int(steps), 0.0);
    if (m_CalcPressure == 0) {
        // The held pressure decides the vapour flow: no schedule is kept.
        m_VapDrawUnits = 3;
        if (data) {
            auto* header = new ScheduleHeader(112, 3);
            data->ReplaceData(header);
        }
        return;
    }
    ScheduleRecord record;
    if (!ReadScheduleRecord(scheduleBlock(data, 112), record))
        return;
    m_VapDrawUnits = record.units <= 2 ? int(record.units) : 3;
    m_VapDrawScheduled = !record.rows.empty() || record.units == 3 ? 1 : 0;
    m_VapDrawRate = BuildScheduleSteps(ScheduleKind::Draw, record, m_TimeStep, steps);
}

void DyBatRxt::LoadTempProfile(UnitOpDataArray* data)
{
    ScheduleRecord record;
    if (!ReadScheduleRecord(scheduleBlock(data, 24), record))
        return;
    m_TempProfile = BuildScheduleSteps(ScheduleKind::TempProfile, record, m_TimeStep,
                                       m_Spec->m_NumSteps, 1.0, 1.0, m_Temperature);
}

void DyBatRxt::LoadDutyProfile(UnitOpDataArray* data)
{
    m_DutyProfile = NkVector(int(m_Spec->m_NumSteps), 0.0);
    ScheduleRecord record;
    if (!ReadScheduleRecord(scheduleBlock(data, 26), record))
        return;
    m_DutyProfile =
        BuildScheduleSteps(ScheduleKind::DutyProfile, record, m_TimeStep, m_Spec->m_NumSteps);
}

} // namespace vq4
