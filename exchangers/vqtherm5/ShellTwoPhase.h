// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shell side of one heating-curve zone: the single-phase coefficient of a zone (the whole
/// flow, or the zone's vapour alone), the liquid-alone coefficient of a two-phase zone, the
/// two-phase pressure gradient of the baffled bundle, flow boiling on the shell (convective
/// enhancement and suppressed nucleate boiling) with the bundle Reynolds number, and
/// condensation on horizontal and vertical bundles. Zone i lies between shell points i and
/// i + 1. English engineering units (R, psi/ft, Btu/hr-ft2-F) unless a routine says SI.
#pragma once

/// Single-phase shell side of the zone that begins at shell point `point`: phase 1 vapour, 2
/// liquid, other the point's own phase. The pressure gradient in psi/ft. 0, or -1.
int ShellSideCalc(int point, int phase, double* h, double* dp, double tWall);
/// The same with the zone's mean vapour mass flow.
int ShellSideCalcZoneMean(int point, int phase, double* h, double* dp, double tWall);
/// Common body: mode 0 the shell stream's total flow, mode 1 the zone's mean vapour flow.
int ShellSideCalcAt(int mode, int point, int phase, double* h, double* dp, double tWall);

/// Coefficient (Btu/hr-ft2-F) and drop of the zone's liquid flowing alone at vapour mass
/// fraction x; 0, or -1 (both outputs written, 0 on an early failure).
int ShellLiquidAloneCoef(int i, double* h, double* dp, double x, double tWall);

/// Two-phase gradient of a baffled bundle (SI: G kg/m2-s, D m, mu cP, kg/m3, N/m; Pa/m into
/// dpdx); the shares into the zone in psi/ft. 0, or -1 without the liquid data of point i.
int ShellTwoPhaseDPDX(int i,
                      int orientation,
                      double* dpdx,
                      double G,
                      double x,
                      double D,
                      double muL,
                      double muG,
                      double rhoL,
                      double rhoG,
                      double sigma);
/// Frictional two-phase gradient (Pa/m) of shell zone i along a rod-baffle bundle from the
/// rod-baffle method's single-phase gradients and the module's multiplier (1 Friedel, 2
/// Chisholm B, other Lockhart-Martinelli); the acceleration, gravity, friction and total
/// gradients into the zone (psi/ft). SI, viscosities in Pa s; the two-phase Reynolds number and
/// the multiplier through the slots.
double ShellTwoPhaseFrictionDPDX(int i,
                                 double G,
                                 double x,
                                 double D,
                                 double muL,
                                 double muG,
                                 double rhoL,
                                 double rhoG,
                                 double sigma,
                                 double* reTP,
                                 double* phi2);
/// Momentum pressure change (psi) between shell points k1 and k2 through the area Sm (ft2).
double ShellTwoPhaseMomentumDP(int k1, int k2, double Sm);
/// Mean two-phase velocity of shell zone i (ft/s).
double ShellTwoPhaseMeanVelocity(int i);

/// Shell-side boiling coefficient and gradient (psi/ft) of zone i at wall temperature tWall.
int ShellBoilingCoef(int i, double* h, double* dpdx, double tWall);
int SegmentalBoilingCoef(int i, double* h, double* dpdx, double tWall);
/// Boiling along the tubes of a rod-baffle bundle.
int RodBaffleBoilingCoef(int i, double* h, double* dpdx, double tWall);
/// The zone's bundle Reynolds number for the flow w; into the zone's shellRe.
double BundleReynolds(int i, double w);

/// Condensation on the shell: the dispatcher by orientation and baffle type.
int ShellCondensationCoef(int i, double tWall, double tSat, double* h, double* dp);
int HorizCrossflowCondensation(int i, double tWall, double tSat, double* h, double* dp);
/// Condensation along the tubes of a horizontal rod-baffle bundle (McNaught's film).
int HorizRodBaffleCondensation(int i, double tWall, double tSat, double* h, double* dp);
int VertShellCondensation(int i, double tWall, double tSat, double* h, double* dp);
int VertCrossflowCondensation(int i, double* h, double* dp, double tSat, double tWall);
/// Condensation along the tubes of a vertical rod-baffle bundle (McNaught's film).
int VertRodBaffleCondensation(int i, double* h, double* dp, double tSat, double tWall);
/// Nusselt's film coefficient on the top tube (horizontal) or the tube length (vertical);
/// -1.0 when it cannot be formed.
double NusseltFilmCoef(double kL,
                       double tWall,
                       double tSat,
                       double Do,
                       double hLG,
                       double muL,
                       double rhoL,
                       double rhoG);
/// The shear and gravity blend of condensation on a tube bank at vapour flux GV (lb/hr-ft2).
double ShearGravityCondensationCoef(int i, double GV, double tWall, double tSat);
double TaborekSimplifiedCoef(int i, double ReG);
/// The crossflow area of the zone methods (ft2) with the central spacing lbc (in).
double ZoneCrossflowArea(double lbc);
