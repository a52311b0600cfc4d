// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Debye-Hueckel constant, Pitzer-Debye-Hueckel long-range term and Born correction.
#include "engine/thermo/ElectrolyteLongRange.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/thermo/ElectrolyteNrtl.h"
#include "engine/thermo/ElectrolyteResults.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/Pitzer.h"
#include "engine/thermo/TableModels.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

/// Entry i of a per-ion or per-solvent table, 0 beyond its end.
double entry(const std::vector<double>& v, short i)
{
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0.0;
}

// A_phi of water against t [C] at the saturation pressure.
float s_dhT[28] = {0.01f, 10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110, 120, 130,
                   140,   150, 160, 170, 180, 190, 200, 220, 240, 260, 280, 300, 325, 350};
float s_dhA[28] = {0.377f,  0.382f,  0.3878f, 0.3944f, 0.4017f, 0.4098f, 0.4185f,
                   0.4279f, 0.438f,  0.4488f, 0.4603f, 0.4725f, 0.4855f, 0.4992f,
                   0.5137f, 0.5291f, 0.5454f, 0.5627f, 0.581f,  0.6005f, 0.6212f,
                   0.667f,  0.72f,   0.7829f, 0.8596f, 0.9576f, 1.1323f, 1.4436f};

constexpr double MaxT = 1121.67; // R, the top of the table (350 C)
constexpr double Rho = 14.9;     // closest approach of the Pitzer-Debye-Hueckel term
constexpr double WaterMolesPerKg = 55.50621669626999;
constexpr double Charge = 4.80298e-10;   // electronic charge, esu
constexpr double Boltzmann = 1.3805e-16; // erg/K

double waterDielectric(double tk)
{
    tk = std::min(tk, 679.52);
    return 305.7 * pexp(-pexp(0.01875 * tk - 12.741) - tk / 219.0);
}

} // namespace

float dhcx(double T, short mode)
{
    T = std::min(T, MaxT);
    const double tk = T / tav::RankinePerKelvin;
    if (mode == 1) {
        float a = 0.0f;
        quafit(tk - 273.15, &a, 28, s_dhT, s_dhA);
        return a;
    }
    const double u = pexp((tk - 273.15) / 273.15);
    return static_cast<float>(-61.44534 * u + 2.864468 * u * u + 183.5379 * std::log(tk / 273.15) -
                              0.6820223 * (tk - 273.15) + 0.0007875695 * (tk * tk - 74610.9225) +
                              16104.344922 / tk);
}

void solvent_dielectric(const double* xs, double T, double, double* epsMix, double* epsWater)
{
    const double tk = std::min(T / tav::RankinePerKelvin, 679.52);
    const double ew = waterDielectric(tk);
    *epsWater = ew;
    double sum = 0.0, weighted = 0.0;
    for (short s = 0; s < nsolv; ++s) {
        double es = ew;
        if (s != is_water) {
            const double cm = entry(Cm, s);
            es = entry(Am, s) + entry(Bm, s) * (1.0 / tk - (cm != 0.0 ? 1.0 / cm : 0.0));
            if (!(es > 1e-20))
                es = ew;
        }
        sum += xs[s];
        weighted += xs[s] * es;
    }
    *epsMix = sum > 0.0 ? weighted / sum : ew;
}

void enrtl_long_range(const double* xs,
                      const double* xc,
                      const double* xa,
                      double T,
                      double P,
                      double* lrSolvent,
                      double* lrCation,
                      double* lrAnion)
{
    double I = 0.0;
    for (short c = 0; c < ncation; ++c)
        I += xc[c] * entry(zc, c) * entry(zc, c);
    for (short a = 0; a < nanion; ++a)
        I += xa[a] * entry(za, a) * entry(za, a);
    I *= 0.5;
    const double Aphi = dhcx(T, 2);
    const double S = std::sqrt(WaterMolesPerKg);
    const double rootI = std::sqrt(I), denom = 1.0 + Rho * rootI;
    *lrSolvent = 2.0 * S * Aphi * I * rootI / denom;
    const auto ionTerm = [&](double z) {
        return -S * Aphi *
               ((2.0 * z * z / Rho) * std::log(denom) + (z * z * rootI - 2.0 * I * rootI) / denom);
    };
    for (short c = 0; c < ncation; ++c)
        lrCation[c] = ionTerm(entry(zc, c));
    for (short a = 0; a < nanion; ++a)
        lrAnion[a] = ionTerm(entry(za, a));
    // The previous engine's model has no Born term.
    if (nsolv <= 1 || tav::previousEngineRules())
        return;
    double em = 0.0, ew = 0.0;
    solvent_dielectric(xs, T, P, &em, &ew);
    const double tk = T / tav::RankinePerKelvin;
    const double W = Charge * Charge / (2.0 * Boltzmann * tk) * (1.0 / em - 1.0 / ew) / 100.0;
    // An ion without a radius gets no Born term rather than an infinite one.
    for (short c = 0; c < ncation; ++c)
        if (entry(rc, c) != 0.0)
            lrCation[c] += W * entry(zc, c) * entry(zc, c) / entry(rc, c);
    for (short a = 0; a < nanion; ++a)
        if (entry(ra, a) != 0.0)
            lrAnion[a] += W * entry(za, a) * entry(za, a) / entry(ra, a);
}

void Update_Gamma(float* flows,
                  double* species,
                  double T,
                  double P,
                  double* lnSolvent,
                  double* lnCation,
                  double* lnAnion,
                  float* lnGam)
{
    const short ns = nspecies;
    for (short i = 0; i < ns; ++i)
        lnGam[i] = 0.0f;
    if (pos_h2o < 0 || pos_h2o >= ns || !(species[pos_h2o] > 0.0))
        return;
    if (elec_method == 1 || elec_method == 3) {
        const short savedSimple = elec_simple;
        elec_simple = 0;
        nrtlOfLiquid(species, flows, T, P, lnSolvent, lnCation, lnAnion);
        elec_simple = savedSimple;
        for (short i = 0; i < ns; ++i)
            lnGam[i] = static_cast<float>(std::log(std::max(double(gam[i]), 1e-30)));
        return;
    }
    const double kgWater = species[pos_h2o] / 55.50837;
    std::vector<double> m(static_cast<size_t>(ns));
    for (short i = 0; i < ns; ++i)
        m[static_cast<size_t>(i)] = i == pos_h2o ? 1.0 : species[i] / kgWater;
    std::vector<float> g(static_cast<size_t>(ns), 1.0f);
    get_tbip(T);
    G_pitzer(m.data(), T, g.data());
    for (short i = 0; i < ns; ++i)
        lnGam[i] = static_cast<float>(std::log(double(g[static_cast<size_t>(i)])));
}
