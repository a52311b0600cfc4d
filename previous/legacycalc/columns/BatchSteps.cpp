// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Step end test and history records of the previous batch column.
#include "previous/legacycalc/columns/BatchSteps.h"

#include "engine/CompData.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/tpflash.h"
#include "engine/props/LiquidVolume.h"
#include "engine/thermo/CompRecords.h"
#include "previous/legacycalc/StreamProps4.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/columns/ScState.h"
#include "services/batch/BatchHistory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq4::batch {

void range_volume_fraction(const float* amounts, short first, short last, float* result)
{
    // Each amount is weighted by its component's molar volume from getv, so the result is a ratio
    // of volumes, not of amounts. With volumes 1 and 2 and amounts 3 and 1, the range 2..2 gives 2
    // / (3 + 2) = 0.4.
    double part = 0.0, all = 0.0;
    for (int i = 0; i < nc; ++i) {
        float v = 0.0f;
        getv(519.67, 14.696, short(i), &v);
        const double vi = double(v) * amounts[i];
        all += vi;
        if (i >= first - 1 && i <= last - 1)
            part += vi;
    }
    *result = all > 0.0 ? float(part / all) : 0.0f;
}

namespace {

/// The liquid-liquid split fraction of the column's stage 1's flows at its temperature and
/// pressure.
float batchStageOneSplit()
{
    using namespace towr;
    // Stage 1 is the first row of the stage arrays, so nc entries of each flow array and one
    // temperature and pressure are enough; with less than that the split counts as 0.
    if (fv.size() < std::size_t(nc) || fl.size() < std::size_t(nc) || t.empty() || p.empty())
        return 0.0f;
    std::vector<float> y(fv.begin(), fv.begin() + nc), x(fl.begin(), fl.begin() + nc), K(200),
        sp(400);
    // Only nc values were copied; the padding gives llvkv full 200-entry arrays with zeros after
    // the last component.
    y.resize(200, 0.0f);
    x.resize(200, 0.0f);
    llvkv(y.data(), x.data(), t[0], p[0], K.data(), sp.data());
    return p3f ? p3f[0] : 0.0f;
}

} // namespace

short ckstop(double time, float& previous, float& deviation)
{
    // Most kinds reduce to d, a signed relative distance that is 0 at the target. The step stops
    // when d is within the tolerance, moves away from zero again or changes sign. Object 0 means
    // that the step has no stop test.
    const int object = boper->stopObject;
    if (object == 0)
        return 0;
    const float* a = object == 1   ? accum->block(0)
                     : object == 2 ? accum->block(1)
                                   : accum->block(2);
    double total = 0.0, mass = 0.0;
    for (int i = 0; i < nc; ++i) {
        total += a[i];
        mass += a[i] * (cmp[i] ? cmp[i]->mw : 0.0f);
    }
    // An empty object, as a receiver may be at the start, leaves before any division and before
    // previous and deviation change, so the next call still compares with the last real values.
    if (!(total > 0.0))
        return 0;
    const double T = boper->stopTarget, e = boper->stopTol;
    const int first = std::max<int>(boper->stopFirst, 1);
    // The range always holds at least one component number: first 3 with last 0 becomes 3..3, and
    // 0 with 0 becomes 1..1.
    const int last = std::max<int>(first, boper->stopLast);
    double range = 0.0, rangeMass = 0.0;
    for (int i = first - 1; i < last && i < nc; ++i) {
        range += a[i];
        rangeMass += a[i] * (cmp[i] ? cmp[i]->mw : 0.0f);
    }
    short stop = 0;
    double d = 0.0;
    bool approach = true;
    switch (boper->stopKind) {
    case 0:
        // An amount below its target gives a negative d: with target 100, a total of 80 gives
        // -0.25 and a total of 125 gives 0.2.
        d = 1.0 - T / total;
        break;
    case 1:
        d = 1.0 - T / mass;
        break;
    case 2: {
        std::vector<float> amounts(a, a + 200);
        const double V = std_liq_vol(amounts.data()) / 24.0 * 42.0 / 7.48;
        d = 1.0 - T / V;
        break;
    }
    case 3:
        d = range / total / T - 1.0;
        break;
    case 4:
        d = rangeMass / mass / T - 1.0;
        break;
    case 5: {
        float f = 0.0f;
        range_volume_fraction(a, short(first), short(last), &f);
        d = f / T - 1.0;
        break;
    }
    case 8: {
        // The temperature sits 201 places into each 205-value block, hence 201, 205 + 201 = 406
        // and 410 + 201 = 611.
        const float temp = object == 1   ? accum->v[201]
                           : object == 2 ? accum->v[406]
                                         : accum->v[611];
        d = temp / T - 1.0;
        break;
    }
    case 9: {
        const float split = batchStageOneSplit();
        stop = short(split > 0.0f && split < 1.0f);
        // Kinds 9 and 10 decide the stop themselves; d is no approach to a target here, so the
        // tests after the switch must not see it.
        approach = false;
        break;
    }
    case 10:
        if (scd::scd) {
            double s = 0.0;
            for (int i = 0; i < nc; ++i)
                s += scd::scd->dec_split[i];
            // The sum equals nc when the split factors average 1: three components with 1, 1 and
            // 0.98 give d = -0.02, a stop for any tolerance above 0.02.
            d = s - nc;
            stop = short(std::fabs(d) < e);
        } else {
            const float split = batchStageOneSplit();
            stop = short(split < 0.00001f || split > 0.9999f);
        }
        approach = false;
        break;
    default: {
        const double x = range / total;
        // Kind 6 stops once the fraction falls below its last value, the others here once it rises
        // above it. The extreme start values keep the first call from stopping, and d stays 0, so
        // neither approach test below can fire.
        stop = short(boper->stopKind == 6 ? previous > x : x > previous);
        previous = float(x);
        break;
    }
    }
    const int kind = boper->stopKind;
    if (approach) {
        if ((kind >= 0 && kind <= 5) || kind == 8)
            stop = short(stop || std::fabs(d) < e);
        const double L = deviation;
        // A time step can jump over the tolerance band. A last d of 0.02 followed by 0.05 means
        // the nearest point has passed, and -0.04 followed by 0.06 means the target was crossed.
        // The 0.5 limit ignores both far from the target, including the starting 1000.
        if (std::fabs(L) < std::fabs(d) && std::fabs(L) < 0.5)
            stop = 1;
        if (L * d < 0.0 && std::fabs(L) < 0.5)
            stop = 1;
    }
    // Stored before the earliest-time check, so the comparison stays current while a stop is being
    // held off.
    deviation = float(d);
    if (boper->minTime > 0.0f && boper->minTime > time)
        return 0;
    return stop;
}

namespace {

void batchHistoryRecord(short fd,
                        long& next,
                        double time,
                        short kind,
                        short stage,
                        short phase,
                        const float* head5,
                        const float* values)
{
    // The caller gives five head values; the other five stay zero. A null values pointer stores
    // 200 zero amounts.
    float ten[10] = {};
    std::copy(head5, head5 + 5, ten);
    std::vector<float> zeros(200, 0.0f);
    put_batch_record(fd, next, time, kind, stage, phase, ten, values ? values : zeros.data());
    ++next;
}

} // namespace

void record(short fd, long* next, double time, double reflux, double qc, double qr)
{
    const short stages = short(bfig->param(2));
    const float head0[5] = {float(nc), float(reflux), float(qc), float(qr), accum->v[610]};
    batchHistoryRecord(fd, *next, time, 0, 0, 0, head0, nullptr);
    // Every block keeps its five head values right behind its 200 amounts, so head offsets are the
    // amount offsets plus 200: 0 and 200, 410 and 610, 205 and 405.
    batchHistoryRecord(fd, *next, time, 1, 1, 0, accum->v + 200, accum->v + 0);
    batchHistoryRecord(fd, *next, time, 2, stages, 0, accum->v + 610, accum->v + 410);
    batchHistoryRecord(fd, *next, time, 3, 1, 0, accum->v + 405, accum->v + 205);
    if (bfig->param(8) > 1.0f) {
        batchHistoryRecord(fd, *next, time, 4, 1, 0, accum->v + 815, accum->v + 615);
        batchHistoryRecord(fd, *next, time, 5, 1, 0, accum->v + 1020, accum->v + 820);
    }
    for (int k = 0; k < 5; ++k) {
        const int s = boper->histStage[k];
        const std::size_t j = std::size_t(s - 1);
        // The s < 1 test must come first: for stage 0 the unsigned j has wrapped to a huge number.
        // Stages above the column, or not covered by the arrays, are skipped without using up a
        // record index.
        if (s < 1 || s > stages || towr::t.size() <= j ||
            towr::fl.size() < (j + 1) * std::size_t(nc))
            continue;
        const short phase = boper->histPhase[k] != 0 ? 1 : 0;
        const float flow = phase ? towr::tfv[j] : towr::tfl[j];
        const float h = phase ? towr::hv[j] : towr::hl[j];
        const float head[5] = {flow, towr::t[j], towr::p[j], flow * h, phase ? 1.0f : 0.0f};
        // Component flows are stored stage by stage, nc to a row: with nc = 4, stage 3 starts at
        // entry 8.
        const float* comps = (phase ? towr::fv : towr::fl).data() + j * std::size_t(nc);
        batchHistoryRecord(fd, *next, time, 6, short(s), phase, head, comps);
    }
}

} // namespace vq4::batch
