// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT add-on's pure-component parameter regression export.
#include "previous/esdmodel4/PairParameterFit.h"
#include "previous/esdmodel4/PureParameterFit.h"
#include "previous/saftmodel4/SaftAddOn.h"
#include "previous/saftmodel4/SaftModel.h"

namespace {

// The fit's vector holds the shape first and the volume second, while the export below lists b
// before c, so the two orders must not be mixed up. Index 0 is written because the fit works on a
// single component.
void putSaftFitParameters(PPData& d, const double x[3])
{
    d.PutSaftCShape(0, x[0]);
    d.PutSaftBVolCC_Mol(0, x[1]);
    d.PutSaftEokPK(0, x[2]);
}

// nd has to be zero or more: the cast to unsigned would turn -1 into a huge site count.
void putSaftFitSites(PPData& d, int nd, double ka, double dh)
{
    d.PutSaftNDLin(0, unsigned(nd));
    d.PutSaftKaLin(0, ka);
    d.PutSaftdHLinKCal_Mol(0, dh);
}

// The entries are matched by position, so inserting or moving a member of FitRules shifts the
// flags here. The last one hands the shared fit the function that stores its three constants.
const vq4::eosfit::FitRules kSaftFitRules = {"SAFT", false, true,
                                             true,   false, putSaftFitParameters};

// 119 is the kind of the record that keeps the fitted pair coefficient; it is found again in the
// first component's data under the second component's ID.
const vq4::eosfit::PairFitRules kSaftPairRules = {"SAFT", 119, false};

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
    // The braces follow the parameter list in order and leave out the unused option. Many
    // neighbours share the type double*, so two swapped entries would still compile.
    return vq4::eosfit::runPureRegression<SaftModel>(
        kSaftFitRules, putSaftFitSites,
        {b,    c,    eok,     ndLin,   kaLin,   dhLin,   ndBin,   kaBin,   dhBin, compID, data,
         Tmin, Tmax, ndLinIn, kaLinIn, dhLinIn, ndBinIn, kaBinIn, dhBinIn, bIn,   cIn,    eokIn});
}

// data1 is not const because the fitted coefficient is stored in it, while data2 is only read.
// Element i of T, P, x1 and y1 together describes one measured point.
extern "C" int DLLBIPRegression(NkCOMPDBArray* data1,
                                const NkCOMPDBArray* data2,
                                const NkVector* T,
                                const NkVector* P,
                                const NkVector* x1,
                                const NkVector* y1,
                                unsigned compID1,
                                unsigned compID2)
{
    return vq4::eosfit::runPairRegression<SaftModel>(kSaftPairRules, nullptr, data1, data2, T, P,
                                                     x1, y1, compID1, compID2);
}
