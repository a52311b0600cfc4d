// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ideal-gas enthalpy, entropy and heat capacity of components and mixtures, and the mixture
/// pseudo-critical constants.
#include "engine/thermo/IdealGas.h"

#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/props/PropertyRanges.h"
#include "engine/runsummary.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/TemperatureTerms.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Host.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

/// "Warning: <component> at <T> K is past the range of its ideal-gas heat capacity (<T> K)".
constexpr short BeyondRangeMessage = 5132;

constexpr double TRef = 298.15;                // K
constexpr double TRefR = 536.67;               // R
constexpr double JPerKmolToBtu = 0.0004299209; // J/kmol -> Btu/lbmol
constexpr double JPerKmolKToBtu = 0.000238845; // J/(kmol K) -> Btu/(lbmol R)

/// Gases with a Kelley high-temperature heat capacity Cp = a + b TK + c/TK^2 [cal/(mol K)] above
/// their switch temperature (K. K. Kelley, U.S. Bureau of Mines Bulletin 584, 1960).
struct KelleyGas
{
    short COMP_POSITION::*pos;
    double a, b, c, h0, tswR, tswK;
};

const KelleyGas kelleyGases[] = {
    {&COMP_POSITION::p63, 7.11, 0.006, -37000.0, -106.842, 623.0, 346.1111111},   // ammonia
    {&COMP_POSITION::p1, 6.52, 0.00078, 12000.0, -111.087, 673.0, 373.8888889},   // hydrogen
    {&COMP_POSITION::p47, 7.16, 0.001, -40000.0, -257.464, 1100.0, 611.1111111},  // oxygen
    {&COMP_POSITION::p46, 6.83, 0.0009, -12000.0, -17.671, 2240.0, 1244.444444},  // nitrogen
    {&COMP_POSITION::p50, 7.81, 0.00296, -46000.0, -279.785, 501.0, 278.3333333}, // H2S
};

/// Gases whose heat capacity is known above the range of their fitted polynomials: the upper
/// sets of their NASA seven-coefficient polynomials, Cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4
/// with T in K, valid from 1000 K to tmax (McBride, Gordon and Reno, NASA TM-4513, 1993, as
/// tabulated in the GRI-Mech 3.0 thermodynamic data).
struct HighRangeGas
{
    short COMP_POSITION::*pos; ///< its position among the job's known gases; none: by its id
    unsigned id;               ///< the system database's component id
    double a[5];
    double tmax;
};

const HighRangeGas highRangeGases[] = {
    {&COMP_POSITION::p49,
     49,
     {3.85746029, 4.41437026e-3, -2.21481404e-6, 5.23490188e-10, -4.72084164e-14},
     3500.0}, // carbon dioxide
    {&COMP_POSITION::p62,
     62,
     {3.03399249, 2.17691804e-3, -1.64072518e-7, -9.70419870e-11, 1.68200992e-14},
     3500.0}, // water
    {&COMP_POSITION::p48,
     48,
     {2.71518561, 2.06252743e-3, -9.98825771e-7, 2.30053008e-10, -2.03647716e-14},
     3500.0}, // carbon monoxide
    {&COMP_POSITION::p46,
     46,
     {2.92664, 1.4879768e-3, -5.68476e-7, 1.0097038e-10, -6.753351e-15},
     5000.0}, // nitrogen
    {&COMP_POSITION::p47,
     47,
     {3.28253784, 1.48308754e-3, -7.57966669e-7, 2.09470555e-10, -2.16717794e-14},
     3500.0}, // oxygen
    {&COMP_POSITION::p1,
     1,
     {3.3372792, -4.94024731e-5, 4.99456778e-7, -1.79566394e-10, 2.00255376e-14},
     3500.0}, // hydrogen
    {&COMP_POSITION::p2,
     2,
     {7.48514950e-2, 1.33909467e-2, -5.73285809e-6, 1.22292535e-9, -1.01815230e-13},
     3500.0}, // methane
    {&COMP_POSITION::p3,
     3,
     {1.07188150, 2.16852677e-2, -1.00256067e-5, 2.21412001e-9, -1.90002890e-13},
     3500.0}, // ethane
    {&COMP_POSITION::p4,
     4,
     {7.53413680, 1.88722390e-2, -6.27184910e-6, 9.14756490e-10, -4.78380690e-14},
     5000.0}, // propane
    {nullptr,
     27,
     {3.26060560, 1.19110430e-3, -4.29170480e-7, 6.94576690e-11, -4.03360990e-15},
     6000.0}, // nitric oxide
};

/// The gas constant in Btu/(lbmol R): 8.314462618 J/(mol K) over 4.1868.
constexpr double RBtu = 8.314462618 / 4.1868;

const HighRangeGas* highRangeById(unsigned id)
{
    for (const HighRangeGas& g : highRangeGases)
        if (g.id == id)
            return &g;
    return nullptr;
}

/// The system database id of the high-range gas at job position i, 0 for none.
unsigned highRangeId(short i)
{
    for (const HighRangeGas& g : highRangeGases)
        if (g.pos ? posit.*(g.pos) == i : i >= 0 && i < nc && idcom[i] == short(g.id))
            return g.id;
    return 0;
}

/// The high-temperature polynomials in the units of the gas constant r.
double highCp(const HighRangeGas& g, double t, double r = RBtu)
{
    const double* a = g.a;
    return r * (a[0] + t * (a[1] + t * (a[2] + t * (a[3] + t * a[4]))));
}

double highH(const HighRangeGas& g, double t, double r = RBtu)
{
    const double* a = g.a;
    return r * t * (a[0] + t * (a[1] / 2 + t * (a[2] / 3 + t * (a[3] / 4 + t * a[4] / 5))));
}

double highS(const HighRangeGas& g, double t, double r = RBtu)
{
    const double* a = g.a;
    return r * (a[0] * std::log(t) + t * (a[1] + t * (a[2] / 2 + t * (a[3] / 3 + t * a[4] / 4))));
}

/// The antiderivatives of the high-temperature polynomial, held at its value past its range.
double heldH(const HighRangeGas& g, double t)
{
    return t <= g.tmax ? highH(g, t) : highH(g, g.tmax) + highCp(g, g.tmax) * (t - g.tmax);
}

double heldS(const HighRangeGas& g, double t)
{
    return t <= g.tmax ? highS(g, t) : highS(g, g.tmax) + highCp(g, g.tmax) * std::log(t / g.tmax);
}

const HighRangeGas& waterHighRange()
{
    for (const HighRangeGas& g : highRangeGases)
        if (g.pos == &COMP_POSITION::p62)
            return g;
    return highRangeGases[0];
}

bool hasDippr107(short i)
{
    const CHEMC_RECORD* c = chc[i];
    return c && c->dighc[0] != 0.0f && c->dighc_eq == 107 && c->dighc[2] != 0.0f;
}

/// The temperature range [K] over which the heat-capacity polynomial of component i was fitted,
/// from its ideal-gas heat-capacity correlation; the whole axis when the component has none.
/// A Kelley gas of the default method leaves its polynomial at its switch temperature, so its
/// polynomial is kept up to there.
struct PolyRange
{
    double lo = 0.0, hi = 1e30;
};

PolyRange polyRange(short i, bool kelleyAbove)
{
    PolyRange r;
    const CHEMC_RECORD* c = chc[i];
    if (c && c->dighc_tmin > 0.0f && c->dighc_tmax > c->dighc_tmin) {
        r.lo = c->dighc_tmin / tav::RankinePerKelvin;
        r.hi = c->dighc_tmax / tav::RankinePerKelvin;
    }
    // (Unrolled, the gases' positions and switch temperatures are constants of the code: every
    // enthalpy and entropy of a new temperature takes this for each component.)
    if (kelleyAbove)
#pragma GCC unroll 8
        for (const KelleyGas& g : kelleyGases)
            if (posit.*(g.pos) == i)
                r.hi = std::max(r.hi, g.tswK);
    return r;
}

double polyCp(const float* c, double t)
{
    return c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * (c[4] + t * c[5]))));
}

/// Integral of the polynomial from 0 to t [K].
double polyH(const float* c, double t)
{
    return t *
           (c[0] + t * (c[1] / 2.0 +
                        t * (c[2] / 3.0 + t * (c[3] / 4.0 + t * (c[4] / 5.0 + t * c[5] / 6.0)))));
}

/// A temperature with its logarithm, formed at its first use: the components' entropies at one
/// temperature take one logarithm between them.
class LogTemperature
{
public:
    explicit LogTemperature(double t)
        : m_t(t)
    {}
    double t() const { return m_t; }
    double log()
    {
        if (!m_have) {
            m_log = std::log(m_t);
            m_have = true;
        }
        return m_log;
    }

private:
    double m_t;
    double m_log = 0.0;
    bool m_have = false;
};

/// Antiderivative of the polynomial divided by t.
double polyS(const float* c, LogTemperature& lt)
{
    const double t = lt.t();
    return c[0] * lt.log() +
           t * (c[1] + t * (c[2] / 2.0 + t * (c[3] / 3.0 + t * (c[4] / 4.0 + t * c[5] / 5.0))));
}

double polyS(const float* c, double t)
{
    LogTemperature lt(t);
    return polyS(c, lt);
}

// A polynomial fitted over a temperature range runs away outside it (nitrogen's turns negative
// above 2000 K). Below its range the heat capacity is held at its value at the range's end;
// enthalpy and entropy integrate that constant, so they stay continuous with the range. Above the
// range, a gas with a published high-temperature polynomial takes its rise from there, shifted by
// the difference of the two at the range's end so that the heat capacity stays continuous; past
// that polynomial's own range it is held in turn. Any other component goes on rising with the
// slope of its polynomial at the range's end toward a bound, Cp = Cp_e + s T_e (1 - T_e / T) (a
// heat capacity rises ever more slowly as its vibrations fill), with s no larger than Cp_e / T_e,
// so that the heat capacity at most doubles. The first time in a run that a component is taken
// past the range of its correlations the message window says so.

/// The components already named in this run's warning of a temperature past the range of their
/// heat-capacity correlations. Owner: warnBeyondRange; cleared at every run's data check and
/// at job shut-down.
std::bitset<MaxComps>& warnedComponents()
{
    static std::bitset<MaxComps> warned;
    return warned;
}

const bool warnedReset = (tav::registerJobReset([] { warnedComponents().reset(); }), true);

/// The components the warning may name while a tav::IdealGasRangeJudged lives; none: all.
const std::vector<bool>*& judgedComponents()
{
    static const std::vector<bool>* judged = nullptr;
    return judged;
}

/// The warnings held back while a tav::IdealGasRangeDeferred lives; none: said at once.
std::vector<tav::IdealGasRangeDeferred::Pending>*& deferredRange()
{
    static std::vector<tav::IdealGasRangeDeferred::Pending>* pending = nullptr;
    return pending;
}

/// Writes the warning for component i at TK [K] beyond its correlations' end [K], once a run;
/// `where` names a state inside a unit that lies there.
[[gnu::noinline]] void
warnBeyondRange(short i, double TK, double end, const std::string& where = {})
{
    if (i < 0 || i >= MaxComps || warnedComponents().test(std::size_t(i)))
        return;
    if (const std::vector<bool>* judged = judgedComponents();
        judged && (std::size_t(i) >= judged->size() || !(*judged)[std::size_t(i)]))
        return;
    if (auto* pending = deferredRange()) {
        for (auto& p : *pending)
            if (p.component == i) {
                p.hottestK = std::max(p.hottestK, TK);
                return;
            }
        pending->push_back({i, TK, end});
        return;
    }
    warnedComponents().set(std::size_t(i));
    std::string text = tav::messageText(BeyondRangeMessage, tav::componentName(i).c_str(), TK, end);
    if (!where.empty()) {
        std::string who = where;
        who[0] = char(std::toupper(static_cast<unsigned char>(who[0])));
        text += " " + who + " lies there.";
    }
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
}

/// Heat capacity, enthalpy and entropy integrals above the polynomial's range: the terms from
/// the range end `from` to TK [K].
tav::IdealGasPastRange above(short i, double from, double TK)
{
    const float* c = cmp[i]->ighc;
    const tav::IdealGasPastRange r = tav::idealGasCpPastRange(highRangeId(i), from, polyCp(c, from),
                                                              polyCp(c, from - 1.0), TK, RBtu);
    if (r.warnFrom > 0.0)
        warnBeyondRange(i, TK, r.warnFrom);
    return r;
}

} // namespace

tav::IdealGasPastRange tav::idealGasCpPastRange(
    unsigned compId, double endK, double cpEnd, double cpBelow, double TK, double gasConstant)
{
    const HighRangeGas* g = highRangeById(compId);
    if (!g || endK >= g->tmax) {
        // The slope of the correlation at the end of its range, from a difference of 1 K.
        const double slope = std::clamp(cpEnd - cpBelow, 0.0, cpEnd / endK);
        const double limit = cpEnd + slope * endK, bend = slope * endK * endK;
        return {limit - bend / TK, limit * (TK - endK) - bend * std::log(TK / endK),
                limit * std::log(TK / endK) - bend * (1.0 / endK - 1.0 / TK), endK};
    }
    const double d = cpEnd - highCp(*g, endK, gasConstant);
    const double t = std::min(TK, g->tmax);
    IdealGasPastRange r {
        highCp(*g, t, gasConstant) + d,
        highH(*g, t, gasConstant) - highH(*g, endK, gasConstant) + d * (t - endK),
        highS(*g, t, gasConstant) - highS(*g, endK, gasConstant) + d * std::log(t / endK), 0.0};
    if (TK > t) {
        r.warnFrom = g->tmax;
        r.h += r.cp * (TK - t);
        r.s += r.cp * std::log(TK / t);
    }
    return r;
}

namespace {

/// Below its range the polynomial is held at its end value: the range table says how far
/// below that still stands for the gas's own heat capacity, and warns once a run beyond.
[[gnu::noinline]] void below(short i, double TK)
{
    tav::consultRange(tav::RangeProperty::IdealGasCp, i, TK);
}

/// The equation 107 of component i taken at TK [K]: below its correlation's range it no longer
/// tends to the gas's own heat capacity (propane's stays near 6.2 R where the gas's falls to 4 R).
void belowDippr(short i, double TK)
{
    if (TK * tav::RankinePerKelvin < chc[i]->dighc_tmin)
        below(i, TK);
}

double rangedCp(short i, double TK, bool kelleyAbove)
{
    const PolyRange r = polyRange(i, kelleyAbove);
    if (TK > r.hi)
        return above(i, r.hi, TK).cp;
    if (TK < r.lo)
        below(i, TK);
    return polyCp(cmp[i]->ighc, std::max(TK, r.lo));
}

/// Integral of the ranged heat capacity from 0 to TK [K x Btu/(lbmol R)].
double rangedH(short i, double TK, bool kelleyAbove)
{
    const float* c = cmp[i]->ighc;
    const PolyRange r = polyRange(i, kelleyAbove);
    if (TK > r.hi)
        return polyH(c, r.hi) + above(i, r.hi, TK).h;
    if (TK < r.lo) {
        below(i, TK);
        return polyH(c, r.lo) - polyCp(c, r.lo) * (r.lo - TK);
    }
    return polyH(c, TK);
}

/// Antiderivative of the ranged heat capacity over t [Btu/(lbmol R)] at lt [K].
double rangedS(short i, LogTemperature& lt, bool kelleyAbove)
{
    const double TK = lt.t();
    const float* c = cmp[i]->ighc;
    const PolyRange r = polyRange(i, kelleyAbove);
    if (TK > r.hi)
        return polyS(c, r.hi) + above(i, r.hi, TK).s;
    if (TK < r.lo) {
        below(i, TK);
        return polyS(c, r.lo) - polyCp(c, r.lo) * std::log(r.lo / TK);
    }
    return polyS(c, lt);
}

/// The entropy integral of component i from the reference temperature to lt, with tRef the
/// reference temperature and its logarithm.
double rangedSFromRef(short i, LogTemperature& lt, LogTemperature& tRef, bool kelleyAbove)
{
    return rangedS(i, lt, kelleyAbove) - rangedS(i, tRef, kelleyAbove);
}

double rangedSFromRef(short i, double TK, bool kelleyAbove)
{
    LogTemperature lt(TK), tRef(TRef);
    return rangedSFromRef(i, lt, tRef, kelleyAbove);
}

} // namespace

double tav::waterIdealGasEnthalpy(double TK)
{
    return 1.8 * heldH(waterHighRange(), TK);
}

double tav::waterIdealGasEntropy(double TK)
{
    return heldS(waterHighRange(), TK);
}

namespace {

/// A gas of the NIST-JANAF tables (M. W. Chase, NIST-JANAF Thermochemical Tables, 4th ed., J.
/// Phys. Chem. Ref. Data Monograph 9, 1998): its heat and Gibbs energy of formation at 298.15 K
/// [kJ/mol] and the Shomate fits of its tables in the NIST Chemistry WebBook, Cp = A + B t + C t^2
/// + D t^3 + E / t^2 [J/(mol K)], t = T / 1000 K, H - H298 = A t + B t^2/2 + C t^3/3 + D t^4/4 -
/// E / t + F - H [kJ/mol], S = A ln t + B t + C t^2/2 + D t^3/3 - E / (2 t^2) + G, each over its
/// range (the first taken below its start, the last above its end).
struct ShomateRange
{
    double hi; ///< the end of the range [K]
    double A, B, C, D, E, F, G, H;
};
struct JanafGas
{
    unsigned id; ///< the system database's component id
    double hf, gf;
    ShomateRange r[3];
    int ranges;
};

const JanafGas janafGases[] = {
    {62,
     -241.826,
     -228.582,
     {{1700, 30.09200, 6.832514, 6.793435, -2.534480, 0.082139, -250.8810, 223.3967, -241.8264},
      {6000, 41.96426, 8.622053, -1.499780, 0.098119, -11.15764, -272.1797, 219.7809, -241.8264}},
     2}, // water
    {48,
     -110.527,
     -137.163,
     {{1300, 25.56759, 6.096130, 4.054656, -2.671301, 0.131021, -118.0089, 227.3665, -110.5271},
      {6000, 35.15070, 1.300095, -0.205921, 0.013550, -3.282780, -127.8375, 231.7120, -110.5271}},
     2}, // carbon monoxide
    {49,
     -393.522,
     -394.389,
     {{1200, 24.99735, 55.18696, -33.69137, 7.948387, -0.136638, -403.6075, 228.2431, -393.5224},
      {6000, 58.16639, 2.720074, -0.492289, 0.038844, -6.447293, -425.9186, 263.6125, -393.5224}},
     2}, // carbon dioxide
    {2,
     -74.873,
     -50.768,
     {{1300, -0.703029, 108.4773, -42.52157, 5.862788, 0.678565, -76.84376, 158.7163, -74.87310},
      {6000, 85.81217, 11.26467, -2.114146, 0.138190, -26.42221, -153.5327, 224.4143, -74.87310}},
     2}, // methane
    {1,
     0.0,
     0.0,
     {{1000, 33.066178, -11.363417, 11.432816, -2.772874, -0.158558, -9.980797, 172.707974, 0.0},
      {2500, 18.563083, 12.257357, -2.859786, 0.268238, 1.977990, -1.147438, 156.288133, 0.0},
      {6000, 43.413560, -4.293079, 1.272428, -0.096876, -20.533862, -38.515158, 162.081354, 0.0}},
     3}, // hydrogen
    {47,
     0.0,
     0.0,
     {{700, 31.32234, -20.23531, 57.86644, -36.50624, -0.007374, -8.903471, 246.7945, 0.0},
      {2000, 30.03235, 8.772972, -3.988133, 0.788313, -0.741599, -11.32468, 236.1663, 0.0},
      {6000, 20.91111, 10.72071, -2.020498, 0.146449, 9.245722, 5.337651, 237.6185, 0.0}},
     3}, // oxygen
    {46,
     0.0,
     0.0,
     {{500, 28.98641, 1.853978, -9.647459, 16.63537, 0.000117, -8.671914, 226.4168, 0.0},
      {2000, 19.50583, 19.88705, -8.598535, 1.369784, 0.527601, -4.935202, 212.3900, 0.0},
      {6000, 35.51872, 1.128728, -0.196103, 0.014662, -4.553760, -18.97091, 224.9810, 0.0}},
     3}, // nitrogen
    {27,
     90.291,
     86.600,
     {{1200, 23.83491, 12.58878, -1.139011, -1.497459, 0.214194, 83.35783, 237.1219, 90.29114},
      {6000, 35.99169, 0.957170, -0.148032, 0.009974, -3.004088, 73.10787, 246.1619, 90.29114}},
     2}, // nitric oxide
};

const JanafGas* janafGas(short i)
{
    if (i < 0 || i >= nc)
        return nullptr;
    for (const JanafGas& g : janafGases)
        if (short(g.id) == idcom[i])
            return &g;
    return nullptr;
}

const ShomateRange& shomateAt(const JanafGas& g, double TK)
{
    for (int k = 0; k + 1 < g.ranges; ++k)
        if (TK <= g.r[k].hi)
            return g.r[k];
    return g.r[g.ranges - 1];
}

/// H - H298 [kJ/mol] and S [J/(mol K)] of the gas at TK.
double shomateH(const JanafGas& g, double TK)
{
    const ShomateRange& c = shomateAt(g, TK);
    const double t = TK / 1000.0;
    return c.A * t + c.B * t * t / 2 + c.C * t * t * t / 3 + c.D * t * t * t * t / 4 - c.E / t +
           c.F - c.H;
}

double shomateS(const JanafGas& g, double TK)
{
    const ShomateRange& c = shomateAt(g, TK);
    const double t = TK / 1000.0;
    return c.A * std::log(t) + c.B * t + c.C * t * t / 2 + c.D * t * t * t / 3 - c.E / (2 * t * t) +
           c.G;
}

/// kJ/mol in Btu/lbmol, J/(mol K) in Btu/(lbmol R).
constexpr double BtuPerLbmolPerKJPerMol = 1000.0 / 2.326;
constexpr double BtuPerLbmolRPerJPerMolK = 1.0 / 4.1868;

} // namespace

tav::GasStandardState tav::gasStandardState(short i, double TK)
{
    GasStandardState r;
    if (i < 0 || i >= nc || !cmp[i])
        return r;
    if (const JanafGas* g = janafGas(i)) {
        r.published = true;
        r.hf = g->hf * BtuPerLbmolPerKJPerMol;
        r.gf = g->gf * BtuPerLbmolPerKJPerMol;
        r.h = (shomateH(*g, TK) - shomateH(*g, TRef)) * BtuPerLbmolPerKJPerMol;
        r.s = (shomateS(*g, TK) - shomateS(*g, TRef)) * BtuPerLbmolRPerJPerMolK;
        r.endK = g->r[g->ranges - 1].hi;
        r.known = TK <= r.endK;
        return r;
    }
    r.hf = cmp[i]->hf;
    r.gf = cmp[i]->gf;
    r.h = 1.8 * (rangedH(i, TK, false) - rangedH(i, TRef, false));
    r.s = rangedSFromRef(i, TK, false);
    const PolynomialPastRange p = idealGasPolynomialPastRange(i, TK);
    r.endK = p.endK;
    r.known = p.known || TK <= 1.05 * p.endK;
    return r;
}

tav::PolynomialPastRange
tav::idealGasPolynomialPastRange(short i, double TK, const double* polynomial)
{
    PolynomialPastRange r;
    if (i < 0 || i >= nc || !cmp[i])
        return r;
    float own[6];
    for (int k = 0; k < 6; ++k)
        own[k] = polynomial ? float(polynomial[k]) : cmp[i]->ighc[k];
    const PolyRange range = polyRange(i, false);
    r.endK = range.hi;
    r.past = TK > range.hi;
    const unsigned id = highRangeId(i);
    const HighRangeGas* g = id != 0 ? highRangeById(id) : nullptr;
    // A heat capacity of one constant (a monatomic gas) holds at any temperature.
    const float* c = cmp[i]->ighc;
    r.known = !r.past || (g && TK <= g->tmax) ||
              std::all_of(c + 1, c + 6, [](float v) { return v == 0.0f; });
    if (!(TK > TRef))
        return r;
    // The polynomial's and the ranged heat capacity's enthalpy and entropy from the reference
    // temperature: an error in them at the reference is one of the heats and Gibbs energies of
    // formation, which the caller's constants take up.
    const double dH =
        (polyH(own, TK) - polyH(own, TRef)) - (rangedH(i, TK, false) - rangedH(i, TRef, false));
    const double dS = (polyS(own, TK) - polyS(own, TRef)) - rangedSFromRef(i, TK, false);
    r.lnError = (dH - TK * dS) / (RBtu * TK);
    return r;
}

void tav::clearIdealGasRangeWarnings()
{
    warnedComponents().reset();
}

tav::IdealGasRangeDeferred::IdealGasRangeDeferred()
    : m_outer(deferredRange())
{
    deferredRange() = &m_pending;
}

void tav::IdealGasRangeDeferred::say(const std::function<Reached(short)>& reached)
{
    std::vector<Pending> pending;
    pending.swap(m_pending);
    std::vector<Pending>* const active = deferredRange();
    deferredRange() = m_outer;
    // Only a state the unit reached past the range is named: the hottest evaluated may be a
    // trial of its search, which no stream of the run has.
    for (const Pending& p : pending)
        if (const Reached r = reached ? reached(p.component) : Reached {}; r.K > p.endK)
            warnBeyondRange(p.component, r.K, p.endK, r.where);
    deferredRange() = active;
}

tav::IdealGasRangeDeferred::~IdealGasRangeDeferred()
{
    deferredRange() = m_outer;
}

tav::IdealGasRangeJudged::IdealGasRangeJudged(std::vector<bool> judged)
    : m_judged(std::move(judged))
    , m_outer(judgedComponents())
{
    judgedComponents() = &m_judged;
}

tav::IdealGasRangeJudged::~IdealGasRangeJudged()
{
    judgedComponents() = m_outer;
}

double SinhX(double x)
{
    return std::sinh(std::clamp(x, -50.0, 50.0));
}

double CoshX(double x)
{
    return std::cosh(std::clamp(x, -50.0, 50.0));
}

double TanhX(double x)
{
    return std::tanh(std::clamp(x, -50.0, 50.0));
}

double fhd(short, double a, double b, double c, double TK, double h0)
{
    return h0 + a * TK + (b / 2.0) * TK * TK - c / TK;
}

double fsd(short, double a, double b, double c, double TK, double s0)
{
    return s0 + a * std::log(TK / TRef) + b * (TK - TRef) -
           (c / 2.0) * (1.0 / (TK * TK) - 1.0 / (TRef * TRef));
}

double S_poly_Comp(short i, double TK)
{
    return rangedSFromRef(i, TK, true);
}

double Poly_Comp_Hideal(short i, double T)
{
    return 1.8 * rangedH(i, T / tav::RankinePerKelvin, CP_option != 1);
}

double DIPPR_Comp_Hideal(short i, double T, double h0)
{
    const double TK = T / tav::RankinePerKelvin;
    if (hasDippr107(i)) {
        belowDippr(i, TK);
        // Integral of the DIPPR equation 107 (Aly and Lee, Fluid Phase Equilib. 6 (1981) 169).
        const float* d = chc[i]->dighc;
        return (d[0] * TK + d[1] * d[2] / TanhX(d[2] / TK) - d[3] * d[4] * TanhX(d[4] / TK)) *
                   JPerKmolToBtu +
               h0;
    }
    return 1.8 * rangedH(i, TK, false) + h0;
}

double DIPPR_Comp_CPideal(short i, double T)
{
    const double TK = T / tav::RankinePerKelvin;
    if (hasDippr107(i)) {
        belowDippr(i, TK);
        const float* d = chc[i]->dighc;
        const double r = d[2] / TK;
        const double w = d[4] / TK;
        const double sr = r / SinhX(r);
        const double cw = w / CoshX(w);
        return (d[0] + d[1] * sr * sr + d[3] * cw * cw) * JPerKmolKToBtu;
    }
    return rangedCp(i, TK, false);
}

namespace {

/// One value per component at a temperature, kept within a scope of evaluations at unchanging
/// job constants (tav::SameTemperatureTerms) from its first forming at that temperature, and
/// formed afresh at every call outside one.
class KeptByComponent
{
public:
    /// Before the values at TK (a temperature in any unit, the same for every call on one
    /// object), inside a scope: the values kept at another temperature or under another number
    /// of the scopes (by default the innermost scope's) dropped.
    void at(double TK, std::uint64_t generation = tav::SameTemperatureTerms::generation())
    {
        if (!(m_generation == generation && m_TK == TK && m_n == nc)) {
            m_generation = generation;
            m_TK = TK;
            m_n = nc;
            std::fill_n(m_have, nc, false);
        }
    }

    /// Component i's value at the temperature of `at`, formed by form() where not kept.
    template <class Form>
    double value(short i, Form form)
    {
        if (!m_have[i]) {
            m_value[i] = form();
            m_have[i] = true;
        }
        return m_value[i];
    }

private:
    std::uint64_t m_generation = 0;
    double m_TK = 0.0;
    int m_n = 0;
    bool m_have[MaxComps] = {};
    double m_value[MaxComps] = {};
};

} // namespace

/// DIPPR_Hideal within a scope of evaluations at one temperature (out of line, so that the
/// evaluations outside one cost nothing more).
[[gnu::noinline]] static double keptDipprHideal(const float* x, double T)
{
    static KeptByComponent kept;
    kept.at(T);
    double h = 0.0;
    // An absent component adds nothing (and is not taken past a correlation's range).
    for (short i = 0; i < nc; ++i)
        if (x[i] != 0.0f)
            h += x[i] * kept.value(i, [&] { return DIPPR_Comp_Hideal(i, T, cmp[i]->hoffset); });
    return h;
}

/// DIPPR_Hideal, formed in place in hideal.
[[gnu::always_inline]] static inline double dipprHideal(float* x, double T)
{
    if (tav::SameTemperatureTerms::active())
        return keptDipprHideal(x, T);
    double h = 0.0;
    for (short i = 0; i < nc; ++i)
        if (x[i] != 0.0f)
            h += x[i] * DIPPR_Comp_Hideal(i, T, cmp[i]->hoffset);
    return h;
}

double DIPPR_Hideal(float* x, double T)
{
    return dipprHideal(x, T);
}

namespace {

/// Whether the entropy of component i takes its DIPPR equation 107 (in J/(kmol K)).
bool dipprEntropy107(short i)
{
    const CHEMC_RECORD* c = chc[i];
    return c && c->dighc[0] != 0.0f && c->dighc[2] > 0.0f && c->dighc_eq == 107;
}

/// The antiderivative over t of component i's heat capacity at `at` [K] that DIPPR_Comp_Sideal
/// takes the difference of: of its DIPPR equation 107 where dipprEntropy107 (in its units), else
/// of its ranged polynomial.
double dipprCompS(short i, LogTemperature& at)
{
    if (dipprEntropy107(i)) {
        const float* d = chc[i]->dighc;
        const double t = at.t();
        const double r = d[2] / t;
        const double w = d[4] / t;
        double v = d[0] * at.log() + d[1] * (r / TanhX(r) - std::log(SinhX(r)));
        if (d[3] != 0.0f)
            v -= d[3] * (w * TanhX(w) - std::log(CoshX(w)));
        return v;
    }
    return rangedS(i, at, false);
}

/// DIPPR_Comp_Sideal from the antiderivatives s at the temperature and sRef at the reference
/// temperature.
double dipprCompSideal(short i, double s, double sRef)
{
    return dipprEntropy107(i) ? (s - sRef) * JPerKmolKToBtu : s - sRef;
}

/// DIPPR_Comp_Sideal at lt [K] from the reference temperature tRef, whose logarithms the
/// components at one temperature share.
double dipprCompSideal(short i, LogTemperature& lt, LogTemperature& tRef)
{
    const double s = dipprCompS(i, lt);
    return dipprCompSideal(i, s, dipprCompS(i, tRef));
}

} // namespace

double DIPPR_Comp_Sideal(short i, double T)
{
    LogTemperature lt(T / tav::RankinePerKelvin), tRef(TRef);
    return dipprCompSideal(i, lt, tRef);
}

/// DIPPR_Sideal within a scope of evaluations at one temperature.
[[gnu::noinline]] static double keptDipprSideal(const float* x, double T)
{
    static KeptByComponent kept, keptRef;
    kept.at(T);
    // The terms at the reference temperature are constants of the job's.
    keptRef.at(TRef, tav::SameTemperatureTerms::outerGeneration());
    LogTemperature lt(T / tav::RankinePerKelvin), tRef(TRef);
    double s = 0.0;
    for (short i = 0; i < nc; ++i)
        if (x[i] != 0.0f)
            s += x[i] * kept.value(i, [&] {
                const double si = dipprCompS(i, lt);
                return dipprCompSideal(i, si,
                                       keptRef.value(i, [&] { return dipprCompS(i, tRef); }));
            });
    return s;
}

/// DIPPR_Sideal, formed in place in sideal.
[[gnu::always_inline]] static inline double dipprSideal(float* x, double T)
{
    if (tav::SameTemperatureTerms::active())
        return keptDipprSideal(x, T);
    LogTemperature lt(T / tav::RankinePerKelvin), tRef(TRef);
    double s = 0.0;
    for (short i = 0; i < nc; ++i)
        if (x[i] != 0.0f)
            s += x[i] * dipprCompSideal(i, lt, tRef);
    return s;
}

double DIPPR_Sideal(float* x, double T)
{
    return dipprSideal(x, T);
}

void idealcp(float* x, double* coef)
{
    for (int k = 0; k < 6; ++k)
        coef[k] = 0.0;
    for (short i = 0; i < nc; ++i) {
        if (x[i] <= 0.0f)
            continue;
        for (int k = 0; k < 6; ++k)
            coef[k] += x[i] * cmp[i]->ighc[k];
    }
}

namespace {

/// hideal's sums over the components (the polynomial part and the offsets) within a scope of
/// evaluations at one temperature (the vapour's and the liquid's enthalpy of a flash share the
/// components' terms).
struct PolySums
{
    double poly = 0.0, h0 = 0.0;
};
[[gnu::noinline]] PolySums keptPolyH(const float* x, const float* xs, double TK)
{
    static KeptByComponent kept;
    kept.at(TK);
    PolySums sums;
    for (short i = 0; i < nc; ++i) {
        sums.h0 += x[i] * cmp[i]->hoffset;
        if (xs[i] > 0.0f)
            sums.poly += xs[i] * kept.value(i, [&] { return rangedH(i, TK, true); });
    }
    return sums;
}

/// sideal's sum over the components within a scope of evaluations at one temperature.
[[gnu::noinline]] double keptPolyS(const float* xs, double TK)
{
    static KeptByComponent kept, keptRef;
    kept.at(TK);
    // The terms at the reference temperature are constants of the job's.
    keptRef.at(TRef, tav::SameTemperatureTerms::outerGeneration());
    LogTemperature lt(TK), tRef(TRef);
    double poly = 0.0;
    for (short i = 0; i < nc; ++i)
        if (xs[i] > 0.0f)
            poly += xs[i] * kept.value(i, [&] {
                const double si = rangedS(i, lt, true);
                return si - keptRef.value(i, [&] { return rangedS(i, tRef, true); });
            });
    return poly;
}

/// The entropy terms of a Kelley gas at its switch temperature, from which its own form takes
/// over: the Kelley entropy and the polynomial's integral from the reference temperature.
struct KelleySwitchTerms
{
    double kelley = 0.0, poly = 0.0;
};

/// The switch terms of the Kelley gas g at position p: constants of the job's, kept within an
/// outermost scope of kept terms, formed at every call outside one. (Out of line, so that the
/// entropies without such a gas cost nothing more.)
[[gnu::noinline]] KelleySwitchTerms kelleySwitchTerms(short p, const KelleyGas& g)
{
    auto kelley = [&] { return fsd(p, g.a, g.b, g.c, g.tswK, 0.0); };
    auto poly = [&] { return S_poly_Comp(p, g.tswK); };
    if (!tav::SameTemperatureTerms::active())
        return {kelley(), poly()};
    static KeptByComponent keptKelley, keptPoly;
    keptKelley.at(TRef, tav::SameTemperatureTerms::outerGeneration());
    keptPoly.at(TRef, tav::SameTemperatureTerms::outerGeneration());
    return {keptKelley.value(p, kelley), keptPoly.value(p, poly)};
}

} // namespace

void hideal(float* x, double T, float* h)
{
    double H = 0.0;
    if (CP_option == 1) {
        H = dipprHideal(x, T);
    } else {
        const double TK = T / tav::RankinePerKelvin;
        // The composition without the gases taken by their own form, on the stack (no
        // allocation in an enthalpy evaluation); x itself at temperatures where none is.
        float xs[MaxComps];
        const float* taken = x;
        double special = 0.0;
        if (T > 501.0) {
            std::copy(x, x + nc, xs);
            taken = xs;
            for (const KelleyGas& g : kelleyGases) {
                const short p = posit.*(g.pos);
                if (p >= 0 && p < nc && T > g.tswR) {
                    xs[p] = 0.0f;
                    special += x[p] * fhd(p, g.a, g.b, g.c, TK, g.h0);
                }
            }
        }
        double poly = 0.0;
        double h0 = 0.0;
        if (tav::SameTemperatureTerms::active()) {
            const PolySums sums = keptPolyH(x, taken, TK);
            poly = sums.poly;
            h0 = sums.h0;
        } else {
            for (short i = 0; i < nc; ++i) {
                h0 += x[i] * cmp[i]->hoffset;
                if (taken[i] > 0.0f)
                    poly += taken[i] * rangedH(i, TK, true);
            }
        }
        H = 1.8 * poly + h0 + 1.8 * special;
    }
    *h = static_cast<float>(H);
    hidlx = static_cast<float>(H);
}

void sideal(float* x, double T, float* s)
{
    double S = 0.0;
    if (CP_option == 1) {
        S = dipprSideal(x, T);
    } else {
        const double TK = T / tav::RankinePerKelvin;
        float xs[MaxComps];
        const float* taken = x;
        double special = 0.0;
        if (T > 501.0) {
            std::copy(x, x + nc, xs);
            taken = xs;
            for (const KelleyGas& g : kelleyGases) {
                const short p = posit.*(g.pos);
                if (p >= 0 && p < nc && T > g.tswR) {
                    xs[p] = 0.0f;
                    const KelleySwitchTerms sw = kelleySwitchTerms(p, g);
                    special += x[p] * (fsd(p, g.a, g.b, g.c, TK, 0.0) - sw.kelley + sw.poly);
                }
            }
        }
        double poly = 0.0;
        if (tav::SameTemperatureTerms::active()) {
            poly = keptPolyS(taken, TK);
        } else {
            LogTemperature lt(TK), tRef(TRef);
            for (short i = 0; i < nc; ++i)
                if (taken[i] > 0.0f)
                    poly += taken[i] * rangedSFromRef(i, lt, tRef, true);
        }
        S = poly + special;
    }
    for (short i = 0; i < nc; ++i) {
        if (x[i] > 1e-30f)
            S -= 1.987 * x[i] * std::log(static_cast<double>(x[i]));
        S += x[i] * (static_cast<double>(cmp[i]->hf) - cmp[i]->gf) / TRefR;
    }
    *s = static_cast<float>(S);
}

float h_idealgas(float* flows, double T)
{
    double sum = 0.0;
    for (short i = 0; i < nc; ++i)
        sum += flows[i];
    if (sum <= 0.0)
        return 0.0f;
    float y[MaxComps];
    for (short i = 0; i < nc; ++i)
        y[i] = static_cast<float>(flows[i] / sum);
    float h = 0.0f;
    hideal(y, T, &h);
    return static_cast<float>(h * sum);
}

double Comp_Ideal_Cp(short i, double T)
{
    if (CP_option == 1)
        return DIPPR_Comp_CPideal(i, T);
    // The derivative of hideal: a Kelley gas above its switch temperature by its own form.
    const double TK = T / tav::RankinePerKelvin;
    if (T > 501.0)
        for (const KelleyGas& g : kelleyGases)
            if (posit.*(g.pos) == i && T > g.tswR)
                return g.a + g.b * TK + g.c / (TK * TK);
    return rangedCp(i, TK, true);
}

double Stream_Ideal_Cp(float* flows, double T)
{
    double sum = 0.0;
    for (short i = 0; i < nc; ++i)
        sum += flows[i];
    if (sum <= 0.0)
        return 0.0;
    double cp = 0.0;
    for (short i = 0; i < nc; ++i) {
        const float y = static_cast<float>(flows[i] / sum);
        if (y > 0.0f)
            cp += y * Comp_Ideal_Cp(i, T);
    }
    return cp;
}

void critical(float* x, float* Tc, float* Pc, float* w)
{
    // One pass over the component records: the molar sums, and the products x_i vc_i and the
    // critical temperatures that the volume-fraction average takes once their sum is known.
    float xv[MaxComps], tc[MaxComps];
    double sv = 0.0, tpc = 0.0, ppc = 0.0, om = 0.0;
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD& c = *cmp[i];
        xv[i] = x[i] * c.vc;
        tc[i] = c.tc;
        sv += xv[i];
        tpc += x[i] * c.tc;
        ppc += x[i] * c.pc;
        om += x[i] * c.omega;
    }
    double tcv = 0.0;
    if (sv != 0.0)
        for (short i = 0; i < nc; ++i)
            tcv += xv[i] / sv * tc[i];
    // Without critical volumes the volume-fraction average is undefined: the molar average stands
    // in for it, and an all-zero composition yields zeros rather than a division by zero.
    if (sv == 0.0)
        tcv = tpc;
    *Tc = static_cast<float>(tcv);
    *w = static_cast<float>(om);
    double pc = tpc != 0.0 ? ppc + ppc * (5.808 + 4.93 * om) * (tcv - tpc) / tpc : ppc;
    // The correction is linear in the spread of the critical temperatures: where the lighter
    // components take the larger critical volumes (hydrogen or methane beside water) it falls
    // below every component's critical pressure and then below zero (-8.3 psia for a methanation
    // outlet). There the rule it stands for, Ppc = R Tpc sum x Zc / sum x Vc with Zc = Pc Vc /
    // (R Tc) of each component, is taken.
    double lowest = 0.0;
    for (short i = 0; i < nc; ++i)
        if (x[i] > 0.0f && cmp[i]->pc > 0.0f)
            lowest = lowest > 0.0 ? std::min(lowest, double(cmp[i]->pc)) : double(cmp[i]->pc);
    if (!(pc >= lowest) && sv > 0.0) {
        double zv = 0.0;
        for (short i = 0; i < nc; ++i)
            if (x[i] > 0.0f && cmp[i]->tc > 0.0f)
                zv += double(xv[i]) * cmp[i]->pc / cmp[i]->tc;
        pc = tpc * zv / sv;
    }
    *Pc = static_cast<float>(pc);
}
