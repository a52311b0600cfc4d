// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's Darcy friction factor of a line and its isothermal gas line, solved for
/// the outlet pressure at a given flow or for the flow at a given outlet pressure. Units: W lb/h,
/// D in, L ft, roughness ft, viscosity cP, pressures psia, density lb/ft3.
#pragma once

namespace vq4 {

/// Reynolds number Re = 6.31591865 W / (mu D) and Darcy friction factor: 64 / Re up to 2000,
/// above it 1 / (2 log10((7 / Re)^0.9 + 3.24 eps / D))^2 (no blend between the two).
void friction_factor(double W, double D, double mu, double eps, float* f, float* Re);

/// Relative residual of the isothermal gas-line equation,
/// (P2^2 - (P1^2 - K P1 W^2 / (1337.024^2 D^4 rho))) / P1^2 with K = 2 ln(P1 / P2) + 12 f L / D.
void gasline_resid(
    double P1, double P2, double W, double f, double L, double D, double rho, float* r);

/// Isothermal gas line: mode 1 finds the outlet pressure P2 for the flow W (status 406 on a flat
/// residual, 407 without convergence in 50 steps; P2 kept in 1e-10 ... P1), any other mode the
/// flow W for P2 (at least 1 lb/h). Leaves the gas friction factor and Reynolds number of its
/// last evaluation in the line results.
void gas_line(double P1,
              float* P2,
              double D,
              double L,
              double eps,
              double rho,
              float* W,
              double mu,
              short mode);

} // namespace vq4
