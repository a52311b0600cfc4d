// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data screens over the user's fluid data: the fields carried into a stream data
/// record for the sheet and back on OK.
#include "previous/VQTHERM/UserFluidData.h"
#include "previous/VQTHERM/gui/StreamDataSheet.h"

#include <algorithm>
#include <cstring>

namespace vq4::hx {

namespace {

/// The sides' pairs and their places in the stream data record (the shell's; the tube's lie
/// 408 bytes further).
struct UsPair
{
    double (FPPSide::*member)[2];
    std::size_t offset;
};

const UsPair UsPairs[] = {
    {&FPPSide::temperature, 40},
    {&FPPSide::pressure, 56},
    {&FPPSide::liquid, 80},
    {&FPPSide::vapour, 96},
    {&FPPSide::steam, 112},
    {&FPPSide::nonCondensable, 128},
    {&FPPSide::water, 144},
    {&FPPSide::latent, 176},
    {&FPPSide::surfaceTension, 192},
    {&FPPSide::criticalPressure, 224},
    {&FPPSide::vapourCp, 240},
    {&FPPSide::vapourViscosity, 256},
    {&FPPSide::vapourConductivity, 272},
    {&FPPSide::vapourDensity, 288},
    {&FPPSide::molecularWeight, 304},
    {&FPPSide::liquidCp, 336},
    {&FPPSide::liquidViscosity, 352},
    {&FPPSide::liquidConductivity, 368},
    {&FPPSide::liquidDensity, 384},
};

void usPut(StreamDataRecord& r, std::size_t at, double v)
{
    std::memcpy(r.bytes + at, &v, sizeof v);
}

double usGet(const StreamDataRecord& r, std::size_t at)
{
    double v = 0;
    std::memcpy(&v, r.bytes + at, sizeof v);
    return v;
}

void toRecord(const FPPSide& s, StreamDataRecord& r, std::size_t base)
{
    std::memcpy(r.bytes + base + 16, s.name, sizeof s.name);
    for (const UsPair& p : UsPairs)
        for (std::size_t i = 0; i < 2; ++i)
            usPut(r, base + p.offset + 8 * i, (s.*p.member)[i]);
    usPut(r, base + 160, s.dewT);
    usPut(r, base + 168, s.bubbleT);
    usPut(r, base + 416, s.cpCvRatio);
}

void fromRecord(FPPSide& s, const StreamDataRecord& r, std::size_t base)
{
    std::memcpy(s.name, r.bytes + base + 16, sizeof s.name);
    for (const UsPair& p : UsPairs)
        for (std::size_t i = 0; i < 2; ++i)
            (s.*p.member)[i] = usGet(r, base + p.offset + 8 * i);
    s.dewT = usGet(r, base + 160);
    s.bubbleT = usGet(r, base + 168);
    s.cpCvRatio = usGet(r, base + 416);
}

} // namespace

int EditUserStreamData(FPPData& data, unsigned startPage, unsigned accessMode)
{
    StreamDataRecord r;
    usPut(r, 8, data.heatLoad);
    toRecord(data.shell, r, 0);
    toRecord(data.tube, r, 408);
    if (EditStreamData(&r, startPage, accessMode) != 1)
        return 0;
    data.heatLoad = usGet(r, 8);
    fromRecord(data.shell, r, 0);
    fromRecord(data.tube, r, 408);
    return 1;
}

} // namespace vq4::hx
