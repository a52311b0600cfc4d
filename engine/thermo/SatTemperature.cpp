// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Saturation temperature of a component and the latent heats of a mixture.
#include "engine/thermo/SatTemperature.h"

#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/VapourPressure.h"

#include <algorithm>
#include <cmath>

float tsat(short i, double P)
{
    double T = (cmp[i] && cmp[i]->tb > 0.0f) ? cmp[i]->tb : 560.0;
    for (int step = 0; step < 15; ++step) {
        const double p = vp(i, T);
        if (P > 0.0 && std::fabs(p - P) / P < 0.005)
            break;
        const double h = std::max(0.01, 1e-4 * T);
        const double dp = (vp(i, T + h) - p) / h;
        if (dp == 0.0)
            break;
        const double dT = std::clamp((P - p) / dp, -100.0, 100.0);
        T = std::clamp(T + dT, 100.0, 3000.0);
    }
    return static_cast<float>(T);
}

float h_vaporization(float*, double)
{
    // The latent-heat correlations belong to the latent-heat enthalpy model, not part of this
    // build: the calculation is stopped instead of answering with a made-up value.
    tav::reportModelUnavailable("latent heat of vaporization");
    return 0.0f;
}

float h_vap_mass(float* flows, double T)
{
    return h_vaporization(flows, T);
}
