// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Result files of reactors and other units, written here in the layouts their writers use,
/// printed after the units' tables by the equipment printout of a job loaded from the system
/// database: equilibrium reactions in blocks of four, kinetic reactions, the plug-flow profile
/// two components at a time, the batch reactor summary with its profiles, the power generator's
/// table, and the reaction files read back.
#include "services/reports/ReactorPrintouts.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/reports/JobFileNames.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

class ReactorPrintouts : public testing::Test
{
protected:
    void SetUp() override
    {
        // Methane, ethane, propane, n-butane, n-pentane.
        job.writeJob({2, 3, 4, 6, 34}, {3});
        job.load();
        tav::allocateCurrentRecords();
        tav::freshEngUnits(Ux);
        Set_Rate_Str();
    }

    static void unit(short id, short type, const std::map<int, float>& params)
    {
        tav::test::installUnit(id, type, params);
    }

    static void write(short id, const char* key, const std::string& text)
    {
        std::FILE* f = KVDIRfopen(id, key, "w");
        ASSERT_NE(f, nullptr) << key;
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }

    /// The report lines of the equipment printout of one unit.
    static std::vector<std::string> print(short id)
    {
        return tav::test::reportLines([id] {
            short ids[1] = {id};
            prneqp(1, ids, 15);
        });
    }

    static int count(const std::vector<std::string>& lines, const std::string& start)
    {
        int n = 0;
        for (const auto& l : lines)
            n += l.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }

    JobFixture job;
};

// Six equilibrium reactions print as two blocks, reactions 1-4 and 5-6, each value in its
// reaction's column; the records read back as written.
TEST_F(ReactorPrintouts, EquilibriumReactionsInBlocksOfFour)
{
    unit(3, 29, {{9, 6.0f}});
    std::string text;
    for (int r = 1; r <= 6; ++r) {
        char line[200];
        std::snprintf(line, sizeof line, "2 1 %d 0 %g 0 0 0 %g\n1 -1 0\n3 1 0\n", r, 0.1 * r,
                      10.0 * r);
        text += line;
    }
    write(3, "R", text);
    const auto lines = print(3);
    std::vector<std::string> headers;
    for (const auto& l : lines)
        if (l.rfind("Reaction   ", 0) == 0)
            headers.push_back(l);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0],
              "Reaction                          1            2            3            4");
    EXPECT_EQ(headers[1], "Reaction                          5            6");
    EXPECT_EQ(
        count(lines, "Conversion of key            0.1000       0.2000       0.3000       0.4000"),
        1);
    EXPECT_EQ(count(lines, "Conversion of key            0.5000       0.6000"), 1);

    std::vector<float> a(EquilibriumRecordValues * 6);
    std::vector<float*> records;
    for (int r = 0; r < 6; ++r)
        records.push_back(&a[std::size_t(r * EquilibriumRecordValues)]);
    ASSERT_EQ(load_unit_rxn_data(3, records.data(), 6), 0);
    EXPECT_FLOAT_EQ(records[5][1], 6.0f);
    EXPECT_FLOAT_EQ(records[5][3], 0.6f);
    EXPECT_FLOAT_EQ(records[5][7], 60.0f);
    EXPECT_FLOAT_EQ(records[5][8 + 3], 3.0f); // the second triple's component
    EXPECT_EQ(load_unit_rxn_data(4, records.data(), 1), 1);
}

// The kinetic reactions of a reactor and the plug-flow profile, five components printed as the
// pairs 1-2, 3-4 and 5 alone.
TEST_F(ReactorPrintouts, KineticReactionsAndThePlugFlowProfile)
{
    unit(4, 25, {{2, 2.0f}});
    write(4, "U", "1\n1.5e3 2.5e4 0 0 -3.5e4\n2\n1 -1 1 0 0 0\n3 1 0 0 0 0\n");
    // Two points: position, T [R], P [psia], flow [lbmol/h], five component values; six a line.
    write(4, "X",
          "2\n0 600 100 10 1 2\n3 4 5\n"
          "1 650 95 10 1.5 2.5\n3.5 4.5 5.5\n");
    const auto lines = print(4);
    EXPECT_EQ(count(lines, " Reaction 1"), 1);
    EXPECT_EQ(count(lines, "Rate constant,"), 1);
    EXPECT_EQ(count(lines, "    1,"), 1);
    EXPECT_EQ(count(lines, "    3,"), 1);
    // Three pair blocks of two points: four lines with two components, two with one.
    int pairs = 0, singles = 0;
    for (const auto& l : lines) {
        std::istringstream cells(l);
        std::vector<double> v;
        for (double x; cells >> x;)
            v.push_back(x);
        if (v.size() == 6 && (v[0] == 0.0 || v[0] == 1.0))
            ++pairs;
        if (v.size() == 5 && (v[0] == 0.0 || v[0] == 1.0)) {
            ++singles;
            EXPECT_DOUBLE_EQ(v[4], v[0] == 0.0 ? 5.0 : 5.5);
        }
    }
    EXPECT_EQ(pairs, 4);
    EXPECT_EQ(singles, 2);
    // Temperatures in the user's unit: 600 R = 140.33 F.
    bool converted = false;
    for (const auto& l : lines)
        converted = converted || l.find("140.33") != std::string::npos;
    EXPECT_TRUE(converted);
}

// The batch reactor summary: the options, the reactor values, the jackets, and a feed profile
// whose first point is never printed, even with a nonzero time.
TEST_F(ReactorPrintouts, TheBatchReactorSummary)
{
    // Mode 5 (heat through the zones) with one coil and no jacket.
    unit(5, 55, {{4, 5.0f}, {9, 1.0f}, {17, 1.0f}});
    std::vector<unsigned char> r(4572, 0);
    // The charge at 560 R (after its 200 amounts and total), the vessel of 50 ft3.
    const float chargeT = 560.0f, vessel[2] = {0.0f, 50.0f};
    std::memcpy(&r[804], &chargeT, sizeof chargeT);
    std::memcpy(&r[1680], vessel, sizeof vessel);
    const float jacket[3] = {0.0f, 0.0f, 250.0f};
    std::memcpy(&r[1880], jacket, sizeof jacket);
    float times[20] = {0.5f, 1.0f, 2.0f}, values[20] = {7.0f, 8.0f, 9.0f};
    std::memcpy(&r[3604], times, sizeof times);
    std::memcpy(&r[3604 + 80], values, sizeof values);
    std::FILE* f = KVDIRfopen(5, "BR_C", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(r.data(), 1, r.size(), f);
    std::fclose(f);
    const auto lines = print(5);
    for (const char* text :
         {" BATCH REACTOR SUMMARY", " Heat transfer: coil", " End of run: given time",
          " Pressure: constant", " Reactor", " Jackets and coils", " Feed profile"})
        EXPECT_EQ(count(lines, text), 1) << text;
    EXPECT_EQ(count(lines, "Initial temperature  F     100.3300"), 1);
    EXPECT_EQ(count(lines, "Reactor volume  ft3         50.0000"), 1);
    EXPECT_EQ(count(lines, "Area"), 1);
    // Points 2 and 3 only, the rate converted to the user's molar rate.
    int points = 0;
    for (const auto& l : lines)
        if (l.rfind("         ", 0) == 0 && l.find("0.5000") == std::string::npos &&
            (l.find("1.0000") != std::string::npos || l.find("2.0000") != std::string::npos))
            ++points;
    EXPECT_EQ(points, 2);
    for (const auto& l : lines)
        EXPECT_EQ(l.find("0.5000"), std::string::npos) << l;
}

// The power generator's table, each value in the user's units.
TEST_F(ReactorPrintouts, ThePowerGeneratorsTable)
{
    unit(6, 10, {});
    write(6, "V", "A1 600 100 10 10 1000 2000 3000 4 5\nB2 700 150 20 20 1 2 3 6 7\n");
    const auto lines = print(6);
    EXPECT_EQ(count(lines, " POWER GENERATOR RESULTS"), 1);
    EXPECT_EQ(count(lines, " Power generator points"), 1);
    EXPECT_EQ(count(lines, "A1,"), 1);
    EXPECT_EQ(count(lines, "B2,"), 1);
    for (const auto& l : lines) {
        if (l.rfind("A1,", 0) == 0) {
            EXPECT_NE(l.find("140.33"), std::string::npos) << l;
        }
    }
}

// The reaction file of a unit ("<job>.R<id>") reads back triple by triple.
TEST_F(ReactorPrintouts, TheReactionFileReadsBack)
{
    char name[100] = {};
    job_file_name(7, 'R', name);
    job.writeJobFile(name, "1 -1 0.5 2 1 0.5\n2 1 2 3 4 5 6\n");
    std::vector<float> rec(ReactionRecordValues);
    float* records[1] = {rec.data()};
    ASSERT_EQ(read_reaction_file(7, records, 1), 0);
    EXPECT_FLOAT_EQ(rec[0], 2.0f);
    EXPECT_FLOAT_EQ(rec[6], 6.0f);
    EXPECT_FLOAT_EQ(rec[7], 1.0f);
    EXPECT_FLOAT_EQ(rec[8], -1.0f);
    EXPECT_FLOAT_EQ(rec[10], 2.0f);
    EXPECT_EQ(read_reaction_file(8, records, 1), 1);
}

} // namespace
