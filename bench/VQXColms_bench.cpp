// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Time of a deethaniser solve by the inside-out tower: methane to n-butane with SRK (argument 0)
/// or Peng-Robinson (1), 10 stages
/// with partial condenser and reboiler, reflux ratio 2.5 and 70 lbmol/h of bottoms, run through
/// the run control from a job written with tavjob.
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
#include <cstdlib>
#include <string>

namespace {

void deethaniser(benchmark::State& state)
{
    tav::test::TempHome home;
    auto& env = tav::compdb::environmentOverrides();
    env.system = tav::programDirectory() + "/";
    env.pool = env.work = env.job = tav::tempDirectory() + "/";
    env.caseCode.emplace(1, 'A');
    env.authority = 0;
    LoadCOMPDB();
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    ctalkmsg_startup();
    std_default_settings.LoadSettings(tav::programDirectory() + "/miscstandardsettings.xml");
    const std::string folder = home.makeDir("jobs") + "/TWR";
    const std::string file = home.writeFile(
        "twr.txt", std::string("job TWR\ncomponents 2 3 4 6\n") +
                       (state.range(0) != 0 ? "model 9 5\n" : "model 3 3\n") +
                       "stream 1 T 560 P 410 flows 5 25 40 30\n"
                       "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 17=2.5 "
                       "21=4 22=70\n");
    const std::string command =
        "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" + folder + "\" > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        state.SkipWithError("tavjob failed");
        return;
    }
    talk_infile((folder + "/TWR").c_str());
    talk_startup();
    dbase(0, -1);
    short none[1] = {0};
    for (auto _ : state) {
        tav::headlessHost().clear();
        Run_Simulation(none, 0, 0);
    }
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    if (e.run_error != 0)
        state.SkipWithError("the tower did not converge");
    talk_shutdown();
    tav::resetJobPaths();
    ctalkmsg_shutdown();
    DeleteCOMPDB();
}

} // namespace

BENCHMARK(deethaniser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
