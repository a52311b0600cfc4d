// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pressure-node network preparation. The walks it needs from a stream to its neighbours are
/// the direct ones: the unit a stream leaves and the unit it enters.
#include "services/checks/NodeNetwork.h"

#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "services/checks/CheckParams.h"
#include "services/network/CalcOrder.h"
#include "services/network/FeltPressures.h"
#include "services/network/FlowFixing.h"
#include "services/network/NetworkEvents.h"
#include "services/network/NetworkGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using tav::checks::whole;

namespace {

constexpr short Pump = tav::unitCode(tav::UnitType::Pump);
constexpr short Compressor = tav::unitCode(tav::UnitType::Compressor);
constexpr short Pipe = tav::unitCode(tav::UnitType::Pipe);
constexpr short ControlValve = tav::unitCode(tav::UnitType::ControlValve);
constexpr short Node = tav::unitCode(tav::UnitType::Node);
constexpr short BatchReactor = tav::unitCode(tav::UnitType::BatchReactor);
constexpr short DynamicVessel = tav::unitCode(tav::UnitType::DynamicVessel);
constexpr double Atmosphere = 14.696; // psia

/// Parameter (1-based) of the forced-rating flag of a flow scaler type; 0 for other types.
int flagParameter(short type)
{
    switch (type) {
    case Pipe:
        return 167;
    case ControlValve:
        return 36;
    case Pump:
        return 32;
    case Compressor:
        return 30;
    default:
        return 0;
    }
}

float& param(EBUFFER& e, int n)
{
    return e.params[n - 1];
}

/// The unit record of an id, type 0 when there is none (nothing is created).
EBUFFER unitRecord(short id)
{
    EBUFFER e {};
    if (!tav::findUnitRec(id, e))
        e = EBUFFER {};
    return e;
}

SBUFFER streamRecord(short id)
{
    SBUFFER s {};
    if (!tav::findStreamRec(id, s))
        s = SBUFFER {};
    return s;
}

short unitType(short id)
{
    return unitRecord(id).type;
}

/// The node at the head of the chain above the stream, 0 when none.
short upstreamNode(short stream)
{
    return GetUpStreamNode(stream);
}

/// The node at the end of the pressure chain below the stream, 0 when none.
short downstreamNode(short stream)
{
    return GetDownStreamNode(stream);
}

/// The unit a stream enters when that is no node, 0 when none.
short downstreamUnit(short stream)
{
    const short to = streamRecord(stream).to_unit;
    return to > 0 && unitType(to) != Node ? to : 0;
}

/// Whether a pressure is felt downstream of the stream; line tells that a batch reactor's line
/// table gave it.
bool pressureFeltDownstream(short stream, short* line)
{
    float dp = 0.0f, p = 0.0f;
    return FeelDownStreamPressureB(stream, &dp, &p, line) == 0 && p > 0.0f;
}

bool freeFeed(short stream)
{
    return FreeFeedStream(stream) > 0;
}

} // namespace

short GetForcedRatingFlowScalerFlag(short id)
{
    if (id < 1)
        return 0;
    EBUFFER e = unitRecord(id);
    const int n = flagParameter(e.type);
    return n == 0 ? short(0) : whole(param(e, n));
}

short IsRatingCaseFlowScaler(short id)
{
    if (id < 1)
        return 0;
    EBUFFER e = unitRecord(id);
    const short outlet = short(-e.streams[1]);
    switch (e.type) {
    case Pipe:
        return whole(param(e, 9)) == 0 ? 1 : 0;
    case ControlValve:
        return whole(param(e, 20)) == 2 ? 1 : 0;
    case Pump:
        return whole(param(e, 24)) > 0 && downstreamNode(outlet) == 0 && whole(param(e, 40)) != 1
                   ? 1
                   : 0;
    case Compressor:
        return whole(param(e, 2)) == 5 && downstreamNode(outlet) == 0 && whole(param(e, 35)) != 1
                   ? 1
                   : 0;
    default:
        return 0;
    }
}

short SetFlowScalerForcedRatingFlag(short id, short mode)
{
    if (id < 1)
        return 0;
    const short current = GetForcedRatingFlowScalerFlag(id);
    if ((current == 3 || current == 4) && (mode == 1 || mode == 2))
        return 0;
    EBUFFER e = unitRecord(id);
    const short outlet = short(-e.streams[1]);
    if (outlet <= 0)
        return 0;
    const short node = downstreamNode(outlet);
    const short below = node > 0 ? short(0) : downstreamUnit(outlet);
    short line = 0;
    const bool felt = pressureFeltDownstream(outlet, &line);
    if (felt && (mode == 1 || mode == 2))
        return 0;
    if (node == 0 && below > 0 && unitType(below) == BatchReactor && line != 0)
        return 0;
    const short inlet = e.streams[0];
    if (inlet > 0) {
        short first = inlet;
        const short source = GetSourceStream(inlet, &first);
        const short st = unitType(source);
        if ((st == 21 || st == 20 || st == 12) &&
            tav::net::firstOutlet(unitRecord(source)) == first)
            return 0;
    }
    if (mode == 2 && ScalerSourceIsFree(id) == 0) {
        if (current == 0 && node > 0)
            mode = 1;
        else
            return 0;
    }
    short result = 1;
    bool store = true;
    switch (e.type) {
    case Pipe:
        if (whole(param(e, 167)) == 1)
            return 0;
        if (mode == 2) {
            if (whole(param(e, 9)) == 5 || upstreamNode(inlet) > 0)
                param(e, 167) = 2.0f;
            else
                result = 0;
        } else {
            param(e, 167) = float(mode);
        }
        break;
    case ControlValve:
        if (std::fabs(param(e, 33)) > 20000.0f) {
            if (mode == 4)
                param(e, 36) = 4.0f;
            else
                result = 0;
        } else if (whole(param(e, 20)) == 0) {
            result = 0;
        } else if (!(param(e, 11) > 0.0f) && !(param(e, 15) > 4.0f) && whole(param(e, 37)) == 0) {
            param(e, 36) = 4.0f;
        } else if (!(param(e, 11) > 5.0f) && mode == 2) {
            result = 0;
        } else if (param(e, 36) == 1.0f) {
            result = 0;
        } else if (mode == 2) {
            if (freeFeed(inlet) && node == 0 && below == 0)
                result = 0;
            else if (whole(param(e, 20)) == 1)
                param(e, 36) = 2.0f;
            else
                result = 0;
        } else {
            param(e, 36) = float(mode);
        }
        break;
    case Pump:
        if (whole(param(e, 33)) != 0) {
            param(e, 32) = 4.0f;
        } else if ((node > 0 || whole(param(e, 40)) == 1) && whole(param(e, 24)) != 0) {
            if (param(e, 32) == 1.0f)
                result = 0;
            else
                param(e, 32) = float(mode);
        } else {
            store = false;
        }
        break;
    case Compressor:
        if (whole(param(e, 31)) != 0) {
            param(e, 30) = 4.0f;
        } else if ((node > 0 || whole(param(e, 35)) == 1) && whole(param(e, 2)) == 5) {
            if (param(e, 30) == 1.0f)
                result = 0;
            else
                param(e, 30) = float(mode);
        } else {
            store = false;
        }
        break;
    default:
        return 0;
    }
    if (store)
        Put_Unit_Rec(&e, id);
    return result;
}

void ResetNodeUops()
{
    const std::vector<short> ids = tav::checks::allUnitIds();
    for (short id : ids) {
        if (id == 0)
            continue;
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        switch (e.type) {
        case Node:
            param(e, 10) = param(e, 9) = param(e, 64) = 0.0f;
            break;
        case Pipe:
            param(e, 167) = param(e, 172) = param(e, 173) = 0.0f;
            break;
        case ControlValve:
            param(e, 36) = 0.0f;
            break;
        case Pump:
            param(e, 32) = 0.0f;
            break;
        case Compressor:
            param(e, 30) = 0.0f;
            break;
        default:
            continue;
        }
        Put_Unit_Rec(&e, id);
    }
    // The events of the network: machines switched off, valves shut, relief, dead nodes.
    for (short id : ids) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e))
            continue;
        switch (e.type) {
        case ControlValve:
            OnEventValveOff(id);
            break;
        case Pump:
            OnEventPumpOff(id);
            break;
        case DynamicVessel:
            OnEventVesselRelief(&e);
            break;
        case BatchReactor:
            OnEventReactorRelief(&e);
            break;
        case Compressor:
            OnEventCompOff(id);
            break;
        default:
            break;
        }
    }
    for (bool again = true; again;) {
        again = false;
        for (short id : ids)
            if (unitType(id) == Node && OnEventNodeDead(id) == 1) {
                again = true;
                break;
            }
    }
    for (short id : ids) {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        if (e.type != Node)
            continue;
        param(e, 11) = param(e, 66) = 0.0f;
        int in = 0, out = 0;
        for (short c : e.streams) {
            const int mode = c > 0   ? whole(param(e, 24 + ++in))
                             : c < 0 ? whole(param(e, 50 + ++out))
                                     : 0;
            if (mode == 4)
                param(e, 11) = 1.0f;
        }
        Put_Unit_Rec(&e, id);
    }
    // Every flow scaler not yet forced is asked into rating. The mass rate a forced scaler
    // starts from is kept by the pressure-flow calculation, which this build does not have yet.
    // A pipe forced into rating starts from its inlet's mass flow (negative when reversed).
    for (short id : ids) {
        const short type = unitType(id);
        if (flagParameter(type) == 0 || GetForcedRatingFlowScalerFlag(id) != 0 ||
            SetFlowScalerForcedRatingFlag(id, 2) != 1 || type != Pipe)
            continue;
        EBUFFER e = unitRecord(id);
        SBUFFER in;
        if (e.streams[0] <= 0 || !tav::findStreamRec(e.streams[0], in))
            continue;
        double mass = tav::net::streamMass(in);
        if (in.reverse_flow == 1)
            mass = -mass;
        if (Dynamics != 0 && param(e, 165) != 0.0f)
            mass = param(e, 165);
        if (mass != 0.0)
            SetRatingScalerMassRate(id, mass);
    }
}

void tav::clearNetworkFlags(bool network)
{
    for (short id : tav::checks::allUnitIds()) {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        if (e.type == Node) {
            param(e, 9) = param(e, 10) = param(e, 64) = 0.0f;
        } else if (e.type == Pipe && !network) {
            // Without a node no pressure balance takes the line's flow as its variable (flow
            // mode 2 is that variable's): the flow given is imposed as mode 3 imposes it, and
            // the run says so.
            const int spec = whole(param(e, 167));
            // A flow given backwards enters at the line's outlet, whose pressure only a node
            // sets: without one the line would print a reverse flow running down from its inlet.
            if ((spec == 2 || spec == 3) && param(e, 165) < 0.0f) {
                errmsg(5852, id);
                continue;
            }
            if (spec != 2)
                continue;
            param(e, 167) = 3.0f;
            char text[300];
            std::snprintf(text, sizeof text,
                          "Warning: pipe %d: flow mode 2 (parameter 167) is taken as 3: "
                          "with no node the mass flow of parameter 165 is imposed on the line.",
                          int(id));
            tav::noteRunWarning(text);
        } else if (const int n = flagParameter(e.type)) {
            if (e.type == Pipe && param(e, n) != 0.0f) {
                char text[300];
                std::snprintf(text, sizeof text,
                              "Warning: pipe %d: its flow mode (parameter 167 = %g) is "
                              "not used: in a network of nodes the network sets the line's flow.",
                              int(id), double(param(e, n)));
                tav::noteRunWarning(text);
            }
            param(e, n) = 0.0f;
        } else {
            continue;
        }
        Put_Unit_Rec(&e, id);
    }
}

void tav::setStartingNodePressures()
{
    std::vector<short> order(32000, 0), given(32000, 0);
    Get_Loops(rseq.seq, &rseq.nseq);
    Order(given.data(), order.data());

    double pmax = -1.0, pmin = Atmosphere;
    std::vector<short> feeds(32000, 0);
    const short nf = GetFeedStreamIDs(feeds.data());
    for (short i = 0; i < nf; ++i) {
        const double p = streamRecord(feeds[std::size_t(i)]).pressure;
        pmax = std::max(pmax, p);
        pmin = std::min(pmin, p);
    }
    int nodes = 0;
    for (short id : order) {
        if (id == 0)
            break;
        EBUFFER e = unitRecord(id);
        if (e.type != Node)
            continue;
        ++nodes;
        if (whole(param(e, 2)) == 1) {
            pmax = std::max(pmax, double(param(e, 3)));
            pmin = std::min(pmin, double(param(e, 3)));
        }
    }
    if (pmax - pmin < 0.1)
        pmax = 3.0 * pmin;
    const double d = (pmax - pmin > 0.1 && nodes > 1) ? (pmax - pmin) / (nodes - 1) : 1.0;
    for (short id : order) {
        if (id == 0)
            break;
        EBUFFER e = unitRecord(id);
        if (e.type != Pipe && e.type != ControlValve)
            continue;
        const short inlet = e.streams[0], outlet = short(-e.streams[1]);
        if (inlet <= 0 || outlet <= 0)
            continue;
        const short up = upstreamNode(inlet), down = downstreamNode(outlet);
        if (up <= 0 || down <= 0)
            continue;
        EBUFFER u = unitRecord(up);
        if (!(param(u, 3) > 0.0f)) {
            param(u, 3) = float(pmax);
            Put_Unit_Rec(&u, up);
        }
        EBUFFER w = unitRecord(down);
        if (!(param(w, 3) > 0.0f) && whole(param(w, 2)) == 0) {
            param(w, 3) = float(std::max(0.1, double(param(u, 3)) - d));
            Put_Unit_Rec(&w, down);
        }
    }
    for (short id : tav::checks::allUnitIds()) {
        EBUFFER e = unitRecord(id);
        if (e.type == Node && whole(param(e, 2)) == 0 && !(param(e, 3) > 0.0f)) {
            param(e, 3) = float(Atmosphere);
            Put_Unit_Rec(&e, id);
        }
    }
}

void tav::checkNetworkBalance()
{
    int unknowns = 0, specs = 0;
    for (short id : tav::checks::allUnitIds()) {
        EBUFFER e = unitRecord(id);
        if (e.type == Node) {
            if (whole(param(e, 10)) == 0) {
                if (whole(param(e, 2)) == 0)
                    ++unknowns;
                if (whole(param(e, 11)) == 0)
                    ++specs;
            }
        } else if (const int n = flagParameter(e.type)) {
            const short flag = whole(param(e, n));
            if (flag == 2)
                ++unknowns;
            if (flag == 1 || flag == 2)
                ++specs;
        } else if (e.type == DynamicVessel && Dynamics == 0 && whole(param(e, 65)) == 0 &&
                   whole(param(e, 2)) != 0) {
            ++unknowns;
            ++specs;
        }
    }
    newline();
    if (specs != unknowns) {
        errmsg2(3405, short(unknowns), short(specs));
        if (unknowns > specs)
            prnmsg(3409);
        else
            prnmsg(3410);
    }
}
