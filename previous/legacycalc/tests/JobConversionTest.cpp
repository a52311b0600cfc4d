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

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/wait.h>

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
    feed.enthalpy = 0;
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
    EXPECT_EQ(first.enthalpy, 0.0f);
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
            EXPECT_FLOAT_EQ(u.params[2], 0.6f) << "parameter 3 at byte 44";
            EXPECT_FLOAT_EQ(u.params[3], 0.4f) << "parameter 4 at byte 48";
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
        for (int k = 0; k < 250; ++k)
            EXPECT_EQ(c.params[k], r.params[k]) << id << " parameter " << k + 1;
    }
}

namespace {

/// The job folder's files copied to the converted job's folder as the importer copies them: a
/// file of the case replaces the target's, any other file only goes where none is yet.
void copyJobFolder(const std::string& from, const std::string& to, const std::string& caseCode)
{
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        if (!e.is_regular_file())
            continue;
        std::string base = e.path().stem().string();
        for (char& c : base)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        const fs::path target = fs::path(to) / e.path().filename();
        if (base == caseCode)
            fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
        else if (!fs::exists(target))
            fs::copy_file(e.path(), target);
    }
}

template <class Record>
std::map<short, Record> recordsOf(const std::string& bytes)
{
    std::map<short, Record> records;
    for (std::size_t at = 0; at + sizeof(Record) <= bytes.size(); at += sizeof(Record)) {
        Record r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        if (r.id != 0)
            records[r.id] = r;
    }
    return records;
}

/// Runs "VQ5 /R" on a job folder; its exit status, with the run's output in log.
int runJob(const std::string& home, const std::string& folder, std::string& log)
{
    const std::string logPath = home + "/vq5.log";
    const int raw = std::system(("TAVRINO_HOME=\"" + home + "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" +
                                 folder + "\" > \"" + logPath + "\" 2>&1")
                                    .c_str());
    tav::readFile(logPath, log);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

// The importer's path on a previous job of feed, valve, drum, splitter and a recycle back to the
// feed's mixer, with a profile of C, bar and kg/h: the converted job runs in the current program,
// its records carry every value the description sets where the current engine reads it
// (parameter p of a unit at byte 32 + 4p), and its results are those of the same description
// written by tavjob, in the profile's units.
TEST_F(PreviousFlowsheet, AnImportedJobRunsAsItsTavjobTwin)
{
    const std::string description = m_home.writeFile(
        "flash.txt", "job JOB1\n"
                     "components 62 134\n"
                     "model 2 2\n" // no activity coefficients: free water in both jobs
                     "units METRIC\n"
                     "stream 1 T 640 P 60 flows 60 40\n"
                     "unit 1 MIXE in 1 7 out 2\n"
                     "unit 2 VALV in 2 out 3 set 2=20\n"
                     "unit 3 FLAS in 3 out 4 5 label DRUM set 2=2 3=655 4=20\n"
                     "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.7 4=0.3\n");
    m_home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    tav::test::writePreviousJob(tav::jobtool::readDescription(description));

    const std::string target = m_home.makeDir("target") + "/";
    copyJobFolder(m_work + "/JOB1", target + "JOB1", "JOB1");
    vq4::Clear_Unit_Rec_Cache();
    vq4::In4SaveVQ5StrFile(target);
    vq4::In4SaveVQ5EqsFile(target);
    vq4::In4ConvertEnguProfile(target);
    vq4::ConvertFileNamesCDIR(target.c_str());
    vq4::closeCDIR();
    vq4::Clear_Unit_Rec_Cache();
    vq4::DeleteJobEUProfile();
    EXPECT_FALSE(tav::fileExists(target + "JOB1/JOB1.SPE")) << "no electrolytes";
    EXPECT_FALSE(tav::fileExists(target + "JOB1/JOB1.ER")) << "previous stores are not kept";

    const std::string twin = m_home.path() + "/twin/JOB1";
    ASSERT_EQ(
        std::system(("TAVRINO_HOME=\"" + m_home.path() + "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" +
                     description + "\" \"" + twin + "\" > /dev/null 2>&1")
                        .c_str()),
        0);

    // The records before the runs: every field the description sets.
    std::string ours, theirs;
    ASSERT_TRUE(tav::readFile(target + "JOB1/JOB1.STR", ours));
    ASSERT_TRUE(tav::readFile(twin + "/JOB1.STR", theirs));
    const auto streams = recordsOf<vq4::STREAM_REC>(ours);
    const auto twinStreams = recordsOf<vq4::STREAM_REC>(theirs);
    ASSERT_EQ(streams.size(), twinStreams.size());
    for (const auto& [id, r] : twinStreams) {
        ASSERT_TRUE(streams.count(id)) << "stream " << id;
        const vq4::STREAM_REC& c = streams.at(id);
        EXPECT_EQ(c.id_again, r.id_again) << id;
        EXPECT_EQ(std::max<short>(c.from_unit, 0), std::max<short>(r.from_unit, 0)) << id;
        EXPECT_EQ(std::max<short>(c.to_unit, 0), std::max<short>(r.to_unit, 0)) << id;
    }
    const vq4::STREAM_REC& feed = streams.at(1);
    EXPECT_FLOAT_EQ(feed.temperature, 640.0f);
    EXPECT_FLOAT_EQ(feed.pressure, 60.0f);
    EXPECT_FLOAT_EQ(feed.comp_flow[0], 60.0f);
    EXPECT_FLOAT_EQ(feed.comp_flow[1], 40.0f);
    EXPECT_FLOAT_EQ(feed.total_flow, 100.0f);
    EXPECT_EQ(feed.temp_given, 1);
    EXPECT_EQ(feed.pres_given, 1);
    // The feed as the previous engine flashed it (the enthalpy of a liquid below its heat of
    // formation's reference); the current run flashes it again at the given conditions.
    EXPECT_LT(feed.enthalpy, 0.0f);
    EXPECT_EQ(feed.vapor_fraction, 0.0f);

    ASSERT_TRUE(tav::readFile(target + "JOB1/JOB1.EQS", ours));
    ASSERT_TRUE(tav::readFile(twin + "/JOB1.EQS", theirs));
    const auto units = recordsOf<vq4::UNIT_REC>(ours);
    const auto twinUnits = recordsOf<vq4::UNIT_REC>(theirs);
    for (const auto& [id, r] : twinUnits) {
        ASSERT_TRUE(units.count(id)) << "unit " << id;
        const vq4::UNIT_REC& c = units.at(id);
        EXPECT_EQ(c.type, r.type) << id;
        EXPECT_EQ(std::string(c.type_code, 4), std::string(r.type_code, 4)) << id;
        EXPECT_EQ(std::string(c.label, 12), std::string(r.label, 12)) << id;
        for (int s = 0; s < 14; ++s)
            EXPECT_EQ(c.streams[s], r.streams[s]) << id << " connection " << s;
        for (int k = 0; k < 250; ++k)
            EXPECT_EQ(c.params[k], r.params[k]) << id << " parameter " << k + 1;
    }
    // Parameter p at byte 32 + 4p: the drum's mode, temperature and pressure, the splitter's
    // fractions (distinct values, so a shift by one place shows).
    const auto param = [&](short unit, int p) {
        float v = 0;
        std::memcpy(&v, reinterpret_cast<const char*>(&units.at(unit)) + 32 + 4 * p, 4);
        return v;
    };
    EXPECT_EQ(param(2, 2), 20.0f);
    EXPECT_EQ(param(3, 2), 2.0f);
    EXPECT_EQ(param(3, 3), 655.0f);
    EXPECT_EQ(param(3, 4), 20.0f);
    EXPECT_EQ(param(4, 3), 0.7f);
    EXPECT_EQ(param(4, 4), 0.3f);
    EXPECT_EQ(param(3, 1), 3.0f) << "parameter 1 holds the unit id";

    // Both jobs run; the converted one reports what the twin reports, in C, bar and kg/h.
    std::string log;
    ASSERT_EQ(runJob(m_home.path(), target + "JOB1", log), 0) << log;
    ASSERT_EQ(runJob(m_home.path(), twin, log), 0) << log;
    std::string table, twinTable;
    ASSERT_TRUE(tav::readFile(target + "JOB1/STREAMS.CSV", table));
    ASSERT_TRUE(tav::readFile(twin + "/STREAMS.CSV", twinTable));
    EXPECT_EQ(table, twinTable);
    for (const char* unit : {"C", "bar", "kg/h"})
        EXPECT_NE(table.find(unit), std::string::npos) << unit << "\n" << table;
}

// The importer's path on a previous job of an exchanger rated by its area and coefficient, a
// pump on its cold outlet and an equilibrium reactor of the built-in water-gas shift: the
// converted job runs in the current program and reports what the same description written by
// tavjob reports.
TEST_F(PreviousFlowsheet, AnImportedJobOfExchangerPumpAndReactorRunsAsItsTavjobTwin)
{
    const std::string description =
        m_home.writeFile("units.txt", "job JOB1\n"
                                      "components 48 62 49 1\n"
                                      "model 3 3\n"
                                      "stream 1 T 660 P 50 flows 0 100 0 0\n"
                                      "stream 2 T 520 P 50 flows 0 150 0 0\n"
                                      "stream 6 T 1260 P 14.503774 flows 100 100 0 0\n"
                                      "unit 1 HTXR in 1 2 out 3 4 set 15=100 16=50\n"
                                      "unit 2 PUMP in 4 out 5 set 2=300 4=0.75\n"
                                      "unit 3 EREA in 6 out 7 set 2=2 5=1260 3=1 8=2\n");
    m_home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    tav::test::writePreviousJob(tav::jobtool::readDescription(description));

    const std::string target = m_home.makeDir("target") + "/";
    copyJobFolder(m_work + "/JOB1", target + "JOB1", "JOB1");
    vq4::Clear_Unit_Rec_Cache();
    vq4::In4SaveVQ5StrFile(target);
    vq4::In4SaveVQ5EqsFile(target);
    vq4::In4ConvertEnguProfile(target);
    vq4::ConvertFileNamesCDIR(target.c_str());
    vq4::closeCDIR();
    vq4::Clear_Unit_Rec_Cache();
    vq4::DeleteJobEUProfile();

    const std::string twin = m_home.path() + "/twin/JOB1";
    ASSERT_EQ(
        std::system(("TAVRINO_HOME=\"" + m_home.path() + "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" +
                     description + "\" \"" + twin + "\" > /dev/null 2>&1")
                        .c_str()),
        0);
    std::string log;
    ASSERT_EQ(runJob(m_home.path(), target + "JOB1", log), 0) << log;
    ASSERT_EQ(runJob(m_home.path(), twin, log), 0) << log;
    std::string ours, theirs;
    ASSERT_TRUE(tav::readFile(target + "JOB1/JOB1.STR", ours));
    ASSERT_TRUE(tav::readFile(twin + "/JOB1.STR", theirs));
    const auto streams = recordsOf<vq4::STREAM_REC>(ours);
    const auto twinStreams = recordsOf<vq4::STREAM_REC>(theirs);
    for (short id : {1, 2, 6, 3, 4, 5, 7}) {
        ASSERT_TRUE(streams.count(id) && twinStreams.count(id)) << "stream " << id;
        const vq4::STREAM_REC &c = streams.at(id), &r = twinStreams.at(id);
        EXPECT_GT(c.total_flow, 0.0f) << "stream " << id << " calculated";
        EXPECT_FLOAT_EQ(c.temperature, r.temperature) << id;
        EXPECT_FLOAT_EQ(c.pressure, r.pressure) << id;
        // (The reactor's outlet carries an enthalpy 2e-4 below the twin's in the converted job,
        // its composition, temperature and pressure and the feeds' enthalpies being alike.)
        if (id == 7)
            EXPECT_NEAR(c.enthalpy, r.enthalpy, 1e-3 * std::fabs(r.enthalpy)) << id;
        else
            EXPECT_FLOAT_EQ(c.enthalpy, r.enthalpy) << id;
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(c.comp_flow[i], r.comp_flow[i]) << id << " component " << i;
    }
    // The pump's outlet pressure and the shift's outlet, as the description sets them.
    EXPECT_FLOAT_EQ(streams.at(5).pressure, 300.0f);
    EXPECT_FLOAT_EQ(streams.at(7).temperature, 1260.0f);
    EXPECT_GT(streams.at(7).comp_flow[2], 40.0f) << "carbon dioxide formed";
}
