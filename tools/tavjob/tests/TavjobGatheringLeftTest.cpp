// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A rewrite by tavjob ended after it made the new job whole and before it put the old job's
/// gathered files (its runs' histories, a study, an electrolyte file) in JOB_history leaves them
/// in the hidden gathering folder with no change behind it. The next tavjob into that folder,
/// whether it writes the same job again or is refused for another job's name, ends that
/// gathering into JOB_history and says so; every other file stays byte for byte.
#include "platform/Files.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace gatheringleft {

namespace fs = std::filesystem;
using tav::test::runIn;

/// Every entry under the folder (hidden ones among them, links not followed): a regular file
/// with its bytes, a folder by its kind.
std::map<std::string, std::string> treeOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink())
            files[name] = "(a link)";
        else if (entry.is_regular_file())
            EXPECT_TRUE(tav::readFile(entry.path().string(), files[name])) << name;
        else
            files[name] = entry.is_directory() ? "(a folder)" : "(another entry)";
    }
    return files;
}

/// The tree with every entry under `from` named under `to` instead.
std::map<std::string, std::string> moved(const std::map<std::string, std::string>& tree,
                                         const std::string& from,
                                         const std::string& to)
{
    std::map<std::string, std::string> out;
    for (const auto& [name, bytes] : tree)
        out[name.rfind(from, 0) == 0 ? to + name.substr(from.size()) : name] = bytes;
    return out;
}

const std::string Description = "job FT\ncomponents methane ethane\nmodel 3 3\n"
                                "stream 1 T 300K P 30bar flows 1 1\n"
                                "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n";

TEST(TavjobGatheringLeft, TheNextTavjobEndsIt)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", Description);
    std::string edited = Description;
    edited.replace(edited.find("flows 1 1"), 9, "flows 1 2");
    home.writeFile("work/ft2.txt", edited);
    home.writeFile("work/other.txt", "job XO\ncomponents methane\nmodel 3 3\n"
                                     "stream 1 T 300K P 30bar flows 1\n");
    std::string out;
    const std::string folder = work + "/CUT";
    ASSERT_EQ(runIn(home, work, "tavjob ft.txt CUT", out), 0) << out;
    ASSERT_EQ(runIn(home, work, "VQ5 /R CUT", out), 0) << out;
    home.writeFile("work/CUT/FT.ZOP", "the user's study\n");
    home.writeFile("work/CUT/FT.ELE", "the user's electrolyte file\n");
    home.writeFile("work/CUT/FT.400", "a run's history\n");
    home.writeFile("work/CUT/notes.md", "the user's notes\n");
    // The whole rewrite, then the state a cut just before its last rename leaves: the new job
    // written, the gathered files only in the hidden folder, no change and no FT_history.
    ASSERT_EQ(runIn(home, work, "tavjob ft2.txt CUT", out), 0) << out;
    ASSERT_TRUE(fs::is_directory(folder + "/FT_history")) << out;
    fs::rename(folder + "/FT_history", folder + "/.FT.history.new");
    const auto cut = treeOf(folder);
    ASSERT_EQ(cut.at(".FT.history.new/FT.ZOP"), "the user's study\n");
    ASSERT_EQ(cut.at(".FT.history.new/FT.ELE"), "the user's electrolyte file\n");
    ASSERT_EQ(cut.at(".FT.history.new/FT.400"), "a run's history\n");
    ASSERT_FALSE(cut.count("FT.ZOP"));
    const std::string saved = home.path() + "/saved";
    fs::copy(folder, saved, fs::copy_options::recursive);
    const auto expected = moved(cut, ".FT.history.new", "FT_history");

    // Another job's description, refused for the folder's job: nothing of the job is written,
    // and only the gathering is ended.
    EXPECT_EQ(runIn(home, work, "tavjob other.txt CUT", out), 1) << out;
    EXPECT_EQ(treeOf(folder), expected) << out;
    EXPECT_NE(out.find("FT.400, FT.ELE and FT.ZOP); they are kept in " + folder + "/FT_history"),
              std::string::npos)
        << out;
    // What the refused write says it put back is of its own job, which it never wrote.
    const auto none = out.find("none of its files had been written");
    EXPECT_TRUE(none == std::string::npos || out.rfind("Job XO:", none) != std::string::npos)
        << out;
    EXPECT_EQ(out.find("Job FT:"), std::string::npos) << out;

    // The same job written again: the gathered files end in FT_history as they were, the
    // user's notes stay, and no hidden folder is left. A second tavjob says nothing of them.
    fs::remove_all(folder);
    fs::copy(saved, folder, fs::copy_options::recursive);
    EXPECT_EQ(runIn(home, work, "tavjob ft2.txt CUT", out), 0) << out;
    EXPECT_NE(out.find("they are kept in " + folder + "/FT_history"), std::string::npos) << out;
    const auto rewritten = treeOf(folder);
    for (const auto& [name, bytes] : expected)
        if (name.rfind("FT_history", 0) == 0 || name == "notes.md")
            EXPECT_EQ(rewritten.count(name) ? rewritten.at(name) : "(none)", bytes) << name;
    for (const auto& [name, bytes] : rewritten)
        EXPECT_NE(name.rfind(".FT.history.new", 0), 0u) << name;
    EXPECT_FALSE(rewritten.count("FT_history_2"));
    EXPECT_EQ(runIn(home, work, "tavjob ft2.txt CUT", out), 0) << out;
    EXPECT_EQ(out.find("history"), std::string::npos) << out;
    EXPECT_EQ(treeOf(folder).count("FT_history/FT.ZOP"), 1u);
}

} // namespace gatheringleft
