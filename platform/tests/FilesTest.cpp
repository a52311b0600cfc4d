// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Names resolved without regard to case in folders that were read before: an entry made, renamed
/// or removed after a lookup is seen by the next one, and a relative name is looked up in the
/// working folder of the moment.
#include "platform/Files.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

TEST(ResolveCase, ChangesOfAFolderReadBeforeAreSeen)
{
    tav::test::TempHome home;
    const std::string pool = home.makeDir("Pool");
    home.writeFile("Pool/Data.SF", "d");
    home.writeFile("a/One.txt", "1");
    home.writeFile("b/Two.txt", "2");
    // Folders last changed a while ago, as the program folder is: their names are kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    EXPECT_EQ(tav::resolveCase(home.path() + "/pool/DATA.sf"), pool + "/Data.SF");
    EXPECT_FALSE(tav::fileExists(pool + "/INDEX.SF"));
    home.writeFile("Pool/Index.sf", "i");
    EXPECT_TRUE(tav::fileExists(pool + "/INDEX.SF"));
    EXPECT_EQ(tav::resolveCase(pool + "/index.SF"), pool + "/Index.sf");
    std::filesystem::rename(pool + "/Data.SF", pool + "/Other.SF");
    EXPECT_EQ(tav::resolveCase(pool + "/OTHER.SF"), pool + "/Other.SF");
    EXPECT_FALSE(tav::fileExists(pool + "/DATA.SF"));
    std::filesystem::remove(pool + "/Index.sf");
    EXPECT_FALSE(tav::fileExists(pool + "/INDEX.SF"));
    EXPECT_EQ(tav::resolveCase(pool + "/INDEX.SF"), pool + "/INDEX.SF");

    ASSERT_TRUE(tav::setCurrentDirectory(home.path() + "/a"));
    EXPECT_EQ(tav::resolveCase("ONE.TXT"), "One.txt");
    EXPECT_FALSE(tav::fileExists("TWO.TXT"));
    ASSERT_TRUE(tav::setCurrentDirectory(home.path() + "/b"));
    EXPECT_EQ(tav::resolveCase("TWO.TXT"), "Two.txt");
    EXPECT_FALSE(tav::fileExists("ONE.TXT"));
}

TEST(ResolveCase, NamesInFoldersJustWrittenResolvePartByPart)
{
    tav::test::TempHome home;
    home.writeFile("Job/Sub/File.TXT", "f");
    home.writeFile("Job/Sub/Other.txt", "o");
    const std::string job = home.path() + "/Job";
    // Folders changed a moment ago, as a job folder during a run: nothing is kept of them.
    struct Case
    {
        std::string name, resolved;
    };
    const Case cases[] = {
        {job + "/sub/file.txt", job + "/Sub/File.TXT"},
        {job + "/SUB/OTHER.TXT", job + "/Sub/Other.txt"},
        {job + "\\sub\\FILE.txt", job + "/Sub/File.TXT"},
        {job + "//sub/./file.txt", job + "/Sub/./File.TXT"},
        {job + "/sub/../SUB/file.txt", job + "/Sub/../Sub/File.TXT"},
        {job + "/sub/missing.txt", job + "/sub/missing.txt"},
        {job + "/Sub/File.TXT", job + "/Sub/File.TXT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tav::resolveCase(c.name), c.resolved) << c.name;
    ASSERT_TRUE(tav::setCurrentDirectory(job));
    EXPECT_EQ(tav::resolveCase("SUB/FILE.TXT"), "Sub/File.TXT");
    EXPECT_EQ(tav::resolveCase("sub\\other.TXT"), "Sub/Other.txt");
    EXPECT_TRUE(tav::fileExists("sub/FILE.txt"));
    EXPECT_FALSE(tav::fileExists("sub/FILE.txt.bak"));
}

} // namespace
