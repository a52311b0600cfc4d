// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquid molar volumes of components and liquid compressibility factors of mixtures.
#include "engine/props/LiquidVolume.h"

#include "engine/thermo/JobComponents.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double M3PerKmolToFt3PerLbmol = 16.018463373960138;

} // namespace

void getv(double T, double, short i, float* v)
{
    const CP_RECORD& c = *cmp[i];
    const CHEMC_RECORD* ch = chc[i];
    const double tk = T / 1.8;
    if (ch && ch->dld_eq == 105 && c.dld[0] > 0.0f && c.dld[1] > 0.0f && c.dld[2] > 0.0f) {
        // DIPPR equation 105: rho [kmol/m3] = A / B^(1 + (1 - T/C)^D), T in K, held at C.
        const double tau = std::max(0.0, 1.0 - tk / c.dld[2]);
        const double rho = c.dld[0] / std::pow(c.dld[1], 1.0 + std::pow(tau, c.dld[3]));
        *v = static_cast<float>(M3PerKmolToFt3PerLbmol / rho);
        return;
    }
    if (c.tc > 0.0f && c.pc > 0.0f) {
        // Rackett equation with the Yamada-Gunn compressibility (J. Chem. Eng. Data 18 (1973) 234),
        // the reduced temperature held at 1 above the critical point.
        const double tr = std::min(T / c.tc, 1.0);
        const double zra = 0.29056 - 0.08775 * c.omega;
        *v = static_cast<float>(10.731 * c.tc / c.pc *
                                std::pow(zra, 1.0 + std::pow(1.0 - tr, 2.0 / 7.0)));
        return;
    }
    *v = c.sg > 0.0f ? static_cast<float>(c.mw / (c.sg * 62.3664)) : 0.0f;
}

void denslz(float* x, double T, double P, float* Z)
{
    double sum = 0.0, vol = 0.0;
    for (short i = 0; i < nc; ++i) {
        if (x[i] <= 0.0f)
            continue;
        float v = 0.0f;
        getv(T, P, i, &v);
        sum += x[i];
        vol += x[i] * v;
    }
    *Z = sum > 0.0 ? static_cast<float>(P * (vol / sum) / (10.73 * T)) : 0.0f;
}

void densl(float* x, double T, double P, float* Z)
{
    denslz(x, T, P, Z);
}
