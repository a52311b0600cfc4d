// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// File-backed registry hives and private-profile files.
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace tav;

TEST(Registry, ValuesSurviveReloadAndCompareWithoutCase)
{
    test::TempHome home;
    const char* key = "Software\\Morvelle\\Tavrino\\TAVRINO 5\\Settings";
    EXPECT_FALSE(reg::keyExists(reg::Hive::CurrentUser, key));
    ASSERT_TRUE(reg::setString(reg::Hive::CurrentUser, key, "Language", "fr\\CA\nx"));
    ASSERT_TRUE(reg::setDword(reg::Hive::CurrentUser, key, "DynamicPlotFrequency", 5));
    reg::reload();
    EXPECT_TRUE(reg::keyExists(reg::Hive::CurrentUser, "software/morvelle/TAVRINO"));
    EXPECT_EQ(reg::getString(reg::Hive::CurrentUser, key, "language").value(), "fr\\CA\nx");
    EXPECT_EQ(reg::getDword(reg::Hive::CurrentUser, key, "DynamicPlotFrequency").value(), 5u);
    EXPECT_FALSE(reg::getString(reg::Hive::CurrentUser, key, "DynamicPlotFrequency"));
    EXPECT_FALSE(reg::getString(reg::Hive::DefaultUser, key, "Language"));
    EXPECT_EQ(reg::subKeys(reg::Hive::CurrentUser, "Software\\Morvelle\\Tavrino"),
              std::vector<std::string> {"TAVRINO 5"});
}

TEST(Registry, CopyAndDeleteKeys)
{
    test::TempHome home;
    reg::setString(reg::Hive::DefaultUser, "Software\\A\\B", "x", "1");
    reg::setString(reg::Hive::DefaultUser, "Software\\A\\B\\C", "y", "2");
    ASSERT_TRUE(
        reg::copyKey(reg::Hive::DefaultUser, "Software\\A", reg::Hive::CurrentUser, "Software\\A"));
    EXPECT_EQ(reg::getString(reg::Hive::CurrentUser, "Software\\A\\B\\C", "y").value(), "2");
    ASSERT_TRUE(reg::deleteKey(reg::Hive::CurrentUser, "Software\\A\\B"));
    EXPECT_FALSE(reg::keyExists(reg::Hive::CurrentUser, "Software\\A\\B\\C"));
    EXPECT_TRUE(reg::keyExists(reg::Hive::CurrentUser, "Software\\A"));
    EXPECT_FALSE(
        reg::copyKey(reg::Hive::DefaultUser, "Software\\Missing", reg::Hive::CurrentUser, "X"));
}

TEST(Registry, DamagedLinesAreSkipped)
{
    test::TempHome home;
    home.writeFile("registry/HKEY_CURRENT_USER.reg",
                   "[Software\\T]\ngarbage line\nOk=s:yes\nBad=d:12x\nN=d:7\n");
    reg::reload();
    EXPECT_EQ(reg::getString(reg::Hive::CurrentUser, "Software\\T", "Ok").value(), "yes");
    EXPECT_FALSE(reg::getDword(reg::Hive::CurrentUser, "Software\\T", "Bad"));
    EXPECT_EQ(reg::getDword(reg::Hive::CurrentUser, "Software\\T", "N").value(), 7u);
}

namespace {

/// Runs write(program, value) for 40 values in each of six programs at once (forked); true when
/// all ended normally.
bool writeAtOnce(const std::function<bool(int, int)>& write)
{
    std::vector<pid_t> programs;
    for (int p = 0; p < 6; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            bool ok = true;
            for (int v = 0; v < 40; ++v)
                ok = write(p, v) && ok;
            ::_exit(ok ? 0 : 1);
        }
        programs.push_back(pid);
    }
    bool all = true;
    for (const pid_t pid : programs) {
        int status = 0;
        all = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
              all;
    }
    return all;
}

} // namespace

// Six programs of one user changing one hive, or one settings file, at once: each change is
// made to the file as the others left it, so that none of the 240 values is lost.
TEST(Registry, ProgramsChangingOneHiveAtOnceLoseNoValue)
{
    test::TempHome home;
    const char* key = "Software\\Morvelle\\Shared";
    ASSERT_TRUE(reg::setString(reg::Hive::CurrentUser, key, "before", "kept"));
    ASSERT_TRUE(writeAtOnce([&](int p, int v) {
        return reg::setDword(reg::Hive::CurrentUser, key,
                             "p" + std::to_string(p) + "v" + std::to_string(v), unsigned(v));
    }));
    reg::reload();
    EXPECT_EQ(reg::valueNames(reg::Hive::CurrentUser, key).size(), 241u);
    EXPECT_EQ(reg::getString(reg::Hive::CurrentUser, key, "before").value_or(""), "kept");
    EXPECT_EQ(reg::getDword(reg::Hive::CurrentUser, key, "p5v39").value_or(0), 39u);
}

TEST(Profile, ProgramsChangingOneFileAtOnceLoseNoValue)
{
    test::TempHome home;
    const std::string ini = home.writeFile("shared.ini", "[Kept]\nbefore=kept\n");
    ASSERT_TRUE(writeAtOnce([&](int p, int v) {
        return profile::writeString(
            ini, "Section", "p" + std::to_string(p) + "v" + std::to_string(v), std::to_string(v));
    }));
    EXPECT_EQ(profile::keys(ini, "Section").size(), 240u);
    EXPECT_EQ(profile::getString(ini, "Kept", "before", ""), "kept");
    EXPECT_EQ(profile::getString(ini, "Section", "p5v39", ""), "39");
}

TEST(Profile, ReadWriteKeepsOtherLines)
{
    test::TempHome home;
    const std::string ini = home.writeFile(
        "windows/VQ5.INI", "; comment\r\n[Misc]\r\nConfirmExit = \"Yes\"\r\nbroken\r\n"
                           "[Report]\r\nRptView=notepad\r\n");
    EXPECT_EQ(profile::getString("VQ5.INI", "misc", "CONFIRMEXIT").value(), "Yes");
    EXPECT_EQ(profile::getString("VQ5.INI", "Misc", "broken", "dflt"), "dflt");
    EXPECT_TRUE(profile::writeString("VQ5.INI", "Misc", "WarnOnRestore", "No"));
    EXPECT_TRUE(profile::writeString("VQ5.INI", "Settings", "Language", "de"));
    EXPECT_TRUE(profile::writeString("VQ5.INI", "Report", "RptView", "less"));
    EXPECT_EQ(profile::getString("VQ5.INI", "Misc", "WarnOnRestore").value(), "No");
    EXPECT_EQ(profile::getString("VQ5.INI", "Settings", "Language").value(), "de");
    EXPECT_EQ(profile::getString("VQ5.INI", "Report", "RptView").value(), "less");
    EXPECT_EQ(profile::sections("VQ5.INI"),
              (std::vector<std::string> {"Misc", "Report", "Settings"}));
    std::string text;
    ASSERT_TRUE(readFile(ini, text));
    EXPECT_NE(text.find("; comment\r\n"), std::string::npos);
    EXPECT_NE(text.find("broken\r\n"), std::string::npos);
    EXPECT_EQ(profile::getInt("VQ5.INI", "Misc", "Missing", 42), 42);
    profile::writeString("VQ5.INI", "Misc", "Count", "12abc");
    EXPECT_EQ(profile::getInt("VQ5.INI", "Misc", "Count", 42), 12);
    // Numbers beyond int are clamped and reported, not wrapped (to -1 before).
    headlessHost().clear();
    profile::writeString("VQ5.INI", "Misc", "Count", "99999999999");
    EXPECT_EQ(profile::getInt("VQ5.INI", "Misc", "Count", 42), 2147483647);
    profile::writeString("VQ5.INI", "Misc", "Count", "-99999999999999999999999");
    EXPECT_EQ(profile::getInt("VQ5.INI", "Misc", "Count", 42), -2147483647 - 1);
    profile::writeString("VQ5.INI", "Misc", "Count", "-2147483648");
    EXPECT_EQ(profile::getInt("VQ5.INI", "Misc", "Count", 42), -2147483647 - 1);
    ASSERT_EQ(headlessHost().messages().size(), 2u);
    EXPECT_NE(headlessHost().messages()[0].find("VQ5.INI [Misc] Count = 99999999999"),
              std::string::npos)
        << headlessHost().messages()[0];
    EXPECT_TRUE(profile::deleteKey("VQ5.INI", "Misc", "Count"));
    EXPECT_FALSE(profile::getString("VQ5.INI", "Misc", "Count"));
}

TEST(Files, CaseTolerantLookupAndWildcards)
{
    test::TempHome home;
    home.writeFile("Job1/FLASH.STR", "x");
    home.writeFile("Job1/flash.eqs", "y");
    EXPECT_TRUE(fileExists(home.path() + "\\job1\\flash.str"));
    EXPECT_EQ(fileSize(home.path() + "/JOB1/FLASH.EQS"), 1);
    EXPECT_EQ(findFiles(home.path() + "/Job1", "*.s?r"), std::vector<std::string> {"FLASH.STR"});
    EXPECT_TRUE(wildcardMatch("*.*", "a.b"));
    EXPECT_FALSE(wildcardMatch("a?c", "ac"));
    EXPECT_TRUE(deleteFile(home.path() + "/Job1/missing.txt"));
    EXPECT_FALSE(fileExists(home.path() + "/Job1/missing.txt"));
    EXPECT_EQ(splitPath("C:\\jobs/flash\\\\x"),
              (std::vector<std::string> {"C:", "jobs", "flash", "x"}));
}
