// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Record store costs for a large flowsheet (get, put and flush of 5 000 streams and 2 000 units)
/// and flash costs of mixtures of 4, 10 and 40 components.
#include "bench/FlashBenchJob.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "testing/TempHome.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr short Streams = 5000;
constexpr short Units = 2000;

/// A job of 2 000 units, each with two inlets and one outlet among 5 000 streams with flow.
void buildFlowsheet()
{
    tav::resetEngineJob();
    nc = 20;
    for (short u = 1; u <= Units; ++u) {
        const short in1 = short(1 + (2 * u) % Streams);
        const short in2 = short(1 + (2 * u + 1) % Streams);
        const short out = short(-(1 + (3 * u) % Streams));
        const short conns[14] = {in1, in2, out};
        Install_UOP(u, 3, conns);
    }
    for (short id = 1; id <= Streams; ++id) {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        s.total_flow = 100.0f;
        for (int i = 0; i < nc; ++i)
            s.comp_flow[i] = 5.0f;
        Put_Stream_Rec(&s, id);
    }
}

void StreamGetPut(benchmark::State& state)
{
    buildFlowsheet();
    SBUFFER s;
    for (auto _ : state) {
        for (short id = 1; id <= Streams; ++id) {
            Get_Stream_Rec(&s, id);
            s.temperature += 1.0f;
            Put_Stream_Rec(&s, id);
        }
    }
    state.SetItemsProcessed(state.iterations() * Streams);
    tav::resetEngineJob();
}
BENCHMARK(StreamGetPut)->Unit(benchmark::kMillisecond);

void UnitGetPut(benchmark::State& state)
{
    buildFlowsheet();
    EBUFFER e;
    for (auto _ : state) {
        for (short id = 1; id <= Units; ++id) {
            Get_Unit_Rec(&e, id);
            e.params[5] += 1.0f;
            Put_Unit_Rec(&e, id);
        }
    }
    state.SetItemsProcessed(state.iterations() * Units);
    tav::resetEngineJob();
}
BENCHMARK(UnitGetPut)->Unit(benchmark::kMillisecond);

void FlushAll(benchmark::State& state)
{
    tav::test::TempHome home;
    const std::string dir = home.makeDir("job");
    talk_infile((dir + "/BENCH").c_str());
    buildFlowsheet();
    for (auto _ : state)
        Flush_All_Recs();
    tav::resetEngineJob();
    tav::resetJobPaths();
}
BENCHMARK(FlushAll)->Unit(benchmark::kMillisecond);

void LoadAll(benchmark::State& state)
{
    tav::test::TempHome home;
    const std::string dir = home.makeDir("job");
    talk_infile((dir + "/BENCH").c_str());
    buildFlowsheet();
    Flush_All_Recs();
    for (auto _ : state)
        Load_All_Recs();
    tav::resetEngineJob();
    tav::resetJobPaths();
}
BENCHMARK(LoadAll)->Unit(benchmark::kMillisecond);

} // namespace

// ---------------------------------------------------------------------------------------------
// Flashes: temperature-pressure, enthalpy-pressure and bubble-point flashes of SRK mixtures of 4,
// 10 and 40 components, each at a state inside the two-phase region of its feed, and the
// temperature-pressure flash of the same feeds as one vapour phase.

namespace {

using tav::bench::FlashBenchJob;
using tav::bench::lightFour;
using tav::bench::naturalGas;

void TpFlash(benchmark::State& state)
{
    FlashBenchJob job(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(job.tp());
    state.counters["vf"] = job.vf;
}
BENCHMARK(TpFlash)->Arg(4)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

/// The same feeds 60 R above their dew points: one phase, confirmed by the stability test.
void TpFlashOnePhase(benchmark::State& state)
{
    FlashBenchJob job(static_cast<int>(state.range(0)));
    job.T = job.Tgas;
    for (auto _ : state)
        benchmark::DoNotOptimize(job.tp());
    state.counters["vf"] = job.vf;
}
BENCHMARK(TpFlashOnePhase)->Arg(4)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

/// Enthalpy-pressure flash at the enthalpy of the two-phase state, from 30 R above it.
void PhFlash(benchmark::State& state)
{
    FlashBenchJob job(static_cast<int>(state.range(0)));
    const double T0 = job.T;
    short status = 0;
    for (auto _ : state) {
        status = job.ph(T0 + 30.0);
        benchmark::DoNotOptimize(status);
    }
    state.counters["status"] = status;
    state.counters["dT"] = job.X - T0;
}
BENCHMARK(PhFlash)->Arg(4)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

/// Bubble temperature at 300 psia from a start of 400 R.
void BubblePoint(benchmark::State& state)
{
    FlashBenchJob job(static_cast<int>(state.range(0)));
    short status = 0;
    for (auto _ : state) {
        status = vpflash(job.feed.data(), 0.0, job.P, 0.0, 400.0, 0, job.V.data(), job.L.data(),
                         &job.Vt, &job.Lt, &job.X, &job.Hv, &job.Hl, &job.Ht, job.K.data(), &job.dH,
                         job.species.data());
        benchmark::DoNotOptimize(status);
    }
    state.counters["status"] = status;
    state.counters["T"] = job.X;
}
BENCHMARK(BubblePoint)->Arg(4)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// Cost of the cubic equations per flash, SRK (second argument 0) and Peng-Robinson (1): the
// four light hydrocarbons at 250 K and 3 MPa (two phases), a natural gas of 10 components, the
// four as one vapour at 350 K, the 40-component feed above, and the enthalpy-pressure flash of
// the four-component case.

void reportFlash(benchmark::State& state, const FlashBenchJob& job, short status)
{
    state.counters["vf"] = job.vf;
    state.counters["status"] = status;
    if (status != 0)
        state.SkipWithError("the flash failed");
}

/// Times the temperature-pressure flash of the job.
void timeTp(benchmark::State& state, FlashBenchJob& job)
{
    short status = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(status = job.tp());
    reportFlash(state, job, status);
}

void CubicTpLightFour(benchmark::State& state)
{
    FlashBenchJob job(lightFour, 250.0, 3.0, state.range(0) != 0);
    timeTp(state, job);
}
BENCHMARK(CubicTpLightFour)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void CubicTpNaturalGas(benchmark::State& state)
{
    FlashBenchJob job(naturalGas, 220.0, 3.0, state.range(0) != 0);
    timeTp(state, job);
}
BENCHMARK(CubicTpNaturalGas)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void CubicTpOnePhase(benchmark::State& state)
{
    FlashBenchJob job(lightFour, 350.0, 3.0, state.range(0) != 0);
    timeTp(state, job);
}
BENCHMARK(CubicTpOnePhase)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void CubicTpForty(benchmark::State& state)
{
    std::vector<float> feed;
    double tK = 0.0, pMPa = 0.0;
    {
        const FlashBenchJob srk(40);
        feed = srk.feed;
        tK = srk.T / 1.8;
        pMPa = srk.P * tav::PaPerPsia / 1e6;
    }
    FlashBenchJob job(feed, tK, pMPa, state.range(0) != 0);
    timeTp(state, job);
}
BENCHMARK(CubicTpForty)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// At the enthalpy of the 250 K state, from a start 30 R above it.
void CubicPhLightFour(benchmark::State& state)
{
    FlashBenchJob job(lightFour, 250.0, 3.0, state.range(0) != 0);
    const double T0 = job.T;
    short status = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(status = job.ph(T0 + 30.0));
    reportFlash(state, job, status);
    state.counters["dT"] = job.X - T0;
}
BENCHMARK(CubicPhLightFour)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
