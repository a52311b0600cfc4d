// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The line correlations of the previous engine: this engine's line correlations under its rules
/// (one friction-factor form without a laminar-turbulent blend, the liquid head with the holdup
/// factor for every flow, sizes outside the schedule table shown rather than recorded, Beggs and
/// Brill without a Reynolds-number floor and with the kinetic-energy term limited to 0.5).
/// Units: lb/h, lb/ft3, cP, dyn/cm, psia, inches for diameters, ft for lengths and roughness.
#pragma once

namespace vq4 {

/// Isothermal gas-line mass flow [lb/h] from P1 to P2 at friction factor f, length L, diameter D
/// and gas density rho.
void gasline_flow(double P1, double P2, double f, double L, double D, double rho, float* W);

/// Two-phase frictional gradient [psi/100 ft] by the Baker flow patterns; method 2 takes
/// pattern 1 without the chart. Fills the friction factors and Reynolds numbers of the line
/// results, the regime and the velocity [ft/s].
void twophase_dp(short method,
                 short* regime,
                 double Wv,
                 double Wl,
                 double rhov,
                 double rhol,
                 double muv,
                 double mul,
                 double sigma,
                 double d,
                 double eps,
                 float* gradient,
                 float* velocity);
/// Two-phase multiplier Phi^2 of a Baker pattern.
double baker_phi(short regime,
                 double X,
                 double G,
                 double d,
                 double Wv,
                 double Wl,
                 double rhov,
                 double muv,
                 double mul,
                 double dPv);
/// Baker pattern 1..7 of a flow into regime; 1 when the flow lies outside the chart, else 0.
short baker_regime(double Wv,
                   double Wl,
                   double rhov,
                   double rhol,
                   double mul,
                   double sigma,
                   double d,
                   short* regime);
/// Water-line gradient [psi/100 ft] by Hazen-Williams from gal/min, diameter and coefficient C.
void hazen_dp(double gpm, double d, double C, float* gradient);
/// Gas or steam line gradient [psi/100 ft] by Fritzsche.
void fritzsche_dp(double Wv, double rhov, double d, float* gradient);
/// Economic diameter [in] of a service type (1 typical, 2 allowed drop a [psi/100 ft],
/// 3 two-phase vertical): the larger of the phases' values.
void econ_diameter(short type,
                   double Wl,
                   double Wv,
                   double rhol,
                   double rhov,
                   double mul,
                   double muv,
                   double a,
                   float* d);
/// Diameter [in] of one phase for an allowed drop a [psi/100 ft].
double econ_diameter_term(double W, double rho, double mu, double a);
/// Elevation pressure difference [psi] over a rise dz [ft] with the Flanigan holdup factor.
double flanigan_head(double dz, double d, double Wv, double Wl, double rhov, double rhol);
/// Inside diameter [in] of a nominal size in a schedule of the loaded table (the nominal size
/// without a table or schedule); a schedule or size outside the table is shown (1768, 1769).
void pipe_id_lookup(short schedule, double nominal, float* inside);
/// The smallest tabulated size whose inside diameter is at least `required`; beyond the table
/// (or without one) both are the requirement plus 0.25 in.
void pipe_size_select(double schedule, double required, float* nominal, float* inside);
/// Beggs and Brill: frictional, elevation (per 100 ft of rise) and acceleration gradients
/// [psi/100 ft] and the regime 1..4.
void beggs_brill(double Wv,
                 double Wl,
                 double rhov,
                 double rhol,
                 double muv,
                 double mul,
                 double sigma,
                 double d,
                 double L,
                 double dz,
                 double P,
                 float* friction,
                 float* elevation,
                 float* acceleration,
                 short* regime);

} // namespace vq4
