// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's latent-heat enthalpy model with the tabulated hydrogen-fluoride data.
#include "previous/legacycalc/thermo/LatentHeatModel.h"

#include "engine/balances.h"
#include "engine/flash/tpflash.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/SatTemperature.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

namespace {

// Hydrogen fluoride's heat of vaporization [Btu/lb] against the temperature [F].
float s_hfT[12] = {-40.0f, 0.0001f, 40.0f,  80.0f,  120.0f, 160.0f,
                   200.0f, 240.0f,  280.0f, 320.0f, 360.0f, 370.4f};
float s_hfH[12] = {110.0f, 130.0f, 145.0f, 162.0f, 185.0f, 205.0f,
                   230.0f, 257.0f, 260.0f, 225.0f, 100.0f, 0.0001f};

// DIPPR heat of vaporization [J/kmol] in Btu/lbmol.
constexpr double JPerKmolToBtuPerLbmol = 0.000429945;

// Hydrogen fluoride's database id.
constexpr short HydrogenFluoride = 210;

/// The position of hydrogen fluoride in the job's component list, -1 when it has none.
short hfPosition()
{
    for (short i = 0; i < nc; ++i)
        if (idcom[i] == HydrogenFluoride)
            return i;
    return -1;
}

bool isHF(short i)
{
    return idcom[i] == HydrogenFluoride;
}

double datum(short i)
{
    return hdef_ptr ? hdef_ptr[i] : 0.0;
}

} // namespace

float xlatent(short i, double T)
{
    const ::CP_RECORD& c = *cmp[i];
    if (isHF(i)) {
        float dh = 0.0f;
        quafit(float(T - 459.67), &dh, 12, s_hfT, s_hfH);
        return std::max(dh * c.mw, zero);
    }
    if (c.tc <= 0.0f)
        return 0.0f;
    if (c.dhv[0] != 0.0f) {
        const short eq = chc[i] && chc[i]->dhv_eq > 0 ? short(chc[i]->dhv_eq) : short(106);
        return float(
            DIPPR_Equations(eq, T / 1.8, c.dhv[0], c.dhv[1], c.dhv[2], c.dhv[3], 0.0, c.tc / 1.8) *
            JPerKmolToBtuPerLbmol);
    }
    const double tr = std::clamp(T / c.tc, 0.001, 0.99999);
    const double tbr = c.tb / c.tc;
    // (A boiling point at or above the critical temperature has no Watson form.)
    if (tbr >= 1.0 || tbr <= 0.0)
        return 0.0f;
    return float(c.hvnbp * std::pow((1.0 - tr) / (1.0 - tbr), 0.38));
}

void Get_HF_DelH(double T, double pp, float* dh)
{
    *dh = zero;
    const short hf = hfPosition();
    if (hf < 0)
        return;
    // The interpolation holds at most 50 points each way: a larger table gives no correction.
    float v = 0.0f;
    if (nhft > 0 && nhfp > 0 && nhft <= 50 && nhfp <= 50)
        gtable(T - 459.67, pp, nhft, nhfp, hft, hfp, hfh_tab, &v);
    *dh = std::max(v * cmp[hf]->mw, zero);
}

void hlatent(float* x, double T, double P, short phase, double* h)
{
    if (phase != 1) {
        hlntlq(x, T, P, h);
        if (hmix)
            *h += Heat_of_Mixing(x, T);
        return;
    }
    double H = 0.0;
    for (short i = 0; i < nc; ++i) {
        if (!(x[i] > zero))
            continue;
        float hi = 0.0f;
        if (isHF(i) && nhft > 0) {
            // Saturated liquid plus the tabulated heat of vaporization at the saturation
            // temperature of the total pressure, plus the tabulated correction.
            const double ts = tsat(i, P);
            float delh = 0.0f;
            Get_HF_DelH(T, std::max(double(x[i]) * P, 0.001), &delh);
            hi = hlcp(i, ts) + (xlatent(i, ts) + float(datum(i))) + delh;
        } else if (cmp[i]->dlhc[0] != 0.0f) {
            const double ts = tsat(i, P);
            hi = float(hidi(i, T) - hidi(i, ts)) + hlcp(i, ts) + (xlatent(i, ts) + float(datum(i)));
        } else {
            hi = float(hidi(i, T));
        }
        H += double(x[i]) * hi;
    }
    *h = H;
}

void installLatentHeatModel()
{
    tav::LatentHeatRoutines& r = tav::previousLatentHeat();
    r.hlatent = &hlatent;
    r.xlatent = &xlatent;
    r.hfDelH = &Get_HF_DelH;
}

} // namespace vq4
