// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Construction rules of shell-and-tube exchangers: clearances between shell, baffles and
/// bundle, the minimum tubesheet thickness, the longest baffle spacing by the tube span rules and
/// a default baffle cut; and the bisection solver of the module's monotonic relations. Inches
/// unless stated.
#pragma once

/// Twice the minimum tubesheet thickness for the TEMA class (0 R, 1 C, 2 B, 3 ASME, 4 DIN,
/// 5 British Standard, 6 user: the user's value in the Baffles block).
double TemaMinTubesheetThickness(int temaClass, double od);
/// Diametral clearance between shell and bundle for the shell diameter and rear head; the
/// pull-through head's depends on the tube-side pressure (psia).
double BundleShellClearance(double ds, int rearHead, double tubePressure = 0.0);
/// Diametral clearance between shell and baffle.
double ShellBaffleClearance(double ds);
/// Diametral clearance between tube and baffle hole for the baffle spacing and tube diameter.
double TubeBaffleHoleClearance(double lb, double od);
/// Longest baffle spacing by the span formulas (at least 2 in).
double MaxBaffleSpacing(int temaClass, double d, double ds);
/// Longest baffle spacing from the maximum unsupported tube spans of the tube material.
double TemaMaxBaffleSpacing(double od, double tb, int baffleType, int tubeMaterial);
/// Maximum unsupported span of a standard tube diameter for the groups 600, 750, 850, 1000.
double TemaMaxSpan(int group, double od);
/// Baffle cut in percent for the shell-side phase behaviour, spacing and shell diameter.
double DefaultBaffleCut(int shellPType, double lb, double ds);

/// A root of fn inside [x1, x2] by halving; xacc is relative to x1. 0 when the bracket holds no
/// sign change (or a root at an end) and after `maxHalvings` halvings, then with message 25701
/// when `report` is set (the previous exchanger module halves 40 times, silently).
double BisectRoot(double (*fn)(double),
                  double x1,
                  double x2,
                  double xacc,
                  int maxHalvings = 400,
                  bool report = true);
