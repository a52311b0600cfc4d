// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A recycle loop in a dynamic run, run as a user's batch run ("VQ5 /R"): n-hexane fed at
/// 100 lbmol/h into a mixer, a vessel holding 50 lbmol of n-heptane drawn at 150 lbmol/h, and a
/// divider sending a third of the draw back to the mixer through the cut stream. The holdup
/// stays at 50 lbmol and its hexane fraction follows d(50 x)/dt = 100 + 50 x - 150 x, so
/// x = 1 - exp(-2 t) (t in hours). Each step converges its loop: every unit's printed outlets
/// are what its printed inlets give, and the holdup follows the exact answer. Two vessels in one
/// loop, each drawn at what it is fed, keep their holdups, close each component over the run and
/// follow the exact answer of their two balances to the order of the step's integration.
#include "platform/Files.h"
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_recycle_test {

using DynamicRecycle = tav::test::JobRun;

/// The hexane and heptane flows [lbmol/h] of each stream of the job's stream table.
std::map<int, std::pair<double, double>> componentFlows(const std::string& csv)
{
    std::map<int, std::pair<double, double>> flows;
    std::istringstream in(csv);
    std::string line;
    std::vector<std::string> header;
    const auto cells = [](const std::string& text) {
        std::vector<std::string> out;
        std::string cell;
        bool quoted = false;
        for (const char c : text) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                out.push_back(cell), cell.clear();
            else
                cell += c;
        }
        out.push_back(cell);
        return out;
    };
    int hexane = -1, heptane = -1;
    while (std::getline(in, line)) {
        const std::vector<std::string> row = cells(line);
        if (row.size() > 1 && row[0] == "Table") {
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (row[i] == "Component mole flow rates lbmol/h: N-hexane")
                    hexane = int(i);
                if (row[i] == "Component mole flow rates lbmol/h: N-heptane")
                    heptane = int(i);
            }
        } else if (row.size() > 1 && row[0] == "Stream Properties" && hexane > 0 && heptane > 0 &&
                   int(row.size()) > std::max(hexane, heptane)) {
            flows[std::stoi(row[1])] = {std::stod(row[std::size_t(hexane)]),
                                        std::stod(row[std::size_t(heptane)])};
        }
    }
    return flows;
}

TEST_F(DynamicRecycle, EachStepConvergesItsLoop)
{
    const char* mixer = "unit 1 MIXE in 1 6 out 2\n";
    const char* delayed = "unit 1 MIXE in 1 7 out 2\nunit 4 DLAY in 6 out 7 set 2=10\n";
    struct Case
    {
        const char* name;
        const char* run;
        const char* units;
        const char* convergence;
        double step;      ///< min
        double tolerance; ///< of the hexane fraction
        bool converges;
    };
    const Case cases[] = {
        {"flow-driven, 5-min steps", "dynamic", mixer, "", 5.0, 0.008, true},
        {"flow-driven, 0.5-min steps", "dynamic", mixer, "", 0.5, 0.003, true},
        {"flow-driven, the recycle delayed", "dynamic", delayed, "", 5.0, -1.0, true},
        {"flow-driven, one pass a step", "dynamic", mixer, "convergence passes 1\n", 5.0, -1.0,
         false},
        {"equation-based, 5-min steps", "dynamic equation", mixer, "", 5.0, 0.003, true},
        {"equation-based, one pass a step", "dynamic equation", mixer, "convergence passes 1\n",
         5.0, -1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool delay = c.units == delayed;
        const int recycle = delay ? 7 : 6;
        const int rc = runProgramFresh(
            std::string("components n-hexane n-heptane\nmodel PR PR\n"
                        "stream 1 T 100F P 50psia flows 100 0\n"
                        "stream ") +
            std::to_string(recycle) + " T 100F P 50psia flows 0 50\n" + c.units +
            "unit 2 DVSL in 2 out 3 4 set 2=3 23=559.67 6=50 64=1 16=4 17=20 19=3 26=0 29=150 "
            "32=0 33=0\n"
            "unit 3 DIVI in 4 out 5 6 set 2=0 3=0.6666667 4=0.3333333\n"
            "charge 2 level T 100F P 50psia vf 0 flows 0 50\ncut " +
            std::to_string(recycle) + "\n" + c.convergence + c.run + "\nsegment 60 step " +
            std::to_string(c.step) + "\n");
        std::string csv, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        const auto flows = componentFlows(csv);
        ASSERT_EQ(flows.count(2), 1u) << csv;
        ASSERT_EQ(flows.count(recycle), 1u) << csv;
        const bool warned = summary.find("did not converge within") != std::string::npos;
        EXPECT_EQ(warned, !c.converges) << summary;
        if (!c.converges)
            continue;
        // The mixer's outlet is the sum of its printed inlets, each component to the recycle
        // tolerance.
        const auto [hexane, heptane] = flows.at(2);
        EXPECT_NEAR(hexane, 100.0 + flows.at(recycle).first, 2e-3 * hexane);
        EXPECT_NEAR(heptane, flows.at(recycle).second, 2e-3 * heptane);
        if (c.tolerance < 0.0)
            continue;
        // The vessel's outlet carries in a flow-driven run the holdup's mean over the last step
        // (t0 = 1 - dt h), 1 - (exp(-2 t0) - exp(-2)) / (2 dt), 0.8527 over 55 to 60 min; in an
        // equation-based run its state at the step's end, 1 - exp(-2) = 0.8647.
        const double dt = c.step / 60.0;
        const bool equation = std::string(c.run) == "dynamic equation";
        const double x = equation
                             ? 1.0 - std::exp(-2.0)
                             : 1.0 - (std::exp(-2.0 * (1.0 - dt)) - std::exp(-2.0)) / (2.0 * dt);
        const auto [outHexane, outHeptane] = flows.at(4);
        EXPECT_NEAR(outHexane / (outHexane + outHeptane), x, c.tolerance);
        EXPECT_NEAR(outHexane + outHeptane, 150.0, 1e-3);
    }
}

// Two vessels in a loop: n-hexane fed at 100 lbmol/h into a mixer with the recycle, vessel 2
// (300 lbmol of n-heptane) drawn at 150 lbmol/h into vessel 3 (200 lbmol of n-heptane), which
// draws 50 lbmol/h back to the mixer and 100 lbmol/h out. Both holdups stay as charged, and
// their hexane fractions follow
//   dx1/dt = (100 + 50 x2 - 150 x1) / 300,  dx2/dt = 150 (x1 - x2) / 200  (t in hours),
// linear in e = x - 1 with the matrix [[-1/2, 1/6], [3/4, -3/4]]: its eigenvalues -1/4 and -1
// (trace -5/4, determinant 1/4), eigenvectors (1, 3/2) and (1, -3), and from e(0) = (-1, -1)
//   x1 = 1 - 8/9 exp(-t/4) - 1/9 exp(-t),  x2 = 1 - 4/3 exp(-t/4) + 1/3 exp(-t),
// so that at 1 h vessel 2 holds 80.057 lbmol of hexane and draws 40.029 lbmol/h of it, vessel 3
// holds 16.845 lbmol and returns 4.2113 lbmol/h. A flow-driven step prints what each outlet drew
// over the step (the mean of its draw), each vessel drawing at the mean of its holdup's
// composition at the step's start and that of its holdup with the step's feed mixed in: a
// second-order integration, whose holdups and printed draws come within a multiple of the step
// squared of the exact holdups and of the exact means of the draws over the last step. An
// equation-based run closes each step on its end (backward Euler), its loop converged within the
// step: each vessel draws at the state the step ends with, e(k+1) = (I - A dt)^-1 e(k), a
// first-order integration, and prints those draws (39.976 and 4.2232 lbmol/h at 0.5-min steps,
// 0.13 % below and 0.28 % above the exact draws; drawn at each step's start state they would be
// 39.761 and 4.154). Where the loop is cut does not move the answer.
TEST_F(DynamicRecycle, TwoVesselsInALoopKeepTheirHoldupsAndFollowTheirBalances)
{
    const auto x1 = [](double t) {
        return 1.0 - 8.0 / 9.0 * std::exp(-t / 4.0) - 1.0 / 9.0 * std::exp(-t);
    };
    const auto x2 = [](double t) {
        return 1.0 - 4.0 / 3.0 * std::exp(-t / 4.0) + 1.0 / 3.0 * std::exp(-t);
    };
    // The means of x1 and x2 over [t0, 1] h.
    const auto mean1 = [](double t0) {
        return 1.0 - (8.0 / 9.0 * 4.0 * (std::exp(-t0 / 4.0) - std::exp(-0.25)) +
                      1.0 / 9.0 * (std::exp(-t0) - std::exp(-1.0))) /
                         (1.0 - t0);
    };
    const auto mean2 = [](double t0) {
        return 1.0 - (4.0 / 3.0 * 4.0 * (std::exp(-t0 / 4.0) - std::exp(-0.25)) -
                      1.0 / 3.0 * (std::exp(-t0) - std::exp(-1.0))) /
                         (1.0 - t0);
    };
    EXPECT_NEAR(150.0 * x1(1.0), 40.029, 1e-3);
    EXPECT_NEAR(50.0 * x2(1.0), 4.2113, 1e-4);
    EXPECT_NEAR(150.0 * mean1(50.0 / 60.0), 37.29, 0.01); // over 50 to 60 min
    const char* tight = "convergence passes 200 tolerance 0.00001\n";
    struct Case
    {
        const char* name;
        const char* run;
        const char* cut;
        const char* convergence;
        double step; ///< min
    };
    const Case cases[] = {
        {"flow-driven, 10-min steps", "dynamic", "6", tight, 10.0},
        {"flow-driven, 5-min steps", "dynamic", "6", tight, 5.0},
        {"flow-driven, 1-min steps", "dynamic", "6", tight, 1.0},
        {"flow-driven, 1-min steps, the loop cut between the vessels", "dynamic", "4", tight, 1.0},
        {"flow-driven, 1-min steps, the default tolerance", "dynamic", "6", "", 1.0},
        {"equation-based, 0.5-min steps", "dynamic equation", "6", tight, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components n-hexane n-heptane\nmodel PR PR\n"
                        "stream 1 T 80F P 30psia flows 100 0\n"
                        "stream 6 T 80F P 14.696psia flows 0 50\n"
                        "unit 1 MIXE in 1 6 out 2\n"
                        "unit 2 DVSL in 2 out 3 4 set 2=1 3=0 65=1 6=14.696 16=10 17=20 18=0 "
                        "19=3 26=0 29=150 32=0\n"
                        "unit 3 DVSL in 4 out 5 6 7 set 2=1 3=0 65=1 6=14.696 16=10 17=20 18=0 "
                        "19=3 26=0 29=50 27=0 30=100 32=0\n"
                        "charge 2 level T 80F P 14.696psia flows 0 300\n"
                        "charge 3 level T 80F P 14.696psia flows 0 200\ncut ") +
            c.cut + "\n" + c.convergence + c.run + "\nsegment 60 step " + std::to_string(c.step) +
            "\n");
        std::string csv, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_EQ(summary.find("did not converge within"), std::string::npos) << summary;
        const auto flows = componentFlows(csv);
        for (const int s : {1, 2, 4, 6, 7})
            ASSERT_EQ(flows.count(s), 1u) << s << "\n" << csv;
        // Each vessel keeps what it was charged with: it is drawn at what it is fed.
        DVESL_INPUT first {}, second {};
        ASSERT_TRUE(readDvslRecord(2, first));
        ASSERT_TRUE(readDvslRecord(3, second));
        EXPECT_NEAR(double(first.total[0]) + first.total[1], 300.0, 1e-4 * 300.0);
        EXPECT_NEAR(double(second.total[0]) + second.total[1], 200.0, 1e-4 * 200.0);
        // The mixer's outlet is the sum of its inlets, the second vessel's two outlets one
        // composition.
        EXPECT_NEAR(flows.at(2).first, 100.0 + flows.at(6).first, 1e-3);
        EXPECT_NEAR(flows.at(7).first, 2.0 * flows.at(6).first, 1e-3);
        EXPECT_NEAR(flows.at(4).first + flows.at(4).second, 150.0, 1e-3);
        const double dt = c.step / 60.0;
        const bool equation = std::string(c.run) == "dynamic equation";
        if (equation) {
            // Backward Euler's end over the hour's steps, to the print's digits and 0.02 %.
            const double a = 1.0 + 0.5 * dt, b = -dt / 6.0, g = -0.75 * dt, d = 1.0 + 0.75 * dt;
            double e1 = -1.0, e2 = -1.0;
            for (int k = 0; k < int(std::lround(1.0 / dt)); ++k) {
                const double n1 = (d * e1 - b * e2) / (a * d - b * g);
                e2 = (a * e2 - g * e1) / (a * d - b * g);
                e1 = n1;
            }
            ASSERT_NEAR(150.0 * (1.0 + e1), 39.976, 1e-3);
            ASSERT_NEAR(50.0 * (1.0 + e2), 4.2232, 1e-4);
            EXPECT_NEAR(flows.at(4).first, 150.0 * (1.0 + e1), 2e-4 * 150.0 * (1.0 + e1) + 1e-4);
            EXPECT_NEAR(flows.at(6).first, 50.0 * (1.0 + e2), 2e-4 * 50.0 * (1.0 + e2) + 1e-4);
            continue;
        }
        // Second order: at 10-min steps the holdups come within 0.2 lbmol of the exact ones,
        // and the draws within 0.15 lbmol/h of the exact means (a first-order integration
        // misses them by about ten times that), at 1-min steps within 0.005 lbmol.
        const double held = 0.003 + 0.002 * c.step * c.step;
        const double drawn = 0.003 + 0.0015 * c.step * c.step;
        const double loose = c.convergence[0] == '\0' ? 0.02 : 0.0;
        EXPECT_NEAR(first.total[0], 300.0 * x1(1.0), held + loose);
        EXPECT_NEAR(second.total[0], 200.0 * x2(1.0), held + loose);
        EXPECT_NEAR(flows.at(4).first, 150.0 * mean1(1.0 - dt), drawn + loose);
        EXPECT_NEAR(flows.at(6).first, 50.0 * mean2(1.0 - dt), drawn + loose);
    }
}

// A ramp of random values draws one number a step (docs/jobs.md): an equation-based run, which
// calculates every unit many times within a step, and a flow-driven run, which passes its loop
// several times, feed the loop the same sequence, so that after six steps stream 1 carries the
// same flow in both, inside the ramp's bounds.
TEST_F(DynamicRecycle, ARandomRampDrawsOnceAStep)
{
    double flow[2] = {0.0, 0.0};
    const char* runs[2] = {"dynamic", "dynamic equation"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(runs[i]);
        const int rc = runProgramFresh(
            std::string("components n-hexane n-heptane\nmodel PR PR\n"
                        "stream 1 T 100F P 50psia flows 100 0\n"
                        "stream 6 T 100F P 50psia flows 0 50\n"
                        "unit 1 MIXE in 1 6 out 2\n"
                        "unit 2 DVSL in 2 out 3 4 set 2=3 23=559.67 6=50 64=1 16=4 17=20 19=3 "
                        "26=0 29=150 32=0 33=0\n"
                        "unit 3 DIVI in 4 out 5 6 set 2=0 3=0.6666667 4=0.3333333\n"
                        "unit 5 RAMP set 2=1 3=5 5=1 6=1 7=90 8=110\n"
                        "charge 2 level T 100F P 50psia vf 0 flows 0 50\ncut 6\n") +
            runs[i] + "\nsegment 30 step 5\n");
        std::string csv;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        ASSERT_EQ(rc, 0) << log;
        const auto flows = componentFlows(csv);
        ASSERT_EQ(flows.count(1), 1u) << csv;
        flow[i] = flows.at(1).first + flows.at(1).second;
        EXPECT_GE(flow[i], 90.0);
        EXPECT_LE(flow[i], 110.0);
    }
    EXPECT_NEAR(flow[0], flow[1], 1e-3) << "both runs took the sixth number of one sequence";
}

} // namespace dynamic_recycle_test
