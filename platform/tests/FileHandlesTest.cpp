// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Files by handle and path status through the platform layer.
#include "platform/FileHandles.h"

#include "platform/CFile.h"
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

namespace {

bool writeByHandle(const std::string& path, int modes)
{
    const int fd = tav::fileOpen(path, modes, 0644);
    if (fd < 0)
        return false;
    const bool ok = tav::fileWrite(fd, "NEW", 3) == 3;
    return tav::fileClose(fd) == 0 && ok;
}

bool writeByStream(const std::string& path, const char* mode)
{
    std::FILE* f = tav::openFileToWrite(path, mode);
    if (!f)
        return false;
    const bool ok = std::fputs("NEW", f) >= 0;
    return tav::closeWrittenFile(f) == 0 && ok;
}

std::string& copiedSource()
{
    static std::string path;
    return path;
}

} // namespace

// Every writer of the platform writes a file through its own name alone. A file that has a
// second name out of the folder (a hard link a user made to a file of their own) is written as
// a file of its own, the user's file keeping every byte, whether it is updated in place, added
// to, emptied or copied over; a symbolic link to the user's file is replaced where the writer
// makes the file anew, and refused (the open fails) where it would write in place.
TEST(FileHandles, NoWriterReachesAFileThroughAnotherName)
{
    tav::test::TempHome home;
    const std::string dir = home.makeDir("job") + "/";
    const std::string source = home.writeFile("source.dat", "copied bytes\n");
    // A writer of the platform, writing "NEW" into the named file as it is made to.
    struct Writer
    {
        const char* name;
        bool inPlace; ///< keeps what the file held (updated or added to)
        bool (*write)(const std::string& path);
    };
    copiedSource() = source;
    const Writer writers[] = {
        {"handle read-write", true,
         [](const std::string& p) { return writeByHandle(p, tav::OpenReadWrite); }},
        {"handle appended", true,
         [](const std::string& p) {
             return writeByHandle(p, tav::OpenWriteOnly | tav::OpenAppend | tav::OpenCreate);
         }},
        {"handle emptied", false,
         [](const std::string& p) {
             return writeByHandle(p, tav::OpenReadWrite | tav::OpenCreate | tav::OpenTruncate);
         }},
        {"handle emptied, not made", false,
         [](const std::string& p) {
             return writeByHandle(p, tav::OpenWriteOnly | tav::OpenTruncate);
         }},
        {"stream r+b", true, [](const std::string& p) { return writeByStream(p, "r+b"); }},
        {"stream ab", true, [](const std::string& p) { return writeByStream(p, "ab"); }},
        {"stream wb", false, [](const std::string& p) { return writeByStream(p, "wb"); }},
        {"copied over", false,
         [](const std::string& p) { return tav::copyFile(copiedSource(), p, false); }},
        {"record file read-write", true,
         [](const std::string& p) {
             CFile file;
             if (!file.Open(p, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate))
                 return false;
             file.Write("NEW", 3);
             file.Close();
             return true;
         }},
        {"record file made anew", false,
         [](const std::string& p) {
             CFile file;
             if (!file.Open(p, CFile::modeWrite | CFile::modeCreate))
                 return false;
             file.Write("NEW", 3);
             file.Close();
             return true;
         }},
    };
    const std::string mine = home.path() + "/notes.txt";
    for (const Writer& w : writers)
        for (const bool hard : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (hard ? ", hard link" : ", symbolic link"));
            home.writeFile("notes.txt", "the user's notes\n");
            const std::string path = dir + "JOB1.SR";
            std::remove(path.c_str());
            if (hard)
                ASSERT_EQ(::link(mine.c_str(), path.c_str()), 0);
            else
                ASSERT_EQ(::symlink(mine.c_str(), path.c_str()), 0);
            const bool wrote = w.write(path);
            std::string bytes;
            ASSERT_TRUE(tav::readFile(mine, bytes));
            EXPECT_EQ(bytes, "the user's notes\n");
            if (!hard && w.inPlace) {
                EXPECT_FALSE(wrote) << "written in place through a symbolic link";
                continue;
            }
            ASSERT_TRUE(wrote);
            struct stat st
            {
            };
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_nlink, 1u);
            ASSERT_TRUE(tav::readFile(path, bytes));
            const std::string expected = std::string(w.name) == "copied over" ? "copied bytes\n"
                                         : !w.inPlace                         ? "NEW"
                                         : std::string(w.name).find("app") != std::string::npos ||
                                                 std::string(w.name) == "stream ab"
                                             ? "the user's notes\nNEW"
                                             : "NEW user's notes\n";
            EXPECT_EQ(bytes, expected);
        }
    // A file written in place that has a second name in a folder where no file of its own can
    // be made (a read-only folder) is refused, never written through.
    if (::geteuid() != 0) {
        home.writeFile("notes.txt", "the user's notes\n");
        const std::string locked = home.makeDir("locked") + "/";
        ASSERT_EQ(::link(mine.c_str(), (locked + "JOB1.SR").c_str()), 0);
        ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
        EXPECT_LT(tav::fileOpen(locked + "JOB1.SR", tav::OpenReadWrite), 0);
        EXPECT_EQ(tav::openFileToWrite(locked + "JOB1.SR", "ab"), nullptr);
        ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
        std::string bytes;
        ASSERT_TRUE(tav::readFile(mine, bytes));
        EXPECT_EQ(bytes, "the user's notes\n");
    }
}
