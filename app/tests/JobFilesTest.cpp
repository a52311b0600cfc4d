// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job's files as one unit of change: VQ5 /R killed at every step of its writing leaves a job
/// that opens whole, as it was before the run or as the run left it; a job open in another
/// program is refused by name and left as it was; entries of a job folder that are not files
/// are refused at once.
#include "app/AutomationServer.h"
#include "app/tests/BatchJobs.h"
#include "basekit/SysSettings.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// Every file of a folder (its hidden files aside) with its bytes. Normalised, the folder's own
/// path in a file reads "<job>" and a time of day of the report "<time>", so that two runs of
/// one job in two folders compare alike.
std::map<std::string, std::string> jobFolderState(const std::string& folder,
                                                  bool normalised = false)
{
    static const std::regex time("[0-9]{2}/[0-9]{2}/[0-9]{4}  [0-9]{2}:[0-9]{2}:[0-9]{2}");
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.' || !entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (normalised) {
            for (std::size_t at; (at = bytes.find(folder)) != std::string::npos;)
                bytes.replace(at, folder.size(), "<job>");
            bytes = std::regex_replace(bytes, time, "<time>");
        }
        files[name] = std::move(bytes);
    }
    return files;
}

/// The names on which two folder states differ.
std::vector<std::string> stateDifferences(const std::map<std::string, std::string>& a,
                                          const std::map<std::string, std::string>& b)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end())
            names.push_back(name + " (only before)");
        else if (it->second != bytes)
            names.push_back(name);
    }
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            names.push_back(name + " (only after)");
    return names;
}

void copyJobFolder(const std::string& from, const std::string& to)
{
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

class JobFiles : public tav::test::BatchJobs
{
protected:
    void runKilledAtItsFileSteps(const std::string& code,
                                 const std::string& description,
                                 int stride,
                                 bool runBefore = false);
    /// Kills that left a warnings file of the property calculator in the folder: none, the
    /// report keeps them in memory.
    int warningsFilesLeft = 0;
};

/// Files of the job's folder that are not the job's: another job's (one whose code begins as
/// this job's does among them) and a user's. `when` tells two versions apart.
std::map<std::string, std::string> othersFiles(const std::string& when)
{
    std::map<std::string, std::string> files;
    for (const char* name : {"plant-data.txt", "NGCOOL.STR", "NGCOOL.doc", "NGCOOL_Last.STR",
                             "FLASHTRAIN2.TLK", "FLASHTRAIN_notes.txt"})
        files[name] = std::string(name) + " as the user left it " + when + "\n";
    return files;
}

/// Writes the other files into a folder, and into a state of it.
void putOthers(const std::string& folder,
               std::map<std::string, std::string>* state,
               const std::string& when)
{
    for (const auto& [name, bytes] : othersFiles(when)) {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
        if (state)
            (*state)[name] = bytes;
    }
}

// VQ5 /R is killed at its first, second, ... step of writing the job's files, until a run
// gets through them all. Each time the job is opened afterwards (its lock taken, as every
// program that writes it takes it first): its files are those from before the run, byte for
// byte, or those an uninterrupted run leaves (the report and the snapshot lists carry the time
// of the run: those are compared by name). A run made afterwards ends as the uninterrupted one.
//
// The folder holds another job's files and a user's, which the user and the other job change
// while the run is cut (here: after it was killed, before the job is opened again): the job's
// next opener puts back the job's own files and leaves every other file as it was then.
void JobFiles::runKilledAtItsFileSteps(const std::string& code,
                                       const std::string& description,
                                       int stride,
                                       bool runBefore)
{
    const std::string before = writeJob("BEFORE", description);
    // A job run once before: the run killed is its second, which appends to what the first
    // wrote.
    if (runBefore)
        ASSERT_EQ(vq5("\"" + before + "/" + code + ".vqx\" /R").status, 0);
    putOthers(before, nullptr, "before the run");
    std::map<std::string, std::string> old = jobFolderState(before);
    putOthers(before, &old, "while the run was cut");
    // An uninterrupted run, and a second one in a second folder: they differ in nothing but
    // the folder's path and the time of the report.
    const std::string firstRun = jobs + "/FIRST", secondRun = jobs + "/SECOND";
    copyJobFolder(before, firstRun);
    copyJobFolder(before, secondRun);
    ASSERT_EQ(vq5("\"" + firstRun + "/" + code + ".vqx\" /R").status, 0);
    ASSERT_EQ(vq5("\"" + secondRun + "/" + code + ".vqx\" /R").status, 0);
    std::map<std::string, std::string> after = jobFolderState(firstRun, true);
    ASSERT_EQ(stateDifferences(after, jobFolderState(secondRun, true)),
              std::vector<std::string> {});
    putOthers(before, nullptr, "before the run");
    putOthers(firstRun, &after, "while the run was cut");
    ASSERT_NE(stateDifferences(old, jobFolderState(firstRun)), std::vector<std::string> {})
        << "the run changed nothing";

    const std::string job = jobs + "/CUT";
    // Every step, or (TAV_TEST_KILL_EVERY=N, as scripts/kill-writers sets it) every N-th.
    if (const char* every = std::getenv("TAV_TEST_KILL_EVERY"))
        stride = std::max(1, std::atoi(every));
    int step = 1, oldStates = 0, newStates = 0, kills = 0;
    for (; step < 400; step += stride) {
        copyJobFolder(before, job);
        const tav::test::Outcome o =
            vq5("\"" + job + "/" + code + ".vqx\" /R", 60,
                "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) + " ");
        if (o.status != 128 + 9)
            break; // a run that got through every step
        ++kills;
        // A run killed while its report wrote a property table leaves no scratch file of its
        // warnings: they are kept in memory.
        warningsFilesLeft += fs::exists(job + "/$PROPMSG") ? 1 : 0;
        putOthers(job, nullptr, "while the run was cut");
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(job + "/" + code, why)) << why;
        const std::map<std::string, std::string> now = jobFolderState(job);
        const std::vector<std::string> fromOld = stateDifferences(old, now);
        const std::vector<std::string> fromNew = stateDifferences(after, jobFolderState(job, true));
        EXPECT_TRUE(fromOld.empty() || fromNew.empty())
            << "killed at step " << step << ": a mix of both states; unlike the state before: "
            << testing::PrintToString(fromOld)
            << "; unlike the state after: " << testing::PrintToString(fromNew);
        oldStates += fromOld.empty() ? 1 : 0;
        newStates += fromNew.empty() && !fromOld.empty() ? 1 : 0;
        // Opening the job says which state it found.
        const std::string said =
            fromOld.empty()
                ? "Job " + code +
                      ": the program that last saved or ran it ended in the "
                      "middle of writing its files; the job is opened as it was before "
                      "that save or run ("
                : "Job " + code +
                      ": the program that last saved or ran it ended before "
                      "it had tidied up; its files had all been written, and the job is "
                      "opened as it left them.";
        EXPECT_EQ(lock.recovered().substr(0, said.size()), said) << "killed at step " << step;
        EXPECT_FALSE(fs::exists(job + "/." + code + ".change")) << "killed at step " << step;
        EXPECT_FALSE(fs::exists(job + "/$PROPMSG")) << "killed at step " << step;
        lock.release();
    }
    EXPECT_GT(step, 10) << "the run wrote its files in too few steps to be a test";
    EXPECT_LT(step, 400) << "the run never got through its steps";
    EXPECT_EQ(oldStates + newStates, kills);
    EXPECT_GT(oldStates, 0);
    // A job opened after a cut run runs as any job.
    copyJobFolder(before, job);
    (void)vq5("\"" + job + "/" + code + ".vqx\" /R", 60,
              "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step / 2) + " ");
    putOthers(job, nullptr, "while the run was cut");
    const tav::test::Outcome rerun = vq5("\"" + job + "/" + code + ".vqx\" /R");
    EXPECT_EQ(rerun.status, 0) << rerun.out;
    EXPECT_NE(rerun.out.find("Job " + code +
                             ": the program that last saved or ran it ended in the "
                             "middle of writing its files; the job is opened as it was before "
                             "that save or run"),
              std::string::npos)
        << rerun.out;
    EXPECT_EQ(stateDifferences(after, jobFolderState(job, true)), std::vector<std::string> {});
}

TEST_F(JobFiles, ARunKilledAtAnyFileStepLeavesTheJobWhole)
{
    runKilledAtItsFileSteps("FLASHTRAIN", tav::test::FlashTrain, 1);
    // The report's stream property table was among the steps killed.
    EXPECT_EQ(warningsFilesLeft, 0);
}

// The same for the second run of a dynamic job, which goes on from the time the first reached
// and appends to the recorded streams' histories: they are put back with the rest of the job's
// files.
TEST_F(JobFiles, ADynamicRunKilledAtItsFileStepsLeavesTheJobWhole)
{
    runKilledAtItsFileSteps("RAMPED",
                            "job RAMPED\n"
                            "components 2 3 4 6\n"
                            "model 3 3\n"
                            "stream 1 T 560 P 410 flows 5 25 40 30\n"
                            "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=0 11=0 12=1 "
                            "13=10000 31=100 32=110 33=110\n"
                            "unit 2 FLAS in 2 out 3 4 set 2=2 3=500 4=300\n"
                            "dynamic\n"
                            "segment 20 step 1\n"
                            "record streams 2 3 4\n"
                            "runmode dynamic from steady\n",
                            3);
}

// A run without room for its files (a file size limit stands for a full disk, a quota or a
// failing disk) fails by name and leaves every file of the folder, the other job's and the
// user's among them, byte for byte as before the run, with no change left behind; with room
// it runs as any run. A job refused at its opening (its stream records damaged) writes nothing.
TEST_F(JobFiles, ARunWithoutRoomForItsFilesLeavesTheFolderAsItWas)
{
    const std::string before = writeJob("BEFORE", tav::test::FlashTrain);
    ASSERT_EQ(vq5("/R \"" + before + "\"").status, 0);
    putOthers(before, nullptr, "before the run");
    const std::string run = "/FLASHTRAIN.vqx\" /R";
    const std::map<std::string, std::string> old = jobFolderState(before);
    const std::string job = jobs + "/FULL";
    int refused = 0;
    for (const int blocks : {2, 8, 16, 24, 100000}) {
        SCOPED_TRACE(std::to_string(blocks) + " blocks");
        copyJobFolder(before, job);
        const tav::test::Outcome o =
            vq5("\"" + job + run, 60, "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; ");
        if (o.status == 0) {
            EXPECT_NE(stateDifferences(old, jobFolderState(job)), std::vector<std::string> {});
            continue;
        }
        ++refused;
        // Refused before it begins (its old files cannot be kept), or put back.
        EXPECT_TRUE(o.status == 3 || o.status == 6) << o.out;
        EXPECT_NE(o.out.find(o.status == 3
                                 ? "nothing of the job was written or removed. Nothing was run."
                                 : "The job's files were put back as they were before the run."),
                  std::string::npos)
            << o.out;
        EXPECT_EQ(stateDifferences(old, jobFolderState(job)), std::vector<std::string> {});
        EXPECT_FALSE(fs::exists(job + "/.FLASHTRAIN.change"));
    }
    EXPECT_GE(refused, 3);

    copyJobFolder(before, job);
    std::string bytes;
    ASSERT_TRUE(tav::readFile(job + "/FLASHTRAIN.STR", bytes));
    ASSERT_TRUE(tav::writeFileAtomic(job + "/FLASHTRAIN.STR", bytes + "12345"));
    fs::remove(job + "/FLASHTRAIN.COP");
    const std::map<std::string, std::string> damaged = jobFolderState(job);
    EXPECT_EQ(vq5("\"" + job + run).status, 3);
    // Nothing of the job is changed; the damaged file's bytes are kept beside it, as the
    // refusal says. The earlier run's summary says the refusal and its report is gone (its
    // tables stay: the folder holds other jobs too).
    EXPECT_EQ(stateDifferences(damaged, jobFolderState(job)),
              (std::vector<std::string> {"ErrSum.Txt", "FLASHTRAIN.doc (only before)",
                                         "FLASHTRAIN.STR.damaged (only after)"}));
    std::string summary;
    ASSERT_TRUE(tav::readFile(job + "/ErrSum.Txt", summary));
    EXPECT_NE(summary.find(job + "/FLASHTRAIN.STR"), std::string::npos) << summary;
    std::string kept;
    ASSERT_TRUE(tav::readFile(job + "/FLASHTRAIN.STR.damaged", kept));
    EXPECT_EQ(kept, bytes + "12345");
}

// A file-size limit the program meets by itself (the shell leaves the limit's signal as it is)
// fails the write that meets it, never the program: the run ends with exit 6 naming the file,
// and every file of the folder, another job's and the user's among them, is as before the run,
// with no change left behind, at every limit from one below the change's own record of what it
// writes up to one only the report passes. A tower's profile, written through the C file
// library as the tower ends, is the write named: a record a stage of its temperature, pressure,
// a 1 and the vapour and liquid flows of the 4 components, 3 + 2 x 4 = 11 floats of 4 bytes, so
// 100 stages are 4400 bytes, past a limit of 6 blocks (of 512 bytes, as the tests' shell counts
// them: 3072 bytes) that every file written before it stays within (the largest, the snapshot's
// copy of the stream records, holds 3 records of 958 bytes).
TEST_F(JobFiles, AFileSizeLimitFailsTheRunByNameAndPutsTheJobBack)
{
    struct Case
    {
        const char* code;
        std::string description;
        std::vector<int> blocks;
        const char* named; ///< the file the failure names at the last limit ("" any)
    };
    const Case cases[] = {
        {"FLASHTRAIN", tav::test::FlashTrain, {1, 2, 3, 4, 6}, ""},
        {"TWRJ",
         "job TWRJ\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 TOWR in 1 out 2 3 set 2=100 3=50 12=400 13=5 14=5 15=1 198=1 16=4 17=20 21=4 "
         "22=70\n",
         {6},
         "/TWRJ.400: File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string fresh = writeJob(std::string(c.code) + "_FRESH", c.description);
        putOthers(fresh, nullptr, "before the run");
        const std::map<std::string, std::string> old = jobFolderState(fresh);
        const std::string job = jobs + "/" + c.code + "_LIMITED";
        const std::string run = "\"" + job + "/" + c.code + ".vqx\" /R";
        if (std::string(c.code) == "TWRJ") {
            copyJobFolder(fresh, job);
            ASSERT_EQ(vq5(run, 120).status, 0);
            EXPECT_EQ(fs::file_size(job + "/TWRJ.400"), 4400u);
        }
        for (const int blocks : c.blocks) {
            SCOPED_TRACE(std::to_string(blocks) + " blocks");
            copyJobFolder(fresh, job);
            const tav::test::Outcome o =
                vq5(run, 120, "ulimit -f " + std::to_string(blocks) + "; ");
            // Refused before it begins (its old files cannot be kept), or put back.
            ASSERT_TRUE(o.status == 3 || o.status == 6) << o.out;
            EXPECT_NE(
                o.out.find(o.status == 3
                               ? "nothing of the job was written or removed. Nothing was run."
                               : "The job's files were put back as they were before the run."),
                std::string::npos)
                << o.out;
            if (o.status == 6)
                EXPECT_NE(o.out.find(job + "/" + c.code + "."), std::string::npos) << o.out;
            if (*c.named)
                EXPECT_NE(o.out.find(job + c.named), std::string::npos) << o.out;
            EXPECT_EQ(stateDifferences(old, jobFolderState(job)), std::vector<std::string> {});
            EXPECT_FALSE(fs::exists(job + "/." + c.code + ".change"));
        }
        // The next run, without the limit, finds the job as it was and runs it.
        EXPECT_EQ(vq5(run, 120).status, 0);
    }
}

// The user's files named after the job, of kinds no program writes, are no part of the job: a
// run (and the next, which clears the last run's snapshot) leaves them byte for byte.
// Also a user's files named as the run's scratch files were named, named as the kept case in
// other letters (the run writes and replaces the kept case by its exact names alone, and only
// the kinds it keeps: never a report), named as the job's files in an extension of mixed
// letters, and a user's folder named as a change's finished folder: each keeps every byte, and
// the kept case is written whole under its own names beside them.
TEST_F(JobFiles, TheUsersFilesUnderTheJobsNameAreLeftByRuns)
{
    const std::string job = writeJob("MINE", tav::test::FlashTrain);
    const std::map<std::string, std::string> users = {
        {"FLASHTRAIN.txt", "the description\n"},
        {"FLASHTRAIN.bak", "a copy\n"},
        {"FLASHTRAIN_Last.mine", "mine\n"},
        {"FLASHTRAIN_Last.txt", "last notes\n"},
        {"FLASHTRAIN_Time0.notes", "notes\n"},
        {"$PROPMSG", "my own notes, keep me\n"},
        {"00dist.tmp", "my column notes\n"},
        {"$$$TPFILE", "my points\n"},
        {"FLASHTRAIN_last.STR", "my precious\n"},
        {"flashtrain_Last.STR", "my precious too\n"},
        {"FLASHTRAIN_LAST.doc", "a report of mine\n"},
        {"FLASHTRAIN_LAST.DOC", "another\n"},
        {"FLASHTRAIN_Last.doc", "the last report, kept by hand\n"},
        {"FLASHTRAIN.Xml", "mixed letters\n"}};
    for (const auto& [name, bytes] : users)
        std::ofstream(job + "/" + name, std::ios::binary) << bytes;
    const std::string made = job + "/.FLASHTRAIN.change.made";
    fs::create_directory(made);
    std::ofstream(made + "/mine.txt", std::ios::binary) << "mine\n";
    for (int run = 1; run <= 2; ++run) {
        const tav::test::Outcome o = vq5("\"" + job + "/FLASHTRAIN.vqx\" /R");
        ASSERT_EQ(o.status, 0) << o.out;
        const std::map<std::string, std::string> now = jobFolderState(job);
        for (const char* kept : {"FLASHTRAIN_Last.STR", "FLASHTRAIN_Last.EQS",
                                 "FLASHTRAIN_Last.SNC", "FLASHTRAIN_Last.TLK"})
            EXPECT_TRUE(now.count(kept)) << kept << ": run " << run << " kept no whole snapshot";
        EXPECT_FALSE(now.count("FLASHTRAIN_Last.Xml")) << "a user's file copied into the kept case";
        for (const auto& [name, bytes] : users)
            EXPECT_EQ(now.count(name) ? now.at(name) : "(gone)", bytes) << name << ", run " << run;
        std::string mine;
        EXPECT_TRUE(tav::readFile(made + "/mine.txt", mine) && mine == "mine\n") << "run " << run;
    }
}

// The report's CSV tables replace their files whole: a user's backup of the folder made by hard
// links keeps every byte (the tables were opened in place and emptied, cutting the backup's
// names of them), and a table that is a link to a user's file out of the folder leaves that
// file as it was, the link replaced by the run's table.
TEST_F(JobFiles, TheReportsTablesReachNoOtherNameOfTheirFiles)
{
    const std::string job = writeJob("LINKED", tav::test::FlashTrain);
    ASSERT_EQ(vq5("\"" + job + "/FLASHTRAIN\" /R").status, 0);
    const std::map<std::string, std::string> first = jobFolderState(job);
    for (const char* table : {"TOPOLOGY.CSV", "STREAMS.CSV", "UOPS.CSV", "CONVERGE.CSV"})
        ASSERT_GT(first.count(table) ? first.at(table).size() : 0u, 20u) << table;
    const std::string backup = home.path() + "/backup", outside = home.makeDir("outside");
    ASSERT_EQ(run("cp -al \"" + job + "\" \"" + backup + "\"").status, 0);
    const std::string mine = outside + "/my-units.csv";
    fs::rename(job + "/UOPS.CSV", mine);
    fs::create_symlink(mine, job + "/UOPS.CSV");
    const std::map<std::string, std::string> kept = jobFolderState(backup);
    const tav::test::Outcome o = vq5("\"" + job + "/FLASHTRAIN\" /R");
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_EQ(stateDifferences(kept, jobFolderState(backup)), std::vector<std::string> {});
    std::string bytes;
    ASSERT_TRUE(tav::readFile(mine, bytes));
    EXPECT_EQ(bytes, first.at("UOPS.CSV"));
    EXPECT_FALSE(fs::is_symlink(job + "/UOPS.CSV"));
    // The run of the same job writes the same tables (its rows, from converged streams, may
    // differ in a last digit): their header rows and their number of rows.
    const std::map<std::string, std::string> second = jobFolderState(job);
    const auto shape = [](const std::string& table) {
        return std::make_pair(table.substr(0, table.find('\n')),
                              std::count(table.begin(), table.end(), '\n'));
    };
    for (const char* table : {"TOPOLOGY.CSV", "STREAMS.CSV", "UOPS.CSV"})
        EXPECT_EQ(shape(second.count(table) ? second.at(table) : "(gone)"), shape(first.at(table)))
            << table;
}

/// Gives every file of a job's folder a second name in `outside` (as a user's backup made by
/// hard links names them), and the job's lock file and the folder mark's lock the names of a
/// user's own notes: the user's files and the bytes each holds.
std::map<std::string, std::string> linkEveryFileOut(const std::string& job,
                                                    const std::string& outside)
{
    std::map<std::string, std::string> users;
    fs::remove_all(outside);
    fs::create_directories(outside);
    for (const auto& [name, bytes] : jobFolderState(job)) {
        const std::string mine = outside + "/" + name;
        EXPECT_EQ(::link((job + "/" + name).c_str(), mine.c_str()), 0) << name;
        users[mine] = bytes;
    }
    for (const std::string& lock : {tav::JobLock::lockFileOf(job + "/FLASHTRAIN"),
                                    tav::JobLock::lockFileOf(job + "/" + tav::JobFolderMark)}) {
        const std::string notes = outside + "/notes" + std::to_string(users.size()) + ".txt";
        std::ofstream(notes, std::ios::binary) << "the user's notes, not a lock\n";
        users[notes] = "the user's notes, not a lock\n";
        fs::remove(lock);
        EXPECT_EQ(::link(notes.c_str(), lock.c_str()), 0) << lock;
    }
    return users;
}

/// The user's files whose bytes differ from those they held.
std::vector<std::string> changedFiles(const std::map<std::string, std::string>& users)
{
    std::vector<std::string> changed;
    for (const auto& [path, bytes] : users) {
        std::string now;
        if (!tav::readFile(path, now) || now != bytes)
            changed.push_back(path);
    }
    return changed;
}

// A job run once (its records, settings, report, tables, snapshot and run summary) whose every
// file has a second name out of its folder, a user's backup made by hard links, and whose lock
// files are second names of a user's notes: a run (VQ5 /R), a run killed at its file steps and
// put back, and a rewrite of the job (tavjob) write the job's files as files of their own, and
// each of the user's files keeps every byte. A lock file that is a symbolic link to the notes is
// refused by name, the notes as they were.
TEST_F(JobFiles, NoWriterOfTheJobReachesAUsersFileThroughAnotherName)
{
    const std::string job = writeJob("LINKS", tav::test::FlashTrain);
    ASSERT_EQ(vq5("\"" + job + "/FLASHTRAIN\" /R").status, 0);
    const std::string outside = home.path() + "/mine";
    const struct
    {
        const char* writer;
        std::function<tav::test::Outcome()> write;
    } writers[] = {
        {"VQ5 /R", [&] { return vq5("\"" + job + "/FLASHTRAIN\" /R"); }},
        {"VQ5 /R killed at its fourth file step",
         [&] {
             vq5("\"" + job + "/FLASHTRAIN\" /R", 300, "TAV_TEST_KILL_AT_FILE_STEP=4 ");
             return vq5("\"" + job + "/FLASHTRAIN\" /R");
         }},
        {"tavjob", [&] { return tavjob("LINKS", tav::test::FlashTrain); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.writer);
        const std::map<std::string, std::string> users = linkEveryFileOut(job, outside);
        ASSERT_GT(users.size(), 12u);
        const tav::test::Outcome o = w.write();
        EXPECT_EQ(o.status, 0) << o.out;
        EXPECT_EQ(changedFiles(users), std::vector<std::string> {});
        for (const auto& [name, bytes] : jobFolderState(job)) {
            struct stat st
            {
            };
            ASSERT_EQ(::stat((job + "/" + name).c_str(), &st), 0);
            const auto mine = users.find(outside + "/" + name);
            if (st.st_nlink > 1)
                EXPECT_TRUE(mine != users.end() && mine->second == bytes)
                    << name << " shares its bytes with another file";
        }
    }
    const std::string notes = outside + "/notes.txt";
    std::ofstream(notes, std::ios::binary) << "the user's notes\n";
    const std::string lock = tav::JobLock::lockFileOf(job + "/FLASHTRAIN");
    fs::remove(lock);
    fs::create_symlink(notes, lock);
    const tav::test::Outcome refused = vq5("\"" + job + "/FLASHTRAIN\" /R");
    EXPECT_EQ(refused.status, 3) << refused.out;
    EXPECT_NE(refused.out.find("is a link to another file"), std::string::npos) << refused.out;
    EXPECT_EQ(changedFiles({{notes, "the user's notes\n"}}), std::vector<std::string> {});
}

// The job's folder moved away while VQ5 /R writes it (the run stopped at one of its file steps
// meanwhile), and a backup copy of the job (other data, a user's file) put at its path, or
// nothing: the run writes nothing under the path once it names another folder, fails by name,
// and puts the job back in its own folder wherever that now is. The backup keeps every byte
// (the run never locked it), and no folder is made at the old path.
TEST_F(JobFiles, AJobFolderMovedDuringItsRunLeavesTheFolderPutInItsPlaceAsItWas)
{
    const std::string before = writeJob("MOVEDBEFORE", tav::test::FlashTrain);
    ASSERT_EQ(vq5("\"" + before + "/FLASHTRAIN\" /R").status, 0);
    const std::string backup = writeJob("MOVEDBACKUP", tav::test::FlashTrain);
    ASSERT_EQ(vq5("\"" + backup + "/FLASHTRAIN\" /R").status, 0);
    std::ofstream(backup + "/plant-data.txt", std::ios::binary) << "the user's data\n";
    const std::map<std::string, std::string> old = jobFolderState(before);
    const std::map<std::string, std::string> kept = jobFolderState(backup);
    const std::string job = jobs + "/MOVED", away = jobs + "/MOVED_old";
    const struct
    {
        int step;
        bool backupPut;
    } cases[] = {{3, true}, {12, true}, {30, true}, {12, false}, {24, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stopped at file step " + std::to_string(c.step) +
                     (c.backupPut ? ", a backup put at its path" : ", nothing at its path"));
        fs::remove_all(away);
        copyJobFolder(before, job);
        const std::string put =
            c.backupPut ? "cp -a \"" + backup + "\" \"" + job + "\"; " : std::string();
        const tav::test::Outcome o =
            run("( TAV_TEST_STOP_AT_FILE_STEP=" + std::to_string(c.step) +
                " \"" TAV_PROGRAM_DIR "/VQ5\" \"" + job +
                "/FLASHTRAIN\" /R & p=$!; for i in $(seq 1000); do "
                "grep -q '^State:.*T' /proc/$p/status 2>/dev/null && break; sleep 0.01; done; "
                "mv \"" +
                job + "\" \"" + away + "\"; " + put + "kill -CONT $p; wait $p; echo status=$? )");
        EXPECT_NE(o.out.find("status=6"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find("was moved"), std::string::npos) << o.out;
        EXPECT_EQ(stateDifferences(old, jobFolderState(away)), std::vector<std::string> {});
        EXPECT_FALSE(fs::exists(away + "/.FLASHTRAIN.change")) << "a change left in the job";
        if (c.backupPut)
            EXPECT_EQ(stateDifferences(kept, jobFolderState(job)), std::vector<std::string> {});
        else {
            EXPECT_FALSE(fs::exists(job)) << "a folder made at the old path";
            EXPECT_NE(o.out.find("nothing was made at " + job + "/"), std::string::npos) << o.out;
        }
        fs::remove_all(job);
    }
}

// A job run through a link to its folder, the link re-pointed to another job's folder while the
// run is stopped at one of its file steps: the run writes nothing into that other folder (it
// holds no lock there), fails, and leaves its own job as it was. Every file of both folders is
// compared with its state before the run.
TEST_F(JobFiles, AJobRunThroughALinkRepointedToAnotherJobWritesNothingThere)
{
    const std::string before = writeJob("LINKBEFORE", tav::test::FlashTrain);
    ASSERT_EQ(vq5("\"" + before + "/FLASHTRAIN\" /R").status, 0);
    std::string variant = tav::test::FlashTrain;
    variant.replace(variant.find("T 250K"), 6, "T 240K");
    const std::string other = writeJob("LINKOTHER", variant);
    ASSERT_EQ(vq5("\"" + other + "/FLASHTRAIN\" /R").status, 0);
    const std::map<std::string, std::string> old = jobFolderState(before);
    const std::map<std::string, std::string> kept = jobFolderState(other);
    const std::string job = jobs + "/LINKED", link = jobs + "/LINK";
    for (const int step : {3, 12, 24}) {
        SCOPED_TRACE("stopped at file step " + std::to_string(step));
        fs::remove(link);
        copyJobFolder(before, job);
        fs::create_directory_symlink(job, link);
        const tav::test::Outcome o =
            run("( TAV_TEST_STOP_AT_FILE_STEP=" + std::to_string(step) +
                " \"" TAV_PROGRAM_DIR "/VQ5\" \"" + link +
                "/FLASHTRAIN\" /R & p=$!; for i in $(seq 1000); do "
                "grep -q '^State:.*T' /proc/$p/status 2>/dev/null && break; sleep 0.01; done; "
                "ln -sfn \"" +
                other + "\" \"" + link + "\"; kill -CONT $p; wait $p; echo status=$? )");
        EXPECT_EQ(o.out.find("status=0"), std::string::npos) << o.out;
        EXPECT_EQ(stateDifferences(kept, jobFolderState(other)), std::vector<std::string> {});
        EXPECT_EQ(stateDifferences(old, jobFolderState(job)), std::vector<std::string> {});
        fs::remove_all(job);
    }
}

// The same job opened and run by a client of the automation server (its lock taken as the job
// is loaded, its files written under the run's change, and what the server holds written back
// as it closes): each of the user's files keeps every byte.
TEST_F(JobFiles, ABusClientsRunReachesNoUsersFileThroughAnotherName)
{
    const std::string job = writeJob("BUSLINKS", tav::test::FlashTrain);
    ASSERT_EQ(vq5("\"" + job + "/FLASHTRAIN\" /R").status, 0);
    const std::map<std::string, std::string> users = linkEveryFileOut(job, home.path() + "/mine");
    const std::string here = tav::currentDirectory();
    {
        FlushSysINIValues();
        tav::app::CTAVRINOVBServer server;
        ASSERT_TRUE(server.LoadJob(job + "/FLASHTRAIN"));
        EXPECT_EQ(changedFiles(users), std::vector<std::string> {}) << "as the job was loaded";
        EXPECT_EQ(server.SSRunAllUnits(), 0);
    }
    tav::setCurrentDirectory(here);
    EXPECT_EQ(changedFiles(users), std::vector<std::string> {});
}

// A journal of a change that does not name the job's files it kept (cut to its header, or not
// a journal at all) is refused by name: nothing is put back or removed, the change is kept for
// inspection, and the job is not run over it.
TEST_F(JobFiles, AJournalThatKeptNothingIsRefusedAndDeletesNothing)
{
    const std::string before = writeJob("JOURNAL", tav::test::FlashTrain);
    const std::map<std::string, std::string> files = jobFolderState(before);
    // Begun a day before the job's files were written.
    const std::string begun = std::to_string(std::time(nullptr) - 86400);
    for (const std::string& journal :
         {"tavrino job change 2\npid 1982\nbegun " + begun + " 0\n",
          "tavrino job change 2\npid 1982\nbegun " + begun + " 0\nmade FLASHTRAIN.STR\n",
          std::string("tavrino job change 2\npid 1"), std::string("\x89PNG garbage\n"),
          std::string()}) {
        const std::string job = jobs + "/J";
        copyJobFolder(before, job);
        fs::create_directory(job + "/.FLASHTRAIN.change");
        std::ofstream(job + "/.FLASHTRAIN.change/journal", std::ios::binary) << journal;
        const tav::test::Outcome o = vq5("\"" + job + "/FLASHTRAIN.vqx\" /R");
        EXPECT_EQ(o.status, 3) << testing::PrintToString(journal) << o.out;
        EXPECT_NE(o.out.find("Job FLASHTRAIN: the record of an unfinished save or run "
                             "(" +
                             job +
                             "/.FLASHTRAIN.change/journal) does not name the files "
                             "it kept"),
                  std::string::npos)
            << testing::PrintToString(journal) << o.out;
        EXPECT_EQ(stateDifferences(files, jobFolderState(job)), std::vector<std::string> {})
            << testing::PrintToString(journal);
        EXPECT_TRUE(fs::exists(job + "/.FLASHTRAIN.change/journal"));
    }
}

// A job another program holds open (here this test, holding the job's lock as the window does)
// is refused by VQ5 /R and by tavjob, naming that program, before anything of it is read or
// written; once the holder lets go, the run goes ahead.
TEST_F(JobFiles, ARunOfAJobOpenInAnotherProgramIsRefusedByName)
{
    const std::string job = writeJob("HELD", tav::test::FlashTrain);
    const std::map<std::string, std::string> files = jobFolderState(job);
    tav::JobLock lock;
    std::string why;
    ASSERT_TRUE(lock.take(job + "/FLASHTRAIN", why)) << why;
    const tav::test::Outcome refused = vq5("\"" + job + "\" /R");
    EXPECT_EQ(refused.status, 3) << refused.out;
    EXPECT_NE(refused.out.find("Job FLASHTRAIN cannot be opened: it is open in another program "
                               "(process " +
                               std::to_string(::getpid()) + ")."),
              std::string::npos)
        << refused.out;
    EXPECT_EQ(stateDifferences(files, jobFolderState(job)), std::vector<std::string> {});
    // tavjob writing the job again is refused alike: the holder would write its own state back.
    const tav::test::Outcome rewritten = tavjob("HELD", tav::test::FlashTrain);
    EXPECT_EQ(rewritten.status, 1) << rewritten.out;
    EXPECT_NE(rewritten.out.find("job FLASHTRAIN cannot be written: it is open in another "
                                 "program (process " +
                                 std::to_string(::getpid()) + ")."),
              std::string::npos)
        << rewritten.out;
    EXPECT_EQ(stateDifferences(files, jobFolderState(job)), std::vector<std::string> {});
    // The lock file's text is only what its last writer put there: another pid, one of no
    // process, a text with escape codes. The refusal names the process that holds the lock,
    // as the system's table of locks tells it, never the file's bytes.
    const std::string lockFile = tav::JobLock::lockFileOf(job + "/FLASHTRAIN");
    for (const std::string& text :
         {std::string("1\n"), std::string("99999999999999999999 \x1b[31mRED\n"),
          std::string("4194305\n")}) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::ofstream(lockFile, std::ios::binary) << text;
        const tav::test::Outcome forged = vq5("\"" + job + "\" /R");
        EXPECT_EQ(forged.status, 3) << forged.out;
        EXPECT_NE(forged.out.find("it is open in another program (process " +
                                  std::to_string(::getpid()) + ")."),
                  std::string::npos)
            << forged.out;
        EXPECT_EQ(forged.out.find('\x1b'), std::string::npos) << forged.out;
        EXPECT_EQ(forged.out.find("RED"), std::string::npos) << forged.out;
    }
    lock.release();
    const tav::test::Outcome ran = vq5("\"" + job + "\" /R");
    EXPECT_EQ(ran.status, 0) << ran.out;
}

// The record of a run killed half way (its change folder) meets a folder it was not made in,
// in each of the ways a user's copies and renames bring it there. Where the job came with it
// whole (the folder moved, or copied with its links and times at once) the job is put back as
// it was before the run; everywhere else the record is refused by name and every file of the
// folder keeps its bytes: the user's own file under the job's name, another job's, the user's
// data, and the folder the record was copied from.
TEST_F(JobFiles, ACutRunsRecordInAFolderItWasNotMadeInPutsBackItsJobOrTouchesNothing)
{
    const std::string before = writeJob("BEFORE", tav::test::FlashTrain);
    const std::map<std::string, std::string> old = jobFolderState(before);
    std::string other = tav::test::FlashTrain;
    other.replace(other.find("FLASHTRAIN"), 10, "OTHERJOB");
    const std::string shell = "cd \"" + jobs + "\" && ";
    enum class Expect
    {
        PutBack,
        Refused,
    };
    struct Way
    {
        const char* what;
        const char* commands; ///< from the jobs folder: CUT is the killed run's, T the target
        const char* job;      ///< the job then run in T
        Expect outcome;
    };
    const std::vector<Way> ways = {
        {"copied alone into another job's folder", "cp -a CUT/.FLASHTRAIN.change T/", "FLASHTRAIN",
         Expect::Refused},
        {"copied alone beside the user's file of the job's name",
         "echo \"the user's own\" > T/FLASHTRAIN.STR && cp -a CUT/.FLASHTRAIN.change T/",
         "FLASHTRAIN", Expect::Refused},
        {"copied with the job's settings, beside the user's streams file",
         "echo \"the user's own\" > T/FLASHTRAIN.STR && "
         "cp -a CUT/.FLASHTRAIN.change CUT/FLASHTRAIN.TLK T/",
         "FLASHTRAIN", Expect::Refused},
        {"copied with the job's settings, beside the user's file of a case the run wrote in place",
         "echo \"the user's own\" > T/FLASHTRAIN.OUT && "
         "cp -a CUT/.FLASHTRAIN.change CUT/FLASHTRAIN.TLK T/",
         "FLASHTRAIN", Expect::Refused},
        {"copied under the name of the folder's job",
         "cp -a CUT/.FLASHTRAIN.change T/.OTHERJOB.change", "OTHERJOB", Expect::Refused},
        {"its job renamed with it",
         "rm -rf T && mv CUT T && cd T && for f in FLASHTRAIN*.*; do "
         "mv \"$f\" \"RENAMED${f#FLASHTRAIN}\"; done && mv .FLASHTRAIN.change .RENAMED.change",
         "RENAMED", Expect::Refused},
        {"the whole folder copied without its links and times", "rm -rf T && cp -r CUT T",
         "FLASHTRAIN", Expect::Refused},
        {"the whole folder moved", "rm -rf T && mv CUT T", "FLASHTRAIN", Expect::PutBack},
        {"the whole folder moved, the user's file put over one the run wrote in place",
         "rm -rf T && mv CUT T && echo \"the user's own\" > T/FLASHTRAIN.OUT.new && "
         "mv T/FLASHTRAIN.OUT.new T/FLASHTRAIN.OUT",
         "FLASHTRAIN", Expect::Refused},
        {"the whole folder copied with its links and times at once", "rm -rf T && cp -a CUT T",
         "FLASHTRAIN", Expect::PutBack},
        // A backup put back: the copy is born well after the run began.
        {"the whole folder copied with its links and times later",
         "sleep 1.5 && rm -rf T && cp -a CUT T", "FLASHTRAIN", Expect::PutBack},
        {"the whole folder copied as links to its files", "rm -rf T && cp -al CUT T", "FLASHTRAIN",
         Expect::PutBack},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const std::string cut = jobs + "/CUT", target = jobs + "/T";
        fs::remove_all(cut);
        fs::remove_all(target);
        copyJobFolder(before, cut);
        std::ofstream(cut + "/plant-data.txt") << "the user's data\n";
        writeJob("T", other);
        std::ofstream(target + "/plant-data.txt") << "the user's data in T\n";
        // Killed half way through writing its files: its snapshot and settings written, its
        // streams not yet.
        const tav::test::Outcome killed =
            vq5("\"" + cut + "/FLASHTRAIN.vqx\" /R", 60, "TAV_TEST_KILL_AT_FILE_STEP=30 ");
        ASSERT_EQ(killed.status, 128 + 9) << killed.out;
        ASSERT_NE(stateDifferences(old, jobFolderState(cut)), std::vector<std::string> {});
        const std::string code = way.job;
        const std::string change = target + "/." + code + ".change";
        ASSERT_EQ(run(shell + way.commands).status, 0);
        ASSERT_TRUE(fs::exists(change));
        std::string journal;
        ASSERT_TRUE(tav::readFile(change + "/journal", journal));
        ASSERT_NE(journal.find("\nbegun "), std::string::npos) << journal;
        const bool putBack = way.outcome == Expect::PutBack;
        const std::map<std::string, std::string> found = jobFolderState(target);
        const std::map<std::string, std::string> source =
            fs::exists(cut) ? jobFolderState(cut) : std::map<std::string, std::string> {};
        const auto sourceKept = [&] {
            if (fs::exists(cut))
                EXPECT_EQ(stateDifferences(source, jobFolderState(cut)),
                          std::vector<std::string> {})
                    << "the folder the record was copied from";
        };
        if (!putBack) {
            const tav::test::Outcome opened = vq5("\"" + target + "/" + code + ".vqx\" /R");
            EXPECT_NE(opened.status, 0) << opened.out;
            EXPECT_NE(opened.out.find("Job " + code + ": "), std::string::npos) << opened.out;
            EXPECT_NE(opened.out.find("othing was put back or removed"), std::string::npos)
                << opened.out;
            EXPECT_EQ(stateDifferences(found, jobFolderState(target)), std::vector<std::string> {});
            EXPECT_TRUE(fs::exists(change));
            sourceKept();
            continue;
        }
        {
            tav::JobLock lock;
            std::string why;
            ASSERT_TRUE(lock.take(target + "/FLASHTRAIN", why)) << why;
            std::map<std::string, std::string> expected = old;
            expected["plant-data.txt"] = "the user's data\n";
            EXPECT_EQ(stateDifferences(expected, jobFolderState(target)),
                      std::vector<std::string> {})
                << lock.recovered();
            EXPECT_EQ(lock.recovered().rfind("Job FLASHTRAIN: the program that last saved or ran "
                                             "it ended in the middle of writing its files; the "
                                             "job is opened as it was before that save or run (",
                                             0),
                      0u)
                << lock.recovered();
        }
        sourceKept();
        const tav::test::Outcome ran = vq5("\"" + target + "/FLASHTRAIN.vqx\" /R");
        EXPECT_EQ(ran.status, 0) << ran.out;
        sourceKept();
        EXPECT_FALSE(fs::exists(change));
    }
}

// A run killed after it had written the folder's results tables (the convergence table twice,
// the streams table), its folder then copied whole with its links and times (into a new folder,
// or away and back under its name, where the copy may be given the old inodes again). The next
// opener puts every file back as the run before left it, the tables among them (every file's
// bytes), and says the job is opened as it was before; the job then runs.
TEST_F(JobFiles, ACutRunsFolderCopiedWholeGetsBackTheResultsTablesItHadWritten)
{
    const std::string before = writeJob("BEFORE", tav::test::FlashTrain);
    ASSERT_EQ(vq5("\"" + before + "/FLASHTRAIN.vqx\" /R").status, 0);
    const std::map<std::string, std::string> old = jobFolderState(before);
    ASSERT_TRUE(old.count("CONVERGE.CSV") && old.count("STREAMS.CSV"));
    const std::string shell = "cd \"" + jobs + "\" && ";
    struct Way
    {
        const char* what;
        const char* commands; ///< from the jobs folder: CUT is the killed run's
        const char* target;   ///< the folder then opened
    };
    const std::vector<Way> ways = {
        {"copied into a new folder", "rm -rf T && cp -a CUT T", "T"},
        {"copied away and back", "rm -rf K && cp -a CUT K && rm -rf CUT && cp -a K CUT", "CUT"},
    };
    for (const int step : {42, 50})
        for (const Way& way : ways) {
            SCOPED_TRACE(std::to_string(step) + " " + way.what);
            const std::string cut = jobs + "/CUT", target = jobs + "/" + way.target;
            copyJobFolder(before, cut);
            const tav::test::Outcome killed =
                vq5("\"" + cut + "/FLASHTRAIN.vqx\" /R", 60,
                    "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) + " ");
            ASSERT_EQ(killed.status, 128 + 9) << killed.out;
            std::string journal;
            ASSERT_TRUE(tav::readFile(cut + "/.FLASHTRAIN.change/journal", journal));
            ASSERT_NE(journal.find("next "), std::string::npos) << journal;
            ASSERT_NE(journal.find(" CONVERGE.CSV\n"), std::string::npos) << journal;
            ASSERT_NE(jobFolderState(cut).at("CONVERGE.CSV"), old.at("CONVERGE.CSV"))
                << "the cut run had not written its table yet";
            ASSERT_EQ(run(shell + way.commands).status, 0);
            {
                tav::JobLock lock;
                std::string why;
                ASSERT_TRUE(lock.take(target + "/FLASHTRAIN", why)) << why;
                EXPECT_EQ(stateDifferences(old, jobFolderState(target)),
                          std::vector<std::string> {})
                    << lock.recovered();
                EXPECT_EQ(lock.recovered().rfind("Job FLASHTRAIN: the program that last saved or "
                                                 "ran it ended in the middle of writing its "
                                                 "files; the job is opened as it was before that "
                                                 "save or run (",
                                                 0),
                          0u)
                    << lock.recovered();
            }
            EXPECT_FALSE(fs::exists(target + "/.FLASHTRAIN.change"));
            if (step == 50) {
                const tav::test::Outcome ran = vq5("\"" + target + "/FLASHTRAIN.vqx\" /R");
                EXPECT_EQ(ran.status, 0) << ran.out;
            }
        }
}

// A named pipe, a folder or a device in place of one of the job's files (or a pipe of any name
// in its folder, where the run writes its report) is refused by name within a second, and the
// job's files are left as they were.
TEST_F(JobFiles, EntriesThatAreNotFilesAreRefusedByNameAtOnce)
{
    struct Case
    {
        const char* name;
        const char* kind;
    };
    const std::vector<Case> cases = {
        {"FLASHTRAIN.xml", "a named pipe (FIFO)"},
        {"FLASHTRAIN.STR", "a named pipe (FIFO)"},
        {"STREAMS.CSV", "a named pipe (FIFO)"},
        {"FLASHTRAIN.EQS", "a folder"},
        {"FLASHTRAIN.SCH", "a device"},
    };
    for (const Case& c : cases) {
        const std::string job = writeJob("ODD", tav::test::FlashTrain);
        const std::string path = job + "/" + c.name;
        fs::remove(path);
        const std::string kind = c.kind;
        if (kind == "a folder")
            fs::create_directory(path);
        else if (kind == "a device")
            fs::create_symlink("/dev/zero", path); // a link to a device is read as the device
        else
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
        const std::map<std::string, std::string> files = jobFolderState(job);
        const auto start = std::chrono::steady_clock::now();
        const tav::test::Outcome o = vq5("\"" + job + "\" /R", 10);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(o.status, 3) << c.name << ": " << o.out;
        EXPECT_LT(seconds, 1.0) << c.name;
        EXPECT_NE(o.out.find("Job FLASHTRAIN cannot be opened: its file " + path + " is " + kind +
                             ", not a regular file."),
                  std::string::npos)
            << c.name << ": " << o.out;
        EXPECT_EQ(stateDifferences(files, jobFolderState(job)), std::vector<std::string> {})
            << c.name;
        fs::remove_all(job);
    }
}

} // namespace

namespace {

// A small damaged record file is kept as a copy of its bytes, the one the refusal names, and the
// copy stays: the open that found the file damaged ends without a change of the job, and the
// copy is none of the job's files to put back or remove.
TEST_F(JobFiles, ADamagedRecordFileIsKeptAsTheCopyItsRefusalNames)
{
    const std::string job = writeJob("SMALL", tav::test::FlashTrain);
    const std::string records = job + "/FLASHTRAIN.STR";
    std::string garbage;
    for (int i = 0; i < 1000; ++i)
        garbage += char((i * 37 + 11) % 256);
    ASSERT_TRUE(tav::writeFileAtomic(records, garbage));
    const tav::test::Outcome o = vq5("\"" + job + "\" /R");
    EXPECT_EQ(o.status, 3) << o.out;
    EXPECT_NE(o.out.find("kept as " + records + ".damaged"), std::string::npos) << o.out;
    std::string kept;
    ASSERT_TRUE(tav::readFile(records + ".damaged", kept)) << o.out;
    EXPECT_EQ(kept, garbage);
    std::string found;
    ASSERT_TRUE(tav::readFile(records, found));
    EXPECT_EQ(found, garbage) << "the job's file was not left as found";
}

// Program settings that are no settings file are refused by name before a job is read, and left
// byte for byte as they were found: bytes with control characters, and bytes without any (high
// bytes, '=' among them, before the sections of a settings file's own lines) that are no
// section, key or comment. A settings file of the user's text (a comment, UTF-8 in a value) runs.
TEST_F(JobFiles, SettingsThatAreNoSettingsFileAreRefusedAndKept)
{
    const std::string job = writeJob("SETTINGS", tav::test::FlashTrain);
    const std::string settings = home.path() + "/windows/VQ5.INI";
    ASSERT_TRUE(fs::exists(settings));
    std::string good;
    ASSERT_TRUE(tav::readFile(settings, good));
    std::string control, high;
    for (int i = 0; i < 300; ++i)
        control += char((i * 37 + 11) % 256);
    for (int i = 0; i < 400; ++i)
        high += char(0x80 + (i * 53 + 7) % 128);
    high[17] = '=';
    const std::pair<std::string, const char*> cases[] = {
        {control, "its byte 1 is the control character 0x0B"},
        {high + "\r\n" + good, "its line 1 is neither a section's name, a key and its value"},
        {good + "[Jobs\r\nLastJob=/x/y\r\n", "starts as a section's name but is none"},
        {"LastJob=/x/y\r\n" + good, "its line 1 holds a key before any section"},
    };
    // The run and tavjob alike: tavjob's job written nowhere, the file not rewritten.
    for (const auto& [bytes, says] : cases) {
        SCOPED_TRACE(says);
        ASSERT_TRUE(tav::writeFileAtomic(settings, bytes));
        const tav::test::Outcome runs[] = {vq5("\"" + job + "\" /R"),
                                           tavjob("REFUSED", tav::test::FlashTrain)};
        for (const tav::test::Outcome& o : runs) {
            EXPECT_NE(o.status, 0) << o.out;
            EXPECT_NE(o.out.find(settings + " is not a settings file: "), std::string::npos)
                << o.out;
            EXPECT_NE(o.out.find(says), std::string::npos) << o.out;
            EXPECT_NE(o.out.find("It is left as it is"), std::string::npos) << o.out;
            std::string kept;
            ASSERT_TRUE(tav::readFile(settings, kept));
            EXPECT_EQ(kept, bytes);
        }
        EXPECT_FALSE(fs::exists(jobs + "/REFUSED"));
    }
    // A setting whose value is outside its domain (the time steps between two points of a
    // dynamic plot, a whole number from 1) is refused by name, by the run and by tavjob alike,
    // and the file is kept as the user wrote it; a value inside the domain runs.
    const auto withPlotFrequency = [&](const std::string& value) {
        const std::string key = "DynamicPlotFrequency=";
        const std::size_t at = good.find(key);
        if (at == std::string::npos)
            return good + "[Settings]\r\n" + key + value + "\r\n";
        std::string bytes = good;
        bytes.replace(at + key.size(), bytes.find_first_of("\r\n", at) - at - key.size(), value);
        return bytes;
    };
    for (const char* value : {"abc", "0", "-3", "nan", "-1e999", "2.5", "40000"}) {
        SCOPED_TRACE(value);
        const std::string bytes = withPlotFrequency(value);
        ASSERT_TRUE(tav::writeFileAtomic(settings, bytes));
        const tav::test::Outcome runs[] = {vq5("\"" + job + "\" /R"),
                                           tavjob("PLOTTED", tav::test::FlashTrain)};
        for (const tav::test::Outcome& o : runs) {
            EXPECT_NE(o.status, 0) << o.out;
            EXPECT_NE(o.out.find("The setting [Settings] DynamicPlotFrequency = " +
                                 std::string(value) + " is not a whole number of time steps"),
                      std::string::npos)
                << o.out;
        }
        std::string kept;
        ASSERT_TRUE(tav::readFile(settings, kept));
        EXPECT_EQ(kept, bytes);
    }
    ASSERT_TRUE(tav::writeFileAtomic(settings, withPlotFrequency("7")));
    EXPECT_EQ(vq5("\"" + job + "\" /R").status, 0);
    std::string kept;
    ASSERT_TRUE(tav::readFile(settings, kept));
    EXPECT_NE(kept.find("DynamicPlotFrequency=7\r\n"), std::string::npos) << kept;
    // A settings file of the user's text, and one whose plot frequency is not given (an empty
    // value, or no key: every step), run and are left byte for byte as the user wrote them.
    std::string without = good;
    if (const std::size_t at = without.find("DynamicPlotFrequency="); at != std::string::npos)
        without.erase(at, without.find('\n', at) + 1 - at);
    const std::string users[] = {
        "; the user's note\r\n" + good + "[Notes]\r\nWho=Jos\xC3\xA9\r\n",
        withPlotFrequency(""),
        without,
    };
    for (const std::string& bytes : users) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(tav::writeFileAtomic(settings, bytes));
        const tav::test::Outcome o = vq5("\"" + job + "\" /R");
        EXPECT_EQ(o.status, 0) << o.out;
        std::string after;
        ASSERT_TRUE(tav::readFile(settings, after));
        EXPECT_EQ(after, bytes);
    }
}

// A snapshot kept beside its job under its own name, with its marker, is the job's snapshot: a
// run given the folder runs the job.
TEST_F(JobFiles, AFolderOfAJobAndItsSnapshotRunsTheJob)
{
    const std::string job = writeJob("SNAPPED", tav::test::FlashTrain);
    for (const auto& entry : fs::directory_iterator(job)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("FLASHTRAIN.", 0) == 0)
            fs::copy_file(entry.path(), job + "/GOOD" + name.substr(10));
    }
    ASSERT_TRUE(tav::writeFileAtomic(job + "/GOOD.SNC", job + "/FLASHTRAIN\n"));
    const tav::test::Outcome o = vq5("\"" + job + "\" /R");
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("Job FLASHTRAIN ran"), std::string::npos) << o.out;
}

// A damaged record file of 70 MB (sparse: it takes no room on the disk) is kept beside itself
// once, by a second name that takes no room either, however often the job is opened: never a
// copy of its bytes, never a second copy.
TEST_F(JobFiles, ALargeDamagedRecordFileIsKeptOnceWithoutACopy)
{
    const std::string job = writeJob("LARGE", tav::test::FlashTrain);
    const std::string records = job + "/FLASHTRAIN.STR";
    constexpr std::uintmax_t Size = 70u * 1024 * 1024 + 3; // no multiple of the record size
    fs::resize_file(records, Size);
    for (int run = 0; run < 2; ++run) {
        const tav::test::Outcome o = vq5("\"" + job + "\" /R");
        EXPECT_EQ(o.status, 3) << o.out;
        EXPECT_NE(o.out.find("the file as found is kept as " + records + ".damaged."),
                  std::string::npos)
            << o.out;
    }
    EXPECT_EQ(fs::file_size(records + ".damaged"), Size);
    EXPECT_FALSE(fs::exists(records + ".damaged.2"));
    EXPECT_EQ(fs::file_size(records), Size) << "the job's file was not left as found";
    // Room taken by the folder: far below one copy of the file.
    std::uintmax_t blocks = 0;
    for (const auto& entry : fs::directory_iterator(job)) {
        struct stat st
        {
        };
        if (::stat(entry.path().c_str(), &st) == 0)
            blocks += std::uintmax_t(st.st_blocks);
    }
    EXPECT_LT(blocks * 512, Size / 10);
}

} // namespace

// A dynamic run killed at its file steps whose record of the change is then cut short by its
// last line (a disk that lost the last write of it): the job's next opener puts back what the
// record names and removes what the run made under the job's own names since the change began,
// its history files, their file list and its time-zero case among them. When it says the job
// is as it was, every file is as it was, byte for byte; else it names what it left, or refuses
// the record by name.
TEST_F(JobFiles, ACutRecordOfADynamicRunSaysTrulyWhatItPutBack)
{
    const std::string code = "RAMPED";
    const std::string before = writeJob("CUTBEFORE", "job RAMPED\n"
                                                     "components 2 3 4 6\n"
                                                     "model 3 3\n"
                                                     "stream 1 T 560 P 410 flows 5 25 40 30\n"
                                                     "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=0 "
                                                     "11=0 12=1 13=10000 31=100 32=110 33=110\n"
                                                     "unit 2 FLAS in 2 out 3 4 set 2=2 3=500 "
                                                     "4=300\n"
                                                     "dynamic\n"
                                                     "segment 20 step 1\n"
                                                     "record streams 2 3 4\n"
                                                     "runmode dynamic from steady\n");
    putOthers(before, nullptr, "before the run");
    const std::map<std::string, std::string> old = jobFolderState(before);
    const std::string job = jobs + "/CUTRECORD";
    const std::string record = job + "/." + code + ".change/journal";
    const std::string asItWas = "Job " + code +
                                ": the program that last saved or ran it ended in the middle of "
                                "writing its files; the job is opened as it was before that save "
                                "or run (";
    int step = 1, trueOnes = 0, withHistory = 0;
    for (; step < 400; step += 5) {
        copyJobFolder(before, job);
        const tav::test::Outcome o =
            vq5("\"" + job + "/" + code + ".vqx\" /R", 60,
                "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) + " ");
        if (o.status != 128 + 9)
            break;
        std::string journal;
        if (!tav::readFile(record, journal) || journal.size() < 2)
            continue;
        // The last whole line goes.
        const std::size_t cut = journal.rfind('\n', journal.size() - 2);
        ASSERT_NE(cut, std::string::npos);
        const bool history =
            journal.compare(cut + 1, std::string::npos, "made " + code + ".4") == 0 ||
            journal.find(code + ".400\n") != std::string::npos;
        fs::resize_file(record, cut + 1);
        tav::JobLock lock;
        std::string why;
        const bool took = lock.take(job + "/" + code, why);
        const std::string said = took ? lock.recovered() : why;
        const std::vector<std::string> unlike = stateDifferences(old, jobFolderState(job));
        SCOPED_TRACE("killed at step " + std::to_string(step) + ": " + said);
        if (!took || said.find("cannot be followed") != std::string::npos) {
            // A record that cannot be followed is refused by name, and nothing is touched.
            EXPECT_NE(said.find("othing was put back or removed"), std::string::npos);
        } else if (said.rfind(asItWas, 0) == 0) {
            // Every file of the job as it was; a result of the folder's runs that the record
            // does not name is left, and named (another job's run may have written it).
            const std::string leftSaid = "left as they are, not shown to be files that program "
                                         "wrote: ";
            for (const std::string& name : unlike) {
                EXPECT_FALSE(tav::isJobFileName(name.substr(0, name.find(' ')), code)) << name;
                EXPECT_NE(said.find(leftSaid), std::string::npos) << name;
                EXPECT_NE(said.find(name.substr(0, name.find(' ')), said.find(leftSaid)),
                          std::string::npos)
                    << name;
            }
            ++trueOnes;
            withHistory += history ? 1 : 0;
        } else {
            // Put back but for what it names.
            EXPECT_NE(said.find("but for the files of the job left as they are"),
                      std::string::npos);
            for (std::string name : unlike) {
                name = name.substr(0, name.find(' '));
                EXPECT_NE(said.find(name), std::string::npos) << name << " is not named";
            }
        }
        lock.release();
    }
    EXPECT_LT(step, 400) << "the run never got through its steps";
    EXPECT_GT(trueOnes, 3);
    EXPECT_GT(withHistory, 0) << "no cut record came after the history files were made";
}
