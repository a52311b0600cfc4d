// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture of the form dialog layer: a private job folder with an empty record store.
#include "forms/tests/JobFolderFixture.h"

#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <fstream>

namespace tav::test {

void JobFolder::SetUp()
{
    resetEngineJob();
    resetJobPaths();
    progDir = home.makeDir("prog") + "/";
    workDir = home.makeDir("work") + "/";
    poolDir = home.makeDir("pool") + "/";
    Set_Prog_Path(progDir.c_str());
    Set_Work_Path(workDir.c_str());
    Set_Pool_Path(poolDir.c_str());
    jobDir = home.makeDir("jobs/JOB1") + "/";
    talk_infile((jobDir + "JOB1").c_str());
    headlessHost().clear();
}

void JobFolder::TearDown()
{
    resetEngineJob();
    resetJobPaths();
}

std::string JobFolder::fileBytes(const std::string& path)
{
    std::string bytes;
    readFile(path, bytes);
    return bytes;
}

void JobFolder::writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace tav::test
