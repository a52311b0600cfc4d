// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SPEAD mixture evaluation object: one pure-component model per component, the per-phase
/// results of the last density solves, the switches that choose how the perturbation sum is
/// obtained and the data of the fitted perturbation mode. Temperatures in K; pressures passed in
/// are in bar, pressures stored are in MPa; packing fractions eta dimensionless.
///
/// The sixteen term values of an evaluation (`cur`, `phaseL`, `phaseV`), in order: Aref, Zref, A1,
/// Z1, A2, Z2, A3, Z3, A1/T, Z1/T, A2/T^2, Z2/T^2, A3/T^3, Z3/T^3, Aassoc, Zassoc.
#pragma once

#include "spead/core/ApertTable.h"
#include "spead/core/CovarInfo.h"
#include "spead/core/SpeadModel.h"
#include "spead/core/SpeadNumerics.h"

#include <memory>
#include <vector>

class RegularSolutionMix;

class SpeadMixture
{
public:
    explicit SpeadMixture(int capacity);
    ~SpeadMixture();
    SpeadMixture(const SpeadMixture&) = delete;
    SpeadMixture& operator=(const SpeadMixture&) = delete;

    // Z at temperature and packing fraction.
    int ZMixFromTRho(double& Z,
                     double& A,
                     double& U,
                     double eta,
                     double T,
                     const double* x,
                     double t,
                     double* ref,
                     double* work,
                     int nTerms,
                     int n);
    int ZCalcTpt(double& Z,
                 double& A,
                 double& U,
                 double eta,
                 double T,
                 const double* x,
                 double A1,
                 double A2,
                 double A3,
                 double A4,
                 double Z1,
                 double Z2,
                 double Z3,
                 double Z4,
                 double t,
                 double* ref,
                 int nTerms,
                 int n);

    // Association.
    int Wertheim(const double* na,
                 const double* nb,
                 const double* m,
                 const double* eps,
                 const double* kappa,
                 const double* v,
                 double eta,
                 double T,
                 const double* x,
                 double* Xb,
                 double* Xa,
                 double& F,
                 double& Zassoc,
                 double& Aassoc,
                 double& Uassoc,
                 int n);
    int SiteFractionSolve(const double* m,
                          const double* nb,
                          const double* na,
                          const double* x,
                          double* Xb,
                          double* Xa,
                          const NumMatrix& Dba,
                          const NumMatrix& Dab,
                          int n);
    int SiteFractionDerivative(double eta,
                               const double* x,
                               const double* m,
                               const double* nb,
                               const double* na,
                               const double* Xb,
                               const double* Xa,
                               double* Db,
                               double* Da,
                               const NumMatrix& Dba,
                               const NumMatrix& Dab,
                               int n);
    int WertheimFugc(const double* na,
                     const double* nb,
                     const double* m,
                     const double* eps,
                     const double* kappa,
                     double T,
                     const double* Xb,
                     const double* Xa,
                     const double* x,
                     const double* v,
                     int n,
                     double eta,
                     double F,
                     double* muAssoc);
    int DXdN(const double* x,
             const double* m,
             const double* nb,
             const double* na,
             const double* Xb,
             const double* Xa,
             const double* v,
             double gamma,
             NumMatrix& Db,
             NumMatrix& Da,
             const NumMatrix& Dba,
             const NumMatrix& Dab,
             int n);

    // Fugacity coefficients, density roots and K-values.
    int ChemPoCalcTpt(double* lnPhi,
                      double eta,
                      double T,
                      const double* x,
                      double bMix,
                      double* ref,
                      double* q,
                      int n);
    int FugacityTP(
        const double* x, double T, double eta0, double P, double* lnphi, double& Z, int phase);
    int ZFactor(const double* x, double T, double P, double* lnphi, double& Z, int phase);
    int KValuesExtraInfo(
        const double* y, const double* x, double T, double P, double* K, double* extra);
    int
    KValuesFromEta(const double* y, const double* x, double T, double P, double* K, double* extra);
    int KValuesAtLiquidEta(
        const double* y, const double* x, double& T, double& P, double* K, double* extra);
    double SpinodalFromVapour(double T, const double* x);
    double SpinodalFromLiquid(double T, const double* x);
    int FugacityByBisection(const double* x,
                            double T,
                            double P,
                            double etaLo,
                            double etaHi,
                            double* etaOut,
                            double* lnPhi,
                            double* zOut,
                            int unused);

    // Pure-component diagnostics of the first component.
    double ZPure(double eta, double T);
    double APure(double eta, double T);
    double dPdEta(double eta, double T);
    double dZdEta(double eta, double T);
    double dAdEta(double eta, double T);
    double dlnZdEta(double eta, double T);
    double MuPure(double eta, double T);
    double dMudEta(double eta, double T);

    int nComp;
    short fugStatus = 0;
    std::vector<double> assocWork;
    std::vector<double> mixVolInit;
    std::vector<double> mixAuxInit;
    std::vector<int> mixCountInit;
    std::vector<SpeadModel> models;
    /// The mixing rule of an evaluation at a packing fraction, on a copy of `models` made for
    /// each evaluation; kept from one to the next so that the copy reuses the memory of the
    /// last one (null before the first).
    std::unique_ptr<RegularSolutionMix> evaluationMix;
    double lastT = 0.0;
    double pressL = 0.0;
    double pressV = 0.0;
    double etaL = 0.0;
    double etaV = 0.0;
    double phaseL[16] = {};
    double phaseV[16] = {};
    double cur[16] = {};
    double zeroDensity[10] = {};
    unsigned char useTermFit = 0;
    int termMode = 0;
    CovarInfo covar;
    double fitT = 0.0;
    double covarT0 = 0.0;
    double* pointEta = nullptr;
    double pertCoef[4] = {};
    PairTable pairTabA;
    PairTable pairTabB;
    ApertTable termFit;

private:
    /// The components a density solve evaluates: nComp, but never more than there are models
    /// (nComp holds the capacity until a K-value routine or spinodal search resets it).
    int evaluatedCount() const;
    /// 602.22 sum x_i v_eff_i over n components.
    double volumeSum(const double* x, int n) const;
    bool fittedMode() const { return useTermFit == 1 && termMode != 4; }
    void refitPerturbation(double T);
    /// Z of the first component alone at (eta, T); leaves its terms in `cur`.
    double pureZEvaluation(double eta, double T);
    /// (f(eta + 1e-6) - f(eta)) / (difference of the two packing fractions), both evaluated;
    /// 0 when useTermFit is set.
    template <class F>
    double forwardSlope(double eta, F f)
    {
        const double e2 = eta + 1e-6;
        const double f1 = f(eta), f2 = f(e2);
        return useTermFit ? 0.0 : (f2 - f1) / (e2 - eta);
    }
    /// Z at eta through the mixing rule with every optional derivative (spinodal searches).
    double
    zWithDerivatives(double eta, double T, const double* x, double t, double& S1, double& S2);
};
