// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Two-phase nozzle flow: the omega method and the fitted homogeneous and frozen models.
#include "services/sizing/ReliefTwoPhase.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/hspflash.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/Enthalpy.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double PaPerPsi = tav::PaPerPsia;
constexpr double LbFt3 = 16.0185;                    // kg/m3 per lb/ft3
constexpr double SiFluxToLbFt2 = 0.2048160982543502; // 2.20462 / 10.7639
constexpr double Basis = 100.0;                      // lb of vent inlet fluid

short expansionBasis = 1;

using Amounts = std::vector<float>;

Amounts amounts()
{
    return Amounts(std::size_t(std::max<short>(nc, 1)) + 1, 0.0f);
}

double sum(const float* f)
{
    double s = 0.0;
    for (int i = 0; i < nc; ++i)
        s += f[i];
    return s;
}

/// Total entropy (isentropic basis) or enthalpy of the amounts in the phase; 0 when empty.
double stateFunction(Amounts& f, double T, double P, short phase)
{
    if (sum(f.data()) <= 0.0)
        return 0.0;
    float v = 0.0f;
    if (expansionBasis == 1) {
        entropy(f.data(), T, P, phase, &v);
        return v;
    }
    return enthalpy(f.data(), T, P, phase, &v);
}

double phaseVolume(Amounts& f, double T, double P, short phase)
{
    return Relief_Phase_Volume(f.data(), T, P, phase);
}

/// A state of the 100 lb of vent fluid: its phases, their volumes and masses.
struct State
{
    Amounts V = amounts(), L = amounts();
    double T = 0.0, volV = 0.0, volL = 0.0, mV = 0.0, mL = 0.0;
    double quality() const { return mV + mL > 0.0 ? mV / (mV + mL) : 0.0; }
    double vg() const { return mV > 0.0 ? volV / mV : 0.0; }
    double vl() const { return mL > 0.0 ? volL / mL : 0.0; }
    double v() const { return (volV + volL) / Basis; }
};

void measure(State& s, double P)
{
    s.volV = phaseVolume(s.V, s.T, P, 1);
    s.volL = phaseVolume(s.L, s.T, P, 0);
    s.mV = sum(s.V.data()) > 0.0 ? fmass(s.V.data()) : 0.0;
    s.mL = sum(s.L.data()) > 0.0 ? fmass(s.L.data()) : 0.0;
}

/// The inlet state at (T, P0): x 100 lb of the vapour's composition and (1 - x) 100 lb of the
/// liquid's; S0 its entropy or enthalpy. False when both parts are empty.
bool inletState(
    const float* vapour, const float* liquid, double x, double T, double P0, State& s, double& S0)
{
    const double nv = sum(vapour), nl = sum(liquid);
    Amounts vf = amounts(), lf = amounts();
    for (int i = 0; i < nc; ++i) {
        vf[std::size_t(i)] = nv > 0.0 ? float(vapour[i] / nv) : 0.0f;
        lf[std::size_t(i)] = nl > 0.0 ? float(liquid[i] / nl) : 0.0f;
    }
    const double Mv = nv > 0.0 ? mweight(vf.data()) : 0.0;
    const double Ml = nl > 0.0 ? mweight(lf.data()) : 0.0;
    for (int i = 0; i < nc; ++i) {
        const auto k = std::size_t(i);
        s.V[k] = Mv > 0.0 ? float(vf[k] * x * Basis / Mv) : 0.0f;
        s.L[k] = Ml > 0.0 ? float(lf[k] * (1.0 - x) * Basis / Ml) : 0.0f;
    }
    s.T = T;
    measure(s, P0);
    if (s.mV + s.mL <= 0.0)
        return false;
    S0 = stateFunction(s.V, T, P0, 1) + stateFunction(s.L, T, P0, 0);
    return true;
}

/// The inlet material expanded to P at its entropy or enthalpy S0. False when the flash fails.
bool expanded(const State& in, double S0, double P, State& out)
{
    Amounts feed = amounts();
    for (int i = 0; i < nc; ++i)
        feed[std::size_t(i)] = in.V[std::size_t(i)] + in.L[std::size_t(i)];
    Amounts K = amounts();
    std::vector<float> species(800, 0.0f);
    float Vt = 0, Lt = 0, T = float(in.T), Hv = 0, Hl = 0, Ht = 0, vf = float(in.quality());
    const short status =
        MDL_hspflash(feed.data(), P, S0, expansionBasis == 1 ? 1 : 0, in.T, out.V.data(),
                     out.L.data(), &Vt, &Lt, &T, &Hv, &Hl, &Ht, K.data(), &vf, species.data());
    if (status != 0 || !(T > 0.0f))
        return false;
    out.T = T;
    measure(out, P);
    return out.mV + out.mL > 0.0;
}

double poly(const double c[3], double P)
{
    return c[0] + c[1] * P + c[2] * P * P;
}

/// Leung's nozzle flux G / sqrt(P0 rho0) at the pressure ratio eta.
double omegaFlux(double omega, double eta)
{
    const double arg = -2.0 * (omega * std::log(eta) + omega * (1.0 - eta) - (1.0 - eta));
    return std::sqrt(std::max(arg, 0.0)) / (omega * (1.0 - eta) / eta + 1.0);
}

struct Fitted
{
    tav::sizing::PhaseFit fit;
    short model = 1;
    double x = 0.0, k = 1.4, P0 = 0.0;

    double critical(double eta) const
    {
        const double P = eta * P0;
        const double vg = poly(fit.vg, P) / LbFt3, vl = poly(fit.vl, P) / LbFt3;
        const double dxdP = (fit.x[1] + 2.0 * fit.x[2] * P) / PaPerPsi;
        double N = 1.0;
        if (model == 2)
            N = std::min(7.14 * poly(fit.x, P), 1.0);
        else if (model == 6)
            N = 0.0;
        const double arg = x * vg / (k * P * PaPerPsi) - N * (vg - vl) * dxdP;
        // No compressibility at all: the choking flux is unbounded.
        return arg > 0.0 ? 1.0 / std::sqrt(arg) * SiFluxToLbFt2 : 1e30;
    }
    double frozen(double eta) const
    {
        const double vg0 = poly(fit.vg, P0) / LbFt3, vl0 = poly(fit.vl, P0) / LbFt3;
        const double P0a = P0 * PaPerPsi;
        const double A = (1.0 - x) * vl0 * P0a * (1.0 - eta) +
                         x * vg0 * P0a * (k / (k - 1.0)) * (1.0 - std::pow(eta, (k - 1.0) / k));
        const double den = x * vg0 * std::pow(eta, -1.0 / k) + (1.0 - x) * vl0;
        return den > 0.0 ? std::sqrt(2.0) * std::sqrt(std::max(A, 0.0)) / den * SiFluxToLbFt2 : 0.0;
    }
    double residual(double eta) const { return 1.0 - frozen(eta) / critical(eta); }
};

} // namespace

double Relief_Phase_Volume(const float* amounts, double T, double P, short phase)
{
    const double n = sum(amounts);
    if (n <= 0.0)
        return 0.0;
    Amounts z = ::amounts(), f(amounts, amounts + nc);
    for (int i = 0; i < nc; ++i)
        z[std::size_t(i)] = float(amounts[i] / n);
    float rho = 0.0f;
    if (phase == 1)
        vdense(z.data(), T, P, &rho);
    else
        ldense(z.data(), T, P, &rho);
    return rho > 0.0f ? fmass(f.data()) / rho : 0.0;
}

void Set_TwoPhase_Basis(short basis)
{
    expansionBasis = basis == 1 ? 1 : 0;
}

void Quad3(double P0, double y0, double P1, double y1, double P2, double y2, double c[3])
{
    const double D = (P0 - P1) * (P0 * P0 - P2 * P2) - (P0 * P0 - P1 * P1) * (P0 - P2);
    c[2] = std::fabs(D) >= 1e-20 ? ((P0 - P1) * (y0 - y2) - (P0 - P2) * (y0 - y1)) / D : 0.0;
    c[1] = ((y0 - y1) - (P0 * P0 - P1 * P1) * c[2]) / (P0 - P1);
    c[0] = y0 - P0 * c[1] - P0 * P0 * c[2];
}

double
Omega_Two_Point(const float* vapour, const float* liquid, double x, double T, double P0, double* v0)
{
    State in, out;
    double S0 = 0.0;
    *v0 = 0.0;
    if (!inletState(vapour, liquid, x, T, P0, in, S0))
        return -1.0;
    *v0 = in.v();
    if (!expanded(in, S0, 0.7 * P0, out))
        return -1.0;
    double omega = (out.v() / *v0 - 1.0) / 0.42857142857142866;
    if (omega < 1e-7) {
        newline();
        char text[40];
        std::snprintf(text, sizeof text, "a = %g", omega);
        Disp_Olh_String(text);
        omega = 1e-7;
    }
    return omega;
}

double Calc_Omega_G(const float* vapour,
                    const float* liquid,
                    double x,
                    double T,
                    double P0,
                    double Pb,
                    double* Pc,
                    double* Gc)
{
    *Pc = 0.0;
    *Gc = 0.0;
    double v0 = 0.0;
    const double omega = Omega_Two_Point(vapour, liquid, x, T, P0, &v0);
    if (omega < 0.0 || !(v0 > 0.0))
        return -1.0;
    const double rootOmega = std::sqrt(omega);
    auto f = [&](double eta) { return eta / rootOmega - omegaFlux(omega, eta); };
    double eta = 0.7, previous = 100.0;
    int pass = 0;
    for (; pass < 100; ++pass) {
        const double fe = f(eta);
        if (std::fabs(fe) < 1e-5 || std::fabs(previous) < 1e-4)
            break;
        const double d = std::max(0.001 * eta, 1e-4);
        const double slope = f(eta + d) - fe;
        double step = slope != 0.0 ? -fe * d / slope : 0.05;
        step = std::clamp(step, -0.05, 0.05);
        eta = std::clamp(eta + step, 1e-4, 0.9999);
        previous = step;
    }
    if (pass == 100)
        prnmsg(2517, eta);
    *Pc = eta * P0;
    const double ratio = Pb > *Pc ? Pb / P0 : eta;
    const double G0 = std::sqrt(P0 * PaPerPsi / (v0 / LbFt3));
    *Gc = G0 * eta / rootOmega * SiFluxToLbFt2;
    return G0 * omegaFlux(omega, ratio) * SiFluxToLbFt2;
}

bool Fit_Phase_Props(double r,
                     const float* vapour,
                     const float* liquid,
                     double x,
                     double T,
                     double P0,
                     double* v0,
                     tav::sizing::PhaseFit& fit)
{
    if (r <= 0.001)
        r = 0.7;
    const double P[3] = {P0, P0 * (1.0 + r) / 2.0, r * P0};
    State s[3];
    double S0 = 0.0;
    *v0 = 0.0;
    if (!inletState(vapour, liquid, x, T, P0, s[0], S0))
        return false;
    *v0 = s[0].v();
    for (int i = 1; i < 3; ++i)
        if (!expanded(s[0], S0, P[i], s[i]))
            return false;
    // The inlet quality stands as given; the flashed states carry their own.
    Quad3(P[0], x, P[1], s[1].quality(), P[2], s[2].quality(), fit.x);
    Quad3(P[0], s[0].vg(), P[1], s[1].vg(), P[2], s[2].vg(), fit.vg);
    Quad3(P[0], s[0].vl(), P[1], s[1].vl(), P[2], s[2].vl(), fit.vl);
    return true;
}

double Calc_Fitted_G(short model,
                     const float* vapour,
                     const float* liquid,
                     double x,
                     double T,
                     double P0,
                     double k,
                     double Pb,
                     double* Pc,
                     double* Gc)
{
    *Pc = 0.0;
    *Gc = 0.0;
    Fitted m;
    m.model = model;
    m.x = x;
    m.k = std::max(k, 1.0001);
    m.P0 = P0;
    double v0 = 0.0;
    if (!Fit_Phase_Props(model == 6 ? 0.2 : 0.7, vapour, liquid, x, T, P0, &v0, m.fit))
        return -1.0;
    double eta = 0.7, previous = 100.0;
    int pass = 0;
    for (; pass < 100; ++pass) {
        const double F = m.residual(eta);
        if (std::fabs(F) < 1e-5 || std::fabs(previous) < 1e-6)
            break;
        const double d = eta >= 0.99 ? -0.001 : std::max(0.001 * eta, 1e-10);
        const double slope = m.residual(eta + d) - F;
        double step = slope != 0.0 ? -F * d / slope : 0.05;
        step = std::clamp(step, -0.05, 0.05);
        double next = std::min(eta + step, 0.9999);
        if (next < 0.0)
            next = eta / 2.0;
        previous = step;
        eta = next;
    }
    if (pass == 100)
        prnmsg(2519, eta);
    *Pc = eta * P0;
    *Gc = m.critical(eta);
    const double ratio = Pb > *Pc ? Pb / P0 : eta;
    return m.frozen(ratio);
}

double Calc_TwoPhase_G(short model,
                       const float* vapour,
                       const float* liquid,
                       double x,
                       double T,
                       double P0,
                       double k,
                       double Pb,
                       double* Pc,
                       double* Gc)
{
    if (model == 0)
        return Calc_Omega_G(vapour, liquid, x, T, P0, Pb, Pc, Gc);
    return Calc_Fitted_G(model, vapour, liquid, x, T, P0, k, Pb, Pc, Gc);
}
