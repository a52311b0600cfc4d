// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The near-critical volume solver and the property evaluator that chooses the region of each
/// side (liquid or vapour) of a state and mixes the two by the vapour fraction.
#include "capeopen/steam/steam1.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tav::steam {

namespace {

/// Highest density looked at, 900 kg/m3: above every near-critical state.
constexpr double LiquidStartVolume = Ft3PerLbPerM3PerKg / 900.0;
/// Critical volume, 1/322 m3/kg: a subcritical liquid lies below it, a vapour above.
constexpr double CritVolume = Ft3PerLbPerM3PerKg / 322.0;
/// The vapour equation also holds for metastable (supersaturated) vapour up to 10 MPa, as far as
/// the line of 5 % equilibrium moisture.
constexpr double MetastableMaxPressure = 10.0 / MPaPerPsia;
constexpr double MetastableMoisture = 0.05;
/// A vapour asked for within this share above its saturation pressure is the saturated vapour
/// as a job's single-precision temperatures and pressures give it (a drum at 600 K holds its
/// vapour at 12.3443 MPa, which rounds above the saturation pressure): the vapour equation holds
/// up to the saturation line, and carried on over this sliver it moves by less than its rounding.
constexpr double SaturationSlack = 1e-3;

std::string stateText(const char* what, double p, double t)
{
    char buf[200];
    std::snprintf(buf, sizeof buf, "Steam tables: %s at %.6g psia and %.2f F", what, p, t);
    return buf;
}

bool cached(bool valid, double cp, double ct, double p, double t)
{
    return valid && cp == p && ct == t;
}

} // namespace

double vptx3(double p, double t, double x)
{
    if (failed())
        return 0.0;
    SteamState& s = state();
    const bool liquid = x == 0.0;
    if (liquid && cached(s.liquidCached, s.liquidP, s.liquidT, p, t))
        return s.liquidV;
    if (!liquid && cached(s.vapourCached, s.vapourP, s.vapourT, p, t))
        return s.vapourV;

    // Newton's method on p(rho) at constant t (rho = 1/v), kept inside the bracket of densities
    // whose pressures lie on either side of p. On the liquid side it starts from the dense end,
    // on the vapour side from the ideal-gas density: along each stable branch the isotherm is
    // convex (liquid) or concave (vapour) in rho, so the iterates approach the root of that side
    // from outside without passing it. A root with a slope that is not positive lies on the
    // unstable part of the isotherm: that phase has no state at p and t.
    // Above the critical temperature there is one fluid, found from the vapour side; a liquid
    // below it starts from the liquid at the region's lower temperature end, which is denser.
    const bool fromLiquid = liquid && t < CritTempF;
    double rho = fromLiquid ? 1.02 / shvpt1(p, Region13TempF, Volume)
                            : p * MPaPerPsia * 1000.0 / (0.461526 * kelvin(t)) / Ft3PerLbPerM3PerKg;
    double lo = 0.0, hi = 0.0, slope = 0.0;
    bool loKnown = false, hiKnown = false, converged = false;
    for (int pass = 0; pass < 100 && !failed(); ++pass) {
        const double pc = shpvt3(1.0 / rho, t, Volume);
        slope = -dpdv3(1.0 / rho, t) / (rho * rho);
        if (std::fabs(pc - p) < 1e-10 * p) {
            converged = true;
            break;
        }
        if (pc < p) {
            lo = rho;
            loKnown = true;
        } else {
            hi = rho;
            hiKnown = true;
        }
        // An open side of the bracket allows at most a doubling or halving per pass, and no
        // state of the region is denser than the liquid start.
        const double below = loKnown ? lo : 0.5 * rho;
        const double above = hiKnown ? hi : std::min(2.0 * rho, 1.0 / LiquidStartVolume);
        double next = slope > 0.0 ? rho + (p - pc) / slope : NAN;
        const bool inside = std::isfinite(next) && next > below && next < above;
        if (!inside) {
            if (loKnown && hiKnown)
                next = 0.5 * (lo + hi);
            else if (!(slope > 0.0))
                break;
            else if (loKnown && rho < above)
                next = above;
            else if (hiKnown)
                next = below;
            else
                break;
        }
        if (loKnown && hiKnown && hi - lo < 1e-13 * hi) {
            rho = 0.5 * (lo + hi);
            converged = true;
            break;
        }
        rho = next;
    }
    const double v = 1.0 / rho;
    if (failed())
        return 0.0;
    const bool sideOk =
        slope > 0.0 && (kelvin(t) >= 647.096 || (liquid ? v < CritVolume : v > CritVolume));
    if (!converged || !sideOk) {
        setError(ErrorNoPhase, stateText(liquid ? "no liquid water" : "no water vapour", p, t));
        return 0.0;
    }
    if (liquid) {
        s.liquidCached = true;
        s.liquidP = p;
        s.liquidT = t;
        s.liquidV = v;
    } else {
        s.vapourCached = true;
        s.vapourP = p;
        s.vapourT = t;
        s.vapourV = v;
    }
    return v;
}

namespace {

/// Whether a vapour above its saturation pressure at t still lies within the vapour equation's
/// metastable range: its enthalpy at least that of the equilibrium mixture of 5 % moisture at p.
bool metastableVapour(double p, double t)
{
    if (p > MetastableMaxPressure)
        return false;
    const double ts = tsl(p);
    if (failed())
        return false;
    const double hLiquid = shvpt1(p, ts, Enthalpy), hVapour = shvpt2(p, ts, Enthalpy);
    return shvpt2(p, t, Enthalpy) >= hVapour - MetastableMoisture * (hVapour - hLiquid);
}

/// The pressure at which to take a side of a near-critical state below the critical
/// temperature: the saturation pressure where p lies beyond it on the other phase's side by no
/// more than the rounding slack (close to the critical point a side's isotherm ends within a
/// hair of the line, so the rounded state of a saturated phase may have no root), else p.
double nearSaturation(double p, double t, bool vapour)
{
    if (t >= CritTempF)
        return p;
    const double ps = psl(t, nullptr);
    if (failed())
        return p;
    const bool beyond = vapour ? p > ps : p < ps;
    return beyond && std::fabs(p - ps) <= SaturationSlack * ps ? ps : p;
}

double region3Value(double p, double t, double x, int prop)
{
    const double v = vptx3(p, t, x);
    if (failed())
        return 0.0;
    return prop == Volume ? v : shpvt3(v, t, prop);
}

} // namespace

double shvptx(double p, double t, double x, int prop)
{
    if (failed())
        return 0.0;
    // A state at an end of the tables counts as inside them within the rounding of a job's
    // single-precision temperatures and pressures (1.2e-4 R at 1931.67 R).
    constexpr double TempSlackF = 1e-3, PressureSlack = 1e-6;
    const bool hot = t > MaxTempF + TempSlackF;
    if (!(p > 0.0) || p > (hot ? Region5Pressure : MaxPressure) * (1.0 + PressureSlack) ||
        !(t >= MinTempF - TempSlackF) || t > Region5TempF + TempSlackF) {
        char buf[300];
        std::snprintf(buf, sizeof buf,
                      "Steam tables: %.6g psia and %.2f F lie outside the tables (%.2f to %.2f F "
                      "up to %.0f psia, to %.2f F up to %.0f psia)",
                      p, t, MinTempF, MaxTempF, MaxPressure, Region5TempF, Region5Pressure);
        setError(ErrorOutOfRange, buf);
        return 0.0;
    }
    // Above the critical temperature there is one fluid: region 5's hot vapour is either phase.
    // Regions 2 and 5 meet at 1073.15 K within the formulation's consistency, not exactly (some
    // 0.1 kJ/kg in enthalpy): region 5 carries region 2's difference from it there, fading
    // smoothly to nothing over 100 K, so that neither a property nor its slope steps.
    if (hot) {
        const double u = std::clamp((kelvin(t) - kelvin(MaxTempF)) / 100.0, 0.0, 1.0);
        const double kept = 1.0 - u * u * (3.0 - 2.0 * u);
        const double seam =
            kept > 0.0 ? kept * (shvpt2(p, MaxTempF, prop) - shvpt5(p, MaxTempF, prop)) : 0.0;
        const double value = shvpt5(p, t, prop) + seam;
        return failed() ? 0.0 : value;
    }
    double vapour = 0.0, liquid = 0.0;
    if (x > 0.0) {
        if (t <= Region13TempF) {
            if (p > psl(t, nullptr) * (1.0 + SaturationSlack) && !metastableVapour(p, t))
                setError(ErrorNoPhase,
                         stateText("no water vapour (beyond its metastable range)", p, t));
            vapour = shvpt2(p, t, prop);
        } else if (p <= p23t(t)) {
            vapour = shvpt2(p, t, prop);
        } else {
            vapour = region3Value(nearSaturation(p, t, true), t, 100.0, prop);
        }
    }
    if (x < 100.0) {
        if (t <= Region13TempF)
            liquid = shvpt1(p, t, prop);
        else if (p > p23t(t))
            liquid = region3Value(nearSaturation(p, t, false), t, 0.0, prop);
        else if (t >= CritTempF)
            liquid = shvpt2(p, t, prop); // above the critical point there is one fluid
        else
            setError(ErrorNoPhase,
                     stateText("no liquid water (below its saturation pressure)", p, t));
    }
    if (failed())
        return 0.0;
    return (liquid * (100.0 - x) + vapour * x) * 0.01;
}

} // namespace tav::steam
