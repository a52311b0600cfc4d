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

/// Whether the vapour of component i is taken from its saturation line: its liquid heated to its
/// saturation temperature at the pressure and evaporated there (a component without liquid heat
/// capacity data is the ideal gas).
double liquidEntropy(short i, double T);

bool vapourBySaturationPath(short i)
{
    return hasLiquidCp(i) && cmp[i]->tc > 0.0f && cmp[i]->pc > 0.0f;
}

/// The compressibility of component i alone at T [R] and P [psia] by the Peng-Robinson equation
/// of its critical constants and acentric factor: the largest root of Z^3 - (1 - B) Z^2 + (A - 3
/// B^2
/// - 2 B) Z - (A B - B^2 - B^3) = 0, the vapour's (the one root beyond the critical temperature),
/// by Newton's method from 1 + B, the root without attraction, above which the cubic rises convex.
double cubicZ(short i, double T, double P)
{
    const CP_RECORD& c = *cmp[i];
    const double tr = T / c.tc, pr = P / c.pc;
    const double w = c.omega;
    const double m = 0.37464 + 1.54226 * w - 0.26992 * w * w;
    const double root = 1.0 + m * (1.0 - std::sqrt(tr));
    const double A = 0.45724 * root * root * pr / (tr * tr), B = 0.07780 * pr / tr;
    const double c2 = -(1.0 - B), c1 = A - 3.0 * B * B - 2.0 * B, c0 = -(A * B - B * B - B * B * B);
    double Z = 1.0 + B;
    for (int k = 0; k < 100; ++k) {
        const double f = ((Z + c2) * Z + c1) * Z + c0, df = (3.0 * Z + 2.0 * c2) * Z + c1;
        if (!(df > 0.0))
            break;
        const double step = f / df;
        Z -= step;
        if (std::fabs(step) < 1e-12)
            break;
    }
    return std::max(Z, B + 1e-6);
}

/// "Warning: LATE vapour of <component> at <P/Pc> of its critical pressure is too dense."
constexpr short DenseVapourMessage = 6258;
/// The reduced pressure from which a vapour is too dense for the model's gas: a second virial
/// coefficient's departure holds to about half the critical pressure near the critical
/// temperature, and the saturated vapour it starts from nears the critical point, where the
/// model's latent heat vanishes and its liquid heat capacity is extrapolated.
constexpr double DenseReducedPressure = 0.75;

std::vector<bool>& warnedDense()
{
    static std::vector<bool> warned;
    return warned;
}

const bool denseRegistered = (tav::registerJobReset([] { warnedDense().clear(); }), true);

/// "Warning: LATE takes <component> (no liquid heat capacity) as an ideal gas."
constexpr short IdealVapourMessage = 6305;

std::vector<bool>& warnedIdeal()
{
    static std::vector<bool> warned;
    return warned;
}

const bool idealRegistered = (tav::registerJobReset([] { warnedIdeal().clear(); }), true);

/// The reduced partial pressure from which the ideal gas in place of a real vapour is named: there
/// a second virial coefficient's departure moves a let-down's temperature by a degree or more
/// (methane at 100 F and 140 psia, 0.21 of its critical pressure, cools 7 F to 1 atm).
constexpr double IdealReducedPressure = 0.05;

/// Warns once a run that the vapour of component i, which has no saturation line of its own in
/// the model (no liquid heat capacity data, or no critical constants), is the ideal gas at its
/// partial pressure partial [psia]: it shows no cooling on a let-down and no departure at any
/// pressure. Below IdealReducedPressure the real gas is near the ideal one, and nothing is said.
void noteIdealVapour(short i, double partial)
{
    const double pc = cmp[i]->pc;
    if (pc > 0.0 && partial < IdealReducedPressure * pc)
        return;
    auto& warned = warnedIdeal();
    if (warned.size() <= static_cast<size_t>(i))
        warned.resize(static_cast<size_t>(i) + 1, false);
    if (warned[static_cast<size_t>(i)])
        return;
    warned[static_cast<size_t>(i)] = true;
    const std::string text = tav::messageText(IdealVapourMessage, tav::componentName(i).c_str());
    tav::host().printMessage(text);
    tav::noteJobWarning(text);
}

/// The reduced pressure below which a component's partial pressure in a vapour mixture is not
/// followed to its own (lower) saturation temperature: there the departure is that of the
/// component at this pressure (or at the total, if lower) scaled to its partial pressure, as a
/// second virial coefficient's is, so that a trace is never taken to a saturation temperature far
/// below the range of its liquid data.
constexpr double DiluteReducedPressure = 0.02;

/// The vapour of component i at pressure P on the model's saturation line, and how its departure
/// from the ideal gas falls with temperature.
struct SaturatedVapour
{
    double ts = 0.0;       ///< the saturation temperature at P (at most the critical) [R]
    double h = 0.0;        ///< the saturated vapour's enthalpy there [Btu/lbmol]
    double dep = 0.0;      ///< the ideal gas's enthalpy less the saturated vapour's there
    double pe = 0.0;       ///< the pressure of ts: P, at most the critical [psia]
    double shapeSat = 0.0; ///< shape at ts
    double scale = 1.0;    ///< the partial pressure over the pressure the departure is taken at

    /// The departure's shape at T and pe, over R Tc Pr: the second virial coefficient's
    /// (B - T dB/dT) Pc / (R Tc) (Abbott's B0 and B1) over the gas's Z, H^R = P (B - T dB/dT) / Z
    /// for Z = 1 + B / V, with Z the vapour root of the corresponding states' cubic (which a
    /// series truncated after B loses in a dense vapour).
    double shape(short i, double T) const
    {
        const double tr = T / cmp[i]->tc, w = cmp[i]->omega;
        const double phi =
            1.097 / std::pow(tr, 1.6) - 0.083 + w * (0.894 / std::pow(tr, 4.2) - 0.139);
        return phi / cubicZ(i, T, pe);
    }

    /// The vapour's departure from the ideal gas at T: the saturated vapour's at ts and below
    /// (the vapour taken as an ideal gas from its saturated state), above it falling as the
    /// corresponding states' gas does at the pressure (shape), so that the gas joins its
    /// saturated vapour without a step and nears the ideal gas as it warms or as its pressure
    /// falls.
    double departure(short i, double T) const
    {
        if (T <= ts || !(shapeSat > 0.0))
            return scale * dep;
        return scale * dep * shape(i, T) / shapeSat;
    }

    /// The vapour's entropy at T less the ideal gas's at T and P, that of its enthalpy at the
    /// pressure: the ideal gas where the gas is hot, so the integral of d(departure)/T from T to
    /// infinity, by parts -departure(T)/T + the integral of departure/t^2, the latter in u = 1/t
    /// from 0 to 1/T by Gauss-Legendre (below ts the departure does not change, and neither
    /// does this).
    double entropyDeparture(short i, double T) const
    {
        static constexpr double Node[5] = {-0.906179845938664, -0.538469310105683, 0.0,
                                           0.538469310105683, 0.906179845938664};
        static constexpr double Weight[5] = {0.236926885056189, 0.478628670499366,
                                             0.568888888888889, 0.478628670499366,
                                             0.236926885056189};
        const double from = std::max(T, ts);
        // Cells of u narrowing towards 1/from, where the departure changes most.
        constexpr int Cells = 8;
        double area = 0.0, lo = 0.0;
        for (int k = 1; k <= Cells; ++k) {
            const double f = static_cast<double>(k) / Cells;
            const double hi = (1.0 - (1.0 - f) * (1.0 - f)) / from;
            const double mid = 0.5 * (lo + hi), half = 0.5 * (hi - lo);
            for (int n = 0; n < 5; ++n)
                area += Weight[n] * half * departure(i, 1.0 / (mid + half * Node[n]));
            lo = hi;
        }
        return -departure(i, from) / from + area;
    }
};

/// The saturated vapour of component i at its partial pressure y P [psia] in a vapour at P (in a
/// mixture each component departs from the ideal gas as it would alone at its partial pressure);
/// beyond the critical pressure, that at it. A partial pressure below DiluteReducedPressure of the
/// critical is taken at that pressure (at most P) and its departure scaled down to it.
SaturatedVapour saturatedVapour(short i, double P, double y)
{
    const CP_RECORD& c = *cmp[i];
    SaturatedVapour v;
    const double partial = std::clamp(y, 0.0, 1.0) * P;
    const double at = std::max(partial, std::min(P, DiluteReducedPressure * c.pc));
    v.scale = at > 0.0 ? partial / at : 1.0;
    const double pe = std::min(at, static_cast<double>(c.pc));
    v.ts = std::min(static_cast<double>(tsat(i, pe)), static_cast<double>(c.tc));
    tav::consultRange(tav::RangeProperty::LiquidHeatCapacity, i, v.ts / tav::RankinePerKelvin);
    tav::consultRange(tav::RangeProperty::HeatOfVaporisation, i, v.ts / tav::RankinePerKelvin);
    const double latent = xlatent(i, v.ts);
    v.h = hlcp(i, v.ts) + offset(i) + latent;
    v.dep = hidi(i, v.ts) - v.h;
    v.pe = pe;
    v.shapeSat = v.shape(i, v.ts);
    // Below the component's melting point the saturation line is its liquid data carried past
    // where a liquid exists (carbon dioxide at 30 psia, below its triple point's 75 psia, at
    // 198 K), and a departure from it can take any value, the wrong sign among them (the gas
    // warming as it is let down): there, and wherever the data give the saturated vapour more
    // enthalpy than the ideal gas, the departure is the corresponding states' own at that
    // saturation temperature, R Tc Pr (B - T dB/dT) Pc / (R Tc) over Z.
    const COMP_MISC* misc = chd[i];
    const bool belowMelting = misc && misc->tm > 0.0f && v.ts < static_cast<double>(misc->tm);
    if (!(v.dep > 0.0) || belowMelting)
        v.dep = Rgas * static_cast<double>(c.tc) * (pe / static_cast<double>(c.pc)) * v.shapeSat;
    return v;
}

/// Warns once a run where a vapour made mostly of component i (mole fraction x) stands at
/// reduced pressure pr at or beyond DenseReducedPressure: near its critical point or denser, where
/// the model's gas does not describe it and its enthalpy and entropy are an estimate.
void judgeDenseVapour(short i, double x, double P)
{
    const double pr = P / cmp[i]->pc;
    if (x < 0.5 || !(pr >= DenseReducedPressure))
        return;
    auto& warned = warnedDense();
    if (warned.size() <= static_cast<size_t>(i))
        warned.resize(static_cast<size_t>(i) + 1, false);
    if (warned[static_cast<size_t>(i)])
        return;
    warned[static_cast<size_t>(i)] = true;
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", pr);
    const std::string text =
        tav::messageText(DenseVapourMessage, tav::componentName(i).c_str(), value);
    tav::host().printMessage(text);
    tav::noteJobWarning(text);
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
    double total = 0.0;
    for (short i = 0; i < nc; ++i)
        total += std::max(x[i], 0.0f);
    double H = 0.0;
    for (short i = 0; i < nc; ++i) {
        if (x[i] <= 0.0f)
            continue;
        double hi = 0.0;
        if (tav::listedSolid(i)) {
            hi = hlcp(i, T) + cmp[i]->hf - hlcp(i, 536.67);
        } else if (vapourBySaturationPath(i)) {
            judgeDenseVapour(i, x[i], P);
            const SaturatedVapour v = saturatedVapour(i, P, x[i] / total);
            hi = hidi(i, T) - v.departure(i, T);
        } else if (isCharged(i)) {
            hi = ionEnthalpy(i, T);
        } else {
            noteIdealVapour(i, x[i] / total * P);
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
    double total = 0.0;
    for (short i = 0; i < nc; ++i)
        total += std::max(x[i], 0.0f);
    for (short i = 0; i < nc; ++i) {
        if (x[i] <= 0.0f)
            continue;
        double si = 0.0;
        if (tav::listedSolid(i)) {
            si = solidEntropy(i, T);
        } else if (vapourBySaturationPath(i)) {
            // The ideal gas at T and P, less the entropy of the vapour's departure from it.
            const SaturatedVapour v = saturatedVapour(i, P, x[i] / total);
            const double t0 = offsetTemperature(i);
            si = pureIdealEntropy(i, t0) +
                 entropyRise([i](double t) { return hidi(i, t); }, t0, T) -
                 Rgas * std::log(P / 14.696) + v.entropyDeparture(i, T);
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
