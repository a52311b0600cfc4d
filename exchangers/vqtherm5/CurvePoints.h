// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading the heating-curve points of the module blocks where the rating needs them.
#pragma once

#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <cstddef>
#include <cstdint>

namespace vqt {

/// A field (a `curve::` point offset) of tube-side or shell-side point i.
inline double tubePoint(int i, std::size_t field)
{
    return blocks().htCurve.f64(curve::tubePoints + curve::pointSize * std::size_t(i) + field);
}
inline double shellPoint(int i, std::size_t field)
{
    return blocks().htCurve.f64(curve::shellPoints + curve::pointSize * std::size_t(i) + field);
}
/// Phase code of a point's interval.
inline int tubePointType(int i)
{
    return blocks().htCurve.i16(curve::tubePoints + curve::pointSize * std::size_t(i));
}
inline int shellPointType(int i)
{
    return blocks().htCurve.i16(curve::shellPoints + curve::pointSize * std::size_t(i));
}
/// The mean of a field over the first n points of a side.
inline double tubeMean(std::size_t field, int n)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += tubePoint(i, field);
    return n > 0 ? s / n : 0.0;
}
inline double shellMean(std::size_t field, int n)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += shellPoint(i, field);
    return n > 0 ? s / n : 0.0;
}

/// The cumulative duty of curve point k (Btu/hr).
inline double cumulativeDuty(int k)
{
    return blocks().htCurve.f64(curve::deltaH + 8 * std::size_t(k));
}
/// The number of tubes of the bundle.
inline double bundleTubeCount()
{
    return double(std::uint32_t(blocks().tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
}
/// A field of zone record i.
inline double zoneValue(int i, std::size_t field)
{
    return blocks().zones.f64(ZoneSize * std::size_t(i) + field);
}
/// Where a zone record's kept value (from byte 612) lives in the zone input record: the 8, 7
/// and 4 values of its three runs at bytes 0, 104 and 168.
inline std::size_t zoneInputOffset(std::size_t field)
{
    const std::size_t k = (field - HX_ZONES::inputs) / 8, byte = (field - HX_ZONES::inputs) % 8;
    return (k < 8 ? 8 * k : k < 15 ? 104 + 8 * (k - 8) : 168 + 8 * (k - 15)) + byte;
}
/// Sets a field of zone record i; a kept value also goes to the zone input record, which is the
/// one the unit data file saves.
template <class T>
inline void setZoneValue(int i, std::size_t field, T v)
{
    Blocks& b = blocks();
    b.zones.set(ZoneSize * std::size_t(i) + field, v);
    if (field >= HX_ZONES::inputs)
        b.zoneInputs.set(ZoneInputSize * std::size_t(i) + zoneInputOffset(field), v);
}

} // namespace vqt
