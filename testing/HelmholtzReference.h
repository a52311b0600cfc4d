// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tests' own reference equations of state of propane, n-hexane and toluene, written as
/// their papers publish them: the fluid's Helmholtz energy a(T, rho) / RT as the sum of its ideal-
/// gas part and its residual part in the reduced variables tau = T_c / T and delta = rho / rho_c.
/// Pressure, the liquid's density at a temperature and pressure, enthalpy, entropy, isobaric heat
/// capacity and the end of an isentrope follow from it. It shares no code with the engine, so
/// that the engine's liquids are checked against it. SI units: K, Pa, mol/m3, J/mol.
///
/// Propane: Lemmon, McLinden and Wagner, J. Chem. Eng. Data 54 (2009) 3141 (Tables 4 and 3, its
/// ideal part on the reference state of saturated liquid at 0 C: 200 kJ/kg, 1 kJ/(kg K));
/// n-hexane: the short equation of Span and Wagner, Int. J. Thermophys. 24 (2003) 41, its ideal
/// part the heat capacity of Jaeschke and Schley (1995); toluene: the short equation of Lemmon
/// and Span, J. Chem. Eng. Data 51 (2006) 785, ideal part on the normal boiling point's saturated
/// liquid (0 J/mol, 0 J/(mol K)).
#pragma once

#include <cmath>
#include <vector>

namespace tav::test::helmholtz {

/// A fluid's Helmholtz energy a / RT = a0(tau, delta) + ar(tau, delta).
///
/// Residual part: polynomial terms n d^d t^t, exponential terms n d^d t^t exp(-d^l) and Gaussian
/// bell-shaped terms n d^d t^t exp(-eta (d - eps)^2 - beta (t - gamma)^2).
///
/// Ideal part: ln d + a1 + a2 t + c ln t + sum v ln(1 - exp(-theta t)) (Planck-Einstein terms of
/// the heat capacity) + sum B ln sinh(theta t) - sum D ln cosh(theta t) (the hyperbolic terms),
/// with theta a characteristic temperature divided by T_c; the heat capacity of the ideal gas is
/// then cp0 / R = 1 + c + sum v x^2 e^x / (e^x - 1)^2 + sum B (x / sinh x)^2 + sum D (x / cosh
/// x)^2, x = theta t.
struct Fluid
{
    struct Term
    {
        double n, d, t, l = 0.0, eta = 0.0, beta = 0.0, gamma = 0.0, eps = 0.0;
    };
    struct IdealTerm
    {
        double v, theta;
    };
    double Tc, rhoc, M, R; ///< K, mol/m3, g/mol, J/(mol K)
    std::vector<Term> polynomial, exponential, gaussian;
    double a1 = 0.0, a2 = 0.0, c = 0.0;
    std::vector<IdealTerm> planck, sinhTerms, coshTerms;

    /// The residual part's derivatives at (tau, delta).
    struct Residual
    {
        double a = 0.0, dA_dDelta = 0.0, dA_dTau = 0.0; ///< ar, delta dar/ddelta, tau dar/dtau
    };
    Residual residual(double tau, double delta) const
    {
        Residual r;
        for (const Term& k : polynomial) {
            const double v = k.n * std::pow(delta, k.d) * std::pow(tau, k.t);
            r.a += v;
            r.dA_dDelta += v * k.d;
            r.dA_dTau += v * k.t;
        }
        for (const Term& k : exponential) {
            const double dl = std::pow(delta, k.l);
            const double v = k.n * std::pow(delta, k.d) * std::pow(tau, k.t) * std::exp(-dl);
            r.a += v;
            r.dA_dDelta += v * (k.d - k.l * dl);
            r.dA_dTau += v * k.t;
        }
        for (const Term& k : gaussian) {
            const double v = k.n * std::pow(delta, k.d) * std::pow(tau, k.t) *
                             std::exp(-k.eta * (delta - k.eps) * (delta - k.eps) -
                                      k.beta * (tau - k.gamma) * (tau - k.gamma));
            r.a += v;
            r.dA_dDelta += v * (k.d - 2.0 * k.eta * delta * (delta - k.eps));
            r.dA_dTau += v * (k.t - 2.0 * k.beta * tau * (tau - k.gamma));
        }
        return r;
    }
    /// The ideal part a0 and tau da0/dtau at (tau, delta).
    void ideal(double tau, double delta, double& a0, double& tauDa0) const
    {
        a0 = std::log(delta) + a1 + a2 * tau + c * std::log(tau);
        tauDa0 = a2 * tau + c;
        for (const IdealTerm& k : planck) {
            const double x = k.theta * tau;
            a0 += k.v * std::log(1.0 - std::exp(-x));
            tauDa0 += k.v * x / (std::exp(x) - 1.0);
        }
        for (const IdealTerm& k : sinhTerms) {
            const double x = k.theta * tau;
            a0 += k.v * std::log(std::sinh(x));
            tauDa0 += k.v * x / std::tanh(x);
        }
        for (const IdealTerm& k : coshTerms) {
            const double x = k.theta * tau;
            a0 -= k.v * std::log(std::cosh(x));
            tauDa0 -= k.v * x * std::tanh(x);
        }
    }

    /// The pressure [Pa] at T [K] and the molar density rho [mol/m3]: rho R T (1 + d dar/dd).
    double pressure(double T, double rho) const
    {
        return rho * R * T * (1.0 + residual(Tc / T, rho / rhoc).dA_dDelta);
    }
    /// The liquid's molar density [mol/m3] at T [K] and P [Pa], by Newton's method from a dense
    /// start (three times the critical density).
    double liquidDensity(double T, double P) const
    {
        double rho = 3.0 * rhoc;
        for (int k = 0; k < 100; ++k) {
            const double h = 1e-6 * rho;
            const double slope = (pressure(T, rho + h) - pressure(T, rho - h)) / (2.0 * h);
            const double step = (pressure(T, rho) - P) / slope;
            rho -= step;
            if (std::abs(step) < 1e-12 * rho)
                break;
        }
        return rho;
    }
    /// The same in kg/m3.
    double liquidKgM3(double T, double P) const { return liquidDensity(T, P) * M * 1e-3; }

    /// Molar enthalpy [J/mol] at T [K] and rho [mol/m3]: h / RT = 1 + tau (da0/dtau + dar/dtau)
    /// + delta dar/ddelta.
    double enthalpy(double T, double rho) const
    {
        const double tau = Tc / T, delta = rho / rhoc;
        double a0 = 0.0, tauDa0 = 0.0;
        ideal(tau, delta, a0, tauDa0);
        const Residual r = residual(tau, delta);
        return R * T * (1.0 + tauDa0 + r.dA_dTau + r.dA_dDelta);
    }
    /// Molar entropy [J/(mol K)] at T [K] and rho [mol/m3]: s / R = tau (da0/dtau + dar/dtau) -
    /// a0 - ar.
    double entropy(double T, double rho) const
    {
        const double tau = Tc / T, delta = rho / rhoc;
        double a0 = 0.0, tauDa0 = 0.0;
        ideal(tau, delta, a0, tauDa0);
        const Residual r = residual(tau, delta);
        return R * (tauDa0 + r.dA_dTau - a0 - r.a);
    }
    /// The liquid's isobaric heat capacity [J/(mol K)] at T [K] and P [Pa], the enthalpy's
    /// change along the isobar by central differences of 0.01 K.
    double liquidCp(double T, double P) const
    {
        const double dT = 0.01;
        return (enthalpy(T + dT, liquidDensity(T + dT, P)) -
                enthalpy(T - dT, liquidDensity(T - dT, P))) /
               (2.0 * dT);
    }
    /// The ideal gas's isobaric heat capacity [J/(mol K)] at T [K] (written out from the ideal
    /// part's terms, not differenced).
    double idealGasCp(double T) const
    {
        const double tau = Tc / T;
        double cp = 1.0 + c;
        for (const IdealTerm& k : planck) {
            const double x = k.theta * tau, e = std::exp(x);
            cp += k.v * x * x * e / ((e - 1.0) * (e - 1.0));
        }
        for (const IdealTerm& k : sinhTerms) {
            const double x = k.theta * tau;
            cp += k.v * std::pow(x / std::sinh(x), 2);
        }
        for (const IdealTerm& k : coshTerms) {
            const double x = k.theta * tau;
            cp += k.v * std::pow(x / std::cosh(x), 2);
        }
        return cp * R;
    }

    /// The end of the liquid's isentrope from (T1, P1) to P2.
    struct IsentropeEnd
    {
        double T2;   ///< K
        double dH;   ///< rise of enthalpy [J/mol]
        double dHkg; ///< the same in kJ/kg
    };
    /// The temperature T2 where s(T2, P2) = s(T1, P1), by bisection between T1 - 50 K and T1 +
    /// 50 K (a liquid's isentropic rise over a few hundred megapascal stays well inside), and
    /// h(T2, P2) - h(T1, P1).
    IsentropeEnd isentrope(double T1, double P1, double P2) const
    {
        const double rho1 = liquidDensity(T1, P1);
        const double s1 = entropy(T1, rho1);
        double lo = T1 - 50.0, hi = T1 + 50.0;
        for (int it = 0; it < 60; ++it) {
            const double mid = 0.5 * (lo + hi);
            (entropy(mid, liquidDensity(mid, P2)) < s1 ? lo : hi) = mid;
        }
        IsentropeEnd e;
        e.T2 = 0.5 * (lo + hi);
        e.dH = enthalpy(e.T2, liquidDensity(e.T2, P2)) - enthalpy(T1, rho1);
        e.dHkg = e.dH / M;
        return e;
    }
};

/// Propane: Lemmon, McLinden and Wagner (2009), residual part Table 4; ideal part from their
/// heat capacity cp0 / R = 4 + sum v (u/T)^2 e^(u/T) / (e^(u/T) - 1)^2 with v = 3.043, 5.874,
/// 9.337, 7.922 and u = 393, 1237, 1984, 4351 K, and the constants a1 = -4.970583, a2 = 4.29352
/// of its reference state.
inline const Fluid Propane {369.89,
                            5000.0,
                            44.09562,
                            8.314472,
                            {{0.42910051e-1, 4, 1.0},
                             {0.17313671e1, 1, 0.33},
                             {-0.24516524e1, 1, 0.8},
                             {0.34157466, 2, 0.43},
                             {-0.46047898, 2, 0.9}},
                            {{-0.66847295, 1, 2.46, 1},
                             {0.20889705, 3, 2.09, 1},
                             {0.19421381, 6, 0.88, 1},
                             {-0.22917851, 6, 1.09, 1},
                             {-0.60405866, 2, 3.25, 2},
                             {0.66680654e-1, 3, 4.62, 2}},
                            {{0.17534618e-1, 1, 0.76, 0, 0.963, 2.33, 0.684, 1.283},
                             {0.33874242, 1, 2.50, 0, 1.977, 3.47, 0.829, 0.6936},
                             {0.22228777, 1, 2.75, 0, 1.917, 3.15, 1.419, 0.788},
                             {-0.23219062, 2, 3.05, 0, 2.307, 3.19, 0.817, 0.473},
                             {-0.92206940e-1, 2, 2.55, 0, 2.546, 0.92, 1.500, 0.8577},
                             {-0.47575718, 4, 8.40, 0, 3.28, 18.8, 1.426, 0.271},
                             {-0.17486824e-1, 1, 6.75, 0, 14.6, 547.8, 1.093, 0.948}},
                            -4.970583,
                            4.29352,
                            3.0,
                            {{3.043, 393.0 / 369.89},
                             {5.874, 1237.0 / 369.89},
                             {9.337, 1984.0 / 369.89},
                             {7.922, 4351.0 / 369.89}},
                            {},
                            {}};

/// n-Hexane: Span and Wagner (2003), residual part of their short equation; ideal part from the
/// heat capacity of Jaeschke and Schley, cp0 / R = 4 + 11.6977 (x1 / sinh x1)^2 + 26.8142 (x2 /
/// cosh x2)^2 + 38.6164 (x3 / sinh x3)^2, x = 182.326, 859.207, 1826.59 K / T. Its constants a1
/// and a2 are left at zero: the tests take differences of enthalpy and entropy only.
inline const Fluid Hexane {507.82,
                           233.18 / 86.177 * 1000.0,
                           86.177,
                           8.31451,
                           {{0.10553238013661e1, 1, 0.25},
                            {-0.26120615890629e1, 1, 1.125},
                            {0.76613882967260, 1, 1.5},
                            {-0.29770320622459, 2, 1.375},
                            {0.11879907733358, 3, 0.25},
                            {0.27922861062617e-3, 7, 0.875}},
                           {{0.46347589844105, 2, 0.625, 1},
                            {0.11433196980297e-1, 5, 1.75, 1},
                            {-0.48256968738131, 1, 3.625, 2},
                            {-0.093750558924659, 4, 3.625, 2},
                            {-0.0067273247155994, 3, 14.5, 3},
                            {-0.0051141583585428, 4, 12.0, 3}},
                           {},
                           0.0,
                           0.0,
                           3.0,
                           {},
                           {{11.6977, 182.326 / 507.82}, {38.6164, 1826.59 / 507.82}},
                           {{26.8142, 859.207 / 507.82}}};

/// Toluene: Lemmon and Span (2006), residual part of the short equation; ideal part cp0 / R = 4
/// + sum v (u/T)^2 e^(u/T) / (e^(u/T) - 1)^2 with v = 1.6994, 8.0577, 17.059, 8.4567, 8.6423 and
/// u = 190, 797, 1619, 3072, 7915 K, constants a1 = 3.5241174832 and a2 = 1.1360823464 of their
/// reference state.
inline const Fluid Toluene {591.75,
                            291.98665298 / 92.13842 * 1000.0,
                            92.13842,
                            8.314472,
                            {{0.96464, 1, 0.25},
                             {-2.7855, 1, 1.125},
                             {0.86712, 1, 1.5},
                             {-0.18860, 2, 1.375},
                             {0.11804, 3, 0.25},
                             {0.00025181, 7, 0.875}},
                            {{0.57196, 2, 0.625, 1},
                             {-0.029287, 5, 1.75, 1},
                             {-0.43351, 1, 3.625, 2},
                             {-0.12540, 4, 3.625, 2},
                             {-0.028207, 3, 14.5, 3},
                             {0.014076, 4, 12.0, 3}},
                            {},
                            3.5241174832,
                            1.1360823464,
                            3.0,
                            {{1.6994, 190.0 / 591.75},
                             {8.0577, 797.0 / 591.75},
                             {17.059, 1619.0 / 591.75},
                             {8.4567, 3072.0 / 591.75},
                             {8.6423, 7915.0 / 591.75}},
                            {},
                            {}};

} // namespace tav::test::helmholtz
