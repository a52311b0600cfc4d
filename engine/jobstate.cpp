// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job-wide values read by the engine, and the registry of job reset functions.
#include "engine/jobstate.h"

#include "engine/jobreset.h"

#include <algorithm>
#include <vector>

short ibip_set = 0;
short iver = 0;
double system_time_step = 0.0;
int m_SampleCount = 0;
short DynaNoRecord = 0;
short HasLastSnapShot = 0;
short iauto = 0;

namespace tav {

namespace {

std::vector<JobResetFunction>& resetFunctions()
{
    static std::vector<JobResetFunction> functions;
    return functions;
}

void resetJobState()
{
    ibip_set = 0;
    iver = 0;
    system_time_step = 0.0;
    m_SampleCount = 0;
    DynaNoRecord = 0;
    HasLastSnapShot = 0;
    iauto = 0;
}

} // namespace

void registerJobReset(JobResetFunction reset)
{
    auto& functions = resetFunctions();
    if (reset && std::find(functions.begin(), functions.end(), reset) == functions.end())
        functions.push_back(reset);
}

void resetEngineJob()
{
    for (JobResetFunction reset : resetFunctions())
        reset();
    resetJobState();
}

} // namespace tav
