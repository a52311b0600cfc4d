// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shell-side single-phase rating of the previous exchanger module: the whole shell from the
/// heat curve's mean properties, the shell style's flow split, and the dispatch to the shell-side
/// method (Bell-Delaware, Kern, or the flow-stream analysis). Lengths in in, tube length ft,
/// lb/h, cP, Btu/(h ft F), Btu/(lb F), lb/ft3; coefficients Btu/(h ft2 F), drops psi.
#pragma once

namespace vq4::hx {

/// The whole shell side at wall temperature tw: 0, or -1 after message 33383 (two-phase shell
/// side), 33384 (no flow), 33424 (incomplete properties) or 33425 (the method failed).
int ShellSideSinglePhaseCalc(double* h, double* dP, double tw);

/// The shell-side method of the General record (fins aside): 1 Bell-Delaware, 2 Kern, other
/// codes the flow-stream analysis. Returns the method's status (0 success).
int ShellSideMethodDispatch(double* h,
                            double* dP,
                            double* velocity,
                            double* area,
                            double pitch,
                            double od,
                            double ds,
                            double inletSpacing,
                            double centreSpacing,
                            double outletSpacing,
                            double baffleThickness,
                            int baffleType,
                            double cut,
                            double overlap,
                            double tubeLength,
                            double w,
                            double mu,
                            double muW,
                            double k,
                            double cp,
                            double rho,
                            double tubeHole,
                            double shellBaffle,
                            double bypass,
                            double passPartition,
                            double rowsPerStrip,
                            int tubeCount,
                            int layout);

/// Kern's shell-side method: film coefficient, pressure drop, crossflow velocity (ft/s) and
/// crossflow area (ft2). 0, or -1 when the crossflow area or density x De x viscosity ratio
/// vanishes (outputs then unchanged).
int KernShellSide(double* h,
                  double* dP,
                  double* velocity,
                  double* area,
                  double pitch,
                  double od,
                  double ds,
                  double inletSpacing,
                  double centreSpacing,
                  double outletSpacing,
                  double baffleThickness,
                  double tubeLength,
                  double w,
                  double mu,
                  double muW,
                  double k,
                  double cp,
                  double rho,
                  int layout);

} // namespace vq4::hx
