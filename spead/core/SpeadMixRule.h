// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SPEAD mixing rule: a volume-weighted one-fluid rule with geometric-mean cross terms that
/// turns the pure-component terms of every component model, each at the mixture's packing
/// fraction, into the mixture's repulsive term, its perturbation terms and their eta-derivatives,
/// and gives every component's reference and perturbation part of mu_res/RT at constant T and V.
/// Made for an evaluation (construct, Initialize, evaluate), or kept from one evaluation to the
/// next: the models assigned afresh from their source and Initialize called again each time.
#pragma once

#include "spead/core/SpeadModel.h"

#include <vector>

class SpeadMixRule
{
public:
    explicit SpeadMixRule(const std::vector<SpeadModel>& source);
    virtual ~SpeadMixRule();
    SpeadMixRule(const SpeadMixRule&) = delete;
    SpeadMixRule& operator=(const SpeadMixRule&) = delete;

    /// Sizes the object for n components (their values are replaced from the models before use)
    /// and zeroes the six binary-parameter matrices. 0; throws "Memory Allocation Error".
    virtual int Initialize(unsigned n, const double* aux, const double* volumes, const int* counts);

    unsigned nComp = 0;
    double* compAux = nullptr;
    int* siteTypeCount = nullptr;
    double* vEff = nullptr;
    double* kRep = nullptr;
    double* kRepEta = nullptr;
    double* kA1 = nullptr;
    double* kA1Eta = nullptr;
    double* kA2 = nullptr;
    double* kA2Eta = nullptr;
    std::vector<SpeadModel> models;
};

class RegularSolutionMix : public SpeadMixRule
{
public:
    explicit RegularSolutionMix(const std::vector<SpeadModel>& source);

    /// The mixture terms at eta: A1..A4 [K^k] and Zk = eta dAk/deta (fixed composition); ref[0]
    /// the repulsive Z - 1, ref[1] the repulsive A/NkT, ref[2] 0. The optional outputs are the last
    /// component's own eta-derivatives (dZ3, dZ4, d2Z3, d2Z4: 0). t is 602.22 sum x_i v_i. 0.
    virtual int GetSpeadData(double eta,
                             double T,
                             const double* x,
                             double& A1,
                             double& A2,
                             double& A3,
                             double& A4,
                             double& Z1,
                             double& Z2,
                             double& Z3,
                             double& Z4,
                             double* dZrep,
                             double* dZ1,
                             double* dZ2,
                             double* dZ3,
                             double* dZ4,
                             double* d2Zrep,
                             double* d2Z1,
                             double* d2Z2,
                             double* d2Z3,
                             double* d2Z4,
                             double t,
                             double* ref,
                             double* work,
                             int nTerms);
    /// mu[k] = d(n a)/dn_k at constant T and V of a = Arep + A1/T + A2/T^2 + A3/T^3 + A4/T^4. 0.
    virtual int ChemPoCalcTpt(double* mu,
                              double eta,
                              double T,
                              const double* x,
                              double t,
                              double* ref,
                              double* work,
                              const double& count);
};
