// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shell-side bundle geometry of the previous exchanger module. The formulas that are the
/// current module's are the current module's; the crossflow and shell-to-baffle leakage areas
/// are this module's own.
#include "previous/VQTHERM/BundleFlowAreas.h"

#include "exchangers/vqtherm5/BundleGeometry.h"
#include "previous/VQTHERM/CurrentGeometryScope.h"

#include <algorithm>
#include <cmath>

namespace vq4::hx {

namespace {
constexpr double GeometryPi = 3.14159;
}

int TubeLayoutPitches(double* gap, double* transversePitch, double* rowPitch)
{
    CurrentGeometryScope scope;
    return ::TubeLayoutPitches(gap, transversePitch, rowPitch);
}

double BaffleCutAngle(double cut)
{
    return ::ShellCutAngle(cut);
}

double BundleCutAngle(double cut, double ds, double dotl)
{
    return ::BundleCutAngle(cut, ds, dotl);
}

double BundleStripMeanWidth(
    int style, int baffleType, double dotl, double ds, double cut, double overlap, double od)
{
    CurrentGeometryScope scope;
    return ::CrossflowChordWidth(style, baffleType, dotl, ds, cut, overlap, od);
}

double ShellCrossflowArea(int style,
                          int baffleType,
                          double ds,
                          double dotl,
                          double cut,
                          double overlap,
                          double lb,
                          double od,
                          double laneWidth,
                          double k,
                          int lanes,
                          double gap,
                          double transversePitch)
{
    const double w = BundleStripMeanWidth(style, baffleType, dotl, ds, cut, overlap, od);
    const double n = (w - od - (od + laneWidth) * lanes) / transversePitch;
    return lb * (laneWidth * lanes + gap * std::max(n, 1.0)) / (144.0 * k);
}

double ShellCrossflowAreaSimple(int style,
                                int baffleType,
                                double gap,
                                double k,
                                int lanes,
                                double laneWidth,
                                double lb,
                                double transversePitch,
                                double dotl,
                                double ds,
                                double cut,
                                double overlap,
                                double od)
{
    const double w = BundleStripMeanWidth(style, baffleType, dotl, ds, cut, overlap, od);
    const double n = (w - (laneWidth + od) * lanes) / transversePitch;
    return lb * gap * n / (144.0 * k);
}

double
BundleBypassArea(double sealingStrips, double dotl, double lb, double ds, double top, double bottom)
{
    return ::BundleBypassArea(std::fabs(sealingStrips) > 1e-12 ? sealingStrips : 0.0, dotl, lb, ds,
                              top, bottom);
}

double
ShellBaffleLeakageArea(int baffleType, double overlap, double k, double ds, double db, double cut)
{
    const double theta = BaffleCutAngle(cut);
    const double f = baffleType == 0 || baffleType == 3
                         ? 1.0 - theta / (2.0 * GeometryPi)
                         : (BaffleCutAngle(cut + 100.0 * overlap / ds) + GeometryPi - theta) /
                               (2.0 * GeometryPi);
    return (ds * ds - db * db) * f * GeometryPi / (576.0 * k);
}

double TubeBaffleLeakageArea(int style,
                             int baffleType,
                             double cut,
                             double ds,
                             double dotl,
                             double holeDiameter,
                             double od,
                             double tubes)
{
    return ::TubeBaffleLeakageArea(style, baffleType, cut, ds, dotl, holeDiameter, od, tubes);
}

double BaffleWindowFlowArea(int baffleType,
                            double k,
                            double cut,
                            double overlap,
                            double ds,
                            double dotl,
                            double tubes,
                            double od)
{
    return ::TotalNetWindowFlowArea(baffleType, k, cut, overlap, ds, dotl, tubes, od);
}

double CrossflowRowsByBaffleType(int style,
                                 int baffleType,
                                 double ds,
                                 double dotl,
                                 double overlap,
                                 double top,
                                 double bottom,
                                 int lanes,
                                 double cut,
                                 double od,
                                 double laneWidth,
                                 double rowPitch)
{
    return ::CrossflowRowsByBaffleType(style, baffleType, ds, dotl, overlap, top, bottom, lanes,
                                       cut, od, laneWidth, rowPitch);
}

double WindowTubeCount(double tubes, double cut, double ds, double dotl)
{
    return ::TubesInWindow(tubes, cut, ds, dotl);
}

double TubesBetweenCuts(double tubes, double cut, double overlap, double ds, double dotl)
{
    return ::TubesBetweenCuts(tubes, cut, overlap, ds, dotl);
}

} // namespace vq4::hx
