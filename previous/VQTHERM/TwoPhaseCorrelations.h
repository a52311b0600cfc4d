// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gas-liquid flow correlations of the previous exchanger module's zone calculations: the void
/// fraction (homogeneous, Lockhart-Martinelli, Premoli by `VOID_FRACT_ID`), the frictional
/// gradient with its two-phase multiplier (Friedel, Chisholm's B coefficient or
/// Lockhart-Martinelli by `TWOPSE_ID`), the gravitational and accelerational gradients. SI:
/// kg/(m2 s), m, kg/m3, Pa s, N/m, Pa/m; x the vapour mass quality.
#pragma once

namespace vq4::hx {

/// (1 - x) a + x b.
double lerp(double x, double a, double b);
/// 1 / ((1 - x)/a + x/b): densities (a liquid, b vapour) or viscosities.
double HomogeneousDensity(double x, double a, double b);
/// G D / (mu 0.001), mu in cP.
double TwoPhaseReynolds(double g, double d, double muCp);
/// The void fraction 0 to 1; 1 from a quality of 0.999999999999 on, whatever the method.
double TwoPhaseVoidFraction(
    double g, double d, double x, double rhoL, double rhoV, double muL, double muV, double sigma);
void PremoliVoidFraction(double* eps,
                         double* slip,
                         double d,
                         double x,
                         double g,
                         double muL,
                         double muV,
                         double rhoL,
                         double rhoV,
                         double sigma);
/// 1 + C/X + 1/X^2 with Chisholm's C by the phases' Reynolds numbers (5, 10, 12 or 20; 1 when
/// either is exactly 2300).
double MartinelliMultiplier(double reL, double reV, double X);
double FriedelMultiplier(double x,
                         double rhoL,
                         double rhoV,
                         double fVO,
                         double fLO,
                         double muV,
                         double muL,
                         double g,
                         double d,
                         double sigma);
double ChisholmMultiplier(double reLO, double x, double Y, double g);
/// The frictional gradient; the two-phase Reynolds number and the multiplier through the out
/// arguments.
double TwoPhaseFrictionGradient(double g,
                                double x,
                                double d,
                                double muL,
                                double muV,
                                double rhoL,
                                double rhoV,
                                double sigma,
                                double* reTP,
                                double* multiplier);
/// ((1 - eps) rhoL + eps rhoV) g.
double TubeGravityPressureGradient(double eps, double rhoL, double rhoV);
/// -G^2 (M_out - M_in) / L of the momentum terms of both ends; 0 when not a number.
double TwoPhaseAccelerationGradient(double length,
                                    double epsIn,
                                    double epsOut,
                                    double rhoLIn,
                                    double rhoLOut,
                                    double rhoVIn,
                                    double rhoVOut,
                                    double xIn,
                                    double xOut,
                                    double g);

} // namespace vq4::hx
