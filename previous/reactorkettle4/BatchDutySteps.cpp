// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's driver of the energy-balance modes and its liquid step: the temperature
/// follows from the enthalpy balance of the contents with the heat duty, the feeds, the draw and
/// the reaction heats.
#include "basekit/JobConfig.h"
#include "basekit/RunFlags.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <vector>

namespace vq4 {

namespace {

// As in the vapour-liquid step, the engine's routines get rows of a fixed length, because they are
// passed pointers without a size.
constexpr std::size_t DutyRow = 200;

// Returns a zero-padded copy, so the charge's vector keeps its own length and contents.
std::vector<float> dutyRow(const std::vector<float>& amounts)
{
    std::vector<float> row(amounts);
    row.resize(DutyRow, 0.0f);
    return row;
}

// Converts amounts to double precision for CalcMeanMolarMass; positions missing in v count as 0.
NkVector dutyAmounts(const std::vector<float>& v, unsigned n)
{
    NkVector out(int(n), 0.0);
    for (unsigned i = 0; i < n && i < v.size(); ++i)
        out[int(i)] = double(v[i]);
    return out;
}

// The feed's number for messages, or 0 when the stream or its ID is absent, so reporting does not
// depend on a complete stream.
unsigned dutyFeedNumber(const StreamDataArray* s)
{
    const StreamID* id = s ? s->GetStreamID() : nullptr;
    return id ? unsigned(id->m_userID) : 0u;
}

} // namespace

// At time zero the charge is used as it stands; later its state is first read back from the data
// array. The method then prepares the reaction heats and the feed data, runs the liquid or the
// vapour-liquid step, and afterwards writes the charge streams and feeds back. A nonzero result of
// the step is replaced by 26 or 27.
int DyBatRxt::SimulateSchedHeatDuty(unsigned unitNumber, UnitOpDataArray* data)
{
    m_ErrorCode = 0;
    m_CumHeatTransferred = 0.0;
    m_CumReactionHeat = 0.0;
    BatchCharge& c = *m_Charge;
    const unsigned nc = m_NumComps;
    m_Time = GetDynamicCurrentTime();
    // Without steps the step index has no place in the schedules.
    if (m_Spec->m_NumSteps == 0)
        ReportBatchMessage(44, BatchNoValue, m_Time);
    if (m_Time != 0.0) {
        if (LoadReactorData(data) != 0) {
            m_ErrorCode = 47;
            ReportBatchMessage(47, BatchNoValue, m_Time);
        }
        NkVector total(int(nc), 0.0), liquid(int(nc), 0.0), work(int(nc), 0.0);
        m_ErrorCode = GetComponentTriples(data, total, &liquid, &work);
        // Only totals and liquid are read back, and the vapour is their difference: a total of 5
        // with 3 in the liquid leaves 2.
        for (unsigned i = 0; i < nc; ++i) {
            c.m_CompMoles[i] = float(total[int(i)]);
            c.m_LiqCompMoles[i] = float(liquid[int(i)]);
            c.m_FlashWork[i] = float(work[int(i)]);
            c.m_VapCompMoles[i] = c.m_CompMoles[i] - c.m_LiqCompMoles[i];
        }
    }
    // The members follow the charge only after it has been reloaded, because the reaction heats
    // just below are evaluated at them.
    m_Temperature = c.m_Temperature;
    m_Pressure = c.m_Pressure;
    // Only a flag of 1 protects a given reaction heat. The others, including those beyond the end
    // of the flag list, are worked out afresh at the current temperature and pressure.
    for (std::size_t r = 0; r < m_Reactions.size(); ++r)
        if (m_DHrxnGiven.GetSize() <= int(r) || m_DHrxnGiven[int(r)] != 1)
            m_Reactions[r]->m_HeatOfReaction = TotalLHOF(nc, m_LiquidCpChoice, m_Temperature,
                                                         m_Pressure, *m_PPData, m_ReactionComps[r]);

    const std::size_t nf = m_FeedStreams.size();
    // Compositions are taken per unit of flow before the step runs, because the step rewrites the
    // flows of the streams. A feed at or below 1e-7 is skipped and keeps zeros.
    std::vector<double> enthalpies(nf, 0.0);
    std::vector<NkVector> compositions(nf, NkVector(int(nc), 0.0));
    for (std::size_t k = 0; k < nf; ++k) {
        const StreamDataArray& s = *m_FeedStreams[k];
        const double flow = s.GetTotalFlow();
        if (flow <= 1e-7)
            continue;
        for (unsigned i = 0; i < nc; ++i)
            compositions[k][int(i)] = s.GetCompFlowRate(comps()->GetCompID(int(i))) / flow;
        enthalpies[k] = s.GetHeatRate() / flow;
        // At time zero a flowing feed must be above the vessel pressure by at least 1e-6, so a
        // feed at exactly the vessel's pressure is refused. The state is stored and the run
        // returns before any step. Later the liquid step does not stop for a low feed pressure but
        // shuts the feed.
        if (m_Time == 0.0 && s.GetPressure() < c.m_Pressure + 1e-6) {
            StoreReactorData(data);
            m_ErrorCode = 69;
            ReportBatchMessage(69, dutyFeedNumber(&s), 0.0);
            return 69;
        }
    }
    // Without a vapour phase all contents are booked as liquid, including the enthalpy. The liquid
    // step works on the liquid amounts, so a vapour share left there would drop out of the totals.
    if (m_Spec->m_TwoPhase == 0) {
        c.m_VapMoles = 0.0;
        c.m_VapEnthalpy = 0.0;
        c.m_VapFraction = 0.0;
        c.m_LiqEnthalpy = c.m_Enthalpy;
        c.m_LiqMoles = c.m_Moles;
        for (unsigned i = 0; i < nc; ++i) {
            c.m_FlashWork[i] = 0.0f;
            c.m_VapCompMoles[i] = 0.0f;
            c.m_LiqCompMoles[i] = c.m_CompMoles[i];
        }
        if (SchedHeatDutyLiquidStep(unitNumber, data, enthalpies, compositions) != 0) {
            m_ErrorCode = 26;
            ReportBatchMessage(26, BatchNoValue, m_Time);
        }
    } else if (SchedHeatDutyVLEStep(unitNumber, data, enthalpies, compositions) != 0) {
        m_ErrorCode = 27;
        ReportBatchMessage(27, BatchNoValue, m_Time);
    }
    // Cleared whether or not the step succeeded; only the early return for a low feed pressure
    // leaves it as it was.
    m_FirstStep = 0;
    UpdateChargeStreams(data);
    // The step may have changed the feed flows, so they are written back after it.
    for (StreamDataArray* feed : m_FeedStreams)
        WriteBackStream(feed);
    return m_ErrorCode;
}

// Works in sequence: feeds are mixed in and the temperature found from the new enthalpy, the
// reactions run at that temperature, the draw is taken from the reacted liquid, and a flash at the
// resulting enthalpy gives the final state. Density and molar mass are refreshed in between,
// because the volume check and the draw's unit conversion depend on them.
int DyBatRxt::SchedHeatDutyLiquidStep(unsigned unitNumber,
                                      UnitOpDataArray* data,
                                      const std::vector<double>&,
                                      const std::vector<NkVector>& feedCompositions)
{
    BatchCharge& c = *m_Charge;
    BatchSpec& s = *m_Spec;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    m_ErrorCode = 0;
    m_Time = GetDynamicCurrentTime();
    // The first step starts from an enthalpy evaluated at the charge's composition, temperature
    // and pressure, which replaces the value stored in the charge.
    if (m_Time == 0.0) {
        std::vector<float> row = dutyRow(c.m_LiqCompMoles);
        float h0 = 0.0f;
        Enthalpy(row.data(), m_Temperature, m_Pressure, 0, &h0);
        c.m_Enthalpy = double(h0);
    }
    // Mode 1 has no duty. Mode 5 starts with the first profile entry, or 0 for an empty profile,
    // and switches to the entry of the step before the energy balance. For other values the duty
    // stays as it was set.
    if (s.m_ThermalMode == 1)
        s.m_HeatDuty = 0.0;
    if (s.m_ThermalMode == 5)
        s.m_HeatDuty = m_DutyProfile.GetSize() > 0 ? m_DutyProfile[0] : 0.0;
    if (s.m_MaxPressure < m_Pressure) {
        m_ErrorCode = 19;
        ReportBatchMessage(19, BatchNoValue, m_Time);
    }
    // Reads the liquid amounts, temperature and pressure as they are when called, so it has to be
    // repeated after a change in composition or temperature. Empty contents get molar mass 0
    // instead of a division by zero.
    auto densityAndMass = [&]() {
        std::vector<float> row = dutyRow(c.m_LiqCompMoles);
        float rho = 0.0f;
        LDense(row.data(), m_Temperature, m_Pressure, &rho);
        m_LiquidDensity = double(rho);
        m_LiquidMW = c.m_LiqMoles != 0.0
                         ? CalcMeanMolarMass(dutyAmounts(c.m_LiqCompMoles, nc), c.m_LiqMoles)
                         : 0.0;
    };

    // Before the first step the starting state is stored, recorded and plotted, so the history
    // begins with the charge itself.
    if (m_RunStep == 0) {
        if (m_Time == 0.0 && v.m_Diameter != 0.0) {
            densityAndMass();
            if (c.m_LiqMoles == 0.0) {
                m_ErrorCode = 20;
                ReportBatchMessage(20, BatchNoValue, m_Time);
            }
            // For example, 50 moles at molar mass 20 and density 500 give a volume of 2. Without
            // liquid or a positive density the volume is 0.
            v.m_LiquidVolume = c.m_LiqMoles != 0.0 && m_LiquidDensity > 0.0
                                   ? c.m_LiqMoles * m_LiquidMW / m_LiquidDensity
                                   : 0.0;
            if (v.m_LiquidVolume > s.m_ReactorVolume) {
                m_ErrorCode = 21;
                ReportBatchMessage(21, BatchNoValue, m_Time);
                return 21;
            }
            m_LiquidLevel = CalcLiquidHeight();
        }
        m_ErrorCode = StoreReactorData(data);
        WriteHistoryRecord(data);
        DynamicPlotStep(unitNumber, m_RunStep, data);
    }

    // The time moves to the end of the step first, so a run from time zero uses schedule entry 1
    // in its first step. Adding 0.5 rounds to the nearest step: a quotient of 2.9999999 gives 3,
    // where plain truncation would give 2. With 10 steps, an index of 10 is held at the last
    // entry, 9.
    m_Time += m_TimeStep;
    unsigned index = unsigned(m_Time / m_TimeStep + 0.5);
    if (s.m_NumSteps != 0 && index >= s.m_NumSteps)
        index = s.m_NumSteps - 1;
    if (AbortRun())
        return m_ErrorCode;

    // Feeds: the enthalpy they bring over the step.
    std::vector<double> feedRate(nc, 0.0);
    double feedEnthalpy = 0.0;
    for (std::size_t k = 0; k < m_FeedStreams.size(); ++k) {
        StreamDataArray& f = *m_FeedStreams[k];
        const double flow = f.GetTotalFlow();
        const bool scheduled = int(k) < m_FeedScheduled.GetSize() && m_FeedScheduled[int(k)] == 1 &&
                               k < m_FeedRates.size() && int(index) < m_FeedRates[k].GetSize();
        double rate = scheduled ? m_FeedRates[k][int(index)] : flow;
        // Feeds without flow are left out here and in the next test, which also keeps the division
        // for the molar enthalpy below from being by zero.
        if (scheduled && (rate <= 1e-7 || flow == 0.0))
            continue;
        if (!scheduled && flow == 0.0)
            continue;
        const double h = f.GetHeatRate() / flow;
        // A feed below the vessel pressure by more than 1e-6 cannot enter. It adds neither moles
        // nor enthalpy; its stream is set to 1e-7 at the same composition and molar enthalpy, and
        // a scheduled rate is overwritten for this entry as well. Equal pressures pass this test.
        if (c.m_Pressure - 1e-6 > f.GetPressure()) {
            ReportBatchMessage(51, dutyFeedNumber(&f), m_Time);
            rate = 1e-7;
            if (scheduled)
                m_FeedRates[k][int(index)] = rate;
            f.PutTotalFlow(1e-7);
            f.PutHeatRate(h * 1e-7);
            for (unsigned i = 0; i < nc; ++i)
                f.PutCompFlowRate(comps()->GetCompID(int(i)), feedCompositions[k][int(i)] * 1e-7);
            continue;
        }
        for (unsigned i = 0; i < nc; ++i)
            feedRate[i] += feedCompositions[k][int(i)] * rate;
        // This sum already includes the time step, while feedRate is still per unit time and is
        // multiplied by the step further down.
        feedEnthalpy += m_TimeStep * h * rate;
        // An unscheduled stream already carries the rate that was used, so only scheduled ones are
        // rewritten.
        if (scheduled) {
            f.PutTotalFlow(rate);
            f.PutHeatRate(rate * h);
            for (unsigned i = 0; i < nc; ++i)
                f.PutCompFlowRate(comps()->GetCompID(int(i)), rate * feedCompositions[k][int(i)]);
        }
    }
    double sum = 0.0;
    // A feed rate of 4 over a step of 0.5 adds 2 moles. Totals are set equal to the liquid, since
    // this step keeps no vapour until the flash.
    for (unsigned i = 0; i < nc; ++i) {
        c.m_LiqCompMoles[i] = float(double(c.m_LiqCompMoles[i]) + feedRate[i] * m_TimeStep);
        c.m_CompMoles[i] = c.m_LiqCompMoles[i];
        c.m_VapCompMoles[i] = 0.0f;
        sum += double(c.m_LiqCompMoles[i]);
    }
    c.m_LiqMoles = sum;
    c.m_Moles = sum;
    c.m_VapMoles = 0.0;
    c.m_Enthalpy += feedEnthalpy;
    c.m_VapFraction = 0.0;
    c.m_LiqEnthalpy = c.m_Enthalpy;

    // The temperature after the feeds.
    {
        std::vector<float> row = dutyRow(c.m_CompMoles);
        // The present temperature is the starting value, and the result goes to both the member
        // and the charge. This must come before the density and the reactions, which then see the
        // mixed contents.
        float t = float(m_Temperature);
        HSGetT(row.data(), m_Pressure, 0, c.m_Enthalpy, 0, m_Temperature, &t);
        m_Temperature = double(t);
        c.m_Temperature = m_Temperature;
    }
    densityAndMass();
    if (c.m_LiqMoles == 0.0) {
        m_ErrorCode = 29;
        ReportBatchMessage(29, BatchNoValue, m_Time);
    }
    v.m_LiquidVolume = m_LiquidDensity > 0.0 ? c.m_LiqMoles * m_LiquidMW / m_LiquidDensity : 0.0;
    // Checked with the feeds included, so an overfilled vessel stops the step before the reactions
    // run.
    if (v.m_LiquidVolume > s.m_ReactorVolume) {
        m_ErrorCode = 21;
        ReportBatchMessage(21, BatchNoValue, m_Time);
        return m_ErrorCode;
    }

    // The extents are cleared because the reaction heats below should count this step only.
    for (int r = 0; r < m_ReactionExtents.GetSize(); ++r)
        m_ReactionExtents[r] = 0.0;
    IntegrateReactions();
    // The integrated amounts are read back from m_StateVector. The sum keeps double precision,
    // while the stored amounts are rounded to single.
    sum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        c.m_LiqCompMoles[i] = float(m_StateVector[int(i)]);
        c.m_CompMoles[i] = c.m_LiqCompMoles[i];
        sum += m_StateVector[int(i)];
    }
    c.m_LiqMoles = sum;
    // Density and molar mass now describe the reacted liquid, which is what the draw's unit
    // conversion needs.
    densityAndMass();
    if (c.m_LiqMoles == 0.0) {
        m_ErrorCode = 20;
        ReportBatchMessage(20, BatchNoValue, m_Time);
    }
    if (AbortRun())
        return m_ErrorCode;

    std::vector<double> draw(nc, 0.0);
    // A draw needs a liquid product, a schedule entry for this step, a nonzero rate and some
    // liquid; otherwise the rates stay 0. At a converted rate of 2, a component with 3 of 10 moles
    // leaves at 0.6.
    if (s.m_LiqProductID != 0 && int(index) < m_LiqDrawRate.GetSize() &&
        m_LiqDrawRate[int(index)] != 0.0 && c.m_LiqMoles != 0.0) {
        const double factor = DrawRateFactor(m_LiqDrawUnits, m_LiquidMW, m_LiquidDensity);
        for (unsigned i = 0; i < nc; ++i)
            draw[i] =
                m_LiqDrawRate[int(index)] * factor * double(c.m_LiqCompMoles[i]) / c.m_LiqMoles;
    }
    sum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        // The draw is taken after the reactions, and a component that would fall below zero is set
        // to 0, so no negative amount reaches the flash.
        double left = double(c.m_LiqCompMoles[i]) - draw[i] * m_TimeStep;
        if (left < 0.0)
            left = 0.0;
        c.m_LiqCompMoles[i] = float(left);
        c.m_CompMoles[i] = c.m_LiqCompMoles[i];
        sum += left;
    }
    c.m_LiqMoles = sum;

    // Reaction heats: as given, and from the heats of formation for the balance's correction.
    m_ReactionHeatRate = 0.0;
    double formationHeat = 0.0;
    for (std::size_t r = 0; r < m_Reactions.size() && int(r) < m_ReactionExtents.GetSize(); ++r) {
        m_ReactionHeatRate += m_Reactions[r]->m_HeatOfReaction * m_ReactionExtents[int(r)];
        formationHeat += TotalLHOF(nc, m_LiquidCpChoice, m_Temperature, m_Pressure, *m_PPData,
                                   m_ReactionComps[r]) *
                         m_ReactionExtents[int(r)];
    }
    if (AbortRun())
        return m_ErrorCode;

    double drawSum = 0.0;
    // The row holds flow rates rather than amounts, so the enthalpy found for it is a rate and is
    // multiplied by the time step in the balance. Without a draw the call is skipped and the term
    // is 0.
    std::vector<float> drawRow(DutyRow, 0.0f);
    for (unsigned i = 0; i < nc; ++i) {
        drawRow[i] = float(draw[i]);
        drawSum += draw[i];
    }
    double drawEnthalpy = 0.0;
    if (drawSum != 0.0) {
        float hd = 0.0f;
        Enthalpy(drawRow.data(), m_Temperature, m_Pressure, 0, &hd);
        drawEnthalpy = double(hd);
    }
    // Past the end of the profile the first entry, set at the start of the step, stays in force.
    if (s.m_ThermalMode == 5 && int(index) < m_DutyProfile.GetSize())
        s.m_HeatDuty = m_DutyProfile[int(index)];
    // The enthalpies of the engine already hold the heats of formation; the correction is what
    // given reaction heats add beyond them.
    const double correction = formationHeat - m_ReactionHeatRate;
    // The feeds do not appear here because c.m_Enthalpy has included them since they were mixed
    // in.
    const double target = c.m_Enthalpy + m_TimeStep * (s.m_HeatDuty - drawEnthalpy - correction);

    // These amounts are already reduced by the draw, just as its enthalpy is deducted from the
    // target, so both inputs of the flash describe the same contents.
    std::vector<float> row = dutyRow(c.m_CompMoles);
    std::vector<float> vap(DutyRow), liq(DutyRow), work(DutyRow), species(DutyRow);
    float vflow = 0, lflow = 0, t = float(c.m_Temperature), hv = 0, hl = 0, htot = 0, vfrac = 0;
    if (HSPFlash(row.data(), m_Pressure, target, 0, c.m_Temperature, vap.data(), liq.data(), &vflow,
                 &lflow, &t, &hv, &hl, &htot, work.data(), &vfrac, species.data()) != 0) {
        m_ErrorCode = 41;
        ReportBatchMessage(41, BatchNoValue, m_Time);
        return m_ErrorCode;
    }
    // Some vapour in the result is reported but does not end the step; its amount and enthalpy go
    // into the charge below.
    if (double(vfrac) > m_Tolerance)
        ReportBatchMessage(92, BatchNoValue, m_Time);
    m_CumReactionHeat += m_TimeStep * m_ReactionHeatRate;
    m_CumHeatTransferred += m_TimeStep * s.m_HeatDuty;
    if (m_Temperature < 0.0 || m_Temperature > 10000.0) {
        m_ErrorCode = 22;
        ReportBatchMessage(22, BatchNoValue, m_Time);
        return m_ErrorCode;
    }
    m_Temperature = double(t);
    c.m_Temperature = m_Temperature;
    c.m_VapFraction = vfrac;
    c.m_Pressure = m_Pressure;
    c.m_Enthalpy = htot;
    c.m_VapMoles = vflow;
    c.m_LiqMoles = lflow;
    c.m_Moles = c.m_LiqMoles + c.m_VapMoles;
    c.m_VapEnthalpy = hv;
    c.m_LiqEnthalpy = hl;
    // The temperature has changed, so reaction heats that were not given are renewed and stored
    // for the new state.
    for (std::size_t r = 0; r < m_Reactions.size(); ++r)
        if (m_DHrxnGiven.GetSize() <= int(r) || m_DHrxnGiven[int(r)] != 1)
            m_Reactions[r]->m_HeatOfReaction = TotalLHOF(nc, m_LiquidCpChoice, m_Temperature,
                                                         m_Pressure, *m_PPData, m_ReactionComps[r]);
    if (s.m_MaxPressure < m_Pressure) {
        m_ErrorCode = 19;
        ReportBatchMessage(19, BatchNoValue, m_Time);
    }

    // The level is worked out only for a vessel with a diameter.
    if (v.m_Diameter != 0.0)
        m_LiquidLevel = CalcLiquidHeight();
    if (AbortRun())
        return m_ErrorCode;
    std::vector<float> props = dutyRow(c.m_LiqCompMoles);
    // With no liquid the three properties are not evaluated and keep their previous values.
    if (c.m_LiqMoles != 0.0) {
        m_HoldupCp = double(Cp(props.data(), c.m_Temperature, c.m_Pressure, 0));
        m_BulkViscosity = double(LVisco(props.data(), c.m_Temperature, c.m_Pressure));
        m_SurfaceTension = double(SurfaceTension(props.data(), c.m_Temperature, c.m_Pressure));
    }
    // Storing, recording and plotting wait until the state is complete; a step that returned
    // earlier leaves no record of its end state.
    m_ErrorCode = StoreReactorData(data);
    WriteHistoryRecord(data);
    DynamicPlotStep(unitNumber, index, data);

    if (s.m_LiqProductID != 0 && !m_ProductStreams.empty()) {
        if (drawSum != 0.0 && c.m_Moles != 0.0)
            m_DrawHeatRate = c.m_Enthalpy / c.m_Moles * drawSum;
        // With two products the liquid is the second stream, otherwise the first.
        StreamDataArray& out = *m_ProductStreams[s.m_NumProducts == 2 ? 1 : 0];
        for (unsigned i = 0; i < nc; ++i)
            out.PutCompFlowRate(comps()->GetCompID(int(i)), draw[i]);
        out.PutTotalFlow(drawSum);
        out.PutHeatRate(m_DrawHeatRate);
        out.PutPressure(c.m_Pressure);
        out.PutTemperature(c.m_Temperature);
        out.PutMoleVaporFrac(0.0);
        // Called after the stream has its new flow, heat and state.
        BuildReactorDataArray(data, 300);
    }
    return m_ErrorCode;
}

} // namespace vq4
