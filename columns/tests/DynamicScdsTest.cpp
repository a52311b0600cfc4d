// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous-correction column in a dynamic run with its vessels, walls, tray dead times,
/// vapour spaces, hydraulic tray holdups and reactions, as a user runs it: the job written by
/// tavjob with its dynamic set-up ("dyncolumn") and schedule, solved in a steady run ("VQ5 <job>
/// /R" in the steady mode), switched to the dynamic mode as the run-mode choice does, and run
/// again by "VQ5 <job> /R"; its results read from the stream histories and the unit's files.
#include "columns/RateBased.h"
#include "columns/tests/ColumnJobRun.h"
#include "columns/tests/DynamicColumnRun.h"
#include "engine/CompData.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StreamProperty.h"
#include "engine/props/TransportProps.h"
#include "engine/thermo/Enthalpy.h"
#include "services/StreamHistoryRecords.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/DcolmFiles.h"
#include "services/batch/DcolmHistory.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "unitops/tests/JobSoave.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using ScdsTray = tav::test::TrayRecord;

using ScdsPoint = tav::test::StreamHistoryPoint;

double scdsSum(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x;
    return s;
}

/// The deethaniser of methane, ethane, propane and n-butane (SRK) as a simultaneous-correction
/// column (unit 2): the feed passes a ramp (unit 1) that sets its flow from the time table, then
/// enters stage 3 of 6 with a total condenser at reflux ratio 2.5 and 70 lbmol/h of bottoms;
/// 2 lbmol held in the condenser, 1 on each tray, 5 in the reboiler; steps of 1 min.
std::string
scdsTotalJob(double before, double after, double minutes, const std::string& column = "")
{
    char text[1000];
    std::snprintf(text, sizeof text,
                  "components 2 3 4 6\nmodel 3 3\n"
                  "stream 1 T 560 P 410 flows %g %g %g %g\n"
                  "unit 1 RAMP in 1 out 4 set 2=1 3=5 5=1 6=0 11=0 12=1 13=10000 31=%g 32=%g "
                  "33=%g\n"
                  "unit 2 SCDS in 4 out 2 3 set 2=6 3=3 8=0 10=1 11=2.5 13=4 14=70 24=5 25=5 "
                  "34=400%s\n"
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles\n"
                  "dynamic\nsegment %g step 1\nrecord streams 2 3 4\n",
                  0.05 * before, 0.25 * before, 0.4 * before, 0.3 * before, before, after, after,
                  column.c_str(), minutes);
    return text;
}

/// The column's tolerance (unit parameter 36) for tests that hold a dynamic column on its steady
/// solution within 1e-4 of its flows: a dynamic step is solved to the tolerance times the step
/// squared, and with the tolerance the column's flows give (about 1e-5, a step's balances within
/// some 3e-3 lbmol/h) ten steps move the stages by up to 3e-4 of their flows.
constexpr const char* TightTolerance = " 36=1e-8";

/// The job with the reboiler's duty given instead of the bottoms.
std::string withReboilerDuty(std::string job, double Qr)
{
    job.replace(job.find("13=4 14=70"), 10, "13=2 14=" + std::to_string(Qr));
    return job;
}

class DynamicScds : public tav::test::ColumnJobRun
{
protected:
    DynamicScds()
        : ColumnJobRun("DSCDS", "TAV_DSCDS_LOG")
    {}
    /// The job solved steady ("VQ5 /R" in the steady mode); left open.
    void steady(const std::string& description)
    {
        open(description);
        Dynamics = 0;
        system_time = 0.0f;
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(2), 0.0) << m_output;
    }
    /// Every stage of `end` at the temperature of `st` within 1e-4, its liquid (from stage
    /// `firstLiquid`, 0-based) and with `vapour` its vapour within 1e-4 of their totals.
    static void expectStagesKept(const std::vector<ScdsTray>& st,
                                 const std::vector<ScdsTray>& end,
                                 std::size_t firstLiquid = 1,
                                 bool vapour = false)
    {
        for (std::size_t j = 0; j < end.size(); ++j) {
            EXPECT_NEAR(end[j].T, st[j].T, 1e-4 * st[j].T) << "stage " << j + 1;
            for (int i = 0; i < nc; ++i) {
                if (j >= firstLiquid) {
                    EXPECT_NEAR(end[j].l[std::size_t(i)], st[j].l[std::size_t(i)],
                                1e-4 * scdsSum(st[j].l))
                        << "stage " << j + 1 << " component " << i;
                }
                if (vapour) {
                    EXPECT_NEAR(end[j].v[std::size_t(i)], st[j].v[std::size_t(i)],
                                1e-4 * scdsSum(st[j].v) + 1e-9)
                        << "stage " << j + 1 << " component " << i;
                }
            }
        }
    }
    /// The steady profile of the decanter column just solved, its condenser holding what its
    /// decanter returns (the top product's light liquid, the reflux after the decanter).
    void decanterReturnStart(std::vector<ScdsTray>& start)
    {
        start = tav::test::trayProfile(2, nc);
        ASSERT_EQ(start.size(), 8u);
        const SBUFFER light = stream(2);
        const double R = param(2, 54);
        for (int i = 0; i < nc; ++i)
            start[0].l[std::size_t(i)] = light.comp_flow[i] / light.total_flow * R;
    }
    /// What tray `stage`'s dead-time ring holds of component i [lbmol] after steps of 1 min:
    /// its two slots of T, hv, hl and the vapour and liquid rates, the liquid's share passed on.
    double ringLiquid(int stage, int i)
    {
        return tav::test::trayRingLiquid(
            m_home.path() + "/jobs/DSCDS/Delay/C2T" + std::to_string(stage) + ".DH", nc, i);
    }
    /// The change of component i over a run from the steady profile `start` (holdups 2, 1, 1, 1,
    /// 1 and 5 lbmol) to `last` with the holdups `held`, the liquid in the rings of trays 2 to 5
    /// (2 min each) included.
    template <class Held>
    double delayedChange(const std::vector<ScdsTray>& last,
                         const Held& held,
                         const std::vector<ScdsTray>& start,
                         int i)
    {
        const double dt = 1.0 / 60.0, given[6] = {2, 1, 1, 1, 1, 5}, share = 99999.0 / 100000.0;
        double change = 0;
        for (std::size_t j = 0; j < 6; ++j) {
            change += partOf(last[j], false, i, held[j].liquidMoles);
            change -= partOf(start[j], false, i, given[j]);
        }
        for (int stage = 2; stage <= 5; ++stage) {
            change += ringLiquid(stage, i);
            change -= 2 * start[std::size_t(stage - 1)].l[std::size_t(i)] * dt * share;
        }
        return change;
    }
    /// The open job switched to the dynamic mode as the run-mode choice does and run.
    int dynamic()
    {
        Dynamics = 1;
        system_time = 0.0f;
        return runVq5();
    }
    /// What the steady column gives: reflux, distillate and bottoms [lbmol/h], the reboiler's
    /// duty [Btu/h] and the profile.
    struct ScdsSteady
    {
        double L = 0, D = 0, B = 0, Qc = 0, Qr = 0;
        std::vector<ScdsTray> profile;
    };
    /// Opens the job with the flash model started from 10 lbmol of charge (the feed's
    /// composition) in the reboiler at 560 R and 410 psia, 5 min of start-up, the vessels then
    /// drawing the steady column's (`st`) reflux, distillate and bottoms.
    void openFlashChargeStart(std::string job, const ScdsSteady& st)
    {
        char line[400];
        std::snprintf(line, sizeof line,
                      "model flash reflux %.6f distillate %.6f bottoms %.6f start charge fill "
                      "reboiler charge 0.5,2.5,4,3 chargetemperature 560 chargepressure 410 "
                      "startuptime 5",
                      st.L, st.D, st.B);
        job.replace(job.find("basis moles") + 11, 0, std::string(" ") + line);
        open(job);
    }
    /// The total-condenser column of `minutes` of steps solved steady with a control valve on
    /// its distillate (to 300 psia) and its top pressure floating, its record with the duties as
    /// its targets (the condenser's 5 % above the steady column's `st`) ready to be put back.
    EBUFFER floatingTopWithDuties(const ScdsSteady& st, int minutes)
    {
        char line[300];
        std::snprintf(line, sizeof line,
                      "unit 3 CVAL in 2 out 6 set 2=10 3=10 4=1 5=0.98 6=300 11=50 20=1\n"
                      "dyncolumn 2 pressure float reflux %.6f distillate %.6f bottoms %.6f\n",
                      st.L, st.D, st.B);
        steady(scdsTotalJob(100, 100, minutes) + line);
        // The duties as the column's targets of the dynamic run, as the column's form sets them.
        EBUFFER e;
        Get_Unit_Rec(&e, 2);
        e.params[9] = 2.0f;
        e.params[10] = float(1.05 * st.Qc);
        e.params[12] = 2.0f;
        e.params[13] = float(st.Qr);
        return e;
    }
    ScdsSteady solved(const std::string& description)
    {
        ScdsSteady s;
        steady(description);
        s.profile = tav::test::trayProfile(2, nc);
        EXPECT_EQ(s.profile.size(), 6u);
        if (s.profile.empty())
            return s;
        s.L = scdsSum(s.profile[0].l);
        s.D = stream(2).total_flow;
        s.B = stream(3).total_flow;
        s.Qc = param(2, 38);
        s.Qr = param(2, 39);
        return s;
    }
    static std::vector<ScdsPoint> history(short id) { return tav::test::streamHistory(id); }
    static std::vector<tav::dcolm::StageHoldup> holdups(int nstage = 6)
    {
        return tav::test::stageHoldups(2, nstage);
    }
    /// Every stage's temperature and flows equal those of `steady` within 1e-4 (relative).
    static void expectProfile(const std::vector<ScdsTray>& steady)
    {
        const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
        ASSERT_EQ(end.size(), steady.size());
        expectStagesKept(steady, end, 0, true);
    }
    /// Component i of stage j's liquid (vapour) in an amount M of it.
    static double partOf(const ScdsTray& s, bool vapour, int i, double M)
    {
        const std::vector<double>& z = vapour ? s.v : s.l;
        const double t = scdsSum(z);
        return t > 0 ? M * z[std::size_t(i)] / t : 0.0;
    }
    /// The column's content of component i: the stage holdups `held` [lbmol] of the profile p's
    /// liquids and, with `onTheWay`, the liquid of a step of 1 min on its way to the stage below.
    static double
    contentOf(const std::vector<ScdsTray>& p, const std::vector<double>& held, int i, bool onTheWay)
    {
        double content = 0;
        for (std::size_t j = 0; j < p.size(); ++j) {
            content += partOf(p[j], false, i, held[j]);
            if (onTheWay && j + 1 < p.size())
                content += p[j].l[std::size_t(i)] / 60.0;
        }
        return content;
    }
    /// The open job (its feed stepped, its holdups the given 2, 1, 1, 1, 1 and 5 lbmol) run
    /// dynamic from its steady solution: the column's content grows by the feed less the
    /// products (streams `products`), component by component; of the extra feed at least
    /// `staying` lbmol stays in the column.
    void expectStepBalance(const std::vector<short>& products, double staying = 2.0)
    {
        const std::vector<ScdsTray> start = tav::test::trayProfile(2, nc);
        ASSERT_EQ(dynamic(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        const std::vector<ScdsTray> last = tav::test::trayProfile(2, nc);
        const auto held = holdups();
        ASSERT_EQ(held.size(), 6u);
        ASSERT_EQ(last.size(), 6u);
        ASSERT_EQ(start.size(), 6u);
        const std::vector<double> given = {2, 1, 1, 1, 1, 5};
        const std::vector<double> net = netIn(4, products);
        double grew = 0;
        for (int i = 0; i < nc; ++i) {
            const double change =
                contentOf(last, heldMoles(held), i, true) - contentOf(start, given, i, true);
            EXPECT_NEAR(change, net[std::size_t(i)], 2e-4) << "component " << i;
            grew += net[std::size_t(i)];
        }
        EXPECT_GT(grew, staying) << "the extra feed stays in the column";
    }
    static std::vector<double> heldMoles(const std::vector<tav::dcolm::StageHoldup>& h)
    {
        std::vector<double> m;
        for (const tav::dcolm::StageHoldup& s : h)
            m.push_back(s.liquidMoles);
        return m;
    }
    /// Over the run the feed less the products (the histories of streams `feedId` and
    /// `products`, steps of 1 min), component by component.
    static std::vector<double> netIn(short feedId = 4, const std::vector<short>& products = {2, 3})
    {
        const auto feed = history(feedId);
        std::vector<double> net(std::size_t(nc), 0.0);
        for (std::size_t k = 1; k < feed.size(); ++k)
            for (int i = 0; i < nc; ++i)
                net[std::size_t(i)] += double(feed[k].comps[std::size_t(i)]) / 60.0;
        for (short id : products) {
            const auto out = history(id);
            EXPECT_EQ(out.size(), feed.size()) << "stream " << id;
            for (std::size_t k = 1; k < out.size(); ++k)
                for (int i = 0; i < nc; ++i)
                    net[std::size_t(i)] -= double(out[k].comps[std::size_t(i)]) / 60.0;
        }
        return net;
    }
    /// The open job, its column started from the charge 0.5, 2.5, 4, 3 lbmol in the reboiler,
    /// run dynamic for 60 steps of 1 min: the start-up hands over to the stage model after some
    /// steps (none of them drawing distillate), and at the end the column is the steady column
    /// `st` (temperatures within 1e-4 relative, products within 1e-3 lbmol/h), every holdup its
    /// figure (2, 1, 1, 1, 1, 5 lbmol), and the column holds the charge plus the feed less the
    /// products, component by component (2e-4 lbmol).
    void expectChargedStartReaches(const ScdsSteady& st)
    {
        ASSERT_EQ(dynamic(), 0) << m_output;
        const std::size_t at = m_output.find("the stage model takes over at ");
        ASSERT_NE(at, std::string::npos) << m_output;
        const double handOver = std::atof(m_output.c_str() + at + 30);
        EXPECT_GT(handOver, 1.5) << "the column fills over several steps";
        EXPECT_LT(handOver, 40.0);
        EXPECT_EQ(status(2), 0.0) << m_output;
        EXPECT_EQ(param(2, 125), 1.0) << "the stage model runs";
        const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
        ASSERT_EQ(end.size(), st.profile.size());
        for (std::size_t j = 0; j < end.size(); ++j)
            EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
        const auto top = history(2), bottom = history(3);
        ASSERT_EQ(top.size(), 61u) << m_output;
        EXPECT_NEAR(top.back().flow, st.D, 1e-3);
        EXPECT_NEAR(bottom.back().flow, st.B, 1e-3);
        EXPECT_LT(top[1].flow, 1e-6) << "no distillate while the column fills";
        const auto held = holdups();
        ASSERT_EQ(held.size(), 6u);
        const double given[6] = {2, 1, 1, 1, 1, 5};
        for (std::size_t j = 0; j < 6; ++j)
            EXPECT_NEAR(held[j].liquidMoles, given[j], 1e-5 * given[j]) << "stage " << j + 1;
        const double charge[4] = {0.5, 2.5, 4, 3};
        const std::vector<double> net = netIn();
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(contentOf(end, heldMoles(held), i, false), charge[i] + net[std::size_t(i)],
                        2e-4)
                << "component " << i;
    }
};

} // namespace

// Condenser and reboiler vessels with their own draws and geometry: the reflux of the steady
// column becomes the condenser's target, the distillate and bottoms are drawn at the steady
// rates and the reboiler has the steady duty. The lying condenser drum (2 ft by 4 ft, flat
// heads) is filled to 1 ft: half its cylinder, 3.14159 x 1 x 1 x 4 / 2 = 6.2832 ft3; the
// standing reboiler (2 ft by 4 ft) to 1.5 ft: 3.14159 x 1 x 1 x 1.5 = 4.7124 ft3. Started from the
// steady solution the column, both vessels and their levels stay as they are over 20 steps, each
// vessel holding its volume's moles of its liquid. Asked for 10 lbmol/h more distillate, a drum
// of 2 lbmol empties by 10/60 lbmol a step: dry within 12 steps, then the distillate is what
// condenses (status 4443 below 5 % of the first holdup) while the run goes on.
TEST_F(DynamicScds, VesselsDrawTheirOwnRatesAndKeepTheirLevels)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 20, TightTolerance));
    ASSERT_GT(st.L, 0.0);
    const std::string base = withReboilerDuty(scdsTotalJob(100, 100, 20, TightTolerance), st.Qr);
    char line[300];
    std::snprintf(line, sizeof line,
                  "dyncolumn 2 reflux %.6f distillate %.6f bottoms %.6f condvessel "
                  "2,4,horizontal,flat,1 rebvessel 2,4,vertical,flat,1.5\n",
                  st.L, st.D, st.B);
    steady(base + line);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectProfile(st.profile);
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 21u);
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_NEAR(top[k].flow, st.D, 1e-4 * st.D) << k;
        EXPECT_NEAR(bottom[k].flow, st.B, 1e-4 * st.B) << k;
    }
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    const double volumes[2] = {6.2832, 4.7124};
    for (int v = 0; v < 2; ++v) {
        const ScdsTray& s = st.profile[v == 0 ? 0 : 5];
        std::vector<float> x(200, 0.0f);
        for (int i = 0; i < nc; ++i)
            x[std::size_t(i)] = float(s.l[std::size_t(i)] / scdsSum(s.l));
        float rho = 0;
        ldense(x.data(), s.T, s.P, &rho);
        const double moles = rho * volumes[v] / mweight(x.data());
        const auto& h = held[v == 0 ? 0 : 5];
        EXPECT_NEAR(h.liquidVolume, volumes[v], 2e-4) << "vessel " << v;
        EXPECT_NEAR(h.liquidMoles, moles, 1e-4 * moles) << "vessel " << v;
    }
    EXPECT_NEAR(param(2, 133), held[0].liquidMoles, 1e-5 * held[0].liquidMoles);
    EXPECT_NEAR(param(2, 137), held[5].liquidMoles, 1e-5 * held[5].liquidMoles);
    EXPECT_NEAR(param(2, 136), 1.0, 1e-3) << "the condenser's level";
    EXPECT_NEAR(param(2, 140), 1.5, 1e-3) << "the reboiler's level";

    std::snprintf(line, sizeof line, "dyncolumn 2 reflux %.6f distillate %.6f bottoms %.6f\n", st.L,
                  st.D + 10, st.B);
    steady(base + line);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_NE(m_output.find("the condenser runs dry"), std::string::npos) << m_output;
    EXPECT_NE(m_output.find("less than 5 % of its first holdup"), std::string::npos) << m_output;
    EXPECT_EQ(status(2), 4443.0);
    const auto drained = history(2);
    ASSERT_EQ(drained.size(), 21u) << "the run goes on";
    for (std::size_t k = 1; k <= 11; ++k)
        EXPECT_NEAR(drained[k].flow, st.D + 10, 1e-3) << k;
    for (std::size_t k = 13; k < drained.size(); ++k)
        EXPECT_NEAR(drained[k].flow, st.D, 0.02 * st.D) << "only what condenses leaves " << k;
    EXPECT_LT(param(2, 133), 1e-10);
}

// The column metal: every stage has a wall of 2000 lb of steel (0.12 Btu/(lb R)) taking heat
// from its stage's fluid through 10 ft2 at 100 Btu/(h ft2 R), insulated outside, at 519.67 R at
// the start. In the first step each wall warms by the heat it took over its mass and specific
// heat, and the column's duties make up that heat: the condenser's and reboiler's duties move
// from the steady column's by the walls' heat over the step and what the products and holdups
// carry more (to 0.2 % of the walls' heat). With m cp / (h A) = 14.4 min the walls have reached
// their stages' temperatures after 120 min (within 0.1 R) and the column is its steady self.
TEST_F(DynamicScds, ColumnMetalTakesItsHeatFromTheStages)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 1));
    const double steadyProducts = stream(2).enthalpy + stream(3).enthalpy;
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
    steady(scdsTotalJob(100, 100, 1) + walls);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const auto first = wallLines();
    ASSERT_EQ(first.size(), 6u);
    double taken = 0;
    for (const auto& l : first) {
        const double T = st.profile[std::size_t(l.stage - 1)].T;
        EXPECT_GT(l.heatIn * (T - 519.67), 0.0) << "heat flows to the colder, stage " << l.stage;
        EXPECT_NEAR(2000 * 0.12 * (l.wallTemp - 519.67), l.heatIn, 1e-3 * std::fabs(l.heatIn))
            << "stage " << l.stage;
        taken += l.heatIn;
    }
    const double dt = 1.0 / 60.0;
    const double moved = (param(2, 38) + param(2, 39)) - (st.Qc + st.Qr);
    auto liquidEnthalpy = [](const ScdsTray& s) {
        std::vector<float> x(200, 0.0f);
        for (int i = 0; i < nc; ++i)
            x[std::size_t(i)] = float(s.l[std::size_t(i)] / scdsSum(s.l));
        float h = 0;
        return enthalpy(x.data(), s.T, s.P, 0, &h);
    };
    const std::vector<ScdsTray> after = tav::test::trayProfile(2, nc);
    ASSERT_EQ(after.size(), 6u);
    const double given[6] = {2, 1, 1, 1, 1, 5};
    double holdupHeat = 0;
    for (std::size_t j = 0; j < 6; ++j)
        holdupHeat += given[j] * (liquidEnthalpy(after[j]) - liquidEnthalpy(st.profile[j]));
    const double products = stream(2).enthalpy + stream(3).enthalpy;
    EXPECT_GT(std::fabs(taken / dt), 0.1 * std::fabs(moved)) << "the walls take much heat";
    EXPECT_NEAR(moved, taken / dt + (products - steadyProducts) + holdupHeat / dt,
                0.002 * std::fabs(taken / dt))
        << "the duties make up the walls' heat";

    steady(scdsTotalJob(100, 100, 120) + walls);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), 6u);
    const auto last = wallLines();
    ASSERT_EQ(last.size(), 6u);
    for (std::size_t j = 0; j < end.size(); ++j) {
        EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
        EXPECT_NEAR(last[j].wallTemp, end[j].T, 0.1) << "stage " << j + 1;
    }
}

// Tray dead time: the liquid each tray lets go reaches the stage below 2 min later (rings of two
// steps of 1 min, their positions in "DCDT"). Started from its steady solution the column stays
// on it. With the reboiler's duty given, the bottoms take what reaches the reboiler: after the
// feed steps from 100 to 110 lbmol/h on stage 3 the extra liquid passes trays 3, 4 and 5 with
// 2 min each, so for the first 6 min the bottoms stay at the steady column's while without dead
// time they take more from the second minute on. Holdups and rings together change by what
// entered less what left (the rings primed at the start with two steps of each tray's steady
// liquid).
TEST_F(DynamicScds, TrayDeadTimeDelaysTheLiquid)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 10, TightTolerance));
    steady(scdsTotalJob(100, 100, 10, TightTolerance) + "dyncolumn 2 deadtime 2\n");
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectProfile(st.profile);
    std::vector<tav::dcolm::StageDeadTime> rings;
    if (std::FILE* f = KVDIRfopen(2, "DCDT", "r")) {
        rings = tav::dcolm::readStageDeadTimes(f, 6);
        std::fclose(f);
    }
    ASSERT_EQ(rings.size(), 6u);
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(rings[std::size_t(j)].stored, 2) << "stage " << j + 1;

    const std::string stepped = withReboilerDuty(scdsTotalJob(100, 110, 20, TightTolerance), st.Qr);
    steady(stepped);
    ASSERT_EQ(dynamic(), 0) << m_output;
    const auto plain = history(3);
    ASSERT_EQ(plain.size(), 21u);
    EXPECT_GT(plain[2].flow, st.B + 2.0) << "without dead time the bottoms rise at once";
    steady(stepped + "dyncolumn 2 deadtime 2\n");
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const auto bottom = history(3);
    ASSERT_EQ(bottom.size(), 21u);
    for (std::size_t k = 1; k <= 6; ++k)
        EXPECT_NEAR(bottom[k].flow, st.B, 0.05) << "minute " << k;
    EXPECT_GT(bottom[20].flow, st.B + 2.0) << "the extra liquid arrives";

    const std::vector<ScdsTray> last = tav::test::trayProfile(2, nc);
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    ASSERT_EQ(last.size(), 6u);
    const std::vector<double> net = netIn();
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(delayedChange(last, held, st.profile, i), net[std::size_t(i)], 2e-4)
            << "component " << i;
}

// Vapour holdups: every stage below the condenser has a vapour space of 3 ft diameter and 2 ft
// height (2 x 3.14159 x 9 / 4 = 14.137 ft3), which holds the stage's vapour at its temperature
// and pressure: its moles are the vapour's molar rate over its actual volume flow times that
// volume. Over the feed step from 100 to 110 lbmol/h the liquid and vapour holdups together
// change by what entered less what left, component by component, and after 120 min the column
// is the steady column for the new feed.
TEST_F(DynamicScds, VapourHoldupsKeepTheColumnsMaterial)
{
    const ScdsSteady target = solved(scdsTotalJob(110, 110, 120, " 64=3 65=2"));
    const ScdsSteady st = solved(scdsTotalJob(100, 110, 120, " 64=3 65=2"));
    steady(scdsTotalJob(100, 110, 120, " 64=3 65=2") + "dyncolumn 2 vapour held\n");
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), 6u);
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, target.profile[j].T, 1e-4 * target.profile[j].T) << "stage " << j + 1;
    const double space = 2 * 3.14159 * 9 / 4;
    auto vapourHeld = [&](const ScdsTray& s, std::size_t j) {
        if (j == 0)
            return 0.0;
        std::vector<float> v(200, 0.0f);
        for (int i = 0; i < nc; ++i)
            v[std::size_t(i)] = float(s.v[std::size_t(i)]);
        const double flow = Get_Stream_Property(v.data(), s.T, s.P, 1.0, 0.0, 32);
        return flow > 0 ? scdsSum(s.v) / flow * space : 0.0;
    };
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    EXPECT_EQ(held[0].vapourMoles, 0.0) << "no vapour space in the condenser";
    for (std::size_t j = 1; j < 6; ++j) {
        EXPECT_GT(held[j].vapourMoles, 0.1) << "stage " << j + 1;
        EXPECT_NEAR(held[j].vapourMoles, vapourHeld(end[j], j), 1e-4 * held[j].vapourMoles)
            << "stage " << j + 1;
        EXPECT_NEAR(held[j].vapourVolume, space, 1e-3);
    }
    const double given[6] = {2, 1, 1, 1, 1, 5};
    const std::vector<double> net = netIn();
    for (int i = 0; i < nc; ++i) {
        double change = 0;
        for (std::size_t j = 0; j < 6; ++j) {
            change += partOf(end[j], false, i, held[j].liquidMoles);
            change -= partOf(st.profile[j], false, i, given[j]);
            change += partOf(end[j], true, i, held[j].vapourMoles);
            change -= partOf(st.profile[j], true, i, vapourHeld(st.profile[j], j));
        }
        EXPECT_NEAR(change, net[std::size_t(i)], 2e-4) << "component " << i;
    }
}

// Tray holdups from the tray hydraulics: sieve trays on stages 2 to 5 of the column's tray
// sizing. Started from its steady solution the column stays on it, and every tray holds what the
// tray rating of the steady profile gives, not the tray figure of 1 lbmol; the condenser and the
// reboiler keep their figures.
TEST_F(DynamicScds, TrayHoldupsFollowTheTrayHydraulics)
{
    const std::string d = scdsTotalJob(100, 100, 10) +
                          "trays 2 sieve\ntray 2 1 first=2 last=5 light=2 heavy=3\n"
                          "dyncolumn 2 holdups hydraulic\n";
    steady(d);
    const std::vector<ScdsTray> st = tav::test::trayProfile(2, nc);
    std::vector<float> rated(6, 0.0f), drop(6, 0.0f), flood(6, 0.0f);
    ASSERT_EQ(HDP_Column(2, rated.data(), drop.data(), flood.data()), 0);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectProfile(st);
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    EXPECT_NEAR(held[0].liquidMoles, 2.0, 1e-5) << "the condenser's figure";
    EXPECT_NEAR(held[5].liquidMoles, 5.0, 1e-5) << "the reboiler's figure";
    for (std::size_t j = 1; j <= 4; ++j) {
        ASSERT_GT(rated[j], 0.0f) << "stage " << j + 1;
        EXPECT_GT(std::fabs(rated[j] - 1.0), 0.01) << "stage " << j + 1;
        EXPECT_NEAR(held[j].liquidMoles, rated[j], 1e-4 * rated[j]) << "stage " << j + 1;
    }
}

// A run stopped after each of its first four steps and then finished from the command line
// gives the histories of the run made in one go: the column with its vessels' own draws (90 % of
// the steady distillate), walls,
// tray dead times and vapour spaces over a feed step from 100 to 110 lbmol/h, its state carried
// by its files alone.
TEST_F(DynamicScds, StoppedAndResumedRunGivesTheHistoriesOfAnUninterruptedRun)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 10));
    char line[400];
    std::snprintf(line, sizeof line,
                  "dyncolumn 2 reflux %.6f distillate %.6f bottoms %.6f walls 200,10,10,0,0 "
                  "deadtime 2 vapour held\n",
                  st.L, 0.9 * st.D, st.B);
    const std::string description =
        withReboilerDuty(scdsTotalJob(100, 110, 10, " 64=3 65=2"), st.Qr) + line;
    steady(description);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const auto whole = history(2), wholeBottom = history(3);
    const auto wholeHeld = holdups();
    ASSERT_EQ(whole.size(), 11u);

    steady(description);
    Dynamics = 1;
    system_time = 0.0f;
    RunOneStep = 1;
    for (int k = 1; k <= 4; ++k) {
        DynaContinue();
        EXPECT_NEAR(system_time, double(k), 1e-4) << "step " << k;
    }
    RunOneStep = 0;
    ASSERT_EQ(runVq5(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const auto parts = history(2), partsBottom = history(3);
    ASSERT_EQ(parts.size(), whole.size());
    ASSERT_EQ(partsBottom.size(), wholeBottom.size());
    ASSERT_EQ(wholeHeld.size(), 6u);
    EXPECT_GT(std::fabs(wholeHeld[0].liquidMoles - 2.0), 0.1) << "the condenser's holdup moves";
    for (std::size_t k = 0; k < whole.size(); ++k) {
        EXPECT_NEAR(parts[k].hours, whole[k].hours, 1e-6) << k;
        EXPECT_NEAR(parts[k].flow, whole[k].flow, 1e-5 * whole[k].flow) << k;
        EXPECT_NEAR(partsBottom[k].flow, wholeBottom[k].flow, 1e-5 * wholeBottom[k].flow) << k;
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(parts[k].comps[std::size_t(i)], whole[k].comps[std::size_t(i)],
                        1e-5 * whole[k].flow)
                << k << " " << i;
    }
    const auto partsHeld = holdups();
    ASSERT_EQ(partsHeld.size(), wholeHeld.size());
    for (std::size_t j = 0; j < partsHeld.size(); ++j) {
        EXPECT_NEAR(partsHeld[j].liquidMoles, wholeHeld[j].liquidMoles,
                    1e-5 * wholeHeld[j].liquidMoles)
            << "stage " << j + 1;
        EXPECT_NEAR(partsHeld[j].vapourMoles, wholeHeld[j].vapourMoles,
                    1e-5 * wholeHeld[j].vapourMoles + 1e-12)
            << "stage " << j + 1;
    }
}

// A step that the column cannot solve (bottoms asked above the feed) stops the run with a
// message and -1868, the run ends with a failure and the column's profile stays as the last
// solved step left it.
TEST_F(DynamicScds, UnsolvedStepStopsTheRun)
{
    steady(scdsTotalJob(100, 100, 5));
    const std::vector<ScdsTray> st = tav::test::trayProfile(2, nc);
    EBUFFER e;
    Get_Unit_Rec(&e, 2);
    e.params[13] = 150.0f; // bottoms of 150 lbmol/h from a feed of 100
    Put_Unit_Rec(&e, 2);
    EXPECT_NE(dynamic(), 0) << m_output;
    EXPECT_NE(m_output.find("is not solved"), std::string::npos) << m_output;
    EXPECT_EQ(status(2), -1868.0);
    EXPECT_LT(system_time, 1.5f) << "the run stops";
    const std::vector<ScdsTray> kept = tav::test::trayProfile(2, nc);
    ASSERT_EQ(kept.size(), st.size());
    for (std::size_t j = 0; j < kept.size(); ++j)
        EXPECT_EQ(kept[j].T, st[j].T) << "stage " << j + 1;
}

// Reactions on the stages of the dynamic column: the reactive column of the steady tests
// (isobutane, n-butane, isopentane, n-pentane; 100 lbmol/h of n-butane and n-pentane 1:1 on
// stage 5 of 10, partial condenser at 100 psia, reflux ratio 2, bottoms 50 lbmol/h) with
// n-butane = isobutane at equilibrium in the vapour on stages 4 to 7 and n-pentane ->
// isopentane in the liquid, first order, k = 9 exp(-2000 / (1.987 T)) 1/h, 10 ft3 on stages 2 to
// 9; 2 lbmol held in the condenser, 1 on each tray, 5 in the reboiler. Each step of 1 min from
// the steady solution: what the stages hold more at the step's end than at its start equals
// the feed less the products over the step plus what the reactions formed over the step: for
// the pentanes -k c V x 1/60 lbmol on each reacting stage with c the stage liquid's n-pentane
// over its volume flow (the job's liquid density), the rate law worked here on the step's end
// state; the butanes together are kept. The column stays on its steady solution.
TEST_F(DynamicScds, ReactionsFormTheirRateOverEachStep)
{
    const double R = 8.314462618, T0 = 298.15;
    const double dH = -134180.0 - (-125790.0), dG = -20760.0 - (-16570.0);
    const double k2 = -dH / R, k1 = -dG / (R * T0) - k2 / T0;
    char head[200];
    std::snprintf(head, sizeof head, "%.8f %.6f 0 0 1 1 0 0\n", k1, k2);
    m_home.writeFile("w.txt", std::string("2 0 0 0 0 0 0 1 0\n") + "2\n1 10\n10 10\n" +
                                  "6\n1 1 2\n2 1\n3 1\n8 1\n9 1\n10 1 2\n" + head +
                                  "2\n2 -1 0 0 0 0\n1 1 0 0 0 0\n" +
                                  "9 2000 0 0 0 0\n2\n4 -1 1 0 0 0\n3 1 0 0 0 0\n");
    steady("components 5 6 35 34\nmodel 3 3\nstream 1 T 640 P 110 flows 0 50 0 50\n"
           "unit 2 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=5 25=5 34=100 "
           "52=1\nunitfile 2 W " +
           m_home.path() + "/w.txt\n" +
           "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles\n"
           "dynamic\nsegment 3 step 1\n");
    const std::vector<ScdsTray> steadyProfile = tav::test::trayProfile(2, nc);
    ASSERT_EQ(steadyProfile.size(), 10u);
    const SBUFFER feed = stream(1);
    const double dt = 1.0 / 60.0;
    constexpr int iC4 = 0, nC4 = 1, iC5 = 2, nC5 = 3;
    Dynamics = 1;
    system_time = 0.0f;
    RunOneStep = 1;
    std::vector<double> held = {2, 1, 1, 1, 1, 1, 1, 1, 1, 5};
    double formedOverall = 0;
    for (int k = 1; k <= 3; ++k) {
        const std::vector<ScdsTray> start = tav::test::trayProfile(2, nc);
        DynaContinue();
        ASSERT_NEAR(system_time, double(k), 1e-4) << "step " << k;
        ASSERT_EQ(status(2), 0.0) << "step " << k;
        const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
        const auto stays = holdups(10);
        ASSERT_EQ(end.size(), 10u);
        ASSERT_EQ(stays.size(), 10u);
        // What the kinetic reaction formed of isopentane over the step.
        double formed = 0;
        for (std::size_t j = 1; j + 1 < end.size(); ++j) {
            const ScdsTray& s = end[j];
            std::vector<float> l(200, 0.0f), x(200, 0.0f);
            for (int i = 0; i < nc; ++i) {
                l[std::size_t(i)] = float(s.l[std::size_t(i)]);
                x[std::size_t(i)] = float(s.l[std::size_t(i)] / scdsSum(s.l));
            }
            float rho = 0;
            ldense(x.data(), s.T, s.P, &rho);
            const double Q = double(fmass(l.data())) / double(rho);
            formed +=
                9.0 * std::exp(-2000.0 / (1.987 * s.T)) * s.l[std::size_t(nC5)] / Q * 10.0 * dt;
        }
        formedOverall += formed;
        const SBUFFER top = stream(2), bottom = stream(3);
        std::vector<double> change(std::size_t(nc), 0.0), net(std::size_t(nc), 0.0);
        for (int i = 0; i < nc; ++i) {
            for (std::size_t j = 0; j < 10; ++j)
                change[std::size_t(i)] += partOf(end[j], false, i, stays[j].liquidMoles) -
                                          partOf(start[j], false, i, held[j]);
            net[std::size_t(i)] =
                (double(feed.comp_flow[i]) - top.comp_flow[i] - bottom.comp_flow[i]) * dt;
        }
        EXPECT_NEAR(change[iC5], net[iC5] + formed, 1e-5) << "isopentane, step " << k;
        EXPECT_NEAR(change[nC5], net[nC5] - formed, 1e-5) << "n-pentane, step " << k;
        EXPECT_NEAR(change[iC4] + change[nC4], net[iC4] + net[nC4], 1e-5) << "butanes, step " << k;
        for (std::size_t j = 0; j < 10; ++j)
            held[j] = stays[j].liquidMoles;
    }
    RunOneStep = 0;
    EXPECT_GT(formedOverall, 1.0 / 60.0) << "the reaction forms much isopentane";
    expectProfile(steadyProfile);
}

// The condenser's decanter in the dynamic column: n-hexane, n-heptane and water (SRK,
// three-phase K-values), 100 lbmol/h of liquid on stage 4 of 8 at 30 psia, a total condenser
// whose decanter returns its light liquid and draws off all its heavy liquid (outlet 4), reflux
// ratio 2, 45 lbmol/h of bottoms; 2 lbmol held in the condenser, 1 on each tray, 5 in the
// reboiler. Started from its steady solution the column stays there over 10 steps, the water
// leaving from the decanter at its steady rate; over a feed step from 100 to 110 lbmol/h the
// holdups change by what entered less what left through the three outlets, component by
// component.
TEST_F(DynamicScds, DecanterDrawsTheSecondLiquid)
{
    auto decanterJob = [](double after, double minutes) {
        char text[900];
        std::snprintf(text, sizeof text,
                      "components n-hexane n-heptane water\nmodel 3 3\nthreephase\n"
                      "stream 1 T 600 P 32 flows 45 45 10\n"
                      "unit 1 RAMP in 1 out 5 set 2=1 3=5 5=1 6=0 11=0 12=1 13=10000 31=100 "
                      "32=%g 33=%g\n"
                      "unit 2 SCDS in 5 out 2 3 4 set 2=8 3=4 8=2 10=1 11=2 13=4 14=45 24=0 "
                      "25=2 34=30 43=0 44=1\n"
                      "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles\n"
                      "dynamic\nsegment %g step 1\nrecord streams 2 3 4 5\n",
                      after, after, minutes);
        return std::string(text);
    };
    steady(decanterJob(100, 10));
    const std::vector<ScdsTray> st = tav::test::trayProfile(2, nc);
    ASSERT_EQ(st.size(), 8u);
    const SBUFFER water = stream(4);
    ASSERT_GT(water.total_flow, 5.0f) << "the water phase is there";
    const double Qc = param(2, 38), Qr = param(2, 39);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_NEAR(param(2, 38), Qc, 1e-4 * std::fabs(Qc)) << "the condenser's duty";
    EXPECT_NEAR(param(2, 39), Qr, 1e-4 * std::fabs(Qr)) << "the reboiler's duty";
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectProfile(st);
    const auto dec = history(4);
    ASSERT_EQ(dec.size(), 11u);
    for (std::size_t k = 1; k < dec.size(); ++k)
        EXPECT_NEAR(dec[k].flow, water.total_flow, 1e-4 * water.total_flow) << k;

    steady(decanterJob(110, 30));
    const std::vector<ScdsTray> start = tav::test::trayProfile(2, nc);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    const auto held = holdups(8);
    ASSERT_EQ(held.size(), 8u);
    ASSERT_EQ(end.size(), 8u);
    const auto topOut = history(2), decOut = history(4);
    ASSERT_EQ(topOut.size(), 31u);
    ASSERT_EQ(decOut.size(), 31u);
    EXPECT_NEAR(topOut[0].flow + decOut[0].flow, 100.0 - 45.0, 1e-3) << "before the step";
    EXPECT_NEAR(topOut[30].flow + decOut[30].flow, 110.0 - 45.0, 0.01) << "after the step";
    const std::vector<double> net = netIn(5, {2, 3, 4});
    const double given[8] = {2, 1, 1, 1, 1, 1, 1, 5};
    for (int i = 0; i < nc; ++i) {
        double change = 0;
        for (std::size_t j = 0; j < 8; ++j)
            change += partOf(end[j], false, i, held[j].liquidMoles) -
                      partOf(start[j], false, i, given[j]);
        EXPECT_NEAR(change, net[std::size_t(i)], 2e-4) << "component " << i;
    }
}

// The column's pressure floats: a total condenser vessel given a duty 5 % above the steady
// column's, the reflux and the draws held, the top-pressure option on. Every step moves the
// whole profile until the condenser removes that duty: its duty equals the one given within
// 1e-4, the top pressure leaves the 400 psia of the steady column, and the stage pressure drops
// stay those of the set-up (5 psi to stage 2, 5 psi from there to the bottom). The distillate
// leaves through a control valve that sets flows from its pressures (to 300 psia), as a
// floating top pressure asks; the column's product feeds it and keeps its rate.
TEST_F(DynamicScds, TopPressureMeetsTheCondenserDuty)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 5));
    ASSERT_LT(st.Qc, 0.0);
    EBUFFER e = floatingTopWithDuties(st, 5);
    Put_Unit_Rec(&e, 2);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    EXPECT_NEAR(param(2, 38), 1.05 * st.Qc, 1e-4 * std::fabs(st.Qc)) << m_output;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), 6u);
    EXPECT_GT(std::fabs(end[0].P - 400.0), 0.5) << "the top pressure floats";
    EXPECT_NEAR(param(2, 59), end[0].P, 1e-3);
    EXPECT_NEAR(end[1].P - end[0].P, 5.0, 1e-3);
    EXPECT_NEAR(end[5].P - end[1].P, 5.0, 1e-3);
}

// The reflux of a condenser vessel through a control valve on its reflux line (Cv 4, linear,
// from the condenser at 400 psia with 100 ft of liquid above it) under a flow controller (PI:
// band 100 %, integral 1 min; 0 to 6000 lb/h as 4 to 20 mA). The first step puts the valve
// where it passes the steady column's reflux: with that as the set point the reflux stays at
// it. With a set point 10 % above it the controller opens the valve until the reflux meets the
// set point (within 1 % after 30 min).
TEST_F(DynamicScds, RefluxControlLoopHoldsItsSetPoint)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 30));
    const double mass = param(2, 58);
    ASSERT_GT(mass, 0.0);
    auto loop = [&](double setpoint) {
        std::string d = withReboilerDuty(scdsTotalJob(100, 100, 30), st.Qr);
        d.replace(d.find("condenser 2 "), 12, "condenser 50 ");
        char line[500];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 distillate %.6f bottoms %.6f\n"
                      "refluxloop 2 cv 4 characteristic 1 upstream 400 head 100 tau 0.1 "
                      "gain 0.0625 offset -0.25 band 100 integral 1 setpoint %.3f action 1 "
                      "measure flow range 0 6000 output 4 20\n",
                      st.D, st.B, setpoint);
        return d + line;
    };
    steady(loop(mass));
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    EXPECT_NEAR(param(2, 58), mass, 1e-3 * mass) << "the reflux stays at the set point";
    const auto top = history(2);
    for (std::size_t k = 1; k < top.size(); ++k)
        EXPECT_NEAR(top[k].flow, st.D, 1e-3 * st.D) << k;
    steady(loop(1.1 * mass));
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    EXPECT_NEAR(param(2, 58), 1.1 * mass, 0.01 * mass) << "the reflux meets the new set point";
}

// The target adjustment in the dynamic column: the reboiler's bottoms rate varied until the
// top product carries 24 lbmol/h of ethane. Over the feed step from 100 to 110 lbmol/h the top
// product's ethane stays at 24 lbmol/h at every step (within 1e-3), while the bottoms rate
// moves; the adjusted bottoms rate is kept as the column's rate target.
TEST_F(DynamicScds, TargetAdjustmentMeetsItsGoalAtEveryStep)
{
    steady(scdsTotalJob(100, 110, 20, " 114=2 115=1 118=5 119=2 120=24"));
    EXPECT_NEAR(stream(2).comp_flow[1], 24.0, 1e-3);
    const double before = stream(3).total_flow;
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 21u);
    for (std::size_t k = 1; k < top.size(); ++k)
        EXPECT_NEAR(top[k].comps[1], 24.0, 1e-3) << "minute " << k;
    EXPECT_GT(bottom.back().flow, before + 5.0) << "the bottoms take the extra feed";
    EXPECT_NEAR(param(2, 14), bottom.back().flow, 1e-3 * bottom.back().flow);
}

// A vessel that runs dry: the condenser drum of 2 lbmol asked for 15 lbmol/h more distillate is
// empty after 8 steps (a warning, status 4443, and the run goes on); the reboiler of 5 lbmol
// asked for 21 lbmol/h more bottoms runs dry within its 15th step (5 / (21/60) = 14.3 steps),
// which stops the run with -3422: the error replaces the condenser's warning and the run fails.
TEST_F(DynamicScds, DryReboilerStopsTheRunAfterAWarning)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 20));
    char line[300];
    std::snprintf(line, sizeof line, "dyncolumn 2 reflux %.6f distillate %.6f bottoms %.6f\n", st.L,
                  st.D + 15, st.B + 21);
    steady(withReboilerDuty(scdsTotalJob(100, 100, 20), st.Qr) + line);
    EXPECT_NE(dynamic(), 0) << m_output;
    const std::size_t condenser = m_output.find("the condenser runs dry");
    const std::size_t reboiler = m_output.find("the reboiler runs dry");
    ASSERT_NE(condenser, std::string::npos) << m_output;
    ASSERT_NE(reboiler, std::string::npos) << m_output;
    EXPECT_LT(condenser, reboiler) << "the warning comes first";
    EXPECT_EQ(status(2), -3422.0);
    EXPECT_LE(system_time, 15.0 + 1e-4) << "the run stops at the step that emptied it";
}

// Walls light against their stages' fluid (10 lb of steel, 0.12 Btu/(lb R), 10 ft2 at 0.5
// Btu/(h ft2 R), insulated outside, at 519.67 R at the start): the column holds each stage's
// temperature, so each wall follows the closed form of a wall heated by a fluid of constant
// temperature, Ts - Tw = (Ts - 519.67) exp(-t / tau) with tau = m cp / (h A) = 1.2 / 5 h =
// 14.4 min; after 10 min the wall has closed exp(-10 / 14.4) = 0.4994 of its distance. (Each
// stage's fluid of the step, some 10 lbmol boiling or condensing, takes the walls' heat
// without a change of temperature to within 2 % of this.)
TEST_F(DynamicScds, LightWallsFollowTheClosedForm)
{
    steady(scdsTotalJob(100, 100, 10) +
           "dyncolumn 2 walls 10,0.5,10,0,0 wallcp 0.12 walltemperature 519.67\n");
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    std::vector<tav::dcolm::StageWallHeat> walls;
    if (std::FILE* f = KVDIRfopen(2, "MTQ", "r")) {
        walls = tav::dcolm::readStageWallHeat(f, 6);
        std::fclose(f);
    }
    ASSERT_EQ(walls.size(), 6u);
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), 6u);
    const double remaining = std::exp(-10.0 / 14.4);
    for (std::size_t j = 0; j < 6; ++j) {
        const double Ts = end[j].T, distance = Ts - 519.67;
        EXPECT_NEAR(Ts - walls[j].wallTemp, distance * remaining, 0.02 * std::fabs(distance))
            << "stage " << j + 1;
    }
}

// The lying condenser drum of 2 ft by 4 ft (flat heads) filled to 1 ft under a level controller
// on its reflux valve (PI: band 100 %, integral 5 min, 0 to 2 ft as 4 to 20 mA; direct action:
// a level above the set point opens the valve), the distillate at the steady column's rate:
// with the set point at 1.2 ft the drum fills to it within 60 min, the liquid below 1.2 ft
// being L (R^2 acos(-0.2) + 0.2 sqrt(0.96)) = 7.8725 ft3.
TEST_F(DynamicScds, LevelControllerFillsTheCondenserDrum)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 60));
    char line[500];
    std::snprintf(line, sizeof line,
                  "dyncolumn 2 distillate %.6f condvessel 2,4,horizontal,flat,1\n"
                  "refluxloop 2 cv 4 characteristic 1 head 100 tau 0.1 gain 0.0625 offset -0.25 "
                  "band 100 integral 5 setpoint 1.2 action 0 measure level range 0 2 output 4 "
                  "20\n",
                  st.D);
    steady(withReboilerDuty(scdsTotalJob(100, 100, 60), st.Qr) + line);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    EXPECT_NEAR(param(2, 136), 1.2, 0.002) << "the level at its set point";
    EXPECT_NEAR(param(2, 135), 7.8725, 0.015) << "the drum's liquid at that level";
}

// Start-up from the initial charge: the reboiler holds 10 lbmol of charge (the feed's
// composition), the trays and the condenser are empty. The reboiler boils with the duty of the
// steady column, the column runs at total reflux while its stages fill: the vapour condenses in
// the condenser, its liquid overflows stage by stage once each holds its 2 or 1 lbmol, the feed
// flows down to the reboiler. Once every stage passes liquid down and vapour up the stage model
// takes over. After 60 min the column is the steady column of the same inputs (temperatures
// within 1e-4, products within 1e-3 lbmol/h); every holdup is its figure; and the column holds
// the charge plus what entered less what left, component by component.
TEST_F(DynamicScds, StartUpFromTheChargeFillsTheColumnAndReachesTheSteadyColumn)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 60));
    ASSERT_GT(st.Qr, 0.0);
    std::string job = withReboilerDuty(scdsTotalJob(100, 100, 60), st.Qr);
    job.replace(job.find("basis moles"), 11,
                "basis moles start charge fill reboiler charge 0.5,2.5,4,3 chargetemperature "
                "560 chargepressure 410");
    open(job);
    expectChargedStartReaches(st);
}

// The stage-by-stage flash model: each stage flashes its holdup with the vapour rising from
// below in this step and the liquid from above of the previous step; the condenser vessel
// returns the reflux and draws the distillate at their rates, the reboiler vessel draws the
// bottoms and has its duty. Given the reflux, distillate, bottoms and reboiler duty of the
// steady column, the flash model started from the steady profile stays on it: equilibrium
// stages holding their holdups give back the steady column's stage balances. Over 50 steps of
// 1 min every stage temperature stays within 1e-4 (relative) of the steady one, the products at
// the steady column's. With the feed stepped from 100 to 110 lbmol/h and the draws held, over
// 20 steps the column's content (the stage holdups and the liquid on its way from each stage
// to the one below) grows by what entered less what left, component by component.
TEST_F(DynamicScds, StageFlashModelKeepsTheSteadySolutionAndItsMaterial)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 50));
    ASSERT_GT(st.Qr, 0.0);
    char line[300];
    std::snprintf(line, sizeof line,
                  "dyncolumn 2 model flash reflux %.6f distillate %.6f bottoms %.6f\n", st.L, st.D,
                  st.B);
    steady(withReboilerDuty(scdsTotalJob(100, 100, 50), st.Qr) + line);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), st.profile.size());
    for (std::size_t j = 0; j < end.size(); ++j) {
        EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
        EXPECT_NEAR(scdsSum(end[j].l), scdsSum(st.profile[j].l), 1e-3 * scdsSum(st.profile[j].l))
            << "stage " << j + 1;
    }
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 51u) << m_output;
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_NEAR(top[k].flow, st.D, 1e-4 * st.D) << k;
        EXPECT_NEAR(bottom[k].flow, st.B, 1e-4 * st.B) << k;
    }
    EXPECT_NEAR(param(2, 38), st.Qc, 1e-3 * std::fabs(st.Qc)) << "the condenser duty";

    steady(withReboilerDuty(scdsTotalJob(100, 110, 20), st.Qr) + line);
    expectStepBalance({2, 3});
}

// A partial condenser vessel: the column with a partial condenser given the steady column's
// duty, its drum (a lying 2 ft by 4 ft drum with flat heads, filled to 1 ft: 6.2832 ft3) keeping
// its liquid by its holdup draw, the vapour product and the reflux following from the duty.
// Started from the steady solution it stays on it over 50 steps of 1 min (every stage within
// 1e-4, the vapour product within 1e-4); the drum holds its first holdup and its level. After a
// feed step 100 -> 110 lbmol/h the column's holdups change by the feed less the products over
// 30 steps, component by component.
TEST_F(DynamicScds, PartialCondenserVesselKeepsItsLiquidAndBalance)
{
    const auto scdsPartial = [](double before, double after, double minutes) {
        std::string d = scdsTotalJob(before, after, minutes);
        d.replace(d.find(" 8=0 "), 5, " 8=1 ");
        return d;
    };
    const ScdsSteady st = solved(scdsPartial(100, 100, 50));
    ASSERT_LT(st.Qc, 0.0);
    ASSERT_GT(st.D, 1.0) << "a vapour product";
    const auto scdsDrum = [&](double after, double minutes) {
        std::string d = scdsPartial(100, after, minutes);
        d.replace(d.find("10=1 11=2.5"), 11, "10=2 11=" + std::to_string(st.Qc));
        char line[200];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 drum vessel reflux %.6f distillate %.6f condvessel "
                      "2,4,horizontal,flat,1\n",
                      st.L, st.D);
        return d + line;
    };
    steady(scdsDrum(100, 50));
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectProfile(st.profile);
    const auto top = history(2);
    ASSERT_EQ(top.size(), 51u);
    for (std::size_t k = 1; k < top.size(); ++k)
        EXPECT_NEAR(top[k].flow, st.D, 1e-4 * st.D) << k;
    EXPECT_NEAR(param(2, 135), 6.28319, 1e-4 * 6.28319) << "the drum's liquid [ft3]";
    EXPECT_NEAR(param(2, 136), 1.0, 1e-4) << "the drum's level [ft]";
    EXPECT_NEAR(param(2, 133), param(2, 148), 1e-6 * param(2, 148)) << "the drum keeps it";

    steady(scdsDrum(110, 30));
    const std::vector<ScdsTray> start = tav::test::trayProfile(2, nc);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const std::vector<ScdsTray> last = tav::test::trayProfile(2, nc);
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    ASSERT_EQ(start.size(), 6u);
    ASSERT_EQ(last.size(), 6u);
    const double drum = param(2, 148);
    EXPECT_NEAR(held[0].liquidMoles, drum, 1e-6 * drum);
    const auto vapour = history(2);
    ASSERT_EQ(vapour.size(), 31u);
    EXPECT_GT(vapour.back().flow, st.D + 0.5) << "the feed step reaches the vapour product";
    const double given[6] = {drum, 1, 1, 1, 1, 5};
    const std::vector<double> net = netIn();
    for (int i = 0; i < nc; ++i) {
        double change = 0;
        for (std::size_t j = 0; j < 6; ++j)
            change += partOf(last[j], false, i, given[j]) - partOf(start[j], false, i, given[j]);
        EXPECT_NEAR(change, net[std::size_t(i)], 2e-4) << "component " << i;
    }

    // With the top-pressure option and the reboiler's duty given (the bottoms follow) the
    // column's pressure floats until the vapour product of each step is what the control valve
    // downstream of it (to 300 psia) takes: at the end the vapour product's mass rate is the
    // valve's within 1 %, the stage pressure drops those of the set-up.
    steady(withReboilerDuty(scdsDrum(100, 20), st.Qr) +
           "unit 3 CVAL in 2 out 6 set 2=2.3 3=10 4=1 5=0.98 6=300 11=50 20=1\n"
           "dyncolumn 2 pressure float\n");
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const std::vector<ScdsTray> floated = tav::test::trayProfile(2, nc);
    ASSERT_EQ(floated.size(), 6u);
    EXPECT_GT(std::fabs(floated[0].P - 400.0), 0.5) << "the top pressure floats";
    EXPECT_NEAR(floated[1].P - floated[0].P, 5.0, 1e-3);
    EXPECT_NEAR(floated[5].P - floated[1].P, 5.0, 1e-3);
    std::vector<float> y(200, 0.0f);
    for (int i = 0; i < nc; ++i)
        y[std::size_t(i)] = float(floated[0].v[std::size_t(i)]);
    EXPECT_NEAR(fmass(y.data()), param(3, 8), 0.01 * param(3, 8)) << m_output;
}

// The flash model with a partial condenser vessel: the condenser flashes its contents with the
// steady column's duty, its vapour leaves as the top product, the reflux returns at the steady
// column's rate and the rest stays in the vessel. Started from the steady profile the column
// stays there over 30 steps (temperatures within 1e-4, the vapour product and the bottoms at
// the steady ones), the drum holding its 2 lbmol.
TEST_F(DynamicScds, StageFlashModelWithAPartialCondenser)
{
    std::string job = scdsTotalJob(100, 100, 30);
    job.replace(job.find(" 8=0 "), 5, " 8=1 ");
    const ScdsSteady st = solved(job);
    ASSERT_GT(st.D, 1.0) << "a vapour product";
    job.replace(job.find("10=1 11=2.5"), 11, "10=2 11=" + std::to_string(st.Qc));
    char line[300];
    std::snprintf(line, sizeof line,
                  "dyncolumn 2 model flash drum vessel reflux %.6f distillate %.6f bottoms %.6f\n",
                  st.L, st.D, st.B);
    steady(withReboilerDuty(job, st.Qr) + line);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), st.profile.size());
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 31u) << m_output;
    // (The first step takes up what the steady solve's tolerance left: within 1e-3.)
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_NEAR(top[k].flow, st.D, (k == 1 ? 1e-3 : 1e-4) * st.D) << k;
        EXPECT_NEAR(bottom[k].flow, st.B, 1e-4 * st.B) << k;
    }
    EXPECT_NEAR(param(2, 133), 2.0, 1e-3) << "the condenser vessel";

    // With the top-pressure option the column's pressure floats until the vapour product of
    // each step is what the control valve downstream of it (to 300 psia) takes: the first
    // step's vapour product is what the valve took at the steady column's top, within 1e-3.
    steady(withReboilerDuty(job, st.Qr) + line +
           "unit 3 CVAL in 2 out 6 set 2=2.3 3=10 4=1 5=0.98 6=300 11=50 20=1\n"
           "dyncolumn 2 pressure float\n");
    const double taken = param(3, 8);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const auto floated = history(2);
    ASSERT_EQ(floated.size(), 31u) << m_output;
    std::vector<float> z(200, 0.0f);
    for (int i = 0; i < nc; ++i)
        z[std::size_t(i)] = floated[1].comps[std::size_t(i)];
    EXPECT_NEAR(fmass(z.data()), taken, 1e-3 * taken);
    const std::vector<ScdsTray> moved = tav::test::trayProfile(2, nc);
    ASSERT_EQ(moved.size(), 6u);
    EXPECT_GT(std::fabs(moved[0].P - 400.0), 0.5) << "the top pressure floats";
    EXPECT_NEAR(moved[1].P - moved[0].P, 5.0, 1e-3);
}

// The flash model started from the initial charge: 10 lbmol of charge (the feed's composition)
// in the reboiler, every stage at the charge's temperature, the condenser and the trays empty.
// For the start-up time of 5 min the column runs at total reflux: the reboiler boils with its
// duty and keeps its liquid, the condenser fills to its 2 lbmol and returns the rest, the trays
// fill to their 1 lbmol and overflow; no distillate and no bottoms leave. Then the vessels draw
// the steady column's reflux, distillate and bottoms, and after 180 min the column is the steady
// column (temperatures within 1e-4); it holds the charge and the feed less the products,
// component by component.
TEST_F(DynamicScds, StageFlashModelStartsUpFromTheCharge)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 180));
    ASSERT_GT(st.Qr, 0.0);
    std::string job = withReboilerDuty(scdsTotalJob(100, 100, 180), st.Qr);
    openFlashChargeStart(job, st);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 181u) << m_output;
    for (std::size_t k = 1; k <= 6; ++k) {
        EXPECT_LT(top[k].flow, 1e-6) << "no distillate, minute " << k;
        EXPECT_LT(bottom[k].flow, 1e-6) << "no bottoms, minute " << k;
    }
    EXPECT_NEAR(top[7].flow, st.D, 1e-4 * st.D) << "the draws after the start-up";
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), st.profile.size());
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, st.profile[j].T, 1e-4 * st.profile[j].T) << "stage " << j + 1;
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    for (std::size_t j = 1; j <= 4; ++j)
        EXPECT_NEAR(held[j].liquidMoles, 1.0, 1e-6) << "tray " << j + 1;
    const double charge[4] = {0.5, 2.5, 4, 3};
    const std::vector<double> net = netIn();
    for (int i = 0; i < nc; ++i) {
        const double content = contentOf(end, heldMoles(held), i, true);
        EXPECT_NEAR(content, charge[i] + net[std::size_t(i)], 2e-4) << "component " << i;
    }
}

// The flash model's start-up from the charge with a reboiler that is no vessel (no bottoms rate
// of its own): when the start-up ends, the reboiler keeps the holdup it has reached as its holdup
// figure ("$BFG", in its holdup unit), and the column's material balance still closes.
TEST_F(DynamicScds, StageFlashStartUpLeavesTheReboilerTheHoldupItReached)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 30));
    std::string job = withReboilerDuty(scdsTotalJob(100, 100, 30), st.Qr);
    char line[400];
    std::snprintf(line, sizeof line,
                  "model flash reflux %.6f distillate %.6f start charge fill reboiler charge "
                  "0.5,2.5,4,3 chargetemperature 560 chargepressure 410 startuptime 5",
                  st.L, st.D);
    job.replace(job.find("basis moles") + 11, 0, std::string(" ") + line);
    open(job);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    BFIG fig {};
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(2, DcolmConfig, &cached, &existed);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pread(fd, &fig, sizeof fig, 0), ssize_t(sizeof fig));
    if (cached == 0)
        ::close(fd);
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    // Its holdup figure is in moles here: the start-up changed it from the 5 lbmol given, and
    // the reboiler keeps it from then on.
    EXPECT_EQ(fig.v[5], 1.0f);
    EXPECT_GT(std::fabs(fig.v[2] - 5.0f), 0.1f);
    EXPECT_NEAR(held[5].liquidMoles, fig.v[2], 1e-4);
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    const double charge[4] = {0.5, 2.5, 4, 3};
    const std::vector<double> net = netIn();
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(contentOf(end, heldMoles(held), i, true), charge[i] + net[std::size_t(i)], 2e-4)
            << "component " << i;
}

// The flash model with a tray dead time of 2 min: a feed step 100 -> 110 lbmol/h on stage 3
// reaches the reboiler (stage 6, its holdup recorded in the history) two trays later by 2 min
// a tray. Without the dead time the reboiler's holdup holds for 2 steps and moves in minute 4;
// with it, it holds for 5 steps and moves in minute 7, by what the step moved it without.
TEST_F(DynamicScds, StageFlashModelDelaysTheLiquidByTheTrayDeadTime)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 10, TightTolerance));
    auto scdsReboilerHoldups = [&](const std::string& extra) {
        char line[300];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 model flash reflux %.6f distillate %.6f bottoms %.6f\n", st.L,
                      st.D, st.B);
        steady(withReboilerDuty(scdsTotalJob(100, 110, 10, TightTolerance), st.Qr) + line + extra);
        B_OPER monitored {};
        monitored.step = 1;
        monitored.histStage[0] = 6;
        EXPECT_TRUE(tav::batch::writeStepRecord(2, 1, monitored));
        EXPECT_EQ(dynamic(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        std::vector<double> held;
        for (const tav::dcolm::HistoryRecord& r : tav::test::columnHistoryRecords(2, nc))
            if (r.kind == tav::dcolm::HistoryStage && r.stage == 6)
                held.push_back(r.x[5]);
        return held;
    };
    const auto plain = scdsReboilerHoldups("");
    ASSERT_EQ(plain.size(), 11u) << "time zero and ten steps";
    const auto delayed = scdsReboilerHoldups("dyncolumn 2 deadtime 2\n");
    ASSERT_EQ(delayed.size(), 11u);
    // Held within 1e-5 of the 5 lbmol: the flash model's stages are flashed in single precision,
    // which moves a holdup that nothing feeds by some 1e-5 lbmol a step.
    for (std::size_t k = 2; k <= 3; ++k)
        EXPECT_NEAR(plain[k], plain[1], 5e-5) << "minute " << k;
    EXPECT_GT(std::fabs(plain[4] - plain[1]), 1e-3) << "the liquid arrives in minute 4";
    // (The rings start from the steady profile's stored flows: within 1e-4 while they hold.)
    for (std::size_t k = 2; k <= 6; ++k)
        EXPECT_NEAR(delayed[k], delayed[1], 1e-4) << "minute " << k;
    EXPECT_GT(std::fabs(delayed[7] - delayed[1]), 1e-3) << "the liquid arrives in minute 7";
    EXPECT_NEAR(delayed[7] - delayed[6], plain[4] - plain[3], 1e-4) << "the same liquid";
}

namespace {

/// The job with a side draw of 10 lbmol/h from stage 4 (outlet stream 5, recorded): of its
/// liquid (draw code -2) or its vapour (code 2).
std::string scdsWithSideDraw(std::string job, const char* code = "-2")
{
    job.replace(job.find("out 2 3 set"), 11, std::string("out 2 3 5 set 16=4 17=10 106=") + code);
    job.replace(job.find("record streams 2 3 4"), 20, "record streams 2 3 4 5");
    return job;
}

} // namespace

// The flash model with the side draw of 10 lbmol/h from the liquid (and from the vapour) of
// stage 4: started from the
// steady column with its inputs unchanged it stays there over 30 steps (every stage within
// 1e-4), the side product at its steady 10 lbmol/h; after the feed steps from 100 to 110
// lbmol/h the column's content changes by the feed less the top, bottom and side products,
// component by component.
TEST_F(DynamicScds, StageFlashModelTakesSideDrawsFromTrays)
{
    for (const char* code : {"-2", "2"}) {
        SCOPED_TRACE(code);
        const ScdsSteady st = solved(scdsWithSideDraw(scdsTotalJob(100, 100, 30), code));
        ASSERT_GT(st.Qr, 0.0);
        ASSERT_NEAR(stream(5).total_flow, 10.0, 1e-4);
        char line[300];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 model flash reflux %.6f distillate %.6f bottoms %.6f\n", st.L,
                      st.D, st.B);
        steady(withReboilerDuty(scdsWithSideDraw(scdsTotalJob(100, 100, 30), code), st.Qr) + line);
        ASSERT_EQ(dynamic(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        expectProfile(st.profile);
        const auto side = history(5);
        ASSERT_EQ(side.size(), 31u) << m_output;
        for (std::size_t k = 1; k < side.size(); ++k)
            EXPECT_NEAR(side[k].flow, 10.0, 1e-4) << "the side draw at its rate, minute " << k;

        steady(withReboilerDuty(scdsWithSideDraw(scdsTotalJob(100, 110, 30), code), st.Qr) + line);
        expectStepBalance({2, 3, 5});
    }
}

// A vapour side draw from the total condenser is not one the flash model takes: the run stops
// with -1868 and says what the flash model takes.
TEST_F(DynamicScds, StageFlashModelRefusesASideDrawFromTheCondenser)
{
    std::string job = scdsWithSideDraw(scdsTotalJob(100, 100, 5));
    job.replace(job.find("16=4 17=10"), 10, "16=1 17=5");
    const ScdsSteady st = solved(job);
    char line[300];
    std::snprintf(line, sizeof line,
                  "dyncolumn 2 model flash reflux %.6f distillate %.6f bottoms %.6f\n", st.L, st.D,
                  st.B);
    steady(withReboilerDuty(job, st.Qr) + line);
    // The side draw turned to the condenser's vapour.
    EBUFFER e;
    Get_Unit_Rec(&e, 2);
    e.params[105] = 2.0f;
    Put_Unit_Rec(&e, 2);
    EXPECT_NE(dynamic(), 0) << m_output;
    EXPECT_NE(m_output.find("no vapour side draw from a total condenser"), std::string::npos)
        << m_output;
    EXPECT_EQ(status(2), -1868.0);
}

// The flash model with the side draw started from the initial charge: while the column starts
// up (5 min at total reflux) the side draw takes nothing; then it draws its 10 lbmol/h, and the
// column holds the charge and the feed less the top, bottom and side products.
TEST_F(DynamicScds, StageFlashModelStartsUpFromTheChargeWithASideDraw)
{
    const ScdsSteady st = solved(scdsWithSideDraw(scdsTotalJob(100, 100, 60)));
    ASSERT_GT(st.Qr, 0.0);
    std::string job = withReboilerDuty(scdsWithSideDraw(scdsTotalJob(100, 100, 60)), st.Qr);
    openFlashChargeStart(job, st);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const auto side = history(5);
    ASSERT_EQ(side.size(), 61u) << m_output;
    for (std::size_t k = 1; k <= 6; ++k)
        EXPECT_LT(side[k].flow, 1e-6) << "no side draw while starting up, minute " << k;
    EXPECT_NEAR(side[7].flow, 10.0, 1e-4) << "the side draw after the start-up";
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    ASSERT_EQ(end.size(), 6u);
    const double charge[4] = {0.5, 2.5, 4, 3};
    const std::vector<double> net = netIn(4, {2, 3, 5});
    for (int i = 0; i < nc; ++i) {
        const double content = contentOf(end, heldMoles(held), i, true);
        EXPECT_NEAR(content, charge[i] + net[std::size_t(i)], 2e-4) << "component " << i;
    }
}

// The start from the initial charge with the side draw: the side draw takes nothing while the
// column fills at total reflux; once the stage model has taken over it draws its 10 lbmol/h, and
// the column holds the charge and the feed less the top, bottom and side products.
TEST_F(DynamicScds, StartUpFromTheChargeWithASideDraw)
{
    const ScdsSteady st = solved(scdsWithSideDraw(scdsTotalJob(100, 100, 60)));
    ASSERT_GT(st.Qr, 0.0);
    std::string job = withReboilerDuty(scdsWithSideDraw(scdsTotalJob(100, 100, 60)), st.Qr);
    job.replace(job.find("basis moles"), 11,
                "basis moles start charge fill reboiler charge 0.5,2.5,4,3 chargetemperature "
                "560 chargepressure 410");
    open(job);
    ASSERT_EQ(dynamic(), 0) << m_output;
    ASSERT_NE(m_output.find("the stage model takes over at "), std::string::npos) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const auto side = history(5);
    ASSERT_EQ(side.size(), 61u) << m_output;
    EXPECT_LT(side[1].flow, 1e-6) << "no side draw while the column fills";
    EXPECT_NEAR(side.back().flow, 10.0, 1e-4) << "the side draw once the column runs";
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    ASSERT_EQ(end.size(), 6u);
    const double charge[4] = {0.5, 2.5, 4, 3};
    const std::vector<double> net = netIn(4, {2, 3, 5});
    for (int i = 0; i < nc; ++i) {
        const double content = contentOf(end, heldMoles(held), i, false);
        EXPECT_NEAR(content, charge[i] + net[std::size_t(i)], 2e-4) << "component " << i;
    }
}

namespace {

/// The dynamic column's tests of side draws and of the target adjustment.
class DynamicScdsDraws : public DynamicScds
{
protected:
    /// The job with time steps of `minutes` instead of 1 min.
    static std::string drawsWithStep(std::string job, const char* minutes)
    {
        job.replace(job.find(" step 1\n"), 8, std::string(" step ") + minutes + "\n");
        return job;
    }
    /// The open job run dynamic from its steady solution `st` stays on it: every stage within
    /// 1e-4 and every recorded point of the side product (stream 5) at the steady rate `side`
    /// (1e-4), `points` of them.
    void expectDrawsStay(const ScdsSteady& st, double side, std::size_t points)
    {
        ASSERT_EQ(dynamic(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        expectProfile(st.profile);
        const auto drawn = history(5);
        ASSERT_EQ(drawn.size(), points) << m_output;
        for (std::size_t m = 1; m < drawn.size(); ++m)
            EXPECT_NEAR(drawn[m].flow, side, 1e-4 * side) << "point " << m;
    }
    /// The mole fraction of component i in point p of a stream's history.
    static double drawsFraction(const ScdsPoint& p, int i)
    {
        return p.flow > 0 ? double(p.comps[std::size_t(i)]) / double(p.flow) : 0.0;
    }
    /// The open job (its feed stepped, its holdups 2, 1, 1, 1, 1 and 5 lbmol, with `space` ft3
    /// of vapour space on every stage below the condenser) run dynamic from its steady solution:
    /// the liquid and vapour the column holds grow by the feed less the products (streams
    /// `products`), component by component.
    void expectDrawsBalance(const std::vector<short>& products, double space)
    {
        const std::vector<ScdsTray> start = tav::test::trayProfile(2, nc);
        ASSERT_EQ(dynamic(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        const std::vector<ScdsTray> last = tav::test::trayProfile(2, nc);
        const auto held = holdups();
        ASSERT_EQ(held.size(), 6u);
        ASSERT_EQ(last.size(), 6u);
        ASSERT_EQ(start.size(), 6u);
        // The vapour a space holds at the start: its moles at the stage's actual volume flow.
        auto vapourAtStart = [&](std::size_t j) {
            const ScdsTray& s = start[j];
            if (j == 0 || !(space > 0))
                return 0.0;
            std::vector<float> v(200, 0.0f);
            for (int i = 0; i < nc; ++i)
                v[std::size_t(i)] = float(s.v[std::size_t(i)]);
            const double flow = Get_Stream_Property(v.data(), s.T, s.P, 1.0, 0.0, 32);
            return flow > 0 ? scdsSum(s.v) / flow * space : 0.0;
        };
        const std::vector<double> given = {2, 1, 1, 1, 1, 5};
        const std::vector<double> net = netIn(4, products);
        for (int i = 0; i < nc; ++i) {
            double change =
                contentOf(last, heldMoles(held), i, false) - contentOf(start, given, i, false);
            for (std::size_t j = 0; j < 6; ++j)
                change += partOf(last[j], true, i, held[j].vapourMoles) -
                          partOf(start[j], true, i, vapourAtStart(j));
            EXPECT_NEAR(change, net[std::size_t(i)], 2e-4) << "component " << i;
        }
    }
};

} // namespace

// Side draws by ratio and by mass from a stage that holds liquid (and, with vapour spaces of
// 14.137 ft3 on the stages below the condenser, from a stage that holds vapour): the draw takes
// its own part of what the stage passes on, the stage's holdup beside it. Side draw 1 from stage
// 4: 10 lbmol/h (code -2), 0.2 of its liquid (-1), 500 lb/h of its liquid (-3), 0.1 of its
// vapour (1), 500 lb/h of its vapour (3). Started from the steady column with its inputs
// unchanged every stage stays within 1e-4 over 30 steps of 1 min and 60 of 0.5 min, the side
// product at its steady rate (1e-4); after the feed steps from 100 to 110 lbmol/h the column's
// liquid and vapour change by the feed less the top, bottom and side products, component by
// component (2e-4 lbmol).
TEST_F(DynamicScdsDraws, RatioAndMassDrawsShareTheirStagesHoldup)
{
    struct Case
    {
        const char* code;
        const char* value;
        bool vapour;
    };
    for (const Case& k :
         {Case {"-2", "10", false}, Case {"-1", "0.2", false}, Case {"-3", "500", false},
          Case {"1", "0.1", true}, Case {"3", "500", true}}) {
        SCOPED_TRACE(k.code);
        const std::string column = k.vapour ? " 64=3 65=2" : "";
        const std::string spaces = k.vapour ? "dyncolumn 2 vapour held\n" : "";
        auto job = [&](double after) {
            std::string j = scdsWithSideDraw(scdsTotalJob(100, after, 30, column), k.code);
            j.replace(j.find("17=10"), 5, std::string("17=") + k.value);
            return j + spaces;
        };
        const ScdsSteady st = solved(job(100));
        const double side = stream(5).total_flow;
        ASSERT_GT(side, 3.0);
        expectDrawsStay(st, side, 31);
        steady(drawsWithStep(job(100), "0.5"));
        expectDrawsStay(st, side, 61);

        steady(job(110));
        expectDrawsBalance({2, 3, 5}, k.vapour ? 2 * 3.14159 * 9 / 4 : 0.0);
    }
}

// The target adjustment of side draw 1 (10 lbmol/h of stage 4's liquid at the start) until the
// top product carries 11 lbmol/h of ethane (11.93 with a side draw of 10 lbmol/h). The steady
// column finds its side draw; the dynamic column started from that solution with its inputs
// unchanged stays on it over 30 steps of 1 min and 60 of 0.5 min (every stage within 1e-4), the
// side product at the steady column's rate and the goal met at the end of every step (within
// the adjustment's 1e-4); with a tray dead time of 2 min the adjustment of the tray's draw is
// refused (-1868). After the feed steps from 100 to 110 lbmol/h the goal holds at every step
// while the side draw moves, the column's content changes by the feed less the
// products, and after 60 min the column is the steady column for 110 lbmol/h with the same
// adjustment (temperatures within 1e-4, products and the adjusted side draw within what the goal's
// tolerance leaves free), the side draw's target its adjusted rate.
TEST_F(DynamicScdsDraws, SideDrawAdjustmentMeetsItsGoalAndSettles)
{
    const std::string goal = " 114=3 115=1 118=5 119=2 120=11";
    auto job = [&](double before, double after, double minutes) {
        return scdsWithSideDraw(scdsTotalJob(before, after, minutes, goal));
    };
    auto expectGoal = [](const std::vector<ScdsPoint>& top) {
        for (std::size_t m = 1; m < top.size(); ++m)
            EXPECT_NEAR(top[m].comps[1], 11.0, 1.1e-3) << "minute " << m;
    };
    const ScdsSteady st = solved(job(100, 100, 30));
    const double side = stream(5).total_flow;
    EXPECT_NEAR(stream(2).comp_flow[1], 11.0, 1.1e-3);
    EXPECT_GT(std::fabs(side - 10.0), 1.0) << "the adjustment moves the side draw";
    EXPECT_NEAR(param(2, 17), side, 1e-4 * side);
    expectDrawsStay(st, side, 31);
    expectGoal(history(2));
    steady(drawsWithStep(job(100, 100, 30), "0.5"));
    expectDrawsStay(st, side, 61);
    expectGoal(history(2));
    // With a dead time on the trays the side draw leaves the tray's liquid for its ring, which
    // no stage sees within the step: the run is refused.
    steady(job(100, 100, 30) + "dyncolumn 2 deadtime 2\n");
    EXPECT_NE(dynamic(), 0) << m_output;
    EXPECT_NE(m_output.find("from a tray with a dead time is not available"), std::string::npos)
        << m_output;
    EXPECT_EQ(status(2), -1868.0);

    const ScdsSteady target = solved(job(110, 110, 60));
    const double newSide = stream(5).total_flow;
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_GT(std::fabs(newSide - side), 1.0) << "the new feed moves the side draw";
    steady(job(100, 110, 60));
    expectDrawsBalance({2, 3, 5}, 0.0);
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), 6u);
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, target.profile[j].T, 1e-4 * target.profile[j].T) << "stage " << j + 1;
    const auto tops = history(2), bottoms = history(3), sides = history(5);
    ASSERT_EQ(tops.size(), 61u) << m_output;
    expectGoal(tops);
    // (Within its tolerance the goal leaves the products free by about 1.1e-3 lbmol/h.)
    EXPECT_NEAR(sides.back().flow, newSide, 2.5e-3);
    EXPECT_NEAR(param(2, 17), sides.back().flow, 1e-4 * newSide) << "the adjusted rate kept";
    for (int i = 0; i < nc; ++i) {
        EXPECT_NEAR(tops.back().comps[std::size_t(i)], top.comp_flow[i], 2.5e-3) << i;
        EXPECT_NEAR(bottoms.back().comps[std::size_t(i)], bottom.comp_flow[i], 2.5e-3) << i;
    }
}

// The target adjustment with condenser and reboiler vessels drawing their own rates: until the
// top product holds 20 % propane (20.64 % in the steady column at 730993 Btu/h and reflux ratio
// 2.5) the steady column varies its reboiler's temperature (target 2, the steady column's
// reboiler temperature at the start) or, at the reboiler duty of 730993 Btu/h, its reflux ratio
// (target 1); the dynamic column, with the steady column's reflux, distillate and bottoms as the
// vessels' rates, its reboiler's temperature or the condenser vessel's reflux. Started from the
// steady solution with its inputs unchanged the column stays on it over 30 steps (every stage
// within 1e-4), the goal met at the end of every step (within the adjustment's 1e-4), the
// vessels' draws at their rates and the user's condenser target as it was given (the vessel's
// reflux is no target of the user's). After the feed steps from 100 to 110 lbmol/h, with the
// vessels drawing the rates of the steady column for 110 lbmol/h, the goal holds at every step,
// the column's content changes by the feed less the products and after 60 min the column is
// that steady column (temperatures within 1e-4, its products within 2e-3 lbmol/h), the adjusted
// reboiler temperature kept as its target.
TEST_F(DynamicScdsDraws, AdjustmentWithVesselsMeetsItsGoalAtEveryStep)
{
    const double Tr = solved(scdsTotalJob(100, 100, 30)).profile.back().T;
    for (int varied : {2, 1}) {
        SCOPED_TRACE(varied);
        const std::string goal = " 114=" + std::to_string(varied) + " 115=1 118=8 119=3 120=0.2";
        auto job = [&](double before, double after, double minutes) {
            std::string j = scdsTotalJob(before, after, minutes, goal);
            if (varied == 1)
                return withReboilerDuty(j, 730993.1);
            j.replace(j.find("13=4 14=70"), 10, "13=3 14=" + std::to_string(Tr));
            return j;
        };
        auto expectGoal = [](const std::vector<ScdsPoint>& top) {
            for (std::size_t m = 1; m < top.size(); ++m)
                EXPECT_NEAR(drawsFraction(top[m], 2), 0.2, 2e-5) << "minute " << m;
        };
        auto vessels = [](const ScdsSteady& s) {
            char line[300];
            std::snprintf(line, sizeof line,
                          "dyncolumn 2 reflux %.6f distillate %.6f bottoms %.6f\n", s.L, s.D, s.B);
            return std::string(line);
        };
        const ScdsSteady st = solved(job(100, 100, 30));
        EXPECT_NEAR(stream(2).comp_flow[2] / stream(2).total_flow, 0.2, 2e-5);
        const double given = param(2, 11);
        steady(job(100, 100, 30) + vessels(st));
        ASSERT_EQ(dynamic(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        expectProfile(st.profile);
        const auto top = history(2), bottom = history(3);
        ASSERT_EQ(top.size(), 31u) << m_output;
        expectGoal(top);
        for (std::size_t m = 1; m < top.size(); ++m) {
            EXPECT_NEAR(top[m].flow, st.D, 1e-4 * st.D) << "minute " << m;
            EXPECT_NEAR(bottom[m].flow, st.B, 1e-4 * st.B) << "minute " << m;
        }
        EXPECT_NEAR(param(2, 11), given, 1e-5 * given) << "the condenser's target kept";

        const ScdsSteady target = solved(job(110, 110, 60));
        steady(job(100, 110, 60) + vessels(target));
        expectDrawsBalance({2, 3}, 0.0);
        const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
        ASSERT_EQ(end.size(), 6u);
        for (std::size_t j = 0; j < end.size(); ++j)
            EXPECT_NEAR(end[j].T, target.profile[j].T, 1e-4 * target.profile[j].T)
                << "stage " << j + 1;
        const auto tops = history(2), bottoms = history(3);
        ASSERT_EQ(tops.size(), 61u) << m_output;
        expectGoal(tops);
        EXPECT_NEAR(tops.back().flow, target.D, 2e-3);
        EXPECT_NEAR(bottoms.back().flow, target.B, 2e-3);
        if (varied == 2)
            EXPECT_NEAR(param(2, 14), end.back().T, 1e-3) << "the adjusted temperature kept";
        else
            EXPECT_NEAR(param(2, 11), given, 1e-5 * given) << "the condenser's target kept";
    }
}

// A liquid side draw from a tray with a dead time of 2 min (rings of two steps of 1 min): side
// draw 1 from stage 4 of 10 lbmol/h (code -2), of 0.1 of the liquid the tray lets go (-1) or of
// 500 lb/h (-3) takes its part of what the tray lets go; the rest goes through the tray's ring.
// Started from its steady solution with its inputs unchanged the column stays on it over 30
// steps of 1 min and 60 of 0.5 min (every stage within 1e-4), the side product at the steady
// column's rate (1e-4); after the feed steps from 100 to 110 lbmol/h (the reboiler's duty given)
// the holdups and the rings together change from the run's start by the feed less the top,
// bottom and side products, component by component (2e-5 lbmol), the mass draw keeps its 500 lb/h,
// and the extra liquid reaches the reboiler only after the dead times of trays 3 and 4: for 4 min
// the bottoms stay at the steady column's.
TEST_F(DynamicScdsDraws, SideDrawFromATrayWithADeadTime)
{
    for (const char* code : {"-2", "-1", "-3"}) {
        SCOPED_TRACE(code);
        const std::string value = code[1] == '2' ? "10" : code[1] == '1' ? "0.1" : "500";
        auto job = [&](double after) {
            std::string j = scdsWithSideDraw(scdsTotalJob(100, after, 30), code);
            j.replace(j.find("17=10"), 5, "17=" + value);
            return j;
        };
        const ScdsSteady st = solved(job(100));
        const double side = stream(5).total_flow;
        ASSERT_GT(side, 3.0);
        steady(job(100) + "dyncolumn 2 deadtime 2\n");
        expectDrawsStay(st, side, 31);
        steady(drawsWithStep(job(100), "0.5") + "dyncolumn 2 deadtime 2\n");
        expectDrawsStay(st, side, 61);

        steady(withReboilerDuty(job(110), st.Qr) + "dyncolumn 2 deadtime 2\n");
        // The run starts from this column (its reboiler's duty given), which meets the
        // bottoms-rate column only within the solve's tolerance: the balance is taken from it.
        const std::vector<ScdsTray> start = tav::test::trayProfile(2, nc);
        ASSERT_EQ(start.size(), 6u);
        ASSERT_EQ(dynamic(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        const auto bottom = history(3), sides = history(5);
        ASSERT_EQ(bottom.size(), 31u);
        for (std::size_t m = 1; m <= 4; ++m)
            EXPECT_NEAR(bottom[m].flow, st.B, 0.05) << "minute " << m;
        EXPECT_GT(bottom[30].flow, st.B + 2.0) << "the extra liquid arrives";
        if (code[1] == '3') {
            std::vector<float> z(200, 0.0f);
            for (int i = 0; i < nc; ++i)
                z[std::size_t(i)] = sides.back().comps[std::size_t(i)];
            EXPECT_NEAR(fmass(z.data()), 500.0, 5e-3) << "the mass draw's mass";
        }
        const std::vector<ScdsTray> last = tav::test::trayProfile(2, nc);
        const auto held = holdups();
        ASSERT_EQ(held.size(), 6u);
        ASSERT_EQ(last.size(), 6u);
        const std::vector<double> net = netIn(4, {2, 3, 5});
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(delayedChange(last, held, start, i), net[std::size_t(i)], 2e-5)
                << "component " << i;
    }
}

// A partial condenser vessel keeps the condenser's duty as its target: the column with a
// partial condenser at reflux ratio 2.5 and a drum is refused with -1868 and says so.
TEST_F(DynamicScdsDraws, PartialCondenserVesselWithoutItsDutyIsRefused)
{
    std::string job = scdsTotalJob(100, 100, 3);
    job.replace(job.find(" 8=0 "), 5, " 8=1 ");
    const ScdsSteady st = solved(job);
    char line[200];
    std::snprintf(line, sizeof line,
                  "dyncolumn 2 drum vessel reflux %.6f distillate %.6f condvessel "
                  "2,4,horizontal,flat,1\n",
                  st.L, st.D);
    steady(job + line);
    EXPECT_NE(dynamic(), 0) << m_output;
    EXPECT_NE(m_output.find("takes the condenser's duty as its target"), std::string::npos)
        << m_output;
    EXPECT_EQ(status(2), -1868.0);
}

// While the column's pressure floats (a total condenser vessel given a duty 5 % above the steady
// column's, the top-pressure option on) the top pressure meets the condenser's duty and the
// target adjustment (the condenser vessel's reflux for 20 % propane in the top product) is not
// used: the run says so, the condenser removes the duty given (1e-4) and the reflux stays the
// vessel's.
TEST_F(DynamicScdsDraws, FloatingTopPressureLeavesTheAdjustmentOut)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 3));
    EBUFFER e = floatingTopWithDuties(st, 3);
    const float goal[] = {1, 1, 1, 0, 8, 3, 0.2f};
    for (int k = 0; k < 7; ++k)
        e.params[113 + k] = goal[k];
    Put_Unit_Rec(&e, 2);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    EXPECT_NE(m_output.find("the target adjustment is not used"), std::string::npos) << m_output;
    EXPECT_NEAR(param(2, 38), 1.05 * st.Qc, 1e-4 * std::fabs(st.Qc)) << m_output;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), 6u);
    EXPECT_NEAR(scdsSum(end[0].l), st.L, 1e-4 * st.L) << "the vessel's reflux";
}

namespace {

/// The reactive column of the reaction test (isobutane, n-butane, isopentane, n-pentane; feed
/// of 100 lbmol/h of n-butane and n-pentane 1:1 on stage 5 of 10, partial condenser at 100
/// psia, reflux ratio 2, bottoms 50 lbmol/h) for `minutes` of steps of 1 min: n-butane =
/// isobutane at equilibrium in the vapour on stages 4 to 7 (its constants from the formation
/// enthalpies and Gibbs energies), n-pentane -> isopentane in the liquid, first order,
/// k = 9 exp(-2000 / (1.987 T)) 1/h, 10 ft3 on stages 2 to 9; its reaction file written to
/// `file`.
std::string chargeReactiveJob(const std::string& file, double minutes)
{
    const double R = 8.314462618, T0 = 298.15;
    const double dH = -134180.0 - (-125790.0), dG = -20760.0 - (-16570.0);
    const double k2 = -dH / R, k1 = -dG / (R * T0) - k2 / T0;
    char head[200];
    std::snprintf(head, sizeof head, "%.8f %.6f 0 0 1 1 0 0\n", k1, k2);
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
        std::fprintf(f, "%s",
                     (std::string("2 0 0 0 0 0 0 1 0\n") + "2\n1 10\n10 10\n" +
                      "6\n1 1 2\n2 1\n3 1\n8 1\n9 1\n10 1 2\n" + head +
                      "2\n2 -1 0 0 0 0\n1 1 0 0 0 0\n" +
                      "9 2000 0 0 0 0\n2\n4 -1 1 0 0 0\n3 1 0 0 0 0\n")
                         .c_str());
        std::fclose(f);
    }
    char text[900];
    std::snprintf(text, sizeof text,
                  "components 5 6 35 34\nmodel 3 3\nstream 1 T 640 P 110 flows 0 50 0 50\n"
                  "unit 2 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=5 25=5 "
                  "34=100 52=1\nunitfile 2 W %s\n"
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles\n"
                  "dynamic\nsegment %g step 1\nrecord streams 1 2 3\n",
                  file.c_str(), minutes);
    return text;
}

/// What the kinetic reaction of the reactive column forms of isopentane over a step of dt hours
/// at the profile p (its reacting stages 2 to 9): k c V dt on each with c the stage liquid's
/// n-pentane over its volume flow (the job's liquid density).
double chargeReactionFormed(const std::vector<ScdsTray>& p, double dt)
{
    double formed = 0;
    for (std::size_t j = 1; j + 1 < p.size(); ++j) {
        const ScdsTray& s = p[j];
        std::vector<float> l(200, 0.0f), x(200, 0.0f);
        const double L = scdsSum(s.l);
        for (std::size_t i = 0; i < s.l.size(); ++i) {
            l[i] = float(s.l[i]);
            x[i] = float(s.l[i] / L);
        }
        float rho = 0;
        ldense(x.data(), s.T, s.P, &rho);
        const double Q = double(fmass(l.data())) / double(rho);
        formed += 9.0 * std::exp(-2000.0 / (1.987 * s.T)) * s.l[3] / Q * 10.0 * dt;
    }
    return formed;
}

class DynamicScdsDecanter : public DynamicScds
{
protected:
    /// The column's profile p at total reflux: its temperatures those of the profile `before`
    /// of 10 min earlier within 1e-4, the vapour rising into each stage the liquid it sends down,
    /// component by component (1e-3 of the stage's flow), the condenser refluxing.
    static void expectTotalReflux(const std::vector<ScdsTray>& p,
                                  const std::vector<ScdsTray>& before)
    {
        ASSERT_EQ(p.size(), 6u);
        ASSERT_EQ(before.size(), 6u);
        for (std::size_t j = 0; j < p.size(); ++j) {
            EXPECT_NEAR(p[j].T, before[j].T, 1e-4 * before[j].T) << "stage " << j + 1;
            if (j + 1 == p.size())
                break;
            for (int i = 0; i < nc; ++i)
                EXPECT_NEAR(p[j + 1].v[std::size_t(i)], p[j].l[std::size_t(i)],
                            1e-3 * scdsSum(p[j].l))
                    << "stage " << j + 1 << " component " << i;
        }
        EXPECT_GT(scdsSum(p[0].l), 10.0) << "the column refluxes";
    }
    /// The decanter column run from the profile `start` (its holdups the given 2, 1, ..., 1 and 5
    /// lbmol, of each stage's liquid in `start`): its content grew by the feed (stream 5) less
    /// the products (streams `products`) over the run, component by component (2e-4); with
    /// `onTheWay` the liquid on its way from each stage to the one below counted.
    static void expectDecantBalance(const std::vector<ScdsTray>& start,
                                    const std::vector<short>& products,
                                    bool onTheWay)
    {
        const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
        const auto held = holdups(8);
        ASSERT_EQ(held.size(), 8u);
        ASSERT_EQ(end.size(), 8u);
        ASSERT_EQ(start.size(), 8u);
        const std::vector<double> given = {2, 1, 1, 1, 1, 1, 1, 5};
        const std::vector<double> net = netIn(5, products);
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(contentOf(end, heldMoles(held), i, onTheWay) -
                            contentOf(start, given, i, onTheWay),
                        net[std::size_t(i)], 2e-4)
                << "component " << i;
    }
};

} // namespace

// The reactive column started from its initial charge: 20 lbmol in the reboiler (n-butane and
// n-pentane 1:1, at 600 R and 110 psia), the trays and the condenser empty, the reboiler boiling
// with the steady column's duty. While the column fills at total reflux its reactions wait (the
// trays hold next to nothing); once the stage model has taken over they form their rates each
// step. Step by step, the column holds the charge plus the feed less the products, plus for the
// pentanes what the kinetic reaction formed over each step of the stage model (the rate law
// worked here on the step's end state); the butanes together are kept. After 120 min the
// column is the steady column of the same inputs (temperatures within 1e-4, products within 1e-3
// lbmol/h).
TEST_F(DynamicScdsDecanter, ReactiveColumnStartsUpFromTheCharge)
{
    const std::string file = m_home.path() + "/w.txt";
    steady(chargeReactiveJob(file, 120));
    const double Qr = param(2, 39);
    ASSERT_GT(Qr, 0.0);
    std::string job = chargeReactiveJob(file, 120);
    job.replace(job.find("13=4 14=50"), 10, "13=2 14=" + std::to_string(Qr));
    steady(job);
    const std::vector<ScdsTray> st = tav::test::trayProfile(2, nc);
    ASSERT_EQ(st.size(), 10u);
    const double D = stream(2).total_flow, B = stream(3).total_flow;
    job.replace(job.find("basis moles"), 11,
                "basis moles start charge fill reboiler charge 0,10,0,10 chargetemperature 600 "
                "chargepressure 110");
    open(job);
    const SBUFFER feed = stream(1);
    const double dt = 1.0 / 60.0;
    constexpr int iC4 = 0, nC4 = 1, iC5 = 2, nC5 = 3;
    Dynamics = 1;
    system_time = 0.0f;
    RunOneStep = 1;
    std::vector<double> net = {0, 10, 0, 10};
    double formed = 0;
    int startUp = 0;
    for (int k = 1; k <= 120; ++k) {
        DynaContinue();
        ASSERT_NEAR(system_time, double(k), 1e-4) << "step " << k;
        ASSERT_EQ(status(2), 0.0) << "step " << k << m_output;
        const SBUFFER top = stream(2), bottom = stream(3);
        for (int i = 0; i < nc; ++i)
            net[std::size_t(i)] +=
                (double(feed.comp_flow[i]) - top.comp_flow[i] - bottom.comp_flow[i]) * dt;
        if (param(2, 125) < 0.5) {
            ++startUp;
            continue;
        }
        const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
        ASSERT_EQ(end.size(), 10u);
        formed += chargeReactionFormed(end, dt);
        const auto held = holdups(10);
        ASSERT_EQ(held.size(), 10u);
        std::vector<double> content(std::size_t(nc), 0.0);
        for (int i = 0; i < nc; ++i)
            content[std::size_t(i)] = contentOf(end, heldMoles(held), i, false);
        EXPECT_NEAR(content[iC5], net[iC5] + formed, 2e-4) << "isopentane, step " << k;
        EXPECT_NEAR(content[nC5], net[nC5] - formed, 2e-4) << "n-pentane, step " << k;
        EXPECT_NEAR(content[iC4] + content[nC4], net[iC4] + net[nC4], 2e-4)
            << "butanes, step " << k;
    }
    RunOneStep = 0;
    EXPECT_GT(startUp, 1) << "the column fills over several steps";
    EXPECT_LT(startUp, 40);
    EXPECT_GT(formed, 0.1) << "the reaction forms much isopentane";
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), st.size());
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, st[j].T, 1e-4 * st[j].T) << "stage " << j + 1;
    EXPECT_NEAR(stream(2).total_flow, D, 1e-3);
    EXPECT_NEAR(stream(3).total_flow, B, 1e-3);
}

namespace {

/// The decanter column of the decanter test (n-hexane, n-heptane and water, SRK with three-phase
/// K-values; 100 lbmol/h of liquid 45:45:10 on stage 4 of 8 at 30 psia, a total condenser whose
/// decanter returns its light liquid and draws off all its heavy liquid, outlet 4; reflux ratio
/// 2, 45 lbmol/h of bottoms; 2 lbmol held in the condenser, 1 on each tray, 5 in the reboiler)
/// for `minutes` of steps of 1 min, the feed from `before` stepping to `after` lbmol/h;
/// `column` adds to the column's parameters, `dyn` to its dynamic set-up.
std::string decantJob(double before,
                      double after,
                      double minutes,
                      const std::string& column = "",
                      const std::string& dyn = "")
{
    char text[1400];
    std::snprintf(text, sizeof text,
                  "components n-hexane n-heptane water\nmodel 3 3\nthreephase\n"
                  "stream 1 T 600 P 32 flows 45 45 10\n"
                  "unit 1 RAMP in 1 out 5 set 2=1 3=5 5=1 6=0 11=0 12=1 13=10000 31=%g "
                  "32=%g 33=%g\n"
                  "unit 2 SCDS in 5 out 2 3 4%s set 2=8 3=4 8=2 10=1 11=2 13=4 14=45 24=0 "
                  "25=2 34=30 43=0 44=1%s\n"
                  "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles%s\n"
                  "dynamic\nsegment %g step 1\nrecord streams 2 3 4 5%s\n",
                  before, after, after, column.find("16=1") != std::string::npos ? " 6" : "",
                  column.c_str(), dyn.c_str(), minutes,
                  column.find("16=1") != std::string::npos ? " 6" : "");
    return text;
}

/// The decanter's two liquids at the condenser's T and P: the light liquid of the top product
/// `top` (the decanter returns all of it as reflux or passes it on), the heavy liquid of the
/// decanter's product `heavy`; the heavy one nearly pure water, the light one nearly free of it,
/// and every component both hold at 1e-4 or more at equal fugacities by the test's own Soave
/// equation.
void decantTwoLiquids(const SBUFFER& top, const SBUFFER& heavy, double T, double P)
{
    std::vector<double> x1(3), x2(3);
    for (std::size_t i = 0; i < 3; ++i) {
        x1[i] = top.comp_flow[i] / top.total_flow;
        x2[i] = heavy.comp_flow[i] / heavy.total_flow;
    }
    EXPECT_GT(x2[2], 0.99);
    EXPECT_LT(x1[2], 0.05);
    int compared = 0;
    EXPECT_LT(tav::test::soaveLiquidGap(x1, x2, T, P, 1e-4, compared), 2e-3);
    EXPECT_GE(compared, 1);
}

} // namespace

// The decanter column started from its initial charge: 10 lbmol of the feed's composition in
// the reboiler, the trays and the condenser empty, the reboiler boiling with the steady column's
// duty. While the column fills at total reflux the decanter returns both liquids and draws
// nothing; then it draws off the heavy liquid: once the stage model has taken over, or in the
// flash model after its 5 min at total reflux. After 90 min (the flash model 240 min) the column
// is the steady column (temperatures within 1e-4, products within 1e-3 lbmol/h), the decanter's
// water at its steady rate, its two liquids at equal fugacities, and the column holds the charge
// plus the feed less the top, bottom and decanter products, component by component (in the
// flash model the liquid on its way from each stage to the one below counted).
TEST_F(DynamicScdsDecanter, DecanterColumnStartsUpFromTheCharge)
{
    struct ChargeStart
    {
        const char* model;
        int minutes;
        bool flash;
    };
    for (const ChargeStart& m :
         {ChargeStart {"", 90, false}, ChargeStart {" model flash startuptime 5", 240, true}}) {
        SCOPED_TRACE(m.minutes);
        steady(decantJob(100, 100, m.minutes));
        const double Qr = param(2, 39);
        ASSERT_GT(Qr, 0.0);
        std::string job = decantJob(100, 100, m.minutes);
        job.replace(job.find("13=4 14=45"), 10, "13=2 14=" + std::to_string(Qr));
        steady(job);
        const std::vector<ScdsTray> st = tav::test::trayProfile(2, nc);
        ASSERT_EQ(st.size(), 8u);
        const double D = stream(2).total_flow, B = stream(3).total_flow, W = stream(4).total_flow;
        ASSERT_GT(W, 5.0) << "the water phase is there";
        job.replace(job.find("basis moles"), 11,
                    std::string("basis moles start charge fill reboiler charge 4.5,4.5,1 "
                                "chargetemperature 600 chargepressure 32") +
                        m.model);
        open(job);
        ASSERT_EQ(dynamic(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        if (!m.flash) {
            EXPECT_NE(m_output.find("the stage model takes over at "), std::string::npos)
                << m_output;
        }
        const auto dec = history(4);
        ASSERT_EQ(dec.size(), std::size_t(m.minutes + 1)) << m_output;
        EXPECT_LT(dec[1].flow, 1e-9) << "nothing decanted while the column fills";
        EXPECT_NEAR(dec.back().flow, W, 1e-3);
        EXPECT_NEAR(stream(2).total_flow, D, 1e-3);
        EXPECT_NEAR(stream(3).total_flow, B, 1e-3);
        const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
        ASSERT_EQ(end.size(), st.size());
        for (std::size_t j = 0; j < end.size(); ++j)
            EXPECT_NEAR(end[j].T, st[j].T, 1e-4 * st[j].T) << "stage " << j + 1;
        decantTwoLiquids(stream(2), stream(4), end[0].T, end[0].P);
        const auto held = holdups(8);
        ASSERT_EQ(held.size(), 8u);
        const double charge[3] = {4.5, 4.5, 1};
        const std::vector<double> net = netIn(5, {2, 3, 4});
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(contentOf(end, heldMoles(held), i, m.flash),
                        charge[i] + net[std::size_t(i)], 2e-4)
                << "component " << i;
    }
}

// A side draw of 5 lbmol/h from the decanter's reflux (the first side draw, a liquid of stage 1,
// outlet 6): started from the steady column the column stays there over 30 steps (every stage
// within 1e-4), the side draw at its 5 lbmol/h and of the reflux's composition, the decanter's
// water at its steady rate and its two liquids at equal fugacities; after the feed steps from
// 100 to 110 lbmol/h the column's content changes by the feed less the top, bottom, decanter and
// side products over 30 steps, component by component, and the extra feed leaves over the top.
TEST_F(DynamicScdsDecanter, SideDrawFromTheDecanter)
{
    const std::string draw = " 16=1 17=5 106=-2";
    steady(decantJob(100, 100, 30, draw));
    const std::vector<ScdsTray> st = tav::test::trayProfile(2, nc);
    ASSERT_EQ(st.size(), 8u);
    const SBUFFER water = stream(4), side = stream(6);
    ASSERT_NEAR(side.total_flow, 5.0, 1e-4);
    ASSERT_GT(water.total_flow, 5.0) << "the water phase is there";
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectProfile(st);
    const auto drawn = history(6), dec = history(4);
    ASSERT_EQ(drawn.size(), 31u) << m_output;
    ASSERT_EQ(dec.size(), 31u) << m_output;
    for (std::size_t k = 1; k < drawn.size(); ++k) {
        EXPECT_NEAR(drawn[k].flow, 5.0, 1e-4) << "the side draw at its rate, minute " << k;
        EXPECT_NEAR(dec[k].flow, water.total_flow, 1e-4 * water.total_flow) << k;
    }
    // The side draw is reflux: the light liquid the top product carries too.
    const SBUFFER top = stream(2), drawnNow = stream(6);
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(drawnNow.comp_flow[i] / drawnNow.total_flow, top.comp_flow[i] / top.total_flow,
                    1e-5)
            << "component " << i;
    decantTwoLiquids(top, stream(4), st[0].T, st[0].P);

    steady(decantJob(100, 110, 30, draw));
    const std::vector<ScdsTray> start = tav::test::trayProfile(2, nc);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectDecantBalance(start, {2, 3, 4, 6}, false);
    // The extra feed leaves over the top: the light and heavy liquid and the side draw.
    EXPECT_NEAR(history(2).back().flow + history(4).back().flow + history(6).back().flow,
                110.0 - 45.0, 0.01);
    EXPECT_NEAR(history(6).back().flow, 5.0, 1e-4);
}

// The flash model with a side draw of 5 lbmol/h from a vessel: the liquid of the condenser, the
// liquid or the vapour of the reboiler. A vessel's liquid side draw takes its share of the
// vessel's own draw, so the condenser vessel returns the steady column's reflux with the side
// draw's 5 lbmol/h on top of it, the reboiler vessel drains the bottoms with the side draw's
// on top. Started from the steady column with the draw, the column stays there over 30 steps
// (every stage within 1e-4), the side draw at its 5 lbmol/h; after the feed steps from 100 to
// 110 lbmol/h the column's content changes by the feed less the top, bottom and side products,
// component by component.
TEST_F(DynamicScdsDecanter, StageFlashModelDrawsFromTheVessels)
{
    struct VesselDraw
    {
        const char* where;
        const char* code;
        double onReflux, onBottoms;
    };
    for (const VesselDraw& v :
         {VesselDraw {"16=1 17=5", "-2", 5, 0}, VesselDraw {"16=6 17=5", "-2", 0, 5},
          VesselDraw {"16=6 17=5", "2", 0, 0}}) {
        SCOPED_TRACE(std::string(v.where) + " " + v.code);
        const auto drawJob = [&](double after) {
            std::string job = scdsWithSideDraw(scdsTotalJob(100, after, 30), v.code);
            job.replace(job.find("16=4 17=10"), 10, v.where);
            return job;
        };
        const ScdsSteady st = solved(drawJob(100));
        ASSERT_GT(st.Qr, 0.0);
        ASSERT_NEAR(stream(5).total_flow, 5.0, 1e-4);
        char line[300];
        std::snprintf(line, sizeof line,
                      "dyncolumn 2 model flash reflux %.6f distillate %.6f bottoms %.6f\n",
                      st.L + v.onReflux, st.D, st.B + v.onBottoms);
        steady(withReboilerDuty(drawJob(100), st.Qr) + line);
        ASSERT_EQ(dynamic(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        expectProfile(st.profile);
        const auto side = history(5), bottom = history(3);
        ASSERT_EQ(side.size(), 31u) << m_output;
        for (std::size_t k = 1; k < side.size(); ++k) {
            EXPECT_NEAR(side[k].flow, 5.0, 1e-4) << "the side draw at its rate, minute " << k;
            EXPECT_NEAR(bottom[k].flow, st.B, 1e-4 * st.B) << "the bottoms, minute " << k;
        }

        steady(withReboilerDuty(drawJob(110), st.Qr) + line);
        expectStepBalance({2, 3, 5});
    }
}

// The flash model with a partial condenser vessel (the steady column's duty, its drum keeping
// its liquid) and a vapour side draw of 5 lbmol/h from the condenser: the side draw takes its
// share of the vapour product. Started from the steady column with the draw the column stays
// there over 30 steps (every stage within 1e-4), the vapour product and the side draw at their
// steady rates; after the feed steps from 100 to 110 lbmol/h the column's content changes by the
// feed less the top, bottom and side products, component by component.
TEST_F(DynamicScdsDecanter, StageFlashModelDrawsFromThePartialCondensersVapour)
{
    const auto drawJob = [](double after) {
        std::string job = scdsWithSideDraw(scdsTotalJob(100, after, 30), "2");
        job.replace(job.find("16=4 17=10"), 10, "16=1 17=5");
        job.replace(job.find(" 8=0 "), 5, " 8=1 ");
        return job;
    };
    const ScdsSteady st = solved(drawJob(100));
    ASSERT_GT(st.D, 1.0) << "a vapour product";
    ASSERT_NEAR(stream(5).total_flow, 5.0, 1e-4);
    const auto dutyJob = [&](double after) {
        std::string job = drawJob(after);
        job.replace(job.find("10=1 11=2.5"), 11, "10=2 11=" + std::to_string(st.Qc));
        char line[300];
        std::snprintf(
            line, sizeof line,
            "dyncolumn 2 model flash drum vessel reflux %.6f distillate %.6f bottoms %.6f\n", st.L,
            st.D, st.B);
        return withReboilerDuty(job, st.Qr) + line;
    };
    steady(dutyJob(100));
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectProfile(st.profile);
    const auto top = history(2), side = history(5);
    ASSERT_EQ(top.size(), 31u) << m_output;
    // (The first step takes up what the steady solve's tolerance left: within 1e-3.)
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_NEAR(top[k].flow, st.D, (k == 1 ? 1e-3 : 1e-4) * st.D) << k;
        EXPECT_NEAR(side[k].flow, 5.0, 1e-4) << k;
    }

    steady(dutyJob(110));
    expectStepBalance({2, 3, 5});
}

// A charged column without a feed run at total reflux: 40 lbmol (methane, ethane, propane and
// n-butane 2:10:16:12) in the reboiler vessel (standing, 2 ft by 4 ft), the trays and the
// condenser empty, the feed's ramp at 0 lbmol/h; the reboiler boils with the steady column's
// duty, the distillate and the bottoms are drawn at 1e-6 lbmol/h. The start-up model fills the
// stages and hands over to the stage model, which keeps the column closed: step by step (the
// start-up's too) it holds the charge less the products (component by component, 2e-4), and
// after 60 min it is the
// steady column at total reflux: its temperatures stand still (within 1e-4 over the last 10
// min) and the vapour rising into each stage is the liquid it sends down, component by component
// (1e-3 of the stage's flow), the products at their 1e-6 lbmol/h.
TEST_F(DynamicScdsDecanter, ChargedColumnWithoutAFeedRunsAtTotalReflux)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 60));
    ASSERT_GT(st.Qr, 0.0);
    std::string job = withReboilerDuty(scdsTotalJob(0, 0, 60), st.Qr);
    job.replace(job.find("10=1 11=2.5"), 11, "10=4 11=1e-6");
    job.replace(job.find("basis moles"), 11,
                "basis moles start charge fill reboiler charge 2,10,16,12 chargetemperature "
                "560 chargepressure 410 rebvessel 2,4,vertical,flat,1.5 bottoms 1e-6");
    open(job);
    Dynamics = 1;
    system_time = 0.0f;
    RunOneStep = 1;
    const double charge[4] = {2, 10, 16, 12}, dt = 1.0 / 60.0;
    std::vector<double> out(std::size_t(nc), 0.0);
    std::vector<ScdsTray> before;
    int startUp = 0;
    for (int k = 1; k <= 60; ++k) {
        DynaContinue();
        ASSERT_NEAR(system_time, double(k), 1e-4) << "step " << k;
        ASSERT_EQ(status(2), 0.0) << "step " << k;
        const SBUFFER top = stream(2), bottom = stream(3);
        for (int i = 0; i < nc; ++i)
            out[std::size_t(i)] += (top.comp_flow[i] + bottom.comp_flow[i]) * dt;
        if (param(2, 125) < 0.5)
            ++startUp;
        const std::vector<ScdsTray> p = tav::test::trayProfile(2, nc);
        const auto held = holdups();
        ASSERT_EQ(p.size(), 6u);
        ASSERT_EQ(held.size(), 6u);
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(contentOf(p, heldMoles(held), i, false), charge[i] - out[std::size_t(i)],
                        2e-4)
                << "component " << i << ", step " << k;
        if (k == 50)
            before = p;
    }
    RunOneStep = 0;
    EXPECT_GT(startUp, 1) << "the column fills over several steps";
    EXPECT_LT(startUp, 40);
    expectTotalReflux(tav::test::trayProfile(2, nc), before);
    EXPECT_NEAR(stream(2).total_flow, 1e-6, 1e-9);
    EXPECT_NEAR(stream(3).total_flow, 1e-6, 1e-9);
}

// The flash model on the charged column without a feed: both vessels (the condenser a lying
// drum of 2 ft by 4 ft), the reboiler with the steady column's duty, the start-up at total
// reflux over the whole run of 60 min. Nothing leaves: the column holds its charge, component
// by component (2e-4, the liquid on its way from each stage to the one below counted); at the
// end it stands still (temperatures within 1e-4 over the last 10 min) with the vapour rising
// into each stage the liquid it sends down (1e-3 of the stage's flow).
TEST_F(DynamicScdsDecanter, FlashModelRunsTheChargedColumnWithoutAFeedAtTotalReflux)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 60));
    ASSERT_GT(st.Qr, 0.0);
    std::string job = withReboilerDuty(scdsTotalJob(0, 0, 60), st.Qr);
    char line[500];
    std::snprintf(line, sizeof line,
                  "basis moles model flash reflux %.6f distillate 1e-6 bottoms 1e-6 condvessel "
                  "2,4,horizontal,flat,1 rebvessel 2,4,vertical,flat,1.5 start charge fill "
                  "reboiler charge 2,10,16,12 chargetemperature 560 chargepressure 410 "
                  "startuptime 60",
                  st.L);
    job.replace(job.find("basis moles"), 11, line);
    open(job);
    Dynamics = 1;
    system_time = 0.0f;
    RunOneStep = 1;
    const double charge[4] = {2, 10, 16, 12};
    std::vector<ScdsTray> before;
    for (int k = 1; k <= 60; ++k) {
        DynaContinue();
        ASSERT_NEAR(system_time, double(k), 1e-4) << "step " << k;
        ASSERT_EQ(status(2), 0.0) << "step " << k;
        if (k == 50)
            before = tav::test::trayProfile(2, nc);
    }
    RunOneStep = 0;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    const auto held = holdups();
    ASSERT_EQ(end.size(), 6u);
    ASSERT_EQ(held.size(), 6u);
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(contentOf(end, heldMoles(held), i, true), charge[i], 2e-4) << "component " << i;
    expectTotalReflux(end, before);
}

// The flash model without vessels: the total condenser keeps its 2 lbmol and splits the rest of
// what it condenses by its reflux ratio of 2.5, the reboiler keeps its 5 lbmol and lets the rest
// go as the bottoms, boiling with the steady column's duty. Started from the steady column it
// stays there over 30 steps (every stage within 1e-4), the distillate and the bottoms at the
// steady column's; after the feed steps from 100 to 110 lbmol/h the column's content changes by
// the feed less the products, component by component (the stages' liquids growing a little with
// the richer vapour and liquid flows, most of the extra feed leaving).
TEST_F(DynamicScdsDecanter, StageFlashModelWithoutVessels)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 30));
    ASSERT_GT(st.Qr, 0.0);
    steady(withReboilerDuty(scdsTotalJob(100, 100, 30), st.Qr) + "dyncolumn 2 model flash\n");
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectProfile(st.profile);
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 31u) << m_output;
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_NEAR(top[k].flow, st.D, 1e-4 * st.D) << k;
        EXPECT_NEAR(bottom[k].flow, st.B, 1e-4 * st.B) << k;
    }
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    EXPECT_NEAR(held[0].liquidMoles, 2.0, 1e-6) << "the condenser keeps its holdup";
    EXPECT_NEAR(held[5].liquidMoles, 5.0, 1e-6) << "the reboiler keeps its holdup";

    steady(withReboilerDuty(scdsTotalJob(100, 110, 30), st.Qr) + "dyncolumn 2 model flash\n");
    expectStepBalance({2, 3}, 0.1);
}

// The flash model on the decanter column, its condenser no vessel: what the total condenser
// condenses splits into its two liquids at the condenser's state, the decanter draws off the
// heavy one, and the condenser keeps its 2 lbmol of what it returns and splits the rest by its
// reflux ratio of 2; the reboiler keeps its 5 lbmol and boils with the steady column's duty.
// Started from the steady column it stays there over 30 steps (every stage's temperature within
// 1e-4, the trays' flows too), the top product, the bottoms and the decanter's water at the
// steady rates, the water and the top product's light liquid at equal fugacities; after the
// feed steps from 100 to 110 lbmol/h the column's content changes by the feed less the three
// products, component by component.
TEST_F(DynamicScdsDecanter, StageFlashModelWithADecanter)
{
    steady(decantJob(100, 100, 30));
    const double Qr = param(2, 39);
    ASSERT_GT(Qr, 0.0);
    const auto flashJob = [Qr](double after) {
        std::string job = decantJob(100, after, 30, "", " model flash");
        job.replace(job.find("13=4 14=45"), 10, "13=2 14=" + std::to_string(Qr));
        return job;
    };
    steady(flashJob(100));
    const std::vector<ScdsTray> st = tav::test::trayProfile(2, nc);
    ASSERT_EQ(st.size(), 8u);
    const double D = stream(2).total_flow, B = stream(3).total_flow, W = stream(4).total_flow;
    ASSERT_GT(W, 5.0) << "the water phase is there";
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), 8u);
    expectStagesKept(st, end);
    const auto top = history(2), bottom = history(3), dec = history(4);
    ASSERT_EQ(dec.size(), 31u) << m_output;
    for (std::size_t k = 1; k < dec.size(); ++k) {
        EXPECT_NEAR(top[k].flow, D, 1e-4 * D) << k;
        EXPECT_NEAR(bottom[k].flow, B, 1e-4 * B) << k;
        EXPECT_NEAR(dec[k].flow, W, 1e-4 * W) << k;
    }
    decantTwoLiquids(stream(2), stream(4), end[0].T, end[0].P);

    steady(flashJob(110));
    std::vector<ScdsTray> start;
    ASSERT_NO_FATAL_FAILURE(decanterReturnStart(start));
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectDecantBalance(start, {2, 3, 4}, true);
}

namespace {

/// The rate model in the stage rows (damping 1) of the column's four trays: packed segments of
/// 3 ft diameter and 8 ft of packing in all (Onda's correlation with the Bravo-Fair area, 25 mm
/// packing of 190 m2/m3), or sieve trays of 3 ft with a 2 in weir, 24 in spacing and one pass
/// (capacity-factor flooding, Chan-Fair transfer units, well-mixed liquid).
const std::string RateScdsPacked = " 56=1 64=3 151=8 153=0 154=25 155=190 159=0.74 53=1";
const std::string RateScdsTrays = " 56=2 61=0 64=3 65=2 163=1 173=2 179=1 162=0 53=1";

/// The job of the deethaniser with rated stages `rated` in steps of `step` minutes.
std::string rateScdsJob(double before,
                        double after,
                        double minutes,
                        double step = 1.0,
                        const std::string& rated = RateScdsPacked)
{
    std::string job = scdsTotalJob(before, after, minutes, rated);
    char text[40];
    std::snprintf(text, sizeof text, "step %g\n", step);
    job.replace(job.find("step 1\n"), 7, text);
    return job;
}

class DynamicRateScds : public DynamicScds
{
};

} // namespace

// The column with rated packing or rated trays, started from its steady rate-based solution
// with its inputs unchanged, stays there: after 50 steps of 0.5 min and after 25 steps of 1 min
// every stage's temperature and flows equal the steady profile within 1e-4 (relative) and the
// outlets of every step, total and by component, the steady column's. The rated stages are no
// equilibrium stages: the equilibrium column of the same stages has its trays more than 0.2 R
// elsewhere, so a step that left the rate model out would move the column away.
TEST_F(DynamicRateScds, RatedStagesKeepTheSteadySolutionAtAnyStepLength)
{
    const ScdsSteady eq = solved(scdsTotalJob(100, 100, 25));
    ASSERT_EQ(eq.profile.size(), 6u);
    for (const std::string& rated : {RateScdsPacked, RateScdsTrays}) {
        SCOPED_TRACE(rated);
        const ScdsSteady st = solved(rateScdsJob(100, 100, 25, 1.0, rated));
        ASSERT_EQ(st.profile.size(), 6u);
        double apart = 0;
        for (std::size_t j = 1; j < 5; ++j)
            apart = std::max(apart, std::fabs(eq.profile[j].T - st.profile[j].T));
        EXPECT_GT(apart, 0.2) << "the rated stages separate less than equilibrium stages";
        const SBUFFER d0 = stream(2), b0 = stream(3);
        for (double step : {0.5, 1.0}) {
            SCOPED_TRACE(step);
            steady(rateScdsJob(100, 100, 25, step, rated));
            ASSERT_EQ(dynamic(), 0) << m_output;
            EXPECT_EQ(status(2), 0.0) << m_output;
            EXPECT_NEAR(param(2, 147), 25.0 / step, 1e-6) << "steps taken";
            expectProfile(st.profile);
            const auto top = history(2), bottom = history(3);
            ASSERT_EQ(top.size(), std::size_t(25 / step + 1)) << m_output;
            ASSERT_EQ(bottom.size(), top.size());
            for (std::size_t k = 1; k < top.size(); ++k) {
                EXPECT_NEAR(top[k].flow, d0.total_flow, 1e-4 * d0.total_flow) << k;
                EXPECT_NEAR(bottom[k].flow, b0.total_flow, 1e-4 * b0.total_flow) << k;
                for (int i = 0; i < nc; ++i) {
                    EXPECT_NEAR(top[k].comps[std::size_t(i)], d0.comp_flow[i], 1e-4 * d0.total_flow)
                        << k << " component " << i;
                    EXPECT_NEAR(bottom[k].comps[std::size_t(i)], b0.comp_flow[i],
                                1e-4 * b0.total_flow)
                        << k << " component " << i;
                }
            }
        }
    }
}

// The feed of the column with rated packing, or with rated trays under a top pressure of 250
// psia or of 400 psia (where the trays' liquids are near their critical points), steps from 100
// to 110 lbmol/h. Over the run of 60 min the stage holdups (2, 1, 1, 1, 1 and 5 lbmol) change in
// each component by what entered less what left (2e-4 lbmol; the products' histories against the
// holdups of the steady profile's liquids at the start and of the holdup file at the end), and
// at its end the column is the steady rate-based column solved for 110 lbmol/h: every stage's
// temperature within 1e-4 (relative), the distillate and bottoms, total and by component, within
// 1e-3 lbmol/h.
TEST_F(DynamicRateScds, FeedStepSettlesToTheSteadyRatedColumnOfTheNewFeed)
{
    for (const std::string& rated : {RateScdsPacked, " 34=250" + RateScdsTrays, RateScdsTrays}) {
        SCOPED_TRACE(rated);
        const ScdsSteady target = solved(rateScdsJob(110, 110, 60, 1.0, rated));
        const SBUFFER dNew = stream(2), bNew = stream(3);
        const ScdsSteady st = solved(rateScdsJob(100, 110, 60, 1.0, rated));
        ASSERT_EQ(st.profile.size(), 6u);
        ASSERT_EQ(target.profile.size(), 6u);
        EXPECT_GT(std::fabs(st.profile[2].T - target.profile[2].T), 0.05)
            << "the feed step moves the column";
        ASSERT_EQ(dynamic(), 0) << m_output;
        EXPECT_EQ(status(2), 0.0) << m_output;
        const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
        const auto held = holdups();
        ASSERT_EQ(end.size(), target.profile.size());
        ASSERT_EQ(held.size(), end.size());
        for (std::size_t j = 0; j < end.size(); ++j)
            EXPECT_NEAR(end[j].T, target.profile[j].T, 1e-4 * target.profile[j].T)
                << "stage " << j + 1;
        const auto top = history(2), bottom = history(3);
        ASSERT_EQ(top.size(), 61u) << m_output;
        ASSERT_EQ(bottom.size(), top.size());
        EXPECT_NEAR(top.back().flow, dNew.total_flow, 1e-3);
        EXPECT_NEAR(bottom.back().flow, bNew.total_flow, 1e-3);
        for (int i = 0; i < nc; ++i) {
            EXPECT_NEAR(top.back().comps[std::size_t(i)], dNew.comp_flow[i], 1e-3) << i;
            EXPECT_NEAR(bottom.back().comps[std::size_t(i)], bNew.comp_flow[i], 1e-3) << i;
        }
        const std::vector<double> given = {2, 1, 1, 1, 1, 5};
        const std::vector<double> net = netIn();
        double moved = 0;
        for (int i = 0; i < nc; ++i) {
            const double change =
                contentOf(end, heldMoles(held), i, false) - contentOf(st.profile, given, i, false);
            EXPECT_NEAR(change, net[std::size_t(i)], 2e-4) << "component " << i;
            moved += std::fabs(net[std::size_t(i)]);
        }
        EXPECT_GT(moved, 0.5) << "the holdups change their composition";
    }
}

// Start-up from the initial charge of the column with rated packing, rated trays under 250 psia
// or rated trays at 400 psia: the reboiler holds 10 lbmol of charge, the trays and the condenser
// are empty; the start-up model fills the column at total reflux and hands over to the stage
// model with the rate model in its rows (a message tells when). After 60 min the column is the
// steady rate-based column of the same inputs: every stage's temperature within 1e-4
// (relative), the distillate and bottoms within 1e-3 lbmol/h; every holdup is its figure; and
// the column holds the charge plus what entered less what left, component by component (2e-4
// lbmol).
TEST_F(DynamicRateScds, StartUpFromTheChargeReachesTheSteadyRatedColumn)
{
    for (const std::string& rated : {RateScdsPacked, " 34=250" + RateScdsTrays, RateScdsTrays}) {
        SCOPED_TRACE(rated);
        const ScdsSteady st = solved(rateScdsJob(100, 100, 60, 1.0, rated));
        ASSERT_GT(st.Qr, 0.0);
        std::string job = withReboilerDuty(rateScdsJob(100, 100, 60, 1.0, rated), st.Qr);
        job.replace(job.find("basis moles"), 11,
                    "basis moles start charge fill reboiler charge 0.5,2.5,4,3 chargetemperature "
                    "560 chargepressure 410");
        open(job);
        expectChargedStartReaches(st);
    }
}

// Rated stages with the stage-by-stage flash model or tray dead times are refused (the column's
// input check).
TEST_F(DynamicRateScds, FlashModelAndDeadTimesAreRefused)
{
    for (const char* extra : {"dyncolumn 2 model flash\n", "dyncolumn 2 deadtime 2\n"}) {
        open(rateScdsJob(100, 100, 5) + extra);
        EXPECT_NE(dynamic(), 0) << m_output;
        EXPECT_NE(m_output.find("rate-based model with stage flashes or dead times"),
                  std::string::npos)
            << extra << m_output;
    }
}

// With vapour spaces (3 ft by 2 ft a tray) the vapour each tray holds is fed to it again each
// step, yet it does not rise through the tray's liquid: the rate model sees only the vapour from
// below. After the feed step from 100 to 110 lbmol/h the column with rated trays under 250 psia
// is after 60 min the steady rate-based column for 110 lbmol/h (temperatures within 1e-4
// relative), every tray holding vapour.
TEST_F(DynamicRateScds, HeldVapourDoesNotEnterTheRateModel)
{
    const std::string rated = " 34=250" + RateScdsTrays;
    const ScdsSteady target = solved(rateScdsJob(110, 110, 60, 1.0, rated));
    steady(rateScdsJob(100, 110, 60, 1.0, rated) + "dyncolumn 2 vapour held\n");
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    const auto held = holdups();
    ASSERT_EQ(end.size(), 6u);
    ASSERT_EQ(held.size(), 6u);
    for (std::size_t j = 0; j < end.size(); ++j)
        EXPECT_NEAR(end[j].T, target.profile[j].T, 1e-4 * target.profile[j].T) << "stage " << j + 1;
    for (std::size_t j = 1; j < 5; ++j)
        EXPECT_GT(held[j].vapourMoles, 0.1) << "stage " << j + 1;
}

namespace {

/// The compressibility of the vapour root of the Soave equation (G. Soave, Chem. Eng. Sci. 27
/// (1972) 1197) on the job's constants for the mole fractions y at T [R] and P [psia]: the
/// largest root of Z^3 - Z^2 + (A - B - B^2) Z - A B, by Newton from Z = 1; 0 when the cubic
/// has no vapour root (its local minimum above zero).
double rateVapourRoot(const std::vector<float>& y, double T, double P)
{
    constexpr double R = 10.731;
    const int n = nc;
    std::vector<double> s(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i)
        s[std::size_t(i)] = 1.0 + srk_ptr->kappa[i] * (1.0 - std::sqrt(T) / srk_ptr->sqrt_tc[i]);
    double a = 0, b = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            a += double(y[std::size_t(i)]) * y[std::size_t(j)] * s[std::size_t(i)] *
                 s[std::size_t(j)] * bip_ptr[i * n + j];
        b += double(y[std::size_t(i)]) * srk_ptr->covol[i];
    }
    const double A = a * P / (R * R * T * T), B = b * P / (R * T), c1 = A - B - B * B;
    auto F = [&](double z) { return ((z - 1.0) * z + c1) * z - A * B; };
    const double zmin = (1.0 + std::sqrt(std::max(1.0 - 3.0 * c1, 0.0))) / 3.0;
    if (F(zmin) > 0.0)
        return 0.0;
    double z = 1.0;
    for (int k = 0; k < 100; ++k)
        z -= F(z) / ((3.0 * z - 2.0) * z + c1);
    return z;
}

} // namespace

// The stage properties of the rate model on the rated trays at 400 psia (the deethaniser's
// liquids near their critical points, surface tensions below 3 dyn/cm) at the steady rate-based
// column: the equilibrium vapour y* = K x is the vapour in equilibrium with the tray's liquid, at
// equal fugacities by the test's own Soave equation (each component's ln(x phi_L) = ln(y* phi_V)
// within 2e-3); the entering vapour's density is P M / (Z R T) of the vapour root of the cubic at
// its composition and the tray's T and P (1e-3 relative), that root existing on every tray; and
// the slopes d y* / d x stay smooth: a change of 0.01 R moves the density by less than 0.05 % and
// the slope matrix by less than 1 %. (K taken for the entering vapour, which left the warmer tray
// below, put the cubic's vapour past its last root at the tray's temperature: K, the slopes and
// the density then jumped.)
TEST_F(DynamicRateScds, StagePropertiesAt400PsiaTakeTheEquilibriumVapour)
{
    const ScdsSteady st = solved(rateScdsJob(100, 100, 5, 1.0, RateScdsTrays));
    ASSERT_EQ(st.profile.size(), 6u);
    double lowest = 1;
    for (std::size_t j = 1; j < 5; ++j) {
        SCOPED_TRACE(j + 1);
        std::vector<float> vin(200, 0.0f), liq(200, 0.0f);
        for (int i = 0; i < nc; ++i) {
            vin[std::size_t(i)] = float(st.profile[j + 1].v[std::size_t(i)]);
            liq[std::size_t(i)] = float(st.profile[j].l[std::size_t(i)]);
        }
        const double T = st.profile[j].T, P = st.profile[j].P;
        RateStage s, s1;
        pos_fixed = 0;
        ASSERT_TRUE(mt_stage_properties(vin.data(), liq.data(), T, P, s));
        pos_fixed = 1;
        ASSERT_TRUE(mt_stage_properties(vin.data(), liq.data(), T + 0.01, P, s1));
        pos_fixed = 0;
        lowest = std::min(lowest, s.sigma);
        std::vector<double> x(static_cast<std::size_t>(nc)), y(x);
        for (int i = 0; i < nc; ++i) {
            x[std::size_t(i)] = s.x[std::size_t(i)];
            y[std::size_t(i)] = s.ystar[std::size_t(i)];
        }
        const std::vector<double> pl = tav::test::soaveLnPhi(x, T, P);
        const std::vector<double> pv = tav::test::soaveLnPhi(y, T, P);
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(std::log(x[std::size_t(i)]) + pl[std::size_t(i)],
                        std::log(y[std::size_t(i)]) + pv[std::size_t(i)], 2e-3)
                << "component " << i;
        const double Z = rateVapourRoot(s.y, T, P);
        ASSERT_GT(Z, 0.3) << "the entering vapour has its vapour root";
        const double rho = P * s.MWV * 1000.0 / (Z * 10.731 * T) * 16.0185;
        EXPECT_NEAR(s.rhoV, rho, 1e-3 * rho);
        EXPECT_NEAR(s1.rhoV, s.rhoV, 5e-4 * s.rhoV);
        double M = 0, dM = 0;
        for (std::size_t e = 0; e < s.M.size(); ++e) {
            M = std::max(M, std::fabs(s.M[e]));
            dM = std::max(dM, std::fabs(s1.M[e] - s.M[e]));
        }
        EXPECT_LT(dM, 0.01 * M);
    }
    EXPECT_LT(lowest, 0.003) << "near the critical point";
}

namespace {

/// Every field of two evaluations of the stage properties equal bit for bit.
void expectSameStage(const RateStage& a, const RateStage& b)
{
    for (double RateStage::*f :
         {&RateStage::V, &RateStage::L, &RateStage::muV, &RateStage::muL, &RateStage::rhoV,
          &RateStage::rhoL, &RateStage::sigma, &RateStage::MWV, &RateStage::MWL})
        EXPECT_EQ(a.*f, b.*f);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.K, b.K);
    EXPECT_EQ(a.ystar, b.ystar);
    EXPECT_EQ(a.DV, b.DV);
    EXPECT_EQ(a.DL, b.DL);
    EXPECT_EQ(a.M, b.M);
    EXPECT_EQ(a.Ginv, b.Ginv);
}

} // namespace

// The rate model keeps a liquid's properties and equilibria while a RateRepeats scope lives and
// takes them again for the same inputs: on the rated trays at 400 psia (liquids near their
// critical points, where the properties bend most) every stage evaluated again in the scope,
// with another reference component, with another entering vapour, a liquid moved by one part in
// 10^5 or a temperature 0.2 R higher gives bit for bit what the evaluation without the scope
// gives; and the tray hydraulics' density and surface tension are those of the engine's own
// routines.
TEST_F(DynamicRateScds, KeptLiquidPropertiesAreThoseEvaluatedAfresh)
{
    const ScdsSteady st = solved(rateScdsJob(100, 100, 5, 1.0, RateScdsTrays));
    ASSERT_EQ(st.profile.size(), 6u);
    for (std::size_t j = 1; j < 5; ++j) {
        SCOPED_TRACE(j + 1);
        std::vector<float> vin(200, 0.0f), liq(200, 0.0f), vin2, liq2;
        for (int i = 0; i < nc; ++i) {
            vin[std::size_t(i)] = float(st.profile[j + 1].v[std::size_t(i)]);
            liq[std::size_t(i)] = float(st.profile[j].l[std::size_t(i)]);
        }
        vin2 = vin;
        vin2[0] *= 1.01f;
        liq2 = liq;
        liq2[1] *= 1.00001f;
        const double T = st.profile[j].T, P = st.profile[j].P;
        struct Case
        {
            const std::vector<float>& v;
            const std::vector<float>& l;
            double T;
            short reference; ///< -1: chosen by the model
        };
        const Case cases[] = {{vin, liq, T, -1},  {vin, liq, T, -1},  {vin, liq, T, 0},
                              {vin2, liq, T, -1}, {vin, liq2, T, -1}, {vin, liq, T + 0.2, -1}};
        std::vector<RateStage> fresh;
        for (const Case& c : cases) {
            pos_fixed = c.reference >= 0 ? 1 : 0;
            maxy_pos = c.reference >= 0 ? c.reference : maxy_pos;
            RateStage s;
            ASSERT_TRUE(mt_stage_properties(c.v.data(), c.l.data(), c.T, P, s));
            fresh.push_back(s);
        }
        const RateRepeats repeats;
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            SCOPED_TRACE(k);
            const Case& c = cases[k];
            pos_fixed = c.reference >= 0 ? 1 : 0;
            maxy_pos = c.reference >= 0 ? c.reference : maxy_pos;
            RateStage s;
            ASSERT_TRUE(mt_stage_properties(c.v.data(), c.l.data(), c.T, P, s));
            expectSameStage(s, fresh[k]);
        }
        pos_fixed = 0;
        std::vector<float> x(200, 0.0f);
        for (int i = 0; i < nc; ++i)
            x[std::size_t(i)] = fresh[0].x[std::size_t(i)];
        float rho = 0;
        ldense(x.data(), T, P, &rho);
        EXPECT_EQ(mt_liquid_density(x.data(), T, P), rho);
        EXPECT_EQ(mt_surface_tension(x.data(), T, P), surften(x.data(), T, P));
        EXPECT_EQ(fresh[0].rhoL, double(rho) * 16.0185) << "the stage's density is ldense's";
    }
}

// The liquid densities a LiquidDensityRepeats scope keeps (the column's calculations ask for one
// stage's density from several places) are those evaluated afresh: on every stage of the steady
// deethaniser at 400 psia (its light liquids near their critical points, where the density
// blends the corresponding-states volume in and costs most) the density of a liquid asked for
// again in the scope and in a scope nested in it, of the liquid with one fraction 1 % higher, at
// a temperature 0.2 R higher and under the Rackett method is bit for bit what ldense gives
// without a scope; each of those changes moves the density, so that none of them may be given
// the density kept for the first.
TEST_F(DynamicScds, KeptLiquidDensitiesAreThoseEvaluatedAfresh)
{
    const ScdsSteady st = solved(scdsTotalJob(100, 100, 5));
    ASSERT_EQ(st.profile.size(), 6u);
    const short method = moded;
    for (std::size_t j = 0; j < st.profile.size(); ++j) {
        SCOPED_TRACE(j + 1);
        std::vector<float> x = tav::test::moleFractions(st.profile[j].l), moved = x;
        moved[1] *= 1.01f;
        const double T = st.profile[j].T, P = st.profile[j].P;
        struct Case
        {
            std::vector<float>* x;
            double T;
            short method;
        };
        const Case cases[] = {{&x, T, method},
                              {&x, T, method},
                              {&moved, T, method},
                              {&x, T + 0.2, method},
                              {&x, T, 4}};
        auto density = [P](const Case& c) {
            moded = c.method;
            float rho = 0;
            ldense(c.x->data(), c.T, P, &rho);
            return rho;
        };
        std::vector<float> fresh;
        for (const Case& c : cases)
            fresh.push_back(density(c));
        for (std::size_t k = 2; k < std::size(cases); ++k)
            EXPECT_NE(fresh[k], fresh[0]) << "case " << k << " moves the density";
        {
            const LiquidDensityRepeats repeats;
            for (std::size_t k = 0; k < std::size(cases); ++k) {
                EXPECT_EQ(density(cases[k]), fresh[k]) << "case " << k;
                const LiquidDensityRepeats nested;
                EXPECT_EQ(density(cases[k]), fresh[k]) << "case " << k << ", nested";
            }
        }
        moded = method;
    }
}

namespace {

class DynamicScdsFlashTop : public DynamicScdsDecanter
{
protected:
    /// The deethaniser with a partial condenser, its duty the steady column's at reflux ratio
    /// 2.5 (`st`, filled at the first call), the reboiler's duty the steady one, run by the flash
    /// model with the condenser no vessel: the feed steps from 100 to `after` lbmol/h.
    std::string flashPartialJob(double after, ScdsSteady& st)
    {
        std::string job = scdsTotalJob(100, after, 30);
        job.replace(job.find(" 8=0 "), 5, " 8=1 ");
        if (st.profile.empty())
            st = solved(job);
        job.replace(job.find("10=1 11=2.5"), 11, "10=2 11=" + std::to_string(st.Qc));
        return withReboilerDuty(job, st.Qr) + "dyncolumn 2 model flash\n";
    }
    /// The decanter column with a side draw of 5 lbmol/h of stage 4's liquid (outlet stream 6,
    /// recorded), run by the flash model with the reboiler's duty `Qr`: the feed steps from 100
    /// to `after` lbmol/h.
    static std::string decantDrawJob(double after, double Qr)
    {
        std::string job = decantJob(100, after, 30, " 16=4 17=5 106=-2", " model flash");
        job.replace(job.find("out 2 3 4 set"), 13, "out 2 3 4 6 set");
        job.replace(job.find("record streams 2 3 4 5"), 22, "record streams 2 3 4 5 6");
        job.replace(job.find("13=4 14=45"), 10, "13=2 14=" + std::to_string(Qr));
        return job;
    }
};

} // namespace

// The flash model with a partial condenser that is no vessel: the condenser flashes what it
// holds and what rises into it with the steady column's duty, its vapour leaves as the top
// product, it keeps its 2 lbmol and refluxes the rest of its liquid. Started from the steady
// column it stays there over 30 steps (every stage within 1e-4), the vapour product and the
// bottoms at the steady rates, the condenser and the reboiler holding their 2 and 5 lbmol;
// after the feed steps from 100 to 110 lbmol/h the column's content changes by the feed less
// the products, component by component.
TEST_F(DynamicScdsFlashTop, CondenserKeepsItsHoldupAndRefluxesTheRest)
{
    ScdsSteady st;
    const std::string job = flashPartialJob(100, st);
    ASSERT_GT(st.D, 1.0) << "a vapour product";
    ASSERT_LT(st.Qc, 0.0);
    steady(job);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectProfile(st.profile);
    const auto top = history(2), bottom = history(3);
    ASSERT_EQ(top.size(), 31u) << m_output;
    // (The condenser's duty is given: the first step's vapour product takes up what the steady
    // solve's tolerance left of the top's heat balance, within 1e-3.)
    for (std::size_t k = 1; k < top.size(); ++k) {
        EXPECT_NEAR(top[k].flow, st.D, (k == 1 ? 1e-3 : 1e-4) * st.D) << k;
        EXPECT_NEAR(bottom[k].flow, st.B, 1e-4 * st.B) << k;
    }
    const auto held = holdups();
    ASSERT_EQ(held.size(), 6u);
    EXPECT_NEAR(held[0].liquidMoles, 2.0, 1e-6) << "the condenser keeps its holdup";
    EXPECT_NEAR(held[5].liquidMoles, 5.0, 1e-6) << "the reboiler keeps its holdup";

    steady(flashPartialJob(110, st));
    expectStepBalance({2, 3}, 0.1);
}

// The flash model on the decanter column with a side draw of 5 lbmol/h from the liquid of tray
// 4: the decanter draws the heavy liquid off what the total condenser condenses, the tray's draw
// takes its rate. Started from the steady column it stays there over 30 steps (every stage's
// temperature within 1e-4, the trays' flows too), the top product, the bottoms, the decanter's
// water and the side draw at their steady rates (each in its own outlet); after the feed steps
// from 100 to 110 lbmol/h the column's content changes by the feed less the four products,
// component by component.
TEST_F(DynamicScdsFlashTop, DecanterWithASideDrawFromATray)
{
    std::string job = decantJob(100, 100, 30, " 16=4 17=5 106=-2");
    job.replace(job.find("out 2 3 4 set"), 13, "out 2 3 4 6 set");
    steady(job);
    const double Qr = param(2, 39);
    ASSERT_GT(Qr, 0.0);
    steady(decantDrawJob(100, Qr));
    const std::vector<ScdsTray> st = tav::test::trayProfile(2, nc);
    ASSERT_EQ(st.size(), 8u);
    const double D = stream(2).total_flow, B = stream(3).total_flow, W = stream(4).total_flow;
    ASSERT_GT(W, 5.0) << "the water phase is there";
    ASSERT_NEAR(stream(6).total_flow, 5.0, 1e-4);
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    const std::vector<ScdsTray> end = tav::test::trayProfile(2, nc);
    ASSERT_EQ(end.size(), 8u);
    expectStagesKept(st, end);
    const auto top = history(2), bottom = history(3), dec = history(4), side = history(6);
    ASSERT_EQ(side.size(), 31u) << m_output;
    for (std::size_t k = 1; k < side.size(); ++k) {
        EXPECT_NEAR(top[k].flow, D, 1e-4 * D) << k;
        EXPECT_NEAR(bottom[k].flow, B, 1e-4 * B) << k;
        EXPECT_NEAR(dec[k].flow, W, 1e-4 * W) << k;
        EXPECT_NEAR(side[k].flow, 5.0, 1e-4) << k;
    }
    // The side draw is tray 4's liquid.
    const SBUFFER drawn = stream(6);
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(drawn.comp_flow[i] / drawn.total_flow,
                    end[3].l[std::size_t(i)] / scdsSum(end[3].l), 1e-5)
            << "component " << i;

    steady(decantDrawJob(110, Qr));
    std::vector<ScdsTray> start;
    ASSERT_NO_FATAL_FAILURE(decanterReturnStart(start));
    ASSERT_EQ(dynamic(), 0) << m_output;
    EXPECT_EQ(status(2), 0.0) << m_output;
    expectDecantBalance(start, {2, 3, 4, 6}, true);
}
