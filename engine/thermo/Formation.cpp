// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Formation properties, reaction equilibrium constants and liquid Gibbs energies.
#include "engine/thermo/Formation.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/LiquidStandardState.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <cmath>

short UseVapOnly = 1;

namespace {

constexpr double T0 = 536.67;
constexpr double TRefK = 298.15;
constexpr double JPerKmol = 0.000429945;

/// Heat-capacity coefficients of a data source: six values and the factor to Btu/lbmol.
struct CpSource
{
    double a[6] = {};
    double factor = 0.0;
};

bool hasLiquidCp(short i)
{
    return cmp[i]->dlhc[0] != 0.0f;
}

CpSource componentSource(short i, short phase)
{
    CpSource s;
    if (CompIsSolidState(i) && chd[i]) {
        for (int k = 0; k < 5; ++k)
            s.a[k] = chd[i]->dshc[k];
        s.factor = JPerKmol;
    } else if (phase > 0 || !hasLiquidCp(i) || UseVapOnly) {
        for (int k = 0; k < 6; ++k)
            s.a[k] = cmp[i]->ighc[k];
        s.factor = 1.8;
    } else {
        for (int k = 0; k < 5; ++k)
            s.a[k] = cmp[i]->dlhc[k];
        s.factor = JPerKmol;
    }
    return s;
}

double hIntegral(const CpSource& s, double T)
{
    const double t = T / tav::RankinePerKelvin;
    const double* a = s.a;
    return s.factor * t *
           (a[0] +
            t * (a[1] / 2 + t * (a[2] / 3 + t * (a[3] / 4 + t * (a[4] / 5 + t * a[5] / 6)))));
}

double sIntegral(const CpSource& s, double T)
{
    const double t = T / tav::RankinePerKelvin;
    const double* a = s.a;
    return s.factor *
           (a[0] * t * std::log(t) + a[1] * t * t / 2 + a[2] * std::pow(t, 3) / 6 +
            a[3] * std::pow(t, 4) / 12 + a[4] * std::pow(t, 5) / 20 + a[5] * std::pow(t, 6) / 30);
}

/// The component that a molecular species stands for, or -1.
short componentOfSpecies(short k)
{
    for (short i = 0; i < nc; ++i)
        if (comp_map[i] == k)
            return i;
    return -1;
}

CpSource speciesSource(short k)
{
    CpSource s;
    const ION_DATA* d = ion_prop[k];
    const double kopp = cp_kopp ? cp_kopp[k] : 0.0;
    if (d && d->sptype == 1) {
        s.a[0] = d->p58 > 0.0f ? d->p58 : (kopp > 0.0 ? kopp : 0.0);
        s.factor = 1.8;
    } else if (d && d->charge != 0.0f) {
        s.a[0] = kopp;
        s.factor = 1.8;
    } else {
        const short i = componentOfSpecies(k);
        if (i >= 0)
            for (int m = 0; m < 5; ++m)
                s.a[m] = cmp[i]->dlhc[m];
        s.factor = JPerKmol;
    }
    return s;
}

/// Gibbs energy (or entropy) from the formation values and the heat-capacity integrals.
double liquidFunction(
    double Hf, double Gf, double h0, double s0, double h, double s, double T, bool entropy)
{
    const double H0 = Hf - h0;
    const double J = (H0 - Gf - s0) / T0;
    const double G = H0 - J * T - s;
    if (!entropy)
        return G;
    const double H = Hf + h - h0;
    return (H - G) / T;
}

double componentLiquid(short i, double T, bool entropy)
{
    if (i < 0 || i >= nc)
        return 0.0;
    double Hf = 0.0, Gf = 0.0;
    const short k = nspecies > 0 ? comp_map[i] : static_cast<short>(-1);
    if (k >= 0 && ion_prop[k]) {
        Hf = ion_prop[k]->hf * 1.8;
        Gf = ion_prop[k]->gf * 1.8;
    } else {
        Hf = cmp[i]->hf - (CompIsSolidState(i) ? 0.0 : xlatent(i, T0));
        Gf = CalcGformLiq(i, cmp[i]->gf);
    }
    const short saved = UseVapOnly;
    UseVapOnly = 0;
    const double h0 = hidiXX(i, T0, 0), s0 = sidiX(i, T0, 0), s = sidiX(i, T, 0),
                 h = hidiXX(i, T, 0);
    UseVapOnly = saved;
    return liquidFunction(Hf, Gf, h0, s0, h, s, T, entropy);
}

double speciesLiquid(short k, double T, bool entropy)
{
    if (k < 0 || k >= nspecies || !ion_prop[k])
        return 0.0;
    const double Hf = ion_prop[k]->hf * 1.8, Gf = ion_prop[k]->gf * 1.8;
    return liquidFunction(Hf, Gf, Species_hidiXX(k, T0), Species_sidiX(k, T0), Species_hidiXX(k, T),
                          Species_sidiX(k, T), T, entropy);
}

} // namespace

double hidiXX(short i, double T, short phase)
{
    return hIntegral(componentSource(i, phase), T);
}

double sidiX(short i, double T, short phase)
{
    return sIntegral(componentSource(i, phase), T);
}

double CalcGformLiq(short i, double Gf)
{
    if (CompIsSolidState(i))
        return Gf;
    const double pv = vp(i, T0);
    if (pv <= 0.0)
        return Gf;
    return (Gf * 0.000555556 - std::log(14.696 / pv) * 592.42405 * 0.001) / 0.000555556;
}

namespace {

/// Whether component i enters a reaction's constant as a gas: the standard state the system holds
/// for it (tav::gasStandardState, the published tables' where it has them), the one the Gibbs
/// reactor takes, in place of its raw heat-capacity polynomial.
bool standardGas(short i, short phase)
{
    return !(CompIsSolidState(i) && chd[i]) && (phase > 0 || !hasLiquidCp(i) || UseVapOnly);
}

/// The term of gas i in the sum of CalcKrxnFromGibbs at T [R]: minus its Gibbs energy from its
/// enthalpy and entropy at 298.15 K.
double gasGibbsTerm(short i, double T)
{
    const tav::GasStandardState st = tav::gasStandardState(i, T / tav::RankinePerKelvin);
    return -(st.h - T * st.s);
}

/// Whether component i enters a liquid reaction's constant with the published liquid standard
/// state (tav::liquidFormation): the estimate from its gas less RT ln(P0 / p_sat) left the
/// esterification of ethanol 2.7 kJ/mol off (K 127 where the liquids give 7.9).
bool publishedLiquid(short i, short phase)
{
    double hf = 0.0, gf = 0.0;
    return phase == 0 && !tav::previousEngineRules() && !CompIsSolidState(i) &&
           tav::liquidFormation(i, hf, gf);
}

/// The term of published liquid i in the sum of CalcKrxnFromGibbs at T [R].
double liquidGibbsTerm(short i, double T)
{
    double h = 0.0, s = 0.0;
    tav::liquidFromReference(i, T / tav::RankinePerKelvin, h, s);
    return -(h - T * s);
}

} // namespace

void ReactionPrecalc(short phase, float* nu, double* sumHf, double* sumGf, double* dH0, double* J)
{
    double sh = 0.0, sg = 0.0, hi = 0.0, si = 0.0;
    for (short i = 0; i < nc; ++i) {
        if (nu[i] == 0.0f)
            continue;
        double hl = 0.0, gl = 0.0;
        if (publishedLiquid(i, phase) && tav::liquidFormation(i, hl, gl)) {
            // Its enthalpy and entropy are taken from 298.15 K: no terms there.
            sh += nu[i] * hl;
            sg += nu[i] * gl;
            continue;
        }
        if (standardGas(i, phase)) {
            // Its enthalpy and entropy are taken from 298.15 K: no terms there.
            const tav::GasStandardState st = tav::gasStandardState(i, TRefK);
            sh += nu[i] * st.hf;
            sg += nu[i] * st.gf;
            continue;
        }
        double hf = cmp[i]->hf, gf = cmp[i]->gf;
        if (!(phase > 0 || !hasLiquidCp(i) || UseVapOnly)) {
            hf -= CompIsSolidState(i) ? 0.0 : xlatent(i, T0);
            gf = CalcGformLiq(i, gf);
        }
        sh += nu[i] * hf;
        sg += nu[i] * gf;
        hi += nu[i] * hidiXX(i, T0, phase);
        si += nu[i] * sidiX(i, T0, phase);
    }
    *sumHf = sh;
    *sumGf = sg;
    *dH0 = sh - hi;
    *J = (*dH0 - sg - si) / T0;
}

double
CalcKrxnFromGibbs(short phase, double T, double, float* nu, double, double, double dH0, double J)
{
    double dG = dH0 - J * T;
    for (short i = 0; i < nc; ++i)
        if (nu[i] != 0.0f)
            dG -= nu[i] * (publishedLiquid(i, phase) ? liquidGibbsTerm(i, T)
                           : standardGas(i, phase)   ? gasGibbsTerm(i, T)
                                                     : sidiX(i, T, phase));
    if (phase == 0)
        for (short i = 0; i < nc; ++i) {
            if (nu[i] == 0.0f || CompIsSolidState(i) || !(!hasLiquidCp(i) || UseVapOnly) ||
                publishedLiquid(i, phase))
                continue;
            const double pv = vp(i, T);
            if (pv > 0.0)
                dG += nu[i] * (-1.987 * (T / tav::RankinePerKelvin) * std::log(14.696 / pv) *
                               0.001 / 0.000555556);
        }
    // The gas constant in Btu/(lbmol R), 8.314462618 / 4.1868; the previous engine's 1.987.
    const double R = tav::previousEngineRules() ? 1.987 : 8.314462618 / 4.1868;
    return pexp(-dG / (R * T));
}

double GetCompLiquidEntropy(short i, double T, double)
{
    return componentLiquid(i, T, true);
}

double GetCompLiquidGibbsE(short i, double T, double)
{
    return componentLiquid(i, T, false);
}

double GetSpeciesLiquidEntropy(short k, double T, double)
{
    return speciesLiquid(k, T, true);
}

double GetSpeciesLiquidGibbsE(short k, double T, double)
{
    return speciesLiquid(k, T, false);
}

double Species_hidiXX(short k, double T)
{
    if (k < 0 || k >= nspecies)
        return 0.0;
    return hIntegral(speciesSource(k), T);
}

double Species_sidiX(short k, double T)
{
    if (k < 0 || k >= nspecies)
        return 0.0;
    return sIntegral(speciesSource(k), T);
}
