// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief flow models. The device areas, the liquid overpressure factor
/// and the quadratic fit are the current relief sizing's (the same equations); the fluxes are
/// worked here in SI as the previous engine works them.
#include "previous/legacycalc/sizing/ReliefFlow4.h"

#include "engine/EngUnits.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/ReportLines4.h"
#include "services/sizing/ReliefArea.h"
#include "services/sizing/ReliefFactors.h"
#include "services/sizing/ReliefTwoPhase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vq4 {

namespace {

constexpr double RfPaPerPsi = tav::PaPerPsia;
constexpr double RfKgM3PerLbFt3 = 16.0185;
constexpr double RfGasConstant = 8313.6;  // J/(kmol K)
constexpr double RfFluxSiToUs = 0.204816; // kg/(m2 s) to lb/(ft2 s): 2.20462 / 10.7639
constexpr short RfOmegaNotConverged = 2517;
constexpr short RfHighBackPressure = 2911;

/// The omega method's residual of the critical pressure ratio.
double omegaResidual(double eta, double omega)
{
    const double g = -2.0 * (omega * std::log(eta) + (omega - 1.0) * (1.0 - eta));
    return eta / std::sqrt(omega) - std::sqrt(std::max(g, 0.0)) / (omega * (1.0 / eta - 1.0) + 1.0);
}

/// The omega method's flux function at pressure ratio eta, times sqrt(P0 / v0).
double omegaSubcritical(double eta, double omega)
{
    const double g = -2.0 * (omega * std::log(eta) + (omega - 1.0) * (1.0 - eta));
    return std::sqrt(std::max(g, 0.0)) / (omega * (1.0 / eta - 1.0) + 1.0);
}

} // namespace

double vapour_relief_area(
    double P1, double T, double Z, double k, double MW, double P2, double Kd, double Kb, double W)
{
    return Vapour_Area(0, P1, T, Z, k, MW, P2, Kd, Kb, W);
}

double liquid_relief_area(short certification,
                          double P1,
                          double P2,
                          double rhoL,
                          double muL,
                          double Kp,
                          double Kw,
                          double Kv,
                          double Kd,
                          double W)
{
    double A = 0.0;
    // The Reynolds number and the viscosity factor found are printed into the open report.
    rptEngineLines([&] {
        A = Liquid_Area(short(certification != 0 ? 1 : 0), P1, P2, rhoL, muL, Kp, Kw, Kv, Kd, W);
    });
    return A;
}

double liquid_relief_capacity(short certification,
                              double P1,
                              double P2,
                              double rhoL,
                              double Kp,
                              double Kw,
                              double Kv,
                              double Kd,
                              double A)
{
    if (!(P1 > P2) || !(rhoL > 0.0))
        return 0.0;
    const double G = 0.01601846 * rhoL;
    const double Kc = certification != 0 ? 39.8387 * Kw * Kd : 38.0 * Kp * Kw * Kd;
    // A = Q sqrt(G / dP) / (Kc Kv) / 144 solved for the rate Q [US gal/min], then W.
    const double Q = A * 144.0 * Kc * Kv / std::sqrt(G / (P1 - P2));
    return Q * rhoL / 0.1246896;
}

double
vapour_back_pressure_factor(short valveType, double P0, double k, double Pb, double overpressure)
{
    double Kb = 1.0;
    const std::vector<std::string> lines =
        engineLines([&] { Kb = Kb_Factor(valveType, P0, k, Pb, overpressure); });
    if (valveType != 0) {
        // The balanced valve's table message as the factor printed it.
        for (const std::string& line : lines) {
            rpt_put(line);
            rpt_newline();
        }
    } else if (P0 > 0.0 && Pb / P0 > 0.3 && Pb / P0 < 1.0) {
        // A conventional valve warns from 30 % of the relieving pressure on.
        rpt_msg(RfHighBackPressure, Pb / P0 * 100.0);
    }
    return Kb;
}

double liquid_back_pressure_factor(short valveType, double P0, double Pb)
{
    return Kw_Factor(valveType, P0, Pb);
}

double liquid_overpressure_factor(double overpressure)
{
    return Kp_Factor(overpressure);
}

double ideal_gas_flux(double P0,
                      double T,
                      double Z,
                      double k,
                      double M,
                      double Pb,
                      double Kb,
                      double* throat,
                      double* Gv)
{
    const double rc = std::pow(2.0 / (k + 1.0), k / (k - 1.0));
    *throat = rc * P0;
    const double P = P0 * RfPaPerPsi, TK = T / 1.8;
    const double a = std::sqrt(RfGasConstant * TK * Z / M); // (P / rho)^0.5 of the gas, m/s
    const double psi = std::sqrt(2.0 * k / (k + 1.0)) * std::pow(2.0 / (k + 1.0), 1.0 / (k - 1.0));
    const double Gstar = P * psi / a * RfFluxSiToUs;
    *Gv = Gstar;
    const double r = Pb / P0;
    if (r > rc) {
        const double G = std::sqrt(2.0 * k / (k - 1.0) * std::pow(r, 2.0 / k) *
                                   (1.0 - std::pow(r, (k - 1.0) / k))) *
                         P / a * RfFluxSiToUs;
        return G;
    }
    *Gv = Gstar * Kb;
    return Gstar * Kb;
}

double liquid_flux(double P1, double P2, double v, double factor)
{
    if (!(P1 > P2) || !(v > 0.0))
        return 0.0;
    const double dP = (P1 - P2) * RfPaPerPsi, vSi = v / RfKgM3PerLbFt3;
    return std::sqrt(2.0 * dP / vSi) * RfFluxSiToUs * factor;
}

double
omega_flux(double omega, double x, double rhoV, double rhoL, double P0, double Pb, double* throat)
{
    omega = std::max(omega, 1e-7);
    // The critical ratio by Newton from 0.7, the step limited to 0.05 and eta kept in (0, 1).
    double eta = 0.7;
    bool converged = false;
    for (int pass = 0; pass < 100; ++pass) {
        const double r = omegaResidual(eta, omega);
        if (std::fabs(r) < 0.00001) {
            converged = true;
            break;
        }
        const double h = std::max(0.001 * eta, 0.0001);
        const double slope = (omegaResidual(eta + h, omega) - r) / h;
        double step = slope != 0.0 ? -r / slope : 0.05;
        step = std::clamp(step, -0.05, 0.05);
        eta = std::clamp(eta + step, 0.0001, 0.9999);
        if (std::fabs(step) < 0.0001) {
            converged = true;
            break;
        }
    }
    if (!converged)
        rpt_msg(RfOmegaNotConverged);
    const double v0 =
        (rhoV > 0.0 ? x / rhoV : 0.0) + (rhoL > 0.0 ? (1.0 - x) / rhoL : 0.0); // ft3/lb
    const double scale =
        std::sqrt(P0 * RfPaPerPsi / (v0 / RfKgM3PerLbFt3)) * RfFluxSiToUs; // lb/(ft2 s)
    if (eta * P0 >= Pb) {
        *throat = eta * P0;
        return eta / std::sqrt(omega) * scale;
    }
    const double etaB = Pb / P0;
    *throat = etaB * P0;
    return omegaSubcritical(etaB, omega) * scale;
}

void quadratic_through_points(
    double P0, double y0, double P1, double y1, double P2, double y2, double c[3])
{
    Quad3(P0, y0, P1, y1, P2, y2, c);
}

} // namespace vq4
