// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's envelope branch on a previous job started as a user starts it: a
/// natural gas (methane 85, ethane 7, propane 4, n-butane 2, n-pentane 1, n-hexane 1 lbmol/h)
/// with Soave-Redlich-Kwong. The points traced meet their vapour fraction by the drums of the
/// same stream in a job written by tavjob and run by the program ("VQ5 /R"): every point found
/// at its pressure within 0.5 R, the first found at their temperature within 0.5 psi (the drum
/// loses the upper dew pressure nearer the critical point); the branch turns from
/// pressure to temperature steps at the cricondentherm that the current engine's continuation
/// finds; the branch capped by five times its reference pressure; the user's stop; the buffers
/// and the parabola against values worked by hand.
#include "previous/legacycalc/tools/EnvelopeBranch.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "services/phase/EnvelopeTrace.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

const char* const GasComponents[] = {"74-82-8",  "74-84-0",  "74-98-6",
                                     "106-97-8", "109-66-0", "110-54-3"};
const char* const GasFlows = "85 7 4 2 1 1";

/// A traced point in internal units (R, psia).
struct TracedPoint
{
    double T = 0, P = 0;
};

/// The index of the hottest point, the cricondentherm of a branch.
std::size_t hottestPoint(const std::vector<TracedPoint>& points)
{
    return std::size_t(std::max_element(points.begin(), points.end(),
                                        [](const auto& a, const auto& b) { return a.T < b.T; }) -
                       points.begin());
}

class PreviousEnvelopeBranch : public vq4::test::PreviousRunFixture
{
protected:
    PreviousEnvelopeBranch()
    {
        m_plot = std::make_unique<PLOT_WK>();
        std::memset(m_plot.get(), 0, sizeof(PLOT_WK));
        m_values.assign(5000, 0.0f);
    }

    std::string components() const
    {
        std::string ids;
        for (const char* cas : GasComponents)
            ids += " " + std::to_string(JobFixture::componentId(cas));
        return ids;
    }

    void load()
    {
        writeJob("job JOB1\ncomponents" + components() +
                 "\nmodel 3 3\nstream 1 T 540 P 500 flows " + GasFlows +
                 "\nunit 1 MIXE in 1 out 2\n");
        start();
        m_feed = stream(1);
        std::vector<float> z(200);
        float total = 0, tc = 0, pc = 0, w = 0;
        normalize(m_feed.comp_flow, nc, z.data(), &total);
        critical(z.data(), &tc, &pc, &w);
        m_tpc = tc;
        m_ppc = pc;
    }

    /// Traces one branch inside a report that is not shown; its points in internal units.
    std::vector<TracedPoint>
    trace(double vf, double tLim, double pRef, double t0, double p0, short* escape, short curve = 0)
    {
        ::Set_Rpt_Dest('N');
        ::Open_Report(nullptr, nullptr);
        const int first = m_index;
        vq4::trace_envelope_branch(m_feed.comp_flow, tLim, m_tpc, pRef, t0, p0, vf, &m_index, curve,
                                   m_tHi, m_pHi, m_tLo, m_pLo, escape,
                                   {m_plot.get(), m_values.data(), int(m_values.size())});
        ::Close_Report();
        std::vector<TracedPoint> points;
        for (int k = first; k + 1 < m_index; k += 2)
            points.push_back({Put_Temperature(m_values[std::size_t(k)]),
                              Put_Pressure(m_values[std::size_t(k + 1)])});
        return points;
    }

    /// The drums of the twin job: one feed of the gas per point (at the point's temperature and
    /// 50 psi above its pressure, which the drum lets down: a drum has no machine to raise it),
    /// flashed at the vapour fraction and the point's pressure (the drum finds the temperature)
    /// for the points before
    /// `byTemperatureFrom`, at the vapour fraction and the point's temperature (the drum finds the
    /// pressure) from there on. The drums' vapour outlets (temperature and pressure).
    std::vector<TracedPoint>
    drums(const std::vector<TracedPoint>& points, double vf, std::size_t byTemperatureFrom)
    {
        std::ostringstream job;
        job << "job JOB1\ncomponents" << components() << "\nmodel 3 3\n";
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (k < byTemperatureFrom)
                job << "stream " << k + 1 << " T " << points[k].T << " P " << points[k].P + 50.0;
            else
                job << "stream " << k + 1 << " T 600 P " << points[k].P;
            job << " flows " << GasFlows << "\n";
        }
        for (std::size_t k = 0; k < points.size(); ++k) {
            job << "unit " << k + 1 << " FLAS in " << k + 1 << " out " << 200 + 2 * k << " "
                << 201 + 2 * k;
            if (k < byTemperatureFrom)
                job << " set 2=1 3=" << vf << " 4=" << points[k].P << "\n";
            else
                job << " set 2=4 3=" << vf << " 4=" << points[k].T << "\n";
        }
        m_description = m_home.path() + "/twin-job.txt";
        std::ofstream(m_description) << job.str();
        // At a vapour fraction of 0.8 the drums nearest the critical point miss their target (see
        // below): they are in error, and the run fails. Just below the dew line (0.99999) every
        // drum meets it, some of them on the lower dew pressure, and the run completes.
        const std::map<short, SBUFFER> streams = runTwin(vf > 0.9 ? 0 : 1);
        std::vector<TracedPoint> out;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const auto it = streams.find(short(200 + 2 * k));
            out.push_back(it == streams.end()
                              ? TracedPoint {}
                              : TracedPoint {it->second.temperature, it->second.pressure});
        }
        return out;
    }

    SBUFFER m_feed {};
    double m_tpc = 0, m_ppc = 0;
    std::unique_ptr<PLOT_WK> m_plot;
    std::vector<float> m_values;
    int m_index = 0;
    float m_tHi[3] = {}, m_pHi[3] = {}, m_tLo[3] = {}, m_pLo[3] = {};
};

TEST_F(PreviousEnvelopeBranch, NaturalGasPointsMeetTheirVapourFractionInTheProgramsDrums)
{
    load();
    ASSERT_GT(m_tpc, 300.0);
    ASSERT_GT(m_ppc, 500.0);
    for (const double vf : {0.99999, 0.8}) {
        SCOPED_TRACE(vf);
        m_index = 0;
        m_plot->n_points[0] = 0;
        short escape = 1;
        const std::vector<TracedPoint> points = trace(vf, m_tpc, m_ppc, 0.0, m_ppc / 10.0, &escape);
        EXPECT_EQ(escape, 0);
        ASSERT_GE(points.size(), 10u);
        EXPECT_EQ(m_plot->n_points[0], short(points.size()));
        // Up to the first point cooler than the cricondentherm the points were found at their
        // pressure; the program's drum at that pressure finds their temperature.
        const std::size_t m = hottestPoint(points);
        ASSERT_LT(m + 2, points.size());
        const std::vector<TracedPoint> drum = drums(points, vf, m + 2);
        ASSERT_EQ(drum.size(), points.size());
        for (std::size_t k = 0; k < m + 2; ++k)
            EXPECT_NEAR(drum[k].T, points[k].T, 0.5) << "point " << k << " at " << points[k].P;
        // Then at their temperature: the drum at that temperature finds their pressure, within
        // 0.5 psi (under 0.1 degree where the dew pressure changes by more than 5 psi per
        // degree). Nearer the critical point the drum, started from its feed's pressure, finds
        // the lower dew pressure instead; the points there are not compared.
        if (vf > 0.9) {
            for (std::size_t k = m + 2; k < m + 10; ++k) {
                EXPECT_NEAR(drum[k].P, points[k].P, 0.5) << "point " << k << " at " << points[k].T;
                EXPECT_GT(std::fabs(points[k + 1].P - points[k - 1].P) /
                              std::fabs(points[k + 1].T - points[k - 1].T),
                          5.0);
            }
        }
        for (const TracedPoint& p : points)
            EXPECT_LE(p.P, 5.0 * m_ppc);
    }
}

TEST_F(PreviousEnvelopeBranch, TheDewBranchTurnsToTemperatureStepsAtTheCricondentherm)
{
    load();
    short escape = 1;
    const std::vector<TracedPoint> points =
        trace(0.99999, m_tpc, m_ppc, 0.0, m_ppc / 10.0, &escape);
    EXPECT_EQ(escape, 0);
    ASSERT_GE(points.size(), 10u);
    const auto hottest = std::max_element(points.begin(), points.end(),
                                          [](const auto& a, const auto& b) { return a.T < b.T; });
    const std::size_t m = std::size_t(hottest - points.begin());
    ASSERT_GE(m, 3u);
    ASSERT_LT(m + 3, points.size()) << "no temperature steps after the cricondentherm";
    // Up to the cricondentherm the pressure rises by its steps and the temperature with it.
    for (std::size_t k = 1; k <= m; ++k) {
        EXPECT_GT(points[k].P, points[k - 1].P) << k;
        EXPECT_GT(points[k].T, points[k - 1].T) << k;
    }
    // The last pressure step's point is the first one cooler; then the temperature falls by
    // steps of |T_lim - T| / 30 from there.
    for (std::size_t k = m + 1; k < points.size(); ++k)
        EXPECT_LT(points[k].T, points[k - 1].T) << k;
    EXPECT_GT(points[m + 1].P, points[m].P);
    EXPECT_NEAR(points[m + 2].T - points[m + 1].T, -std::fabs(m_tpc - points[m + 1].T) / 30.0,
                0.01);

    // The cricondentherm of the dew line traced by the current engine's continuation.
    std::vector<float> z(200);
    float total = 0;
    normalize(m_feed.comp_flow, nc, z.data(), &total);
    // Free water aside, as the envelope command sets it.
    const short savedImms = imms;
    imms = 0;
    ASSERT_TRUE(tav::phase::envelopeTraceAvailable());
    const tav::phase::EnvelopeLine line =
        tav::phase::traceEnvelopeLine(z.data(), 0.0, m_ppc / 10.0, 0.0, [] { return false; });
    imms = savedImms;
    double cricondentherm = 0;
    for (const auto& p : line.after)
        cricondentherm = std::max(cricondentherm, p.T);
    ASSERT_GT(cricondentherm, 0.0);
    // The pressure steps near the turn are at least 3 psi, where the dew temperature changes by
    // well under a degree.
    EXPECT_NEAR(hottest->T, cricondentherm, 1.0);
}

TEST_F(PreviousEnvelopeBranch, ABranchCappedByFiveTimesItsReferencePressureEndsInPressureSteps)
{
    load();
    // From 50 psia with a reference of 60 psia: steps of 0.5 psi, at most 300 psia, well below
    // the cricondentherm's pressure. A limiting temperature of 0 takes the second one given.
    short escape = 1;
    const std::vector<TracedPoint> points = trace(0.99999, 0.0, 60.0, 0.0, 50.0, &escape, 2);
    EXPECT_EQ(escape, 0);
    ASSERT_GE(points.size(), 100u);
    EXPECT_EQ(m_plot->n_points[2], short(points.size()));
    EXPECT_NEAR(points.front().P, 50.0, 1e-3);
    // The point that passes five times the reference pressure is the last one kept.
    EXPECT_GT(points.back().P, 300.0);
    EXPECT_LE(points.back().P, 300.5 + 1e-3);
    for (std::size_t k = 1; k < points.size(); ++k) {
        EXPECT_NEAR(points[k].P - points[k - 1].P, 0.5, 1e-3) << k;
        EXPECT_GT(points[k].T, points[k - 1].T) << k;
    }
    // The buffers of the side above one half hold the last three points, oldest first.
    EXPECT_NEAR(m_pHi[2], points.back().P, 1e-3);
    EXPECT_NEAR(m_pHi[1], points[points.size() - 2].P, 1e-3);
    EXPECT_NEAR(m_tHi[0], points[points.size() - 3].T, 1e-3);
}

TEST_F(PreviousEnvelopeBranch, TheUsersStopEndsTheBranchAtOnce)
{
    load();
    vq4::Esc_Calc = 1;
    short escape = 0;
    const std::vector<TracedPoint> points = trace(0.99999, m_tpc, m_ppc, 500.0, 100.0, &escape);
    vq4::Esc_Calc = 0;
    EXPECT_EQ(escape, 1);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(m_plot->n_points[0], 0);
}

TEST(PreviousEnvelopePoints, PointsAreKeptOnTheirSideOldestFirst)
{
    float tHi[3] = {}, pHi[3] = {}, tLo[3] = {}, pLo[3] = {};
    // Points 1 to 3 take their places, point 4 and on shift the others down.
    for (int i = 1; i <= 5; ++i)
        vq4::store_envelope_point(i, 100.0 * i, 10.0 * i, 0.9, tHi, pHi, tLo, pLo);
    EXPECT_FLOAT_EQ(tHi[0], 300.0f);
    EXPECT_FLOAT_EQ(tHi[1], 400.0f);
    EXPECT_FLOAT_EQ(tHi[2], 500.0f);
    EXPECT_FLOAT_EQ(pHi[2], 50.0f);
    EXPECT_FLOAT_EQ(tLo[0], 0.0f);
    // One half and below go to the other pair; point 0 is not kept.
    vq4::store_envelope_point(1, 7.0, 8.0, 0.5, tHi, pHi, tLo, pLo);
    vq4::store_envelope_point(0, 9.0, 9.0, 0.2, tHi, pHi, tLo, pLo);
    EXPECT_FLOAT_EQ(tLo[0], 7.0f);
    EXPECT_FLOAT_EQ(pLo[0], 8.0f);
    EXPECT_FLOAT_EQ(tLo[1], 0.0f);
    EXPECT_FLOAT_EQ(tHi[2], 500.0f);
}

TEST(PreviousEnvelopePoints, TheParabolaThroughThreePoints)
{
    struct Case
    {
        float xs[3], ys[3];
        double x, y;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 4, 9}, 4.0, 16.0}, // y = x^2
        {{0, 1, 3}, {5, 3, -1}, 2.0, 1.0}, // y = 5 - 2x, a straight line through all three
        {{2, 2, 4}, {1, 3, 7}, 5.0, 9.0},  // no parabola: the line through the last two
        {{1, 4, 4}, {2, 5, 6}, 9.0, 6.0},  // the last two at one abscissa: the last value
        {{-1, 0, 2}, {6, 1, 3}, 1.0, 0.0}, // y = 1 - 3x + 2x^2 by hand
    };
    for (const Case& c : cases)
        EXPECT_NEAR(vq4::quad_through_three(c.xs, c.ys, c.x), c.y, 1e-3) << c.x;
}

} // namespace

namespace {

// Near the critical point, traced down to the critical temperature that the current engine's
// continuation finds: every point within 10 R of it has the pressure of the continuation's dew
// line at its temperature (between the line's points, about 2 R apart there, where it bends by
// well under 0.1 psi) within 1 psi. The flash at a given temperature once stopped with its
// K-values still moving and its slope's evaluation took them on from 1 % higher: the points
// there lay 1 to 2.5 psi low.
TEST_F(PreviousEnvelopeBranch, PointsNearTheCriticalPointMeetTheCurrentContinuation)
{
    load();
    std::vector<float> z(200);
    float total = 0;
    normalize(m_feed.comp_flow, nc, z.data(), &total);
    const short savedImms = imms;
    imms = 0;
    const tav::phase::EnvelopeLine line =
        tav::phase::traceEnvelopeLine(z.data(), 0.0, m_ppc / 10.0, 0.0, [] { return false; });
    imms = savedImms;
    ASSERT_TRUE(line.critical);
    // The dew line from the critical point up to its highest pressure.
    std::vector<TracedPoint> dew {{line.Tc, line.Pc}};
    for (const auto& p : line.after) {
        if (p.P < dew.back().P)
            break;
        dew.push_back({p.T, p.P});
    }
    ASSERT_GE(dew.size(), 10u);
    short escape = 1;
    const std::vector<TracedPoint> points =
        trace(0.99999, line.Tc, m_ppc, 0.0, m_ppc / 10.0, &escape);
    EXPECT_EQ(escape, 0);
    int near = 0;
    for (const TracedPoint& p : points) {
        if (p.T < line.Tc || p.T > line.Tc + 10.0 || p.P < line.Pc)
            continue;
        ++near;
        const auto above = std::find_if(dew.begin() + 1, dew.end(),
                                        [&](const TracedPoint& d) { return d.T >= p.T; });
        ASSERT_NE(above, dew.end());
        const TracedPoint& below = *(above - 1);
        const double P = below.P + (p.T - below.T) * (above->P - below.P) / (above->T - below.T);
        EXPECT_NEAR(p.P, P, 1.0) << "at " << p.T << " R, " << p.T - line.Tc << " R above Tc";
    }
    EXPECT_GE(near, 15) << "the branch's temperature steps reach the critical point";
}

} // namespace
