// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of the batch reactor: its pressure, its charge (record BR_C), its batch time
/// and its reaction count. A charge sized against the vessel (parameter 3) is flashed at its
/// vapour fraction and its vapour scaled so that liquid and vapour fill the vessel; the liquid
/// volume goes to parameter 46, the vapour to the vent stream, the charge back to BR_C.
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/props/StreamProperty.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "services/batch/BreaRecords.h"
#include "services/checks/CheckParams.h"
#include "services/checks/UnitChecks.h"

#include <cmath>
#include <string>
#include <vector>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::unitId;
using tav::checks::warning;

namespace {

constexpr short NegativePressure = 2871, NoReactions = 2322, NoBatchTime = 2323,
                NoChargeEnthalpy = 2335, NoCharge = 3246, NoChargeTemperature = 3247,
                NoChargePressure = 3248, NoVesselVolume = 2872, ClosedWithoutOutlet = 2875,
                BelowBubblePoint = 3249, ChargeRescaled = 3250, AllVapourCharge = 3251,
                LiquidFillsVessel = 3252;

/// Flashes a charge given with a vapour fraction below 1 and fits its vapour to the vessel: the
/// liquid volume into parameter 46, the vapour into the vent stream (parameter 42) at time zero,
/// the charge rescaled when its vapour does not fill what the liquid leaves of the vessel.
void fitChargeToVessel(BREA_INPUT& rec)
{
    std::vector<float> feed(rec.chargeAmounts, rec.chargeAmounts + 200), V(200), L(200), K(200),
        sp(200);
    float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, vf = 0.0f, dH = 0.0f;
    float T = rec.chargeT;
    const double P = rec.chargeP, v = rec.chargeVf;
    // A nonzero reference enthalpy asks the flash for the phases' enthalpies.
    short st = MDL_tpflash(feed.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                           K.data(), &dH, sp.data());
    if (st != 0 || std::fabs(double(vf) - v) > 0.002) {
        st = MDL_vpflash(feed.data(), v, P, 1.0, rec.chargeT, 0, V.data(), L.data(), &Vt, &Lt, &T,
                         &Hv, &Hl, &Ht, K.data(), &dH, sp.data());
        vf = float(v);
    }
    if (st != 0 || !(T > 0.0f))
        return;
    const double VL = Lt > 0.0f ? Get_Stream_Property(L.data(), T, P, 0.0, Hl, 47) : 0.0;
    const double VV = Vt > 0.0f ? Get_Stream_Property(V.data(), T, P, 1.0, Hv, 32) : 0.0;
    EBUFFER e;
    if (Get_Unit_Rec(&e, unitId()) == 0) {
        e.params[45] = float(VL);
        Put_Unit_Rec(&e, unitId());
    }
    if (ip(42) > 0 && Vt > 0.0f && system_time < 1e-15f) {
        SBUFFER s;
        if (Get_Stream_Rec(&s, ip(42)) == 0) {
            const double total = std::max(double(s.total_flow), 1e-10);
            const double f = total / Vt;
            for (int i = 0; i < 200; ++i)
                s.comp_flow[i] = float(V[std::size_t(i)] * f);
            s.total_flow = float(total);
            s.temperature = T;
            s.pressure = float(P);
            s.enthalpy = float(Hv * f);
            s.vapor_fraction = 1.0f;
            Put_Stream_Rec(&s, ip(42));
        }
    }
    const double vessel = rec.vessel[1];
    if (VL >= vessel) {
        error(LiquidFillsVessel);
        return;
    }
    const double J = (vessel - VL) / (VV + 1e-10);
    if (std::fabs(J - 1.0) <= 0.001)
        return;
    warning(ChargeRescaled);
    for (int i = 0; i < 200; ++i)
        rec.chargeAmounts[i] = float(J * V[std::size_t(i)] + L[std::size_t(i)]);
    rec.chargeTotal = float(J * Vt + Lt);
    rec.chargeH = float(J * Hv + Hl);
    rec.chargeVf = rec.chargeTotal > 0.0f ? float(J * Vt / rec.chargeTotal) : 0.0f;
}

} // namespace

void ckbrea()
{
    if (p(5) < 0.0f)
        error(NegativePressure);
    // A missing or short record reads as all zero and is checked as such.
    BREA_INPUT rec;
    (void)tav::batch::readBreaRecord(unitId(), rec);
    if (Dynamics < 2) {
        if (rec.chargeTotal > 0.0f) {
            if (rec.chargeT <= 0.001f)
                error(NoChargeTemperature);
            if (rec.chargeP <= 0.0f)
                error(NoChargePressure);
        } else {
            warning(NoCharge);
        }
    }
    if (ip(4) == 7 && p(5) <= 0.0f)
        error(NegativePressure);
    if (ip(3) > 0) {
        if (rec.vessel[1] <= 0.0f)
            error(NoVesselVolume);
        if (p(5) > 0.0f && ip(4) == 2 && nsout == 0)
            warning(ClosedWithoutOutlet);
        if (rec.chargeTotal > 0.0f && rec.chargeT > 0.0f && rec.chargeP > 0.0f &&
            IResetInitialState == 0) {
            if (rec.chargeVf > 0.0f) {
                if (rec.chargeVf >= 1.0f)
                    warning(AllVapourCharge);
                else if (rec.vessel[1] > 0.0f)
                    fitChargeToVessel(rec);
            } else {
                const float bubble = Get_Bubble_P(rec.chargeAmounts, rec.chargeT, rec.chargeP);
                if (bubble / rec.chargeP < 0.98f && p(5) <= 0.0f)
                    warning(BelowBubblePoint);
            }
        }
    }
    if (ip(20) < 1)
        warning(NoReactions);
    if (p(2) <= 0.0f)
        error(NoBatchTime);
    if (rec.chargeH == 0.0f && Dynamics < 2)
        error(NoChargeEnthalpy);
    // The check writes the charge back, rescaled or not.
    if (!tav::batch::writeBreaRecord(unitId(), rec))
        Disp_Error_String(
            ("Batch reactor " + std::to_string(unitId()) + ": its record BR_C cannot be written")
                .c_str());
}
