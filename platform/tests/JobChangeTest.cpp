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
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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
// is refused, naming the link, and the file the link names keeps its bytes.
TEST_F(JobChangeTest, ALockFileThatLinksToAnotherFileIsNotWrittenThrough)
{
    const std::string notes = home.writeFile("JOB/notes.txt", "the user's own notes\n");
    ASSERT_EQ(::symlink("notes.txt", tav::JobLock::lockFileOf(folder + "JOB").c_str()), 0);
    tav::JobLock lock;
    std::string why;
    EXPECT_FALSE(lock.take(folder + "JOB", why));
    EXPECT_NE(why.find("is a link to another file"), std::string::npos) << why;
    std::string bytes;
    ASSERT_TRUE(tav::readFile(notes, bytes));
    EXPECT_EQ(bytes, "the user's own notes\n");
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
    EXPECT_EQ(jobState(folder), old);
    EXPECT_EQ(lock.recovered().rfind("Job JOB: the program that last saved or ran it ended in the "
                                     "middle of writing its files; the job is opened as it was "
                                     "before that save or run",
                                     0),
              0u)
        << lock.recovered();
    EXPECT_FALSE(fs::exists(tav::jobChangeFolderOf(folder + "JOB")));
}

// A program that ended with only the kept copies of a change left, no journal: the opener says
// whether the job's files had been written (a kept copy is then the last name of the file it
// kept) or not yet (every kept copy still a name of the job's file), and opens them as they are.
TEST_F(JobChangeTest, KeptCopiesWithoutAJournalSayWhetherTheFilesWereWritten)
{
    const std::string dir = tav::jobChangeFolderOf(folder + "JOB");
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written ? "written" : "not written");
        fs::create_directory(dir);
        if (written)
            fs::copy_file(folder + "JOB.TLK", dir + "/k1");
        else
            fs::create_hard_link(folder + "JOB.TLK", dir + "/k1");
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
        EXPECT_NE(lock.recovered().find(written ? "its files had all been written"
                                                : "before it had written any of its files"),
                  std::string::npos)
            << lock.recovered();
        EXPECT_EQ(jobState(folder), old);
        EXPECT_FALSE(fs::exists(dir));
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

} // namespace

namespace {

/// The files of the folder that are not the job's: another job's (one whose code begins as the
/// job's does among them) and the user's.
const char* const OthersFiles[] = {"OTHER.STR", "OTHER_Last.TLK", "JOB2.TLK", "JOB_notes.txt",
                                   "plant-data.txt"};

// A change cut short puts back the job's own files only, whether the file system keeps them by
// hard links or (none there) by copies: the files of another job and the user's, which they
// changed or made after the change began, stay as they left them; a file that is not the job's
// but that the change itself wrote (in place, or made new) is put back or removed, unless
// another program wrote it after the change had (another job's results in the same folder).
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
            // A result every job of the folder writes, which another job writes again after
            // this change was cut (below): it stays as that job wrote it.
            (void)tav::writeFileAtomic(folder + "RESULTS.CSV", "this change's results\n");
            (void)tav::writeFileAtomic(folder + "JOB.TLK", "newer settings\n");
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
        ASSERT_TRUE(tav::writeFileAtomic(folder + "RESULTS.CSV", "another job's results\n"));
        expected["RESULTS.CSV"] = "another job's results\n";
        expected["shared.log"] = "shared before\n";
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(folder + "JOB", why)) << why;
        EXPECT_EQ(jobState(folder), expected); // STREAMS.CSV, made by the change, gone
        EXPECT_NE(lock.recovered().find("file(s) put back"), std::string::npos);
        fs::remove(folder + "new-by-user.txt");
        fs::remove(folder + "RESULTS.CSV");
    }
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
