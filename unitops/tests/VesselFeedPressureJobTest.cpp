// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel filled by a gas feed, run as a user's batch run ("VQ5 /R"): where its
/// contents rise above the feed's pressure the run says that no machine raises the feed, and
/// where the feed stays above the vessel it says nothing; the vessel's pressure is that of a
/// separate Peng-Robinson equation at its amount, temperature and volume.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

namespace vessel_feed_pressure_test {

using VesselFeedPressure = tav::test::JobRun;

constexpr double PaPerPsia = 6894.757293168361, M3PerFt3 = 0.028316846592;
constexpr double MolPerLbmol = 453.59237;

double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    return at == std::string::npos ? std::nan("") : std::stod(report.substr(at + label.size()));
}

// Nitrogen charged at 100 F and 100 psia into 622.04 ft3 (10.38 lbmol) takes 100 lbmol/h and
// gives 50 lbmol/h for 60 min: 60.38 lbmol at the end, some 690 psia, above a feed at 300 psia
// (warned) and below one at 1000 psia (not warned).
TEST_F(VesselFeedPressure, FeedBelowTheVesselIsNamed)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({{126.2, 3.398e6, 0.037, 28.014}}, {{0.0}}, true);
    const double volume = std::numbers::pi * 9.0 * 20.0 + 2.0 * std::numbers::pi * 216.0 / 24.0;
    double H = 0.0, S = 0.0, Z = 0.0;
    const double T0 = 559.67 / 1.8, P0 = 100.0 * PaPerPsia;
    pr.departure({1.0}, T0, P0, H, S, Z);
    const double n = volume * M3PerFt3 / (Z * 8.314462618 * T0 / P0) / MolPerLbmol + 50.0;
    struct Case
    {
        const char* feed;
        bool warned;
    };
    for (const Case& c : {Case {"300psia", true}, Case {"1000psia", false}}) {
        SCOPED_TRACE(c.feed);
        ASSERT_EQ(runProgramFresh(std::string("components nitrogen\nmodel PR PR\n"
                                              "stream 1 T 100F P ") +
                                  c.feed +
                                  " flows 100\n"
                                  "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=6 17=20 26=7 32=0 "
                                  "33=50\n"
                                  "charge 1 T 100F P 100psia vf 1 flows 1\ndynamic\n"
                                  "segment 60 step 1\n"),
                  0)
            << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        const double T = (reported(report, "Vessel temperature  F") + 459.67) / 1.8;
        const double P = reported(report, "Vessel pressure reached  psia");
        cubic::Vec lnf;
        const double own =
            pr.atVolume({1.0}, T, volume * M3PerFt3 / (n * MolPerLbmol), lnf) / PaPerPsia;
        EXPECT_NEAR(P, own, 0.005 * own) << "the vessel's amount at its temperature and volume";
        EXPECT_GT(P, 300.0);
        const bool said = summary.find("Dynamic vessel 1: the feed stream 1 at 300 psia enters a "
                                       "vessel at ") != std::string::npos &&
                          summary.find("no machine raises it") != std::string::npos;
        EXPECT_EQ(said, c.warned) << summary;
    }
}

// Argon in two 15.9155 ft3 vessels, one at 500 psia and 540 R, the other at 14.7 psia, equalising
// adiabatically through a linear control valve (Cv 2, fully open, a flow scaler) in flow-driven
// steps of 0.5 min. The valve chokes at first and its outlet stands at its choke pressure, later
// at the receiver's pressure as the step began: both below the receiver at the step's end, which
// the flow through the valve, driven by the first vessel, still fills. The run names no feed that
// no machine raises. Separate figures (Peng-Robinson, argon's Tc 150.86 K, Pc 4.898 MPa, omega
// -0.002, ideal-gas cp 5/2 R; amount and internal energy of the pair kept, the first vessel's gas
// expanding isentropically): both at 252.62 psia, -49.12 F and 287.75 F.
// A vessel fed through a valve whose own inlet stands below the vessel (100 psia into 300 psia)
// is still named.
TEST_F(VesselFeedPressure, FeedThroughAValveIsJudgedByTheValvesInlet)
{
    const std::string equalising =
        "components argon\nmodel PR PR\nstream 1 T 540R P 600psia flows 0\n"
        "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=2 17=15.9155 19=3 26=7 32=3\n"
        "unit 2 CVAL in 2 out 4 set 2=2 4=1 20=1 11=100\n"
        "unit 3 DVSL in 4 out 5 6 set 2=1 3=0 16=2 17=15.9155 19=3 26=7 32=0 33=0\n"
        "charge 1 T 540R P 500psia vf 1 flows 1\ncharge 3 T 540R P 14.7psia vf 1 flows 1\n"
        "dynamic\nsegment 120 step 0.5\n";
    const std::string uphill =
        "components argon\nmodel PR PR\nstream 1 T 540R P 100psia flows 10\n"
        "unit 1 CVAL in 1 out 2 set 2=2 4=1 20=2\n"
        "unit 2 DVSL in 2 out 3 4 set 2=1 3=0 16=2 17=15.9155 19=3 26=7 "
        "32=0 33=0\n"
        "charge 2 T 540R P 300psia vf 1 flows 1\ndynamic\nsegment 2 step 1\n";
    for (const auto& [job, warned] : {std::pair {equalising, false}, std::pair {uphill, true}}) {
        SCOPED_TRACE(job);
        ASSERT_EQ(runProgramFresh(job), 0) << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        EXPECT_EQ(summary.find("no machine raises it") != std::string::npos, warned) << summary;
        if (warned) {
            EXPECT_NE(summary.find("Dynamic vessel 2: the feed stream 2 at 100 psia enters a "
                                   "vessel at "),
                      std::string::npos)
                << summary;
            continue;
        }
        const std::string P = "Vessel pressure reached  psia", T = "Vessel temperature  F";
        const std::size_t p = report.find(P), t = report.find(T);
        ASSERT_NE(p, std::string::npos) << report;
        ASSERT_NE(t, std::string::npos) << report;
        double PA = 0, PB = 0, TA = 0, TB = 0;
        ASSERT_EQ(std::sscanf(report.c_str() + p + P.size(), "%lf %lf", &PA, &PB), 2);
        ASSERT_EQ(std::sscanf(report.c_str() + t + T.size(), "%lf %lf", &TA, &TB), 2);
        EXPECT_NEAR(PA, 252.62, 0.3);
        EXPECT_NEAR(PB, 252.62, 0.3);
        EXPECT_NEAR(TA, -49.12, 0.5);
        EXPECT_NEAR(TB, 287.75, 0.5);
    }
}

} // namespace vessel_feed_pressure_test
