// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The states a dynamic vessel prints, run as a user's batch run ("VQ5 /R"): a closed vessel its
/// vapour outlet empties holds nothing (no pressure, no temperature); a solid charged into a gas
/// vessel stays a solid beside the gas; a steady run's vessel held at its temperature prints the
/// duty that takes and its volume; and a liquid below its melting point is refused by name.
#include "engine/records.h"
#include "engine/recstore.h"
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_states_test {

using DynamicVesselStates = tav::test::JobRun;

/// The number printed after label in the text, NaN where it is not there.
double reported(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nan("");
    try {
        return std::stod(text.substr(at + label.size()));
    } catch (...) {
        return std::nan("");
    }
}

/// The values of the report's row that starts with label, one per stream column.
std::vector<double> row(const std::string& report, const std::string& label)
{
    std::vector<double> values;
    const std::size_t at = report.find("\n" + label);
    if (at == std::string::npos)
        return values;
    const std::size_t end = report.find('\n', at + 1);
    std::string rest = report.substr(at + 1 + label.size(), end - at - 1 - label.size());
    std::size_t used = 0;
    while (true) {
        try {
            values.push_back(std::stod(rest, &used));
        } catch (...) {
            break;
        }
        rest = rest.substr(used);
    }
    return values;
}

constexpr double Ft3 = 0.028316847, Lbmol = 453.59237, Psia = 6894.757;

TEST_F(DynamicVesselStates, VesselItsVapourOutletEmptiesHoldsNothing)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({{126.2, 3.394e6, 0.039, 28.013}}, {{0.0}}, true);
    // 2 ft across, 5 ft between its 2:1 heads, each pi D^3 / 24.
    const double V = M_PI * (1.0 * 1.0 * 5.0 + 8.0 / 12.0); // ft3
    struct Case
    {
        const char* name;
        const char* psia; ///< the charge's pressure
        const char* draw; ///< the vapour outlet's flow type and flow
        const char* step; ///< the run's step [min]
        double chargeP;
        bool frozen; ///< a step ends below nitrogen's triple point, refused by name
    };
    // A gas charged at 80 F into the 17.8 ft3 vessel, drawn at 1 lbmol/h or 300 lb/h for an
    // hour: the 0.618 (or 6.157) lbmol held leave within the hour, and nothing is fed. The
    // closed vessel expands what it holds without heat: in 1-min steps the step ending at 37 min
    // leaves 0.0015 lbmol, which by the ideal gas's isentrope would be at 539.67 x (0.0015 /
    // 0.618)^0.4 = 48 R, far below nitrogen's triple point, 63.15 K (113.67 R), where it is a
    // solid: that state is refused by name. Steps of 5 min pass by it to the empty vessel.
    const Case cases[] = {
        {"mole draw", "200psia", "32=0 33=1", "60", 200.0, false},
        {"mass draw", "2000psia", "32=1 33=300", "60", 2000.0, false},
        {"mole draw, steps of 5 min", "200psia", "32=0 33=1", "5", 200.0, false},
        {"mole draw, steps of 1 min", "200psia", "32=0 33=1", "1", 200.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string state = std::string(" T 80F P ") + c.psia;
        const int rc = runProgramFresh(
            "components nitrogen\nmodel PR PR\nstream 1" + state +
            " flows 0\nunit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=2 17=5 26=7 " + c.draw +
            "\ncharge 1" + state + " vf 1 flows 1\ndynamic\nsegment 60 step " + c.step + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        if (c.frozen) {
            EXPECT_EQ(rc, 1) << summary;
            EXPECT_NE(summary.find("Dynamic vessel 1: its holdup at 37 min is a liquid of"),
                      std::string::npos)
                << summary;
            EXPECT_NEAR(reported(summary, "its melting point of "), 113.67, 0.2) << summary;
            continue;
        }
        ASSERT_EQ(rc, 0) << log;
        EXPECT_NE(summary.find("Dynamic vessel 1 is empty at "), std::string::npos) << summary;
        EXPECT_NEAR(reported(report, "Vessel volume  ft3"), V, 0.01 * V);
        // In one step all it held left through the vapour outlet over the hour: by a separate
        // Peng-Robinson equation, the charge at 80 F.
        if (std::string(c.step) == "60") {
            const double T = (80.0 + 459.67) / 1.8;
            const double n0 = V * Ft3 * pr.density({1.0}, T, c.chargeP * Psia) / 28.013e-3 / Lbmol;
            // (The closed liquid outlet of the emptied vessel has no state: its column reads
            // "not calculated", where the row's values end.)
            const std::vector<double> flows = row(report, "Molar flow lbmol/h");
            ASSERT_EQ(flows.size(), 2u) << report;
            EXPECT_NEAR(flows[1], n0, 2e-3 * n0);
        }
        // Empty, it holds no gas: no pressure, and no temperature to print.
        EXPECT_EQ(reported(report, "Light-liquid holdup  lbmol"), 0.0);
        EXPECT_EQ(reported(report, "Vessel pressure reached  psia"), 0.0) << report;
        EXPECT_NE(report.find("Vessel temperature  F  not calculated"), std::string::npos)
            << report;
    }
}

// 1 lbmol of nitrogen charged with 10 lbmol of NaCl(s) at 80 F into the closed 17.8 ft3 vessel,
// then given 10000 Btu over an hour. The salt is a solid beside the gas: 10 x 58.443 = 584.43 lb
// at 2165 kg/m3 (135.16 lb/ft3) take 4.324 ft3, and the gas the other 13.478 ft3, at the pressure
// that puts 1 lbmol there. The heat warms the gas (cv 4.97 Btu/lbmol F) and the salt (cp
// 50.5 J/mol K, 12.07 Btu/lbmol F): 10000 / (4.97 + 120.7) = 79.6 F, to 159.6 F, where the gas
// pressure rises with its temperature at its fixed volume.
TEST_F(DynamicVesselStates, SolidChargedWithAGasIsASolidBesideIt)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({{126.2, 3.394e6, 0.039, 28.013}}, {{0.0}}, true);
    const double V = M_PI * (1.0 * 1.0 * 5.0 + 8.0 / 12.0); // ft3
    const double solid = 10.0 * 58.443 / 135.16;            // ft3
    // The nitrogen's pressure [psia] in the room the salt leaves, at T [F].
    const auto pressure = [&](double tF) {
        cubic::Vec lnf;
        return pr.atVolume({1.0}, (tF + 459.67) / 1.8, (V - solid) * Ft3 / Lbmol, lnf) / Psia;
    };
    ASSERT_EQ(runProgramFresh("components nitrogen NaCl(s)\nsolids NaCl(s)\nmodel PR PR\n"
                              "stream 1 T 80F P 500psia flows 0 0\n"
                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=10000 16=2 17=5 32=0 33=0 26=7\n"
                              "charge 1 level T 80F P 300psia flows 1 10\n"
                              "dynamic\nsegment 60 step 60\n"),
              0)
        << log;
    std::string said, report;
    ASSERT_TRUE(tav::readFile(home.path() + "/tavjob.log", said));
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    // tavjob places the gas at the pressure that holds the 1 lbmol beside the salt.
    const double start = reported(said, "the vessel starts with the 1 lbmol charged at ");
    EXPECT_NEAR(start, pressure(80.0), 0.005 * pressure(80.0)) << said;
    EXPECT_NEAR(reported(report, "Highest pressure reached  psia"), pressure(159.6),
                0.01 * pressure(159.6));
    EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), 10.0, 1e-3);
    EXPECT_NEAR(reported(report, "Light-liquid volume  ft3"), solid, 0.01 * solid);
    const double tF = reported(report, "Vessel temperature  F");
    EXPECT_NEAR(tF, 159.6, 2.0);
    // Heated, the closed gas's pressure rises, never falls.
    EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), pressure(tF),
                0.005 * pressure(tF));
    EXPECT_GT(reported(report, "Vessel pressure reached  psia"), start);
}

// A gas charge given by its composition (amounts adding up to 1) fills the vessel at the charge's
// state, and tavjob names the pressure at which 1 lbmol would fill it only where 1 lbmol is a gas
// there. Nitrogen at 80 F in 17.80 ft3: a gas at the pressure of a separate Peng-Robinson
// equation. Water at 400 F in 14.66 ft3 (2 ft x 4 ft, 2:1 heads): 1 lbmol as an ideal gas would
// be at 10.7316 x 859.67 / 14.66 = 629 psia, far above its vapour pressure there, 247.3 psia
// (steam tables): it is vapour and liquid, at no pressure a gas. The vessel itself starts with
// its volume of steam at 400 F and 50 psia, 10.065 ft3/lb: 14.661 / 10.065 / 18.015 = 0.08086
// lbmol.
TEST_F(DynamicVesselStates, ChargeNoteNamesOnlyAGasThatIsOne)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({{126.2, 3.394e6, 0.039, 28.013}}, {{0.0}}, true);
    cubic::Vec lnf;
    const double nitrogenV = M_PI * (5.0 + 8.0 / 12.0), waterV = M_PI * (4.0 + 8.0 / 12.0);
    struct Case
    {
        const char* component;
        const char* state;
        const char* length;
        double fills;  ///< psia at which 1 lbmol fills the vessel as a gas; NaN: at none
        double starts; ///< lbmol the vessel starts with
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"nitrogen\nmodel PR PR\n", "T 80F P 200psia", "5",
         pr.atVolume({1.0}, 539.67 / 1.8, nitrogenV * Ft3 / Lbmol, lnf) / Psia,
         nitrogenV * Ft3 * pr.density({1.0}, 539.67 / 1.8, 200.0 * Psia) / 28.013e-3 / Lbmol},
        {"water\nmodel PR PR\nsteamtables\n", "T 400F P 50psia", "4", nan,
         waterV / 10.065 / 18.015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        ASSERT_EQ(runProgramFresh(std::string("components ") + c.component + "stream 1 " + c.state +
                                  " flows 0\nunit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=2 " +
                                  "17=" + c.length + " 26=7 32=0 33=0\ncharge 1 " + c.state +
                                  " vf 1 flows 1\ndynamic\nsegment 1 step 1\n"),
                  0)
            << log;
        std::string said;
        ASSERT_TRUE(tav::readFile(home.path() + "/tavjob.log", said));
        EXPECT_NEAR(reported(said, "so the vessel starts with "), c.starts, 1e-3 * c.starts)
            << said;
        const double fills = reported(said, "(1 lbmol would fill the vessel at ");
        if (std::isnan(c.fills)) {
            EXPECT_TRUE(std::isnan(fills)) << said;
            EXPECT_NE(said.find("1 lbmol would not fill the vessel as a gas"), std::string::npos)
                << said;
        } else {
            EXPECT_NEAR(fills, c.fills, 0.003 * c.fills) << said;
        }
    }
}

// A steady run's vessel held at 250 F and 20 psia, fed 100 lbmol/h of water at 60 F and 60 psia:
// it boils and superheats the feed, 1801.5 lb/h from 28.26 Btu/lb (the liquid at 60 F, 28.08,
// compressed by v dP = 0.01604 x 59.7 x 144 / 778.17 = 0.18) to 1167.1 (steam at 20 psia and
// 250 F, its saturation at 227.96 F, 1156.3, and 22 F at 0.49 Btu/lb F): 2.0516 MMBtu/h, the
// duty it prints. Its volume is its shape's, 3 ft x 6 ft with 2:1 heads: pi (1.5^2 x 6 + 27 / 12)
// = 49.48 ft3, all vapour space without a level.
TEST_F(DynamicVesselStates, SteadyVesselHeldAtItsTemperaturePrintsItsDuty)
{
    ASSERT_EQ(runProgramFresh("components water\nmodel PR PR\nsteamtables\n"
                              "stream 1 T 60F P 60psia flows 100\n"
                              "unit 1 DVSL in 1 out 2 3 set 2=3 23=250F 6=20 16=3 17=6 26=7 "
                              "32=0 33=100\n"),
              0)
        << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const double duty = reported(report, "Heat duty  MMBtu/h");
    EXPECT_NEAR(duty, 2.0516, 0.01 * 2.0516) << report;
    // The vessel's first law: its duty is what its outlets carry above its feed.
    const std::vector<double> H = row(report, "Enthalpy MMBtu/h");
    ASSERT_EQ(H.size(), 3u) << report;
    EXPECT_NEAR(duty, H[1] + H[2] - H[0], 1e-3 * duty);
    const double V = M_PI * (1.5 * 1.5 * 6.0 + 27.0 / 12.0);
    EXPECT_NEAR(reported(report, "Vessel volume  ft3"), V, 1e-3 * V);
    EXPECT_NEAR(reported(report, "Vapour-space volume  ft3"), V, 1e-3 * V);
}

// A liquid below its melting point is a solid, which no model of the program holds: a closed
// 11.52 ft3 vessel holding 5 lbmol of liquid benzene at 80 F (7.15 ft3 at 54.6 lb/ft3, the rest its
// vapour at 1.9 psia) cooled by 20000 Btu in an hour would reach some 80 - 20000 / (5 x 32.5) F
// (liquid cp 136 J/mol K), far below benzene's melting point, 278.68 K (41.95 F, 501.62 R);
// cooled by 1000 Btu it stays liquid, at 80 - 6.2 = 73.8 F. A vessel held at -160 F holds
// n-hexane below its melting point, 177.83 K (-139.6 F, 320.09 R).
TEST_F(DynamicVesselStates, LiquidBelowItsMeltingPointIsRefusedByName)
{
    struct Case
    {
        const char* name;
        const char* components;
        const char* set;
        const char* flows;
        double meltR; ///< the melting point named; NaN where the holdup stays liquid
        double tF;    ///< the vessel's temperature where it stays liquid
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"benzene cooled below", "benzene", "2=1 3=-20000", "5", 501.62, nan},
        {"benzene cooled a little", "benzene", "2=1 3=-1000", "5", nan, 73.8},
        {"n-hexane held below", "n-hexane nitrogen", "2=3 23=-160F", "5 0.1", 320.09, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string zero = std::string(c.flows).find(' ') != std::string::npos ? "0 0" : "0";
        const int rc =
            runProgramFresh(std::string("components ") + c.components +
                            "\nmodel PR PR\nstream 1 T 80F P 50psia flows " + zero +
                            "\nunit 1 DVSL in 1 out 2 3 set " + c.set +
                            " 16=2 17=3 26=7 32=0 33=0\ncharge 1 level T 80F P 50psia vf 0 flows " +
                            c.flows + "\ndynamic\nsegment 60 step 60\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        if (std::isnan(c.meltR)) {
            EXPECT_EQ(rc, 0) << summary;
            EXPECT_NEAR(reported(report, "Vessel temperature  F"), c.tF, 1.5);
            continue;
        }
        EXPECT_EQ(rc, 1) << summary;
        EXPECT_NE(summary.find("Dynamic vessel 1: its holdup at 60 min is a liquid of"),
                  std::string::npos)
            << summary;
        double melt = reported(summary, "its melting point of ");
        if (std::isnan(melt))
            melt = reported(summary, "(its melting point ");
        EXPECT_NEAR(melt, c.meltR, 0.2) << summary;
        EXPECT_NE(report.find("Vessel temperature  F  not calculated"), std::string::npos)
            << report;
    }
}

// A time delay behind a vessel and a pipe, in a run of one 60-min step. The vessel's liquid
// outlet holds its 50 lbmol of water at that limit, drawing what it is fed (1110.2 lbmol/h) from
// its first moment; at time zero it draws none, and the pipe, 200 ft rising 30 ft, then passes
// nothing at 100 - 62.38 x 30 / 144 = 87.00 psia (the static head alone). The delay's history
// starts there, at time zero, as behind a feed: a delay of the whole run gives that state, one of
// half the run the mean of it and the pipe's outlet at the step's end (linear between the two
// steps around 30 min).
TEST_F(DynamicVesselStates, DelayBehindAVesselAndAPipeFillsInOneStep)
{
    const double headless = 100.0 - 62.38 * 30.0 / 144.0; // psia
    for (const char* delay : {"60", "30"}) {
        SCOPED_TRACE(delay);
        ASSERT_EQ(runProgramFresh(std::string("components water\nmodel PR PR\nsteamtables\n"
                                              "stream 1 T 60F P 120psia flows 1110.2\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=0 6=100 16=3 17=6 "
                                              "26=5 68=50\n"
                                              "unit 2 PIPE in 3 out 4 set 2=2 3=2.067 5=200 "
                                              "6=0.00015 7=30\nunit 3 DLAY in 4 out 5 set 2=") +
                                  delay +
                                  "\ncharge 1 level T 60F P 100psia vf 0 flows 50\n"
                                  "dynamic\nsegment 60 step 60\n"),
                  0)
            << log;
        SBUFFER pipe {}, delayed {};
        ASSERT_EQ(Get_Stream_Rec(&pipe, 4), 0);
        ASSERT_EQ(Get_Stream_Rec(&delayed, 5), 0);
        ASSERT_FALSE(streamNotCalculated(delayed));
        EXPECT_NEAR(pipe.total_flow, 1110.2, 1e-4 * 1110.2);
        const double w = std::string(delay) == "60" ? 0.0 : 0.5;
        EXPECT_NEAR(delayed.total_flow, w * pipe.total_flow, 1e-4 * 1110.2);
        EXPECT_NEAR(delayed.pressure, (1.0 - w) * headless + w * pipe.pressure, 0.05);
    }
}

} // namespace dynamic_vessel_states_test
