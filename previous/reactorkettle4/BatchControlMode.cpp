// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's control-system mode: the driver (the previous state restored, the
/// starting state recorded on the first call of a run, one step, the state stored and recorded,
/// the streams written back) and the liquid step, whose temperature follows from the duty that
/// the jackets, coils, wall and agitator deliver.
#include "basekit/JobConfig.h"
#include "basekit/RunFlags.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <vector>

namespace vq4 {

namespace {

// Row length for the property and flash calls in this mode; controlRow brings amounts to this
// size.
constexpr std::size_t ControlRow = 200;

// Works on a copy, so the charge's own vectors keep their length. The resize pads short rows with
// zeros and cuts long ones.
std::vector<float> controlRow(const std::vector<float>& amounts)
{
    std::vector<float> row(amounts);
    row.resize(ControlRow, 0.0f);
    return row;
}

// Widens the first n amounts to double for CalcMeanMolarMass. Components that the source lacks
// count as zero.
NkVector controlAmounts(const std::vector<float>& v, unsigned n)
{
    NkVector out(int(n), 0.0);
    for (unsigned i = 0; i < n && i < v.size(); ++i)
        out[int(i)] = double(v[i]);
    return out;
}

// A stream circulates when its user ID is in the list. ID 0 counts as no ID and is refused before
// the search, so a zero in the list cannot match an unnamed stream.
bool controlCirculates(const NkIntVector& circ, const StreamDataArray* s)
{
    const StreamID* id = s ? s->GetStreamID() : nullptr;
    if (!id || id->m_userID == 0)
        return false;
    for (int j = 0; j < circ.GetSize(); ++j)
        if (circ[j] == id->m_userID)
            return true;
    return false;
}

// Gives 0 for a null record, or for one that is not a UnitOpDataArray, because the cast then
// yields null. The caller reads 0 as "not given" and turns to the inlet stream.
double controlRecordReal(NkDataArray* record, unsigned id)
{
    double v = 0.0;
    if (auto* r = dynamic_cast<UnitOpDataArray*>(record))
        r->UnloadFloatObj(v, BatchParam(id), 0);
    return v;
}

} // namespace

// Rounds to the nearest step, because a quotient such as 0.3 / 0.1 can come out just under 3 and
// would be cut to 2. An index past the end is held at the last step: with 10 steps, 10 becomes 9.
// Without a positive time step the index is 0.
unsigned DyBatRxt::stepIndex() const
{
    unsigned index = m_TimeStep > 0.0 ? unsigned(m_Time / m_TimeStep + 0.5) : 0u;
    if (m_Spec->m_NumSteps != 0 && index >= m_Spec->m_NumSteps)
        index = m_Spec->m_NumSteps - 1;
    return index;
}

// One call makes one step. The order matters: restore the state, advance the time, refresh the
// reaction heats, make the step, store, then write the streams back. A failed step returns before
// the store, so its half-updated charge is not recorded here.
int DyBatRxt::SimulateControlSystem(unsigned unitNumber, UnitOpDataArray* data)
{
    BatchCharge& c = *m_Charge;
    BatchSpec& s = *m_Spec;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    m_ErrorCode = 0;
    m_Time = GetDynamicCurrentTime();
    if (AbortRun())
        return m_ErrorCode;
    // After time zero the starting point is the state held in the unit's data record, so a failed
    // load ends the call. At time zero there is nothing to restore and the heat total starts
    // again.
    if (m_Time != 0.0) {
        if (LoadReactorData(data) != 0) {
            m_ErrorCode = 47;
            ReportBatchMessage(47, BatchNoValue, 0.0);
            return m_ErrorCode;
        }
    } else {
        m_CumHeatTransferred = 0.0;
    }
    NkVector output(int(nc), 0.0);
    m_ErrorCode = GetComponentTriples(data, output, nullptr, nullptr);
    // The working temperature and pressure are separate from the charge's. They are set here from
    // the charge and used by the property calls that follow.
    m_Temperature = c.m_Temperature;
    m_Pressure = c.m_Pressure;

    // The first call of a run records the state it starts from, then still makes its step.
    if (m_RunStep == 0) {
        if (m_Time == 0.0) {
            std::vector<float> row = controlRow(c.m_LiqCompMoles);
            float rho = 0.0f;
            LDense(row.data(), m_Temperature, m_Pressure, &rho);
            m_LiquidDensity = double(rho);
            // Without a diameter no level can be worked out, so volume and level are left alone.
            if (v.m_Diameter != 0.0) {
                m_LiquidMW = 0.0;
                if (c.m_LiqMoles != 0.0) {
                    m_LiquidMW =
                        CalcMeanMolarMass(controlAmounts(c.m_LiqCompMoles, nc), c.m_LiqMoles);
                } else {
                    // An empty vessel is reported with code 20, but the set-up goes on with a
                    // molar mass and a volume of zero.
                    m_ErrorCode = 20;
                    ReportBatchMessage(20, BatchNoValue, 0.0);
                }
                // Moles times molar mass over density: 100 moles of molar mass 18 at density 60
                // fill a volume of 30.
                v.m_LiquidVolume = c.m_LiqMoles != 0.0 && m_LiquidDensity != 0.0
                                       ? c.m_LiqMoles * m_LiquidMW / m_LiquidDensity
                                       : 0.0;
                // A charge larger than the vessel ends the call before anything is stored.
                if (v.m_LiquidVolume > s.m_ReactorVolume) {
                    m_ErrorCode = 21;
                    ReportBatchMessage(21, BatchNoValue, 0.0);
                    return m_ErrorCode;
                }
                m_LiquidLevel = CalcLiquidHeight();
            }
            // The wall starts halfway between the contents and the first jacket's utility.
            for (std::size_t j = 0; j < m_Jackets.size(); ++j) {
                NkDataArray* record = j < m_JacketData.size() ? m_JacketData[j] : nullptr;
                // The record's own temperature comes first, under an ID that depends on the
                // jacket's kind, and the inlet stream's is the fallback.
                double t = controlRecordReal(record, m_Jackets[j]->m_Kind == 0 ? 74u : 88u);
                if (t == 0.0 && j < m_JacketInlets.size() && m_JacketInlets[j])
                    t = m_JacketInlets[j]->GetTemperature();
                if (t != 0.0) {
                    // With a utility at 300 and contents at 100 the wall starts at 200. The loop
                    // stops at the first jacket that has a temperature; later ones have no say.
                    v.m_WallTemperature = 0.5 * (t + m_Temperature);
                    break;
                }
            }
            // With no utility temperature found, the wall starts at the temperature of the
            // contents.
            if (v.m_WallTemperature == 0.0)
                v.m_WallTemperature = m_Temperature;
            // Stored before the time moves on, so the history begins with the untouched charge and
            // the result of the first step follows as its own record.
            m_ErrorCode = StoreReactorData(data);
            WriteHistoryRecord(data);
        } else {
            m_ErrorCode = GetComponentTriples(data, output, nullptr, nullptr);
        }
        DynamicPlotStep(unitNumber, m_RunStep, data);
    }

    // The time is advanced before the index is taken, so schedules are read at the end of the
    // step. From time 0 with a step of 0.1 the index is 1, unless the run has a single step.
    m_Time += m_TimeStep;
    const unsigned index = stepIndex();
    // Heats marked with 1 were given as input and stay as they are. The others are worked out
    // again at the temperature with which this step starts.
    for (std::size_t r = 0; r < m_Reactions.size(); ++r)
        if (m_DHrxnGiven.GetSize() <= int(r) || m_DHrxnGiven[int(r)] != 1)
            m_Reactions[r]->m_HeatOfReaction = TotalLHOF(nc, m_LiquidCpChoice, m_Temperature,
                                                         m_Pressure, *m_PPData, m_ReactionComps[r]);
    if (AbortRun())
        return m_ErrorCode;

    NkVector feedRates(int(nc), 0.0), drawRates(int(nc), 0.0);
    if (s.m_TwoPhase == 0) {
        // A non-zero code from the step is replaced by 42, or by 43 for the two-phase step. The
        // more specific cause is found in the messages, not in the return value.
        if (ControlSystemLiquidStep(data, feedRates, drawRates) != 0) {
            m_ErrorCode = 42;
            ReportBatchMessage(42, BatchNoValue, 0.0);
            return m_ErrorCode;
        }
    } else if (ControlSystemVLEStep(data, feedRates, drawRates) != 0) {
        m_ErrorCode = 43;
        ReportBatchMessage(43, BatchNoValue, 0.0);
        return m_ErrorCode;
    }

    // A product that carries nothing gets a trace of the phase it draws, so that it stays
    // defined.
    auto traceFlow = [&](StreamDataArray& out, const std::vector<float>& amounts, double moles,
                         double enthalpy, double vf) {
        // The tiny total is split by the phase's composition, so a component with 30 of 100 moles
        // gets 3e-8. The heat rate is scaled in the same way, which keeps the molar enthalpy
        // right. The moles must not be zero; both calls below check that first.
        out.PutTotalFlow(1e-7);
        out.PutTemperature(c.m_Temperature);
        out.PutPressure(c.m_Pressure);
        out.PutMoleVaporFrac(vf);
        for (unsigned i = 0; i < nc; ++i)
            out.PutCompFlowRate(unsigned(comps()->GetCompID(int(i))),
                                double(amounts[i]) / moles * 1e-7);
        out.PutHeatRate(enthalpy / moles * 1e-7);
    };
    // Applies to an unscheduled vapour product without flow, and needs vapour in the vessel to
    // take a composition from.
    if (s.m_VapProductID != 0 && m_VapDrawScheduled == 0 && c.m_VapMoles != 0.0 &&
        !m_ProductStreams.empty() && !(m_ProductStreams[0]->GetTotalFlow() > 0.0))
        traceFlow(*m_ProductStreams[0], c.m_VapCompMoles, c.m_VapMoles, c.m_VapEnthalpy, 1.0);
    // A lone product sits in slot 0; otherwise the liquid product comes second, after the vapour.
    const std::size_t liqAt = s.m_NumProducts == 1 ? 0 : 1;
    if (s.m_LiqProductID != 0 && m_LiqDrawScheduled == 0 && c.m_LiqMoles != 0.0 &&
        liqAt < m_ProductStreams.size() && !(m_ProductStreams[liqAt]->GetTotalFlow() > 0.0))
        traceFlow(*m_ProductStreams[liqAt], c.m_LiqCompMoles, c.m_LiqMoles, c.m_LiqEnthalpy, 0.0);

    // Bulk properties are taken from the contents after the step, ahead of the store, so that they
    // belong to the same state as the charge.
    std::vector<float> row = controlRow(c.m_LiqCompMoles);
    m_HoldupCp = double(Cp(row.data(), c.m_Temperature, c.m_Pressure, 0));
    m_BulkViscosity = double(LVisco(row.data(), c.m_Temperature, c.m_Pressure));
    m_SurfaceTension = double(SurfaceTension(row.data(), c.m_Temperature, c.m_Pressure));
    m_ErrorCode = StoreReactorData(data);
    WriteHistoryRecord(data);
    DynamicPlotStep(unitNumber, index, data);

    // Cleared only after a completed step; the error returns above leave the flag as it was.
    m_FirstStep = 0;
    UpdateChargeStreams(data);
    for (StreamDataArray* feed : m_FeedStreams)
        WriteBackStream(feed);
    for (StreamDataArray* in : m_JacketInlets)
        WriteBackStream(in);
    for (StreamDataArray* in : m_IntCoilInlets)
        WriteBackStream(in);
    return m_ErrorCode;
}

// Works in sequence: react the contents, add feeds and take off the draw, find the heat duty, then
// flash at the new enthalpy to get the temperature. The temperature is thus a result, while the
// pressure is held. Each stage reads what the one before left in the charge, so the stages cannot
// be swapped.
int DyBatRxt::ControlSystemLiquidStep(UnitOpDataArray* data, NkVector acc, NkVector draw)
{
    BatchCharge& c = *m_Charge;
    BatchSpec& s = *m_Spec;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    m_ErrorCode = 0;
    if (AbortRun())
        return m_ErrorCode;
    const unsigned index = stepIndex();

    {
        std::vector<float> row = controlRow(c.m_LiqCompMoles);
        float h = 0.0f;
        Enthalpy(row.data(), m_Temperature, m_Pressure, 0, &h);
        // Taken before the reaction changes the amounts: this is the starting term of the energy
        // balance below.
        c.m_Enthalpy = double(h);
    }
    if (s.m_MaxPressure < m_Pressure) {
        m_ErrorCode = 19;
        ReportBatchMessage(19, BatchNoValue, 0.0);
    }
    {
        std::vector<float> row = controlRow(c.m_LiqCompMoles);
        float rho = 0.0f;
        LDense(row.data(), m_Temperature, m_Pressure, &rho);
        m_LiquidDensity = double(rho);
        m_LiquidMW = CalcMeanMolarMass(controlAmounts(c.m_LiqCompMoles, nc), c.m_LiqMoles);
        // Density and molar mass must be current before the volume, and the volume is checked
        // against the vessel before the level is worked out.
        v.m_LiquidVolume = CalcLiquidVolume(m_LiquidDensity, m_LiquidMW);
        if (v.m_LiquidVolume > s.m_ReactorVolume) {
            m_ErrorCode = 21;
            ReportBatchMessage(21, BatchNoValue, 0.0);
            return m_ErrorCode;
        }
        m_LiquidLevel = CalcLiquidHeight();
    }

    // The reaction over the step.
    for (int r = 0; r < m_ReactionExtents.GetSize(); ++r)
        m_ReactionExtents[r] = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        m_StateVector[int(i)] = 0.0;
        m_CompRates[int(i)] = 0.0;
    }
    // The extents and the state vector are cleared first. Afterwards the state vector is read as
    // the new liquid moles.
    IntegrateReactions();
    double sum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        c.m_LiqCompMoles[i] = float(m_StateVector[int(i)]);
        c.m_CompMoles[i] = c.m_LiqCompMoles[i];
        // The total adds up the values as stored in float, so it agrees with the component amounts
        // that later serve as its fractions.
        sum += double(c.m_LiqCompMoles[i]);
    }
    c.m_LiqMoles = sum;
    c.m_Moles = sum;

    // Feeds: unscheduled at their stream's flow, scheduled at the rate of the step.
    double feedEnthalpy = 0.0;
    for (std::size_t k = 0; k < m_FeedStreams.size(); ++k) {
        StreamDataArray& f = *m_FeedStreams[k];
        double flow = f.GetTotalFlow();
        // A feed without flow would divide by zero in the molar enthalpy and in the fractions
        // below.
        if (flow == 0.0)
            flow = 1e-7;
        // Molar enthalpy before the rate changes. A heat rate of 5000 at flow 10 is 500 per mole,
        // so a scheduled rate of 4 carries 2000.
        const double h = f.GetHeatRate() / flow;
        // The schedule has to cover this step. A feed whose table is missing or too short runs at
        // its stream's own flow.
        const bool scheduled = int(k) < m_FeedScheduled.GetSize() && m_FeedScheduled[int(k)] != 0 &&
                               k < m_FeedRates.size() && int(index) < m_FeedRates[k].GetSize();
        if (!scheduled) {
            for (unsigned i = 0; i < nc; ++i)
                acc[int(i)] += f.GetCompFlowRate(unsigned(comps()->GetCompID(int(i))));
        } else {
            // A zero in the schedule is overwritten with a trace. The component flows are written
            // back to the stream, and zeros there would lose the composition that the next step
            // divides out.
            if (m_FeedRates[k][int(index)] == 0.0)
                m_FeedRates[k][int(index)] = 1e-7;
            const double rate = m_FeedRates[k][int(index)];
            for (unsigned i = 0; i < nc; ++i) {
                const unsigned id = unsigned(comps()->GetCompID(int(i)));
                const double part = rate * (f.GetCompFlowRate(id) / flow);
                acc[int(i)] += part;
                f.PutCompFlowRate(id, part);
            }
            f.PutTotalFlow(rate);
            flow = rate;
        }
        f.PutHeatRate(h * flow);
        feedEnthalpy += h * flow;
    }

    // The liquid draw, and a draw that circulates at the previous step's rate and phase.
    StreamDataArray* liqOut = nullptr;
    // With two products the liquid one is in slot 1; a single product uses slot 0.
    if (s.m_LiqProductID != 0 && !m_ProductStreams.empty())
        liqOut = m_ProductStreams[s.m_NumProducts == 2 && m_ProductStreams.size() > 1 ? 1 : 0];
    double d = 0.0, factor = 0.0;
    bool circulates = false;
    double dc = 0.0;
    if (liqOut) {
        // Brings the scheduled rate to a molar rate, using the molar mass and density found at the
        // start of this step.
        factor = DrawRateFactor(m_LiqDrawUnits, m_LiquidMW, m_LiquidDensity);
        if (m_LiqDrawScheduled == 0) {
            d = liqOut->GetTotalFlow();
            for (unsigned i = 0; i < nc; ++i)
                draw[int(i)] = liqOut->GetCompFlowRate(unsigned(comps()->GetCompID(int(i))));
        } else if (int(index) < m_LiqDrawRate.GetSize()) {
            // A scheduled draw has the composition of the contents after the reaction: at a rate
            // of 5, a component with 30 of 100 moles leaves at 1.5.
            d = m_LiqDrawRate[int(index)] * factor;
            for (unsigned i = 0; i < nc; ++i)
                draw[int(i)] =
                    c.m_LiqMoles != 0.0 ? double(c.m_LiqCompMoles[i]) / c.m_LiqMoles * d : 0.0;
        }
        // A circulating draw uses the rate, composition and enthalpy of the previous step
        // together, so that mass and energy leave on the same basis. At index 0 there is no
        // earlier rate and dc stays zero.
        if (m_LiqDrawScheduled != 0 && controlCirculates(m_CircStreams, liqOut) && m_PrevLiquid) {
            circulates = true;
            const int prev = int(index) - 1;
            if (prev >= 0 && prev < m_LiqDrawRate.GetSize())
                dc = m_LiqDrawRate[prev] * DrawRateFactor(m_LiqDrawUnits, m_PrevLiquid->m_MolarMass,
                                                          m_PrevLiquid->m_Density);
        }
    }
    auto prevLiquidFrac = [&](unsigned i) {
        return m_PrevLiquid && int(i) < m_PrevLiquid->m_MoleFracs.GetSize()
                   ? m_PrevLiquid->m_MoleFracs[int(i)]
                   : 0.0;
    };
    sum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        const double out = circulates ? prevLiquidFrac(i) * dc : draw[int(i)];
        // Explicit balance over the step. With 2 moles left, no feed and 30 drawn per unit time, a
        // step of 0.1 gives 2 - 3 = -1, which is held at 0 because a negative amount cannot go
        // into the flash.
        double left = double(c.m_LiqCompMoles[i]) + m_TimeStep * (acc[int(i)] - out);
        if (left < 0.0)
            left = 0.0;
        c.m_LiqCompMoles[i] = float(left);
        c.m_CompMoles[i] = c.m_LiqCompMoles[i];
        sum += double(c.m_LiqCompMoles[i]);
    }
    c.m_LiqMoles = sum;
    c.m_Moles = sum;

    double hd = 0.0;
    // A draw no larger than the trace flow takes no heat with it.
    if (liqOut && d > 1e-7)
        hd = liqOut->GetHeatRate();
    if (liqOut && m_LiqDrawScheduled == 1 && int(index) < m_LiqDrawRate.GetSize()) {
        // An outlet without flow has no molar enthalpy to draw with.
        const double outFlow = liqOut->GetTotalFlow();
        // The outlet still holds what was last written to it, so its heat rate over its flow is
        // the molar enthalpy used for the scheduled rate.
        hd = outFlow != 0.0 ? m_LiqDrawRate[int(index)] * factor * (liqOut->GetHeatRate() / outFlow)
                            : 0.0;
    }

    double formation = 0.0;
    m_ReactionHeatRate = 0.0;
    for (std::size_t r = 0; r < m_Reactions.size() && int(r) < m_ReactionExtents.GetSize(); ++r) {
        // Sums the calculated heats next to the heats in use. For reactions without a given heat
        // the two agree, so the correction below comes only from heats given as input.
        formation += TotalLHOF(nc, m_LiquidCpChoice, m_Temperature, m_Pressure, *m_PPData,
                               m_ReactionComps[r]) *
                     m_ReactionExtents[int(r)];
        m_ReactionHeatRate += m_Reactions[r]->m_HeatOfReaction * m_ReactionExtents[int(r)];
    }
    if (AbortRun())
        return m_ErrorCode;
    // Asked for after the amounts are updated and before the flash, so it belongs to the
    // temperature at the start of the step.
    s.m_HeatDuty = CalcHeatDuty(data);

    const double correction = formation - m_ReactionHeatRate;
    const double drawTerm = circulates && m_PrevLiquid ? m_PrevLiquid->m_MolarEnthalpy * dc : hd;
    // Enthalpy at the end of the step: the starting value plus the step length times feeds, less
    // draw, plus duty, less the correction.
    const double target =
        c.m_Enthalpy + m_TimeStep * (feedEnthalpy - drawTerm + s.m_HeatDuty - correction);

    std::vector<float> feed = controlRow(c.m_CompMoles), vap(ControlRow, 0.0f),
                       liq(ControlRow, 0.0f), work(ControlRow, 0.0f), species(ControlRow, 0.0f);
    float vflow = 0, lflow = 0, t = float(c.m_Temperature), hv = 0, hl = 0, htot = 0, vf = 0;
    // Solves for the temperature at which the new amounts hold the target enthalpy at the fixed
    // pressure. On failure the method returns with the amounts already changed but the old
    // temperature still in the charge.
    const unsigned status =
        HSPFlash(feed.data(), m_Pressure, target, 0, c.m_Temperature, vap.data(), liq.data(),
                 &vflow, &lflow, &t, &hv, &hl, &htot, work.data(), &vf, species.data());
    if (status != 0) {
        m_ErrorCode = 41;
        ReportBatchMessage(41, BatchNoValue, 0.0);
        return m_ErrorCode;
    }
    // This mode expects liquid only. Vapour above the tolerance raises message 92, but no error
    // code is set and the flash result is kept.
    if (double(vf) > m_Tolerance)
        ReportBatchMessage(92, BatchNoValue, 0.0);
    // The totals grow only once the flash has succeeded, so a failed flash adds nothing to them.
    m_CumReactionHeat += m_TimeStep * m_ReactionHeatRate;
    m_CumHeatTransferred += m_TimeStep * s.m_HeatDuty;
    if (m_Temperature < 0.0 || m_Temperature > 10000.0) {
        m_ErrorCode = 22;
        ReportBatchMessage(22, BatchNoValue, 0.0);
        return m_ErrorCode;
    }
    // The flash replaces the provisional amounts, so the phase rows, flows and enthalpies in the
    // charge all come from the same solution.
    for (unsigned i = 0; i < nc; ++i) {
        c.m_VapCompMoles[i] = vap[i];
        c.m_LiqCompMoles[i] = liq[i];
        c.m_FlashWork[i] = work[i];
    }
    for (unsigned i = 0; i < m_NumSpecies && i < c.m_Species.size(); ++i)
        c.m_Species[i] = species[i];
    m_Temperature = double(t);
    c.m_Temperature = m_Temperature;
    c.m_VapFraction = double(vf);
    c.m_Pressure = m_Pressure;
    c.m_Enthalpy = double(htot);
    c.m_VapMoles = double(vflow);
    c.m_LiqMoles = double(lflow);
    c.m_Moles = c.m_VapMoles + c.m_LiqMoles;
    c.m_VapEnthalpy = double(hv);
    c.m_LiqEnthalpy = double(hl);
    // The outlet gets the temperature, pressure and composition after the flash, at the rate d
    // found earlier. Its heat rate is the molar enthalpy of the contents times d: 6000 over 100
    // moles at rate 5 gives 300.
    if (liqOut) {
        liqOut->PutTemperature(m_Temperature);
        liqOut->PutPressure(m_Pressure);
        for (unsigned i = 0; i < nc; ++i)
            liqOut->PutCompFlowRate(
                unsigned(comps()->GetCompID(int(i))),
                c.m_LiqMoles != 0.0 ? double(c.m_LiqCompMoles[i]) / c.m_LiqMoles * d : 0.0);
        liqOut->PutHeatRate(c.m_Moles != 0.0 ? c.m_Enthalpy / c.m_Moles * d : 0.0);
        liqOut->PutMoleVaporFrac(0.0);
        liqOut->PutTotalFlow(d);
        BuildReactorDataArray(data, 300);
    }
    // Too high a pressure does not stop the step, but code 19 is returned at the end. The driver
    // takes it as a failed step and leaves before storing.
    if (s.m_MaxPressure < m_Pressure) {
        m_ErrorCode = 19;
        ReportBatchMessage(19, BatchNoValue, 0.0);
    }
    return m_ErrorCode;
}

} // namespace vq4
