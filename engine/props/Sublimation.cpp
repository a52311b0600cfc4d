// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Sublimation curves of water and carbon dioxide, and the solids a vapour deposits.
#include "engine/props/Sublimation.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/props/PropertyRanges.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace tav {

namespace {

constexpr double GasConstant = 10.7316; // psia ft3/(lbmol R)
/// 1 cm3/mol in ft3/lbmol.
constexpr double Ft3PerLbmolPerCm3PerMol = 0.0160185;

/// A solid's molar volume [ft3/lbmol], for its compression (the Poynting factor) above its
/// sublimation pressure: ice Ih 19.65 cm3/mol (0.9167 g/cm3), dry ice 28.18 cm3/mol (1.562
/// g/cm3 at its normal sublimation point).
double solidVolume(short i)
{
    return (i == posit.p62 ? 19.65 : 28.18) * Ft3PerLbmolPerCm3PerMol;
}

/// A molar volume [ft3/lbmol] no smaller than component i's solid's, for the compression of the
/// bound: its liquid's standard volume at 60 F (a solid is denser than its liquid, the few that
/// float on their melt apart, which have their curves here), so that the bound stays above the
/// solid's fugacity however far it is compressed.
double solidVolumeBound(short i)
{
    constexpr double CubicFeetPerBarrel = 5.614583;
    const double v = double(bpi(i)) * CubicFeetPerBarrel / 24.0;
    return v > 0.0 && std::isfinite(v) ? v : 0.0;
}

/// A vapour deposits the solid where its fugacity exceeds the solid's 2 K warmer: within 2 K of
/// the triple point nothing is judged, and further below it takes some 10 to 20 % over the
/// solid's (the gas's coefficient and the printed state, held in single precision, carry a few
/// percent).
constexpr double DepositMarginR = 2.0 * RankinePerKelvin;
/// The factor by which a partial pressure exceeds a triple-point bound to deposit the solid.
constexpr double BoundMargin = 10.0;

/// ln of component i's fugacity [psia] in the vapour y (mole fractions, nc of them) at T [R] and
/// P [psia]: the job's cubic equation where the flashes verify with it, else the vapour's SRK
/// coefficient (1 for an ideal vapour). NaN where there is none.
double vapourLnFugacity(const std::vector<double>& y, short i, double T, double P)
{
    const double yi = y[std::size_t(i)];
    if (!(yi > 0.0) || !(T > 0.0) || !(P > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    const bool freeWater = imms != 0;
    // Water in a gas beside free water is held as the free-water flash holds it: by the equation
    // where its interactions describe water in this gas, else by the water-fugacity correlation
    // of the published water contents within their range (-40 to 460 F), so that the frost point
    // and the dew point rest on the same gas.
    const bool byEquation =
        cubicCheckAvailable(freeWater) &&
        (!freeWater || i != posit.p62 || cubicDescribesGasWater(y.data(), posit.p62));
    if (freeWater && !byEquation && i == posit.p62 && T >= 419.67 && T <= 919.67) {
        float phi = 1.0f;
        wtrphi(T, P, yi, &phi);
        if (phi > 0.0f)
            return std::log(yi * P * double(phi));
    }
    if (byEquation) {
        CubicTerms t;
        std::vector<double> lnphi(y.size(), 0.0);
        double Z = 0.0, g = 0.0;
        if (cubicTermsAt(T, t, freeWater) && cubicLnPhi(t, y.data(), P, 1, lnphi.data(), &Z, &g))
            return std::log(yi * P) + lnphi[std::size_t(i)];
    }
    std::vector<float> yf(200, 0.0f), phi(200, 1.0f);
    for (std::size_t k = 0; k < y.size() && k < yf.size(); ++k)
        yf[k] = float(y[k]);
    FugCoeff(yf.data(), T, P, phi.data());
    const double f = yi * P * (phi[std::size_t(i)] > 0.0f ? double(phi[std::size_t(i)]) : 1.0);
    return std::log(f);
}

/// How far [R] below its melting point a component without a sublimation curve is judged by its
/// triple-point bound: 10 K, where the bound rests on its vapour-pressure correlation carried to
/// the melting point and a trace near it (a wax in a column's vapour) is not judged on it.
constexpr double BoundBelowMelting = 10.0 * RankinePerKelvin;

/// The melting point [R] of component i by the row of its liquid phase (its triple point, to some
/// hundredths of a kelvin); 0 where it has none.
double meltingPoint(short i)
{
    const PropertyRange* r = propertyRange(RangeProperty::LiquidPhase, i);
    return r && r->lo > 0.0 ? r->lo * RankinePerKelvin : 0.0;
}

/// Below the triple point of a component without a sublimation curve its solid's vapour
/// pressure lies below the triple point's (the liquid's vapour pressure at its melting point):
/// a bound [psia] that a vapour holding it at a higher fugacity exceeds, whatever the curve. 0
/// where the component has no melting point, or T is not below it.
double sublimationBound(short i, double T)
{
    const double melt = meltingPoint(i);
    if (!(melt > 0.0) || !(T < melt - BoundBelowMelting))
        return 0.0;
    const double triple = vp_noHenry(i, melt);
    return triple > 0.0 && std::isfinite(triple) ? triple : 0.0;
}

/// ln of the fugacity [psia] of component i's solid at T [R] and P [psia]; NaN where it has none.
double solidLnFugacity(short i, double T, double P)
{
    const double ps = sublimationPressure(i, T);
    if (!(ps > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    return std::log(ps) + solidVolume(i) * (P - ps) / (GasConstant * T);
}

/// Whether component i is one of the job's solids (listed, or a solid by its critical
/// temperature), which a stream carries beside its fluids.
bool heldSolid(short i)
{
    for (short s = 0; s < nsolid && s < 20; ++s)
        if (isolid[s] - 1 == i)
            return true;
    return cmp[i] && cmp[i]->tc > 4999.0f;
}

/// Mole fractions of the job's fluids in these amounts; empty when they hold none.
std::vector<double> fractions(const float* amounts)
{
    const int n = std::clamp<int>(nc, 0, 200);
    std::vector<double> y(std::size_t(std::max(n, 1)), 0.0);
    double total = 0.0;
    for (int i = 0; i < n; ++i)
        if (amounts[i] > 0.0f && !heldSolid(short(i)))
            total += (y[std::size_t(i)] = amounts[i]);
    if (!(total > 0.0))
        return {};
    for (double& v : y)
        v /= total;
    return y;
}

/// The components with a sublimation curve, as positions in the job (-1: not in it).
std::vector<short> curvedComponents()
{
    std::vector<short> found;
    for (short i : {posit.p62, posit.p49})
        if (i >= 0 && i < nc)
            found.push_back(i);
    return found;
}

} // namespace

double sublimationPressure(short i, double T)
{
    const double tK = T / RankinePerKelvin;
    if (i < 0 || !(tK >= 50.0))
        return 0.0;
    if (i == posit.p62) {
        // Wagner, Riethmann, Feistel and Harvey, the IAPWS sublimation pressure of ice Ih:
        // ln(p / pt) = (1 / theta) sum a_i theta^b_i, theta = T / Tt.
        constexpr double Tt = 273.16, pt = 611.657; // K, Pa
        if (!(tK < Tt))
            return 0.0;
        const double th = tK / Tt;
        const double s = -0.212144006e2 * std::pow(th, 0.333333333e-2) +
                         0.273203819e2 * std::pow(th, 0.120666667e1) -
                         0.610598130e1 * std::pow(th, 0.170333333e1);
        return pt * std::exp(s / th) / PaPerPsia;
    }
    if (i == posit.p49) {
        // Span and Wagner's sublimation curve of carbon dioxide: ln(p / pt) = (Tt / T)
        // (a1 (1 - T/Tt) + a2 (1 - T/Tt)^1.9 + a3 (1 - T/Tt)^2.9).
        constexpr double Tt = 216.592, pt = 0.51795; // K, MPa
        if (!(tK < Tt))
            return 0.0;
        const double tau = 1.0 - tK / Tt;
        const double s =
            -14.740846 * tau + 2.4327015 * std::pow(tau, 1.9) - 5.3061778 * std::pow(tau, 2.9);
        return pt * std::exp(Tt / tK * s) * PsiaPerMPa;
    }
    return 0.0;
}

std::string depositedSolidFault(const float* flows, double T, double P, double vf)
{
    const int n = std::clamp<int>(nc, 0, 200);
    if (nspecies > 0 || !(T > 0.0) || !(P > 0.0) || !(vf > 1e-6))
        return {};
    const std::vector<short> curved = curvedComponents();
    const auto isCurved = [&](short i) {
        return std::find(curved.begin(), curved.end(), i) != curved.end();
    };
    bool candidate = false;
    for (short i = 0; i < n && !candidate; ++i)
        if (flows[i] > 0.0f && !heldSolid(i))
            candidate =
                isCurved(i) ? sublimationPressure(i, T) > 0.0 : sublimationBound(i, T) > 0.0;
    if (!candidate)
        return {};
    std::vector<double> y;
    if (vf < 1.0 - 1e-6) {
        const std::optional<TpSplit> split = tpSplitAt(flows, n, T, P);
        // A flash that finds no state at T and P leaves the stream's own flows to judge.
        y = split ? (split->vapourTotal > 0.0f ? fractions(split->vapour.data())
                                               : std::vector<double> {})
                  : fractions(flows);
    } else
        y = fractions(flows);
    if (y.empty())
        return {};
    for (short i = 0; i < n; ++i) {
        if (!(y[std::size_t(i)] > 0.0))
            continue;
        const bool curve = isCurved(i);
        const double bound = curve ? 0.0 : sublimationBound(i, T);
        if (!curve && !(bound > 0.0))
            continue;
        const double lnSolid =
            curve ? solidLnFugacity(i, T + DepositMarginR, P)
                  : std::log(bound) + solidVolumeBound(i) * (P - bound) / (GasConstant * T);
        // Below a melting point far from its critical point the equation of state finds no
        // vapour root to take a coefficient from (its one root is a liquid's): the bound is
        // judged on the partial pressure, ten times over, which a vapour's coefficient below 1
        // may bring down a little but never by that much.
        const double lnGas = curve ? vapourLnFugacity(y, i, T, P) : std::log(y[std::size_t(i)] * P);
        const double margin = curve ? 0.0 : std::log(BoundMargin);
        if (!std::isfinite(lnSolid) || !std::isfinite(lnGas) || !(lnGas > lnSolid + margin))
            continue;
        const std::string name = componentName(i);
        const std::string state = " at " + jobUnitText(T, 2, 6) + " and " + jobUnitText(P, 4, 6);
        if (curve)
            return "a vapour whose " + name + " fugacity, " + jobUnitText(std::exp(lnGas), 4, 4) +
                   state + ", exceeds the solid's there (its sublimation pressure " +
                   jobUnitText(sublimationPressure(i, T), 4, 4) + "), even 2 K warmer (" +
                   jobUnitText(std::exp(lnSolid), 4, 4) + "): it would deposit solid " + name +
                   ", which no model of the job holds";
        return "a vapour whose " + name + " partial pressure, " +
               jobUnitText(std::exp(lnGas), 4, 4) + state + ", below its melting point of " +
               jobUnitText(meltingPoint(i), 2, 6) +
               ", exceeds ten times the most its solid's can be there (its triple-point "
               "pressure " +
               jobUnitText(bound, 4, 4) +
               ", compressed to the state's): it would "
               "deposit solid " +
               name + ", which no model of the job holds";
    }
    return {};
}

std::string solidPhaseFault(const float* flows, double T, double P, double vf)
{
    std::string fault = frozenLiquidFault(flows, T, P, vf);
    return fault.empty() ? depositedSolidFault(flows, T, P, vf) : fault;
}

double frostPoint(const float* flows, bool atPressure, double T, double P, double upTo)
{
    const short iw = posit.p62;
    if (iw < 0 || iw >= nc || !(flows[iw] > 0.0f))
        return 0.0;
    const std::vector<double> y = fractions(flows);
    if (y.empty())
        return 0.0;
    // Water's excess fugacity in the gas over ice's: falling as the gas warms (ice's rises much
    // faster), rising as it is compressed.
    const auto excess = [&](double tt, double pp) {
        return vapourLnFugacity(y, iw, tt, pp) - solidLnFugacity(iw, tt, pp);
    };
    constexpr double TripleR = 273.16 * RankinePerKelvin, LowestR = 50.0 * RankinePerKelvin;
    double lo = 0.0, hi = 0.0;
    if (atPressure) {
        lo = LowestR;
        hi = TripleR - 1e-6;
    } else {
        if (!(T < TripleR) || !(T >= LowestR) || !(upTo > 1e-4))
            return 0.0;
        lo = std::log(1e-4);
        hi = std::log(upTo);
    }
    const auto at = [&](double x) { return atPressure ? -excess(x, P) : excess(T, std::exp(x)); };
    double fLo = at(lo), fHi = at(hi);
    // Near 50 K the coefficient may not be found: start from the warmest found.
    for (int k = 0; k < 40 && atPressure && !std::isfinite(fLo); ++k)
        fLo = at(lo += (hi - lo) / 40.0);
    if (!std::isfinite(fLo) || !std::isfinite(fHi) || !(fLo < 0.0) || !(fHi > 0.0))
        return 0.0;
    for (int k = 0; k < 100 && hi - lo > (atPressure ? 1e-6 : 1e-9); ++k) {
        const double mid = 0.5 * (lo + hi);
        const double f = at(mid);
        if (!std::isfinite(f))
            return 0.0;
        (f < 0.0 ? lo : hi) = mid;
    }
    const double x = 0.5 * (lo + hi);
    return atPressure ? x : std::exp(x);
}

} // namespace tav
