// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The cubic interaction parameters of a job's own `kij` lines against the program's built-in
/// pair rules, through flash drums of jobs written by tavjob and run by "VQ5 <job> /R": a pair
/// the job gives keeps the job's value (a zero included), a pair it leaves unset takes the rule's.
/// The vapour of each drum is checked against a separate cubic calculation (testing/
/// IndependentCubic.h) with the job's constants and the pair parameter expected.
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <string>
#include <vector>

namespace interaction_parameter_test {

using tav::test::JobRun;
namespace cubic = tav::test::cubic;

// The constants of the system database (data/components/components.tsv): Tc [K], Pc [Pa],
// acentric factor, molecular weight.
constexpr cubic::Component Methane {190.56, 4.599e6, 0.011, 16.04246};
constexpr cubic::Component Hydrogen {33.19, 1.313e6, -0.215993, 2.01588};
constexpr cubic::Component Hexane {507.6, 3.025e6, 0.297, 86.17536};
constexpr cubic::Component Methylhexane {530.1, 2.73e6, 0.331, 100.202}; // 2-methylhexane

// The built-in rules for pairs that no file gives, worked out for 2-methylhexane (specific
// gravity 0.682411, Tc 530.1 K), which the program's interaction-parameter files do not list:
// methane under Peng-Robinson (SG - 0.6) 0.13333 + 0.02; hydrogen A + B x^3 / (1 + x^3) with
// x = (Tc - 50) / (1000 - Tc) = 1.0217 taken as 1, A = 0.0736, B = 0.58984 under Peng-Robinson
// and A = 0.0067, B = 0.63375 under SRK.
constexpr double MethaneRulePR = (0.682411 - 0.6) * 0.13333 + 0.02;
constexpr double HydrogenRulePR = 0.0736 + 0.58984 / 2.0;
constexpr double HydrogenRuleSRK = 0.0067 + 0.63375 / 2.0;

/// The vapour fraction of an equimolar binary at 300 K and 50 bar with the pair parameter k.
double vapourFraction(const cubic::Component& light,
                      const cubic::Component& heavy,
                      double k,
                      bool pengRobinson)
{
    const cubic::Eos eos({light, heavy}, {{0.0, k}, {k, 0.0}}, pengRobinson);
    const cubic::Eos::Split s = eos.flash({0.5, 0.5}, 300.0, 50.0e5);
    return s.twoPhase ? s.beta : -1.0;
}

using InteractionParameterJob = JobRun;

// Each job flashes four equimolar binaries, 50 and 50 kmol/h at 300 K and 50 bar, in drums at
// their inlet's temperature and pressure: methane and hydrogen each with n-hexane (pairs that the
// program's files list: 0.04 and -0.03 under Peng-Robinson, 0.0374 and none under SRK) and with
// 2-methylhexane (pairs no file lists).
TEST_F(InteractionParameterJob, AJobsOwnPairIsKeptAndTheRulesFillOnlyTheOthers)
{
    const std::string feeds = "components methane hydrogen n-hexane 2-methylhexane\n"
                              "stream 1 T 300K P 50bar flows kmol/h 50 0 50 0\n"
                              "stream 2 T 300K P 50bar flows kmol/h 0 50 50 0\n"
                              "stream 3 T 300K P 50bar flows kmol/h 50 0 0 50\n"
                              "stream 4 T 300K P 50bar flows kmol/h 0 50 0 50\n"
                              "unit 1 FLAS in 1 out 11 21 set 2=2\n"
                              "unit 2 FLAS in 2 out 12 22 set 2=2\n"
                              "unit 3 FLAS in 3 out 13 23 set 2=2\n"
                              "unit 4 FLAS in 4 out 14 24 set 2=2\n";
    struct Case
    {
        const char* name;
        const char* lines;
        bool pengRobinson;
        double k[4]; ///< the pair parameter of each drum's binary
    };
    const Case cases[] = {
        {"PR, the n-hexane pairs given 0",
         "model PR PR\nkij methane n-hexane 0\nkij hydrogen n-hexane 0\n",
         true,
         {0.0, 0.0, MethaneRulePR, HydrogenRulePR}},
        {"SRK, the n-hexane pairs given 0",
         "model SRK SRK\nkij methane n-hexane 0\nkij hydrogen n-hexane 0\n",
         false,
         {0.0, 0.0, 0.0, HydrogenRuleSRK}},
        {"PR, the 2-methylhexane pairs given 0 and 0.01",
         "model PR PR\nkij methane 2-methylhexane 0\nkij hydrogen 2-methylhexane 0.01\n",
         true,
         {0.04, -0.03, 0.0, 0.01}},
    };
    const cubic::Component* light[4] = {&Methane, &Hydrogen, &Methane, &Hydrogen};
    const cubic::Component* heavy[4] = {&Hexane, &Hexane, &Methylhexane, &Methylhexane};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        ASSERT_EQ(runProgram(std::string(c.lines) + feeds), 0) << log;
        for (short u = 0; u < 4; ++u) {
            const double expected = vapourFraction(*light[u], *heavy[u], c.k[u], c.pengRobinson);
            ASSERT_GT(expected, 0.0) << "drum " << u + 1;
            EXPECT_NEAR(stream(short(11 + u)).total_flow / stream(short(1 + u)).total_flow,
                        expected, 1e-4 * expected)
                << "drum " << u + 1 << ", k = " << c.k[u];
        }
    }
    // The issue's pair by hand: 33.80 kmol/h of the 100 as vapour with k = 0 under
    // Peng-Robinson, 35.66 with the methane rule's 0.0284 for n-hexane (SG 0.662664).
    EXPECT_NEAR(vapourFraction(Methane, Hexane, 0.0, true), 0.3380, 0.00005);
    EXPECT_NEAR(vapourFraction(Methane, Hexane, (0.662664 - 0.6) * 0.13333 + 0.02, true), 0.3566,
                0.00005);
}

} // namespace interaction_parameter_test
