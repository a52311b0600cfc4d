// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shared fixture of the form layer's tests.
#include "forms/tests/FormsTestSupport.h"

#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "forms/CMyServer.h"
#include "forms/VariableMap.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <fstream>

namespace tav::test {

void FormJobTest::SetUp()
{
    parentDir = home.makeDir("jobs");
    jobDir = home.makeDir("jobs/J1");
    workDir = home.makeDir("work");
    poolDir = home.makeDir("pool");
    progDir = home.makeDir("prog");
    // Folder globals end in a separator.
    Set_Prog_Path((progDir + "/").c_str());
    Set_Work_Path((workDir + "/").c_str());
    Set_Pool_Path((poolDir + "/").c_str());
    talk_infile((jobDir + "/J1").c_str());
    Dynamics = 0;
    system_time = 0.0f;
    AllowDynaEdit = 0;
    RunOneStep = 0;
    VQLang = 0;
    Ux = ENGU {};
    headlessFormRunner().clear();
    setFormRunner(nullptr);
    Cancel_SS_Data();
}

void FormJobTest::TearDown()
{
    setFormRunner(nullptr);
    headlessFormRunner().clear();
    Dynamics = 0;
    system_time = 0.0f;
    AllowDynaEdit = 0;
    RunOneStep = 0;
    VQLang = 0;
    tav::resetJobPaths();
}

std::string
FormJobTest::put(const std::string& folder, const std::string& name, const std::string& text) const
{
    const std::string& dir = folder == "job"      ? jobDir
                             : folder == "parent" ? parentDir
                             : folder == "work"   ? workDir
                             : folder == "pool"   ? poolDir
                                                  : progDir;
    const std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
}

std::vector<std::string> FormJobTest::boxes() const
{
    std::vector<std::string> texts;
    for (const auto& box : headlessHost().boxes())
        texts.push_back(box.text);
    return texts;
}

bool CaptureRunner::gotoModal(const std::string& path, int)
{
    ++runs;
    pathSeen = path;
    presetSeen = formLong(VarAnswer);
    folderSeen = currentDirectory();
    for (const auto& [id, value] : doubles)
        setFormDouble(id, value);
    if (answer)
        setFormLong(VarAnswer, *answer);
    return true;
}

} // namespace tav::test
