// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Geometry and sizing functions of the previous exchanger module. The TEMA construction rules
/// and the bisection are the current module's.
#include "previous/VQTHERM/Sizing.h"

#include "exchangers/vqtherm5/Construction.h"
#include "platform/Host.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/RellProps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace vq4::hx {

namespace {

constexpr double Pi = 3.14159;

/// The entry above the bracket that holds x: below the first the first, at or above the last
/// the last plus `beyond`.
double nextEntry(const std::vector<double>& table, double x, double beyond)
{
    if (x < table.front())
        return table.front();
    if (x >= table.back())
        return table.back() + beyond;
    for (std::size_t i = 0; i + 1 < table.size(); ++i)
        if (table[i] <= x && x < table[i + 1])
            return table[i + 1];
    return table.back();
}

bool metric()
{
    return records().General.i16(general::TEMAClass) == 4;
}

double finFactor()
{
    const WorkRecords& r = records();
    if (r.TubeGeo.i16(tubes::TUB_FIN_CODE) == 0 || r.FinnedTube.i16(34) == 0)
        return 1.0;
    const double d = r.TubeGeo.f64(tubes::TUB_OUT_DIAM);
    // The finned tube's inside diameter (byte 72) over the outside diameter, times the ratio of
    // the finned to the bare area (byte 200).
    return d != 0.0 ? r.FinnedTube.f64(72) / d * r.FinnedTube.f64(200) : 1.0;
}

double s_window = 0.0;

double windowResidual(double cut)
{
    const double k = 1.0 - cut / 50.0;
    const double window = 100.0 * (std::acos(k) - k * std::sqrt(1.0 - k * k)) / 3.1416;
    return s_window - window;
}

} // namespace

double BisectRoot(double (*f)(double), double x1, double x2, double tolerance)
{
    return ::BisectRoot(f, x1, x2, tolerance, 40, false);
}

int ShellSideFlowArea(int wholeLength, double& area, double& effectivePitch)
{
    const WorkRecords& r = records();
    const double p = r.TubeGeo.f64(tubes::TUB_PITCH) / 12.0;
    if (p <= 1e-12)
        return -1;
    const double ds = r.ShellGeo.f64(shell::SHL_IN_DIAM) / 12.0;
    const double dotl = ds - r.Clearance.f64(clearance::CLR_BYPASS) / 12.0;
    const double d = r.TubeGeo.f64(tubes::TUB_OUT_DIAM) / 12.0;
    const double length = wholeLength == 1 ? r.TubeGeo.f64(tubes::TUB_LENGTH)
                                           : r.Baffles.f64(baffles::BAF_CENTER_SPACE) / 12.0;
    const double b = (p - d) * (dotl - d);
    const int layout = r.TubeGeo.i16(tubes::TUB_LAYOUT);
    double pitch = p;
    if (layout == 1) {
        area = length * (ds - dotl + b / (0.5 * p));
        pitch = 0.866 * p;
    } else if (layout == 3) {
        pitch = 0.707 * p;
        area = length * (ds - dotl + b / pitch);
    } else {
        area = length * (ds - dotl + b / p);
    }
    effectivePitch = 12.0 * pitch;
    return 0;
}

double OnePhaseDPSuddenCrossSection(int kind, double velocity, double a1, double a2, double rho)
{
    double sigma = a2 != 0.0 ? a1 / a2 : 0.0;
    if (sigma > 1.0)
        sigma = a2 / a1;
    const double v = 0.3048 * velocity, density = 16.0185 * rho;
    double dp = 0.0;
    if (kind == 0)
        dp = density * v * v * (0.5 - 0.4 * sigma) / 2.0;
    else if (kind == 1)
        dp = density * v * v * (1.0 - sigma) * (1.0 - sigma) / 2.0;
    else
        dp = 0.15 * density * v * v / 2.0;
    return dp / 6894.76;
}

double BundleShellClearance(double shellDiameter, int rearHead)
{
    // The current rule with the tube-side pressure of the case; this module's fixed-tubesheet
    // heads of the smallest shells take 9 mm.
    const bool otherHead = rearHead != 3 && rearHead != 4 && rearHead != 5 && rearHead != 7;
    if (otherHead && 25.4 * shellDiameter <= 596.4)
        return 9.0 / 25.4;
    return ::BundleShellClearance(shellDiameter, rearHead,
                                  records().TubeSideData.f64(side::TUB_PRESS_IN));
}

double EffectiveOutsideArea()
{
    const WorkRecords& r = records();
    const double d = r.TubeGeo.f64(tubes::TUB_OUT_DIAM), length = r.TubeGeo.f64(tubes::TUB_LENGTH);
    const int n = r.TubeGeo.i16(tubes::TUB_NUMBER);
    const double h = d <= 1.0 ? 0.75 * d : (d > 2.0 ? 0.0 : 0.875);
    const double m = r.General.i16(general::TEMA_RHEAD) == 6 ? h : 2.0 * h;
    const int style = r.General.i16(general::TEMAStyle);
    const int reboiler = r.htxrInfo.i16(info::REBOILER_TYPE);
    double a1 = 0.0;
    if (style == 5 || style == 6 || (reboiler >= 1 && reboiler <= 3)) {
        a1 = Pi * d / 12.0 * (length - 2.0 * m / 12.0);
    } else {
        const double baffleCount = r.HtxResults.get<std::int32_t>(408);
        a1 = Pi * d / 12.0 *
             (length - baffleCount * r.Baffles.f64(baffles::BAF_THICKNESS) / 12.0 - m / 12.0);
    }
    return r.ShellGeo.i16(shell::SHL_HX_N_PARALLELS) * r.ShellGeo.i16(shell::SHL_HX_N_SERIES) * n *
           a1 * finFactor();
}

double GrossOutsideArea()
{
    const WorkRecords& r = records();
    return r.ShellGeo.i16(shell::SHL_HX_N_PARALLELS) * r.ShellGeo.i16(shell::SHL_HX_N_SERIES) *
           (r.TubeGeo.f64(tubes::TUB_OUT_DIAM) / 12.0 * r.TubeGeo.i16(tubes::TUB_NUMBER) *
            r.TubeGeo.f64(tubes::TUB_LENGTH) * Pi) *
           finFactor();
}

double NextStandardTubeLength(double length)
{
    static const std::vector<double> feet = {8, 10, 12, 16, 20};
    static const std::vector<double> metres = {1.64042, 2.46063, 3.28084, 4.92126, 6.56168, 8.2021,
                                               9.84252, 13.1234, 16.4042, 19.685,  26.2467};
    return nextEntry(metric() ? metres : feet, length, 0.5);
}

double NextStandardShellID(double& diameter)
{
    static const std::vector<double> inches = {
        6,  8,  10, 12, 13.25, 15.25, 17.25, 19.25, 21.25, 23.25, 25, 27, 29, 31,  33, 35,
        37, 39, 42, 45, 48,    54,    60,    66,    72,    78,    84, 90, 96, 108, 120};
    static const std::vector<double> metricSizes = [] {
        std::vector<double> t;
        for (double mm : {150, 200, 250, 300, 350, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200})
            t.push_back(mm / 25.4);
        for (double in : {54, 60, 66, 72, 78, 84, 90, 96, 108, 120})
            t.push_back(in);
        return t;
    }();
    diameter = nextEntry(metric() ? metricSizes : inches, diameter, 0.0);
    return diameter;
}

double MaxUnsupportedTubeSpan(double outsideDiameter, double tubeLength)
{
    // The current module's span rule of plain tubes (its row of the common materials, the span
    // itself); below 0.25 in this module takes the formula.
    const double span = outsideDiameter < 0.25 ? 56.6 * outsideDiameter + 11.0
                                               : TemaMaxBaffleSpacing(outsideDiameter, 0.0, 3, 0);
    return std::min(span, 6.0 * tubeLength);
}

double MaxTubeSpanByMaterial(int material, double outsideDiameter)
{
    // The current table; a material or diameter it does not hold gives 0 here.
    const double span = TemaMaxSpan(material, outsideDiameter);
    return span == 200.0 ? 0.0 : span;
}

double SideStreamMassFlow(const Record& sideData)
{
    std::vector<float> flows(side::ComponentCount);
    std::memcpy(flows.data(), sideData.data() + side::TUB_COMP_FLOW,
                side::ComponentCount * sizeof(float));
    double total = 0.0;
    for (float f : flows)
        total += f;
    return total > 0.0 ? total * MWeight(flows.data()) : 0.0;
}

int SideMassFlowPerShell()
{
    WorkRecords& r = records();
    const int parallels = std::max<int>(1, r.ShellGeo.i16(shell::SHL_HX_N_PARALLELS));
    auto mass = [](const Record& s) { return SideStreamMassFlow(s); };
    const double tube = mass(r.TubeSideData);
    if (!(tube > 1e-12)) {
        ShowModuleMessage(33486, tav::MbOk, tav::MbIconError);
        return -1;
    }
    r.TubeSideData.set(side::TUB_FLOW_RATE, tube / parallels);
    const double shellMass = mass(r.ShellSideData);
    if (!(shellMass > 1e-12)) {
        ShowModuleMessage(33480, tav::MbOk, tav::MbIconError);
        return -1;
    }
    r.ShellSideData.set(side::TUB_FLOW_RATE, shellMass / parallels);
    return 0;
}

double BaffleCutFromWindow(double windowPercent)
{
    s_window = windowPercent;
    return BisectRoot(windowResidual, 5.0, 50.0, 0.001);
}

double BundleCrossflowArea()
{
    const WorkRecords& r = records();
    const double pitch = r.TubeGeo.f64(tubes::TUB_PITCH);
    if (pitch == 0.0)
        return 0.0;
    return (pitch - r.TubeGeo.f64(tubes::TUB_OUT_DIAM)) / 12.0 * r.TubeGeo.f64(tubes::TUB_LENGTH) *
           (r.ShellGeo.f64(shell::SHL_IN_DIAM) / pitch) * 0.67;
}

} // namespace vq4::hx
