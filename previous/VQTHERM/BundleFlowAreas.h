// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shell-side bundle geometry of the previous exchanger module: tube layout pitches, baffle
/// and bundle cut angles, the bundle strip's mean width, crossflow, bypass, leakage and window
/// areas, window tube counts and crossflow rows. Lengths in and out in inches, areas in ft2
/// (square inches over 144), pi taken as 3.14159. Tube patterns 0 triangular, 1 rotated
/// triangular, 2 square, 3 diamond; shell styles 0 E to 6 X; baffle types 0 single, 1 double,
/// 2 triple segmental, 3 no tubes in window, 4 full circle, 5 rod.
#pragma once

namespace vq4::hx {

/// The gap between tubes, the transverse pitch and the row pitch of the tube layout of the
/// records (a low-fin tube by its equivalent diameter). Returns 0.
int TubeLayoutPitches(double* gap, double* transversePitch, double* rowPitch);
/// arccos(0.5 - cut/100), and the same on the bundle circle: arccos((0.5 - cut/100) Ds/Dotl).
double BaffleCutAngle(double cut);
double BundleCutAngle(double cut, double ds, double dotl);
/// Mean width of the bundle circle across the band the crossflow passes, less one tube (an X
/// shell by the tube-free spaces at the top and bottom of the records).
double BundleStripMeanWidth(
    int style, int baffleType, double dotl, double ds, double cut, double overlap, double od);
/// Crossflow area over spacing lb: at least one tube gap across, the pass lanes included.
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
                          double transversePitch);
/// The same without the lanes or the lower bound (zero or negative for a narrow strip).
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
                                double od);
double BundleBypassArea(
    double sealingStrips, double dotl, double lb, double ds, double top, double bottom);
double
ShellBaffleLeakageArea(int baffleType, double overlap, double k, double ds, double db, double cut);
double TubeBaffleLeakageArea(int style,
                             int baffleType,
                             double cut,
                             double ds,
                             double dotl,
                             double holeDiameter,
                             double od,
                             double tubes);
double BaffleWindowFlowArea(int baffleType,
                            double k,
                            double cut,
                            double overlap,
                            double ds,
                            double dotl,
                            double tubes,
                            double od);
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
                                 double rowPitch);
/// Tubes in one window, and between the two cuts of a double or triple segmental baffle.
double WindowTubeCount(double tubes, double cut, double ds, double dotl);
double TubesBetweenCuts(double tubes, double cut, double overlap, double ds, double dotl);

} // namespace vq4::hx
