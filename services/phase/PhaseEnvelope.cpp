// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase envelope of a stream.
#include "services/phase/PhaseEnvelope.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/vpflash.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "plots/PlotCalls.h"
#include "services/jobfiles/JobWriter.h"
#include "services/phase/EnvelopeTrace.h"
#include "services/reports/UnitVerdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr short Title = 590;
constexpr short ColumnTitles = 591;
constexpr short CriticalTemperature = 592;
constexpr short CriticalPressure = 593;
constexpr short ColumnUnits = 594;
constexpr short Method = 600;
constexpr short CriticalZ = 2798;
constexpr short NoCriticalPoint = 5335;
constexpr short PointLine = 4075;
constexpr short StreamPrompt = 1596;
constexpr short CurveNotClosed = 4983;
constexpr short RisesWithoutBound = 4985;

constexpr int ValueFloats = 5000; ///< 2500 (temperature, pressure) pairs
constexpr short GraysonStreed = 2;
/// Points of one curve at most: more than the value array holds.
constexpr int MaxSteps = ValueFloats / 2;

/// Three remembered points of one side of the envelope, oldest first.
struct History
{
    double T[3] = {}, P[3] = {};
    void remember(int k, double t, double p) { tav::phase::rememberPoint(k, t, p, T, P); }
};

/// One flash's outputs.
struct FlashOut
{
    std::vector<float> V = std::vector<float>(200), L = std::vector<float>(200),
                       K = std::vector<float>(200), species = std::vector<float>(200);
    float Vt = 0, Lt = 0, X = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
};

/// The state of one tracing: composition, pseudo-critical point, remembered sets, the chart.
struct Tracing
{
    std::vector<float> z;
    double Tpc = 0, Ppc = 0, P0 = 0, T0 = 0, Tcrit = 0, Pcrit = 0;
    History bubble, dew;
    PLOT_WK* plot = nullptr;
    float* values = nullptr;
    int count = 0; ///< floats used
    int curve = 0; ///< the curve being traced
    bool stopped = false;

    void remember(int k, double T, double P, double vf)
    {
        (vf > 0.5 ? dew : bubble).remember(k, T, P);
    }
    void append(double T, double P)
    {
        if (count + 1 >= ValueFloats || curve >= tav::plots::MaxCurves)
            return;
        values[count++] = Get_Temperature(T);
        values[count++] = Get_Pressure(P);
        ++plot->n_points[curve];
    }
    static void print(int k, double T, double P, double vf)
    {
        print(k, T, P, vf, double(zv), double(zl));
    }
    static void print(int k, double T, double P, double vf, double Zv, double Zl)
    {
        tav::phase::printEnvelopePoint(k, T, P, vf, Zv, Zl);
    }
    /// The next curve, a quality line of vapour fraction vf.
    void startQualityLine(double vf)
    {
        curve = std::min(curve + 1, tav::plots::MaxCurves - 1);
        plot->n_points[curve] = 0;
        std::snprintf(plot->legend[curve], sizeof plot->legend[curve], "Vf = %9.5f", vf);
    }
    /// The break check after a flash: true when the user stopped the calculation.
    bool breakCheck()
    {
        if (iesc() == 1 || Esc_Calc == 1)
            stopped = true;
        return stopped;
    }
    short vt(double vf, double T, double Pest, short warm, double& P)
    {
        FlashOut o;
        const short s =
            vtflash(z.data(), vf, T, 0.0, Pest, warm, o.V.data(), o.L.data(), &o.Vt, &o.Lt, &o.X,
                    &o.Hv, &o.Hl, &o.Ht, o.K.data(), &o.dH, o.species.data());
        P = o.X;
        return s;
    }
    short vp(double vf, double P, double Test, short warm, double& T)
    {
        FlashOut o;
        const short s =
            MDL_vpflash(z.data(), vf, P, 0.0, Test, warm, o.V.data(), o.L.data(), &o.Vt, &o.Lt,
                        &o.X, &o.Hv, &o.Hl, &o.Ht, o.K.data(), &o.dH, o.species.data());
        T = o.X;
        return s;
    }
    /// A temperature at the vapour fraction with the Grayson-Streed K-values (a start that the
    /// equation of state may not find on its own).
    double startTemperature(double vf, double P, double Test)
    {
        const short saved = modek;
        modek = GraysonStreed;
        double T = 0.0;
        (void)vp(vf, P, Test, 0, T);
        modek = saved;
        return T;
    }
};

double dzNow()
{
    return std::fabs(double(zv) - double(zl));
}

/// The current engine's side of a traced branch: its flashes on the normalised feed, the
/// break check, the remembered points of the tracing and its chart.
struct TracingSteps : tav::phase::BranchSteps
{
    Tracing& t;
    explicit TracingSteps(Tracing& tracing)
        : t(tracing)
    {}
    short vp(double vf, double P, double Test, short warm, double& T) override
    {
        return t.vp(vf, P, Test, warm, T);
    }
    short vt(double vf, double T, double Pest, short warm, double& P) override
    {
        return t.vt(vf, T, Pest, warm, P);
    }
    double startTemperature(double vf, double P, double Test) override
    {
        return t.startTemperature(vf, P, Test);
    }
    bool escaped() override { return t.breakCheck(); }
    void print(int k, double T, double P, double vf) override { Tracing::print(k, T, P, vf); }
    void keep(int k, double T, double P, double vf) override
    {
        t.remember(k, T, P, vf);
        t.append(T, P);
    }
    double estimate(bool byPressure, double x) override
    {
        return byPressure ? tav::phase::extrapolate(t.dew.P, t.dew.T, x)
                          : tav::phase::extrapolate(t.dew.T, t.dew.P, x);
    }
};

/// The dew curve and the quality lines above one half: by the engine's own tracer when it has
/// one (the remembered sets handed over as its buffers and taken back), else by this one.
void highQuality(Tracing& t, double vf, double Tstart, tav::phase::QualityBranchTracer tracer)
{
    const double Tlim = t.Tcrit > 0.0 ? t.Tcrit : t.Tpc;
    if (!tracer) {
        TracingSteps steps(t);
        (void)tav::phase::traceQualityBranch(steps, vf, Tlim, t.Ppc, Tstart, t.P0,
                                             mvass != 0 ? 100 : 20);
        return;
    }
    float buffers[4][3] = {};
    for (int i = 0; i < 3; ++i) {
        buffers[0][i] = float(t.dew.T[i]);
        buffers[1][i] = float(t.dew.P[i]);
        buffers[2][i] = float(t.bubble.T[i]);
        buffers[3][i] = float(t.bubble.P[i]);
    }
    tav::phase::QualityBranch b;
    b.feed = t.z.data();
    b.Tlim = Tlim;
    b.Pref = t.Ppc;
    b.T0 = Tstart;
    b.P0 = t.P0;
    b.vf = vf;
    b.dewT = buffers[0];
    b.dewP = buffers[1];
    b.bubbleT = buffers[2];
    b.bubbleP = buffers[3];
    b.plot = t.plot;
    b.values = t.values;
    b.capacity = ValueFloats;
    b.index = &t.count;
    b.curve = short(t.curve);
    if (!tracer(b))
        t.stopped = true;
    for (int i = 0; i < 3; ++i) {
        t.dew.T[i] = buffers[0][i];
        t.dew.P[i] = buffers[1][i];
        t.bubble.T[i] = buffers[2][i];
        t.bubble.P[i] = buffers[3][i];
    }
}

/// The bubble curve (curve 0): temperature steps upward from T0 until the critical crossing.
void bubbleCurve(Tracing& t)
{
    double dT = 10.0, Pest = t.P0, T = t.T0, P05est = t.P0;
    int k = 0;
    while (k < MaxSteps) {
        if (t.breakCheck())
            return;
        double P = 0.0;
        const short s = t.vt(0.0, T, Pest, k == 0 ? 0 : 1, P);
        if (t.breakCheck())
            return;
        ++k;
        if (s == 0 && P < 15000.0)
            t.remember(k, T, P, 0.0);
        const double dz = dzNow();
        if (s == 1 || P > 5.0 * t.Ppc || dz < 1e-4)
            return;
        Tracing::print(k, T, P, 0.0);
        t.append(T, P);
        double P05 = 0.0;
        (void)t.vt(0.5, T, k == 1 ? Pest : P05est, k == 0 ? 0 : 1, P05);
        if (t.breakCheck())
            return;
        P05est = P05;
        if (P05 > P && dz < 0.05 && k > 3) {
            t.Tcrit = 0.5 * (t.bubble.T[1] + t.bubble.T[2]);
            t.Pcrit = 0.5 * (t.bubble.P[1] + t.bubble.P[2]);
            return;
        }
        if (!(zv >= 0.5f && std::fabs(T - t.Tpc) >= 50.0)) {
            dT *= 0.5;
            if (std::fabs(dT) < 1.0)
                dT = dT < 0.0 ? -1.0 : 1.0;
        }
        T += dT;
        Pest = k > 3 ? tav::phase::extrapolate(t.bubble.T, t.bubble.P, T) : P;
    }
}

/// A quality line of vapour fraction at most one half: temperature steps up to near Tref.
void lowQuality(Tracing& t, double vf, double Tref)
{
    double dT = 10.0, T = t.T0, Pest = t.P0;
    int k = 0;
    while (!(T > Tref - 3.0) && k < MaxSteps) {
        double P = 0.0;
        const short s = t.vt(vf, T, Pest, k == 0 ? 0 : 1, P);
        ++k;
        Pest = P;
        if (s == 0 && dzNow() > 1e-4) {
            Tracing::print(k, T, P, vf);
            t.append(T, P);
        }
        if (!(zv >= 0.45f && std::fabs(T - Tref) >= 40.0)) {
            dT = std::max(1.0, dT * 0.5);
        }
        if (std::fabs(T - Tref) < 8.0)
            dT = 0.5;
        T += dT;
    }
}

/// The envelope traced with the flashes, for models that the continuation does not evaluate:
/// the bubble curve in temperature steps, the dew curve and the quality lines. Nonzero when the
/// user stopped it.
short fallbackEnvelope(Tracing& t, const float* form, tav::phase::QualityBranchTracer tracer)
{
    t.T0 = form[0] > 0.0f ? double(form[0]) : t.startTemperature(0.0, t.P0, 560.0);
    t.curve = 0;
    bubbleCurve(t);
    if (t.stopped)
        return 1;
    double Tref = t.Tpc;
    if (t.Tcrit > 0.0) {
        Tref = t.Tcrit;
    } else {
        t.Tcrit = t.bubble.T[1];
        t.Pcrit = t.bubble.P[1];
    }
    t.curve = 1;
    highQuality(t, 0.99999, form[1], tracer);
    if (t.stopped)
        return 1;
    for (int v = 2; v <= 5; ++v) {
        const double vf = form[v];
        if (!(vf > 0.0 && vf < 1.0))
            continue;
        t.startQualityLine(vf);
        if (vf > 0.5) {
            highQuality(t, vf, t.T0, tracer);
            if (t.stopped)
                return 1;
        } else {
            lowQuality(t, vf, Tref);
        }
    }
    return 0;
}

/// Prints and plots the points of a traced line on the current curve, numbered from k.
void plotPoints(Tracing& t, const std::vector<tav::phase::EnvelopePoint>& points, double vf, int& k)
{
    for (const tav::phase::EnvelopePoint& p : points) {
        Tracing::print(++k, p.T, p.P, vf, p.Zv, p.Zl);
        t.append(p.T, p.P);
    }
}

/// The critical point as a point of the curves that meet there.
tav::phase::EnvelopePoint criticalPoint(const tav::phase::EnvelopeLine& line)
{
    tav::phase::EnvelopePoint c;
    c.T = line.Tc;
    c.P = line.Pc;
    return c;
}

/// Says that the curve named `what` ends at the last point solved instead of closing.
void notClosed(const char* what, const tav::phase::EnvelopeLine& line)
{
    prnmsg(CurveNotClosed, what, Get_Temperature(line.last.T), Get_Temperature_Str(),
           Get_Pressure(line.last.P), Get_Pressure_Str());
    newline();
}

/// The envelope traced by continuation: the bubble line from the starting pressure (or the
/// form's starting temperature) through the critical point, where it goes on as the dew curve
/// down to the starting pressure, and each quality line up to the critical point. Where that
/// line does not close (an asymmetric mixture: at the starting pressure its bubble point lies on
/// a liquid-liquid branch or does not exist, or the bubble line turns away from the critical
/// point), the envelope is traced from the dew point at the starting pressure instead, which
/// exists for every mixture: up over the cricondentherm, the cricondenbar and the critical point
/// and down the bubble curve, each phase on its own branch of the cubic's roots. A curve that
/// still does not close is drawn as far as it exists and said to end at its last point. False
/// when the user stopped it.
bool continuationEnvelope(Tracing& t, const float* form)
{
    using tav::phase::EnvelopeLine;
    using tav::phase::EnvelopePoint;
    const auto stop = [&t] { return t.breakCheck(); };
    const double T0 = form[0] > 0.0f ? double(form[0]) : 0.0;
    EnvelopeLine env = tav::phase::traceEnvelopeLine(t.z.data(), 0.0, t.P0, T0, stop);
    if (env.stopped)
        return false;
    bool fromDew = false;
    if (!env.closed) {
        EnvelopeLine dew = tav::phase::traceEnvelopeLine(t.z.data(), 1.0, t.P0, 0.0, stop, true);
        if (dew.stopped)
            return false;
        if (!dew.before.empty()) {
            env = std::move(dew);
            fromDew = true;
        }
    }
    // Both curves as the bubble line traces them: the bubble curve up to the critical point,
    // the dew curve from it down.
    std::vector<EnvelopePoint> bubble = env.before, dew = env.after;
    if (fromDew) {
        bubble.assign(env.after.rbegin(), env.after.rend());
        dew.assign(env.before.rbegin(), env.before.rend());
    }
    int k = 0;
    t.curve = 0;
    plotPoints(t, bubble, 0.0, k);
    if (env.critical) {
        t.Tcrit = env.Tc;
        t.Pcrit = env.Pc;
        // Both curves end at the critical point, where they meet.
        t.append(env.Tc, env.Pc);
    }
    t.curve = 1;
    k = 0;
    if (env.critical)
        t.append(env.Tc, env.Pc);
    plotPoints(t, dew, 1.0, k);
    if (!env.closed) {
        const bool bubbleEnds = fromDew == env.critical;
        notClosed(bubbleEnds ? "bubble" : "dew", env);
        if (env.unbounded) {
            prnmsg(RisesWithoutBound, bubbleEnds ? "bubble" : "dew");
            newline();
        }
    }
    for (int v = 2; v <= 5; ++v) {
        const double vf = form[v];
        if (!(vf > 0.0 && vf < 1.0))
            continue;
        t.startQualityLine(vf);
        const EnvelopeLine q =
            tav::phase::traceEnvelopeLine(t.z.data(), vf, t.P0, 0.0, stop, fromDew);
        if (q.stopped)
            return false;
        k = 0;
        plotPoints(t, q.before, vf, k);
        if (q.closed) {
            // The quality lines end at the critical point of the bubble and dew curves.
            const EnvelopePoint c = env.critical ? criticalPoint(env) : criticalPoint(q);
            t.append(c.T, c.P);
        } else {
            char what[32];
            std::snprintf(what, sizeof what, "Vf = %.5f", vf);
            notClosed(what, q);
        }
    }
    return true;
}

/// Modek for the duration of the envelope: the job's cubic equation, else SRK.
short envelopeModel(short k)
{
    return k == 9 || k == 39 || k == 29 || k == 33 ? k : short(3);
}

} // namespace

double tav::phase::extrapolate(const double* xs, const double* ys, double x)
{
    const double x1 = xs[0], x2 = xs[1], x3 = xs[2], y1 = ys[0], y2 = ys[1], y3 = ys[2];
    const double a = x1 - x2, b = x1 * x1 - x2 * x2, c = x1 - x3, d = x1 * x1 - x3 * x3,
                 e = y1 - y2, f = y1 - y3;
    const double D = a * d - b * c;
    if (std::fabs(D) < 1e-20 || !(std::fabs(a) > 1e-20)) {
        if (x3 == x2)
            return y3;
        return y2 + (x - x2) * (y3 - y2) / (x3 - x2);
    }
    const double c2 = (a * f - e * c) / D;
    const double c1 = (e - c2 * b) / a;
    const double c0 = y1 - c1 * x1 - c2 * x1 * x1;
    return c0 + c1 * x + c2 * x * x;
}

void tav::phase::printEnvelopePoint(int k, double T, double P, double vf, double Zv, double Zl)
{
    prnmsg(PointLine, k, Get_Temperature(T), Get_Pressure(P), vf, Zv, Zl);
    newline();
}

bool tav::phase::traceQualityBranch(BranchSteps& steps,
                                    double vf,
                                    double Tlim,
                                    double Pref,
                                    double T0,
                                    double P0,
                                    int pressureSteps)
{
    double Test = T0;
    if (!(Test > 0.0)) {
        Test = steps.startTemperature(vf, P0, 460.0);
        if (steps.escaped())
            return false;
    }
    double P = P0, dP = (Pref - P0) / pressureSteps, Tmax = 0.001, T = 0.0;
    int k = 0;
    const auto ends = [&](double dz) {
        return (T < Tlim && dz < 0.05) || P > 5.0 * Pref || dz < 1e-4;
    };
    bool temperatureSteps = false;
    while (k < MaxSteps) {
        const short s = steps.vp(vf, P, Test, k == 0 ? 0 : 1, T);
        if (steps.escaped())
            return false;
        ++k;
        const double dz = dzNow();
        if (s == 0 && dz > 1e-4) {
            steps.print(k, T, P, vf);
            steps.keep(k, T, P, vf);
        }
        if (ends(dz))
            return true;
        if (dz < 0.3) {
            dP *= 0.5;
            if (dP < 3.0)
                dP = 3.0;
        }
        if (T < Tmax) {
            temperatureSteps = true;
            break;
        }
        Tmax = T;
        P += dP;
        if (k > 3)
            Test = steps.estimate(true, P);
    }
    if (!temperatureSteps)
        return true;
    k = 0;
    double dT = -std::fabs(Tlim - T) / 30.0;
    T += dT;
    double Pest = P + dP;
    while (k < MaxSteps) {
        const short s = steps.vt(vf, T, Pest, 1, P);
        if (steps.escaped())
            return false;
        const double dz = dzNow();
        ++k;
        if (s == 0 && dz > 1e-4)
            steps.keep(k, T, P, vf);
        if (ends(dz))
            return true;
        // A point is printed even when its flash failed, as long as the branch goes on.
        steps.print(k, T, P, vf);
        if (dz < 0.2) {
            dT *= 0.5;
            if (std::fabs(dT) < 1.0)
                dT = dT < 0.0 ? -1.0 : 1.0;
            if (std::fabs(Tlim - T) < 10.0)
                dT *= 0.5;
        }
        T += dT;
        Pest = k > 3 ? steps.estimate(false, T) : P;
    }
    return true;
}

short tav::phase::traceEnvelope(float* flows, short id, QualityBranchTracer tracer)
{
    float form[10] = {};
    if (Do_SS_Form("ENVL", form, id, 0, sizeof form) <= 0)
        return 0;
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    std::vector<float> values(ValueFloats, 0.0f);
    Tracing t;
    t.plot = plot.get();
    t.values = values.data();
    std::snprintf(plot->title, sizeof plot->title, "Phase Envelope for Stream %hd ", id);
    t.z.assign(200, 0.0f);
    float total = 0.0f;
    normalize(flows, nc, t.z.data(), &total);
    if (!(total > 1e-5f))
        return 0;
    prnmsg(Title, int(id));
    prnmsg(Method);
    CSVprnmsg(ColumnTitles);
    newline();
    CSVprnmsg(ColumnUnits, Get_Temperature_Str(), Get_Pressure_Str());
    newline();
    float tc = 0, pc = 0, w = 0;
    critical(t.z.data(), &tc, &pc, &w);
    t.Tpc = tc;
    t.Ppc = pc;
    t.P0 = form[6] > 0.0f ? double(form[6]) : t.Ppc / 10.0;
    // The continuation needs two components at least: the curves of one are its vapour-pressure
    // line, along which every K is 1.
    const bool mixture =
        std::count_if(t.z.begin(), t.z.begin() + nc, [](float v) { return v > 0.0f; }) > 1;
    if (!tracer && mixture && tav::phase::envelopeTraceAvailable()) {
        if (!continuationEnvelope(t, form))
            return 1;
    } else if (fallbackEnvelope(t, form, tracer) != 0) {
        return 1;
    } else if (!tracer && !mixture && tav::phase::envelopeTraceAvailable()) {
        // The curves of one component end at its own critical point, which the cubic equation
        // meets exactly.
        for (short i = 0; i < nc; ++i)
            if (t.z[std::size_t(i)] > 0.0f) {
                t.Tcrit = cmp[i]->tc;
                t.Pcrit = cmp[i]->pc;
            }
    }

    float Zc = 0.0f;
    if (t.Tcrit > 0.0 && t.Pcrit > 0.0) {
        short err = 0;
        zfactor(flows, t.Tcrit, t.Pcrit, 1, &Zc, &err);
    }
    const double Tc = Get_Temperature(t.Tcrit), Pc = Get_Pressure(t.Pcrit);
    newline();
    if (Tc != 0.0)
        prnmsg(CriticalTemperature, Tc, Get_Temperature_Str());
    if (Pc > 0.0)
        prnmsg(CriticalPressure, Pc, Get_Pressure_Str());
    if (Zc > 0.0f)
        prnmsg(CriticalZ, double(Zc));
    // A mixture whose curves reached no point where the criticality conditions hold says so.
    if (Tc == 0.0 && mixture && !tracer && tav::phase::envelopeTraceAvailable())
        prnmsg(NoCriticalPoint);
    newline();
    std::snprintf(plot->x_label, sizeof plot->x_label, "Temp (%s)", Get_Temperature_Str());
    std::snprintf(plot->y_label, sizeof plot->y_label, "Press (%s)", Get_Pressure_Str());
    int curves = t.curve + 1;
    if (Tc != 0.0 && curves < tav::plots::MaxCurves && t.count + 4 <= ValueFloats) {
        std::snprintf(plot->legend[curves], sizeof plot->legend[curves], "Critical Point");
        plot->n_points[curves] = 2;
        values[std::size_t(t.count++)] = float(Tc - 2.0);
        values[std::size_t(t.count++)] = float(Pc);
        values[std::size_t(t.count++)] = float(Tc + 2.0);
        values[std::size_t(t.count++)] = float(Pc);
        ++curves;
    }
    std::snprintf(plot->legend[0], sizeof plot->legend[0], "Bubble");
    std::snprintf(plot->legend[1], sizeof plot->legend[1], "Dew");
    plot->n_curves = short(curves);
    plotxy(plot.get(), values.data());
    return 0;
}

void envl(tav::phase::QualityBranchTracer tracer)
{
    Esc_Calc = 0;
    const short savedK = modek, savedImms = imms;
    imms = 0;
    modek = envelopeModel(modek);
    short ids[2] = {};
    char prompt[100] = {};
    Get_Stri(StreamPrompt, prompt);
    // A stream the last run did not calculate has no composition of that run to trace: the
    // command says so and why, instead of drawing nothing.
    if (Sel_Stream_Ids(ids, 1, prompt) >= 1 && ids[0] > 0 &&
        !tav::refuseNotCalculatedStream(ids[0], "Phase envelope")) {
        autosave();
        const int saved = Get_Rpt_Dest();
        Set_Rpt_Dest('S');
        Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
        SBUFFER s;
        short stopped = 0;
        if (Get_Stream_Rec(&s, ids[0]) == 0)
            stopped = tav::phase::traceEnvelope(s.comp_flow, ids[0], tracer);
        if (stopped != 0)
            Set_Rpt_Dest('N');
        Close_Report();
        Set_Rpt_Dest(saved);
    }
    modek = savedK;
    imms = savedImms;
    Esc_Calc = 0;
}
