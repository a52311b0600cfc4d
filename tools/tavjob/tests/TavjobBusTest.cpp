// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job tavjob wrote, driven over the session bus as a client drives it: a work folder whose
/// settings file is no settings file is refused when it is switched to, and a time scale of
/// minus zero is stored as the scale 0.
#include "platform/Files.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace onthebus {

namespace fs = std::filesystem;
using tav::test::runIn;

std::map<std::string, std::string> filesOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string bytes;
        if (entry.is_regular_file() && tav::readFile(entry.path().string(), bytes))
            files[fs::relative(entry.path(), folder).string()] = bytes;
    }
    return files;
}

TEST(TavjobOnTheBus, AWorkFolderNoJobOpensIsRefusedAndMinusZeroIsTheScaleZero)
{
    if (std::system("command -v dbus-run-session >/dev/null && command -v busctl >/dev/null") != 0)
        GTEST_SKIP() << "no session bus tools (dbus-run-session, busctl)";
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", "job FT\ncomponents methane ethane\nmodel 3 3\n"
                                  "stream 1 T 300K P 30bar flows 1 1\n"
                                  "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n");
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob ft.txt MINUS", out), 0) << out;
    ASSERT_EQ(runIn(home, work, "tavjob ft.txt PLUS", out), 0) << out;
    // A work folder whose settings file holds bytes no settings file holds.
    std::string garbage = "[Work]\nA=1\n";
    for (int k = 0; k < 64; ++k)
        garbage += char((k * 37 + 5) % 256);
    home.writeFile("work/BAD/TVRNWORK.CFG", garbage);
    const auto bad = filesOf(work + "/BAD");
    home.writeFile("work/bus.sh",
                   "export QT_QPA_PLATFORM=offscreen\n"
                   "VQ5 /Automation > server.log 2>&1 &\n"
                   "server=$!\n"
                   "for i in $(seq 500); do busctl --user status TAVRINO.VBServer >/dev/null "
                   "2>&1 && break; sleep 0.02; done\n"
                   "o=$(busctl --user call TAVRINO.VBServer /TAVRINO/VBServer "
                   "TAVRINO.VBServer.Factory CreateObject | cut -d'\"' -f2)\n"
                   "c() { echo \"$1: $(busctl --user call TAVRINO.VBServer \"$o\" "
                   "TAVRINO.VBServer.Object \"$@\" 2>&1)\"; }\n"
                   "c LoadJob s \"$PWD/MINUS/FT\"\nc OTSSetTimeScale d -- -0\nc RunJob\n"
                   "c LoadJob s \"$PWD/PLUS/FT\"\nc OTSSetTimeScale d 0\nc RunJob\n"
                   "c GetWorkDir\n"
                   "c SwitchWorkDir s \"$PWD/BAD\"\n"
                   "c GetWorkDir\n"
                   "c Release\n"
                   // The released server ends by itself; one still there after 10 s is ended.
                   "for i in $(seq 500); do kill -0 $server 2>/dev/null || break; sleep 0.02; "
                   "done\n"
                   "kill $server 2>/dev/null; wait $server\n");
    ASSERT_EQ(runIn(home, work, "timeout 60 dbus-run-session -- sh bus.sh", out), 0) << out;
    // The switch fails by name, the work folder kept and its settings file byte for byte.
    EXPECT_NE(out.find("SwitchWorkDir: " + work + "/BAD/TVRNWORK.CFG is not a settings file"),
              std::string::npos)
        << out;
    const std::size_t first = out.find("GetWorkDir: "), second = out.rfind("GetWorkDir: ");
    ASSERT_NE(first, second) << out;
    EXPECT_EQ(out.substr(first, out.find('\n', first) - first),
              out.substr(second, out.find('\n', second) - second));
    EXPECT_EQ(filesOf(work + "/BAD"), bad);
    // Minus zero and zero set the same scale: the two jobs' settings files are one.
    for (const char* said : {"OTSSetTimeScale: n 1", "RunJob: b true"}) {
        const std::size_t at = out.find(said);
        EXPECT_NE(at, std::string::npos) << said << "\n" << out;
        EXPECT_NE(out.find(said, at + 1), std::string::npos) << said << "\n" << out;
    }
    std::string minus, plus;
    ASSERT_TRUE(tav::readFile(work + "/MINUS/FT.TLK", minus));
    ASSERT_TRUE(tav::readFile(work + "/PLUS/FT.TLK", plus));
    EXPECT_EQ(minus, plus);
    EXPECT_EQ(minus.find("-0.0"), std::string::npos);
}

// After a client loaded a job, the user puts an entry of their own under the name of the job's
// change record (a folder holding a journal, a file, a link to a folder elsewhere). Every call
// that would write the job (a run, a run of units, a dynamic run, the write-back as the next job
// is loaded or the object released) fails and names that entry, and nothing of the folder, of
// the user's entry or of the folder the link names is written. Moved away, the job runs.
TEST(TavjobOnTheBus, AUsersEntryUnderTheChangesNameIsRefusedByEveryWriter)
{
    if (std::system("command -v dbus-run-session >/dev/null && command -v busctl >/dev/null") != 0)
        GTEST_SKIP() << "no session bus tools (dbus-run-session, busctl)";
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", "job FT\ncomponents methane ethane\nmodel 3 3\n"
                                  "stream 1 T 300K P 30bar flows 1 1\n"
                                  "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n");
    std::string out;
    const struct
    {
        const char* job;
        const char* make; ///< the shell line that makes the user's entry in the folder
        const char* kind; ///< the entry as the refusal names it
        const char* call; ///< a second writing call after RunJob
    } cases[] = {
        {"FOLD", "mkdir FOLD/.FT.change; echo 'my own notes' > FOLD/.FT.change/journal", "a folder",
         "SSRunAllUnits"},
        {"FILE", "echo mine > FILE/.FT.change", "a file", "SSRunSelectedUnits an 1 1"},
        {"LINK", "ln -s \"$PWD/outside\" LINK/.FT.change", "a symbolic link", "DynamicRunAllSteps"},
    };
    home.writeFile("work/outside/journal", "the user's folder elsewhere\n");
    std::string calls;
    for (const auto& c : cases) {
        ASSERT_EQ(runIn(home, work, std::string("tavjob ft.txt ") + c.job, out), 0) << out;
        calls += std::string("c LoadJob s \"$PWD/") + c.job + "/FT\"\nc ShowRunTimeMessages\n" +
                 c.make + "\nc RunJob\nc " + c.call + "\n";
    }
    std::map<std::string, std::map<std::string, std::string>> before;
    for (const auto& c : cases)
        before[c.job] = filesOf(work + "/" + c.job);
    before["FOLD"][".FT.change/journal"] = "my own notes\n";
    before["FILE"][".FT.change"] = "mine\n";
    before["outside"] = filesOf(work + "/outside");
    home.writeFile("work/bus.sh",
                   "export QT_QPA_PLATFORM=offscreen\n"
                   "VQ5 /Automation > server.log 2>&1 &\n"
                   "server=$!\n"
                   "for i in $(seq 500); do busctl --user status TAVRINO.VBServer >/dev/null "
                   "2>&1 && break; sleep 0.02; done\n"
                   "o=$(busctl --user call TAVRINO.VBServer /TAVRINO/VBServer "
                   "TAVRINO.VBServer.Factory CreateObject | cut -d'\"' -f2)\n"
                   "c() { echo \"$1: $(busctl --user call TAVRINO.VBServer \"$o\" "
                   "TAVRINO.VBServer.Object \"$@\" 2>&1)\"; }\n" +
                       calls +
                       "c Release\n"
                       "for i in $(seq 500); do kill -0 $server 2>/dev/null || break; sleep 0.02; "
                       "done\n"
                       "kill $server 2>/dev/null; wait $server\n");
    ASSERT_EQ(runIn(home, work, "timeout 60 dbus-run-session -- sh bus.sh", out), 0) << out;
    // Each load answers true: the job it closes is left as its files hold it, and said so.
    std::size_t loads = 0;
    for (std::size_t at = out.find("LoadJob: b true"); at != std::string::npos;
         at = out.find("LoadJob: b true", at + 1))
        ++loads;
    EXPECT_EQ(loads, 3u) << out;
    EXPECT_EQ(out.find("Run completed"), std::string::npos) << out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        const std::string refusal = "The job cannot be run: " + work + "/" + c.job +
                                    "/.FT.change, where a save or run keeps the job's files "
                                    "while it writes them, is taken by " +
                                    c.kind;
        const std::size_t first = out.find(refusal);
        EXPECT_NE(first, std::string::npos) << out;
        EXPECT_NE(out.find(refusal, first + 1), std::string::npos) << "the second call\n" << out;
        // The job's state is not written back over the user's entry as the next load closes it.
        if (c.job != std::string("LINK"))
            EXPECT_NE(out.find("The job " + work + "/" + c.job +
                               "/FT is closed without being "
                               "written back: " +
                               work + "/" + c.job + "/.FT.change"),
                      std::string::npos)
                << out;
        EXPECT_EQ(filesOf(work + "/" + c.job), before[c.job]);
    }
    EXPECT_EQ(filesOf(work + "/outside"), before["outside"]);
    // The entry moved away, the job is whole and runs.
    fs::rename(work + "/FOLD/.FT.change", work + "/users-folder");
    ASSERT_EQ(runIn(home, work, "VQ5 /R FOLD", out), 0) << out;
}

} // namespace onthebus
