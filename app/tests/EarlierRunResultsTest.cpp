// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The results an earlier run left in a job's folder never read as those of what came after it:
/// tavjob rewriting the job removes them (the run summary and the CSV tables too, unless another
/// job of the folder may have written them; a snapshot taken of the job is no other job), and a
/// run of "VQ5 /R" refused over a damaged drawing or record file writes its refusal into the
/// summary and removes the earlier report and tables, every other file left byte for byte.
#include "app/tests/BatchJobs.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using tav::test::FlashTrain;

/// The run's results in a folder: its summary, the job's report and the report's CSV tables.
bool isResult(const std::string& name)
{
    return name == "ErrSum.Txt" || name == "FLASHTRAIN.doc" ||
           (name.size() > 4 && name.compare(name.size() - 4, 4, ".CSV") == 0);
}

class EarlierRunResults : public tav::test::BatchJobs
{
protected:
    /// The sha256 of every file of a folder (hidden ones among them), by name.
    std::map<std::string, std::string> sha256s(const std::string& folder)
    {
        const tav::test::Outcome o = run("cd \"" + folder +
                                         "\" && find . -maxdepth 1 -type f -print0 | LC_ALL=C "
                                         "sort -z | xargs -0 -r sha256sum");
        EXPECT_EQ(o.status, 0) << o.out;
        std::map<std::string, std::string> sums;
        std::istringstream lines(o.out);
        for (std::string sum, name; lines >> sum >> name;)
            sums[name.substr(2)] = sum;
        return sums;
    }
    /// A job folder holding the flash train (feed at 250 K) and the results of its run.
    std::string ranJob(const std::string& name)
    {
        const std::string folder = writeJob(name, FlashTrain);
        const tav::test::Outcome ran = vq5("/R \"" + folder + "/FLASHTRAIN\"", 120);
        EXPECT_EQ(ran.status, 0) << ran.out;
        EXPECT_TRUE(tav::fileExists(folder + "/STREAMS.CSV"));
        return folder;
    }
    std::string read(const std::string& path)
    {
        std::string bytes;
        EXPECT_TRUE(tav::readFile(path, bytes)) << path;
        return bytes;
    }
    void write(const std::string& path, const std::string& bytes)
    {
        ASSERT_TRUE(tav::writeFileAtomic(path, bytes)) << path;
    }
    /// A copy of the last run's snapshot under the name `snap`, its marker naming `job` (a path)
    /// and the job's snapshot list naming it, as a user keeps a snapshot of the job.
    void copySnapshot(const std::string& folder, const std::string& snap, const std::string& job)
    {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            if (file.rfind("FLASHTRAIN_Last.", 0) == 0 && file != "FLASHTRAIN_Last.SNC")
                fs::copy_file(entry.path(), folder + "/" + snap + file.substr(15));
        }
        write(folder + "/" + snap + ".SNC", job + "\n");
        write(folder + "/FLASHTRAIN.SNX",
              read(folder + "/FLASHTRAIN.SNX") + folder + "/" + snap + "\n");
    }
};

TEST_F(EarlierRunResults, ARewriteBesideASnapshotOfTheJobRemovesTheOldRunsResults)
{
    // The same job with its feed at 260 K instead of 250 K.
    std::string warmer = FlashTrain;
    warmer.replace(warmer.find("250K"), 4, "260K");
    struct Case
    {
        const char* name;
        std::function<void(const std::string& folder)> add;
        bool resultsGo; ///< the summary and the CSV tables go with the old job
    };
    const Case cases[] = {
        {"NothingBeside", nullptr, true},
        // A user's snapshot of the job, listed in its snapshot list.
        {"UsersSnapshotOfTheJob",
         [this](const std::string& folder) {
             copySnapshot(folder, "MYSNAP", folder + "/FLASHTRAIN");
         },
         true},
        // The marker in small letters, as it is matched beside the job.
        {"SnapshotWithItsMarkerInSmallLetters",
         [this](const std::string& folder) {
             copySnapshot(folder, "KEEP", folder + "/FLASHTRAIN");
             fs::rename(folder + "/KEEP.SNC", folder + "/KEEP.snc");
         },
         true},
        // A snapshot of another job: that job's runs may have written the tables.
        {"SnapshotOfAnotherJob",
         [this](const std::string& folder) { copySnapshot(folder, "THEIRS", folder + "/OTHER"); },
         false},
        // A snapshot of a job of the same name in another folder is not this job's.
        {"SnapshotOfTheNameInAnotherFolder",
         [this](const std::string& folder) {
             copySnapshot(folder, "FAR", jobs + "/elsewhere/FLASHTRAIN");
         },
         false},
        // Another job's own settings beside the job.
        {"AnotherJob",
         [](const std::string& folder) {
             fs::copy_file(folder + "/FLASHTRAIN.TLK", folder + "/OTHER.TLK");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = ranJob(c.name);
        if (c.add)
            c.add(folder);
        const auto before = sha256s(folder);
        const tav::test::Outcome o = tavjob(c.name, warmer);
        ASSERT_EQ(o.status, 0) << o.out;
        const auto after = sha256s(folder);
        EXPECT_FALSE(after.count("FLASHTRAIN.doc")) << "the old report stays";
        for (const auto& [name, sum] : before) {
            if (name == "ErrSum.Txt" || (isResult(name) && name != "FLASHTRAIN.doc")) {
                if (c.resultsGo)
                    EXPECT_FALSE(after.count(name)) << name << " of the old run stays";
                else
                    EXPECT_EQ(after.count(name) ? after.at(name) : "", sum) << name;
            }
            // The snapshot's files and another job's are kept byte for byte.
            if (name.rfind("FLASHTRAIN", 0) != 0 && !isResult(name))
                EXPECT_EQ(after.count(name) ? after.at(name) : "", sum) << name << " changed";
        }
        // What the rewrite left is the new job's: its run prints the new feed, 260 K = 8.33 F.
        const tav::test::Outcome ran = vq5("/R \"" + folder + "/FLASHTRAIN\"", 120);
        ASSERT_EQ(ran.status, 0) << ran.out;
        EXPECT_NE(read(folder + "/ErrSum.Txt").find("Normal termination"), std::string::npos);
        EXPECT_NE(read(folder + "/STREAMS.CSV").find("8.33"), std::string::npos)
            << read(folder + "/STREAMS.CSV");
    }
}

TEST_F(EarlierRunResults, ARunRefusedOverADamagedFileSaysSoInTheSummary)
{
    const auto cut = [this](const char* ext, double share) {
        return [this, ext, share](const std::string& folder) {
            const std::string file = folder + "/FLASHTRAIN" + ext;
            const std::string bytes = read(file);
            write(file, bytes.substr(0, std::size_t(double(bytes.size()) * share)));
        };
    };
    struct Case
    {
        const char* name;
        const char* file; ///< the damaged file, which the refusal names
        std::function<void(const std::string& folder)> damage;
        bool otherJob = false; ///< another job beside: its tables may be the folder's
    };
    const Case cases[] = {
        {"DrawingOfNineBytes", "FLASHTRAIN.vqx",
         [this](const std::string& folder) {
             write(folder + "/FLASHTRAIN.vqx", std::string("garbage\0\1", 9));
         }},
        {"DrawingCut", "FLASHTRAIN.vqx",
         [this](const std::string& folder) {
             write(folder + "/FLASHTRAIN.vqx", read(folder + "/FLASHTRAIN.vqx").substr(0, 100));
         }},
        {"EquipmentCut", "FLASHTRAIN.EQS", cut(".EQS", 0.5)},
        {"StreamsCut", "FLASHTRAIN.STR", cut(".STR", 0.5)},
        {"SettingsCut", "FLASHTRAIN.TLK", cut(".TLK", 0.5)},
        {"ScheduleCut", "FLASHTRAIN.SCH", cut(".SCH", 0.5)},
        {"DrawingBesideAnotherJob", "FLASHTRAIN.vqx",
         [this](const std::string& folder) {
             write(folder + "/FLASHTRAIN.vqx", std::string("garbage\0\1", 9));
             fs::copy_file(folder + "/FLASHTRAIN.TLK", folder + "/OTHER.TLK");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = ranJob(c.name);
        c.damage(folder);
        const std::string damaged = read(folder + "/" + c.file);
        const auto before = sha256s(folder);
        const tav::test::Outcome o = vq5("/R \"" + folder + "/FLASHTRAIN\"", 120);
        EXPECT_EQ(o.status, 3) << o.out;
        EXPECT_NE(o.out.find(c.file), std::string::npos) << o.out;
        const std::string summary = read(folder + "/ErrSum.Txt");
        EXPECT_EQ(summary.find("Normal termination"), std::string::npos) << summary;
        EXPECT_NE(summary.find(folder + "/" + c.file), std::string::npos) << summary;
        EXPECT_NE(summary.find("cannot be opened"), std::string::npos) << summary;
        const auto after = sha256s(folder);
        EXPECT_FALSE(after.count("FLASHTRAIN.doc")) << "the earlier report stays";
        for (const auto& [name, sum] : before) {
            if (name == "ErrSum.Txt" || name == "FLASHTRAIN.doc")
                continue;
            if (isResult(name) && !c.otherJob)
                EXPECT_FALSE(after.count(name)) << name << " of the earlier run stays";
            else
                EXPECT_EQ(after.count(name) ? after.at(name) : "", sum) << name << " changed";
        }
        // A copy of the damaged file may be kept beside it, with its bytes as found.
        for (const auto& [name, sum] : after)
            if (!before.count(name)) {
                ASSERT_EQ(name, std::string(c.file) + ".damaged");
                EXPECT_EQ(read(folder + "/" + name), damaged);
            }
        EXPECT_EQ(read(folder + "/" + c.file), damaged);
    }
}

} // namespace
