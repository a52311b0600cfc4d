// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The control valve's equations.
#include "previous/valve4/ValveFormulas.h"

#include "services/sizing/ControlValveSizing.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

// Stateless functions for the valve's flow equations and its stem lag. ValveCharacteristic turns a
// stem position into the value f that ValveFlow multiplies by the coefficient.
// ValveSizeCoefficient solves the same equations for the coefficient with f taken as 1, so the
// limits and constants of the two must change together.
double CriticalFlowFactor(int option)
{
    static const double factors[8] = {0.98, 0.89, 0.90, 0.75, 0.90, 0.85, 0.58, 0.60};
    return option >= 0 && option < 8 ? factors[option] : 0.60;
}

double ValveCharacteristic(int type, double rangeability, double x)
{
    return type == 0 ? std::pow(rangeability, x - 1.0) : (1.0 - 1.0 / rangeability) * x;
}

double PositionLag(double x, double demand, double tau, double h)
{
    if (tau == 0.0) {
        x = demand;
    } else {
        const double k1 = (demand - x) / tau;
        const double k2 = (demand - (x + h / 2.0 * k1)) / tau;
        const double k3 = (demand - (x + h / 2.0 * k2)) / tau;
        const double k4 = (demand - (x + h * k3)) / tau;
        // With x = 0, demand = 1 and tau = h = 1 the slopes are 1, 0.5, 0.75 and 0.25, so x
        // becomes 3.75 / 6 = 0.625.
        x += h / 6.0 * (k1 + 2.0 * k2 + 2.0 * k3 + k4);
    }
    return std::clamp(x, 0.0, 1.0);
}

double ChokedLiquidPressure(double p1, double pv, double pc)
{
    return p1 - tav::sizing::liquidPressureRatioFactor(pv, pc) * pv;
}

namespace {

double steamFactor(const ValveConditions& c)
{
    return c.saturated ? 1.0 : 1.0 + 0.0007 * c.T;
}

} // namespace

double ValveFlow(const ValveConditions& c, double cv, double f, double oldFlow)
{
    switch (c.phase) {
    case 0: {
        // From this pressure drop on, the flow no longer depends on P2: FL = 0.9 and P1 = 100 put
        // the limit at 40.5.
        const bool critical = 0.5 * c.FL * c.FL * c.P1 <= c.dP;
        if (critical)
            return c.steam ? 1.83 * cv * f * c.FL * c.P1 / steamFactor(c)
                           : 2.8 * cv * f * c.FL * c.P1 * std::sqrt(c.G);
        const double root = std::sqrt((c.P1 + c.P2) * c.dP);
        return c.steam ? 2.1 * cv * f * root / steamFactor(c) : 3.22 * cv * f * root;
    }
    case 1:
        // The two forms meet at the limit: Pchk = 100, FL = 0.9 and G = 1 put it at dP = 81, where
        // both give 4500 cv f.
        if (c.Pchk * c.FL * c.FL <= c.dP)
            return 500.0 * cv * f * c.FL * std::sqrt(c.Pchk * c.G);
        return 500.0 * cv * f * std::sqrt(c.G * c.dP);
    case 2:
        return 63.3 * cv * f * std::sqrt(c.dP * c.rho);
    default:
        return oldFlow;
    }
}

// Outside the critical branches dP is a divisor and must be above zero, whereas ValveFlow turns a
// zero dP into zero flow.
double ValveSizeCoefficient(const ValveConditions& c, double wMax, double oldCv)
{
    switch (c.phase) {
    case 0: {
        const bool critical = 0.5 * c.FL * c.FL * c.P1 <= c.dP;
        if (critical)
            return c.steam ? wMax * steamFactor(c) / (1.83 * c.FL * c.P1)
                           : wMax / (2.8 * c.FL * c.P1 * std::sqrt(c.G));
        const double root = std::sqrt((c.P1 + c.P2) * c.dP);
        return c.steam ? wMax * steamFactor(c) / (2.1 * root) : wMax / (3.22 * root);
    }
    case 1:
        if (c.Pchk * c.FL * c.FL <= c.dP)
            return wMax / (500.0 * c.FL * std::sqrt(c.Pchk * c.G));
        return wMax / (500.0 * std::sqrt(c.dP * c.G));
    case 2:
        return wMax / (63.3 * std::sqrt(c.dP * c.rho));
    default:
        return oldCv;
    }
}

} // namespace vq4
