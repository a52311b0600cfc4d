// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Files by handle and path status through the platform layer.
#include "platform/FileHandles.h"

#include "platform/Files.h"
#include "platform/Process.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(FileHandles, RecordFileRoundTripAtOffsets)
{
    tav::test::TempHome home;
    const std::string path = home.path() + "/records.bin";
    const int fd = tav::fileOpen(path, tav::OpenReadWrite | tav::OpenCreate | tav::OpenTruncate,
                                 tav::PermOwnerRead | tav::PermOwnerWrite);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(tav::fileWrite(fd, "abcd", 4), 4);
    EXPECT_EQ(tav::fileWriteAt(fd, "XY", 2, 6), 2); // a hole of two bytes before it
    EXPECT_EQ(tav::fileLength(fd), 8);
    char back[3] = {};
    EXPECT_EQ(tav::fileReadAt(fd, back, 2, 6), 2);
    EXPECT_EQ(std::string(back), "XY");
    EXPECT_EQ(tav::fileSeek(fd, 1, SEEK_SET), 1);
    EXPECT_EQ(tav::fileRead(fd, back, 2), 2);
    EXPECT_EQ(std::string(back), "bc");
    EXPECT_EQ(tav::fileTruncate(fd, 3), 0);
    EXPECT_EQ(tav::fileLength(fd), 3);
    EXPECT_EQ(tav::fileFlush(fd), 0);
    std::FILE* stream = tav::streamOfHandle(fd, "rb");
    ASSERT_NE(stream, nullptr);
    std::fclose(stream); // the stream had a copy: the handle stays open
    EXPECT_EQ(tav::fileReadAt(fd, back, 1, 0), 1);
    EXPECT_EQ(tav::fileClose(fd), 0);
    EXPECT_EQ(tav::fileClose(fd), -1);

    tav::FileStatus st;
    ASSERT_TRUE(tav::fileStatus(path, st));
    EXPECT_TRUE(st.regular);
    EXPECT_FALSE(st.directory);
    EXPECT_EQ(st.size, 3);
    EXPECT_EQ(st.permissions & 0777, tav::PermOwnerRead | tav::PermOwnerWrite);
    EXPECT_EQ(tav::fileAccess(path, tav::AccessRead), 0);
    EXPECT_EQ(tav::filePermit(path, tav::PermOwnerRead), 0);
    ASSERT_TRUE(tav::fileStatus(path, st));
    EXPECT_EQ(st.permissions & 0777, tav::PermOwnerRead);
    EXPECT_EQ(tav::fileUnlink(path), 0);
    EXPECT_FALSE(tav::fileStatus(path, st));
    EXPECT_EQ(tav::fileAccess(path, tav::AccessExists), -1);
    EXPECT_EQ(tav::fileOpen(path, tav::OpenReadOnly), -1);
}

TEST(FileHandles, ProgramsStartWithTheirArgumentsAsGiven)
{
    tav::test::TempHome home;
    const std::string made = home.path() + "/made by; a program";
    EXPECT_EQ(tav::startProgram({"touch", made}, true), 0);
    tav::FileStatus st;
    EXPECT_TRUE(tav::fileStatus(made, st));
    EXPECT_NE(tav::startProgram({}, true), 0);
    EXPECT_NE(tav::startProgram({home.path() + "/no such program"}, true), 0);
}

// A program started on its own is looked at without waiting until it ends, with its exit code;
// one handed to collectProgram leaves no finished process behind (no zombie answers a signal).
TEST(FileHandles, DetachedProgramsAreCheckedOrCollected)
{
    const long pid = tav::startDetachedProgram("/bin/sh", {"sh", "-c", "exit 3"});
    ASSERT_GT(pid, 0);
    int exitCode = -9;
    int state = 1;
    for (int k = 0; k < 1000 && (state = tav::checkProgram(pid, exitCode)) == 1; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(tav::checkProgram(pid, exitCode), -1) << "collected already";

    const long collected = tav::startDetachedProgram("/bin/true", {"true"});
    ASSERT_GT(collected, 0);
    tav::collectProgram(collected);
    bool gone = false;
    for (int k = 0; k < 1000 && !gone; ++k) {
        gone = ::kill(pid_t(collected), 0) != 0;
        if (!gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone) << "the finished program was not collected";
    tav::collectProgram(0); // no program: nothing to collect
}

// A detached program that does not end when asked, and what it started, end with its session
// once the wait is over: no program it started outlives it (an office left so held memory).
TEST(FileHandles, ADetachedProgramEndedAfterItsWaitTakesItsChildrenWithIt)
{
    tav::test::TempHome home;
    const std::string childFile = home.path() + "/child";
    const long pid = tav::startDetachedProgram(
        "/bin/sh", {"sh", "-c", "trap '' TERM; sleep 60 & echo $! > '" + childFile + "'; wait"});
    ASSERT_GT(pid, 0);
    long child = 0;
    for (int k = 0; k < 500 && child == 0; ++k) {
        if (FILE* f = std::fopen(childFile.c_str(), "r")) {
            if (std::fscanf(f, "%ld", &child) != 1)
                child = 0;
            std::fclose(f);
        }
        if (child == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(child, 0);
    const auto start = std::chrono::steady_clock::now();
    tav::endDetachedProgram(pid, 100);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    int exitCode = 0;
    EXPECT_EQ(tav::checkProgram(pid, exitCode), -1) << "ended and collected";
    // The child, no child of this process, is gone or a zombie its new parent has yet to collect.
    bool gone = false;
    for (int k = 0; k < 500 && !gone; ++k) {
        std::string stat;
        if (FILE* f = std::fopen(("/proc/" + std::to_string(child) + "/stat").c_str(), "r")) {
            char buffer[256] = {};
            stat = std::fgets(buffer, sizeof buffer, f) ? buffer : "";
            std::fclose(f);
        }
        const std::size_t close = stat.rfind(')');
        gone = stat.empty() ||
               (close != std::string::npos && stat.size() > close + 2 && stat[close + 2] == 'Z');
        if (!gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone) << "the program's child outlived it";
}

} // namespace

// A file made anew by handle over a name (created and emptied) leaves the file's other names as
// they were: a user's hard link keeps its bytes and the new file the old one's permissions, and
// a name that links to a file elsewhere is replaced, the file it named left whole.
TEST(FileHandles, AFileEmptiedByHandleLeavesItsOtherNames)
{
    tav::test::TempHome home;
    const std::string dir = home.makeDir("job") + "/";
    const std::string elsewhere = home.writeFile("elsewhere.dat", "kept\n");
    home.writeFile("job/JOB1.SR", "old records\n");
    ASSERT_EQ(::chmod((dir + "JOB1.SR").c_str(), 0644), 0);
    ASSERT_EQ(::link((dir + "JOB1.SR").c_str(), (home.path() + "/backup.SR").c_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), (dir + "JOB1.ER").c_str()), 0);
    for (const char* name : {"JOB1.SR", "JOB1.ER"}) {
        SCOPED_TRACE(name);
        const int fd = tav::fileOpen(
            dir + name, tav::OpenReadWrite | tav::OpenCreate | tav::OpenTruncate, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(tav::fileWrite(fd, "new\n", 4), 4);
        tav::fileClose(fd);
        std::string bytes;
        ASSERT_TRUE(tav::readFile(dir + name, bytes));
        EXPECT_EQ(bytes, "new\n");
    }
    struct stat st
    {
    };
    ASSERT_EQ(::stat((dir + "JOB1.SR").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    std::string bytes;
    ASSERT_TRUE(tav::readFile(home.path() + "/backup.SR", bytes));
    EXPECT_EQ(bytes, "old records\n");
    ASSERT_TRUE(tav::readFile(elsewhere, bytes));
    EXPECT_EQ(bytes, "kept\n");
}
