// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESD K-value plug-in exports.
#include "previous/esdmodel4/EsdAddOn.h"

#include "basekit/NkVector.h"
#include "engine/thermo/Esd.h"
#include "platform/Host.h"

#include <cstdio>
#include <vector>

namespace {

/// A composition as the kernel takes it: floats divided by their sum (the caller's unchanged).
std::vector<float> esdComposition(const NkVector& v)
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
    static const char name[] = "ESDK";
    return name;
}

extern "C" int
ADDKDLLCalculate(const NkVector* y, const NkVector* x, double T, double P, NkVector* K)
{
    if (!y || !x || !K)
        return 1;
    const double tK = T / 1.8;
    if (tK < 100.0) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "Error - Temperature of %g Kelvins is not approved for ESD", tK);
        tav::host().messageBox(text, "ESD", tav::MbOk | tav::MbIconError);
        return 1;
    }
    std::vector<float> fy = esdComposition(*y), fx = esdComposition(*x);
    std::vector<float> fk(fy.size(), 1.0f);
    short err = 0;
    kesd(fy.data(), fx.data(), T, P, fk.data(), &err);
    for (int i = 0; i < K->GetSize() && i < int(fk.size()); ++i)
        (*K)[i] = fk[std::size_t(i)];
    return 1;
}
