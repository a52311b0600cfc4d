// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The results dump of the previous exchanger module.

#include "previous/VQTHERM/ResultsDump.h"

#include "platform/Files.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace vq4::hx {

namespace {

/// A zone record's reals lie 4 bytes further than in the current module's packed zone block:
/// the int32 boiling regime at 0 is followed by padding to 8.
constexpr std::size_t zoneField(std::size_t packed)
{
    return packed + 4;
}
static_assert(zoneField(vqt::HX_ZONES::avgTubeT) == zones::avgTubeT);
static_assert(zoneField(vqt::HX_ZONES::xShell) == zones::xShell);
static_assert(zoneField(vqt::HX_ZONES::ReShell) == zones::ReShell);
static_assert(zoneField(vqt::HX_ZONES::flowArea0) == zones::flowArea0);

struct DumpField
{
    const char* name;
    std::size_t offset;
};

#define VQ4_RESULT(f)                                                                              \
    DumpField                                                                                      \
    {                                                                                              \
#f, results::f                                                                             \
    }
constexpr DumpField OverallFields[] = {
    VQ4_RESULT(aShellTotal),     VQ4_RESULT(dPShellTotal),     VQ4_RESULT(dPTubeTotal),
    VQ4_RESULT(aTubeTotal),      VQ4_RESULT(Utotal),           VQ4_RESULT(LMTDtotal),
    VQ4_RESULT(velTubeTotal),    VQ4_RESULT(velShellTotal),    VQ4_RESULT(areaTotal),
    VQ4_RESULT(areaActual),      VQ4_RESULT(areaRequired),     VQ4_RESULT(tubeLength),
    VQ4_RESULT(Qtotal),          VQ4_RESULT(flowArea),         VQ4_RESULT(ReynoldShell),
    VQ4_RESULT(ReynoldTube),     VQ4_RESULT(nozzleShellDin),   VQ4_RESULT(nozzleShelldP),
    VQ4_RESULT(nozzleShellDout), VQ4_RESULT(nozzleShelldPout), VQ4_RESULT(nozzleTubeDin),
    VQ4_RESULT(nozzleTubedP),    VQ4_RESULT(nozzleTubeDout),   VQ4_RESULT(nozzleTubedPout)};
#undef VQ4_RESULT

#define VQ4_ZONE(f)                                                                                \
    DumpField                                                                                      \
    {                                                                                              \
#f, zoneField(vqt::HX_ZONES::f)                                                            \
    }
constexpr DumpField ZoneFields[] = {
    VQ4_ZONE(uTube),       VQ4_ZONE(uShell),      VQ4_ZONE(Uall),       VQ4_ZONE(uTubeGas),
    VQ4_ZONE(uShellGas),   VQ4_ZONE(htFlux),      VQ4_ZONE(tubeHF),     VQ4_ZONE(tubeCHF),
    VQ4_ZONE(ShellHF),     VQ4_ZONE(ShellCHF),    VQ4_ZONE(avgTubeT),   VQ4_ZONE(avgShellT),
    VQ4_ZONE(LMTD),        VQ4_ZONE(tubeSatT),    VQ4_ZONE(shellSatT),  VQ4_ZONE(tWallTemp),
    VQ4_ZONE(sWallTemp),   VQ4_ZONE(velTubeGas),  VQ4_ZONE(velTubeLiq), VQ4_ZONE(velTube),
    VQ4_ZONE(velShellGas), VQ4_ZONE(velShellLiq), VQ4_ZONE(velShell),   VQ4_ZONE(avgTubeP),
    VQ4_ZONE(avgShellP),   VQ4_ZONE(dPTubeAcc),   VQ4_ZONE(dPTubeGr),   VQ4_ZONE(dPTubeFr),
    VQ4_ZONE(dPTube),      VQ4_ZONE(tubeSatP),    VQ4_ZONE(shellSatP),  VQ4_ZONE(dHead),
    VQ4_ZONE(tXtt),        VQ4_ZONE(tubeRho),     VQ4_ZONE(xTube),      VQ4_ZONE(xShell),
    VQ4_ZONE(dPShellAcc),  VQ4_ZONE(dPShellGr),   VQ4_ZONE(dPShellFr),  VQ4_ZONE(dPShell),
    VQ4_ZONE(shellXtt),    VQ4_ZONE(sRho),        VQ4_ZONE(area),       VQ4_ZONE(flowArea0),
    VQ4_ZONE(ReTubeGas),   VQ4_ZONE(ReTubeLiq),   VQ4_ZONE(ReTube),     VQ4_ZONE(ReShellGas),
    VQ4_ZONE(ReShellLiq),  VQ4_ZONE(ReShell),     VQ4_ZONE(PrGasTube),  VQ4_ZONE(PrLiqTube),
    VQ4_ZONE(PrTube),      VQ4_ZONE(PrGasShell),  VQ4_ZONE(PrLiqShell), VQ4_ZONE(PrShell)};
#undef VQ4_ZONE

constexpr std::size_t DumpZones = MaxCurvePoints;

int cutPointCount()
{
    return records().HeatCurveSpec.i16(curvesettings::nCutPts);
}

} // namespace

void WriteRealRows(std::FILE* file, int count, const double* values)
{
    for (int i = 0; i < count; ++i) {
        if (i % 5 == 0)
            std::fputs("\n", file);
        std::fprintf(file, "%14.6E ", values[i]);
    }
}

void WriteIntRows(std::FILE* file, int count, const int* values)
{
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0)
            std::fputs("\n", file);
        std::fprintf(file, "  %d  ", values[i]);
    }
}

void WriteResultsDump()
{
    std::FILE* file = tav::openFileToReplace("calculat.res", "w");
    if (!file)
        return;
    const WorkRecords& r = records();
    std::fputs("\n ATTENTION:", file);
    std::fputs("\n ----------\n", file);
    std::fputs("\n\n\n ----- HtxResults Block -----", file);
    for (const DumpField& f : OverallFields)
        std::fprintf(file, "\n %-16s%f", f.name, r.HtxResults.f64(f.offset));
    std::fputs("\n\n ----- ZoneRecord Block -----", file);

    const auto zoneCount = [] {
        const int z = cutPointCount() - 1;
        return z < 0 ? 0 : std::min<int>(z, int(DumpZones));
    };
    std::array<int, DumpZones> regimes {};
    int zonesNow = zoneCount();
    for (int z = 0; z < zonesNow; ++z)
        regimes[std::size_t(z)] = r.ZoneRecord.get<std::int32_t>(zones::zone(z));
    std::fputs("\n boiling RegimeID", file);
    WriteIntRows(file, zonesNow, regimes.data());

    for (const DumpField& f : ZoneFields) {
        std::array<double, DumpZones> values {};
        const int points = std::min<int>(std::max(cutPointCount(), 0), int(DumpZones));
        for (int z = 0; z < points; ++z)
            values[std::size_t(z)] = r.ZoneRecord.f64(zones::zone(z) + f.offset);
        zonesNow = zoneCount();
        std::fprintf(file, "\n %s", f.name);
        if (f.offset == zoneField(vqt::HX_ZONES::dPTube)) {
            std::fputs(" xArray[0] ", file);
            if (std::fabs(values[0]) >= 1e15)
                std::fputs("\n Hello  >= 1.e15   ", file);
        }
        WriteRealRows(file, zonesNow, values.data());
    }
    std::fputs("\n\n\n", file);
    (void)tav::closeWrittenFile(file);
}

} // namespace vq4::hx
