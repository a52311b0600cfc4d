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
