// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One branch of a phase envelope on the previous engine.
#include "previous/legacycalc/tools/EnvelopeBranch.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/flash/vpflash.h"
#include "engine/thermo/ThermoGlobals.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/thermo/FlashWorkers.h"
#include "services/phase/PhaseEnvelope.h"

#include <vector>

namespace vq4 {

namespace {

constexpr short GraysonStreedK = 2;

/// The previous flashes on the caller's feed, buffers and plot. The K-values of the last flash
/// are kept: a flash told to start from its previous solution starts from them.
struct PreviousBranchSteps : tav::phase::BranchSteps
{
    float* feed = nullptr;
    float *tHi = nullptr, *pHi = nullptr, *tLo = nullptr, *pLo = nullptr;
    int* index = nullptr;
    short curve = 0;
    EnvelopePlotData out;
    bool stopped = false;
    std::vector<float> V = std::vector<float>(200), L = std::vector<float>(200),
                       K = std::vector<float>(200), species = std::vector<float>(200);

    short vp(double vf, double P, double Test, short warm, double& T) override
    {
        float vt = 0, lt = 0, x = 0, hv = 0, hl = 0, ht = 0, dh = 0;
        const short s = old_MDL_vpflash(feed, vf, P, 0.0, Test, warm, V.data(), L.data(), &vt, &lt,
                                        &x, &hv, &hl, &ht, K.data(), &dh, species.data());
        T = x;
        return s;
    }
    short vt(double vf, double T, double Pest, short warm, double& P) override
    {
        float vt = 0, lt = 0, x = 0, hv = 0, hl = 0, ht = 0, dh = 0;
        const short s = old_vtflash(feed, vf, T, 0.0, Pest, warm, V.data(), L.data(), &vt, &lt, &x,
                                    &hv, &hl, &ht, K.data(), &dh, species.data());
        P = x;
        return s;
    }
    double startTemperature(double vf, double P, double Test) override
    {
        const short saved = modek;
        modek = GraysonStreedK;
        double T = 0.0;
        (void)vp(vf, P, Test, 0, T);
        modek = saved;
        return T;
    }
    bool escaped() override
    {
        if (Check_Escape() == 1 || Esc_Calc == 1)
            stopped = true;
        return stopped;
    }
    void print(int k, double T, double P, double vf) override
    {
        print_envelope_point(k, T, P, vf, double(zv), double(zl));
    }
    void keep(int k, double T, double P, double vf) override
    {
        store_envelope_point(k, T, P, vf, tHi, pHi, tLo, pLo);
        if (!out.plot || !out.values || *index + 1 >= out.capacity || curve < 0 ||
            curve >= tav::plots::MaxCurves)
            return;
        out.values[(*index)++] = float(Get_Temperature(T));
        out.values[(*index)++] = float(Get_Pressure(P));
        ++out.plot->n_points[curve];
    }
    double estimate(bool byPressure, double x) override
    {
        // The extrapolations read the points of the side above one half.
        return byPressure ? quad_through_three(pHi, tHi, x) : quad_through_three(tHi, pHi, x);
    }
};

} // namespace

void store_envelope_point(
    int i, double t, double p, double vf, float* tHi, float* pHi, float* tLo, float* pLo)
{
    if (vf > 0.5)
        tav::phase::rememberPoint(i, t, p, tHi, pHi);
    else
        tav::phase::rememberPoint(i, t, p, tLo, pLo);
}

void print_envelope_point(int i, double t, double p, double vf, double zvNow, double zlNow)
{
    tav::phase::printEnvelopePoint(i, t, p, vf, zvNow, zlNow);
}

double quad_through_three(const float* xs, const float* ys, double x)
{
    const double x3[3] = {xs[0], xs[1], xs[2]}, y3[3] = {ys[0], ys[1], ys[2]};
    return tav::phase::extrapolate(x3, y3, x);
}

void trace_envelope_branch(float* feed,
                           double tLim,
                           double tLimAlt,
                           double pRef,
                           double t0,
                           double p0,
                           double vf,
                           int* index,
                           short curve,
                           float* tHi,
                           float* pHi,
                           float* tLo,
                           float* pLo,
                           short* escape,
                           const EnvelopePlotData& plot)
{
    *escape = 0;
    PreviousBranchSteps steps;
    steps.feed = feed;
    steps.tHi = tHi;
    steps.pHi = pHi;
    steps.tLo = tLo;
    steps.pLo = pLo;
    steps.index = index;
    steps.curve = curve;
    steps.out = plot;
    const double limit = tLim > 0.0 ? tLim : tLimAlt;
    if (!tav::phase::traceQualityBranch(steps, vf, limit, pRef, t0, p0, 20))
        *escape = 1;
}

bool previous_quality_branch(const tav::phase::QualityBranch& b)
{
    short escape = 0;
    int index = *b.index;
    trace_envelope_branch(b.feed, b.Tlim, 0.0, b.Pref, b.T0, b.P0, b.vf, &index, b.curve, b.dewT,
                          b.dewP, b.bubbleT, b.bubbleP, &escape, {b.plot, b.values, b.capacity});
    *b.index = index;
    return escape == 0;
}

} // namespace vq4
