// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Sensitivity analyses on a flash drum written with tavjob: the drum's temperature stepped with
/// its pressure as the parameter, every recorded point checked against a flash made here with the
/// same feed (the vapour fraction as the vapour flow over the feed, the duty as the outlet minus
/// the feed enthalpy), the result file's layout, the report's groups of three, setting the data
/// back, and the management commands' files.
#include "compmgmt/ComponentLoad.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/StudyState.h"
#include "engine/casefiles.h"
#include "engine/eqpvars.h"
#include "engine/flash/tpflash.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "forms/FormRunner.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/studies/SensitivityAnalysis.h"
#include "simulation/studies/SensitivityRecord.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class SensitivityJob : public testing::Test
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
        jobs = home.makeDir("jobs");
        tav::headlessHost().clear();
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        SA_Close();
        if (open_)
            talk_shutdown();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        ctalkmsg_shutdown();
        tav::headlessFormRunner().clear();
    }
    void openDrum()
    {
        const std::string file = home.writeFile(
            "DRUM.txt", "job DRUM\ncomponents methane ethane propane n-butane\nmodel SRK SRK\n"
                        "stream 1 T 450R P 300psia flows 40 30 20 10\n"
                        "unit 1 FLAS in 1 out 2 3 label DRUM set 2=2 3=450R 4=300psia\n");
        ASSERT_TRUE(tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", file, jobs + "/DRUM"}, "/dev/null", home.path())));
        folder = jobs + "/DRUM/";
        talk_infile((folder + "DRUM").c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
    }
    static std::string bytesOf(const std::string& path)
    {
        std::ifstream f(path, std::ios::binary);
        std::stringstream b;
        b << f.rdbuf();
        return b.str();
    }
    tav::test::TempHome home;
    std::string jobs, folder;
    bool open_ = false;
};

/// Every line the headless host logged, one text.
std::string sensitivityLog()
{
    std::string all;
    for (const std::string& l : tav::headlessHost().log())
        all += l + "\n";
    return all;
}

void queueStudyForm(const char* form, std::vector<std::pair<int, std::string>> values, long answer)
{
    tav::HeadlessFormRunner::Step s;
    s.form = form;
    s.values = std::move(values);
    s.answer = answer;
    tav::headlessFormRunner().queue(s);
}

std::string userText(double internal, int unitClass)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", Get_Eng_Field(internal, unitClass));
    return text;
}

/// The variables of the form "EDITSENS" for one result slot.
void addSlot(std::vector<std::pair<int, std::string>>& v,
             int slot,
             int kind,
             int id,
             int var,
             int eu,
             const char* label)
{
    const int base = 19 + 7 * (slot - 1);
    v.push_back({7000 + base, std::to_string(var)});
    v.push_back({7001 + base, std::to_string(id)});
    v.push_back({7002 + base, std::to_string(kind)});
    v.push_back({7003 + base, std::to_string(eu)});
    v.push_back({8006 + base, label});
}

// The drum's temperature 430 to 520 R in 10 steps, its pressure 250 to 350 psia in 2 steps; the
// seven results: vapour and liquid flow, duty, vapour T and P, liquid and vapour enthalpy.
std::vector<std::pair<int, std::string>> drumStudyValues()
{
    std::vector<std::pair<int, std::string>> v = {{7001, "3"},
                                                  {7002, "1"},
                                                  {7003, "0"},
                                                  {7004, "2"},
                                                  {7006, "10"},
                                                  {6007, userText(430, 2)},
                                                  {6008, userText(520, 2)},
                                                  {8009, "Drum T"},
                                                  {7010, "4"},
                                                  {7011, "1"},
                                                  {7012, "0"},
                                                  {7013, "4"},
                                                  {7015, "2"},
                                                  {6016, userText(250, 4)},
                                                  {6017, userText(350, 4)},
                                                  {8018, "Drum P"}};
    addSlot(v, 1, 1, 2, 5, 1, "Vapour flow");
    addSlot(v, 2, 1, 3, 5, 1, "Liquid flow");
    addSlot(v, 3, 0, 1, 5, 6, "Duty");
    addSlot(v, 4, 1, 2, 1, 2, "Vapour T");
    addSlot(v, 5, 1, 2, 2, 4, "Vapour P");
    addSlot(v, 6, 1, 3, 4, 6, "Liquid H");
    addSlot(v, 7, 1, 2, 4, 6, "Vapour H");
    return v;
}

/// A flash of the drum's feed (40/30/20/10 lbmol/h) at T [R] and P [psia]: vapour fraction and
/// total enthalpy [Btu/h].
void flashFeed(double T, double P, double& vf, double& H)
{
    std::vector<float> z = {40, 30, 20, 10}, V(4), L(4), K(4), species(200, 0.0f);
    float Vt = 0, Lt = 0, hv = 0, hl = 0, ht = 0, dh = 0, f = 0;
    tpflash(z.data(), 10.0, T, P, V.data(), L.data(), &Vt, &Lt, &hv, &hl, &ht, &f, K.data(), &dh,
            species.data());
    vf = Vt / 100.0;
    H = ht;
}

TEST_F(SensitivityJob, DrumTemperatureAndPressureStudyMatchesFlashes)
{
    openDrum();
    ASSERT_FALSE(HasFatalFailure());
    // The job's own name is refused; nothing is created.
    queueStudyForm("NewA", {{8001, "drum"}}, 1);
    EXPECT_FALSE(SA_New_Analysis());
    EXPECT_FALSE(tav::fileExists(folder + "drum"));
    EXPECT_NE(sensitivityLog().find("job's own name"), std::string::npos);

    // A name of 25 characters keeps its first 20.
    queueStudyForm("NewA", {{8001, "DrumStudyWithLongName123"}}, 1);
    ASSERT_TRUE(SA_New_Analysis());
    EXPECT_EQ(SA_GetName(), "DrumStudyWithLongNam");
    EXPECT_EQ(bytesOf(folder + "Sens.lst"), "DrumStudyWithLongNam\n");
    queueStudyForm("EDITSENS", drumStudyValues(), 1);
    SA_Edit();
    ASSERT_NE(sain, nullptr);
    EXPECT_NEAR(sain->x_start, 430, 1e-3);
    EXPECT_NEAR(sain->y_end, 350, 1e-3);

    // The records as the job's files hold them once everything in memory is written.
    TakeProcessSnapShot("$$$Before");
    Delete_Case_Files("$$$Before");
    std::map<std::string, std::string> before;
    for (const char* ext : {".STR", ".EQS"}) {
        const std::string file = tav::resolveCase(folder + "DRUM" + ext);
        before[file] = bytesOf(file);
    }
    tav::headlessHost().queueAnswer(tav::IdYes);
    SA_Runall();
    // Set back: the records are those before the study, byte for byte.
    for (const auto& [file, bytes] : before) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytesOf(file), bytes);
    }
    EXPECT_NEAR(GetEqpVarValue(1, 3), 450, 1e-3);

    // The result file: header, three blocks of a Y line and 11 points.
    std::ifstream in(folder + "DrumStudyWithLongNam.SA");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "  10    2    7");
    std::getline(in, line);
    EXPECT_EQ(line, "   2 Drum T");
    std::getline(in, line);
    EXPECT_EQ(line, "   4 Drum P");
    for (int k = 0; k < 7; ++k)
        std::getline(in, line);
    EXPECT_EQ(line, "   6 Vapour H");
    double hFeed = 0, vfFeed = 0;
    flashFeed(450, 300, vfFeed, hFeed);
    int points = 0;
    for (int i = 0; i <= 2; ++i) {
        double y = 0;
        in >> y;
        EXPECT_NEAR(y, 250 + 50 * i, 1e-3);
        for (int j = 0; j <= 10; ++j) {
            int step = -1;
            double x = 0, d[7] = {};
            in >> step >> x;
            for (double& v : d)
                in >> v;
            ASSERT_TRUE(in.good());
            EXPECT_EQ(step, j);
            EXPECT_NEAR(x, 430 + 9 * j, 1e-3);
            double vf = 0, H = 0;
            flashFeed(x, y, vf, H);
            SCOPED_TRACE("T " + std::to_string(x) + " P " + std::to_string(y));
            EXPECT_NEAR(d[0] / (d[0] + d[1]), vf, 2e-4);
            EXPECT_NEAR(d[0] + d[1], 100, 1e-3);
            EXPECT_NEAR(d[2], H - hFeed, 1e-3 * std::fabs(hFeed) + 50);
            EXPECT_NEAR(d[3], x, 1e-3);
            EXPECT_NEAR(d[4], y, 1e-3);
            ++points;
        }
    }
    EXPECT_EQ(points, 33);

    // The report: per block the Y line and three groups (3, 3 and 1 results).
    report_on = 1;
    Set_Rpt_Dest('N');
    SA_Report();
    report_on = 0;
    std::string report;
    ASSERT_TRUE(tav::readFile(std::string(job_path) + infile + ".doc", report));
    std::istringstream lines(report);
    int groups = 0, yLines = 0;
    std::vector<int> widths;
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind("Step  ", 0) == 0) {
            ++groups;
            int n = 0;
            for (const char* name : {"Vapour flow", "Liquid flow", "Duty", "Vapour T", "Vapour P",
                                     "Liquid H", "Vapour H"})
                n += l.find(name) != std::string::npos ? 1 : 0;
            widths.push_back(n);
        }
        yLines += l.rfind("      Drum P =", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(groups, 9);
    EXPECT_EQ(yLines, 3);
    EXPECT_EQ(widths, (std::vector<int> {3, 3, 1, 3, 3, 1, 3, 3, 1}));
    EXPECT_NE(report.find("Sensitivity Analysis Report"), std::string::npos);
    EXPECT_NE(report.find("[Variable] Drum T"), std::string::npos);

    // A parameter plot with results 1 and 3 chosen (and slot 12, which the file does not hold):
    // one message, one curve per pressure of the first choice; the settings saved with slot 12
    // cleared.
    queueStudyForm("SAPLOT", {{7002, "1"}, {7004, "1"}, {7013, "1"}}, 1);
    tav::headlessHost().clear();
    report_on = 1;
    Set_Rpt_Dest('N');
    SA_Plot();
    report_on = 0;
    const std::string messages = sensitivityLog();
    const auto once = messages.find("Only one selection is allowed for parameter plot.");
    EXPECT_NE(once, std::string::npos) << messages;
    EXPECT_EQ(messages.find("Only one selection", once + 1), std::string::npos);
    const std::string settings = bytesOf(folder + "DrumStudyWithLongNam.SAP");
    ASSERT_EQ(settings.size(), 88u);
    EXPECT_EQ(settings[2], 1);
    EXPECT_EQ(settings[6], 1);
    EXPECT_EQ(settings[24], 0) << "slot 12 is cleared";
    std::string listing;
    ASSERT_TRUE(tav::readFile(std::string(job_path) + infile + ".doc", listing));
    EXPECT_NE(listing.find("Curve 3"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Curve 4"), std::string::npos);
    EXPECT_NE(listing.find("Drum P = "), std::string::npos);
}

TEST_F(SensitivityJob, ManagementCommandsKeepTheAnalysisFiles)
{
    openDrum();
    ASSERT_FALSE(HasFatalFailure());
    // No results yet: the report says so.
    queueStudyForm("NewA", {{8001, "A1"}}, 1);
    ASSERT_TRUE(SA_New_Analysis());
    tav::headlessHost().clear();
    SA_Report();
    EXPECT_NE(sensitivityLog().find("No data file found."), std::string::npos);
    SA_Close();
    // A short record file reads as an empty record and is written back whole.
    std::ofstream(folder + "A1", std::ios::binary) << std::string(100, 'x');
    std::ofstream(folder + "A1.SA") << "results";
    queueStudyForm("*", {{8553, "A1"}}, 1);
    ASSERT_TRUE(SA_Load_Analysis());
    ASSERT_NE(sain, nullptr);
    EXPECT_EQ(sain->x_id, 0);
    SA_Close();
    EXPECT_EQ(bytesOf(folder + "A1").size(), 636u);
    // Copy: the record and result file under the new name; delete: all three files.
    queueStudyForm("*", {{8553, "A1"}}, 1);
    queueStudyForm("NewA", {{8001, "B2"}}, 1);
    SA_Copy_Analysis();
    EXPECT_EQ(bytesOf(folder + "B2.SA"), "results");
    EXPECT_EQ(bytesOf(folder + "Sens.lst"), "A1\nB2\n");
    queueStudyForm("*", {{8553, "A1"}}, 1);
    SA_Delete_Analysis();
    EXPECT_FALSE(tav::fileExists(folder + "A1"));
    EXPECT_FALSE(tav::fileExists(folder + "A1.SA"));
    EXPECT_EQ(bytesOf(folder + "Sens.lst"), "B2\n");
    // New with an existing name: an empty record again, one list entry, the results kept.
    std::ofstream(folder + "B2", std::ios::binary) << std::string(636, '\x01');
    queueStudyForm("NewA", {{8001, "B2"}}, 1);
    ASSERT_TRUE(SA_New_Analysis());
    ASSERT_NE(sain, nullptr);
    EXPECT_EQ(sain->x_var, 0);
    SA_Close();
    EXPECT_EQ(bytesOf(folder + "B2"), std::string(636, '\0'));
    EXPECT_EQ(bytesOf(folder + "Sens.lst"), "B2\n");
    EXPECT_EQ(bytesOf(folder + "B2.SA"), "results");
    // Nothing picked: nothing is loaded.
    queueStudyForm("*", {{8553, ""}}, 0);
    tav::headlessHost().clear();
    EXPECT_FALSE(SA_Load_Analysis());
    EXPECT_NE(sensitivityLog().find("Sensitivity file not selected."), std::string::npos);
}

} // namespace
