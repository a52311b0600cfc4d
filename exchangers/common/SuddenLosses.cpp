// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Sudden cross-section pressure losses.
#include "exchangers/common/SuddenLosses.h"

#include "engine/EngUnits.h"

#include <cmath>

double
OnePhaseDPSuddenCrossSection(int kind, double velocity, double area1, double area2, double density)
{
    double sigma = (area1 * 0.0929) / (area2 * 0.0929);
    if (sigma > 1.0)
        sigma = 1.0 / sigma;
    const double v = velocity * 0.3048, rho = density * 16.0185;
    double K = 0.2;
    switch (kind) {
    case 0:
        K = 0.41 * (1.0 - sigma);
        break;
    case 1:
        K = (1.0 - sigma) * (1.0 - sigma);
        break;
    case 2:
    case 90:
        K = 0.1;
        break;
    case 15:
        K = 0.03;
        break;
    case 30:
        K = 0.06;
        break;
    case 45:
        K = 0.075;
        break;
    case 180:
        K = 0.15;
        break;
    default:
        break;
    }
    return K * rho * v * v / 2.0 / tav::PaPerPsia;
}

int TwoPhaseDPfaSuddenCrossSection(int kind,
                                   double massFlow,
                                   double area1,
                                   double area2,
                                   double quality,
                                   double liqDensity,
                                   double vapDensity,
                                   double diameter1,
                                   double diameter2,
                                   double* irreversible,
                                   double* total)
{
    const double m = massFlow * 0.4536;
    const double a1 = area1 / 10.76, a2 = area2 / 10.76;
    const double rhoL = liqDensity * 16.02, rhoG = vapDensity * 16.02;
    const double d1 = diameter1 * 0.0254, d2 = diameter2 * 0.0254;
    const double x = quality;
    const double phiH = std::fabs((rhoL / rhoG - 1.0) * x + 1.0);
    double sigma = a1 / a2;
    double loss = 0, change = 0;
    if (kind == 0) {
        if (sigma < 1.0)
            sigma = 1.0 / sigma;
        const double G = m / a2;
        const double Cc = 1.0 / (1.0 + 0.639 * std::sqrt(1.0 - 1.0 / sigma));
        const double k = (1.0 / Cc - 1.0) * (1.0 / Cc - 1.0);
        loss = G * G * phiH * k / (2.0 * rhoL);
        change = G * G * phiH * (k + 1.0 - 1.0 / (sigma * sigma)) / (2.0 * rhoL);
    } else if (kind == 1) {
        if (sigma > 1.0)
            sigma = 1.0 / sigma;
        const double G = m / a1;
        const double phi = 1.0 + (rhoL / rhoG - 1.0) * (0.25 * x * (1.0 - x) + x * x);
        loss = G * G * phi * (1.0 - sigma) * (1.0 - sigma) / (2.0 * rhoL);
        change = G * G * phi * sigma * (1.0 - sigma) / rhoL;
    } else {
        double B = 1.0 + 2.0 / (0.15 * (d1 / d2 + 2.0));
        if (B <= 1e-12)
            B = 0.25;
        const double G = m / a1;
        const double phi = 1.0 + (rhoL / rhoG - 1.0) * (B * x * (1.0 - x) + x * x);
        change = 0.15 * G * G * phi / (2.0 * rhoL);
        // A fitting's loss is all irreversible.
        loss = change;
    }
    if (irreversible)
        *irreversible = loss / 6895.0;
    if (total)
        *total = change / 6895.0;
    return 0;
}

double TwoPhaseDPfSuddenCrossSection(int kind,
                                     double massFlow,
                                     double area1,
                                     double area2,
                                     double quality,
                                     double diameter1,
                                     double diameter2,
                                     double liqDensity,
                                     double vapDensity)
{
    double loss = 0, total = 0;
    TwoPhaseDPfaSuddenCrossSection(kind, massFlow, area1, area2, quality, liqDensity, vapDensity,
                                   diameter1, diameter2, &loss, &total);
    return loss;
}
