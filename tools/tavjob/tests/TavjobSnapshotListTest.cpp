// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A rewrite by tavjob keeps the job's list of snapshots (JOB.SNX), which the window and the
/// automation server write as a snapshot is taken and no run writes again, in JOB_history and
/// says so, over a whole mark and over a damaged one; the snapshots themselves stay where they
/// are. Every file of the folder is compared by its sha256 before and after.
#include "platform/Files.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace snapshotlist {

namespace fs = std::filesystem;
using tav::test::runIn;

/// The sha256 of every file under the folder (hidden ones and subfolders among them), by its
/// path relative to the folder, as sha256sum gives it.
std::map<std::string, std::string> sumsOf(const std::string& folder)
{
    std::map<std::string, std::string> sums;
    const std::string command =
        "cd '" + folder + "' && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr)
        return sums;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << folder;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.size() > 68 && line.compare(64, 4, "  ./") == 0)
            sums[line.substr(68)] = line.substr(0, 64);
    return sums;
}

std::string textOf(const std::string& path)
{
    std::string bytes;
    tav::readFile(path, bytes);
    return bytes;
}

const std::string Description = "job RAMPED\ncomponents water\nmodel 3 3\n"
                                "stream 1 T 80F P 100psia flows 100\n"
                                "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
                                "unit 2 DLAY in 2 out 3 set 2=6\n"
                                "dynamic\n"
                                "segment 10 step 3\n"
                                "segment 10 step 1 stop stream 2 flow above 170\n"
                                "record streams 2 3\n";

TEST(TavjobSnapshotList, TheJobsSnapshotListIsKeptInItsHistory)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ramped.txt", Description);
    std::string changed = Description;
    changed.replace(changed.find("flows 100"), 9, "flows 120");
    home.writeFile("work/ramped2.txt", changed);
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob ramped.txt Y", out), 0) << out;
    const std::string folder = work + "/Y";
    // The snapshot "keep"'s files beside the job, as taking it leaves them (each case writes
    // the job's list of snapshots).
    for (const char* kind : {"TLK", "STR", "UOP", "SNM"})
        home.writeFile(std::string("work/Y/keep.") + kind,
                       std::string("the snapshot's ") + kind + " file\n");
    home.writeFile("work/Y/notes.md", "the user's notes\n");
    const std::string saved = home.path() + "/saved";
    fs::copy(folder, saved, fs::copy_options::recursive);
    const std::string intact = textOf(folder + "/.tavjob");
    ASSERT_GT(intact.size(), 200u);

    struct Case
    {
        const char* mark;
        std::string bytes;
        std::string list; ///< the job's list of snapshots
        bool kept;        ///< it names a snapshot of the user's: kept, else one a run writes again
    };
    const std::string last = folder + "/RAMPED_Last\n";
    const std::string checkGone = intact.substr(0, intact.rfind('\n', intact.size() - 2) + 1);
    const std::string letter = std::string(intact).replace(intact.find('\n') + 3, 1, "#");
    const Case cases[] = {
        {"whole", intact, "keep\n", true},
        {"its check line gone", checkGone, "keep\n", true},
        {"a letter changed", letter, "keep\n", true},
        {"whole, the run's snapshot listed too", intact, last + "keep\n", true},
        {"damaged, the run's snapshot listed too", letter, last + "keep", true},
        {"whole, only the run's snapshot", intact, last, false},
        {"damaged, only the run's snapshots", checkGone, last + "$$$SnapShot\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        fs::remove_all(folder);
        fs::copy(saved, folder, fs::copy_options::recursive);
        home.writeFile("work/Y/RAMPED.SNX", c.list);
        if (c.bytes != intact) {
            fs::remove(folder + "/.tavjob");
            home.writeFile("work/Y/.tavjob", c.bytes);
        }
        const auto before = sumsOf(folder);
        ASSERT_EQ(before.count("RAMPED.SNX"), 1u);
        ASSERT_EQ(runIn(home, work, "tavjob ramped2.txt Y", out), 0) << out;
        const auto after = sumsOf(folder);
        // The list is no longer the new job's; naming a snapshot of the user's it is kept byte
        // for byte, said by name, else it goes as the run's snapshot it names does.
        EXPECT_EQ(after.count("RAMPED.SNX"), 0u) << out;
        if (c.kept) {
            ASSERT_EQ(after.count("RAMPED_history/RAMPED.SNX"), 1u) << out;
            EXPECT_EQ(after.at("RAMPED_history/RAMPED.SNX"), before.at("RAMPED.SNX"));
            EXPECT_NE(out.find("RAMPED.SNX"), std::string::npos) << out;
            EXPECT_NE(out.find("are kept in " + folder + "/RAMPED_history"), std::string::npos)
                << out;
        } else {
            EXPECT_FALSE(fs::exists(folder + "/RAMPED_history")) << out;
            EXPECT_EQ(out.find("RAMPED.SNX"), std::string::npos) << out;
        }
        // Every other file is where it was, as it was, or one the new job wrote (its mark
        // lists it), or a result a run writes again; the snapshot and the notes stay.
        for (const char* name : {"keep.TLK", "keep.STR", "keep.UOP", "keep.SNM", "notes.md"})
            EXPECT_EQ(after.count(name) ? after.at(name) : "(gone)", before.at(name)) << name;
        const std::string mark = textOf(folder + "/.tavjob");
        for (const auto& [name, sum] : before) {
            if (name == ".tavjob" || name == "RAMPED.SNX")
                continue;
            const auto now = after.find(name);
            const auto kept = after.find("RAMPED_history/" + name);
            const bool same = (now != after.end() && now->second == sum) ||
                              (kept != after.end() && kept->second == sum);
            const bool rewritten = mark.find("\nfile " + name + "\n") != std::string::npos;
            const bool regenerated = name == "RAMPED.doc" || name == "RAMPED.ZEO";
            EXPECT_TRUE(same || rewritten || regenerated) << name << " is lost: " << out;
        }
    }
}

} // namespace snapshotlist
