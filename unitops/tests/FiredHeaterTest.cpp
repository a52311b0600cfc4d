// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fired heater and the multi-stream exchanger in jobs written by tavjob and run by the
/// program without a window ("VQ5 <job> /R"), as a user's batch run does. The duties are checked
/// against flashes of the streams the units wrote, made here at the outlet states, and the fuel
/// rates by hand from the duties.
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "testing/job/JobRun.h"

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

using tav::test::JobRun;

// Parameter positions of the fired heater.
constexpr int FireMaxDuty = 2, FireDrop = 3, FireTemperature = 4, FireDuty = 7, FireFuel = 8;
// Of the multi-stream exchanger: stream n's duty at 23 + n, the heat exchanged at 23.
constexpr int LnghTotal = 23;
int lnghDuty(int n)
{
    return 23 + n;
}

std::array<float, 200> flowsOf(const SBUFFER& s)
{
    std::array<float, 200> f {};
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = s.comp_flow[i];
    return f;
}

/// The enthalpy flow [Btu/h] of the stream's flows at T and P, by a flash made here.
double enthalpyAt(const SBUFFER& s, double T, double P)
{
    auto z = flowsOf(s);
    std::array<float, 200> V {}, L {}, K {}, species {};
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    (void)MDL_tpflash(z.data(), s.enthalpy, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                      K.data(), &dH, species.data());
    return Ht;
}

/// The bubble-point temperature [R] of the stream's flows at P.
double bubblePoint(const SBUFFER& s, double P)
{
    auto z = flowsOf(s);
    std::array<float, 200> V {}, L {}, K {}, species {};
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0, T = float(s.temperature);
    (void)MDL_vpflash(z.data(), 0.0, P, s.enthalpy, T, 0, V.data(), L.data(), &Vt, &Lt, &T, &Hv,
                      &Hl, &Ht, K.data(), &dH, species.data());
    return T;
}

using HeaterJob = JobRun;

// Liquid propane and n-butane; the same at 700 R as a gas.
constexpr const char* Components = "components methane propane n-butane\nmodel SRK SRK\n";

TEST_F(HeaterJob, FiredHeaterDutyFuelAndDutyLimit)
{
    const int status = runProgram(std::string(Components) +
                                  "stream 1 T 560 P 300 flows 2 60 38\n"
                                  "stream 3 T 560 P 300 flows 2 60 38\n"
                                  // Heated to 700 R with 10 psi lost; no limit, defaults.
                                  "unit 1 FIRE in 1 out 2 set 3=10 4=700\n"
                                  // Asked for 900 R, limited to 675000 Btu/h.
                                  "unit 2 FIRE in 3 out 4 set 2=675000 3=10 4=900\n");
    EXPECT_EQ(status, 0) << log;

    // No limit: the outlet is at the temperature given, 10 psi below the inlet; the duty is the
    // outlet enthalpy less the inlet's; fuel = duty / 900 / 0.75 (the defaults).
    const SBUFFER in1 = stream(1), out2 = stream(2);
    EXPECT_FLOAT_EQ(out2.temperature, 700.0f);
    EXPECT_FLOAT_EQ(out2.pressure, 290.0f);
    const double h2 = enthalpyAt(in1, 700.0, 290.0);
    const double q1 = param(1, FireDuty);
    EXPECT_NEAR(q1, h2 - in1.enthalpy, 1e-5 * std::fabs(q1));
    EXPECT_NEAR(out2.enthalpy - in1.enthalpy, q1, 1e-5 * std::fabs(q1));
    EXPECT_NEAR(param(1, FireFuel), q1 / 900.0 / 0.75, 1e-5 * std::fabs(q1 / 675.0));
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_GT(q1, 675000.0) << "the second heater's limit must bind";

    // The limit: the duty is 675000 Btu/h and the fuel 675000 / 900 / 0.75 = 1000; the outlet
    // temperature is the one at which the outlet enthalpy is the inlet's plus the limit.
    const SBUFFER in3 = stream(3), out4 = stream(4);
    EXPECT_FLOAT_EQ(float(param(2, FireDuty)), 675000.0f);
    EXPECT_NEAR(param(2, FireFuel), 1000.0, 1e-3);
    EXPECT_LT(out4.temperature, 700.0f);
    EXPECT_GT(out4.temperature, 560.0f);
    const double hLimit = enthalpyAt(in3, out4.temperature, out4.pressure);
    // The enthalpy slope here is below 2e5 Btu/h per R (two phases at 100 lbmol/h), and the
    // temperature is stored to about 1e-4 R.
    EXPECT_NEAR(hLimit, in3.enthalpy + 675000.0, 100.0);
    EXPECT_NEAR(out4.enthalpy - in3.enthalpy, 675000.0, 1.0);
    EXPECT_EQ(unit(2).run_error, 0);
    // The record keeps the 900 R asked for; the report prints the outlet temperature reached
    // in its row, in F: the first heater's 700 - 459.67 = 240.33 F, the second's the one reached.
    EXPECT_FLOAT_EQ(float(param(2, FireTemperature)), 900.0f);
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const std::size_t row = report.find("Outlet temperature  F");
    ASSERT_NE(row, std::string::npos) << report;
    std::istringstream printed(report.substr(row + 21, report.find('\n', row) - row - 21));
    double shown[2] = {};
    printed >> shown[0] >> shown[1];
    EXPECT_NEAR(shown[0], 240.33, 1e-3);
    EXPECT_NEAR(shown[1], out4.temperature - 459.67, 2e-3);
    EXPECT_LT(shown[1], 900.0 - 459.67 - 1.0);
}

TEST_F(HeaterJob, AFiredHeaterAskedToCoolItsFeedFailsByName)
{
    // Cooled from 760 to 600 R the stream would give up heat to the furnace and burn a negative
    // fuel (duty / heating value / efficiency below 0): no fired heater does that. The unit fails
    // by name, its outlet not calculated, its feed as given, and the run exits non-zero; a heater
    // beside it still runs.
    const int status = runProgram(std::string(Components) +
                                  "stream 1 T 560 P 300 flows 2 60 38\n"
                                  "stream 5 T 760 P 100 flows 2 60 38\n"
                                  "unit 1 FIRE in 1 out 2 set 3=10 4=700\n"
                                  "unit 3 FIRE in 5 out 6 set 2=1000 4=600 5=20000 6=0.8\n");
    EXPECT_NE(status, 0) << log;
    EXPECT_EQ(unit(3).run_error, -5613);
    EXPECT_NE(log.find("Error: a fired heater only adds heat"), std::string::npos) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("Error: fired heater 3: its outlet at 600"), std::string::npos)
        << summary;
    EXPECT_EQ(log.find("Normal termination"), std::string::npos) << log;
    EXPECT_TRUE(streamNotCalculated(stream(6)));
    const SBUFFER feed = stream(5);
    EXPECT_FLOAT_EQ(feed.temperature, 760.0f);
    EXPECT_FLOAT_EQ(feed.pressure, 100.0f);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_FLOAT_EQ(stream(2).temperature, 700.0f);
}

TEST_F(HeaterJob, MultiStreamExchangerClosesTheBalanceWithTheFreeStream)
{
    const int status = runProgram(std::string(Components) +
                                  "stream 1 T 760 P 200 flows 5 50 45\n"
                                  "stream 2 T 500 P 300 flows 0 70 30\n"
                                  "stream 3 T 900 P 250 flows 1 40 59\n"
                                  "stream 7 T 760 P 200 flows 5 50 45\n"
                                  "stream 8 T 500 P 300 flows 0 70 30\n"
                                  // Stream 1 cooled to 650 R; stream 2 leaves 3 degrees below its
                                  // bubble point (given as -3); stream 3 takes the balance.
                                  "unit 1 LNGH in 1 2 3 out 4 5 6 set 2=5 3=1 4=650 5=2 6=5 7=-3 "
                                  "8=4 9=0\n"
                                  // The heated stream leaves at 759 R against the cooled stream
                                  // entering at 760 R: its ends keep their order, but inside
                                  // the curves cross.
                                  "unit 2 LNGH in 7 8 out 9 10 set 3=0 6=1 7=759\n");
    EXPECT_EQ(status, 1) << log;

    const SBUFFER in[3] = {stream(1), stream(2), stream(3)};
    const SBUFFER out[3] = {stream(4), stream(5), stream(6)};
    EXPECT_EQ(unit(1).run_error, 0);
    // Stream 1 at 650 R, 5 psi lower; its duty is its enthalpy change at the outlet state.
    EXPECT_FLOAT_EQ(out[0].temperature, 650.0f);
    EXPECT_FLOAT_EQ(out[0].pressure, 195.0f);
    const double d1 = param(1, lnghDuty(1));
    EXPECT_NEAR(d1, enthalpyAt(in[0], 650.0, 195.0) - in[0].enthalpy, 1e-5 * std::fabs(d1));
    EXPECT_LT(d1, 0.0);
    // Stream 2: -3 means 3 degrees of subcooling, as +3 would; at 298 psia.
    EXPECT_FLOAT_EQ(out[1].pressure, 298.0f);
    EXPECT_NEAR(out[1].temperature, bubblePoint(in[1], 298.0) - 3.0, 0.01);
    const double d2 = param(1, lnghDuty(2));
    EXPECT_NEAR(d2, enthalpyAt(in[1], out[1].temperature, 298.0) - in[1].enthalpy,
                1e-5 * std::fabs(d1));
    // Stream 3, free: its duty closes the balance, to 1e-6 of the heat exchanged, in the
    // results and in the stored streams; its outlet temperature gives that enthalpy.
    const double d3 = param(1, lnghDuty(3));
    const double exchanged = param(1, LnghTotal);
    EXPECT_NEAR(d1 + d2 + d3, 0.0, 1e-6 * exchanged);
    double stored = 0.0, magnitude = 0.0;
    for (int k = 0; k < 3; ++k) {
        stored += double(out[k].enthalpy) - in[k].enthalpy;
        magnitude += std::fabs(out[k].enthalpy) + std::fabs(in[k].enthalpy);
    }
    EXPECT_NEAR(stored, 0.0, 1e-6 * magnitude);
    double positive = 0.0;
    for (double d : {d1, d2, d3})
        positive += d > 0.0 ? d : 0.0;
    EXPECT_NEAR(exchanged, positive, 1e-6 * positive);
    EXPECT_FLOAT_EQ(out[2].pressure, 246.0f);
    EXPECT_NEAR(enthalpyAt(in[2], out[2].temperature, 246.0), out[2].enthalpy, 1e-4 * exchanged);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(out[k].total_flow, in[k].total_flow) << k;
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(out[k].comp_flow[i], in[k].comp_flow[i]) << k << " " << i;
    }

    // The close approach (warning 676) hides a cross: the heated liquid boils off beside the
    // cooled stream, and in counter-current, by the job's models, where the cooled stream has
    // given some 262,000 Btu/h it is 2.5 R colder than the stream it heats. The unit fails by
    // name over its warning, its outlets not calculated; the two duties still balance.
    EXPECT_EQ(unit(2).run_error, 5433);
    EXPECT_TRUE(streamNotCalculated(stream(10)));
    // Its printed duty is the one it held before the run: no trial of the failed answer stays.
    EXPECT_NEAR(param(2, lnghDuty(1)), -param(2, lnghDuty(2)),
                1e-6 * std::fabs(param(2, lnghDuty(1))));
    EXPECT_EQ(param(2, LnghTotal), 0.0);
    EXPECT_NE(log.find("an approach is below 2 degrees"), std::string::npos) << log;
    EXPECT_NE(log.find("heat direction: along the curves"), std::string::npos) << log;
}

TEST_F(HeaterJob, MultiStreamExchangerWithoutAFreeStream)
{
    // Both streams specified: the input check refuses the job before it runs; the calculation,
    // run directly, reports 675 and leaves its outlets not calculated.
    open(std::string(Components) + "stream 1 T 760 P 200 flows 5 50 45\n"
                                   "stream 2 T 500 P 300 flows 0 70 30\n"
                                   "unit 1 LNGH in 1 2 out 3 4 set 3=1 4=650 6=1 7=600\n");
    run();
    EXPECT_EQ(unit(1).run_error, -675);
    EXPECT_TRUE(streamNotCalculated(stream(3)));
    EXPECT_TRUE(streamNotCalculated(stream(4)));
    EXPECT_NE(tav::lastRunReport().find("no stream is left free for the balance"),
              std::string::npos)
        << tav::lastRunReport();
}

// The approach of a multi-stream exchanger is that of its composite curves, not the warmest
// heated outlet against the coldest cooled inlet: nitrogen 200 to 50 C and water 150 to 60 C
// heat water 20 to 100 C and methane from 10 C (free; it leaves near 178.6 C). By hand, with
// each stream straight between its ends (duties 123.2, 95.3, 67.1 and 151.4 kW), the curves
// come closest where the hot water enters: the hot composite at 150 C, the cold one at 132.8 C,
// 17.2 K apart; the methane leaves hotter than the water enters, which is no close approach.
TEST_F(HeaterJob, MultiStreamApproachIsThatOfTheCompositeCurves)
{
    ASSERT_EQ(runProgram("components nitrogen water methane\nmodel PR PR\nunits SI\n"
                         "stream 1 T 200C P 1000kPa flows kmol/h 100 0 0\n"
                         "stream 2 T 150C P 1000kPa flows kmol/h 0 50 0\n"
                         "stream 3 T 20C P 1000kPa flows kmol/h 0 40 0\n"
                         "stream 4 T 10C P 2000kPa flows kmol/h 0 0 80\n"
                         "unit 1 LNGH in 1 2 3 4 out 5 6 7 8 set 3=1 4=50C 6=1 7=60C 9=1 "
                         "10=100C 12=0\n"),
              0)
        << log;
    EXPECT_GT(stream(8).temperature, stream(2).temperature) << "the methane leaves above 150 C";
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_EQ(log.find("an approach is below 2 degrees"), std::string::npos) << log;
}

} // namespace
