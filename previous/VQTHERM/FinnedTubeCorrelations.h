// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Finned and enhanced tubes in the previous exchanger module: the shell-side crossflow area of
/// a low-fin bundle, its film coefficient (Briggs-Young, or the ESDU form by the fin height) and
/// pressure drop, the Euler-number pressure drop of a finned bank, and the tube-side coefficient
/// of an enhanced tube from its record's constants. US units (lb/h, cP, lb/ft3, Btu/(lb F),
/// Btu/(h ft F), in, ft); 0 on success, -1 when a guard fails (outputs unchanged).
#pragma once

namespace vq4::hx {

/// Crossflow area (ft2) over the centre spacing (mode 0) or the tube length (mode 1) and the
/// effective pitch (in). -1 with a zero pitch.
int FinnedShellSideFlowArea(int lengthMode, double* area, double* effectivePitch);
/// The low-fin bundle's coefficient and the pressure drop of the crossed rows over length lb.
int FinnedShellSideCoef(double w,
                        double mu,
                        double rho,
                        double cp,
                        double k,
                        double ds,
                        double cut,
                        double lb,
                        double finsPerInch,
                        double finOD,
                        double rootD,
                        double insideD,
                        double finThickness,
                        double* h,
                        double* dP);
/// The pressure drop (psi) of rows crossed at velocity v (ft/s) over length d (in).
double FinnedBankPressureDrop(double re, double rows, double v, double rho, double d);
/// The enhanced tube's coefficient and frictional gradient (psi/ft); tubesPerPass, Di in in,
/// and the record's constants n, m, r, beta, gamma.
int EnhancedTubeSideCoef(double w,
                         double mu,
                         double rho,
                         double cp,
                         double k,
                         double tubesPerPass,
                         double di,
                         double n,
                         double m,
                         double r,
                         double beta,
                         double gamma,
                         double* h,
                         double* dPdL);

} // namespace vq4::hx
