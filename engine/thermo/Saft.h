// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT equation of state (Huang and Radosz, Ind. Eng. Chem. Res. 29 (1990) 2284): hard-sphere
/// mixture term, chain term, the dispersion term with the Chen-Kreglewski constants, and the
/// association term; the K-value and compressibility entries of the K-value model SAFT. The kernel
/// works in K, bar, mol/cm3 and J/mol; the entries take the engine's R and psia.
#pragma once

#include <string>
#include <vector>

/// One component's SAFT parameters: segment volume v00 [cm3/mol], segment number m, segment
/// energy u0/k [K], donor sites, bonding volume, bonding energy [kcal/mol] and the factor e of
/// u/k = u0/k (1 + e/T).
struct SaftComponent
{
    double v00 = 0.0, m = 0.0, u0 = 0.0, nd = 0.0, kappa = 0.0, eps = 0.0, e = 10.0;
};

/// Parameters a caller brings instead of the job's: the components and the pair coefficients
/// k_ij(T) = kA_ij + kB_ij / T (n x n, row by row; empty means 0), and the one message of an
/// associating component that would freeze.
struct SaftSystem
{
    std::vector<SaftComponent> comps;
    std::vector<double> kA, kB;
    std::string freezeMessage;
};

/// One SAFT evaluation: lives for one entry call. A status above 10 (missing parameters, a
/// freezing associating component) stops the running calculation when the object goes.
class SAFT_K
{
public:
    explicit SAFT_K(int n);
    ~SAFT_K();
    SAFT_K(const SAFT_K&) = delete;
    SAFT_K& operator=(const SAFT_K&) = delete;

    /// 86 with a message for every component without parameters, else 0.
    unsigned CheckPPData();
    /// K-values of the vapour y over the liquid x (mole fractions) at T [K] and P [bar]. Status:
    /// 0 good; 1 or 2 the vapour or liquid failed (K = 1); 4 the vapour root came from the
    /// golden-section search; 5 the two compressibilities differ by less than 0.01.
    unsigned SaftKValues(const double* y, const double* x, double T, double P, double* K);
    /// Z and ln phi of the liquid (liquid = 1) or vapour root. Status 0, 4 (association failure),
    /// 10 (golden-section root) or 21 (an associating component would freeze; nothing computed).
    unsigned
    FugiSaft(const double* x, double T, double P, double* lnPhi, double* Z, unsigned liquid);

    int status = 0;
    /// When set, the parameters of the evaluations (not owned); else the job's records.
    const SaftSystem* system = nullptr;
    /// H^R/RT and the density [mol/cm3] of the last FugiSaft.
    double hr = 0.0, density = 0.0;

private:
    struct Sums;
    void ZPhys(const double* x,
               double rho,
               const Sums& m,
               double& Zdisp,
               double& Zhc,
               double zeta[4],
               double& a0,
               double& a0T,
               double& a0rho);
    void
    AlphaSolverSaft(const double* x, double eta, double rho, const double zeta[4], double& Zassoc);
    double FSolvEZ(const double* x);
    double zAt(const double* x,
               double rho,
               const Sums& m,
               double zeta[4],
               double& a0,
               double& a0T,
               double& a0rho);

    int n;
    std::vector<double> s, lnPhiAssoc, K, X, d, g, G, U, W;
    std::vector<double> m_, N_;
};

/// SAFT K-values over the vapour y and liquid x (any amounts) at T [R] and P [psia].
void ksaft(float* y, float* x, double T, double P, float* K, short* status);
void ksaft(float* y, float* x, double T, double P, float* K);

/// SAFT compressibility of phase (0 liquid, 1 vapour). status: 0 good, 1 not converged, 2 and 3
/// the liquid or vapour root from the golden-section search, 5 below 100 K or failed.
void zsaft(float* comp, double T, double P, short phase, float* Z, short* status);
