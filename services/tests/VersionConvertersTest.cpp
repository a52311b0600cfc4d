// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Jobs saved by older versions, written here in the old layouts (batch column steps of 1132
/// bytes, tray records of 92 and 96 bytes, the batch reactor's old configuration record, reactor
/// volumes in per-reactor units, run-time files under their old names), opened through the job
/// start-up: each version passes through exactly the conversions it needs and keeps every value.
/// A job of a newer version is not opened and its files stay byte for byte.
#include "services/jobfiles/VersionConverters.h"

#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/RecordSetup.h"
#include "services/jobfiles/JobSettings.h"
#include "services/tests/ReportTestSupport.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr short Batch = 1, Reactor = 2, Controller = 3, Tower = 4, BatchReactor = 5, Column = 6;
constexpr int Steps = 3, Trays = 5;

std::vector<unsigned char> oldStep(int k)
{
    std::vector<unsigned char> r(tav::OldBatchStepBytes);
    for (std::size_t b = 0; b < r.size(); ++b)
        r[b] = static_cast<unsigned char>((b * 7 + std::size_t(k) * 13 + 1) & 0xff);
    const std::int16_t narrow = std::int16_t(-1234 - k);
    std::memcpy(&r[196], &narrow, 2);
    return r;
}

std::vector<unsigned char> oldRecords(int n, int size, int seed)
{
    std::vector<unsigned char> r(std::size_t(n * size));
    for (std::size_t b = 0; b < r.size(); ++b)
        r[b] = static_cast<unsigned char>((b * 3 + std::size_t(seed)) & 0xff);
    return r;
}

std::string text(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

void putFloat(std::vector<unsigned char>& r, int at, float v)
{
    std::memcpy(&r[std::size_t(at)], &v, 4);
}

float getFloat(const std::string& r, int at)
{
    float v = 0.0f;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}

std::int16_t getShort(const std::string& r, int at)
{
    std::int16_t v = 0;
    std::memcpy(&v, r.data() + at, 2);
    return v;
}

class VersionConverters : public testing::Test
{
protected:
    void SetUp() override
    {
        // The program opens its message file at start.
        fh_msg = short(::open(TAV_PROGRAM_DIR "/DOROV.MSG", O_RDONLY));
    }
    void TearDown() override
    {
        talk_shutdown();
        tav::resetJobPaths();
        if (fh_msg >= 0)
            ::close(fh_msg);
        fh_msg = -1;
    }

    std::string file(const std::string& name) const { return dir + name; }

    /// The name of a unit's case file in the job's file list.
    std::string caseFile(short id, const char* kind) const
    {
        char name[200] = {};
        Check_File_List(id, 0, kind, name);
        return file(name);
    }

    static void unit(short id, short type, const std::map<int, float>& params)
    {
        tav::test::installUnit(id, type, params);
    }

    /// Writes the job as version `version` saved it: the records, the old-layout files, and the
    /// version in line 3 of its settings file.
    void writeOldJob(short version)
    {
        dir = home.makeDir("v" + std::to_string(version)) + "/";
        talk_infile((dir + "OLD").c_str());
        talk_startup();
        nc = 2;
        idcom[0] = 2;
        idcom[1] = 3;
        unit(Batch, 50, {{3, float(Steps)}});
        unit(Reactor, 25, {{9, 1.0f}, {23, 1.0f}});
        unit(Controller, 15,
             {{3, 9.0f},
              {4, float(Reactor)},
              {5, 1.0f},
              {6, 20.0f},
              {10, 1.0f},
              {11, float(Reactor)},
              {8, 9.0f},
              {9, 0.0f}});
        unit(Tower, 20, {});
        unit(BatchReactor, 55, {});
        unit(Column, 21, {});

        std::vector<unsigned char> steps;
        for (int k = 0; k < Steps; ++k) {
            const auto r = oldStep(k);
            steps.insert(steps.end(), r.begin(), r.end());
        }
        ASSERT_TRUE(tav::writeFileAtomic(caseFile(Batch, "B"), text(steps)));
        std::vector<unsigned char> config(4572, 0);
        putFloat(config, 804, 1.5f);
        putFloat(config, 812, 2.5f);
        putFloat(config, 1872, 3.5f);
        putFloat(config, 1736, 4.5f);
        for (int i = 0; i < 7; ++i) {
            putFloat(config, 1980 + 200 * i, 10.0f + float(i));
            putFloat(config, 1976 + 200 * i, 20.0f + float(i));
            putFloat(config, 2016 + 200 * i, 30.0f + float(i));
        }
        ASSERT_TRUE(tav::writeFileAtomic(caseFile(BatchReactor, "BR_C"), text(config)));
        ASSERT_TRUE(tav::writeFileAtomic(file("$TRSZ4"), "1 5 0\n"));
        ASSERT_TRUE(tav::writeFileAtomic(file("$VT4"), text(oldRecords(Trays, 92, 1))));
        ASSERT_TRUE(tav::writeFileAtomic(file("$ST4"), text(oldRecords(Trays, 96, 2))));
        ASSERT_TRUE(tav::writeFileAtomic(file("$TRSZ6"), "1 2 0\n"));
        ASSERT_TRUE(tav::writeFileAtomic(file("$VT6"), text(oldRecords(2, 154, 3))));
        ASSERT_TRUE(tav::writeFileAtomic(file("$ST6"), ""));
        // A sensitivity study varying the reactor's volume between 1 and 20 and recording it.
        std::vector<unsigned char> study(tav::StudyRecordBytes, 0);
        const std::int16_t varied[4] = {9, Reactor, 0, 1};
        std::memcpy(&study[0], varied, 8);
        putFloat(study, 16, 1.0f);
        putFloat(study, 20, 20.0f);
        std::memcpy(&study[108 + 44 * 2], varied, 8);
        ASSERT_TRUE(tav::writeFileAtomic(file("STUDY1.SA"), text(study)));
        ASSERT_TRUE(tav::writeFileAtomic(file("OLD.SAL"), "STUDY1.SA\r\n"));
        ASSERT_TRUE(tav::writeFileAtomic(file("$RECORD.SU"), recordSetup()));
        ASSERT_TRUE(tav::writeFileAtomic(file("OLD_last.PSD"), "old cut sizes"));
        talk_shutdown();

        std::string tlk;
        ASSERT_TRUE(tav::readFile(file("OLD.TLK"), tlk));
        const auto at = tlk.find(" 564");
        ASSERT_NE(at, std::string::npos);
        char v[8];
        std::snprintf(v, sizeof v, "%4d", version);
        tlk.replace(at, 4, v);
        ASSERT_TRUE(tav::writeFileAtomic(file("OLD.TLK"), tlk));
    }

    void open()
    {
        tav::headlessHost().clear();
        talk_infile((dir + "OLD").c_str());
        talk_startup();
    }

    /// A record set-up that lists stream 2, as the old name held it.
    static std::string recordSetup()
    {
        RECORD_SU r {};
        r.nstreams = 1;
        r.streams[0] = 2;
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }

    EBUFFER record(short id)
    {
        EBUFFER e {};
        EXPECT_EQ(Get_Unit_Rec(&e, id), 0);
        return e;
    }

    tav::test::TempHome home;
    std::string dir;
};

// Each older layout opens, converts as far as its version needs, and keeps every value.
TEST_F(VersionConverters, EachOlderLayoutOpensAndConvertsWithEveryValueKept)
{
    for (short version : {519, 520, 534, 551, 554, 560, 561, 562, 563}) {
        SCOPED_TRACE("version " + std::to_string(version));
        writeOldJob(version);
        open();
        ASSERT_FALSE(tav::jobRefused());
        EXPECT_EQ(iver, version);

        // The batch reactor's old configuration moves into its parameters (before 5.2.0).
        const EBUFFER brea = record(BatchReactor);
        if (version < 520) {
            EXPECT_EQ(brea.params[56], 1.5f);
            EXPECT_EQ(brea.params[57], 2.5f);
            EXPECT_EQ(brea.params[58], 3.5f);
            EXPECT_EQ(brea.params[59], 4.5f);
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(brea.params[65 + 5 * i], 10.0f + float(i));
                EXPECT_EQ(brea.params[66 + 5 * i], 20.0f + float(i));
                EXPECT_EQ(brea.params[67 + 5 * i], 30.0f + float(i));
            }
        } else {
            EXPECT_EQ(brea.params[56], 0.0f);
        }

        // Batch column steps: 1132 bytes each up to 5.2.0, 1332 now, every byte kept.
        std::string steps;
        ASSERT_TRUE(tav::readFile(caseFile(Batch, "B"), steps));
        if (version <= 520) {
            ASSERT_EQ(steps.size(), std::size_t(Steps * tav::BatchStepBytes));
            for (int k = 0; k < Steps; ++k) {
                const auto old = oldStep(k);
                const std::string r = steps.substr(std::size_t(k * tav::BatchStepBytes),
                                                   std::size_t(tav::BatchStepBytes));
                EXPECT_EQ(r.substr(0, 196), text(old).substr(0, 196));
                EXPECT_EQ(getShort(r, 196), 0);
                EXPECT_EQ(r.substr(198, 8), text(old).substr(198, 8));
                EXPECT_EQ(r.substr(206, 128), std::string(128, '\0'));
                EXPECT_EQ(r.substr(334, 918), text(old).substr(206, 918));
                std::int32_t wide = 0;
                std::memcpy(&wide, r.data() + 1252, 4);
                EXPECT_EQ(wide, -1234 - k);
                EXPECT_EQ(r.substr(1256), std::string(76, '\0'));
            }
        } else {
            EXPECT_EQ(steps.size(), std::size_t(Steps * tav::OldBatchStepBytes));
        }

        // The kinetic reactor's volume in the global unit, and the controller and the
        // sensitivity study that use it, scaled with it: r = 35.316, the forms' own constant of
        // ft3 per m3 (the reactor's old volume unit).
        const EBUFFER krea = record(Reactor), cont = record(Controller);
        std::string study;
        ASSERT_TRUE(tav::readFile(file("STUDY1.SA"), study));
        if (version < 535) {
            constexpr double r = 35.316;
            EXPECT_NEAR(krea.params[8], r, 1e-4);
            EXPECT_NEAR(cont.params[4], 1.0 / r, 1e-7);
            EXPECT_NEAR(cont.params[5], 20.0 / r, 1e-6);
            EXPECT_NEAR(cont.params[8], 1.0 / r, 1e-7);
            EXPECT_NEAR(getFloat(study, 16), r, 1e-4);
            EXPECT_NEAR(getFloat(study, 20), 20.0 * r, 1e-3);
            EXPECT_EQ(getShort(study, 6), 23);
            EXPECT_EQ(getShort(study, 108 + 88 + 6), 23);
            bool told = false;
            for (const auto& b : tav::headlessHost().boxes())
                told = told ||
                       (b.text.find("Note: KREA 2, Reactor volume is converted to global unit.") !=
                            std::string::npos &&
                        b.text.find("CONT 3, Scale parameters adjusted") != std::string::npos &&
                        b.text.find("Sensitivity Analysis STUDY1.SA") != std::string::npos);
            EXPECT_TRUE(told);
        } else {
            EXPECT_EQ(krea.params[8], 1.0f);
            EXPECT_EQ(cont.params[5], 20.0f);
            EXPECT_EQ(getFloat(study, 20), 20.0f);
        }

        // Tray records: 92 and 96 bytes before 5.5.2, now 154 and 158, the old bytes kept.
        const std::int64_t vt = tav::fileSize(file("$VT4")), st = tav::fileSize(file("$ST4"));
        if (version < 552) {
            EXPECT_EQ(vt, Trays * tav::ValveTrayBytes);
            EXPECT_EQ(st, Trays * tav::SieveTrayBytes);
            std::string bytes;
            ASSERT_TRUE(tav::readFile(file("$VT4"), bytes));
            const std::string old = text(oldRecords(Trays, 92, 1));
            for (int i = 0; i < Trays; ++i) {
                EXPECT_EQ(bytes.substr(std::size_t(i * 154), 92),
                          old.substr(std::size_t(i * 92), 92));
                EXPECT_EQ(bytes.substr(std::size_t(i * 154 + 92), 62), std::string(62, '\0'));
            }
            // Already converted files are left alone, empty ones deleted.
            EXPECT_EQ(tav::fileSize(file("$VT6")), 2 * 154);
            EXPECT_FALSE(tav::fileExists(file("$ST6")));
        } else {
            EXPECT_EQ(vt, Trays * tav::OldValveTrayBytes);
            EXPECT_EQ(st, Trays * tav::OldSieveTrayBytes);
            EXPECT_TRUE(tav::fileExists(file("$ST6")));
        }

        // Run-time files under the names of the job's case list (up to 5.6.0).
        std::string setup;
        EXPECT_EQ(tav::readFile(file("OLD.REC"), setup) && setup == recordSetup(), version <= 560);
        // The old particle-size files are gone (before 5.6.2).
        EXPECT_EQ(tav::fileExists(file("OLD_last.PSD")), version >= 562);
        // Units marked changed by older versions are not all recalculated (before 5.6.3).
        EXPECT_EQ(record(Batch).new_flag, version < 563 ? 0 : 1);
        talk_shutdown();
    }
}

// A job saved by a newer version is refused with the versions named, and nothing of it is
// read or written: every file stays byte for byte.
TEST_F(VersionConverters, ANewerJobIsRefusedAndLeftUntouched)
{
    writeOldJob(571);
    std::map<std::string, std::string> before;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string bytes;
        ASSERT_TRUE(tav::readFile(e.path().string(), bytes));
        before[e.path().filename().string()] = bytes;
    }
    open();
    EXPECT_TRUE(tav::jobRefused());
    EXPECT_EQ(Count_Equipment(), 0);
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    const std::string box = tav::headlessHost().boxes().back().text;
    EXPECT_NE(box.find("OLD"), std::string::npos) << box;
    EXPECT_NE(box.find("5.7.1"), std::string::npos) << box;
    EXPECT_NE(box.find("5.6.4"), std::string::npos) << box;
    EXPECT_NE(box.find("not opened"), std::string::npos) << box;
    talk_shutdown();

    std::map<std::string, std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string bytes;
        ASSERT_TRUE(tav::readFile(e.path().string(), bytes));
        after[e.path().filename().string()] = bytes;
    }
    EXPECT_EQ(after, before);
    // Once refused, the next job opens as usual.
    EXPECT_FALSE(tav::jobRefused());
}

} // namespace
