// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// First estimate of the vapour fraction of a flash.
#include "engine/thermo/VfEstimate.h"

#include "engine/CompData.h"

void estv(double* v, float* z, float* K)
{
    double x = 0.5;
    for (int step = 0; step < 5; ++step) {
        double g = 0.0, dg = 0.0;
        for (int i = 0; i < nc; ++i) {
            const double km1 = static_cast<double>(K[i]) - 1.0;
            double d = 1.0 + x * km1;
            if (d == 0.0)
                d = 1e-20;
            g -= z[i] * km1 / d;
            dg += z[i] * km1 * km1 / (d * d);
        }
        if (dg == 0.0)
            break;
        const double next = x - g / dg;
        if (next < 0.0)
            x = x / 2.0;
        else if (next > 1.0)
            x = (x + 1.0) / 2.0;
        else
            x = next;
    }
    *v = x;
}
