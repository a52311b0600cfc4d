// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's vapour-liquid step of the temperature-known modes: the contents flashed at
/// the given temperature, either at the held pressure (vapour that no longer fits the vessel is
/// vented through the vapour product) or at the vessel's volume (the pressure follows, relief
/// above 1.1 times its set pressure).
#include "basekit/JobConfig.h"
#include "basekit/RunFlags.h"
#include "compdb/NkCompArray.h"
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

// Length of the float rows handed to the property and flash routines. The component count must not
// exceed it, since vleRow cuts longer vectors and vleEnthalpy writes by component index without a
// check.
constexpr std::size_t VleRow = 200;

// Returns a padded copy, so the routines that take a plain pointer work on a buffer of their own
// and the charge's vectors stay as they are.
std::vector<float> vleRow(const std::vector<float>& amounts)
{
    std::vector<float> row(amounts);
    row.resize(VleRow, 0.0f);
    return row;
}

// Takes the first n amounts in double precision for the molar mass calculation; places beyond the
// end of v stay zero.
NkVector vleAmounts(const std::vector<float>& v, unsigned n)
{
    NkVector out(int(n), 0.0);
    for (unsigned i = 0; i < n && i < v.size(); ++i)
        out[int(i)] = double(v[i]);
    return out;
}

// The result is on the basis of the amounts passed in: moles at time zero give an enthalpy, draw
// rates give a heat rate. The vapour flag is 1 for the vapour and 0 for the liquid.
double vleEnthalpy(const std::vector<double>& rates, double t, double p, short vapour)
{
    std::vector<float> row(VleRow, 0.0f);
    double sum = 0.0;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        row[i] = float(rates[i]);
        sum += rates[i];
    }
    // An empty phase or a draw of zero has no enthalpy, and the property routine is not called
    // with an all-zero row.
    if (sum == 0.0)
        return 0.0;
    float h = 0.0f;
    Enthalpy(row.data(), t, p, vapour, &h);
    return double(h);
}

// A product circulates when its user ID is in the list. A null stream, a stream without an ID and
// ID 0 count as not circulating, so a true result also tells the caller that the stream pointer is
// not null.
bool isCirculation(const NkIntVector& circ, const StreamDataArray* s)
{
    const StreamID* id = s ? s->GetStreamID() : nullptr;
    if (!id || id->m_userID == 0)
        return false;
    for (int j = 0; j < circ.GetSize(); ++j)
        if (circ[j] == id->m_userID)
            return true;
    return false;
}

/// The flash results both flashes of the step hand back.
struct VleFlash
{
    // feed is a padded copy of the contents, made by the constructor; the other rows start at zero
    // and are filled by the flash.
    std::vector<float> feed, vap, liq, work, species;
    // Not every flash fills each scalar: p is set by the flashes at vessel volume and dh by
    // TPFlash, and the rest of the members keep their zeros where a flash does not return them.
    float vflow = 0, lflow = 0, p = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0;
    explicit VleFlash(const std::vector<float>& amounts)
        : feed(vleRow(amounts))
        , vap(VleRow, 0.0f)
        , liq(VleRow, 0.0f)
        , work(VleRow, 0.0f)
        , species(VleRow, 0.0f)
    {}
};

// Moves a flash result into the charge. It leaves the charge's temperature, pressure and component
// totals alone, so the caller sets the first two itself, right after the call.
void vleTakeFlash(BatchCharge& c, unsigned nc, unsigned ns, const VleFlash& f)
{
    for (unsigned i = 0; i < nc; ++i) {
        c.m_VapCompMoles[i] = f.vap[i];
        c.m_LiqCompMoles[i] = f.liq[i];
        c.m_FlashWork[i] = f.work[i];
    }
    // The species count is held separately from the component count, so the copy stops at the
    // shortest of the three sizes.
    for (unsigned i = 0; i < ns && i < c.m_Species.size() && i < f.species.size(); ++i)
        c.m_Species[i] = f.species[i];
    c.m_VapMoles = double(f.vflow);
    c.m_LiqMoles = double(f.lflow);
    // The total is formed from the two phases and not from the feed row, so it agrees with the
    // phase amounts just stored.
    c.m_Moles = c.m_VapMoles + c.m_LiqMoles;
    c.m_VapEnthalpy = double(f.hv);
    c.m_LiqEnthalpy = double(f.hl);
    // This replaces the enthalpy carried by the charge with the flash's own total. The
    // temperature-known step relies on it: its duty comes from the change of this value over the
    // step.
    c.m_Enthalpy = double(f.htot);
    c.m_VapFraction = double(f.vfrac);
}

} // namespace

void DyBatRxt::vleTimeZeroEnthalpy()
{
    // The charge's record may carry no heat rate: the contents' enthalpy at time zero is that
    // of its phases at the charge's temperature and pressure.
    BatchCharge& c = *m_Charge;
    const unsigned nc = m_NumComps;
    std::vector<double> vap(nc, 0.0), liq(nc, 0.0);
    for (unsigned i = 0; i < nc; ++i) {
        vap[i] = double(c.m_VapCompMoles[i]);
        liq[i] = double(c.m_LiqCompMoles[i]);
    }
    // Each phase is evaluated on its own with its vapour flag, and the total is their sum, so the
    // first step starts from a split that agrees with its total.
    c.m_VapEnthalpy = vleEnthalpy(vap, c.m_Temperature, c.m_Pressure, 1);
    c.m_LiqEnthalpy = vleEnthalpy(liq, c.m_Temperature, c.m_Pressure, 0);
    c.m_Enthalpy = c.m_VapEnthalpy + c.m_LiqEnthalpy;
}

// Turns the phase moles into volumes as moles times molar mass over density: 10 moles of molar
// mass 18 at density 60 take up 3. The vapour's properties go back through the references and the
// liquid's into the members. It reads the reactor's pressure but the charge's temperature, so both
// must be current before the call.
void DyBatRxt::vleVolumes(double& vapourDensity, double& vapourMW)
{
    BatchCharge& c = *m_Charge;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    // Zeroed first, so without vapour the caller gets zero density, molar mass and volume and not
    // those of an earlier call.
    vapourDensity = 0.0;
    vapourMW = 0.0;
    v.m_VapourVolume = 0.0;
    if (c.m_VapMoles > 0.0) {
        std::vector<float> row = vleRow(c.m_VapCompMoles);
        float rho = 0.0f;
        VDense(row.data(), c.m_Temperature, m_Pressure, &rho);
        vapourDensity = double(rho);
        vapourMW = CalcMeanMolarMass(vleAmounts(c.m_VapCompMoles, nc), c.m_VapMoles);
        if (vapourDensity > 0.0)
            v.m_VapourVolume = c.m_VapMoles * vapourMW / vapourDensity;
    }
    v.m_LiquidVolume = 0.0;
    if (c.m_LiqMoles > 0.0) {
        std::vector<float> row = vleRow(c.m_LiqCompMoles);
        float rho = 0.0f;
        LDense(row.data(), c.m_Temperature, m_Pressure, &rho);
        m_LiquidDensity = double(rho);
        m_LiquidMW = CalcMeanMolarMass(vleAmounts(c.m_LiqCompMoles, nc), c.m_LiqMoles);
        if (m_LiquidDensity > 0.0)
            v.m_LiquidVolume = c.m_LiqMoles * m_LiquidMW / m_LiquidDensity;
    } else {
        // Without liquid the density is cleared, while m_LiquidMW keeps its last value.
        m_LiquidDensity = 0.0;
    }
}

// Held-pressure mode: vapour that does not fit beside the liquid leaves through the first product
// stream. vleVolumes must have run on the present contents, because the volumes in the vessel
// record and the two vapour properties passed in are used together.
void DyBatRxt::vleVentToVessel(double vapourDensity, double vapourMW, bool vapourCirculates)
{
    BatchCharge& c = *m_Charge;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    StreamDataArray* vent =
        m_HasVapProduct && !m_ProductStreams.empty() ? m_ProductStreams[0] : nullptr;
    const double room = m_Spec->m_ReactorVolume;
    // Without vapour moles or a vapour molar mass there is nothing to vent and the divisions below
    // would fail, so such a case takes the zero-flow branch.
    if (v.m_LiquidVolume + v.m_VapourVolume > room && c.m_VapMoles > 0.0 && vapourMW > 0.0) {
        const double excess = v.m_LiquidVolume + v.m_VapourVolume - room;
        v.m_VapourVolume = room - v.m_LiquidVolume;
        // Excess volume becomes a molar rate over the step. With room 100, liquid 40 and vapour 70
        // the excess is 10; at density 0.5, molar mass 20 and step 0.1 the rate is 10 * 0.5 / 20 /
        // 0.1 = 2.5.
        double rate = excess * vapourDensity / vapourMW / m_TimeStep;
        // Vapour that leaves for good cannot exceed what is there, so the rate is cut to empty the
        // phase in one step. Circulating vapour is not taken from the contents below and needs no
        // such limit.
        if (!vapourCirculates && rate * m_TimeStep > c.m_VapMoles)
            rate = c.m_VapMoles / m_TimeStep;
        // Kept apart because m_VapMoles is reduced further down, while the component shares and
        // the heat share both refer to the amount before venting.
        const double vapMoles = c.m_VapMoles;
        for (unsigned i = 0; i < nc; ++i) {
            const double fi = double(c.m_VapCompMoles[i]) / vapMoles * rate;
            if (vent)
                vent->PutCompFlowRate(comps()->GetCompID(int(i)), fi);
            // Circulating vapour shows on the stream but stays in the contents.
            if (!vapourCirculates)
                c.m_VapCompMoles[i] = float(double(c.m_VapCompMoles[i]) - m_TimeStep * fi);
            c.m_CompMoles[i] = c.m_VapCompMoles[i] + c.m_LiqCompMoles[i];
        }
        // The vent carries the same share of the vapour's enthalpy as of its moles: 2.5 per hour
        // out of 50 moles takes 5 % of the enthalpy per hour.
        const double heat = rate / vapMoles * c.m_VapEnthalpy;
        if (vent) {
            vent->PutHeatRate(heat);
            vent->PutPressure(c.m_Pressure);
            vent->PutTemperature(c.m_Temperature);
            vent->PutTotalFlow(rate);
            vent->PutMoleVaporFrac(1.0);
        }
        // Moles, total enthalpy and vapour enthalpy go down together, so the molar enthalpy of the
        // remaining vapour does not change.
        if (!vapourCirculates) {
            c.m_VapMoles -= m_TimeStep * rate;
            c.m_Enthalpy -= m_TimeStep * heat;
            c.m_VapEnthalpy -= m_TimeStep * heat;
        }
        c.m_Moles = c.m_LiqMoles + c.m_VapMoles;
        c.m_VapFraction = c.m_Moles != 0.0 ? c.m_VapMoles / c.m_Moles : 0.0;
        if (c.m_VapFraction < 0.0)
            c.m_VapFraction = 0.0;
        m_DrawHeatRate += heat;
        return;
    }
    // Everything fits, so the stream is written with zero flows; otherwise it would still show the
    // vent of an earlier step.
    if (vent) {
        for (unsigned i = 0; i < nc; ++i)
            vent->PutCompFlowRate(comps()->GetCompID(int(i)), 0.0);
        vent->PutHeatRate(0.0);
        vent->PutPressure(c.m_Pressure);
        vent->PutTemperature(c.m_Temperature);
        vent->PutTotalFlow(0.0);
        vent->PutMoleVaporFrac(1.0);
    }
}

// The temperature is given and the heat duty is the result. The order matters: entry properties,
// feeds, a first flash for the liquid that reacts, reaction, draws, a second flash of what is
// left, and last the heat balance over the whole step. Errors are kept in m_ErrorCode, which
// finish returns.
int DyBatRxt::SchedTempVLEStep(unsigned unitNumber,
                               UnitOpDataArray* data,
                               const std::vector<double>& feedEnthalpies,
                               const std::vector<NkVector>& feedCompositions,
                               const std::vector<double>& formationHeats)
{
    BatchCharge& c = *m_Charge;
    BatchSpec& s = *m_Spec;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    m_ErrorCode = 0;
    m_Time = GetDynamicCurrentTime();

    StreamDataArray* vapProduct =
        m_HasVapProduct && !m_ProductStreams.empty() ? m_ProductStreams[0] : nullptr;
    StreamDataArray* liqProduct = nullptr;
    // With two product streams the liquid is the second; with one it is the first. If both
    // products are flagged but one stream exists, both pointers name it, and finish then leaves
    // out the liquid part.
    if (m_HasLiqProduct && !m_ProductStreams.empty())
        liqProduct = m_ProductStreams[m_ProductStreams.size() == 2 ? 1 : 0];
    const bool vapCirc = isCirculation(m_CircStreams, vapProduct);
    const bool liqCirc = isCirculation(m_CircStreams, liqProduct);

    // Later steps start from the enthalpy that the step before left in the charge.
    if (m_Time == 0.0)
        vleTimeZeroEnthalpy();
    // The properties of the contents at entry set the draw factors of the whole step.
    double rhoV = 0.0, mwV = 0.0;
    vleVolumes(rhoV, mwV);
    // Saved by value, because the vleVolumes calls later in the step overwrite the members.
    const double entryLiquidMW = m_LiquidMW, entryLiquidDensity = m_LiquidDensity;
    // Taken before the feeds are added, since the duty at the end subtracts the feed enthalpy as a
    // term of its own.
    const double startEnthalpy = c.m_Enthalpy;
    std::vector<double> vapDraw(nc, 0.0), liqDraw(nc, 0.0);
    double vapDrawH = 0.0, liqDrawH = 0.0, feedEnthalpy = 0.0, circLiq = 0.0, circVap = 0.0;

    // Shared exit: writes the product streams and rebuilds the data arrays, also when the step
    // ends early. The draws start at zero, so an exit before they are worked out writes zero
    // flows. The vapour product is written here only with a calculated pressure; at held pressure
    // it belongs to vleVentToVessel.
    auto finish = [&]() {
        if (vapProduct && m_CalcPressure == 1) {
            double sum = 0.0;
            for (unsigned i = 0; i < nc; ++i) {
                vapProduct->PutCompFlowRate(comps()->GetCompID(int(i)), vapDraw[i]);
                sum += vapDraw[i];
            }
            vapProduct->PutTotalFlow(sum);
            vapProduct->PutHeatRate(vapDrawH);
            vapProduct->PutPressure(c.m_Pressure);
            vapProduct->PutTemperature(c.m_Temperature);
            vapProduct->PutMoleVaporFrac(1.0);
        }
        if (liqProduct && liqProduct != vapProduct) {
            double sum = 0.0;
            for (unsigned i = 0; i < nc; ++i) {
                liqProduct->PutCompFlowRate(comps()->GetCompID(int(i)), liqDraw[i]);
                sum += liqDraw[i];
            }
            liqProduct->PutTotalFlow(sum);
            liqProduct->PutHeatRate(liqDrawH);
            liqProduct->PutPressure(c.m_Pressure);
            liqProduct->PutTemperature(c.m_Temperature);
            liqProduct->PutMoleVaporFrac(0.0);
        }
        BuildReactorDataArray(data, 299);
        BuildReactorDataArray(data, 300);
        return m_ErrorCode;
    };

    // The state the run starts from: stored and recorded before the first step.
    if (m_RunStep == 0) {
        // CalcLiquidHeight raises error 46 for a zero diameter, so the level is left out when no
        // diameter is given. Too much liquid at the start returns 21 directly, before anything is
        // stored or any product written.
        if (m_Time == 0.0 && v.m_Diameter != 0.0) {
            if (v.m_LiquidVolume > s.m_ReactorVolume) {
                m_ErrorCode = 21;
                ReportBatchMessage(21, BatchNoValue, m_Time);
                return 21;
            }
            m_LiquidLevel = CalcLiquidHeight();
        }
        StoreReactorData(data);
        WriteHistoryRecord(data);
        DynamicPlotStep(unitNumber, m_RunStep, data);
    }

    m_Time += m_TimeStep;
    // Adding 0.5 rounds to the nearest step, which plain truncation would miss: 0.3 / 0.1 is
    // slightly below 3 in floating point and would give 2. The index is then held at the last
    // step, so with 10 steps an index of 10 becomes 9.
    unsigned index = unsigned(m_Time / m_TimeStep + 0.5);
    if (s.m_NumSteps != 0 && index >= s.m_NumSteps)
        index = s.m_NumSteps - 1;
    // In thermal mode 3 the profile sets the temperature. A zero entry means no value for this
    // step, and the temperature in force is kept. The charge gets the same value, as vleVolumes
    // and the stream output read it there.
    if (s.m_ThermalMode == 3 && int(index) < m_TempProfile.GetSize() &&
        m_TempProfile[int(index)] != 0.0 && m_TempProfile[int(index)] != m_Temperature) {
        m_Temperature = m_TempProfile[int(index)];
        c.m_Temperature = m_Temperature;
    }
    if (AbortRun())
        return finish();
    std::vector<double> flashResults(m_FeedStreams.size(), 0.0);
    if (FuncForSchedTemp(index, feedCompositions, feedEnthalpies, flashResults) != 0) {
        m_ErrorCode = 28;
        ReportBatchMessage(28, BatchNoValue, m_Time);
    }

    // Feeds: a scheduled feed at its rate of the step, any other at its stream's flow.
    std::vector<double> feedRate(nc, 0.0);
    // feedCompositions needs an entry for each feed that flows, while a missing feed enthalpy
    // counts as zero.
    for (std::size_t k = 0; k < m_FeedStreams.size(); ++k) {
        StreamDataArray& f = *m_FeedStreams[k];
        const double hk = k < feedEnthalpies.size() ? feedEnthalpies[k] : 0.0;
        // The stream's own flow is the fallback; the schedule takes over only if the feed is
        // flagged as scheduled and has an entry for this step.
        double rate = f.GetTotalFlow();
        if (int(k) < m_FeedScheduled.GetSize() && m_FeedScheduled[int(k)] == 1 &&
            k < m_FeedRates.size() && int(index) < m_FeedRates[k].GetSize())
            rate = m_FeedRates[k][int(index)];
        if (rate <= 1e-7)
            continue;
        // A feed cannot enter against a higher vessel pressure. It is reported with its stream ID
        // and adds neither moles nor enthalpy; the small margin lets a feed at equal pressure in
        // despite rounding.
        if (c.m_Pressure - 1e-6 > f.GetPressure()) {
            const StreamID* id = f.GetStreamID();
            ReportBatchMessage(51, id ? unsigned(id->m_userID) : 0u, m_Time);
            continue;
        }
        for (unsigned i = 0; i < nc; ++i)
            feedRate[i] += feedCompositions[k][int(i)] * rate;
        feedEnthalpy += hk * rate;
    }
    for (unsigned i = 0; i < nc; ++i)
        c.m_CompMoles[i] = float(double(c.m_CompMoles[i]) + feedRate[i] * m_TimeStep);
    // Moles and enthalpy advance over the same step length: a feed of 20 per hour with molar
    // enthalpy 50 over 0.1 h adds 2 moles and an enthalpy of 100.
    c.m_Enthalpy += m_TimeStep * feedEnthalpy;

    // The fed contents at the given temperature.
    const double setP = [&]() {
        // Stays zero when there is no data array, and a zero set pressure switches the relief
        // calculation off below.
        double p = 0.0;
        if (data)
            data->UnloadFloatObj(p, BatchParam(59), 0);
        return p;
    }();
    if (m_CalcPressure == 0) {
        if (AbortRun())
            return finish();
        VleFlash f(c.m_CompMoles);
        if (TPFlash(f.feed.data(), c.m_Enthalpy, m_Temperature, m_Pressure, f.vap.data(),
                    f.liq.data(), &f.vflow, &f.lflow, &f.hv, &f.hl, &f.htot, &f.vfrac,
                    f.work.data(), &f.dh, f.species.data()) != 0) {
            m_ErrorCode = 14;
            ReportBatchMessage(14, BatchNoValue, m_Time);
        }
        // Contents without vapour are reported and the step goes on; contents without liquid end
        // it, because the reactions take place in the liquid.
        if (f.vflow == 0.0f)
            ReportBatchMessage(33, BatchNoValue, m_Time);
        if (f.lflow == 0.0f) {
            m_ErrorCode = 32;
            ReportBatchMessage(32, BatchNoValue, m_Time);
            return finish();
        }
        vleTakeFlash(c, nc, m_NumSpecies, f);
        // vleTakeFlash does not carry the conditions over, so the charge gets the pressure and
        // temperature the flash was made at.
        c.m_Pressure = m_Pressure;
        c.m_Temperature = m_Temperature;
    } else {
        VleFlash f(c.m_CompMoles);
        if (VolTFlash(f.feed.data(), m_Temperature, s.m_ReactorVolume, 0, m_Pressure, 1e-5,
                      f.vap.data(), f.liq.data(), &f.vflow, &f.lflow, &f.p, &f.hv, &f.hl, &f.htot,
                      f.work.data(), &f.vfrac, f.species.data()) != 0) {
            m_ErrorCode = 99;
            ReportBatchMessage(99, BatchNoValue, m_Time);
            return finish();
        }
        vleTakeFlash(c, nc, m_NumSpecies, f);
        // At fixed volume the pressure is a result. It goes into both the reactor and the charge,
        // since later calls read one or the other.
        m_Pressure = double(f.p);
        c.m_Pressure = m_Pressure;
        c.m_Temperature = m_Temperature;
    }

    // Reaction in the liquid; the vapour is carried over.
    for (int r = 0; r < m_ReactionExtents.GetSize(); ++r)
        m_ReactionExtents[r] = 0.0;
    // The integration starts from cleared state and rates. Afterwards m_StateVector is read as the
    // liquid moles by component and m_ReactionExtents as extents per unit time.
    for (unsigned i = 0; i < nc; ++i) {
        m_StateVector[int(i)] = 0.0;
        m_CompRates[int(i)] = 0.0;
    }
    IntegrateReactions();
    double liquidSum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        c.m_LiqCompMoles[i] = float(m_StateVector[int(i)]);
        // The component totals are formed again from both phases, because the reaction changed the
        // liquid only and the second flash takes its feed from these totals.
        c.m_CompMoles[i] = c.m_VapCompMoles[i] + c.m_LiqCompMoles[i];
        liquidSum += m_StateVector[int(i)];
    }
    // Summed from the double values of the state vector and not from the rounded floats.
    c.m_LiqMoles = liquidSum;
    c.m_Moles = c.m_LiqMoles + c.m_VapMoles;

    // Scheduled draws, at the entry properties.
    if (liqProduct && int(index) < m_LiqDrawRate.GetSize() && m_LiqDrawRate[int(index)] != 0.0) {
        if (c.m_LiqMoles > 0.0) {
            // The factor brings the schedule's unit to a molar rate. The total is then shared out
            // by the composition after reaction: a rate of 5 with factor 2 and a component with 30
            // of 100 moles gives 3.
            const double factor = DrawRateFactor(m_LiqDrawUnits, entryLiquidMW, entryLiquidDensity);
            for (unsigned i = 0; i < nc; ++i)
                liqDraw[i] =
                    m_LiqDrawRate[int(index)] * factor * double(c.m_LiqCompMoles[i]) / c.m_LiqMoles;
        } else {
            // A liquid draw without liquid sets error 20 and stays at zero; a vapour draw without
            // vapour is only reported.
            m_ErrorCode = 20;
            ReportBatchMessage(20, BatchNoValue, m_Time);
        }
    }
    // Draw unit 3 does not use the schedule; a circulating vapour then takes its rate from the
    // stream's own flow further down.
    if (vapProduct && m_VapDrawUnits != 3 && int(index) < m_VapDrawRate.GetSize() &&
        m_VapDrawRate[int(index)] != 0.0) {
        if (c.m_VapMoles > 0.0) {
            const double factor = DrawRateFactor(m_VapDrawUnits, mwV, rhoV);
            for (unsigned i = 0; i < nc; ++i)
                vapDraw[i] =
                    m_VapDrawRate[int(index)] * factor * double(c.m_VapCompMoles[i]) / c.m_VapMoles;
        } else {
            ReportBatchMessage(24, BatchNoValue, m_Time);
        }
    }

    // Reaction heat: the given heats of reaction and those of the heats of formation.
    m_ReactionHeatRate = 0.0;
    // Two sums over the same extents: one with the heats of reaction held by the reactions, one
    // with the heats passed in. Their difference corrects the duty at the end.
    double formationHeat = 0.0;
    for (std::size_t r = 0; r < m_Reactions.size() && int(r) < m_ReactionExtents.GetSize(); ++r) {
        m_ReactionHeatRate += m_Reactions[r]->m_HeatOfReaction * m_ReactionExtents[int(r)];
        if (r < formationHeats.size())
            formationHeat += formationHeats[r] * m_ReactionExtents[int(r)];
    }
    // A circulating stream returns what left in the step before, so its rate is the previous
    // schedule entry converted with the previous phase's properties. In the first step prev can be
    // -1, and the range checks then leave the rate at zero.
    const int prev = int(index) - 1;
    if (liqCirc && m_PrevLiquid && prev >= 0 && prev < m_LiqDrawRate.GetSize())
        circLiq = m_LiqDrawRate[prev] * DrawRateFactor(m_LiqDrawUnits, m_PrevLiquid->m_MolarMass,
                                                       m_PrevLiquid->m_Density);
    if (vapCirc && m_PrevVapour) {
        // vapProduct is not null here, because isCirculation returns false for a null stream.
        if (m_VapDrawUnits == 3)
            circVap = vapProduct->GetTotalFlow();
        else if (prev >= 0 && prev < m_VapDrawRate.GetSize() && m_VapDrawRate[prev] != 0.0)
            circVap =
                m_VapDrawRate[prev] *
                DrawRateFactor(m_VapDrawUnits, m_PrevVapour->m_MolarMass, m_PrevVapour->m_Density);
    }
    // A phase that has not been recorded yet, or a component beyond its list, counts as a fraction
    // of zero.
    auto prevFrac = [](const std::unique_ptr<PhaseProps>& ph, unsigned i) {
        return ph && int(i) < ph->m_MoleFracs.GetSize() ? ph->m_MoleFracs[int(i)] : 0.0;
    };
    double total = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        // Starts as the plain draw of both phases. For each phase that circulates, this step's
        // draw is replaced by the previous step's composition times its circulation rate.
        double out = vapDraw[i] + liqDraw[i];
        if (liqCirc && vapCirc)
            out = prevFrac(m_PrevLiquid, i) * circLiq + prevFrac(m_PrevVapour, i) * circVap;
        else if (vapCirc)
            out = liqDraw[i] + prevFrac(m_PrevVapour, i) * circVap;
        else if (liqCirc)
            out = vapDraw[i] + prevFrac(m_PrevLiquid, i) * circLiq;
        // A component cannot go below zero: 2 moles with 30 per hour leaving over 0.1 h would give
        // -1 and are set to 0. The total is summed after this limit, so it matches the stored
        // amounts.
        double left = double(c.m_CompMoles[i]) - m_TimeStep * out;
        if (left < 0.0)
            left = 0.0;
        c.m_CompMoles[i] = float(left);
        total += left;
    }
    c.m_Moles = total;
    vapDrawH = vleEnthalpy(vapDraw, m_Temperature, m_Pressure, 1);
    liqDrawH = vleEnthalpy(liqDraw, m_Temperature, m_Pressure, 0);
    m_DrawHeatRate = vapDrawH + liqDrawH;
    // Heat leaving with the draws, as the balance counts it. A circulating phase is counted at its
    // previous molar enthalpy, to go with the previous-step amounts taken from the contents above.
    // Subtracting liqDrawH from the sum leaves the vapour part.
    double drawTerm = m_DrawHeatRate;
    if (liqCirc && vapCirc && m_PrevLiquid && m_PrevVapour)
        drawTerm =
            m_PrevVapour->m_MolarEnthalpy * circVap + m_PrevLiquid->m_MolarEnthalpy * circLiq;
    else if (vapCirc && m_PrevVapour)
        drawTerm = m_PrevVapour->m_MolarEnthalpy * circVap + liqDrawH;
    else if (liqCirc && m_PrevLiquid)
        drawTerm = m_DrawHeatRate - liqDrawH + m_PrevLiquid->m_MolarEnthalpy * circLiq;

    // The contents after reaction and draws, at the given temperature again.
    if (m_CalcPressure == 0) {
        if (AbortRun())
            return finish();
        VleFlash f(c.m_CompMoles);
        if (TPFlash(f.feed.data(), c.m_Enthalpy, m_Temperature, m_Pressure, f.vap.data(),
                    f.liq.data(), &f.vflow, &f.lflow, &f.hv, &f.hl, &f.htot, &f.vfrac,
                    f.work.data(), &f.dh, f.species.data()) != 0) {
            m_ErrorCode = 14;
            ReportBatchMessage(14, BatchNoValue, m_Time);
        }
        vleTakeFlash(c, nc, m_NumSpecies, f);
        c.m_Pressure = m_Pressure;
        // The result is stored before this test, so the output of a step that ran dry shows the
        // state that caused it.
        if (f.lflow == 0.0f) {
            m_ErrorCode = 20;
            ReportBatchMessage(20, BatchNoValue, m_Time);
            return finish();
        }
        if (f.vflow == 0.0f)
            ReportBatchMessage(33, BatchNoValue, m_Time);
        // The volumes still belong to the contents at entry and must be renewed before the size
        // check and the vent, which read them.
        vleVolumes(rhoV, mwV);
        // Venting can only make room by removing vapour, so liquid that alone exceeds the vessel
        // ends the step.
        if (v.m_LiquidVolume > s.m_ReactorVolume) {
            m_ErrorCode = 21;
            ReportBatchMessage(21, BatchNoValue, m_Time);
            return finish();
        }
        vleVentToVessel(rhoV, mwV, vapCirc);
    } else {
        BatchCharge relief(nc, m_NumSpecies);
        if (setP != 0.0)
            CopyCharge(c, relief);
        VleFlash f(c.m_CompMoles);
        if (VolTFlash(f.feed.data(), m_Temperature, s.m_ReactorVolume, 0, m_Pressure, 1e-5,
                      f.vap.data(), f.liq.data(), &f.vflow, &f.lflow, &f.p, &f.hv, &f.hl, &f.htot,
                      f.work.data(), &f.vfrac, f.species.data()) != 0) {
            m_ErrorCode = 99;
            ReportBatchMessage(99, BatchNoValue, m_Time);
            return finish();
        }
        vleTakeFlash(c, nc, m_NumSpecies, f);
        m_Pressure = double(f.p);
        c.m_Pressure = m_Pressure;
        vleVolumes(rhoV, mwV);
        // Cleared in each step with a calculated pressure, so the duty does not count the relief
        // of an earlier step.
        m_ReliefEnthalpy = 0.0;
        // Relief starts above 110 % of the set pressure: with a set pressure of 100 it stays shut
        // at 109 and acts at 111. The relief state is the flashed charge put at the set pressure
        // and the step's temperature.
        if (setP != 0.0 && m_Pressure > 1.1 * setP) {
            CopyCharge(c, relief);
            relief.m_Pressure = setP;
            relief.m_Temperature = m_Temperature;
            const int rc = CalcReliefVent(0, relief, c, data);
            if (rc != 0) {
                m_ErrorCode = rc;
                return finish();
            }
        } else if (setP != 0.0) {
            // A relief is specified but did not act, so its stream is cleared of the previous
            // step's flow.
            ClearVentStream(data);
        }
        // The relief calculation works on the charge itself, so the volumes are taken again before
        // the liquid is checked against the vessel and the level is worked out.
        vleVolumes(rhoV, mwV);
        if (v.m_LiquidVolume > s.m_ReactorVolume) {
            m_ErrorCode = 21;
            ReportBatchMessage(21, BatchNoValue, m_Time);
            return finish();
        }
    }

    // The heat duty that held the temperature over the step.
    m_CumReactionHeat += m_TimeStep * m_ReactionHeatRate;
    // The enthalpies already contain the formation heats, so only the difference counts: a given
    // heat rate of -50 against -45 from formation leaves -5.
    const double correction = m_ReactionHeatRate - formationHeat;
    // Enthalpy lost through the relief has left the charge but was not removed by the duty, so it
    // is added back to the final enthalpy.
    const double reliefTerm = m_CalcPressure == 1 && setP != 0.0 ? m_ReliefEnthalpy : 0.0;
    // With enthalpy going from 1000 to 1200 in 0.5 h, draws of 30, feeds of 100 and a correction
    // of -5, the duty is 400 + 30 - 100 - 5 = 325. A positive duty heats the contents.
    s.m_HeatDuty = (c.m_Enthalpy + reliefTerm - startEnthalpy) / m_TimeStep + drawTerm -
                   feedEnthalpy + correction;
    m_CumHeatTransferred += m_TimeStep * s.m_HeatDuty;

    if (v.m_Diameter != 0.0)
        m_LiquidLevel = CalcLiquidHeight();
    if (AbortRun())
        return finish();
    std::vector<float> row = vleRow(c.m_LiqCompMoles);
    // Without liquid these properties keep the values of the last step that had some.
    if (c.m_LiqMoles != 0.0) {
        m_HoldupCp = double(Cp(row.data(), c.m_Temperature, c.m_Pressure, 0));
        m_BulkViscosity = double(LVisco(row.data(), c.m_Temperature, c.m_Pressure));
        m_SurfaceTension = double(SurfaceTension(row.data(), c.m_Temperature, c.m_Pressure));
    }
    m_ErrorCode = StoreReactorData(data);
    WriteHistoryRecord(data);
    // The plot gets the index of the step just completed, while the starting state above was
    // plotted under m_RunStep.
    DynamicPlotStep(unitNumber, index, data);
    return finish();
}

// The counterpart of SchedTempVLEStep: the duty is given and the temperature follows from flashes
// at known enthalpy. Here the draws are fixed from the entry phases, before feeds and reaction.
// Errors are kept in a local variable, and the exits that return a code directly leave the product
// streams and data arrays unwritten.
int DyBatRxt::SchedHeatDutyVLEStep(unsigned unitNumber,
                                   UnitOpDataArray* data,
                                   const std::vector<double>& feedEnthalpies,
                                   const std::vector<NkVector>& feedCompositions)
{
    BatchCharge& c = *m_Charge;
    BatchSpec& s = *m_Spec;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    int err = 0;
    // vleVolumes sets the molar mass only when there is liquid, so clearing it here keeps an
    // earlier step's value out of the draw factor.
    m_LiquidMW = 0.0;
    m_LiquidDensity = 0.0;
    m_Time = GetDynamicCurrentTime();

    StreamDataArray* vapProduct =
        m_HasVapProduct && !m_ProductStreams.empty() ? m_ProductStreams[0] : nullptr;
    StreamDataArray* liqProduct = nullptr;
    if (m_HasLiqProduct && !m_ProductStreams.empty())
        liqProduct = m_ProductStreams[m_ProductStreams.size() == 2 ? 1 : 0];
    const bool vapCirc = isCirculation(m_CircStreams, vapProduct);
    const bool liqCirc = isCirculation(m_CircStreams, liqProduct);
    std::vector<double> vapDraw(nc, 0.0), liqDraw(nc, 0.0);
    double vapDrawH = 0.0, liqDrawH = 0.0, feedEnthalpy = 0.0, circLiq = 0.0, circVap = 0.0;
    double rhoV = 0.0, mwV = 0.0;
    if (m_Time == 0.0)
        vleTimeZeroEnthalpy();

    // Flashes at the vessel's volume and the enthalpy held in the charge, so the charge must carry
    // the wanted enthalpy before the call. The pressure goes in as the current one and comes back
    // in f.p, the temperature in t; a nonzero return means failure.
    auto volumeFlash = [&](VleFlash& f, float& t) {
        short stop = 0;
        f.p = float(m_Pressure);
        return HVolFlashP(f.feed.data(), s.m_ReactorVolume, c.m_Enthalpy, c.m_Temperature,
                          c.m_Pressure, 1e-5, 1, f.vap.data(), f.liq.data(), &f.vflow, &f.lflow,
                          &f.hv, &f.hl, &t, &f.p, &f.vfrac, f.work.data(), &stop, f.species.data(),
                          0.0);
    };
    // This flash returns no total enthalpy, so the charge's own is put in its place. It is also
    // kept in double and restored after vleTakeFlash, which would otherwise leave it rounded to
    // float and let the balance drift from step to step.
    auto takeVolumeFlash = [&](VleFlash& f, float t) {
        const double h = c.m_Enthalpy;
        f.htot = float(h);
        vleTakeFlash(c, nc, m_NumSpecies, f);
        c.m_Enthalpy = h;
        m_Pressure = double(f.p);
        c.m_Pressure = m_Pressure;
        m_Temperature = double(t);
        c.m_Temperature = m_Temperature;
    };
    auto finish = [&]() {
        // With draw unit 3 the vapour stream is left alone here, so at held pressure it keeps what
        // vleVentToVessel wrote.
        if (vapProduct && m_VapDrawUnits != 3) {
            double sum = 0.0;
            for (unsigned i = 0; i < nc; ++i) {
                vapProduct->PutCompFlowRate(comps()->GetCompID(int(i)), vapDraw[i]);
                sum += vapDraw[i];
            }
            vapProduct->PutTotalFlow(sum);
            // The stream leaves at the molar enthalpy of the phase at the end of the step: an
            // enthalpy of 500 in 10 moles and a draw of 2 give 100. If the phase is gone, the
            // enthalpy worked out for the draw is used.
            vapProduct->PutHeatRate(c.m_VapEnthalpy != 0.0 && c.m_VapMoles != 0.0
                                        ? c.m_VapEnthalpy / c.m_VapMoles * sum
                                        : vapDrawH);
            vapProduct->PutPressure(c.m_Pressure);
            vapProduct->PutTemperature(c.m_Temperature);
            vapProduct->PutMoleVaporFrac(1.0);
        }
        if (liqProduct && liqProduct != vapProduct) {
            double sum = 0.0;
            for (unsigned i = 0; i < nc; ++i) {
                liqProduct->PutCompFlowRate(comps()->GetCompID(int(i)), liqDraw[i]);
                sum += liqDraw[i];
            }
            liqProduct->PutTotalFlow(sum);
            liqProduct->PutHeatRate(c.m_LiqEnthalpy != 0.0 && c.m_LiqMoles != 0.0
                                        ? c.m_LiqEnthalpy / c.m_LiqMoles * sum
                                        : liqDrawH);
            liqProduct->PutPressure(c.m_Pressure);
            liqProduct->PutTemperature(c.m_Temperature);
            liqProduct->PutMoleVaporFrac(0.0);
        }
        BuildReactorDataArray(data, 299);
        BuildReactorDataArray(data, 300);
        return err;
    };

    // The state at entry: volumes at the held pressure, or the volume flash of the contents.
    if (m_CalcPressure == 0) {
        vleVolumes(rhoV, mwV);
        // Without liquid nothing can react, so the step is given up; missing vapour is only
        // reported.
        if (c.m_LiqMoles == 0.0) {
            ReportBatchMessage(20, BatchNoValue, m_Time);
            return 20;
        }
        if (c.m_VapMoles == 0.0)
            ReportBatchMessage(24, BatchNoValue, m_Time);
    } else {
        // Brings pressure, temperature and phase split in line with the charge's enthalpy before
        // the draw factors are taken from them.
        VleFlash f(c.m_CompMoles);
        float t = float(c.m_Temperature);
        if (volumeFlash(f, t) != 0) {
            ReportBatchMessage(100, BatchNoValue, m_Time);
            return 100;
        }
        takeVolumeFlash(f, t);
        vleVolumes(rhoV, mwV);
        if (c.m_LiqMoles == 0.0) {
            ReportBatchMessage(20, BatchNoValue, m_Time);
            return 20;
        }
    }
    // Thermal mode 1 has no heat exchange. Mode 5 follows a profile: its first entry serves the
    // starting record, and the entry of the step replaces it before the energy balance. In other
    // modes the duty stays as it was set.
    if (s.m_ThermalMode == 1)
        s.m_HeatDuty = 0.0;
    else if (s.m_ThermalMode == 5 && m_DutyProfile.GetSize() > 0)
        s.m_HeatDuty = m_DutyProfile[0];

    if (m_RunStep == 0) {
        if (m_Time == 0.0 && v.m_Diameter != 0.0) {
            if (v.m_LiquidVolume > s.m_ReactorVolume) {
                ReportBatchMessage(21, BatchNoValue, m_Time);
                return 21;
            }
            m_LiquidLevel = CalcLiquidHeight();
        }
        StoreReactorData(data);
        WriteHistoryRecord(data);
        DynamicPlotStep(unitNumber, m_RunStep, data);
    }
    m_Time += m_TimeStep;
    unsigned index = unsigned(m_Time / m_TimeStep + 0.5);
    if (s.m_NumSteps != 0 && index >= s.m_NumSteps)
        index = s.m_NumSteps - 1;
    if (AbortRun())
        return finish();

    for (int r = 0; r < m_ReactionExtents.GetSize(); ++r)
        m_ReactionExtents[r] = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        m_StateVector[int(i)] = 0.0;
        m_CompRates[int(i)] = 0.0;
    }
    m_DrawHeatRate = 0.0;

    // Scheduled draws at the entry properties; a draw beyond what is there is reported.
    if (vapProduct && m_VapDrawUnits != 3 && int(index) < m_VapDrawRate.GetSize() &&
        m_VapDrawRate[int(index)] != 0.0) {
        const double factor = DrawRateFactor(m_VapDrawUnits, mwV, rhoV);
        if (c.m_VapMoles == 0.0)
            ReportBatchMessage(24, BatchNoValue, m_Time);
        // A vapour draw beyond the contents is cut to what empties the phase within the step: 12
        // moles and a step of 0.1 h give 120 per hour.
        if (m_VapDrawRate[int(index)] * m_TimeStep * factor > c.m_VapMoles) {
            ReportBatchMessage(38, BatchNoValue, m_Time);
            for (unsigned i = 0; i < nc; ++i)
                vapDraw[i] = double(c.m_VapCompMoles[i]) / m_TimeStep;
        } else {
            for (unsigned i = 0; i < nc; ++i)
                vapDraw[i] =
                    m_VapDrawRate[int(index)] * factor * double(c.m_VapCompMoles[i]) / c.m_VapMoles;
        }
        vapDrawH = vleEnthalpy(vapDraw, m_Temperature, m_Pressure, 1);
    }
    if (liqProduct && int(index) < m_LiqDrawRate.GetSize() && m_LiqDrawRate[int(index)] != 0.0) {
        const double factor = DrawRateFactor(m_LiqDrawUnits, m_LiquidMW, m_LiquidDensity);
        // Too large a liquid draw is reported but not cut here; the limit at zero when the
        // contents are reduced keeps the amounts from going negative.
        if (m_LiqDrawRate[int(index)] * m_TimeStep * factor > c.m_LiqMoles)
            ReportBatchMessage(39, BatchNoValue, m_Time);
        if (c.m_LiqMoles > 0.0) {
            for (unsigned i = 0; i < nc; ++i)
                liqDraw[i] =
                    m_LiqDrawRate[int(index)] * factor * double(c.m_LiqCompMoles[i]) / c.m_LiqMoles;
            liqDrawH = vleEnthalpy(liqDraw, m_Temperature, m_Pressure, 0);
        } else {
            ReportBatchMessage(20, BatchNoValue, m_Time);
        }
    }
    // Set before the balance, which uses it as the heat leaving when no phase circulates.
    m_DrawHeatRate = liqDrawH + vapDrawH;

    // Feeds, and the circulation rates of the previous step's phases.
    std::vector<double> feedRate(nc, 0.0);
    for (std::size_t k = 0; k < m_FeedStreams.size(); ++k) {
        StreamDataArray& f = *m_FeedStreams[k];
        double rate = f.GetTotalFlow();
        if (int(k) < m_FeedScheduled.GetSize() && m_FeedScheduled[int(k)] == 1 &&
            k < m_FeedRates.size() && int(index) < m_FeedRates[k].GetSize())
            rate = m_FeedRates[k][int(index)];
        // A feed without a composition entry is left out, as is one with practically no flow.
        if (rate <= 1e-7 || k >= feedCompositions.size())
            continue;
        if (c.m_Pressure - 1e-6 > f.GetPressure()) {
            const StreamID* id = f.GetStreamID();
            ReportBatchMessage(51, id ? unsigned(id->m_userID) : 0u, m_Time);
            continue;
        }
        for (unsigned i = 0; i < nc; ++i)
            feedRate[i] += feedCompositions[k][int(i)] * rate;
        feedEnthalpy += (k < feedEnthalpies.size() ? feedEnthalpies[k] : 0.0) * rate;
    }
    // Taken from the previous step's schedule entry and phase properties, as in the
    // temperature-known step, with the same range check for the first step.
    const int prev = int(index) - 1;
    if (liqCirc && m_PrevLiquid && prev >= 0 && prev < m_LiqDrawRate.GetSize())
        circLiq = m_LiqDrawRate[prev] * DrawRateFactor(m_LiqDrawUnits, m_PrevLiquid->m_MolarMass,
                                                       m_PrevLiquid->m_Density);
    if (vapCirc && m_PrevVapour) {
        if (m_VapDrawUnits == 3)
            circVap = vapProduct->GetTotalFlow();
        else if (prev >= 0 && prev < m_VapDrawRate.GetSize() && m_VapDrawRate[prev] != 0.0)
            circVap =
                m_VapDrawRate[prev] *
                DrawRateFactor(m_VapDrawUnits, m_PrevVapour->m_MolarMass, m_PrevVapour->m_Density);
    }
    for (unsigned i = 0; i < nc; ++i)
        c.m_CompMoles[i] = float(double(c.m_CompMoles[i]) + feedRate[i] * m_TimeStep);
    // The flash below takes this sum as its enthalpy, so the feeds' heat shows up at once as a
    // change in temperature.
    c.m_Enthalpy += m_TimeStep * feedEnthalpy;

    // The fed contents flashed at their enthalpy.
    double reliefTemperature = c.m_Temperature;
    if (m_CalcPressure == 0) {
        VleFlash f(c.m_CompMoles);
        float t = float(c.m_Temperature);
        // At held pressure and known enthalpy the temperature is the result. It is copied to the
        // reactor and the charge before vleVolumes, which reads the charge's.
        if (HSPFlash(f.feed.data(), m_Pressure, c.m_Enthalpy, 0, c.m_Temperature, f.vap.data(),
                     f.liq.data(), &f.vflow, &f.lflow, &t, &f.hv, &f.hl, &f.htot, f.work.data(),
                     &f.vfrac, f.species.data()) != 0) {
            ReportBatchMessage(41, BatchNoValue, m_Time);
            err = 41;
            return finish();
        }
        vleTakeFlash(c, nc, m_NumSpecies, f);
        m_Temperature = double(t);
        c.m_Temperature = m_Temperature;
        c.m_Pressure = m_Pressure;
        vleVolumes(rhoV, mwV);
        if (c.m_LiqMoles == 0.0) {
            ReportBatchMessage(20, BatchNoValue, m_Time);
            return 20;
        }
        if (c.m_VapMoles == 0.0)
            ReportBatchMessage(24, BatchNoValue, m_Time);
    } else {
        VleFlash f(c.m_CompMoles);
        float t = float(c.m_Temperature);
        if (volumeFlash(f, t) != 0) {
            ReportBatchMessage(100, BatchNoValue, m_Time);
            return 100;
        }
        takeVolumeFlash(f, t);
        vleVolumes(rhoV, mwV);
        if (c.m_LiqMoles == 0.0) {
            ReportBatchMessage(20, BatchNoValue, m_Time);
            return 20;
        }
        // Temperature of the fed contents before reaction and duty; the relief calculation further
        // down starts from it and not from the final temperature.
        reliefTemperature = m_Temperature;
    }

    // Reaction in the liquid, then the draws.
    IntegrateReactions();
    double liquidSum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        // The vapour of the flash is carried over unchanged, so only the liquid amounts come from
        // the integration.
        c.m_LiqCompMoles[i] = float(m_StateVector[int(i)]);
        liquidSum += m_StateVector[int(i)];
        c.m_CompMoles[i] = c.m_VapCompMoles[i] + c.m_LiqCompMoles[i];
    }
    c.m_LiqMoles = liquidSum;
    auto prevFrac = [](const std::unique_ptr<PhaseProps>& ph, unsigned i) {
        return ph && int(i) < ph->m_MoleFracs.GetSize() ? ph->m_MoleFracs[int(i)] : 0.0;
    };
    double total = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        double out = vapDraw[i] + liqDraw[i];
        if (liqCirc && vapCirc)
            out = prevFrac(m_PrevLiquid, i) * circLiq + prevFrac(m_PrevVapour, i) * circVap;
        else if (liqCirc && m_VapDrawUnits != 3)
            out = vapDraw[i] + prevFrac(m_PrevLiquid, i) * circLiq;
        else if (vapCirc)
            out = liqDraw[i] + prevFrac(m_PrevVapour, i) * circVap;
        // The same limit at zero as in the temperature-known step; this is where a liquid draw
        // larger than the contents is held back.
        double left = double(c.m_CompMoles[i]) - m_TimeStep * out;
        if (left < 0.0)
            left = 0.0;
        c.m_CompMoles[i] = float(left);
        total += left;
    }
    c.m_Moles = total;
    m_ReactionHeatRate = 0.0;
    double formationHeat = 0.0;
    for (std::size_t r = 0; r < m_Reactions.size() && int(r) < m_ReactionExtents.GetSize(); ++r) {
        m_ReactionHeatRate += m_Reactions[r]->m_HeatOfReaction * m_ReactionExtents[int(r)];
        // The heat from the formation enthalpies is worked out at the temperature of the flash
        // just made, so it must follow that flash.
        formationHeat += TotalLHOF(nc, m_LiquidCpChoice, m_Temperature, m_Pressure, *m_PPData,
                                   m_ReactionComps[r]) *
                         m_ReactionExtents[int(r)];
    }
    if (s.m_ThermalMode == 5 && int(index) < m_DutyProfile.GetSize())
        s.m_HeatDuty = m_DutyProfile[int(index)];

    // Energy balance: the enthalpies hold the heats of formation; given reaction heats correct.
    double drawTerm = m_DrawHeatRate;
    if (liqCirc && vapCirc && m_PrevLiquid && m_PrevVapour)
        drawTerm =
            m_PrevVapour->m_MolarEnthalpy * circVap + m_PrevLiquid->m_MolarEnthalpy * circLiq;
    else if (vapCirc && m_PrevVapour)
        drawTerm = m_PrevVapour->m_MolarEnthalpy * circVap + liqDrawH;
    else if (liqCirc && m_PrevLiquid)
        drawTerm = m_DrawHeatRate - liqDrawH + m_PrevLiquid->m_MolarEnthalpy * circLiq;
    const double correction = m_ReactionHeatRate - formationHeat;
    // The enthalpy the contents must have at the end of the step: 1000 with a duty of 200, draws
    // of 30, a correction of -5 and a step of 0.5 h gives 1000 + 0.5 * (200 - 30 + 5) = 1087.5.
    // The feeds are already in the 1000 and must not be added again.
    const double target = c.m_Enthalpy + m_TimeStep * (s.m_HeatDuty - drawTerm - correction);

    if (m_CalcPressure == 0) {
        if (AbortRun())
            return finish();
        VleFlash f(c.m_CompMoles);
        float t = float(c.m_Temperature);
        // The target goes straight into the flash, and vleTakeFlash then stores the total enthalpy
        // the flash returns.
        if (HSPFlash(f.feed.data(), m_Pressure, target, 0, c.m_Temperature, f.vap.data(),
                     f.liq.data(), &f.vflow, &f.lflow, &t, &f.hv, &f.hl, &f.htot, f.work.data(),
                     &f.vfrac, f.species.data()) != 0) {
            ReportBatchMessage(41, BatchNoValue, m_Time);
            err = 41;
            return finish();
        }
        vleTakeFlash(c, nc, m_NumSpecies, f);
        m_Temperature = double(t);
        c.m_Temperature = m_Temperature;
        c.m_Pressure = m_Pressure;
        vleVolumes(rhoV, mwV);
        if (c.m_LiqMoles == 0.0) {
            ReportBatchMessage(20, BatchNoValue, m_Time);
            err = 20;
            return finish();
        }
        if (v.m_LiquidVolume > s.m_ReactorVolume) {
            ReportBatchMessage(21, BatchNoValue, m_Time);
            err = 21;
            return finish();
        }
        if (c.m_VapMoles == 0.0)
            ReportBatchMessage(24, BatchNoValue, m_Time);
        // Comes last, because it needs the volumes and vapour properties of the final flash and
        // then lowers the charge's moles and enthalpy itself.
        vleVentToVessel(rhoV, mwV, vapCirc);
    } else {
        // volumeFlash reads the enthalpy from the charge, so the target has to be stored before it
        // is called.
        c.m_Enthalpy = target;
        if (AbortRun())
            return finish();
        double setP = 0.0;
        if (data)
            data->UnloadFloatObj(setP, BatchParam(59), 0);
        BatchCharge relief(nc, m_NumSpecies);
        if (setP != 0.0)
            CopyCharge(c, relief);
        VleFlash f(c.m_CompMoles);
        float t = float(c.m_Temperature);
        if (volumeFlash(f, t) != 0) {
            ReportBatchMessage(100, BatchNoValue, m_Time);
            err = 100;
            return finish();
        }
        takeVolumeFlash(f, t);
        vleVolumes(rhoV, mwV);
        // The same 110 % threshold as in the temperature-known step, but the first argument of
        // CalcReliefVent is 1 here and 0 there.
        if (setP != 0.0 && m_Pressure > 1.1 * setP) {
            CopyCharge(c, relief);
            relief.m_Pressure = setP;
            relief.m_Temperature = reliefTemperature;
            const int rc = CalcReliefVent(1, relief, c, data);
            if (rc != 0) {
                err = rc;
                return finish();
            }
        } else if (setP != 0.0) {
            ClearVentStream(data);
        }
        vleVolumes(rhoV, mwV);
    }

    m_CumReactionHeat += m_TimeStep * m_ReactionHeatRate;
    m_CumHeatTransferred += m_TimeStep * s.m_HeatDuty;
    NkVector triples(int(nc), 0.0);
    err = GetComponentTriples(data, triples, nullptr, nullptr);
    if (v.m_Diameter != 0.0)
        m_LiquidLevel = CalcLiquidHeight();
    std::vector<float> row = vleRow(c.m_LiqCompMoles);
    if (c.m_LiqMoles != 0.0) {
        m_HoldupCp = double(Cp(row.data(), c.m_Temperature, c.m_Pressure, 0));
        m_BulkViscosity = double(LVisco(row.data(), c.m_Temperature, c.m_Pressure));
        m_SurfaceTension = double(SurfaceTension(row.data(), c.m_Temperature, c.m_Pressure));
    }
    err = StoreReactorData(data);
    // Reaction heats that were not given are renewed at the new temperature for the next step.
    // This stays after the energy balance and the stored results, so the present step is worked
    // out with one set of values throughout.
    for (std::size_t r = 0; r < m_Reactions.size(); ++r)
        if (m_DHrxnGiven.GetSize() <= int(r) || m_DHrxnGiven[int(r)] != 1)
            m_Reactions[r]->m_HeatOfReaction = TotalLHOF(nc, m_LiquidCpChoice, m_Temperature,
                                                         m_Pressure, *m_PPData, m_ReactionComps[r]);
    WriteHistoryRecord(data);
    DynamicPlotStep(unitNumber, index, data);
    return finish();
}

} // namespace vq4
