// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ideal K-values: the corresponding-states ideal K of the engine and Raoult's law.
#include "engine/thermo/IdealK.h"

#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>

void kidsoln(double T, double P, float* K)
{
    for (short i = 0; i < nc; ++i)
        K[i] = static_cast<float>(vp(i, T) / P);
}

void kideal(double T, double P, float* K)
{
    const bool elec = nspecies > 0 && ignore_elec == 0;
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        const double Tc = c->tc;
        const double Pc = c->pc;
        const double w = c->omega;
        const double Tr = Tc > 0.0 ? T / Tc : 1e10;
        if (elec) {
            const short sp = comp_map[i];
            if (true_species && sp >= 0 && ion_prop[sp] &&
                std::fabs(ion_prop[sp]->charge) > 0.001f) {
                K[i] = 1e-15f;
            } else if (c->henry[3] != 0.0f && (Tr >= 1.0 || tav::previousEngineRules())) {
                // (The previous engine takes Henry's law for such a component at any
                // temperature.)
                K[i] = static_cast<float>(henc(i, T) / P);
            } else {
                K[i] = static_cast<float>(vp(i, T) / P);
            }
            continue;
        }
        // Reduced vapour pressure: Lee-Kesler form below Tc, a generalised supercritical
        // extrapolation above it.
        const double zc = 0.29 - 0.065 * w;
        double lnPr = 0.0;
        // The powers by products and an exponential: every flash starts from these K-values.
        if (T <= Tc) {
            const double lnTr = std::log(Tr);
            const double tr3 = Tr * Tr * Tr;
            lnPr = (5.81 + 4.92 * w) * lnTr -
                   0.0838 * (2.06 + 4.92 * w) * (36.0 / Tr - 35.0 - tr3 * tr3 + 42.0 * lnTr);
        } else {
            const double d = Tr - 1.8 + 6.2 * zc;
            const double a = std::clamp(-8.68 * d * d, -20.0, 20.0);
            const double b =
                (16.26 - 73.85 * zc + 90.0 * zc * zc) * (1.0 - 1.0 / Tr) - std::exp(a * M_LN10);
            lnPr = std::max(b, -10.0);
        }
        const double Ps = Pc * pexp(lnPr);
        const double k = Ps / std::min(P, Pc);
        K[i] = static_cast<float>(std::clamp(k, 1e-15, 1e8));
    }
    for (short s = 0; s < nsolid; ++s) {
        const short i = static_cast<short>(isolid[s] - 1);
        if (i >= 0 && i < nc)
            K[i] = 1e-20f;
    }
    if (elec) {
        for (short i = 0; i < nc; ++i)
            if (idcom[i] == 104 || idcom[i] == 209 || idcom[i] == 106)
                K[i] *= 0.001f;
    }
}
