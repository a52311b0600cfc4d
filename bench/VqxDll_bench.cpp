// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Record store costs for a large flowsheet: get, put and flush of 5 000 streams and 2 000 units.
#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/recstore.h"
#include "testing/TempHome.h"

#include <benchmark/benchmark.h>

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
