// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The old job's files that a rewrite by tavjob gathers aside while it changes the job (its
/// runs' histories, a study, an electrolyte file) are ended with the change by the next opener
/// when tavjob is cut: kept in JOB_history, and said so, when the new job was made whole;
/// removed where the originals are back byte for byte when the change is put back. A folder or
/// link of the gathering's name that no cut change left is the user's: a run leaves it without a
/// word, and a rewrite refuses it by name. Every file is compared byte for byte.
#include "platform/Files.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace cuthistory {

namespace fs = std::filesystem;
using tav::test::runIn;

/// Every regular file under the folder (hidden ones among them, links not followed), with its
/// bytes; a link is listed with its target.
std::map<std::string, std::string> treeOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink())
            files[name] = "(a link to " + fs::read_symlink(entry.path()).string() + ")";
        else if (entry.is_regular_file())
            EXPECT_TRUE(tav::readFile(entry.path().string(), files[name])) << name;
    }
    return files;
}

const std::string Description = "job FT\ncomponents methane ethane\nmodel 3 3\n"
                                "stream 1 T 300K P 30bar flows 1 1\n"
                                "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n";

/// A run job with the user's files that no description gives again under its names.
std::string runJob(tav::test::TempHome& home, const std::string& work, const std::string& name)
{
    std::string out;
    EXPECT_EQ(runIn(home, work, "tavjob ft.txt " + name, out), 0) << out;
    EXPECT_EQ(runIn(home, work, "VQ5 /R " + name, out), 0) << out;
    const std::string folder = work + "/" + name;
    home.writeFile("work/" + name + "/FT.ZOP", "the user's study\n");
    home.writeFile("work/" + name + "/FT.ELE", "the user's electrolyte file\n");
    home.writeFile("work/" + name + "/FT.400", "a run's history\n");
    return folder;
}

// A rewrite cut at each of its file steps, then opened by a run: the old job's files are back
// in place with no copy left aside, or (the new job made whole) kept in FT_history and said so.
TEST(TavjobCutHistory, TheNextRunEndsWhatACutRewriteGathered)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", Description);
    std::string edited = Description;
    edited.replace(edited.find("flows 1 1"), 9, "flows 1 2");
    home.writeFile("work/ft2.txt", edited);
    const std::string folder = runJob(home, work, "CUT");
    const auto ran = treeOf(folder);
    const std::string saved = home.path() + "/saved";
    fs::copy(folder, saved, fs::copy_options::recursive);
    const char* const kept[] = {"FT.ZOP", "FT.ELE", "FT.400"};
    int putBack = 0, finished = 0;
    std::string out;
    for (int step = 1; step < 400; step += 3) {
        fs::remove_all(folder);
        fs::copy(saved, folder, fs::copy_options::recursive);
        const int rc = runIn(
            home, work,
            "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) + " tavjob ft2.txt CUT", out);
        if (rc == 0)
            break;
        ASSERT_EQ(rc, 128 + 9) << "step " << step << ": " << out;
        runIn(home, work, "VQ5 /R CUT", out);
        const auto now = treeOf(folder);
        for (const auto& [name, bytes] : now)
            EXPECT_NE(name.rfind(".FT.history.new", 0), 0u) << "step " << step << ": " << out;
        if (now.count("FT.ZOP")) {
            ++putBack;
            for (const char* name : kept)
                EXPECT_EQ(now.at(name), ran.at(name)) << "step " << step << ": " << name;
            EXPECT_FALSE(now.count("FT_history/FT.ZOP")) << "step " << step;
        } else {
            ++finished;
            for (const char* name : kept) {
                const std::string at = std::string("FT_history/") + name;
                EXPECT_EQ(now.count(at) ? now.at(at) : "(not kept)", ran.at(name))
                    << "step " << step << ": " << name;
            }
            EXPECT_NE(out.find("are kept in " + folder + "/FT_history"), std::string::npos)
                << "step " << step << ": " << out;
        }
    }
    EXPECT_GE(putBack, 1);
    EXPECT_GE(finished, 1);
}

// The user's own folder, or a link to a folder outside, under the gathering's name with no cut
// change behind it: a run leaves it and says nothing of it; a rewrite refuses it by name; every
// file stays as it was, outside and in.
TEST(TavjobCutHistory, AUsersFolderOfThatNameIsNotTaken)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", Description);
    for (const bool link : {false, true}) {
        const std::string name = link ? "LINKED" : "OWN";
        const std::string folder = runJob(home, work, name);
        const std::string planted = folder + "/.FT.history.new";
        const std::string outside = work + "/" + name + ".out";
        fs::create_directories(link ? outside : planted);
        if (link)
            fs::create_directory_symlink(outside, planted);
        home.writeFile("work/" + name + (link ? ".out" : "/.FT.history.new") + "/mine.txt",
                       "private\n");
        home.writeFile("work/" + name + (link ? ".out" : "/.FT.history.new") + "/FT.401",
                       "the user's own\n");
        // The planted folder's entries (the link itself, or the files in the folder).
        const auto plantedOf = [&] {
            std::map<std::string, std::string> entries;
            for (const auto& [entry, bytes] : treeOf(folder))
                if (entry.rfind(".FT.history.new", 0) == 0)
                    entries[entry] = bytes;
            return entries;
        };
        const auto plantedBefore = plantedOf();
        const auto outsideBefore = treeOf(outside);
        ASSERT_EQ(plantedBefore.size(), link ? 1u : 2u);
        std::string out;
        EXPECT_EQ(runIn(home, work, "VQ5 /R " + name, out), 0) << out;
        EXPECT_EQ(out.find("history"), std::string::npos) << out;
        EXPECT_EQ(plantedOf(), plantedBefore) << name;
        const auto before = treeOf(folder);
        EXPECT_EQ(runIn(home, work, "tavjob ft.txt " + name, out), 1) << out;
        EXPECT_NE(out.find(planted), std::string::npos) << out;
        EXPECT_EQ(treeOf(folder), before) << name;
        EXPECT_EQ(fs::is_symlink(planted), link) << name;
        EXPECT_EQ(treeOf(outside), outsideBefore);
    }
}

} // namespace cuthistory
