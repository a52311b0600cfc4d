// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/Friction.h"

#include "exchangers/common/Dimensionless.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <cmath>

namespace {

// The two-phase routines' conversions.
constexpr double Kg = 0.4536, M2 = 10.76, Density = 16.02, Inch = 0.0254, Psi = 6895.0;

} // namespace

double TubeSideFrictionFactor(double re)
{
    const vqt::Blocks& b = vqt::blocks();
    return pipeFricFact(b.general.i16(vqt::HX_GENERAL::tubeFrictionMethod), re,
                        b.tube.f64(vqt::HX_TUBES::pipeRoughness));
}

double DoublePipeFrictionFactor(double re)
{
    if (re < 2300.0)
        return 16.0 / re;
    if (re < 20000.0)
        return 0.079 * std::pow(re, -0.25);
    const vqt::Blocks& b = vqt::blocks();
    if (b.general.i16(vqt::HX_GENERAL::pipeFriction) != 1)
        return 0.046 * std::pow(re, -0.2);
    double e = std::fabs(b.tube.f64(vqt::HX_TUBES::pipeRoughness));
    if (e <= 1e-12)
        e = 1e-12;
    const double a = -2.0 * std::log10(e / 3.7065 - 5.0452 / re *
                                                        std::log10(std::pow(e, 1.1098) / 2.8257 +
                                                                   5.8506 / std::pow(re, 0.8981)));
    return 1.0 / (4.0 * a * a);
}

int TwoPhaseSuddenAreaChange(int kind,
                             double w,
                             double a1,
                             double a2,
                             double x,
                             double rhoL,
                             double rhoV,
                             double* loss,
                             double* change)
{
    w *= Kg;
    a1 /= M2;
    a2 /= M2;
    rhoL *= Density;
    rhoV *= Density;
    const double phiH = std::fabs(1.0 + x * (rhoL / rhoV - 1.0));
    double r = a1 / a2;
    if (kind == 0) {
        if (r < 1.0)
            r = 1.0 / r;
        const double flux = w / a2;
        const double cc = 1.0 / (1.0 + 0.639 * std::sqrt(1.0 - 1.0 / r));
        const double k = (1.0 / cc - 1.0) * (1.0 / cc - 1.0);
        *change = flux * flux * phiH * (k + 1.0 - 1.0 / (r * r)) / (2.0 * rhoL) / Psi;
        *loss = flux * flux * phiH * k / (2.0 * rhoL) / Psi;
    } else if (kind == 1) {
        if (r > 1.0)
            r = 1.0 / r;
        const double psi = 1.0 + (rhoL / rhoV - 1.0) * (0.25 * x * (1.0 - x) + x * x);
        const double g = w / a1;
        *loss = g * g * psi * (1.0 - r) * (1.0 - r) / (2.0 * rhoL) / Psi;
        *change = g * g * psi * r * (1.0 - r) / rhoL / Psi;
    } else {
        const vqt::Blocks& b = vqt::blocks();
        const double radius = b.misc.f64(vqt::HX_BUNDLE::ubendRad) * Inch;
        const double d = b.tube.f64(vqt::HX_TUBES::tubeOutDiameter) * Inch;
        double bend = 1.0 + 2.0 / (0.15 * (radius / d + 2.0));
        if (bend <= 1e-12)
            bend = 0.25;
        const double g = w / a1;
        *change = 0.15 * g * g * (1.0 + (rhoL / rhoV - 1.0) * (bend * x * (1.0 - x) + x * x)) /
                  (2.0 * rhoL) / Psi;
    }
    return 0;
}

double TwoPhaseAreaChangeTotal(
    int kind, double w, double a1, double a2, double x, double rhoL, double rhoV)
{
    double loss = 0.0, change = 0.0;
    TwoPhaseSuddenAreaChange(kind, w, a1, a2, x, rhoL, rhoV, &loss, &change);
    return change;
}

double
TwoPhaseAreaChangeLoss(int kind, double w, double a1, double a2, double x, double rhoL, double rhoV)
{
    double loss = 0.0, change = 0.0;
    TwoPhaseSuddenAreaChange(kind, w, a1, a2, x, rhoL, rhoV, &loss, &change);
    return loss;
}

double TwoPhaseBendPressureDrop(double w, double r, double d, double x, double rhoL, double rhoV)
{
    d *= Inch;
    r *= Inch;
    const double g = Kg * w / (3.14159 * d * d / 4.0);
    rhoL *= Density;
    rhoV *= Density;
    const double bend = 1.0 + 2.2 / (0.15 * (r / d + 2.0));
    return 0.15 * g * g * (1.0 + (rhoL / rhoV - 1.0) * (bend * x * (1.0 - x) + x * x)) /
           (2.0 * rhoL) / Psi;
}

double TubeEntranceExitLoss(double ratio, double v, double rho)
{
    double k = 0.25;
    if (ratio >= 2.0)
        k = 0.25;
    else if (ratio > 1.35)
        k = 0.25 - 0.05 * (2.0 - ratio) / 0.65;
    else
        k = 0.2 - 0.2 * (1.35 - ratio) / 0.35;
    const double vs = v * 0.3048, rs = rho * 16.0185;
    return k * rs * vs * vs / 2.0 / 6894.76;
}

double NozzleEntranceLoss::PressureDrop() const
{
    const double ratio = anoz_ / aesc_;
    return rho_ * v_ * v_ * (ratio * ratio + 0.3) / 2.0;
}
