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

/// Integrates y from z to z1 in steps that double, halve and grow (at most threefold) with the
/// error of a double step against two single ones, relative to tol; h is the step proposed on
/// entry and the one the next interval starts with. An interval shorter than two steps is one
/// last double step; shorter than four, quarters. A step is accepted with a too large error once
/// h is below 1e-8; the interval ends early once the step is negligible after more than 20
/// accepted steps.
void Stiff_Integrate(std::vector<double>& y,
                     double z,
                     double z1,
                     double& h,
                     double tol,
                     const Derivatives& dy,
                     const StateClamp& clamp);

} // namespace tav::kinetic
