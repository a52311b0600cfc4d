// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Network events and the shut-off of flow scalers.
#include "services/network/NetworkEvents.h"

#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/recstore.h"
#include "services/checks/NodeNetwork.h"
#include "services/network/FlowFixing.h"
#include "services/network/NetworkGraph.h"

#include <cmath>
#include <vector>

using namespace tav::net;

namespace {

constexpr double DefaultReopenFlow = 5000.0; // lb/h

/// The rated-flow and design-value parameters of a flow scaler type.
bool scalerParameters(short type, int& rated, int& design)
{
    switch (type) {
    case Pump:
        rated = 9;
        design = 35;
        return true;
    case Compressor:
        rated = 28;
        design = 32;
        return true;
    case Pipe:
        rated = 165;
        design = 171;
        return true;
    case ControlValve:
        rated = 8;
        design = 40;
        return true;
    default:
        return false;
    }
}

/// Whether a dynamic vessel heading the chain into the unit's inlet has drained.
bool sourceVesselDrained(const EBUFFER& e, bool attachedOnly)
{
    if (Dynamics == 0 || GetUpStreamNode(e.streams[0]) > 0)
        return false;
    short src = e.streams[0];
    EBUFFER v;
    const short head = GetSourceStream(e.streams[0], &src);
    if (head <= 0 || !tav::findUnitRec(head, v) || v.type != DynamicVessel)
        return false;
    if (attachedOnly) {
        bool attached = false;
        for (int i = 0; i < 3; ++i)
            attached = attached || (iparam(v, 26 + i) == 3 && iparam(v, 29 + i) == e.id);
        if (!attached)
            return false;
    }
    return param(v, 67) + 0.01f >= param(v, 43) + param(v, 44);
}

/// Marks the node below the unit's outlet dead.
void markNodeBelowDead(const EBUFFER& e)
{
    const short out = short(-e.streams[1]);
    const short node = out > 0 ? GetDownStreamNode(out) : short(0);
    EBUFFER n;
    if (node > 0 && tav::findUnitRec(node, n)) {
        setParam(n, 10, 1.0f);
        Put_Unit_Rec(&n, node);
    }
}

/// The unit that governs a node's connection: the scaler, else the dP unit, on its far side.
short governing(short c)
{
    if (c < 0) {
        const short s = short(-c);
        const short u = GetDownStreamFlowScaler(s);
        return u > 0 ? u : GetDownStreamDpUop(s);
    }
    const short u = GetUpStreamFlowScaler(c);
    return u > 0 ? u : GetUpStreamDpUop(c);
}

} // namespace

void ShutOffFlowScaler(short unit)
{
    if (unit < 1)
        return;
    SetFlowScalerForcedRatingFlag(unit, 4);
    SetRatingScalerMassRate(unit, ShutOffMassFlow);
}

void ReOpenFlowScaler(short unit)
{
    EBUFFER e;
    int rated = 0, design = 0;
    if (!tav::findUnitRec(unit, e) || !scalerParameters(e.type, rated, design))
        return;
    const double m = param(e, rated);
    if (CheckShutOffFlow(m) || (e.type == ControlValve && std::fabs(m) < 0.001)) {
        const double d = param(e, design);
        setParam(e, rated, float(d > ftol ? d : DefaultReopenFlow));
    }
    Put_Unit_Rec(&e, unit);
}

short FlowScalerIsShutOff(short unit)
{
    return unit >= 1 && GetForcedRatingFlowScalerFlag(unit) == 4 ? 1 : 0;
}

short CheckShutOffFlow(double x)
{
    return std::fabs(x - ShutOffMassFlow) / ShutOffMassFlow < 0.002 ? 1 : 0;
}

short OnEventPumpOff(short unit)
{
    EBUFFER e;
    if (!tav::findUnitRec(unit, e) || e.type != Pump)
        return 0;
    bool off = iparam(e, 33) != 0 || iparam(e, 37) == 1;
    if (!off)
        off = sourceVesselDrained(e, false);
    if (!off) {
        Put_Unit_Rec(&e, unit);
        ReOpenFlowScaler(unit);
        return 0;
    }
    markNodeBelowDead(e);
    setParam(e, 9, float(ShutOffMassFlow));
    Put_Unit_Rec(&e, unit);
    ShutOffFlowScaler(unit);
    return 1;
}

short OnEventCompOff(short unit)
{
    EBUFFER e;
    if (!tav::findUnitRec(unit, e) || e.type != Compressor)
        return 0;
    if (iparam(e, 31) == 0) {
        Put_Unit_Rec(&e, unit);
        ReOpenFlowScaler(unit);
        return 0;
    }
    markNodeBelowDead(e);
    setParam(e, 28, float(ShutOffMassFlow));
    Put_Unit_Rec(&e, unit);
    ShutOffFlowScaler(unit);
    return 1;
}

short OnEventValveOff(short unit)
{
    EBUFFER e;
    if (!tav::findUnitRec(unit, e) || e.type != ControlValve)
        return 0;
    if (iparam(e, 37) == 3)
        setParam(e, 11, 100.0f);
    // A valve that finds its opening for its flow (mode 0) starts the network half open; one a
    // controller moves is where the controller's output puts it, shut included.
    if (iparam(e, 20) == 0 && iparam(e, 10) <= 0 && param(e, 11) <= 1e-5f)
        setParam(e, 11, 50.0f);
    bool shut = iparam(e, 37) == 2;
    if (param(e, 11) <= 1e-5f)
        setParam(e, 11, 0.0f);
    if (param(e, 11) <= 0.0f && iparam(e, 37) == 0 && param(e, 15) <= 4.0f)
        shut = true;
    if (iparam(e, 36) == 4)
        shut = true;
    if (!shut)
        shut = sourceVesselDrained(e, true);
    Put_Unit_Rec(&e, unit);
    if (shut)
        ShutOffFlowScaler(unit);
    else
        ReOpenFlowScaler(unit);
    return shut ? 1 : 0;
}

short OnEventNodeDead(short node)
{
    EBUFFER e;
    if (!tav::findUnitRec(node, e) || e.type != Node)
        return 0;
    int n = 0, ni = 0, no = 0, g = 0, v = 0, vo = 0, vi = 0, pi = 0, ps = 0, s = 0, si = 0, so = 0;
    double sum = 0.0;
    for (short c : e.streams) {
        if (c == 0)
            break;
        ++n;
        const bool inlet = c > 0;
        inlet ? ++ni : ++no;
        const short u = governing(c);
        EBUFFER ue;
        if (u <= 0 || !tav::findUnitRec(u, ue))
            continue;
        ++g;
        const bool shut = FlowScalerIsShutOff(u) != 0;
        if (ue.type == ControlValve) {
            ++v;
            if (param(ue, 41) > 0.0f)
                sum += param(ue, 41);
            if (iparam(ue, 39) == 1)
                inlet ? ++vi : ++vo;
        }
        if (ue.type == Pump && inlet) {
            ++pi;
            if (shut)
                ++ps;
        }
        if (shut) {
            ++s;
            inlet ? ++si : ++so;
        }
    }
    bool dead = false;
    if (g == n && n > 0)
        dead = s >= n - 1 || (pi == ps && ps == ni) || (si == ni && vo == no) ||
               (so == no && vi == ni);
    const short result = iparam(e, 10) == 0 && dead ? 1 : 0;
    setParam(e, 10, dead ? 1.0f : 0.0f);
    if (v > 0 && sum > 0.0)
        setParam(e, 64, float(sum / v));
    Put_Unit_Rec(&e, node);
    if (dead)
        ShutOffNodeScalers(node);
    return result;
}

short ShutOffNodeScalers(short node)
{
    EBUFFER e;
    if (!tav::findUnitRec(node, e) || e.type != Node)
        return 0;
    setParam(e, 10, 1.0f);
    for (short c : e.streams) {
        if (c == 0)
            break;
        ShutOffFlowScaler(governing(c));
    }
    // The shut-offs write other records; the node's own is written last.
    EBUFFER now;
    if (tav::findUnitRec(node, now)) {
        setParam(now, 10, 1.0f);
        Put_Unit_Rec(&now, node);
    }
    return 1;
}

void OnEventVesselRelief(EBUFFER* vessel)
{
    if (!vessel)
        return;
    EBUFFER& e = *vessel;
    const short id = iparam(e, 1);
    if (param(e, 36) <= 0.0f || id < 1)
        return;
    const float Ps = param(e, 39), Pr = param(e, 40), Pv = param(e, 42);
    const short mode = iparam(e, 56);
    const float hold = param(e, 7);
    bool open = false;
    if (Pr < Pv)
        open = Ps * 0.99999f <= Pv || (mode == 2 && hold > 0.0f);
    if (Pr > 0.0f && open && Pv * 0.999f <= Pr)
        open = false;
    setParam(e, 76, open ? 1.0f : 0.0f);
    // Pipes leaving the node below the vessel's second outlet.
    short second = 0;
    for (int k = 0, o = 0; k < 14 && e.streams[k] != 0; ++k)
        if (e.streams[k] < 0 && ++o == 2)
            second = short(-e.streams[k]);
    const short node = second > 0 ? GetDownStreamNode(second) : short(0);
    EBUFFER ne;
    if (node > 0 && tav::findUnitRec(node, ne))
        for (short c : ne.streams) {
            if (c == 0)
                break;
            if (c > 0)
                continue;
            const short u = governing(c);
            EBUFFER pe;
            if (u > 0 && tav::findUnitRec(u, pe) && pe.type == Pipe &&
                (!open || (param(pe, 17) < 200.0f && hold != 0.0f))) {
                setParam(pe, 172, 1.0f);
                setParam(pe, 173, 1.0f);
                Put_Unit_Rec(&pe, u);
            }
        }
    SBUFFER in;
    if (param(e, 45) > 0.0f && param(e, 45) < param(e, 46) + param(e, 47) && e.streams[0] > 0 &&
        tav::findStreamRec(e.streams[0], in) && Ps < in.pressure)
        setParam(e, 76, 1.0f);
    Put_Unit_Rec(&e, id);
}

void OnEventReactorRelief(EBUFFER* reactor)
{
    if (!reactor)
        return;
    EBUFFER& e = *reactor;
    const short id = iparam(e, 1);
    if (id < 1 || param(e, 5) > 0.0f)
        return;
    std::vector<unsigned char> rec(4572);
    readUnitFile(id, "BR_C", rec.data(), rec.size());
    const float A = floatAt(rec.data(), 1792);
    const short hold = short(floatAt(rec.data(), 1812));
    const short mode = short(floatAt(rec.data(), 1848));
    const float Ps = floatAt(rec.data(), 1804), Pr = floatAt(rec.data(), 1808);
    const float P0 = floatAt(rec.data(), 812), L = floatAt(rec.data(), 1684);
    if (param(e, 18) <= 0.0f && P0 > 0.0f)
        setParam(e, 18, P0);
    bool open = false;
    if (A > 0.0f && Pr < param(e, 18))
        open = Ps * 0.99999f <= param(e, 18) || (mode == 2 && hold > 0);
    setParam(e, 106, open ? 1.0f : 0.0f);
    if (L > 0.0f && L < param(e, 46))
        setParam(e, 106, 1.0f);
    Put_Unit_Rec(&e, id);
}

short ScalerSourceIsFree(short unit)
{
    EBUFFER e;
    if (!tav::findUnitRec(unit, e) ||
        !(e.type == Pipe || e.type == ControlValve || e.type == Pump || e.type == Compressor))
        return 0;
    const short s = e.streams[0];
    if (GetUpStreamFlowScaler(s) > 0 || GetUpStreamDpUop(s) > 0)
        return 0;
    short first = s;
    const short head = GetSourceStream(s, &first);
    if (head == 0)
        return FreeFeedStream(s);
    EBUFFER h;
    if (!tav::findUnitRec(head, h))
        return 0;
    if (isHoldup(h.type)) {
        if (Dynamics == 0)
            return 0;
        if ((h.type == CrudeTower || h.type == Tower || h.type == ShortcutTower) &&
            firstOutlet(h) == first)
            return 0;
        return IsRatingCaseFlowScaler(unit) ? 0 : 1;
    }
    int k = 0;
    for (short c : h.streams) {
        if (c == 0)
            break;
        if (c < 0) {
            ++k;
            if (-c == first)
                return iparam(h, 50 + k) == 3 ? 1 : 0;
        }
    }
    return 0;
}
