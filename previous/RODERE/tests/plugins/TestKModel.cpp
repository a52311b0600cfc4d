// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A K-value model plug-in of the tests: K_i = K_i (as it arrives) + y_i T / (x_i P), so that a
/// test sees the caller's K, compositions, T and P reach it; success unless P is negative.
#include "basekit/NkVector.h"

extern "C" {

__attribute__((visibility("default"))) const char* ADDKDLLGetName()
{
    return "Chao Test";
}

#ifndef TAV_TEST_NAME_ONLY
__attribute__((visibility("default"))) int
ADDKDLLCalculate(const NkVector* y, const NkVector* x, double T, double P, NkVector* K)
{
    if (P < 0.0)
        return 0;
    for (int i = 0; i < K->GetSize(); ++i)
        (*K)[i] = (*K)[i] + (*y)[i] * T / ((*x)[i] * P);
    return 1;
}
#endif
}
