// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The semi-implicit third-order Runge-Kutta method of Michelsen with step doubling, shared by
/// the kinetic reactor's tube (over the volume) and the batch reactor (over time): one
/// Rosenbrock step with the numerical Jacobian, and the adaptive integration over an interval.
#pragma once

#include <functional>
#include <vector>

namespace tav::kinetic {

/// The derivatives dy at a state y.
using Derivatives = std::function<std::vector<double>(const std::vector<double>&)>;
/// Applied to the state after every accepted step (the floor of the amounts or flows).
using StateClamp = std::function<void(std::vector<double>&)>;

/// The numerical Jacobian (row by row) of dy at y, f = dy(y); y is restored.
std::vector<double>
Num_Jacobian(std::vector<double>& y, const std::vector<double>& f, const Derivatives& dy);

/// One semi-implicit step of length h from y (replaced by the result); f = dy(y), J its Jacobian.
void Rosenbrock_Step(std::vector<double>& y,
                     const std::vector<double>& f,
                     const std::vector<double>& J,
                     double h,
                     const Derivatives& dy);

/// How the step doubling measures a step's error and when it gives up refining.
struct StepRules
{
    /// Added to |y_i| in the relative error of each state component.
    double errorFloor = 1e-4;
    /// A step this short is accepted whatever its error; 0: halved as long as the step still
    /// moves the position at all.
    double smallestStep = 1e-8;
    /// The interval ends early once the step is negligible after more than 20 accepted steps.
    bool stopWhenNegligible = true;
};

/// Integrates y from z to z1 in steps that double, halve and grow (at most threefold) with the
/// error of a double step against two single ones, relative to tol; h is the step proposed on
/// entry and the one the next interval starts with. An interval shorter than two steps is one
/// last double step; shorter than four, quarters. The rules say how the error is scaled, when a
/// short step is accepted anyway and whether the interval may end early.
void Stiff_Integrate(std::vector<double>& y,
                     double z,
                     double z1,
                     double& h,
                     double tol,
                     const Derivatives& dy,
                     const StateClamp& clamp,
                     const StepRules& rules = StepRules());

} // namespace tav::kinetic
