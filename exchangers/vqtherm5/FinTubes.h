// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Finned tubes: the derived fin geometry of the Finned Tube block, the internally enhanced
/// tube-side coefficient, the shell side over low and high fins, the fin resistance from the fin
/// efficiency and the Reynolds-number factor of the Briggs-Katz-Young fin method. Inches unless
/// stated, lb/hr, cP, lb/ft3, Btu/lb-F, Btu/hr-ft-F; Btu/hr-ft2-F, psi/ft.
#pragma once

/// Fin height, equivalent diameter, inside flow area, fin spacing, fin conductivity, wall
/// resistance, outside area per foot and the area ratios into the Finned Tube block.
void FinTubeGeometry();
/// The longitudinal fins of a double pipe's inner tubes (count, height and thickness in the
/// Finned Tube block): root spacing, the annulus flow area (in2) and hydraulic diameter (in),
/// the fin share of the outside area, the outside to inside area ratio and the outside area
/// (ft2).
void DoublePipeFinGeometry();
/// The fin diameters into the tube geometry; the pitch raised to 1.25 Dfo (message 25476).
void ApplyFinTubeData();
int EnhancedTubeCoefficient(double w,
                            double mu,
                            double rho,
                            double cp,
                            double k,
                            double n,
                            double din,
                            double nConst,
                            double mConst,
                            double rConst,
                            double gamma,
                            double beta,
                            double* hi,
                            double* dP0);
/// Shell-side coefficient (on the root diameter) and pressure gradient over finned tubes; the
/// crossflow velocity and Reynolds number into the results. 0, or -1 (outputs unwritten).
int FinnedShellCoefficient(double w,
                           double mu,
                           double rho,
                           double cp,
                           double k,
                           double ds,
                           double bc,
                           double Lbs,
                           double nFins,
                           double dfo,
                           double dfr,
                           double lft,
                           double* h,
                           double* dPdL);
double FinShellPressureGradient(double re, double nCross, double v, double rho, double lbs);
double FinnedTubeResistance(
    double dfr, double lfth, double h, double rf, double lft, double lfs, double finCond);
double BriggsKatzYoungFactor(double re);
