// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The name of a fluid's single phase above its critical point.
#include "engine/thermo/DensePhase.h"

#include "engine/CompData.h"
#include "engine/thermo/IdealGas.h"

#include <algorithm>
#include <vector>

bool tav::densePhase(double vf, double T, double P, double Tc, double Pc)
{
    // One phase of a liquid's density: the vapour fraction at its liquid end, as the reports
    // print a single liquid.
    return vf <= 1e-4 && Tc > 0.0 && Pc > 0.0 && T > Tc && P > Pc;
}

bool tav::densePhase(const float* flows, double vf, double T, double P)
{
    if (!flows || nc <= 0)
        return false;
    std::vector<float> x(std::size_t(nc), 0.0f);
    double total = 0.0;
    for (int i = 0; i < nc; ++i)
        total += std::max(0.0f, flows[i]);
    if (!(total > 0.0))
        return false;
    for (int i = 0; i < nc; ++i)
        x[std::size_t(i)] = float(std::max(0.0f, flows[i]) / total);
    float Tc = 0.0f, Pc = 0.0f, w = 0.0f;
    critical(x.data(), &Tc, &Pc, &w);
    return densePhase(vf, T, P, Tc, Pc);
}
