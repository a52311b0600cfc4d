// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pitzer activity coefficients, water activity and the temperature functions of beta0.
#include "engine/thermo/Pitzer.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobreset.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteLongRange.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

short Pitzer_OR = 0;
long p_count = 0;

namespace {

const bool s_resetRegistered = [] {
    tav::registerJobReset([] {
        Pitzer_OR = 0;
        p_count = 0;
    });
    return true;
}();

constexpr double MinT = 480.0; // R: the parameters are evaluated at 480 R below it
constexpr double WaterKgPerMol = 0.0180153;
constexpr double DhB = 1.2; // Pitzer's b, kg^0.5 mol^-0.5

double charge(short s)
{
    return ion_prop[s] ? double(ion_prop[s]->charge) : 0.0;
}

bool solid(short s)
{
    return ion_prop[s] && ion_prop[s]->sptype == 1;
}

float pairValue(const std::vector<float>& v, size_t e)
{
    return e < v.size() ? v[e] : 0.0f;
}

/// g(x) = 2 (1 - (1 + x) e^-x) / x^2, 1 at x = 0.
double gFun(double x)
{
    return x > 1e-8 ? 2.0 * (1.0 - (1.0 + x) * std::exp(-x)) / (x * x) : 1.0;
}

/// h(x) / I with h(x) = 2 ((1 + x + x^2/2) e^-x - 1) / x^2; 0 for a solution without ions.
double hOverI(double x, double I)
{
    if (I <= 0.0 || x <= 1e-8)
        return 0.0;
    return 2.0 * ((1.0 + x + 0.5 * x * x) * std::exp(-x) - 1.0) / (x * x) / I;
}

} // namespace

void get_tbip(double T)
{
    if (elec_method != 0)
        return;
    const auto n = static_cast<size_t>(std::max<short>(nspecies, 0));
    if (b0.size() < n * n)
        b0.resize(n * n, 0.0f);
    const double t = std::max(T, MinT) / tav::RankinePerKelvin;
    for (size_t e = 0; e < n * n; ++e) {
        const double a = pairValue(b0a, e), b = pairValue(b0b, e), c = pairValue(b0c, e);
        const short form = e < eq_form.size() ? eq_form[e] : 0;
        if (form == 1)
            b0[e] = static_cast<float>(a + b * t + c * t * t);
        else if (form == 2)
            b0[e] = static_cast<float>(a + b / t);
        else
            b0[e] = static_cast<float>(a);
    }
    // Two neutral species interact with the mean of their own parameters.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (charge(short(i)) != 0.0 || charge(short(j)) != 0.0)
                continue;
            const float bii = b0[i * n + i], bjj = b0[j * n + j];
            if (bii != 0.0f && bjj != 0.0f)
                b0[i * n + j] = b0[j * n + i] = 0.5f * (bii + bjj);
        }
}

void G_pitzer(double* m, double T, float* gam)
{
    T = std::max(T, MinT);
    Pitzer_OR = 0;
    const double Imax = xdamp * 167.0;
    const short ns = nspecies;
    const auto n = static_cast<size_t>(std::max<short>(ns, 0));
    if (elec_simple) {
        for (short i = 0; i < ns; ++i)
            gam[i] = pexp(static_cast<size_t>(i) < S_Ln_Gam.size() ? S_Ln_Gam[size_t(i)] : 0.0);
        return;
    }
    if (elec_method == 2) {
        for (short i = 0; i < ns; ++i)
            gam[i] = 1.0f;
        return;
    }

    std::vector<double> mm(m, m + n), z(n, 0.0);
    for (short i = 0; i < ns; ++i) {
        z[size_t(i)] = charge(i);
        if (mm[size_t(i)] > 20.0)
            Pitzer_OR = 1;
    }
    const double Aphi = dhcx(T, 1);
    const auto ionicStrength = [&] {
        double I = 0.0;
        for (size_t i = 0; i < n; ++i)
            if (static_cast<short>(i) != pos_h2o)
                I += 0.5 * z[i] * z[i] * mm[i];
        return I;
    };
    double I = ionicStrength();
    // Beyond the ceiling the ions are diluted step by step.
    while (Imax > 0.0 && I > Imax) {
        for (size_t i = 0; i < n; ++i)
            if (z[i] != 0.0)
                mm[i] *= 0.95;
        I = ionicStrength();
    }
    const double s = std::sqrt(I);
    const double F0 = -Aphi * (s / (1.0 + DhB * s) + (2.0 / DhB) * std::log(1.0 + DhB * s));
    const double gB = gFun(2.0 * s), gBp = hOverI(2.0 * s, I);
    const double g14 = gFun(1.4 * s), h14 = hOverI(1.4 * s, I);
    const double g12 = gFun(12.0 * s), h12 = hOverI(12.0 * s, I);

    std::vector<double> B(n * n, 0.0), Bp(n * n, 0.0);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            const size_t e = i * n + j;
            const double p0 = pairValue(b0, e), p1 = pairValue(b1, e), p2 = pairValue(b2, e);
            if (i22 && z[i] * z[j] == -4.0) {
                B[e] = p0 + p1 * g14 + p2 * g12;
                Bp[e] = p1 * h14 + p2 * h12;
            } else {
                B[e] = p0 + p1 * gB;
                Bp[e] = p1 * gBp;
            }
        }
    double Zc = 0.0;
    for (size_t i = 0; i < n; ++i)
        if (z[i] > 0.0)
            Zc += z[i] * mm[i];
    const auto water = [&](size_t k) { return static_cast<short>(k) == pos_h2o; };
    double SC = 0.0, SBp = 0.0;
    for (size_t j = 0; j < n; ++j)
        for (size_t k = 0; k < n; ++k) {
            if (water(j) || water(k))
                continue;
            SC += mm[j] * mm[k] * pairValue(c0, j * n + k);
            SBp += mm[j] * mm[k] * Bp[j * n + k];
        }

    for (size_t i = 0; i < n; ++i) {
        double S1 = 0.0;
        for (size_t j = 0; j < n; ++j) {
            if (water(j))
                continue;
            S1 += 2.0 * B[i * n + j] * mm[j];
            const double c = pairValue(c0, i * n + j);
            if (c != 0.0)
                S1 += 2.0 * mm[j] * Zc * c;
        }
        const double S2 = std::fabs(z[i]) * SC + z[i] * z[i] * SBp;
        double S3 = 0.0;
        if (has_tbip && z[i] != 0.0)
            for (size_t j = 0; j < n; ++j)
                for (size_t k = 0; k < n; ++k)
                    if (z[j] != 0.0 && z[k] != 0.0)
                        S3 += mm[j] * mm[k] * pairValue(p_tip, (i * n + j) * n + k);
        const double lng = z[i] * z[i] * F0 + S1 + 0.5 * S2 + 0.5 * S3;
        float g = pexp(lng);
        if (g > 50.0f) {
            if (K_trace > 2) {
                DLL_dspmsg(" Fr = %g term2 = %g term3 = %g term4 = %g\n", z[i] * z[i] * F0, S1,
                           0.5 * S2, 0.5 * S3);
                DLL_dspmsg(" *** gam[%d] = %g, I_Strenth = %g\n", int(i), double(g), I);
            }
            g = 50.0f;
        }
        g = std::max(g, 1e-4f);
        if (z[i] == 0.0)
            g = std::max(g, 0.1f);
        gam[i] = g;
    }

    // Water activity from the osmotic coefficient, with the third virial coefficient of each pair
    // (Z C_ij, Z = sum |z| m) beside its second.
    if (pos_h2o >= 0 && pos_h2o < ns) {
        double sumM = 0.0, Z = 0.0;
        for (size_t i = 0; i < n; ++i) {
            if (water(i))
                continue;
            Z += std::fabs(z[i]) * mm[i];
            if (!solid(short(i)))
                sumM += mm[i];
        }
        double SBphi = 0.0;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) {
                if (water(i) || water(j))
                    continue;
                const size_t e = i * n + j;
                const bool twoTwo = z[i] * z[j] == -4.0;
                const double a1 = twoTwo ? 1.4 : 2.0, a2 = twoTwo ? 12.0 : 0.0;
                SBphi += mm[i] * mm[j] *
                         (pairValue(b0, e) + pairValue(b1, e) * std::exp(-a1 * s) +
                          pairValue(b2, e) * std::exp(-a2 * s) + Z * pairValue(c0, e));
            }
        const double DH = 2.0 * Aphi * I * s / (1.0 + DhB * s);
        float aw = pexp((DH - SBphi - sumM) * WaterKgPerMol);
        if (aw > 10.0f) {
            if (K_trace > 2) {
                DLL_dspmsg(" term1 = %g mmb0b1 = %g summ = %g\n", DH, SBphi, sumM);
                DLL_dspmsg(" *** gam[%d] = %g, I_Strenth = %g\n", int(pos_h2o), double(aw), I);
            }
            aw = 10.0f;
        }
        gam[pos_h2o] = std::max(aw, 0.1f);
    }
    ++p_count;
}
