// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/AirSide.h"

#include "engine/props/TransportProps.h"
#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/aircooler/PendingMessages.h"

#include <cmath>

namespace tav::aircool {
namespace {

/// Message of a finned bank whose fins or pitch leave no free gap.
constexpr int FinGeometryConflict = 27001;

double tubesPerRow(int tubes, int rows)
{
    return (rows != 0 ? tubes / rows : 0) + 0.5;
}

/// One velocity head for entry and exit plus the rows' friction, psi.
double bankPressureDrop(int rows, double f, double K, double rho, double V)
{
    return (rows * f + K) * (rho / 2.20462) * V * V / 0.3048 / 2 * 0.000145038;
}

void dimensionless(ACHX_AIRSIDE& a)
{
    a.reynolds = a.tubeOD * a.maxVelocity * a.density / 12 / a.viscosity / 0.00067197;
    a.prandtl = 2.419092 * a.viscosity * a.specificHeat / a.conductivity;
    a.wallPrandtl = a.prandtl * a.wallViscosity / a.viscosity;
}

/// Fills the work record from the case: the mean air state of the first and last air points.
void fillAirSide(ACHX_AIRSIDE& a, double wallT, AirCase& c, bool finned)
{
    const int n = c.points();
    const HTCURVE_POINT& first = c.ap(0);
    const HTCURVE_POINT& last = c.ap(n - 1);
    const ACHX_BUNDLE& b = c.rec.bundle;
    const double series = double(b.ns1) * double(b.ns2);
    a.airFlow = (PointMassFlow(first) + PointMassFlow(last)) / 2 / (series > 0 ? series : 1.0);
    a.density = (first.rhoVap + last.rhoVap) / 2;
    a.viscosity = (first.viscVap + last.viscVap) / 2;
    a.specificHeat = (first.cpVap + last.cpVap) / 2;
    a.conductivity = (first.condVap + last.condVap) / 2;
    const double P = (first.p + last.p) / 2;
    float flows[200];
    for (int i = 0; i < 200; ++i)
        flows[i] = c.air.compFlow[i];
    a.wallViscosity = gvisco(flows, wallT, P);
    a.tubeRows = b.rows;
    a.tubeCount = c.rec.tube.totalTubes;
    a.layout = unsigned(c.rec.tube.layout);
    a.pitch = c.rec.tube.pitch;
    a.tubeOD = c.rec.tube.od;
    a.tubeLength = c.rec.tube.length;
    if (!finned)
        return;
    const ACHX_FIN& f = c.rec.fin;
    a.finThickness = f.thickness;
    a.finHeight = f.height;
    a.finGap = f.gap;
    const double small = std::fmin(f.rootDiam, f.finOD), large = std::fmax(f.rootDiam, f.finOD);
    a.areaRatio = f.ratioFinnedToPlain * (large > 0 ? small / large : 0.0);
    MatThermoCond table {};
    ReadThermalConductivityData(c.rec.materials.finCode, &table);
    a.finConductivity = GetTubeLambda(wallT, &table);
}

} // namespace

double bankMaxVelocity(
    double W, double rho, double D, double L, double P, int tubes, int rows, unsigned layout)
{
    if (P - D < 1e-10)
        return 1e20;
    if (layout > 3)
        return 0.0;
    double a = P - D;
    if (layout == 1)
        a = P / D < 3.73 ? 2 * (P - D) : 1.732 * P - D;
    else if (layout == 3)
        a = P / D < 1.71 ? 2 * (P - D) : 1.414 * P - D;
    return W / (rho * tubesPerRow(tubes, rows) * a * L) * 12 / 3600;
}

double finnedBankMaxVelocity(const ACHX_AIRSIDE& a)
{
    const double D = a.tubeOD, P = a.pitch;
    if (P - D < 1e-10)
        return 1e20;
    const double free = P - D - 2 * a.finHeight * a.finThickness / (a.finThickness + a.finGap);
    return a.airFlow / (a.density * tubesPerRow(a.tubeCount, a.tubeRows) * free * a.tubeLength) *
           12 / 3600;
}

double bareBankNusselt(double Re, double Pr, double Prw, unsigned layout)
{
    double C = 0, m = 0;
    if (layout == 2) {
        if (Re <= 300)
            C = 0.742, m = 0.431;
        else if (Re <= 200000)
            C = 0.211, m = 0.651;
        else
            C = 0.116, m = 0.7;
    } else {
        if (Re <= 300)
            C = 1.309, m = 0.36;
        else if (Re <= 200000)
            C = 0.273, m = 0.635;
        else
            C = 0.124, m = 0.7;
    }
    return C * std::pow(std::fmax(Re, 1.0), m) * std::pow(Pr, 0.34) * std::pow(Pr / Prw, 0.26);
}

double bareBankFriction(double Re, unsigned layout)
{
    if (Re < 1e-12)
        return 0.0;
    const double Re2 = Re * Re, Re3 = Re2 * Re, Re4 = Re3 * Re;
    if (layout == 2 || layout == 3) {
        if (Re < 2000)
            return 0.272 + 207 / Re + 102 / Re2 - 286 / Re3;
        return 0.267 + 2490 / Re - 9.27e6 / Re2 + 1e10 / Re3;
    }
    if (Re < 2000)
        return 0.795 + 247 / Re + 3350 / Re2 - 1550 / Re3 + 2410 / Re4;
    return 0.245 + 3390 / Re - 9.84e6 / Re2 + 1.33e10 / Re3 - 5.99e12 / Re4;
}

double rowCorrection(int rows)
{
    static const double factors[] = {0.8,  0.8,  0.8,  0.85, 0.89, 0.93,
                                     0.95, 0.97, 0.98, 0.99, 0.995};
    if (rows <= 2)
        return 0.8;
    if (rows >= 11)
        return 1.0;
    return factors[rows];
}

void layoutPitches(unsigned layout, double P, double* St, double* Sl)
{
    switch (layout) {
    case 0:
        *St = P, *Sl = P * 0.5 / 0.57735;
        break;
    case 1:
        *St = 1.73205 * P, *Sl = P;
        break;
    case 2:
        *St = P, *Sl = P;
        break;
    case 3:
        *St = 1.41421 * P, *Sl = 1.41421 * P;
        break;
    default:
        *St = P, *Sl = 1.0;
        break;
    }
}

void bareBankCorrelation(ACHX_AIRSIDE& a)
{
    a.maxVelocity = bankMaxVelocity(a.airFlow, a.density, a.tubeOD, a.tubeLength, a.pitch,
                                    a.tubeCount, a.tubeRows, a.layout);
    dimensionless(a);
    const double Nu = bareBankNusselt(a.reynolds, a.prandtl, a.wallPrandtl, a.layout);
    a.coefficient = Nu * rowCorrection(a.tubeRows) * a.conductivity * 12 / a.tubeOD;
    const double f = bareBankFriction(a.reynolds, a.layout);
    a.pressureDrop = bankPressureDrop(a.tubeRows, f, 1.0, a.density, a.maxVelocity);
}

int finnedBankCorrelation(ACHX_AIRSIDE& a)
{
    a.maxVelocity = finnedBankMaxVelocity(a);
    dimensionless(a);
    const double F1 = rowCorrection(a.tubeRows);
    double G = 1.0;
    if (a.layout == 2) {
        // The in-line factor: the bare-bank Nusselt numbers of the in-line and the triangular
        // layout, each at its own bare velocity.
        auto bareNu = [&](unsigned layout) {
            const double V = bankMaxVelocity(a.airFlow, a.density, a.tubeOD, a.tubeLength, a.pitch,
                                             a.tubeCount, a.tubeRows, layout);
            const double Re = a.tubeOD * V * a.density / 12 / a.viscosity / 0.00067197;
            return bareBankNusselt(Re, a.prandtl, a.wallPrandtl, layout);
        };
        const double Nu0 = bareNu(0);
        G = Nu0 != 0 ? bareNu(2) / Nu0 : 1.0;
    }
    double St = 0, Sl = 0;
    layoutPitches(a.layout, a.pitch, &St, &Sl);
    const double hf = a.finHeight, s = a.finGap, t = a.finThickness, D = a.tubeOD;
    const double Re = a.reynolds, Pr = a.prandtl, Prw = a.wallPrandtl;
    const bool lowFins = hf / D < 0.265;
    double Nu = 0;
    if (lowFins)
        Nu = 0.183 * std::pow(Re, 0.7) * std::pow(s / hf, 0.36) *
             std::pow(St / (2 * hf + D), 0.06) * std::pow(hf / (2 * hf + D), 0.11) *
             std::pow(Pr, 0.36) * std::pow(Pr / Prw, 0.26) * F1 * G;
    else if (a.layout == 2)
        Nu = 0.3 * std::pow(Re, 0.625) * std::pow(a.areaRatio, -0.375) * std::pow(Pr, 0.333);
    else {
        const double F2 = a.tubeRows <= 2 ? 0.84 : a.tubeRows == 3 ? 0.92 : 1.0;
        Nu = 0.242 * std::pow(Re, 0.658) * std::pow(s / hf, 0.297) * std::pow(St / Sl, -0.091) *
             std::pow(Pr, 0.33333) * std::pow(Pr / Prw, 0.26) * F2;
    }
    a.coefficient = Nu * a.conductivity * 12 / D;
    // Annular fins by the corrected-height approximation, with the bare root between the fins.
    const double De = 2 * hf + D;
    const double phi = (De - D) * (1 + 0.35 * std::log(De / D)) / 2;
    const double m = std::sqrt(2 * a.coefficient / (t * a.finConductivity * 12));
    const double X = m * phi;
    const double fin = X != 0 ? std::tanh(X) / X : 1.0;
    const double y = ((De * De / D - D) / 2 + t) / s;
    const double H = 1 / (1 + y);
    a.finEfficiency = (1 - H) * fin + H;
    a.coefficient *= a.finEfficiency;
    const double sigma = (St - D - 2 * hf * t / (t + s)) / St;
    const double K = 1 + sigma * sigma;
    const double f = lowFins
                         ? 4.71 * std::pow(Re, -0.286) * std::pow(hf / s, 0.51) *
                               std::pow((St - D) / (Sl - D), 0.536) * std::pow(D / (St - D), 0.36)
                         : 4.56 * std::pow(Re, -0.242) * std::pow(a.areaRatio, 0.504) *
                               std::pow(St / D, -0.376) * std::pow(Sl / D, -0.546);
    a.pressureDrop = bankPressureDrop(a.tubeRows, f, K, a.density, a.maxVelocity);
    return Sl - D < 1e-12 ? 100 : 0;
}

int airSideCoefficient(int k, double* coefficient, double* pressureDrop, double wallT, AirCase& c)
{
    ACHX_AIRSIDE a;
    const bool finned = c.rec.tube.finType != 0;
    fillAirSide(a, wallT, c, finned);
    int status = 0;
    if (finned)
        status = finnedBankCorrelation(a);
    else
        bareBankCorrelation(a);
    *coefficient = a.coefficient;
    *pressureDrop = a.pressureDrop;
    ACHX_ZONE& z = c.rec.zones[k];
    z.zoneAirVel = a.maxVelocity;
    z.zoneAirRe = a.reynolds;
    z.zoneAirPr = a.prandtl;
    z.zoneAirPrWall = a.wallPrandtl;
    z.zoneAirDp = a.pressureDrop;
    if (finned) {
        c.rec.results.finEfficiency = a.finEfficiency;
        z.field560 = a.finConductivity;
        if (a.maxVelocity < 1e-12 || status == 100)
            AddPendingMsg(FinGeometryConflict, c.rec);
    }
    return 0;
}

} // namespace tav::aircool
