// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One time step of the dynamic vessel: the feed and the outflows of the step, the flash that
/// settles the new contents (at the vessel's volume, or at the held pressure with the vapour
/// vented), the light and heavy liquid split, the phase volumes, the heat duty and the outlets.
#include "basekit/MsgBoxes.h"
#include "basekit/RunFlags.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "engine/records.h"
#include "previous/dynvessel4/DynVesselKeys.h"
#include "previous/dynvessel4/DynVesselModel.h"
#include "previous/dynvessel4/VesselRelief.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/StreamReflash.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <numeric>

namespace vq4 {

namespace {

// Component ID that SplitLiquid looks up in the component list to find the one slot that is shared
// between light and heavy liquid when only the immiscible flag is set.
constexpr unsigned DvWaterID = 62;

// Adds up in double so that many small float amounts keep their precision. The vector must hold at
// least n entries; n of 0 or less gives 0.
double dvSum(const std::vector<float>& v, int n)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += v[std::size_t(i)];
    return s;
}

} // namespace

// Mole-weighted average when the divisor is the sum of the amounts: amounts 2 and 6 with weights
// 18 and 44 and divisor 8 give 0.25 * 18 + 0.75 * 44 = 37.5. A divisor of 0 or absent component
// data gives 0, so callers test the result before dividing by it.
double DynVesselModel::MolecularWeight(const std::vector<float>& amounts, double divisor) const
{
    if (divisor == 0.0 || !m_CompData)
        return 0.0;
    double mw = 0.0;
    for (int i = 0; i < m_NumComps && i < m_CompData->GetSize(); ++i)
        mw += amounts[std::size_t(i)] / divisor * m_CompData->GetMW(i);
    return mw;
}

// Gets density and molecular weight of each phase at the charge's temperature and pressure, and
// the volumes from them. The volumes are members of the model, not of the charge: a call on a
// local charge, as in ReliefStep, overwrites them as well. Phase amounts, temperature and pressure
// must be set first.
void DynVesselModel::PhaseVolumes(VesselCharge& c)
{
    struct Phase
    {
        double moles;
        std::vector<float>* comp;
        double *density, *mw, *volume;
        bool vapour;
    };
    Phase phases[3] = {
        {c.m_VapMoles, &c.m_VapCompMoles, &c.m_VapDensity, &c.m_VapMW, &m_VapVolume, true},
        {c.m_LightMoles, &c.m_LightCompMoles, &c.m_LightDensity, &c.m_LightMW, &m_LightVolume,
         false},
        {c.m_HeavyMoles, &c.m_HeavyCompMoles, &c.m_HeavyDensity, &c.m_HeavyMW, &m_HeavyVolume,
         false},
    };
    for (Phase& p : phases) {
        // An empty phase only has its volume cleared; its density and weight keep their former
        // values, so they say nothing about whether the phase exists.
        if (p.moles == 0.0) {
            *p.volume = 0.0;
            continue;
        }
        // The engine fills a float, which is then widened. The volume is weight / density * moles:
        // 10 moles of weight 18 at density 60 fill 18 / 60 * 10 = 3. A density of 0 gives volume 0
        // rather than a division by zero.
        float rho = 0.0f;
        if (p.vapour)
            VDense(p.comp->data(), c.m_Temperature, c.m_Pressure, &rho);
        else
            LDense(p.comp->data(), c.m_Temperature, c.m_Pressure, &rho);
        *p.density = rho;
        *p.mw = MolecularWeight(*p.comp, p.moles);
        *p.volume = rho != 0.0f ? *p.mw / rho * p.moles : 0.0;
    }
}

// Divides the liquid xIn into light and heavy in one of three ways, chosen by the engine's flags:
// undivided, water against the rest, or the engine's own two liquid compositions. On each path the
// two outputs add up to xIn per component, apart from rounding and a liquid below the threshold.
// Both vectors must already hold m_NumComps entries.
void DynVesselModel::SplitLiquid(const std::vector<float>& xIn,
                                 double t,
                                 double p,
                                 double hLiquid,
                                 std::vector<float>& light,
                                 std::vector<float>& heavy,
                                 double& hLight,
                                 double& hHeavy)
{
    const int n = m_NumComps;
    std::vector<float> x = xIn;
    std::fill(heavy.begin(), heavy.end(), 0.0f);
    hHeavy = 0.0;
    const double L = dvSum(x, n);
    // Less than this counts as no liquid at all: both phases and both enthalpies become 0, and
    // hLiquid is not handed on.
    if (L < 1e-08) {
        std::fill(light.begin(), light.end(), 0.0f);
        hLight = 0.0;
        return;
    }
    const int three = Get3PhaseFlag(), immiscible = GetWaterImmiscibleFlag();
    // With neither flag set the undivided liquid goes to the light side, whereas the two-phase
    // branch of afterFlash books it as heavy.
    if (!three && !immiscible) {
        light = x;
        hLight = hLiquid;
        return;
    }
    if (!three) {
        light = x;
        float water = 0.0f, s = 0.0f;
        Rmvwtr(light.data(), &water);
        Solwtr(light.data(), t, &s);
        const double W = water;
        // A is the liquid without water and W the water. D is the water that stays dissolved in A,
        // with s as its mole fraction there: D / (A + D) = s gives D = A * s / (1 - s). For L =
        // 100, W = 20 and s = 0.01, A is 80, D is 0.81 and the free water B is 19.19.
        const double A = std::max(0.0, L - W);
        double D = A * s;
        // Near s = 1 the divisor would approach 0, so D then stays at A * s.
        if (s < 0.999)
            D /= 1.0 - s;
        const double B = std::max(0.0, W - D);
        // Rmvwtr and Solwtr worked on this buffer, so the full liquid is put back before it is
        // divided.
        light = x;
        // Without free water, or with nothing but water, there is nothing to separate: both phases
        // get half of each component and so have the same composition.
        if (A == 0.0 || B == 0.0) {
            for (int i = 0; i < n; ++i)
                light[std::size_t(i)] = heavy[std::size_t(i)] = 0.5f * x[std::size_t(i)];
        } else {
            // Only the water slot is divided; the other components stay wholly in light, because
            // heavy was zeroed at the start. B and W - B add up to W again.
            for (int i = 0; i < n && m_CompData; ++i)
                if (m_CompData->GetCompID(i) == DvWaterID) {
                    heavy[std::size_t(i)] = float(B);
                    light[std::size_t(i)] = float(W - B);
                }
        }
    } else {
        float beta = 0.0f;
        std::vector<float> x1(light.size(), 0.0f), x2(light.size(), 0.0f);
        // The call is not given the liquid, so the compositions come from what the engine holds at
        // this moment. No other flash may run between the charge's flash and this point.
        GetGlobalX1X2(n, beta, x1.data(), x2.data());
        // A beta at either end means only one liquid was found. As in the water case it is then
        // halved, with both compositions set to the normalised liquid.
        if (beta == 0.0f || beta == 1.0f) {
            beta = 0.5f;
            const double sum = L;
            for (int i = 0; i < n; ++i)
                x1[std::size_t(i)] = x2[std::size_t(i)] =
                    sum > 0.0 ? float(x[std::size_t(i)] / (1e-22 + sum)) : 0.0f;
        }
        float rho1 = 0.0f, rho2 = 0.0f;
        LDense(x1.data(), t, p, &rho1);
        LDense(x2.data(), t, p, &rho2);
        const double mw1 = MolecularWeight(x1, dvSum(x1, n) + 1e-22);
        const double mw2 = MolecularWeight(x2, dvSum(x2, n) + 1e-22);
        if (mw2 / (rho2 + 1e-22) < mw1 / (rho1 + 1e-22)) {
            std::swap(x1, x2);
            // beta is the share of the liquid that belongs to x1, so it has to follow the
            // exchange: 0.3 becomes 0.7.
            beta = 1.0f - beta;
        }
        for (int i = 0; i < n; ++i) {
            const std::size_t k = std::size_t(i);
            double l = std::max(0.0, double(x1[k]) * beta * L);
            double h = std::max(0.0, double(x2[k]) * (1.0 - beta) * L);
            // The engine's compositions need not reproduce the liquid exactly. Scaling both parts
            // to the component's own amount keeps the balance: parts 3 and 6 of an amount of 10
            // become 3.33 and 6.67.
            const double sum = l + h;
            if (sum > 0.0) {
                l = l / sum * x[k];
                h = h / sum * x[k];
            } else if (x[k] > 0.0f) {
                // A component that neither composition contains would otherwise vanish from the
                // vessel; it goes to the heavy phase.
                h = x[k];
            }
            light[k] = float(l);
            heavy[k] = float(h);
        }
    }
    float phaseH = 0.0f;
    // Only the heavy phase is evaluated. The light one gets the remainder, so that the two always
    // add up to hLiquid.
    hHeavy = Enthalpy(heavy.data(), t, p, 0, &phaseH);
    hLight = hLiquid - hHeavy;
}

// Common end of the four flashes. The charge's temperature, pressure, total enthalpy and vapour
// enthalpy must be set before the call, since the liquid's enthalpy is the difference of the last
// two.
void DynVesselModel::afterFlash(VesselCharge& c,
                                const std::vector<float>& liquid,
                                double liquidMoles)
{
    const bool twoPhase = !m_ThreePhase && !m_Global3Phase && !m_GlobalImmiscible;
    const double hLiquid = c.m_Enthalpy - c.m_VapEnthalpy;
    if (twoPhase) {
        // A single liquid is kept as the heavy phase, so it leaves through outlet 2 and the light
        // outlet has nothing to draw from.
        c.m_LightMoles = 0.0;
        c.m_LightEnthalpy = 0.0;
        std::fill(c.m_LightCompMoles.begin(), c.m_LightCompMoles.end(), 0.0f);
        c.m_HeavyMoles = liquidMoles;
        c.m_HeavyEnthalpy = hLiquid;
        c.m_HeavyCompMoles = liquid;
    } else {
        SplitLiquid(liquid, c.m_Temperature, c.m_Pressure, hLiquid, c.m_LightCompMoles,
                    c.m_HeavyCompMoles, c.m_LightEnthalpy, c.m_HeavyEnthalpy);
        c.m_LightMoles = dvSum(c.m_LightCompMoles, m_NumComps);
        // Taken as the remainder rather than summed, so that light and heavy together match the
        // liquid moles of the flash.
        c.m_HeavyMoles = liquidMoles - c.m_LightMoles;
    }
    PhaseVolumes(c);
}

// Flash at given temperature and pressure. The enthalpy found by the flash replaces h in the
// charge, so a caller that needs its own value must restore it, as StepHeatDuty does. On failure
// the engine's code is returned and the charge already carries the new t, p and h.
int DynVesselModel::FlashTP(VesselCharge& c, double t, double p, double h, double& extra)
{
    c.m_Temperature = t;
    c.m_Pressure = p;
    c.m_Enthalpy = h;
    std::vector<float> liquid(c.m_CompMoles.size(), 0.0f);
    float V = 0, L = 0, hv = 0, hl = 0, htot = 0, vf = 0, dh = 0;
    // The engine's flash gives no enthalpies for an enthalpy argument of 0: the charge's own
    // (any value but 0) is passed, whose difference to the result comes back in dh.
    const double hin = h != 0.0 ? h : 1.0;
    const unsigned r =
        TPFlash(c.m_CompMoles.data(), hin, t, p, c.m_VapCompMoles.data(), liquid.data(), &V, &L,
                &hv, &hl, &htot, &vf, c.m_FlashWork.data(), &dh, c.m_Electrolytes.data());
    extra = dh;
    if (r != 0) {
        ReportMessage(26);
        return int(r);
    }
    c.m_VapMoles = V;
    c.m_VapEnthalpy = hv;
    c.m_Enthalpy = htot;
    c.m_VapFraction = vf;
    // Summed from the components, so that a total carried along by rates cannot drift away from
    // them.
    c.m_Moles = dvSum(c.m_CompMoles, m_NumComps);
    afterFlash(c, liquid, L);
    // The vent works on *m_Charge, not on c. While the pressure is held, c must therefore be the
    // model's own charge; the local copy in ReliefStep is flashed only when it is not held.
    if (m_PressureHeld)
        VentForConstantPressure();
    return 0;
}

// Flash at given enthalpy and pressure: t is only the starting value, and the temperature found
// goes into the charge. On failure the temperature stays as it was, but pressure and enthalpy are
// already the new ones.
int DynVesselModel::FlashHP(VesselCharge& c, double t, double p, double h)
{
    c.m_Pressure = p;
    c.m_Enthalpy = h;
    std::vector<float> liquid(c.m_CompMoles.size(), 0.0f);
    float V = 0, L = 0, T = float(t), hv = 0, hl = 0, htot = 0, vf = 0;
    const unsigned r =
        HSPFlash(c.m_CompMoles.data(), p, h, 0, t, c.m_VapCompMoles.data(), liquid.data(), &V, &L,
                 &T, &hv, &hl, &htot, c.m_FlashWork.data(), &vf, c.m_Electrolytes.data());
    if (r != 0) {
        ReportMessage(26);
        return int(r);
    }
    c.m_Temperature = T;
    c.m_VapMoles = V;
    c.m_VapEnthalpy = hv;
    c.m_Enthalpy = htot;
    c.m_VapFraction = vf;
    c.m_Moles = dvSum(c.m_CompMoles, m_NumComps);
    afterFlash(c, liquid, L);
    if (m_PressureHeld)
        VentForConstantPressure();
    return 0;
}

// Flash at given temperature and volume, which finds the pressure. Unlike the two flashes at given
// pressure it never vents, and any engine failure comes back as 48. dh receives the enthalpy found
// less the one passed in.
int DynVesselModel::FlashVT(
    VesselCharge& c, double t, double p, double h, double volume, double& dh)
{
    c.m_Temperature = t;
    c.m_Enthalpy = h;
    c.m_LightEnthalpy = c.m_HeavyEnthalpy = 0.0;
    std::vector<float> liquid(c.m_CompMoles.size(), 0.0f);
    // P goes in as the starting value and comes back as the result. A pressure that is not above 0
    // is no usable start, so 14.7 stands in for it.
    float V = 0, L = 0, P = float(p > 0.0 ? p : 14.7), hv = 0, hl = 0, htot = 0, vf = 0;
    const unsigned r = VolTFlash(c.m_CompMoles.data(), t, volume, 0, P, 1e-05,
                                 c.m_VapCompMoles.data(), liquid.data(), &V, &L, &P, &hv, &hl,
                                 &htot, c.m_FlashWork.data(), &vf, c.m_Electrolytes.data());
    if (r != 0) {
        ReportMessage(48);
        return 48;
    }
    c.m_Pressure = P;
    c.m_VapMoles = V;
    c.m_VapEnthalpy = hv;
    dh = htot - h;
    c.m_Enthalpy = htot;
    c.m_VapFraction = vf;
    c.m_Moles = dvSum(c.m_CompMoles, m_NumComps);
    afterFlash(c, liquid, L);
    return 0;
}

// Flash at given enthalpy and volume, which finds temperature and pressure together; t and p are
// only starting values. The charge keeps exactly the h passed in, which lets StepHeatDuty carry
// its energy balance from step to step. Any engine failure comes back as 49.
int DynVesselModel::FlashHV(VesselCharge& c, double t, double p, double h, double volume)
{
    c.m_Enthalpy = h;
    c.m_LightEnthalpy = c.m_HeavyEnthalpy = 0.0;
    std::vector<float> liquid(c.m_CompMoles.size(), 0.0f);
    float V = 0, L = 0, hv = 0, hl = 0, T = float(t), P = float(p > 0.0 ? p : 14.7), vf = 0;
    short stop = 0;
    const unsigned r = HVolFlashP(c.m_CompMoles.data(), volume, h, t, P, 1e-05, 1,
                                  c.m_VapCompMoles.data(), liquid.data(), &V, &L, &hv, &hl, &T, &P,
                                  &vf, c.m_FlashWork.data(), &stop, c.m_Electrolytes.data(), 0.0);
    if (r != 0) {
        ReportMessage(49);
        return 49;
    }
    c.m_Temperature = T;
    c.m_Pressure = P;
    c.m_VapMoles = V;
    c.m_VapEnthalpy = hv;
    c.m_VapFraction = vf;
    c.m_Moles = dvSum(c.m_CompMoles, m_NumComps);
    afterFlash(c, liquid, L);
    return 0;
}

// Finds the vapour that no longer fits in the vessel at the held pressure, takes it out of the
// charge within the step and writes the vapour outlet at once. RemoveOutflows and SetOutletStreams
// skip that outlet while the pressure is held, so the vapour is not removed or written twice.
void DynVesselModel::VentForConstantPressure()
{
    VesselCharge& c = *m_Charge;
    double needed = m_VapVolume;
    // With the level maintained, a liquid counts with its set volume at most, so liquid standing
    // above the set level does not push out vapour.
    needed += m_MaintainLevel ? std::min(m_LightVolume, m_SetLightVolume) : m_LightVolume;
    needed += m_MaintainLevel ? std::min(m_HeavyVolume, m_SetHeavyVolume) : m_HeavyVolume;
    StreamDataArray* vapour = outlet(0);
    m_Outflow[0] = 0.0;
    m_OutflowHeat[0] = 0.0;
    std::vector<double> comp(std::size_t(std::max(m_NumComps, 0)), 0.0);
    // A vapour volume other than 0 also means vapour moles other than 0, since PhaseVolumes clears
    // the volume of an empty phase; the divisions by nV below rely on that.
    if (m_VapVolume != 0.0 && needed > m_VesselVolume && c.m_VapMW != 0.0 && m_TimeStep > 0.0) {
        const double nV = c.m_VapMoles;
        // The surplus volume as a molar rate over the step: 120 needed in a vessel of 100, with
        // density 0.5, weight 25 and a step of 0.1, gives 20 * 0.5 / 25 / 0.1 = 40 / 10 = 4 per
        // unit of time.
        double F = (needed - m_VesselVolume) * c.m_VapDensity / c.m_VapMW / m_TimeStep;
        // No more than the whole vapour can leave in one step.
        F = std::min(F, nV / m_TimeStep);
        // Heat and component rates use the vapour before the removal; they have to be worked out
        // before the amounts below are reduced.
        const double heat = c.m_VapEnthalpy / nV * F;
        for (int i = 0; i < m_NumComps; ++i)
            comp[std::size_t(i)] = c.m_VapCompMoles[std::size_t(i)] / nV * F;
        // Phase and total are reduced by the same amount, so the component totals already exclude
        // the vent and callers must not subtract it again.
        c.m_VapMoles -= m_TimeStep * F;
        c.m_Moles -= m_TimeStep * F;
        c.m_VapEnthalpy -= m_TimeStep * heat;
        c.m_Enthalpy -= m_TimeStep * heat;
        for (int i = 0; i < m_NumComps; ++i) {
            const std::size_t k = std::size_t(i);
            const double d = m_TimeStep * comp[k];
            c.m_VapCompMoles[k] = float(std::max(0.0, double(c.m_VapCompMoles[k]) - d));
            c.m_CompMoles[k] = float(std::max(0.0, double(c.m_CompMoles[k]) - d));
        }
        m_Outflow[0] = F;
        m_OutflowHeat[0] = heat;
        // The vapour volume still describes the state before the vent and is renewed from the
        // reduced moles.
        PhaseVolumes(c);
    }
    m_PhaseOut[0] = comp;
    if (vapour) {
        const NkCompArray* comps = GetCompArray();
        vapour->PutTemperature(c.m_Temperature);
        vapour->PutPressure(c.m_Pressure);
        vapour->PutMoleVaporFrac(1.0);
        vapour->PutTotalFlow(m_Outflow[0]);
        vapour->PutHeatRate(m_OutflowHeat[0]);
        for (int i = 0; i < m_NumComps && comps; ++i)
            vapour->PutCompFlowRate(comps->GetCompID(i), comp[std::size_t(i)]);
    }
}

// Takes one step's outflow from the phases of c and returns the rates, in total and per component.
// The charge's component totals, total moles and total enthalpy are left alone: each caller
// subtracts dt * out from the components itself and then settles the contents again.
void DynVesselModel::RemoveOutflows(VesselCharge& c, double& total, std::vector<double>& out)
{
    const double dt = m_TimeStep;
    out.assign(std::size_t(std::max(m_NumComps, 0)), 0.0);
    // Amounts, enthalpy and volume are pointers because the loop changes them; density and weight
    // are copies taken on entry.
    struct Phase
    {
        double* moles;
        double* enthalpy;
        std::vector<float>* comp;
        double density, mw;
        double* volume;
        double setVolume;
    };
    Phase phases[3] = {
        {&c.m_VapMoles, &c.m_VapEnthalpy, &c.m_VapCompMoles, c.m_VapDensity, c.m_VapMW,
         &m_VapVolume, 0.0},
        {&c.m_LightMoles, &c.m_LightEnthalpy, &c.m_LightCompMoles, c.m_LightDensity, c.m_LightMW,
         &m_LightVolume, m_SetLightVolume},
        {&c.m_HeavyMoles, &c.m_HeavyEnthalpy, &c.m_HeavyCompMoles, c.m_HeavyDensity, c.m_HeavyMW,
         &m_HeavyVolume, m_SetHeavyVolume},
    };
    total = 0.0;
    for (int k = 0; k < 3; ++k) {
        Phase& ph = phases[k];
        // While the pressure is held, entry 0 contains the component rates of the vent and must
        // survive.
        if (k > 0 || !m_PressureHeld)
            m_PhaseOut[k].assign(out.size(), 0.0);
        double F = 0.0;
        const double n = *ph.moles;
        const StreamDataArray* s = outlet(k);
        // An outlet stream connected to a vapour phase that is empty is reported, and the step
        // goes on without vapour outflow.
        if (k == 0) {
            if (n == 0.0 && s)
                ReportMessage(36);
            if (n == 0.0 || !s || m_PressureHeld) {
                // With the pressure held the vent takes the vapour; its rate stays.
                if (!m_PressureHeld)
                    m_Outflow[0] = 0.0;
                continue;
            }
        } else if (n == 0.0 || !s) {
            // Clears the rate of the last step, which would otherwise still count in the outflow
            // heat.
            m_Outflow[k] = 0.0;
            continue;
        }
        double excess = 0.0;
        if (k > 0) {
            // Liquid volume above the set level: 62 held against 50 set leaves 12, which outlet
            // kind 3 turns into a flow. Below the set level it is 0, so that outlet stops.
            excess = *ph.volume - ph.setVolume;
            if (m_MaintainLevel && excess > 0.0)
                *ph.volume = ph.setVolume;
            excess = std::max(0.0, excess);
        }
        const double rate = m_OutletRate[k];
        // Converts the given rate to moles per unit of time. Kind 0 is molar already, kind 1 is by
        // mass, kind 2 by volume, kind 3 drains the excess over the set level and kind 4 uses the
        // flow standing on the outlet stream. Any other kind gives no flow. With weight 18 and
        // density 60, a mass rate of 180 and a volume rate of 3 both give 10.
        switch (m_OutletKind[k]) {
        case 0:
            F = rate;
            break;
        case 1:
            F = ph.mw != 0.0 ? rate / ph.mw : 0.0;
            break;
        case 2: {
            double rho = ph.density;
            // The vapour density is taken afresh at the charge's present temperature and pressure,
            // and is stored in the charge too.
            if (k == 0) {
                float v = 0.0f;
                VDense(ph.comp->data(), c.m_Temperature, c.m_Pressure, &v);
                rho = c.m_VapDensity = v;
            }
            F = ph.mw != 0.0 ? rate * rho / ph.mw : 0.0;
            break;
        }
        case 3:
            // An excess of 12 at density 60 and weight 18 is 40 moles; over a step of 0.1 that is
            // a rate of 400, which clears it in one step. Vapour has no level and gets 0 here.
            F = k > 0 && ph.mw != 0.0 && dt > 0.0 ? excess * ph.density / ph.mw / dt : 0.0;
            break;
        case 4:
            F = s->GetTotalFlow();
            break;
        default:
            break;
        }
        // Limits the rate to what the phase holds, so the moles cannot turn negative. A negative
        // rate is then raised to 0, so an outlet never feeds the vessel.
        if (dt > 0.0)
            F = std::min(F, n / dt);
        F = std::max(F, 0.0);
        const double dN = dt * F;
        // Each component leaves in proportion to its share of the phase before the removal, so
        // that a phase emptied in the step takes all its components with it.
        for (int i = 0; i < m_NumComps; ++i) {
            const std::size_t j = std::size_t(i);
            // The division uses n, the moles before the removal, which the checks above have shown
            // not to be 0.
            const double share = (*ph.comp)[j] / n;
            out[j] += share * F;
            m_PhaseOut[k][j] = share * F;
            (*ph.comp)[j] = float(std::max(0.0, (*ph.comp)[j] - share * dN));
        }
        *ph.enthalpy -= *ph.enthalpy / n * dN;
        *ph.moles = std::max(0.0, n - dN);
        m_Outflow[k] = F;
        total += F;
    }
    for (int i = 0; i < m_NumComps; ++i)
        m_OutComp[std::size_t(i)] = float(out[std::size_t(i)]);
}

// Writes the step's outflows to the outlet streams and returns the stored result unchanged. It
// reads the rates RemoveOutflows left in m_Outflow and m_PhaseOut, so it has to follow the step.
int DynVesselModel::SetOutletStreams()
{
    const VesselCharge& c = *m_Charge;
    const NkCompArray* comps = GetCompArray();
    const double moles[3] = {c.m_VapMoles, c.m_LightMoles, c.m_HeavyMoles};
    const double heat[3] = {c.m_VapEnthalpy, c.m_LightEnthalpy, c.m_HeavyEnthalpy};
    for (int k = 0; k < 3; ++k) {
        StreamDataArray* s = outlet(k);
        // The vent has written the vapour stream itself, with the heat it actually took.
        if (!s || (k == 0 && m_PressureHeld))
            continue;
        const double F = m_Outflow[k];
        const double n = moles[k];
        s->PutTemperature(c.m_Temperature);
        s->PutPressure(c.m_Pressure);
        s->PutTotalFlow(F);
        s->PutMoleVaporFrac(k == 0 ? 1.0 : 0.0);
        s->PutHeatRate(n != 0.0 ? heat[k] / n * F : 0.0);
        // The components that left the holdup in the step, so that the outlets and the
        // contents balance exactly.
        for (int i = 0; i < m_NumComps && comps; ++i)
            s->PutCompFlowRate(comps->GetCompID(i), std::size_t(i) < m_PhaseOut[k].size()
                                                        ? m_PhaseOut[k][std::size_t(i)]
                                                        : 0.0);
    }
    return m_Result;
}

// Evaluates both liquid enthalpies from their compositions in three-phase mode, in place of the
// remainder that SplitLiquid assigned. The charge's total enthalpy is not adjusted.
void DynVesselModel::liquidEnthalpies()
{
    VesselCharge& c = *m_Charge;
    if (!m_ThreePhase)
        return;
    // Values outside the range become 0. A NaN does too, because both comparisons are false for
    // it.
    const auto bounded = [](double h) { return h > -1e20 && h < 1e20 ? h : 0.0; };
    float phaseH = 0.0f;
    c.m_LightEnthalpy =
        bounded(Enthalpy(c.m_LightCompMoles.data(), c.m_Temperature, c.m_Pressure, 0, &phaseH));
    if (m_NumElectrolytes == 0) {
        c.m_HeavyEnthalpy =
            bounded(Enthalpy(c.m_HeavyCompMoles.data(), c.m_Temperature, c.m_Pressure, 0, &phaseH));
    } else {
        // IonEnth works on doubles, so it gets a copy; whatever it writes there does not reach the
        // charge's electrolytes.
        std::vector<double> ions(c.m_Electrolytes.begin(), c.m_Electrolytes.end());
        c.m_HeavyEnthalpy =
            bounded(IonEnth(c.m_HeavyCompMoles.data(), c.m_Temperature, ions.data()));
    }
}

// Combines the model's geometry with the fire entries of the unit's data. The liquid height is the
// one the level members hold at the call; both step methods call levels() only at their end, after
// the fire heat has been used.
double DynVesselModel::VesselFireHeat(UnitOpDataArray* data)
{
    VesselFireInput in;
    in.fireModel = DynVesselInt(data, DV_DIERS_FIRE_MODEL);
    in.diameter = m_Diameter;
    in.length = m_Length;
    in.headRatio = m_HeadRatio;
    in.horizontal = m_Orientation;
    in.headType = m_HeadType;
    in.liquidHeight = m_LightLevel + m_HeavyLevel;
    in.elevation = DynVesselReal(data, DV_DIERS_ELEVATION);
    in.envFactor = DynVesselReal(data, DV_DIERS_ENV_FACTOR);
    in.fireFacility = DynVesselInt(data, DV_DIERS_FIRE_FACILITY);
    in.maxPressure = DynVesselReal(data, DV_DIERS_MAX_PRESSURE);
    in.chargePressure = m_Charge->m_Pressure;
    return FireHeat(in);
}

// Writes the relief rates to the last outlet. A closed relief first clears them, which also takes
// its heat out of the duty worked out in StepFixedTemperature.
void DynVesselModel::UpdateReliefStream(double setPressure, double pressure)
{
    const bool open = ReliefOpen(pressure, setPressure);
    if (!open) {
        m_ReliefComp.assign(std::size_t(std::max(m_NumComps, 0)), 0.0);
        m_ReliefHeat = m_ReliefVapFraction = 0.0;
    }
    StreamDataArray* relief = m_Outlets.empty() ? nullptr : m_Outlets.back();
    if (!relief)
        return;
    const NkCompArray* comps = GetCompArray();
    // The total is added up from the component rates written, so the stream's total flow agrees
    // with its components.
    double total = 0.0;
    for (int i = 0; i < m_NumComps && comps; ++i) {
        const double f = std::size_t(i) < m_ReliefComp.size() ? m_ReliefComp[std::size_t(i)] : 0.0;
        relief->PutCompFlowRate(comps->GetCompID(i), f);
        total += f;
    }
    relief->PutHeatRate(m_ReliefHeat);
    relief->PutMoleVaporFrac(m_ReliefVapFraction);
    if (open) {
        // The relief leaves at the vessel's state.
        relief->PutTotalFlow(total);
        relief->PutTemperature(m_Charge->m_Temperature);
        relief->PutPressure(m_Charge->m_Pressure);
    }
}

// Builds the engine's relief record from the unit's data and the model's state. Slots not set here
// stay 0 from the reset.
void DynVesselModel::FillDiersVector(UnitOpDataArray* data,
                                     DiersInputVector& v,
                                     double vapourFraction,
                                     double temperatureRise)
{
    v.Reset(0.0);
    // An entry of 0 counts as not given: the fallback is used and also written back to the data,
    // where later reads find it. A real 0 therefore cannot be entered for these keys.
    const auto withDefault = [&](unsigned key, double fallback) {
        double x = DynVesselReal(data, key);
        if (x == 0.0) {
            x = fallback;
            if (data)
                data->LoadFloatObj(DynVesselParam(key), x, 0);
        }
        return x;
    };
    // The head factor follows the engine's code, not the vessel's type: a flat head, type 4,
    // becomes code 3 and gets 0, while a conical one, type 3, becomes code 4 and keeps the initial
    // 1.
    const int head = DiersHeadCode(DynVesselInt(data, DV_HEAD_TYPE));
    double headFactor = 1.0;
    switch (head) {
    case 0:
        headFactor = 0.5;
        break;
    case 1:
        headFactor = 1.0;
        break;
    case 2:
        headFactor = 0.27;
        break;
    case 3:
        headFactor = 0.0;
        break;
    default:
        break;
    }
    const double setPressure = DynVesselReal(data, DV_DIERS_SET_PRESSURE);
    // The minus sign makes RunDiers hand over the contents as a stream of their own. The charge's
    // record ID must be above 0 for that, as minus 0 does not count as negative.
    v[0] = -double(chargeRecID(data, DV_CURRENT_CHARGE_ID));
    v[1] = 3.0;
    v[2] = DynVesselReal(data, DV_VESSEL_DIAMETER);
    v[3] = DynVesselReal(data, DV_CYLINDER_LENGTH);
    v[4] = DynVesselInt(data, DV_VESSEL_TYPE);
    v[5] = head;
    v[6] = headFactor;
    v[7] = DynVesselReal(data, DV_CALC_LIGHT_LEVEL) + DynVesselReal(data, DV_CALC_HEAVY_LEVEL);
    v[8] = vapourFraction;
    v[9] = DynVesselInt(data, DV_DIERS_VESSEL_MODEL);
    v[10] = withDefault(DV_DIERS_C0, 1.2);
    v[11] = DynVesselReal(data, DV_DIERS_NOZZLE_AREA);
    v[12] = DynVesselReal(data, DV_DIERS_DISCHARGE_COEFF);
    v[13] = DynVesselInt(data, DV_DIERS_VENT_MODEL);
    v[14] = setPressure;
    // The engine takes the overpressure in percent of the gauge set pressure: given so, its
    // relieving pressure is the vessel's pressure.
    const double gauge = setPressure - 14.696;
    // With a set pressure of 114.696 the gauge value is 100, so a vessel at 134.696 is 20 percent
    // over. A set pressure between 0 and 14.696 has no positive gauge value, and the percentage
    // refers to the absolute one: 12 against 10 is also 20 percent.
    const double over = m_CurPressure - setPressure;
    v[15] = gauge > 0.0         ? 100.0 * over / gauge
            : setPressure > 0.0 ? 100.0 * over / setPressure
                                : 0.0;
    v[16] = DynVesselReal(data, DV_DIERS_BACK_PRESSURE);
    v[17] = DynVesselInt(data, DV_DIERS_FIRE_MODEL);
    v[19] = DynVesselReal(data, DV_CALC_HEAT_DUTY);
    v[24] = DynVesselReal(data, DV_DIERS_ELEVATION);
    v[25] = DynVesselReal(data, DV_DIERS_ENV_FACTOR);
    v[26] = DynVesselInt(data, DV_DIERS_FIRE_FACILITY);
    v[27] = v[28] = temperatureRise;
    v[30] = DynVesselReal(data, DV_DIERS_KB);
    v[31] = withDefault(DV_DIERS_KP, 1.0);
    v[32] = withDefault(DV_DIERS_KW, 1.0);
    v[33] = withDefault(DV_DIERS_KV, 1.0);
    v[34] = 0.0;
    v[35] = 0.005;
    v[41] = DynVesselInt(data, DV_DIERS_RELIEF_DEVICE);
    // The head's code and factor are given a second time, just as FireHeat passes one head twice.
    v[43] = v[5];
    v[44] = v[6];
    v[49] = m_ReliefStreamID;
    v[51] = 0.0;
}

// Decides by m_CurPressure, which the step must have updated from its last flash. At a set
// pressure of 100 the relief is closed at 105 and open at 111. A set pressure of 0 means no relief
// device, and the relief stream and rates are left untouched.
int DynVesselModel::ReliefTest(UnitOpDataArray* data, const VesselCharge& copy, double tStart)
{
    const double setPressure = DynVesselReal(data, DV_DIERS_SET_PRESSURE);
    if (setPressure == 0.0)
        return 0;
    if (ReliefOpen(m_CurPressure, setPressure))
        return ReliefStep(data, copy, tStart);
    UpdateReliefStream(setPressure, m_CurPressure);
    return 0;
}

// Replaces the step just computed by one that starts from copy and is settled at the set pressure,
// then has the engine size the relief flow and removes it. What copy contains depends on the mode:
// with fixed temperature the feed is already in it, in heat duty mode it is not and is added here.
int DynVesselModel::ReliefStep(UnitOpDataArray* data, const VesselCharge& copy, double tStart)
{
    const double setPressure = DynVesselReal(data, DV_DIERS_SET_PRESSURE);
    // The pressure that opened the relief is needed at the end: the flashes below put the set
    // pressure into the charge, and with that value UpdateReliefStream would find the relief
    // closed and clear the rates.
    const double pressure = m_CurPressure;
    const double dt = m_TimeStep;
    VesselCharge& c = *m_Charge;
    double temperatureRise = 0.0;
    if (!m_HeatDutyMode) {
        // Discards the outflows and everything else the step did to the charge since the copy was
        // taken; the outflows are drawn again below.
        c = copy;
        c.m_Temperature = m_CurTemperature;
        c.m_Pressure = setPressure;
        double total = 0.0;
        std::vector<double> out;
        RemoveOutflows(c, total, out);
        for (int i = 0; i < m_NumComps; ++i) {
            float& z = c.m_CompMoles[std::size_t(i)];
            z = float(std::max(0.0, double(z) - dt * out[std::size_t(i)]));
        }
        double extra = 0.0;
        const int r = FlashTP(c, c.m_Temperature, setPressure, c.m_Enthalpy, extra);
        if (r != 0)
            return r;
    } else {
        // Works on a local charge, so a failed flash leaves *m_Charge as the step had it. The
        // model's phase volumes do change, because PhaseVolumes writes them.
        VesselCharge relief = copy;
        const NkCompArray* comps = GetCompArray();
        const StreamDataArray& in = *m_MixedInlet;
        for (int i = 0; i < m_NumComps && comps; ++i)
            relief.m_CompMoles[std::size_t(i)] +=
                float(dt * in.GetCompFlowRate(comps->GetCompID(i)));
        relief.m_Moles += dt * in.GetTotalFlow();
        relief.m_Enthalpy += dt * in.GetHeatRate();
        const int r = FlashHP(relief, m_CurTemperature, setPressure, relief.m_Enthalpy);
        if (r != 0)
            return r;
        double total = 0.0;
        std::vector<double> out;
        RemoveOutflows(relief, total, out);
        // What the outlets take leaves the component totals too, so that the contents and the
        // outlets balance.
        for (int i = 0; i < m_NumComps; ++i) {
            float& z = relief.m_CompMoles[std::size_t(i)];
            z = float(std::max(0.0, double(z) - dt * out[std::size_t(i)]));
        }
        c = relief;
        // Only this mode has a temperature rise to report; tStart is the temperature before the
        // step. With fixed temperature the value stays 0.
        temperatureRise = dt > 0.0 ? (c.m_Temperature - tStart) / dt / 6480.0 : 0.0;
    }
    // The record wants the vapour's share by volume, not by moles; it comes from the volumes the
    // last PhaseVolumes call left.
    const double all = m_VapVolume + m_LightVolume + m_HeavyVolume;
    DiersInputVector v;
    FillDiersVector(data, v, all > 0.0 ? m_VapVolume / all : 0.0, temperatureRise);

    // The contents as the engine's relief calculation reads a stream.
    SBUFFER contents {};
    double moles = 0.0;
    // At most 200 components are handed over, and the total is summed from exactly those, so that
    // it matches them.
    for (int i = 0; i < m_NumComps && i < 200; ++i) {
        contents.comp_flow[i] = c.m_CompMoles[std::size_t(i)];
        moles += c.m_CompMoles[std::size_t(i)];
    }
    contents.total_flow = float(moles);
    contents.temperature = float(c.m_Temperature);
    contents.pressure = float(c.m_Pressure);
    contents.vapor_fraction = float(c.m_VapFraction);
    contents.enthalpy = float(c.m_Enthalpy);
    contents.origin = 1;
    contents.flashed = 1;
    contents.comp_flow_basis = contents.total_flow_basis = -1;
    const DiersOutcome got = RunDiers(v, contents);

    // The relief rate at the vent inlet's quality: the vapour with the vapour's composition, the
    // rest with the liquids', no phase more than it holds in the step.
    m_ReliefComp.assign(std::size_t(std::max(m_NumComps, 0)), 0.0);
    m_ReliefHeat = m_ReliefVapFraction = 0.0;
    // The relief does not distinguish the two liquids: they leave as one mixture with their
    // combined composition and enthalpy.
    std::vector<float> liquid(c.m_CompMoles.size(), 0.0f);
    for (std::size_t i = 0; i < liquid.size(); ++i)
        liquid[i] = c.m_LightCompMoles[i] + c.m_HeavyCompMoles[i];
    const double nV = c.m_VapMoles, nL = dvSum(liquid, m_NumComps);
    const double mwV = MolecularWeight(c.m_VapCompMoles, nV), mwL = MolecularWeight(liquid, nL);
    // A negative rate counts as no relief, and the quality is brought into 0 to 1 before it
    // divides the rate.
    const double W = std::max(got.reliefRate, 0.0);
    double x = std::clamp(got.ventQuality, 0.0, 1.0);
    // A phase that is not there cannot supply its share. Without vapour everything is liquid, and
    // without liquid everything is vapour; with neither, x is 0 and the check on nL makes the
    // liquid rate 0 too.
    if (!(nV > 0.0 && mwV > 0.0))
        x = 0.0;
    if (!(nL > 0.0 && mwL > 0.0))
        x = nV > 0.0 && mwV > 0.0 ? 1.0 : 0.0;
    // The quality divides mass, so each part is converted with its own weight. A rate of 1000 at
    // quality 0.2 with weights 20 and 50 gives 200 / 20 = 10 vapour and 800 / 50 = 16 liquid, a
    // molar vapour fraction of 10 / 26 = 0.38.
    double fV = x > 0.0 ? W * x / mwV : 0.0;
    double fL = x < 1.0 && nL > 0.0 && mwL > 0.0 ? W * (1.0 - x) / mwL : 0.0;
    if (dt > 0.0) {
        fV = std::min(fV, nV / dt);
        fL = std::min(fL, nL / dt);
    }
    for (int i = 0; i < m_NumComps; ++i) {
        const std::size_t k = std::size_t(i);
        m_ReliefComp[k] = (fV > 0.0 ? fV * c.m_VapCompMoles[k] / nV : 0.0) +
                          (fL > 0.0 ? fL * liquid[k] / nL : 0.0);
    }
    const double hL = c.m_LightEnthalpy + c.m_HeavyEnthalpy;
    m_ReliefHeat = (fV > 0.0 ? c.m_VapEnthalpy / nV * fV : 0.0) + (fL > 0.0 ? hL / nL * fL : 0.0);
    m_ReliefVapFraction = fV + fL > 0.0 ? fV / (fV + fL) : 0.0;
    // Rates and heat have to be complete here, since the stream is written from the members.
    UpdateReliefStream(setPressure, pressure);
    return ApplyRelief();
}

// Takes the relief of one step out of the component totals and flashes again at unchanged
// temperature and pressure. The phases need no separate reduction because the flash rebuilds them,
// and the enthalpy becomes that of the remaining contents.
int DynVesselModel::ApplyRelief()
{
    VesselCharge& c = *m_Charge;
    const double dt = m_TimeStep;
    double moles = 0.0;
    for (int i = 0; i < m_NumComps; ++i) {
        float& z = c.m_CompMoles[std::size_t(i)];
        const double f = std::size_t(i) < m_ReliefComp.size() ? m_ReliefComp[std::size_t(i)] : 0.0;
        z = float(std::max(0.0, double(z) - dt * f));
        moles += z;
    }
    c.m_Moles = moles;
    double extra = 0.0;
    return FlashTP(c, c.m_Temperature, c.m_Pressure, c.m_Enthalpy, extra);
}

// Step at fixed temperature: adds the feed, flashes, draws the outflows, settles the rest and
// works out the duty backwards from the enthalpy balance. The relief is tested only when the
// pressure is not held. A flash or relief failure ends the step at once, before the duty is
// updated.
int DynVesselModel::StepFixedTemperature(UnitOpDataArray* data)
{
    VesselCharge& c = *m_Charge;
    const NkCompArray* comps = GetCompArray();
    const StreamDataArray& in = *m_MixedInlet;
    const double dt = m_TimeStep;
    int result = 0;
    // Enthalpy before the feed is added; the contents' gain in the duty is measured from here.
    const double h0 = c.m_Enthalpy;
    m_CurTemperature = c.m_Temperature;
    if (m_PressureHeld)
        m_CurPressure = c.m_Pressure;
    for (int i = 0; i < m_NumComps && comps; ++i)
        c.m_CompMoles[std::size_t(i)] += float(dt * in.GetCompFlowRate(comps->GetCompID(i)));
    c.m_Enthalpy += dt * in.GetHeatRate();
    c.m_Moles += dt * in.GetTotalFlow();
    double dh = 0.0;
    // At held pressure the flash also vents; otherwise the vessel's volume is fixed and the
    // pressure follows.
    result = m_PressureHeld
                 ? FlashTP(c, c.m_Temperature, c.m_Pressure, c.m_Enthalpy, dh)
                 : FlashVT(c, c.m_Temperature, c.m_Pressure, c.m_Enthalpy, m_VesselVolume, dh);
    if (result != 0)
        return result;
    // The state an opening relief starts again from: before the outflows and the fire heat.
    const VesselCharge reliefCopy = c;
    ProcessMessages();
    const double setPressure = DynVesselReal(data, DV_DIERS_SET_PRESSURE);

    double total = 0.0;
    std::vector<double> out;
    RemoveOutflows(c, total, out);
    // RemoveOutflows has reduced only the phases. The component totals must follow before the next
    // flash, which starts from them and would bring the removed material back.
    for (int i = 0; i < m_NumComps; ++i) {
        float& z = c.m_CompMoles[std::size_t(i)];
        z = float(std::max(0.0, double(z) - dt * out[std::size_t(i)]));
    }
    c.m_Moles = dvSum(c.m_CompMoles, m_NumComps);
    if (!m_PressureHeld) {
        if (setPressure != 0.0 && DynVesselInt(data, DV_DIERS_FIRE_MODEL) > 0)
            c.m_Enthalpy += dt * VesselFireHeat(data);
        result = FlashVT(c, c.m_Temperature, c.m_Pressure, c.m_Enthalpy, m_VesselVolume, dh);
        if (result != 0)
            return result;
        // ReliefTest and FillDiersVector read these members, so they have to be set before the
        // test.
        m_CurTemperature = c.m_Temperature;
        m_CurPressure = c.m_Pressure;
        result = ReliefTest(data, reliefCopy, m_CurTemperature);
        if (result != 0)
            return result;
    } else {
        // No second flash here: the phases stay as the outflows left them, and only their volumes
        // are renewed.
        PhaseVolumes(c);
        // The held pressure's contents: what the phases hold after the vent and the outflows.
        c.m_Enthalpy = c.m_VapEnthalpy + c.m_LightEnthalpy + c.m_HeavyEnthalpy;
    }
    // Has to come before the outflow heats, which use the liquid enthalpies.
    liquidEnthalpies();
    const double moles[3] = {c.m_VapMoles, c.m_LightMoles, c.m_HeavyMoles};
    const double enth[3] = {c.m_VapEnthalpy, c.m_LightEnthalpy, c.m_HeavyEnthalpy};
    for (int k = 0; k < 3; ++k) {
        if (k == 0 && m_PressureHeld)
            continue; // the vent's heat rate
        m_OutflowHeat[k] = moles[k] != 0.0 ? enth[k] / moles[k] * m_Outflow[k] : 0.0;
    }
    // Outlet heat 500, no relief, feed heat 300 and contents rising from 1000 to 1200 in a step of
    // 0.5 give a duty of 500 - 300 + 400 = 600.
    const double outHeat = m_OutflowHeat[0] + m_OutflowHeat[1] + m_OutflowHeat[2];
    // The duty that holds the temperature: what the outlets and the relief take away, less the
    // feed, plus the contents' gain.
    m_CalcHeatDuty =
        dt > 0.0 ? (outHeat + m_ReliefHeat - in.GetHeatRate()) + (c.m_Enthalpy - h0) / dt : 0.0;
    m_OverallHeat += m_CalcHeatDuty * dt;
    const int level = levels();
    if (level != 0)
        return level;
    return 0;
}

// Step with a given heat duty: the enthalpy balance is carried forward and the temperature follows
// from it. At free volume the feed, outflows, duty and fire are booked first and one flash settles
// them; at held pressure the flash comes before the outflows, and neither fire nor relief is
// considered.
int DynVesselModel::StepHeatDuty(UnitOpDataArray* data)
{
    VesselCharge& c = *m_Charge;
    const NkCompArray* comps = GetCompArray();
    const StreamDataArray& in = *m_MixedInlet;
    const double dt = m_TimeStep;
    int result = 0;
    // An aborted run leaves the charge untouched and is not reported as an error.
    if (AbortRun())
        return 0;
    ProcessMessages();
    const double hIn = in.GetHeatRate(), fIn = in.GetTotalFlow();
    const double setPressure = DynVesselReal(data, DV_DIERS_SET_PRESSURE);
    if (!m_PressureHeld) {
        double extra = 0.0;
        // The flash gives the phases that flow out; the contents keep the enthalpy carried from
        // the last step (a pure component at its own vapour pressure has no split of its own).
        const double carried = c.m_Enthalpy;
        // Kept for the relief calculation, which needs the temperature rise over the step.
        const double tStart = c.m_Temperature;
        result = FlashTP(c, c.m_Temperature, c.m_Pressure, c.m_Enthalpy, extra);
        if (result != 0)
            return result;
        c.m_Enthalpy = carried;
        // Taken before the feed is added, unlike in StepFixedTemperature; ReliefStep adds the feed
        // itself in this mode.
        const VesselCharge reliefCopy = c;
        double fOut = 0.0;
        std::vector<double> out;
        RemoveOutflows(c, fOut, out);
        const double moles[3] = {c.m_VapMoles, c.m_LightMoles, c.m_HeavyMoles};
        const double enth[3] = {c.m_VapEnthalpy, c.m_LightEnthalpy, c.m_HeavyEnthalpy};
        double hOut = 0.0;
        for (int k = 0; k < 3; ++k) {
            // Heat per mole of what is left in the phase times its rate. A phase emptied by the
            // outflow has no moles left and counts as 0.
            m_OutflowHeat[k] = moles[k] != 0.0 ? enth[k] / moles[k] * m_Outflow[k] : 0.0;
            hOut += m_OutflowHeat[k];
        }
        const double fire = setPressure != 0.0 && DynVesselInt(data, DV_DIERS_FIRE_MODEL) > 0
                                ? VesselFireHeat(data)
                                : 0.0;
        // Feed heat 300, outlet heat 500, duty 250 and fire 50 leave a net 100, so a step of 0.5
        // raises the enthalpy by 50.
        c.m_Enthalpy += (hIn - hOut + m_SetHeatDuty + fire) * dt;
        c.m_Moles += (fIn - fOut) * dt;
        for (int i = 0; i < m_NumComps && comps; ++i) {
            float& z = c.m_CompMoles[std::size_t(i)];
            z = float(std::max(
                0.0,
                double(z) + (in.GetCompFlowRate(comps->GetCompID(i)) - out[std::size_t(i)]) * dt));
        }
        // The reported duty includes the fire, so the overall heat covers everything put in from
        // outside.
        m_CalcHeatDuty = m_SetHeatDuty + fire;
        m_OverallHeat += m_CalcHeatDuty * dt;
        result = FlashHV(c, c.m_Temperature, c.m_Pressure, c.m_Enthalpy, m_VesselVolume);
        if (result != 0)
            return result;
        const double all = m_VapVolume + m_LightVolume + m_HeavyVolume;
        // Once vapour fills more than 99 percent of the volume, the model's volume flash flag is
        // stored in the unit's data.
        if (all > 0.0 && m_VapVolume > 0.99 * all && data)
            data->LoadIntObj(DynVesselParam(DV_VOLUME_FLASH_FLAG), m_VolumeFlashFlag);
        m_CurTemperature = c.m_Temperature;
        m_CurPressure = c.m_Pressure;
        result = ReliefTest(data, reliefCopy, tStart);
        if (result != 0)
            return result;
    } else {
        c.m_Pressure = m_SetPressure;
        for (int i = 0; i < m_NumComps && comps; ++i)
            c.m_CompMoles[std::size_t(i)] += float(dt * in.GetCompFlowRate(comps->GetCompID(i)));
        c.m_Enthalpy += (m_SetHeatDuty + hIn) * dt;
        c.m_Moles += dt * fIn;
        m_CurPressure = c.m_Pressure;
        // A charge without a temperature yet takes the feed's as the starting value for the flash.
        if (c.m_Temperature == 0.0 && in.GetTemperature() > 0.0)
            c.m_Temperature = in.GetTemperature();
        // Settles the contents and, through the vent, already removes the vapour that does not
        // fit.
        result = FlashHP(c, c.m_Temperature, c.m_Pressure, c.m_Enthalpy);
        if (result != 0)
            return result;
        double fOut = 0.0;
        std::vector<double> out;
        RemoveOutflows(c, fOut, out);
        for (int i = 0; i < m_NumComps; ++i) {
            float& z = c.m_CompMoles[std::size_t(i)];
            z = float(std::max(0.0, double(z) - dt * out[std::size_t(i)]));
        }
        c.m_Moles = dvSum(c.m_CompMoles, m_NumComps);
        PhaseVolumes(c);
        m_CurTemperature = c.m_Temperature;
        m_CurPressure = c.m_Pressure;
        liquidEnthalpies();
        const double moles[3] = {c.m_VapMoles, c.m_LightMoles, c.m_HeavyMoles};
        const double enth[3] = {c.m_VapEnthalpy, c.m_LightEnthalpy, c.m_HeavyEnthalpy};
        // Starts at the light liquid: the vent has set the vapour's heat and taken it from the
        // enthalpy already.
        for (int k = 1; k < 3; ++k) {
            m_OutflowHeat[k] = moles[k] != 0.0 ? enth[k] / moles[k] * m_Outflow[k] : 0.0;
            c.m_Enthalpy -= m_OutflowHeat[k] * dt;
        }
        // The held pressure's duty is the duty given.
        m_CalcHeatDuty = m_SetHeatDuty;
        m_OverallHeat += m_SetHeatDuty * dt;
    }
    ProcessMessages();
    m_CurTemperature = c.m_Temperature;
    m_CurPressure = c.m_Pressure;
    // Puts the liquid enthalpies in line with the final contents, including those a relief has
    // changed, before the levels are worked out.
    liquidEnthalpies();
    return levels();
}

} // namespace vq4
