// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SPEAD (step-potential) equation of state: a hard-chain reference term, a perturbation
/// expansion A/RT = A_ref + A1/T + A2/T^2 whose per-component coefficients are polynomials of the
/// packing fraction, mixed pairwise by segment-volume-weighted geometric means, and Wertheim's
/// first-order hydrogen-bonding term. The K-value and compressibility entries of the K-value model
/// SPEAD take the engine's R and psia; inside, kelvin, bar, cm3/mol and nm3 per molecule.
#pragma once

#include <vector>

/// Damping of the second-order term: A2 = p / (1 + A2Const eta^A2Fac).
extern double A2Const;
extern double A2Fac;

/// The non-associating part of SPEAD for a mixture (reference and perturbation sums).
class CSpeadMixRule
{
public:
    CSpeadMixRule() = default;
    virtual ~CSpeadMixRule() = default;
    CSpeadMixRule(const CSpeadMixRule&) = delete;
    CSpeadMixRule& operator=(const CSpeadMixRule&) = delete;

    /// Keeps the component count and copies of the arrays; sizes the interaction matrices.
    virtual int Initialize(int count, const double* a, const double* b, const int* n);

protected:
    int m_count = 0;
    std::vector<double> m_further, m_b;
    std::vector<int> m_groups;
    /// para(i,j), para(j,i), parb(i,j), parb(j,i), parc(i,j), parc(j,i) at i count + j.
    std::vector<double> m_kA, m_kAt, m_kB, m_kBt, m_kC, m_kCt;
};

/// The geometric-mean mixing rule with density-dependent interaction coefficients.
class CRegularSolutionMix : public CSpeadMixRule
{
public:
    /// Mixture sums at packing fraction eta: A1 [K], A2 [K^2], A3 = eta dA1/deta, A4 = eta
    /// dA2/deta, refVec[0] = Z_ref - 1, refVec[1] = A_ref, refVec[2] = 0.
    virtual int GetSpeadData(double eta,
                             double T,
                             const double* x,
                             double& A1,
                             double& A2,
                             double& A3,
                             double& A4,
                             double bmix,
                             double* refVec,
                             std::vector<double>& work,
                             int n);
    /// Residual chemical potentials over RT of the reference and perturbation parts.
    virtual int ChemPoCalcTpt(double* mu,
                              double eta,
                              double T,
                              const double* x,
                              double bmix,
                              double* refVec,
                              std::vector<double>& work,
                              int n);

private:
    struct Pure;
    void pureFunctions(double eta, std::vector<Pure>& p) const;
    double
    k(const std::vector<double>& m, const std::vector<double>& mt, int i, int j, double eta) const;
    double slope(const std::vector<double>& mt, const std::vector<double>& m, int i, int j) const;
};

/// One SPEAD evaluation: lives for one entry call.
class SPEAD_K
{
public:
    explicit SPEAD_K(int n);

    /// K-values of the vapour y over the liquid x (mole fractions) at T [K], P [bar]; status 5
    /// when the two compressibility factors differ by less than 0.01, else 0.
    unsigned SpeadKValues(const double* y, const double* x, double T, double P, double* K);
    /// As SpeadKValues without the comparison of the two roots; the detail values are kept.
    unsigned
    SpeadKValues_extra_Info(const double* y, const double* x, double T, double P, double* K);
    /// Z and ln phi of the liquid (phase 1) or vapour root.
    unsigned
    FugiSpead(const double* x, double T, double P, double* lnPhi, double& Z, unsigned phase);

    /// Association at packing fraction eta: site fractions, the scalar s, Zhb, Ahb and Uhb.
    int Wertheim(double eta,
                 double T,
                 const double* x,
                 std::vector<double>& XA,
                 std::vector<double>& XD,
                 double& s,
                 double& Zhb,
                 double& Ahb,
                 double& Uhb);
    /// The association part of ln phi of every component.
    int WertheimFugc(double T,
                     const std::vector<double>& XA,
                     const std::vector<double>& XD,
                     const double* x,
                     double eta,
                     double s,
                     std::vector<double>& h);

    int nc;
    int nRef = 4;
    int nDetail = 22;
    unsigned error = 0;
    double detail[22] = {};
    double state[10] = {};

private:
    double ZMixFromTRho(double eta, double T, const double* x, double bmix);
    int ZCalcTpt(double& Z,
                 double& Ares,
                 double& Ures,
                 double eta,
                 double T,
                 const double* x,
                 double A1,
                 double A2,
                 double A3,
                 double A4,
                 double bmix,
                 const double* refVec);
    int ChemPoCalcTpt(double* lnPhi, double eta, double T, const double* x, double bmix);
    void strengths(double eta,
                   double T,
                   const double* x,
                   double& rho,
                   double& g,
                   double& C,
                   std::vector<double>& Delta) const;
    /// RMS residual of the site balances at XA, XD; the right-hand sides into newA, newD.
    double balanceResidual(const double* x,
                           const std::vector<double>& XA,
                           const std::vector<double>& XD,
                           const std::vector<double>& Delta,
                           std::vector<double>* newA,
                           std::vector<double>* newD) const;
    /// The site fractions of a cross-associating mixture; 0, or 2 when not converged.
    int xSolJre(const double* x,
                std::vector<double>& XA,
                std::vector<double>& XD,
                const std::vector<double>& Delta) const;

    double m_lastZ = 1.0;
    std::vector<double> m_scratch, m_a, m_b;
    std::vector<int> m_n;
    std::vector<double> m_nD, m_nA, m_nG, m_eps, m_kappa, m_bv;
};

/// SPEAD K-values over the vapour y and liquid x (any amounts) at T [R] and P [psia]; status 0 or
/// 5 (the two roots coincide).
void kspead(float* y, float* x, double T, double P, float* K, short* status);
/// As kspead with the 22 detail values of the two phases (packing fractions, reference, first-
/// and second-order and association terms, liquid value first in each pair) into detail.
void kspead_extra_info(
    float* y, float* x, double T, double P, float* K, short* status, double* detail);
/// SPEAD compressibility of phase (0 liquid, any other value vapour); status 0.
void zspead(float* x, double T, double P, short phase, float* Z, short* status);
