// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture for the engine's record functions.
#include "engine/tests/EngineJobFixture.h"

#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "platform/Files.h"

#include <fstream>

namespace tav::test {

void EngineJob::SetUp()
{
    resetEngineJob();
    resetJobPaths();
    jobDir = home.makeDir("jobs/JOB1") + "/";
    talk_infile((jobDir + "JOB1").c_str());
    nc = 3;
    nspecies = 0;
}

void EngineJob::TearDown()
{
    resetEngineJob();
    resetJobPaths();
}

std::string EngineJob::jobFileBytes(const std::string& name) const
{
    std::string bytes;
    readFile(jobDir + name, bytes);
    return bytes;
}

void EngineJob::writeJobFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(jobDir + name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace tav::test
