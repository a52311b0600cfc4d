// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Standard liquid volume factors of components and the standard liquid volume of flow vectors.
#include "engine/props/StdLiquidVolume.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/balances.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/PropertyRanges.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <cstring>

namespace {

// Barrels per day per lb/h of a liquid of specific gravity 1 at 60 F.
constexpr double BarrelsPerDayPerLbPerHour = 0.068472345;
// 60 F in degrees Rankine as the volume estimate uses it.
constexpr double Estimate60F = 519.69;
// 60 F in kelvin for the solid density equation.
constexpr double Solid60FK = 288.717;

bool known(short i)
{
    return i >= 0 && i < MaxComps && i < nc && cmp[i] != nullptr;
}

/// The first solid-density coefficient of component i when it is one of the job's solids, else 0.
float solidDensityA(short i)
{
    if (chd[i] == nullptr)
        return 0.0f;
    bool listed = false;
    for (short k = 0; k < nsolid && k < 20; ++k)
        listed = listed || isolid[k] == i + 1;
    if (!listed)
        return 0.0f;
    float a = 0.0f;
    std::memcpy(&a, &chd[i]->dsd[0], sizeof a);
    return a;
}

/// Volume per mole of a solid at TK [K] from its solid-density equation.
float solidVolume(short i, double TK)
{
    const CP_RECORD& c = *cmp[i];
    float d[5];
    std::memcpy(d, chd[i]->dsd, sizeof d);
    const short eq = chc[i] ? short(chc[i]->dsd_eq) : short(0);
    LoadUsrEqnCrit(c.tc, c.pc, 14.696);
    const double value =
        DIPPR_Equations(eq, TK, d[0], d[1], d[2], d[3], d[4], c.tc / tav::RankinePerKelvin);
    const double rho = double(c.mw) * value / 1000.0; // g/cm3
    return rho > 0.0 ? float(double(c.mw) * BarrelsPerDayPerLbPerHour / rho) : 0.0f;
}

/// Rule 1: from the gravity, else from the liquid volume constant and Tc.
float liquidBpi(const CP_RECORD& c)
{
    // The previous engine's factors of the two estimates.
    const bool previous = tav::previousEngineRules();
    if (c.sg > 0.0f)
        return float(double(c.mw) * (previous ? 0.068478588 : BarrelsPerDayPerLbPerHour) /
                     double(c.sg));
    // A component without gravity and without a critical temperature has no defined volume.
    if (c.tc <= 0.0f)
        return 0.0f;
    return float((previous ? 0.06847268 : BarrelsPerDayPerLbPerHour) * double(c.lvc) *
                 (3.0 * Estimate60F / double(c.tc) + 5.7));
}

} // namespace

float bpi(short i)
{
    if (!known(i))
        return 0.0f;
    // (The previous engine treats solids as any other component.)
    if (solidDensityA(i) != 0.0f && !tav::previousEngineRules())
        return solidVolume(i, Solid60FK);
    // A solid of the job without a solid density takes its liquid's volume: the range table's
    // row of it says so, once a run.
    if (!tav::previousEngineRules())
        tav::consultRange(tav::RangeProperty::SolidDensity, i, Solid60FK);
    return liquidBpi(*cmp[i]);
}

float Solid_bpi(short i, double T)
{
    if (!known(i))
        return 0.0f;
    if (solidDensityA(i) != 0.0f)
        return solidVolume(i, T / tav::RankinePerKelvin);
    tav::consultRange(tav::RangeProperty::SolidDensity, i, T / tav::RankinePerKelvin);
    return liquidBpi(*cmp[i]);
}

float BpiSum(float* flows)
{
    double sum = 0.0;
    if (flows != nullptr)
        for (short i = 0; i < nc && i < MaxComps; ++i)
            sum += double(bpi(i)) * flows[i];
    return float(sum);
}

void Solid_bpsd(float* flows, double T, float* vol)
{
    double sum = 0.0;
    if (flows != nullptr)
        for (short i = 0; i < nc && i < MaxComps; ++i)
            sum += double(Solid_bpi(i, T)) * flows[i];
    if (vol != nullptr)
        *vol = float(sum);
}

float bpsd(float* flows, float* vol)
{
    const float sum = BpiSum(flows);
    if (vol != nullptr)
        *vol = sum;
    // (The previous engine has no electrolyte branch: always the plain sum.)
    if (flows != nullptr && nspecies > 0 && StdLElec == 1 && !tav::previousEngineRules()) {
        float rho = 0.0f;
        ldense(flows, 519.67, 100.0, &rho);
        if (rho > 0.0f)
            return float(double(fmass(flows)) / rho / bpiConv);
    }
    return sum;
}
