// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer program opening a previous job whose every file is damaged, run by a user's
/// script: with no command at all, and with a conversion that fails. Either run fails naming the
/// damaged file and its fault. Neither the job's settings file nor the work folder's is written
/// (the user's case code, job code and comments kept, the files themselves untouched), and where
/// there were none none is added; a failed conversion leaves its target empty.
#include "platform/Files.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

/// Bytes that no program writes: a linear congruential sequence.
std::string garbage(std::size_t n, std::uint32_t seed)
{
    std::string bytes(n, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return bytes;
}

/// The sha256 of every file under folder, one "sum  path" line each, sorted by path.
std::string sha256s(const std::string& folder)
{
    const std::string out = folder + ".sums";
    const std::string command = "cd \"" + folder +
                                "\" && find . -type f -print0 | LC_ALL=C sort -z | " +
                                "xargs -0 -r sha256sum > \"" + out + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string text;
    EXPECT_TRUE(tav::readFile(out, text));
    return text;
}

TEST(DamagedJobSettings, ADamagedJobOpenedOrConvertedLeavesTheSettingsFilesAsTheyWere)
{
    const struct
    {
        const char* name;
        bool userSettings; ///< the user's own settings files are there
        bool convert;      ///< the script converts the job (which fails)
    } cases[] = {
        {"OpenedWithTheUsersSettings", true, false},
        {"ConvertedWithTheUsersSettings", true, true},
        {"OpenedWithoutSettings", false, false},
        {"ConvertedWithoutSettings", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tav::test::TempHome home;
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string work = home.makeDir("work");
        const std::string target = home.makeDir("target");
        home.makeDir("work/JOB1");
        std::uint32_t seed = 11;
        for (const char* ext : {"CA", "SI", "SR", "EI", "ER", "WFS", "TLK", "UA", "$DR"})
            ASSERT_TRUE(tav::writeFileAtomic(work + "/JOB1/JOB1." + ext, garbage(200, ++seed)));
        if (c.userSettings) {
            ASSERT_TRUE(tav::writeFileAtomic(work + "/JOB1/VQ4JOB.CFG",
                                             "[CaseCode]\r\nCaseCode=CASE7\r\n[Tolerance]\r\n"
                                             "Recycle=0.0005\r\n; my comment\r\n"));
            ASSERT_TRUE(tav::writeFileAtomic(work + "/TVRNWORK.CFG",
                                             "[Tavrino 5]\nJobCode=OTHER\nDefEUP=SI\n; mine\n"));
        }
        const std::string script = home.writeFile(
            "script.txt",
            c.convert ? "directory " + target + "\ncommand 43937\ncommand 43940\n" : "");
        const std::string workBefore = sha256s(work), targetBefore = sha256s(target);
        // The settings files are never written (not written and then put back): their inode and
        // time of last change stay those of the user's files, so that no end of the program
        // between a write and its putting back could leave them rewritten.
        const auto identity = [](const std::string& path) {
            struct stat st
            {
            };
            if (::lstat(path.c_str(), &st) != 0)
                return std::string("(none)");
            return std::to_string(st.st_ino) + " " + std::to_string(st.st_ctim.tv_sec) + "." +
                   std::to_string(st.st_ctim.tv_nsec);
        };
        const std::string jobSettings = work + "/JOB1/VQ4JOB.CFG",
                          workSettings = work + "/TVRNWORK.CFG";
        const std::string jobSettingsBefore = identity(jobSettings),
                          workSettingsBefore = identity(workSettings);
        std::string out;
        const int status =
            vq4::test::runImporter(home.path(), script, "/W:" + work + " /J:JOB1 /C:JOB1", out);
        // Opened, the damage is told in boxes and the run fails naming the file and its fault;
        // converted, the conversion fails by name too.
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find("VQ4: Job JOB1 (case JOB1) did not open whole: " + work +
                           "/JOB1/JOB1.WFS: the flowsheet cannot be read"),
                  std::string::npos)
            << out;
        if (c.convert)
            EXPECT_NE(out.find("Failed to convert case JOB1 in job JOB1"), std::string::npos)
                << out;
        EXPECT_EQ(identity(jobSettings), jobSettingsBefore) << out;
        EXPECT_EQ(identity(workSettings), workSettingsBefore) << out;
        EXPECT_EQ(sha256s(work), workBefore) << out;
        EXPECT_EQ(sha256s(target), targetBefore) << out;
        EXPECT_EQ(tav::fileExists(work + "/JOB1/VQ4JOB.CFG"), c.userSettings);
        EXPECT_EQ(tav::fileExists(work + "/TVRNWORK.CFG"), c.userSettings);
    }
}

} // namespace
