// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel of gas (15.708 ft3, 2 ft x 5 ft with flat heads) held at 100 F, charged with
/// methane at 100 psia and fed nitrogen at the rate its vapour outlet draws, run as a user's batch
/// run ("VQ5 /R") for 10 min in steps from far below to twice the holdup's time constant
/// (n0 / F, 2.5 min): the holdup keeps its n0 and its nitrogen share rises as 1 - exp(-t / tau),
/// so the outlet carries over the last step of length D the mean of that share over it,
/// F (1 - tau / D (exp(-(10 - D) / tau) - exp(-10 / tau))), whatever the step. A draw taken at
/// the step's start composition over a step longer than the time constant carries more methane
/// than the holdup has and the share swings with the step.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace dynamic_vessel_sub_step_test {

using DynamicVesselSubStep = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

TEST_F(DynamicVesselSubStep, DrawsFollowTheHoldupWithinLongSteps)
{
    namespace cubic = tav::test::cubic;
    // Nitrogen and methane (Tc K, Pc Pa, acentric factor, molar mass g/mol), interaction 0.03.
    const cubic::Eos pr({{126.2, 3.394e6, 0.039, 28.013}, {190.56, 4.599e6, 0.011, 16.043}},
                        {{0.0, 0.03}, {0.03, 0.0}}, true);
    constexpr double Ft3 = 0.028316847, Lbmol = 453.59237, Psia = 6894.757;
    const double T = (100.0 + 459.67) / 1.8; // K
    const double V = M_PI * 1.0 * 1.0 * 5.0; // ft3
    const cubic::Vec methane {0.0, 1.0};
    const double n0 = V * Ft3 * pr.density(methane, T, 100.0 * Psia) / 16.043e-3 / Lbmol;
    const double F = 6.3, tau = n0 / F * 60.0, end = 10.0; // lbmol/h, min, min
    EXPECT_NEAR(tau, 2.5, 0.05);
    // The holdup at 10 min: n0 with the nitrogen share 1 - exp(-10 / tau).
    const double y = 1.0 - std::exp(-end / tau);
    const cubic::Vec mix {y, 1.0 - y};
    cubic::Vec lnf;
    const double pEnd = pr.atVolume(mix, T, V / n0 * Ft3 / Lbmol, lnf) / Psia;
    struct Case
    {
        const char* step;
        double D; ///< the step [min]
    };
    const Case cases[] = {{"0.01", 0.01}, {"0.1", 0.1}, {"1", 1.0}, {"5", 5.0}};
    char set[120];
    std::snprintf(set, sizeof set, "2=3 23=100F 32=0 33=%.6g", F);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const int rc = runProgramFresh(
            std::string("components nitrogen methane\nmodel PR PR\n"
                        "stream 1 T 100F P 500psia flows 6.3 0\n"
                        "unit 1 DVSL in 1 out 2 3 set 16=2ft 17=5ft 19=3 26=7 ") +
            set + "\ncharge 1 T 100F P 100psia vf 1 flows 0 1\ndynamic\nsegment 10 step " + c.step +
            "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        const double mean =
            F * (1.0 - tau / c.D * (std::exp(-(end - c.D) / tau) - std::exp(-end / tau)));
        // The vapour outlet (stream 2) in the component table: its nitrogen flow, lbmol/h.
        const std::size_t row = report.find("\nNitrogen ", report.find("Vapor fraction"));
        ASSERT_NE(row, std::string::npos) << report;
        double fed = 0.0, drawn = 0.0;
        ASSERT_EQ(std::sscanf(report.c_str() + row + 9, "%lf %lf", &fed, &drawn), 2) << report;
        EXPECT_NEAR(drawn, mean, 0.01 * mean);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), pEnd, 2e-3 * pEnd);
        // A step above a tenth of the time constant says in how many internal steps it was
        // taken.
        EXPECT_EQ(summary.find("internal steps") != std::string::npos, c.D > 0.1 * tau) << summary;
    }
}

TEST_F(DynamicVesselSubStep, AJacketWarmsTheHoldupTowardItsUtilityWhateverTheStep)
{
    // 100 lbmol of water (1801.5 lb) at 60 F in a closed vessel heated through its jacket (UA
    // 100 x 10 = 1000 Btu/(h F)) by a utility of 1e6 lbmol/h at 200 F, which keeps its
    // temperature: T(t) = 200 - 140 exp(-UA t / (M cp)) with cp 1.0 Btu/(lb F) (steam tables,
    // 60-160 F), 153.9 F at 2 h, the heat 1801.5 (153.9 - 60) = 0.169 MMBtu. One step of the
    // whole 2 h is taken in internal steps below the jacket's time constant, so that the duty of
    // the step's start does not carry the water past the utility's 200 F.
    const double T = 200.0 - 140.0 * std::exp(-1000.0 * 2.0 / 1801.5);
    for (const char* step : {"1", "120"}) {
        SCOPED_TRACE(step);
        const int rc = runProgramFresh(
            std::string("components water\nmodel PR PR\nsteamtables\n"
                        "stream 1 T 60F P 14.7psia flows 0\n"
                        "stream 2 T 200F P 100psia flows 1e6\n"
                        "unit 1 DVSL in 1 2 out 3 4 5 set 2=2 4=100 5=10 16=3 17=6 26=7 32=0 33=0\n"
                        "charge 1 level T 60F P 14.7psia vf 0 flows 100\n"
                        "dynamic\nsegment 120 step ") +
            step + "\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), T, 1.0);
        EXPECT_NEAR(reported(report, "Heat added since time zero  MMBtu"),
                    1801.5 * (T - 60.0) * 1e-6, 0.003);
    }
}

} // namespace dynamic_vessel_sub_step_test
