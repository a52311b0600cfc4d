// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Product folders and the work configuration file, job configuration values, access levels,
/// the data-directory list, warnings, help-context names and run flags.
#include "basekit/ProductDirs.h"

#include "BaseHome.h"
#include "basekit/Authority.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkVQDirArray.h"
#include "basekit/ResStrings.h"
#include "basekit/RunFlags.h"
#include "basekit/SysSettings.h"
#include "basekit/Warnings.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Profile.h"
#include "platform/WindowMessages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Folders : public BaseHome
{
};

std::string readAll(const std::string& path)
{
    std::string s;
    tav::readFile(path, s);
    return s;
}

} // namespace

TEST_F(Folders, SystemAndPoolPrefixes)
{
    SetSystemAndPoolPathPrefix("/opt/PROG/", "");
    EXPECT_EQ(GetSystemPathPrefix(), "/opt/PROG/");
    SetSystemAndPoolPathPrefix("/opt/P2", "/opt/POOL");
    EXPECT_EQ(GetSystemPathPrefix(), "/opt/P2/");
    EXPECT_EQ(GetPoolPathPrefix(), "/opt/POOL/");

    FlushSysINIValues();
    // From the settings: a stored folder always gets a separator added.
    SetSysString("VQ5Directory", "ProgramDirectory", m_home.path() + "/");
    EXPECT_EQ(GetSystemPathPrefix(), m_home.path() + "//");
    EXPECT_EQ(GetVQ3SystemPathPrefix(), GetSystemPathPrefix());

    // A stored folder that no longer exists (a copy of the program removed) is not taken: the
    // running program's own folder holds its data.
    FlushSysINIValues();
    SetSysString("VQ5Directory", "ProgramDirectory", m_home.path() + "/removed-copy/bin");
    EXPECT_EQ(GetSystemPathPrefix(), tav::programDirectory() + "/");
}

TEST_F(Folders, ProgramDirectoryIsTheDefaultAndWrittenBack)
{
    EXPECT_EQ(GetSystemPathPrefix(), tav::programDirectory() + "/");
    EXPECT_EQ(tav::getProfileString("VQ5Directory", "ProgramDirectory", ""),
              tav::programDirectory());
}

TEST_F(Folders, InvalidPoolFolderIsReportedAndReset)
{
    tav::useRegistrySettings();
    SetSystemAndPoolPathPrefix(m_home.path(), "");
    SetSysString("VQ5Directory", "PoolFileDirectory", m_home.path() + "/nowhere");
    EXPECT_EQ(GetPoolPathPrefix(), GetSystemPathPrefix());
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    const std::string& text = tav::headlessHost().boxes()[0].text;
    EXPECT_NE(text.find("Your Registry settings indicate"), std::string::npos);
    EXPECT_NE(text.find(m_home.path() + "/nowhere"), std::string::npos);
    EXPECT_EQ(tav::getProfileString("VQ5Directory", "PoolFileDirectory", ""), m_home.path());

    FlushSysINIValues();
    const std::string pool = m_home.makeDir("pool");
    SetSysString("VQ5Directory", "PoolFileDirectory", pool);
    EXPECT_EQ(GetPoolPathPrefix(), pool + "/");
}

TEST_F(Folders, WorkAndJobFoldersAreCreatedFromTheSettings)
{
    // No DataFileDirectory: a VQ5DATA folder of the home root.
    EXPECT_EQ(GetWorkPathPrefix(), m_home.path() + "/VQ5DATA/");
    EXPECT_EQ(tav::getProfileString("VQ5Directory", "DataFileDirectory", ""),
              m_home.path() + "/VQ5DATA");
    EXPECT_EQ(GetJobCode(), "NEWJOB");
    EXPECT_EQ(tav::getProfileString("VQ5Directory", "DefJob", ""), "NEWJOB");
    EXPECT_EQ(GetJobDirectory(), m_home.path() + "/VQ5DATA/NEWJOB");
    EXPECT_TRUE(tav::directoryExists(GetJobDirectory()));
    EXPECT_NE(readAll(GetWorkPathPrefix() + "TVRNWORK.CFG").find("JobCode=NEWJOB"),
              std::string::npos);

    SetWorkDirectory(m_home.path() + "/w2/");
    EXPECT_EQ(GetWorkPathPrefix(), m_home.path() + "/w2/") << "no second separator";
    EXPECT_EQ(GetDefRptName(), m_home.path() + "/w2/Tavrino.RPT");
    EXPECT_EQ(GetDefEUPName(), "ENGLISH");
}

TEST_F(Folders, SetWorkAndJobPrefixCreatesNothing)
{
    SetWorkAndJobPathPrefix(m_home.path() + "/DATA/", m_home.path() + "/JOBS/A/");
    EXPECT_EQ(GetJobPathPrefix(), m_home.path() + "/JOBS/A/");
    EXPECT_FALSE(tav::directoryExists(m_home.path() + "/JOBS"));
}

TEST_F(Folders, WorkFolderThatCannotBeCreatedAsksTheProgramToEnd)
{
    const std::string file = m_home.writeFile("blocker", "x");
    SetSysString("VQ5Directory", "DataFileDirectory", file + "/sub");
    std::vector<unsigned long> posted;
    tav::setMessageSink(
        [&](unsigned, long w, long) { posted.push_back(static_cast<unsigned long>(w)); });
    GetWorkDirectory();
    tav::setMessageSink(nullptr);
    EXPECT_EQ(posted, (std::vector<unsigned long> {57665}));
    bool reported = false;
    for (const auto& box : tav::headlessHost().boxes())
        reported = reported || box.text.find("invalid VQ4Work setting") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(Folders, JobValuesUseTheBaseCaseSection)
{
    useWorkFolder("NEWJOB");
    EXPECT_EQ(GetCaseCode(), "NEWJOB");
    const std::string cfg = GetJobPathPrefix() + "TVRNJOB.CFG";
    EXPECT_EQ(tav::profile::getString(cfg, "CaseCode", "CaseCode").value_or(""), "$BASECASE$");
    SetJobString("X", "newjob", "");
    EXPECT_EQ(tav::profile::getString(cfg, "$BASECASE$", "X").value_or(""), "$BASECASE$");
    std::string v;
    EXPECT_EQ(GetJobString(v, "X", ""), 1);
    EXPECT_EQ(v, "NEWJOB");

    SetJobInt("Big", 70000, "");
    EXPECT_EQ(GetJobInt("Big", 0, ""), 4464);
    EXPECT_EQ(GetJobInt("Absent", 12, ""), 12);
    SetJobString("NotNumber", "abc", "");
    EXPECT_EQ(GetJobInt("NotNumber", 12, ""), 0);
    EXPECT_EQ(GetJobLong("Absent", -7, ""), -7);

    SetDynamicTotalTime(1234.5678);
    EXPECT_DOUBLE_EQ(GetDynamicTotalTime(), 1234.5678);
    EXPECT_EQ(tav::profile::getString(cfg, "$BASECASE$", "DynTotTime").value_or(""), "1234.57");
    ResetJobCFGValues();
    EXPECT_DOUBLE_EQ(GetDynamicTotalTime(), 1234.57);
}

TEST_F(Folders, RecycleValuesKeepWhatTheTextDoesNotHold)
{
    useWorkFolder();
    EXPECT_EQ(GetRecycleConvergenceMethod(), 1u);
    EXPECT_EQ(GetMaxRecycleIterations(), 40u);
    ResetJobCFGValues();
    SetJobString("RCVals", "2, 3", "");
    unsigned frequency = 0;
    double lower = 0, upper = 0;
    EXPECT_EQ(GetWegsteinConvergenceValues(frequency, lower, upper), 2u);
    EXPECT_EQ(frequency, 3u);
    EXPECT_DOUBLE_EQ(lower, -5.0);
    double factor = 0;
    GetEigenValueConvergenceValues(frequency, factor);
    EXPECT_DOUBLE_EQ(factor, 0.7);

    // A text that does not parse leaves the fields as they were: the method stays "not loaded".
    ResetJobCFGValues();
    SetJobString("RCVals", "abc", "");
    EXPECT_EQ(GetRecycleConvergenceMethod(), 0u);
    EXPECT_EQ(GetMaxRecycleIterations(), 40u);
}

TEST_F(Folders, ValueRecordsZoomAndModelNames)
{
    useWorkFolder();
    EXPECT_EQ(GetFlowRateVals().format, "%.4g");
    NkFSheetVals vals(0xFFFFFFFFu, 0, 1, 96, "%.2f");
    SetTemperatureVals(vals);
    ResetJobCFGValues();
    const NkFSheetVals& back = GetTemperatureVals();
    EXPECT_EQ(back.colour, 0xFFFFFFFFu);
    EXPECT_EQ(back.visible, 0);
    EXPECT_EQ(back.size, 96);
    EXPECT_EQ(back.format, "%.2f");

    CPoint p;
    int zoom = 0;
    GetCFGZoomVals(p, zoom);
    EXPECT_EQ(zoom, -1);
    SetCFGZoomVals(CPoint {5, 6}, 3);
    ResetJobCFGValues();
    GetCFGZoomVals(p, zoom);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(zoom, 3);

    SetJobString("EOS", "14", "");
    EXPECT_EQ(GetKModelName(), "Peng-Robinson");
    std::string v;
    EXPECT_EQ(GetJobString(v, "EOS", ""), 0);
    EXPECT_EQ(GetJobString(v, "KModel", ""), 1);
    EXPECT_EQ(GetHModelName(), "SRK");
    SetJobString("ENTH", "99", "");
    FlushHModelName();
    EXPECT_EQ(GetHModelName(), "SRK") << "a model is kept once stored";
}

TEST_F(Folders, ANewJobsCaseCodeGoesOnlyIntoTheSettingsFileItsFolderHolds)
{
    // Another generation's settings of a job folder, as the previous one keeps them.
    tav::JobSettingsFile other("OTHER.CFG");
    const std::string work = useWorkFolder("START");
    EXPECT_EQ(GetCaseCode(), "START");
    const std::string caseEntry = "[CaseCode]\r\nCaseCode=CASE2\r\n";
    struct Case
    {
        const char* job;
        bool current, previous; // which settings files the folder holds at the start
        const char* currentCase;
        const char* previousCase;
        bool currentMade, previousMade; // which files the folder holds after the switch
    } cases[] = {
        {"OLDER", false, true, "OLDER", "CASE2", false, true},
        {"NEWER", true, false, "CASE2", "NEWER", true, false},
        {"BOTH", true, true, "CASE2", "CASE2", true, true},
        {"BARE", false, false, "BARE", "BARE", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        const std::string folder = work + "/" + c.job;
        std::filesystem::create_directories(folder);
        if (c.current)
            tav::writeFileAtomic(folder + "/TVRNJOB.CFG", caseEntry);
        if (c.previous)
            tav::writeFileAtomic(folder + "/OTHER.CFG", caseEntry);
        // The previous job's case, cached by both generations, must not survive the switch.
        SetCaseCode("LEFT");
        {
            const tav::JobSettingsScope scope(other);
            SetCaseCode("LEFT");
        }
        SetJobCode(c.job);
        EXPECT_EQ(tav::fileExists(folder + "/TVRNJOB.CFG"), c.currentMade);
        EXPECT_EQ(tav::fileExists(folder + "/OTHER.CFG"), c.previousMade);
        if (c.current) {
            EXPECT_EQ(readAll(folder + "/TVRNJOB.CFG"), caseEntry) << "a stored case is kept";
        }
        if (c.previous) {
            EXPECT_EQ(readAll(folder + "/OTHER.CFG"), caseEntry) << "a stored case is kept";
        }
        {
            const tav::JobSettingsScope scope(other);
            EXPECT_EQ(GetCaseCode(), c.previousCase);
        }
        EXPECT_EQ(GetCaseCode(), c.currentCase);
        // A generation asking for the case code of a folder without its file makes that file,
        // holding the base case.
        EXPECT_TRUE(tav::fileExists(folder + "/TVRNJOB.CFG"));
        if (!c.current) {
            EXPECT_EQ(tav::profile::getString(folder + "/TVRNJOB.CFG", "CaseCode", "CaseCode")
                          .value_or(""),
                      "$BASECASE$");
        }
    }
}

// A program that only reads a job (the job tool, the run without a window) asks for its case
// code without writing it: a folder without settings is left without a settings file, for a
// program ended there to leave behind, and one whose settings hold a case keeps them byte for
// byte. Outside the scope the case asked for is written back, as the window keeps it.
TEST_F(Folders, ACaseCodeReadUnwrittenMakesNoSettingsFile)
{
    const std::string work = useWorkFolder("START");
    const std::string caseEntry = "[CaseCode]\r\nCaseCode=CASE2\r\n";
    const struct
    {
        const char* job;
        bool stored;
        const char* code;
    } cases[] = {{"BARE", false, "BARE"}, {"STORED", true, "CASE2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        const std::string folder = work + "/" + c.job;
        std::filesystem::create_directories(folder);
        if (c.stored)
            tav::writeFileAtomic(folder + "/TVRNJOB.CFG", caseEntry);
        {
            const tav::CaseCodeUnwritten unwritten;
            SetJobCode(c.job);
            FlushCaseCode();
            EXPECT_EQ(GetCaseCode(), c.code);
        }
        EXPECT_EQ(tav::fileExists(folder + "/TVRNJOB.CFG"), c.stored);
        if (c.stored)
            EXPECT_EQ(readAll(folder + "/TVRNJOB.CFG"), caseEntry);
    }
    SetJobCode("BARE");
    FlushCaseCode();
    (void)GetCaseCode();
    EXPECT_TRUE(tav::fileExists(work + "/BARE/TVRNJOB.CFG"));
}

TEST_F(Folders, JobSwitchesFallBackToTheSystemSettings)
{
    useWorkFolder();
    SetDefAcctFlag(1);
    EXPECT_EQ(GetJobAcctFlag(), 1);
    EXPECT_EQ(tav::profile::getString(GetJobPathPrefix() + "TVRNJOB.CFG", "$BASECASE$", "AcctFlag")
                  .value_or(""),
              "Yes");
    SetJobASCIIFile("");
    std::string file;
    GetJobASCIIFile(file);
    EXPECT_EQ(file, GetDefOutFile());
}

TEST_F(Folders, AccessLevels)
{
    EXPECT_EQ(GetSysAuthority("SysMax"), 6);
    EXPECT_EQ(GetSysAuthority("sysmax"), 3);
    EXPECT_EQ(GetSysAuthority(""), 3);
    EXPECT_EQ(GetAuthorityAppendChar(3), 'W');
    EXPECT_EQ(GetUserAuthority(), 3);
    EXPECT_EQ(SetLoadAuthority(5), 0);
    EXPECT_EQ(GetLoadAuthority(), 5);
    SetLoadAuthority(0);
    unsigned char bytes[16] = {};
    EXPECT_EQ(AnyBitIsSet(bytes, 16), 0);
    bytes[15] = 1;
    EXPECT_EQ(AnyBitIsSet(bytes, 16), 1);
    EXPECT_EQ(AnyBitIsSet(bytes, 0), 0);
}

TEST_F(Folders, DataFileStatusOfTheUsersLevel)
{
    useWorkFolder();
    std::string message = "unchanged";
    EXPECT_EQ(InspectNkDataFileStatus(message), 1) << "no user files yet";
    EXPECT_EQ(message, "unchanged");
    const char* bases[] = {GetPPAccess(),  GetPPData(),         GetPPDataIndex(),
                           GetPPFormula(), GetPPFormulaIndex(), GetPPSortedFormulaIndex(),
                           GetPPSynonym(), GetPPSynonymIndex(), GetPPSortedSynonymIndex()};
    std::string last;
    for (const char* base : bases) {
        last = GetJobPathPrefix() + base + GetUserExt();
        tav::writeFileAtomic(last, "x");
    }
    EXPECT_EQ(InspectNkDataFileStatus(message), 1);
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(last, status));
    status.m_attribute |= CFile::readOnly;
    CFile::SetStatus(last, status);
    EXPECT_EQ(InspectNkDataFileStatus(message), 0);
    EXPECT_EQ(message, "Data files are read-only under directory " + GetJobPathPrefix() + ".");

    SetSysString("Authorization", "Authority", "SysMax");
    SetSystemAndPoolPathPrefix(m_home.makeDir("sys"), "");
    EXPECT_EQ(InspectNkDataFileStatus(message), 0);
    EXPECT_EQ(message, "Data files are read-only under directory " + GetSystemPathPrefix() + ".");
}

TEST_F(Folders, DataDirectoryListInLevelOrder)
{
    SetSystemAndPoolPathPrefix("/S", "/P");
    SetWorkAndJobPathPrefix("/W/", "/W/J1/");
    SetCaseCode("C1");
    NkVQDirArray list("NKPDATA", nullptr);
    const std::vector<std::pair<std::string, int>> expected = {
        {"/W/J1/C1.$_$", 1},  {"/W/J1/NKPDATA.UF", 2}, {"/W/NKPDATA.UF", 3},
        {"/P/NKPDATA.UF", 4}, {"/P/NKPDATA.PF", 5},    {"/S/NKPDATA.SF", 6}};
    ASSERT_EQ(list.GetSize(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list.GetDir(i)->path, expected[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(list.GetDir(i)->level, expected[static_cast<std::size_t>(i)].second);
    }
    NkVQDirArray other("X", ".TMP");
    EXPECT_EQ(other.GetDir(0)->path, "/W/J1/C1.TMP");
    EXPECT_EQ(other.GetDir(1)->path, "/W/J1/X.UF");
}

TEST_F(Folders, WarningsDeleteTheJobsFileOnceUnlessSwitchedOff)
{
    useWorkFolder();
    const std::string warnings = GetJobPathPrefix() + GetWarningsFileName();
    tav::writeFileAtomic(warnings, "old");
    EXPECT_EQ(PutWarning(55011u, 7), 1);
    std::string text;
    ASSERT_TRUE(tav::readFile(warnings, text));
    EXPECT_EQ(text, "WARNING 3   \tComponent 7    has no Tc\n") << "the old file deleted first";
    tav::writeFileAtomic(warnings, "old");
    EXPECT_EQ(PutWarning("%s", "again"), 1);
    ASSERT_TRUE(tav::readFile(warnings, text));
    EXPECT_EQ(text, "oldagain\n") << "deleted only when warnings are first decided";

    SetSysString("Misc", "Warnings", "no");
    tav::resetWarnings();
    EXPECT_EQ(PutWarning("%d", 1), 0);
    EXPECT_TRUE(tav::fileExists(warnings));
}

TEST_F(Folders, HelpContextNames)
{
    const std::string dir = m_home.makeDir("prog");
    const std::string previous = tav::programDirectory();
    tav::setProgramDirectory(dir);
    LoadResStrings();
    EXPECT_EQ(ResStringsAreLoaded(), 0);
    EXPECT_STREQ(GetStringFromResourceID(1001), "");

    SetSysString("Misc", "HelpTips", "Yes");
    LoadResStrings();
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u) << "missing header files are reported";
    m_home.writeFile("prog/Resource.H", "#define IDC_EDIT1 1001\r\n#define IDS_TITLE 1002\r\n"
                                        "\r\n#define IDC_LIST 6000\r\n#define ID_FILE 40000\r\n");
    m_home.writeFile("prog/AuxRes.H", "// names\r\n#define IDM_AUX 5001\r\n");
    LoadResStrings();
    EXPECT_EQ(ResStringsAreLoaded(), 1);
    EXPECT_STREQ(GetStringFromResourceID(1001), "HIDC_EDIT1");
    EXPECT_STREQ(GetStringFromResourceID(1002), "NOT FOUND");
    EXPECT_STREQ(GetStringFromResourceID(6000), "NOT FOUND");
    EXPECT_STREQ(GetStringFromResourceID(5001), "HIDM_AUX");
    EXPECT_STREQ(GetStringFromResourceID(40000), "HID_FILE");
    UnloadResStrings();
    EXPECT_STREQ(GetStringFromResourceID(1001), "");
    tav::setProgramDirectory(previous);
}

TEST(RunFlags, AbortRunWaitsWhilePaused)
{
    ClearAbortFlag();
    ClearPauseFlag();
    EXPECT_EQ(AbortRun(), 0);
    EXPECT_EQ(SetAbortFlag(1), 0);
    EXPECT_EQ(SetPauseFlag(1), 0);
    EXPECT_EQ(AbortRun(), 1) << "an abort ends the pause";
    ClearAbortFlag();
    ClearPauseFlag();
    EXPECT_EQ(GetPauseFlag(), 0);
}
