// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Running flowsheets of flash units headless: the flash unit in every calculation mode with
/// one, two and three outlets against direct flashes of its feed and its balances; a job written
/// by tavjob run in calculation order and read back after it was saved; a unit type that this
/// build cannot calculate.
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/handovers.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/FormDocument.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "services/jobfiles/JobSettings.h"
#include "services/network/CalcOrder.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Methane, ethane, propane and n-butane (system database ids 2, 3, 4, 6), 40/30/20/10 lbmol/h at
// 250 K (450 R) and 30 bar (435.11 psia), Soave-Redlich-Kwong K-values and enthalpies (code 3).
constexpr short Ids[4] = {2, 3, 4, 6};
constexpr float FeedFlows[4] = {40.0f, 30.0f, 20.0f, 10.0f};
constexpr double FeedT = 450.0;
constexpr double FeedP = 30.0 / 0.06894757293168;

/// The system component database of the build for the whole test program.
class SystemDatabase : public testing::Environment
{
public:
    void SetUp() override
    {
        auto& env = tav::compdb::environmentOverrides();
        const std::string prog = tav::programDirectory() + "/";
        env.system = prog;
        env.pool = env.work = env.job = tav::tempDirectory() + "/";
        env.caseCode.emplace(1, 'A');
        env.authority = 0;
        LoadCOMPDB();
    }
    void TearDown() override { DeleteCOMPDB(); }
};
[[maybe_unused]] testing::Environment* const database =
    testing::AddGlobalTestEnvironment(new SystemDatabase);

/// What the program does once at start: the program folder, the message file, the status line.
void startProgram()
{
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    ctalkmsg_startup();
    static int frame = 0;
    SetpVQXFrame(&frame);
}

void endProgram()
{
    SetpVQXFrame(nullptr);
    ctalkmsg_shutdown();
}

/// What the job start-up's caller does after talk_startup: the job's components from the system
/// database and the models' pre-calculation.
void loadJobComponents()
{
    dbase(0, -1);
}

/// Sum of the first n component flows of a stream record.
double componentSum(const SBUFFER& s, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += s.comp_flow[i];
    return sum;
}

/// The component flows of a stream record in an aligned array, as the flashes take them.
std::array<float, 200> flowsOf(const SBUFFER& s)
{
    std::array<float, 200> f {};
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = s.comp_flow[i];
    return f;
}

/// Outputs of one direct flash of the feed.
struct Direct
{
    std::array<float, 200> V {}, L {}, K {}, species {};
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, T = 0, P = 0;
};

class FlashJob : public testing::Test
{
protected:
    void SetUp() override
    {
        startProgram();
        dir = home.makeDir("FLJOB") + "/";
        talk_infile((dir + "FLJOB").c_str());
        talk_startup();
        nc = 4;
        std::copy(Ids, Ids + 4, idcom);
        modek = 3;
        modeh = 3;
        imms = 0;
        i3pf = 0;
        loadJobComponents();
        tav::resetModelAvailability();
        tav::headlessHost().clear();
    }
    void TearDown() override
    {
        talk_shutdown();
        tav::resetJobPaths();
        tav::resetModelAvailability();
        endProgram();
    }
    /// Feed stream 1 at 450 R and 435 psia, its enthalpy from a flash.
    void writeFeed()
    {
        SBUFFER s;
        Get_Stream_Rec(&s, 1);
        Direct d;
        float feed[200] = {};
        std::copy(FeedFlows, FeedFlows + 4, feed);
        ASSERT_EQ(MDL_tpflash(feed, 10.0, FeedT, FeedP, d.V.data(), d.L.data(), &d.Vt, &d.Lt, &d.Hv,
                              &d.Hl, &d.Ht, &d.vf, d.K.data(), &d.dH, d.species.data()),
                  0);
        for (int i = 0; i < 4; ++i)
            s.comp_flow[i] = feed[i];
        s.total_flow = 100.0f;
        s.temperature = float(FeedT);
        s.pressure = float(FeedP);
        s.vapor_fraction = d.vf;
        s.enthalpy = d.Ht;
        s.origin = s.temp_given = s.pres_given = s.flashed = 1;
        Put_Stream_Rec(&s, 1);
    }
    SBUFFER stream(short id) const
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        return s;
    }
    EBUFFER unit(short id) const
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e;
    }
    tav::test::TempHome home;
    std::string dir;
};

// ---------------------------------------------------------------------------------------------
// The flash unit in its eleven modes with one, two and three outlets.

struct ModeCase
{
    const char* name;
    int mode;
    int outlets;
};

std::vector<ModeCase> modeCases()
{
    static const char* const names[] = {"Adiabatic",   "VfP",         "TP",          "TDuty",
                                        "VfT",         "PDuty",       "IsentropicP", "IsentropicT",
                                        "WaterDewAtP", "WaterDewAtT", "Electrolyte"};
    std::vector<ModeCase> out;
    for (int m = 0; m <= 10; ++m)
        for (int n = 1; n <= 3; ++n)
            out.push_back({names[m], m, n});
    return out;
}

class FlashModes : public FlashJob, public testing::WithParamInterface<ModeCase>
{
};

TEST_P(FlashModes, OutletsMatchADirectFlashAndBalancesClose)
{
    const ModeCase c = GetParam();
    writeFeed();
    const SBUFFER feedRec = stream(1);
    float feed[200] = {};
    std::copy(FeedFlows, FeedFlows + 4, feed);
    const double hFeed = feedRec.enthalpy;

    // The given conditions of the mode and the direct flash that must give the same result.
    // Targets of the enthalpy and entropy modes come from a temperature-pressure flash at
    // 430 R and 300 psia, so that each mode has a solution to find.
    Direct target;
    ASSERT_EQ(MDL_tpflash(feed, hFeed, 430.0, 300.0, target.V.data(), target.L.data(), &target.Vt,
                          &target.Lt, &target.Hv, &target.Hl, &target.Ht, &target.vf,
                          target.K.data(), &target.dH, target.species.data()),
              0);
    float sFeed = 0.0f, sv = 0.0f, sl = 0.0f;
    {
        Direct f;
        (void)MDL_tpflash(feed, 10.0, FeedT, FeedP, f.V.data(), f.L.data(), &f.Vt, &f.Lt, &f.Hv,
                          &f.Hl, &f.Ht, &f.vf, f.K.data(), &f.dH, f.species.data());
        entropy(f.V.data(), FeedT, FeedP, 1, &sv);
        entropy(f.L.data(), FeedT, FeedP, 0, &sl);
        sFeed = sv + sl;
    }
    double p3 = 0, p4 = 0;
    Direct d;
    short st = 0;
    switch (c.mode) {
    case 10: // the electrolyte flash to the aqueous dew point at the lowest inlet pressure, from
             // the inlet temperature: without water, where the feed's liquid just vanishes
        d.T = float(FeedT);
        d.P = float(FeedP);
        st = E_Flash(7, feed, hFeed, 0.0, FeedP, &d.T, &d.P, d.V.data(), d.L.data(), &d.Vt, &d.Lt,
                     &d.Hv, &d.Hl, &d.Ht, &d.vf, d.K.data(), &d.dH, d.species.data());
        break;
    case 0:
        st = MDL_hspflash(feed, FeedP, hFeed, 0, FeedT, d.V.data(), d.L.data(), &d.Vt, &d.Lt, &d.T,
                          &d.Hv, &d.Hl, &d.Ht, d.K.data(), &d.vf, d.species.data());
        d.P = float(FeedP);
        break;
    case 1:
        p3 = 0.3;
        p4 = 300.0;
        st = MDL_vpflash(feed, p3, p4, hFeed, FeedT, 0, d.V.data(), d.L.data(), &d.Vt, &d.Lt, &d.T,
                         &d.Hv, &d.Hl, &d.Ht, d.K.data(), &d.dH, d.species.data());
        d.P = float(p4);
        d.vf = float(p3);
        break;
    case 2:
        p3 = 430.0;
        p4 = 300.0;
        d = target;
        d.T = float(p3);
        d.P = float(p4);
        break;
    case 3:
        p3 = 430.0;
        p4 = target.Ht - hFeed;
        st = hstflash(feed, p3, hFeed + p4, 0, FeedP, d.V.data(), d.L.data(), &d.Vt, &d.Lt, &d.P,
                      &d.Hv, &d.Hl, &d.Ht, d.K.data(), &d.vf, d.species.data());
        d.T = float(p3);
        break;
    case 4:
        p3 = 0.3;
        p4 = 430.0;
        st = vtflash(feed, p3, p4, hFeed, FeedP, 0, d.V.data(), d.L.data(), &d.Vt, &d.Lt, &d.P,
                     &d.Hv, &d.Hl, &d.Ht, d.K.data(), &d.dH, d.species.data());
        d.T = float(p4);
        d.vf = float(p3);
        break;
    case 5:
        p3 = 300.0;
        p4 = target.Ht - hFeed;
        st = MDL_hspflash(feed, p3, hFeed + p4, 0, FeedT, d.V.data(), d.L.data(), &d.Vt, &d.Lt,
                          &d.T, &d.Hv, &d.Hl, &d.Ht, d.K.data(), &d.vf, d.species.data());
        d.P = float(p3);
        break;
    case 6:
        p3 = 150.0;
        st = MDL_hspflash(feed, p3, sFeed, 1, FeedT, d.V.data(), d.L.data(), &d.Vt, &d.Lt, &d.T,
                          &d.Hv, &d.Hl, &d.Ht, d.K.data(), &d.vf, d.species.data());
        d.P = float(p3);
        break;
    case 7:
        p3 = 430.0;
        st = hstflash(feed, p3, sFeed, 1, FeedP, d.V.data(), d.L.data(), &d.Vt, &d.Lt, &d.P, &d.Hv,
                      &d.Hl, &d.Ht, d.K.data(), &d.vf, d.species.data());
        d.T = float(p3);
        break;
    case 8: // no water in the feed: the dew point of the feed at the pressure, no water's
        p3 = 300.0;
        st = MDL_vpflash(feed, 1.0, p3, hFeed, FeedT, 0, d.V.data(), d.L.data(), &d.Vt, &d.Lt, &d.T,
                         &d.Hv, &d.Hl, &d.Ht, d.K.data(), &d.dH, d.species.data());
        d.P = float(p3);
        d.vf = 1.0f;
        break;
    case 9:
        p3 = 430.0;
        st = vtflash(feed, 1.0, p3, hFeed, FeedP, 0, d.V.data(), d.L.data(), &d.Vt, &d.Lt, &d.P,
                     &d.Hv, &d.Hl, &d.Ht, d.K.data(), &d.dH, d.species.data());
        d.T = float(p3);
        d.vf = 1.0f;
        break;
    default:
        break;
    }
    ASSERT_EQ(st, 0) << "the direct flash of mode " << c.mode << " converges";
    tav::resetModelAvailability();

    short conns[14] = {1};
    for (int k = 0; k < c.outlets; ++k)
        conns[k + 1] = short(-(2 + k));
    ASSERT_EQ(Install_UOP(1, 4, conns), 0);
    EBUFFER e = unit(1);
    e.params[1] = float(c.mode);
    e.params[2] = float(p3);
    e.params[3] = float(p4);
    Put_Unit_Rec(&e, 1);

    short none[1] = {0};
    Run_Simulation(none, 0, 0);
    e = unit(1);

    // The job holds no water: a water dew point is none, and the feed's own dew point (the
    // direct flash above) is no answer of the unit; it fails by name, its outlets not calculated.
    if (c.mode == 8 || c.mode == 9) {
        EXPECT_EQ(+e.run_error, -5802) << tav::lastRunReport();
        for (int k = 0; k < c.outlets; ++k) {
            const SBUFFER o = stream(short(2 + k));
            EXPECT_EQ(+o.total_flow, 0.0f) << "outlet " << k + 1 << " not calculated";
            EXPECT_EQ(+o.temperature, 0.0f) << "outlet " << k + 1 << " not calculated";
        }
        return;
    }
    EXPECT_EQ(+e.run_error, 0) << tav::lastRunReport();

    // Outlets against the direct flash.
    const double tTol = 0.05, relTol = 2e-3;
    auto near = [&](double got, double want, const char* what, int k) {
        EXPECT_NEAR(got, want, relTol * std::fabs(want) + 1e-3) << what << " of outlet " << k + 1;
    };
    std::vector<SBUFFER> out;
    for (int k = 0; k < c.outlets; ++k)
        out.push_back(stream(short(2 + k)));
    for (int k = 0; k < c.outlets; ++k) {
        EXPECT_NEAR(+out[std::size_t(k)].temperature, d.T, tTol) << "T of outlet " << k + 1;
        near(+out[std::size_t(k)].pressure, d.P, "P", k);
    }
    const float* vapour = d.V.data();
    const float* liquid = d.L.data();
    if (c.outlets == 1) {
        for (int i = 0; i < 4; ++i)
            near(+out[0].comp_flow[i], FeedFlows[i], "component flow", 0);
        EXPECT_NEAR(+out[0].vapor_fraction, d.vf, 2e-3);
        near(+out[0].enthalpy, d.Ht, "enthalpy", 0);
    } else {
        const std::size_t liquidOutlet = c.outlets == 2 ? 1 : 2;
        for (int i = 0; i < 4; ++i) {
            near(+out[0].comp_flow[i], vapour[i], "vapour component flow", 0);
            near(+out[liquidOutlet].comp_flow[i], liquid[i], "liquid component flow",
                 int(liquidOutlet));
        }
        EXPECT_EQ(+out[0].vapor_fraction, 1.0f);
        EXPECT_EQ(+out[liquidOutlet].vapor_fraction, 0.0f);
        if (c.outlets == 3) {
            EXPECT_EQ(+out[1].total_flow, 0.0f) << "no second liquid without its options";
        }
    }

    // Mass balance per component and enthalpy balance with the duty of parameter 5.
    double hOut = 0.0;
    for (int i = 0; i < 4; ++i) {
        double f = 0.0;
        for (const SBUFFER& s : out)
            f += s.comp_flow[i];
        EXPECT_NEAR(f, FeedFlows[i], 1e-4 * FeedFlows[i]) << "component " << i + 1;
    }
    double total = 0.0;
    for (const SBUFFER& s : out) {
        hOut += s.enthalpy;
        total += s.total_flow;
        EXPECT_NEAR(+s.total_flow, componentSum(s, 4), 1e-4 * (s.total_flow + 1e-3));
    }
    EXPECT_NEAR(total, 100.0, 1e-3);
    // The outlets reach the printed duty to a thousandth of it, the round-off of the feed's
    // single-precision enthalpy (-4.3 MMBtu/h) and 0.1 Btu/lbmol of the 100 lbmol/h: never to a
    // share of the feed's enthalpy, whose zero is arbitrary (a thousandth of it hid outlets that
    // missed a duty of -21,058 Btu/h by 923).
    const double duty = e.params[4];
    EXPECT_NEAR(hOut, hFeed + duty, 1e-3 * std::fabs(duty) + 2e-6 * std::fabs(hFeed) + 10.0)
        << "enthalpy balance";
    if (c.mode == 0) {
        EXPECT_EQ(duty, 0.0);
    }
    if (c.mode == 3 || c.mode == 5) {
        EXPECT_NEAR(duty, p4, 1e-4 * std::fabs(p4) + 1e-3);
    }
    // The duty of modes 3 and 5 is that of the flash to 430 R and 300 psia: given one of them,
    // the drum finds the other.
    if (c.mode == 3) {
        EXPECT_NEAR(+out[0].pressure, 300.0, 0.05) << "pressure of the duty's flash";
    }
    if (c.mode == 5) {
        EXPECT_NEAR(+out[0].temperature, 430.0, 0.05) << "temperature of the duty's flash";
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(+e.params[49 + i], d.K[std::size_t(i)], 2e-3 * d.K[std::size_t(i)])
            << "K-value " << i + 1 << " in parameter " << 50 + i;
}

INSTANTIATE_TEST_SUITE_P(AllModes,
                         FlashModes,
                         testing::ValuesIn(modeCases()),
                         [](const testing::TestParamInfo<ModeCase>& i) {
                             return std::string(i.param.name) + "_" +
                                    std::to_string(i.param.outlets) + "Outlets";
                         });

TEST_F(FlashJob, RunSendsItsOutcomeAndKeepsTheLastSnapshot)
{
    writeFeed();
    ASSERT_EQ(Install_UOP(1, 4, std::array<short, 14> {1, -2, -3}.data()), 0);
    EBUFFER e = unit(1);
    // A TP drum at the feed's own conditions, given: a 0 would be filled in with a warning.
    e.params[1] = 2.0f;
    e.params[2] = float(FeedT);
    e.params[3] = float(FeedP);
    Put_Unit_Rec(&e, 1);
    std::vector<std::pair<unsigned, long>> events;
    tav::setMessageSink([&](unsigned m, long, long l) { events.emplace_back(m, l); });
    const unsigned converge =
        tav::registerWindowMessage("UWM_CONVERGE_EVENT-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}");

    TakeSnapShotBeforeRun = 1;
    short none[1] = {0};
    Run_Simulation(none, 0, 0);
    EXPECT_EQ(HasLastSnapShot, 1);
    EXPECT_TRUE(tav::fileExists(dir + "FLJOB_Last.EQS"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, converge);
    EXPECT_EQ(events[0].second, 1) << "no recycle loops: converged";

    // Nothing selected: the recycles command runs nothing and sends nothing.
    VQXSimRunRecycles();
    EXPECT_EQ(events.size(), 1u);
    // Refused in a dynamic mode.
    Dynamics = 1;
    EXPECT_EQ(dorov(none, 0, 0), 0);
    Dynamics = 0;
    EXPECT_EQ(events.size(), 1u);
    tav::setMessageSink(nullptr);

    EXPECT_EQ(ShowRunTimeMessage().find("Equip."), std::string::npos) << "no unit has a status";
}

int dataBoxRefreshes = 0;

TEST_F(FlashJob, TraceFileTimingAndDataBoxesOfARun)
{
    writeFeed();
    ASSERT_EQ(Install_UOP(1, 4, std::array<short, 14> {1, -2, -3}.data()), 0);
    EBUFFER e = unit(1);
    e.params[1] = 2.0f; // TP drum
    e.params[2] = 430.0f;
    e.params[3] = 300.0f;
    Put_Unit_Rec(&e, 1);

    // The outcome is sent: the main window's answer is awaited before the run goes on.
    long sent = -1, asked = -1;
    const unsigned converge =
        tav::registerWindowMessage("UWM_CONVERGE_EVENT-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}");
    tav::setMessageHandler([&](unsigned m, long w, long l) -> long {
        if (m == converge)
            sent = l;
        if (m == 1024 + 26) // the main window's request for simulation data
            asked = w;
        return 0;
    });
    ReqSimData(7);
    EXPECT_EQ(asked, 7);
    dataBoxRefreshes = 0;
    pFcnRefreshDataBoxes = [] { ++dataBoxRefreshes; };
    debug_file = 1;
    IPerformMonitor = 3;
    DataBoxRun = 1;
    no_breaks = 1; // no viewer for the trace file
    short none[1] = {0};
    Run_Simulation(none, 0, 0);
    no_breaks = 0;
    debug_file = 0;
    IPerformMonitor = 0;
    DataBoxRun = 0;
    pFcnRefreshDataBoxes = nullptr;
    tav::setMessageHandler(nullptr);

    EXPECT_EQ(sent, 1);
    EXPECT_EQ(dataBoxRefreshes, 1);
    EXPECT_EQ(trace_file, nullptr);
    EXPECT_EQ(spec_file, 0);
    EXPECT_EQ(+unit(1).run_error, 0);
    std::string trace;
    ASSERT_TRUE(tav::readFile(dir + "RunInfo.doc", trace));
    // The unit's account: its property calls (the TP drum flashes at least once) and its time,
    // then the run's duration.
    const auto at = trace.find("Calc. unit    1 FLAS");
    ASSERT_NE(at, std::string::npos) << trace;
    const auto calls = trace.find("nTpflashCall = ", at);
    ASSERT_NE(calls, std::string::npos) << trace;
    EXPECT_GE(std::atoi(trace.c_str() + calls + 15), 1) << trace;
    const auto duration = trace.find("Run_Simulation Duration ", at);
    ASSERT_NE(duration, std::string::npos) << trace;
    const double seconds = std::atof(trace.c_str() + duration + 24);
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 60.0);

    // Without the trace setting no file is written and nothing is timed.
    tav::deleteFile(dir + "RunInfo.doc");
    Run_Simulation(none, 0, 0);
    EXPECT_FALSE(tav::fileExists(dir + "RunInfo.doc"));
}

/// The job's calculation-sequence file as 253 entries; empty when it is missing or short.
std::vector<short> readSequenceFile(const std::string& path)
{
    std::string bytes;
    std::vector<short> out(253, 0);
    if (tav::readFile(path, bytes) && bytes.size() == 506)
        std::memcpy(out.data(), bytes.data(), 506);
    return out;
}

short pickedOnFlowsheet(short* ids, short max)
{
    if (max < 1)
        return 0;
    ids[0] = 1;
    return 1;
}

TEST_F(FlashJob, CalculationSequenceFormRunsTheListedUnits)
{
    writeFeed();
    ASSERT_EQ(Install_UOP(1, 4, std::array<short, 14> {1, -2, -3}.data()), 0);
    EBUFFER e = unit(1);
    e.params[1] = 2.0f; // TP drum at 430 R and 300 psia
    e.params[2] = 430.0f;
    e.params[3] = 300.0f;
    Put_Unit_Rec(&e, 1);
    const std::string rcn = dir + "FLJOB.RCN";
    auto& forms = tav::headlessFormRunner();

    // An older job's list of the right length becomes the new list; a cancelled form runs
    // nothing but keeps the list.
    std::vector<short> rcs(53, 0);
    rcs[1] = 1;
    ASSERT_TRUE(tav::writeFileAtomic(dir + "FLJOB.RCS",
                                     std::string(reinterpret_cast<const char*>(rcs.data()), 106)));
    forms.clear();
    forms.queue({"RUNCALC", {}, 0});
    EXPECT_EQ(RunCalcSequence(), 1);
    ASSERT_EQ(forms.shown().size(), 1u);
    EXPECT_EQ(readSequenceFile(rcn)[2], 1);
    EXPECT_EQ(readSequenceFile(rcn)[3], 1);
    EXPECT_EQ(+stream(2).total_flow + stream(3).total_flow, 0.0f) << "nothing ran";

    // Zeros and negative entries between the units are dropped; the list is stored compacted
    // and run.
    forms.clear();
    forms.queue({"RUNCALC", {{7004, "0"}, {7005, "-5"}, {7006, "1"}, {7007, "0"}}, 1});
    EXPECT_EQ(RunCalcSequence(), 0);
    std::vector<short> stored = readSequenceFile(rcn);
    EXPECT_EQ(stored[0], 0);
    EXPECT_EQ(stored[2], 1);
    EXPECT_EQ(stored[3], 1);
    EXPECT_EQ(stored[4], 0);
    EXPECT_EQ(stored[5], 0);
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(stream(2).total_flow + stream(3).total_flow, 100.0, 1e-3);
    EXPECT_NEAR(+stream(3).temperature, 430.0, 0.01);

    // Picked on the flowsheet: the selection replaces the typed list.
    pFcnSelUop = pickedOnFlowsheet;
    forms.clear();
    forms.queue({"RUNCALC", {{7001, "1"}, {7004, "7"}, {7005, "8"}}, 1});
    EXPECT_EQ(RunCalcSequence(), 0);
    pFcnSelUop = nullptr;
    stored = readSequenceFile(rcn);
    EXPECT_EQ(stored[0], 1) << "the form's choice is kept with the list";
    EXPECT_EQ(stored[2], 1);
    EXPECT_EQ(stored[3], 1);
    EXPECT_EQ(stored[4], 0);

    // Refused in a dynamic mode before the form is shown.
    forms.clear();
    Dynamics = 1;
    EXPECT_EQ(RunCalcSequence(), 1);
    Dynamics = 0;
    EXPECT_TRUE(forms.shown().empty());
    forms.clear();
}

TEST(CalculationSequenceForm, EveryEntryOfTheListHasItsControl)
{
    // The form binds the choice to pick on the flowsheet (entry 0, long 7001), shows the count
    // (entry 2) and has one field for each of the 250 units (entries 3 to 252, longs 7004-7253).
    tav::FormDocument doc;
    std::string error;
    ASSERT_TRUE(tav::readFormDocument(TAV_PROGRAM_DIR "/RUNCALC.my", doc, error)) << error;
    std::vector<int> bound;
    std::function<void(const std::vector<tav::FormItem>&)> walk =
        [&](const std::vector<tav::FormItem>& items) {
            for (const auto& item : items) {
                if (item.tag == "field" || item.tag == "check")
                    bound.push_back(item.intAttr("valueId"));
                walk(item.children);
            }
        };
    walk(doc.items);
    std::vector<int> expected = {7001, 7003};
    for (int id = 7004; id <= 7253; ++id)
        expected.push_back(id);
    EXPECT_EQ(bound, expected);
}

TEST_F(FlashJob, ShortSequenceFilesAreReadAsEmpty)
{
    // A damaged list (too short) and an older list of the wrong length give an empty list.
    ASSERT_TRUE(tav::writeFileAtomic(dir + "FLJOB.RCN", std::string(100, '\x01')));
    auto& forms = tav::headlessFormRunner();
    forms.clear();
    forms.queue({"RUNCALC", {}, 1});
    EXPECT_EQ(RunCalcSequence(), 1) << "no units: nothing to run";
    EXPECT_EQ(readSequenceFile(dir + "FLJOB.RCN"), std::vector<short>(253, 0));

    tav::deleteFile(dir + "FLJOB.RCN");
    std::vector<short> rcs(60, 0);
    rcs[1] = 1;
    ASSERT_TRUE(tav::writeFileAtomic(dir + "FLJOB.RCS",
                                     std::string(reinterpret_cast<const char*>(rcs.data()), 120)));
    forms.clear();
    forms.queue({"RUNCALC", {}, 1});
    EXPECT_EQ(RunCalcSequence(), 1);
    EXPECT_EQ(readSequenceFile(dir + "FLJOB.RCN")[3], 0);
    forms.clear();
}

// ---------------------------------------------------------------------------------------------
// A job written by tavjob: three flashes in series and a polymer reactor that this build cannot
// calculate.

class WrittenJob : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        startProgram();
        folder = home.makeDir("jobs") + "/SERIES";
        const std::string description = home.writeFile(
            "series.txt",
            "# three flash drums in series, numbered against their order, and a reactor\n"
            "job SERIES\n"
            "components 2 3 4 6\n"
            "model 3 3\n"
            "stream 1 T 250K P 30bar flows 40 30 20 10\n"
            "unit 3 FLAS in 1 out 2 3 label FIRST set 2=2 3=430 4=300\n"
            "unit 1 FLAS in 3 out 4 5 label SECOND set 2=1 3=0.3 4=150\n"
            "unit 2 FLAS in 5 out 6 7 label THIRD set 2=5 3=60 4=0\n"
            "unit 4 PLMR in 2 out 8 label REACTOR set 3=400\n");
        const std::string tool = TAV_PROGRAM_DIR "/tavjob";
        ASSERT_TRUE(tav::fileExists(tool));
        const std::string command =
            "\"" + tool + "\" \"" + description + "\" \"" + folder + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
        open();
    }
    void TearDown() override
    {
        talk_shutdown();
        tav::resetJobPaths();
        endProgram();
    }
    void open()
    {
        talk_infile((folder + "/SERIES").c_str());
        talk_startup();
        loadJobComponents();
    }
    /// Everything the job's files hold, as read: settings, components and records.
    struct Snapshot
    {
        short nc = 0, modek = 0, modeh = 0, iver = 0, ifreq = 0;
        std::vector<short> idcom;
        std::int32_t loopmax = 0;
        float ttol = 0, ftol = 0, flash_tol = 0;
        std::vector<std::string> streams, units;
    };
    static Snapshot snapshot()
    {
        Snapshot s;
        s.nc = nc;
        s.modek = modek;
        s.modeh = modeh;
        s.iver = iver;
        s.ifreq = ifreq;
        s.idcom.assign(idcom, idcom + nc);
        s.loopmax = loopmax;
        s.ttol = ttol;
        s.ftol = ftol;
        s.flash_tol = flash_tol;
        std::vector<short> ids(32000);
        const short ns = GetAllStreamIDs(ids.data());
        for (short i = 0; i < ns; ++i) {
            SBUFFER b;
            Get_Stream_Rec(&b, ids[std::size_t(i)]);
            s.streams.emplace_back(reinterpret_cast<const char*>(&b), sizeof b);
        }
        const short nu = GetAllUnitIDs(ids.data());
        for (short i = 0; i < nu; ++i) {
            EBUFFER b;
            Get_Unit_Rec(&b, ids[std::size_t(i)]);
            s.units.emplace_back(reinterpret_cast<const char*>(&b), sizeof b);
        }
        return s;
    }
    SBUFFER stream(short id) const
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        return s;
    }
    EBUFFER unit(short id) const
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e;
    }
    tav::test::TempHome home;
    std::string folder;
};

TEST_F(WrittenJob, RunsInCalculationOrderAndReadsBackEqual)
{
    // The job as the tool wrote it.
    EXPECT_EQ(iver, 564);
    ASSERT_EQ(nc, 4);
    EXPECT_EQ(idcom[3], 6);
    EXPECT_EQ(modek, 3);
    EXPECT_EQ(+unit(3).type, 4);
    EXPECT_EQ(+unit(4).type, 62);

    short given[32000] = {};
    short order[32000] = {};
    Order(given, order);
    // Each sweep takes the units whose inlets are known in ascending id order: the reactor can
    // follow the first drum at once, the second and third drums come in the next sweep.
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(order[1], 4);
    EXPECT_EQ(order[2], 1);
    EXPECT_EQ(order[3], 2);

    tav::headlessHost().clear();
    short none[1] = {0};
    Run_Simulation(none, 0, 0);

    // The units ran in calculation order, the status line says.
    std::vector<int> calculated;
    for (const std::string& line : tav::headlessHost().log()) {
        const auto at = line.find("Calc. unit");
        if (at != std::string::npos)
            calculated.push_back(std::atoi(line.c_str() + at + 10));
    }
    ASSERT_GE(calculated.size(), 4u);
    EXPECT_EQ(calculated, (std::vector<int> {3, 4, 1, 2}));

    // Each drum against a direct flash of what reached it.
    for (short u : {3, 1, 2})
        EXPECT_EQ(+unit(u).run_error, 0) << "unit " << u << "\n" << tav::lastRunReport();
    auto directTP = [](const SBUFFER& in, double T, double P, Direct& d) {
        auto flows = flowsOf(in);
        (void)MDL_tpflash(flows.data(), in.enthalpy, T, P, d.V.data(), d.L.data(), &d.Vt, &d.Lt,
                          &d.Hv, &d.Hl, &d.Ht, &d.vf, d.K.data(), &d.dH, d.species.data());
    };
    Direct first;
    SBUFFER feed = stream(1);
    directTP(feed, 430.0, 300.0, first);
    EXPECT_NEAR(+stream(3).total_flow, first.Lt, 2e-3 * first.Lt);
    EXPECT_NEAR(+stream(2).total_flow, first.Vt, 2e-3 * first.Vt);
    EXPECT_NEAR(+stream(3).temperature, 430.0, 0.01);

    Direct second;
    SBUFFER liquid = stream(3);
    auto liquidFlows = flowsOf(liquid);
    ASSERT_EQ(MDL_vpflash(liquidFlows.data(), 0.3, 150.0, liquid.enthalpy, 430.0, 0,
                          second.V.data(), second.L.data(), &second.Vt, &second.Lt, &second.T,
                          &second.Hv, &second.Hl, &second.Ht, second.K.data(), &second.dH,
                          second.species.data()),
              0);
    EXPECT_NEAR(+stream(4).temperature, second.T, 0.05);
    EXPECT_NEAR(stream(4).total_flow / liquid.total_flow, 0.3, 1e-3);

    // The third drum: adiabatic at 60 psia; its outlets carry exactly the enthalpy it received.
    const SBUFFER in3 = stream(5), v3 = stream(6), l3 = stream(7);
    EXPECT_NEAR(v3.enthalpy + l3.enthalpy, +in3.enthalpy, 1e-4 * std::fabs(+in3.enthalpy) + 1.0);
    EXPECT_NEAR(v3.total_flow + l3.total_flow, +in3.total_flow, 1e-4 * in3.total_flow);
    EXPECT_FLOAT_EQ(+v3.pressure, 60.0f);
    EXPECT_LT(+v3.temperature, +stream(4).temperature) << "the expansion cools";

    // The reactor is not available: its status and message, its outlet untouched.
    EXPECT_EQ(+unit(4).run_error, -4900);
    EXPECT_EQ(+stream(8).total_flow, 0.0f);
    char text[100] = {};
    Get_Stri(4900, text);
    ASSERT_GT(std::strlen(text), 10u);
    EXPECT_NE(tav::lastRunReport().find(text), std::string::npos) << tav::lastRunReport();

    // Written back by the job writer and read again: equal field by field.
    const Snapshot before = snapshot();
    talk_shutdown();
    open();
    const Snapshot after = snapshot();
    EXPECT_EQ(after.nc, before.nc);
    EXPECT_EQ(after.idcom, before.idcom);
    EXPECT_EQ(after.modek, before.modek);
    EXPECT_EQ(after.modeh, before.modeh);
    EXPECT_EQ(after.iver, 564);
    EXPECT_EQ(after.ifreq, before.ifreq);
    EXPECT_EQ(after.loopmax, before.loopmax);
    EXPECT_EQ(after.ttol, before.ttol);
    EXPECT_EQ(after.ftol, before.ftol);
    EXPECT_EQ(after.flash_tol, before.flash_tol);
    ASSERT_EQ(after.streams.size(), before.streams.size());
    for (std::size_t i = 0; i < before.streams.size(); ++i)
        EXPECT_EQ(after.streams[i], before.streams[i]) << "stream record " << i + 1;
    ASSERT_EQ(after.units.size(), before.units.size());
    for (std::size_t i = 0; i < before.units.size(); ++i)
        EXPECT_EQ(after.units[i], before.units[i]) << "unit record " << i + 1;
}

} // namespace

namespace {

TEST(JobTool, BadDescriptionNamesTheFileAndLine)
{
    tav::test::TempHome home;
    const std::string description =
        home.writeFile("bad.txt", "job BAD\ncomponents 2 3\nunit 1 FLAS in 1 out 2 set 2=x\n");
    const std::string errors = home.path() + "/errors.txt";
    const std::string command = "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" +
                                home.path() + "/BAD\" 2> \"" + errors + "\"";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::string text;
    tav::readFile(errors, text);
    EXPECT_NE(text.find("bad.txt, line 3"), std::string::npos) << text;
    EXPECT_NE(text.find("\"x\" is not a number"), std::string::npos) << text;
    EXPECT_FALSE(tav::directoryExists(home.path() + "/BAD")) << "nothing is written";
}

} // namespace
