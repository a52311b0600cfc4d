// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer program converting a previous job one of whose files is damaged: the run fails
/// with a non-zero exit, names the file, writes no job and leaves every file of the old job as it
/// was, byte for byte.
#include "platform/Files.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/testing/PreviousJob.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

/// The checksum (64-bit FNV-1a) of every file of a folder, by name.
std::map<std::string, std::uint64_t> checksums(const std::string& folder)
{
    std::map<std::string, std::uint64_t> sums;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file())
            continue;
        std::string bytes;
        tav::readFile(e.path().string(), bytes);
        std::uint64_t h = 1469598103934665603ull;
        for (const unsigned char c : bytes)
            h = (h ^ c) * 1099511628211ull;
        sums[e.path().filename().string()] = h;
    }
    return sums;
}

/// How a file of the job is spoiled.
enum class Spoil
{
    Half,     ///< cut to half its length
    Head,     ///< cut to its first 10 bytes
    Garbage,  ///< the same length of bytes no writer makes
    Empty,    ///< no bytes
    Missing,  ///< deleted
    Appended, ///< 56 bytes of 0xFF after its end
};

struct DamageCase
{
    const char* name;
    const char* extension; ///< of the case's file ("WFS", "SR" ...)
    Spoil spoil;
};

class DamagedJobConversion : public PreviousFlowsheet,
                             public testing::WithParamInterface<DamageCase>
{
protected:
    DamagedJobConversion()
    {
        m_target = m_home.makeDir("target");
        vq4::SetSysString("VQ4SYSTEM", TAV_PROGRAM_DIR);
        vq4::SetSysString("VQ4WORK", m_work);
        FlushSysINIValues();
        const std::string description = m_home.writeFile("job.txt", vq4::test::ImporterFlashJob);
        tav::test::writePreviousJob(tav::jobtool::readDescription(description));
        vq4::StoreLoadedFSheet();
        vq4::DeleteLoadedFSheet();
    }
    std::string m_target;
};

void spoil(const std::string& path, Spoil how)
{
    std::string bytes;
    ASSERT_TRUE(tav::readFile(path, bytes)) << path;
    ASSERT_GT(bytes.size(), 10u) << path;
    switch (how) {
    case Spoil::Half:
        bytes.resize(bytes.size() / 2);
        break;
    case Spoil::Head:
        bytes.resize(10);
        break;
    case Spoil::Garbage:
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char(0xA5 ^ (i * 37));
        break;
    case Spoil::Empty:
        bytes.clear();
        break;
    case Spoil::Missing:
        ASSERT_TRUE(tav::deleteFile(path));
        return;
    case Spoil::Appended:
        bytes += std::string(56, char(0xFF));
        break;
    }
    ASSERT_TRUE(tav::writeFileAtomic(path, bytes)) << path;
}

// "VQ4 /W: /J: /C:" told to convert the current case (43937, 43940): the exit is not 0, the
// message names the damaged file, no job is written and the old job's files keep their
// checksums: nothing is read from a damaged case, and nothing of it is rebuilt in place.
TEST_P(DamagedJobConversion, FailsNamingTheFileAndChangesNothing)
{
    const DamageCase& c = GetParam();
    const std::string job = m_work + "/JOB1/";
    spoil(job + "JOB1." + c.extension, c.spoil);
    const auto before = checksums(job);
    const std::string script = m_home.writeFile(
        "script.txt", "directory " + m_target + "\ncommand 43937\ncommand 43940\n");
    std::string out;
    EXPECT_NE(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    const std::string named = job + "JOB1." + c.extension;
    EXPECT_NE(out.find("box: Failed to convert case JOB1 in job JOB1 to VQ5 format: " + named),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("is converted to VQ5 format"), std::string::npos) << out;
    EXPECT_FALSE(tav::fileExists(m_target + "/JOB1/JOB1.vqx"));
    // Every file of the old job is still there with its checksum (the session may add the
    // current generation's settings file, which the component database reads its model names
    // from).
    const auto after = checksums(job);
    for (const auto& [name, sum] : before) {
        ASSERT_TRUE(after.count(name)) << name << " is gone\n" << out;
        EXPECT_EQ(after.at(name), sum) << name << " is changed\n" << out;
    }
}

INSTANTIATE_TEST_SUITE_P(Importer,
                         DamagedJobConversion,
                         testing::Values(DamageCase {"FlowsheetCutInHalf", "WFS", Spoil::Half},
                                         DamageCase {"FlowsheetCutToItsHead", "WFS", Spoil::Head},
                                         DamageCase {"FlowsheetGarbage", "WFS", Spoil::Garbage},
                                         DamageCase {"FlowsheetEmpty", "WFS", Spoil::Empty},
                                         DamageCase {"FlowsheetMissing", "WFS", Spoil::Missing},
                                         DamageCase {"StreamRecordsCutInHalf", "SR", Spoil::Half},
                                         DamageCase {"StreamRecordsGarbage", "SR", Spoil::Garbage},
                                         DamageCase {"StreamRecordsMissing", "SR", Spoil::Missing},
                                         DamageCase {"StreamIndexGarbage", "SI", Spoil::Garbage},
                                         DamageCase {"StreamIndexMissing", "SI", Spoil::Missing},
                                         DamageCase {"UnitRecordsCutInHalf", "ER", Spoil::Half},
                                         DamageCase {"UnitRecordsGarbage", "ER", Spoil::Garbage},
                                         DamageCase {"UnitRecordsMissing", "ER", Spoil::Missing},
                                         DamageCase {"UnitIndexGarbage", "EI", Spoil::Garbage},
                                         DamageCase {"UnitIndexMissing", "EI", Spoil::Missing},
                                         DamageCase {"TalkFileEmpty", "TLK", Spoil::Empty},
                                         DamageCase {"TalkFileCutInHalf", "TLK", Spoil::Half},
                                         DamageCase {"TalkFileGarbage", "TLK", Spoil::Garbage},
                                         DamageCase {"TalkFileMissing", "TLK", Spoil::Missing},
                                         DamageCase {"CaseDirectoryGarbage", "$DR", Spoil::Garbage},
                                         DamageCase {"CaseDirectoryCut", "$DR", Spoil::Head},
                                         DamageCase {"CaseDirectoryBadEntry", "$DR",
                                                     Spoil::Appended}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
