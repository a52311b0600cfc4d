// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A control valve's printed results are those of the state its run reached, run as a user's
/// batch run ("VQ5 /R"):
/// - a valve (Cv 0.2, linear, fully open) between two nitrogen vessels (3 ft x 10 ft) started at
///   500 and 7.4 psia: it is choked while the receiver is below the critical ratio
///   1 - FL^2 / 2 = 1 - 0.98^2 / 2 = 0.5198 of the inlet's pressure, and no longer once the two
///   vessels have met (ratio near 1), whatever it was at an earlier step;
/// - the same two vessels run to 600 min in one step or in short ones end at one pressure, the
///   receiver never above its source, and the source alone vented to 100 psia ends there;
///   the valve prints the end state's status and outlet pressure in one long step too;
/// - a vessel filled through the valve from a fixed 500 psia supply ends at the supply's
///   pressure, never above it, at the temperature its adiabatic filling gives, whatever the step;
/// - a shut valve (closed by its override, or held at no opening) fed by a plain feed passes
///   exactly nothing in steady and dynamic runs: the valve and both streams print 0, no trace;
///   and a valve whose feed it shut opens again, at 2.5 min, to the flow a valve open from the
///   start passes.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace valve_state_reached_job_test {

using ValveStateReached = tav::test::JobRun;

/// The status a valve prints when choked.
constexpr short Choked = 4478;

TEST_F(ValveStateReached, ChokedOnlyWhereTheEndStateChokes)
{
    // 1 - FL^2 / 2 with FL 0.98: below it the valve's outlet stands at its choke pressure.
    const double critical = 1.0 - 0.98 * 0.98 / 2.0;
    ASSERT_NEAR(critical, 0.5198, 1e-4);
    const std::string job = "components nitrogen\nmodel PR PR\n"
                            "stream 1 T 80F P 500psia flows 0\n"
                            "stream 5 T 80F P 50psia flows 0\n"
                            "unit 1 DVSL in 1 out 2 3 set 16=3 17=10 32=3 26=7 2=1 3=0\n"
                            "unit 2 CVAL in 2 out 4 set 2=0.2 4=1 11=100 20=1 37=4\n"
                            "unit 3 DVSL in 4 5 out 6 7 set 16=3 17=10 26=7 2=1 3=0 32=0 33=0\n"
                            "charge 1 T 80F P 500psia flows 1\n"
                            "charge 3 T 80F P 50psia flows 0.1\ndynamic\n";
    struct Case
    {
        const char* schedule;
        bool choked; ///< what the end state's ratio gives
    };
    const Case cases[] = {
        // 359.66 and 142.13 psia: 0.395 of the inlet's.
        {"segment 10 step 10\n", true},
        // 256.44 and 243.76 psia: 0.951.
        {"segment 30 step 10\n", false},
        {"segment 600 step 10\n", false},
        // One step: the valve is calculated before the receiver, at its start pressure, and
        // prints the state the step ends at, 250.13 and 250.05 psia.
        {"segment 600 step 600\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schedule);
        ASSERT_EQ(runProgramFresh(job + c.schedule), 0) << log;
        EBUFFER valve {};
        ASSERT_EQ(Get_Unit_Rec(&valve, 2), 0);
        SBUFFER in {}, out {};
        ASSERT_EQ(Get_Stream_Rec(&in, 2), 0);
        ASSERT_EQ(Get_Stream_Rec(&out, 6), 0);
        // The receiver's pressure over the inlet's, both the vessels' at the run's end.
        const double ratio = double(out.pressure) / double(in.pressure);
        EXPECT_EQ(ratio < critical, c.choked) << in.pressure << " " << out.pressure;
        EXPECT_EQ(valve.run_error == Choked, c.choked) << valve.run_error;
        if (std::string(c.schedule).rfind("segment 600", 0) == 0)
            EXPECT_NEAR(ratio, 1.0, 1e-3);
        // Not choked, the outlet it prints is the receiver's; choked, the choke pressure.
        const double outlet = valve.params[8];
        EXPECT_NEAR(outlet, c.choked ? critical * in.pressure : out.pressure, 2e-3 * in.pressure)
            << outlet;
    }
}

TEST_F(ValveStateReached, OneLongStepEndsTheVesselsAtOnePressure)
{
    // The two vessels of the first case, run to 600 min in steps of 1 to 600 min: gas flows only
    // down its pressure difference, so the receiver never ends above its source, and once the
    // two have met every step size gives the same end. By hand, for an ideal gas of constant cv
    // in two adiabatic vessels of one volume V, the pair's internal energy n cv T is kept, so
    // P (2 V) = R sum(n T) = R (n1 + n3) T0 = (P1 + P3) V: the two meet at the mean of their
    // start pressures, (500 + 7.4457) / 2 = 253.72 psia; nitrogen's real gas (Z 0.989 at the
    // start's 500 psia and 80 F) lowers that by about 1.4 %.
    const double idealMeeting = (500.0 + 7.4457) / 2.0;
    const std::string job = "components nitrogen\nmodel PR PR\n"
                            "stream 1 T 80F P 500psia flows 0\n"
                            "stream 5 T 80F P 50psia flows 0\n"
                            "unit 1 DVSL in 1 out 2 3 set 16=3 17=10 32=3 26=7 2=1 3=0\n"
                            "unit 2 CVAL in 2 out 4 set 2=0.2 4=1 11=100 20=1 37=4\n"
                            "unit 3 DVSL in 4 5 out 6 7 set 16=3 17=10 26=7 2=1 3=0 32=0 33=0\n"
                            "charge 1 T 80F P 500psia flows 1\n"
                            "charge 3 T 80F P 50psia flows 0.1\ndynamic\nsegment 600 step ";
    double fine = 0.0;
    for (const char* step : {"1", "10", "60", "300", "600"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(runProgramFresh(job + step + "\n"), 0) << log;
        SBUFFER source {}, receiver {};
        ASSERT_EQ(Get_Stream_Rec(&source, 2), 0);
        ASSERT_EQ(Get_Stream_Rec(&receiver, 6), 0);
        const double Ps = source.pressure, Pr = receiver.pressure;
        EXPECT_LE(Pr, Ps * (1.0 + 2e-4));
        EXPECT_NEAR(Ps, Pr, 0.1);
        EXPECT_NEAR(Pr, idealMeeting, 0.02 * idealMeeting);
        EXPECT_LT(Pr, idealMeeting);
        if (fine == 0.0)
            fine = Pr;
        EXPECT_NEAR(Pr, fine, 5e-4 * fine);
        EXPECT_EQ(log.find("no machine raises"), std::string::npos) << log;
    }
}

TEST_F(ValveStateReached, OneLongStepVentsToTheBackPressure)
{
    // The source vessel alone, vented through the valve to its given 100 psia: it comes down to
    // that pressure and stays there, never below, in one step of the hour as in short ones.
    const std::string job = "components nitrogen\nmodel PR PR\n"
                            "stream 1 T 80F P 500psia flows 0\n"
                            "unit 1 DVSL in 1 out 2 3 set 16=3 17=10 32=3 26=7 2=1 3=0\n"
                            "unit 2 CVAL in 2 out 4 set 2=0.2 4=1 6=100 11=100 20=1 37=4\n"
                            "charge 1 T 80F P 500psia flows 1\ndynamic\nsegment 600 step ";
    for (const char* step : {"1", "60", "600"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(runProgramFresh(job + step + "\n"), 0) << log;
        SBUFFER vessel {};
        ASSERT_EQ(Get_Stream_Rec(&vessel, 2), 0);
        EXPECT_GE(vessel.pressure, 100.0);
        EXPECT_NEAR(vessel.pressure, 100.0, 0.05);
    }
}

/// The reported value after a label of the job's report; NaN where it is missing.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    return at == std::string::npos ? std::nan("") : std::stod(report.substr(at + label.size()));
}

TEST_F(ValveStateReached, FilledFromASupplyEndsAtTheSupply)
{
    // A plain nitrogen feed at 500 psia and 80 F fills, through the valve, the closed vessel of
    // the first case (77.754 ft3: pi 1.5^2 10 + 2 pi 3^3 / 24) started at 14.7 psia, to 600
    // min: gas flows down its pressure difference, so the vessel ends at the supply's pressure,
    // never above, in every step. Its end, by hand: the vessel's internal energy rises by the
    // enthalpy of the gas filled, n u(T) = n0 u0 + (n - n0) h_in at 500 psia, with a separate
    // Peng-Robinson calculation for the departures (Tc 126.2 K, Pc 3.398 MPa, omega 0.037) and
    // nitrogen's ideal-gas cp/R = 3.539 - 0.261e-3 T + 0.007e-5 T^2 + 0.157e-8 T^3
    // - 0.099e-11 T^4 (Poling, Prausnitz and O'Connell, 5th ed., App. A): 277.50 F and 4.683
    // lbmol filled. The ideal gas of cp/cv 1.4 gives T0 P / (P0 + (P - P0) / 1.4) = 287.09 F:
    // the real gas's feed enters 248 J/mol below its ideal enthalpy.
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({cubic::Nitrogen}, {{0.0}}, true);
    const double R = cubic::R, MolPerLbmol = 453.59237, M3PerFt3 = 0.028316846592;
    const double V =
        (std::numbers::pi * 2.25 * 10.0 + 2.0 * std::numbers::pi * 27.0 / 24.0) * M3PerFt3;
    const auto ideal = [&](double T) {
        const double c[] = {3.539, -0.261e-3, 0.007e-5, 0.157e-8, -0.099e-11};
        double h = 0.0;
        for (int i = 0; i < 5; ++i)
            h += c[i] * std::pow(T, i + 1) / (i + 1);
        return R * h;
    };
    // Internal energy [J/mol] and Z of the gas at (T, P).
    const auto internal = [&](double T, double P, double& Z) {
        double H = 0.0, S = 0.0;
        pr.departure({1.0}, T, P, H, S, Z);
        return ideal(T) - R * T + H - (Z - 1.0) * R * T;
    };
    const double T0 = 539.67 / 1.8, Ps = 500.0 * cubic::PaPerPsia, n0 = 0.1974 * MolPerLbmol;
    double Z = 1.0, P0 = 14.7 * cubic::PaPerPsia;
    for (int it = 0; it < 50; ++it) {
        (void)internal(T0, P0, Z);
        P0 = n0 * Z * R * T0 / V;
    }
    const double u0 = internal(T0, P0, Z);
    double Hin = 0.0, Sin = 0.0, Zin = 0.0;
    pr.departure({1.0}, T0, Ps, Hin, Sin, Zin);
    const double hin = ideal(T0) + Hin;
    double lo = T0, hi = 1.8 * T0, n = 0.0;
    for (int it = 0; it < 100; ++it) {
        const double T = 0.5 * (lo + hi);
        const double u = internal(T, Ps, Z);
        n = Ps * V / (Z * R * T);
        (n * u - n0 * u0 - (n - n0) * hin > 0.0 ? hi : lo) = T;
    }
    const double Tend = 0.5 * (lo + hi) * 1.8 - 459.67, filled = (n - n0) / MolPerLbmol;
    ASSERT_NEAR(Tend, 277.50, 0.01);
    ASSERT_NEAR(filled, 4.683, 0.001);

    const std::string job = "components nitrogen\nmodel PR PR\n"
                            "stream 1 T 80F P 500psia flows 1\n"
                            "stream 5 T 80F P 14.7psia flows 0\n"
                            "unit 2 CVAL in 1 out 4 set 2=0.2 4=1 11=100 20=1 37=4\n"
                            "unit 3 DVSL in 4 5 out 6 7 set 16=3 17=10 26=7 2=1 3=0 32=0 33=0\n"
                            "charge 3 T 80F P 14.7psia flows 0.1974\ndynamic\nsegment 600 step ";
    for (const char* step : {"0.1", "1", "10", "60", "600"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(runProgramFresh(job + step + "\n"), 0) << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        const double P = reported(report, "Vessel pressure reached  psia");
        const double T = reported(report, "Vessel temperature  F");
        EXPECT_LE(P, 500.0);
        EXPECT_NEAR(P, 500.0, 0.01);
        EXPECT_NEAR(T, Tend, 0.5);
        EXPECT_EQ(summary.find("no machine raises"), std::string::npos) << summary;
        // What came in over one step of 600 min is the feed's printed flow over those 10 h.
        if (std::string(step) == "600") {
            SBUFFER feed {};
            ASSERT_EQ(Get_Stream_Rec(&feed, 4), 0);
            EXPECT_NEAR(feed.total_flow * 10.0, filled, 0.003 * filled);
            EBUFFER valve {};
            ASSERT_EQ(Get_Unit_Rec(&valve, 2), 0);
            EXPECT_NE(valve.run_error, Choked);
            EXPECT_NEAR(valve.params[7], feed.total_flow * 28.0134, 1e-3 * valve.params[7]);
        }
    }
}

TEST_F(ValveStateReached, AShutValveOnAFeedPassesNothing)
{
    const std::string start = "components nitrogen\nmodel PR PR\n"
                              "stream 1 T 80F P 500psia flows 10\n"
                              "unit 1 CVAL in 1 out 2 set 2=5 4=1 6=100 20=1 ";
    struct Case
    {
        const char* name;
        std::string job;
    };
    const Case cases[] = {
        {"steady, closed by its override", start + "11=50 37=2\n"},
        {"steady, held at no opening", start + "11=0 37=4\n"},
        {"steady, at no opening", start + "11=0\n"},
        {"dynamic, closed by its override", start + "11=50 37=2\ndynamic\nsegment 3 step 1\n"},
        {"dynamic, held at no opening", start + "11=0 37=4\ndynamic\nsegment 3 step 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EBUFFER valve {};
        ASSERT_EQ(Get_Unit_Rec(&valve, 1), 0);
        EXPECT_EQ(valve.params[7], 0.0f);
        for (short id : {1, 2}) {
            SBUFFER s {};
            ASSERT_EQ(Get_Stream_Rec(&s, id), 0);
            EXPECT_EQ(s.total_flow, 0.0f) << id;
            EXPECT_GT(s.pressure, 0.0f) << id;
        }
        SBUFFER out {};
        ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
        EXPECT_NEAR(out.pressure, 100.0, 1e-3);
    }
}

TEST_F(ValveStateReached, AFeedItShutFlowsAgainAsTheValveOpens)
{
    // The valve held shut to 2.5 min and then at 50 % by a time table; the same valve at 50 %
    // from the start passes the same flow, as the feed's 500 psia and 80 F are the same.
    const std::string start = "components nitrogen\nmodel PR PR\n"
                              "stream 1 T 80F P 500psia flows 10\n";
    const std::string reopened =
        start +
        "unit 2 RAMP in 9 out 10 set 2=1 3=11 5=0 6=4 11=0 12=2.5 13=10 31=0 32=0 33=50\n"
        "unit 1 CVAL in 1 out 2 set 2=5 4=1 6=100 11=0 20=1 37=4\ndynamic\nsegment 5 step 1\n";
    const std::string open = start + "unit 1 CVAL in 1 out 2 set 2=5 4=1 6=100 11=50 20=1 "
                                     "37=4\ndynamic\nsegment 5 step 1\n";
    const auto passed = [&](const std::string& job) {
        EXPECT_EQ(runProgramFresh(job), 0) << log;
        EBUFFER valve {};
        EXPECT_EQ(Get_Unit_Rec(&valve, 1), 0);
        SBUFFER out {};
        EXPECT_EQ(Get_Stream_Rec(&out, 2), 0);
        // The valve and its outlet (28.0134 lb/lbmol) carry the same flow.
        EXPECT_NEAR(out.total_flow * 28.0134, valve.params[7], 1e-4 * valve.params[7]);
        return double(valve.params[7]);
    };
    const double W = passed(open);
    ASSERT_GT(W, 1000.0);
    EXPECT_NEAR(passed(reopened), W, 1e-5 * W);
}

} // namespace valve_state_reached_job_test
