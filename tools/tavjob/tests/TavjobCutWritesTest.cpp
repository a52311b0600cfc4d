// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What a tavjob that ends in the middle of its writing leaves for the next opener: every file
/// it writes into the job folder, those of the check it makes of the job it wrote among them,
/// is written under the job's change, so that a cut at any step leaves the old job or the new
/// one, never a file of tavjob's outside a change. A cut before the change's record exists
/// (its kept copies half made) is never taken for the job, and the opener says what it found.
/// A folder refused for one of its entries (a link, a pipe) says that entry, not another
/// tavjob. Every file is compared byte for byte.
#include "platform/Files.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace cutwrites {

namespace fs = std::filesystem;
using tav::test::runIn;

/// Every entry under the folder (hidden ones among them, links not followed): a regular file
/// with its bytes, a link with its target, a folder or another entry by its kind.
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
        else
            files[name] = entry.is_directory() ? "(a folder)" : "(another entry)";
    }
    return files;
}

std::string bytesOf(const std::map<std::string, std::string>& tree, const std::string& name)
{
    const auto it = tree.find(name);
    return it == tree.end() ? "(none)" : it->second;
}

const std::string Description = "job FT\ncomponents methane ethane\nmodel 3 3\n"
                                "stream 1 T 300K P 30bar flows 1 1\n"
                                "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n";

std::string edited()
{
    std::string text = Description;
    text.replace(text.find("flows 1 1"), 9, "flows 1 2");
    return text;
}

// A rewrite cut at its file steps (every step once the new job's mark is written: the check of
// the job it wrote follows), each cut opened by a run. The job's description files are both the
// old job's or both the new one's, the user's notes stay, and nothing tavjob began is left: no
// half-written file, no change, whatever step it was cut at. A cut after the mark and before the
// change is made whole leaves the old job; the check's own writes lie in that stretch too.
TEST(TavjobCutWrites, EveryCutLeavesTheOldJobOrTheNewOneAndNothingElse)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", Description);
    home.writeFile("work/ft2.txt", edited());
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob ft.txt CUT", out), 0) << out;
    ASSERT_EQ(runIn(home, work, "VQ5 /R CUT", out), 0) << out;
    const std::string folder = work + "/CUT";
    home.writeFile("work/CUT/notes.md", "the user's notes\n");
    const auto old = treeOf(folder);
    // The new job as a whole rewrite leaves it.
    const std::string saved = home.path() + "/saved";
    fs::copy(folder, saved, fs::copy_options::recursive);
    ASSERT_EQ(runIn(home, work, "tavjob ft2.txt CUT", out), 0) << out;
    const auto fresh = treeOf(folder);
    // The new job as its run leaves it (a run of a job leaves its records as the run before
    // it did; the drawing tavjob writes holds ids of its own writing, and is compared only with
    // the old job's).
    ASSERT_EQ(runIn(home, work, "VQ5 /R CUT", out), 0) << out;
    const auto freshRun = treeOf(folder);
    for (const char* name : {".tavjob", "FT.STR", "FT.EQS"})
        ASSERT_NE(bytesOf(freshRun, name), bytesOf(old, name)) << name;
    const std::regex halfMade(R"(.*\.(tmp|sep|back)[0-9]+$)");
    int afterTheMark = 0, cuts = 0;
    bool markSeen = false;
    std::set<int> tried;
    for (int step = 1; step < 400;) {
        if (!tried.insert(step).second) {
            ++step;
            continue;
        }
        fs::remove_all(folder);
        fs::copy(saved, folder, fs::copy_options::recursive);
        const int rc = runIn(
            home, work,
            "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) + " tavjob ft2.txt CUT", out);
        if (rc == 0)
            break;
        ASSERT_EQ(rc, 128 + 9) << "step " << step << ": " << out;
        ++cuts;
        const auto cut = treeOf(folder);
        const bool changeLeft = cut.count(".FT.change/journal") > 0;
        const bool markWritten = bytesOf(cut, ".tavjob") == bytesOf(fresh, ".tavjob");
        if (markWritten && changeLeft)
            ++afterTheMark;
        // Outside a change's record, nothing of tavjob's: every file is the old job's or the new.
        if (!changeLeft && !cut.count(".FT.change.made/journal"))
            for (const auto& [name, bytes] : cut)
                if (name.front() != '.' && name.find('/') == std::string::npos)
                    EXPECT_TRUE(bytes == bytesOf(old, name) || bytes == bytesOf(fresh, name))
                        << "step " << step << ": " << name << " is neither job's";
        runIn(home, work, "VQ5 /R CUT", out);
        if (changeLeft)
            EXPECT_NE(out.find("Job FT: the program that last saved or ran it ended"),
                      std::string::npos)
                << "step " << step << ": the opener does not say what it found\n"
                << out;
        const auto now = treeOf(folder);
        const bool isNew = bytesOf(now, ".tavjob") == bytesOf(fresh, ".tavjob");
        for (const char* name : {".tavjob", "FT.STR", "FT.EQS", "FT.vqx"})
            if (isNew ? name != std::string("FT.vqx") : true)
                EXPECT_EQ(bytesOf(now, name), bytesOf(isNew ? freshRun : old, name))
                    << "step " << step << ": " << name;
        if (markWritten && changeLeft)
            EXPECT_FALSE(isNew) << "step " << step << ": a change not made whole was kept";
        EXPECT_EQ(bytesOf(now, "notes.md"), "the user's notes\n") << "step " << step;
        for (const auto& [name, bytes] : now) {
            EXPECT_FALSE(std::regex_match(name, halfMade))
                << "step " << step << ": " << name << " is left\n"
                << out;
            EXPECT_NE(name.rfind(".FT.change", 0), 0u) << "step " << step << ": " << name;
        }
        // Every step from the one that wrote the mark on (the steps skipped before it too).
        if (markWritten && !markSeen) {
            markSeen = true;
            step = std::max(1, step - 2);
        } else
            step += markSeen ? 1 : 3;
    }
    EXPECT_GE(cuts, 10);
    // The commit's own step, and the check's writes after the mark.
    EXPECT_GE(afterTheMark, 3);
}

// The states a tavjob leaves when it is cut before the record of its change is whole, planted
// as it leaves them: the old job's kept copies half made beside a record half written, or a
// first write's change folder and locks alone. The run that opens the folder never takes a
// half-made copy for the job (its results are those of a run of the old job), says what it
// found, and leaves the user's files, in the folder and in the change folder, byte for byte.
TEST(TavjobCutWrites, ACutBeforeTheChangesRecordIsNeverTakenForTheJob)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", Description);
    std::string out;
    const struct
    {
        const char* name;
        bool job;       ///< the folder holds the old job
        bool usersFile; ///< the user's own file lies in the change folder
    } cases[] = {
        {"RewriteCutWhileKeepingCopies", true, false},
        {"UsersFileInTheChangeFolder", true, true},
        {"FirstWriteCutBeforeItsRecord", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const std::string folder = work + "/" + name;
        if (c.job) {
            ASSERT_EQ(runIn(home, work, "tavjob ft.txt " + name, out), 0) << out;
            ASSERT_EQ(runIn(home, work, "VQ5 /R " + name, out), 0) << out;
        } else
            fs::create_directory(folder);
        home.writeFile("work/" + name + "/notes.md", "the user's notes\n");
        // The old job, run: a run of it again leaves its records and drawing as they are.
        const auto job = treeOf(folder);
        // What the cut leaves: stale locks, the change folder with what it had kept so far.
        home.writeFile("work/" + name + "/..tavjob.lock", "");
        home.writeFile("work/" + name + "/.FT.lock", "");
        fs::create_directory(folder + "/.FT.change");
        if (c.job) {
            // The records' copy made empty, the units' cut at half: made, not yet whole.
            std::string units;
            ASSERT_TRUE(tav::readFile(folder + "/FT.EQS", units));
            home.writeFile("work/" + name + "/.FT.change/k1", "");
            home.writeFile("work/" + name + "/.FT.change/k2", units.substr(0, units.size() / 2));
            home.writeFile("work/" + name + "/.FT.change/journal.new",
                           "tavrino job change 3\npid 99999\njob F");
        }
        if (c.usersFile)
            home.writeFile("work/" + name + "/.FT.change/mine.txt", "the user's own\n");
        const int rc = runIn(home, work, "VQ5 /R " + name, out);
        const auto after = treeOf(folder);
        EXPECT_NE(out.find("Job FT: the program that last saved or ran it ended before it had "
                           "written any of its files"),
                  std::string::npos)
            << out;
        EXPECT_EQ(bytesOf(after, "notes.md"), "the user's notes\n");
        if (!c.job) {
            // No job to open: said, and nothing is left but the user's file.
            EXPECT_NE(rc, 0) << out;
            EXPECT_NE(out.find("holds no file of the job"), std::string::npos) << out;
            EXPECT_EQ(out.find("the job is opened as it was"), std::string::npos) << out;
            EXPECT_EQ(after,
                      (std::map<std::string, std::string> {{"notes.md", "the user's notes\n"}}));
            continue;
        }
        if (c.usersFile) {
            // The change's own copies go, the user's file stays, and so does its folder, which
            // the job's next change needs: the job is not opened, and the opener says why.
            EXPECT_NE(rc, 0) << out;
            EXPECT_EQ(bytesOf(after, ".FT.change/mine.txt"), "the user's own\n");
            EXPECT_FALSE(after.count(".FT.change/k2"));
            EXPECT_NE(out.find("the job's files are as they were before that save or run. The "
                               "folder " +
                               folder + "/.FT.change was left as it is"),
                      std::string::npos)
                << out;
            EXPECT_NE(out.find("The job is opened once those files are moved out of that "
                               "folder."),
                      std::string::npos)
                << out;
            EXPECT_EQ(out.find("the job is opened as it was"), std::string::npos) << out;
            for (const auto& [file, bytes] : job)
                EXPECT_EQ(bytesOf(after, file), bytes) << file;
            // The user moves the file: the job opens as it was.
            fs::rename(folder + "/.FT.change/mine.txt", work + "/mine.txt");
            fs::remove(folder + "/.FT.change");
            ASSERT_EQ(runIn(home, work, "VQ5 /R " + name, out), 0) << out;
        } else {
            EXPECT_EQ(rc, 0) << out;
            EXPECT_NE(out.find("the job is opened as it was before that save or run"),
                      std::string::npos)
                << out;
        }
        // The job opened and run is the old one whole, none of the half-made copies: its
        // records, settings, drawing and mark as the run before left them.
        const auto opened = treeOf(folder);
        for (const char* file : {"FT.STR", "FT.EQS", "FT.TLK", "FT.vqx", ".tavjob"})
            EXPECT_EQ(bytesOf(opened, file), bytesOf(job, file)) << file;
        for (const auto& [file, bytes] : opened)
            EXPECT_NE(file.rfind(".FT.change", 0), 0u) << file;
    }
}

// A folder that tavjob refuses for one of its entries says which entry and what it is, not
// that another tavjob is writing; nothing in the folder, or outside it, changes.
TEST(TavjobCutWrites, AFolderRefusedForAnEntryNamesTheEntry)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", Description);
    const std::string outside = home.writeFile("outside.txt", "the user's own file\n");
    const struct
    {
        const char* name;
        void (*plant)(const std::string& folder, const std::string& outside);
        const char* entry; ///< the entry refused, under the folder ("" for the folder itself)
        const char* said;
    } cases[] = {
        {"NamedPipe",
         [](const std::string& folder, const std::string&) {
             ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0644), 0);
         },
         "/pipe", " is a named pipe (FIFO), not a regular file"},
        {"LockFileLink",
         [](const std::string& folder, const std::string& outside) {
             fs::create_symlink(outside, folder + "/..tavjob.lock");
         },
         "/..tavjob.lock", " is a link to another file, which the program does not write through"},
        {"FolderIsAPipe",
         [](const std::string& folder, const std::string&) {
             fs::remove_all(folder);
             ASSERT_EQ(::mkfifo(folder.c_str(), 0644), 0);
         },
         "", ": this is a named pipe, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const std::string folder = work + "/" + name;
        std::string out;
        ASSERT_EQ(runIn(home, work, "tavjob ft.txt " + name, out), 0) << out;
        home.writeFile("work/" + name + "/notes.md", "the user's notes\n");
        c.plant(folder, outside);
        const auto before = fs::is_directory(folder) ? treeOf(folder) : decltype(treeOf(""))();
        EXPECT_EQ(runIn(home, work, "timeout 20 tavjob ft.txt " + name, out), 1) << out;
        EXPECT_NE(out.find(folder + c.entry + c.said), std::string::npos) << out;
        EXPECT_EQ(out.find("another tavjob"), std::string::npos) << out;
        if (fs::is_directory(folder))
            EXPECT_EQ(treeOf(folder), before);
        std::string bytes;
        ASSERT_TRUE(tav::readFile(outside, bytes));
        EXPECT_EQ(bytes, "the user's own file\n");
    }
}

} // namespace cutwrites

namespace cutwrites {

/// The names of the files the mark says tavjob wrote.
std::set<std::string> markedFiles(const std::map<std::string, std::string>& tree)
{
    std::set<std::string> names;
    std::istringstream lines(bytesOf(tree, ".tavjob"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("file ", 0) == 0)
            names.insert(line.substr(5));
    return names;
}

// A rewrite stopped at each of its file steps in turn, while the user saves files of their own
// into the folder (a note, a copy of the job's units, names like those of a writer's half-written
// files, another job's records); then it goes on. Whatever the step, the rewrite ends written,
// each of the user's files stays byte for byte, the mark lists the files an uninterrupted rewrite
// lists and none of the user's, and the next rewrite leaves them too.
TEST(TavjobCutWrites, AUsersFilesSavedDuringARewriteStayByteForByte)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", Description);
    home.writeFile("work/ft2.txt", edited());
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob ft.txt CUT", out), 0) << out;
    const std::string folder = work + "/CUT", saved = home.path() + "/saved";
    fs::copy(folder, saved, fs::copy_options::recursive);
    ASSERT_EQ(runIn(home, work, "tavjob ft2.txt CUT", out), 0) << out;
    const auto whole = treeOf(folder);
    const std::set<std::string> wholeMark = markedFiles(whole);
    ASSERT_TRUE(wholeMark.count("FT.EQS")) << bytesOf(whole, ".tavjob");
    const std::vector<std::string> users = {"notes2.md",       "mine.tmp77",   "FT.EQS.bak",
                                            "FT.EQS.tmp40003", "ft2.txt.tmp5", "MINE.STR"};
    // The rewrite stopped at the step $1; the user's files saved; the rewrite let go on.
    std::string script = "TAV_TEST_STOP_AT_FILE_STEP=$1 tavjob ft2.txt CUT & p=$!\n"
                         "for i in $(seq 1000); do\n"
                         "  if grep -q '^State:.*T' /proc/$p/status 2>/dev/null; then\n"
                         "    echo stopped; break; fi\n"
                         "  kill -0 $p 2>/dev/null || break; sleep 0.005\ndone\n";
    for (const std::string& name : users)
        script += "printf 'saved by the user: " + name + " at step %s\\n' $1 > CUT/" + name + "\n";
    script += "kill -CONT $p 2>/dev/null; wait $p\n";
    home.writeFile("work/stop.sh", script);
    int stopped = 0;
    for (int step = 1; step < 120; ++step) {
        SCOPED_TRACE("stopped at file step " + std::to_string(step));
        fs::remove_all(folder);
        fs::copy(saved, folder, fs::copy_options::recursive);
        const int rc = runIn(home, work, "sh stop.sh " + std::to_string(step), out);
        ASSERT_EQ(rc, 0) << out;
        const auto now = treeOf(folder);
        for (const std::string& name : users)
            EXPECT_EQ(bytesOf(now, name),
                      "saved by the user: " + name + " at step " + std::to_string(step) + "\n")
                << name << "\n"
                << out;
        EXPECT_EQ(markedFiles(now), wholeMark) << out;
        for (const char* name : {"FT.STR", "FT.EQS", "FT.TLK"})
            EXPECT_EQ(bytesOf(now, name), bytesOf(whole, name)) << name;
        for (const auto& [name, bytes] : now)
            EXPECT_NE(name.rfind(".FT.change", 0), 0u) << name;
        if (out.find("stopped") == std::string::npos)
            break;
        ++stopped;
        // The next rewrite leaves them as well (the mark named none of them as tavjob's).
        if (step % 4 == 0) {
            ASSERT_EQ(runIn(home, work, "tavjob ft2.txt CUT", out), 0) << out;
            const auto next = treeOf(folder);
            for (const std::string& name : users)
                EXPECT_EQ(bytesOf(next, name), bytesOf(now, name)) << "rewritten again: " << name;
        }
    }
    // The steps of the whole rewrite: readying the folder, writing the job, marking it, the
    // check of the job written and the end of the change.
    EXPECT_GE(stopped, 20);
}

} // namespace cutwrites
