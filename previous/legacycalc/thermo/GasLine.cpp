// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's friction factor and isothermal gas line.
#include "previous/legacycalc/thermo/GasLine.h"

#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "previous/legacycalc/thermo/LineRoutines.h"
#include "services/sizing/LineCorrelations.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

namespace {

constexpr double GasFlowConstant = 1337.024; // 3600 (pi / 576) sqrt(144 g)
constexpr short FlatResidual = 406;
constexpr short NotConverged = 407;
constexpr int MaxSteps = 50;

} // namespace

void friction_factor(double W, double D, double mu, double eps, float* f, float* Re)
{
    tav::PreviousEngineRules rules;
    double ff = 0, re = 0;
    tav::line::pipe_friction_factor(0, W, D, mu, eps, ff, re);
    *f = float(ff);
    *Re = float(re);
}

void gasline_resid(
    double P1, double P2, double W, double f, double L, double D, double rho, float* r)
{
    const double K = 2.0 * std::log(P1 / P2) + 12.0 * f * L / D;
    const double c = GasFlowConstant * GasFlowConstant * std::pow(D, 4) * rho;
    *r = float((P2 * P2 - (P1 * P1 - K * P1 * W * W / c)) / (P1 * P1));
}

void gas_line(double P1,
              float* P2,
              double D,
              double L,
              double eps,
              double rho,
              float* W,
              double mu,
              short mode)
{
    float f = 0, Re = 0;
    if (mode == 1) {
        *P2 = float(P1 / 1.5);
        friction_factor(*W, D, mu, eps, &f, &Re);
        const double maxStep = 0.02 * P1;
        bool converged = false;
        for (int it = 0; it < MaxSteps && !converged; ++it) {
            float r1 = 0, r2 = 0;
            gasline_resid(P1, *P2, *W, f, L, D, rho, &r1);
            if (std::fabs(r1) < 1e-6) {
                converged = true;
                break;
            }
            // The perturbation goes down in pressure; near the floor it goes up, so that the
            // logarithm of the residual keeps a positive argument.
            double h = -0.003 * P1;
            if (*P2 + h <= 0.0)
                h = -h;
            gasline_resid(P1, *P2 + h, *W, f, L, D, rho, &r2);
            const double slope = (double(r2) - r1) / h;
            if (slope == 0.0) {
                prnmsg(FlatResidual);
                uspec[0] = FlatResidual;
                converged = true;
                break;
            }
            const double step = std::clamp(-r1 / slope, -maxStep, maxStep);
            *P2 = float(std::clamp(*P2 + step, 1e-10, P1));
        }
        if (!converged) {
            prnmsg(NotConverged);
            uspec[0] = NotConverged;
        }
    } else {
        *W = float(D * mu * 4000.0 / 6.31);
        for (int it = 0; it < MaxSteps; ++it) {
            friction_factor(*W, D, mu, eps, &f, &Re);
            float Wn = 0;
            gasline_flow(P1, *P2, f, L, D, rho, &Wn);
            const double change = std::fabs(Wn / *W - 1.0);
            *W = std::max(Wn, 1.0f);
            if (change < 0.001)
                break;
        }
    }
    tav::line::LineResults& results = tav::line::lineResults();
    results.vapourF = f;
    results.vapourRe = Re;
}

} // namespace vq4
