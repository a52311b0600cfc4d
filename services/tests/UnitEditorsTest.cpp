// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The special input editors of pumps, compressors, control valves and columns, the conversion
/// between the flow-driven and the pressure-driven modes and the cross references of pasted ids,
/// on jobs written by tavjob and opened as the program opens them. Forms run headless from a
/// script of typed values; grids are filled by an installed sheet editor, as a user fills them.
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "forms/CopyUnits.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/checks/CrossRefs.h"
#include "services/checks/DriveModes.h"
#include "services/gui/ColumnEditors.h"
#include "services/gui/CurveEditors.h"
#include "services/internals/TraySections.h"
#include "services/network/RunErrors.h"
#include "services/thermo/QuickSheet.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {
namespace uniteditors {

using tav::test::JobRun;

/// Forms and sheets of one editor call: the forms' names in order, the sheets as "NAME RxC".
class EditorRun : public JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        // The editors run the job as the window does, with the components database the program
        // opens with each job: without it a component holds no data (a molecular weight of 1
        // makes the curves' mass flows molar ones).
        auto& env = tav::compdb::environmentOverrides();
        env.system = tav::programDirectory() + "/";
        env.pool = env.work = env.job = tav::tempDirectory() + "/";
        env.caseCode.emplace(1, 'A');
        env.authority = 0;
        LoadCOMPDB();
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        tav::setQuickSheetEditor({});
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
    }
    /// Queues a form run: the values typed (variable id, text) and the answer (1 OK).
    static void form(std::vector<std::pair<int, std::string>> typed, int answer = 1)
    {
        tav::HeadlessFormRunner::Step step;
        step.answer = answer;
        for (auto& [id, text] : typed)
            step.values.emplace_back(id, text);
        tav::headlessFormRunner().queue(step);
    }
    /// The names of the forms shown since the last call.
    static std::vector<std::string> shownForms()
    {
        std::vector<std::string> names;
        for (const std::string& path : tav::headlessFormRunner().shown())
            names.push_back(std::filesystem::path(path).stem().string());
        tav::headlessFormRunner().clear();
        return names;
    }
    /// Installs a sheet editor that records each sheet and lets `fill` change it.
    void sheets(std::function<void(tav::QuickSheet&)> fill = {})
    {
        m_sheets.clear();
        tav::setQuickSheetEditor([this, fill](tav::QuickSheet& s) {
            m_sheets.push_back(s.name + " " + std::to_string(s.rows) + "x" +
                               std::to_string(s.cols));
            if (fill)
                fill(s);
            return bool(fill);
        });
    }
    static std::string fileText(short id, const char* kind)
    {
        std::string text;
        if (std::FILE* f = KVDIRfopen(id, kind, "r")) {
            for (int c; (c = std::fgetc(f)) != EOF;)
                text += char(c);
            std::fclose(f);
        }
        return text;
    }
    static bool hasFile(short id, const char* kind)
    {
        char name[200] = {};
        return Check_Exsisting_File_List(id, 0, kind, name) != 0;
    }
    std::vector<std::string> m_sheets;
};

// ---- performance curves ----

TEST_F(EditorRun, CompressorCurvesOnlyInCurveModeAndAtMostTenSpeedLines)
{
    open("components 2\nmodel 3 3\nstream 1 T 560 P 100 flows 10\n"
         "unit 1 COMP in 1 out 2 set 2=4 3=300 25=12\n");
    sheets([](tav::QuickSheet&) {});
    EBUFFER e = unit(1);
    edit_comp_curve(&e);
    EXPECT_TRUE(shownForms().empty()) << "mode 4 is not the curve mode";
    EXPECT_TRUE(m_sheets.empty());
    EXPECT_EQ(e.params[24], 12.0f);

    e.params[1] = 5.0f;
    edit_comp_curve(&e);
    EXPECT_EQ(e.params[24], 10.0f) << "cut to 10 in the record";
    const std::vector<std::string> forms = shownForms();
    ASSERT_EQ(forms.size(), 10u);
    EXPECT_EQ(forms.front(), "MPERF0");
    EXPECT_EQ(forms.back(), "MPERFX");
    EXPECT_TRUE(hasFile(1, "MP"));
    // The curves saved again over a link at the file's name (to a user's file elsewhere): the
    // link is replaced by the new file, the user's file keeps its bytes.
    char name[200] = {};
    ASSERT_NE(Check_Exsisting_File_List(1, 0, "MP", name), 0);
    const std::string path = tav::resolveCase(Get_Job_File(name));
    const std::string mine = home.writeFile("mine.txt", "the user's own\n");
    std::filesystem::remove(path);
    std::filesystem::create_symlink(mine, path);
    edit_comp_curve(&e);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_FALSE(fileText(1, "MP").empty());
    std::string text;
    ASSERT_TRUE(tav::readFile(mine, text));
    EXPECT_EQ(text, "the user's own\n");
    // Saved under a file-size limit the new curves do not fit in: the file stays as it was.
    ASSERT_TRUE(tav::writeFileAtomic(path, "earlier curves\n"));
    {
        rlimit was {};
        ::getrlimit(RLIMIT_FSIZE, &was);
        const auto handler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = was;
        small.rlim_cur = 20;
        ::setrlimit(RLIMIT_FSIZE, &small);
        edit_comp_curve(&e);
        ::setrlimit(RLIMIT_FSIZE, &was);
        ::signal(SIGXFSZ, handler);
    }
    EXPECT_EQ(fileText(1, "MP"), "earlier curves\n");

    // One polytropic curve: the grid "PERP".
    e.params[24] = 1.0f;
    e.params[28] = 1.0f;
    edit_comp_curve(&e);
    EXPECT_EQ(m_sheets, (std::vector<std::string> {"PERP 40x3"}));
}

TEST_F(EditorRun, SpeedLineGapsCloseAndTheFirstFlowIsNeverZero)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
         "unit 1 PUMP in 1 out 2 set 24=2 29=2\n");
    EBUFFER e = unit(1);
    // Line 1: flows 10, 0, 30, 40 with heads 100, 999, 300, 400 and speed 1000; line 2: speed
    // 2000, the first point's head 150.
    form({{6001, "1000"},
          {6002, "10"},
          {6003, "0"},
          {6004, "30"},
          {6005, "40"},
          {6042, "100"},
          {6043, "999"},
          {6044, "300"},
          {6045, "400"},
          {6022, "0.7"},
          {6024, "0.8"}});
    form({{6001, "2000"}, {6042, "150"}});
    edit_pump_curve(&e);
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"LMPERF0", "LMPERFX"}));
    std::array<float, 630> t {};
    std::FILE* f = KVDIRfopen(1, "PUMPM", "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(t.data(), sizeof(float), t.size(), f), t.size());
    std::fclose(f);
    EXPECT_EQ((std::array<float, 4> {t[0], t[1], t[2], t[3]}),
              (std::array<float, 4> {10, 30, 40, 0}));
    EXPECT_EQ((std::array<float, 3> {t[230], t[231], t[232]}),
              (std::array<float, 3> {100, 300, 400}))
        << "the heads moved with their flows";
    EXPECT_EQ(t[30 + 1], 0.8f) << "the efficiency moved along too";
    EXPECT_EQ(t[20], 1000.0f);
    EXPECT_EQ(t[21], 2000.0f);
    EXPECT_EQ(t[250], 150.0f);

    // A first flow left at 0 on the first line is stored as 1e-6.
    form({{6002, "0"}, {6003, "0"}, {6004, "0"}});
    form({});
    edit_pump_curve(&e);
    f = KVDIRfopen(1, "PUMPM", "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(t.data(), sizeof(float), t.size(), f), t.size());
    std::fclose(f);
    EXPECT_EQ(t[0], 1e-6f);
}

TEST_F(EditorRun, SinglePumpCurveKeepsItsPositiveFlowsInGridOrder)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
         "unit 1 PUMP in 1 out 2 set 24=2\n");
    EBUFFER e = unit(1);
    sheets([](tav::QuickSheet& s) {
        const float rows[4][3] = {{0, 0.5f, 300}, {100, 0.6f, 250}, {-5, 1, 1}, {400, 0.7f, 60}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                s.at(r, c) = rows[r][c];
    });
    edit_pump_curve(&e);
    EXPECT_EQ(m_sheets, (std::vector<std::string> {"LPERF 40x3"}));
    // The first flow was 0: 1e-6, kept as the first point; the negative flow is dropped.
    EXPECT_EQ(fileText(1, "PUMP1"), "1.000000e-06 5.000000e-01 3.000000e+02 \n"
                                    "1.000000e+02 6.000000e-01 2.500000e+02 \n"
                                    "4.000000e+02 7.000000e-01 6.000000e+01 \n");
    // Read back into the grid as written.
    sheets([](tav::QuickSheet& s) { EXPECT_EQ(s.at(2, 0), 400.0f); });
    edit_pump_curve(&e);
}

TEST_F(EditorRun, ControlValveCurveKeepsItsFirstPointAndDropsLaterZeros)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50\n");
    // The user's characteristic chosen in the form, whose table the grid then gives (tavjob
    // refuses a statement of that characteristic without it).
    EBUFFER e = unit(1);
    e.params[3] = 2.0f;
    sheets([](tav::QuickSheet& s) {
        const float points[4][2] = {{0, 0}, {5, 0}, {50, 40}, {100, 100}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c)
                s.at(r, c) = points[r][c];
    });
    e.params[50 + 6] = 77.0f; // a stale point beyond those the grid returns
    edit_cval_curve(&e);
    EXPECT_EQ(m_sheets, (std::vector<std::string> {"CVALCURVE 50x2"}));
    const std::vector<float> stored(e.params + 50, e.params + 58);
    EXPECT_EQ(stored, (std::vector<float> {0, 0, 50, 40, 100, 100, 0, 0}));
    // Another characteristic: no grid.
    e.params[3] = 1.0f;
    m_sheets.clear();
    edit_cval_curve(&e);
    EXPECT_TRUE(m_sheets.empty());
}

// ---- flow-driven and pressure-driven modes ----

/// Pump into a free node with three outlets, each a control valve into a node at 20 psia.
const char* const ThreeOutlets = "components 62\nmodel 3 3\nstream 1 T 80F P 14.696psia flows 100\n"
                                 "unit 1 PUMP in 1 out 2 set 24=2\n"
                                 "unit 2 NODE in 2 out 3 5 7 set 25=3 51=3 52=3 53=3\n"
                                 "unit 3 CVAL in 3 out 4 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
                                 "unit 4 CVAL in 5 out 6 set 3=10 5=0.98 2=5 4=1 11=50 20=1\n"
                                 "unit 6 CVAL in 7 out 8 set 3=10 5=0.98 2=5 4=1 11=50 20=1\n"
                                 "unit 5 NODE in 4 6 8 out 9 set 2=1 3=20 25=3 26=3 27=3 51=4\n"
                                 "curve 1 pump 100 0.6 250 250 0.75 180 400 0.7 60\n";

TEST_F(EditorRun, FlowDrivenNodeOutletsTakeTheirFlowsAndTheLastFloats)
{
    open(ThreeOutlets);
    runAll();
    ASSERT_EQ(iconvg, 0);
    // The pump's curve gives a volume: its streams hold the molar flow of it, water's 18.015
    // lb/lbmol, and its work is v dP / eta of that flow by hand (62.2 lb/ft3 at 80 F).
    {
        SBUFFER in = stream(1);
        ASSERT_GT(in.total_flow, 0.0f);
        EXPECT_NEAR(fmass(in.comp_flow) / in.total_flow, 18.015, 0.01) << "lb/lbmol";
        const EBUFFER pump = unit(1);
        const double lb = pump.params[8], eta = pump.params[3];
        const double dP = stream(2).pressure - in.pressure;
        ASSERT_GT(eta, 0.0);
        EXPECT_NEAR(lb, fmass(in.comp_flow), 1e-3 * lb) << "the pump's mass flow";
        EXPECT_NEAR(pump.params[4], lb / 62.2 * dP * 144.0 / 778.17 / eta, 0.01 * pump.params[4])
            << "work of " << lb << " lb/h";
    }
    iauto = 2;
    SetAsFlowDrivenMode();
    EXPECT_EQ(iauto, 0);
    const EBUFFER node = unit(2);
    EXPECT_EQ(node.params[1], 1.0f) << "pressure held";
    EXPECT_EQ(node.params[24], 5.0f) << "the inlet";
    EXPECT_EQ((std::array<float, 3> {node.params[50], node.params[51], node.params[52]}),
              (std::array<float, 3> {1, 1, 4}));
    for (int k : {0, 1}) {
        SBUFFER s = stream(short(3 + 2 * k));
        EXPECT_NEAR(node.params[37 + k], fmass(s.comp_flow), 1e-3) << "outlet " << k + 1;
    }
    EXPECT_EQ(param(3, 20), 0.0);
    EXPECT_EQ(param(1, 24), 0.0);
    EXPECT_NEAR(param(1, 2), +stream(2).pressure, 1e-4) << "the pump keeps its outlet pressure";
    EXPECT_EQ((std::array<double, 3> {param(5, 25), param(5, 26), param(5, 27)}),
              (std::array<double, 3> {5, 5, 5}));

    // Back to pressure-driven: the valves set their flows, the pump works on its curve file, the
    // node streams next to a valve take it as their flow setter; the end node has a free outlet
    // and keeps its pressure, the first node has none and floats.
    SetAsPressureDrivenMode();
    EXPECT_EQ(iauto, 2);
    EXPECT_EQ(param(3, 20), 1.0);
    EXPECT_EQ(param(1, 24), 2.0);
    const EBUFFER first = unit(2), end = unit(5);
    EXPECT_EQ((std::array<float, 3> {first.params[50], first.params[51], first.params[52]}),
              (std::array<float, 3> {3, 3, 3}));
    EXPECT_EQ(first.params[1], 0.0f) << "no free stream: the pressure floats";
    EXPECT_EQ(end.params[1], 1.0f);
    EXPECT_EQ(end.params[50], 4.0f);
}

TEST_F(EditorRun, PressureDrivenPumpsAndCompressorsByTheirCurves)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
         "stream 3 T 80F P 1atm flows 100\nstream 5 T 80F P 1atm flows 100\n"
         "stream 7 T 80F P 1atm flows 100\n"
         "unit 1 PUMP in 1 out 2 set 2=100 24=0 25=1\n"
         "unit 2 PUMP in 3 out 4 set 2=100 24=0\n"
         "unit 3 COMP in 5 out 6 set 2=1 3=30 25=1\n"
         "unit 4 COMP in 7 out 8 set 2=1 3=30 25=2\n"
         "curve 1 pump 100 0.6 250 250 0.75 180\n"
         "curve 2 pump 100 0.6 250 250 0.75 180\n");
    SetAsPressureDrivenMode();
    EXPECT_EQ(param(1, 24), 1.0) << "p25 set: mode 1 although the pump has a curve";
    EXPECT_EQ(param(2, 24), 2.0) << "its curve file";
    EXPECT_EQ(param(3, 2), 1.0) << "one curve and no curve file: the mode stays";
    EXPECT_EQ(param(4, 2), 5.0) << "two speed lines";
}

TEST_F(EditorRun, NodesAndPipesAreNotMadeFlowDriven)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
         "unit 2 NODE in 2 out 3 set 2=1 3=84 25=3 51=4\n"
         "unit 3 PIPE in 3 out 4 set 2=1 3=100 4=0.5\n");
    std::vector<EBUFFER> before;
    for (short id : {1, 2, 3})
        before.push_back(unit(id));
    iauto = 2;
    tav::headlessHost().clear();
    SetAsFlowDrivenMode();
    EXPECT_EQ(iauto, 2);
    for (short id : {1, 2, 3}) {
        const EBUFFER now = unit(id);
        EXPECT_EQ(std::memcmp(before[std::size_t(id - 1)].params, now.params, sizeof now.params), 0)
            << "unit " << id << " changed";
    }
    bool told = false;
    for (const std::string& line : tav::headlessHost().log())
        told = told || line.find(tav::messageText(3720)) != std::string::npos;
    EXPECT_TRUE(told) << "message 3720";
}

// The convergence form converts in the run kinds it may: flow-driven in steady state only (3717
// in a dynamic run), pressure-driven at dynamic time zero only (3718 past it, 3719 in steady
// state).
TEST_F(EditorRun, ConvergenceFormConvertsOnlyInItsRunKinds)
{
    open(ThreeOutlets);
    struct Case
    {
        short dynamics;
        float time;
        const char* choice;
        short message; ///< 0: converted
        short mode;    ///< iauto afterwards
    };
    const Case cases[] = {{1, 0.0f, "1", 3717, 2},
                          {0, 0.0f, "2", 3719, 2},
                          {1, 5.0f, "2", 3718, 2},
                          {1, 0.0f, "2", 0, 2},
                          {0, 0.0f, "1", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " " + std::to_string(c.message));
        iauto = 2;
        Dynamics = c.dynamics;
        system_time = c.time;
        setParam(3, 20, c.message == 0 && c.choice[0] == '2' ? 0.0f : 1.0f);
        tav::headlessHost().clear();
        form({{7028, c.choice}, {7018, std::to_string(c.dynamics)}});
        set_convergence();
        bool told = false;
        for (const std::string& line : tav::headlessHost().log())
            told = told ||
                   (c.message != 0 && line.find(tav::messageText(c.message)) != std::string::npos);
        EXPECT_EQ(told, c.message != 0);
        EXPECT_EQ(iauto, c.mode);
        if (c.message == 0)
            EXPECT_EQ(param(3, 20), c.choice[0] == '1' ? 0.0 : 1.0) << "the valve converted";
        else
            EXPECT_EQ(param(3, 20), 1.0) << "nothing converted";
    }
    Dynamics = 0;
    system_time = 0.0f;
}

// ---- cross references of pasted ids ----

TEST_F(EditorRun, PastedUnitsNameThePastedPartners)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
         "unit 1 HTXR in 1 out 2 set 9=50000\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 8=1 10=0 11=2 15=1 16=2 17=609.67\n"
         "unit 3 CONT in 3 out 4 set 2=2 3=9 4=-2 26=2 10=0 11=2\n"
         "unit 4 RAMP in 4 out 5 set 2=1 5=0\n"
         "unit 5 LOOP in 5 out 6 set 12=1 13=2 14=9\n"
         "unit 9 HTXR in 6 out 7 set 9=0\n");
    CleanCrossRefStreamIDs();
    CleanCrossRefUopIDs();
    // Units 1 to 5 pasted as 11 to 15, streams 2 and 3 as 12 and 13; unit 1 also pasted again
    // (a second pair for it: the first counts).
    for (short id = 1; id <= 5; ++id)
        AddCrossRefUops(id, short(10 + id));
    AddCrossRefUops(1, 21);
    AddCrossRefStreams(2, 12);
    AddCrossRefStreams(3, 13);
    EXPECT_EQ(FindCrossRefUop(1), 11);
    EXPECT_EQ(FindCrossRefUop(9), 0);
    EXPECT_EQ(FindCrossRefStream(0), 0);
    EXPECT_EQ(IsCrossRefNewUop(12), 1);
    EXPECT_EQ(IsCrossRefNewUop(2), 0);
    for (short id = 1; id <= 5; ++id)
        Copy_UnitOp(id, short(10 + id));
    // The originals are not among the new units: nothing changes.
    for (short id = 1; id <= 5; ++id)
        EXPECT_EQ(UpdateParameterIDs(id), 0);
    EXPECT_EQ(param(2, 4), 1.0);
    EXPECT_EQ(UpdateParameterIDs(11), 0) << "a heater holds no references";
    EXPECT_EQ(UpdateParameterIDs(12), 1);
    EXPECT_EQ(param(12, 4), 11.0) << "the adjusted unit";
    EXPECT_EQ(param(12, 11), 12.0) << "the measured stream (kind 0)";
    EXPECT_EQ(param(12, 16), 12.0) << "a unit (kind 1): unit 2 became 12";
    EXPECT_EQ(UpdateParameterIDs(13), 1);
    EXPECT_EQ(param(13, 26), 12.0) << "the adjusted stream";
    EXPECT_EQ(param(13, 4), -12.0) << "its stream again, negative";
    EXPECT_EQ(UpdateParameterIDs(14), 1);
    EXPECT_EQ(param(14, 2), 11.0) << "a ramp of a unit (p5 0)";
    EXPECT_EQ(UpdateParameterIDs(15), 1);
    EXPECT_EQ((std::array<double, 3> {param(15, 12), param(15, 13), param(15, 14)}),
              (std::array<double, 3> {11, 12, 9}))
        << "an id not pasted stays";
}

// ---- column special input ----

const char* const Scds10 = "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
                           "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 ";

TEST_F(EditorRun, EfficiencyOptionChoosesTheTable)
{
    // The editors read an option of 1.1 in a record as 1 (a job file refuses the fraction).
    open(std::string(Scds10) + "55=1\n");
    sheets([](tav::QuickSheet&) {});
    EBUFFER e = unit(1);
    e.params[54] = 1.1f;
    edit_misc_tray(&e);
    e.params[54] = 1.2f;
    // Component efficiencies: ethane (id 3) 0.8 at stage 4; a line of a component that is not in
    // the job is dropped when the file is written.
    writeUnitFile(1, "EFF", std::string("4 3 0.8\n4 99 0.5\n6 4 0.7\n"));
    edit_misc_tray(&e);
    EXPECT_EQ(m_sheets, (std::vector<std::string> {"OEFF 20x2", "EFFC 20x5"}));
    EXPECT_EQ(fileText(1, "EFF"), "4 3 8.000000e-01\n6 4 7.000000e-01\n");
}

TEST_F(EditorRun, EstimatesOnlyForOptionsTwoToFive)
{
    open("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 27=6\n");
    sheets([](tav::QuickSheet& s) {
        s.at(0, 0) = 3;
        s.at(0, 1) = 600;
    });
    EBUFFER e = unit(1);
    edit_misc_tray(&e);
    EXPECT_TRUE(m_sheets.empty());
    e.params[26] = 3.0f;
    edit_misc_tray(&e);
    EXPECT_EQ(m_sheets, (std::vector<std::string> {"ESTI 20x5"}));
    EXPECT_EQ(fileText(1, "E"), "3 6.000000e+02 0.000000e+00 0.000000e+00 0.000000e+00 \n");
}

TEST_F(EditorRun, PressureProfileOfAOneStageColumnShowsNothing)
{
    open(std::string(Scds10) + "194=1\n");
    sheets([](tav::QuickSheet& s) { s.at(1, 0) = 12; });
    EBUFFER e = unit(1);
    e.params[1] = 1.0f;
    edit_misc_tray(&e);
    EXPECT_EQ(nstage, 1);
    EXPECT_TRUE(m_sheets.empty());
    // Ten stages: the file's pairs inside the column with a pressure; a row moved to stage 12
    // is dropped when written.
    e.params[1] = 10.0f;
    writeUnitFile(1, "PP", std::string("1 100\n11 5\n4 0\n10 110\n"));
    edit_misc_tray(&e);
    EXPECT_EQ(m_sheets, (std::vector<std::string> {"PPROF 10x2"}));
    EXPECT_EQ(fileText(1, "PP"), "1 1.000000e+02\n");
}

TEST_F(EditorRun, TrayMassTransferChoiceAndItsParameter)
{
    open(std::string(Scds10) + "56=2 61=2\n");
    EBUFFER e = unit(1);
    form({});
    edit_misc_tray(&e);
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"MTTRAY"}));
    EXPECT_EQ(e.params[60], 2.0f) << "choice 1 shown and kept";
    EXPECT_EQ(e.params[176], 0.11f) << "slot 19 default (p177)";
    form({{6001, "0"}});
    edit_misc_tray(&e);
    EXPECT_EQ(e.params[60], 0.0f);
    // Packing: slot defaults and slot 26 written last into p161.
    e.params[55] = 1.0f;
    form({{6014, "7"}, {6027, "3"}});
    edit_misc_tray(&e);
    EXPECT_EQ(e.params[154], 223.0f) << "slot 7 default (p155)";
    EXPECT_EQ(e.params[160], 3.0f) << "p161 from slot 26";
}

TEST_F(EditorRun, TraySectionsGetTheirStagesAndShellDefaults)
{
    open(std::string(Scds10) + "10=0 13=1 194=2\n");
    EBUFFER e = unit(1);
    form({{7001, "0"}, {7002, "1"}}); // valve trays, one section
    form({{6025, "0"}});              // the allowable stress cleared
    edit_misc_tray(&e);
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"TRSZ", "VTRAY"}));
    EXPECT_EQ(fileText(1, "$TRSZ"), " 0 1 0\n");
    ValveTrayRecord v {};
    ASSERT_TRUE(tav::readTraySection(1, "$VT", 1, &v, sizeof v));
    EXPECT_EQ(v.firstStage, 1) << "p10 0: no condenser, trays from the top stage";
    EXPECT_EQ(v.lastStage, 9) << "p13 set: the reboiler stage holds no trays";
    EXPECT_EQ(v.allowableStress, 13700.0f);
    EXPECT_EQ(v.openArea, 0.19f);

    // Three packed sections of kind 2 in a new file: all with the numeric defaults, only the
    // first with the stage defaults.
    e.params[193] = 3.0f;
    form({{7001, "3"}, {7002, "2"}});
    form({});
    form({{7002, "7"}});
    form({});
    short kind = 0, sections = 0, step = 0, spare = 9;
    EXPECT_EQ(edit_packing_sections(&e, &kind, &sections, &step, &spare), 1);
    EXPECT_EQ(spare, 0);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(sections, 3);
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"PKSEC", "BPACK", "BPACK", "BPACK"}));
    for (short k = 1; k <= 3; ++k) {
        std::array<unsigned char, 210> r {};
        ASSERT_TRUE(tav::readTraySection(1, "$BPK", k, r.data(), r.size()));
        short first = 0, last = 0;
        double flood = 0, stress = 0;
        std::memcpy(&first, r.data(), 2);
        std::memcpy(&last, r.data() + 2, 2);
        std::memcpy(&flood, r.data() + 24, 8);
        std::memcpy(&stress, r.data() + 152, 8);
        EXPECT_EQ(first, k == 1 ? 2 : 0) << k;
        EXPECT_EQ(last, k == 1 ? 9 : k == 2 ? 7 : 0) << k;
        EXPECT_EQ(flood, 80.0) << k;
        EXPECT_EQ(stress, 13700.0) << k;
    }
    // An extractor has no sections.
    e.type = 27;
    EXPECT_EQ(edit_packing_sections(&e, &kind, &sections, &step, &spare), 0);
    EXPECT_TRUE(shownForms().empty());
}

TEST_F(EditorRun, OneSectionKeepsOffTheCondenserAndTheReboilerStages)
{
    // Condenser (p10) and reboiler (p13) of a 10-stage column, each present or not: the trays
    // start below a condenser and end above a reboiler, else on the column's end stages.
    struct Case
    {
        float condenser, reboiler;
        short first, last;
    } const cases[] = {{0, 0, 1, 10}, {1, 0, 2, 10}, {0, 1, 1, 9}, {2, 1, 2, 9}};
    open(std::string(Scds10) + "194=2\n");
    EBUFFER e = unit(1);
    for (const Case& c : cases) {
        e.params[9] = c.condenser;
        e.params[12] = c.reboiler;
        // An emptied section file: the first record takes the defaults again.
        std::fclose(KVDIRfopen(1, "$VT", "wb"));
        form({{7001, "0"}, {7002, "1"}});
        form({});
        edit_misc_tray(&e);
        ValveTrayRecord v {};
        ASSERT_TRUE(tav::readTraySection(1, "$VT", 1, &v, sizeof v)) << c.condenser << c.reboiler;
        EXPECT_EQ(v.firstStage, c.first) << "p10 " << c.condenser << ", p13 " << c.reboiler;
        EXPECT_EQ(v.lastStage, c.last) << "p10 " << c.condenser << ", p13 " << c.reboiler;
    }
}

TEST_F(EditorRun, StageReactionsRefuseMoreThan300AndDropStagesOutsideTheColumn)
{
    open(std::string(Scds10) + "52=1\n");
    EBUFFER e = unit(1);
    form({{7001, "200"}, {7002, "150"}}); // 350 reactions: message 1760, asked again
    form({{7001, "1"}, {7002, "0"}});
    form({});                                                    // kinds
    form({});                                                    // volumes
    form({{7006, "1"}, {6016, "-1"}, {7007, "2"}, {6017, "1"}}); // reaction 1
    sheets([](tav::QuickSheet& s) {
        s.at(0, 0) = 11; // stage N + 1
        s.at(0, 1) = 1;
        s.at(1, 0) = 4;
        s.at(1, 1) = 1;
    });
    tav::headlessHost().clear();
    edit_stage_reactions(&e);
    EXPECT_EQ(shownForms(),
              (std::vector<std::string> {"RINT", "RINT", "RTYPE", "RVOL", "RDISK", "@RD00"}));
    EXPECT_EQ(m_sheets, (std::vector<std::string> {"RDRX 10x2"}));
    bool refused = false;
    for (const std::string& line : tav::headlessHost().log())
        refused = refused || line.find(tav::messageText(1760)) != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_EQ(fileText(1, "W"), "1 0 0 0 0 0 0 0 0\n"
                                "0\n"
                                "1\n4 1 \n"
                                "0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0 0 0 "
                                "0.000000e+00\n"
                                "2\n1 -1.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 "
                                "0.000000e+00\n2 1.000000e+00 0.000000e+00 0.000000e+00 "
                                "0.000000e+00 0.000000e+00\n");
    // Choice 1 of the menu clears the stage table; the reaction stays.
    tav::HeadlessFormRunner::Step menu;
    menu.answer = 1;
    tav::headlessFormRunner().queue(menu);
    form({{7001, "1"}});
    sheets();
    edit_stage_reactions(&e);
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"@RD00", "RINT", "@RD00"}));
    EXPECT_NE(fileText(1, "W").find("0\n0\n0.000000e+00"), std::string::npos) << fileText(1, "W");
}

} // namespace uniteditors
} // namespace
