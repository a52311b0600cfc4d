// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What a unit is given and what it uses: an input a unit cannot work without is refused by name
/// before anything is calculated, never run on a value of the unit's own choosing that the report
/// then prints as zero; a value the unit takes in place of the one given is named among the run's
/// warnings; a unit that can calculate does, and one that cannot says why. Jobs written by tavjob
/// and run by "VQ5 /R", as a user's batch run does; the values reached are worked out here by hand.
#include "platform/Files.h"
#include "services/checks/UnitChecks.h"
#include "testing/job/JobRun.h"

#include <cmath>
#include <string>
#include <vector>

namespace given_values_used_test {

using tav::test::JobRun;
using GivenValuesJob = JobRun;

std::string summaryOf(const tav::test::TempHome& home)
{
    std::string text;
    (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", text);
    return text;
}

constexpr const char* Water = "components water methanol\nmodel SRK SRK\n"
                              "stream 1 T 80F P 100psia flows 50 50\n";
constexpr const char* Syngas = "components CO water CO2 hydrogen methane\nmodel SRK SRK\n"
                               "stream 1 T 1200R P 300psia flows 10 20 1 1 0.5\n";

// Each input without which the unit has nothing to calculate is refused by the run's data check,
// naming the unit, the parameters and why, with nothing run:
// - a tank given no amount of any component (a total flow alone, or nothing) has no outlet to
//   make: it had ended "Normal termination" with its outlet not calculated (a batch column's
//   receiver tank is filled by the batch run, and the generated batch jobs run with theirs);
// - an isothermal equilibrium or Gibbs reactor given no temperature had run at its feed's and
//   printed 0 F as the reactor's temperature.
TEST_F(GivenValuesJob, AnInputTheUnitCannotDoWithoutIsRefusedByName)
{
    struct Case
    {
        std::string job;
        const char* says;
    };
    const std::string tank = "unit 1 (TANK) holds no amount of a component: it has no outlet.";
    const Case cases[] = {
        {std::string(Water) + "unit 1 TANK in 1 out 2 set 2=14 3=1\n", tank.c_str()},
        {std::string(Water) + "unit 1 TANK in 1 out 2 set 2=0 3=100\n", tank.c_str()},
        {std::string(Syngas) + "unit 1 EREA in 1 out 2 set 2=2 3=1 7=1 8=2\n",
         "unit 1 (EREA) parameter 5 \"Reactor temperature\" is 0: a temperature of 1 to 18000 R "
         "(the isothermal reactor's temperature, given)."},
        {std::string(Syngas) + "unit 1 GIBS in 1 out 2 set 2=2 3=1\n",
         "unit 1 (GIBS) parameter 4 \"Reactor temperature\" is 0: a temperature of 1 to 18000 R "
         "(the isothermal reactor's temperature, given)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        fresh();
        EXPECT_EQ(runProgram(c.job), 4) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        EXPECT_NE(log.find("failed its data check; nothing was run"), std::string::npos) << log;
    }
    // The same reactors given their temperature run (the feed's own 1200 R).
    for (const char* unit : {"unit 1 EREA in 1 out 2 set 2=2 3=1 5=1200 7=1 8=2\n",
                             "unit 1 GIBS in 1 out 2 set 2=2 3=1 4=1200\n"}) {
        SCOPED_TRACE(unit);
        fresh();
        EXPECT_EQ(runProgram(std::string(Syngas) + unit), 0) << log;
        EXPECT_NEAR(stream(2).temperature, 1200.0, 0.01);
    }
}

// An equilibrium reactor carrying its reactions to a fractional conversion (method 0) converts
// what the conversions give: the built-in shift (CO + H2O = CO2 + H2) at 1200 R with parameter 12
// = 0.4 converts 0.4 x 10 = 4 lbmol/h of CO: 6 CO, 16 water, 5 CO2, 5 hydrogen. Without a
// conversion for its only reaction it had converted nothing and run to completion; it fails by
// name. With the methanation beside the shift and a conversion for the shift only, the
// methanation is named as converting nothing, and the shift converts as given.
TEST_F(GivenValuesJob, AConversionReactorWithoutAConversionSaysSo)
{
    fresh();
    ASSERT_EQ(runProgram(std::string(Syngas) +
                         "unit 1 EREA in 1 out 2 set 2=2 3=1 5=1200 7=1 8=0 12=0.4\n"),
              0)
        << log;
    const double made[] = {6.0, 16.0, 5.0, 5.0, 0.5};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(stream(2).comp_flow[i], made[i], 1e-3) << "component " << i + 1;

    fresh();
    EXPECT_EQ(
        runProgram(std::string(Syngas) + "unit 1 EREA in 1 out 2 set 2=2 3=1 5=1200 7=1 8=0\n"), 1)
        << log;
    const std::string failed = summaryOf(home);
    EXPECT_NE(failed.find("Error: equilibrium reactor 1 (fractional conversion, parameter 8 = 0): "
                          "reaction 1 has no conversion"),
              std::string::npos)
        << failed;
    EXPECT_NE(failed.find("not calculated"), std::string::npos) << failed;
    EXPECT_EQ(stream(2).total_flow, 0.0f) << "its outlet is not calculated";

    fresh();
    ASSERT_EQ(runProgram(std::string(Syngas) +
                         "unit 1 EREA in 1 out 2 set 2=2 3=2 5=1200 7=1 8=0 12=0.4\n"),
              0)
        << log;
    const std::string warned = summaryOf(home);
    EXPECT_NE(warned.find("Warning: equilibrium reactor 1: reaction 2 has no conversion"),
              std::string::npos)
        << warned;
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(stream(2).comp_flow[i], made[i], 1e-3) << "component " << i + 1;
}

// A filter in a job of size classes takes the feed's mean size as its particle size, and the run
// says so with the size used: the classes of 5, 20, 50, 100 and 300 microns holding 0.1, 0.2,
// 0.3, 0.2 and 0.2 of the solid have the harmonic mean by mass
// 1 / (0.1/5 + 0.2/20 + 0.3/50 + 0.2/100 + 0.2/300) = 25.862 microns.
TEST_F(GivenValuesJob, AFilterNamesTheParticleSizeItTakesFromTheSizeClasses)
{
    ASSERT_EQ(runProgram("components water nitrogen 1023\nsolids 1023\nsizes 5 20 50 100 300\n"
                         "model SRK SRK\nstream 1 T 80F P 30psia flows 100 0 10\n"
                         "psd 1 1023 0.1 0.2 0.3 0.2 0.2\n"
                         "unit 1 FLTR in 1 out 2 3 set 5=50\n"),
              0)
        << log;
    const double mean = 1.0 / (0.1 / 5 + 0.2 / 20 + 0.3 / 50 + 0.2 / 100 + 0.2 / 300);
    EXPECT_NEAR(param(1, 13), mean, 1e-3 * mean);
    const std::string summary = summaryOf(home);
    EXPECT_NE(summary.find("Filter 1: parameter 13, the particle size (microns), is the feed's "
                           "mean size by its size classes (the harmonic mean by mass); 25.86"),
              std::string::npos)
        << summary;
}

// A dryer drying a wet salt (10 lbmol/h of NaCl, 58.443 lb/lbmol, with 2 lbmol/h of water) to a
// final moisture of 0.01 in 1000 lbmol/h of nitrogen at 400 F: the product keeps
// 584.43 x 0.01 / 0.99 = 5.903 lb/h of water (0.3277 lbmol/h), the gas takes the other 1.6723
// lbmol/h. Evaporating them from 80 F and heating the vapour to about 395 F takes some
// 1.6723 x (18.015 x 1048 + 8.1 x 315) = 35,800 Btu/h, which cools the nitrogen (7.05 Btu/lbmol-F)
// by about 5.1 F. Its outlet gas flash had failed ("the property package ... did not give a
// result") for the salt the job lists, absent from the gas. The same dryer on 100 lbmol/h of gas
// at 200 F with 20 lbmol/h of water has some 84,000 Btu/h to give where 18.3 lbmol/h need some
// 345,000: its gas condenses, and it fails saying so; given the heat it lacks, it dries.
TEST_F(GivenValuesJob, ADryerDriesItsSolidOrSaysWhyNot)
{
    const std::string head = "components water nitrogen 1023\nsolids 1023\nmodel SRK SRK\n";
    ASSERT_EQ(runProgram(head + "stream 1 T 400F P 15psia flows 0 1000 0\n"
                                "stream 2 T 80F P 15psia flows 2 0 10\n"
                                "unit 1 DRYE in 1 2 out 3 4 set 2=1 3=0.01\n"),
              0)
        << log;
    const double kept = 10.0 * 58.443 * 0.01 / 0.99 / 18.0153;
    EXPECT_NEAR(stream(4).comp_flow[0], kept, 1e-3);
    EXPECT_NEAR(stream(3).comp_flow[0], 2.0 - kept, 1e-3);
    EXPECT_NEAR(stream(3).comp_flow[1], 1000.0, 1e-3);
    const double cooled = 1.6723 * (18.0153 * 1048.0 + 8.1 * 315.0) / (1000.0 * 7.05);
    EXPECT_NEAR(stream(3).temperature, 859.67 - cooled, 0.5);

    fresh();
    EXPECT_EQ(runProgram(head + "stream 1 T 200F P 15psia flows 0 100 0\n"
                                "stream 2 T 80F P 15psia flows 20 0 10\n"
                                "unit 1 DRYE in 1 2 out 3 4 set 2=1 3=0.05\n"),
              1)
        << log;
    const std::string summary = summaryOf(home);
    EXPECT_NE(summary.find("liquid condenses in the outlet gas"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("did not give a result"), std::string::npos) << summary;

    // Given 600,000 Btu/h the same dryer dries: of the heat, 18.29 x 18,880 = 345,400 Btu/h
    // evaporates the water, and the rest heats the nitrogen from 200 F and the vapour from 80 F:
    // 700 (T - 200) + 148 (T - 80) = 254,600, T = 479 F.
    fresh();
    ASSERT_EQ(runProgram(head + "stream 1 T 200F P 15psia flows 0 100 0\n"
                                "stream 2 T 80F P 15psia flows 20 0 10\n"
                                "unit 1 DRYE in 1 2 out 3 4 set 2=1 3=0.05 6=600000\n"),
              0)
        << log;
    const double moist = 10.0 * 58.443 * 0.05 / 0.95 / 18.0153;
    EXPECT_NEAR(stream(4).comp_flow[0], moist, 1e-3);
    EXPECT_NEAR(stream(3).comp_flow[0], 20.0 - moist, 1e-3);
    const double T = (254600.0 + 700.0 * 200.0 + 148.0 * 80.0) / 848.0;
    EXPECT_NEAR(stream(3).temperature - 459.67, T, 5.0);
}

// A gas of nitrogen and a trace of water in a job that also lists a salt flashes as the vapour
// it is (1.67 lbmol/h of water in 1001.67 at 15 psia is 0.025 psia of water, far below its vapour
// pressure at 400 F): the salt's quotient in the free-water split, 0 over 0 at a vapour fraction
// of 1, had failed the flash, and tavjob had refused the feed.
TEST_F(GivenValuesJob, AComponentAbsentFromAFeedTakesNoPartInItsFlash)
{
    ASSERT_EQ(runProgram("components water nitrogen 1023\nmodel SRK SRK\n"
                         "stream 1 T 400F P 15psia flows 1.67 1000 0\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=2 3=859.67 4=15\n"),
              0)
        << log;
    EXPECT_NEAR(stream(2).total_flow, 1001.67, 1e-2);
    EXPECT_NEAR(stream(2).comp_flow[0], 1.67, 1e-4);
    EXPECT_NEAR(stream(3).total_flow, 0.0, 1e-6);
}

// A mode outside the code file's list is refused by the tables' own list, once: the data check
// names the parameter, its value and the codes, without the type's message of the same fault
// beside it; the type's check after a unit's form (which leaves the codes to it) names it by its
// own message, for every code the list lacks (a pipe method of 9, which the check's own range of
// 0 to 20 had taken while the run refused it), and takes a code of the list.
TEST_F(GivenValuesJob, AModeOutsideTheCodeListIsRefusedByTheTablesListOnce)
{
    struct Case
    {
        const char* unit;
        float bad, good;
        const char* own;
    };
    const Case cases[] = {
        {"unit 1 COMP in 1 out 2 set 2=0 3=600", 7.0f, 2.0f,
         "compressor 1: the calculation mode is not valid"},
        {"unit 1 PIPE in 1 out 2 set 2=2 3=4 5=1000", 9.0f, 6.0f,
         "the pressure-drop method is not valid"},
    };
    const std::string head = "components methane ethane\nmodel SRK SRK\n"
                             "stream 1 T 540 P 300 flows 30 10\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        fresh();
        EXPECT_EQ(runProgram(head + c.unit + "\n", {}, [&] { setParam(1, 2, c.bad); }), 4) << log;
        EXPECT_NE(log.find("parameter 2 \""), std::string::npos) << log;
        EXPECT_EQ(log.find(c.own), std::string::npos) << log;
        const auto said = [&](float mode) {
            EBUFFER record = unit(1);
            record.params[1] = mode;
            for (const std::string& e : tav::checks::unitCheckErrors(record))
                if (e.find(c.own) != std::string::npos)
                    return true;
            return false;
        };
        EXPECT_TRUE(said(c.bad));
        EXPECT_FALSE(said(c.good));
    }
}

} // namespace given_values_used_test
