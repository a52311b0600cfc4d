// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Starting viewers and a second program copy with an argument vector.
#include "engine/launch.h"

#include "engine/jobpaths.h"
#include "engine/tests/EngineJobFixture.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace {

class Launch : public tav::test::EngineJob
{
protected:
    /// An executable script in the job folder that writes its arguments, one per line, to out.
    std::string script(const std::string& name, const std::string& out)
    {
        const std::string path = jobDir + name;
        writeJobFile(name, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + out + "'\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
};

TEST_F(Launch, SubJobWaitsAndFileNamesCannotChangeTheCommand)
{
    Set_Prog_Path(jobDir.c_str());
    script("VQ5", jobDir + "args.txt");
    // A job path holding shell syntax stays one argument word of its own.
    ASSERT_EQ(LaunchVQX("a;touch_pwned$(id) /RS G1"), 1);
    // LaunchVQX returns only after the program ended: its output is there at once.
    EXPECT_EQ(jobFileBytes("args.txt"), "a;touch_pwned$(id)\n/RS\nG1\n");
    EXPECT_FALSE(tav::fileExists(jobDir + "touch_pwned"));
}

TEST_F(Launch, ViewerGetsTheJobFileAsOneArgument)
{
    const std::string viewer = script("viewer", jobDir + "viewed.txt");
    std::snprintf(ViewWordPadPath, sizeof ViewWordPadPath, "%s", viewer.c_str());
    ASSERT_EQ(Browse_File("JOB1 report.txt"), 1);
    const std::string expected = jobDir + "JOB1 report.txt\n";
    for (int i = 0; i < 200 && jobFileBytes("viewed.txt") != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(jobFileBytes("viewed.txt"), expected);
    ViewWordPadPath[0] = '\0';
}

TEST_F(Launch, ProgramThatCannotStartShowsTheCommandLine)
{
    EXPECT_EQ(LaunchProcess("/nonexistent/viewer \"a b\"", 0, 1), 0u);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text,
              "Error: Create process /nonexistent/viewer \"a b\"");
}

TEST_F(Launch, ViewerWithoutCommandDoesNotRunTheFile)
{
    script("JOB1.rpt", jobDir + "ran.txt"); // an executable file of the job
    ViewWinWordPath[0] = '\0';
    EXPECT_EQ(BrowseWinWord("JOB1.rpt"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(tav::fileExists(jobDir + "ran.txt"));
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u);
}

TEST_F(Launch, SpreadsheetWithoutRegistrationStartsNothing)
{
    EXPECT_EQ(BrowseExcel("x.csv"), 0);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
}

TEST(LaunchPaths, ProgramFolderEndsInASeparator)
{
    const std::string path = ReturnExePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '/');
    EXPECT_EQ(tav::splitCommandLine("\"/a b/c\" x  \"\""),
              (std::vector<std::string> {"/a b/c", "x", ""}));
}

} // namespace
