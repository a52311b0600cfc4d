// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Air and liquid-water properties by code, and the enthalpy, entropy and volume of steam and
/// liquid water: from the steam-table library when the job asks for it, else from the engine's
/// own IAPWS-IF97 (engine/props/SteamIf97) with the Keenan and Keyes equation of state for the
/// steam's volume below the critical temperature and a heat-capacity integral for liquid water
/// below 273.15 K and under the previous engine's rules.
#include "engine/props/AirWaterSteam.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/balances.h"
#include "engine/jobreset.h"
#include "engine/props/PropertyRanges.h"
#include "engine/props/SteamIf97.h"
#include "engine/props/SteamTableLibrary.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/LeeKesler.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "platform/Host.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// Whether water and steam come from the steam-table functions: the job's setting, which the
/// previous engine does not have.
bool steamTablesSelected()
{
    return Usesteamtables != 0 && !tav::previousEngineRules();
}

constexpr double WaterMw = 18.016;
/// Shift of water's enthalpy from the steam-table basis (saturated liquid at 32 F) onto the
/// engine's common basis of mixtures [Btu/lbmol], and of its entropy [Btu/(lbmol R)].
constexpr double MixtureEnthalpyShift = 10436.3 + 113341.3;
constexpr double MixtureEntropyShift = 40.4963;
constexpr double PsiaPerAtm = 14.6959;

bool mixtureBasis()
{
    return nc > 1;
}

/// A DIPPR property at T_K, with the temperature clipped into [lo, hi].
double dippr(short eq, double tK, double lo, double hi, const double (&c)[5], double tc)
{
    tK = std::min(std::max(tK, lo), hi);
    return DIPPR_Equations(eq, tK, c[0], c[1], c[2], c[3], c[4], tc);
}

/// The common terms of the engine's steam formulas at T [R] (raised to 60 F) and P.
struct SteamTerms
{
    double tau, p, B0, g1, g2, g3, D1, D2, D3, D4;
};

SteamTerms steamTerms(double P, double T)
{
    const double t = std::max(T - 459.69, 60.0);
    SteamTerms s {};
    s.tau = 1.8 / (t + 459.69);
    s.p = P / PsiaPerAtm;
    stmpar(s.tau, &s.B0, &s.g1, &s.g2, &s.g3, &s.D1, &s.D2, &s.D3, &s.D4);
    return s;
}

constexpr double CriticalK = 647.096;
/// 273.15 K, where IF97's water begins, in R.
constexpr double Region1FromR = tav::If97Region1FromK * tav::RankinePerKelvin;
/// The highest pressure at which the steam formulas are taken [psia] (100 MPa); beyond it the
/// steam is compressed as an ideal gas.
constexpr double MaxPsia = 100.0e6 / tav::PaPerPsia;

/// The pressure [atm] at which the volume equation's terms are taken for steam at P and T: P,
/// but no more than the saturation pressure below the critical temperature (the Antoine equation
/// of swtr, 51.7148 mmHg per psia) and no more than 100 MPa. Past saturation the steam is a vapour
/// past its condensation (water in a dense gas) where the equation's terms in high powers of the
/// pressure run away.
double equationPressure(const SteamTerms& s)
{
    const double tK = 1.0 / s.tau;
    const double p = std::min(s.p, MaxPsia / PsiaPerAtm);
    if (tK >= CriticalK)
        return p;
    const double psat = std::exp(18.3036 - 3816.44 / (tK - 46.13)) / 51.7148 / PsiaPerAtm;
    return std::min(p, psat);
}

/// Above the critical temperature the Keenan and Keyes equation holds only for the thin gas (its
/// terms in p^3 and p^12 turn the density down with rising pressure past some 35 MPa at 712 K):
/// there steam is taken from IAPWS-IF97. The weight of IF97 at T [K] is 1 from the critical
/// temperature to 1073.15 K, the end of its vapour region; for the volume it falls to 0 at
/// 1173.15 K, from where the Keenan and Keyes equation, a close fit of the hot gas's volume,
/// takes over without a step (enthalpy and entropy go on from IF97's end, below).
double if97Weight(double tK)
{
    if (tK < CriticalK)
        return 0.0;
    return std::clamp((1173.15 - tK) / 100.0, 0.0, 1.0);
}

/// Steam by IAPWS-IF97 at T [R] and P [psia], at no more than 100 MPa.
tav::SteamState if97Steam(double T, double P)
{
    return tav::steamIf97(T / tav::RankinePerKelvin, std::min(P, MaxPsia) * tav::MPaPerPsia);
}

/// Below the critical temperature, from 273.15 K, the vapour follows IF97 too (regions 2 and 3):
/// the Keenan and Keyes equation lay 0.5 to 2.9 kJ/kg below it, 0.2 % of a heat of
/// vaporisation, beside the liquid of region 1. Past its saturation pressure the vapour is the
/// saturated one's (its entropy less the ideal gas's R ln(P / Psat)); below 273.15 K it carries
/// on from there with a heat capacity of 8.1072 Btu/(lbmol R). The pressure [MPa] at which IF97 is
/// taken for steam at T [R] and P [psia], and whether it is: not under the previous engine's
/// rules, whose steam is the 1936 formulas'.
bool subcriticalIf97Pressure(double T, double P, double* pMPa)
{
    const double tK = std::max(T / tav::RankinePerKelvin, tav::If97Region1FromK);
    if (tav::previousEngineRules() || !(tK < CriticalK))
        return false;
    *pMPa = std::clamp(P * tav::MPaPerPsia, 1e-12, tav::waterIf97SaturationMPa(tK));
    return true;
}

/// The end of IF97's vapour region 2 [K]. Hotter steam follows region 5 up to 50 MPa (to
/// 2273.15 K); at higher pressures, and past region 5's end, it is carried on from the state where
/// its formulation ends by the rise of water's ideal-gas enthalpy and entropy and the change of its
/// departure from the ideal gas (Lee and Kesler), so that its heat capacity follows the hot gas's
/// rather than the 1936 formulas' growing one.
constexpr double If97EndK = 1073.15;

/// The Lee-Kesler departures of steam at T [R] and P [psia]: (H - H0) [Btu/lbmol] and (S - S0)
/// [Btu/(lbmol R)], with the job's water constants when it has water.
struct Departure
{
    double h, s;
};

Departure steamDeparture(double T, double P)
{
    const short w = posit.p62;
    const bool own = w >= 0 && w < nc && cmp[w] && cmp[w]->tc > 0.0f && cmp[w]->pc > 0.0f;
    const double tc = own ? cmp[w]->tc : 1164.8, pc = own ? cmp[w]->pc : 3200.1;
    const double omega = own ? cmp[w]->omega : 0.344;
    double Z = 0, dH = 0, dS = 0, lphi = 0, dCp = 0, dCv = 0;
    leekes(T / tc, std::min(P, MaxPsia) / pc, omega, 1, &Z, &dH, &dS, &lphi, &dCp, &dCv, 3);
    return {1.98588 * tc * dH, 1.98588 * dS};
}

/// Steam's enthalpy [Btu/lbmol] at T [R] and P [psia] from its enthalpy `atEnd` at `endK` [K] and
/// the same pressure, where a formulation of IF97 ends.
double beyondIf97Enthalpy(double T, double P, double atEnd, double endK = If97EndK)
{
    const double end = endK * 1.8;
    return atEnd + tav::waterIdealGasEnthalpy(T / tav::RankinePerKelvin) -
           tav::waterIdealGasEnthalpy(endK) + steamDeparture(T, P).h - steamDeparture(end, P).h;
}

double beyondIf97Entropy(double T, double P, double atEnd, double endK = If97EndK)
{
    const double end = endK * 1.8;
    return atEnd + tav::waterIdealGasEntropy(T / tav::RankinePerKelvin) -
           tav::waterIdealGasEntropy(endK) + steamDeparture(T, P).s - steamDeparture(end, P).s;
}

/// The highest pressure of region 5 [psia] (50 MPa).
constexpr double Region5MaxPsia = tav::If97Region5MaxMPa * tav::PsiaPerMPa;

/// Regions 2 and 5 of IF97 meet at 1073.15 K within the formulation's consistency, not exactly
/// (0.09 kJ/kg in enthalpy at 40 MPa): above it region 5 carries region 2's difference from it
/// at 1073.15 K, fading smoothly to nothing over 100 K, so that the properties have no step there
/// and their slopes none either. The share of the difference kept at T [K]:
double region2Difference(double tK)
{
    const double u = std::clamp((tK - If97EndK) / 100.0, 0.0, 1.0);
    return 1.0 - u * u * (3.0 - 2.0 * u);
}

/// Steam by region 5 at T [R] and P [psia] (up to 50 MPa).
tav::SteamState region5Steam(double T, double P)
{
    return tav::steamIf97Region5(T / tav::RankinePerKelvin,
                                 std::min(P * tav::MPaPerPsia, tav::If97Region5MaxMPa));
}

/// Past region 5's end the continuation from its state there (beyondIf97Enthalpy) rises with the
/// hot gas's heat capacity, which differs from region 5's own at the end by some per cent: the
/// difference dCp is carried on and fades linearly to nothing over FadeR, so that the heat
/// capacity has no step at the end. Its enthalpy [Btu/lbmol] is dCp g(x), x = T - end [R], with
/// g(x) = x - x^2 / (2 FadeR) up to FadeR and FadeR / 2 beyond; its entropy dCp times the
/// integral of (1 - x / FadeR) / T.
constexpr double FadeR = 200.0 * 1.8;

double fadedEnthalpy(double T, double endR)
{
    const double x = std::clamp(T - endR, 0.0, FadeR);
    return x - x * x / (2.0 * FadeR);
}

double fadedEntropy(double T, double endR)
{
    const double t = std::clamp(T, endR, endR + FadeR);
    return (1.0 + endR / FadeR) * std::log(t / endR) - (t - endR) / FadeR;
}

/// Steam's enthalpy [Btu/lbmol] or entropy [Btu/(lbmol R)] above 1073.15 K and at no more than
/// 50 MPa: region 5 to its end at 2273.15 K, and from its state there beyond (`beyond`, with the
/// heat capacity's difference faded as above; `entropy` tells the entropy from the enthalpy).
/// `of` is the property of a state, `per` its kJ/kg (or kJ/(kg K)) per Btu/lb (or Btu/(lb R));
/// `shift` is taken off the formulation's values (the mixture basis).
double region5Property(double T,
                       double P,
                       double shift,
                       double tav::SteamState::*of,
                       double per,
                       double (*beyond)(double, double, double, double),
                       bool entropy)
{
    const double endR = tav::If97Region5EndK * 1.8;
    auto own = [&](double t) { return WaterMw * (region5Steam(t, P).*of) / per - shift; };
    double value = own(std::min(T, endR));
    if (T > endR) {
        // The heat capacities at the end (dH/dT, and T dS/dT for the entropy) of region 5 and of
        // the continuation, over 1 R either side.
        const double d5 = (own(endR + 1.0) - own(endR - 1.0)) / 2.0;
        const double dOn = (beyond(endR + 1.0, P, 0.0, tav::If97Region5EndK) -
                            beyond(endR - 1.0, P, 0.0, tav::If97Region5EndK)) /
                           2.0;
        value = beyond(T, P, value, tav::If97Region5EndK) +
                (entropy ? (d5 - dOn) * endR * fadedEntropy(T, endR)
                         : (d5 - dOn) * fadedEnthalpy(T, endR));
    }
    if (const double d = region2Difference(T / tav::RankinePerKelvin); d > 0.0)
        value += d * WaterMw *
                 (if97Steam(If97EndK * 1.8, P).*of - region5Steam(If97EndK * 1.8, P).*of) / per;
    return value;
}

/// Steam above 1073.15 K: region 5 up to its 50 MPa. Above them (past IF97) the 50 MPa value
/// changes with pressure as the route from region 2's end does (`fromRegion2` at a temperature
/// and pressure), so that the property has no step at 50 MPa; that route's heat capacity at
/// 1073.15 K differs from region 2's there (`region2` at a temperature and pressure), and the
/// difference is carried on and faded as past region 5's end, so that the heat capacity has no
/// step at 1073.15 K either.
template <class Route, class Region2>
double hotSteam(double T,
                double P,
                const Route& fromRegion2,
                const Region2& region2,
                double shift,
                double tav::SteamState::*of,
                double per,
                double (*beyond)(double, double, double, double),
                bool entropy)
{
    if (P <= Region5MaxPsia)
        return region5Property(T, P, shift, of, per, beyond, entropy);
    const auto above = [&](double t) {
        return region5Property(t, Region5MaxPsia, shift, of, per, beyond, entropy) +
               fromRegion2(t, P) - fromRegion2(t, Region5MaxPsia);
    };
    const double endR = If97EndK * 1.8;
    const double d =
        (region2(endR, P) - region2(endR - 1.0, P)) - (above(endR + 1.0) - above(endR));
    return above(T) + (entropy ? d * endR * fadedEntropy(T, endR) : d * fadedEnthalpy(T, endR));
}

/// The warnings of steam taken past IF97's range that the range table does not keep, once a run
/// each: above 50 MPa above 1073.15 K (the table's rows above 2273.15 K and of liquid water
/// past 100 MPa say theirs of a state reached). Owner: warnPastIf97; cleared at every run's data
/// check and at job shut-down.
std::array<bool, 3>& steamRangeWarned()
{
    static std::array<bool, 3> warned {};
    return warned;
}

const bool steamRangeReset = (tav::registerJobReset([] { steamRangeWarned().fill(false); }), true);

void warnPastIf97(int kind, const std::string& text)
{
    if (steamRangeWarned()[std::size_t(kind)])
        return;
    steamRangeWarned()[std::size_t(kind)] = true;
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
}

/// Says so when steam at T [R] and P [psia] is past the range of IF97: regions 1 to 5 reach
/// 100 MPa up to 1073.15 K and 50 MPa from there to 2273.15 K. A state within 1 K or 0.1 % of an
/// edge counts as within it: the heat capacity's difference quotients step that far past a
/// state at the edge.
void checkIf97Range(double T, double P)
{
    const double tK = T / tav::RankinePerKelvin, pMPa = P * tav::MPaPerPsia;
    constexpr double OverK = 1.0;
    char text[200];
    using tav::RangeBeyond, tav::RangeProperty;
    // Under the steam-table library a state past region 5 (above 2273.15 K, or above 50 MPa
    // beyond 1073.15 K) is refused by the library by name: it is not extrapolated, and no
    // warning says so beside the refusal.
    const bool refusedByTables = steamTablesSelected();
    // The range table says it once a run, of a state a stream or holdup of the run reaches.
    if (!refusedByTables)
        (void)tav::consultRange(RangeProperty::SteamT, posit.p62, tK);
    if (!refusedByTables && tK > If97EndK + OverK &&
        tav::beyondRange(RangeProperty::SteamHotP, posit.p62, pMPa) == RangeBeyond::Warn) {
        std::snprintf(text, sizeof text,
                      "Warning: Steam at %.0f K and %.4g MPa: past the range of IAPWS-IF97 (50 MPa "
                      "above 1073.15 K); its properties are extrapolated.",
                      tK, pMPa);
        warnPastIf97(1, text);
    }
    // Beyond 100 MPa no formulation of the engine holds (IF97's regions end there; its region 2
    // carried further gives a heat capacity that turns negative by 200 MPa at 1000 K), and the
    // values would be those of 100 MPa: the calculation stops, naming the state.
    if (tav::beyondRange(RangeProperty::SteamP, posit.p62, pMPa) == RangeBeyond::Error) {
        std::snprintf(
            text, sizeof text,
            "Error: Steam at %.0f K and %.4g MPa: past the range of IAPWS-IF97 (100 MPa); "
            "its properties are not calculated.",
            tK, pMPa);
        tav::reportCalculationStopped(text);
    }
}

} // namespace

void clearSteamRangeWarnings()
{
    steamRangeWarned().fill(false);
}

double airPP(short code, double T)
{
    const double tK = T / tav::RankinePerKelvin;
    constexpr double Tc = 132.45;
    switch (code) {
    case 0:
        return 22.032724505327245 / tK;
    case 1:
        return dippr(107, tK, 50.0, 1500.0, {28958, 9390, 3012, 7580, 1484}, Tc) *
               8.250008635280302e-6;
    case 2:
        return dippr(102, tK, 70.0, 2000.0, {0.00031417, 0.7786, -0.7116, 2121.7, 0}, Tc) *
               0.577789;
    case 3:
        return dippr(102, tK, 80.0, 2000.0, {1.425e-6, 0.5039, 108.3, 0, 0}, Tc) * 1000.0;
    default:
        return 0.0;
    }
}

double waterPP(short code, double T)
{
    const double tK = T / tav::RankinePerKelvin;
    constexpr double Tc = 647.35;
    switch (code) {
    case 0:
        return dippr(105, tK, 273.15, 333.15, {5.459, 0.30542, 647.13, 0.081, 0}, Tc) * 1.12464042;
    case 1:
        return dippr(100, tK, 273.15, 533.15, {276370, -2090.1, 8.125, -0.014116, 9.3701e-6}, Tc) *
               1.3258173744102136e-5;
    case 2:
        return dippr(100, tK, 273.15, 633.15, {-0.4267, 0.00569, -8.0065e-6, 1.815e-9, 0}, Tc) *
               0.577789;
    case 3:
        return dippr(101, tK, 273.15, 643.15, {-51.964, 3670.6, 5.7331, -5.3495e-29, 10}, Tc) *
               1000.0;
    default:
        return 0.0;
    }
}

void stmpar(double tau,
            double* B0,
            double* g1,
            double* g2,
            double* g3,
            double* D1,
            double* D2,
            double* D3,
            double* D4)
{
    // Keenan and Keyes, "Thermodynamic Properties of Steam" (1936): the second virial
    // coefficient B0 (with 10^(80870 tau^2) = e^(186210.4533 tau^2)) and the functions g1, g2,
    // g3 of their volume equation, in tau = 1/T [1/K].
    const double e = tav::clippedUnlessPrevious(186210.4533 * tau * tau);
    *B0 = 1.89 - 2641.62 * tau * e;
    const double dB0 = -2641.62 * (1.0 + 372420.9066 * tau * tau) * e;
    *g1 = 82.546 * tau - 162460.0 * tau * tau;
    const double dg1 = 82.546 - 2.0 * 162460.0 * tau;
    *g2 = 0.21828 - 126970.0 * tau * tau;
    const double dg2 = -2.0 * 126970.0 * tau;
    *g3 = 0.0003635 - 6.768e-8 * std::pow(1000.0 * tau, 24);
    const double dg3 = -6.768e-5 * 24.0 * std::pow(1000.0 * tau, 23);
    // K = tau B0 with K' = K L; the groups are the tau-derivatives of K, K^2 g1, K^4 g2 and
    // -K^13 g3.
    const double K = tau * *B0;
    const double L = dB0 / *B0 + 1.0 / tau;
    *D1 = K * L;
    *D2 = K * K * (dg1 + 2.0 * *g1 * L);
    *D3 = std::pow(K, 4) * (dg2 + 4.0 * *g2 * L);
    *D4 = -std::pow(K, 13) * (dg3 + 13.0 * *g3 * L);
}

namespace {

/// Steam's specific volume [ft3/lb] at T [R] and P [psia] (to 100 MPa) below 1073.15 K, and the
/// route past 1173.15 K: IF97 from the critical temperature to 1073.15 K, weighted over 100 K
/// above against the Keenan and Keyes equation, a close fit of the hot gas's volume.
double steamVolumeOutsideRegion5(double T, double P)
{
    const double tK = T / tav::RankinePerKelvin, tau = 1.0 / tK, p = P / PsiaPerAtm;
    const double w = if97Weight(tK);
    const double fromIf97 = w > 0.0 ? if97Steam(T, P).v * 16.018463 : 0.0; // ft3/lb
    if (w >= 1.0)
        return fromIf97;
    double B0 = 0, g1 = 0, g2 = 0, g3 = 0, D1 = 0, D2 = 0, D3 = 0, D4 = 0;
    stmpar(tau, &B0, &g1, &g2, &g3, &D1, &D2, &D3, &D4);
    const double B = B0 + B0 * B0 * g1 * tau * p +
                     std::pow(B0, 4) * g2 * std::pow(tau, 3) * std::pow(p, 3) -
                     std::pow(B0, 13) * g3 * std::pow(tau, 12) * std::pow(p, 12);
    const double v = 4.55505 * tK / p + B; // cm3/g
    return w * fromIf97 + (1.0 - w) * v * 453.592 / 28316.8;
}

/// Above 1073.15 K and at no more than 50 MPa: region 5's volume, and past its end at 2273.15 K
/// over 100 K to the hot gas's route above.
double hotSteamVolume(double T, double P)
{
    const double tK = T / tav::RankinePerKelvin;
    const double w5 = std::clamp((tav::If97Region5EndK + 100.0 - tK) / 100.0, 0.0, 1.0);
    const double other = w5 < 1.0 ? steamVolumeOutsideRegion5(T, P) : 0.0;
    if (w5 <= 0.0)
        return other;
    const double end = If97EndK * 1.8;
    const double v5 = region5Steam(T, P).v +
                      region2Difference(tK) * (if97Steam(end, P).v - region5Steam(end, P).v);
    return w5 * v5 * 16.018463 + (1.0 - w5) * other;
}

} // namespace

double vol_steam(double T, double P)
{
    checkIf97Range(T, P);
    // Beyond 100 MPa the compressibility is held at its 100 MPa value.
    if (P > MaxPsia)
        return vol_steam(T, MaxPsia) * MaxPsia / P;
    if (T / tav::RankinePerKelvin <= If97EndK)
        return steamVolumeOutsideRegion5(T, P);
    if (P <= Region5MaxPsia)
        return hotSteamVolume(T, P);
    // Above region 5's pressures its 50 MPa volume changes in the ratio of the other route's.
    return hotSteamVolume(T, Region5MaxPsia) * steamVolumeOutsideRegion5(T, P) /
           steamVolumeOutsideRegion5(T, Region5MaxPsia);
}

void hsteam(double P, double T, double* h)
{
    if (steamTablesSelected()) {
        double perLb = 0.0;
        *h = 0.0;
        if (tav::steamTableValue(tav::SteamTableFunction::HSteam, P, T, &perLb))
            *h = WaterMw * perLb - (mixtureBasis() ? MixtureEnthalpyShift : 0.0);
        return;
    }
    // Past its saturation pressure the steam's enthalpy is the saturated vapour's.
    const SteamTerms s = steamTerms(P, T);
    const double p = equationPressure(s);
    const double dh = 0.043557 * (s.D1 * p + s.D2 * p * p / 2.0 + s.D3 * std::pow(p, 4) / 4.0 +
                                  s.D4 * std::pow(p, 13) / 13.0);
    const double h0 =
        0.43 * (1.472 / s.tau + 0.00075566 / (2.0 * s.tau * s.tau) - 47.8365 * std::log(s.tau));
    double value = WaterMw * (h0 + dh - 319.7539) - 104036.22 + 123763.0 - MixtureEnthalpyShift;
    if (nc == 1)
        value += MixtureEnthalpyShift;
    // Below 60 F the 60 F value less a vapour heat capacity of 8.1072 Btu/(lbmol F).
    const double t = T - 459.69;
    value = t > 60.0 ? value : value - (60.0 - t) * 8.1072;
    checkIf97Range(T, P);
    if (double pIf97 = 0.0; subcriticalIf97Pressure(T, P, &pIf97)) {
        const double from = std::max(T, Region1FromR);
        *h = WaterMw * tav::steamIf97(from / tav::RankinePerKelvin, pIf97).h / 2.326 -
             (nc != 1 ? MixtureEnthalpyShift : 0.0) - (from - T) * 8.1072;
        return;
    }
    if (T / tav::RankinePerKelvin >= If97EndK) {
        const double shift = nc != 1 ? MixtureEnthalpyShift : 0.0;
        const auto region2 = [&](double tAt, double pAt) {
            return WaterMw * if97Steam(tAt, pAt).h / 2.326 - shift;
        };
        const auto fromRegion2 = [&](double tAt, double pAt) {
            return beyondIf97Enthalpy(tAt, pAt, region2(If97EndK * 1.8, pAt));
        };
        value = hotSteam(T, P, fromRegion2, region2, shift, &tav::SteamState::h, 2.326,
                         beyondIf97Enthalpy, false);
    } else if (const double w = if97Weight(T / tav::RankinePerKelvin); w > 0.0) {
        double own = WaterMw * if97Steam(T, P).h / 2.326;
        if (nc != 1)
            own -= MixtureEnthalpyShift;
        value = w * own + (1.0 - w) * value;
    }
    *h = value;
}

bool steamIf97Cp(double P, double T, double* cp)
{
    const double tK = T / tav::RankinePerKelvin, pMPa = P * tav::MPaPerPsia;
    // (Within 1 R of region 2's end the enthalpy's difference over 1 R, which meets region 5's
    // above the end without a step, stands.)
    if (steamTablesSelected() || !(tK >= tav::If97Region1FromK && T + 1.0 < If97EndK * 1.8) ||
        !(pMPa > 0.0 && P <= MaxPsia))
        return false;
    if (tK < tav::If97Region1ToK && pMPa > tav::waterIf97SaturationMPa(tK))
        return false;
    // The slope of IF97's enthalpy over 0.01 K about T: within 1e-6 of its derivative wherever
    // the heat capacity does not turn within that step (close to the critical point it turns
    // over a kelvin, where a difference over 1 R missed it by per cent). The step stays inside
    // the vapour region at its lower and saturation ends.
    double lower = std::max(tK - 0.005, tav::If97Region1FromK);
    const double hi = tK + 0.005;
    if (lower < tav::If97Region1ToK && tav::waterIf97SaturationMPa(lower) < pMPa)
        lower = tK;
    const tav::SteamState a = tav::steamIf97(lower, pMPa), b = tav::steamIf97(hi, pMPa);
    if (!(a.v > 0.0 && b.v > 0.0))
        return false;
    *cp = WaterMw * (b.h - a.h) / (hi - lower) / 4.1868; // from kJ/kg
    return *cp > 0.0;
}

bool steamTableTemperatures(double* lowR, double* highR, double P)
{
    if (!steamTablesSelected() || posit.p62 < 0 || posit.p62 >= nc)
        return false;
    // The library's hot vapour (region 5) reaches 2273.15 K; above 1073.15 K only up to 50 MPa,
    // which the library itself refuses by name.
    *lowR = tav::If97Region1FromK * tav::RankinePerKelvin;
    *highR = (P > Region5MaxPsia * (1.0 + 1e-6) ? If97EndK : tav::If97Region5EndK) *
             tav::RankinePerKelvin;
    return true;
}

bool steamTableSaturationTemperature(double P, double* tR)
{
    if (!steamTablesSelected() || posit.p62 < 0 || posit.p62 >= nc)
        return false;
    const double pMPa = P * tav::MPaPerPsia;
    if (!(pMPa >= 611.213e-6 && pMPa < 22.064))
        return false;
    *tR = tav::waterIf97SaturationK(pMPa) * tav::RankinePerKelvin;
    return *tR > 0.0;
}

void sstm(double P, double T, float* s)
{
    if (steamTablesSelected()) {
        double perLb = 0.0;
        *s = 0.0f;
        if (tav::steamTableValue(tav::SteamTableFunction::SSteam, P, T, &perLb))
            *s = static_cast<float>(WaterMw * perLb - (mixtureBasis() ? MixtureEntropyShift : 0.0));
        return;
    }
    // Past its saturation pressure the steam's entropy is the saturated vapour's less the ideal
    // gas's R ln(P / Psat).
    const SteamTerms k = steamTerms(P, T);
    const double tau = k.tau, p = equationPressure(k);
    const double s1 = tau * (k.B0 - k.D1);
    const double s2 = tau * (tau * k.B0 * k.B0 * k.g1 - k.D2);
    const double s3 = tau * (std::pow(tau, 3) * std::pow(k.B0, 4) * k.g2 - k.D3);
    const double s4 = tau * (-std::pow(tau, 12) * std::pow(k.B0, 13) * k.g3 - k.D4);
    const double ds = -0.043557 * (4.55504 * std::log(k.p) + s1 * p + s2 * p * p / 2.0 +
                                   s3 * std::pow(p, 4) / 4.0 + s4 * std::pow(p, 13) / 13.0);
    const double s0 = 0.43 * (1.472 * std::log(1.0 / tau) + 0.00075566 / tau - 47.8365 * tau);
    double value = WaterMw * (s0 + ds - 4.320129) / tav::RankinePerKelvin - 193.84788 +
                   (nc == 1 ? 230.6843 : 190.188);
    checkIf97Range(T, P);
    if (double pIf97 = 0.0; subcriticalIf97Pressure(T, P, &pIf97)) {
        const double from = std::max(T, Region1FromR);
        const double pMPa = P * tav::MPaPerPsia;
        *s = static_cast<float>(WaterMw * tav::steamIf97(from / tav::RankinePerKelvin, pIf97).s /
                                    4.1868 -
                                (nc != 1 ? MixtureEntropyShift : 0.0) -
                                (pMPa > pIf97 ? 1.98588 * std::log(pMPa / pIf97) : 0.0) -
                                8.1072 * std::log(from / std::max(T, 1.0)));
        return;
    }
    // Beyond 100 MPa less the ideal gas's R ln(P / 100 MPa).
    auto if97Entropy = [&](double at, double pAt) {
        double own = WaterMw * if97Steam(at, pAt).s / 4.1868 -
                     1.98588 * std::log(std::max(pAt, MaxPsia) / MaxPsia);
        return nc != 1 ? own - MixtureEntropyShift : own;
    };
    if (T / tav::RankinePerKelvin >= If97EndK) {
        const auto fromRegion2 = [&](double tAt, double pAt) {
            return beyondIf97Entropy(tAt, pAt, if97Entropy(If97EndK * 1.8, pAt));
        };
        value = hotSteam(T, P, fromRegion2, if97Entropy, nc != 1 ? MixtureEntropyShift : 0.0,
                         &tav::SteamState::s, 4.1868, beyondIf97Entropy, true);
    } else if (const double w = if97Weight(T / tav::RankinePerKelvin); w > 0.0)
        value = w * if97Entropy(T, P) + (1.0 - w) * value;
    *s = static_cast<float>(value);
}

namespace {

/// Consults the range table at liquid water compressed past 100 MPa, the end of IAPWS-IF97's
/// liquid, where its properties are taken at 100 MPa: the table warns once a run, naming the
/// state only where a stream or holdup of the run reaches it (a flash's trials go unsaid).
void warnPastRegion1(double P)
{
    (void)tav::consultRange(tav::RangeProperty::CompressedWaterP, posit.p62, P * tav::MPaPerPsia);
}

/// Liquid water's enthalpy [Btu/lbmol] at P and T by the engine's own formulas: the integral
/// from 273.15 K of the saturated liquid's heat capacity 52634 + 241.19 T - 0.85085 T^2 +
/// 0.001 T^3 [J/(kmol K)], with the water-pressure option the Lee-Kesler departure of the liquid
/// at P less that at the vapour pressure. The previous engine's and the option's liquid; below
/// 273.15 K the default model's rise from there.
double liquidEnthalpyByFormula(double P, double T)
{
    const double tK = T / tav::RankinePerKelvin;
    const auto poly =
        static_cast<float>(52634.0 + tK * (120.595 + tK * (-0.2836166666666667 + tK * 0.00025)));
    double value = 0.000429945 * tK * poly - 8163.056;
    if (mixtureBasis())
        value -= MixtureEnthalpyShift;
    const short w = posit.p62;
    if (HwtrP && !tav::previousEngineRules() && w >= 0 && w < nc && cmp[w]) {
        const CP_RECORD& c = *cmp[w];
        const double Tr = T / c.tc;
        const double Pv = vp(w, T);
        auto departure = [&](double Pr) {
            double Z = 0, dH = 0, dS = 0, lphi = 0, dCp = 0, dCv = 0;
            leekes(Tr, Pr, c.omega, 0, &Z, &dH, &dS, &lphi, &dCp, &dCv, 1);
            return dH;
        };
        value += 1.987 * c.tc * (departure(P / c.pc) - departure(Pv / c.pc));
    }
    return value;
}

/// Liquid water's entropy [Btu/(lbmol R)] at P and T by the engine's own formulas: the integral
/// of Cp/T of hwtr's heat capacity from 273.15 K, so that dH = T dS at constant pressure. The
/// constant is 32 F's value on the steam-table basis (0 for water alone, less 40.4963 on the
/// mixture basis).
double liquidEntropyByFormula(double T)
{
    const double tK = std::max(T / tav::RankinePerKelvin, 1.0), t0 = 273.15;
    const double integral = 52634.0 * std::log(tK / t0) + 241.19 * (tK - t0) -
                            0.85085 / 2.0 * (tK * tK - t0 * t0) +
                            0.001 / 3.0 * (tK * tK * tK - t0 * t0 * t0);
    return 0.000429945 / tav::RankinePerKelvin * integral + WaterMw * -2.0445 - 193.84788 +
           (nc == 1 ? 230.6843 : 190.188);
}

/// Where the default model's liquid water at a state comes from.
enum class LiquidRoute
{
    Formula,   ///< below 273.15 K (and outside the default model): the engine's own formulas
    Region1,   ///< IAPWS-IF97 region 1, 273.15 K to 623.15 K
    Region3,   ///< region 3's liquid above 623.15 K
    Stretched, ///< 623.15 K to the critical temperature, below the least pressure of a liquid
    OneFluid,  ///< above the critical temperature outside region 3: the steam functions' fluid
};

/// A liquid state by IAPWS-IF97 on its basis: v [m3/kg], h [kJ/kg], s [kJ/(kg K)], and its
/// heat capacity [kJ/(kg K)] where the route gives it (0 where it is the enthalpy's slope).
struct LiquidIf97
{
    tav::SteamState at;
    double cp = 0.0;
};

/// Region 3's liquid at T [K] and p [MPa] (held at 100 MPa above it). Regions 1 and 3 meet at
/// 623.15 K within the formulation's consistency (0.03 kJ/kg, 0.003 % in volume), not exactly:
/// region 3 carries region 1's difference from it at 623.15 K, faded smoothly (without a step in
/// its slope either) to nothing at 643.15 K, so that the liquid has no step at 623.15 K. False
/// where region 3 has no liquid at T and p.
bool region3Liquid(double tK, double pMPa, LiquidIf97& out)
{
    const double p = std::min(pMPa, tav::If97Region1MaxMPa);
    tav::SteamState at, from;
    double cp = 0.0, cpFrom = 0.0;
    if (!tav::waterIf97Region3Liquid(tK, p, at, &cp) ||
        !tav::waterIf97Region3Liquid(tav::If97Region1ToK, p, from, &cpFrom))
        return false;
    const tav::SteamState r1 = tav::waterIf97Region1(tav::If97Region1ToK, p);
    const double u = std::clamp((tK - tav::If97Region1ToK) / 20.0, 0.0, 1.0);
    const double kept = 1.0 - u * u * (3.0 - 2.0 * u);
    out.at = {at.v * (1.0 + (r1.v / from.v - 1.0) * kept), at.h + (r1.h - from.h) * kept,
              at.s + (r1.s - from.s) * kept};
    out.cp = cp;
    return true;
}

/// The least pressure [MPa] at which region 3 has a liquid at T [K] between 623.15 K and the
/// critical temperature: the boundary with region 2, or nearer the critical point the end of
/// the liquid's side of the isotherm (its spinodal), by bisection between 16.3 MPa (below the
/// boundary at 623.15 K, which rises with the temperature) and the saturation pressure.
double region3LeastLiquidMPa(double tK)
{
    // A column's stages ask at the same temperatures over and over: the last answer is kept.
    thread_local double lastK = 0.0, lastMPa = 0.0;
    if (tK == lastK)
        return lastMPa;
    LiquidIf97 l;
    double lo = 16.3, hi = tav::waterIf97SaturationMPa(tK);
    if (!region3Liquid(tK, hi, l))
        hi = 22.3; // above the critical pressure
    for (int it = 0; it < 40; ++it) {
        const double mid = 0.5 * (lo + hi);
        (region3Liquid(tK, mid, l) ? hi : lo) = mid;
    }
    lastK = tK;
    lastMPa = hi;
    return hi;
}

/// The saturated liquid of region 1 at T [K] (273.15 K to 623.15 K).
tav::SteamState saturatedRegion1(double tK)
{
    return tav::waterIf97Region1(tK, tav::waterIf97SaturationMPa(tK));
}

/// Region 1's liquid at T [K] (273.15 K to 623.15 K) and p [MPa] (held at 100 MPa above it),
/// with its heat capacity. Below the saturation pressure region 1 carried on is no liquid's
/// (from some 540 K its enthalpy rises as the pressure falls: 3,100 kJ/kg above the saturated
/// liquid's at 623.15 K and 3.3 MPa): there the liquid is the saturated one's Gibbs energy
/// carried on with its volume, g = g_s(T) + v_s(T) (p - p_s(T)), whose enthalpy is h_s + (v_s -
/// T dv_s/dT) (p - p_s) and entropy s_s - dv_s/dT (p - p_s), the slope dv_s/dT taken along the
/// saturation line; its volume the saturated liquid's, and its heat capacity the enthalpy's
/// slope (0 here).
LiquidIf97 region1Liquid(double tK, double pMPa)
{
    LiquidIf97 out;
    const double p = std::min(pMPa, tav::If97Region1MaxMPa);
    const double ps = tav::waterIf97SaturationMPa(tK);
    if (p >= ps) {
        out.at = tav::waterIf97Region1(tK, p);
        out.cp = tav::waterIf97Region1Cp(tK, p);
        return out;
    }
    const double d = 0.01;
    const double lo = std::max(tK - d, tav::If97Region1FromK);
    const double hi = std::min(tK + d, tav::If97Region1ToK);
    const double slope = (saturatedRegion1(hi).v - saturatedRegion1(lo).v) / (hi - lo);
    const tav::SteamState sat = tav::waterIf97Region1(tK, ps);
    const double dp = 1000.0 * (p - ps); // kPa: kJ per m3
    out.at = {sat.v, sat.h + (sat.v - tK * slope) * dp, sat.s - slope * dp};
    return out;
}

/// The default model's liquid water at T [R] and P [psia] by IAPWS-IF97, on its basis. Region 1
/// from 273.15 K to 623.15 K at any pressure (below the saturation pressure the metastable
/// liquid, so that the enthalpy and entropy are one Gibbs energy's; the volume there held at the
/// saturated liquid's). Above 623.15 K region 3's liquid where it has one; below its least
/// pressure at T (up to the critical temperature) the liquid there, with region 1's change at
/// 623.15 K from that pressure to P, so that the liquid meets both without a step. Above the
/// critical temperature outside region 3 the one fluid, which the steam functions give. Past
/// 100 MPa the properties of 100 MPa, with a warning of the run.
LiquidRoute liquidWater(double T, double P, LiquidIf97& out)
{
    out = {};
    if (tav::previousEngineRules() || HwtrP)
        return LiquidRoute::Formula;
    // (273.15 K in R, 491.67, counts as region 1's though its quotient may fall short of it.)
    double tK = T / tav::RankinePerKelvin;
    if (T >= Region1FromR)
        tK = std::max(tK, tav::If97Region1FromK);
    const double pMPa = std::max(P * tav::MPaPerPsia, 1e-6);
    if (tK < tav::If97Region1FromK)
        return LiquidRoute::Formula;
    if (pMPa > tav::If97Region1MaxMPa && tK <= tav::If97Region3ToK)
        warnPastRegion1(P);
    if (tK <= tav::If97Region1ToK) {
        out = region1Liquid(tK, pMPa);
        return LiquidRoute::Region1;
    }
    if (region3Liquid(tK, pMPa, out))
        return LiquidRoute::Region3;
    if (tK >= CriticalK)
        return LiquidRoute::OneFluid;
    const double least = region3LeastLiquidMPa(tK);
    if (!region3Liquid(tK, least, out))
        return LiquidRoute::OneFluid;
    const tav::SteamState a = region1Liquid(tav::If97Region1ToK, std::min(pMPa, least)).at;
    const tav::SteamState b = region1Liquid(tav::If97Region1ToK, least).at;
    out.at.h += a.h - b.h;
    out.at.s += a.s - b.s;
    out.cp = 0.0;
    return LiquidRoute::Stretched;
}

/// Below 273.15 K and from 623.15 K where no liquid exists, above 1 MPa (where compression moves
/// the volume by more than 0.05 %), the run says that the liquid is past its range.
void consultLiquidRange(LiquidRoute route, double T, double P)
{
    if ((route == LiquidRoute::Formula || route == LiquidRoute::Stretched) &&
        P * tav::MPaPerPsia > 1.0)
        tav::consultRange(tav::RangeProperty::CompressedWaterT, posit.p62,
                          T / tav::RankinePerKelvin);
}

double mixtureEnthalpyShift()
{
    return mixtureBasis() ? MixtureEnthalpyShift : 0.0;
}

double mixtureEntropyShift()
{
    return mixtureBasis() ? MixtureEntropyShift : 0.0;
}

/// The molar mass of the job's water [lb/lbmol].
double waterMolarMass()
{
    const short w = posit.p62;
    return w >= 0 && w < nc && cmp[w] && cmp[w]->mw > 0.0f ? double(cmp[w]->mw) : WaterMw;
}

/// Region 1's heat capacity at 273.15 K and P [psia] over the formula's there (at the saturation
/// pressure it is 1.002; compressed to 100 MPa 0.925).
double belowRegion1Scale(double P)
{
    LiquidIf97 l;
    liquidWater(Region1FromR, P, l);
    const double own = WaterMw * l.cp / 4.1868;
    const double formula = (liquidEnthalpyByFormula(P, Region1FromR + 0.01) -
                            liquidEnthalpyByFormula(P, Region1FromR - 0.01)) /
                           0.02;
    return own > 0.0 && formula > 0.0 ? own / formula : 1.0;
}

} // namespace

bool liquidWaterFollowsIf97()
{
    return !tav::previousEngineRules() && !HwtrP;
}

bool waterLiquidVolume(double T, double P, double* v)
{
    if (!liquidWaterFollowsIf97())
        return false;
    LiquidIf97 l;
    const LiquidRoute route = liquidWater(T, P, l);
    consultLiquidRange(route, T, P);
    if (route == LiquidRoute::OneFluid) {
        *v = vol_steam(T, P) * waterMolarMass();
        return true;
    }
    // Below 273.15 K the volume at 273.15 K.
    if (route == LiquidRoute::Formula)
        liquidWater(Region1FromR, P, l);
    *v = 16.018463 * waterMolarMass() * l.at.v; // ft3/lbmol in one m3/kg
    return true;
}

bool waterLiquidCp(double T, double P, double* cp)
{
    if (steamTablesSelected())
        return false;
    LiquidIf97 l;
    switch (liquidWater(T, P, l)) {
    case LiquidRoute::Region1:
    case LiquidRoute::Region3:
        *cp = WaterMw * l.cp / 4.1868;
        return l.cp > 0.0;
    case LiquidRoute::OneFluid:
        return steamIf97Cp(P, T, cp);
    default:
        return false;
    }
}

void hwtr(double P, double T, double* h)
{
    if (steamTablesSelected()) {
        double perLb = 0.0;
        *h = 0.0;
        if (tav::steamTableValue(tav::SteamTableFunction::HWater, P, T, &perLb))
            *h = WaterMw * perLb - mixtureEnthalpyShift();
        return;
    }
    LiquidIf97 l;
    switch (liquidWater(T, P, l)) {
    case LiquidRoute::OneFluid:
        hsteam(P, T, h);
        return;
    case LiquidRoute::Formula:
        if (liquidWaterFollowsIf97()) {
            // Below 273.15 K the formula's change from region 1's liquid there, scaled to
            // region 1's heat capacity there so that the slope has no step either.
            liquidWater(Region1FromR, P, l);
            *h = WaterMw * l.at.h / 2.326 - mixtureEnthalpyShift() +
                 belowRegion1Scale(P) *
                     (liquidEnthalpyByFormula(P, T) - liquidEnthalpyByFormula(P, Region1FromR));
        } else {
            *h = liquidEnthalpyByFormula(P, T);
        }
        return;
    default:
        *h = WaterMw * l.at.h / 2.326 - mixtureEnthalpyShift();
        return;
    }
}

void swtr(double P, double T, float* s)
{
    if (steamTablesSelected()) {
        double perLb = 0.0;
        *s = 0.0f;
        if (tav::steamTableValue(tav::SteamTableFunction::SWater, P, T, &perLb))
            *s = static_cast<float>(WaterMw * perLb - mixtureEntropyShift());
        return;
    }
    LiquidIf97 l;
    switch (liquidWater(T, P, l)) {
    case LiquidRoute::OneFluid:
        sstm(P, T, s);
        return;
    case LiquidRoute::Formula:
        if (liquidWaterFollowsIf97()) {
            liquidWater(Region1FromR, P, l);
            *s = static_cast<float>(WaterMw * l.at.s / 4.1868 - mixtureEntropyShift() +
                                    belowRegion1Scale(P) * (liquidEntropyByFormula(T) -
                                                            liquidEntropyByFormula(Region1FromR)));
        } else {
            *s = static_cast<float>(liquidEntropyByFormula(T));
        }
        return;
    default:
        *s = static_cast<float>(WaterMw * l.at.s / 4.1868 - mixtureEntropyShift());
        return;
    }
}
