// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pressure node.
#include "unitops/node.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StreamProperty.h"
#include "engine/runsummary.h"
#include "engine/workset.h"
#include "services/checks/NodeNetwork.h"
#include "services/network/FlowFixing.h"
#include "services/network/NetworkGraph.h"
#include "services/network/StreamUtilities.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr short NoFlow = 4437;
constexpr short FreeVapourPressure = 3431;
constexpr short SeveralFloating = 3395;
constexpr short InletBelowHeldPressure = 3404;
/// Stream property code of the actual volume flow that a volume-flow setting of the node fixes.
constexpr short VolumeFlowProperty = 9;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

int speciesCount()
{
    return std::clamp<int>(nspecies, 0, 200);
}

/// A node stream: inlet or outlet slot k.
struct Slot
{
    SINPUTS* s;
    EINPUTS* e;
    int k;
    bool inlet;
    short& dir() const { return inlet ? sdir->dir_in[k] : sdir->dir_out[k]; }
    short& fix() const { return inlet ? sdir->fix_in[k] : sdir->fix_out[k]; }
    short slotNumber() const { return short(inlet ? k + 1 : -(k + 1)); }
    bool entering() const { return inlet ? dir() == 0 : dir() == 1; }
    double mass() const { return fmass(s->comp[k]); }
};

struct Sums
{
    std::array<double, 200> comp {};
    std::array<double, 200> species {};
    double flow = 0.0, enth = 0.0;
    void add(const Slot& x, double sign)
    {
        for (int i = 0; i < components(); ++i)
            comp[std::size_t(i)] += sign * x.s->comp[x.k][i];
        if (x.e)
            for (int i = 0; i < speciesCount(); ++i)
                species[std::size_t(i)] += sign * x.e->flow[x.k][i];
        flow += sign * x.s->flow[x.k];
        enth += sign * x.s->enth[x.k];
    }
};

/// Ratio of a stream's given flow to its current one, by its mode; 1 for modes without a flow
/// target.
double ratio(const Slot& x, int mode, double spec)
{
    const double f = x.s->flow[x.k];
    switch (mode) {
    case 0:
        return f > 0.0 ? spec / f : 1.0;
    case 1: {
        const double m = x.mass();
        return m > 0.0 ? spec / m : 1.0;
    }
    case 2: {
        const double v = Get_Stream_Property(x.s->comp[x.k], x.s->temp[x.k], x.s->pres[x.k],
                                             x.s->vfrac[x.k], x.s->enth[x.k], VolumeFlowProperty);
        return v > 0.0 ? spec / v : 1.0;
    }
    default:
        return 1.0;
    }
}

/// Whether a forward inlet of a node held at P carries a flow that cannot pass: it arrives below
/// the node pressure (beyond the pressure tolerance) from a unit rated at a given flow (the
/// unit that takes the pressure drop above it) that the network's pressure balance does not
/// adjust (its forced-rating flag is 0), so nothing makes its flow and the pressures agree. A
/// flow below the flow tolerance (a closed check valve) is no flow.
bool inletCannotEnter(const Slot& x, double P)
{
    if (x.dir() != 0 || !(x.s->flow[x.k] > (ftol > 0.0f ? ftol : 0.001f)))
        return false;
    const double tolerance = ptol > 0.0f ? ptol : 0.001;
    if (!((P - x.s->pres[x.k]) / (P + 1e-10) > tolerance))
        return false;
    const short rated = GetUpStreamDpUop(x.s->id[x.k]);
    return rated > 0 && GetForcedRatingFlowScalerFlag(rated) == 0;
}

/// Gives the slot the node state scaled to the flow Z.
void takeNodeState(const Slot& x, const Sums& mix, double T, double P, double vf, double Z)
{
    for (int i = 0; i < components(); ++i)
        x.s->comp[x.k][i] = float(mix.comp[std::size_t(i)]);
    if (x.e)
        for (int i = 0; i < speciesCount(); ++i)
            x.e->flow[x.k][i] = float(mix.species[std::size_t(i)]);
    x.s->flow[x.k] = float(mix.flow);
    x.s->enth[x.k] = float(mix.enth);
    x.s->temp[x.k] = float(T);
    x.s->pres[x.k] = float(P);
    x.s->vfrac[x.k] = float(vf);
    double r = Z / (mix.flow + 1e-30);
    if (!(r > 0.0))
        r = 1e-15;
    sscale(x.slotNumber(), r);
    x.s->defined[x.k] = 1;
}

} // namespace

void Node()
{
    if (!sinp || !sout || !sdir)
        return;
    const short self = short(uspec[1]);
    // A node without a pressure takes the lowest inlet pressure, so that its mixture can be
    // flashed and its streams get a pressure.
    double P = uspec[3];
    if (!(P > 0.0)) {
        P = 0.0;
        for (int k = 0; k < nsin && k < NumSlots; ++k)
            if (sinp->pres[k] > 0.0f && (P == 0.0 || sinp->pres[k] < P))
                P = sinp->pres[k];
    }
    std::vector<Slot> ins, outs;
    for (int k = 0; k < nsin && k < NumSlots; ++k)
        ins.push_back({sinp, einp, k, true});
    for (int k = 0; k < nsout && k < NumSlots; ++k)
        outs.push_back({sout, eout, k, false});

    if (P > 0.0) {
        for (const Slot& x : ins)
            if (!(x.s->pres[x.k] > 0.0f) || x.dir() == 1)
                x.s->pres[x.k] = float(P);
        for (const Slot& x : outs)
            if (!(x.s->pres[x.k] > 0.0f) || x.dir() == 0)
                x.s->pres[x.k] = float(P);
    }

    Sums mix;
    for (const auto* list : {&ins, &outs})
        for (const Slot& x : *list)
            if (x.entering())
                mix.add(x, 1.0);
    if (!(mix.flow > 0.0)) {
        mix = Sums {};
        for (const auto* list : {&ins, &outs})
            for (const Slot& x : *list)
                if (!x.entering())
                    mix.add(x, 1.0);
    }
    if (!(mix.flow > 0.0) && Dynamics == 0) {
        uspec[0] = -float(NoFlow);
        Ignore_Msg = 0;
        Esc_Calc = 1;
        return;
    }

    double Tguess = 520.0;
    for (const Slot& x : ins)
        if (x.s->temp[x.k] > 1.0f) {
            Tguess = x.s->temp[x.k];
            break;
        }
    std::array<float, 200> feed {}, V {}, L {}, K {}, species {};
    for (int i = 0; i < components(); ++i)
        feed[std::size_t(i)] = float(mix.comp[std::size_t(i)]);
    float Vt = 0, Lt = 0, T = float(Tguess), Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    const short status =
        mix.flow > 1e-6 ? MDL_hspflash(feed.data(), P, mix.enth, 0, Tguess, V.data(), L.data(), &Vt,
                                       &Lt, &T, &Hv, &Hl, &Ht, K.data(), &vf, species.data())
                        : MDL_tpflash(feed.data(), mix.enth, Tguess, P, V.data(), L.data(), &Vt,
                                      &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH, species.data());
    if (status != 0) {
        // The flash's last trial is no state of the node: no stream takes it.
        tav::uop::failUnconvergedOutlets();
        return;
    }
    const double mw = mix.flow > 0.0 ? fmass(feed.data()) / mix.flow : 0.0;

    // Reverse-flowing inlets and forward outlets take the node state.
    for (const Slot& x : ins) {
        if (x.dir() != 1)
            continue;
        double Z = x.s->flow[x.k];
        if (!(Z > 0.0))
            Z = mix.flow / double(ins.size());
        takeNodeState(x, mix, T, P, vf, Z);
        FixUpStreamFlowRate(x.s->id[x.k], 0, x.s->flow[x.k], 1);
    }
    for (const Slot& x : outs) {
        if (!(x.dir() == 0 || (x.dir() == 1 && !(x.s->flow[x.k] > 0.0f))))
            continue;
        double Z = x.s->flow[x.k];
        if (InitializingFlows == 0) {
            short u = GetDownStreamFlowScaler(x.s->id[x.k]);
            if (u <= 0)
                u = GetDownStreamDpUop(x.s->id[x.k]);
            if (u > 0) {
                double m = GetFlowRateFromFlowScaler(u);
                if (m < 0.0) {
                    x.dir() = 1;
                    m = -m;
                }
                Z = m / (mw + 1e-20);
            }
        }
        if (!(Z > 0.0))
            Z = mix.flow / double(outs.size());
        takeNodeState(x, mix, T, P, vf, Z);
    }

    auto floats = [&](const Slot& x) {
        const int n = x.k + 1;
        if (x.inlet)
            return int(uspec[25 + x.k]) == 4;
        return int(uspec[51 + x.k]) == 4 || int(uspec[65]) == n;
    };
    auto modeOf = [&](const Slot& x) { return int(uspec[(x.inlet ? 25 : 51) + x.k]); };
    auto specOf = [&](const Slot& x) { return double(uspec[(x.inlet ? 12 : 38) + x.k]); };

    for (const auto* list : {&ins, &outs})
        for (const Slot& x : *list) {
            if (floats(x) || !(x.s->flow[x.k] > 0.0f))
                continue;
            const int mode = modeOf(x);
            const double r = ratio(x, mode, specOf(x));
            // A feed the node scales to the flow it is given replaces the flow the user gave
            // that stream: the run names the value given and the one used.
            if (x.inlet && mode < 3 && std::fabs(std::fabs(r) - 1.0) > 1e-4)
                tav::noteRunWarning(
                    "Warning: node " + std::to_string(self) + " (inlet flow mode " +
                    std::to_string(mode) + "): its inlet stream " +
                    std::to_string(int(x.s->id[x.k])) + " is taken from " +
                    tav::jobUnitText(x.s->flow[x.k], 1, 6) +
                    (mode == 1 ? " and " + tav::jobUnitText(x.mass(), 16, 6) : std::string()) +
                    " to " + tav::jobUnitText(std::fabs(r) * x.s->flow[x.k], 1, 6) +
                    (mode == 1 ? " and " + tav::jobUnitText(std::fabs(r) * x.mass(), 16, 6)
                               : std::string()) +
                    ", the flow of parameter " + std::to_string(12 + x.k) +
                    "; the stream keeps the flow used.");
            if (r < 0.0) {
                x.dir() = 1;
            }
            sscale(x.slotNumber(), std::fabs(r));
            if (!x.inlet) {
                if (mode < 3)
                    x.fix() = self;
            } else if (std::fabs(r - 1.0) > 1e-4) {
                if (mode < 3)
                    x.fix() = self;
                FixUpStreamFlowRate(x.s->id[x.k], self, x.s->flow[x.k], x.dir());
            }
        }

    Sums inSum, outSum;
    for (const Slot& x : ins) {
        if (floats(x))
            continue;
        inSum.add(x, x.dir() == 1 ? -1.0 : 1.0);
        if (modeOf(x) == 3 && std::fabs(P - x.s->pres[x.k]) / (P + 1e-10) > ptol && Dynamics == 0 &&
            uspec[0] == 0.0f && x.s->vfrac[x.k] > 0.9999f && uspec[10] == 0.0f)
            uspec[0] = float(FreeVapourPressure);
    }
    for (const Slot& x : outs)
        if (!floats(x))
            outSum.add(x, x.dir() == 1 ? -1.0 : 1.0);

    double imbalance = 0.0;
    for (const Slot& x : outs)
        imbalance += (x.dir() == 1 ? -1.0 : 1.0) * x.mass();
    for (const Slot& x : ins)
        imbalance -= (x.dir() == 1 ? -1.0 : 1.0) * x.mass();
    uspec[7] = uspec[11] != 0.0f ? 0.0f : float(imbalance);

    int floating = 0;
    auto closeBalance = [&](const Slot& x, const Sums& plus, const Sums& minus) {
        ++floating;
        double flow = 0.0;
        for (int i = 0; i < components(); ++i) {
            const double c = plus.comp[std::size_t(i)] - minus.comp[std::size_t(i)];
            x.s->comp[x.k][i] = float(c);
            flow += c;
        }
        if (x.e)
            for (int i = 0; i < speciesCount(); ++i)
                x.e->flow[x.k][i] =
                    float(plus.species[std::size_t(i)] - minus.species[std::size_t(i)]);
        double enth = plus.enth - minus.enth;
        x.dir() = 0;
        if (flow < 0.0) {
            for (int i = 0; i < components(); ++i)
                x.s->comp[x.k][i] = -x.s->comp[x.k][i];
            if (x.e)
                for (int i = 0; i < speciesCount(); ++i)
                    x.e->flow[x.k][i] = -x.e->flow[x.k][i];
            flow = -flow;
            enth = -enth;
            x.dir() = 1;
        }
        x.s->flow[x.k] = float(flow);
        x.s->enth[x.k] = float(enth);
        x.s->temp[x.k] = T;
        x.s->pres[x.k] = float(P);
        x.s->vfrac[x.k] = vf;
        x.s->defined[x.k] = 1;
        x.fix() = 0;
    };
    for (const Slot& x : ins)
        if (floats(x)) {
            closeBalance(x, outSum, inSum);
            FixUpStreamFlowRate(x.s->id[x.k], 0, x.s->flow[x.k], x.dir());
        }
    for (const Slot& x : outs)
        if (floats(x))
            closeBalance(x, inSum, outSum);
    if (floating > 1)
        uspec[0] = float(SeveralFloating);

    // A node whose pressure is held and given cannot take a forward inlet from below it: the
    // answer would hold a flow running uphill. The run reports it rather than its success.
    if (Dynamics == 0 && uspec[2] != 0.0f && uspec[3] > 0.0f)
        for (const Slot& x : ins)
            if (modeOf(x) == 3 && inletCannotEnter(x, P)) {
                uspec[0] = -float(InletBelowHeldPressure);
                break;
            }
}
