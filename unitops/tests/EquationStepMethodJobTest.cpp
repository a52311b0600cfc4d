// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// An equation-based dynamic run (`dynamic equation`, run as a user's "VQ5 /R") whose steps
/// have no network variables to solve (a stirred tank held at its pressure, thermal mode 0, fed
/// 10 lbmol/h of methanol and drawn 10 lbmol/h of its liquid, 100 lbmol of water charged) takes
/// each step explicitly: the run says so once, and the report and CONVERGE.CSV name that method
/// beside the simultaneous calculation mode. A run whose steps solve a network (a heated vessel
/// whose pressure the step finds) names none. A step taken in network steps prints its streams'
/// rates at its end, which the run says once, with what each vessel's streams carried over the
/// step at the rates of its network steps: the vessel's holdup closes on those.
#include "platform/Files.h"
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace equation_step_method_job_test {

using EquationStepMethod = tav::test::JobRun;

TEST_F(EquationStepMethod, StepsWithoutNetworkVariablesAreNamedExplicit)
{
    struct Case
    {
        const char* name;
        std::string job;
        bool explicitSteps;
    };
    const Case cases[] = {
        {"a tank held at its pressure",
         "components water methanol\nmodel PR PR\nmiscible\n"
         "stream 1 T 80F P 50psia flows 0 10\n"
         "unit 1 DVSL in 1 out 2 3 set 2=0 6=50 16=4 17=10 32=0 33=0 26=0 29=10\n"
         "charge 1 level T 80F P 50psia vf 0 flows 100 0\n"
         "dynamic equation\nsegment 60 step 10\n",
         true},
        {"a heated vessel whose pressure the step finds",
         "components n-pentane n-hexane\nmodel PR PR\n"
         "stream 1 T 200F P 600psia flows 2 2\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=500000 16=8 17=14 32=0 33=4 26=7\n"
         "charge 1 level T 200F P 50psia vf 0 flows 18 18\n"
         "dynamic equation\nsegment 10 step 10\n",
         false},
    };
    const std::string folder = home.path() + "/jobs/HEAT/";
    const std::string named = "Dynamic steps with no network variables: taken explicitly (first "
                              "order).";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        std::string summary, report, converge;
        ASSERT_TRUE(tav::readFile(folder + "ErrSum.Txt", summary)) << log;
        ASSERT_TRUE(tav::readFile(folder + "HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(folder + "CONVERGE.CSV", converge)) << log;
        EXPECT_EQ(summary.find("Note: an equation-based step with no network variables taken "
                               "explicitly.") != std::string::npos,
                  c.explicitSteps)
            << summary;
        EXPECT_NE(report.find("Calculation mode: simultaneous."), std::string::npos) << report;
        EXPECT_EQ(report.find(named) != std::string::npos, c.explicitSteps) << report;
        EXPECT_EQ(converge.find("simultaneous; dynamic steps without network variables taken "
                                "explicitly (first order)") != std::string::npos,
                  c.explicitSteps)
            << converge;
        if (!c.explicitSteps)
            continue;
        // The tank's methanol by hand, n = 100 (1 - exp(-t / 10 h)): 9.516 lbmol after an hour;
        // its water 100 - n. The explicit steps of a hundredth of the tank's turnover keep to it
        // within their first-order error.
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        const double methanol = 100.0 * (1.0 - std::exp(-0.1));
        EXPECT_NEAR(r.total[1], methanol, 0.01 * methanol);
        EXPECT_NEAR(double(r.total[0]) + r.total[1], 100.0, 0.01);
    }
}

/// The numbers after `word` in text, up to the next comma, semicolon or full stop.
std::vector<double> numbersAfter(const std::string& text, const std::string& word)
{
    std::vector<double> out;
    const std::size_t at = text.find(word);
    if (at == std::string::npos)
        return out;
    const std::size_t end = text.find_first_of(",;", at);
    std::istringstream in(text.substr(at + word.size(), end - at - word.size()));
    for (double v; in >> v;)
        out.push_back(v);
    return out;
}

TEST_F(EquationStepMethod, NetworkStepsPrintTheirRatesAndWhatTheyCarried)
{
    // The heated vessel of n-pentane and n-hexane (18/18 lbmol, 500,000 Btu/h) fed 2/2 lbmol/h
    // and drawn 4 lbmol/h of vapour: after a first step of 0.5 min, one of 59.5 min in network
    // steps.
    const std::string head = "components n-pentane n-hexane\nmodel PR PR\n"
                             "stream 1 T 200F P 600psia flows 2 2\n"
                             "unit 1 DVSL in 1 out 2 3 set 2=1 3=500000 16=8 17=14 32=0 33=4 26=7\n"
                             "charge 1 level T 200F P 50psia vf 0 flows 18 18\n"
                             "dynamic equation\nsegment 0.5 step 0.5\n";
    ASSERT_EQ(runProgramFresh(head), 0) << log;
    DVESL_INPUT r {};
    ASSERT_TRUE(readDvslRecord(1, r));
    const double start[2] = {r.total[0], r.total[1]};
    ASSERT_EQ(runProgramFresh(head + "segment 59.5 step 59.5\n"), 0) << log;
    ASSERT_TRUE(readDvslRecord(1, r));
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    const std::string note = "Note: a step in network steps prints its streams' rates at its end.";
    const std::size_t at = summary.find(note);
    ASSERT_NE(at, std::string::npos) << summary;
    const std::string line = summary.substr(at, summary.find('\n', at) - at);
    EXPECT_NE(line.find("the step of 59.5 min at 0.5 min"), std::string::npos) << line;
    const std::vector<double> fed = numbersAfter(line, "dynamic vessel 1 fed");
    const std::vector<double> drew = numbersAfter(line, " drew");
    const std::vector<double> rise = numbersAfter(line, "its holdup rising by");
    ASSERT_EQ(fed.size(), 2u) << line;
    ASSERT_EQ(drew.size(), 2u) << line;
    ASSERT_EQ(rise.size(), 2u) << line;
    // By hand: 2 lbmol/h of each fed and 4 lbmol/h drawn over 59.5 min.
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(fed[std::size_t(i)], 2.0 * 59.5 / 60.0, 1e-5) << i;
    EXPECT_NEAR(drew[0] + drew[1], 4.0 * 59.5 / 60.0, 1e-5);
    // The holdup's change over the step is what the integrated rates carried, within 0.1 %.
    for (int i = 0; i < 2; ++i) {
        const double moved = double(r.total[i]) - start[i];
        EXPECT_NEAR(rise[std::size_t(i)], moved, 1e-4 * std::fabs(start[i])) << i;
        EXPECT_NEAR(fed[std::size_t(i)] - drew[std::size_t(i)], moved,
                    1e-3 * std::max(std::fabs(moved), drew[std::size_t(i)]))
            << i;
    }
}

TEST_F(EquationStepMethod, FirstOrderStepLongForItsToleranceIsWarned)
{
    // A hydrogen vessel held at 100 F (50 lbmol charged) drawn at its own volume, 196.349 ft3,
    // an hour: its time constant is 60 min. The equation-based step closes the holdup at the
    // step's end (backward Euler): in 1-min steps, by hand, 50 (1 + 1/60)^-60 = 18.546 lbmol
    // after an hour, where the exact one is 50 e^-1 = 18.394. Its error a step, (dt/tau)^2/2,
    // is 1.39e-4 at 1 min, 3.47e-3 at 5 min, and the steps' errors add up: 8.3e-3 over an hour of
    // 1-min steps, above the default tolerance 0.001 (reached at the eighth step), 6.9e-4 over
    // five minutes of them, below it.
    struct Case
    {
        const char* name;
        double step;
        const char* convergence;
        bool warned;
        double minutes = 60.0;
    };
    const Case cases[] = {
        {"1-min steps, default tolerance", 1.0, "", true},
        {"1-min steps for 5 min, default tolerance", 1.0, "", false, 5.0},
        {"5-min steps, default tolerance", 5.0, "", true},
        {"1-min steps, tolerance 1e-4", 1.0, "convergence tolerance 0.0001\n", true},
    };
    const std::string folder = home.path() + "/jobs/HEAT/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream job;
        job << "components hydrogen\nmodel VAP PR\n"
            << c.convergence
            << "stream 1 T 100F P 3000psia flows 0\n"
               "unit 1 DVSL in 1 out 2 3 set 2=3 23=559.67 16=5 17=10 19=3 26=7 32=2 "
               "33=196.349\n"
               "charge 1 T 100F P 100psia flows 50\n"
               "dynamic equation\nsegment "
            << c.minutes << " step " << c.step << "\n";
        ASSERT_EQ(runProgramFresh(job.str()), 0) << log;
        std::string summary, report;
        ASSERT_TRUE(tav::readFile(folder + "ErrSum.Txt", summary)) << log;
        ASSERT_TRUE(tav::readFile(folder + "HEAT.doc", report)) << log;
        std::ostringstream named;
        named << "Warning: Dynamic vessel 1: its equation-based step of " << c.step << " min";
        const std::size_t at = summary.find(named.str());
        EXPECT_EQ(at != std::string::npos, c.warned) << summary;
        EXPECT_EQ(report.find(named.str()) != std::string::npos, c.warned) << report;
        if (c.warned && at != std::string::npos) {
            // Once a run.
            EXPECT_EQ(at, summary.rfind(named.str())) << summary;
            // The estimate rates the step against the holdup's time constant, 60 min, as the
            // step's end draw rates it: between (dt/60)^2/2 and (dt/60)^2 (1 + dt/60)^2/2.
            const std::string line = summary.substr(at, summary.find('\n', at) - at);
            const std::vector<double> estimate = numbersAfter(line, "an error of about");
            ASSERT_FALSE(estimate.empty()) << line;
            const double low = 0.5 * (c.step / 60.0) * (c.step / 60.0);
            const double high = low * (1.0 + c.step / 60.0) * (1.0 + c.step / 60.0);
            EXPECT_GE(estimate[0], 0.97 * low) << line;
            EXPECT_LE(estimate[0], 1.03 * high) << line;
        }
        // No number changes: in 1-min steps the holdup is the first-order one,
        // 50 (1 + 1/60)^-60 = 18.546 lbmol, 0.8 % above the exact 50 e^-1 = 18.394.
        if (c.step != 1.0 || c.minutes != 60.0)
            continue;
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        const double firstOrder = 50.0 * std::pow(1.0 + 1.0 / 60.0, -60.0);
        EXPECT_NEAR(r.total[0], firstOrder, 2e-3 * firstOrder);
    }
}

} // namespace equation_step_method_job_test
