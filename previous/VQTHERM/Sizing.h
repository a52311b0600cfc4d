// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small geometry and sizing functions of the previous exchanger module over its work records:
/// the shell-side crossflow area, sudden-change losses, clearances, outside areas, standard
/// tube lengths and shell diameters, tube spans, mass flows per shell and the baffle cut of a
/// window, and the module's bisection. US customary units (in, ft, ft/s, lb/ft3, psi).
#pragma once

#include "previous/VQTHERM/WorkRecords.h"

namespace vq4::hx {

/// The module's root finder: the current module's bisection with 40 halvings and no message.
double BisectRoot(double (*f)(double), double x1, double x2, double tolerance);

/// -1 when the tube pitch is zero, else 0 with the crossflow area (ft2) over the centre baffle
/// spacing (flag 0) or the tube length (flag 1) and the effective pitch (in).
int ShellSideFlowArea(int wholeLength, double& area, double& effectivePitch);
/// Pressure change (psi) of a contraction (0), expansion (1) or other change (any value).
double OnePhaseDPSuddenCrossSection(int kind, double velocity, double a1, double a2, double rho);
/// The diametral bundle-to-shell clearance (in) for the shell diameter (in) and rear head.
double BundleShellClearance(double shellDiameter, int rearHead);
double EffectiveOutsideArea();
double GrossOutsideArea();
double NextStandardTubeLength(double length);
/// The next standard shell diameter, also written back.
double NextStandardShellID(double& diameter);
double MaxUnsupportedTubeSpan(double outsideDiameter, double tubeLength);
double MaxTubeSpanByMaterial(int material, double outsideDiameter);
/// The whole mass flow (lb/h) of a side record's component flows; 0 without flows.
double SideStreamMassFlow(const Record& sideData);
/// Each side's mass flow per shell: -1 after a message when a side has none, else 0.
int SideMassFlowPerShell();
double BaffleCutFromWindow(double windowPercent);
double BundleCrossflowArea();

} // namespace vq4::hx
