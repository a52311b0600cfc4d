// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed dynamic vessel that holds no liquid at time zero, fed liquid n-hexane under a
/// nitrogen pad, its liquid outlet set to draw from the start: run as a user's batch run
/// ("VQ5 /R"), the outlet draws from the feed arriving within each step, so that the holdup
/// follows the mass balance whatever the step, the outlet's stream prints what it drew, and the
/// run says that the outlet found less liquid held than it draws.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace dynamic_vessel_fed_outlet_test {

using DynamicVesselFedOutlet = tav::test::JobRun;

constexpr double PaPerPsia = 6894.757293168361;
constexpr double RPsiaFt3 = 10.731577; // psia ft3 / (lbmol R)

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The molar flow [lbmol/h] of the column-th stream of the report's first stream table.
double streamFlow(const std::string& report, int column)
{
    const std::size_t table = report.find("Stream ID");
    const std::size_t row = report.find("Molar flow lbmol/h", table);
    if (table == std::string::npos || row == std::string::npos)
        return std::nan("");
    std::istringstream in(report.substr(row + 18, 80));
    double v = std::nan("");
    for (int k = 0; k < column; ++k)
        in >> v;
    return v;
}

/// The vapour pressure [psia] of n-hexane at T [F]: Antoine's equation, log10 P[mmHg] = 6.87601 -
/// 1171.17 / (224.41 + t[C]) (published for 245-370 K).
double hexaneVapourPressure(double tF)
{
    const double tC = (tF - 32.0) / 1.8;
    return std::pow(10.0, 6.87601 - 1171.17 / (224.41 + tC)) / 51.71493;
}

// A vertical vessel 3 ft across and 6 ft long (49.48 ft3) padded with nitrogen at 100 F and
// 50 psia (PV/RT: 0.4119 lbmol, 1 % of it hexane, as the pad stream gives), fed 5 lbmol/h of
// liquid n-hexane at 100 F and heated by 20000 Btu/h for 60 min, its liquid outlet set to
// 2 lbmol/h. Hexane held at the end: 0.0041 + 5 - 2 = 3.0041 lbmol, less the hexane in the
// vapour space (its vapour pressure there); the vapour holds the pad's nitrogen with it. What
// left over the hour is what was there and fed less what is held (the vapour by the
// Peng-Robinson equation at the printed state, Tc 126.2 / 507.6 K, Pc 3.398 / 3.025 MPa, w 0.037
// / 0.301): 2 lbmol at 2 lbmol/h. An outlet set to 10 lbmol/h finds less than that held and fed:
// it draws the feed, 5 lbmol/h, and the vessel holds no liquid.
TEST_F(DynamicVesselFedOutlet, DrawsTheFeedArrivingWhateverTheStep)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({{126.2, 3.398e6, 0.037, 28.014}, {507.6, 3.025e6, 0.301, 86.177}},
                        {{0.0, 0.0}, {0.0, 0.0}}, true);
    const double volume = 49.48, padMoles = 50.0 * volume / (RPsiaFt3 * 559.67);
    const double padHexane = padMoles * 0.01 / 1.01;
    struct Case
    {
        const char* draw;
        int step;
        double drawn; ///< lbmol/h the outlet draws
    };
    const Case cases[] = {{"2", 10, 2.0}, {"2", 1, 2.0}, {"10", 10, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "outlet " << c.draw << " lbmol/h, steps of " << c.step << " min");
        ASSERT_EQ(runProgramFresh("components nitrogen n-hexane\nmodel PR PR\n"
                                  "stream 1 T 100F P 100psia flows 0 5\n"
                                  "stream 2 T 100F P 50psia flows 1 0.01\n"
                                  "stream 3 T 100F P 50psia flows 0 10\n"
                                  "unit 1 DVSL in 1 out 2 3 set 2=1 3=20000 16=3ft 17=6ft 32=0 "
                                  "33=0 26=0 29=" +
                                  std::string(c.draw) + "\ndynamic\nsegment 60 step " +
                                  std::to_string(c.step) + "\n"),
                  0)
            << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find("Dynamic vessel 1: liquid outlet 1 finds 0 lbmol of liquid held at "
                               "0 min, less than its set draw (parameter 29)"),
                  std::string::npos)
            << summary;
        const double tF = reported(report, "Vessel temperature  F");
        const double P = reported(report, "Vessel pressure reached  psia");
        const double Vv = reported(report, "Vapour-space volume  ft3");
        const double held = reported(report, "Light-liquid holdup  lbmol");
        ASSERT_TRUE(std::isfinite(tF) && std::isfinite(P) && std::isfinite(Vv)) << report;
        // The outlet's stream prints the flow it drew, and so does the unit's own row.
        EXPECT_NEAR(streamFlow(report, 3), c.drawn, 0.03 * c.drawn);
        EXPECT_NEAR(reported(report, "Liquid outlet 1 flow  lbmol/h"), c.drawn, 0.03 * c.drawn);
        if (c.drawn < 5.0) {
            const double yHexane = hexaneVapourPressure(tF) / P;
            const double T = (tF + 459.67) / 1.8;
            double H = 0.0, S = 0.0, Z = 0.0;
            pr.departure({1.0 - yHexane, yHexane}, T, P * PaPerPsia, H, S, Z);
            const double vapour = P * Vv / (Z * RPsiaFt3 * (tF + 459.67));
            const double liquid = padHexane + 5.0 - 2.0 - yHexane * vapour;
            EXPECT_NEAR(held, liquid, 0.03 * liquid);
            // What left over the hour: what was there and fed less what is held.
            EXPECT_NEAR(padMoles + 5.0 - held - vapour, 2.0, 0.03 * 2.0);
        } else {
            EXPECT_NEAR(held, 0.0, 1e-3);
            EXPECT_NE(summary.find("liquid outlet 1 asks more than the liquid holds"),
                      std::string::npos)
                << summary;
        }
    }
}

} // namespace dynamic_vessel_fed_outlet_test
