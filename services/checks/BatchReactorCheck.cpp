// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of the batch reactor: its pressure, its connections against its feeds, its
/// jacket and coil utilities and its product, its charge (record BR_C), vessel, jacket, coil and
/// relief data, its batch time, draw and plot settings, and its reactions (the reaction set "U").
/// A charge sized against the vessel (parameter 3) is flashed at its vapour fraction and its
/// vapour scaled so that liquid and vapour fill the vessel; the liquid volume goes to parameter
/// 46, the vapour to the vent stream, the charge back to BR_C.
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/layouts/BreaParams.h"
#include "engine/props/StreamProperty.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/batch/BreaRecords.h"
#include "services/checks/CheckParams.h"
#include "services/checks/InputDomains.h"
#include "services/checks/ReactorChecks.h"
#include "services/checks/UnitChecks.h"
#include "services/network/NetworkGraph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::parameterError;
using tav::checks::unitId;
using tav::checks::warning;

namespace {

constexpr short NegativePressure = 2871, NoReactions = 2322, NoChargeEnthalpy = 2335,
                NoCharge = 3246, NoChargeTemperature = 3247, NoChargePressure = 3248,
                NoVesselVolume = 2872, ClosedWithoutOutlet = 2875, BelowBubblePoint = 3249,
                ChargeRescaled = 3250, AllVapourCharge = 3251, LiquidFillsVessel = 3252,
                PlotOff = 2349, FeedNotInlet = 2703, NoZoneStream = 2318, ZoneStreamNotInlet = 2388,
                InletsUnaccounted = 2345, ProductOutOfPlace = 2700, ProductNotOutlet = 2701,
                TooFewOutlets = 2702, NegativeWallVolume = 2325, WallVolumeOdd = 3588,
                NegativeJacketFilm = 2327, NegativeCoilFilm = 2328, NegativeFouling = 2350,
                NoVesselForZones = 2336, NoVesselDiameter = 2337, NoAgitatorDiameter = 2338,
                NoAgitatorSpeed = 2339, NegativeZoneArea = 2330, NegativeZoneFullVolume = 2344,
                NegativeZoneValue = 2351, NegativeZoneLength = 2332, NegativeZonePressure = 2333,
                NegativeZoneTemperature = 2334, VentOnClosedVessel = 2876, DrawFlowUnset = 6342,
                LevelWithoutVolume = 2877, NoPlotComponent = 2408, NoReliefSetPressure = 2704,
                NoWallThickness = 2320, NoWallDensity = 2324, NoWallSpecificHeat = 2326,
                NoZoneOutlet = 2319, NoZoneVolume = 2329, NoAnnulusGap = 2340,
                NoAnnulusHeight = 2341, NoChannelArea = 2342, NoChannelPerimeter = 2343,
                NoHelixDiameter = 2346, NoChannelDiameter = 2331, NoCoilArea = 3680,
                ReliefDischargeOutside = 5390;

/// A float of BR_C by its index (the record read as 1143 floats).
float at(const BREA_INPUT& rec, int index)
{
    return tav::net::floatAt(&rec, 4 * std::size_t(index));
}

/// A 16-bit code of BR_C at a byte offset.
short codeAt(const BREA_INPUT& rec, int offset)
{
    return tav::net::shortAt(&rec, std::size_t(offset));
}

/// The unit's connections as stored: inlets (positive) and outlets (negative ids made positive),
/// each in order.
void connections(std::vector<short>& inlets, std::vector<short>& outlets)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unitId()) != 0)
        return;
    for (short id : e.streams) {
        if (id == 0)
            break;
        (id > 0 ? inlets : outlets).push_back(short(id > 0 ? id : -id));
    }
}

bool contains(const std::vector<short>& ids, short id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// The streams the input accounts for: the feeds and, in thermal mode 5, the utility inlets of
/// the jacket and coil zones, against the unit's inlets; the liquid product after the zones'
/// utility outlets. Returns the number of zones (0 outside mode 5).
int checkConnections(const BREA_INPUT& rec)
{
    std::vector<short> inlets, outlets;
    connections(inlets, outlets);
    int accounted = 0;
    for (int k : {9, 10})
        if (const short id = ip(k); id != 0) {
            ++accounted;
            if (!contains(inlets, id) && Dynamics < 2)
                error(FeedNotInlet);
        }
    int zones = 0, zoneStreams = 0;
    if (ip(4) == 5) {
        zones = std::clamp(ip(16) + ip(17), 0, 7);
        for (int k = 1; k <= zones; ++k) {
            int streams = 0;
            for (int j = 7; j <= 9; ++j) {
                const int b = 470 + 50 * (k - 1);
                const short id = tav::checks::whole(at(rec, b + j));
                if (id == 0)
                    continue;
                ++accounted;
                ++streams;
                // Each utility inlet leaves by its paired outlet.
                if (at(rec, b + j + 3) < 1.0f)
                    errmsg2(NoZoneOutlet, unitId(), short(k));
                if (!contains(inlets, id))
                    errmsg2(ZoneStreamNotInlet, unitId(), short(k));
            }
            if (streams == 0)
                errmsg2(NoZoneStream, unitId(), short(k));
            zoneStreams += streams;
        }
    }
    if (nsin != accounted && Dynamics < 2)
        error(InletsUnaccounted);
    if (const short product = ip(11); product != 0) {
        bool found = false;
        for (std::size_t n = 0; n < outlets.size(); ++n)
            if (outlets[n] == product) {
                found = true;
                if (int(n) != zoneStreams)
                    errmsg2(ProductOutOfPlace, unitId(), short(zoneStreams + 1));
            }
        if (!found)
            errmsg2(ProductNotOutlet, unitId(), product);
    }
    if (nsout < zones + (ip(11) != 0 ? 1 : 0))
        error(TooFewOutlets);
    return zones;
}

/// Thermal mode 5: the vessel, its wall, the jacket and coil coefficients and the agitator, and
/// the zones' areas, volumes and lengths.
void checkVesselAndZones(const BREA_INPUT& rec, int zones)
{
    // A wall given a heat capacity (a density or a specific heat) takes all three of its
    // thickness, density and specific heat.
    if (at(rec, 426) > 0.0f || at(rec, 428) > 0.0f) {
        if (at(rec, 425) <= 0.0f)
            error(NoWallThickness);
        if (at(rec, 426) <= 0.0f)
            error(NoWallDensity);
        if (at(rec, 428) <= 0.0f)
            error(NoWallSpecificHeat);
    }
    if (at(rec, 427) < 0.0f)
        error(NegativeWallVolume);
    const double D = at(rec, 422), A = 0.7853975 * D * D;
    if (at(rec, 427) > 0.0f && A > 0.0) {
        const double t = at(rec, 425);
        const double E = at(rec, 424) > 0.0f ? double(at(rec, 424)) : A;
        const double L = (at(rec, 421) - 2.0 * at(rec, 423)) / A;
        const double W = ((D + 2.0 * t) * (D + 2.0 * t) - D * D) * 0.7853975 * L + 2.0 * t * E;
        if (at(rec, 427) < 0.8 * W || at(rec, 427) > 3.0 * W)
            warning(WallVolumeOdd);
    }
    if (at(rec, 430) < 0.0f)
        error(NegativeJacketFilm);
    if (at(rec, 431) < 0.0f)
        error(NegativeCoilFilm);
    if (at(rec, 432) < 0.0f)
        error(NegativeFouling);
    if (at(rec, 421) <= 0.0f)
        error(NoVesselForZones);
    if (D <= 0.0)
        error(NoVesselDiameter);
    if (at(rec, 430) <= 0.0f) {
        if (at(rec, 433) <= 0.0f)
            error(NoAgitatorDiameter);
        if (at(rec, 434) <= 0.0f)
            error(NoAgitatorSpeed);
    }
    for (int k = 0; k < zones; ++k) {
        const int b = 470 + 50 * k;
        if (at(rec, b + 2) <= 0.0f)
            error(NoZoneVolume);
        if (at(rec, b + 33) < 0.0f)
            error(NegativeZoneLength);
        if (at(rec, b + 5) < 0.0f)
            error(NegativeZoneArea);
        if (at(rec, b + 6) < 0.0f)
            error(NegativeZoneFullVolume);
        if (at(rec, b + 16) < 0.0f)
            error(NegativeZoneValue);
        // A utility inlet without its own film coefficient takes the channel that the
        // correlation needs: by the circular-channel flag and the zone type, an annulus (its
        // gap and height), a channel of given flow area and wetted perimeter, or a circular
        // channel (its helix and channel diameters and the zone's area).
        bool correlated = false;
        for (int j = 0; j < 3; ++j)
            if (at(rec, b + 7 + j) > 0.0f && !(at(rec, b + 13 + j) > 0.0f))
                correlated = true;
        if (correlated) {
            const short t = tav::checks::whole(at(rec, b + 1)),
                        u = tav::checks::whole(at(rec, b + 17));
            if (t == 0 && u == 0) {
                if (at(rec, b + 18) <= 0.0f)
                    error(NoAnnulusGap);
                if (at(rec, b + 19) <= 0.0f)
                    error(NoAnnulusHeight);
            } else if (t == 0 && u == 1) {
                if (at(rec, b + 20) <= 0.0f)
                    error(NoChannelArea);
                if (at(rec, b + 21) <= 0.0f)
                    error(NoChannelPerimeter);
            } else if (t == 1) {
                if (at(rec, b + 22) <= 0.0f)
                    error(NoHelixDiameter);
                if (at(rec, b + 23) <= 0.0f)
                    error(NoChannelDiameter);
                if (at(rec, b + 5) <= 0.0f)
                    error(NoCoilArea);
            }
        }
        if (at(rec, b + 24) < 0.0f)
            error(NegativeZonePressure);
        if (at(rec, b + 25) < 0.0f)
            error(NegativeZoneTemperature);
    }
}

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
        e.params[tav::brea::LiquidVolume] = float(VL);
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
        parameterError(NegativePressure, 5);
    // A missing or short record reads as all zero and is checked as such.
    BREA_INPUT rec;
    (void)tav::batch::readBreaRecord(unitId(), rec);
    if (ip(12) != 0)
        warning(PlotOff);
    else
        ++No_BREA_plot;
    const int zones = checkConnections(rec);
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
        parameterError(NegativePressure, 5);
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
    if (ip(4) == 5)
        checkVesselAndZones(rec, zones);
    if (ip(20) < 1)
        warning(NoReactions);
    if (rec.chargeH == 0.0f && Dynamics < 2)
        error(NoChargeEnthalpy);
    if (ip(42) > 0 && rec.vapBasis == 3 && p(5) <= 0.0f && iauto != 2)
        error(VentOnClosedVessel);
    // A draw by the flow scaler downstream (basis 4) whose stream no flow scaler downstream sets
    // would draw a trace: the contents would never drain, whatever the unit fed lets pass.
    const auto refuseUnsetDraw = [](short stream, const char* draw) {
        const std::string why = DownStreamFlowUnset(stream);
        if (why.empty())
            return;
        prnmsg(DrawFlowUnset, int(unitId()), draw, int(stream), why.c_str());
        countOne(nerr);
    };
    const bool vents = p(3) != 0.0f || rec.relief1[2] > 0.0f || ip(4) == 7;
    if (ip(42) > 0 && rec.vapBasis == 4 && vents)
        refuseUnsetDraw(ip(42), "vent");
    if (ip(11) > 0 && rec.liqBasis == 4)
        refuseUnsetDraw(ip(11), "liquid product");
    if (ip(11) > 0 && rec.liqBasis == 3 && rec.levelVolume <= 0.0f)
        error(LevelWithoutVolume);
    if (codeAt(rec, 3932) > 8 && codeAt(rec, 3934) < 1)
        error(NoPlotComponent);
    if (rec.relief1[2] > 0.0f) {
        if (rec.relief1[5] <= 0.0f)
            error(NoReliefSetPressure);
        if (rec.vessel[1] <= 0.0f)
            error(NoVesselForZones);
        if (rec.vessel[2] <= 0.0f)
            error(NoVesselDiameter);
        // The discharge coefficient: 0 takes 0.953; more than 1 would relieve more than the
        // device's ideal nozzle passes, and one that is not a number or negative is no value.
        if (const float Kd = rec.relief1[3]; !(Kd >= 0.0f && Kd <= 1.0f)) {
            const std::string named =
                tav::checks::namedValue(unitId(), tav::unitCode(tav::UnitType::BatchReactor),
                                        "relief discharge coefficient (record BR_C)", Kd);
            prnmsg(ReliefDischargeOutside, named.c_str());
            countOne(nerr);
        }
    }
    // The check writes the charge back, rescaled or not.
    if (!tav::batch::writeBreaRecord(unitId(), rec))
        Disp_Error_String(
            ("Batch reactor " + std::to_string(unitId()) + ": its record BR_C cannot be written")
                .c_str());
    // The reactions, as the kinetic reactor's with the batch reactor's own messages.
    checkKineticReactions(ip(52), ip(54) == 1, {2793, 2794, 2795, 2796, 4026});
}
