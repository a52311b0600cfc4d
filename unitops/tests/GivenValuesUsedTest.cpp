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
#include <cstdlib>
#include <sstream>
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

// Each input without which the unit has nothing to calculate, or that it would not use, is
// refused by the run's data check, naming the unit, the parameters and why, with nothing run:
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
        // A tank makes its outlet from its own amounts: a stream fed to it would be lost (its
        // 100 lbmol/h had vanished from the run's balance, exit 0).
        {std::string(Water) + "unit 1 TANK in 1 out 2 set 2=1 3=5 4=540 5=30 6=100 7=50\n",
         "(TANK) is given 1 inlet(s); a tank takes no inlet."},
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

namespace {

/// The cell under the first header of UOPS.CSV that starts with `column` (a comma inside quotes
/// no separator); NaN when there is none.
double csvCell(const tav::test::TempHome& home, const std::string& column)
{
    std::string csv;
    (void)tav::readFile(home.path() + "/jobs/HEAT/UOPS.CSV", csv);
    std::istringstream in(csv);
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells(1);
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted)
                cells.emplace_back();
            else
                cells.back() += ch;
        }
        if (header.empty()) {
            header = cells;
            continue;
        }
        for (std::size_t k = 0; k < header.size() && k < cells.size(); ++k)
            if (header[k].rfind(column, 0) == 0)
                return std::strtod(cells[k].c_str(), nullptr);
    }
    return std::nan("");
}

/// What tavjob says of a job it refuses (its exit status not 0), empty when it writes it.
std::string refusal(const tav::test::TempHome& home, const std::string& description)
{
    const std::string file = home.writeFile("refused.txt", "job REFUSED\n" + description);
    const std::string out = home.path() + "/refused.log";
    std::string said;
    if (tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, home.path() + "/jobs/REFUSED"},
                             out) == 0)
        return said;
    (void)tav::readFile(out, said);
    return said.empty() ? "(refused in silence)" : said;
}

const std::string SolidsHead = "components water \"adipic acid\"\nsolids \"adipic acid\"\n"
                               "model SRK SRK\n";

} // namespace

// A value given outside what the unit can use is refused by name, never called "not given" nor
// printed while another is used: a separation factor of -2 (had run as "not given; 20 used"), a
// cake compressibility exponent of -1 (printed, run as 0), a screen's liquid to the oversize of
// -0.5 (printed, run as 0), retained fractions of 1.5 and -0.2 (taken), a Hazen-Williams C of
// -100 (printed, run as +100).
TEST_F(GivenValuesJob, AGivenValueTheUnitCannotUseIsRefusedByName)
{
    struct Case
    {
        std::string job;
        const char* says;
    };
    const std::string slurry =
        SolidsHead + "units SI\nstream 1 T 25C P 3bar flows kg/h 4000 1000\n";
    const std::string sized = SolidsHead + "units SI\nsizes 5 10 20 50 100\n"
                                           "stream 1 T 25C P 3bar flows kg/h 4000 1000\n"
                                           "psd 1 \"adipic acid\" 0.1 0.2 0.3 0.3 0.1\n";
    const std::string aromatics = "components benzene toluene\nmodel PR PR\nunits SI\n"
                                  "stream 1 T 25C P 2bar flows kmol/h 50 50\n";
    const std::string water = "components water\nmodel PR PR\nunits SI\n"
                              "stream 1 T 25C P 5bar flows kmol/h 100\n";
    const Case cases[] = {
        {aromatics + "unit 1 CSEP in 1 out 2 3 set 7=3 13=-2\n",
         "parameter 13 \"Separation factor\" is -2"},
        {aromatics + "unit 1 CSEP in 1 out 2 3 set 7=3 13=0.5\n",
         "parameter 13 \"Separation factor\" is 0.5"},
        {slurry + "unit 1 FLTR in 1 out 2 3 set 2=0 3=0 5=400 10=2e10 11=-1 12=0.3\n",
         "parameter 11 \"Compressibility exponent\" is -1"},
        {slurry + "unit 1 FLTR in 1 out 2 3 set 2=0 3=0 5=400 10=2e10 11=1 12=0.3\n",
         "parameter 11 \"Compressibility exponent\" is 1"},
        {sized + "unit 1 SCRE in 1 out 2 3 set 2=0 3=20 4=0 5=-0.5\n",
         "parameter 5 \"Liquid to the oversize\" is -0.5"},
        {sized + "unit 1 SCRE in 1 out 2 3 set 2=1 11=100 12=50 13=20 14=10 31=1.5 32=0.5 "
                 "33=0.5 34=0.1\n",
         "parameter 31 \"Retained at size 1\" is 1.5"},
        {sized + "unit 1 SCRE in 1 out 2 3 set 2=1 11=100 12=50 13=20 14=10 31=1 32=-0.2 "
                 "33=0.5 34=0.1\n",
         "parameter 32 \"Retained at size 2\" is -0.2"},
        {water + "unit 1 PIPE in 1 out 2 set 2=4 3=2 5=0 6=0 8=-100\n",
         "parameter 8 \"Hazen-Williams C factor\" is -100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        const std::string said = refusal(home, c.job);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

// A rotary drum filter of 400 ft2 (0.3 of each turn under the slurry at 0.1 rpm, no medium
// resistance) on 1000 kg/h of solids in 4000 kg/h of water at 25 C, its cake 2e10 ft/lb and 0.3
// liquid: with no medium the solids rate w = Ms / A meets w^2 = 2 n cw (144 dP) gc E / (mu a), so
// dP = w^2 mu a / (2 n cw 144 gc E). w = 2204.6 / 3600 / 400 = 1.5310e-3 lb/(ft2 s); water of
// 0.890 cP (5.9805e-4 lb/(ft s)) and 997.05 kg/m3 (62.243 lb/ft3) gives cv = 2204.6 / 141.68 =
// 15.561 lb/ft3, cw = cv / (1 - cv (1/0.7 - 1) / 62.243) = 17.427 lb/ft3; n = 1/600 per s,
// E = 0.3: dP = 0.3472 psi. A compressible cake, a = a0 (dP / 1 psi)^s with s = 0.5, needs
// dP^(1 - s) = 0.3472: dP = 0.3472^2 = 0.1205 psi, whatever units the job prints in (the law had
// been read in the report's pressure unit: 5.83 kPa in SI, 0.845 kPa in ENGLISH, 0.058 kPa in
// METRIC for one filter).
TEST_F(GivenValuesJob, ACompressibleCakeFiltersAlikeInEveryUnitSet)
{
    const double w = 2204.6 / 3600.0 / 400.0, mu = 0.890 * 0.00067197, rhoL = 62.243;
    const double cv = 2204.6 / (4000.0 * 2.20462 / rhoL);
    const double cw = cv / (1.0 - cv * (1.0 / 0.7 - 1.0) / rhoL);
    const double incompressible = w * w * mu * 2e10 / (2.0 / 600.0 * cw * 144.0 * 32.174 * 0.3);
    const auto drop = [&](const char* units, const char* exponent) {
        fresh();
        EXPECT_EQ(runProgram(SolidsHead + "units " + units +
                             "\nstream 1 T 25C P 3bar flows kg/h 4000 1000\n"
                             "unit 1 FLTR in 1 out 2 3 set 2=0 3=0 5=400 10=2e10 11=" +
                             exponent + " 12=0.3\n"),
                  0)
            << log;
        return param(1, 4);
    };
    const double plain = drop("SI", "0");
    EXPECT_NEAR(plain, incompressible, 0.02 * incompressible);
    for (const char* units : {"SI", "ENGLISH", "METRIC"}) {
        SCOPED_TRACE(units);
        const double found = drop(units, "0.5");
        EXPECT_NEAR(found, incompressible * incompressible,
                    0.035 * incompressible * incompressible);
        // The program's own drops keep the law exactly.
        EXPECT_NEAR(found, plain * plain, 2e-3 * plain * plain);
    }
}

// A compressor or expander given its outlet pressure and its work (mode 3) finds the efficiency
// that work takes, by the isentrope (machine type 1) or by the polytropic closed form (type 2),
// which had replaced the work given by the one at an efficiency of 0.75. By hand for type 2,
// W = Z F R T1 (r^(s0/eff) - 1) / s0 for a compression and (r^(s0 eff) - 1) / s0 for an
// expansion, s0 = (k - 1) / k with the Cp/Cv the unit prints:
// - 100 kmol/h of methane from 25 C, 10 bar to 30 bar with 200 kW: Z = 1 + B P / (R T) with the
//   second virial coefficient B = -43 cm3/mol at 298 K, 0.9827; Z F R T1 = 67.69 kW;
// - 100 kmol/h from 100 C, 30 bar to 10 bar giving 60 kW: B = -28 cm3/mol at 373 K, Z = 0.9729,
//   Z F R T1 = 83.84 kW.
// An expander asked for more than its reversible path gives (150 kW where it gives some 81)
// fails by name with either type. The efficiency found, given back in mode 0, does the work
// (for the polytropic form of the ideal gas's Cp/Cv, type 3, too).
TEST_F(GivenValuesJob, AMachineGivenItsWorkFindsItsEfficiency)
{
    struct Case
    {
        const char* unit;
        double T1C, P1, P2, kW, ZFRT;
        bool expands;
    };
    const Case cases[] = {
        {"COMP", 25.0, 10.0, 30.0, 200.0, 67.69, false},
        {"EXPN", 100.0, 30.0, 10.0, -60.0, 83.84, true},
    };
    constexpr double BtuPerHourPerKW = 3412.14;
    for (const Case& c : cases) {
        for (int type : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.unit) + " type " + std::to_string(type));
            const std::string head = "components methane\nmodel PR PR\nunits SI\nstream 1 T " +
                                     std::to_string(c.T1C) + "C P " + std::to_string(c.P1) +
                                     "bar flows kmol/h 100\n";
            fresh();
            ASSERT_EQ(runProgram(head + "unit 1 " + c.unit + " in 1 out 2 set 2=3 3=" +
                                 std::to_string(c.P2) + "bar 4=" + std::to_string(type) +
                                 " 6=" + std::to_string(c.kW) + "kW\n"),
                      0)
                << log;
            EXPECT_NEAR(param(1, 6) / BtuPerHourPerKW, c.kW, 1e-3 * std::fabs(c.kW));
            const double eff = param(1, 5);
            if (type == 2) {
                const double k = param(1, 7), s0 = (k - 1.0) / k;
                const double x = std::log(1.0 + c.kW * s0 / c.ZFRT) / (s0 * std::log(c.P2 / c.P1));
                const double hand = c.expands ? x : 1.0 / x;
                EXPECT_NEAR(eff, hand, 0.01 * hand);
            }
            fresh();
            ASSERT_EQ(runProgram(head + "unit 1 " + c.unit + " in 1 out 2 set 2=0 3=" +
                                 std::to_string(c.P2) + "bar 4=" + std::to_string(type) +
                                 " 5=" + std::to_string(eff) + "\n"),
                      0)
                << log;
            EXPECT_NEAR(param(1, 6) / BtuPerHourPerKW, c.kW, 2e-3 * std::fabs(c.kW));
        }
    }
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        fresh();
        EXPECT_EQ(runProgram("components methane\nmodel PR PR\nunits SI\n"
                             "stream 1 T 100C P 30bar flows kmol/h 100\n"
                             "unit 1 EXPN in 1 out 2 set 2=3 3=10bar 4=" +
                             std::to_string(type) + " 6=-150kW\n"),
                  1)
            << log;
        EXPECT_NE(summaryOf(home).find("its given work needs an efficiency above 1"),
                  std::string::npos)
            << summaryOf(home);
    }
}

// A Hazen-Williams line (method 4) of 2 in and 100 ft carrying 100 kmol/h of water at 25 C
// (1801.5 kg/h, 997.2 kg/m3: 7.954 gpm): 4.52 Q^1.85 / (C^1.85 d^4.87) psi per ft gives 0.14296
// psi (0.9857 kPa) at C = 100 and 0.4722 of it at C = 150. A C left 0 takes 100, which the run
// names and the report prints (it had been taken in silence).
TEST_F(GivenValuesJob, AHazenWilliamsLineNamesTheCFactorItTakes)
{
    const std::string head = "components water\nmodel PR PR\nunits SI\n"
                             "stream 1 T 25C P 5bar flows kmol/h 100\n";
    const double hand100 =
        4.52 * std::pow(7.954, 1.85) / (std::pow(100.0, 1.85) * std::pow(2.0, 4.87)) * 100.0;
    struct Case
    {
        const char* C;
        double drop;
        bool named;
    };
    const Case cases[] = {
        {"0", hand100, true},
        {"100", hand100, false},
        {"150", hand100 * std::pow(100.0 / 150.0, 1.85), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.C);
        fresh();
        ASSERT_EQ(
            runProgram(head + "unit 1 PIPE in 1 out 2 set 2=4 3=2in 5=100ft 6=0 8=" + c.C + "\n"),
            0)
            << log;
        EXPECT_NEAR(param(1, 11), c.drop, 0.01 * c.drop);
        const std::string summary = summaryOf(home);
        EXPECT_EQ(summary.find("parameter 8, the Hazen-Williams C factor, not given; 100 used") !=
                      std::string::npos,
                  c.named)
            << summary;
        EXPECT_NEAR(csvCell(home, "Hazen-Williams C factor"), c.named ? 100.0 : std::atof(c.C),
                    1e-3);
    }
}

// A screen's table of retained fractions at 10, 20, 50 and 100 microns (0.1, 0.5, 0.8, 1) on a
// solid of 0.1, 0.2, 0.3, 0.3 and 0.1 in the classes of 5, 10, 20, 50 and 100 microns keeps
// 0.2 x 0.1 + 0.3 x 0.5 + 0.3 x 0.8 + 0.1 x 1 = 0.51 of it (the 5-micron class, below the table,
// passes), in whatever order the table's rows are written: written from the largest size it had
// kept 0.734. A table does not read the model's sharpness, which the run had said it took.
TEST_F(GivenValuesJob, AScreenTableReadsAlikeInEitherOrder)
{
    const std::string head = SolidsHead + "units SI\nsizes 5 10 20 50 100\n"
                                          "stream 1 T 25C P 3bar flows kg/h 4000 1000\n"
                                          "psd 1 \"adipic acid\" 0.1 0.2 0.3 0.3 0.1\n";
    for (const char* table : {"11=10 12=20 13=50 14=100 31=0.1 32=0.5 33=0.8 34=1",
                              "11=100 12=50 13=20 14=10 31=1 32=0.8 33=0.5 34=0.1",
                              "11=50 12=10 13=100 14=20 31=0.8 32=0.1 33=1 34=0.5"}) {
        SCOPED_TRACE(table);
        fresh();
        ASSERT_EQ(runProgram(head + "unit 1 SCRE in 1 out 2 3 set 2=1 " + table + "\n"), 0) << log;
        const double kept = stream(2).comp_flow[1] * 146.14 / 2204.62;
        EXPECT_NEAR(kept, 0.51, 2e-3);
        EXPECT_EQ(summaryOf(home).find("sharpness"), std::string::npos) << summaryOf(home);
    }
}

// A baghouse reports what it found, never a default it did not use. 10,000 kg/h of nitrogen at
// 100 C and 1.5 bar is 356.97 kmol/h, 7383.6 m3/h (2.0510 m3/s); a cell of 78 bags of 16 ft2
// filters over 115.94 m2. Sized for a drop of at most 0.1 psi (mode 2) it needs some 1.34 cells
// (one being cleaned): it is built with 2, filtering through one at 2.0510 / 115.94 = 0.01769
// m/s, with the drop of that velocity, which the same baghouse of 2 cells rated in mode 0 has
// too (it had printed 1.3362 cells and said "number of cells, not given; 2 used"). Given 3 cells
// and the drop (mode 1) it finds the filtration time, which rated in mode 0 gives that drop (it
// had said "filtration time, not given; 30 used").
TEST_F(GivenValuesJob, ABaghouseReportsTheCellsAndTimeItFinds)
{
    const std::string head = "components nitrogen water \"adipic acid\"\nsolids \"adipic acid\"\n"
                             "model SRK SRK\nunits SI\nsizes 2 5 10 20 50\n"
                             "stream 1 T 100C P 1.5bar flows kg/h 10000 0 100\n"
                             "psd 1 \"adipic acid\" 0.1 0.2 0.3 0.3 0.1\n";
    const double velocity = 2.0510 / (78.0 * 16.0 * 0.09290304) / 0.3048; // ft/s
    ASSERT_EQ(runProgram(head + "unit 1 BAGH in 1 out 2 3 set 2=2 5=0 6=0.1psi\n"), 0) << log;
    EXPECT_EQ(param(1, 5), 2.0f);
    EXPECT_NEAR(param(1, 22), velocity, 5e-3 * velocity);
    const double sized = param(1, 20);
    EXPECT_GT(sized, 0.0);
    EXPECT_LE(sized, 0.1 * (1.0 + 1e-5));
    EXPECT_EQ(summaryOf(home).find("number of cells, not given"), std::string::npos)
        << summaryOf(home);
    EXPECT_NE(summaryOf(home).find("parameter 5, the number of cells, found: 0.33"),
              std::string::npos)
        << summaryOf(home);
    fresh();
    ASSERT_EQ(runProgram(head + "unit 1 BAGH in 1 out 2 3 set 2=0 5=2\n"), 0) << log;
    EXPECT_NEAR(param(1, 20), sized, 1e-3 * sized);

    fresh();
    ASSERT_EQ(runProgram(head + "unit 1 BAGH in 1 out 2 3 set 2=1 5=3 6=0.1psi\n"), 0) << log;
    const double minutes = param(1, 15);
    EXPECT_GT(minutes, 30.0);
    EXPECT_EQ(summaryOf(home).find("filtration time"), std::string::npos) << summaryOf(home);
    fresh();
    ASSERT_EQ(runProgram(head + "unit 1 BAGH in 1 out 2 3 set 2=0 5=3 15=" +
                         std::to_string(minutes) + "\n"),
              0)
        << log;
    EXPECT_NEAR(param(1, 20), 0.1, 1e-3);
}

// A baghouse filters through the cells not being cleaned: the same 2.0510 m3/s of gas through
// cells of 78 bags of 16 ft2 (115.94 m2) runs at 2.0510 / 115.94 m/s per filtering cell, and the
// report prints the cells and the cells being cleaned it used (1 when not given). With every
// cell being cleaned (a single cell and the one cleaned when none is given) no cloth filters: it
// had filtered through that cell all the same and dropped the 1 cleaned from its report.
TEST_F(GivenValuesJob, ABaghouseFiltersThroughTheCellsNotBeingCleaned)
{
    const std::string head = "components nitrogen water \"adipic acid\"\nsolids \"adipic acid\"\n"
                             "model SRK SRK\nunits SI\nsizes 2 5 10 20 50\n"
                             "stream 1 T 100C P 1.5bar flows kg/h 10000 0 100\n"
                             "psd 1 \"adipic acid\" 0.1 0.2 0.3 0.3 0.1\n";
    const double oneCell = 2.0510 / (78.0 * 16.0 * 0.09290304) / 0.3048; // ft/s
    struct Case
    {
        const char* set;
        double cells, cleaned, filtering;
    };
    const Case cases[] = {
        {"5=2", 2, 1, 1}, {"5=3 10=1", 3, 1, 2}, {"5=3 10=2", 3, 2, 1}, {"5=4", 4, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        fresh();
        ASSERT_EQ(runProgram(head + "unit 1 BAGH in 1 out 2 3 set 2=0 " + c.set + "\n"), 0) << log;
        EXPECT_NEAR(param(1, 22), oneCell / c.filtering, 5e-3 * oneCell / c.filtering);
        EXPECT_EQ(csvCell(home, "Number of cells"), c.cells);
        EXPECT_EQ(csvCell(home, "Cells being cleaned"), c.cleaned);
    }
    fresh();
    EXPECT_EQ(runProgram(head + "unit 1 BAGH in 1 out 2 3 set 2=0 5=1\n"), 1) << log;
    const std::string summary = summaryOf(home);
    EXPECT_NE(summary.find("parameter 10, the cells being cleaned, not given; 1 used"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Baghouse 1: 1 cell(s) (parameter 5), 1 being cleaned (parameter 10): "
                           "no cell filters the gas; not calculated."),
              std::string::npos)
        << summary;
    EXPECT_TRUE(std::isnan(csvCell(home, "Cloth velocity"))) << "no velocity without a cloth";
}

// A filter of the split-only kind (2) calculates no filtration: its outlets leave at the feed's
// 30 psia less the drop given, and a drop not given (left out or 0) is a tenth of the feed's
// pressure, 3 psi, which the run names. It had taken 3 psi unnamed, and tavjob had called the
// drop a result the run replaces.
TEST_F(GivenValuesJob, ASplitOnlyFilterTakesThePressureDropGiven)
{
    const std::string head = "components water naphthalene\nmodel 3 3\nsolids naphthalene\n"
                             "stream 1 T 80F P 30psia flows lb/h 5000 1000\n"
                             "unit 1 FLTR in 1 out 2 3 set 2=2 8=0.1 12=0.3";
    struct Case
    {
        const char* set;
        double drop;
        bool named;
    };
    const Case cases[] = {{" 4=0", 3.0, true},
                          {"", 3.0, true},
                          {" 4=1", 1.0, false},
                          {" 3=1 4=2", 2.0, false},
                          {" 3=2 4=0.5", 0.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        fresh();
        ASSERT_EQ(runProgram(head + c.set + "\n"), 0) << log;
        for (short outlet : {2, 3})
            EXPECT_NEAR(stream(outlet).pressure, 30.0 - c.drop, 1e-4) << "stream " << outlet;
        EXPECT_NEAR(csvCell(home, "Pressure drop"), c.drop, 1e-4);
        const std::string summary = summaryOf(home);
        EXPECT_EQ(summary.find("Filter 1: parameter 4, the pressure drop (psi), not given; 3 "
                               "used.") != std::string::npos,
                  c.named)
            << summary;
    }
}

// A cyclone's standard gas flow is printed in the job's units: 356.97 kmol/h of nitrogen is
// 356.97 x 22.414 = 8001.1 m3/h at 0 C and 1 atm in an SI job (it had printed 282,554, the
// ft3/h, without a unit).
TEST_F(GivenValuesJob, ACycloneGivesItsStandardGasFlowInTheJobsUnits)
{
    ASSERT_EQ(runProgram("components nitrogen water \"adipic acid\"\nsolids \"adipic acid\"\n"
                         "model SRK SRK\nunits SI\nsizes 2 5 10 20 50\n"
                         "stream 1 T 100C P 1.5bar flows kg/h 10000 0 100\n"
                         "psd 1 \"adipic acid\" 0.1 0.2 0.3 0.3 0.1\n"
                         "unit 1 CYCL in 1 out 2 3 set 2=0 9=2ft 10=0 3=1\n"),
              0)
        << log;
    EXPECT_NEAR(csvCell(home, "Std. gas volume flow m3/h"), 356.97 * 22.414, 2.0);
}

} // namespace given_values_used_test
