// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PID controller's sensor function and sub-steps.
#include "previous/pidcontrol4/PIDSensor.h"

#include <algorithm>

namespace vq4 {

// Fits the signal curve through the two end points of the measured range, and cuts a run step into
// the controller's own shorter steps.
int ComputeSensorCoeffs(
    PIDSensorCoeffs& c, int option, double xmin, double xmax, double imin, double imax)
{
    if (imax == 0.0)
        imax = 20.0;
    if (imin == 0.0)
        imin = 4.0;
    if (imax == imin)
        return 7;
    if (xmax == xmin)
        return 8;
    // For x from 0 to 100 and a signal from 4 to 20, B = 16 / 100 = 0.16 and A = 20 - 0.16 * 100 =
    // 4.
    if (option == 0) {
        c.C = 0.0;
        c.B = (imax - imin) / (xmax - xmin);
        c.A = imax - c.B * xmax;
    } else {
        c.C = (imax - imin) / ((xmax + xmin) * (xmax - xmin));
        c.B = 0.0;
        c.A = imax - c.C * xmax * xmax;
    }
    return 0;
}

int CountSubSteps(double stepMinutes, double controllerMinutes, double* lengths, int most)
{
    const double dt = std::min(controllerMinutes, stepMinutes);
    double remaining = stepMinutes;
    int n = 0;
    // A step of 5 with dt 2 gives 2, 2 and 1; a dt of 0 gives none, and most bounds the writes to
    // lengths.
    while (remaining > 0.0 && n < most && dt > 0.0) {
        const double h = std::min(dt, remaining);
        lengths[n++] = h;
        remaining -= h;
    }
    return n;
}

} // namespace vq4
