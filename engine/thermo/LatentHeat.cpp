// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Latent heats, liquid enthalpies and the latent-heat enthalpy model.
#include "engine/thermo/LatentHeat.h"

#include "engine/QuantityCodes.h"
#include "engine/balances.h"
#include "engine/flash/tpflash.h"
#include "engine/jobreset.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/HfAssociation.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/SatTemperature.h"
#include "engine/thermo/ThermoGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

float* hdef_ptr = nullptr;

namespace {

constexpr double JPerKmolToBtuPerLbmol = 0.000429945;

const bool registered = (tav::registerJobReset([] {
                             delete[] hdef_ptr;
                             hdef_ptr = nullptr;
                         }),
                         true);

bool inSolidList(short i)
{
    for (short s = 0; s < nsolid && s < 20; ++s)
        if (isolid[s] - 1 == i)
            return true;
    return false;
}

/// The species of component i in an electrolyte job, or null.
const ION_DATA* speciesOf(short i)
{
    if (nspecies <= 0)
        return nullptr;
    const short k = comp_map[i];
    return k >= 0 && k < MaxComps ? ion_prop[k] : nullptr;
}

/// Enthalpy of a charged species from its heat of formation and Kopp heat capacity [Btu/lbmol].
double ionEnthalpy(short i, double T)
{
    const ION_DATA* s = speciesOf(i);
    const short k = comp_map[i];
    const double cp = cp_kopp ? cp_kopp[k] : 0.0;
    return (s->hf + cp * (T / 1.8 - 298.15)) * 1.8;
}

bool isCharged(short i)
{
    const ION_DATA* s = speciesOf(i);
    return s && s->charge != 0.0f;
}

double offset(short i)
{
    return hdef_ptr ? hdef_ptr[i] : 0.0;
}

bool hasLiquidCp(short i)
{
    return cmp[i]->dlhc[0] != 0.0f;
}

} // namespace

float xlatent(short i, double T)
{
    if (isCharged(i))
        return 0.0f;
    const CP_RECORD& c = *cmp[i];
    if (c.tc <= 0.0f)
        return 0.0f;
    const double tr = std::clamp(T / c.tc, 0.001, 0.99999);
    const double tbr = c.tb / c.tc;
    if (c.dhv[0] != 0.0f) {
        LoadUsrEqnCrit(c.tc, c.pc, 14.696);
        const short eq = chc[i] && chc[i]->dhv_eq > 0 ? static_cast<short>(chc[i]->dhv_eq) : 106;
        return static_cast<float>(DIPPR_Equations(eq, T / 1.8, c.dhv[0], c.dhv[1], c.dhv[2],
                                                  c.dhv[3], c.dhv[4], c.tc / 1.8) *
                                  JPerKmolToBtuPerLbmol);
    }
    if (tbr >= 1.0 || tbr <= 0.0)
        return 0.0f;
    return static_cast<float>(c.hvnbp * std::pow((1.0 - tr) / (1.0 - tbr), 0.38));
}

float hlcp(short i, double T)
{
    const CP_RECORD& c = *cmp[i];
    const CHEMC_RECORD* ch = chc[i];
    const bool dippr114 = ch && ch->dlhc_eq == 114;
    double limit = 0.999 * c.tc;
    if (dippr114 && ch->dlhc_tmax > 0.0f)
        limit = ch->dlhc_tmax;
    double d = T / 1.8, e = 0.0;
    if (T > limit) {
        d = limit / 1.8;
        e = (T - limit) / 1.8;
    }
    const COMP_MISC* misc = chd[i];
    bool solid = false;
    if (misc && misc->dshc[0] != 0.0f) {
        const ION_DATA* s = speciesOf(i);
        solid = inSolidList(i) || (nspecies > 0 && s && s->sptype == 1) ||
                (nspecies <= 0 && c.tc > 4999.0f && (misc->tm <= 0.0f || misc->tm > T));
    }
    const auto poly = [d](const float* a) {
        return d * (a[0] + d * (a[1] / 2.0 + d * (a[2] / 3.0 + d * (a[3] / 4.0 + d * a[4] / 5.0))));
    };
    if (solid) {
        // The miscellaneous record is packed: its coefficients are read through an aligned copy.
        float dshc[5];
        std::memcpy(dshc, misc->dshc, sizeof(dshc));
        return static_cast<float>(poly(dshc) * JPerKmolToBtuPerLbmol);
    }
    const float* a = c.dlhc;
    double H = 0.0;
    if (dippr114) {
        const double tau = 1.0 - 1.8 * d / c.tc;
        const double A = a[0], B = a[1], C = a[2], D = a[3];
        H = -(c.tc / 1.8) * (A * A * std::log(tau) + B * tau - A * C * tau * tau -
                             A * D * std::pow(tau, 3) / 3.0 - C * C * std::pow(tau, 4) / 12.0 -
                             C * D * std::pow(tau, 5) / 10.0 - D * D * std::pow(tau, 6) / 30.0);
    } else {
        H = poly(a);
    }
    if (e > 0.0) {
        const double cp = dippr114
                              ? DIPPR_Equations(114, d, a[0], a[1], a[2], a[3], a[4], c.tc / 1.8)
                              : a[0] + d * (a[1] + d * (a[2] + d * (a[3] + d * a[4])));
        H += cp * e;
    }
    return static_cast<float>(H * JPerKmolToBtuPerLbmol);
}

double hidi(short i, double T)
{
    std::vector<float> unit(static_cast<size_t>(MaxComps), 0.0f);
    unit[static_cast<size_t>(i)] = 1.0f;
    const float saved = hidlx;
    float h = 0.0f;
    hideal(unit.data(), T, &h);
    hidlx = saved;
    return h;
}

void hlntlq(float* x, double T, double, double* h)
{
    double H = 0.0;
    for (short i = 0; i < nc; ++i) {
        if (x[i] <= 0.0f)
            continue;
        double hi = 0.0;
        if (hasLiquidCp(i))
            hi = hlcp(i, T) + offset(i);
        else if (isCharged(i))
            hi = ionEnthalpy(i, T);
        else
            hi = hidi(i, T) - xlatent(i, T);
        H += x[i] * hi;
    }
    *h = H;
}

void hlatent(float* x, double T, double P, short phase, double* h)
{
    float hid = 0.0f;
    hideal(x, T, &hid);
    if (phase != 1) {
        hlntlq(x, T, P, h);
        if (hmix)
            *h += Heat_of_Mixing(x, T);
        return;
    }
    double assoc = 0.0;
    if (ihf >= 0 && ihf < nc && x[ihf] > 0.0f) {
        const double y = x[ihf];
        float Z = 0.0f;
        short err = 0;
        zsrkpr(x, T, P, 1, 0, &Z, &err);
        const double a1 = HFHRxn(T) * (y - HF_nrz1) / 6.0;
        const double ts = tsat(ihf, P);
        zsrkpr(x, ts, P, 1, 0, &Z, &err);
        const double a2 = HFHRxn(ts) * (y - HF_nrz1) / 6.0;
        assoc = a1 - a2;
    }
    double H = 0.0;
    for (short i = 0; i < nc; ++i) {
        if (x[i] <= 0.0f)
            continue;
        double hi = 0.0;
        if (inSolidList(i)) {
            hi = hlcp(i, T) + cmp[i]->hf - hlcp(i, 536.67);
        } else if (hasLiquidCp(i)) {
            const double ts = tsat(i, P);
            hi = hlcp(i, ts) + offset(i) + xlatent(i, ts) + hidi(i, T) - hidi(i, ts);
        } else if (isCharged(i)) {
            hi = ionEnthalpy(i, T);
        } else {
            hi = hidi(i, T);
        }
        H += x[i] * hi;
    }
    if (ihf >= 0 && ihf < nc)
        H += assoc;
    *h = H;
}

float Heat_of_Mixing(float* x, double T)
{
    double sx = 0.0;
    for (short i = 0; i < nc; ++i)
        sx += x[i];
    if (sx < 1e-20)
        return 0.0f;
    std::vector<float> g0(static_cast<size_t>(MaxComps), 0.0f), g1(g0);
    getact(x, T, g0.data());
    getact(x, T + 1.0, g1.data());
    double H = 0.0;
    for (short i = 0; i < nc; ++i)
        H +=
            x[i] * (-1.987 * T * T *
                    (static_cast<double>(g1[static_cast<size_t>(i)]) - g0[static_cast<size_t>(i)]));
    return static_cast<float>(H);
}

void Get_HF_DelH(double, double, float* out)
{
    *out = 0.0f;
}

short CompIsSolidState(short i)
{
    if (inSolidList(i))
        return 1;
    const ION_DATA* s = speciesOf(i);
    return s && s->sptype == 1 ? 1 : 0;
}
