// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A walk over the numeric settings of a previous case's talk file (its models, recycle and
/// flash settings, calculation order), each set beyond the domain of the job setting it becomes
/// and written by the previous engine's own talk writer: "VQ4 /W: /J: /C:" either refuses the
/// conversion naming the talk file, or converts the job whole (its run by "VQ5 /R" gives the
/// undamaged job's stream table: the current program takes such a value as its own reader does,
/// its default in its place or held to its range).
#include "platform/Files.h"
#include "previous/Migrator5/tests/ConvertedJobRuns.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/legacycalc/TalkFile.h"
#include "previous/testing/PreviousJob.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

class TalkFileWalk : public PreviousFlowsheet
{
protected:
    TalkFileWalk() { storePreviousJob(vq4::test::ImporterFlashJob); }
    /// The conversion into a fresh target: the importer's exit status and output; the run's
    /// stream table in `table` when it converted and ran.
    int convert(const std::string& name, std::string& out, std::string& table)
    {
        const std::string target = m_home.makeDir(name);
        const std::string script = m_home.writeFile(
            "script.txt", "directory " + target + "\ncommand 43937\ncommand 43940\n");
        vq4::SetSysString("vq5WorkDirectory", "");
        FlushSysINIValues();
        const int status =
            vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out);
        std::string log;
        if (status == 0 && vq4::test::runVQ5Batch(m_home.path(), target + "/JOB1", log) == 0)
            tav::readFile(target + "/JOB1/STREAMS.CSV", table);
        else if (status == 0)
            out += log;
        return status;
    }
};

TEST_F(TalkFileWalk, EverySettingBeyondItsDomainIsRefusedOrConvertedWhole)
{
    const std::string talk = m_work + "/JOB1/JOB1.TLK";
    std::string kept, out, whole;
    ASSERT_TRUE(tav::readFile(talk, kept));
    ASSERT_EQ(convert("undamaged", out, whole), 0) << out;
    ASSERT_FALSE(whole.empty()) << out;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Setting
    {
        const char* name;
        std::function<void(vq4::TalkSettings&)> set;
        bool refused;
    };
    const std::vector<Setting> settings = {
        {"K-value model 99", [](auto& s) { s.models[0] = 99; }, true},
        {"K-value model -3", [](auto& s) { s.models[0] = -3; }, true},
        {"global K-value model 99", [](auto& s) { s.globalKModel = 99; }, true},
        {"enthalpy model 99", [](auto& s) { s.models[1] = 99; }, true},
        {"liquid density model 99", [](auto& s) { s.models[2] = 99; }, true},
        {"temperature tolerance -1", [](auto& s) { s.tolerances[0] = -1; }, true},
        {"flow tolerance NaN", [=](auto& s) { s.tolerances[4] = nan; }, true},
        {"flash tolerance -1", [](auto& s) { s.flashTolerance = -1; }, true},
        {"calculation order naming unit 99",
         [](auto& s) {
             s.sequence = {1, 99, 3};
             s.sequenceMode = 1;
         },
         true},
        // Taken as the current reader takes them: the default in their place, or held to
        // their range by the data check with a warning.
        {"recycle limit -5", [](auto& s) { s.maxRecycle = -5; }, false},
        {"recycle limit 0", [](auto& s) { s.maxRecycle = 0; }, false},
        {"recycle method 9", [](auto& s) { s.recycleMethod = 9; }, false},
        {"enthalpy tolerance 1e6", [](auto& s) { s.tolerances[3] = 1e6f; }, false},
        {"Wegstein bounds crossed", [](auto& s) { s.wegsteinLower = 5; }, false},
        {"eigenvalue damping 5", [](auto& s) { s.eigenDamping = 5; }, false},
        {"flash damping -1", [](auto& s) { s.flashDamping = -1; }, false},
        {"flash tolerance NaN", [=](auto& s) { s.flashTolerance = nan; }, false},
        {"interaction set -4", [](auto& s) { s.bipSet = -4; }, false},
        {"flash algorithm 9", [](auto& s) { s.flashAlgorithm = 9; }, false},
        {"electrolyte model 9", [](auto& s) { s.electrolyteModel = 9; }, false},
        {"tear stream 99", [](auto& s) { s.tears[0] = 99; }, false},
        {"polymer component -5", [](auto& s) { s.polymer[0] = -5; }, false},
    };
    int n = 0;
    for (const Setting& c : settings) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tav::writeFileAtomic(talk, kept));
        vq4::TalkSettings s;
        ASSERT_TRUE(vq4::readTalkFile(talk, s, std::string()));
        c.set(s);
        ASSERT_TRUE(vq4::writeTalkFile(talk, s, {"WATER", "ETHANOL"}));
        std::string table;
        const int status = convert("t" + std::to_string(n++), out, table);
        if (c.refused) {
            EXPECT_EQ(status, 1) << out;
            EXPECT_NE(out.find("JOB1/JOB1.TLK: "), std::string::npos) << out;
            EXPECT_EQ(out.find("is converted to VQ5 format"), std::string::npos) << out;
        } else {
            EXPECT_EQ(status, 0) << out;
            EXPECT_EQ(table, whole) << out;
        }
    }
}

} // namespace
