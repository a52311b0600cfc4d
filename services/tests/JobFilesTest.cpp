// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's settings files: report settings, CAPE-OPEN property options, the main settings file
/// read back after writing, older and newer files, the XML side file, and saves that fail.
#include "engine/DynaSchedule.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/jobfiles/CapeOpenOptions.h"
#include "services/jobfiles/DescribedUnits.h"
#include "services/jobfiles/JobInput.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/JobWriter.h"
#include "services/jobfiles/ReportSettings.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class JobFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetEngineJob();
        tav::resetJobPaths();
        dir = home.makeDir("jobs/JOB1") + "/";
        Set_Work_Path((home.makeDir("work") + "/").c_str());
        talk_infile((dir + "JOB1").c_str());
    }
    void TearDown() override
    {
        if (fh_msg >= 0)
            ::close(fh_msg);
        fh_msg = -1;
        std_default_settings.ClearSettings();
        tav::resetEngineJob();
        tav::resetJobPaths();
    }
    std::string bytes(const std::string& name) const
    {
        std::string b;
        tav::readFile(dir + name, b);
        return b;
    }
    void write(const std::string& name, const std::string& b) const
    {
        std::ofstream(dir + name, std::ios::binary) << b;
    }
    std::vector<std::string> lines(const std::string& name) const
    {
        std::vector<std::string> out;
        std::stringstream ss(bytes(name));
        std::string l;
        while (std::getline(ss, l)) {
            EXPECT_TRUE(!l.empty() && l.back() == '\r') << name << " line " << out.size() + 1;
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    tav::test::TempHome home;
    std::string dir;
};

TEST_F(JobFiles, ReportSettingsDefaultsAndFormats)
{
    jobin(); // no ".OUT": the defaults
    ASSERT_NE(rep, nullptr);
    using namespace tav::report;
    EXPECT_EQ(get(*rep, AllStreams), 1);
    EXPECT_EQ(get(*rep, AllUnits), 1);
    EXPECT_EQ(get(*rep, PropertyTable), 1);
    EXPECT_EQ(rep->bytes[214], 1);
    EXPECT_EQ(rep->bytes[219], 0);
    EXPECT_EQ(rep->bytes[CompositionBlocks], 1);
    EXPECT_EQ(get(*rep, FlowDecimals), 4);
    EXPECT_EQ(get(*rep, FractionDecimals), 6);
    EXPECT_EQ(get(*rep, Destination), 0);
    EXPECT_EQ(get(*rep, SheetColumns), 100);
    EXPECT_STREQ(flowmat, " %#12.4f ");
    EXPECT_EQ(tav::numberFormat(3, 1), " %#12.3E ");
    ASSERT_TRUE(tav::saveReportSettings(infile, *rep));
    EXPECT_EQ(bytes("JOB1.OUT").size(), 488u);

    write("JOB1.OUT", std::string(100, '\x07')); // short: defaults
    jobin();
    EXPECT_EQ(get(*rep, FlowDecimals), 4);

    REPORT_SET stored {};
    set(stored, FlowDecimals, 3);
    set(stored, FlowNotation, 1);
    set(stored, FractionDecimals, 5);
    set(stored, SheetColumns, 0);
    write("JOB1.OUT", std::string(reinterpret_cast<char*>(stored.bytes), 488));
    jobin();
    EXPECT_STREQ(flowmat, " %#12.3E ");
    EXPECT_STREQ(fracmat, " %#12.5f ");
    EXPECT_EQ(get(*rep, SheetColumns), 100);
    EXPECT_EQ(get(*rep, AllStreams), 0); // a full record is kept as stored
}

TEST_F(JobFiles, CapeOpenOptionsFile)
{
    COPPOption[3] = 1;
    readSelCOP(COPPOption, 200); // no file: created empty, options kept
    EXPECT_EQ(COPPOption[3], 1);
    EXPECT_TRUE(tav::fileExists(dir + "JOB1.COP"));
    EXPECT_EQ(bytes("JOB1.COP").size(), 0u);

    // Damaged files: too short, or a value other than 0 and 1 (garbage bytes, and the value 2
    // just beside the 0 and 1 that the program writes). The message names the file and what is
    // wrong; no option is kept.
    const std::string whole(400, '\0');
    const struct
    {
        std::string bytes;
        const char* says;
    } damaged[] = {
        {std::string(32, '\x01'), "holds 32 bytes where 400 belong"},
        {std::string(400, '\x7f'), "option 1 is 32639 where 0 or 1 belongs"},
        {whole.substr(0, 20) + "\x02" + whole.substr(21), "option 11 is 2 where 0 or 1 belongs"}};
    for (const auto& d : damaged) {
        COPPOption[3] = 1;
        write("JOB1.COP", d.bytes);
        tav::headlessHost().clear();
        readSelCOP(COPPOption, 200);
        EXPECT_EQ(COPPOption[0], 0) << d.says;
        EXPECT_EQ(COPPOption[3], 0) << d.says;
        EXPECT_EQ(COPPOption[10], 0) << d.says;
        ASSERT_EQ(tav::headlessHost().boxes().size(), 1u) << d.says;
        const std::string text = tav::headlessHost().boxes()[0].text;
        EXPECT_NE(text.find(dir + "JOB1.COP"), std::string::npos) << text;
        EXPECT_NE(text.find(d.says), std::string::npos) << text;
    }
    // Options of 0 and 1 only are read without a word.
    tav::headlessHost().clear();
    write("JOB1.COP", whole.substr(0, 20) + "\x01" + whole.substr(21));
    readSelCOP(COPPOption, 200);
    EXPECT_EQ(COPPOption[10], 1);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    COPPOption[10] = 0;

    COPPOption[15] = 1;
    writeSelCOP(COPPOption, 200);
    EXPECT_EQ(bytes("JOB1.COP").size(), 400u);
    COPPOption[15] = 0;
    readSelCOP(COPPOption, 200);
    EXPECT_EQ(COPPOption[15], 1);
    EXPECT_EQ(CO_chkInUse(), 1);
    COPPOption[15] = 0;
    EXPECT_EQ(CO_chkInUse(), 0);
    modek = 40;
    EXPECT_EQ(CO_chkInUse(), 1);
}

TEST_F(JobFiles, MainSettingsReadBackAsWritten)
{
    std_default_settings.AddSetting(
        {"liquid viscosity mixing rule", "4450", "log average by mole fraction"});
    std_default_settings.AddSetting({"liquid density mixing rule", "4451", "ideal"});
    jobin(); // a new job
    nc = 2;
    idcom[0] = 2;
    idcom[1] = 6;
    modek = 3;
    global_K = 5; // a unit switched the model: the job's choice is written
    modeh = 3;
    ibip_set = 2;
    loopmax = 75;
    ifreq = 3;
    for (short i = 0; i < 21; ++i)
        rseq.seq[i] = short(i % 2 ? -(i + 1) : i + 1);
    rseq.nseq = 21;
    cuts.ids[0] = 12345; // wider than its field
    cuts.ids[1] = 7;
    cuts.count = 2;
    iaccstrm[0] = 4;
    ttol = 2e-3f;
    wegl = -4.0f;
    nsolid = 6;
    for (short i = 0; i < 6; ++i)
        solid_ID[i] = short(100 + i);
    tav::jobLegacyValues[1] = 9;
    tav::jobLegacyValues[15] = 11;
    flash_tol = 3e-6f;
    n_Henry = 2;
    id_henry[0] = 1;
    id_henry[1] = 48;
    Dynamics = 1;
    system_time = 12.5f;
    overall_time = 60.0f;
    nspecies = 1;
    id_species[0] = 62;
    nLocComps = 1;
    LocCompID[0] = 5501;
    LocCompSource[0] = 3;
    std::snprintf(RecipeName, sizeof RecipeName, "Recipe A");
    OTSTimeScale = 2.5f;
    TakeSnapShotBeforeRun = 1;
    StdLElec = 1;
    std::snprintf(COTPP_Name, sizeof COTPP_Name, "Package one");
    jobsave();
    EXPECT_EQ(tav::lastJobSaveFailures(), 0);

    const auto l = lines("JOB1.TLK");
    ASSERT_GT(l.size(), 20u);
    EXPECT_EQ(l[0], std::string(80, ' '));
    EXPECT_EQ(l[2].substr(28, 4), " 564");
    EXPECT_EQ(l[3].substr(0, 4), "   2");
    EXPECT_EQ(l[5].substr(0, 4), "   5"); // the model line carries the saved job model
    EXPECT_EQ(l[6], "75    0   3   2  21");
    EXPECT_EQ(l[7].size(), 80u); // twenty sequence entries
    EXPECT_EQ(l[8], "  21");     // and the twenty-first

    // Read back into a clean engine.
    tav::resetEngineJob();
    talk_infile((dir + "JOB1").c_str());
    std_default_settings.ClearSettings();
    jobin();
    EXPECT_EQ(iver, 564);
    EXPECT_EQ(nc, 2);
    EXPECT_EQ(idcom[1], 6);
    EXPECT_EQ(modek, 5);
    EXPECT_EQ(modeh, 3);
    EXPECT_EQ(ibip_set, 2);
    EXPECT_EQ(loopmax, 75);
    EXPECT_EQ(rseq.loop_max, 75);
    EXPECT_EQ(ifreq, 3);
    ASSERT_EQ(rseq.nseq, 21);
    EXPECT_EQ(rseq.seq[1], -2);
    EXPECT_EQ(rseq.seq[20], 21);
    ASSERT_EQ(cuts.count, 2);
    EXPECT_EQ(cuts.ids[0], 12345);
    EXPECT_EQ(cuts.ids[1], 7);
    EXPECT_EQ(iaccstrm[0], 4);
    EXPECT_EQ(naccs, 1);
    EXPECT_FLOAT_EQ(ttol, 2e-3f);
    EXPECT_FLOAT_EQ(wegl, -4.0f);
    EXPECT_EQ(nsolid, 6);
    EXPECT_EQ(solid_ID[5], 105);
    EXPECT_EQ(tav::jobLegacyValues[1], 9);
    EXPECT_EQ(tav::jobLegacyValues[15], 11);
    EXPECT_FLOAT_EQ(flash_tol, 3e-6f);
    EXPECT_EQ(n_Henry, 2);
    EXPECT_EQ(id_henry[1], 48);
    EXPECT_EQ(Dynamics, 1);
    EXPECT_FLOAT_EQ(system_time, 12.5f);
    EXPECT_FLOAT_EQ(overall_time, 60.0f);
    EXPECT_EQ(nspecies, 1);
    EXPECT_EQ(id_species[0], 62);
    EXPECT_EQ(LocCompID[0], 5501);
    EXPECT_EQ(LocCompSource[0], 3);
    EXPECT_STREQ(RecipeName, "Recipe A");
    EXPECT_FLOAT_EQ(OTSTimeScale, 2.5f);
    EXPECT_EQ(TakeSnapShotBeforeRun, 1);
    EXPECT_EQ(StdLElec, 1);
    EXPECT_STREQ(COTPP_Name, "Package one");
    // The mixing rules came back from the XML side file, not from the defaults (cleared above).
    const int at = misc_settings.FindSetting("liquid density mixing rule");
    ASSERT_GE(at, 0);
    EXPECT_EQ(misc_settings.SettingAt(at).value, "ideal");
    ASSERT_NE(dyna_sch, nullptr);
    EXPECT_EQ(bytes("JOB1.SCH").size(), sizeof(DYNA_SCHEDULE));
}

TEST_F(JobFiles, ShortOlderAndNewerFiles)
{
    // A file that ends after the flash tolerance keeps the later settings and clears StdLElec.
    write("JOB1.TLK", std::string(80, ' ') +
                          "\r\n   0   0   0   0   0   0\r\n"
                          "   0   0   0   0   0   0   0 564   0   0   0   0   0   0   0\r\n"
                          "   3   3   0   0   0   0   0   0   0   0   0   0   0\r\n"
                          "40    0   4   0   0\r\n\r\n\r\n"
                          "   0   0   0   0   0   0   0   0   0   0\r\n"
                          "  1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03\r\n"
                          "    -5.00000      0.00000      0.70000      1.00000\r\n"
                          "     0.00000      0.00000      0.00000\r\n"
                          "   0    0    0    0    0    0\r\n   0   0\r\n0 0\r\n0 0 0 0 0 0 0 0\r\n"
                          "  1.0000e-05\r\n");
    Dynamics = 0;
    StdLElec = 1;
    system_time = 7.0f;
    jobin();
    EXPECT_EQ(modek, 3);
    EXPECT_EQ(Dynamics, 0);
    EXPECT_FLOAT_EQ(system_time, 7.0f);
    EXPECT_EQ(StdLElec, 0);

    // A newer job is refused with both versions named, and nothing of it is read: the settings
    // this version does not know would be lost when the job is saved.
    ASSERT_TRUE(tav::fileExists(TAV_PROGRAM_DIR "/DOROV.MSG"));
    fh_msg = short(::open(TAV_PROGRAM_DIR "/DOROV.MSG", O_RDONLY));
    std::string text = bytes("JOB1.TLK");
    text.replace(text.find(" 564"), 4, " 571");
    write("JOB1.TLK", text);
    tav::headlessHost().clear();
    modek = 9;
    jobin();
    EXPECT_TRUE(tav::jobRefused());
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    const std::string box = tav::headlessHost().boxes().back().text;
    EXPECT_NE(box.find("5.7.1"), std::string::npos) << box;
    EXPECT_NE(box.find("5.6.4"), std::string::npos) << box;
    EXPECT_NE(box.find("not opened"), std::string::npos) << box;
    EXPECT_EQ(modek, 9);
    EXPECT_EQ(bytes("JOB1.TLK"), text);
}

// A settings file of version 340, as the previous generation writes it: its sequence-header line
// has every value right-aligned in four columns, so the iteration limit starts with blanks. The
// line reads into its own settings and every later line stays in its place.
TEST_F(JobFiles, APreviousGenerationsSequenceHeaderReadsInPlace)
{
    write("JOB1.TLK", std::string(80, ' ') +
                          "\r\n   0   0   2   0   0   0\r\n"
                          "   0   0   0   0   0   0   0 340   0   0   0   0   0   0   0\r\n"
                          "   3   3   3   0   0   1   0   0   0   0   0   0   0\r\n"
                          "  25   1   3   1   2\r\n"
                          "   1   2\r\n"
                          "   7\r\n"
                          "   4   0   0   0   0   0   0   0   0   0\r\n"
                          "  2.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03\r\n"
                          "    -4.00000      0.00000      0.70000      1.00000\r\n"
                          "     0.00000      0.00000      0.00000\r\n"
                          "   0    0    0    0    0    0\r\n   0   0\r\n1 1\r\n0 0 0 0 0 1 2 1\r\n"
                          "  3.0000e-06\r\n");
    jobin();
    EXPECT_EQ(iver, 340);
    EXPECT_EQ(loopmax, 25);
    EXPECT_EQ(ispd, 1);
    EXPECT_EQ(ifreq, 3);
    ASSERT_EQ(rseq.nseq, 2);
    EXPECT_EQ(rseq.seq[1], 2);
    ASSERT_EQ(cuts.count, 1);
    EXPECT_EQ(cuts.ids[0], 7);
    EXPECT_EQ(iaccstrm[0], 4);
    EXPECT_FLOAT_EQ(ttol, 2e-3f);
    EXPECT_FLOAT_EQ(wegl, -4.0f);
    EXPECT_FLOAT_EQ(flash_tol, 3e-6f);
}

TEST_F(JobFiles, OldPolynomialDataMovesIntoItsFile)
{
    write("JOB1.TLK", std::string(80, ' ') +
                          "\r\n   1   0   0   0   0   0\r\n"
                          "   0   7   0   0   0   0   0 250   0   0   0   0   0   0   0\r\n"
                          "   2METHANE\r\n"
                          "   1   3   0   0   0   0   0   0   0   0   0   0   0\r\n"
                          "40    0   4   0   0\r\n\r\n\r\n"
                          "   0   0   0   0   0   0   0   0   0   0\r\n"
                          "  1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03\r\n"
                          "    -5.00000      0.00000      0.70000      1.00000\r\n"
                          "   2 0 0\r\n1 2 3 4 5\r\n6 7 8 9 10 11 12 13 14 15\r\n"
                          "     0.00000      0.00000      0.00000\r\n");
    jobin();
    const auto l = lines("POLYK");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "2 7 0.000000");
    EXPECT_EQ(l[1].substr(0, 14), "2 1.000000e+00");
}

TEST_F(JobFiles, CheckpointAndFailedSaveLoseNothing)
{
    jobin();
    nc = 1;
    idcom[0] = 2;
    const short conns[14] = {1, -2};
    ASSERT_EQ(Install_UOP(1, 4, conns), 0);
    autosave(); // while the job is open
    const std::string tlk = bytes("JOB1.TLK"), eqs = bytes("JOB1.EQS"), xml = bytes("JOB1.xml");
    ASSERT_FALSE(tlk.empty());
    ASSERT_EQ(eqs.size(), sizeof(EBUFFER));
    ASSERT_FALSE(xml.empty());

    // The job folder turns read-only; a further save changes nothing and says where. The
    // superuser writes into read-only folders, so for it every new file of the save is refused
    // by a folder that stands where the file's temporary copy would go.
    const bool superuser = ::geteuid() == 0;
    const char* const saved[] = {"JOB1.TLK", "JOB1.SCH", "JOB1.xml", "JOB1.STR", "JOB1.EQS"};
    const std::string pid = std::to_string(::getpid());
    if (superuser)
        for (const char* f : saved)
            ASSERT_EQ(::mkdir((dir + f + ".tmp" + pid).c_str(), 0755), 0);
    else
        ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    nc = 0; // what would be saved differs
    tav::headlessHost().clear();
    autosave();
    if (superuser)
        for (const char* f : saved)
            ::rmdir((dir + f + ".tmp" + pid).c_str());
    else
        ::chmod(dir.c_str(), 0755);
    EXPECT_GE(tav::lastJobSaveFailures(), 2);
    bool named = false;
    for (const auto& b : tav::headlessHost().boxes())
        named = named || b.text.find(job_path) != std::string::npos;
    EXPECT_TRUE(named) << "the failure names the job folder";
    EXPECT_EQ(bytes("JOB1.TLK"), tlk);
    EXPECT_EQ(bytes("JOB1.EQS"), eqs);
    EXPECT_EQ(bytes("JOB1.xml"), xml);
    tav::resetEngineJob();
    talk_infile((dir + "JOB1").c_str());
    jobin();
    EXPECT_EQ(nc, 1); // the previous files still read
    EXPECT_EQ(idcom[0], 2);
}

TEST_F(JobFiles, AutosaveWithoutJobDoesNothing)
{
    infile[0] = '\0';
    autosave();
    EXPECT_TRUE(tav::findFiles(dir, "*").empty());
}

// The example job with a garbage ".COP" (400 bytes of 0x5a, no option the program writes), run
// by "VQ5 /R": the run's output names the file and what is wrong, and the job runs as it runs
// with a sound file (the same stream table), without a model that asks for a package.
TEST(JobFilesRun, GarbageCapeOpenOptionsAreNamedAndTheJobRunsWithoutThem)
{
    tav::test::TempHome home;
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string jobs = home.makeDir("jobs");
    std::string tables[2], logs[2];
    for (int garbage = 0; garbage < 2; ++garbage) {
        const std::string folder = jobs + (garbage ? "/GARBAGE" : "/SOUND");
        const std::string env = "TAVRINO_HOME=\"" + home.path() + "\" ";
        ASSERT_EQ(std::system((env +
                               "\"" TAV_PROGRAM_DIR "/tavjob\" \"" TAV_SOURCE_DIR
                               "/examples/light-ends.txt\" \"" +
                               folder + "\" > /dev/null 2>&1")
                                  .c_str()),
                  0);
        if (garbage) {
            std::ofstream cop(folder + "/LIGHTENDS.COP", std::ios::binary | std::ios::trunc);
            cop << std::string(400, '\x5a');
        }
        const std::string log = home.path() + "/log" + std::to_string(garbage);
        const int status = std::system((env + "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder +
                                        "/LIGHTENDS.vqx\" > \"" + log + "\" 2>&1")
                                           .c_str());
        tav::readFile(log, logs[garbage]);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << logs[garbage];
        ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", tables[garbage])) << logs[garbage];
    }
    EXPECT_NE(logs[1].find("The CAPE-OPEN property options file " + jobs +
                           "/GARBAGE/LIGHTENDS.COP is damaged: option 1 is 23130 where 0 or 1 "
                           "belongs"),
              std::string::npos)
        << logs[1];
    EXPECT_EQ(logs[1].find("not available"), std::string::npos) << logs[1];
    EXPECT_EQ(tables[1], tables[0]);
}

// The version of a ".TLK" is the eighth number of its third line; one beyond 16 bits is no
// version the job writer writes and reads as none (0), as a missing one does.
TEST(JobFilesVersion, TheVersionOfTheMainSettingsFile)
{
    tav::test::TempHome home;
    const struct
    {
        const char* third;
        short version;
    } cases[] = {{"   0   0   0   0   0   0   0 564   0", 564},
                 {"   0   0   0   0   0   0   0 32767   0", 32767},
                 {"   0   0   0   0   0   0   0 50000   0", 0},
                 {"   0   0   0   0   0   0   0 -40000   0", 0},
                 {"   0   0   0   0   0   0   0", 0}};
    for (const auto& c : cases) {
        const std::string path =
            home.writeFile("JOB.TLK", std::string("title\r\n   4   7\r\n") + c.third + "\r\n");
        EXPECT_EQ(tav::tlkVersion(path), c.version) << c.third;
    }
}

} // namespace

// Two jobs in one folder, the mark written for one of them: a unit changed in the other job
// (its unit of the same number) leaves the mark as it is, and the other job is cited no line
// of it; a change in the mark's own job (named in other letters' case) forgets its unit at
// once, while the mark's file keeps it until the job is saved (a program ended before the
// save leaves the mark as the job's files are); a job closed unsaved describes it again.
TEST(JobFolderMark, BelongsToTheJobItWasWrittenFor)
{
    tav::test::TempHome home;
    const std::string folder = home.makeDir("TWO");
    ASSERT_TRUE(tav::writeJobFolderMark(folder, "job RAMPD\nfile RAMPD.TLK\nunit 1 dyn.txt, "
                                                "line 5\nunit 2 dyn.txt, line 6\n"));
    std::string before;
    ASSERT_TRUE(tav::readFile(folder + "/.tavjob", before));
    tav::forgetDescribedUnit(folder, folder + "/NGCOOL", 2);
    std::string after;
    ASSERT_TRUE(tav::readFile(folder + "/.tavjob", after));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(tav::describedUnitLines(folder, "NGCOOL").empty());
    EXPECT_EQ(tav::describedUnitLines(folder, "RAMPD").at(2), "dyn.txt, line 6");
    tav::forgetDescribedUnit(folder, "rampd", 2);
    const std::map<int, std::string> left = tav::describedUnitLines(folder, "RAMPD");
    EXPECT_EQ(left.count(2), 0u);
    EXPECT_EQ(left.at(1), "dyn.txt, line 5");
    ASSERT_TRUE(tav::readFile(folder + "/.tavjob", after));
    EXPECT_EQ(after, before) << "the mark changed before the job was saved";
    tav::dropForgottenDescribedUnits();
    EXPECT_EQ(tav::describedUnitLines(folder, "RAMPD").at(2), "dyn.txt, line 6");
    tav::forgetDescribedUnit(folder, "RAMPD", 2);
    tav::saveForgottenDescribedUnits(folder + "/", "RAMPD");
    std::string text;
    ASSERT_TRUE(tav::readJobFolderMark(folder, text));
    EXPECT_EQ(text, "job RAMPD\nfile RAMPD.TLK\nunit 1 dyn.txt, line 5\n");
    tav::dropForgottenDescribedUnits();
    EXPECT_EQ(tav::describedUnitLines(folder, "RAMPD").count(2), 0u);
}
