// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Phase envelope tracing and the phase state of a stream.
#include "previous/RODERE/PhaseTools.h"

#include "basekit/DocHelpers.h"
#include "basekit/JobConfig.h"
#include "basekit/NkVector.h"
#include "basekit/Warnings.h"
#include "compdb/NkCompArray.h"
#include "previous/RODERE/CubicEOS.h"
#include "previous/RODERE/StreamState.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vq4 {

// Traces a mixture's bubble and dew curves and works out the phase state of one stream, in kelvin
// and bar, with the equation-of-state solvers of EOSMixture. The envelope trace walks from a start
// temperature towards the critical point, switching between temperature and pressure steps as the
// curve steepens and carrying the K-values from point to point as starting guesses. The stream
// calculation first refuses input the equations cannot handle, then solves for whichever of
// temperature and pressure is zero, or flashes when both are given. Its results and failures reach
// the user as warnings, shown at the end.
int EnvelopePoint::Compare(const NkObject* other) const
{
    const auto* o = static_cast<const EnvelopePoint*>(other);
    const double a = m_dew ? P : T, b = m_dew ? o->P : o->T;
    return a > b ? 1 : a < b ? -1 : 0;
}

namespace {

bool positive(double a, double b, double c, double d)
{
    // The sum is finite just when no value is infinite or NaN and the total does not overflow. The
    // step functions rely on this before taking logarithms.
    return a > 0.0 && b > 0.0 && c > 0.0 && d > 0.0 && std::isfinite(a + b + c + d);
}

} // namespace

namespace {

/// The state of one curve's trace: the last point, the next one tried, the steps and the steps
/// of the logarithms that choose between a pressure and a temperature step.
struct Trace
{
    double Tp = 0, Pp = 0, Tn = 0, Pn = 0, dT = 0, dP = 0, dlnT = 0, dlnP = 0;
};

/// A saturation solver of the working set: the temperature at a pressure from a start, or the
/// pressure at a temperature from a start.
using Solver = std::function<double(double start, double fixed, NkVector& K, int& failed)>;

/// Solves the temperature at the next pressure; a failure halves the pressure step (K put back
/// to reset, the retries starting from retryT), and one halved below 0.001 bar is given up: the
/// trace goes on from the previous point with K put back to backup. False when the trace can
/// go no further.
bool pressureStep(Trace& s,
                  const Solver& solveT,
                  double retryT,
                  NkVector& K,
                  const NkVector& reset,
                  const NkVector& backup,
                  std::vector<EnvelopePoint>& curve,
                  bool dewPoints)
{
    int failed = 0;
    double T = solveT(s.Tp, s.Pn, K, failed);
    while (failed) {
        const double dPold = s.dP;
        s.dP /= 2.0;
        s.Pn = s.Pp + s.dP;
        K = reset;
        failed = 0;
        T = solveT(retryT, s.Pn, K, failed);
        // This test also applies when the last retry succeeded. A step of 1 bar is halved ten
        // times, to about 0.00098, before it is given up.
        if (std::fabs(s.dP) < 0.001) {
            K = backup;
            // The previous point becomes the new one and the one before it is rebuilt from the old
            // steps, so the logarithms below still have two distinct points. The curve gains a
            // repeat of its last point, and the now tiny pressure step tends to turn the next step
            // into a temperature step.
            T = s.Tp;
            s.Tp -= s.dT;
            s.Pn = s.Pp;
            s.Pp -= dPold;
            break;
        }
    }
    s.Tn = T;
    if (!positive(s.Tn, s.Tp, s.Pn, s.Pp))
        return false;
    s.dlnP = std::log(s.Pn) - std::log(s.Pp);
    s.dlnT = std::log(s.Tn) - std::log(s.Tp);
    curve.emplace_back(s.Tn, s.Pn, dewPoints);
    // The temperature change just found becomes the next temperature step, so the trace
    // extrapolates along the curve's latest slope.
    s.dT = s.Tn - s.Tp;
    return true;
}

/// Solves the pressure at the next temperature, halving the temperature step on failure as the
/// pressure step halves its step.
bool temperatureStep(Trace& s,
                     const Solver& solveP,
                     NkVector& K,
                     const NkVector& reset,
                     const NkVector& backup,
                     std::vector<EnvelopePoint>& curve,
                     bool dewPoints)
{
    int failed = 0;
    // Both kinds of solver take temperature first and pressure second. Here the first argument is
    // therefore the fixed value and the second the starting guess, the reverse of the call in
    // pressureStep.
    double P = solveP(s.Tn, s.Pp, K, failed);
    while (failed) {
        const double dTold = s.dT;
        s.dT /= 2.0;
        s.Tn = s.Tp + s.dT;
        K = reset;
        failed = 0;
        P = solveP(s.Tn, s.Pp, K, failed);
        // As in pressureStep, but the limit of 0.001 is in kelvin and the roles of T and P are
        // exchanged.
        if (std::fabs(s.dT) < 0.001) {
            K = backup;
            P = s.Pp;
            s.Pp -= s.dP;
            s.Tn = s.Tp;
            s.Tp -= dTold;
            break;
        }
    }
    s.Pn = P;
    if (!positive(s.Tn, s.Tp, s.Pn, s.Pp))
        return false;
    s.dlnP = std::log(s.Pn) - std::log(s.Pp);
    s.dlnT = std::log(s.Tn) - std::log(s.Tp);
    curve.emplace_back(s.Tn, s.Pn, dewPoints);
    s.dP = s.Pn - s.Pp;
    return true;
}

/// The first steps of a curve from (T, P): a temperature step of T1 / 50 and the pressure step
/// of ten times its logarithm.
Trace startTrace(double T1, double T, double P)
{
    // T1 must be above zero for the logarithms. T1 = 250 gives dT = 5, dlnT = 0.0198, dlnP = 0.198
    // and a pressure step of about 0.219 P. The ratio of 10 lies below the switch at 20, so a
    // curve begins with a temperature step.
    Trace s;
    s.dT = T1 / 50.0;
    s.dlnT = std::log(T1 + s.dT) - std::log(T1);
    s.dlnP = 10.0 * s.dlnT;
    s.dP = P * std::exp(s.dlnP) - P;
    s.Tp = T;
    s.Pp = P;
    s.Tn = T + s.dT;
    s.Pn = P + s.dP;
    return s;
}

} // namespace

void TracePhaseEnvelope(const EOSMixture& mix,
                        const NkVector& z,
                        double T1,
                        double T2,
                        double Tcm,
                        double Pcm,
                        std::vector<EnvelopePoint>& bubble,
                        std::vector<EnvelopePoint>& dew)
{
    bubble.clear();
    dew.clear();
    const Solver bubbleT = [&](double T0, double P, NkVector& K, int& failed) {
        return mix.CalcBubbleTemperature(T0, P, z, K, failed);
    };
    const Solver bubbleP = [&](double T, double P0, NkVector& K, int& failed) {
        return mix.CalcBubblePressure(T, P0, z, K, failed);
    };
    const Solver dewT = [&](double T0, double P, NkVector& K, int& failed) {
        return mix.CalcDewTemperature(T0, P, z, K, failed);
    };
    const Solver dewP = [&](double T, double P0, NkVector& K, int& failed) {
        return mix.CalcDewPressure(T, P0, z, K, failed);
    };

    // Bubble curve.
    double P1 = 1.0;
    NkVector Kstart, Kw, Kb;
    mix.EstimateWilsonK(T1, P1, Kstart);
    Kw = Kstart;
    int failed = 0;
    const double Pb = mix.CalcBubblePressure(T1, 1.0, z, Kw, failed);
    bubble.emplace_back(T1, Pb, false);
    Trace s = startTrace(T1, T1, Pb);
    Kb = Kw;
    // Goes on while either coordinate of the next target is below its critical value, so it takes
    // both to end the walk; the point limit bounds it otherwise.
    while ((s.Tn < Tcm || s.Pn < Pcm) && static_cast<int>(bubble.size()) < MaxEnvelopePoints) {
        Kb = Kw;
        // On a steep stretch a small change in T moves P a lot, so pressure is stepped and
        // temperature solved. Retries of a temperature step restart from the first K estimate,
        // while those of a pressure step restart from the K-values of the last point.
        const bool ok = std::fabs(s.dlnP / s.dlnT) >= 20.0
                            ? pressureStep(s, bubbleT, s.Tp, Kw, Kb, Kb, bubble, false)
                            : temperatureStep(s, bubbleP, Kw, Kstart, Kb, bubble, false);
        if (!ok)
            break;
        s.Tp = s.Tn;
        s.Pp = s.Pn;
        s.Tn = s.Tp + s.dT;
        s.Pn = s.Pp + s.dP;
        // A nearly flat curve is taken to be at its pressure peak, so the pressure step is made to
        // fall; a nearly vertical one likewise turns the temperature step downwards.
        if (std::fabs(s.dP / s.dT) < 0.01)
            s.dP = -std::fabs(s.dP);
        if (std::fabs(s.dP / s.dT) > 1e5)
            s.dT = -std::fabs(s.dT);
    }
    // Taking the step back off the next target normally gives the last point; 1 K and 0.1 bar
    // beyond it is where the two curves are joined. The dew curve ends on this same point.
    const double Tend = s.Tn - s.dT + 1.0, Pend = s.Pn - s.dP + 0.1;
    Kw = Kb;
    std::stable_sort(bubble.begin(), bubble.end(),
                     [](const EnvelopePoint& a, const EnvelopePoint& b) { return a.T < b.T; });

    // Dew curve.
    NkVector Kd = Kb, Kdb;
    // A zero T2 asks for a default start, a fifth of the way along the bubble curve's temperature
    // span: T1 = 200 and Tend = 350 give 230.
    if (T2 == 0.0)
        T2 = T1 + 0.2 * std::fabs(Tend - T1);
    failed = 0;
    const double Pd = mix.CalcDewPressure(T2, 1.0, z, Kd, failed);
    dew.emplace_back(T2, Pd, true);
    s = startTrace(T1, T2, Pd);
    Kdb = Kd;
    // Stops one short of the limit to keep a slot for the joining point added at the end.
    while ((s.Tn < Tcm || s.Pn < Pcm) && static_cast<int>(dew.size()) < MaxEnvelopePoints - 1) {
        Kdb = Kd;
        const bool ok =
            std::fabs(s.dlnP / s.dlnT) <= 20.0
                ? temperatureStep(s, dewP, Kd, Kdb, Kdb, dew, true)
                : pressureStep(s, dewT, s.dT > 0.0 ? s.Tp : s.Tp + s.dT, Kd, Kdb, Kdb, dew, true);
        if (!ok)
            break;
        // Unlike in the bubble loop, the signs are turned before the next targets are computed, so
        // the very next target follows the new direction.
        if (std::fabs(s.dP / s.dT) < 0.001)
            s.dP = -std::fabs(s.dP);
        if (std::fabs(s.dP / s.dT) > 100.0)
            s.dT = -std::fabs(s.dT);
        s.Tp = s.Tn;
        s.Pp = s.Pn;
        s.Tn = s.Tp + s.dT;
        s.Pn = s.Pp + s.dP;
    }
    double P = s.Pn - s.dP + 0.1;
    double Tn = s.Tn;
    Kd = Kdb;
    // The closing run up to the bubble curve's end pressure.
    do {
        failed = 0;
        Tn = mix.CalcDewTemperature(Tn, P, z, Kd, failed);
        if (failed || static_cast<int>(dew.size()) >= MaxEnvelopePoints - 1)
            break;
        dew.emplace_back(Tn, P, true);
        // Pressure rises by 1 % a point: from 50 towards 60 bar that makes 19 points. The body
        // runs at least once, even when P already exceeds Pend, and each solution seeds the next.
        P *= 1.01;
    } while (P < Pend);
    dew.emplace_back(Tend, Pend, true);
}

int RefuseEOSStream(const EOSMixture& mix, double totalFlow)
{
    // Written as a negation so that a NaN flow is refused too.
    if (!(totalFlow > 0.0) || mix.count == 0) {
        PutWarning("Stream %u has no flow: its phases cannot be calculated", mix.streamRecID);
        return 1;
    }
    if (CurrentEOS() == 0) {
        PutWarning("The K-value model \"%s\" is not a cubic equation of state (SRK, "
                   "Peng-Robinson or API SRK): the stream's phases cannot be calculated",
                   GetKModelName().c_str());
        return 1;
    }
    // The stream calculation divides by PcBar and takes its logarithm, so this check has to come
    // before any estimate. Just the first unsuitable component is reported.
    for (const EOSComponent& c : mix.components)
        if (!(c.TcK > 0.0 && c.PcBar > 0.0)) {
            PutWarning("Component %u has no critical temperature or pressure: the stream's "
                       "phases cannot be calculated",
                       c.compID);
            return 1;
        }
    return 0;
}

namespace {

/// The phase-state calculation of one stream; the result lines are written by the caller.
struct PhaseState
{
    bool hasK = false;
    double L = 0.0, T = 0.0, P = 0.0;
    NkVector K, x, y;
};

void results(const EOSMixture& mix, const PhaseState& s)
{
    const double V = 1.0 - s.L;
    // Until a branch sets hasK, the K, x and y vectors may be empty or unconverged, so nothing is
    // printed from them.
    if (!s.hasK)
        return;
    if (std::fabs(s.L) > 1.0) {
        PutWarning("Calculation of vapor fraction does not converge!");
        return;
    }
    PutWarning("liquid fraction is %-8g  T = %-8g K P = %-8g Bar", s.L, s.T, s.P);
    PutWarning("vapor  fraction is %-8g", V);
    const NkCompArray* list = GetCompArray();
    for (unsigned i = 0; i < mix.count; ++i) {
        const int n = static_cast<int>(i);
        // Without a component list the position within the mixture stands in for the data
        // position.
        const int pos = list ? list->GetDataPos(mix.components[i].compID, 0) : n;
        PutWarning("Comp = %-4d  Ki = %-8g    xi = %-8g    yi = %-8g", pos, s.K[n], s.x[n], s.y[n]);
    }
}

} // namespace

void CalcStreamProperties(unsigned streamRecID)
{
    StreamState state(streamRecID);
    const int n = state.GetCount();
    EOSMixture mix(streamRecID, static_cast<unsigned>(n));
    mix.LoadFromStream(state);
    NkVector z(n, 0.0);
    for (int i = 0; i < n; ++i)
        z[i] = state.GetComp(i)->moleFraction;
    PhaseState s;
    s.T = state.temperatureK;
    s.P = state.pressureBar;
    double V = state.vaporFraction;
    PutWarning("tempK = %f\t pressBar = %f", s.T, s.P);
    // Listed ahead of the refusal check, so the values that led to a refusal can be seen beside
    // its message.
    for (const EOSComponent& c : mix.components)
        PutWarning("ID: %-4u  tcK: %-8g  pcBar: %-8g  Wc: %-8g  tbK: %-8g", c.compID, c.TcK,
                   c.PcBar, c.W, c.TbK);
    if (RefuseEOSStream(mix, state.totalFlow)) {
        BrowseWarnings(0);
        return;
    }
    // A solver that did not converge says so instead of giving its last iterate as the answer.
    auto failedTo = [](const char* what) {
        PutWarning("The %s calculation did not converge: no phase state", what);
    };
    int failed = 0;
    if (s.T == 0.0) {
        // Find T at P and V.
        double T = 0.0;
        for (unsigned i = 0; i < mix.count; ++i) {
            const EOSComponent& c = mix.components[i];
            // Solves log10(P/Pc) = 7/3 (1 + W)(1 - 1/Tr) for Tr. With W = 0 and P a tenth of Pc
            // this gives 1 / (1 + 3/7) = 0.7. The start temperature is the mole-fraction average
            // of the components' results.
            const double Tr = 1.0 / (1.0 - 3.0 * std::log10(s.P / c.PcBar) / (7.0 * (1.0 + c.W)));
            T += z[static_cast<int>(i)] * c.TcK * Tr;
        }
        s.K = NkVector(n, 0.0);
        for (int i = 0; i < n; ++i) {
            const EOSComponent& c = mix.components[static_cast<unsigned>(i)];
            double psat = c.PcBar * std::pow(10.0, 7.0 / 3.0 * (1.0 + c.W) * (1.0 - c.TcK / T));
            // Above its critical temperature a component has no real vapour pressure, so the
            // extrapolated value is pulled towards Pc by a geometric mean: 90 with Pc = 40 becomes
            // 60.
            if (c.TcK < T)
                psat = std::sqrt(psat * c.PcBar);
            s.K[i] = psat / s.P;
        }
        s.L = 1.0 - V;
        // The fraction is compared exactly: 0 and 1 are the saturation limits, where one phase has
        // the feed composition and the other follows from K. For anything between, the solver
        // fills x and y itself.
        if (V == 0.0) {
            s.T = mix.CalcBubbleTemperature(T, s.P, z, s.K, failed);
            s.x = z;
            s.y = NkVector(n, 0.0);
            for (int i = 0; i < n; ++i)
                s.y[i] = z[i] * s.K[i];
            if (failed)
                failedTo("bubble temperature");
            else
                PutWarning("tBubK = %g", s.T);
        } else if (V == 1.0) {
            s.T = mix.CalcDewTemperature(T, s.P, z, s.K, failed);
            s.y = z;
            s.x = NkVector(n, 0.0);
            for (int i = 0; i < n; ++i)
                s.x[i] = z[i] / s.K[i];
            if (failed)
                failedTo("dew temperature");
            else
                PutWarning("tDewK = %g", s.T);
        } else {
            s.T = mix.CalcTemperatureAtVaporFraction(T, V, s.P, z, s.K, s.x, s.y, &failed);
            if (failed)
                failedTo("temperature at the vapour fraction");
        }
        // A failed solve keeps its last iterate out of the printed results.
        s.hasK = !failed;
    } else if (s.P == 0.0) {
        // Find P at T and V.
        s.L = 1.0 - V;
        s.K = NkVector(n, 0.0);
        NkVector psat(n, 0.0);
        double P = 0.0;
        for (int i = 0; i < n; ++i) {
            const EOSComponent& c = mix.components[static_cast<unsigned>(i)];
            psat[i] = c.PcBar * std::pow(10.0, 7.0 / 3.0 * (1.0 + c.W) * (1.0 - c.TcK / s.T));
            // The mole-fraction sum of vapour pressures is an ideal-solution bubble pressure. It
            // has to be complete before the K-values can be divided by it, hence the second loop.
            P += z[i] * psat[i];
        }
        for (int i = 0; i < n; ++i)
            s.K[i] = psat[i] / P;
        if (V == 0.0) {
            s.P = mix.CalcBubblePressure(s.T, 1.0, z, s.K, failed);
            s.x = z;
            s.y = NkVector(n, 0.0);
            for (int i = 0; i < n; ++i)
                s.y[i] = z[i] * s.K[i];
            if (failed)
                failedTo("bubble pressure");
            else
                PutWarning("pBubBar = %g", s.P);
        } else if (V == 1.0) {
            s.P = mix.CalcDewPressure(s.T, 1.0, z, s.K, failed);
            s.y = z;
            s.x = NkVector(n, 0.0);
            for (int i = 0; i < n; ++i)
                s.x[i] = z[i] / s.K[i];
            if (failed)
                failedTo("dew pressure");
            else
                PutWarning("pDewBar = %g", s.P);
        } else {
            s.P = mix.CalcPressureAtVaporFraction(s.T, V, P, z, s.K, s.x, s.y, &failed);
            if (failed)
                failedTo("pressure at the vapour fraction");
        }
        s.hasK = !failed;
    } else {
        // Flash at T and P.
        double P0 = 0.0;
        mix.EstimateWilsonK(s.T, P0, s.K);
        const double Pb = mix.CalcBubblePressure(s.T, 1.0, z, s.K, failed);
        if (failed) {
            failedTo("bubble pressure");
        } else {
            PutWarning("pBubbleBar = %g", Pb);
            // Tested before the plain comparison so that a stream on the boundary still gets
            // K-values. The window is 0.03 %: at 10 bar, a difference below 0.003 bar.
            if (std::fabs(Pb - s.P) / s.P < 0.0003) {
                PutWarning("Single liquid phase at bubble point");
                s.L = 1.0;
                s.x = z;
                s.y = NkVector(n, 0.0);
                for (int i = 0; i < n; ++i)
                    s.y[i] = s.K[i] * z[i];
                s.hasK = true;
            } else if (s.P > Pb) {
                PutWarning("Single liquid phase under bubble point, no Ki.");
            } else {
                NkVector K2;
                double P2 = 0.0;
                mix.EstimateWilsonK(s.T, P2, K2);
                const double Pd = mix.CalcDewPressure(s.T, 1.0, z, K2, failed);
                if (failed) {
                    failedTo("dew pressure");
                } else if (std::fabs(Pd - s.P) / s.P < 0.0003) {
                    PutWarning("Single vapor phase at dew point");
                    s.L = 0.0;
                    s.y = z;
                    s.x = NkVector(n, 0.0);
                    for (int i = 0; i < n; ++i)
                        s.x[i] = z[i] / K2[i];
                    s.K = K2;
                    s.hasK = true;
                } else if (Pb >= Pd) {
                    PutWarning("pDewBar = %g", Pd);
                    if (Pd > s.P) {
                        PutWarning("Single vapor phase above dew point, no Ki.");
                    } else {
                        // Two phases: successive substitution on the fugacities.
                        double P = s.P;
                        mix.EstimateWilsonK(s.T, P, s.K);
                        NkVector fL, fV;
                        double Z = 0.0, cr = 0.0, D = 0.0;
                        int passes = 0;
                        // Each pass splits the feed with the current K-values, then corrects them
                        // by the fugacity ratio: K = 2 with fL = 3 and fV = 4 becomes 1.5. At
                        // equilibrium the ratios are 1 and D, the summed difference, vanishes. The
                        // loop ends at 1e-5, after 500 passes or when D is no longer finite.
                        do {
                            s.L = mix.SolveRachfordRice(s.K, z, s.x, s.y);
                            mix.CalcFugacities(s.x, s.T, s.P, 0, fL, Z, cr);
                            mix.CalcFugacities(s.y, s.T, s.P, 1, fV, Z, cr);
                            D = 0.0;
                            for (int i = 0; i < n; ++i) {
                                D += std::fabs(fL[i] - fV[i]);
                                s.K[i] *= fL[i] / fV[i];
                            }
                        } while (D > 1e-5 && ++passes < 500 && std::isfinite(D));
                        if (D > 1e-5)
                            failedTo("two-phase flash");
                        else
                            s.hasK = true;
                    }
                } else {
                    PutWarning("Supercritical phase. No phase seperation.");
                }
            }
        }
    }
    // Reached from each branch, converged or not; results prints nothing unless hasK was set, and
    // the collected messages are then shown.
    results(mix, s);
    BrowseWarnings(0);
}

} // namespace vq4
