// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESD equation of state (Elliott, Suresh and Donohue, Ind. Eng. Chem. Res. 29 (1990) 1476):
/// repulsive, attractive and hydrogen-bonding terms, the density root of one phase and the
/// fugacity coefficients; the K-value and compressibility entries of the K-value model ESDK.
/// The kernels work in K, bar, mol/cm3 and cm3/mol; the entries take the engine's R and psia.
#pragma once

#include <vector>

namespace tav {

/// One component's ESD parameters: size b [cm3/mol], shape c, energy e/k [K], donor sites,
/// bonding volume and bonding energy [kcal/mol].
struct EsdComponent
{
    double b = 0.0, c = 0.0, eok = 0.0, nd = 0.0, ka = 0.0, dh = 0.0;
};

/// The components of one ESD calculation and their pair coefficients k_ij(T) = kA_ij + kB_ij / T
/// (n x n, row by row; an empty table is all 0).
struct EsdSystem
{
    std::vector<EsdComponent> comps;
    std::vector<double> kA, kB;
    /// Called when the association balance stops converging (status 3).
    void (*unconverged)() = nullptr;
    /// Diagnostic lines of the density search on the standard output.
    bool trace = false;
};

/// One phase at T [K] and P [bar]: ln phi of every component, Z, H^R/RT and the status
/// (0 good; 4 association failure at the root; 10 the golden-section search gave the density).
struct EsdPhase
{
    std::vector<double> lnPhi;
    double Z = 0.0, HR = 0.0;
    double rho = 0.0; ///< the root's density, mol/cm3
    unsigned status = 0;
};

/// The liquid (or vapour) root of the mole fractions x (normalised) and its properties.
EsdPhase esdPhase(const EsdSystem& s, const double* x, double T, double P, bool liquid);

/// A^R/RT and Z of the mole fractions x (normalised) at T [K] and density rho [mol/cm3].
struct EsdState
{
    double AR = 0.0, Z = 0.0;
};
EsdState esdState(const EsdSystem& s, const double* x, double T, double rho);

} // namespace tav

/// Status of the last FugiEsd: 0 good, 4 association failure at the root, 10 the root came from
/// the golden-section search (other values only inside one evaluation).
extern unsigned esdErrCode;

/// Compressibility factor Z and ln phi of every component for the liquid (liquid = 1) or vapour
/// root of the mole fractions x (nc doubles, normalised by the caller) at T [K] and P [bar].
unsigned FugiEsd(const double* x, double T, double P, double* lnPhi, double* Z, unsigned liquid);

/// Completes the ESD records of components without parameters (e/k not above 1e-5): c, b and e/k
/// from Tc, Pc and the acentric factor, replaced by a record of "EsdParms.txt" in the program
/// folder with the component's id when there is one.
void CheckEsdParameters();

/// ESD K-values y/x over the vapour y and liquid x (any amounts) at T [R] and P [psia].
/// err: 0 good; 1 vapour failed or the temperature is below 100 K (the calculation is stopped);
/// 3 liquid failed (K = 1e-20 in both); 4 the vapour root came from the golden-section search;
/// 5 the two phases' compressibilities differ by less than 0.01.
void kesd(float* y, float* x, double T, double P, float* K, short* err);
void kesd(float* y, float* x, double T, double P, float* K);

/// ESD compressibility of phase (1 vapour, 0 liquid). err: 0 good, 1 not converged, 2 and 3 the
/// liquid or vapour root from the golden-section search, 5 below 100 K (Z untouched) or failed.
void zesd(float* x, double T, double P, short phase, float* Z, short* err);

/// Message box for an ESD kernel status (2, 4 and 6 have one; others show nothing).
void WarningText(unsigned code);
