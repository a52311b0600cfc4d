// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Transfer units of the previous engine's trays (this engine's Chan-Fair, AIChE and Zuiderweg
/// binary transfer units with Bennett's clear liquid, combined in Maxwell-Stefan matrices) and the
/// vapour leaving a tray with its liquid mixed or flowing across it.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "previous/legacycalc/columns/RateStage.h"
#include "previous/legacycalc/columns/RateStageCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace vq4::scd {

namespace {

/// Q Lambda and the entering vapour of the integration across the tray.
std::vector<double> ttQL, ttEntering;
// Length that ttDerivatives works to. MT_TrayEfficiency sets it together with ttQL and ttEntering
// before it calls rk4_step.
int ttOrder = 0;

// Slope dY/dz = Q Lambda (Y - entering vapour) for rk4_step. Matrix, entering vapour and order
// come from the variables above and not from the arguments, so two integrations cannot run at the
// same time.
void ttDerivatives(double, const double* Y, int, double* d)
{
    const int n = ttOrder;
    for (int a = 0; a < n; ++a) {
        double sum = 0.0;
        for (int b = 0; b < n; ++b)
            sum += ttQL[std::size_t(a * n + b)] * (Y[b] - ttEntering[std::size_t(b)]);
        d[a] = sum;
    }
}

} // namespace

// Formats into 512 characters, cutting longer text, and passes it on line by line: a newline
// between two words gives the first word, a call of prn_newline, then the second word.
void rs_print(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const char* from = text;
    for (const char* at = text; *at; ++at)
        if (*at == '\n') {
            // The piece goes through a fixed format, so a percent sign in the finished text is not
            // read as a format again.
            DLL_dspmsg("%.*s", int(at - from), from);
            prn_newline();
            from = at + 1;
        }
    if (*from)
        DLL_dspmsg("%s", from);
}

// The step count is the largest absolute row sum of A, rounded up and held between 10 and 10000.
// Rows (3, -4) and (1, 2) sum to 7 and 3 and give 10 steps; a norm of 25.2 gives 26. Up to the
// upper limit, norm times step length stays at most 1.
int rs_steps(const double* A, int n)
{
    double norm = 0.0;
    for (int a = 0; a < n; ++a) {
        double row = 0.0;
        for (int b = 0; b < n; ++b)
            row += std::fabs(A[a * n + b]);
        norm = std::max(norm, row);
    }
    return int(std::clamp(std::ceil(norm), 10.0, 10000.0));
}

// Spreads the nc - 1 reduced values over the components and closes the balance at maxy_pos. With
// three components, maxy_pos 1 and the values 0.2 and 0.3, Yout becomes 0.2, 0.5, 0.3. Values
// summing to more than 1 leave 0 there, and the others are not scaled back.
void rs_place(const double* reduced, double* Yout)
{
    double sum = 0.0;
    int a = 0;
    for (int i = 0; i < nc; ++i)
        if (i != maxy_pos) {
            Yout[i] = reduced[a++];
            sum += Yout[i];
        }
    if (maxy_pos >= 0 && maxy_pos < nc)
        Yout[maxy_pos] = std::max(0.0, 1.0 - sum);
}

void rs_efficiencies(
    const float* x, const float* y, const float* K, const double* Yout, double* Emv)
{
    for (int i = 0; i < nc; ++i) {
        // The driving force to equilibrium. K 2, x 0.3, y 0.4 and Yout 0.5 give 0.2 and an
        // efficiency of 0.5; an exact zero counts as 1 instead of dividing by it.
        const double d = double(K[i]) * x[i] - y[i];
        Emv[i] = d == 0.0 ? 1.0 : (Yout[i] - y[i]) / d;
    }
}

// The transfer units of both phases are combined into the overall inverse with the ratio Vm / Lm,
// and its inverse of order nc - 1 goes to NOV. Lm must not be zero; with fewer than two components
// NOV stays untouched.
void MT_TrayNTU(double,
                double Ab,
                double hw,
                double W,
                double uf,
                double Z,
                double phi,
                double pitch,
                short model,
                double Vm,
                double Lm,
                const float* x,
                const float* y,
                double muV,
                double muL,
                double rhoV,
                double rhoL,
                double sigma,
                const double* DV,
                const double* DL,
                const double* M,
                const double* Gi,
                const float* K,
                double* NOV)
{
    const int n = nc - 1;
    if (n < 1)
        return;
    const RateStage s = rs_stage(Vm, Lm, x, y, muV, muL, rhoV, rhoL, sigma, DV, DL, K, M, Gi);
    RateTrayData t;
    t.correlation = model;
    t.holeArea = phi > 0.0 ? phi : 0.11;
    t.holePitch = pitch > 0.0 ? pitch : 0.0159;
    const TrayTransferUnits u = tray_transfer_units(s, Ab, hw, W, uf, Z, t);
    const std::vector<double> R = mt_overall_inverse(s, u.NV.data(), u.NL.data(), Vm / Lm);
    Inv_M(R.data(), n, NOV);
}

// The point vapour is y + (I - exp(-NOV)) (K x - y), in the nc - 1 reduced components. For a
// binary with NOV 0.7, y 0.4 and K x 0.6 that is 0.4 + 0.503 * 0.2 = 0.501. Flow model 0 then
// integrates across the tray; the others take the point value as the leaving vapour.
void MT_TrayEfficiency(short flowModel,
                       const float* x,
                       const float* y,
                       const float* K,
                       const double* NOV,
                       const double* Lam,
                       double* Emv,
                       double* Yout)
{
    const int n = nc - 1, r = maxy_pos;
    if (n < 1)
        return;
    const std::size_t m = std::size_t(n * n);
    std::vector<double> E(m, 0.0);
    if (nc == 2) {
        E[0] = std::exp(-NOV[0]);
    } else {
        if (flowModel == 1) {
            MT_PlugFlowEfficiency(x, y, K, NOV, Lam, Emv, Yout);
            return;
        }
        std::vector<double> minus(NOV, NOV + m);
        for (double& v : minus)
            v = -v;
        // A series that does not converge leaves the vapour to the plug-flow integration.
        if (Exp_Matrix(n, minus.data(), E.data()) == 1) {
            MT_PlugFlowEfficiency(x, y, K, NOV, Lam, Emv, Yout);
            return;
        }
    }
    std::vector<double> Q(m, 0.0), yin(std::size_t(n), 0.0), delta(std::size_t(n), 0.0);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            Q[std::size_t(a * n + b)] = (a == b ? 1.0 : 0.0) - E[std::size_t(a * n + b)];
    // The component at maxy_pos is skipped in the same order that rs_place later uses to put it
    // back.
    int a = 0;
    for (int j = 0; j < nc; ++j)
        if (j != r) {
            yin[std::size_t(a)] = y[j];
            delta[std::size_t(a)] = double(K[j]) * x[j] - y[j];
            ++a;
        }
    std::vector<double> point(std::size_t(n), 0.0), out(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int b = 0; b < n; ++b)
            sum += Q[std::size_t(i * n + b)] * delta[std::size_t(b)];
        point[std::size_t(i)] = yin[std::size_t(i)] + sum;
    }
    bool negative = false;
    if (flowModel != 0) {
        // The liquid mixed on the tray: every point of it sees the same liquid.
        for (int i = 0; i < n; ++i) {
            double v = point[std::size_t(i)];
            if (v < 0.0) {
                // Values down to -0.0001 are taken as rounding and set to zero; a lower one sends
                // the whole stage to equilibrium below.
                if (v < -0.0001)
                    negative = true;
                v = 0.0;
            }
            out[std::size_t(i)] = v;
        }
    } else {
        // The liquid flowing across the tray: the vapour leaving averaged along its path.
        ttQL.assign(m, 0.0);
        MT_MatMul(n, Q.data(), Lam, ttQL.data());
        ttEntering = yin;
        ttOrder = n;
        // The path starts from the point vapour. Each step adds its trapezoid, so out ends as the
        // mean over a path of length 1: 0.50 and 0.52 at the ends of a step of 0.1 add 0.051.
        std::vector<double> Y = point, next(std::size_t(n), 0.0);
        const int steps = rs_steps(ttQL.data(), n);
        const double dz = 1.0 / steps;
        for (int step = 0; step < steps; ++step) {
            rk4_step(step * dz, Y.data(), dz, next.data(), n, &ttDerivatives);
            for (double& v : next)
                v = std::max(v, 0.0);
            for (int i = 0; i < n; ++i)
                out[std::size_t(i)] += (Y[std::size_t(i)] + next[std::size_t(i)]) / 2.0 * dz;
            Y = next;
        }
    }
    rs_place(out.data(), Yout);
    rs_efficiencies(x, y, K, Yout, Emv);
    if (mt_trace)
        rs_print("maxy_pos = %d\n", int(r));
    if (negative) {
        // The stage falls back to equilibrium for this evaluation.
        for (int i = 0; i < nc; ++i) {
            rs_print("i = %d y1 = %12.4e yeq = %12.4e Yout = %12.4e Emv = %10.4f\n", i,
                     double(y[i]), double(K[i]) * x[i], Yout[i], Emv[i]);
            Emv[i] = 1.0;
            Yout[i] = double(K[i]) * x[i];
        }
    }
}

} // namespace vq4::scd
