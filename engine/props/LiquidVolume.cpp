// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquid molar volumes of components and liquid compressibility factors of mixtures.
#include "engine/props/LiquidVolume.h"

#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/balances.h"
#include "engine/props/ElectrolyteProps.h"
#include "engine/props/MixingRuleSetting.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/useradd/UserAddedBridge.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char* DensityRuleLabel = "liquid density mixing rule";
// ft3/lbmol per cm3/mol.
constexpr double Ft3LbmolPerCm3Mol = 0.0160192;
// kmol/m3 per lbmol/ft3.
constexpr double LbmolFt3PerKmolM3 = 0.06242796;

/// The Rackett constant ZRA of a component. The component records carry none yet, so the
/// Rackett branch of getv gives way to the others, as it does for a component without ZRA.
float rackettConstant(short)
{
    return 0.0f;
}

/// Restores the liquid density option on every way out of a call.
struct ModedGuard
{
    short saved = moded;
    ~ModedGuard() { moded = saved; }
};

} // namespace

void dcorr(double Tr, double Pr, float* C)
{
    if (Tr > 1.0)
        Tr = 1.0;
    const double p2 = Pr * Pr, p3 = p2 * Pr, p4 = p3 * Pr;
    const float k1 = float(1.6368 - 0.04615 * Pr + 0.0021138 * p2 - 7.845e-6 * p3 - 6.923e-7 * p4);
    const float k2 =
        float(-1.9693 + 0.21874 * Pr - 0.0080082 * p2 - 8.2328e-5 * p3 + 5.2604e-6 * p4);
    const float k3 =
        float(2.4638 - 0.36461 * Pr + 0.0128763 * p2 + 1.48059e-4 * p3 - 8.6895e-6 * p4);
    const float k4 =
        float(-1.5841 + 0.25136 * Pr - 0.0113805 * p2 + 9.5672e-5 * p3 + 2.1812e-6 * p4);
    *C = float(k1 + k2 * Tr + k3 * Tr * Tr + k4 * Tr * Tr * Tr);
}

float vdippr(short i, double T)
{
    const CP_RECORD& c = *cmp[i];
    short eq = chc[i] ? short(chc[i]->dld_eq) : short(0);
    if (eq <= 0)
        eq = 105;
    const double rho =
        DIPPR_Equations(eq, T / 1.8, c.dld[0], c.dld[1], c.dld[2], c.dld[3], c.dld[4], c.tc / 1.8);
    // An equation that gives no density (an equation number it does not know) gives no volume,
    // rather than an infinite one.
    return rho > 0.0 ? float(1.0 / (rho * LbmolFt3PerKmolM3)) : 0.0f;
}

void getv(double T, double P, short i, float* v)
{
    const CP_RECORD& c = *cmp[i];
    if (i == posit.p62) {
        // Water: molar density [mol/L] from two polynomials in degrees Celsius.
        const double t = std::clamp(T / 1.8 - 273.15, 0.0, 375.0);
        const double rho = t >= 210.0 ? 3.551628 * t - 164.0419 - 0.0215178 * t * t +
                                            5.634906e-5 * t * t * t - 5.513436e-8 * t * t * t * t
                                      : 55.49843 + 0.0008922853 * t - 3.380779e-4 * t * t +
                                            1.194452e-6 * t * t * t - 2.331986e-9 * t * t * t * t;
        *v = float((1.0 / rho) * 35.315 / 2.20462);
        return;
    }
    const double Tr = c.tc > 0.0f ? T / c.tc : 0.0;
    const float zra = rackettConstant(i);
    if (moded == 4 && zra != 0.0f && c.pc > 0.0f) {
        // Modified Rackett equation.
        *v = float(std::pow(double(zra), 1.0 + std::pow(1.0 - std::min(Tr, 0.9999), 0.285714)) *
                   10.731 * c.tc / c.pc);
        return;
    }
    if (moded == 3 && c.dld[0] != 0.0f) {
        LoadUsrEqnCrit(c.tc, c.pc, P);
        *v = vdippr(i, T);
        return;
    }
    double vol = 0.0;
    if ((moded == 2 && c.lvc != 0.0f) || c.sg == 0.0f) {
        vol = c.lvc * (3.0 * std::min(Tr, 1.0) + 5.7);
    } else if (c.tc > 0.0f && c.pc > 0.0f) {
        // Corresponding states from the volume at 60 F and 1 atm.
        float c0 = 0.0f, c1 = 0.0f;
        dcorr(519.67 / c.tc, 14.696 / c.pc, &c0);
        dcorr(Tr, P / c.pc, &c1);
        vol = c1 != 0.0f ? (c.mw / c.sg) * c0 / c1 : 0.0;
    }
    *v = float(vol * Ft3LbmolPerCm3Mol);
}

void getv_all(short, double T, double P, float* v)
{
    if (v == nullptr)
        return;
    for (short i = 0; i < nc; ++i)
        getv(T, P, i, &v[i]);
}

double dens_molefrac(
    const MiscSettingEntry& rule, short n, const float* amounts, double, double, const float* v)
{
    if (rule.value != "molefrac_specific_molar_volume")
        return 0.0;
    double total = 0.0;
    for (short i = 0; i < n; ++i)
        total += amounts[i];
    if (total <= 0.0)
        return 0.0;
    double vol = 0.0;
    for (short i = 0; i < n; ++i)
        vol += amounts[i] / total * v[i];
    return vol;
}

double dens_usradd(
    const MiscSettingEntry& rule, short n, const float* amounts, double T, double P, const float* v)
{
    if (!CUAMBridge::m_bfnIsLiqDensMixExportSymbol(rule.value))
        return 0.0;
    const auto& names = Cuam_bridge.m_LiqDensMixExports;
    const auto it = std::find(names.begin(), names.end(), rule.value);
    if (it == names.end())
        return 0.0;
    const auto k = std::size_t(it - names.begin());
    if (k >= Cuam_bridge.m_LiqDensMixFns.size() || !Cuam_bridge.m_LiqDensMixFns[k])
        return 0.0;
    std::vector<int> ids(std::size_t(std::max<short>(n, 0)));
    std::vector<double> x(ids.size()), vol(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ids[i] = idcom[i];
        x[i] = amounts[i];
        vol[i] = v[i];
    }
    return Cuam_bridge.m_LiqDensMixFns[k](n, ids.data(), T, P, x.data(), vol.data(), nullptr);
}

double dens_mixrule(short n, const float* amounts, double T, double P, const float* v)
{
    const MiscSettingEntry* rule = mixingRuleSetting(DensityRuleLabel);
    if (rule == nullptr)
        return 0.0;
    return rule->sourceId.empty() ? dens_molefrac(*rule, n, amounts, T, P, v)
                                  : dens_usradd(*rule, n, amounts, T, P, v);
}

void denslz(float* x, double T, double P, float* Z)
{
    double total = 0.0;
    for (short i = 0; i < nc; ++i)
        total += x[i];
    if (total <= 0.0)
        return;
    std::vector<float> xn(static_cast<std::size_t>(nc));
    for (short i = 0; i < nc; ++i)
        xn[std::size_t(i)] = float(x[i] / total);

    ModedGuard guard;
    double tcm = 0.0, pcm = 0.0;
    if (moded <= 1)
        for (short i = 0; i < nc; ++i) {
            tcm += xn[std::size_t(i)] * cmp[i]->tc;
            pcm += xn[std::size_t(i)] * cmp[i]->pc;
        }
    double V = 0.0;
    if (moded <= 1 && tcm >= 380.0) {
        // Corresponding states of the mixture from its standard liquid volume.
        float bpiSum = 0.0f;
        bpiSum = BpiSum(xn.data());
        const double vstd = double(bpiSum) * bpiConv;
        float c0 = 0.0f, c1 = 0.0f;
        dcorr(519.67 / tcm, 14.696 / pcm, &c0);
        dcorr(T / tcm, P / pcm, &c1);
        V = c1 != 0.0f ? vstd * c0 / c1 : 0.0;
    } else {
        if (moded <= 1)
            moded = 3;
        std::vector<float> v(static_cast<std::size_t>(nc));
        for (short i = 0; i < nc; ++i)
            getv(T, P, i, &v[std::size_t(i)]);
        V = dens_mixrule(nc, x, T, P, v.data());
    }
    *Z = float(V * P / (T * 10.73));
}

void densl(float* x, double T, double P, float* Z)
{
    if (nspecies > 0) {
        std::vector<double> species(std::size_t(nspecies), 0.0);
        const float rho = E_Clarke_Density(x, species.data(), T, P);
        *Z = rho > 0.0f ? float(fmass(x) / rho * P / (T * 10.73)) : 0.0f;
        return;
    }
    denslz(x, T, P, Z);
}
