// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What programs ended in the middle of their work leave beside a job, planted as they leave it:
/// a tavjob rewrite cut after the new job was whole and before it put the old job's gathered
/// files in JOB_history (they stay in the hidden gathering folder, no change behind them), and a
/// study whose program ended before the study did (its snapshot "$$$SnapShot" and its note).
/// Every opener, a run without a window and tavjob (rewriting the job, or refused for another
/// job's name), ends both as their programs would have, with the same words: the gathered files
/// kept in JOB_history byte for byte, the snapshot's files the note names removed and nothing
/// else of the folder touched. Every file is compared by its sha256 before and after.
#include "platform/Files.h"
#include "simulation/studies/StudyScratch.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace openersleftovers {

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

TEST(OpenersEndCutLeftovers, EveryOpenerEndsTheGatheringAndTheStudysSnapshot)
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
    home.writeFile("work/CUT/FT.400", "a run's history\n");
    home.writeFile("work/CUT/notes.md", "the user's notes\n");
    ASSERT_EQ(runIn(home, work, "tavjob ft2.txt CUT", out), 0) << out;
    ASSERT_TRUE(fs::is_directory(folder + "/FT_history")) << out;
    ASSERT_EQ(runIn(home, work, "VQ5 /R CUT", out), 0) << out;
    const auto whole = sumsOf(folder);

    // The states the cuts leave. The rewrite's: the gathered files only in the hidden folder.
    const std::string gathering = folder + "/.FT.history.new";
    const auto plantGathering = [&] { fs::rename(folder + "/FT_history", gathering); };
    // The study's: its note (as the study writes it before it takes its snapshot), then some of
    // the snapshot's files, and a user's file under that name the note does not name.
    const auto plantStudy = [&] {
        std::string why;
        ASSERT_TRUE(tav::writeStudyScratchNote(folder, "FT", "OPT1.ZOP", why)) << why;
        fs::copy_file(folder + "/FT.STR", folder + "/$$$SnapShot.STR");
        fs::copy_file(folder + "/FT.TLK", folder + "/$$$SnapShot.TLK");
        home.writeFile("work/CUT/$$$SnapShot.txt", "my own notes of the study\n");
    };
    const std::string saved = home.path() + "/saved";
    fs::copy(folder, saved, fs::copy_options::recursive);

    struct Case
    {
        const char* what;
        bool gathered, studied;
        const char* opener;
        int status;
        /// The opener writes the job's files (a run, a rewrite): only the files it does not
        /// write are compared; a refused tavjob writes nothing, and every file is.
        bool writes;
    };
    const Case cases[] = {
        {"a run, both left", true, true, "VQ5 /R CUT", 0, true},
        {"a run, the gathering left", true, false, "VQ5 /R CUT/FT", 0, true},
        {"a run, the study's snapshot left", false, true, "VQ5 /R CUT", 0, true},
        {"a rewrite, both left", true, true, "tavjob ft2.txt CUT", 0, true},
        {"a rewrite, the study's snapshot left", false, true, "tavjob ft2.txt CUT", 0, true},
        {"tavjob refused for another job, both left", true, true, "tavjob other.txt CUT", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::copy(saved, folder, fs::copy_options::recursive);
        if (c.gathered)
            plantGathering();
        if (c.studied)
            ASSERT_NO_FATAL_FAILURE(plantStudy());
        const auto cut = sumsOf(folder);
        EXPECT_EQ(runIn(home, work, c.opener, out), c.status) << out;
        const auto now = sumsOf(folder);
        // What the opener ends, by the sums the cut left: the gathered files under FT_history as
        // they were, the note's files and the note gone, the user's files byte for byte.
        std::map<std::string, std::string> expected;
        for (const auto& [name, sum] : cut) {
            if (name.rfind(".FT.history.new/", 0) == 0)
                expected["FT_history/" + name.substr(16)] = sum;
            else if (name != ".FT.study" && name != "$$$SnapShot.STR" && name != "$$$SnapShot.TLK")
                expected[name] = sum;
        }
        if (!c.writes) {
            EXPECT_EQ(now, expected) << out;
        } else {
            for (const char* name : {"notes.md", "$$$SnapShot.txt", "FT_history/FT.ZOP",
                                     "FT_history/FT.400", "FT_history/FT.XDR"})
                if (expected.count(name))
                    EXPECT_EQ(now.count(name) ? now.at(name) : "(none)", expected.at(name))
                        << name << "\n"
                        << out;
            for (const auto& [name, sum] : now)
                EXPECT_TRUE(name.rfind(".FT.history.new", 0) != 0 && name != ".FT.study" &&
                            name != "$$$SnapShot.STR" && name != "$$$SnapShot.TLK")
                    << name << " outlived the opener\n"
                    << out;
        }
        EXPECT_EQ(now.count(".FT.study") + now.count("$$$SnapShot.STR"), 0u) << out;
        EXPECT_EQ(now.at("notes.md"), whole.at("notes.md"));
        // The same words from every opener, naming the folder each was kept in or removed from.
        if (c.gathered)
            EXPECT_NE(out.find("job FT: the tavjob that last wrote it ended after the job was "
                               "written whole and before it had put aside the old job's files "
                               "that no description gives again (FT.400 and FT.ZOP); "
                               "they are kept in " +
                               folder + "/FT_history, and the job does not read them"),
                      std::string::npos)
                << out;
        if (c.studied) {
            EXPECT_NE(out.find("The snapshot " + folder +
                               "/$$$SnapShot that a study of the job took before its program "
                               "ended in the middle of it was removed (2 file(s))."),
                      std::string::npos)
                << out;
            EXPECT_NE(out.find(folder + "/$$$SnapShot.txt stayed"), std::string::npos) << out;
        }
        // Ended once: the next opener has nothing to say of them.
        const int again = runIn(home, work, c.opener, out);
        EXPECT_EQ(again, c.status) << out;
        EXPECT_EQ(out.find("history"), std::string::npos) << out;
        EXPECT_EQ(out.find("$$$SnapShot that"), std::string::npos) << out;
    }
}

} // namespace openersleftovers
