// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component vapour pressure and Henry constant as the K-value models read them.
#include "engine/thermo/VapourPressure.h"

#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PaToPsia = 1.0 / 6894.757293168;

/// Generalised reduced vapour pressure from Tc, Pc and the acentric factor (Lee and Kesler,
/// AIChE J. 21 (1975) 510), for components without a vapour-pressure correlation.
double leeKeslerPs(const CP_RECORD& c, double T)
{
    if (c.tc <= 0.0f || c.pc <= 0.0f)
        return 0.0;
    const double tr = T / c.tc;
    const double f0 = 5.92714 - 6.09648 / tr - 1.28862 * std::log(tr) + 0.169347 * std::pow(tr, 6);
    const double f1 = 15.2518 - 15.6875 / tr - 13.4721 * std::log(tr) + 0.43577 * std::pow(tr, 6);
    return c.pc * std::exp(std::clamp(f0 + c.omega * f1, -70.0, 70.0));
}

bool listedHenry(short i)
{
    for (short k = 0; k < n_Henry && k < 20; ++k)
        if (is_henry[k] - 1 == i)
            return true;
    return false;
}

} // namespace

float vp_noHenry(short i, double T)
{
    const CP_RECORD& c = *cmp[i];
    const CHEMC_RECORD* ch = chc[i];
    if (ch && ch->dvp_eq == 101 && c.dvp[0] != 0.0f) {
        // DIPPR equation 101: ln P[Pa] = A + B/T + C ln T + D T^E, T in K.
        const double tk = T / 1.8;
        const double lnp = c.dvp[0] + c.dvp[1] / tk + c.dvp[2] * std::log(tk) +
                           c.dvp[3] * std::pow(tk, static_cast<double>(c.dvp[4]));
        return static_cast<float>(std::exp(std::clamp(lnp, -700.0, 700.0)) * PaToPsia);
    }
    return static_cast<float>(leeKeslerPs(c, T));
}

float henc(short i, double T)
{
    // ln H = A/T + B ln T + C T + D with T in R and H in psia, the units of the property record.
    const float* h = cmp[i]->henry;
    const double lnh = h[0] / T + h[1] * std::log(T) + h[2] * T + h[3];
    return static_cast<float>(std::exp(std::clamp(lnh, -700.0, 700.0)));
}

float vp(short i, double T)
{
    const CP_RECORD& c = *cmp[i];
    const bool hasHenry = c.henry[3] != 0.0f;
    if (hasHenry) {
        if (listedHenry(i))
            return henc(i, T);
        if (T > c.tc && idcom[i] != 4)
            return henc(i, T);
        if (nspecies > 0 && KVL_WatFrac > 0.00001f)
            return henc(i, T);
    }
    return vp_noHenry(i, T);
}
