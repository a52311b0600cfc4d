// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PID controller's sensor function (measured value to controller-input signal) and its
/// proportional-integral-derivative step over the sub-steps of one run step.
#pragma once

namespace vq4 {

/// f(x) = A + B x + C x^2.
struct PIDSensorCoeffs
{
    double A = 0.0, B = 0.0, C = 0.0;
    double operator()(double x) const { return A + B * x + C * x * x; }
};

/// Linear (option 0) or square-root sensor through (xmin, imin) and (xmax, imax); 0, or 7 when
/// imin equals imax, 8 when xmin equals xmax (the coefficients then stay as they were). Signal
/// bounds of 0 stand for 4 and 20.
int ComputeSensorCoeffs(
    PIDSensorCoeffs& c, int option, double xmin, double xmax, double imin, double imax);

/// The sub-steps of a run step of stepMinutes with the controller's own step (minutes): each
/// sub-step's length, the last one the rest.
int CountSubSteps(double stepMinutes, double controllerMinutes, double* lengths, int most);

} // namespace vq4
