// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Performance curves of pumps and compressors.
#include "unitops/PerformanceCurves.h"

#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/solvers.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/TableModels.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/network/StreamUtilities.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tav::uop {

namespace {

/// Units whose curves the cache holds at most.
constexpr std::size_t CacheSize = 100;
/// Speed lines and flow points of a table file.
constexpr int TableLines = 10;
constexpr int TablePoints = 20;

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void readSingleCurve(short unit, const char* kind, CurveSet& c)
{
    File f(KVDIRfopen(unit, kind, "r"));
    if (!f)
        return;
    char line[MaxInputLine + 1];
    bool cut = false;
    while (c.count < 50 && !std::feof(f.get())) {
        (void)fgetwholeline(f.get(), line, cut);
        float v[3] = {};
        frform(line, v, 3);
        if (!(v[0] > 0.0f && v[1] > 0.0f && v[2] != 0.0f))
            continue;
        c.flow[std::size_t(c.count)] = v[0];
        c.efficiency[std::size_t(c.count)] = v[1];
        c.head[std::size_t(c.count)] = v[2];
        c.maxFlow = v[0];
        ++c.count;
    }
}

void readSpeedTable(short unit, const char* kind, CurveSet& c)
{
    File f(KVDIRfopen(unit, kind, "rb"));
    if (!f)
        return;
    std::vector<float> table(SpeedTableFloats + 1, 0.0f);
    // One float more than the table: a longer file is not a table of this kind.
    const std::size_t got = std::fread(table.data(), sizeof(float), table.size(), f.get());
    if (got != std::size_t(SpeedTableFloats))
        return;
    table.resize(SpeedTableFloats);
    short n = 0;
    for (int i = 0; i < TablePoints; ++i)
        if (table[std::size_t(i)] > 0.0f)
            ++n;
    c.count = n;
    c.maxFlow = n > 0 ? table[std::size_t(n - 1)] : 0.0f;
    c.speedTable = std::move(table);
}

/// Quadratic interpolation of ys over the first n xs at x.
float interpolate(double x, short n, const float* xs, const float* ys)
{
    float y = 0.0f;
    quafit(x, &y, n, const_cast<float*>(xs), const_cast<float*>(ys));
    return y;
}

} // namespace

CurveSet readCurves(short unit, int speedLines, const char* curveKind, const char* tableKind)
{
    CurveSet c;
    if (speedLines > 1)
        readSpeedTable(unit, tableKind, c);
    else
        readSingleCurve(unit, curveKind, c);
    return c;
}

bool evaluateCurves(
    const CurveSet& c, int speedLines, double speed, double q, float& eff, float& head)
{
    if (speedLines > 1) {
        if (c.speedTable.size() != std::size_t(SpeedTableFloats) || c.count < 1)
            return false;
        const float* t = c.speedTable.data();
        const int lines = std::min(speedLines, TableLines);
        int i = 0;
        while (i < lines && t[20 + i] < speed)
            ++i;
        if (i >= lines)
            i = lines - 1;
        if (i == 0)
            i = 1;
        const float* flows = t;
        const float e1 = interpolate(q, c.count, flows, t + 30 + 20 * i);
        const float e0 = interpolate(q, c.count, flows, t + 30 + 20 * (i - 1));
        const float h1 = interpolate(q, c.count, flows, t + 230 + 20 * i);
        const float h0 = interpolate(q, c.count, flows, t + 230 + 20 * (i - 1));
        const double s0 = t[20 + i - 1], s1 = t[20 + i];
        const double w = s1 != s0 ? (speed - s0) / (s1 - s0) : 1.0;
        eff = float(e0 + w * (e1 - e0));
        head = float(h0 + w * (h1 - h0));
        return true;
    }
    if (c.count < 2)
        return false;
    eff = interpolate(q, c.count, c.flow.data(), c.efficiency.data());
    if (eff > 10.0f)
        eff /= 100.0f;
    if (eff < 0.01f)
        eff = 0.01f;
    head = interpolate(q, c.count, c.flow.data(), c.head.data());
    return true;
}

void CurveCache::load(short type,
                      int modeParam,
                      float curveMode,
                      int speedParam,
                      const char* curveKind,
                      const char* tableKind)
{
    clear();
    std::vector<short> ids(32000, 0);
    const short n = GetAllUnitIDs(ids.data());
    for (short i = 0; i < n && entries_.size() < CacheSize; ++i) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, ids[std::size_t(i)]) != 0 || e.type != type)
            continue;
        if (e.params[modeParam - 1] != curveMode)
            continue;
        entries_.emplace_back(
            ids[std::size_t(i)],
            readCurves(ids[std::size_t(i)], int(e.params[speedParam - 1]), curveKind, tableKind));
    }
}

void CurveCache::clear()
{
    entries_.clear();
}

const CurveSet* CurveCache::find(short unit) const
{
    for (const auto& [id, set] : entries_)
        if (id == unit)
            return &set;
    return nullptr;
}

} // namespace tav::uop

namespace tav::uop {

namespace {

struct SearchState
{
    double target = 0.0;
    double (*pressure)(void*) = nullptr;
    void* context = nullptr;
};
SearchState* search = nullptr;

short searchResidual(short, double* x, double* f, double*)
{
    scaleInletTo(*x);
    *f = (search->pressure(search->context) - search->target) / search->target;
    return 0;
}

} // namespace

void scaleInletTo(double x)
{
    if (sinp && sinp->flow[0] > 0.0f)
        sscale(1, x / sinp->flow[0]);
}

CurveFlowSearch searchCurveFlow(
    double pIn, double target, double upper, double (*outletPressure)(void*), void* context)
{
    constexpr double Lowest = 1.0e-6;
    CurveFlowSearch out;
    if (!(target > pIn))
        target = pIn * 1.0001;
    scaleInletTo(Lowest);
    const double shutIn = outletPressure(context);
    if (target > 0.9999 * shutIn) {
        target = 0.9999 * shutIn;
        out.aboveShutIn = true;
    }
    out.target = target;
    SearchState state {target, outletPressure, context};
    SearchState* const saved = search;
    search = &state;
    double x = Lowest, fx = 0.0;
    out.converged =
        BiSec(Lowest, std::max(upper, Lowest), double(ptol) * 0.001, searchResidual, &x, &fx) == 1;
    search = saved;
    scaleInletTo(x);
    return out;
}

} // namespace tav::uop
