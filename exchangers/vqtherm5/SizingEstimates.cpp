// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/SizingEstimates.h"

#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/HeatCurve.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/Nozzles.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr double Zero = 1e-12;
constexpr double Pi = 3.14159;

/// Standard shell diameters (in) a design steps through.
constexpr double ShellSizes[] = {8,  10, 12, 13.25, 15.25, 17.25, 19.25, 21.25, 23.25, 25,
                                 27, 29, 31, 33,    35,    37,    39,    42,    45,    48,
                                 54, 60, 66, 72,    78,    84,    90,    96,    108,   120};
constexpr double PipeSizes[] = {3,  4,  5,  6,  8,  10, 12, 16, 20, 24, 28, 32,
                                36, 40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80};

/// 6 in, the shell sizes, and for the larger shells 132 to 480 in by 12 in.
std::vector<double> extendedShellSizes(bool large)
{
    std::vector<double> t {6.0};
    t.insert(t.end(), std::begin(ShellSizes), std::end(ShellSizes));
    if (large)
        for (double d = 132.0; d <= 480.0; d += 12.0)
            t.push_back(d);
    return t;
}

/// The entry after the interval [t[i], t[i+1]) that holds d.
double nextEntry(const std::vector<double>& t, double d)
{
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (d >= t[i] && d < t[i + 1])
            return t[i + 1];
    return t.back();
}

} // namespace

double ShellDiameterForTubes(double n, double p, double od, int pattern)
{
    const double area = pattern == 0 || pattern == 1 ? 0.43731 * p * p * 2.0 * n : n * p * p;
    double d = std::sqrt(4.0 * area / Pi) + 2.0 * od;
    if (d < 8.0)
        return 8.0;
    for (std::size_t i = 1; i < std::size(ShellSizes); ++i)
        if (ShellSizes[i - 1] < d && d <= ShellSizes[i])
            return ShellSizes[i];
    return d;
}

double KettleTubeCountEstimate(double Q, double dT, double od)
{
    if (od <= Zero)
        od = 0.75;
    const double count =
        Q > Zero && dT > Zero ? std::ceil((Q / (400.0 * dT)) * 12.0 / (Pi * od * 8.0)) : 1.0;
    return std::max(1.0, count);
}

void ShellDiameterFromTubes()
{
    vqt::Blocks& b = vqt::blocks();
    const double d = ShellDiameterForTubes(
        double(std::uint32_t(b.tube.get<std::int32_t>(vqt::HX_TUBES::numberOfTubes))),
        b.tube.f64(vqt::HX_TUBES::tubePitch), b.tube.f64(vqt::HX_TUBES::tubeOutDiameter),
        b.tube.i16(vqt::HX_TUBES::tubeLayout));
    b.shell.set(vqt::HX_SHELL::shellInsideDiameter, d);
    const int shellP = vqt::module().shellPType;
    if (b.general.i16(vqt::HX_GENERAL::shellProcessType) == 4 &&
        b.general.i16(vqt::HX_GENERAL::heatExchangeClass) == 2 &&
        b.info.i16(vqt::info::reboilerType) == 1 && (shellP == 5 || shellP == 6))
        b.tube.set(vqt::HX_TUBES::bundleDiameter, d);
}

int TubeSideSizingProperties(double* rho, double* mu)
{
    const vqt::Blocks& b = vqt::blocks();
    const int n = vqt::cutPoints();
    if (n < 5) {
        PostErrorMsg(25456);
        return -1;
    }
    auto c = std::make_unique<HEAT_CURVE>();
    vqt::unpackCurves(b.htCurve, *c);
    const HTCURVE_POINT* pt = c->tubePt;
    switch (vqt::module().tubePType) {
    case vqt::VAPCOOLING:
        *rho = pt[0].rhoVap;
        *mu = pt[0].viscVap;
        return 0;
    case vqt::VAPHEATING:
        *rho = pt[n - 1].rhoVap;
        *mu = pt[n - 1].viscVap;
        return 0;
    case vqt::LIQCOOLING:
        *rho = pt[0].rhoLiq;
        *mu = pt[0].viscLiq;
        return 0;
    case vqt::LIQHEATING:
        *rho = pt[n - 1].rhoLiq;
        *mu = pt[n - 1].viscLiq;
        return 0;
    default:
        break;
    }
    int k = n - 1;
    while (k > 0 && pt[k].zoneID < 4)
        --k;
    const double W = vqt::streamInfoMassFlow(b.tubeStream);
    if (!(std::fabs(W) > Zero)) {
        PostErrorMsg(25440);
        return -1;
    }
    const double f = pt[k].mwVap * pt[k].vapFlow / W;
    *rho = f * pt[k].rhoVap + (1.0 - f) * pt[k].rhoLiq;
    *mu = f * pt[k].viscVap + (1.0 - f) * pt[k].viscLiq;
    return 0;
}

int IdealTubeVelocity(
    double* velIdl, double* nTubes, double W, double x, double rho, double Di, double mu)
{
    if (rho * Di < Zero)
        return -1;
    const int type = vqt::module().tubePType;
    double v = 0; // ft/hr
    if (type != vqt::VAPCOOLING && type != vqt::VAPHEATING) {
        v = 2.42 * mu * 21000.0 * 12.0 / (rho * Di);
        if (type == vqt::CONDENSING && x > 0.4)
            v = rho < Zero ? 72000.0 : 1.6405 * std::sqrt(1500.0 / (16.02 * rho)) * 3600.0;
    } else {
        v = 0.22 * 3600.0 * SonicVelocity(0, type == vqt::VAPHEATING ? 0 : 1, 1);
    }
    const double a1 = Pi * Di * Di / 576.0;
    if (v < Zero || a1 < Zero)
        return -1;
    *nTubes = W / rho / v / a1;
    *velIdl = v / 3600.0;
    return 0;
}

double TubeVelocityForCount(double n, double Di)
{
    vqt::Blocks& b = vqt::blocks();
    double rho = 0, mu = 0;
    (void)TubeSideSizingProperties(&rho, &mu);
    if (b.tube.i16(vqt::HX_TUBES::tubePasses) < 1)
        b.tube.set<std::int16_t>(vqt::HX_TUBES::tubePasses, 1);
    const double passes = b.tube.i16(vqt::HX_TUBES::tubePasses);
    const double W = vqt::streamInfoMassFlow(b.tubeStream);
    const double v = (W / rho) / (n * Pi * Di * Di / 576.0 / passes) / 3600.0;
    b.general.set(vqt::HX_GENERAL::tubeVelocity, v);
    return v;
}

int TubeCountFromVelocity()
{
    vqt::Blocks& b = vqt::blocks();
    double rho = 0, mu = 0, vel = 0, count = 0;
    (void)TubeSideSizingProperties(&rho, &mu);
    const STREAM_INFO t = vqt::unpackStreamInfo(b.tubeStream);
    const double di = b.tube.f64(vqt::HX_TUBES::tubeInDiameter);
    (void)IdealTubeVelocity(&vel, &count, t.massFlow, t.vfIn, rho, di, mu);
    const double n = std::ceil(count);
    const double v = TubeVelocityForCount(n, di);
    b.tube.set<std::int32_t>(vqt::HX_TUBES::numberOfTubes, std::int32_t(std::uint32_t(n)));
    b.general.set(vqt::HX_GENERAL::tubeVelocity, v);
    return 0;
}

double StandardTubeLength(double L)
{
    for (double s : {6.0, 8.0, 10.0, 12.0, 16.0})
        if (L <= s)
            return s;
    return 20.0;
}

double NextStandardPipeSize(double d)
{
    const vqt::DesignLimits& lim = vqt::module().limits;
    if (d < lim.minTubeLength)
        d = lim.minTubeLength - 0.0001;
    double r = 0;
    if (d < 3.0)
        r = 3.0;
    else if (d >= 80.0)
        r = 80.5;
    else
        r = nextEntry({std::begin(PipeSizes), std::end(PipeSizes)}, d);
    return std::min(r, lim.maxTubeLength);
}

double NextStandardShellID(double& d)
{
    const vqt::DesignLimits& lim = vqt::module().limits;
    if (d < lim.minShellDiameter)
        d = lim.minShellDiameter - 0.0001;
    if (d < 6.0)
        d = 6.0;
    else if (d >= 480.0)
        d = 480.0;
    else
        d = nextEntry(extendedShellSizes(true), d);
    return std::min(d, lim.maxShellDiameter);
}

double PreviousStandardShellID(double d)
{
    if (d > 120.0)
        return 120.0;
    if (d < 6.0)
        return 6.0;
    if (d == 6.0)
        return 5.95;
    const std::vector<double> t = extendedShellSizes(false);
    double r = t.front();
    for (double s : t)
        if (s < d)
            r = s;
    return r;
}

namespace {

/// The largest of the zone fields over the zones of the curve.
double largestOverZones(std::initializer_list<std::size_t> fields)
{
    const vqt::Blocks& b = vqt::blocks();
    double v = 0;
    for (int i = 0; i + 1 < vqt::cutPoints(); ++i)
        for (std::size_t f : fields)
            v = std::max(v, b.zones.f64(vqt::ZoneSize * std::size_t(i) + f));
    return v;
}

bool noPhaseChange()
{
    const vqt::Blocks& b = vqt::blocks();
    return b.general.i16(vqt::HX_GENERAL::tubeProcessType) == 0 &&
           b.general.i16(vqt::HX_GENERAL::shellProcessType) == 0;
}

} // namespace

double MaxTubeVelocity()
{
    if (noPhaseChange())
        return vqt::blocks().results.f64(vqt::HX_RESULTS::tubeVelocity);
    return largestOverZones({vqt::HX_ZONES::tubeVapVel, vqt::HX_ZONES::tubeLiqVel});
}

double MaxShellVelocity()
{
    if (noPhaseChange())
        return vqt::blocks().results.f64(vqt::HX_RESULTS::shellVelocity);
    const int s = vqt::blocks().general.i16(vqt::HX_GENERAL::shellProcessType);
    if (s == 1 || s == 2)
        return largestOverZones({vqt::HX_ZONES::vapVelocity, vqt::HX_ZONES::liqVelocity});
    return largestOverZones({vqt::HX_ZONES::shellVel});
}
