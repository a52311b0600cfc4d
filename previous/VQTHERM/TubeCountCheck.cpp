// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tube-count check and the bulk tube velocity of the previous exchanger module.
#include "previous/VQTHERM/TubeCountCheck.h"

#include "basekit/MsgBoxes.h"
#include "platform/Host.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/TubeCounting.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vq4::hx {

namespace {

using i16 = std::int16_t;

bool kettleBoiler()
{
    const WorkRecords& r = records();
    const int sp = state().shellPType;
    return r.General.i16(general::SHL_PROCESS_TYPE) == 4 &&
           r.General.i16(general::HX_EXCH_TYPE) == 2 && r.htxrInfo.i16(info::REBOILER_TYPE) == 1 &&
           (sp == EVAPORATIN || sp == BOILING);
}

} // namespace

int CheckMaxTubeCount()
{
    const WorkRecords& r = records();
    if (r.General.i16(general::CALCUL_MODE) == 0 || kettleBoiler())
        return 1;
    const double maximum = CountTubes();
    const int tubes = r.TubeGeo.i16(tubes::TUB_NUMBER);
    if (tubes > maximum) {
        tav::res::ResourceScope scope(moduleResources());
        if (PrintfMsgBoxStyle(tav::MbYesNo, tav::MbYesNo, 33520, int(std::floor(maximum)), tubes) ==
            tav::IdYes)
            return 0;
    }
    return 1;
}

double BulkTubeVelocity(int tubes, double d, double* density, double* viscosity)
{
    WorkRecords& r = records();
    if (r.TubeGeo.i16(tubes::TUB_PASSES) < 1)
        r.TubeGeo.set<i16>(tubes::TUB_PASSES, 1);
    const int passes = r.TubeGeo.i16(tubes::TUB_PASSES);
    // The inlet point: the first of a heated tube side, the last of a cooled one.
    const int n = std::max<int>(1, r.HeatCurveSpec.i16(curvesettings::NCUT_PTS));
    const int inlet = r.htCrvProp.i16(curves::TUB_HEATING_ID) == 1 ? 0 : n - 1;
    const std::size_t at = curves::point(0, inlet);
    const int tp = state().tubePType;
    const bool vapour = tp == VAPCOOLING || tp == VAPHEATING;
    *density = r.htCrvProp.f64(at + (vapour ? curves::rhoGas : curves::rhoLiq));
    *viscosity = r.htCrvProp.f64(at + (vapour ? curves::viscGas : curves::viscLiq));
    const double area = 3.14159 * d * d * tubes / 576.0 / passes;
    double v = 0.0;
    if (*density > 1e-12 && area > 1e-12)
        v = r.TubeSideData.f64(side::TUB_FLOW_RATE) / *density / area / 3600.0;
    r.General.set<double>(general::tubeVelocity, v);
    return v;
}

double StoreBulkTubeVelocity()
{
    double density = 0.0, viscosity = 0.0;
    const Record& t = records().TubeGeo;
    return BulkTubeVelocity(t.i16(tubes::TUB_NUMBER), t.f64(tubes::TUB_IN_DIAM), &density,
                            &viscosity);
}

int FillTubeVelocity()
{
    WorkRecords& r = records();
    Record& res = r.HtxResults;
    if (res.f64(results::velTubeTotal) > 1e-12)
        return 1;
    const int zoneCount = r.HeatCurveSpec.i16(curvesettings::NCUT_PTS) - 1;
    double sum = 0.0;
    int counted = 0;
    for (int z = 0; z < zoneCount; ++z) {
        const double v = r.ZoneRecord.f64(zones::zone(z) + zones::velTube);
        if (v > 1e-12) {
            sum += v;
            ++counted;
        }
    }
    res.set<double>(results::velTubeTotal, counted > 0 ? sum / counted : StoreBulkTubeVelocity());
    return 1;
}

} // namespace vq4::hx
