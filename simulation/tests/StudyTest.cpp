// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Optimisation and data reconciliation studies on jobs written with tavjob: a flash drum's
/// temperature that maximises the ethane in its vapour under a limit on the propane there, with
/// both methods, through the automation entry and through the study menu driven headless (the
/// optimum is the temperature where the limit is met, found here by bisecting on the drum's
/// runs); rejecting the result; the study file's automation access and the older layout; the
/// set-up's messages; the reconciliation of a mixer against its Fair-function objective minimised
/// here independently; the steady-state detection; and the light-ends example's recycle loop
/// under a cooler study whose optimum lies off the bound the search first reaches.
#include "columns/Grg.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/eqpvars.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/opc/OtsVariables.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/studies/Reconciliation.h"
#include "simulation/studies/SteadyState.h"
#include "simulation/studies/StudyFile.h"
#include "simulation/studies/StudyRun.h"
#include "simulation/studies/StudySetup.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class StudyJob : public testing::Test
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
    }
    void TearDown() override
    {
        close();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        ctalkmsg_shutdown();
        tav::headlessFormRunner().clear();
    }
    /// Writes job `name` with tavjob and opens it here, as the program does.
    void openJob(const std::string& name, const std::string& description)
    {
        const std::string file = home.writeFile(name + ".txt", "job " + name + "\n" + description);
        ASSERT_TRUE(tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", file, jobs + "/" + name}, "/dev/null", home.path())))
            << description;
        close();
        folder = jobs + "/" + name + "/";
        talk_infile((folder + name).c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
    }
    void close()
    {
        if (open_)
            talk_shutdown();
        open_ = false;
    }
    static SBUFFER stream(short id)
    {
        SBUFFER s {};
        Get_Stream_Rec(&s, id);
        return s;
    }
    void writeStudy(const std::string& path, const OptStudy& s, std::size_t bytes = StudyFileSize)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(&s), std::streamsize(bytes));
    }
    static std::string fileBytes(const std::string& path)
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

std::unique_ptr<OptStudy> emptyStudy()
{
    auto s = std::make_unique<OptStudy>();
    std::memset(s.get(), 0, sizeof(OptStudy));
    return s;
}

void setName(char* field, const char* name)
{
    std::snprintf(field, 21, "%s", name);
}

// Methane, ethane, propane and n-butane, 40/30/20/10 lbmol/h, flashed at 300 psia.
const char* const Drum = "components methane ethane propane n-butane\nmodel SRK SRK\n"
                         "stream 1 T 450R P 300psia flows 40 30 20 10\n"
                         "unit 1 FLAS in 1 out 2 3 label DRUM set 2=2 3=450R 4=300psia\n";
constexpr double PropaneLimit = 8.0; // lbmol/h of propane allowed in the vapour

/// The drum's study: its temperature (400 to 560 R, from 450 R) maximising the ethane flow of
/// the vapour (stream 2, code -2) with the vapour's propane (code -3) at most the limit.
std::unique_ptr<OptStudy> drumStudy(short method)
{
    auto s = emptyStudy();
    OptVariableRecord& v = s->var[0];
    v.kind = 3;
    v.cls = 0;
    v.id = 1;
    v.boundType = 1;
    v.unitCode = 2;
    setName(v.name, "Drum T");
    v.value = 450;
    v.lower = 400;
    v.upper = 560;
    OptConstraintRecord& c = s->con[0];
    c.kind = -3;
    c.cls = 1;
    c.id = 2;
    c.type = 2;
    c.unitCode = 1;
    setName(c.name, "Propane in vapour");
    c.bound1 = float(PropaneLimit);
    s->obj.kind = -2;
    s->obj.cls = 1;
    s->obj.id = 2;
    s->obj.method = method;
    s->obj.unitCode = 1;
    setName(s->obj.name, "Ethane in vapour");
    s->obj.maximise = 1;
    std::snprintf(s->obj.text, 36, "Drum study");
    return s;
}

/// The temperature at which the vapour holds the propane limit, by bisection on the drum's runs
/// (the propane in the vapour rises with the temperature).
double bisectDrumTemperature()
{
    double lo = 400, hi = 560;
    short none[1] = {0};
    for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        PutEqpVarValue(1, 3, mid);
        Run_Simulation(none, 0, 0);
        SBUFFER v {};
        Get_Stream_Rec(&v, 2);
        (v.comp_flow[2] > PropaneLimit ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

/// The drum's study as a job description gives it to tavjob.
std::string drumStudyLines(const char* file, int method)
{
    return std::string("study ") + file +
           " objective stream 2 -2 code=1 max method=" + std::to_string(method) +
           " name=Ethane_in_vapour title=Drum_study\n" + "studyvar " + file +
           " unit 1 3 code=2 start=450R low=400R high=560R name=Drum_T\n" + "studycon " + file +
           " stream 2 -3 code=1 type=le b1=8 name=Propane_in_vapour\n";
}

TEST_F(StudyJob, DrumOptimumIsTheActiveConstraintTemperature)
{
    openJob("DRUM",
            std::string(Drum) + drumStudyLines("GRG.ZOP", 0) + drumStudyLines("SQP.ZOP", 1));
    // tavjob wrote the same study as the records of this test describe it.
    const std::string written = fileBytes(folder + "SQP.ZOP");
    ASSERT_EQ(written.size(), 94276u);
    EXPECT_EQ(std::memcmp(written.data(), drumStudy(1).get(), written.size()), 0);
    const double tStar = bisectDrumTemperature();
    ASSERT_GT(tStar, 405);
    ASSERT_LT(tStar, 555);
    for (const char* file : {"GRG.ZOP", "SQP.ZOP"}) {
        SCOPED_TRACE(file);
        PutEqpVarValue(1, 3, 450);
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
        std::string path = folder + file;
        tav::headlessHost().queueAnswer(tav::IdYes);
        ASSERT_EQ(RunOptimizationFile(path.data(), 0), 0);
        EXPECT_NEAR(GetEqpVarValue(1, 3), tStar, 0.3);
        EXPECT_NEAR(stream(2).comp_flow[2], PropaneLimit, 0.02);
        const std::string out = fileBytes(folder + "$VQXOPT.TXT");
        EXPECT_NE(out.find("Final Results"), std::string::npos) << out;
        bool asked = false;
        for (const auto& box : tav::headlessHost().boxes())
            asked = asked || box.text.find("Do you wish to accept") != std::string::npos;
        EXPECT_TRUE(asked);
    }
}

TEST_F(StudyJob, UnconvergedSearchIsNamedBeforeTheAcceptQuestion)
{
    openJob("DRUM", Drum);
    const std::string path = folder + "DRUM.ZOP";
    const auto question = [] {
        std::string text;
        for (const auto& box : tav::headlessHost().boxes())
            if (box.text.find("Do you wish to accept") != std::string::npos)
                text = box.text;
        return text;
    };
    // Converged: the question alone.
    writeStudy(path, *drumStudy(1));
    tav::headlessHost().clear();
    tav::headlessHost().queueAnswer(tav::IdNo);
    std::string file = path;
    ASSERT_EQ(RunOptimizationFile(file.data(), 0), 0);
    EXPECT_EQ(question().find("The optimiser"), std::string::npos) << question();
    // One SQP iteration from 450 R cannot reach the optimum: the question says so first.
    auto limited = drumStudy(1);
    limited->opt.searchLimit = 1;
    writeStudy(path, *limited);
    tav::headlessHost().clear();
    tav::headlessHost().queueAnswer(tav::IdNo);
    ASSERT_EQ(RunOptimizationFile(file.data(), 0), 0);
    const std::string asked = question();
    EXPECT_EQ(asked.rfind("The optimiser", 1), 1u) << asked;
    EXPECT_NE(asked.find("Do you wish to accept"), std::string::npos);
}

TEST_F(StudyJob, RejectRestoresTheRecordFiles)
{
    openJob("DRUM", Drum);
    std::string path = folder + "DRUM.ZOP";
    writeStudy(path, *drumStudy(1));
    // A first accepted run saves the job as the snapshot does.
    tav::headlessHost().queueAnswer(tav::IdYes);
    ASSERT_EQ(RunOptimizationFile(path.data(), 0), 0);
    PutEqpVarValue(1, 3, 450);
    short none[1] = {0};
    Run_Simulation(none, 0, 0);
    TakeProcessSnapShot("$$$Before");
    Delete_Case_Files("$$$Before");
    std::map<std::string, std::string> before;
    for (const char* ext : {".STR", ".EQS"}) {
        const std::string file = tav::resolveCase(folder + "DRUM" + ext);
        before[file] = fileBytes(file);
    }
    tav::headlessHost().queueAnswer(tav::IdNo);
    ASSERT_EQ(RunOptimizationFile(path.data(), 0), 0);
    EXPECT_NEAR(GetEqpVarValue(1, 3), 450, 1e-3);
    for (const auto& [file, bytes] : before) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(fileBytes(file), bytes);
    }
}

TEST_F(StudyJob, AutomationReadsAndWritesTheStudyFile)
{
    openJob("DRUM", Drum);
    // The older layout: 50 variables at 0, 50 constraints at 2550, objective at 4700, options at
    // 4800, 4976 bytes.
    std::vector<char> old(OldStudyFileSize, 0);
    auto s = drumStudy(1);
    s->var[1] = s->var[0];
    s->var[1].kind = 0; // inactive
    s->var[2] = s->var[0];
    s->var[2].value = 460;
    std::memcpy(old.data(), s->var, 50 * sizeof(OptVariableRecord));
    std::memcpy(old.data() + 2550, s->con, 50 * sizeof(OptConstraintRecord));
    std::memcpy(old.data() + 4700, &s->obj, 100);
    std::memcpy(old.data() + 4800, &s->opt, 176);
    std::string path = folder + "OLD.ZOP";
    std::ofstream(path, std::ios::binary).write(old.data(), std::streamsize(old.size()));
    ASSERT_EQ(fileBytes(path).size(), 4976u);

    int nvar = -1, ncons = -1;
    double x[4], lo[4], up[4], b1[4], b2[4];
    ASSERT_EQ(GetOptVariables(path.data(), &nvar, x, lo, up, &ncons, b1, b2), 1);
    ASSERT_EQ(nvar, 2);
    ASSERT_EQ(ncons, 1);
    // User units: the job reports in F; 450 R is -9.67 F, 460 R 0.33 F, 400 R -59.67 F.
    EXPECT_NEAR(x[0], Var_Show(450, 2), 1e-4);
    EXPECT_NEAR(x[1], Var_Show(460, 2), 1e-4);
    EXPECT_NEAR(lo[0], Var_Show(400, 2), 1e-4);
    EXPECT_NEAR(b1[0], Var_Show(PropaneLimit, 1), 1e-4);

    x[1] = Var_Show(470, 2);
    b1[0] = Var_Show(7.0, 1);
    ASSERT_EQ(PutOptVariables(path.data(), 2, x, lo, up, 1, b1, b2), 1);
    const std::string bytes = fileBytes(path);
    ASSERT_EQ(bytes.size(), 94276u);
    OptStudy back {};
    std::memcpy(&back, bytes.data(), sizeof back);
    EXPECT_NEAR(back.var[2].value, 470.0f, 1e-3) << "stored in internal units";
    EXPECT_EQ(back.var[1].kind, 0);
    EXPECT_NEAR(back.con[0].bound1, 7.0f, 1e-5);
    for (int i = 50; i < 1000; ++i)
        ASSERT_EQ(back.var[i].kind, 0);
    EXPECT_EQ(back.obj.id, 2);

    // A short file is refused by both.
    std::string shortPath = folder + "SHORT.ZOP";
    std::ofstream(shortPath, std::ios::binary).write(old.data(), 4000);
    EXPECT_EQ(GetOptVariables(shortPath.data(), &nvar, x, lo, up, &ncons, b1, b2), 0);
    EXPECT_EQ(nvar, 0);
    EXPECT_EQ(PutOptVariables(shortPath.data(), 2, x, lo, up, 1, b1, b2), 0);
    EXPECT_EQ(fileBytes(shortPath).size(), 4000u);
}

TEST_F(StudyJob, SetUpGivesEveryMessageBeforeRefusing)
{
    openJob("DRUM", Drum);
    std::string shown;
    const auto said = [&](short n) {
        char text[100] = {};
        Get_Stri(n, text);
        std::string t = text;
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        t = t.substr(0, t.find('%'));
        return shown.find(t.substr(1)) != std::string::npos;
    };
    // The check's messages go to the message window, as the study menu opens it.
    const auto check = [&](char* file, short mode) {
        initMSGWIN("Optimization Data Checking", 1);
        const short result = RunOptimizationFile(file, mode);
        tav::setFormText(VarMsgText, "");
        showMSGWIN();
        shown = tav::formText(VarMsgText);
        return result;
    };
    auto s = drumStudy(1);
    s->var[0].value = 0; // 4117
    s->obj.kind = 0;     // 3688 (no objective quantity)
    s->obj.id = 0;       // 3689 (no objective unit or stream)
    std::string path = folder + "BAD.ZOP";
    writeStudy(path, *s);
    EXPECT_EQ(check(path.data(), 0), 1);
    EXPECT_TRUE(said(MsgZeroStartValue)) << shown;
    EXPECT_TRUE(said(MsgNoObjectiveKind));
    EXPECT_TRUE(said(MsgNoObjectiveId));

    // A reconciliation without plant data: 3690; a missing study file: 1.
    auto r = emptyStudy();
    r->obj.id = ReconciliationId;
    std::snprintf(r->obj.text, 61, "%s", (folder + "none.dat").c_str());
    path = folder + "BAD.ZDC";
    writeStudy(path, *r);
    EXPECT_EQ(check(path.data(), 1), 1);
    EXPECT_TRUE(said(MsgNoPlantData));
    // Too large for the reduced gradient's work area: refused with a message, not the end of the
    // program. 120 variables and one constraint need 12 x 120 + 9 x 2 + 10 + 120 x 121 / 2 + 120
    // + 120 + 1 + 2 + 4 x 31 + 1 + 1 + 3 x 31 = 9190 doubles of 7000.
    auto big = drumStudy(0);
    for (int i = 1; i < 120; ++i) {
        big->var[i] = big->var[0];
        big->var[i].cls = 1;
        big->var[i].id = short(i);
    }
    ASSERT_EQ(GrgWorkAreaDemand(120, 2, 120, 1), 9190);
    path = folder + "BIG.ZOP";
    writeStudy(path, *big);
    EXPECT_EQ(check(path.data(), 0), 1);
    EXPECT_TRUE(said(MsgStudyTooLarge)) << shown;
    // A reconciliation whose plant data file is not named is refused by the menu's check; an
    // output file that cannot be made leaves the flowsheet as it was, with a message.
    auto unnamed = emptyStudy();
    unnamed->obj.id = ReconciliationId;
    writeStudy(folder + "DRUM.ZDC", *unnamed);
    auto& runner = tav::headlessFormRunner();
    runner.clear();
    runner.queue({"@DCON00", {}, 5});
    runner.queue({"@DCON00", {}, 0});
    tav::headlessHost().clear();
    VQ_DataConX(0);
    const auto boxSaid = [](const std::string& text) {
        for (const auto& box : tav::headlessHost().boxes())
            if (box.text.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(boxSaid("Error: Plant data file name not specified."));
    std::filesystem::create_directory(folder + "$VQXOPT.TXT");
    path = folder + "DRUM.ZOP";
    writeStudy(path, *drumStudy(1));
    tav::headlessHost().clear();
    EXPECT_EQ(RunOptimizationFile(path.data(), 0), 0);
    EXPECT_TRUE(boxSaid("Error open Optimization output file"));
    EXPECT_NEAR(GetEqpVarValue(1, 3), 450, 1e-4) << "nothing was run";
    std::filesystem::remove(folder + "$VQXOPT.TXT");
    std::string missing = folder + "MISSING.ZOP";
    EXPECT_EQ(RunOptimizationFile(missing.data(), 0), 1);
}

TEST_F(StudyJob, StudyMenuRunsTheJobsOwnStudy)
{
    openJob("DRUM", Drum);
    const double tStar = bisectDrumTemperature();
    PutEqpVarValue(1, 3, 450);
    short none[1] = {0};
    Run_Simulation(none, 0, 0);
    // The job's own study in the older layout, as the older study file "#OPTI.IN", which the
    // command takes over as the job's ".ZOP"; the menu saves it back whole.
    auto s = drumStudy(0);
    std::vector<char> old(OldStudyFileSize, 0);
    std::memcpy(old.data(), s->var, 50 * sizeof(OptVariableRecord));
    std::memcpy(old.data() + 2550, s->con, 50 * sizeof(OptConstraintRecord));
    std::memcpy(old.data() + 4700, &s->obj, 100);
    std::memcpy(old.data() + 4800, &s->opt, 176);
    std::ofstream(folder + "#OPTI.IN", std::ios::binary)
        .write(old.data(), std::streamsize(old.size()));
    auto& runner = tav::headlessFormRunner();
    runner.clear();
    tav::HeadlessFormRunner::Step run;
    run.form = "@OP00";
    run.answer = 5;
    tav::HeadlessFormRunner::Step leave;
    leave.form = "@OP00";
    leave.answer = 0;
    runner.queue(run);
    runner.queue(leave);
    tav::headlessHost().queueAnswer(tav::IdYes);
    VQ_OptimizationX(0);
    EXPECT_FALSE(tav::fileExists(folder + "#OPTI.IN"));
    EXPECT_NEAR(GetEqpVarValue(1, 3), tStar, 0.3);
    const std::string bytes = fileBytes(folder + "DRUM.ZOP");
    ASSERT_EQ(bytes.size(), 94276u);
    OptStudy back {};
    std::memcpy(&back, bytes.data(), sizeof back);
    EXPECT_EQ(back.var[0].kind, 3);
    EXPECT_EQ(back.obj.maximise, 1);
    bool menuShown = false;
    for (const std::string& shownForm : runner.shown())
        menuShown = menuShown || shownForm.find("@OP00") != std::string::npos;
    EXPECT_TRUE(menuShown);
}

TEST_F(StudyJob, StopEndsAtTheNextEvaluationAndStillAsks)
{
    openJob("DRUM", Drum);
    for (short method : {short(0), short(1)}) {
        SCOPED_TRACE(method == 0 ? "reduced gradient" : "SQP");
        PutEqpVarValue(1, 3, 450);
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
        std::string path = folder + "DRUM.ZOP";
        writeStudy(path, *drumStudy(method));
        tav::headlessHost().clear();
        tav::headlessHost().requestStop(true);
        tav::headlessHost().queueAnswer(tav::IdYes);
        ASSERT_EQ(RunOptimizationFile(path.data(), 0), 0);
        tav::headlessHost().requestStop(false);
        bool asked = false;
        for (const auto& box : tav::headlessHost().boxes())
            asked = asked || box.text.find("Do you wish to accept") != std::string::npos;
        EXPECT_TRUE(asked);
        EXPECT_LT(GetEqpVarValue(1, 3), 460) << "stopped near the start";
    }
}

/// The Fair function with c = 1.
double fairTerm(double e)
{
    const double a = std::fabs(e);
    return a - std::log(1 + a);
}

TEST_F(StudyJob, ReconciliationMinimisesTheFairObjective)
{
    // Two ethane feeds, 100 and 50 lbmol/h, mixed; measured 105, 48 and 160 lbmol/h and the
    // mixed temperature 1 % high.
    openJob("MIX", "components ethane\nmodel SRK SRK\n"
                   "stream 1 T 500R P 100psia flows 100\nstream 2 T 500R P 100psia flows 50\n"
                   "unit 1 MIXE in 1 2 out 3 set 2=100psia\n");
    ASSERT_NEAR(StudyQuantity(1, 3, 5), 150.0, 1e-3) << "code 5 is the total mole flow";
    const double t3 = stream(3).temperature;
    const double m1 = 105, m2 = 48, m3 = 160, mt = 1.01 * t3;
    char line[400];
    std::snprintf(line, sizeof line,
                  "5 1 1 0 0 %.6f 1 F1\n5 1 2 0 0 %.6f 1 F2\n5 1 3 0 0 %.6f 1 F3\n"
                  "1 1 3 0 0 %.6f 1 T3\n0 1 3 0 0 1 1 IGNORED\n",
                  Get_Eng_Field(m1, 1), Get_Eng_Field(m2, 1), Get_Eng_Field(m3, 1),
                  Get_Eng_Field(mt, 2));
    const std::string data = folder + "plant.dat";
    std::ofstream(data) << line;
    // The objective minimised here over the two feeds by a golden-section search in each
    // direction in turn: five data lines (one ignored) divide the sum; the temperature term is
    // the Fair function of ten times its relative error, 10 x 0.01/1.01.
    const auto objective = [&](double a, double b) {
        return (fairTerm(1 - a / m1) + fairTerm(1 - b / m2) + fairTerm(1 - (a + b) / m3) +
                fairTerm(10 * (1 - t3 / mt))) /
               5;
    };
    double a = 100, b = 50;
    for (int sweep = 0; sweep < 60; ++sweep)
        for (int which = 0; which < 2; ++which) {
            double lo = which == 0 ? 50 : 25, hi = which == 0 ? 200 : 100;
            for (int i = 0; i < 80; ++i) {
                const double p = lo + 0.382 * (hi - lo), q = lo + 0.618 * (hi - lo);
                const double fp = which == 0 ? objective(p, b) : objective(a, p);
                const double fq = which == 0 ? objective(q, b) : objective(a, q);
                (fp < fq ? hi : lo) = fp < fq ? q : p;
            }
            (which == 0 ? a : b) = 0.5 * (lo + hi);
        }

    for (short method : {short(1), short(0)}) {
        SCOPED_TRACE(method == 1 ? "SQP" : "reduced gradient");
        PutStreamVarValue(1, 5, 100);
        PutStreamVarValue(2, 5, 50);
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
        auto r = emptyStudy();
        r->obj.id = ReconciliationId;
        r->obj.method = method;
        r->obj.scale = 100; // the objective is of the order of 1e-3
        r->opt.tolerance = 1e-7f;
        std::snprintf(r->obj.text, 61, "%s", data.c_str());
        writeStudy(folder + "MIX.ZDC", *r);
        tav::headlessHost().queueAnswer(tav::IdYes);
        ASSERT_EQ(RunOptimization(1), 0);
        const double f1 = stream(1).total_flow, f2 = stream(2).total_flow,
                     f3 = stream(3).total_flow;
        EXPECT_NEAR(f3, f1 + f2, 1e-3 * f3) << "the mixer's balance closes";
        EXPECT_NEAR(f1, a, 0.005 * a) << fileBytes(folder + "$VQXOPT.TXT");
        EXPECT_NEAR(f2, b, 0.005 * b);
        EXPECT_NEAR(objective(f1, f2), objective(a, b), 1e-6);
        const std::string out = fileBytes(folder + "$VQXOPT.TXT");
        EXPECT_NE(out.find("Input Data and Errors"), std::string::npos) << out;
    }
}

// The mixer reconciled with the study's defaults as tavjob writes them (SQP, tolerance 0.001,
// objective scale 1), where the objective is about 1e-3: the search goes on to the minimum.
// Measured 105, 48 and 160 lbmol/h for the feeds a, b and the product a + b, each relative error
// e = 1 - C/M weighted 1. For errors of a few per cent the Fair terms are e^2/2 to within
// |e|^3/3, so the minimum is the weighted least-squares one: with r = 1 - (a + b)/160, the
// conditions (1 - a/105)/105 = -r/160 and (1 - b/48)/48 = -r/160 give a = 105 (1 + 105 r/160),
// b = 48 (1 + 48 r/160), and a + b = 153 + (105^2 + 48^2) r/160 = 160 (1 - r), so
// r = 7 / (160 + 13329/160) = 0.0287703, a = 106.98255, b = 48.41430. The Fair minimum lies
// 3e-4 of the flows from it (the (1 + |e|) of its gradient), inside the 1e-3 asked of the run.
TEST_F(StudyJob, ReconciliationWithTheDefaultsReachesTheLeastSquaresAnswer)
{
    const std::string source =
        home.writeFile("mix.txt", "5 1 1 0 0 105 1 F1\n5 1 2 0 0 48 1 F2\n5 1 3 0 0 160 1 F3\n");
    openJob("MIXD", "components ethane\nmodel SRK SRK\n"
                    "stream 1 T 500R P 100psia flows 100\nstream 2 T 500R P 100psia flows 50\n"
                    "unit 1 MIXE in 1 2 out 3 set 2=100psia\n"
                    "plantdata plant.dat " +
                        source + "\nstudy MIXD.ZDC reconcile plantdata=plant.dat\n");
    const double r = 7.0 / (160.0 + (105.0 * 105.0 + 48.0 * 48.0) / 160.0);
    const double a = 105.0 * (1 + 105.0 * r / 160.0), b = 48.0 * (1 + 48.0 * r / 160.0);
    ASSERT_NEAR(a + b, 160.0 * (1 - r), 1e-9);
    std::string path = folder + "MIXD.ZDC";
    tav::headlessHost().queueAnswer(tav::IdYes);
    ASSERT_EQ(RunOptimizationFile(path.data(), 0), 0);
    const std::string out = fileBytes(folder + "$VQXOPT.TXT");
    const double f1 = stream(1).total_flow, f2 = stream(2).total_flow, f3 = stream(3).total_flow;
    EXPECT_NEAR(f1, a, 1e-3 * a) << out;
    EXPECT_NEAR(f2, b, 1e-3 * b) << out;
    EXPECT_NEAR(f3, a + b, 1e-3 * (a + b)) << out;
    EXPECT_NE(out.find("Final Results:\n\nIndependent"), std::string::npos) << out;

    // Measurements that agree (105 + 48 = 153): the objective goes to 0 and the search still
    // ends, converged, on them.
    std::ofstream(folder + "plant.dat")
        << "5 1 1 0 0 105 1 F1\n5 1 2 0 0 48 1 F2\n5 1 3 0 0 153 1 F3\n";
    PutStreamVarValue(1, 5, 100);
    PutStreamVarValue(2, 5, 50);
    short none[1] = {0};
    Run_Simulation(none, 0, 0);
    tav::headlessHost().queueAnswer(tav::IdYes);
    ASSERT_EQ(RunOptimizationFile(path.data(), 0), 0);
    const std::string agreed = fileBytes(folder + "$VQXOPT.TXT");
    EXPECT_NEAR(stream(1).total_flow, 105.0, 1e-3 * 105.0) << agreed;
    EXPECT_NEAR(stream(2).total_flow, 48.0, 1e-3 * 48.0) << agreed;
    EXPECT_NE(agreed.find("Final Results:\n\nIndependent"), std::string::npos) << agreed;
}

TEST_F(StudyJob, SteadyStateDetectionRefusesUnsteadyData)
{
    // A step in the samples of one tag (100 for ten samples, then 110) and one sample above the
    // tag's maximum; the study and the plant data file as tavjob writes them.
    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += "5 1 1 0 0 " + std::to_string(i < 10 ? 100 : 110) + " 1 STEP\n";
    lines += "5 1 1 0 0 500 1 STEP\n"; // above the tag's maximum: dropped
    const std::string source = home.writeFile("plant.txt", lines);
    openJob("MIX", "components ethane\nmodel SRK SRK\n"
                   "stream 1 T 500R P 100psia flows 100\nstream 2 T 500R P 100psia flows 50\n"
                   "unit 1 MIXE in 1 2 out 3 set 2=100psia\n"
                   "plantdata plant.dat " +
                       source +
                       "\n"
                       "study MIX.ZDC reconcile plantdata=plant.dat steady method=1\n");
    const std::string data = folder + "plant.dat";
    ASSERT_EQ(fileBytes(data), lines);
    // The settings: filters 0.8 and 0.1, oscillation 2, trend 0.5, maximum 200.
    std::ofstream(folder + "plant.SSD")
        << "\"STEP\" 0.8 0.1 2 0.5 0 200\n\"GONE\" 0.5 0.5 1 1 0 0\n";
    std::string path = folder + "MIX.ZDC";
    EXPECT_EQ(RunOptimizationFile(path.data(), 1), 2);
    // The grid lists the tag once; the settings of a tag no longer in the data is dropped.
    LoadSsdSpecs(data.c_str());
    ASSERT_EQ(SsdSpecCount, 1);
    EXPECT_STREQ(SsdSpecs[0].name, "STEP");
    EXPECT_DOUBLE_EQ(SsdSpecs[0].maximum, 200);
    FreeSsdSpecs();
    // Steady samples with one outlier above the maximum: the outlier takes no part.
    lines.clear();
    for (int i = 0; i < 20; ++i)
        lines += "5 1 1 0 0 100 1 STEP\n";
    lines += "5 1 1 0 0 500 1 STEP\n";
    std::ofstream(data) << lines;
    ASSERT_EQ(LoadPlantData(data.c_str()), 21);
    LoadSsdSpecs(data.c_str());
    ASSERT_EQ(LoadPlantData(data.c_str()), 21);
    EXPECT_EQ(CheckSteadyState(), 1);
    EXPECT_EQ(PlantData[20].measured, 0.0) << "the sample above the maximum is dropped";
    EXPECT_GT(PlantData[19].measured, 0.0);
    FreePlantData();
    FreeSsdSpecs();
}

TEST_F(StudyJob, SetUpWritesTheReducedGradientDeck)
{
    openJob("DRUM", Drum);
    auto s = drumStudy(0);
    s->var[1] = s->var[0]; // the same unit parameter again: one variable
    s->con[1] = s->con[0];
    s->con[1].type = 4; // an equality row
    s->con[1].bound1 = 7.5f;
    s->opt.searchLimit = 40;
    StudyBuffer = s.get();
    GoToJobDir();
    ASSERT_EQ(SetUpOptProblem(), 0);
    EXPECT_EQ(StudyItemCount, 1);
    EXPECT_EQ(StudyEqualities, 1);
    EXPECT_EQ(StudyInequalities, 3) << "two for the range of the variable, one for the limit";
    FreeOptItems();
    StudyBuffer = nullptr;
    EXPECT_EQ(fileBytes(folder + "$OPT.DAT"), "    1    3    1    2\n"
                                              "NAME Ethane in vapour\n"
                                              "ROWS\n"
                                              " L   1   1          8.0000e+00          0.0000e+00\n"
                                              " E   2   2          7.5000e+00          0.0000e+00\n"
                                              "END \n"
                                              "BOUNDS\n"
                                              " R   1   1          4.0000e+02          5.6000e+02\n"
                                              "END \n"
                                              "INITIAL\n"
                                              "TOGETHER\n"
                                              "  4.5000e+02 \n"
                                              "PRINT\n"
                                              "IPR      0\n"
                                              "END \n"
                                              "LIMITS\n"
                                              "SEA     40\n"
                                              "END \n"
                                              "METHOD\n"
                                              "MAX \n"
                                              "FDF \n"
                                              "END \n"
                                              "GO\n"
                                              "STOP\n");
}

TEST(SteadyStateDetection, StepsAndDrifts)
{
    struct Case
    {
        const char* name;
        std::vector<double> x;
        short expected;
    };
    std::vector<double> step(20, 100.0), drift, flat(20, 50.0);
    for (int i = 10; i < 20; ++i)
        step[std::size_t(i)] = 110.0;
    for (int i = 0; i < 20; ++i)
        drift.push_back(100.0 + 0.1 * i);
    // Filters 0.8 and 0.1, oscillation 2, trend 0.5. At the step (x from 100 to 110 at sample
    // 10) the light filter reads 108 and the heavy one 101: 7 apart, unsteady. On the drift
    // (0.1 a sample) the filters stay within 0.8 of each other, but the heavy one moves from
    // 100 to 100 + 0.1 (19 - 9 (1 - 0.9^19)) = 100.98, more than the trend tolerance.
    const std::vector<Case> cases = {
        {"step", step, 0}, {"drift", drift, 2}, {"constant", flat, 1}, {"single sample", {5.0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TestSteadyState(c.x.data(), int(c.x.size()), 0.8, 0.1, 2.0, 0.5), c.expected);
    }
    double y[3];
    const double x[3] = {1, 2, 3};
    ExponentialFilter(x, 3, 0.5, y);
    EXPECT_DOUBLE_EQ(y[1], 1.5);
    EXPECT_DOUBLE_EQ(y[2], 2.25);
}

} // namespace

/// The light-ends example (feed, cooler, drum, 40 % of the drum liquid recycled to the feed,
/// shortcut column) with studies on the cooler's outlet temperature (400 to 560 R) maximising the
/// ethane in the drum vapour (stream 4) with the propane there at most 7 lbmol/h. At the upper
/// bound the vapour holds 7.29 lbmol/h of propane, so the optimum lies inside the bounds where
/// the limit is met (found here by bisecting on the job's runs): the search reaches the bound
/// first and must come back off it along the curved limit, every evaluation converging the
/// recycle loop anew. Both methods from 450 R, the SQP from further starts.
TEST_F(StudyJob, LightEndsOptimumComesOffTheCoolerBound)
{
    std::ifstream in(TAV_SOURCE_DIR "/examples/light-ends.txt");
    std::stringstream example;
    example << in.rdbuf();
    std::string job = example.str();
    job = job.substr(job.find("\ncomponents") + 1);
    struct Case
    {
        const char* file;
        char method;
        const char* start;
    };
    const Case cases[] = {{"M0.ZOP", '0', "450R"},
                          {"M1.ZOP", '1', "450R"},
                          {"S420.ZOP", '1', "420R"},
                          {"S480.ZOP", '1', "480R"},
                          {"S530.ZOP", '1', "530R"}};
    for (const Case& c : cases)
        job += std::string("study ") + c.file +
               " objective stream 4 -2 code=1 max method=" + c.method +
               " name=Ethane_in_vapour title=Cooler_study\nstudyvar " + c.file +
               " unit 2 4 code=2 start=" + c.start + " low=400R high=560R name=Cooler_T\n" +
               "studycon " + c.file + " stream 4 -3 code=1 type=le b1=7 name=Propane_in_vapour\n";
    openJob("LIGHTENDS", job);
    short none[1] = {0};
    PutEqpVarValue(2, 4, 560);
    Run_Simulation(none, 0, 0);
    ASSERT_GT(stream(4).comp_flow[2], 7.2); // the bound itself breaks the limit
    double lo = 400, hi = 560;
    for (int i = 0; i < 30; ++i) {
        const double mid = 0.5 * (lo + hi);
        PutEqpVarValue(2, 4, mid);
        Run_Simulation(none, 0, 0);
        (stream(4).comp_flow[2] > 7 ? hi : lo) = mid;
    }
    const double tStar = 0.5 * (lo + hi);
    ASSERT_GT(tStar, 550);
    ASSERT_LT(tStar, 559.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PutEqpVarValue(2, 4, 450);
        Run_Simulation(none, 0, 0);
        tav::headlessHost().clear();
        tav::headlessHost().queueAnswer(tav::IdYes);
        std::string path = folder + c.file;
        ASSERT_EQ(RunOptimizationFile(path.data(), 0), 0);
        EXPECT_NEAR(GetEqpVarValue(2, 4), tStar, 0.05);
        Run_Simulation(none, 0, 0);
        EXPECT_NEAR(stream(4).comp_flow[2], 7.0, 0.005);
        // Converged: no end state named between the heading and the results.
        const std::string out = fileBytes(folder + "$VQXOPT.TXT");
        EXPECT_NE(out.find("Final Results"), std::string::npos) << out;
        if (c.method == '1') {
            EXPECT_NE(out.find("Final Results:\n\nIndependent Variables"), std::string::npos)
                << out;
        }
        bool asked = false;
        for (const auto& box : tav::headlessHost().boxes())
            asked = asked || box.text.find("Do you wish to accept") != std::string::npos;
        EXPECT_TRUE(asked);
    }
}
