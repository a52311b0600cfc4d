// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's job and case directories: listings, file operations, the job-system
/// restart protocol, the job, case and work-folder commands with scripted dialogs, the user
/// files and the export and import of jobs.
#include "basekit/NkDataArray.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/jobdirs4/JobCommands.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/jobdirs4/JobFiles.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/jobdirs4/NkDirObj.h"
#include "previous/jobdirs4/UserFiles.h"
#include "previous/jobdirs4/tests/PreviousDatabase.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/testing/PreviousJob.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> namesOf(const NkDataArray& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(static_cast<const vq4::NkDirObj*>(list.GetAt(i))->GetName());
    return names;
}

/// The files of a folder, without the job settings and the unit profile that a start-up of the
/// job system writes.
std::vector<std::string> filesOf(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name != "VQ4JOB.CFG" && name != "TVRNJOB.CFG" &&
            e.path().extension() != ".UA")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void setAge(const std::string& path, int secondsAgo)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

using Names = std::vector<std::string>;

/// The restart protocol as the steps of the other libraries see it.
std::vector<std::string>& journal()
{
    static std::vector<std::string> steps;
    return steps;
}

void recordShutdownStart()
{
    journal().push_back("shutdown:" + GetJobCode() + "/" + vq4::GetCaseCode());
}

void recordStartup()
{
    journal().push_back("startup:" + GetJobCode() + "/" + vq4::GetCaseCode());
}

/// A work folder under the private home with the commands' dialogs scripted.
class JobDirs : public PreviousHome
{
protected:
    JobDirs()
    {
        useProfile();
        m_work = m_home.makeDir("work");
        SetSysString("VQ5Directory", "DataFileDirectory", m_work);
        SetSysString("VQ5Directory", "DefJob", "A");
        ResetSysINIValues();
        journal().clear();
        // The tests start from no steps; the steps that libraries filled come back at the end.
        for (int i = 0; i < static_cast<int>(vq4::JobSystemStep::Count); ++i)
            m_savedSteps[std::size_t(i)] =
                vq4::SetJobSystemStep(static_cast<vq4::JobSystemStep>(i), nullptr);
        vq4::SetJobSystemStep(vq4::JobSystemStep::CloseAllDocuments, recordShutdownStart);
        vq4::SetJobSystemStep(vq4::JobSystemStep::ConvertFlowSheet, recordStartup);
        m_savedDialogs = vq4::jobDirDialogs();
        auto& d = vq4::jobDirDialogs();
        d.askName = [this](unsigned, unsigned, unsigned, std::string& text) {
            m_shownNames.push_back(text);
            if (m_names.empty() || !m_names.front())
                return m_names.empty() ? 0 : (m_names.pop_front(), 0);
            text = *m_names.front();
            m_names.pop_front();
            return 1;
        };
        d.selectDir = [this](NkDataArray& list, unsigned titleId, unsigned, std::string& chosen) {
            m_offered.push_back(namesOf(list));
            m_titles.push_back(titleId);
            if (m_picks.empty())
                return 2;
            chosen = m_picks.front();
            m_picks.pop_front();
            return chosen.empty() ? 2 : 1;
        };
        d.askFolder = [this](unsigned, const std::string&, bool, int, std::string& folder) {
            if (m_folders.empty())
                return 0;
            folder = m_folders.front();
            m_folders.pop_front();
            return 1;
        };
        d.documentOpen = [this] { return m_documentOpen; };
        d.progress = nullptr; // no progress windows without a display
    }
    ~JobDirs() override
    {
        vq4::jobDirDialogs() = m_savedDialogs;
        for (int i = 0; i < static_cast<int>(vq4::JobSystemStep::Count); ++i)
            vq4::SetJobSystemStep(static_cast<vq4::JobSystemStep>(i), m_savedSteps[std::size_t(i)]);
    }

    std::string job(const std::string& name) const { return m_work + "/" + name; }
    void makeJob(const std::string& name, const Names& files)
    {
        tav::createDirectory(job(name));
        for (const std::string& f : files)
            writeFile(job(name) + "/" + f, name + ":" + f);
    }
    /// Whether a message box so far began with the text.
    int boxesWith(const std::string& text) const
    {
        int n = 0;
        for (const auto& b : tav::headlessHost().boxes())
            n += b.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::deque<std::optional<std::string>> m_names;
    std::vector<std::string> m_shownNames;
    std::deque<std::string> m_picks;
    std::deque<std::string> m_folders;
    std::vector<Names> m_offered;
    std::vector<unsigned> m_titles;
    bool m_documentOpen = false;
    vq4::JobDirDialogs m_savedDialogs;
    std::array<vq4::JobSystemFn, static_cast<std::size_t>(vq4::JobSystemStep::Count)>
        m_savedSteps {};
};

} // namespace

TEST_F(JobDirs, JobListsTakeJobFoldersAndOptionallyFilesWithoutExtension)
{
    makeJob("A", {"A.TLK"});
    makeJob("B", {"VQ4JOB.CFG"});
    tav::createDirectory(job("C"));
    writeFile(job("D"), "not a job");
    makeJob("X.Y", {"X.TLK"});
    makeJob(".HIDDEN", {"H.TLK"});
    SetJobCode("a"); // the current job in other letter case

    const struct
    {
        int includeCurrent, includeFiles;
        Names expected;
    } cases[] = {{1, 0, {"A", "B"}}, {1, 1, {"A", "B", "D"}}, {0, 0, {"B"}}, {0, 1, {"B", "D"}}};
    for (const auto& c : cases) {
        const std::unique_ptr<NkDataArray> list(
            vq4::GetJobArray(c.includeCurrent, c.includeFiles, std::string()));
        EXPECT_EQ(namesOf(*list), c.expected) << c.includeCurrent << c.includeFiles;
        for (int i = 0; i < list->GetSize(); ++i)
            EXPECT_EQ(static_cast<const vq4::NkDirObj*>(list->GetAt(i))->GetIndex(), unsigned(i));
    }
    // Another work folder by its prefix; a missing one lists nothing.
    const std::unique_ptr<NkDataArray> other(vq4::GetJobArray(1, 0, m_work + "/"));
    EXPECT_EQ(namesOf(*other), (Names {"A", "B"}));
    const std::unique_ptr<NkDataArray> missing(vq4::GetJobArray(1, 1, m_work + "/NONE/"));
    EXPECT_EQ(missing->GetSize(), 0);
}

TEST_F(JobDirs, CaseListsSortByNameDateAndListingOrder)
{
    makeJob("JOB", {"JOB.TLK", "CASE1.TLK", "CASE1.STR", "A.B.TLK", "ZED.TLK"});
    tav::createDirectory(job("JOB") + "/SUB.TLK"); // a folder is never a case
    setAge(job("JOB") + "/JOB.TLK", 400);
    setAge(job("JOB") + "/CASE1.TLK", 100);
    setAge(job("JOB") + "/A.B.TLK", 300);
    setAge(job("JOB") + "/ZED.TLK", 200);

    std::unique_ptr<NkDataArray> cases(vq4::GetCaseArray("JOB", std::string(), 0));
    const Names listing = namesOf(*cases);
    EXPECT_EQ(listing, (Names {"A.B", "CASE1", "ZED"}));
    cases.reset(vq4::GetCaseArray("JOB", m_work + "/", 1));
    EXPECT_EQ(namesOf(*cases), (Names {"A.B", "CASE1", "JOB", "ZED"}));

    vq4::NkDirObj::SetSortKey(1);
    cases->Sort();
    EXPECT_EQ(namesOf(*cases), (Names {"CASE1", "ZED", "A.B", "JOB"})) << "newest first";
    vq4::NkDirObj::SetSortKey(0);
    cases->Sort();
    EXPECT_EQ(namesOf(*cases), (Names {"A.B", "CASE1", "JOB", "ZED"}));
    vq4::NkDirObj::SetSortKey(2);
    cases->Sort();
    EXPECT_EQ(namesOf(*cases), (Names {"A.B", "CASE1", "JOB", "ZED"})) << "listing order again";

    std::string text;
    cases->GetAt(0)->GetString(text, "ignored");
    EXPECT_EQ(text.substr(0, 4), "A.B\t");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 2);

    EXPECT_EQ(vq4::GetFileCount(job("JOB") + "/CASE1.*"), 2);
    EXPECT_EQ(vq4::GetFileCount(job("JOB") + "/*.TLK"), 4) << "the folder SUB.TLK not counted";
    EXPECT_EQ(vq4::GetFileCount(job("NONE") + "/*"), 0);
}

TEST(JobDirNames, FileNamesSplitAtTheLastDotOfTheLastPart)
{
    const struct
    {
        const char *path, *name, *ext;
    } cases[] = {{"A.B.TLK", "A.B", ".TLK"},
                 {"X\\Y.Z\\FILE", "X\\Y.Z\\FILE", ""},
                 {"X/Y.Z/FILE.", "X/Y.Z/FILE", "."},
                 {"NOEXT", "NOEXT", ""}};
    for (const auto& c : cases) {
        std::string name, ext;
        EXPECT_EQ(vq4::GetFileNameAndExt(name, ext, c.path), *c.ext ? 1 : 0) << c.path;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ext, c.ext);
    }
}

TEST_F(JobDirs, JobFilesAreCopiedRenamedAndDeletedByTheNameRules)
{
    makeJob("A", {"A.TLK", "A.STR", "CASE1.TLK", "VQ4JOB.CFG"});
    tav::createDirectory(job("A") + "/SUBDIR");
    writeFile(job("A") + "/SUBDIR/KEEP", "x");
    EXPECT_EQ(vq4::CopyJobFiles("B", "A"), 1);
    EXPECT_EQ(filesOf(job("B")), (Names {"B.STR", "B.TLK", "CASE1.TLK"}));
    EXPECT_EQ(readAll(job("B") + "/VQ4JOB.CFG"), "A:VQ4JOB.CFG");
    EXPECT_EQ(readAll(job("B") + "/B.TLK"), "A:A.TLK");
    EXPECT_FALSE(tav::directoryExists(job("B") + "/SUBDIR")) << "sub-folders are not copied";

    // An empty job copies to an empty folder; a missing one creates the folder and fails.
    tav::createDirectory(job("EMPTY"));
    EXPECT_EQ(vq4::CopyJobFiles("E2", "EMPTY"), 1);
    EXPECT_TRUE(tav::directoryExists(job("E2")));
    EXPECT_EQ(vq4::CopyJobFiles("M2", "MISSING"), 0);
    EXPECT_TRUE(tav::directoryExists(job("M2")));

    // A job copied onto itself would be emptied: refused, nothing changes.
    EXPECT_EQ(vq4::CopyJobFiles("a", "A"), 0);
    EXPECT_EQ(filesOf(job("A")).size(), 3u);

    // The rename: a lower-case base-case file keeps its extension's letters.
    makeJob("R", {"r.tlk", "CASE9.TLK"});
    EXPECT_EQ(vq4::RenameJobFiles("S", "R"), 1);
    EXPECT_FALSE(tav::directoryExists(job("R")));
    EXPECT_EQ(filesOf(job("S")), (Names {"CASE9.TLK", "S.tlk"}));

    // A folder of the new name, even empty or in other letter case, is never replaced.
    tav::createDirectory(job("T"));
    EXPECT_EQ(vq4::RenameJobFiles("t", "S"), 0);
    EXPECT_EQ(boxesWith("ERROR: Unable to rename your Job Folder"), 1);
    EXPECT_EQ(filesOf(job("S")), (Names {"CASE9.TLK", "S.tlk"}));
    EXPECT_TRUE(tav::directoryExists(job("T")));

    // A job without base-case files still counts as renamed once its folder moved.
    makeJob("U", {"OTHER.TLK"});
    EXPECT_EQ(vq4::RenameJobFiles("V", "U"), 1);

    EXPECT_EQ(vq4::DeleteJobFiles("B", std::string()), 1);
    EXPECT_TRUE(filesOf(job("B")).empty());
    EXPECT_TRUE(tav::directoryExists(job("B")));
    EXPECT_EQ(vq4::DeleteJobFiles("NONE", m_work + "/"), 0);

    // Names that would reach outside the work folder are refused before any file is touched.
    for (const char* bad : {"../A", "x/y", "x\\y", "c:", "..", "a\tb"}) {
        EXPECT_EQ(vq4::CopyJobFiles(bad, "A"), 0) << bad;
        EXPECT_EQ(vq4::RenameJobFiles(bad, "A"), 0) << bad;
        EXPECT_EQ(vq4::DeleteJobFiles(bad, std::string()), 0) << bad;
    }
    EXPECT_EQ(filesOf(job("A")).size(), 3u);
}

TEST_F(JobDirs, CaseFilesFollowTheirCaseName)
{
    makeJob("A", {"A.TLK", "A.STR", "C1.TLK", "C1.X.Y", "C10.TLK"});
    SetJobCode("A");
    EXPECT_EQ(vq4::RenameCaseFiles("C2", "C1", std::string()), 1);
    EXPECT_EQ(filesOf(job("A")), (Names {"A.STR", "A.TLK", "C10.TLK", "C2.TLK", "C2.Y"}));

    // The first argument is the target.
    EXPECT_EQ(vq4::CopyCaseFiles("B", "A", job("A") + "/"), 1);
    EXPECT_EQ(readAll(job("A") + "/B.STR"), "A:A.STR");
    EXPECT_EQ(vq4::CopyCaseFiles("A", "a", std::string()), 0) << "onto itself";

    EXPECT_EQ(vq4::DeleteCaseFiles("NONE"), 0);
    EXPECT_EQ(vq4::DeleteCaseFiles("B"), 1);
    EXPECT_FALSE(tav::fileExists(job("A") + "/B.TLK"));

    // A rename that would replace a file of another case renames nothing.
    writeFile(job("A") + "/C3.Y", "other case");
    EXPECT_EQ(vq4::RenameCaseFiles("C3", "C2", std::string()), 0);
    EXPECT_TRUE(tav::fileExists(job("A") + "/C2.TLK"));
    EXPECT_EQ(readAll(job("A") + "/C3.Y"), "other case");
}

TEST_F(JobDirs, StartupAndShutdownRunTheStepsInOrderAndShowTheSplashAsAsked)
{
    static std::vector<std::string> order;
    order.clear();
    vq4::SetJobSystemStep(vq4::JobSystemStep::ShowSplash, [] { order.push_back("splash"); });
    vq4::SetJobSystemStep(vq4::JobSystemStep::LoadCOMPDB, [] { order.push_back("compdb"); });
    vq4::SetJobSystemStep(vq4::JobSystemStep::ConvertSymbols, [] { order.push_back("symbols"); });
    vq4::SetJobSystemStep(vq4::JobSystemStep::ConvertFlowSheet, [] { order.push_back("fs"); });
    vq4::SetJobSystemStep(vq4::JobSystemStep::DestroySplash, [] { order.push_back("unsplash"); });
    vq4::SetJobSystemStep(vq4::JobSystemStep::CloseAllDocuments, [] { order.push_back("close"); });
    vq4::SetJobSystemStep(vq4::JobSystemStep::DeleteCOMPDB, [] { order.push_back("nocompdb"); });
    vq4::SetJobSystemStep(vq4::JobSystemStep::CloseUsage, [] { order.push_back("usage"); });

    vq4::SystemStartup(0);
    EXPECT_EQ(order, (Names {"compdb", "symbols", "fs"}));
    order.clear();
    vq4::SystemStartup(1);
    EXPECT_EQ(order, (Names {"splash", "compdb", "symbols", "fs", "unsplash"}));
    order.clear();
    vq4::SetSysString("ShowLogo", "No");
    vq4::SystemStartup(1);
    EXPECT_EQ(order, (Names {"compdb", "symbols", "fs"}));
    order.clear();
    vq4::SystemShutdown();
    EXPECT_EQ(order, (Names {"close", "nocompdb", "usage"}));
}

TEST_F(JobDirs, NewJobRefusesTakenAndUnsafeNamesAndRestartsInTheNewJob)
{
    makeJob("A", {"A.TLK"});
    writeFile(job("PLAIN"), "a file without extension");
    SetJobCode("A");
    m_names = {std::string(),        std::string("a"),     std::string("plain"),
               std::string("../UP"), std::string(40, 'L'), std::string("NEW")};
    EXPECT_EQ(vq4::NewJob(), 1);
    EXPECT_EQ(boxesWith("You MUST specify a name for your Job"), 1);
    EXPECT_EQ(boxesWith("The Job --> a\r\nalready exists ... TRY AGAIN!"), 1);
    EXPECT_EQ(boxesWith("The Job --> plain\r\nalready exists"), 1);
    EXPECT_EQ(boxesWith("The name \"../UP\" contains characters"), 1);
    EXPECT_EQ(boxesWith("is longer than 32 characters"), 1);
    // The refused entry is shown again.
    EXPECT_EQ(m_shownNames[2], "a");
    EXPECT_EQ(journal(), (Names {"shutdown:A/A", "startup:NEW/NEW"}));
    EXPECT_TRUE(tav::directoryExists(job("NEW")));
    EXPECT_FALSE(tav::directoryExists(m_work + "/../UP"));

    m_names = {std::nullopt};
    EXPECT_EQ(vq4::NewJob(), 0) << "Cancel";
}

TEST_F(JobDirs, LoadCopyRenameAndDeleteJobs)
{
    makeJob("A", {"A.TLK", "A.STR", "CASE1.TLK"});
    SetJobCode("A");
    // Only the current job: nothing to load.
    EXPECT_EQ(vq4::LoadJob(), 0);
    EXPECT_EQ(boxesWith("no jobs available for this operation"), 1);
    EXPECT_TRUE(m_offered.empty());

    // Copy A under one of its case names (refused), then as B.
    m_picks = {"A"};
    m_names = {std::string("case1"), std::string("B")};
    EXPECT_EQ(vq4::CopyJob(), 1);
    EXPECT_EQ(boxesWith("This new Job Name --> case1\r\nconflicts with an existing case study"), 1);
    EXPECT_EQ(filesOf(job("B")), (Names {"B.STR", "B.TLK", "CASE1.TLK"}));
    EXPECT_EQ(GetJobCode(), "B");
    EXPECT_EQ(journal(), (Names {"shutdown:A/A", "startup:B/B"}));

    // Load A again: the list offers the other jobs only.
    journal().clear();
    m_picks = {"A"};
    EXPECT_EQ(vq4::LoadJob(), 1);
    EXPECT_EQ(m_offered.back(), (Names {"A"}));
    EXPECT_EQ(journal(), (Names {"shutdown:B/B", "startup:A/A"}));

    // Renaming a job that is not current: no restart, result 0.
    journal().clear();
    m_picks = {"B"};
    m_names = {std::string("C")};
    EXPECT_EQ(vq4::RenameJob(), 0);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(filesOf(job("C")), (Names {"C.STR", "C.TLK", "CASE1.TLK"}));

    // Renaming the current job restarts it under the new name.
    m_picks = {"A"};
    m_names = {std::string("D")};
    EXPECT_EQ(vq4::RenameJob(), 1);
    EXPECT_EQ(GetJobCode(), "D");
    EXPECT_EQ(journal(), (Names {"shutdown:A/A", "startup:D/D"}));
    EXPECT_TRUE(tav::fileExists(job("D") + "/D.TLK"));

    // Delete never offers the current job; No keeps the job.
    m_picks = {"C"};
    host().queueAnswer(tav::IdNo);
    EXPECT_EQ(vq4::DeleteJob(), 0);
    EXPECT_EQ(m_offered.back(), (Names {"C"}));
    EXPECT_TRUE(tav::directoryExists(job("C")));
    m_picks = {"C"};
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::DeleteJob(), 1);
    EXPECT_FALSE(tav::directoryExists(job("C")));
    EXPECT_EQ(boxesWith("Confirm your wish to DELETE\r\nthe --> Job\r\nnamed --> C"), 2);
}

TEST_F(JobDirs, AFailedJobCopyNamesTheFileAndKeepsTheOldJob)
{
    makeJob("A", {"A.TLK", "A.STR"});
    SetJobCode("A");
    // A folder standing where the copy's file must go makes that copy fail.
    tav::createDirectory(job("B") + "/B.STR");
    m_picks = {"A"};
    m_names = {std::string("B")};
    // B is not a job folder (no settings, no talk file), so the name is free.
    EXPECT_EQ(vq4::CopyJob(), 0);
    EXPECT_EQ(boxesWith("COPY JOB OPERATION FAILED"), 1);
    EXPECT_EQ(boxesWith(job("A") + "/A.STR"), 1);
    EXPECT_EQ(GetJobCode(), "A");
    EXPECT_EQ(journal(), (Names {"shutdown:A/A", "startup:A/A"}));
}

TEST_F(JobDirs, CaseCommands)
{
    makeJob("JOB", {"JOB.TLK", "JOB.STR"});
    SetJobCode("JOB");
    // Only the base case: delete and rename have nothing to offer.
    EXPECT_EQ(vq4::DeleteCase(), 0);
    EXPECT_EQ(vq4::RenameCase(), 0);
    EXPECT_EQ(boxesWith("case studies available for this operation"), 2);

    // Copy the base case onto itself (refused), then as C1.
    m_picks = {"JOB"};
    m_names = {std::string("job"), std::string("C1")};
    EXPECT_EQ(vq4::CopyCase(), 1);
    EXPECT_EQ(boxesWith("\"job\" is not a unique name!"), 1);
    EXPECT_EQ(vq4::GetCaseCode(), "C1");
    EXPECT_EQ(filesOf(job("JOB")), (Names {"C1.STR", "C1.TLK", "JOB.STR", "JOB.TLK"}));
    EXPECT_EQ(journal(), (Names {"shutdown:JOB/JOB", "startup:JOB/C1"}));

    // Copying C1 onto the job's name asks twice; Yes twice replaces the base case.
    writeFile(job("JOB") + "/C1.TLK", "changed");
    journal().clear();
    m_picks = {"C1"};
    m_names = {std::string("JOB")};
    host().queueAnswer(tav::IdYes);
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::CopyCase(), 1);
    EXPECT_EQ(readAll(job("JOB") + "/JOB.TLK"), "changed");
    EXPECT_EQ(boxesWith("Confirm before overwriting Case"), 1);

    // Loading the current case with a document open does nothing; without one it asks to open.
    m_documentOpen = true;
    EXPECT_EQ(vq4::LoadCase("JOB"), 0);
    m_documentOpen = false;
    EXPECT_EQ(vq4::LoadCase("job"), 1);
    EXPECT_EQ(vq4::LoadCase(""), 0);
    EXPECT_EQ(vq4::LoadCase("../X"), 0);

    // Deleting a case that is not current: no restart.
    journal().clear();
    m_picks = {"C1"};
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::DeleteCase(), 0);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(tav::fileExists(job("JOB") + "/C1.TLK"));

    // Renaming the current case restarts in it under the new name; an existing name is refused.
    writeFile(job("JOB") + "/C2.TLK", "c2");
    writeFile(job("JOB") + "/C3.TLK", "c3");
    EXPECT_EQ(vq4::LoadCase("C2"), 1);
    journal().clear();
    m_picks = {"C2"};
    m_names = {std::string("c3"), std::string("C4")};
    EXPECT_EQ(vq4::RenameCase(), 1);
    EXPECT_EQ(boxesWith("The Case Study --> c3\r\nalready exists"), 1);
    EXPECT_EQ(vq4::GetCaseCode(), "C4");
    EXPECT_EQ(readAll(job("JOB") + "/C4.TLK"), "c2");
    EXPECT_EQ(journal(), (Names {"shutdown:JOB/C2", "startup:JOB/C4"}));
}

TEST_F(JobDirs, NewWorkFoldersAreTakenBesideTheCurrentOneInTheirOwnLetterCase)
{
    const std::string data = m_home.makeDir("DATA");
    const std::string jobs = data + "/JOBS";
    tav::createDirectory(jobs);
    SetWorkDirectory(jobs);
    const struct
    {
        const char* entry;
        std::string expected; // empty: no change
    } cases[] = {
        {"other", data + "/other"},
        {"Other/", data + "/Other"},
        {"jobs", ""},
        {"d:work", ""},
        {"/", ""},
    };
    for (const auto& c : cases) {
        SetWorkDirectory(jobs);
        journal().clear();
        m_names = {std::string(c.entry), std::nullopt};
        const int changed = vq4::NewWorkDir();
        EXPECT_EQ(changed, c.expected.empty() ? 0 : 1) << c.entry;
        EXPECT_EQ(GetWorkDirectory(), c.expected.empty() ? jobs : c.expected) << c.entry;
        EXPECT_EQ(journal().size(), c.expected.empty() ? 0u : 2u) << c.entry;
    }
    EXPECT_EQ(boxesWith("names a drive"), 1);

    // A folder that cannot be made (here under a file) is refused and the name asked again; the
    // work folder stays.
    writeFile(m_home.path() + "/plain-file", "x");
    SetWorkDirectory(jobs);
    m_names = {m_home.path() + "/plain-file/sub", std::nullopt};
    EXPECT_EQ(vq4::NewWorkDir(), 0);
    EXPECT_EQ(boxesWith("You do not have WRITE"), 1);
    EXPECT_EQ(GetWorkDirectory(), jobs);

    // An absolute name is taken as it stands.
    SetWorkDirectory(jobs);
    m_names = {m_home.path() + "/ELSE"};
    EXPECT_EQ(vq4::NewWorkDir(), 1);
    EXPECT_EQ(GetWorkDirectory(), m_home.path() + "/ELSE");
    EXPECT_TRUE(tav::directoryExists(m_home.path() + "/ELSE"));
}

TEST(WorkFolderPrefix, UserFoldersBecomeWorkPathPrefixes)
{
    tav::headlessHost().clear();
    const struct
    {
        const char* folder;
        int result;
        const char* prefix;
    } cases[] = {{"/media/EXPORT", 1, "/media/EXPORT/"},
                 {"/media/EXPORT/", 1, "/media/EXPORT/"},
                 {"\\\\SERVER\\SHARE", 1, "//SERVER/SHARE/"},
                 {"EXPORT", 1, "/EXPORT/"},
                 {"D:\\EXPORT", 0, ""},
                 {"", 0, ""}};
    for (const auto& c : cases) {
        std::string prefix;
        EXPECT_EQ(vq4::ParseUserWorkDir(prefix, c.folder), c.result) << c.folder;
        if (c.result) {
            EXPECT_EQ(prefix, c.prefix) << c.folder;
        }
    }
    tav::headlessHost().clear();
}

TEST_F(JobDirs, SwitchWorkDirTestsWritingAndLeavesNoTestFile)
{
    const std::string other = m_home.makeDir("OTHER");
    m_folders = {"", m_home.path() + "/NOT/THERE", other};
    vq4::SwitchWorkDir();
    EXPECT_EQ(boxesWith("You MUST specify a name for your Work Folder"), 1);
    EXPECT_EQ(boxesWith("You do not have WRITE\r\naccess to the directory"), 1);
    EXPECT_EQ(GetWorkDirectory(), other);
    EXPECT_FALSE(tav::fileExists(other + "/$_Dummy$.$_$"));
    EXPECT_EQ(journal().size(), 2u);
}

TEST_F(JobDirs, ExportAndImportCarryTheUserFiles)
{
    makeJob("A", {"A.TLK", "A.STR", "CASE1.TLK"});
    makeJob("P", {"P.TLK", "NKEUP.UF"}); // keeps a private profile
    writeFile(m_work + "/NKEUP.UF", "work profile");
    writeFile(m_work + "/NKSYMBOL.UF", "work symbols");
    SetJobCode("A");
    const std::string target = m_home.makeDir("target");
    writeFile(target + "/NKEUP.UF", "target profile");
    setAge(target + "/NKEUP.UF", 500);

    // A job without private copies: the differing profile goes into the exported job.
    m_picks = {"A"};
    m_folders = {target};
    EXPECT_EQ(vq4::ExportJob(), 1) << "the current job is restarted";
    EXPECT_EQ(filesOf(target + "/A"), (Names {"A.STR", "A.TLK", "CASE1.TLK", "NKEUP.UF"}));
    EXPECT_EQ(readAll(target + "/A/NKEUP.UF"), "work profile");
    EXPECT_EQ(readAll(target + "/NKEUP.UF"), "target profile");
    EXPECT_EQ(readAll(target + "/NKSYMBOL.UF"), "work symbols");
    EXPECT_EQ(boxesWith("SUCCESS: Job --> A\r\nexported"), 1);

    // A job with a private copy overwrites the target's shared file; a job folder picked as the
    // target leads up to its work folder.
    m_picks = {"P"};
    m_folders = {target + "/A"};
    EXPECT_EQ(vq4::ExportJob(), 0) << "not the current job";
    EXPECT_EQ(readAll(target + "/NKEUP.UF"), "work profile");
    EXPECT_TRUE(tav::directoryExists(target + "/P"));
    EXPECT_FALSE(tav::directoryExists(target + "/A/P"));

    // Exporting into the current work folder would empty the job: refused, then cancelled.
    m_picks = {"A"};
    m_folders = {m_work};
    EXPECT_EQ(vq4::ExportJob(), 0);
    EXPECT_EQ(boxesWith("cannot be copied onto itself"), 1);
    EXPECT_EQ(filesOf(job("A")).size(), 3u);

    // Import A back as B: the files named after A take B's name; the job's profile differs from
    // and is older than the work folder's, so the adopt question is asked; No keeps the copy.
    setAge(target + "/A/NKEUP.UF", 1000);
    m_folders = {target};
    m_picks = {"A", ""};
    m_names = {std::string("B")};
    host().queueAnswer(tav::IdNo);
    EXPECT_EQ(vq4::ImportJob(), 0);
    EXPECT_EQ(filesOf(job("B")), (Names {"B.STR", "B.TLK", "CASE1.TLK", "NKEUP.UF"}));
    EXPECT_EQ(boxesWith("Allow your imported job --> B\r\nto adopt"), 1);
    EXPECT_EQ(readAll(job("B") + "/NKEUP.UF"), "work profile");
    EXPECT_EQ(boxesWith("SUCCESS: Job --> A\r\nimported as Job --> B"), 1);
}

TEST_F(JobDirs, ImportDecisionsPromoteAdoptAndTakeUserFiles)
{
    const std::string source = m_home.makeDir("source");
    makeJob("A", {"A.TLK"});
    SetJobCode("A");
    // The job brings a physical-property group equal to the work folder's: adopted at once.
    for (const char* f : {"NKPDATA.UF", "NKPAXSS.UF"}) {
        writeFile(m_work + "/" + f, f);
        writeFile(source + "/J/" + f, f);
        const auto t = fs::last_write_time(m_work + "/" + f);
        fs::last_write_time(source + "/J/" + f, t);
    }
    writeFile(source + "/J/J.TLK", "talk");
    // A newer profile in the import folder (the job brings none): update asked, Yes Yes.
    writeFile(m_work + "/NKEUP.UF", "old");
    setAge(m_work + "/NKEUP.UF", 1000);
    writeFile(source + "/NKEUP.UF", "new");
    // Symbols only in the import folder: taken into the work folder without a question.
    writeFile(source + "/NKSYMBOL.UF", "symbols");
    // An older-release file the job did not bring, whose current file the work folder holds:
    // taken into the job from the import folder.
    writeFile(m_work + "/NKBDATA.UF", "bips");
    writeFile(source + "/UFDAT.UF", "older bips");

    m_folders = {source};
    m_picks = {"J", ""};
    m_names = {std::string("J")};
    host().queueAnswer(tav::IdYes);
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::ImportJob(), 0);
    EXPECT_FALSE(tav::fileExists(job("J") + "/NKPDATA.UF")) << "adopted";
    EXPECT_FALSE(tav::fileExists(job("J") + "/NKPAXSS.UF"));
    EXPECT_EQ(readAll(m_work + "/NKEUP.UF"), "new");
    EXPECT_EQ(readAll(m_work + "/NKSYMBOL.UF"), "symbols");
    EXPECT_EQ(readAll(job("J") + "/UFDAT.UF"), "older bips");
    EXPECT_EQ(boxesWith("Confirm Before Updating User Files"), 1);

    // A second import of a job whose profile is its own and the work folder has none of that
    // kind: promoted after two Yes, and the job's copy goes only after the copy succeeded.
    writeFile(source + "/K/K.TLK", "talk");
    writeFile(source + "/K/NKFGROUP.UF", "groups");
    m_folders = {source};
    m_picks = {"K", ""};
    m_names = {std::string("K")};
    host().queueAnswer(tav::IdYes);
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::ImportJob(), 0);
    EXPECT_EQ(readAll(m_work + "/NKFGROUP.UF"), "groups");
    EXPECT_FALSE(tav::fileExists(job("K") + "/NKFGROUP.UF"));

    // Yes then No is No.
    writeFile(source + "/L/L.TLK", "talk");
    writeFile(source + "/L/NKMODEL.UF", "models");
    m_folders = {source};
    m_picks = {"L", ""};
    m_names = {std::string("L")};
    host().queueAnswer(tav::IdYes);
    host().queueAnswer(tav::IdNo);
    EXPECT_EQ(vq4::ImportJob(), 0);
    EXPECT_FALSE(tav::fileExists(m_work + "/NKMODEL.UF"));
    EXPECT_EQ(readAll(job("L") + "/NKMODEL.UF"), "models");
}

TEST_F(JobDirs, ImportingTheCurrentJobOverItselfIsRefusedAndAnEmptyFolderAsksAgain)
{
    makeJob("A", {"A.TLK", "A.STR"});
    SetJobCode("A");
    // A folder without jobs and without a parent asks again; a job folder leads up to its work
    // folder, the current one, where importing A as A would delete what it copies.
    m_folders = {"EMPTYREL", job("A")};
    m_picks = {"A"};
    m_names = {std::string("A"), std::nullopt};
    EXPECT_EQ(vq4::ImportJob(), 0);
    EXPECT_EQ(boxesWith("has no jobs available for import"), 1);
    EXPECT_EQ(boxesWith("cannot be copied onto itself"), 1);
    EXPECT_EQ(filesOf(job("A")), (Names {"A.STR", "A.TLK"}));
    EXPECT_TRUE(journal().empty());
}

TEST_F(JobDirs, AJobOfThePreviousJobWriterIsCopiedWithItsCasesAndOpens)
{
    // Job A written by the previous generation's own save paths, with a talk file, an older
    // stream file and a second case beside what the writer stores.
    const vq4::test::PreviousDatabase database(m_home, m_work, "A");
    SetJobCode("A");
    const std::string description = m_home.path() + "/A.txt";
    writeFile(description, "job A\ncomponents 62 134\nstream 1 T 560 P 50 flows 4 6\n"
                           "unit 1 MIXE in 1 out 2 label MIX\n");
    tav::test::writePreviousJob(tav::jobtool::readDescription(description));
    for (const char* f : {"A.TLK", "A.STR", "CASE1.TLK"})
        writeFile(job("A") + "/" + f, std::string("A:") + f);
    const Names written = filesOf(job("A"));

    m_picks = {"A"};
    m_names = {std::string("a"), std::string("CASE1"), std::string("B")};
    EXPECT_EQ(vq4::CopyJob(), 1);
    EXPECT_EQ(boxesWith("The Job --> a\r\nalready exists"), 1) << "other letter case";
    EXPECT_EQ(boxesWith("conflicts with an existing case study"), 1);
    EXPECT_EQ(GetJobCode(), "B");
    EXPECT_EQ(journal(), (Names {"shutdown:A/A", "startup:B/B"}));
    Names expected;
    for (std::string f : written)
        expected.push_back(f.rfind("A.", 0) == 0 ? "B" + f.substr(1) : f);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesOf(job("B")), expected);
    for (const char* f : {"B.TLK", "B.STR", "CASE1.TLK", "B.WFS", "B.SI", "B.SR"})
        EXPECT_TRUE(tav::fileExists(job("B") + "/" + f)) << f;
    EXPECT_EQ(readAll(job("B") + "/B.TLK"), "A:A.TLK");

    // The copy is a job of its own: its stream store opens under the new name.
    {
        vq4::StreamInput streams(0);
        const std::unique_ptr<vq4::StreamDataArray> feed(streams.LoadData(1, 0, ""));
        ASSERT_NE(feed, nullptr);
        EXPECT_DOUBLE_EQ(feed->GetTemperature(), 560.0);
    }
    // Its case opens with a restart.
    journal().clear();
    EXPECT_EQ(vq4::LoadCase("CASE1"), 1);
    EXPECT_EQ(journal(), (Names {"shutdown:B/B", "startup:B/CASE1"}));
}

TEST_F(JobDirs, AnOverwriteThatFailsLeavesTheJobThatWasThere)
{
    makeJob("B", {"B.TLK", "B.STR"});
    SetJobCode("B");
    const std::string source = m_home.makeDir("source");
    writeFile(source + "/A/A.TLK", "new talk");
    // A file that cannot be read: a link to nothing.
    fs::create_symlink(source + "/nowhere", source + "/A/BROKEN.DAT");
    m_folders = {source};
    m_picks = {"A"};
    m_names = {std::string("B")};
    host().queueAnswer(tav::IdYes);
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::ImportJob(), 1) << "the current job was restarted";
    EXPECT_EQ(boxesWith("IMPORT JOB OPERATION FAILED"), 1);
    EXPECT_EQ(filesOf(job("B")), (Names {"B.STR", "B.TLK"}));
    EXPECT_EQ(readAll(job("B") + "/B.TLK"), "B:B.TLK");
    EXPECT_FALSE(tav::directoryExists(job("B") + ".$_$")) << "no staging folder is left";

    // Without the broken file the overwrite replaces the job's files.
    fs::remove(source + "/A/BROKEN.DAT");
    m_folders = {source};
    m_picks = {"A", ""};
    m_names = {std::string("B")};
    host().queueAnswer(tav::IdYes);
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::ImportJob(), 1);
    EXPECT_EQ(filesOf(job("B")), (Names {"B.TLK"}));
    EXPECT_EQ(readAll(job("B") + "/B.TLK"), "new talk");
    EXPECT_EQ(vq4::GetCaseCode(), "B") << "restarted in its base case";
}

TEST_F(JobDirs, AJobFolderThatCannotBeRemovedIsReported)
{
    makeJob("A", {"A.TLK"});
    makeJob("C", {"C.TLK", "C.STR"});
    tav::createDirectory(job("C") + "/KEEP"); // sub-folders are never deleted
    SetJobCode("A");
    m_picks = {"C"};
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::DeleteJob(), 0);
    EXPECT_EQ(boxesWith("Attempting to delete JOB folder\r\n" + job("C")), 1);
    EXPECT_EQ(boxesWith("ERROR: Unable to delete your Job Folder"), 1);
    EXPECT_TRUE(filesOf(job("C")).empty()) << "its files are gone";
    EXPECT_TRUE(tav::directoryExists(job("C") + "/KEEP"));
}

TEST_F(JobDirs, ACaseCopyOverAnotherThatFailsKeepsTheOther)
{
    makeJob("JOB", {"JOB.TLK", "JOB.STR", "C1.TLK"});
    SetJobCode("JOB");
    fs::create_symlink(job("JOB") + "/nowhere", job("JOB") + "/C1.BROKEN");
    m_picks = {"C1"};
    m_names = {std::string("JOB")};
    host().queueAnswer(tav::IdYes);
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::CopyCase(), 1);
    EXPECT_EQ(readAll(job("JOB") + "/JOB.TLK"), "JOB:JOB.TLK") << "the base case is kept";
    EXPECT_EQ(readAll(job("JOB") + "/JOB.STR"), "JOB:JOB.STR");
    EXPECT_FALSE(tav::directoryExists(job("JOB") + ".$_$"));
    // Without the broken file the copy replaces the base case's files.
    fs::remove(job("JOB") + "/C1.BROKEN");
    m_picks = {"C1"};
    m_names = {std::string("JOB")};
    host().queueAnswer(tav::IdYes);
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::CopyCase(), 1);
    EXPECT_EQ(readAll(job("JOB") + "/JOB.TLK"), "JOB:C1.TLK");
    EXPECT_FALSE(tav::fileExists(job("JOB") + "/JOB.STR")) << "the overwritten case's files go";
}
