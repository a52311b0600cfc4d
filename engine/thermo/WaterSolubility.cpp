// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Solubility of water in a hydrocarbon liquid from its mean Watson characterisation factor.
#include "engine/thermo/WaterSolubility.h"

#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <cmath>

void solwtr(float* x, double T, float* s)
{
    float sol = 1.0f;
    const float tr = static_cast<float>(T > 900.0 ? 900.0 : T);
    const short w = posit.p62;
    if (w >= 0 && w < nc) {
        const float h = vadd(x, nc) - x[w];
        if (h > 0.0f) {
            float k = 0.0f;
            for (short i = 0; i < nc; ++i)
                if (i != w)
                    k += (x[i] / h) * cmp[i]->watsonk;
            const float t = tr / 1.8f - 273.15f;
            float a = 2.8839f - (0.01601f - 0.00002202f * t) * t - (0.02906f - 0.005135f * k) * k;
            if (a > 5.0f)
                a = 5.0f;
            sol = 1.0f / std::pow(10.0f, a);
        }
    }
    rangeck(&sol, 0.00001, 0.9999);
    *s = sol;
}
