// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquid viscosity of mixtures.
#include "engine/props/LiquidViscosity.h"

#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/balances.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/props/ElectrolyteProps.h"
#include "engine/props/MixingRuleSetting.h"
#include "engine/props/PropertyRanges.h"
#include "engine/props/SteamIf97.h"
#include "engine/props/TransportOptions.h"
#include "engine/props/TransportProps.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/useradd/UserAddedBridge.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

short ntvis = 0;
short npvis = 0;
float* tvis = nullptr;
float* pvis = nullptr;
float* vis_u0 = nullptr;
float* vis_u1 = nullptr;

namespace {

constexpr const char* ViscosityRuleLabel = "liquid viscosity mixing rule";

const bool s_resetRegistered = [] {
    tav::registerJobReset([] {
        ntvis = npvis = 0;
        tvis = pvis = vis_u0 = vis_u1 = nullptr;
    });
    return true;
}();

/// The viscosity [cP] of water at T [K] and density rho [kg/m3] by the IAPWS 2008 formulation
/// for industrial use (the critical enhancement taken as 1): the dilute gas's term times the
/// density's.
double waterViscosityIapws2008(double tK, double rho)
{
    static constexpr double H0[4] = {1.67752, 2.20462, 0.6366564, -0.241605};
    struct Term
    {
        int i, j;
        double h;
    };
    static constexpr Term H1[] = {{0, 0, 5.20094e-1},  {1, 0, 8.50895e-2},  {2, 0, -1.08374},
                                  {3, 0, -2.89555e-1}, {0, 1, 2.22531e-1},  {1, 1, 9.99115e-1},
                                  {2, 1, 1.88797},     {3, 1, 1.26613},     {5, 1, 1.20573e-1},
                                  {0, 2, -2.81378e-1}, {1, 2, -9.06851e-1}, {2, 2, -7.72479e-1},
                                  {3, 2, -4.89837e-1}, {4, 2, -2.57040e-1}, {0, 3, 1.61913e-1},
                                  {1, 3, 2.57399e-1},  {0, 4, -3.25372e-2}, {3, 4, 6.98452e-2},
                                  {4, 5, 8.72102e-3},  {3, 6, -4.35673e-3}, {5, 6, -5.93264e-4}};
    const double tr = tK / 647.096, dr = rho / 322.0;
    double den = 0.0;
    for (int i = 3; i >= 0; --i)
        den = den / tr + H0[i];
    const double mu0 = 100.0 * std::sqrt(tr) / den;
    double sum = 0.0;
    for (const Term& t : H1)
        sum += t.h * std::pow(1.0 / tr - 1.0, t.i) * std::pow(dr - 1.0, t.j);
    return mu0 * std::exp(dr * sum) * 1e-3; // from micro-pascal seconds
}

/// Above its critical temperature water's viscosity follows its density: IAPWS 2008 with the
/// dense fluid's density of IAPWS-IF97 (region 3 above its boundary pressure, region 2 below),
/// up to 1073.15 K and 100 MPa, where the formulation ends; 0 outside.
double supercriticalWaterViscosity(double TK, double P)
{
    const double pMPa = P * tav::MPaPerPsia;
    if (!(TK <= 1073.15) || !(pMPa > 0.0 && pMPa <= tav::If97Region1MaxMPa))
        return 0.0;
    tav::SteamState s;
    double cp = 0.0;
    if (!tav::waterIf97Region3Liquid(TK, pMPa, s, &cp))
        s = tav::steamIf97(TK, pMPa);
    return s.v > 0.0 ? waterViscosityIapws2008(TK, 1.0 / s.v) : 0.0;
}

/// Viscosity [cP] of component i before the pressure correction; kinematic marks a result that
/// takes no clamp afterwards (the two-point petroleum equation, and 0 for a component without
/// the data of any method).
double componentViscosity(short i, double T, double P, bool& kinematic, bool inLiquid = true)
{
    const CP_RECORD& c = *cmp[i];
    const CHEMC_RECORD* ch = chc[i];
    const double TK = T / tav::RankinePerKelvin;
    kinematic = false;
    if (idcom[i] == 23)
        return pexp(-11.53 + 951.4 / TK + 0.04078 * TK - 7.12e-5 * TK * TK);
    if (ch && std::fabs(ch->dlv[0]) > 1e-15 && lvis_model == 0) {
        if (i == posit.p62 && T > c.tc)
            if (const double mu = supercriticalWaterViscosity(TK, P); mu > 0.0)
                return mu;
        const double t = T > c.tc ? c.tc / tav::RankinePerKelvin : TK;
        // Below the correlation's lower end, where its exponential runs away (it gave propane
        // 1.8e18 mPa s at 22 K, a liquid below its triple point), the run warns once.
        if (inLiquid && ch->dlv_tmin > 0.0f && T < ch->dlv_tmin)
            tav::consultRange(tav::RangeProperty::LiquidViscosity, i, TK);
        short eq = short(ch->dlv_eq);
        if (eq <= 0)
            eq = 101;
        LoadUsrEqnCrit(c.tc, c.pc, P);
        return 1000.0 * DIPPR_Equations(eq, t, ch->dlv[0], ch->dlv[1], ch->dlv[2], ch->dlv[3],
                                        ch->dlv[4], c.tc / tav::RankinePerKelvin);
    }
    if (c.mabp == 0.0f && c.lvisc[0] != 0.0f && lvis_model == 1) {
        // Two-parameter equation log10 mu = B (1/T - 1/T0), T in K.
        const double l = std::clamp(c.lvisc[0] * (1.0 / TK - 1.0 / c.lvisc[1]), -20.0, 20.0);
        return std::pow(10.0, l);
    }
    if (c.mabp != 0.0f && lvis_model != 2 && c.visc100 >= 1.0f && c.visc210 >= 1.0f) {
        // Two-point kinematic viscosity equation of petroleum fractions.
        const double a1 = std::log10(std::log10(c.visc100));
        const double a2 = std::log10(std::log10(c.visc210));
        const double b = (a1 - a2) / 0.077974;
        const double a = b * 2.8259 + a2;
        const double y = std::min(a - b * std::log10(T), 1.5);
        const double Z = std::pow(10.0, std::pow(10.0, y));
        const double v = Z - 0.7;
        const double nu = v - pexp(-0.7487 - 3.295 * v + 0.6119 * v * v - 0.3139 * v * v * v);
        kinematic = true;
        return std::clamp(nu * c.sg, 1e-30, 1e15);
    }
    // Letsou-Stiel. A component without critical constants or molecular weight has no viscosity
    // here; it is marked 0 so that it takes no part in the mixing rule.
    if (c.tc <= 0.0f || c.pc <= 0.0f || c.mw <= 0.0f) {
        kinematic = true;
        return 0.0;
    }
    const double Tr = std::clamp(c.tc > 0.0f ? T / c.tc : 0.0, 0.05, 0.98);
    const double xi = std::pow(c.tc / tav::RankinePerKelvin, 0.16666) /
                      (std::sqrt(double(c.mw)) * std::pow(c.pc / 14.696, 0.6666));
    return ((0.015174 - 0.02135 * Tr + 0.0075 * Tr * Tr) +
            c.omega * (0.042552 - 0.07674 * Tr + 0.034 * Tr * Tr)) /
           xi;
}

/// Reduced temperatures over which a compressed liquid's viscosity is handed from its liquid
/// correlation (with the pressure correction) to the dense-fluid method.
constexpr double DenseFluidBandLow = 0.90;
constexpr double DenseFluidBandHigh = 0.98;
/// Reduced densities over which the dense-fluid method is let go again.
constexpr double DenseFluidRhoLow = 3.0;
constexpr double DenseFluidRhoHigh = 3.5;

/// Viscosity [cP] of pure component i at T and P as a dense fluid: its dilute gas's viscosity
/// plus the residual of Jossi, Stiel and Thodos in the form of Dean and Stiel, which follows
/// the fluid's reduced density (its liquid density at T and P times its critical volume). 0
/// without the data. share is the part of the method's value a liquid takes: 1 up to the reduced
/// density 3, the end of the data the residual was fitted to, falling smoothly to 0 at 3.5 (a
/// gas far above its critical temperature, whose liquid density has no meaning, keeps the
/// liquid correlation's value).
double denseFluidViscosity(short i, double T, double P, double& share)
{
    share = 0.0;
    const CP_RECORD& c = *cmp[i];
    if (!(c.tc > 0.0f) || !(c.pc > 0.0f) || !(c.mw > 0.0f) || !(c.vc > 0.0f))
        return 0.0;
    std::vector<float> pure(static_cast<std::size_t>(nc), 0.0f);
    pure[std::size_t(i)] = 1.0f;
    float rho = 0.0f;
    ldense(pure.data(), T, P, &rho);
    if (!(rho > 0.0f))
        return 0.0;
    const double rr = double(rho) / c.mw * c.vc;
    const double xi = std::pow(c.tc / tav::RankinePerKelvin, 1.0 / 6.0) /
                      (std::sqrt(double(c.mw)) * std::pow(c.pc / 14.696, 2.0 / 3.0));
    const double mu0 = vigas(i, T, P);
    if (!(mu0 > 0.0) || !(xi > 0.0) || !(rr < DenseFluidRhoHigh))
        return 0.0;
    const double u =
        std::clamp((DenseFluidRhoHigh - rr) / (DenseFluidRhoHigh - DenseFluidRhoLow), 0.0, 1.0);
    share = u * u * (3.0 - 2.0 * u);
    const double residual =
        1.08 * (std::exp(1.439 * rr) - std::exp(-1.111 * std::pow(rr, 1.858))) / xi;
    return (mu0 + residual) * 1e-4; // from micropoise
}

/// The acentric factor times the rise of reduced pressure above the vapour pressure to which
/// Lucas's correction follows measured compressed-liquid viscosities within about a tenth. Its
/// rise weakens as the acentric factor grows, while a longer molecule's viscosity rises more
/// steeply with pressure. Measured: n-hexane at 298 K about doubles by 100 MPa (omega dPr 9.8),
/// as the correction gives; n-decane at 298 K rises from 0.85 mPa s at
/// 0.1 MPa to about 1.34 at 50 MPa (11.6: the correction's 1.20 is 10 % low) and 1.97 at 100 MPa
/// (23: 1.34, a third low).
constexpr double LucasReach = 10.0;

} // namespace

double compressedLiquidViscosityLimit(short i)
{
    if (i < 0 || i >= nc || i == posit.p62 || !cmp[i])
        return 0.0;
    const CP_RECORD& c = *cmp[i];
    if (!(c.tc > 0.0f) || !(c.pc > 0.0f) || !(c.omega > 0.0f))
        return 0.0;
    return LucasReach * c.pc * 0.006894757293168361 / c.omega;
}

void Hp_lvis(double T, double P, float* muIn, float* muOut)
{
    for (short i = 0; i < nc; ++i)
        muOut[i] = muIn[i];
    // (The previous engine has no switch that turns the correction off.)
    if (lvis_pcorr == 0 && !tav::previousEngineRules())
        return;
    if (ntvis <= 0 || !tvis || !pvis || !vis_u0 || !vis_u1) {
        // Without the job's generalized table: Lucas's correction of a compressed liquid's
        // viscosity (Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th
        // ed., eq. 9-11.1): mu / mu_sat = (1 + D (dPr / 2.118)^A) / (1 + C omega dPr), dPr the
        // pressure above the vapour pressure over Pc. It doubles n-hexane's at 300 K by 100 MPa,
        // as measured. Its terms, and the saturated liquid's viscosity beneath them, fall away
        // steeply towards the critical point, where a compressed liquid's viscosity follows its
        // density: from 0.9 Tc the value is handed over smoothly (by the logarithms) to the
        // dense-fluid method, which alone gives it from 0.98 Tc on, above Tc included, while the
        // component's reduced density lies within the method's data (see above). Water,
        // whose hydrogen bonds give its viscosity a pressure dependence of its own (it falls
        // with pressure below about 30 C and rises only a few per cent by 100 MPa above), is
        // not a liquid of the method and keeps its value.
        if (tav::previousEngineRules())
            return;
        for (short i = 0; i < nc; ++i) {
            const CP_RECORD& c = *cmp[i];
            if (i == posit.p62 || !(c.tc > 0.0f) || !(c.pc > 0.0f))
                continue;
            const double Tr = T / c.tc;
            if (!(Tr > 0.0))
                continue;
            double dense = 0.0, share = 0.0;
            if (Tr > DenseFluidBandLow && muIn[i] > 0.0f)
                dense = denseFluidViscosity(i, T, P, share);
            // The liquid's own value, then its share of the hand-over.
            auto handOver = [&](double liquid) {
                if (!(dense > 0.0) || !(liquid > 0.0))
                    return float(liquid);
                const double u = std::min(
                    (Tr - DenseFluidBandLow) / (DenseFluidBandHigh - DenseFluidBandLow), 1.0);
                const double w = share * u * u * (3.0 - 2.0 * u);
                return float(std::exp((1.0 - w) * std::log(liquid) + w * std::log(dense)));
            };
            muOut[i] = handOver(muIn[i]);
            if (Tr >= DenseFluidBandHigh)
                continue;
            const double psat = c.tb >= T ? 14.696 : double(vp(i, T));
            if (!(psat < P))
                continue;
            const double dPr = (P - psat) / c.pc;
            const double A = 0.9991 - 4.674e-4 / (1.0523 * std::pow(Tr, -0.03877) - 1.0513);
            const double D = 0.3257 / std::pow(1.0039 - std::pow(Tr, 2.573), 0.2906) - 0.2086;
            const double C =
                -0.07921 +
                Tr *
                    (2.1616 + Tr * (-13.4040 +
                                    Tr * (44.1706 +
                                          Tr * (-84.8291 +
                                                Tr * (96.1209 + Tr * (-59.8127 + Tr * 15.6719))))));
            const double below = 1.0 + C * c.omega * dPr;
            if (!(below > 0.0))
                continue;
            const double f = (1.0 + D * std::pow(dPr / 2.118, A)) / below;
            if (std::isfinite(f) && f > 0.0) {
                muOut[i] = handOver(muIn[i] * f);
                // Beyond the correction's reach its rise falls short of the liquid's, by name;
                // a solid of the job is no liquid whose viscosity a reader takes.
                if (muIn[i] > 0.0f && !tav::listedSolid(i))
                    tav::consultRange(tav::RangeProperty::CompressedLiquidViscosity, i,
                                      P * 0.006894757293168361);
            }
        }
        return;
    }
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD& c = *cmp[i];
        if (c.mw > 260.0f) {
            // Kouzel form for heavy liquids.
            muOut[i] = float(
                muIn[i] *
                std::pow(10.0, (0.04042 * std::pow(double(muIn[i]), 0.181) - 0.0102) * P / 1000.0));
            continue;
        }
        // Water's viscosity above its critical temperature follows its density already.
        if (i == posit.p62 && T > c.tc)
            continue;
        const double psat = c.tb >= T ? 14.696 : double(vp(i, T));
        if (psat > P)
            continue;
        const double Tr = std::min(T / c.tc, 1.0);
        auto factor = [&](double pr) {
            float q = 0.0f, r = 0.0f;
            gtable(Tr, pr, ntvis, npvis, tvis, pvis, vis_u0, &q);
            gtable(Tr, pr, ntvis, npvis, tvis, pvis, vis_u1, &r);
            return double(std::max(q, 1.0f)) + c.omega * double(std::max(r, -1.5f));
        };
        const double f = factor(P / c.pc);
        const double fsat = factor(psat / c.pc);
        if (fsat != 0.0)
            muOut[i] = float(muIn[i] * f / fsat);
    }
}

int lvispure(short, float* x, double T, double P, double* mu)
{
    std::vector<float> m(static_cast<std::size_t>(nc), 0.0f),
        out(static_cast<std::size_t>(nc), 0.0f);
    try {
        for (short i = 0; i < nc; ++i) {
            bool kinematic = false;
            // Every component's value is given; only one the liquid holds is warned of.
            double v = componentViscosity(i, T, P, kinematic, !x || x[i] > 0.0f);
            if (!kinematic)
                v = std::clamp(v, 1e-30, 1e30);
            m[std::size_t(i)] = float(v);
        }
        Hp_lvis(T, P, m.data(), out.data());
    } catch (...) {
        for (short i = 0; i < nc; ++i)
            mu[i] = 0.0;
        return 1;
    }
    for (short i = 0; i < nc; ++i)
        mu[i] = out[std::size_t(i)];
    return 0;
}

double lvis_logavg(
    const MiscSettingEntry& rule, short n, const double* x, double, double, const double* mu)
{
    const std::string& name =
        has_polymer == 1 ? std::string("log average by mass fraction") : rule.value;
    if (name == "log average by mole fraction") {
        double s = 0.0;
        for (short i = 0; i < n; ++i)
            if (mu[i] > 0.0)
                s += x[i] * std::log(mu[i]);
        return pexp(s);
    }
    if (name == "log average by mass fraction") {
        double s = 0.0, w = 0.0;
        for (short i = 0; i < n; ++i)
            if (mu[i] > 0.0) {
                const double wi = x[i] * cmp[i]->mw;
                s += wi * std::log(mu[i]);
                w += wi;
            }
        // Without a component of positive viscosity there is nothing to average.
        return w > 0.0 ? pexp(s / w) : 0.0;
    }
    return 0.0;
}

double lvis_usradd(
    const MiscSettingEntry& rule, short n, const double* x, double T, double P, const double* mu)
{
    if (!CUAMBridge::m_bfnIsLiqViscMixExportSymbol(rule.value))
        return 0.0;
    const auto& names = Cuam_bridge.m_vLiqViscMixExport;
    const auto it = std::find(names.begin(), names.end(), rule.value);
    if (it == names.end())
        return 0.0;
    const auto k = std::size_t(it - names.begin());
    if (k >= Cuam_bridge.m_vLiqViscMixFn.size() || !Cuam_bridge.m_vLiqViscMixFn[k])
        return 0.0;
    std::vector<int> ids(std::size_t(std::max<short>(n, 0)));
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = idcom[i];
    return Cuam_bridge.m_vLiqViscMixFn[k](n, ids.data(), T, P, x, mu, nullptr);
}

double lvis_mixrule(short n, const double* x, double T, double P, const double* mu)
{
    // The previous engine has no setting: the log average by mole fraction (by mass fraction
    // with a polymer component).
    if (tav::previousEngineRules()) {
        MiscSettingEntry byMole;
        byMole.value = "log average by mole fraction";
        return lvis_logavg(byMole, n, x, T, P, mu);
    }
    const MiscSettingEntry* rule = mixingRuleSetting(ViscosityRuleLabel);
    if (rule == nullptr)
        return 0.0;
    return rule->sourceId.empty() ? lvis_logavg(*rule, n, x, T, P, mu)
                                  : lvis_usradd(*rule, n, x, T, P, mu);
}

float lviscox(float* x, double T, double P)
{
    double total = 0.0;
    for (short i = 0; i < nc; ++i)
        total += x[i];
    if (total <= tav::emptyTotalLimit())
        return 0.0f;
    std::vector<double> xn(static_cast<std::size_t>(nc)), mu(static_cast<std::size_t>(nc));
    for (short i = 0; i < nc; ++i)
        xn[std::size_t(i)] = double(float(x[i] / total));
    lvispure(nc, x, T, P, mu.data());
    return float(lvis_mixrule(nc, xn.data(), T, P, mu.data()));
}

float lvisco_dispatch(float* x, double T, double P)
{
    return nspecies > 0 ? E_Liquid_Viscosity(x, T, P) : lviscox(x, T, P);
}

float lvisco(float* x, double T, double P)
{
    if (COPPOption[CoLiquidViscosity])
        return capeOpenTransportProperty(CoLiquidViscosity, x, T, P);
    return lvisco_dispatch(x, T, P);
}
