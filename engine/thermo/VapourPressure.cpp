// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pure-component saturation pressure and Henry's constant of the job's components, and the
/// interpolation in a user's table of vapour pressure against temperature.
#include "engine/thermo/VapourPressure.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/QuantityCodes.h"
#include "engine/balances.h"
#include "engine/jobreset.h"
#include "engine/props/SteamTableLibrary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The job setting, read and written with the job's main settings file.
short Usesteamtables = 0;

namespace {

constexpr double PaToPsia = 0.000145035; // the engine's factor for correlations in pascal
constexpr double MmHgToPsia = 0.019337;  // the engine's factor for correlations in mmHg
constexpr double HenryWithoutData = 100000.0;

bool hasHenryData(short i)
{
    return cmp[i]->henry[3] != 0.0f;
}

/// Declared Henry's-law component: i + 1 is in the user's list (compared by absolute value).
bool declaredHenry(short i)
{
    return member(static_cast<short>(i + 1), is_henry, std::min<int>(n_Henry, 20)) >= 0;
}

void resetVapourPressureOptions()
{
    Usesteamtables = 0;
}

// The job shut-down clears the steam-table option.
const bool s_vpRegistered = (tav::registerJobReset(&resetVapourPressureOptions), true);

} // namespace

float henc(short i, double T)
{
    const double cap = i == posit.p50 ? 1100.0 : 760.0;
    T = std::min(T, cap);
    if (!hasHenryData(i))
        return static_cast<float>(HenryWithoutData);
    const float* h = cmp[i]->henry;
    const double lnh = h[0] / T + h[1] * std::log(T) + h[2] * T + h[3];
    return static_cast<float>(std::exp(std::clamp(lnh, -50.0, 50.0)));
}

float vp_noHenry(short i, double T)
{
    const CP_RECORD& c = *cmp[i];
    double tr = c.tc > 0.0f ? T / c.tc : 0.0;
    // Above twice the critical temperature the correlations hold their value at 2 Tc.
    if (tr > 2.0) {
        T = 2.0 * c.tc;
        tr = 2.0;
    }
    if (c.dvp[0] != 0.0f) {
        LoadUsrEqnCrit(c.tc, c.pc, 14.696);
        short eq = chc[i] ? static_cast<std::int16_t>(chc[i]->dvp_eq) : 0;
        if (eq <= 0)
            eq = 101;
        return static_cast<float>(DIPPR_Equations(eq, T / tav::RankinePerKelvin, c.dvp[0], c.dvp[1],
                                                  c.dvp[2], c.dvp[3], c.dvp[4],
                                                  c.tc / tav::RankinePerKelvin) *
                                  PaToPsia);
    }
    if (c.avp[0] != 0.0f) {
        const double v =
            std::clamp(c.avp[0] - c.avp[1] / (c.avp[2] + T / tav::RankinePerKelvin), -50.0, 50.0);
        return static_cast<float>(std::exp(v) * MmHgToPsia);
    }
    if (tr <= 0.0)
        return 0.0f;
    const double f0 = 5.92714 - 6.09648 / tr - 1.28862 * std::log(tr) + 0.169347 * std::pow(tr, 6);
    const double f1 = 15.2518 - 15.6875 / tr - 13.4721 * std::log(tr) + 0.43577 * std::pow(tr, 6);
    return static_cast<float>(c.pc * pexp(f0 + c.omega * f1));
}

namespace {

/// Henry's law before the steam tables: a component the user declares, or one of known Henry's
/// constants above its critical temperature (posit.p4 apart).
bool henryBeforeSteam(short i, double T)
{
    const CP_RECORD& c = *cmp[i];
    return hasHenryData(i) &&
           (declaredHenry(i) || (c.tc > 0.0f && T / c.tc > 1.0 && i != posit.p4));
}

/// Henry's law of a gas of known constants dissolved in an electrolyte job's water.
bool henryInWater(short i)
{
    return hasHenryData(i) && !tav::previousEngineRules() && nspecies >= 1 && ignore_elec == 0 &&
           idcom[i] != 99 && idcom[i] != 213 && KVL_WatFrac > 0.00001f;
}

} // namespace

bool henryStandardState(short i, double T)
{
    if (i < 0 || i >= nc || !cmp[i])
        return false;
    return henryBeforeSteam(i, T) ||
           (henryInWater(i) && !(i == posit.p62 && Usesteamtables && !tav::previousEngineRules()));
}

float vp(short i, double T)
{
    const bool henry = hasHenryData(i);
    if (henryBeforeSteam(i, T))
        return henc(i, T);
    // The previous engine has neither the steam tables for water nor the electrolyte branch.
    const bool previous = tav::previousEngineRules();
    if (i == posit.p62 && Usesteamtables && !previous) {
        // Outside the saturation line of the tables the correlations below take over. Above
        // the tables' critical temperature the correlation is scaled to meet their critical
        // pressure there: unscaled it lies below it, and a dew or bubble point just under the
        // critical pressure found a second temperature above the critical one.
        double p = 0.0;
        if (tav::steamTableVapourPressure(T, &p) && p > 0.0)
            return static_cast<float>(p);
        constexpr double TablesCriticalR = 647.096 * tav::RankinePerKelvin;
        double pc = 0.0;
        if (T > TablesCriticalR && !henry &&
            tav::steamTableVapourPressure(TablesCriticalR * (1.0 - 1e-9), &pc) && pc > 0.0)
            if (const double atCritical = vp_noHenry(i, TablesCriticalR); atCritical > 0.0)
                return static_cast<float>(vp_noHenry(i, T) * pc / atCritical);
    }
    if (henryInWater(i))
        return henc(i, T);
    return vp_noHenry(i, T);
}

double GetVpFromTable(double T, int n, float* Ts, float* Ps)
{
    if (n < 2 || T == 0.0)
        return 0.0;
    auto* x = static_cast<float*>(dmalloc(static_cast<unsigned>(n * sizeof(float))));
    auto* y = static_cast<float*>(dmalloc(static_cast<unsigned>(n * sizeof(float))));
    float r = 0.0f;
    const bool ok = x && y;
    if (ok) {
        for (int k = 0; k < n; ++k) {
            x[k] = static_cast<float>(1.0 / Ts[n - 1 - k]);
            y[k] = static_cast<float>(std::log(Ps[n - 1 - k]));
        }
        slin(1.0 / T, static_cast<short>(n), x, y, &r);
    }
    dfree(x);
    dfree(y);
    return ok ? std::exp(r) : 0.0;
}

double GetTbFromTable(double P, int n, float* Ts, float* Ps)
{
    if (n < 2 || P <= 0.0)
        return 0.0;
    auto* x = static_cast<float*>(dmalloc(static_cast<unsigned>(n * sizeof(float))));
    auto* y = static_cast<float*>(dmalloc(static_cast<unsigned>(n * sizeof(float))));
    float r = 0.0f;
    if (x && y) {
        for (int k = 0; k < n; ++k) {
            x[k] = static_cast<float>(std::log(Ps[k]));
            y[k] = static_cast<float>(1.0 / Ts[k]);
        }
        slin(std::log(P), static_cast<short>(n), x, y, &r);
    }
    dfree(x);
    dfree(y);
    return r != 0.0f ? 1.0 / r : 0.0;
}
