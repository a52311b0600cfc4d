// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A recycle loop's verdict against the balance its report prints, as a user's run has it:
/// written by tavjob and run with "VQ5 <job> /R", its stream records read back.
#include "engine/tests/ProgramJobRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class RecycleBalanceJobRun : public tav::test::ProgramJobRun
{
protected:
    /// The passes the loop took by the run's "converged in N iterations" line; -1 without one.
    int passes() const
    {
        const std::string said = "Recycle loop converged in ";
        const std::size_t at = log.find(said);
        return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + said.size());
    }
};

/// A nitrogen loop: 100 lbmol/h fed to a mixer (stream 1), a divider sending the share `rate`
/// of the mixed stream back (stream 5, the cut stream) and the rest out (stream 3).
std::string nitrogenLoop(const std::string& name, double rate, const std::string& convergence)
{
    char split[64];
    std::snprintf(split, sizeof split, "set 2=0 3=%.6g 4=%.6g", rate, 1.0 - rate);
    return "job " + name +
           "\ncomponents nitrogen\nmodel PR PR\n"
           "stream 1 T 100 F P 100 psia flows 100\nstream 5 T 100 F P 100 psia flows 0\n"
           "unit 1 MIXE in 1 5 out 2\nunit 2 DIVI in 2 out 5 3 " +
           split + "\ncut 5\n" + convergence + "\n";
}

// A linear loop, by hand: the recycle R returns the share r of the mixed 100 + R, so
// R = 100 r / (1 - r) (50 %: 100, 90 %: 900, 99 %: 9900 lbmol/h) and all 100 lbmol/h fed leave
// by the purge. Each plain pass keeps the share r of the error, and a step every fourth pass
// acts on it: Wegstein's slope measures r, its factor q = r / (r - 1) bounded to -5 to 0 solves
// a loop of r up to 5/6 in one step and beyond that leaves 6 r - 5 of the error (0.4 at 90 %,
// 0.7 at 95 %, 0.94 at 99 %); the eigenvalue step, damped by 0.7, leaves 0.3 of it at any rate.
// A cycle of four passes keeps r^3 times that, and a tolerance of 1e-3 takes about
// log(1e-3) / log(r^3 x factor) cycles:
//   eigenvalue 0.5: 2.1 cycles (about 9 passes), 0.8: 3.7 (15), 0.9: 4.6 (18), 0.95: 5.1 (20),
//   0.99: 5.6 (22); Wegstein 0.9: 5.6 (22), 0.95: 13.5 (54), 0.99: 75 (300).
// The bounds below are the passes the runs take, with a pass or two to spare (direct
// substitution would need about 66 at 90 % and some 690 at 99 %). Wegstein at 95 % and 99 %
// does not reach the tolerance in the default 40 passes and fails by name; 95 % with 120
// passes converges. Every converged loop ends with the recycle and the purge within the
// tolerance of their own flows, the divider closed on the mixed stream and the mixer on the
// recycle within the tolerance.
TEST_F(RecycleBalanceJobRun, AcceleratedMethodsSolveALinearLoopAtTheirBoundedSteps)
{
    struct Case
    {
        const char* method;
        double rate;
        const char* more; // further convergence settings
        int mostPasses;   // 0: the loop fails in its 40 passes
    };
    const Case cases[] = {
        {"wegstein", 0.5, "", 8},     {"wegstein", 0.8, "", 8},
        {"wegstein", 0.9, "", 28},    {"wegstein", 0.95, "", 0},
        {"wegstein", 0.99, "", 0},    {"wegstein", 0.95, " passes 120", 62},
        {"eigenvalue", 0.5, "", 12},  {"eigenvalue", 0.8, "", 20},
        {"eigenvalue", 0.9, "", 24},  {"eigenvalue", 0.95, "", 25},
        {"eigenvalue", 0.99, "", 28},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("LIN") + c.method[0] +
                                 std::to_string(int(c.rate * 100 + 0.5)) + (*c.more ? "P" : "");
        SCOPED_TRACE(name);
        writeJob(name, nitrogenLoop(name, c.rate,
                                    std::string("convergence method ") + c.method + c.more));
        if (c.mostPasses == 0) {
            EXPECT_NE(run(), 0) << log;
            EXPECT_NE(log.find("did not converge in 40 passes"), std::string::npos) << log;
            EXPECT_EQ(passes(), -1) << log;
            continue;
        }
        ASSERT_EQ(run(), 0) << log;
        const auto s = streams();
        ASSERT_TRUE(s.count(2) && s.count(3) && s.count(5));
        const double exact = 100.0 * c.rate / (1.0 - c.rate);
        EXPECT_NEAR(s.at(5).total_flow, exact, 1e-3 * exact);
        EXPECT_NEAR(s.at(3).total_flow, 100.0, 1e-3 * 100.0);
        // The divider closes on the mixed stream it read; the mixer on the recycle as the last
        // pass began, which the divider then moved by less than the tolerance.
        EXPECT_NEAR(s.at(5).total_flow, c.rate * s.at(2).total_flow, 1e-5 * s.at(5).total_flow);
        EXPECT_NEAR(s.at(2).total_flow, 100.0 + s.at(5).total_flow, 1e-3 * s.at(2).total_flow);
        const int n = passes();
        EXPECT_GT(n, 0) << log;
        EXPECT_LE(n, c.mostPasses) << log;
    }
}

// The job file's own convergence settings are those the steps take: its Wegstein bounds (the
// line "-5 0 0.7 1" of the bounds, the eigenvalue damping and the direct damping) rewritten.
// Both bounds 0 leave the factor unbounded, q = r / (r - 1) solves the linear loop in its first
// step (95 % and 99 % converged in 6 passes, where the bounded step fails in 40); the damping 1
// steps the eigenvalue method there as well (99 % in 6 passes, damped by 0.7 26); bounds of -2
// to 0 leave 3 r - 2 = 0.7 of the error at 90 % a step, 0.9^3 x 0.7 = 0.51 a cycle, about
// log(1e-3) / log(0.51) = 10.3 cycles, more than the 40 passes hold (the default bounds'
// 26 passes). The report prints the bounds the run took.
TEST_F(RecycleBalanceJobRun, TheJobsConvergenceSettingsAreThoseTheStepsTake)
{
    struct Case
    {
        const char* method;
        double rate;
        double settings[4];  // the job file's bounds and dampings
        int mostPasses;      // 0: the loop fails in its 40 passes
        const char* printed; // the report's bounds row; "" for none
    };
    const Case cases[] = {
        {"wegstein", 0.95, {0.0, 0.0, 0.7, 1.0}, 7, "Wegstein bounds            0 to 0"},
        {"wegstein", 0.99, {0.0, 0.0, 0.7, 1.0}, 7, ""},
        {"eigenvalue", 0.99, {-5.0, 0.0, 1.0, 1.0}, 7, ""},
        {"wegstein", 0.9, {-2.0, 0.0, 0.7, 1.0}, 0, "Wegstein bounds            -2 to 0"},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string("SET") + c.method[0] + std::to_string(int(c.rate * 100 + 0.5));
        SCOPED_TRACE(name);
        writeJob(name, nitrogenLoop(name, c.rate, std::string("convergence method ") + c.method));
        const std::string file = folder + "/" + job + ".TLK";
        std::string text;
        ASSERT_TRUE(tav::readFile(file, text));
        const std::string defaults = "    -5.00000      0.00000      0.70000      1.00000";
        const std::size_t at = text.find(defaults);
        ASSERT_NE(at, std::string::npos) << text;
        char line[64];
        std::snprintf(line, sizeof line, "%12.5f %12.5f %12.5f %12.5f", c.settings[0],
                      c.settings[1], c.settings[2], c.settings[3]);
        text.replace(at, defaults.size(), line);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << text;
        }
        const int status = run();
        if (*c.printed) {
            std::string report;
            ASSERT_TRUE(tav::readFile(folder + "/" + job + ".doc", report));
            EXPECT_NE(report.find(c.printed), std::string::npos) << report;
        }
        if (c.mostPasses == 0) {
            EXPECT_NE(status, 0) << log;
            EXPECT_NE(log.find("did not converge in 40 passes"), std::string::npos) << log;
            continue;
        }
        ASSERT_EQ(status, 0) << log;
        const auto s = streams();
        ASSERT_TRUE(s.count(5));
        const double exact = 100.0 * c.rate / (1.0 - c.rate);
        EXPECT_NEAR(s.at(5).total_flow, exact, 1e-4 * exact);
        EXPECT_GT(passes(), 0) << log;
        EXPECT_LE(passes(), c.mostPasses) << log;
    }
}

// Two cut streams of one linear loop, coupled through the mixer: 100 lbmol/h (60 nitrogen, 40
// methane) and both returns mixed, halved, and 90 % of one half (stream 5) and 80 % of the
// other (stream 7) sent back. By hand the mixed flow is 100 / (1 - 0.45 - 0.4) = 666.67, so
// stream 5 is 300 and stream 7 266.67 lbmol/h, each 60 % nitrogen, and the purges (streams 6
// and 8) carry the 100 fed. The loop keeps 0.85 of its error a pass along its slowest
// direction; the eigenvalue step, damped by 0.7, leaves 0.3 of it, about
// log(1e-3) / log(0.85^3 x 0.3) = 4.1 cycles of four passes (some 16 passes), and Wegstein's
// bounded factors per stream take a few passes fewer. Both methods end there within the
// tolerance of 1e-3 (Wegstein in 14 passes, the eigenvalue method in 18).
TEST_F(RecycleBalanceJobRun, AcceleratedMethodsSolveALoopOfTwoCutStreams)
{
    for (const char* method : {"wegstein", "eigenvalue"}) {
        const std::string name = std::string("TWO") + method[0];
        SCOPED_TRACE(name);
        writeJob(name, "job " + name +
                           "\ncomponents nitrogen methane\nmodel PR PR\n"
                           "stream 1 T 100 F P 100 psia flows 60 40\n"
                           "unit 1 MIXE in 1 5 7 out 2\n"
                           "unit 2 DIVI in 2 out 3 4 set 2=0 3=0.5 4=0.5\n"
                           "unit 3 DIVI in 3 out 5 6 set 2=0 3=0.9 4=0.1\n"
                           "unit 4 DIVI in 4 out 7 8 set 2=0 3=0.8 4=0.2\n"
                           "cut 5 7\nconvergence method " +
                           method + "\n");
        ASSERT_EQ(run(), 0) << log;
        const auto s = streams();
        ASSERT_TRUE(s.count(5) && s.count(6) && s.count(7) && s.count(8));
        const double mixed = 100.0 / (1.0 - 0.5 * 0.9 - 0.5 * 0.8);
        for (const auto& [id, flow] : {std::pair<short, double> {5, 0.45 * mixed},
                                       std::pair<short, double> {7, 0.4 * mixed}}) {
            SCOPED_TRACE("stream " + std::to_string(id));
            EXPECT_NEAR(s.at(id).comp_flow[0], 0.6 * flow, 1e-3 * 0.6 * flow);
            EXPECT_NEAR(s.at(id).comp_flow[1], 0.4 * flow, 1e-3 * 0.4 * flow);
        }
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(double(s.at(6).comp_flow[i]) + s.at(8).comp_flow[i], i == 0 ? 60.0 : 40.0,
                        1e-3 * (i == 0 ? 60.0 : 40.0));
        EXPECT_GT(passes(), 0) << log;
        EXPECT_LE(passes(), method[0] == 'w' ? 16 : 20) << log;
    }
}

// A loop that returns everything it takes (no purge) gains the 100 lbmol/h fed every pass and
// has no answer: neither method's step may end it "converged"; it fails by name in its passes.
TEST_F(RecycleBalanceJobRun, ALoopWithoutAPurgeFailsUnderEveryMethod)
{
    for (const char* method : {"direct", "wegstein", "eigenvalue"}) {
        const std::string name = std::string("ALL") + method[0];
        SCOPED_TRACE(name);
        writeJob(name, nitrogenLoop(name, 1.0, std::string("convergence method ") + method));
        EXPECT_NE(run(), 0) << log;
        EXPECT_NE(log.find("did not converge in 40 passes"), std::string::npos) << log;
        EXPECT_EQ(passes(), -1) << log;
    }
}

// A drum in the loop (the chiller and flash of a light hydrocarbon mixture, 90 % of its liquid
// back to the mixer): a nonlinear loop. Direct substitution at a tolerance of 1e-6 gives the
// reference; Wegstein and the eigenvalue method at 1e-4 end on it, each component of the
// recycle within 2e-4 of its own flow, in fewer passes than half direct substitution's at their
// own tolerance, and what leaves (the drum's vapour, stream 4, and the purge, stream 7) is the
// 40/20/20/20 lbmol/h fed, each component within 1e-4 of its feed.
TEST_F(RecycleBalanceJobRun, AcceleratedMethodsEndANonlinearLoopOnTheDirectAnswer)
{
    const auto drumLoop = [](const std::string& name, const std::string& convergence) {
        return "job " + name +
               "\ncomponents methane ethane propane n-butane\nmodel PR PR\n"
               "stream 1 T 60 F P 400 psia flows 40 20 20 20\n"
               "stream 5 T 0 F P 400 psia flows 1 1 5 10\n"
               "unit 1 MIXE in 1 5 out 2\nunit 2 HTXR in 2 out 3 set 4=460\n"
               "unit 3 FLAS in 3 out 4 6 set 2=2 3=460 4=400\n"
               "unit 4 DIVI in 6 out 5 7 set 2=0 3=0.9 4=0.1\ncut 5\n" +
               convergence + "\n";
    };
    writeJob("DRUMD", drumLoop("DRUMD", "convergence method direct tolerance 1e-6 passes 3000"));
    ASSERT_EQ(run(), 0) << log;
    const SBUFFER reference = streams().at(5);
    writeJob("DRUMP", drumLoop("DRUMP", "convergence method direct tolerance 1e-4 passes 3000"));
    ASSERT_EQ(run(), 0) << log;
    const int directPasses = passes();
    ASSERT_GT(directPasses, 0) << log;
    const double fed[] = {40.0, 20.0, 20.0, 20.0};
    for (const char* method : {"wegstein", "eigenvalue"}) {
        const std::string name = std::string("DRUM") + method[0];
        SCOPED_TRACE(name);
        writeJob(name, drumLoop(name, std::string("convergence method ") + method +
                                          " tolerance 1e-4 passes 3000"));
        ASSERT_EQ(run(), 0) << log;
        const auto s = streams();
        ASSERT_TRUE(s.count(4) && s.count(5) && s.count(7));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("component " + std::to_string(i + 1));
            EXPECT_NEAR(s.at(5).comp_flow[i], reference.comp_flow[i],
                        2e-4 * reference.comp_flow[i]);
            EXPECT_NEAR(double(s.at(4).comp_flow[i]) + s.at(7).comp_flow[i], fed[i], 1e-4 * fed[i]);
        }
        EXPECT_GT(passes(), 0) << log;
        EXPECT_LT(2 * passes(), directPasses) << log;
    }
}

// A chiller and drum whose liquid goes 98 % back to the mixer: a slow loop (each pass closes its
// balance by a percent or two), which Wegstein's steps pass below the flow tolerance long before
// the loop's units keep their material. It had ended "converged" with 99.991 of the 100 lbmol/h
// fed leaving (n-butane 19.997 of 20) and a report saying the balance was not closed. What
// leaves (the drum's vapour, stream 4, and the purge, stream 7) is what was fed, stream 1's
// 40/20/20/20 lbmol/h, for every component to the flow tolerance of its own flow (1e-5; the
// test allows 3e-5 of it, a tenth of the old miss), and the report does not contradict it.
TEST_F(RecycleBalanceJobRun, ALoopEndsConvergedOnlyWithItsBalanceClosed)
{
    writeJob("SLOWLOOP", "job SLOWLOOP\ncomponents methane ethane propane n-butane\nmodel PR PR\n"
                         "stream 1 T 60 F P 400 psia flows 40 20 20 20\n"
                         "stream 5 T 0 F P 400 psia flows 1 1 5 10\n"
                         "unit 1 MIXE in 1 5 out 2\nunit 2 HTXR in 2 out 3 set 4=460\n"
                         "unit 3 FLAS in 3 out 4 6 set 2=2 3=460 4=400\n"
                         "unit 4 DIVI in 6 out 5 7 set 2=0 3=0.98 4=0.02\n"
                         "cut 5\nconvergence method wegstein tolerance 1e-5 passes 400\n");
    ASSERT_EQ(run(), 0) << log;
    const auto s = streams();
    ASSERT_TRUE(s.count(4) && s.count(7));
    const double fed[] = {40.0, 20.0, 20.0, 20.0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("component " + std::to_string(i + 1));
        EXPECT_NEAR(double(s.at(4).comp_flow[i]) + s.at(7).comp_flow[i], fed[i], 3e-5 * fed[i]);
    }
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/SLOWLOOP.doc", report)) << log;
    EXPECT_EQ(report.find("Overall mass balance is not closed"), std::string::npos) << report;
    EXPECT_EQ(log.find("not converged"), std::string::npos) << log;
}

// The same slow loop carrying 500 lbmol/h of nitrogen through it, with a reactor that turns 5 %
// of the n-butane it takes into isobutane: the components no longer close by themselves, and
// the mass is mostly nitrogen, which ended the loop "converged" with 4e-5 of the carbon fed
// (and of the hydrogen) still missing from its outlets, four times the flow tolerance of 1e-5.
// Each element's atoms leaving by the drum's vapour (stream 4) and the purge (stream 7) are
// what stream 1 feeds, by hand: C 40 + 2 x 20 + 3 x 20 + 4 x 20 = 220, H 4 x 40 + 6 x 20 + 8 x
// 20 + 10 x 20 = 640, N 2 x 500 = 1000 lbmol/h of atoms, each within 2e-5 of its own atoms (the
// tolerance and what the single-precision flows leave of it), and the report names no element.
TEST_F(RecycleBalanceJobRun, ALoopWithAReactorEndsConvergedOnlyWithEachElementClosed)
{
    writeJob("REACTLOOP",
             "job REACTLOOP\ncomponents nitrogen methane ethane propane n-butane isobutane\n"
             "model PR PR\n"
             "stream 1 T 60 F P 400 psia flows 500 40 20 20 20 0\n"
             "stream 5 T 0 F P 400 psia flows 0 1 1 5 10 0\n"
             "unit 1 MIXE in 1 5 out 2\nunit 5 REAC in 2 out 8 set 2=1 5=5 6=0.05 54=-1 55=1\n"
             "unit 2 HTXR in 8 out 3 set 4=400\n"
             "unit 3 FLAS in 3 out 4 6 set 2=2 3=400 4=400\n"
             "unit 4 DIVI in 6 out 5 7 set 2=0 3=0.98 4=0.02\n"
             "cut 5\nconvergence method wegstein tolerance 1e-5 passes 400\n");
    ASSERT_EQ(run(), 0) << log;
    const auto s = streams();
    ASSERT_TRUE(s.count(4) && s.count(7));
    struct Element
    {
        const char* name;
        double atoms[6]; ///< per molecule of each component
        double fed;
    };
    const Element elements[] = {{"C", {0, 1, 2, 3, 4, 4}, 220.0},
                                {"H", {0, 4, 6, 8, 10, 10}, 640.0},
                                {"N", {2, 0, 0, 0, 0, 0}, 1000.0}};
    for (const Element& e : elements) {
        SCOPED_TRACE(e.name);
        double out = 0.0;
        for (int i = 0; i < 6; ++i)
            out += e.atoms[i] * (double(s.at(4).comp_flow[i]) + s.at(7).comp_flow[i]);
        EXPECT_NEAR(out, e.fed, 2e-5 * e.fed);
    }
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/REACTLOOP.doc", report)) << log;
    EXPECT_EQ(report.find("In and out of the atoms of"), std::string::npos) << report;
    EXPECT_EQ(log.find("not converged"), std::string::npos) << log;
}

} // namespace
