// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A PI pressure loop on the supply valve of a dynamic gas vessel, run as a user's batch run
/// ("VQ5 /R"): the valve from a 500 psia supply feeds a vessel held at 70 F whose vapour outlet
/// draws a set molar flow, and the controller moves the valve to hold the vessel's pressure. The
/// loop answers in seconds (its gain, the pressure the valve's flow moves per minute per psia of
/// error, is several per minute), far within the run's steps: in the flow-driven and the
/// equation-based modes at steps of 0.5 to 5 min the vessel settles at its set point, never above
/// its supply, the valve passing the draw at the opening its equation gives between the supply
/// and the vessel's printed pressure. A level loop on a water vessel's inlet valve of the same
/// kind settles at its level.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace supply_valve_loop_test {

using SupplyValveLoop = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The gas's compressibility at 70 F and P [psia] by a Peng-Robinson calculation written here.
double compressibility(const tav::test::cubic::Component& c, double P)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({c}, {{0.0}}, true);
    cubic::Vec lnphi;
    double Z = 0.0;
    pr.lnphi({1.0}, 529.67 / 1.8, P * cubic::PaPerPsia, 1, lnphi, Z);
    return Z;
}

/// The gas valve's flow [lb/h] per unit flow fraction of its characteristic from 500 psia at
/// 70 F into P2 [psia]: Cv 30, FL 0.98, G = M / 28.97 to air, the inlet's compressibility Z;
/// choked beyond the drop 0.5 FL^2 P1, W = 2.8 FL P1 Cv sqrt(G 520 / (T Z)), below it
/// W = 3.22 Cv sqrt(dP (P1 + P2) G 520 / (T Z)).
double perFraction(const tav::test::cubic::Component& c, double P2)
{
    const double P1 = 500.0, Cv = 30.0, FL = 0.98;
    const double gas = c.M / 28.97 * 520.0 / (529.67 * compressibility(c, P1));
    const double dP = P1 - P2;
    return dP >= 0.5 * FL * FL * P1 ? 2.8 * FL * P1 * Cv * std::sqrt(gas)
                                    : 3.22 * Cv * std::sqrt(dP * (P1 + P2) * gas);
}

struct Case
{
    const char* name;
    const char* job;
    const tav::test::cubic::Component* gas;
    double draw;     ///< lbmol/h, the vessel's vapour outlet
    double setPoint; ///< psia
    bool linear;     ///< the valve's characteristic (else equal percentage, R 10)
};

// The vessel: 3 ft x 6 ft with its heads, 42.41 ft3, charged with 3 lbmol. Each supply (stream
// 1) carries the draw, so that the valve starts at the opening that passes it. Nitrogen to 200
// psia: the valve choked (259.9 psia its choke pressure); to 480 psia near the supply, not choked
// and passing its flow at a 20 psi drop. Methane, an equal-percentage valve, to 300 psia.
const Case cases[] = {
    {"nitrogen choked",
     "stream 1 T 70F P 500psia flows 50\n"
     "unit 1 CVAL in 1 out 2 set 2=30 4=1 10=3\n"
     "unit 2 DVSL in 2 out 3 4 set 2=3 23=70F 16=3 17=6 19=3 32=0 33=50 26=7\n"
     "unit 3 PIDC set 2=100 3=5 4=0 6=200 7=1 9=1 10=1 11=2 13=42 25=0 "
     "26=400 27=4 28=20 18=1\n",
     &tav::test::cubic::Nitrogen, 50.0, 200.0, true},
    {"nitrogen near its supply",
     "stream 1 T 70F P 500psia flows 50\n"
     "unit 1 CVAL in 1 out 2 set 2=30 4=1 10=3\n"
     "unit 2 DVSL in 2 out 3 4 set 2=3 23=70F 16=3 17=6 19=3 32=0 "
     "33=50 26=7\n"
     "unit 3 PIDC set 2=100 3=5 4=0 6=480 7=1 9=1 10=1 11=2 13=42 "
     "25=0 26=600 27=4 28=20 18=1\n",
     &tav::test::cubic::Nitrogen, 50.0, 480.0, true},
    {"methane, equal percentage",
     "stream 1 T 70F P 500psia flows 400\n"
     "unit 1 CVAL in 1 out 2 set 2=30 4=0 10=3\n"
     "unit 2 DVSL in 2 out 3 4 set 2=3 23=70F 16=3 17=6 19=3 32=0 "
     "33=400 26=7\n"
     "unit 3 PIDC set 2=50 3=5 4=0 6=300 7=1 9=1 10=1 11=2 13=42 "
     "25=0 26=400 27=4 28=20 18=1\n",
     &tav::test::cubic::Methane, 400.0, 300.0, false},
};

TEST_F(SupplyValveLoop, SettlesAtItsSetPointAtAnyStep)
{
    for (const Case& c : cases) {
        const std::string components =
            c.gas == &tav::test::cubic::Nitrogen ? "nitrogen" : "methane";
        double first = 0.0; // the opening of the first run, which the others meet within 1 %
        for (const char* mode : {"dynamic", "dynamic equation"}) {
            for (const char* step : {"0.5", "1", "2", "5"}) {
                SCOPED_TRACE(std::string(c.name) + ", " + mode + ", step " + step);
                const int rc = runProgramFresh("components " + components + "\nmodel PR PR\n" +
                                               c.job + "charge 2 T 70F P 150psia flows 3\n" + mode +
                                               "\nsegment 120 step " + step + "\n");
                std::string report, summary;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
                ASSERT_EQ(rc, 0) << log << summary;
                EXPECT_EQ(summary.find("Error"), std::string::npos) << summary;
                EXPECT_EQ(summary.find("no machine raises it"), std::string::npos) << summary;
                const double P = reported(report, "Vessel pressure reached  psia");
                EXPECT_NEAR(P, c.setPoint, 1e-4 * c.setPoint);
                EXPECT_NEAR(reported(report, "Measured value"), P, 1e-3);
                // The valve passes the draw: lbmol/h times the molecular weight.
                const double W = c.draw * c.gas->M;
                const double valveFlow = reported(report, "Mass flow through the valve  lb/h");
                EXPECT_NEAR(valveFlow, W, 1e-3 * W);
                // At the printed opening the valve's equation passes that flow between the supply
                // and the printed pressure: the linear valve's flow fraction is its opening, the
                // equal-percentage one's 10^(x - 1).
                const double fraction = W / perFraction(*c.gas, P);
                const double expected =
                    c.linear ? 100.0 * fraction : 100.0 * (1.0 + std::log10(fraction));
                const double opening = reported(report, "Valve position, per cent");
                EXPECT_NEAR(opening, expected, c.linear ? 5e-3 * expected : 0.3);
                if (first == 0.0)
                    first = opening;
                EXPECT_NEAR(opening, first, 0.01 * first);
            }
        }
    }
}

// A level loop of the same kind: water at 100 F fed through a linear valve of Cv 20 from 100 psia
// into a vessel 2 ft across held at 50 psia and drawn 2000 lb/h, its level held at 5 ft (band
// 10 % over 0 to 10 ft): the loop answers in about 0.17 min. At the set point the valve passes
// the draw, W = 500 Cv x sqrt(G dP) with G = 62.00 / 62.43 (water at 100 F, 62.00 lb/ft3 in the
// steam tables) and dP = 50 psi: x = 2000 / 70475 = 2.838 %.
TEST_F(SupplyValveLoop, LevelSettlesAtItsSetPointAtAnyStep)
{
    const double expected = 100.0 * 2000.0 / (500.0 * 20.0 * std::sqrt(62.00 / 62.43 * 50.0));
    for (const char* mode : {"dynamic", "dynamic equation"}) {
        for (const char* step : {"0.5", "2", "5"}) {
            SCOPED_TRACE(std::string(mode) + ", step " + step);
            const int rc = runProgramFresh(
                std::string("components water\nsteamtables\nstream 1 T 100F P 100psia flows kg/h "
                            "2000\nunit 1 CVAL in 1 out 2 set 2=20 4=1 10=3 25=1\n"
                            "unit 2 DVSL in 2 out 3 4 set 2=3 23=100F 65=1 6=50 16=2 17=10 19=3 "
                            "32=0 33=0 26=1 29=2000\n"
                            "charge 2 level T 100F P 50psia vf 0 flows 30\n"
                            "unit 3 PIDC set 2=10 3=5 4=0 6=5 7=1 9=1 10=1 11=2 13=43 25=0 26=10 "
                            "27=4 28=20 18=1\n") +
                mode + "\nsegment 300 step " + step + "\n");
            std::string report, summary;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
            ASSERT_EQ(rc, 0) << log << summary;
            EXPECT_EQ(summary.find("Error"), std::string::npos) << summary;
            EXPECT_NEAR(reported(report, "Liquid level  ft"), 5.0, 1e-3);
            EXPECT_NEAR(reported(report, "Mass flow through the valve  lb/h"), 2000.0, 2.0);
            EXPECT_NEAR(reported(report, "Valve position, per cent"), expected, 3e-3 * expected);
        }
    }
}

} // namespace supply_valve_loop_test
