// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shell-side single-phase film coefficient and pressure drop: Kern's method and the
/// Bell-Delaware method (both in the module's English units, worked in SI inside), and the whole
/// shell's coefficient with the shell style reduced to an E shell. Lengths in inches, tube length
/// ft, lb/hr, cP, Btu/hr-ft-F, Btu/lb-F, lb/ft3; coefficients Btu/hr-ft2-F, drops psi.
#pragma once

/// Kern's method: film coefficient, pressure drop, crossflow velocity (ft/s) and area (ft2).
/// 0, or -1 when the crossflow area or density x De x viscosity ratio vanishes.
int KernShellSideSI(double* alpha,
                    double* dP,
                    double* velocity,
                    double* area,
                    double pt,
                    double d0,
                    double ds,
                    double inletLb,
                    double centerLb,
                    double outletLb,
                    double tb,
                    double ls,
                    double m,
                    double mu,
                    double muW,
                    double k,
                    double cp,
                    double rho,
                    int pattern);
/// Kern's shell-side friction factor (ft2/in2 basis of the SI form) of Re.
double KernFrictionFactor(double re);

/// Bell-Delaware method: crossflow and end-zone drop, window drop, film coefficient, total drop,
/// crossflow velocity and area (single path). 0, or -1 (drops and coefficient unwritten).
int BellDelawareShellSide(double* dPcross,
                          double* dPwin,
                          double* h,
                          double* dPtotal,
                          double* vmax,
                          double* sm,
                          double ltp,
                          double dt,
                          double ds,
                          double lbi,
                          double lbc,
                          double lbo,
                          double tb,
                          int baffleType,
                          double bc,
                          double l,
                          double m,
                          double mu,
                          double muW,
                          double k,
                          double cp,
                          double rho,
                          double ltb,
                          double lsb,
                          double lbb,
                          double lpl,
                          double rowsPerStrip,
                          double nt,
                          int pattern);
/// Ideal tube-bank Nusselt number and friction coefficient of the tube pattern.
double IdealTubeBankNusselt(int pattern, double re, double pr, double prWall);
double IdealTubeBankFriction(int pattern, double re);
double BaffleCentralAngle(double bc, double ds, double d);

/// The shell-side method of the General block for an E-shell reduction of the shell (Kern for K
/// and X shells, the fin method for low-fin tubes). Returns the method's code; the crossflow
/// velocity goes to the results.
int ShellSideMethodCoef(double* h,
                        double* dp,
                        double* velocity,
                        double* area,
                        double pt,
                        double d0,
                        double ds,
                        double lbi,
                        double lbc,
                        double lbo,
                        double tb,
                        int baffleType,
                        double bc,
                        double overlap,
                        double l,
                        double m,
                        double mu,
                        double muW,
                        double k,
                        double cp,
                        double rho,
                        double ltb,
                        double lsb,
                        double lbb,
                        double lpl,
                        double rowsPerStrip,
                        double nt,
                        int pattern);

/// Whole shell at wall temperature tw: 0, or -1 after message 25383 (two-phase shell side),
/// 25384 (no flow), 25424 (incomplete properties) or 25425 (the method failed).
int ShellSideZoneCoef(double* h, double* dp, double tw);

/// Flow along the tubes in an annulus of inside diameter da (in) round n tubes of diameter dt
/// (in), or in an unbaffled shell: film coefficient and frictional gradient (psi/ft) by the
/// General block's double-pipe turbulent method; l is the tube length (ft). Returns 0.
int LongitudinalFlowCoef(double* h,
                         double* dpdl,
                         double l,
                         double da,
                         double dt,
                         double w,
                         double mu,
                         double muW,
                         double k,
                         double cp,
                         double rho,
                         unsigned n);
/// The same in the annulus round longitudinally finned tubes of hydraulic diameter de (in) and
/// flow area a (in2); the laminar value is the mean over the thermal entrance. Returns 0.
int FinnedAnnulusCoefficient(double* h,
                             double* dpdl,
                             double l,
                             double de,
                             double a,
                             double w,
                             double mu,
                             double muW,
                             double k,
                             double cp,
                             double rho);
/// Weight of the flow along the tubes at central spacing lbc and shell diameter ds (in):
/// (lbc/ds - 0.8)^3.4 above 0.8 ds, else 0.
double LongFlowWeight(double lbc, double ds);
/// The shell-side method with the flow along the tubes blended in where the baffles stand far
/// apart (not for K shells); the pressure drop is the method's. Returns the method's code.
int ShellSideCoefWithLongFlow(double* h,
                              double* dp,
                              double* velocity,
                              double* area,
                              double pt,
                              double d0,
                              double ds,
                              double lbi,
                              double lbc,
                              double lbo,
                              double tb,
                              int baffleType,
                              double bc,
                              double overlap,
                              double l,
                              double m,
                              double mu,
                              double muW,
                              double k,
                              double cp,
                              double rho,
                              double ltb,
                              double lsb,
                              double lbb,
                              double lpl,
                              double rowsPerStrip,
                              double nt,
                              int pattern);
