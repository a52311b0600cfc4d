// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A crystallizer prints only states that exist and the inputs it used, in jobs written by tavjob
/// and run by the program without a window ("VQ5 <job> /R"): a brine it holds with no vapour
/// phase above its bubble point fails by name; a vaporisation given is the vapour its outlet
/// carries; the flow of its second inlet is found for a wanted solute fraction.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace crystallizer_states_job {

using CrystallizerStatesJob = tav::test::JobRun;

constexpr double WaterMw = 18.0153, SaltMw = 58.44;
constexpr double KgPerLb = 0.45359237;

// 1000 kg/h of water with 400 kg/h of a dissolved salt (a job's own component that does not
// boil) and its crystal; the solubility 0.264 (mass fraction of salt in the crystal-free liquid).
const std::string Brine =
    "usercomponent NaClaq mw 58.44 tc 3400K pc 26MPa omega 0.5 vp 101 1 -30000\n"
    "components water NaClaq NaCl(s)\nmodel PR PR\nunits SI\n";
const std::string Equation = " 11=-1 12=2 13=1 14=3 21=293.15K 26=0.264";

std::string errSum(const tav::test::TempHome& home)
{
    std::string text;
    (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", text);
    return text;
}

// Held all liquid (calculation mode 0) at 150 C and 2 bar, the brine lies far above its bubble
// point: water's vapour pressure at 149.72 C (half a degree Rankine colder) is 471.9 kPa by the
// steam tables, its mole fraction 55.508 / 62.353 = 0.8902, so by Raoult's law its components'
// vapour pressures sum to 0.8902 x 471.9 / 200 = 2.100 times the pressure (the job's water
// vapour-pressure correlation within 1.5 % of the tables): the unit fails by name, its outlets
// not calculated. At 60 C (water 19.9 kPa) the same liquid is one, printed as such.
TEST_F(CrystallizerStatesJob, ALiquidHeldAboveItsBubblePointFailsByName)
{
    struct Case
    {
        const char* temperature;
        double raoult; ///< by hand; 0: a liquid, no failure
    };
    const Case cases[] = {{"150C", 2.100}, {"60C", 0.0}};
    const std::string said = "Raoult's law) sum to ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        const int status =
            runProgramFresh(Brine +
                            "stream 1 T 80C P 2bar flows kg/h 1000 400 0\n"
                            "unit 1 CRYS in 1 out 2 3 set 2=0 3=" +
                            std::string(c.temperature) + " 6=2bar 7=0" + Equation + "\n");
        const std::string summary = errSum(home);
        const std::size_t at = summary.find(said);
        if (c.raoult > 0.0) {
            EXPECT_EQ(status, 1) << log;
            ASSERT_NE(at, std::string::npos) << summary;
            EXPECT_NE(summary.find("(CRYS) breaks the invariant of its type: printed phase: "
                                   "outlet stream 3 is printed all liquid beside its solids"),
                      std::string::npos)
                << summary;
            EXPECT_NEAR(std::atof(summary.c_str() + at + said.size()), c.raoult, 0.03) << summary;
            EXPECT_NE(summary.find("above its bubble point"), std::string::npos);
        } else {
            EXPECT_EQ(status, 0) << log;
            EXPECT_EQ(summary.find("bubble point"), std::string::npos) << summary;
            EXPECT_NEAR(stream(3).total_flow * KgPerLb, 1000.0 / WaterMw + 400.0 / SaltMw, 0.01);
            EXPECT_FLOAT_EQ(stream(3).vapor_fraction, 0.0f);
        }
    }
}

// Evaporated at 0.2 bar by a given vaporisation: the vapour outlet carries what is given, and the
// crystal is what the liquid left cannot hold. 20 kmol/h of water (360.31 kg/h) boiled leaves
// 639.69 kg/h, which holds 639.69 x 0.264 / 0.736 = 229.46 kg/h of salt: 170.54 kg/h crystallise;
// 5 kmol/h (90.08 kg/h) leaves 909.92 kg/h, holding 326.39: 73.61 kg/h.
TEST_F(CrystallizerStatesJob, AGivenVaporisationIsTheVapourItsOutletCarries)
{
    struct Case
    {
        const char* vaporised;
        double kmol, crystalKg; ///< by hand
    };
    const Case cases[] = {{"20kmol/h", 20.0, 170.54}, {"5kmol/h", 5.0, 73.61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vaporised);
        ASSERT_EQ(runProgramFresh(Brine +
                                  "stream 1 T 80C P 2bar flows kg/h 1000 400 0\n"
                                  "unit 1 CRYS in 1 out 2 3 set 2=2 5=" +
                                  std::string(c.vaporised) + " 6=0.2bar 7=1" + Equation + "\n"),
                  0)
            << log;
        const double vapourKmol = stream(2).total_flow * KgPerLb;
        EXPECT_NEAR(vapourKmol, c.kmol, 1e-3 * c.kmol);
        EXPECT_NEAR(param(1, 5) * KgPerLb, c.kmol, 1e-4 * c.kmol);
        EXPECT_NEAR(stream(3).comp_flow[2] * KgPerLb * SaltMw, c.crystalKg, 0.002 * c.crystalKg);
    }
}

// Diluted at 60 C and 2 bar to a wanted solute fraction 0.2 by scaling its second inlet of water:
// 400 kg/h of salt in 2000 kg/h of liquid needs 600 kg/h of water there (the fraction sought to
// 0.0003: 400 / 0.2003 - 1400 = 597.0 kg/h at least), all liquid (water boils at 19.9 kPa), no
// crystal (0.2 < 0.264).
TEST_F(CrystallizerStatesJob, ASecondInletIsFoundForAWantedSoluteFraction)
{
    ASSERT_EQ(runProgramFresh(Brine +
                              "stream 1 T 60C P 2bar flows kg/h 1000 400 0\n"
                              "stream 4 T 60C P 2bar flows kg/h 100 0 0\n"
                              "unit 1 CRYS in 1 4 out 2 3 set 2=0 3=60C 6=2bar 7=2 8=0.2" +
                              Equation + "\n"),
              0)
        << log;
    const double waterKg = stream(4).comp_flow[0] * KgPerLb * WaterMw;
    EXPECT_NEAR(waterKg, 600.0, 3.1);
    EXPECT_NEAR(400.0 / (1400.0 + waterKg), 0.2, 0.0003);
    EXPECT_EQ(stream(3).comp_flow[2], 0.0f);
    EXPECT_EQ(stream(2).total_flow, 0.0f);
}

} // namespace crystallizer_states_job
