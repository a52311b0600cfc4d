// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The automation object without the bus: the settings and engine flags it changes come back
/// when it goes, its job list is the work folder's at creation or at the last switch of the work
/// folder, the job folder scan lists what a job folder is, and a client's dynamic run is judged
/// by where it stopped.
#include "app/AutomationServer.h"

#include "app/JobFolderScan.h"
#include "app/tests/BatchJobs.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobLock.h"
#include "simulation/studies/StudyFile.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

class AutomationObject : public testing::Test
{
protected:
    void SetUp() override
    {
        work = home.makeDir("jobs");
        other = home.makeDir("other");
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI",
                       "[Tavrino 5]\nUseReg=No\n[VQ5Directory]\nDataFileDirectory=" + work + "\n");
        FlushSysINIValues();
        home.writeFile("jobs/A/A.vqx", "a");
    }
    tav::test::TempHome home;
    std::string work;
    std::string other;
};

TEST_F(AutomationObject, FlagsComeBackWhenTheObjectGoes)
{
    SetShowExcelFlag(1);
    SetIsVBServerFlag(0);
    const short breaks = no_breaks;
    const short debug = debug_key;
    // The session's flags are this program's: the user's settings file stays as it was, byte
    // for byte, through the session and after it, and a reread of the settings keeps them.
    std::string before, during, after;
    ASSERT_TRUE(tav::readFile(home.path() + "/windows/VQ5.INI", before));
    {
        tav::app::CTAVRINOVBServer server;
        EXPECT_EQ(tav::app::automationObjectCount(), 1);
        EXPECT_EQ(GetIsVBServerFlag(), 1);
        EXPECT_EQ(GetShowExcelFlag(), 0);
        FlushSysINIValues();
        EXPECT_EQ(GetIsVBServerFlag(), 1);
        EXPECT_EQ(GetShowExcelFlag(), 0);
        EXPECT_EQ(server.GetAppVersion(), 5640);
        EXPECT_FALSE(server.LoadJob(work + "/A/MISSING"));
        ASSERT_TRUE(tav::readFile(home.path() + "/windows/VQ5.INI", during));
    }
    ASSERT_TRUE(tav::readFile(home.path() + "/windows/VQ5.INI", after));
    EXPECT_EQ(during, before);
    EXPECT_EQ(after, before);
    EXPECT_EQ(tav::app::automationObjectCount(), 0);
    EXPECT_EQ(GetIsVBServerFlag(), 0);
    EXPECT_EQ(GetShowExcelFlag(), 1);
    EXPECT_EQ(no_breaks, breaks);
    EXPECT_EQ(debug_key, debug);
}

// A job another program holds open (here this test, holding its lock as a window does) is not
// loaded by a client: the load fails, naming that program, before anything of the job is read.
TEST_F(AutomationObject, AJobOpenInAnotherProgramIsNotLoaded)
{
    tav::JobLock holder;
    std::string why;
    ASSERT_TRUE(holder.take(work + "/A/A", why)) << why;
    tav::headlessHost().clear();
    {
        tav::app::CTAVRINOVBServer server;
        EXPECT_FALSE(server.LoadJob(work + "/A/A"));
        EXPECT_FALSE(server.JobIsOpen());
    }
    const auto& boxes = tav::headlessHost().boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "LoadJob: the job " + work +
                                     "/A/A cannot be opened: it is open in another "
                                     "program (process " +
                                     std::to_string(::getpid()) +
                                     "). Close it there first; two programs saving one job would "
                                     "each write over the other's changes. The job that was open "
                                     "stays open.");
}

TEST_F(AutomationObject, TheJobListIsTheWorkFolderAsItWasListed)
{
    tav::app::CTAVRINOVBServer server;
    EXPECT_EQ(server.GetNoOfJobsInWorkDir(), 1);
    // A job folder made afterwards is not seen until the work folder is switched.
    home.writeFile("jobs/B/B.vqx", "b");
    home.writeFile("jobs/B/case.VQX", "b");
    EXPECT_EQ(server.GetNoOfCasesInJob("B"), 0);
    EXPECT_FALSE(server.SwitchWorkDir(home.path() + "/none"));
    EXPECT_EQ(server.GetNoOfJobsInWorkDir(), 1);
    EXPECT_TRUE(server.SwitchWorkDir(other));
    EXPECT_EQ(server.GetWorkDir(), other);
    EXPECT_EQ(server.GetNoOfJobsInWorkDir(), 0);
    EXPECT_TRUE(server.SwitchWorkDir(work));
    EXPECT_EQ(server.GetNoOfJobsInWorkDir(), 2);
    EXPECT_EQ(server.GetNoOfCasesInJob("b"), 2);
    EXPECT_EQ(server.GetCaseAt("B", 0), "B");
    EXPECT_EQ(server.GetCaseAt("B", 1), "case");
    EXPECT_EQ(server.GetCaseAt("B", -1), "");
}

// Switching to the folder that is already the work folder, however it is spelt, succeeds and
// writes nothing: the settings file stays byte for byte, and the job list is read again (a job
// folder made since is seen). A folder whose name differs only in the case of a letter is
// another folder, and switching to it is written.
TEST_F(AutomationObject, SwitchingToTheCurrentWorkFolderAnswersTrueAndWritesNothing)
{
    const std::string ini = home.path() + "/windows/VQ5.INI";
    ASSERT_EQ(::symlink(work.c_str(), (home.path() + "/link").c_str()), 0);
    tav::app::CTAVRINOVBServer server;
    int made = 0;
    for (const std::string& spelt :
         {work, work + "/", work + "/.", home.path() + "/link", home.path() + "/./jobs//"}) {
        SCOPED_TRACE(spelt);
        std::string before, after;
        ASSERT_TRUE(tav::readFile(ini, before));
        const std::string n = "N" + std::to_string(++made);
        home.writeFile("jobs/" + n + "/" + n + ".vqx", "n");
        EXPECT_TRUE(server.SwitchWorkDir(spelt));
        ASSERT_TRUE(tav::readFile(ini, after));
        EXPECT_EQ(after, before);
        EXPECT_EQ(server.GetWorkDir(), work);
        // A, and the job folders made so far.
        EXPECT_EQ(server.GetNoOfJobsInWorkDir(), 1 + made);
    }
    const std::string shouted = home.makeDir("JOBS");
    EXPECT_TRUE(server.SwitchWorkDir(shouted));
    EXPECT_EQ(server.GetWorkDir(), shouted);
    EXPECT_EQ(server.GetNoOfJobsInWorkDir(), 0);
    std::string written;
    ASSERT_TRUE(tav::readFile(ini, written));
    EXPECT_NE(written.find("DataFileDirectory=" + shouted), std::string::npos) << written;
}

TEST_F(AutomationObject, EachGetterHandsOutItsSpreadsheetLinkObjectOnlyWithAJob)
{
    using S = tav::app::CTAVRINOVBServer;
    using Getter = tav::xls::Variant (S::*)() const;
    const std::pair<Getter, const char*> getters[] = {
        {&S::GetFlowsheet, "CFlowsheet"},
        {&S::GetUnitOpInfo, "CUnitOpInfo"},
        {&S::GetUnitOpSpecUnitConversion, "CUnitOpSpecUnitConversion"},
        {&S::GetStreamInfo, "CStreamInfo"},
        {&S::GetStreamUnitConversion, "CStreamUnitConversion"},
        {&S::GetStreamProperty, "CStreamProperty"},
        {&S::GetKValues, "CKValues"},
        {&S::GetEnthalpy, "CEnthalpy"},
        {&S::GetFlash, "CFlash"},
        {&S::GetEngUnitConversion, "CEngUnitConversion"},
        {&S::GetCompPPData, "CCompPPData"},
    };
    char saved[sizeof infile];
    std::memcpy(saved, infile, sizeof infile);
    S server;
    for (const char* job : {"", "A"}) {
        std::snprintf(infile, sizeof infile, "%s", job);
        for (const auto& [getter, className] : getters) {
            SCOPED_TRACE(std::string(className) + " job \"" + job + "\"");
            const tav::xls::Variant v = (server.*getter)();
            if (*job == '\0') {
                EXPECT_TRUE(v.isEmpty());
                continue;
            }
            ASSERT_EQ(v.type, tav::xls::VarType::Object);
            ASSERT_TRUE(v.object);
            EXPECT_STREQ(v.object->className(), className);
            // A new object each time.
            EXPECT_NE((server.*getter)().object, v.object);
        }
    }
    std::memcpy(infile, saved, sizeof infile);
}

TEST_F(AutomationObject, StudyVariablesAreRefusedBeyondTheTransferBuffers)
{
    // A study without active records in the open job's folder; arrays long enough for 3001
    // variables: a count of 3001 or 3000 is refused (beyond the buffers, and either way not the
    // study's 0 variables, whose values would be dropped), the study's own count is written.
    const std::string file = home.writeFile("jobs/A/A.ZOP", std::string(StudyFileSize, '\0'));
    char savedPath[sizeof job_path];
    std::memcpy(savedPath, job_path, sizeof job_path);
    char savedJob[sizeof infile];
    std::memcpy(savedJob, infile, sizeof infile);
    std::snprintf(job_path, sizeof job_path, "%s/A/", work.c_str());
    std::snprintf(infile, sizeof infile, "A");
    using V = tav::xls::Variant;
    const V big = V::ofArray(tav::xls::VarType::Float, 0, 3002);
    tav::app::CTAVRINOVBServer server;
    for (const short count : {3001, 3000, 0}) {
        SCOPED_TRACE(count);
        tav::xls::Args args(
            {V::ofText(file), V::ofShort(count), big, big, big, V::ofShort(0), big, big});
        EXPECT_EQ(server.SSPutOptimizationVariables(args), count == 0 ? 1 : 0);
    }
    // A file of a study's size that is not in the job's folder is neither written nor read.
    const std::string away = home.writeFile("other/B.ZOP", std::string(StudyFileSize, '\7'));
    for (const std::string& name : {away, work + "/A/../../other/B.ZOP"}) {
        SCOPED_TRACE(name);
        tav::xls::Args args(
            {V::ofText(name), V::ofShort(0), big, big, big, V::ofShort(0), big, big});
        EXPECT_EQ(server.SSPutOptimizationVariables(args), 0);
        EXPECT_EQ(server.SSGetOptimizationVariables(args), 0);
        std::string bytes;
        ASSERT_TRUE(tav::readFile(away, bytes));
        EXPECT_EQ(bytes, std::string(StudyFileSize, '\7'));
    }
    std::memcpy(job_path, savedPath, sizeof job_path);
    std::memcpy(infile, savedJob, sizeof infile);
}

class AutomationRun : public tav::test::BatchJobs
{
};

// A client's dynamic run judged by where it stopped: a time delay that has not filled when a
// single step stops the run before the schedule's end (1 min of 10) is no failure, for the
// schedule's later steps fill it; at the schedule's end a delay of 6 min has filled (its
// outlet the ramp's 100 + 5 t lbmol/h of 4 min: 120 lbmol/h) and the run succeeds, while one
// of 12 min has not and fails the run, its outlet not calculated.
TEST_F(AutomationRun, ADelayIsJudgedAtTheSchedulesEndNotAtAStep)
{
    const struct
    {
        const char* name;
        const char* delay;
        bool fills;
    } cases[] = {{"FILLS", "6", true}, {"LATE", "12", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder =
            writeJob(c.name, std::string("job ") + c.name +
                                 "\ncomponents water\nmodel 3 3\n"
                                 "stream 1 T 80F P 100psia flows 100\n"
                                 "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 "
                                 "32=200\nunit 2 DLAY in 2 out 3 set 2=" +
                                 c.delay + "\ndynamic\nsegment 10 step 1\n");
        FlushSysINIValues();
        tav::app::CTAVRINOVBServer server;
        ASSERT_TRUE(server.LoadJob(folder + "/" + c.name));
        EXPECT_EQ(server.DynamicRunStep(), 0) << "one step, the delay not yet due";
        EXPECT_NEAR(server.GetDynamicTimeInMinute(), 1.0, 1e-5);
        const short all = server.DynamicRunAllSteps();
        EXPECT_NEAR(server.GetDynamicTimeInMinute(), 10.0, 1e-4);
        SBUFFER out {};
        ASSERT_EQ(Get_Stream_Rec(&out, 3), 0);
        if (c.fills) {
            EXPECT_EQ(all, 0);
            EXPECT_NEAR(out.total_flow, 120.0, 0.01);
        } else {
            EXPECT_NE(all, 0) << "the schedule ended with the delay unfilled";
            EXPECT_TRUE(streamNotCalculated(out));
        }
    }
}

TEST_F(AutomationObject, JobFoldersHoldAJobFileAndHaveNoDotInTheirName)
{
    home.writeFile("jobs/with.dot/W.vqx", "w");
    home.makeDir("jobs/EMPTY");
    home.writeFile("jobs/.hidden/H.vqx", "h");
    std::vector<std::string> names {"kept"};
    tav::app::ListJobFolders("", names);
    EXPECT_EQ(names, (std::vector<std::string> {"kept", "A"}));
    EXPECT_TRUE(tav::app::FolderHasJobFile(work + "/A/"));
    EXPECT_FALSE(tav::app::FolderHasJobFile(work + "/EMPTY"));
    EXPECT_FALSE(tav::app::FolderHasJobFile(""));
    home.writeFile("jobs/A/b.VQX", "b");
    std::vector<std::string> files;
    tav::app::ListJobFiles(work + "/A", files);
    EXPECT_EQ(files, (std::vector<std::string> {"A", "b"}));
}

} // namespace
