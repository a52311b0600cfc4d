// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Names resolved without regard to case in folders that were read before: an entry made, renamed
/// or removed after a lookup is seen by the next one, and a relative name is looked up in the
/// working folder of the moment; a file written through one of its names leaves its others.
#include "platform/Files.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

TEST(ResolveCase, ChangesOfAFolderReadBeforeAreSeen)
{
    tav::test::TempHome home;
    const std::string pool = home.makeDir("Pool");
    home.writeFile("Pool/Data.SF", "d");
    home.writeFile("a/One.txt", "1");
    home.writeFile("b/Two.txt", "2");
    // Folders last changed a while ago, as the program folder is: their names are kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    EXPECT_EQ(tav::resolveCase(home.path() + "/pool/DATA.sf"), pool + "/Data.SF");
    EXPECT_FALSE(tav::fileExists(pool + "/INDEX.SF"));
    home.writeFile("Pool/Index.sf", "i");
    EXPECT_TRUE(tav::fileExists(pool + "/INDEX.SF"));
    EXPECT_EQ(tav::resolveCase(pool + "/index.SF"), pool + "/Index.sf");
    std::filesystem::rename(pool + "/Data.SF", pool + "/Other.SF");
    EXPECT_EQ(tav::resolveCase(pool + "/OTHER.SF"), pool + "/Other.SF");
    EXPECT_FALSE(tav::fileExists(pool + "/DATA.SF"));
    std::filesystem::remove(pool + "/Index.sf");
    EXPECT_FALSE(tav::fileExists(pool + "/INDEX.SF"));
    EXPECT_EQ(tav::resolveCase(pool + "/INDEX.SF"), pool + "/INDEX.SF");

    ASSERT_TRUE(tav::setCurrentDirectory(home.path() + "/a"));
    EXPECT_EQ(tav::resolveCase("ONE.TXT"), "One.txt");
    EXPECT_FALSE(tav::fileExists("TWO.TXT"));
    ASSERT_TRUE(tav::setCurrentDirectory(home.path() + "/b"));
    EXPECT_EQ(tav::resolveCase("TWO.TXT"), "Two.txt");
    EXPECT_FALSE(tav::fileExists("ONE.TXT"));
}

TEST(ResolveCase, NamesInFoldersJustWrittenResolvePartByPart)
{
    tav::test::TempHome home;
    home.writeFile("Job/Sub/File.TXT", "f");
    home.writeFile("Job/Sub/Other.txt", "o");
    const std::string job = home.path() + "/Job";
    // Folders changed a moment ago, as a job folder during a run: nothing is kept of them.
    struct Case
    {
        std::string name, resolved;
    };
    const Case cases[] = {
        {job + "/sub/file.txt", job + "/Sub/File.TXT"},
        {job + "/SUB/OTHER.TXT", job + "/Sub/Other.txt"},
        {job + "\\sub\\FILE.txt", job + "/Sub/File.TXT"},
        {job + "//sub/./file.txt", job + "/Sub/./File.TXT"},
        {job + "/sub/../SUB/file.txt", job + "/Sub/../Sub/File.TXT"},
        {job + "/sub/missing.txt", job + "/sub/missing.txt"},
        {job + "/Sub/File.TXT", job + "/Sub/File.TXT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tav::resolveCase(c.name), c.resolved) << c.name;
    ASSERT_TRUE(tav::setCurrentDirectory(job));
    EXPECT_EQ(tav::resolveCase("SUB/FILE.TXT"), "Sub/File.TXT");
    EXPECT_EQ(tav::resolveCase("sub\\other.TXT"), "Sub/Other.txt");
    EXPECT_TRUE(tav::fileExists("sub/FILE.txt"));
    EXPECT_FALSE(tav::fileExists("sub/FILE.txt.bak"));
}

} // namespace

namespace {

TEST(ResolveCase, EveryChangeOfAFolderInUseIsSeenAtOnce)
{
    // A run writes its job folder while it looks files up there without regard to case: each
    // entry made, renamed or removed is seen by the very next look-up, however quickly they
    // follow each other (many within one tick of the file system's clock).
    tav::test::TempHome home;
    const std::string job = home.makeDir("Job");
    for (int i = 0; i < 200; ++i) {
        const std::string name = "Unit" + std::to_string(i) + ".Lab";
        const std::string upper = job + "/UNIT" + std::to_string(i) + ".LAB";
        ASSERT_FALSE(tav::fileExists(upper)) << i;
        home.writeFile("Job/" + name, "x");
        ASSERT_EQ(tav::resolveCase(upper), job + "/" + name) << i;
        std::filesystem::rename(job + "/" + name, job + "/Moved.Lab");
        ASSERT_FALSE(tav::fileExists(upper)) << i;
        ASSERT_EQ(tav::resolveCase(job + "/MOVED.LAB"), job + "/Moved.Lab") << i;
        std::filesystem::remove(job + "/Moved.Lab");
        ASSERT_FALSE(tav::fileExists(job + "/MOVED.LAB")) << i;
        ASSERT_EQ(tav::fileSize(job + "/moved.lab"), -1) << i;
    }
}

TEST(ResolveCase, StatusOfANameInAnotherCase)
{
    tav::test::TempHome home;
    home.writeFile("Data/Table.DAT", "12345");
    home.makeDir("Data/Sub");
    const std::string data = home.path() + "/Data";
    struct Case
    {
        std::string name;
        bool file, folder;
        std::int64_t size;
    };
    const Case cases[] = {
        {data + "/Table.DAT", true, false, 5},
        {data + "/table.dat", true, false, 5},
        {home.path() + "/DATA\\TABLE.dat", true, false, 5},
        {data + "/sub", false, true, -1},
        {data + "/SUB/", false, true, -1},
        {data + "/Missing.dat", false, false, -1},
        {data + "/table.dat/inner", false, false, -1},
        {"", false, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tav::fileExists(c.name), c.file) << c.name;
        EXPECT_EQ(tav::directoryExists(c.name), c.folder) << c.name;
        EXPECT_EQ(tav::fileSize(c.name), c.size) << c.name;
    }
}

} // namespace

namespace {

TEST(ReadFileKept, EveryWriteOfAFileReadBeforeIsSeen)
{
    tav::test::TempHome home;
    const std::string path = home.writeFile("Job/JOB.SI", "0000");
    std::vector<std::uint8_t> bytes;
    // Rewritten in place with the same length, replaced through a rename, its permissions
    // changed: each read sees the file as it now is, however quickly the writes follow.
    for (int i = 0; i < 100; ++i) {
        const std::string text = std::to_string(1000 + i);
        if (i % 2 == 0) {
            std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
            ASSERT_TRUE(out.is_open());
            out.write(text.data(), std::streamsize(text.size()));
        } else {
            ASSERT_TRUE(tav::writeFileAtomic(path, text));
        }
        ASSERT_TRUE(tav::readFileKept(home.path() + "/JOB/job.si", bytes)) << i;
        ASSERT_EQ(std::string(bytes.begin(), bytes.end()), text) << i;
        ASSERT_TRUE(tav::readFileKept(path, bytes)) << i;
        ASSERT_EQ(std::string(bytes.begin(), bytes.end()), text) << i;
    }
    ASSERT_TRUE(tav::writeFileAtomic(path, "longer text"));
    ASSERT_TRUE(tav::readFileKept(path, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "longer text");
    std::filesystem::remove(path);
    EXPECT_FALSE(tav::readFileKept(path, bytes));
}

} // namespace

// A file emptied and written anew through its name is a new file under the name: a user's hard
// link to it and a file its name links to keep every byte (the link is replaced, as a file
// renamed over the name replaces it); a file written on in place is never reached through a
// link (the open fails, the linked file as it was). A memory stream gives back what was printed.
TEST(OpenFileToWrite, OtherNamesOfAFileKeepTheirBytes)
{
    tav::test::TempHome home;
    const std::string dir = home.makeDir("job") + "/";
    const std::string backup = home.makeDir("backup") + "/";
    const std::string mine = home.writeFile("outside.txt", "the user's own\n");
    home.writeFile("job/TABLE.CSV", "a,b\n1,2\n");
    ASSERT_EQ(::chmod((dir + "TABLE.CSV").c_str(), 0640), 0);
    std::filesystem::create_hard_link(dir + "TABLE.CSV", backup + "TABLE.CSV");
    std::filesystem::create_symlink(mine, dir + "LINKED.CSV");
    std::filesystem::create_symlink(mine, dir + "APPENDED.LOG");
    for (const char* name : {"TABLE.CSV", "LINKED.CSV"}) {
        SCOPED_TRACE(name);
        std::FILE* f = tav::openFileToWrite(dir + name, "w");
        ASSERT_NE(f, nullptr);
        std::fputs("new\n", f);
        ASSERT_EQ(tav::closeWrittenFile(f), 0);
        std::string bytes;
        ASSERT_TRUE(tav::readFile(dir + name, bytes));
        EXPECT_EQ(bytes, "new\n");
        EXPECT_FALSE(std::filesystem::is_symlink(dir + name));
    }
    EXPECT_EQ(std::filesystem::status(dir + "TABLE.CSV").permissions() &
                  std::filesystem::perms::mask,
              std::filesystem::perms(0640));
    EXPECT_EQ(tav::openFileToWrite(dir + "APPENDED.LOG", "a"), nullptr);
    EXPECT_EQ(errno, ELOOP);
    std::string bytes;
    ASSERT_TRUE(tav::readFile(backup + "TABLE.CSV", bytes));
    EXPECT_EQ(bytes, "a,b\n1,2\n");
    ASSERT_TRUE(tav::readFile(mine, bytes));
    EXPECT_EQ(bytes, "the user's own\n");

    std::FILE* memory = tav::openMemoryStream();
    ASSERT_NE(memory, nullptr);
    std::fprintf(memory, "%s,%d\n", "row", 7);
    std::string printed;
    EXPECT_TRUE(tav::closeMemoryStream(memory, printed));
    EXPECT_EQ(printed, "row,7\n");
}

// A writer's temporary name (the file's name, ".tmp" and the process id) that something already
// holds, a link to a user's file outside the folder or a user's own file, is neither written
// through nor removed: the write fails (by name, in a run) and the file it was to replace,
// the link, its target and the user's file keep their bytes.
TEST(TemporaryName, ATakenTemporaryNameIsNeitherWrittenThroughNorRemoved)
{
    tav::test::TempHome home;
    const std::string folder = home.makeDir("job");
    const std::string outside = home.writeFile("victim.txt", "the user's own words\n");
    const std::string source = home.writeFile("source.txt", "new bytes\n");
    const std::string pid = std::to_string(::getpid());
    for (const bool link : {true, false}) {
        const std::string target = folder + (link ? "/JOB.EGU" : "/JOB.TLK");
        {
            std::ofstream(target) << "old bytes\n";
        }
        const std::string temp = target + ".tmp" + pid;
        if (link)
            std::filesystem::create_symlink(outside, temp);
        else
            std::ofstream(temp) << "a user's file\n";
        EXPECT_FALSE(tav::writeFileAtomic(target, "written\n")) << temp;
        EXPECT_FALSE(tav::copyFileWhole(source, target)) << temp;
        EXPECT_EQ(tav::openFileToReplace(target, "w"), nullptr) << temp;
        std::string text;
        ASSERT_TRUE(tav::readFile(target, text));
        EXPECT_EQ(text, "old bytes\n") << target;
        ASSERT_TRUE(tav::readFile(outside, text));
        EXPECT_EQ(text, "the user's own words\n");
        EXPECT_EQ(std::filesystem::is_symlink(temp), link) << temp;
        ASSERT_TRUE(tav::readFile(temp, text)) << temp;
        EXPECT_EQ(text, link ? "the user's own words\n" : "a user's file\n") << temp;
        EXPECT_FALSE(std::filesystem::is_symlink(target)) << target;
    }
}

namespace {

/// Writes `bytes` to `name` through openFileToReplace in a child process that `limit` (above 0:
/// a file-size limit of that many bytes) or `kill` (killed once half is written and on the
/// disk) cuts short; the child's exit status (0: closed and in place), or -1 when killed.
int replaceInChild(const std::string& name, const std::string& bytes, long limit, bool kill)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (limit > 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit r {rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        std::FILE* f = tav::openFileToReplace(name, "w");
        if (!f)
            ::_exit(2);
        std::fwrite(bytes.data(), 1, bytes.size() / 2, f);
        std::fflush(f);
        if (kill)
            ::raise(SIGKILL);
        std::fwrite(bytes.data() + bytes.size() / 2, 1, bytes.size() - bytes.size() / 2, f);
        ::_exit(tav::closeWrittenFile(f) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// A file written whole through openFileToReplace is either the old one or the new one: a
// writer killed mid-write or cut by a file-size limit leaves the old bytes (and no file beside
// them); a link at the name is replaced, its target and a hard link's other name keep their
// bytes; the new file takes the old one's permissions.
TEST(OpenFileToReplace, AFileIsTheOldOrTheNewOneNeverHalfOfIt)
{
    tav::test::TempHome home;
    const std::string dir = home.makeDir("job") + "/";
    const std::string backup = home.makeDir("backup") + "/";
    const std::string mine = home.writeFile("outside.txt", "the user's own\n");
    const std::string old = "a,b\n1,2\n";
    const std::string fresh(20000, 'x');
    struct Case
    {
        const char* name;
        long limit;
        bool kill;
        int status; ///< the child's: 0 written, 1 a failed write told, -1 killed
    };
    const Case cases[] = {
        {"KILLED.CSV", 0, true, -1}, {"LIMITED.CSV", 8000, false, 1}, {"LINKED.CSV", 0, false, 0},
        {"SHARED.CSV", 0, false, 0}, {"PLAIN.CSV", 0, false, 0},      {"NEW.CSV", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + c.name;
        const std::string name = c.name;
        if (name == "LINKED.CSV")
            std::filesystem::create_symlink(mine, path);
        else if (name != "NEW.CSV") {
            home.writeFile("job/" + name, old);
            ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        }
        if (name == "SHARED.CSV")
            std::filesystem::create_hard_link(path, backup + name);
        EXPECT_EQ(replaceInChild(path, fresh, c.limit, c.kill), c.status);
        std::string bytes;
        ASSERT_TRUE(tav::readFile(path, bytes));
        EXPECT_EQ(bytes, c.status == 0 ? fresh : old);
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        if (c.status != -1) // a killed writer's leftover is the job change's to remove
            EXPECT_TRUE(tav::findFiles(dir, name + ".tmp*").empty());
        if (name == "PLAIN.CSV" || name == "LIMITED.CSV")
            EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::mask,
                      std::filesystem::perms(0640));
    }
    std::string bytes;
    ASSERT_TRUE(tav::readFile(mine, bytes));
    EXPECT_EQ(bytes, "the user's own\n");
    ASSERT_TRUE(tav::readFile(backup + "SHARED.CSV", bytes));
    EXPECT_EQ(bytes, old);
    // A stream read back before it is closed ("w+") reads what it wrote; the name keeps the
    // old bytes until then.
    std::FILE* f = tav::openFileToReplace(dir + "PLAIN.CSV", "w+");
    ASSERT_NE(f, nullptr);
    std::fputs("read back\n", f);
    std::rewind(f);
    char line[32] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "read back\n");
    ASSERT_TRUE(tav::readFile(dir + "PLAIN.CSV", bytes));
    EXPECT_EQ(bytes, fresh);
    EXPECT_EQ(tav::closeWrittenFile(f), 0);
    ASSERT_TRUE(tav::readFile(dir + "PLAIN.CSV", bytes));
    EXPECT_EQ(bytes, "read back\n");
}

// A record written over a file's first bytes, or a line added after its end, leaves the rest of
// the file as it was and the file whole: past its end the gap is zeros, a missing file is made,
// a hard link's other name and a link's target keep their bytes, a file-size limit that cuts the
// new file short leaves the old one, and two programs adding at once each add their line.
TEST(WriteFilePart, TheFileIsWrittenWholeWithThePartInPlace)
{
    tav::test::TempHome home;
    const std::string dir = home.makeDir("bank") + "/";
    const std::string file = dir + "PAIRS.DAT";
    const struct
    {
        const char* what;
        const char* before; ///< null: no file
        std::int64_t offset;
        const char* part;
        std::string after;
    } cases[] = {
        {"a record over the start", "0123456789", 0, "ab", "ab23456789"},
        {"a line added", "line 1\n", -1, "line 2\n", "line 1\nline 2\n"},
        {"past the end", "xy", 4, "z", std::string("xy\0\0z", 5)},
        {"a missing file", nullptr, -1, "first\n", "first\n"},
        {"a missing file, a record", nullptr, 0, "rec", "rec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(file.c_str());
        if (c.before)
            home.writeFile("bank/PAIRS.DAT", c.before);
        ASSERT_TRUE(tav::writeFilePart(file, c.offset, c.part));
        std::string bytes;
        ASSERT_TRUE(tav::readFile(file, bytes));
        EXPECT_EQ(bytes, c.after);
    }
    for (const bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
        const std::string mine = home.writeFile("mine.txt", "the user's own\n");
        std::remove(file.c_str());
        ASSERT_EQ(hard ? ::link(mine.c_str(), file.c_str()) : ::symlink(mine.c_str(), file.c_str()),
                  0);
        ASSERT_TRUE(tav::writeFilePart(file, -1, "added\n"));
        std::string bytes;
        ASSERT_TRUE(tav::readFile(mine, bytes));
        EXPECT_EQ(bytes, "the user's own\n");
        ASSERT_TRUE(tav::readFile(file, bytes));
        EXPECT_EQ(bytes, "the user's own\nadded\n");
        EXPECT_FALSE(std::filesystem::is_symlink(file));
    }
    home.writeFile("bank/PAIRS.DAT", std::string(4000, 'a'));
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit r {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::_exit(tav::writeFilePart(file, -1, std::string(200, 'b')) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::string bytes;
    ASSERT_TRUE(tav::readFile(file, bytes));
    EXPECT_EQ(bytes, std::string(4000, 'a'));
    // Two programs adding 50 lines each at once: all 100 are there.
    home.writeFile("bank/PAIRS.DAT", "");
    std::vector<pid_t> writers;
    for (const char* who : {"a", "b"}) {
        const pid_t w = ::fork();
        if (w == 0) {
            bool ok = true;
            for (int i = 0; i < 50; ++i)
                ok =
                    tav::writeFilePart(file, -1, std::string(who) + std::to_string(i) + "\n") && ok;
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(w);
    }
    for (const pid_t w : writers) {
        ASSERT_EQ(::waitpid(w, &status, 0), w);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_TRUE(tav::readFile(file, bytes));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 100);
}

// Each call makes a new folder of its own in $TMPDIR, open to its owner only, by its whole path;
// a $TMPDIR in which none can be made (missing, a file) is named with the reason, and no folder
// is made elsewhere.
TEST(PrivateTempFolder, ANewFolderForItsOwnerOnlyOrTheFolderNamed)
{
    tav::test::TempHome home;
    const std::string tmp = home.makeDir("tmp");
    const char* was = std::getenv("TMPDIR");
    const std::string saved = was ? was : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    std::string under, why;
    const std::string one = tav::makePrivateTempFolder("tool", under, why);
    const std::string two = tav::makePrivateTempFolder("tool", under, why);
    ASSERT_FALSE(one.empty()) << why;
    ASSERT_FALSE(two.empty()) << why;
    EXPECT_NE(one, two);
    EXPECT_EQ(under, tmp);
    for (const std::string& folder : {one, two}) {
        EXPECT_EQ(folder.rfind(tmp + "/tool-", 0), 0u) << folder;
        struct stat st
        {
        };
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    // A relative $TMPDIR is taken from the current folder at the call.
    std::filesystem::current_path(home.path());
    ::setenv("TMPDIR", "tmp", 1);
    const std::string relative = tav::makePrivateTempFolder("tool", under, why);
    EXPECT_EQ(relative.rfind(tmp + "/tool-", 0), 0u) << relative << " " << why;
    EXPECT_EQ(under, tmp);
    const std::string file = home.writeFile("plain", "x");
    for (const std::string& bad : {home.path() + "/missing", file}) {
        ::setenv("TMPDIR", bad.c_str(), 1);
        EXPECT_TRUE(tav::makePrivateTempFolder("tool", under, why).empty()) << bad;
        EXPECT_EQ(under, bad);
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/missing"));
    if (was)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}
