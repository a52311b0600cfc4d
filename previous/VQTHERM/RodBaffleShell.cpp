// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rod-baffle shell side of the previous exchanger module. The ring sizes and the areas are
/// the current module's; the correlations are this module's own.
#include "previous/VQTHERM/RodBaffleShell.h"

#include "exchangers/vqtherm5/RodBaffle.h"
#include "previous/VQTHERM/CurrentGeometryScope.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <cmath>
#include <utility>

namespace vq4::hx {

RodBaffleGeometry::RodBaffleGeometry() = default;

void RodBaffleGeometry::loadGeometry()
{
    const WorkRecords& r = records();
    Ds = r.ShellGeo.f64(shell::SHL_IN_DIAM);
    Db = Ds - r.Clearance.f64(clearance::CLR_SHELL_BAFFLE);
    Dotl = Ds - r.Clearance.f64(clearance::CLR_BYPASS);
    Do = r.TubeGeo.f64(tubes::TUB_OUT_DIAM);
    pitch = r.TubeGeo.f64(tubes::TUB_PITCH);
    L = r.TubeGeo.f64(tubes::TUB_LENGTH);
    Lb = r.Baffles.f64(baffles::BAF_CENTER_SPACE);
    nB = Lb > 1e-12 ? int(std::floor(12.0 * L / Lb)) : 0;
    tubes = r.TubeGeo.i16(tubes::TUB_NUMBER);
}

void RodBaffleGeometry::loadFluid(int point, bool liquid)
{
    const WorkRecords& r = records();
    const std::size_t at = curves::point(1, point);
    const Record& c = r.htCrvProp;
    const double t = c.f64(at + curves::pointTemperature), p = c.f64(at + curves::pointPressure);
    W = r.ShellSideData.f64(side::SHL_FLOW_RATE);
    mu = c.f64(at + (liquid ? curves::viscLiq : curves::viscGas));
    rho = c.f64(at + (liquid ? curves::rhoLiq : curves::rhoGas));
    k = c.f64(at + (liquid ? curves::kLiq : curves::kGas));
    cp = c.f64(at + (liquid ? curves::cpLiq : curves::cpGas));
    const std::pair<double, unsigned> inputs[] = {{t, 33478},  {p, 33479},  {W, 33480},  {k, 33481},
                                                  {mu, 33482}, {cp, 33483}, {rho, 33484}};
    for (const auto& [value, message] : inputs)
        if (!(std::fabs(value) > 1e-12)) {
            ShowModuleMessage(message);
            break;
        }
    Pr = k != 0.0 ? 2.42 * cp * mu / k : 0.0;
    loadGeometry();
}

void RodBaffleGeometry::LoadWhole()
{
    const int sp = state().shellPType;
    loadFluid(0, sp == LIQCOOLING || sp == LIQHEATING);
}

void RodBaffleGeometry::LoadPoint(int a)
{
    const int code = records().htCrvProp.i16(curves::point(1, a) + curves::pointPhase);
    loadFluid(a, code == 2 || code == 3);
}

void RodBaffleGeometry::SizeRodsAndAreas()
{
    // The current module's rod-baffle geometry on this shell.
    CurrentGeometryScope scope;
    RodBaffleShellData g;
    g.Ds = Ds;
    g.Db = Db;
    g.Dotl = Dotl;
    g.D0 = Do;
    g.Pt = pitch;
    g.gap = pitch - Do;
    g.B = Lb;
    g.L = L;
    g.laneLength = 0.85 * (Ds / pitch / 2.0) * Db / 12.0;
    g.nTubes = tubes;
    g.SetRingDimensions();
    g.ComputeAreas();
    Af = g.freeArea;
    Ab = g.ringFreeArea;
    x = g.areaRatio;
    De = g.De;
    Dh = g.Dh;
}

RodBaffleCalc::RodBaffleCalc()
{
    LoadWhole();
    SizeRodsAndAreas();
    velocities();
}

RodBaffleCalc::RodBaffleCalc(int point)
{
    LoadPoint(point);
    SizeRodsAndAreas();
    velocities();
    m_pointReynolds = Re_h;
}

void RodBaffleCalc::velocities()
{
    vb = rho * Ab != 0.0 ? (W / 3600.0) / (rho * Ab) : 0.0;
    v = rho * Af != 0.0 ? (W / 3600.0) / (rho * Af) : 0.0;
    const double scale = mu != 0.0 ? 100000.0 / (mu * 6.179) : 0.0;
    Re_b = rho * Dh * vb * scale;
    Re_e = rho * De * v * scale;
    Re_h = rho * Dh * v * scale;
}

int RodBaffleCalc::finish(double gain, double decay)
{
    if (Db < 1e-12)
        return 0;
    const double r = 12.0 * L / Db - 1.0;
    fL = gain * std::exp(-decay * r * r) + 0.96;
    fR = 1.0;
    C = fL * c * fR;
    Nu = std::pow(Re_e, 0.6) * std::pow(Pr, 0.4) * C;
    h = 12.0 / De * Nu * k;
    return PressureDrop();
}

int RodBaffleCalc::Laminar()
{
    a = 0.182 - 0.172 * x;
    b = 0.12 - 0.0533 * x + a;
    c = (b - a) * std::exp(-0.15621 * Lb) + b;
    return finish(0.2437, 0.01614);
}

int RodBaffleCalc::Turbulent()
{
    a = 0.042 - 0.0417 * x;
    b = 0.023 - 0.00117 * x + a;
    c = (b - a) * std::exp(-0.125984 * Lb) + a;
    return finish(0.2697, 0.01705);
}

int RodBaffleCalc::PressureDrop()
{
    int n = nB;
    if (n < 1)
        n = Lb <= 1e-12 ? 1 : int(std::floor(12.0 / Lb * L));
    const double r = 12.0 * L / Db - 1.0;
    const double t7 = std::exp(-0.02015 * r * r);
    const double t8 = std::exp(-1.6229 * Ab / Af), t9 = std::exp(-6.8815 * Ab / Af);
    const double K = (48732.0 * t9 / Re_b + 1.2053 * t8) * (0.22 * t7 + 1.0);
    const double baffles = n * rho * vb * vb * K * 1.4883067008 / 2.0;
    double f = 0.0;
    if (Re_h >= 11000.0)
        f = 0.1086 / std::pow(Re_h, 0.22);
    else if (Re_h >= 2100.0)
        f = 0.000339 / std::pow(Re_h, 0.42);
    else
        f = 3.28 / std::pow(Re_h, 0.696);
    const double friction = rho * L * v * v * f * 0.9072717648076801 / (Dh * 0.0254);
    dP = (friction + baffles) / 6894.76;
    return 1;
}

namespace {

void runRodBaffle(RodBaffleCalc& o)
{
    if (o.GetReynolds() >= 2100.0)
        o.Turbulent();
    else
        o.Laminar();
}

} // namespace

int RateRodBaffleShell(double* h, double* dP, double* velocity)
{
    RodBaffleCalc o;
    runRodBaffle(o);
    *h = o.GetCoefficient();
    *dP = o.GetPressureDrop();
    *velocity = o.GetVelocity();
    return 1;
}

int RateRodBaffleZone(double* h, double* dPdL, double* velocity, int a)
{
    RodBaffleCalc o(a);
    runRodBaffle(o);
    *h = o.GetCoefficient();
    const double length = records().TubeGeo.f64(tubes::TUB_LENGTH);
    *dPdL = length != 0.0 ? o.GetPressureDrop() / length : 0.0;
    *velocity = o.GetVelocity();
    records().HtxResults.set<double>(results::ReynoldShell, o.GetHydraulicReynolds());
    return 1;
}

} // namespace vq4::hx
