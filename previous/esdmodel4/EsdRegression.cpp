// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESD add-on's pure-component parameter regression export.
#include "previous/esdmodel4/EsdAddOn.h"
#include "previous/esdmodel4/EsdModel.h"
#include "previous/esdmodel4/PairParameterFit.h"
#include "previous/esdmodel4/PureParameterFit.h"

namespace {

void putEsdFitParameters(PPData& d, const double x[3])
{
    d.PutEsdCShape(0, x[0]);
    d.PutEsdBVolCC_Mol(0, x[1]);
    d.PutEsdEokPK(0, x[2]);
}

void putEsdFitSites(PPData& d, int nd, double ka, double dh)
{
    d.PutEsdNDLin(0, unsigned(nd));
    d.PutEsdKaLin(0, ka);
    d.PutEsddHLinKCal_Mol(0, dh);
}

const vq4::eosfit::FitRules kEsdFitRules = {"ESD", true, false, false, true, putEsdFitParameters};

const vq4::eosfit::PairFitRules kEsdPairRules = {"ESD", 118, true};

void estimateForPairFit(EsdModel& m)
{
    m.EstimateEsdParameters();
}

} // namespace

extern "C" int DLLPureCompBIPRegression(double* b,
                                        double* c,
                                        double* eok,
                                        int* ndLin,
                                        double* kaLin,
                                        double* dhLin,
                                        int* ndBin,
                                        double* kaBin,
                                        double* dhBin,
                                        unsigned compID,
                                        const NkCOMPDBArray* data,
                                        double* Tmin,
                                        double* Tmax,
                                        int ndLinIn,
                                        double* kaLinIn,
                                        double* dhLinIn,
                                        int ndBinIn,
                                        double* kaBinIn,
                                        double* dhBinIn,
                                        double* bIn,
                                        double* cIn,
                                        double* eokIn,
                                        int /*option*/)
{
    return vq4::eosfit::runPureRegression<EsdModel>(
        kEsdFitRules, putEsdFitSites,
        {b,    c,    eok,     ndLin,   kaLin,   dhLin,   ndBin,   kaBin,   dhBin, compID, data,
         Tmin, Tmax, ndLinIn, kaLinIn, dhLinIn, ndBinIn, kaBinIn, dhBinIn, bIn,   cIn,    eokIn});
}

extern "C" int DLLBIPRegression(NkCOMPDBArray* data1,
                                const NkCOMPDBArray* data2,
                                const NkVector* T,
                                const NkVector* P,
                                const NkVector* x1,
                                const NkVector* y1,
                                unsigned compID1,
                                unsigned compID2)
{
    return vq4::eosfit::runPairRegression<EsdModel>(kEsdPairRules, estimateForPairFit, data1, data2,
                                                    T, P, x1, y1, compID1, compID2);
}
