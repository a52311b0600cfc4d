// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's conversion of a previous job end to end: the current case converted into a
/// current job folder (drawing, records, case files, job and user files) that the current program
/// runs as the same flowsheet written by tavjob, and the failures that leave the old job as it
/// was.
#include "engine/jobpaths.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/LoggerDoc.h"
#include "previous/Migrator5/ConversionCommands.h"
#include "previous/Migrator5/MigratorWindows.h"
#include "previous/Migrator5/SymbolCapture.h"
#include "previous/Migrator5/UnitOpSymbolTable.h"
#include "previous/Migrator5/VQ5Documents.h"
#include "previous/Migrator5/tests/ConvertedJobRuns.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/unitkit4/EUProfile4.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/wait.h>

namespace {

using vq4::test::runRecords;
using vq4::test::runVQ5Batch;
using vq4::test::writeTwinJob;

namespace fs = std::filesystem;

/// The bytes of every file below a folder, by relative path.
std::map<std::string, std::string> folderContents(const std::string& folder)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(folder))
        return files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) {
            std::string bytes;
            tav::readFile(e.path().string(), bytes);
            files[fs::relative(e.path(), folder).string()] = bytes;
        }
    return files;
}

const char* const FlashJob = "job JOB1\n"
                             "components 62 134\n"
                             "model 2 2\n"
                             "units METRIC\n"
                             "stream 1 T 640 P 60 flows 60 40\n"
                             "unit 1 MIXE in 1 7 out 2\n"
                             "unit 2 VALV in 2 out 3 set 2=20\n"
                             "unit 3 FLAS in 3 out 4 5 label DRUM set 2=2 3=655 4=20\n"
                             "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.7 4=0.3\n";

class Conversion : public PreviousFlowsheet
{
protected:
    /// A conversion over an existing case file, the overwrite answered No or not answered.
    void noToOverwriteTheCase(bool answered);

    explicit Conversion(const char* description = FlashJob)
    {
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        ResetUnitOpSymbolTableCounts();
        tav::setMigratorWindowLink({});
        m_target = m_home.makeDir("target");
        vq4::SetSysString("VQ4SYSTEM", TAV_PROGRAM_DIR);
        vq4::SetSysString("VQ4WORK", m_work);
        vq4::SetSysString("vq5WorkDirectory", m_target);
        m_home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        m_description = m_home.writeFile("flash.txt", description);
        tav::test::writePreviousJob(tav::jobtool::readDescription(m_description));
        vq4::StoreLoadedFSheet();
        vq4::Clear_Unit_Rec_Cache();
        // A user file of the work directory goes with the job.
        m_home.writeFile("work/NkEUP.UF", "profiles");
    }
    ~Conversion() override
    {
        tav::releaseVQ5DocTemplates();
        DeleteUserUnitOpSymbolSpecifications();
        LoadedVQ5Symbols().clear();
        vq4::closeCDIR();
        vq4::Clear_Unit_Rec_Cache();
        vq4::DeleteJobEUProfile();
        tav::setMigratorWindowLink({});
    }

    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& b : host().boxes())
            texts.push_back(b.text);
        return texts;
    }

    std::string m_target, m_description;
};

// The current case of a job of feed, valve, drum, splitter and a recycle to the feed's mixer:
// the job folder holds the drawing and the records, the old job's files and the user file; the
// drawing's streams join the pins their old streams joined; and the current program runs it to
// the stream table of the same description written by tavjob.
TEST_F(Conversion, TheCurrentCaseBecomesAJobTheCurrentProgramRunsAsItsTwin)
{
    const auto before = folderContents(m_work + "/JOB1");
    host().setFallbackAnswer(tav::IdOk);
    OnConvertCurrentJob();
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "The current VQ4 job is converted to VQ5 format.")
        << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(folderContents(m_work + "/JOB1"), before) << "the old job is left as it was";

    const std::string job = m_target + "/JOB1/";
    for (const char* name :
         {"JOB1.vqx", "JOB1.STR", "JOB1.EQS", "JOB1.EGU", "JOB1.TLK", "NkEUP.UF"})
        EXPECT_TRUE(tav::fileExists(job + name)) << name;
    EXPECT_EQ(GetVQ5DocTemplate(), nullptr) << "the template is forgotten at the end";
    ASSERT_FALSE(VQ5DocTemplates().empty());
    ASSERT_EQ(VQ5DocTemplates().back()->Documents().size(), 1u) << "the converted case stays open";

    // The drawing as the current program reads it: a symbol per old unit (feed and product
    // units included) and a link per stream between two units, each end on a pin of its unit.
    CLoggerDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(job + "JOB1.vqx"));
    auto* root = dynamic_cast<DI_Composite*>(doc.GetComponent());
    ASSERT_NE(root, nullptr);
    // The end of each stream: the unit (by the user id its symbol carries) and the pin's place
    // among that unit's outlet (inlet) pins; the units of the description, numbers 1 to 4, with
    // their streams in the description's port order.
    struct End
    {
        int unit = 0, pin = -1;
        bool operator==(const End& o) const { return unit == o.unit && pin == o.pin; }
    };
    const auto endOf = [](DI_SymbolComp* symbol, DI_Component* pin, bool outlet) {
        End e;
        auto* data = symbol ? dynamic_cast<ZK_UserData*>(symbol->GetUserData()) : nullptr;
        e.unit = data ? data->GetId() : 0;
        std::vector<DI_Connector*> ins, outs;
        if (symbol)
            CollectSymbolPins(*symbol, ins, outs);
        const auto& pins = outlet ? outs : ins;
        for (std::size_t i = 0; i < pins.size(); ++i)
            if (pins[i] == pin)
                e.pin = int(i);
        return e;
    };
    std::map<int, std::pair<End, End>> drawn;
    int symbols = 0;
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        DI_Component* c = root->GetNext(pos);
        if (auto* s = dynamic_cast<DI_SymbolComp*>(c); s && !s->GetPins().empty())
            ++symbols;
        if (auto* l = dynamic_cast<DI_LinkComp*>(c)) {
            auto* data = dynamic_cast<ZK_UserData*>(l->GetUserData());
            drawn[data ? data->GetId() : 0] = {endOf(l->GetSourceSymbol(), l->GetSource(), true),
                                               endOf(l->GetTargetSymbol(), l->GetTarget(), false)};
        }
    }
    EXPECT_EQ(symbols, 7) << "four units, the feed and two products";
    const std::map<int, std::pair<End, End>> expected = {
        {2, {{1, 0}, {2, 0}}}, {3, {{2, 0}, {3, 0}}}, {5, {{3, 1}, {4, 0}}}, {7, {{4, 1}, {1, 1}}}};
    for (const auto& [id, ends] : expected) {
        ASSERT_TRUE(drawn.count(id)) << "stream " << id;
        EXPECT_TRUE(drawn[id].first == ends.first)
            << "stream " << id << " leaves unit " << drawn[id].first.unit << " pin "
            << drawn[id].first.pin;
        EXPECT_TRUE(drawn[id].second == ends.second)
            << "stream " << id << " enters unit " << drawn[id].second.unit << " pin "
            << drawn[id].second.pin;
    }
    // The feed enters the mixer's first inlet; the vapour and the split product leave their
    // units' first outlets.
    EXPECT_TRUE(drawn[1].second == (End {1, 0}));
    EXPECT_TRUE(drawn[4].first == (End {3, 0}));
    EXPECT_TRUE(drawn[6].first == (End {4, 0}));

    // Both jobs run; the converted one reports what its twin reports.
    vq4::closeCDIR();
    const std::string twin = m_home.path() + "/twin/JOB1";
    ASSERT_EQ(writeTwinJob(m_home.path(), m_description, twin), 0);
    std::string log;
    ASSERT_EQ(runVQ5Batch(m_home.path(), job, log), 0) << log;
    ASSERT_EQ(runVQ5Batch(m_home.path(), twin, log), 0) << log;
    std::string table, twinTable;
    ASSERT_TRUE(tav::readFile(job + "STREAMS.CSV", table));
    ASSERT_TRUE(tav::readFile(twin + "/STREAMS.CSV", twinTable));
    EXPECT_EQ(table, twinTable);
}

struct FailureCase
{
    const char* name;
    /// Spoils one thing the conversion needs; returns the message expected first.
    std::string (*spoil)(Conversion& c);
};

class FailedConversion : public Conversion, public testing::WithParamInterface<FailureCase>
{
public:
    std::string work() const { return m_work; }
    std::string target() const { return m_target; }
    tav::test::TempHome& home() { return m_home; }
};

// Each failure ends the conversion with its message: the old job is as it was (every byte), no
// job file is left in the target, and no success is reported.
TEST_P(FailedConversion, LeavesTheOldJobAsItWasAndNoJob)
{
    const std::string expected = GetParam().spoil(*this);
    const auto before = folderContents(m_work + "/JOB1");
    const int failedBefore = FailedConversionCount();
    host().setFallbackAnswer(tav::IdOk);
    OnConvertCurrentJob();
    EXPECT_EQ(folderContents(m_work + "/JOB1"), before);
    EXPECT_FALSE(tav::fileExists(m_target + "/JOB1/JOB1.vqx"));
    const auto texts = boxTexts();
    EXPECT_TRUE(std::find(texts.begin(), texts.end(),
                          "The current VQ4 job is converted to VQ5 format.") == texts.end());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const std::string& t) { return t.find(expected) == 0; }))
        << expected << "\n"
        << ::testing::PrintToString(texts);
    EXPECT_EQ(GetVQ5DocTemplate(), nullptr);
    // A damaged old case fails before any document is made.
    EXPECT_TRUE(VQ5DocTemplates().empty() || VQ5DocTemplates().back()->Documents().empty())
        << "the failed document is closed";
    EXPECT_EQ(FailedConversionCount(), failedBefore + 1) << "the failure is counted";
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    FailedConversion,
    testing::Values(FailureCase {"TruncatedFlowsheet",
                                 [](Conversion&) {
                                     const std::string file = vq4::GetFSheetFileName();
                                     std::string bytes;
                                     tav::readFile(file, bytes);
                                     tav::writeFileAtomic(file, bytes.substr(0, bytes.size() / 2));
                                     vq4::DeleteLoadedFSheet();
                                     // The reader names the file and where its data ended.
                                     return "Attempt to Archive NkFSheetAssembly object\r\ncaused "
                                            "exception 3:\r\n" +
                                            file + ": unexpected end of data";
                                 }},
                    FailureCase {"MissingSymbolFile",
                                 [](Conversion& c) {
                                     auto& f = static_cast<FailedConversion&>(c);
                                     const std::string sys = f.home().makeDir("sys");
                                     fs::copy(TAV_PROGRAM_DIR "/Symbols", sys + "/Symbols");
                                     fs::remove(sys + "/Symbols/flash_1.sym");
                                     vq4::SetSysString("VQ4SYSTEM", sys);
                                     return "Symbol file missing: " + sys + "/Symbols/flash_1.sym!";
                                 }},
                    FailureCase {"UnmakeableTargetFolder",
                                 [](Conversion& c) {
                                     auto& f = static_cast<FailedConversion&>(c);
                                     f.home().writeFile("target/JOB1",
                                                        "a file where the job folder goes");
                                     return std::string("Can not create Job directory: ") +
                                            f.target() + "\\JOB1!";
                                 }}),
    [](const auto& i) { return std::string(i.param.name); });

// A unit whose plug-in library is not there converts all the same: the conversion calls no
// plug-in, and the unit gets a module slot's symbol (the choice cancelled: no symbol).
TEST_F(Conversion, AUnitWithoutItsPlugInConvertsAndTheOldJobStays)
{
    vq4::NkUnitOp* drum = vq4::FindUnitOpByUserID(3);
    ASSERT_NE(drum, nullptr);
    auto* icon = dynamic_cast<vq4::NkUnitOpAssembly*>(drum->GetAssembly());
    ASSERT_NE(icon, nullptr);
    icon->SetModelName("KELNOR MEMBRANE");
    vq4::StoreLoadedFSheet();
    const auto before = folderContents(m_work + "/JOB1");
    host().setFallbackAnswer(tav::IdOk);
    OnConvertCurrentJob();
    EXPECT_EQ(folderContents(m_work + "/JOB1"), before);
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "The current VQ4 job is converted to VQ5 format.");
    EXPECT_TRUE(tav::fileExists(m_target + "/JOB1/JOB1.vqx"));
}

// Every case of the job: the current one first, then the others found on disk; CASE1.STR of
// the old folder arrives as Case1.STR (the case list's spelling), a README.TXT already in the
// target is kept, each case's drawing is made; a second run answered No changes nothing.
TEST_F(Conversion, AllCasesOfTheJobAreConvertedAndNoToOverwriteChangesNothing)
{
    // A second case: the base case's files under the case's name (the case list spells it from
    // its talk file, the other files in capitals).
    for (const auto& e : fs::directory_iterator(m_work + "/JOB1")) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.rfind("JOB1.", 0) == 0) {
            const std::string ext = name.substr(4);
            fs::copy_file(e.path(), m_work + "/JOB1/" + (ext == ".TLK" ? "Case1" : "CASE1") + ext);
        }
    }
    m_home.writeFile("work/JOB1/CASE1.STR", "old stream file");
    m_home.writeFile("target/JOB1/README.TXT", "the user's notes");
    host().setFallbackAnswer(tav::IdOk);
    std::vector<unsigned> positions;
    auto link = tav::migratorWindowLink();
    struct Recorder : tav::MigratorProgress
    {
        std::vector<unsigned>* positions;
        std::vector<std::string> messages;
        void UpdateProgress(unsigned p) override { positions->push_back(p); }
        void SetMessage(const std::string& t) override { messages.push_back(t); }
    };
    std::vector<std::string> messages;
    link.openImportProgress = [&](const std::string& message, unsigned total) {
        messages.push_back(message + " / " + std::to_string(total));
        auto r = std::make_unique<Recorder>();
        r->positions = &positions;
        return std::unique_ptr<tav::MigratorProgress>(std::move(r));
    };
    tav::setMigratorWindowLink(link);
    OnConvertAllCases();
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "The current VQ4 job is converted to VQ5 format.")
        << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(messages, std::vector<std::string> {"Start converting VQ4 job ...  / 4"});
    EXPECT_EQ(positions, (std::vector<unsigned> {0, 1, 2, 3, 4}));
    const std::string job = m_target + "/JOB1/";
    EXPECT_TRUE(tav::fileExists(job + "JOB1.vqx"));
    EXPECT_TRUE(tav::fileExists(job + "Case1.vqx"));
    std::string readme;
    ASSERT_TRUE(tav::readFile(job + "README.TXT", readme));
    EXPECT_EQ(readme, "the user's notes");
    bool upper = false, spelled = false;
    for (const auto& e : fs::directory_iterator(job)) {
        upper = upper || e.path().filename() == "CASE1.STR";
        spelled = spelled || e.path().filename() == "Case1.STR";
    }
    EXPECT_TRUE(spelled);
    EXPECT_FALSE(upper);
    EXPECT_EQ(VQ5DocTemplates().back()->Documents().size(), 2u);

    // Again, answered No: nothing in the target changes and nothing is reported as converted;
    // the user is told that the job was not converted, and the failure counts for the exit
    // status of the importer's run.
    const auto converted = folderContents(m_target);
    host().clear();
    const int failedBefore = FailedConversionCount();
    host().queueAnswer(tav::IdNo);
    OnConvertAllCases();
    EXPECT_EQ(folderContents(m_target), converted);
    ASSERT_EQ(host().boxes().size(), 2u) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(host().boxes()[0].text,
              "A job folder " + m_target +
                  "/JOB1 exists in VQ5 work dir.\r\nOverwrite the content?");
    EXPECT_EQ(host().boxes()[1].text, "The current VQ4 job is not converted to VQ5 format: the "
                                      "job folder " +
                                          m_target + "/JOB1 already there is kept as it was.");
    EXPECT_EQ(FailedConversionCount(), failedBefore + 1);
}

// An existing case file with the answer No, or with no answer given (a script that answers
// nothing: the box's default is the safe No; it had overwritten the case): the file keeps its
// bytes, and nothing else is made.
TEST_F(Conversion, NoToOverwriteTheCaseLeavesItsJobFile)
{
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered No" : "no answer given");
        host().clear();
        noToOverwriteTheCase(answered);
    }
}

void Conversion::noToOverwriteTheCase(bool answered)
{
    m_home.writeFile("target/JOB1/JOB1.vqx", "the drawing converted before");
    const int failedBefore = FailedConversionCount();
    if (answered)
        host().queueAnswer(tav::IdNo);
    OnConvertCurrentJob();
    std::string bytes;
    ASSERT_TRUE(tav::readFile(m_target + "/JOB1/JOB1.vqx", bytes));
    EXPECT_EQ(bytes, "the drawing converted before");
    ASSERT_EQ(host().boxes().size(), 2u) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(host().boxes()[0].text,
              "A job folder with case JOB1 exists in VQ5 work dir.\r\nOverwrite the case?");
    EXPECT_EQ(host().boxes()[1].text,
              "The current VQ4 job is not converted to VQ5 format: the case " + m_target +
                  "/JOB1/JOB1.vqx already there is kept as it was");
    EXPECT_EQ(FailedConversionCount(), failedBefore + 1) << "the importer's run does not pass";
    EXPECT_EQ(folderContents(m_target + "/JOB1").size(), 1u);
}

// Without a stored target directory and with the chooser cancelled, both convert commands do
// nothing and store nothing.
TEST_F(Conversion, NoTargetChosenDoesNothing)
{
    vq4::SetSysString("vq5WorkDirectory", "");
    auto link = tav::migratorWindowLink();
    int asked = 0;
    link.chooseDirectory = [&](const std::string&, std::string&) {
        ++asked;
        return false;
    };
    tav::setMigratorWindowLink(link);
    OnConvertCurrentJob();
    OnConvertAllCases();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(host().boxes().empty());
    std::string stored;
    vq4::GetSysString(stored, "vq5WorkDirectory");
    EXPECT_EQ(stored, "");
    EXPECT_TRUE(folderContents(m_target).empty());
}

// The documents of one template: the newest is the one saved and closed; a target ending in a
// separator is not doubled, and an existing job folder takes the job file.
TEST_F(Conversion, TheNewestDocumentIsTheOneSavedAndClosed)
{
    EXPECT_EQ(GetVQ5Document(), nullptr);
    AddVQ5DocTemplate();
    tav::createDirectory(m_target + "/JOBX");
    std::string dir = m_target + "/", job = "JOBX", title = "CASEA";
    ASSERT_EQ(CreateVQ5Document(dir, job, title), 1);
    EXPECT_EQ(dir, m_target + "/JOBX/");
    EXPECT_EQ(title, "CASEA.vqx");
    CLoggerDoc* first = GetVQ5Document();
    std::string dir2 = m_target, title2 = "CASEB";
    ASSERT_EQ(CreateVQ5Document(dir2, job, title2), 1);
    CLoggerDoc* second = GetVQ5Document();
    EXPECT_NE(first, second);
    EXPECT_EQ(second->GetPathName(), m_target + "/JOBX/CASEB.vqx");
    CloseVQ5Document();
    EXPECT_EQ(GetVQ5Document(), first);
    DelVQ5DocTemplate();
    EXPECT_EQ(GetVQ5Document(), nullptr) << "the template is forgotten, its document kept";
    EXPECT_EQ(VQ5DocTemplates().back()->Documents().size(), 1u);
}

// A dynamic job: a time switch sending the feed to its first outlet for 5 minutes and then to
// its second, run for 10 minutes in steps of 1, recording both outlets and the switch and a
// snapshot at 5 minutes.
class DynamicConversion : public Conversion
{
protected:
    DynamicConversion()
        : Conversion("job JOB1\ncomponents 62\nmodel 3 3\n"
                     "stream 1 T 560 P 100 flows 100\n"
                     "unit 1 TSWT in 1 out 2 3 set 2=0 3=5 5=5 6=10\n"
                     "dynamic\nsegment 10 step 1\nrecord streams 2 3\nrecord units 1\n"
                     "record times 5\n")
    {}
};

// The converted job keeps the dynamic mode (on the case's talk file, which the previous engine
// keeps as it reads it), the schedule and what the run records (the case's ".SCH" and ".REC",
// copied with the case's files): the current program's run of it records the same histories,
// snapshot and stream table as the job written by tavjob.
TEST_F(DynamicConversion, TheConvertedJobRunsItsScheduleAsItsTwin)
{
    // The case loaded and saved by the previous engine first, as the importer's session does.
    for (const char* name : {"DOROV.MSG", "PSCH.TBL", "$FIT", "CPCM.DAT"})
        ASSERT_TRUE(
            tav::copyFile(std::string(TAV_PROGRAM_DIR "/") + name, m_system + "/" + name, false))
            << name;
    vq4::SystemStartup(0);
    vq4::RellStartup();
    vq4::RellShutdown();
    host().setFallbackAnswer(tav::IdOk);
    OnConvertCurrentJob();
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "The current VQ4 job is converted to VQ5 format.")
        << ::testing::PrintToString(boxTexts());
    const std::string job = m_target + "/JOB1/";
    for (const char* name : {"JOB1.vqx", "JOB1.SCH", "JOB1.REC", "JOB1.TLK"})
        EXPECT_TRUE(tav::fileExists(job + name)) << name;

    vq4::closeCDIR();
    const std::string twin = m_home.path() + "/twin/JOB1";
    ASSERT_EQ(writeTwinJob(m_home.path(), m_description, twin), 0);
    std::string log;
    ASSERT_EQ(runVQ5Batch(m_home.path(), job, log), 0) << log;
    ASSERT_EQ(runVQ5Batch(m_home.path(), twin, log), 0) << log;
    const auto records = runRecords(job), twinRecords = runRecords(twin);
    for (const char* name : {"JOB1.400", "JOB1.401", "JOB1.402", "#D5.402", "STREAMS.CSV"})
        EXPECT_EQ(twinRecords.count(name), 1u) << "the twin records " << name;
    EXPECT_EQ(records.size(), twinRecords.size());
    for (const auto& [name, bytes] : twinRecords) {
        ASSERT_EQ(records.count(name), 1u) << name;
        std::string ours = records.at(name), theirs = bytes;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".STR") {
            // The entry bases of a stream's flows (bytes 828 to 831 of its 958-byte record) are
            // how its flows were typed: the converted records carry the previous streams' (0,
            // the default), the twin's new records -1; neither is a result of the run.
            for (std::string* r : {&ours, &theirs})
                for (std::size_t at = 0; at + 958 <= r->size(); at += 958)
                    r->replace(at + 828, 4, 4, '\0');
        }
        EXPECT_TRUE(ours == theirs) << name << " differs";
    }
}

// The previous engine's start-up ending before it read the case (the system folder has no
// message file) leaves the case's talk file as it was at the shutdown: its components and
// dynamic mode are not overwritten by the engine's defaults.
TEST_F(DynamicConversion, AStartUpThatFailsLeavesTheCaseAsItWas)
{
    const std::string talk = m_work + "/JOB1/JOB1.TLK";
    std::string before, after;
    ASSERT_TRUE(tav::readFile(talk, before));
    ASSERT_FALSE(tav::fileExists(m_system + "/DOROV.MSG"));
    vq4::SystemStartup(0);
    vq4::RellStartup();
    vq4::RellShutdown();
    ASSERT_TRUE(tav::readFile(talk, after));
    EXPECT_EQ(after, before);
    EXPECT_NE(after.find("1   0.00000e+00   1.00000e+00   1.00000e+01"), std::string::npos)
        << "the dynamic mode, no time yet, steps of 1 and 10 minutes";
}

} // namespace
