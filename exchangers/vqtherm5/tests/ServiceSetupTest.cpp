// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Exchangers with a utility side, on jobs run by "VQ5 <job> /R" and then opened in the module
/// as a user does: a one-sided cooler whose cooling water the user enters in the stream editor
/// and on the utility screen, and the condenser and reboiler of a column chosen on the column's
/// service screen. The utility's flow follows from the heat balance worked here with the test's
/// own flashes (fixed outlet temperature: W = Q / (h_out - h_in)); the curves' duty is the
/// process side's enthalpy change; a column's condenser duty is the column's own; the flowsheet's
/// streams are left as they were.
#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "exchangers/common/tests/HexJob.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/Thermosyphon.h"
#include "exchangers/vqtherm5/UnitDataFile.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "forms/FormRunner.h"
#include "grids/StreamGrid.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tav::test::JobRun;
using tav::test::shown;
using tav::test::valueAt;
using Step = tav::HeadlessFormRunner::Step;

// The unit data file: the binding from 6, the General block from 94, the two sides' stream
// information from 2681 and 3899, the heating curves from 5193 (duties from 20188 there), the
// results from 25803.
constexpr std::size_t FileSize = 54956, Info = 6, General = 94, TubeInfoRecord = 2681,
                      ShellInfoRecord = 3899, Curves = 5193, Duties = 20188, ResultsRecord = 25803;
// In a side's stream information: inlet and outlet temperature at 2 and 10, pressures at 18 and
// 26, enthalpies at 34 and 42, the inlet's component flows (float) from 90.
constexpr std::size_t SideTIn = 2, SideTOut = 10, SidePOut = 26, SideHIn = 34, SideHOut = 42,
                      SideFlows = 90;

Step serviceStep(const char* form,
                 long answer,
                 std::vector<std::pair<int, std::string>> values = {})
{
    Step s;
    s.form = form;
    s.answer = answer;
    s.values = std::move(values);
    return s;
}

/// The input screens a new case walks through once, confirmed as they stand; a double pipe's
/// walk has its own inner-pipe, outer-pipe, nozzle and material screens and ends there.
std::vector<Step> inputScreens(bool doublePipe = false)
{
    std::vector<Step> steps;
    const std::vector<const char*> forms =
        doublePipe ? std::vector<const char*> {"ydgene", "ydtube", "ydshel", "ydnozz", "ydmate"}
                   : std::vector<const char*> {"ypgene", "yptube", "ypshel", "ypbaff",
                                               "ypnozz", "ypclea", "ypmate", "ypmisc"};
    for (const char* form : forms)
        steps.push_back(serviceStep(form, 1));
    return steps;
}

/// The utility the user types into the stream editor: water at T (R) and P (psia), in the
/// job's units.
struct Utility
{
    double T = 0, P = 0, water = 0;
    int edits = 0;
};

void typeUtility(tav::StreamGrid& grid, Utility& u)
{
    // More edits than the set-up asks for means the test's answers no longer lead out of it.
    if (++u.edits > 5) {
        std::fprintf(stderr, "the stream editor keeps being opened\n");
        std::abort();
    }
    grid.setCell(tav::TemperatureRow, 0, std::to_string(Get_Temperature(u.T)));
    grid.setCell(tav::PressureRow, 0, std::to_string(Get_Pressure(u.P)));
    for (int row = tav::FirstFlowRow; row < grid.rowCount(); ++row) {
        const bool water = grid.rowLabel(row).find("ater") != std::string::npos;
        grid.setCell(row, 0, water ? std::to_string(Get_Flow_Rate(u.water, 18.015)) : "0");
    }
}

/// Rated on the menu's Calculate: the service coefficient over the required area at the mean
/// temperature difference gives the curves' duty.
void expectRated(const std::vector<unsigned char>& f, double duty)
{
    const double U = valueAt<double>(f, ResultsRecord + 40),
                 required = valueAt<double>(f, ResultsRecord + 96);
    EXPECT_GT(U, 0.0);
    EXPECT_GT(required, 0.0);
    EXPECT_NEAR(U * required * valueAt<double>(f, ResultsRecord + 48), duty,
                1e-6 * std::fabs(duty));
}

class ServiceSetup : public JobRun
{
protected:
    void TearDown() override
    {
        tav::setStreamGridEditor({});
        tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
        JobRun::TearDown();
    }
    static std::vector<unsigned char> unitFile(short unit, const char* key)
    {
        char name[200] = {};
        if (!Check_Exsisting_File_List(unit, 0, key, name))
            return {};
        std::ifstream in(tav::resolveCase(Get_Job_File(name)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void script(const std::vector<Step>& steps)
    {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        for (const Step& s : steps)
            tav::headlessFormRunner().queue(s);
    }
    static std::string formsShown()
    {
        std::string names;
        for (const std::string& path : tav::headlessFormRunner().shown())
            names += path.substr(path.rfind('/') + 1) + " ";
        return names;
    }
    /// A new case of the unit opened in the module: the set-up screens, the input screens (the
    /// general screen's values typed), the further screens, then the menu's Calculate (when
    /// asked) and its closing, every question answered Yes.
    void runNewCase(short unit,
                    std::vector<Step> steps,
                    const std::vector<std::pair<int, std::string>>& general,
                    const std::vector<Step>& further,
                    bool calculate)
    {
        for (Step s : inputScreens()) {
            if (s.form == "ypgene")
                s.values = general;
            steps.push_back(s);
        }
        steps.insert(steps.end(), further.begin(), further.end());
        if (calculate)
            steps.push_back(serviceStep("@AAT0", 5));
        steps.push_back(serviceStep("@AAT0", 0));
        script(steps);
        tav::headlessHost().clear();
        tav::headlessHost().setFallbackAnswer(tav::IdYes);
        DoVQTherm5(unit);
    }
    /// The set-up screens of a new reboiler of the tower (service choice 1, or 2 with
    /// recirculation) heated by the utility typed in the stream editor, leaving at utilityOut (R).
    static std::vector<Step> newReboiler(int choice, Utility& utility, double utilityOut)
    {
        editUtility(utility);
        return {serviceStep("yptypese", 1, {{7001, std::to_string(choice)}}),
                serviceStep("ypcolupa", 1, {{6005, std::to_string(utilityOut)}}),
                serviceStep("yphtcv", 1)};
    }
    /// The stream editor types the utility whenever it opens.
    static void editUtility(Utility& utility)
    {
        tav::setStreamGridEditor([&utility](tav::StreamGrid& grid) {
            typeUtility(grid, utility);
            return true;
        });
    }
    /// The molar enthalpy of water (the job's component at index) at T and P (Btu/lbmol), by the
    /// test's own flash.
    static double waterEnthalpy(int index, double T, double P)
    {
        float flows[200] = {};
        flows[index] = 1.0f;
        return tav::test::tpFlash(flows, T, P).Ht;
    }
};

TEST_F(ServiceSetup, OneSidedCoolerTakesItsWaterFromTheUtilityScreen)
{
    // The hydrocarbon vapour of the common jobs cooled alone (one inlet, one outlet) from 660 R
    // to 560 R at 200 psia: it condenses. The user opens it in the module: types the cooling
    // water into the stream editor (520 R, 60 psia, 1000 lbmol/h), and on the utility screen
    // puts the hydrocarbon in the shell and fixes the water's outlet at 540 R, leaving the new
    // unit's 5 psi of pressure drop on the water; then calculates from the menu and saves.
    ASSERT_EQ(runProgram("components 4 6 62\nmodel 3 3\n"
                         "stream 1 T 660 P 200 flows 50 50 0\n"
                         "unit 1 HTXR in 1 out 3 set 4=560\n"),
              0)
        << log;
    const SBUFFER feed = stream(1), product = stream(3);
    const short free = short(nstream + 1);
    Utility water {520.0, 60.0, 1000.0};
    editUtility(water);
    runNewCase(1,
               {serviceStep("ypstchoi", 1, {{7001, "1"}, {7003, "1"}, {6004, "540"}}),
                serviceStep("yphtcv", 1)},
               {}, {}, true);
    EXPECT_EQ(water.edits, 1);
    EXPECT_EQ(formsShown().rfind("ypstchoi.my yphtcv.my ypgene.my", 0), 0u) << formsShown();
    EXPECT_TRUE(shown("Save changes?"));
    EXPECT_FALSE(shown("There is an error in the stream data"));

    const std::vector<unsigned char> f = unitFile(1, "HX");
    ASSERT_EQ(f.size(), FileSize);
    EXPECT_EQ(valueAt<std::int16_t>(f, Info + 2), 0) << "one-sided";
    EXPECT_EQ(valueAt<std::int16_t>(f, Info + 6), 1) << "the process in the shell";
    EXPECT_EQ(valueAt<double>(f, Info + 8), 5.0) << "a new unit's utility pressure drop";
    EXPECT_EQ(valueAt<std::int16_t>(f, Info + 42), 1) << "outlet temperature fixed";
    EXPECT_EQ(valueAt<double>(f, Info + 44), 540.0);
    const std::int16_t ids[4] = {free, std::int16_t(free + 1), 1, 3};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(valueAt<std::int16_t>(f, Info + 60 + 2 * k), ids[k]) << k;
    // The water: 520 R in, 540 R out at 60 - 5 psia, with the flow that takes up the duty.
    EXPECT_FLOAT_EQ(float(valueAt<double>(f, TubeInfoRecord + SideTIn)), 520.0f);
    EXPECT_FLOAT_EQ(float(valueAt<double>(f, TubeInfoRecord + SideTOut)), 540.0f);
    EXPECT_FLOAT_EQ(float(valueAt<double>(f, TubeInfoRecord + SidePOut)), 55.0f);
    const double Q = feed.enthalpy - product.enthalpy;
    ASSERT_GT(Q, 0.0);
    const double hIn = waterEnthalpy(2, 520.0, 60.0), hOut = waterEnthalpy(2, 540.0, 55.0);
    const double W = Q / (hOut - hIn);
    const double waterTaken = valueAt<double>(f, TubeInfoRecord + SideHOut) -
                              valueAt<double>(f, TubeInfoRecord + SideHIn);
    EXPECT_NEAR(waterTaken, Q, 2e-3 * Q);
    // The water's flow is in its stream information as the inlet component flow.
    float waterFlow = 0.0f;
    std::memcpy(&waterFlow, f.data() + TubeInfoRecord + SideFlows + 4 * 2, sizeof waterFlow);
    EXPECT_NEAR(waterFlow, W, 2e-3 * W) << "W = Q / (h(540 R) - h(520 R)) = " << W;
    // The hydrocarbon in the shell, its duty on the curves.
    EXPECT_EQ(valueAt<std::int16_t>(f, ShellInfoRecord), 1);
    EXPECT_FLOAT_EQ(float(valueAt<double>(f, ShellInfoRecord + SideTIn)), feed.temperature);
    EXPECT_FLOAT_EQ(float(valueAt<double>(f, ShellInfoRecord + SideTOut)), product.temperature);
    EXPECT_NEAR(valueAt<double>(f, Curves + Duties + 8 * 10), Q, 2e-3 * Q);
    expectRated(f, valueAt<double>(f, Curves + Duties + 8 * 10));
    // The flowsheet keeps its streams; the utility's records are gone.
    const SBUFFER feedAfter = stream(1), productAfter = stream(3);
    EXPECT_EQ(std::memcmp(&feedAfter, &feed, sizeof feed), 0);
    EXPECT_EQ(std::memcmp(&productAfter, &product, sizeof product), 0);
    EXPECT_EQ(stream(free).total_flow, 0.0f);
    EXPECT_EQ(stream(free + 1).total_flow, 0.0f);

    // Opened again: the stream set-up of the menu (10) shows the utility screen with what was
    // saved, the saved water comes back at the fresh ids and the user, asked whether to modify
    // it, types the same water again; the case is saved with the same two sides.
    script({serviceStep("@AAT0", 10), serviceStep("ypstchoi", 1), serviceStep("yphtcv", 1),
            serviceStep("@AAT0", 0)});
    tav::headlessHost().clear();
    DoVQTherm5(1);
    EXPECT_TRUE(shown("Modify utility inlet stream?"));
    EXPECT_EQ(water.edits, 2);
    const std::vector<unsigned char> again = unitFile(1, "HX");
    ASSERT_EQ(again.size(), FileSize);
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(valueAt<double>(again, TubeInfoRecord + SideTIn + 8 * k),
                  valueAt<double>(f, TubeInfoRecord + SideTIn + 8 * k))
            << "tube side field " << k;
    EXPECT_EQ(std::memcmp(again.data() + TubeInfoRecord + SideFlows,
                          f.data() + TubeInfoRecord + SideFlows, 4 * 3),
              0);
    EXPECT_EQ(valueAt<double>(again, Info + 44), 540.0);
}

TEST_F(ServiceSetup, OneSidedDoublePipeCoolsWaterWithWater)
{
    // A double pipe cooling 200 lbmol/h of water from 640 R to 600 R at 100 psia (one inlet,
    // one outlet) with cooling water typed in the stream editor (520 R, 60 psia) and fixed on
    // the double pipe's utility screen to leave at 540 R; both sides stay liquid. Rated from
    // the menu: the cooling water's flow is Q / (h(540 R) - h(520 R)).
    ASSERT_EQ(runProgram("components 62\nmodel 3 3\nstream 1 T 640 P 100 flows 200\n"
                         "unit 1 HTXR in 1 out 3 set 4=600\n"),
              0)
        << log;
    const SBUFFER hot = stream(1), cooled = stream(3);
    Utility water {520.0, 60.0, 200.0};
    editUtility(water);
    std::vector<Step> steps = {
        serviceStep("ydstchoi", 1, {{7001, "1"}, {7003, "1"}, {6004, "540"}}),
        serviceStep("ydhtcv", 1)};
    for (const Step& s : inputScreens(true))
        steps.push_back(s);
    steps.push_back(serviceStep("@AAT1", 5));
    steps.push_back(serviceStep("@AAT1", 0));
    script(steps);
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    DoDoublePipe5(1);
    EXPECT_EQ(formsShown().rfind("ydstchoi.my ydhtcv.my ydgene.my ydtube.my ydshel.my ydnozz.my "
                                 "ydmate.my @AAT1.my",
                                 0),
              0u)
        << formsShown();
    const std::vector<unsigned char> f = unitFile(1, "DPHX");
    ASSERT_EQ(f.size(), FileSize) << formsShown();
    EXPECT_EQ(valueAt<std::int16_t>(f, Info + 2), 0) << "one-sided";
    const double Q = hot.enthalpy - cooled.enthalpy;
    const double W = Q / (waterEnthalpy(0, 540.0, 55.0) - waterEnthalpy(0, 520.0, 60.0));
    float waterFlow = 0.0f;
    std::memcpy(&waterFlow, f.data() + TubeInfoRecord + SideFlows, sizeof waterFlow);
    EXPECT_NEAR(waterFlow, W, 2e-3 * W);
    const double duty = valueAt<double>(f, Curves + Duties + 8 * 10);
    EXPECT_NEAR(duty, Q, 2e-3 * Q);
    expectRated(f, duty);
}

/// The light-ends tower of the common library's tests with water in the component list.
std::string towerJob()
{
    return "components 2 3 4 6 34 62\nmodel 3 3\n"
           "stream 1 T 300K P 30bar flows 30 20 20 15 15 0\n"
           "unit 1 MIXE in 1 7 out 2\nunit 2 HTXR in 2 out 3 set 4=450\n"
           "unit 3 FLAS in 3 out 4 5 set 2=5 3=400 4=0\n"
           "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.6 4=0.4\n"
           "unit 5 TOWR in 6 out 8 9 set 2=20 3=10 12=150 13=2 14=5 15=1 16=7 "
           "17=0.98 18=3 21=7 22=0.98 23=4\ncut 7\n";
}

TEST_F(ServiceSetup, ColumnCondenserOnItsServiceScreen)
{
    // The tower's condenser: the service screen first asked for a pumparound (which a type-20
    // column does not have), then for the condenser. The column's overhead goes through the
    // tubes; the user enters cooling water 40 F below the distillate, 5000 lbmol/h at 60 psia,
    // first asks for an outlet vapour fraction of 1.5 (refused, the screen shown again) and then
    // for an outlet 20 F below the distillate.
    ASSERT_EQ(runProgram(towerJob()), 0) << log;
    std::vector<SBUFFER> before;
    for (short id = 1; id <= nstream; ++id)
        before.push_back(stream(id));
    const double top = stream(8).temperature;
    Utility water {top - 40.0, 60.0, 5000.0};
    editUtility(water);
    runNewCase(5,
               {serviceStep("yptypese", 1, {{7001, "3"}, {7002, "1"}}),
                serviceStep("yptypese", 1, {{7001, "0"}}),
                serviceStep("ypcolupb", 1, {{7004, "3"}, {6006, "1.5"}}),
                serviceStep("ypcolupb", 1, {{7004, "2"}, {6005, std::to_string(top - 20.0)}}),
                serviceStep("yphtcv", 1)},
               {}, {}, true);
    EXPECT_TRUE(shown("There is no pumparound in the selected column."));
    EXPECT_TRUE(shown("Enter utility inlet stream data."));
    EXPECT_EQ(water.edits, 1);
    EXPECT_TRUE(shown("Vapor fraction should be between 0 and 1. Do you want to modify it?"));
    EXPECT_EQ(formsShown().rfind("yptypese.my yptypese.my ypcolupb.my ypcolupb.my yphtcv.my", 0),
              0u)
        << formsShown();
    const std::vector<unsigned char> f = unitFile(5, "HXCD");
    ASSERT_EQ(f.size(), FileSize);
    EXPECT_TRUE(unitFile(5, "HX").empty());
    EXPECT_EQ(valueAt<std::int16_t>(f, Info + 2), 2) << "condenser";
    EXPECT_EQ(valueAt<std::int16_t>(f, Info + 6), 0) << "the overhead in the tubes";
    EXPECT_EQ(valueAt<double>(f, Info + 8), 3.0) << "the screen's pressure drop is kept";
    EXPECT_EQ(valueAt<std::int16_t>(f, Info + 42), 2);
    // The tube side condenses the column's duty (parameter 40); the water takes it up.
    const double Qc = std::fabs(param(5, 40));
    const double tubeGives = valueAt<double>(f, TubeInfoRecord + SideHIn) -
                             valueAt<double>(f, TubeInfoRecord + SideHOut);
    EXPECT_NEAR(tubeGives, Qc, 5e-3 * Qc);
    const double waterTakes = valueAt<double>(f, ShellInfoRecord + SideHOut) -
                              valueAt<double>(f, ShellInfoRecord + SideHIn);
    EXPECT_NEAR(waterTakes, tubeGives, 2e-3 * Qc);
    EXPECT_FLOAT_EQ(float(valueAt<double>(f, ShellInfoRecord + SideTOut)), float(top - 20.0));
    EXPECT_FLOAT_EQ(float(valueAt<double>(f, ShellInfoRecord + SidePOut)), 57.0f);
    const double W = Qc / (waterEnthalpy(5, top - 20.0, 57.0) - waterEnthalpy(5, top - 40.0, 60.0));
    float waterFlow = 0.0f;
    std::memcpy(&waterFlow, f.data() + ShellInfoRecord + SideFlows + 4 * 5, sizeof waterFlow);
    EXPECT_NEAR(waterFlow, W, 6e-3 * W);
    const double duty = valueAt<double>(f, Curves + Duties + 8 * 10);
    EXPECT_NEAR(duty, tubeGives, 1e-3 * Qc);
    expectRated(f, duty);
    for (short id = 1; id <= short(before.size()); ++id) {
        const SBUFFER now = stream(id);
        EXPECT_EQ(std::memcmp(&now, &before[std::size_t(id - 1)], sizeof now), 0)
            << "flowsheet stream " << id;
    }
}

TEST_F(ServiceSetup, ColumnReboilerStartsAtTheBottomPressure)
{
    // A new reboiler of the tower takes the process in the shell at the column's pressure plus
    // its two pressure drops (parameters 12 + 13 + 14 = 150 + 2 + 5 psia), 30 % vaporised, with
    // 3 psi on the utility. Hot water 60 R above the bottoms, cooled to 40 R above them; the
    // screen confirmed with only the utility's outlet typed; a kettle chosen on the general
    // screen; calculated and saved from the menu.
    ASSERT_EQ(runProgram(towerJob()), 0) << log;
    const double bottom = stream(9).temperature;
    Utility hot {bottom + 60.0, 200.0, 500.0};
    // A reboiler (not recirculating) boils in a pool: the kettle on the general screen.
    runNewCase(5, newReboiler(1, hot, bottom + 40.0), {{7011, "4"}}, {serviceStep("ypkett", 1)},
               true);
    EXPECT_EQ(formsShown().rfind("yptypese.my ypcolupa.my yphtcv.my", 0), 0u) << formsShown();
    const std::vector<unsigned char> f = unitFile(5, "HXRB");
    ASSERT_EQ(f.size(), FileSize) << formsShown();
    EXPECT_EQ(valueAt<std::int16_t>(f, Info + 2), 3) << "reboiler";
    EXPECT_EQ(valueAt<std::int16_t>(f, General + 154), 2) << "heat exchange class: reboiler";
    EXPECT_EQ(valueAt<std::int16_t>(f, Info + 6), 1) << "the process in the shell";
    EXPECT_EQ(valueAt<double>(f, Info + 18), 157.0) << "150 + 2 + 5 psia";
    EXPECT_EQ(valueAt<double>(f, Info + 8), 3.0);
    EXPECT_EQ(valueAt<std::int16_t>(f, Info + 16), 3) << "process outlet by vapour fraction";
    EXPECT_EQ(valueAt<double>(f, Info + 34), 0.3);
    // The shell side boils the column's reboiler duty (parameter 41); the water gives it.
    const double Qr = std::fabs(param(5, 41));
    const double shellTakes = valueAt<double>(f, ShellInfoRecord + SideHOut) -
                              valueAt<double>(f, ShellInfoRecord + SideHIn);
    EXPECT_NEAR(shellTakes, Qr, 5e-3 * Qr);
    const double waterGives = valueAt<double>(f, TubeInfoRecord + SideHIn) -
                              valueAt<double>(f, TubeInfoRecord + SideHOut);
    EXPECT_NEAR(waterGives, shellTakes, 2e-3 * Qr);
    EXPECT_FLOAT_EQ(float(valueAt<double>(f, TubeInfoRecord + SideTOut)), float(bottom + 40.0));
    const double duty = valueAt<double>(f, Curves + Duties + 8 * 10);
    EXPECT_NEAR(duty, shellTakes, 1e-3 * Qr);
    expectRated(f, duty);
}

TEST_F(ServiceSetup, PumparoundOfACrudeColumn)
{
    // A light crude's atmospheric column of 16 stages with two pumparounds (the column tests'
    // job): the service screen takes a pumparound only with its number (asked again without
    // one); the first pumparound (drawn from stage 4, 2e6 Btu/h removed) then set up against
    // water entering at 520 R and leaving at 560 R, at the column's own pressure.
    ASSERT_EQ(runProgram("components 62\n"
                         "pseudo CUT150 nbp 609.67 sg 0.68\npseudo CUT250 nbp 709.67 sg 0.74\n"
                         "pseudo CUT350 nbp 809.67 sg 0.78\npseudo CUT450 nbp 909.67 sg 0.82\n"
                         "pseudo CUT550 nbp 1009.67 sg 0.85\npseudo CUT650 nbp 1109.67 sg 0.88\n"
                         "pseudo CUT800 nbp 1259.67 sg 0.93\nmodel 3 3\n"
                         "stream 1 T 1160 P 35 flows 0 100 100 100 100 100 100 100\n"
                         "unit 1 TPLS in 1 out 2 3 4 5 6 label CRUDE\n"
                         "crude 1 column stages 16 pressure 22 drop 6 iterations 60\n"
                         "crude 1 feed 14\ncrude 1 steam 50 860 60\n"
                         "crude 1 condenser total-decant pressure 20 distillate 200 reflux 300 "
                         "temperature 600 target 4 200\n"
                         "crude 1 stripper 3 draw 6 return 5 steam 10 860 60 liquid 150 target 1 "
                         "120\n"
                         "crude 1 stripper 3 draw 10 return 9 steam 10 860 60 liquid 80 target 1 "
                         "60\n"
                         "crude 1 pumparound draw 4 return 3 rate 300 duty -2e6\n"
                         "crude 1 pumparound draw 9 return 8 rate 250 duty -2e6\n"),
              0)
        << log;
    Utility water {520.0, 60.0, 3000.0};
    editUtility(water);
    runNewCase(1,
               {serviceStep("yptypese", 1, {{7001, "3"}, {7002, "0"}}),
                serviceStep("yptypese", 1, {{7001, "3"}, {7002, "1"}}),
                serviceStep("ypcolupa", 1, {{6003, "0"}, {6005, "560"}}), serviceStep("yphtcv", 1)},
               {}, {}, true);
    EXPECT_TRUE(shown("Please select a pumparound number."));
    EXPECT_FALSE(shown("There is no pumparound in the selected column."));
    EXPECT_EQ(formsShown().rfind("yptypese.my yptypese.my ypcolupa.my yphtcv.my", 0), 0u)
        << formsShown();
    // The pumparound's liquid of pseudo-components and the water it dissolves is flashed at its
    // curve's points, its water held in its liquid below its solubility (the enthalpy flash had
    // found no solution there, and the set-up had ended), and the exchanger is set up and saved.
    const std::vector<unsigned char> f = unitFile(1, "HXPA");
    ASSERT_EQ(f.size(), FileSize) << formsShown();
    // The water takes what the pumparound's liquid gives, the column's 2e6 Btu/h within the
    // 6 % by which the exchanger's flash of the liquid with its dissolved water and the column's
    // stage enthalpies part.
    const double liquidGives = valueAt<double>(f, TubeInfoRecord + SideHIn) -
                               valueAt<double>(f, TubeInfoRecord + SideHOut);
    const double waterTakes = valueAt<double>(f, ShellInfoRecord + SideHOut) -
                              valueAt<double>(f, ShellInfoRecord + SideHIn);
    EXPECT_NEAR(waterTakes, liquidGives, 2e-3 * 2e6);
    EXPECT_NEAR(liquidGives, 2e6, 0.07 * 2e6);
    const double duty = valueAt<double>(f, Curves + Duties + 8 * 10);
    EXPECT_NEAR(duty, liquidGives, 1e-3 * 2e6);
    expectRated(f, duty);
}

TEST_F(ServiceSetup, RecirculatingReboilerCirculatesOnTheColumn)
{
    // The tower's reboiler with recirculation: a horizontal thermosyphon (X shell) boiling in
    // the shell against hot water. Set up as a new case: on its thermosyphon screen the user
    // asks for the circulation to be solved and for the defaults (8 ft of static head, 25 ft
    // lines), confirms the screen shown again with them and takes the lines' diameters for the
    // shell nozzles; saved, then calculated from the menu. At each trial outlet vapour fraction the
    // column's bottoms draw is vaporised to it and scaled to the column's reboiler duty
    // (parameter 41): the rated curve's duty is the column's, the loop's static head balances
    // its losses (head x rho_l = 144 x loop drop) and the process side's flow is the
    // circulation of the solved vapour fraction.
    ASSERT_EQ(runProgram(towerJob()), 0) << log;
    const double bottom = stream(9).temperature;
    Utility hot {bottom + 60.0, 200.0, 500.0};
    runNewCase(5, newReboiler(2, hot, bottom + 40.0), {},
               {serviceStep("yptherms", 1, {{7002, "1"}, {7019, "1"}}), serviceStep("yptherms", 1)},
               false);
    EXPECT_NE(formsShown().find("ypmisc.my yptherms.my yptherms.my @AAT0.my"), std::string::npos)
        << formsShown();
    EXPECT_TRUE(shown("Update shell-side inlet nozzle diameter with thermosyphon inlet pipe"));
    EXPECT_TRUE(shown("Update shell-side outlet nozzle diameter with thermosyphon outlet pipe"));
    ASSERT_EQ(unitFile(5, "HXRBC").size(), FileSize) << formsShown();
    using namespace vqt;
    auto load = [] {
        AllocateBlocks();
        module().unitID = 5;
        module().scratchBase = short(nstream + 5);
        blocks().info.set<std::int16_t>(info::exType, 5);
        int exists = 0;
        LoadUnitData("HXRBC", &exists);
        return exists == 1;
    };
    auto unload = [] {
        module() = HX_MODULE {};
        FreeBlocks();
    };
    ASSERT_TRUE(load());
    EXPECT_EQ(blocks().general.i16(HX_GENERAL::shellProcessType), 5) << "horizontal thermosyphon";
    {
        const Blocks& saved = blocks();
        EXPECT_EQ(saved.thermosyphon.get<std::int32_t>(HX_THERMOSYPHON::solveCirculation), 1);
        EXPECT_EQ(saved.thermosyphon.f64(HX_THERMOSYPHON::inletStaticHead), 8.0) << "the defaults";
        EXPECT_EQ(saved.thermosyphon.f64(HX_THERMOSYPHON::inletPipeLength), 25.0);
        EXPECT_EQ(saved.nozzle.f64(HX_NOZZLE::shellID),
                  saved.thermosyphon.f64(HX_THERMOSYPHON::inletPipeDiameter));
        EXPECT_EQ(saved.nozzle.f64(HX_NOZZLE::shellOD),
                  saved.thermosyphon.f64(HX_THERMOSYPHON::outletPipeDiameter));
        EXPECT_EQ(saved.results.f64(HX_RESULTS::shellOutNozzleDiameter),
                  saved.thermosyphon.f64(HX_THERMOSYPHON::outletPipeDiameter));
    }
    unload();

    // The case opened again (the column's service asked again), calculated and saved.
    script({serviceStep("yptypese", 1, {{7001, "2"}}), serviceStep("@AAT0", 5),
            serviceStep("@AAT0", 9), serviceStep("@AAT0", 0)});
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdNo);
    DoVQTherm5(5);
    EXPECT_FALSE(shown("The driving force is not sufficient")) << formsShown();
    ASSERT_TRUE(load());
    const Blocks& b = blocks();
    EXPECT_EQ(b.info.i16(info::reboilerType), 2);
    const double Qr = std::fabs(param(5, 41));
    const double duty = b.htCurve.f64(curve::deltaH + 8 * 10);
    EXPECT_NEAR(duty, Qr, 1e-3 * Qr);
    EXPECT_EQ(b.results.get<std::int32_t>(HX_RESULTS::messages), 0) << "no message kept";
    // Rated zone by zone: each zone's U A dT is its duty, the zones' areas the required area.
    double area = 0.0;
    for (int z = 0; z < 10; ++z) {
        const double dq = b.htCurve.f64(curve::deltaH + 8 * std::size_t(z + 1)) -
                          b.htCurve.f64(curve::deltaH + 8 * std::size_t(z));
        EXPECT_NEAR(zoneValue(z, HX_ZONES::zoneU) * zoneValue(z, HX_ZONES::zoneArea) *
                        zoneValue(z, HX_ZONES::zoneMTD),
                    dq, 1e-9 * duty)
            << z;
        area += zoneValue(z, HX_ZONES::zoneArea);
    }
    EXPECT_GT(area, 0.0);
    EXPECT_NEAR(area, b.results.f64(HX_RESULTS::requiredArea), 1e-9 * area);
    const double x = b.info.f64(info::processVFout);
    EXPECT_GT(x, 0.01);
    EXPECT_LT(x, 0.99);
    const double rho0 = shellPoint(0, HX_CURVE_POINT::liqDens);
    EXPECT_GT(rho0, 0.0);
    EXPECT_GT(b.thermosyphon.f64(HX_THERMOSYPHON::loopDP), 0.0);
    const double head = b.thermosyphon.f64(HX_THERMOSYPHON::inletStaticHead);
    EXPECT_EQ(head, 8.0);
    EXPECT_NEAR(head * rho0, 144.0 * b.thermosyphon.f64(HX_THERMOSYPHON::loopDP),
                2e-3 * head * rho0);
    // Reopened, the binding names the ids at which the saved streams came back: the hot water
    // still in the tubes, the column's draw in the shell.
    const STREAM_INFO utility = unpackStreamInfo(b.tubeStream);
    EXPECT_FLOAT_EQ(float(utility.tIn), float(bottom + 60.0));
    EXPECT_FLOAT_EQ(float(utility.tOut), float(bottom + 40.0));
    const STREAM_INFO process = unpackStreamInfo(b.shellStream);
    EXPECT_LT(process.tIn, bottom + 1.0);
    EXPECT_NEAR(process.massFlow, b.results.f64(HX_RESULTS::recirculationRate),
                1e-3 * process.massFlow);
    unload();
}

} // namespace
