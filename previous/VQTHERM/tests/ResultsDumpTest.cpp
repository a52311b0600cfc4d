// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The results dump `calculat.res`: its overall lines, the rows of the zone fields for a few
/// zone counts, the marker of an overflowing zone pressure drop, and the replacement of an
/// earlier file.
#include "previous/VQTHERM/ResultsDump.h"

#include "previous/VQTHERM/WorkRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

class ResultsDump : public testing::Test
{
protected:
    ResultsDump()
    {
        m_before = std::filesystem::current_path();
        m_folder =
            std::filesystem::temp_directory_path() /
            ("vqtherm-dump-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        std::filesystem::current_path(m_folder);
        AllocateWorkRecords();
    }
    ~ResultsDump() override
    {
        FreeWorkRecords();
        std::filesystem::current_path(m_before);
        std::filesystem::remove_all(m_folder);
    }
    static void zones(int cutPoints)
    {
        WorkRecords& r = records();
        r.HeatCurveSpec.set<i16>(curvesettings::nCutPts, i16(cutPoints));
        for (int z = 0; z < int(MaxCurvePoints); ++z) {
            r.ZoneRecord.set<std::int32_t>(zones::zone(z), z + 1);
            r.ZoneRecord.set<double>(zones::zone(z) + zones::avgTubeT, 500.0 + z);
        }
    }
    static std::string dump()
    {
        WriteResultsDump();
        std::ifstream in("calculat.res");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path m_before, m_folder;
};

TEST_F(ResultsDump, OverallLinesAndTheirOrder)
{
    Record& res = records().HtxResults;
    res.set<double>(results::aShellTotal, 125.5);
    res.set<double>(results::nozzleShelldPout, 0.25);
    res.set<double>(results::nozzleTubedPout, -3.0);
    zones(0);
    const std::string text = dump();
    EXPECT_EQ(text.rfind("\n ATTENTION:\n ----------\n\n\n\n ----- HtxResults Block -----"
                         "\n aShellTotal     125.500000\n dPShellTotal    0.000000",
                         0),
              0u);
    EXPECT_NE(text.find("\n nozzleShelldPout0.250000\n nozzleTubeDin   0.000000"),
              std::string::npos);
    EXPECT_NE(text.find("\n nozzleTubedPout -3.000000\n\n ----- ZoneRecord Block -----"
                        "\n boiling RegimeID\n uTube\n uShell"),
              std::string::npos);
    // No zones: every section is its label alone, and the file ends in three line breaks.
    EXPECT_NE(text.find("\n dPTube xArray[0] \n tubeSatP"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 12), "\n PrShell\n\n\n");
}

TEST_F(ResultsDump, RowsOfFiveRealsAndTenInts)
{
    struct Case
    {
        int cutPoints;
        const char* regimes;
        const char* temperatures;
    } cases[] = {
        {1, "\n boiling RegimeID\n uTube", "\n avgTubeT\n avgShellT"},
        {6, "\n boiling RegimeID\n  1    2    3    4    5  \n uTube",
         "\n avgTubeT\n  5.000000E+02   5.010000E+02   5.020000E+02   5.030000E+02 "
         "  5.040000E+02 \n avgShellT"},
        {7, "\n boiling RegimeID\n  1    2    3    4    5    6  \n uTube",
         "\n avgTubeT\n  5.000000E+02   5.010000E+02   5.020000E+02   5.030000E+02 "
         "  5.040000E+02 \n  5.050000E+02 \n avgShellT"},
    };
    for (const Case& c : cases) {
        zones(c.cutPoints);
        const std::string text = dump();
        EXPECT_NE(text.find(c.regimes), std::string::npos) << c.cutPoints;
        EXPECT_NE(text.find(c.temperatures), std::string::npos) << c.cutPoints;
    }
    // Thirty zones: six full rows of reals and three of ints, the last with ten values.
    zones(31);
    const std::string text = dump();
    const std::size_t from = text.find("\n avgTubeT"), to = text.find("\n avgShellT");
    const std::string reals = text.substr(from, to - from);
    EXPECT_EQ(std::count(reals.begin(), reals.end(), '\n'), 7);
    EXPECT_NE(reals.find("  5.290000E+02 "), std::string::npos);
    const std::size_t r0 = text.find("\n boiling RegimeID"), r1 = text.find("\n uTube");
    const std::string ints = text.substr(r0, r1 - r0);
    EXPECT_EQ(std::count(ints.begin(), ints.end(), '\n'), 4);
    EXPECT_NE(ints.find("\n  21    22    23    24    25    26    27    28    29    30  "),
              std::string::npos);
}

TEST_F(ResultsDump, OverflowMarkOfTheFirstZonesTubeDrop)
{
    const std::size_t dPTube = zones::zone(0) + 352; // the zone's tube-side pressure drop
    zones(3);
    for (double v : {1e15, -1e15, 9.99e14}) {
        records().ZoneRecord.set<double>(dPTube, v);
        const std::string text = dump();
        const bool marked =
            text.find("\n dPTube xArray[0] \n Hello  >= 1.e15   \n") != std::string::npos;
        EXPECT_EQ(marked, v != 9.99e14) << v;
    }
    // A second dump replaces the first: one header only.
    const std::string text = dump();
    EXPECT_EQ(text.find("ATTENTION"), text.rfind("ATTENTION"));
}

} // namespace
