// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed dynamic vessel held at its temperature (thermal mode 3), fed nothing and drawing
/// nothing, as a user's run takes it (tavjob, then "VQ5 /R"), in both dynamic modes. Held at the
/// temperature it was charged at, a mixture's holdup stands still: nothing moves its amounts,
/// its volume or its temperature, so its state and its internal energy stay and its duty is
/// none, at every step. Held at a new temperature it reaches it in its first step, taking the
/// rise of its internal energy: the enthalpy change of the charge between the two states, by a
/// steady drum's flash of it, less the vessel's volume times the pressure's rise.
#include "platform/Files.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/RecordedHistories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace held_still_vessel_test {

using HeldStillVessel = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The job's components, models and options, and a charge that half fills the closed 4 ft x
/// 10 ft vessel and one that fills it (the C3/C4/C5 liquid compressed to fit it).
struct Mixture
{
    const char* name;
    const char* head;
    const char* half;
    const char* full;
};

const Mixture Mixtures[] = {
    {"C3/C4/C5", "components propane n-butane n-pentane\nmodel PR PR\n", "10 10 10", "30 30 30"},
    {"ethanol/water", "components ethanol water\nmodel NRTL LATE\n", "30 30", "112 112"},
    {"n-hexane/water, two liquids", "components n-hexane water\nmodel PR PR\nthreephase\n", "30 30",
     "58 58"},
};

/// The closed vessel of the mixture's charge `flows` at 100 F, held at heldF for an hour in
/// steps of `step` minutes, in the equation-based mode where `equation`.
std::string heldVessel(const Mixture& m,
                       const std::string& flows,
                       double heldF,
                       const std::string& step,
                       bool equation)
{
    std::string none;
    for (std::size_t i = 0; i < flows.size(); ++i)
        if (flows[i] != ' ' && (i == 0 || flows[i - 1] == ' '))
            none += "0 ";
    return std::string(m.head) + "stream 1 T 100F P 300psia flows " + none +
           "\nunit 1 DVSL in 1 out 2 3 set 2=3 23=" + std::to_string(heldF + 459.67) +
           " 15=1 16=4 17=10 26=7 32=0 33=0\ncharge 1 level T 100F P 300psia flows " + flows +
           (equation ? "\ndynamic equation\n" : "\ndynamic\n") + "segment 60 step " + step + "\n";
}

// Every mixture, half full and full, in steps of 0.5, 1 and 30 min in both modes: the run ends
// normally, the vessel prints a duty of 0 and no heat added (a line it leaves out at none), and
// each record of the hour holds the charge's state and no heat: each component's holdup, the sum
// of its phases', to a part in a million, and its pressure too; the full vessel's compressed
// liquid, whose pressure a part in ten thousand of its volume moves by some 10 %, to two parts in
// ten thousand (the charge's 3099.68 psia is 3100.12 from the first step on). Before, the duty's
// judgement of the holdup's rounding failed the step ("its heat duty is not calculated") where
// only a pure component ran.
TEST_F(HeldStillVessel, StandsStillWithNoDuty)
{
    for (const Mixture& m : Mixtures)
        for (const char* flows : {m.half, m.full})
            for (const char* step : {"0.5", "1", "30"})
                for (const bool equation : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << m.name << ", charge " << flows << ", steps of " << step
                                 << " min" << (equation ? ", equation-based" : ""));
                    const int rc = runProgramFresh(heldVessel(m, flows, 100.0, step, equation));
                    std::string report;
                    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
                    EXPECT_EQ(rc, 0) << log;
                    EXPECT_EQ(report.find("not calculated"), std::string::npos) << log;
                    EXPECT_EQ(reported(report, "Heat duty  MMBtu/h"), 0.0);
                    // (A vessel that took no heat prints none added.)
                    const double added = reported(report, "Heat added since time zero  MMBtu");
                    EXPECT_TRUE(std::isnan(added) || added == 0.0) << added;
                    EXPECT_NEAR(reported(report, "Vessel temperature  F"), 100.0, 1e-3);
                    const auto h = tav::test::vesselRecords(1);
                    ASSERT_GE(h.size(), 2u);
                    const auto& first = h.front();
                    EXPECT_NEAR(h.back().hours, 1.0, 1e-4);
                    for (const auto& r : h) {
                        EXPECT_NEAR(r.values[1], first.values[1],
                                    (flows == m.full ? 2e-4 : 1e-6) * first.values[1])
                            << r.hours << " h";
                        EXPECT_EQ(r.values[11], 0.0f) << r.hours << " h";
                        for (int i = 0; i < 3; ++i)
                            EXPECT_NEAR(r.total(i), first.total(i), 1e-6 * first.total(i))
                                << r.hours << " h, component " << i;
                    }
                }
}

// The C3/C4/C5 charge at 100 F held at 120 F: the heat added over the hour is its internal
// energy's rise, Q = H(120 F, P2) - H(100 F, P1) - V (P2 - P1) with 1 psia ft3 = 144 / 778.169
// Btu, P1 and P2 the pressures of its first and last records (the charge's and the one that
// holds it in the vessel at 120 F) and H the charge's enthalpy at those states by a steady
// drum (FLAS, mode 2) that takes it, a hundred times the charge an hour for the report's
// digits, from one state to the other. Charged 10 lbmol of each (a third full) and 20 (seven
// tenths), in both modes and at steps of 0.5 and 30 min, within 0.8 % of the heat; its duty ends at
// 0. (The vessel's liquid is one state with the volume it holds, whose enthalpy moves a little
// apart from the stream's with temperature: 23778 Btu against the drum's 23666 Btu for 10/10/10,
// the heat added then 23166 Btu against the hand's 23054, printed 0.0232 MMBtu.)
TEST_F(HeldStillVessel, HeldAtANewTemperatureTakesItsInternalEnergysRise)
{
    const Mixture& m = Mixtures[0];
    for (const char* flows : {"10 10 10", "20 20 20"})
        for (const char* step : {"0.5", "30"})
            for (const bool equation : {false, true}) {
                SCOPED_TRACE(testing::Message() << "charge " << flows << ", steps of " << step
                                                << " min" << (equation ? ", equation-based" : ""));
                ASSERT_EQ(runProgramFresh(heldVessel(m, flows, 120.0, step, equation)), 0) << log;
                std::string report;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
                const double V = reported(report, "Vessel volume  ft3");
                const double added = reported(report, "Heat added since time zero  MMBtu");
                EXPECT_EQ(reported(report, "Heat duty  MMBtu/h"), 0.0);
                EXPECT_NEAR(reported(report, "Vessel temperature  F"), 120.0, 1e-3);
                const auto h = tav::test::vesselRecords(1);
                ASSERT_GE(h.size(), 2u);
                const double P1 = h.front().values[1], P2 = h.back().values[1];
                // The drum cools the charge, a hundred times over, from the end's state to the
                // start's: its duty is -100 (H2 - H1).
                const std::string hundred =
                    std::string(flows) == "10 10 10" ? "1000 1000 1000" : "2000 2000 2000";
                ASSERT_EQ(runProgramFresh(std::string(m.head) + "stream 1 T 120F P " +
                                          std::to_string(P2) + " flows " + hundred +
                                          "\nunit 1 FLAS in 1 out 2 3 set 2=2 3=559.67 4=" +
                                          std::to_string(P1) + "\n"),
                          0)
                    << log;
                std::string drum;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", drum)) << log;
                const double dH = -reported(drum, "Heat duty  MMBtu/h") / 100.0; // MMBtu
                const double hand = dH - V * (P2 - P1) * 144.0 / 778.169 / 1e6;
                EXPECT_GT(hand, 0.0);
                EXPECT_NEAR(added, hand, 0.008 * hand)
                    << P1 << " to " << P2 << " psia, the records' holdup " << h.front().values[7]
                    << " to " << h.back().values[7] << " Btu, the drum's " << dH << " MMBtu";
            }
}

} // namespace held_still_vessel_test
