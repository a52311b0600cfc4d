// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT K-value plug-in exports.
#include "previous/saftmodel4/SaftAddOn.h"

#include "basekit/NkVector.h"
#include "engine/thermo/Saft.h"

#include <vector>

namespace {

/// A composition as the kernel takes it: floats divided by their sum (the caller's unchanged).
std::vector<float> saftComposition(const NkVector& v)
{
    double sum = 0.0;
    for (int i = 0; i < v.GetSize(); ++i)
        sum += v[i];
    std::vector<float> out(std::size_t(v.GetSize()), 0.0f);
    for (int i = 0; i < v.GetSize(); ++i)
        out[std::size_t(i)] = float(sum != 0.0 ? v[i] / sum : 0.0);
    return out;
}

} // namespace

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
    std::vector<float> fy = saftComposition(*y), fx = saftComposition(*x);
    std::vector<float> fk(fy.size(), 1.0f);
    short status = 0;
    ksaft(fy.data(), fx.data(), T, P, fk.data(), &status);
    for (int i = 0; i < K->GetSize() && i < int(fk.size()); ++i)
        (*K)[i] = fk[std::size_t(i)];
    return 1;
}
