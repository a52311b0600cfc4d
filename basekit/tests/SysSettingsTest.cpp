// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The settings store in both modes, typed access with defaults, seeding of a new user and the
/// check of registered local servers.
#include "basekit/SysSettings.h"

#include "BaseHome.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Profile.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

using tav::reg::Hive;

namespace {

constexpr const char* UserKey = "Software\\Morvelle\\Tavrino\\TAVRINO 5";

class Settings : public BaseHome, public testing::WithParamInterface<tav::SettingsStore>
{
protected:
    Settings()
    {
        if (GetParam() == tav::SettingsStore::Registry)
            tav::useRegistrySettings();
    }
};

} // namespace

TEST_P(Settings, TypedValuesRoundTripThroughTheStore)
{
    EXPECT_EQ(SetSysString("Misc", "AcctCode", "X-12"), 1);
    SetSysFlag("Misc", "Beep", 1);
    SetSysInt("Misc", "CompSelectBy", 40000);
    SetSysLong("Misc", "Memory", -5);
    SetSysBinary("Misc", "Blob", std::string("a\0b", 3));
    tav::reg::reload();

    std::string text;
    EXPECT_EQ(GetSysString(text, "misc", "acctcode"), 4);
    EXPECT_EQ(text, "X-12");
    EXPECT_EQ(GetSysYes("Misc", "Beep"), 1);
    EXPECT_EQ(GetSysNo("Misc", "Beep"), 0);
    // Stored integers keep only their low 16 bits, signed.
    EXPECT_EQ(GetSysInt("Misc", "CompSelectBy", 0), -25536);
    EXPECT_EQ(GetSysLong("Misc", "Memory", 0), -5);
    std::string blob;
    EXPECT_EQ(GetSysBinary("Misc", blob, "Blob"), 4);
    EXPECT_EQ(blob, std::string("a\0b\0", 4));

    RemoveSysKey("Misc", "AcctCode");
    EXPECT_EQ(GetSysString(text, "Misc", "AcctCode"), 0);
    EXPECT_EQ(GetSysBinary("Misc", blob, "Missing"), 0);
    EXPECT_TRUE(blob.empty());
}

TEST_P(Settings, DefaultIsWrittenBackOnFirstRead)
{
    std::string text;
    EXPECT_EQ(GetSysString(text, "Misc", "DefJob", "ABC"), 3);
    EXPECT_EQ(text, "ABC");
    EXPECT_EQ(tav::getProfileString("Misc", "DefJob", ""), "ABC");
    // An empty default stores nothing.
    EXPECT_EQ(GetSysString(text, "Misc", "Other"), 0);
    EXPECT_EQ(tav::getProfileString("Misc", "Other", "<none>"), "<none>");
    // A long default is written back as unsigned text.
    EXPECT_EQ(GetSysLong("Misc", "Big", 7), 7);
    EXPECT_EQ(tav::getProfileString("Misc", "Big", ""), "7");
}

TEST_P(Settings, FlagsCompareWithoutCaseAndAbsentIsNeither)
{
    SetSysString("Misc", "A", "YES");
    SetSysString("Misc", "B", "Y");
    EXPECT_EQ(GetSysYes("Misc", "A"), 1);
    EXPECT_EQ(GetSysYes("Misc", "B"), 0);
    EXPECT_EQ(GetSysNo("Misc", "Absent"), 0);
    EXPECT_EQ(GetSysYes("Misc", "Absent"), 0);
    EXPECT_EQ(AllowEsc(), 1);
    EXPECT_EQ(FlushMsgWin(), 1);
    EXPECT_EQ(AllowBeep(), 0);
}

TEST_P(Settings, CachedSettingsAndTheirDefaults)
{
    EXPECT_EQ(GetSaveAfterRunFlag(), 1);
    SetSysString("ExcelSettings", "SaveAfterRun", "maybe");
    EXPECT_EQ(GetSaveAfterRunFlag(), 0);

    SetSysString("Misc", "FocusBk", "0, 128, 255");
    EXPECT_EQ(GetFocusBkColor(), 16744448ul);
    EXPECT_EQ(GetUserBkColor(), 0xFFFFFFul);
    EXPECT_EQ(GetEULabelColor(), 128ul);
    // Absent: 255, 255, 0, and not written back.
    tav::resetSettingsCaches();
    RemoveSysKey("Misc", "FocusBk");
    EXPECT_EQ(GetFocusBkColor(), 65535ul);
    EXPECT_EQ(tav::getProfileString("Misc", "FocusBk", "<none>"), "<none>");

    EXPECT_EQ(SetShowExcelFlag(1), 0);
    EXPECT_EQ(GetSysYes("ExcelSettings", "ShowExcel"), 1);
    EXPECT_EQ(GetShowExcelFlag(), 1);

    EXPECT_DOUBLE_EQ(GetKBase(), 273.15);
    EXPECT_DOUBLE_EQ(GetPsiBase(), 14.69594);
    EXPECT_EQ(GetSDBCFRValFormat(), "%13.6f");
    EXPECT_EQ(GetSDBPropValFormat(), "%13.4f");
}

TEST_P(Settings, MalformedValuesGiveTheDocumentedResults)
{
    // A non-numeric integer reads as 0 in the ini file and as the default in the registry,
    // where a text is not an integer value.
    SetSysString("Misc", "CompSelectBy", "abc");
    const int expected = GetParam() == tav::SettingsStore::IniFile ? 0 : 9;
    EXPECT_EQ(GetSysInt("Misc", "CompSelectBy", 9), expected);
    SetSysString("Misc", "KBase", "n/a");
    EXPECT_DOUBLE_EQ(GetKBase(), 0.0);
    // A colour with fewer than three numbers takes 0 for the missing ones.
    SetSysString("Misc", "UserFg", "12");
    EXPECT_EQ(GetUserFgColor(), 12ul);
    SetSysString("Misc", "Blob", "XYZ");
    std::string blob = "old";
    EXPECT_EQ(GetSysBinary("Misc", blob, "Blob"), 0);
    EXPECT_TRUE(blob.empty());
}

INSTANTIATE_TEST_SUITE_P(Store,
                         Settings,
                         testing::Values(tav::SettingsStore::IniFile, tav::SettingsStore::Registry),
                         [](const auto& i) {
                             return i.param == tav::SettingsStore::IniFile
                                        ? std::string("Ini")
                                        : std::string("Registry");
                         });

class Startup : public BaseHome
{
};

TEST_F(Startup, UseRegistryFollowsTheIniFile)
{
    const std::string ini = tav::windowsDirectory() + "/VQ5.INI";
    EXPECT_EQ(UseRegistry("VQ5.INI"), 1);
    EXPECT_FALSE(tav::fileExists(ini)) << "the check must not create the ini file";
    tav::profile::writeString(ini, "Tavrino 5", "Other", "1");
    EXPECT_EQ(UseRegistry("VQ5.INI"), 0);
    tav::profile::writeString(ini, "Tavrino 5", "UseReg", "yes");
    EXPECT_EQ(UseRegistry("VQ5.INI"), 1);
    tav::profile::writeString(ini, "Tavrino 5", "UseReg", "1");
    EXPECT_EQ(UseRegistry("VQ5.INI"), 0);
}

TEST_F(Startup, IniModeWritesVq5IniInTheWindowsDirectory)
{
    SetSysString("Settings", "Language", "Japanese");
    std::string contents;
    ASSERT_TRUE(tav::readFile(tav::windowsDirectory() + "/VQ5.INI", contents));
    EXPECT_NE(contents.find("[Settings]"), std::string::npos);
    EXPECT_NE(contents.find("Language=Japanese"), std::string::npos);
}

TEST_F(Startup, BrokenIniLinesAreSkipped)
{
    tav::writeFileAtomic(tav::windowsDirectory() + "/VQ5.INI",
                         "[Misc\r\nGarbage line\r\n=novalue\r\n[Misc]\r\nBeep=Yes\r\nEnter\r\n"
                         "CompSelectBy=12abc\r\n\x1a");
    EXPECT_EQ(AllowBeep(), 1);
    EXPECT_EQ(AllowEnter(), 0);
    EXPECT_EQ(GetSysInt("Misc", "CompSelectBy", 5), 12) << "the leading digits count";
    std::string text;
    EXPECT_EQ(GetSysString(text, "Misc", "Garbage line"), 0);
}

TEST_F(Startup, InitRegistrySeedsANewUserFromTheDefaultUser)
{
    tav::reg::setString(Hive::DefaultUser, std::string(UserKey) + "\\Misc", "Beep", "Yes");
    tav::reg::setString(Hive::DefaultUser, std::string(UserKey) + "\\Misc", "Empty", "");
    tav::reg::setDword(Hive::DefaultUser, std::string(UserKey) + "\\Settings", "Count", 3);
    tav::reg::setString(Hive::DefaultUser, std::string(UserKey) + "\\Misc\\Deep", "X", "1");
    ASSERT_EQ(InitRegistry("Morvelle\\Tavrino", "TAVRINO 5", ""), 1);
    EXPECT_EQ(tav::reg::getString(Hive::CurrentUser, std::string(UserKey) + "\\Misc", "Beep"),
              "Yes");
    EXPECT_EQ(tav::reg::getDword(Hive::CurrentUser, std::string(UserKey) + "\\Settings", "Count"),
              3u);
    // Values with empty data and sections of sections are not copied.
    EXPECT_FALSE(tav::reg::getString(Hive::CurrentUser, std::string(UserKey) + "\\Misc", "Empty"));
    EXPECT_FALSE(tav::reg::keyExists(Hive::CurrentUser, std::string(UserKey) + "\\Misc\\Deep"));

    tav::useRegistrySettings();
    EXPECT_EQ(AllowBeep(), 1);

    // An existing key is used unchanged.
    tav::reg::setString(Hive::DefaultUser, std::string(UserKey) + "\\Misc", "Enter", "Yes");
    EXPECT_EQ(InitRegistry("Morvelle\\Tavrino", "TAVRINO 5", ""), 1);
    EXPECT_FALSE(tav::reg::getString(Hive::CurrentUser, std::string(UserKey) + "\\Misc", "Enter"));
}

TEST_F(Startup, InitRegistryFailures)
{
    EXPECT_EQ(InitRegistry("Morvelle\\Tavrino", "TAVRINO 5", ""), 0) << "no default user key";
    EXPECT_FALSE(tav::reg::keyExists(Hive::CurrentUser, UserKey));

    tav::reg::setString(Hive::DefaultUser, std::string(UserKey) + "\\Misc", "Long",
                        std::string(300, 'x'));
    EXPECT_EQ(InitRegistry("Morvelle\\Tavrino", "TAVRINO 5", ""), 0);
    EXPECT_TRUE(tav::reg::keyExists(Hive::CurrentUser, UserKey)) << "a partly copied key stays";

    tav::reg::setString(Hive::DefaultUser, std::string(UserKey) + "\\Sub", "V", "1");
    EXPECT_EQ(InitRegistry("Morvelle\\Tavrino", "TAVRINO 5", "Sub"), 1);
    EXPECT_EQ(tav::reg::getString(Hive::CurrentUser, std::string(UserKey) + "\\Sub", "V"), "1");
}

TEST_F(Startup, RegisteredAppExistsChecksTheLocalServer)
{
    auto& host = tav::headlessHost();
    EXPECT_EQ(RegisteredAppExists("Tool.App", "Tool"), 0);
    EXPECT_TRUE(host.boxes().empty());

    tav::reg::setString(Hive::ClassesRoot, "Tool.App\\CLSID", "Named", "{1}");
    EXPECT_EQ(RegisteredAppExists("Tool.App", "Tool"), 0);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_NE(host.boxes().back().text.find("Tool is not registered"), std::string::npos);

    tav::reg::deleteKey(Hive::ClassesRoot, "Tool.App");
    tav::reg::setString(Hive::ClassesRoot, "Tool.App\\CLSID", "", "{1}");
    const std::string exe = m_home.writeFile("apps/tool.exe", "x");
    tav::reg::setString(Hive::ClassesRoot, "CLSID\\{1}\\LocalServer", "", exe + " /automation");
    EXPECT_EQ(RegisteredAppExists("Tool.App", "Tool"), 1);

    tav::reg::setString(Hive::ClassesRoot, "CLSID\\{1}\\LocalServer", "",
                        m_home.path() + "/apps/gone.exe /automation");
    EXPECT_EQ(RegisteredAppExists("Tool.App", "Tool"), 0);
    EXPECT_NE(host.boxes().back().text.find("contains an invalid path for the Tool executable"),
              std::string::npos);
}
