// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job folders, job code and the path-making functions.
#include "engine/jobpaths.h"

#include "engine/jobstate.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class JobPaths : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        VQLang = 0;
        Authority = 0;
        Set_Prog_Path("/opt/tav/");
        Set_Work_Path("/home/u/work/");
        Set_Pool_Path("/srv/pool/");
    }
    void TearDown() override
    {
        tav::resetJobPaths();
        VQLang = 0;
        Authority = 0;
        TraceCalls = 0;
        ibip_set = 0;
        modek = 0;
    }
    tav::test::TempHome home;
};

TEST_F(JobPaths, JobPathSetsFolderCodeAndParentAndChangesDirectory)
{
    const std::string dir = home.makeDir("a/b");
    talk_infile((dir + "/JOB").c_str());
    EXPECT_EQ(std::string(job_path), dir + "/");
    EXPECT_EQ(std::string(job_name), "JOB");
    EXPECT_EQ(std::string(infile), "JOB");
    EXPECT_EQ(std::string(parent_path), home.path() + "/a/");
    EXPECT_EQ(tav::currentDirectory(), dir);
}

TEST_F(JobPaths, BackslashJobPathsAreTakenApartLikeNativeOnes)
{
    talk_infile("C:\\a\\b\\JOB");
    EXPECT_EQ(std::string(job_path), "C:/a/b/");
    EXPECT_EQ(std::string(infile), "JOB");
    EXPECT_EQ(std::string(parent_path), "C:/a/");
}

TEST_F(JobPaths, NameWithoutFolderLeavesJobCodeUnchanged)
{
    talk_infile("/x/y/FIRST");
    talk_infile("SECOND");
    EXPECT_EQ(std::string(job_path), "");
    EXPECT_EQ(std::string(infile), "FIRST");
    EXPECT_EQ(std::string(job_name), "SECOND");
}

TEST_F(JobPaths, OverlongJobCodeIsRefusedWithoutChanges)
{
    talk_infile("/x/y/FIRST");
    talk_infile(("/x/y/" + std::string(80, 'J')).c_str());
    EXPECT_EQ(std::string(infile), "FIRST");
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u);
}

TEST_F(JobPaths, LanguageFolderFollowsTheLanguage)
{
    EXPECT_EQ(std::string(Get_Lang_File("A.MSG")), std::string(Get_Prog_File("A.MSG")));
    VQLang = 1;
    Set_Prog_Path("/opt/tav/");
    EXPECT_EQ(std::string(lang_path), "/opt/tav/VQJ/");
    VQLang = 2;
    Set_Prog_Path("/opt/tav/");
    EXPECT_EQ(std::string(Get_ProgLang_File("A.MSG", 1)), "/opt/tav/VQC/A.MSG");
    EXPECT_EQ(std::string(Get_ProgLang_File("A.MSG", 0)), "/opt/tav/A.MSG");
}

struct KindCase
{
    const char* name;
    short kind;
    const char* expected;
};

class StandardFileKinds : public JobPaths, public testing::WithParamInterface<KindCase>
{
};

TEST_P(StandardFileKinds, NameTheCopyOfTheKind)
{
    talk_infile("/jobs/J1/J1");
    EXPECT_EQ(std::string(Get_Std_PF_UF_File("ABC.DAT", GetParam().kind)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds,
                         StandardFileKinds,
                         testing::Values(KindCase {"Standard", 0, "/opt/tav/ABC.DAT"},
                                         KindCase {"Pool", 1, "/srv/pool/ABC.PF"},
                                         KindCase {"Work", 2, "/home/u/work/ABC.UF"},
                                         KindCase {"Job", 3, "/jobs/J1/ABC.UF"},
                                         KindCase {"Other", 7, "ABC.DAT"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(JobPaths, WritablePublicFileDependsOnAuthority)
{
    EXPECT_EQ(std::string(GetWritablePublicFile("X.UF")), "/home/u/work/X.UF");
    Authority = 2;
    EXPECT_EQ(std::string(GetWritablePublicFile("X.UF")), "/home/u/work/X.UF");
    Authority = 1;
    EXPECT_EQ(std::string(GetWritablePublicFile("X.UF")), "/srv/pool/X.PF");
}

TEST_F(JobPaths, ResultBuffersAreReusedAndOverlongPathsRefused)
{
    talk_infile("/jobs/J1/J1");
    const char* first = Get_Job_File("A");
    const char* second = Get_Job_File("B");
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::string(first), "/jobs/J1/B");
    EXPECT_EQ(std::string(Get_Job_File(std::string(600, 'x').c_str())), "");
}

TEST_F(JobPaths, BipFileNameUsesModelAndSetDigits)
{
    talk_infile("/jobs/J1/J1");
    char out[120];
    modek = 9;
    ibip_set = 1;
    Get_Bip_FName(out);
    EXPECT_EQ(std::string(out), "J1.090");
    ibip_set = 0; // below the first set: digit 0, not -1
    Get_Bip_FName(out);
    EXPECT_EQ(std::string(out), "J1.090");
    EXPECT_EQ(std::string(GetRecordSUFileName()), "J1.REC");
    EXPECT_EQ(Get_JobCases_Msg_Name(), nullptr);
}

TEST_F(JobPaths, TraceLinesGoToTheParentFolderWhileTracing)
{
    const std::string dir = home.makeDir("p/job");
    talk_infile((dir + "/JOB").c_str());
    TraceFunctionCall("not traced");
    TraceCalls = 1;
    TraceFunctionCall("Ret from GoToModal");
    std::string text;
    ASSERT_TRUE(tav::readFile(home.path() + "/p/TraceFile.TXT", text));
    EXPECT_EQ(text, "Ret from GoToModal\n");
}

} // namespace
