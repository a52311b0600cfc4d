// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapour coefficients of a heat-curve zone of the previous exchanger module.
#include "previous/VQTHERM/VapourZoneCoefs.h"

#include "exchangers/vqtherm5/TubeSide.h"
#include "previous/VQTHERM/ShellSideRating.h"
#include "previous/VQTHERM/TubeSideFilm.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/RellProps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq4::hx {

namespace {

double vapourPoint(int sideIndex, int i, std::size_t field)
{
    return records().htCrvProp.f64(curves::point(sideIndex, i) + field);
}

double vapourMean(int i, std::size_t field)
{
    return (vapourPoint(0, i, field) + vapourPoint(0, i + 1, field)) / 2.0;
}

/// The zone's duty H[a+1] - H[a] of the cumulative point duties.
double zoneDuty(int a)
{
    const Record& c = records().htCrvProp;
    return c.f64(curves::duty(a + 1)) - c.f64(curves::duty(a));
}

} // namespace

int TubeSideVapourZoneCoef(int a, double* h, double tw)
{
    WorkRecords& r = records();
    const double di = r.TubeGeo.f64(tubes::TUB_IN_DIAM), d = di / 12.0;
    const double p = vapourMean(a, curves::pointPressure), cp = vapourMean(a, curves::cpGas);
    const double mu = vapourMean(a, curves::viscGas), k = vapourMean(a, curves::kGas);
    const double rho = vapourMean(a, curves::rhoGas);
    const double rhoA = vapourPoint(0, a, curves::rhoGas),
                 rhoB = vapourPoint(0, a + 1, curves::rhoGas);
    const double tA = vapourPoint(0, a, curves::pointTemperature);
    const double dTz = std::fabs(vapourPoint(0, a + 1, curves::pointTemperature) - tA);
    const double denominator = rhoA * rhoB * dTz;
    const double beta =
        std::fabs(denominator) > 1e-12 ? std::fabs(rhoA - rhoB) / denominator : 1.0 / tA;
    const double dTs = std::fabs(tA - vapourPoint(1, a, curves::pointTemperature));
    const int passes = std::max<int>(1, r.TubeGeo.i16(tubes::TUB_PASSES));
    const double v = r.TubeSideData.f64(side::TUB_FLOW_RATE) / rho /
                     (d * d / 4.0 * r.TubeGeo.i16(tubes::TUB_NUMBER) * 3.14159 / passes);
    const double re = v * rho * d / (2.42 * mu);
    const double pr = cp * mu * 2.42 / k;
    double muW = mu;
    if (state().userSuppliedPPData != 1) {
        std::vector<float> flows(side::ComponentCount);
        for (std::size_t i = 0; i < side::ComponentCount; ++i)
            flows[i] = r.TubeSideData.get<float>(side::TUB_COMP_FLOW + 4 * i);
        const double wall = GVisco(flows.data(), tw, p);
        if (wall > 1e-12)
            muW = wall;
    }
    if (re < 2000.0) {
        const double le = ThermalEntryLength(re, pr, r.TubeGeo.f64(tubes::TUB_LENGTH));
        const double gz = d * re * pr / le;
        const double gr = GrashofNumber(di, beta, mu, rho, dTs);
        if (gz > 300.0) {
            *h = EubankProctorCoef(d, le, k, muW, mu, pr, gr, gz);
        } else {
            double nu = 1.302 * std::cbrt(gz);
            if (std::fabs(gz) < 20.0)
                nu = 3.66;
            else if (gz > 20.0 && gz <= 100.0)
                nu = 1.953 * std::cbrt(gz);
            *h = k * nu / d;
        }
        if (std::fabs(*h) <= 4.46 * k / d)
            *h = 4.46 * k / d;
    } else {
        const double lp = std::log(pr);
        const double nu =
            (DittusBoelterNusselt(re, pr) +
             0.0225 * std::pow(re, 0.795) * std::pow(pr, 0.495) * std::exp(-0.0255 * lp * lp)) /
            2.0;
        *h = k * nu / d;
    }
    return 0;
}

int TubeVapourZoneTerms(int a, double* h, double tw, double* z)
{
    TubeSideVapourZoneCoef(a, h, tw);
    const double dH = zoneDuty(a);
    auto w = [&](int i) {
        return vapourPoint(0, i, curves::mwGas) * vapourPoint(0, i, curves::pointVapour);
    };
    // A zone without duty has no ratio (as on the shell side).
    *z = std::fabs(dH) > 1e-12 ? std::fabs(vapourPoint(0, a + 1, curves::pointTemperature) -
                                           vapourPoint(0, a, curves::pointTemperature)) *
                                     ((w(a + 1) + w(a)) / 2.0) * vapourMean(a, curves::cpGas) / dH
                               : 0.0;
    return 0;
}

int ShellVapourZoneTerms(int a, double* h, double* z, double tw)
{
    double dPdL = 0.0;
    ShellSideZoneRating(a, 1, h, &dPdL, tw);
    const double dH = zoneDuty(a);
    *z = std::fabs(dH) > 1e-12
             ? std::fabs(vapourPoint(1, a + 1, curves::pointTemperature) -
                         vapourPoint(1, a, curves::pointTemperature)) *
                   vapourPoint(1, a + 1, curves::cpGas) * vapourPoint(1, a + 1, curves::mwGas) *
                   ((vapourPoint(1, a + 1, curves::pointVapour) +
                     vapourPoint(1, a, curves::pointVapour)) /
                    2.0) /
                   dH
             : 0.0;
    return 0;
}

} // namespace vq4::hx
