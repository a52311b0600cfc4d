// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Previous jobs saved by early versions: their unit records and the crude tower's old text
/// column file upgraded when the job is started, once, so that the job runs as a current one.
#include "engine/workset.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/inputs/OldUnitUpgrade.h"
#include "previous/legacycalc/inputs/SideFiles.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The recycle flowsheet of the sequencer's test; the valve's 50 psia drop stored either as the
// present layout keeps it (parameter 5) or as jobs before version 300 kept it (parameter 2,
// negative).
std::string recycleJob(const char* valve)
{
    return std::string("job JOB1\ncomponents 2 4 6\nmodel 3 3\n"
                       "convergence method direct tolerance 0.000001 passes 200\n"
                       "stream 1 T 560 P 400 flows 60 25 15\n"
                       "unit 1 MIXE in 1 7 out 2 set 2=300\n"
                       "unit 2 VALV in 2 out 3 set ") +
           valve +
           "\n"
           "unit 3 FLAS in 3 out 4 5 set 2=2 3=460 4=200\n"
           "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.5 4=0.5\n";
}

class OldJobUpgrade : public vq4::test::PreviousRunFixture
{
protected:
    /// Marks the job's talk file as saved by `version` (the eighth value of its third line).
    void saveAsVersion(short version)
    {
        std::string path;
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_home.path()))
            if (e.path().extension() == ".TLK")
                path = e.path().string();
        ASSERT_FALSE(path.empty());
        std::string text;
        ASSERT_TRUE(tav::readFile(path, text));
        std::size_t lineStart = 0;
        for (int line = 0; line < 2; ++line)
            lineStart = text.find('\n', lineStart) + 1;
        const std::size_t lineEnd = text.find_first_of("\r\n", lineStart);
        std::istringstream words(text.substr(lineStart, lineEnd - lineStart));
        std::vector<std::string> fields;
        for (std::string w; words >> w;)
            fields.push_back(w);
        ASSERT_GE(fields.size(), 8u);
        EXPECT_EQ(fields[7], "340");
        fields[7] = std::to_string(version);
        std::string header;
        for (const std::string& f : fields)
            header += " " + f;
        text.replace(lineStart, lineEnd - lineStart, header);
        std::ofstream(path, std::ios::binary) << text;
    }
    void setParams(short id, const std::vector<std::pair<int, float>>& values)
    {
        vq4::UNIT_REC u = unit(id);
        for (const auto& [k, v] : values)
            u.params[k - 1] = v;
        vq4::Put_Unit_Rec(&u, id);
        vq4::Clear_Unit_Rec_Cache();
    }
};

} // namespace

// A version-290 job whose valve keeps its drop the old way: upgraded at start-up, it runs as the
// current job does, and a second start does not upgrade it again.
TEST_F(OldJobUpgrade, AVersion290JobRunsAsTheCurrentJob)
{
    writeJob(recycleJob("5=50"));
    ASSERT_EQ(run(), vq4::RunDone);
    std::vector<SBUFFER> current;
    for (short id = 1; id <= 7; ++id)
        current.push_back(stream(id));
    vq4::RellShutdown();
    vq4::SystemShutdown();

    writeJob(recycleJob("2=-50"));
    saveAsVersion(290);
    ASSERT_EQ(run(), vq4::RunDone);
    EXPECT_FLOAT_EQ(unit(2).params[4], 50.0f);
    EXPECT_EQ(unit(2).params[1], 0.0f);
    for (short id = 1; id <= 7; ++id) {
        SCOPED_TRACE(id);
        const SBUFFER s = stream(id), c = current[std::size_t(id - 1)];
        EXPECT_NEAR(s.total_flow, c.total_flow, 1e-4f * c.total_flow + 1e-5f);
        EXPECT_NEAR(s.temperature, c.temperature, 1e-3f);
        EXPECT_NEAR(s.pressure, c.pressure, 1e-4f);
        EXPECT_NEAR(s.enthalpy, c.enthalpy, 1e-4f * std::fabs(c.enthalpy) + 0.1f);
    }
    // By hand: the mixer's 300 psia less the 50 psia drop.
    EXPECT_NEAR(stream(3).pressure, 250.0f, 1e-3f);
    vq4::RellShutdown();
    vq4::SystemShutdown();
    start();
    EXPECT_FLOAT_EQ(unit(2).params[4], 50.0f) << "the saved job is current now";
}

// The upgrades of each unit type, on the records of a started job.
TEST_F(OldJobUpgrade, EachTypeTakesThePresentLayout)
{
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\nstream 1 T 560 P 400 flows 60 25 15\n"
             "unit 1 FLAS in 1 out 2 3\nunit 2 VALV in 2 out 4\nunit 3 FLAS in 3 out 5\n");
    start();
    model(1, "SEPARATOR");
    model(3, "COMPRESSOR");
    setParams(1, {{2, -3}, {9, 7}, {10, 8}, {249, 9}, {250, 10}});
    setParams(2, {{2, -1.5f}});
    setParams(3, {{2, 2}, {3, 75}, {4, 0}});
    vq4::upgrade_units_v300();
    const vq4::UNIT_REC csep = unit(1), valve = unit(2), comp = unit(3);
    // Parameters 9 on move up by one; the negative mode of parameter 2 goes to parameter 9.
    EXPECT_EQ(csep.params[1], 0.0f);
    EXPECT_EQ(csep.params[8], 3.0f);
    EXPECT_EQ(csep.params[9], 7.0f);
    EXPECT_EQ(csep.params[10], 8.0f);
    EXPECT_EQ(csep.params[249], 9.0f) << "the old parameter 249; the old 250 is dropped";
    EXPECT_EQ(valve.params[4], 1.5f);
    EXPECT_EQ(valve.params[1], 0.0f);
    EXPECT_EQ(comp.params[11], 75.0f);
    EXPECT_EQ(comp.params[2], 0.0f);
    EXPECT_EQ(comp.params[3], 1.0f) << "a machine type of 0 becomes 1";

    char name[64];
    vq4::old_file_name(7, 'c', name, sizeof name);
    EXPECT_EQ(std::string(name), std::string(vq4::Get_Case_Code()) + ".c7");
    vq4::old_file_name(123, 'c', name, sizeof name);
    EXPECT_EQ(std::string(name), std::string(vq4::Get_Case_Code()) + ".d23");
}

// A crude tower's old text column file becomes its binary column record: the sections at their
// places, the condenser's and reboiler's switches inverted, the text file gone.
TEST_F(OldJobUpgrade, TheOldColumnFileBecomesTheColumnRecord)
{
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\nstream 1 T 560 P 400 flows 60 25 15\n"
             "unit 1 FLAS in 1 out 2 3\n");
    start();
    char name[64];
    vq4::old_file_name(1, 'c', name, sizeof name);
    {
        // One stripper; the column 20 stages, condenser switch 1, reboiler switch 0, the
        // stripper 4 stages, the convergence switch 2.
        std::ofstream f(name);
        const auto block = [&f](std::vector<float> v, int size) {
            v.resize(std::size_t(size), 0.0f);
            for (int i = 0; i < size; ++i)
                f << v[std::size_t(i)] << ((i % 6 == 5 || i == size - 1) ? "\n" : " ");
        };
        f << "1,0,0,0,0\n";
        block({20, 1.5f}, 16);
        block({0, 0, 0, 0, 0, 1}, 34);
        block({0, 0}, 29);
        block({0, 4, 2, 3}, 25);
        block({0, 0, 0, 0, 0, 0, 0, 2}, 37);
    }
    vq4::upgrade_tpls_file(1);
    EXPECT_FALSE(std::filesystem::exists(name)) << "the text file is gone";
    CRUDE_IN r {};
    ASSERT_EQ(vq4::read_tower_record(1, &r), 0);
    const auto value = [&r](std::size_t at) {
        float v = 0.0f;
        std::memcpy(&v, r.bytes + at, 4);
        return v;
    };
    short strippers = 0;
    std::memcpy(&strippers, r.bytes, 2);
    EXPECT_EQ(strippers, 1);
    EXPECT_EQ(value(10), 20.0f);
    EXPECT_EQ(value(14), 1.5f);
    EXPECT_EQ(value(74 + 20), 0.0f) << "the condenser switch inverted";
    EXPECT_EQ(value(210 + 4), 1.0f) << "the reboiler switch inverted";
    EXPECT_EQ(value(330 + 4), 4.0f);
    EXPECT_EQ(value(330 + 8), 2.0f);
    EXPECT_EQ(value(5046 + 28), 2.0f);
}
