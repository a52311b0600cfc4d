// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Packing hydraulics and mass transfer of one packed segment after Billet and Schultes, for the
/// rate-based packed column: the gas velocity at the loading point, at the flooding point (with
/// the flooding hold-up kept for the mass transfer) and the binary vapour- and liquid-side
/// coefficients with the effective interfacial area; and the bisection root finder the flooding
/// point is found with. SI units throughout (m, m/s, kg/h, kg/m3, Pa s, N/m, m2/s).
#pragma once

/// Root of f in [x1, x2] by halving (x1 the lower end); the search stops when the step is below
/// `tolerance` relative to x1. 0 after a message in the message window when f does not change
/// sign over the interval or 400 halvings do not reach the tolerance.
double bisect_root(double (*f)(double, void*), double x1, double x2, double tolerance, void* data);

/// Gas velocity at the loading point [m/s] for loading constant C_S.
void loaVelBil(double a,
               double epsilon,
               double CS,
               double WV,
               double WL,
               double muV,
               double muL,
               double rhoV,
               double rhoL,
               double* uS);

/// Gas velocity at the flooding point [m/s] for flooding constant C_Fl in a column of diameter
/// D with packing of nominal size dp; 0 when the root is not found. Keeps the flooding hold-up.
double flooding_velocity(double D,
                         double dp,
                         double a,
                         double epsilon,
                         double CFl,
                         double uS,
                         double WV,
                         double WL,
                         double muV,
                         double muL,
                         double rhoV,
                         double rhoL);
/// flooding_velocity through an out-argument.
void floVelBil(double D,
               double dp,
               double a,
               double epsilon,
               double CFl,
               double uS,
               double WV,
               double WL,
               double muV,
               double muL,
               double rhoV,
               double rhoL,
               double* uFl);

/// Binary mass-transfer coefficients kV, kL [m/s] (nc x nc, row-major, off the diagonal) and the
/// effective interfacial area a_ph [m2/m3] at gas velocity uV, with the flooding hold-up of the
/// last floVelBil call.
void MasTraCoe(double uV,
               double uS,
               double uFl,
               double dp,
               double a,
               double epsilon,
               double CL,
               double CV,
               double WV,
               double WL,
               int nc,
               double muV,
               double muL,
               double rhoV,
               double rhoL,
               const double* DV,
               const double* DL,
               double sigma1,
               double sigma2,
               double* kV,
               double* kL,
               double* aph);

/// One stage of a random-packed section after Billet and Schultes (written by bpack_stage_calc;
/// SI units).
struct BPACK_RESULT
{
    double height;     ///< required packed height HTU_OV x NTU [m]
    double dpdz;       ///< pressure drop per packed height [Pa/m]
    double flood;      ///< percent of flood
    double vapourFlux; ///< [kg/(m2 s)]
    double liquidFlux; ///< [kg/(m2 s)]
    double diameter;   ///< [m]
    double loadingVapourFlux, loadingLiquidFlux, loadingDiameter;
    double floodingVapourFlux, floodingLiquidFlux, floodingDiameter;
    double htuOV;     ///< overall height of a transfer unit [m]
    double hetp;      ///< height equivalent to a theoretical plate [m]
    double areaRatio; ///< effective over specific area
    double spare[13];
};
static_assert(sizeof(BPACK_RESULT) == 224);

/// One stage: flows [lb/h], densities [lb/ft3], viscosities [cP], sigma [dyn/cm], nominal size
/// d [m], a [m2/m3], the packing constants, diameter D [ft] (rated when f is 0 or less, else
/// sized for f percent of flood), the key's diffusivities [m2/s], NTU and the equilibrium slope.
void bpack_stage_calc(double L,
                      double V,
                      double rhoL,
                      double rhoV,
                      double MWL,
                      double MWV,
                      double muL,
                      double muV,
                      double sigma,
                      double d,
                      double a,
                      double eps,
                      double CS,
                      double CFl,
                      double CP,
                      double CL,
                      double CV,
                      double D,
                      double f,
                      double Dv,
                      double DL,
                      double NTU,
                      double m,
                      BPACK_RESULT* result);

/// The vapour- and liquid-side coefficients [m/s] and effective area [m2/m3] of one component
/// pair at gas velocity u (SI), with the flooding hold-up of the last flooding point.
void bpack_mass_transfer(double u,
                         double uS,
                         double uFl,
                         double d,
                         double a,
                         double eps,
                         double CL,
                         double CV,
                         double V,
                         double L,
                         double muV,
                         double muL,
                         double rhoV,
                         double rhoL,
                         double Dv,
                         double DL,
                         double sigma1,
                         double sigma2,
                         double* kV,
                         double* kL,
                         double* ae);

/// The key component's (from 1) equilibrium vapour fraction over the liquid of component flows
/// x, with vapour flows y for the K-values, at T [R] and P [psia]; 0 for a liquid without flow.
/// `species` is the K-value routines' work buffer.
void equilibrium_y(
    const float* x, const float* y, float* species, double T, double P, short key, float* yk);

/// The local slope dy*/dx of the key's equilibrium line; 1 for a liquid without flow.
void equilibrium_slope(const float* x, const float* y, double T, double P, short key, float* slope);

namespace tav {

/// The liquid hold-up at flooding found by the last floVelBil call.
double billetFloodingHoldup();

/// The wall correction factor of the packing data for x = D / d_p.
double billetWallFactor(double x);

} // namespace tav
