// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT K-value plug-in exports.
#include "previous/saftmodel4/SaftAddOn.h"

#include "basekit/NkVector.h"
#include "compdb/PPData.h"
#include "engine/EngUnits.h"
#include "previous/esdmodel4/AddOnEnthalpy.h"
#include "previous/saftmodel4/SaftModel.h"

// Gives a host that binds these exports by name the K values and the enthalpy of a SAFT model.
// Once their input checks pass, both calculations refresh the global component list and build a
// SaftModel over it for that one call. The return value is 1 on every path, so a failed K
// calculation shows only as K values left at 1.
extern "C" const char* ADDKDLLGetName()
{
    static const char name[] = "SAFTK";
    return name;
}

extern "C" int
ADDKDLLCalculate(const NkVector* y, const NkVector* x, double T, double P, NkVector* K)
{
    if (!y || !x || !K)
        return 1;
    // Filled before the remaining checks, so each later early return leaves K at 1.
    for (int i = 0; i < K->GetSize(); ++i)
        (*K)[i] = 1.0;
    PPData& data = GetPPDataAddress();
    data.InitPPData();
    const int n = data.GetSize();
    if (n == 0 || y->GetSize() < n || x->GetSize() < n || K->GetSize() < n)
        return 1; // vectors that do not match the job's component list: no model work
    SaftModel model(data);
    if (model.CheckParameters() != 0)
        return 1;
    // 540 R becomes 300 K here, and 14.5038 psia becomes about 1 bar.
    model.CalculateKValues(*y, *x, T / 1.8, P / tav::PsiaPerBar, *K);
    return 1;
}

extern "C" const char* ADDHDLLGetName()
{
    static const char name[] = "SAFTH";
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
    SaftModel model(data);
    *H = vq4::eosfit::addOnEnthalpy(model, data, *z, T, P, phase);
    return 1;
}
