// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel whose liquid outlet draws all its liquid holds above a holdup limit, run as
/// a user's batch run ("VQ5 /R"): with a limit of 0 every bit of liquid fed leaves as it comes,
/// and the vessel, adiabatic, stays at the temperature its feeds and the water its gas takes up
/// give it, its outlet at the vessel's state, whatever the step; and a run that fails says so in
/// its exit status whenever its summary holds an error.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace vessel_draw_limit_test {

using VesselDrawLimit = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// Column `column` of stream `id` in STREAMS.CSV as a number, NaN where it is not there.
double streamValue(const std::string& csv, int id, const std::string& column)
{
    const auto cells = [](const std::string& line) {
        std::vector<std::string> out(1);
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted)
                out.emplace_back();
            else if (ch != '\r')
                out.back() += ch;
        }
        return out;
    };
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> head = cells(line);
    while (std::getline(in, line)) {
        const std::vector<std::string> row = cells(line);
        if (row.size() < 2 || row[0] != "Stream Properties" || row[1] != std::to_string(id))
            continue;
        for (std::size_t i = 0; i < head.size() && i < row.size(); ++i)
            if (head[i] == column && !row[i].empty())
                return std::stod(row[i]);
    }
    return std::nan("");
}

TEST_F(VesselDrawLimit, DrawnWholeAsItComesKeepsTheFeedsTemperature)
{
    // 100 lbmol/h of water at 100 F and 60 psia and 1 lbmol/h of nitrogen at 100 F into a
    // 4 ft x 12 ft vessel (3=0: no heat) charged with 86.6 lbmol of water at 100 F; the vapour
    // outlet draws 1 lbmol/h. By hand, at the steady balance after 60 min: the water throttled
    // from 60 psia to the vessel's 42.7 warms by v (1 - alpha T) dP / cp = 0.01613 ft3/lb x 0.89
    // x 17.3 psi x 144 / 778.17 / 1.0 Btu/(lb F) = 0.046 F; the gas leaves holding water at its
    // vapour pressure, 0.9503 psia at 100 F (steam tables): 0.9503 / 42.7 x 1 lbmol/h = 0.0223
    // lbmol/h evaporated, taking 0.0223 x 18.015 lb x 1037 Btu/lb (its heat of vaporisation) =
    // 416 Btu/h from 1800 Btu/(h F) of liquid flow: 0.231 F. So 100 + 0.046 - 0.231 = 99.82 F,
    // the liquid outlet at the vessel's temperature. Held at a limit of 50 lbmol (47.1 psia) the
    // gas takes up 0.9503 / 47.1: 99.84 F, and 50 lbmol stay. A vessel fed more gas than fits
    // at its temperature fails by name: whichever the row, its run exits non-zero exactly when
    // its summary holds an error.
    struct Case
    {
        const char* name;
        const char* set; ///< the vessel's parameters beyond the common ones
        const char* step;
        double T;    ///< F at 60 min; NaN: the run fails
        double held; ///< lbmol of liquid held at 60 min
    };
    const double fails = std::nan("");
    const Case cases[] = {
        {"mole limit 0, 1-min steps", "2=1 3=0 26=5 68=0", "1", 99.82, 0.0},
        {"mole limit 0, one step", "2=1 3=0 26=5 68=0", "60", 99.82, 0.0},
        {"mass limit 0, 1-min steps", "2=1 3=0 26=6 70=0", "1", 99.82, 0.0},
        {"mole limit 50 lbmol", "2=1 3=0 26=5 68=50", "1", 99.84, 50.0},
        {"gas held at 80 F past what fits", "2=3 23=539.67 26=7", "60", fails, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool gas = std::isnan(c.T);
        const int rc = runProgramFresh(
            std::string("components water nitrogen\nmodel 9 5\n") +
            (gas ? "stream 1 T 80F P 3000psia flows 0 100\nstream 4 T 80F P 3000psia flows 0 0\n"
                 : "stream 1 T 100F P 60psia flows 100 0\nstream 4 T 100F P 60psia flows 0 1\n") +
            "unit 1 DVSL in 1 4 out 2 3 set " + c.set +
            (gas ? " 16=2 17=5 32=0 33=0\ncharge 1 T 80F P 14.7psia vf 1 flows 0 1\n"
                 : " 16=4 17=12 19=3 32=0 33=1\ncharge 1 level T 100F P 50psia flows 86.6 1\n") +
            "dynamic\nsegment 60 step " + c.step + "\n");
        std::string report, errors, csv;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
        EXPECT_EQ(rc != 0, errors.find("Error") != std::string::npos) << rc << "\n" << errors;
        if (gas) {
            EXPECT_NE(rc, 0) << log;
            continue;
        }
        ASSERT_EQ(rc, 0) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        const double T = reported(report, "Vessel temperature  F");
        EXPECT_NEAR(T, c.T, 0.1);
        EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), c.held, 1e-3);
        // The liquid leaves at the vessel's state, its enthalpy with it: the feed's molar
        // enthalpy (water at 100 F) and 18.0 Btu/(lbmol F) of liquid water (steam tables) on
        // top of it, to the printed digits (0.0005 MMBtu/h of 100 lbmol/h: 5 Btu/lbmol).
        EXPECT_NEAR(streamValue(csv, 3, "Temperature F"), T, 0.01);
        const auto molar = [&](int id) {
            return streamValue(csv, id, "Overall: Enthalpy MMBtu/h") * 1e6 /
                   streamValue(csv, id, "Overall: Molar flow lbmol/h");
        };
        EXPECT_NEAR(molar(3), molar(1) + 18.0 * (T - 100.0), 15.0);
    }
}

} // namespace vessel_draw_limit_test

namespace vessel_draw_limit_test {

TEST_F(VesselDrawLimit, TwoLiquidsDrawnToMassLimitsDoNotFollowTheStep)
{
    // 50 lbmol/h of water and 10 of n-octane at 100 F and 60 psia into a closed vessel (3=0)
    // charged at 100 F with 100 lbmol of water, 20 of octane and 0.5 of nitrogen; the octane is
    // drawn above 2000 lb, the water above 3000 lb, for 120 min. By hand: the liquids throttled
    // to the vessel's 23 psia warm by v (1 - alpha T) dP / cp, water 0.01613 ft3/lb x 0.89 x
    // 36.9 psi x 0.18505 / 1.0 = 0.098 F, octane 0.02293 x 0.646 x 36.9 x 0.18505 / 0.532 =
    // 0.190 F; of the 3000 lb of water and 2000 lb of octane held at the end about 52 % and 68 %
    // were fed within the run (the octane a stirred tank of 2000 lb over 1142 lb/h), so the holdup
    // of 4064 Btu/F ends (3000 x 0.52 x 0.098 + 2000 x 0.532 x 0.68 x 0.19) / 4064 = 0.07 F above
    // 100 F. Its pressure is the nitrogen left over the liquids: the same in minute and in hour
    // steps (within 1 %), the dissolved gas the octane carries off being the whole holdup's.
    double P[2] = {};
    const char* steps[2] = {"1", "60"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(steps[k]);
        ASSERT_EQ(runProgramFresh(
                      std::string("components water n-octane nitrogen\nmodel 9 5\n"
                                  "stream 1 T 100F P 60psia flows 50 10 0\n"
                                  "unit 1 DVSL in 1 out 2 3 5 set 2=1 3=0 16=4 17=12 19=3 13=1 "
                                  "26=6 70=2000 27=6 71=3000 32=0 33=0\n"
                                  "charge 1 level T 100F P 30psia flows 100 20 0.5\n"
                                  "dynamic\nsegment 120 step ") +
                      steps[k] + "\n"),
                  0)
            << log;
        std::string report, errors;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
        EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), 100.07, 0.1);
        EXPECT_NEAR(reported(report, "Heavy-liquid holdup  lbmol"), 3000.0 / 18.0153, 0.02);
        P[k] = reported(report, "Vessel pressure reached  psia");
    }
    EXPECT_NEAR(P[1] / P[0], 1.0, 0.01);
}

} // namespace vessel_draw_limit_test

namespace vessel_draw_limit_test {

TEST_F(VesselDrawLimit, LiquidOnlyHoldupHeatedInOneLongStep)
{
    // The liquid-only model (64=1) held at 100 psia (water boils at 327.8 F there): 100 lbmol
    // of water at 60 F fed 100 lbmol/h at 60 F, heated 500,000 Btu/h and drawn 100 lbmol/h, a
    // stirred tank of time constant 1 h. By hand, with water's 175.2 Btu/lb from 60 to 235 F
    // (steam tables: 1.001 Btu/(lb F)), T = 60 + 500000 / (100 x 18.015 x 1.001) (1 - e^-1)
    // = 235.3 F after 60 min, whether in 1-min steps or one step of 60 min.
    for (const char* step : {"1", "60"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(runProgramFresh(std::string("components water\nmodel 9 5\n"
                                              "stream 1 T 60F P 100psia flows 100\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=500000 64=1 "
                                              "6=100 16=3 17=8 19=3 26=0 29=100 32=0 33=0\n"
                                              "charge 1 level T 60F P 100psia vf 0 flows 100\n"
                                              "dynamic\nsegment 60 step ") +
                                  step + "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(reported(report, "Vessel temperature  F"),
                    60.0 + 500000.0 / (100.0 * 18.015 * 1.001) * (1.0 - std::exp(-1.0)), 0.5);
    }
}

} // namespace vessel_draw_limit_test

namespace vessel_draw_limit_test {

TEST_F(VesselDrawLimit, SlurryFedAtItsTemperatureStaysThere)
{
    // 1000 lb/h of water with 500 lb/h of NaCl(s) at 77 F and 50 psia into a vessel charged
    // with 50 lbmol of water at 77 F, drawn 1000 lb/h for 60 min in 10-min steps, holding ever
    // more salt: adiabatic (3=0), or with a jacket of U A 1000 Btu/(h F) on 5000 lb/h of water at
    // 77 F. No heat reaches it but the let-down of its water from 50 psia to its vapour pressure
    // there (0.46 psia): v (1 - alpha T) dP / cp = 0.01605 ft3/lb x 0.95 x 49.5 psi x 0.18505 /
    // 1.0 = 0.14 F on the water fed, two thirds of what it holds by the end: 77.09 F. The
    // jacket's utility leaves at the vessel's temperature or between it and its own.
    struct Case
    {
        const char* name;
        const char* feeds;
        const char* set;
    };
    const Case cases[] = {
        {"adiabatic", "in 1 out 2 3", "2=1 3=0"},
        {"jacket at 77 F", "in 1 4 out 2 3 5", "2=2 4=100 5=10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(std::string("components water 1023\nsolids 1023\nmodel SRK SRK\n"
                                              "stream 1 T 77F P 50psia flows lb/h 1000 500\n"
                                              "stream 4 T 77F P 50psia flows lb/h 5000 0\n"
                                              "unit 1 DVSL ") +
                                  c.feeds + " set " + c.set +
                                  " 16=3 17=6 18=0 19=3 26=1 29=1000 32=1 33=0\n"
                                  "charge 1 level T 77F P 50psia flows 50 0\n"
                                  "dynamic\nsegment 60 step 10\n"),
                  0)
            << log;
        std::string report, csv;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        const double T = reported(report, "Vessel temperature  F");
        EXPECT_NEAR(T, 77.09, 0.1);
        const double utility = streamValue(csv, 5, "Temperature F");
        if (!std::isnan(utility))
            EXPECT_NEAR(utility, 77.0, std::fabs(T - 77.0) + 0.01);
    }
}

} // namespace vessel_draw_limit_test

namespace vessel_draw_limit_test {

TEST_F(VesselDrawLimit, EquationBasedRunFindsTheTwoPhaseState)
{
    // Methane (20 lbmol/h) and n-hexadecane (5 lbmol/h) at 150 F and 1000 psia into a
    // 3 ft x 10 ft vessel charged at 900 psia, its vapour drawn 300 lb/h and its liquid 30 ft3/h,
    // in 1-min steps of the equation-based mode, whose network sets the vessel's pressure: the
    // holdup stays two phases from 900 down to 760 psia (a gas over its liquid, the methane's
    // critical point at 343 R far below), and every step finds its state. At 120 min the outlets
    // draw what they are given.
    ASSERT_EQ(runProgramFresh("components methane n-hexadecane\nmodel 9 5\n"
                              "stream 1 T 150F P 1000psia flows 20 0\n"
                              "stream 4 T 150F P 1000psia flows 0 5\n"
                              "unit 1 DVSL in 1 4 out 2 3 set 2=1 3=0 16=3 17=10 19=0 26=2 29=30 "
                              "32=1 33=300\n"
                              "charge 1 level T 150F P 900psia flows 5 8\n"
                              "dynamic equation\nsegment 120 step 1\n"),
              0)
        << log;
    std::string errors, csv;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
    EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
    EXPECT_NEAR(streamValue(csv, 2, "Overall: Mass flow lb/h"), 300.0, 0.3);
    EXPECT_NEAR(streamValue(csv, 3, "Overall: Actual vol ft3/hr"), 30.0, 0.03);
}

} // namespace vessel_draw_limit_test

namespace vessel_draw_limit_test {

TEST_F(VesselDrawLimit, LimitsHoldAndOutletsAreRealStatesInOneLongStep)
{
    // 100 lbmol/h of water at 80 F into a closed 4 ft x 10 ft vessel charged with 200 lbmol of
    // water at 80 F, heated 1e6 Btu/h, its liquid drawn above 250 lbmol (or over a 5 ft
    // overflow), in one step of 60 min. By hand: the holdup reaches 250 lbmol at 30 min and is
    // held there, so 300 - 250 = 50 lbmol leave over the hour (less the 0.3 lbmol of steam the
    // vessel's vapour space holds at ~42 psia): a mean of 50 lbmol/h within 1 %; the heat and
    // feed, 1e6 Btu over 18.1 Btu/(lbmol F) of ~280 lbmol held on average with the feed warmed
    // to it, bring it to 270.6 F. The overflow holds the level at 5.0 ft.
    struct Case
    {
        const char* name;
        const char* draw;
        double held;  ///< lbmol of liquid at 60 min; NaN: not checked
        double level; ///< ft at 60 min; NaN: not checked
        double flow;  ///< mean liquid outlet lbmol/h; NaN: not checked
        double T;     ///< F at 60 min; NaN: not checked
    };
    const double any = std::nan("");
    const Case cases[] = {
        {"mole limit 250 lbmol", "26=5 68=250", 250.0, any, 50.0, 270.6},
        {"overflow at 5 ft", "26=4 57=5.0", any, 5.0, any, any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(std::string("components water\nmodel PR PR\n"
                                              "stream 1 T 80F P 50psia flows 100\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=1000000 16=4 "
                                              "17=10 18=0 19=3 32=0 33=0 ") +
                                  c.draw +
                                  "\ncharge 1 level T 80F P 14.7psia vf 0 flows 200\n"
                                  "dynamic\nsegment 60 step 60\n"),
                  0)
            << log;
        std::string report, csv;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        if (!std::isnan(c.held))
            EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), c.held, 0.05);
        if (!std::isnan(c.level))
            EXPECT_NEAR(reported(report, "Liquid level  ft"), c.level, 0.005);
        if (!std::isnan(c.flow))
            EXPECT_NEAR(streamValue(csv, 3, "Overall: Molar flow lbmol/h"), c.flow, 0.5);
        if (!std::isnan(c.T))
            EXPECT_NEAR(reported(report, "Vessel temperature  F"), c.T, 1.0);
    }

    // A closed nitrogen vessel of 3 ft x 10 ft charged with 1 lbmol at 80 F and 500 psia, heated
    // 5000 Btu/h and blown down 100 lb/h through a valve dropping 1 psi, in one step of 60 min.
    // Its outlet carries what it drew over the hour, 3.5697 lbmol/h at a mean enthalpy 437 J/mol
    // (0.00067 MMBtu/h) below the end state's 0.000915 MMBtu/h (an own integration of the
    // blowdown, dn = -m dt, dU = Q dt - h dn, with the Peng-Robinson gas); the valve after it
    // throttles that gas by 1 psi, a Joule-Thomson cooling of 0.03 F for nitrogen near 230 psia
    // and 100 F (0.2 K/bar).
    ASSERT_EQ(runProgramFresh("components nitrogen\nmodel PR PR\n"
                              "stream 1 T 80F P 1000psia flows 1e-6\n"
                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=5000 16=3 17=10 18=0 19=3 32=1 "
                              "33=100 26=7\n"
                              "charge 1 T 80F P 500psia vf 1 flows 1\n"
                              "unit 2 VALV in 2 out 4 set 5=1\n"
                              "dynamic\nsegment 60 step 60\n"),
              0)
        << log;
    std::string csv;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
    EXPECT_NEAR(streamValue(csv, 2, "Overall: Enthalpy MMBtu/h"), 0.000915 - 0.00067, 3e-5);
    EXPECT_NEAR(streamValue(csv, 4, "Overall: Temperature F"),
                streamValue(csv, 2, "Overall: Temperature F") - 0.03, 0.1);
}

} // namespace vessel_draw_limit_test
