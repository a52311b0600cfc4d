// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/plate/PlateChannel.h"

#include "engine/props/LiquidViscosity.h"
#include "engine/props/TransportProps.h"
#include "exchangers/common/Dimensionless.h"
#include "exchangers/plate/PlateCase.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <cmath>

namespace tav::plate {
namespace {

/// A chevron coefficient's log10 as a broken line in the angle: values at 60, 80, 100, 120 and
/// the slopes of the three segments.
struct ChevronLine
{
    double a60, s1, a80, s2, a100, s3, a120;
};
const ChevronLine ChevronLines[4] = {
    {1.447, 0.0689 / 20, 1.5159, 0.0862 / 20, 1.6021, 0.0969 / 20, 1.699},
    {-0.18116, 0.0095166, 0.0091717, 0.0090369, 0.18991, 0.015509, 0.50008},
    {-0.32693, 0.001295, -0.30103, 0.0014835, -0.27136, 0.0020515, -0.23033},
    {-0.915672, 0.0068186, -0.7793, 0.0063525, -0.65225, 0.004438, -0.56349},
};

/// The linear blend between the values at the lower and the upper Reynolds bound.
double blend(double lower, double upper, double Re, double reLo, double reHi)
{
    return upper + (lower - upper) * (reHi - Re) / (reHi - reLo);
}

/// Laminar friction K / Re; no flow has no friction.
double laminarFriction(double K, double Re)
{
    return Re > 1e-12 ? K / Re : 0.0;
}

} // namespace

double chevronLog(int k, double angle)
{
    const ChevronLine& l = ChevronLines[k];
    if (angle < 60.0)
        return l.a60 - (60.0 - angle) * l.s1;
    if (angle < 80.0)
        return l.a60 + (angle - 60.0) * l.s1;
    if (angle < 100.0)
        return l.a80 + (angle - 80.0) * l.s2;
    if (angle < 120.0)
        return l.a100 + (angle - 100.0) * l.s3;
    return l.a120 + (angle - 120.0) * l.s3;
}

void plateCorrelation(
    const PHX_CASE& c, double Re, double Pr, double viscosityRatio, double* Nu, double* f)
{
    *Nu = 3.4;
    *f = 1.0;
    const double pr3 = std::pow(Pr, 0.33333);
    if (c.plateType == 0) {
        const double phi = std::pow(viscosityRatio, 0.17);
        const double Lf = std::pow(10.0, chevronLog(0, c.chevronAngle));
        const double Tf = std::pow(10.0, chevronLog(1, c.chevronAngle));
        const double Ln = std::pow(10.0, chevronLog(2, c.chevronAngle));
        const double Tn = std::pow(10.0, chevronLog(3, c.chevronAngle));
        auto fL = [&](double re) { return laminarFriction(Lf, re); };
        auto fT = [&](double re) { return Tf * std::pow(re, -0.199); };
        auto nL = [&](double re) { return Ln * std::pow(re, 0.38685) * pr3 * phi; };
        auto nT = [&](double re) { return Tn * std::pow(re, 0.69897) * pr3 * phi; };
        if (Re <= 15.0) {
            *f = fL(Re);
            *Nu = nL(Re);
        } else if (Re >= 300.0) {
            *f = fT(Re);
            *Nu = nT(Re);
        } else {
            *f = blend(fL(15.0), fT(300.0), Re, 15.0, 300.0);
            *Nu = blend(nL(15.0), nT(300.0), Re, 15.0, 300.0);
        }
    } else if (c.plateType == 1) {
        const double phi = std::pow(viscosityRatio, 0.1);
        auto nL = [&](double re) { return 0.29 * std::pow(re * Pr, 0.4) * phi; };
        auto nT = [&](double re) { return 0.2 * std::pow(re, 0.67) * std::pow(Pr, 0.4) * phi; };
        if (Re <= 20.0) {
            *f = laminarFriction(32.0, Re);
            *Nu = nL(Re);
        } else if (Re >= 700.0) {
            *f = 1.17 * std::pow(Re, -0.27);
            *Nu = nT(Re);
        } else {
            const double f700 = 1.17 * std::pow(700.0, -0.27);
            *f = f700 + (1.6 - f700) * (700.0 - Re) / (700.0 - 20.0);
            *Nu = nL(20.0) + (nT(700.0) - nL(20.0)) * (Re - 20.0) / (700.0 - 20.0);
        }
    } else if (c.plateType == 2) {
        const double phi = std::pow(viscosityRatio, 0.17);
        auto fL = [&](double re) { return laminarFriction(c.userKlf, re); };
        auto fT = [&](double re) { return c.userKtf * std::pow(re, -c.userXtf); };
        auto nL = [&](double re) { return c.userKln * std::pow(re, c.userXln) * pr3 * phi; };
        auto nT = [&](double re) { return c.userKtn * std::pow(re, c.userXtn) * pr3 * phi; };
        if (Re <= c.reLower) {
            *f = fL(Re);
            *Nu = nL(Re);
        } else if (Re >= c.reUpper) {
            *f = fT(Re);
            *Nu = nT(Re);
        } else {
            *f = blend(fL(c.reLower), fT(c.reUpper), Re, c.reLower, c.reUpper);
            *Nu = blend(nL(c.reLower), nT(c.reUpper), Re, c.reLower, c.reUpper);
        }
    }
}

} // namespace tav::plate

int plateChannelHTC(int side, double* h, double* dp, double wallT, PHX_CASE* c)
{
    using namespace tav::plate;
    namespace pt = vqt::HX_CURVE_POINT;
    const int hot = side == 1 ? 1 : 0;
    const int last = curvePoints(*c) - 1;
    auto avg = [&](std::size_t field) {
        return (pointValue(*c, hot, 0, field) + pointValue(*c, hot, last, field)) / 2.0;
    };
    auto massAt = [&](int i) {
        return pointValue(*c, hot, i, pt::liqFlow) * pointValue(*c, hot, i, pt::liqMW) +
               pointValue(*c, hot, i, pt::vapFlow) * pointValue(*c, hot, i, pt::vapMW);
    };
    const double passes = hot ? c->passesHot : c->passesCold;
    const double Wm = (massAt(0) + massAt(last)) / 2.0 * passes;
    const double P = avg(pt::pres);
    float* flows = sideFlows(*c, hot);
    double rho = avg(pt::liqDens), mu = avg(pt::liqVisc), cp = avg(pt::liqCp), k = avg(pt::liqCond);
    double muWall = 0.0;
    if (rho < 0.1) {
        rho = avg(pt::vapDens);
        mu = avg(pt::vapVisc);
        cp = avg(pt::vapCp);
        k = avg(pt::vapCond);
        muWall = gvisco(flows, wallT, P);
    } else
        muWall = lvisco(flows, wallT, P);

    const double G = 2.0 * Wm / (c->nPlates + 1);
    const double area = c->gap * c->width / 12.0;
    const double V = G / rho / area;
    const double De = 2.0 * c->gap / 12.0;
    const double Re = V * De * rho / (mu * 2.41909);
    const double Pr = PrandtlNumber(k, cp, mu);
    double Nu = 0.0, f = 0.0;
    // A wall viscosity the property routine could not give leaves the bulk uncorrected.
    plateCorrelation(*c, Re, Pr, muWall > 0.0 ? mu / muWall : 1.0, &Nu, &f);
    *h = k * Nu / De;
    *dp = 2.0 * f * (c->flowLength * passes) * rho * V * V / 32.174 / 3600.0 / 3600.0 / De / 144.0;
    if (hot) {
        c->results.velocityHot = V / 3600.0;
        c->results.reynoldsHot = Re;
    } else {
        c->results.velocityCold = V / 3600.0;
        c->results.reynoldsCold = Re;
    }
    return 0;
}
