// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Scratch composition vectors of the property routines: one value per component, zeroed, on the
/// stack. Every K-value and enthalpy evaluation forms a few of them, so they must not allocate.
#pragma once

#include "engine/thermo/CompRecords.h"

#include <algorithm>
#include <array>

namespace tav {

/// One value per component, for every component table length.
using CompVector = std::array<float, MaxComps>;

/// A zeroed vector.
inline CompVector compVector()
{
    return CompVector {};
}

/// Every value `value`.
inline CompVector compVectorFilled(float value)
{
    CompVector v;
    v.fill(value);
    return v;
}

/// The scratch of species amounts the K-value routines take with a composition (the `aux` of
/// MDL_KVL), on the stack like the compositions.
using AuxVector = std::array<float, 1000>;

/// The first n values of f, the rest zero.
inline CompVector compVector(const float* f, int n)
{
    CompVector v {};
    std::copy(f, f + std::clamp(n, 0, MaxComps), v.begin());
    return v;
}

} // namespace tav
