// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A rewrite by tavjob over a folder whose mark is damaged (cut, its check line gone, garbage,
/// empty) keeps the files under the job's names that no run writes again exactly as over an
/// intact mark: in JOB_history, and said so. A mark that is a folder is refused by name, nothing
/// written or removed. Every file of the folder is compared by its sha256 before and after.
#include "platform/Files.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace damagedmark {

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

const std::string Description = "job FT\ncomponents methane ethane\nmodel 3 3\n"
                                "stream 1 T 300K P 30bar flows 1 1\n"
                                "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n";

std::string textOf(const std::string& path)
{
    std::string bytes;
    tav::readFile(path, bytes);
    return bytes;
}

// A run job with the user's study, electrolyte file, snapshot marker and a run's history under
// its names, and notes of the user's beside them; its mark then damaged in each way (or left
// whole, or replaced by a folder) and the job rewritten from a changed description.
TEST(TavjobDamagedMark, TheUsersFilesUnderTheJobsNamesAreKept)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", Description);
    std::string changed = Description;
    changed.replace(changed.find("flows 1 1"), 9, "flows 1 2");
    home.writeFile("work/ft2.txt", changed);
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob ft.txt M", out), 0) << out;
    ASSERT_EQ(runIn(home, work, "VQ5 /R M", out), 0) << out;
    const std::string folder = work + "/M";
    home.writeFile("work/M/FT.ELE", "the user's electrolyte file\n");
    home.writeFile("work/M/FT.ZOP", "the user's study\n");
    home.writeFile("work/M/FT.SNC", "the user's snapshot\n");
    home.writeFile("work/M/FT.400", "a run's history\n");
    home.writeFile("work/M/notes.md", "the user's notes\n");
    const char* const usersUnderJobNames[] = {"FT.ELE", "FT.ZOP", "FT.SNC", "FT.400"};
    // Each case starts from this folder, put back at its own place (its mark names it).
    const std::string saved = home.path() + "/saved";
    fs::copy(folder, saved, fs::copy_options::recursive);
    const std::string intact = textOf(folder + "/.tavjob");
    ASSERT_GT(intact.size(), 300u);
    const std::string lastLineGone = intact.substr(0, intact.rfind('\n', intact.size() - 2) + 1);

    struct Case
    {
        const char* damage;
        std::string mark; ///< the mark's bytes ("" and folder false: an empty mark)
        bool folder;      ///< the mark is a folder
    };
    const Case cases[] = {
        {"whole", intact, false},
        {"its check line gone", lastLineGone, false},
        {"cut to 200 bytes", intact.substr(0, 200), false},
        {"cut within its check line", intact.substr(0, intact.size() - 5), false},
        {"garbage", std::string("\x01\xff garbage\nfile FT.ELE\n\0x", 25), false},
        {"empty", "", false},
        {"a folder", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        fs::remove_all(folder);
        fs::copy(saved, folder, fs::copy_options::recursive);
        if (c.mark != intact) {
            fs::remove(folder + "/.tavjob");
            if (c.folder) {
                fs::create_directory(folder + "/.tavjob");
                home.writeFile("work/M/.tavjob/inside", "a file in it\n");
            } else
                home.writeFile("work/M/.tavjob", c.mark);
        }
        const auto before = sumsOf(folder);
        ASSERT_TRUE(before.count("FT.TLK"));
        const int rc = runIn(home, work, "tavjob ft2.txt M", out);
        const auto after = sumsOf(folder);
        if (c.folder) {
            EXPECT_EQ(rc, 1) << out;
            EXPECT_NE(out.find(folder + "/.tavjob"), std::string::npos) << out;
            EXPECT_NE(out.find("nothing was written or removed"), std::string::npos) << out;
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_EQ(rc, 0) << out;
        EXPECT_NE(out.find("are kept in " + folder + "/FT_history"), std::string::npos) << out;
        EXPECT_EQ(out.find("damaged mark") != std::string::npos, c.mark != intact) << out;
        EXPECT_EQ(after.at("notes.md"), before.at("notes.md"));
        for (const char* name : usersUnderJobNames) {
            const std::string kept = std::string("FT_history/") + name;
            EXPECT_EQ(after.count(kept) ? after.at(kept) : "(not kept)", before.at(name)) << name;
            EXPECT_NE(out.find(name), std::string::npos) << name << ": " << out;
        }
        // Every file of the folder is where it was, as it was, or kept in FT_history, or one
        // the new job wrote (its mark lists it), or a result a run writes again.
        const std::string mark = textOf(folder + "/.tavjob");
        for (const auto& [name, sum] : before) {
            if (name == ".tavjob")
                continue;
            const auto now = after.find(name);
            const auto kept = after.find("FT_history/" + name);
            const bool same = (now != after.end() && now->second == sum) ||
                              (kept != after.end() && kept->second == sum);
            const bool rewritten = mark.find("\nfile " + name + "\n") != std::string::npos;
            const bool regenerated = name == "FT.doc" || name == "FT.ZEO" || name == "FT.SNX" ||
                                     name == "ErrSum.Txt" || name.rfind("FT_Last.", 0) == 0 ||
                                     name.rfind("FT_Time0.", 0) == 0 ||
                                     name.find(".CSV") != std::string::npos;
            EXPECT_TRUE(same || rewritten || regenerated) << name << " is lost: " << out;
        }
        // The new mark is whole: a second rewrite keeps the history and writes the job.
        EXPECT_EQ(runIn(home, work, "tavjob ft2.txt M", out), 0) << out;
        for (const char* name : usersUnderJobNames)
            EXPECT_EQ(sumsOf(folder).count(std::string("FT_history/") + name), 1u) << name;
    }
}

} // namespace damagedmark
