// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The enthalpy of the ESD and SAFT add-ons: the heat of formation at 298.15 K, the ideal-gas
/// heat from 298.15 K to T and the model's residual enthalpy, in Btu/lbmol times the sum of the
/// composition.
#pragma once

#include "basekit/NkIghc.h"
#include "basekit/NkVector.h"
#include "compdb/PPData.h"
#include "engine/EngUnits.h"
#include "platform/Host.h"

#include <cmath>

namespace vq4::eosfit {

/// H [Btu/lbmol x sum z] of z at T [R] and P [psia] on the liquid root (phase 0) or the vapour
/// root; a composition summing to 0 gives 0. A component without ideal-gas heat-capacity
/// coefficients shows its message and adds no ideal-gas heat.
template <class Model>
double addOnEnthalpy(Model& model, PPData& data, const NkVector& z, double T, double P, int phase)
{
    const int n = data.GetSize();
    double s = 0.0;
    for (int i = 0; i < n && i < z.GetSize(); ++i)
        s += z[i];
    if (s == 0.0 || z.GetSize() < n)
        return 0.0;
    const double TK = T / 1.8, Pb = P / tav::PsiaPerBar;
    NkVector x(n, 0.0), lnPhi(n, 0.0);
    for (int i = 0; i < n; ++i)
        x[i] = z[i] / s;
    double Z = 0.0, HR = 0.0;
    model.status = 0;
    model.EvaluatePhase(x, TK, Pb, phase == 0, lnPhi, Z, HR);
    constexpr double T0 = 298.15;
    double formation = 0.0, idealGas = 0.0;
    for (int i = 0; i < n; ++i) {
        formation += x[i] * data.GetDHBtu(i);
        const NkIghc* ighc = data.GetIGHC(i);
        double a[6] = {0, 0, 0, 0, 0, 0};
        if (!ighc || ighc->Unload(a[0], a[1], a[2], a[3], a[4], a[5]) == 0) {
            tav::host().messageBox("Error: we have no IG Heat Capacity coefficients.", "Enthalpy",
                                   tav::MbOk | tav::MbIconError);
            continue;
        }
        double h = 0.0;
        for (int k = 0; k < 6; ++k)
            h += a[k] / (k + 1) * (std::pow(TK, k + 1) - std::pow(T0, k + 1));
        idealGas += x[i] * h;
    }
    return (T * HR * 1.987 + formation + idealGas) * s;
}

} // namespace vq4::eosfit
