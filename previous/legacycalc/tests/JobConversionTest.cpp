// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A previous case written as a current job's record files.
#include "previous/legacycalc/JobConversion.h"

#include "basekit/ProductDirs.h"
#include "engine/EngUnits.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/TalkFile.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

namespace {

class JobConversion : public PreviousFlowsheet
{
protected:
    JobConversion()
    {
        writeRecycleJob();
        vq4::Clear_Unit_Rec_Cache();
        m_target = m_home.makeDir("target") + "/";
        tav::createDirectory(m_target + "JOB1");
    }
    ~JobConversion() override
    {
        vq4::Clear_Unit_Rec_Cache();
        vq4::DeleteJobEUProfile();
    }

    std::string bytes(const char* name) const
    {
        std::string text;
        tav::readFile(m_target + "JOB1/" + name, text);
        return text;
    }

    std::string m_target;
};

} // namespace

TEST_F(JobConversion, WritesConnectedStreamsAndEveryUnitAgainAlike)
{
    // The feed without flow still enters the mixer; a drawn stream with nothing is left out.
    vq4::STREAM_REC feed;
    vq4::Get_Stream_Rec(&feed, 1);
    feed.total_flow = 0;
    std::memset(feed.comp_flow, 0, sizeof feed.comp_flow);
    vq4::Put_Stream_Rec(&feed, 1);
    auto* loose = new vq4::NkStream();
    loose->SetUserID(9);
    loose->SetRecID(9);
    vq4::GetLoadedFSheetAssembly()->GetStreamList()->AddStream(loose);
    m_home.writeFile("target/JOB1/JOB1.SPE", "an older species file");

    vq4::In4SaveVQ5StrFile(m_target);
    vq4::In4SaveVQ5EqsFile(m_target);
    vq4::GetLoadedFSheetAssembly()->GetStreamList()->RemoveStream(loose);
    delete loose;

    const std::string str = bytes("JOB1.STR");
    ASSERT_EQ(str.size(), 4 * sizeof(vq4::STREAM_REC));
    for (int i = 0; i < 4; ++i) {
        vq4::STREAM_REC r;
        std::memcpy(&r, str.data() + i * sizeof r, sizeof r);
        EXPECT_EQ(r.id, i + 1) << "in id order";
        vq4::STREAM_REC direct;
        vq4::Get_Stream_Rec(&direct, short(i + 1));
        EXPECT_EQ(std::memcmp(&r, &direct, sizeof r), 0) << "record for record, stream " << i + 1;
    }
    vq4::STREAM_REC first;
    std::memcpy(&first, str.data(), sizeof first);
    EXPECT_EQ(first.total_flow, 0.0f);
    EXPECT_EQ(first.to_unit, 1);
    EXPECT_EQ(bytes("JOB1.SPE"), "an older species file") << "no electrolytes: left in place";

    const std::string eqs = bytes("JOB1.EQS");
    ASSERT_EQ(eqs.size() % sizeof(vq4::UNIT_REC), 0u);
    ASSERT_GE(eqs.size() / sizeof(vq4::UNIT_REC), 2u);
    bool divider = false;
    for (std::size_t i = 0; i < eqs.size() / sizeof(vq4::UNIT_REC); ++i) {
        vq4::UNIT_REC u;
        std::memcpy(&u, eqs.data() + i * sizeof u, sizeof u);
        if (u.id == 2) {
            divider = true;
            EXPECT_EQ(u.type, 1);
            EXPECT_FLOAT_EQ(u.params[3], 0.6f);
        }
    }
    EXPECT_TRUE(divider);

    // Again: the same bytes (both files are made anew).
    vq4::Clear_Unit_Rec_Cache();
    vq4::In4SaveVQ5StrFile(m_target);
    vq4::In4SaveVQ5EqsFile(m_target);
    EXPECT_EQ(bytes("JOB1.STR"), str);
    EXPECT_EQ(bytes("JOB1.EQS"), eqs);
}

TEST_F(JobConversion, TheUnitChoicesGoOverTheOldRecordAndKeepALongerFilesTail)
{
    vq4::LoadJobEUProfile();
    ASSERT_NE(vq4::GetEUProfile(), nullptr);
    const struct
    {
        int group;
        int option;
        std::size_t offset;
    } choices[] = {{5, 1, 20},  {18, 2, 24}, {20, 4, 26}, {30, 3, 42},
                   {37, 2, 46}, {34, 1, 48}, {43, 1, 56}, {2, 3, 22}};
    for (const auto& c : choices)
        vq4::SetCurEUOpt(c.group, c.option);
    m_home.writeFile("target/JOB1/JOB1.EGU", std::string(204, '\x55'));
    vq4::In4ConvertEnguProfile(m_target);
    std::string egu = bytes("JOB1.EGU");
    ASSERT_EQ(egu.size(), 204u);
    auto word = [&](std::size_t at) {
        std::int16_t w;
        std::memcpy(&w, egu.data() + at, 2);
        return int(w);
    };
    for (const auto& c : choices)
        EXPECT_EQ(word(c.offset), c.option) << c.group;
    EXPECT_EQ(egu.substr(0, 20), std::string(20, '\0'));
    EXPECT_EQ(egu.substr(76, 40), std::string(40, '\0'));
    EXPECT_EQ(egu.substr(116), std::string(88, '\x55')) << "the tail is kept";

    // A component-flow option that is no amount unit gives the option of group 13.
    vq4::SetCurEUOpt(13, 2);
    for (const int option : {6, -1}) {
        vq4::SetCurEUOpt(2, option);
        vq4::In4ConvertEnguProfile(m_target);
        egu = bytes("JOB1.EGU");
        EXPECT_EQ(word(22), 2) << option;
    }
    // Without a file one of 116 bytes is made.
    std::remove((m_target + "JOB1/JOB1.EGU").c_str());
    vq4::In4ConvertEnguProfile(m_target);
    EXPECT_EQ(bytes("JOB1.EGU").size(), 116u);
}

TEST_F(PreviousFlowsheet, TheFixturesCaseConvertsWithItsTalkFileAndUnits)
{
    writeRecycleJob("units METRIC\nconvergence passes 33\n");
    const std::string job = m_work + "/JOB1/JOB1";
    for (const char* ext : {".TLK", ".UA", ".CA", ".$DR"})
        EXPECT_TRUE(tav::fileExists(job + ext)) << ext;
    vq4::TalkSettings talk;
    ASSERT_TRUE(vq4::readTalkFile(job + ".TLK", talk, m_home.path()));
    EXPECT_EQ(talk.components, (std::vector<short> {62, 134}));
    EXPECT_EQ(talk.streamCount, 4);
    EXPECT_EQ(talk.unitCount, 4);
    EXPECT_EQ(talk.maxRecycle, 33);

    const std::string target = m_home.makeDir("target") + "/";
    tav::createDirectory(target + "JOB1");
    vq4::In4ConvertEnguProfile(target);
    vq4::ConvertFileNamesCDIR(target.c_str());
    vq4::closeCDIR();
    EXPECT_TRUE(tav::fileExists(target + "JOB1/JOB1.TLK"));
    std::string egu;
    ASSERT_TRUE(tav::readFile(target + "JOB1/JOB1.EGU", egu));
    ASSERT_EQ(egu.size(), 116u);
    // The current engine shows the job's values in the description's units.
    const ENGU saved = Ux;
    tav::freshEngUnits(Ux);
    std::memcpy(reinterpret_cast<char*>(&Ux) + 20, egu.data() + 20, 56);
    const std::string temperature = Get_Temperature_Str();
    const std::string pressure = Get_Pressure_Str();
    const std::string mass = Get_Mass_Str();
    const int flow = Ux.flow;
    Ux = saved;
    EXPECT_EQ(temperature, "C");
    EXPECT_EQ(pressure, "bar");
    EXPECT_EQ(mass, "kg");
    EXPECT_GE(flow, 3) << "a mass unit";
}

// The fixture's case converted, against the same description written by tavjob: every stream and
// unit field that the description sets.
TEST_F(JobConversion, StreamsAndUnitsEqualTheTavjobTwins)
{
    const std::string description = m_home.path() + "/twin.txt";
    std::ofstream(description) << "job JOB1\n"
                                  "components 62 134\n"
                                  "stream 1 T 520 P 30 flows 60 40\n"
                                  "unit 1 MIXE in 1 4 out 2\n"
                                  "unit 2 DIVI in 2 out 4 3 set 2=0 3=0.6 4=0.4\n";
    const std::string twin = m_home.path() + "/twin";
    ASSERT_EQ(
        std::system(("TAVRINO_HOME=\"" + m_home.path() + "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" +
                     description + "\" \"" + twin + "\" > /dev/null 2>&1")
                        .c_str()),
        0);
    vq4::In4SaveVQ5StrFile(m_target);
    vq4::In4SaveVQ5EqsFile(m_target);
    std::string ours, theirs;
    ASSERT_TRUE(tav::readFile(m_target + "JOB1/JOB1.STR", ours));
    ASSERT_TRUE(tav::readFile(twin + "/JOB1.STR", theirs));
    auto streamsOf = [](const std::string& bytes) {
        std::map<short, vq4::STREAM_REC> records;
        for (std::size_t at = 0; at + sizeof(vq4::STREAM_REC) <= bytes.size();
             at += sizeof(vq4::STREAM_REC)) {
            vq4::STREAM_REC r;
            std::memcpy(&r, bytes.data() + at, sizeof r);
            if (r.id != 0)
                records[r.id] = r;
        }
        return records;
    };
    const auto a = streamsOf(ours);
    const auto b = streamsOf(theirs);
    ASSERT_EQ(a.size(), 4u);
    for (const auto& [id, r] : b) {
        ASSERT_TRUE(a.count(id)) << id;
        const vq4::STREAM_REC& c = a.at(id);
        EXPECT_EQ(c.id_again, r.id_again) << id;
        EXPECT_EQ(std::max<short>(c.from_unit, 0), std::max<short>(r.from_unit, 0)) << id;
        EXPECT_EQ(std::max<short>(c.to_unit, 0), std::max<short>(r.to_unit, 0)) << id;
        if (id == 1) {
            EXPECT_FLOAT_EQ(c.temperature, r.temperature);
            EXPECT_FLOAT_EQ(c.pressure, r.pressure);
            EXPECT_FLOAT_EQ(c.comp_flow[0], r.comp_flow[0]);
            EXPECT_FLOAT_EQ(c.comp_flow[1], r.comp_flow[1]);
        }
    }

    ASSERT_TRUE(tav::readFile(m_target + "JOB1/JOB1.EQS", ours));
    ASSERT_TRUE(tav::readFile(twin + "/JOB1.EQS", theirs));
    auto unitsOf = [](const std::string& bytes) {
        std::map<short, vq4::UNIT_REC> records;
        for (std::size_t at = 0; at + sizeof(vq4::UNIT_REC) <= bytes.size();
             at += sizeof(vq4::UNIT_REC)) {
            vq4::UNIT_REC r;
            std::memcpy(&r, bytes.data() + at, sizeof r);
            if (r.id != 0)
                records[r.id] = r;
        }
        return records;
    };
    const auto u = unitsOf(ours);
    const auto v = unitsOf(theirs);
    ASSERT_EQ(u.size(), v.size());
    for (const auto& [id, r] : v) {
        ASSERT_TRUE(u.count(id)) << id;
        const vq4::UNIT_REC& c = u.at(id);
        EXPECT_EQ(c.type, r.type) << id;
        EXPECT_EQ(std::string(c.type_code, 4), std::string(r.type_code, 4)) << id;
        for (int s = 0; s < 14; ++s)
            EXPECT_EQ(c.streams[s], r.streams[s]) << id << " connection " << s;
        EXPECT_EQ(c.params[0], r.params[0]) << id;
    }
}
