// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Heat capacities of a phase of a stream.
#include "engine/props/HeatCapacity.h"

#include "engine/CompData.h"
#include "engine/flash/tpflash.h"
#include "engine/props/AirWaterSteam.h"
#include "engine/thermo/CapeOpenCalls.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/LeeKesler.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double R = 1.986;

std::vector<float> compVector()
{
    return std::vector<float>(std::size_t(nc > 0 ? nc : 1), 0.0f);
}

} // namespace

float cp(float* flows, double T, double P, short phase)
{
    if ((COPPOption[0] && phase == 1) || (COPPOption[11] && phase == 0)) {
        float c = 0.0f;
        return capeOpenPhaseProperty(capeOpenCalls().heatCapacity, "heat capacity", flows, T, P,
                                     phase, &c)
                   ? c
                   : 0.0f;
    }
    const double F = vadd(flows, nc);
    if (F <= 0.0)
        return 0.0f;
    double dT = phase == 1 ? 1.0 : -1.0;
    // Water from the steam tables is stepped back into them at their ends (32 F, 3632 F).
    double lowR = 0.0, highR = 0.0;
    const bool tables = posit.p62 >= 0 && posit.p62 < nc && flows[posit.p62] > 0.0f &&
                        steamTableTemperatures(&lowR, &highR, P);
    if (tables && !(T + dT >= lowR && T + dT <= highR))
        dT = -dT;
    // A phase whose enthalpy cannot be formed at either temperature (the calculation is
    // stopped with the model's message) has no heat capacity: none rather than the difference
    // of a value and nothing.
    const int reports = tav::unavailableModelCount();
    float h = 0.0f;
    // The steam tables give no heat capacity of their own: near the critical point, where water's
    // heat capacity changes by a tenth over a kelvin, a 1 R difference of their enthalpy misses
    // it by as much (at 647 K and 22.5 MPa 10 % low). Their enthalpy is taken over a step
    // centred on T, 0.05 R each way, within the tables' temperatures.
    constexpr double TablesStep = 0.05;
    if (tables && T - TablesStep >= lowR && T + TablesStep <= highR) {
        const double Hlo = enthalpy(flows, T - TablesStep, P, phase, &h);
        const double Hhi = enthalpy(flows, T + TablesStep, P, phase, &h);
        if (tav::unavailableModelCount() != reports)
            return 0.0f;
        return float((Hhi - Hlo) / (2.0 * TablesStep) / F);
    }
    const double H1 = enthalpy(flows, T, P, phase, &h);
    // The steam of a vapour takes IF97's heat capacity where IF97 holds, and the water of a
    // liquid where region 3 does: beside IF97 the engine's own steam formulas miss it by per
    // cent, and across 1 R near the critical point the difference of the enthalpy does too.
    double share = 0.0, byIf97 = 0.0;
    if (steamCpShare(flows, T, P, phase, dT, &share, &byIf97)) {
        const double H2 = enthalpy(flows, T + dT, P, phase, &h);
        if (tav::unavailableModelCount() != reports)
            return 0.0f;
        return float(((H2 - H1) / dT - share + byIf97) / F);
    }
    // The previous engine's rules (its heat capacities as the previous program printed them)
    // and flows holding water (whose steam formulas meet at their regions' ends within the
    // difference over 1 R, and whose tables end there) keep the difference over 1 R.
    if (tav::previousEngineRules() ||
        (posit.p62 >= 0 && posit.p62 < nc && flows[posit.p62] > 0.0f)) {
        const double H2 = enthalpy(flows, T + dT, P, phase, &h);
        if (tav::unavailableModelCount() != reports)
            return 0.0f;
        return float((H2 - H1) / F / dT);
    }
    // The slope of the enthalpy at T, by the difference centred on it over 0.5 R each way: near
    // a critical point the heat capacity changes by a tenth over a kelvin, and the difference
    // over 1 R to one side missed it by as much (CO2 at 309 K and 8 MPa 16 % low). Where the
    // phase's root does not go on to the other side (its enthalpy there jumps: the centred
    // slope differs from the one-sided one by a half or more), the one-sided difference stands.
    constexpr double Half = 0.5;
    const double Hout = enthalpy(flows, T + Half * dT, P, phase, &h);
    const double Hin = enthalpy(flows, T - Half * dT, P, phase, &h);
    if (tav::unavailableModelCount() != reports)
        return 0.0f;
    const double oneSided = (Hout - H1) / (Half * dT), centred = (Hout - Hin) / dT;
    if (!(std::fabs(centred - oneSided) < 0.5 * std::fabs(oneSided)))
        return float(oneSided / F);
    return float(centred / F);
}

float cpcv(float* flows, double T, double P, short phase)
{
    std::vector<float> x = compVector();
    float total = 0.0f;
    normalize(flows, nc, x.data(), &total);
    if (total <= 0.0f)
        return 0.0f;
    double Tc = 0.0, Pc = 0.0, w = 0.0;
    lkcrit(x.data(), &Tc, &Pc, &w);
    // Without the critical-volume estimates of the components there are no pseudo-critical
    // constants, and so no departures: no ratio can be formed.
    if (Tc <= 0.0 || Pc <= 0.0)
        return 0.0f;
    double Z = 0.0, dH = 0.0, dS = 0.0, lphi = 0.0, dCp = 0.0, dCv = 0.0;
    leekes(T / Tc, P / Pc, w, phase, &Z, &dH, &dS, &lphi, &dCp, &dCv, 3);
    const double cpIdeal = Stream_Ideal_Cp(x.data(), T);
    const double Cv = cpIdeal - R + R * dCv;
    const double Cp = cpIdeal + R * dCp;
    const double ratio = Cp / Cv;
    return float(ratio < 1.00001 ? 1.00001 : ratio);
}

float cv(float* flows, double T, double P, short phase)
{
    if (vadd(flows, nc) <= 0.0f)
        return 0.0f;
    const float g = cpcv(flows, T, P, phase);
    const float c = cp(flows, T, P, phase);
    return g != 0.0f ? c / g : 0.0f;
}

float Kapa(float* flows, double T, double P, short phase)
{
    const float g = cpcv(flows, T, P, phase);
    if (g <= 0.0f)
        return 0.0f;
    float Z1 = 0.0f, Z2 = 0.0f;
    short err = 0;
    zfactor(flows, T, P, phase, &Z1, &err);
    const double V1 = Z1 * 1.987 * T / P;
    const double dP = std::max(0.005 * P, 1e-8);
    zfactor(flows, T, P + dP, phase, &Z2, &err);
    const double V2 = Z2 * 1.987 * T / (P + dP);
    if (V2 == V1)
        return g;
    // The slope dP/dV belongs to the middle of the step, and so do the volume and pressure it is
    // scaled by: taken at the step's start, V/P would lift an ideal gas's exponent by dP/P above
    // its heat-capacity ratio.
    const double Vm = 0.5 * (V1 + V2), Pm = P + 0.5 * dP;
    const double k = -(Vm / Pm) * (dP / (V2 - V1)) * g;
    return float(std::clamp(k, 1.0, 5.0));
}

float E_cp(float* flows, double T, double P, short phase, float* species)
{
    const double F = vadd(flows, nc);
    if (F <= 0.0)
        return 0.0f;
    float h = 0.0f;
    const double H1 = flash_enthalpy(flows, T, P, phase, &h, species);
    const double H2 = flash_enthalpy(flows, T + 1.0, P, phase, &h, species);
    return float((H2 - H1) / F);
}

float CompositeCp(float* flows, double T, double P, double, double Hin, short down)
{
    const double F = vadd(flows, nc);
    if (F <= 0.0)
        return 0.0f;
    const double dT = down == 1 ? -1.0 : 1.0;
    std::vector<float> V = compVector(), L = compVector(), K = compVector();
    std::vector<float> species(std::size_t(nspecies > 0 ? nspecies : 1), 0.0f);
    float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, vf = 0.0f, dH = 0.0f;
    MDL_tpflash(flows, Hin, T + dT, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(),
                &dH, species.data());
    return float((double(Ht) - Hin) / F / dT);
}
