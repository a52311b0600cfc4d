// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Placing a dynamic vessel's charge.
#include "services/batch/DvslCharge.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/ReportOutput.h"
#include "services/batch/UnitRecordFile.h"
#include "services/batch/VesselGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The share of the vessel's volume within which a liquid is taken to fill it (the run's own).
constexpr double FillTolerance = 2e-4;

int ncomp()
{
    return std::clamp<int>(nc, 0, 200);
}

/// The ratio that keeps an outlet's flow: its flow over the amount (1e-10 for an empty outlet).
double ratioFor(const SBUFFER& outlet, double amount)
{
    const double F = outlet.total_flow < 1e-10f ? 1e-10 : outlet.total_flow;
    return amount > 0.0 ? F / amount : 1.0;
}

/// The vessel's shape from parameters 16 to 20 of p (p[n] parameter n).
struct ChargeVessel
{
    double R = 0.0, L = 0.0, k = 0.0, Vtot = 0.0, Vx = 0.0;
    short type = 0, hori = 0;
};

ChargeVessel chargeVessel(const float* p)
{
    ChargeVessel v;
    v.R = p[16] / 2.0;
    v.L = p[17];
    v.type = short(p[19]);
    v.hori = short(p[18]) != 0 ? 1 : 0;
    v.k = p[20];
    if (v.k <= 0.0)
        v.k = (v.type == 1 || v.type == 4) ? 1.0 : v.type == 3 ? 0.0 : v.type == 0 ? 0.5 : 0.27;
    Calc_Vessel_Volume(v.R, v.L, v.k, v.type, &v.Vtot, &v.Vx);
    return v;
}

/// The vapour and liquid of a charge that is partly vapour: the charge becomes its liquid; the
/// vapour amounts in V with their total and enthalpy. The charge's state is its temperature and
/// pressure, where its vapour fraction was found: flashed there, the split that gives that
/// vapour fraction (within a hundredth of it) is the charge's. Elsewhere (a feed that boils at
/// one temperature, any vapour fraction at it) the charge is flashed at its vapour fraction and
/// pressure; searched that way a charge whose vapour is a trace (a little gas over a liquid)
/// can end far from its temperature, below water's triple point. A flash that did not converge
/// leaves the charge as it is and V empty, and false (the run's warnings name the vessel): no
/// unconverged phase is placed.
bool splitCharge(SBUFFER& charge, std::array<float, 200>& V, float& Vt, float& Hv, short vessel)
{
    std::array<float, 200> Lq {}, K {}, sp {};
    float Lt = 0, T = charge.temperature, Hl = 0, Ht = 0, dH = 0;
    short status = 1;
    if (charge.temperature > 0.0f && charge.pressure > 0.0f) {
        std::array<float, 200> feed {};
        std::copy_n(charge.comp_flow, ncomp(), feed.begin());
        float vf = 0.0f;
        const float before = uspec[0];
        status =
            MDL_tpflash(feed.data(), charge.enthalpy, charge.temperature, charge.pressure, V.data(),
                        Lq.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH, sp.data());
        const double asked = charge.vapor_fraction;
        if (status != 0 || !(Lt > 0.0f) || !(std::fabs(vf - asked) <= 0.01 * asked + 1e-7)) {
            status = 1;
            uspec[0] = before;
            V.fill(0.0f);
            Vt = Hv = 0.0f;
        }
    }
    if (status != 0)
        status = MDL_vpflash(charge.comp_flow, charge.vapor_fraction, charge.pressure,
                             charge.enthalpy, charge.temperature, 0, V.data(), Lq.data(), &Vt, &Lt,
                             &T, &Hv, &Hl, &Ht, K.data(), &dH, sp.data());
    if (!tav::flashConverged(status, "unit " + std::to_string(vessel) + " initial charge",
                             "the charge is not placed")) {
        V.fill(0.0f);
        Vt = Hv = 0.0f;
        return false;
    }
    std::copy_n(Lq.begin(), ncomp(), charge.comp_flow);
    charge.total_flow = Lt;
    charge.enthalpy = Hl;
    charge.vapor_fraction = 0.0f;
    charge.temp_given = 0;
    charge.pres_given = 1;
    charge.vf_given = 1;
    return true;
}

/// Whether the vessel of the parameters p finds its holdup by a volume flash: any mode but the
/// fixed pressure, the pressure not fixed by parameter 65 nor the holdup held liquid by 64.
bool closedVolume(const float* p)
{
    return short(p[2]) != 0 && short(p[65]) != 1 && short(p[64]) != 1;
}

/// The volume [ft3] of a liquid charge at its state by the densities the vessel's run fills its
/// holdup with: a closed vessel's (closedVolume) that of a holdup of fixed volume in one state
/// (FixedVolumeLiquid, OneStateLiquid), a vessel held at its temperature a stream's liquid
/// (HeldTemperatureLiquid).
double liquidVolume(const SBUFFER& liquid, const float* p)
{
    std::optional<FixedVolumeLiquid> fixedVolume;
    std::optional<OneStateLiquid> oneState;
    if (closedVolume(p)) {
        fixedVolume.emplace();
        oneState.emplace();
    }
    std::optional<HeldTemperatureLiquid> held;
    if (short(p[2]) == 3)
        held.emplace();
    SBUFFER s = liquid;
    return Get_Stream_Property(s.comp_flow, s.temperature, s.pressure, 0.0, s.enthalpy, 56);
}

/// The level [ft] of a liquid charge's volume at its state: the liquid volume by which the
/// vessel fills its holdup at time zero, so that the holdup is the charge. A volume above the
/// vessel's is cut to it (full true).
/// A vessel whose run finds its holdup by a volume flash (any mode but the fixed pressure, the
/// pressure not fixed by parameter 65 nor the holdup held liquid by 64) takes the liquid volume
/// of a holdup of fixed volume (FixedVolumeLiquid), as its run does from its start.
double liquidLevel(const ChargeVessel& v, SBUFFER& liquid, bool& full, const float* p)
{
    double volume = liquidVolume(liquid, p);
    // A liquid that fills the vessel to the volume flash's tolerance (a compressed liquid
    // charge, placed at the pressure at which it takes the vessel's volume) fills it: it leaves
    // no vapour space of round-off, and does not count as not fitting.
    full = volume > v.Vtot * (1.0 + FillTolerance);
    if (volume >= v.Vtot * (1.0 - FillTolerance))
        volume = v.Vtot;
    double h = 0.0;
    (void)Calc_Vessel_Liq_Level(v.R, v.L, v.k, v.hori, v.Vtot, v.Vx, volume, &h, v.type);
    return h;
}

} // namespace

double dvslChargeSolids(const float* amounts, double T, double P, float* solids, float* fluid)
{
    std::array<float, 200> all {};
    std::copy_n(amounts, 200, all.begin());
    std::fill_n(solids, 200, 0.0f);
    std::copy_n(all.begin(), 200, fluid);
    bool any = false;
    for (short k = 0; k < std::clamp<short>(nsolid, 0, 20); ++k)
        if (const int i = isolid[k] - 1; i >= 0 && i < ncomp() && all[std::size_t(i)] > 0.0f) {
            solids[i] = all[std::size_t(i)];
            fluid[i] = 0.0f;
            any = true;
        }
    if (!any)
        return 0.0;
    const double volume = Get_Stream_Property(solids, T, P, 1.0, 0.0, 65);
    return volume > 0.0 && std::isfinite(volume) ? volume : 0.0;
}

short Place_Charge(SBUFFER* charge, SBUFFER* outlet, double ratio)
{
    if (!charge || !outlet)
        return 1;
    const double r = ratio > 0.0 ? ratio : 1.0;
    outlet->total_flow = float(charge->total_flow * r);
    outlet->temperature = charge->temperature;
    outlet->pressure = charge->pressure;
    outlet->vapor_fraction = charge->vapor_fraction;
    outlet->enthalpy = float(charge->enthalpy * r);
    for (int i = 0; i < ncomp(); ++i)
        outlet->comp_flow[i] = float(charge->comp_flow[i] * r);
    std::memcpy(reinterpret_cast<char*>(outlet) + 828, reinterpret_cast<const char*>(charge) + 828,
                16);
    outlet->new_flag = 1;
    return 0;
}

bool readDvslCharge(short id, SBUFFER& charge)
{
    return tav::batch::readUnitRecordFile(id, "DVSLC", &charge, sizeof charge);
}

bool writeDvslCharge(short id, const SBUFFER& charge)
{
    return tav::batch::writeUnitRecordFile(id, "DVSLC", &charge, sizeof charge);
}

short placeDvslCharge(EBUFFER& vessel, SBUFFER charge)
{
    float* p = vessel.params - 1;
    if (short(p[75]) == 0 || system_time > 1e-15f)
        return 0;
    if (!(charge.total_flow > 0.0f) || charge.enthalpy == 0.0f)
        return 0;
    const std::vector<short> outs = unitOutlets(vessel);
    const std::size_t liquidAt = p[36] > 0.0f ? 2 : 1;
    SBUFFER vapourOut {}, liquidOut {};
    const bool hasVapour = !outs.empty() && Get_Stream_Rec(&vapourOut, outs[0]) == 0;
    const bool hasLiquid =
        outs.size() > liquidAt && Get_Stream_Rec(&liquidOut, outs[liquidAt]) == 0;
    if (charge.vapor_fraction >= 1.0f) {
        prnmsg(3545);
        // A solid charged with the gas lies in the liquid holdup, its level that of its volume.
        SBUFFER solids = charge;
        const double solidVolume =
            hasLiquid ? dvslChargeSolids(charge.comp_flow, charge.temperature, charge.pressure,
                                         solids.comp_flow, charge.comp_flow)
                      : 0.0;
        if (solidVolume > 0.0) {
            float h = 0.0f;
            solids.total_flow = 0.0f;
            for (int i = 0; i < ncomp(); ++i)
                solids.total_flow += solids.comp_flow[i];
            solids.enthalpy =
                float(enthalpy(solids.comp_flow, charge.temperature, charge.pressure, 0, &h));
            solids.vapor_fraction = 0.0f;
            charge.total_flow -= solids.total_flow;
            charge.enthalpy -= solids.enthalpy;
        }
        if (hasVapour) {
            (void)Place_Charge(&charge, &vapourOut, ratioFor(vapourOut, charge.total_flow));
            Put_Stream_Rec(&vapourOut, outs[0]);
        }
        p[21] = p[22] = 0.0f;
        if (solidVolume > 0.0) {
            (void)Place_Charge(&solids, &liquidOut, ratioFor(liquidOut, solids.total_flow));
            Put_Stream_Rec(&liquidOut, outs[liquidAt]);
            const ChargeVessel v = chargeVessel(p);
            double h = 0.0;
            (void)Calc_Vessel_Liq_Level(v.R, v.L, v.k, v.hori, v.Vtot, v.Vx,
                                        std::min(solidVolume, v.Vtot), &h, v.type);
            p[21] = float(h);
            return 3545;
        }
        if (hasLiquid) {
            std::fill_n(liquidOut.comp_flow, 200, 0.0f);
            liquidOut.total_flow = liquidOut.enthalpy = 0.0f;
            Put_Stream_Rec(&liquidOut, outs[liquidAt]);
        }
        return 3545;
    }
    if (!hasLiquid)
        return 0;
    const ChargeVessel v = chargeVessel(p);
    if (charge.vapor_fraction > 1e-6f) {
        std::array<float, 200> V {};
        float Vt = 0, Hv = 0;
        if (!splitCharge(charge, V, Vt, Hv, vessel.id))
            return 0;
        if (hasVapour && Vt > 0.0f) {
            const double r = ratioFor(vapourOut, Vt);
            for (int i = 0; i < ncomp(); ++i)
                vapourOut.comp_flow[i] = float(V[std::size_t(i)] * r);
            vapourOut.total_flow = float(Vt * r);
            vapourOut.temperature = charge.temperature;
            vapourOut.pressure = charge.pressure;
            vapourOut.enthalpy = float(Hv * r);
            vapourOut.vapor_fraction = 1.0f;
            Put_Stream_Rec(&vapourOut, outs[0]);
        }
    }
    short shown = 0;
    if (charge.vapor_fraction <= 1e-6f && charge.total_flow > 0.0f) {
        (void)Place_Charge(&charge, &liquidOut, ratioFor(liquidOut, charge.total_flow));
        Put_Stream_Rec(&liquidOut, outs[liquidAt]);
        if (short(p[75]) == 2) {
            bool full = false;
            p[21] = float(liquidLevel(v, charge, full, p));
            if (full) {
                prnmsg(3544);
                shown = 3544;
            }
        }
    }
    return shown;
}

float dvslChargeLevel(const float* p, SBUFFER charge)
{
    if (!(charge.total_flow > 0.0f) || charge.enthalpy == 0.0f)
        return -1.0f;
    if (charge.vapor_fraction >= 1.0f) {
        // The level of the solids a gas is charged with, by their volume in this run.
        std::array<float, 200> solids {}, fluid {};
        const double volume = dvslChargeSolids(charge.comp_flow, charge.temperature,
                                               charge.pressure, solids.data(), fluid.data());
        if (!(volume > 0.0))
            return -1.0f;
        const ChargeVessel v = chargeVessel(p);
        double h = 0.0;
        (void)Calc_Vessel_Liq_Level(v.R, v.L, v.k, v.hori, v.Vtot, v.Vx, std::min(volume, v.Vtot),
                                    &h, v.type);
        return float(h);
    }
    if (charge.vapor_fraction > 1e-6f) {
        std::array<float, 200> V {};
        float Vt = 0, Hv = 0;
        if (!splitCharge(charge, V, Vt, Hv, short(p[1])))
            return -1.0f;
    }
    if (!(charge.total_flow > 0.0f))
        return -1.0f;
    bool full = false;
    return float(liquidLevel(chargeVessel(p), charge, full, p));
}

bool dvslLevelHolds(const float* p, SBUFFER charge, double& charged, double& holds)
{
    charged = holds = 0.0;
    if (!(charge.total_flow > 0.0f) || charge.enthalpy == 0.0f || charge.vapor_fraction >= 1.0f ||
        !(p[21] > 0.0f))
        return false;
    if (charge.vapor_fraction > 1e-6f) {
        std::array<float, 200> V {};
        float Vt = 0, Hv = 0;
        if (!splitCharge(charge, V, Vt, Hv, short(p[1])))
            return false;
    }
    if (!(charge.total_flow > 0.0f))
        return false;
    // The liquid's volume by the densities the run fills its holdup with (liquidLevel's).
    const double volume = liquidVolume(charge, p);
    if (!(volume > 0.0) || !std::isfinite(volume))
        return false;
    const ChargeVessel v = chargeVessel(p);
    double below = 0.0, lower = 0.0;
    (void)Calc_Vessel_Liq_Volume(v.R, v.L, v.k, v.hori, v.Vtot, v.Vx, p[21], 0.0, &below, &lower,
                                 v.type);
    charged = charge.total_flow;
    holds = charged * below / volume;
    return true;
}

DvslChargeFit dvslChargeFit(const float* p, SBUFFER charge)
{
    DvslChargeFit fit;
    if (short(p[75]) != 2 || !(charge.total_flow > 0.0f) || charge.enthalpy == 0.0f ||
        charge.vapor_fraction >= 1.0f)
        return fit;
    const bool partlyVapour = charge.vapor_fraction > 1e-6f;
    if (partlyVapour) {
        std::array<float, 200> V {};
        float Vt = 0, Hv = 0;
        if (!splitCharge(charge, V, Vt, Hv, short(p[1])))
            return fit;
    }
    const double volume = liquidVolume(charge, p);
    const ChargeVessel v = chargeVessel(p);
    if (!(charge.total_flow > 0.0f) || !(volume > 0.0) || !std::isfinite(volume) || !(v.Vtot > 0.0))
        return fit;
    fit.charged = charge.total_flow;
    fit.volume = volume;
    fit.vessel = v.Vtot;
    fit.temperature = charge.temperature;
    fit.pressure = charge.pressure;
    if (volume > v.Vtot * (1.0 + FillTolerance)) {
        fit.kind = DvslChargeFit::Cut;
        fit.held = fit.charged * v.Vtot / volume;
    } else {
        fit.held = fit.charged;
        // An all-liquid charge that fills a closed vessel to the volume flash's tolerance was
        // placed at the pressure at which it takes the vessel's volume: compressed into it.
        if (!partlyVapour && closedVolume(p) && volume >= v.Vtot * (1.0 - FillTolerance))
            fit.kind = DvslChargeFit::Compressed;
    }
    return fit;
}

double dvslVesselVolume(const float* p)
{
    return chargeVessel(p).Vtot;
}

void SetDVSLInitialConditions(EBUFFER* vessel)
{
    if (!vessel || system_time > 1e-15f)
        return;
    float* p = vessel->params - 1;
    p[43] = p[21];
    p[44] = p[22];
    p[78] = p[79] = 0.0f;
    if (short(p[77]) == 0)
        return;
    const std::vector<short> outs = unitOutlets(*vessel);
    const std::size_t liquidAt = p[36] > 0.0f ? 2 : 1;
    SBUFFER s {};
    if (outs.size() > liquidAt && Get_Stream_Rec(&s, outs[liquidAt]) == 0 && s.total_flow > 0.0f &&
        s.temperature > 0.0f) {
        const double rho =
            Get_Stream_Property(s.comp_flow, s.temperature, s.pressure, 0.0, s.enthalpy, 46);
        p[78] = p[79] = float(rho * p[43] / 144.0);
    }
}
