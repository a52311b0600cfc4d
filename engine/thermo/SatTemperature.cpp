// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Saturation temperature of a component and the latent heats of a mixture.
#include "engine/thermo/SatTemperature.h"

#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

float tsat(short i, double P)
{
    double T = (cmp[i] && cmp[i]->tb > 0.0f) ? cmp[i]->tb : 560.0;
    if (P <= 0.0)
        return static_cast<float>(T); // no saturation temperature for a non-positive pressure
    for (int step = 0; step < 15; ++step) {
        const double p = vp_noHenry(i, T);
        if (std::fabs(p - P) / P < 0.005)
            break;
        const double slope = (vp_noHenry(i, T + 0.01) - p) * 100.0;
        if (slope == 0.0)
            break;
        const double dT = std::clamp((p - P) / slope, -100.0, 100.0);
        T = std::clamp(T - dT, 100.0, 3000.0);
    }
    return static_cast<float>(T);
}

namespace {

/// Sum of y xlatent and of y (and y MW) over the condensable components of the normalised flows.
void latentSums(float* flows, double T, double* hsum, double* ysum, double* msum)
{
    *hsum = *ysum = *msum = 0.0;
    float total = 0.0f;
    std::vector<float> y(static_cast<size_t>(MaxComps), 0.0f);
    normalize(flows, nc, y.data(), &total);
    if (total <= 0.0f)
        return;
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD& c = *cmp[i];
        bool solid = false;
        for (short s = 0; s < nsolid && s < 20; ++s)
            solid = solid || isolid[s] - 1 == i;
        if (c.tc > 4999.0f || solid || c.tc < T)
            continue;
        const double yi = y[static_cast<size_t>(i)];
        *hsum += yi * xlatent(i, T);
        *ysum += yi;
        *msum += yi * c.mw;
    }
}

} // namespace

float h_vaporization(float* flows, double T)
{
    double h = 0.0, ys = 0.0, ms = 0.0;
    latentSums(flows, T, &h, &ys, &ms);
    return ys > 0.0 ? static_cast<float>(h / ys) : 0.0f;
}

float h_vap_mass(float* flows, double T)
{
    double h = 0.0, ys = 0.0, ms = 0.0;
    latentSums(flows, T, &h, &ys, &ms);
    return ms > 0.0 ? static_cast<float>(h / ms) : 0.0f;
}
