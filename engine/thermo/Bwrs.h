// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Benedict-Webb-Rubin-Starling equation of state (Starling, Fluid Thermodynamic Properties for
/// Light Petroleum Systems, Gulf, 1973): compressibility, fugacity coefficients, K-values,
/// enthalpy and entropy. psia, R, ft3/lbmol, R = 10.731.
#pragma once

/// Reduced pure-component constants of one component.
struct CBWRS
{
    float sqrtA0, B0, sqrtC0, sqrtD0, sqrtE0;
    float cbrtA, cbrtB, cbrtC, cbrtD,
        cbrtAlpha; ///< a^(1/3), b^(1/3), c^(1/3), d^(1/3), alpha^(1/3)
    float sqrtGamma;
};

// --- Owner: the component pre-calculation (job start, for K model 33 or enthalpy model 13);
// freed at job shut-down.
extern CBWRS* c_bwrs[200]; ///< per component position
extern float* kbwrs;       ///< 1 - k_ij, nc x nc

/// Fills c for component i from the generalised correlation of Tc, the critical volume and the
/// acentric factor (Han and Starling, Hydrocarbon Processing 51(5) (1972) 129); negative
/// parameters are set to 0.
void bwrsGeneralized(short i, CBWRS* c);

/// True when every component has its constants; otherwise reports the missing parameters (the
/// calculation stops) and answers false.
bool bwrsParametersLoaded();

void BWRS_mixing(float* x);
void Calc_BWRS_FC(double T);
/// P - P_BWRS(rho) for the last mixing and temperature.
double Calc_BWRS_Func(double P, double rho);
double Calc_BWRS_ZFunc(double T, double P, double Z);
/// Compressibility factor; phase 0 liquid, other vapour; error 1 when not converged.
void Calc_Z_BWRS(float* x, double T, double P, short phase, float* Z, short* error);
void lnfugBWRS(float* x, double T, double P, short phase, float* lnphi, short* error);
/// K = phi_L / phi_V; error 1 vapour root failed, 2 liquid root failed.
void k_BWRS(float* y, float* x, double T, double P, float* K, short* error);
/// Enthalpy [Btu/lbmol].
void h_BWRS(float* x, double T, double P, short phase, double* h);
/// Entropy [Btu/(lbmol R)] relative to the ideal gas at 14.696 psia.
void s_BWRS(float* x, double T, double P, short phase, float* s);
