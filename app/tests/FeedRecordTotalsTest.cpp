// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Feed records whose flows cannot be the job's input, run with "VQ5 /R": component flows that do
/// not add up to the record's total flow, or values below the smallest normal float, are refused
/// by name on open with every file of the job as it was; feeds whose flows agree, to rounding, and
/// empty feeds are taken.
#include "app/tests/BatchJobs.h"
#include "engine/records.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

namespace {

using tav::test::FlashTrain;

class FeedRecordTotals : public tav::test::BatchJobs
{
protected:
    /// The sha256 of every file of a folder, one "sum  name" line each, sorted by name.
    std::string sha256s(const std::string& folder)
    {
        const tav::test::Outcome o =
            run("cd \"" + folder + "\" && LC_ALL=C sha256sum -- * | LC_ALL=C sort -k2");
        EXPECT_EQ(o.status, 0) << o.out;
        return o.out;
    }
};

TEST_F(FeedRecordTotals, AFeedWhoseFlowsDoNotAddUpIsRefusedByName)
{
    const std::size_t S = sizeof(SBUFFER);
    // The flash train's feed: 40 + 30 + 20 + 10 = 100 lbmol/h of its four components
    // (kmol/h on the description's basis; the record holds lbmol/h, so the total is read back).
    struct Case
    {
        const char* name;
        std::function<void(SBUFFER&)> change;
        bool refused;
        const char* said; ///< in what VQ5 printed when refused
    };
    const Case cases[] = {
        // Every component flow a subnormal float, the total intact.
        {"SubnormalFlows",
         [](SBUFFER& s) {
             for (int i = 0; i < 4; ++i)
                 s.comp_flow[i] = 4.6e-41f;
         },
         true, "is damaged: its flow of component 1 is 4.6"},
        // One subnormal flow beside three sound ones, the total made to agree: still no input.
        {"OneSubnormalFlow",
         [](SBUFFER& s) {
             s.total_flow -= s.comp_flow[3];
             s.comp_flow[3] = 1e-39f;
         },
         true, "is damaged: its flow of component 4 is "},
        {"SubnormalPressure", [](SBUFFER& s) { s.pressure = 2e-40f; }, true,
         "is damaged: its pressure is "},
        // The total half again the sum of its components.
        {"TotalAboveItsFlows", [](SBUFFER& s) { s.total_flow *= 1.5f; }, true,
         "component flows add up to"},
        // One component's flow lost: the sum falls 10 % short of the total.
        {"AFlowLost", [](SBUFFER& s) { s.comp_flow[3] = 0.0f; }, true, "component flows add up to"},
        // Rounding of a written record, a few parts in ten thousand: taken.
        {"TotalRoundedOff", [](SBUFFER& s) { s.total_flow *= 1.0004f; }, false, ""},
        // An empty feed: nothing to judge on open.
        {"EmptyFeed",
         [](SBUFFER& s) {
             for (int i = 0; i < 4; ++i)
                 s.comp_flow[i] = 0.0f;
             s.total_flow = 0.0f;
         },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = writeJob(c.name, FlashTrain);
        const std::string file = folder + "/FLASHTRAIN.STR";
        std::string bytes;
        ASSERT_TRUE(tav::readFile(file, bytes));
        ASSERT_GE(bytes.size(), S);
        SBUFFER feed;
        std::memcpy(&feed, bytes.data(), S);
        ASSERT_LE(feed.from_unit, 0) << "the first record is the feed";
        // The record as tavjob wrote it: its total is the sum of its flows.
        EXPECT_NEAR(feed.total_flow,
                    feed.comp_flow[0] + feed.comp_flow[1] + feed.comp_flow[2] + feed.comp_flow[3],
                    1e-3 * feed.total_flow);
        c.change(feed);
        std::memcpy(bytes.data(), &feed, S);
        ASSERT_TRUE(tav::writeFileAtomic(file, bytes));
        const std::string before = sha256s(folder);
        const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
        if (c.refused) {
            EXPECT_EQ(o.status, 3) << o.out;
            EXPECT_NE(o.out.find("feed stream 1 of FLASHTRAIN.STR"), std::string::npos) << o.out;
            EXPECT_NE(o.out.find(c.said), std::string::npos) << c.said << "\n" << o.out;
            EXPECT_EQ(sha256s(folder), before) << "a refused job was written";
        } else {
            EXPECT_NE(o.status, 3) << o.out;
            EXPECT_EQ(o.out.find("is damaged"), std::string::npos) << o.out;
        }
    }
}

} // namespace
