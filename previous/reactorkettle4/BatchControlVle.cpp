// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's vapour-liquid step of the control-system mode: the draws and feeds of
/// the step, the reaction in the liquid, one balance of what enters and leaves, the duty that
/// the equipment delivers and one flash of the contents at the resulting enthalpy (at the held
/// pressure with the vapour that no longer fits vented, or at the vessel's volume with relief
/// above 1.1 times the set pressure).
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

// The property and flash routines take bare pointers without a length, so the rows passed to them
// have this fixed length instead of one entry per component.
constexpr std::size_t CtlVleRow = 200;

// Copies the amounts and fills the rest of the row with zeros. Working on a copy also keeps the
// charge's own vector out of reach of a routine that receives a writable pointer.
std::vector<float> ctlVleRow(const std::vector<float>& amounts)
{
    std::vector<float> row(amounts);
    row.resize(CtlVleRow, 0.0f);
    return row;
}

// Widens the first n single-precision amounts to the vector type that CalcMeanMolarMass takes.
// Entries beyond the end of v stay 0 instead of being read out of bounds.
NkVector ctlVleAmounts(const std::vector<float>& v, unsigned n)
{
    NkVector out(int(n), 0.0);
    for (unsigned i = 0; i < n && i < v.size(); ++i)
        out[int(i)] = double(v[i]);
    return out;
}

// Looks the stream's user number up in the list of circulating streams. A null stream, a stream
// without an ID and the number 0 count as not circulating, so a 0 entry in the list can match
// nothing.
bool ctlVleCirculates(const NkIntVector& circ, const StreamDataArray* s)
{
    const StreamID* id = s ? s->GetStreamID() : nullptr;
    if (!id || id->m_userID == 0)
        return false;
    for (int j = 0; j < circ.GetSize(); ++j)
        if (circ[j] == id->m_userID)
            return true;
    return false;
}

// Gives 0 where the phase record is absent or too short, so the balance can use a previous phase
// that does not exist yet.
double ctlVleFrac(const std::unique_ptr<PhaseProps>& ph, unsigned i)
{
    return ph && int(i) < ph->m_MoleFracs.GetSize() ? ph->m_MoleFracs[int(i)] : 0.0;
}

// Reads a schedule with both ends checked. The circulation terms ask for step k - 1, which is -1
// at step 0, and get 0.
double ctlVleRate(const NkVector& rates, int at)
{
    return at >= 0 && at < rates.GetSize() ? rates[at] : 0.0;
}

} // namespace

// Amounts and enthalpy are advanced explicitly from the state at entry, and a single flash then
// finds the temperature, phases and, if calculated, the pressure. The order matters: draws are
// split by the phases at entry, the reaction changes the liquid before the balance, and the flash
// reads the balanced totals. An error return skips the cumulative heats and the product streams at
// the end, though the charge may already have been changed by then. The arguments acc and draw are
// cleared and used as work space.
int DyBatRxt::ControlSystemVLEStep(UnitOpDataArray* data, NkVector acc, NkVector draw)
{
    BatchCharge& c = *m_Charge;
    BatchSpec& s = *m_Spec;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    // Streams are addressed by component ID and the vectors here by position, so stream access
    // goes through this mapping.
    auto id = [&](unsigned i) { return unsigned(comps()->GetCompID(int(i))); };

    // S1.
    m_ErrorCode = 0;
    if (AbortRun())
        return m_ErrorCode;
    m_LiquidMW = 0.0;
    m_LiquidDensity = 0.0;
    double rhoV = 0.0, mwV = 0.0;
    const unsigned index = stepIndex();
    const int k = int(index);
    // The charge's record may carry no heat rate: at time zero the contents' enthalpy is that
    // of its phases at the charge's state, not 0.
    if (GetDynamicCurrentTime() == 0.0)
        vleTimeZeroEnthalpy();

    // Both density helpers capture by reference and read the charge's phase amounts, m_Temperature
    // and m_Pressure at the moment of the call. After a flash those must be updated first, or the
    // density belongs to the old state.
    auto vapourDensity = [&]() {
        std::vector<float> row = ctlVleRow(c.m_VapCompMoles);
        float rho = 0.0f;
        VDense(row.data(), m_Temperature, m_Pressure, &rho);
        return double(rho);
    };
    auto liquidDensity = [&]() {
        std::vector<float> row = ctlVleRow(c.m_LiqCompMoles);
        float rho = 0.0f;
        LDense(row.data(), m_Temperature, m_Pressure, &rho);
        return double(rho);
    };

    // S2: the phase volumes at entry, at a held pressure only.
    if (m_CalcPressure == 0) {
        // Without liquid the step stops with code 20, while missing vapour is only reported
        // further down and the step goes on.
        if (c.m_LiqMoles == 0.0) {
            m_ErrorCode = 20;
            ReportBatchMessage(20, BatchNoValue, 0.0);
            return m_ErrorCode;
        }
        m_LiquidDensity = liquidDensity();
        m_LiquidMW = CalcMeanMolarMass(ctlVleAmounts(c.m_LiqCompMoles, nc), c.m_LiqMoles);
        // Volume is moles times molar mass over density: 100 moles at 18 with a density of 900
        // fill 2. A zero density gives volume 0 instead of a division by zero.
        v.m_LiquidVolume =
            m_LiquidDensity != 0.0 ? c.m_LiqMoles * m_LiquidMW / m_LiquidDensity : 0.0;
        if (c.m_VapMoles == 0.0) {
            ReportBatchMessage(24, BatchNoValue, 0.0);
        } else {
            rhoV = vapourDensity();
            mwV = CalcMeanMolarMass(ctlVleAmounts(c.m_VapCompMoles, nc), c.m_VapMoles);
        }
        // With no vapour rhoV is still 0 from its declaration, so the same guard yields an empty
        // vapour space.
        v.m_VapourVolume = rhoV != 0.0 ? c.m_VapMoles * mwV / rhoV : 0.0;
    }

    // S3.
    if (m_Pressure > s.m_MaxPressure) {
        m_ErrorCode = 19;
        ReportBatchMessage(19, BatchNoValue, 0.0);
        return m_ErrorCode;
    }

    // S4: the vapour draw.
    for (unsigned i = 0; i < nc; ++i) {
        // The sums and the integrator's members survive between calls, so they are cleared before
        // the feeds are accumulated and the reactions integrated.
        acc[int(i)] = 0.0;
        draw[int(i)] = 0.0;
        m_StateVector[int(i)] = 0.0;
        m_CompRates[int(i)] = 0.0;
    }
    for (int r = 0; r < m_ReactionExtents.GetSize(); ++r)
        m_ReactionExtents[r] = 0.0;
    std::vector<double> vd(nc, 0.0), ld(nc, 0.0);
    m_DrawHeatRate = 0.0;
    double dv = 0.0, hvDraw = 0.0;
    // The vapour product is the first stream. The liquid product is the second when there are two,
    // and the first when it stands alone. If both IDs are set but only one stream exists, both
    // pointers name the same stream, which the last part of the step checks for.
    StreamDataArray* vapOut =
        s.m_VapProductID != 0 && !m_ProductStreams.empty() ? m_ProductStreams[0] : nullptr;
    StreamDataArray* liqOut = nullptr;
    if (s.m_LiqProductID != 0 && !m_ProductStreams.empty())
        liqOut = m_ProductStreams[s.m_NumProducts == 1 || m_ProductStreams.size() < 2 ? 0 : 1];
    // With unit code 3 no draw is worked out here: dv and vd stay 0, and the stream's flow is
    // instead set by the venting after the flash.
    if (vapOut && m_VapDrawUnits != 3) {
        mwV = CalcMeanMolarMass(ctlVleAmounts(c.m_VapCompMoles, nc), c.m_VapMoles);
        const double fv = DrawRateFactor(m_VapDrawUnits, mwV, rhoV);
        // An unscheduled draw takes flow, composition and heat from the stream as it stands. A
        // flow of 1e-7 or less is a placeholder for none and carries no heat.
        if (m_VapDrawScheduled == 0) {
            dv = vapOut->GetTotalFlow();
            for (unsigned i = 0; i < nc; ++i)
                vd[i] = vapOut->GetCompFlowRate(id(i));
            hvDraw = dv > 1e-7 ? vapOut->GetHeatRate() : 0.0;
        } else {
            // For example, with 2 moles of vapour, a step of 0.5 and a converted rate of 10, the
            // draw asks for 5 moles, so dv becomes 2 / 0.5 = 4.
            const double rate = ctlVleRate(m_VapDrawRate, k);
            // A draw of more than the vapour present takes all of it within the step.
            dv = c.m_VapMoles < rate * m_TimeStep * fv ? c.m_VapMoles / m_TimeStep : rate * fv;
            if (!(c.m_VapMoles > 0.0)) {
                dv = 0.0;
            } else {
                // The draw has the composition of the vapour at entry, so the vd add up to dv. The
                // branch is reached only with vapour present, which keeps the division defined.
                for (unsigned i = 0; i < nc; ++i)
                    vd[i] = double(c.m_VapCompMoles[i]) / c.m_VapMoles * dv;
            }
            hvDraw = dv > 1e-7 ? rate * (c.m_VapEnthalpy / c.m_VapMoles) * fv : 0.0;
        }
        m_DrawHeatRate += hvDraw;
    }

    // S5: the liquid draw.
    double dl = 0.0, hlDraw = 0.0;
    if (liqOut) {
        m_LiquidMW = CalcMeanMolarMass(ctlVleAmounts(c.m_LiqCompMoles, nc), c.m_LiqMoles);
        const double fl = DrawRateFactor(m_LiqDrawUnits, m_LiquidMW, m_LiquidDensity);
        // The same choice as for the vapour, but a scheduled liquid draw is not limited to what is
        // present; the balance further down stops a component at zero.
        if (m_LiqDrawScheduled == 0) {
            dl = liqOut->GetTotalFlow();
            for (unsigned i = 0; i < nc; ++i)
                ld[i] = liqOut->GetCompFlowRate(id(i));
            hlDraw = dl > 1e-7 ? liqOut->GetHeatRate() : 0.0;
        } else {
            dl = ctlVleRate(m_LiqDrawRate, k) * fl;
            for (unsigned i = 0; i < nc; ++i)
                ld[i] = c.m_LiqMoles != 0.0 ? double(c.m_LiqCompMoles[i]) / c.m_LiqMoles * dl : 0.0;
            if (dl > 1e-7 && c.m_LiqMoles > 0.0)
                hlDraw = ctlVleRate(m_LiqDrawRate, k) * fl * (c.m_LiqEnthalpy / c.m_LiqMoles);
        }
        m_DrawHeatRate += hlDraw;
    }

    // S6: the feeds.
    double hf = 0.0;
    for (std::size_t f = 0; f < m_FeedStreams.size(); ++f) {
        StreamDataArray& feed = *m_FeedStreams[f];
        // A stream without flow gets a tiny one so that the molar enthalpy and the mole fractions
        // below can be formed by division.
        double flow = feed.GetTotalMoleRate();
        if (flow == 0.0)
            flow = 1e-7;
        const double h = feed.GetHeatRate() / flow;
        // The schedule counts only if the flag is set and an entry exists for this step. Otherwise
        // the feed keeps the stream's own flow, so a short schedule is not read past its end.
        const bool scheduled = int(f) < m_FeedScheduled.GetSize() && m_FeedScheduled[int(f)] != 0 &&
                               f < m_FeedRates.size() && k < m_FeedRates[f].GetSize();
        if (!scheduled) {
            for (unsigned i = 0; i < nc; ++i)
                acc[int(i)] += feed.GetCompFlowRate(id(i));
        } else {
            // A zero rate would write zero component flows into the stream, and the next step
            // could no longer recover the composition from them. The tiny rate, stored in the
            // schedule too, keeps the proportions.
            if (m_FeedRates[f][k] == 0.0)
                m_FeedRates[f][k] = 1e-7;
            const double rate = m_FeedRates[f][k];
            // The stream is rescaled at constant composition: a component with 3 of a flow of 10
            // gets 1.5 at a scheduled rate of 5.
            for (unsigned i = 0; i < nc; ++i) {
                const double part = rate * (feed.GetCompFlowRate(id(i)) / flow);
                acc[int(i)] += part;
                feed.PutCompFlowRate(id(i), part);
            }
            feed.PutTotalFlow(rate);
            flow = rate;
        }
        // The molar enthalpy was taken before the flow was replaced, so the heat follows the new
        // rate. An unscheduled feed simply gets its own heat rate back.
        feed.PutHeatRate(h * flow);
        hf += h * flow;
    }

    // S7: circulation at the previous step's rates and phases.
    const bool cl = liqOut && m_LiqDrawScheduled != 0 && ctlVleCirculates(m_CircStreams, liqOut);
    const bool cv = vapOut && ctlVleCirculates(m_CircStreams, vapOut);
    // The converted rates use the molar mass and density of the previous phases, to match the
    // previous rates. They remain 0 where no previous phase is recorded.
    double dcl = 0.0, dcv = 0.0;
    if (cl && m_PrevLiquid)
        dcl = ctlVleRate(m_LiqDrawRate, k - 1) *
              DrawRateFactor(m_LiqDrawUnits, m_PrevLiquid->m_MolarMass, m_PrevLiquid->m_Density);
    if (cv && m_PrevVapour) {
        // With unit code 3 the stream still holds the flow that the venting of an earlier step
        // wrote, and that flow leaves the contents now.
        if (m_VapDrawUnits == 3)
            dcv = vapOut->GetTotalFlow();
        else if (ctlVleRate(m_VapDrawRate, k - 1) != 0.0)
            dcv =
                ctlVleRate(m_VapDrawRate, k - 1) *
                DrawRateFactor(m_VapDrawUnits, m_PrevVapour->m_MolarMass, m_PrevVapour->m_Density);
    }

    // S8: the reaction in the liquid.
    IntegrateReactions();
    double sum = 0.0;
    // The integrator leaves the reacted liquid in m_StateVector. The vapour takes no part, so the
    // total is the old vapour plus the new liquid.
    for (unsigned i = 0; i < nc; ++i) {
        c.m_LiqCompMoles[i] = float(m_StateVector[int(i)]);
        sum += double(c.m_LiqCompMoles[i]);
        c.m_CompMoles[i] = c.m_VapCompMoles[i] + c.m_LiqCompMoles[i];
    }
    c.m_LiqMoles = sum;

    // S9: what enters and leaves over the step, in one balance.
    sum = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        draw[int(i)] = vd[i] + ld[i];
        // The draw of this step is what leaves, unless a stream circulates: then its share is
        // replaced by the previous rate at the previous composition. The test for both must come
        // first, because the later branches replace only one of them. The branch without vd
        // applies with unit code 3, where vd is 0 anyway.
        double out = draw[int(i)];
        if (cl && cv)
            out = ctlVleFrac(m_PrevLiquid, i) * dcl + ctlVleFrac(m_PrevVapour, i) * dcv;
        else if (cl && m_VapDrawUnits != 3)
            out = vd[i] + ctlVleFrac(m_PrevLiquid, i) * dcl;
        else if (cl)
            out = ctlVleFrac(m_PrevLiquid, i) * dcl;
        else if (cv)
            out = ld[i] + ctlVleFrac(m_PrevVapour, i) * dcv;
        // Explicit balance over the step: 2 moles with 1 entering and 6 leaving per unit time give
        // 2 + 0.5 * (1 - 6) = -0.5 over a step of 0.5, which is then set to 0, since the flash
        // needs amounts that are not negative.
        double left = double(c.m_CompMoles[i]) + m_TimeStep * (acc[int(i)] - out);
        if (left < 0.0)
            left = 0.0;
        c.m_CompMoles[i] = float(left);
        sum += double(c.m_CompMoles[i]);
    }
    c.m_Moles = sum;

    // S10 and S11: the reaction heats, the equipment's duty and the energy balance.
    double formation = 0.0;
    // Two sums run over the same extents: one with the heats worked out from the heats of
    // formation, one with the heats stored for the reactions. The loop stops at the shorter of the
    // two lists.
    m_ReactionHeatRate = 0.0;
    for (std::size_t r = 0; r < m_Reactions.size() && int(r) < m_ReactionExtents.GetSize(); ++r) {
        formation += TotalLHOF(nc, m_LiquidCpChoice, m_Temperature, m_Pressure, *m_PPData,
                               m_ReactionComps[r]) *
                     m_ReactionExtents[int(r)];
        m_ReactionHeatRate += m_Reactions[r]->m_HeatOfReaction * m_ReactionExtents[int(r)];
    }
    // The duty is worked out before the flash, so m_Temperature is still the one at the start of
    // the step. The value is kept because the cumulative heat at the end uses it again.
    s.m_HeatDuty = CalcHeatDuty(data);
    // Zero when the stored reaction heats equal those from the heats of formation, so only a
    // difference between the two reaches the enthalpy balance.
    const double correction = m_ReactionHeatRate - formation;
    const double hvPrev = m_PrevVapour ? m_PrevVapour->m_MolarEnthalpy : 0.0;
    const double hlPrev = m_PrevLiquid ? m_PrevLiquid->m_MolarEnthalpy : 0.0;
    // The heat that leaves must belong to the same streams as the moles in the balance above, so
    // circulating draws use the previous molar enthalpies and rates. With only the liquid
    // circulating, a total of 30 that includes 10 for the liquid, and 12 from the previous phase,
    // give 30 - 10 + 12 = 32.
    double drawTerm = m_DrawHeatRate;
    if (cl && cv)
        drawTerm = hvPrev * dcv + hlPrev * dcl;
    else if (cv)
        drawTerm = hvPrev * dcv + hlDraw;
    else if (cl)
        drawTerm = m_DrawHeatRate - hlDraw + hlPrev * dcl;
    // For example, an enthalpy of 1000, a step of 0.5, feeds of 40, draws of 20, a duty of 100 and
    // no correction give 1000 + 0.5 * 120 = 1060.
    const double target = c.m_Enthalpy + m_TimeStep * (hf - drawTerm + s.m_HeatDuty - correction);
    c.m_Enthalpy = target;

    // The flash input is copied from the balanced totals, so any later change to m_CompMoles would
    // not reach it.
    std::vector<float> feed = ctlVleRow(c.m_CompMoles), vap(CtlVleRow, 0.0f), liq(CtlVleRow, 0.0f),
                       work(CtlVleRow, 0.0f), species(CtlVleRow, 0.0f);
    float vflow = 0, lflow = 0, t = float(c.m_Temperature), p = float(c.m_Pressure), hv = 0, hl = 0,
          htot = 0, vf = 0;
    // Called only after a flash has returned 0, so a failed one leaves the phase amounts of the
    // charge as they were.
    auto takePhases = [&]() {
        for (unsigned i = 0; i < nc; ++i) {
            c.m_VapCompMoles[i] = vap[i];
            c.m_LiqCompMoles[i] = liq[i];
            c.m_FlashWork[i] = work[i];
        }
        for (unsigned i = 0; i < m_NumSpecies && i < c.m_Species.size(); ++i)
            c.m_Species[i] = species[i];
    };

    // S12.
    if (m_CalcPressure == 0) {
        if (AbortRun())
            return m_ErrorCode;
        if (HSPFlash(feed.data(), c.m_Pressure, target, 0, c.m_Temperature, vap.data(), liq.data(),
                     &vflow, &lflow, &t, &hv, &hl, &htot, work.data(), &vf, species.data()) != 0) {
            m_ErrorCode = 41;
            ReportBatchMessage(41, BatchNoValue, 0.0);
            return m_ErrorCode;
        }
        takePhases();
        // The member and the charge each hold a temperature, and the density helpers read the
        // member. Both are therefore set before any property is evaluated.
        m_Temperature = double(t);
        c.m_Temperature = m_Temperature;
        c.m_VapFraction = double(vf);
        c.m_Pressure = m_Pressure;
        // The enthalpy becomes the flash's own total instead of the target, so that it agrees with
        // the phases stored beside it.
        c.m_Enthalpy = double(htot);
        c.m_VapMoles = double(vflow);
        c.m_LiqMoles = double(lflow);
        c.m_Moles = c.m_VapMoles + c.m_LiqMoles;
        c.m_VapEnthalpy = double(hv);
        c.m_LiqEnthalpy = double(hl);

        m_LiquidDensity = liquidDensity();
        if (c.m_LiqMoles == 0.0) {
            m_ErrorCode = 20;
            ReportBatchMessage(20, BatchNoValue, 0.0);
            return m_ErrorCode;
        }
        m_LiquidMW = CalcMeanMolarMass(ctlVleAmounts(c.m_LiqCompMoles, nc), c.m_LiqMoles);
        const double vl =
            m_LiquidDensity != 0.0 ? c.m_LiqMoles * m_LiquidMW / m_LiquidDensity : 0.0;
        v.m_LiquidVolume = vl;
        // Liquid that overfills the vessel ends the step. Past this point the space left for the
        // vapour cannot be negative.
        if (vl > s.m_ReactorVolume) {
            m_ErrorCode = 21;
            ReportBatchMessage(21, BatchNoValue, 0.0);
            return m_ErrorCode;
        }
        double vv = 0.0;
        if (c.m_VapMoles == 0.0) {
            ReportBatchMessage(24, BatchNoValue, 0.0);
        } else {
            rhoV = vapourDensity();
            mwV = CalcMeanMolarMass(ctlVleAmounts(c.m_VapCompMoles, nc), c.m_VapMoles);
            vv = rhoV != 0.0 ? mwV * c.m_VapMoles / rhoV : 0.0;
        }
        v.m_VapourVolume = vv;
        // The flows written in this block last to the end of the step only with unit code 3; for
        // the other codes the final part writes the regular draw into the same stream.
        if (vapOut) {
            if (vl + vv <= s.m_ReactorVolume) {
                for (unsigned i = 0; i < nc; ++i)
                    vapOut->PutCompFlowRate(id(i), 0.0);
                vapOut->PutHeatRate(0.0);
                vapOut->PutPressure(c.m_Pressure);
                vapOut->PutTemperature(c.m_Temperature);
                vapOut->PutTotalFlow(0.0);
                vapOut->PutMoleVaporFrac(1.0);
            } else if (c.m_VapMoles > 0.0 && mwV != 0.0) {
                // The vapour that no longer fits leaves through the vapour product.
                const double excess = vl + vv - s.m_ReactorVolume;
                // The vapour keeps exactly the space above the liquid. With liquid 6, vapour 5 and
                // a vessel of 10 the excess is 1; at density 4, molar mass 20 and a step of 0.1
                // that vents 4 * 1 / 20 / 0.1 = 2 per unit time, or 0.2 moles.
                v.m_VapourVolume = s.m_ReactorVolume - vl;
                double dvent = rhoV * excess / mwV / m_TimeStep;
                if (!cv && dvent * m_TimeStep > c.m_VapMoles)
                    dvent = c.m_VapMoles / m_TimeStep;
                // The shares divide by the vapour total from the flash, so m_VapMoles may be
                // reduced only after this loop and after the vent's heat. A circulating vapour is
                // not deducted here: the balance of the next step takes it out through dcv, and
                // deducting it twice would lose moles.
                for (unsigned i = 0; i < nc; ++i) {
                    const double vent = double(c.m_VapCompMoles[i]) / c.m_VapMoles * dvent;
                    vapOut->PutCompFlowRate(id(i), vent);
                    if (!cv)
                        c.m_VapCompMoles[i] =
                            float(double(c.m_VapCompMoles[i]) - m_TimeStep * vent);
                    c.m_CompMoles[i] = c.m_VapCompMoles[i] + c.m_LiqCompMoles[i];
                }
                const double ventHeat = dvent / c.m_VapMoles * c.m_VapEnthalpy;
                vapOut->PutHeatRate(ventHeat);
                vapOut->PutPressure(c.m_Pressure);
                vapOut->PutTemperature(c.m_Temperature);
                vapOut->PutTotalFlow(dvent);
                vapOut->PutMoleVaporFrac(1.0);
                if (!cv)
                    c.m_VapMoles -= m_TimeStep * dvent;
                c.m_Moles = c.m_LiqMoles + c.m_VapMoles;
                c.m_VapFraction = c.m_Moles != 0.0 ? c.m_VapMoles / c.m_Moles : 0.0;
                if (c.m_VapFraction < 0.0)
                    c.m_VapFraction = 0.0;
                if (!cv) {
                    // The vent carries vapour only, so the total and the vapour enthalpy drop by
                    // the same amount and the liquid's is untouched.
                    c.m_Enthalpy -= m_TimeStep * ventHeat;
                    c.m_VapEnthalpy -= m_TimeStep * ventHeat;
                }
                // Added after the enthalpy target was formed, so it does not change this step's
                // balance; the next call starts the sum from 0 again.
                m_DrawHeatRate += ventHeat;
            }
        }
    } else {
        // A set pressure of 0 means that there is no relief: no copy is made, and the vent stream
        // is neither calculated nor cleared.
        double setP = 0.0;
        data->UnloadFloatObj(setP, BatchParam(59), 0);
        // The copy has to be made before the flash results replace the phases, temperature and
        // pressure in c, because the relief calculation needs both states.
        BatchCharge relief(nc, m_NumSpecies);
        if (setP != 0.0)
            CopyCharge(c, relief);
        short stop = 0;
        // Here the volume is fixed and the pressure is a result, returned in p and copied to both
        // the member and the charge below.
        if (HVolFlashP(feed.data(), s.m_ReactorVolume, target, c.m_Temperature, c.m_Pressure, 1e-5,
                       1, vap.data(), liq.data(), &vflow, &lflow, &hv, &hl, &t, &p, &vf,
                       work.data(), &stop, species.data(), 0.0) != 0) {
            m_ErrorCode = 100;
            ReportBatchMessage(100, BatchNoValue, 0.0);
            return m_ErrorCode;
        }
        takePhases();
        c.m_VapFraction = double(vf);
        c.m_VapMoles = double(vflow);
        c.m_LiqMoles = double(lflow);
        c.m_VapEnthalpy = double(hv);
        c.m_LiqEnthalpy = double(hl);
        m_Pressure = double(p);
        c.m_Pressure = m_Pressure;
        m_Temperature = double(t);
        c.m_Temperature = m_Temperature;
        // With a set pressure of 10 the relief acts above 11. At 10.8 it stays shut, and the vent
        // stream is cleared so that no flow from an earlier step remains in it.
        if (setP != 0.0 && c.m_Pressure > 1.1 * setP) {
            // The relief starts from the contents as they were at the start of the step.
            relief.m_Pressure = setP;
            m_ErrorCode = CalcReliefVent(1, relief, c, data);
            if (m_ErrorCode != 0)
                return m_ErrorCode;
        } else if (setP != 0.0) {
            ClearVentStream(data);
        }
        // Worked out after the relief, from the contents that remain. A missing phase just has
        // volume 0 here; unlike at held pressure, missing liquid is no error.
        v.m_VapourVolume = 0.0;
        if (c.m_VapMoles != 0.0) {
            const double rho = vapourDensity();
            v.m_VapourVolume =
                rho != 0.0
                    ? c.m_VapMoles *
                          CalcMeanMolarMass(ctlVleAmounts(c.m_VapCompMoles, nc), c.m_VapMoles) / rho
                    : 0.0;
        }
        v.m_LiquidVolume = 0.0;
        if (c.m_LiqMoles != 0.0) {
            m_LiquidMW = CalcMeanMolarMass(ctlVleAmounts(c.m_LiqCompMoles, nc), c.m_LiqMoles);
            m_LiquidDensity = liquidDensity();
            v.m_LiquidVolume =
                m_LiquidDensity != 0.0 ? c.m_LiqMoles * m_LiquidMW / m_LiquidDensity : 0.0;
        }
    }

    // S13: the results and the product streams.
    m_CumReactionHeat += m_TimeStep * m_ReactionHeatRate;
    m_CumHeatTransferred += m_TimeStep * s.m_HeatDuty;
    // The rate is the draw fixed at the start of the step, but composition, enthalpy, temperature
    // and pressure are those after the flash. The tiny flow in place of 0 keeps a usable
    // composition in the stream.
    if (vapOut && m_VapDrawUnits != 3) {
        if (dv == 0.0)
            dv = 1e-7;
        vapOut->PutTemperature(m_Temperature);
        vapOut->PutPressure(m_Pressure);
        for (unsigned i = 0; i < nc; ++i) {
            vd[i] = c.m_VapMoles != 0.0 ? double(c.m_VapCompMoles[i]) / c.m_VapMoles * dv : 0.0;
            vapOut->PutCompFlowRate(id(i), vd[i]);
        }
        vapOut->PutTotalFlow(dv);
        vapOut->PutHeatRate(c.m_VapMoles != 0.0 ? c.m_VapEnthalpy / c.m_VapMoles * dv : 0.0);
        vapOut->PutMoleVaporFrac(1.0);
    }
    // When one stream serves as both products, the vapour values stay and the liquid does not
    // overwrite them.
    if (liqOut && liqOut != vapOut) {
        if (dl == 0.0)
            dl = 1e-7;
        liqOut->PutTemperature(m_Temperature);
        liqOut->PutPressure(m_Pressure);
        for (unsigned i = 0; i < nc; ++i)
            liqOut->PutCompFlowRate(
                id(i), c.m_LiqMoles != 0.0 ? double(c.m_LiqCompMoles[i]) / c.m_LiqMoles * dl : 0.0);
        liqOut->PutHeatRate(c.m_LiqMoles != 0.0 ? c.m_LiqEnthalpy / c.m_LiqMoles * dl : 0.0);
        liqOut->PutTotalFlow(dl);
    }
    // These calls come last, once the charge, the volumes and the product streams hold their final
    // values.
    BuildReactorDataArray(data, 299);
    BuildReactorDataArray(data, 300);
    return m_ErrorCode;
}

} // namespace vq4
