// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Numbers from outside (files, descriptions, unit parameters) turned into integers: a value that
/// is not a number or lies outside the integer type gives a fallback instead of an undefined
/// conversion.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace tav {

/// x truncated toward zero as a T, or fallback when x is not a number or its whole part does not
/// fit T.
template <class T>
T wholeOr(double x, T fallback)
{
    static_assert(std::is_integral_v<T>, "wholeOr gives integers");
    if (!std::isfinite(x))
        return fallback;
    const double t = std::trunc(x);
    if (t < double(std::numeric_limits<T>::min()) || t > double(std::numeric_limits<T>::max()))
        return fallback;
    return static_cast<T>(t);
}

} // namespace tav
