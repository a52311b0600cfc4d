// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Time of a deethaniser solve by the inside-out tower: methane to n-butane with SRK (argument 0)
/// or Peng-Robinson (1), 10 stages
/// with partial condenser and reboiler, reflux ratio 2.5 and 70 lbmol/h of bottoms, of the same
/// deethaniser as a simultaneous-correction column with rate-based packing or trays, and of the
/// examples' crude tower, each run through the run control from a job written with tavjob.
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/EngineMessages.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/TempHome.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

/// Runs the job that tavjob writes from the description `file` through the run control, once
/// per iteration; the run must end with unit `unit` converged.
void runJob(benchmark::State& state, const std::string& file, short unit)
{
    tav::test::TempHome home;
    const std::string folder = home.makeDir("jobs") + "/JOB";
    const std::string command =
        "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" + folder + "\" > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        state.SkipWithError("tavjob failed");
        return;
    }
    std::string name;
    for (const std::string& entry : tav::findFiles(folder, "*.TLK"))
        name = entry.substr(0, entry.size() - 4);
    auto& env = tav::compdb::environmentOverrides();
    env.system = tav::programDirectory() + "/";
    env.pool = env.work = tav::tempDirectory() + "/";
    // The job's own components (the crude's pseudo-components) are found in its folder.
    env.job = folder + "/";
    env.caseCode = name;
    env.authority = 1;
    LoadCOMPDB();
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    ctalkmsg_startup();
    std_default_settings.LoadSettings(tav::programDirectory() + "/miscstandardsettings.xml");
    talk_infile((folder + "/" + name).c_str());
    talk_startup();
    dbase(0, -1);
    short none[1] = {0};
    bool first = true;
    for (auto _ : state) {
        if (!first)
            tav::headlessHost().clear();
        first = false;
        Run_Simulation(none, 0, 0);
    }
    EBUFFER e;
    Get_Unit_Rec(&e, unit);
    if (e.run_error != 0) {
        std::fprintf(stderr, "run_error %d\n", int(e.run_error));
        for (const std::string& line : tav::headlessHost().log())
            std::fprintf(stderr, "%s\n", line.c_str());
        state.SkipWithError("the tower did not converge");
    }
    talk_shutdown();
    tav::resetJobPaths();
    ctalkmsg_shutdown();
    DeleteCOMPDB();
}

void deethaniser(benchmark::State& state)
{
    tav::test::TempHome home;
    const std::string file = home.writeFile(
        "twr.txt", std::string("job TWR\ncomponents 2 3 4 6\n") +
                       (state.range(0) != 0 ? "model 9 5\n" : "model 3 3\n") +
                       "stream 1 T 560 P 410 flows 5 25 40 30\n"
                       "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 17=2.5 "
                       "21=4 22=70\n");
    runJob(state, file, 1);
}

/// The deethaniser as a simultaneous-correction column of 6 stages (total condenser, reflux
/// ratio 2.5, 70 lbmol/h of bottoms, SRK) whose four trays are rated: packed segments of 3 ft
/// diameter and 8 ft of 25 mm packing (argument 0) or sieve trays of 3 ft with a 2 in weir and
/// 24 in spacing (1), the rate model in the stage rows.
void rateColumn(benchmark::State& state)
{
    tav::test::TempHome home;
    const std::string rated = state.range(0) != 0
                                  ? " 56=2 61=0 64=3 65=2 163=1 173=2 179=1 162=0 53=1"
                                  : " 56=1 64=3 151=8 153=0 154=25 155=190 53=1";
    const std::string file = home.writeFile(
        "rate.txt", "job RATE\ncomponents 2 3 4 6\nmodel 3 3\n"
                    "stream 1 T 560 P 410 flows 5 25 40 30\n"
                    "unit 1 SCDS in 1 out 2 3 set 2=6 3=3 8=0 10=1 11=2.5 13=4 14=70 24=5 25=5 "
                    "34=400" +
                        rated + "\n");
    runJob(state, file, 1);
}

/// The crude tower of the examples (a fired heater, then an atmospheric tower with two side
/// strippers, two pumparounds and stripping steam).
void crudeTower(benchmark::State& state)
{
    runJob(state, TAV_SOURCE_DIR "/examples/crude-tower.txt", 2);
}

} // namespace

BENCHMARK(deethaniser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(rateColumn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(crudeTower)->Unit(benchmark::kMillisecond);
