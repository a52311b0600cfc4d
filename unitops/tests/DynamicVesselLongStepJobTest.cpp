// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels run as a user's batch run ("VQ5 /R") in steps far longer than their holdups'
/// time constants, each against the answer the vessel's balances give by hand, and against the
/// same vessel in short steps:
/// - a vessel of nitrogen (11.52 ft3, 2 ft x 3 ft) started at 14.7 psia and fed 100 lbmol/h,
///   whose relief valve (0.01 ft2, set at 150 psia) opens within its first 10-min step: it fills
///   to its set pressure in about 0.15 min and then passes its whole feed there, as over the
///   next step;
/// - a vessel of water fed 100 lbmol/h (1801.5 lb/h) at 200 F, drawn at the same rate and
///   cooled through its jacket (U A = 100 x 500 = 50000 Btu/(h F)) by 1e6 lbmol/h of water at
///   60 F, in one step of 600 min (ten holdup times): it ends at its steady balance
///   F cp (Tf - T) = U A (T - Tu); and the same vessel closed and heated to its utility;
/// - a small vessel (0.5 ft x 1 ft) of water held at 80 F, fed nitrogen gas and water liquid at
///   10 + 10 lbmol/h and drawn 10 lbmol/h of vapour and 10 of liquid: its vapour fills from the
///   water's own vapour and turns over in hundredths of a minute, and its pressure climbs as the
///   nitrogen the vapour draw leaves behind gathers; steps of 0.01 to 5 min agree;
/// - vessels whose draws move with their state (a gas drawn by its volume flow, a gas or a
///   liquid drawn through a control valve the vessel rates), and a liquid drawn by its volume
///   flow, in one long step and in short ones, each against its own integration;
/// - a jacketed vessel of water heated by hot water or condensing steam (to its boiling point),
///   and cooled by cooling water, in both dynamic modes at steps of 0.5 to 10 min, against its
///   exponential approach to the utility and that approach closed on each step's end.
#include "platform/Files.h"
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dynamic_vessel_long_step_test {

using DynamicVesselLongStep = tav::test::JobRun;
constexpr double Pi = std::numbers::pi;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The values of a row of the last stream summary, by stream in their order.
std::vector<double> summaryRow(const std::string& report, const std::string& label)
{
    const std::size_t table = report.rfind("STREAM SUMMARY");
    std::vector<double> values;
    if (table == std::string::npos)
        return values;
    const std::size_t at = report.find("\n" + label, table);
    if (at == std::string::npos)
        return values;
    const std::size_t end = report.find('\n', at + 1);
    std::istringstream row(report.substr(at + 1 + label.size(), end - at - 1 - label.size()));
    for (double v = 0.0; row >> v;)
        values.push_back(v);
    return values;
}

TEST_F(DynamicVesselLongStep, AVesselReachesWhatItsBalancesGiveWhateverTheStep)
{
    // The steady balance of the jacketed vessel, cp 1.0 Btu/(lb F) (steam tables, 60-200 F).
    const double F = 1801.5, UA = 50000.0;
    const double jacketSteady = (F * 200.0 + UA * 60.0) / (F + UA); // 64.87 F
    ASSERT_NEAR(jacketSteady, 64.87, 0.01);
    struct Case
    {
        const char* name;
        std::string job;
        double pressure;    ///< psia, NaN: not checked
        double temperature; ///< F, NaN: not checked
        double relief;      ///< lbmol/h through stream 3, NaN: not checked
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"relief valve opening within a 10-min step",
         "components nitrogen\nmodel PR PR\nstream 1 T 80F P 300psia flows 100\n"
         "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=0 16=2 17=3 26=7 32=0 33=0 36=0.01 39=150 40=14.7\n"
         "charge 1 T 80F P 14.7psia vf 1 flows 0.02\ndynamic\nsegment 20 step 10\n",
         150.0, none, 100.0},
        {"jacket-cooled vessel in one 600-min step",
         "components water\nmodel PR PR\nsteamtables\nstream 1 T 200F P 50psia flows 100\n"
         "stream 2 T 60F P 100psia flows 1e6\n"
         "unit 1 DVSL in 1 2 out 3 4 5 set 2=2 4=100 5=500 16=3 17=6 26=0 29=100 32=0 33=0\n"
         "charge 1 level T 200F P 50psia vf 0 flows 100\ndynamic\nsegment 600 step 600\n",
         none, jacketSteady, none},
        {"jacket-cooled vessel in 10-min steps",
         "components water\nmodel PR PR\nsteamtables\nstream 1 T 200F P 50psia flows 100\n"
         "stream 2 T 60F P 100psia flows 1e6\n"
         "unit 1 DVSL in 1 2 out 3 4 5 set 2=2 4=100 5=500 16=3 17=6 26=0 29=100 32=0 33=0\n"
         "charge 1 level T 200F P 50psia vf 0 flows 100\ndynamic\nsegment 600 step 10\n",
         none, jacketSteady, none},
        // Closed and heated by a utility at 300 F (U A 10000 Btu/(h F), 11 jacket time
        // constants of its 1801.5 Btu/F in the step): it ends at the utility's temperature and
        // the water's vapour pressure there, 67.03 psia (steam tables), never above them.
        {"closed vessel heated to its utility in one 120-min step",
         "components water\nmodel PR PR\nsteamtables\nstream 1 T 60F P 14.7psia flows 0\n"
         "stream 2 T 300F P 200psia flows 1e6\n"
         "unit 1 DVSL in 1 2 out 3 4 5 set 2=2 4=100 5=100 16=3 17=6 26=7 32=0 33=0\n"
         "charge 1 level T 60F P 14.7psia vf 0 flows 100\ndynamic\nsegment 120 step 120\n",
         67.03, 300.0, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(c.job);
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        if (!std::isnan(c.pressure))
            EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), c.pressure,
                        1e-3 * c.pressure);
        if (!std::isnan(c.temperature))
            EXPECT_NEAR(reported(report, "Vessel temperature  F"), c.temperature, 0.3);
        if (!std::isnan(c.relief)) {
            const std::vector<double> total = summaryRow(report, "Total lbmol/h");
            ASSERT_GE(total.size(), 3u) << report;
            EXPECT_NEAR(total[2], c.relief, 5e-3 * c.relief);
        }
    }
}

// A vessel of 100 lbmol of water (1801.5 lb) held at 50 psia, heated or cooled through its jacket
// (U A = 100 x 50 = 5000 Btu/(h F)) from a utility entering at Tu, in both dynamic modes at steps
// of 0.5 to 10 min. By hand, with the water's heat capacity M c and the exchange's conductance K
// (liquid water: 1 / K = 1 / (U A) + 1 / (m cp) of the utility; condensing steam, at its
// saturation temperature: K = U A), M c dT/dt = K (Tu - T):
// - exactly, T(t) = Tu - (Tu - T0) exp(-K t / (M c)), which the flow-driven step follows at any
//   step (its duty taken along that approach);
// - closed on each step's end (backward Euler, the equation-based step), T(n dt) = Tu - (Tu -
//   T0) / (1 + K dt / (M c))^n, below the exact curve when heating and above it when cooling by
//   a first-order error the run says by name; each step's duty is the exchange at its end,
//   K (Tu - T).
// A vessel that reaches its boiling point, 281.01 F at 50 psia, holds it there and boils off
// what K (Tu - Tb) brings. Heat capacities from the steam tables' saturated-liquid enthalpies
// [Btu/lb]: hf(60 F) 28.08, 80 F 48.09, 178 F 146.0, 200 F 168.07, 260 F 228.76, 281.01 F 250.21;
// steam at 100 psia condenses at 327.81 F.
TEST_F(DynamicVesselLongStep, AJacketedVesselFollowsItsUtilityInBothModesAtAnyStep)
{
    struct Case
    {
        const char* name;
        const char* utility; ///< the jacket's utility inlet, stream 4
        double T0;           ///< F, the charge
        double minutes;      ///< the run's length
        double Tu;           ///< F, the temperature the utility gives up its heat at
        double K;            ///< Btu/(h F)
        double Mc;           ///< Btu/F, the vessel's water
        double Tb;           ///< F, the boiling point it stops at; NaN: not reached
    };
    const double UA = 5000.0, none = std::nan("");
    // Liquid utility: 10000 lb/h, cp 1.004 between 200 and 170 F, 1.0005 between 60 and 80 F.
    const double hotK = 1.0 / (1.0 / UA + 1.0 / (10000.0 * 1.004));   // 3337.8
    const double coldK = 1.0 / (1.0 / UA + 1.0 / (10000.0 * 1.0005)); // 3333.9
    const Case cases[] = {
        {"hot water heats the vessel", "stream 4 T 200F P 50psia flows lb/h 10000", 60.0, 60.0,
         200.0, hotK, 1801.5 * (146.0 - 28.08) / 118.0, none},
        {"cooling water cools the vessel", "stream 4 T 60F P 50psia flows lb/h 10000", 200.0, 60.0,
         60.0, coldK, 1801.5 * (168.07 - 50.08) / 118.0, none},
        {"condensing steam heats the vessel", "stream 4 T 340F P 100psia flows lb/h 5000", 60.0,
         30.0, 327.81, UA, 1801.5 * (228.76 - 28.08) / 200.0, none},
        {"condensing steam boils the vessel", "stream 4 T 340F P 100psia flows lb/h 5000", 60.0,
         60.0, 327.81, UA, 1801.5 * (250.21 - 28.08) / 221.01, 281.01},
    };
    ASSERT_NEAR(hotK, 3337.8, 0.1);
    // The end temperature [F] and the heat added [Btu] by hand, exactly or closed on each step's
    // end (backward Euler) over steps of dt [min].
    const auto byHand = [](const Case& c, double dt, bool onEnd) {
        const double t = c.minutes / 60.0;
        if (onEnd) {
            const double a = c.K * dt / 60.0 / c.Mc;
            double T = c.T0, Q = 0.0;
            for (int n = 0; n < int(std::lround(c.minutes / dt)); ++n) {
                T = (T + a * c.Tu) / (1.0 + a);
                if (!std::isnan(c.Tb))
                    T = std::min(T, c.Tb);
                Q += c.K * (c.Tu - T) * dt / 60.0;
            }
            return std::pair {T, Q};
        }
        const double T = c.Tu - (c.Tu - c.T0) * std::exp(-c.K * t / c.Mc);
        if (std::isnan(c.Tb) || T < c.Tb)
            return std::pair {T, c.Mc * (T - c.T0)};
        const double tb = c.Mc / c.K * std::log((c.Tu - c.T0) / (c.Tu - c.Tb));
        return std::pair {c.Tb, c.Mc * (c.Tb - c.T0) + c.K * (c.Tu - c.Tb) * (t - tb)};
    };
    // The flow-driven exact end of the first case, 178.08 F, and 175.03 F closed on the ends of
    // 5-min steps (tau = M c / K = 32.36 min).
    ASSERT_NEAR(byHand(cases[0], 5.0, false).first, 178.08, 0.01);
    ASSERT_NEAR(byHand(cases[0], 5.0, true).first, 175.03, 0.01);
    for (const Case& c : cases) {
        for (const char* mode : {"dynamic", "dynamic equation"}) {
            for (const double dt : {0.5, 1.0, 5.0, 10.0}) {
                const bool onEnd = std::string(mode) == "dynamic equation";
                std::ostringstream job;
                job << "components water\nmodel PR PR\nsteamtables\n"
                    << mode << "\nstream 1 T 60F P 50psia flows 0\n"
                    << c.utility
                    << "\nunit 1 DVSL in 1 4 out 2 3 5 set 2=2 4=100 5=50 6=50 65=1 16=4 17=10 "
                       "19=3 32=0 33=0 26=7\n"
                    << "charge 1 level T " << c.T0 << "F P 50psia vf 0 flows 100\nsegment "
                    << c.minutes << " step " << dt << "\n";
                SCOPED_TRACE(std::string(c.name) + ", " + mode + ", step " + std::to_string(dt));
                const int rc = runProgramFresh(job.str());
                std::string report, errors;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
                ASSERT_EQ(rc, 0) << log;
                const auto [T, Q] = byHand(c, dt, onEnd);
                const double printedT = reported(report, "Vessel temperature  F");
                EXPECT_NEAR(printedT, T, 0.4);
                EXPECT_NEAR(reported(report, "Heat added since time zero  MMBtu") * 1e6, Q,
                            2e-3 * std::fabs(Q) + 200.0);
                if (onEnd) {
                    // The last step's duty is the exchange at the temperature it ends at.
                    EXPECT_NEAR(reported(report, "Heat duty of the last step  MMBtu/h") * 1e6,
                                c.K * (c.Tu - printedT), 0.01 * std::fabs(c.K * (c.Tu - c.T0)));
                    EXPECT_NE(errors.find("closes its balance first order (backward Euler)"),
                              std::string::npos)
                        << errors;
                }
            }
        }
    }
}

// A closed vessel of 142.42 ft3 (4 ft across, 10 ft long) charged with 200 lbmol of water
// (3603 lb) at 100 F, heated through its jacket (U A = 4 x 50 = 200 Btu/(h F)) by 1000 lbmol/h of
// water at 200 F for 120 min. Its pressure is the water's vapour pressure, 0.95 psia at the start,
// and rises with it as the vapour space (84.2 ft3) fills with steam. By hand:
// - K = 1 / (1 / (U A) + 1 / (m cp)) of the utility, m cp = 18015 lb/h x 1.004 = 18087 Btu/(h F):
//   197.81 Btu/(h F);
// - M c from the steam tables' saturated-liquid enthalpies, hf(100 F) 68.05 and hf(110 F) 78.02
//   Btu/lb: 3603 x 0.997 = 3592 Btu/F, and the steam that fills the vapour space as its specific
//   volume falls from 350.0 to 265.1 ft3/lb, 0.077 lb x hfg 1031 Btu/lb over 10 F: 8 Btu/F;
//   M c = 3600 Btu/F;
// - exactly, T = Tu - (Tu - T0) exp(-K t / (M c)) = 110.41 F at 120 min; closed on each step's end
//   (backward Euler), Tu - (Tu - T0) / (1 + K dt / (M c))^n, 0.005 F below at 1-min steps, 0.05 F
//   at 10-min steps;
// - the end's pressure, the steam tables' vapour pressure at its temperature, 1.2763 psia at 110 F
//   and 1.6945 psia at 120 F (taken as exponential in between).
// Near its bubble point the holdup at a trial pressure of the equation-based step has no state the
// flash resolves without the jacket's heat; every step length answers.
TEST_F(DynamicVesselLongStep, AClosedWaterVesselHeatedByItsJacketFollowsItsVapourPressure)
{
    const double Tu = 200.0, T0 = 100.0, K = 197.81, Mc = 3600.0, minutes = 120.0;
    const auto byHand = [&](double dt, bool onEnd) {
        if (!onEnd)
            return Tu - (Tu - T0) * std::exp(-K * minutes / 60.0 / Mc);
        return Tu - (Tu - T0) / std::pow(1.0 + K * dt / 60.0 / Mc, std::lround(minutes / dt));
    };
    ASSERT_NEAR(byHand(1.0, false), 110.41, 0.01);
    const auto vapourPressure = [](double T) {
        return 1.2763 * std::exp(std::log(1.6945 / 1.2763) * (T - 110.0) / 10.0);
    };
    for (const char* model : {"model PR PR\n", "model SRK SRK\nsteamtables\n"}) {
        for (const char* mode : {"dynamic", "dynamic equation"}) {
            for (const double dt : {0.5, 1.0, 10.0}) {
                const bool onEnd = std::string(mode) == "dynamic equation";
                std::ostringstream job;
                job << "components water\n"
                    << model << "stream 1 T 100F P 50psia flows 0\n"
                    << "stream 5 T 200F P 50psia flows 1000\n"
                    << "unit 1 DVSL in 1 5 out 2 3 6 set 2=2 4=4 5=50 16=4 17=10 26=0 29=0 32=0 "
                       "33=0\n"
                    << "charge 1 level T 100F P 20psia flows 200\n"
                    << mode << "\nsegment " << minutes << " step " << dt << "\n";
                SCOPED_TRACE(std::string(model) + mode + ", step " + std::to_string(dt));
                const int rc = runProgramFresh(job.str());
                std::string report, errors;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
                ASSERT_EQ(rc, 0) << log << errors;
                EXPECT_EQ(report.find("not calculated"), std::string::npos) << errors;
                const double printedT = reported(report, "Vessel temperature  F");
                EXPECT_NEAR(printedT, byHand(dt, onEnd), 0.05);
                EXPECT_NEAR(reported(report, "Heat added since time zero  MMBtu") * 1e6,
                            Mc * (printedT - T0), 0.01 * Mc * (printedT - T0));
                EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"),
                            vapourPressure(printedT), 0.005);
            }
        }
    }
}

TEST_F(DynamicVesselLongStep, AnEquationStepWithNoEndItsJacketGivesIsNotCalculated)
{
    // The fed, jacket-cooled vessel of AVesselReachesWhatItsBalancesGiveWhateverTheStep in one
    // equation-based step of 600 min: its set draw, taken at the step's start, carries off the
    // heat of the fed water at 200 F whatever the end, and the jacket's duty at an end within a
    // degree of its utility cools the holdup below freezing, so no end temperature gives the duty
    // taken there. The run fails by name; no trial's end is printed. A mole draw the feed keeps
    // up with would take the 600 min in network steps of its turnover; the step stays one
    // - for a draw of the feed's 1801.5 lb/h (100 lbmol/h) as a mass flow, which the run does
    //   not split a step for;
    // - for a mole draw of 120 lbmol/h, which net of the 100 fed takes 20 x 10 h = 200 lbmol of
    //   the 100 held within the step (the jacket's 1e6 lbmol/h of utility, its last inlet, feeds
    //   the contents nothing).
    for (const char* draw : {"26=1 29=1801.5", "26=0 29=120"}) {
        SCOPED_TRACE(draw);
        const int rc = runProgramFresh(
            std::string("components water\nmodel PR PR\nsteamtables\n"
                        "stream 1 T 200F P 50psia flows 100\nstream 2 T 60F P 100psia flows 1e6\n"
                        "unit 1 DVSL in 1 2 out 3 4 5 set 2=2 4=100 5=500 16=3 17=6 ") +
            draw +
            " 32=0 33=0\ncharge 1 level T 200F P 50psia vf 0 flows 100\ndynamic equation\n"
            "segment 600 step 600\n");
        std::string report, errors;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
        EXPECT_NE(rc, 0) << log;
        EXPECT_NE(errors.find("Error: Dynamic vessel 1: its equation-based step of 600 min at 0 "
                              "min finds no end temperature at which its jacket's duty"),
                  std::string::npos)
            << errors;
        EXPECT_NE(report.find("Vessel temperature  F  not calculated"), std::string::npos)
            << report;
    }
}

TEST_F(DynamicVesselLongStep, AVapourFillingFromTheLiquidsOwnIsFollowedWhateverTheStep)
{
    struct Case
    {
        const char* step;
        double pressure = 0.0; ///< psia at 5 min
    };
    Case cases[] = {{"0.01"}, {"0.1"}, {"1"}, {"5"}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.step);
        const int rc = runProgramFresh(
            std::string("components nitrogen water\nmodel PR PR\n"
                        "stream 1 T 80F P 3000psia flows 10 0\n"
                        "stream 2 T 80F P 3000psia flows 0 10\n"
                        "unit 1 DVSL in 1 2 out 3 4 set 2=3 23=80F 16=0.5 17=1 26=0 29=10 32=0 "
                        "33=10\n"
                        "charge 1 level T 80F P 14.7psia flows 0 0.3\ndynamic\nsegment 5 step ") +
            c.step + "\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        c.pressure = reported(report, "Vessel pressure reached  psia");
        // The vapour draw takes what is fed of the gas: the outlets carry 10 and 10 lbmol/h.
        const std::vector<double> total = summaryRow(report, "Total lbmol/h");
        ASSERT_GE(total.size(), 4u) << report;
        EXPECT_NEAR(total[2], 10.0, 1e-3);
        EXPECT_NEAR(total[3], 10.0, 1e-3);
        EXPECT_NEAR(c.pressure, cases[0].pressure, 0.01 * cases[0].pressure);
    }
    // Nitrogen gathers: well above the water's 0.5 psia vapour pressure, below the 3000 psia
    // feed.
    EXPECT_GT(cases[0].pressure, 100.0);
    EXPECT_LT(cases[0].pressure, 1000.0);
}

/// What vessel `id` holds at the end of the run [lbmol], from its saved state.
double held(short id)
{
    DVESL_INPUT r {};
    EXPECT_TRUE(readDvslRecord(id, r));
    double n = 0.0;
    for (int i = 0; i < nc; ++i)
        n += r.total[i];
    return n;
}

TEST_F(DynamicVesselLongStep, GasDrawnByItsVolumeFollowsItsExponentialInAnyStep)
{
    // 70.686 ft3 (3 ft x 10 ft, flat heads) of nitrogen at 80 F and 500 psia, adiabatic, whose
    // vapour outlet draws 100 ft3/h of the gas it holds for 60 min. The gas fills the vessel, so
    // the draw takes n Q / V: n = n0 exp(-Q t / V), 0.2430 of the start at 60 min. n0 = 6.1706
    // lbmol (Peng-Robinson, Z = 0.9890 at 80 F and 500 psia; tavjob says 6.1716). What stays
    // expands reversibly (dU = h dn), along its isentrope: by a Peng-Robinson integration of
    // its entropy (ideal-gas Cp/R = 3.280 + 0.593e-3 T + 4000 / T^2, T in K), to the density of
    // 0.2430 of the start, -159.37 F and 66.79 psia. The vapour outlet carries the mean of the
    // run's last step, n0 (exp(-Q t1 / V) - exp(-Q t / V)) / (t - t1).
    const double V = Pi * 1.5 * 1.5 * 10.0, Q = 100.0, n0 = 6.1706;
    const auto left = [&](double hours) { return n0 * std::exp(-Q * hours / V); };
    struct Case
    {
        const char* step; ///< min
        double minutes;
    };
    const Case cases[] = {{"60", 60.0}, {"5", 5.0}, {"0.1", 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_EQ(runProgramFresh(std::string("components nitrogen\nmodel PR PR\n"
                                              "stream 1 T 80F P 1000psia flows 1e-6\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=10 "
                                              "18=0 19=3 32=2 33=100 26=7\n"
                                              "charge 1 T 80F P 500psia vf 1 flows 1\n"
                                              "dynamic\nsegment 60 step ") +
                                  c.step + "\nrecord units 1\n"),
                  0)
            << log;
        std::string report, errors;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
        EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
        EXPECT_NEAR(held(1) / left(1.0), 1.0, 0.01);
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), -159.37, 1.5);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia") / 66.79, 1.0, 0.01);
        const double t1 = 1.0 - c.minutes / 60.0;
        EXPECT_NEAR(stream(2).total_flow / ((left(t1) - left(1.0)) / (1.0 - t1)), 1.0, 0.01);
    }
}

TEST_F(DynamicVesselLongStep, LiquidDrawnByItsVolumeFallsByThatVolume)
{
    // 200 lbmol of water at 80 F in a closed, adiabatic 4 ft x 10 ft vessel (flat heads, 12.566
    // ft2 across) drawn 40 ft3/h of liquid for 60 min: its volume falls by 40 ft3, its level
    // by 40 / 12.566 = 3.1831 ft from the one the charge gives it, the holdup by the share
    // 40 ft3 is of the charge's 57.912 ft3 (tavjob). Its vapour space holds steam at the
    // water's vapour pressure, 0.5073 psia at 80 F (steam tables); the water evaporated into
    // the space it leaves, 40 ft3 x 0.5073 x 18.015 / (10.7316 x 539.67) = 0.063 lb at 1048
    // Btu/lb, cools the 1100 lb left by 0.03 F at most.
    for (const char* step : {"60", "1"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(runProgramFresh(std::string("components water\nmodel PR PR\n"
                                              "stream 1 T 80F P 50psia flows 0\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=4 17=10 "
                                              "19=3 32=0 33=0 26=2 29=40\n"
                                              "charge 1 level T 80F P 14.7psia vf 0 flows 200\n"
                                              "dynamic\nsegment 60 step ") +
                                  step + "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const double h0 = reported(report, "Initial liquid level  ft");
        EXPECT_NEAR(h0 * 4.0 * Pi, 57.912, 0.01);
        EXPECT_NEAR(reported(report, "Liquid level  ft"), h0 - 40.0 / (4.0 * Pi), 1e-3);
        EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), 200.0 * (1.0 - 40.0 / 57.912),
                    0.01);
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), 79.97, 0.02);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia") / 0.5073, 1.0, 0.01);
    }
}

TEST_F(DynamicVesselLongStep, DrawsThroughAControlValveFollowTheVesselsPressure)
{
    // Outlets through a half-open linear control valve (parameter 37 = 4 holds it at 50 %), which
    // the vessel rates by the valve's equation at its state within the step, in one long step and
    // in short ones, against their own integration:
    // - 300 lbmol of water and 1 of nitrogen at 80 F in a closed 4 ft x 10 ft vessel (125.66 ft3,
    //   flat heads) start at 149.015 psia (tavjob: the state that holds them), the nitrogen in
    //   the 38.80 ft3 over 86.86 ft3 of water (0.016072 ft3/lb, steam tables). The water drains
    //   through Cv 0.5 into 14.7 psia, W = 500 f Cv sqrt(G dP) lb/h (f = 0.5, G = 62.22 /
    //   62.43), the nitrogen's pressure falling as its space grows (P V at 80 F; the water's own
    //   0.5073 psia beside it). Integrated here in steps of 3.6 s.
    // - 77.754 ft3 of nitrogen at 500 psia held at 80 F vents through Cv 5, choked into 14.7
    //   psia: W = 2.8 FL f Cv P sqrt(G 520 / T) lb/h (FL 0.98, G = 28.0134 / 28.97) is k P, and
    //   the pressure falls as exp(-t / tau), tau = m0 / W0 = 3.408 min of the ideal gas; the real
    //   gas's Z, 0.989 at 500 psia and 0.996 at 157, holds it 1.5 % above that at 4 min.
    const double rho = 1.0 / 0.016072, Vt = Pi * 4.0 * 10.0, Pv = 0.5073;
    double m = 300.0 * 18.0153, P = 149.015;
    const double PV = (P - Pv) * (Vt - m / rho);
    for (int k = 0; k < 1000; ++k) {
        m -= 500.0 * 0.5 * 0.5 * std::sqrt(rho / 62.43 * (P - 14.7)) * 0.001;
        P = Pv + PV / (Vt - m / rho);
    }
    const double water = m / 18.0153, waterP = P;
    EXPECT_NEAR(water, 229.48, 0.01);
    const double m0 = 500.0 * 77.7543 * 28.0134 / (10.7316 * 539.67);
    const double W0 = 2.8 * 0.98 * 2.5 * 500.0 * std::sqrt(28.0134 / 28.97 * 520.0 / 539.67);
    const double gasP = 500.0 * std::exp(-4.0 / 60.0 * W0 / m0);
    EXPECT_NEAR(m0 / W0 * 60.0, 3.408, 1e-3);
    struct Case
    {
        const char* name;
        const char* job;
        const char* segment;
        const char* step;
        double P, Ptolerance; ///< psia at the end, relative
        double held;          ///< lbmol of liquid held at the end; 0: no liquid
    };
    const std::string drained = "components water nitrogen\nmodel PR PR\n"
                                "stream 1 T 80F P 100psia flows 1e-6 0\n"
                                "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=4 17=10 19=3 32=0 33=0 "
                                "26=3\n"
                                "unit 2 CVAL in 3 out 4 set 2=0.5 4=1 6=14.7 11=50 20=1 25=1 37=4\n"
                                "charge 1 level T 80F P 100psia vf 0 flows 300 1\n";
    const std::string vented = "components nitrogen\nmodel PR PR\n"
                               "stream 1 T 80F P 500psia flows 0\n"
                               "unit 1 DVSL in 1 out 2 3 set 16=3 17=10 32=3 26=7 2=3 23=80F\n"
                               "unit 2 CVAL in 2 out 4 set 2=5 4=1 6=14.7 11=50 20=1 37=4\n"
                               "charge 1 T 80F P 500psia flows 1\n";
    const Case cases[] = {
        {"water drained, one step", drained.c_str(), "60", "60", waterP, 0.005, water},
        {"water drained, 0.5-min steps", drained.c_str(), "60", "0.5", waterP, 0.005, water},
        {"gas vented, one step", vented.c_str(), "4", "4", gasP, 0.025, 0.0},
        {"gas vented, 0.1-min steps", vented.c_str(), "4", "0.1", gasP, 0.025, 0.0},
    };
    double last[2] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(std::string(c.job) + "dynamic\nsegment " + c.segment + " step " +
                                  c.step + "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const double Pend = reported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(Pend / c.P, 1.0, c.Ptolerance);
        if (c.held > 0.0)
            EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol") / c.held, 1.0, 0.005);
        // One long step and short ones agree within 0.5 % of the pressure.
        const std::size_t k = c.held > 0.0 ? 0 : 1;
        if (last[k] > 0.0)
            EXPECT_NEAR(Pend / last[k], 1.0, 0.005);
        last[k] = Pend;
    }
}

TEST_F(DynamicVesselLongStep, StirredTankDrawnAtItsLimitFollowsItsExponentialInOneLongStep)
{
    // A liquid-only vessel (64 = 1, at 14.696 psia; 3 ft x 6 ft) of 100 lbmol of water at 60 F
    // fed 20 lbmol/h (360.3 lb/h) of water at 100 psia and drawn above its limit (a holdup of
    // 100 lbmol, or its overflow level) turns over in tau = 5 h: over 600 min its molar
    // enthalpy moves toward the feed's (and the duty's, Q / F) as h = hs - (hs - h0) exp(-2).
    // Steam tables: h0 = 28.08 Btu/lb (60 F); the feed throttled from 100 psia brings
    // v (1 - alpha T) dP = 0.016343 x 0.81 x 85.3 psi x 0.18505 = 0.21 Btu/lb at 150 F
    // (0.24 at 60 F) beyond h(150 F) = 117.99: hs = 118.20, h = 106.00 Btu/lb, 138.03 F
    // (h(135 F) = 102.99, h(140 F) = 107.96). Fed at 60 F and heated 18015 Btu/h:
    // hs = 28.32 + 50.0, h = 71.52 Btu/lb, 103.48 F (h(100 F) = 68.05, h(105 F) = 73.03). The
    // overflow at 4.3354 ft keeps 100 lbmol at 60 F and 98.44 at 138 F: over their mean,
    // tau = 4.96 h and h = 106.2 Btu/lb, 138.24 F. A water holdup of 1200 lb drawn above that
    // mass and fed 640.8 lb/h of methanol holds a mass fraction 1 - exp(-640.8 x 3 / 1200) =
    // 0.7985 of methanol after 180 min.
    struct Case
    {
        const char* name;
        const char* job;
        const char* segment;
        const char* step;
        double T; ///< F at the end; NaN: the methanol washout
    };
    const std::string water = "components water\nmodel PR PR\nsteamtables\n";
    const std::string tank = "unit 1 DVSL in 1 out 2 3 set 2=1 16=3 17=6 64=1 32=0 33=0 ";
    const std::string charge = "charge 1 level T 60F P 100psia vf 0 flows 100\n";
    const std::string limit =
        water + "stream 1 T 150F P 100psia flows 20\n" + tank + "3=0 26=5 68=100\n" + charge;
    const std::string heated =
        water + "stream 1 T 60F P 100psia flows 20\n" + tank + "3=18015 26=5 68=100\n" + charge;
    const std::string overflow =
        water + "stream 1 T 150F P 100psia flows 20\n" + tank + "3=0 26=4 57=4.3354\n" + charge;
    const std::string washout = "components water methanol\nmodel PR PR\nmiscible\n"
                                "stream 1 T 60F P 100psia flows 0 20\n" +
                                tank +
                                "3=0 26=6 70=1200\n"
                                "charge 1 level T 60F P 100psia vf 0 flows 66.611 0\n";
    const double washedOut = std::nan("");
    const Case cases[] = {
        {"limit, one step", limit.c_str(), "600", "600", 138.03},
        {"limit, 6-min steps", limit.c_str(), "600", "6", 138.03},
        {"heated, one step", heated.c_str(), "600", "600", 103.48},
        {"overflow, one step", overflow.c_str(), "600", "600", 138.24},
        {"washout, one step", washout.c_str(), "180", "180", washedOut},
        {"washout, 1.8-min steps", washout.c_str(), "180", "1.8", washedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(std::string(c.job) + "dynamic\nsegment " + c.segment + " step " +
                                  c.step + "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        if (!std::isnan(c.T)) {
            EXPECT_NEAR(reported(report, "Vessel temperature  F"), c.T, 0.1);
            continue;
        }
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        const double methanol = r.light[1] * 32.042, mass = methanol + r.light[0] * 18.0153;
        EXPECT_NEAR(mass, 1200.0, 0.1);
        EXPECT_NEAR(methanol / mass, 1.0 - std::exp(-640.8 * 3.0 / 1200.0), 0.003);
    }
}

TEST_F(DynamicVesselLongStep, AStepTheEquationsKeepLongBesideTheHoldupIsSaid)
{
    // The vented nitrogen of DrawsThroughAControlValveFollowTheVesselsPressure in the
    // equation-based mode, whose valve's flow the step's end sets: the vessel takes no internal
    // steps. Its holdup turns over in 3.4 to 4.1 min (m / W), so a step of 1 min moves it by a
    // quarter and the run says so by name, with the step that follows the vessel; steps of 0.1
    // min (below a tenth of it) say nothing.
    for (const char* step : {"1", "0.1"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(runProgramFresh(std::string("components nitrogen\nmodel PR PR\n"
                                              "stream 1 T 80F P 500psia flows 0\n"
                                              "unit 1 DVSL in 1 out 2 3 set 16=3 17=10 32=3 26=7 "
                                              "2=1 3=0\n"
                                              "unit 2 CVAL in 2 out 4 set 2=5 4=1 6=14.7 11=50 "
                                              "20=1 37=4\n"
                                              "charge 1 T 80F P 500psia flows 1\n"
                                              "dynamic equation\nsegment 4 step ") +
                                  step + "\n"),
                  0)
            << log;
        std::string errors;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
        const bool said =
            errors.find("Warning: Dynamic vessel 1: its step of 1 min") != std::string::npos &&
            errors.find("keep the run's step") != std::string::npos;
        EXPECT_EQ(said, std::string(step) == "1") << errors;
        EXPECT_EQ(errors.find("Dynamic vessel 1: its step of 0.1 min"), std::string::npos)
            << errors;
    }
}

// A tank of liquid fed 1000 lb/h, drawn 1000 lb/h by a set draw (or by its volume) and held at 30
// psia, heated or cooled through its jacket (U A = 2000 Btu/(h F)) by 10000 lb/h of water, in the
// equation-based mode at steps of half, one, two and ten of its holdup's turnover. Backward
// Euler's fixed point is the steady balance whatever the step: the steps settle where
//   F cp (T - Tf) = U A (Tuo - T) = Fu cpu (Tu - Tuo),
// so Q = U A (Tu - Tf) / (1 + U A / (Fu cpu) + U A / (F cp)), T = Tf + Q / (F cp) and
// Tuo = Tu - Q / (Fu cpu). Water's heat capacities from the steam tables' saturated-liquid
// enthalpies [Btu/lb]: hf(60 F) 28.08, 112.5 F 80.51, 147.5 F 115.49, 200 F 168.07; the utility
// 1.004 between 200 and 190 F, 1.0005 between 60 and 70 F. Heating 60 F water from 200 F water:
// cp 0.999, Q 87467 Btu/h, T 147.56 F, Tuo 191.29 F; cooling 200 F water with 60 F water: cp
// 1.0007, Q 87541 Btu/h, T 112.52 F, Tuo 68.75 F. Its holdup of 100 lbmol (1801.5 lb) turns over
// in 108 min. n-hexane under PR (30 lbmol, 2585 lb, turning over in 155 min) is judged by the
// same balances on the enthalpies its streams print, each side's with the jacket's law between
// them. Every printed value is the one the balance used: the outlet leaves at the vessel's
// temperature (the stirred holdup it draws), the duty printed is each side's enthalpy change and
// U A (Tuo - T) at the printed temperatures.
// An overflow (at 2.3 ft of the 4-ft vessel, 28.9 ft3 of 60 F water: about the 100 lbmol
// charged) and the holdup limits (100 lbmol, 1801.5 lb; 30 lbmol of n-hexane) draw the feed
// at the steady state as the set draw does, at the same balance; at two steps and more of their
// turnover each step's draw takes more than the step started with. Water heated by a duty of
// 87500 Btu/h instead: the feed's 28.22 Btu/lb (hf(60 F) 28.08 and v dP to 50 psia, 0.15) gains
// 87.5 Btu/lb, 115.72 Btu/lb at 30 psia, hf 115.64 (v dP 0.08): T = 147.5 F + 0.15 / 1.0 =
// 147.65 F. Two liquids (n-hexane 20 lbmol/h and water 40 at 60 F into the same vessel, each
// layer drawn by its weir at 7 and 2 ft or above its holdup limit, 29 and 86 lbmol, turning over
// in about 90 min) are judged by the streams' balances, each outlet at the vessel's temperature.
TEST_F(DynamicVesselLongStep, AJacketedFedTankSettlesAtItsSteadyBalanceAtAnyEquationStep)
{
    const double UA = 2000.0, F = 1000.0, Fu = 10000.0;
    const auto steady = [&](double Tf, double Tu, double cp, double cpu) {
        const double Q = UA * (Tu - Tf) / (1.0 + UA / (Fu * cpu) + UA / (F * cp));
        return std::array<double, 3> {Tf + Q / (F * cp), Tu - Q / (Fu * cpu), Q};
    };
    const std::array<double, 3> heated = steady(60.0, 200.0, 0.999, 1.004);
    const std::array<double, 3> cooled = steady(200.0, 60.0, 1.0007, 1.0005);
    ASSERT_NEAR(heated[0], 147.56, 0.01);
    ASSERT_NEAR(cooled[0], 112.52, 0.01);
    const double none = std::nan("");
    struct Case
    {
        const char* name;
        std::string head;           ///< components, model and streams 1 (feed) and 6 (utility)
        const char* draw;           ///< liquid outlet 1's flow type and flow
        const char* charge;         ///< the charge's state and flows
        double turnover;            ///< min
        std::array<double, 3> hand; ///< T, Tuo [F], Q [Btu/h]; NaN: by the streams alone
        /// The draw passes the feed at the steady state (its enthalpy less the feed's is Q).
        bool passesFeed = true;
        /// The unit's ports and thermal mode where not the jacket's; 13=1: two liquids, drawn
        /// through streams 3 and 4.
        const char* unit = "in 1 6 out 2 3 7 set 2=2 4=2000 5=1";
    };
    const char* duty = "in 1 out 2 3 set 2=1 3=87500";
    const char* twoLiquids = "in 1 6 out 2 3 4 7 set 2=2 4=2000 5=1 13=1";
    const std::string water = "components water\nsteamtables\n";
    const std::string hexane = "components n-hexane water\nmodel PR PR\nsteamtables\n";
    const Case cases[] = {
        {"water heated, mass draw",
         water + "stream 1 T 60F P 50psia flows lb/h 1000\nstream 6 T 200F P 50psia flows lb/h "
                 "10000\n",
         "26=1 29=1000", "T 60F P 30psia vf 0 flows 100", 108.0, heated},
        {"water cooled, mass draw",
         water + "stream 1 T 200F P 50psia flows lb/h 1000\nstream 6 T 60F P 50psia flows lb/h "
                 "10000\n",
         "26=1 29=1000", "T 200F P 30psia vf 0 flows 100", 108.0, cooled},
        // 16.3 ft3/h draws a little less than the feed: the holdup gains a few lb/h, at the
        // steady temperature all the same.
        {"water heated, volume draw",
         water + "stream 1 T 60F P 50psia flows lb/h 1000\nstream 6 T 200F P 50psia flows lb/h "
                 "10000\n",
         "26=2 29=16.3", "T 60F P 30psia vf 0 flows 100", 108.0, heated, false},
        {"n-hexane heated, mass draw",
         hexane + "stream 1 T 60F P 50psia flows lb/h 1000 0\nstream 6 T 200F P 50psia flows "
                  "lb/h 0 10000\n",
         "26=1 29=1000",
         "T 60F P 30psia vf 0 flows 30 0",
         155.0,
         {none, none, none}},
        {"n-hexane cooled, mass draw",
         hexane + "stream 1 T 150F P 50psia flows lb/h 1000 0\nstream 6 T 60F P 50psia flows "
                  "lb/h 0 10000\n",
         "26=1 29=1000",
         "T 150F P 30psia vf 0 flows 30 0",
         155.0,
         {none, none, none}},
        {"water heated, overflow",
         water + "stream 1 T 60F P 50psia flows lb/h 1000\nstream 6 T 200F P 50psia flows lb/h "
                 "10000\n",
         "26=4 57=2.3", "T 60F P 30psia vf 0 flows 100", 108.0, heated},
        {"water heated, mole limit",
         water + "stream 1 T 60F P 50psia flows lb/h 1000\nstream 6 T 200F P 50psia flows lb/h "
                 "10000\n",
         "26=5 68=100", "T 60F P 30psia vf 0 flows 100", 108.0, heated},
        {"water cooled, mass limit",
         water + "stream 1 T 200F P 50psia flows lb/h 1000\nstream 6 T 60F P 50psia flows lb/h "
                 "10000\n",
         "26=6 70=1801.5", "T 200F P 30psia vf 0 flows 100", 108.0, cooled},
        {"water heated by a duty, mole limit",
         water + "stream 1 T 60F P 50psia flows lb/h 1000\n",
         "26=5 68=100",
         "T 60F P 30psia vf 0 flows 100",
         108.0,
         {147.65, none, 87500.0},
         true,
         duty},
        {"n-hexane heated, mole limit",
         hexane + "stream 1 T 60F P 50psia flows lb/h 1000 0\nstream 6 T 200F P 50psia flows "
                  "lb/h 0 10000\n",
         "26=5 68=30",
         "T 60F P 30psia vf 0 flows 30 0",
         155.0,
         {none, none, none}},
        {"n-hexane and water heated, two weirs",
         hexane + "threephase freewater\nstream 1 T 60F P 50psia flows 20 40\nstream 6 T 200F "
                  "P 50psia flows lb/h 0 10000\n",
         "26=4 27=4 57=7 58=2",
         "T 60F P 30psia vf 0 flows 30 60",
         90.0,
         {none, none, none},
         true,
         twoLiquids},
        {"n-hexane and water heated, two mole limits",
         hexane + "threephase freewater\nstream 1 T 60F P 50psia flows 20 40\nstream 6 T 200F "
                  "P 50psia flows lb/h 0 10000\n",
         "26=5 27=5 68=29 69=86",
         "T 60F P 30psia vf 0 flows 30 60",
         90.0,
         {none, none, none},
         true,
         twoLiquids},
    };
    for (const Case& c : cases) {
        for (const double share : {0.5, 1.0, 2.0, 10.0}) {
            const double step = share * c.turnover;
            const double minutes = step * std::max(4.0, std::ceil(2400.0 / step));
            std::ostringstream job;
            job << c.head << "unit 1 DVSL " << c.unit << " 65=1 6=30 16=4 17=10 19=3 32=0 33=0 "
                << c.draw << "\ncharge 1 level " << c.charge << "\ndynamic equation\nsegment "
                << minutes << " step " << step << "\n";
            SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(step) + " min");
            // A row that fails says so and the table goes on to the next.
            const int rc = runProgramFresh(job.str());
            std::string errors;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
            EXPECT_EQ(rc, 0) << errors;
            EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
            if (rc != 0)
                continue;
            const bool jacket = c.unit != duty;
            const bool two = c.unit == twoLiquids;
            const SBUFFER feed = stream(1);
            const double T = param(1, 41) - 459.67;
            const double Q = jacket ? param(1, 50) : c.hand[2];
            // The stirred holdup's outlets leave at its temperature.
            double drawnH = 0.0;
            for (const short id : {short(3), short(4)}) {
                if (id == 4 && !two)
                    continue;
                const SBUFFER drawn = stream(id);
                EXPECT_NEAR(drawn.temperature - 459.67, T, 0.02) << "stream " << id;
                drawnH += drawn.enthalpy;
            }
            const double tolerance = 5e-3 * std::fabs(Q) + 5.0;
            if (c.passesFeed)
                EXPECT_NEAR(drawnH - feed.enthalpy, Q, tolerance);
            if (!std::isnan(c.hand[0]))
                EXPECT_NEAR(T, c.hand[0], 0.25);
            if (jacket) {
                // Each side's balance and the jacket's law at the printed temperatures.
                const SBUFFER in = stream(6), out = stream(7);
                const double Tuo = out.temperature - 459.67;
                EXPECT_NEAR(in.enthalpy - out.enthalpy, Q, tolerance);
                EXPECT_NEAR(UA * (Tuo - T), Q, tolerance);
                if (!std::isnan(c.hand[1])) {
                    EXPECT_NEAR(Tuo, c.hand[1], 0.25);
                    EXPECT_NEAR(Q, c.hand[2], 0.005 * std::fabs(c.hand[2]));
                }
            }
        }
    }
}

} // namespace dynamic_vessel_long_step_test
