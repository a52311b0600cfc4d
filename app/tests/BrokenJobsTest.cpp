// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Jobs written by tavjob, broken on purpose as files get broken (damaged records, cut or garbage
/// settings, missing unit files, values that cannot be, flowsheets whose records disagree, files
/// that cannot be written), then run with "VQ5 /R": each run ends within its time limit with the
/// exit status of its cause and a message naming the file or item, and a run that does not start
/// leaves every file of the job byte for byte as it was (only a copy of a damaged file, named
/// "<file>.damaged", may appear).
#include "app/tests/BatchJobs.h"
#include "engine/records.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Streams 1 (the feed) to 7, units 1 to 3.
using tav::test::FlashTrain;

/// A 64-bit FNV-1a checksum of a file's bytes.
std::uint64_t checksum(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

/// Every file of a folder by name, with its checksum.
std::map<std::string, std::uint64_t> checksums(const std::string& folder)
{
    std::map<std::string, std::uint64_t> sums;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::string bytes;
        tav::readFile(entry.path().string(), bytes);
        sums[entry.path().filename().string()] = checksum(bytes);
    }
    return sums;
}

bool isDamagedCopy(const std::string& name)
{
    const auto at = name.find(".damaged");
    return at != std::string::npos &&
           (at + 8 == name.size() ||
            name.find_first_not_of("0123456789", at + 9) == std::string::npos);
}

/// Bytes that no program writes: a linear congruential sequence.
std::string garbage(std::size_t n, std::uint32_t seed)
{
    std::string bytes(n, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return bytes;
}

std::string read(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(tav::readFile(path, bytes)) << path;
    return bytes;
}

void write(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(tav::writeFileAtomic(path, bytes)) << path;
}

/// Writes a value over the bytes at offset of record k (0-based) of a record file.
template <class T>
void patchRecord(
    const std::string& path, std::size_t recordSize, std::size_t k, std::size_t offset, T value)
{
    std::string bytes = read(path);
    ASSERT_LE((k + 1) * recordSize, bytes.size()) << path;
    std::memcpy(&bytes[k * recordSize + offset], &value, sizeof value);
    write(path, bytes);
}

/// The lines of the settings file (without their CR LF), and the file made again from them.
std::vector<std::string> lines(const std::string& path)
{
    std::vector<std::string> out;
    std::istringstream in(read(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

void writeLines(const std::string& path, const std::vector<std::string>& text)
{
    std::string bytes;
    for (const std::string& line : text)
        bytes += line + "\r\n";
    write(path, bytes);
}

struct BrokenJob
{
    const char* name;
    std::string description;                             ///< the job as tavjob writes it
    std::function<void(const std::string& job)> breakIt; ///< job: the folder and job code
    int status;                                          ///< the exit status of VQ5 /R
    std::vector<std::string> said;                       ///< in what VQ5 printed ("@" the folder)
    bool filesKept;                                      ///< the run did not start: nothing written
    std::string shellPrefix = "";                        ///< before VQ5 in the shell
};

class BrokenJobs : public tav::test::BatchJobs
{
protected:
    /// A program folder of the home with the build's program and files, but its own message
    /// file holding `messages`.
    std::string programWithMessages(const std::string& name, const std::string& messages)
    {
        const std::string program = home.makeDir(name);
        for (const auto& entry : fs::directory_iterator(TAV_PROGRAM_DIR)) {
            const std::string file = entry.path().filename().string();
            if (file == "VQ5" || file == "DOROV.MSG")
                continue;
            fs::create_symlink(entry.path(), program + "/" + file);
        }
        fs::copy_file(std::string(TAV_PROGRAM_DIR) + "/VQ5", program + "/VQ5");
        write(program + "/DOROV.MSG", messages);
        return program;
    }
};

TEST_F(BrokenJobs, EveryRunEndsWithItsCauseAndARefusedRunWritesNothing)
{
    const std::size_t S = sizeof(SBUFFER), E = sizeof(EBUFFER);
    // The flash train with report settings of its own ("<job>.OUT").
    const std::string reported =
        std::string(FlashTrain) + "report streams all units all bases 1 5\n";
    std::string unfed = FlashTrain;
    unfed.replace(unfed.find("in 3 out 4 5"), 12, "in 9 out 4 5");
    // A dynamic job under the name the cases break, which records two streams' histories and
    // takes snapshots: its record set-up (572 bytes) and its schedule (808) are read by the run
    // alone, after the job is opened.
    const std::string dynamic = "job FLASHTRAIN\n"
                                "components water\n"
                                "model 3 3\n"
                                "stream 1 T 80F P 100psia flows 100\n"
                                "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
                                "unit 2 DLAY in 2 out 3 set 2=6\n"
                                "dynamic\n"
                                "segment 10 step 5\n"
                                "record streams 2 3\n";
    const auto cut = [](const char* ext, std::size_t size) {
        return [ext, size](const std::string& job) {
            std::string bytes = read(job + ext);
            ASSERT_GT(bytes.size(), size);
            write(job + ext, bytes.substr(0, size));
        };
    };

    const BrokenJob cases[] = {
        // The record set-up cut to half, to 3 bytes, and of random bytes: refused by name (the
        // histories of the streams it lists would not be written, or random lists taken).
        {"RecordSetupCutInHalf",
         dynamic,
         cut(".REC", 286),
         3,
         {"@/FLASHTRAIN.REC is damaged: its length of 286 bytes is not the 572 bytes",
          "kept as FLASHTRAIN.REC.damaged"},
         true},
        {"RecordSetupOfThreeBytes",
         dynamic,
         cut(".REC", 3),
         3,
         {"@/FLASHTRAIN.REC is damaged: its length of 3 bytes"},
         true},
        {"GarbageRecordSetup",
         dynamic,
         [](const std::string& job) { write(job + ".REC", garbage(572, 34)); },
         3,
         {"@/FLASHTRAIN.REC is damaged: it lists ", "streams, where 0 to 50 are listed"},
         true},
        {"ScheduleCut",
         dynamic,
         cut(".SCH", 400),
         3,
         {"@/FLASHTRAIN.SCH is damaged: it holds 400 bytes; a schedule holds 808",
          "kept as FLASHTRAIN.SCH.damaged"},
         true},
        // A schedule emptied after the job ran to 10 min: refused by name, not made up anew
        // from the settings' times (which would run the job again from 10 min on). An empty
        // schedule of a job that has not run in time is none: the run makes it from the
        // settings and completes.
        {"ScheduleEmptiedAfterItsRun",
         dynamic,
         [&](const std::string& job) {
             ASSERT_EQ(vq5("/R \"" + job.substr(0, job.rfind('/')) + "\"").status, 0);
             write(job + ".SCH", "");
         },
         3,
         {"@/FLASHTRAIN.SCH is damaged: it is empty, while the job's run has reached 10 min",
          "kept as FLASHTRAIN.SCH.damaged"},
         true},
        // Deleted after that run: refused as well, naming the file missing; a job that has not
        // run in time has none to lose (a missing one is made from the settings, below).
        {"ScheduleDeletedAfterItsRun",
         dynamic,
         [&](const std::string& job) {
             ASSERT_EQ(vq5("/R \"" + job.substr(0, job.rfind('/')) + "\"").status, 0);
             ASSERT_TRUE(tav::deleteFile(job + ".SCH"));
         },
         3,
         {"@/FLASHTRAIN.SCH is missing, while the job's run has reached 10 min. The job is not "
          "opened.",
          "The schedule file "},
         true},
        {"ScheduleDeletedBeforeAnyRun",
         dynamic,
         [&](const std::string& job) { ASSERT_TRUE(tav::deleteFile(job + ".SCH")); },
         0,
         {"ran to completion"},
         false},
        {"EmptyScheduleOfAJobNotRun",
         dynamic,
         [&](const std::string& job) { write(job + ".SCH", ""); },
         0,
         {"ran to completion"},
         false},
        {"OneDamagedStreamId",
         FlashTrain,
         [&](const std::string& job) { patchRecord<short>(job + ".STR", S, 0, 0, 0); },
         3,
         {"@/FLASHTRAIN.STR is damaged: record 1 has the id 0"},
         true},
        {"GarbageStreams",
         FlashTrain,
         [&](const std::string& job) { write(job + ".STR", garbage(2 * S + 17, 7)); },
         3,
         {"@/FLASHTRAIN.STR is damaged"},
         true},
        {"GarbageSettings",
         FlashTrain,
         [&](const std::string& job) { write(job + ".TLK", garbage(3000, 11)); },
         3,
         {"@/FLASHTRAIN.TLK cannot be read"},
         true},
        {"EmptySettings",
         FlashTrain,
         [&](const std::string& job) { write(job + ".TLK", ""); },
         3,
         {"@/FLASHTRAIN.TLK cannot be read: it is empty"},
         true},
        {"SettingsCutInHalf",
         FlashTrain,
         [&](const std::string& job) {
             const std::string bytes = read(job + ".TLK");
             write(job + ".TLK", bytes.substr(0, bytes.size() / 2));
         },
         3,
         {"@/FLASHTRAIN.TLK cannot be read"},
         true},
        {"UnitsMissing",
         FlashTrain,
         [&](const std::string& job) { ASSERT_TRUE(tav::deleteFile(job + ".EQS")); },
         3,
         {"@/FLASHTRAIN.EQS is missing, but the job settings file names 3 unit(s)"},
         true},
        {"UnitsEmpty",
         FlashTrain,
         [&](const std::string& job) { write(job + ".EQS", ""); },
         3,
         {"@/FLASHTRAIN.EQS holds no unit"},
         true},
        {"OneUnitIdZeroed",
         FlashTrain,
         [&](const std::string& job) { patchRecord<short>(job + ".EQS", E, 1, 0, 0); },
         3,
         {"@/FLASHTRAIN.EQS is damaged: record 2 has the id 0"},
         true},
        {"GarbageEngineeringUnits",
         FlashTrain,
         [&](const std::string& job) { write(job + ".EGU", garbage(204, 5)); },
         3,
         {"@/FLASHTRAIN.EGU cannot be read"},
         true},
        {"UnknownComponent",
         FlashTrain,
         [&](const std::string& job) {
             auto text = lines(job + ".TLK");
             text[3] = "9999"; // the first component's line
             writeLines(job + ".TLK", text);
         },
         3,
         {"component 9999 of FLASHTRAIN.TLK is not in the component database"},
         true},
        {"NaNFeedFlow",
         FlashTrain,
         [&](const std::string& job) {
             patchRecord(job + ".STR", S, 0, offsetof(SBUFFER, comp_flow),
                         std::numeric_limits<float>::quiet_NaN());
         },
         3,
         {"feed stream 1 of FLASHTRAIN.STR holds a flow", "its flow of component 1 is nan"},
         true},
        // Component flows intact, the total negative: every unit would take the feed as empty.
        {"NegativeFeedTotal",
         FlashTrain,
         [&](const std::string& job) {
             patchRecord(job + ".STR", S, 0, offsetof(SBUFFER, total_flow), -100.0f);
         },
         4,
         {"Error: feed stream 1: the total flow is negative."},
         true},
        // The total taken as zero, the components intact: the first drum takes the feed as empty
        // and is bypassed, and its outlets of no flow break its component balance, which fails
        // it by name and the run.
        {"ZeroFeedTotal",
         FlashTrain,
         [&](const std::string& job) {
             patchRecord(job + ".STR", S, 0, offsetof(SBUFFER, total_flow), 0.0f);
         },
         1,
         {"breaks the invariants of its type: component balance: component 1 enters at 40 "
          "lbmol/h and leaves at 0 lbmol/h",
          "ran with failures: 1 unit(s) ended with errors"},
         false},
        // The same into a deethaniser that decants the water it is fed through its third
        // outlet: the tower's balance is judged too, and it fails.
        {"ZeroFeedTotalIntoATower",
         "job FLASHTRAIN\ncomponents 2 3 4 6 62\nmodel 3 3\n"
         "stream 1 T 560 P 410 flows 5 25 40 30 1\n"
         "unit 1 TOWR in 1 out 2 3 4 set 2=10 3=5 12=400 15=3 16=1 17=2.5 21=4 22=70\n",
         [&](const std::string& job) {
             patchRecord(job + ".STR", S, 0, offsetof(SBUFFER, total_flow), 0.0f);
         },
         1,
         {"ran with failures: the overall mass balance is not closed (100 % of the mass fed)"},
         false},
        {"GarbageReportSettings",
         reported,
         [&](const std::string& job) { write(job + ".OUT", garbage(488, 13)); },
         3,
         {"The report settings file ", "@/FLASHTRAIN.OUT cannot be read: "},
         true},
        {"ReportSettingsCutShort",
         reported,
         [&](const std::string& job) { write(job + ".OUT", read(job + ".OUT").substr(0, 300)); },
         3,
         {"@/FLASHTRAIN.OUT cannot be read: it holds 300 bytes, not the 488"},
         true},
        {"ReportSettingsWithoutDecimals",
         reported,
         [&](const std::string& job) { patchRecord<short>(job + ".OUT", 488, 0, 326, -3); },
         3,
         {"@/FLASHTRAIN.OUT cannot be read: the decimals of the flows is -3, not 0 to 15"},
         true},
        {"DamagedFlowsheetFile",
         FlashTrain,
         [&](const std::string& job) {
             write(job + ".xml", "<?xml version=\"1.0\" ?>\n<TAVRINO>\n<Settings Rule=");
         },
         3,
         {"The flowsheet file ", "@/FLASHTRAIN.xml cannot be read: "},
         true},
        {"GarbageFlowsheetFile",
         FlashTrain,
         [&](const std::string& job) { write(job + ".xml", garbage(700, 17)); },
         3,
         {"The flowsheet file ", "@/FLASHTRAIN.xml cannot be read: "},
         true},
        {"GarbageDrawing",
         FlashTrain,
         [&](const std::string& job) { write(job + ".vqx", garbage(900, 19)); },
         3,
         {"The flowsheet drawing ", "@/FLASHTRAIN.vqx is damaged: it does not begin as a drawing",
          "nothing was run"},
         true},
        {"EmptyDrawing",
         FlashTrain,
         [&](const std::string& job) { write(job + ".vqx", ""); },
         3,
         {"The flowsheet drawing ", "@/FLASHTRAIN.vqx is damaged: it holds 0 bytes"},
         true},
        {"DrawingCutShort",
         FlashTrain,
         [&](const std::string& job) { write(job + ".vqx", read(job + ".vqx").substr(0, 100)); },
         3,
         {"The flowsheet drawing ", "@/FLASHTRAIN.vqx is damaged: ", "unexpected end of data",
          "nothing was run"},
         true},
        {"DrawingWithoutItsLastSettings",
         FlashTrain,
         [&](const std::string& job) {
             const std::string bytes = read(job + ".vqx");
             write(job + ".vqx", bytes.substr(0, bytes.size() - 3));
         },
         3,
         {"@/FLASHTRAIN.vqx is damaged: ", "unexpected end of data"},
         true},
        {"UnknownModel",
         FlashTrain,
         [&](const std::string& job) {
             auto text = lines(job + ".TLK");
             text[7].replace(0, 4, "  99"); // the model line after the four components
             writeLines(job + ".TLK", text);
         },
         3,
         {"@/FLASHTRAIN.TLK cannot be read: line 8 names the K-value model code 99"},
         true},
        {"DuplicateUnitId",
         FlashTrain,
         [&](const std::string& job) { patchRecord<short>(job + ".EQS", E, 1, 0, 1); },
         3,
         {"@/FLASHTRAIN.EQS is damaged: record 2 repeats the id 1"},
         true},
        {"OutletIsItsOwnInlet",
         FlashTrain,
         [&](const std::string& job) {
             // Unit 3 (in 5, out 6 and 7) made to give off its own inlet: in 5, out 5 and 7.
             patchRecord<short>(job + ".EQS", E, 2, offsetof(EBUFFER, streams) + 2, -5);
         },
         4,
         {"Error: unit 3 has stream 5 as both an inlet and an outlet."},
         true},
        {"UnitLeftOverFromAnEarlierFlowsheet",
         FlashTrain,
         [&](const std::string& job) {
             // A fourth unit, a copy of unit 3 that an earlier flowsheet left behind.
             std::string bytes = read(job + ".EQS");
             std::string unit = bytes.substr(2 * E, E);
             const short id = 4;
             std::memcpy(unit.data(), &id, sizeof id);
             write(job + ".EQS", bytes + unit);
         },
         4,
         {"Error: stream 5 enters unit 4, but its record names another unit."},
         true},
        {"UnitFedByAStreamNothingMakes",
         unfed,
         nullptr,
         4,
         {"Error: unit 2 is fed by stream 9, which no unit or feed makes."},
         true},
        {"ReadOnlyStreamFile",
         FlashTrain,
         [&](const std::string& job) { ASSERT_EQ(::chmod((job + ".STR").c_str(), 0444), 0); },
         6,
         {"@/FLASHTRAIN.STR is read-only", "The results were not written whole"},
         false},
        // The report's own name is taken by a folder: the text goes to a stand-in, and the run
        // says that the report asked for, not the stand-in, was not written.
        {"ReportNameTaken",
         FlashTrain,
         [&](const std::string& job) { std::filesystem::create_directory(job + ".doc"); },
         6,
         {"The results were not written whole: ", "@/FLASHTRAIN.doc."},
         false},
        // A disk that fills: no file may grow past 4 KB (the record files are larger), and the
        // program is told so instead of being stopped.
        {"FullDisk",
         FlashTrain,
         nullptr,
         6,
         {"The results were not written whole"},
         false,
         "trap '' XFSZ; ulimit -f 8; "},
        // The same limit with its signal left as the shell has it: the program is not ended by
        // it, but names the file and puts the job back.
        {"FullDiskSignalNotTrapped",
         FlashTrain,
         nullptr,
         6,
         {"@/FLASHTRAIN_Last.STR: File too large", "The results were not written whole: ",
          "The job's files were put back as they were before the run."},
         true,
         "ulimit -f 8; "},
    };

    for (const BrokenJob& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = writeJob(c.name, c.description);
        const std::string job = folder + "/FLASHTRAIN";
        const std::string streamsBefore = read(job + ".STR");
        if (c.breakIt)
            c.breakIt(job);
        const auto before = checksums(folder);
        const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120, c.shellPrefix);
        EXPECT_EQ(o.status, c.status) << o.out;
        for (std::string text : c.said) {
            if (text[0] == '@')
                text = folder + text.substr(1);
            EXPECT_NE(o.out.find(text), std::string::npos) << text << "\n" << o.out;
        }
        const auto after = checksums(folder);
        if (c.filesKept) {
            // A folder that holds an earlier run's results (its summary) is told of the refused
            // run: the summary says the refusal, the report and the CSV tables are gone.
            const bool ranBefore = before.count("ErrSum.Txt") != 0;
            const auto isResult = [](const std::string& name) {
                return name == "ErrSum.Txt" || name == "FLASHTRAIN.doc" ||
                       (name.size() > 4 && name.compare(name.size() - 4, 4, ".CSV") == 0);
            };
            if (ranBefore) {
                EXPECT_EQ(read(folder + "/ErrSum.Txt").find("Normal termination"),
                          std::string::npos);
                EXPECT_NE(read(folder + "/ErrSum.Txt").find("FLASHTRAIN.SCH"), std::string::npos)
                    << read(folder + "/ErrSum.Txt");
                for (const auto& [name, sum] : before)
                    if (isResult(name) && name != "ErrSum.Txt")
                        EXPECT_FALSE(after.count(name)) << name << " of the earlier run stays";
            }
            for (const auto& [name, sum] : before) {
                if (ranBefore && isResult(name))
                    continue;
                ASSERT_TRUE(after.count(name)) << name << " is gone";
                EXPECT_EQ(after.at(name), sum) << name << " was changed";
            }
            for (const auto& [name, sum] : after)
                EXPECT_TRUE(before.count(name) || isDamagedCopy(name)) << name << " appeared";
            // What stands is the job as it was: no file is said to be the run's but the
            // summary of its refusal.
            std::string out = o.out;
            if (ranBefore) {
                const std::string summary = "VQ5: wrote " + folder + "/ErrSum.Txt";
                ASSERT_NE(out.find(summary), std::string::npos) << out;
                out.erase(out.find(summary), summary.size());
            }
            EXPECT_EQ(out.find("VQ5: wrote "), std::string::npos) << o.out;
        } else {
            // Whatever could not be written, the stream records are never lost.
            EXPECT_EQ(read(job + ".STR").size() % S, 0u);
        }
        if (std::string(c.name) == "ReportNameTaken") {
            EXPECT_EQ(o.out.find("x.doc"), std::string::npos) << "a stand-in is named\n" << o.out;
            EXPECT_EQ(o.out.find("wrote " + folder + "/FLASHTRAIN.doc"), std::string::npos)
                << o.out;
        }
        if (std::string(c.name) == "ReadOnlyStreamFile" || std::string(c.name) == "FullDisk") {
            EXPECT_EQ(read(job + ".STR"), streamsBefore) << "the stream file was written over";
        }
    }
}

TEST_F(BrokenJobs, TavjobRefusesWhatTheRunWouldRefuse)
{
    struct Refused
    {
        const char* from; ///< text of the flash-train description
        const char* to;   ///< what it becomes
        const char* said;
    };
    const Refused cases[] = {
        {"components 2 3 4 6", "components 2 3 4 9999",
         "component 9999 is not in the system component database"},
        {"model 3 3", "model 99 3", "K-value model code \"99\" is not a model of this program"},
        {"model 3 3", "model 1e10 3", "K-value model code \"1e10\" is not a model of this program"},
        {"model 3 3", "model 3 77", "enthalpy model code \"77\" is not a model of this program"},
        {"flows 40 30 20 10", "flows nan 30 20 10", "\"nan\" is not a number"},
        {"flows 40 30 20 10", "flows 40 -30 20 10", "flow \"-30\" is negative"},
        {"set 2=2 3=430", "set 2=inf 3=430", "\"inf\" is not a number"},
        {"unit 2 FLAS", "unit 1 FLAS", "line 6: unit 1 is given twice"},
    };
    int k = 0;
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.to);
        std::string description = FlashTrain;
        description.replace(description.find(c.from), std::strlen(c.from), c.to);
        const std::string name = "REFUSED" + std::to_string(++k);
        const tav::test::Outcome o = tavjob(name, description);
        EXPECT_NE(o.status, 0) << o.out;
        EXPECT_NE(o.out.find(c.said), std::string::npos) << o.out;
        EXPECT_FALSE(tav::fileExists(jobs + "/" + name + "/FLASHTRAIN.TLK")) << "a job was written";
    }
}

TEST_F(BrokenJobs, AWholeNumberWithAFractionIsRefusedByTavjobAndByTheRun)
{
    // A whole-number parameter (a count, a code, a number of records) is read by its unit as a
    // whole number: 1.5 would run as 1 while the job shows 1.5. Refused by tavjob, naming the
    // parameter; a job whose stored record holds one (written by another program) is refused by
    // the run's data check, nothing run. The documented domain of the delay's records is the
    // whole numbers from -32768 to 32767.
    const std::string dynamic = "job DELAYED\n"
                                "components water\n"
                                "model 3 3\n"
                                "stream 1 T 80F P 100psia flows 100\n"
                                "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
                                "unit 2 DLAY in 2 out 3 set 2=6 3=RECORDS\n"
                                "dynamic\n"
                                "segment 10 step 1\n"
                                "record streams 2 3\n";
    const auto with = [](std::string text, const char* from, const std::string& to) {
        return text.replace(text.find(from), std::strlen(from), to);
    };
    const struct
    {
        std::string description;
        const char* said; ///< "" written
    } cases[] = {
        {with(dynamic, "RECORDS", "1.5"),
         "unit 2 (DLAY) parameter 3 \"Records in the delay ring\" is 1.5: a whole number"},
        {with(dynamic, "RECORDS", "-2.25"), "parameter 3 \"Records in the delay ring\" is -2.25"},
        {with(dynamic, "RECORDS", "2"), ""},
        {with(FlashTrain, "set 2=2 3=430", "set 2=2.5 3=430"),
         "unit 1 (FLAS) parameter 2 \"Flash mode\" is 2.5: a code"},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const std::string name = "WHOLE" + std::to_string(++k);
        const tav::test::Outcome o = tavjob(name, c.description);
        if (c.said[0] == '\0') {
            EXPECT_EQ(o.status, 0) << o.out;
            continue;
        }
        EXPECT_NE(o.status, 0) << o.out;
        EXPECT_NE(o.out.find(c.said), std::string::npos) << o.out;
    }
    // The run: the delay of a written job given 1.5 records in its stored record.
    const std::string folder = writeJob("STORED", with(dynamic, "RECORDS", "2"));
    const std::string file = folder + "/DELAYED.EQS";
    std::string bytes = read(file);
    ASSERT_EQ(bytes.size() % sizeof(EBUFFER), 0u);
    bool patched = false;
    for (std::size_t at = 0; at + sizeof(EBUFFER) <= bytes.size(); at += sizeof(EBUFFER)) {
        EBUFFER e;
        std::memcpy(&e, &bytes[at], sizeof e);
        if (e.id != 2)
            continue;
        ASSERT_EQ(e.params[2], 2.0f);
        e.params[2] = 1.5f;
        std::memcpy(&bytes[at], &e, sizeof e);
        patched = true;
    }
    ASSERT_TRUE(patched);
    write(file, bytes);
    const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_NE(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("parameter 3 \"Records in the delay ring\" is 1.5: a whole number"),
              std::string::npos)
        << o.out;
    EXPECT_EQ(o.out.find("ran to completion"), std::string::npos) << o.out;
}

TEST_F(BrokenJobs, ASecondRunOfAFolderNotNamedAfterItsJob)
{
    // The run keeps a snapshot of the job as it was before ("FLASHTRAIN_Last.TLK" and the rest):
    // it is a copy, never a second job of the folder.
    const std::string folder = writeJob("RUNS", FlashTrain);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
        EXPECT_EQ(o.status, 0) << o.out;
        EXPECT_NE(o.out.find("Job FLASHTRAIN ran to completion."), std::string::npos) << o.out;
    }
}

TEST_F(BrokenJobs, ALastRunsCaseThatCannotBeReplacedIsKept)
{
    // A run replaces the last run's case ("FLASHTRAIN_Last.*") whole or not at all: a name of
    // it taken by a folder is found before one of its files is removed, the run fails by that
    // name, and the folder, the old case with it, is left byte for byte.
    const std::string folder = writeJob("LASTKEPT", FlashTrain);
    const std::string job = folder + "/FLASHTRAIN";
    ASSERT_EQ(vq5("/R \"" + folder + "\"", 120).status, 0);
    for (const char* ext : {"STR", "EQS", "xml"}) {
        SCOPED_TRACE(ext);
        const std::string blocked = job + "_Last." + ext;
        const std::string bytes = read(blocked);
        ASSERT_FALSE(bytes.empty());
        fs::remove(blocked);
        fs::create_directory(blocked);
        write(blocked + "/mine.txt", "a user's file\n");
        const auto before = checksums(folder);
        ASSERT_GE(before.size(), 9u);
        const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
        EXPECT_EQ(o.status, 6) << o.out;
        EXPECT_NE(o.out.find(blocked + " is a folder, not a file"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find("The results were not written whole"), std::string::npos) << o.out;
        EXPECT_EQ(o.out.find("Nothing was written"), std::string::npos) << o.out;
        EXPECT_EQ(checksums(folder), before);
        EXPECT_EQ(read(blocked + "/mine.txt"), "a user's file\n");
        fs::remove_all(blocked);
        write(blocked, bytes);
    }
    // With the name free again the run keeps its case.
    const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 0) << o.out;
    for (const char* ext : {"STR", "EQS", "xml", "SNC", "TLK"})
        EXPECT_TRUE(fs::is_regular_file(job + "_Last." + ext)) << ext;
}

TEST_F(BrokenJobs, ASnapshotIsNeverRunAsAJob)
{
    // A snapshot is a job's files under another name with its marker (".SNC", naming the job it
    // was taken of) beside them: run as a job it would be written over with the run's end state.
    // It is refused by name however it is named, and the folder is left byte for byte.
    const std::string folder = writeJob("SNAPPED", FlashTrain);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.rfind("FLASHTRAIN.", 0) == 0)
            fs::copy_file(entry.path(), folder + "/SNAPY" + name.substr(10));
    }
    write(folder + "/SNAPY.SNC", folder + "/FLASHTRAIN\n");
    const auto before = checksums(folder);
    for (const std::string& named : {folder + "/SNAPY", folder + "/SNAPY.TLK", folder + "/snapy"}) {
        SCOPED_TRACE(named);
        const tav::test::Outcome o = vq5("/R \"" + named + "\"", 120);
        EXPECT_NE(o.status, 0) << o.out;
        EXPECT_NE(o.out.find("SNAPY is a snapshot of job FLASHTRAIN (SNAPY.SNC is its marker), "
                             "not a job of its own"),
                  std::string::npos)
            << o.out;
        EXPECT_EQ(o.out.find("ran to completion"), std::string::npos) << o.out;
        EXPECT_EQ(checksums(folder), before);
    }
    // The folder itself names its job, the snapshot beside it aside.
    const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("Job FLASHTRAIN ran to completion."), std::string::npos) << o.out;
    for (const auto& [name, sum] : before)
        if (name.rfind("SNAPY.", 0) == 0)
            EXPECT_EQ(checksums(folder).at(name), sum) << name;
}

TEST_F(BrokenJobs, MessageTextsThatDoNotFitTheirValuesNeverCrashTheRun)
{
    // Program folders whose message file has one text for every message: "%n" (a conversion
    // that writes through its value), "%*s" (a width taken from the values) and "%s%s%s"
    // (texts where numbers are printed, most of the time). Each text is printed with values of
    // its own kinds, so none of them may be used as a format unchecked: the run ends normally,
    // its report is written whole and shows the texts as they stand. The program and its files
    // are the build's, the message file a copy.
    std::string reports[3];
    const char* const texts[] = {"%n", "%*s", "%s%s%s"};
    for (int t = 0; t < 3; ++t) {
        const std::string text = texts[t];
        SCOPED_TRACE(text);
        std::string messages = read(std::string(TAV_PROGRAM_DIR) + "/DOROV.MSG");
        ASSERT_EQ(messages.size() % 81, 0u);
        int replaced = 0;
        for (std::size_t at = 0; at < messages.size(); at += 81) {
            if (messages.find_first_not_of(' ', at) >= at + 79)
                continue;
            messages.replace(at, 79, text + std::string(79 - text.size(), ' '));
            ++replaced;
        }
        ASSERT_GT(replaced, 500);
        const std::string program = programWithMessages("program" + std::to_string(t), messages);

        const std::string folder = writeJob("MESSAGES" + std::to_string(t), FlashTrain);
        const tav::test::Outcome o =
            run("timeout -k 5 120 \"" + program + "/VQ5\" /R \"" + folder + "\"");
        EXPECT_EQ(o.status, 0) << o.out;
        EXPECT_NE(o.out.find("Job FLASHTRAIN ran to completion."), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(text), std::string::npos) << "the texts are shown as they stand";
        reports[t] = read(folder + "/FLASHTRAIN.doc");
        EXPECT_GT(reports[t].size(), 1000u) << "the report is written whole";
        EXPECT_NE(reports[t].find(text), std::string::npos);
    }
    // The numbers of the report do not depend on the texts around them: the stream table's
    // values (the lines after its labels) are the same in the three reports.
    const auto values = [](const std::string& report) {
        std::vector<std::string> numbers;
        const std::regex number("-?[0-9]+\\.[0-9]+(E[-+][0-9]+)?");
        const std::size_t from = report.find("STREAM SUMMARY");
        const std::string table = report.substr(from == std::string::npos ? 0 : from);
        for (auto it = std::sregex_iterator(table.begin(), table.end(), number);
             it != std::sregex_iterator(); ++it)
            numbers.push_back(it->str());
        return numbers;
    };
    EXPECT_FALSE(values(reports[0]).empty());
    EXPECT_EQ(values(reports[0]), values(reports[1]));
    EXPECT_EQ(values(reports[0]), values(reports[2]));
}

TEST_F(BrokenJobs, ADamagedMessageFileIsRefusedByName)
{
    // The messages are records at fixed places: one line edited longer or shorter, or a file cut
    // in a record, would put every later message under another number (the stream report's
    // labels over the wrong values). The run refuses such a file by name and line, before it
    // opens the job.
    const std::string sound = read(std::string(TAV_PROGRAM_DIR) + "/DOROV.MSG");
    ASSERT_EQ(sound.size() % 81, 0u);
    const std::size_t line100 = 99 * 81;
    struct Damage
    {
        const char* name;
        std::string messages;
        const char* said;
    };
    const Damage cases[] = {
        {"LineTooLong", sound.substr(0, line100) + "extra" + sound.substr(line100),
         "is damaged: line 100 has 84 characters; every line of the message file has 79 "
         "characters and CR LF"},
        {"LineTooShort", sound.substr(0, line100) + sound.substr(line100 + 10),
         "is damaged: line 100 has 69 characters"},
        {"CutInARecord", sound.substr(0, sound.size() - 30), "has 51 characters"},
        {"LineEndWithoutCR", sound.substr(0, line100 + 79) + " " + sound.substr(line100 + 80),
         "is damaged: line 100 has 80 characters"},
        {"Empty", "", "/DOROV.MSG is empty"},
    };
    const std::string folder = writeJob("MESSAGES", FlashTrain);
    const auto before = checksums(folder);
    int k = 0;
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program =
            programWithMessages("damaged" + std::to_string(++k), c.messages);
        const tav::test::Outcome o =
            run("timeout -k 5 120 \"" + program + "/VQ5\" /R \"" + folder + "\"");
        EXPECT_EQ(o.status, 5) << o.out;
        EXPECT_NE(o.out.find(program + "/DOROV.MSG"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(c.said), std::string::npos) << o.out;
        EXPECT_EQ(checksums(folder), before) << "a file of the job was written";
    }
    // The sound file, copied the same way, runs the job.
    const std::string program = programWithMessages("sound", sound);
    const tav::test::Outcome o =
        run("timeout -k 5 120 \"" + program + "/VQ5\" /R \"" + folder + "\"");
    EXPECT_EQ(o.status, 0) << o.out;
}

TEST_F(BrokenJobs, ADynamicJobFolderRunsAgain)
{
    // A dynamic run keeps its job's state at time zero beside it ("RAMPED_Time0.TLK" and the
    // rest): a copy of the job, never a second job of the folder. Run again, the job goes on from
    // the end of its schedule and its results are those of the first run.
    const std::string folder = writeJob("RAMPED", "job RAMPED\n"
                                                  "components water\n"
                                                  "model 3 3\n"
                                                  "stream 1 T 80F P 100psia flows 100\n"
                                                  "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 "
                                                  "12=20 31=100 32=200\n"
                                                  "unit 2 DLAY in 2 out 3 set 2=6\n"
                                                  "dynamic\n"
                                                  "segment 10 step 3\n"
                                                  "segment 10 step 1 stop stream 2 flow above 170\n"
                                                  "record streams 2 3\n");
    std::vector<SBUFFER> results[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k + 1);
        const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
        EXPECT_EQ(o.status, 0) << o.out;
        EXPECT_NE(o.out.find("Job RAMPED ran to completion."), std::string::npos) << o.out;
        results[k] = streams(folder + "/RAMPED.STR");
    }
    EXPECT_TRUE(tav::fileExists(folder + "/RAMPED_Time0.TLK"));
    ASSERT_EQ(results[0].size(), results[1].size());
    ASSERT_GE(results[0].size(), 3u);
    for (std::size_t s = 0; s < results[0].size(); ++s) {
        SCOPED_TRACE(results[0][s].id);
        EXPECT_EQ(results[0][s].total_flow, results[1][s].total_flow);
        EXPECT_EQ(results[0][s].temperature, results[1][s].temperature);
    }
    // The stream that the ramp makes has reached its flow at the end of the schedule.
    EXPECT_GT(results[0][1].total_flow, 100.0f);
    // A ramp of a stream or a unit the job does not have is refused, naming the ramp's
    // parameter 2: by tavjob, which sees the whole flowsheet, in the words of the run's data
    // check (which refuses a record an edit left so), and no job is written to run.
    for (const char* target : {"2=99 3=5 5=1", "2=99 3=3 5=0"}) {
        SCOPED_TRACE(target);
        const tav::test::Outcome o = tavjob("LOST", std::string("job LOST\n"
                                                                "components water\n"
                                                                "model 3 3\n"
                                                                "stream 1 T 80F P 100psia "
                                                                "flows 100\n"
                                                                "unit 1 RAMP in 1 out 2 set ") +
                                                        target +
                                                        " 11=0 12=20 31=100 32=200\n"
                                                        "unit 2 DLAY in 2 out 3 set 2=6\n"
                                                        "dynamic\n"
                                                        "segment 10 step 3\n");
        EXPECT_NE(o.status, 0) << o.out;
        EXPECT_NE(o.out.find(std::string("parameter 2 ")), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(target[11] == '1' ? "there is no stream of this id in the job"
                                               : "there is no unit of this id in the job"),
                  std::string::npos)
            << o.out;
        EXPECT_FALSE(tav::fileExists(jobs + "/LOST/LOST.TLK")) << o.out;
    }
    // A segment's stop test that watches a stream the job does not have is refused too: it
    // would read 0 at every step and stop the segment at once (here "below 50").
    const std::string unwatched =
        writeJob("UNWATCHED", "job UNWATCHED\n"
                              "components water\n"
                              "model 3 3\n"
                              "stream 1 T 80F P 100psia flows 100\n"
                              "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
                              "dynamic\n"
                              "segment 10 step 1 stop stream 99 flow below 50\n");
    const tav::test::Outcome o = vq5("/R \"" + unwatched + "\"", 120);
    EXPECT_NE(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("schedule segment 1: its stop test watches stream 99, which the job "
                         "does not have."),
              std::string::npos)
        << o.out;
}

TEST_F(BrokenJobs, OnAFullDiskNoBackupIsCutShort)
{
    // The job on a small disk of its own (a private mount of 256 KB), filled so that from nothing
    // to a few pages are left when the run starts. A run that finds no room to keep the job's
    // files as they are is refused before it writes anything; one that runs out of room while
    // it writes puts every file back as it was. Before a run the job is kept as "<job>_Last.*":
    // each copy is written whole or not at all, so that a copy there is always a copy of the
    // job's file, before the run or as the run left it.
    if (run("unshare -rm true").status != 0)
        GTEST_SKIP() << "no private mounts here";
    const std::string folder = writeJob("FULL", FlashTrain);
    const auto files = [](const std::string& from) {
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.is_regular_file())
                out[entry.path().filename().string()] = read(entry.path().string());
        return out;
    };
    const auto before = files(folder);
    const std::string disk = home.makeDir("disk");
    int copies = 0, refused = 0;
    for (int freePages : {0, 1, 2, 3, 4, 6, 40}) {
        SCOPED_TRACE(freePages);
        const std::string kept = home.path() + "/kept" + std::to_string(freePages);
        const std::string script =
            "mount -t tmpfs -o size=256k tmpfs \"" + disk + "\" || exit 77; cp -a \"" + folder +
            "\" \"" + disk + "/FULL\"; free=$(df -B1 --output=avail \"" + disk +
            "\" | tail -1); head -c $((free - " + std::to_string(4096 * freePages) +
            ")) /dev/zero > \"" + disk + "/filler\" 2>/dev/null; timeout -k 5 120 \"" +
            TAV_PROGRAM_DIR "/VQ5\" /R \"" + disk + "/FULL\"; echo $? > \"" + home.path() +
            "/status\"; cp -a \"" + disk + "/FULL\" \"" + kept + "\"";
        const tav::test::Outcome o = run("unshare -rm sh -c '" + script + "'");
        ASSERT_NE(o.status, 77) << o.out;
        const int status = std::atoi(read(home.path() + "/status").c_str());
        EXPECT_TRUE(status == 0 || status == 3 || status == 6) << o.out;
        if (status == 3)
            EXPECT_NE(o.out.find("nothing of the job was written or removed"), std::string::npos)
                << o.out;
        if (status == 6) {
            EXPECT_NE(o.out.find("The results were not written whole"), std::string::npos) << o.out;
            EXPECT_NE(o.out.find("The job's files were put back as they were before the run."),
                      std::string::npos)
                << o.out;
        }
        const auto after = files(kept);
        if (status != 0) {
            ++refused;
            auto job = after;
            job.erase("filler");
            EXPECT_EQ(job, before) << "a run that failed changed the job's files";
            EXPECT_FALSE(fs::exists(kept + "/.FLASHTRAIN.change"));
        }
        for (const auto& [name, bytes] : after) {
            const auto at = name.find("_Last.");
            if (at == std::string::npos)
                continue;
            const std::string own = name.substr(0, at) + name.substr(at + 5);
            if (name.substr(at + 6) == "SNC") {
                EXPECT_EQ(bytes, disk + "/FULL/FLASHTRAIN\n") << name;
                continue;
            }
            ++copies;
            // The settings' copy marks itself as the last run's case, on one line of its own.
            const bool settings = name.substr(at + 6) == "TLK";
            const std::string copy = bytes;
            const auto same = [settings, copy](const std::string& a) {
                if (!settings)
                    return a == copy;
                std::istringstream x(a), y(copy);
                int differ = 0;
                for (std::string p, q; std::getline(x, p) && std::getline(y, q);)
                    differ += p != q;
                return a.size() == copy.size() && differ <= 1;
            };
            const bool asBefore = before.count(own) && same(before.at(own));
            const bool asAfter = after.count(own) && same(after.at(own));
            EXPECT_TRUE(asBefore || asAfter)
                << name << " (" << bytes.size() << " bytes) is no copy of " << own;
        }
        // The job's own record files are never cut.
        EXPECT_EQ(after.at("FLASHTRAIN.STR").size() % sizeof(SBUFFER), 0u);
        EXPECT_EQ(after.at("FLASHTRAIN.EQS").size() % sizeof(EBUFFER), 0u);
    }
    EXPECT_GT(copies, 0) << "no run kept a copy";
    EXPECT_GT(refused, 0) << "no run ran out of room";
}

TEST_F(BrokenJobs, APolynomialJobIsFlashedOnceItsCoefficientFilesExist)
{
    // Propane and n-butane on polynomial K-values and enthalpies whose files the user writes
    // after tavjob. Until they are there, tavjob says which it needs and the run refuses the feed
    // by name, leaving the job as it was; then the run flashes the feed. Constant K-values 2 and
    // 0.5 (form 0, c0 alone) split the equimolar feed in half: z(K - 1) / (1 + V (K - 1)) summed,
    // 0.5 / (1 + V) = 0.25 / (1 - 0.5 V), so V = 0.5; liquid 1000 and vapour 5000 Btu/lbmol give
    // 100 x (0.5 x 1000 + 0.5 x 5000) = 300000 Btu/h.
    const std::string description = "job POLY\ncomponents 4 6\nmodel 1 1\n"
                                    "stream 1 T 560 P 100 flows 50 50\n"
                                    "unit 1 FLAS in 1 out 2 3 set 2=2 3=560 4=100\n";
    const tav::test::Outcome written = tavjob("POLY", description);
    ASSERT_EQ(written.status, 0) << written.out;
    EXPECT_NE(written.out.find("the polynomial models need the job's coefficient files POLYK, "
                               "POLYHL, POLYHV"),
              std::string::npos)
        << written.out;
    const std::string folder = jobs + "/POLY";
    const auto before = checksums(folder);
    tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 4) << o.out;
    EXPECT_NE(o.out.find("feed stream 1 cannot be flashed (the polynomial models need"),
              std::string::npos)
        << o.out;
    EXPECT_EQ(checksums(folder), before) << "a file of the job was written";

    write(folder + "/POLYK", "0 0 0\n4 2 0 0 0 0\n6 0.5 0 0 0 0\n");
    write(folder + "/POLYHL", "0 0\n0\n4 1000 0 0 0 0\n6 1000 0 0 0 0\n");
    write(folder + "/POLYHV", "0 0\n0\n4 5000 0 0 0 0\n6 5000 0 0 0 0\n");
    o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 0) << o.out;
    const std::vector<SBUFFER> s = streams(folder + "/POLY.STR");
    ASSERT_GE(s.size(), 3u);
    EXPECT_NEAR(s[0].vapor_fraction, 0.5, 1e-4);
    EXPECT_NEAR(s[0].enthalpy, 300000.0, 1.0);
    EXPECT_NEAR(s[1].total_flow, 50.0, 1e-2);                          // the drum's vapour
    EXPECT_NEAR(s[1].comp_flow[0] / s[1].total_flow, 2.0 / 3.0, 1e-4); // y = K z / (1 + V (K - 1))
}

} // namespace
