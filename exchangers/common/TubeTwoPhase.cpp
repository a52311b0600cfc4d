// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Two-phase tube flow: friction, void fraction and pressure gradients.
#include "exchangers/common/TubeTwoPhase.h"

#include "exchangers/common/Dimensionless.h"

#include <cmath>

namespace {

constexpr double AllVapour = 0.999999999999;

/// Chisholm's constant C by the liquid and gas Reynolds numbers; a number of exactly 2300
/// counts as turbulent.
double chisholmC(double ReL, double ReG)
{
    const bool l = ReL >= 2300.0, g = ReG >= 2300.0;
    if (!l && !g)
        return 5.0;
    if (l && !g)
        return 10.0;
    if (!l && g)
        return 12.0;
    return 20.0;
}

} // namespace

double LockhartMartinelliPhi2(double ReL, double ReG, double X)
{
    return 1.0 + chisholmC(ReL, ReG) / X + 1.0 / (X * X);
}

double FriedelPhi2(double x,
                   double rhoL,
                   double rhoG,
                   double fGO,
                   double fLO,
                   double muG,
                   double muL,
                   double G,
                   double D,
                   double sigma)
{
    const double rhoH = 1.0 / (x / rhoG + (1.0 - x) / rhoL);
    const double Fr = G * G / (rhoH * rhoH * 9.80665 * D);
    const double We = G * G * D / (rhoH * sigma);
    const double E = (1.0 - x) * (1.0 - x) + x * x * (rhoL * fGO) / (rhoG * fLO);
    const double F = std::pow(x, 0.78) * std::pow(1.0 - x, 0.224);
    const double H =
        std::pow(rhoL / rhoG, 0.91) * std::pow(muG / muL, 0.19) * std::pow(1.0 - muG / muL, 0.7);
    return E + 3.24 * F * H / (std::pow(Fr, 0.045) * std::pow(We, 0.035));
}

double ChisholmBPhi2(double ReLO, double x, double Y, double G)
{
    const double n = ReLO < 2300.0 ? 1.0 : (ReLO < 20000.0 ? 0.25 : 0.2);
    const double sG = std::sqrt(G);
    double B = 0;
    if (Y > 0 && Y < 9.5)
        B = 55.0 / sG;
    else if (Y >= 9.5 && Y < 28.0)
        B = 520.0 / (Y * sG);
    else
        B = 15000.0 / (Y * Y * sG);
    const double e = (2.0 - n) / 2.0;
    return 1.0 + (Y * Y - 1.0) * (B * std::pow(x, e) * std::pow(1.0 - x, e) + std::pow(x, 2.0 - n));
}

double PipeFriction(int method, double reynolds, double relRoughness)
{
    double e = std::fabs(relRoughness);
    if (e <= 1e-12)
        e = 0.0;
    if (reynolds < 2300.0)
        return 16.0 / reynolds;
    if (reynolds < 20000.0)
        return 0.079 * std::pow(reynolds, -0.25);
    if (method != 1)
        return 0.046 * std::pow(reynolds, -0.2);
    if (e < 1e-12)
        e = 1e-12;
    const double a =
        -2.0 * std::log10(e / 3.7065 -
                          (5.0452 / reynolds) * std::log10(std::pow(e, 1.1098) / 2.8257 +
                                                           5.8506 / std::pow(reynolds, 0.8981)));
    return 1.0 / (4.0 * a * a);
}

double VoidFraction(int frictionMethod,
                    int voidMethod,
                    double G,
                    double D,
                    double x,
                    double rhoL,
                    double rhoG,
                    double muL,
                    double muG,
                    double roughness,
                    double sigma)
{
    if (x < 1e-12 || rhoG < 1e-12)
        return 0.0;
    if (x > AllVapour || rhoL < 1e-12)
        return 1.0;
    double eps = 0;
    if (voidMethod == 1) {
        eps = x / (x + (1.0 - x) * rhoG / rhoL);
    } else if (voidMethod == 2) {
        const double ReL = (1.0 - x) * G * D / muL, ReG = x * G * D / muG;
        const double fL = PipeFriction(frictionMethod, ReL, roughness);
        const double fG = PipeFriction(frictionMethod, ReG, roughness);
        const double dL = 2.0 * fL * G * G * (1.0 - x) * (1.0 - x) / (D * rhoL);
        const double dG = 2.0 * fG * G * G * x * x / (D * rhoG);
        const double X = std::sqrt(dL / dG);
        const double phi2 = 1.0 + chisholmC(ReL, ReG) / X + 1.0 / (X * X);
        eps = (std::sqrt(phi2) - 1.0) / std::sqrt(phi2);
    } else {
        const double ReLO = G * D / muL, WeLO = G * G * D / (rhoL * sigma);
        const double E1 = 1.578 * std::pow(ReLO, -0.19) * std::pow(rhoL / rhoG, 0.22);
        const double E2 = 0.0273 * WeLO * std::pow(ReLO, -0.51) * std::pow(rhoL / rhoG, -0.08);
        const double beta = x * rhoL / (x * rhoL + (1.0 - x) * rhoG);
        const double y = beta / (1.0 - beta);
        const double S = 1.0 + E1 * std::sqrt(std::fabs(y / (1.0 + y * E2) - y * E2));
        eps = x / (x + S * (1.0 - x) * rhoG / rhoL);
    }
    return std::fabs(eps) >= 1.0 ? 1.0 : eps;
}

double hxcTubeFrictionPressureGradients(int /*spare*/,
                                        int method,
                                        double G,
                                        double x,
                                        double D,
                                        double roughness,
                                        double muL,
                                        double muG,
                                        double rhoL,
                                        double rhoG,
                                        double sigma,
                                        double* twoPhaseReynolds,
                                        double* multiplier)
{
    if (x < 1e-12)
        x = 1e-12;
    if (x - 1.0 > -1e-12)
        x = AllVapour;
    const double muTP = TwoPhaseViscosity(x, muL * 1000.0, muG * 1000.0);
    if (twoPhaseReynolds)
        *twoPhaseReynolds = G * D / (muTP * 0.001);
    const double ReL = (1.0 - x) * G * D / muL, ReG = x * G * D / muG;
    const double ReLO = G * D / muL, ReGO = G * D / muG;
    const double fL = PipeFriction(method, ReL, roughness);
    const double fG = PipeFriction(method, ReG, roughness);
    const double fLO = PipeFriction(method, ReLO, roughness);
    const double fGO = PipeFriction(method, ReGO, roughness);
    const double dL = 2.0 * fL * G * G * (1.0 - x) * (1.0 - x) / (D * rhoL);
    const double dG = 2.0 * fG * G * G * x * x / (D * rhoG);
    const double dLO = 2.0 * fLO * G * G / (D * rhoL);
    const double dGO = 2.0 * fGO * G * G / (D * rhoG);
    double X = std::sqrt(dL / dG);
    if (X <= 0.01)
        X = 0.01;
    const double Y = std::sqrt(dGO / dLO);
    double phi2 = 0, result = 0;
    if (method == 1) {
        phi2 = FriedelPhi2(x, rhoL, rhoG, fGO, fLO, muG, muL, G, D, sigma);
        result = phi2 * dLO;
    } else if (method == 2) {
        phi2 = ChisholmBPhi2(ReLO, x, Y, G);
        result = phi2 * dLO;
    } else {
        phi2 = LockhartMartinelliPhi2(ReL, ReG, X);
        result = phi2 * dL;
    }
    if (multiplier)
        *multiplier = phi2;
    return result;
}

DPDZTUBE2PHASE::DPDZTUBE2PHASE(int frictionMethod,
                               int voidMethod,
                               int spareMode,
                               int downflow,
                               double horizontal,
                               double diameter,
                               double spareLength,
                               double length,
                               double massFlow,
                               double roughness,
                               double qualityIn,
                               double qualityOut,
                               double liqDensityIn,
                               double liqDensityOut,
                               double vapDensityIn,
                               double vapDensityOut,
                               double liqViscIn,
                               double vapViscIn,
                               double liqViscOut,
                               double vapViscOut,
                               double surfTension)
    : m_frictionMethod(frictionMethod)
    , m_voidMethod(voidMethod)
    , m_spareMode(spareMode)
    , m_downflow(downflow)
    , m_horizontal(horizontal)
    , m_diameter(diameter)
    , m_spareLength(spareLength)
    , m_length(length)
    , m_massFlow(massFlow)
    , m_roughness(roughness)
    , m_qualityIn(qualityIn)
    , m_qualityOut(qualityOut)
    , m_liqDensityIn(liqDensityIn)
    , m_liqDensityOut(liqDensityOut)
    , m_vapDensityIn(vapDensityIn)
    , m_vapDensityOut(vapDensityOut)
    , m_liqViscIn(liqViscIn)
    , m_vapViscIn(vapViscIn)
    , m_liqViscOut(liqViscOut)
    , m_vapViscOut(vapViscOut)
    , m_surfTension(surfTension)
{
    constexpr double Lb = 0.453592, Hour = 3600.0, Inch = 0.0254, Density = 16.0185,
                     Centipoise = 0.001, Foot = 0.3048, DynPerCm = 0.001;
    const double G =
        m_massFlow * Lb / Hour / (3.1415 * m_diameter * m_diameter * Inch * Inch / 4.0);
    const double D = m_diameter * Inch;
    const double e1 =
        VoidFraction(m_frictionMethod, m_voidMethod, G, D, m_qualityIn, m_liqDensityIn * Density,
                     m_vapDensityIn * Density, m_liqViscIn * Centipoise, m_vapViscIn * Centipoise,
                     m_roughness, m_surfTension * DynPerCm);
    const double e2 =
        VoidFraction(m_frictionMethod, m_voidMethod, G, D, m_qualityOut, m_liqDensityOut * Density,
                     m_vapDensityOut * Density, m_liqViscOut * Centipoise,
                     m_vapViscOut * Centipoise, m_roughness, m_surfTension * DynPerCm);
    const double eps = (e1 + e2) / 2.0;
    m_void = eps;
    const double rhoL = (m_liqDensityIn + m_liqDensityOut) / 2.0;
    const double rhoG = (m_vapDensityIn + m_vapDensityOut) / 2.0;
    m_rho = TwoPhaseDensity(eps, rhoL, rhoG);
    double reynolds = 0;
    m_dpf = hxcTubeFrictionPressureGradients(
        0, 0, G, (m_qualityIn + m_qualityOut) / 2.0, D, m_roughness,
        (m_liqViscIn + m_liqViscOut) / 2.0 * Centipoise,
        (m_vapViscIn + m_vapViscOut) / 2.0 * Centipoise, rhoL * Density, rhoG * Density, 1.0,
        &reynolds, &m_phi2);
    if (m_horizontal < 0.0001) {
        m_dpg =
            (eps * m_vapDensityOut * Density + (1.0 - eps) * m_liqDensityIn * Density) * 9.80665;
        if (m_downflow != 0)
            m_dpg = -m_dpg;
    } else {
        m_dpg = 0.0;
    }
    auto momentum = [](double x, double e, double rl, double rg) {
        if (std::fabs(1.0 - x) <= 1e-12 || std::fabs(1.0 - e) <= 1e-12)
            return x * x / (e * rg);
        if (e <= 1e-12)
            return (1.0 - x) * (1.0 - x) / rl;
        return (1.0 - x) * (1.0 - x) / ((1.0 - e) * rl) + x * x / (e * rg);
    };
    const double Min =
        momentum(m_qualityIn, e1, m_liqDensityIn * Density, m_vapDensityIn * Density);
    const double Mout =
        momentum(m_qualityOut, e2, m_liqDensityOut * Density, m_vapDensityOut * Density);
    m_dpa = -G * G * (Mout - Min) / (m_length * Foot);
    if (std::isnan(m_dpa))
        m_dpa = 0.0;
}
