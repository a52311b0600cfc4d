// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Values a unit is asked for and cannot reach, or is asked for twice: the run fails the unit by
/// name, or names the value it used, and never prints the value asked as the value reached. Jobs
/// written by tavjob and run by "VQ5 /R", as a user's batch run does; the values reached are worked
/// out here by hand.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <cmath>
#include <string>

namespace asked_values_test {

using tav::test::JobRun;

std::string summaryOf(const tav::test::TempHome& home)
{
    std::string text;
    (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", text);
    return text;
}

// Each unit asked for what its feed cannot give fails by name, its outlets not calculated:
// - a vessel whose liquid outlet is asked 500 lbmol/h of the liquid its flash at 60 F and
//   200 psia gives (some 65 lbmol/h of the 100 fed);
// - a divider splitting by the actual m3/h of its inlet's vapour fed a liquid (propane and
//   n-butane at 60 F and 200 psia, far below their bubble point there);
// - a vessel whose liquid outlet is given in actual ft3/h of the inlet vapour, which no liquid
//   outlet carries (100 ft3/h of that vapour is some 3.6 lbmol/h, where the flow had been taken
//   as 16.7 lbmol/h of liquid, by no volume of any stream).
// Their twin asked what the feed gives runs: 30 lbmol/h of the vessel's liquid.
// A dryer asked a final moisture of 0.2 of a solid that brings 5 lbmol/h of water (18.015
// lb/lbmol) on 10 lbmol/h of adipic acid (146.14 lb/lbmol), 90.08 / 1551.5 = 0.05806, which
// drying can only lower, leaves it undried and says so with the moisture it leaves with; asked
// 0.02 it leaves 1461.4 x 0.02 / 0.98 / 18.015 = 1.6556 lbmol/h of water in the product.
TEST_F(JobRun, AskedBeyondTheFeedIsNamed)
{
    const std::string vessel = "components methane propane n-pentane\nmodel PR PR\n"
                               "stream 1 T 60F P 200psia flows 30 30 40\n"
                               "unit 1 VESL in 1 out 2 3 4 set 2=2 3=519.67 4=200 6=1 9=0 8=";
    const std::string dryer = "components nitrogen water adipic_acid\nsolids adipic_acid\n"
                              "model PR PR\nstream 1 T 60F P 20psia flows 0 5 10\n"
                              "stream 2 T 400F P 20psia flows 100 0 0\n"
                              "unit 1 DRYE in 2 1 out 3 4 set 2=1 5=559.67 3=";
    const std::string divider = "components propane n-butane\nmodel PR PR\n"
                                "stream 1 T 60F P 200psia flows 50 50\n"
                                "unit 1 DIVI in 1 out 2 3 set 2=4 16=8 3=1 4=0\n";
    const struct
    {
        std::string job;
        const char* says; ///< none: the unit runs
    } cases[] = {
        {vessel + "500\n", "Error: vessel 1: its liquid outlets are asked 500 lbmol/h, more than "
                           "the 65."},
        {divider, "Error: divider 1: flow unit 8 (parameter 16) is the actual volume of the inlet "
                  "vapour, but its inlet stream 1 has a vapour fraction of 0; not calculated."},
        {"components methane propane n-pentane\nmodel PR PR\n"
         "stream 1 T 60F P 200psia flows 30 30 40\n"
         "unit 1 VESL in 1 out 2 3 4 set 2=2 3=519.67 4=200 6=3 7=7 8=100 9=0\n",
         "Error: vessel 1: flow unit 7 (parameter 7) is the actual volume of the inlet vapour, "
         "which its liquid outlets do not carry; not calculated."},
        {vessel + "30\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        const int status = runProgram(c.job);
        const std::string summary = summaryOf(home);
        if (!c.says) {
            ASSERT_EQ(status, 0) << log << summary;
            continue;
        }
        EXPECT_NE(status, 0) << log;
        EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
        EXPECT_EQ(stream(2).total_flow, 0.0f) << "its outlets are not calculated";
    }
    EXPECT_NEAR(stream(3).total_flow, 30.0, 1e-3) << "the last twin's, the vessel's" << log;

    ASSERT_EQ(runProgram(dryer + "0.2\n"), 0) << log;
    EXPECT_NEAR(stream(4).comp_flow[1], 5.0, 1e-4) << "undried";
    const std::string summary = summaryOf(home);
    EXPECT_NE(summary.find("Warning: dryer 1: the final moisture asked (parameter 3), 0.2, is "
                           "above the wet solid's own, 0.0580"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("the product leaves with 0.0580"), std::string::npos) << summary;
    EXPECT_NEAR(param(1, 3), 0.0580, 1e-4) << "the record holds the moisture reached, printed";
    ASSERT_EQ(runProgram(dryer + "0.02\n"), 0) << log;
    EXPECT_NEAR(stream(4).comp_flow[1], 1.6556, 0.002) << log;
    EXPECT_NEAR(stream(4).comp_flow[2], 10.0, 1e-4);
    EXPECT_EQ(summaryOf(home).find("dryer 1"), std::string::npos);

    // The same dryer with its inlets written the other way round (the wet solid first): the
    // gas is the first inlet, so the error names the order and the stream that brings the solid.
    const std::string swapped = "components nitrogen water adipic_acid\nsolids adipic_acid\n"
                                "model PR PR\nstream 1 T 60F P 20psia flows 0 5 10\n"
                                "stream 2 T 400F P 20psia flows 100 0 0\n"
                                "unit 1 DRYE in 1 2 out 3 4 set 2=1 5=559.67 3=0.02\n";
    EXPECT_NE(runProgram(swapped), 0) << log;
    EXPECT_NE(summaryOf(home).find("Error: dryer 1: its second inlet (stream 2), the wet solid, "
                                   "holds no solid or non-volatile material, which its first "
                                   "inlet (stream 1) brings; its first inlet is the drying gas"),
              std::string::npos)
        << summaryOf(home);
    EXPECT_EQ(stream(4).total_flow, 0.0f) << "its product is not calculated";
}

// A divider rebuilding its inlet from its outlets (mode 2) whose outlets were given different
// compositions (20/30 and 10/40 lbmol/h of methane/propane): no divider makes them, since each of
// its outlets has its inlet's composition, so it fails by name, naming both outlets and methane,
// its outlets not calculated, the inlet the job gave (1/1) kept; given on an inlet of no flow
// (stream 1 at 0/0) it fails the same way. Outlets given one composition (25/25 and 15/15) are
// left as given and rebuild the inlet at their sum, 40/40, splits 0.625/0.375, also from an inlet
// the job gave no flow, which is no reason to bypass it.
TEST_F(JobRun, DividerRebuildingItsInletRefusesOutletsOfOtherCompositions)
{
    for (const char* inlet : {"flows 1 1", "flows 0 0"}) {
        const std::string head = std::string("components methane propane\nmodel SRK SRK\n"
                                             "stream 1 T 100F P 100psia ") +
                                 inlet + "\n";
        EXPECT_NE(runProgramFresh(head + "stream 2 T 100F P 100psia flows 20 30\n"
                                         "stream 3 T 100F P 100psia flows 10 40\n"
                                         "unit 1 DIVI in 1 out 2 3 set 2=2\n"),
                  0)
            << inlet;
        const std::string summary = summaryOf(home);
        EXPECT_NE(summary.find("Error: divider 1: back-calculation rebuilds the inlet from the "
                               "outlets, but outlet streams 2, 3 hold a composition other than "
                               "the outlets' sum (first Methane)"),
                  std::string::npos)
            << inlet << "\n"
            << summary;
        EXPECT_EQ(summary.find("is fed no flow"), std::string::npos) << inlet << "\n" << summary;
        EXPECT_NEAR(stream(1).comp_flow[0], inlet[6] == '1' ? 1.0 : 0.0, 1e-6) << inlet;

        ASSERT_EQ(runProgramFresh(head + "stream 2 T 100F P 100psia flows 25 25\n"
                                         "stream 3 T 100F P 100psia flows 15 15\n"
                                         "unit 1 DIVI in 1 out 2 3 set 2=2\n"),
                  0)
            << inlet << "\n"
            << log;
        EXPECT_EQ(summaryOf(home).find("is fed no flow"), std::string::npos) << summaryOf(home);
        EXPECT_NEAR(stream(1).comp_flow[0], 40.0, 1e-3) << inlet;
        EXPECT_NEAR(stream(1).comp_flow[1], 40.0, 1e-3) << inlet;
        EXPECT_NEAR(stream(2).comp_flow[0], 25.0, 1e-3) << inlet;
        EXPECT_NEAR(stream(3).comp_flow[1], 15.0, 1e-3) << inlet;
    }
}

// A divider rebuilding its inlet (mode 2) from outlets of 14/6 and 56/24 lbmol/h of
// methane/propane: the inlet is their sum, 70/30, at the 100 lbmol/h the job gave it as 50/50. The
// total flow is unchanged, yet the feed is another one: the run names the mole fractions given and
// used. An inlet given as the outlets' sum (70/30) is not named.
TEST_F(JobRun, DividerRebuildingItsInletNamesACompositionItRewrites)
{
    const std::string outlets = "stream 2 T 80F P 400psia flows 14 6\n"
                                "stream 3 T 80F P 400psia flows 56 24\n"
                                "unit 1 DIVI in 1 out 2 3 set 2=2\n";
    const std::string head = "components methane propane\nmodel SRK SRK\n";
    ASSERT_EQ(runProgram(head + "stream 1 T 80F P 400psia flows 50 50\n" + outlets), 0) << log;
    std::string summary = summaryOf(home);
    EXPECT_NE(summary.find("rebuilt its inlet stream 1 from its outlets"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("mole fractions 0.5000/0.5000 given, 0.7000/0.3000 used"),
              std::string::npos)
        << summary;
    EXPECT_NEAR(stream(1).comp_flow[0], 70.0, 1e-3);
    EXPECT_NEAR(stream(1).comp_flow[1], 30.0, 1e-3);

    ASSERT_EQ(runProgramFresh(head + "stream 1 T 80F P 400psia flows 70 30\n" + outlets), 0) << log;
    summary = summaryOf(home);
    EXPECT_EQ(summary.find("rebuilt its inlet stream"), std::string::npos) << summary;
}

// A valve given an outlet pressure (500 psia) and a pressure drop (100 psi) from 1000 psia: the
// drop sets the outlet, 900 psia; the run says which it used, and the outlet pressure the report
// prints is the one reached.
TEST_F(JobRun, ValveGivenTwoOutletConditionsNamesTheOneUsed)
{
    ASSERT_EQ(runProgram("components methane propane\nmodel SRK SRK\n"
                         "stream 1 T 80F P 1000psia flows 90 10\n"
                         "unit 1 VALV in 1 out 2 set 2=500 5=100\n"),
              0)
        << log;
    EXPECT_NEAR(stream(2).pressure, 900.0, 1e-3);
    EXPECT_NEAR(param(1, 2), 900.0, 1e-3) << "the outlet pressure printed";
    const std::string summary = summaryOf(home);
    EXPECT_NE(summary.find("Warning: Valve 1: more than one outlet condition is given: the "
                           "pressure drop (parameter 5) sets the outlet, 900 psia; the outlet "
                           "pressure (parameter 2) given is not used."),
              std::string::npos)
        << summary;
}

// Every other unit given an outlet pressure beside a drop, a rise or a ratio: the outlet pressure
// sets the outlet, the run names both parameters, and the record (the report) holds the drop,
// rise or ratio the outlet pressure makes from the inlet, worked out here: a pump from 50 to 200
// psia rises 150 psi (100 given), a component splitter from 100 to 80 psia drops 20 (5 given), a
// Gibbs reactor from 300 to 250 psia drops 50 (10 given), a washer from 30 to 20 psia drops 10 (3
// given), a compressor from 100 to 300 psia has a ratio of 3 (5 given) and an expander from 500
// to 100 psia one of 0.2 (0.5 given).
TEST_F(JobRun, OutletPressureBesideADropNamesBothAndPrintsTheDropUsed)
{
    const std::string gas = "components methane ethane propane n-butane\nmodel SRK SRK\n";
    const struct
    {
        std::string job;
        double outlet; ///< psia, of the unit's first outlet
        int parameter; ///< the drop, rise or ratio
        double used;   ///< its value the outlet pressure makes
        const char* says;
    } cases[] = {
        {"components water methane\nmodel SRK SRK\nstream 1 T 80F P 50psia flows 100 0\n"
         "unit 1 PUMP in 1 out 2 set 2=200 3=100 4=0.7\n",
         200.0, 3, 150.0,
         "Warning: Pump 1: more than one outlet condition is given: the outlet pressure "
         "(parameter 2) sets the outlet, 200 psia; the pressure rise (parameter 3) given is not "
         "used; the rise used is 150 psi."},
        {gas + "stream 1 T 100F P 100psia flows 10 20 30 40\n"
               "unit 1 CSEP in 1 out 2 3 set 2=80 9=5 7=0 50=1 51=1 52=0 53=0\n",
         80.0, 9, 20.0,
         "Component splitter 1: more than one outlet condition is given: the outlet pressure "
         "(parameter 2) sets the outlet, 80 psia; the pressure drop (parameter 9) given is not "
         "used; the drop used is 20 psi."},
        {"components water \"carbon monoxide\" \"carbon dioxide\" hydrogen methane\n"
         "model SRK SRK\nstream 1 T 1100F P 300psia flows 30 10 5 20 1\n"
         "unit 1 GIBS in 1 out 2 set 2=2 3=1 4=1300 6=250 7=10\n",
         250.0, 7, 50.0,
         "Gibbs reactor 1: more than one outlet condition is given: the outlet pressure "
         "(parameter 6) sets the outlet, 250 psia; the pressure drop (parameter 7) given"},
        {"components water nitrogen \"Terephthalic acid\"\nsolids \"Terephthalic acid\"\n"
         "sizes 5 10 20 50\nmodel SRK SRK\nstream 1 T 80F P 30psia flows 100 0 5\n"
         "stream 2 T 80F P 30psia flows 50 0 0\n"
         "psd 1 \"Terephthalic acid\" 0.1 0.2 0.3 0.4\n"
         "unit 1 WASH in 1 2 out 3 4 set 2=0 3=0.3 4=0.9 5=20 6=3\n",
         20.0, 6, 10.0,
         "Washer 1: more than one outlet condition is given: the outlet pressure (parameter 5) "
         "sets the outlet, 20 psia; the pressure drop (parameter 6) given"},
        {gas + "stream 1 T 100F P 100psia flows 90 5 3 2\n"
               "unit 1 COMP in 1 out 2 set 2=0 3=300 12=5 5=0.75\n",
         300.0, 12, 3.0,
         "Unit 1: more than one outlet condition is given: the outlet pressure (parameter 3) "
         "sets the outlet, 300 psia; the pressure ratio (parameter 12) given is not used; the "
         "ratio used is 3."},
        {gas + "stream 1 T 100F P 500psia flows 90 5 3 2\n"
               "unit 1 EXPN in 1 out 2 set 2=0 3=100 12=0.5 5=0.8\n",
         100.0, 12, 0.2, "the ratio used is 0.2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        ASSERT_EQ(runProgram(c.job), 0) << log;
        const short out = c.job.find("WASH") != std::string::npos ? 3 : 2;
        EXPECT_NEAR(stream(out).pressure, c.outlet, 1e-3);
        EXPECT_NEAR(param(1, c.parameter), c.used, 1e-4 * c.used) << "the value printed";
        const std::string summary = summaryOf(home);
        EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
    }
}

// An exchanger given a coefficient and an area is rated: an outlet temperature given beside them
// (150 F) is not met, the run names it, and the record holds the outlet reached, where the report
// printed the 150 F asked. The rating reached is checked by hand from the outlets printed:
// Q = U A LMTD with U = 50 Btu/h ft2 F and A = 100 ft2, the duty being the feed's enthalpy gain
// - a heater against a utility at 400 F: LMTD = (300 - (400 - T2)) / ln(300 / (400 - T2));
// - two streams in counter-current (1 heated, 2 cooled): LMTD of (400 - T3) and (T4 - 100).
TEST_F(JobRun, RatedExchangerNamesTheOutletGivenAndPrintsTheOneReached)
{
    const std::string gas = "components methane ethane propane n-butane\nmodel SRK SRK\n"
                            "stream 1 T 100F P 100psia flows 10 20 30 40\n";
    const struct
    {
        std::string job;
        short out; ///< the heated outlet
        const char* says;
    } cases[] = {
        {gas + "unit 1 HTXR in 1 out 2 set 4=150F 17=0 15=50 16=100 30=400F\n", 2,
         "Warning: heater 1: the overall coefficient (parameter 15) and the area (parameter 16) "
         "given rate it; the outlet temperature 1 (parameter 4) given is not used"},
        {gas + "stream 2 T 400F P 100psia flows 10 20 30 40\n"
               "unit 1 HTXR in 1 2 out 3 4 set 4=150F 15=50 16=100\n",
         3,
         "Warning: exchanger 1: the overall coefficient (parameter 15) and the area (parameter "
         "16) given rate it; the outlet temperature 1 (parameter 4) given is not used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        ASSERT_EQ(runProgram(c.job), 0) << log;
        const double tOut = stream(c.out).temperature - 459.67;
        EXPECT_GT(tOut, 200.0) << "the rating heats the feed past the 150 F asked";
        const double Q = stream(c.out).enthalpy - stream(1).enthalpy;
        double d1 = 300.0, d2 = 400.0 - tOut;
        if (c.out == 3) {
            d1 = 400.0 - tOut;
            d2 = stream(4).temperature - 459.67 - 100.0;
            EXPECT_NEAR(stream(2).enthalpy - stream(4).enthalpy, Q, 1e-3 * Q) << "its balance";
        } else {
            EXPECT_NEAR(param(1, 4), stream(2).temperature, 1e-2) << "the outlet printed";
        }
        const double lmtd = (d1 - d2) / std::log(d1 / d2);
        EXPECT_NEAR(Q, 50.0 * 100.0 * lmtd, 5e-3 * Q) << log;
        EXPECT_NEAR(param(1, 21), Q, 1e-3 * Q) << "the duty printed";
        const std::string summary = summaryOf(home);
        EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
    }
}

// A component splitter asked by flow (split basis 1) more of a component than its feed carries
// sends the whole feed of it: 200 lbmol/h of propane asked where 50 are fed takes the 50, and the
// run names the flow asked and the flow taken. In a recycle loop the word is its last pass's: fed
// 50 lbmol/h of propane and asked 80 to outlet 1, of which a divider sends half back, the first
// pass (no recycle yet) is fed 50 and takes them, while the loop converges with 50 + 40 = 90 fed
// (by hand: F = 50 + 0.5 x 80), 80 taken, 10 to outlet 2: the answer is the split asked, and the
// first pass's shortfall is no warning of the run.
TEST_F(JobRun, ComponentSplitterFlowAboveItsFeedIsTakenAndNamedByItsLastPass)
{
    const std::string fluid = "components propane n-butane\nmodel PR PR\n"
                              "stream 1 T 60F P 150psia flows 50 50\n";
    const struct
    {
        const char* name;
        std::string job;
        short outlet, rest; ///< the outlet of the flows asked and the other one
        double taken, left; ///< propane [lbmol/h] by hand
        bool warned;
    } cases[] = {
        {"once through", fluid + "unit 1 CSEP in 1 out 2 3 set 7=1 50=200 51=10\n", 2, 3, 50.0, 0.0,
         true},
        {"in a recycle loop",
         fluid + "unit 1 MIXE in 1 6 out 2\nunit 2 CSEP in 2 out 3 4 set 7=1 50=80 51=10\n"
                 "unit 3 DIVI in 3 out 5 6 set 2=0 3=0.5 4=0.5\n",
         3, 4, 80.0, 10.0, false},
    };
    const std::string warning = "Warning: component splitter 1: parameter 50, the flow of "
                                "component 1, is 200 lbmol/h, more than the inlet's 50 lbmol/h: "
                                "50 lbmol/h taken.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EXPECT_NEAR(stream(c.outlet).comp_flow[0], c.taken, 1e-3 * c.taken);
        EXPECT_NEAR(stream(c.rest).comp_flow[0], c.left, 2e-3);
        EXPECT_NEAR(stream(c.outlet).comp_flow[1], 10.0, 1e-3);
        const std::string summary = summaryOf(home);
        EXPECT_EQ(summary.find(warning) != std::string::npos, c.warned) << summary;
        EXPECT_EQ(summary.find("more than the inlet's") != std::string::npos, c.warned) << summary;
    }
}

} // namespace asked_values_test
