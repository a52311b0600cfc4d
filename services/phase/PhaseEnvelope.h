// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase envelope of a stream: bubble and dew curves, up to four lines of constant vapour
/// fraction and an estimate of the critical point, traced with the job's cubic equation of state
/// (Soave-Redlich-Kwong unless the job uses Peng-Robinson, PRSV, PSRK or BWRS), printed and drawn
/// in one chart.
#pragma once

struct PLOT_WK;

namespace tav::phase {
struct QualityBranch;
using QualityBranchTracer = bool (*)(const QualityBranch&);
} // namespace tav::phase

/// The menu command: asks for one stream and the envelope's form "ENVL", then traces, prints and
/// plots the envelope; an engine's own tracer draws its dew curve and quality lines above one
/// half (see tav::phase::traceEnvelope).
void envl(tav::phase::QualityBranchTracer tracer = nullptr);

namespace tav::phase {

/// A branch of the dew curve or of a quality line above one half as the envelope command asks
/// an engine's own tracer for it: the normalised feed, the limiting temperature, the reference
/// pressure (at most 5 of it), the first temperature estimate (0: none), the starting pressure,
/// the vapour fraction; the points go into the three-point buffers of the dew side (above 0.5)
/// and the bubble side and into curve `curve` of the chart, at `*index` of its values.
struct QualityBranch
{
    float* feed = nullptr;
    double Tlim = 0, Pref = 0, T0 = 0, P0 = 0, vf = 0;
    float *dewT = nullptr, *dewP = nullptr, *bubbleT = nullptr, *bubbleP = nullptr;
    PLOT_WK* plot = nullptr;
    float* values = nullptr;
    int capacity = 0;
    int* index = nullptr;
    short curve = 0;
};
/// The tracing of the envelope of the component flows of stream `id` (the form "ENVL" is run
/// first; a cancelled form does nothing). Returns 1 when the user stopped it (then nothing is
/// plotted), else 0. With a tracer the envelope is traced by the flashes alone (bubble curve and
/// quality lines to one half in temperature steps), the dew curve and the quality lines above
/// one half by the tracer.
short traceEnvelope(float* flows, short id, QualityBranchTracer tracer = nullptr);

/// The flashes and the bookkeeping of one traced branch of constant vapour fraction: the
/// envelope command of each engine gives its own (flash workers, where the points are kept and
/// drawn).
struct BranchSteps
{
    virtual ~BranchSteps() = default;
    /// Temperature T at vapour fraction vf and pressure P from the estimate Test; warm 1 starts
    /// from the previous solution. Status 0 when solved.
    virtual short vp(double vf, double P, double Test, short warm, double& T) = 0;
    /// Pressure P at vapour fraction vf and temperature T from the estimate Pest.
    virtual short vt(double vf, double T, double Pest, short warm, double& P) = 0;
    /// The branch's first temperature at P0 when no starting temperature is given.
    virtual double startTemperature(double vf, double P, double Test) = 0;
    /// The break check after a flash: true when the user stopped the calculation.
    virtual bool escaped() = 0;
    /// Prints point k (with the compressibility factors of the last flash).
    virtual void print(int k, double T, double P, double vf) = 0;
    /// Keeps point k for the extrapolations and appends it to the branch's curve.
    virtual void keep(int k, double T, double P, double vf) = 0;
    /// The parabola through the last three kept points at x: the temperature at pressure x
    /// (byPressure) or the pressure at temperature x.
    virtual double estimate(bool byPressure, double x) = 0;
};

/// Traces one branch of vapour fraction vf: pressure steps of (Pref - P0) / pressureSteps from
/// P0 (no lower than 3 psi once near the critical region), the temperature solved, until the
/// temperature stops rising at the cricondentherm; then temperature steps of |Tlim - T| / 30
/// down towards Tlim, the pressure solved (no smaller than 1 degree, halved within 10 degrees
/// of Tlim). A point is kept when its flash is solved and its phases differ (|Zv - Zl| above
/// 1e-4). The branch ends below Tlim near the critical point (|Zv - Zl| under 0.05), above
/// 5 Pref or where the phases meet. T0, when above 0, is the first temperature estimate.
/// False when the user stopped it.
bool traceQualityBranch(BranchSteps& steps,
                        double vf,
                        double Tlim,
                        double Pref,
                        double T0,
                        double P0,
                        int pressureSteps);

/// Prints point k of an envelope curve in the user's units (message 4075) and ends the line.
void printEnvelopePoint(int k, double T, double P, double vf, double Zv, double Zl);

/// Keeps point k of a branch in three-point buffers, oldest first: the first three points in
/// their places, each later one shifting the others down.
template <class Real>
void rememberPoint(int k, double t, double p, Real* Ts, Real* Ps)
{
    if (k >= 1 && k <= 3) {
        Ts[k - 1] = Real(t);
        Ps[k - 1] = Real(p);
    } else if (k > 3) {
        Ts[0] = Ts[1];
        Ps[0] = Ps[1];
        Ts[1] = Ts[2];
        Ps[1] = Ps[2];
        Ts[2] = Real(t);
        Ps[2] = Real(p);
    }
}

/// Quadratic through three points (x1, y1), (x2, y2), (x3, y3) at x; a straight line through
/// the last two when the three do not fix a quadratic; y3 when their abscissae are equal.
double extrapolate(const double* xs, const double* ys, double x);

} // namespace tav::phase
