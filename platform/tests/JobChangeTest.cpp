// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A change of a job's files through every writer of the platform: a program that ends in the
/// middle of it (a child process leaving without a word) leaves a job whose next opener finds
/// every file as it was; a change that ends leaves every file as written.
#include "platform/JobChange.h"

#include "platform/CFile.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/JobLock.h"
#include "platform/Process.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> jobState(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.')
            continue;
        std::string bytes;
        EXPECT_TRUE(tav::readFile(entry.path().string(), bytes)) << name;
        files[name] = bytes;
    }
    return files;
}

/// Every way the platform writes a file of the job: replaced whole, emptied and written,
/// written in place by handle and through the file class, copied over, renamed away, removed,
/// and made new.
void changeEveryFile(const std::string& folder)
{
    ASSERT_TRUE(tav::writeFileAtomic(folder + "JOB.TLK", "new settings\n"));
    std::FILE* report = tav::openFileToWrite(folder + "JOB.doc", "w");
    ASSERT_NE(report, nullptr);
    std::fputs("new report\n", report);
    std::fclose(report);
    const int fd = tav::fileOpen(folder + "JOB.STR", tav::OpenReadWrite);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(tav::fileWriteAt(fd, "NEW", 3, 2), 3);
    tav::fileClose(fd);
    CFile file;
    ASSERT_TRUE(file.Open(folder + "JOB.EQS", CFile::modeWrite | CFile::modeCreate));
    file.Write("units again", 11);
    file.Close();
    ASSERT_TRUE(tav::copyFile(folder + "JOB.TLK", folder + "JOB.SCH", false));
    ASSERT_TRUE(tav::moveFile(folder + "JOB.OUT", folder + "JOB.OLD"));
    ASSERT_TRUE(tav::deleteFile(folder + "JOB.EGU"));
    ASSERT_TRUE(tav::writeFileAtomic(folder + "STREAMS.CSV", "new,table\n"));
}

class JobChangeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = home.makeDir("JOB") + "/";
        for (const char* name :
             {"JOB.TLK", "JOB.doc", "JOB.STR", "JOB.EQS", "JOB.SCH", "JOB.OUT", "JOB.EGU"})
            home.writeFile(std::string("JOB/") + name, std::string("old ") + name + " bytes\n");
        old = jobState(folder);
    }
    tav::test::TempHome home;
    std::string folder;
    std::map<std::string, std::string> old;
};

// A lock file that is a link to another file (a user's notes) is not written through: the job
// is refused, naming the link, and the file the link names keeps its bytes. A folder in the
// lock's place is refused too (it would pass for a folder where no lock can be made), and so is
// a change folder that is not a folder, or whose journal is not a file (a pipe that would keep
// the opener waiting): each named, nothing touched.
TEST_F(JobChangeTest, HiddenFilesThatAreNotFilesAreRefusedByName)
{
    const std::string notes = home.writeFile("JOB/notes.txt", "the user's own notes\n");
    const std::string lockFile = tav::JobLock::lockFileOf(folder + "JOB");
    const std::string change = tav::jobChangeFolderOf(folder + "JOB");
    struct Case
    {
        const char* what;
        std::function<void()> make;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"a lock that links to the notes",
         [&] { ASSERT_EQ(::symlink("notes.txt", lockFile.c_str()), 0); },
         "is a link to another file"},
        {"a folder for a lock", [&] { fs::create_directory(lockFile); }, "is a folder"},
        {"a change that links to a folder",
         [&] { fs::create_directory_symlink(home.makeDir("elsewhere"), change); },
         "is not a folder"},
        {"a pipe for a journal",
         [&] {
             fs::create_directory(change);
             ASSERT_EQ(::mkfifo((change + "/journal").c_str(), 0644), 0);
         },
         "is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const std::map<std::string, std::string> before = jobState(folder);
        tav::JobLock lock;
        std::string why;
        EXPECT_FALSE(lock.take(folder + "JOB", why));
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        EXPECT_EQ(jobState(folder), before);
        std::error_code ec;
        fs::remove_all(lockFile, ec);
        fs::remove_all(change, ec);
    }
}

// Every file of a job, and its lock file, given a second name out of the job's folder (a hard
// link a user made to a file of their own): taking the lock, and every way of writing the job's
// files in a change kept by links or by copies, made whole or cut short and put back by the
// next opener, leave each of the user's files as it was, byte for byte. The lock is a file of
// its own that another program still finds held.
TEST_F(JobChangeTest, NoWriteReachesAFileOfTheJobsThroughAnotherName)
{
    const std::string outside = home.makeDir("outside") + "/";
    const std::string lockFile = tav::JobLock::lockFileOf(folder + "JOB");
    std::map<std::string, std::string> users;
    for (const auto keep : {tav::JobChange::Keep::Links, tav::JobChange::Keep::Copies})
        for (const bool cut : {false, true}) {
            SCOPED_TRACE(std::string(keep == tav::JobChange::Keep::Links ? "links" : "copies") +
                         (cut ? ", cut short" : ", made whole"));
            for (const auto& [name, bytes] : old) {
                home.writeFile("JOB/" + name, bytes);
                const std::string mine = outside + name + ".mine";
                std::remove(mine.c_str());
                ASSERT_EQ(::link((folder + name).c_str(), mine.c_str()), 0) << name;
                users[mine] = bytes;
            }
            std::remove((folder + "JOB.OLD").c_str());
            std::remove((folder + "STREAMS.CSV").c_str());
            const std::string notes = home.writeFile("outside/notes.txt", "the user's notes\n");
            users[notes] = "the user's notes\n";
            std::remove(lockFile.c_str());
            ASSERT_EQ(::link(notes.c_str(), lockFile.c_str()), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                tav::JobLock lock;
                std::string why;
                if (!lock.take(folder + "JOB", why))
                    ::_exit(3);
                // Another program finds the job held.
                tav::JobLock other;
                if (other.take(folder + "JOB", why) ||
                    why.find("open in another program") == std::string::npos)
                    ::_exit(4);
                tav::JobChange change(folder + "JOB", keep);
                changeEveryFile(folder);
                if (cut)
                    ::_exit(testing::Test::HasFailure() ? 2 : 0);
                ::_exit(testing::Test::HasFailure() || !change.commit().empty() ? 2 : 0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            for (const auto& [path, bytes] : users) {
                std::string now;
                ASSERT_TRUE(tav::readFile(path, now)) << path;
                EXPECT_EQ(now, bytes) << path;
            }
            tav::JobLock lock;
            std::string why;
            ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
            for (const auto& [path, bytes] : users) {
                std::string now;
                ASSERT_TRUE(tav::readFile(path, now)) << path;
                EXPECT_EQ(now, bytes) << path << ", after the next opener";
            }
            std::map<std::string, std::string> expected = old;
            if (cut) {
                expected["JOB.OLD"] = "old JOB.OUT bytes\n";
                EXPECT_EQ(jobState(folder), expected);
            } else
                EXPECT_EQ(jobState(folder).at("JOB.TLK"), "new settings\n");
            lock.release();
            users.clear();
        }
}

// A run that ends between opening a folder's file it makes (the run summary) and the journal's
// note of which file it opened: the next opener removes the file it finds there while it is
// empty, which holds nothing to lose, and leaves one with bytes (another job's run of the
// folder may have made it meanwhile).
TEST_F(JobChangeTest, AFileMadeAndNotYetNamedIsRemovedOnlyWhileEmpty)
{
    for (const std::string& bytes : {std::string(), std::string("another job's summary\n")}) {
        SCOPED_TRACE(bytes.empty() ? "empty" : "with bytes");
        const std::string summary = folder + "ErrSum.Txt";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tav::JobChange change(folder + "JOB");
            if (!tav::beforeFileChange(summary, tav::FileChange::Truncated))
                ::_exit(2);
            const int fd = ::open(summary.c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
                ::_exit(3);
            ::_exit(0); // before the writer's note of the file it opened
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_TRUE(fs::exists(summary));
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
        std::map<std::string, std::string> expected = old;
        if (!bytes.empty())
            expected["ErrSum.Txt"] = bytes;
        EXPECT_EQ(jobState(folder), expected) << lock.recovered();
        lock.release();
        std::remove(summary.c_str());
    }
}

// A program that ends with the change under way (here a child process that leaves by _exit,
// with no destructor run, as a crash leaves): the job's next opener, taking its lock, finds
// every file as it was before the change, the files made by the change gone, and says so.
TEST_F(JobChangeTest, AChangeCutShortIsPutBackWhole)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tav::JobChange change(folder + "JOB");
        changeEveryFile(folder);
        ::_exit(testing::Test::HasFailure() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_NE(jobState(folder), old) << "the child changed nothing";
    ASSERT_TRUE(fs::exists(tav::jobChangeFolderOf(folder + "JOB")));
    tav::JobLock lock;
    std::string why;
    ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
    // The name the job's file was renamed to is not of a job's kind: never the change's to
    // remove, it is left and named.
    std::map<std::string, std::string> expected = old;
    expected["JOB.OLD"] = "old JOB.OUT bytes\n";
    EXPECT_EQ(jobState(folder), expected);
    EXPECT_NE(lock.recovered().find("left as they are, not shown to be files that program wrote: "
                                    "JOB.OLD"),
              std::string::npos)
        << lock.recovered();
    EXPECT_EQ(lock.recovered().rfind("Job JOB: the program that last saved or ran it ended in the "
                                     "middle of writing its files; the job is opened as it was "
                                     "before that save or run",
                                     0),
              0u)
        << lock.recovered();
    EXPECT_FALSE(fs::exists(tav::jobChangeFolderOf(folder + "JOB")));
}

// A change cut after it had removed every file of the job and before it wrote a new one (a
// rewrite that removes the old job first), kept by links or by copies, in a folder where another
// job's files and the user's lie too: the folder holds no file of the job, yet the change is the
// job's own and is put back whole; the other files are never touched.
TEST_F(JobChangeTest, AChangeCutAfterItRemovedEveryFileOfTheJobIsPutBack)
{
    home.writeFile("JOB/OTHER.STR", "another job's streams\n");
    home.writeFile("JOB/OTHER.TLK", "another job's settings\n");
    home.writeFile("JOB/plant-data.txt", "the user's data\n");
    home.writeFile("JOB/ErrSum.Txt", "another job's run summary\n");
    const std::map<std::string, std::string> before = jobState(folder);
    for (const auto keep : {tav::JobChange::Keep::Links, tav::JobChange::Keep::Copies}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tav::JobChange change(folder + "JOB", keep);
            for (const auto& [name, bytes] : old)
                if (!tav::deleteFile(folder + name))
                    ::_exit(2);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (const auto& [name, bytes] : old)
            ASSERT_FALSE(fs::exists(folder + name)) << name;
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
        EXPECT_EQ(jobState(folder), before) << lock.recovered();
        EXPECT_NE(lock.recovered().find("7 file(s) put back"), std::string::npos)
            << lock.recovered();
        EXPECT_FALSE(fs::exists(tav::jobChangeFolderOf(folder + "JOB")));
    }
}

// A job's file that is a link to a file elsewhere: a change of the job writes nothing (every
// writer of its folder fails, the change names the link), and the file the link names keeps its
// bytes. A job opened through a link to its folder has the change of its folder's own path: a
// program cut while writing it through the link is put back by an opener using the real path.
TEST_F(JobChangeTest, LinkedJobFilesAreRefusedAndALinkedFolderIsTheFolder)
{
    home.writeFile("outside.TLK", "the file the link names\n");
    fs::remove(folder + "JOB.TLK");
    fs::create_symlink(home.path() + "/outside.TLK", folder + "JOB.TLK");
    {
        tav::JobChange change(folder + "JOB");
        EXPECT_NE(change.fault().find("JOB.TLK is a symbolic link"), std::string::npos)
            << change.fault();
        EXPECT_FALSE(tav::writeFileAtomic(folder + "JOB.TLK", "new settings\n"));
        EXPECT_FALSE(tav::writeFileAtomic(folder + "JOB.STR", "new streams\n"));
    }
    std::string bytes;
    ASSERT_TRUE(tav::readFile(home.path() + "/outside.TLK", bytes));
    EXPECT_EQ(bytes, "the file the link names\n");
    EXPECT_TRUE(fs::is_symlink(folder + "JOB.TLK"));
    ASSERT_TRUE(tav::readFile(folder + "JOB.STR", bytes));
    EXPECT_EQ(bytes, old.at("JOB.STR"));
    fs::remove(folder + "JOB.TLK");
    home.writeFile("JOB/JOB.TLK", old.at("JOB.TLK"));

    const std::string linked = home.path() + "/linked";
    fs::create_directory_symlink(folder, linked);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tav::JobChange change(linked + "/JOB");
        changeEveryFile(linked + "/");
        ::_exit(testing::Test::HasFailure() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(folder + ".JOB.change"));
    tav::JobLock lock;
    std::string why;
    ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
    std::map<std::string, std::string> expected = old;
    expected["JOB.OLD"] = "old JOB.OUT bytes\n";
    EXPECT_EQ(jobState(folder), expected) << lock.recovered();
    EXPECT_FALSE(fs::exists(folder + "STREAMS.CSV")) << lock.recovered();
}

// A program that ended with only the kept copies of a change left, no journal, was cut while it
// kept the job's files (by second names, or copies where the bytes would be shared): the opener
// says none was written yet. One cut after its change was made whole, while it removed its kept
// copies (the folder renamed ".made"), says they had all been written. Both open them as they are.
TEST_F(JobChangeTest, KeptCopiesWithoutAJournalSayWhetherTheFilesWereWritten)
{
    const std::string dir = tav::jobChangeFolderOf(folder + "JOB");
    for (const int state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        const std::string left = state == 2 ? dir + ".made" : dir;
        fs::create_directory(left);
        if (state == 0)
            fs::create_hard_link(folder + "JOB.TLK", left + "/k1");
        else
            fs::copy_file(folder + "JOB.TLK", left + "/k1");
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
        EXPECT_NE(lock.recovered().find(state == 2 ? "its files had all been written"
                                                   : "before it had written any of its files"),
                  std::string::npos)
            << lock.recovered();
        EXPECT_EQ(jobState(folder), old);
        EXPECT_FALSE(fs::exists(dir));
        EXPECT_FALSE(fs::exists(dir + ".made"));
    }
}

// A change that ends leaves the files as written and nothing of itself; a second opener finds
// nothing to put right. Outside a change the writers write as they always did.
TEST_F(JobChangeTest, AChangeThatEndsLeavesTheNewFiles)
{
    {
        tav::JobChange change(folder + "JOB");
        tav::JobChange joined(folder + "OTHER"); // a second case of the folder joins it
        changeEveryFile(folder);
        joined.commit();
        EXPECT_TRUE(fs::exists(tav::jobChangeFolderOf(folder + "JOB"))) << "ended by the join";
    }
    const std::map<std::string, std::string> written = jobState(folder);
    EXPECT_EQ(written.at("JOB.TLK"), "new settings\n");
    EXPECT_EQ(written.at("JOB.doc"), "new report\n");
    EXPECT_EQ(written.at("JOB.STR"), "olNEWOB.STR bytes\n");
    EXPECT_EQ(written.at("JOB.EQS"), "units again");
    EXPECT_EQ(written.at("JOB.SCH"), "new settings\n");
    EXPECT_EQ(written.at("JOB.OLD"), "old JOB.OUT bytes\n");
    EXPECT_FALSE(written.count("JOB.EGU"));
    EXPECT_FALSE(written.count("JOB.OUT"));
    EXPECT_EQ(written.at("STREAMS.CSV"), "new,table\n");
    EXPECT_FALSE(fs::exists(tav::jobChangeFolderOf(folder + "JOB")));
    tav::JobLock lock;
    std::string why;
    ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
    EXPECT_EQ(lock.recovered(), "");
    EXPECT_EQ(jobState(folder), written);
}

// A journal of a cut change that was damaged or forged afterwards: a line naming a file that is
// not the job's (the user's notes, another job's files, a name outside the folder) touches
// nothing and is named in what the opener says; a kept copy that is not the one the change kept
// (another name, a link to the user's file, bytes put there since) stops the putting back
// whole, naming it, with the change kept and the job not opened; a begin time the change's
// folder belies removes nothing of the job's.
TEST_F(JobChangeTest, AForgedJournalTouchesNoFileThatIsNotTheChanges)
{
    struct Forgery
    {
        const char* what;
        std::string lines;    ///< added to the journal
        const char* keptCopy; ///< a file put into the change's folder under that name, or ""
        bool refused;         ///< the whole journal refused
    };
    const std::vector<Forgery> forgeries = {
        {"the user's notes made", "made notes.txt\n", "", false},
        {"another job's file made", "made OTHER.STR\nmade OTHER_Last.TLK\n", "", false},
        {"a name outside the folder", "made ../outside.txt\nkept k1 1,1.1 ../outside.txt\n", "",
         false},
        {"the user's notes put back", "kept k90 1,1.1 notes.txt\n", "k90", false},
        {"a foreign copy of the job's file", "kept k91 1,1.1 JOB.TLK\n", "k91", true},
        {"a copy outside the change's folder", "kept ../../notes.txt 1,1.1 JOB.TLK\n", "", true},
        {"a link to the user's file as a kept copy", "kept k92 1,1.1 JOB.STR\n", "link", true},
        {"a begin long before its folder was made", "begun 1 0\n", "", true},
    };
    const std::string outside = home.writeFile("outside.txt", "outside the job's folder\n");
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.what);
        for (const auto& [name, bytes] : old)
            home.writeFile("JOB/" + name, bytes);
        fs::remove(folder + "JOB.OLD");
        fs::remove(folder + "STREAMS.CSV");
        home.writeFile("JOB/notes.txt", "the user's notes\n");
        home.writeFile("JOB/OTHER.STR", "another job's streams\n");
        home.writeFile("JOB/OTHER_Last.TLK", "another job's last case\n");
        const std::map<std::string, std::string> before = jobState(folder);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tav::JobChange change(folder + "JOB");
            changeEveryFile(folder);
            ::_exit(testing::Test::HasFailure() ? 2 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string dir = tav::jobChangeFolderOf(folder + "JOB");
        {
            std::ofstream journal(dir + "/journal", std::ios::app | std::ios::binary);
            journal << f.lines;
        }
        if (std::string(f.keptCopy) == "link")
            ASSERT_EQ(::symlink((folder + "notes.txt").c_str(), (dir + "/k92").c_str()), 0);
        else if (*f.keptCopy)
            home.writeFile("JOB/." + std::string("JOB.change/") + f.keptCopy, "forged bytes\n");
        const std::map<std::string, std::string> cut = jobState(folder);
        tav::JobLock lock;
        std::string why;
        const bool taken = lock.take(folder + "JOB", why);
        const std::map<std::string, std::string> after = jobState(folder);
        for (const char* name : {"notes.txt", "OTHER.STR", "OTHER_Last.TLK"})
            EXPECT_EQ(after.count(name) ? after.at(name) : "(gone)", before.at(name)) << name;
        std::string bytes;
        ASSERT_TRUE(tav::readFile(outside, bytes));
        EXPECT_EQ(bytes, "outside the job's folder\n");
        if (f.refused) {
            EXPECT_FALSE(taken);
            EXPECT_NE(why.find("cannot be followed"), std::string::npos) << why;
            EXPECT_EQ(after, cut);
            EXPECT_TRUE(fs::exists(dir));
            fs::remove_all(dir);
            continue;
        }
        ASSERT_TRUE(taken) << why;
        std::map<std::string, std::string> expected = before;
        expected["JOB.OLD"] = "old JOB.OUT bytes\n"; // not of a job's kind: left
        EXPECT_EQ(after, expected) << lock.recovered();
        if (f.lines.rfind("begun ", 0) != 0)
            EXPECT_NE(lock.recovered().find("left as they are"), std::string::npos)
                << lock.recovered();
    }
}

// A journal of the change's own folder (its begin matching the folder) that says the change
// made files which were there before it began: the job's own records, a file whose name differs
// from the job's report only in a letter's case (the user's), another job's. None is removed.
TEST_F(JobChangeTest, MadeLinesTakeNoFileThatWasThereBeforeTheChange)
{
    home.writeFile("JOB/Job.doc", "the user's report notes\n");
    home.writeFile("JOB/OTHER.STR", "another job's streams\n");
    home.writeFile("JOB/OTHER.TLK", "another job's settings\n");
    const std::map<std::string, std::string> before = jobState(folder);
    const std::string dir = tav::jobChangeFolderOf(folder + "JOB");
    ASSERT_TRUE(fs::create_directory(dir));
    struct statx sx
    {
    };
    long long seconds = ::time(nullptr), nanos = 0;
    if (::statx(AT_FDCWD, dir.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
        seconds = sx.stx_btime.tv_sec;
        nanos = sx.stx_btime.tv_nsec;
    }
    home.writeFile("JOB/.JOB.change/journal",
                   "tavrino job change 3\npid 999999\nbegun " + std::to_string(seconds) + " " +
                       std::to_string(nanos) +
                       "\nlisted 0\nmade JOB.STR\nmade Job.doc\nmade job.tlk\nmade "
                       "OTHER.STR\nmade JOB.TLK\n");
    tav::JobLock lock;
    std::string why;
    ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
    EXPECT_EQ(jobState(folder), before) << lock.recovered();
    EXPECT_EQ(lock.recovered().find("removed"), std::string::npos) << lock.recovered();
}

// A report section table the change empties and writes, then replaces whole: a program ended
// after the new table was written beside it (or renamed over it before the journal noted what
// the rename left) leaves the old table in place and nothing beside it.
TEST_F(JobChangeTest, ATableCutBetweenItsTwoWritesIsPutBack)
{
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "renamed over" : "written beside");
        home.writeFile("JOB/TOPOLOGY.CSV", "unit,in,out\n1,1,2\n");
        const std::map<std::string, std::string> before = jobState(folder);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tav::JobChange change(folder + "JOB");
            const std::string table = folder + "TOPOLOGY.CSV";
            std::FILE* f = tav::openFileToWrite(table, "w");
            if (f == nullptr)
                ::_exit(3);
            std::fputs("x\n", f);
            std::fclose(f);
            if (!tav::beforeFileChange(table, tav::FileChange::Replaced))
                ::_exit(4);
            const std::string temp = table + ".tmp" + std::to_string(::getpid());
            std::ofstream(temp) << "unit,in,out\n1,1,3\n";
            // As the platform's writers rename a file written whole over its name: the
            // journal names the new file first.
            if (renamed) {
                if (!tav::beforeFileRename(temp, table))
                    ::_exit(5);
                fs::rename(temp, table);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
        EXPECT_EQ(jobState(folder), before) << lock.recovered();
    }
}

// A folder the program cannot write whose files it can: the change cannot keep them, so no
// writer of the platform writes any of them (an emptied table or report could never be put
// back). Run as another user where the tests run as the superuser, who writes every folder.
TEST_F(JobChangeTest, AFolderThatCannotBeWrittenGetsNoWriteThroughItsWritableFiles)
{
    home.writeFile("JOB/TOPOLOGY.CSV", "unit,in,out\n1,1,2\n");
    const std::map<std::string, std::string> before = jobState(folder);
    const bool root = ::geteuid() == 0;
    if (root)
        ::chmod(home.path().c_str(), 0755); // the other user reaches the folder
    for (const auto& entry : fs::directory_iterator(folder))
        if (root)
            (void)::chown(entry.path().c_str(), 65534, 65534);
    ::chmod(folder.c_str(), 0555);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(77);
        if (::access(folder.c_str(), W_OK) == 0 || ::access(folder.c_str(), X_OK) != 0)
            ::_exit(77);
        tav::JobChange change(folder + "JOB");
        if (change.fault().find("cannot be kept") == std::string::npos)
            ::_exit(5);
        if (tav::openFileToWrite(folder + "TOPOLOGY.CSV", "w") != nullptr ||
            tav::openFileToWrite(folder + "JOB.doc", "w") != nullptr ||
            tav::fileOpen(folder + "JOB.STR", tav::OpenReadWrite) >= 0)
            ::_exit(6);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no user here that cannot write the folder";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(jobState(folder), before);
}

// A job named in other letters' case than its files ("job" for JOB.TLK, as the programs find
// its files) has the job's one lock and change: a second program is refused either way.
TEST_F(JobChangeTest, AJobNamedInOtherCaseHasTheJobsOneLock)
{
    home.writeFile("JOB/JOB.TLK", "settings\n");
    EXPECT_EQ(tav::JobLock::lockFileOf(folder + "job"), tav::JobLock::lockFileOf(folder + "JOB"));
    EXPECT_EQ(tav::jobChangeFolderOf(folder + "Job"), tav::jobChangeFolderOf(folder + "JOB"));
    tav::JobLock first;
    std::string why;
    ASSERT_TRUE(first.take(folder + "job", why)) << why;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tav::JobLock second;
        std::string refused;
        ::_exit(second.take(folder + "JOB", refused) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "JOB taken while job is held";
}

// The user edits files while a program changes the job: the job's report, and a file whose
// name differs from the job's report in a letter's case. The change keeps neither by a name the
// user's edit would change too: the program ended, the job's files are put back, the user's
// own file keeps the edit.
TEST_F(JobChangeTest, FilesTheUserEditsDuringAChangeStopNothingFromBeingPutBack)
{
    home.writeFile("JOB/Job.doc", "the user's notes\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tav::JobChange change(folder + "JOB");
        if (!tav::writeFileAtomic(folder + "JOB.TLK", "new settings\n"))
            ::_exit(3);
        std::ofstream(folder + "Job.doc", std::ios::app) << "edited during the run\n";
        std::ofstream(folder + "JOB.doc", std::ios::app) << "edited during the run\n";
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    tav::JobLock lock;
    std::string why;
    ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
    std::map<std::string, std::string> expected = old;
    expected["Job.doc"] = "the user's notes\nedited during the run\n";
    EXPECT_EQ(jobState(folder), expected) << lock.recovered();
}

// A change folder of a name no file of the folder is a job's (forged, or left by a copy) is
// refused by name, whatever its journal says, and touches nothing; files named as the programs'
// writers name what they make half way (the folder's mark's among them), of a program that has
// ended, stay byte for byte while no change names them: they are the user's.
TEST_F(JobChangeTest, AChangeOfNoJobIsRefusedAndFilesNamedLikeHalfMadeOnesStayWithoutAChange)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
    home.writeFile("JOB/notes.txt", "the user's notes\n");
    home.writeFile("JOB/.notes.change/journal",
                   "tavrino job change 3\npid " + dead + "\nlisted 0\nmade notes.txt\n");
    for (const std::string& name :
         {".tavjob.tmp" + dead, "JOB.STR.tmp" + dead, "JOB.TLK.sep" + dead, "notes.txt.tmp" + dead,
          "JOB.SCH.tmp" + alive})
        home.writeFile("JOB/" + name, "half made\n");
    tav::JobLock notes;
    std::string why;
    EXPECT_FALSE(notes.take(folder + "notes", why));
    EXPECT_NE(why.find("holds no file of a job of that name"), std::string::npos) << why;
    tav::JobLock lock;
    ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
    for (const std::string& name :
         {".tavjob.tmp" + dead, "JOB.STR.tmp" + dead, "JOB.TLK.sep" + dead, "notes.txt.tmp" + dead,
          "JOB.SCH.tmp" + alive}) {
        std::string kept;
        EXPECT_TRUE(tav::readFile(folder + name, kept)) << name;
        EXPECT_EQ(kept, "half made\n") << name;
    }
    EXPECT_TRUE(fs::exists(folder + ".notes.change/journal"));
    std::string bytes;
    ASSERT_TRUE(tav::readFile(folder + "notes.txt", bytes));
    EXPECT_EQ(bytes, "the user's notes\n");
}

// A program ended in the middle of a change, after writing a job file's whole new copy beside
// it and before renaming it over: the opener puts the job back and removes that copy, which the
// change's record names (its file and its program), while a user's file of the very same name
// pattern made before the change began, and one of another file's name, stay byte for byte.
TEST_F(JobChangeTest, OnlyTheHalfMadeFilesOfTheCutChangeGo)
{
    const std::map<std::string, std::string> before = jobState(folder);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char go = 0;
        ::close(ends[1]);
        if (::read(ends[0], &go, 1) != 1)
            ::_exit(2);
        tav::JobChange change(folder + "JOB");
        const std::string settings = folder + "JOB.TLK";
        if (!tav::beforeFileChange(settings, tav::FileChange::Replaced))
            ::_exit(4);
        std::ofstream(settings + ".tmp" + std::to_string(::getpid())) << "new settings\n";
        ::_exit(0);
    }
    ::close(ends[0]);
    // The user's files, named as the child's writers would name theirs, made before it begins.
    const std::string pid = std::to_string(child);
    home.writeFile("JOB/JOB.STR.tmp" + pid, "the user's\n");
    home.writeFile("JOB/JOB.EQS.sep" + pid, "the user's too\n");
    home.writeFile("JOB/plan.txt.tmp" + pid, "and this\n");
    ::usleep(20000);
    ASSERT_EQ(::write(ends[1], "g", 1), 1);
    ::close(ends[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(fs::exists(folder + "JOB.TLK.tmp" + pid));
    tav::JobLock lock;
    std::string why;
    ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
    EXPECT_FALSE(fs::exists(folder + "JOB.TLK.tmp" + pid));
    std::map<std::string, std::string> expected = before;
    expected["JOB.STR.tmp" + pid] = "the user's\n";
    expected["JOB.EQS.sep" + pid] = "the user's too\n";
    expected["plan.txt.tmp" + pid] = "and this\n";
    EXPECT_EQ(jobState(folder), expected) << lock.recovered();
}

} // namespace

namespace {

/// The files of the folder that are not the job's: another job's (one whose code begins as the
/// job's does among them) and the user's.
const char* const OthersFiles[] = {"OTHER.STR", "OTHER_Last.TLK", "JOB2.TLK", "JOB_notes.txt",
                                   "plant-data.txt"};

// A change cut short puts back the job's own files only, whether the file system keeps them by
// hard links or (none there) by copies: the files of another job and the user's, which they
// changed or made after the change began, stay as they left them; a result of the job's runs
// that the change itself wrote is put back or removed, unless another program wrote it after
// the change had (another job's results in the same folder); a file of no job's kind that the
// change wrote stays as the change left it.
TEST_F(JobChangeTest, ACutChangePutsBackOnlyTheJobsFilesAndWhatItWrote)
{
    for (const bool hardLinks : {true, false}) {
        SCOPED_TRACE(hardLinks ? "hard links" : "no hard links");
        for (const char* name : OthersFiles)
            home.writeFile(std::string("JOB/") + name, "before\n");
        home.writeFile("JOB/shared.log", "shared before\n");
        for (const auto& [name, bytes] : old)
            home.writeFile("JOB/" + name, bytes);
        fs::remove(folder + "JOB.OLD");
        if (!hardLinks)
            ::setenv("TAV_TEST_NO_HARD_LINKS", "1", 1);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tav::JobChange change(folder + "JOB");
            changeEveryFile(folder);
            if (std::FILE* shared = tav::openFileToWrite(folder + "shared.log", "a")) {
                std::fputs("the change's line\n", shared);
                std::fclose(shared);
            }
            (void)tav::writeFileAtomic(folder + "JOB.TLK", "newer settings\n");
            // A result every job of the folder writes, the change's last write, which another
            // job writes again after this change was cut (below): it stays as that job wrote it.
            (void)tav::writeFileAtomic(folder + "STREAMS.CSV", "this change's results\n");
            ::_exit(testing::Test::HasFailure() ? 2 : 0);
        }
        ::unsetenv("TAV_TEST_NO_HARD_LINKS");
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::map<std::string, std::string> expected = old;
        for (const char* name : OthersFiles) {
            home.writeFile(std::string("JOB/") + name, "after\n");
            expected[name] = "after\n";
        }
        home.writeFile("JOB/new-by-user.txt", "made meanwhile\n");
        expected["new-by-user.txt"] = "made meanwhile\n";
        ASSERT_TRUE(tav::writeFileAtomic(folder + "STREAMS.CSV", "another job's results\n"));
        expected["STREAMS.CSV"] = "another job's results\n";
        // Files of no job's kind are never the change's to put back or remove: the log it
        // wrote into and the name it renamed a job's file to stay as it left them.
        expected["shared.log"] = "shared before\nthe change's line\n";
        expected["JOB.OLD"] = "old JOB.OUT bytes\n";
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
        EXPECT_EQ(jobState(folder), expected);
        EXPECT_NE(lock.recovered().find("file(s) put back"), std::string::npos);
        fs::remove(folder + "new-by-user.txt");
        fs::remove(folder + "STREAMS.CSV");
    }
}

// The run summary and table of a folder are written by every job of it. A change cut at any
// step of writing them (here at each of its file steps in turn) puts back or removes only what
// it left there itself: a summary another job's run writes after the cut (made where the cut
// change had made none yet, or written over the one it kept) stays as that run wrote it.
TEST_F(JobChangeTest, ACutChangeLeavesTheSharedResultsALaterRunWrote)
{
    int cuts = 0;
    for (long step = 1; step <= 40; ++step) {
        for (const bool laterRun : {false, true}) {
            SCOPED_TRACE("cut at file step " + std::to_string(step) +
                         (laterRun ? ", another job's run after it" : ""));
            for (const auto& [name, bytes] : old)
                home.writeFile("JOB/" + name, bytes);
            fs::remove(folder + "ErrSum.Txt");
            home.writeFile("JOB/STREAMS.CSV", "table before\n");
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::setenv("TAV_TEST_KILL_AT_FILE_STEP", std::to_string(step).c_str(), 1);
                tav::JobChange change(folder + "JOB");
                (void)tav::writeFileAtomic(folder + "JOB.TLK", "new settings\n");
                (void)tav::writeFileAtomic(folder + "ErrSum.Txt", "the cut run's summary\n");
                (void)tav::writeFileAtomic(folder + "STREAMS.CSV", "the cut run's table\n");
                (void)tav::writeFileAtomic(folder + "ErrSum.Txt", "the cut run's last summary\n");
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            const bool cut = WIFSIGNALED(status);
            std::map<std::string, std::string> expected = old;
            expected["STREAMS.CSV"] = "table before\n";
            if (laterRun) {
                // Another job's run of the folder, with no change of this job's under way.
                ASSERT_TRUE(tav::writeFileAtomic(folder + "ErrSum.Txt", "RAMPD's summary\n"));
                ASSERT_TRUE(tav::writeFileAtomic(folder + "STREAMS.CSV", "RAMPD's table\n"));
                expected["ErrSum.Txt"] = "RAMPD's summary\n";
                expected["STREAMS.CSV"] = "RAMPD's table\n";
            }
            tav::JobLock lock;
            std::string why;
            ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
            EXPECT_EQ(jobState(folder), expected);
            if (!cut) {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                if (laterRun) {
                    EXPECT_GT(cuts, 6) << "the writes took fewer file steps than expected";
                    return;
                }
            } else {
                ++cuts;
            }
        }
    }
    FAIL() << "the change was cut at every step up to the last tried";
}

// A folder that cannot be written (here made read-only after the change was cut): the job's
// opener cannot put its files back, says so naming how many, reads nothing of it, and keeps
// what is needed to put it back once the folder can be written again.
TEST_F(JobChangeTest, ACutChangeInAFolderThatCannotBeWrittenIsNotCalledPutBack)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tav::JobChange change(folder + "JOB");
        changeEveryFile(folder);
        ::_exit(testing::Test::HasFailure() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::map<std::string, std::string> cut = jobState(folder);
    ::chmod(folder.c_str(), 0555);
    if (::access(folder.c_str(), W_OK) == 0) {
        ::chmod(folder.c_str(), 0755);
        GTEST_SKIP() << "this user writes a read-only folder";
    }
    tav::JobLock lock;
    std::string why;
    EXPECT_FALSE(lock.take(folder + "JOB", why));
    EXPECT_NE(why.find("could not be put back"), std::string::npos) << why;
    EXPECT_EQ(why.find("as it was before"), std::string::npos) << why;
    EXPECT_EQ(jobState(folder), cut);
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
    EXPECT_EQ(jobState(folder), old);
}

} // namespace

// Under a file-size limit whose signal the program ignores (a full disk acts alike): a stream
// cut at the limit (2000 bytes, 400 past the change's record as it began) fails as it is closed,
// naming the file, and the change puts the job back; a limit the change's own record meets
// first (60 bytes past its list of kept files, every other file far below it) stops every
// later write of the folder, and the job is put back by what the change said, none of its files
// left as the change's and no change left behind. A stream only read closes as before.
TEST_F(JobChangeTest, WritesCutByAFileSizeLimitAreNamedAndTheJobIsPutBack)
{
    const std::string journal = tav::jobChangeFolderOf(folder + "JOB") + "/journal";
    for (const bool recordFirst : {false, true}) {
        SCOPED_TRACE(recordFirst ? "the record meets the limit first" : "a stream meets it");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tav::ignoreFileSizeLimitSignal();
            std::FILE* read = std::fopen((folder + "JOB.OUT").c_str(), "r");
            if (!read || tav::closeWrittenFile(read) != 0)
                ::_exit(2);
            tav::JobChange change(folder + "JOB");
            struct rlimit limit = {};
            limit.rlim_cur = limit.rlim_max = fs::file_size(journal) + (recordFirst ? 60 : 400);
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(3);
            if (std::FILE* report = tav::openFileToWrite(folder + "JOB.doc", "w")) {
                std::fputs(std::string(recordFirst ? 100 : 2000, 'r').c_str(), report);
                const bool failed = tav::closeWrittenFile(report) != 0 && errno == EFBIG;
                if (!recordFirst &&
                    (!failed || change.failedWrite() != folder + "JOB.doc: File too large"))
                    ::_exit(5);
            } else if (!recordFirst) {
                ::_exit(4);
            }
            (void)tav::writeFileAtomic(folder + "JOB.TLK", "new settings\n");
            (void)tav::writeFileAtomic(folder + "STREAMS.CSV", "new,table\n");
            (void)tav::deleteFile(folder + "JOB.EGU");
            (void)tav::moveFile(folder + "JOB.OUT", folder + "JOB.OLD");
            if (recordFirst && change.failedWrite() != journal + ": File too large")
                ::_exit(6);
            const std::string done = change.commit();
            ::_exit(done.find("put back as they were") != std::string::npos ? 0 : 7);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(jobState(folder), old);
        EXPECT_FALSE(fs::exists(tav::jobChangeFolderOf(folder + "JOB")));
    }
}

// A job's own file the change replaces twice, the program ended after the journal named the
// second new file and before renaming it over the name: the name still holds the change's first
// new file, which the journal noted; the opener takes it for the change's and puts the job back
// as it was before the change, naming the file put back (it had refused the journal, leaving the
// job in neither state).
TEST_F(JobChangeTest, AJobFileCutBetweenItsSecondNoteAndItsRenameIsPutBack)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tav::JobChange change(folder + "JOB");
        const std::string settings = folder + "JOB.TLK";
        if (!tav::writeFileAtomic(settings, "first new settings\n"))
            ::_exit(3);
        // The second write, as writeFileAtomic makes it, up to its rename.
        if (!tav::beforeFileChange(settings, tav::FileChange::Replaced))
            ::_exit(4);
        const std::string temp = settings + ".tmp" + std::to_string(::getpid());
        std::ofstream(temp) << "second new settings, longer\n";
        if (!tav::beforeFileRename(temp, settings))
            ::_exit(5);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::string bytes;
    ASSERT_TRUE(tav::readFile(folder + "JOB.TLK", bytes));
    ASSERT_EQ(bytes, "first new settings\n");
    tav::JobLock lock;
    std::string why;
    ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
    EXPECT_NE(lock.recovered().find("1 file(s) put back: JOB.TLK"), std::string::npos)
        << lock.recovered();
    const std::map<std::string, std::string> now = jobState(folder);
    EXPECT_EQ(now, old);
    EXPECT_FALSE(fs::exists(tav::jobChangeFolderOf(folder + "JOB")));
}

// A cut change whose kept copy of a job's file is gone while the name holds the change's new
// file: nothing is left to put that file's old bytes back from, so the opener refuses the job
// by name, naming the copy missing, and touches nothing (it had said the job was as before with
// the new file left in place). A kept copy gone because an opener already put it back (the name
// holds the file kept) stops nothing.
TEST_F(JobChangeTest, AKeptCopyMissingRefusesTheJobUnlessItWasPutBack)
{
    for (const bool putBackBefore : {false, true}) {
        SCOPED_TRACE(putBackBefore ? "put back already" : "removed");
        fs::remove_all(tav::jobChangeFolderOf(folder + "JOB"));
        for (const auto& [name, bytes] : old)
            ASSERT_TRUE(tav::writeFileAtomic(folder + name, bytes));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tav::JobChange change(folder + "JOB");
            ::_exit(tav::writeFileAtomic(folder + "JOB.TLK", "cut short\n") ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::string dir = tav::jobChangeFolderOf(folder + "JOB");
        std::string journal;
        ASSERT_TRUE(tav::readFile(dir + "/journal", journal));
        const std::size_t line = journal.rfind(" JOB.TLK\n", journal.find("listed "));
        ASSERT_NE(line, std::string::npos) << journal;
        const std::size_t start = journal.rfind("kept ", line) + 5;
        const std::string copy =
            dir + "/" + journal.substr(start, journal.find(' ', start) - start);
        if (putBackBefore)
            fs::rename(copy, folder + "JOB.TLK");
        else
            fs::remove(copy);
        const std::map<std::string, std::string> before = jobState(folder);
        tav::JobLock lock;
        std::string why;
        EXPECT_EQ(lock.take(folder + "JOB", why), putBackBefore) << why;
        if (putBackBefore) {
            EXPECT_EQ(jobState(folder), old) << lock.recovered();
            continue;
        }
        EXPECT_NE(why.find("its kept copy " + copy + " of JOB.TLK is missing"), std::string::npos)
            << why;
        EXPECT_EQ(jobState(folder), before);
        EXPECT_TRUE(fs::exists(dir));
    }
}

// A program that puts its own change back (a write of it refused) and ends at any file step of
// that, its kept copies half removed included, whether the change kept the job's files by second
// names or by copies and whether it had written any of them yet: the next opener finds every
// file of the job as it was before the change, never refuses the job, leaves nothing of the
// change, and says files were put back only where it put some back.
TEST_F(JobChangeTest, AChangeEndedWhileItsProgramPutItBackOpensAsItWas)
{
    struct Case
    {
        const char* what;
        tav::JobChange::Keep keep;
        bool writes;
    };
    const Case cases[] = {
        {"by links, nothing written", tav::JobChange::Keep::Links, false},
        {"by links, files written", tav::JobChange::Keep::Links, true},
        {"by copies, nothing written", tav::JobChange::Keep::Copies, false},
        {"by copies, files written", tav::JobChange::Keep::Copies, true},
    };
    const std::string dir = tav::jobChangeFolderOf(folder + "JOB");
    for (const Case& c : cases) {
        int cuts = 0;
        for (long step = 1; step < 200; ++step) {
            SCOPED_TRACE(std::string(c.what) + ", ended at file step " + std::to_string(step));
            for (const auto& [name, bytes] : old)
                ASSERT_TRUE(tav::writeFileAtomic(folder + name, bytes));
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::setenv("TAV_TEST_KILL_AT_FILE_STEP", std::to_string(step).c_str(), 1);
                tav::JobChange change(folder + "JOB", c.keep);
                if (c.writes) {
                    (void)tav::writeFileAtomic(folder + "JOB.TLK", "new settings\n");
                    const int fd = tav::fileOpen(folder + "JOB.STR", tav::OpenReadWrite);
                    (void)tav::fileWriteAt(fd, "NEW", 3, 2);
                    tav::fileClose(fd);
                    (void)tav::deleteFile(folder + "JOB.EGU");
                    (void)tav::writeFileAtomic(folder + "JOB.ZEO", "made by the change\n");
                }
                (void)change.putBack();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            const bool cut = WIFSIGNALED(status);
            const bool differed = jobState(folder) != old;
            tav::JobLock lock;
            std::string why;
            ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
            const std::string said = lock.recovered();
            EXPECT_EQ(jobState(folder), old) << said;
            EXPECT_FALSE(fs::exists(dir)) << said;
            EXPECT_FALSE(fs::exists(dir + ".made")) << said;
            EXPECT_EQ(said.find("cannot be followed"), std::string::npos) << said;
            if (differed)
                EXPECT_NE(said.find(" put back"), std::string::npos) << said;
            else
                EXPECT_EQ(said.find(" put back"), std::string::npos) << said;
            if (!cut) {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                EXPECT_EQ(said, "");
                break;
            }
            ++cuts;
        }
        // Every write, the put-back's note and its first removed copy are steps of their own.
        EXPECT_GE(cuts, c.writes ? 5 : 2) << c.what;
    }
}

// A change kept by copies, its program ended, then one kept copy gone (an older program ended as
// it removed the copies of a change it had put back): where the name still holds the very file
// the copy was made of, unchanged since before the change began, the opener opens the job as it
// was and says nothing was put back; where the change wrote that file, in place or by a new file,
// nothing is left to put its old bytes back from, and the job is refused naming the copy.
TEST_F(JobChangeTest, AKeptCopyMissingStopsNothingWhereTheChangeNeverWroteItsFile)
{
    struct Case
    {
        const char* what;
        const char* file;             // the file whose kept copy goes
        std::function<void()> writes; // what the change wrote before its program ended
        bool opens;
    };
    const Case cases[] = {
        {"never written", "JOB.TLK", [] {}, true},
        {"written in place", "JOB.STR",
         [&] {
             const int fd = tav::fileOpen(folder + "JOB.STR", tav::OpenReadWrite);
             (void)tav::fileWriteAt(fd, "NEW", 3, 2);
             tav::fileClose(fd);
         },
         false},
        {"replaced", "JOB.TLK", [&] { (void)tav::writeFileAtomic(folder + "JOB.TLK", "new\n"); },
         false},
    };
    const std::string dir = tav::jobChangeFolderOf(folder + "JOB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        for (const auto& [name, bytes] : old)
            ASSERT_TRUE(tav::writeFileAtomic(folder + name, bytes));
        // The job's files were last written a while before the change began.
        ::usleep(60000);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tav::JobChange change(folder + "JOB", tav::JobChange::Keep::Copies);
            c.writes();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::string journal;
        ASSERT_TRUE(tav::readFile(dir + "/journal", journal));
        const std::size_t line =
            journal.rfind(" " + std::string(c.file) + "\n", journal.find("listed "));
        ASSERT_NE(line, std::string::npos) << journal;
        const std::size_t start = journal.rfind("copy ", line) + 5;
        const std::string copy =
            dir + "/" + journal.substr(start, journal.find(' ', start) - start);
        ASSERT_TRUE(fs::remove(copy));
        const std::map<std::string, std::string> before = jobState(folder);
        tav::JobLock lock;
        std::string why;
        EXPECT_EQ(lock.take(folder + "JOB", why), c.opens) << why;
        if (c.opens) {
            EXPECT_EQ(jobState(folder), old) << lock.recovered();
            EXPECT_NE(lock.recovered().find("none of its files had been written yet"),
                      std::string::npos)
                << lock.recovered();
            EXPECT_FALSE(fs::exists(dir));
            continue;
        }
        EXPECT_NE(why.find("its kept copy " + copy + " of " + c.file + " is missing"),
                  std::string::npos)
            << why;
        EXPECT_EQ(jobState(folder), before);
        EXPECT_TRUE(fs::exists(dir));
    }
}
