// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/dynvessel4/VesselRelief.h"

#include "engine/recstore.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/sizing/ReliefSizing4.h"
#include "previous/legacycalc/sizing/ReliefVessel4.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace vq4 {

DiersOutcome RunDiers(DiersInputVector& v, const SBUFFER& contents)
{
    // The engine's record: the vector's 60 slots as floats, the rest of its 620 bytes 0.
    RVALV_INP record {};
    float* fields = reinterpret_cast<float*>(&record);
    const int n = std::min(v.GetSize(), DiersInputVector::Size);
    for (int i = 0; i < n; ++i)
        fields[i] = float(v[i]);
    // Every drawn stream in the engine's store first. The call numbers the streams it makes above
    // the highest connected stream: the records standing there now are kept aside and put back,
    // and the contents take an id above every record of the store.
    loadEngineRecords();
    const int connected = ::nstream;
    std::vector<std::pair<short, SBUFFER>> kept;
    int highest = connected;
    for (int k = 0; k < MaxRecords; ++k)
        if (::strids[k] > connected && ::strx[k]) {
            kept.emplace_back(::strids[k], *::strx[k]);
            highest = std::max(highest, int(::strids[k]));
        }
    const bool ownContents = fields[0] < 0.0f;
    if (ownContents) {
        if (highest >= std::numeric_limits<short>::max())
            return {};
        const short id = short(highest + 1);
        SBUFFER s = contents;
        s.id = s.id_again = id;
        s.from_unit = s.to_unit = 0;
        ::Put_Stream_Rec(&s, id);
        record.stream = float(id);
    }
    Diers(fields);
    std::vector<short> added;
    for (int k = 0; k < MaxRecords; ++k)
        if (::strids[k] > connected && ::strx[k])
            added.push_back(::strids[k]);
    for (short id : added)
        Delete_Stream_Rec(id);
    for (auto& [id, s] : kept)
        ::Put_Stream_Rec(&s, id);
    Update_nstream_nunit();
    if (ownContents)
        record.stream = float(v[0]);
    for (int i = 0; i < n; ++i)
        v[i] = double(fields[i]);
    return {double(record.ventQuality), double(record.reliefRate)};
}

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
