// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Recorded histories of a steady run: the example job written by tavjob with its recycle stream
/// recorded and the recycle plot switched on through the convergence form, run by the program
/// ("VQ5 <job> /R") and in-process; the history records read back byte by byte; the history files
/// kept open by list place during a run; the snapshot times; the history printouts at three report
/// widths, row for row equal to the records.
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "forms/FormRunner.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "services/HistoryFiles.h"
#include "services/HistoryPlots.h"
#include "services/HistoryPrintouts.h"
#include "services/RecordSetup.h"
#include "services/network/RunErrors.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

/// One stream history record read byte by byte: the abscissa, the 20 scalars, the flows.
struct StreamRecord
{
    float x = 0.0f;
    float scalars[20] = {};
    std::vector<float> flows;
};

/// The records of stream `id`'s history file in the job folder, for `ncomp` components.
std::vector<StreamRecord> streamRecords(short id, int ncomp)
{
    std::vector<StreamRecord> records;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(id, "$STRH", &notEmpty);
    if (fd < 0)
        return records;
    std::string bytes(std::size_t(::lseek(fd, 0, SEEK_END)), '\0');
    const bool whole = ::pread(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size());
    ::close(fd);
    const std::size_t length = 84 + 4 * std::size_t(ncomp);
    for (std::size_t at = 0; whole && at + length <= bytes.size(); at += length) {
        StreamRecord r;
        std::memcpy(&r.x, bytes.data() + at, 4);
        std::memcpy(r.scalars, bytes.data() + at + 4, 80);
        r.flows.resize(std::size_t(ncomp));
        std::memcpy(r.flows.data(), bytes.data() + at + 84, 4 * std::size_t(ncomp));
        records.push_back(std::move(r));
    }
    return records;
}

/// The repository's example job with its recycle stream 7 recorded; its loop converges to the
/// tolerance 0.0003 in 10 iterations.
std::string exampleJob()
{
    std::string text;
    EXPECT_TRUE(tav::readFile(TAV_SOURCE_DIR "/examples/light-ends.txt", text));
    return text + "convergence tolerance 0.0003\nrecord streams 7\n";
}

class HistoryRecording : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        static int frame = 0;
        SetpVQXFrame(&frame);
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    }
    void TearDown() override
    {
        tav::headlessFormRunner().clear();
        FreeRecordSU();
        talk_shutdown();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        ctalkmsg_shutdown();
        RecyclePlot = 0;
    }
    /// Writes the job with tavjob and opens it.
    void write(const std::string& name, const std::string& description)
    {
        job = name;
        folder = home.makeDir("jobs") + "/" + name;
        const std::string file = home.writeFile(
            name + ".txt",
            description.rfind("job ", 0) == 0 ? description : "job " + name + "\n" + description);
        ASSERT_TRUE(tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", file, folder}, "/dev/null", home.path())))
            << "tavjob " << file << " " << folder;
        open();
    }
    void open()
    {
        talk_infile((folder + "/" + job).c_str());
        talk_startup();
        dbase(0, -1);
    }
    /// The recycle plot switched on through the convergence form (its record set-up form follows
    /// and is confirmed as it stands); the settings saved with the job.
    void switchRecyclePlotOn()
    {
        auto& forms = tav::headlessFormRunner();
        forms.clear();
        forms.queue({"CONV", {{7023, "1"}}, 1});
        forms.queue({"RECORD_S", {}, 1});
        set_convergence();
        ASSERT_EQ(RecyclePlot, 1);
        talk_shutdown();
        open();
        ASSERT_EQ(RecyclePlot, 1) << "the switch is kept with the job";
    }
    /// Runs the whole flowsheet in-process.
    void run()
    {
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
    }
    static SBUFFER stream(short id)
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        return s;
    }
    /// What the printing routine writes into the message window.
    template <class F>
    static std::string printed(F&& print)
    {
        initMSGWIN(" Report ", 1);
        msg_wndo = 1;
        print();
        std::string text = GetMsgCString();
        Rset_dcheck_MSGWIN();
        msg_wndo = 0;
        return text;
    }
    static std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : tav::headlessHost().boxes())
            texts.push_back(box.text);
        return texts;
    }

    tav::test::TempHome home;
    std::string folder, job;
};

// The example job run by the program with its recycle stream 7 recorded: one record per recycle
// iteration k at abscissa k, the first holding the recycle as tavjob left it, the last the state
// the converged iteration started from, which the run leaves (within the loop's tolerance).
TEST_F(HistoryRecording, ExampleJobRunByTheProgramRecordsTheRecycleEveryIteration)
{
    write("LIGHTENDS", exampleJob());
    switchRecyclePlotOn();
    const SBUFFER before = stream(7);
    talk_shutdown();

    const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\" > \"" +
                                home.path() + "/log\" 2>&1";
    const int raw = std::system(command.c_str());
    std::string log;
    tav::readFile(home.path() + "/log", log);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << log;

    open();
    const SBUFFER after = stream(7);
    const std::vector<StreamRecord> records = streamRecords(7, nc);
    ASSERT_EQ(nc, 5);
    // One record per iteration the program reported.
    std::size_t iterations = 0;
    for (std::size_t at = log.find("* Recycle Loop # "); at != std::string::npos;
         at = log.find("* Recycle Loop # ", at + 1))
        ++iterations;
    EXPECT_EQ(iterations, 10u) << log;
    ASSERT_EQ(records.size(), iterations) << log;
    for (std::size_t k = 0; k < records.size(); ++k)
        EXPECT_EQ(records[k].x, float(k + 1)) << "iteration of record " << k;
    // The first record: the recycle before the run.
    const StreamRecord& first = records.front();
    EXPECT_EQ(first.scalars[0], before.temperature);
    EXPECT_EQ(first.scalars[1], before.pressure);
    EXPECT_EQ(first.scalars[4], before.total_flow);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first.flows[std::size_t(i)], before.comp_flow[i]) << i;
    // The last: the converged recycle, within the loop's flow tolerance.
    const StreamRecord& last = records.back();
    EXPECT_NEAR(last.scalars[4], after.total_flow, 2e-3 * after.total_flow);
    EXPECT_NEAR(last.scalars[0], after.temperature, 0.1);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(last.flows[std::size_t(i)], after.comp_flow[i], 2e-3 * after.total_flow) << i;
        sum += last.flows[std::size_t(i)];
    }
    EXPECT_NEAR(last.scalars[4], sum, 1e-4 * sum) << "the total is the sum of the flows";
    EXPECT_EQ(last.scalars[5], 0.0f) << "the recycle flows forward";
    for (int s = 6; s < 20; ++s)
        EXPECT_EQ(last.scalars[s], 0.0f) << s;
}

// During a run each listed stream's file is opened once and kept by its place in the list; a
// stream outside the list is opened afresh for every write. Without a loaded set-up nothing is
// written and the count stays; an empty set-up still counts.
TEST_F(HistoryRecording, HistoryFilesAreKeptByListPlaceDuringARun)
{
    write("KEEP", "components 2\nmodel 3 3\nstream 1 T 250K P 30bar flows 100\n"
                  "stream 2 T 260K P 20bar flows 50\n"
                  "unit 1 HTXR in 1 out 3 set 4=500\n"
                  "record streams 2 1 2\n");
    short cached = 7;
    EXPECT_EQ(Get_StrHistHandle(0, &cached), -1);
    EXPECT_EQ(cached, 0);
    EXPECT_EQ(Get_StrHistHandle(-3, &cached), -1);

    nstr_rec = 4;
    Record_Streams(0.5f);
    EXPECT_EQ(nstr_rec, 4) << "no set-up loaded: nothing recorded";
    EXPECT_TRUE(streamRecords(2, nc).empty());

    ASSERT_EQ(LoadRecordSU(), 1);
    EXPECT_EQ(LoadRecordSU(), 0);
    nstr_rec = 0;
    const int first = Get_StrHistHandle(2, &cached);
    EXPECT_GE(first, 0);
    EXPECT_EQ(cached, 1);
    EXPECT_EQ(Get_StrHistHandle(2, &cached), first) << "the same file for a stream listed twice";
    const int other = Get_StrHistHandle(3, &cached);
    EXPECT_EQ(cached, 0) << "stream 3 is not listed";
    ::close(other);
    Record_Streams(1.0f);
    Record_Streams(2.0f);
    EXPECT_EQ(nstr_rec, 2);
    // A record per call, not one per place: stream 2 is listed twice.
    const std::vector<StreamRecord> s2 = streamRecords(2, nc);
    ASSERT_EQ(s2.size(), 2u);
    EXPECT_EQ(s2[1].x, 2.0f);
    EXPECT_FLOAT_EQ(s2[1].scalars[4], 50.0f);
    EXPECT_FLOAT_EQ(s2[1].scalars[1], 20.0f * 14.503774f);
    const std::vector<StreamRecord> s1 = streamRecords(1, nc);
    ASSERT_EQ(s1.size(), 2u);
    EXPECT_FLOAT_EQ(s1[0].scalars[4], 100.0f);

    // Closed at the end of a run; the next write opens the file again.
    Close_fh_StrHist();
    Record_Streams(3.0f);
    EXPECT_EQ(streamRecords(2, nc).size(), 3u);
    FreeRecordSU();

    // An empty set-up still counts the calls.
    std::FILE* f = std::fopen(Get_Job_File(GetRecordSUFileName()), "wb");
    ASSERT_NE(f, nullptr);
    const RECORD_SU empty {};
    ASSERT_EQ(std::fwrite(&empty, sizeof empty, 1, f), 1u);
    std::fclose(f);
    ASSERT_EQ(LoadRecordSU(), 1);
    nstr_rec = 0;
    Record_Streams(1.0f);
    EXPECT_EQ(nstr_rec, 1);
    FreeRecordSU();
}

// Snapshots at the first time at or past each snapshot time, named after that time's whole
// minutes: 9.9995 min takes the one of 10 (10 x 0.9999 = 9.999); after a snapshot at 10 an
// unsorted list 10, 5, 20 goes on to 20 and never takes 5.
TEST_F(HistoryRecording, SnapshotsAreTakenAtTheirTimesAndNamedAfterTheMinute)
{
    write("SNAP", "components 2\nmodel 3 3\nstream 1 T 250K P 30bar flows 100\n"
                  "unit 1 HTXR in 1 out 2 set 4=500\n"
                  "record streams 1\n");
    auto exists = [this](const std::string& name) {
        return tav::fileExists(folder + "/" + name + ".STR") ||
               tav::fileExists(folder + "/" + name + ".str");
    };
    EXPECT_EQ(SnapshotCaseName(9.9995), "#D9");
    EXPECT_EQ(SnapshotCaseName(16.0), "#D16");

    RECORD_SU setup {};
    setup.snapshot_times[0] = 10.0f;
    setup.snapshot_times[1] = 5.0f;
    setup.snapshot_times[2] = 20.0f;
    std::FILE* f = std::fopen(Get_Job_File(GetRecordSUFileName()), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(&setup, sizeof setup, 1, f), 1u);
    std::fclose(f);
    ASSERT_EQ(LoadRecordSU(), 1);
    next_time_min = NextRecordingTime(*rsu, 0.0f);
    ASSERT_EQ(next_time_min, 10.0f);
    Record_Process(9.998);
    EXPECT_FALSE(exists("#D9")) << "9.998 is below 10 x 0.9999";
    EXPECT_EQ(next_time_min, 10.0f);
    Record_Process(9.9995);
    EXPECT_TRUE(exists("#D9")) << "taken, and named after the whole minutes of the time";
    EXPECT_EQ(next_time_min, 20.0f) << "5 is never taken";
    Record_Process(19.0);
    EXPECT_FALSE(exists("#D19"));
    Record_Process(21.5);
    EXPECT_TRUE(exists("#D21"));
    EXPECT_EQ(next_time_min, 0.0f);
    Record_Process(40.0);
    EXPECT_FALSE(exists("#D40"));
    FreeRecordSU();
}

/// The numbers of a printout's table rows: each row starts with the time ("%9.4f").
std::vector<std::vector<double>> tableRows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() < 9 || line.find_first_not_of(" 0123456789.-+eE") != std::string::npos)
            continue;
        std::istringstream numbers(line);
        std::vector<double> row;
        for (double v; numbers >> v;)
            row.push_back(v);
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

// The stream history printout of the example job's recycle: every 3rd record, mole fractions and
// mole flows of the five components and five properties, at report widths 20, 94 and 200 (one,
// four and six columns a block). Every row equals the records worked out here: fractions f / F,
// flows in lbmol/h, temperature in F, pressure in psia, vapour fraction, total mole flow and
// mass flow (the sum of f MW).
TEST_F(HistoryRecording, StreamHistoryPrintoutsEqualTheRecordsAtThreeWidths)
{
    write("LIGHTENDS", exampleJob());
    switchRecyclePlotOn();
    nstr_rec = 0;
    run();
    const std::vector<StreamRecord> records = streamRecords(7, nc);
    ASSERT_EQ(records.size(), 10u);
    ASSERT_EQ(nstr_rec, 10);
    // Every 3rd of 10 records: 1, 4, 7, 10; of 11 the last one too.
    const std::vector<int> visited = {1, 4, 7, 10};
    ASSERT_EQ(tav::visitedRecords(10, 3), visited);
    EXPECT_EQ(tav::visitedRecords(11, 3), (std::vector<int> {1, 4, 7, 10, 11}));
    EXPECT_EQ(tav::visitedRecords(1, 3), std::vector<int> {1});
    EXPECT_TRUE(tav::visitedRecords(0, 3).empty());

    // The options through the printout's form: stream 7, every 3rd record, hours.
    auto& forms = tav::headlessFormRunner();
    forms.clear();
    forms.queue({"SPRHIST",
                 {{7001, "3"},
                  {7003, "7"},
                  {7029, "1"},
                  {7032, "1"},
                  {7103, "1"},
                  {7104, "2"},
                  {7105, "3"},
                  {7106, "4"},
                  {7107, "5"},
                  {7035, "1"},
                  {7036, "1"},
                  {7037, "1"},
                  {7039, "1"},
                  {7040, "1"}},
                 1});
    Edit_Stream_Print_Options();
    ASSERT_EQ(forms.shown().size(), 1u);
    EXPECT_EQ(std::string(Get_Temperature_Str()), "F");
    EXPECT_EQ(std::string(Get_Mole_Rate_Str()), "lbmol/h");

    struct Width
    {
        int columns, components, properties;
    };
    for (const Width w : {Width {20, 1, 1}, Width {94, 4, 4}, Width {200, 6, 6}}) {
        SCOPED_TRACE(w.columns);
        EXPECT_EQ(tav::historyComponentsPerBlock(w.columns), w.components);
        EXPECT_EQ(tav::historyPropertiesPerBlock(w.columns), w.properties);
        const std::string text = printed([&] { tav::printStreamHistories(0, w.columns); });
        const std::vector<std::vector<double>> rows = tableRows(text);
        // Expected tables: fractions, then flows, each in blocks of components; then the
        // properties in blocks.
        std::vector<std::vector<double>> expected;
        auto block = [&](auto&& value, int count, int per) {
            for (int firstCol = 0; firstCol < count; firstCol += per)
                for (int r : visited) {
                    const StreamRecord& rec = records[std::size_t(r - 1)];
                    // A record of a stream not yet calculated (the recycle before the first
                    // iteration: 0 R, no state) prints its row "not calculated", no numbers.
                    if (!(rec.scalars[0] > 0 && rec.scalars[1] > 0))
                        continue;
                    std::vector<double> row {rec.x};
                    for (int c = firstCol; c < std::min(count, firstCol + per); ++c)
                        row.push_back(value(rec, c));
                    expected.push_back(row);
                }
        };
        auto total = [](const StreamRecord& rec) {
            double F = 0;
            for (float f : rec.flows)
                F += f;
            return F;
        };
        block(
            [&](const StreamRecord& rec, int c) {
                const double F = total(rec);
                return F > 0 ? rec.flows[std::size_t(c)] / F : rec.flows[std::size_t(c)];
            },
            5, w.components);
        block([&](const StreamRecord& rec, int c) { return double(rec.flows[std::size_t(c)]); }, 5,
              w.components);
        // Temperature, pressure, vapour fraction, mole flow and mass flow.
        block(
            [&](const StreamRecord& rec, int c) {
                switch (c) {
                case 0:
                    return rec.scalars[0] - 459.67;
                case 1:
                    return double(rec.scalars[1]);
                case 2:
                    return double(rec.scalars[2]);
                case 3:
                    return total(rec);
                default: {
                    double m = 0;
                    for (int i = 0; i < 5; ++i)
                        m += rec.flows[std::size_t(i)] * double(cmp[i]->mw);
                    return m;
                }
                }
            },
            5, w.properties);
        EXPECT_EQ(rows.size(), expected.size()) << text;
        ASSERT_GE(rows.size(), 1u) << text;
        EXPECT_NE(text.find("   1.0000 not calculated"), std::string::npos) << text;
        // Every row's time is the record's iteration.
        std::size_t k = 0;
        for (const auto& want : expected) {
            if (k >= rows.size())
                break;
            const auto& got = rows[k++];
            ASSERT_EQ(got.size(), want.size()) << "row " << k << "\n" << text;
            for (std::size_t j = 0; j < want.size(); ++j) {
                EXPECT_NEAR(got[j], want[j], 1e-4 * std::max(1.0, std::fabs(want[j])))
                    << "row " << k << " column " << j << "\n"
                    << text;
            }
        }
    }
}

} // namespace
