// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// tavjob's component database keeps its pool and work folders (and a listing's job folder) in a
/// folder of the run's own under the temporary folder: component files another user left in the
/// temporary folder are never read into a job, nothing of the run is left there whichever way it
/// ends, and a temporary folder in which no folder can be made fails by name, nothing written.
#include "platform/Files.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace tempfolder {

namespace fs = std::filesystem;
using tav::test::runIn;

/// Every entry under the folder with its bytes (a folder by its kind), hidden ones among them.
std::map<std::string, std::string> treeOf(const std::string& folder, bool withDrawing = true)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        // The drawing and the mark (which holds the drawing's check) differ from one writing of
        // the same job to the next.
        if (!withDrawing && (name.ends_with(".vqx") || name == ".tavjob"))
            continue;
        if (entry.is_regular_file())
            EXPECT_TRUE(tav::readFile(entry.path().string(), files[name])) << name;
        else
            files[name] = entry.is_directory() ? "(a folder)" : "(another entry)";
    }
    return files;
}

const std::string Flash = "stream 1 T 300K P 1bar flows 1 1\n"
                          "unit 1 FLAS in 1 out 2 3 set 2=2 3=300K 4=1bar\n";

/// The user database a job of one's own writes (the component Foreignol, id 8001), planted in
/// the temporary folder `tmp` as another user could: as the work folder's user database (.UF) and
/// as the pool's (.PF).
void plantForeignComponent(const tav::test::TempHome& home,
                           const std::string& work,
                           const std::string& tmp)
{
    home.writeFile("work/uc.txt", "job UC\n"
                                  "usercomponent Foreignol mw 100 tc 600K pc 3MPa omega 0.3 "
                                  "vp 101 50 -6000\n"
                                  "components Foreignol methane\nmodel 3 3\n" +
                                      Flash);
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob uc.txt UC", out), 0) << out;
    int planted = 0;
    for (const auto& entry : fs::directory_iterator(work + "/UC"))
        if (entry.path().extension() == ".UF") {
            const std::string stem = entry.path().stem().string();
            fs::copy_file(entry.path(), tmp + "/" + stem + ".UF");
            fs::copy_file(entry.path(), tmp + "/" + stem + ".PF");
            ++planted;
        }
    ASSERT_GE(planted, 3); // its data, index and access files
}

// A component only another user's files in the temporary folder hold is no component of the
// job: a description naming it is refused by its line, the listing does not show it, and a job
// of the system's components comes out as it does without those files.
TEST(TavjobTempFolder, ComponentFilesLeftInTheTemporaryFolderAreNotRead)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string tmp = home.makeDir("tmp");
    plantForeignComponent(home, work, tmp);
    const auto planted = treeOf(tmp);
    const std::string in = "TMPDIR=\"" + tmp + "\" ";
    std::string out;

    home.writeFile("work/named.txt",
                   "job NAMED\ncomponents Foreignol methane\nmodel 3 3\n" + Flash);
    EXPECT_EQ(runIn(home, work, in + "tavjob named.txt NAMED", out), 1) << out;
    EXPECT_NE(out.find("named.txt, line 2: no component of the system database is called "
                       "\"Foreignol\""),
              std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists(work + "/NAMED"));

    EXPECT_EQ(runIn(home, work, in + "tavjob --components Foreignol", out), 0) << out;
    EXPECT_EQ(out.find("8001"), std::string::npos) << out;
    EXPECT_NE(out.find("no component's name, formula or synonym holds \"Foreignol\""),
              std::string::npos)
        << out;

    // The same job written without the files and with them: the same files, the same run.
    home.writeFile("work/sys.txt", "job SYS\ncomponents methane ethane\nmodel 3 3\n" + Flash);
    ASSERT_EQ(runIn(home, work, "tavjob sys.txt SYS", out), 0) << out;
    const auto without = treeOf(work + "/SYS", false);
    fs::remove_all(work + "/SYS");
    ASSERT_EQ(runIn(home, work, in + "tavjob sys.txt SYS", out), 0) << out;
    EXPECT_EQ(treeOf(work + "/SYS", false), without);
    for (const auto& [name, bytes] : without)
        EXPECT_FALSE(name.ends_with(".UF")) << name;
    ASSERT_EQ(runIn(home, work, in + "VQ5 /R SYS", out), 0) << out;
    // Methane and ethane, 1 lbmol/h each, as the description gives them.
    const auto job = tav::test::readJob(work + "/SYS", "SYS");
    EXPECT_NEAR(job.streams.at(1).comp_flow[0], 1.0, 1e-9);
    EXPECT_NEAR(job.streams.at(1).comp_flow[1], 1.0, 1e-9);
    // The planted files are neither changed nor joined by any of the runs'.
    EXPECT_EQ(treeOf(tmp), planted);
}

// Every way a tavjob ends leaves the temporary folder as it found it.
TEST(TavjobTempFolder, NothingIsLeftInTheTemporaryFolder)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string tmp = home.makeDir("tmp");
    home.writeFile("work/ok.txt", "job OK\ncomponents methane ethane\nmodel 3 3\n" + Flash);
    home.writeFile("work/bad.txt", "job BAD\ncomponents methane nosuchthing\nmodel 3 3\n" + Flash);
    home.makeDir("work/THEIRS");
    home.writeFile("work/THEIRS/OK.STR", "another program's\n");
    const struct
    {
        const char* line;
        int status;
    } cases[] = {
        {"tavjob ok.txt OK", 0},            // written
        {"tavjob ok.txt OK", 0},            // rewritten
        {"tavjob bad.txt BAD", 1},          // a statement refused
        {"tavjob ok.txt THEIRS", 1},        // a folder that is not tavjob's
        {"tavjob --components methane", 0}, // a listing
        {"tavjob --components zzzzqqq", 0}, // a listing that finds nothing
        {"tavjob --parameters FLAS", 0},    // the parameter tables
        {"tavjob ok.txt", 2},               // a wrong command line
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(runIn(home, work, "TMPDIR=\"" + tmp + "\" " + c.line, out), c.status)
            << c.line << "\n"
            << out;
        EXPECT_TRUE(fs::is_empty(tmp)) << c.line;
    }
    EXPECT_TRUE(fs::exists(work + "/OK/OK.STR"));
}

// A temporary folder in which the run cannot make its own folder is named, and nothing is
// written: not the job folder, and not a folder elsewhere instead.
TEST(TavjobTempFolder, ATemporaryFolderThatCannotBeUsedFailsByName)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ok.txt", "job OK\ncomponents methane ethane\nmodel 3 3\n" + Flash);
    const std::string file = home.writeFile("plain-file", "not a folder\n");
    const std::string readOnly = home.makeDir("read-only");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<std::string> folders = {home.path() + "/missing", file};
    // A folder without write permission stops every user but the superuser.
    if (::geteuid() != 0)
        folders.push_back(readOnly);
    for (const std::string& tmp : folders) {
        for (const char* line : {"tavjob ok.txt OK", "tavjob --components methane"}) {
            std::string out;
            EXPECT_EQ(runIn(home, work, "TMPDIR=\"" + tmp + "\" " + line, out), 1) << out;
            EXPECT_NE(out.find("tavjob: No private folder for the component database can be "
                               "made in " +
                               tmp + " ("),
                      std::string::npos)
                << out;
            EXPECT_EQ(out.find("methane"), std::string::npos) << out;
            EXPECT_FALSE(fs::exists(work + "/OK")) << tmp;
        }
    }
    EXPECT_FALSE(fs::exists(home.path() + "/missing"));
    fs::permissions(readOnly, fs::perms::owner_all);
}

} // namespace tempfolder
