// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's time-zero state: the initial charge turned into the reactor contents by
/// the flash of the pressure, phase and thermal-mode options, the liquid checked against the
/// vessel, the vapour that a held pressure cannot keep vented in the first step.
#include "compdb/NkCompArray.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>
#include <vector>

namespace vq4 {

namespace {

/// Engine work arrays: the engine's flashes fill whole component and species rows.
constexpr std::size_t FlashRow = 200;

// Holds the results of one time-zero flash, whichever of the three flash routines runs. The rows
// start at zero, so components beyond the charge's stay zero in the feed. The members t and p
// receive results only when the flash solves for them; the flash at given temperature and pressure
// leaves them at 0.
struct TimeZeroFlash
{
    std::vector<float> feed = std::vector<float>(FlashRow), vap = std::vector<float>(FlashRow),
                       liq = std::vector<float>(FlashRow), work = std::vector<float>(FlashRow),
                       species = std::vector<float>(FlashRow);
    float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0, t = 0, p = 0;
};

// Entries of n past the end of v stay zero.
NkVector asVector(const std::vector<float>& v, unsigned n)
{
    NkVector out(int(n), 0.0);
    for (unsigned i = 0; i < n && i < v.size(); ++i)
        out[int(i)] = double(v[i]);
    return out;
}

} // namespace

// Loads the charge record, fixes temperature, pressure and phases by the options, then refreshes
// the streams, properties and stored data. A failed volume flash returns at once with 99 or 100
// and skips all of that; codes 13 and 21 are reported but the method runs on to the end. Without a
// charge record the contents are used as they stand.
int DyBatRxt::SetupInitialCharge(UnitOpDataArray* data)
{
    m_ErrorCode = 0;
    m_FirstStep = 1;
    BatchCharge& c = *m_Charge;
    BatchSpec& s = *m_Spec;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    // With no data the charge ID keeps the value it already has.
    if (data)
        data->UnloadUIntObj(c.m_ChargeID, BatchParam(12));

    TimeZeroFlash f;
    // The flash's phases into the contents.
    auto takePhases = [&]() {
        for (unsigned i = 0; i < nc; ++i) {
            c.m_VapCompMoles[i] = f.vap[i];
            c.m_LiqCompMoles[i] = f.liq[i];
            c.m_FlashWork[i] = f.work[i];
        }
        for (unsigned i = 0; i < m_NumSpecies && i < FlashRow; ++i)
            c.m_Species[i] = f.species[i];
        c.m_VapFraction = f.vfrac;
        c.m_VapMoles = f.vflow;
        c.m_LiqMoles = f.lflow;
        c.m_VapEnthalpy = f.hv;
        c.m_LiqEnthalpy = f.hl;
    };
    // Liquid density and volume; message 21 when the liquid does not fit.
    auto liquidVolume = [&]() {
        std::vector<float> liq(c.m_LiqCompMoles);
        liq.resize(FlashRow, 0.0f);
        float rho = 0.0f;
        LDense(liq.data(), c.m_Temperature, m_Pressure, &rho);
        m_LiquidDensity = double(rho);
        const double mw = CalcMeanMolarMass(asVector(c.m_LiqCompMoles, nc), c.m_LiqMoles);
        // Moles times molar mass over density, as in 50 times 18 over 60 = 15; no liquid or no
        // density gives 0.
        v.m_LiquidVolume =
            c.m_LiqMoles != 0.0 && rho > 0.0f ? c.m_LiqMoles * mw / double(rho) : 0.0;
        if (v.m_LiquidVolume > s.m_ReactorVolume) {
            m_ErrorCode = 21;
            ReportBatchMessage(21, BatchNoValue, 0.0);
            return false;
        }
        return true;
    };

    {
        StreamInput store(0);
        const std::unique_ptr<StreamDataArray> rec(
            c.m_ChargeID != 0 ? store.LoadData(c.m_ChargeID, -int(c.m_ChargeID), "") : nullptr);
        // The store can be closed here because the loaded record is held separately by rec until
        // the end of the block.
        store.Close();
        if (rec) {
            // The record's total and component flows are taken as the amounts held in the vessel,
            // not as rates.
            c.m_Moles = rec->GetTotalFlow();
            for (unsigned i = 0; i < nc; ++i) {
                const double flow = rec->GetCompFlowRate(comps()->GetCompID(int(i)));
                m_ChargeCompFlows[int(i)] = flow;
                c.m_CompMoles[i] = float(flow);
                f.feed[i] = float(flow);
            }
            c.m_Temperature = rec->GetTemperature();
            c.m_Pressure = rec->GetPressure();
            // With a specified pressure, that value replaces the one in the record, in both
            // copies.
            if (m_CalcPressure == 0) {
                m_Pressure = s.m_Pressure;
                c.m_Pressure = m_Pressure;
            }
            // The record's heat rate is taken as the total enthalpy of the charge; it is an input
            // to the flashes below.
            c.m_Enthalpy = rec->GetHeatRate();

            if (m_CalcPressure == 1) {
                m_Temperature = c.m_Temperature;
                m_Pressure = c.m_Pressure;
                if (s.m_TwoPhase == 0) {
                    // A charge that must stay liquid cannot lie below its bubble point, so the
                    // pressure is raised if needed: a record at 15 with a bubble pressure of 20
                    // starts at 20, while a bubble pressure of 10 leaves it at 15.
                    const double pb = GetBubbleP(f.feed.data(), m_Temperature, m_Pressure);
                    if (pb > m_Pressure) {
                        m_Pressure = pb;
                        c.m_Pressure = pb;
                    }
                    c.m_VapFraction = 0.0;
                    float h = 0.0f;
                    // Follows the pressure adjustment because the enthalpy is evaluated at the
                    // adjusted pressure.
                    Enthalpy(f.feed.data(), m_Temperature, m_Pressure, 0, &h);
                    c.m_Enthalpy = double(h);
                    c.m_VapMoles = 0.0;
                    c.m_LiqMoles = c.m_Moles;
                    c.m_VapEnthalpy = 0.0;
                    c.m_LiqEnthalpy = double(h);
                    for (unsigned i = 0; i < nc; ++i) {
                        c.m_VapCompMoles[i] = 0.0f;
                        c.m_LiqCompMoles[i] = c.m_CompMoles[i];
                    }
                } else {
                    // In modes 0 and 3 the temperature is known, so the vessel volume fixes the
                    // pressure. In the other modes volume and enthalpy together fix both
                    // temperature and pressure.
                    const bool knownT = s.m_ThermalMode == 0 || s.m_ThermalMode == 3;
                    unsigned status = 0;
                    if (knownT) {
                        status = VolTFlash(f.feed.data(), m_Temperature, s.m_ReactorVolume, 0,
                                           m_Pressure, 1e-5, f.vap.data(), f.liq.data(), &f.vflow,
                                           &f.lflow, &f.p, &f.hv, &f.hl, &f.htot, f.work.data(),
                                           &f.vfrac, f.species.data());
                    } else {
                        short stop = 0;
                        status =
                            HVolFlashP(f.feed.data(), s.m_ReactorVolume, c.m_Enthalpy,
                                       m_Temperature, m_Pressure, 1e-5, 1, f.vap.data(),
                                       f.liq.data(), &f.vflow, &f.lflow, &f.hv, &f.hl, &f.t, &f.p,
                                       &f.vfrac, f.work.data(), &stop, f.species.data(), 0.0);
                    }
                    if (status != 0) {
                        m_ErrorCode = knownT ? 99 : 100;
                        ReportBatchMessage(m_ErrorCode, BatchNoValue, 0.0);
                        return m_ErrorCode;
                    }
                    // Takes over what the chosen flash solved for: the enthalpy when the
                    // temperature was known, the temperature when the enthalpy was.
                    if (knownT) {
                        c.m_Enthalpy = f.htot;
                    } else {
                        m_Temperature = f.t;
                        c.m_Temperature = f.t;
                    }
                    m_Pressure = f.p;
                    c.m_Pressure = f.p;
                    takePhases();
                }
                // The result is not needed here because nothing is vented when the pressure is
                // calculated; too much liquid still leaves code 21.
                liquidVolume();
            } else {
                m_Temperature = c.m_Temperature;
                const unsigned status =
                    TPFlash(f.feed.data(), c.m_Enthalpy, c.m_Temperature, c.m_Pressure,
                            f.vap.data(), f.liq.data(), &f.vflow, &f.lflow, &f.hv, &f.hl, &f.htot,
                            &f.vfrac, f.work.data(), &f.dh, f.species.data());
                // A failure here leaves the phases untouched and falls through to the stream
                // update and store below.
                if (status != 0) {
                    m_ErrorCode = 13;
                    ReportBatchMessage(13, BatchNoValue, 0.0);
                } else {
                    m_Pressure = c.m_Pressure;
                    takePhases();
                    c.m_Enthalpy = f.htot;
                    // Venting needs the liquid volume, so the check comes first. It applies where
                    // the contents may hold vapour and the pressure is held.
                    if (liquidVolume() && s.m_TwoPhase == 1)
                        ventTimeZeroVapour();
                }
            }
        }
    }

    UpdateChargeStreams(data);
    // An isothermal temperature of 0.0 counts as not given and takes the charge's. Saving it in
    // the spec lets later steps restore the same value.
    if (s.m_ThermalMode == 0) {
        if (s.m_IsoTemp == 0.0)
            s.m_IsoTemp = c.m_Temperature;
        m_Temperature = s.m_IsoTemp;
    }
    std::vector<float> liq(c.m_LiqCompMoles);
    liq.resize(FlashRow, 0.0f);
    // The liquid property calls are skipped when there is no liquid, and the old values stay.
    if (c.m_LiqMoles != 0.0) {
        m_HoldupCp = double(Cp(liq.data(), c.m_Temperature, c.m_Pressure, 0));
        m_BulkViscosity = double(LVisco(liq.data(), c.m_Temperature, c.m_Pressure));
        m_SurfaceTension = double(SurfaceTension(liq.data(), c.m_Temperature, c.m_Pressure));
    }
    if (data) {
        // Both snapshots are built before the store, so that the stored data include them.
        BuildReactorDataArray(data, 299);
        // The liquid snapshot refreshes the liquid density and molar mass.
        BuildReactorDataArray(data, 300);
        UnitOpInput input(2);
        input.StoreData(data);
    }
    return m_ErrorCode;
}

// Needs the liquid volume and the flashed phases in place. If liquid and vapour together exceed
// the vessel, the excess vapour leaves through the first product stream, spread evenly over the
// first time step. Temperature and pressure are not changed.
void DyBatRxt::ventTimeZeroVapour()
{
    BatchCharge& c = *m_Charge;
    VesselSpec& v = *m_Vessel;
    const unsigned nc = m_NumComps;
    std::vector<float> vap(c.m_VapCompMoles);
    vap.resize(FlashRow, 0.0f);
    float rhoV = 0.0f;
    VDense(vap.data(), c.m_Temperature, m_Pressure, &rhoV);
    const double mv = CalcMeanMolarMass(asVector(c.m_VapCompMoles, nc), c.m_VapMoles);
    // Vapour volume by the same rule as the liquid's: 0.5 moles of molar mass 20 at density 0.2
    // fill 50.
    const double vv = c.m_VapMoles != 0.0 && rhoV > 0.0f ? c.m_VapMoles * mv / double(rhoV) : 0.0;
    const double vt = v.m_LiquidVolume + vv;
    v.m_VapourVolume = vv;
    StreamDataArray* product = m_ProductStreams.empty() ? nullptr : m_ProductStreams[0];
    // Without a product stream there is nowhere to vent to, so the contents stay whole and the
    // vapour volume stays as calculated.
    if (!product)
        return;
    const double vapMoles = c.m_VapMoles;
    if (m_Spec->m_ReactorVolume < vt) {
        const double dt = m_TimeStep;
        const double excess = vt - m_Spec->m_ReactorVolume;
        // The vapour is left the space above the liquid. With a vessel of 100, liquid 60 and
        // vapour 50, the excess is 10 and 40 remains.
        v.m_VapourVolume = m_Spec->m_ReactorVolume - v.m_LiquidVolume;
        // Turns the excess volume into a molar rate over one step: 10 times 0.2 over 20 over a
        // step of 0.1 gives 1.0. A zero molar mass or step gives no vent.
        double rate = mv != 0.0 && dt != 0.0 ? excess * double(rhoV) / mv / dt : 0.0;
        // The vent cannot take more than the vapour present, which keeps the remaining moles from
        // going negative.
        if (vapMoles - rate * dt < 0.0)
            rate = vapMoles / dt;
        double sum = 0.0;
        for (unsigned i = 0; i < nc; ++i) {
            // Vented vapour has the make-up of the vapour held, so the mole fractions left behind
            // do not change. The overall component moles are rebuilt from the two phases.
            const double fi = vapMoles != 0.0 ? double(c.m_VapCompMoles[i]) / vapMoles * rate : 0.0;
            product->PutCompFlowRate(comps()->GetCompID(int(i)), fi);
            c.m_VapCompMoles[i] = float(double(c.m_VapCompMoles[i]) - fi * dt);
            c.m_CompMoles[i] = c.m_VapCompMoles[i] + c.m_LiqCompMoles[i];
            sum += fi;
        }
        (void)sum;
        // The vent carries its share of the vapour enthalpy: rate 1.0 on 0.5 moles holding 100
        // gives 200, and over a step of 0.1 it removes 20 from both the vapour and the total.
        const double hv = vapMoles != 0.0 ? rate / vapMoles * c.m_VapEnthalpy : 0.0;
        product->PutHeatRate(hv);
        product->PutPressure(c.m_Pressure);
        product->PutTemperature(c.m_Temperature);
        product->PutTotalFlow(rate);
        product->PutMoleVaporFrac(1.0);
        // At rate 1.0 and step 0.1, 0.5 moles fall to 0.4; the total and the vapour fraction must
        // follow from this new value.
        c.m_VapMoles = vapMoles - rate * dt;
        c.m_Moles = c.m_LiqMoles + c.m_VapMoles;
        c.m_VapFraction = c.m_Moles != 0.0 ? c.m_VapMoles / c.m_Moles : 0.0;
        if (c.m_VapFraction < 0.0)
            c.m_VapFraction = 0.0;
        c.m_Enthalpy -= hv * dt;
        c.m_VapEnthalpy -= hv * dt;
        return;
    }
    // The vessel keeps its vapour: the product carries a token flow of the vapour's make-up.
    const double token = 1e-7;
    // The token flow is not subtracted from the contents. With no vapour moles there is no make-up
    // to divide out, so component flows are not written.
    for (unsigned i = 0; i < nc && vapMoles != 0.0; ++i)
        product->PutCompFlowRate(comps()->GetCompID(int(i)),
                                 double(c.m_VapCompMoles[i]) / vapMoles * token);
    product->PutHeatRate(vapMoles != 0.0 ? c.m_VapEnthalpy / vapMoles * token : 0.0);
    product->PutPressure(c.m_Pressure);
    product->PutTemperature(c.m_Temperature);
    product->PutTotalFlow(token);
    product->PutMoleVaporFrac(1.0);
}

} // namespace vq4
