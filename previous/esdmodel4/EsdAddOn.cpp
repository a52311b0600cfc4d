// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESD K-value plug-in exports.
#include "previous/esdmodel4/EsdAddOn.h"

#include "basekit/NkVector.h"
#include "compdb/PPData.h"
#include "engine/EngUnits.h"
#include "platform/Host.h"
#include "previous/esdmodel4/AddOnEnthalpy.h"
#include "previous/esdmodel4/EsdModel.h"

#include <cstdio>

extern "C" const char* ADDKDLLGetName()
{
    static const char name[] = "ESDK";
    return name;
}

extern "C" int
ADDKDLLCalculate(const NkVector* y, const NkVector* x, double T, double P, NkVector* K)
{
    if (!y || !x || !K)
        return 1;
    const double tK = T / 1.8, pBar = P / tav::PsiaPerBar;
    if (tK < 100.0) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "Error - Temperature of %g Kelvins is not approved for ESD", tK);
        tav::host().messageBox(text, "ESD", tav::MbOk | tav::MbIconError);
        return 1;
    }
    PPData& data = GetPPDataAddress();
    data.InitPPData();
    const int n = data.GetSize();
    if (n == 0 || y->GetSize() < n || x->GetSize() < n || K->GetSize() < n) {
        // Vectors that do not match the job's component list: no model work.
        for (int i = 0; i < K->GetSize(); ++i)
            (*K)[i] = 1.0;
        return 1;
    }
    EsdModel model(data);
    model.EstimateEsdParameters();
    model.CalculateKValues(*y, *x, tK, pBar, *K);
    return 1;
}

extern "C" const char* ADDHDLLGetName()
{
    static const char name[] = "ESDH";
    return name;
}

extern "C" int ADDHDLLCalculate(const NkVector* z, double T, double P, int phase, double* H)
{
    if (!z || !H)
        return 1;
    *H = 0.0;
    double sum = 0.0;
    for (int i = 0; i < z->GetSize(); ++i)
        sum += (*z)[i];
    if (sum == 0.0)
        return 1; // nothing to compute
    PPData& data = GetPPDataAddress();
    data.InitPPData();
    EsdModel model(data);
    model.EstimateEsdParameters();
    *H = vq4::eosfit::addOnEnthalpy(model, data, *z, T, P, phase);
    return 1;
}
