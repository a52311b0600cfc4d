// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One regression parameter of the rate fit: start value, bounds, reaction and component.
#pragma once

#include <cstdint>
#include <string>

namespace vq4 {

class RATE_REGR;

struct INITPARA
{
    double initialValue = 0.0;
    double lowerBound = 0.0;
    double upperBound = 0.0;
    int reaction = 0;            ///< 1-based reaction number
    std::uint32_t component = 0; ///< database id, 0 for reaction parameters
    std::string name;            ///< parameter kind
};

} // namespace vq4
