// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer program on a previous job that the user only looks at, or whose conversion or
/// conversion is refused: every file of the old job's folder and of its work folder keeps its bytes
/// and its time of last writing, and the folders hold the same names, whether the job holds a
/// warnings file of an earlier run or none. (A run the user starts writes the job: a run the
/// input check refuses marks the units it did not calculate so, see PreviousEngineRunTest.)
#include "basekit/NkDataFile.h"
#include "platform/Files.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/testing/PreviousJob.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

/// A file as a look must leave it: its checksum (64-bit FNV-1a) and its time of last writing.
struct FileState
{
    std::uint64_t sum = 0;
    fs::file_time_type written;
    bool operator==(const FileState& o) const { return sum == o.sum && written == o.written; }
};

/// Every entry of a folder by name (a folder's entry by its name alone).
std::map<std::string, FileState> folderState(const std::string& folder)
{
    std::map<std::string, FileState> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        FileState s;
        if (e.is_regular_file()) {
            std::string bytes;
            tav::readFile(e.path().string(), bytes);
            s.sum = 1469598103934665603ull;
            for (const unsigned char c : bytes)
                s.sum = (s.sum ^ c) * 1099511628211ull;
            s.written = e.last_write_time();
        }
        files[e.path().filename().string()] = s;
    }
    return files;
}

/// What the user does to the old job.
struct RefusedPath
{
    const char* name;
    const char* commands; ///< the script's lines after the target directory
    const char* damage;   ///< which value of the job is damaged: "" none, "total", "enthalpy",
                          ///< "pressure" (the drum's, below vacuum)
    int status;           ///< the program's exit status
    bool warningsBefore;  ///< the job holds the warnings file of an earlier run
};

class RefusedPaths : public PreviousFlowsheet, public testing::WithParamInterface<RefusedPath>
{
protected:
    RefusedPaths()
    {
        m_target = m_home.makeDir("target");
        storePreviousJob(vq4::test::ImporterFlashJob);
    }
    void damage(const std::string& what) const
    {
        const std::string job = m_work + "/JOB1/JOB1.";
        if (what == "total" || what == "enthalpy") {
            NkDataFile store(job + "SI", job + "SR", CFile::modeReadWrite);
            const unsigned id = store.GetRecIDs().front();
            std::unique_ptr<CObject> record(store.LoadObj(int(id)));
            auto& data = static_cast<vq4::StreamDataArray&>(*record);
            // 1e4 lbmol/h beside components of 100; or an enthalpy 10 Btu/lbmol below the
            // one its state makes (the reflash allows 2).
            if (what == "total")
                data.PutTotalFlow(1e4);
            else
                data.PutHeatRate(data.GetHeatRate() - 1000.0);
            ASSERT_NE(store.StoreObj(record.get(), int(id)), 0);
        }
        if (what == "pressure") {
            NkDataFile store(job + "EI", job + "ER", CFile::modeReadWrite);
            for (const unsigned id : store.GetRecIDs()) {
                std::unique_ptr<CObject> record(store.LoadObj(int(id)));
                auto* data = dynamic_cast<vq4::UnitOpDataArray*>(record.get());
                if (!data || data->GetUnitOpID()->m_userID != 2)
                    continue;
                data->SetParameter(4, -300.0);
                ASSERT_NE(store.StoreObj(record.get(), int(id)), 0);
            }
        }
    }
    std::string m_target;
};

TEST_P(RefusedPaths, LeaveEveryFileOfTheOldJobAsItWas)
{
    const RefusedPath& c = GetParam();
    const std::string job = m_work + "/JOB1";
    damage(c.damage);
    if (c.warningsBefore)
        ASSERT_TRUE(tav::writeFileAtomic(job + "/WARNINGS", "Warning: of an earlier run\n"));
    const std::string script =
        m_home.writeFile("script.txt", "directory " + m_target + "\n" + c.commands);
    const auto jobBefore = folderState(job);
    const auto workBefore = folderState(m_work);
    std::string out;
    EXPECT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out),
        c.status)
        << out;
    for (const auto& [folder, before] :
         {std::pair {job, jobBefore}, std::pair {m_work, workBefore}}) {
        const auto after = folderState(folder);
        for (const auto& [name, state] : before) {
            ASSERT_TRUE(after.count(name)) << name << " is gone from " << folder << "\n" << out;
            EXPECT_TRUE(after.at(name) == state)
                << name
                << (after.at(name).sum == state.sum ? " is written again\n" : " is changed\n")
                << out;
        }
        for (const auto& [name, state] : after)
            EXPECT_TRUE(before.count(name)) << name << " is added to " << folder << "\n" << out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    RefusedPaths,
    testing::Values(RefusedPath {"OpenedOnly", "", "", 0, false},
                    RefusedPath {"OpenedOnlyOverEarlierWarnings", "", "", 0, true},
                    RefusedPath {"DrawingOpenedAndClosed", "command 43289\n", "", 0, true},
                    RefusedPath {"ConversionRefusedByATotal", "command 43937\ncommand 43940\n",
                                 "total", 1, true},
                    RefusedPath {"ConversionRefusedByAStaleEnthalpy",
                                 "command 43937\ncommand 43940\n", "enthalpy", 1, true},
                    RefusedPath {"ConversionRefusedAfterTheRunView",
                                 "command 43289\ncommand 43937\ncommand 43940\n", "enthalpy", 1,
                                 true},
                    RefusedPath {"ConversionRefusedByADrumBelowVacuum",
                                 "command 43937\ncommand 43940\n", "pressure", 1, false}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
