// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Particle-size distribution records and their two job files.
#include "engine/jobpaths.h"
#include "engine/psdrecs.h"
#include "engine/tests/EngineJobFixture.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PsdRecords : public tav::test::EngineJob
{
protected:
    void TearDown() override
    {
        nsolid = 0;
        EngineJob::TearDown();
    }
};

TEST_F(PsdRecords, NoSolidsMeansNothingLoadedOrFlushed)
{
    nsolid = 0;
    writeJobFile("JOB1.PSD", "3\n1\n2\n3\n");
    Load_StreamPSD_Data(infile);
    EXPECT_EQ(npcut, 0);
    Flush_StreamPSD_Recs();
    EXPECT_EQ(jobFileBytes("JOB1.PSDX"), "");
}

TEST_F(PsdRecords, FlushWritesCutsAndVariableSizeRecordsAndLoadsBack)
{
    nsolid = 2;
    writeJobFile("JOB1.PSD", "3\n1.0e-6\n1.0e-5\n1.0e-4\n");
    Load_StreamPSD_Data(infile);
    ASSERT_EQ(npcut, 3);
    EXPECT_FLOAT_EQ(psize[2], 1.0e-4f);

    psdi[0][0] = 0.25f;
    psdi[1][2] = 0.5f;
    putpsd(4);
    std::memset(psdi, 0x7F, sizeof psdi);
    getpsd(9); // unknown stream: an all-zero record, written by the flush
    EXPECT_EQ(psdi[0][0], 0.0f);
    Flush_StreamPSD_Recs();

    const std::string psdx = jobFileBytes("JOB1.PSDX");
    EXPECT_EQ(psdx.size(), 2u * (4 + 12 * 2)); // 4 + 12 x nsolid bytes per record
    EXPECT_EQ(jobFileBytes("JOB1.PSD"), "3\n  1.000000e-06\n  1.000000e-05\n  1.000000e-04\n");

    Free_StreamPSD_Mem();
    Load_StreamPSD_Data(infile);
    getpsd(4);
    EXPECT_EQ(psdi[0][0], 0.25f);
    EXPECT_EQ(psdi[1][2], 0.5f);
}

TEST_F(PsdRecords, RepeatedStreamLoadsTheFirstRecord)
{
    nsolid = 1;
    writeJobFile("JOB1.PSD", "1\n5\n");
    std::string bytes;
    for (float v : {0.1f, 0.9f}) {
        const std::int32_t id = 3;
        bytes.append(reinterpret_cast<const char*>(&id), 4);
        bytes.append(reinterpret_cast<const char*>(&v), 4);
    }
    writeJobFile("JOB1.PSDX", bytes);
    Load_StreamPSD_Data(infile);
    getpsd(3);
    EXPECT_EQ(psdi[0][0], 0.1f);
}

// A damaged distribution file is reported; its tail survives the next flush in a copy, and when
// no copy can be made the file is not flushed over.
TEST_F(PsdRecords, DamagedFileKeepsItsTail)
{
    nsolid = 1;
    writeJobFile("JOB1.PSD", "1\n5\n");
    std::string bytes;
    const std::int32_t id = 3;
    const float v = 0.5f;
    bytes.append(reinterpret_cast<const char*>(&id), 4);
    bytes.append(reinterpret_cast<const char*>(&v), 4);
    const std::string damaged = bytes + "tail";
    writeJobFile("JOB1.PSDX", damaged);
    Load_StreamPSD_Data(infile);
    EXPECT_EQ(jobFileBytes("JOB1.PSDX.damaged"), damaged);
    Flush_StreamPSD_Recs();
    EXPECT_EQ(jobFileBytes("JOB1.PSDX"), bytes);
    EXPECT_EQ(jobFileBytes("JOB1.PSDX.damaged"), damaged);

    // Every copy name taken by something that is not a file: no copy, no flush over the file.
    writeJobFile("JOB1.PSDX", damaged);
    std::error_code ec;
    for (int n = 2; n < 1000; ++n)
        std::filesystem::create_directory(jobDir + "JOB1.PSDX.damaged." + std::to_string(n), ec);
    tav::headlessHost().clear();
    Load_StreamPSD_Data(infile);
    Flush_StreamPSD_Recs();
    EXPECT_EQ(jobFileBytes("JOB1.PSDX"), damaged);
    int told = 0;
    for (const auto& b : tav::headlessHost().boxes())
        told += b.text.find("no copy of the file as found could be made") != std::string::npos;
    EXPECT_EQ(told, 1);
}

} // namespace
