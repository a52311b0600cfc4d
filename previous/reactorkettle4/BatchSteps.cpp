// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's driver of the temperature-known modes and its liquid step: one
/// integration step per call, the state carried from call to call in the unit's items.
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

// Advances the batch reactor by one time step when its temperature is given rather than solved
// for. SimulateSchedTemp restores the contents left by the last call, works out the molar enthalpy
// and make-up of the feeds, and passes them to a liquid step or a vapour-liquid step. The liquid
// step works in a fixed order: feeds in, reaction, draw out, heat duty, then store and record. The
// steps share their state through the charge, spec and vessel members and the feed streams, so
// what one step writes there is the starting point of the next.
constexpr std::size_t StepRow = 200;

/// Engine row of the amounts (the engine reads whole component rows).
std::vector<float> engineRow(const std::vector<float>& amounts)
{
    // The row is a fresh copy, so an engine call that writes into it cannot change the charge.
    // Components past the end of the amounts read as zero.
    std::vector<float> row(amounts);
    row.resize(StepRow, 0.0f);
    return row;
}

// Callers treat the result as the total for the amounts in the row, not as a molar value: held
// moles give a holdup enthalpy, and draw rates give a heat rate.
double liquidEnthalpy(const std::vector<float>& row, double t, double p)
{
    std::vector<float> v(row);
    float h = 0.0f;
    Enthalpy(v.data(), t, p, 0, &h);
    return double(h);
}

// Entries of n beyond the end of v stay zero, so a short vector is not read out of bounds.
NkVector amountVector(const std::vector<float>& v, unsigned n)
{
    NkVector out(int(n), 0.0);
    for (unsigned i = 0; i < n && i < v.size(); ++i)
        out[int(i)] = double(v[i]);
    return out;
}

// The number goes into the messages as their value; a missing stream or a stream without an ID
// gives 0.
unsigned feedNumber(const StreamDataArray* s)
{
    const StreamID* id = s ? s->GetStreamID() : nullptr;
    return id ? unsigned(id->m_userID) : 0u;
}

} // namespace

// Returns 0 or a message code. A failure inside the chosen step is passed on as 34 (liquid) or 35
// (two-phase), while the step has reported its own cause. Feeds and charge streams are still
// written back after such a failure, but not after the early return with 69.
int DyBatRxt::SimulateSchedTemp(unsigned unitNumber, UnitOpDataArray* data)
{
    m_ErrorCode = 0;
    m_CumHeatTransferred = 0.0;
    m_CumReactionHeat = 0.0;
    BatchCharge& c = *m_Charge;
    const unsigned nc = m_NumComps;
    const double now = GetDynamicCurrentTime();
    // Time zero uses the contents already in the charge; at later times the contents are rebuilt
    // from the unit's data.
    if (now != 0.0) {
        if (LoadReactorData(data) != 0) {
            m_ErrorCode = 47;
            ReportBatchMessage(47, BatchNoValue, now);
        }
        NkVector total(int(nc), 0.0), liquid(int(nc), 0.0), work(int(nc), 0.0);
        m_ErrorCode = GetComponentTriples(data, total, &liquid, &work);
        for (unsigned i = 0; i < nc; ++i) {
            c.m_CompMoles[i] = float(total[int(i)]);
            c.m_LiqCompMoles[i] = float(liquid[int(i)]);
            c.m_FlashWork[i] = float(work[int(i)]);
            // The vapour is not taken from the data but derived as total less liquid, so the three
            // rows agree: 5.0 total with 3.5 liquid leaves 1.5.
            c.m_VapCompMoles[i] = c.m_CompMoles[i] - c.m_LiqCompMoles[i];
        }
        m_Temperature = c.m_Temperature;
        m_Pressure = c.m_Pressure;
        // The isothermal temperature holds from call to call.
        if (m_Spec->m_ThermalMode == 0 && m_Spec->m_IsoTemp != 0.0)
            m_Temperature = m_Spec->m_IsoTemp;
    } else if (m_Spec->m_ThermalMode == 3 && m_TempProfile.GetSize() > 0 &&
               m_TempProfile[0] != 0.0 && m_TempProfile[0] != m_Temperature) {
        // At time zero, entry 0 of the profile sets the starting temperature. An entry of 0.0
        // counts as not given. Both copies of the temperature are set because later property calls
        // read one or the other.
        m_Temperature = m_TempProfile[0];
        c.m_Temperature = m_Temperature;
    }
    // Runs after the temperature is settled, since the heats are evaluated at it. Reactions whose
    // flag is 1 keep the heat they were given.
    for (std::size_t r = 0; r < m_Reactions.size(); ++r)
        if (m_DHrxnGiven.GetSize() <= int(r) || m_DHrxnGiven[int(r)] != 1)
            m_Reactions[r]->m_HeatOfReaction = TotalLHOF(nc, m_LiquidCpChoice, m_Temperature,
                                                         m_Pressure, *m_PPData, m_ReactionComps[r]);

    const std::size_t nf = m_FeedStreams.size();
    std::vector<double> enthalpies(nf, 0.0);
    std::vector<NkVector> compositions(nf, NkVector(int(nc), 0.0));
    for (std::size_t k = 0; k < nf; ++k) {
        const StreamDataArray& s = *m_FeedStreams[k];
        const double flow = s.GetTotalFlow();
        // A flow this small is not divided into the heat rate; the feed's enthalpy stays 0.
        if (flow <= 1e-7)
            continue;
        enthalpies[k] = s.GetHeatRate() / flow;
        // At the start a flowing feed must lie at least 1e-6 above the reactor pressure. The loop
        // goes on after a failure, so every such feed gets its own message before the return
        // below.
        if (now == 0.0 && s.GetPressure() < c.m_Pressure + 1e-6) {
            m_ErrorCode = 69;
            ReportBatchMessage(69, feedNumber(&s), 0.0);
        }
    }
    if (m_ErrorCode == 69) {
        StoreReactorData(data);
        // Set again so that the member agrees with the returned 69 whatever the store leaves in
        // it.
        m_ErrorCode = 69;
        return 69;
    }
    for (std::size_t k = 0; k < nf && !AbortRun(); ++k) {
        const StreamDataArray& s = *m_FeedStreams[k];
        const double flow = s.GetTotalFlow();
        // The test is for exact zero, so a feed held at the token flow of 1e-7 still yields its
        // mole fractions here.
        if (flow == 0.0)
            continue;
        for (unsigned i = 0; i < nc; ++i)
            compositions[k][int(i)] = s.GetCompFlowRate(comps()->GetCompID(int(i))) / flow;
    }
    if (!AbortRun()) {
        // Without a second phase the whole charge is liquid: vapour amounts are cleared and liquid
        // totals are copied from the overall ones before the step reads them.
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
            if (SchedTempLiquidStep(unitNumber, data, enthalpies, compositions) != 0) {
                m_ErrorCode = 34;
                ReportBatchMessage(34, BatchNoValue, m_Time);
            }
        } else {
            // These heats are computed for all reactions, including those with a given heat of
            // reaction, and are handed over separately from m_HeatOfReaction.
            std::vector<double> formationHeats(m_Reactions.size(), 0.0);
            for (std::size_t r = 0; r < m_Reactions.size(); ++r)
                formationHeats[r] = TotalLHOF(nc, m_LiquidCpChoice, m_Temperature, m_Pressure,
                                              *m_PPData, m_ReactionComps[r]);
            if (SchedTempVLEStep(unitNumber, data, enthalpies, compositions, formationHeats) != 0) {
                m_ErrorCode = 35;
                ReportBatchMessage(35, BatchNoValue, m_Time);
            }
        }
    }
    // SetupInitialCharge raises this flag; it drops once a step has been attempted, whether or not
    // it succeeded.
    m_FirstStep = 0;
    UpdateChargeStreams(data);
    for (StreamDataArray* feed : m_FeedStreams)
        WriteBackStream(feed);
    return m_ErrorCode;
}

// Flashes the active feeds at the reactor's temperature and pressure and stores the flash's dh per
// feed in flashResults. A failed flash sets 14 and the loop goes on to the next feed, so 14 is
// returned even when later feeds succeed. An abort returns 14 without a message.
int DyBatRxt::FuncForSchedTemp(unsigned index,
                               const std::vector<NkVector>& feedCompositions,
                               const std::vector<double>& feedEnthalpies,
                               std::vector<double>& flashResults)
{
    m_ErrorCode = 0;
    for (std::size_t k = 0; k < m_FeedStreams.size(); ++k) {
        const bool scheduled = int(k) < m_FeedScheduled.GetSize() && m_FeedScheduled[int(k)] == 1;
        // A feed without a schedule counts as active; a scheduled one needs a rate above 1e-7 at
        // this index.
        const bool active =
            !scheduled || (k < m_FeedRates.size() && int(index) < m_FeedRates[k].GetSize() &&
                           m_FeedRates[k][int(index)] > 1e-7);
        if (!active || k >= feedCompositions.size())
            continue;
        if (AbortRun())
            return 14;
        std::vector<float> feed(StepRow, 0.0f), vap(StepRow), liq(StepRow), work(StepRow),
            species(StepRow);
        // The flash gets mole fractions, so its basis is one mole of feed and the molar enthalpy h
        // fits it.
        for (unsigned i = 0; i < m_NumComps; ++i)
            feed[i] = float(feedCompositions[k][int(i)]);
        float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0;
        const double h = k < feedEnthalpies.size() ? feedEnthalpies[k] : 0.0;
        if (TPFlash(feed.data(), h, m_Temperature, m_Pressure, vap.data(), liq.data(), &vflow,
                    &lflow, &hv, &hl, &htot, &vfrac, work.data(), &dh, species.data()) != 0) {
            m_ErrorCode = 14;
            ReportBatchMessage(14, BatchNoValue, m_Time);
        }
        if (k < flashResults.size())
            flashResults[k] = double(dh);
    }
    return m_ErrorCode;
}

// Temperature is imposed here, so the step does not solve an energy balance for it; the balance
// yields the heat duty instead. A return of 21 means the liquid outgrew the vessel, and the
// contents of that step are then neither stored nor recorded.
int DyBatRxt::SchedTempLiquidStep(unsigned unitNumber,
                                  UnitOpDataArray* data,
                                  const std::vector<double>& feedEnthalpies,
                                  const std::vector<NkVector>& feedCompositions)
{
    BatchCharge& c = *m_Charge;
    BatchSpec& s = *m_Spec;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    m_ErrorCode = 0;
    m_Time = GetDynamicCurrentTime();
    // At time zero the enthalpy is put on the engine's liquid basis, the same one used to
    // recompute it at the end of the step.
    if (m_Time == 0.0)
        c.m_Enthalpy = liquidEnthalpy(engineRow(c.m_LiqCompMoles), m_Temperature, m_Pressure);

    // Reads the component moles and their total together, so both must be up to date before it is
    // called.
    auto liquidDensityAndMass = [&]() {
        std::vector<float> row = engineRow(c.m_LiqCompMoles);
        float rho = 0.0f;
        LDense(row.data(), m_Temperature, m_Pressure, &rho);
        m_LiquidDensity = double(rho);
        m_LiquidMW = CalcMeanMolarMass(amountVector(c.m_LiqCompMoles, nc), c.m_LiqMoles);
    };

    // The state the run starts from: stored and recorded before the first step.
    if (m_RunStep == 0) {
        if (m_Time == 0.0 && v.m_Diameter != 0.0) {
            liquidDensityAndMass();
            if (c.m_LiqMoles == 0.0) {
                m_ErrorCode = 20;
                ReportBatchMessage(20, BatchNoValue, m_Time);
            }
            // Volume is moles times molar mass over density: 50 moles of molar mass 18 at density
            // 60 fill 15. No liquid or no density gives 0 instead of a division by zero.
            v.m_LiquidVolume = c.m_LiqMoles != 0.0 && m_LiquidDensity > 0.0
                                   ? c.m_LiqMoles * m_LiquidMW / m_LiquidDensity
                                   : 0.0;
            if (v.m_LiquidVolume > s.m_ReactorVolume) {
                m_ErrorCode = 21;
                ReportBatchMessage(21, BatchNoValue, m_Time);
                return 21;
            }
            m_LiquidLevel = CalcLiquidHeight();
        } else if (m_Time != 0.0) {
            liquidDensityAndMass();
            if (m_LiquidMW != 0.0 && m_LiquidDensity > 0.0)
                v.m_LiquidVolume = c.m_LiqMoles * m_LiquidMW / m_LiquidDensity;
        }
        m_ErrorCode = StoreReactorData(data);
        WriteHistoryRecord(data);
        DynamicPlotStep(unitNumber, m_RunStep, data);
    }

    m_Time += m_TimeStep;
    // Adding 0.5 rounds to the nearest step, so a quotient of 2.9999999 gives 3 and not 2. The cap
    // below makes the last entry serve the end of the run: with 10 steps, index 10 becomes 9.
    unsigned index = unsigned(m_Time / m_TimeStep + 0.5);
    if (s.m_NumSteps != 0 && index >= s.m_NumSteps)
        index = s.m_NumSteps - 1;
    if (AbortRun())
        return m_ErrorCode;
    // A profile entry of 0.0 or one past the end leaves the temperature of the previous step in
    // force.
    if (s.m_ThermalMode == 3 && int(index) < m_TempProfile.GetSize() &&
        m_TempProfile[int(index)] != 0.0 && m_TempProfile[int(index)] != m_Temperature) {
        m_Temperature = m_TempProfile[int(index)];
        c.m_Temperature = m_Temperature;
    }

    std::vector<double> flashResults(m_FeedStreams.size(), 0.0);
    // A failed feed flash is reported as 28 but does not stop the step; the heat balance below
    // works with feedEnthalpies.
    if (FuncForSchedTemp(index, feedCompositions, feedEnthalpies, flashResults) != 0) {
        m_ErrorCode = 28;
        ReportBatchMessage(28, BatchNoValue, m_Time);
    }

    // Feeds without a schedule enter at their stream's flow; the enthalpy they bring is a rate.
    std::vector<double> feedRate(nc, 0.0);
    double feedEnthalpy = 0.0;
    for (std::size_t k = 0; k < m_FeedStreams.size(); ++k) {
        StreamDataArray& f = *m_FeedStreams[k];
        if (int(k) < m_FeedScheduled.GetSize() && m_FeedScheduled[int(k)] == 1 &&
            k < m_FeedRates.size() && int(index) < m_FeedRates[k].GetSize()) {
            // A scheduled feed enters at its rate of the step, with the molar enthalpy and
            // make-up of its stream.
            double rate = m_FeedRates[k][int(index)];
            bool adds = true;
            // A rate at or below 1e-7 becomes the token 1e-7 on the stream and adds nothing to the
            // contents. The token keeps the stream's flow non-zero, so the next call can still get
            // the make-up by division.
            if (rate <= 1e-7) {
                rate = 1e-7;
                adds = false;
            }
            // A reactor pressure above the feed's holds the feed back: message 51 is sent, the
            // rate falls to the token, and the step carries on.
            if (c.m_Pressure - 1e-6 > f.GetPressure()) {
                ReportBatchMessage(51, feedNumber(&f), m_Time);
                rate = 1e-7;
                adds = true;
            }
            // The adjusted rate replaces the schedule entry, so a later step that reads the same
            // index, as capped steps do, finds the adjusted value.
            m_FeedRates[k][int(index)] = rate;
            const double hk = k < feedEnthalpies.size() ? feedEnthalpies[k] : 0.0;
            if (adds) {
                for (unsigned i = 0; i < nc; ++i)
                    feedRate[i] += feedCompositions[k][int(i)] * rate;
                feedEnthalpy += hk * rate;
            }
            f.PutTotalFlow(rate);
            f.PutHeatRate(rate * hk);
            for (unsigned i = 0; i < nc; ++i)
                f.PutCompFlowRate(comps()->GetCompID(int(i)), rate * feedCompositions[k][int(i)]);
            continue;
        }
        const double flow = f.GetTotalFlow();
        if (flow == 0.0)
            continue;
        const double h = f.GetHeatRate() / flow;
        // A feed without a schedule that cannot enter keeps its molar enthalpy and make-up at the
        // token flow, but adds nothing to the contents.
        if (c.m_Pressure - 1e-6 > f.GetPressure()) {
            ReportBatchMessage(51, feedNumber(&f), m_Time);
            f.PutTotalFlow(1e-7);
            f.PutHeatRate(h * 1e-7);
            for (unsigned i = 0; i < nc; ++i)
                f.PutCompFlowRate(comps()->GetCompID(int(i)), feedCompositions[k][int(i)] * 1e-7);
            continue;
        }
        for (unsigned i = 0; i < nc; ++i)
            feedRate[i] += feedCompositions[k][int(i)] * flow;
        feedEnthalpy += (k < feedEnthalpies.size() ? feedEnthalpies[k] : h) * flow;
    }
    double liquidSum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        // Rates become amounts over the step: 2.0 moles with a feed rate of 3 over a step of 0.1
        // become 2.3. In this step the vapour row stays empty.
        c.m_LiqCompMoles[i] = float(double(c.m_LiqCompMoles[i]) + feedRate[i] * m_TimeStep);
        c.m_CompMoles[i] = c.m_LiqCompMoles[i];
        c.m_VapCompMoles[i] = 0.0f;
        liquidSum += double(c.m_LiqCompMoles[i]);
    }
    c.m_LiqMoles = liquidSum;
    c.m_Moles = liquidSum;
    c.m_VapMoles = 0.0;
    // This is an interim value for the fed contents; after the draw the enthalpy is computed
    // afresh from the engine.
    c.m_Enthalpy += feedEnthalpy * m_TimeStep;
    c.m_VapFraction = 0.0;
    c.m_LiqEnthalpy = c.m_Enthalpy;

    // Density is taken here, after the feeds, and is kept for the draw conversion and the final
    // volume. Reaction and draw later refresh the molar mass but not this density.
    liquidDensityAndMass();
    if (c.m_Moles == 0.0) {
        m_ErrorCode = 29;
        ReportBatchMessage(29, BatchNoValue, m_Time);
    }
    if (m_LiquidMW != 0.0 && m_LiquidDensity > 0.0)
        v.m_LiquidVolume = c.m_LiqMoles * m_LiquidMW / m_LiquidDensity;

    // Reaction over the step.
    for (int r = 0; r < m_ReactionExtents.GetSize(); ++r)
        m_ReactionExtents[r] = 0.0;
    // Cleared before the integration, which must leave the new component moles in m_StateVector,
    // because the loop after it copies them into the contents.
    for (unsigned i = 0; i < nc; ++i) {
        m_StateVector[int(i)] = 0.0;
        m_CompRates[int(i)] = 0.0;
    }
    IntegrateReactions();
    liquidSum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        c.m_LiqCompMoles[i] = float(m_StateVector[int(i)]);
        c.m_CompMoles[i] = c.m_LiqCompMoles[i];
        liquidSum += m_StateVector[int(i)];
    }
    // The total has to follow the reaction before the draw, which divides by it to get mole
    // fractions.
    c.m_LiqMoles = liquidSum;

    // The liquid draw follows its schedule (none without a liquid product).
    std::vector<double> draw(nc, 0.0);
    if (s.m_LiqProductID != 0 && int(index) < m_LiqDrawRate.GetSize() && c.m_LiqMoles != 0.0) {
        const double factor = DrawRateFactor(m_LiqDrawUnits, m_LiquidMW, m_LiquidDensity);
        // The draw has the make-up of the liquid: a scheduled 10 with factor 1 takes 4 of a
        // component that holds 2 of 5 moles.
        for (unsigned i = 0; i < nc; ++i)
            draw[i] =
                m_LiqDrawRate[int(index)] * factor * double(c.m_LiqCompMoles[i]) / c.m_LiqMoles;
    }
    liquidSum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        double left = double(c.m_LiqCompMoles[i]) - draw[i] * m_TimeStep;
        // A draw larger than the holding empties the component instead of going negative: 0.3
        // moles less 5 times 0.1 ends at 0.
        if (left < 0.0)
            left = 0.0;
        c.m_LiqCompMoles[i] = float(left);
        c.m_CompMoles[i] = c.m_LiqCompMoles[i];
        liquidSum += left;
    }
    c.m_LiqMoles = liquidSum;

    m_ReactionHeatRate = 0.0;
    // Extents act as rates here, so the sum is a heat rate and is multiplied by the time step
    // further down.
    for (std::size_t r = 0; r < m_Reactions.size() && int(r) < m_ReactionExtents.GetSize(); ++r)
        m_ReactionHeatRate += m_Reactions[r]->m_HeatOfReaction * m_ReactionExtents[int(r)];

    m_LiquidMW = CalcMeanMolarMass(amountVector(c.m_LiqCompMoles, nc), c.m_LiqMoles);
    if (c.m_LiqMoles == 0.0) {
        m_ErrorCode = 29;
        ReportBatchMessage(29, BatchNoValue, m_Time);
    }
    v.m_LiquidVolume = m_LiquidDensity > 0.0 ? c.m_LiqMoles * m_LiquidMW / m_LiquidDensity : 0.0;
    if (v.m_LiquidVolume > s.m_ReactorVolume) {
        m_ErrorCode = 21;
        ReportBatchMessage(21, BatchNoValue, m_Time);
        return 21;
    }

    std::vector<float> drawRow(StepRow, 0.0f);
    double drawSum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        drawRow[i] = float(draw[i]);
        drawSum += draw[i];
    }
    // The row holds draw rates, so the enthalpy of it is a heat rate; without a draw the engine is
    // not called.
    m_DrawHeatRate = drawSum != 0.0 ? liquidEnthalpy(drawRow, m_Temperature, m_Pressure) : 0.0;
    c.m_Enthalpy = liquidEnthalpy(engineRow(c.m_LiqCompMoles), m_Temperature, m_Pressure);

    // The heat duty that holds the temperature: what the draw takes, less what the feeds
    // bring, plus the reaction heat.
    s.m_HeatDuty = m_DrawHeatRate - feedEnthalpy + m_ReactionHeatRate;
    // Both totals grow by rate times step: a duty of -400 over a step of 0.1 adds -40.
    m_CumReactionHeat += m_TimeStep * m_ReactionHeatRate;
    m_CumHeatTransferred += m_TimeStep * s.m_HeatDuty;
    c.m_Moles = c.m_LiqMoles;
    c.m_LiqEnthalpy = c.m_Enthalpy;

    // The level depends on the vessel's diameter; with none given it keeps its old value.
    if (v.m_Diameter != 0.0)
        m_LiquidLevel = CalcLiquidHeight();
    if (AbortRun())
        return m_ErrorCode;
    std::vector<float> row = engineRow(c.m_LiqCompMoles);
    // An empty vessel has no composition to evaluate, so the three properties keep their last
    // values.
    if (c.m_LiqMoles != 0.0) {
        m_HoldupCp = double(Cp(row.data(), c.m_Temperature, c.m_Pressure, 0));
        m_BulkViscosity = double(LVisco(row.data(), c.m_Temperature, c.m_Pressure));
        m_SurfaceTension = double(SurfaceTension(row.data(), c.m_Temperature, c.m_Pressure));
    }
    m_ErrorCode = StoreReactorData(data);
    WriteHistoryRecord(data);
    DynamicPlotStep(unitNumber, index, data);

    if (s.m_LiqProductID != 0 && !m_ProductStreams.empty()) {
        // With two products the liquid goes to the second stream; otherwise the first stream takes
        // it.
        StreamDataArray& out = *m_ProductStreams[s.m_NumProducts == 2 ? 1 : 0];
        for (unsigned i = 0; i < nc; ++i)
            out.PutCompFlowRate(comps()->GetCompID(int(i)), draw[i]);
        out.PutTotalFlow(drawSum);
        out.PutHeatRate(m_DrawHeatRate);
        out.PutPressure(c.m_Pressure);
        out.PutTemperature(c.m_Temperature);
        out.PutMoleVaporFrac(0.0);
        BuildReactorDataArray(data, 300);
    }
    return m_ErrorCode;
}

} // namespace vq4
