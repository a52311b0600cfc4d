// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/dynvessel4/VesselRelief.h"

#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/sizing/ReliefVessel4.h"

namespace vq4 {

int DiersHeadCode(int headType)
{
    if (headType == 3)
        return 4;
    if (headType >= 4)
        return 3;
    return headType;
}

double FireHeat(const VesselFireInput& in)
{
    if (in.fireModel <= 0)
        return 0.0;
    double elevation = in.elevation;
    if (!in.horizontal)
        elevation -= in.headRatio * in.diameter / 2.0;
    if (elevation < 0.0)
        elevation = 0.0;
    const short head = short(DiersHeadCode(in.headType));
    const double area =
        ExposedArea(short(in.fireModel - 1), in.diameter, in.length, short(in.horizontal ? 1 : 0),
                    head, in.liquidHeight, elevation, in.headRatio, head, in.headRatio);
    const double factor = in.envFactor > 0.0 ? in.envFactor : 1.0;
    const double pMax = in.maxPressure > 0.0 ? in.maxPressure : in.chargePressure;
    return GetFireH(static_cast<unsigned short>(in.fireModel - 1), area, factor,
                    static_cast<unsigned short>(in.fireFacility), pMax);
}

bool ReliefOpen(double pressure, double setPressure)
{
    return setPressure != 0.0 && pressure > 1.1 * setPressure;
}

} // namespace vq4
