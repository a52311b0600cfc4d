// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Latent heats, liquid enthalpies and the latent-heat enthalpy model.
#include "engine/thermo/LatentHeat.h"

#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/balances.h"
#include "engine/flash/SolidsRemoval.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/props/PropertyRanges.h"
#include "engine/runsummary.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/HfAssociation.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/SatTemperature.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourAssociation.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "platform/Host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

float* hdef_ptr = nullptr;

namespace {

constexpr double JPerKmolToBtuPerLbmol = 0.000429945;

/// "Warning: solid <name>: no heat capacity data; Kopp's rule gives <cp> J/(mol K)."
constexpr short EstimatedSolidCpMessage = 5919;

const bool registered = (tav::registerJobReset([] {
                             delete[] hdef_ptr;
                             hdef_ptr = nullptr;
                         }),
                         true);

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
    return (s->hf + cp * (T / tav::RankinePerKelvin - 298.15)) * 1.8;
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

constexpr double Rgas = 1.987; // Btu/(lbmol R)

/// Whether the vapour of component i at T is taken along its saturation line: the liquid heated to
/// its saturation temperature at the pressure, evaporated there and taken as an ideal gas to T.
/// Above its critical temperature a gas is far from any saturated vapour, and that path would
/// give it the pressure dependence of a saturated vapour's enthalpy (a gas cooling several times
/// as much in a valve as it does): there it is the ideal gas, as a component without liquid heat
/// capacity data is.
bool vapourBySaturationPath(short i, double T)
{
    return hasLiquidCp(i) && !(cmp[i]->tc > 0.0f && T > cmp[i]->tc);
}

/// The integral of (dh/dT)/T from Ta to Tb of an enthalpy h(T) [Btu/lbmol], by parts:
/// h(Tb)/Tb - h(Ta)/Ta + the integral of h/T^2, the latter by five-point Gauss-Legendre on cells of
/// a fixed 50 R grid, so that the result changes smoothly with its ends.
double entropyRise(const std::function<double(double)>& h, double Ta, double Tb)
{
    if (!(Ta > 0.0) || !(Tb > 0.0) || Ta == Tb)
        return 0.0;
    static constexpr double Node[5] = {-0.906179845938664, -0.538469310105683, 0.0,
                                       0.538469310105683, 0.906179845938664};
    static constexpr double Weight[5] = {0.236926885056189, 0.478628670499366, 0.568888888888889,
                                         0.478628670499366, 0.236926885056189};
    constexpr double Cell = 50.0;
    const double lo = std::min(Ta, Tb), hi = std::max(Ta, Tb);
    double area = 0.0;
    for (double a = lo; a < hi;) {
        const double b = std::min(hi, (std::floor(a / Cell) + 1.0) * Cell);
        const double mid = 0.5 * (a + b), half = 0.5 * (b - a);
        for (int k = 0; k < 5; ++k) {
            const double t = mid + half * Node[k];
            area += Weight[k] * half * h(t) / (t * t);
        }
        a = b;
    }
    return h(Tb) / Tb - h(Ta) / Ta + (Tb > Ta ? area : -area);
}

/// Ideal-gas entropy of component i alone at T and 14.696 psia [Btu/(lbmol R)].
double pureIdealEntropy(short i, double T)
{
    std::vector<float> unit(static_cast<size_t>(MaxComps), 0.0f);
    unit[static_cast<size_t>(i)] = 1.0f;
    float s = 0.0f;
    sideal(unit.data(), T, &s);
    return s;
}

} // namespace

tav::LatentHeatRoutines& tav::previousLatentHeat()
{
    static LatentHeatRoutines routines;
    return routines;
}

float xlatent(short i, double T)
{
    if (const auto own = tav::previousLatentHeat().xlatent; own && tav::previousEngineRules())
        return own(i, T);
    if (isCharged(i))
        return 0.0f;
    const CP_RECORD& c = *cmp[i];
    if (c.tc <= 0.0f)
        return 0.0f;
    const double tr = std::clamp(T / c.tc, 0.001, 0.99999);
    const double tbr = c.tb / c.tc;
    if (c.dhv[0] != 0.0f) {
        // At and above the critical temperature the liquid and its vapour are one: no heat of
        // vaporisation (the correlation's (1 - Tr) power has no value there).
        if (T >= c.tc)
            return 0.0f;
        LoadUsrEqnCrit(c.tc, c.pc, 14.696);
        const short eq = chc[i] && chc[i]->dhv_eq > 0 ? static_cast<short>(chc[i]->dhv_eq) : 106;
        return static_cast<float>(DIPPR_Equations(eq, T / tav::RankinePerKelvin, c.dhv[0], c.dhv[1],
                                                  c.dhv[2], c.dhv[3], c.dhv[4],
                                                  c.tc / tav::RankinePerKelvin) *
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
    // (The previous engine has no DIPPR equation-114 form.)
    const bool dippr114 = ch && ch->dlhc_eq == 114 && !tav::previousEngineRules();
    double limit = 0.999 * c.tc;
    if (dippr114 && ch->dlhc_tmax > 0.0f)
        limit = ch->dlhc_tmax;
    double d = T / tav::RankinePerKelvin, e = 0.0;
    if (T > limit) {
        d = limit / tav::RankinePerKelvin;
        e = (T - limit) / tav::RankinePerKelvin;
    }
    const COMP_MISC* misc = chd[i];
    bool solid = false;
    if (misc && misc->dshc[0] != 0.0f) {
        const ION_DATA* s = speciesOf(i);
        solid = tav::listedSolid(i) || (nspecies > 0 && s && s->sptype == 1) ||
                (nspecies <= 0 && c.tc > 4999.0f && (misc->tm <= 0.0f || misc->tm > T));
    }
    const auto poly = [d](const float* a) {
        return d * (a[0] + d * (a[1] / 2.0 + d * (a[2] / 3.0 + d * (a[3] / 4.0 + d * a[4] / 5.0))));
    };
    if (solid) {
        // The miscellaneous record is packed: its coefficients are read through an aligned copy.
        // A solid's heat capacity has nothing to do with the liquid's critical temperature (a
        // salt's record may carry none): it is integrated to T itself.
        float dshc[5];
        std::memcpy(dshc, misc->dshc, sizeof(dshc));
        const double t = T / tav::RankinePerKelvin;
        const double H =
            t * (dshc[0] + t * (dshc[1] / 2.0 +
                                t * (dshc[2] / 3.0 + t * (dshc[3] / 4.0 + t * dshc[4] / 5.0))));
        return static_cast<float>(H * JPerKmolToBtuPerLbmol);
    }
    const float* a = c.dlhc;
    double H = 0.0;
    if (dippr114) {
        const double tau = 1.0 - 1.8 * d / c.tc;
        const double A = a[0], B = a[1], C = a[2], D = a[3];
        H = -(c.tc / tav::RankinePerKelvin) *
            (A * A * std::log(tau) + B * tau - A * C * tau * tau - A * D * std::pow(tau, 3) / 3.0 -
             C * C * std::pow(tau, 4) / 12.0 - C * D * std::pow(tau, 5) / 10.0 -
             D * D * std::pow(tau, 6) / 30.0);
    } else {
        H = poly(a);
    }
    if (e > 0.0) {
        const double cp = dippr114 ? DIPPR_Equations(114, d, a[0], a[1], a[2], a[3], a[4],
                                                     c.tc / tav::RankinePerKelvin)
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

namespace {

/// Liquid enthalpy of component i in the latent-heat model [Btu/lbmol].
double liquidEnthalpy(short i, double T)
{
    if (hasLiquidCp(i)) {
        tav::consultRange(tav::RangeProperty::LiquidHeatCapacity, i, T / tav::RankinePerKelvin);
        return hlcp(i, T) + offset(i);
    }
    // (The previous engine has no branch for electrolyte species.)
    if (isCharged(i) && !tav::previousEngineRules())
        return ionEnthalpy(i, T);
    tav::consultRange(tav::RangeProperty::HeatOfVaporisation, i, T / tav::RankinePerKelvin);
    return hidi(i, T) - xlatent(i, T) + tav::saturatedAssociation(i, T, vp_noHenry(i, T)).enthalpy;
}

/// The temperature at which the model's liquid enthalpy of component i meets the ideal gas less
/// the latent heat (the offset's temperature): the normal boiling point, at most 536.67 R.
double offsetTemperature(short i)
{
    const float tb = cmp[i]->tb;
    return tb > 0.0f && tb < 536.67f ? tb : 536.67;
}

/// Liquid entropy of component i in the latent-heat model [Btu/(lbmol R)]: at the offset's
/// temperature T0 the saturated liquid under its vapour, the ideal gas at the vapour pressure
/// less the latent heat over T0; from there the integral of dH/T of the model's liquid enthalpy.
double liquidEntropy(short i, double T)
{
    if (isCharged(i))
        return entropyRise([i](double t) { return ionEnthalpy(i, t); }, 536.67, T);
    const double t0 = offsetTemperature(i);
    // The saturated liquid is in equilibrium with its vapour's monomer, at the monomer's partial
    // pressure (the vapour pressure where nothing associates), and lies below the vapour by the
    // latent heat and the heat of the vapour's association.
    const tav::SaturatedAssociation sat = tav::saturatedAssociation(i, t0, vp_noHenry(i, t0));
    const double pv = sat.monomerPressure;
    double s0 = pureIdealEntropy(i, t0) - xlatent(i, t0) / t0 + sat.enthalpy / t0;
    if (pv > 0.0)
        s0 -= Rgas * std::log(pv / 14.696);
    return s0 + entropyRise([i](double t) { return liquidEnthalpy(i, t); }, t0, T);
}

/// Mixing entropy -R sum x ln x of the mole fractions x.
double idealMixingEntropy(const float* x)
{
    double s = 0.0;
    for (short i = 0; i < nc; ++i)
        if (x[i] > 0.0f)
            s -= Rgas * x[i] * std::log(static_cast<double>(x[i]));
    return s;
}

} // namespace

void hlntlq(float* x, double T, double, double* h)
{
    double H = 0.0;
    for (short i = 0; i < nc; ++i)
        if (x[i] > 0.0f)
            H += x[i] * liquidEnthalpy(i, T);
    *h = H;
}

void hlatent(float* x, double T, double P, short phase, double* h)
{
    if (const auto own = tav::previousLatentHeat().hlatent; own && tav::previousEngineRules()) {
        own(x, T, P, phase, h);
        return;
    }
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
        if (tav::listedSolid(i)) {
            hi = hlcp(i, T) + cmp[i]->hf - hlcp(i, 536.67);
        } else if (vapourBySaturationPath(i, T)) {
            const double ts = tsat(i, P);
            tav::consultRange(tav::RangeProperty::LiquidHeatCapacity, i,
                              ts / tav::RankinePerKelvin);
            tav::consultRange(tav::RangeProperty::HeatOfVaporisation, i,
                              ts / tav::RankinePerKelvin);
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

double solidEntropy(short i, double T)
{
    return entropyRise([i](double t) { return hlcp(i, t); }, 536.67, T);
}

double solidsEnthalpy(const float* solids, double T)
{
    return setAsideSum(solids, [T](int c) {
        const short i = static_cast<short>(c);
        return hlcp(i, T) - hlcp(i, 536.67) + static_cast<double>(cmp[i]->hf);
    });
}

void slatent(float* x, double T, double P, short phase, double* s)
{
    double S = 0.0;
    if (phase != 1) {
        for (short i = 0; i < nc; ++i)
            if (x[i] > 0.0f)
                S += x[i] * liquidEntropy(i, T);
        S += idealMixingEntropy(x);
        if (hmix) {
            // The excess entropy (H^E - G^E)/T of the heat of mixing that the enthalpy adds.
            std::vector<float> lng(static_cast<size_t>(MaxComps), 0.0f);
            getact(x, T, lng.data());
            double ge = 0.0;
            for (short i = 0; i < nc; ++i)
                ge += x[i] * Rgas * T * lng[static_cast<size_t>(i)];
            S += (Heat_of_Mixing(x, T) - ge) / T;
        }
        *s = S;
        return;
    }
    for (short i = 0; i < nc; ++i) {
        if (x[i] <= 0.0f)
            continue;
        double si = 0.0;
        if (tav::listedSolid(i)) {
            si = solidEntropy(i, T);
        } else if (vapourBySaturationPath(i, T)) {
            // Liquid to its saturation temperature at P, evaporated there, ideal gas to T.
            const double ts = tsat(i, P);
            si = liquidEntropy(i, ts) + xlatent(i, ts) / ts +
                 entropyRise([i](double t) { return hidi(i, t); }, ts, T);
        } else if (isCharged(i)) {
            si = entropyRise([i](double t) { return ionEnthalpy(i, t); }, 536.67, T);
        } else {
            const double t0 = offsetTemperature(i);
            si = pureIdealEntropy(i, t0) +
                 entropyRise([i](double t) { return hidi(i, t); }, t0, T) -
                 Rgas * std::log(P / 14.696);
        }
        S += x[i] * si;
    }
    *s = S + idealMixingEntropy(x);
}

float Heat_of_Mixing(float* x, double T)
{
    double sx = 0.0;
    for (short i = 0; i < nc; ++i)
        sx += x[i];
    if (sx < 1e-20)
        return 0.0f;
    // H^E = -R T^2 sum x_i d ln gamma_i / dT, the slope by a central difference over +-1 R (a
    // one-sided difference is off by half the slope's change over the step: a few per cent where
    // the excess enthalpy is small against its change with temperature).
    constexpr double Step = 1.0;
    std::vector<float> lo(static_cast<size_t>(MaxComps), 0.0f), hi(lo);
    getact(x, T - Step, lo.data());
    getact(x, T + Step, hi.data());
    double H = 0.0;
    for (short i = 0; i < nc; ++i) {
        const size_t k = static_cast<size_t>(i);
        H += x[i] * (-1.987 * T * T * (static_cast<double>(hi[k]) - lo[k]) / (2.0 * Step));
    }
    return static_cast<float>(H);
}

void Get_HF_DelH(double T, double pp, float* out)
{
    if (const auto own = tav::previousLatentHeat().hfDelH; own && tav::previousEngineRules()) {
        own(T, pp, out);
        return;
    }
    *out = 0.0f;
}

void tav::markEstimatedSolidHeatCapacity(short i, double cp)
{
    char value[32];
    std::snprintf(value, sizeof value, "%.1f", cp);
    const std::string text =
        tav::messageText(EstimatedSolidCpMessage, tav::componentName(i).c_str(), value);
    tav::host().printMessage(text);
    tav::noteJobWarning(text);
}

short CompIsSolidState(short i)
{
    if (tav::listedSolid(i))
        return 1;
    const ION_DATA* s = speciesOf(i);
    return s && s->sptype == 1 ? 1 : 0;
}
