// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Standard liquid volume factors of components and the standard liquid volume of flow vectors.
#include "engine/props/StdLiquidVolume.h"

#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"

namespace {

// Barrels per day per lb/h of a liquid of specific gravity 1 at 60 F.
constexpr double BarrelsPerDayPerLbPerHour = 0.068472345;
// 60 F in degrees Rankine as the volume estimate uses it.
constexpr double Estimate60F = 519.69;

} // namespace

float bpi(short i)
{
    if (i < 0 || i >= MaxComps || cmp[i] == nullptr)
        return 0.0f;
    const CP_RECORD& c = *cmp[i];
    if (c.sg > 0.0f)
        return float(double(c.mw) * BarrelsPerDayPerLbPerHour / double(c.sg));
    // Without a gravity: the liquid volume constant (the record's eighth value) with the
    // critical temperature.
    if (c.tc <= 0.0f)
        return 0.0f;
    return float(BarrelsPerDayPerLbPerHour * double(c.lvc) *
                 (3.0 * Estimate60F / double(c.tc) + 5.7));
}

float bpsd(float* flows, float* vol)
{
    double sum = 0.0;
    if (flows != nullptr)
        for (short i = 0; i < nc && i < MaxComps; ++i)
            sum += double(bpi(i)) * flows[i];
    if (vol != nullptr)
        *vol = float(sum);
    return float(sum);
}
