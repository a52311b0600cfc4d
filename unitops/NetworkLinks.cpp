// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The network answers of a build without the pressure-flow network.
#include "unitops/NetworkLinks.h"

namespace tav::uop {

short downStreamNode(short)
{
    return 0;
}

float feelDownStreamPressure(short)
{
    return 0.0f;
}

float feelUpStreamPressure(short)
{
    return 0.0f;
}

bool streamScalable(short, short)
{
    return false;
}

void fixUpStreamFlowRate(short, short, double, short)
{}

} // namespace tav::uop
