// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The distillation tower in a dynamic run as a user runs it: the job written by tavjob with its
/// dynamic set-up ("dyncolumn") and schedule, solved in a steady run ("VQ5 <job> /R" in the
/// steady mode), switched to the dynamic mode as the run-mode choice does, and run again by
/// "VQ5 <job> /R"; its results read from the stream histories and the unit's files.
#include "columns/DynamicTower.h"

#include "columns/TowerWork.h"
#include "columns/tests/ColumnJobRun.h"
#include "columns/tests/DynamicColumnRun.h"
#include "compdb/PPDataBase.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StreamProperty.h"
#include "engine/thermo/Enthalpy.h"
#include "plots/ChartModel.h"
#include "plots/PlotCalls.h"
#include "services/StreamHistoryRecords.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/DcolmFiles.h"
#include "services/batch/DcolmHistory.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The system component database is opened for the whole test program by the tower tests.

/// One record of a stream history: time [h], total and component flows [lbmol/h].
using Point = tav::test::StreamHistoryPoint;

/// One stage of the tray profile "P" (rates).
using Stage = tav::test::TrayRecord;

/// Deethaniser of methane, ethane, propane and n-butane (SRK): the feed passes a ramp (unit 1)
/// that sets its flow from the time table, then enters stage 3 of a 6-stage tower (unit 2) with
/// a total condenser at reflux ratio 2.5, the bottoms target given and 10 lbmol/h drawn from the
/// liquid of stage 4 (outlet stream 5). The tower holds 2 lbmol
/// in its condenser, 1 lbmol on each tray and 5 lbmol in its reboiler.
std::string
job(double before, double after, double bottoms, double step, double length, int every = 1)
{
    char text[1200];
    std::snprintf(text, sizeof text,
                  "components 2 3 4 6\nmodel 3 3\n"
                  "stream 1 T 560 P 410 flows %g %g %g %g\n"
                  "unit 1 RAMP in 1 out 4 set 2=1 3=5 5=1 6=0 11=0 12=1 13=10000 31=%g 32=%g "
                  "33=%g\n"
                  "unit 2 TOWR in 4 out 2 3 5 set 2=6 3=3 8=4 12=400 13=5 14=5 15=0 16=1 "
                  "17=2.5 21=4 22=%g 28=-2 32=10\n"
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles record %d\n"
                  "dynamic\nsegment %g step %g\nrecord streams 2 3 4 5\n",
                  0.05 * before, 0.25 * before, 0.4 * before, 0.3 * before, before, after, after,
                  bottoms, every, length, step);
    return text;
}

class DynamicTower : public tav::test::ColumnJobRun
{
protected:
    DynamicTower()
        : ColumnJobRun("DTWR", "TAV_DTOWER_LOG")
    {}
    std::string folder(const std::string& name) const { return m_home.path() + "/jobs/" + name; }
    /// Writes the job with tavjob.
    void write(const std::string& name, const std::string& description)
    {
        m_home.makeDir("windows");
        m_home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        tav::createDirectory(m_home.path() + "/jobs");
        tav::createDirectory(folder(name));
        const std::string file =
            m_home.writeFile(name + ".txt", "job " + name + "\n" + description);
        ASSERT_TRUE(tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", file, folder(name)}, "/dev/null", m_home.path())))
            << description;
    }
    /// "VQ5 <job> /R"; the exit status, the output in m_log.
    int vq5(const std::string& name)
    {
        close();
        const std::string out = m_home.path() + "/vq5.log";
        const int raw = tav::test::runWaited(
            {TAV_PROGRAM_DIR "/VQ5", "/R", folder(name) + "/" + name}, out, m_home.path());
        m_log.clear();
        tav::readFile(out, m_log);
        if (std::getenv("TAV_DTOWER_LOG"))
            std::printf("%s\n", m_log.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -2;
    }
    void openJob(const std::string& name)
    {
        close();
        talk_infile((folder(name) + "/" + name).c_str());
        talk_startup();
        dbase(0, -1);
        m_open = true;
    }
    void close()
    {
        if (m_open)
            talk_shutdown();
        m_open = false;
    }
    /// The run mode of the job, as the run-mode choice sets it and the job keeps it.
    void setMode(const std::string& name, short dynamics)
    {
        openJob(name);
        Dynamics = dynamics;
        system_time = 0.0f;
        close();
    }
    /// The job solved steady, then run dynamic; the dynamic run's exit status.
    int steadyThenDynamic(const std::string& name, const std::string& description)
    {
        write(name, description);
        setMode(name, 0);
        EXPECT_EQ(vq5(name), 0) << m_log;
        setMode(name, 1);
        return vq5(name);
    }
    /// What a job's steady tower (unit 2) gives: its reflux [lbmol/h and lb/h], products
    /// [lbmol/h], duties [Btu/h] and profile.
    struct SteadyTower
    {
        double L = 0, mass = 0, D = 0, B = 0, Qc = 0, Qr = 0;
        std::vector<tav::test::TrayRecord> profile;
    };
    SteadyTower solveSteady(const std::string& name, const std::string& description)
    {
        SteadyTower t;
        write(name, description);
        setMode(name, 0);
        EXPECT_EQ(vq5(name), 0) << m_log;
        openJob(name);
        t.L = param(2, 111);
        t.mass = param(2, 112);
        t.D = stream(2).total_flow;
        t.B = stream(3).total_flow;
        t.Qc = param(2, 40);
        t.Qr = param(2, 41);
        t.profile = tav::test::trayProfile(2, nc);
        close();
        return t;
    }
    static std::vector<Point> history(short stream) { return tav::test::streamHistory(stream); }
    /// Column 2 of the open job has settled to the steady column `target` with its products d
    /// and b: stage temperatures within 0.01 R, the last recorded products (streams 2 and 3)
    /// within 1e-3 lbmol/h.
    static void
    expectSettledTo(const std::vector<Stage>& target, const SBUFFER& d, const SBUFFER& b)
    {
        const std::vector<Stage> end = profile(2);
        ASSERT_EQ(end.size(), target.size());
        for (std::size_t j = 0; j < end.size(); ++j)
            EXPECT_NEAR(end[j].T, target[j].T, 0.01) << "stage " << j + 1;
        const auto top = history(2), bottom = history(3);
        ASSERT_FALSE(top.empty());
        ASSERT_FALSE(bottom.empty());
        EXPECT_NEAR(top.back().flow, d.total_flow, 1e-3);
        EXPECT_NEAR(bottom.back().flow, b.total_flow, 1e-3);
        for (int i = 0; i < nc; ++i) {
            EXPECT_NEAR(top.back().comps[std::size_t(i)], d.comp_flow[i], 1e-3) << i;
            EXPECT_NEAR(bottom.back().comps[std::size_t(i)], b.comp_flow[i], 1e-3) << i;
        }
    }
    static std::vector<Stage> profile(short unit) { return tav::test::trayProfile(unit, nc); }
    /// The six-stage column 2 ended with its top pressure moved off the given one and written to
    /// parameter `top`, the condenser's and the column's 5 psi drops kept.
    static void expectFloatingTop(double given, short top)
    {
        const std::vector<Stage> end = profile(2);
        ASSERT_EQ(end.size(), 6u);
        EXPECT_GT(std::fabs(end[0].P - given), 0.5) << "the top pressure floats";
        EXPECT_NEAR(param(2, top), end[0].P, 1e-3);
        EXPECT_NEAR(end[1].P - end[0].P, 5.0, 1e-3);
        EXPECT_NEAR(end[5].P - end[1].P, 5.0, 1e-3);
    }
    /// The top records of the column's own history "$DCHIS" (one a recorded time): time,
    /// reflux ratio, condenser duty, reflux and distillate.
    static std::vector<tav::dcolm::HistoryRecord> columnHistory(short unit)
    {
        std::vector<tav::dcolm::HistoryRecord> top;
        for (const tav::dcolm::HistoryRecord& r : historyRecords(unit))
            if (r.kind == tav::dcolm::HistoryTop)
                top.push_back(r);
        return top;
    }
    /// Every record of the column's history "$DCHIS".
    static std::vector<tav::dcolm::HistoryRecord> historyRecords(short unit)
    {
        return tav::test::columnHistoryRecords(unit, nc);
    }
    static std::vector<tav::dcolm::StageHoldup> holdups(short unit, int nstage)
    {
        return tav::test::stageHoldups(unit, nstage);
    }
    /// The holdups of column 2 (2, 1, 1, 1, 1 and 5 lbmol) kept by every 1-min step of the run,
    /// and changed by what entered less what left, component by component: the sum over the
    /// steps of (feed - outlets) x the step against the holdups at the end (holdup file and the
    /// end profile's liquid) less those at the start (the start profile's liquids).
    static void expectHoldupBalance(const std::vector<Point>& feed,
                                    const std::vector<const std::vector<Point>*>& outlets,
                                    const std::vector<Stage>& start,
                                    const std::vector<Stage>& end)
    {
        const double dt = 1.0 / 60.0;
        const auto held = holdups(2, 6);
        ASSERT_EQ(held.size(), 6u);
        ASSERT_EQ(start.size(), 6u);
        ASSERT_EQ(end.size(), 6u);
        const double given[6] = {2, 1, 1, 1, 1, 5};
        for (int i = 0; i < nc; ++i) {
            double net = 0;
            for (std::size_t k = 1; k < feed.size(); ++k) {
                net += double(feed[k].comps[std::size_t(i)]) * dt;
                for (const std::vector<Point>* o : outlets)
                    net -= double((*o)[k].comps[std::size_t(i)]) * dt;
            }
            double change = 0;
            for (std::size_t j = 0; j < 6; ++j) {
                change += held[j].liquidMoles * end[j].l[std::size_t(i)] / sumOf(end[j].l);
                change -= given[j] * start[j].l[std::size_t(i)] / sumOf(start[j].l);
            }
            EXPECT_NEAR(change, net, 2e-4) << "component " << i;
        }
        for (std::size_t j = 0; j < 6; ++j)
            EXPECT_NEAR(held[j].liquidMoles, given[j], 1e-5 * given[j]) << "stage " << j + 1;
        EXPECT_NEAR(param(2, 133), 2.0, 1e-5) << "condenser holdup";
        EXPECT_NEAR(param(2, 137), 5.0, 1e-5) << "reboiler holdup";
    }
    /// Column 2's profile equals the steady one: every stage's temperature and component flows
    /// within 1e-4 (relative to the stage's total flow).
    static void expectSteadyProfile(const std::vector<Stage>& steady)
    {
        const std::vector<Stage> end = profile(2);
        ASSERT_EQ(end.size(), steady.size());
        for (std::size_t j = 0; j < end.size(); ++j) {
            EXPECT_NEAR(end[j].T, steady[j].T, 1e-4 * steady[j].T) << "stage " << j + 1;
            for (int i = 0; i < nc; ++i) {
                EXPECT_NEAR(end[j].l[std::size_t(i)], steady[j].l[std::size_t(i)],
                            1e-4 * sumOf(steady[j].l))
                    << "stage " << j + 1 << " component " << i;
                EXPECT_NEAR(end[j].v[std::size_t(i)], steady[j].v[std::size_t(i)],
                            1e-4 * sumOf(steady[j].v) + 1e-9)
                    << "stage " << j + 1 << " component " << i;
            }
        }
    }
    static double sumOf(const std::vector<double>& v)
    {
        double s = 0;
        for (double x : v)
            s += x;
        return s;
    }
    /// Column 2 of the job, with tray holdups from its tray hydraulics, started from its steady
    /// solution: it stays there, and every tray holds what the tray rating of the steady profile
    /// gives (not its figure of 1 lbmol); the condenser and the reboiler keep their figures.
    void expectHydraulicHoldups(const std::string& name, const std::string& d)
    {
        write(name, d);
        setMode(name, 0);
        ASSERT_EQ(vq5(name), 0) << m_log;
        openJob(name);
        const std::vector<Stage> steady = profile(2);
        std::vector<float> rated(6, 0.0f), drop(6, 0.0f), flood(6, 0.0f);
        ASSERT_EQ(HDP_Column(2, rated.data(), drop.data(), flood.data()), 0);
        close();
        setMode(name, 1);
        ASSERT_EQ(vq5(name), 0) << m_log;
        openJob(name);
        EXPECT_EQ(status(2), 0.0) << m_log;
        const std::vector<Stage> end = profile(2);
        ASSERT_EQ(end.size(), steady.size());
        for (std::size_t j = 0; j < end.size(); ++j)
            EXPECT_NEAR(end[j].T, steady[j].T, 1e-4 * steady[j].T) << "stage " << j + 1;
        const auto held = holdups(2, 6);
        ASSERT_EQ(held.size(), 6u);
        EXPECT_NEAR(held[0].liquidMoles, 2.0, 1e-5) << "the condenser's figure";
        EXPECT_NEAR(held[5].liquidMoles, 5.0, 1e-5) << "the reboiler's figure";
        for (std::size_t j = 1; j <= 4; ++j) {
            ASSERT_GT(rated[j], 0.0f) << "stage " << j + 1;
            EXPECT_GT(std::fabs(rated[j] - 1.0), 0.01) << "stage " << j + 1;
            EXPECT_NEAR(held[j].liquidMoles, rated[j], 1e-4 * rated[j]) << "stage " << j + 1;
        }
        close();
    }
    /// Under the flash model the content of column 2 (its stage holdups of 2, 1, 1, 1, 1 and 5
    /// lbmol at the start, the vapour `vapourStart` its stages' spaces hold then, and the
    /// liquid on its way from each stage to the one below) changes over the run of 1-min steps
    /// by what entered less what left (feed, distillate, bottoms and a recorded side product of
    /// stream 5), component by component,
    /// against the holdup file and the profiles at the start and the end. Returns what entered
    /// less what left in all.
    double expectFlashBalance(const std::vector<Stage>& start,
                              const std::vector<double>& vapourStart)
    {
        const std::vector<Stage> end = profile(2);
        const auto held = holdups(2, 6);
        const auto feed = history(4), top = history(2), bottom = history(3), side = history(5);
        EXPECT_EQ(held.size(), 6u);
        EXPECT_EQ(start.size(), 6u);
        EXPECT_EQ(end.size(), 6u);
        EXPECT_EQ(feed.size(), top.size());
        if (held.size() != 6 || start.size() != 6 || end.size() != 6 || feed.size() != top.size())
            return 0.0;
        const double dt = 1.0 / 60.0, given[6] = {2, 1, 1, 1, 1, 5};
        double grew = 0;
        for (int i = 0; i < nc; ++i) {
            double net = 0;
            for (std::size_t k = 1; k < top.size(); ++k)
                net += (double(feed[k].comps[std::size_t(i)]) - top[k].comps[std::size_t(i)] -
                        bottom[k].comps[std::size_t(i)] -
                        (k < side.size() ? side[k].comps[std::size_t(i)] : 0.0f)) *
                       dt;
            double change = 0;
            for (std::size_t j = 0; j < 6; ++j) {
                change += held[j].liquidMoles * end[j].l[std::size_t(i)] / sumOf(end[j].l);
                change -= given[j] * start[j].l[std::size_t(i)] / sumOf(start[j].l);
                if (held[j].vapourMoles > 0)
                    change += held[j].vapourMoles * end[j].v[std::size_t(i)] / sumOf(end[j].v);
                if (j < vapourStart.size() && vapourStart[j] > 0)
                    change -= vapourStart[j] * start[j].v[std::size_t(i)] / sumOf(start[j].v);
                if (j + 1 < 6) // the liquid on its way down
                    change += (end[j].l[std::size_t(i)] - start[j].l[std::size_t(i)]) * dt;
            }
            EXPECT_NEAR(change, net, 2e-4) << "component " << i;
            grew += net;
        }
        return grew;
    }
    /// The vapour [lbmol] that the vapour space of stage j (3 ft across, 2 ft high, none in the
    /// condenser) holds of the stage's vapour: its molar rate over its actual volume flow times
    /// the space.
    static double vapourInSpace(const Stage& s, std::size_t j)
    {
        if (j == 0)
            return 0.0;
        std::vector<float> v(200, 0.0f);
        for (int i = 0; i < nc; ++i)
            v[std::size_t(i)] = float(s.v[std::size_t(i)]);
        const double flow = Get_Stream_Property(v.data(), s.T, s.P, 1.0, 0.0, 32);
        return flow > 0 ? sumOf(s.v) / flow * VapourSpace : 0.0;
    }
    static constexpr double VapourSpace = 2 * 3.14159 * 9 / 4;
    /// Every stage of column 2 below its condenser holds the vapour its space holds of the end
    /// profile's vapour (within `tolerance`, relative), in the space's volume.
    static void expectSpacesHoldTheirVapour(double tolerance)
    {
        const std::vector<Stage> end = profile(2);
        const auto held = holdups(2, 6);
        ASSERT_EQ(held.size(), 6u);
        ASSERT_EQ(end.size(), 6u);
        EXPECT_EQ(held[0].vapourMoles, 0.0) << "no vapour space in the condenser";
        for (std::size_t j = 1; j < 6; ++j) {
            EXPECT_GT(held[j].vapourMoles, 0.1) << "stage " << j + 1;
            EXPECT_NEAR(held[j].vapourMoles, vapourInSpace(end[j], j),
                        tolerance * held[j].vapourMoles)
                << "stage " << j + 1;
            EXPECT_NEAR(held[j].vapourVolume, VapourSpace, 1e-3);
        }
    }
    /// The job solved steady and run dynamic, left open: the steady profile of column 2 it
    /// started from (empty when a run failed).
    std::vector<Stage> startProfileThenDynamic(const std::string& name,
                                               const std::string& description)
    {
        write(name, description);
        setMode(name, 0);
        EXPECT_EQ(vq5(name), 0) << m_log;
        openJob(name);
        const std::vector<Stage> start = profile(2);
        close();
        setMode(name, 1);
        EXPECT_EQ(vq5(name), 0) << m_log;
        openJob(name);
        EXPECT_EQ(status(2), 0.0) << m_log;
        return start;
    }
    std::string m_log;
};

double total(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x;
    return s;
}

} // namespace

// Started from its steady solution with its inputs unchanged, the tower stays there: every
// stage's temperature and flows after 50 steps of 0.5 min equal the steady profile within 1e-4
// (relative), the products at every step equal the steady products, and the same run in steps
// of 1 min gives the same outlet rates.
TEST_F(DynamicTower, UnchangedInputsKeepTheSteadySolution)
{
    write("STEADY", job(100, 100, 70, 0.5, 25));
    setMode("STEADY", 0);
    ASSERT_EQ(vq5("STEADY"), 0) << m_log;
    openJob("STEADY");
    const std::vector<Stage> steady = profile(2);
    ASSERT_EQ(steady.size(), 6u);
    const SBUFFER d0 = stream(2), b0 = stream(3);
    close();

    for (double step : {0.5, 1.0}) {
        const std::string name = step == 0.5 ? "HALF" : "ONE";
        ASSERT_EQ(steadyThenDynamic(name, job(100, 100, 70, step, 25)), 0) << m_log;
        openJob(name);
        EXPECT_EQ(status(2), 0.0) << m_log;
        expectSteadyProfile(steady);
        // The operation record "B": the last step's start and length, the condenser's heat
        // over the run (25 min at the steady duty) and the history records written.
        {
            B_OPER rec {};
            std::FILE* f = KVDIRfopen(2, "B", "rb");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(std::fread(&rec, sizeof rec, 1, f), 1u);
            std::fclose(f);
            EXPECT_NEAR(rec.elapsed, (25.0 - step) / 60.0, 1e-6);
            EXPECT_NEAR(rec.lastStep, step / 60.0, 1e-7);
            EXPECT_NEAR(rec.condHeat, param(2, 40) * 25.0 / 60.0, 1e-4 * std::fabs(param(2, 40)));
            EXPECT_NEAR(rec.lastCondQ, param(2, 40) * step / 60.0, 1e-4 * std::fabs(param(2, 40)));
            EXPECT_EQ(rec.historyCount, 2 * (int(25 / step) + 1)) << "a top and a bottom record";
        }
        const auto top = history(2), bottom = history(3), side = history(5);
        ASSERT_EQ(top.size(), std::size_t(25 / step + 1)) << m_log;
        ASSERT_EQ(side.size(), top.size());
        for (std::size_t k = 0; k < top.size(); ++k) {
            EXPECT_NEAR(top[k].flow, d0.total_flow, 1e-4 * d0.total_flow) << name << " " << k;
            EXPECT_NEAR(bottom[k].flow, b0.total_flow, 1e-4 * b0.total_flow) << name << " " << k;
            EXPECT_NEAR(side[k].flow, 10.0, 1e-4) << name << " " << k;
            EXPECT_NEAR(top[k].comps[1], d0.comp_flow[1], 1e-4 * d0.total_flow) << name << k;
        }
        close();
    }
}

// The feed steps from 100 to 110 lbmol/h within the first minute (the ramp's table), the
// bottoms target stays at 70 lbmol/h. After 60 min the tower has settled to the steady tower
// solved here for the new feed: stage temperatures within 1e-4 (relative) and products within
// 1e-3 lbmol/h. Over the run the holdups change by what entered less what left, component by
// component: the sum over the steps of (feed - distillate - bottoms) x the step against the
// holdups at the end (stage holdup file and the profile's liquid) less those at the start (2, 1
// and 5 lbmol of the steady profile's liquids).
TEST_F(DynamicTower, FeedStepSettlesToTheSteadySolutionOfTheNewFeed)
{
    write("NEW", job(110, 110, 70, 1, 60));
    setMode("NEW", 0);
    ASSERT_EQ(vq5("NEW"), 0) << m_log;
    openJob("NEW");
    const std::vector<Stage> target = profile(2);
    const SBUFFER dNew = stream(2), bNew = stream(3);
    close();

    write("STEP", job(100, 110, 70, 1, 60, 25));
    setMode("STEP", 0);
    ASSERT_EQ(vq5("STEP"), 0) << m_log;
    openJob("STEP");
    const std::vector<Stage> start = profile(2);
    close();
    setMode("STEP", 1);
    ASSERT_EQ(vq5("STEP"), 0) << m_log;
    openJob("STEP");
    EXPECT_EQ(status(2), 0.0);
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), target.size());
    ASSERT_EQ(start.size(), target.size());
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, target[j].T, 1e-4 * target[j].T) << "stage " << j + 1;
    const auto feed = history(4), top = history(2), bottom = history(3), side = history(5);
    ASSERT_EQ(top.size(), 61u) << m_log;
    ASSERT_EQ(feed.size(), top.size());
    ASSERT_EQ(bottom.size(), top.size());
    EXPECT_NEAR(feed.back().flow, 110.0, 1e-3);
    EXPECT_GT(std::fabs(start[2].T - target[2].T), 0.05) << "the feed step moves the column";
    EXPECT_NEAR(top.back().flow, dNew.total_flow, 1e-3);
    EXPECT_NEAR(bottom.back().flow, bNew.total_flow, 1e-3);
    ASSERT_EQ(side.size(), top.size());
    for (const Point& q : side)
        EXPECT_NEAR(q.flow, 10.0, 1e-4) << "the side draw at its target";
    for (int i = 0; i < nc; ++i) {
        EXPECT_NEAR(top.back().comps[std::size_t(i)], dNew.comp_flow[i], 1e-3) << i;
        EXPECT_NEAR(bottom.back().comps[std::size_t(i)], bNew.comp_flow[i], 1e-3) << i;
    }

    // The holdup balance.
    expectHoldupBalance(feed, {&top, &bottom, &side}, start, end);
    EXPECT_NEAR(param(2, 147), 60.0, 1e-6) << "steps taken";
    // The column's history every 25 steps and at the schedule's end: 0, 25, 50 and 60 min.
    const auto recorded = columnHistory(2);
    ASSERT_EQ(recorded.size(), 4u);
    const double minutes[4] = {0, 25, 50, 60};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(recorded[k].time * 60.0, minutes[k], 1e-3) << k;
    EXPECT_NEAR(recorded[3].x[5], dNew.total_flow, 1e-3) << "the top product";
    close();
}

// The same feed step from one job alone: written once by tavjob with "runmode dynamic from
// steady" and run once by "VQ5 /R", which solves the tower steady at the first feed (its time
// zero), then runs the schedule. After 60 min the tower is the steady tower of the new feed (a
// job of its own with "runmode steady"): stage temperatures within 0.01 R, products within 1e-3
// lbmol/h. A second "VQ5 /R" finds the schedule run and no steady run is made again; a steady
// start that fails starts no dynamic run.
TEST_F(DynamicTower, FeedStepRunsFromOneJobThroughItsSteadyStart)
{
    write("NEWFEED", job(110, 110, 70, 1, 60) + "runmode steady\n");
    ASSERT_EQ(vq5("NEWFEED"), 0) << m_log;
    EXPECT_EQ(m_log.find("DTime"), std::string::npos) << "a steady run";
    openJob("NEWFEED");
    EXPECT_EQ(Dynamics, 0);
    const std::vector<Stage> target = profile(2);
    const SBUFFER dNew = stream(2), bNew = stream(3);
    close();
    ASSERT_EQ(target.size(), 6u);

    write("ONEJOB", job(100, 110, 70, 1, 60) + "runmode dynamic from steady\n");
    ASSERT_EQ(vq5("ONEJOB"), 0) << m_log;
    EXPECT_NE(m_log.find("The steady run that gives the dynamic run its time zero"),
              std::string::npos)
        << m_log;
    EXPECT_EQ(m_log.find("does not fit"), std::string::npos) << m_log;
    openJob("ONEJOB");
    EXPECT_EQ(status(2), 0.0);
    EXPECT_EQ(Dynamics, 1);
    EXPECT_NEAR(system_time, 60.0f, 1e-3f);
    expectSettledTo(target, dNew, bNew);
    const auto feed = history(4), top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 61u) << m_log;
    // Time zero is the steady tower of the first feed: the products of 100 lbmol/h.
    EXPECT_NEAR(feed.front().flow, 100.0, 1e-3);
    EXPECT_NEAR(top.front().flow + bottom.front().flow + 10.0, 100.0, 1e-3);
    EXPECT_NEAR(feed.back().flow, 110.0, 1e-3);
    close();

    ASSERT_EQ(vq5("ONEJOB"), 0) << m_log;
    EXPECT_EQ(m_log.find("The steady run that gives"), std::string::npos) << m_log;
    openJob("ONEJOB");
    EXPECT_NEAR(system_time, 60.0f, 1e-3f);
    close();

    // A steady start that fails (150 lbmol/h of bottoms from 100 fed) starts no dynamic run:
    // the run fails, its time stays at zero and nothing is recorded.
    write("BADSTART", job(100, 110, 150, 1, 60) + "runmode dynamic from steady\n");
    EXPECT_NE(vq5("BADSTART"), 0) << m_log;
    EXPECT_NE(m_log.find("the dynamic run does not start"), std::string::npos) << m_log;
    EXPECT_EQ(m_log.find("DTime:    1.00"), std::string::npos) << m_log;
    openJob("BADSTART");
    EXPECT_EQ(system_time, 0.0f);
    EXPECT_TRUE(history(2).empty());
    EXPECT_LT(status(2), 0.0);
    close();
}

// The column's history at each recorded time: a top and a bottom record and one for each stage
// its operation record monitors (the liquid of stage 3, the vapour of stage 4; stage 9 is not
// in the column). At the end of the run the history, as the printout reads it, gives the
// tower's bottoms and its stage results.
TEST_F(DynamicTower, HistoryRecordsTheBottomAndTheMonitoredStages)
{
    write("HIST", job(100, 110, 70, 1, 10, 5));
    setMode("HIST", 0);
    ASSERT_EQ(vq5("HIST"), 0) << m_log;
    openJob("HIST");
    B_OPER monitored {};
    monitored.step = 1;
    monitored.histStage[0] = 3;
    monitored.histStage[1] = 4;
    monitored.histPhase[1] = 1;
    monitored.histStage[2] = 9;
    ASSERT_TRUE(tav::batch::writeStepRecord(2, 1, monitored));
    Dynamics = 1;
    system_time = 0.0f;
    close();
    ASSERT_EQ(vq5("HIST"), 0) << m_log;
    openJob("HIST");
    const auto all = historyRecords(2);
    ASSERT_EQ(all.size(), 12u) << "times 0, 5 and 10 min, four records each";
    const short kinds[4] = {tav::dcolm::HistoryTop, tav::dcolm::HistoryBottom,
                            tav::dcolm::HistoryStage, tav::dcolm::HistoryStage};
    for (std::size_t k = 0; k < all.size(); ++k) {
        EXPECT_EQ(all[k].kind, kinds[k % 4]) << k;
        EXPECT_NEAR(all[k].time * 60.0, 5.0 * double(k / 4), 1e-3) << k;
    }
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), 6u);
    const SBUFFER d = stream(2), b = stream(3);
    const auto& top = all[8];
    EXPECT_NEAR(top.x[0], double(nc), 0.0);
    EXPECT_NEAR(top.x[3], sumOf(end[0].l), 1e-4 * sumOf(end[0].l)) << "the reflux";
    EXPECT_NEAR(top.x[5], d.total_flow, 1e-4 * d.total_flow) << "the distillate";
    EXPECT_NEAR(top.x[7], end[0].T, 1e-3);
    const auto& bottom = all[9];
    EXPECT_NEAR(bottom.x[0], param(2, 41), 1e-4 * std::fabs(param(2, 41))) << "reboiler duty";
    EXPECT_NEAR(bottom.x[1], b.total_flow, 1e-4 * b.total_flow);
    EXPECT_NEAR(bottom.x[3], end[5].T, 1e-3);
    EXPECT_NEAR(bottom.x[4], end[5].P, 1e-3);
    const auto& liquid = all[10];
    const auto& vapour = all[11];
    EXPECT_EQ(liquid.stage, 3);
    EXPECT_EQ(liquid.phase, 0);
    EXPECT_EQ(vapour.stage, 4);
    EXPECT_EQ(vapour.phase, 1);
    EXPECT_NEAR(liquid.x[1], end[2].T, 1e-3);
    EXPECT_NEAR(liquid.x[5], 1.0, 1e-5) << "the tray's mole holdup";
    for (int i = 0; i < nc; ++i) {
        EXPECT_NEAR(bottom.comp[std::size_t(i)], b.comp_flow[i], 1e-4 * b.total_flow) << i;
        EXPECT_NEAR(liquid.comp[std::size_t(i)], end[2].l[std::size_t(i)], 1e-5 * sumOf(end[2].l));
        EXPECT_NEAR(vapour.comp[std::size_t(i)], end[3].v[std::size_t(i)], 1e-5 * sumOf(end[3].v));
    }

    // The printout's reader, times in minutes: the bottom temperature, the stage 3 liquid's
    // total and the stage 4 vapour's ethane at the end.
    struct Curve
    {
        short code, location, component, stage, phase;
        double expected;
    };
    const Curve curves[] = {
        {6, 1, 0, 0, 0, Get_Temperature(end[5].T)},
        {18, 1, 0, 0, 0, Get_Mole_Rate(b.total_flow)},
        {20, 2, 0, 3, 0, Get_Mole_Rate(sumOf(end[2].l))},
        {3, 2, 2, 4, 1, Get_Mole_Rate(end[3].v[1])},
    };
    for (const Curve& c : curves) {
        std::vector<float> pts;
        ASSERT_EQ(tav::dcolm::readHistoryCurve(2, c.code, c.location, c.component, c.stage, c.phase,
                                               1, pts, 1),
                  3)
            << "code " << c.code;
        EXPECT_NEAR(pts[4], 10.0, 1e-3);
        EXPECT_NEAR(pts[5], c.expected, 1e-4 * std::fabs(c.expected) + 1e-6) << "code " << c.code;
    }
    close();
}

/// A roll chart without a window: the points the run writes to it.
class DynamicTowerRollChart : public tav::plots::RollChartDocument
{
public:
    tav::plots::ChartModel& rollModel() override { return m_model; }
    bool rollViewOpen() const override { return true; }
    void rollRedraw() override {}
    tav::plots::ChartModel m_model;
};
DynamicTowerRollChart* dynamicTowerChart = nullptr;

tav::plots::RollChartDocument* openDynamicTowerChart()
{
    const PLOT_WK* plot = tav::plots::pendingPlotRequest().plot;
    dynamicTowerChart = new DynamicTowerRollChart;
    dynamicTowerChart->m_model.curves.resize(std::size_t(plot ? plot->n_curves : 0));
    return dynamicTowerChart;
}

// With the set-up's run-time chart on and the bottom temperature chosen (minutes), the run
// opens the chart and gives it a point at each recorded time: the points of the history file.
TEST_F(DynamicTower, RuntimeChartFollowsTheHistory)
{
    write("RPLT", job(100, 110, 70, 1, 10, 5));
    setMode("RPLT", 0);
    ASSERT_EQ(vq5("RPLT"), 0) << m_log;
    openJob("RPLT");
    DCOLM_INIT init {};
    std::FILE* f = KVDIRfopen(2, "INIT", "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(init.bytes, 1, sizeof init.bytes, f), sizeof init.bytes);
    std::fclose(f);
    init.setShort(10, 1);
    f = KVDIRfopen(2, "INIT", "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(init.bytes, 1, sizeof init.bytes, f), sizeof init.bytes);
    std::fclose(f);
    unsigned char selection[100] = {};
    const std::int16_t words[6] = {1, 6, 1, 0, 0, 1}; // every point, temperature, bottom, minutes
    std::memcpy(selection, words, sizeof words);
    f = KVDIRfopen(2, "$PHIST", "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(selection, 1, sizeof selection, f), sizeof selection);
    std::fclose(f);
    Dynamics = 1;
    system_time = 0.0f;
    ResetDplot();
    tav::plots::setRollChartOpener(&openDynamicTowerChart);
    DynaContinue();
    tav::plots::setRollChartOpener(nullptr);
    ASSERT_NE(dynamicTowerChart, nullptr) << "the chart was opened";
    std::vector<float> pts;
    ASSERT_EQ(tav::dcolm::readHistoryCurve(2, 6, 1, 0, 0, 0, 1, pts, 1), 3);
    const tav::plots::ChartModel& chart = dynamicTowerChart->m_model;
    ASSERT_EQ(chart.curves.size(), 1u);
    ASSERT_EQ(chart.pointCount(0), 3);
    ASSERT_EQ(chart.curves[0].categories.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        double x = 0, y = 0;
        chart.callerPoint(0, k, x, y);
        // A roll chart places its points in order and labels each with its time.
        EXPECT_NEAR(std::atof(chart.curves[0].categories[std::size_t(k)].c_str()),
                    pts[std::size_t(2 * k)], 1e-2)
            << k;
        EXPECT_NEAR(y, pts[std::size_t(2 * k + 1)], 1e-4) << k;
    }
    EXPECT_NEAR(pts[4], 10.0, 1e-3) << "the schedule's end";
    ResetDplot();
    delete dynamicTowerChart;
    dynamicTowerChart = nullptr;
    close();
}

// A run stopped after each of its first four steps and then finished from the command line
// gives the product histories of the run made in one go.
TEST_F(DynamicTower, StoppedAndResumedRunGivesTheHistoriesOfAnUninterruptedRun)
{
    const std::string description = job(100, 110, 70, 1, 10);
    ASSERT_EQ(steadyThenDynamic("WHOLE", description), 0) << m_log;
    openJob("WHOLE");
    const auto whole = history(2), wholeBottom = history(3);
    const auto wholeColumn = columnHistory(2);
    close();
    // One record at time zero and one after each step: the reflux ratio of 2.5 at time zero
    // and the duties of the steady tower.
    ASSERT_EQ(wholeColumn.size(), 11u);
    EXPECT_NEAR(wholeColumn[0].time, 0.0, 1e-9);
    EXPECT_NEAR(wholeColumn[0].x[1], 2.5, 1e-3);
    EXPECT_NEAR(wholeColumn[10].time, 10.0 / 60, 1e-6);
    ASSERT_EQ(whole.size(), 11u);

    write("PARTS", description);
    setMode("PARTS", 0);
    ASSERT_EQ(vq5("PARTS"), 0) << m_log;
    setMode("PARTS", 1);
    openJob("PARTS");
    RunOneStep = 1;
    for (int k = 1; k <= 4; ++k) {
        DynaContinue();
        EXPECT_NEAR(system_time, double(k), 1e-4) << "step " << k;
    }
    RunOneStep = 0;
    close();
    ASSERT_EQ(vq5("PARTS"), 0) << m_log;
    openJob("PARTS");
    const auto parts = history(2), partsBottom = history(3);
    const auto partsColumn = columnHistory(2);
    ASSERT_EQ(partsColumn.size(), wholeColumn.size());
    for (std::size_t k = 0; k < wholeColumn.size(); ++k)
        for (int v = 0; v < 5; ++v)
            EXPECT_NEAR(partsColumn[k].x[v], wholeColumn[k].x[v],
                        1e-5 * std::fabs(wholeColumn[k].x[v]) + 1e-6)
                << "column history " << k << " value " << v;
    ASSERT_EQ(parts.size(), whole.size());
    for (std::size_t k = 0; k < whole.size(); ++k) {
        EXPECT_NEAR(parts[k].hours, whole[k].hours, 1e-6) << k;
        EXPECT_NEAR(parts[k].flow, whole[k].flow, 1e-5 * whole[k].flow) << k;
        EXPECT_NEAR(partsBottom[k].flow, wholeBottom[k].flow, 1e-5 * wholeBottom[k].flow) << k;
        EXPECT_NEAR(parts[k].T, whole[k].T, 1e-4) << k;
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(parts[k].comps[std::size_t(i)], whole[k].comps[std::size_t(i)],
                        1e-5 * whole[k].flow)
                << k << " " << i;
    }
    close();
}

// A column with nothing in it: its outlets carry 1e-15 lbmol/h, its duties are 0 and it writes
// no files. A column whose steady profile is missing stops the run with message 812. A step
// that the tower cannot solve (bottoms asked above the feed) stops the run with a message and
// leaves the column's profile as the last solved step left it.
TEST_F(DynamicTower, EmptyColumnMissingProfileAndUnsolvedStep)
{
    write("EMPTY", "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 0 0 0 0\n"
                   "unit 2 TOWR in 1 out 2 3 set 2=6 3=3 12=400 13=5 14=5 15=0 16=1 17=2.5 "
                   "21=4 22=70\n"
                   "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles\n"
                   "dynamic\nsegment 2 step 1\n");
    EXPECT_EQ(vq5("EMPTY"), 0) << m_log;
    openJob("EMPTY");
    EXPECT_EQ(status(2), 0.0);
    EXPECT_NEAR(stream(2).total_flow, 1e-15, 1e-20);
    EXPECT_NEAR(stream(3).total_flow, 1e-15, 1e-20);
    EXPECT_EQ(param(2, 40), 0.0);
    EXPECT_EQ(param(2, 41), 0.0);
    for (const char* kind : {"P", "AH", "$DCHIS", "M"})
        EXPECT_EQ(KVDIRfopen(2, kind, "rb"), nullptr) << kind;
    close();

    write("NOPROF", job(100, 100, 70, 1, 5));
    setMode("NOPROF", 1);
    EXPECT_NE(vq5("NOPROF"), 0) << m_log;
    EXPECT_NE(m_log.find("The column profile file 2 cannot be opened"), std::string::npos) << m_log;
    EXPECT_EQ(m_log.find("does not fit"), std::string::npos) << m_log;
    {
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder("NOPROF") + "/ErrSum.Txt", summary));
        EXPECT_NE(summary.find("* Equip.   2:  The column profile file 2 cannot be opened."),
                  std::string::npos)
            << summary;
    }
    openJob("NOPROF");
    EXPECT_EQ(status(2), -812.0);
    EXPECT_LT(system_time, 1.5f) << "the run stops";
    EXPECT_EQ(KVDIRfopen(2, "AH", "r"), nullptr);
    close();

    write("FAIL", job(100, 100, 70, 1, 5));
    setMode("FAIL", 0);
    ASSERT_EQ(vq5("FAIL"), 0) << m_log;
    openJob("FAIL");
    const std::vector<Stage> steady = profile(2);
    EBUFFER e;
    Get_Unit_Rec(&e, 2);
    e.params[21] = 150.0f; // bottoms of 150 lbmol/h from a feed of 100
    Put_Unit_Rec(&e, 2);
    Dynamics = 1;
    system_time = 0.0f;
    close();
    EXPECT_NE(vq5("FAIL"), 0) << m_log;
    EXPECT_NE(m_log.find("is not solved"), std::string::npos) << m_log;
    openJob("FAIL");
    EXPECT_EQ(status(2), -1868.0);
    const std::vector<Stage> kept = profile(2);
    ASSERT_EQ(kept.size(), steady.size());
    for (std::size_t j = 0; j < kept.size(); ++j)
        EXPECT_EQ(kept[j].T, steady[j].T) << "stage " << j + 1;
    EXPECT_LT(system_time, 1.5f) << "the run stops";
    close();
}

// Condenser and reboiler vessels with their own draws: the reflux of the steady tower becomes
// the condenser's target, the distillate and bottoms are drawn at the steady tower's rates and
// the reboiler is given the steady tower's duty. Started from the steady solution the tower and
// both vessels stay as they are over 20 steps. Asked for 10 lbmol/h more distillate, the
// condenser of 2 lbmol empties by 10/60 lbmol a step: after 12 steps it holds 2 - 12 x 10/60 =
// 0 and from then on the distillate is what it holds while the run goes on; a vessel below 5 %
// of its first holdup is reported (status 4443). A reboiler that runs dry stops the run.
TEST_F(DynamicTower, CondenserAndReboilerVesselsDrawTheirOwnRates)
{
    const SteadyTower st = solveSteady("BASE", job(100, 100, 70, 1, 20));
    const double L = st.L, D = st.D, B = st.B, Qr = st.Qr;
    ASSERT_GT(L, 0.0);

    auto vessels = [&](double distillate, double bottoms) {
        std::string d = job(100, 100, 70, 1, 20);
        const std::size_t at = d.find("21=4 22=70");
        d.replace(at, 10, "21=2 22=" + std::to_string(Qr));
        char line[200];
        std::snprintf(line, sizeof line, "dyncolumn 2 reflux %.6f distillate %.6f bottoms %.6f\n",
                      L, distillate, bottoms);
        return d + line;
    };
    ASSERT_EQ(steadyThenDynamic("VESSEL", vessels(D, B)), 0) << m_log;
    openJob("VESSEL");
    EXPECT_EQ(status(2), 0.0) << m_log;
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 21u);
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_NEAR(top[k].flow, D, 1e-4 * D) << k;
        EXPECT_NEAR(bottom[k].flow, B, 1e-4 * B) << k;
    }
    EXPECT_NEAR(param(2, 133), 2.0, 1e-4) << "condenser vessel";
    EXPECT_NEAR(param(2, 137), 5.0, 1e-4) << "reboiler vessel";
    close();

    ASSERT_EQ(steadyThenDynamic("DRAIN", vessels(D + 10, B)), 0) << m_log;
    EXPECT_NE(m_log.find("the condenser runs dry"), std::string::npos) << m_log;
    openJob("DRAIN");
    EXPECT_NE(m_log.find("less than 5 % of its first holdup"), std::string::npos) << m_log;
    EXPECT_EQ(status(2), 4443.0) << "below 5 % of the first holdup";
    const auto drained = history(2);
    ASSERT_EQ(drained.size(), 21u) << "the run goes on";
    for (std::size_t k = 1; k <= 11; ++k)
        EXPECT_NEAR(drained[k].flow, D + 10, 1e-3) << k;
    for (std::size_t k = 13; k < drained.size(); ++k)
        EXPECT_NEAR(drained[k].flow, D, 0.02 * D) << "only what condenses leaves " << k;
    EXPECT_LT(param(2, 133), 1e-10);
    close();

    // The reboiler of 5 lbmol asked for 21 lbmol/h more bottoms runs dry within its 15th step
    // (5 / (21/60) = 14.3 steps): the run stops there with -3422.
    EXPECT_NE(steadyThenDynamic("DRY", vessels(D, B + 21)), 0) << m_log;
    EXPECT_NE(m_log.find("the reboiler runs dry"), std::string::npos) << m_log;
    openJob("DRY");
    EXPECT_EQ(status(2), -3422.0);
    EXPECT_NEAR(system_time, 15.0, 1e-4) << "the run stops at the step that emptied it";
    close();
}

// The crude tower in a dynamic run: propane to n-octane, 100 lbmol/h on stage 7 of 12, a
// partial condenser at reflux ratio 2, the bottoms at 45 lbmol/h, a side stripper of three
// stages with a reboiler of 300000 Btu/h (product 15 lbmol/h) and a pumparound of 40 lbmol/h
// taking 200000 Btu/h. Started from its steady solution with unchanged inputs it stays there
// over 20 steps of 1 min: every stage within 1e-4, every product at its steady rate; the
// pumparound's duty and the stripper's liquid are reported as rates.
TEST_F(DynamicTower, CrudeTowerKeepsItsSteadySolution)
{
    const std::string description = R"(components 4 6 34 53 58 66
model 3 3
stream 1 T 660 P 60 flows 10 20 20 20 15 15
unit 1 TPLS in 1 out 2 3 4
crude 1 column stages 12 pressure 52 drop 4
crude 1 feed 7
crude 1 condenser partial pressure 50 distillate 30 reflux 60 temperature 600 target 1 2
crude 1 reboiler temperature 800 target 4 45
crude 1 stripper 3 draw 5 return 4 duty 3e5 liquid 30 target 1 15
crude 1 pumparound draw 4 return 3 rate 40 duty -2e5
dyncolumn 1 condenser 2 tray 1 reboiler 5 basis moles
dynamic
segment 20 step 1
record streams 2 3 4
)";
    write("CRUDE", description);
    setMode("CRUDE", 0);
    ASSERT_EQ(vq5("CRUDE"), 0) << m_log;
    openJob("CRUDE");
    const std::vector<Stage> steady = profile(1);
    ASSERT_EQ(steady.size(), 15u);
    const SBUFFER d0 = stream(2), b0 = stream(3), s0 = stream(4);
    const double liquid0 = param(1, 201);
    close();
    ASSERT_GT(liquid0, 0.0);
    setMode("CRUDE", 1);
    ASSERT_EQ(vq5("CRUDE"), 0) << m_log;
    openJob("CRUDE");
    EXPECT_EQ(status(1), 0.0) << m_log;
    const std::vector<Stage> end = profile(1);
    ASSERT_EQ(end.size(), steady.size());
    for (std::size_t j = 0; j < end.size(); ++j) {
        EXPECT_NEAR(end[j].T, steady[j].T, 1e-4 * steady[j].T) << "stage " << j + 1;
        EXPECT_NEAR(total(end[j].l), total(steady[j].l), 1e-4 * total(steady[j].l))
            << "stage " << j + 1;
        EXPECT_NEAR(total(end[j].v), total(steady[j].v), 1e-4 * total(steady[j].v) + 1e-9)
            << "stage " << j + 1;
    }
    const auto top = history(2), bottom = history(3), side = history(4);
    ASSERT_EQ(top.size(), 21u) << m_log;
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_NEAR(top[k].flow, d0.total_flow, 1e-4 * d0.total_flow) << k;
        EXPECT_NEAR(bottom[k].flow, b0.total_flow, 1e-4 * b0.total_flow) << k;
        EXPECT_NEAR(side[k].flow, s0.total_flow, 1e-4 * s0.total_flow) << k;
    }
    EXPECT_NEAR(param(1, 16), -2e5, 20.0) << "the pumparound's duty [Btu/h]";
    EXPECT_NEAR(param(1, 36), 40.0, 1e-3) << "the pumparound's rate [lbmol/h]";
    EXPECT_NEAR(param(1, 201), liquid0, 1e-4 * liquid0) << "the stripper's liquid [lbmol/h]";
    EXPECT_NEAR(param(1, 196), 20.0, 1e-6) << "steps taken";
    close();
}

// The stage-by-stage flash model: each stage flashes its holdup with the vapour rising from
// below in this step and the liquid from above of the previous step; the condenser vessel
// returns the reflux and draws the distillate at their rates, the reboiler vessel draws the
// bottoms and has its duty. Given the reflux, distillate, bottoms and reboiler duty of the
// steady tower, the flash model started from the steady profile stays on it: equilibrium
// stages holding their holdups give back the steady tower's stage balances. Over 30 steps of
// 1 min every stage temperature stays within 1e-4 (relative) of the steady one and the products
// and the condenser duty at the steady tower's.
TEST_F(DynamicTower, StageFlashModelKeepsTheSteadySolution)
{
    const std::string base = "components 2 3 4 6\nmodel 3 3\n"
                             "stream 1 T 560 P 410 flows 5 25 40 30\n"
                             "unit 2 TOWR in 1 out 2 3 set 2=6 3=3 12=400 13=5 14=5 15=0 16=1 "
                             "17=2.5 ";
    const SteadyTower st = solveSteady("FBASE", base + "21=4 22=70\n");
    const double L = st.L, D = st.D, B = st.B, Qr = st.Qr, Qc = st.Qc;
    const std::vector<Stage> steady = st.profile;

    char tail[400];
    std::snprintf(tail, sizeof tail,
                  "21=2 22=%.3f\n"
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles model flash reflux %.6f "
                  "distillate %.6f bottoms %.6f\n"
                  "dynamic\nsegment 30 step 1\nrecord streams 2 3\n",
                  Qr, L, D, B);
    ASSERT_EQ(steadyThenDynamic("FLASH", base + tail), 0) << m_log;
    openJob("FLASH");
    EXPECT_EQ(status(2), 0.0) << m_log;
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), steady.size());
    for (std::size_t j = 0; j < end.size(); ++j) {
        EXPECT_NEAR(end[j].T, steady[j].T, 1e-4 * steady[j].T) << "stage " << j + 1;
        EXPECT_NEAR(total(end[j].l), total(steady[j].l), 1e-3 * total(steady[j].l))
            << "stage " << j + 1;
    }
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 31u) << m_log;
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_NEAR(top[k].flow, D, 1e-4 * D) << k;
        EXPECT_NEAR(bottom[k].flow, B, 1e-4 * B) << k;
    }
    EXPECT_NEAR(param(2, 40), Qc, 1e-3 * std::fabs(Qc)) << "the condenser duty";
    EXPECT_NEAR(param(2, 133), 2.0, 1e-3) << "condenser vessel";
    EXPECT_NEAR(param(2, 137), 5.0, 1e-3) << "reboiler vessel";
    close();
}

// The flash model keeps the column's material: with the feed stepped from 100 to 110 lbmol/h
// and the draws held, over 20 steps of 1 min the column's content (the stage holdups and the
// liquid on its way from each stage to the one below) grows by what entered less what left,
// component by component.
TEST_F(DynamicTower, StageFlashModelKeepsItsMaterial)
{
    const SteadyTower st = solveSteady("FB2", job(100, 100, 70, 1, 20));
    const double L = st.L, D = st.D, B = st.B, Qr = st.Qr;

    std::string d = job(100, 110, 70, 1, 20);
    d.replace(d.find("8=4 "), 4, "");
    d.replace(d.find(" 28=-2 32=10"), 12, "");
    d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(Qr));
    char line[300];
    std::snprintf(line, sizeof line,
                  "dyncolumn 2 model flash reflux %.6f distillate %.6f bottoms %.6f\n", L, D, B);
    d += line;
    write("FMASS", d);
    setMode("FMASS", 0);
    ASSERT_EQ(vq5("FMASS"), 0) << m_log;
    openJob("FMASS");
    const std::vector<Stage> start = profile(2);
    close();
    setMode("FMASS", 1);
    ASSERT_EQ(vq5("FMASS"), 0) << m_log;
    openJob("FMASS");
    EXPECT_EQ(status(2), 0.0) << m_log;
    EXPECT_EQ(history(2).size(), 21u);
    EXPECT_GT(expectFlashBalance(start, {}), 3.0) << "the extra feed stays in the column";
    close();
}

// The column's pressure floats: a total condenser vessel given a duty 5 % above the steady
// tower's, the reflux and the draws held, the top-pressure option on. Every step moves the
// whole profile until the condenser removes that duty: its duty at every step equals the one
// given within 1e-4, the top pressure leaves the 400 psia of the steady tower, and the stage
// pressure drops stay those of the set-up (5 psi to stage 2, 5 psi from there to the bottom).
// The distillate leaves through a control valve that sets flows from its pressures (to 300
// psia), as a floating top pressure asks; the column's product feeds it and keeps its rate.
TEST_F(DynamicTower, TopPressureMeetsTheCondenserDuty)
{
    const SteadyTower st = solveSteady("PBASE", job(100, 100, 70, 1, 5));
    const double L = st.L, D = st.D, B = st.B, Qc = st.Qc, Qr = st.Qr;
    ASSERT_LT(Qc, 0.0);

    std::string d = job(100, 100, 70, 1, 5);
    d.replace(d.find("16=1 17=2.5"), 11, "16=2 17=" + std::to_string(1.05 * Qc));
    d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(Qr));
    char line[300];
    std::snprintf(line, sizeof line,
                  "unit 3 CVAL in 2 out 6 set 2=10 3=10 4=1 5=0.98 6=300 11=50 20=1\n"
                  "dyncolumn 2 pressure float reflux %.6f distillate %.6f bottoms %.6f\n",
                  L, D, B);
    ASSERT_EQ(steadyThenDynamic("FLOAT", d + line), 0) << m_log;
    openJob("FLOAT");
    EXPECT_EQ(status(2), 0.0) << m_log;
    EXPECT_NEAR(param(2, 40), 1.05 * Qc, 1e-4 * std::fabs(Qc)) << m_log;
    expectFloatingTop(400.0, 59);
    close();
}

// The reflux of a condenser vessel through a control valve on its reflux line (Cv 4, linear,
// from the condenser at 400 psia with 100 ft of liquid above it, to stage 2 at 405 psia) under a
// flow controller (PI: band 100 %, integral 1 min; 0 to 6000 lb/h as 4 to 20 mA, the valve open
// from 0 at 4 mA to 100 % at 20 mA). The first step puts the valve where it passes the steady
// tower's reflux: with that as the set point the reflux stays at it. With a set point 10 % above it
// the controller opens the valve until the reflux meets the set point (within 1 % after 30 min).
TEST_F(DynamicTower, RefluxControlLoopHoldsItsSetPoint)
{
    const SteadyTower st = solveSteady("RBASE", job(100, 100, 70, 1, 30));
    const double mass = st.mass, D = st.D, B = st.B, Qr = st.Qr;
    ASSERT_GT(mass, 0.0);

    auto loop = [&](double setpoint) {
        std::string d = job(100, 100, 70, 1, 30);
        d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(Qr));
        d.replace(d.find("condenser 2 "), 12, "condenser 50 ");
        char line[500];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 distillate %.6f bottoms %.6f\n"
                      "refluxloop 2 cv 4 characteristic 1 upstream 400 head 100 tau 0.1 "
                      "gain 0.0625 offset -0.25 band 100 integral 1 setpoint %.3f action 1 "
                      "measure flow range 0 6000 output 4 20\n",
                      D, B, setpoint);
        return d + line;
    };
    auto valve = [&](short unit, int at) {
        float v = 0;
        if (std::FILE* f = KVDIRfopen(unit, "INIT", "rb")) {
            std::fseek(f, at, SEEK_SET);
            if (std::fread(&v, 4, 1, f) != 1)
                v = 0;
            std::fclose(f);
        }
        return double(v);
    };
    ASSERT_EQ(steadyThenDynamic("HOLD", loop(mass)), 0) << m_log;
    openJob("HOLD");
    EXPECT_EQ(status(2), 0.0) << m_log;
    EXPECT_NEAR(param(2, 112), mass, 1e-3 * mass) << "the reflux stays at the set point";
    const double steadyPosition = valve(2, 146);
    EXPECT_GT(steadyPosition, 5.0);
    EXPECT_LT(steadyPosition, 95.0);
    EXPECT_NEAR(valve(2, 126), steadyPosition, 0.01 * steadyPosition);
    const auto top = history(2);
    for (std::size_t k = 1; k < top.size(); ++k)
        EXPECT_NEAR(top[k].flow, D, 1e-3 * D) << k;
    close();

    ASSERT_EQ(steadyThenDynamic("RAISE", loop(1.1 * mass)), 0) << m_log;
    openJob("RAISE");
    EXPECT_EQ(status(2), 0.0) << m_log;
    EXPECT_NEAR(param(2, 112), 1.1 * mass, 0.01 * mass) << "the reflux meets the new set point";
    EXPECT_GT(valve(2, 126), valve(2, 146) + 1.0) << "the valve opened";
    close();
}

// Start-up from the initial charge: the reboiler holds 10 lbmol of charge (the feed's
// composition), the trays and the condenser are empty. The reboiler boils with the duty of the
// steady tower, the column runs at total reflux while its stages fill: the vapour condenses in
// the condenser, its liquid overflows stage by stage once each holds its 2 or 1 lbmol, the feed
// flows down to the reboiler. Once every stage passes liquid down and vapour up the stage model
// takes over. After 60 min the tower is the steady tower of the same inputs (temperatures within
// 1e-4, products within 1e-3 lbmol/h); every holdup is its figure; and the column holds the
// charge plus what entered less what left, component by component.
TEST_F(DynamicTower, StartUpFromTheChargeFillsTheColumnAndReachesTheSteadyTower)
{
    const std::string base = "components 4 6 34\nmodel 3 3\n"
                             "stream 1 T 560 P 110 flows 30 40 30\n"
                             "unit 2 TOWR in 1 out 2 3 set 2=6 3=3 12=100 13=5 14=5 15=0 16=1 "
                             "17=2.5 ";
    const SteadyTower st = solveSteady("UBASE", base + "21=4 22=50\n");
    char tail[500];
    std::snprintf(tail, sizeof tail,
                  "21=2 22=%.3f\n"
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles start charge fill "
                  "reboiler charge 3,4,3 chargetemperature 560 chargepressure 110\n"
                  "dynamic\nsegment 60 step 0.5\nrecord streams 2 3\n",
                  st.Qr);
    write("UP", base + tail);
    setMode("UP", 1);
    ASSERT_EQ(vq5("UP"), 0) << m_log;
    const std::size_t at = m_log.find("the stage model takes over at ");
    ASSERT_NE(at, std::string::npos) << m_log;
    const double handOver = std::atof(m_log.c_str() + at + 30);
    EXPECT_GT(handOver, 0.9) << "the column fills over several steps";
    EXPECT_LT(handOver, 30.0);

    openJob("UP");
    EXPECT_EQ(status(2), 0.0) << m_log;
    EXPECT_EQ(param(2, 195), 1.0) << "the stage model runs";
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), st.profile.size());
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 121u) << m_log;
    EXPECT_NEAR(top.back().flow, st.D, 1e-3);
    EXPECT_NEAR(bottom.back().flow, st.B, 1e-3);
    EXPECT_LT(top[1].flow, 1e-6) << "no distillate while the column fills";
    const auto held = holdups(2, 6);
    ASSERT_EQ(held.size(), 6u);
    const double given[6] = {2, 1, 1, 1, 1, 5};
    for (std::size_t j = 0; j < 6; ++j)
        EXPECT_NEAR(held[j].liquidMoles, given[j], 1e-5 * given[j]) << "stage " << j + 1;

    // The column's material: the charge and 60 min of feed, less the products of 120 steps.
    const double charge[3] = {3, 4, 3}, feed[3] = {30, 40, 30}, dt = 0.5 / 60.0;
    for (int i = 0; i < nc; ++i) {
        double content = 0, left = 0;
        for (std::size_t j = 0; j < 6; ++j)
            content += held[j].liquidMoles * end[j].l[std::size_t(i)] / total(end[j].l);
        for (std::size_t k = 1; k < top.size(); ++k)
            left += (double(top[k].comps[std::size_t(i)]) + bottom[k].comps[std::size_t(i)]) * dt;
        EXPECT_NEAR(content, charge[i] + feed[i] * 1.0 - left, 2e-4) << "component " << i;
    }
    close();
}

// The start-up's top pressure floats to meet the condenser duty given: with the charge boiling
// and the condenser asked to remove 90 % of the heat the reboiler puts in, every start-up step
// whose vapour reaches the condenser moves the whole profile (its 5 psi drops kept) until the
// condenser removes that duty.
TEST_F(DynamicTower, StartUpTopPressureMeetsTheCondenserDuty)
{
    const double Qr = 1.5e6;
    char text[900];
    std::snprintf(text, sizeof text,
                  "components 4 6 34\nmodel 3 3\n"
                  "stream 1 T 560 P 110 flows 0.3 0.4 0.3\n"
                  "unit 2 TOWR in 1 out 2 3 set 2=6 3=3 12=100 13=5 14=5 15=0 16=2 17=%.1f "
                  "21=2 22=%.1f\n"
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles start charge fill "
                  "reboiler charge 30,40,30 chargetemperature 585 chargepressure 110 "
                  "startpressure float\n"
                  "dynamic\nsegment 2 step 0.5\nrecord streams 2 3\n",
                  -0.9 * Qr, Qr);
    write("UPP", text);
    setMode("UPP", 1);
    ASSERT_EQ(vq5("UPP"), 0) << m_log;
    openJob("UPP");
    EXPECT_EQ(status(2), 0.0) << m_log;
    EXPECT_EQ(param(2, 195), 0.0) << "still starting up";
    EXPECT_NEAR(param(2, 40), -0.9 * Qr, 1e-4 * Qr) << m_log;
    const auto recorded = columnHistory(2);
    ASSERT_EQ(recorded.size(), 5u) << "time zero and four steps";
    for (std::size_t k = 1; k < recorded.size(); ++k)
        EXPECT_NEAR(recorded[k].x[2], -0.9 * Qr, 1e-4 * Qr) << "the condenser duty of step " << k;
    expectFloatingTop(100.0, 12);
    close();
}

// Vessels given by their geometry: a lying condenser drum of 2 ft by 4 ft with flat heads
// filled to 1 ft, half its diameter (pi R^2 L / 2 = 6.2832 ft3), and a standing reboiler of the
// same size filled to 1.5 ft (pi R^2 h = 4.7124 ft3). Drawn at the steady tower's rates they
// keep that liquid: their volumes and levels after 20 steps are those of the geometry. Under a
// level controller on the reflux valve (PI: band 100 %, integral 5 min, 0 to 2 ft as 4 to 20 mA;
// direct action: a level above the set point opens the valve), with the set point at 1.2 ft the
// drum fills to it within 60 min: the liquid below 1.2 ft is
// L (R^2 acos(-0.2) + 0.2 sqrt(0.96)) = 7.8725 ft3.
TEST_F(DynamicTower, VesselLevelsFollowTheirGeometry)
{
    const SteadyTower st = solveSteady("GBASE", job(100, 100, 70, 1, 20));
    const double L = st.L, D = st.D, B = st.B, Qr = st.Qr;
    auto vessels = [&](const std::string& draws, const std::string& loop, double minutes) {
        std::string d = job(100, 100, 70, 1, minutes);
        d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(Qr));
        char line[300];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 %s distillate %.6f condvessel 2,4,horizontal,flat,1\n",
                      draws.c_str(), D);
        return d + line + loop;
    };
    char draws[200];
    std::snprintf(draws, sizeof draws, "reflux %.6f bottoms %.6f rebvessel 2,4,vertical,flat,1.5",
                  L, B);
    ASSERT_EQ(steadyThenDynamic("GEOM", vessels(draws, "", 20)), 0) << m_log;
    openJob("GEOM");
    EXPECT_EQ(status(2), 0.0) << m_log;
    EXPECT_NEAR(param(2, 135), 6.28319, 1e-4) << "condenser volume [ft3]";
    EXPECT_NEAR(param(2, 136), 1.0, 1e-4) << "condenser level [ft]";
    // (Within what the steady tower's tolerance leaves of its balances: 5e-5 of the volume.)
    EXPECT_NEAR(param(2, 139), 4.71239, 2.5e-4) << "reboiler volume [ft3]";
    EXPECT_NEAR(param(2, 140), 1.5, 1e-4) << "reboiler level [ft]";
    const auto top = history(2);
    ASSERT_EQ(top.size(), 21u);
    EXPECT_NEAR(top.back().flow, D, 1e-4 * D);
    close();

    char loop[400];
    std::snprintf(loop, sizeof loop,
                  "refluxloop 2 cv 4 characteristic 1 upstream 400 head 100 tau 0.1 gain 0.0625 "
                  "offset -0.25 band 100 integral 5 setpoint 1.2 action 0 measure level range 0 "
                  "2 output 4 20\n");
    ASSERT_EQ(steadyThenDynamic("LEVEL", vessels("", loop, 60)), 0) << m_log;
    openJob("LEVEL");
    EXPECT_EQ(status(2), 0.0) << m_log;
    EXPECT_NEAR(param(2, 136), 1.2, 0.002) << "the level at its set point";
    EXPECT_NEAR(param(2, 135), 7.8725, 0.015) << "the drum's liquid at that level";
    close();
}

// Tray holdups from the tray hydraulics: sieve trays on stages 2 to 5 of the column's tray
// sizing, in the distillation tower and in a crude tower of six stages. Started from its steady
// solution each stays on it, and every tray holds what the tray rating of the steady profile
// gives (its hold-up mass over the liquid's molecular weight), not the tray figure of 1 lbmol;
// the condenser and the reboiler keep their figures.
TEST_F(DynamicTower, TrayHoldupsFollowTheTrayHydraulics)
{
    const std::string trays = "trays 2 sieve\ntray 2 1 first=2 last=5 light=2 heavy=3\n"
                              "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles holdups "
                              "hydraulic\n";
    const std::string crude = "components 4 6 34\nmodel 3 3\n"
                              "stream 1 T 560 P 110 flows 30 40 30\n"
                              "unit 2 TPLS in 1 out 2 3\n"
                              "crude 2 column stages 6 pressure 105 drop 5\n"
                              "crude 2 feed 3\n"
                              "crude 2 condenser partial pressure 100 target 1 2.5\n"
                              "crude 2 reboiler target 4 50\n"
                              "dynamic\nsegment 10 step 1\nrecord streams 2 3\n";
    for (const auto& [name, d] :
         {std::pair<std::string, std::string>("HYDRO", job(100, 100, 70, 1, 10) + trays),
          std::pair<std::string, std::string>("CHYDRO", crude + trays)})
        expectHydraulicHoldups(name, d);
}

// The column metal: every stage has a wall of 2000 lb of steel (0.12 Btu/(lb R)) taking heat
// from the stage's fluid through 10 ft2 at 100 Btu/(h ft2 R), insulated outside, at 519.67 R at
// the start. In the first step the walls take heat that the column's duties make up: the
// reboiler's and the condenser's duties move from the steady tower's by the walls' heat over
// the step and what the products and holdups carry more (the step's heat balance, to 0.2 % of
// the walls' heat), and each wall warms by its heat over its mass and specific heat. With
// m cp / (h A) = 14.4 min the walls have reached their stages' temperatures after 120 min
// (within 0.1 R) and the tower is its steady self again.
TEST_F(DynamicTower, ColumnMetalTakesItsHeatFromTheStages)
{
    const SteadyTower st = solveSteady("MBASE", job(100, 100, 70, 1, 1));
    const std::string walls =
        "dyncolumn 2 walls 2000,100,10,0,0 wallcp 0.12 walltemperature 519.67\n";
    auto wallLines = [] {
        std::vector<tav::dcolm::StageWallHeat> out;
        if (std::FILE* f = KVDIRfopen(2, "MTQ", "r")) {
            out = tav::dcolm::readStageWallHeat(f, 6);
            std::fclose(f);
        }
        return out;
    };
    ASSERT_EQ(steadyThenDynamic("METAL1", job(100, 100, 70, 1, 1) + walls), 0) << m_log;
    openJob("METAL1");
    EXPECT_EQ(status(2), 0.0) << m_log;
    auto first = wallLines();
    ASSERT_EQ(first.size(), 6u);
    double taken = 0;
    for (const auto& l : first) {
        // Heat flows from the warmer to the colder: the condenser runs below the walls' start.
        const double T = st.profile[std::size_t(l.stage - 1)].T;
        EXPECT_GT(l.heatIn * (T - 519.67), 0.0) << "stage " << l.stage;
        EXPECT_NEAR(2000 * 0.12 * (l.wallTemp - 519.67), l.heatIn, 1e-3 * std::fabs(l.heatIn))
            << "stage " << l.stage;
        taken += l.heatIn;
    }
    // The column's heat balance over the step against the steady tower's: what the duties
    // give more is what the walls took, plus what the products and the holdups (2, 1, 1, 1, 1
    // and 5 lbmol of the stage liquids) carry more.
    const double dt = 1.0 / 60.0;
    const double moved = (param(2, 41) + param(2, 40)) - (st.Qr + st.Qc);
    auto liquidEnthalpy = [](const Stage& s) {
        std::vector<float> x(200, 0.0f);
        for (int i = 0; i < nc; ++i)
            x[std::size_t(i)] = float(s.l[std::size_t(i)] / total(s.l));
        float h = 0;
        return enthalpy(x.data(), s.T, s.P, 0, &h);
    };
    const std::vector<Stage> after = profile(2);
    ASSERT_EQ(after.size(), 6u);
    const double given[6] = {2, 1, 1, 1, 1, 5};
    double holdups = 0;
    for (std::size_t j = 0; j < 6; ++j)
        holdups += given[j] * (liquidEnthalpy(after[j]) - liquidEnthalpy(st.profile[j]));
    const double products = stream(2).enthalpy + stream(3).enthalpy + stream(5).enthalpy;
    close();
    openJob("MBASE");
    const double steadyProducts = stream(2).enthalpy + stream(3).enthalpy + stream(5).enthalpy;
    close();
    EXPECT_GT(std::fabs(taken / dt), 0.1 * std::fabs(moved)) << "the walls take much heat";
    EXPECT_NEAR(moved, taken / dt + (products - steadyProducts) + holdups / dt,
                0.002 * std::fabs(taken / dt))
        << "the duties make up the walls' heat";

    ASSERT_EQ(steadyThenDynamic("METAL", job(100, 100, 70, 1, 120) + walls), 0) << m_log;
    openJob("METAL");
    EXPECT_EQ(status(2), 0.0) << m_log;
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), st.profile.size());
    const auto last = wallLines();
    ASSERT_EQ(last.size(), 6u);
    for (std::size_t j = 0; j < end.size(); ++j) {
        EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
        EXPECT_NEAR(last[j].wallTemp, end[j].T, 0.1) << "stage " << j + 1;
    }
    close();
}

// Vapour holdups: every stage below the condenser has a vapour space of 3 ft diameter and 2 ft
// height (2 x 3.14159 x 9 / 4 = 14.137 ft3), which holds the stage's vapour at its temperature
// and pressure: its moles are the vapour's molar rate over its actual volume flow times that
// volume. Over the feed step from 100 to 110 lbmol/h the liquid and vapour holdups together
// change by what entered less what left, component by component, and after 120 min the tower
// is the steady tower for the new feed.
TEST_F(DynamicTower, VapourHoldupsKeepTheColumnsMaterial)
{
    auto withSpace = [](std::string d) {
        d.replace(d.find("32=10\n"), 6, "32=10 64=3 65=2\n");
        return d;
    };
    write("VNEW", withSpace(job(110, 110, 70, 1, 120)));
    setMode("VNEW", 0);
    ASSERT_EQ(vq5("VNEW"), 0) << m_log;
    openJob("VNEW");
    const std::vector<Stage> target = profile(2);
    close();
    const std::string d = withSpace(job(100, 110, 70, 1, 120)) + "dyncolumn 2 vapour held\n";
    write("VAP", d);
    setMode("VAP", 0);
    ASSERT_EQ(vq5("VAP"), 0) << m_log;
    openJob("VAP");
    const std::vector<Stage> start = profile(2);
    close();
    setMode("VAP", 1);
    ASSERT_EQ(vq5("VAP"), 0) << m_log;
    openJob("VAP");
    EXPECT_EQ(status(2), 0.0) << m_log;
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), 6u);
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, target[j].T, 1e-4 * target[j].T) << "stage " << j + 1;
    expectSpacesHoldTheirVapour(1e-4);
    const auto held = holdups(2, 6);
    ASSERT_EQ(held.size(), 6u);
    const auto vapourHeld = &vapourInSpace;
    const auto feed = history(4), top = history(2), bottom = history(3), side = history(5);
    ASSERT_EQ(top.size(), 121u);
    const double dt = 1.0 / 60.0, given[6] = {2, 1, 1, 1, 1, 5};
    for (int i = 0; i < nc; ++i) {
        double net = 0;
        for (std::size_t k = 1; k < top.size(); ++k)
            net += (double(feed[k].comps[std::size_t(i)]) - top[k].comps[std::size_t(i)] -
                    bottom[k].comps[std::size_t(i)] - side[k].comps[std::size_t(i)]) *
                   dt;
        double change = 0;
        for (std::size_t j = 0; j < 6; ++j) {
            change += held[j].liquidMoles * end[j].l[std::size_t(i)] / total(end[j].l);
            change -= given[j] * start[j].l[std::size_t(i)] / total(start[j].l);
            if (j > 0) {
                change += held[j].vapourMoles * end[j].v[std::size_t(i)] / total(end[j].v);
                change -= vapourHeld(start[j], j) * start[j].v[std::size_t(i)] / total(start[j].v);
            }
        }
        EXPECT_NEAR(change, net, 2e-4) << "component " << i;
    }
    close();
}

// Tray dead time: the liquid each tray lets go reaches the tray below 2 min later (rings of two
// steps of 1 min, their positions in "DCDT"). Started from its steady solution the tower stays
// on it. With the reboiler's duty given, the bottoms take what reaches the reboiler: after the
// feed steps from 100 to 110 lbmol/h on stage 3, the extra liquid passes trays 3, 4 and 5 with
// 2 min each, so for the first 6 min the bottoms stay at the steady tower's while without dead
// time they take more from the second minute on. The liquid in the rings keeps the column's
// material: holdups and rings together change by what entered less what left (the rings primed
// at the start with two steps of each tray's steady liquid).
TEST_F(DynamicTower, TrayDeadTimeDelaysTheLiquid)
{
    const SteadyTower st = solveSteady("DBASE", job(100, 100, 70, 1, 10));
    ASSERT_EQ(steadyThenDynamic("DEAD", job(100, 100, 70, 1, 10) + "dyncolumn 2 deadtime 2\n"), 0)
        << m_log;
    openJob("DEAD");
    EXPECT_EQ(status(2), 0.0) << m_log;
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), st.profile.size());
    for (std::size_t j = 0; j < end.size(); ++j) {
        EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
        EXPECT_NEAR(total(end[j].l), total(st.profile[j].l), 1e-4 * total(st.profile[j].l))
            << "stage " << j + 1;
    }
    std::vector<tav::dcolm::StageDeadTime> rings;
    if (std::FILE* f = KVDIRfopen(2, "DCDT", "r")) {
        rings = tav::dcolm::readStageDeadTimes(f, 6);
        std::fclose(f);
    }
    ASSERT_EQ(rings.size(), 6u);
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(rings[std::size_t(j)].stored, 2) << "stage " << j + 1;
    close();

    // The feed step with the reboiler's duty given, with and without the dead time.
    auto stepped = [&](const char* name, const std::string& extra) {
        std::string d = job(100, 110, 70, 1, 20);
        d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(st.Qr));
        EXPECT_EQ(steadyThenDynamic(name, d + extra), 0) << m_log;
        openJob(name);
        EXPECT_EQ(status(2), 0.0) << m_log;
        return history(3);
    };
    const auto plain = stepped("NODEAD", "");
    close();
    ASSERT_EQ(plain.size(), 21u);
    EXPECT_GT(plain[2].flow, st.B + 2.0) << "without dead time the bottoms rise at once";
    const auto bottom = stepped("DEADSTEP", "dyncolumn 2 deadtime 2\n");
    ASSERT_EQ(bottom.size(), 21u);
    for (std::size_t k = 1; k <= 6; ++k)
        EXPECT_NEAR(bottom[k].flow, st.B, 0.05) << "minute " << k;
    EXPECT_GT(bottom[20].flow, st.B + 2.0) << "the extra liquid arrives";

    // The material: holdups and ring slots at the end against those at the start.
    const std::vector<Stage> last = profile(2);
    const auto held = holdups(2, 6);
    ASSERT_EQ(held.size(), 6u);
    const auto feed = history(4), top = history(2), side = history(5);
    const double dt = 1.0 / 60.0, given[6] = {2, 1, 1, 1, 1, 5}, share = 99999.0 / 100000.0;
    auto ringLiquid = [&](int stage, int i) {
        return tav::test::trayRingLiquid(
            folder("DEADSTEP") + "/Delay/C2T" + std::to_string(stage) + ".DH", nc, i);
    };
    for (int i = 0; i < nc; ++i) {
        double net = 0;
        for (std::size_t k = 1; k < top.size(); ++k)
            net += (double(feed[k].comps[std::size_t(i)]) - top[k].comps[std::size_t(i)] -
                    bottom[k].comps[std::size_t(i)] - side[k].comps[std::size_t(i)]) *
                   dt;
        double change = 0;
        for (std::size_t j = 0; j < 6; ++j) {
            change += held[j].liquidMoles * last[j].l[std::size_t(i)] / total(last[j].l);
            change -= given[j] * st.profile[j].l[std::size_t(i)] / total(st.profile[j].l);
        }
        for (int stage = 2; stage <= 5; ++stage) {
            change += ringLiquid(stage, i);
            change -= 2 * st.profile[std::size_t(stage - 1)].l[std::size_t(i)] * dt * share;
        }
        EXPECT_NEAR(change, net, 2e-4) << "component " << i;
    }
    close();
}

namespace {

/// The deethaniser without its side draw (the flash model takes none), feed stepping from 100
/// to `after` lbmol/h, a run of `minutes` in steps of 1 min.
std::string flashBaseJob(double after, double minutes)
{
    std::string d = job(100, after, 70, 1, minutes);
    d.replace(d.find("8=4 "), 4, "");
    d.replace(d.find(" 28=-2 32=10"), 12, "");
    return d;
}

/// The tower of a job with a partial condenser.
std::string withPartialCondenser(std::string d)
{
    d.replace(d.find("15=0"), 4, "15=1");
    return d;
}

/// `flashBaseJob` with a partial condenser and the duties `Qc` and `Qr` as its targets.
std::string partialDutyJob(double after, double minutes, double Qc, double Qr)
{
    std::string d = withPartialCondenser(flashBaseJob(after, minutes));
    d.replace(d.find("16=1 17=2.5"), 11, "16=2 17=" + std::to_string(Qc));
    d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(Qr));
    return d;
}

} // namespace

// The flash model with the side draw of 10 lbmol/h from the liquid of stage 4: started from the
// steady tower (reflux, distillate, bottoms and reboiler duty given) it stays there over 50 steps,
// the side product at 10 lbmol/h; after the feed steps from 100 to 110 lbmol/h the side draw
// keeps its rate and the column's content changes by what entered less what left.
TEST_F(DynamicTower, StageFlashModelDrawsItsSideProduct)
{
    const SteadyTower st = solveSteady("FSBASE", job(100, 100, 70, 1, 20));
    for (const double after : {100.0, 110.0}) {
        const char* name = after == 100.0 ? "FSIDE" : "FSSTEP";
        std::string d = job(100, after, 70, 1, 50);
        d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(st.Qr));
        char line[300];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 model flash reflux %.6f distillate %.6f bottoms %.6f\n", st.L,
                      st.D, st.B);
        const std::vector<Stage> start = startProfileThenDynamic(name, d + line);
        ASSERT_EQ(start.size(), 6u);
        const auto side = history(5);
        ASSERT_EQ(side.size(), 51u) << m_log;
        for (std::size_t k = 1; k < side.size(); ++k)
            EXPECT_NEAR(side[k].flow, 10.0, 1e-4) << name << " " << k;
        if (after == 100.0) {
            const std::vector<Stage> end = profile(2);
            ASSERT_EQ(end.size(), st.profile.size());
            for (std::size_t j = 0; j < end.size(); ++j)
                EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
        }
        const double grew = expectFlashBalance(start, {});
        if (after == 110.0) {
            EXPECT_GT(grew, 1.0) << "the extra feed stays in the column";
        }
        close();
    }
}

// The flash model with its options: the column metal, vapour spaces and tray dead times, each
// with the reflux, distillate, bottoms and reboiler duty of the steady tower (the tower without
// its side draw).
//
// Tray dead time of 2 min: the liquid each tray lets go reaches the tray below 2 min later,
// where without it the flash model passes it on in the next step. After the feed step on stage
// 3 the reboiler (monitored in the column's history) holds its liquid until the extra liquid
// has passed trays 3, 4 and 5: for 6 min with the dead time, for 3 min without.
TEST_F(DynamicTower, StageFlashModelDelaysTheLiquidByTheTrayDeadTime)
{
    const SteadyTower st = solveSteady("FDBASE", flashBaseJob(100, 10));
    auto reboilerHoldups = [&](const char* name, const std::string& extra) {
        std::string d = flashBaseJob(110, 10);
        d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(st.Qr));
        char line[300];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 model flash reflux %.6f distillate %.6f bottoms %.6f\n", st.L,
                      st.D, st.B);
        write(name, d + line + extra);
        setMode(name, 0);
        EXPECT_EQ(vq5(name), 0) << m_log;
        openJob(name);
        B_OPER monitored {};
        monitored.step = 1;
        monitored.histStage[0] = 6;
        EXPECT_TRUE(tav::batch::writeStepRecord(2, 1, monitored));
        Dynamics = 1;
        system_time = 0.0f;
        close();
        EXPECT_EQ(vq5(name), 0) << m_log;
        openJob(name);
        EXPECT_EQ(status(2), 0.0) << m_log;
        std::vector<double> held;
        for (const tav::dcolm::HistoryRecord& r : historyRecords(2))
            if (r.kind == tav::dcolm::HistoryStage && r.stage == 6)
                held.push_back(r.x[5]);
        close();
        return held;
    };
    const auto plain = reboilerHoldups("FNODEAD", "");
    ASSERT_EQ(plain.size(), 11u) << "time zero and ten steps";
    const auto delayed = reboilerHoldups("FDEAD", "dyncolumn 2 deadtime 2\n");
    ASSERT_EQ(delayed.size(), 11u);
    // Held within 1e-5 of the 5 lbmol: the flash model's stages are flashed in single precision,
    // which moves a holdup that nothing feeds by some 1e-5 lbmol a step.
    for (std::size_t k = 2; k <= 3; ++k)
        EXPECT_NEAR(plain[k], plain[1], 5e-5) << "minute " << k;
    EXPECT_GT(std::fabs(plain[4] - plain[1]), 1e-3) << "the liquid arrives in minute 4";
    for (std::size_t k = 2; k <= 6; ++k)
        EXPECT_NEAR(delayed[k], delayed[1], 5e-5) << "minute " << k;
    EXPECT_GT(std::fabs(delayed[7] - delayed[1]), 1e-3) << "the liquid arrives in minute 7";
    EXPECT_NEAR(delayed[7] - delayed[6], plain[4] - plain[3], 1e-4) << "the same liquid";
}

// Vapour spaces of 3 ft diameter and 2 ft height below the condenser (14.137 ft3): each stage
// keeps the vapour its space holds at the stage's temperature and pressure (the vapour's molar
// rate over its actual volume flow times the space) and sends the rest up. Over the feed step
// the liquid and vapour holdups and the liquid on its way down change by what entered less what
// left, component by component.
TEST_F(DynamicTower, StageFlashModelHoldsVapourAndKeepsItsMaterial)
{
    auto withSpace = [](std::string d) {
        d.replace(d.find("\ndyncolumn"), 0, " 64=3 65=2");
        return d;
    };
    const SteadyTower st = solveSteady("FVBASE", withSpace(flashBaseJob(100, 20)));
    std::string d = withSpace(flashBaseJob(110, 20));
    d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(st.Qr));
    char line[300];
    std::snprintf(line, sizeof line,
                  "dyncolumn 2 model flash vapour held reflux %.6f distillate %.6f bottoms %.6f\n",
                  st.L, st.D, st.B);
    ASSERT_EQ(steadyThenDynamic("FVAP", d + line), 0) << m_log;
    openJob("FVAP");
    EXPECT_EQ(status(2), 0.0) << m_log;
    const std::vector<Stage> end = profile(2);
    const std::vector<Stage>& start = st.profile;
    ASSERT_EQ(end.size(), 6u);
    ASSERT_EQ(start.size(), 6u);
    expectSpacesHoldTheirVapour(1e-3);
    EXPECT_EQ(history(2).size(), 21u);
    std::vector<double> vapourStart;
    for (std::size_t j = 0; j < 6; ++j)
        vapourStart.push_back(vapourInSpace(start[j], j));
    EXPECT_GT(expectFlashBalance(start, vapourStart), 3.0) << "the extra feed stays in the column";
    close();
}

// The column metal under the flash model: every stage's wall of 2000 lb of steel (0.12
// Btu/(lb R)) takes heat from the stage's contents through 1 ft2 at 100 Btu/(h ft2 R),
// insulated outside, from 519.67 R. Each wall's heat is its mass x specific heat x its warming.
// The contents of the lower stages (trays 4 and 5 and the reboiler, monitored in the column's
// history) are at their stage's temperature T_k of the step's start, and hold far more heat than
// the wall takes from them in a step: of the two coupled first-order equations of fluid and wall
// the wall's own is left, m cp dTw/dt = h A (T_k - Tw), whose solution over each step of 1 min
// is T_k - Tw(k+1) = (T_k - Tw(k)) exp(-1 min / 144 min). After 30 min every wall is where that
// recursion puts it (within 0.5 % of its rise).
TEST_F(DynamicTower, StageFlashModelWallsFollowTheirStages)
{
    const SteadyTower st = solveSteady("FMBASE", flashBaseJob(100, 10));
    auto run = [&](const char* name, double minutes) {
        std::string d = flashBaseJob(100, minutes);
        d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(st.Qr));
        char line[400];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 model flash reflux %.6f distillate %.6f bottoms %.6f\n"
                      "dyncolumn 2 walls 2000,100,1,0,0 wallcp 0.12 walltemperature 519.67\n",
                      st.L, st.D, st.B);
        write(name, d + line);
        setMode(name, 0);
        EXPECT_EQ(vq5(name), 0) << m_log;
        openJob(name);
        B_OPER monitored {};
        monitored.step = 1;
        monitored.histStage[0] = 4;
        monitored.histStage[1] = 5;
        monitored.histStage[2] = 6;
        EXPECT_TRUE(tav::batch::writeStepRecord(2, 1, monitored));
        Dynamics = 1;
        system_time = 0.0f;
        close();
        EXPECT_EQ(vq5(name), 0) << m_log;
        openJob(name);
        EXPECT_EQ(status(2), 0.0) << m_log;
    };
    auto walls = [] {
        std::vector<tav::dcolm::StageWallHeat> out;
        if (std::FILE* f = KVDIRfopen(2, "MTQ", "r")) {
            out = tav::dcolm::readStageWallHeat(f, 6);
            std::fclose(f);
        }
        return out;
    };
    run("FMETAL1", 1);
    const auto first = walls();
    close();
    ASSERT_EQ(first.size(), 6u);
    for (const auto& l : first)
        EXPECT_NEAR(2000 * 0.12 * (l.wallTemp - 519.67), l.heatIn, 1e-3 * std::fabs(l.heatIn))
            << "stage " << l.stage;
    run("FMETAL", 30);
    const auto later = walls();
    ASSERT_EQ(later.size(), 6u);
    std::vector<std::vector<double>> T(7);
    for (const tav::dcolm::HistoryRecord& r : historyRecords(2))
        if (r.kind == tav::dcolm::HistoryStage)
            T[std::size_t(r.stage)].push_back(r.x[1]);
    close();
    const double decay = std::exp(-1.0 / 144.0);
    for (int stage = 4; stage <= 6; ++stage) {
        const std::vector<double>& Tk = T[std::size_t(stage)];
        ASSERT_EQ(Tk.size(), 31u) << "time zero and 30 steps";
        double Tw = 519.67;
        for (std::size_t k = 0; k < 30; ++k)
            Tw = Tk[k] - (Tk[k] - Tw) * decay;
        EXPECT_GT(Tw - 519.67, 10.0) << "stage " << stage;
        EXPECT_NEAR(later[std::size_t(stage - 1)].wallTemp, Tw, 0.005 * (Tw - 519.67))
            << "stage " << stage;
    }
}

// The flash model started from the initial charge: 10 lbmol of charge in the reboiler, every
// stage at the charge's temperature, the condenser and the trays filled to their holdups of the
// charge (2 + 4 x 1 lbmol more), or empty. For the start-up time of 5 min the column runs at
// total reflux: the reboiler boils with its duty and keeps its liquid, the condenser fills to its
// 2 lbmol and returns the rest, the trays fill to their 1 lbmol and overflow; no distillate and
// no bottoms leave. Then the vessels draw the steady tower's reflux, distillate and bottoms, and
// after 180 min the column is the steady tower (temperatures within 1e-4, products within 1e-3
// lbmol/h). The column holds the charge and the feed less the products, component by component.
TEST_F(DynamicTower, StageFlashModelStartsUpFromTheCharge)
{
    const std::string base = "components 4 6 34\nmodel 3 3\n"
                             "stream 1 T 560 P 110 flows 30 40 30\n"
                             "unit 2 TOWR in 1 out 2 3 set 2=6 3=3 12=100 13=5 14=5 15=0 16=1 "
                             "17=2.5 ";
    const SteadyTower st = solveSteady("FUBASE", base + "21=4 22=50\n");
    openJob("FUBASE");
    const SBUFFER d0 = stream(2);
    close();
    struct Filling
    {
        const char* name;
        const char* fill;
        double charged; ///< lbmol of the charge in the column at time zero
    };
    for (const Filling& c : {Filling {"FUP", "stages", 16.0}, Filling {"FUPR", "reboiler", 10.0}}) {
        char tail[700];
        std::snprintf(tail, sizeof tail,
                      "21=2 22=%.3f\n"
                      "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles model flash reflux "
                      "%.6f distillate %.6f bottoms %.6f start charge fill %s charge 3,4,3 "
                      "chargetemperature 560 chargepressure 110 startuptime 5\n"
                      "dynamic\nsegment 180 step 1\nrecord streams 2 3\n",
                      st.Qr, st.L, st.D, st.B, c.fill);
        write(c.name, base + tail);
        setMode(c.name, 1);
        ASSERT_EQ(vq5(c.name), 0) << m_log;
        // The reboiler alone filled boils dry at first: the user is told of the duty it took.
        if (std::string(c.fill) == "reboiler") {
            EXPECT_NE(m_log.find("the reboiler takes"), std::string::npos) << m_log;
        }
        openJob(c.name);
        EXPECT_EQ(status(2), 0.0) << m_log;
        const auto top = history(2), bottom = history(3);
        ASSERT_EQ(top.size(), 181u) << m_log;
        for (std::size_t k = 1; k <= 6; ++k) {
            EXPECT_LT(top[k].flow, 1e-6) << c.fill << ": no distillate, minute " << k;
            EXPECT_LT(bottom[k].flow, 1e-6) << c.fill << ": no bottoms, minute " << k;
        }
        EXPECT_NEAR(top[7].flow, st.D, 1e-4 * st.D) << "the draws after the start-up";
        const std::vector<Stage> end = profile(2);
        ASSERT_EQ(end.size(), st.profile.size());
        for (std::size_t j = 0; j < end.size(); ++j)
            EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T)
                << c.fill << ": stage " << j + 1;
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(top.back().comps[std::size_t(i)], d0.comp_flow[i], 1e-3) << i;
        const auto held = holdups(2, 6);
        ASSERT_EQ(held.size(), 6u);
        for (std::size_t j = 1; j <= 4; ++j)
            EXPECT_NEAR(held[j].liquidMoles, 1.0, 1e-6) << c.fill << ": tray " << j + 1;
        const double x[3] = {0.3, 0.4, 0.3}, feed[3] = {30, 40, 30}, dt = 1.0 / 60.0;
        for (int i = 0; i < nc; ++i) {
            double content = 0, left = 0;
            for (std::size_t j = 0; j < 6; ++j) {
                content += held[j].liquidMoles * end[j].l[std::size_t(i)] / total(end[j].l);
                if (j + 1 < 6) // the liquid on its way down
                    content += end[j].l[std::size_t(i)] * dt;
            }
            for (std::size_t k = 1; k < top.size(); ++k)
                left +=
                    (double(top[k].comps[std::size_t(i)]) + bottom[k].comps[std::size_t(i)]) * dt;
            EXPECT_NEAR(content, c.charged * x[i] + feed[i] * 3.0 - left, 2e-4)
                << c.fill << ": component " << i;
        }
        close();
    }
}

// The crude tower started from the initial charge (a crude tower of six stages with a partial
// condenser at reflux ratio 2.5 and a reboiler, no strippers or pumparounds): 10 lbmol of charge
// in the reboiler, the trays and the condenser empty. The reboiler boils with the duty of the
// steady crude tower, the column runs at total reflux while its stages fill; once every stage
// passes liquid down and vapour up the stage model takes over, and after 120 min the tower is the
// steady crude tower of the same inputs (temperatures within 1e-4, products within 1e-3
// lbmol/h), every tray holding its 1 lbmol, and the column holds the charge plus what entered
// less what left, component by component. A crude tower with a side stripper is not started from
// a charge (-1868).
TEST_F(DynamicTower, CrudeTowerStartsUpFromTheCharge)
{
    const std::string base = "components 4 6 34\nmodel 3 3\n"
                             "stream 1 T 560 P 110 flows 30 40 30\n"
                             "unit 2 TPLS in 1 out 2 3\n"
                             "crude 2 column stages 6 pressure 105 drop 5\n"
                             "crude 2 feed 3\n"
                             "crude 2 condenser partial pressure 100 target 1 2.5\n";
    write("CUBASE", base + "crude 2 reboiler target 4 50\n");
    setMode("CUBASE", 0);
    ASSERT_EQ(vq5("CUBASE"), 0) << m_log;
    openJob("CUBASE");
    const std::vector<Stage> steady = profile(2);
    const SBUFFER d0 = stream(2), b0 = stream(3);
    const double Qr = param(2, 5);
    close();
    ASSERT_EQ(steady.size(), 6u);
    ASSERT_GT(Qr, 0.0);
    char tail[600];
    std::snprintf(tail, sizeof tail,
                  "crude 2 reboiler target 2 %.3f\n"
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles start charge fill "
                  "reboiler charge 3,4,3 chargetemperature 560 chargepressure 110\n"
                  "dynamic\nsegment 120 step 1\nrecord streams 2 3\n",
                  Qr);
    write("CUP", base + tail);
    setMode("CUP", 1);
    ASSERT_EQ(vq5("CUP"), 0) << m_log;
    EXPECT_NE(m_log.find("the stage model takes over at "), std::string::npos) << m_log;
    openJob("CUP");
    EXPECT_EQ(status(2), 0.0) << m_log;
    EXPECT_EQ(param(2, 195), 1.0) << "the stage model runs";
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), steady.size());
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, steady[j].T, 1e-4 * steady[j].T) << "stage " << j + 1;
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 121u) << m_log;
    EXPECT_LT(top[1].flow, 1e-6) << "no product while the column fills";
    EXPECT_NEAR(top.back().flow, d0.total_flow, 1e-3);
    EXPECT_NEAR(bottom.back().flow, b0.total_flow, 1e-3);
    const auto held = holdups(2, 6);
    ASSERT_EQ(held.size(), 6u);
    for (std::size_t j = 1; j <= 4; ++j)
        EXPECT_NEAR(held[j].liquidMoles, 1.0, 1e-5) << "tray " << j + 1;
    // The column's material: the charge and 120 min of feed, less the products of 120 steps.
    const double charge[3] = {3, 4, 3}, feed[3] = {30, 40, 30}, dt = 1.0 / 60.0;
    for (int i = 0; i < nc; ++i) {
        double content = 0, left = 0;
        for (std::size_t j = 0; j < 6; ++j)
            content += held[j].liquidMoles * end[j].l[std::size_t(i)] / total(end[j].l);
        for (std::size_t k = 1; k < top.size(); ++k)
            left += (double(top[k].comps[std::size_t(i)]) + bottom[k].comps[std::size_t(i)]) * dt;
        EXPECT_NEAR(content, charge[i] + feed[i] * 2.0 - left, 2e-4) << "component " << i;
    }
    close();

    // A side stripper has no draw rate to start from at time zero: the set-up check refuses
    // the start (3434) and nothing is run.
    std::string stripped = base + tail + "crude 2 stripper 2 draw 3 return 2 duty 1e5 target 1 5\n";
    stripped.replace(stripped.find("out 2 3\n"), 8, "out 2 3 4\n");
    write("CUPS", stripped);
    setMode("CUPS", 1);
    EXPECT_EQ(vq5("CUPS"), 4) << m_log;
    EXPECT_NE(m_log.find("the start-up cannot run with strippers or pumparounds"),
              std::string::npos)
        << m_log;
    EXPECT_NE(m_log.find("nothing was run"), std::string::npos) << m_log;
}

// The crude tower under the stage-by-stage flash model (six stages, a total condenser at reflux
// ratio 2.5, a reboiler; no strippers or pumparounds): given the reflux, distillate, bottoms and
// reboiler duty of the steady crude tower, started from its steady profile it stays there over
// 30 steps of 1 min (temperatures within 1e-4, products at the steady ones, the condenser's
// duty within 1e-3), and with the feed stepped from 100 to 110 lbmol/h its holdups and the
// liquid on its way down change by what entered less what left, component by component.
TEST_F(DynamicTower, CrudeTowerStageFlashModel)
{
    auto crudeJob = [](double after, const std::string& reboiler, const std::string& extra) {
        char text[900];
        std::snprintf(text, sizeof text,
                      "components 4 6 34\nmodel 3 3\n"
                      "stream 1 T 560 P 110 flows 30 40 30\n"
                      "unit 1 RAMP in 1 out 4 set 2=1 3=5 5=1 6=0 11=0 12=1 13=10000 31=100 "
                      "32=%g 33=%g\n"
                      "unit 2 TPLS in 4 out 2 3\n"
                      "crude 2 column stages 6 pressure 105 drop 5\n"
                      "crude 2 feed 3\n"
                      "crude 2 condenser total pressure 100 target 1 2.5\n"
                      "crude 2 reboiler %s\n%s"
                      "dynamic\nsegment 30 step 1\nrecord streams 2 3 4\n",
                      after, after, reboiler.c_str(), extra.c_str());
        return std::string(text);
    };
    write("CFBASE", crudeJob(100, "target 4 50", ""));
    setMode("CFBASE", 0);
    ASSERT_EQ(vq5("CFBASE"), 0) << m_log;
    openJob("CFBASE");
    const std::vector<Stage> steady = profile(2);
    const double D = stream(2).total_flow, B = stream(3).total_flow, Qr = param(2, 5),
                 Qc = param(2, 4), L = param(2, 181);
    close();
    ASSERT_EQ(steady.size(), 6u);
    ASSERT_GT(L, 0.0);
    char reboiler[100], extra[300];
    std::snprintf(reboiler, sizeof reboiler, "target 2 %.3f", Qr);
    std::snprintf(extra, sizeof extra,
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles model flash reflux %.6f "
                  "distillate %.6f bottoms %.6f\n",
                  L, D, B);
    for (const double after : {100.0, 110.0}) {
        const char* name = after == 100.0 ? "CFLASH" : "CFSTEP";
        const std::vector<Stage> start =
            startProfileThenDynamic(name, crudeJob(after, reboiler, extra));
        ASSERT_EQ(start.size(), 6u);
        const std::vector<Stage> end = profile(2);
        ASSERT_EQ(end.size(), 6u);
        ASSERT_EQ(start.size(), 6u);
        const auto feed = history(4), top = history(2), bottom = history(3);
        ASSERT_EQ(top.size(), 31u) << m_log;
        if (after == 100.0) {
            for (std::size_t j = 0; j < end.size(); ++j)
                EXPECT_NEAR(end[j].T, steady[j].T, 1e-4 * steady[j].T) << "stage " << j + 1;
            for (std::size_t k = 1; k < top.size(); ++k) {
                EXPECT_NEAR(top[k].flow, D, 1e-4 * D) << k;
                EXPECT_NEAR(bottom[k].flow, B, 1e-4 * B) << k;
            }
            EXPECT_NEAR(param(2, 4), Qc, 1e-3 * std::fabs(Qc)) << "the condenser duty";
        }
        const double grew = expectFlashBalance(start, {});
        if (after == 110.0) {
            EXPECT_GT(grew, 4.0) << "the extra feed stays in the column";
        }
        close();
    }
}

// The crude tower with a side stripper and a pumparound under the flash model: propane to
// n-octane, 100 lbmol/h on stage 7 of 12, a total condenser at reflux ratio 2, a side stripper
// of three stages (draw 5, return 4, reboiler of 300000 Btu/h, product 15 lbmol/h) and a
// pumparound of 40 lbmol/h taking 200000 Btu/h. Given the steady crude tower's reflux,
// distillate, bottoms and reboiler duty, started from its steady profile it stays there over 50
// steps of 1 min: the stripper fed the liquid its draw stage let go in the previous step, its
// vapour returned, the pumparound's liquid returned with its duty; every stage within 1e-4,
// every product (the stripper's too) at its steady rate, the stripper's liquid and the
// pumparound's rate and duty reported as rates.
TEST_F(DynamicTower, CrudeTowerStageFlashModelWithStripperAndPumparound)
{
    auto crudeJob = [](const std::string& reboiler, const std::string& extra) {
        return R"(components 4 6 34 53 58 66
model 3 3
stream 1 T 660 P 60 flows 10 20 20 20 15 15
unit 1 TPLS in 1 out 2 3 4
crude 1 column stages 12 pressure 52 drop 4
crude 1 feed 7
crude 1 condenser total pressure 50 distillate 30 reflux 60 temperature 560 target 1 2
crude 1 reboiler temperature 800 )" +
               reboiler + R"(
crude 1 stripper 3 draw 5 return 4 duty 3e5 liquid 30 target 1 15
crude 1 pumparound draw 4 return 3 rate 40 duty -2e5
dyncolumn 1 condenser 2 tray 1 reboiler 5 basis moles
dynamic
segment 50 step 1
record streams 2 3 4
)" + extra;
    };
    write("CSBASE", crudeJob("target 4 45", ""));
    setMode("CSBASE", 0);
    ASSERT_EQ(vq5("CSBASE"), 0) << m_log;
    openJob("CSBASE");
    const std::vector<Stage> steady = profile(1);
    ASSERT_EQ(steady.size(), 15u);
    const SBUFFER d0 = stream(2), b0 = stream(3), s0 = stream(4);
    const double Qr = param(1, 5), L = param(1, 181), liquid0 = param(1, 201);
    close();
    ASSERT_GT(L, 0.0);
    char reboiler[100], extra[300];
    std::snprintf(reboiler, sizeof reboiler, "target 2 %.3f", Qr);
    std::snprintf(extra, sizeof extra,
                  "dyncolumn 1 model flash reflux %.6f distillate %.6f bottoms %.6f\n", L,
                  d0.total_flow, b0.total_flow);
    ASSERT_EQ(steadyThenDynamic("CSFLASH", crudeJob(reboiler, extra)), 0) << m_log;
    openJob("CSFLASH");
    EXPECT_EQ(status(1), 0.0) << m_log;
    const std::vector<Stage> end = profile(1);
    ASSERT_EQ(end.size(), steady.size());
    for (std::size_t j = 0; j < end.size(); ++j) {
        EXPECT_NEAR(end[j].T, steady[j].T, 1e-4 * steady[j].T) << "stage " << j + 1;
        EXPECT_NEAR(total(end[j].l), total(steady[j].l), 1e-3 * total(steady[j].l))
            << "stage " << j + 1;
    }
    const auto top = history(2), bottom = history(3), side = history(4);
    ASSERT_EQ(top.size(), 51u) << m_log;
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_NEAR(top[k].flow, d0.total_flow, 1e-4 * d0.total_flow) << k;
        EXPECT_NEAR(bottom[k].flow, b0.total_flow, 1e-4 * b0.total_flow) << k;
        EXPECT_NEAR(side[k].flow, s0.total_flow, 1e-3 * s0.total_flow) << k;
    }
    EXPECT_NEAR(param(1, 16), -2e5, 20.0) << "the pumparound's duty [Btu/h]";
    EXPECT_NEAR(param(1, 36), 40.0, 1e-3) << "the pumparound's rate [lbmol/h]";
    EXPECT_NEAR(param(1, 201), liquid0, 1e-3 * liquid0) << "the stripper's liquid [lbmol/h]";
    close();
}

// The flash model with a partial condenser vessel: the condenser flashes its contents with the
// steady tower's duty, its vapour leaves as the top product, the reflux returns at the steady
// tower's rate and the rest stays in the vessel. Started from the steady profile the tower stays
// there over 50 steps (temperatures within 1e-4, the vapour product and the bottoms at the
// steady ones); after the feed steps from 100 to 110 lbmol/h the column's content changes by what
// entered less what left, component by component.
TEST_F(DynamicTower, StageFlashModelWithAPartialCondenser)
{
    const SteadyTower st = solveSteady("FPBASE", withPartialCondenser(flashBaseJob(100, 20)));
    ASSERT_GT(st.D, 1.0) << "a vapour product";
    for (const double after : {100.0, 110.0}) {
        const char* name = after == 100.0 ? "FPC" : "FPCSTEP";
        const std::string d = partialDutyJob(after, 50, st.Qc, st.Qr);
        char line[300];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 model flash drum vessel reflux %.6f distillate %.6f bottoms "
                      "%.6f\n",
                      st.L, st.D, st.B);
        const std::vector<Stage> start = startProfileThenDynamic(name, d + line);
        ASSERT_EQ(start.size(), 6u);
        const auto top = history(2), bottom = history(3);
        ASSERT_EQ(top.size(), 51u) << m_log;
        if (after == 100.0) {
            const std::vector<Stage> end = profile(2);
            ASSERT_EQ(end.size(), st.profile.size());
            for (std::size_t j = 0; j < end.size(); ++j)
                EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
            for (std::size_t k = 1; k < top.size(); ++k) {
                EXPECT_NEAR(top[k].flow, st.D, 1e-4 * st.D) << k;
                EXPECT_NEAR(bottom[k].flow, st.B, 1e-4 * st.B) << k;
            }
            EXPECT_NEAR(param(2, 133), 2.0, 1e-3) << "the condenser vessel";
        }
        const double grew = expectFlashBalance(start, {});
        if (after == 110.0) {
            EXPECT_GT(grew, 1.0) << "the extra feed stays in the column";
        }
        close();
    }
}

// A partial condenser vessel: the condenser's duty of the steady tower as its target, the drum
// lying, 2 ft by 4 ft with flat heads, filled to 1 ft (pi R^2 L / 2 = 6.2832 ft3). Started from
// its steady solution the tower stays there over 50 steps: the vapour product at its steady
// rate, the drum's liquid and level those of its geometry. After the feed steps from 100 to 110
// lbmol/h the drum and the stages change by what entered less what left (the vapour product,
// the bottoms and the side draw), component by component, and the drum keeps its moles. The
// vessel's reflux and distillate rates that a condenser vessel is given (the steady tower's)
// do not drive it: its duty does.
TEST_F(DynamicTower, PartialCondenserVesselKeepsItsLiquidAndBalance)
{
    const SteadyTower st = solveSteady("PCBASE", withPartialCondenser(job(100, 100, 70, 1, 20)));
    ASSERT_LT(st.Qc, 0.0);
    ASSERT_GT(st.D, 1.0) << "a vapour product";
    auto vessel = [&](double after, double minutes) {
        std::string d = withPartialCondenser(job(100, after, 70, 1, minutes));
        d.replace(d.find("16=1 17=2.5"), 11, "16=2 17=" + std::to_string(st.Qc));
        char line[200];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 drum vessel reflux %.6f distillate %.6f condvessel "
                      "2,4,horizontal,flat,1\n",
                      st.L, st.D);
        return d + line;
    };
    ASSERT_EQ(steadyThenDynamic("PCV", vessel(100, 50)), 0) << m_log;
    openJob("PCV");
    EXPECT_EQ(status(2), 0.0) << m_log;
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), st.profile.size());
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
    const auto top = history(2);
    ASSERT_EQ(top.size(), 51u);
    for (std::size_t k = 1; k < top.size(); ++k)
        EXPECT_NEAR(top[k].flow, st.D, 1e-4 * st.D) << k;
    EXPECT_NEAR(param(2, 135), 6.28319, 1e-4 * 6.28319) << "the drum's liquid [ft3]";
    EXPECT_NEAR(param(2, 136), 1.0, 1e-4) << "the drum's level [ft]";
    EXPECT_NEAR(param(2, 133), param(2, 148), 1e-6 * param(2, 148)) << "the drum keeps it";
    close();

    write("PCSTEP", vessel(110, 30));
    setMode("PCSTEP", 0);
    ASSERT_EQ(vq5("PCSTEP"), 0) << m_log;
    openJob("PCSTEP");
    const std::vector<Stage> start = profile(2);
    close();
    setMode("PCSTEP", 1);
    ASSERT_EQ(vq5("PCSTEP"), 0) << m_log;
    openJob("PCSTEP");
    EXPECT_EQ(status(2), 0.0) << m_log;
    const std::vector<Stage> last = profile(2);
    const auto held = holdups(2, 6);
    ASSERT_EQ(held.size(), 6u);
    ASSERT_EQ(start.size(), 6u);
    ASSERT_EQ(last.size(), 6u);
    const double drum = param(2, 148);
    EXPECT_NEAR(held[0].liquidMoles, drum, 1e-6 * drum);
    EXPECT_NEAR(param(2, 135), held[0].liquidVolume, 1e-4) << "the drum's liquid [ft3]";
    const auto feed = history(4), vapour = history(2), bottom = history(3), side = history(5);
    ASSERT_EQ(vapour.size(), 31u);
    EXPECT_GT(vapour.back().flow, st.D + 0.5) << "the feed step reaches the vapour product";
    const double dt = 1.0 / 60.0, given[6] = {drum, 1, 1, 1, 1, 5};
    for (int i = 0; i < nc; ++i) {
        double net = 0;
        for (std::size_t k = 1; k < vapour.size(); ++k)
            net += (double(feed[k].comps[std::size_t(i)]) - vapour[k].comps[std::size_t(i)] -
                    bottom[k].comps[std::size_t(i)] - side[k].comps[std::size_t(i)]) *
                   dt;
        double change = 0;
        for (std::size_t j = 0; j < 6; ++j)
            change += given[j] * (last[j].l[std::size_t(i)] / total(last[j].l) -
                                  start[j].l[std::size_t(i)] / total(start[j].l));
        EXPECT_NEAR(change, net, 2e-4) << "component " << i;
    }
    close();
}

// Vessel draws taken from another unit: the distillate as the mass rate that control valve 9's
// parameter 8 gives, the flow it passes (fed the steady tower's distillate, in lb/h, so the
// column keeps drawing its steady distillate in lbmol/h); with the valve passing nothing, the
// first step takes the column's own top product and bottom liquid of its starting profile
// instead and keeps them. Either way the tower stays on its steady solution. With the valve
// passing 5 % more the first step draws 5 % more distillate.
TEST_F(DynamicTower, VesselDrawsTakenFromAnotherUnit)
{
    const SteadyTower st = solveSteady("LBASE", job(100, 100, 70, 1, 10));
    openJob("LBASE");
    SBUFFER top0 = stream(2);
    const double Dmass = fmass(top0.comp_flow);
    close();
    ASSERT_GT(Dmass, 0.0);
    // Control valve 9 passing `share` of the steady distillate, fed it as liquid 100 psi above
    // the distillate's pressure and opened where it passes that flow to the distillate's
    // pressure.
    auto linkValve = [&](double share) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "stream 11 T %.4f P %.4f flows %.9g %.9g %.9g %.9g\n"
                      "unit 9 CVAL in 11 out 10 set 2=1 3=10 4=1 5=0.98 6=%.4f 20=0\n",
                      double(top0.temperature), double(top0.pressure) + 100.0,
                      share * top0.comp_flow[0], share * top0.comp_flow[1],
                      share * top0.comp_flow[2], share * top0.comp_flow[3], double(top0.pressure));
        return std::string(text);
    };
    for (const bool fromUnit : {true, false}) {
        std::string d = job(100, 100, 70, 1, 10);
        d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(st.Qr));
        char line[300];
        std::snprintf(line, sizeof line, "dyncolumn 2 reflux %.6f distillatefrom 9 %s\n", st.L,
                      fromUnit ? ("bottoms " + std::to_string(st.B)).c_str() : "bottomsfrom 9");
        const std::string name = fromUnit ? "LINK" : "LINK0";
        ASSERT_EQ(steadyThenDynamic(name, d + linkValve(fromUnit ? 1.0 : 0.0) + line), 0) << m_log;
        openJob(name);
        EXPECT_EQ(status(2), 0.0) << m_log;
        const auto top = history(2), bottom = history(3);
        ASSERT_EQ(top.size(), 11u);
        for (std::size_t k = 1; k < top.size(); ++k) {
            EXPECT_NEAR(top[k].flow, st.D, 1e-4 * st.D) << name << " " << k;
            EXPECT_NEAR(bottom[k].flow, st.B, 1e-4 * st.B) << name << " " << k;
        }
        close();
    }
    std::string d = job(100, 100, 70, 1, 2);
    d.replace(d.find("21=4 22=70"), 10, "21=2 22=" + std::to_string(st.Qr));
    char line[300];
    std::snprintf(line, sizeof line, "dyncolumn 2 reflux %.6f distillatefrom 9 bottoms %.6f\n",
                  st.L, st.B);
    ASSERT_EQ(steadyThenDynamic("LINKUP", d + linkValve(1.05) + line), 0) << m_log;
    openJob("LINKUP");
    const auto more = history(2);
    ASSERT_EQ(more.size(), 3u);
    EXPECT_NEAR(more[1].flow, 1.05 * st.D, 1e-3 * st.D) << "the unit's rate is drawn";
    close();
}

namespace {

/// The deethaniser of the tests above as a simultaneous-correction column (unit 2, SCDS): six
/// stages with a partial condenser at reflux ratio 2.5 and 70 lbmol/h of bottoms, the feed
/// from the ramp (unit 1) on stage 3; 2 lbmol held in the condenser, 1 on each tray, 5 in the
/// reboiler.
std::string scdsJob(double before, double after, double step, double length, int every = 1)
{
    char text[1000];
    std::snprintf(text, sizeof text,
                  "components 2 3 4 6\nmodel 3 3\n"
                  "stream 1 T 560 P 410 flows %g %g %g %g\n"
                  "unit 1 RAMP in 1 out 4 set 2=1 3=5 5=1 6=0 11=0 12=1 13=10000 31=%g 32=%g "
                  "33=%g\n"
                  "unit 2 SCDS in 4 out 2 3 set 2=6 3=3 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 "
                  "34=400\n"
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles record %d\n"
                  "dynamic\nsegment %g step %g\nrecord streams 2 3 4\n",
                  0.05 * before, 0.25 * before, 0.4 * before, 0.3 * before, before, after, after,
                  every, length, step);
    return text;
}

/// The column of scdsJob with 10 lbmol/h drawn from the liquid of stage 4 (outlet stream 5).
std::string scdsJobWithSideDraw(double step, double length)
{
    std::string text = scdsJob(100, 100, step, length);
    text.replace(text.find("out 2 3 set"), 11, "out 2 3 5 set 16=4 17=10 106=-2");
    text.replace(text.find("record streams 2 3 4"), 20, "record streams 2 3 4 5");
    return text;
}

} // namespace

// The simultaneous-correction column started from its steady solution with its inputs
// unchanged stays there: after 50 steps of 0.5 min every stage's temperature and flows equal the
// steady profile within 1e-4 (relative), the products of every step the steady products, and
// steps of 1 min give the same outlet rates.
TEST_F(DynamicTower, ScdsColumnKeepsItsSteadySolution)
{
    write("SSTEADY", scdsJob(100, 100, 0.5, 25));
    setMode("SSTEADY", 0);
    ASSERT_EQ(vq5("SSTEADY"), 0) << m_log;
    openJob("SSTEADY");
    const std::vector<Stage> steady = profile(2);
    ASSERT_EQ(steady.size(), 6u);
    const SBUFFER d0 = stream(2), b0 = stream(3);
    EXPECT_NEAR(b0.total_flow, 70.0, 1e-3);
    close();
    for (double step : {0.5, 1.0}) {
        const std::string name = step == 0.5 ? "SHALF" : "SONE";
        ASSERT_EQ(steadyThenDynamic(name, scdsJob(100, 100, step, 25)), 0) << m_log;
        openJob(name);
        EXPECT_EQ(status(2), 0.0) << m_log;
        EXPECT_NEAR(param(2, 147), 25.0 / step, 1e-6) << "steps taken";
        expectSteadyProfile(steady);
        const auto top = history(2), bottom = history(3);
        ASSERT_EQ(top.size(), std::size_t(25 / step + 1)) << m_log;
        for (std::size_t k = 0; k < top.size(); ++k) {
            EXPECT_NEAR(top[k].flow, d0.total_flow, 1e-4 * d0.total_flow) << name << " " << k;
            EXPECT_NEAR(bottom[k].flow, b0.total_flow, 1e-4 * b0.total_flow) << name << " " << k;
            EXPECT_NEAR(top[k].comps[1], d0.comp_flow[1], 1e-4 * d0.total_flow) << name << k;
        }
        // The column's history: time zero and every step; the condenser's heat over the run
        // in the operation record.
        EXPECT_EQ(columnHistory(2).size(), top.size());
        B_OPER rec {};
        std::FILE* f = KVDIRfopen(2, "B", "rb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fread(&rec, sizeof rec, 1, f), 1u);
        std::fclose(f);
        EXPECT_NEAR(rec.condHeat, param(2, 38) * 25.0 / 60.0, 1e-4 * std::fabs(param(2, 38)));
        close();
    }
}

// A molar liquid side draw from a stage that holds liquid: the draw carries the stage's holdup in
// the step's balances too, yet its outlet is the 10 lbmol/h asked; started from its steady
// solution the column stays there over 10 steps of 1 min.
TEST_F(DynamicTower, ScdsColumnSideDrawFromAHeldStage)
{
    write("SSIDE0", scdsJobWithSideDraw(1, 10));
    setMode("SSIDE0", 0);
    ASSERT_EQ(vq5("SSIDE0"), 0) << m_log;
    openJob("SSIDE0");
    const std::vector<Stage> steady = profile(2);
    EXPECT_NEAR(stream(5).total_flow, 10.0, 1e-4);
    close();
    ASSERT_EQ(steadyThenDynamic("SSIDE", scdsJobWithSideDraw(1, 10)), 0) << m_log;
    openJob("SSIDE");
    EXPECT_EQ(status(2), 0.0) << m_log;
    expectSteadyProfile(steady);
    const auto side = history(5);
    ASSERT_EQ(side.size(), 11u);
    for (const Point& q : side)
        EXPECT_NEAR(q.flow, 10.0, 1e-4) << "the side draw at its target";
    close();
}

// The feed of the simultaneous-correction column steps from 100 to 110 lbmol/h; after 60 min
// the column has settled to the steady column solved here for 110 lbmol/h (stage temperatures
// within 1e-4 relative, products within 1e-3 lbmol/h), and over the run its holdups changed by
// what entered less what left, component by component: the sum over the steps of (feed -
// distillate - bottoms) x the step against the holdups at the end (holdup file and the
// profile's liquid) less those at the start (2, 1 and 5 lbmol of the steady profile's liquids).
TEST_F(DynamicTower, ScdsColumnSettlesToTheSteadySolutionOfTheNewFeed)
{
    write("SNEW", scdsJob(110, 110, 1, 60));
    setMode("SNEW", 0);
    ASSERT_EQ(vq5("SNEW"), 0) << m_log;
    openJob("SNEW");
    const std::vector<Stage> target = profile(2);
    const SBUFFER dNew = stream(2), bNew = stream(3);
    close();

    write("SSTEP", scdsJob(100, 110, 1, 60));
    setMode("SSTEP", 0);
    ASSERT_EQ(vq5("SSTEP"), 0) << m_log;
    openJob("SSTEP");
    const std::vector<Stage> start = profile(2);
    close();
    setMode("SSTEP", 1);
    ASSERT_EQ(vq5("SSTEP"), 0) << m_log;
    openJob("SSTEP");
    EXPECT_EQ(status(2), 0.0) << m_log;
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), target.size());
    ASSERT_EQ(start.size(), target.size());
    EXPECT_GT(std::fabs(start[2].T - target[2].T), 0.05) << "the feed step moves the column";
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, target[j].T, 1e-4 * target[j].T) << "stage " << j + 1;
    const auto feed = history(4), top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 61u) << m_log;
    ASSERT_EQ(feed.size(), top.size());
    ASSERT_EQ(bottom.size(), top.size());
    EXPECT_NEAR(top.back().flow, dNew.total_flow, 1e-3);
    EXPECT_NEAR(bottom.back().flow, bNew.total_flow, 1e-3);
    for (int i = 0; i < nc; ++i) {
        EXPECT_NEAR(top.back().comps[std::size_t(i)], dNew.comp_flow[i], 1e-3) << i;
        EXPECT_NEAR(bottom.back().comps[std::size_t(i)], bNew.comp_flow[i], 1e-3) << i;
    }
    expectHoldupBalance(feed, {&top, &bottom}, start, end);
    close();
}

// The simultaneous-correction column's feed step from one job with "runmode dynamic from
// steady" and one "VQ5 /R": its steady start at 100 lbmol/h is time zero, and after 60 min it is
// the steady column of 110 lbmol/h (a job of its own with "runmode steady"): stage
// temperatures within 0.01 R, products within 1e-3 lbmol/h.
TEST_F(DynamicTower, ScdsColumnRunsFromOneJobThroughItsSteadyStart)
{
    write("SNEW1", scdsJob(110, 110, 1, 60) + "runmode steady\n");
    ASSERT_EQ(vq5("SNEW1"), 0) << m_log;
    openJob("SNEW1");
    const std::vector<Stage> target = profile(2);
    const SBUFFER dNew = stream(2), bNew = stream(3);
    close();
    write("SONE", scdsJob(100, 110, 1, 60) + "runmode dynamic from steady\n");
    ASSERT_EQ(vq5("SONE"), 0) << m_log;
    EXPECT_NE(m_log.find("The steady run that gives"), std::string::npos) << m_log;
    openJob("SONE");
    EXPECT_EQ(status(2), 0.0) << m_log;
    expectSettledTo(target, dNew, bNew);
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 61u) << m_log;
    EXPECT_NEAR(top.front().flow + bottom.front().flow, 100.0, 1e-3) << "time zero: the first feed";
    close();
}

// The simultaneous-correction column with nothing in it gives outlets of 1e-15 lbmol/h and no
// duties and writes no files; without its steady profile the run stops with message 812.
TEST_F(DynamicTower, ScdsColumnEmptyOrWithoutProfile)
{
    write("SEMPTY", "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 0 0 0 0\n"
                    "unit 2 SCDS in 1 out 2 3 set 2=6 3=3 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 "
                    "34=400\n"
                    "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles\n"
                    "dynamic\nsegment 2 step 1\n");
    EXPECT_EQ(vq5("SEMPTY"), 0) << m_log;
    openJob("SEMPTY");
    EXPECT_EQ(status(2), 0.0);
    EXPECT_NEAR(stream(2).total_flow, 1e-15, 1e-20);
    EXPECT_NEAR(stream(3).total_flow, 1e-15, 1e-20);
    EXPECT_EQ(param(2, 38), 0.0);
    EXPECT_EQ(param(2, 39), 0.0);
    for (const char* kind : {"P", "AH", "$DCHIS"})
        EXPECT_EQ(KVDIRfopen(2, kind, "rb"), nullptr) << kind;
    close();

    write("SNOPROF", scdsJob(100, 100, 1, 5));
    setMode("SNOPROF", 1);
    EXPECT_NE(vq5("SNOPROF"), 0) << m_log;
    EXPECT_NE(m_log.find("The column profile file 2 cannot be opened"), std::string::npos) << m_log;
    openJob("SNOPROF");
    EXPECT_EQ(status(2), -812.0);
    EXPECT_EQ(KVDIRfopen(2, "AH", "r"), nullptr);
    close();
}

// A subcooled top: the flash model with a partial condenser vessel asked to remove 30 % more
// heat than the steady tower's condenser, its top pressure floating until its vapour product is
// what the control valve downstream of it (to 300 psia) takes. Each step's iteration starts
// from the set-up's 400 psia, where after the first steps the condenser condenses all its vapour
// and subcools the liquid: no vapour forms there, and the top's vapour deficit (the negative
// vapour of the subcooled contents, from their bubble pressure and a flash at a vapour fraction
// of 1e-4) tells the iteration how far the pressure must fall. Every step gives a vapour product
// (without the deficit the iteration stays at the subcooled top and steps pass with none), the
// pressure falls, and the first step's vapour product is what the valve took, within 1e-3.
TEST_F(DynamicTower, SubcooledTopFloatsToTheVapourTheValveTakes)
{
    const SteadyTower st = solveSteady("SCBASE", withPartialCondenser(flashBaseJob(100, 20)));
    ASSERT_LT(st.Qc, 0.0);
    const std::string d = partialDutyJob(100, 10, 1.3 * st.Qc, st.Qr);
    char line[400];
    std::snprintf(line, sizeof line,
                  "unit 3 CVAL in 2 out 6 set 2=2 3=10 4=1 5=0.98 6=300 11=50 20=1\n"
                  "dyncolumn 2 model flash drum vessel reflux %.6f distillate %.6f bottoms %.6f "
                  "pressure float\n",
                  st.L, st.D, st.B);
    write("SUBC", d + line);
    setMode("SUBC", 0);
    ASSERT_EQ(vq5("SUBC"), 0) << m_log;
    openJob("SUBC");
    const double taken = param(3, 8); // what the valve takes at the steady column's top
    close();
    setMode("SUBC", 1);
    ASSERT_EQ(vq5("SUBC"), 0) << m_log;
    openJob("SUBC");
    EXPECT_EQ(status(2), 0.0) << m_log;
    const std::vector<Stage> end = profile(2);
    ASSERT_EQ(end.size(), 6u);
    EXPECT_LT(end[0].P, 390.0) << "the pressure falls";
    EXPECT_NEAR(end[1].P - end[0].P, 5.0, 1e-3);
    const auto top = history(2);
    ASSERT_EQ(top.size(), 11u) << m_log;
    for (std::size_t k = 1; k < top.size(); ++k)
        EXPECT_GT(top[k].flow, 5.0) << "a vapour product at every step, minute " << k;
    // The first step's vapour product is what the valve took before it.
    std::vector<float> z(200, 0.0f);
    for (int i = 0; i < nc; ++i)
        z[std::size_t(i)] = top[1].comps[std::size_t(i)];
    EXPECT_NEAR(fmass(z.data()), taken, 1e-3 * taken);
    close();
}

// The step's replacement of a product target goes to the first target of its kind only,
// at location 1, and a tower without that kind of target keeps all its targets.
TEST(DynamicTowerSpecs, StepSpecificationsReplaceTheFirstTargetOfTheirKind)
{
    using tav::tower::Target;
    tav::tower::TOWR_WK w;
    const short types[] = {3, 2, 1, 2};
    for (short type : types) {
        Target t;
        t.sp_type = type;
        t.sp_loc = 7;
        t.sp_mode = 4;
        t.sp_val1 = 10.0;
        w.targets.push_back(t);
    }
    tav::tower::towr_set_reboiler_spec(w, 2, 1234.5);
    tav::tower::towr_set_condenser_spec(w, 19, 55.0);
    const short locs[] = {7, 1, 1, 7}, modes[] = {4, 2, 19, 4};
    const double values[] = {10.0, 1234.5, 55.0, 10.0};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(w.targets[k].sp_loc, locs[k]) << k;
        EXPECT_EQ(w.targets[k].sp_mode, modes[k]) << k;
        EXPECT_DOUBLE_EQ(w.targets[k].sp_val1, values[k]) << k;
    }

    tav::tower::TOWR_WK sideOnly;
    sideOnly.targets.push_back(w.targets[0]);
    tav::tower::towr_set_reboiler_spec(sideOnly, 2, 1.0);
    tav::tower::towr_set_condenser_spec(sideOnly, 2, 1.0);
    EXPECT_EQ(sideOnly.targets[0].sp_mode, 4);
    EXPECT_DOUBLE_EQ(sideOnly.targets[0].sp_val1, 10.0);
}
